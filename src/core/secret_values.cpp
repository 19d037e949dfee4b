#include "core/secret_values.h"

#include <QUrl>
#include <algorithm>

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

// The name as written and as decoded, up to ADecodes times: a stray "%" before a secret word
// ("%Password") decodes into other characters and would hide the word that the written name
// shows, and a name inside a value encoded once more ("pass%2577ord") needs one decoding more.
bool IsSecretParameterNameView(QStringView AName, int ADecodes = 1) {
  if (IsSecretName(AName)) return true;
  // Without "%" the decoded name is the written one.
  if (!AName.contains(u'%')) return false;
  QByteArray text = AName.trimmed().toUtf8();
  for (int i = 0; i < ADecodes && text.contains('%'); ++i) {
    QByteArray decoded = QByteArray::fromPercentEncoding(text);
    if (decoded == text) break;
    if (IsSecretName(QString::fromUtf8(decoded))) return true;
    text = std::move(decoded);
  }
  return false;
}

}  // namespace

bool IsSecretParameterName(const QString& AName) { return IsSecretParameterNameView(AName); }

namespace {

const QLatin1String kMask("***");

// A character of a query at a place of a line, as it stands or percent-encoded once or
// more ("%3F", "%253f": a "%" encoded as "%25" before the rest): the character, the
// length of its text and its depth (0 as it stands, 1 encoded once, ...). A lone "%"
// or one without two hex digits is none (Char 0, Length 1).
struct TQueryChar {
  char16_t Char = 0;
  qsizetype Length = 1;
  int Depth = 0;
};

int HexValue(QChar AChar) {
  const char16_t c = AChar.unicode();
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

TQueryChar QueryCharAt(QStringView ALine, qsizetype AAt) {
  const char16_t c = ALine.at(AAt).unicode();
  if (c != u'%') return {c, 1, 0};
  const qsizetype n = ALine.size();
  qsizetype i = AAt + 1;
  for (int depth = 1;; ++depth) {
    const int high = i + 1 < n ? HexValue(ALine.at(i)) : -1, low = high >= 0 ? HexValue(ALine.at(i + 1)) : -1;
    if (low < 0) return {};
    const char16_t byte = char16_t(high * 16 + low);
    // "%25" followed by two more hex digits is the "%" of a character encoded once more.
    if (byte == u'%' && i + 3 < n && HexValue(ALine.at(i + 2)) >= 0 && HexValue(ALine.at(i + 3)) >= 0) {
      i += 2;
      continue;
    }
    return {byte, i + 2 - AAt, depth};
  }
}

bool IsPartStart(const TQueryChar& A) { return A.Char == u'?' || A.Char == u'&'; }

// Every "name=value" part after a "?" or "&" whose name names a secret loses its value. A
// part may begin inside another part's value ("?next=/x?token=t"), also where that value
// holds a URL percent-encoded once or more ("next=%2Fx%3Ftoken%3Dt", "%253F", "%3d"): a
// part's value runs to the next "&" that is encoded no deeper than the part's own "?" or
// "&" (an "&" encoded deeper belongs to the value).
void AppendMaskedParts(QStringView ALine, QString& AOut) {
  const qsizetype n = ALine.size();
  qsizetype done = 0;
  for (qsizetype i = 0; i < n;) {
    const TQueryChar part = QueryCharAt(ALine, i);
    i += part.Length;
    if (!IsPartStart(part)) continue;
    const qsizetype name = i;
    qsizetype k = name;
    TQueryChar after;
    for (; k < n; k += after.Length) {
      after = QueryCharAt(ALine, k);
      if (after.Char == u'=' || IsPartStart(after)) break;
    }
    if (k == name || k == n || after.Char != u'=' ||
        !IsSecretParameterNameView(ALine.mid(name, k - name), part.Depth + 1))
      continue;
    const qsizetype value = k + after.Length;
    qsizetype end = value;
    for (TQueryChar c; end < n; end += c.Length) {
      c = QueryCharAt(ALine, end);
      if (c.Char == u'&' && c.Depth <= part.Depth) break;
    }
    if (end == value) continue;
    AOut += ALine.mid(done, value - done);
    AOut += kMask;
    done = i = end;
  }
  AOut += ALine.mid(done);
}

// The user and password of every URL ("scheme://user:password@host", its "://", "@" and
// the authority's end as they stand or percent-encoded) become "***": what stands before
// the last "@" of the authority, which ends at the next "/", "?", "#" or "&" encoded no
// deeper than its "://", or at a blank.
QString MaskedUserInfo(QStringView ALine) {
  QString out;
  const qsizetype n = ALine.size();
  qsizetype done = 0;
  for (qsizetype i = 0; i < n;) {
    const TQueryChar colon = QueryCharAt(ALine, i);
    i += colon.Length;
    if (colon.Char != u':' || i >= n) continue;
    const TQueryChar slash1 = QueryCharAt(ALine, i);
    if (slash1.Char != u'/' || i + slash1.Length >= n) continue;
    const TQueryChar slash2 = QueryCharAt(ALine, i + slash1.Length);
    if (slash2.Char != u'/') continue;
    const int depth = std::max({colon.Depth, slash1.Depth, slash2.Depth});
    const qsizetype authority = i + slash1.Length + slash2.Length;
    qsizetype end = authority, at = -1;
    for (TQueryChar c; end < n; end += c.Length) {
      c = QueryCharAt(ALine, end);
      if (c.Depth == 0 && (c.Char == u' ' || c.Char == u'\t')) break;
      if (c.Depth > depth) continue;
      if (c.Char == u'/' || c.Char == u'?' || c.Char == u'#' || c.Char == u'&') break;
      if (c.Char == u'@') at = end;
    }
    // Another "://" may begin inside the authority ("a://b://u@h"): looked for from here on.
    if (at <= authority || ALine.mid(authority, at - authority) == kMask) continue;
    out += ALine.mid(done, authority - done);
    out += kMask;
    done = i = at;
  }
  if (done == 0) return QString();
  out += ALine.mid(done);
  return out;
}

// Where the "=" of a line stands whose text before its first "=" is a name (no "?" or "&")
// that names a secret (a decoded query line or an ini line, whose value may hold "&"); -1
// for any other line.
qsizetype SecretNameEnd(QStringView ALine) {
  const qsizetype eq = ALine.indexOf(u'=');
  if (eq < 0) return -1;
  const QStringView head = ALine.left(eq);
  return !head.contains(u'?') && !head.contains(u'&') && IsSecretParameterNameView(head) ? eq : -1;
}

void AppendMaskedLine(QStringView ALine, QString& AOut) {
  if (const qsizetype eq = SecretNameEnd(ALine); eq >= 0) {
    AOut += ALine.left(eq + 1);
    AOut += kMask;
    return;
  }
  // A value naming further parameters holds "?" or "&", a URL's login "://", or an encoded
  // one of them; most lines have none of these.
  if (!ALine.contains(u'%') && !ALine.contains(u'?') && !ALine.contains(u'&') && !ALine.contains(QLatin1String("://"))) {
    AOut += ALine;
    return;
  }
  // A mask can end an authority, a value or a line's name earlier than before, so that what
  // follows joins another one: masked again until nothing changes.
  QString line = ALine.toString();
  for (int round = 0; round < 8; ++round) {
    QString users = MaskedUserInfo(line);
    QString parts;
    parts.reserve(line.size());
    AppendMaskedParts(users.isNull() ? QStringView(line) : QStringView(users), parts);
    if (const qsizetype eq = SecretNameEnd(parts); eq >= 0) {
      parts.truncate(eq + 1);
      parts += kMask;
    }
    if (parts == line) break;
    line = std::move(parts);
  }
  AOut += line;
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

QStringList ConnectionTextItemTexts(const QString& AText) {
  QStringList items;
  for (const auto& [start, length] : ConnectionTextItems(AText)) items << AText.mid(start, length);
  return items;
}

QStringView ConnectionItemName(QStringView AItem) {
  const qsizetype eq = AItem.indexOf(u'=');
  return eq < 0 ? QStringView() : AItem.left(eq).trimmed();
}

namespace {

// A name as its words read: accents, case and separators set aside ("Pass_Word" and
// "Pässwort" read "password" and "passwort").
QString FoldedName(QStringView AName) {
  QString folded;
  for (const QChar c : AName.toString().normalized(QString::NormalizationForm_KD))
    if (c.isLetterOrNumber()) folded += c.toLower();
  return folded;
}

constexpr const char* kConnectionSecretWords[] = {"pass", "pwd", "secret", "key", "token", "kennwort", "credential",
                                                  "signature"};

const QLatin1String kConnectionMask("*****");

bool IsKeywordSeparator(QChar AChar) { return AChar.isSpace() || AChar == u'&' || AChar == u'?'; }

// The end of a keyword value starting at AFrom: at the next blank or "&", where a part in
// single or double quotes is taken whole (a backslash keeps the next character).
qsizetype KeywordValueEnd(QStringView AText, qsizetype AFrom) {
  const qsizetype n = AText.size();
  qsizetype i = AFrom;
  while (i < n && !AText.at(i).isSpace() && AText.at(i) != u'&') {
    if (AText.at(i) != u'\'' && AText.at(i) != u'"') {
      ++i;
      continue;
    }
    const QChar quote = AText.at(i);
    for (++i; i < n && AText.at(i) != quote; ++i)
      if (AText.at(i) == u'\\') ++i;
    i = std::min(n, i + 1);
  }
  return i;
}

}  // namespace

bool IsConnectionSecretName(QStringView AName) {
  if (AName.trimmed().isEmpty()) return false;
  if (IsSecretParameterNameView(AName)) return true;
  const QString folded = FoldedName(AName);
  for (const char* word : kConnectionSecretWords)
    if (folded.contains(QLatin1String(word))) return true;
  return folded == QLatin1String("pw") || folded == QLatin1String("psw");
}

bool IsConnectionUserName(QStringView AName) {
  const QString folded = FoldedName(AName);
  return folded.contains(QLatin1String("user")) || folded == QLatin1String("uid") || folded == QLatin1String("login");
}

bool IsConnectionSecretItem(QStringView AItem) { return IsConnectionSecretName(ConnectionItemName(AItem)); }

bool IsConnectionUserItem(QStringView AItem) { return IsConnectionUserName(ConnectionItemName(AItem)); }

QString MaskedConnectionValue(QStringView AValue, bool AUsers) {
  // Most values are a name, a number or a path: nothing to look at.
  if (!AValue.contains(u'=') && !AValue.contains(u'@')) return AValue.toString();
  QString out;
  out.reserve(AValue.size());
  const qsizetype n = AValue.size();
  qsizetype i = 0;
  while (i < n) {
    // A URI's authority: its user and password, whatever follows, up to its last "@".
    if (AValue.mid(i, 3) == QLatin1String("://")) {
      out += QLatin1String("://");
      i += 3;
      qsizetype end = i;
      while (end < n && AValue.at(end) != u'/' && AValue.at(end) != u'?' && AValue.at(end) != u'#' &&
             !AValue.at(end).isSpace())
        ++end;
      const qsizetype at = AValue.mid(i, end - i).lastIndexOf(u'@');
      if (at >= 0) {
        if (AValue.mid(i, at) != kConnectionMask) {
          out += kConnectionMask;
          out += u'@';
        } else {
          out += AValue.mid(i, at + 1);
        }
        i += at + 1;
      }
      continue;
    }
    // A keyword "name=value": its name from the last separator on, as it is shown (a URI's
    // masked user no longer part of it). Blanks may stand around the "=" ("password = x"),
    // as the keyword form allows.
    if (AValue.at(i) == u'=') {
      qsizetype nameEnd = out.size();
      while (nameEnd > 0 && out.at(nameEnd - 1).isSpace()) --nameEnd;
      qsizetype nameStart = nameEnd;
      while (nameStart > 0 && !IsKeywordSeparator(out.at(nameStart - 1)) && out.at(nameStart - 1) != u'=') --nameStart;
      const QString name = out.mid(nameStart, nameEnd - nameStart);
      out += u'=';
      ++i;
      if (!name.isEmpty() && (IsConnectionSecretName(name) || (AUsers && IsConnectionUserName(name)))) {
        while (i < n && AValue.at(i).isSpace()) out += AValue.at(i++);
        const qsizetype end = KeywordValueEnd(AValue, i);
        if (end > i) out += kConnectionMask;
        i = end;
      }
      continue;
    }
    out += AValue.at(i);
    ++i;
  }
  return out;
}

namespace {

// The item with the secrets of its value masked: a secret item's whole value, another's
// inner secrets.
QString MaskedConnectionItem(QStringView AItem, bool AUsers) {
  const qsizetype eq = AItem.indexOf(u'=');
  if (eq < 0) return AItem.toString();
  const QString masked = AItem.left(eq + 1).toString() + kConnectionMask;
  if (IsConnectionSecretItem(AItem)) return masked;
  // A mask can join what is left into a new secret ("pa://u@ss=x" shows "pa://*****@ss=x"):
  // masked again until nothing changes.
  QString value = AItem.mid(eq + 1).toString();
  for (int round = 0;; ++round) {
    QString again = MaskedConnectionValue(value, AUsers);
    if (again == value) break;
    if (round == 4) return masked;
    value = std::move(again);
  }
  const QString inner = AItem.left(eq + 1).toString() + value;
  // A masked part that took a closing quote or brace with it would let the item run into
  // the next ones: then its whole value goes.
  if (inner != AItem && ConnectionTextItems(QString(inner + u';')).size() != 2) return masked;
  return inner;
}


// Whether the item is the rest of the secret before it: one without "=" after a secret.
// The stored form of a connection text has lost the braces of its values, so a braced
// password holding ";" ("PWD={a;b}") is stored as "PWD=a;b".
bool IsSecretsRest(QStringView AItem, bool AAfterSecret) {
  return AAfterSecret && !AItem.contains(u'=') && !AItem.trimmed().isEmpty();
}

}  // namespace

QString MaskedConnectionText(const QString& AText) {
  QString out;
  out.reserve(AText.size());
  bool first = true, afterSecret = false;
  for (const auto& [start, length] : ConnectionTextItems(AText)) {
    if (!first) out += u';';
    first = false;
    const QStringView item = QStringView(AText).mid(start, length);
    if (IsSecretsRest(item, afterSecret)) {
      out += kConnectionMask;
      continue;
    }
    afterSecret = IsConnectionSecretItem(item);
    out += MaskedConnectionItem(item, false);
  }
  return out;
}

QString ConnectionTextWithoutLogin(const QString& AText) {
  QStringList kept;
  bool afterSecret = false;
  for (const auto& [start, length] : ConnectionTextItems(AText)) {
    const QStringView item = QStringView(AText).mid(start, length);
    if (IsSecretsRest(item, afterSecret)) continue;
    afterSecret = IsConnectionSecretItem(item) || IsConnectionUserItem(item);
    if (afterSecret) continue;
    kept.append(MaskedConnectionItem(item, true));
  }
  return kept.join(u';');
}
