// The program reports the folders its configuration decided, and nothing of the secrets.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>

namespace {

// Starts the service with the arguments, waits for the folder report and stops it;
// the whole log.
QString RunServiceUntilFoldersReported(const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("VARDOK_LOG_STDERR"), QStringLiteral("1"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  // Standard error is merged into standard output, so log lines written to either arrive in the
  // one buffer that readAll takes.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral(VARDOK_SERVICE_EXE), args);
  if (!p.waitForStarted(10000)) return QStringLiteral("<not started>");
  QByteArray out;
  QDeadlineTimer deadline(30000);
  // Polls in steps of up to 200 ms until the text appears, the process ends or 30 seconds are
  // over. The whole buffer is searched each time because a line can arrive in pieces. The caller
  // is not told which condition ended the wait; a missing report shows in its own checks.
  while (!out.contains("System-library folder") && p.state() == QProcess::Running &&
         !deadline.hasExpired()) {
    p.waitForReadyRead(200);
    out += p.readAll();
  }
  // The service is first asked to stop and is killed only after 10 seconds, so that it is not
  // still running when the QProcess object goes away.
  p.terminate();
  if (!p.waitForFinished(10000)) {
    p.kill();
    p.waitForFinished(5000);
  }
  // Picks up what arrived after the last poll, such as the rest of the folder line when only its
  // beginning had been read.
  out += p.readAll();
  return QString::fromUtf8(out);
}

// Gives the parent of the folder that holds the executable, with a closing slash as in the report:
// /opt/app/bin/service would give /opt/app/.
QString AppFolder() {
  const QString exeFolder = QFileInfo(QStringLiteral(VARDOK_SERVICE_EXE)).absolutePath();
  return QFileInfo(exeFolder).path() + QLatin1Char('/');
}

}  // namespace

TEST(ServiceStart, ReportsTheFoldersOfTheMainIniFile) {
  QTemporaryDir af;
  QTemporaryDir redirected;
  {
    // The inner block closes the file, so its content is written out before the service starts and
    // reads it.
    QFile ini(af.path() + QStringLiteral("/VARDOK.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // ProgramData points away from the -af folder, so the report has to follow the ini file and
    // not the argument. The placeholder in SysPath stands for that redirected folder, and the
    // missing slash before SYS2 is supplied.
    ini.write(QStringLiteral("[System]\r\nProgramData=%1\r\nSysPath=$%VARDOKROOT$SYS2\r\n"
                             "SysPassword=pw-9f3a1\r\nGoogleAPIKey=key-77c2e\r\n")
                  .arg(redirected.path())
                  .toUtf8());
  }
  const QString log = RunServiceUntilFoldersReported({QStringLiteral("-af") + af.path()});
  SCOPED_TRACE(log.toStdString());
  EXPECT_TRUE(log.contains(QStringLiteral("Application folder: ") + AppFolder()));
  EXPECT_TRUE(log.contains(QStringLiteral("Program-data folder: ") + redirected.path() + QLatin1Char('/')));
  EXPECT_TRUE(log.contains(QStringLiteral("System-library folder: ") + redirected.path() +
                           QStringLiteral("/SYS2/")));
  EXPECT_FALSE(log.contains(QStringLiteral("pw-9f3a1")));
  EXPECT_FALSE(log.contains(QStringLiteral("key-77c2e")));
}

TEST(ServiceStart, AfFolderWithoutIniFile) {
  QTemporaryDir af;
  const QString pd = af.path() + QLatin1Char('/');
  // The quotes are part of the argument itself here, so the service has to remove them before it
  // can recognise -af.
  const QString log = RunServiceUntilFoldersReported({QStringLiteral("\"-af") + af.path() + QLatin1Char('"')});
  SCOPED_TRACE(log.toStdString());
  // With no ini file the -af folder itself is the program-data folder, and the system library
  // falls back to SYSLIB below it.
  EXPECT_TRUE(log.contains(QStringLiteral("Program-data folder: ") + pd));
  EXPECT_TRUE(log.contains(QStringLiteral("System-library folder: ") + pd + QStringLiteral("SYSLIB/")));
}

TEST(ServiceStart, RunsUntilSignalledAndStopsCleanly) {
  QTemporaryDir af;
  for (const int sig : {SIGTERM, SIGINT}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VARDOK_LOG_STDERR"), QStringLiteral("1"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(VARDOK_SERVICE_EXE), {QStringLiteral("-af") + af.path()});
    ASSERT_TRUE(p.waitForStarted(10000));
    QByteArray out;
    QDeadlineTimer deadline(30000);
    while (!out.contains("Vardok Service ready.") && p.state() == QProcess::Running &&
           !deadline.hasExpired()) {
      p.waitForReadyRead(200);
      out += p.readAll();
    }
    // The signal is sent only after this line was seen. Sent earlier, it could meet the process
    // before its handling is in place and end it by the default action.
    ASSERT_TRUE(out.contains("Vardok Service ready.")) << out.toStdString();
    ::kill(static_cast<pid_t>(p.processId()), sig);
    ASSERT_TRUE(p.waitForFinished(10000));
    out += p.readAll();
    // A process ended by the default action of the signal would count as CrashExit, so NormalExit
    // shows that the signal led to an ordinary shutdown.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << sig;
    EXPECT_EQ(p.exitCode(), 0) << sig;
    EXPECT_TRUE(out.contains("Vardok Service stopped.")) << out.toStdString();
  }
}
