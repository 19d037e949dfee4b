// A map drawn as a document element of a graphic: prepared once into its off-screen
// viewer, drawn from a screen buffer while the same part is drawn at the same size,
// turned as the layout's north arrow says and limited to a printed selection; the
// print interface the layout elements read; markers over a viewer's picture.

#include <QPainter>
#include <cmath>

#include "core/vardok_error.h"
#include "data/databases/document_item.h"
#include "data/databases/document_map_info.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/vore_layer_vector.h"
#include "gis/maps/vore_map.h"
#include "drawing/world_system.h"

namespace {

// Equal within a relative 1e-12, at least an absolute 1e-12.
bool SameValue(double A, double B) {
  // The relative part matters for large coordinates: near 5,000,000 a difference of up to 0.000005
  // still counts as equal. The absolute floor takes over for values around zero.
  return std::abs(A - B) <= std::max(1e-12, 1e-12 * std::max(std::abs(A), std::abs(B)));
}

bool SameExtent(const TGIS_Extent& A, const TGIS_Extent& B) {
  return SameValue(A.XMin, B.XMin) && SameValue(A.YMin, B.YMin) && SameValue(A.XMax, B.XMax) &&
         SameValue(A.YMax, B.YMax);
}

// Relative only, as the viewer's rotation is compared.
bool SameRelative(double A, double B) { return std::abs(A - B) <= 1e-12 * std::max(std::abs(A), std::abs(B)); }

}  // namespace

// The pointer must have been a TV_Vardok* before it became void*, since it is cast back to exactly
// that type. Anything that is not a document item leaves the map unchanged. Loading happens on the
// first call alone, while the layout's rotation and selection are applied again on each call with
// a map info.
void TVClass_VORE_Map::PrepareDrawVardokClass(void* ExtendedPrepareOptions) {
  auto* item = ExtendedPrepareOptions
                   ? dynamic_cast<TVClass_DocumentItem*>(static_cast<TV_Vardok*>(ExtendedPrepareOptions))
                   : nullptr;
  if (!item) return;
  CurrentMapADC = item;
  MapMode = emm_Layout;
  if (!FGISView) {
    FGISView = &FBitmapHelper->SnapshotGIS;
    // White is the transparent colour of the drawn picture: the page shows through.
    FGISView->Color = 0x00FFFFFF;
    FGISView->OnPaintExtra = [this](QPainter& P, const TGIS_Extent& E, const QSize& S) { DoPaintExtraEvent(P, E, S); };
    // A picture taken from an earlier viewer must not be matched by size and extent and then shown
    // for this one.
    DropScreenBuffer();
    if (!FLegendHelper) {
      FLegendHelper = std::make_unique<TVardokVORELegendControl>();
      FLegendHelper->Options = lo_IgnoreInactiveLayers | lo_VectorLayers | lo_PixelLayers | lo_IgnoreLayerWithoutItems;
    }
    RenderMap(FGISView, nullptr, UseCompleteLoading);
    FGISView->RecalcExtent();
    if (ContainsErrorLayer()) throw EVardokError::CreateRes(4957);
  }
  if (TADC_VOREMapInfo* info = item->ADC_VOREMapInfo.get()) {
    info->ConnectMap(this);
    info->PrintExtent = PrintExtent;
    ApplyLayoutRotationAndSelection(*info);
  }
}

// Does nothing outside layout mode or without a layout and viewer. Layers without a record in
// FPrintSelection are not touched, so their shapes keep their present visibility.
void TVClass_VORE_Map::ApplyLayoutRotationAndSelection(TADC_VOREMapInfo& AInfo) {
  auto* layout = AInfo.VORE_MapLayout() ? dynamic_cast<IVardokVOREMapLayout*>(AInfo.VORE_MapLayout()) : nullptr;
  if (MapMode != emm_Layout || !layout || !FGISView) return;
  TGIS_Point point;
  if (layout->NORTHARROW_GetRotationPoint(AInfo.DisplayExtent(), point.X, point.Y)) {
    // The layout gives degrees and the viewer takes radians with the opposite sign, so an arrow at
    // 90 becomes about -1.5708.
    const double angle = -double(layout->NORTHARROW_Angle()) * 0.017453292519943295;
    // The whole map is invalidated just for a real change. As the comparison is purely relative,
    // zero equals nothing but zero, and even a tiny turn away from it is applied.
    if (!SameRelative(FGISView->RotationAngle, angle) || !SameRelative(FGISView->RotationPoint.X, point.X) ||
        !SameRelative(FGISView->RotationPoint.Y, point.Y)) {
      FGISView->RotationPoint = point;
      FGISView->RotationAngle = angle;
      FGISView->InvalidateWholeMap();
    }
  }
  for (const TPrint_LayerSelection& selection : FPrintSelection) {
    // Kernel layers are named by their map layer's GUID: the record names the layer so.
    TVClass_VORE_LayerElementarVector* found = nullptr;
    for (TVClass_VORE_LayerElementarVector* layer : VORE_Layers()->VectorLayers())
      if (layer->GetGUID().compare(selection.Layername, Qt::CaseInsensitive) == 0) {
        found = layer;
        break;
      }
    TGIS_LayerVector* kernel = found ? found->AsVectorLayer() : nullptr;
    if (!kernel) continue;
    // Every shape, the hidden ones included, so that a shape hidden before can show again.
    for (qint32 i = 0; i < kernel->ShapeCount(); ++i)
      if (!kernel->IsDeleted(i)) kernel->SetHidden(i, !selection.UIDList.contains(quint32(TGIS_LayerVector::Uid(i))));
  }
}

// The image and the two values it is matched by are reset together, so that they never describe
// different pictures.
void TVClass_VORE_Map::DropScreenBuffer() {
  FScreenBuffer.reset();
  FBufferClipRect = QRect();
  FBufferClipExtent = TGIS_Extent{};
}

// Fits the map's extent into the destination, renders the visible part or takes it from the
// buffer, and draws the legend after it. The result tells only whether the map is free of error
// layers, so true does not mean that something was drawn.
bool TVClass_VORE_Map::DrawVardokClass(QPainter* DrawDC, qint32 PixelsPerInch, QRect& DestinationRectangle,
                                       const QRect& ClipRectangle, void* ExtendedDrawOptions) {
  auto* info = ExtendedDrawOptions
                   ? dynamic_cast<TADC_VOREMapInfo*>(static_cast<TObject*>(ExtendedDrawOptions))
                   : nullptr;
  if (!info) return false;
  const bool result = !ContainsErrorLayer();
  // MapToBitmap runs with FPainting set. A nested call ends here, before it could drop or replace
  // the buffer that the outer call is filling.
  if (FPainting) return result;
  const TGIS_Extent e = info->DisplayExtent();
  // The world starts at 0 and its Y counts downwards from YMax. With YMax 500 and a height of 100,
  // the bottom edge converts to 100 and thus to map Y 400, the top edge to 0 and thus to 500.
  const TWO_System world(0, e.YMax - e.YMin, e.XMax - e.XMin, 0, DestinationRectangle.left(),
                         RectBottom(DestinationRectangle), RectRight(DestinationRectangle), DestinationRectangle.top(),
                         WO_Fitting, Center);
  // The caller gets the fitted rectangle back even if nothing is drawn, for example when DrawDC is
  // null or the clip is empty.
  DestinationRectangle = world.ViewPortRectangle();
  const QRect clip = DestinationRectangle.intersected(ClipRectangle);
  if (clip.isEmpty() || !DrawDC) return result;
  const TGIS_Extent clipExtent{e.XMin + world.ConXW(clip.left()), e.YMax - world.ConYW(RectBottom(clip)),
                               e.XMin + world.ConXW(RectRight(clip)), e.YMax - world.ConYW(clip.top())};
  // The position is not compared, only size and map extent: the same part moved elsewhere on the
  // page still comes from the buffer, because drawImage places it at the current clip.
  const bool reuse = info->UseScreenBuffer && FScreenBuffer && clip.size() == FBufferClipRect.size() &&
                     SameExtent(clipExtent, FBufferClipExtent);
  if (!reuse) {
    DropScreenBuffer();
    // MapToBitmap renders through FBitmapHelper, so this is done only while the map's viewer is
    // the helper's own snapshot. With another viewer the buffer stays empty and no picture is
    // drawn.
    if (FGISView == &FBitmapHelper->SnapshotGIS) {
      // The destructor resets the flag when MapToBitmap throws as well; otherwise every later draw
      // would end at the FPainting test.
      struct TPaintingScope {
        bool& F;
        explicit TPaintingScope(bool& AF) : F(AF) { F = true; }
        ~TPaintingScope() { F = false; }
      } painting(FPainting);
      try {
        // The image stays local until it is fully rendered, so an exception cannot leave a
        // half-drawn picture in FScreenBuffer.
        auto bitmap = std::make_unique<QImage>(clip.size(), QImage::Format_ARGB32_Premultiplied);
        FBitmapHelper->MapToBitmap(bitmap.get(), clip, clipExtent, PixelsPerInch);
        FScreenBuffer = std::move(bitmap);
        FBufferClipRect = clip;
        FBufferClipExtent = clipExtent;
      } catch (const std::exception&) {
        DropScreenBuffer();  // nothing is drawn for this call
      }
    }
  }
  if (FScreenBuffer && !FScreenBuffer->isNull()) DrawDC->drawImage(clip.topLeft(), *FScreenBuffer);
  auto* layout = info->VORE_MapLayout() ? dynamic_cast<IVardokVOREMapLayout*>(info->VORE_MapLayout()) : nullptr;
  // The legend is rebuilt on each call that gets this far, also when the picture came from the
  // buffer, since it is not part of that image. Resolution and rectangle are set before the
  // rebuild.
  if (layout && layout->LEGEND_DrawLegend() && FLegendHelper) {
    const QRect legendRect(QPoint(info->LegendXPos(), info->LegendYPos()),
                           QPoint(info->LegendXPos() + info->LegendXWide(), info->LegendYPos() + info->MapLayoutRect.height()));
    FLegendHelper->SetDPI(PixelsPerInch);
    layout->LEGEND_ConnectCurrentLegend(FLegendHelper.get(), legendRect);
    FLegendHelper->RebuildLegend(FGISView);
  }
  return result;
}

// The stored PrintExtent stands in while there is no viewer, or while the viewer or its extent is
// empty.
TGIS_Extent TVClass_VORE_Map::PRINT_MapExtent() {
  if (FGISView && !FGISView->IsEmpty() && !GISExtentIsEmpty(FGISView->Extent())) return FGISView->Extent();
  return PrintExtent;
}

// A code of 0 counts as "not set" in the viewer and leads to the map settings.
qint32 TVClass_VORE_Map::PRINT_MapEPSG() {
  if (FGISView && FGISView->EPSG() != 0) return FGISView->EPSG();
  return qint32(MapSettings()->EPSGCode());
}

QString TVClass_VORE_Map::PRINT_MapUnits() { return EPSGUnitSymbol(PRINT_MapEPSG()); }

// Replaces the earlier records with the viewer's present selection; a null viewer leaves the list
// empty. The records take effect when ApplyLayoutRotationAndSelection next runs.
void TVClass_VORE_Map::PRINT_AssignMapSelection(const TEGISViewer* AGISViewerWnd) {
  FPrintSelection.clear();
  if (!AGISViewerWnd) return;
  for (qint32 i = 0; i < AGISViewerWnd->LayerCount(); ++i) {
    const auto* kernel = dynamic_cast<const TGIS_LayerVector*>(AGISViewerWnd->Layer(i));
    if (!kernel) continue;
    TPrint_LayerSelection record;
    record.Layername = kernel->Name;
    // Only the low 32 bits of an id are kept. ApplyLayoutRotationAndSelection narrows its ids in
    // the same way before it looks them up, and both sides must stay alike.
    for (qint32 shape : kernel->Loop(GISWholeWorld()))
      if (kernel->IsSelected(shape)) record.UIDList.append(quint32(TGIS_LayerVector::Uid(shape) & 0xFFFFFFFF));
    // A layer without selected shapes gets no record. An empty id list would make
    // ApplyLayoutRotationAndSelection hide all its shapes.
    if (!record.UIDList.isEmpty()) FPrintSelection.push_back(std::move(record));
  }
}

void TVClass_VORE_Map::DoPaintExtraEvent(QPainter& APainter, const TGIS_Extent& AExtent, const QSize& ASize) {
  MARKERS_DrawAll(APainter, AExtent, ASize);
}

void TVClass_VORE_Map::MARKERS_DrawAll(QPainter& APainter, const TGIS_Extent& AExtent, const QSize& ASize) {
  if (!FMarkerManager) return;
  const double w = AExtent.XMax - AExtent.XMin, h = AExtent.YMax - AExtent.YMin;
  // Width and height are divisors below, so an extent without area ends here; written this way,
  // the test also turns away NaN.
  if (!(w > 0 && h > 0) || ASize.isEmpty()) return;
  const QList<QImage>& bitmaps = FMarkerManager->Bitmaps();
  for (qint32 i = 0; i < TEGISMarkerManager::kMarkerCount && i < bitmaps.size(); ++i) {
    if (!FMarkerManager->IsActive(i)) continue;
    // X is scaled from the left edge and Y from the top, as pixels run downwards. In an extent
    // from 100 to 300 drawn 400 pixels wide, a marker at 150 lands at pixel 100.
    const QPointF at = FMarkerManager->GetMarkerPos(i);
    // The pin's top left stands on the marker's point.
    const QPointF pixel((at.x() - AExtent.XMin) * ASize.width() / w, (AExtent.YMax - at.y()) * ASize.height() / h);
    APainter.drawImage(QRectF(pixel, QSizeF(TEGISMarkerManager::kImageSize, TEGISMarkerManager::kImageSize)), bitmaps.at(i));
  }
}
