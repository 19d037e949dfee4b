#pragma once
// The overlay control of a map: decides which objects of the map's active query layers
// get mini-layout pictures (those visible in the view, or those of an id list), hands
// them to each mini layout, draws the pictures, and answers the layout's overlay
// manager the size, placement corner and picture objects of a named mini layout.

#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "gis/maps/mini_layout.h"
#include "drawing/vore_overlays.h"

class QPainter;
class TV_Vardok;
class TVClass_VORE_Map;
class TVClass_VORE_LayerElementarVector;

class TVardokVOREOverlayControl : public TVardokVOREOverlayHelper {
 public:
  // Nil unless the argument is a map.
  static std::unique_ptr<TVardokVOREOverlayControl> CreateFromMap(TV_Vardok* AParentMap);

  // Subscribed to the viewer's changes; switching on rebuilds the overlays.
  bool Active() const { return FActive; }
  void SetActive(bool AValue);
  // A change the viewer reports: code 1 (the view changed) rebuilds the overlays in
  // interactive mode; other codes and layout mode do nothing.
  void SubscribedEvent(qint32 AEvent);

  // The extent used in layout mode.
  TGIS_Extent DisplayExtent;
  TEGISMapMode MapMode() const { return FMapMode; }
  void SetMapMode(TEGISMapMode V) { FMapMode = V; }
  // The viewer's pixels per inch; 96 without viewer.
  qint32 DPI() const;
  // Handed to the mini layouts, which call them for each picture made or dropped.
  TOnOverlayImageEvent OnOverlayImageCreate;
  TOnOverlayImageEvent OnOverlayImageRemove;

  // Not re-entrant: a rebuild started from within a rebuild returns at once.
  void RebuildOverlays(const QStringList* AIDList) override;
  TGIS_Extent DisplayedExtent() const override;
  void RedrawOverlays(QPainter& APainter) const;
  bool HasOverlays() const;
  // The mini layout's picture object of the id; nil when the mini layout or the object
  // is not found.
  TEGISOverlayObject* FindOverlayObject(const QString& ALayoutName, const QString& AObjectID) const;
  // The same as the layout's overlay manager reads it; the answer stays valid until the
  // next call.
  const TVardokVOREOverlayObject* FindActiveOverlayObject(const QString& ALayoutName,
                                                          const QString& AObjectID) const override;
  // The size in 1/100 cm; the outputs stay as they were for an unknown name.
  void OverlayDimensionByName(const QString& ALayoutName, qint32& AXSize, qint32& AYSize) const;
  void OverlayDimensionByName(const QString& ALayoutName, QSize& ASize) const override;
  // pc_TopLeft for an unknown name.
  quint8 OverlayPlacementByName(const QString& ALayoutName) const override;
  // The first mini layout of the name in the query layers in list order, inactive
  // layers included; nil when none.
  TVClass_VORE_MiniLayout* FindMiniLayout(const QString& ALayoutName) const;

  // The objects of the layer in the extent (viewer's system) whose layer the viewer's
  // scale shows, with their ids; and those of the ids, found in the whole layer.
  TEGISOverlayRequest CollectInExtent(const TGIS_Extent& AExtent, const TVClass_VORE_LayerElementarVector& ALayer) const;
  static TEGISOverlayRequest CollectByIDs(const QStringList& AIDList, const TVClass_VORE_LayerElementarVector& ALayer);

 private:
  TVClass_VORE_Map* FMap = nullptr;  // not owned
  bool FActive = false;
  bool FRebuilding = false;
  TEGISMapMode FMapMode = emm_Interactive;
  mutable TVardokVOREOverlayObject FFound;
};
