#pragma once
// The PostgreSQL server of a benchmark run. The file named by VARDOK_BENCH_PG (HOST=,
// PORT=, DATABASE=, USER= and PASSWORD= lines) names a running one; without it the
// benchmark starts its own as the tests do (their start script: loopback, a free port, a
// temporary folder) and stops it, removing the folder, when the program ends. Either way
// its facts are in the program's env file, where the tests' server reader finds them too.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef VARDOK_BENCH_SERVERS_DIR
#error "the benchmark's CMake target names its server folder"
#endif
#ifndef VARDOK_DB_SERVER_SCRIPTS
#error "the benchmark's CMake target names the test server scripts"
#endif

extern char** environ;

// Runs one of the server scripts with the env file (stdout to stderr: the benchmark's own
// output stays its figures); true when it ends with 0.
inline bool BenchRunServerScript(const char* AScript, const QByteArray& AEnvFile) {
  const QByteArray script = QByteArray(VARDOK_DB_SERVER_SCRIPTS "/") + AScript;
  char bash[] = "/bin/bash";
  char* argv[] = {bash, const_cast<char*>(script.constData()), const_cast<char*>(AEnvFile.constData()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, bash, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class TBenchPostgresServer {
 public:
  TBenchPostgresServer() {
    QDir().mkpath(QStringLiteral(VARDOK_BENCH_SERVERS_DIR));
    FEnvFile = QByteArray(VARDOK_BENCH_SERVERS_DIR "/pg.env");
    const QString given = qEnvironmentVariable("VARDOK_BENCH_PG");
    if (!given.isEmpty()) {
      // A server of the caller's: only its facts are copied; the caller stops it.
      QFile::remove(QString::fromLocal8Bit(FEnvFile));
      FReady = QFile::copy(given, QString::fromLocal8Bit(FEnvFile));
      FCopied = FReady;
      return;
    }
    FReady = BenchRunServerScript("start_postgres.sh", FEnvFile);
    FStarted = true;
    if (!FReady) std::fprintf(stderr, "no PostgreSQL server could be started for the benchmark\n");
  }
  ~TBenchPostgresServer() {
    if (FStarted) BenchRunServerScript("stop_postgres.sh", FEnvFile);
    if (FCopied) QFile::remove(QString::fromLocal8Bit(FEnvFile));
  }
  TBenchPostgresServer(const TBenchPostgresServer&) = delete;
  TBenchPostgresServer& operator=(const TBenchPostgresServer&) = delete;

  // The env file; empty when there is no server.
  QString EnvFile() const { return FReady ? QString::fromLocal8Bit(FEnvFile) : QString(); }

 private:
  QByteArray FEnvFile;
  bool FReady = false;
  bool FStarted = false;
  bool FCopied = false;
};

// The run's server, started on first use; the env file or an empty text without one.
inline QString BenchPostgresEnvFile() {
  static TBenchPostgresServer server;
  return server.EnvFile();
}
