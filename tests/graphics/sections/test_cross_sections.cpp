// A graphic document keeps its master cross section and site plan and its lists of
// further ones through its stored form.

#include <gtest/gtest.h>

#include "../elements/element_fixtures.h"
#include "graphics/sections/cross_sections.h"
#include "model/framework/vardok_stream.h"

namespace {

TEST(CrossSections, AGraphicKeepsItsSectionsAndSitePlansThroughItsStoredForm) {
  InitElementTests();
  auto graphic = TVClass_Graphic::CreateRoot();
  ASSERT_NE(graphic->GetObjectAs<TVClass_Section>(8), nullptr);
  ASSERT_NE(graphic->GetObjectAs<TVClass_SitePlan>(9), nullptr);
  auto* sections = graphic->GetObjectAs<TVClass_Sections>(13);
  auto* plans = graphic->GetObjectAs<TVClass_Siteplans>(14);
  ASSERT_NE(sections, nullptr);
  ASSERT_NE(plans, nullptr);
  sections->AddClassToCollection<TVClass_Section>();
  sections->AddClassToCollection<TVClass_Section>();
  plans->AddClassToCollection<TVClass_SitePlan>();
  TVardokStream s;
  graphic->SaveVardokClassToStream(s);
  s.SetPosition(0);
  auto back = TVClass_Graphic::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_NE(back->GetObjectAs<TVClass_Section>(8), nullptr);
  EXPECT_NE(back->GetObjectAs<TVClass_SitePlan>(9), nullptr);
  EXPECT_EQ(back->GetObjectAs<TVClass_Sections>(13)->Count(), 2);
  EXPECT_EQ(back->GetObjectAs<TVClass_Siteplans>(14)->Count(), 1);
  EXPECT_NE(dynamic_cast<TVClass_Section*>(back->GetObjectAs<TVClass_Sections>(13)->CollectionItemClass(1)), nullptr);
}

}  // namespace
