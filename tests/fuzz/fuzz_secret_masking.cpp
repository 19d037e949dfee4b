// What the logs, the request history, the error stack and the event log keep of a request
// or an ini text: the values of secret parameters masked. Input: mode byte (bit 0: the text
// is a request's query lines, one per zero byte after the path, written as the error source
// writes them; else the text as it stands), then the text. In the masked text, line by line
// (lines end at CR or LF, and there are as many as before), a line whose name before its
// first "=" names a secret keeps "***" after that "=" only, and every part that begins at
// a "?" or "&" anywhere in a line, a value's inside included, and names a secret has "***"
// or nothing up to the next "&". A text without "=" comes back unchanged.
#include <cstdlib>

#include <QRegularExpression>

#include "core/secret_values.h"
#include "fuzz_common.h"
#include "service/web_request.h"

namespace {

QStringList Lines(const QString& AText) { return AText.split(QRegularExpression(QStringLiteral("[\r\n]"))); }

// Whether the line keeps no secret value.
bool LineHoldsNoSecret(const QString& ALine) {
  const qsizetype eq = ALine.indexOf(u'=');
  if (eq < 0) return true;
  const QString head = ALine.left(eq);
  if (!head.contains(u'?') && !head.contains(u'&') && IsSecretParameterName(head))
    return ALine.mid(eq + 1) == QLatin1String("***");
  const qsizetype n = ALine.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (ALine.at(i) != u'?' && ALine.at(i) != u'&') continue;
    qsizetype k = i + 1;
    while (k < n && !QStringLiteral("=?&").contains(ALine.at(k))) ++k;
    if (k == i + 1 || k == n || ALine.at(k) != u'=' || !IsSecretParameterName(ALine.mid(i + 1, k - i - 1))) continue;
    qsizetype end = k + 1;
    while (end < n && ALine.at(end) != u'&') ++end;
    const QString value = ALine.mid(k + 1, end - k - 1);
    if (!value.isEmpty() && value != QLatin1String("***")) return false;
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
  if (!text.contains(u'=') && masked != text) abort();
  const QStringList before = Lines(text), after = Lines(masked);
  if (before.size() != after.size()) abort();
  for (const QString& line : after)
    if (!LineHoldsNoSecret(line)) abort();
}
