/*
 * Fixes the numbers behind the choices and option sets that the query code passes around. Plain
 * enumerations hold one state, such as a query's type or result type, while those wrapped in
 * TEnumSet are combined freely and tested with Contains. Because the numbers are stored, a new
 * value needs an unused number and existing ones must keep theirs.
 */
#pragma once
// Enumerations of the query model; stored as their byte values.

#include <QtGlobal>

#include "framework/persistent/collection_options.h"

// PrepareTemplates gives a template its type here: default joins are created as
// gqsqt_UserTemplate, and gqsqt_DefaultJoin goes to the registry query.
enum TVQ_SingleQueryType : quint8 {
  gqsqt_DefaultJoin = 0,
  gqsqt_UserJoin = 1,
  gqsqt_UserSQL = 2,
  gqsqt_UserTemplate = 3,
};
enum TVQ_VisualSort : quint8 { gqvs_NoSort = 0, gqvs_AscSort = 1, gqvs_DescSort = 2 };
enum TVQ_OrderSort : quint8 { gqvo_AscSort = 0, gqvo_DescSort = 1 };
enum TVQ_SingleQueriesSort : quint8 { gqsqs_NoSort = 0, gqsqs_AscSort = 1, gqsqs_DescSort = 2 };
enum TVQ_QueryParentNodeType : quint8 {
  gqqn_Database = 0,
  gqqn_DatabaseQueries = 1,
  gqqn_Project = 2,
  gqqn_ProjectQueries = 3,
  gqqn_Location = 4,
  gqqn_Mespoint = 5,
};
enum TVQ_QueryDestNodeLevel : quint8 { gqqnl_database = 0, gqqnl_project = 1 };
enum TVQ_DetectTableStructureOption : quint8 {
  dtsopt_LongTableNames = 0,
  dtsopt_DetectExternalTimeStampFields = 1,
  dtsopt_DetectVardokTablesOnly = 2,
};
using TVQ_DetectTableStructureOptions = TEnumSet<TVQ_DetectTableStructureOption>;

// What PrepareTemplates adds besides the default-join templates.
enum TBuildQueryTemplateOption : quint8 {
  bqtop_AddLOCREG = 0,
  // Takes effect together with bqtop_AddUserJoins and for object results; alone it adds nothing.
  bqtop_AddVLQTabs = 1,
  bqtop_AddSystemQueries = 2,
  bqtop_AddUserJoins = 3,
  bqtop_AddUserSQL = 4,
};
using TBuildQueryTemplateOptions = TEnumSet<TBuildQueryTemplateOption>;
enum TVQ_QueryBuildSQLOption : quint8 {
  qbusqlo_GIS = 0,
  // Conditions are written as entered, with the ":?" marker still in them, instead of with their
  // final values.
  qbusqlo_Preview = 1,
  // Leaves INTREE conditions out of the SQL text, since they are evaluated on the rows read.
  qbusqlo_Execute = 2,
  qbusqlo_NoDistinct = 3,
};
using TVQ_QueryBuildSQLOptions = TEnumSet<TVQ_QueryBuildSQLOption>;
enum TVQ_ParamsSourceOption : quint8 {
  tsqps_DefaultValue = 0,
  tsqps_LastValue = 1,
  tsqps_DisableDialog = 2,
};
using TVQ_ParamsSourceOptions = TEnumSet<TVQ_ParamsSourceOption>;
enum TWhatFields : quint8 { templateFields_Where = 0, templateFields_Dest = 1 };

enum TVQ_QueryType : quint8 {
  gqgqt_AllObjects = 0,
  gqgqt_LocTypes = 1,
  gqgqt_User = 2,
  gqgqt_InvTypes = 3,
  gqgqt_UserSys = 4,
  gqgqt_ExtObj = 5,
  gqgqt_SysExecute = 6,
  gqgqt_SysTemplate = 7,
  gqgqt_VirtualProjekt = 8,
  gqgqt_AllObjectsReplace = 9,
};
enum TVQ_QueryExecuteType : quint8 { gqqet_sqlselect = 0, gqqet_group = 1 };
// Also filters the system templates: one is offered when its result type equals that of the parent
// query.
enum TVQ_QueryResultType : quint8 { gqqrt_loc = 0, gqqrt_mes = 1 };

enum TVQResultObjectType : quint8 { tmofot_location = 0, tmofot_mespoint = 1 };
enum TSelectorParamType : quint8 {
  tspt_without = 0,
  tspt_string = 1,
  tspt_numeric = 2,
  tspt_date = 3,
};

// Persistent class ids of neighbouring classes whose identity the query model tests.
namespace vq_ids {
// The numbers 409 to 412 just below belong to the restriction classes in query_where.cpp.
inline constexpr quint16 VQSingleQuery = 413;
inline constexpr quint16 VQSingleQueries = 414;
inline constexpr quint16 VQQuery = 416;
inline constexpr quint16 VQFrameQueries = 520;
inline constexpr quint16 PublicationElementSQLExecute = 1193;
inline constexpr quint16 VDChartDrawSeries = 314;
inline constexpr quint16 VDTimeLineDrawSeries = 382;
inline constexpr quint16 ReportDataSource = 245;
inline constexpr quint16 DataSeqParam = 126;
inline constexpr quint16 GraphicElementar = 110;
inline constexpr quint16 OMElementar = 1168;
inline constexpr quint16 VORE_LayerQuery = 686;
inline constexpr quint16 VORE_LayerConfig = 770;
inline constexpr quint16 ProjectParams = 139;
inline constexpr quint16 ProjectList = 215;
}  // namespace vq_ids
