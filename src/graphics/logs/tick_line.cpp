/*
 * Registers the tick class, sets the defaults of its properties and picks its display name from
 * its place in the object tree.
 */
#include "graphics/logs/tick_line.h"

VARDOK_IMPLEMENT_CLASS(TVClass_TickLine, TV_Vardok, 105,
                       {1, "Line", "TVClass_Line"},
                       {2, "TickLength", "TV_PropertyByte"},
                       {3, "AutoLength", "TV_PropertyBoolean"},
                       {4, "TickAnchor", "TV_PropertyByte"})

namespace {

constexpr qint32 kDepthScaleGraphicClassID = 226;

}  // namespace

void TVClass_TickLine::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Line>(1, 1);
  if (InitProperty<TV_PropertyByte>(2)) SetTickLength(10);
  if (InitProperty<TV_PropertyByte>(3)) SetAutoLength(true);
  if (InitProperty<TV_PropertyByte>(4)) SetTickAnchor(6);
}

QString TVClass_TickLine::GetUserClassName() const {
  // Below a depth scale graphic the slot decides: Ident 4 gets text 3056, another slot 3057.
  if (HasAsParent(kDepthScaleGraphicClassID)) return GetMsgText(Ident() == 4 ? 3056 : 3057);
  return GetMsgText(1467);
}
