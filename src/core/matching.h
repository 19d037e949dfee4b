#pragma once
// Wildcard matching, edit distance, file-name-safe texts, the local-host test,
// pieces of filter conditions, statistic function names, version comparison, the
// response-cache hash, the reversible encoding of object keys handed to web
// clients and the encoding of the stored proxy password.

#include <QChar>
#include <QString>
#include <QtGlobal>

// "*" any sequence, "?" one character.
bool StrMatchesMask(const QString& text, const QString& mask, bool caseSensitive);
// Whole-text match; a mask left over when the text is used up matches only when it
// is empty or one any-sequence character (so "**" does not match an empty text).
bool StrMatchesWildcards(const QString& text, const QString& mask, QChar anySequence,
                         QChar singleChar, bool caseSensitive);
qint32 StrLevenshteinDistance(const QString& a, const QString& b);
// ASCII case-insensitive comparison of the first n characters: -1, 0 or 1.
qint32 StrCompareTextLeft(const QString& a, const QString& b, qint32 n);
// Blanks to "_", umlauts to "ae"/"oe"/"ue", "ß" to "ss", "é"/"è" to "e".
QString StrToFileNameSafe(const QString& text);
bool IsLocalHostAddress(const QString& address);
QString StrGetLastDotPart(const QString& text);

// "($PARSMPID$=12)".
QString StrBuildSampleIdFilter(qint32 sampleNumber);
// "(F1>=v1-t) AND (F1<=v1+t) AND (F2>=v2-t) AND (F2<=v2+t)".
QString StrBuildRangeFilter(const QString& field1, const QString& field2, double value1,
                            double value2, double tolerance);
// "PERCENTIL(90)" -> name "PERCENTIL", argument "90"; true for the 15 known names.
bool StrParseStatisticFunction(const QString& expression, QString& name, QString& argument);

// "major[.minor[.release]]".
bool StrParseVersion(const QString& text, qint32& major, qint32& minor, qint32& release);
// 0 a lower, 1 equal, 2 a higher, 3 unreadable; minor and release only when full.
quint8 CompareVersionTexts(const QString& a, const QString& b, bool full);
// Any number of parts: -1, 0, 1 ("1.2" equals "1.2.0").
qint32 CompareDottedVersions(const QString& a, const QString& b);

// Rotate left by 5 and XOR each UTF-16 code unit.
quint32 StrHashCode(const QString& text);

// UTF-8 bytes scrambled with a 16-bit key, as upper-case hex.
QString StrScrambleToHex(const QString& text, quint16 key);
// The reverse; empty for a text that is not hexadecimal.
QString StrUnscrambleFromHex(const QString& hex, quint16 key);
// The proxy password as stored (padded to 40 characters, then scrambled) and back.
QString StrScramblePassword(const QString& text);
QString StrUnscramblePassword(const QString& text);
