#pragma once
// Rows of AGS transfer files: every field in double quotes, separated by ",". A quote
// inside a value is doubled and a line break becomes a blank, so a value can neither
// end its field early nor split its row. The file holds only the characters its rules
// allow, ASCII and the extended characters U+00A0 to U+00FF; every other character (and
// a lone surrogate, which is no character) is written as the stand-in "?".

#include <QString>
#include <QStringList>

inline constexpr char16_t AGSStandIn = u'?';

// Whether the rules allow the character (a code point) in a file.
bool AGSAllowedCharacter(char32_t ACode);
// The value as its field holds it, before the quotes.
QString AGSFieldText(const QString& AValue);
// Each character of the value that is written as the stand-in, once, in order of first
// appearance; a lone surrogate is given as it stands.
QStringList AGSReplacedCharacters(const QString& AValue);
// The protocol's words for one replaced character: "the character "Ω" (U+03A9)".
QString AGSCharacterName(const QString& ACharacter);
// The name (as above) of the first character of the text ARefused picks, a lone surrogate
// by its code; empty when it picks none.
QString FirstRefusedCharacter(const QString& AText, bool (*ARefused)(char32_t ACode));
// The zero character: no text column keeps it as sent (one database ends the text there,
// another refuses the statement).
bool UnstorableCharacter(char32_t ACode);
QString AGSQuoteField(const QString& AValue);
QString AGSLine(const QStringList& AFields);
