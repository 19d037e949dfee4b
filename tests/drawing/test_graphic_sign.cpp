// Graphic signs: their main, help and additional signs, the fill record and the
// answers of the fill kinds.

#include <gtest/gtest.h>

#include "drawing/graphic_sign.h"
#include "drawing/sign_libraries.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

// Builds signs from CreateRoot, changes them through their setters or a whole fill record, and
// checks what the getters then report. The suite set-up fills the class registry, the class tables
// and the message tables once, and the tests share that global state. The sign objects themselves
// are created inside each test, so no test depends on what another one set. Indices, the sign
// table and the fill type are reached through GetSignDefs, colours and transparency through
// GetColors.
class GraphicSigns : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
};

TEST_F(GraphicSigns, MainAndAdditionalSignsOutsideTheirRangeMeanTheFirst) {
  auto sign = TVClass_GraphicSign::CreateRoot();
  TVClass_MergedSign* d = sign->GetSignDefs();
  // The signs are counted from 1 to 4. Both neighbours of that range, 0 and 5, must give the very
  // same child object as 1, not null and not a copy.
  EXPECT_EQ(d->MainSign(0), d->MainSign(1));
  EXPECT_EQ(d->MainSign(5), d->MainSign(1));
  // The four children in their order, each its own.
  const TVClass_SingleSign* direct[] = {d->GetMainSign1(), d->GetMainSign2(), d->GetMainSign3(), d->GetMainSign4()};
  for (qint32 i = 1; i <= 4; ++i) {
    // Without this check two null pointers would compare equal below and the test would pass.
    ASSERT_TRUE(direct[i - 1]);
    EXPECT_EQ(direct[i - 1], d->MainSign(i)) << i;
  }
  EXPECT_NE(d->GetMainSign4(), d->GetHelpSign());
  // The slot comes first, the sign second. Slot 9 does not exist, so the 4 lands in slot 1, the
  // same fallback as for main signs.
  d->SetAddSign(9, 4);
  EXPECT_EQ(d->GetAddSign(1), 4);
  EXPECT_EQ(d->SignTab(), DefaultSignTable);
}

TEST_F(GraphicSigns, VectorSignsTakeTheirIntensitiesFromTheSecondSign) {
  auto sign = TVClass_GraphicSign::CreateRoot();
  struct TCase {
    qint32 Second;
    quint8 Intensity;
  };
  for (const TCase c : {TCase{0, 1}, TCase{7, 3}}) {
    // The last argument is the second sign's index, and it alone varies here. With 0 both main
    // signs get intensity 1, with 7 both get 3, so the first sign's intensity depends on the
    // second sign too.
    sign->SetVectorSign(QStringLiteral("VARDDEF"), 5, 0x0000FF, 0x00FFFF, c.Second);
    EXPECT_EQ(sign->GetSignDefs()->MainSign(1)->Intensity(), c.Intensity) << c.Second;
    EXPECT_EQ(sign->GetSignDefs()->MainSign(2)->Intensity(), c.Intensity) << c.Second;
    EXPECT_EQ(sign->GetSignDefs()->MainSign(2)->Index(), c.Second);
  }
  EXPECT_EQ(sign->GetSignDefs()->GetSignType(), FTVL_Vector);
  EXPECT_TRUE(sign->GetColors()->UserDefined());
  // For a vector sign the master colour is the second of the two colours passed in. The fill kind
  // test below reads the sign colour for a brush instead.
  EXPECT_EQ(sign->GetMasterColor(), 0x00FFFF);
  TLegendSign legend;
  legend.SignIndex1 = 3;
  legend.SignIndex2 = 0;
  legend.SignColor = 0x00FF00;
  legend.BackColor = 0x808080;
  // Reuses the sign that was just set up as a vector sign, so the table, index and colour checked
  // below must replace the values left by the loop.
  sign->BuildFromLegendSign(QStringLiteral("DIN4023"), legend);
  EXPECT_EQ(sign->GetSignDefs()->SignTab(), QStringLiteral("DIN4023"));
  EXPECT_EQ(sign->MainSignIndex(), 3);
  EXPECT_EQ(sign->GetColors()->SignColor(), 0x00FF00);
}

TEST_F(GraphicSigns, AStoredIntensityOutsideOneToFiveReadsBackAsOne) {
  // 0 and 6 lie just outside the valid range and come back as 1, while 5 is the upper limit and
  // must survive unchanged.
  for (quint8 stored : {quint8(0), quint8(6), quint8(5)}) {
    auto single = TVClass_SingleSign::CreateRoot();
    single->SetIntensity(stored);
    TVardokStream s;
    single->SaveVardokClassToStream(s);
    // Saving leaves the position behind the written data, so the stream has to be rewound before
    // the same bytes can be loaded.
    s.SetPosition(0);
    auto back = TVClass_SingleSign::CreateRoot();
    back->LoadVardokClassFromStream(s);
    // The cast makes a failure print the number, since a quint8 would be streamed as a character.
    EXPECT_EQ(back->Intensity(), stored == 5 ? 5 : 1) << int(stored);
  }
}

TEST_F(GraphicSigns, TheFillRecordRoundTrips) {
  auto sign = TVClass_GraphicSign::CreateRoot();
  // Slot 1 stays empty on purpose. The count becomes 1 although the sign sits in slot 2, and
  // AddSign[0] is still 0: a used slot is not moved to the front of the record.
  sign->GetSignDefs()->SetAddSign(2, 12);
  TDrawSign r = sign->GetDrawSign();
  EXPECT_EQ(r.AddSignC, 1);
  EXPECT_EQ(r.AddSign[0], 0);
  TDrawSign in;
  in.MainSignC = 2;
  in.MainSign[0] = {4, 2};
  in.MainSign[1] = {9, 3};
  in.MainSign[2] = {7, 5};  // beyond MainSignC: not taken
  in.SubSign = {11, 4};
  in.BackColor = 0x102030;
  in.SignColor = 0x405060;
  in.Transparent = true;
  in.AddSignC = 2;
  in.AddSign = {21, 22, 23, 0};
  sign->BuildFromDrawSign(in);
  r = sign->GetDrawSign();
  EXPECT_EQ(r.MainSignC, 2);
  EXPECT_EQ(r.MainSign[0].Index, 4);
  EXPECT_EQ(r.MainSign[0].Quantity, 2);
  EXPECT_EQ(r.MainSign[1].Index, 9);
  // An entry that was not taken reads as index 0 with quantity 1, so the unused quantity is 1 and
  // not 0.
  EXPECT_EQ(r.MainSign[2].Index, 0);
  EXPECT_EQ(r.MainSign[2].Quantity, 1);
  EXPECT_EQ(r.SubSign.Index, 11);
  EXPECT_EQ(r.SubSign.Quantity, 4);
  EXPECT_EQ(r.BackColor, 0x102030u);
  EXPECT_EQ(r.SignColor, 0x405060u);
  EXPECT_TRUE(r.Transparent);
  EXPECT_EQ(r.AddSignC, 2);
  // Compares just the two entries covered by AddSignC, leaving the 23 behind them out. The extra
  // parentheses keep the commas in the template arguments from splitting the macro's arguments.
  EXPECT_EQ((std::array<qint32, 2>{r.AddSign[0], r.AddSign[1]}), (std::array<qint32, 2>{21, 22}));
}

TEST_F(GraphicSigns, FillKindAnswers) {
  // The first four fields are set on the sign, the last three are the expected answers.
  struct TCase {
    TVLBT_FillType Type;
    quint16 Main, Help;
    bool Transparent;
    bool Solid, Empty, Vector;
  };
  // In these cases a solid hatch needs an opaque sign that is either of vector type or has a main
  // sign. A brush with neither main nor help sign is the one empty case. The vector answer follows
  // the main sign for vector type but the help sign for a brush: brush 0/5 is a vector sign, brush
  // 2/0 is not.
  const TCase cases[] = {{FTVL_Vector, 3, 0, true, false, false, true},  {FTVL_Vector, 3, 0, false, true, false, true},
                         {FTVL_Vector, 0, 0, false, true, false, false}, {FTVL_Brush, 0, 0, false, false, true, false},
                         {FTVL_Brush, 0, 5, false, false, true, true},   {FTVL_Brush, 2, 0, false, true, false, false},
                         {FTVL_Brush, 2, 0, true, false, false, false}};
  for (const TCase& c : cases) {
    // A fresh sign for each row, so indices and flags from the row before cannot leak in.
    auto sign = TVClass_GraphicSign::CreateRoot();
    sign->GetSignDefs()->SetSignType(c.Type);
    sign->GetSignDefs()->MainSign(1)->SetIndex(c.Main);
    sign->GetSignDefs()->GetHelpSign()->SetIndex(c.Help);
    sign->GetColors()->SetTransparent(c.Transparent);
    sign->GetColors()->SetSignColor(0x0000FF);
    EXPECT_EQ(sign->HasSolidHatch(), c.Solid) << int(c.Type) << " " << c.Main << " " << c.Transparent;
    EXPECT_EQ(sign->IsEmptySign(), c.Empty) << int(c.Type) << " " << c.Main;
    EXPECT_EQ(sign->HasVectorSign(), c.Vector) << int(c.Type) << " " << c.Main << " " << c.Help;
    if (c.Type == FTVL_Brush) { EXPECT_EQ(sign->GetMasterColor(), 0x0000FF); }
  }
}

}  // namespace
