#pragma once
// Texts stored as whole 8-bit blobs (a data sequence's values): the system ANSI code
// page where it holds every character, else UTF-8 behind its byte order mark. A text
// the code page holds is stored as it always was, so earlier programs read it and every
// stored blob stays valid; a blob that begins with the mark reads as UTF-8.

#include <QByteArray>
#include <QString>
#include <QStringView>

QByteArray EncodeAnsiOrUTF8String(QStringView text);
QString DecodeAnsiOrUTF8String(const QByteArray& bytes);
