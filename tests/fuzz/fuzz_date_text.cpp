// Date and time texts: every reader, and the writers on what they read.
// Input: a format text, the date text.
#include "core/date_text.h"
#include "fuzz_common.h"

// Numbers read from the text go through the writers first, then the text itself goes through the
// checks and text converters. The two separate runs let the second happen even when the first ends
// in an exception.
VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QString format = in.Text();
  const QString text = in.Text();
  fuzz::Run([&] {
    bool ok = false;
    // All eight readers run before the first value is written. The ok flag is not looked at, so
    // results of failed reads reach the writers too.
    for (const double v :
         {StrParseDateDMY(text), StrParseDateOrdered(text), StrParseDateTimeYMDHNS(text),
          StrParseDateTimeDMY(text), StrParseTime(text), StrParseDateYMD(text),
          StrTryParseISODate(text, ok), StrParseDateTimeFlexible(text)}) {
      StrFormatDateDMY(v);
      StrFormatDateTimeFull(v);
      StrFormatDateTimeISO(v);
      StrFormatTimeOfDay(v);
      StrFormatDate(v, format);
    }
  });
  fuzz::Run([&] {
    StrIsDateDMY(text);
    StrIsTime(text);
    StrIsDateTimeDMY(text);
    StrDateDMYToSortable(text, format);
    StrDMYDateToOrdered(text);
    StrOrderedDateToDMY(text);
    StrOrderedDateToDMYOrEmpty(text);
    StrOrderedDateTimeToDMY(text);
    StrFormatDateTimeTextOrdered(text, true);
    StrFormatDateText(text, format);
    StrFormatDateTextAs(text, format);
    StrFormatDateTimeTextAs(text, format);
  });
}
