#pragma once
// printf-like formatting of message texts with an argument list: %s %d %u %x %f %e %g %n %m
// with optional index ("%1:s"), "-" alignment, width and precision ("*" takes an argument).
// Never throws: a placeholder that does not match its argument is formatted as well as it can.

#include <QString>
#include <QVariant>

using TVarArgs = QList<QVariant>;

QString VFormat(const QString& fmt, const TVarArgs& args);
