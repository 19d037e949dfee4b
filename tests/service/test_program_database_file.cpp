// The service program's embedded database file beside other programs, on a fresh data
// folder over HTTP: a file a killed run left in write-ahead logging is the service's own
// again at the next start (one file in the rollback journal after the stop, that a copy
// opens read-only), and a write that meets another program's write lock is answered 503
// naming the database while the executor goes on with the requests behind it.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <sqlite3.h>

#include <array>
#include <memory>

#include "program_client.h"
#include "service_program_fixture.h"

namespace {

class ProgramDatabaseFileTest : public ServiceProgramFixture {
 protected:
  QString DatabaseFile() const { return data.filePath(QStringLiteral("databases/Vardok.sqlite")); }
  // Bytes 18 and 19 of the file's header: 1 1 the rollback journal, 2 2 write-ahead logging.
  QByteArray HeaderJournal(const QString& AFile) const {
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.read(20).mid(18, 2) : QByteArray();
  }
  // The program started and logged in to, with a new project; its GUID.
  QString StartWithProject() {
    StartListening();
    client.LogIn();
    const QString project = client.NewProject(QStringLiteral("North"));
    EXPECT_FALSE(project.isEmpty()) << output.toStdString();
    return project;
  }

  TProgramClient client{program};
};

// A connection of another program to a file; nil handle when it does not open.
class TOtherProgram {
 public:
  TOtherProgram(const QString& AFile, int AFlags) { sqlite3_open_v2(AFile.toUtf8().constData(), &FDb, AFlags, nullptr); }
  ~TOtherProgram() { sqlite3_close_v2(FDb); }
  TOtherProgram(const TOtherProgram&) = delete;
  TOtherProgram& operator=(const TOtherProgram&) = delete;
  int Exec(const char* ASQL) { return sqlite3_exec(FDb, ASQL, nullptr, nullptr, nullptr); }
  // The first column of the statement's first row; the error's text when it fails.
  QString Value(const char* ASQL) {
    sqlite3_stmt* stmt = nullptr;
    QString value;
    if (sqlite3_prepare_v2(FDb, ASQL, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    else
      value = QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(FDb));
    sqlite3_finalize(stmt);
    return value;
  }

 private:
  sqlite3* FDb = nullptr;
};

}  // namespace

// Killed after writes, the file stays in the log with its log beside it; the next run takes
// it as its own and its stop leaves one file in the rollback journal holding every write.
TEST_F(ProgramDatabaseFileTest, AFileAKilledRunLeftInTheLogIsOneFileAgainAfterTheNextStop) {
  const QString project = StartWithProject();
  ASSERT_FALSE(project.isEmpty());
  ASSERT_FALSE(client.NewBorehole(project, QStringLiteral("B1")).isEmpty());
  ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
  ASSERT_TRUE(process.waitForFinished(15000));
  ASSERT_EQ(HeaderJournal(DatabaseFile()), QByteArray("\x02\x02", 2));

  StartListening();
  client.LogIn();
  ASSERT_EQ(client.Get(QStringLiteral("/api/GetProjects")).first, QStringLiteral("200"));
  ASSERT_FALSE(client.NewBorehole(project, QStringLiteral("B2")).isEmpty());
  StopWithSigterm();

  EXPECT_EQ(HeaderJournal(DatabaseFile()), QByteArray("\x01\x01", 2));
  EXPECT_EQ(QDir(data.filePath(QStringLiteral("databases"))).entryList(QDir::Files),
            QStringList{QStringLiteral("Vardok.sqlite")});
  {
    TOtherProgram reader(DatabaseFile(), SQLITE_OPEN_READONLY);
    EXPECT_EQ(reader.Value("PRAGMA journal_mode"), QStringLiteral("delete"));
  }
  // A copy in a folder nobody may write to opens read-only with every write.
  const QString folder = data.filePath(QStringLiteral("copy"));
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(QFile::copy(DatabaseFile(), folder + QStringLiteral("/Vardok.sqlite")));
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
  QProcess sqlite;
  sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), folder + QStringLiteral("/Vardok.sqlite"),
                                           QStringLiteral("SELECT COUNT(*) FROM VARDOK_LOC_LOCREG")});
  ASSERT_TRUE(sqlite.waitForFinished(15000));
  EXPECT_EQ(sqlite.readAllStandardOutput().trimmed(), QByteArray("2")) << sqlite.readAllStandardError().toStdString();
  ::chmod(QFile::encodeName(folder).constData(), 0755);
  // Nothing was written beside it (a file in the log needs its shared memory there).
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Vardok.sqlite")});
}

// Three writes sent at once while another program holds the write lock: each is answered
// 503 naming the database, with a Retry-After, and a GetProjects sent after them is
// answered; once the lock is given back the same write is stored.
TEST_F(ProgramDatabaseFileTest, AWriteMeetingAnotherProgramsWriteLockIsAnswered503AndTheExecutorGoesOn) {
  ASSERT_FALSE(StartWithProject().isEmpty());

  TOtherProgram other(DatabaseFile(), SQLITE_OPEN_READWRITE);
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
  const QString body = QString::fromStdString(TProgramClient::ProjectTable(QStringLiteral("South")).dump());
  std::array<std::unique_ptr<QProcess>, 3> writes;
  for (auto& w : writes) {
    w = std::make_unique<QProcess>();
    w->start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-i"), QStringLiteral("-H"),
                                      QStringLiteral("Authorization: Bearer ") + client.Token, QStringLiteral("--data-binary"),
                                      body, Base() + QStringLiteral("/SetData?RequestData=Project")});
    ASSERT_TRUE(w->waitForStarted(10000));
  }
  for (auto& w : writes) {
    ASSERT_TRUE(w->waitForFinished(30000));
    const QByteArray answer = w->readAllStandardOutput();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 503")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("\r\nRetry-After: 2\r\n")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("The database 'Vardok' is busy: another connection holds its lock. Please try again."))
        << answer.toStdString();
  }
  const auto projects = client.Get(QStringLiteral("/api/GetProjects"));
  EXPECT_EQ(projects.first, QStringLiteral("200")) << projects.second.toStdString();
  EXPECT_TRUE(projects.second.contains("North"));
  EXPECT_FALSE(projects.second.contains("South"));

  ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
  EXPECT_FALSE(client.NewProject(QStringLiteral("South")).isEmpty());
}
