#pragma once
// Helpers of the tests that start the service program: a free loopback port and curl.

#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <QRandomGenerator>

// A port below the kernel's ephemeral range (so no outgoing connection of a parallel test is
// handed it between this probe and the program's bind) that is free on every address now.
inline quint16 FreePort() {
  for (int attempt = 0; attempt < 200; ++attempt) {
    const auto port = static_cast<quint16>(QRandomGenerator::global()->bounded(20000, 32700));
    QTcpServer probe;
    if (probe.listen(QHostAddress::Any, port)) return port;
  }
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  return probe.serverPort();
}

// curl on loopback: the status code and the body.
inline QPair<QString, QByteArray> Curl(const QStringList& args) {
  QProcess curl;
  curl.start(QStringLiteral("curl"),
             QStringList{QStringLiteral("-s"), QStringLiteral("-w"), QStringLiteral("\n%{http_code}")} + args);
  curl.waitForFinished(15000);
  QByteArray out = curl.readAllStandardOutput();
  const qsizetype nl = out.lastIndexOf('\n');
  return {QString::fromLatin1(out.mid(nl + 1)), out.left(nl)};
}

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>

#include "service/config/server_config.h"
#include "service/vardok_service.h"

// The service program on a data folder of its own, as the README runs it ("-af" and the
// folder): its HTTP port is set in the folder's "VardokService.cfg" and its administration
// port in "VardokService.ini" before the first start (neither makes the folder less fresh:
// the default installation is written when it holds neither "VARDOK.INI" nor "SYSLIB").
// The classes and message tables must be registered.
class TServiceProgram {
 public:
  explicit TServiceProgram(const QString& AFolder) : Folder(AFolder) {}
  ~TServiceProgram() {
    if (Process.state() == QProcess::Running) Stop();
  }

  // Writes the two configuration files with free ports (and further lines of the ini
  // file); the rest of an existing configuration stays.
  void Configure(const QByteArray& AIniExtra = QByteArray()) {
    IniExtra = AIniExtra;
    HttpPort = FreePort();
    // A port just closed can be handed out again at once: both servers must not get it.
    do AdminPort = FreePort();
    while (AdminPort == HttpPort);
    SetVardokServiceConfigFileBase(Folder + QStringLiteral("/VardokService"));
    auto service = TVClass_VardokService::CreateRoot();
    if (QFile::exists(TVClass_VardokService::GetConfigFileName_CFG())) service->LoadAllConfig();
    service->GetHTTP_Server()->ServerConfig()->SetPort(HttpPort);
    service->SaveAllConfig();
    SetVardokServiceConfigFileBase(QString());
    QFile ini(Folder + QStringLiteral("/VardokService.ini"));
    if (ini.open(QIODevice::WriteOnly))
      ini.write(QStringLiteral("[VardokService]\r\nAdminPort=%1\r\n").arg(AdminPort).toUtf8() + AIniExtra);
  }

  // Starts the program; stderr and stdout are collected in Output.
  void Launch(const QStringList& AArguments = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The event log on stderr as well (syslog is not read by tests); without it, stderr
    // holds only what the program writes there itself.
    if (LogToStderr)
      env.insert(QStringLiteral("VARDOK_LOG_STDERR"), QStringLiteral("1"));
    else
      env.remove(QStringLiteral("VARDOK_LOG_STDERR"));
    Process.setProcessEnvironment(env);
    Process.setProcessChannelMode(QProcess::MergedChannels);
    Output.clear();
    Process.start(QStringLiteral(VARDOK_SERVICE_EXE),
                  AArguments.isEmpty() ? QStringList{QStringLiteral("-af") + Folder} : AArguments);
    Process.waitForStarted(10000);
  }

  // Waits until the output holds the text or the program ends (at most AMs).
  bool WaitFor(const QByteArray& AText, int AMs = 30000) {
    QDeadlineTimer deadline(AMs);
    while (!Output.contains(AText) && Process.state() == QProcess::Running && !deadline.hasExpired()) {
      Process.waitForReadyRead(100);
      Output += Process.readAll();
    }
    Output += Process.readAll();
    return Output.contains(AText);
  }

  // Starts and waits for the start message; false when it does not come.
  // A port another test took since Configure is not this program's fault: it is configured
  // anew and started again.
  bool Start() {
    for (int attempt = 0;; ++attempt) {
      Launch();
      if (WaitFor("Vardok Service is running.")) return true;
      if (attempt == 3 || !Output.contains("Address already in use")) return false;
      Process.waitForFinished(15000);
      Configure(IniExtra);
    }
  }

  void Stop() {
    ::kill(static_cast<pid_t>(Process.processId()), SIGTERM);
    Process.waitForFinished(15000);
    Output += Process.readAll();
  }

  QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(HttpPort); }

  QString PasswordFile() const { return Folder + QStringLiteral("/first-administrator-password.txt"); }
  // The first administrator's password, from the file the first start wrote.
  QString AdminPassword() const {
    QFile f(PasswordFile());
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll()).section(QStringLiteral("password: "), 1).trimmed();
  }

  // A token of the first administrator; empty when the login fails.
  QString Token() const {
    const auto login = Curl({QStringLiteral("-u"), QStringLiteral("admin:") + AdminPassword(), Base() + QStringLiteral("/Login")});
    return login.first == QStringLiteral("200") ? QString::fromUtf8(login.second) : QString();
  }

  QString Folder;
  bool LogToStderr = true;
  quint16 HttpPort = 0;
  quint16 AdminPort = 0;
  QByteArray IniExtra;  // the further ini lines of the last Configure
  QProcess Process;
  QByteArray Output;
};
