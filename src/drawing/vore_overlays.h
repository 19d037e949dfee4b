#pragma once
// The map's overlay component as the layout's overlay manager sees it: the mini
// pictures a map makes for objects of its query layers, per mini layout, with the
// object's position (its shape's centroid) and image, and the two events by which it
// reports pictures made and dropped. The map implements it; the layout's library only
// uses it, so it does not reach the map's.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

#include "drawing/vore_map_interfaces.h"

struct TVardokVOREOverlayObject {
  QString ObjectID;
  double CentroidX = 0;
  double CentroidY = 0;
  QImage Image;
};

class TVardokVOREOverlayHelper {
 public:
  using TOverlayEvent = std::function<void(const QString& AMiniLayoutName, const TVardokVOREOverlayObject& AObject)>;

  virtual ~TVardokVOREOverlayHelper() = default;
  // The map extent in view.
  virtual TGIS_Extent DisplayedExtent() const = 0;
  // Makes the overlays of the objects in view anew, or only those of the ids.
  virtual void RebuildOverlays(const QStringList* AIDs) = 0;
  // The overlay object the map now holds for the object; nil when none.
  virtual const TVardokVOREOverlayObject* FindActiveOverlayObject(const QString& AMiniLayoutName,
                                                                  const QString& AObjectID) const = 0;
  // The mini layout's size in 1/100 cm; ASize stays as it is for an unknown name.
  virtual void OverlayDimensionByName(const QString& AMiniLayoutName, QSize& ASize) const = 0;
  // The corner of a picture that sits on its object; 0 for an unknown name.
  virtual quint8 OverlayPlacementByName(const QString& AMiniLayoutName) const = 0;

  TOverlayEvent OnImageCreated;
  TOverlayEvent OnImageRemoved;
};
