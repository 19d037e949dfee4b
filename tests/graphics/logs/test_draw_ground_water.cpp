// The ground-water element beside a borehole log: its levels from the stored borehole,
// where marks, ticks and texts land when levels lie close together, which levels get
// arrows and connecting lines, and its answers without a master or without data.

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "data/objects/vardok_object.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/legend_items.h"
#include "graphics/logs/elements/draw_ground_water.h"
#include "graphics/logs/elements/ground_water_settings.h"
#include "model/tables/log_pictures.h"
#include "graphics/logs/pool_log_fixture.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/world_system.h"
#include "model/tables/field_def.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/gui_test_main.h"
#include "support/reference_drawings.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

QStringList Starting(const QStringList& AShapes, const char* APrefix) {
  QStringList out;
  for (const QString& s : AShapes)
    if (s.startsWith(S(APrefix))) out << s;
  return out;
}

struct TLevel {
  double LG;
  quint8 GWType;
  const char* Txt;
  qint32 SNumb;
};

// The ground-water element beside the pool's log, 400 wide from x 1300. One metre is
// 100 page units below the log's top at 100.
class GroundWaterBesideALog : public PoolBoreholeLog {
 protected:
  void SetUp() override {
    PoolBoreholeLog::SetUp();
    if (HasFatalFailure()) return;
    Water = dynamic_cast<TVClass_DrawGWater*>(Frame->GetGroupObjects()->AddClassToCollection(279));
    ASSERT_NE(Water, nullptr);
    Water->SetElementRectangle(QRect(1300, 100, 400, 2500));
    Water->Basic()->SetLayer(1);
    // The final depth of the general data stands for one plain level at 7 m.
    Source()->SetDataSource(S("$FINDEPTH$"));
    Graphics()->SetShowInLegend(true);
    Graphics()->SetDrawSymbol(true);
    Graphics()->SetDrawTicks(true);
    Graphics()->SetDrawToLeft(true);
    Graphics()->Ticks()->SetStyle(1);
    Graphics()->Symbols()->SetStyle(1);
    Texts()->SetDrawDepth(true);
    Texts()->SetDrawData(true);
    Texts()->SetDecimals(2);
  }

  TVClass_GWaterSource* Source() const { return Water->GWaterParams()->GWaterDataSource(); }
  TVClass_GWaterTextOptions* Texts() const { return Water->GWaterParams()->TextOptions(); }
  TVClass_GWaterGraphicOptions* Graphics() const { return Water->GWaterParams()->GraphicOptions(); }

  void Calculate() {
    CalculateLog();
    Water->CreateElementPictures();
    Water->CalcDraw(nullptr);
  }
  // The borehole's levels replaced by these, calculated with marks at least 40 apart.
  void Levels(const std::vector<TLevel>& ALevels, qint32 ADrawTRC = 1) {
    Calculate();
    ASSERT_TRUE(Water->HasPict());
    Water->GWPics->Clear();
    for (const TLevel& l : ALevels)
      Water->GWPics->Insert(
          std::make_unique<TSVO_GWaterPic>(l.LG, l.GWType, QString(), S(l.Txt), QString(), l.SNumb, -1, nullptr));
    Water->DrawTRC = ADrawTRC;
    Water->CalcDraw(nullptr);
    ASSERT_TRUE(Water->CalcOK);
    Water->ATextHigh = 40;
  }

  QStringList Exported() { return ExportedOf(Water); }
  QStringList DrawnWithNoDataMarks() { return NoDataMarksOf(Water); }

  TVClass_DrawGWater* Water = nullptr;
};

// The shapes at the arrow column (60 right of the element's left edge).
QStringList ArrowColumn(const QStringList& AShapes) {
  QStringList out;
  for (const QString& s : AShapes)
    if (s.startsWith(S("O 1345,")) || s.startsWith(S("O 1360,"))) out << s;
  return out;
}

// The y of the text starting with APrefix at the text column; -1 when not written.
qint32 TextY(const QStringList& AShapes, const QString& APrefix) {
  for (const QString& s : AShapes)
    if (s.startsWith(S("T ") + APrefix)) return s.section(u',', -1).toInt();
  return -1;
}

TEST_F(GroundWaterBesideALog, TheBoreholesLevelIsMarkedAtItsDepth) {
  Calculate();
  ASSERT_TRUE(Water->HasPict());
  ASSERT_EQ(Water->GWPics->Count(), 1);
  EXPECT_DOUBLE_EQ(Water->GWPics->Item(0)->LG, 7.0);
  EXPECT_TRUE(Water->CalcOK);
  // The measured text is lower than a sign and the gap below it.
  EXPECT_EQ(Water->ATextHigh, 40);
  EXPECT_EQ(Water->INFO_GetDepthUnitSymbol(), S("m"));
  // Drawn to the left: the tick from the left edge, bent only at the right end; the sign
  // 15 right of the edge with its tip on the level; the depth at the text column.
  const QStringList shapes = Exported();
  EXPECT_EQ(Starting(shapes, "O 1300,800").value(0), S("O 1300,800,1680,800"));
  EXPECT_TRUE(shapes.contains(S("C 1315,800,1330,770,1300,770"))) << shapes.join(u'\n').toStdString();
  EXPECT_EQ(TextY(shapes, S("7.00@1380")), 800);
  TVL_ProblemInfo problem;
  Water->GetProblemInfo(problem);
  EXPECT_NE(problem.TheProblem, 1239);
}

// The borehole's own ground-water table: its dated level at 2.3 m, the tick and the depth
// 230 below the log's top, the date on the line below and the mark of the table's convention.
TEST_F(GroundWaterBesideALog, TheBoreholesGroundWaterTableMarksItsLevelAtItsDepth) {
  Source()->SetDataSource(S("BOREGW"));
  Calculate();
  ASSERT_TRUE(Water->HasPict());
  ASSERT_EQ(Water->GWPics->Count(), 1);
  EXPECT_DOUBLE_EQ(Water->GWPics->Item(0)->LG, 2.3);
  EXPECT_EQ(Water->GWPics->Item(0)->GWType, 1);
  EXPECT_EQ(Water->DrawTRC, 2);
  ASSERT_TRUE(Water->CalcOK);
  EXPECT_EQ(Water->INFO_GetDepthUnitSymbol(), S("m"));
  const QStringList shapes = Exported();
  EXPECT_EQ(Starting(shapes, "O 1300,330").value(0), S("O 1300,330,1680,330")) << shapes.join(u'\n').toStdString();
  // The convention's mark, wider than the plain one: the texts start further right.
  EXPECT_TRUE(shapes.contains(S("C 1330,330,1345,310,1315,310"))) << shapes.join(u'\n').toStdString();
  EXPECT_EQ(TextY(shapes, S("2.30 @1410")), 330) << shapes.join(u'\n').toStdString();
  EXPECT_EQ(TextY(shapes, S("03.02.2021@1410")), 340) << shapes.join(u'\n').toStdString();
}

// Every record of the table is one level at its depth, its kind's mark from the code of
// its kind, an unknown or missing kind a plain level; the highest level a layer query
// takes is the shallowest encountered one.
TEST_F(GroundWaterBesideALog, EachRecordOfTheGroundWaterTableIsALevelOfItsKind) {
  TVClass_VardokObject* object = Loaded->LoadedObject;
  TVClass_Table* table = object->TABLES_FindTable(S("BOREGW"));
  ASSERT_NE(table, nullptr);
  const struct {
    const char* Depth;
    const char* Kind;
  } added[] = {{"3.1", "GWR"}, {"1.8", "GWS"}, {"4.05", "GWF"}, {"5", "GWE"}, {"6.5", "XX"}, {"6.8", ""}};
  for (const auto& a : added) {
    TVClass_Record* r = table->AppendObjectRecord();
    r->SetValue(S("WDSTGW"), S(a.Depth));
    r->SetValue(S("GWTYPE"), S(a.Kind));
  }
  TSVO_GWaterPics pics;
  qint32 drawType = -1;
  ASSERT_TRUE(object->GWATER_CalculatePictures(S("BOREGW"), pics, drawType));
  EXPECT_EQ(drawType, 2);
  const struct {
    double Depth;
    qint32 Type;
    bool Dated;
  } expected[] = {{1.8, 3, false}, {2.3, 1, true}, {3.1, 4, false}, {4.05, 2, false},
                  {5, 6, false},   {6.5, 0, false}, {6.8, 0, false}};
  ASSERT_EQ(pics.Count(), qint32(std::size(expected)));
  for (qint32 i = 0; i < pics.Count(); ++i) {
    EXPECT_DOUBLE_EQ(pics.Item(i)->LG, expected[i].Depth) << i;
    EXPECT_EQ(pics.Item(i)->GWType, expected[i].Type) << i;
    EXPECT_EQ(pics.Item(i)->Txt.startsWith(u'\r') && pics.Item(i)->Txt.contains(S("2021")), expected[i].Dated)
        << i << " " << pics.Item(i)->Txt.toStdString();
    ASSERT_NE(pics.Item(i)->DBFieldDef, nullptr) << i;
    EXPECT_EQ(pics.Item(i)->DBFieldDef->Field_Name(), S("WDSTGW")) << i;
  }
  double highest = 0;
  EXPECT_TRUE(object->GWATER_GetHighestValue(S("BOREGW"), highest));
  EXPECT_DOUBLE_EQ(highest, 2.3);
}

TEST_F(GroundWaterBesideALog, TheLegendTakesTheLevelsWhenAskedForGroundWaterAndShown) {
  Calculate();
  const struct {
    quint8 Types;
    bool Shown;
    qint32 Items;
  } cases[] = {{1u << legit_Groundwater, true, 1}, {1u << legit_Consistency, true, 0}, {1u << legit_Groundwater, false, 0}};
  for (const auto& c : cases) {
    Graphics()->SetShowInLegend(c.Shown);
    auto legend = TVClass_LegendItems::CreateRoot();
    Water->LEGEND_AddItems(c.Types, legend.get());
    EXPECT_EQ(legend->Count(), c.Items) << int(c.Types) << c.Shown;
  }
}

TEST_F(GroundWaterBesideALog, TheTextsOfMarksCloserThanATextLineArePushedDown) {
  const struct {
    const char* What;
    TLevel Second;
    qint32 TextY;      // of "2.05", -1 when not written
    const char* Tick;  // the second level's first tick piece, empty when none
  } cases[] = {
      {"plain level 5 below", {2.05, 1, "", 1}, 340, "O 1332,340,1700,340"},
      {"type 8 stays, no tick", {2.05, 8, "", 1}, 305, ""},
      {"type 9 stays, no text", {2.05, 9, "", 1}, -1, "O 1300,305,1680,305"},
      {"far enough", {2.5, 1, "", 1}, 350, "O 1300,350,1680,350"},
  };
  for (const auto& c : cases) {
    Levels({{2.0, 1, "", 0}, c.Second});
    const QStringList shapes = Exported();
    EXPECT_EQ(TextY(shapes, S("2.00@1380")), 300) << c.What;
    EXPECT_EQ(TextY(shapes, S("2.05@1380,")) == -1 ? TextY(shapes, S("2.50@1380")) : TextY(shapes, S("2.05@1380")),
              c.TextY)
        << c.What;
    const QStringList secondTicks = Starting(Starting(shapes, "O 1300,"), "O 1300,3").filter(S(",1680,"));
    if (*c.Tick) {
      EXPECT_TRUE(shapes.contains(S(c.Tick))) << c.What << "\n" << shapes.join(u'\n').toStdString();
    } else {
      // Only the first level's tick.
      EXPECT_EQ(secondTicks, QStringList{S("O 1300,300,1680,300")}) << c.What;
    }
  }
  // The pushed level's sign stays at its depth; its tick runs from there between the
  // signs and the texts down to its texts' line, crossing none of the texts above.
  Levels({{2.0, 1, "", 0}, {2.05, 1, "", 1}});
  const QStringList shapes = Exported();
  EXPECT_TRUE(shapes.contains(S("O 1300,305,1332,305")));
  EXPECT_TRUE(shapes.contains(S("O 1332,305,1332,340")));
  EXPECT_TRUE(shapes.contains(S("O 1332,340,1700,340")));
  EXPECT_TRUE(shapes.contains(S("C 1315,305,1330,275,1300,275")));
}

TEST_F(GroundWaterBesideALog, ASecondDataLinePushesTheNextMarkFurther) {
  Levels({{2.0, 1, "first\rsecond", 0}, {2.05, 1, "", 1}});
  const QStringList shapes = Exported();
  EXPECT_EQ(TextY(shapes, S("2.00 first@1380")), 300);
  const QStringList second = Starting(shapes, "T second@1380,");
  ASSERT_EQ(second.size(), 1) << shapes.join(u'\n').toStdString();
  // The second line's height comes on top of the least distance.
  const qint32 y = TextY(shapes, S("2.05@1380"));
  EXPECT_GT(y, 340);
  EXPECT_LT(y, 400);
}

TEST_F(GroundWaterBesideALog, ALevelPushedBelowTheBottomIsNotDrawnAndLaterOnesFollowTheLastDrawn) {
  // Bottom at y 400.
  Water->SetElementRectangle(QRect(1300, 100, 400, 300));
  Levels({{2.0, 1, "", 0}, {2.7, 1, "", 1}, {2.75, 1, "", 2}, {2.9, 1, "", 3}, {2.95, 8, "", 4}});
  const QStringList shapes = Exported();
  EXPECT_EQ(TextY(shapes, S("2.00@")), 300);
  EXPECT_EQ(TextY(shapes, S("2.70@")), 370);
  // 2.75 and 2.9 would come 40 below 2.70's mark, past the bottom.
  EXPECT_EQ(TextY(shapes, S("2.75@")), -1);
  EXPECT_EQ(TextY(shapes, S("2.90@")), -1);
  // A level that is never pushed is drawn where it lies.
  EXPECT_EQ(TextY(shapes, S("2.95@")), 395);
}

TEST_F(GroundWaterBesideALog, ALevelWithoutADepthIsLeftOut) {
  Levels({{std::nan(""), 7, "", 1}, {2.0, 1, "", 1}});
  const QStringList shapes = Exported();
  EXPECT_EQ(TextY(shapes, S("2.00@1380")), 300);
  for (const QString& shape : shapes) EXPECT_FALSE(shape.contains(S("nan"), Qt::CaseInsensitive)) << shape.toStdString();
  EXPECT_TRUE(ArrowColumn(shapes).isEmpty());
}

TEST_F(GroundWaterBesideALog, ArrowsAndLinesJoinLevelsThatBelongTogether) {
  const struct {
    const char* What;
    std::vector<TLevel> Levels;
    qint32 DrawTRC;
    bool DrawSymbol;
    QStringList Shapes;
  } cases[] = {
      {"fallen from the level above",
       {{2.0, 1, "", 1}, {3.0, 2, "", 1}},
       1,
       true,
       {S("O 1345,370,1360,400"), S("O 1360,400,1375,370"), S("O 1345,300,1360,330"), S("O 1360,330,1375,300"),
        S("O 1360,400,1360,330")}},
      {"fallen under the large signs", {{2.0, 1, "", 1}, {3.0, 2, "", 1}}, 2, true, {}},
      {"fallen without symbols", {{2.0, 1, "", 1}, {3.0, 2, "", 1}}, 1, false, {}},
      {"risen from the level below",
       {{2.0, 3, "", 1}, {3.0, 1, "", 1}},
       1,
       true,
       {S("O 1345,330,1360,300"), S("O 1360,300,1375,330"), S("O 1345,400,1360,370"), S("O 1360,370,1375,400"),
        S("O 1360,300,1360,370")}},
      {"much layered",
       {{2.0, 1, "", 1}, {3.0, 11, "", 1}},
       1,
       true,
       {S("O 1345,370,1360,400"), S("O 1360,400,1375,370"), S("O 1345,330,1360,300"), S("O 1360,300,1375,330"),
        S("O 1360,400,1360,300")}},
      {"mountain water", {{2.0, 5, "", 1}, {3.0, 13, "", 1}}, 1, true, {S("O 1360,370,1360,300")}},
      {"seeped away",
       {{2.0, 7, "", 1}},
       1,
       true,
       {S("O 1345,370,1360,400"), S("O 1360,400,1375,370"), S("O 1345,300,1360,330"), S("O 1360,330,1375,300"),
        S("O 1360,400,1360,330")}},
      {"plain levels", {{2.0, 1, "", 1}, {3.0, 4, "", 1}}, 1, true, {}},
  };
  for (const auto& c : cases) {
    Graphics()->SetDrawSymbol(c.DrawSymbol);
    Levels(c.Levels, c.DrawTRC);
    const QStringList shapes = Exported();
    EXPECT_EQ(ArrowColumn(shapes), c.Shapes) << c.What << "\n" << shapes.join(u'\n').toStdString();
    if (!c.DrawSymbol) { EXPECT_TRUE(Starting(shapes, "C ").isEmpty()) << c.What; }
  }
}

TEST_F(GroundWaterBesideALog, AutomaticWidthWidensANarrowElementOnly) {
  Graphics()->SetAutoXWide(true);
  for (const auto& [wide, expected] : {std::pair{50, -1}, {900, 900}}) {
    Water->SetElementRectangle(QRect(1300, 100, wide, 2500));
    Calculate();
    ASSERT_TRUE(Water->CalcOK);
    if (expected > 0)
      EXPECT_EQ(Water->Basic()->XWide(), expected);
    else
      EXPECT_GT(Water->Basic()->XWide(), 2 * 15 + 65);
  }
  for (const auto& [asked, wide] : {std::pair{10, 50}, {-1, 200}, {70, 70}}) {
    qint32 w = 0;
    double yBeg = 1, yEnd = 1;
    Water->GetMinElWide(asked, w, yBeg, yEnd);
    EXPECT_EQ(w, wide) << asked;
    EXPECT_EQ(yBeg, 0);
    EXPECT_EQ(yEnd, 0);
  }
}

TEST_F(GroundWaterBesideALog, WithoutACalculatedMasterOrWithoutDataItDrawsOnlyItsBox) {
  const struct {
    const char* What;
    bool Master;
    bool MasterCalculated;
    quint8 CalcError;
  } cases[] = {{"no master", false, false, 10}, {"master not calculated", true, false, 1}};
  for (const auto& c : cases) {
    MakeLogUncalculable();
    ASSERT_EQ(Log->CalcOK, c.MasterCalculated) << c.What;
    Frame->Master = c.Master ? Log : nullptr;
    Water->CreateElementPictures();
    Water->CalcDraw(nullptr);
    EXPECT_FALSE(Water->CalcOK) << c.What;
    EXPECT_EQ(Water->CalcError, c.CalcError) << c.What;
    EXPECT_EQ(ErrorBoxColour(DrawnWithNoDataMarks()), 0x0000FF) << c.What;
  }
  // A field without a value gives no levels.
  Frame->Master = Log;
  Source()->SetDataSource(S("$DRILLDAT$"));
  Water->CreateElementPictures();
  Water->CalcDraw(nullptr);
  EXPECT_FALSE(Water->HasPict());
  EXPECT_EQ(ErrorBoxColour(DrawnWithNoDataMarks()), 0xFF00FF);
  TVL_ProblemInfo problem;
  Water->GetProblemInfo(problem);
  EXPECT_EQ(problem.TheProblem, 1239);
  Frame->Objects.clear();
  Frame->ObjectIDs.clear();
  Water->CreateElementPictures();
  EXPECT_EQ(ErrorBoxColour(DrawnWithNoDataMarks()), 0xFF0000);
}

TEST_F(GroundWaterBesideALog, ALogWithItsGroundWaterMatchesItsReferencePicture) {
  Texts()->SetDrawDataExt(true);
  Levels({{1.2, 1, "\r03.02.2021", 1},
          {2.3, 2, "fallen", 1},
          {2.35, 4, "at rest", 2},
          {4.5, 10, "strike", 3},
          {5.5, 7, "seeped", 4}});
  const auto draw = [&](TVDeviceContext& DC, const TWO_System& World) {
    TVL_DrawOptions options;
    options.OutDest = VLDT_Printer;
    Log->DrawToDevice(&DC, nullptr, World, options);
    Water->DrawToDevice(&DC, nullptr, World, options);
  };
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(QSize(2000, 2900), draw, "borehole_log_ground_water", 0.002));
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
