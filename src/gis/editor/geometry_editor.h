#pragma once
// The interactive editor of one geometry on a map viewer: left clicks add knots,
// drags move knots or insert knots from midpoint markers, a context menu deletes a
// knot or copies the geometry. Here the viewer is headless: its owner forwards mouse
// events (screen pixels), the menu and the clipboard are models the owner reads.

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "gis/editor/drawing_manager.h"
#include "gis/editor/editor_layers.h"
#include "gis/editor/geo_editor_behavior.h"
#include "gis/editor/geometry_mode.h"
#include "gis/kernel/gis_control_scale.h"
#include "gis/kernel/gis_viewer.h"

class TEGISViewer;
class TVardok_GisViewerWnd;
class QPainter;

enum TEditMode : quint8 { emEmpty, emNew, emModify };
enum TLayerNeeds : quint8 { lnYes, lnNo };
// Buttons held during a mouse event.
enum TShiftFlag : quint8 { ssLeft = 1, ssRight = 2, ssMiddle = 4 };

// The context menu: "delete this Point", a separator, "copy WKT- String"; the tag of
// each item is its number.
class TGKPopUpMenu {
 public:
  TGKPopUpMenu();
  void Popup(qint32 aX, qint32 aY);
  // Ignored for a number outside the items.
  void SetItemEnable(qint32 aItemNr, bool aState);
  bool ItemEnabled(qint32 aItemNr) const { return FEnabled.at(size_t(aItemNr)); }
  QStringList Items() const { return FItems; }
  // A click on the item of the number; any other number (no item) sets -1 and calls nothing.
  void Click(qint32 aItemNr);
  qint32 ItemNr() const { return FItemNr; }
  // Where the menu was shown last; whether it is shown.
  QPoint PopupPosition() const { return FPopupPosition; }
  bool Shown() const { return FShown; }
  std::function<void(TGKPopUpMenu&)> FOnClick;

 private:
  QStringList FItems;
  std::vector<bool> FEnabled;
  qint32 FItemNr = -1;
  QPoint FPopupPosition;
  bool FShown = false;
};

class TGeometryEditor {
 public:
  // On the viewer given (nil: the editor makes a map window of its own in EPSG 3785, with
  // lnYes in the system of its tile background). With lnYes
  // the editor adds the tile background, its work layers and a scale bar; with lnNo the
  // owner provides the layers. An own viewer fills AParentSize (the owner's client size);
  // a given viewer is the scale bar's parent.
  TGeometryEditor(TEGISViewer* AViewer, TLayerNeeds aWithLayer, const QSize& AParentSize = QSize(640, 480));
  ~TGeometryEditor();
  TGeometryEditor(const TGeometryEditor&) = delete;
  TGeometryEditor& operator=(const TGeometryEditor&) = delete;

  TEGISViewer* GIS() const { return FGIS; }
  // The map window the editor made; nil on a given viewer.
  TVardok_GisViewerWnd* OwnWindow() const { return FOwnGIS.get(); }
  // Loads the text; unless aUpdateOnly, the geometry mode becomes the text's kind first.
  void Setup(const QString& aWKTString, bool aUpdateOnly);
  QString GetWKTString();
  void ClearLayer();
  TGeometryMode GeometryMode() const { return FGeometryMode; }
  void SetGeometryMode(TGeometryMode AValue);
  TEditMode EditMode() const { return FEditMode; }
  void SetEditMode(TEditMode AValue);
  TGeometryFormat GeometryFormat = gfWKT;
  TSupportedGeometries SupportedGeometries = 0;
  bool Modify() const { return FModify; }
  void RecreateDrawingManager(TGeometryMode aGeomMode);
  // Snapping to the viewer's vector layer of the name (off, or no such layer: none).
  void SnappingOnOff(bool aWithSnapping, const QString& aAccessedLayer);
  void SetShapeProperties(const IEditorProperties& aEditorBehavior);
  void ZoomToObjectFirst() { ZoomToGeometry(true); }
  void ZoomToObject() { ZoomToGeometry(false); }
  qint32 EPSG() const;
  // The scale bar's units by their EPSG unit code; nothing without a scale bar.
  void SetScaleUnit(qint32 Value);
  void ToggleControlScaleVisible();
  // The scale bar (only an editor that made its layers has one); nil without.
  TGIS_ControlScale* ControlScale() const { return FGIS_ControlScale.get(); }
  // The viewer is drawing.
  bool Busy() const;
  bool Visible() const;
  void SetVisible(bool AValue);
  double Zoom() const;
  void SetZoom(double AValue);

  // The viewer's mouse events, screen pixels from the top left; AShift: TShiftFlag bits.
  void GISMouseDown(TMouseButton Button, quint8 Shift, qint32 X, qint32 Y);
  void GISMouseMove(quint8 Shift, qint32 X, qint32 Y);
  void GISMouseUp(TMouseButton Button, quint8 Shift, qint32 X, qint32 Y);
  // The viewer's zoom changed (forwarded to OnZoomChange except during Setup). An editor
  // with its own layers hears the viewer itself; otherwise the owner calls it.
  void ZoomChanged();

  TGIS_ViewerMode ViewerMode = gisSelect;
  TGKPopUpMenu& PopupMenu() { return FPopupMenu; }
  // The text the menu's copy put on the clipboard.
  QString Clipboard;
  TDrawingManager& DrawingManager() const { return *FDrawingManager; }

  std::function<void(const QString& AWKTString)> OnChangeGeometryEvent;
  std::function<void(const QString& Position)> OnChangeMousePositionEvent;
  std::function<void(TGeometryMode)> OnChangeGeometryModeEvent;
  std::function<void(TGeometryEditor&)> OnActivateGeometryEditor;
  std::function<void(TGeometryEditor&)> OnZoomChange;
  std::function<void(qint32 SourceEPSG, double SourceX, double SourceY, double& DestX, double& DestY)> OnMousePosCoordConvert;

 private:
  void SelectStrategy();
  void MenuClick(TGKPopUpMenu& AMenu);
  void ZoomToGeometry(bool AFirst);
  void Fire(const QString& AWKT) {
    if (OnChangeGeometryEvent) OnChangeGeometryEvent(AWKT);
  }

  std::unique_ptr<TVardok_GisViewerWnd> FOwnGIS;
  // Work layers made for a viewer that does not own its layers (they leave it when freed).
  TEditorLayerKeeper FKeptLayers;
  std::unique_ptr<TGIS_ControlScale> FGIS_ControlScale;
  TEGISViewer* FGIS;
  std::function<void(QPainter&, const TGIS_Extent&, const QSize&)> FOldPaintExtraEvent;
  std::function<void()> FOldZoomChangeEvent;
  bool FHookedZoom = false;
  std::unique_ptr<TDrawingManager> FDrawingManager;
  TSnapping FSnappingObj;
  TGKPopUpMenu FPopupMenu;
  TEditMode FEditMode = emEmpty;
  TGeometryMode FGeometryMode = gmLine;
  bool FModify = false;
  bool FInSetup = false;
  bool FMouseClickStarted = false;
  bool FLeftButtonDown = false;
  bool FPunktGetroffen = false;
  QPoint FCurrentPoint;
};
