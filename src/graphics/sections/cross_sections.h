#pragma once
// The cross sections and site plans a graphic document holds (its master cross
// section and site plan and the lists of further ones). So far the document only
// keeps them through its stored form; their settings, scenes and objects join
// with the section and site-plan drawing.

#include "model/framework/tv_vardok.h"

class TVClass_Section : public TV_Vardok {
  VARDOK_CLASS(TVClass_Section, TV_Vardok)
};

class TVClass_Sections : public TV_Vardok {
  VARDOK_CLASS(TVClass_Sections, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};

class TVClass_SitePlan : public TV_Vardok {
  VARDOK_CLASS(TVClass_SitePlan, TV_Vardok)
};

class TVClass_Siteplans : public TV_Vardok {
  VARDOK_CLASS(TVClass_Siteplans, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};
