/*
 * Caches the rows of a database's project table as lists of "column=value" lines and answers
 * lookups on them by position or GUID. Initialize comes first: it keeps the database pointer,
 * which is not owned, and fills the list the lookups read. BuildObjectTypeProjectQueries needs
 * that pointer but not the cached rows, since it asks the database afresh. It leaves the making of
 * each query to a hook shared by the whole process.
 */
#include "data/databases/project_manager.h"

#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/database_hooks.h"
#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

QString TVardokProjectItem::Value(const QString& AColumn) const {
  for (const QString& line : FFieldValues) {
    // The first '=' ends the column name, so a value may hold more of them: "PRJ_NAME=A=B" gives
    // "A=B".
    const qsizetype eq = line.indexOf(u'=');
    if (eq >= 0 && line.left(eq).compare(AColumn, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return QString();
}

void TVardokProjectManager::Initialize(TVDOBASDatabase* AVDODatabase) {
  FDatabase = AVDODatabase;
  // Emptied before the checks, so a closed database or a missing table leaves no rows of the
  // previous one. Item pointers handed out earlier end here.
  FProjectList.clear();
  if (!FDatabase || !FDatabase->IsOpen()) return;
  if (!FDatabase->VDO_TableExists(QLatin1String(kProjectTableName))) return;
  const QString sql = QStringLiteral("SELECT * FROM ") +
                      FDatabase->VDO_GetSchemaTabName(QLatin1String(kProjectTableName)) +
                      QStringLiteral(" ORDER BY PRJ_NAME");
  auto table = TVClass_Table::CreateRoot();
  FDatabase->ReadUnstructuredTableData(sql, *table, {});
  const TVClass_FieldDefs* defs = table->FieldDefs();
  for (qint32 row = 0; row < table->GetRecordCount(); ++row) {
    // Each row makes one item, so an item's index is also its position in the list.
    auto item = std::make_unique<TVardokProjectItem>(row);
    const TVClass_Record* rec = table->GetRecord(row);
    for (qint32 c = 0; c < defs->Count(); ++c) {
      const QString value = rec->GetValue(c);
      if (!value.isEmpty()) item->FieldValues().append(defs->FieldDef(c)->Field_Name().toUpper() + u'=' + value);
    }
    FProjectList.push_back(std::move(item));
  }
}

TVardokProjectItem* TVardokProjectManager::GetProjectItemByIndex(qint32 AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return FProjectList[size_t(AIndex)].get();
}

TVardokProjectItem* TVardokProjectManager::FindProjectItem(const QString& AProjectGUID) const {
  for (const auto& item : FProjectList)
    if (item->GUID().compare(AProjectGUID, Qt::CaseInsensitive) == 0) return item.get();
  return nullptr;
}

namespace {
// The local static is built on first use, so a hook can be set even while other globals are still
// being initialized.
TObjectTypeProjectQueryHook& ProjectQueryHook() {
  static TObjectTypeProjectQueryHook hook;
  return hook;
}
}  // namespace

void SetObjectTypeProjectQueryHook(TObjectTypeProjectQueryHook AHook) { ProjectQueryHook() = std::move(AHook); }
const TObjectTypeProjectQueryHook& ObjectTypeProjectQueryHook() { return ProjectQueryHook(); }

void TVardokProjectManager::BuildObjectTypeProjectQueries(TVardokQueryList& AQueryList,
                                                          const TVClass_ObjectTypeDefinitions& AOTDefinitions) const {
  AQueryList.clear();
  if (!FDatabase || !FDatabase->IsOpen()) return;
  TObjectTypeProjectQueryNames names;
  names.RegistryTable = FDatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG"));
  names.ProjectTable = FDatabase->VDO_GetSchemaTabName(QLatin1String(kProjectTableName));
  QStringList types;
  // The inner join keeps only types of objects whose project has a row in the project table.
  // Passing all the names in one arg call means that a '%' inside a name is not expanded again.
  FDatabase->ReadFieldValues(QStringLiteral("SELECT Distinct(%1) FROM %2 INNER JOIN %3 ON %4 = %5")
                                 .arg(names.RegistryTable + QStringLiteral(".LOCTYPE"), names.ProjectTable,
                                      names.RegistryTable, names.ProjectTable + QStringLiteral(".VARDOKGUID"),
                                      names.RegistryTable + QStringLiteral(".ProjectGUID")),
                             types);
  for (const QString& type : types) {
    if (!AOTDefinitions.FindObjectTypeDataStructure(type, 1)) continue;
    const QString desc = AOTDefinitions.FindObjectTypeDataStructureDesc(type, 1);
    // The descriptor comes from the definitions and names a table in the statement.
    if (!VDO_IsPlainSQLName(desc)) throw EVardokError::CreateStr(QStringLiteral("Invalid table name: LOC_") + desc);
    // Tested inside the loop, so a missing hook is an error only once a type needs a query.
    if (!ProjectQueryHook()) throw EVardokError::CreateStr(QStringLiteral("The query model is not installed."));
    const TVClass_ObjectType* objectType = AOTDefinitions.FindObjectType(type);
    // A type without a definition object shows its raw name. The registry and project table names
    // stay the same for every round.
    names.DisplayName = objectType ? objectType->DisplayNameCLDefault() : type;
    names.ObjectTable = FDatabase->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_") + desc);
    AQueryList.push_back(ProjectQueryHook()(names));
  }
}
