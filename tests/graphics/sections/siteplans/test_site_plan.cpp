// The site plan as a model object in a graphic document: how the stored boreholes enter it
// from a query result or a search table, how it loads their stored objects, its life cycle,
// the full update with the objects' page positions, its stored form, moved projects and the
// quick-view scale element.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../../elements/element_fixtures.h"
#include "core/vardok_error.h"
#include "data/databases/document_structure.h"
#include "data/databases/project_params.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "graphics/document/graphic.h"
#include "graphics/document/site_plan_frame.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/quick_view_config.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/sections/cross_sections.h"
#include "graphics/sections/frames/object_frames.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "graphics/sections/siteplans/site_plan.h"
#include "graphics/sections/siteplans/site_plan_objects.h"
#include "support/gui_test_main.h"
#include "model/database/progress_action.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/borehole_pool.h"

namespace {

using borehole_pool::kProject;

// The default name is the one under which the pool's database is found. Tests pass another name,
// such as "nowhere", to get a project whose database cannot be had.
std::unique_ptr<TVClass_ProjectParams> PoolProject(const QString& ADatabase = QStringLiteral("a"),
                                                   const QString& AProject = kProject) {
  auto params = TVClass_ProjectParams::CreateRoot();
  params->SetPrjID(AProject);
  params->SetPrjDatabaseName(ADatabase);
  return params;
}

// Gives the numbers in the plan's own order, so comparisons check sorting as well as content. A
// plan without an object list gives an empty list.
QList<qint32> LocationsOf(const TVClass_SitePlan& APlan) {
  QList<qint32> ids;
  const TVClass_SitePlanObjects* objects = APlan.SitePlanObjects();
  for (qint32 i = 0; objects && i < objects->Count(); ++i) ids << objects->Object(i)->LocationID();
  return ids;
}

// A master site plan of a layout filled from the pool's boreholes: B1 and B2 located
// 200 m apart, B3 without coordinates.
class SitePlanDocument : public ::testing::Test {
 protected:
  // The order matters: the pool must be open before a plan loads from it, and the default scenes
  // must exist before the start gives them layers. B2 lies 200 m east and 400 m north of B1, the
  // distances behind the page positions expected below. A coordinate pair of 0/0 counts as having
  // none.
  void SetUp() override {
    InitElementTests();
    Pool.Open();
    ASSERT_NE(Pool.Db, nullptr);
    Pool.Locate(1, 3500100, 5800000);
    Pool.Locate(2, 3500300, 5800400);
    Pool.Locate(3, 0, 0);
    Graphic = TVClass_Graphic::CreateRoot();
    // Together with SetUseInLayoutOverview below this makes the plan take its objects from the
    // layout's query result; with either one off, the plan stores its objects itself.
    Graphic->SetIsLayout(true);
    Plan = Graphic->GetObjectAs<TVClass_SitePlan>(9);
    ASSERT_NE(Plan, nullptr);
    Plan->SetUseInLayoutOverview(true);
    Plan->SitePlanScenes()->CheckDefaultScenes();
    // Started: every scene has its layer.
    Plan->SitePlanStartStop();
    // SitePlanStartStop is a toggle, so a test that calls it again stops the plan.
    ASSERT_TRUE(Plan->WorkStarted);
    Query = TVClass_VQQuery::CreateRoot();
    Query->GetQueryResult()->CheckAddProject(PoolProject().get());
  }
  // The cancel flag is global and would stop the fills of later tests if it stayed set. The query
  // and the graphic, whose plan holds objects loaded from the pool, go before the pool is closed.
  void TearDown() override {
    SetLongOperationCancelled(false);
    Query.reset();
    Graphic.reset();
    Pool.Close();
  }
  // Adds a row to the query result, not to the plan; the plan sees it at the next
  // ObjectsFromLayoutOverview. Calling it twice with one number gives two rows, which the
  // duplicate check uses.
  void Hit(qint32 ANumber, const char* AVisName = "") {
    Query->GetQueryResult()->Objects()->AddLocationObject(kProject, ANumber, QString::fromUtf8(AVisName));
  }
  TVClass_SitePlanObject* Object(qint32 AIndex) const { return Plan->SitePlanObjects()->Object(AIndex); }
  TVClass_SitePlanParams* Params() const { return Plan->SitePlanParams(); }

  borehole_pool::TBoreholePool Pool;
  std::unique_ptr<TVClass_Graphic> Graphic;
  // Borrowed from Graphic, so it is invalid once Graphic is reset.
  TVClass_SitePlan* Plan = nullptr;
  std::unique_ptr<TVClass_VQQuery> Query;
};

// Four rows go in and two objects come out. B2 stands first because its easting 3500300 is greater
// than the 3500100 of B1, although B1 was hit first.
TEST_F(SitePlanDocument, AQueryResultFillsThePlanOnceEachWithLoadedObjectsEastFirst) {
  Hit(1, "First");
  Hit(2, "Second");
  Hit(1, "First again");
  Hit(3, "Nowhere");
  Plan->ObjectsFromLayoutOverview(Query->GetQueryResult());
  // The same object twice is added once; the row without coordinates adds nothing.
  EXPECT_EQ(LocationsOf(*Plan), (QList<qint32>{2, 1}));
  ASSERT_EQ(Plan->ProjectList()->Count(), 1);
  EXPECT_EQ(Plan->ProjectList()->Project(0)->PrjID(), kProject);
  const TVClass_SitePlanObject* b2 = Object(0);
  ASSERT_NE(b2->VardokObject, nullptr);
  // The name is read from the stored borehole; the "Second" given in the query row does not reach
  // the plan.
  EXPECT_EQ(b2->LongName(), QStringLiteral("Borehole B2"));
  EXPECT_DOUBLE_EQ(b2->XCoord(), 3500300);
  EXPECT_DOUBLE_EQ(b2->YCoord(), 5800400);
  // No other meridian strip is asked for, so the calculated easting equals the stored one.
  EXPECT_DOUBLE_EQ(b2->XCalcCoord(), 3500300);
  // The requested range is the objects' extent, the frame its rounded form.
  EXPECT_EQ(Params()->MinRP(), 3500100);
  EXPECT_EQ(Params()->MaxRP(), 3500300);
  EXPECT_EQ(Params()->MinHP(), 5800000);
  EXPECT_EQ(Params()->MaxHP(), 5800400);
  // Limits are rounded outward to full 1000 m: 3500300 goes up to 3501000 and 5800400 to 5801000,
  // while 5800000 is already a multiple and stays.
  EXPECT_EQ(Params()->FinalMinR, 3500000);
  EXPECT_EQ(Params()->FinalMaxR, 3501000);
  EXPECT_EQ(Params()->FinalMinH, 5800000);
  EXPECT_EQ(Params()->FinalMaxH, 5801000);
  // Both lie inside the frame and have page positions at 1:25000 (1 m = 0.4 hundredths of a cm).
  for (qint32 i = 0; i < 2; ++i) EXPECT_TRUE(Object(i)->IsInFinalPlan);
  // x counts from the west edge: (3500300 - 3500000) * 0.4 = 120. y counts down from the north
  // edge: (5801000 - 5800400) * 0.4 = 240.
  EXPECT_EQ(b2->FinalPapX, 120);
  EXPECT_EQ(b2->FinalPapY, 240);
  EXPECT_EQ(Object(1)->FinalPapX, 40);
  EXPECT_EQ(Object(1)->FinalPapY, 400);
  // The frame is 1000 m wide and high, and 1000 * 0.4 = 400.
  EXPECT_EQ(Plan->PlanLCMM, 400);
  EXPECT_EQ(Plan->PlanHCMM, 400);
  EXPECT_TRUE(Graphic->IsBadGraph);
}

TEST_F(SitePlanDocument, AnEmptyQueryResultClearsThePlanAndFitsTheDefaultFrame) {
  Hit(1);
  Hit(2);
  Plan->ObjectsFromLayoutOverview(Query->GetQueryResult());
  ASSERT_EQ(Plan->SitePlanObjects()->Count(), 2);
  struct TCase {
    const char* Name;
    bool NilResult;
  };
  // A null result and a result without rows must behave alike: both empty the objects and the
  // projects.
  for (const TCase& c : {TCase{"nil", true}, TCase{"empty", false}}) {
    SCOPED_TRACE(c.Name);
    auto empty = TVClass_VQQuery::CreateRoot();
    Plan->ObjectsFromLayoutOverview(c.NilResult ? nullptr : empty->GetQueryResult());
    EXPECT_EQ(Plan->SitePlanObjects()->Count(), 0);
    EXPECT_EQ(Plan->ProjectList()->Count(), 0);
    // With no object to take an extent from, the frame falls back to 0 to 1000.
    EXPECT_EQ(Params()->MinRP(), 0);
    EXPECT_EQ(Params()->MaxRP(), 1000);
    EXPECT_EQ(Params()->FinalMaxH, 1000);
    // Filling again shows that a cleared plan is still usable, and gives the second case something
    // to clear.
    Plan->ObjectsFromLayoutOverview(Query->GetQueryResult());
    EXPECT_EQ(Plan->SitePlanObjects()->Count(), 2);
  }
}

TEST_F(SitePlanDocument, TheLayoutsQueryResultFillsEverySitePlanAndClearingEmptiesThem) {
  // This plan is added without being started, and it must be filled all the same.
  auto* sub = Graphic->GetObjectAs<TVClass_Siteplans>(14)->AddClassToCollection<TVClass_SitePlan>();
  sub->SetUseInLayoutOverview(true);
  auto* other = Graphic->GetObjectAs<TVClass_Siteplans>(14)->AddClassToCollection<TVClass_SitePlan>();
  // Multi-object frames take the whole result; the plans take it with them.
  Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_MObjectFrame>();
  Hit(1);
  Hit(2);
  // Reset here so that the check below proves that assigning a query result leaves the layout
  // unmarked.
  Graphic->IsBadGraph = false;
  Graphic->AssignVOMObjects(nullptr, Query->GetQueryResult(), 0, false);
  EXPECT_EQ(LocationsOf(*Plan), (QList<qint32>{2, 1}));
  EXPECT_EQ(LocationsOf(*sub), (QList<qint32>{2, 1}));
  EXPECT_EQ(LocationsOf(*other), QList<qint32>{}) << "a plan outside the overview keeps what it has";
  EXPECT_FALSE(Graphic->IsBadGraph);
  // Emptying goes through the document and has to reach the sub plan as well as the master.
  Graphic->DATA_ClearObjects();
  EXPECT_EQ(LocationsOf(*Plan), QList<qint32>{});
  EXPECT_EQ(LocationsOf(*sub), QList<qint32>{});
}

TEST_F(SitePlanDocument, APlanNotUsedInTheOverviewOnlyDropsTheQuickViewSettings) {
  Hit(1);
  Plan->ObjectsFromLayoutOverview(Query->GetQueryResult());
  Plan->SetUseInLayoutOverview(false);
  Params()->QVScaleSetting = true;
  Params()->QVStartSetting = true;
  // For a plan in the overview a null result would clear the objects. Here it must leave borehole
  // 1 in place and reset just the two quick-view flags set above.
  Plan->ObjectsFromLayoutOverview(nullptr);
  EXPECT_FALSE(Params()->QVScaleSetting);
  EXPECT_FALSE(Params()->QVStartSetting);
  EXPECT_EQ(LocationsOf(*Plan), (QList<qint32>{1}));
}

TEST_F(SitePlanDocument, ACancelledRefillEndsAfterTheObjectsAddedSoFar) {
  Hit(1);
  Hit(2);
  // The flag is set before the fill begins, so the loop ends before its first object. The frame is
  // still fitted afterwards, hence the default maximum of 1000.
  SetLongOperationCancelled(true);
  Plan->ObjectsFromLayoutOverview(Query->GetQueryResult());
  EXPECT_EQ(Plan->SitePlanObjects()->Count(), 0);
  EXPECT_EQ(Params()->MaxRP(), 1000);
}

TEST_F(SitePlanDocument, AddingAnObjectNeedsADocumentCoordinatesAndAnOpenDatabase) {
  auto project = PoolProject();
  // Outside a document nothing is added.
  auto loose = TVClass_SitePlan::CreateRoot();
  // A plan without a document answers with null instead of raising, and does not take over the
  // project either.
  EXPECT_EQ(loose->AddSitePlanObject(*project, 1), nullptr);
  EXPECT_EQ(loose->ProjectList()->Count(), 0);
  // No coordinates: no object, no project.
  EXPECT_EQ(Plan->AddSitePlanObject(*project, 3), nullptr);
  EXPECT_EQ(Plan->ProjectList()->Count(), 0);
  // An object the registry does not know raises as the database does.
  EXPECT_THROW(Plan->AddSitePlanObject(*project, 99), std::exception);
  // A database that cannot be had raises and leaves nothing behind.
  auto unknown = PoolProject(QStringLiteral("nowhere"));
  // The refusal must come before the plan is changed; otherwise a project without objects would
  // stay in the list. The two counts below cover the failed calls for 3 and 99 as well.
  EXPECT_THROW(Plan->AddSitePlanObject(*unknown, 1), std::exception);
  EXPECT_EQ(Plan->SitePlanObjects()->Count(), 0);
  EXPECT_EQ(Plan->ProjectList()->Count(), 0);
  // The same plan accepts a valid borehole after the failures, and the names are taken from the
  // object loaded with it.
  TVClass_SitePlanObject* o = Plan->AddSitePlanObject(*project, 1);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->ProjectID(), kProject);
  EXPECT_EQ(o->LocationID(), 1);
  EXPECT_NE(o->VardokObject, nullptr);
  EXPECT_EQ(o->ShortName(), o->VardokObject->GENDATA_GetShortName());
}

TEST_F(SitePlanDocument, ASearchTableFillsThePlanFromItsProjectAndNumberColumns) {
  // Builds a text table whose values are set by position, so each row has to follow the order of
  // the field names given.
  const auto table = [](std::initializer_list<const char*> AFields,
                        std::initializer_list<std::initializer_list<const char*>> ARows) {
    auto t = TVClass_Table::CreateRoot();
    for (const char* f : AFields) t->FieldDefs()->AddTypedField(QString::fromLatin1(f), QString(), vardft_Text, 20);
    for (const auto& row : ARows) {
      TVClass_Record* r = t->AppendObjectRecord();
      qint32 i = 0;
      for (const char* v : row) r->SetValue(i++, QString::fromLatin1(v));
    }
    return t;
  };
  struct TCase {
    const char* Name;
    std::unique_ptr<TVClass_Table> Table;
    QList<qint32> Locations;
  };
  // Kept in a variable of its own because p points into its buffer; a temporary would be gone
  // before the cases are built.
  const QByteArray project = kProject.toLatin1();
  const char* p = project.constData();
  TCase cases[] = {
      {"rows in order, a repeated one once, one without coordinates and one without a number",
       table({"PRJ_ID", "LOCID", "DIST"}, {{p, "1", "5"}, {p, "2", "9"}, {p, "1", "12"}, {p, "3", "1"}, {p, "x", "0"}}),
       {2, 1}},
      {"columns in another order", table({"LOCID", "PRJ_ID"}, {{"2", p}}), {2}},
      {"no object-number column", table({"PRJ_ID", "NR"}, {{p, "1"}}), {}},
      {"no project column", table({"PROJECT", "LOCID"}, {{p, "1"}}), {}},
  };
  for (TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The cases share one plan. The third one expects an empty plan after the second left borehole
    // 2 in it, so a table lacking a needed column must also clear what was there.
    Plan->ObjectsFromTable(Pool.Db, c.Table.get());
    EXPECT_EQ(LocationsOf(*Plan), c.Locations);
    EXPECT_EQ(Plan->ProjectList()->Count(), c.Locations.isEmpty() ? 0 : 1);
    // The table carries no database name; the project gets it from the database passed in.
    if (!c.Locations.isEmpty()) { EXPECT_EQ(Plan->ProjectList()->Project(0)->PrjDatabaseName(), Pool.Db->DatabaseName()); }
  }
}

TEST_F(SitePlanDocument, AGeothermicSearchFillsThePlanAroundTheSearchPoint) {
  // The table holds just the keys. The coordinates are read from the stored boreholes, through the
  // field names passed to the search.
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AddTypedField(QStringLiteral("PRJ_ID"), QString(), vardft_Text, 6);
  table->FieldDefs()->AddTypedField(QStringLiteral("LOCID"), QString(), vardft_Text, 6);
  for (const char* number : {"1", "2"}) {
    TVClass_Record* r = table->AppendObjectRecord();
    r->SetValue(0, kProject);
    r->SetValue(1, QString::fromLatin1(number));
  }
  // The frame is the search point plus and minus the distance, not the extent of the boreholes:
  // 3500200 - 500 = 3499700 and 3500200 + 500 = 3500700. Rounding outward then gives 3499000 to
  // 3501000.
  Plan->ShowGeothermicSearchResult(Pool.Db, *table, QStringLiteral("XCOORD"), QStringLiteral("YCOORD"), 3500200,
                                   5800200, 500);
  EXPECT_EQ(LocationsOf(*Plan), (QList<qint32>{2, 1}));
  EXPECT_EQ(Params()->MinRP(), 3499700);
  EXPECT_EQ(Params()->MaxRP(), 3500700);
  EXPECT_EQ(Params()->MinHP(), 5799700);
  EXPECT_EQ(Params()->MaxHP(), 5800700);
  EXPECT_EQ(Params()->FinalMinR, 3499000);
  EXPECT_EQ(Params()->FinalMaxR, 3501000);
  EXPECT_TRUE(Object(0)->IsInFinalPlan);
  EXPECT_TRUE(Object(1)->IsInFinalPlan);

  // The coordinate fields are the evaluation's.
  Plan->ShowGeothermicSearchResult(Pool.Db, *table, QStringLiteral("YCOORD"), QStringLiteral("XCOORD"), 5800200,
                                   3500200, 500);
  // The field names of the search are kept in the plan's settings, and the coordinates are read
  // anew through them. With the two names exchanged the axes of B1 are exchanged too: x becomes
  // 5800000 and y 3500100.
  EXPECT_EQ(Params()->XCoordFieldName(), QStringLiteral("YCOORD"));
  ASSERT_EQ(Plan->SitePlanObjects()->Count(), 2);
  EXPECT_DOUBLE_EQ(Object(1)->XCoord(), 5800000);
  EXPECT_DOUBLE_EQ(Object(1)->YCoord(), 3500100);
  EXPECT_TRUE(Object(1)->IsInFinalPlan);
}

TEST_F(SitePlanDocument, StartingLoadsTheStoredObjectsCollectingTheErrors) {
  Hit(1);
  Hit(2);
  Plan->ObjectsFromLayoutOverview(Query->GetQueryResult());
  // A copy of the document as it is read back: objects and projects, no stored objects.
  Graphic->SetIsLayout(false);
  TVardokStream s;
  Graphic->SaveVardokClassToStream(s);
  s.SetPosition(0);
  auto back = TVClass_Graphic::CreateRoot();
  back->LoadVardokClassFromStream(s);
  auto* plan = back->GetObjectAs<TVClass_SitePlan>(9);
  ASSERT_EQ(LocationsOf(*plan), (QList<qint32>{2, 1}));
  // The stream holds the plan's entries but not the loaded boreholes; those come with the start.
  ASSERT_EQ(plan->SitePlanObjects()->Object(0)->VardokObject, nullptr);
  // A third object of a project the plan does not know is skipped; a fourth of a project
  // whose database cannot be had fails alone.
  plan->SitePlanObjects()->AddObject(QStringLiteral("XX0001"), 1);
  plan->SitePlanObjects()->AddObject(QStringLiteral("YY0001"), 1);
  plan->ProjectList()->CheckAddProjectParams(PoolProject(QStringLiteral("nowhere"), QStringLiteral("YY0001")).get());
  // A try block is used instead of EXPECT_THROW because the error lines held by the exception are
  // examined.
  try {
    plan->SitePlanStartStop();
    FAIL() << "the failed load raises";
  } catch (const EVardokError& e) {
    QStringList lines;
    GetErrorLines(e, lines);
    EXPECT_FALSE(lines.isEmpty());
  }
  // The error is raised after every object had its turn: the plan counts as started and both good
  // boreholes are loaded, although the call threw. A caller that catches the error has a running
  // plan.
  EXPECT_TRUE(plan->WorkStarted);
  EXPECT_NE(plan->SitePlanObjects()->Object(0)->VardokObject, nullptr);
  EXPECT_NE(plan->SitePlanObjects()->Object(1)->VardokObject, nullptr);
  EXPECT_EQ(plan->SitePlanObjects()->Object(2)->VardokObject, nullptr);
  EXPECT_EQ(plan->SitePlanObjects()->Object(3)->VardokObject, nullptr);
  EXPECT_EQ(plan->SitePlanObjects()->Object(0)->LongName(), QStringLiteral("Borehole B2"));
  // Stopping keeps everything; a stopped plan with objects can be broken off.
  EXPECT_FALSE(plan->CanBreakoff());
  // The second call of the toggle stops the plan. CanBreakoff needs both a stopped plan and
  // objects, so it turns true here and false again once the plan is cleared.
  plan->SitePlanStartStop();
  EXPECT_FALSE(plan->WorkStarted);
  EXPECT_TRUE(plan->CanBreakoff());
  plan->ClearSitePlan();
  EXPECT_FALSE(plan->CanBreakoff());
}

TEST_F(SitePlanDocument, APlanOfTheLayoutOverviewIsStoredWithoutObjectsAndProjects) {
  Hit(1);
  Hit(2);
  Plan->ObjectsFromLayoutOverview(Query->GetQueryResult());
  struct TCase {
    const char* Name;
    bool Layout, Overview;
    qint32 StoredObjects;
  };
  // The objects are left out of the stream when both switches are on. If either is off, the two
  // boreholes and their project are stored.
  const TCase cases[] = {{"layout overview", true, true, 0}, {"not a layout", false, true, 2},
                         {"not in the overview", true, false, 2}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Graphic->SetIsLayout(c.Layout);
    Plan->SetUseInLayoutOverview(c.Overview);
    EXPECT_EQ(Plan->UsesLayoutOverviewObjects(), c.Layout && c.Overview);
    TVardokStream s;
    Graphic->SaveVardokClassToStream(s);
    // The plan in memory keeps them.
    EXPECT_EQ(LocationsOf(*Plan), (QList<qint32>{2, 1}));
    EXPECT_EQ(Plan->ProjectList()->Count(), 1);
    EXPECT_EQ(Plan->SaveSitePlanObjects, nullptr);
    s.SetPosition(0);
    auto back = TVClass_Graphic::CreateRoot();
    back->LoadVardokClassFromStream(s);
    const auto* plan = back->GetObjectAs<TVClass_SitePlan>(9);
    ASSERT_NE(plan, nullptr);
    // A plan read back may have no list at all, which counts as 0 here.
    EXPECT_EQ(plan->SitePlanObjects() ? plan->SitePlanObjects()->Count() : 0, c.StoredObjects);
    EXPECT_EQ(plan->ProjectList() ? plan->ProjectList()->Count() : 0, c.StoredObjects ? 1 : 0);
    EXPECT_EQ(plan->UseInLayoutOverview(), c.Overview);
  }
}

TEST_F(SitePlanDocument, ObjectsOutsideTheFrameHaveNoPagePosition) {
  Hit(1);
  Hit(2);
  Plan->ObjectsFromLayoutOverview(Query->GetQueryResult());
  // Rounding would widen the frame to full 1000 m and take B2 in again, so it is switched off.
  Params()->SetRoundMapLimits(false);
  Params()->SetMinRP(3500000);
  Params()->SetMaxRP(3500200);
  Params()->SetMinHP(5799900);
  Params()->SetMaxHP(5800100);
  Plan->CheckSitePlanObjects(sitecfl_CoordFrame);
  EXPECT_FALSE(Object(0)->IsInFinalPlan);
  ASSERT_TRUE(Object(1)->IsInFinalPlan);
  // Easting (3500100 - 3500000) * 0.4 = 40; northing, from the top edge, (5800100 - 5800000) * 0.4
  // = 40. B2 at 3500300 lies beyond the east limit of 3500200.
  EXPECT_EQ(Object(1)->FinalPapX, 40);
  EXPECT_EQ(Object(1)->FinalPapY, 40);
  // When the frame grows to include the object it is placed.
  Params()->SetMaxRP(3500400);
  Params()->SetMaxHP(5800500);
  Params()->SetSouthernHemisphere(true);
  Params()->SetXPosition(1000);
  Params()->SetYPosition(2000);
  Plan->CheckSitePlanObjects(sitecfl_CoordFrame);
  ASSERT_TRUE(Object(0)->IsInFinalPlan);
  // In the southern hemisphere page y grows with the northing.
  EXPECT_EQ(Object(0)->FinalPapX, 1120);
  EXPECT_EQ(Object(0)->FinalPapY, 2200);
  EXPECT_EQ(Object(1)->FinalPapY, 2040);
}

TEST_F(SitePlanDocument, OnlyChangesOtherThanTheStartMarkTheDocumentChanged) {
  struct TCase {
    TSitePlanChangeFlag Flag;
    bool Changed;
  };
  const TCase cases[] = {{sitecfl_SitePlanStart, false}, {sitecfl_ScaleChanged, true}, {sitecfl_OffsetFrame, true},
                         {sitecfl_AddObjects, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.Flag));
    // The flag stays set once raised, so it is cleared before each case.
    Graphic->IsBadGraph = false;
    Plan->CheckSitePlanObjects(c.Flag);
    EXPECT_EQ(Graphic->IsBadGraph, c.Changed);
  }
  // Outside a document an update does nothing.
  auto loose = TVClass_SitePlan::CreateRoot();
  loose->CheckSitePlanObjects(sitecfl_AddObjects);
  // The size is still 0, so the update returned before it calculated the map.
  EXPECT_EQ(loose->PlanLCMM, 0);
}

TEST_F(SitePlanDocument, MovingTheMapKeepsItsSizeAndMarksTheDocument) {
  Hit(1);
  Plan->ObjectsFromLayoutOverview(Query->GetQueryResult());
  Graphic->IsBadGraph = false;
  Plan->SetSitePlanPosition(300, 450);
  EXPECT_EQ(Params()->XPosition(), 300);
  EXPECT_EQ(Params()->YPosition(), 450);
  EXPECT_TRUE(Graphic->IsBadGraph);
  // Setting the position that is already there must be harmless: it is absolute and does not add
  // up.
  Plan->SetSitePlanPosition(300, 450);
  EXPECT_EQ(Params()->XPosition(), 300);
}

TEST_F(SitePlanDocument, CalculatedCoordinatesFollowTheMeridian) {
  // AddObject creates an entry from project and number alone, so the coordinates are set by hand.
  auto* o = Plan->SitePlanObjects()->AddObject(kProject, 1);
  auto* missing = Plan->SitePlanObjects()->AddObject(kProject, 2);
  o->SetXCoord(3500100);
  o->SetYCoord(5800000);
  missing->SetXCoord(std::numeric_limits<double>::quiet_NaN());
  missing->SetYCoord(5800000);
  Plan->TransGauss();
  EXPECT_EQ(o->XCalcCoord(), 3500100);
  EXPECT_EQ(o->YCalcCoord(), 5800000);
  // Into the strip of 12 degrees: the easting moves to the 4 million strip.
  Params()->SetMeridian(12);
  Plan->TransGauss();
  EXPECT_GE(o->XCalcCoord(), 4000000);
  EXPECT_LT(o->XCalcCoord(), 5000000);
  EXPECT_NE(o->YCalcCoord(), 5800000);
  // A coordinate that is no number stays as it is, without an error.
  EXPECT_TRUE(std::isnan(missing->XCalcCoord()));
  // The northing of the pair is valid, but a pair with one bad half is not converted, so it is
  // taken over unchanged.
  EXPECT_EQ(missing->YCalcCoord(), 5800000);
  // Already in the strip: kept.
  Params()->SetMeridian(9);
  // TransGauss starts from the stored coordinates and not from its previous result, so the exact
  // value returns without rounding error.
  Plan->TransGauss();
  EXPECT_EQ(o->XCalcCoord(), 3500100);
}

TEST_F(SitePlanDocument, MovedProjectsTakeTheirObjectsAlong) {
  Hit(1);
  Hit(2);
  Plan->ObjectsFromLayoutOverview(Query->GetQueryResult());
  auto info = TVClass_DocumentLinksChangeInfo::CreateRoot();
  info->SetDstDatabasename(QStringLiteral("b"));
  // No project is named and no new ID given, so the database name changes while the project IDs
  // stay.
  Plan->ChangeInternalDocumentLinks(info.get());
  EXPECT_EQ(Plan->ProjectList()->Project(0)->PrjDatabaseName(), QStringLiteral("b"));
  EXPECT_EQ(Object(0)->ProjectID(), kProject);
  info->SetSrcProjectID(kProject);
  info->SetDstProjectID(QStringLiteral("NEW001"));
  info->SetDstDatabasename(QStringLiteral("a"));
  // Project list and objects must change together. An object whose project ID is not in the list
  // is skipped when the plan loads its boreholes.
  Plan->ChangeInternalDocumentLinks(info.get());
  EXPECT_EQ(Plan->ProjectList()->Project(0)->PrjID(), QStringLiteral("NEW001"));
  EXPECT_EQ(Object(0)->ProjectID(), QStringLiteral("NEW001"));
  EXPECT_EQ(Object(1)->ProjectID(), QStringLiteral("NEW001"));
}

TEST_F(SitePlanDocument, SubSitePlansAreNoMastersAndBlockThePageOfTheMaster) {
  auto* plans = Graphic->GetObjectAs<TVClass_Siteplans>(14);
  ASSERT_NE(plans, nullptr);
  auto* sub = plans->AddClassToCollection<TVClass_SitePlan>();
  EXPECT_TRUE(Plan->IsMasterSitePlan());
  EXPECT_FALSE(sub->IsMasterSitePlan());
  EXPECT_TRUE(Plan->AllowPreparePage());
  EXPECT_FALSE(sub->AllowPreparePage());
  // An empty sub plan does not stand in the way; the master loses its right to prepare the page as
  // soon as the sub plan holds an object.
  sub->SitePlanObjects()->AddObject(kProject, 1);
  EXPECT_FALSE(Plan->AllowPreparePage());
  EXPECT_TRUE(TVClass_SitePlan::CreateRoot()->AllowPreparePage());
}

TEST_F(SitePlanDocument, ADuplicateIsPlacedOneCentimetreFurtherAndStarted) {
  // A copy starts idle, with the layer numbers of its source.
  Plan->SitePlanStartStop();
  Params()->SetXPosition(500);
  Params()->SetYPosition(300);
  QList<qint32> source;
  for (qint32 i = 0; i < Plan->SitePlanScenes()->Count(); ++i) source << Plan->SitePlanScenes()->Scene(i)->GraphicLayerID();
  // Layer 0 is what a scene has before its first start, so a 0 here would make the comparison
  // below meaningless.
  ASSERT_FALSE(source.contains(0));
  Plan->AfterUserDuplicateCollectionItem(nullptr);
  // Page positions count in hundredths of a centimetre, so one centimetre is 100: 500 becomes 600
  // and 300 becomes 400.
  EXPECT_EQ(Params()->XPosition(), 600);
  EXPECT_EQ(Params()->YPosition(), 400);
  EXPECT_TRUE(Plan->WorkStarted);
  // It draws on layers of its own.
  for (qint32 i = 0; i < Plan->SitePlanScenes()->Count(); ++i) {
    const qint32 layer = Plan->SitePlanScenes()->Scene(i)->GraphicLayerID();
    EXPECT_FALSE(source.contains(layer));
    EXPECT_TRUE(Graphic->LAYER_IsSitePlanLayer(layer));
  }
}

TEST_F(SitePlanDocument, APlanNeverStartedLeavesTheOrdinaryElementsOfTheDocument) {
  auto* sub = Graphic->GetObjectAs<TVClass_Siteplans>(14)->AddClassToCollection<TVClass_SitePlan>();
  sub->SetUseInLayoutOverview(true);
  sub->SitePlanScenes()->CheckDefaultScenes();
  // This is the risky state: the scenes have layer 0, where the user's elements lie too. A plan
  // that removed its drawing by this layer would delete them.
  ASSERT_EQ(sub->SitePlanScenes()->Scene(0)->GraphicLayerID(), 0);
  // The user's own rectangle on the default layer; the plan makes none.
  TVClass_GraphicObjects* list = Graphic->GetGraphicObjects();
  ASSERT_NE(Graphic->OBJECTS_AddRectangle(list, 10, 10, 100, 50, 0, nullptr), nullptr);
  // Counts through the live list at each call, so rectangles added or removed by the plan would
  // both change the number.
  const auto rectangles = [list] {
    qint32 n = 0;
    for (qint32 i = 0; i < list->Count(); ++i)
      if (dynamic_cast<const TVClass_DrawRectangle*>(list->CollectionItemClass(i))) ++n;
    return n;
  };
  Hit(1);
  // Fill, update and clear are the steps in which a plan could draw or remove elements. After them
  // the user's rectangle must be the only one.
  sub->ObjectsFromLayoutOverview(Query->GetQueryResult());
  ASSERT_EQ(sub->SitePlanObjects()->Count(), 1);
  sub->CheckSitePlanObjects(sitecfl_CoordFrame);
  sub->ObjectsFromLayoutOverview(nullptr);
  EXPECT_EQ(rectangles(), 1);
}

// The layout's quick view reaches the master plan: a layout offers the scale element,
// fills it from the plan and hands a new scale to it without marking the layout changed.
TEST_F(SitePlanDocument, TheLayoutsQuickViewOffersAndAppliesTheMasterPlansScale) {
  Hit(1);
  Hit(2);
  Plan->ObjectsFromLayoutOverview(Query->GetQueryResult());
  auto* qv = Graphic->GetObjectAs<TVClass_GraphicQVConfig>(10);
  TVClass_QVConfigs* settings = qv->GraphicQVClasses()->QVConfigs();
  auto* scale = settings->AddClassToCollection<TVClass_QVC_SiteplanScale>();
  // The layout looks up the plan that serves the element. Preparing and changing go through the
  // graphic too, so the test covers this forwarding and not just the plan's own methods.
  EXPECT_EQ(Graphic->QView_GetQVClassHandler(scale), Plan);
  Graphic->QView_PrepareClass(scale);
  EXPECT_EQ(scale->MapScale(), Params()->MapScale());
  EXPECT_EQ(scale->MinX(), Params()->FinalMinR);
  Graphic->IsBadGraph = false;
  scale->SetMapScale(50000);
  // The new scale exists in the element alone until this call hands it to the plan.
  Graphic->QView_DoPropChange(scale, 1);
  EXPECT_EQ(Params()->MapScale(), 50000);
  EXPECT_TRUE(Params()->QVScaleSetting);
  EXPECT_FALSE(Graphic->IsBadGraph);
  // A plan outside the overview serves no quick view: the layout does not offer the element.
  Plan->SetUseInLayoutOverview(false);
  EXPECT_EQ(Graphic->QView_GetQVClassHandler(scale), nullptr);
}

TEST_F(SitePlanDocument, TheQuickViewScaleElementSetsScaleAndStart) {
  Hit(1);
  Hit(2);
  // A map of fixed size fitted to a grid of five cells.
  Params()->SetDefineMapSize(true);
  Params()->SetAutoFrame(true);
  auto* frame = dynamic_cast<TVClass_SitePlanFrame*>(Plan->SitePlanScenes()->Scene(0)->SceneObject());
  ASSERT_NE(frame, nullptr);
  frame->Grid()->SetUseStepCount(true);
  frame->Grid()->SetStepCount(5);
  Plan->ObjectsFromLayoutOverview(Query->GetQueryResult());
  ASSERT_TRUE(Params()->FinalValuesFited);
  auto config = TVClass_QVC_SiteplanScale::CreateRoot();
  EXPECT_EQ(config->MapScale(), 25000);
  EXPECT_EQ(config->GetUserClassName(), QStringLiteral("Scale"));
  EXPECT_EQ(Plan->QView_IAmQVClassHandler(config.get()), Plan);
  // An element of another class gets no handler, and QView_PrepareConfigClass below likewise
  // answers false for it.
  EXPECT_EQ(Plan->QView_IAmQVClassHandler(Params()), nullptr);
  ASSERT_TRUE(Plan->QView_PrepareConfigClass(config.get()));
  EXPECT_EQ(config->MapScale(), Params()->MapScale());
  EXPECT_EQ(config->MinX(), Params()->FinalMinR);
  EXPECT_EQ(config->MinY(), Params()->FinalMinH);
  EXPECT_EQ(config->StartStep, Params()->FitStepWide);
  EXPECT_FALSE(Plan->QView_PrepareConfigClass(Params()));

  // A scale of 0 is refused: nothing changes.
  const double scale = Params()->MapScale();
  config->SetMapScale(0);
  Plan->QView_DoPropChange(config.get(), 1);
  EXPECT_EQ(Params()->MapScale(), scale);
  EXPECT_FALSE(Params()->QVScaleSetting);
  // A new scale is kept: the map is snapped to its cells of 1000 m.
  config->SetMapScale(50000);
  Plan->QView_DoPropChange(config.get(), 1);
  EXPECT_EQ(Params()->MapScale(), 50000);
  EXPECT_TRUE(Params()->QVScaleSetting);
  // Five cells of 1000 m give 5000 m. At 1:50000 one metre is 0.2 page units, so the map is 5000 *
  // 0.2 = 1000 wide.
  EXPECT_DOUBLE_EQ(Params()->FinalMaxR - Params()->FinalMinR, 5000);
  EXPECT_DOUBLE_EQ(std::remainder(Params()->FinalMinR, 1000), 0);
  EXPECT_EQ(Plan->PlanLCMM, 1000);
  // A new start moves the frame.
  config->SetMinX(3499000);
  config->SetMinY(5799000);
  Plan->QView_DoPropChange(config.get(), 246);
  EXPECT_TRUE(Params()->QVStartSetting);
  EXPECT_EQ(Params()->FinalMinR, 3499000);
  EXPECT_EQ(Params()->FinalMinH, 5799000);
  // Back to the automatic scale and start.
  Plan->QView_DoPropChange(config.get(), 245);
  EXPECT_FALSE(Params()->QVScaleSetting);
  EXPECT_FALSE(Params()->QVStartSetting);
  EXPECT_TRUE(Params()->FinalValuesFited);
  EXPECT_LT(Params()->MapScale(), 50000);
  // Only the master plan of the overview handles the element.
  Plan->SetUseInLayoutOverview(false);
  EXPECT_EQ(Plan->QView_IAmQVClassHandler(config.get()), nullptr);
}

TEST_F(SitePlanDocument, ThePlanHandsOutItsLegendItemsElementListAndFieldNames) {
  EXPECT_EQ(Plan->GetImageIndex(), 94);
  EXPECT_EQ(Plan->LEGEND_GetItems(), Plan->LegendItems());
  EXPECT_NE(Plan->LegendItems(), nullptr);
  EXPECT_EQ(Plan->GetGraphicObjects(), Graphic->GetGraphicObjects());
  // The element list is that of the document, so a plan outside one has none to give.
  EXPECT_EQ(TVClass_SitePlan::CreateRoot()->GetGraphicObjects(), nullptr);
  QStringList fields;
  Plan->GetGenDataFieldNames(fields);
  // The names come from the database of the first project; without a project the list stays empty
  // and nothing is raised.
  EXPECT_TRUE(fields.isEmpty());
  Hit(1);
  Plan->ObjectsFromLayoutOverview(Query->GetQueryResult());
  Plan->GetGenDataFieldNames(fields);
  // The general-data fields of the first project's database, as the field list names them.
  EXPECT_TRUE(fields.contains(QStringLiteral("Easting[XCOORD]")));
  EXPECT_TRUE(fields.contains(QStringLiteral("Northing[YCOORD]")));
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
