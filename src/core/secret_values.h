#pragma once
// Secrets in request texts that go to logs, request histories and error answers: the
// values of parameters that name a token, a password or a key are shown as "***".

#include <QList>
#include <QString>
#include <QStringList>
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
// The texts of those items, as written.
QStringList ConnectionTextItemTexts(const QString& AText);
// The name of an item: its text before the first "=", trimmed; empty without "=".
QStringView ConnectionItemName(QStringView AItem);
// Whether the name of a connection item names a secret: a name of a secret parameter
// (above), or one that, its case, accents and separators ("_", blanks, "-", ".") set aside,
// holds "pass", "pwd", "secret", "key", "token", "kennwort", "credential" or "signature"
// ("Pass_Word", "PassPhrase", "Pässwort", "SSL Key"), or is "pw" or "psw".
bool IsConnectionSecretName(QStringView AName);
// Whether it names a login's user: "UID", "Login", or one holding "user" ("User",
// "User ID", "User_Name"), read as above.
bool IsConnectionUserName(QStringView AName);
// Whether the item names a secret (IsConnectionSecretName of its name).
bool IsConnectionSecretItem(QStringView AItem);
// Whether the item names a login's user (IsConnectionUserName of its name).
bool IsConnectionUserItem(QStringView AItem);
// A value with the secrets it holds itself replaced by "*****": the user and password of
// every URI ("postgresql://geo:pw@host/db" gives "postgresql://*****@host/db"), and the
// value of every "name=value" of the blank- or "&"-separated keyword form ("host=h
// password=pw", "password = pw", a URI's query) whose name names a secret, or a user when
// AUsers; a value in single or double quotes is taken whole. Every other character stays as it was.
QString MaskedConnectionValue(QStringView AValue, bool AUsers);
// The text with the value of every secret item replaced by "*****" and the secrets inside
// the values of the others masked (MaskedConnectionValue, users kept); every other
// character stays as it was.
QString MaskedConnectionText(const QString& AText);
// The text as a client may see it: the items naming a secret or a user left out, the
// secrets and users inside the values of the others masked (MaskedConnectionValue).
QString ConnectionTextWithoutLogin(const QString& AText);
