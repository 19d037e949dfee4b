// Object-manager nodes: the object they stand for and their method entries under
// the database's user rights.

#include <gtest/gtest.h>

#include "framework/persistent/class_registry.h"
#include "model/objecttypes/input_mask_registration.h"
#include "objectmanager/nodes/om_elementar.h"

namespace {

TEST(OMElementar, ReadsTheObjectAndFiltersMethods) {
  // The class tables are registered before the first CreateRoot, as this test has no fixture to do
  // it.
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  auto node = TVOM_Elementar::CreateRoot();
  // The identifier splits into PRJ001, 0012, GWM and 001, so Locid gives 12 without the leading
  // zeros.
  node->SetInvid(QStringLiteral("PRJ0010012GWM001"));
  EXPECT_EQ(node->PrjId(), QStringLiteral("PRJ001"));
  EXPECT_EQ(node->Locid(), 12);
  EXPECT_EQ(node->InvTyp(), QStringLiteral("GWM"));
  EXPECT_TRUE(node->ShowsMethod(17));
  EXPECT_FALSE(node->IsUserMethod_VUID(17));

  auto rights = TVClass_UserRights::CreateRoot();
  // Kind 8 hides the listed method and kind 9 marks it as a user method; 18 therefore stays
  // visible.
  rights->AddRight(8, QStringLiteral("17"));
  rights->AddRight(9, QStringLiteral("18"));
  node->UserRights = rights.get();
  EXPECT_FALSE(node->ShowsMethod(17));
  EXPECT_TRUE(node->ShowsMethod(18));
  EXPECT_TRUE(node->IsUserMethod_VUID(18));
  auto copy = node->CreateCopy();
  EXPECT_EQ(static_cast<TVOM_Elementar*>(copy.get())->Locid(), 12);
}

}  // namespace
