#pragma once
// The GIS viewer a map is shown in: its coordinate system, its layers (bottom layer
// first), the visible extent at its size in pixels, and its layer hierarchy text.
// A viewer made for a map does not own the map's layers (the map's layers free
// them); a viewer that owns its layers frees them with itself. Multi-step changes
// run between Lock and Unlock. Drawing is not part of the kernel yet.

#include <QString>
#include <QtGlobal>
#include <vector>

#include "gis/kernel/gis_layer.h"

class QImage;

class TEGISViewer {
 public:
  explicit TEGISViewer(bool AOwnsLayers = false) : FOwnsLayers(AOwnsLayers) {}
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
  // Takes the layer out without freeing it.
  void Remove(TGISLayer* ALayer);
  qint32 IndexOf(const TGISLayer* ALayer) const;
  // The first layer whose name equals AName, case ignored; nil when none.
  TGISLayer* Get(const QString& AName) const;

  // Nested; every Lock needs its Unlock.
  void Lock() { ++FLockCount; }
  void Unlock();
  bool IsLocked() const { return FLockCount > 0; }

  // Size of the view in pixels.
  qint32 Width() const { return FWidth; }
  qint32 Height() const { return FHeight; }
  void SetSize(qint32 AWidth, qint32 AHeight);
  // The part of the map shown, in the viewer's system; it keeps the view's aspect ratio
  // (a set extent is widened around its centre).
  TGIS_Extent VisibleExtent() const { return FVisibleExtent; }
  void SetVisibleExtent(const TGIS_Extent& AExtent);
  TGIS_Point Center() const;
  void SetCenter(const TGIS_Point& APoint);
  // Pixels per map unit; 0 while nothing is shown. Setting it keeps the centre.
  double Zoom() const;
  void SetZoom(double AZoom);

  // Marks the whole map or only the selection as to be drawn again.
  void InvalidateWholeMap() { ++FWholeMapInvalidations; }
  void InvalidateSelection() { ++FSelectionInvalidations; }
  qint32 WholeMapInvalidations() const { return FWholeMapInvalidations; }
  qint32 SelectionInvalidations() const { return FSelectionInvalidations; }

  // The layer hierarchy (groups of layers for legends), stored and handed on verbatim.
  QString Hierarchy;

  // Draws the visible extent into the image at its size; false when nothing was drawn.
  bool RenderVisibleExtent(QImage& AImage);

 private:
  bool FOwnsLayers = false;
  qint32 FEPSG = 0;
  std::vector<TGISLayer*> FLayers;
  qint32 FLockCount = 0;
  qint32 FWidth = 640, FHeight = 480;
  TGIS_Extent FVisibleExtent;
  qint32 FWholeMapInvalidations = 0;
  qint32 FSelectionInvalidations = 0;
};
