#pragma once
// The overlays of a map shown in a layout: per mini layout of the map, which objects
// have a picture and where it stands on the page. Bound to the map's overlay
// component while the map is drawn, the manager turns each overlay object the map
// reports into a picture element of the graphic document on a layer of the overlay's
// own, and drops the pictures of objects the map no longer reports. The element of an
// object carries the object's NameID as its element name; that is how both find
// each other.

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "drawing/placement_corner.h"
#include "drawing/draw_options.h"
#include "drawing/world_system.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_DrawPicture;
class TVClass_Graphic;
class TVDeviceContext;
class TVardokVOREOverlayHelper;
struct TVardokVOREOverlayObject;

enum TOVLPostitionMode : quint8 { ovlpm_LockedToMap, ovlpm_UserPosition };

class TVClass_VORE_OverlayObject : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_OverlayObject, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VORE_OverlayObject)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  QString GetUserClassName() const override { return ObjectID(); }
  QString ObjectID() const { return GetPVString(1); }
  void SetObjectID(const QString& V) { SetPVString(1, V); }
  qint32 LayoutX() const { return GetPVInt32(2); }
  void SetLayoutX(qint32 V) { SetPVInt32(2, V); }
  qint32 LayoutY() const { return GetPVInt32(3); }
  void SetLayoutY(qint32 V) { SetPVInt32(3, V); }
  // The owning overlay's display name, ": " and the object id; empty outside an overlay.
  QString NameID() const;

  // The object's map position, NaN until the map reported it.
  double MapX = 0;
  double MapY = 0;
  TVClass_DrawPicture* DrawPicture = nullptr;  // borrowed
};

class TVClass_VORE_OverlayObjects : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_OverlayObjects, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_VORE_OverlayObject* Object(qint32 AIndex) const;
  TVClass_VORE_OverlayObject* FindByID(const QString& AObjectID) const;
};

class TVClass_VORE_Overlay : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_Overlay, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return DisplayName(); }
  QString DisplayName() const { return GetPVString(1); }
  void SetDisplayName(const QString& V) { SetPVString(1, V); }
  qint16 GraphicLayerID() const { return GetPVInt16(2); }
  void SetGraphicLayerID(qint16 V) { SetPVInt16(2, V); }
  quint8 PlacementCorner() const { return GetPVByte(3); }
  void SetPlacementCorner(quint8 V) { SetPVByte(3, V); }
  TVClass_VORE_OverlayObjects* OverlayObjects() const;
};

class TVClass_VORE_Overlays : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_Overlays, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_VORE_Overlay* Overlay(qint32 AIndex) const;
  TVClass_VORE_Overlay* FindByName(const QString& AName) const;
};

class TVClass_VORE_OverlayManager : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_OverlayManager, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  TVClass_VORE_Overlays* Overlays() const;

  // Remembers the map's overlay component and takes its two events.
  void ConnectCurrentOverlayManager(TVardokVOREOverlayHelper* AHelper);
  TVardokVOREOverlayHelper* CurrentOverlayHelper() const { return FOverlayHelper; }
  // After the map was drawn: maps the overlay component's extent onto the element
  // rectangle and places the pictures; nothing without a graphic or component.
  void HandleOverlays(TV_Vardok* AParentGraphic, const QRect& AElementRect, TVDeviceContext* ADC,
                      TV_Vardok* AParentClass, const TWO_System& AWorld, const TVL_DrawOptions& ADrawOpt);
  void DoProcessOverlays(bool AForceRePosition, bool AForceResize);
  void SyncToCurrentView();
  // Adds every stored object id the list lacks.
  void GetRequestedINVIDs(QStringList& AList) const;
  // Drops the overlay object the picture element shows (before the user deletes it).
  void OVLManager_DeleteDrawPicture(const TVClass_DrawPicture* APicture);

  // The page position of an object's picture of that size for the corner; nothing
  // while the object's map position is unknown.
  void PlaceObject(TVClass_VORE_OverlayObject& AObject, quint8 ACorner, qint32 AWidth, qint32 AHeight) const;
  // The two events of the overlay component.
  void ImageCreated(const QString& AMiniLayoutName, const TVardokVOREOverlayObject& AObject);
  void ImageRemoved(const QString& AMiniLayoutName, const TVardokVOREOverlayObject& AObject);

  bool WasLoaded() const { return FWasLoaded; }
  const TWO_System* MapWorld() const { return FMapWorld.get(); }

 private:
  void ResolveLayer(TVClass_VORE_Overlay& AOverlay);
  void ProcessOverlay(TVClass_VORE_Overlay& AOverlay, bool AForceRePosition, bool AForceResize);
  void RemoveObject(TVClass_VORE_Overlay& AOverlay, TVClass_VORE_OverlayObject* AObject);
  TVClass_DrawPicture* FindDrawPicture(TVClass_VORE_OverlayObject& AObject);

  TVardokVOREOverlayHelper* FOverlayHelper = nullptr;  // borrowed
  TVClass_Graphic* FGraphicInterface = nullptr;        // borrowed
  std::unique_ptr<TWO_System> FMapWorld;
  QRect FExtRect;
  bool FWasLoaded = false;
  TVDeviceContext* FDrawDC = nullptr;
  TV_Vardok* FParentClass = nullptr;
  std::unique_ptr<TWO_System> FWorld;
  TVL_DrawOptions FDrawOpt{};
};
