// The object a time-line source link's series shows, as the chart element of its frame
// answers it: the element's own object, or in a multi-object frame the object its data
// source names.

#include <gtest/gtest.h>

#include "../../data/objects/object_fixture.h"
#include "../elements/element_fixtures.h"
#include "core/messages.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "graphics/charts/draw_vd_chart.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/document/graphic.h"
#include "graphics/timelines/regression/time_line_regression.h"
#include "graphics/timelines/timeline/time_line_series.h"
#include "graphics/timelines/timeline/time_line_source_link.h"
#include "framework/persistent/message_tables.h"

namespace {

using S = QString;

// Checks which object a regression's source link reports for the data series it names. MakeChart
// builds a frame with two loaded objects, a chart, the series "level" and a regression linked to
// it, and hands back the link. CollectSourceObjectInfo then goes from the link to the series and
// on to the frame, and leaves its answer in FSourceObjectInfo, which the tests read. The frame
// kind and the object number in the series' data source decide which object is meant.
struct TCase {
  const char* Name;
  TVL_OType FrameKind;
  quint16 ObjectNumber;  // of the series' data source
  bool Found;
  const char* Project;
  const char* MesPoint;
  const char* ObjectName;
};

class TimeLineSourceObjects : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    object_test::InitRegistry();
    LoadMessageTables();
  }
  // A chart in a frame of the kind holding two boreholes, made as the stored-object
  // operations make them, and a regression over the series "level".
  TVClass_TimeLineSourceLink* MakeChart(TVL_OType AFrameKind, quint16 AObjectNumber) {
    // Called once per case, so it starts by dropping the previous setup; the old graphic goes
    // first, while the objects its frame points to still exist.
    Graphic = TVClass_Graphic::CreateRoot();
    Loaded.clear();
    TTestFrame* frame = AddKind<TTestFrame>(Graphic->GetGraphicObjects(), AFrameKind, S("frame"));
    for (const auto& [project, id, mesPoint, name] :
         {std::tuple{S("AB12CD"), 17, S("MP-17"), S("B 17")}, std::tuple{S("EF34GH"), 18, S("MP-18"), S("B 18")}}) {
      auto o = TVClass_VardokObject::Empty_Create();
      o->RUNTIME_Initialisation(project, id, Defs.get(), S("BOR"));
      auto loaded = TVClass_LoadedVardokObject::CreateRoot();
      // The wrapper takes the object over from the unique pointer; Loaded in turn owns the
      // wrapper, and the frame gets a plain pointer.
      loaded->LoadedObject = o.release();
      // Objects, ids, measuring points and names are parallel lists: the same index must mean the
      // same object in each.
      frame->Objects.push_back(loaded.get());
      frame->ObjectIDs << project + S("/") + QString::number(id);
      frame->MesPointIDs << mesPoint;
      frame->ObjectNames << name;
      Loaded.push_back(std::move(loaded));
    }
    auto* chart = frame->GetGroupObjects()->AddClassToCollection<TVClass_DrawVDChart>();
    TVClass_VDTimeLineSeries* series = chart->VDChartParams()->TimeLineDrawSeries()->Series();
    TVClass_VDTimeLineSerie* level = series->AddSerie(gdtlsData, S("level"));
    level->DataSource()->SetMFrameObjIndex(AObjectNumber);
    level->DataSource()->SetFormula(S("$WST:LEVEL$"));
    TVClass_VDTimeLineRegression* regression = series->AddSerie(gdtlsRegression, S("model"))->Regression();
    return regression->RegressionSources()->AddLink(S("level"));
  }
  // Declared first and so destroyed last, because the loaded objects are initialised with a
  // pointer to it.
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs = object_test::MakeDefinitions();
  std::unique_ptr<TVClass_Graphic> Graphic;
  std::vector<std::unique_ptr<TVClass_LoadedVardokObject>> Loaded;
};

TEST_F(TimeLineSourceObjects, TheObjectOfTheSeries) {
  // Object numbers count from 1, and 0 means every object, which gives no single answer. In a
  // single-object frame the number is ignored: 2 still yields the first object.
  const std::vector<TCase> cases = {
      {"single-object frame: the element's object", VLOT_SObjectFrame, 2, true, "AB12CD", "MP-17", "B 17"},
      {"multi-object frame: the second object", VLOT_MObjectFrame, 2, true, "EF34GH", "MP-18", "B 18"},
      {"multi-object frame: the first object", VLOT_MObjectFrame, 1, true, "AB12CD", "MP-17", "B 17"},
      {"multi-object frame: every object", VLOT_MObjectFrame, 0, false, "", "", ""},
      {"multi-object frame: beyond the objects", VLOT_MObjectFrame, 3, false, "", "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TVClass_TimeLineSourceLink* link = MakeChart(c.FrameKind, c.ObjectNumber);
    EXPECT_EQ(link->CollectSourceObjectInfo(), c.Found);
    // The info exists even when no object is found; its fields are then empty.
    ASSERT_NE(link->FSourceObjectInfo, nullptr);
    const TSourceObjectInfo& info = *link->FSourceObjectInfo;
    EXPECT_EQ(info.PRJID, c.Project);
    EXPECT_EQ(info.INVID, c.MesPoint);
    EXPECT_EQ(info.ObjName, c.ObjectName);
    EXPECT_EQ(info.UsedParam, c.Found ? S("$WST:LEVEL$") : S());
    // Finding no single object is not reported as a problem, unlike a missing series.
    EXPECT_TRUE(info.ProblemText.isEmpty());
  }
}

TEST_F(TimeLineSourceObjects, AMissingSeriesIsAProblemAndEachCallStartsAfresh) {
  TVClass_TimeLineSourceLink* link = MakeChart(VLOT_SObjectFrame, 1);
  // A successful call first, so that the empty project id after the second one proves that the old
  // answer was dropped.
  ASSERT_TRUE(link->CollectSourceObjectInfo());
  link->SetSourceSeriesName(S("rain"));
  EXPECT_FALSE(link->CollectSourceObjectInfo());
  EXPECT_TRUE(link->FSourceObjectInfo->PRJID.isEmpty());
  EXPECT_EQ(link->FSourceObjectInfo->ProblemText, GetMsgTextFmt(8582, {S("rain")}));
}

TEST_F(TimeLineSourceObjects, AFrameWithoutObjectsGivesNone) {
  TVClass_TimeLineSourceLink* link = MakeChart(VLOT_SObjectFrame, 1);
  auto* frame = dynamic_cast<TTestFrame*>(link->GetParentClass(TTestFrame::StaticClass()));
  ASSERT_NE(frame, nullptr);
  // The lists of ids and names stay filled, so the empty answer shows that the objects themselves
  // decide.
  frame->Objects.clear();
  EXPECT_FALSE(link->CollectSourceObjectInfo());
  EXPECT_TRUE(link->FSourceObjectInfo->ObjName.isEmpty());
  EXPECT_TRUE(link->FSourceObjectInfo->ProblemText.isEmpty());
}

}  // namespace
