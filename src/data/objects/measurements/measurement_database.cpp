/*
 * Gives measurement code one view of a database in two modes. Built over a TVClass_Database, it
 * leaves table creation, table deletion and data type rows to that object; built over a bare
 * gateway, it runs the CREATE and DROP statements itself. In both modes FTables caches field lists
 * under upper-case table descriptors, and DataTypeTableFields answers from that cache alone, so a
 * data type must pass through the check or create method before its fields can be asked for. The
 * MESREG register is prepared ahead of the data type tables.
 */
#include "data/objects/measurements/measurement_database.h"

#include "data/databases/database.h"
#include "data/databases/object_details.h"
#include "data/objects/persistence/object_database.h"
#include "model/database/command_model.h"
#include "model/database/database_settings.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/field_defs.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_structure.h"

TVardokMeasurementDatabase::TVardokMeasurementDatabase(TVDOBASDatabase* AGateway,
                                                       TVClass_MeasurementDescription* ADescription,
                                                       TVClass_ObjectDetails* ADetails,
                                                       const TVClass_ObjectTypeDefinitions* ADefinitions)
    : FGateway(AGateway), FDescription(ADescription), FDetails(ADetails), FDefinitions(ADefinitions) {}

// Dereferences the database at once to collect its parts, so it must not be null. FDatabase is set
// after the delegated constructor has run, and a non-null FDatabase is what switches the other
// methods to delegation.
TVardokMeasurementDatabase::TVardokMeasurementDatabase(TVClass_Database* ADatabase)
    : TVardokMeasurementDatabase(ADatabase->VDODatabase(), ADatabase->MeasurementDescription(),
                                 ADatabase->ObjectDetailsMeasurements(), ADatabase->ObjectTypeDefinitions()) {
  FDatabase = ADatabase;
}

TVardokMeasurementDatabase::~TVardokMeasurementDatabase() = default;

QString TVardokMeasurementDatabase::UserName() const {
  return FGateway && FGateway->DatabaseSettings() ? FGateway->DatabaseSettings()->UserName() : QString();
}

QString TVardokMeasurementDatabase::TableName(const QString& ADescriptor) const {
  return FGateway->VDO_GetPrefixTabName(QStringLiteral("MES_") + ADescriptor);
}

QString TVardokMeasurementDatabase::SchemaTableName(const QString& ADescriptor) const {
  return FGateway->VDO_GetSchemaPrefixTabName(QStringLiteral("MES_") + ADescriptor);
}

void TVardokMeasurementDatabase::CreateTable(const QString& ADescriptor, TVClass_FieldDefs& AFields) {
  // The types must be on the fields before the table definition is taken from them. This also runs
  // when the table exists, so the caller's list, which may then be cached, has its physical types
  // either way.
  AssignPhysicalTypes(&AFields);
  const QString name = TableName(ADescriptor);
  // Existence is tested with the prefixed name, while the CREATE statement takes the same name
  // with the schema in front. An existing table is left as it is; its columns are not compared
  // with AFields.
  if (FGateway->VDO_TableExists(name)) return;
  TVDO_DF_TabDef def;
  AFields.AssignToDFTabDef(def);
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = VDO_DDLCreateTable(FGateway->VDO_GetSchemaTabName(name), def, *FGateway->DatabaseSettings()->DDL());
  set.CommandSet.Add(std::move(cmd));
  FGateway->VDO_ExecuteCommandSet(set);
}

void TVardokMeasurementDatabase::CheckRegister() {
  // Runs once per object. FMESREG is assigned last, so if creating the table throws, the pointer
  // stays null and the next call tries again.
  if (FMESREG) return;
  auto fields = TVClass_FieldDefs::CreateRoot();
  fields->AssignClass(SystemStructures()->GetSystemStructure(QStringLiteral("MESREG"))->FieldDefs());
  const TVClass_FieldDefs* ext = SystemStructures()->GetSystemStructure(QStringLiteral("MESREGEXT"))->FieldDefs();
  // Appends the extension columns whose names are not in the base list, so a name in both keeps
  // its base definition. Base columns SMPID, INVID with extension columns INVID, PARSMPID give
  // SMPID, INVID, PARSMPID.
  for (qint32 i = 0; i < ext->Count(); ++i)
    if (fields->FindFieldIndex(ext->FieldDef(i)->Field_Name()) < 0) fields->AddClassCopyToCollection(ext->FieldDef(i));
  CreateTable(QStringLiteral("MESREG"), *fields);
  FMESREG = std::move(fields);
}

const TVClass_FieldDefs* TVardokMeasurementDatabase::MESREGFields() {
  // A database of the collection has the register as it checked it: the extension
  // columns only once a data type asked for them. Looked up each time, since adding a
  // data type may extend the register and replace its structure.
  if (FDatabase && FDatabase->DatabaseStructures())
    if (const TVClass_TableStructure* s =
            FDatabase->DatabaseStructures()->TableStructureByDescriptor(QStringLiteral("MESREG")))
      return s->FieldDefs();
  // Reached over a bare gateway, or when the database has no MESREG structure. This object owns
  // the list and does not replace it once built, so here the pointer stays valid as long as the
  // object.
  CheckRegister();
  return FMESREG.get();
}

qint32 TVardokMeasurementDatabase::MESREGField_PARSMPID() {
  // Negative while the register has no such column, which is the case until a data type has asked
  // for the extension columns.
  return MESREGFields()->FindFieldIndex(QStringLiteral("PARSMPID"));
}

qint32 TVardokMeasurementDatabase::MESREGField_VARDOKGUID() {
  return MESREGFields()->FindFieldIndex(QStringLiteral("VARDOKGUID"));
}

void TVardokMeasurementDatabase::MEASUREMENTS_CheckDataTypeStructures(const TVClass_MeasurementDataType& ADataType) {
  CheckRegister();
  // One cached table is enough to count the type as prepared, since the create method caches the
  // tables of one data model together: TAB01 stands for the SDM model, TabVal for the other.
  if (FTables.contains(ADataType.INFO_TableTab01().toUpper()) || FTables.contains(ADataType.INFO_TableTabVal().toUpper()))
    return;
  MEASUREMENTS_CreateDataTypeTables(ADataType);
}

void TVardokMeasurementDatabase::MEASUREMENTS_CreateDataTypeTables(const TVClass_MeasurementDataType& ADataType) {
  CheckRegister();
  // A database of the collection creates its tables itself.
  if (FDatabase) FDatabase->MEASUREMENTS_CheckDataTypeStructures(ADataType);
  // With an open database the physical types are just filled in, because the call above has seen
  // to the tables; over a gateway CreateTable does both. An existing cache entry is replaced.
  auto add = [&](const QString& ADescriptor, TDataTypeTableType AKind) {
    auto fields = std::shared_ptr<TVClass_FieldDefs>(TVClass_FieldDefs::CreateRoot().release());
    ADataType.FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(AKind, fields.get());
    if (FDatabase) AssignPhysicalTypes(fields.get());
    else CreateTable(ADescriptor, *fields);
    FTables.insert(ADescriptor.toUpper(), fields);
  };
  if (ADataType.Option_SDM()) {
    add(ADataType.INFO_TableTab01(), dttt_tab01);
    add(ADataType.INFO_TableTab02(), dttt_val);
  } else {
    add(ADataType.INFO_TableTabVal(), dttt_val);
    add(ADataType.INFO_TableTabTxt(), dttt_txt);
    add(ADataType.INFO_TableTabDat(), dttt_dat);
  }
}

void TVardokMeasurementDatabase::MEASUREMENTS_DeleteDataTypeTables(const TVClass_MeasurementDataType& ADataType) {
  if (FDatabase) {
    // Descriptors of both data models are dropped from the cache, so nothing of the type remains
    // whichever model it was prepared with.
    for (const QString& d : {ADataType.INFO_TableTab01(), ADataType.INFO_TableTab02(), ADataType.INFO_TableTabVal(),
                             ADataType.INFO_TableTabTxt(), ADataType.INFO_TableTabDat()})
      FTables.remove(d.toUpper());
    FDatabase->MEASUREMENTS_DeleteDataTypeTables(ADataType);
    return;
  }
  const QStringList names = ADataType.Option_SDM()
                                ? QStringList{ADataType.INFO_TableTab01(), ADataType.INFO_TableTab02()}
                                : QStringList{ADataType.INFO_TableTabVal(), ADataType.INFO_TableTabTxt(),
                                              ADataType.INFO_TableTabDat()};
  for (const QString& d : names) {
    // The entry goes even if the table does not exist in the database, so DataTypeTableFields
    // returns null and a later check creates the table again.
    FTables.remove(d.toUpper());
    const QString name = TableName(d);
    if (!FGateway->VDO_TableExists(name)) continue;
    TVDO_DF_ExecuteCommandSet set;
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    cmd->SQLCmd = VDO_DDLDropTable(FGateway->VDO_GetSchemaTabName(name));
    set.CommandSet.Add(std::move(cmd));
    FGateway->VDO_ExecuteCommandSet(set);
  }
}

const TVClass_FieldDefs* TVardokMeasurementDatabase::DataTypeTableFields(const QString& ATableDescriptor) const {
  // The list belongs to FTables: the pointer ends when the type's tables are deleted or prepared
  // anew, so fetch it again after either.
  const auto it = FTables.constFind(ATableDescriptor.toUpper());
  return it == FTables.constEnd() ? nullptr : it->get();
}

bool TVardokMeasurementDatabase::MEASUREMENTS_ROOT_AddDataType(const TVClass_MeasurementDescription& ASourceDescription,
                                                               const TVClass_MeasurementDataType& ASourceDataType,
                                                               const QStringList& AValidInvTypes) {
  if (FDatabase) return FDatabase->MEASUREMENTS_ROOT_AddDataType(ASourceDataType, 0, &AValidInvTypes, nullptr);
  if (!FDescription) return false;
  TVClass_MeasurementDataType* root =
      FDescription->DATATYPE_COMPLEX_AddDataType(&ASourceDescription, &ASourceDataType, &AValidInvTypes, nullptr);
  if (!root) return false;
  // Calls the create method rather than the check, so the field lists are rebuilt for the whole
  // complex even where the descriptors were cached before.
  for (const TVClass_MeasurementDataType* dt : root->COMPLEX_List()) MEASUREMENTS_CreateDataTypeTables(*dt);
  return true;
}

void TVardokMeasurementDatabase::MEASUREMENTS_DATTYPES(TExeCmdAction ACmdAction,
                                                       const TVClass_MeasurementDataType& ADataType) {
  if (FDatabase) FDatabase->MEASUREMENTS_DATTYPES(ACmdAction, ADataType);
}

void TVardokMeasurementDatabase::MEASUREMENTS_MESSTRS(TExeCmdAction ACmdAction,
                                                      const TVClass_MeasurementDataType& ADataType) {
  if (FDatabase) FDatabase->MEASUREMENTS_MESSTRS(ACmdAction, ADataType);
}

void TVardokMeasurementDatabase::MEASUREMENTS_RemoveUselessStructures() {
  if (FDatabase) FDatabase->MEASUREMENTS_RemoveUselessStructures();
}

void TVardokMeasurementDatabase::CheckAddINVID(const QString& AINVID) {
  if (FDetails) FDetails->CheckAddINVID(AINVID);
}

void TVardokMeasurementDatabase::DeleteProjectDetails(const QString& AProjectID) {
  if (FDetails) FDetails->DeleteProject(AProjectID);
}
