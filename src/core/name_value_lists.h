#pragma once
// Name=value lists (the name of a line is the text before its first "=", matched
// ignoring case), searches in captioned lists, and whole text files read and
// written through a string list. A string list is a QStringList.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Encodings of text files, told by their byte-order mark.
enum TTextEncoding : quint8 { tenc_Ansi = 0, tenc_UTF8 = 1, tenc_UTF16LE = 2, tenc_UTF16BE = 3 };

// ---- The list's own name=value access ------------------------------------------
// Index of the first line whose name is the given one (ignoring case), -1 when none.
qint32 StrListIndexOfName(const QStringList& list, const QString& name);
// Value of the first line with the name; empty when there is none.
QString StrListGetValue(const QStringList& list, const QString& name);
// Each line followed by CR LF (also the last one).
QString StrListGetText(const QStringList& list);
// Lines cut at CR LF, CR or LF; a final line break adds no empty line.
void StrListSetText(QStringList& list, const QString& text);

// ---- Name=value lists ------------------------------------------------------------
// Appends name=value when no line has the name (also for an empty value); else a
// non-empty value replaces that line by name=value and an empty value deletes it.
void StrListSetValue(QStringList& list, const QString& name, const QString& value);
void StrListAddNameValue(QStringList& list, const QString& name, const QString& value);
void StrListDeleteName(QStringList& list, const QString& name);
// Every line becomes its text after the first "=" (empty without "=").
void StrListKeepValues(QStringList& list);
// Empty value: the default; "true"/"1" (ASCII case-insensitive): true; else false.
bool StrListReadTrue(const QStringList& list, const QString& name, bool defaultFlag);
// Empty value: the default; "false"/"0": false; else true.
bool StrListReadNotFalse(const QStringList& list, const QString& name, bool defaultFlag);
// True only for "false" or "0".
bool StrListReadIsFalse(const QStringList& list, const QString& name);
QString StrJoinNonEmpty(const QStringList& list, const QString& separator);
// Name=value items of a separated text (empty items skipped, items blank-trimmed).
QString StrSetNamedValue(const QString& text, const QString& name, const QString& value,
                         QChar separator);
QString StrGetNamedValue(const QString& text, const QString& name, QChar separator);
QString StrGetNamedItemValue(const QString& text, const QString& name, QChar separator);

// ---- Searching in captioned lists (0-based index, -1 when none) --------------------
// Caption = text before the last "[" (else before the last tab), right-trimmed.
qint32 StrListIndexOfCaption(const QStringList& list, const QString& text, bool caseSensitive);
// Content of the line's last "[...]" pair.
qint32 StrListIndexOfBracketed(const QStringList& list, const QString& text);
// Text after the line's first tab (the whole line without one).
qint32 StrListIndexOfTabbedText(const QStringList& list, const QString& text);
qint32 StrListIndexOfExact(const QStringList& list, const QString& text);

// ---- Other list operations ----------------------------------------------------------
void StrListReverse(QStringList& list);
// Adds each source line with ":" replaced by "." unless the target holds it (ignoring case).
void StrListAddUniqueDotted(const QStringList& source, QStringList& target);
// The list's text as bytes in the encoding, without a byte-order mark.
QByteArray StrListToVariantBytes(const QStringList& list, TTextEncoding encoding = tenc_Ansi);

// ---- Whole files (a file that cannot be opened raises EVardokError, EC_IOError) ------
// The file's text, encoding by byte-order mark (else ANSI), each line ended by CR LF.
QString StrLoadFromFile(const QString& fileName);
// The same, decoded as UTF-8 (a UTF-8 byte-order mark is skipped).
QString StrLoadFromFileUTF8(const QString& fileName);
// Loads the lines of the file and answers the encoding its byte-order mark names.
TTextEncoding StrListLoadFromFileDetect(const QString& fileName, QStringList& list);
// Each line followed by CR LF, in the ANSI code page without byte-order mark.
void StrSaveToFile(const QString& fileName, const QString& text);
// The same in the encoding, without byte-order mark.
void StrSaveToFileEncoded(const QString& fileName, const QString& text, TTextEncoding encoding);
// The same as UTF-8 with byte-order mark.
void StrSaveToFileUTF8(const QString& fileName, const QString& text);
