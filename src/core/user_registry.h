#pragma once
// Per-user settings below the program's key "SOFTWARE\Vardok-System\", addressed
// by a sub key, a section and an ident. They live in one ini file per user in the
// user's configuration folder ($XDG_CONFIG_HOME/vardok/registry.ini, or the file
// named by the environment variable VARDOK_REGISTRY_FILE, or the one set with
// SetUserRegistryFileName). Its sections are the key paths below the base key
// (sub key + section, "\" separated, empty parts dropped), its entries the values.
// Strings are stored as they are unless a line cannot hold them (line breaks,
// blanks at either end, a leading quote): then double-quoted with backslash
// escapes; binary values as "hex:" and lowercase hex digits; integers as decimal
// text. Every call reads the file afresh and a write replaces it as a whole
// (temporary file, then rename; mode 0600), all under one lock, so calls from
// any thread see complete files.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

inline constexpr char VardokRegistryBaseKey[] = "SOFTWARE\\Vardok-System\\";

// The settings file in use; the environment variable and the setter take precedence
// over the configuration folder. An empty name goes back to the default.
QString UserRegistryFileName();
void SetUserRegistryFileName(const QString& fileName);

QString RegReadString(const QString& SubKey, const QString& Section, const QString& Ident,
                      const QString& Default);
void RegWriteString(const QString& SubKey, const QString& Section, const QString& Ident,
                    const QString& Value);
QString RegReadStringFixedKey(const QString& SubKey, const QString& Section, const QString& Ident,
                              const QString& Default);
void RegWriteStringFixedKey(const QString& SubKey, const QString& Section, const QString& Ident,
                            const QString& Value);
// The default also for a value that is not an integer.
qint32 RegReadInteger(const QString& SubKey, const QString& Section, const QString& Ident,
                      qint32 Default);
void RegWriteInteger(const QString& SubKey, const QString& Section, const QString& Ident, qint32 Value);
// 0 gives false, 1 true, anything else (a missing value too) the default.
bool RegReadBool(const QString& SubKey, const QString& Section, const QString& Ident, bool Default);
// Stored as the integer 1 or 0.
void RegWriteBool(const QString& SubKey, const QString& Section, const QString& Ident, bool Value);
// The bytes as one binary value.
void RegWriteStream(const QString& SubKey, const QString& Section, const QString& Ident,
                    const QByteArray& Stream);
// Appends the binary value's bytes to the stream; the number of bytes (0 when
// the value is missing or not binary).
qint64 RegReadStream(const QString& SubKey, const QString& Section, const QString& Ident,
                     QByteArray& Stream);
// Clears the list, then reads IdentPrefix + 0, + 1, ... below MaxCount, stopping
// at the first missing or empty value.
void RegReadStringList(const QString& SubKey, const QString& Section, const QString& IdentPrefix,
                       QStringList& Strings, quint8 MaxCount);
// Erases the section (and the keys below it), then writes IdentPrefix + i for every line.
void RegWriteStringList(const QString& SubKey, const QString& Section, const QString& IdentPrefix,
                        const QStringList& Strings);
// Erases the section (and the keys below it), then writes the empty value "Empty" into it.
void RegClearSection(const QString& SubKey, const QString& Section);
// Whether the key exists (it holds values, or keys below it do).
bool RegSectionExists(const QString& SubKey, const QString& Section);
// The directory service user name stored for the user, "ActiveDS not available" when none.
QString GetActiveDSUserName();
