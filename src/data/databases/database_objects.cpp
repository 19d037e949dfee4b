// The object registry reads of a database and its information questions: which
// objects and measuring points have measurements or documents, the state flags and the
// permissions derived from them.

#include "core/real_numbers.h"
#include "core/sql_values.h"
#include "core/system_helpers.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_table_access.h"
#include "data/databases/project_params.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/string_list.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {

const QString kLOCREG = QStringLiteral("LOC_LOCREG");

// Text that is not a whole number, including empty text and "12.0", gives 0. A 0 in a registry
// field can therefore mean either a stored zero or no usable value.
qint32 IntOrZero(const QString& AText) {
  bool ok = false;
  const qint32 v = AText.trimmed().toInt(&ok);
  return ok ? v : 0;
}

// Accepts a decimal comma as well as a point: "3,5" gives 3.5. Text with a thousands separator,
// such as "1.234,5", turns into "1.234.5" and fails. Failure gives NaN and not 0, because 0 is a
// possible coordinate; test the result with qIsNaN, since NaN is unequal to itself.
double RealOrNaN(const QString& AText) {
  QString t = AText.trimmed();
  t.replace(u',', u'.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? v : qQNaN();
}

// Without a gateway the answer is false. The questions below that negate the bit then answer true,
// so a missing gateway reads as no restriction at all.
bool StatusBit(const TVDOBASDatabase* ADb, qint32 ABit) {
  return ADb && IsIntBitSet(ADb->DatabaseSettings()->StatusFlag(), ABit);
}

// A missing description, a missing type list and an empty list are treated alike. The measurement
// questions ask this first, so a database without data types is not queried for measurements.
bool HasDataTypes(const TVClass_MeasurementDescription* ADescription) {
  return ADescription && ADescription->DataTypes() && ADescription->DataTypes()->Count() > 0;
}

}  // namespace

// ---- Object registry --------------------------------------------------------------------------

void TVClass_Database::OBJECT_ReadREGTable(const QString& REGTableName, TVClass_Table& DestinationTable,
                                           const QString& AProjectID, qint32 AObjectID, bool AExpand,
                                           const QString& SelectINVID) {
  // A given INVID takes precedence, and the project and object numbers are then ignored.
  // REGTableName is passed without the VARDOK_ prefix, which is added here.
  const QString condition = !SelectINVID.isEmpty()
                                ? QStringLiteral("INVID = ") + DBT_Quote(*FVDODatabase, SelectINVID)
                                : FVDODatabase->SQL_GetObjectIDCondition(AProjectID, AObjectID);
  const QString sql = FVDODatabase->VDO_CreateSimpleSelect(QStringLiteral("VARDOK_") + REGTableName, true,
                                                          QStringLiteral("*"), condition, QString());
  DBT_ReadTable(*FVDODatabase, sql, DestinationTable, AExpand);
}

// Fills LOCRegistry from the object's row in LOC_LOCREG, chosen by project and object number or,
// if ASelectINVID is given, by INVID. LOCRegistry is cleared at the start, so after an error it
// holds no data of an earlier object.
void TVClass_Database::OBJECT_ReadLOCREG(const QString& AProjectID, qint32 AObjectID,
                                         TObjectLOCRegistry& LOCRegistry, const QString& ASelectINVID) {
  LOCRegistry.Clear();
  auto table = TVClass_Table::CreateRoot();
  OBJECT_ReadREGTable(kLOCREG, *table, AProjectID, AObjectID, true, ASelectINVID);
  // A missing object is an error and not an empty result, so callers that merely want to ask
  // whether an object exists have to catch it.
  if (table->GetRecordCount() == 0) throw EVardokError::CreateResFmt(2025, {AObjectID});
  const TVClass_Record* row = table->GetRecord(0);
  auto value = [&](const char* AField) {
    return row->GetValue(table->FindFieldIndex(QLatin1String(AField)));
  };
  // PRJ_ID is taken from the argument and not from the row, so with ASelectINVID the caller must
  // still pass the matching project. LOCID does come from the row in that case, because AObjectID
  // played no part in the selection.
  LOCRegistry.PRJ_ID = AProjectID;
  LOCRegistry.LOCID = ASelectINVID.isEmpty() ? AObjectID : IntOrZero(value("LOCID"));
  LOCRegistry.LOCTYPE = value("LOCTYPE");
  LOCRegistry.INVID = value("INVID");
  LOCRegistry.SHORTNAME = value("SHORTNAME");
  LOCRegistry.LONGNAME = value("LONGNAME");
  LOCRegistry.ProjectGUID = value("ProjectGUID");
  LOCRegistry.OPT_PARAM = IntOrZero(value("OPT_PARAM"));
  LOCRegistry.EPSG = IntOrZero(value("EPSG"));
  LOCRegistry.XCOORD = RealOrNaN(value("XCOORD"));
  LOCRegistry.YCOORD = RealOrNaN(value("YCOORD"));
  LOCRegistry.ZCOORDB = RealOrNaN(value("ZCOORDB"));
  LOCRegistry.ZCOORDE = RealOrNaN(value("ZCOORDE"));
  // CREADATE is filled from the column PHYSFILE. OBJECT_ReadProjectLOCREG does the same, and the
  // two have to agree, since both feed the same cache.
  LOCRegistry.CREADATE = value("PHYSFILE");
}

// Loads the objects of a project into FObjectRegistry with one query, so that later lookups need
// no database access. Just the type, keys, OPT_PARAM and PHYSFILE are read; names and coordinates
// are not set in these entries. Use OBJECT_ReadLOCREG when those are needed.
void TVClass_Database::OBJECT_ReadProjectLOCREG(const QString& APrjID) {
  const QString guid = ProjectList()->FindProjectGUID(APrjID);
  const QString sql = FVDODatabase->VDO_CreateSimpleSelect(
      VDO_PrefixTabName(QStringLiteral("LOC_LOCREG")), false, QStringLiteral("LOCTYPE,INVID,OPT_PARAM,PHYSFILE,PRJ_ID,ProjectGUID"),
      FVDODatabase->SQL_GetProjectGUIDCondition(guid), QString());
  auto table = TVClass_Table::CreateRoot();
  DBT_ReadTable(*FVDODatabase, sql, *table, true);
  const qint32 fType = table->FindFieldIndex(QStringLiteral("LOCTYPE"));
  const qint32 fINVID = table->FindFieldIndex(QStringLiteral("INVID"));
  const qint32 fOpt = table->FindFieldIndex(QStringLiteral("OPT_PARAM"));
  const qint32 fFile = table->FindFieldIndex(QStringLiteral("PHYSFILE"));
  const qint32 fPrj = table->FindFieldIndex(QStringLiteral("PRJ_ID"));
  const qint32 fGUID = table->FindFieldIndex(QStringLiteral("ProjectGUID"));
  for (qint32 r = 0; r < table->GetRecordCount(); ++r) {
    const TVClass_Record* row = table->GetRecord(r);
    QString prefix;
    qint32 number = 0;
    // The object number is taken from the INVID because LOCID is not among the columns read. A row
    // whose INVID cannot be split has no number to be cached under and is passed over.
    if (!SplitObjectKey(row->GetValue(fINVID), prefix, number)) continue;
    TObjectLOCRegistry reg;
    reg.LOCTYPE = row->GetValue(fType);
    reg.INVID = row->GetValue(fINVID);
    reg.OPT_PARAM = IntOrZero(row->GetValue(fOpt));
    reg.CREADATE = row->GetValue(fFile);
    reg.PRJ_ID = row->GetValue(fPrj);
    reg.ProjectGUID = row->GetValue(fGUID);
    reg.LOCID = number;
    // A row whose key is there already keeps the item cached first.
    if (!FObjectRegistry->FindObjectLOCRegistryItem(reg.ProjectGUID, reg.PRJ_ID, reg.LOCID))
      FObjectRegistry->AddObjectLOCRegistryItem(reg);
  }
}

// Answers from the cache where possible. The first request for a project loads all its objects; an
// object still not found, such as one registered after that load, is read on its own and added. If
// the database has no such object either, OBJECT_ReadLOCREG raises its error, so this overload
// does not signal a missing object with a null pointer.
TObjectLOCRegistryItem* TVClass_Database::OBJECT_LOCRegistryItemNeeded(const QString& AProjectID,
                                                                       qint32 AObjectID) {
  const QString guid = ProjectList()->FindProjectGUID(AProjectID);
  if (!FObjectRegistry->HasProject(guid)) OBJECT_ReadProjectLOCREG(AProjectID);
  if (TObjectLOCRegistryItem* item = FObjectRegistry->FindObjectLOCRegistryItem(guid, AProjectID, AObjectID))
    return item;
  TObjectLOCRegistry reg;
  OBJECT_ReadLOCREG(AProjectID, AObjectID, reg, QString());
  // The second lookup uses the GUID stored in the row, which may differ from the one the project
  // list gave. Without it, an object cached under its own GUID would be added again.
  if (TObjectLOCRegistryItem* item =
          FObjectRegistry->FindObjectLOCRegistryItem(reg.ProjectGUID, reg.PRJ_ID, reg.LOCID))
    return item;
  return FObjectRegistry->AddObjectLOCRegistryItem(reg);
}

// Splits the INVID into project prefix and object number and hands over to the other overload.
// Null means that the INVID could not be split; a well-formed INVID without an object raises an
// error instead.
TObjectLOCRegistryItem* TVClass_Database::OBJECT_LOCRegistryItemNeeded(const QString& AINVID) {
  QString prefix;
  qint32 number = 0;
  if (!SplitObjectKey(AINVID, prefix, number)) return nullptr;
  return OBJECT_LOCRegistryItemNeeded(prefix, number);
}

QString TVClass_Database::OBJECT_GetObjectTypeDesc(const QString& AProjectID, qint32 AObjectID) {
  const TObjectLOCRegistryItem* item = OBJECT_LOCRegistryItemNeeded(AProjectID, AObjectID);
  return item ? item->ObjectType : QString();
}

// Gives an empty text for an empty INVID or one that cannot be split. A well-formed INVID of an
// object that does not exist still raises the error of OBJECT_ReadLOCREG.
QString TVClass_Database::OBJECT_GetObjectTypeDesc(const QString& AINVID) {
  if (AINVID.isEmpty()) return QString();
  const TObjectLOCRegistryItem* item = OBJECT_LOCRegistryItemNeeded(AINVID);
  return item ? item->ObjectType : QString();
}

// ---- Information ------------------------------------------------------------------------------

bool TVClass_Database::INFO_TableHasRecords(const QString& ATableName, const QString& AFieldName,
                                            const QString& ACondition) {
  // Adds the VARDOK_ prefix itself, so callers pass names such as MES_MESREG without it.
  return FVDODatabase->GetRecordCount(QStringLiteral("VARDOK_") + ATableName, AFieldName, ACondition) > 0;
}

// Asks for INVIDs that match the pattern of the whole object, so measurements at its measuring
// points count too. INFO_MesPointHasINV below compares one INVID exactly.
bool TVClass_Database::INFO_LocationHasINV(const QString& APRJID, qint32 ALocID) {
  if (!HasDataTypes(FMeasurementDescription.get())) return false;
  // The pattern from SQL_GetINVIDJoker goes into the condition as returned, without the DBT_Quote
  // that plain values get here.
  return INFO_TableHasRecords(QStringLiteral("MES_MESREG"), QStringLiteral("INVID"),
                              QStringLiteral("INVID LIKE ") + FVDODatabase->SQL_GetINVIDJoker(APRJID, ALocID));
}

bool TVClass_Database::INFO_MesPointHasINV(const QString& AINVID) {
  if (!HasDataTypes(FMeasurementDescription.get())) return false;
  return INFO_TableHasRecords(QStringLiteral("MES_MESREG"), QStringLiteral("INVID"),
                              QStringLiteral("INVID = ") + DBT_Quote(*FVDODatabase, AINVID));
}

bool TVClass_Database::INFO_LocationHasADC(const QString& APRJID, qint32 ALocID) {
  // The document questions stop here if the database has no document tables, because a query on
  // ADC_ADCLINK would then have no table to read.
  if (!FHasDocumentTables) return false;
  return INFO_TableHasRecords(QStringLiteral("ADC_ADCLINK"), QStringLiteral("ADC_ID"),
                              QStringLiteral("INVID LIKE ") + FVDODatabase->SQL_GetINVIDJoker(APRJID, ALocID));
}

bool TVClass_Database::INFO_MesPointHasADC(const QString& AINVID) {
  if (!FHasDocumentTables) return false;
  return INFO_TableHasRecords(QStringLiteral("ADC_ADCLINK"), QStringLiteral("ADC_ID"),
                              QStringLiteral("INVID = ") + DBT_Quote(*FVDODatabase, AINVID));
}

bool TVClass_Database::INFO_ProjektHasADC(const QString& APRJID) {
  if (!FHasDocumentTables) return false;
  return INFO_TableHasRecords(QStringLiteral("ADC_ADCLINK"), QStringLiteral("ADC_ID"),
                              QStringLiteral("PRJ_ID = ") + DBT_Quote(*FVDODatabase, APRJID));
}

bool TVClass_Database::INFO_DataBaseHasADC() {
  if (!FHasDocumentTables) return false;
  // Documents that belong to the database as a whole are linked under the fixed INVID "DATABASE"
  // in place of an object's key.
  return INFO_TableHasRecords(QStringLiteral("ADC_ADCLINK"), QStringLiteral("ADC_ID"),
                              QStringLiteral("INVID = ") + DBT_Quote(*FVDODatabase, QStringLiteral("DATABASE")));
}

// Tells whether the object has a row in one of the tables of the wanted types, and stops at the
// first hit. Types are tried in ascending order whatever the order of ATabTypes, and values
// outside 0 to 255 are ignored: for 300 and 10, only 10 is looked at.
bool TVClass_Database::INFO_LocationHasDataByTabTypes(const QString& APRJID,
                                                      const QString& AObjectTypeDescriptor, qint32 ALocID,
                                                      const QList<qint32>& ATabTypes) {
  for (qint32 type = 0; type <= 255; ++type) {
    if (!ATabTypes.contains(type)) continue;
    for (TV_Vardok* item : FObjectTypeDefinitions->ObjectTypeCoreStructures(AObjectTypeDescriptor, type)) {
      const auto* s = dynamic_cast<const TVClass_TableStructure*>(item);
      if (!s) continue;
      if (INFO_TableHasRecords(QStringLiteral("LOC_") + s->StructureDescriptor(), QStringLiteral("RECID"),
                               QStringLiteral("PRJ_ID = ") + DBT_Quote(*FVDODatabase, APRJID) +
                                   QStringLiteral(" AND LOCID = ") + QString::number(ALocID)))
        return true;
    }
  }
  return false;
}

// Brings the measurement cache up to date for one object. Its entries are removed before the
// current INVIDs are added, so measurements deleted from the database disappear as well. The
// document cache is not touched. Nothing happens if details are switched off or there are no data
// types.
void TVClass_Database::INFO_RefreshObjectMeasurementDetails(const QString& AProjectID, qint32 AObjectID) {
  if (!INFO_DetailsInObjectManager() || !HasDataTypes(FMeasurementDescription.get())) return;
  FObjectDetailsMeasurements->DeleteObject(AProjectID, AObjectID);
  QStringList invids;
  INFO_ObjectDetailsINVIDs(AProjectID, AObjectID, invids);
  for (const QString& invid : invids) FObjectDetailsMeasurements->AddINVID(invid);
}

// Collects the INVIDs with measurements by joining MES_MESREG with three register tables in turn,
// and returns the length of the list. DISTINCT works within each query alone, so an INVID present
// in two registers appears twice in AList.
qint32 TVClass_Database::INFO_ObjectDetailsINVIDs(const QString& AProjectID, qint32 AObjectID,
                                                  QStringList& AList) {
  AList.clear();
  const QString m = FVDODatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("MES_MESREG"));
  for (const char* reg : {"LOC_LOCREG", "LOC_FILREG", "LOC_PRBREG"}) {
    const QString r = FVDODatabase->VDO_GetSchemaPrefixTabName(QLatin1String(reg));
    const QString sql = QStringLiteral("SELECT DISTINCT ") + m + QStringLiteral(".INVID from ") + m +
                        QStringLiteral(" inner join ") + r + QStringLiteral(" on ") + m +
                        QStringLiteral(".INVID=") + r + QStringLiteral(".INVID WHERE ") + r +
                        QStringLiteral(".PRJ_ID=") + DBT_Quote(*FVDODatabase, AProjectID) +
                        QStringLiteral(" and ") + r + QStringLiteral(".LOCID=") + QString::number(AObjectID);
    // Each query reads into a list of its own, so that the results of the registers before it stay
    // in AList.
    QStringList found;
    FVDODatabase->ReadFieldValues(sql, found);
    AList.append(found);
  }
  return qint32(AList.size());
}

// Finds the INVIDs by their pattern alone, without a join to the registers. The object number is
// padded to four digits: project ABC, object 42 and ARegTyp F give ABC0042F, followed by the joker
// for three characters. A number above 9999 is not shortened and makes the pattern longer.
qint32 TVClass_Database::INFO_ObjectDetailsINVIDs_Tavel(const QString& AProjectID, qint32 AObjectID,
                                                        QStringList& AList, const QString& ARegTyp) {
  const QString pattern = AProjectID + QStringLiteral("%1").arg(AObjectID, 4, 10, QLatin1Char('0')) + ARegTyp +
                          FVDODatabase->VDO_SingleJoker(3);
  const QString sql = FVDODatabase->VDO_CreateSimpleSelect(
      VDO_PrefixTabName(QStringLiteral("MES_MESREG")), true, QStringLiteral("INVID"),
      QStringLiteral("INVID LIKE ") + DBT_Quote(*FVDODatabase, pattern), QString());
  return FVDODatabase->ReadFieldValues(sql, AList);
}

// The list receives INVIDs from the document links and not values of ADC_ID. An object or
// measuring point with several documents may therefore stand behind them.
qint32 TVClass_Database::INFO_ObjectDetailsADCIDs(const QString& AProjectID, qint32 AObjectID,
                                                  QStringList& AList) {
  const QString sql = FVDODatabase->VDO_CreateSimpleSelect(
      VDO_PrefixTabName(QStringLiteral("ADC_ADCLINK")), true, QStringLiteral("INVID"),
      QStringLiteral("INVID LIKE ") + FVDODatabase->SQL_GetINVIDJoker(AProjectID, AObjectID), QString());
  return FVDODatabase->ReadFieldValues(sql, AList);
}

// Fills the measurement and document caches with the INVIDs of the whole database, one query per
// cache. It can be called repeatedly: a cache that is already initialised is left alone, so
// changes made since then need INFO_RefreshObjectMeasurementDetails or a new cache.
void TVClass_Database::INFO_PrepareObjectDetails() {
  auto prepare = [this](TVClass_ObjectDetails& ACache, const char* ATable) {
    if (ACache.Initialized()) return;
    // The error is caught for each cache separately, so a database without ADC_ADCLINK still gets
    // its measurement details.
    try {
      QStringList invids;
      FVDODatabase->ReadFieldValues(
                          FVDODatabase->VDO_CreateSimpleSelect(QStringLiteral("VARDOK_") + QLatin1String(ATable),
                                                               true, QStringLiteral("INVID"), QString(),
                                                               QStringLiteral("INVID")),
                          invids);
      ACache.Initialize(invids);
    } catch (const std::exception&) {
      // The cache stays uninitialised and is filled on a later call.
    }
  };
  prepare(*FObjectDetailsMeasurements, "MES_MESREG");
  prepare(*FObjectDetailsDocuments, "ADC_ADCLINK");
}

// All groups of conditions have to hold: database owner, login name, connection text, object types
// and data types. The first one that fails ends the check, so the remaining groups are not
// evaluated.
bool TVClass_Database::INFO_CheckConfigConditions(const QStringList& Conditions) {
  auto list = TVClass_StringList::CreateRoot();
  list->SetItems(Conditions);
  if (!list->ConditionOR(QStringLiteral("Username"), FVDODatabase->VDO_GetObjOwner())) return false;
  if (!list->ConditionOR(QStringLiteral("WORKSTATIONLOGIN"), GetLoginUserName())) return false;
  if (!list->ConditionContains(QStringLiteral("ADOConnectionHas"), FVDODatabase->DatabaseConnectionString()))
    return false;
  if (!FObjectTypeDefinitions->CheckObjectTypeConditions(list.get())) return false;
  return FMeasurementDescription->DESCRIPTION_CheckDataTypeConditions(list.get());
}

// Writes the parameters as text in INI form: a [Params] section, a blank line, then [Objects] with
// one object per line. Params is appended to and not cleared, so the caller should pass an empty
// list if it wants nothing in front.
void TVClass_Database::INFO_GetPluginParams(QStringList& Params, const QStringList& ObjectIDs,
                                            const QString& PluginModul) const {
  const TVClass_DatabaseSettings* settings = FVDODatabase->DatabaseSettings();
  Params.append(QStringLiteral("[Params]"));
  QString db = QStringLiteral("Database=") + DatabaseName();
  // The connection text goes out without its password item.
  if (settings->DatabaseType() == FDC_DataBase)
    db += QStringLiteral(":FireDACConnection=") + settings->ConnectionStringWithoutPassword();
  Params.append(db);
  Params.append(QStringLiteral("Username=") + settings->UserName());
  Params.append(QStringLiteral("Password=") + settings->Password());
  Params.append(QStringLiteral("Owner=") + FVDODatabase->DBOwner());
  Params.append(QStringLiteral("Module=") + PluginModul);
  Params.append(QString());
  Params.append(QStringLiteral("[Objects]"));
  Params.append(ObjectIDs);
}

// The setting is kept per database name. Both a missing entry and a failed read give true, so
// details are shown unless they have been switched off explicitly.
bool TVClass_Database::INFO_DetailsInObjectManager() const {
  try {
    return RegReadBool(QStringLiteral("Database"), DatabaseName(), QStringLiteral("DetailsInObjectManager"), true);
  } catch (const std::exception&) {
    return true;
  }
}

// Judged by the table structures and not by rows: a database that has LOCREG but no objects yet is
// not empty in this sense.
bool TVClass_Database::INFO_IsEmptyDatabase() const {
  return !FDatabaseStructures->TableStructureByDescriptor(QStringLiteral("LOCREG"));
}

// This question and the next two compare the same setting without regard to case, so at most one
// of them is true, and all are false for another value.
bool TVClass_Database::INFO_LocEditPELKA() const {
  return FVDODatabase->DatabaseSettings()->LocEditProc().compare(QLatin1String("PELKA"), Qt::CaseInsensitive) == 0;
}
bool TVClass_Database::INFO_LocEditQARN() const {
  return FVDODatabase->DatabaseSettings()->LocEditProc().compare(QLatin1String("QARN"), Qt::CaseInsensitive) == 0;
}
bool TVClass_Database::INFO_LocEditWUMP() const {
  return FVDODatabase->DatabaseSettings()->LocEditProc().compare(QLatin1String("WUMP"), Qt::CaseInsensitive) == 0;
}

// Bits 0, 1, 2 and 6 are read as they stand: a set bit switches the restriction or requirement on.
bool TVClass_Database::INFO_StateIsReadOnly() const { return StatusBit(FVDODatabase.get(), 0); }
bool TVClass_Database::INFO_StateQueriesOnly() const { return StatusBit(FVDODatabase.get(), 1); }
bool TVClass_Database::INFO_StateEditExistingDataOnly() const { return StatusBit(FVDODatabase.get(), 2); }
// Bits 3, 4 and 5 are negated: a set bit takes the permission away. A status flag of 0 therefore
// allows all three actions, and a new question has to follow the right one of the two senses.
bool TVClass_Database::INFO_StateAllowCopyProject() const { return !StatusBit(FVDODatabase.get(), 3); }
bool TVClass_Database::INFO_StateAllowDataTypeManager() const { return !StatusBit(FVDODatabase.get(), 4); }
bool TVClass_Database::INFO_StateProjectCreateDelete() const { return !StatusBit(FVDODatabase.get(), 5); }
bool TVClass_Database::INFO_StateNeedUserRights() const { return StatusBit(FVDODatabase.get(), 6); }

// Bit 2 is left out on purpose: with editing of existing data only, the data of stored objects can
// still be changed, so it does not count as read-only.
bool TVClass_Database::INFO_ObjectDataReadOnly() const {
  return INFO_StateIsReadOnly() || INFO_StateQueriesOnly();
}
bool TVClass_Database::INFO_DocumentsReadOnly() const {
  return INFO_StateIsReadOnly() || INFO_StateQueriesOnly();
}
// Adding needs more than write access. With just bit 2 set, INFO_ObjectDataReadOnly is false and
// existing objects can be edited, but this answers false. Deleting and duplicating follow the same
// rule.
bool TVClass_Database::INFO_AllowAddObject() const {
  return !INFO_ObjectDataReadOnly() && !INFO_StateEditExistingDataOnly();
}
bool TVClass_Database::INFO_AllowDeleteObject() const { return INFO_AllowAddObject(); }
bool TVClass_Database::INFO_AllowDuplicateObject() const { return INFO_AllowAddObject(); }
// Projects need everything that adding an object needs, and bit 5 must be clear as well. With only
// bit 5 set, objects can be added while projects can be neither created nor deleted.
bool TVClass_Database::INFO_AllowProjectCreate() const {
  return !INFO_StateIsReadOnly() && !INFO_StateQueriesOnly() && !INFO_StateEditExistingDataOnly() &&
         INFO_StateProjectCreateDelete();
}
bool TVClass_Database::INFO_AllowProjectDelete() const { return INFO_AllowProjectCreate(); }
