/*
 * Checks a map layer's stored query, runs it through a loader and keeps the kernel layer that
 * comes back, then serves selection, flashing and web export on it. DoBuildLayer settles the
 * parameters, may join a geometry table, validates the destination fields and starts the loader,
 * which answers through FinishFromLoader. Preparing errors do not leave DoBuildLayer: they are
 * kept in FErrorStack and FBuildFailure, and the web export raises the latter again. ObjectIDInfo,
 * set during the build, names the id field that the selection and flash methods use afterwards.
 * Most methods reach the query through VQQuery() and accept that it is null.
 */
#include "gis/querylayers/query_layer.h"

#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/queries/query.h"
#include "data/queries/query_config.h"
#include "data/queries/query_helper.h"
#include "data/queries/query_model.h"
#include "data/queries/query_relations.h"
#include "gis/coordinates/format_converter.h"
#include "gis/coordinates/geojson_writer.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/layer_config.h"
#include "gis/maps/map_settings.h"
#include "gis/maps/statement_hash.h"
#include "gis/maps/vore_map.h"
#include "gis/querylayers/loader_query.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_published.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_LayerQuery, TVClass_VORE_LayerElementarVector, 686,
                       {2, "VQQuery", "TVClass_VQQuery"},
                       {3, "TemplateObjID", "TV_PropertyString"},
                       {4, "LayerEPSGCode", "TV_PropertyWord32"})
VARDOK_PUBLISHED_PROPERTIES(TVClass_VORE_LayerQuery,
                            VPublished("SingleObjectLayouts", &TVClass_VORE_LayerQuery::SingleObjectLayouts),
                            VPublished("MultiObjectLayouts", &TVClass_VORE_LayerQuery::MultiObjectLayouts),
                            VPublished("QueryParameterInfos", &TVClass_VORE_LayerQuery::QueryParameterInfos))

namespace {

// The map-settings text of a query (its layer configuration, property 1).
TVClass_VORE_LayerConfig* LayerConfigOf(const TVClass_VQQuery* AQuery) {
  return AQuery ? dynamic_cast<TVClass_VORE_LayerConfig*>(AQuery->GetVORE_LayerConfig()) : nullptr;
}

}  // namespace

// ---- Stored form and run-time members ---------------------------------------------------------

void TVClass_VORE_LayerQuery::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VQQuery>(pidVQQuery, 0);
  InitProperty<TV_PropertyString>(pidTemplateObjID);
  InitProperty<TV_PropertyWord32>(pidLayerEPSGCode);
}

// Sets the members that are not stored to their state before a build. FStatementHash stays -1
// until FinishFromLoader puts in the hash of the statement, so -1 marks a layer that no loader has
// finished yet.
void TVClass_VORE_LayerQuery::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  ObjectIDInfo = {};
  FContainsWKTGeometry = false;
  FStatementHash = -1;
  ForeignTable = nullptr;
  UseEPSGRecordValues = true;
}

void TVClass_VORE_LayerQuery::FreeRuntimeData() {
  FQueryParameterInfos.reset();
  inherited::FreeRuntimeData();
}

void TVClass_VORE_LayerQuery::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_VORE_LayerConfig* config = LayerConfigOf(VQQuery())) {
    TVClass_VORE_SingleObjectMethods* methods = config->SingleObjectMethods();
    // The first configured method becomes the hotlink only while the id is still -1; a method
    // chosen earlier is kept. Method and cursor are taken from the same entry, so the two must be
    // changed together.
    if (methods && methods->Count() > 0 && FCurrentHotlinkMethodID == -1) {
      if (auto* first = dynamic_cast<TVClass_VORE_ObjectMethod*>(methods->CollectionItemClass(0))) {
        FCurrentHotlinkMethodID = first->MethodID();
        FCurrentHotlinkCursorID = first->CursorID();
      }
    }
  }
  // DoBuildLayer returns at once for any other layer type, so this mark has to be set before a
  // build can do anything.
  if (GetLayerBasic()) GetLayerBasic()->SetLayerType(lt_VardokQuery);
}

TVClass_VQQuery* TVClass_VORE_LayerQuery::VQQuery() const { return GetObjectAs<TVClass_VQQuery>(pidVQQuery); }

TVClass_FavouredLayouts* TVClass_VORE_LayerQuery::SingleObjectLayouts() const {
  TVClass_FavouredQueryLayouts* f = VQQuery() ? VQQuery()->GetFavouredQueryLayouts() : nullptr;
  return f ? f->ResultLayouts() : nullptr;
}

TVClass_FavouredLayouts* TVClass_VORE_LayerQuery::MultiObjectLayouts() const {
  TVClass_FavouredQueryLayouts* f = VQQuery() ? VQQuery()->GetFavouredQueryLayouts() : nullptr;
  return f ? f->QueryLayouts() : nullptr;
}

// Tells what the selected ids stand for by the query's result type. Without a query, or with any
// other result type, the answer is sit_None.
TSelectedIDTarget TVClass_VORE_LayerQuery::SelectedIDTarget() const {
  const TVClass_VQQuery* query = VQQuery();
  if (!query) return sit_None;
  switch (query->GetQueryResultType()) {
    case gqqrt_loc:
      return sit_Objects;
    case gqqrt_mes:
      return sit_Measurements;
    default:
      return sit_None;
  }
}

bool TVClass_VORE_LayerQuery::HasFavouredQueryLayouts() const {
  const TVClass_FavouredLayouts* layouts = MultiObjectLayouts();
  return layouts && layouts->Count() > 0;
}

TVClass_VORE_MiniLayouts* TVClass_VORE_LayerQuery::MiniLayouts() const {
  const TVClass_VORE_LayerConfig* config = LayerConfigOf(VQQuery());
  return config ? config->MiniLayouts() : nullptr;
}

// Adds a property name only when there is something to export, so empty layout lists and queries
// without parameters do not appear. The strings have to match the names published at the top of
// the file.
void TVClass_VORE_LayerQuery::GetJSONExportPropertyNames(QStringList& AList) const {
  inherited::GetJSONExportPropertyNames(AList);
  if (SingleObjectLayouts() && SingleObjectLayouts()->Count() > 0) AList.append(QStringLiteral("SingleObjectLayouts"));
  if (MultiObjectLayouts() && MultiObjectLayouts()->Count() > 0) AList.append(QStringLiteral("MultiObjectLayouts"));
  if (VQQuery() && VQQuery()->HasParams()) AList.append(QStringLiteral("QueryParameterInfos"));
}

void TVClass_VORE_LayerQuery::TreeViewUI_CreateChildNodes() {
  inherited::TreeViewUI_CreateChildNodes();
  if (!VQQuery()) return;
  TreeViewUI_AddChildClass(VQQuery()->GetVORE_LayerConfig());
  TreeViewUI_AddChildClass(VQQuery()->GetFavouredQueryLayouts());
}

bool TVClass_VORE_LayerQuery::IsVOMGroupLayer() const {
  return VQQuery() && VQQuery()->GetQueryExecuteType() == gqqet_group;
}

// ---- Parameters -------------------------------------------------------------------------------

bool TVClass_VORE_LayerQuery::BeforeRefresh() {
  // A missing query or one without parameters lets the refresh go on. Otherwise GetNewParams is
  // raised just for the duration of the check and lowered on both ways out, also when the check
  // throws; left on, it would still be set for later uses of the same query.
  TVClass_VQQuery* q = VQQuery();
  if (!q || !q->HasParams()) return true;
  q->GetNewParams = true;
  bool ok = false;
  try {
    ok = CheckQueryParams();
  } catch (...) {
    q->GetNewParams = false;
    throw;
  }
  q->GetNewParams = false;
  return ok;
}

// Decides whether the query can run with the values at hand. A sequence is checked as a whole and
// comes first, so external parameters are not looked at for it. Otherwise only the first single
// query counts: with external parameters these are assigned and no required one may stay empty,
// without them the last stored values are used. False makes DoBuildLayer raise message 2511.
bool TVClass_VORE_LayerQuery::CheckQueryParams() {
  TVClass_VORE_Map* map = ParentMap();
  TVClass_VQQuery* q = VQQuery();
  if (!map || !q) return false;
  // The service never asks the user: the map's settings are loaded before its layers.
  const TVQ_ParamsSourceOptions sources{tsqps_LastValue};
  std::unique_ptr<TVClass_VQQueryHelper> helper = TVClass_VQQueryHelper::CreateLocal();
  if (q->GetQueries()->ExecuteSequence()) return helper->CheckSequenceParams(GetMapDatabase(), q, sources);
  TVClass_VQSingleQuery* single = q->FirstSingleQuery();
  if (!single) return false;
  if (!FExternalQueryParams.isEmpty()) {
    helper->AssignExternalParams(GetMapDatabase(), single, FExternalQueryParams);
    // Every required parameter needs its value from the request.
    return !single->GetWhere()->HasEmptyParams();
  }
  return helper->ParamsNeeded(GetMapDatabase(), single, sources);
}

// The list is created on first use and filled again from the first single query at each call. The
// layer owns it, so the returned pointer is good only until FreeRuntimeData. Null comes back
// without a map or without a single query.
TVClass_QueryParameterInfos* TVClass_VORE_LayerQuery::QueryParameterInfos() const {
  TVClass_VORE_Map* map = ParentMap();
  if (!map) return nullptr;
  if (!FQueryParameterInfos) FQueryParameterInfos = TVClass_QueryParameterInfos::CreateRoot();
  TVClass_VQSingleQuery* single = VQQuery() ? VQQuery()->FirstSingleQuery() : nullptr;
  if (!single) return nullptr;
  TVClass_VQQueryHelper::CreateLocal()->BuildParamsInfo(GetMapDatabase(), single, FQueryParameterInfos.get());
  return FQueryParameterInfos.get();
}

QString TVClass_VORE_LayerQuery::GetFirstVQVisualField() const {
  TVClass_VQSingleQuery* single = VQQuery() ? VQQuery()->FirstSingleQuery() : nullptr;
  if (!single || single->GetVisuals()->Count() == 0) return QString();
  TVClass_VQVisual* v = single->GetVisuals()->Visual(0);
  return v ? v->FieldName() : QString();
}

// ---- Checks of the query ----------------------------------------------------------------------

void TVClass_VORE_LayerQuery::ValidateSingleQuery(TVClass_VQSingleQuery* Q, bool AGeometryNeeded) {
  TVClass_VQTemplateDestFields* d = Q->GetTemplateDestFields();
  switch (Q->GetQueryType()) {
    case gqsqt_UserJoin:
      // A user join needs the id and both coordinate columns, whatever AGeometryNeeded says.
      if (d->DestOIDField().isEmpty() || d->DestXCOORDField().isEmpty() || d->DestYCOORDField().isEmpty())
        throw EVardokError::CreateRes(3762);
      break;
    case gqsqt_UserTemplate:
      if (d->DestOIDField().isEmpty()) throw EVardokError::CreateResFmt(4875, {QStringLiteral("OID")});
      // A template query may give its geometry as a coordinate pair or as a WKT column. With X
      // set, Y empty and no WKT column, message 10355 is raised; with the WKT column set, the half
      // pair does not matter. The test is left out when AddGeometryTable has already supplied the
      // geometry.
      if (AGeometryNeeded && !(!d->DestXCOORDField().isEmpty() && !d->DestYCOORDField().isEmpty()) &&
          d->DestWKTField().isEmpty())
        throw EVardokError::CreateRes(10355);
      break;
    default:
      break;
  }
}

namespace {

// The full name of the geometry table of a structure ("LOC_" + its descriptor, with
// owner and table prefix).
QString GeometryTableName(TVClass_Database* ADatabase, const TV_Vardok* AStructure) {
  const auto* s = dynamic_cast<const TVClass_TableStructure*>(AStructure);
  if (!s || !ADatabase || !ADatabase->VDODatabase()) return QString();
  return ADatabase->VDODatabase()->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_") + s->Description()->Tab_Desc());
}

}  // namespace

// Joins the geometry table of the query's object type to its single table and adds GEOWKT to the
// result. True means that the join is in place, and DoBuildLayer then asks for no coordinate
// fields. All checks come before the first change, so false leaves the query untouched.
bool TVClass_VORE_LayerQuery::AddGeometryTable(TVClass_Database* ADatabase, TVClass_VQSingleQuery* Q) {
  TVClass_VQQuery* q = VQQuery();
  if (!q || q->ObjectDescriptor.isEmpty() || !ADatabase || !ADatabase->ObjectTypeDefinitions()) return false;
  const TV_Vardok* structure = ADatabase->ObjectTypeDefinitions()->FindObjectTypeDataStructure(q->ObjectDescriptor, 34);
  // The join text below is written for one table only. The test also keeps a query that already
  // holds its geometry table from getting it a second time.
  if (!structure || Q->GetTables()->Count() != 1) return false;
  const QString T = GeometryTableName(ADatabase, structure);
  if (T.isEmpty()) return false;
  const QString A = Q->GetTables()->Table(0)->TableName();
  Q->GetTables()->AddTable(T);
  // For table A and geometry table S.LOC_B this gives, apart from doubled spaces, "A INNER JOIN
  // S.LOC_B ON (A.LOCID = S.LOC_B.LOCID) AND (A.PRJ_ID = S.LOC_B.PRJ_ID)". Both columns are
  // compared, so rows with the same LOCID but another PRJ_ID do not meet.
  Q->GetTemplateJoin()->SetFrom(A + QStringLiteral(" ") + QStringLiteral(" INNER JOIN ") + T + QStringLiteral(" ") +
                                QStringLiteral(" ON ") + QStringLiteral("(") + A + QStringLiteral(".LOCID = ") + T +
                                QStringLiteral(".LOCID) AND ") + QStringLiteral("(") + A + QStringLiteral(".PRJ_ID = ") +
                                T + QStringLiteral(".PRJ_ID)"));
  Q->GetResultFields()->AddResultField(T + QStringLiteral(".") + QStringLiteral("GEOWKT"));
  return true;
}

// Finds the geometry table by comparing the query's tables with the name built for each core
// structure of type 34. The built name is returned, so a query holding "LOC_B" still yields
// "S.LOC_B". Empty means that no table matched.
QString TVClass_VORE_LayerQuery::GetGeometrieTableName() const {
  TVClass_VQSingleQuery* single = VQQuery() ? VQQuery()->FirstSingleQuery() : nullptr;
  TVClass_Database* db = GetMapDatabase();
  if (!single || !db || !db->ObjectTypeDefinitions()) return QString();
  QStringList tables;
  single->GetTables()->GetTableNames(tables);
  const TVClass_ObjectTypeDefinitions* defs = db->ObjectTypeDefinitions();
  for (qint32 i = 0; i < defs->CoreStructureCount(); ++i) {
    const auto* s = dynamic_cast<const TVClass_TableStructure*>(defs->CoreStructureAt(i));
    if (!s || s->Description()->Tab_Type() != 34) continue;
    const QString T = GeometryTableName(db, s);
    // Cuts at the first dot: "S.LOC_B" becomes "LOC_B", and a name without a dot stays as it is.
    const QString bare = T.contains(u'.') ? T.mid(T.indexOf(u'.') + 1) : T;
    // The query holds the name as AddGeometryTable wrote it, with the owner or without.
    for (const QString& t : tables)
      if (t == bare || t == T) return T;
  }
  return QString();
}

// ---- Building ---------------------------------------------------------------------------------

void TVClass_VORE_LayerQuery::DoBuildLayer(TEGIS_LoadMode ALoadMode) {
  // Results of an earlier build are dropped first, since FinishFromLoader appends to FErrorStack
  // and the export looks at FBuildFailure.
  FErrorStack.clear();
  FBuildFailure = nullptr;
  TVClass_VORE_Map* map = ParentMap();
  if (GetLayerBasic()->GetLayerType() != lt_VardokQuery) return;
  TVClass_VQQuery* q = VQQuery();
  try {
    QString oidField;
    // Only an SQL select without a foreign table is checked here. With a ready table or a group
    // query no parameters are needed and the id field falls back to INVID.
    if (!ForeignTable && q && q->GetQueryExecuteType() == gqqet_sqlselect) {
      if (!CheckQueryParams()) throw EVardokError::CreateRes(2511);
      TVClass_VQSingleQuery* single = q->FirstSingleQuery();
      if (!single) throw EVardokError::CreateRes(2511);
      bool geometryNeeded = true;
      // The join has to be tried before validation, because its result decides whether the query
      // must bring its own coordinate fields.
      if (q->GetQueryType() == gqgqt_LocTypes) geometryNeeded = !AddGeometryTable(GetMapDatabase(), single);
      ValidateSingleQuery(single, geometryNeeded);
      oidField = single->GetTemplateDestFields()->DestINVIDField();
    }
    if (oidField.isEmpty()) oidField = QStringLiteral("INVID");
    ObjectIDInfo.FldName = oidField;
  } catch (const std::exception& e) {
    QStringList lines;
    GetErrorLinesReversed(e, lines);
    FErrorStack = lines;
    FErrorStack.prepend(GetMsgLoadError());
    // The exception is kept as an object besides its text lines, so that WEBMAP_LayerToJSON can
    // raise it again with its own type. It has to be fetched inside this handler.
    // LayerBuildFinished is still called, so a failed build also ends with that step.
    FBuildFailure = std::current_exception();
    LayerBuildFinished(nullptr);
    return;
  }
  const qint32 mapEPSG = map ? qint32(map->MapSettings()->EPSGCode()) : 0;
  qint32 layerEPSG = qint32(LayerEPSGCode());
  // A layer without its own code takes the map's: layer 0 and map 25832 give 25832 for both. If
  // both are 0, the loader gets 0. The stored LayerEPSGCode is not changed here.
  if (layerEPSG == 0 && mapEPSG != 0) layerEPSG = mapEPSG;

  TEGISLoaderQuery loader(GetGISView());
  loader.SetBasicSettings(GetLayerBasic());
  loader.SetSourceDatabase(GetMapDatabase());
  loader.SetSourcePrjID(TemplateObjID());
  loader.SetSourceQuery(q);
  loader.SetForeignTable(ForeignTable);
  loader.SetUseEPSGRecordValues(UseEPSGRecordValues);
  loader.SetLayerEPSGCode(layerEPSG);
  loader.SetMapEPSGCode(mapEPSG);
  loader.SetWasLoaded(LoadedFromStream());
  TVClass_Database* db = GetMapDatabase();
  loader.SetTemplateObjID(db && !TemplateObjID().isEmpty() ? db->PROJECT_ProjectGUID(TemplateObjID()) : QString());
  loader.LoadType = ALoadMode;
  // Execute calls this before it returns, so the captured layer and the local loader both still
  // exist. The callback must be set before Execute.
  loader.OnLoaded = [this](TEGISLoaderQuery* ASender) { FinishFromLoader(*ASender); };
  loader.OnRequestCacheLayer = OnRequestCacheLayer;
  loader.Execute();
}

void TVClass_VORE_LayerQuery::FinishFromLoader(TEGISLoaderQuery& ALoader) {
  // Ownership moves from the loader to this layer, since the loader is destroyed when DoBuildLayer
  // ends. The other results are copied out before LayerBuildFinished, so that step already finds
  // the hash, the errors and the failure of this build.
  std::unique_ptr<TGIS_LayerVector> layer = ALoader.TakeTatukLayer();
  SetTatukLayer(std::move(layer));
  FContainsWKTGeometry = ALoader.HasWKTGeometry();
  FStatementHash = VORE_StatementHashAbs(ALoader.StatementHash());
  if (!ALoader.ErrorDescription().isEmpty()) FErrorStack.append(ALoader.ErrorDescription());
  FBuildFailure = ALoader.PrepareFailure();
  LayerBuildFinished(nullptr);
}

void TVClass_VORE_LayerQuery::LayerBuildFinished(TObject* Sender) { inherited::LayerBuildFinished(Sender); }

void TVClass_VORE_LayerQuery::AssignLayerParams() {
  if (!FTatukLayer) return;
  // A layer from a stored map keeps its own saved parameters. A new one starts from the
  // configuration text of its query, which is first copied into the basic settings and then loaded
  // into the kernel layer from there; an empty text changes nothing.
  if (LoadedFromStream()) {
    inherited::AssignLayerParams();
  } else if (TVClass_VORE_LayerConfig* config = LayerConfigOf(VQQuery());
             config && !config->LayerConfigString().isEmpty()) {
    GetLayerBasic()->SetLayerConfigString(config->LayerConfigString());
    FTatukLayer->ParamsList.LoadFromText(GetLayerBasic()->GetLayerConfigString());
    FTatukLayer->Active = GetLayerBasic()->Active();
    if (TEGISViewer* view = GetGISView()) view->InvalidateWholeMap();
  }
  TVClass_VORE_Map* map = ParentMap();
  if (map && map->GetInternalVersion() < 2) throw EVardokError::CreateStr(QStringLiteral("internal Error: 5253/050814"));
  // Set last, so the display name stands whatever the parameters loaded above contained.
  FTatukLayer->Caption = GetLayerBasic()->DisplayName();
}

void TVClass_VORE_LayerQuery::GetLayerParamsFromGIS() {
  inherited::GetLayerParamsFromGIS();
  // The current settings are also written into the query's configuration, where AssignLayerParams
  // finds them for a new layer using that query.
  if (TVClass_VORE_LayerConfig* config = LayerConfigOf(VQQuery()))
    config->SetLayerConfigString(GetLayerBasic()->GetLayerConfigString());
  if (FTatukLayer) SetLayerEPSGCode(quint32(FTatukLayer->EPSG()));
}

// ---- Selection and ids ------------------------------------------------------------------------

void TVClass_VORE_LayerQuery::ShapeSelectionChanged(qint32 AShape) {
  if (ObjectIDInfo.FldName.isEmpty()) return;
  TGIS_LayerVector* layer = AsVectorLayer();
  if (!layer) return;
  // A shape whose %VORE_SELECTION value is "0" may not be selected: the selection is taken back
  // and its id is not recorded. A layer without that field has no such limit.
  if (layer->FindField(QStringLiteral("%VORE_SELECTION")) >= 0 &&
      layer->FieldValue(AShape, QStringLiteral("%VORE_SELECTION")) == QStringLiteral("0")) {
    layer->SetSelected(AShape, false);
    return;
  }
  const QString field = GetObjIDFieldname();
  const QString id = field.isEmpty() ? QString() : layer->FieldValue(AShape, field);
  if (!layer->IsSelected(AShape)) {
    // The list follows the shape's new state. An id is entered once even if several shapes carry
    // it, and an empty id is never entered.
    FSelectedObjectIDs.removeAll(id);
  } else if (!id.isEmpty() && !FSelectedObjectIDs.contains(id)) {
    FSelectedObjectIDs.append(id);
  }
}

// Looks for the id field by its exact name first, then for the first field not deleted whose name
// contains it, ignoring case. With FldName "INVID", a field "t_invid" is found and returned as
// "T_INVID". FldIndex is updated on the way, hence the const_cast; it is -1 when nothing fits, and
// without a layer the name is empty too.
QString TVClass_VORE_LayerQuery::GetObjIDFieldname() const {
  auto& info = const_cast<TObjectIDFieldInfo&>(ObjectIDInfo);
  TGIS_LayerVector* layer = AsVectorLayer();
  QString result = info.FldName;
  info.FldIndex = layer ? layer->FindField(result) : -1;
  if (info.FldIndex >= 0 || !layer) return layer ? result : QString();
  result.clear();
  const QString wanted = info.FldName.toUpper();
  const QList<TGIS_FieldInfo>& fields = layer->Fields();
  for (qint32 i = 0; i < fields.size(); ++i) {
    if (fields.at(i).Deleted || !fields.at(i).NewName.toUpper().contains(wanted)) continue;
    info.FldIndex = i;
    return fields.at(i).NewName.toUpper();
  }
  return result;
}

bool TVClass_VORE_LayerQuery::FlashObject(const QString& AObjectID) const {
  TGIS_LayerVector* layer = AsVectorLayer();
  if (!layer) return false;
  QString id = AObjectID;
  // Quotes are doubled because the id stands inside a quoted filter text: A'1 becomes 'A''1'.
  // Without this the quote would end the text early.
  id.replace(QStringLiteral("'"), QStringLiteral("''"));
  const QString filter = ObjectIDInfo.FldName + QStringLiteral("=") + u'\'' + id + u'\'';
  const QList<qint32> found = layer->Loop(GISWholeWorld(), filter);
  if (found.isEmpty()) return false;
  // When several shapes carry the id, only the first one found flashes, and the result is still
  // true.
  layer->Flash(found.first());
  return true;
}

// ---- Web export -------------------------------------------------------------------------------

void TVClass_VORE_LayerQuery::RemoveShapesWithoutEPSG() {
  TGIS_LayerVector* layer = AsVectorLayer();
  if (!layer) return;
  // Only a layer that has a code field loses shapes: without one every shape would go.
  QString name;
  for (const TGIS_FieldInfo& f : layer->Fields())
    if (!f.Deleted && f.NewName.contains(QStringLiteral("EPSG"))) {
      name = f.NewName;
      break;
    }
  if (name.isEmpty()) return;
  // The shapes are hidden, not deleted, so the indexes of the others stay as they are.
  for (qint32 i : layer->ShapesWithoutValue(name)) layer->SetHidden(i, true);
}

void TVClass_VORE_LayerQuery::WEBMAP_LayerToJSON(const QString& ATempFileName) {
  // A build that failed leaves an empty stand-in layer; written out it would answer a
  // web map with no features as if the query had found none. Its own error goes on, so
  // that a database's text is told as a database fault.
  if (FBuildFailure) std::rethrow_exception(FBuildFailure);
  TGIS_LayerVector* layer = AsVectorLayer();
  if (!layer) return;
  // Has to run before the fields are dropped below, because it finds the shapes to hide by their
  // EPSG field.
  RemoveShapesWithoutEPSG();
  // The names are gathered first and deleted afterwards, so the field list is not changed while it
  // is being walked. The match is by part of the name, so a field such as "A_XCOORD" goes as well.
  QStringList drop;
  for (const TGIS_FieldInfo& f : layer->Fields())
    if (!f.Deleted && (f.NewName.contains(QStringLiteral("XCOORD")) || f.NewName.contains(QStringLiteral("YCOORD")) ||
                       f.NewName.contains(QStringLiteral("EPSG"))))
      drop.append(f.NewName);
  for (const QString& name : drop) layer->DeleteField(name);
  // The answer of many shapes: written straight from them, not through a copy per shape.
  WriteGeoJSONFile(*layer, ATempFileName);
}
