// The map's search: its condition read and written again for each layer, selecting all
// matches, stepping through them, filtering the layers, the required layers, and the
// layers taking part.

#include <gtest/gtest.h>

#include "gis/maps/map_search_condition.h"
#include "gis/maps/map_search_query.h"
#include "map_layers_fixture.h"
#include "framework/persistent/string_list.h"


namespace {

using MapSearchCondition = MessageSuite;

// The condition is parsed once, without a layer, and then written for one: field names are found
// in any case and come out quoted in the layer's own spelling, keywords become upper case, and
// tokens are separated by single spaces. String values pass unchanged, with a doubled quote
// staying doubled.
TEST_F(MapSearchCondition, ReadsTheConditionAndWritesItAgainForTheLayer) {
  TGIS_LayerVector layer;
  layer.AddField(QStringLiteral("Name"), 20);
  layer.AddField(QStringLiteral("Depth"), gisFieldFloat, 10, 2);
  layer.SetFieldValue(layer.AddPoint(1, 1), QStringLiteral("Name"), QStringLiteral("B 1"));
  struct Case {
    const char* Text;
    const char* Written;
  };
  for (const Case& c : {
           Case{"", ""},
           Case{"name = 'B 1'", "\"Name\" = 'B 1'"},
           Case{"\"DEPTH\" >= -2.5e1 AND NOT (Name LIKE 'B%' OR name IS NOT NULL)",
                "\"Depth\" >= -2.5e1 AND NOT ( \"Name\" LIKE 'B%' OR \"Name\" IS NOT NULL )"},
           Case{"depth between 1 and 3", "\"Depth\" BETWEEN 1 AND 3"},
           Case{"Name not in ('a', 'O''Brien')", "\"Name\" NOT IN ( 'a' , 'O''Brien' )"},
           Case{"'x' <> Name", "'x' <> \"Name\""},
           Case{"Name ilike 'b_1' OR Name NOT LIKE 'x%'", "\"Name\" ILIKE 'b_1' OR \"Name\" NOT LIKE 'x%'"},
       }) {
    const TMapSearchCondition condition(QString::fromUtf8(c.Text));
    const QString written = condition.ForLayer(layer, QStringLiteral("Wells"));
    EXPECT_EQ(written, QString::fromUtf8(c.Written)) << c.Text;
    // The kernel's loop reads every written form.
    EXPECT_NO_THROW(layer.Loop(GISWholeWorld(), written)) << c.Text;
  }
  // No layer is needed here, so a name keeps the spelling of its first use. "Name" and "name"
  // count as one field.
  EXPECT_EQ(TMapSearchCondition(QStringLiteral("Name = 1 OR name = 2 or Depth < 3")).FieldNames(),
            (QStringList{QStringLiteral("Name"), QStringLiteral("Depth")}));
}

TEST_F(MapSearchCondition, RefusesWhatIsNoConditionOfFieldsAndValues) {
  // Texts that would leave the parentheses the kernel puts around a condition, call
  // functions, comment out the rest or use a field as a value list.
  for (const char* text :
       {"Name = 'open", "Name = 1) OR (1 = 1", "(Name = 1", "Name = 1 --", "Name = 1; DROP", "Name = \"\"",
        "upper(Name) = 'A'", "Name", "Name =", "= 1", "Name NOT = 1", "Name IN ()", "Name IN (Depth)",
        "Name LIKE Depth", "Name BETWEEN 1", "Name IS 1", "1x = 1", "Name = - 'a'", "AND", "Name = 1 AND",
        "Name = 1 Name = 2", "Name = 1e", "Name = 1 /* */",
        "Name = \xd9\xa3"}) {  // a digit of another script
    // The constructor itself refuses the text, so these errors need no layer. A well-formed
    // condition with an unknown field passes here and fails in ForLayer.
    EXPECT_THROW(TMapSearchCondition(QString::fromUtf8(text)), EVardokError) << text;
  }
  // Nesting deeper than anyone types.
  EXPECT_THROW(TMapSearchCondition(QString(200, u'(') + QStringLiteral("a = 1") + QString(200, u')')), EVardokError);
  // NOT nests just as parentheses do and needs its own depth check. The limit lies somewhere
  // between the 20 levels accepted below and the 200 refused here.
  EXPECT_THROW(TMapSearchCondition(QStringLiteral("NOT ").repeated(200) + QStringLiteral("a = 1")), EVardokError);
  EXPECT_NO_THROW(TMapSearchCondition(QString(20, u'(') + QStringLiteral("a = 1") + QString(20, u')')));
}

TEST_F(MapSearchCondition, AFieldTheLayerLacksFailsWithTheLayersName) {
  TGIS_LayerVector layer;
  layer.AddField(QStringLiteral("Name"), 20);
  try {
    // Parsing succeeds and Name is found; the failure comes from ForLayer at Owner. The layer name
    // in the message is the one passed in, as the kernel layer was never given one here.
    TMapSearchCondition(QStringLiteral("Name = 'a' AND Owner = 'b'")).ForLayer(layer, QStringLiteral("Wells"));
    FAIL();
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("The Layer Wells does not contain the field Owner"));
  }
}

// Wells: three shapes named "B" (x 10, 20, 90), one "C"; Roads: lines named "R" and "W".
class MapSearch : public MapLayersSuite {
 protected:
  // Rows become shapes in the order given, so the tests name wells by index 0 to 3 and roads by 0
  // and 1. The layers are added before Render(), and the tests then work on the kernel layers
  // behind them.
  void SetUp() override {
    MapLayersSuite::SetUp();
    Wells = Add(QStringLiteral("Wells"), lt_SHP, {QStringLiteral("Name"), QStringLiteral("Depth")},
                {{QStringLiteral("POINT (10 10)"), {QStringLiteral("B"), QStringLiteral("5")}},
                 {QStringLiteral("POINT (20 30)"), {QStringLiteral("B"), QStringLiteral("7")}},
                 {QStringLiteral("POINT (50 50)"), {QStringLiteral("C"), QStringLiteral("9")}},
                 {QStringLiteral("POINT (90 80)"), {QStringLiteral("B"), QStringLiteral("11")}}});
    Roads = Add(QStringLiteral("Roads"), lt_GEOJSON, {QStringLiteral("Name")},
                {{QStringLiteral("LINESTRING (0 0, 40 40)"), {QStringLiteral("R")}},
                 {QStringLiteral("LINESTRING (60 60, 70 90)"), {QStringLiteral("W")}}});
    Render();
    Search = Map->MapSearchQuery();
    ASSERT_NE(Search, nullptr);
    // Counts notifications, not selected shapes, so the tests can tell one report per search from
    // one per match.
    Map->OnMapSelectionChanged = [this](TVClass_VORE_Map*) { ++SelectionChanges; };
  }

  TRowsLayer* Wells = nullptr;
  TRowsLayer* Roads = nullptr;
  TVClass_VORE_MapSearchQuery* Search = nullptr;
  qint32 SelectionChanges = 0;
};

TEST_F(MapSearch, TheNewSearchIsASelectAllOverTheMapExtent) {
  const auto fresh = TVClass_VORE_MapSearchQuery::CreateRoot();
  EXPECT_EQ(fresh->SearchExtentType(), mse_MapExtent);
  EXPECT_EQ(fresh->SearchMode(), msm_SelectAllMatches);
  EXPECT_FALSE(fresh->MoveToResults());
  EXPECT_EQ(fresh->ResultCount(), 0);
  EXPECT_EQ(fresh->PercentageDone(), -1);
  EXPECT_EQ(fresh->GetUserClassName(), QStringLiteral("Search"));
  // Without map nothing happens.
  fresh->SetSearchCondition(QStringLiteral("Name = 'B'"));
  // With a condition set but no map, the search returns quietly: no exception and no result text.
  fresh->DoSearch(true);
  EXPECT_EQ(fresh->ResultText(), QString());
  EXPECT_EQ(fresh->GIS(), nullptr);
  EXPECT_FALSE(fresh->HasActiveFilters());
  EXPECT_EQ(Search->GIS(), &Viewer);
}

TEST_F(MapSearch, SelectAllCountsTheMatchesOfTheLayersTakingPart) {
  Search->SetSearchCondition(QStringLiteral("Name = 'B' AND Depth <> '7'"));
  QList<qint32> percentages;
  // Keeps the percentage as it stands at each report, so that the sequence can be checked and not
  // just the final value.
  Search->OnStatusChanged = [&](TVClass_VORE_MapSearchQuery* S) { percentages << S->PercentageDone(); };
  // Only the well layer takes part.
  Search->ClearSearchLayerList();
  Search->AddSearchLayerByName(QStringLiteral("Wells"));
  Search->DoSearch(true);
  EXPECT_EQ(Search->ResultText(), QStringLiteral("Matches: 2"));
  EXPECT_EQ(Search->ResultCount(), 2);
  // Wells 0, 1 and 3 are named B; the depth of 7 rules out well 1.
  EXPECT_EQ(Selected(Wells), (QList<qint32>{0, 3}));
  EXPECT_EQ(Selected(Roads), QList<qint32>{});
  EXPECT_EQ(percentages, (QList<qint32>{25, 100}));
  // Two shapes were selected, but the map reports the change once for the whole search.
  EXPECT_EQ(SelectionChanges, 1);

  // A layer of 3 matches and one of none: 3 in all; the earlier selection is gone.
  Roads->TatukVectorLayer()->SetSelected(0, true);
  Search->SetSearchCondition(QStringLiteral("Name = 'B'"));
  // Adding a layer extends the list: Wells still takes part, as the list was not cleared.
  Search->AddSearchLayerByName(QStringLiteral("Roads"));
  Search->DoSearch(false);
  EXPECT_EQ(Search->ResultText(), QStringLiteral("Matches: 3"));
  EXPECT_EQ(Search->ResultCount(), 3);
  EXPECT_EQ(Selected(Wells), (QList<qint32>{0, 1, 3}));
  EXPECT_EQ(Selected(Roads), QList<qint32>{});

  // Nothing takes part: no match, and the view stays.
  const TGIS_Extent before = Viewer.VisibleExtent();
  // With no match there is no extent to move to, so the view must stay even though moving is
  // switched on.
  Search->SetMoveToResults(true);
  Search->ClearSearchLayerList();
  Search->DoSearch(false);
  EXPECT_EQ(Search->ResultText(), QStringLiteral("Matches: 0"));
  EXPECT_EQ(Viewer.VisibleExtent().XMin, before.XMin);
  EXPECT_EQ(Viewer.VisibleExtent().XMax, before.XMax);
}

// The count covers all layers, three wells and one road, but the result extent is that of a single
// layer. Roads comes last and matches with its line from (60, 60) to (70, 90), giving 10 x 30; the
// wells' extent is not merged into it.
TEST_F(MapSearch, MovingToTheResultsShowsTheMatchesOfTheLastLayerThatHadAny) {
  Search->SetSearchCondition(QStringLiteral("Name IN ('B', 'W')"));
  Search->SetMoveToResults(true);
  Search->DoSearch(false);
  EXPECT_EQ(Search->ResultCount(), 4);
  const TGIS_Extent e = Search->ResultExtent();
  EXPECT_EQ(QRectF(e.XMin, e.YMin, e.XMax - e.XMin, e.YMax - e.YMin), QRectF(60, 60, 10, 30));
  // The view holds that extent, widened to its square.
  const TGIS_Extent v = Viewer.VisibleExtent();
  // The height of 30 fills the square view exactly. The width grows from 10 to 30 around the
  // centre 65, that is from 50 to 80.
  EXPECT_DOUBLE_EQ(v.YMin, 60);
  EXPECT_DOUBLE_EQ(v.YMax, 90);
  EXPECT_DOUBLE_EQ((v.XMin + v.XMax) / 2, 65);
}

// The wells at (10, 10) and (20, 30) lie inside the visible 40 x 40. The third B at (90, 80) lies
// outside, so two of three remain.
TEST_F(MapSearch, TheVisibleExtentLimitsTheSearch) {
  Viewer.SetVisibleExtent({0, 0, 40, 40});
  Search->SetSearchExtentType(mse_VisibleExtent);
  Search->SetSearchCondition(QStringLiteral("Name = 'B'"));
  Search->ClearSearchLayerList();
  Search->AddSearchLayerByName(QStringLiteral("Wells"));
  Search->DoSearch(false);
  EXPECT_EQ(Search->ResultCount(), 2);
}

// Each DoSearch with an unchanged condition moves on by one match, so the search object keeps its
// position between calls. The text shows position and total, while ResultCount() is the total from
// the first step on.
TEST_F(MapSearch, SteppingShowsOneMatchAfterTheOtherAndStartsAgainAfterTheLast) {
  Search->SetSearchMode(msm_SelectSuccessively);
  Search->ClearSearchLayerList();
  Search->AddSearchLayerByName(QStringLiteral("Wells"));
  Search->SetSearchCondition(QStringLiteral("Name = 'B' AND Depth IN ('5', '11')"));
  Search->SetMoveToResults(true);
  Search->DoSearch(true);
  EXPECT_EQ(Search->ResultText(), QStringLiteral("Matches: 1 / 2"));
  EXPECT_EQ(Search->ResultCount(), 2);
  EXPECT_EQ(Selected(Wells), QList<qint32>{0});
  EXPECT_DOUBLE_EQ(Viewer.Center().X, 10);
  Search->DoSearch(true);
  EXPECT_EQ(Search->ResultText(), QStringLiteral("Matches: 2 / 2"));
  // Stepping adds to the selection: the first match stays selected when the second is reached.
  EXPECT_EQ(Selected(Wells), (QList<qint32>{0, 3}));
  EXPECT_DOUBLE_EQ(Viewer.Center().X, 90);
  EXPECT_EQ(Viewer.FlashCount(), 2);
  EXPECT_EQ(Viewer.LastFlash().Shape, 3);
  // Past the last match: the first again.
  Wells->DeselectAll();
  // The wells were deselected first because stepping would have kept both selected, hiding which
  // match the search went back to.
  Search->DoSearch(true);
  EXPECT_EQ(Search->ResultText(), QStringLiteral("Matches: 1 / 2"));
  EXPECT_EQ(Selected(Wells), QList<qint32>{0});
  // One report for each of the three steps; deselecting directly on the layer raised none.
  EXPECT_EQ(SelectionChanges, 3);

  // A new condition starts at its own first match.
  Roads->SetUseForSearch(true);
  // Changing the condition resets the position but not the selection, so well 0 from the earlier
  // search stays selected beside the new match, well 2.
  Search->SetSearchCondition(QStringLiteral("Name = 'C' OR Name = 'R'"));
  Search->DoSearch(true);
  EXPECT_EQ(Search->ResultText(), QStringLiteral("Matches: 1 / 2"));
  EXPECT_EQ(Selected(Wells), (QList<qint32>{0, 2}));
  Search->DoSearch(true);
  // The matches are numbered across layers: well 2 is the first and road 0 the second.
  EXPECT_EQ(Search->ResultText(), QStringLiteral("Matches: 2 / 2"));
  EXPECT_EQ(Selected(Roads), QList<qint32>{0});

  // No match: no text, no selection.
  Search->SetSearchCondition(QStringLiteral("Name = 'none'"));
  Search->DoSearch(true);
  // Unlike selecting all, which answers "Matches: 0", stepping leaves the text empty when nothing
  // matches.
  EXPECT_EQ(Search->ResultText(), QString());
  EXPECT_EQ(Search->ResultCount(), 0);
}

// In this mode the condition becomes each vector layer's scope instead of a selection. The
// existing selection is dropped, matches are not counted (-1), and moving to the results is not
// possible.
TEST_F(MapSearch, FilteringSetsEveryVectorLayersScope) {
  Wells->TatukVectorLayer()->SetSelected(1, true);
  Search->SetSearchMode(msm_HideNotMatching);
  Search->ClearSearchLayerList();  // filtering reaches layers taking no part too
  Search->SetSearchCondition(QStringLiteral("Name = 'W'"));
  EXPECT_FALSE(Search->MoveToResultPossible());
  Search->DoSearch(true);
  EXPECT_EQ(Search->ResultCount(), -1);
  EXPECT_EQ(Selected(Wells), QList<qint32>{});
  EXPECT_EQ(Wells->ScopeCondition(), QStringLiteral("\"Name\" = 'W'"));
  // No well is named W, so the filter leaves this layer empty, while of the roads just index 1
  // remains.
  EXPECT_EQ(Wells->TatukVectorLayer()->Loop(GISWholeWorld()), QList<qint32>{});
  EXPECT_EQ(Roads->TatukVectorLayer()->Loop(GISWholeWorld()), QList<qint32>{1});
  EXPECT_TRUE(Search->HasActiveFilters());
  // An empty condition lifts the filters.
  Search->SetSearchCondition(QString());
  Search->DoSearch(true);
  EXPECT_FALSE(Map->HasActiveFilters());
  // A field one layer lacks sets no layer's filter.
  Search->SetSearchCondition(QStringLiteral("Depth = '5'"));
  // Wells has the field Depth and could take the filter, but Roads lacks it. The condition must
  // therefore be resolved for all layers before the first scope is set, or the map would end up
  // half filtered.
  EXPECT_THROW(Search->DoSearch(true), EVardokError);
  EXPECT_FALSE(Map->HasActiveFilters());
}

TEST_F(MapSearch, RequiredLayersAndFieldsAreCheckedFirst) {
  Search->SetSearchCondition(QStringLiteral("Name = 'B'"));
  Search->AddRequiredLayer(QStringLiteral("Wells"), QStringList{QStringLiteral("Name"), QStringLiteral("Depth")});
  // Passing true makes the search check the required layers first; false, as at the end of this
  // test, skips them.
  Search->DoSearch(true);
  EXPECT_EQ(Search->ResultCount(), 3);

  Search->AddRequiredLayer(QStringLiteral("Roads"), QStringLiteral("Depth"));
  try {
    Search->DoSearch(true);
    FAIL();
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("The Layer Roads does not contain the field Depth"));
    // The search adds its own message with the condition's text to the one that names the cause,
    // so the error carries both.
    EXPECT_TRUE(HasMessage(e, 8132, {QStringLiteral("Name = 'B'")}));
  }
  // Field names count their case.
  Search->RequiredLayers()->Item(1)->FieldList()->SetString(0, QStringLiteral("name"));
  // A condition finds "name" in a field called Name, but a required field must match exactly.
  EXPECT_THROW(Search->DoSearch(true), EVardokError);
  Search->RequiredLayers()->Item(1)->FieldList()->SetString(0, QStringLiteral("Name"));
  Search->DoSearch(true);

  // Layer names count their case as well: "wells" is not found although Wells exists. The empty
  // field list shows that the layer alone can be required.
  Search->AddRequiredLayer(QStringLiteral("wells"), QStringList{});
  try {
    Search->DoSearch(true);
    FAIL();
  } catch (const EVardokError& e) {
    EXPECT_TRUE(HasMessage(e, 8131, {QStringLiteral("wells")}));
    EXPECT_TRUE(HasMessage(e, 8132, {QStringLiteral("Name = 'B'")}));
  }
  // Without the checks the search runs.
  Search->DoSearch(false);
  EXPECT_EQ(Search->ResultCount(), 3);
}

TEST_F(MapSearch, LayerLookUpsAndAnUnreadableCondition) {
  EXPECT_EQ(Search->GetLayerByFieldName(QStringLiteral("Depth")), Wells);
  // Both layers have this field; the first one in the map wins.
  EXPECT_EQ(Search->GetLayerByFieldName(QStringLiteral("Name")), Wells);
  // Looking up an unknown field answers null, while adding an unknown layer by name throws.
  EXPECT_EQ(Search->GetLayerByFieldName(QStringLiteral("Owner")), nullptr);
  EXPECT_THROW(Search->AddSearchLayerByName(QStringLiteral("Streets")), EVardokError);
  // A condition that cannot be read changes no selection.
  Wells->TatukVectorLayer()->SetSelected(2, true);
  Search->SetSearchCondition(QStringLiteral("Name = 'B') OR (1 = 1"));
  // Setting the condition accepted the text; it is read when the search starts. That must happen
  // before the old selection is cleared, otherwise well 2 would be lost.
  EXPECT_THROW(Search->DoSearch(false), EVardokError);
  EXPECT_EQ(Selected(Wells), QList<qint32>{2});
}

TEST_F(MapSearch, TheDefinitionIsStoredWithItsRequiredLayers) {
  Search->SetSearchMode(msm_SelectSuccessively);
  Search->SetSearchCondition(QStringLiteral("Name = 'B'"));
  Search->SetMoveToResults(true);
  Search->AddRequiredLayer(QStringLiteral("Wells"), QStringLiteral("Name"));
  auto copy = TVClass_VORE_MapSearchQuery::CreateRoot();
  // The copy is created without a map, so what it holds afterwards can come just from the assigned
  // definition, including the nested field list of the required layer.
  copy->AssignClass(Search);
  EXPECT_EQ(copy->SearchMode(), msm_SelectSuccessively);
  EXPECT_EQ(copy->SearchCondition(), QStringLiteral("Name = 'B'"));
  EXPECT_TRUE(copy->MoveToResults());
  ASSERT_EQ(copy->RequiredLayers()->Count(), 1);
  EXPECT_EQ(copy->RequiredLayers()->Item(0)->Name(), QStringLiteral("Wells"));
  EXPECT_EQ(copy->RequiredLayers()->Item(0)->FieldList()->Strings(), QStringList{QStringLiteral("Name")});
}

}  // namespace
