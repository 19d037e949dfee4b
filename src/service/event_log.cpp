/*
 * Writes masked entries to syslog and, under some conditions, to stderr as well. The public
 * functions choose priority, source name and stderr flag, and writeEntry does the rest. The name
 * and the open state are shared by all threads under one lock, and the log is opened only when an
 * entry needs it, so changing the name just closes it.
 */
#include "service/event_log.h"

#include <QFileInfo>
#include <QMutex>
#include <QStringList>

#include "core/secret_values.h"
#include "core/vardok_error.h"

#include <cstdio>
#include <sys/syslog.h>
#include <syslog.h>
#include <unistd.h>

namespace {
QMutex gLogLock;
QByteArray gIdent = "vardok-service";  // openlog keeps the pointer: must outlive it
bool gOpened = false;

void writeEntry(int priority, const QString& text, const QString& source = QString(), bool toStderr = false) {
  QMutexLocker lock(&gLogLock);
  if (!source.isEmpty() && source.toUtf8() != gIdent) {
    // The log is closed before gIdent changes, since syslog still points into the old bytes. The
    // new name then stays in force for later entries that give none.
    if (gOpened) closelog();
    gOpened = false;
    gIdent = source.toUtf8();
  }
  if (!gOpened) {
    openlog(gIdent.constData(), LOG_PID, LOG_DAEMON);
    gOpened = true;
  }
  // A request text or a driver's message may carry a token or a password.
  const QByteArray utf8 = MaskedSecretValues(text).toUtf8();
  // The text goes in as an argument, so a percent sign in it is not read as a format.
  syslog(priority, "%s", utf8.constData());
  // Without the syslog socket (a container has none) syslog drops the entry: stderr is
  // then the only place where anyone can read it.
  if (toStderr || ::isatty(STDERR_FILENO) || qEnvironmentVariableIsSet("VARDOK_LOG_STDERR") ||
      ::access(_PATH_LOG, F_OK) != 0) {
    std::fprintf(stderr, "%s: %s\n", priority == LOG_ERR ? "error" : "info", utf8.constData());
    std::fflush(stderr);
  }
}
}  // namespace

void SetEventLogName(const QString& executablePath) {
  QMutexLocker lock(&gLogLock);
  // "/opt/vardok.bin" gives "vardok"; a file name that starts with a dot gives an empty name and
  // so the default.
  const QString name = QFileInfo(executablePath).fileName().section(QLatin1Char('.'), 0, 0);
  if (gOpened) closelog();
  gOpened = false;
  gIdent = name.isEmpty() ? QByteArray("vardok-service") : name.toUtf8();
}

QString EventLogName() {
  QMutexLocker lock(&gLogLock);
  return QString::fromUtf8(gIdent);
}

void LogEventInfo(const QString& text) { writeEntry(LOG_INFO, text); }
void LogEventError(const QString& text) { writeEntry(LOG_ERR, text); }

void LogServiceInfo(const QString& sourceName, const QString& text) {
  writeEntry(LOG_INFO, text, sourceName);
}

void LogServiceError(const QString& sourceName, const std::exception& error) {
  QStringList lines;
  GetErrorLines(error, lines);
  if (lines.isEmpty()) lines.append(ErrorMessage(error));
  // The lock is taken anew for each line, so entries of other threads may come between the lines
  // of one error.
  for (const QString& line : lines) writeEntry(LOG_ERR, line, sourceName);
}

void LogStartMessage(const QString& text) { writeEntry(LOG_INFO, text, QString(), true); }

void LogStartError(const std::exception& error) {
  QStringList lines;
  GetErrorLines(error, lines);
  if (lines.isEmpty()) lines.append(ErrorMessage(error));
  for (const QString& line : lines) writeEntry(LOG_ERR, line, QString(), true);
}
