#pragma once
// TVClass_VQFrameQuery: the run-time helper of an object frame that runs the
// frame's queries for the frame object an element shows, with the object's
// identity put into the SQL, and keeps each result in the query's loaded results
// for later requests. Portal requests hand their parameters to the frame queries
// of the same name before they run.
//
// Every statement runs read-only; the frame object's identity goes in as bound
// values or through the checked placeholders, portal values as literals typed by
// their field. A portal request may rebuild a frame query over an object type's data
// table ("BuildObjectQuery", the type's own query template) or a measurement table.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

#include "data/queries/query_helper.h"
#include "data/queries/query_result.h"
#include "graphics/document/portal.h"

class TVClass_VQSingleQueries;
class TVClass_Table;

// A frame object id: a 6-character project id, a 4-digit object number and at most
// six further characters (the measuring point).
bool IsFrameObjectID(const QString& AID);

// The elements reach the contents of their frames' databases, objects and queries
// through these (they sit below the layers that define them); installed at start
// and again by every frame-query helper made.
void InstallElementDataServices();
// The documents of the elements' pictures (element_documents.cpp); part of the above.
void InstallElementDocumentServices();

// The stored queries of an object frame, found by name without regard to case.
class TVClass_VQFrameQueries : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQFrameQueries, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(11500); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 260; }
  quint16 GetClassChangeMsg() const override { return 305; }
  // As a tree node it lists the queries, without those an embedded layout brought in.
  void TreeViewUI_CreateChildNodes() override;
  TVClass_VQSingleQueries* Queries() const;
};

class TVClass_VQFrameQuery : public TVClass_VQQueryHelper {
  VARDOK_CLASS(TVClass_VQFrameQuery, TVClass_VQQueryHelper)

 public:
  void CreateRuntimeData() override;
  // The cached result of the query for the frame object, read on the first
  // request; nil for query kinds other than user SQL and user templates. The
  // entry stays owned by the query. An error leaves nothing cached and is raised
  // (an object id the system does not make raises 5931 where the SQL has a
  // place for it).
  TLoadedSingleQueryResult* CurrentFrameResultNeeded(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AQuery,
                                                     TVQResultObjectType AActFrameObjectType,
                                                     const QString& AActFrameObjectID, const QStringList* AFieldList,
                                                     bool AUseDistinct, const QString& AUnitSystem,
                                                     TConvertValuesOptions AConvertValuesOptions = {});
  // The parameters ("Param1", "Param2", ... in the order of the conditions) of
  // each portal query go to the frame query of its name (ignoring case); then
  // every frame query takes its default parameter values.
  void SetFrameQueriesParams(TVClass_Database* ADataBase, TVClass_VQSingleQueries* AFrameQueries,
                             const std::vector<std::unique_ptr<TVO_PortalQuery>>* APortalQueries);

 private:
  // The select list and the order list restricted to it; both empty for user SQL.
  void BuildSelectList(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AQuery, const QStringList* AFieldList,
                       QString& ASelect, QString& AOrder);
  // The object condition's values go to ABinds (":P0", ":P1").
  QString BuildUserTemplateSQL(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AQuery, bool AFullForm,
                               TVQResultObjectType AObjectType, const QString& AObjectID, const QString& ASelect,
                               const QString& AOrder, bool AUseDistinct, QVariantList& ABinds);
  // The portal's columns qualified by their query table (written back into the
  // query's list), and the names the result keeps.
  void ResolvePortalFieldNames(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AQuery, QStringList& AFieldList,
                               QStringList& ARequested);
  static void RemoveUnrequestedFields(TVClass_Table& ATable, const QStringList& ARequested);
  // An object query over a file, probe or data-sequence register table (kinds 8 to 10)
  // delivers the register columns asked for also under the register table's name.
  void AddRegistryFieldColumns(TVClass_Database* ADataBase, const TVClass_VQSingleQuery* AQuery, TVClass_Table& ATable,
                               const QStringList& ARequested);
  // An object query of kind 11: the rows become the lines of the data sequence the
  // first row names, without its key columns.
  void LoadDataSequenceContent(TVClass_Database* ADataBase, const TVClass_VQSingleQuery* AQuery,
                               TVClass_Table& ATable);
  // "BuildObjectQuery" rebuilds the query from the object type's data template of the
  // kind "ObjectQueryType" (and "TAB_DESC"); "BuildMesdataQuery" (3 letters or digits)
  // with "QueryExt" over that measurement table when it exists; anything else leaves
  // the query as it was.
  void BuildPortalObjectQuery(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AQuery, const QStringList& AParams);
  static void AssignPortalFieldList(TVClass_VQSingleQuery* AQuery, const QStringList& AParams);
  void AssignPortalQueryParams(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AQuery, const QStringList& AParams);
  QString BuildUserSQL(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AQuery, const QString& AObjectID);
};
