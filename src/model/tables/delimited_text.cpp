#include "model/tables/delimited_text.h"

namespace {

bool IsLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// Where the line break at AAt ends (CR LF, LF or CR); AAt itself at the text's end.
qsizetype AfterLineBreak(const QString& AText, qsizetype AAt) {
  if (AAt >= AText.size()) return AAt;
  if (AText.at(AAt) == u'\r' && AAt + 1 < AText.size() && AText.at(AAt + 1) == u'\n') return AAt + 2;
  return AAt + 1;
}

// The plain split of one line: at every delimiter, each part trimmed, empty parts kept.
QStringList PlainFields(QStringView ALine, QChar ADelimiter) {
  QStringList fields;
  for (QStringView part : ALine.split(ADelimiter)) fields.append(part.trimmed().toString());
  return fields;
}

enum class TQuotedRead { Read, Malformed, Unclosed };

// One record from AFrom by the quoting rules, ANext where the next one starts; Unclosed when
// a quoted field of it is not closed by the end of the text, Malformed when one is followed
// by more than blanks before the delimiter or the end of the record.
TQuotedRead ReadQuotedRecord(const QString& AText, qsizetype AFrom, QChar ADelimiter, QStringList& AFields,
                             qsizetype& ANext) {
  AFields.clear();
  const qsizetype n = AText.size();
  const bool skipBlanks = ADelimiter != u' ';
  qsizetype i = AFrom;
  for (;;) {
    // Blanks before a quote do not make the field unquoted.
    qsizetype start = i;
    while (skipBlanks && start < n && AText.at(start) == u' ') ++start;
    qsizetype at = i;
    if (start < n && AText.at(start) == u'"') {
      QString value;
      at = start + 1;
      bool closed = false;
      while (at < n) {
        const QChar c = AText.at(at);
        if (c == u'"') {
          if (at + 1 < n && AText.at(at + 1) == u'"') {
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
      if (!closed) return TQuotedRead::Unclosed;
      while (skipBlanks && at < n && AText.at(at) == u' ') ++at;
      if (at < n && !IsLineBreak(AText.at(at)) && AText.at(at) != ADelimiter) return TQuotedRead::Malformed;
      AFields.append(value);
    } else {
      while (at < n && AText.at(at) != ADelimiter && !IsLineBreak(AText.at(at))) ++at;
      AFields.append(QStringView(AText).mid(i, at - i).trimmed().toString());
    }
    if (at >= n || IsLineBreak(AText.at(at))) {
      ANext = AfterLineBreak(AText, at);
      return TQuotedRead::Read;
    }
    i = at + 1;  // after the delimiter
  }
}

}  // namespace

bool DelimitedSplitFields(const QString& ARecord, QChar ADelimiter, QStringList& AFields) {
  qsizetype next = 0;
  if (ADelimiter != u'"' && ReadQuotedRecord(ARecord, 0, ADelimiter, AFields, next) == TQuotedRead::Read &&
      next >= ARecord.size())
    return true;
  AFields = PlainFields(ARecord, ADelimiter);
  return false;
}

bool DelimitedReadRecord(const QString& AText, qsizetype& APos, QChar ADelimiter, bool AFinal, QStringList& AFields) {
  const qsizetype n = AText.size();
  qsizetype next = 0;
  const TQuotedRead read =
      ADelimiter != u'"' ? ReadQuotedRecord(AText, APos, ADelimiter, AFields, next) : TQuotedRead::Malformed;
  // Every decision above looked only at characters before the record's end: when that end
  // is the end of the text so far, the text after it may still change the record (a CR's
  // LF, a doubled quote, a quoted field closed later).
  if (read == TQuotedRead::Read) {
    if (!AFinal && next >= n) return false;
    APos = next;
    return true;
  }
  if (read == TQuotedRead::Unclosed && !AFinal) return false;
  // Not well formed: this line alone, as plain text.
  qsizetype end = APos;
  while (end < n && !IsLineBreak(AText.at(end))) ++end;
  const qsizetype after = AfterLineBreak(AText, end);
  if (!AFinal && after >= n) return false;
  AFields = PlainFields(QStringView(AText).mid(APos, end - APos), ADelimiter);
  APos = after;
  return true;
}

QList<QStringList> DelimitedReadRecords(const QString& AText, QChar ADelimiter) {
  QList<QStringList> records;
  qsizetype pos = 0;
  QStringList fields;
  while (pos < AText.size() && DelimitedReadRecord(AText, pos, ADelimiter, true, fields)) records.append(fields);
  return records;
}
