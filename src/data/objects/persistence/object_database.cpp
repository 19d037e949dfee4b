/*
 * Checks or creates the tables behind stored objects and reads their registry rows, over a gateway
 * that the handle does not own. Each handle takes the registry structures from a per-thread memo
 * when it is constructed. From then on FDatabase decides the path: when set, type preparation,
 * table checks and dictionary loads go to the open database, otherwise they run here against
 * FDefinitions and the gateway. Registry tables have to exist before they are read, so the row
 * read and the bare-gateway type check both pass through CheckRegistryTables first. That check
 * keeps its result in the handle and, once nothing had to be created, in a flag on the gateway
 * that other handles share.
 */
#include "data/objects/persistence/object_database.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "core/zip/zip_helpers.h"
#include "data/databases/database.h"
#include "model/database/command_model.h"
#include "model/database/database_settings.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/database/vdo_row_cursor.h"
#include "framework/persistent/vardok_stream.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_description.h"
#include "model/tables/table_dictionaries.h"
#include "model/tables/table_structure.h"

namespace {

// Builds one register's logical structure, which callers see without PRJ_ID. Only the first field
// is tested for that name, and the count test keeps an empty structure from being asked for field
// 0. Column types are filled in last, on the fields that remain.
std::unique_ptr<TVClass_TableStructure> RegistryStructure(const QString& ADescriptor) {
  auto s = TVClass_TableStructure::CreateRoot();
  SystemStructures()->GetSystemStructureWithExt(ADescriptor, s.get());
  if (s->FieldDefs()->Count() > 0 && StrSameTextAscii(s->FieldDefs()->GetFieldName(0), QStringLiteral("PRJ_ID")))
    s->FieldDefs()->RemoveFieldPrjID();
  AssignPhysicalTypes(s->FieldDefs());
  return s;
}

// The counterpart of RegistryStructure: a copy of the fields with PRJ_ID put back, since the
// physical table does have that column. Working on a copy leaves the shared structure without it.
// Types are assigned again for the added field; fields that already have one keep it.
std::unique_ptr<TVClass_FieldDefs> FieldsWithPrjID(const TVClass_FieldDefs* AFields) {
  auto f = TVClass_FieldDefs::CreateRoot();
  f->AssignClass(AFields);
  f->AddFieldPrjID();
  AssignPhysicalTypes(f.get());
  return f;
}

}  // namespace

// The registry structures and the physical definitions of their tables are the same for
// every database handle, and a handle is made per object load: they are made once from the
// catalogue and shared, per thread, while what they are made of stands as it stood: the
// catalogue's list, and each register's structure and extension with their field lists (the
// catalogue is built in; a structure or field added, removed or replaced has them made anew).
struct TVardokObjectDatabase::TRegistryStructures {
  // The fingerprint the two arrays were built from, compared as a whole with a fresh one. Both
  // arrays are indexed like kRegistryNames, so index 0 is LOCREG in each.
  std::vector<quintptr> Sources;
  std::unique_ptr<TVClass_TableStructure> Structures[kRegistryCount];
  TVDO_DF_TabDef TabDefs[kRegistryCount];
};

namespace {

// What the registry structures are made of, as pointers and change counts.
std::vector<quintptr> RegistrySources(const std::initializer_list<const char16_t*>& ANames) {
  // The order of entries is fixed, so equal vectors mean equal sources. With all three registers
  // and their extensions present there are 3 + 6 * 4 = 27 entries; a structure that is not found
  // adds a single null instead of four values, so its later appearance changes the vector as well.
  std::vector<quintptr> result;
  const TVClass_SystemStructures* system = SystemStructures();
  const TV_Vardok* list = system->TableStructures();
  result.push_back(quintptr(list));
  if (!list) return result;
  result.push_back(quintptr(list->Count()));
  result.push_back(quintptr(list->ChangeCount()));
  for (const char16_t* name : ANames)
    for (const QString& desc : {QStringView(name).toString(), QStringView(name).toString() + QStringLiteral("SYSEXTSTR")}) {
      const TVClass_TableStructure* s = system->GetSystemStructure(desc);
      result.push_back(quintptr(s));
      if (!s) continue;
      const TVClass_FieldDefs* fields = s->FieldDefs();
      result.push_back(quintptr(fields));
      result.push_back(quintptr(fields->Count()));
      result.push_back(quintptr(fields->ChangeCount()));
    }
  return result;
}

}  // namespace

// Returns shared ownership, so a handle made earlier keeps its own set alive after the memo has
// moved on to a newer one. Being thread_local, the memo needs no lock.
std::shared_ptr<const TVardokObjectDatabase::TRegistryStructures> TVardokObjectDatabase::SharedRegistryStructures() {
  thread_local std::shared_ptr<const TRegistryStructures> memo;
  std::vector<quintptr> sources =
      RegistrySources({kRegistryNames[0], kRegistryNames[1], kRegistryNames[2]});
  // Pointers alone would miss an edit made in place, which is why counts and change counts take
  // part in this comparison.
  if (memo && memo->Sources == sources) return memo;
  auto made = std::make_shared<TRegistryStructures>();
  made->Sources = std::move(sources);
  // The structure has to be made before its table definition, which is derived from its field
  // list.
  for (qint32 i = 0; i < kRegistryCount; ++i) {
    made->Structures[i] = RegistryStructure(QStringView(kRegistryNames[i]).toString());
    FieldsWithPrjID(made->Structures[i]->FieldDefs())->AssignToDFTabDef(made->TabDefs[i]);
  }
  memo = made;
  return memo;
}

// Kinds without a case of their own, text among them, are bound as strings.
TFieldType PhysicalFieldType(TVardokFieldType AKind) {
  switch (AKind) {
    case vardft_Int: return ftInteger;
    case vardft_Double: return ftFloat;
    case vardft_Date: return ftDate;
    case vardft_TimeStamp: return ftDateTime;
    case vardft_Blob: return ftBlob;
    case vardft_Memo: return ftMemo;
    default: return ftString;
  }
}

// Only fields still at ftUnknown are touched, so a type set explicitly survives and a second call
// on the same list changes nothing further.
void AssignPhysicalTypes(TVClass_FieldDefs* AFields) {
  for (qint32 i = 0; i < AFields->Count(); ++i) {
    TVClass_FieldDef* f = AFields->FieldDef(i);
    if (f->PhysicalDataType == ftUnknown) f->PhysicalDataType = PhysicalFieldType(f->GetFieldTypeType());
  }
}

TVardokObjectDatabase::TVardokObjectDatabase(TVDOBASDatabase* AGateway,
                                             const TVClass_ObjectTypeDefinitions* ASourceDefinitions,
                                             TV_Vardok* AObjectParent)
    : FGateway(AGateway), FSourceDefinitions(ASourceDefinitions), FObjectParent(AObjectParent),
      FRegistry(SharedRegistryStructures()) {
  // Created for every handle, also when the database constructor then points FDefinitions
  // elsewhere; in that case this set just stays empty.
  FOwnDefinitions = TVClass_ObjectTypeDefinitions::CreateRoot();
  FDefinitions = FOwnDefinitions.get();
}

TVardokObjectDatabase::TVardokObjectDatabase(TVClass_Database* ADatabase)
    : TVardokObjectDatabase(ADatabase->VDODatabase(), GlobalObjectTypeDefinitions(), ADatabase) {
  // FDatabase is set only together with the database's own definitions. A database without them is
  // handled like a bare gateway: FDatabase stays null and types are copied from the global
  // definitions into FOwnDefinitions.
  if (ADatabase->ObjectTypeDefinitions()) {
    FDefinitions = ADatabase->ObjectTypeDefinitions();
    FDatabase = ADatabase;
  }
}

// Defaulted here and not in the header, because destroying FOwnDefinitions needs the complete
// type, which the header only declares.
TVardokObjectDatabase::~TVardokObjectDatabase() = default;

// The pointer belongs to the shared set held by FRegistry, so it is valid as long as this handle
// lives; callers must not delete it.
const TVClass_TableStructure* TVardokObjectDatabase::DatabaseStructure(const QString& ADescriptor) const {
  for (qint32 i = 0; i < kRegistryCount; ++i)
    if (StrSameTextAscii(ADescriptor, QStringView(kRegistryNames[i]))) return FRegistry->Structures[i].get();
  return nullptr;
}

QString TVardokObjectDatabase::SQL_GetTableName(const QString& AName) const {
  return FGateway->VDO_GetSchemaPrefixTabName(AName);
}

QString TVardokObjectDatabase::SQL_GetProjectIDCondition(const QString& AProjectID) const {
  return QStringLiteral("(PRJ_ID = ") + VDO_QuoteSQLText(AProjectID, FGateway->ProviderType()) + QStringLiteral(")");
}

// Project "P1" and object 7 give (PRJ_ID = 'P1') AND (LOCID = 7). There are no parentheses around
// the whole, so a caller that negates it has to add them.
QString TVardokObjectDatabase::SQL_GetObjectIDCondition(const QString& AProjectID, qint32 AObjectID) const {
  return SQL_GetProjectIDCondition(AProjectID) + QStringLiteral(" AND (LOCID = ") + QString::number(AObjectID) +
         QStringLiteral(")");
}

// The name passed in already carries the table prefix; the schema is added only for the CREATE
// statement.
bool TVardokObjectDatabase::CreateTableIfMissing(const QString& APhysicalName, const TVDO_DF_TabDef& ADef) {
  if (FGateway->VDO_TableExists(APhysicalName)) return false;
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = VDO_DDLCreateTable(FGateway->VDO_GetSchemaTabName(APhysicalName), ADef,
                                   *FGateway->DatabaseSettings()->DDL());
  set.CommandSet.Add(std::move(cmd));
  FGateway->VDO_ExecuteCommandSet(set);
  return true;
}

void TVardokObjectDatabase::CheckRegistryTables() {
  if (FRegistryChecked) return;
  // Another handle on the same gateway has already found the tables, so this one skips the
  // existence queries.
  if (FGateway->ObjectRegistryTablesFound) {
    FRegistryChecked = true;
    return;
  }
  bool created = false;
  // The |= does not short-circuit, so the remaining tables are still checked after one has been
  // created.
  for (qint32 i = 0; i < kRegistryCount; ++i)
    created |= CreateTableIfMissing(
        FGateway->VDO_GetPrefixTabName(QStringLiteral("LOC_") + QStringView(kRegistryNames[i]).toString()),
        FRegistry->TabDefs[i]);
  // Set only after the loop, so an exception while creating a table leaves the check to be
  // repeated on the next call. If one table was created now, this handle is done, but the gateway
  // flag stays off until another handle finds all three.
  FRegistryChecked = true;
  // Tables made just now count for the connection only once a later check finds them:
  // a transaction around this one may still take them back.
  if (!created) FGateway->ObjectRegistryTablesFound = true;
}

void TVardokObjectDatabase::OBJECTTYPE_CheckObjectTypeLOCTables(const QString& AObjectType) {
  if (FDatabase) {
    FDatabase->OBJECTTYPE_CheckObjectTypeLOCTables(AObjectType);
    return;
  }
  // Over a bare gateway the registry tables come first, then the tables of the type itself.
  CheckRegistryTables();
  OBJECTTYPE_CheckTablesOn(*FGateway, *FDefinitions, AObjectType, QStringLiteral("LOC_"), true);
}

void TVardokObjectDatabase::OBJECT_PrepareLinkedObjectTypes(const QString& AObjectType, quint8 AOptions) {
  if (FDatabase) {
    // Here "must exist" means known to the definitions (the database's or the
    // system's), as over a bare gateway; the database then registers it.
    if ((AOptions & (1u << otrop_MustExist)) && !FDefinitions->FindObjectType(AObjectType) &&
        !(FSourceDefinitions && FSourceDefinitions->FindObjectType(AObjectType)))
      throw EVardokError::CreateResFmt(2000, {QStringLiteral("Unknown object type ") + AObjectType});
    // The must-exist bit is cleared because the test above has already settled it; the other
    // options pass through unchanged.
    FDatabase->OBJECT_PrepareLinkedObjectTypes(AObjectType, nullptr, QString(),
                                               quint8(AOptions & ~(1u << otrop_MustExist)));
    return;
  }
  // A type already in FDefinitions is not copied again, but its tables are still checked below.
  // The list starts with the requested type, so that one is copied even when there are no linked
  // types to add.
  if (!FDefinitions->FindObjectType(AObjectType)) {
    QStringList types{AObjectType};
    if (FSourceDefinitions) FSourceDefinitions->GetLinkedObjectTypes(AObjectType, types);
    for (const QString& t : types) FDefinitions->AddObjectType(FSourceDefinitions, t);
  }
  // Looked up again to see whether the copy brought the type in. Without the must-exist option an
  // unknown type ends here quietly, and no table is checked for it.
  if (!FDefinitions->FindObjectType(AObjectType)) {
    if (AOptions & (1u << otrop_MustExist))
      throw EVardokError::CreateResFmt(2000, {QStringLiteral("Unknown object type ") + AObjectType});
    return;
  }
  OBJECTTYPE_CheckObjectTypeLOCTables(AObjectType);
}

// When no row is found, ARow is left untouched.
bool TVardokObjectDatabase::OBJECT_ReadLOCREG(const QString& AProjectID, qint32 AObjectID,
                                              TObjectLOCRegistry& ARow) const {
  // The check may create the registry tables, so even this const read can write to the database.
  const_cast<TVardokObjectDatabase*>(this)->CheckRegistryTables();
  // The select list follows the structure's field order, so a position in this list is also the
  // value's position in the row. A null project id is bound as an empty string, since comparing
  // with SQL NULL would match no row.
  QStringList columns;
  const TVClass_FieldDefs* registry = FRegistry->Structures[0]->FieldDefs();
  for (qint32 i = 0; i < registry->Count(); ++i) columns.append(registry->GetFieldName(i));
  // The object as parameters, as the table reads of a load bind it: the select is the
  // same text for every object and stays prepared.
  TVDORowCursor q(*FGateway,
                  FGateway->VDO_CreateSimpleSelect(FGateway->VDO_GetPrefixTabName(QStringLiteral("LOC_LOCREG")), false,
                                                   columns.join(u','),
                                                   QStringLiteral("(PRJ_ID = :P0) AND (LOCID = :P1)"), QString()),
                  {AProjectID.isNull() ? QStringLiteral("") : AProjectID, AObjectID});
  if (!q.Next()) return false;
  // Finds the value by column name, case-sensitively. An absent column or a NULL gives a null
  // string, which the numeric conversions below turn into 0.
  auto text = [&](const char* name) {
    const qint32 i = columns.indexOf(QString::fromLatin1(name));
    if (i < 0) return QString();
    const QVariant v = q.Value(i);
    return v.isNull() ? QString() : v.toString().trimmed();
  };
  // Taken from the arguments: the structure has no PRJ_ID, so that column is not selected.
  ARow.PRJ_ID = AProjectID;
  ARow.LOCID = AObjectID;
  ARow.LOCTYPE = text("LOCTYPE");
  ARow.INVID = text("INVID");
  ARow.OPT_PARAM = text("OPT_PARAM").toInt();
  ARow.XCOORD = text("XCOORD").toDouble();
  ARow.YCOORD = text("YCOORD").toDouble();
  ARow.ZCOORDB = text("ZCOORDB").toDouble();
  ARow.ZCOORDE = text("ZCOORDE").toDouble();
  ARow.SHORTNAME = text("SHORTNAME");
  ARow.LONGNAME = text("LONGNAME");
  ARow.CREADATE = text("PHYSFILE");
  ARow.ProjectGUID = text("ProjectGUID");
  ARow.EPSG = text("EPSG").toInt();
  return true;
}

TObjectLOCRegistry TVardokObjectDatabase::OBJECT_LOCRegistryItemNeeded(const QString& AProjectID,
                                                                       qint32 AObjectID) const {
  // The exception carries project and object as one detail: "P1" and 7 give "P1/7". Both parts are
  // filled in by a single arg call, so a "%2" inside a project id is not replaced in turn.
  TObjectLOCRegistry row;
  // A missing object, not a fault: a web request naming one is answered as such (404).
  if (!OBJECT_ReadLOCREG(AProjectID, AObjectID, row))
    throw EVardokError::CreateResFmt(10266, {QStringLiteral("%1/%2").arg(AProjectID, QString::number(AObjectID))});
  return row;
}

QString TVardokObjectDatabase::OBJECT_ReadDataSequenceBlob(const QString& AProjectID, qint32 AObjectID,
                                                           qint32 ASequence,
                                                           const QString& ARegisterDescriptor) const {
  return DATASEQ_ReadStoredText(*FGateway, ARegisterDescriptor, SQL_GetObjectIDCondition(AProjectID, AObjectID),
                                ASequence);
}

TVClass_Dictionary* TVardokObjectDatabase::DICTIONARY_LoadDictionary(const QString& ADescriptor) const {
  if (ADescriptor.isEmpty()) return nullptr;
  if (FDatabase) return FDatabase->DICTIONARY_LoadDictionary(ADescriptor, 0);
  return TableGetDictionary(ADescriptor);
}
