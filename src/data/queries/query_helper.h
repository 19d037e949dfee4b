#pragma once
// Building and running the statements of a stored query's single queries, and
// filling the query's result with the objects and measurement points found.
//
// What this holds so far: the statements of template, user-SQL and join queries
// (select list, FROM, node restriction with the where tree, ORDER BY, owner
// names), the run of a query against one database with its projects, visible
// names, duplicates and sequences, and the in-memory evaluation of extended
// conditions on the read rows. Values of the node a query runs below go in only
// as typed literals (ReplaceNodePlaceholders).

#include <QString>
#include <QStringList>

#include "data/queries/query_types.h"
#include "model/tables/table.h"
#include "model/framework/tv_vardok.h"

class TVClass_Database;
class TVClass_ProjectParams;
class TVClass_Table;
class TVClass_VQQuery;
class TVClass_VQSingleQuery;
struct TSQLGisParams;

class TVClass_VQQueryHelper : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQQueryHelper, TV_Vardok)

 public:
  // The select list of the single query (its items also into AFieldNames).
  QString GetSelectList(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery,
                        TVQ_QueryDestNodeLevel ADestNodeLevel, TVQ_QueryResultType AResultType,
                        QStringList& AFieldNames, TVQ_QueryBuildSQLOptions AOptions);
  // The tables a join query reads, the identifying table first.
  void GetJoinTables(TVClass_VQSingleQuery* AVQSingleQuery, TVQ_QueryResultType AResultType, QStringList& ATables);
  QString GetFromList(TVClass_Database* ADataBase, const QStringList& ATables);
  QString GetUserTemplateSQL(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery,
                             TVQ_QueryDestNodeLevel ADestNodeLevel, TVQ_QueryBuildSQLOptions AOptions,
                             TSQLGisParams* ASQLParamList, QStringList* AVardokFieldNames);
  // The placeholders of the node (object id) as typed literals of the database.
  QString ReplaceObjectPlaceholders(TVClass_Database* ADataBase, const QString& ASQL, const QString& AObjectID);

 protected:
  static TVClass_VQQuery* ParentQuery(const TVClass_VQSingleQuery* AVQSingleQuery);
};

class TVClass_VQVOMQuery : public TVClass_VQQueryHelper {
  VARDOK_CLASS(TVClass_VQVOMQuery, TVClass_VQQueryHelper)

 public:
  // Runs the query once (an executed query is left as it is) and fills its result;
  // with a unit system the read values are converted into it first.
  void ExecuteVOMQuery(TVClass_Database* ADataBase, TVClass_VQQuery* AVQQuery, const TVClass_ProjectParams* AProjectParams,
                       TVQ_ParamsSourceOptions AParamsSourceOptions, const QString& AUnitSystem = QString(),
                       TConvertValuesOptions AConvertValuesOptions = {});
  void ExecuteVOMSingleQuery(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery,
                             const TVClass_ProjectParams* AProjectParams, TVQ_ParamsSourceOptions AParamsSourceOptions,
                             const QString& AUnitSystem = QString(), TConvertValuesOptions AConvertValuesOptions = {});
  QString GetExecuteSQL(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery, const QString& AProjectID,
                        TVQ_QueryResultType AResultType, TVQ_QueryBuildSQLOptions AOptions);
  bool DuplicatesPossible(TVClass_VQSingleQuery* AVQSingleQuery, const QString& ASQL) const;
  // Keeps the rows that fulfil the where tree's extended conditions.
  void ApplyExtendedSelection(TVClass_VQSingleQuery* AVQSingleQuery, TVClass_Table* ATable);
  // The visible name of the row: the display columns from AFirst on, each followed
  // by its visual's extension text; the identifying column when that is empty.
  QString GetVisualName(TVClass_VQSingleQuery* AVQSingleQuery, const TVClass_Table* ATable, qint32 ARow,
                        qint32 AFirst);
};
