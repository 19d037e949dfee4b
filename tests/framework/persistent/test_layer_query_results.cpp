/*
 * Checks the start values of a calculated layer, the count of true layers in a result, and how an
 * error kind and a single flag choose message and hint ids.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/persistent/layer_query_results.h"

namespace {

TEST(LayerQueryResults, NewLayerAndTrueCount) {
  const TSVQ_CalculatedSingleLayer layer;
  EXPECT_TRUE(layer.ExprErr);  // an expression error until a value is set
  EXPECT_FALSE(layer.LayerErr);
  EXPECT_FALSE(layer.LayerTrue);
  EXPECT_EQ(layer.LayerID, 0);
  EXPECT_EQ(layer.ExprValue, 0);

  TSVQ_CalculatedLayers result;
  EXPECT_EQ(result.TrueCount(), 0);
  // A mix of true and false layers, so that counting the whole list (4) would not pass for the
  // true count (3).
  for (bool isTrue : {true, false, true, true}) {
    TSVQ_CalculatedSingleLayer l;
    l.LayerTrue = isTrue;
    result.CalculatedLayers.push_back(l);
  }
  EXPECT_EQ(result.TrueCount(), 3);
}

TEST(LayerQueryResults, ErrorMessageIds) {
  struct Case {
    TSVQ_ClassError kind;
    bool single;
    quint16 msg, hint;  // starting from msg 1, hint 2
  };
  const Case cases[] = {
      {vlqce_OK, false, 1, 2},          {vlqce_classfile, false, 4402, 4403},
      {vlqce_opid, true, 4404, 4405},   {vlqce_loctype, false, 4450, 0},
      {vlqce_tabs, false, 1186, 2},     {vlqce_calc, true, 4406, 4451},
      {vlqce_calc, false, 4406, 4407},  {vlqce_params, false, 2282, 0},
      {static_cast<TSVQ_ClassError>(42), false, 1, 2},
  };
  for (const Case& c : cases) {
    // Reset for each case: an expected 1 or 2 stands for an id the call leaves as it was, which
    // ids carried over from the case before would hide.
    quint16 msg = 1, hint = 2;
    GetLayerQueryErrorMessageIDs(c.kind, c.single, msg, hint);
    EXPECT_EQ(msg, c.msg) << int(c.kind);
    EXPECT_EQ(hint, c.hint) << int(c.kind);
  }
}

}  // namespace
