/*
 * Sets up a data link's two stored values, defaulting to the first frame object and the
 * object-manager query, and leaves frame queries to the graphic element above it.
 */
#include "graphics/elements/graphic_object_link.h"

VARDOK_IMPLEMENT_CLASS(TVClass_GraphicObjectLink, TV_Vardok, 390,
                       {1, "MFrameObjIndex", "TV_PropertyWord16"},
                       {2, "QueryName", "TV_PropertyString"})

void TVClass_GraphicObjectLink::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyWord16>(1)) SetMFrameObjIndex(1);
  if (InitProperty<TV_PropertyString>(2)) SetQueryName(QString::fromLatin1(FrameObjectManagerQueryName));
}

void* TVClass_GraphicObjectLink::GetFrameInfoHandler() { return GetParentGraphicElementar(); }
