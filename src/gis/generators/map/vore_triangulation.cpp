/*
 * Turns the points of a copied map layer into Delaunay triangles or Voronoi cells and shows them
 * as polygons beneath the points. MapPreview_InitByLayer has to come first: it makes the source
 * copy and the point count on which CanExecuteHint and Execute depend. Execute then works in one
 * go on the calling thread, gathering points for GEOS and turning the parts of the result back
 * into OGR shapes. The result layer is found by its name, both for saving and for removal at the
 * next run.
 */
#include "gis/generators/map/vore_triangulation.h"

#include <ogr_api.h>

#include "core/messages.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_geos.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/vardok_gis_viewer.h"
#include "gis/maps/vore_layer_elementar.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_Triangulation, TVClass_VORE_GeneratorAbstract, 1522,
                       {1, "TriangulationType", "TV_PropertyByte"})

namespace {

const QString kSource = QStringLiteral("TriangulationSource");
const QString kResult = QStringLiteral("TriangulationResult");

// Appends the points of a point or multipoint geometry to the GEOS multipoint's parts.
void CollectPoints(OGRGeometryH AGeometry, std::vector<GEOSGeometry*>& APoints) {
  GEOSContextHandle_t h = GISGeosContext();
  const OGRwkbGeometryType type = wkbFlatten(OGR_G_GetGeometryType(AGeometry));
  // Multipoints and collections are walked recursively down to their single points; lines and
  // polygons add nothing. An empty point is skipped because it has no coordinates to read.
  if (type == wkbPoint) {
    if (OGR_G_IsEmpty(AGeometry)) return;
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, 1, 2);
    GEOSCoordSeq_setXY_r(h, seq, 0, OGR_G_GetX(AGeometry, 0), OGR_G_GetY(AGeometry, 0));
    // The point takes over the sequence. The point itself belongs to the caller until a GEOS
    // collection takes it.
    APoints.push_back(GEOSGeom_createPoint_r(h, seq));
  } else if (type == wkbMultiPoint || type == wkbGeometryCollection) {
    for (int i = 0; i < OGR_G_GetGeometryCount(AGeometry); ++i) CollectPoints(OGR_G_GetGeometryRef(AGeometry, i), APoints);
  }
}

}  // namespace

void TVClass_VORE_Triangulation::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetTriangulationType(tt_delauny);
}

QString TVClass_VORE_Triangulation::GetUserClassName() const { return GetMsgText(10321); }

QString TVClass_VORE_Triangulation::InputLayerCSName() const {
  if (!FSourceLayer) return QString();
  const auto cs = TGIS_CoordinateSystem::ByEPSG(FSourceLayer->EPSG());
  return cs ? cs->Name() : QString();
}

void TVClass_VORE_Triangulation::MapPreview_InitByLayer(TVClass_VORE_LayerElementar* ASourceLayer) {
  inherited::MapPreview_InitByLayer(ASourceLayer);
  // Reset before the early returns, so a layer that yields no vector data leaves nothing behind
  // from the previous one.
  FSourceLayer = nullptr;
  FInputPointCount = 0;
  if (!ASourceLayer) return;
  FOrigDisplayName = ASourceLayer->GetDisplayName();
  TGIS_LayerVector* source = ASourceLayer->AsVectorLayer();
  if (!source || !PreviewGIS) return;
  FSourceLayer = MapPreview_AddVectorLayerCopy(*source, kSource, QString(), FInputPointCount);
  // With the preview in the source's system, Execute can use the visible extent to select shapes
  // without converting it.
  if (FSourceLayer) PreviewGIS->SetEPSG(FSourceLayer->EPSG());
}

void TVClass_VORE_Triangulation::MapPreview_UpdateSources() {
  if (!PreviewGIS || !FSourceLayer) return;
  PreviewGIS->RecalcExtent();
  PreviewGIS->SetVisibleExtent(FSourceLayer->Extent());
  // Leaves a small margin, so the outermost points do not sit on the edge of the extent that
  // Execute uses as its filter.
  PreviewGIS->SetZoom(PreviewGIS->Zoom() * 0.95);
  PreviewGIS->InvalidateTopmost();
  if (OnUpdateUIControls) OnUpdateUIControls(this);
}

QString TVClass_VORE_Triangulation::CanExecuteHint() {
  if (FInputPointCount < 4) return GetMsgText(10324);
  return QString();
}

void TVClass_VORE_Triangulation::Execute() {
  if (!PreviewGIS || !FSourceLayer || !CanExecute()) return;
  SetRunning(true);
  DeletePreviewLayer(kResult);
  auto layer = std::make_unique<TGIS_LayerVector>();
  layer->Name = layer->Caption = kResult;
  layer->SetEPSG(FSourceLayer->EPSG());

  // Only the points inside the visible extent take part.
  GEOSContextHandle_t h = GISGeosContext();
  std::vector<GEOSGeometry*> points;
  for (qint32 shape : FSourceLayer->Loop(PreviewGIS->VisibleExtent())) {
    TGISGeometryOwner geometry(FSourceLayer->CloneGeometry(shape));
    if (geometry.G) CollectPoints(geometry.G, points);
  }
  // GEOS takes over the point geometries but not the array, so the points are not destroyed one by
  // one here.
  TGISGeos input(GEOSGeom_createCollection_r(h, GEOS_MULTIPOINT, points.data(), unsigned(points.size())));
  // Tolerance 0.0 means no snapping of nearby points, and the last 0 asks for polygons instead of
  // bare edges. The null envelope lets GEOS choose the outer bounds of the Voronoi cells itself.
  TGISGeos result(TriangulationType() == tt_voronoi ? GEOSVoronoiDiagram_r(h, input.G, nullptr, 0.0, 0)
                                                    : GEOSDelaunayTriangulation_r(h, input.G, 0.0, 0));
  // If GEOS returns nothing, the layer stays empty but is still added under the result name.
  if (result.G)
    for (int i = 0; i < GEOSGetNumGeometries_r(h, result.G); ++i) {
      // The part still belongs to the GEOS collection; the owner object holds the OGR geometry
      // made from it.
      TGISGeometryOwner part(GISGeosToOGR(GEOSGetGeometryN_r(h, result.G, i)));
      if (part.G) layer->AddShape(part.G);
    }
  layer->ParamsList.SetColor(QStringLiteral("Area.Color"), 0xFFD3D3D3);
  layer->ParamsList.SetColor(QStringLiteral("Area.OutlineColor"), 0xFF000000);

  // The result goes below every other layer, so the source points stay visible.
  {
    TEGISViewerLock lock(PreviewGIS);
    std::vector<TGISLayer*> others;
    // Layers are taken off from the front, the result is added to the empty list, and the others
    // follow in their old order: A, B becomes result, A, B. The same pointers are added back, so
    // this relies on Remove not destroying a layer.
    while (PreviewGIS->LayerCount() > 0) {
      others.push_back(PreviewGIS->Layer(0));
      PreviewGIS->Remove(others.back());
    }
    AddPreviewLayer(std::move(layer));
    for (TGISLayer* other : others) PreviewGIS->Add(other);
  }
  PreviewGIS->InvalidateWholeMap();
  SetRunning(false);
  if (OnDone) OnDone(this);
}

bool TVClass_VORE_Triangulation::CanSaveData() { return PreviewLayer(kResult) != nullptr; }

void TVClass_VORE_Triangulation::SaveData(const QString& AFileName) { MapPreview_ExportVectorLayer(AFileName, kResult); }

QString TVClass_VORE_Triangulation::GetSaveDataDescription() { return GetMsgText(2428) + QStringLiteral("..."); }

void TVClass_VORE_Triangulation::GetSuggestionSaveFileNames(TFileSuggestionList& AList) {
  // The suggestion joins the display name remembered at initialisation with the kind: a layer
  // shown as Wells gives "Wells (Voronoi)".
  const QString kind = TriangulationType() == tt_voronoi ? QStringLiteral(" (Voronoi)") : QStringLiteral(" (Delauny)");
  AList.append(std::make_shared<TFileSuggestion>(FOrigDisplayName + kind, GetMsgText(5756)));
}
