/*
 * Carries out the databases' requests on queries that they know only as TV_Vardok objects. Apart
 * from IsQuery, methods that receive a query pass it through AsQuery, which turns a wrong object
 * into an error before anything is read or changed. The model has no fields, so what a call
 * changes lives in the query itself: Execute runs it, and ResultHasObject and AddResultObject work
 * on the result that the query holds.
 */
#include "data/queries/query_database_model.h"

#include "core/vardok_error.h"
#include "data/databases/database_query_model.h"
#include "data/queries/query.h"
#include "data/queries/query_helper.h"
#include "data/queries/system_queries.h"
#include "framework/persistent/string_list.h"

namespace {

// The cast is made on the address, so a mismatch gives null and can be reported as
// IERR_NOT_A_QUERY instead of a std::bad_cast.
TVClass_VQQuery& AsQuery(TV_Vardok& AObject) {
  auto* q = dynamic_cast<TVClass_VQQuery*>(&AObject);
  if (!q) throw EVardokError::CreateStr(QStringLiteral("IERR_NOT_A_QUERY"));
  return *q;
}
// Drops const just to reuse the check above, then hands the query back as const, so callers cannot
// change it through this overload.
const TVClass_VQQuery& AsQuery(const TV_Vardok& AObject) { return AsQuery(const_cast<TV_Vardok&>(AObject)); }

class TDatabaseQueryModel final : public IDatabaseQueryModel {
 public:
  // The one test that answers false for a foreign object instead of throwing, so it can be asked
  // before the other methods.
  bool IsQuery(const TV_Vardok& AObject) const override {
    return dynamic_cast<const TVClass_VQQuery*>(&AObject) != nullptr;
  }

  TQueryFacts Facts(const TV_Vardok& AQuery) const override {
    const TVClass_VQQuery& q = AsQuery(AQuery);
    TQueryFacts f;
    f.QueryName = q.QueryName();
    f.QueryType = q.GetQueryType();
    f.ResultType = q.GetQueryResultType();
    f.ObjectDescriptor = q.ObjectDescriptor;
    f.ReplaceDefaultQuery = q.ReplaceDefaultVardokQuery();
    f.DefaultQueryName = q.DefaultVardokQueryName();
    // The configuration and its nested parts are read without a null test, so the query must have
    // been through InitProperties. The query's own conditions and the node conditions are handed
    // on separately.
    const TVClass_VQConfig* config = q.GetQueryConfig();
    f.QueryConditions = config->QueryConditions()->Strings();
    f.ParentNodeType = config->ConfigSysExecute()->ParentNodeType();
    f.NodeConditions = config->ConfigSysExecute()->NodeConditions()->Strings();
    return f;
  }

  void SetQueryName(TV_Vardok& AQuery, const QString& AName) const override { AsQuery(AQuery).SetQueryName(AName); }

  // Gives an empty vector when there is no list of system queries. The pointers are borrowed: the
  // caller must not delete them. Their order is that of the list.
  std::vector<TV_Vardok*> SystemQueries() const override {
    std::vector<TV_Vardok*> queries;
    if (const TVClass_VQSystemQueries* list = VQSystemQueries())
      for (qint32 i = 0; i < list->Count(); ++i) queries.push_back(list->SystemQuery(i)->GetVQQuery());
    return queries;
  }

  // Ownership passes to the caller. Only the name is set here; type, descriptor and contents
  // follow through the other calls.
  std::unique_ptr<TV_Vardok> NewQuery(const QString& AName) const override {
    auto query = TVClass_VQQuery::CreateRoot();
    query->SetQueryName(AName);
    return query;
  }

  void InitLocTypeQuery(TV_Vardok& AQuery, const QString& ALocType, const QString& APrefix) const override {
    AsQuery(AQuery).InitLocTypeQuery(ALocType, APrefix);
  }

  void InitInvTypeQuery(TV_Vardok& AQuery, const QString& AInvType, qint32 ARegTyp,
                        const QString& APrefix) const override {
    AsQuery(AQuery).InitInvTypeQuery(AInvType, ARegTyp, APrefix);
  }

  void SetQueryType(TV_Vardok& AQuery, quint8 AQueryType) const override {
    // The caller passes a plain number, which must be a value of TVQ_QueryType because the cast
    // does not check it.
    AsQuery(AQuery).SetQueryType(static_cast<TVQ_QueryType>(AQueryType));
  }

  void SetObjectDescriptor(TV_Vardok& AQuery, const QString& ADescriptor) const override {
    AsQuery(AQuery).ObjectDescriptor = ADescriptor;
  }

  void SetOnlyIfResultsExists(TV_Vardok& AQuery) const override {
    // Can only switch the flag on; this model has no call that clears it.
    AsQuery(AQuery).GetQueryConfig()->ConfigSysExecute()->SetOnlyIfResultsExists(true);
  }

  void Execute(TVClass_Database& ADatabase, TV_Vardok& AQuery, const TVClass_ProjectParams* AProjectParams,
               TVQ_ParamsSourceOptions AParamsSourceOptions, const QString& AUnitSystem,
               TConvertValuesOptions AConvertValuesOptions) const override {
    // The runner lives for this one call.
    auto runner = TVClass_VQVOMQuery::CreateRoot();
    runner->ExecuteVOMQuery(&ADatabase, &AsQuery(AQuery), AProjectParams, AParamsSourceOptions, AUnitSystem,
                            AConvertValuesOptions);
  }

  bool ResultHasObject(const TV_Vardok& AQuery, const QString& AProjectID, qint32 AObjectID) const override {
    // An object is identified by project id and object id together, as an object number alone can
    // occur in several projects.
    return AsQuery(AQuery).GetQueryResult()->Objects()->FindLocationObject(AProjectID, AObjectID) != nullptr;
  }

  void AddResultObject(TV_Vardok& AQuery, const TVClass_ProjectParams& AProjectParams, const QString& AProjectID,
                       qint32 AObjectID, const QString& AName) const override {
    TVClass_VQResult* result = AsQuery(AQuery).GetQueryResult();
    // The project is entered before the object that refers to it by id. AProjectParams and
    // AProjectID must therefore mean the same project. Whether the object is already there is not
    // asked here; ResultHasObject answers that.
    result->CheckAddProject(&AProjectParams);
    result->Objects()->AddLocationObject(AProjectID, AObjectID, AName);
  }
};

}  // namespace

std::unique_ptr<IDatabaseQueryModel> CreateDatabaseQueryModel() { return std::make_unique<TDatabaseQueryModel>(); }
