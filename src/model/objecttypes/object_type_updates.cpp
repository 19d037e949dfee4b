/*
 * Keeps a run-time list of update pairs, each holding one object type as stored in a database and
 * its counterpart from the system. AddUpdate fills the list and Update reads it back by index; the
 * pair's own logic, such as its error check, lives in TVClass_ObjectTypeUpdate.
 */
#include "model/objecttypes/object_type_updates.h"

#include "model/framework/collection_options.h"
#include "model/objecttypes/object_type.h"

// A run-time list: never stored.
VARDOK_IMPLEMENT_CLASS(TVClass_ObjectTypeUpdates, TV_Vardok, 0)

void TVClass_ObjectTypeUpdates::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ObjectTypeUpdate::StaticClass());
}

void TVClass_ObjectTypeUpdates::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_ObjectTypeUpdate::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

TVClass_ObjectTypeUpdate* TVClass_ObjectTypeUpdates::Update(qint32 Index) const {
  // Yields nullptr when the item is not an update pair, so callers have to test the result.
  return dynamic_cast<TVClass_ObjectTypeUpdate*>(CollectionItemClass(Index));
}

TVClass_ObjectTypeUpdate* TVClass_ObjectTypeUpdates::AddUpdate(const TVClass_ObjectType& ASource,
                                                               const TVClass_ObjectType& ADestination) {
  // The pair joins the list first and is filled afterwards.
  auto* u = AddClassToCollection<TVClass_ObjectTypeUpdate>();
  u->SourceObjectType()->AssignClass(&ASource);
  u->DestObjectType()->AssignClass(&ADestination);
  return u;
}
