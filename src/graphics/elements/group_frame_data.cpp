// The frame queries of a group and the filling of a frame with its objects. Frame
// queries, databases and query results live in the layers above; the group reaches
// them through the entries those layers install (ElementDataServices) and answers
// nil, nothing or false without them.

#include "core/system_helpers.h"
#include "graphics/elements/element_data.h"
#include "graphics/elements/graphic_group.h"

qint32 TVClass_GraphicGroup::DATA_FrameQueryCount() const {
  const TVClass_VQSingleQueries* queries = GetDATA_FrameQueries();
  const auto count = ElementDataServices().FrameQueryCount;
  return queries && count ? count(queries) : 0;
}

void TVClass_GraphicGroup::DATA_GetFrameQueryDataSources(QStringList& AList) const {
  TVClass_VQSingleQueries* queries = GetDATA_FrameQueries();
  const auto sources = ElementDataServices().FrameQueryDataSources;
  if (queries && sources) sources(queries, AList);
}

TVClass_VQSingleQuery* TVClass_GraphicGroup::DATA_GetSourceQuery(const QString& ASourceName) const {
  if (ASourceName.compare(QStringLiteral("->UTQREP"), Qt::CaseInsensitive) == 0) return FVOMQuery;
  const TVClass_VQSingleQueries* queries = GetDATA_FrameQueries();
  const auto find = ElementDataServices().FrameQueryBySource;
  return queries && find ? find(queries, ASourceName) : nullptr;
}

void TVClass_GraphicGroup::DATA_PortalParamsToFrameQueries(const TVO_PortalData* PortalData) {
  TVClass_VQSingleQueries* queries = GetDATA_FrameQueries();
  TVClass_Database* db = GetDATA_Database();
  TVClass_VQFrameQuery* helper = GetDATA_QueryHelper();
  const auto pass = ElementDataServices().PortalParamsToFrameQueries;
  if (queries && db && helper && pass) pass(helper, db, queries, PortalData);
}

void TVClass_GraphicGroup::DATA_ExecuteMasterFrameQuery(TVClass_Database* DataBase, const TVO_PortalData* PortalData) {
  if (const auto execute = ElementDataServices().ExecuteMasterFrameQuery) execute(*this, DataBase, PortalData);
}

void TVClass_GraphicGroup::DATA_CheckExecuteMasterFrameQuery() {
  if (!GetDATA_DatabaseConnected() && !GetDATA_ProjectConnected()) return;
  if (DATA_FrameQueryCount() < 1) return;
  if (TVClass_Database* db = GetDATA_Database()) DATA_ExecuteMasterFrameQuery(db, nullptr);
}

void TVClass_GraphicGroup::DATA_ConnectDataClassCalc(TV_Vardok* ADataClass, TVClass_VQSingleQuery* AVOMSingleQuery,
                                                     quint8 AConnectOptions) {
  // Shown for the whole work and taken away also when it fails.
  struct WaitCursor {
    WaitCursor() { BeginWaitCursor(); }
    ~WaitCursor() { EndWaitCursor(); }
  } wait;
  DATA_ConnectDataClass(ADataClass, AVOMSingleQuery, AConnectOptions);
  DATA_ConnectAndCalcDrawElements();
}

void TVClass_GraphicGroup::DATA_ConnectAndCalcDrawElements() {
  DATA_ConnectToDrawElements();
  CalcDrawCanvas();
}
