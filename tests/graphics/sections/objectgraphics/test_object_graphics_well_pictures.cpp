// The pictures of a well drawing made by the object preparation from the well tables
// of a stored object: borehole sections, back fill split at the borehole sections,
// casings per piezometer with their graphic types, special elements, ground-water
// marks in filters, labels and the horizontal layout of the casing strings; and the
// default label macros of the table texts.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "graphics/logs/well_pictures.h"
#include "drawing/well_graphic_options.h"
#include "drawing/well_text_settings.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "model/links/object_type_vars.h"
#include "model/objecttypes/object_type.h"
#include "support/well_design_object.h"

namespace {

using S = QString;
using namespace well_design;

// Calculates the pictures of a well from records written to a stored object, and compares the
// element, text and depth lists and the layout measures with expected values. A test fills the
// object's tables through the Add helpers, sets texts and drawing options, calls Calc and reads E.
// E is input and output at once: it carries the options and the borehole percentage into the
// calculation and the lists out of it. MakeObject gives empty tables for the next case, while
// settings in E, Text and Piezo stay, so a loop must set again whatever it varies. The list
// classes are also tested directly, without an object.
class WellDesignPictures : public ::testing::Test {
 protected:
  // The order matters: Install works on Defs, and MakeObject hands Defs to the object, so both
  // need the definitions to exist.
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    Install(Dir.path(), *Defs);
    MakeObject("WDW");
    TextHolder = TV_Vardok::CreateRoot(TVClass_WellText::StaticClass());
    Text = static_cast<TVClass_WellText*>(TextHolder.get());
    PiezoHolder = TV_Vardok::CreateRoot(TVClass_Piezometers::StaticClass());
    Piezo = static_cast<TVClass_Piezometers*>(PiezoHolder.get());
    // All five table texts start switched off, so ElementTexts holds labels only of the texts a
    // test turns on with UseText. Without this the label counts would depend on the default
    // settings.
    for (TVClass_WellTableText* t :
         {Text->TextBorehole(), Text->TextBackfill(), Text->TextWellDesign(), Text->TextSpecial(), Text->TextFilter()})
      t->SetDrawText(false);
  }
  // The object goes first because it was initialised with a raw pointer to the definitions and
  // Install's setup should still be in place while it is destroyed.
  void TearDown() override {
    Object.reset();
    Remove();
  }
  // Assigning to Object destroys the previous one, and its records with it. Defs is passed without
  // ownership and must outlive the object.
  void MakeObject(const char* AType) {
    Object = TVClass_VardokObject::Empty_Create();
    Object->RUNTIME_Initialisation(S("AB12CD"), 5, Defs.get(), S::fromLatin1(AType));
  }
  // The percentage travels in E, not as an argument of the calculation, so it is written on each
  // call. The default of 0 thereby also clears a widening left by an earlier call.
  void Calc(qint32 APercent = 0) {
    E.BoreHolePercent = APercent;
    Graphics->WELL_CalcPictures(Object.get(), 1, E, Piezo, Text, 1.0, S());
  }
  // These options belong to E, not to the object, so a switch set here stays in force for later
  // Calc calls of the same test, even after MakeObject.
  TVClass_WellGraphicOptions& G() { return *E.WellGraphicOptions(); }
  // The tick alignment is written even when the argument is left out, which resets a value set by
  // an earlier case to 0.
  static void UseText(TVClass_WellTableText* AText, const char* AMacro, quint8 ATick = 0) {
    AText->SetDrawText(true);
    AText->SetTextMacro(S::fromLatin1(AMacro));
    AText->SetTickAlign(ATick);
  }
  std::vector<double> Depths() const {
    std::vector<double> d;
    for (qint32 i = 0; i < E.DepthTexts.Count(); ++i) d.push_back(E.DepthTexts.Item(i));
    return d;
  }

  QTemporaryDir Dir;
  // Declared before Object, so that it is destroyed after it: members go in reverse order, and the
  // object keeps a raw pointer into the definitions.
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Object;
  std::unique_ptr<TVClass_VardokObjectGraphics> Graphics = TVClass_VardokObjectGraphics::CreateLocal();
  // The two holders own the settings, because CreateRoot returns the base type. Text and Piezo are
  // the same instances, cast to their real class.
  std::unique_ptr<TV_Vardok> TextHolder;
  std::unique_ptr<TV_Vardok> PiezoHolder;
  // Not owned; valid from SetUp on, for as long as the holders live.
  TVClass_WellText* Text = nullptr;
  TVClass_Piezometers* Piezo = nullptr;
  TSVO_DrawWellElements E;
};

// The largest diameters and the layout of the casing strings, from what a version has.
TEST_F(WellDesignPictures, DiametersAndCasingLayout) {
  // Boreholes and Casings may be empty. The last four values are the expected results, the ones
  // before them the input.
  struct TCase {
    const char* Name;
    std::vector<double> Boreholes;  // diameters of sections 0-5, 5-10, ...
    std::vector<double> Casings;    // diameter per piezometer
    double Special;                 // 0: none
    qint32 Percent;
    double MaxWell, MaxBorehole, Distance, LeftStart;
  };
  // The gap is (widened borehole - sum of casing diameters) / (strings + 1); the distance is gap +
  // casing diameter and the start is gap + half a diameter, plus half the widened difference
  // between well and borehole. For the wider special element: 300 x 1.5 = 450, gap (450 - 100) / 2
  // = 175, distance 275; the difference 100 x 1.5 = 150 adds 75, so the start is 175 + 50 + 75 =
  // 300. For the casing wider than the borehole: gap (80 - 100) / 2 = -10, distance 90, start -10
  // + 50 + 10 = 50.
  const std::vector<TCase> cases = {
      // 1.5 x casing diameter x piezometers, the strings spread evenly.
      {"casings only", {}, {50, 50}, 0, 0, 150, 150, 50.0 / 3 + 50, 50.0 / 3 + 25},
      {"one string in a borehole", {300}, {100}, 0, 0, 300, 300, 200, 150},
      {"widest borehole section counts", {200, 300}, {100}, 0, 0, 300, 300, 200, 150},
      // The special element widens the well; the difference is widened and halved.
      {"wider special element", {300}, {100}, 400, 50, 400, 300, 275, 300},
      // round(3) div 2 = 1.
      {"odd difference halves toward zero", {300}, {100}, 303, 0, 303, 300, 200, 151},
      // round(15 x 1.5) = 22, ties to even.
      {"widened borehole rounds to even", {15}, {}, 0, 50, 15, 15, 22, 22},
      // The strings then overlap: the gap between them is negative.
      {"casing wider than the borehole", {80}, {100}, 0, 0, 100, 80, 90, 50},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeObject("WDW");
    for (size_t i = 0; i < c.Boreholes.size(); ++i)
      AddBorehole(*Object, 5.0 * double(i), 5.0 * double(i + 1), S::number(c.Boreholes[i]));
    // Each diameter goes to a piezometer number of its own, counted from 1, so two entries make
    // two strings side by side and not two pieces of one string.
    for (size_t i = 0; i < c.Casings.size(); ++i) AddCasing(*Object, qint32(i + 1), "RR", 0, 8, c.Casings[i]);
    if (c.Special > 0) AddSpecial(*Object, "SY", 2, 3, c.Special);
    Calc(c.Percent);
    EXPECT_DOUBLE_EQ(E.MaxWellDiameter, c.MaxWell);
    EXPECT_DOUBLE_EQ(E.MaxBoreholeDiameter, c.MaxBorehole);
    EXPECT_DOUBLE_EQ(E.CasingDistance, c.Distance);
    EXPECT_DOUBLE_EQ(E.CasingLeftStart, c.LeftStart);
    EXPECT_TRUE(E.HasWellDesignElements);
  }
}

// An object without records leaves the diameters at 0 but MaxDepth at a huge negative start value,
// so MaxDepth is a usable depth only when something was found.
TEST_F(WellDesignPictures, WithoutConstructionNothingIsThere) {
  Calc();
  EXPECT_FALSE(E.HasWellDesignElements);
  EXPECT_EQ(E.BoreholeElements.Count() + E.BackFillElements.Count() + E.CasingElements.Count(), 0);
  EXPECT_EQ(E.MaxWellDiameter, 0);
  EXPECT_EQ(E.MaxDepth, -1.7e38);
}

// A hidden piezometer keeps its number and its share of the layout, but gives nothing
// to draw.
TEST_F(WellDesignPictures, HiddenPiezometerCountsButIsNotDrawn) {
  UseText(Text->TextWellDesign(), "$ELBEG$");
  // String 3 is the only one reaching 20, the others end at 10, so the depth check below can tell
  // whether the hidden string was counted.
  for (qint32 n = 1; n <= 4; ++n) AddCasing(*Object, n, "RR", 0, n == 3 ? 20 : 10, 40);
  Piezo->Piezometer(3)->SetDrawPiezometer(false);
  Calc();
  std::vector<qint32> strings;
  for (qint32 i = 0; i < E.CasingElements.Count(); ++i) strings.push_back(E.CasingElements.Item(i)->Folge);
  // The numbers are not closed up after hiding: the fourth string is still 4.
  EXPECT_EQ(strings, (std::vector<qint32>{1, 2, 4}));
  // All three labels have the same text, since each string begins at 0, and still each is kept.
  // Dropping repeated neighbours, as with back fill labels, does not happen here.
  EXPECT_EQ(E.ElementTexts.Count(), 3);
  EXPECT_DOUBLE_EQ(E.MaxDepth, 20) << "the hidden string widens the depth range";
  // With the hidden string left out this would be 3 x 40 x 1.5 = 180 instead of 240.
  EXPECT_DOUBLE_EQ(E.MaxWellDiameter, 4 * 40 * 1.5);
  EXPECT_FALSE(Piezo->HidePiezometer(10)) << "beyond the nine piezometers nothing is hidden";
  // Number 0 yields the same entry as 9, so it cannot serve as "no piezometer": a setting changed
  // through 0 changes the ninth.
  EXPECT_EQ(Piezo->Piezometer(0), Piezo->Piezometer(9));
}

TEST_F(WellDesignPictures, BoreholeSections) {
  UseText(Text->TextBorehole(), "$BLWIDE$", 1);
  AddBorehole(*Object, 0, 4, S("300"), "B1");
  // Two faulty values in one record: the bottom 3 lies above the top 4, and the diameter is empty.
  // The section is kept, with no height and a diameter of 0.
  AddBorehole(*Object, 4, 3, S(""), "B1");
  AddBorehole(*Object, 6, 12, S("200"));
  Calc();
  ASSERT_EQ(E.BoreholeElements.Count(), 3);
  const TSVO_BackFillPic& first = *E.BoreholeElements.Item(0);
  EXPECT_EQ(first.Diameter, 300);
  EXPECT_EQ(first.LineType, -1) << "codes are not used unless asked for";
  EXPECT_DOUBLE_EQ(E.BoreholeElements.Item(1)->DepthTo, 4) << "a bottom above the top is the top";
  EXPECT_EQ(E.BoreholeElements.Item(1)->Diameter, 0);
  // The sections are 0-4, 4-4 and 6-12. The repeated 4 is entered once, and the gap from 4 to 6
  // adds no depth of its own.
  EXPECT_EQ(Depths(), (std::vector<double>{0, 4, 6, 12}));
  ASSERT_EQ(E.ElementTexts.Count(), 2) << "an empty diameter gives no label";
  EXPECT_EQ(E.ElementTexts.Item(0)->Align, 1);
  EXPECT_EQ(E.ElementTexts.Item(0)->FolgDum, -1);
  EXPECT_TRUE(E.ElementTexts.Item(0)->DrawMurmel);

  // The records are unchanged; only the option differs. The line type and the sign now come from
  // the definition of code B1.
  G().SetUseBLCODE(true);
  Calc();
  EXPECT_EQ(E.BoreholeElements.Item(0)->LineType, 3);
  EXPECT_EQ(E.BoreholeElements.Item(0)->FillSign.MainSign[0].Index, 1);
  EXPECT_EQ(E.BoreholeElements.Item(2)->LineType, -1) << "no code, no line of its own";

  G().SetDrawBorehole(false);
  Calc();
  // The list is empty although the two earlier calls filled it, so each calculation starts its
  // lists anew instead of appending.
  EXPECT_EQ(E.BoreholeElements.Count(), 0);
  EXPECT_DOUBLE_EQ(E.MaxBoreholeDiameter, 300) << "sections not drawn still size the well";
  // The flag tells whether there is something to draw, not whether the tables have records: the
  // width is known here, yet the flag is off.
  EXPECT_FALSE(E.HasWellDesignElements);
}

// Back fill without a width of its own takes the diameters of the borehole sections
// it lies in; its label is written once for the whole fill.
TEST_F(WellDesignPictures, BackFillSplitAtBoreholeSections) {
  UseText(Text->TextBackfill(), "$VFCODE$");
  AddBorehole(*Object, 0, 4, S("300"));
  AddBorehole(*Object, 4, 12, S("200"));
  // No width is given, and the fill crosses the section boundary at 4. It is therefore cut there:
  // 0-4 takes 300 and 4-10 takes 200.
  AddFill(*Object, 0, 10, "K");
  Calc();
  ASSERT_EQ(E.BackFillElements.Count(), 2);
  struct TPic {
    double From, To, Diameter;
  };
  const std::vector<TPic> expected = {{0, 4, 300}, {4, 10, 200}};
  for (size_t i = 0; i < expected.size(); ++i) {
    const TSVO_BackFillPic& p = *E.BackFillElements.Item(qint32(i));
    EXPECT_DOUBLE_EQ(p.DepthFrom, expected[i].From) << i;
    EXPECT_DOUBLE_EQ(p.DepthTo, expected[i].To) << i;
    EXPECT_DOUBLE_EQ(p.Diameter, expected[i].Diameter) << i;
    EXPECT_EQ(p.LineType, -1);
  }
  ASSERT_EQ(E.ElementTexts.Count(), 1);
  // One label at (0 + 10) / 2 = 5. Labels made per piece would be two, at 2 and 7.
  EXPECT_DOUBLE_EQ(E.ElementTexts.Item(0)->Teufe, 5) << "the middle of the whole fill";
  // The 10 comes from the fill and the 12 from the borehole, so depths of both tables are merged
  // into one ascending list.
  EXPECT_EQ(Depths(), (std::vector<double>{0, 4, 10, 12}));
}

TEST_F(WellDesignPictures, BackFillVariants) {
  // Widths runs parallel to Fills and must have the same length, as both are read with one index.
  struct TCase {
    const char* Name;
    bool Borehole;
    std::vector<std::pair<double, double>> Fills;  // 0 width: none of its own
    std::vector<double> Widths;
    bool Draw;
    std::vector<double> PictureDiameters;  // in list order
    qint32 Labels;
  };
  // In "own widths" the fill 3-6 crosses the boundary at 5 but is not cut, because its own width
  // of 350 applies throughout. In "below the borehole" the fill 8-14 becomes 8-12 with 200 and
  // 12-14 with 300, the widest section's diameter; these pieces stay in depth order and are not
  // sorted by width.
  const std::vector<TCase> cases = {
      // Fills with a width of their own are listed widest first.
      {"own widths", true, {{0, 3}, {3, 6}}, {250, 350}, true, {350, 250}, 1},
      {"without borehole table", false, {{0, 3}}, {0}, true, {0}, 1},
      // The part below the last borehole section keeps the default diameter.
      {"below the borehole", true, {{8, 14}}, {0}, true, {200, 300}, 1},
      {"not drawn", true, {{0, 3}}, {0}, false, {}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    MakeObject("WDW");
    UseText(Text->TextBackfill(), "$VFCODE$");
    // Set in every round because the option lives in E and would otherwise carry over from the
    // previous case.
    G().SetDrawBackfill(c.Draw);
    if (c.Borehole) {
      AddBorehole(*Object, 0, 5, S("300"));
      AddBorehole(*Object, 5, 12, S("200"));
    }
    // A width of 0 is written as an empty field, not as "0", which is how a fill without its own
    // width is stored.
    for (size_t i = 0; i < c.Fills.size(); ++i)
      AddFill(*Object, c.Fills[i].first, c.Fills[i].second, "K", c.Widths[i] > 0 ? S::number(c.Widths[i]) : S());
    Calc();
    std::vector<double> diameters;
    for (qint32 i = 0; i < E.BackFillElements.Count(); ++i) diameters.push_back(E.BackFillElements.Item(i)->Diameter);
    EXPECT_EQ(diameters, c.PictureDiameters);
    EXPECT_EQ(E.ElementTexts.Count(), c.Labels) << "the same text twice in a row is written once";
  }
}

TEST_F(WellDesignPictures, FillLabelsDifferingAreAllWritten) {
  UseText(Text->TextBackfill(), "$VFCODE$", 3);
  AddFill(*Object, 0, 2, "K", S("100"));
  AddFill(*Object, 2, 4, "T", S("100"));
  // The text K occurs twice, but T lies between. Only direct neighbours with equal text are
  // merged, so three labels remain.
  AddFill(*Object, 4, 6, "K", S("100"));
  Calc();
  ASSERT_EQ(E.ElementTexts.Count(), 3);
  for (qint32 i = 0; i < 3; ++i) {
    EXPECT_EQ(E.ElementTexts.Item(i)->Align, 1) << "tick alignment above 2 is 1";
    // A fill label carries the fill's diameter here, where a borehole label with the same
    // alignment carries -1.
    EXPECT_DOUBLE_EQ(E.ElementTexts.Item(i)->FolgDum, 100);
  }
}

// What each graphic type of a casing code hands to the drawing.
TEST_F(WellDesignPictures, CasingGraphicTypes) {
  // Thickness is the stored text, possibly empty. Bottom, Dum and Ws are expected of the picture;
  // the values from Marker on are expected of its label.
  struct TCase {
    const char* Code;
    const char* Thickness;
    quint8 DrawType;
    double Bottom, Dum, Ws;
    bool Marker;
    quint8 Align;
    double HalfDum, DeltaX;
  };
  // HalfDum is normally half the diameter, 60 / 2 = 30. For SI it reaches further out: (60 + 10 +
  // 3) x 2 / 2 = 73. OF and OL keep 30 and move the label by the thickness instead, +4 and -4. A
  // thickness of -1 is treated like an empty one. GW uses only the top, so its bottom is 4 and not
  // 6.
  const std::vector<TCase> cases = {
      // A thickness of 0 is the code's intensity, as page units.
      {"RR", "", 1, 6, 60, -3, true, 1, 30, 0},
      {"RR", "2.5", 1, 6, 60, 2.5, true, 1, 30, 0},
      {"RR", "-1", 1, 6, 60, -3, true, 1, 30, 0},
      // A mark has no width or length and no dot.
      {"GW", "", 4, 4, 0, 0, false, 1, 0, 0},
      // The bottom width of a tapered piece is the width of the piece below it.
      {"KO", "", 5, 6, 60, 44, true, 1, 30, 0},
      {"SI", "3", 21, 6, 60, 3, true, 2, (60 + (40 - 30) + 3) * 2 / 2.0, 0},
      {"OF", "4", 18, 6, 60, 4, true, 1, 30, 4},
      {"OL", "4", 19, 6, 60, 4, true, 1, 30, -4},
      {"XX", "", 0, 6, 60, 0, true, 1, 30, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Code);
    MakeObject("WDW");
    UseText(Text->TextWellDesign(), "$ELCODE$");
    AddCasing(*Object, 1, c.Code, 4, 6, 60, S::fromLatin1(c.Thickness));
    // A second piece of the same string, starting where the first ends. The tapered KO needs it:
    // its Ws of 44 is this diameter.
    AddCasing(*Object, 1, "XX", 6, 9, 44);
    Calc();
    ASSERT_EQ(E.CasingElements.Count(), 2);
    const TSVO_WellPic& p = *E.CasingElements.Item(0);
    EXPECT_EQ(p.DrawType, c.DrawType);
    EXPECT_EQ(p.Folge, 1);
    EXPECT_DOUBLE_EQ(p.LG, c.Bottom);
    EXPECT_DOUBLE_EQ(p.Dum, c.Dum);
    EXPECT_DOUBLE_EQ(p.Ws, c.Ws);
    ASSERT_GE(E.ElementTexts.Count(), 1);
    const TSVO_WellTextPic& t = *E.ElementTexts.Item(0);
    EXPECT_EQ(t.DrawMurmel, c.Marker);
    EXPECT_EQ(t.Align, c.Align);
    // In casing labels this field is the string number, while for back fill and special elements
    // it can be a diameter. Code reading it must know which table the label came from.
    EXPECT_DOUBLE_EQ(t.FolgDum, 1) << "the string number";
    EXPECT_DOUBLE_EQ(t.HalfDum, c.HalfDum);
    EXPECT_DOUBLE_EQ(t.DeltaX, c.DeltaX);
  }
}

TEST_F(WellDesignPictures, CasingLabelAlignmentFollowsTheTickSetting) {
  // tick 1 or 2 wins, 0 takes the code's (1 unless 1 or 2), others keep the code's.
  const std::vector<std::pair<quint8, quint8>> cases = {{0, 1}, {1, 1}, {2, 2}, {3, 1}};
  for (const auto& [tick, align] : cases) {
    SCOPED_TRACE(tick);
    MakeObject("WDW");
    UseText(Text->TextWellDesign(), "$ELCODE$", tick);
    AddCasing(*Object, 2, "RR", 0, 5, 50);
    Calc();
    ASSERT_EQ(E.ElementTexts.Count(), 1);
    EXPECT_EQ(E.ElementTexts.Item(0)->Align, align);
  }
  // The object of the last round is still in place. Its casing is no longer drawn but still counts
  // with its diameter of 50, as undrawn borehole sections do.
  G().SetDrawCasing(false);
  Calc();
  EXPECT_EQ(E.CasingElements.Count(), 0);
  EXPECT_DOUBLE_EQ(E.MaxCasingDiameter, 50);
}

// The label carries the diameter only when it is placed at the diameter (alignment 0); with
// alignment 1 the field is -1, meaning that no diameter is given.
TEST_F(WellDesignPictures, SpecialElements) {
  struct TCase {
    quint8 Tick;
    quint8 Align;
    double FolgDum;
  };
  // The code's alignment 2 is 0 (at the diameter); tick 1 forces 1, tick 2 forces 0.
  const std::vector<TCase> cases = {{0, 0, 80}, {1, 1, -1}, {2, 0, 80}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Tick);
    MakeObject("WDW");
    UseText(Text->TextSpecial(), "$ELCODE$", c.Tick);
    AddSpecial(*Object, "SY", 2, 4, 80);
    Calc();
    ASSERT_EQ(E.SpecialElements.Count(), 1);
    const TSVO_WellPic& p = *E.SpecialElements.Item(0);
    // Draw type, symbol and drawing order come from the definition of code SY, not from the
    // record.
    EXPECT_EQ(p.DrawType, 7);
    EXPECT_EQ(p.SymbolNr, 12);
    EXPECT_EQ(p.DrawOrder, 6);
    EXPECT_EQ(p.Folge, 1);
    ASSERT_EQ(E.ElementTexts.Count(), 1);
    EXPECT_EQ(E.ElementTexts.Item(0)->Align, c.Align);
    EXPECT_DOUBLE_EQ(E.ElementTexts.Item(0)->FolgDum, c.FolgDum);
  }
  // Without the drawing the element still widens the well to 80.
  G().SetDrawSpecialCasing(false);
  Calc();
  EXPECT_EQ(E.SpecialElements.Count(), 0);
  EXPECT_DOUBLE_EQ(E.MaxWellDiameter, 80);
}

// A filter casing gets its filter's text and, in the water-level structures, a
// ground-water mark at the level.
TEST_F(WellDesignPictures, FilterTextsAndWaterLevels) {
  for (const char* type : {"WDW", "WDO"}) {
    SCOPED_TRACE(type);
    // WDW keeps its filters in IBSPDATA, WDO in WDOFIL. The record written to both is the same,
    // level included, so a missing mark is due to the structure and not to missing data.
    const bool levels = S::fromLatin1(type) == u"WDW";
    MakeObject(type);
    UseText(Text->TextWellDesign(), "$ELCODE$");
    UseText(Text->TextFilter(), "$INVNAME$");
    AddRecord(*Object, levels ? "IBSPDATA" : "WDOFIL",
              {{"INVID", S("F1")}, {"INVNAME", S("Screen A")}, {"SPDSTGW", S("3.5")}});
    AddBorehole(*Object, 0, 10, S("300"));
    AddCasing(*Object, 1, "RR", 0, 5, 100);
    // The last argument links the casing to the filter with the same INVID. F1 exists; the F9 of
    // the next casing does not.
    AddCasing(*Object, 1, "MP", 5, 8, 100, S(), S("F1"));
    AddCasing(*Object, 2, "MP", 5, 8, 100, S(), S("F9"));
    Calc();
    qint32 marks = 0;
    for (qint32 i = 0; i < E.CasingElements.Count(); ++i) {
      const TSVO_WellPic& p = *E.CasingElements.Item(i);
      // Draw type 4 singles out the ground-water marks, which share the list with the casings.
      if (p.DrawType != 4) continue;
      ++marks;
      EXPECT_EQ(p.Folge, 1);
      // The mark sits at the filter's level 3.5, above the filter casing 5-8, and takes the
      // borehole diameter of 300 rather than the casing's 100.
      EXPECT_DOUBLE_EQ(p.HG, 3.5);
      EXPECT_DOUBLE_EQ(p.HGBLDum, 300);
      EXPECT_EQ(p.DrawOrder, 7);
    }
    EXPECT_EQ(marks, levels ? 1 : 0);
    QStringList texts;
    // The order follows the casing records, with the filter's text joined to the casing's by a
    // comma. The mark itself adds no label, so the list is the same for both types.
    for (qint32 i = 0; i < E.ElementTexts.Count(); ++i) texts << E.ElementTexts.Item(i)->Beschrift;
    // The filter of another piezometer that is not there adds nothing.
    EXPECT_EQ(texts, (QStringList{S("Pipe"), S("Measuring point, Screen A"), S("Measuring point")}));
  }
}

TEST_F(WellDesignPictures, LabelDepthFollowsTheDepthAlignment) {
  struct TCase {
    TDepthAlign Align;
    std::vector<double> Depths;
  };
  // Automatic: the middle, moved toward the bottom when a label lies within 0.5.
  const std::vector<TCase> cases = {{da_Top, {2, 2}},
                                    {da_Center, {3, 3.2}},
                                    {da_Bottom, {4, 4.4}},
                                    {da_Automatic, {3, 3.8}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.Align));
    MakeObject("WDW");
    E.WellTextOptions()->SetDepthAlign(c.Align);
    UseText(Text->TextWellDesign(), "$ELCODE$");
    AddCasing(*Object, 1, "RR", 2, 4, 50);
    // The middles are 3 and 3.2, only 0.2 apart. With automatic alignment the second label moves
    // halfway from 3.2 to its bottom 4.4, which is 3.8; the first stays. The fixed alignments
    // accept close or equal depths, such as 2 and 2.
    AddCasing(*Object, 2, "RR", 2, 4.4, 50);
    Calc();
    std::vector<double> depths;
    for (qint32 i = 0; i < E.ElementTexts.Count(); ++i) depths.push_back(E.ElementTexts.Item(i)->Teufe);
    // Fatal on purpose: the loop after it indexes both vectors by the length of the first.
    ASSERT_EQ(depths.size(), c.Depths.size());
    for (size_t i = 0; i < depths.size(); ++i) EXPECT_NEAR(depths[i], c.Depths[i], 1e-9) << i;
  }
}

// The default macro of each table text: the object type's own, else one made from
// the table's fields.
TEST_F(WellDesignPictures, DefaultTranslations) {
  // The macro is preset so that a call which leaves it alone is noticed, and an empty result
  // proves that it was overwritten. Object is captured by reference, so after MakeObject the same
  // lambda works on the new type.
  auto macroOf = [&](TVClass_WellTableText* AText) {
    AText->SetTextMacro(S("unchanged"));
    Graphics->WELL_CreateDefaultTranslations(Object.get(), 0, *AText);
    return AText->TextMacro();
  };
  EXPECT_EQ(macroOf(Text->TextBorehole()), S("Borehole diameter $BLWIDE$mm"));
  EXPECT_EQ(macroOf(Text->TextBackfill()), S("$VFCODE$"));
  EXPECT_EQ(macroOf(Text->TextWellDesign()), S("$ELCODE$"));
  EXPECT_EQ(macroOf(Text->TextSpecial()), S("$ELCODE$"));
  EXPECT_EQ(macroOf(Text->TextFilter()), S());

  // Structures with type and material fields, and the object type's own macro.
  object_test::AddStructure(Defs.get(), "WDXVF", "ASBVERFL", 5, 0, "WDX",
                            {"VFTYP:C:20:0", "VFKGVON:N:4:0", "VFKGBIS:N:4:0"});
  object_test::AddStructure(Defs.get(), "WDXEL", "ASBRTOUR", 6, 0, "ROH", {"ELTYP:C:20:0", "ELMAT:C:20:0"});
  object_test::AddStructure(Defs.get(), "WDXSE", "ASBSEINB", 7, 0, "WDX", {"ELTYP:C:20:0"});
  // The type must be complete before MakeObject creates an object of it. It has no borehole table,
  // yet the borehole macro is still given below.
  object_test::AddType(Defs.get(), "WDX", {"WDWHEAD", "WDXVF", "WDXEL", "WDXSE", "IBSPDATA"});
  auto* v = Defs->FindObjectType(S("WDX"))->ObjectTypeVars()->AddClassToCollection<TVClass_ObjectTypeVar>();
  // A variable of type 11 supplies the macro of the filter text; the other four texts are not
  // affected by it.
  v->SetVarType(11);
  v->SetObjectTypeVarValue(S("$INVNAME$ own"));
  MakeObject("WDX");
  EXPECT_EQ(macroOf(Text->TextBorehole()), S("Borehole diameter $BLWIDE$mm")) << "no borehole table needed";
  EXPECT_EQ(macroOf(Text->TextBackfill()), S("$VFTYP$$[ ]VFKGVON$$[ - ]VFKGBIS[mm]$"));
  EXPECT_EQ(macroOf(Text->TextWellDesign()), S("$ELTYP$$[ ]ELMAT$"));
  EXPECT_EQ(macroOf(Text->TextSpecial()), S("$ELTYP$"));
  EXPECT_EQ(macroOf(Text->TextFilter()), S("$INVNAME$ own"));
  // Another language than the object's finds no variable of language 0.
  Text->TextFilter()->SetTextMacro(S("x"));
  // Without a matching variable the macro falls back to the default made from the table, which is
  // empty for the filter text, so the old "x" is replaced and not kept.
  Graphics->WELL_CreateDefaultTranslations(Object.get(), 3, *Text->TextFilter());
  EXPECT_EQ(Text->TextFilter()->TextMacro(), S());
}

// Shifting by -3 moves 1-5 to -2 to 2, which is cut to 0-2. The fill 1-2 ends at -1, wholly above
// zero, and is only marked as not drawn. It stays in its list, so indexes remain valid.
TEST(WellPictureLists, DepthShiftsClipAtZero) {
  TSVO_DrawWellElements e;
  TDrawSign sign;
  sign.Reset();
  e.BoreholeElements.Add(std::make_unique<TSVO_BackFillPic>(1, 5, 300, sign, -1));
  e.BackFillElements.Add(std::make_unique<TSVO_BackFillPic>(1, 2, 300, sign, -1));
  e.ElementTexts.Insert(TSVO_WellTextPic::CreateWellTextPic(1, 0, -1, -1, S("a"), true, 0));
  e.ElementTexts.Insert(TSVO_WellTextPic::CreateWellTextPic(4, 0, -1, -1, S("b"), true, 0));
  EXPECT_TRUE(e.DepthTexts.Add(1));
  EXPECT_TRUE(e.DepthTexts.Add(5));
  EXPECT_FALSE(e.DepthTexts.Add(5)) << "no duplicates";
  // The arguments start with string number, top and bottom; the bottom 3 is above the top 5 and is
  // raised to it.
  e.CasingElements.Insert(WELL_CreateWellPic(1, 5, 3, 50, 300, 0, sign, 1, 1, 1, 0));
  EXPECT_DOUBLE_EQ(e.CasingElements.Item(0)->LG, 5) << "a bottom above the top is the top";
  e.RecalcElevation(-3);
  EXPECT_DOUBLE_EQ(e.BoreholeElements.Item(0)->DepthFrom, 0);
  EXPECT_DOUBLE_EQ(e.BoreholeElements.Item(0)->DepthTo, 2);
  EXPECT_EQ(e.BackFillElements.Item(0)->DrawElType, svowpdt_nodraw);
  EXPECT_EQ(e.ElementTexts.Item(0)->DrawElType, svowpdt_nodraw);
  EXPECT_DOUBLE_EQ(e.ElementTexts.Item(0)->Teufe, 0);
  EXPECT_EQ(e.ElementTexts.Item(1)->DrawElType, svowpdt_draw);
  // The depth 1 would become -2. Its entry is kept and replaced by the no-label value, so the
  // former 5 is still at index 1.
  EXPECT_EQ(e.DepthTexts.Item(0), TSVO_WellDepthPics::kNoLabel);
  EXPECT_DOUBLE_EQ(e.DepthTexts.Item(1), 2);
  // The argument is a factor on the depths already shifted: the text at 4 - 3 = 1 goes to 2, and
  // the casing at 5 - 3 = 2 goes to 4.
  e.RecalcBoreholeAngle(2);
  EXPECT_DOUBLE_EQ(e.ElementTexts.Item(1)->Teufe, 2);
  EXPECT_DOUBLE_EQ(e.CasingElements.Item(0)->HG, 4);

  TSVO_WellPics pics;
  EXPECT_EQ(pics.GetRohrFolgenLen(1), 0);
  // String 1 consists of 2-5 and 5-9, so its length is 3 + 4 = 7, counted from its own top and not
  // from zero. String 2 with its 20 must not enter into it, and an unknown string gives 0.
  pics.Insert(WELL_CreateWellPic(1, 2, 5, 50, 0, 0, sign, 1, 1, 1, 0));
  pics.Insert(WELL_CreateWellPic(1, 5, 9, 50, 0, 0, sign, 1, 1, 1, 0));
  pics.Insert(WELL_CreateWellPic(2, 0, 20, 50, 0, 0, sign, 1, 1, 1, 0));
  EXPECT_DOUBLE_EQ(pics.GetRohrFolgenLen(1), 7);
  EXPECT_EQ(pics.GetRohrFolgenLen(3), 0);
  // Draw type and drawing order are set by the function itself; these are the values by which the
  // filter test recognises a mark.
  auto gw = WELL_CreateGWPic(2, 3, 250);
  EXPECT_EQ(gw->DrawType, 4);
  EXPECT_EQ(gw->DrawOrder, 7);
  EXPECT_DOUBLE_EQ(gw->HGBLDum, 250);
}

}  // namespace
