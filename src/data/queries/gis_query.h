#pragma once
// The query that feeds a map's query layer: the GIS statement of one user-template
// single query, read into an attribute table. Values that came from outside are
// bound, never written into the statement.

#include <QString>
#include <functional>

#include "data/queries/query_helper.h"

class TVClass_Database;
class TVClass_Table;
class TVClass_VQSingleQuery;

// Offered the statement before it runs; clearing ADoExecute skips the database read.
using TSQLExecuteEvent = std::function<void(const QString& ASQLStatement, bool& ADoExecute)>;

class TVClass_VQGISQuery : public TVClass_VQQueryHelper {
  VARDOK_CLASS(TVClass_VQGISQuery, TVClass_VQQueryHelper)

 public:
  // The columns of the statement into ATable and, unless the statement hook says no,
  // its rows: database level when AIsDBQuery, else project level (AProjectID takes no
  // part). Default and user joins raise "internal Error: 5253/05052021-1" (project) or
  // "-2" (database); a user-SQL query fills no parts and, with no select items, is
  // refused with EVardokError 4860 before anything runs. True when a table was made.
  bool GetGISResultTable(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery,
                         const QString& AProjectID, TVClass_Table* ATable, bool AIsDBQuery);

  // Run-time: the statement hook.
  TSQLExecuteEvent OnBeforeExecuteSQL;
};
