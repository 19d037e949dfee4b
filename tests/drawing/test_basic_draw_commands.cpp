// The drawing commands, points, rectangles and basic signs that libraries are made of,
// and the generic object collection.

#include <gtest/gtest.h>

#include "drawing/basic_draw_commands.h"
#include "drawing/vardok_collection.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_string.h"

namespace {

// Checks drawing commands from their table text to their stored points, and signs and collections
// through a stream and back. The class registry and the message tables are loaded once, before the
// first test, and are the set-up the tests share. Each test makes its own objects with CreateRoot,
// so none relies on what another left behind.
class BasicDrawCommands : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
};

TEST_F(BasicDrawCommands, ANewSignHasItsDefaultsAndThreeListsPerSet) {
  auto sign = TVClass_BasicSign::CreateRoot();
  EXPECT_EQ(sign->SignType(), SgnInvalid);
  EXPECT_EQ(sign->SignHWide(), 100);
  EXPECT_EQ(sign->SignVWide(), 100);
  EXPECT_EQ(sign->BKColor(), 0xFFFFFF);
  EXPECT_EQ(sign->SYColor(), 0);
  EXPECT_EQ(sign->FillDrawCommandsSet()->Count(), 3);
  EXPECT_EQ(sign->EmptyDrawCommandsSet()->Count(), 3);
  EXPECT_FALSE(sign->HasCommands());
  // Valid list indexes run from 0 to 2; one past either end answers nullptr, so a caller has to
  // test the result before using it.
  EXPECT_EQ(sign->GetCommands(3, true), nullptr);
  EXPECT_EQ(sign->GetCommands(-1, false), nullptr);
  // Empty lists do not count as commands: HasCommands was false with three lists per set, and a
  // single command in the last list of one set is enough to turn it.
  sign->GetCommands(2, false)->AddCommand(SymLine);
  EXPECT_TRUE(sign->HasCommands());
}

TEST_F(BasicDrawCommands, ASignLoadedWithoutListsGetsThemBack) {
  auto sign = TVClass_BasicSign::CreateRoot();
  // The sign is saved while this set is empty, so the three lists found after loading do not come
  // from the stream.
  sign->FillDrawCommandsSet()->FreeAll();
  sign->GetCommands(0, false)->AddCommand(SymCircle)->Points()->AddPoint(5, 6);
  TVardokStream s;
  sign->SaveVardokClassToStream(s);
  // Saving leaves the position behind the written data; loading has to start at the beginning.
  s.SetPosition(0);
  auto back = TVClass_BasicSign::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_EQ(back->FillDrawCommandsSet()->Count(), 3);
  ASSERT_TRUE(back->GetCommands(0, false)->Command(0));
  EXPECT_EQ(back->GetCommands(0, false)->Command(0)->CommandType(), SymCircle);
  EXPECT_EQ(back->GetCommands(0, false)->Command(0)->X1(), 5);
  EXPECT_EQ(back->GetCommands(0, false)->Command(0)->Y1(), 6);
}

// The point with the smaller Y comes first and, at equal Y, the one with the smaller X: 40,5 and
// 10,5 change places, while 5,-3 and -5,3 stay because -3 is below 3, whatever their X.
TEST_F(BasicDrawCommands, RotateLineOrdersTheTwoPoints) {
  struct TCase {
    qint32 In[4], Out[4];
  };
  const TCase cases[] = {{{10, 50, 40, 20}, {40, 20, 10, 50}},
                         {{40, 5, 10, 5}, {10, 5, 40, 5}},
                         {{7, 30, 7, 2}, {7, 2, 7, 30}},
                         {{10, 20, 40, 50}, {10, 20, 40, 50}},
                         {{5, -3, -5, 3}, {5, -3, -5, 3}}};
  for (const TCase& c : cases) {
    auto cmd = TVClass_BasicDrawCommand::CreateRoot();
    cmd->Points()->AddPoint(c.In[0], c.In[1]);
    cmd->Points()->AddPoint(c.In[2], c.In[3]);
    cmd->RotateLine();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((QList<qint32>{cmd->X1(), cmd->Y1(), cmd->X2(), cmd->Y2()}),
              (QList<qint32>{c.Out[0], c.Out[1], c.Out[2], c.Out[3]}))
        << c.In[0] << "," << c.In[1] << "," << c.In[2] << "," << c.In[3];
  }
}

TEST_F(BasicDrawCommands, PointAccessOutsideTheListIsNeutral) {
  auto points = TVClass_IntPoints2D::CreateRoot();
  points->AddPoint(1, 2);
  points->AddPoint(3, 4);
  EXPECT_EQ(points->GetX(1), 3);
  EXPECT_EQ(points->GetX(5), 0);
  // Writing to index 5 of a two-point list must change neither point; the Y of 4 read at index 1
  // below confirms it for the last one.
  points->SetY(5, 9);
  points->SetY(0, 9);
  EXPECT_EQ(points->GetY(0), 9);
  EXPECT_EQ(points->GetY(1), 4);
  auto cmd = TVClass_BasicDrawCommand::CreateRoot();
  EXPECT_EQ(cmd->CommandType(), SymNull);
  EXPECT_EQ(cmd->X4(), 0);
  auto r = TVClass_IntRectangle::CreateRoot();
  r->SetRect(1, 2, 3, 4);
  // These have no value until Rect fills all four through its parameters.
  qint32 a, b, c, d;
  r->Rect(a, b, c, d);
  EXPECT_EQ((QList<qint32>{a, b, c, d}), (QList<qint32>{1, 2, 3, 4}));
}

TEST_F(BasicDrawCommands, TableCommandLinesMakeTheirPoints) {
  struct TCase {
    const char* Name;
    const char* Values;
    TSymDrawType Type;
    bool Fill;
    QList<qint32> Points;
  };
  // LINE stores its points in RotateLine's order, so 10,90,90,10 becomes 90,10,10,90. PolyLine
  // drops a last value without a partner: five values make two points. A circle's third value
  // fills both coordinates of a second point, and text that is no number counts as 0, so x,5,7
  // becomes 0,5,7,7.
  const TCase cases[] = {
      {"fullellipse", "1,2,3,4", SymEllipse, true, {1, 2, 3, 4}},
      {"Rectangle", " 1 , 2,3,4", SymRectangle, false, {1, 2, 3, 4}},
      {"LINE", "10,90,90,10", SymLine, false, {90, 10, 10, 90}},
      {"PolyLine", "0,0,10,10,20", SymPoly, false, {0, 0, 10, 10}},
      {"FullPie", "1,2,3,4,5,6,7,8", SymPie, true, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"FullCircle", "50,50,50", SymCircle, true, {50, 50, 50, 50}},
      {"Circle", "x,5,7", SymCircle, false, {0, 5, 7, 7}},
  };
  for (const TCase& c : cases) {
    const TTableCommand* row = FindTableCommand(QString::fromLatin1(c.Name));
    ASSERT_TRUE(row) << c.Name;
    EXPECT_EQ(row->Type, c.Type);
    EXPECT_EQ(row->Fill, c.Fill);
    auto list = TVClass_BasicDrawCommands::CreateRoot();
    const TVClass_BasicDrawCommand* cmd = AppendTableCommand(list.get(), *row, TableCommandValues(QString::fromLatin1(c.Values)));
    QList<qint32> points;
    for (qint32 i = 0; i < cmd->Points()->Count(); ++i) points << cmd->Points()->GetX(i) << cmd->Points()->GetY(i);
    EXPECT_EQ(points, c.Points) << c.Name;
  }
  // Part of a name finds nothing, even though Rectangle begins with it.
  EXPECT_EQ(FindTableCommand(QStringLiteral("Rect")), nullptr);
  // An empty field keeps its place as 0, so the values after it do not move up.
  EXPECT_EQ(TableCommandValues(QStringLiteral("1,,3")), (QList<qint32>{1, 0, 3}));
}

TEST_F(BasicDrawCommands, CollectionsHoldItemsOfAnyClassAndStringLists) {
  auto c = TVClass_VardokCollection::CreateRoot();
  c->BuildStringCollection({});
  EXPECT_EQ(c->Count(), 0);
  // The null string still takes an item of its own, which puts the point added next at index 3.
  c->BuildStringCollection({QStringLiteral("a"), QString(), QStringLiteral("c")});
  c->AddClassToCollection<TVClass_IntPoint2D>()->SetX(7);
  ASSERT_EQ(c->Count(), 4);
  EXPECT_EQ(c->CollectionItemClass(1)->GetUserClassName(), QString());
  EXPECT_EQ(c->CollectionItemClass(2)->GetUserClassName(), QStringLiteral("c"));
  TVardokStream s;
  c->SaveVardokClassToStream(s);
  s.SetPosition(0);
  auto back = TVClass_VardokCollection::CreateRoot();
  back->LoadVardokClassFromStream(s);
  ASSERT_EQ(back->Count(), 4);
  EXPECT_TRUE(dynamic_cast<TVClass_String*>(back->CollectionItemClass(0)));
  // This check of the restored class is what makes the static_cast below valid.
  ASSERT_TRUE(dynamic_cast<TVClass_IntPoint2D*>(back->CollectionItemClass(3)));
  EXPECT_EQ(static_cast<TVClass_IntPoint2D*>(back->CollectionItemClass(3))->X(), 7);
  EXPECT_EQ(back->GetImageIndex(), 58);
}

}  // namespace
