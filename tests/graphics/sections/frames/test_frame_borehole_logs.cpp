// Layouts whose object frames hold a depth scale and a borehole log, filled by portal
// requests from the boreholes of the SQLite pool: which object a frame binds, what its
// log shows on the page, and how a multi-object frame lines its logs up by elevation.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../elements/element_fixtures.h"
#include "framework/classes/translation_types.h"
#include "data/databases/database.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query.h"
#include "data/queries/query_database_hooks.h"
#include "graphics/document/graphic.h"
#include "graphics/document/portal.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/draw_depth_scale.h"
#include "graphics/logs/elements/draw_log.h"
#include "graphics/logs/elements/log_settings.h"
#include "model/tables/log_pictures.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/world_system.h"
#include "graphics/sections/frame_query.h"
#include "graphics/sections/frames/object_frames.h"
#include "master_query_fixture.h"
#include "support/borehole_pool.h"
#include "support/pool_layout_fixture.h"
#include "support/gui_test_main.h"
#include "support/reference_drawings.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

class FrameBoreholeLogs : public TPoolLayoutTest {
 protected:
  // A frame of the kind over ARect with a depth scale at its left and a log beside it.
  template <class TFrame>
  TVClass_DrawLog* AddFrameWithLog(const QRect& ARect, TFrame*& AFrame) {
    AFrame = Graphic->GetGraphicObjects()->AddClassToCollection<TFrame>();
    AFrame->SetElementRectangle(ARect);
    AFrame->Basic()->SetLayer(1);
    // Naming the scale's type links its class into the test.
    auto* scale = dynamic_cast<TVClass_DrawDepthScale*>(AFrame->GroupObjects()->AddClassToCollection(228));
    if (!scale) return nullptr;
    scale->SetElementRectangle(QRect(ARect.left() + 20, ARect.top() + 100, 200, ARect.height() - 200));
    scale->Basic()->SetLayer(1);
    AFrame->SetScale(100);
    return AddLog(AFrame, QRect(ARect.left() + 400, ARect.top() + 100, 600, ARect.height() - 200));
  }
  static TVClass_DrawLog* AddLog(TVClass_GraphicGroup* AFrame, const QRect& ARect) {
    auto* log = dynamic_cast<TVClass_DrawLog*>(AFrame->GroupObjects()->AddClassToCollection(178));
    if (!log) return nullptr;
    log->SetElementRectangle(ARect);
    log->Basic()->SetLayer(1);
    return log;
  }

  // A multi-object frame with a depth scale and three logs side by side, the n-th
  // showing the frame's n-th object.
  std::vector<TVClass_DrawLog*> AddThreeLogFrame(TVClass_MObjectFrame*& AFrame) {
    std::vector<TVClass_DrawLog*> logs{AddFrameWithLog(QRect(100, 100, 1900, 1200), AFrame)};
    if (!logs[0]) return {};
    logs[0]->SetElementRectangle(QRect(500, 200, 450, 1000));
    for (qint32 i = 1; i < 3; ++i) logs.push_back(AddLog(AFrame, QRect(500 + 500 * i, 200, 450, 1000)));
    for (qint32 i = 0; i < 3; ++i) {
      if (!logs[i]) return {};
      logs[i]->LogParams()->LogDataSource()->SetMFrameObjIndex(i + 1);
    }
    return logs;
  }

  // A portal request without ids giving the master query (and any query "Rows") its
  // parameter.
  void RequestFromObjectNumber(qint32 ANumber) {
    TVO_PortalData portal;
    for (const char* name : {"objects", "rows"})
      portal.PortalQueries.push_back(std::make_unique<TVO_PortalQuery>(
          TVO_PortalQuery{S(name), {S("Param1=") + QString::number(ANumber)}}));
    Graphic->PORTAL_DataToLayout(portal);
    Graphic->CalcAllDraw();
  }

  // The layout's page drawn for a printer, as the graphic's image output draws it.
  void Draw(TVDeviceContext& ADC, const TWO_System& AWorld) {
    TVL_DrawOptions options;
    InitDrawOptions(Graphic->ActLayer(), options);
    options.OutDest = VLDT_Printer;
    options.DrawGroup = false;
    options.ClipRect = Graphic->GetFullPageRect();
    Graphic->GetGraphicObjects()->DrawAll(&ADC, nullptr, AWorld, options);
  }

  // The page as the portal's image, at one page unit a pixel.
  QImage Page() {
    const QRect page = Graphic->GetFullPageRect();
    return Graphic->CreateBitmap(page, page.width(), page.height(), 4, 1, false, VLDT_Printer);
  }

  // Whether most pixels of the log's column between the depths have the picture's back colour.
  static bool ColumnShowsPicture(const QImage& AImage, const TVClass_DrawLog& ALog, qint32 APicture, qint32 ATop,
                                 qint32 ABottom) {
    const quint32 back = ALog.FLayerPics->Item(APicture)->FillSign.GetMainBackColor();
    const QRgb expected = qRgb(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF);
    const qint32 left = ALog.Basic()->BeginPX() + 5, right = ALog.Basic()->XPos() + ALog.InnerRight - 5;
    qint32 matching = 0, all = 0;
    for (qint32 y = ATop; y < ABottom; y += 7)
      for (qint32 x = left; x < right; x += 3, ++all) matching += AImage.pixel(x, y) == expected;
    return all > 0 && matching > all / 2;
  }

};

TEST_F(FrameBoreholeLogs, ASingleObjectFrameShowsTheLogOfTheFirstRequestedObject) {
  TVClass_SObjectFrame* frame = nullptr;
  TVClass_DrawLog* log = AddFrameWithLog(QRect(100, 100, 1900, 2700), frame);
  ASSERT_NE(log, nullptr);
  const struct {
    const char* What;
    QStringList Ids;
    qint32 Bound;
  } cases[] = {{"one id", {Id(1)}, 1}, {"two ids", {Id(3), Id(1)}, 3}};
  for (const auto& c : cases) {
    Request(c.Ids);
    ASSERT_EQ(frame->DATA_FrameObjectCount(), 1) << c.What;
    ASSERT_NE(frame->DATA_FrameFirstObject(), nullptr) << c.What;
    EXPECT_EQ(frame->DATA_FrameFirstObject()->ObjectINVID(), Id(c.Bound)) << c.What;
    ASSERT_TRUE(log->CalcOK) << c.What << " " << int(log->CalcError);
    ASSERT_EQ(log->PictCount(), qint32(borehole_pool::Boreholes()[c.Bound - 1].Layers.size())) << c.What;
  }
  // B1 at 1:100: clay from 1.5 to 4.0 m fills the column 150 to 400 units below its top.
  Request({Id(1)});
  const qint32 top = log->Basic()->BeginPY();
  EXPECT_TRUE(ColumnShowsPicture(Page(), *log, 1, top + 170, top + 380));
}

// Without object ids the first frame query whose template names destination fields
// runs as master query with the request's values; its first object is bound.
TEST_F(FrameBoreholeLogs, WithoutIdsTheMasterQueryChoosesTheObject) {
  TVClass_SObjectFrame* frame = nullptr;
  TVClass_DrawLog* log = AddFrameWithLog(QRect(100, 100, 1900, 2700), frame);
  ASSERT_NE(log, nullptr);
  AddPlainAndMasterQueries(frame->GetDATA_FrameQueries());
  RequestFromObjectNumber(2);
  ASSERT_NE(frame->DATA_FrameFirstObject(), nullptr);
  EXPECT_EQ(frame->DATA_FrameFirstObject()->ObjectINVID(), Id(2));
  ASSERT_TRUE(log->CalcOK) << int(log->CalcError);
  EXPECT_EQ(log->PictCount(), 2) << "B2's two layers";
}

// The request's parameter stays on a frame query through a refresh or a clear of the
// frame unless the frame is asked to drop it; the query's next run takes what is left.
TEST_F(FrameBoreholeLogs, AFrameDropsItsQueriesParametersOnlyWhenAsked) {
  const struct {
    const char* What;
    bool Multi;
    bool Refresh;
    bool ClearParams;
  } cases[] = {{"single, refresh keeping", false, true, false}, {"single, refresh clearing", false, true, true},
               {"single, clear keeping", false, false, false},  {"single, clear clearing", false, false, true},
               {"multi, refresh keeping", true, true, false},   {"multi, refresh clearing", true, true, true},
               {"multi, clear keeping", true, false, false},    {"multi, clear clearing", true, false, true}};
  for (const auto& c : cases) {
    Graphic = TVClass_Graphic::CreateRoot();
    Graphic->SetIsLayout(true);
    TVClass_SObjectFrame* single = nullptr;
    TVClass_MObjectFrame* multi = nullptr;
    const QRect rect(100, 100, 1900, 2700);
    ASSERT_NE(c.Multi ? AddFrameWithLog(rect, multi) : AddFrameWithLog(rect, single), nullptr) << c.What;
    TObjectFrameGroup* frame = c.Multi ? static_cast<TObjectFrameGroup*>(multi) : single;
    AddPlainAndMasterQueries(frame->GetDATA_FrameQueries());
    // The registry's objects from the number the request gives.
    const QString registry = S("VARDOK_LOC_LOCREG");
    TVClass_VQSingleQuery* rows = frame->GetDATA_FrameQueries()->AddQuery();
    rows->SetQueryName(S("Rows"));
    rows->SetQueryType(gqsqt_UserTemplate);
    rows->GetTables()->AddTable(registry);
    rows->GetTemplateJoin()->SetFrom(registry);
    TVClass_VQAnd* param = rows->GetWhere()->AddOr()->AddAnd(registry + S(".LOCID"), S(">=:?"), true);
    RequestFromObjectNumber(2);
    ASSERT_NE(frame->DATA_FrameFirstObject(), nullptr) << c.What;
    ASSERT_EQ(frame->DATA_FrameFirstObject()->ObjectINVID(), Id(2)) << c.What;
    ASSERT_FALSE(param->RuntimeParam.isEmpty()) << c.What;
    if (c.Refresh)
      frame->DATA_Refresh(c.ClearParams);
    else
      frame->DATA_Clear(c.ClearParams);
    EXPECT_EQ(param->RuntimeParam.isEmpty(), c.ClearParams) << c.What;
    EXPECT_EQ(param->FinalCondition.isEmpty(), c.ClearParams) << c.What;
    const TLoadedSingleQueryResult* result = frame->GetDATA_QueryHelper()->CurrentFrameResultNeeded(
        Pool.Db, rows, tmofot_location, Id(1), nullptr, false, QString());
    ASSERT_NE(result, nullptr) << c.What;
    // B1 is below the kept "from 2"; without a parameter its own row comes back.
    EXPECT_EQ(result->ResultTable()->GetRecordCount(), c.ClearParams ? 1 : 0) << c.What;
  }
}

TEST_F(FrameBoreholeLogs, AMultiObjectFrameStartsTheLowerObjectsLogWithAGap) {
  // B1, B2 and B3 at 12.5, 30.0 and 18.2 m.
  const double elevations[] = {12.5, 30.0, 18.2};
  for (qint32 n = 1; n <= 3; ++n) {
    std::unique_ptr<TVClass_VardokObject> o = Pool.Load(n);
    o->GENDATA_SetFieldContentReal(S("ZCOORDB"), elevations[n - 1], true);
    Pool.Service->OBJECT_SaveData(*Pool.Objects, o.get(), 0);
  }
  TVClass_MObjectFrame* frame = nullptr;
  const std::vector<TVClass_DrawLog*> logs = AddThreeLogFrame(frame);
  ASSERT_EQ(logs.size(), 3u);
  frame->FrameProperties()->FrameElevation()->SetAlignElevation(true);
  TVClass_DrawLog* log = logs[2];
  Request({Id(1), Id(2), Id(3)});
  double elevation = 0;
  ASSERT_TRUE(frame->DATA_FrameAlignElevation(elevation));
  EXPECT_DOUBLE_EQ(elevation, 30.0);
  ASSERT_TRUE(log->CalcOK) << int(log->CalcError);
  ASSERT_GT(log->PictCount(), 1);
  EXPECT_EQ(log->FLayerPics->Item(0)->DrawType, svoldt_nodraw);
  EXPECT_NEAR(log->PictHG(0), 0.0, 1e-9);
  EXPECT_NEAR(log->PictLG(0), 11.8, 1e-9);
  EXPECT_NEAR(log->PictHG(1), 11.8, 1e-9);
}

TEST_F(FrameBoreholeLogs, FixtureLayoutsMatchTheirReferencePictures) {
  TVClass_SObjectFrame* single = nullptr;
  ASSERT_NE(AddFrameWithLog(QRect(100, 100, 1900, 1200), single), nullptr);
  Request({Id(1)});
  const auto draw = [&](TVDeviceContext& DC, const TWO_System& World) { Draw(DC, World); };
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(QSize(2100, 2970), draw, "layout_one_borehole_log", 0.002));

  // Three logs side by side in a multi-object frame, one object each.
  Graphic = TVClass_Graphic::CreateRoot();
  Graphic->SetIsLayout(true);
  TVClass_MObjectFrame* multi = nullptr;
  ASSERT_EQ(AddThreeLogFrame(multi).size(), 3u);
  Request({Id(1), Id(2), Id(3)});
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(QSize(2100, 2970), draw, "layout_three_borehole_logs", 0.002));
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
