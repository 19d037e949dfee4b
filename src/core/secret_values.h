#pragma once
// Secrets in request texts that go to logs, request histories and error answers: the
// values of parameters that name a token, a password or a key are shown as "***".

#include <QList>
#include <QString>
#include <QStringView>
#include <utility>

// Whether a parameter's name names a secret: it holds "token", "passw", "pwd", "secret",
// "credential" or "signature", ends with "key" ("key", "apikey", "AccessKey"), or is
// "auth" or "authorization"; case ignored, a percent-encoded name decoded first.
bool IsSecretParameterName(const QString& AName);

// The text with secret values replaced by "***", line by line (lines end at CR or LF): a
// line whose text before its first "=" is a name (no "?" or "&") that names a secret keeps
// nothing after that "=" (a decoded query line or an ini line, whose value may hold "&");
// in any line every "name=value" part after "?" or "&" whose name is a secret loses its
// value up to the next "&" (a URL, also one held in an ini value such as "ServiceQuery").
QString MaskedSecretValues(const QString& AText);

// Connection texts ("DriverID=PG;Server=db;PWD=..."): items of "name=value" separated by
// ";", where a value in double or single quotes or in braces may hold ";" (a quote doubled,
// or "}}", stands for itself inside) and an unclosed one runs to the end of the text.
// The start and length of each item in the text, empty items included.
QList<std::pair<qsizetype, qsizetype>> ConnectionTextItems(QStringView AText);
// The name of an item: its text before the first "=", trimmed; empty without "=".
QStringView ConnectionItemName(QStringView AItem);
// Whether the item names a secret: a name of a secret parameter (above) or one ending in
// "pass" ("pass", "DBPass"), case ignored.
bool IsConnectionSecretItem(QStringView AItem);
// The text with the value of every secret item replaced by "*****"; every other character
// stays as it was.
QString MaskedConnectionText(const QString& AText);
