/*
 * Runs interactive geometry editing on a map viewer, either one passed in or one it creates. A
 * mouse gesture spans three handlers: the press adds a point or hit-tests the markers, the move
 * tracks the drag, and the release moves or inserts the knot and fires the new geometry text. The
 * drawing manager holds the knots and the shape strategy, while the snapping object supplies the
 * positions of added and dropped points. The editor hooks the viewer's paint and zoom handlers and
 * restores them when a given viewer outlives it.
 */
#include "gis/editor/geometry_editor.h"

#include <QPainter>

#include "core/messages.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vardok_gis_viewer.h"

namespace {
// Clears a flag at the end of a scope, also when the work raises.
struct TFlagScope {
  bool& Flag;
  explicit TFlagScope(bool& AFlag) : Flag(AFlag) { Flag = true; }
  // Writes false instead of the earlier value, so a nested scope on the same flag would end the
  // outer one early.
  ~TFlagScope() { Flag = false; }
};
}  // namespace

// MenuClick refers to the items by position (0 deletes, 2 copies), and FEnabled holds one entry
// per item, so a change to the list touches all three.
TGKPopUpMenu::TGKPopUpMenu()
    : FItems{QStringLiteral("delete this Point"), QStringLiteral("-"), QStringLiteral("copy WKT- String")}, FEnabled(3, true) {}

void TGKPopUpMenu::Popup(qint32 aX, qint32 aY) {
  FPopupPosition = QPoint(aX, aY);
  FShown = true;
}

void TGKPopUpMenu::SetItemEnable(qint32 aItemNr, bool aState) {
  if (aItemNr >= 0 && aItemNr < FItems.size()) FEnabled[size_t(aItemNr)] = aState;
}

// Accepts only an enabled item that is not the separator; anything else leaves the item number at
// -1 and calls no handler. Click(1) is refused as the separator, and Click(0) is refused outside
// emModify, where SetEditMode has disabled it.
void TGKPopUpMenu::Click(qint32 aItemNr) {
  FShown = false;
  if (aItemNr < 0 || aItemNr >= FItems.size() || FItems.at(aItemNr) == QLatin1String("-") || !FEnabled[size_t(aItemNr)]) {
    FItemNr = -1;
    return;
  }
  // Stored before the call, because the handler reads it through ItemNr().
  FItemNr = aItemNr;
  if (FOnClick) FOnClick(*this);
}

TGeometryEditor::TGeometryEditor(TEGISViewer* AViewer, TLayerNeeds aWithLayer, const QSize& AParentSize) : FGIS(AViewer) {
  // Only used to place the scale control: a given viewer supplies its own size, otherwise the
  // parent size applies.
  const QSize parent(AViewer ? QSize(AViewer->Width(), AViewer->Height()) : AParentSize);
  if (!FGIS) {
    FOwnGIS = std::make_unique<TVardok_GisViewerWnd>();
    FOwnGIS->UseAnimations = false;
    FOwnGIS->CursorForSelect = 0;
    FOwnGIS->SetEPSG(3785);
    FOwnGIS->SetSize(AParentSize.width(), AParentSize.height());
    FGIS = FOwnGIS.get();
  }
  FOldPaintExtraEvent = FGIS->OnPaintExtra;
  // Draws the drag feedback, only while the left button holds a hit marker in modify mode. The
  // lambda captures this, so the editor has to stay at its address while the handler is installed.
  FGIS->OnPaintExtra = [this](QPainter& APainter, const TGIS_Extent&, const QSize&) {
    if (!FLeftButtonDown || FEditMode != emModify || !FPunktGetroffen) return;
    APainter.save();
    APainter.setPen(QPen(QColor(0xFF, 0, 0), 2));
    APainter.setBrush(Qt::NoBrush);
    // Both corners are inclusive: a position of (100, 50) gives a rectangle from (98, 48) to (102,
    // 52), 5 pixels each way.
    APainter.drawRect(QRect(QPoint(FCurrentPoint.x() - 2, FCurrentPoint.y() - 2), QPoint(FCurrentPoint.x() + 2, FCurrentPoint.y() + 2)));
    APainter.restore();
  };
  if (aWithLayer == lnYes) {
    TEGISViewerLock lock(FGIS);
    // A viewer that does not own its layers needs a keeper, or the factory raises; the editor's
    // own list then holds them.
    TEditorLayerKeeper* keep = FGIS->OwnsLayers() ? nullptr : &FKeptLayers;
    const qint32 tiles = TGeometrierEditor_LayerFactory::CreateBackgroundLayer(FGIS, keep);
    // Knots are taken in the viewer's units, so the work layers share its system: an own
    // viewer takes the tiles' system (Web Mercator, as its own code names), a given one
    // keeps its own.
    if (FOwnGIS) FGIS->SetEPSG(tiles);
    // Comes after the background layer, so that EPSG() already answers the final system and the
    // work layers lie above the tiles.
    TGeometrierEditor_LayerFactory::CreateWorkLayers(FGIS, FGIS->EPSG(), keep);
    FGIS_ControlScale = std::make_unique<TGIS_ControlScale>();
    TGIS_ControlScale& scale = *FGIS_ControlScale;
    scale.Name = QStringLiteral("GIS_ControlScale1");
    scale.AnchorRight = scale.AnchorBottom = true;
    scale.Width = 300;
    scale.Height = 20;
    // With a parent of 800 by 600 the scale starts at (470, 550); its 300 by 20 pixels then end 30
    // pixels from the right and bottom edges.
    scale.Left = parent.width() - 330;
    scale.Top = parent.height() - 50;
    scale.Bevel = false;
    scale.UnitsEPSG = 904201;
    scale.Color = 0xFFFFFFFF;
    scale.Transparent = true;
    scale.GIS_Viewer = FGIS;
    scale.Visible = true;
    FOldZoomChangeEvent = FGIS->OnZoomChange;
    // Tells the destructor that the zoom handler was replaced, which happens only when layers are
    // made.
    FHookedZoom = true;
    FGIS->OnZoomChange = [this] { ZoomChanged(); };
  }
  FPopupMenu.FOnClick = [this](TGKPopUpMenu& AMenu) { MenuClick(AMenu); };
  SetEditMode(emEmpty);
  FDrawingManager = std::make_unique<TDrawingManager>(FGIS);
  // Assigned directly: SetGeometryMode would also select a strategy and fire the change event.
  FGeometryMode = gmLine;
}

TGeometryEditor::~TGeometryEditor() {
  // An own viewer is destroyed together with the editor, so there are no handlers to put back.
  if (FOwnGIS) return;
  // A given viewer outlives the editor: its handlers must not call it any more.
  FGIS->OnPaintExtra = FOldPaintExtraEvent;
  if (FHookedZoom) FGIS->OnZoomChange = FOldZoomChangeEvent;
}

qint32 TGeometryEditor::EPSG() const { return FGIS->EPSG(); }

void TGeometryEditor::SetScaleUnit(qint32 Value) {
  if (!FGIS_ControlScale) return;
  FGIS_ControlScale->UnitsEPSG = Value;
  FGIS->InvalidateWholeMap();
}

void TGeometryEditor::ToggleControlScaleVisible() {
  if (FGIS_ControlScale) FGIS_ControlScale->Visible = !FGIS_ControlScale->Visible;
}

bool TGeometryEditor::Busy() const { return FGIS->IsBusy(); }
bool TGeometryEditor::Visible() const { return FGIS->Visible; }
void TGeometryEditor::SetVisible(bool AValue) { FGIS->Visible = AValue; }
double TGeometryEditor::Zoom() const { return FGIS->Zoom(); }
void TGeometryEditor::SetZoom(double AValue) { FGIS->SetZoom(AValue); }

void TGeometryEditor::SelectStrategy() {
  // Indexed by the geometry mode, so the order has to follow TGeometryMode up to gmPolygon. Later
  // modes fall back to the arc.
  static const TGIS_ShapeKind kinds[] = {gisShapePoint, gisShapeMultiPoint, gisShapeArc, gisShapePolygon};
  FDrawingManager->SetShapeModeWorker(FGeometryMode <= gmPolygon ? kinds[FGeometryMode] : gisShapeArc);
}

void TGeometryEditor::SetGeometryMode(TGeometryMode AValue) {
  // Stored before SelectStrategy, which reads the field; the event comes last, when the new
  // strategy is in place.
  FGeometryMode = AValue;
  SelectStrategy();
  if (OnChangeGeometryModeEvent) OnChangeGeometryModeEvent(AValue);
}

void TGeometryEditor::SetEditMode(TEditMode AValue) {
  FEditMode = AValue;
  // Deleting a point is offered only in modify mode, the one mode in which a press hit-tests the
  // markers.
  FPopupMenu.SetItemEnable(0, AValue == emModify);
}

void TGeometryEditor::Setup(const QString& aWKTString, bool aUpdateOnly) {
  // Keeps ZoomChanged from reporting zoom changes while the geometry is loaded, and is cleared
  // even if the loading raises.
  TFlagScope setup(FInSetup);
  // The mode is chosen before the text is loaded, so that the matching strategy receives the
  // knots. With aUpdateOnly the current mode stays.
  if (!aUpdateOnly) SetGeometryMode(TGeometryModeState::getGeometryMode(aWKTString, SupportedGeometries));
  FDrawingManager->SetWKT(aWKTString);
}

QString TGeometryEditor::GetWKTString() {
  FDrawingManager->FGeometryFormat = GeometryFormat;
  return FDrawingManager->WKT();
}

void TGeometryEditor::ClearLayer() {
  // The drawn shapes and the knot list are separate, so both have to be emptied.
  FDrawingManager->ClearLayer();
  FDrawingManager->ClearPointList();
}

void TGeometryEditor::RecreateDrawingManager(TGeometryMode aGeomMode) {
  FDrawingManager = std::make_unique<TDrawingManager>(FGIS);
  // A hit found by the old manager means nothing to the new one, so a drag in progress is dropped.
  FPunktGetroffen = false;
  FGeometryMode = aGeomMode;
  SelectStrategy();
}

void TGeometryEditor::SnappingOnOff(bool aWithSnapping, const QString& aAccessedLayer) {
  FSnappingObj.SnappingOnOff(aWithSnapping, aAccessedLayer);
}

// Copies the display sets to the work layers; a missing layer, owner or set leaves that layer
// unchanged. For the line layer only the settings of the current geometry mode are written, so
// after a change between line and polygon this has to be called again to style the other kind.
void TGeometryEditor::SetShapeProperties(const IEditorProperties& aEditorBehavior) {
  const auto markers = [&](const QString& AName, const TVClass_GeoEditor_DisplaySet* ASet) {
    TGIS_LayerVector* layer = EditorLayer(FGIS, AName);
    if (!layer || !ASet) return;
    // A size of 8 is stored as -8, and on the next line Windows colour 255 becomes 0xFFFF0000,
    // opaque red.
    layer->ParamsList.SetInteger(QStringLiteral("Marker.Size"), -qint32(ASet->Size()));
    layer->ParamsList.SetColor(QStringLiteral("Marker.Color"), WindowsColorToArgb(ASet->Color()));
    layer->Active = ASet->Visible();
  };
  const auto setOf = [](const auto* AOwner) { return AOwner ? AOwner->GeoEditor_DisplaySet() : nullptr; };
  markers(editor_layers::kKnotPoints, setOf(aEditorBehavior.GeoEditor_Marker()));
  markers(editor_layers::kMiddlePoints, setOf(aEditorBehavior.GeoEditor_VirtualMarker()));
  const TVClass_GeoEditor_DisplaySet* set = setOf(aEditorBehavior.GeoEditor_Line());
  if (TGIS_LayerVector* line = EditorLayer(FGIS, editor_layers::kLine); line && set) {
    if (FGeometryMode == gmLine) {
      line->ParamsList.SetInteger(QStringLiteral("Line.Width"), -qint32(set->Size()));
      line->ParamsList.SetColor(QStringLiteral("Line.Color"), WindowsColorToArgb(set->Color()));
    } else if (FGeometryMode == gmPolygon) {
      line->ParamsList.SetInteger(QStringLiteral("Area.OutlineWidth"), -qint32(set->Size()));
      line->ParamsList.SetColor(QStringLiteral("Area.OutlineColor"), WindowsColorToArgb(set->Color()));
    }
    line->Active = set->Visible();
  }
  FGIS->InvalidateWholeMap();
}

// Distinguishes three cases: without geometry it shows the whole map extent, a single point in
// point mode is centred at a fixed scale, and everything else is fitted by its bounding box.
void TGeometryEditor::ZoomToGeometry(bool AFirst) {
  const auto parts = GeometryParts(FDrawingManager->WKT());
  if (parts.empty()) {
    FGIS->RecalcExtent();
    FGIS->SetVisibleExtent(FGIS->Extent());
    return;
  }
  if (parts.size() == 1 && parts.front().size() == 1 && FGeometryMode == gmPoint) {
    const TGIS_Point p = parts.front().front();
    const TGIS_Extent v = FGIS->VisibleExtent();
    const bool inside = p.X >= v.XMin && p.X <= v.XMax && p.Y >= v.YMin && p.Y <= v.YMax && FGIS->Zoom() > 0;
    // On later calls a point already in view leaves the map where it is; the first call centres it
    // regardless.
    if (!AFirst && inside) return;
    FGIS->SetCenter(p);
    FGIS->SetScaleAsText(QStringLiteral("1:25000"));
    if (!AFirst) FGIS->InvalidateWholeMap();
    return;
  }
  // Starts inverted, so the first point replaces all four limits. Points (1, 5) and (3, 2) end as
  // X 1 to 3 and Y 2 to 5.
  TGIS_Extent e{1e308, 1e308, -1e308, -1e308};
  for (const auto& part : parts)
    for (const TGIS_Point& p : part)
      e = {std::min(e.XMin, p.X), std::min(e.YMin, p.Y), std::max(e.XMax, p.X), std::max(e.YMax, p.Y)};
  FGIS->SetVisibleExtent(e);
  // Zooming out by 5 percent keeps the outermost knots off the edge of the window.
  FGIS->SetZoom(FGIS->Zoom() * 0.95);
}

void TGeometryEditor::GISMouseDown(TMouseButton Button, quint8, qint32 X, qint32 Y) {
  FMouseClickStarted = true;
  if (Button == mbLeft) FLeftButtonDown = true;
  if (OnActivateGeometryEditor) OnActivateGeometryEditor(*this);
  // Each press starts without a hit, so one from an earlier gesture cannot be dragged on.
  FPunktGetroffen = false;
  if (ViewerMode == gisSelect && FEditMode == emNew && Button == mbLeft) {
    // The new point is added on the press already; the release only reports the resulting text.
    FDrawingManager->AddPoint(FSnappingObj.GetPoint(FGIS, X, Y));
    FDrawingManager->AddMiddlePoints();
    FModify = true;
  }
  if (FEditMode != emModify) return;
  FPunktGetroffen = FDrawingManager->HitThePoint(X, Y);
  if (!FPunktGetroffen) return;
  // Only a real knot can be deleted, so a midpoint opens no menu, and neither does a geometry in
  // point mode. The menu's delete acts on the hit found just above.
  if (Button == mbRight && FDrawingManager->HitKnotPoint() && FGeometryMode != gmPoint) FPopupMenu.Popup(X, Y);
}

void TGeometryEditor::GISMouseMove(quint8 Shift, qint32 X, qint32 Y) {
  if (OnChangeMousePositionEvent) {
    const TGIS_Point p = FGIS->ScreenToMap(QPoint(X, Y));
    // Preset with the map coordinates, which are shown as they are when no converter is set.
    double x = p.X, y = p.Y;
    if (OnMousePosCoordConvert) OnMousePosCoordConvert(FGIS->EPSG(), p.X, p.Y, x, y);
    OnChangeMousePositionEvent(GetMsgText(7739) + QStringLiteral(": ") + QString::asprintf("X: %.4f, Y: %.4f", x, y));
  }
  // Only the feedback position follows the mouse; the knot itself is moved on release.
  if (FMouseClickStarted && (Shift & ssLeft) && FEditMode == emModify && FPunktGetroffen) {
    FGIS->InvalidateWholeMap();
    FCurrentPoint = QPoint(X, Y);
  }
}

void TGeometryEditor::GISMouseUp(TMouseButton Button, quint8, qint32 X, qint32 Y) {
  // Cleared before the early return, so the paint handler stops drawing the drag rectangle in any
  // case.
  if (Button == mbLeft) FLeftButtonDown = false;
  if (!FMouseClickStarted) return;
  // The flag is already set here; the scope serves to clear it on each return below and when the
  // work raises.
  TFlagScope clear(FMouseClickStarted);
  if (Button != mbLeft || ViewerMode != gisSelect) return;
  if (FEditMode == emModify && FPunktGetroffen) {
    const TGIS_Point p = FSnappingObj.GetPoint(FGIS, X, Y);
    // A dragged knot takes the new position, while a dragged midpoint becomes a new knot there.
    if (FDrawingManager->HitKnotPoint())
      FDrawingManager->DoRedraw(p, wrNewCoord);
    else if (FDrawingManager->HitMidPoint())
      FDrawingManager->DoRedraw(p, wrInsertPoint);
    FModify = true;
    Fire(FDrawingManager->WKT());
  } else if (FEditMode == emNew) {
    Fire(FDrawingManager->WKT());
  }
}

void TGeometryEditor::ZoomChanged() {
  if (!FInSetup && OnZoomChange) OnZoomChange(*this);
}

void TGeometryEditor::MenuClick(TGKPopUpMenu& AMenu) {
  // The separator at position 1 never gets here, because Click refuses it. Deleting marks the
  // geometry as modified and fires the new text; copying does neither.
  if (AMenu.ItemNr() == 0) {
    FDrawingManager->DeleteHitPointAndRedraw();
    FModify = true;
    Fire(GetWKTString());
  } else if (AMenu.ItemNr() == 2) {
    Clipboard = FDrawingManager->WKT();
  }
}
