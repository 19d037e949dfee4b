#include "core/ags_lines.h"

QString AGSQuoteField(const QString& AValue) {
  QString text;
  text.reserve(AValue.size() + 2);
  text += u'"';
  for (qsizetype i = 0; i < AValue.size(); ++i) {
    const QChar c = AValue.at(i);
    if (c == u'"') {
      text += QStringLiteral("\"\"");
    } else if (c == u'\r' || c == u'\n') {
      // CR LF is one break.
      if (c == u'\r' && i + 1 < AValue.size() && AValue.at(i + 1) == u'\n') ++i;
      text += u' ';
    } else {
      text += c;
    }
  }
  text += u'"';
  return text;
}

QString AGSLine(const QStringList& AFields) {
  QString line;
  for (qsizetype i = 0; i < AFields.size(); ++i) {
    if (i > 0) line += u',';
    line += AGSQuoteField(AFields.at(i));
  }
  return line;
}
