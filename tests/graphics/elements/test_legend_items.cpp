// The legend model: items and their symbols, the builders the producers call, the
// compaction of equal items and the layout of items into rows and columns.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "core/messages.h"
#include "element_fixtures.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/legend_settings.h"
#include "graphics/logs/data_seq_symbol.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// Fixture for the legend tests: it prepares the element classes once and offers two helpers, one
// that appends a comparable item and one that reads a list back as texts. The tests build fresh
// legends and item lists themselves, so nothing but the suite set-up is shared and they can run in
// any order.
class LegendItems : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitElementTests();
    // The data-sequence symbol is made by class id; referencing it links it in.
    (void)TVClass_DataSeqSymbol::StaticClass();
  }
  // An item whose one symbol is a sign outline in the legend sign's colours.
  static TVClass_LegendItem* SignItem(TVClass_LegendItems& items, const QString& text, quint32 signColor) {
    // Index, back colour, library and item type are fixed here, so two items from this helper are
    // copies of each other exactly when text and signColor agree. The compaction tests rely on
    // that.
    TLegendSign sign;
    sign.SignIndex1 = 5;
    sign.SignColor = signColor;
    sign.BackColor = 0xFFFFFF;
    items.AddSignOutLineItem(text, legit_LayerMainSign, QStringLiteral("VARDDEF"), sign);
    // Items are counted from 0 and new ones go to the end, so this is the item just added. The
    // list keeps it; the pointer is good only while the item stays in the list, which Compact may
    // change.
    return items.Item(items.Count() - 1);
  }
  // Keeps the order of the list, so comparing the result checks order as well as content.
  static QStringList Texts(const TVClass_LegendItems& items) {
    QStringList out;
    for (qint32 i = 0; i < items.Count(); ++i) out << items.Item(i)->Text();
    return out;
  }
};

// ---- Layout ----------------------------------------------------------------------------------

struct TLayoutCase {
  const char* name;
  // Where the text stands relative to the symbol: 0 left, 1 right, 2 above, 3 below.
  quint8 textAlign;
  // The width offered to the layout; it limits how many columns fit.
  qint32 sizeX;
  qint32 items;
  // The largest text extent over the items. It sets the column and row pitch, while textX and
  // textY place the single text inside its cell.
  qint32 maxX, maxY;
  qint32 textX, textY;  // every item's own text extent
  // The size the layout reports back, borders included.
  qint32 usedX, usedY;
  // The rectangles of the last item: left, top, right, bottom.
  QRect text, symbol;
};

// Used width is columns * CP plus both borders, less one gap once there are several columns: 500 +
// 60 = 560 for one, 1000 + 60 - 50 = 1010 for two. Used height is rows * RP - 50 + 40, so three
// rows give 300 - 50 + 40 = 290. An empty legend still counts one row of 50 + 50, hence 90, but no
// column, hence 60.
TEST_F(LegendItems, LayoutPlacesItemsInColumnsAndRowsByTextAlignment) {
  const TLayoutCase cases[] = {
      // Defaults: symbol 100 x 50, gaps 50, borders 30 and 20. CP 500, RP 100, one column.
      {"three in one column", 1, 1000, 3, 300, 40, 300, 40, 560, 290, RectLTRB(180, 225, 480, 265),
       RectLTRB(30, 220, 130, 270)},
      {"empty", 1, 1000, 0, 0, 0, 0, 0, 60, 90, QRect(), QRect()},
      // (1100 + 50 - 60) div 500 = 2 columns; the third item starts the second row.
      {"two columns", 1, 1100, 3, 300, 40, 300, 40, 1010, 190, RectLTRB(180, 125, 480, 165),
       RectLTRB(30, 120, 130, 170)},
      {"one item is one column wide", 1, 2000, 1, 300, 40, 300, 40, 560, 90, RectLTRB(180, 25, 480, 65),
       RectLTRB(30, 20, 130, 70)},
      {"narrower than a column still one column", 1, 100, 2, 300, 40, 300, 40, 560, 190, RectLTRB(180, 125, 480, 165),
       RectLTRB(30, 120, 130, 170)},
      // Texts higher than the symbol centre the symbol on the row.
      {"tall texts", 1, 1000, 1, 300, 80, 300, 80, 560, 120, RectLTRB(180, 20, 480, 100),
       RectLTRB(30, 35, 130, 85)},
      // Text left of the symbol, right-aligned in its column: its own width counts.
      {"text left", 0, 1000, 1, 300, 40, 200, 30, 560, 90, RectLTRB(130, 30, 330, 60), RectLTRB(380, 20, 480, 70)},
      // Text above: RP = 50 + 40 + 100, CP = 300 + 50, two columns.
      {"text above", 2, 1000, 2, 300, 40, 200, 30, 710, 180, RectLTRB(430, 20, 630, 60),
       RectLTRB(480, 110, 580, 160)},
      {"text below", 3, 1000, 1, 300, 40, 200, 30, 410, 180, RectLTRB(80, 120, 280, 160), RectLTRB(130, 20, 230, 70)},
  };
  for (const TLayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new legend for each case, so spacing and symbol size start from their defaults and only
    // the alignment differs.
    auto legend = TVClass_GraphicLegend::CreateRoot();
    legend->LegendItemStructure()->SetTextAlign(c.textAlign);
    auto items = TVClass_LegendItems::CreateRoot();
    for (qint32 i = 0; i < c.items; ++i) {
      TVClass_LegendItem* item = SignItem(*items, QString::number(i), quint32(i));
      // The extents are given by hand, so the expected rectangles don't depend on a font. In "text
      // left" the own width of 200 in a column of 300 moves the left edge from 30 to 130.
      item->TextSizeX = c.textX;
      item->TextSizeY = c.textY;
    }
    // Both sizes are passed by reference and overwritten. The height starts at -1, a value no case
    // expects, so a height left unset would show.
    qint32 sizeX = c.sizeX, sizeY = -1;
    items->CalculatePositions(*legend, sizeX, sizeY, c.maxX, c.maxY);
    EXPECT_EQ(sizeX, c.usedX);
    EXPECT_EQ(sizeY, c.usedY);
    // Without items there is no last one, and the index below would be -1.
    if (c.items == 0) continue;
    // The last item is checked because it carries the sum of the column and row steps. In "two
    // columns" item 3 is in row 2, column 1: symbol top 20 + 100 = 120, text top 120 + (50 - 40) /
    // 2 = 125.
    const TVClass_LegendItem* last = items->Item(c.items - 1);
    EXPECT_EQ(last->TextRect, c.text);
    EXPECT_EQ(last->SymbolRect, c.symbol);
  }
}

TEST_F(LegendItems, TextSymbolsSizeTheBoxAndZeroSpacingNeverDividesByZero) {
  auto legend = TVClass_GraphicLegend::CreateRoot();
  auto items = TVClass_LegendItems::CreateRoot();
  TVClass_LegendItem* item = items->AddItem(QStringLiteral("Fine sand"), legit_NotSpecified);
  // The collection creates the symbol and keeps it; the pointer is only used to fill in its text.
  auto* symbolText = item->LegendSymbols()->AddClassToCollection<TVClass_SymbolText>();
  symbolText->SetSymbolStringValue(QStringLiteral("fS"));
  ASSERT_TRUE(item->HasTextSymbol());
  ASSERT_TRUE(items->HasTextSymbol());
  // With a text symbol in the list, this measured box replaces the default symbol size of 100 x 50
  // in the layout.
  items->TextSymbolX = 70;
  items->TextSymbolY = 30;
  item->TextSizeX = 200;
  item->TextSizeY = 20;
  // The width would hold (1000 + 50 - 60) div 370 = 2 columns, but a single item limits the layout
  // to one.
  qint32 sizeX = 1000, sizeY = 0;
  items->CalculatePositions(*legend, sizeX, sizeY, 200, 20);
  // SW 70, SH 30: CP = 70 + 200 + 100, RP = 30 + 50.
  EXPECT_EQ(sizeX, 370 + 60);
  EXPECT_EQ(sizeY, 80 + 40 - 50);
  EXPECT_EQ(item->SymbolRect, RectLTRB(30, 20, 100, 50));

  // All pitches 0: one column, one row an item, no division by zero.
  TVClass_LegendOptions* o = legend->LegendOptions();
  // Gaps, borders, symbol box and the maximum text extent passed below all become 0, which makes
  // the column pitch 0 as well, the divisor when columns are counted.
  o->SetElementSpaceX(0);
  o->SetElementSpaceY(0);
  o->SetBorderSpaceX(0);
  o->SetBorderSpaceY(0);
  items->TextSymbolX = 0;
  items->TextSymbolY = 0;
  // The second item has no symbol of its own; the first still makes the list count as one with
  // text symbols, so the zero box stays in force.
  items->AddItem(QStringLiteral("b"), legit_NotSpecified);
  // Must be set again, because the call above replaced it with the used width of 430.
  sizeX = 1000;
  items->CalculatePositions(*legend, sizeX, sizeY, 0, 0);
  EXPECT_EQ(sizeX, 0);
  EXPECT_EQ(sizeY, 0);
}

// ---- Compaction ------------------------------------------------------------------------------

TEST_F(LegendItems, CompactMergesIdenticalSymbolsAfterSortingByText) {
  auto items = TVClass_LegendItems::CreateRoot();
  SignItem(*items, QStringLiteral("Sand"), 0x0000FF);
  SignItem(*items, QStringLiteral("Gravel"), 0x0000FF);
  items->Compact();
  ASSERT_EQ(items->Count(), 1);
  EXPECT_EQ(items->Item(0)->Text(), QStringLiteral("Gravel\r\nSand"));
}

TEST_F(LegendItems, CompactDropsDuplicatesKeepsDistinctSymbolsAndListsEachLineOnce) {
  auto items = TVClass_LegendItems::CreateRoot();
  SignItem(*items, QStringLiteral("Silt"), 1);
  SignItem(*items, QStringLiteral("Clay"), 2);
  SignItem(*items, QStringLiteral("Silt"), 1);  // identical to the first: one of them goes
  SignItem(*items, QStringLiteral("B"), 3);
  SignItem(*items, QStringLiteral("A\r\nC"), 3);
  SignItem(*items, QStringLiteral("A"), 3);
  items->Compact();
  // Sorted A, A+C, B (one symbol), Clay, Silt: the merged text keeps every line once,
  // in the order the items came.
  EXPECT_EQ(Texts(*items), QStringList({QStringLiteral("A\r\nC\r\nB"), QStringLiteral("Clay"), QStringLiteral("Silt")}));
  // Texts compare with regard to case; equal texts keep their order.
  auto cased = TVClass_LegendItems::CreateRoot();
  SignItem(*cased, QStringLiteral("b"), 1);
  SignItem(*cased, QStringLiteral("B"), 2);
  SignItem(*cased, QStringLiteral("a"), 3);
  SignItem(*cased, QStringLiteral("a"), 4);
  cased->Compact();
  ASSERT_EQ(cased->Count(), 4);
  EXPECT_EQ(Texts(*cased), QStringList({QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b")}));
  // Of the two items with text a, the one with colour 3 was added first and must still come first.
  // Object 1 of a sign outline is its sign.
  EXPECT_EQ(cased->Item(1)->LegendSymbols()->CollectionItemClass(0)->GetObjectAs<TVClass_GraphicSign>(1)->GetColors()->SignColor(), 3);
}

// Dropping the earlier copy as items come leaves one of each, the last, in the order of the
// last ones, and after Compact the same items as compacting the whole list.
TEST_F(LegendItems, DroppingCopiesAsTheyComeKeepsTheLastAndCompactsAlike) {
  struct TItem {
    const char* text;
    quint32 color;
  };
  // The lists run from none to seven items. The fourth has copies that are not adjacent and three
  // texts sharing colour 3, so dropping copies and merging texts both take part.
  const std::vector<std::vector<TItem>> cases = {
      {},
      {{"Sand", 1}},
      {{"Sand", 1}, {"Sand", 1}, {"Sand", 1}},
      {{"Silt", 1}, {"Clay", 2}, {"Silt", 1}, {"B", 3}, {"A\r\nC", 3}, {"A", 3}, {"Clay", 2}},
      // Same text, other sign; same sign, other text: no copies.
      {{"Sand", 1}, {"Sand", 2}, {"Gravel", 1}, {"Sand", 2}},
  };
  for (const std::vector<TItem>& items : cases) {
    auto whole = TVClass_LegendItems::CreateRoot();
    auto asTheyCome = TVClass_LegendItems::CreateRoot();
    for (const TItem& item : items) {
      SignItem(*whole, QString::fromUtf8(item.text), item.color);
      SignItem(*asTheyCome, QString::fromUtf8(item.text), item.color);
      // Called after each append, so there is at most one earlier copy to find. For Silt, Clay,
      // Silt the first Silt goes and Clay, Silt remain.
      asTheyCome->DropEarlierCopyOfLast();
    }
    // The last of each, in their order.
    QStringList lasts;
    // Works out the expected list independently: an entry survives if no later one has the same
    // text and colour, the two values SignItem varies. The fourth list gives Silt, B, A+C, A,
    // Clay.
    for (qsizetype i = 0; i < qsizetype(items.size()); ++i) {
      bool later = false;
      for (qsizetype j = i + 1; j < qsizetype(items.size()); ++j)
        later = later || (qstrcmp(items[size_t(i)].text, items[size_t(j)].text) == 0 &&
                          items[size_t(i)].color == items[size_t(j)].color);
      if (!later) lasts << QString::fromUtf8(items[size_t(i)].text);
    }
    EXPECT_EQ(Texts(*asTheyCome), lasts) << items.size() << " items";
    // Compaction comes only after the check above, since it sorts the items and would destroy the
    // order of arrival.
    whole->Compact();
    asTheyCome->Compact();
    // Has to stop the test on a difference, because the loop below uses the same index in both
    // lists.
    ASSERT_EQ(Texts(*asTheyCome), Texts(*whole)) << items.size() << " items";
    // Equal texts alone could hide a wrong sign, so the items are compared as whole objects too.
    for (qint32 i = 0; i < whole->Count(); ++i)
      EXPECT_TRUE(asTheyCome->Item(i)->Compare_ClassIdenticalWith(whole->Item(i))) << items.size() << " items, item " << i;
  }
}

// ---- Builders --------------------------------------------------------------------------------

TEST_F(LegendItems, SignAndCurveSymbolsAreCopiesOfTheirOutline) {
  auto items = TVClass_LegendItems::CreateRoot();
  TLegendSign sign;
  sign.SignIndex1 = 7;
  sign.SignIndex2 = 9;
  sign.SignColor = 0x123456;
  sign.BackColor = 0xABCDEF;
  TVClass_SignOutLine* outline =
      items->AddSignOutLineItem(QStringLiteral("Sand"), legit_LayerSubSign, QStringLiteral("TEST"), sign);
  ASSERT_NE(outline, nullptr);
  TVClass_LegendItem* item = items->Item(0);
  EXPECT_EQ(item->GetItemType(), legit_LayerSubSign);
  // The returned outline is the very object held by the item, not a copy, so a caller can go on
  // adjusting the symbol through it.
  EXPECT_EQ(item->LegendSymbols()->CollectionItemClass(0), outline);
  EXPECT_EQ(outline->GetSign()->GetSignDefs()->SignTab(), QStringLiteral("TEST"));
  // SignIndex1 becomes the main sign's index.
  EXPECT_EQ(outline->GetSign()->MainSignIndex(), 7);
  EXPECT_EQ(outline->GetSign()->GetColors()->SignColor(), 0x123456);

  // A curve with an empty fill shows its line only, else fill and outline.
  auto curve = TVClass_SignOutLine::CreateRoot();
  curve->GetOutLine()->SetColor(0x00FF00);
  // Main signs are counted from 1 here, and index 0 makes the sign empty, which the check below
  // confirms before the builder depends on it.
  curve->GetSign()->GetSignDefs()->MainSign(1)->SetIndex(0);
  ASSERT_TRUE(curve->GetSign()->IsEmptySign());
  TVClass_LegendItem* c = items->AddItem(QStringLiteral("curve"), legit_NotSpecified);
  c->AddCurveLegendSymbol(*curve);
  // The same curve is changed and added again. The first symbol must stay a plain line, so the
  // builder decides at the time of the call and doesn't keep a link to the curve.
  curve->GetSign()->GetSignDefs()->MainSign(1)->SetIndex(3);
  c->AddCurveLegendSymbol(*curve);
  ASSERT_EQ(c->LegendSymbols()->Count(), 2);
  const auto* line = dynamic_cast<const TVClass_Line*>(c->LegendSymbols()->CollectionItemClass(0));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Color(), 0x00FF00);
  const auto* filled = dynamic_cast<TVClass_SignOutLine*>(c->LegendSymbols()->CollectionItemClass(1));
  ASSERT_NE(filled, nullptr);
  // A different object from the one passed in: the item holds a copy, and later changes to the
  // curve don't reach the legend.
  EXPECT_NE(filled, curve.get());
  EXPECT_EQ(filled->GetSign()->MainSignIndex(), 3);
  EXPECT_FALSE(c->HasTextSymbol());
}

TEST_F(LegendItems, SymbolsAreFoundByLibraryIgnoringCaseAndNumber) {
  auto items = TVClass_LegendItems::CreateRoot();
  auto symbol = TVClass_GraphicSymbol::CreateRoot();
  symbol->GetSymbolDefs()->SetSymbTab(QStringLiteral("VARDDEF"));
  symbol->GetSymbolDefs()->SetIndex(12);
  TVClass_LegendItem* item = items->AddItem(QStringLiteral("Filter"), legit_MeasurementPoint);
  // A symbol of another class comes first, so the search has to get past it, and the graphic
  // symbol ends up at index 1.
  item->AddLineLegendSymbol(*TVClass_Line::CreateRoot());
  item->AddLegendSymbol(*symbol, 40, -1);
  const auto* seq = dynamic_cast<const TVClass_DataSeqSymbol*>(item->LegendSymbols()->CollectionItemClass(1));
  ASSERT_NE(seq, nullptr);
  // The two numbers given to the builder are stored as the 16-bit values 2 and 3 of the
  // data-sequence symbol, with -1 kept as it is.
  EXPECT_EQ(seq->GetPVInt16(2), 40);
  EXPECT_EQ(seq->GetPVInt16(3), -1);

  auto search = TVClass_SingleSymbol::CreateRoot();
  // Lower case on purpose: the item was stored under VARDDEF and must still be found.
  search->SetSymbTab(QStringLiteral("varddef"));
  search->SetIndex(12);
  EXPECT_TRUE(items->HasSymbol(*search));
  search->SetIndex(13);
  EXPECT_FALSE(items->HasSymbol(*search));
  // Back to the matching number, so that only the library name can make the next search fail.
  search->SetIndex(12);
  search->SetSymbTab(QStringLiteral("OTHER"));
  EXPECT_FALSE(items->HasSymbol(*search));
}

TEST_F(LegendItems, MarksOfLogsAddTheirItemsOrNone) {
  auto items = TVClass_LegendItems::CreateRoot();
  auto line = TVClass_Line::CreateRoot();
  // Consistency: draw types 0 and 42 draw no mark.
  TConsistencyRefs refs;
  refs[0].DrawType = 42;
  refs[1].DrawType = 21;
  refs[1].LegendText = QStringLiteral("stiff");
  // Adds one item for the entry with type 21; the entry with 42 adds none.
  items->AddConsistencyLegendSymbol(refs, QStringLiteral("VARDDEF"), *line);
  refs[0].DrawType = 0;
  refs[1].DrawType = 0;
  // The second entry still has its text, yet with both types 0 nothing is added. The draw type
  // decides, not the text, and the count stays at 1.
  items->AddConsistencyLegendSymbol(refs, QStringLiteral("VARDDEF"), *line);
  ASSERT_EQ(items->Count(), 1);
  EXPECT_EQ(items->Item(0)->Text(), QStringLiteral("stiff"));
  EXPECT_EQ(items->Item(0)->GetItemType(), legit_Consistency);

  // Ground water: no item for types 8 and 9, the type's text otherwise.
  const TResourceLanguage language = CurrentUILanguage;
  struct Case {
    quint8 type;
    bool adds;
    QString text;
  };
  // Types 0 and 16 share a text. Type 20 shows that an empty text doesn't suppress the item; only
  // 8 and 9 do.
  const Case cases[] = {{8, false, {}},
                        {9, false, {}},
                        {0, true, QStringLiteral("Groundwater level")},
                        {16, true, QStringLiteral("Groundwater level")},
                        {18, true, QStringLiteral("Groundwater fallen")},
                        {5, true, QStringLiteral("-")},
                        {19, true, QStringLiteral("Lowered water level during pumping test")},
                        {20, true, QString()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    const qint32 before = items->Count();
    items->AddGroundwaterLegendSymbol(c.type, -1, 0, *line, false);
    // Ends the test on a mismatch, since the item at index before exists only if one was added.
    ASSERT_EQ(items->Count(), before + (c.adds ? 1 : 0));
    if (!c.adds) continue;
    const TVClass_LegendItem* item = items->Item(before);
    EXPECT_EQ(item->Text(), c.text);
    EXPECT_EQ(item->GetItemType(), legit_Groundwater);
    const auto* seq = dynamic_cast<const TVClass_DataSeqSymbol*>(item->LegendSymbols()->CollectionItemClass(0));
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->GetPVInt16(2), -1);
    // Object 1 of a data-sequence symbol is the graphic symbol it draws.
    EXPECT_TRUE(seq->GetObjectAs<TVClass_GraphicSymbol>(1)->GetSymbolDefs()->IsGroundwaterSymbol());
  }
  EXPECT_EQ(CurrentUILanguage, language);

  // Filter and sample symbols keep their widths and take the well picture's fill.
  TSVO_WellPic well;
  well.LegendText = QStringLiteral("Filter");
  // One main sign with index 4. The array counts from 0, and its first entry turns up as the
  // symbol's main sign index below.
  well.FillSign.MainSignC = 1;
  well.FillSign.MainSign[0] = {4, 1};
  items->AddFilterLegendSymbol(well, QStringLiteral("DIN4023"));
  const TVClass_LegendItem* filter = items->Item(items->Count() - 1);
  EXPECT_EQ(filter->GetItemType(), legit_MeasurementPoint);
  const TV_Vardok* filterSymbol = filter->LegendSymbols()->CollectionItemClass(0);
  EXPECT_EQ(filterSymbol->GetPVInt16(2), 35);
  const auto* filterGraphic = filterSymbol->GetObjectAs<TVClass_GraphicSymbol>(1);
  // The library passed in applies to the fill only. The symbol itself comes from a fixed library
  // with index 0, so the two names must not be mixed up.
  EXPECT_EQ(filterGraphic->GetSymbolDefs()->SymbTab(), QStringLiteral("$Sampletypes"));
  EXPECT_EQ(filterGraphic->GetSymbolDefs()->Index(), 0);
  EXPECT_EQ(filterGraphic->GetSignOutLine()->GetSign()->GetSignDefs()->SignTab(), QStringLiteral("DIN4023"));
  EXPECT_EQ(filterGraphic->GetSignOutLine()->GetSign()->MainSignIndex(), 4);

  TSVO_SamplePic sample;
  sample.LegendText = QStringLiteral("Core");
  sample.DrawType = 3;
  items->AddSampleLegendSymbol(sample, QStringLiteral("VARDDEF"), QStringLiteral("VARDDEF"), *line);
  const TVClass_LegendItem* core = items->Item(items->Count() - 1);
  EXPECT_EQ(core->Text(), QStringLiteral("Core"));
  EXPECT_EQ(core->GetItemType(), legit_Samples);
  // Samples get a width of 30 where filters get 35, both stored as value 2.
  EXPECT_EQ(core->LegendSymbols()->CollectionItemClass(0)->GetPVInt16(2), 30);

  auto outline = TVClass_SignOutLine::CreateRoot();
  outline->GetOutLine()->SetColor(0x0000FF);
  // Here 6 is the symbol's index and 30 is stored as value 3. The outline colour is carried over
  // to the symbol's own outline.
  items->AddComponentLegendSymbol(QStringLiteral("VARDDEF"), QStringLiteral("Stones"), 6, 20, 30, *outline);
  const TV_Vardok* component = items->Item(items->Count() - 1)->LegendSymbols()->CollectionItemClass(0);
  EXPECT_EQ(items->Item(items->Count() - 1)->GetItemType(), legit_LayerComponent);
  EXPECT_EQ(component->GetPVInt16(3), 30);
  EXPECT_EQ(component->GetObjectAs<TVClass_GraphicSymbol>(1)->GetSymbolDefs()->Index(), 6);
  EXPECT_EQ(component->GetObjectAs<TVClass_GraphicSymbol>(1)->GetSignOutLine()->GetOutLine()->Color(), 0x0000FF);
}

// ---- Settings --------------------------------------------------------------------------------

TEST_F(LegendItems, TheObjectFrameSourceReadsAsItsName) {
  auto options = TVClass_LegendOptions::CreateRoot();
  // The localized name is recognised whatever its case and stored as a fixed language-independent
  // key, so a saved legend doesn't depend on the language it was set in.
  options->SetDisplaySourceElementName(GetMsgText(1032).toUpper());
  EXPECT_EQ(options->SourceElementName(), QStringLiteral("%ObjectFrameLegend"));
  EXPECT_EQ(options->DisplaySourceElementName(), GetMsgText(1032));
  // The reverse direction ignores case as well: a key in lower case still shows the localized
  // name.
  options->SetSourceElementName(QStringLiteral("%objectframelegend"));
  EXPECT_EQ(options->DisplaySourceElementName(), GetMsgText(1032));
  // Any other element name passes through unchanged both ways.
  options->SetDisplaySourceElementName(QStringLiteral("Log 1"));
  EXPECT_EQ(options->SourceElementName(), QStringLiteral("Log 1"));
  EXPECT_EQ(options->DisplaySourceElementName(), QStringLiteral("Log 1"));
}

TEST_F(LegendItems, ItemsAndSettingsReloadFromTheirStream) {
  auto legend = TVClass_GraphicLegend::CreateRoot();
  legend->LegendOptions()->SetFixedWidth(250);
  legend->SetLegendStartOffsetX(-50);
  TVardokStream s;
  legend->SaveVardokClassToStream(s);
  // Writing leaves the position at the end, so the stream must be rewound before it is read.
  s.SetPosition(0);
  auto back = TVClass_GraphicLegend::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_EQ(back->LegendOptions()->FixedWidth(), 250);
  EXPECT_EQ(back->LegendStartOffsetX(), -50);
  // This offset and the symbol width below were not set above; they check that untouched values
  // also come back with their defaults.
  EXPECT_EQ(back->LegendEndOffsetX(), 200);
  EXPECT_EQ(back->LegendItemStructure()->SymbolWidth(), 100);
  EXPECT_NE(back->SignOutline(), nullptr);

  // Symbols of any class come back in their order (class JSON keeps collections of one
  // named item class only).
  auto items = TVClass_LegendItems::CreateRoot();
  // Together with the text symbol added next, the item holds three symbols of three different
  // classes, so a reload has to restore class and order for each.
  SignItem(*items, QStringLiteral("Sand"), 1)->AddLineLegendSymbol(*TVClass_Line::CreateRoot());
  items->Item(0)->LegendSymbols()->AddClassToCollection<TVClass_SymbolText>()->SetSymbolStringValue(QStringLiteral("S"));
  // Each entry names a storage form and fills the object it is given from the items above, so both
  // forms go through the same checks.
  const std::pair<const char*, std::function<void(TV_Vardok&)>> forms[] = {
      {"binary",
       [&](TV_Vardok& into) {
         TVardokStream t;
         items->SaveVardokClassToStream(t);
         t.SetPosition(0);
         into.LoadVardokClassFromStream(t);
       }},
      {"class XML", [&](TV_Vardok& into) { into.LoadFromClassXMLString(items->SaveToClassXMLString()); }},
  };
  for (const auto& [name, roundTrip] : forms) {
    SCOPED_TRACE(name);
    auto itemsBack = TVClass_LegendItems::CreateRoot();
    roundTrip(*itemsBack);
    ASSERT_EQ(itemsBack->Count(), 1);
    TVClass_LegendSymbols* symbols = itemsBack->Item(0)->LegendSymbols();
    // Must hold before the symbols are fetched by index.
    ASSERT_EQ(symbols->Count(), 3);
    EXPECT_NE(dynamic_cast<TVClass_SignOutLine*>(symbols->CollectionItemClass(0)), nullptr);
    EXPECT_NE(dynamic_cast<TVClass_Line*>(symbols->CollectionItemClass(1)), nullptr);
    const auto* text = dynamic_cast<TVClass_SymbolText*>(symbols->CollectionItemClass(2));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->SymbolStringValue(), QStringLiteral("S"));
    EXPECT_EQ(itemsBack->Item(0)->GetItemType(), legit_LayerMainSign);
  }
}

}  // namespace
