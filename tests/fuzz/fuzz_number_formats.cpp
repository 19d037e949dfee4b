// Number formats: a format text (as stored in field definitions) applied to a number
// text. Input: base value (8 bytes), format text, number text.
#include "core/number_formats.h"
#include "fuzz_common.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const double base = in.Double();
  const QString format = in.Text();
  const QString text = in.Text();
  const QLocale dot = QLocale::c();
  fuzz::Run([&] {
    StrApplyNumberFormat(text, format, base, dot);
    qint32 width = 0, decimals = 0;
    TFormatNumberOptions options;
    double factor = 1;
    StrReadNumberFormatBasic(format, width, decimals, options, factor);
    StrFormatNumberDecimals(text, decimals, dot);
    StrFormatNumberWithOptions(text, decimals, options, dot);
    StrTrimTrailingZeros(text, QLatin1Char(' '));
    CompareNumberTexts(text, format, QStringLiteral(">="));
  });
}
