#pragma once
// The GIS viewer a map is shown in: its coordinate system, its layers (bottom layer
// first), the visible extent at its size in pixels, and its layer hierarchy text.
// A viewer made for a map does not own the map's layers (the map's layers free
// them); a viewer that owns its layers frees them with itself. Multi-step changes
// run between Lock and Unlock. The viewer draws its layers into images
// (gis_renderer.h).

#include <QPoint>
#include <QPointF>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

#include "gis/kernel/gis_layer.h"

class QImage;
class QPainter;

// The mouse buttons of a viewer's events.
enum TMouseButton : quint8 { mbLeft, mbRight, mbMiddle };
// What a mouse press in a viewer does (the owner's toolbar sets it).
enum TGIS_ViewerMode : quint8 { gisSelect, gisDrag, gisZoom };

// One group of the layer hierarchy: a caption and the layers shown under it (not owned).
class TGIS_HierarchyGroup {
 public:
  QString Name;
  QString Caption;
  qint32 LayersCount() const { return qint32(FLayers.size()); }
  TGISLayer* Layer(qint32 AIndex) const { return FLayers.at(size_t(AIndex)); }
  // Adds the layer at the end; nothing when the group holds it already.
  void AddLayer(TGISLayer* ALayer);
  void DeleteLayer(TGISLayer* ALayer);
  bool Contains(const TGISLayer* ALayer) const;

 private:
  std::vector<TGISLayer*> FLayers;
};

// The layer groups of a viewer, for legends. Its text has one line "[Caption]" per
// group, each followed by the names of the group's layers, one a line; a group
// caption loses its line breaks. Layers are found by name, else by caption (case
// ignored); a name that finds no layer of the viewer is left out.
class TGIS_HierarchyManager {
 public:
  explicit TGIS_HierarchyManager(const class TEGISViewer* AViewer) : FViewer(AViewer) {}
  void ClearGroups() { FGroups.clear(); }
  // A new group of the name, captioned with it; the existing one when the name (case
  // ignored) is taken.
  TGIS_HierarchyGroup* CreateGroup(const QString& AName);
  qint32 GroupsCount() const { return qint32(FGroups.size()); }
  TGIS_HierarchyGroup* Groups(qint32 AIndex) const { return FGroups.at(size_t(AIndex)).get(); }
  // By name or caption, case ignored; nil when none.
  TGIS_HierarchyGroup* FindGroup(const QString& AName) const;
  // The first group holding the layer; nil when none.
  TGIS_HierarchyGroup* GroupOf(const TGISLayer* ALayer) const;
  void DeleteGroup(const QString& AName);
  // Takes the layer out of every group.
  void DeleteLayer(const TGISLayer* ALayer);
  // Moves the layer from its group (when it is in one) to the group ATo.
  void MoveLayer(TGISLayer* ALayer, TGIS_HierarchyGroup* ATo);
  // Replaces the groups by those of the text.
  void ParseHierarchy(const QString& AText);
  // The text of the groups; AWithEmptyGroups keeps groups without layers.
  QString GetHierarchy(bool AWithEmptyGroups) const;

 private:
  const TEGISViewer* FViewer;
  std::vector<std::unique_ptr<TGIS_HierarchyGroup>> FGroups;
};

class TEGISViewer {
 public:
  explicit TEGISViewer(bool AOwnsLayers = false) : Hierarchy(this), FOwnsLayers(AOwnsLayers) {}
  ~TEGISViewer();
  TEGISViewer(const TEGISViewer&) = delete;
  TEGISViewer& operator=(const TEGISViewer&) = delete;

  bool OwnsLayers() const { return FOwnsLayers; }
  // The viewer's coordinate system by EPSG code; 0: the kernel's empty system.
  qint32 EPSG() const { return FEPSG; }
  void SetEPSG(qint32 AEPSG) { FEPSG = AEPSG; }

  qint32 LayerCount() const { return qint32(FLayers.size()); }
  bool IsEmpty() const { return FLayers.empty(); }
  TGISLayer* Layer(qint32 AIndex) const { return FLayers.at(size_t(AIndex)); }
  // Adds the layer on top; raises when it is in this or another viewer already.
  void Add(TGISLayer* ALayer);
  // Takes the layer out (freed when the viewer owns its layers); nothing when it is
  // not in this viewer.
  void Delete(TGISLayer* ALayer);
  // Takes the layer out without freeing it (also out of the hierarchy).
  void Remove(TGISLayer* ALayer);
  // Takes every layer out (freed when the viewer owns its layers).
  void Clear();
  // The list keeps no gaps: nothing to pack.
  void Pack() {}
  qint32 IndexOf(const TGISLayer* ALayer) const;
  // The first layer whose name equals AName, case ignored; nil when none.
  TGISLayer* Get(const QString& AName) const;

  // Nested; every Lock needs its Unlock.
  void Lock() { ++FLockCount; }
  void Unlock();
  bool IsLocked() const { return FLockCount > 0; }
  // While the viewer draws its layers.
  bool IsBusy() const { return FDrawing > 0; }
  // Whether the viewer's window is shown (its owner lays it out).
  bool Visible = true;

  // Size of the view in pixels.
  qint32 Width() const { return FWidth; }
  qint32 Height() const { return FHeight; }
  void SetSize(qint32 AWidth, qint32 AHeight);
  // The part of the map shown, in the viewer's system; it keeps the view's aspect ratio
  // (a set extent is widened around its centre); a point is centred at the current zoom.
  TGIS_Extent VisibleExtent() const { return FVisibleExtent; }
  void SetVisibleExtent(const TGIS_Extent& AExtent);
  // Shows AExtent whole inside the view less AMargin pixels on every side (what is
  // drawn around the shapes' coordinates), centred; an extent without width and height
  // is centred at the current zoom.
  void SetVisibleExtent(const TGIS_Extent& AExtent, double AMargin);
  TGIS_Point Center() const;
  void SetCenter(const TGIS_Point& APoint);
  // Pixels per map unit; 0 while nothing is shown. Setting it keeps the centre.
  double Zoom() const;
  void SetZoom(double AZoom);
  // Screen pixels per inch (sizes in twips and the scale use it).
  qint32 PPI = 96;
  // The map is drawn turned by RotationAngle (radians, counter-clockwise) about
  // RotationPoint (map units); 0 draws it unturned.
  double RotationAngle = 0;
  TGIS_Point RotationPoint;
  // Metres per map unit of the viewer's system (1 without system; degrees at the
  // equator).
  double MetersPerUnit() const;
  // The scale "1:n" of the visible extent (n rounded); "" while nothing is shown.
  QString ScaleAsText() const;
  // Takes "1:n" (n > 0) and zooms around the centre; other texts change nothing.
  void SetScaleAsText(const QString& AText);
  // A screen point (pixels from the top left) in map units, and back.
  TGIS_Point ScreenToMap(const QPoint& APoint) const;
  QPointF MapToScreen(const TGIS_Point& APoint) const;
  // The union of the layers' extents in the viewer's system (after RecalcExtent);
  // empty without layers.
  TGIS_Extent Extent() const { return FExtent; }
  void RecalcExtent();

  // Marks the whole map or only the selection as to be drawn again.
  void InvalidateWholeMap() { ++FWholeMapInvalidations; }
  void InvalidateSelection() { ++FSelectionInvalidations; }
  // Only what is drawn over the layers (markers, rubber bands).
  void InvalidateTopmost() { ++FTopmostInvalidations; }
  qint32 TopmostInvalidations() const { return FTopmostInvalidations; }
  qint32 WholeMapInvalidations() const { return FWholeMapInvalidations; }
  qint32 SelectionInvalidations() const { return FSelectionInvalidations; }

  // Shows a shape to the user for a moment. Without a window nothing blinks: the viewer keeps
  // the last flashed shape, counts the flashes and has what lies over the layers drawn again.
  struct TFlash {
    const TGISLayer* Layer = nullptr;
    qint32 Shape = -1;
  };
  void Flash(const TGISLayer* ALayer, qint32 AShape);
  TFlash LastFlash() const { return FLastFlash; }
  qint32 FlashCount() const { return FFlashCount; }

  // The layer hierarchy (groups of layers for legends).
  TGIS_HierarchyManager Hierarchy;

  // The background of drawn pictures.
  QRgb Color = 0xFFFFFFFF;
  // The outline of selected shapes.
  QRgb SelectionColor = 0xFFFF0000;
  // Called after the layers are drawn, on every picture of the viewer, with the painter,
  // the drawn extent and the picture's size.
  std::function<void(QPainter&, const TGIS_Extent&, const QSize&)> OnPaintExtra;
  // Called after the zoom changed (a new visible extent of another width, a new zoom or
  // scale); moving the centre does not call it.
  std::function<void()> OnZoomChange;

  // Draws the layers (bottom first) over the extent into the whole image, which is
  // made at the viewer's size when it is null; false without layers.
  bool RenderExtent(QImage& AImage, const TGIS_Extent& AExtent) const;
  bool RenderVisibleExtent(QImage& AImage) const { return RenderExtent(AImage, FVisibleExtent); }

 private:
  // Shows the extent and reports a change of the zoom.
  void ShowExtent(const TGIS_Extent& AExtent);
  bool FOwnsLayers = false;
  qint32 FEPSG = 0;
  std::vector<TGISLayer*> FLayers;
  qint32 FLockCount = 0;
  mutable qint32 FDrawing = 0;
  qint32 FWidth = 640, FHeight = 480;
  TGIS_Extent FVisibleExtent;
  TGIS_Extent FExtent;
  qint32 FWholeMapInvalidations = 0;
  qint32 FSelectionInvalidations = 0;
  qint32 FTopmostInvalidations = 0;
  TFlash FLastFlash;
  qint32 FFlashCount = 0;
};

// Locks a viewer (nil: none) for a scope and unlocks it at the end, also on failure.
class TEGISViewerLock {
 public:
  explicit TEGISViewerLock(TEGISViewer* AViewer) : FViewer(AViewer) {
    if (FViewer) FViewer->Lock();
  }
  ~TEGISViewerLock() {
    if (FViewer) FViewer->Unlock();
  }
  TEGISViewerLock(const TEGISViewerLock&) = delete;
  TEGISViewerLock& operator=(const TEGISViewerLock&) = delete;

 private:
  TEGISViewer* FViewer;
};
