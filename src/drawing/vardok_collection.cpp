#include "drawing/vardok_collection.h"

#include "framework/persistent/vardok_files.h"
#include "framework/persistent/vardok_string.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VardokCollection, TV_Vardok, 883)

void TVClass_VardokCollection::InitProperties() {
  inherited::InitProperties();
  // Items keep their stored classes.
  LoadClassCollection(TV_Vardok::StaticClass());
}

void TVClass_VardokCollection::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo{};
}

void TVClass_VardokCollection::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  // Any class may be an item: no one class is named, so nothing makes plain
  // TV_Vardok items (class XML and JSON could not keep those).
  CollectionOptions.CollectionClass = nullptr;
  CollectionOptions.CollectionFrameOption = {tcfb_AddNewClassesUserDialog};
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
}

void TVClass_VardokCollection::BuildStringCollection(const QStringList& AItems) {
  for (const QString& line : AItems) AddClassToCollection<TVClass_String>()->SetStringValue(line);
}
