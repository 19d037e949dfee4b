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
#include <memory>

#include "data/queries/query_types.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_Database;
class TVClass_FieldDef;
class TVClass_ObjectTypeDefinitions;
class TVClass_ProjectParams;
class TVClass_QueryParameterInfos;
class TVClass_VQAnd;
class TVDOBASDatabase;
class TVClass_Table;
class TVClass_VQQuery;
class TVClass_VQSingleQuery;
class TVClass_VQTables;
class TVClass_VardokTree;
class TVClass_VardokTreeNode;
struct TSQLGisParams;
enum TVardokFieldType : quint8;


class TVDODatabase;
class QVariant;

// The value of a text as it is bound for a field of the kind: an integer, a number
// ("," read as "."), a date or date-time as the database keeps it, or the text; false
// when the text is no value of the kind.
bool VQ_TypedBindValue(const TVDODatabase& ADatabase, TVardokFieldType AFieldType, const QString& AText,
                       QVariant& AValue);

class TVClass_VQQueryHelper : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQQueryHelper, TV_Vardok)

 public:
  // The select list of the single query (its items also into AFieldNames).
  QString GetSelectList(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery,
                        TVQ_QueryDestNodeLevel ADestNodeLevel, TVQ_QueryResultType AResultType,
                        QStringList& AFieldNames, TVQ_QueryBuildSQLOptions AOptions);
  // The tables a join query reads, the identifying table first. For measurement
  // points that is a registry table or a table with measurement-point ids (its
  // core structure of table kind 6, 8, 9 or 31); EVardokError 2414 without one.
  void GetJoinTables(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery,
                     TVQ_QueryResultType AResultType, QStringList& ATables);
  QString GetFromList(TVClass_Database* ADataBase, const QStringList& ATables);
  QString GetUserTemplateSQL(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery,
                             TVQ_QueryDestNodeLevel ADestNodeLevel, TVQ_QueryBuildSQLOptions AOptions,
                             TSQLGisParams* ASQLParamList, QStringList* AVardokFieldNames);
  // The placeholders of the node (object id) as typed literals of the database:
  // "$INVID$" the id, "$PRJID$" its first 6 characters, "$LOCID$" characters 7 to
  // 10 as a number (0 when they are none), "$Schema$" the configured owner. An id
  // that is not one the system makes (6 to 16 letters, digits or "?") raises
  // EVardokError 5931 when the text has a place for it, an owner that is no plain
  // name 5109.
  QString ReplaceObjectPlaceholders(TVClass_Database* ADataBase, const QString& ASQL, const QString& AObjectID);

  // ---- Templates ----
  // Rebuilds the query's templates (FAllTemplates) and adds their nodes to the tree,
  // each node's data the template: the standard templates below one top node, the
  // system templates of the same result type that hold for the database below
  // another.
  void PrepareTemplates(TVClass_Database* ADataBase, TVClass_VQQuery* AParentVQQuery, TVClass_VardokTree* AVardokTree,
                        TBuildQueryTemplateOptions BuildQueryTemplateOptions);
  // One node per object type that allows objects, with a template per data table
  // and, for tables of objects and points, one per measurement data type below it.
  void AddDefaultJoinTemplates(TVClass_Database* ADataBase, TVClass_VQQuery* AVQQuery, TVClass_VardokTree* ATree,
                               TVClass_VardokTreeNode* AParentNode, TVQ_QueryResultType AResultType);
  // An empty template of the type named AName in the query's list, with its node.
  TVClass_VQSingleQuery* AddTemplateNode(TVClass_VQQuery* AVQQuery, TVClass_VardokTree* ATree,
                                         TVClass_VardokTreeNode* AParentNode, qint32 AImageIndex, const QString& AName,
                                         TVQ_SingleQueryType AQueryType, TVClass_VardokTreeNode** ANode = nullptr);

  // ---- Table structures of query tables ----
  // A copy of the structure of one query table into ATableStructure. Short names
  // are object and layer-query tables; long names ("VARDOK" + "_LOC_", "_HIS_",
  // "_VLQ_", "_ADC_", "_MES_", "_SYS_" + name) the physical tables of the groups,
  // and any other table is read from the database once (unless
  // dtsopt_DetectVardokTablesOnly). ADisplayName gets a known display name,
  // ADataType the data-type descriptor of a measurement table. False when the table
  // cannot be resolved.
  bool GetQueryTableStructure(TVClass_Database* ADataBase, const QString& ATableName,
                              TVQ_DetectTableStructureOptions AOptions, QString& ADisplayName, QString& ADataType,
                              TVClass_TableStructure* ATableStructure);
  // The definition of a field ("table.field" or a bare name) in the first query
  // table that has it; ATableName holds the table tried last.
  bool FindFieldInQueryTables(TVClass_Database* ADataBase, const QString& AFieldName, const QStringList& ATables,
                              TVQ_DetectTableStructureOptions AOptions, QString& ATableName, QString& ADataType,
                              TVClass_FieldDef* ADataField);
  // The result structure of a user-SQL query (EVardokError 2566 for a text that is
  // no query), read once per SQL text after its placeholders are filled.
  bool GetUserSQLTableStructure(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery,
                                TVClass_TableStructure* ATableStructure);
  // The columns of ASQL + " WHERE 1=2" into the table, then DetectTableStructure
  // with the query's tables and detect options.
  void DetectResultTableStructure(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery,
                                  const QString& ASQL, TVClass_Table* AResultTable, quint32 AOptions,
                                  const QString& AFieldNames, const QString& ASeparator);
  // Completes the field definitions of a result table from the query tables' fields.
  // AOptions bit 1 renames the fields (table or data type, ASeparator, field), bit 2
  // copies the parameter views; AFieldNames optionally names the columns in order.
  void DetectTableStructure(TVClass_Database* ADataBase, TVClass_Table* AResultTable, const QStringList& ATables,
                            TVQ_DetectTableStructureOptions ADetect, quint32 AOptions, const QString& AFieldNames,
                            const QString& ASeparator);
  // Fields of a table read by plain SQL take the stored definitions of their fields.
  void MakeGoodTableStructureSQL(TVClass_Database* ADataBase, TVClass_VQTables* AVQTables,
                                 TVClass_Table* ADataBaseTable);
  // One tree node per query table (for user SQL one for its result) with its fields
  // below it, sorted; data-type tables left out or kept alone by the options. A
  // user-template query's structures are shown in the unit system when one is given.
  void BuildTableParameters(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery,
                            TVClass_VardokTree* ATree, TLTO_BuildFieldListOptions ATVOptions,
                            const QString& AUnitSystem);
  // Forgets the structures read from the database (callers that keep a helper
  // across database changes).
  void ClearExternalTableStrucs();
  void FreeRuntimeData() override;

  // ---- Field definitions of condition fields ----
  // "table.field" -> a copy of the field's definition, the table resolved as above.
  bool FieldDefNeeded(TVClass_Database* ADataBase, const QString& ATabFieldName,
                      TVQ_DetectTableStructureOptions AOptions, TVClass_FieldDef* ADataField);
  // The same after a field function around the reference is reduced to it.
  bool FieldDefNeeded(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery, const QString& ATabFieldName,
                      TVClass_FieldDef* ADataField, bool& AFieldFunctionDetected);
  // Text for unknown fields and fields inside a field function.
  TVardokFieldType GetParamFieldType(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery,
                                     const QString& ATabFieldName);

  // ---- Parameters ----
  // Whether the single query may run. The questions to the user go through the UI
  // bridge (UIOnInputQueryParams, UIOnQuerySequence); without a handler, as in the
  // service, a query that would have to ask may not run.
  bool ParamsNeeded(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery,
                    TVQ_ParamsSourceOptions AParamsSourceOptions);
  bool CheckSequenceParams(TVClass_Database* ADataBase, TVClass_VQQuery* AVQQuery,
                           TVQ_ParamsSourceOptions AParamsSourceOptions);
  // Open parameters from their default or last values.
  void AssignDefaultParams(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery,
                           TVQ_ParamsSourceOptions AParamsSourceOptions);
  // One condition's value ("$%SYSDATE$" resolved) as a literal of the field's
  // type; after the last operator IN a bracketed list of literals, anything
  // else raises EVardokError 5109.
  void AssignDefaultParamValue(TVClass_Database* ADataBase, TVClass_VQAnd* AVQAnd, TVardokFieldType AFieldType,
                               const QString& AUsedDefault);
  // Values from outside (name=value items) to the open parameters: each condition
  // takes the first unused item named like its field (with or without the table,
  // case ignored). The values are bound parameters of the field's kind (an IN list
  // one per item, a distance condition its two bounds) kept in the single query's
  // ParamBindValues; a value that is no value of the kind raises EVardokError 2511
  // with the field name. Conditions without an item stay open.
  void AssignExternalParams(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery,
                            const QStringList& AQueryParams);
  void BuildParamsInfo(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery,
                       TVClass_QueryParameterInfos* AParamInfos);
  // Typed placeholders (%NUMERICPARAM1 ...) replaced by literals of sample values.
  QString ReplaceSampleParams(TVClass_Database* ADataBase, const QString& ASQL);
  // Typed placeholders replaced by literals of the given name=value items.
  QString AssignUserSQLQueryParams(TVClass_Database* ADataBase, const QStringList& AQueryParams,
                                   const QString& AUserSQL);
  // The where tree as readable lines; "----" when it holds nothing.
  QString GetConditionDescription(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery);

 protected:
  static TVClass_VQQuery* ParentQuery(const TVClass_VQSingleQuery* AVQSingleQuery);
  static TVDOBASDatabase& Gateway(TVClass_Database* ADataBase);

 private:
  TVClass_TableStructure* FindExternalTableStruc(const QString& ADisplayName) const;
  TVClass_TableStructure* AddExternalTableStruc(const TVClass_TableStructure* AStructure, const QString& ADisplayName);

  // Structures that are not part of the object-type definitions (foreign tables,
  // measurement data-type tables, user-SQL results), by display name.
  std::unique_ptr<TVClass_TableStructures> FExternalTableStrucs;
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
  // The hint text the tree shows for the single query (lines; empty for none).
  QString GetHint(TVClass_VQSingleQuery* AVQSingleQuery, const TVClass_ObjectTypeDefinitions* ObjectTypeDefinitions);
  // The visible name of the row: the display columns from AFirst on, each followed
  // by its visual's extension text; the identifying column when that is empty.
  QString GetVisualName(TVClass_VQSingleQuery* AVQSingleQuery, const TVClass_Table* ATable, qint32 ARow,
                        qint32 AFirst);
};
