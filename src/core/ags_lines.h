#pragma once
// Rows of AGS transfer files: every field in double quotes, separated by ",". A quote
// inside a value is doubled and a line break becomes a blank, so a value can neither
// end its field early nor split its row.

#include <QString>
#include <QStringList>

QString AGSQuoteField(const QString& AValue);
QString AGSLine(const QStringList& AFields);
