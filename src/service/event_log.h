#pragma once
// The service's event log: syslog under the logging name, and stderr when the
// program runs in a terminal (or VARDOK_LOG_STDERR is set). What a person starting the
// program must see (where it serves, why it could not start) goes to stderr always:
// a container has no syslog.

#include <QString>
#include <exception>

// The logging name: the executable's file name up to its first ".".
void SetEventLogName(const QString& executablePath);
QString EventLogName();
void LogEventInfo(const QString& text);
void LogEventError(const QString& text);

// Entries under a source name: an information entry with the text; for an error one
// error entry per message line of an EVardokError, else one entry with its message.
void LogServiceInfo(const QString& sourceName, const QString& text);
void LogServiceError(const QString& sourceName, const std::exception& error);

// An information entry that is written to stderr as well, terminal or not.
void LogStartMessage(const QString& text);
// The error lines of a failed start, to the log and to stderr.
void LogStartError(const std::exception& error);
