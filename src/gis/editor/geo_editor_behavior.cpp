/*
 * Registers the persistent classes of the editor's display settings and gives them their defaults.
 * A behavior object creates a line, a marker and a virtual marker, each of which creates one
 * display set, and the getters find these children again by number. Defaults come in two stages:
 * InitProperties gives a new set the line's values, then AfterInitProperties replaces size and
 * colour if the parent is one of the two marker classes.
 */
#include "gis/editor/geo_editor_behavior.h"

#include "core/messages.h"
#include "framework/persistent/tv_property.h"

// The numbers 1 to 3 are the ones InitProperties and the accessors in the header use, so they have
// to change together.
VARDOK_IMPLEMENT_CLASS(TVClass_GeoEditor_DisplaySet, TV_Vardok, 1536,
                       {1, "Size", "TV_PropertyByte"},
                       {2, "Color", "TV_PropertyInt32"},
                       {3, "Visible", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_GeoEditor_Line, TV_Vardok, 1537,
                       {1, "GeoEditor_DisplaySet", "TVClass_GeoEditor_DisplaySet"})
VARDOK_IMPLEMENT_CLASS(TVClass_GeoEditor_Marker, TV_Vardok, 1538,
                       {1, "GeoEditor_DisplaySet", "TVClass_GeoEditor_DisplaySet"})
VARDOK_IMPLEMENT_CLASS(TVClass_GeoEditor_VirtualMarker, TV_Vardok, 1539,
                       {1, "GeoEditor_DisplaySet", "TVClass_GeoEditor_DisplaySet"})
VARDOK_IMPLEMENT_CLASS(TVClass_GeoEditor_Behavior, TV_Vardok, 1540,
                       {1, "GeoEditor_Line", "TVClass_GeoEditor_Line"},
                       {2, "GeoEditor_Marker", "TVClass_GeoEditor_Marker"},
                       {3, "GeoEditor_VirtualMarker", "TVClass_GeoEditor_VirtualMarker"})

void TVClass_GeoEditor_DisplaySet::InitProperties() {
  inherited::InitProperties();
  // InitProperty answers true when the property had to be created. The size alone decides whether
  // the set counts as loaded.
  FWasLoaded = !InitProperty<TV_PropertyByte>(1);
  if (!FWasLoaded) SetSize(2);
  // Colour and visibility are tested separately, so a stored set that lacks one of them still gets
  // a value for it.
  if (InitProperty<TV_PropertyInt32>(2)) SetColor(0xEE0000);
  if (InitProperty<TV_PropertyByte>(3)) SetVisible(true);
}

void TVClass_GeoEditor_DisplaySet::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Loaded values are kept, and without a parent the owner's kind is unknown. A line parent
  // matches neither branch below and stays at size 2 and 0xEE0000.
  if (FWasLoaded || !ParentVardok) return;
  if (ParentVardok->ClassType() == TVClass_GeoEditor_Marker::StaticClass()) {
    SetSize(8);
    // 255 is 0x0000FF; with red in the lowest byte that is pure red.
    SetColor(255);
  } else if (ParentVardok->ClassType() == TVClass_GeoEditor_VirtualMarker::StaticClass()) {
    SetSize(6);
    // 65314 is 0x00FF22: full green with a little red (0x22).
    SetColor(65314);
  }
}

QString TVClass_GeoEditor_DisplaySet::GetUserClassName() const { return GetMsgText(1342); }

// The three owners differ only in class name and message number. The unchecked cast in the getter
// relies on InitProperties having placed a display set as child 1.
#define GEO_EDITOR_DISPLAY_SET_OWNER(Name, MessageId)                                                       \
  void Name::InitProperties() {                                                                           \
    inherited::InitProperties();                                                                          \
    InitVardokClass<TVClass_GeoEditor_DisplaySet>(1);                                                     \
  }                                                                                                       \
  QString Name::GetUserClassName() const { return GetMsgText(MessageId); }                                \
  TVClass_GeoEditor_DisplaySet* Name::GeoEditor_DisplaySet() const {                                      \
    return static_cast<TVClass_GeoEditor_DisplaySet*>(FindChildObject(1));                                \
  }
GEO_EDITOR_DISPLAY_SET_OWNER(TVClass_GeoEditor_Line, 1027)
GEO_EDITOR_DISPLAY_SET_OWNER(TVClass_GeoEditor_Marker, 1331)
GEO_EDITOR_DISPLAY_SET_OWNER(TVClass_GeoEditor_VirtualMarker, 10362)
#undef GEO_EDITOR_DISPLAY_SET_OWNER

void TVClass_GeoEditor_Behavior::InitProperties() {
  inherited::InitProperties();
  // These child numbers have to match the FindChildObject calls in the getters below, whose
  // static_cast does not check the class.
  InitVardokClass<TVClass_GeoEditor_Line>(1, 1);
  InitVardokClass<TVClass_GeoEditor_Marker>(2, 2);
  InitVardokClass<TVClass_GeoEditor_VirtualMarker>(3, 3);
}

QString TVClass_GeoEditor_Behavior::GetUserClassName() const { return GetMsgText(2416); }

TVClass_GeoEditor_Line* TVClass_GeoEditor_Behavior::GeoEditor_Line() const {
  return static_cast<TVClass_GeoEditor_Line*>(FindChildObject(1));
}
TVClass_GeoEditor_Marker* TVClass_GeoEditor_Behavior::GeoEditor_Marker() const {
  return static_cast<TVClass_GeoEditor_Marker*>(FindChildObject(2));
}
TVClass_GeoEditor_VirtualMarker* TVClass_GeoEditor_Behavior::GeoEditor_VirtualMarker() const {
  return static_cast<TVClass_GeoEditor_VirtualMarker*>(FindChildObject(3));
}
