#pragma once
// What a database needs of the query model for its default and system queries. The
// query model sits above the databases and installs this at core start (tests
// install it themselves); the databases see a stored query only as a TV_Vardok.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "framework/persistent/collection_options.h"
#include "model/tables/table.h"

class TV_Vardok;
class TVClass_Database;
class TVClass_ProjectParams;

// Declared again by the query model with the same underlying types.
enum TVQ_ParamsSourceOption : quint8;
enum TVQ_QueryResultType : quint8;
enum TVQ_QueryParentNodeType : quint8;
using TVQ_QueryResultTypes = TEnumSet<TVQ_QueryResultType>;
using TVQ_ParamsSourceOptions = TEnumSet<TVQ_ParamsSourceOption>;

// The query types and result types the databases tell apart.
enum : quint8 {
  kQueryTypeAllObjects = 0,
  kQueryTypeObjectType = 1,
  kQueryTypeInvType = 3,
  kQueryTypeSysExecute = 6,
  kQueryTypeAllObjectsReplaced = 9,
};
enum : quint8 { kQueryResultObjects = 0, kQueryResultMeasurementPoints = 1 };
// Object-manager node kinds.
enum : quint8 { kNodeProjectQueries = 3, kNodeObject = 4, kNodeMeasurementPoint = 5 };

// What the default and system queries read of one query.
struct TQueryFacts {
  QString QueryName;
  quint8 QueryType = 0;
  quint8 ResultType = 0;
  QString ObjectDescriptor;
  bool ReplaceDefaultQuery = false;
  QString DefaultQueryName;      // as stored: a text or a message number
  QStringList QueryConditions;   // the database conditions of the configuration
  quint8 ParentNodeType = 0;     // the node kind a system-execute query serves
  QStringList NodeConditions;
};

class IDatabaseQueryModel {
 public:
  virtual ~IDatabaseQueryModel() = default;
  virtual bool IsQuery(const TV_Vardok& AObject) const = 0;
  virtual TQueryFacts Facts(const TV_Vardok& AQuery) const = 0;
  virtual void SetQueryName(TV_Vardok& AQuery, const QString& AName) const = 0;
  // The queries of the installation's system queries, in list order.
  virtual std::vector<TV_Vardok*> SystemQueries() const = 0;
  virtual std::unique_ptr<TV_Vardok> NewQuery(const QString& AName) const = 0;
  virtual void InitLocTypeQuery(TV_Vardok& AQuery, const QString& ALocType, const QString& APrefix) const = 0;
  virtual void InitInvTypeQuery(TV_Vardok& AQuery, const QString& AInvType, qint32 ARegTyp,
                                const QString& APrefix) const = 0;
  virtual void SetQueryType(TV_Vardok& AQuery, quint8 AQueryType) const = 0;
  virtual void SetObjectDescriptor(TV_Vardok& AQuery, const QString& ADescriptor) const = 0;
  virtual void SetOnlyIfResultsExists(TV_Vardok& AQuery) const = 0;
  virtual void Execute(TVClass_Database& ADatabase, TV_Vardok& AQuery, const TVClass_ProjectParams* AProjectParams,
                       TVQ_ParamsSourceOptions AParamsSourceOptions, const QString& AUnitSystem,
                       TConvertValuesOptions AConvertValuesOptions) const = 0;
  virtual bool ResultHasObject(const TV_Vardok& AQuery, const QString& AProjectID, qint32 AObjectID) const = 0;
  // Adds the project's parameters when missing and the object to the query's result.
  virtual void AddResultObject(TV_Vardok& AQuery, const TVClass_ProjectParams& AProjectParams,
                               const QString& AProjectID, qint32 AObjectID, const QString& AName) const = 0;
};

void SetDatabaseQueryModel(std::unique_ptr<IDatabaseQueryModel> AModel);
// Raises an internal error when the query model has not been installed.
const IDatabaseQueryModel& DatabaseQueryModel();
bool HasDatabaseQueryModel();
