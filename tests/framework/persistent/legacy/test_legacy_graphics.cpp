// Drawing records, the picture holder, graphic elements, log-column records,
// scenes and layout lists of older graphic files.

#include <gtest/gtest.h>

#include "legacy_stream_builder.h"
#include "framework/persistent/legacy/legacy_graphics.h"

namespace {

// The loaded format versions are process-wide: reading a header sets them, and readers below look
// at them to pick a layout. They are therefore reset before and after each test, so that no test
// sees what another left.
class LegacyGraphics : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLegacyStreamClasses();
    ResetSTMIdfLoadedVersions();
  }
  void TearDown() override { ResetSTMIdfLoadedVersions(); }
  // Mode 0, texts in their 8-bit form, holds for the whole test, as a member lives until the
  // fixture is destroyed.
  const TStreamStringFormatScope FAnsi{0};
};

// Writes 25 bytes: one byte, 15 zeros, two 32-bit colours of which the first is read as BackColor,
// and the transparency flag last.
QByteArray SDSign(bool transparent) {
  return TLegacyBuilder().B(1).Raw(QByteArray(15, '\0')).U32(0xFFFFFF).U32(0).B(transparent ? 1 : 0).Bytes();
}

TEST_F(LegacyGraphics, FillSignTransparencyBeforeVersion03) {
  struct Case {
    quint8 hi, lo;
    bool stored, expected;
  };
  // The stored flag counts from 0.3 on and is read as false before that. Version 1.2 keeps it,
  // which shows that the high number is compared first and not the low number 2 alone.
  for (const Case& c : {Case{0, 2, true, false}, Case{0, 3, true, true}, Case{0, 18, true, true},
                        Case{1, 2, true, true}, Case{0, 2, false, false}}) {
    STMIdf_CADGRF.SetLoadedVersion(c.hi, c.lo);
    TVardokStream s(SDSign(c.stored));
    TSReader r(s);
    T3SDSign sign;
    ReadSDSign(r, sign);
    EXPECT_EQ(sign.Transparent, c.expected) << int(c.hi) << "." << int(c.lo);
    EXPECT_EQ(sign.BackColor, 0xFFFFFFu);
  }
}

TEST_F(LegacyGraphics, FontFaceNamesKeep31CharactersAndMapToInstalledFonts) {
  TLegacyBuilder b;
  for (int i = 0; i < 5; ++i) b.I32(i == 0 ? -13 : 0);
  for (int i = 0; i < 8; ++i) b.B(0);
  // A LOGFONT name field holds 32 characters with its closing zero, so nine of the forty are
  // dropped.
  b.Str(QByteArray(40, 'F'));
  TVardokStream s(b.Bytes());
  TSReader r(s);
  TLogFont font;
  ReadLogFont(r, font);
  EXPECT_EQ(font.lfFaceName, QString(31, 'F'));
  EXPECT_EQ(font.lfHeight, -13);

  TLogFont def;
  SetDefaultFont(def);
  EXPECT_EQ(def.lfFaceName, QLatin1String("Arial"));
  EXPECT_EQ(def.lfWeight, 400);
  // The font keeps the name Arial, as seen above; the installed family comes from this separate
  // call.
  EXPECT_EQ(MapLegacyFontFamily(QStringLiteral("Arial")), QLatin1String("Liberation Sans"));
}

// The part of a picture record after its object: Transparent, MonoColor, OriXYLen, 3 reserved.
QByteArray PictTail() { return TLegacyBuilder().B(1).U32(0x112233).B(1).B(0).B(0).B(0).Bytes(); }

TEST_F(LegacyGraphics, PictureRecordsByType) {
  // Type 2 reads only the tail.
  {
    TVardokStream s(TLegacyBuilder().B(2).Raw(PictTail()).Bytes());
    TSReader r(s);
    TVLBT_PictParam p;
    ReadPictParam(r, p);
    EXPECT_EQ(p.BildType, 2);
    EXPECT_TRUE(p.Transparent);
    EXPECT_EQ(p.MonoColor, 0x112233u);
    EXPECT_EQ(s.Position(), s.Size());
  }
  // Type 4: the picture holder; the type byte exists from graphic version 0.15 on.
  for (quint8 lo : {quint8(14), quint8(15)}) {
    STMIdf_CADGRF.SetLoadedVersion(0, lo);
    TLegacyBuilder b;
    b.B(4).I16(0);
    if (lo >= 15) b.B(7);
    b.I32(3).Raw("jpg").Raw(PictTail());
    TVardokStream s(b.Bytes());
    TSReader r(s);
    TVLBT_PictParam p;
    ReadPictParam(r, p);
    ASSERT_NE(p.AnJPG, nullptr);
    // Without a stored type byte the read sets 1, unlike the 0 of a new TSJPGRecord.
    EXPECT_EQ(p.AnJPG->ImageType, lo >= 15 ? 7 : 1);
    EXPECT_EQ(p.AnJPG->ImageData->Data(), QByteArray("jpg"));
    p.Free();
    EXPECT_EQ(p.BildType, 0);
    EXPECT_EQ(p.AnJPG, nullptr);
  }
  // Type 3: an embedded graphic, marked as inserted; the outer version is replaced.
  {
    STMIdf_CADGRF.SetLoadedVersion(0, 18);
    TLegacyBuilder b;
    b.B(3).Id(3000).Header("Vardok20-CADGRF", 0, 12).B(0).I16(0).B(0).Raw(QByteArray(17, '\0')).I32(0);
    b.Str("inner").B(0).Id(0).Id(0).Id(0).Id(0).Raw(PictTail());
    TVardokStream s(b.Bytes());
    TSReader r(s);
    TVLBT_PictParam p;
    ReadPictParam(r, p);
    ASSERT_NE(p.AnVardok, nullptr);
    EXPECT_TRUE(p.AnVardok->IsInserted);
    EXPECT_EQ(p.AnVardok->LongName, QLatin1String("inner"));
    EXPECT_EQ(p.AnVardok->AttributeDef, nullptr) << "no attribute definition below 0.14";
    // The embedded header's 12 stays in force after the picture, so later version checks no longer
    // see the outer 18.
    EXPECT_EQ(STMIdf_CADGRF.STM_LVLo(), 12);
  }
  // A failing embedded object leaves type 0 and the failure goes on.
  {
    // The stream ends right after the number 100, so reading object 1559 raises. Type 1 has been
    // read by then, yet 0 has to be left, because no object goes with it.
    TVardokStream s(TLegacyBuilder().B(1).Id(1559).I32(100).Bytes());
    TSReader r(s);
    TVLBT_PictParam p;
    EXPECT_THROW(ReadPictParam(r, p), EVardokError);
    EXPECT_EQ(p.BildType, 0);
  }
}

TEST_F(LegacyGraphics, PictureHolderDefaultsAndShortStreams) {
  TSJPGRecord record;
  EXPECT_EQ(record.ImageType, 0);
  EXPECT_EQ(record.ImageData, nullptr);
  STMIdf_CADGRF.SetLoadedVersion(0, 18);
  // Load starts at the type byte; the 16-bit value in front of it in a picture record is not part
  // of the holder. The count of 1000 is then held against the five bytes left.
  TVardokStream s(TLegacyBuilder().B(9).I32(1000).Raw("short").Bytes());
  TSReader r(s);
  EXPECT_THROW(record.Load(r), EVardokError);
  EXPECT_EQ(record.ImageType, 9) << "what was read before the failure stays";
  EXPECT_EQ(record.ImageData, nullptr) << "the byte count is checked before anything is kept";
}

// A rectangle element of a graphic at the given minor version.
QByteArray RectangleElement(quint8 lo) {
  TLegacyBuilder b;
  auto pos = [&](qint32 v) {
    if (lo >= 10)
      b.I32(v);
    else
      b.I16(qint16(v));
  };
  b.Id(3012).B(5);
  // Gives 10000, which fits 16 bits, so the same values serve both widths.
  pos(100000 % 30000);
  pos(200);
  b.Real48(1.5).Real48(2.5).I16(0);
  for (int i = 0; i < 4; ++i) pos(i);
  b.B(0).W16(0).B(1).U32(0);
  pos(300);
  pos(400);
  b.Real48(3).Real48(4).I16(7).I16(8);  // MinXWide, MinYWide: 16-bit in every version
  b.Desc("").B(0).Raw(SDSign(false)).I16(0).I16(1).U32(0).I16(0).U32(0);
  return b.Bytes();
}

TEST_F(LegacyGraphics, PositionsAreSixteenBitBeforeVersion010) {
  for (quint8 lo : {quint8(9), quint8(10)}) {
    STMIdf_CADGRF.SetLoadedVersion(0, lo);
    const QByteArray bytes = RectangleElement(lo);
    TVardokStream s(bytes);
    TSReader r(s);
    auto e = GetAs<TVLO_ERectangle>(r);
    ASSERT_TRUE(e) << int(lo);
    EXPECT_EQ(e->YPos, 200);
    EXPECT_EQ(e->XWide, 300);
    EXPECT_EQ(e->YWide, 400);
    EXPECT_EQ(e->MinXWide, 7);
    EXPECT_EQ(e->MinYWide, 8);
    EXPECT_EQ(e->RXPos, 1.5);
    EXPECT_EQ(e->GroupRect.right(), 2);
    // Eight positions make the 0.10 record 16 bytes longer than that of 0.9, so ending exactly at
    // the end shows that each was read in its width.
    EXPECT_EQ(s.Position(), s.Size()) << int(lo);
  }
}

TEST_F(LegacyGraphics, UnitsSortByFactorLargestFirst) {
  TLegacyBuilder b;
  b.Id(3005).I32(3);
  for (double f : {1.0, 100.0, 0.01}) b.Id(3004).Real48(f).Str("u");
  b.B(0);
  TVardokStream s(b.Bytes());
  TSReader r(s);
  auto units = GetAs<TVLO_Units>(r);
  // Stored order is kept; inserting sorts.
  TVLO_Units sorted;
  for (TVLO_Unit* u : CollItems<TVLO_Unit>(units.get())) {
    // A collection frees its items, so putting u itself into both would free it twice.
    auto* copy = new TVLO_Unit();
    copy->Faktor = u->Faktor;
    sorted.Insert(copy);
  }
  QList<double> factors;
  for (TVLO_Unit* u : CollItems<TVLO_Unit>(&sorted)) factors << u->Faktor;
  EXPECT_EQ(factors, (QList<double>{100, 1, 0.01}));
  qint32 index = -1;
  EXPECT_TRUE(sorted.Search(1.0, index));
  EXPECT_EQ(index, 1);
}

TEST_F(LegacyGraphics, TableColumnKeepsTheSecondOfTwoBytesBeforeItsFont) {
  TLegacyBuilder b;
  // The two bytes differ so that a read keeping the wrong one would show.
  b.Id(3072).Str("$NAME$").B(11).B(22);
  for (int i = 0; i < 5; ++i) b.I32(0);
  for (int i = 0; i < 8; ++i) b.B(0);
  b.Str("Arial").U32(0).B(1).B(2).I16(30).B(0).B(1).B(0).Raw(QByteArray(5, '\0'));
  TVardokStream s(b.Bytes());
  TSReader r(s);
  auto col = GetAs<TVLPG_LTableCol>(r);
  ASSERT_TRUE(col);
  EXPECT_EQ(col->TrcNumb, 22);
  EXPECT_EQ(col->ColWide, 30);
  EXPECT_TRUE(col->RemoveDups);
}

// A layer-column record up to its version-dependent part.
QByteArray LayerColumn(quint8 bsArt) {
  TLegacyBuilder b;
  b.Desc("LOCDEPTH").B(1).Desc("").B(0);
  b.B(0).B(bsArt).I16(0).B(0).B(0).B(0).B(0).Str("").B(0).B(0).B(0).B(0);
  for (int i = 0; i < 5; ++i) b.I32(0);
  for (int i = 0; i < 8; ++i) b.B(0);
  b.Str("Arial").U32(0).B(0);
  for (int i = 0; i < 3; ++i) b.I16(0).U32(0).I16(0).U32(0);
  b.B(0).Raw(SDSign(false)).I16(0).U32(0).I16(0).U32(0);
  b.B(0).U32(0).B(0).B(0).B(0).B(0).B(0).B(0).B(0).B(0);
  b.Raw(QByteArray(9, '\0'));
  // Complete for the 0.8 and 0.9 used below; from 0.15 on a query sign is read as well.
  return b.Bytes();
}

TEST_F(LegacyGraphics, LogColumnCorrections) {
  struct Case {
    quint8 lo, stored, expected;
  };
  // A stored 5 counts from 0.9 on and becomes 0 before that, while a 2 passes at 0.8, so the
  // correction does not clear every value.
  for (const Case& c : {Case{8, 5, 0}, Case{9, 5, 5}, Case{8, 2, 2}}) {
    STMIdf_CADGRF.SetLoadedVersion(0, c.lo);
    TVardokStream s(LayerColumn(c.stored));
    TSReader r(s);
    TVLPG_EDinColDP v;
    ReadEDinColDP(r, v);
    EXPECT_EQ(v.TrcDrvBSArt, c.expected) << int(c.lo);
    EXPECT_FALSE(v.SignSVQuery);
    EXPECT_EQ(v.SVQuerySign.BackCol, 0xFFFFFFu) << "the query sign default below 0.15";
    EXPECT_TRUE(v.DlgScaleP.BSDrawAuto) << "the scale default";
    EXPECT_EQ(s.Position(), s.Size());
  }

  // Depth scale: a factor of 0 or below becomes 1.
  for (double f : {0.0, -2.0, 2.5}) {
    TLegacyBuilder b;
    b.B(0).B(0).U32(0).U32(0).B(0).Real48(1).B(0).Real48(0).Real48(10).B(0);
    for (int i = 0; i < 5; ++i) b.I32(0);
    for (int i = 0; i < 8; ++i) b.B(0);
    b.Str("Arial").U32(0).B(2).Real48(f).Raw(QByteArray(10, '\0'));
    TVardokStream s(b.Bytes());
    TSReader r(s);
    TVLPG_EMSkalaDP v;
    ReadEMSkalaDP(r, v);
    EXPECT_EQ(v.MSFact, f > 0 ? f : 1.0) << f;
  }

  TVLPG_ESonderDP special;
  SetSpecialColumnDefault(special);
  EXPECT_EQ(special.SpezCode, 16);
  // SetDefaultFont gives 400, so this default sets a weight of its own.
  EXPECT_EQ(special.TXFont.lfWeight, 200);
  EXPECT_TRUE(special.ActTabAuto);
}

TEST_F(LegacyGraphics, SceneFilesReadAloneFollowTheirOwnVersion) {
  // A section scene list at 0.4 with one scene: the special column takes its default.
  STMIdf_CADGRF.SetLoadedVersion(0, 18);
  TLegacyBuilder b;
  b.Id(3101).Header("Vardok20-SSCENE", 0, 4);
  b.W16(0).W16(0).Real48(0).Real48(0).B(1).B(1).B(0);  // SaveScaleP
  b.Id(50).I32(0);
  TVardokStream s(b.Bytes());
  {
    // The inner block ends this scope before the checks that follow, so they see the state it
    // leaves behind.
    const TSceneStreamReadAloneScope alone;
    TSReader r(s);
    auto scenes = GetAs<TVLO_SScenen>(r);
    ASSERT_TRUE(scenes);
  }
  EXPECT_EQ(STMIdf_CADGRF.STM_LVLo(), 18) << "the graphic version is put back";
  // The scene version, by contrast, keeps what the file's header set.
  EXPECT_EQ(STMIdf_SSCENE.STM_LVLo(), 4);
  EXPECT_FALSE(SceneStreamReadAlone());

  // A cut scene file puts the graphic version back too.
  QByteArray cut = b.Bytes();
  // The stream ends in a 32-bit item count. Cutting three bytes leaves one of its four, so the
  // read fails after the header has set the version.
  cut.chop(3);
  TVardokStream broken(cut);
  {
    const TSceneStreamReadAloneScope alone;
    TSReader r(broken);
    EXPECT_THROW(GetAs<TVLO_SScenen>(r), EVardokError);
  }
  EXPECT_EQ(STMIdf_CADGRF.STM_LVLo(), 18);
}

TEST_F(LegacyGraphics, BoreholesSortByXLargestFirstAndLayoutListsBefore013) {
  TVLO_LPBrgL list;
  for (double x : {10.0, 30.0, 20.0}) {
    auto* b = new TVLO_LPBrg();
    b->XCoord = x;
    // 30 goes in before 10, then 20 between them.
    list.Insert(b);
  }
  QList<double> xs;
  for (TVLO_LPBrg* b : CollItems<TVLO_LPBrg>(&list)) xs << b->XCoord;
  EXPECT_EQ(xs, (QList<double>{30, 20, 10}));

  // Only one collection is stored at 0.12, yet LayoutGroups and LayoutImages both exist after the
  // read; the one that is not stored is made empty.
  TVardokStream s(TLegacyBuilder().Id(3006).Header("Vardok20-LAYLST", 0, 12).B(1).Id(50).I32(0).B(2).Bytes());
  TSReader r(s);
  auto layouts = GetAs<TVL_LayoutList>(r);
  ASSERT_TRUE(layouts);
  ASSERT_NE(layouts->LayoutGroups, nullptr);
  EXPECT_EQ(layouts->LayoutGroups->Count(), 0);
  EXPECT_EQ(layouts->LayoutImages->Count(), 0);
  // A read that looked for a second collection would have taken this last byte for part of it.
  EXPECT_EQ(layouts->CodeWord2, 2);
}

}  // namespace
