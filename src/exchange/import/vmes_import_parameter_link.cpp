/*
 * Links the columns of an import source to the destination fields that receive their values, and
 * works out the conversion between their units. DataObjectTypeFields holds the possible
 * destinations, filled by the setup methods; DataSourceItems holds the source names with their
 * field definitions as attached objects. A link record copies names, units and a factor from both,
 * so after a change in either list CheckLinks and then CheckDataSourceUnits must bring the links
 * up to date. GetDatabaseFieldInfo finally turns a link into a destination name and a converter.
 */
#include "exchange/import/vmes_import_parameter_link.h"

#include <cmath>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "exchange/import/vmes_import_link_table.h"
#include "model/dictionaries/unit_system.h"
#include "model/dictionaries/unit_system_nodes.h"
#include "framework/persistent/tv_property.h"
#include "model/measurements/measurement_data_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/system_structures.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VMesImportParameterLink, TV_Vardok, 1157,
                       {1, "DataObjectTypeDesc", "TV_PropertyString"},
                       {2, "LinkItems", "TVClass_Table"})

namespace {

bool SameName(const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) == 0; }

// The columns of the measurement value table that are the record's own, never parameters.
bool IsValueTableKeyField(const QString& AName) {
  static const QStringList keys = {QStringLiteral("INVID"),      QStringLiteral("SMPID"),
                                   QStringLiteral("PARAM_DESC"), QStringLiteral("MESVALUE"),
                                   QStringLiteral("PARSMPID"),   QStringLiteral("VARDOKGUID")};
  return keys.contains(AName, Qt::CaseInsensitive);
}

// Appends a copy, because the source may belong to a list that soon ends, as the local one in
// SetupDataTypeFields does. A null name keeps the copied name; the test is for null, so an empty
// but non-null name would replace it.
void AppendFieldCopy(TVClass_FieldDefs* ADestination, const TVClass_FieldDef* ASource, const QString& AName) {
  auto* copy = ADestination->AddClassToCollection<TVClass_FieldDef>();
  copy->AssignClass(ASource);
  if (!AName.isNull()) copy->SetField_Name(AName);
}

}  // namespace

void TVClass_VMesImportParameterLink::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_Table>(2);
}

void TVClass_VMesImportParameterLink::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  DataSourceItems.Clear();
  // This object owns the list until FreeRuntimeData. The methods use it without a null test, so
  // they may run only between these two calls.
  DataObjectTypeFields = TVClass_FieldDefs::CreateRoot();
}

void TVClass_VMesImportParameterLink::FreeRuntimeData() {
  DataSourceItems.Clear();
  DataObjectTypeFields.reset();
  inherited::FreeRuntimeData();
}

void TVClass_VMesImportParameterLink::AfterInitProperties() {
  inherited::AfterInitProperties();
  TVClass_TableStructure* structure = LinkItems()->TableStructure();
  // The fields come from the system structure and not from stored data. If that structure is not
  // found, the table is left without field definitions.
  structure->FieldDefs()->FreeAll();
  if (const TVClass_TableStructure* system = SystemStructures()->GetSystemStructure(QStringLiteral("MESIMPORTPARAMETERLINK")))
    structure->AssignClass(system);
}

QString TVClass_VMesImportParameterLink::GetUserClassName() const { return GetMsgText(8888); }

TVClass_Table* TVClass_VMesImportParameterLink::LinkItems() const { return GetObjectAs<TVClass_Table>(2); }

// ---- Destination fields --------------------------------------------------------------------------

void TVClass_VMesImportParameterLink::SetupDataTypeFields(const TVClass_MeasurementDataType* DataType,
                                                          bool AddExtMesParamFields) {
  // Drops the former destinations even when no data type is given. Existing links are not touched,
  // unlike in SetupObjectTypeFields, so their long names and units stay as they were until
  // CheckLinks runs.
  DataObjectTypeFields->FreeAll();
  if (!DataType) return;
  DataType->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(DataObjectTypeFields.get(), dtfltp_UserParameters);
  if (!AddExtMesParamFields) return;
  auto values = TVClass_FieldDefs::CreateRoot();
  DataType->FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_val, values.get());
  for (qint32 i = 0; i < values->Count(); ++i) {
    const TVClass_FieldDef* field = values->FieldDef(i);
    if (!IsValueTableKeyField(field->Field_Name())) AppendFieldCopy(DataObjectTypeFields.get(), field, QString());
  }
}

// Adds to the present destinations, so it has to follow a setup method, which would clear the
// list.
void TVClass_VMesImportParameterLink::AddSampleTableFields(const TVClass_TableStructure* ASampleStructure,
                                                           const QStringList& SupportedSmpFields) {
  if (!ASampleStructure) return;
  static const QStringList keys = {QStringLiteral("INVID"), QStringLiteral("PRJ_ID"), QStringLiteral("LOCID"),
                                   QStringLiteral("RECID")};
  const TVClass_FieldDefs* fields = ASampleStructure->FieldDefs();
  for (qint32 i = 0; i < fields->Count(); ++i) {
    const TVClass_FieldDef* field = fields->FieldDef(i);
    // The "#" keeps sample fields apart from parameters of the same name: DEPTH is offered as
    // "#DEPTH". The supported names must carry the "#" and match in case, while the key fields are
    // recognised in any case.
    const QString name = QLatin1Char('#') + field->Field_Name();
    if (keys.contains(field->Field_Name(), Qt::CaseInsensitive) || !SupportedSmpFields.contains(name)) continue;
    AppendFieldCopy(DataObjectTypeFields.get(), field, name);
  }
}

void TVClass_VMesImportParameterLink::SetupObjectTypeFields(const TVClass_ObjectTypeDefinitions* ADefinitions,
                                                            const QString& AObjectTypeDesc) {
  DataObjectTypeFields->FreeAll();
  if (ADefinitions) {
    TVardokStringList fields;
    ADefinitions->GetFieldNamesExt(AObjectTypeDesc, {1}, fields, 1u << lbtvo_FieldNames, 2);
    for (qint32 i = 0; i < fields.Count(); ++i) {
      // Entries whose attached object is not a field definition are passed over.
      const auto* field = dynamic_cast<const TVClass_FieldDef*>(fields.Objects(i));
      if (field && !SameName(field->Field_Name(), QStringLiteral("VARDOKGUID")))
        AppendFieldCopy(DataObjectTypeFields.get(), field, QString());
    }
  }
  // The order matters: CheckLinks writes the destination unit, from which CheckDataSourceUnits
  // then works out the conversion. The other way round it would use the old unit.
  CheckLinks();
  CheckDataSourceUnits();
}

// The pointer leads into DataObjectTypeFields and is valid only until the next setup method clears
// that list.
const TVClass_FieldDef* TVClass_VMesImportParameterLink::FindDestinationField(const QString& AName) const {
  for (qint32 i = 0; i < DataObjectTypeFields->Count(); ++i)
    if (SameName(DataObjectTypeFields->FieldDef(i)->Field_Name(), AName)) return DataObjectTypeFields->FieldDef(i);
  return nullptr;
}

qint32 TVClass_VMesImportParameterLink::IndexOfDataSourceItem(const QString& AName) const {
  for (qint32 i = 0; i < DataSourceItems.Count(); ++i)
    if (SameName(DataSourceItems.Strings(i), AName)) return i;
  return -1;
}

// ---- Look-ups ------------------------------------------------------------------------------------

bool TVClass_VMesImportParameterLink::HasDatabaseParameter(const QString& AFieldName) const {
  const TVClass_Table* links = LinkItems();
  for (qint32 r = 0; r < links->GetRecordCount(); ++r)
    if (SameName(links->GetRecord(r)->GetValue(plShort), AFieldName)) return true;
  return false;
}

bool TVClass_VMesImportParameterLink::HasParameterDataSource(const QString& ASourceName) const {
  const TVClass_Table* links = LinkItems();
  for (qint32 r = 0; r < links->GetRecordCount(); ++r)
    if (SameName(links->GetRecord(r)->GetValue(plSource), ASourceName)) return true;
  return false;
}

// The first link of the source decides, so a second link from the same column to another field is
// not seen here. Empty when there is none.
QString TVClass_VMesImportParameterLink::GetDatabaseFieldName(const QString& ASourceName) const {
  const TVClass_Table* links = LinkItems();
  for (qint32 r = 0; r < links->GetRecordCount(); ++r)
    if (SameName(links->GetRecord(r)->GetValue(plSource), ASourceName)) return links->GetRecord(r)->GetValue(plShort);
  return QString();
}

// The opposite direction of GetDatabaseFieldName, also decided by the first match.
QString TVClass_VMesImportParameterLink::GetDataSourceFieldName(const QString& ADatabaseParameter) const {
  const TVClass_Table* links = LinkItems();
  for (qint32 r = 0; r < links->GetRecordCount(); ++r)
    if (SameName(links->GetRecord(r)->GetValue(plShort), ADatabaseParameter))
      return links->GetRecord(r)->GetValue(plSource);
  return QString();
}

bool TVClass_VMesImportParameterLink::ParameterUCSConvertable(const TVClass_Record* ALink,
                                                              std::unique_ptr<TAffineConstant>& AffineConstant) const {
  // Cleared first, so a failed test never leaves an earlier conversion behind. The conversion runs
  // from the source unit to the destination unit; callers test the object separately from the
  // answer.
  AffineConstant.reset();
  if (!ALink || !VardokUnitSystem) return false;
  return VardokUnitSystem->IsConvertable(ALink->GetValue(plSourceUnit), ALink->GetValue(plUnit), AffineConstant);
}

bool TVClass_VMesImportParameterLink::ParameterUCSConvertable(const TVClass_Record* ALink) const {
  std::unique_ptr<TAffineConstant> conversion;
  return ParameterUCSConvertable(ALink, conversion);
}

// Units come before the factor: the link's own factor is read only if the units cannot be
// converted. AConverter is left as passed in when there is no link, or when that factor is 1 or
// unreadable, so callers should pass an empty pointer.
QString TVClass_VMesImportParameterLink::GetDatabaseFieldInfo(const QString& ASourceName,
                                                              std::unique_ptr<TAffineConstant>& AConverter) const {
  const TVClass_Table* links = LinkItems();
  const TVClass_Record* link = nullptr;
  for (qint32 r = 0; r < links->GetRecordCount() && !link; ++r)
    if (SameName(links->GetRecord(r)->GetValue(plSource), ASourceName)) link = links->GetRecord(r);
  if (!link) return QString();
  std::unique_ptr<TAffineConstant> conversion;
  if (ParameterUCSConvertable(link, conversion)) {
    // A conversion that changes nothing becomes null, so a null converter means that values are
    // taken over unchanged.
    AConverter = conversion && conversion->HasTransformation() ? std::move(conversion) : nullptr;
    return link->GetValue(plShort);
  }
  const double factor = StrParseFloat(link->GetValue(plFactor));
  // A factor of "0.001" gives a converter with offset 0 and factor 0.001.
  if (!std::isnan(factor) && CompareReals(factor, 1.0) != 0) AConverter = std::make_unique<TAffineConstant>(0.0, factor);
  return link->GetValue(plShort);
}

// ---- Links ---------------------------------------------------------------------------------------

void TVClass_VMesImportParameterLink::CheckDataSourceUnit(TVClass_Record* ALink) const {
  const qint32 item = IndexOfDataSourceItem(ALink->GetValue(plSource));
  const auto* source = item >= 0 ? dynamic_cast<const TVClass_FieldDef*>(DataSourceItems.Objects(item)) : nullptr;
  ALink->SetValue(plSourceUnit, source ? source->Field_Unit() : QString());
  std::unique_ptr<TAffineConstant> conversion;
  if (!ParameterUCSConvertable(ALink, conversion) || !conversion) return;
  // One value has to stand for the conversion: offset 0 with factor 0.01 writes 0.01, offset
  // 273.15 with factor 1 writes 273.15. While the units can be converted, GetDatabaseFieldInfo
  // does not read this value.
  const double value = CompareReals(conversion->Offset(), 0.0) != 0 ? conversion->Offset() : conversion->Factor();
  ALink->SetValue(plFactor, StrFormatFloatShort(value));
}

void TVClass_VMesImportParameterLink::AddLink(const TVClass_FieldDef* DataTypeField, const QString& ParameterDataSource,
                                              const QString& Factor) {
  TVClass_Record* link = LinkItems()->AppendRecord();
  link->SetValue(plLong, DataTypeField->Field_Long());
  link->SetValue(plShort, DataTypeField->Field_Name());
  link->SetValue(plSource, ParameterDataSource);
  link->SetValue(plUnit, DataTypeField->Field_Unit());
  // Only numeric fields get a factor here, "1" if none is given. CheckDataSourceUnit may replace
  // it, and it needs the source and unit set above.
  if (DataTypeField->IsNumeric()) link->SetValue(plFactor, Factor.isEmpty() ? QStringLiteral("1") : Factor);
  CheckDataSourceUnit(link);
}

// For a destination that is not among the known fields: its name serves as long and short name,
// and no unit is set. CheckLinks adds both once the field is known.
void TVClass_VMesImportParameterLink::AddLink(const QString& ParameterDestination, const QString& ParameterDataSource,
                                              const QString& Factor) {
  TVClass_Record* link = LinkItems()->AppendRecord();
  link->SetValue(plLong, ParameterDestination);
  link->SetValue(plShort, ParameterDestination);
  link->SetValue(plSource, ParameterDataSource);
  link->SetValue(plFactor, Factor);
  CheckDataSourceUnit(link);
}

void TVClass_VMesImportParameterLink::CheckLinks() {
  TVClass_Table* links = LinkItems();
  for (qint32 r = 0; r < links->GetRecordCount(); ++r) {
    TVClass_Record* link = links->GetRecord(r);
    // Links without a known destination keep their old texts; removing them is left to
    // DeleteInvalid.
    if (const TVClass_FieldDef* field = FindDestinationField(link->GetValue(plShort))) {
      link->SetValue(plLong, field->Field_Long());
      link->SetValue(plUnit, field->Field_Unit());
    }
  }
}

void TVClass_VMesImportParameterLink::CheckDataSourceUnits() {
  TVClass_Table* links = LinkItems();
  for (qint32 r = 0; r < links->GetRecordCount(); ++r) CheckDataSourceUnit(links->GetRecord(r));
}

// Reads lines of the form destination=factor*source, where factor and star may be missing:
// "PH=0.5*Col A" links Col A to PH with the factor 0.5. The destination fields should be set up
// first, since only a known field brings its long name and unit. The former links are dropped even
// for an empty list.
void TVClass_VMesImportParameterLink::ImportLinks(const QStringList& Links) {
  LinkItems()->ClearRecords();
  for (const QString& line : Links) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // A line without "=" still adds a record, with empty names, which IsValidLink refuses.
    const QString destination = eq < 0 ? QString() : line.left(eq);
    const QString rest = eq < 0 ? QString() : line.mid(eq + 1);
    QString factor;
    QString source = rest;
    if (const qsizetype star = rest.indexOf(QLatin1Char('*')); star >= 0) {
      factor = rest.left(star);
      source = rest.mid(star + 1);
      if (!StrIsFloat(factor)) factor.clear();
    }
    if (const TVClass_FieldDef* field = FindDestinationField(destination))
      AddLink(field, source, factor);
    else
      AddLink(destination, source, factor);
  }
}

// Both ends must exist in the present lists. Units play no part, so a link whose units cannot be
// converted is still valid.
bool TVClass_VMesImportParameterLink::IsValidLink(const TVClass_Record* GRecord) const {
  if (!GRecord) return false;
  const QString destination = GRecord->GetValue(plShort);
  const QString source = GRecord->GetValue(plSource);
  return !destination.isEmpty() && !source.isEmpty() && FindDestinationField(destination) &&
         IndexOfDataSourceItem(source) >= 0;
}

// Destination fields take their source in list order, and each gets at most one. The link table is
// searched anew for each candidate, so a column linked earlier in this run is not used twice. A
// field with an invalid link is skipped as well, so DeleteInvalid should run first if such links
// are to make room.
bool TVClass_VMesImportParameterLink::AutoLink() {
  bool added = false;
  for (qint32 f = 0; f < DataObjectTypeFields->Count(); ++f) {
    const TVClass_FieldDef* field = DataObjectTypeFields->FieldDef(f);
    if (HasDatabaseParameter(field->Field_Name())) continue;
    for (qint32 i = 0; i < DataSourceItems.Count(); ++i) {
      const QString& item = DataSourceItems.Strings(i);
      if (HasParameterDataSource(item)) continue;
      // A source column "Depth" fits the parameter DEPTH, the sample field "#DEPTH" or a field
      // with the long name "Depth".
      if (SameName(field->Field_Name(), item) || SameName(field->Field_Name(), QLatin1Char('#') + item) ||
          SameName(field->Field_Long(), item)) {
        AddLink(field, item, QStringLiteral("1"));
        added = true;
        break;
      }
    }
  }
  return added;
}

// With no destinations or no source columns set up, this removes every link.
bool TVClass_VMesImportParameterLink::DeleteInvalid() {
  return VMesImportDeleteLinks(*LinkItems(), [this](const TVClass_Record* ALink) { return IsValidLink(ALink); });
}

// Links every user parameter of the data type to a source column of the same name, without asking
// whether DataSourceItems has it. If the column is not there, the source unit stays empty. The
// links are appended to the present ones, so a second call adds them again.
void TVClass_VMesImportParameterLink::PrepareDataTypeLinks(const TVClass_MeasurementDataType* DataType) {
  if (!DataType) return;
  SetDataObjectTypeDesc(DataType->Descriptor());
  SetupDataTypeFields(DataType, false);
  for (qint32 f = 0; f < DataObjectTypeFields->Count(); ++f) {
    const TVClass_FieldDef* field = DataObjectTypeFields->FieldDef(f);
    // The empty factor makes AddLink write "1" for numeric fields.
    AddLink(field, field->Field_Name(), QString());
  }
}
