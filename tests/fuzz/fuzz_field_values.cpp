// Values posted for date fields: the system's date reader under a configured short date
// format, and what it accepts written in the record form and read back the same.
// Input: the short date format, the date separator (first character), the value.
#include <cstdlib>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "data/objects/persistence/field_values.h"
#include "fuzz_common.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QString format = in.Text();
  const QString separator = in.Text();
  const QString text = in.Text();
  fuzz::Run([&] {
    TDateFormatSettings settings;
    if (!format.isEmpty()) settings.ShortDateFormat = format;
    if (!separator.isEmpty()) settings.DateSeparator = separator.at(0);
    SetDateFormatSettings(settings);
    for (const bool time : {false, true}) {
      double value = 0;
      if (!ReadSystemDate(text, time, value)) continue;
      const QString stored = time ? StrFormatDateTimeFull(value) : StrFormatDateDMY(value);
      double again = 0;
      // An accepted value always has a record form that reads back as the same day.
      if (stored.isEmpty() || !ReadSystemDate(stored, time, again)) std::abort();
      if (!time && again != value) std::abort();
    }
  });
}
