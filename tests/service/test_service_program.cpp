// The program itself: started on a data folder, it writes the default installation once,
// listens on its configured ports, answers over HTTP on loopback and stops cleanly on
// SIGTERM; without its system library it reports the missing folder, listens nowhere and
// ends with a failure status.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <csignal>

#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "service/config/server_config.h"
#include "service/vardok_service.h"
#include "service_program_fixture.h"

namespace {

bool Listening(quint16 port) {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress::LocalHost, port);
  return socket.waitForConnected(1000);
}

QByteArray FileBytes(const QString& name) {
  QFile f(name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ServiceProgramTest : public ServiceProgramFixture {
 protected:
  void StopWithSigterm() {
    ServiceProgramFixture::StopWithSigterm();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(output.contains("Vardok Service stopped.")) << output.toStdString();
  }
};

TEST_F(ServiceProgramTest, FreshFolderGetsTheDefaultOnceAndTheServiceAnswers) {
  Start();
  const QByteArray listening = "HTTP server listening on port " + QByteArray::number(httpPort);
  ASSERT_TRUE(WaitFor(listening)) << output.toStdString();
  ASSERT_TRUE(WaitFor("Administration server listening on 127.0.0.1 port " + QByteArray::number(adminPort)))
      << output.toStdString();
  const QString passwordFile = PasswordFile();
  EXPECT_TRUE(output.contains(passwordFile.toUtf8())) << output.toStdString();
  EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("SYSLIB"))).isDir());
  EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("databases/Vardok.sqlite"))).isFile());
  EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("CONFIG/UsersAndGroups.set"))).isFile());
  EXPECT_FALSE(QFileInfo(passwordFile).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
  // The secret of the object ids' tags: made at the first start, for its owner only.
  const QString secret = data.filePath(QStringLiteral("VardokService.idsecret"));
  EXPECT_EQ(QFileInfo(secret).size(), 32);
  EXPECT_EQ(QFileInfo(secret).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);

  const QString base = QStringLiteral("http://127.0.0.1:%1").arg(httpPort);
  EXPECT_EQ(Curl({base + QStringLiteral("/api/GetProjects")}).first, QStringLiteral("403"));
  // The main window's button leads to the API page of the program's own web root.
  EXPECT_EQ(Curl({base + QStringLiteral("/swagger/swagger.html")}).first, QStringLiteral("200"));
  EXPECT_EQ(Curl({QStringLiteral("-H"), QStringLiteral("Authorization: Digest x"), base + QStringLiteral("/GetData")}).first,
            QStringLiteral("401"));
  const QString password = AdminPassword();
  const auto login = Curl({QStringLiteral("-u"), QStringLiteral("admin:") + password, base + QStringLiteral("/Login")});
  EXPECT_EQ(login.first, QStringLiteral("200"));
  EXPECT_EQ(login.second.count('.'), 2);  // a signed token
  EXPECT_EQ(Curl({QStringLiteral("-u"), QStringLiteral("admin:wrong"), base + QStringLiteral("/Login")}).first,
            QStringLiteral("401"));
  StopWithSigterm();
  EXPECT_FALSE(Listening(httpPort));

  // A second start reuses everything and writes nothing over it.
  const QStringList kept = {QStringLiteral("VARDOK.INI"), QStringLiteral("databases/Vardok.sqlite"),
                            QStringLiteral("CONFIG/UsersAndGroups.set"), QStringLiteral("first-administrator-password.txt"),
                            QStringLiteral("VardokService.idsecret")};
  QList<QByteArray> before;
  QList<QDateTime> times;
  for (const QString& name : kept) {
    before << FileBytes(data.filePath(name));
    times << QFileInfo(data.filePath(name)).lastModified();
  }
  Start();
  ASSERT_TRUE(WaitFor(listening)) << output.toStdString();
  EXPECT_FALSE(output.contains("First administrator created")) << output.toStdString();
  EXPECT_FALSE(output.contains("Default installation written")) << output.toStdString();
  EXPECT_EQ(Curl({QStringLiteral("-u"), QStringLiteral("admin:") + password, base + QStringLiteral("/Login")}).first,
            QStringLiteral("200"));
  StopWithSigterm();
  for (int i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(FileBytes(data.filePath(kept[i])), before[i]) << kept[i].toStdString();
    EXPECT_EQ(QFileInfo(data.filePath(kept[i])).lastModified(), times[i]) << kept[i].toStdString();
  }
}

TEST_F(ServiceProgramTest, WithoutItsSystemLibraryNothingListens) {
  QFile ini(data.filePath(QStringLiteral("VARDOK.INI")));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[System]\r\nSysPath=$%VARDOKROOT$NOLIB\r\n");
  ini.close();
  Start();
  // A start that cannot serve ends the program with a failure status and the reason.
  ASSERT_TRUE(process.waitForFinished(15000));
  output += process.readAll();
  EXPECT_TRUE(output.contains("The following directory is required, but could not be found:")) << output.toStdString();
  EXPECT_TRUE(output.contains("NOLIB"));
  EXPECT_FALSE(Listening(httpPort));
  EXPECT_FALSE(Listening(adminPort));
  EXPECT_NE(process.exitCode(), 0);
}

}  // namespace
