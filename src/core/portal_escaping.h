#pragma once
// Portal HTML writes every reference through these three, so that a value from a layout
// or a request never leaves the string, attribute or parameter it is placed in, while
// plain references (letters, digits, "/", "?", "&", "=") come out as they stand.

#include <QString>

// A query text: the names and values of its "&"-separated name=value entries
// percent-encoded (UTF-8; letters, digits and "-._~,:|*/" stay), the separators kept.
// Escapes already in it ("%" and two hex digits) stay as they are.
QString StrEncodeUrlQuery(const QString& query);
// One value for a query text: UTF-8, every character but letters, digits and "-._~"
// percent-encoded, so the value can hold no "&", "=" or "%" of its own.
QString StrEncodeUrlComponent(const QString& text);
// Text for a single- or double-quoted script string: backslash, both quotes, line breaks,
// "<" and ">" and the line separators written as escapes.
QString StrEscapeScriptString(const QString& text);
// Text for a double-quoted attribute value: double quotes, "<" and ">" as entities, and "&"
// only where it would start a character reference ("&#" or "&name;").
QString StrEscapeHtmlAttribute(const QString& text);
