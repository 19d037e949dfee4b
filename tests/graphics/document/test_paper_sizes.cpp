#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/real_numbers.h"
#include "graphics/document/paper_sizes.h"
#include "model/framework/class_registry.h"
#include "model/framework/message_tables.h"
#include "model/framework/vardok_stream.h"

namespace {

class PaperSizesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override {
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
  auto* existing = sizes->AddPaperSize(QStringLiteral("A4"), 21, 29.7);
  sizes->AddSystemPaperSizes();

  // Appended after what was there, duplicates not tested.
  ASSERT_EQ(sizes->PaperSizeCount(), 23);
  EXPECT_EQ(sizes->PaperSize(0), existing);
  for (int i = 0; i < 22; ++i) {
    SCOPED_TRACE(expected[i].name);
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
  p->IsGraphicOnly = true;

  TVardokStream s;
  sizes->SaveVardokClassToStream(s);
  s.SetPosition(0);
  auto back = TVClass_PaperSizes::CreateRoot();
  back->LoadVardokClassFromStream(s);

  ASSERT_EQ(back->PaperSizeCount(), 1);
  TVClass_PaperSize* q = back->PaperSize(0);
  EXPECT_EQ(q->Name(), QStringLiteral("Plan"));
  EXPECT_EQ(q->Width(), 60);
  EXPECT_EQ(q->Height(), 42.5);
  EXPECT_EQ(q->GUnit(), QStringLiteral("mm"));
  EXPECT_TRUE(q->IsUserDefined());
  EXPECT_TRUE(q->IsInGraphic());
  EXPECT_FALSE(q->IsGraphicOnly);
}

}  // namespace
