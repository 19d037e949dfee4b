// Range legends (value ranges with their fill signs) and the geothermic display
// options of a log's layer query with their depth intervals.

#include <gtest/gtest.h>

#include "core/messages.h"
#include "data/queries/layer/log_layer_query_geothermic.h"
#include "data/queries/layer/range_legend_items.h"
#include "drawing/graphic_sign.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/valid_info.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class GeothermicLegend : public ::testing::Test {
 protected:
  // The order matters: the registry is set up before the class tables are entered into it. The
  // message tables are needed because names and error texts are compared with GetMsgText, and the
  // language is fixed so that the texts do not depend on the environment.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
    CurrentUILanguage = gstr_english;
  }
  static void TearDownTestSuite() { FreeMessageTables(); }

  // ASign serves as a marker: each range gets a different sign index, so a test can tell from the
  // sign which range was found.
  TVClass_RangeLegendItem* AddRange(TVClass_RangeLegendItems* AItems, TRangeLegendItemComp AMinState, double AMin,
                                    TRangeLegendItemComp AMaxState, double AMax, qint32 ASign) {
    auto* item = AItems->AddClassToCollection<TVClass_RangeLegendItem>();
    item->SetMinState(AMinState);
    item->SetMinValue(AMin);
    item->SetMaxState(AMaxState);
    item->SetMaxValue(AMax);
    item->Sign()->SetVectorSign(S("VARDDEF"), ASign, 0, 0xFFFFFF, 0);
    return item;
  }

  // The intervals as "top-bottom" texts.
  static QStringList Intervals(const TVClass_LogLayerQueryGeothermic* AOptions) {
    QStringList list;
    // Whole depths print without decimals, so an interval from 0 to 40 becomes "0-40".
    for (const auto& i : AOptions->CalcIntervalls()) list << QString::number(i->HG) + u'-' + QString::number(i->LG);
    return list;
  }
};

}  // namespace

// A value belongs to the first range that admits it; a new item is [0, 0).
TEST_F(GeothermicLegend, TheFirstAdmittingRangeGivesTheSign) {
  auto legend = TVClass_RangeLegendItems::CreateRoot();
  auto fresh = TVClass_RangeLegendItem::CreateRoot();
  EXPECT_EQ(fresh->MinState(), trltc_Equal);
  EXPECT_EQ(fresh->MaxState(), trltc_notEqual);
  // An empty legend answers with null for both the item and its sign, so callers have to check
  // before using either.
  EXPECT_EQ(legend->FindLegendItem(1), nullptr);
  EXPECT_EQ(legend->FindLegendSign(1), nullptr);

  // The two ranges are [0, 1) and [1, 2). They touch at 1 without overlapping, so 1 belongs to the
  // second, and 2 lies beyond both.
  TVClass_RangeLegendItem* low = AddRange(legend.get(), trltc_Equal, 0, trltc_notEqual, 1, 21);
  TVClass_RangeLegendItem* high = AddRange(legend.get(), trltc_Equal, 1, trltc_notEqual, 2, 22);
  const struct {
    double value;
    TVClass_RangeLegendItem* item;
  } cases[] = {{0, low}, {0.5, low}, {1, high}, {1.9999, high}, {2, nullptr}, {-0.1, nullptr}};
  for (const auto& c : cases) EXPECT_EQ(legend->FindLegendItem(c.value), c.item) << c.value;
  EXPECT_EQ(legend->FindLegendSign(1)->MainSignIndex(), 22);

  // A strict lower bound refuses its own value unless a later range admits it.
  high->SetMinState(trltc_notEqual);
  // The second range is now (1, 2) while the first still stops before 1, which leaves 1 in
  // neither.
  EXPECT_EQ(legend->FindLegendItem(1), nullptr);
  // With trltc_no the stored minimum of 0 is ignored. The range is added last, so it only receives
  // values that the earlier two refuse.
  TVClass_RangeLegendItem* open = AddRange(legend.get(), trltc_no, 0, trltc_Equal, 5, 23);
  EXPECT_EQ(legend->FindLegendItem(1), open);
  EXPECT_EQ(legend->FindLegendItem(-100), open) << "a range without lower bound";
  EXPECT_EQ(legend->FindLegendItem(5.5), nullptr);
  EXPECT_EQ(legend->FindLegendItem(5), open);
  // The value lies 1e-13 above the bound and still counts as equal; an exact comparison would
  // refuse it.
  EXPECT_EQ(legend->FindLegendItem(5.0000000000001), open) << "equal within the real tolerance";
}

// The name shows the bounds in use; a range without bounds or of no width is invalid.
TEST_F(GeothermicLegend, NameAndValidityOfARange) {
  auto item = TVClass_RangeLegendItem::CreateRoot();
  item->SetMinValue(1.5);
  item->SetMaxValue(2);
  // The item still has its initial states, which show as ">=" and "<". Message 2402 joins the two
  // bounds with two blanks on either side.
  EXPECT_EQ(item->GetUserClassName(), S(">= 1.5  ") + GetMsgText(2402) + S("  < 2"));
  // A null name skips the name check, while "" demands an empty name. A bound set to trltc_no does
  // not count, so the first row is valid although its maximum 0 lies below its minimum 1. Equal
  // bounds are invalid, but reversed ones such as 3 and 2 are accepted.
  const struct {
    TRangeLegendItemComp min, max;
    double lo, hi;
    const char* name;
    bool valid;
  } cases[] = {
      {trltc_notEqual, trltc_no, 1, 0, "> 1", true},
      {trltc_no, trltc_Equal, 0, 3, "<= 3", true},
      {trltc_no, trltc_no, 0, 3, "", false},
      {trltc_Equal, trltc_Equal, 2, 2, nullptr, false},
      {trltc_Equal, trltc_Equal, 3, 2, nullptr, true},
  };
  for (const auto& c : cases) {
    item->SetMinState(c.min);
    item->SetMaxState(c.max);
    item->SetMinValue(c.lo);
    item->SetMaxValue(c.hi);
    if (c.name) { EXPECT_EQ(item->GetUserClassName(), S(c.name)); }
    // A new info for each case keeps the message of an invalid range from showing up in the next
    // one.
    TTV_ValidInfo info;
    EXPECT_EQ(item->ClassIsValid(item.get(), &info), c.valid) << c.lo << ' ' << c.hi;
    EXPECT_EQ(info.ErrorMessage, c.valid ? QString() : GetMsgText(2281));
  }
}

// Intervals from the comma list (rising values only), one for a single log down to its
// end depth, none for one value per layer.
TEST_F(GeothermicLegend, IntervalsFollowTheDisplayKind) {
  auto options = TVClass_LogLayerQueryGeothermic::CreateRoot();
  EXPECT_EQ(options->GeothermicDisplay(), lqgtd_Layers);
  EXPECT_EQ(options->EndDepth(), 130);
  // The result tells whether there are intervals to work with; the initial kind, lqgtd_Layers,
  // yields none.
  EXPECT_FALSE(options->PrepareIntervalls());

  options->SetGeothermicDisplay(lqgtd_Intervalls);
  ASSERT_TRUE(options->PrepareIntervalls());
  // The first interval starts at 0 and each further one where the previous ended. The last 130
  // comes from the default list, not from the end depth: the shorter list below stops at 60 while
  // the end depth is still 130.
  EXPECT_EQ(Intervals(options.get()),
            QStringList({"0-40", "40-50", "50-60", "60-70", "70-80", "80-90", "90-100", "100-130"}));
  // Only 40, 50 and 60 take effect. 30 is below 40, the second 50 does not rise, and x and the
  // empty entry are not numbers, so they are skipped without ending the list.
  options->SetIntervalls(S("40,30,50, x ,50,,60"));
  ASSERT_TRUE(options->PrepareIntervalls());
  EXPECT_EQ(Intervals(options.get()), QStringList({"0-40", "40-50", "50-60"}));
  // 0 does not rise above the start at 0 and x is no number, so nothing remains. The count of zero
  // also shows that the intervals of the previous call were removed.
  options->SetIntervalls(S("0,x"));
  EXPECT_FALSE(options->PrepareIntervalls());
  EXPECT_EQ(options->CalcIntervalls().Count(), 0);

  options->SetGeothermicDisplay(lqgtd_SingleLog);
  options->SetEndDepth(100);
  ASSERT_TRUE(options->PrepareIntervalls());
  EXPECT_EQ(Intervals(options.get()), QStringList({"0-100"}));
  // A log ending at 0 has no extent, so no interval is made.
  options->SetEndDepth(0);
  EXPECT_FALSE(options->PrepareIntervalls());
}

// An object helps while it reaches a part of an interval not yet covered.
TEST_F(GeothermicLegend, HelpfulObjectsFillUncoveredParts) {
  auto options = TVClass_LogLayerQueryGeothermic::CreateRoot();
  options->SetGeothermicDisplay(lqgtd_Intervalls);
  // A single value gives a single interval, 0-40, which the rest of the test fills by hand.
  options->SetIntervalls(S("40"));
  ASSERT_TRUE(options->PrepareIntervalls());
  TGeothermicIntervall* i = options->CalcIntervalls().At(0);
  EXPECT_FALSE(i->Complete());
  EXPECT_TRUE(options->IsHelpFullObject(0, 35));
  // MinDepth and MaxDepth hold the part already covered, here 0-30. An object at 0-20 lies inside
  // it and adds nothing, while one at 25-35 adds 30-35.
  i->MinDepth = 0;
  i->MaxDepth = 30;
  EXPECT_FALSE(options->IsHelpFullObject(0, 20));
  EXPECT_TRUE(options->IsHelpFullObject(25, 35));
  // The covered part now equals the whole interval, so no object can help any more.
  i->MaxDepth = 40;
  EXPECT_TRUE(i->Complete());
  EXPECT_FALSE(options->IsHelpFullObject(0, 35));
}

// The options keep their values through the stored form.
TEST_F(GeothermicLegend, StoredFormKeepsTheOptionsAndRanges) {
  auto options = TVClass_LogLayerQueryGeothermic::CreateRoot();
  // The display kind and end depth are moved away from their initial values, lqgtd_Layers and 130,
  // so a copy that loaded nothing would be noticed.
  options->SetGeothermicDisplay(lqgtd_SingleLog);
  options->SetIntervalls(S("10,20"));
  options->SetEndDepth(55);
  options->SetGeothermicText(lqgtv_sum);
  options->SetIgnoreUnknownLayers(true);
  auto copy = TVClass_LogLayerQueryGeothermic::CreateRoot();
  copy->LoadFromClassJSONString(options->SaveToClassJSONString());
  EXPECT_EQ(copy->GeothermicDisplay(), lqgtd_SingleLog);
  EXPECT_EQ(copy->Intervalls(), S("10,20"));
  EXPECT_EQ(copy->EndDepth(), 55);
  EXPECT_EQ(copy->GeothermicText(), lqgtv_sum);
  EXPECT_TRUE(copy->IgnoreUnknownLayers());
}
