#include "graphics/sections/section_layer_infos.h"

#include "graphics/primitives/sign_outline.h"
#include "model/framework/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_SectionLayerInfo, TV_Vardok, 477,
                       {1, "SectionLayername", "TV_PropertyString"},
                       {2, "SignOutLine", "TVClass_SignOutLine"})
VARDOK_IMPLEMENT_CLASS(TVClass_SectionLayerInfos, TV_Vardok, 478, {0, "SectionLayerInfo", "TVClass_SectionLayerInfo"})

void TVClass_SectionLayerInfo::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_SignOutLine>(2, 1);
}

TVClass_SignOutLine* TVClass_SectionLayerInfo::SignOutLine() const { return GetObjectAs<TVClass_SignOutLine>(2); }

void TVClass_SectionLayerInfos::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SectionLayerInfo::StaticClass());
}

void TVClass_SectionLayerInfos::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_SectionLayerInfo::StaticClass();
}

TVClass_SectionLayerInfo* TVClass_SectionLayerInfos::AddInfo(const QString& AName) {
  auto* info = AddClassToCollection<TVClass_SectionLayerInfo>();
  info->SetSectionLayername(AName);
  return info;
}
