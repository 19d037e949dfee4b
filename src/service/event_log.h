#pragma once
// The service's event log: syslog under the logging name, and stderr when the
// program runs in a terminal.

#include <QString>

// The logging name: the executable's file name up to its first ".".
void SetEventLogName(const QString& executablePath);
QString EventLogName();
void LogEventInfo(const QString& text);
void LogEventError(const QString& text);
