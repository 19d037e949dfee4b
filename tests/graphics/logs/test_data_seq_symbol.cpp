// The symbol setting of data sequences: its defaults, its sizes in a box and its storage.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "graphics/logs/data_seq_symbol.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

// Checks the symbol setting through its public calls, once with fresh defaults and once through a
// file and back. Class registration, the class tables and the message texts are loaded once for
// the suite, before the first CreateRoot. Each test then makes its own objects, so the tests share
// no setting.
class DataSeqSymbol : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
};

TEST_F(DataSeqSymbol, ANewSettingIsTwentyWideAndHighWithTheDefaultSymbol) {
  auto s = TVClass_DataSeqSymbol::CreateRoot();
  EXPECT_EQ(s->XWide(), 20);
  EXPECT_EQ(s->YWide(), 20);
  EXPECT_EQ(s->WidthIn(120), 20);
  EXPECT_EQ(s->HeightIn(80), 20);
  // A size of -1 takes the whole box, so the same calls now give the 120 and 80 passed in. Setting
  // the width to 35 afterwards leaves the height following the box.
  s->SetXWide(-1);
  s->SetYWide(-1);
  EXPECT_EQ(s->WidthIn(120), 120);
  EXPECT_EQ(s->HeightIn(80), 80);
  ASSERT_NE(s->Symbol(), nullptr);
  EXPECT_EQ(s->Symbol()->GetSymbolDefs()->Index(), 1);
  EXPECT_TRUE(s->Symbol()->GetSignOutLine()->GetSign()->GetColors()->Transparent());
  s->SetXWide(35);
  EXPECT_EQ(s->WidthIn(120), 35);
  EXPECT_EQ(s->HeightIn(80), 80);
}

TEST_F(DataSeqSymbol, StoredSizesAndSymbolComeBack) {
  auto s = TVClass_DataSeqSymbol::CreateRoot();
  s->SetXWide(30);
  s->SetYWide(-1);
  s->Symbol()->GetSymbolDefs()->SetSymbTab(QStringLiteral("$Groundwater"));
  s->Symbol()->GetSymbolDefs()->SetIndex(10);
  s->Symbol()->GetSignOutLine()->SetSolidSingleColor(0xFF);
  QTemporaryDir dir;
  const QString file = dir.path() + QStringLiteral("/setting.bin");
  s->SaveVardokClassToFile(file);
  // The copy starts at 20 by 20 with symbol index 1, so 30, -1 and 10 can only come from the file.
  auto copy = TVClass_DataSeqSymbol::CreateRoot();
  copy->LoadVardokClassFromFile(file, false);
  EXPECT_EQ(copy->XWide(), 30);
  EXPECT_EQ(copy->YWide(), -1);
  EXPECT_EQ(copy->Symbol()->GetSymbolDefs()->SymbTab(), QStringLiteral("$Groundwater"));
  EXPECT_EQ(copy->Symbol()->GetSymbolDefs()->Index(), 10);
  EXPECT_EQ(copy->Symbol()->GetSignOutLine()->GetSign()->GetColors()->SignColor(), 0xFF);
}

}  // namespace
