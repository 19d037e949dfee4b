// Parameter editing helpers, the edit grid's fixed columns and the default values
// of a new record of a measurement data type.

#include <cmath>

#include "core/date_text.h"
#include "core/vardok_error.h"
#include "model/measurements/measurement_data_type.h"
#include "model/database/table_interfaces.h"

namespace {

// Column numbers of the fixed fields, used for the grid as well as for reading and writing
// records. Parameter columns are counted from MESPARAM_DATATYPE_ParameterStart.
constexpr qint32 kColINVID = 0, kColSMPNAME = 3, kColSMPDATE = 4, kColSMPTIME = 5;
// Highest column that EDIT_GetDefaultRecordText writes out.
constexpr qint32 kLastDefaultColumn = 1000;

// The text between the first "=" and the next one (or the end).
QString ValuePart(const QString& ALine) {
  // Lines of numeric fields carry the unit behind a second "=", so "DEPTH=12.5=m" gives "12.5".
  const qsizetype eq = ALine.indexOf(QLatin1Char('='));
  if (eq < 0) return QString();
  const qsizetype next = ALine.indexOf(QLatin1Char('='), eq + 1);
  return next < 0 ? ALine.mid(eq + 1) : ALine.mid(eq + 1, next - eq - 1);
}

// The first line with exactly this name wins. A missing line and an empty value both give an empty
// text, so callers can't tell them apart.
QString ValueOf(const QStringList& AList, const QString& AName) {
  for (const QString& line : AList)
    if (line.section(QLatin1Char('='), 0, 0) == AName) return ValuePart(line);
  return QString();
}

}  // namespace

// ---- Parameter helpers ----------------------------------------------------------------------

void TVClass_MeasurementDataType::MESPARAM_DATATYPE_DropFields(const QStringList& AFieldNames) {
  TVClass_MeasurementParameterGroups* groups = MeasurementParameterGroups();
  // Both loops run backwards because AtFree takes an entry out of the list; going forwards, the
  // entry after a removed one would be skipped.
  for (qint32 g = groups->Count() - 1; g >= 0; --g) {
    TVClass_FieldDefs* defs = groups->Group(g)->ParamDefs();
    for (qint32 f = defs->Count() - 1; f >= 0; --f)
      if (AFieldNames.contains(defs->FieldDef(f)->Field_Name(), Qt::CaseInsensitive)) defs->AtFree(f);
  }
  // Emptied groups go only after the loops, so the group indices stay valid while fields are being
  // removed.
  groups->GROUPS_RemoveEmptyGroups();
}

bool TVClass_MeasurementDataType::MESPARAM_DATTYPE_PropertyIsUnique(const QString& AProperty,
                                                                   const QString& AValue,
                                                                   const QString& AFieldName) const {
  // An empty value never counts as a duplicate, so several fields may leave the property blank.
  if (AValue.isEmpty() || AFieldName.isEmpty()) return true;
  bool unique = true;
  MeasurementParameterGroups()->ForEachParameter([&](const TVClass_FieldDef* f) {
    // The field being edited is left out by its name, otherwise its own stored value would be
    // reported as a clash.
    if (f->Field_Name() != AFieldName && f->GetProperty(AProperty) == AValue) unique = false;
  });
  return unique;
}

// Ignores case, unlike the property check above, and an empty long name is compared like any
// other.
bool TVClass_MeasurementDataType::MESPARAM_DATTYPE_FieldLongIsUnique(const QString& ALongName,
                                                                    const QString& AFieldName) const {
  if (AFieldName.isEmpty()) return true;
  bool unique = true;
  MeasurementParameterGroups()->ForEachParameter([&](const TVClass_FieldDef* f) {
    if (f->Field_Name() != AFieldName && f->Field_Long().toUpper() == ALongName.toUpper()) unique = false;
  });
  return unique;
}

// Columns are appended in the order of the names given, and unknown names are skipped. With a
// group descriptor, only parameters of that group pass.
void TVClass_MeasurementDataType::MESPARAM_DATTYPE_BuildGridFields(const QStringList& AFieldNames,
                                                                   QList<qint32>& AGridFields,
                                                                   const QString& AGroupDescriptor) const {
  for (const QString& name : AFieldNames) {
    if (!AGroupDescriptor.isEmpty()) {
      const TVClass_MeasurementParameterGroup* group =
          MeasurementParameterGroups()->GROUPS_FindGroupByFieldName(name);
      if (!group || group->Descriptor().compare(AGroupDescriptor, Qt::CaseInsensitive) != 0) continue;
    }
    const qint32 column = FIELDDEFS_DATTYPE_FindFieldIndex(name);
    // Fixed columns belong to no parameter group, so they are dropped as soon as a group is asked
    // for.
    if (column < 0 || (!AGroupDescriptor.isEmpty() && column < MESPARAM_DATATYPE_ParameterStart)) continue;
    AGridFields.append(column);
  }
}

// Maps each parameter ID to its position in the complete table. Fields with ID 0 have none and are
// left out.
void TVClass_MeasurementDataType::FIELDDEFS_GetParamIDMap(QHash<quint32, qint32>& AMap) const {
  auto defs = TVClass_FieldDefs::CreateRoot();
  FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(defs.get(), dtfltp_CompleteTable);
  for (qint32 i = 0; i < defs->Count(); ++i) {
    const TVClass_FieldDef* f = defs->FieldDef(i);
    if (f->Param_ID() == 0) continue;
    // The map is not cleared first, so an ID left in it from an earlier call raises the error just
    // like a duplicate within this data type.
    if (AMap.contains(f->Param_ID()))
      throw EVardokError::CreateStr(QStringLiteral("internal Error: 544B/080222 ") + Descriptor() +
                                    QLatin1Char(':') + f->Field_Name());
    AMap.insert(f->Param_ID(), i);
  }
}

void TVClass_MeasurementDataType::MESPROGRAMS_GetFieldDefs(const QString& AProgramName,
                                                           TVClass_FieldDefs* AFieldDefs) const {
  const TVClass_MesProgram* program = MESPROGRAM_Get(AProgramName);
  if (!program || !AFieldDefs) return;
  // The fields are added as copies, so changes to AFieldDefs leave this data type alone. Names
  // without a definition are passed over.
  for (const QString& name : program->FieldList()->Strings())
    if (const TVClass_FieldDef* f = FIELDDEFS_DATTYPE_FindFieldDef(name)) AFieldDefs->AddClassCopyToCollection(f);
}

// ---- Edit grid ------------------------------------------------------------------------------

qint32 TVClass_MeasurementDataType::EDIT_GetFixedCol() const {
  // The order of the tests matters: a time stamp fills the date column alone, so it is asked
  // before the separate time column. Date and time without a stamp give 5, a name alone gives 3,
  // and -1 means no fixed column.
  if (Option_UseTimpStamp()) return kColSMPDATE;
  if (Option_WithDateTime() && Option_WithTime()) return kColSMPTIME;
  if (Option_WithDateTime()) return kColSMPDATE;
  if (Option_WithName()) return kColSMPNAME;
  return -1;
}

void TVClass_MeasurementDataType::EDIT_CheckAddIdentFields(QList<qint32>& AGridIDs, bool AShowINVID) const {
  QList<qint32> ident;
  if (AShowINVID) ident.append(kColINVID);
  if (Option_WithName() && !INFO_IsGeotechnical()) ident.append(kColSMPNAME);
  if (Option_WithDateTime()) ident.append(kColSMPDATE);
  if (Option_WithDateTime() && Option_WithTime() && !Option_UseTimpStamp()) ident.append(kColSMPTIME);
  // Removing the columns before putting them in front avoids duplicates and enforces their order:
  // with 3 and 4 as identification, the list 7, 4, 3 becomes 3, 4, 7.
  for (qint32 column : ident) AGridIDs.removeAll(column);
  AGridIDs = ident + AGridIDs;
}

void TVClass_MeasurementDataType::EDIT_SetRecordTimeStamp(TV_Vardok* ARecord, double ATimeStamp) const {
  auto* record = dynamic_cast<IVardokRecord*>(ARecord);
  if (!record) return;
  // With a time stamp, date and time share one column; otherwise the value is spread over two.
  if (INFO_UseTimeStamp())
    record->SetValueTimeStamp(kColSMPDATE, ATimeStamp);
  else
    record->SetValueTimeStamp(kColSMPDATE, kColSMPTIME, ATimeStamp);
}

void TVClass_MeasurementDataType::EDIT_SetRecordDefaults(TV_Vardok* ARecord) const {
  auto* record = dynamic_cast<IVardokRecord*>(ARecord);
  if (!record) return;
  qint32 column = MESPARAM_DATATYPE_ParameterStart;
  MeasurementParameterGroups()->ForEachParameter([&](const TVClass_FieldDef* f) {
    // Fields that take the last value as their default are not overwritten here.
    if (!f->MesParamLastValueDefault()) record->SetValue(column, f->Field_Def());
    // Counts skipped fields too, since the column number follows from the position among all
    // parameters.
    ++column;
  });
}

void TVClass_MeasurementDataType::EDIT_GetDefaultRecordText(TV_Vardok* ARecord, QStringList& AList) const {
  auto* record = dynamic_cast<IVardokRecord*>(ARecord);
  if (!record) return;
  // The whole part of the stamp is the day and the fraction the time, hence the floor for the date
  // line.
  const double stamp = record->GetValueTimeStamp(kColSMPDATE, kColSMPTIME);
  AList << QStringLiteral("[MESDEFAULTS]") << QLatin1Char('[') + Descriptor() + QLatin1Char(']')
        << QStringLiteral("SMPNAME=") + record->GetValue(kColSMPNAME)
        << QStringLiteral("SMPDATE=") + StrFormatDateDMY(std::floor(stamp))
        << QStringLiteral("SMPTIME=") + StrFormatTimeHM(stamp);
  // With a start column of 10 and three fields, the loop covers 10 to 12.
  const qint32 last = std::min(kLastDefaultColumn, MESPARAM_DATATYPE_ParameterStart + INFO_FieldCount() - 1);
  for (qint32 column = MESPARAM_DATATYPE_ParameterStart; column <= last; ++column) {
    const TVClass_FieldDef* f = MESPARAM_DATTYPE_FindFieldDefByIndex(column);
    if (!f || record->GetValueEmpty(column)) continue;
    QString line = f->Field_Name() + QLatin1Char('=') + record->GetValue(column);
    // The unit is added for numeric fields only; ValuePart cuts it off again on reading.
    if (f->Field_Type() == u"N") line += QLatin1Char('=') + f->Field_Unit();
    AList.append(line);
  }
}

void TVClass_MeasurementDataType::EDIT_SetDefaultRecordText(TV_Vardok* ARecord, const QStringList& AList) const {
  auto* record = dynamic_cast<IVardokRecord*>(ARecord);
  if (!record) return;
  // Written in every case, so a text without a SMPNAME line empties the name.
  record->SetValue(kColSMPNAME, ValueOf(AList, QStringLiteral("SMPNAME")));
  const QString date = ValueOf(AList, QStringLiteral("SMPDATE"));
  // Without a date the record keeps its time stamp, and a SMPTIME line on its own has no effect.
  if (!date.isEmpty()) {
    double stamp = StrParseDateDMY(date);
    const QString time = ValueOf(AList, QStringLiteral("SMPTIME"));
    if (!time.isEmpty()) stamp += StrParseTime(time);
    EDIT_SetRecordTimeStamp(ARecord, stamp);
  }
  for (const QString& line : AList) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Skips the section lines in brackets, which have no "=", and lines without a name.
    if (eq <= 0) continue;
    const qint32 column = FIELDDEFS_DATTYPE_FindFieldIndex(line.left(eq));
    // The SMPNAME, SMPDATE and SMPTIME lines pass through this loop as well; the lower bound keeps
    // fixed columns from being written a second time as plain text.
    if (column >= MESPARAM_DATATYPE_ParameterStart) record->SetValue(column, ValuePart(line));
  }
}
