// The pen-style, brush-style and colour palettes and the colour gradient.

#include <gtest/gtest.h>

#include "core/vardok_error.h"
#include "drawing/device_context.h"
#include "drawing/palettes.h"
#include "palette_fixture.h"

namespace {

// Checks the global pen-style, brush-style and colour palettes entry by entry, then the brushes
// and gradients made from them. The fixture provides the global palettes, while gradients are
// built in palettes of their own. Brush tests follow one cycle: CreateStyleBrush sets the colours
// of the context and hands back the old ones, the brush is used, and ReleaseStyleBrush puts the
// old ones back. Colours are numbers with red in the lowest byte.
class Palettes : public TWithGlobalPalettes {};

TEST_F(Palettes, StandardEntriesInTheirOrder) {
  ASSERT_EQ(GlobalPenStylePalette->Count(), 6);
  struct TPen {
    qint32 Index;
    const char* Name;
    quint32 WinStyle;
    // Dash and space lengths in turn, flattened from the items of the entry: {300, 200, 100, 200}
    // stands for two items. An empty list means no items.
    QList<quint32> Dashes;
  };
  const TPen pens[] = {{0, "None", 5, {}},
                       {1, "Continuous", 0, {}},
                       {2, "Dashed line", 1, {600, 200}},
                       {3, "Dotted line", 2, {100, 100}},
                       {4, "Dash-dot", 3, {300, 200, 100, 200}},
                       {5, "Dash-dot-dot", 4, {300, 100, 100, 100, 100, 100}}};
  for (const TPen& p : pens) {
    const TVClass_NamedPenStyle* e = GlobalPenStylePalette->Entry(p.Index);
    ASSERT_TRUE(e) << p.Index;
    EXPECT_EQ(e->EntryName(), QString::fromLatin1(p.Name));
    EXPECT_EQ(e->WinPenStyle(), p.WinStyle);
    QList<quint32> dashes;
    for (qint32 i = 0; i < e->UserPenStyleItems()->Count(); ++i)
      dashes << e->UserPenStyleItems()->Item(i)->DashLen() << e->UserPenStyleItems()->Item(i)->SpaceLen();
    EXPECT_EQ(dashes, p.Dashes) << p.Index;
  }
  ASSERT_EQ(GlobalBrushStylePalette->Count(), 20);
  EXPECT_EQ(GlobalBrushStylePalette->GetBrushStyleName(19), QStringLiteral("Brick"));
  EXPECT_EQ(GlobalBrushStylePalette->Entry(19)->HatchResourceName(), QStringLiteral("Wand"));
  EXPECT_EQ(GlobalBrushStylePalette->Entry(4)->WinBrushHatch(), 5u);
  ASSERT_EQ(GlobalColorPalette->Count(), 16);
  EXPECT_EQ(GlobalColorPalette->GetColor(9), 0x0000FF);
  EXPECT_EQ(GlobalColorPalette->GetColorName(9), QStringLiteral("Red"));
  EXPECT_EQ(GlobalColorPalette->GetColorIndexByColor(0xFFFFFF), 15);
  // A second start fills them anew instead of appending.
  CreateGlobalPalettes();
  EXPECT_EQ(GlobalColorPalette->Count(), 16);
}

TEST_F(Palettes, LookUpsByNameIgnoreCaseAndAnswerNeutralOutsideTheEntries) {
  EXPECT_EQ(GlobalPenStylePalette->GetPenStyleIndexByName(QStringLiteral("dotted LINE")), 3);
  EXPECT_EQ(GlobalPenStylePalette->GetPenStyleIndexByName(QStringLiteral("wavy")), -1);
  EXPECT_EQ(GlobalBrushStylePalette->GetBrushStyleIndexByName(QStringLiteral("DOT 3")), 14);
  EXPECT_EQ(GlobalColorPalette->GetColorIndexByName(QStringLiteral("navy")), 4);
  EXPECT_EQ(GlobalPenStylePalette->GetPenStyleName(6), QString());
  EXPECT_EQ(GlobalColorPalette->GetColorName(-1), QString());
  // The neutral colour 0 is also black, so the value alone does not tell a caller that the index
  // was out of range. The index look-ups answer -1 instead.
  EXPECT_EQ(GlobalColorPalette->GetColor(99), 0);
  EXPECT_EQ(GlobalColorPalette->GetColorIndexByColor(0x123456), -1);
}

TEST_F(Palettes, GradientNamesItsColoursAndNeedsTwoKeys) {
  auto palette = TVClass_ColorPalette::CreateRoot();
  palette->AddGradientColors({0x0000FF, 0xFF0000}, 4);
  QStringList names;
  for (qint32 i = 0; i < palette->Count(); ++i) names << palette->GetColorName(i);
  // Colour i sits at i / 4 of the way, so the last one is at 0.75 and the second key itself is not
  // reached. Its bytes are 255 * 0.75 = 191.25, rounded to BF, and 255 * 0.25 = 63.75, rounded to
  // 40. The four names also show that the untitled entry of a new palette is gone.
  EXPECT_EQ(names, (QStringList{"0x0000FFh", "0x4000BFh", "0x800080h", "0xBF0040h"}));
  EXPECT_EQ(palette->GetColor(2), 0x800080);
  // Three keys: the middle one is reached at one half.
  palette->AddGradientColors({0x000000, 0x00FF00, 0xFFFFFF}, 2);
  EXPECT_EQ(palette->GetColor(1), 0x00FF00);
  // A count of 0 is legal and leaves an empty palette; too few keys throw instead.
  palette->AddGradientColors({0x0000FF, 0xFF0000}, 0);
  EXPECT_EQ(palette->Count(), 0);
  EXPECT_THROW(palette->AddGradientColors({0x0000FF}, 3), EVardokError);
  EXPECT_EQ(palette->Count(), 0);
  EXPECT_THROW(GradientColor({}, 0.5), EVardokError);
  // System colours are resolved before they are mixed.
  EXPECT_EQ(GradientColor({qint32(0x80000005), 0x000000}, 0), qint32(0x80000005));
  // At position 0 the key comes back as the constant it was. Between keys its value, white, is
  // mixed: 255 * 0.5 = 127.5 rounds to 128, which is 80 in hex.
  EXPECT_EQ(GradientColor({qint32(0x80000005), 0x000000}, 0.5), 0x808080);
}

TEST_F(Palettes, AnEmptyColourPaletteGetsOneUntitledEntry) {
  auto palette = TVClass_ColorPalette::CreateRoot();
  ASSERT_EQ(palette->Count(), 1);
  EXPECT_EQ(palette->GetColorName(0), QStringLiteral("untitled"));
  auto named = TVClass_NamedColor::CreateRoot();
  EXPECT_EQ(named->GetUserClassName(), QStringLiteral("Color"));
  named->SetUserClassName(QString());
  EXPECT_EQ(named->EntryName(), QStringLiteral("untitled"));
}

TEST_F(Palettes, BrushesByStyleNumber) {
  struct TCase {
    qint32 Style;
    qint32 Kind, Hatch;
  };
  const TCase cases[] = {{0, BS_NULL, 0},         {1, BS_SOLID, 0},        {2, BS_HATCHED, HS_BDIAGONAL},
                         {3, BS_HATCHED, HS_CROSS}, {4, BS_HATCHED, HS_DIAGCROSS}, {5, BS_HATCHED, HS_FDIAGONAL},
                         {6, BS_HATCHED, HS_HORIZONTAL}, {7, BS_HATCHED, HS_VERTICAL}, {8, BS_PATTERN, 0},
                         {19, BS_PATTERN, 0},     {20, BS_NULL, 0},        {-1, BS_NULL, 0}};
  for (const TCase& c : cases) {
    // A fresh context per case, so that colours left by one style cannot pass for the result of
    // the next.
    TVRecordingDeviceContext dc;
    dc.SetBkColor(0x111111);
    dc.SetTextColor(0x222222);
    quint32 oldBk = 0, oldText = 0;
    const TDCBrush b = GlobalBrushStylePalette->CreateStyleBrush(dc, c.Style, 0x00FFFF, 0x0000FF, oldBk, oldText);
    EXPECT_EQ(b.Style, c.Kind) << c.Style;
    if (c.Kind == BS_HATCHED) {
      EXPECT_EQ(b.Hatch, c.Hatch) << c.Style;
    }
    if (c.Kind != BS_NULL) {
      EXPECT_EQ(b.Color, 0x0000FFu) << c.Style;
    }
    if (c.Kind == BS_PATTERN) {
      EXPECT_EQ(b.Pattern, HatchPatternBitmap(GlobalBrushStylePalette->Entry(c.Style)->HatchResourceName()))
          << c.Style;
    }
    // Style 1 keeps the background; from style 2 on it becomes the full colour. The
    // text colour is always the sign colour.
    EXPECT_EQ(dc.GetBkColor(), c.Style < 2 ? 0x111111u : 0x00FFFFu) << c.Style;
    EXPECT_EQ(dc.GetTextColor(), 0x0000FFu);
    EXPECT_EQ(oldBk, 0x111111u);
    EXPECT_EQ(oldText, 0x222222u);
    TVClass_BrushStylePalette::ReleaseStyleBrush(dc, oldBk, oldText);
    EXPECT_EQ(dc.GetBkColor(), 0x111111u);
    EXPECT_EQ(dc.GetTextColor(), 0x222222u);
  }
  // With true, exact white becomes the null brush; one step away, 0xFFFFFE is still painted.
  EXPECT_EQ(TVClass_BrushStylePalette::CreateColorBrush(0xFFFFFF, true), TDCBrush::Null());
  EXPECT_EQ(TVClass_BrushStylePalette::CreateColorBrush(0xFFFFFE, true), TDCBrush::Solid(0xFFFFFE));
  EXPECT_EQ(TVClass_BrushStylePalette::CreateColorBrush(0xFFFFFF, false), TDCBrush::Solid(0xFFFFFF));
  // A system colour constant is its RGB value.
  EXPECT_EQ(TVClass_BrushStylePalette::CreateSolidBrush(qint32(0x80000005)).Color,
            quint32(ResolveVardokColor(qint32(0x80000005))));
  // A pattern that cannot be found makes no brush.
  GlobalBrushStylePalette->Entry(8)->SetHatchResourceName(QStringLiteral("Missing"));
  // The renamed entry stays changed in the global palette, so this check follows the table, whose
  // style 8 row needs a name that can be found.
  TVRecordingDeviceContext dc;
  quint32 a = 0, b = 0;
  EXPECT_THROW(GlobalBrushStylePalette->CreateStyleBrush(dc, 8, 0, 0, a, b), EVardokError);
}

TEST_F(Palettes, PatternBrushesPaintInTheSignAndFullColours) {
  // "Block": four set columns, then four clear ones, swapped in the lower half.
  const qint32 block = 18;
  ASSERT_EQ(GlobalBrushStylePalette->Entry(block)->HatchResourceName(), QStringLiteral("Block"));
  TVImageDeviceContext dc(16, 16);
  quint32 oldBk = 0, oldText = 0;
  const TDCBrush brush = GlobalBrushStylePalette->CreateStyleBrush(dc, block, 0x00FFFF, 0x0000FF, oldBk, oldText);
  dc.SelectPen(TDCPen::Null());
  dc.SelectBrush(brush);
  // Without a pen a GDI rectangle ends one pixel earlier on the right and at the bottom, so 17 is
  // needed to cover pixels 0 to 15.
  dc.Rectangle(0, 0, 17, 17);
  // Released after painting, since the context carries the sign and full colours only between the
  // two calls.
  TVClass_BrushStylePalette::ReleaseStyleBrush(dc, oldBk, oldText);
  const QImage image = dc.TakeImage();
  const QRgb red = qRgb(255, 0, 0), yellow = qRgb(255, 255, 0);
  EXPECT_EQ(image.pixel(1, 1), red);
  EXPECT_EQ(image.pixel(5, 1), yellow);
  EXPECT_EQ(image.pixel(1, 5), yellow);
  EXPECT_EQ(image.pixel(5, 5), red);
  // The pattern repeats from the device origin.
  EXPECT_EQ(image.pixel(9, 9), red);
  // Both coordinates count modulo 8: (13, 9) falls on (5, 1) of the pattern, a clear bit.
  EXPECT_EQ(image.pixel(13, 9), yellow);
}

TEST_F(Palettes, EveryHatchPatternIsAnEightByEightBitmapOfItsOwn) {
  QList<QImage> seen;
  for (qint32 i = 8; i <= 19; ++i) {
    const QImage image = HatchPatternBitmap(GlobalBrushStylePalette->Entry(i)->HatchResourceName());
    ASSERT_FALSE(image.isNull()) << i;
    EXPECT_EQ(image.size(), QSize(8, 8));
    EXPECT_FALSE(seen.contains(image)) << i;
    seen << image;
  }
  // Names are matched without regard to case, and the last image seen is that of entry 19, Wand.
  EXPECT_TRUE(HatchPatternBitmap(QStringLiteral("wand")) == seen.last());
  EXPECT_TRUE(HatchPatternBitmap(QStringLiteral("Left3")).isNull());
}

TEST_F(Palettes, PalettesReadBackFromTheirStoredForm) {
  TVardokStream s;
  GlobalPenStylePalette->SaveVardokClassToStream(s);
  // Writing leaves the position at the end, so loading needs it set back to the start.
  s.SetPosition(0);
  auto back = TVClass_PenStylePalette::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_TRUE(back->Compare_ClassIdenticalWith(GlobalPenStylePalette.get()));
  // Three pairs, 300/100, 100/100 and 100/100, so the nested items are stored along with their
  // entry.
  EXPECT_EQ(back->Entry(5)->UserPenStyleItems()->Count(), 3);
}

}  // namespace
