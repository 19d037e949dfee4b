#pragma once
// Delimited text of tables: a field in double quotes may hold the delimiter,
// doubled quotes and line breaks; other fields are taken as they stand.
//
// A quoted field counts only when it is well formed: closed, and followed by the
// delimiter or the end of its record (blanks aside). A line whose quoted field is
// not is split as plain text at every delimiter, quotes kept, and reading goes on
// with the next line: one stray quote never swallows the lines after it, and no
// text is dropped.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// The fields of one record, unquoted fields trimmed (empty ones kept, a delimiter at
// the end giving a last empty field). False when a quoted field of it is not well
// formed; the fields are then those of the plain split.
bool DelimitedSplitFields(const QString& ARecord, QChar ADelimiter, QStringList& AFields);
// The records of a whole text, each as its fields: records end at line breaks outside
// quoted fields (CR LF, LF or CR); a final line break adds no record.
QList<QStringList> DelimitedReadRecords(const QString& AText, QChar ADelimiter);
// The record of a text that may arrive in parts, from APos (before the text's end), APos
// then where the next one starts. False, APos kept, when the text so far cannot tell the
// record yet; with AFinal set (no more text follows) it always can. Reading a text record by
// record this way gives the records of DelimitedReadRecords, however the text is parted.
bool DelimitedReadRecord(const QString& AText, qsizetype& APos, QChar ADelimiter, bool AFinal, QStringList& AFields);
