#pragma once
// Delimited text of tables: a field in double quotes may hold the delimiter,
// doubled quotes and line breaks; other fields are taken as they stand.

#include <QChar>
#include <QString>
#include <QStringList>

// The fields of one record, unquoted fields trimmed (empty ones kept, a delimiter at
// the end giving a last empty field). False when a quoted field is still open at
// the end, so the record goes on in the next line.
bool DelimitedSplitFields(const QString& ARecord, QChar ADelimiter, QStringList& AFields);
// The records of a whole text: split at line breaks outside quoted fields (CR LF,
// LF or CR); a final line break adds no record.
QStringList DelimitedSplitRecords(const QString& AText, QChar ADelimiter);
// The value as a field: in double quotes, inner quotes doubled, when it holds the
// delimiter, a quote or a line break; else as it is.
QString DelimitedQuoteField(const QString& AValue, QChar ADelimiter);
