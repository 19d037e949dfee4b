#include "exchange/import/mes_import_values.h"


#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/text_primitives.h"
#include "model/dictionaries/unit_system_nodes.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/import_record_state.h"

namespace {

bool IsDateKind(TVardokFieldType AKind) { return AKind == vardft_Date || AKind == vardft_TimeStamp; }

bool IsSampleTime(const TVClass_FieldDef& AField) {
  return AField.Field_Name().compare(QLatin1String("SMPTIME"), Qt::CaseInsensitive) == 0;
}

// Whether AText is a number in the very form the stored form writes it: an optional "-",
// an integer part without leading zeros, a fraction that ends in a non-zero digit, at most
// 15 significant digits and no more than three zeros after "0." (the reach of the fixed
// notation). A number of at most 15 significant digits reads back to those digits, so its
// stored form is the text itself; every other text is read and written in full.
bool IsStoredNumberForm(QStringView AText) {
  const char16_t* c = AText.utf16();
  const char16_t* const end = c + AText.size();
  const auto digit = [](char16_t ch) { return ch >= u'0' && ch <= u'9'; };
  const bool negative = c != end && *c == u'-';
  if (negative) ++c;
  if (c == end || !digit(*c)) return false;
  qsizetype significant = 0;
  if (*c == u'0') {
    ++c;
    // "0" alone (not "-0", whose stored form is "0"), else "0." and its fraction.
    if (c == end) return !negative;
    if (*c != u'.') return false;
    ++c;
    qsizetype zeros = 0;
    while (c != end && *c == u'0') ++zeros, ++c;
    if (zeros > 3) return false;
  } else {
    while (c != end && digit(*c)) ++significant, ++c;
    if (c == end) return significant <= 15;
    if (*c != u'.') return false;
    ++c;
  }
  const char16_t* const fraction = c;
  while (c != end && digit(*c)) ++significant, ++c;
  return c == end && c != fraction && end[-1] != u'0' && significant <= 15;
}

QString ConvertNumber(const QString& AText, const TAffineConstant* AConverter, const TVMesImportValueSettings& ASettings) {
  // The two texts are compared exactly.
  if (AText == ASettings.NotTested) return QStringLiteral("-88");
  if (AText == ASettings.NotDetermined) return QStringLiteral("-99");
  if (!AConverter && IsStoredNumberForm(AText)) return AText;
  QString text = AText;
  const bool belowLimit = text.startsWith(u'<');
  while (text.startsWith(u'<')) text.remove(0, 1);
  bool ok = false;
  double value = StrParseFloatOk(text.trimmed(), ok);
  if (!ok) return text;
  if (belowLimit) value = -value;
  if (AConverter) value = AConverter->Transform(value);
  // A value already in its stored form keeps the source's text: every record of a large
  // import holds one text less.
  QString stored = StrFormatFloatDot(value);
  return stored == AText ? AText : stored;
}

// Whether the pattern reads a date written "dd.mm.yyyy" as that date: the order of its
// parts and its separator decide, and only day, month, year with "." read 13.11.2003 so.
bool ReadsDayMonthYearDots(const QString& APattern) {
  const QString probe = QStringLiteral("13.11.2003");
  return StrFormatDateTimeText(probe, APattern, false) == probe;
}

// A date in the fixed form "dd.mm.yyyy" that its pattern reads as itself, read by hand: most
// sources write their dates so, and the pattern's reader set up per value was a fifth of the
// build. Years before 1000 and the day the date values count from (30.12.1899, which the date
// form leaves empty) go the general way.
bool IsFixedDate(QStringView AText) {
  if (AText.size() != 10 || AText[2] != u'.' || AText[5] != u'.') return false;
  int parts[3] = {0, 0, 0};
  const qsizetype starts[3] = {0, 3, 6}, widths[3] = {2, 2, 4};
  for (int k = 0; k < 3; ++k)
    for (qsizetype i = starts[k]; i < starts[k] + widths[k]; ++i) {
      const char16_t c = AText[i].unicode();
      if (c < u'0' || c > u'9') return false;
      parts[k] = parts[k] * 10 + (c - u'0');
    }
  const int day = parts[0], month = parts[1], year = parts[2];
  return year >= 1000 && !(year == 1899 && month == 12 && day == 30) && IsValidDateParts(year, month, day);
}

}  // namespace

QString VMESIMPORT_ReadDateText(const QString& AText, const QString& ADateFormat, bool AWithTime) {
  const QString text = AText.trimmed();
  if (text.isEmpty()) return QString();
  // A definition without a pattern reads the fixed form, so the result is always that form.
  const QString pattern = ADateFormat.isEmpty() ? QStringLiteral("DD.MM.YYYY") : ADateFormat;
  // What the pattern makes of the fixed form is looked at once per pattern, not per value.
  thread_local QString fixedPattern;
  thread_local bool fixedReads = false;
  if (pattern != fixedPattern) {
    fixedReads = ReadsDayMonthYearDots(pattern);
    fixedPattern = pattern;
  }
  if (fixedReads && IsFixedDate(text)) return AWithTime ? text + QStringLiteral(" 00:00:00:000") : text;
  const QString byPattern = StrFormatDateTimeText(text, pattern, AWithTime);
  if (!byPattern.isEmpty() && !byPattern.startsWith(u' ')) return byPattern;
  bool iso = false;
  const double value = StrTryParseISODate(text, iso);
  if (!iso) return QString();
  return AWithTime ? StrFormatDateTimeFull(value) : StrFormatDateDMY(value);
}

TVMesImportValueTarget VMESIMPORT_ValueTarget(const TVClass_FieldDef& ADestinationField,
                                              const TVClass_FieldDef* ASourceField, const TAffineConstant* AConverter) {
  TVMesImportValueTarget target;
  target.Kind = ADestinationField.GetFieldTypeType();
  target.SampleTime = IsSampleTime(ADestinationField);
  target.SourceIsDate = ASourceField && IsDateKind(ASourceField->GetFieldTypeType());
  target.Len = ADestinationField.Field_Len();
  target.Converter = AConverter;
  return target;
}

QString VMESIMPORT_ConvertValue(const QString& AText, const TVClass_FieldDef& ADestinationField,
                                const TVClass_FieldDef* ASourceField, const TAffineConstant* AConverter,
                                const TVMesImportValueSettings& ASettings) {
  return VMESIMPORT_ConvertValueTo(AText, VMESIMPORT_ValueTarget(ADestinationField, ASourceField, AConverter), ASettings);
}

QString VMESIMPORT_ConvertValueTo(const QString& AText, const TVMesImportValueTarget& ATarget,
                                  const TVMesImportValueSettings& ASettings) {
  switch (ATarget.Kind) {
    case vardft_Int:
    case vardft_Double:
      return ConvertNumber(AText, ATarget.Converter, ASettings);
    case vardft_Date:
    case vardft_TimeStamp: {
      if (ATarget.SourceIsDate) return AText;
      QString stored = VMESIMPORT_ReadDateText(AText, ASettings.DateFormat, ATarget.Kind == vardft_TimeStamp);
      return stored == AText ? AText : stored;
    }
    case vardft_Text:
    case vardft_Memo:
      if (ATarget.SampleTime) return VMESIMPORT_ReadTimeText(AText);
      // Field lengths count characters: a character beyond the 16-bit range is one, and the
      // cut never splits it.
      if (ATarget.Kind == vardft_Text && ASettings.CutText && ATarget.Len > 0) return StrLeftCharacters(AText, ATarget.Len);
      return AText;
    default:
      return QString();
  }
}

// The forms read are "H:mm", "H:mm:ss", "H:mm:ss.zzz" and "H:mm:ss:zzz" as the time
// formats take them: one or two digits of hours up to 23, exactly two of minutes and of
// seconds up to 59, exactly three of milliseconds, ASCII digits only. Read by hand, in one
// pass: every row of a large import has one, and the format parser set up per call was a
// tenth of the import's own work.
QString VMESIMPORT_ReadTimeText(const QString& AText) {
  const QStringView text = QStringView(AText).trimmed();
  const char16_t* p = text.utf16();
  const qsizetype n = text.size();
  qsizetype at = 0;
  // The value of exactly ACount digits from at on, or -1.
  const auto digits = [&](qsizetype ACount) {
    if (n - at < ACount) return -1;
    int value = 0;
    for (qsizetype i = 0; i < ACount; ++i) {
      const char16_t c = p[at + i];
      if (c < u'0' || c > u'9') return -1;
      value = value * 10 + (c - u'0');
    }
    at += ACount;
    return value;
  };
  const bool twoHourDigits = n > 1 && p[1] >= u'0' && p[1] <= u'9';
  const int hour = digits(twoHourDigits ? 2 : 1);
  if (hour < 0 || hour > 23 || at == n || p[at++] != u':') return QString();
  const int minute = digits(2);
  if (minute < 0 || minute > 59) return QString();
  if (at < n) {
    const int second = p[at++] == u':' ? digits(2) : -1;
    if (second < 0 || second > 59) return QString();
    if (at < n && ((p[at] != u'.' && p[at] != u':') || (++at, digits(3)) < 0 || at != n)) return QString();
  }
  const char16_t out[] = {char16_t(u'0' + hour / 10), char16_t(u'0' + hour % 10), u':', char16_t(u'0' + minute / 10),
                          char16_t(u'0' + minute % 10)};
  return QString(reinterpret_cast<const QChar*>(out), 5);
}

QString VMESIMPORT_SourcePlace(qint32 ARow, const QString& AColumn) {
  return GetMsgText(7611) + u' ' + QString::number(ARow) + QStringLiteral(", ") + GetMsgText(3596) + u' ' + AColumn +
         QStringLiteral(": ");
}

bool VMESIMPORT_IsUnreadDate(const QString& AResult, const TVClass_FieldDef& ADestinationField) {
  return AResult.isEmpty() && (IsDateKind(ADestinationField.GetFieldTypeType()) || IsSampleTime(ADestinationField));
}

void VMESIMPORT_MarkUnreadDate(TVClass_VMesImportRecordValueInfos& AValues, const TVClass_FieldDef& ADestinationField,
                               qint32 AField, qint32 ARow, const TVClass_FieldDefs& ASource, qint32 AColumn,
                               const QString& AText) {
  const QString column = AColumn < ASource.Count() ? ASource.FieldDef(AColumn)->Field_Name() : QString::number(AColumn + 1);
  const quint16 reason = IsSampleTime(ADestinationField) ? 8896 : 1645;
  AValues.AddValidInfo(AField, gmivs_IsInValidEmpty,
                       VMESIMPORT_SourcePlace(ARow, column) + GetMsgTextFmt(reason, {u'\'' + AText + u'\''}));
}
