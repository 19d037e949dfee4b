/*
 * Sets up a layer entry with a name and a fill, and the collection that holds such entries and
 * adds new ones by name.
 */
#include "graphics/sections/section_layer_infos.h"

#include "core/messages.h"
#include "drawing/sign_outline.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_SectionLayerInfo, TV_Vardok, 477,
                       {1, "SectionLayername", "TV_PropertyString"},
                       {2, "SignOutLine", "TVClass_SignOutLine"})
VARDOK_IMPLEMENT_CLASS(TVClass_SectionLayerInfos, TV_Vardok, 478, {0, "SectionLayerInfo", "TVClass_SectionLayerInfo"})

void TVClass_SectionLayerInfo::InitProperties() {
  inherited::InitProperties();
  // Slots 1 and 2 are the numbers in the class table above and in the accessors; renumber them
  // together.
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_SignOutLine>(2, 1);
}

// Only an empty string is replaced; a name of blanks is stored as given.
void TVClass_SectionLayerInfo::SetUserClassName(const QString& AName) {
  SetSectionLayername(AName.isEmpty() ? GetMsgText(1042) : AName);
}

TVClass_SignOutLine* TVClass_SectionLayerInfo::SignOutLine() const { return GetObjectAs<TVClass_SignOutLine>(2); }

void TVClass_SectionLayerInfos::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SectionLayerInfo::StaticClass());
}

QString TVClass_SectionLayerInfos::GetUserClassName() const { return GetMsgText(3908); }

void TVClass_SectionLayerInfos::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  // Runs first, so that the assignments below override what the base class sets.
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionFrameOption = {tcfb_allbuttons};
  CollectionOptions.CollectionClass = TVClass_SectionLayerInfo::StaticClass();
  CollectionOptions.PropsMsg = 0;
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
}

TVClass_SectionLayerInfo* TVClass_SectionLayerInfos::AddInfo(const QString& AName) {
  auto* info = AddClassToCollection<TVClass_SectionLayerInfo>();
  // Bypasses SetUserClassName, so an empty AName stays empty here.
  info->SetSectionLayername(AName);
  return info;
}
