// What the logs, the request history, the error stack and the event log keep of a request
// or an ini text: the values of secret parameters masked. Input: mode byte (bit 0: the text
// is a request's query lines, one per zero byte after the path, written as the error source
// writes them, percent-encoded; else the text as it stands), then the text. In the masked
// text, line by line (lines end at CR or LF, and there are as many as before), a line whose
// name before its first "=" names a secret keeps "***" after that "=" only; every part that
// begins at a "?" or "&" anywhere in a line, as it stands or percent-encoded once or more
// ("%3F", "%2526", "%3d"), and names a secret has "***" or nothing up to the next "&"
// encoded no deeper; and every URL's login (before the last "@" of the authority after a
// "://", as it stands or encoded) is "***". A text without "=", "%" or "://" comes back
// unchanged.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QRegularExpression>
#include <QUrl>

#include "core/secret_values.h"
#include "fuzz_common.h"
#include "service/web_request.h"

namespace {

QStringList Lines(const QString& AText) { return AText.split(QRegularExpression(QStringLiteral("[\r\n]"))); }

// The line as characters of a query: each as it stands, or a "%" with two hex digits (after
// any number of "25", which encode the "%" once more), with its depth of encoding.
struct TChar {
  QChar Char;
  qsizetype Start, Length;
  int Depth;
};
std::vector<TChar> QueryChars(const QString& ALine) {
  static const QRegularExpression encoded(QStringLiteral("%((?:25)*)([0-9A-Fa-f]{2})"));
  std::vector<TChar> chars;
  for (qsizetype i = 0; i < ALine.size();) {
    const QRegularExpressionMatch m =
        encoded.match(ALine, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (m.hasMatch()) {
      chars.push_back({QChar(char16_t(m.captured(2).toInt(nullptr, 16))), i, m.capturedLength(), int(m.capturedLength(1) / 2) + 1});
      i += m.capturedLength();
    } else {
      chars.push_back({ALine.at(i), i, 1, 0});
      ++i;
    }
  }
  return chars;
}

// Whether the name, decoded up to ADepth times more, names a secret.
bool SecretName(QString AName, int ADepth) {
  for (int d = 0; d <= ADepth; ++d) {
    if (IsSecretParameterName(AName)) return true;
    AName = QUrl::fromPercentEncoding(AName.toUtf8());
  }
  return false;
}

// Whether the line keeps no secret value.
bool LineHoldsNoSecret(const QString& ALine) {
  const qsizetype eq = ALine.indexOf(u'=');
  if (eq >= 0) {
    const QString head = ALine.left(eq);
    if (!head.contains(u'?') && !head.contains(u'&') && IsSecretParameterName(head))
      return ALine.mid(eq + 1) == QLatin1String("***");
  }
  const std::vector<TChar> chars = QueryChars(ALine);
  const size_t n = chars.size();
  const auto text = [&](size_t AFrom, size_t ATo) {
    return AFrom >= ATo ? QString() : ALine.mid(chars[AFrom].Start, chars[ATo - 1].Start + chars[ATo - 1].Length - chars[AFrom].Start);
  };
  for (size_t i = 0; i < n; ++i) {
    if (chars[i].Char != u'?' && chars[i].Char != u'&') continue;
    size_t k = i + 1;
    while (k < n && !QStringLiteral("=?&").contains(chars[k].Char)) ++k;
    if (k == i + 1 || k == n || chars[k].Char != u'=' || !SecretName(text(i + 1, k), chars[i].Depth)) continue;
    size_t end = k + 1;
    while (end < n && !(chars[end].Char == u'&' && chars[end].Depth <= chars[i].Depth)) ++end;
    const QString value = text(k + 1, end);
    if (!value.isEmpty() && value != QLatin1String("***")) return false;
  }
  for (size_t i = 0; i + 2 < n; ++i) {
    if (chars[i].Char != u':' || chars[i + 1].Char != u'/' || chars[i + 2].Char != u'/') continue;
    const int depth = std::max({chars[i].Depth, chars[i + 1].Depth, chars[i + 2].Depth});
    size_t end = i + 3, at = 0;
    for (; end < n; ++end) {
      const TChar& c = chars[end];
      if (c.Depth == 0 && (c.Char == u' ' || c.Char == u'\t')) break;
      if (c.Depth <= depth && QStringLiteral("/?#&").contains(c.Char)) break;
      if (c.Depth <= depth && c.Char == u'@') at = end;
    }
    if (at > i + 3 && text(i + 3, at) != QLatin1String("***")) return false;
  }
  return true;
}

}  // namespace

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  QString text;
  if (mode & 1) {
    const QString path = in.Text();
    QStringList lines;
    while (!in.AtEnd()) lines << in.Text();
    text = path + u'?' + QueryLinesURLText(lines);
  } else {
    text = QString::fromUtf8(in.Rest());
  }
  const QString masked = MaskedSecretValues(text);
  if (!text.contains(u'=') && !text.contains(u'%') && !text.contains(QLatin1String("://")) && masked != text) abort();
  const QStringList before = Lines(text), after = Lines(masked);
  if (before.size() != after.size()) abort();
  for (const QString& line : after)
    if (!LineHoldsNoSecret(line)) abort();
}
