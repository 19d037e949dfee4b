#include "model/tables/delimited_text.h"

bool DelimitedSplitFields(const QString& ARecord, QChar ADelimiter, QStringList& AFields) {
  AFields.clear();
  const qsizetype n = ARecord.size();
  qsizetype i = 0;
  while (true) {
    // Leading blanks before a quote do not make the field unquoted.
    qsizetype start = i;
    while (start < n && ARecord.at(start) == u' ' && ADelimiter != u' ') ++start;
    if (start < n && ARecord.at(start) == u'"') {
      QString value;
      qsizetype at = start + 1;
      bool closed = false;
      while (at < n) {
        const QChar c = ARecord.at(at);
        if (c == u'"') {
          if (at + 1 < n && ARecord.at(at + 1) == u'"') {
            value += u'"';
            at += 2;
            continue;
          }
          closed = true;
          ++at;
          break;
        }
        value += c;
        ++at;
      }
      AFields.append(value);
      if (!closed) return false;
      // Whatever stands between the closing quote and the delimiter is dropped.
      const qsizetype next = ARecord.indexOf(ADelimiter, at);
      if (next < 0) return true;
      i = next + 1;
      if (i == n) {
        AFields.append(QString());
        return true;
      }
      continue;
    }
    const qsizetype next = ARecord.indexOf(ADelimiter, i);
    if (next < 0) {
      AFields.append(ARecord.mid(i).trimmed());
      return true;
    }
    AFields.append(ARecord.mid(i, next - i).trimmed());
    i = next + 1;
  }
}

QStringList DelimitedSplitRecords(const QString& AText, QChar ADelimiter) {
  enum { FieldStart, Quoted, Plain } state = FieldStart;
  QStringList records;
  QString current;
  const qsizetype n = AText.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = AText.at(i);
    if (state == Quoted) {
      current += c;
      if (c != u'"') continue;
      if (i + 1 < n && AText.at(i + 1) == u'"') {
        current += AText.at(++i);
        continue;
      }
      state = Plain;  // what follows the closing quote up to the delimiter
      continue;
    }
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < n && AText.at(i + 1) == u'\n') ++i;
      records.append(current);
      current.clear();
      state = FieldStart;
      continue;
    }
    current += c;
    if (c == ADelimiter)
      state = FieldStart;
    else if (state == FieldStart && c == u'"')
      state = Quoted;
    else if (state == FieldStart && c != u' ')
      state = Plain;
  }
  if (!current.isEmpty()) records.append(current);
  return records;
}

QString DelimitedQuoteField(const QString& AValue, QChar ADelimiter) {
  if (!AValue.contains(ADelimiter) && !AValue.contains(u'"') && !AValue.contains(u'\r') && !AValue.contains(u'\n'))
    return AValue;
  return u'"' + QString(AValue).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}
