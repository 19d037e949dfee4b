// The well element beside the pool's borehole log: the width of its graphic column at
// its horizontal scale, its pages as master, its following of the log, its minimum
// size, its position point and its answers without a construction.

#include <gtest/gtest.h>

#include <memory>

#include "model/links/calculated_loc_type_vars.h"
#include "graphics/logs/elements/draw_well.h"
#include "graphics/logs/elements/well_settings.h"
#include "graphics/logs/pool_log_fixture.h"
#include "graphics/logs/well_pictures.h"
#include "drawing/well_graphic_options.h"
#include "drawing/well_text_settings.h"
#include "support/gui_test_main.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// The well element right of the pool's log, 600 wide from x 1300; the frame draws at
// 1:100, so one metre is 100 page units.
class WellBesideALog : public PoolBoreholeLog {
 protected:
  void SetUp() override {
    PoolBoreholeLog::SetUp();
    if (HasFatalFailure()) return;
    Well = dynamic_cast<TVClass_DrawWell*>(Frame->GetGroupObjects()->AddClassToCollection(264));
    ASSERT_NE(Well, nullptr);
    Well->SetElementRectangle(QRect(1300, 100, 600, 2500));
    Well->Basic()->SetLayer(1);
    Frame->Scale->SetAutoScale(false);
    Frame->Scale->SetFitToPage(false);
    // Without depth labels and data texts the label column is 150 wide.
    Well->WellParams()->WellText()->WellTextOptions()->SetDrawDepth(false);
    Well->WellParams()->WellText()->WellTextOptions()->SetDrawData(false);
  }
  TVClass_WellHorScale* Hs() const { return Well->WellHorScale(); }

  // The pictures of a borehole drilled 0 to ADepth at ADiameter (and the largest
  // diameter of the well), as the object preparation leaves them.
  void Construction(double ADiameter, double AMinDepth, double AMaxDepth) {
    TSVO_DrawWellElements& e = *Well->FWellElements;
    e.Clear();
    e.BoreholeElements.Add(std::make_unique<TSVO_BackFillPic>(AMinDepth, AMaxDepth, ADiameter, TDrawSign(), -1));
    e.MaxBoreholeDiameter = e.MaxWellDiameter = ADiameter;
    e.MinDepth = AMinDepth;
    e.MaxDepth = AMaxDepth;
    e.HasWellDesignElements = true;
  }
  // The well as a follower of the calculated log.
  void CalculateFollower(double ADiameter = 100, double AMaxDepth = 7) {
    CalculateLog();
    Construction(ADiameter, 0, AMaxDepth);
    Well->CalcDraw(nullptr);
  }
  // The well as the frame's master.
  void CalculateMaster(double AMaxDepth, double AMinDepth = 0) {
    Log->IsMaster = false;
    Frame->Master = Well;
    Well->IsMaster = true;
    Construction(100, AMinDepth, AMaxDepth);
    Well->CalcDraw(nullptr);
  }

  TVClass_DrawWell* Well = nullptr;
};

TEST_F(WellBesideALog, TheGraphicColumnIsAsWideAsTheWidenedDiameterAtTheHorizontalScale) {
  const struct {
    const char* Case;
    quint16 Scale;
    qint16 Percent;
    bool Constant;
    quint16 ConstantWide;
    double Diameter;
    qint32 Column, Axis;
    double HorScale;
  } cases[] = {
      {"1:10 in mm draws 100 mm as 100 units", 10, 0, false, 100, 100, 100, 50, 1},
      {"widened by half", 10, 50, false, 100, 100, 150, 75, 1},
      {"1:20 half as wide", 20, 0, false, 100, 100, 50, 25, 2},
      {"a constant width whatever the diameter", 10, 0, true, 300, 600, 300, 150, 2},
      {"a constant width with no diameter draws it as 100", 10, 0, true, 200, 0, 200, 100, 0.5},
  };
  for (const auto& c : cases) {
    Hs()->SetScale(c.Scale);
    Hs()->SetBoreHolePercent(c.Percent);
    Hs()->SetUseConstantWide(c.Constant);
    Hs()->SetConstantWide(c.ConstantWide);
    CalculateFollower(c.Diameter);
    ASSERT_TRUE(Well->CalcOK) << c.Case << " " << int(Well->CalcError);
    const qint32 base = Well->Basic()->BasePX();
    EXPECT_EQ(Well->InnerRight - base, c.Column) << c.Case;
    EXPECT_EQ(Well->WellAxis() - base, c.Axis) << c.Case;
    EXPECT_DOUBLE_EQ(Well->HorizontalScale(), c.HorScale) << c.Case;
  }
  EXPECT_EQ(Well->Basic()->BasePX(), 150);
  // With depth labels it holds a depth text and the leader.
  Well->WellParams()->WellText()->WellTextOptions()->SetDrawDepth(true);
  CalculateFollower(100);
  EXPECT_GT(Well->Basic()->BasePX(), 50);
  EXPECT_NE(Well->Basic()->BasePX(), 150);
  EXPECT_GT(Well->ALineHigh, 0);
  EXPECT_EQ(Well->INFO_GetWidthUnitSymbol(), S("mm"));
  EXPECT_EQ(Well->INFO_GetDepthUnitSymbol(), S("m"));
}

TEST_F(WellBesideALog, AWellWithoutConstructionIsNotCalculatedAndSaysSo) {
  CalculateLog();
  Well->FWellElements->Clear();
  Well->CalcDraw(nullptr);
  EXPECT_FALSE(Well->CalcOK);
  EXPECT_EQ(Well->InnerRight, 150);
  EXPECT_EQ(Well->Basic()->BasePY(), 0);
  TVL_ProblemInfo problem;
  Well->GetProblemInfo(problem);
  EXPECT_EQ(problem.TheProblem, 1197);
  EXPECT_EQ(problem.TheProblemStr, S("There is no well design information for this object."));
  // With no-data marks: magenta, as the object has no construction.
  EXPECT_EQ(ErrorBoxColour(NoDataMarksOf(Well)), 0xFF00FF);
  // With a construction that cannot be drawn: red.
  Construction(100, 0, 7);
  EXPECT_EQ(ErrorBoxColour(NoDataMarksOf(Well)), 0x0000FF);
}

TEST_F(WellBesideALog, AFollowerNeedsACalculatedMasterAndTakesItsHeight) {
  MakeLogUncalculable();
  ASSERT_FALSE(Log->CalcOK);
  Construction(100, 0, 7);
  Well->CalcDraw(nullptr);
  EXPECT_FALSE(Well->CalcOK);
  EXPECT_EQ(Well->CalcError, 1);

  // A frame without master.
  Frame->Master = nullptr;
  Well->CalcDraw(nullptr);
  EXPECT_FALSE(Well->CalcOK);
  EXPECT_EQ(Well->CalcError, 7);
  EXPECT_EQ(Well->GetPageBeg(1), 0);

  Frame->Master = Log;
  Frame->Scale->SetScale(100);
  Log->SetElementRectangle(QRect(100, 100, 1200, 2500));
  Well->SetElementRectangle(QRect(1300, 100, 600, 1000));
  CalculateFollower();
  ASSERT_TRUE(Well->CalcOK);
  // A follower lower than the master is made as high as it.
  EXPECT_EQ(Well->Basic()->YWide(), Log->Basic()->YWide());
  // Its pages are the master's.
  EXPECT_DOUBLE_EQ(Well->GetPageBeg(1), Log->GetPageBeg(1));
  EXPECT_DOUBLE_EQ(Well->GetPageEnd(1), Log->GetPageEnd(1));
}

TEST_F(WellBesideALog, AMasterPagesItsDepthAtTheUsablePageHeightUpToAThousandPages) {
  // 2500 high less 100: 2400 usable units of 1 cm; each page takes 2399 of them.
  const struct {
    const char* Case;
    double MaxDepth;
    bool OK;
    qint32 Pages;
  } cases[] = {
      {"a short well on one page", 7, true, 1},
      {"just over one page", 23.99, true, 2},
      {"exactly a thousand pages", 23989.99, true, 1000},
      {"a thousand and one pages", 23990, false, 0},
  };
  for (const auto& c : cases) {
    CalculateMaster(c.MaxDepth);
    EXPECT_EQ(Well->CalcOK, c.OK) << c.Case;
    if (c.OK) {
      EXPECT_EQ(Well->CALC_GetPageCount(), c.Pages) << c.Case;
    } else {
      EXPECT_EQ(Well->CalcError, 4) << c.Case;
    }
  }
  CalculateMaster(30);
  ASSERT_TRUE(Well->CalcOK);
  EXPECT_EQ(Well->YWideForUse, 2400);
  // Page n runs from (n - 1) to n times the usable height, at most to the well's bottom.
  const struct {
    qint32 Page;
    double Begin, End;
  } pages[] = {{1, 0, 24}, {2, 24, 30}};
  for (const auto& p : pages) {
    EXPECT_NEAR(Well->GetPageBeg(p.Page), p.Begin, 1e-9) << p.Page;
    EXPECT_NEAR(Well->GetPageEnd(p.Page), p.End, 1e-9) << p.Page;
  }
  EXPECT_EQ(Well->GetPageEnd(3), 0);
}

TEST_F(WellBesideALog, AWellStartingAboveDepthZeroGetsRoomAboveItsBaseLine) {
  const struct {
    const char* Case;
    bool AutoRange;
    double MinDepth, RangeFrom;
    qint32 BasePY;
  } cases[] = {
      {"from 2 m above zero", true, -2, 0, 200},
      {"from zero", true, 0, 0, 0},
      {"a range from 1 m above zero", false, 0, -1, 100},
      {"a range below zero", false, -2, 1, 0},
  };
  for (const auto& c : cases) {
    Frame->Scale->SetAutoRange(c.AutoRange);
    Frame->Scale->SetRangeFrom(c.RangeFrom);
    Frame->Scale->SetRangeTo(7);
    Construction(100, c.MinDepth, 7);
    EXPECT_EQ(Well->CalculateBasePY(TWO_System::CreatePage(2100, 2970)), c.BasePY) << c.Case;
  }
}

TEST_F(WellBesideALog, TheMinimumWidthHoldsTheGraphicAndTheTextsAndIsNeverBelow400) {
  const struct {
    const char* Case;
    double Diameter;
    bool DataTexts;
    qint32 Wide;
  } cases[] = {
      {"a thin well", 100, false, 400},
      {"a wide well", 1000, false, 1150},
      {"a thin well with data texts", 100, true, 750},
  };
  for (const auto& c : cases) {
    TVClass_WellText* t = Well->WellParams()->WellText();
    t->WellTextOptions()->SetDrawData(c.DataTexts);
    t->TextBorehole()->SetDrawText(c.DataTexts);
    Construction(c.Diameter, -1, 7);
    qint32 wide = 0;
    double from = -5, to = -5;
    ASSERT_TRUE(Well->GetMinElWide(-1, wide, from, to)) << c.Case;
    EXPECT_EQ(wide, c.Wide) << c.Case;
    // From 0 to the bottom, lengthened by the part above zero.
    EXPECT_EQ(from, 0) << c.Case;
    EXPECT_EQ(to, 8) << c.Case;
  }
  Well->FWellElements->Clear();
  qint32 wide = 0;
  double from = 0, to = 0;
  EXPECT_FALSE(Well->GetMinElWide(-1, wide, from, to));
}

TEST_F(WellBesideALog, WithACentreAxisAChangedGraphicWidthKeepsTheAxisInPlace) {
  Hs()->SetUseCenterAxis(true);
  CalculateFollower(100);
  ASSERT_TRUE(Well->CalcOK);
  EXPECT_EQ(Hs()->LastGraphicWidth(), 100);
  const qint32 x = Well->Basic()->XPos(), w = Well->Basic()->XWide();
  CalculateFollower(300);
  EXPECT_EQ(Well->Basic()->XPos(), x - 100);
  EXPECT_EQ(Well->Basic()->XWide(), w + 100);
  EXPECT_EQ(Hs()->LastGraphicWidth(), 300);
  // Without it the element stays where it is.
  Hs()->SetUseCenterAxis(false);
  CalculateFollower(100);
  EXPECT_EQ(Well->Basic()->XPos(), x - 100);
}

TEST_F(WellBesideALog, ThePositionPointIsTheWellAxisOnTheBaseLine) {
  CalculateFollower(100);
  ASSERT_TRUE(Well->CalcOK);
  // Label column 150, graphic column 100: the axis 200 right of the element.
  qint32 x = 0, y = 0;
  Well->PosPoint2XY(1500, 100, x, y);
  EXPECT_EQ(x, 1300);
  EXPECT_EQ(y, 100);
}

TEST_F(WellBesideALog, WhileDraggedItShowsItsEdgesAndItsGraphicColumn) {
  CalculateFollower(100);
  ASSERT_TRUE(Well->CalcOK);
  const auto rectangles = [&](quint8 ACorner) {
    TVRecordingDeviceContext dc;
    Well->DrawFaks(&dc, 0, TWO_System::CreatePage(2100, 2970), ACorner, 10, 20);
    QStringList out;
    for (const QString& c : dc.Calls)
      if (c.startsWith(S("Rectangle"))) out << c;
    return out;
  };
  // The label column (150) grew the element to the left: it starts at 1150. Moved by
  // (10, 20): the graphic column from 1310 to 1410 (the device rectangle ends one
  // further).
  EXPECT_EQ(Well->Basic()->XPos(), 1150);
  const QStringList moved = rectangles(0);
  ASSERT_FALSE(moved.isEmpty());
  EXPECT_EQ(moved.last(), S("Rectangle 1310,120,1411,2621"));
  // A corner being moved draws the plain placeholder only.
  const QStringList corner = rectangles(4);
  EXPECT_FALSE(corner.contains(S("Rectangle 1310,120,1411,2621")));
}

TEST_F(WellBesideALog, ItsParameterListSaysWhyItMayBeEmpty) {
  QString hint;
  EXPECT_TRUE(Well->BuildParameterTree(Well->WellParams()->WellText()->TextFilter(), 3, nullptr, hint));
  EXPECT_EQ(hint, S("This list contains no values, when the current graphic element is not linked to an object."));
}

TEST_F(WellBesideALog, ItGivesTheScaleAndWideningToTextMacros) {
  Hs()->SetScale(25);
  Hs()->SetBoreHolePercent(50);
  Construction(100, 0, 7);
  TLTO_CalculatedLocTypeVars vars;
  vars.SetValue(5, S("kept"));
  Well->INFO_AddMacroParameters(&vars);
  EXPECT_EQ(vars.GetValue(4), S("1:25"));
  EXPECT_EQ(vars.GetValue(5), S("kept"));
  EXPECT_EQ(vars.GetValue(6).length(), 4);
  EXPECT_TRUE(vars.GetValue(6).startsWith(S("1")));
  // No casing string: length 0.
  EXPECT_EQ(vars.GetValue(24).left(1), S("0"));
}

// The document's text macros 76 and 77 name the versions its frame's log and well show.
TEST_F(WellBesideALog, TheDocumentsMacrosNameTheVersionsOfItsLogAndWell) {
  // The pool's borehole type keeps no layer versions, so its log names none.
  const QString layerVersion = Log->GetBoreholeVersionName();
  for (const char* version : {"", "2019"}) {
    Well->WellParams()->WellSourceOptions()->SetWellSource_VersionName(S(version));
    TLTO_CalculatedLocTypeVars vars;
    Graphic->INFO_AddMacroParameters(&vars);
    EXPECT_EQ(vars.GetValue(76), layerVersion) << version;
    EXPECT_EQ(vars.GetValue(77), Well->GetWellVersionName()) << version;
  }
  EXPECT_EQ(Graphic->WellVersionName(), S("2019"));
  EXPECT_EQ(Graphic->BoreholeVersionName(), layerVersion);
  // Without an object the well names no version, and without a well nothing asks it.
  Frame->Objects.clear();
  TLTO_CalculatedLocTypeVars none;
  Graphic->INFO_AddMacroParameters(&none);
  EXPECT_EQ(none.GetValue(77), QString());
  Frame->Objects = {Loaded};
  Frame->GetGroupObjects()->FreeCollectionItem(Well);
  Well = nullptr;
  EXPECT_EQ(Graphic->WellVersionName(), QString());
}

TEST_F(WellBesideALog, ThePicturesAreMadeWithTheElementsTranslationTypesAndCopiesOfItsOptions) {
  const qint32 tableTRC = Loaded->LoadedObject->TRC_GetASBDrvNumb();
  const struct {
    const char* Case;
    quint8 WellTRC, TextTRC;
    qint32 Sign, Text;
  } cases[] = {
      {"both from the object's well table", 0, 0, tableTRC, tableTRC},
      {"both from the settings", 5, 7, 5, 7},
  };
  for (const auto& c : cases) {
    TVClass_Well* w = Well->WellParams();
    w->WellGraphicOptions()->SetWellTRC(c.WellTRC);
    w->WellText()->WellTextOptions()->SetTextTRC(c.TextTRC);
    w->WellText()->WellTextOptions()->SetDrawDepth(true);
    Hs()->SetBoreHolePercent(20);
    Well->CreateElementPictures();
    EXPECT_EQ(Well->SignTRC, c.Sign) << c.Case;
    EXPECT_EQ(Well->TextTRC, c.Text) << c.Case;
    const TSVO_DrawWellElements& e = *Well->FWellElements;
    EXPECT_EQ(e.SignLanguageID, c.Sign) << c.Case;
    EXPECT_EQ(e.TextLanguageID, c.Text) << c.Case;
    EXPECT_EQ(e.BoreHolePercent, 20) << c.Case;
    EXPECT_EQ(e.WellGraphicOptions()->WellTRC(), c.WellTRC) << c.Case;
    EXPECT_TRUE(e.WellTextOptions()->DrawDepth()) << c.Case;
    // The copies are the element's own: changing them leaves the settings alone.
    e.WellGraphicOptions()->SetWellTRC(9);
    EXPECT_EQ(w->WellGraphicOptions()->WellTRC(), c.WellTRC) << c.Case;
  }
}

TEST_F(WellBesideALog, WithoutAnObjectTheNoDataMarkIsBlue) {
  Frame->Objects.clear();
  Construction(100, 0, 7);
  Well->CalcDraw(nullptr);
  EXPECT_FALSE(Well->CalcOK);
  EXPECT_EQ(ErrorBoxColour(NoDataMarksOf(Well)), 0xFF0000);
  // Without no-data marks nothing is drawn.
  TVRecordingDeviceContext dc;
  TVL_DrawOptions options;
  options.NoDataScreen = false;
  Well->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), options);
  EXPECT_EQ(ErrorBoxColour(dc.Calls), -1);
}

}  // namespace
int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
