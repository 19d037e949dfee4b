#include "core/secret_values.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

constexpr const char* kSecretParts[] = {"token", "passw", "pwd", "secret", "credential", "signature"};

// A lower-cased name (a QString, or a QLatin1String of an ASCII name).
template <typename TName>
bool IsSecretLowerName(const TName& AName) {
  for (const char* part : kSecretParts)
    if (AName.contains(QLatin1String(part))) return true;
  return AName.endsWith(QLatin1String("key")) || AName == QLatin1String("auth") ||
         AName == QLatin1String("authorization");
}

bool IsSecretName(QStringView AName) {
  const QStringView name = AName.trimmed();
  // A short ASCII name, as nearly all are, is lower-cased on the stack: every request's
  // parameters are masked for its history entry. Any other takes the lower-cased text.
  constexpr qsizetype kShort = 64;
  char lower[kShort];
  if (name.size() > kShort) return IsSecretLowerName(name.toString().toLower());
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t c = name.at(i).unicode();
    if (c >= 0x80 || c == 0) return IsSecretLowerName(name.toString().toLower());
    lower[i] = (c >= u'A' && c <= u'Z') ? char(c - u'A' + 'a') : char(c);
  }
  return IsSecretLowerName(QLatin1String(lower, name.size()));
}

bool IsSecretParameterNameView(QStringView AName) {
  // The name as written and as decoded: a stray "%" before a secret word ("%Password") decodes
  // into other characters and would hide the word that the written name shows.
  // Without "%" the decoded name is the written one.
  return IsSecretName(AName) ||
         (AName.contains(u'%') && IsSecretName(QUrl::fromPercentEncoding(AName.trimmed().toUtf8())));
}

}  // namespace

bool IsSecretParameterName(const QString& AName) { return IsSecretParameterNameView(AName); }

namespace {

const QLatin1String kMask("***");

void AppendMaskedLine(QStringView ALine, QString& AOut) {
  const qsizetype eq = ALine.indexOf(u'=');
  if (eq < 0) {
    AOut += ALine;
    return;
  }
  const QStringView head = ALine.left(eq);
  if (!head.contains(u'?') && !head.contains(u'&') && IsSecretParameterNameView(head)) {
    AOut += ALine.left(eq + 1);
    AOut += kMask;
    return;
  }
  // A value naming further parameters holds "?" or "&"; most lines have neither.
  if (!ALine.contains(u'?') && !ALine.contains(u'&')) {
    AOut += ALine;
    return;
  }
  static const QRegularExpression part(QStringLiteral("[?&]([^=?&]+)=([^&]*)"));
  qsizetype done = 0;
  for (auto it = part.globalMatch(ALine); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.capturedLength(2) == 0 || !IsSecretParameterName(m.captured(1))) continue;
    AOut += ALine.mid(done, m.capturedStart(2) - done);
    AOut += kMask;
    done = m.capturedEnd(2);
  }
  AOut += ALine.mid(done);
}

}  // namespace

QString MaskedSecretValues(const QString& AText) {
  QString out;
  out.reserve(AText.size());
  qsizetype start = 0;
  while (start <= AText.size()) {
    qsizetype end = start;
    while (end < AText.size() && AText.at(end) != u'\r' && AText.at(end) != u'\n') ++end;
    AppendMaskedLine(QStringView(AText).mid(start, end - start), out);
    if (end >= AText.size()) break;
    out += AText.at(end);
    start = end + 1;
  }
  return out;
}

QList<std::pair<qsizetype, qsizetype>> ConnectionTextItems(QStringView AText) {
  QList<std::pair<qsizetype, qsizetype>> items;
  qsizetype start = 0, i = 0;
  const qsizetype n = AText.size();
  // Whether the value of the current item has begun (after its "=" and any blanks).
  bool inValue = false, valueStarted = false;
  while (i < n) {
    const QChar c = AText.at(i);
    if (c == u';') {
      items.append({start, i - start});
      start = ++i;
      inValue = valueStarted = false;
      continue;
    }
    if (!inValue) {
      inValue = c == u'=';
      ++i;
      continue;
    }
    if (!valueStarted && (c == u' ' || c == u'\t')) {
      ++i;
      continue;
    }
    if (!valueStarted && (c == u'"' || c == u'\'' || c == u'{')) {
      const QChar close = c == u'{' ? QChar(u'}') : c;
      // Up to the closing quote; a doubled one stands for itself.
      for (++i; i < n; ++i) {
        if (AText.at(i) != close) continue;
        if (i + 1 < n && AText.at(i + 1) == close) {
          ++i;
          continue;
        }
        break;
      }
      if (i < n) ++i;
    } else {
      ++i;
    }
    valueStarted = true;
  }
  items.append({start, n - start});
  return items;
}

QStringView ConnectionItemName(QStringView AItem) {
  const qsizetype eq = AItem.indexOf(u'=');
  return eq < 0 ? QStringView() : AItem.left(eq).trimmed();
}

bool IsConnectionSecretItem(QStringView AItem) {
  const QStringView name = ConnectionItemName(AItem);
  return !name.isEmpty() &&
         (IsSecretParameterNameView(name) || name.endsWith(QLatin1String("pass"), Qt::CaseInsensitive));
}

QString MaskedConnectionText(const QString& AText) {
  QString out;
  out.reserve(AText.size());
  bool first = true;
  for (const auto& [start, length] : ConnectionTextItems(AText)) {
    if (!first) out += u';';
    first = false;
    const QStringView item = QStringView(AText).mid(start, length);
    if (IsConnectionSecretItem(item)) {
      out += item.left(item.indexOf(u'=') + 1);
      out += QLatin1String("*****");
    } else {
      out += item;
    }
  }
  return out;
}
