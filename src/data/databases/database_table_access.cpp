/*
 * Adapts the gateway to callers that hold only texts, selects and table definitions. The settings
 * helpers read from the database object, while the DDL, read and write helpers pack their
 * arguments into the structure the gateway expects: a set with one command, read options, or a
 * table with one record. Nothing is kept between calls, so each result depends on the arguments
 * and the database passed in.
 */
#include "data/databases/database_table_access.h"

#include "model/database/sql_text.h"
#include "model/database/vdo_database.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

bool UsesCustomerProjectManager(const TVDOBASDatabase& ADb) {
  return ADb.DatabaseSettings()->ProjectListDataSource().compare(TVDOBASDatabase::ZELKProjectManagerName(),
                                                                 Qt::CaseInsensitive) == 0;
}

QString DBT_ConfigParam(const TVDOBASDatabase& ADb, const QString& AName) {
  const QStringList* lines = ADb.DatabaseSettings()->ConfigParams();
  if (!lines) return QString();
  for (const QString& line : *lines) {
    const qsizetype eq = line.indexOf(u'=');
    // The first equals sign splits the line, so "a=b=c" gives "b=c" for the name a. A line without
    // one, or starting with one, has no name and is skipped. The first match wins.
    if (eq > 0 && line.left(eq).trimmed().compare(AName, Qt::CaseInsensitive) == 0)
      return line.mid(eq + 1).trimmed();
  }
  return QString();
}

QString DBT_Quote(const TVDOBASDatabase& ADb, const QString& AText) {
  return VDO_QuoteSQLText(AText, ADb.GetProviderType());
}

void DBT_RunDDLCommand(TVDOBASDatabase& ADb, TVDO_DF_DDLCommand& ACommand) {
  TVDO_DF_DDLCommandSet set;
  auto owned = std::make_unique<TVDO_DF_DDLCommand>();
  owned->DDLAction = ACommand.DDLAction;
  owned->TableName = ACommand.TableName;
  owned->TabDef.Assign(ACommand.TabDef);
  owned->TabDefExt.Assign(ACommand.TabDefExt);
  owned->CommandOptions = ACommand.CommandOptions;
  owned->CombinationIndexDefs = ACommand.CombinationIndexDefs;
  set.CommandSet.Add(std::move(owned));
  ADb.VDO_DDLCommandSet(set);
  // The gateway worked on the copy that the set owns, so the results must be taken back before the
  // set goes out of scope.
  const TVDO_DF_DDLCommand& done = *set.CommandSet.At(0);
  ACommand.TabDef.Assign(done.TabDef);
  ACommand.TabExists = done.TabExists;
  ACommand.StrCheckOK = done.StrCheckOK;
}

qint32 DBT_ReadTable(TVDOBASDatabase& ADb, const QString& ASelect, TVClass_Table& ATable,
                     bool AExpand) {
  TReadTableContentOptions options{rtcoo_AllowAlternateOrder};
  if (AExpand) options.Include(rtcoo_ExpandStructure);
  return ADb.ReadTableContent(ASelect, ATable, options);
}

void DBT_RecordActionExecute(TVDOBASDatabase& ADb, TExeCmdAction AAction,
                             const QStringList& AValues, const QString& ATableName,
                             const QString& AKeyField, const TVClass_FieldDefs& AFieldDefs) {
  auto table = TVClass_Table::CreateRoot();
  table->GetTableStructure()->FieldDefs()->AssignClass(&AFieldDefs);
  TVClass_Record* record = table->AppendRecord();
  // Stops at the shorter list: surplus values are ignored, and fields without a value stay as
  // AppendRecord left them.
  for (qint32 i = 0; i < AValues.size() && i < AFieldDefs.Count(); ++i) record->SetValue(i, AValues.at(i));
  ADb.IDCMD_RecordActionExecute(AAction, record, ATableName, AKeyField, AFieldDefs, -1, false);
}
