/*
 * Checks a list of paper sizes: the built-in sheets, saving and loading, lookup by size or key,
 * and the merged list built for a quick view. The suite registers the classes and loads the
 * message texts once, and the fixture switches the UI language to English around each test because
 * expected names and messages are English. Lists hold sides in centimetres, whereas the free
 * lookup functions take tenths of a millimetre, so A4 is 21 x 29.7 in one and 2100 x 2970 in the
 * other.
 */
#include <gtest/gtest.h>

#include "framework/config/paper_sizes.h"
#include "core/messages.h"
#include "core/real_numbers.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_stream.h"

#include <QSize>
#include <algorithm>

namespace {

class PaperSizesTest : public ::testing::Test {
 protected:
  // Runs once before the first test, so the tests can create classes and read message texts
  // without setting anything up themselves.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override {
    // The language is global state, so the old value is kept here and put back in TearDown;
    // otherwise English would leak into later suites.
    FSaved = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
  }
  void TearDown() override { CurrentUILanguage = FSaved; }

 private:
  TResourceLanguage FSaved = gstr_german;
};

TEST_F(PaperSizesTest, SystemPaperSizesAreTheTwentyTwoBuiltInSheetsInOrder) {
  struct Row {
    const char* name;
    double w, h;
  };
  const Row expected[] = {
      {"A0", 84.1, 118.9},        {"A1", 59.4, 84.1},        {"A2", 42, 59.4},
      {"A3", 29.7, 42},           {"A4", 21, 29.7},          {"A5", 14.8, 21},
      {"A6", 10.5, 14.8},         {"A7", 7.4, 10.5},         {"A8", 5.2, 7.4},
      {"A9", 3.7, 5.2},           {"A10", 2.6, 3.7},         {"Extra", 30.48, 47.52},
      {"Tabloid", 27.94, 43.18},  {"Legal", 21.59, 35.56},   {"Legal 13", 21.59, 33.02},
      {"Letter", 21.59, 27.94},   {"Executive", 18.41, 26.67}, {"Statement", 13.97, 21.59},
      {"Commercial #10", 10.48, 24.13}, {"Monarch", 9.84, 19.05},
      {"5 x 7 Card", 12.7, 17.78}, {"4 x 6 Card", 10.16, 15.24},
  };
  auto sizes = TVClass_PaperSizes::CreateRoot();
  // An A4 entry is already there before the built-in sheets are added. The append does not merge
  // it with the built-in A4, which gives 1 + 22 = 23 entries.
  auto* existing = sizes->AddPaperSize(QStringLiteral("A4"), 21, 29.7);
  sizes->AddSystemPaperSizes();

  // Appended after what was there, duplicates not tested.
  ASSERT_EQ(sizes->PaperSizeCount(), 23);
  EXPECT_EQ(sizes->PaperSize(0), existing);
  for (int i = 0; i < 22; ++i) {
    SCOPED_TRACE(expected[i].name);
    // Index 0 is the entry added by hand, so row i of the table is found at i + 1.
    TVClass_PaperSize* p = sizes->PaperSize(i + 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Name(), QString::fromLatin1(expected[i].name));
    EXPECT_EQ(CompareReals(p->Width(), expected[i].w), 0);
    EXPECT_EQ(CompareReals(p->Height(), expected[i].h), 0);
    // Nothing else is set: the declared defaults stay.
    EXPECT_EQ(p->GUnit(), QStringLiteral("cm"));
    EXPECT_FALSE(p->IsUserDefined());
    EXPECT_FALSE(p->IsInGraphic());
    EXPECT_EQ(p->ParentVardok, sizes.get());
  }
}

TEST_F(PaperSizesTest, StoredListKeepsPropertiesButNotTheGraphicOnlyFlag) {
  auto sizes = TVClass_PaperSizes::CreateRoot();
  auto* p = sizes->AddPaperSize(QStringLiteral("Plan"), 60, 42.5);
  p->SetGUnit(QStringLiteral("mm"));
  p->SetIsUserDefined(true);
  p->SetIsInGraphic(true);
  // This flag is a plain member set next to the stored properties; after loading it is back to
  // false while the others survive.
  p->IsGraphicOnly = true;

  TVardokStream s;
  sizes->SaveVardokClassToStream(s);
  // Writing leaves the position at the end of the data, so the stream is rewound before the second
  // list reads it.
  s.SetPosition(0);
  auto back = TVClass_PaperSizes::CreateRoot();
  back->LoadVardokClassFromStream(s);

  ASSERT_EQ(back->PaperSizeCount(), 1);
  TVClass_PaperSize* q = back->PaperSize(0);
  EXPECT_EQ(q->Name(), QStringLiteral("Plan"));
  // 60 and 42.5 have exact binary forms, so plain equality works here without a tolerance.
  EXPECT_EQ(q->Width(), 60);
  EXPECT_EQ(q->Height(), 42.5);
  EXPECT_EQ(q->GUnit(), QStringLiteral("mm"));
  EXPECT_TRUE(q->IsUserDefined());
  EXPECT_TRUE(q->IsInGraphic());
  EXPECT_FALSE(q->IsGraphicOnly);
}

// Three lookups are covered: size to paper code, size to the row of a holding sheet, and paper
// code back to size.
TEST_F(PaperSizesTest, TheSheetTableGivesPaperCodesAndTheSmallestHoldingSheet) {
  // Orientation is 2 when the width exceeds the height, otherwise 1, also for squares and for 0 x
  // 0. A small deviation is tolerated: 2100 x 2971 still gives code 9, but 2100 x 2980 gives -1,
  // the answer for no match.
  const struct {
    qint32 W, H, Code, Orientation;
  } codes[] = {
      {2970, 2100, 9, 2},  {2100, 2970, 9, 1},  {2100, 2971, 9, 1},   {2100, 2980, -1, 1}, {1480, 2100, 11, 1},
      {11890, 8410, -12, 2}, {100000, 100000, -1, 1}, {2794, 4318, 3, 1}, {2794, 2159, 1, 2}, {1841, 2667, 7, 1},
      {0, 0, -1, 1},
  };
  for (const auto& c : codes) {
    // No row expects 0 for either value, so an output the function fails to write shows up as a
    // mismatch.
    qint32 code = 0, orientation = 0;
    FindPaperCodeForSize(c.W, c.H, code, orientation);
    EXPECT_EQ(code, c.Code) << c.W << "x" << c.H;
    EXPECT_EQ(orientation, c.Orientation) << c.W << "x" << c.H;
  }
  // One unit can change the row: 2099 x 2969 gets row 1, but 2100 x 2969 needs row 2. A size too
  // large for the sheets still gets a row, 6 for 90000 x 90000 and 7 for 200000 x 10, and is not
  // reported as landscape.
  const struct {
    qint32 W, H, Row;
    bool Landscape;
  } formats[] = {
      {2100, 2970, 2, false}, {3000, 2000, 2, true}, {200000, 10, 7, false}, {0, 50000, 0, false},
      {1000, 1000, 0, false}, {2000, 1400, 0, true}, {90000, 90000, 6, false}, {2099, 2969, 1, false}, {2100, 2969, 2, false},
  };
  for (const auto& c : formats) {
    qint32 row = -1;
    // Starts as the opposite of the expected value, so an unwritten output cannot pass by chance.
    bool landscape = !c.Landscape;
    FindPaperFormatForSize(c.W, c.H, row, landscape);
    EXPECT_EQ(row, c.Row) << c.W << "x" << c.H;
    EXPECT_EQ(landscape, c.Landscape) << c.W << "x" << c.H;
  }
  const struct {
    qint32 Code;
    bool Landscape, Found;
    qint32 W, H;
  } sizes[] = {{37, false, true, 984, 1905}, {7, false, true, 1841, 2667}, {9, true, true, 2970, 2100},
               {-1, false, false, 0, 0},     {99, false, false, 0, 0}};
  for (const auto& c : sizes) {
    qint32 w = 0, h = 0;
    EXPECT_EQ(GetPaperSizeForCode(c.Code, c.Landscape, w, h), c.Found) << c.Code;
    // Width and height count only after a successful lookup. Landscape swaps the sides, so code 9
    // gives 2970 x 2100.
    if (c.Found) { EXPECT_EQ(QSize(w, h), QSize(c.W, c.H)) << c.Code; }
  }
}

TEST_F(PaperSizesTest, ASizeHasOneKeyForBothOrientationsAndTurnsOnRequest) {
  auto sizes = TVClass_PaperSizes::CreateRoot();
  TVClass_PaperSize* portrait = sizes->AddPaperSize(QStringLiteral("A4"), 21, 29.7);
  TVClass_PaperSize* landscape = sizes->AddPaperSize(QStringLiteral("A4 turned"), 29.7, 21);
  // The key is the shorter side, a plus sign and the longer side, in thousandths of a centimetre:
  // 21 becomes 21000 and 29.7 becomes 29700. Turning a sheet therefore leaves its key alone.
  EXPECT_EQ(portrait->GetIdent(), QStringLiteral("21000+29700"));
  EXPECT_EQ(landscape->GetIdent(), portrait->GetIdent());
  EXPECT_TRUE(landscape->IsLandscape());
  // The result tells whether the sides were swapped, so asking for the orientation a sheet already
  // has returns false.
  EXPECT_FALSE(landscape->SetPageAlign(true)) << "already landscape";
  EXPECT_TRUE(portrait->SetPageAlign(true));
  EXPECT_DOUBLE_EQ(portrait->Width(), 29.7);
  EXPECT_TRUE(portrait->IsLandscape());
  // Both entries now measure 29.7 x 21 and the first in the list is returned. Unlike the key
  // lookup, Find respects orientation, so 21 x 29.7 no longer matches.
  EXPECT_EQ(sizes->Find(29.7, 21), portrait);
  EXPECT_EQ(sizes->Find(21, 29.7), nullptr) << "exact sides only";
  EXPECT_EQ(sizes->GetIndexByIdent(QStringLiteral("21000+29700")), 0);
  EXPECT_EQ(sizes->GetIndexByIdent(QStringLiteral("1+2")), -1);
  EXPECT_EQ(sizes->GetIndexByIdent(QStringLiteral("99000+99000")), -1);
  // Names and validity.
  EXPECT_EQ(portrait->GetUserClassName(), QStringLiteral("A4"));
  // An empty name falls back to a general word from the message texts.
  portrait->SetName(QString());
  EXPECT_EQ(portrait->GetUserClassName(), QStringLiteral("Format"));
  TTV_ValidInfo info;
  EXPECT_TRUE(landscape->ClassIsValid(landscape, &info));
  landscape->SetHeight(0);
  EXPECT_FALSE(landscape->ClassIsValid(landscape, &info));
  EXPECT_EQ(info.ErrorMessage, QStringLiteral("The height and width values must be greater than zero."));
}

TEST_F(PaperSizesTest, TheQuickViewListJoinsTheBuiltInTheGraphicsAndItsOwnSize) {
  // The graphic offers A4 and a plan sheet and uses a custom sheet of its own.
  auto graphicList = TVClass_PaperSizes::CreateRoot();
  graphicList->AddPaperSize(QStringLiteral("Portrait"), 21, 29.7);
  graphicList->AddPaperSize(QStringLiteral("Plan"), 60, 45);
  auto own = TVClass_PaperSize::CreateRoot();
  own->SetName(QString());
  own->SetWidth(50);
  own->SetHeight(35);

  auto list = TVClass_PaperSizes::CreateRoot();
  // The 22 built-in sheets, the plan sheet and the custom size make 24. The graphic's "Portrait"
  // has the key 21000+29700 and so merges into the built-in A4.
  list->PrepareForQVC(graphicList.get(), own.get());
  ASSERT_EQ(list->PaperSizeCount(), 24);
  QStringList names;
  // Names are compared in upper case, because the expected order ignores case.
  for (qint32 i = 0; i < list->PaperSizeCount(); ++i) names << list->PaperSize(i)->Name().toUpper();
  QStringList sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(names, sorted) << "sorted by name";
  EXPECT_TRUE(list->HasGraphicOnlyPaperSize());
  const TVClass_PaperSize* a4 = list->PaperSize(list->GetIndexByIdent(QStringLiteral("21000+29700")));
  EXPECT_EQ(a4->Name(), QStringLiteral("A4")) << "the built-in sheet stands for the graphic's A4";
  EXPECT_TRUE(a4->IsInGraphic());
  EXPECT_FALSE(a4->IsGraphicOnly);
  const TVClass_PaperSize* plan = list->PaperSize(list->GetIndexByIdent(QStringLiteral("45000+60000")));
  EXPECT_TRUE(plan->IsGraphicOnly && plan->IsInGraphic());
  const TVClass_PaperSize* custom = list->PaperSize(list->GetIndexByIdent(QStringLiteral("35000+50000")));
  EXPECT_EQ(custom->Name(), QStringLiteral("Custom"));
  EXPECT_TRUE(custom->IsGraphicOnly && custom->IsUserDefined());
  // The call also writes to the size object passed in, so callers must expect their own object to
  // change.
  EXPECT_TRUE(own->IsGraphicOnly && own->IsUserDefined()) << "the graphic's size is marked too";
  EXPECT_FALSE(list->PaperSize(list->GetIndexByIdent(QStringLiteral("14800+21000")))->IsInGraphic());

  // A graphic size matching a listed one marks that one; user-defined only when the
  // listed one is the user-defined entry.
  const struct {
    const char* ListedName;
    bool UserDefined;
  } cases[] = {{"A3", false}, {"User-defined", true}};
  for (const auto& c : cases) {
    auto l = TVClass_PaperSizes::CreateRoot();
    l->AddPaperSize(QString::fromLatin1(c.ListedName), 29.7, 42);
    auto size = TVClass_PaperSize::CreateRoot();
    // The sides are swapped against the listed 29.7 x 42, yet both give the key 29700+42000, so no
    // second entry appears.
    size->SetWidth(42);
    size->SetHeight(29.7);
    l->AddGraphicPaperSize(size.get());
    EXPECT_EQ(l->PaperSizeCount(), 1) << c.ListedName;
    EXPECT_TRUE(l->PaperSize(0)->IsInGraphic()) << c.ListedName;
    EXPECT_EQ(size->IsUserDefined(), c.UserDefined) << c.ListedName;
  }
  // Without a list nothing happens; a size with a short key is not added.
  list->AddGraphicPaperSizes(nullptr);
  auto tiny = TVClass_PaperSize::CreateRoot();
  // 0.001 and 0.002 give the key "1+2", which is too short to be accepted, so the count stays at
  // 24.
  tiny->SetWidth(0.001);
  tiny->SetHeight(0.002);
  list->AddGraphicPaperSize(tiny.get());
  EXPECT_EQ(list->PaperSizeCount(), 24);
}

}  // namespace
