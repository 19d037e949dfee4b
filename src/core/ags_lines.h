#pragma once
// Rows of AGS transfer files: every field in double quotes, separated by ",". A quote
// inside a value is doubled and a line break becomes a blank, so a value can neither
// end its field early nor split its row; a lone surrogate (no character, so no UTF-8)
// becomes U+FFFD.

#include <QString>
#include <QStringList>

// The value as its field holds it, before the quotes.
QString AGSFieldText(const QString& AValue);
QString AGSQuoteField(const QString& AValue);
QString AGSLine(const QStringList& AFields);
