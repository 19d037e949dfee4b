#pragma once
// The fixture of the tests that start the service program: a data folder whose service
// configuration names free loopback ports, the program started on it with its log on
// the merged output, and its first administrator's password.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>

#include "model/framework/class_registry.h"
#include "model/framework/message_tables.h"
#include "service/config/server_config.h"
#include "service/vardok_service.h"
#include "service_program_helpers.h"

class ServiceProgramFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }

  // The service's own configuration lives in the data folder: its HTTP port here, the
  // administration port (and any further ini lines) in the ini file.
  void SetUp() override {
    ASSERT_TRUE(data.isValid());
    httpPort = FreePort();
    adminPort = FreePort();
    SetVardokServiceConfigFileBase(data.filePath(QStringLiteral("VardokService")));
    auto service = TVClass_VardokService::CreateRoot();
    service->GetHTTP_Server()->ServerConfig()->SetPort(httpPort);
    service->SaveAllConfig();
    SetVardokServiceConfigFileBase(QString());
    QFile ini(data.filePath(QStringLiteral("VardokService.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[VardokService]\r\nAdminPort=%1\r\n").arg(adminPort).toUtf8() + iniExtra);
  }
  void TearDown() override {
    if (process.state() == QProcess::Running) {
      ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
      process.waitForFinished(15000);
    }
  }

  void Start() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VARDOK_LOG_STDERR"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    output.clear();
    process.start(QStringLiteral(VARDOK_SERVICE_EXE), {QStringLiteral("-af") + data.path()});
    ASSERT_TRUE(process.waitForStarted(10000));
  }
  bool WaitFor(const QByteArray& text) {
    QDeadlineTimer deadline(30000);
    while (!output.contains(text) && process.state() == QProcess::Running && !deadline.hasExpired()) {
      process.waitForReadyRead(200);
      output += process.readAll();
    }
    return output.contains(text);
  }
  // Starts the program and waits until HTTP listens.
  void StartListening() {
    Start();
    ASSERT_TRUE(WaitFor("HTTP server listening on port " + QByteArray::number(httpPort))) << output.toStdString();
  }
  void StopWithSigterm() {
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(15000));
    output += process.readAll();
  }

  QString PasswordFile() const { return data.filePath(QStringLiteral("first-administrator-password.txt")); }
  QString AdminPassword() const {
    QFile f(PasswordFile());
    return f.open(QIODevice::ReadOnly)
               ? QString::fromUtf8(f.readAll()).section(QStringLiteral("password: "), 1).trimmed()
               : QString();
  }
  QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(httpPort); }

  QTemporaryDir data;
  quint16 httpPort = 0;
  quint16 adminPort = 0;
  // Lines appended to the ini file by a test's own SetUp before the base's.
  QByteArray iniExtra;
  QProcess process;
  QByteArray output;
};
