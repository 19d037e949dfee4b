#include "core/ags_lines.h"

QString AGSFieldText(const QString& AValue) {
  QString text;
  text.reserve(AValue.size());
  for (qsizetype i = 0; i < AValue.size(); ++i) {
    const QChar c = AValue.at(i);
    if (c == u'\r' || c == u'\n') {
      // CR LF is one break.
      if (c == u'\r' && i + 1 < AValue.size() && AValue.at(i + 1) == u'\n') ++i;
      text += u' ';
    } else if (c.isHighSurrogate() && i + 1 < AValue.size() && AValue.at(i + 1).isLowSurrogate()) {
      text += c;
      text += AValue.at(++i);
    } else if (c.isSurrogate()) {
      text += QChar(QChar::ReplacementCharacter);
    } else {
      text += c;
    }
  }
  return text;
}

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
