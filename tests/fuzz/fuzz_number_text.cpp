// Number texts: the readers, and the writers on what they read.
// Input: decimals byte, the number text.
#include <cstdlib>
#include <cstring>

#include "core/number_text.h"
#include "fuzz_common.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const qint8 decimals = static_cast<qint8>(in.Byte());
  const QString text = QString::fromUtf8(in.Rest());
  const QLocale comma(QLocale::German, QLocale::Germany);
  fuzz::Run([&] {
    bool ok = false;
    for (const double v : {StrParseFloat(text), StrParseFloatOk(text, ok), StrParseFloatStrict(text)}) {
      StrFormatFloatDot(v);
      StrFormatFloatFixed(v, decimals);
      StrFormatFloatShort(v);
      StrFormatFloatGrouped(v, decimals, comma);
      StrFormatFloatExponent(v);
      StrFormatFloatRounded(v, decimals);
    }
  });
  // The quick road for plain texts gives what the general syntax gives, to the bit (the
  // strict reader never takes the quick road; the everyday one does).
  double plain = 0;
  if (StrParsePlainFloat(text, plain)) {
    const double general = StrParseFloatStrict(text);
    if (std::memcmp(&plain, &general, sizeof plain) != 0) abort();
  }
  fuzz::Run([&] {
    double v = 0;
    StrTryParseFloat(text, v);
    StrIsFloat(text);
    StrIsFloatLocale(text, comma);
    StrSameFloat(text, text);
    StrParseInt(text);
    StrIsInt(text);
    HexStrToInt(text);
    qint32 lead = 0;
    QString rest;
    StrSplitLeadingInt(text, lead, rest);
    StrCountDecimals(text);
    quint8 before = 0, after = 0;
    StrCountNumberDigits(text, before, after);
    StrExpandExponent(text, comma);
    StrFormatNumberTextRounded(text, decimals);
    StrUseLocaleDecimalSeparator(text, comma);
    StrUseDotDecimalSeparator(text, comma);
    StrEvalNumericCondition(text, QStringLiteral("X"), 1.5);
  });
}
