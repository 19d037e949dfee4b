// The well element over a well object with its construction tables: pictures made
// from the object's records, the element calculated as its frame's master, its widths
// from the largest diameter and its answers when the object has no construction.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "framework/classes/translation_types.h"
#include "data/objects/persistence/objects_cache.h"
#include "model/links/calculated_loc_type_vars.h"
#include "graphics/document/graphic.h"
#include "graphics/logs/elements/draw_well.h"
#include "graphics/logs/elements/well_settings.h"
#include "graphics/logs/log_frame.h"
#include "graphics/logs/well_pictures.h"
#include "drawing/default_libraries.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "drawing/well_graphic_options.h"
#include "drawing/well_text_settings.h"
#include "support/gui_test_main.h"
#include "support/reference_drawings.h"
#include "support/well_design_object.h"

namespace {

using S = QString;
using namespace well_design;

// A well of type "WDW" bound to a frame at 1:100 whose master is the well element,
// 800 wide from x 200.
class WellDesignElement : public ::testing::Test {
 protected:
  // gtest runs this once, before the first fixture object exists, so the Graphic member that is
  // created with the fixture already finds the element environment set up.
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    const QString folder = Dir.path() + u'/';
    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    // Remove() in TearDown is the counterpart; the object below is built on the definitions this
    // call receives.
    Install(Dir.path(), *Defs);
    // Fills and outlines are drawn with the signs of the default libraries.
    CreateDefaultSignLib()->SaveVardokClassToFile(folder + S("VARDDEF.SGN"));
    CreateDefaultSymbolLib()->SaveVardokClassToFile(folder + S("VARDDEF.SYM"));
    CreateVardokTranslationTypes();
    // The registries are given the folder, so both library files must have been written there
    // first; TearDown frees them in the opposite order.
    CreateSignRegistry(folder, QString());
    CreateSymbolRegistry(folder);
    Object = TVClass_VardokObject::Empty_Create();
    Object->RUNTIME_Initialisation(S("AB12CD"), 5, Defs.get(), S("WDW"));
    Loaded = TVClass_LoadedVardokObject::CreateLocal();
    Loaded->LoadedObject = Object.get();
    // The fixture's own unique_ptr keeps ownership of the object, so the loaded wrapper must not
    // hold it as well.
    Loaded->HoldVardokObjectInstance = false;
    Frame = AddKind<TLogFrame>(Graphic->GetGraphicObjects(), VLOT_SObjectFrame, S("frame"), QRect(0, 0, 2000, 2900));
    Well = dynamic_cast<TVClass_DrawWell*>(Frame->GetGroupObjects()->AddClassToCollection(264));
    ASSERT_NE(Well, nullptr);
    Well->SetElementRectangle(QRect(200, 100, 800, 2500));
    Well->Basic()->SetLayer(1);
    Frame->Master = Well;
    Well->IsMaster = true;
    Frame->Scale->SetScale(100);
    // With the automatic range the depths come from the records; a test that wants a fixed range
    // has to switch this off first.
    Frame->Scale->SetAutoRange(true);
    Frame->Scale->SetAutoBreak(false);
    Frame->Scale->SetAutoScale(false);
    // The ID joins the key and the number given to RUNTIME_Initialisation, the number padded to
    // four digits: AB12CD and 5 give AB12CD0005.
    Frame->ObjectIDs = {S("AB12CD0005")};
    Frame->Objects = {Loaded.get()};
    // All table texts start switched off; the picture test turns a single one on again.
    for (TVClass_WellTableText* t : TableTexts()) t->SetDrawText(false);
  }
  // The order follows the plain pointers: the frame's list refers to Loaded, and Loaded refers to
  // Object, so the referring side is let go first.
  void TearDown() override {
    Frame->Objects.clear();
    Loaded.reset();
    Object.reset();
    Remove();
    FreeSymbolRegistry();
    FreeSignRegistry();
    FreeVardokTranslationTypes();
  }
  std::vector<TVClass_WellTableText*> TableTexts() const {
    const TVClass_WellText* t = Well->WellParams()->WellText();
    return {t->TextBorehole(), t->TextBackfill(), t->TextWellDesign(), t->TextSpecial(), t->TextFilter()};
  }
  // Records added to the object reach the element through CreateElementPictures, so tests add them
  // before calling this. A changed widening also needs a new call, because the pictures carry
  // their own copy of it.
  void Calculate() {
    Well->CreateElementPictures();
    Well->CalcDraw(nullptr);
  }
  TVClass_WellHorScale* Hs() const { return Well->WellHorScale(); }

  QTemporaryDir Dir;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Object;
  std::unique_ptr<TVClass_LoadedVardokObject> Loaded;
  // Frame and Well are plain pointers to elements in this document's collections; they must not be
  // used once it is gone.
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TLogFrame* Frame = nullptr;
  TVClass_DrawWell* Well = nullptr;
};

// One page unit is a tenth of a millimetre, so 300 mm at 1:10 are 30 mm on paper, or 300 units. At
// 1:20 that is 150, and 50 percent widening makes 300 into 450. The 200 mm borehole and the 100 mm
// casing have no influence.
TEST_F(WellDesignElement, AWellIsPagedAndDrawnAsWideAsItsWidestBoreholeAtTheHorizontalScale) {
  AddBorehole(*Object, 0, 4, S("300"));
  AddBorehole(*Object, 4, 12, S("200"));
  AddCasing(*Object, 1, "RR", 0, 10, 100);
  const struct {
    const char* Case;
    quint16 Scale;
    qint16 Percent;
    qint32 Column;
  } cases[] = {
      {"1:10: 300 mm take 300 units", 10, 0, 300},
      {"1:20: half of it", 20, 0, 150},
      {"widened by half", 10, 50, 450},
  };
  for (const auto& c : cases) {
    Hs()->SetScale(c.Scale);
    Hs()->SetBoreHolePercent(c.Percent);
    Calculate();
    ASSERT_TRUE(Well->HasPict()) << c.Case;
    ASSERT_TRUE(Well->CalcOK) << c.Case << " " << int(Well->CalcError);
    // The widening changes the drawn column only; the stored diameter stays at 300 in the third
    // case too.
    EXPECT_DOUBLE_EQ(Well->FWellElements->MaxWellDiameter, 300) << c.Case;
    EXPECT_EQ(Well->FWellElements->BoreHolePercent, c.Percent) << c.Case;
    // BasePX is where the label column ends, so the difference is the graphic column alone.
    EXPECT_EQ(Well->InnerRight - Well->Basic()->BasePX(), c.Column) << c.Case;
  }
  // 12 m at 1:100 on one page of 2400 usable units.
  EXPECT_EQ(Well->CALC_GetPageCount(), 1);
  EXPECT_DOUBLE_EQ(Well->GetMinTiefe(), 0);
  EXPECT_DOUBLE_EQ(Well->GetMaxTiefe(), 12);
  EXPECT_DOUBLE_EQ(Well->GetPageBeg(1), 0);
  // The page has room for 24 m, but its end is cut to the bottom of the well.
  EXPECT_DOUBLE_EQ(Well->GetPageEnd(1), 12);
  // Starting at -1 shows that the 0 expected below was really written by the call.
  double sum = 0, thickest = -1;
  Well->GetSumAndMae(sum, thickest);
  EXPECT_DOUBLE_EQ(sum, 12);
  EXPECT_DOUBLE_EQ(thickest, 0);
}

TEST_F(WellDesignElement, AWellWithoutConstructionRecordsIsNotCalculated) {
  Calculate();
  EXPECT_FALSE(Well->HasPict());
  EXPECT_FALSE(Well->CalcOK);
  EXPECT_EQ(Well->InnerRight, 150);
  TVL_ProblemInfo problem;
  Well->GetProblemInfo(problem);
  // 1197 is the problem reported when the object has no well design information.
  EXPECT_EQ(problem.TheProblem, 1197);
  qint32 wide = 0;
  double from = 0, to = 0;
  EXPECT_FALSE(Well->GetMinElWide(-1, wide, from, to));
}

TEST_F(WellDesignElement, ARangeOfTheFrameLimitsTheDepthsTheWellShows) {
  AddBorehole(*Object, 0, 12, S("300"));
  // The borehole runs from 0 to 12 m, so results of 2 and 8 can only come from the range set here.
  Frame->Scale->SetAutoRange(false);
  Frame->Scale->SetRangeFrom(2);
  Frame->Scale->SetRangeTo(8);
  Calculate();
  ASSERT_TRUE(Well->CalcOK) << int(Well->CalcError);
  EXPECT_DOUBLE_EQ(Well->GetMinTiefe(), 2);
  EXPECT_DOUBLE_EQ(Well->GetMaxTiefe(), 8);
  // The page starts at the range's top and ends at most at its bottom.
  EXPECT_DOUBLE_EQ(Well->GetPageBeg(1), 2);
  EXPECT_DOUBLE_EQ(Well->GetPageEnd(1), 8);
}

TEST_F(WellDesignElement, TextMacrosGetTheLengthOfEveryCasingString) {
  AddBorehole(*Object, 0, 12, S("300"));
  AddCasing(*Object, 1, "RR", 0, 6, 80);
  AddCasing(*Object, 1, "MP", 6, 9, 80);
  // This string starts at 1 m, which tells its length of 7 apart from its bottom depth of 8.
  // String 1 adds up two pipes: 6 + 3 = 9.
  AddCasing(*Object, 2, "RR", 1, 8, 60);
  Calculate();
  TLTO_CalculatedLocTypeVars vars;
  Well->INFO_AddMacroParameters(&vars);
  // The macro values are written with the locale's decimal sign, so a fixed point would fail where
  // a comma is used.
  const QString separator = QLocale().decimalPoint();
  EXPECT_EQ(vars.GetValue(24), S("9") + separator + S("00"));
  EXPECT_EQ(vars.GetValue(25), S("7") + separator + S("00"));
  // There is no third string, and its macro gives a zero length instead of an empty text.
  EXPECT_EQ(vars.GetValue(26), S("0") + separator + S("00"));
}

TEST_F(WellDesignElement, ATwoPiezometerWellMatchesItsReferencePicture) {
  // The 12 m take 1200 units at 1:100, so the lower element still shows the whole well on one
  // page.
  Well->SetElementRectangle(QRect(300, 100, 900, 1400));
  AddBorehole(*Object, 0, 4, S("400"), "B1");
  AddBorehole(*Object, 4, 12, S("300"), "B1");
  AddFill(*Object, 0, 3, "T");
  AddFill(*Object, 3, 12, "K");
  // F1 links this record to the pipe from 6 to 9 m, which passes the same ID; the pipes of string
  // 2 pass none.
  AddRecord(*Object, "IBSPDATA", {{"INVID", S("F1")}, {"INVNAME", S("Screen A")}, {"SPDSTGW", S("2.5")}});
  AddCasing(*Object, 1, "RR", 0, 6, 80);
  AddCasing(*Object, 1, "MP", 6, 9, 80, S(), S("F1"));
  AddCasing(*Object, 2, "RR", 0, 8, 60);
  AddCasing(*Object, 2, "MP", 8, 11, 60);
  AddSpecial(*Object, "SY", 11, 11.5, 120);
  TVClass_WellText* t = Well->WellParams()->WellText();
  t->WellTextOptions()->SetDrawDepth(true);
  t->WellTextOptions()->SetDrawData(true);
  t->TextWellDesign()->SetDrawText(true);
  t->TextWellDesign()->SetTextType(wtmt_user);
  t->TextWellDesign()->SetTextMacro(S("$ELCODE$"));
  Calculate();
  ASSERT_TRUE(Well->CalcOK) << int(Well->CalcError);
  // The comparison calls this for an image and for a PDF, so it must draw the same content
  // whichever device it gets.
  const auto draw = [&](TVDeviceContext& DC, const TWO_System& World) {
    TVL_DrawOptions options;
    options.OutDest = VLDT_Printer;
    Well->DrawToDevice(&DC, nullptr, World, options);
  };
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(QSize(1200, 1600), draw, "well_two_piezometers", 0.002));
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
