/*
 * Keeps a stored tree of overlays and their objects in step with a map's overlay component and
 * shows each object as a picture element on the page. ConnectCurrentOverlayManager comes first: it
 * routes the component's events here, so that reported objects enter the tree and removed ones
 * leave it. HandleOverlays then sets up the mapping from map to page and runs a pass that resolves
 * the layer of an overlay, drops inactive objects and creates missing pictures. Object and picture
 * are tied by name, because the pointers between them exist at run time only.
 */
#include "graphics/document/map_overlays.h"

#include <QBuffer>
#include <cmath>

#include "core/real_numbers.h"
#include "graphics/document/draw_picture.h"
#include "graphics/document/graphic.h"
#include "graphics/document/picture.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/vore_overlays.h"
#include "framework/persistent/tv_property.h"

// The numbers are the property slots that InitProperties and the accessors use, so LayoutX is slot
// 2 in all three places and they must change together. MapX, MapY and DrawPicture have no slot and
// are therefore not stored.
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_OverlayObject, TV_Vardok, 1371,
                       {1, "ObjectID", "TV_PropertyString"},
                       {2, "LayoutX", "TV_PropertyInt32"},
                       {3, "LayoutY", "TV_PropertyInt32"},
                       {4, "PositionMode", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_OverlayObjects, TV_Vardok, 1372, {0, "OverlayObject", "TVClass_VORE_OverlayObject"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_Overlay, TV_Vardok, 1373,
                       {1, "DisplayName", "TV_PropertyString"},
                       {2, "GraphicLayerID", "TV_PropertyInt16"},
                       {3, "PlacementCorner", "TV_PropertyByte"},
                       {4, "VORE_OverlayObjects", "TVClass_VORE_OverlayObjects"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_Overlays, TV_Vardok, 1374, {0, "Overlay", "TVClass_VORE_Overlay"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_OverlayManager, TV_Vardok, 1370, {1, "VORE_Overlays", "TVClass_VORE_Overlays"})

// ---- Stored classes -----------------------------------------------------------------------------

void TVClass_VORE_OverlayObject::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyInt32>(2);
  InitProperty<TV_PropertyInt32>(3);
  InitProperty<TV_PropertyByte>(4);
}

void TVClass_VORE_OverlayObject::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // NaN marks a position as unknown, which 0 could not do because 0 is a valid map coordinate.
  // PlaceObject tests for it and then leaves the layout position alone.
  MapX = VNaN;
  MapY = VNaN;
  DrawPicture = nullptr;
}

// Object "B12" in overlay "Wells" gives "Wells: B12". The display name is part of the key, so
// changing it cuts the tie to pictures already named.
QString TVClass_VORE_OverlayObject::NameID() const {
  const auto* overlay = static_cast<const TVClass_VORE_Overlay*>(GetParentClass(TVClass_VORE_Overlay::StaticClass()));
  return overlay ? overlay->DisplayName() + QStringLiteral(": ") + ObjectID() : QString();
}

void TVClass_VORE_OverlayObjects::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VORE_OverlayObject::StaticClass());
}

void TVClass_VORE_OverlayObjects::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VORE_OverlayObject::StaticClass();
}

TVClass_VORE_OverlayObject* TVClass_VORE_OverlayObjects::Object(qint32 AIndex) const {
  return dynamic_cast<TVClass_VORE_OverlayObject*>(CollectionItemClass(AIndex));
}

// Compares exactly, including case, and returns the first match or nil. ImageCreated relies on it
// to keep ids unique within an overlay.
TVClass_VORE_OverlayObject* TVClass_VORE_OverlayObjects::FindByID(const QString& AObjectID) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VORE_OverlayObject* o = Object(i); o && o->ObjectID() == AObjectID) return o;
  return nullptr;
}

void TVClass_VORE_Overlay::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyInt16>(2);
  InitProperty<TV_PropertyByte>(3);
  InitVardokClass<TVClass_VORE_OverlayObjects>(4);
}

TVClass_VORE_OverlayObjects* TVClass_VORE_Overlay::OverlayObjects() const {
  return GetObjectAs<TVClass_VORE_OverlayObjects>(4);
}

void TVClass_VORE_Overlays::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VORE_Overlay::StaticClass());
}

void TVClass_VORE_Overlays::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VORE_Overlay::StaticClass();
}

TVClass_VORE_Overlay* TVClass_VORE_Overlays::Overlay(qint32 AIndex) const {
  return dynamic_cast<TVClass_VORE_Overlay*>(CollectionItemClass(AIndex));
}

TVClass_VORE_Overlay* TVClass_VORE_Overlays::FindByName(const QString& AName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VORE_Overlay* o = Overlay(i); o && o->DisplayName() == AName) return o;
  return nullptr;
}

// ---- Manager ------------------------------------------------------------------------------------

void TVClass_VORE_OverlayManager::InitProperties() {
  inherited::InitProperties();
  // InitVardokClass reports whether it had to make the collection new; the flag holds the
  // opposite.
  FWasLoaded = !InitVardokClass<TVClass_VORE_Overlays>(1);
}

void TVClass_VORE_OverlayManager::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FOverlayHelper = nullptr;
  FGraphicInterface = nullptr;
  FMapWorld.reset();
  FExtRect = QRect();
  FDrawDC = nullptr;
  FParentClass = nullptr;
  FWorld.reset();
}

void TVClass_VORE_OverlayManager::FreeRuntimeData() {
  // The component is borrowed for one drawing and may be gone already: it is not touched.
  FOverlayHelper = nullptr;
  FMapWorld.reset();
  FWorld.reset();
  inherited::FreeRuntimeData();
}

TVClass_VORE_Overlays* TVClass_VORE_OverlayManager::Overlays() const { return GetObjectAs<TVClass_VORE_Overlays>(1); }

// Passing nil only forgets the component, after which HandleOverlays and ProcessOverlay do
// nothing. The handlers capture this manager, so it must still exist whenever the component fires
// them.
void TVClass_VORE_OverlayManager::ConnectCurrentOverlayManager(TVardokVOREOverlayHelper* AHelper) {
  FOverlayHelper = AHelper;
  if (!AHelper) return;
  AHelper->OnImageCreated = [this](const QString& AName, const TVardokVOREOverlayObject& AObject) {
    ImageCreated(AName, AObject);
  };
  AHelper->OnImageRemoved = [this](const QString& AName, const TVardokVOREOverlayObject& AObject) {
    ImageRemoved(AName, AObject);
  };
}

// Everything a pass needs is set before DoProcessOverlays runs, since PlaceObject reads the
// mapping and ProcessOverlay the graphic, device context and draw options.
void TVClass_VORE_OverlayManager::HandleOverlays(TV_Vardok* AParentGraphic, const QRect& AElementRect,
                                                 TVDeviceContext* ADC, TV_Vardok* AParentClass,
                                                 const TWO_System& AWorld, const TVL_DrawOptions& ADrawOpt) {
  auto* graphic = dynamic_cast<TVClass_Graphic*>(AParentGraphic);
  if (!graphic || !FOverlayHelper) return;
  FGraphicInterface = graphic;
  const TGIS_Extent e = FOverlayHelper->DisplayedExtent();
  // Map y grows upwards, page y downwards.
  FMapWorld = std::make_unique<TWO_System>(e.XMin, e.YMax, e.XMax, e.YMin, AElementRect.left(), AElementRect.top(),
                                           AElementRect.right(), AElementRect.bottom(), WO_Fitting, Center);
  FExtRect = AElementRect;
  FDrawDC = ADC;
  FParentClass = AParentClass;
  // A copy is kept, so later passes do not depend on the caller's object still existing.
  FWorld = std::make_unique<TWO_System>(AWorld);
  FDrawOpt = ADrawOpt;
  // With both flags false, existing pictures keep their place and size, including changes made on
  // the page; only new pictures are positioned.
  DoProcessOverlays(false, false);
}

void TVClass_VORE_OverlayManager::DoProcessOverlays(bool AForceRePosition, bool AForceResize) {
  TVClass_VORE_Overlays* overlays = Overlays();
  for (qint32 i = 0; overlays && i < overlays->Count(); ++i) {
    TVClass_VORE_Overlay* overlay = overlays->Overlay(i);
    if (!overlay) continue;
    // The layer must be resolved first, because ProcessOverlay puts new pictures on the layer
    // number stored here.
    ResolveLayer(*overlay);
    ProcessOverlay(*overlay, AForceRePosition, AForceResize);
  }
}

// Lets the component rebuild its overlays and then runs a pass without moving existing pictures.
// New ones are placed with the mapping the last HandleOverlays set up.
void TVClass_VORE_OverlayManager::SyncToCurrentView() {
  if (FOverlayHelper) FOverlayHelper->RebuildOverlays(nullptr);
  DoProcessOverlays(false, false);
}

void TVClass_VORE_OverlayManager::GetRequestedINVIDs(QStringList& AList) const {
  const TVClass_VORE_Overlays* overlays = Overlays();
  for (qint32 i = 0; overlays && i < overlays->Count(); ++i) {
    const TVClass_VORE_OverlayObjects* objects = overlays->Overlay(i)->OverlayObjects();
    for (qint32 o = 0; o < objects->Count(); ++o) {
      const QString id = objects->Object(o)->ObjectID();
      // An id stored under several overlays is requested once: a list holding A, with A, B and B
      // stored, ends as A, B.
      if (!AList.contains(id)) AList.append(id);
    }
  }
}

// Finds the object by the picture pointer that FindDrawPicture set, not by name. Only the overlay
// object is freed; the picture itself stays with the caller.
void TVClass_VORE_OverlayManager::OVLManager_DeleteDrawPicture(const TVClass_DrawPicture* APicture) {
  TVClass_VORE_Overlays* overlays = Overlays();
  for (qint32 i = 0; APicture && overlays && i < overlays->Count(); ++i) {
    TVClass_VORE_OverlayObjects* objects = overlays->Overlay(i)->OverlayObjects();
    for (qint32 o = 0; o < objects->Count(); ++o)
      if (TVClass_VORE_OverlayObject* object = objects->Object(o); object->DrawPicture == APicture) {
        objects->FreeCollectionItem(object);
        // The collection has just changed, so the loops must not go on.
        return;
      }
  }
}

// Puts the named corner of the picture on the object's map point. If that point falls on page
// position (200, 100) and the picture is 40 by 20, bottom right gives (160, 80), centre gives
// (180, 90) and top left stays at (200, 100).
void TVClass_VORE_OverlayManager::PlaceObject(TVClass_VORE_OverlayObject& AObject, quint8 ACorner, qint32 AWidth,
                                              qint32 AHeight) const {
  if (std::isnan(AObject.MapX) || std::isnan(AObject.MapY) || !FMapWorld) return;
  qint32 x = FMapWorld->ConWX(AObject.MapX);
  qint32 y = FMapWorld->ConWY(AObject.MapY);
  if (ACorner == pc_TopCenter || ACorner == pc_CenterCenter || ACorner == pc_BottomCenter)
    x -= RoundToInt32(AWidth / 2.0);
  else if (ACorner == pc_TopRight || ACorner == pc_CenterRight || ACorner == pc_BottomRight)
    x -= AWidth;
  // The vertical shift is chosen independently of the horizontal one. The bottom test is a range,
  // so it relies on the bottom corners having consecutive values.
  if (ACorner == pc_CenterLeft || ACorner == pc_CenterCenter || ACorner == pc_CenterRight)
    y -= RoundToInt32(AHeight / 2.0);
  else if (ACorner >= pc_BottomLeft && ACorner <= pc_BottomRight)
    y -= AHeight;
  AObject.SetLayoutX(x);
  AObject.SetLayoutY(y);
}

// Records the object only; its picture is made in the next pass, once layer and mapping are known.
// The overlay is created with the first object reported for it.
void TVClass_VORE_OverlayManager::ImageCreated(const QString& AMiniLayoutName, const TVardokVOREOverlayObject& AObject) {
  TVClass_VORE_Overlays* overlays = Overlays();
  TVClass_VORE_Overlay* overlay = overlays->FindByName(AMiniLayoutName);
  if (!overlay) {
    overlay = overlays->AddClassToCollection<TVClass_VORE_Overlay>();
    overlay->SetDisplayName(AMiniLayoutName);
    overlay->SetPlacementCorner(FOverlayHelper ? FOverlayHelper->OverlayPlacementByName(AMiniLayoutName) : 0);
  }
  TVClass_VORE_OverlayObjects* objects = overlay->OverlayObjects();
  // An object already stored, for instance from a loaded document, keeps its layout position;
  // ProcessOverlay refreshes its map position.
  if (objects->FindByID(AObject.ObjectID)) return;
  auto* object = objects->AddClassToCollection<TVClass_VORE_OverlayObject>();
  object->SetObjectID(AObject.ObjectID);
  object->MapX = AObject.CentroidX;
  object->MapY = AObject.CentroidY;
}

// An unknown overlay or id is ignored. An overlay that loses its last object stays in the
// collection with its layer and corner.
void TVClass_VORE_OverlayManager::ImageRemoved(const QString& AMiniLayoutName, const TVardokVOREOverlayObject& AObject) {
  TVClass_VORE_Overlay* overlay = Overlays()->FindByName(AMiniLayoutName);
  if (!overlay) return;
  RemoveObject(*overlay, overlay->OverlayObjects()->FindByID(AObject.ObjectID));
}

void TVClass_VORE_OverlayManager::RemoveObject(TVClass_VORE_Overlay& AOverlay, TVClass_VORE_OverlayObject* AObject) {
  if (!AObject) return;
  // The picture goes before the object, because finding it needs the object's NameID.
  if (TVClass_DrawPicture* picture = FindDrawPicture(*AObject)) {
    // With the link cut first, nothing run while the picture is freed can reach back through it to
    // the object being removed.
    picture->FOVLManager = nullptr;
    if (TV_Vardok* list = picture->ParentVardok) list->FreeCollectionItem(picture);
  }
  AOverlay.OverlayObjects()->FreeCollectionItem(AObject);
}

// Searches the graphic's elements by name, ignoring case, and on a match renews the links in both
// directions. After loading, the name is the only tie left, so this lookup is what restores the
// pointers.
TVClass_DrawPicture* TVClass_VORE_OverlayManager::FindDrawPicture(TVClass_VORE_OverlayObject& AObject) {
  if (!FGraphicInterface) return nullptr;
  const QString name = AObject.NameID();
  const TVClass_GraphicObjects* list = FGraphicInterface->GetGraphicObjects();
  for (qint32 i = 0; list && i < list->Count(); ++i) {
    auto* picture = dynamic_cast<TVClass_DrawPicture*>(list->Element(i));
    if (!picture || picture->GetUserClassName().compare(name, Qt::CaseInsensitive) != 0) continue;
    picture->FOVLManager = this;
    AObject.DrawPicture = picture;
    return picture;
  }
  return nullptr;
}

void TVClass_VORE_OverlayManager::ResolveLayer(TVClass_VORE_Overlay& AOverlay) {
  if (!FGraphicInterface) return;
  qint32 layer = FGraphicInterface->LAYER_GetNumber(AOverlay.DisplayName());
  // A negative number means that no layer has the overlay's name yet. The result is stored again
  // on each pass, so the overlay follows its layer by name even if the number changes.
  if (layer < 0) layer = FGraphicInterface->LAYER_AddOrRename(AOverlay.GraphicLayerID(), AOverlay.DisplayName(), 7);
  AOverlay.SetGraphicLayerID(qint16(layer));
}

void TVClass_VORE_OverlayManager::ProcessOverlay(TVClass_VORE_Overlay& AOverlay, bool AForceRePosition,
                                                 bool AForceResize) {
  if (!FOverlayHelper || !FGraphicInterface) return;
  QSize size0;
  FOverlayHelper->OverlayDimensionByName(AOverlay.DisplayName(), size0);
  TVClass_VORE_OverlayObjects* objects = AOverlay.OverlayObjects();
  qint32 i = 0;
  while (i < objects->Count()) {
    TVClass_VORE_OverlayObject* object = objects->Object(i);
    const TVardokVOREOverlayObject* active =
        FOverlayHelper->FindActiveOverlayObject(AOverlay.DisplayName(), object->ObjectID());
    if (!active) {
      RemoveObject(AOverlay, object);
      // The index stays put, since freeing the item moves the next one into its place; advancing
      // would skip an object.
      continue;
    }
    object->MapX = active->CentroidX;
    object->MapY = active->CentroidY;
    ++i;
    if (TVClass_DrawPicture* picture = FindDrawPicture(*object)) {
      TVClass_GraphicBasic* b = picture->Basic();
      // Without a forced resize the current size is used, so that PlaceObject aligns the corner of
      // the picture as it really is, not of the component's default size.
      const QSize size = AForceResize ? size0 : QSize(b->XWide(), b->YWide());
      qint32 x = b->XPos(), y = b->YPos();
      if (AForceRePosition) {
        PlaceObject(*object, AOverlay.PlacementCorner(), size.width(), size.height());
        x = object->LayoutX();
        y = object->LayoutY();
      }
      if (AForceRePosition || AForceResize) picture->SetElementPosition(x, y, size.width(), size.height());
      continue;
    }
    // An object without an image yet stays in the list and is tried again on the next pass.
    if (active->Image.isNull()) continue;
    PlaceObject(*object, AOverlay.PlacementCorner(), size0.width(), size0.height());
    TVClass_DrawPicture* picture =
        FGraphicInterface->OBJECTS_AddImage(FGraphicInterface->GetGraphicObjects(), quint8(AOverlay.GraphicLayerID()),
                                            active->Image, object->LayoutX(), object->LayoutY(), size0.width(),
                                            size0.height());
    if (!picture) continue;
    // This name is what FindDrawPicture looks for. Without it the next pass would find no picture
    // and add a second one for the same object.
    picture->Basic()->SetElementName(object->NameID());
    if (TVClass_PictureDrawOptions* o = picture->Picture()->PictureDrawOptions()) {
      o->SetTransparent(true);
      o->SetMonochromeColor(0);
    }
    picture->Basic()->SetStyle(31);
    // Only pictures made in this pass get here; existing ones have already left through the
    // continue above.
    if (FDrawDC && FWorld) picture->DrawToDevice(FDrawDC, FParentClass, *FWorld, FDrawOpt);
  }
}
