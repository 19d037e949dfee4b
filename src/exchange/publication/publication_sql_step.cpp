#include "exchange/publication/publication_sql_step.h"

#include "core/messages.h"
#include "core/process_values.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/queries/query_helper.h"
#include "data/queries/query_model.h"
#include "exchange/publication/publication_method_user_config.h"
#include "objectmanager/publication_node_access.h"
#include "exchange/publication/sql_params.h"
#include "model/database/command_model.h"
#include "model/database/user_restrictions.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/tv_property.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"

VARDOK_IMPLEMENT_CLASS(TVClass_PublicationWebConfig, TV_Vardok, 1705, {1, "StyleDescription", "TV_PropertyMemo"})
VARDOK_IMPLEMENT_CLASS(TVFrame_PublicationElementSQLExecute_Options, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TVClass_PublicationElementSQLExecute, TVClass_PublicationElement, 1193,
                       {6, "SQLExecute", "TVClass_SQLExecute"},
                       {7, "ProceedChilds", "TV_PropertyByte"},
                       {8, "SelectData", "TV_PropertyByte"},
                       {9, "UserRestrictions", "TVClass_UserRestrictions"},
                       {10, "WebConfig", "TVClass_PublicationWebConfig"})

namespace {
TFieldType BindFieldType(TVardokFieldType AType) {
  switch (AType) {
    case vardft_Int:
    case vardft_Double: return ftFloat;
    case vardft_Date: return ftDate;
    case vardft_TimeStamp: return ftDateTime;
    default: return ftWideString;
  }
}

// Runs an action statement with its bound values as one command of the gateway.
void ExecuteWithBinds(TVDOBASDatabase& AGateway, const TSQLWithParams& AStatement) {
  if (AStatement.Binds.isEmpty()) {
    AGateway.ExecuteSQL(AStatement.SQL);
    return;
  }
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = AStatement.SQL;
  TVDO_DF_DataRecord* row = cmd->AppendRecord();
  for (qint32 i = 0; i < AStatement.Binds.size(); ++i) {
    const TSQLBind& bind = AStatement.Binds.at(i);
    cmd->TabDef.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("P") + QString::number(i), bind.Type, 0, 0,
                                                       BindFieldType(bind.Type), i));
    row->SetStringValue(i, bind.Text);
  }
  set.CommandSet.Add(std::move(cmd));
  AGateway.VDO_ExecuteCommandSet(set);
}
}  // namespace

// ---- Web style ---------------------------------------------------------------------------

void TVClass_PublicationWebConfig::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyMemo>(1);
}

QString TVClass_PublicationWebConfig::GetUserClassName() const { return GetMsgText(11131); }

// ---- SQL step ----------------------------------------------------------------------------

void TVClass_PublicationElementSQLExecute::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SQLExecute>(6);
  InitProperty<TV_PropertyByte>(7);
  InitProperty<TV_PropertyByte>(8);
  InitVardokClass<TVClass_UserRestrictions>(9);
  InitVardokClass<TVClass_PublicationWebConfig>(10);
}

QString TVClass_PublicationElementSQLExecute::GetUserClassName() const {
  return Name().isEmpty() ? GetMsgText(2287) : Name();
}

TV_VardokClass TVClass_PublicationElementSQLExecute::GetExecuteOptionsClass() const {
  return GetSQLExecute()->SQLParamsDef()->SQLParams()->Count() > 0
             ? TVFrame_PublicationElementSQLExecute_Options::StaticClass()
             : nullptr;
}

TVClass_SQLExecute* TVClass_PublicationElementSQLExecute::GetSQLExecute() const {
  return GetObjectAs<TVClass_SQLExecute>(6);
}
TVClass_UserRestrictions* TVClass_PublicationElementSQLExecute::GetUserRestrictions() const {
  return GetObjectAs<TVClass_UserRestrictions>(9);
}
TVClass_PublicationWebConfig* TVClass_PublicationElementSQLExecute::GetWebConfig() const {
  return GetObjectAs<TVClass_PublicationWebConfig>(10);
}

bool TVClass_PublicationElementSQLExecute::Execute(TVClass_Database* Database, TV_Vardok* VOMClass) {
  if (!Database || !Database->VDODatabase()) return true;
  const TVClass_SQLCommand* command =
      GetSQLExecute()->SQLCommands()->FindCommand(Database->VDODatabase()->GetProviderType());
  if (!command) return true;
  if (ProceedChilds()) {
    const TPublicationNodeAccess& access = PublicationNodeAccess();
    const qint32 count = VOMClass && access.ChildCount ? access.ChildCount(VOMClass) : 0;
    for (qint32 i = 0; i < count; ++i) {
      ExecuteForNode(Database, command->SQL(), access.Child ? access.Child(VOMClass, i) : nullptr);
      if (GlobalAbortFlag) return false;
    }
  } else {
    ExecuteForNode(Database, command->SQL(), VOMClass);
  }
  return true;
}

void TVClass_PublicationElementSQLExecute::ExecuteForNode(TVClass_Database* Database, const QString& ASQL,
                                                          TV_Vardok* ANode) {
  auto* method = dynamic_cast<TVClass_PublicationMethodUserConfig*>(
      GetParentClass(TVClass_PublicationMethodUserConfig::StaticClass()));
  if (!method) return;
  try {
    TVDOBASDatabase& gateway = *Database->VDODatabase();
    auto tables = TVClass_VQTables::CreateRoot();
    QStringList names;
    GetSQLExecute()->TableNames()->GetTableNames(names);
    for (const QString& name : names) {
      const QString parsed = ParseIDs(ANode, name);
      if (!tables->HasTable(parsed)) tables->AddTable(parsed);
    }
    QString sql = tables->AddDBOwnerNames(gateway.DBOwner(), ASQL);
    sql = ParseIDs(ANode, sql);
    const TSQLWithParams statement = method->AssignSQLParams(sql);
    if (SelectData()) {
      method->PrepareSelectData();
      TVClass_Table* selected = method->SelectedData();
      if (selected->FieldDefs()->Count() > 0) {
        auto rows = TVClass_Table::CreateRoot();
        rows->FieldDefs()->AssignClass(selected->FieldDefs());
        gateway.ReadTableContent(statement.SQL, statement.BindValues(), *rows, {});
        selected->GetTableData()->AppendRecords(rows->GetTableData());
      } else {
        gateway.ReadTableContent(statement.SQL, statement.BindValues(), *selected,
                                 TReadTableContentOptions{rtcoo_ExpandStructure});
        method->VQQueryHelper()->MakeGoodTableStructureSQL(Database, tables.get(), selected);
      }
    } else {
      ExecuteWithBinds(gateway, statement);
    }
  } catch (const std::exception&) {
    if (!GetSQLExecute()->IgnoreSQLError()) throw;
  }
}

QString TVClass_PublicationElementSQLExecute::PrepareForWebExecute(TVClass_Database* ADatabase) const {
  const TVClass_SQLCommand* command =
      ADatabase && ADatabase->VDODatabase()
          ? GetSQLExecute()->SQLCommands()->FindCommand(ADatabase->VDODatabase()->GetProviderType())
          : nullptr;
  if (!command) throw EVardokError::CreateResFmt(10335, EC_WebService_Config_Error, {GetUserClassName()});
  return GetSQLExecute()->TableNames()->AddDBOwnerNames(ADatabase->VDODatabase()->DBOwner(), command->SQL());
}
