#pragma once
// TVClass_VQQuery: one stored query with its single queries, configuration, last
// result, pre-selections, favoured layouts, map-layer settings and user
// restrictions; the operations that build typical queries from templates, turn
// object ids into a result and answer questions about the result.
//
// Only group queries store their result: any other query detaches it while it is
// written, so it reloads empty.

#include <QString>
#include <QStringList>
#include <memory>

#include "data/queries/query_config.h"
#include "data/queries/query_model.h"
#include "data/queries/query_result.h"
#include "data/queries/query_types.h"
#include "data/queries/selectors.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_UserRestrictions;
class TVClass_MeasurementDescription;

class TVClass_VQQuery : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_VQQuery, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  void InitHelp() override;
  void BeforeTVStore() override;
  void AfterTVStore() override;
  QString GetUserClassName() const override { return GetMsgText(2384); }
  qint32 GetImageIndex() const override { return 90; }
  quint16 GetClassChangeMsg() const override { return 305; }
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // Version 3 streams hold 8-bit texts; version 2 and older hold the legacy query
  // object, which is converted into the query tree.
  void LoadVardokClassFromStream(TVardokStream& S) override;

  QString QueryName() const { return GetPVString(1); }
  void SetQueryName(const QString& V) { SetPVString(1, V); }
  TVQ_QueryType GetQueryType() const { return static_cast<TVQ_QueryType>(GetPVByte(2)); }
  void SetQueryType(TVQ_QueryType V) { SetPVByte(2, V); }
  TVQ_QueryExecuteType GetQueryExecuteType() const { return static_cast<TVQ_QueryExecuteType>(GetPVByte(3)); }
  void SetQueryExecuteType(TVQ_QueryExecuteType V) { SetPVByte(3, V); }
  TVQ_QueryResultType GetQueryResultType() const { return static_cast<TVQ_QueryResultType>(GetPVByte(4)); }
  void SetQueryResultType(TVQ_QueryResultType V) { SetPVByte(4, V); }
  TVClass_VQConfig* GetQueryConfig() const { return GetObjectAs<TVClass_VQConfig>(5); }
  TVClass_VQQueries* GetQueries() const { return GetObjectAs<TVClass_VQQueries>(6); }
  TVClass_VQResult* GetQueryResult() const { return GetObjectAs<TVClass_VQResult>(7); }
  TVClass_PreSelections* GetQuerySelections() const { return GetObjectAs<TVClass_PreSelections>(8); }
  TVClass_FavouredQueryLayouts* GetFavouredQueryLayouts() const {
    return GetObjectAs<TVClass_FavouredQueryLayouts>(9);
  }
  bool AllowForeignObjects() const { return GetPVBoolean(10); }
  // The map-layer settings (a class of the map layer).
  TV_Vardok* GetVORE_LayerConfig() const { return GetObjectAs<TV_Vardok>(11); }
  bool ReplaceDefaultVardokQuery() const { return GetPVBoolean(13); }
  QString DefaultVardokQueryName() const { return GetPVString(14); }
  TVClass_UserRestrictions* GetUserRestrictions() const;
  TVClass_VQSingleQueries* SingleQueries() const { return GetQueries()->GetSingleQueries(); }
  TVClass_VQSingleQuery* FirstSingleQuery() const;

  // ---- Result access ----
  qint32 ObjectCount() const;
  TVClass_VQResultObject* ObjectAt(qint32 Idx) const;
  void ClearResult();
  bool IsExecuted() const;
  bool HasParams() const;
  void GetObjectList(qint32 AResultType, QStringList& AList) const;
  bool DeleteResultObj(const QString& APrjID, qint32 ALocID);
  void ReSortResultObjects();
  TVClass_VQResultObject* AddResultObject(const TVClass_VQResultObject* AVQResultObject,
                                          TVClass_VQResult* ADestinationVQResult) const;
  bool ObjectsHasFILPRBRegType(const TVClass_MeasurementDescription* AMeasurementDescription) const;

  // ---- Capabilities ----
  bool CanCreateLoc() const;
  bool CanDuplicateLoc() const;
  bool CanSEPExport() const;
  bool HasGroundDescription() const;
  bool CanLocTypeExport(const QString& ALocTypeDesc) const;
  bool CheckUserRestrictions() const;
  bool HasEPSGField() const;

  // ---- First single query ----
  bool LastSQuerySysTemplate() const;
  QString LastSQueryExecuteSQL() const;
  QString LastSQueryPluginParams(const QString& ADBUserName) const;
  void ChangeQueryPrjID(const QString& AOldPrjID, const QString& ANewPrjID);

  // ---- Group queries ----
  void HandleGroupDBName(const QString& ADataBaseCompareName);
  void RemoveObjectsFromHiddenProjects(const QStringList& AHiddenProjectsList);
  // The first result project takes the new project's parameters (through the
  // system's database collection) and every result object the new project id.
  void ChangeGroupProjectParams(const QString& ANewDatabaseName, const QString& ANewProjectID);

  TVClass_VQSingleQuery* FindObjectDataQueryTemplate(const QString& AObjectDescriptor,
                                                     const QString& AObjectTableDescriptor,
                                                     qint32 AObjectDataType) const;
  QString GetQueryLabelMacro(bool AUseFieldnamesWithTableNames) const;
  // The display name of a result object after its stored object AnObject changed, built
  // by the single query that found it; AFounded tells whether a name was built.
  QString GetChangedObjectName(const TVClass_VQResultObject* AResultObject, TV_Vardok* AnObject,
                               bool& AFounded) const;

  // ---- Template queries ----
  void InitSimpleLocQuery(const QString& ATable, const QString& AConditionField, const QString& ACondition,
                          bool AddVisual);
  void InitLocTypeQuery(const QString& ALocType, const QString& ATableSetPrefix);
  void InitInvTypeQuery(const QString& AInvType, qint32 ARegTyp, const QString& ATableSetPrefix);
  void InitVLQQuery(qint32 AVLQID, bool WithResID);
  void InitCreateLocNowQuery(const QString& ALocRegTabName);
  void InitZELKProjectQuery(qint32 APNR, const QString& AOneTableSetPrefix, const QString& AVisNameField);
  void AddCondition(const QString& AConditionField, const QString& ACondition);

  // ---- Object ids into a result ----
  // The id must be 16 characters without "$"; otherwise EVardokError 5931.
  void MakeResultFromObjectID(const QString& ADatabaseName, const QString& AObjectID, bool AClearResult);
  void MakeResultFromObjectIDs(const QString& ADatabaseName, const QStringList& AObjectIDs);

  // ---- Run-time members ----
  bool Executed = false;
  qint32 RecCnt = 0;
  bool GetNewParams = false;
  QString TemplateObjID;
  QString ObjectDescriptor;
  std::unique_ptr<TVClass_VQSingleQueries> FAllTemplates;
  bool FQueryWizzardActive = false;
  std::unique_ptr<TV_Vardok> SavedResults;

 private:
  TVClass_VQSingleQuery* NewTemplateQuery(const QString& ATable);
};
