#include "core/ags_lines.h"

namespace {

// The code point at I and its length in code units (1 for a lone surrogate, which is then
// given as its own code).
char32_t CodeAt(const QString& AValue, qsizetype I, qsizetype& ALength) {
  const QChar c = AValue.at(I);
  if (c.isHighSurrogate() && I + 1 < AValue.size() && AValue.at(I + 1).isLowSurrogate()) {
    ALength = 2;
    return QChar::surrogateToUcs4(c, AValue.at(I + 1));
  }
  ALength = 1;
  return c.unicode();
}

bool IsSurrogate(char32_t ACode) { return ACode >= 0xD800 && ACode <= 0xDFFF; }

}  // namespace

bool AGSAllowedCharacter(char32_t ACode) { return ACode < 0x80 || (ACode >= 0xA0 && ACode <= 0xFF); }

QString AGSFieldText(const QString& AValue) {
  QString text;
  text.reserve(AValue.size());
  for (qsizetype i = 0, length = 1; i < AValue.size(); i += length) {
    const char32_t code = CodeAt(AValue, i, length);
    if (code == u'\r' || code == u'\n') {
      // CR LF is one break.
      if (code == u'\r' && i + 1 < AValue.size() && AValue.at(i + 1) == u'\n') ++length;
      text += u' ';
    } else if (AGSAllowedCharacter(code)) {
      text += QChar(char16_t(code));
    } else {
      text += QChar(AGSStandIn);
    }
  }
  return text;
}

QStringList AGSReplacedCharacters(const QString& AValue) {
  QStringList replaced;
  for (qsizetype i = 0, length = 1; i < AValue.size(); i += length) {
    const char32_t code = CodeAt(AValue, i, length);
    if (AGSAllowedCharacter(code)) continue;
    const QString character = AValue.mid(i, length);
    if (!replaced.contains(character)) replaced << character;
  }
  return replaced;
}

QString AGSCharacterName(const QString& ACharacter) {
  qsizetype length = 1;
  const char32_t code = ACharacter.isEmpty() ? 0 : CodeAt(ACharacter, 0, length);
  const QString number = QStringLiteral("U+") + QString::number(quint32(code), 16).toUpper().rightJustified(4, u'0');
  // A lone surrogate or a control character is named by its code only.
  if (IsSurrogate(code)) return QStringLiteral("the code %1 (no character)").arg(number);
  if (code < 0xA0) return QStringLiteral("the control character %1").arg(number);
  return QStringLiteral("the character \"%1\" (%2)").arg(ACharacter, number);
}

QString FirstRefusedCharacter(const QString& AText, bool (*ARefused)(char32_t ACode)) {
  for (qsizetype i = 0, length = 1; i < AText.size(); i += length)
    if (ARefused(CodeAt(AText, i, length))) return AGSCharacterName(AText.mid(i, length));
  return QString();
}

bool UnstorableCharacter(char32_t ACode) { return ACode == 0; }

QString AGSQuoteField(const QString& AValue) {
  QString text = AGSFieldText(AValue);
  text.replace(u'"', QStringLiteral("\"\""));
  return u'"' + text + u'"';
}

QString AGSLine(const QStringList& AFields) {
  QString line;
  for (qsizetype i = 0; i < AFields.size(); ++i) {
    if (i > 0) line += u',';
    line += AGSQuoteField(AFields.at(i));
  }
  return line;
}
