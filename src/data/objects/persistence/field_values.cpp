#include "data/objects/persistence/field_values.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "core/ags_lines.h"
#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "data/objects/vardok_object.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// A refused value is shown as far as a reader can take it in.
QString ShownValue(const QString& AText) { return StrTruncateEllipsis(AText, 60); }

bool EncodeDate(int AYear, int AMonth, int ADay, double& AValue) {
  // Day 0 of the serial dates is the record form of "no date": it cannot be kept as one.
  return TryEncodeDateParts(AYear, AMonth, ADay, AValue) && AValue != 0;
}

// dd.mm.yyyy (one or two digits of day and month), the form records keep.
bool ReadRecordDate(const QString& AText, double& AValue) {
  static const QRegularExpression form(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
  const QRegularExpressionMatch m = form.match(AText);
  return m.hasMatch() && EncodeDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt(), AValue);
}

// yyyy-mm-dd.
bool ReadISODate(const QString& AText, double& AValue) {
  static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
  const QRegularExpressionMatch m = form.match(AText);
  return m.hasMatch() && EncodeDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), AValue);
}

bool ReadConfiguredDate(const QString& AText, double& AValue) {
  return TryReadDate(AText, *DateFormatSettings(), AValue) && AValue != 0;
}

bool ReadDate(const QString& AText, double& AValue) {
  return ReadRecordDate(AText, AValue) || ReadISODate(AText, AValue) || ReadConfiguredDate(AText, AValue);
}

// A date, a blank and a time of day.
bool ReadDateAndTime(const QString& AText, double& AValue) {
  const qsizetype blank = AText.indexOf(u' ');
  if (blank < 0) return false;
  double date = 0, time = 0;
  const QString timeText = AText.mid(blank + 1).trimmed();
  if (!ReadDate(AText.left(blank), date)) return false;
  // The record form writes its milliseconds after a colon.
  try {
    if (StrIsTime(timeText) && !timeText.isEmpty()) {
      AValue = CombineDateAndTime(date, StrParseTime(timeText));
      return true;
    }
  } catch (const EVardokError&) {
  }
  if (!TryReadTime(timeText, *DateFormatSettings(), time)) return false;
  AValue = CombineDateAndTime(date, time);
  return true;
}

bool ReadISODateTime(const QString& AText, double& AValue) {
  if (AText.size() < 11 || AText.at(4) != u'-' || AText.at(7) != u'-') return false;
  bool ok = false;
  AValue = StrTryParseISODate(AText, ok);
  return ok && AValue != 0;
}

}  // namespace

bool ReadSystemDate(const QString& AText, bool ATime, double& AValue) {
  const QString text = AText.trimmed();
  if (ReadDate(text, AValue)) return true;
  // A date-time moved by its offset may leave the years the record form can write.
  TDateTimeParts parts;
  return ATime && (ReadDateAndTime(text, AValue) || ReadISODateTime(text, AValue)) &&
         TryDecodeDateTime(AValue, parts);
}

bool FieldValueStored(const TVClass_FieldDef& AField, const QString& AText, QString& AStored, QString& AError) {
  AStored = AText;
  if (AText.isEmpty()) return true;
  switch (AField.FieldTypeType()) {
    case vardft_Date:
    case vardft_TimeStamp: {
      const bool time = AField.FieldTypeType() == vardft_TimeStamp;
      double value = 0;
      if (!ReadSystemDate(AText, time, value)) {
        AError = AField.Field_Name() + QStringLiteral(": '%1' is not a date").arg(ShownValue(AText));
        return false;
      }
      AStored = time ? StrFormatDateTimeFull(value) : StrFormatDateDMY(value);
      return true;
    }
    case vardft_Text:
    case vardft_Memo: {
      // Refused before the database sees it, which would cut the text there or fail.
      if (const QString refused = FirstRefusedCharacter(AText, UnstorableCharacter); !refused.isEmpty()) {
        AError = AField.Field_Name() + QStringLiteral(": %1 cannot be stored in a text").arg(refused);
        return false;
      }
      // A memo of length 0 has no limit. The databases count characters, so one beyond
      // the 16-bit range (two units of the text) counts once.
      const qint32 length = AField.Field_Len();
      if (length <= 0 || AText.size() <= length) return true;
      const qsizetype characters = StrCharacterCount(AText);
      if (characters <= length) return true;
      AError = AField.Field_Name() +
               QStringLiteral(": the text has %1 characters, the field holds %2").arg(characters).arg(length);
      return false;
    }
    default:
      return true;
  }
}

bool FieldHoldsNumber(const TVClass_FieldDef& AField, double ANumber, QString& AError) {
  if (AField.FieldTypeType() != vardft_Int) return true;
  const QString shown = QString::number(ANumber, 'g', 17);
  if (ANumber != std::trunc(ANumber)) {
    AError = AField.Field_Name() + QStringLiteral(": %1 is not a whole number").arg(shown);
    return false;
  }
  if (ANumber < std::numeric_limits<qint32>::min() || ANumber > std::numeric_limits<qint32>::max()) {
    AError = AField.Field_Name() + QStringLiteral(": %1 is beyond the whole numbers the field holds (%2 to %3)")
                                       .arg(shown)
                                       .arg(std::numeric_limits<qint32>::min())
                                       .arg(std::numeric_limits<qint32>::max());
    return false;
  }
  return true;
}

void CheckRecordValues(const TVClass_FieldDefs& AFields, TVClass_Record& ARecord, const QString& AWhere,
                       QStringList& AErrors) {
  for (qint32 f = 0; f < AFields.Count(); ++f) {
    const QString text = ARecord.GetValue(f);
    QString stored, error;
    if (!FieldValueStored(*AFields.FieldDef(f), text, stored, error))
      AErrors << AWhere + error;
    else if (stored != text)
      ARecord.SetValue(f, stored);
  }
}

void RaiseRefusedValues(const QStringList& AErrors) {
  if (!AErrors.isEmpty())
    throw EVardokError::CreateStr(
        QStringLiteral("Nothing of the object was saved:\r\n") + AErrors.join(QStringLiteral("\r\n")),
        EC_ValidationError);
}

void CheckObjectValuesBeforeSave(TVClass_VardokObject& AObject, bool AAllTables) {
  QStringList errors;
  for (TVClass_TableStructure* s : AObject.ObjectTypeCoreStructures(-1)) {
    // Class data are stored as one packed value, not by field.
    if (s->Description()->Option(10)) continue;
    TVClass_Table* t = AObject.GetDataTables()->FindTableByDescriptor(s->StructureDescriptor());
    if (!t || (!AAllTables && !t->GetTableData()->WasUpdateC)) continue;
    const bool all = TVClass_VardokObject::TABLES_ReplaceTableContentInDB(t);
    for (qint32 r = 0; r < t->GetRecordCount(); ++r) {
      TVClass_Record* record = t->GetRecord(r);
      // Rows the save does not write keep what they hold.
      if (all || record->GetRecordState() == trst_update)
        CheckRecordValues(*t->FieldDefs(), *record, t->TableDescriptor() + QStringLiteral(" row %1, ").arg(r + 1),
                          errors);
    }
  }
  RaiseRefusedValues(errors);
}
