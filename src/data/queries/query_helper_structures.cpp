// Table structures of query tables: a query table's name (short, or long with the
// "VARDOK" prefix and its group part) becomes a copy of its structure, and a
// condition field its field definition. Structures that are not part of the
// object-type definitions are made once per helper and kept in its cache.

#include "framework/classes/localize_strings.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/queries/query.h"
#include "data/queries/query_helper.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/node_tree.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/parameter_views.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace ots = objecttype_structures;

namespace {

const QString kVardokPrefix = QStringLiteral("VARDOK");

// The rest of AUpper after "VARDOK" and the group part, or a null text.
QString AfterGroup(const QString& AUpper, const char* AGroup) {
  // An upper-case name equal to the prefix alone gives an empty but non-null text, so callers test
  // isNull() to tell "other group" from "this group without a name". "VARDOK_HIS_ABC" with "_HIS_"
  // gives "ABC".
  const QString prefix = kVardokPrefix + QLatin1String(AGroup);
  return AUpper.startsWith(prefix) ? AUpper.mid(prefix.size()) : QString();
}

// A physical table name that may stand in a statement: a plain name, or an owner
// and a plain name.
bool IsPlainTableName(const QString& AName) {
  // Empty parts are kept by the split, so "A..B" counts as three parts and is refused just like
  // "A.B.C"; "OWNER.TAB" goes on to the check of both parts.
  const QStringList parts = AName.split(u'.');
  if (parts.size() > 2) return false;
  for (const QString& p : parts)
    if (!VDO_IsPlainSQLName(p)) return false;
  return true;
}

// The display name doubles as the key of the helper's cache: FindExternalTableStruc compares
// DisplayNameCLDefault with it. Both the description, where there is one, and the structure itself
// get the name.
void SetDisplayName(TVClass_TableStructure* AStructure, const QString& AName) {
  if (TVClass_TableDescription* d = AStructure->Description()) d->SetPlainDisplayName(AName);
  ots::SetupDisplayName(AStructure, AName);
}

// An unknown system name returns false before the target structure is touched.
bool CopySystemStructure(const QString& AName, TVClass_TableStructure* ATableStructure) {
  TV_Vardok* system = FindSystemStructure(AName);
  if (!system) return false;
  ATableStructure->AssignClass(system);
  return true;
}

}  // namespace

// Drops the cache collection itself; AddExternalTableStruc creates a new one when the next
// structure is stored. Pointers returned by the cache methods are invalid afterwards.
void TVClass_VQQueryHelper::FreeRuntimeData() {
  FExternalTableStrucs.reset();
  TV_Vardok::FreeRuntimeData();
}

void TVClass_VQQueryHelper::ClearExternalTableStrucs() {
  if (FExternalTableStrucs) FExternalTableStrucs->FreeAll();
}

// The comparison is exact, so the key must be spelled as it was stored: the upper-case table name,
// or for user SQL the complete prepared statement. The structure stays owned by the cache, which
// is why callers copy it out.
TVClass_TableStructure* TVClass_VQQueryHelper::FindExternalTableStruc(const QString& ADisplayName) const {
  if (!FExternalTableStrucs) return nullptr;
  for (qint32 i = 0; i < FExternalTableStrucs->Count(); ++i) {
    TVClass_TableStructure* s = FExternalTableStrucs->Structure(i);
    if (s && ots::DisplayNameCLDefault(s) == ADisplayName) return s;
  }
  return nullptr;
}

// Stores a copy, so the caller's structure may be temporary. Nothing checks for an existing entry
// of the same name; callers search first, and a search returns the first match.
TVClass_TableStructure* TVClass_VQQueryHelper::AddExternalTableStruc(const TVClass_TableStructure* AStructure,
                                                                     const QString& ADisplayName) {
  if (!FExternalTableStrucs) FExternalTableStrucs = TVClass_TableStructures::CreateRoot();
  auto* s = FExternalTableStrucs->AddClassToCollection<TVClass_TableStructure>();
  s->AssignClass(AStructure);
  SetDisplayName(s, ADisplayName);
  return s;
}

// Resolves the name by trying the groups in a fixed order, from the definitions in memory down to
// a read from the database. ATableStructure receives a copy, so callers may change it without
// touching the definitions or the cache.
bool TVClass_VQQueryHelper::GetQueryTableStructure(TVClass_Database* ADataBase, const QString& ATableName,
                                                   TVQ_DetectTableStructureOptions AOptions, QString& ADisplayName,
                                                   QString& ADataType, TVClass_TableStructure* ATableStructure) {
  // Cleared ahead of every early return, because callers loop over tables with the same strings
  // and a data type left from the previous table would mark the next one as a measurement table.
  ADisplayName.clear();
  ADataType.clear();
  if (!ADataBase || !ATableStructure) return false;
  const TVClass_ObjectTypeDefinitions* defs = ADataBase->ObjectTypeDefinitions();
  const TVClass_MeasurementDescription* mes = ADataBase->MeasurementDescription();
  if (!defs || !mes) return false;
  const QString upper = ATableName.toUpper();

  // Short names are looked up whole, object tables before layer-query tables, and never reach the
  // cache or the database.
  if (!AOptions.Contains(dtsopt_LongTableNames))
    return defs->FindVardokLOCTab(upper, ATableStructure) || defs->FindVardokVLQTab(upper, ATableStructure);

  QString rest;
  // A miss in this group does not end the search: the name fails the other prefixes and can still
  // be read from the database below. The next three groups return their result at once, found or
  // not.
  if (!(rest = AfterGroup(upper, "_LOC_")).isNull() && defs->FindVardokLOCTab(rest, ATableStructure)) return true;
  if (!(rest = AfterGroup(upper, "_HIS_")).isNull()) return defs->FindVardokHISTab(rest, ATableStructure);
  if (!(rest = AfterGroup(upper, "_VLQ_")).isNull()) return defs->FindVardokVLQTab(rest, ATableStructure);
  if (!(rest = AfterGroup(upper, "_ADC_")).isNull()) return defs->FindVardokADCTab(rest, ATableStructure);
  if (!(rest = AfterGroup(upper, "_MES_")).isNull()) {
    if (rest == u"MESREG") {
      // The base structure has to be assigned first, as the extension fields are then added to the
      // caller's copy of it.
      if (!CopySystemStructure(rest, ATableStructure)) return false;
      if (TVClass_FieldDefs* ext = ots::FieldDefs(FindSystemStructure(QStringLiteral("MESREGEXT"))))
        ATableStructure->FieldDefs()->AddCollectionClassItems(ext);
      return true;
    }
    // Eight characters are a three-character data type and a five-character kind: "ABCTAB01"
    // splits into "ABC" and "TAB01". Names of other lengths go on to the steps below.
    if (rest.size() == 8) {
      const QString kind = rest.mid(3);
      if (kind == u"TAB01") {
        ADataType = rest.left(3);
        if (const TVClass_MeasurementDataType* type = mes->DATATYPE_COMPLEX_FindDataType(ADataType)) {
          // The field list is derived from the data type once and cached under the full upper-case
          // name, so different data types get separate entries.
          TVClass_TableStructure* cached = FindExternalTableStruc(upper);
          if (!cached) {
            auto made = TVClass_TableStructure::CreateRoot();
            type->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(made->FieldDefs(), dtfltp_DatabaseTable);
            cached = AddExternalTableStruc(made.get(), upper);
          }
          ATableStructure->AssignClass(cached);
          ADisplayName = type->DisplayNameCLDefault();
          return true;
        }
      } else if (kind == u"VAL01" || kind == u"TXT01" || kind == u"DAT01") {
        // These kinds share one system structure across data types: "ABCVAL01" takes "LDMVAL".
        // ADataType is therefore what tells the caller which data type is meant, and ADisplayName
        // stays empty.
        ADataType = rest.left(3);
        if (mes->DATATYPE_COMPLEX_FindDataType(ADataType))
          return CopySystemStructure(QStringLiteral("LDM") + kind.left(3), ATableStructure);
      }
    }
  }
  if (!(rest = AfterGroup(upper, "_SYS_")).isNull()) {
    if (const TVClass_TableStructures* structures = ADataBase->DatabaseStructures())
      if (const TVClass_TableStructure* s = structures->TableStructureByDescriptor(rest)) {
        ATableStructure->AssignClass(s);
        return true;
      }
  }
  // From here on a statement may be sent to the database; callers that set this option are kept to
  // the structures already known.
  if (AOptions.Contains(dtsopt_DetectVardokTablesOnly)) return false;

  // Any other table of the database, read once. Its name goes into a statement, so
  // only a plain (owner-qualified) name is read; a table the database does not
  // have gives no structure.
  TVClass_TableStructure* cached = FindExternalTableStruc(upper);
  // The cache key is the upper-case name alone, so the read options count only at the first read
  // of a table.
  if (!cached) {
    if (!IsPlainTableName(ATableName) || !ADataBase->VDODatabase()) return false;
    TReadTableContentOptions read;
    if (AOptions.Contains(dtsopt_DetectExternalTimeStampFields)) read.Include(rtcoo_DetectDateTimeFields);
    auto made = TVClass_TableStructure::CreateRoot();
    // Only EVardokError means "no such structure"; other exceptions pass through. A failed read
    // stores nothing, so the next call for the same name asks the database again.
    try {
      ADataBase->VDODatabase()->CreateTabStructureFromTable(ATableName, *made, read);
    } catch (const EVardokError&) {
      return false;
    }
    cached = AddExternalTableStruc(made.get(), upper);
  }
  ATableStructure->AssignClass(cached);
  ADisplayName = upper;
  return true;
}

bool TVClass_VQQueryHelper::FindFieldInQueryTables(TVClass_Database* ADataBase, const QString& AFieldName,
                                                   const QStringList& ATables,
                                                   TVQ_DetectTableStructureOptions AOptions, QString& ATableName,
                                                   QString& ADataType, TVClass_FieldDef* ADataField) {
  // The first dot divides the name: "TAB.FIELD" searches only the table "TAB", case ignored, while
  // "FIELD" searches the tables in list order and the first one that has it wins.
  const qsizetype dot = AFieldName.indexOf(u'.');
  const QString tablePart = dot < 0 ? QString() : AFieldName.left(dot);
  const QString fieldPart = dot < 0 ? AFieldName : AFieldName.mid(dot + 1);
  auto structure = TVClass_TableStructure::CreateRoot();
  for (const QString& table : ATables) {
    ATableName = table;
    if (dot >= 0 && tablePart.compare(table, Qt::CaseInsensitive) != 0) continue;
    QString displayName;
    if (!GetQueryTableStructure(ADataBase, table, AOptions, displayName, ADataType, structure.get())) continue;
    const TVClass_FieldDef* found = structure->FieldDefs()->FindFieldDef(fieldPart);
    if (!found) continue;
    // The target may be null when a caller only wants to know whether, and in which table, the
    // field exists.
    if (ADataField) ADataField->AssignClass(found);
    return true;
  }
  return false;
}

// Prepares the statement in three steps (object placeholders, sample values, owner names) and uses
// the finished text as the cache key. The steps must come before the search, or the stored key
// would not match.
bool TVClass_VQQueryHelper::GetUserSQLTableStructure(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery,
                                                     TVClass_TableStructure* ATableStructure) {
  QString sql = AVQSingleQuery->CheckAlternateSQL();
  // The object placeholders stand for no object; their literals keep the text a
  // statement whether or not the user put quotes around them.
  if (ADataBase && ADataBase->VDODatabase()) sql = ReplaceObjectPlaceholders(ADataBase, sql, QString());
  // Sample values are enough here because only the columns are read, not the rows.
  if (ADataBase && ADataBase->VDODatabase()) sql = ReplaceSampleParams(ADataBase, sql);
  const QString owner = ADataBase && ADataBase->VDODatabase() ? ADataBase->VDODatabase()->DBOwner() : QString();
  sql = AVQSingleQuery->GetTables()->AddDBOwnerNames(owner, sql);
  if (const TVClass_TableStructure* cached = FindExternalTableStruc(sql)) {
    ATableStructure->AssignClass(cached);
    return true;
  }
  if (!ADataBase || !ADataBase->VDODatabase()) return false;
  auto table = TVClass_Table::CreateRoot();
  // No exception is caught, unlike the table read in GetQueryTableStructure: an error raised for a
  // faulty statement reaches the caller instead of becoming false.
  ADataBase->VDODatabase()->ReadTableContent(sql, *table, {rtcoo_ExpandStructure, rtcoo_GetStructureOnly});
  TVClass_TableStructure* structure = table->GetTableStructure();
  // Mapping and renaming are done before the structure is cached, so a later hit returns the
  // finished fields without repeating either.
  if (const TVClass_ObjectTypeDefinitions* defs = ADataBase->ObjectTypeDefinitions())
    defs->UserSQLFieldMapping(AVQSingleQuery->GetUserSQL()->GetUserSQLFieldMapping()->FieldMapping(), structure);
  structure->FieldDefs()->RenameDotFieldNames();
  ATableStructure->AssignClass(AddExternalTableStruc(structure, sql));
  return true;
}

namespace {

// "<digits>" after the last "_" of a name: the suffix a driver adds to a repeated column.
QString WithoutDuplicateSuffix(const QString& AName) {
  // "NAME_1" gives "NAME" and "A_B_2" gives "A_B"; "NAME_", "_1" and "NAME_X" give a null text. A
  // genuine field name can end in a number too, so the caller tries the full name first.
  const qsizetype underscore = AName.lastIndexOf(u'_');
  if (underscore <= 0 || underscore == AName.size() - 1) return QString();
  bool number = false;
  AName.mid(underscore + 1).toInt(&number);
  return number ? AName.left(underscore) : QString();
}

}  // namespace

void TVClass_VQQueryHelper::DetectResultTableStructure(TVClass_Database* ADataBase,
                                                       TVClass_VQSingleQuery* AVQSingleQuery, const QString& ASQL,
                                                       TVClass_Table* AResultTable, quint32 AOptions,
                                                       const QString& AFieldNames, const QString& ASeparator) {
  // The condition is simply appended, so ASQL must end where a WHERE clause may follow, without a
  // WHERE or ORDER BY of its own. It matches no row, but the columns still come back.
  Gateway(ADataBase).ReadTableContent(ASQL + QStringLiteral(" WHERE ") + QStringLiteral("1=2"), *AResultTable,
                                      {rtcoo_ExpandStructure, rtcoo_GetStructureOnly});
  QStringList tables;
  AVQSingleQuery->GetTables()->GetTableNames(tables);
  DetectTableStructure(ADataBase, AResultTable, tables, AVQSingleQuery->GetDetectTableStructureOptions(), AOptions,
                       AFieldNames, ASeparator);
}

// Matches the result columns to fields of the query tables and copies the stored properties over.
// Columns without a match keep the definition the database read gave them, apart from a name taken
// from AFieldNames.
void TVClass_VQQueryHelper::DetectTableStructure(TVClass_Database* ADataBase, TVClass_Table* AResultTable,
                                                 const QStringList& ATables, TVQ_DetectTableStructureOptions ADetect,
                                                 quint32 AOptions, const QString& AFieldNames,
                                                 const QString& ASeparator) {
  QStringList names;
  // Blank items are dropped before positions are counted: "A,,B" names the first two columns A and
  // B.
  for (const QString& item : AFieldNames.split(u','))
    if (!item.trimmed().isEmpty()) names.append(item.trimmed());
  QStringList qualified = names;
  // Without given names the columns are taken to be all fields of the tables in order: T1 with X
  // and Y, then T2 with X, gives "T1.X", "T1.Y", "T2.X".
  if (names.isEmpty()) {
    auto structure = TVClass_TableStructure::CreateRoot();
    for (const QString& table : ATables) {
      QString displayName, dataType;
      if (!GetQueryTableStructure(ADataBase, table, ADetect, displayName, dataType, structure.get())) {
        // One unresolved table has an unknown number of columns and would shift the positions
        // after it, so the whole list is given up and no column gets a table part.
        qualified.clear();
        break;
      }
      for (qint32 k = 0; k < structure->FieldDefs()->Count(); ++k)
        qualified.append(table + u'.' + structure->FieldDefs()->FieldDef(k)->Field_Name());
    }
  }

  const TVClass_MeasurementDescription* mes = ADataBase ? ADataBase->MeasurementDescription() : nullptr;
  bool timeStamps = false;
  auto found = TVClass_FieldDef::CreateRoot();
  TVClass_FieldDefs* fields = AResultTable->FieldDefs();
  for (qint32 i = 0; i < fields->Count(); ++i) {
    TVClass_FieldDef* D = fields->FieldDef(i);
    if (i < names.size()) D->SetField_Name(names.at(i));
    const QString tablePart = i < qualified.size() && qualified.at(i).contains(u'.')
                                  ? qualified.at(i).left(qualified.at(i).indexOf(u'.'))
                                  : QString();
    QString T, M;
    auto lookup = [&](const QString& AName) {
      if (FindFieldInQueryTables(ADataBase, AName, ATables, ADetect, T, M, found.get())) return true;
      return !AName.contains(u'.') && !tablePart.isEmpty() &&
             FindFieldInQueryTables(ADataBase, tablePart + u'.' + AName, ATables, ADetect, T, M, found.get());
    };
    bool hit = lookup(D->Field_Name());
    // The shortened name is tried only after the full one fails, so a field really called "TEMP_2"
    // is not mistaken for a repeated "TEMP".
    if (!hit) {
      const QString shorter = WithoutDuplicateSuffix(D->Field_Name());
      hit = !shorter.isEmpty() && lookup(shorter);
    }
    if (!hit) continue;
    const TVClass_FieldDef* F = found.get();
    if (!M.isEmpty() && mes)
      if (const TVClass_MeasurementDataType* type = mes->DATATYPE_COMPLEX_FindDataType(M))
        timeStamps = timeStamps || type->INFO_UseTimeStamp();
    // A data type takes precedence over the table name: with separator ":" a field VALUE of data
    // type "ABC" becomes "ABC:VALUE", and one of a table without a data type becomes the table
    // name, ":" and the field.
    if (AOptions & 1u) D->SetField_Name((M.isEmpty() ? T : M) + ASeparator + F->Field_Name());
    D->SetField_Type(F->Field_Type());
    D->SetField_Opt(F->Field_Opt());
    if (M.isEmpty()) D->SetMesParamNegativeAllowed(true);
    D->SetField_PlainLong(F->Field_PlainLong());
    D->Field_LongLocalizeStrings()->SetupNew(F->Field_Long());
    D->SetField_Dic(F->Field_Dic());
    if (!F->Field_Dic().isEmpty() && ADataBase) ADataBase->DICTIONARY_LoadDictionary(F->Field_Dic(), 0);
    D->SetField_Grp(F->Field_Grp());
    D->SetField_Unit(F->Field_Unit());
    D->SetField_Fmt(F->Field_Fmt());
    D->SetField_Def(F->Field_Def());
    if (AOptions & 2u) D->Field_ParameterViews()->AssignClass(F->Field_ParameterViews());
  }
  // Runs after the loop because the date column can stand before the measurement column that sets
  // the flag.
  if (timeStamps && ADataBase && ADataBase->VDODatabase()) {
    // The search finds the column only under its "table:SMPDATE" name, which the renaming above
    // produces with bit 1 set and ":" as separator.
    const QString smpDate = ADataBase->VDODatabase()->VDO_GetPrefixTabName(QStringLiteral("MES_MESREG")) +
                            QStringLiteral(":SMPDATE");
    if (TVClass_FieldDef* d = fields->FindFieldDef(smpDate)) d->MES_SMPDateToTimeStamp();
  }
}

void TVClass_VQQueryHelper::MakeGoodTableStructureSQL(TVClass_Database* ADataBase, TVClass_VQTables* AVQTables,
                                                      TVClass_Table* ADataBaseTable) {
  // With these options no table is read from the database, so columns of foreign tables keep the
  // definition they came with.
  const TVQ_DetectTableStructureOptions options{dtsopt_LongTableNames, dtsopt_DetectVardokTablesOnly};
  QStringList tables;
  AVQTables->GetTableNames(tables);
  auto stored = TVClass_FieldDef::CreateRoot();
  TVClass_FieldDefs* fields = ADataBaseTable->FieldDefs();
  for (qint32 i = 0; i < fields->Count(); ++i) {
    TVClass_FieldDef* field = fields->FieldDef(i);
    bool hit = false;
    // A dotted name is looked up in its own table only. A bare name is tried with each table in
    // turn, so for a name found in several tables the order of the query's tables decides.
    if (field->Field_Name().contains(u'.')) {
      hit = FieldDefNeeded(ADataBase, field->Field_Name(), options, stored.get());
    } else {
      for (const QString& table : tables)
        if ((hit = FieldDefNeeded(ADataBase, table + u'.' + field->Field_Name(), options, stored.get()))) break;
    }
    if (hit) field->AssignClass(stored.get());
  }
}

void TVClass_VQQueryHelper::BuildTableParameters(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery,
                                                 TVClass_VardokTree* ATree, TLTO_BuildFieldListOptions ATVOptions,
                                                 const QString& AUnitSystem) {
  // The option values are bit numbers, not masks, hence the shift here and where flags are added
  // below.
  auto has = [&](TLTO_BuildFieldListOption AOption) { return (ATVOptions & (1u << AOption)) != 0; };
  auto structure = TVClass_TableStructure::CreateRoot();
  if (AVQSingleQuery->GetQueryType() == gqsqt_UserSQL) {
    if (!GetUserSQLTableStructure(ADataBase, AVQSingleQuery, structure.get())) return;
    TVClass_VardokTreeNode* node = ATree->AddNameNode(nullptr, AVQSingleQuery->QueryName(), 163, nullptr);
    structure->FieldDefs()->AddFieldNamesToTree(ATree, node, ATVOptions, QString());
    return;
  }
  QStringList tables;
  AVQSingleQuery->GetTables()->GetTableNames(tables);
  for (const QString& table : tables) {
    QString displayName, dataType;
    // A table that cannot be resolved is left out of the tree; the remaining ones are still shown.
    if (!GetQueryTableStructure(ADataBase, table, AVQSingleQuery->GetDetectTableStructureOptions(), displayName,
                                dataType, structure.get()))
      continue;
    const bool dataTypeTable = !dataType.isEmpty();
    // The two options are opposites, so setting both leaves no table at all.
    if ((dataTypeTable && has(lbtvo_DatTypeTabsExcluse)) || (!dataTypeTable && has(lbtvo_DatTypeTabsOnly))) continue;
    // The conversion changes the local copy only; cached structures and the object-type
    // definitions keep their units.
    if (AVQSingleQuery->GetQueryType() == gqsqt_UserTemplate && !AUnitSystem.isEmpty())
      structure->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
    // Only data-type "TAB01" tables and tables read from the database bring a display name along;
    // the others fall back to the name in their structure.
    if (displayName.isEmpty()) displayName = ots::DisplayNameCLDefault(structure.get());
    TVClass_VardokTreeNode* node =
        ATree->AddNameDescriptorNode(nullptr, displayName, table, structure->GetImageIndex(), nullptr);
    // Copied for each table, so that the prefix flag set for one table does not carry over to the
    // next.
    TLTO_BuildFieldListOptions options = ATVOptions;
    QString prefix;
    // For a measurement table the data type wins over the table name when both prefix options are
    // set; other tables get a prefix only from lbtvo_AppendTabDesc.
    if (has(lbtvo_AppendDatTypeDesc) && dataTypeTable) {
      prefix = dataType;
      options |= 1u << lbtvo_PrefixDelCharDD;
    } else if (has(lbtvo_AppendTabDesc)) {
      prefix = table;
      options |= 1u << lbtvo_PrefixDelCharDD;
    }
    structure->FieldDefs()->AddFieldNamesToTree(ATree, node, options, prefix);
  }
}
