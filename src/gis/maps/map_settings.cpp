/*
 * Keeps the settings of a map as numbered property slots and child objects, and sets up,
 * validates, lists and exports them. InitProperties fills the slots, the typed getters fetch the
 * children by the same numbers, and the portal switch in slot 8 decides which child nodes the tree
 * shows and whether the EPSG code is checked. The preview child stores its picture as a PNG
 * stream: a snapshot goes from the map's viewer through a bitmap into that stream, and reading
 * decodes it again. Its modified flag lives beside the stream and is not a stored property.
 */
#include "gis/maps/map_settings.h"

#include <QBuffer>
#include <QImage>

#include "core/messages.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_map.h"
#include "model/database/user_restrictions.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_published.h"

// The number in each entry is the slot that InitProperties and the accessors use, so a changed
// number must change in all three places. The numbers need not be contiguous: 3 and 7 are not
// declared here.
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapSettings, TV_Vardok, 778,
                       {1, "HideVOMOnMapLoad", "TV_PropertyBoolean"},
                       {2, "AutoShowPortalDisplay", "TV_PropertyBoolean"},
                       {4, "CoordDisplayDecimals", "TV_PropertyByte"},
                       {5, "EPSGCode", "TV_PropertyWord32"},
                       {6, "Hierarchy", "TV_PropertyString"},
                       {8, "UseMapInPortalServer", "TV_PropertyBoolean"},
                       {9, "WebMapSettings", "TVClass_VORE_WebMapSettings"},
                       {10, "MapStartView", "TVClass_VORE_MapStartView"},
                       {11, "UseLayerCache", "TV_PropertyBoolean"},
                       {12, "MapThumb", "TVClass_VORE_MapThumb"},
                       {13, "UserRestrictions", "TVClass_UserRestrictions"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_WebMapSettings, TV_Vardok, 1350,
                       {1, "BaseMapType", "TV_PropertyByte"},
                       {2, "UseWebCache", "TV_PropertyBoolean"},
                       {3, "WebCacheConfig", "TVClass_WebCacheConfig"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapStartView, TV_Vardok, 1365,
                       {1, "StartViewType", "TV_PropertyByte"},
                       {2, "CenterX", "TV_PropertyReal"},
                       {3, "CenterY", "TV_PropertyReal"},
                       {4, "ScaleValue", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MapThumb, TV_Vardok, 1526,
                       {1, "ThumbImage", "TV_PropertyStream"})
VARDOK_PUBLISHED_PROPERTIES(TVClass_VORE_MapSettings,
                            VPublished("Hierarchy", &TVClass_VORE_MapSettings::Hierarchy),
                            VPublished("CoordDisplayDecimals", &TVClass_VORE_MapSettings::CoordDisplayDecimals),
                            VPublished("MapStartView", &TVClass_VORE_MapSettings::GetMapStartView))
VARDOK_PUBLISHED_PROPERTIES(TVClass_VORE_MapStartView,
                            VPublished("StartViewType", &TVClass_VORE_MapStartView::StartViewType),
                            VPublished("CenterX", &TVClass_VORE_MapStartView::CenterX),
                            VPublished("CenterY", &TVClass_VORE_MapStartView::CenterY),
                            VPublished("ScaleValue", &TVClass_VORE_MapStartView::ScaleValue))

void TVClass_VORE_MapSettings::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  // A default is written only when InitProperty returns true. Slot 2 then starts as true and slot
  // 4 as 8.
  if (InitProperty<TV_PropertyByte>(2)) SetPVBoolean(2, true);
  if (InitProperty<TV_PropertyByte>(4)) SetPVByte(4, 8);
  InitProperty<TV_PropertyWord32>(5);
  InitProperty<TV_PropertyString>(6);
  InitProperty<TV_PropertyByte>(8);
  InitVardokClass<TVClass_VORE_WebMapSettings>(9);
  InitVardokClass<TVClass_VORE_MapStartView>(10);
  InitProperty<TV_PropertyByte>(11);
  InitVardokClass<TVClass_VORE_MapThumb>(12);
  InitVardokClass<TVClass_UserRestrictions>(13);
}

QString TVClass_VORE_MapSettings::GetUserClassName() const { return GetMsgText(4939); }

void TVClass_VORE_MapSettings::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(GetMapStartView());
  TreeViewUI_AddChildClass(GetMapThumb());
  // The web settings and user restrictions get nodes only for a map used in the portal; the
  // children themselves exist either way, since InitProperties sets them up unconditionally.
  if (!UseMapInPortalServer()) return;
  TreeViewUI_AddChildClass(GetWebMapSettings());
  TreeViewUI_AddChildClass(GetUserRestrictions());
}

// The EPSG code matters only while the portal switch is on. With the switch on, code 25832 gives
// false and error 10147, while 3857 passes; with it off, 25832 passes too. ValidInfo may be null
// when the caller wants just the result.
bool TVClass_VORE_MapSettings::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  if (!UseMapInPortalServer() || EPSGCode() == 3857 || EPSGCode() == 3785) return true;
  if (ValidInfo) {
    ValidInfo->ErrorNumber = 10147;
    ValidInfo->ErrorMessage = GetMsgText(10147);
  }
  return false;
}

void TVClass_VORE_MapSettings::GetJSONExportPropertyNames(QStringList& AList) const {
  // The assignment replaces whatever the list held. Each of these names also stands in the
  // published properties above, where it is tied to its getter.
  AList = {QStringLiteral("Hierarchy"), QStringLiteral("CoordDisplayDecimals"), QStringLiteral("MapStartView")};
}

// This getter and the three after it cast without a check, so they rely on InitProperties having
// put exactly that class into the slot.
TVClass_VORE_WebMapSettings* TVClass_VORE_MapSettings::GetWebMapSettings() const {
  return static_cast<TVClass_VORE_WebMapSettings*>(FindChildObject(9));
}

TVClass_VORE_MapStartView* TVClass_VORE_MapSettings::GetMapStartView() const {
  return static_cast<TVClass_VORE_MapStartView*>(FindChildObject(10));
}

TVClass_VORE_MapThumb* TVClass_VORE_MapSettings::GetMapThumb() const {
  return static_cast<TVClass_VORE_MapThumb*>(FindChildObject(12));
}

TVClass_UserRestrictions* TVClass_VORE_MapSettings::GetUserRestrictions() const {
  return static_cast<TVClass_UserRestrictions*>(FindChildObject(13));
}

void TVClass_VORE_WebMapSettings::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyByte>(2);
  // The class is looked up by id at run time, so this code needs no header for it; callers
  // accordingly get slot 3 as a plain TV_Vardok.
  if (TV_VardokClass cacheConfig = GetVardokClass(1360))
    InitVardokClass(cacheConfig, 3);
  else
    InitVariantVardokClass(3);
}

QString TVClass_VORE_WebMapSettings::GetUserClassName() const { return GetMsgText(5913); }

void TVClass_VORE_WebMapSettings::TreeViewUI_CreateChildNodes() {
  // The cache node follows the switch in slot 2; with the cache off, this object adds no child
  // node.
  if (UseWebCache()) TreeViewUI_AddChildClass(GetWebCacheConfig());
}

void TVClass_VORE_MapStartView::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyReal>(2);
  InitProperty<TV_PropertyReal>(3);
  // A start view whose slot 4 is newly set up begins at 1:25000.
  if (InitProperty<TV_PropertyInt32>(4)) SetScaleValue(25000);
}

QString TVClass_VORE_MapStartView::GetUserClassName() const { return GetMsgText(10201); }

void TVClass_VORE_MapStartView::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("StartViewType"), QStringLiteral("CenterX"), QStringLiteral("CenterY"),
           QStringLiteral("ScaleValue")};
}

void TVClass_VORE_MapThumb::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyStream>(1);
}

void TVClass_VORE_MapThumb::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FModified = false;
}

// FModified is no property, so it has to be copied by hand. A source that is null or of another
// class leaves the flag unchanged.
void TVClass_VORE_MapThumb::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (const auto* s = dynamic_cast<const TVClass_VORE_MapThumb*>(Source)) FModified = s->FModified;
}

QString TVClass_VORE_MapThumb::GetUserClassName() const { return GetMsgText(3577); }

// Takes over the stream. FModified is not touched here, so a caller that wants the change noticed
// must set it, as GetCurrentMapSnapshot does.
void TVClass_VORE_MapThumb::SetThumbImage(std::unique_ptr<TVardokStream> V) { SetStreamProperty(1, std::move(V)); }

void TVClass_VORE_MapThumb::PreviewImageNeeded() {
  if (TVardokStream* s = ThumbImage())
    s->SetPosition(0);
  else
    PrepareStreamProperty(1);
}

void TVClass_VORE_MapThumb::GetPreviewImage(QImage& AImage) {
  // Reading the preview resets the flag even when no picture comes out, so Modified() has to be
  // asked before this call.
  FModified = false;
  PreviewImageNeeded();
  // Fetched only after PreviewImageNeeded, because that call may just have set up the stream.
  TVardokStream* s = ThumbImage();
  // A preview emptied by PreviewImageClear ends here, before the placeholder is considered.
  if (!s || s->Size() == 0) return;
  QImage image;
  if (image.loadFromData(s->Data(), "PNG")) {
    AImage = image;
    return;
  }
  AImage = QImage(32, 32, QImage::Format_ARGB32);
  AImage.fill(QColor(192, 192, 192));
}

void TVClass_VORE_MapThumb::PreviewImageClear() {
  // The stream object stays and only its bytes go; FModified keeps its value.
  if (TVardokStream* s = ThumbImage()) s->SetSize(0);
}

// Works in the order render, encode, store. A failure in either of the first two steps returns
// before SetThumbImage, so the former preview and the flag survive, though ABitmap may already
// hold the new drawing.
bool TVClass_VORE_MapThumb::GetCurrentMapSnapshot(QImage& ABitmap) {
  auto* map = static_cast<TVClass_VORE_Map*>(GetParentClass(TVClass_VORE_Map::StaticClass()));
  // An empty viewer is refused as well, so a map without content does not replace a stored preview
  // with a blank picture.
  if (!map || !map->GISView() || map->GISView()->IsEmpty()) return false;
  if (!map->GISView()->RenderVisibleExtent(ABitmap)) return false;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!ABitmap.save(&buffer, "PNG")) return false;
  SetThumbImage(std::make_unique<TVardokStream>(png));
  FModified = true;
  return true;
}
