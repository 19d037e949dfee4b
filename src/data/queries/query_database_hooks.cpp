#include "data/queries/query_database_hooks.h"

#include "core/vardok_error.h"
#include "data/databases/database_hooks.h"
#include "data/databases/database_query_model.h"
#include "data/queries/query.h"
#include "data/queries/query_database_model.h"
#include "data/queries/query_model.h"
#include "data/queries/query_where.h"

namespace {

// Objects of one type over all projects: the object table joined with the registry
// and, through it, with the project table; positions and ids from the registry.
std::unique_ptr<TV_Vardok> BuildObjectTypeProjectQuery(const TObjectTypeProjectQueryNames& N) {
  auto query = TVClass_VQQuery::CreateRoot();
  query->SetQueryResultType(gqqrt_loc);
  query->SetQueryExecuteType(gqqet_sqlselect);
  query->SetQueryName(N.DisplayName);
  TVClass_VQSingleQuery* single = query->SingleQueries()->AddQuery();
  single->SetQueryType(gqsqt_UserTemplate);
  single->GetTables()->AddTables({N.ObjectTable, N.RegistryTable, N.ProjectTable});
  const QString& o = N.ObjectTable;
  const QString& r = N.RegistryTable;
  const QString& p = N.ProjectTable;
  single->GetTemplateJoin()->SetFrom(o + QStringLiteral(" INNER JOIN (") + r + QStringLiteral(" INNER JOIN ") + p +
                                     QStringLiteral(" ON ") + r + QStringLiteral(".ProjectGUID = ") + p +
                                     QStringLiteral(".VARDOKGUID) ON (") + o + QStringLiteral(".PRJ_ID = ") + r +
                                     QStringLiteral(".PRJ_ID) AND (") + o + QStringLiteral(".LOCID = ") + r +
                                     QStringLiteral(".LOCID)"));
  single->SetDefaultTemplateFieldsToTable(r, templateFields_Dest);
  single->GetVisuals()->AddVisual(r + QStringLiteral(".LONGNAME"));
  for (const char* f : {".INVID", ".LONGNAME", ".SHORTNAME"})
    single->GetResultFields()->AddResultField(r + QLatin1String(f));
  return query;
}

}  // namespace

void VQ_InstallDatabaseHooks() {
  SetDatabaseQueryModel(CreateDatabaseQueryModel());
  SetObjectTypeProjectQueryHook(BuildObjectTypeProjectQuery);
  SetQueryProjectChangeHook([](TV_Vardok& AQuery, bool AGroup, const QString& ADatabaseName,
                               const QString& ASourcePrjID, const QString& ADestPrjID) {
    auto* query = dynamic_cast<TVClass_VQQuery*>(&AQuery);
    if (!query) throw EVardokError::CreateStr(QStringLiteral("The stored definition is no query."));
    if (AGroup)
      query->ChangeGroupProjectParams(ADatabaseName, ADestPrjID);
    else
      query->ChangeQueryPrjID(ASourcePrjID, ADestPrjID);
  });
  SetDictionaryRowConditionHook([](TV_Vardok& ACondition) {
    auto* where = dynamic_cast<TVClass_VQWhere*>(&ACondition);
    if (!where) throw EVardokError::CreateStr(QStringLiteral("The dictionary's row condition cannot be applied."));
    // A stored condition has no run to supply parameter values: a required one left
    // open cannot restrict, and reading every row would offer excluded codes. An
    // optional one drops out, as in any query.
    where->CheckFinalConditions();
    bool open = false;
    where->ForEachAnd([&](TVClass_VQAnd* a) {
      open = open || (a->IsParam() && a->ParamRequired() && a->FinalCondition.isEmpty());
    });
    if (open) throw EVardokError::CreateStr(QStringLiteral("The dictionary's row condition has an open parameter."));
    return where->GetWhereClausel(TVQ_QueryBuildSQLOptions{qbusqlo_Execute}, false);
  });
}
