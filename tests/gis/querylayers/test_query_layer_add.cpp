// Adding query layers to a map: a ready table becomes "TableLayer_<position>" in EPSG
// 3785 with its rows' own systems; an object query needs to run as one query or in
// sequence; no query adds nothing.

#include <gtest/gtest.h>

#include "data/queries/query.h"
#include "data/queries/query_model.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_layer_document.h"
#include "gis/maps/vore_map.h"
#include "gis/querylayers/query_layer.h"
#include "gis/querylayers/query_layer_add.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/message_suite.h"

namespace {

using S = QString;

// A table or an object query goes to one of the two prepare functions, and the tests then read the
// result from the map's layer list, the returned layer and the viewer. SetUp makes a new map for
// each test and ties it to View, so drawing and flashing show up there. The map gets a bare
// pointer to View; because View is declared before Map, the map is destroyed first and that
// pointer holds for its whole life.
class QueryLayerAdd : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    Map = TVClass_VORE_Map::CreateRoot();
    Map->SetGISView(&View);
    View.SetSize(200, 200);
  }
  TEGISViewer View;
  std::unique_ptr<TVClass_VORE_Map> Map;
};

TEST_F(QueryLayerAdd, AFourthLayerFromATableIsTableLayer4) {
  // Three layers come first, so the new one lands at index 3 and its name counts from one:
  // "TableLayer_4".
  for (const char* name : {"a", "b", "c"}) {
    auto* layer = Map->VORE_Layers()->AddClassToCollection<TVClass_VORE_LayerADC>();
    layer->GetLayerBasic()->SetLayerType(lt_KML);
    layer->SetDisplayName(S(name));
  }
  // Map 3857, row 25832 and the layer's own code 3785 all differ, so each check below can tell
  // which one was used.
  Map->MapSettings()->SetEPSGCode(3857);
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AddField(S("NAME"), S("C"), 20, 0);
  table->FieldDefs()->AddField(S("EPSG"), S("N"), 5, 0);
  table->FieldDefs()->AddField(S("GEOWKT"), S("M"), 0, 0);
  TVClass_Record* r = table->AppendObjectRecord();
  r->SetValue(S("NAME"), S("UTM"));
  r->SetValue(S("EPSG"), S("25832"));
  r->SetValue(S("GEOWKT"), S("POINT (691000 5335000)"));
  TVClass_VORE_LayerQuery* layer = PrepareVardokQueryLayerFromTable(*Map, table.get());
  ASSERT_NE(layer, nullptr);
  ASSERT_EQ(Map->VORE_Layers()->Count(), 4);
  EXPECT_EQ(Map->GetLayer(3), layer);
  EXPECT_EQ(layer->GetDisplayName(), S("TableLayer_4"));
  EXPECT_EQ(layer->LayerEPSGCode(), 3785u);
  // The layer points at the caller's table, not at a copy, so the table has to outlive the layer's
  // use of it.
  EXPECT_EQ(layer->ForeignTable, table.get());
  ASSERT_NE(layer->TatukVectorLayer(), nullptr) << qPrintable(layer->GetErrorText());
  EXPECT_EQ(layer->TatukVectorLayer()->ShapeCount(), 1);
  EXPECT_EQ(layer->TatukVectorLayer()->EPSG(), 3857);  // drawn in the map's system
  EXPECT_EQ(Map->ActiveLayer(), layer->TatukLayer());
}

TEST_F(QueryLayerAdd, AnObjectQueryRunsAsOneQueryOrInSequence) {
  // No query gives null and no layer; the count of 0 at the end covers this call too.
  EXPECT_EQ(PrepareVardokQueryLayerFromVOMNode(*Map, nullptr, S("Wells")), nullptr);
  auto query = TVClass_VQQuery::CreateRoot();
  query->SetQueryName(S("Two parts"));
  query->SingleQueries()->AddQuery();
  query->SingleQueries()->AddQuery();
  try {
    PrepareVardokQueryLayerFromVOMNode(*Map, query.get(), S("Wells"));
    // Reached when the call returns without throwing; otherwise a missing refusal would pass
    // unnoticed.
    ADD_FAILURE() << "no refusal";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 4858);
    EXPECT_TRUE(HasMessage(e, 4858, {S("Two parts")}));
  }
  EXPECT_EQ(Map->VORE_Layers()->Count(), 0);
}

TEST_F(QueryLayerAdd, FlashingAnObjectShowsItsFirstShapeInTheViewer) {
  Map->MapSettings()->SetEPSGCode(3857);
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AddField(S("INVID"), S("C"), 20, 0);
  table->FieldDefs()->AddField(S("EPSG"), S("N"), 5, 0);
  table->FieldDefs()->AddField(S("GEOWKT"), S("M"), 0, 0);
  // Two rows share the id B'7. The expected shape 1 is the first of them, counted from zero; 0 is
  // A and 2 is the duplicate.
  for (const char* id : {"A", "B'7", "B'7"}) {
    TVClass_Record* r = table->AppendObjectRecord();
    r->SetValue(S("INVID"), S(id));
    r->SetValue(S("EPSG"), S("3857"));
    r->SetValue(S("GEOWKT"), S("POINT (10 20)"));
  }
  TVClass_VORE_LayerQuery* layer = PrepareVardokQueryLayerFromTable(*Map, table.get());
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->TatukVectorLayer(), nullptr) << qPrintable(layer->GetErrorText());
  // An unknown id returns false and leaves the count at 0, so the later count of 1 belongs to B'7
  // alone.
  EXPECT_FALSE(layer->FlashObject(S("none")));
  EXPECT_EQ(View.FlashCount(), 0);
  // The quote of the id stays inside the filter's literal.
  EXPECT_TRUE(layer->FlashObject(S("B'7")));
  EXPECT_EQ(View.FlashCount(), 1);
  EXPECT_EQ(View.LastFlash().Layer, layer->TatukVectorLayer());
  EXPECT_EQ(layer->TatukVectorLayer()->FieldValue(View.LastFlash().Shape, S("INVID")), S("B'7"));
  EXPECT_EQ(View.LastFlash().Shape, 1);
}

}  // namespace
