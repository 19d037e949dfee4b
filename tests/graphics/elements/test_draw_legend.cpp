// The legend element: its kind, names and stored form, how it finds its source, the
// problems it reports, the layout of the copied items with the block placed left,
// centred or right in a wider element, and the elements it generates for drawing.

#include <gtest/gtest.h>

#include "element_fixtures.h"
#include "graphics/elements/draw_legend.h"
#include "graphics/elements/draw_line.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/draw_symbol.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/legend_settings.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "graphics/logs/data_seq_symbol.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "support/gui_test_main.h"

namespace {

// These tests build a small element tree, run the legend's calculation and check both its results
// and the elements it generates for drawing. A group supplies source items, the legend looks the
// group up by name, and CalcDraw fills the legend's runtime items and lays them out. Generated()
// or DrawToDevice then turns that layout into rectangles, lines, symbols and texts, so a test
// calculates first and reads the layout or the list afterwards. Expected positions add up three
// parts: the element's origin at (100, 200), the alignment shift m_XDiff1 and the item's rectangle
// inside the block.
QString S(const char* A) { return QString::fromUtf8(A); }

// A member whose legend is out of date, as a log is after a member was deleted.
class TStaleLegendElement : public TTestElement {
  VARDOK_CLASS(TStaleLegendElement, TTestElement)

 public:
  // The answer comes from a public flag, so one test can show the group first as out of date and
  // then as current.
  bool INFO_NeedLegendReCalc() const override { return Stale; }
  bool Stale = true;
};
VARDOK_IMPLEMENT_CLASS(TStaleLegendElement, TTestElement, 0)

class DrawLegend : public ::testing::Test {
 protected:
  // This runs once for the whole suite, while SetUp runs before each test and is also called again
  // inside some of them.
  static void SetUpTestSuite() { InitElementTests(); }
  // A graphic holding a group "Profile" with the legend inside it, whose source is the group.
  void SetUp() override {
    // Assigning a new root releases the graphic of an earlier SetUp call. Group and Legend are set
    // again below, but pointers a test took from the old tree must not be used after such a call.
    Graphic = TVClass_Graphic::CreateRoot();
    Group = AddKind<TVClass_GraphicGroup>(Graphic->GetGraphicObjects(), VLOT_GraphicGroup, S("Profile"),
                                          QRect(0, 0, 2000, 2000));
    // The legend sits inside the very group it describes, so the lookup has to find an enclosing
    // element and not just a sibling.
    Legend = Group->GroupObjects()->AddClassToCollection<TVClass_DrawGraphicLegend>();
    Legend->Basic()->SetLayer(1);
    // The height starts at 0 because the calculation sets it from the layout. The origin (100,
    // 200) returns in the expected coordinates of the tests below.
    Legend->SetElementRectangle(QRect(100, 200, 1000, 0));
    // The lower-case name differs from the group's "Profile" on purpose, so every test that keeps
    // this source also relies on the comparison ignoring case.
    Options()->SetSourceElementName(S("profile"));
  }
  // Options and Source are looked up through the current pointers at each call, so they stay right
  // after a test has called SetUp again.
  TVClass_LegendOptions* Options() const { return Legend->GraphicLegend()->LegendOptions(); }
  TVClass_LegendItems* Source() const { return Group->LEGEND_GetItems(); }
  // Items of the source as a group's legend calculation makes them: a sign box, a line
  // and a library symbol.
  void AddSourceItems(qint32 ACount) {
    // The two templates are local and gone when the helper returns, so the items have to keep
    // their own copies of the sign and the line.
    auto outline = TVClass_SignOutLine::CreateRoot();
    outline->SetBrushSign(1, 0x40C0FF);
    auto line = TVClass_Line::CreateRoot();
    line->SetColor(0x0000FF);
    // Even indices get a sign box and odd ones a line, so three items give box, line, box. The
    // texts count from "Layer 0", which the text test expects word for word.
    for (qint32 i = 0; i < ACount; ++i) {
      TVClass_LegendItem* item = Source()->AddItem(QStringLiteral("Layer %1").arg(i), legit_LayerMainSign);
      if (i % 2 == 0)
        item->AddSignOutLineFromSignOutLine(*outline);
      else
        item->AddLineLegendSymbol(*line);
    }
  }
  // The elements the legend generates, in drawing order.
  std::unique_ptr<TVClass_GraphicObjects> Generated() const {
    // The caller owns the returned list, and the element pointers taken from it are good only
    // while that list lives. Layer 4 is passed in although the legend itself lies on layer 1, so
    // the layer checks show that the argument is the one used.
    auto list = TVClass_GraphicObjects::CreateRuntime(Graphic.get());
    Legend->DRAW_GetElementList(list.get(), TWO_System::CreatePage(2100, 2970), 4);
    return list;
  }

  // The graphic is the only owning member. The two raw pointers below refer to elements inside its
  // tree and need it alive.
  std::unique_ptr<TVClass_Graphic> Graphic;
  TVClass_GraphicGroup* Group = nullptr;
  TVClass_DrawGraphicLegend* Legend = nullptr;
};

// The user-visible name falls back to "Legend" until an element name is set and is "Key"
// afterwards, while the object name stays "Legend" throughout. The second half changes one value
// in each settings object before storing, so the reloaded legend must have read all of them back.
TEST_F(DrawLegend, ALegendNamesItselfAndKeepsItsKindAndSettingsThroughItsStoredForm) {
  auto legend = TVClass_DrawGraphicLegend::CreateRoot();
  EXPECT_EQ(legend->Basic()->Ident(), VLOT_DrawGraphicLegend);
  EXPECT_EQ(legend->GetUserClassName(), "Legend");
  EXPECT_EQ(legend->GetObjName(), "Legend");
  EXPECT_EQ(legend->GetImageIndex(), 186);
  EXPECT_EQ(legend->CalculationLevel(), 1) << "after the elements it shows";
  EXPECT_EQ(legend->TreeViewUI_DefaultClass(), legend->GraphicLegend()->LegendOptions());
  EXPECT_TRUE(legend->DRAW_UseDrawElements());
  EXPECT_EQ(legend->m_Rahmen, QRect());
  EXPECT_EQ(legend->m_XDiff1, 0);
  EXPECT_EQ(legend->m_XDiff2, 0);
  ASSERT_NE(legend->RuntimeLegendItems(), nullptr);
  legend->Basic()->SetElementName(S("Key"));
  EXPECT_EQ(legend->GetUserClassName(), "Key");
  EXPECT_EQ(legend->GetObjName(), "Legend");

  legend->GraphicLegend()->LegendOptions()->SetSourceElementName(S("Log 1"));
  legend->GraphicLegend()->LegendOptions()->SetAlign(2);
  legend->GraphicLegend()->LegendItemStructure()->SetSymbolWidth(140);
  auto back = Reloaded(*legend);
  EXPECT_EQ(back->Basic()->Ident(), VLOT_DrawGraphicLegend);
  EXPECT_EQ(back->GetUserClassName(), "Key");
  EXPECT_EQ(back->GraphicLegend()->LegendOptions()->SourceElementName(), "Log 1");
  EXPECT_EQ(back->GraphicLegend()->LegendOptions()->Align(), 2);
  EXPECT_EQ(back->GraphicLegend()->LegendItemStructure()->SymbolWidth(), 140);
  EXPECT_EQ(back->RuntimeLegendItems()->Count(), 0);
}

// Every settings and item node of a legend shows its own tree image, the item nodes as
// the source gave them and after a copy into the legend.
TEST_F(DrawLegend, ItsSettingsAndItemsShowTheirTreeImages) {
  // One source item is enough: it receives a sign box from the helper and a symbol text here, so
  // its symbol collection is not empty when it is copied.
  AddSourceItems(1);
  TVClass_LegendItem* item = Source()->Item(0);
  auto* text = item->LegendSymbols()->AddClassToCollection<TVClass_SymbolText>();
  text->SetSymbolStringValue(S("GW"));
  // The runtime items exist only after this calculation, which is why the copied item is fetched
  // below it and behind the count check.
  Legend->CalcDraw(nullptr);
  ASSERT_EQ(Legend->RuntimeLegendItems()->Count(), 1);
  const TVClass_LegendItem* copied = Legend->RuntimeLegendItems()->Item(0);
  const struct {
    const char* Node;
    const TV_Vardok* Object;
    qint32 Image;
  } cases[] = {
      {"settings", Legend->GraphicLegend(), 33},
      {"options", Options(), 70},
      {"item look", Legend->GraphicLegend()->LegendItemStructure(), 26},
      {"items", Source(), 186},
      {"item", item, 186},
      {"symbols", item->LegendSymbols(), 30},
      {"symbol text", text, 21},
      {"copied items", Legend->RuntimeLegendItems(), 186},
      {"copied item", copied, 186},
      {"copied symbols", copied->LegendSymbols(), 30},
  };
  // The node label is streamed into both checks, so a failure names the row and not just two
  // numbers. The null check comes first because the next line dereferences the object.
  for (const auto& c : cases) {
    ASSERT_NE(c.Object, nullptr) << c.Node;
    EXPECT_EQ(c.Object->GetImageIndex(), c.Image) << c.Node;
  }
}

// The lookup is checked in three outcomes: a name that leads to the enclosing group, a name that
// leads to an element without items, and a name that leads nowhere. The last two both give null,
// so callers can't tell them apart by the result.
TEST_F(DrawLegend, TheSourceIsNamedWithoutRegardToCaseAndOnlyProducersWithItemsOfTheirOwnGiveThem) {
  EXPECT_EQ(Legend->Link_LinkToName(), "profile");
  EXPECT_TRUE(Legend->Link_IsLinkedTo(S("PROFILE")));
  EXPECT_FALSE(Legend->Link_IsLinkedTo(S("profiles")));
  EXPECT_FALSE(Legend->Link_IsLinkedTo(QString()));
  EXPECT_EQ(Legend->FindLegendItems(), Source()) << "the enclosing group";

  // A sibling of that name comes after the enclosing element; a plain element keeps no items.
  AddElement(Group->GroupObjects(), VLOT_DrawText, S("caption"));
  // The element was added as "caption" and is asked for as "Caption", so a null result here comes
  // from its lack of items and not from a difference in case.
  Options()->SetSourceElementName(S("Caption"));
  EXPECT_EQ(Legend->FindLegendItems(), nullptr);
  Options()->SetSourceElementName(S("nowhere"));
  EXPECT_EQ(Legend->FindLegendItems(), nullptr);
  Options()->SetSourceElementName(QString());
  // An empty source name is linked to nothing, not even to an equally empty name. Without this
  // rule each unnamed element would count as the legend's source.
  EXPECT_FALSE(Legend->Link_IsLinkedTo(QString()));
  EXPECT_EQ(Legend->FindLegendItems(), nullptr);
}

// Each row breaks one condition and leaves the others in order: the first two have items but no
// usable name, the third has a valid name and no items. A missing source and an empty one share
// the problem pair 3870 and 3871, while an empty name has its own.
TEST_F(DrawLegend, WithoutSourceOrItemsItStaysUncalculatedAndSaysWhy) {
  struct Case {
    const char* Name;
    const char* Source;
    qint32 Items;
    qint32 Problem, Solution;
  };
  const Case cases[] = {
      {"no source chosen", "", 2, 3868, 3869},
      {"a source that is not there", "nowhere", 2, 3870, 3871},
      {"a source without items", "Profile", 0, 3870, 3871},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh tree for each row keeps items and results of the row before out of this one, since
    // AddSourceItems only appends.
    SetUp();
    AddSourceItems(c.Items);
    Options()->SetSourceElementName(S(c.Source));
    Legend->CalcDraw(nullptr);
    EXPECT_FALSE(Legend->CalcOK);
    // In both outcomes tested here this answer goes along with CalcOK: false for the failed rows
    // and true for the calculated legend further down.
    EXPECT_FALSE(Legend->KeepInSectionBreakOff());
    TVL_ProblemInfo info;
    Legend->GetProblemInfo(info);
    EXPECT_EQ(info.TheProblem, c.Problem);
    EXPECT_EQ(info.TheLoesung, c.Solution);
  }
  // With items the report is the one of data-bound elements outside a project.
  SetUp();
  // SetUp has restored the source name "profile", so this one item is all that the calculation
  // still needs.
  AddSourceItems(1);
  Legend->CalcDraw(nullptr);
  EXPECT_TRUE(Legend->CalcOK);
  EXPECT_TRUE(Legend->KeepInSectionBreakOff());
  TVL_ProblemInfo info;
  Legend->GetProblemInfo(info);
  EXPECT_EQ(info.TheProblem, 1184);
}

// Used is the width of the laid-out block, and the spare width is shared out by the alignment. For
// the centred row 1000 - 560 leaves 440, so Diff1 is 220 from the left edge and Diff2 is -220 from
// the right one. Left alignment gives 0 and -440, right alignment 440 and 0. With two columns 1200
// - 1010 leaves 190, hence 95 and -95.
TEST_F(DrawLegend, TheLaidOutBlockSitsLeftCentredOrRightInTheWiderElement) {
  // Texts counted 300 wide: symbol 100 and two gaps of 50 make columns of 500.
  struct Case {
    const char* Name;
    qint32 XWide;
    quint8 Align;
    qint32 Used, Height, XWideAfter, Diff1, Diff2;
  };
  const Case cases[] = {
      {"centred", 1000, 1, 560, 290, 1000, 220, -220},
      {"left", 1000, 0, 560, 290, 1000, 0, -440},
      {"right", 1000, 2, 560, 290, 1000, 440, 0},
      {"too narrow: the element grows", 200, 1, 560, 290, 560, 0, 0},
      {"two columns", 1200, 1, 1010, 190, 1200, 95, -95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The layout changes the element's own size, so each row needs a new legend and not the one
    // resized by the row before.
    SetUp();
    // Three items make the column count visible in the height. In one column the last box starts
    // at 20 + 2 * 100 = 220 and ends at 270, and the lower border of 20 makes 290. Two columns
    // need two rows, which gives 120 + 50 + 20 = 190.
    AddSourceItems(3);
    // A fixed text width takes the font out of the horizontal sums, so the expected widths don't
    // depend on the fonts installed.
    Options()->SetUseFixedWidth(true);
    Options()->SetFixedWidth(300);
    Options()->SetAlign(c.Align);
    Legend->Basic()->SetXWide(c.XWide);
    // The height of 5000 is far larger than any layout here. It must be replaced by 290 or 190,
    // which shows that the height shrinks as well as grows.
    Legend->Basic()->SetYWide(5000);
    Legend->CalcDraw(nullptr);
    ASSERT_TRUE(Legend->CalcOK);
    EXPECT_EQ(Legend->Basic()->XWide(), c.XWideAfter);
    EXPECT_EQ(Legend->Basic()->YWide(), c.Height) << "the height always follows the layout";
    // This rectangle starts at the element's own left edge for every alignment. The shift is kept
    // apart in m_XDiff1, so code that draws from m_Rahmen has to add it.
    EXPECT_EQ(Legend->m_Rahmen, RectLTRB(100, 200, 100 + c.Used, 200 + c.Height));
    EXPECT_EQ(Legend->m_XDiff1, c.Diff1);
    EXPECT_EQ(Legend->m_XDiff2, c.Diff2);
    // The extent covers the full element width, not just the block. In the centred row it runs
    // from 100 to 1100, while the frame is drawn from 320 to 880.
    EXPECT_EQ(Legend->ExtR, RectLTRB(100, 200, 100 + c.XWideAfter, 200 + c.Height));

    // The frame is the first element drawn: the laid-out width at the block's place.
    auto list = Generated();
    ASSERT_GT(list->Count(), 0);
    auto* frame = dynamic_cast<TVClass_DrawRectangle*>(list->Element(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Basic()->ElementRectangle(), QRect(100 + c.Diff1, 200, c.Used, c.Height));
    EXPECT_EQ(frame->Basic()->Layer(), 4);
  }
}

// The two items have empty texts, so no text elements mix into the list and its order follows the
// symbols alone. The expected five are the frame, the sign box, the line and the two library
// symbols.
TEST_F(DrawLegend, EverySymbolBecomesAnElementInItsBoxAfterTheFrame) {
  auto outline = TVClass_SignOutLine::CreateRoot();
  outline->SetSolidSingleColor(0x00A000);
  auto line = TVClass_Line::CreateRoot();
  line->SetColor(0x0000FF);
  line->SetWidthHMM(20);
  auto symbol = TVClass_GraphicSymbol::CreateRoot();
  symbol->GetSymbolDefs()->SetSymbTab(S("VARDDEF"));
  symbol->GetSymbolDefs()->SetIndex(4);
  // The flag is set on the source symbol so that its absence on the drawn symbols, checked below,
  // can only come from the legend changing its own copy.
  symbol->GetSymbolDefs()->SetScaleRotatedSymbol(true);
  TVClass_LegendItem* first = Source()->AddItem(QString(), legit_LayerMainSign);
  first->AddSignOutLineFromSignOutLine(*outline);
  first->AddLineLegendSymbol(*line);
  TVClass_LegendItem* second = Source()->AddItem(QString(), legit_Samples);
  second->AddLegendSymbol(*symbol, -1, -1);
  // A data-sequence symbol of its own size: 30 wide and as high as the box.
  auto narrow = TVClass_DataSeqSymbol::CreateRoot();
  // The second symbol gets the same definitions as the first, so index and table can be checked
  // alike for both and only the size differs.
  narrow->Symbol()->AssignClass(symbol.get());
  narrow->SetXWide(30);
  narrow->SetYWide(-1);
  second->AddSymbolLegendSymbol(*narrow);
  // A kind of symbol the legend does not know is left out.
  second->LegendSymbols()->AddClassToCollection<TVClass_GraphicSign>();
  // The frame's sign differs from the item's green one, so the two comparisons below would fail if
  // frame and box had their signs swapped.
  Legend->GraphicLegend()->SignOutline()->SetBrushSign(1, 0xF0F0F0);
  // Without texts the columns are 200 wide: a narrow element keeps one column.
  Legend->Basic()->SetXWide(100);
  // The column of 200 plus a border of 30 on each side makes 260, more than the 100 given. The
  // element therefore grows to 260, and the frame below starts at its left edge.
  Legend->CalcDraw(nullptr);
  ASSERT_TRUE(Legend->CalcOK);

  // One column: boxes of 100 x 50 at the left border (30), rows 100 apart from the top border (20).
  const qint32 x = 100 + Legend->m_XDiff1 + 30;
  // Item rectangles are relative to the block. This box at (30, 20) is therefore drawn at y = 200
  // + 20 = 220, and at x after the element's left edge and shift are added.
  EXPECT_EQ(Legend->RuntimeLegendItems()->Item(0)->SymbolRect, RectLTRB(30, 20, 130, 70));
  auto list = Generated();
  ASSERT_EQ(list->Count(), 5);
  auto* frame = dynamic_cast<TVClass_DrawRectangle*>(list->Element(0));
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->SignOutLine()->Compare_ClassIdenticalWith(Legend->GraphicLegend()->SignOutline()))
      << "the legend's frame sign";
  EXPECT_EQ(frame->Basic()->ElementRectangle(), QRect(100, 200, 260, 190));
  auto* box = dynamic_cast<TVClass_DrawRectangle*>(list->Element(1));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Basic()->ElementRectangle(), QRect(x, 220, 100, 50));
  EXPECT_TRUE(box->SignOutLine()->Compare_ClassIdenticalWith(outline.get()));
  auto* middle = dynamic_cast<TVClass_DrawLine*>(list->Element(2));
  ASSERT_NE(middle, nullptr);
  // The box runs from 220 to 270, so its middle is 220 + 25 = 245. The height of 0 makes the line
  // horizontal.
  EXPECT_EQ(middle->Basic()->ElementRectangle(), QRect(x, 245, 100, 0)) << "through the box's middle";
  EXPECT_EQ(middle->OutLine()->Color(), 0x0000FF);
  EXPECT_EQ(middle->OutLine()->WidthHMM(), 20);
  // Library symbols are centred in the structure's symbol box, -1 taking the box's size.
  struct Expected {
    qint32 Index;
    QRect Rectangle;
  };
  // For symbols the rectangle's position is the centre and not the top left corner. The second
  // row's box starts at 200 + 20 + 100 = 320, so its centre is 345, and x + 50 is half the box
  // width of 100. The second symbol keeps its width of 30 and takes only the height of 50 from the
  // box.
  const Expected symbols[] = {{3, QRect(x + 50, 345, 100, 50)}, {4, QRect(x + 50, 345, 30, 50)}};
  for (const Expected& e : symbols) {
    SCOPED_TRACE(e.Index);
    auto* s = dynamic_cast<TVClass_DrawSymbol*>(list->Element(e.Index));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Basic()->ElementRectangle(), e.Rectangle);
    EXPECT_EQ(s->Symbol()->GetSymbolDefs()->Index(), 4);
    EXPECT_EQ(s->Symbol()->GetSymbolDefs()->SymbTab(), "VARDDEF");
    EXPECT_FALSE(s->Symbol()->GetSymbolDefs()->ScaleRotatedSymbol()) << "drawn as it is, not shrunk";
    EXPECT_EQ(s->Basic()->Layer(), 4);
  }
  // The source keeps its items as they were.
  EXPECT_TRUE(Source()->Item(1)->LegendSymbols()->CollectionItemClass(0)->GetObjectAs<TVClass_GraphicSymbol>(1)
                  ->GetSymbolDefs()->ScaleRotatedSymbol());
}

// The order within an item matters to the index checks below: two items give frame, text, sign
// box, text, line. Font and text frame are set on the legend's item structure, not on the items,
// and must reach the generated text elements from there.
TEST_F(DrawLegend, TextsAreMeasuredAndComeBeforeTheirSymbolsInTheStructuresFontAndFrame) {
  TVClass_LegendItemStructure* structure = Legend->GraphicLegend()->LegendItemStructure();
  structure->Font()->SetFontSize(12);
  structure->Font()->SetTextAlign(TA_LEFT);
  structure->TextFrame()->SetMargins(8, 4, 8, 4);
  structure->TextFrame()->TextBorder()->SetStyle(1);
  AddSourceItems(2);
  // The carriage return and line feed split this text into two lines. Its second line is the
  // longer one and decides the measured width.
  Source()->Item(1)->SetText(S("Fine sand") + QStringLiteral("\r\n") + S("with gravel and some silt"));
  Legend->CalcDraw(nullptr);
  ASSERT_TRUE(Legend->CalcOK);
  const TVClass_LegendItem* one = Legend->RuntimeLegendItems()->Item(0);
  const TVClass_LegendItem* two = Legend->RuntimeLegendItems()->Item(1);
  EXPECT_GT(one->TextSizeX, 0);
  EXPECT_GT(two->TextSizeX, one->TextSizeX) << "the widest line counts";
  // One and a half heights is a bound that tells two lines from one without depending on the exact
  // metrics of the font.
  EXPECT_GT(two->TextSizeY, one->TextSizeY * 3 / 2) << "two lines";
  // The text column is as wide as the widest text, right of the symbol.
  EXPECT_EQ(one->TextRect.left(), 30 + 100 + 50);
  // The first item's rectangle has the width of the second item's text, because all items of a
  // column share one text width.
  EXPECT_EQ(one->TextRect.width(), two->TextSizeX);

  auto list = Generated();
  QStringList kinds;
  // The kinds serve only the failure message of the count check. Each is the first word of the
  // element's object name.
  for (qint32 i = 0; i < list->Count(); ++i) kinds << list->Element(i)->GetObjName().section(QLatin1Char(' '), 0, 0);
  ASSERT_EQ(list->Count(), 5) << kinds.join(',').toStdString();
  auto* text = dynamic_cast<TVClass_DrawText*>(list->Element(1));
  ASSERT_NE(text, nullptr) << "the item's text comes first";
  EXPECT_NE(dynamic_cast<TVClass_DrawRectangle*>(list->Element(2)), nullptr);
  EXPECT_NE(dynamic_cast<TVClass_DrawText*>(list->Element(3)), nullptr);
  EXPECT_NE(dynamic_cast<TVClass_DrawLine*>(list->Element(4)), nullptr);
  const qint32 x0 = 100 + Legend->m_XDiff1;
  EXPECT_EQ(text->Basic()->XPos(), x0 + one->TextRect.left());
  EXPECT_EQ(text->Basic()->YPos(), 200 + one->TextRect.top());
  EXPECT_EQ(text->Basic()->Layer(), 4);
  EXPECT_EQ(text->TextParams()->Text(), "Layer 0");
  EXPECT_EQ(text->Font()->FontSize(), 12);
  EXPECT_TRUE(text->GetTextO()->TextFrame()->Compare_ClassIdenticalWith(structure->TextFrame()));
  // Without a fixed width the rectangle is made to fit the widest text, so no wrapping is asked
  // for. The next test shows the opposite case.
  EXPECT_FALSE(text->TextParams()->WordBreak());
}

TEST_F(DrawLegend, WithAFixedWidthTextsCountAsThatWideAndWrapToTheirRectangle) {
  Options()->SetUseFixedWidth(true);
  Options()->SetFixedWidth(250);
  AddSourceItems(1);
  // The sentence is much too long for a width of 250 and has no line breaks of its own, so any
  // further line must come from wrapping.
  Source()->Item(0)->SetText(S("Medium sand, slightly gravelly, grey, moist, with shells"));
  Legend->CalcDraw(nullptr);
  ASSERT_TRUE(Legend->CalcOK);
  const TVClass_LegendItem* item = Legend->RuntimeLegendItems()->Item(0);
  EXPECT_EQ(item->TextSizeX, 250);
  EXPECT_EQ(item->TextRect.width(), 250);
  auto list = Generated();
  auto* text = dynamic_cast<TVClass_DrawText*>(list->Element(1));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->TextParams()->WordBreak());
  EXPECT_EQ(text->Basic()->XWide(), 250);
  // The drawn element's height is compared with the item's measured height. It exceeds twice that
  // value, so the text element is sized for the wrapped text.
  EXPECT_GT(text->Basic()->YWide(), 2 * item->TextSizeY) << "wrapped onto several lines";
}

// The longer symbol text "MW 12" sets the box size for both items, so the boxes stay aligned even
// where the text is just "K". The line in each item uses the same enlarged box.
TEST_F(DrawLegend, TextSymbolsSizeEveryBoxToTheLargestSymbolText) {
  auto line = TVClass_Line::CreateRoot();
  for (const char* symbol : {"K", "MW 12"}) {
    TVClass_LegendItem* item = Source()->AddItem(S("Well"), legit_MeasurementPoint);
    item->LegendSymbols()->AddClassToCollection<TVClass_SymbolText>()->SetSymbolStringValue(S(symbol));
    item->AddLineLegendSymbol(*line);
  }
  Legend->CalcDraw(nullptr);
  ASSERT_TRUE(Legend->CalcOK);
  const TVClass_LegendItems* items = Legend->RuntimeLegendItems();
  EXPECT_GT(items->Item(1)->SymbolTextSizeX, items->Item(0)->SymbolTextSizeX);
  EXPECT_EQ(items->TextSymbolX, items->Item(1)->SymbolTextSizeX);
  // This is checked on the first item on purpose, since its own text is the narrow one and would
  // give a smaller box.
  EXPECT_EQ(items->Item(0)->SymbolRect.width(), items->TextSymbolX);
  // A negative TextSymbolY counts as 0 here, so the expected height never drops below zero.
  EXPECT_EQ(items->Item(0)->SymbolRect.height(), std::max(items->TextSymbolY, 0));
  auto list = Generated();
  // Frame; then per item its text, the symbol text in its box (unframed) and the line.
  ASSERT_EQ(list->Count(), 7);
  // Index 5 follows from one frame and three elements per item: the first item takes 1 to 3, the
  // second 4 to 6, and its symbol text is the middle one.
  auto* symbolText = dynamic_cast<TVClass_DrawText*>(list->Element(5));
  ASSERT_NE(symbolText, nullptr);
  EXPECT_EQ(symbolText->TextParams()->Text(), "MW 12");
  EXPECT_EQ(symbolText->Basic()->YPos(), 200 + items->Item(1)->SymbolRect.top());
  EXPECT_EQ(symbolText->GetTextO()->TextFrame()->TextBorder()->Style(), 0);
}

// The two device recorders live in scopes of their own, so each count starts at zero. A calculated
// legend draws two rectangles and an uncalculated one a single rectangle, which is how the two
// paths are told apart.
TEST_F(DrawLegend, ACalculatedLegendDrawsThroughItsElementsAndAnUncalculatedOneOnlyItsPlaceholder) {
  AddSourceItems(2);
  TVL_DrawOptions options;
  InitDrawOptions(1, options);
  options.ClipRect = RectLTRB(0, 0, 2100, 2970);
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  Legend->CalcDraw(nullptr);
  ASSERT_TRUE(Legend->CalcOK);
  {
    TRecordingDC rec;
    Legend->DrawToDevice(&rec.DC, nullptr, world, options);
    EXPECT_EQ(rec.Named("Rectangle").size(), 2) << "the frame and the sign box";
    // Either call is accepted for the second item's line, since which of them is used may depend
    // on the pen.
    EXPECT_FALSE(rec.Named("Polyline").isEmpty() && rec.Named("LineTo").isEmpty()) << rec.Calls.join('\n').toStdString();
  }
  Options()->SetSourceElementName(S("nowhere"));
  // The legend was calculated before, so this run also shows that a failed calculation takes back
  // an earlier success and doesn't leave the old elements to be drawn.
  Legend->CalcDraw(nullptr);
  {
    TRecordingDC rec;
    Legend->DrawToDevice(&rec.DC, nullptr, world, options);
    EXPECT_EQ(rec.Named("Rectangle").size(), 1) << "the dotted placeholder box";
  }
}

// The check asks the elements of the legend's group whether a legend is out of date, and one stale
// member is enough to recalculate. The legend is never calculated directly here, so CalcOK can
// only have been set through this path.
TEST_F(DrawLegend, AGroupWithAStaleLegendHasItsLegendsRecalculated) {
  AddSourceItems(1);
  auto* stale = Group->GroupObjects()->AddClassToCollection<TStaleLegendElement>();
  stale->Basic()->SetLayer(1);
  Legend->CheckLegendCalcDraw();
  EXPECT_TRUE(Legend->CalcOK) << "recalculated on the render canvas";
  stale->Stale = false;
  // The source now holds two items. The runtime count staying at 1 proves that the second check
  // did not recalculate.
  Source()->AddItem(S("new"), legit_Samples);
  Legend->CheckLegendCalcDraw();
  EXPECT_EQ(Legend->RuntimeLegendItems()->Count(), 1) << "an up-to-date group leaves it alone";
  // A legend without a group around it has nobody to ask, so the call must return without a
  // calculation and leave CalcOK false.
  auto alone = TVClass_DrawGraphicLegend::CreateRoot();
  alone->CheckLegendCalcDraw();
  EXPECT_FALSE(alone->CalcOK);
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
