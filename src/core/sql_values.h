#pragma once
// Small shared text formats: SQL literals of value texts, query parameter
// placeholders, the object-registry join, exported layer identifiers, inventory
// ids, WKT points, MIME types of served files and Munsell colour codes.
//
// Value kinds (8-bit): 0 text, 1 and 2 numbers, 3 date ("dd.mm.yyyy"), 4 date and
// time; any other code is text. Query parameter kinds: 1 string
// ("%STRINGPARAM"), 2 numeric ("%NUMERICPARAM"), 3 date ("%DATEPARAM"), 0 none.

#include <QString>
#include <QtGlobal>

// Value kind of a cell text format code: 2 -> 2, 4 -> 3, 8 -> 4, else 0.
quint8 GetValueKindForFieldType(qint32 cellTextFormat);
// Kind 2: "," -> "."; 3: StrNormalizeDate; 4: StrNormalizeDateTime; else unchanged.
QString StrNormalizeValueText(const QString& value, quint8 kind);

// The text between single quotes, inner single quotes doubled; with
// backslashEscapes (MySQL's default reading of literals) backslashes doubled too.
QString StrQuoteSQLText(const QString& text, bool backslashEscapes = false);
// A number text (reading grammar, "," read as ".") for SQL, blank-trimmed and with
// "." as decimal separator. Raises EVardokError (EC_ValidationError) for anything
// that is not a number, so such a value never reaches SQL text.
QString StrCheckSQLNumber(const QString& value);

// The SQL literal of a value text of a kind. Numbers: empty gives "0" (or empty
// with emptyAsEmpty), ">x" gives x + 1e-10, anything that is not a number raises
// EVardokError. Dates 'yyyymmdd', date-times 'yyyymmddhhmmss', texts quoted.
QString StrFormatSQLValue(const QString& value, quint8 kind, bool emptyAsEmpty,
                          bool backslashEscapes = false);

// 2 for "%NUMERICPARAM", else 1 for "%STRINGPARAM", else 3 for "%DATEPARAM", else 0
// (ignoring case).
quint8 GetQueryParamKind(const QString& expression);
// Replaces the placeholder of the kind (ignoring case): strings and dates quoted,
// numbers checked (StrCheckSQLNumber raises for a value that is not a number).
QString StrReplaceQueryParam(const QString& expression, quint8 kind, const QString& value);

// "a INNER JOIN b ON (a.LOCID = b.LOCID) AND (a.PRJ_ID = b.PRJ_ID)".
QString StrBuildLocJoinSQL(const QString& tableA, const QString& tableB);
// Letters, digits and U+00C0..U+00FF kept, everything else "_"; at most 30
// characters, a numeric suffix after the last "_" kept when shortening.
QString StrToIdentifier30(const QString& text);

// Inventory id: project id (6 characters) and location number (characters 7-10).
bool SplitObjectKey(const QString& invId, QString& projectId, qint32& locationNumber);
qint32 GetObjectKeyNumber(const QString& invId);

// "POINT(x y)"; empty when x or y is 0. The coordinates are doubles: single precision
// would move a UTM northing by up to a quarter metre.
QString StrFormatWKTPoint(double x, double y);
QString GetMimeTypeForFile(const QString& fileName);
// Whether the text starts like a Munsell colour code; complete when all of it is one.
bool StrIsMunsellColor(const QString& text, bool& complete);
