/*
 * Turns the closed polylines of cross-section documents into a vector layer "Polygons" in the
 * preview. MapPreview_InitByLayer takes the layer of section lines from the map, and Execute walks
 * its shapes, prepares the document behind each one, converts the vertices and adds the shapes.
 * The settings sit in numbered properties, with the 2D/3D choice in a child object that
 * CreateRuntimeData sets up, so that call has to come before Execute. The closed-polyline counter,
 * filled by the run, decides whether saving is offered.
 */
#include "gis/generators/map/vore_export_cross_section.h"

#include <ogr_api.h>

#include <QFileInfo>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/document_item.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/gis_utils.h"
#include "gis/maps/vardok_gis_viewer.h"
#include "gis/maps/vore_layer_elementar.h"
#include "gis/maps/vore_map.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/graphic_sign.h"
#include "drawing/sign_outline.h"
#include "graphics/sections/cross_sections.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"

// The number in each entry is the one InitProperty, GetPVByte, GetPVReal and FindChildObject use
// for it; renumbering an entry means changing those calls too.
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_ExportOption2D3D, TV_Vardok, 1679,
                       {1, "Dimension", "TV_PropertyByte"},
                       {2, "SourceX", "TV_PropertyByte"},
                       {3, "SourceY", "TV_PropertyByte"},
                       {4, "FactorX", "TV_PropertyReal"},
                       {5, "FactorY", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_ExportCrossSection3d, TVClass_VORE_GeneratorAbstract, 1678,
                       {1, "ExportOption", "TV_PropertyByte"},
                       {2, "SplitMode", "TV_PropertyByte"},
                       {3, "IgnoreRasterPolygons", "TV_PropertyByte"},
                       {4, "VORE_ExportOption2D3D", "TVClass_VORE_ExportOption2D3D"})

namespace {

const QString kPolygons = QStringLiteral("Polygons");

// Whatever is neither useX nor useY yields Z, so a stored byte outside the enum, such as 7, reads
// as useZ.
double Pick(TValueToUse AWhich, double AX, double AY, double AZ) {
  return AWhich == useX ? AX : AWhich == useY ? AY : AZ;
}

}  // namespace

void TVClass_VORE_ExportOption2D3D::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetDimension(ed_2D);
  if (InitProperty<TV_PropertyByte>(2)) SetSourceX(useX);
  if (InitProperty<TV_PropertyByte>(3)) SetSourceY(useZ);
  if (InitProperty<TV_PropertyReal>(4)) SetFactorX(1.0);
  // With these defaults a flat polygon is drawn as X against negated Z: a world vertex (10, 20,
  // -5) lands at (10, 5). The minus matches the -z that the 3D branch of Execute writes.
  if (InitProperty<TV_PropertyReal>(5)) SetFactorY(-1.0);
}

QString TVClass_VORE_ExportOption2D3D::GetUserClassName() const { return GetMsgText(11099); }

void TVClass_VORE_ExportCrossSection3d::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetExportOption(teo_ExportSelected);
  if (InitProperty<TV_PropertyByte>(2)) SetSplitMode(psm_Difference);
  if (InitProperty<TV_PropertyByte>(3)) SetIgnoreRasterPolygons(true);
}

void TVClass_VORE_ExportCrossSection3d::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  InitVardokClass<TVClass_VORE_ExportOption2D3D>(4);
}

QString TVClass_VORE_ExportCrossSection3d::GetUserClassName() const { return GetMsgText(11091); }

// Null when slot 4 is empty or holds another type. Execute counts on the object being there.
TVClass_VORE_ExportOption2D3D* TVClass_VORE_ExportCrossSection3d::ExportOption2D3D() const {
  return dynamic_cast<TVClass_VORE_ExportOption2D3D*>(FindChildObject(4));
}

void TVClass_VORE_ExportCrossSection3d::MapPreview_InitByLayer(TVClass_VORE_LayerElementar* ASourceLayer) {
  inherited::MapPreview_InitByLayer(ASourceLayer);
  // Zeroed before the early return, so CanSaveData is false again after a new source is set, until
  // a run meets a closed polyline.
  FCounter_Poly = 0;
  if (!PreviewGIS || !ASourceLayer) return;
  // The map's layer keeps its name (the map finds its layers by it); the caption names it.
  FSectionLineLayer = ASourceLayer->AsVectorLayer();
  FSectionLineCaption = ASourceLayer->GetDisplayName();
}

void TVClass_VORE_ExportCrossSection3d::MapPreview_UpdateSources() {
  if (!PreviewGIS || !FSectionLineLayer) return;
  // The preview shows the lines in its own system, the map's.
  PreviewGIS->SetVisibleExtent(
      TGIS_Transformations::Extent(FSectionLineLayer->EPSG(), PreviewGIS->EPSG(), FSectionLineLayer->Extent()));
  PreviewGIS->InvalidateTopmost();
  // Read after the extent is set, so the factor applies to the zoom that fits the lines.
  PreviewGIS->SetZoom(PreviewGIS->Zoom() * 0.95);
  if (OnUpdateUIControls) OnUpdateUIControls(this);
}

// Exporting everything never gives a hint, even without a layer; Execute tests the layer itself.
// For the selection, one selected shape is enough, and a missing layer gives the same message as
// an empty selection.
QString TVClass_VORE_ExportCrossSection3d::CanExecuteHint() {
  if (ExportOption() != teo_ExportSelected) return QString();
  if (FSectionLineLayer)
    for (qint32 shape : FSectionLineLayer->Loop(GISWholeWorld()))
      if (FSectionLineLayer->IsSelected(shape)) return QString();
  return GetMsgText(11092);
}

void TVClass_VORE_ExportCrossSection3d::Execute() {
  if (!PreviewGIS || !FSectionLineLayer || !CanExecute()) return;
  SetRunning(true);
  // Clears the running state on every way out, including the exception for a missing document
  // file.
  struct TNotRunning {
    TVClass_VORE_ExportCrossSection3d* Self;
    ~TNotRunning() { Self->SetRunning(false); }
  } notRunning{this};
  const TVClass_VORE_ExportOption2D3D* options = ExportOption2D3D();
  const bool threeD = options->Dimension() == ed_3D;

  // Frees the layer of the previous run, after which FSectionPolygons points to nothing valid
  // until it is set again below.
  DeletePreviewLayer(kPolygons);
  auto owned = std::make_unique<TGIS_LayerVector>();
  owned->Name = owned->Caption = kPolygons;
  owned->SetEPSG(FSectionLineLayer->EPSG());
  owned->AddField(QStringLiteral("Layer"), gisFieldString, 255, 0);
  owned->AddField(QStringLiteral("Element"), gisFieldString, 255, 0);
  // The plain pointer is taken before the move; from then on the preview or the base class owns
  // the layer.
  FSectionPolygons = owned.get();
  AddPreviewLayer(std::move(owned));
  FCounter_Poly = FCounter_Line = 0;

  TVClass_Database* db = ParentMap ? ParentMap->Database() : nullptr;
  const bool selectedOnly = ExportOption() == teo_ExportSelected;
  for (qint32 shape : FSectionLineLayer->Loop(GISWholeWorld())) {
    if (selectedOnly && !FSectionLineLayer->IsSelected(shape)) continue;
    bool ok = false;
    // Without the field, ok stays false and the shape is skipped, just as with a value that is no
    // integer: "12" gives document 12, "A12" gives nothing.
    const qint32 id = FSectionLineLayer->FindField(QStringLiteral("ADC_ID")) < 0
                          ? 0
                          : FSectionLineLayer->FieldValue(shape, QStringLiteral("ADC_ID")).toInt(&ok);
    if (!ok || !db) continue;
    std::unique_ptr<TVClass_DocumentItem> item = db->DOCUMENTS_ReadDocumentItem(id);
    if (!item) continue;
    const QString file = db->DOCUMENTS_ADCPrepareOLE(*item, true);
    // Only a name that was returned and does not exist on disk stops the run; an empty name goes
    // on to the preparation.
    if (!file.isEmpty() && !QFileInfo::exists(file)) throw EVardokError::CreateResFmt(3692, {file});
    db->DOCUMENTS_ADCPrepare(*item, AdcPo_RaiseException | AdcPo_WithOutGraphicFirstCalc);
    // Graphic, section and objects are reached through the prepared document, so they are used
    // only before UnPrepareData, which both ways out of this step call.
    const auto* graphic = dynamic_cast<const TVClass_Graphic*>(item->PreparedVardok());
    auto* section = graphic ? dynamic_cast<TVClass_Section*>(graphic->SECTION_Master()) : nullptr;
    TVClass_GraphicObjects* objects = graphic ? graphic->GetGraphicObjects() : nullptr;
    if (!section || !objects) {
      item->UnPrepareData();
      continue;
    }
    section->CalcSectionPointsDistance();
    for (qint32 i = 0; i < objects->Count(); ++i) {
      const auto* poly = dynamic_cast<const TVClass_DrawPolyLine*>(objects->Element(i));
      if (!poly) continue;
      // Tested before the counting, so a polyline skipped here appears in neither counter, be it
      // open or closed.
      if (IgnoreRasterPolygons() && poly->SignOutLine()->GetSign()->GetSignDefs()->GetSignType() == FTVL_Brush) continue;
      if (!poly->IsClosed()) {
        ++FCounter_Line;
        continue;
      }
      // Counts the closed polylines met, not the shapes made: one without any placed vertex is
      // still counted.
      ++FCounter_Poly;
      TGISGeometryOwner ring(OGR_G_CreateGeometry(wkbLinearRing));
      const TVClass_PolyPoints* points = poly->PolyPoints();
      for (qint32 p = 0; p < points->Count(); ++p) {
        const TVClass_PolyPoint* point = points->PointAt(p);
        double x = 0, y = 0, z = 0;
        // A vertex the section cannot place is left out, and the ring runs straight between its
        // neighbours.
        if (!section->CalcWorldVertex(point->X(), point->Y(), x, y, z)) continue;
        // Every converted vertex: leaving out the first would cut a corner off the polygon.
        if (threeD)
          OGR_G_AddPoint(ring.G, x, y, -z);
        else
          OGR_G_AddPoint_2D(ring.G, options->FactorX() * Pick(options->SourceX(), x, y, z),
                            options->FactorY() * Pick(options->SourceY(), x, y, z));
      }
      if (OGR_G_GetPointCount(ring.G) == 0) continue;  // nothing placed: no shape
      // Repeats the first point at the end where the ring is not closed yet: points A, B, C become
      // A, B, C, A.
      OGR_G_CloseRings(ring.G);
      TGISGeometryOwner polygon(OGR_G_CreateGeometry(threeD ? wkbPolygon25D : wkbPolygon));
      // OGR copies the ring into the polygon, so both owners free their own geometry.
      OGR_G_AddGeometry(polygon.G, ring.G);
      const qint32 added = FSectionPolygons->AddShape(polygon.G);
      if (added < 0) continue;
      qint32 layerNumber = 0;
      FSectionPolygons->SetFieldValue(added, QStringLiteral("Layer"), poly->GetLayerName(layerNumber));
      FSectionPolygons->SetFieldValue(added, QStringLiteral("Element"),
                                      poly->Basic() ? poly->Basic()->ElementName() : QString());
    }
    item->UnPrepareData();
  }
  // Polygons in 3D stay as drawn, whatever the split mode.
  if (SplitMode() == psm_Difference && !threeD) TGisHelper::RemoveOverlappings(FSectionPolygons);
  PreviewGIS->RecalcExtent();
  PreviewGIS->InvalidateWholeMap();
  // Flat polygons may use X and Z as their axes and so lie far from the section lines; the view
  // has to move to them. In 3D it stays where it was.
  if (!threeD) {
    PreviewGIS->SetVisibleExtent(FSectionPolygons->Extent());
    PreviewGIS->SetZoom(PreviewGIS->Zoom() * 0.95);
  }
  // Done ahead of the guard so that the OnDone handler already sees Running() as false. The
  // handler must not free the generator, since the guard still writes to it when Execute returns.
  SetRunning(false);
  if (OnDone) OnDone(this);
}

void TVClass_VORE_ExportCrossSection3d::SaveData(const QString& AFileName) { MapPreview_ExportVectorLayer(AFileName, kPolygons); }

QString TVClass_VORE_ExportCrossSection3d::GetSaveDataDescription() { return GetMsgText(11100) + QStringLiteral("..."); }

void TVClass_VORE_ExportCrossSection3d::GetSuggestionSaveFileNames(TFileSuggestionList& AList) {
  // Only the part after the last slash is kept, extension included: "area/lines.shp" gives
  // "lines.shp_polygons". Both suggestions share the name and differ in their filter.
  const QString name = QFileInfo(FSectionLineCaption).fileName() + QStringLiteral("_polygons");
  AList.append(std::make_shared<TFileSuggestion>(name, GetMsgText(5756)));
  AList.append(std::make_shared<TFileSuggestion>(name, GetMsgText(1613)));
}
