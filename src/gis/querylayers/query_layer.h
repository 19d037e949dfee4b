#pragma once
// A map layer that shows what a stored query of the map's database finds: one point
// per object from its coordinate fields, or any geometry from a WKT column, with the
// query's result columns as attributes. The layer owns a complete copy of the query
// with its map settings; each build runs it through a query loader, on the calling
// thread, from the map cache when the same statement ran before.

#include <QString>
#include <exception>
#include <memory>

#include "data/queries/query_relations.h"
#include "gis/maps/vore_layer_vector.h"

class TEGISLoaderQuery;
class TVClass_Database;
class TVClass_FavouredLayouts;
class TVClass_Table;
class TVClass_VQQuery;
class TVClass_VQSingleQuery;

class TVClass_VORE_LayerQuery : public TVClass_VORE_LayerElementarVector {
  VARDOK_CLASS(TVClass_VORE_LayerQuery, TVClass_VORE_LayerElementarVector)

 public:
  enum : quint8 { pidVQQuery = 2, pidTemplateObjID = 3, pidLayerEPSGCode = 4 };

  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  // The first single-object method of the query's map settings becomes the hotlink
  // method; the kind is always lt_VardokQuery.
  void AfterInitProperties() override;
  void InitHelp() override {}
  qint32 GetImageIndex() const override { return 210; }
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  void TreeViewUI_CreateChildNodes() override;

  void DoBuildLayer(TEGIS_LoadMode ALoadMode) override;
  void LayerBuildFinished(TObject* Sender) override;
  void AssignLayerParams() override;
  void GetLayerParamsFromGIS() override;
  bool BeforeRefresh() override;
  bool IsVOMGroupLayer() const override;
  bool CanHoldPolygons() const override { return FContainsWKTGeometry; }
  void ShapeSelectionChanged(qint32 AShape) override;
  QString GetObjIDFieldname() const override;
  // Drops the shapes without EPSG value and the coordinate and code fields, then
  // writes the layer into the file (GeoJSON by its extension) in its own system. A
  // build that failed raises its error instead.
  void WEBMAP_LayerToJSON(const QString& ATempFileName) override;

  TVClass_VQQuery* VQQuery() const;
  QString TemplateObjID() const { return GetPVString(pidTemplateObjID); }
  void SetTemplateObjID(const QString& V) { SetPVString(pidTemplateObjID, V); }
  quint32 LayerEPSGCode() const { return GetPVWord32(pidLayerEPSGCode); }
  void SetLayerEPSGCode(quint32 V) { SetPVWord32(pidLayerEPSGCode, V); }

  // Whether the query may run: a sequence's parameters, else the request's fields
  // (bound to the first single query's open parameters; every required one must be
  // filled) or the parameters at hand. False without an owning map.
  bool CheckQueryParams();
  // The open parameters of the first single query; nil without map or single query.
  TVClass_QueryParameterInfos* QueryParameterInfos() const;
  QString GetFirstVQVisualField() const;
  QString GetGeometrieTableName() const;
  // Whether a shape's object-id field holds the id (as a literal of the filter).
  bool FlashObject(const QString& AObjectID) const override;
  // Object results to the object ids, measurement results to the measurement ids.
  TSelectedIDTarget SelectedIDTarget() const override;
  bool HasFavouredQueryLayouts() const override;
  TVClass_VORE_MiniLayouts* MiniLayouts() const override;
  TVClass_FavouredLayouts* SingleObjectLayouts() const;
  TVClass_FavouredLayouts* MultiObjectLayouts() const;

  bool ContainsWKTGeometry() const { return FContainsWKTGeometry; }
  // The absolute hash of the last statement that fed the layer; -1 before a build.
  qint32 StatementHash() const { return FStatementHash; }
  TVClass_Table* ForeignTable = nullptr;  // not owned
  bool UseEPSGRecordValues = true;

  // The object-type query's geometry table joined into the single query (the layer's
  // own copy); false when the type has none or the query holds not exactly one table.
  bool AddGeometryTable(TVClass_Database* ADatabase, TVClass_VQSingleQuery* AVQSingleQuery);
  // Raises 3762, 4875 or 10355 when the destination fields cannot make features.
  void ValidateSingleQuery(TVClass_VQSingleQuery* AVQSingleQuery, bool AGeometryNeeded);

 private:
  void FinishFromLoader(TEGISLoaderQuery& ALoader);
  void RemoveShapesWithoutEPSG();

  bool FContainsWKTGeometry = false;
  qint32 FStatementHash = -1;
  // The error that stopped the last build (its text is in the error stack); nil after
  // a build that made the layer.
  std::exception_ptr FBuildFailure;
  // Made on first read.
  mutable std::unique_ptr<TVClass_QueryParameterInfos> FQueryParameterInfos;
};
