/*
 * Registers and builds the persistent object that keeps a type byte, world points and an attribute
 * record in numbered slots, and the collection that holds such objects. The slot numbers tie the
 * registration tables, InitProperties and the accessors together, so they must change together.
 */
#include "graphics/document/world_3d_objects.h"

#include "drawing/world_points_3d.h"
#include "framework/persistent/tv_property.h"
#include "model/tables/record.h"

VARDOK_IMPLEMENT_CLASS(TVClass_World3DObject, TV_Vardok, 350,
                       {1, "ObjectType", "TV_PropertyByte"},
                       {2, "WorldPoints3D", "TVClass_WorldPoints3D"},
                       {3, "AttributeRecord", "TVClass_Record"})
VARDOK_IMPLEMENT_CLASS(TVClass_World3DObjects, TV_Vardok, 351, {0, "World3DObject", "TVClass_World3DObject"})

void TVClass_World3DObject::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitVardokClass<TVClass_WorldPoints3D>(2, 2);
  InitVardokClass<TVClass_Record>(3, 3);
}

TVClass_WorldPoints3D* TVClass_World3DObject::WorldPoints3D() const { return GetObjectAs<TVClass_WorldPoints3D>(2); }

TVClass_Record* TVClass_World3DObject::AttributeRecord() const { return GetObjectAs<TVClass_Record>(3); }

// A missing record counts as no attributes, so callers need no null check of their own.
bool TVClass_World3DObject::HasAttributes() const { return AttributeRecord() && !AttributeRecord()->IsEmpty(); }

void TVClass_World3DObjects::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_World3DObject::StaticClass());
}

TVClass_World3DObject* TVClass_World3DObjects::Object(qint32 AIndex) const {
  // The cast gives null for an item of another class, so the result needs a check.
  return dynamic_cast<TVClass_World3DObject*>(CollectionItemClass(AIndex));
}
