// Geothermic operations of a layer query: their input parameters and range legend in
// the stored file form, their name and validity, and the parameters a formula takes.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "data/queries/layer/layer_query.h"
#include "data/queries/layer/layer_query_registry.h"
#include "data/queries/layer/range_legend_items.h"
#include "drawing/graphic_sign.h"
#include "framework/persistent/valid_info.h"
#include "modules/foundation/input_properties.h"
#include "query_test_support.h"

namespace {

QString Validate(TV_Vardok* AObject) {
  TTV_ValidInfo info;
  return AObject->ClassIsValid(AObject, &info) ? QString() : info.ErrorMessage;
}

}  // namespace

// The parameters and the legend are children 7 and 8 and come back from the file.
TEST(LayerQueryGeothermic, ParametersAndLegendAreStored) {
  QTemporaryDir dir;
  auto q = TVClass_SVQ_LayerQuery::CreateRoot();
  auto* g = q->Execute()->Geothermics()->AddClassToCollection<TVClass_SVQ_Geothermic>();
  g->SetGeothermicName(S("Heat"));
  auto* p = g->InputProperties()->AddClassToCollection<TVClass_InputProperty>();
  p->SetMacroName(S("POWER"));
  p->SetDescription(S("Power in W"));
  auto* range = g->Legend()->AddClassToCollection<TVClass_RangeLegendItem>();
  range->SetMaxValue(2.5);
  range->Sign()->SetVectorSign(S("VARDDEF"), 31, 0, 0xFFFFFF, 0);
  EXPECT_EQ(g->InputProperties()->SortID, 1);
  EXPECT_EQ(g->Legend()->SortID, 2);
  EXPECT_EQ(g->GetUserClassName(), S("Heat [1]"));
  g->SetGeothermicName(QString());
  EXPECT_EQ(g->GetUserClassName(), GetMsgText(3469));
  g->SetGeothermicName(S("Heat"));

  const QString file = dir.filePath(S("HEAT.VLQ"));
  q->SaveVardokClassToFile(file);
  TSVQ_LayerQueries registry;
  TVClass_SVQ_LayerQuery* loaded = registry.LoadLayerQuery(file, true);
  ASSERT_NE(loaded, nullptr);
  const TVClass_SVQ_Geothermic* back = loaded->FindGeothermic(1);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->InputProperties()->Count(), 1);
  EXPECT_EQ(back->InputProperties()->Item(0)->MacroName(), S("POWER"));
  ASSERT_EQ(back->GetLegend()->Count(), 1);
  EXPECT_EQ(back->GetLegend()->FindLegendSign(1)->MainSignIndex(), 31);
  EXPECT_EQ(back->GetLegend()->FindLegendSign(2.5), nullptr);
}

TEST(LayerQueryGeothermic, ValidityNeedsNameClassificationAndAllFormulas) {
  auto g = TVClass_SVQ_Geothermic::CreateRoot();
  EXPECT_EQ(Validate(g.get()), GetMsgText(1643));
  g->SetGeothermicName(S("Heat"));
  EXPECT_EQ(Validate(g.get()), GetMsgText(2257));
  g->SetBasisID(1);
  g->SetExpressionWithoutWater(S("1"));
  g->SetExpressionWithWater(S("2"));
  EXPECT_EQ(Validate(g.get()), GetMsgText(2260));
  g->SetExpressionUnknownWater(S("3"));
  EXPECT_EQ(Validate(g.get()), QString());
}

// A formula takes the layer's result parameters first, then the operation's inputs.
TEST(LayerQueryGeothermic, FormulaTakesTheInputValues) {
  auto layer = TVClass_SVQ_Layer::CreateRoot();
  layer->LayerResult()->SetResultParams(S("K=1,5\nX=4"));
  auto params = TVClass_InputPropertiesValues::CreateRoot();
  auto* v = params->AddClassToCollection<TVClass_InputPropertyValue>();
  v->PropertyDefinitions()->SetMacroName(S("Power"));
  v->SetInputValue(S("2,5"));
  bool error = true;
  EXPECT_DOUBLE_EQ(layer->CalculateFormel(S("$k$*$POWER$"), params.get(), error), 3.75);
  EXPECT_FALSE(error);
  EXPECT_DOUBLE_EQ(layer->CalculateFormel(S("$k$*$POWER$"), nullptr, error), 0.0);
  EXPECT_TRUE(error) << "an input left in the formula does not calculate";
  v->PropertyDefinitions()->SetPropertyType(iptp_text);
  EXPECT_EQ(params->ReplaceFormelParams(S("a $power$ b")), S("a 2,5 b")) << "only numbers take the decimal point";
}
