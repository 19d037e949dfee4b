#include "exchange/import/mes_import_values.h"

#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "model/dictionaries/unit_system_nodes.h"
#include "model/tables/field_def.h"

namespace {

bool IsDateKind(TVardokFieldType AKind) { return AKind == vardft_Date || AKind == vardft_TimeStamp; }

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
  return StrFormatFloatDot(value);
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
      return VMESIMPORT_ReadDateText(AText, ASettings.DateFormat, kind == vardft_TimeStamp);
    case vardft_Text:
    case vardft_Memo: {
      if (ADestinationField.Field_Name().compare(QLatin1String("SMPTIME"), Qt::CaseInsensitive) == 0)
        return AText.left(5);
      const qint32 len = ADestinationField.Field_Len();
      if (kind == vardft_Text && ASettings.CutText && len > 0 && len < AText.size()) return AText.left(len);
      return AText;
    }
    default:
      return QString();
  }
}
