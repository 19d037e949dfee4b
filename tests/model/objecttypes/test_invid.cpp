// The inventory identifier: its fields by position, the running number, and the
// database condition for its object.

#include <gtest/gtest.h>

#include "core/vardok_error.h"
#include "model/objecttypes/invid.h"
#include "objecttypes_fixture.h"

namespace {

// Checks that an INVID is read and changed purely by position, as six characters of project, four
// digits of LOCID, three of type and three of running number, 16 in all.
class InvidTest : public ObjectTypesTest {};

TEST_F(InvidTest, FieldsByPosition) {
  struct Case {
    const char* invid;
    const char* prj;
    qint32 locid;
    const char* typ;
  };
  // The third value has 15 characters: project and LOCID are still readable, the type is not. In
  // the fourth, "00A1" is no number, so LOCID becomes -1 while the other parts stay usable.
  for (const Case& c : {Case{"", "", -1, ""}, Case{"PRJ0010012GWM001", "PRJ001", 12, "GWM"},
                        Case{"PRJ0010012GWM01", "PRJ001", 12, ""}, Case{"PRJ00100A1GWM001", "PRJ001", -1, "GWM"}}) {
    auto id = TVClass_Invid::CreateRoot();
    id->SetInvid(QLatin1String(c.invid));
    EXPECT_EQ(id->PrjId(), QLatin1String(c.prj)) << c.invid;
    EXPECT_EQ(id->Locid(), c.locid) << c.invid;
    EXPECT_EQ(id->InvTyp(), QLatin1String(c.typ)) << c.invid;
  }
}

TEST_F(InvidTest, RunningNumberFitsItsField) {
  auto id = TVClass_Invid::CreateRoot();
  id->SetInvid(QStringLiteral("PRJ0010012GWM001"));
  id->SetNr(7);
  EXPECT_EQ(id->Invid(), QStringLiteral("PRJ0010012GWM007"));
  EXPECT_EQ(id->Nr(), 7);
  // A negative number is ignored without an error and the old 007 remains.
  id->SetNr(-1);
  EXPECT_EQ(id->Invid(), QStringLiteral("PRJ0010012GWM007"));
  // Numbers that do not fit are refused; the INVID never grows to 17 characters.
  EXPECT_THROW(id->SetNr(1000), EVardokError);
  EXPECT_THROW(id->SetLocid(10000), EVardokError);
  EXPECT_EQ(id->Invid().size(), 16);
  id->SetLocid(9999);
  EXPECT_EQ(id->Invid(), QStringLiteral("PRJ0019999GWM007"));
  id->SetInvid(QStringLiteral("PRJ0010012GWMabc"));
  EXPECT_THROW(id->Nr(), EVardokError);

  EXPECT_TRUE(id->HasSameInvid(QStringLiteral("PRJ0010012GWMabc")));
  EXPECT_FALSE(id->HasSameInvid(QStringLiteral("prj0010012GWMabc")));
  EXPECT_TRUE(id->HasSameInvTyp(QStringLiteral("GWM")));
}

TEST_F(InvidTest, ConditionQuotesTheProject) {
  auto id = TVClass_Invid::CreateRoot();
  // The first six characters, P'1 -- with its blank, form the project. Doubling the quote keeps
  // them inside the SQL literal.
  id->SetInvid(QStringLiteral("P'1 --0012GWM001"));
  EXPECT_EQ(id->GetClauselPrjIDLocId(), QStringLiteral("PRJ_ID = 'P''1 --' AND LOCID = 12"));
}

}  // namespace
