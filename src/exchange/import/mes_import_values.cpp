#include "exchange/import/mes_import_values.h"


#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "model/dictionaries/unit_system_nodes.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/import_record_state.h"

namespace {

bool IsDateKind(TVardokFieldType AKind) { return AKind == vardft_Date || AKind == vardft_TimeStamp; }

bool IsSampleTime(const TVClass_FieldDef& AField) {
  return AField.Field_Name().compare(QLatin1String("SMPTIME"), Qt::CaseInsensitive) == 0;
}

QString ConvertNumber(const QString& AText, const TAffineConstant* AConverter, const TVMesImportValueSettings& ASettings) {
  // The two texts are compared exactly.
  if (AText == ASettings.NotTested) return QStringLiteral("-88");
  if (AText == ASettings.NotDetermined) return QStringLiteral("-99");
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

}  // namespace

QString VMESIMPORT_ReadDateText(const QString& AText, const QString& ADateFormat, bool AWithTime) {
  const QString text = AText.trimmed();
  if (text.isEmpty()) return QString();
  // A definition without a pattern reads the fixed form, so the result is always that form.
  const QString pattern = ADateFormat.isEmpty() ? QStringLiteral("DD.MM.YYYY") : ADateFormat;
  const QString byPattern = StrFormatDateTimeText(text, pattern, AWithTime);
  if (!byPattern.isEmpty() && !byPattern.startsWith(u' ')) return byPattern;
  bool iso = false;
  const double value = StrTryParseISODate(text, iso);
  if (!iso) return QString();
  return AWithTime ? StrFormatDateTimeFull(value) : StrFormatDateDMY(value);
}

QString VMESIMPORT_ConvertValue(const QString& AText, const TVClass_FieldDef& ADestinationField,
                                const TVClass_FieldDef* ASourceField, const TAffineConstant* AConverter,
                                const TVMesImportValueSettings& ASettings) {
  const TVardokFieldType kind = ADestinationField.GetFieldTypeType();
  switch (kind) {
    case vardft_Int:
    case vardft_Double:
      return ConvertNumber(AText, AConverter, ASettings);
    case vardft_Date:
    case vardft_TimeStamp:
      if (ASourceField && IsDateKind(ASourceField->GetFieldTypeType())) return AText;
      {
        QString stored = VMESIMPORT_ReadDateText(AText, ASettings.DateFormat, kind == vardft_TimeStamp);
        return stored == AText ? AText : stored;
      }
    case vardft_Text:
    case vardft_Memo: {
      if (IsSampleTime(ADestinationField)) return VMESIMPORT_ReadTimeText(AText);
      const qint32 len = ADestinationField.Field_Len();
      if (kind == vardft_Text && ASettings.CutText && len > 0 && len < AText.size()) return AText.left(len);
      return AText;
    }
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
