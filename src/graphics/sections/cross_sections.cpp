#include "graphics/sections/cross_sections.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Section, TV_Vardok, 223)
VARDOK_IMPLEMENT_CLASS(TVClass_Sections, TV_Vardok, 343, {0, "Section", "TVClass_Section"})
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlan, TV_Vardok, 299)
VARDOK_IMPLEMENT_CLASS(TVClass_Siteplans, TV_Vardok, 792, {0, "SitePlan", "TVClass_SitePlan"})

void TVClass_Sections::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_Section::StaticClass());
}

void TVClass_Sections::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_Section::StaticClass();
}

void TVClass_Siteplans::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SitePlan::StaticClass());
}

void TVClass_Siteplans::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_SitePlan::StaticClass();
}
