// Layer, component and text pictures of a log: shares, depth sort, contiguous layers
// and shifts in depth; the component shares read from a layer's codes.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/ground_shares.h"
#include "graphics/logs/data_seq_pics.h"
#include "model/tables/log_pictures.h"

namespace {

// Builds the picture lists of a log by hand and checks how they order, shift, cut, merge and
// search their entries. The lists own their pictures: Insert takes a unique_ptr and returns a
// plain pointer, which the tests keep to recognise an entry after sorting or shifting.
// RecalcElevation adds an offset to the depths and RecalcBoreholeAngle multiplies them, each
// working on the result of the call before, so their order matters. Small helpers turn a list into
// plain values that can be compared at once.
std::unique_ptr<TSVO_ComponentPic> Share(qint32 AAnteil) {
  auto p = std::make_unique<TSVO_ComponentPic>();
  p->Anteil = AAnteil;
  return p;
}

std::vector<qint32> Shares(const TSVO_ComponentPicsWeight& AList) {
  std::vector<qint32> r;
  for (qint32 i = 0; i < AList.Count(); ++i) r.push_back(AList.Item(i)->Anteil);
  return r;
}

// A layer made with signs and consistency starts as svoldt_mainlayer, while the constructor with
// two depths alone gives svoldt_nodraw, the kind used for gaps.
TSVO_LayerPic* AddLayer(TSVO_LayerPics& APics, double AHG, double ALG) {
  return APics.Insert(std::make_unique<TSVO_LayerPic>(AHG, ALG, TLayerSign{}, TConsistencyRefs{}));
}

TEST(ComponentShares, AreKeptLargestFirstAndNormalisedToAboutHundred) {
  struct Case {
    std::vector<qint32> added;
    std::vector<qint32> listed;
    std::vector<qint32> normalised;
  };
  // First case traced: 50 + 30 + 33.3 is 113.3, so the shares become 44.1, 26.5 and 29.4 per cent
  // and are stored as 44, 26 and 29. Each is rounded by itself, which is why the sum can be 99 and
  // not 100.
  const Case cases[] = {
      {{50, 30, -1}, {50, 30, -1}, {44, 26, 29}},  // the unknown share counts as 100 / 3
      {{30, 50}, {50, 30}, {62, 38}},               // 62.5 and 37.5: halves go to the even neighbour
      {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {25, 25, 25, 25}},
      {{60, 0}, {60, 0}, {100, 0}},
      {{0, 0}, {0, 0}, {0, 0}},  // every share 0: nothing to scale, left as it is
      {{}, {}, {}},
  };
  for (const Case& c : cases) {
    TSVO_ComponentPicsWeight list;
    for (qint32 s : c.added) list.Insert(Share(s));
    // The order has to be checked before normalising, because NormiereZu100 overwrites the shares,
    // the -1 of an unknown one included.
    EXPECT_EQ(Shares(list), c.listed);
    list.NormiereZu100();
    EXPECT_EQ(Shares(list), c.normalised);
  }
}

TEST(ComponentShares, SmallKnownSharesAreRemovedAndUnknownOnesKept) {
  TSVO_ComponentPicsWeight list;
  for (qint32 s : {20, 5, -1}) list.Insert(Share(s));
  // The result is the number of shares left, not the number removed: one of three goes and 2 comes
  // back. The -1 is below the limit too, but means unknown and stays.
  EXPECT_EQ(list.EntferneAnteile(10), 2);
  EXPECT_EQ(Shares(list), (std::vector<qint32>{20, -1}));
  // Neighbours below the limit go in one pass, a share equal to the limit stays.
  TSVO_ComponentPicsWeight row;
  // 9 and 3 stand side by side. When 9 is removed, 3 moves into its place, and a loop that simply
  // stepped on would miss it.
  for (qint32 s : {40, 10, 9, 3}) row.Insert(Share(s));
  EXPECT_EQ(row.EntferneAnteile(10), 2);
  EXPECT_EQ(Shares(row), (std::vector<qint32>{40, 10}));
  // Cuts the list to its first entry, which is the largest share because the list is kept in
  // descending order.
  row.Truncate(1);
  EXPECT_EQ(Shares(row), (std::vector<qint32>{40}));
}

TEST(ComponentPicture, TakesItsLegendTextFromTheFirstMainLegendSign) {
  TSVO_ComponentPic p;
  EXPECT_EQ(p.DrawType, svocdt_layer);
  EXPECT_EQ(p.Anteil, -1);
  EXPECT_EQ(p.Folge, 1);
  p.LegendText = "kept";
  // A new picture counts no main legend signs, so there is nothing to take a text from and the
  // present one stays.
  p.BuildLegendTextFromFillSign();
  EXPECT_EQ(p.LegendText, "kept");
  p.FillSign.MainLegendSigns[0].LegendText = "Sand";
  p.FillSign.MainLegendSigns[1].LegendText = "Gravel";
  // The count decides how many array entries are valid. Filling the signs is not enough without
  // it.
  p.FillSign.MainLegendSignsC = 2;
  p.BuildLegendTextFromFillSign();
  EXPECT_EQ(p.LegendText, "Sand");
}

struct Interval {
  double hg;
  double lg;
  TSVO_LayerDrawType type;
  // Compares the depths exactly, without tolerance. That works here because the depths used are
  // multiples of 0.5, which a double holds without rounding.
  bool operator==(const Interval&) const = default;
};

std::vector<Interval> Intervals(const TSVO_LayerPics& APics) {
  std::vector<Interval> r;
  for (qint32 i = 0; i < APics.Count(); ++i) r.push_back({APics.Item(i)->HG, APics.Item(i)->LG, APics.Item(i)->DrawType});
  return r;
}

TEST(LayerPictures, ShiftInDepthPutsAGapInFrontOrCutsAtTheSurface) {
  struct Case {
    double offset;
    std::vector<Interval> out;
  };
  // With -2 the layer 0 to 1 would lie from -2 to -1, wholly above the surface. It stays in the
  // list as 0 to 0 and is not drawn. The layer 1 to 3 becomes -1 to 1 and is cut to 0 to 1. With
  // 2.5 a gap picture from 0 to 2.5 is put in front, so the list grows by one. Offset 0 adds no
  // gap.
  const Case cases[] = {
      {2.5, {{0, 2.5, svoldt_nodraw}, {2.5, 3.5, svoldt_mainlayer}, {3.5, 5.5, svoldt_mainlayer}}},
      {-2, {{0, 0, svoldt_nodraw}, {0, 1, svoldt_mainlayer}}},
      {-0.5, {{0, 0.5, svoldt_mainlayer}, {0.5, 2.5, svoldt_mainlayer}}},
      {0, {{0, 1, svoldt_mainlayer}, {1, 3, svoldt_mainlayer}}},
  };
  for (const Case& c : cases) {
    TSVO_LayerPics pics;
    AddLayer(pics, 0, 1);
    AddLayer(pics, 1, 3);
    pics.RecalcElevation(c.offset);
    EXPECT_EQ(Intervals(pics), c.out) << c.offset;
  }
}

TEST(LayerPictures, ComponentsMoveWithTheirLayerButAreNotCut) {
  TSVO_LayerPics pics;
  TSVO_LayerPic* layer = AddLayer(pics, 0, 1);
  layer->SubPics = std::make_unique<TSVO_ComponentPicsWeight>();
  auto c = Share(50);
  c->HG = 0;
  c->LG = 1;
  c->Mitte = 0.5;
  // The pointer is kept because the component now belongs to the layer's list and c is empty after
  // the move.
  TSVO_ComponentPic* comp = layer->SubPics->Insert(std::move(c));
  pics.RecalcElevation(-2);
  // The layer is cut to 0 to 0 by this shift, while its component keeps the plain sums 0 - 2 and 1
  // - 2, and its middle 0.5 - 2.
  EXPECT_DOUBLE_EQ(comp->HG, -2);
  EXPECT_DOUBLE_EQ(comp->LG, -1);
  EXPECT_DOUBLE_EQ(comp->Mitte, -1.5);
  pics.RecalcBoreholeAngle(2);
  // The factor 2 applies to the shifted depths: -2 becomes -4 and the middle -1.5 becomes -3. The
  // layer itself stays at 0 to 0.
  EXPECT_DOUBLE_EQ(comp->HG, -4);
  EXPECT_DOUBLE_EQ(comp->Mitte, -3);
  EXPECT_EQ(Intervals(pics), (std::vector<Interval>{{0, 0, svoldt_nodraw}}));
}

TEST(LayerPictures, SortByBottomKeepsTheOrderOfEqualBottoms) {
  TSVO_LayerPics pics;
  TSVO_LayerPic* first3 = AddLayer(pics, 0, 3);
  TSVO_LayerPic* one = AddLayer(pics, 0, 1);
  TSVO_LayerPic* second3 = AddLayer(pics, 0, 3);
  // Must come before AdjustHG, which follows the order of the list. With the bottoms still at 3,
  // 1, 3 the second layer would get the top 3 above a bottom of 1.
  pics.SortUp();
  ASSERT_EQ(pics.Count(), 3);
  EXPECT_EQ(pics.Item(0), one);
  EXPECT_EQ(pics.Item(1), first3);
  EXPECT_EQ(pics.Item(2), second3);
  // Contiguous: each top is the bottom before, the first 0.
  pics.AdjustHG();
  // All tops were 0 before. The second layer with bottom 3 gets the top 3 as well, so it has no
  // thickness, yet stays a main layer in the list.
  EXPECT_EQ(Intervals(pics), (std::vector<Interval>{{0, 1, svoldt_mainlayer},
                                                    {1, 3, svoldt_mainlayer},
                                                    {3, 3, svoldt_mainlayer}}));
}

TEST(LayerPictures, SettingsAreCopiedWithoutThePictures) {
  TSVO_LayerPics source;
  EXPECT_EQ(source.ATRCDrv, 1);
  EXPECT_TRUE(source.AutoRange);
  EXPECT_EQ(source.MaxInterCount, 3);
  EXPECT_EQ(source.MinInterPercent, 10);
  // The source needs a picture of its own, or the count of 0 in the copy would prove nothing.
  AddLayer(source, 0, 1);
  // The new values differ from the defaults checked above, for instance 4 against 1 and false
  // against true, so a setting left out of AssignProperties shows up in the copy.
  source.ATRCDrv = 4;
  source.TextTrc = 2;
  source.MergeLevel = 1;
  source.BackColorLevel = 2;
  source.SignLevel = 3;
  source.BSDrawTrc = dlogst_maincols;
  source.DoMerge = true;
  source.Von = 1.5;
  source.Bis = 9;
  source.AutoRange = false;
  source.BreakProz = 40;
  source.MaxInterCount = 5;
  source.MinInterPercent = 0;
  TSVO_LayerPics copy;
  copy.AssignProperties(source);
  EXPECT_EQ(copy.Count(), 0);
  EXPECT_EQ(copy.ATRCDrv, 4);
  EXPECT_EQ(copy.TextTrc, 2);
  EXPECT_EQ(copy.MergeLevel, 1);
  EXPECT_EQ(copy.BackColorLevel, 2);
  EXPECT_EQ(copy.SignLevel, 3);
  EXPECT_EQ(copy.BSDrawTrc, dlogst_maincols);
  EXPECT_TRUE(copy.DoMerge);
  EXPECT_DOUBLE_EQ(copy.Von, 1.5);
  EXPECT_DOUBLE_EQ(copy.Bis, 9);
  EXPECT_FALSE(copy.AutoRange);
  EXPECT_EQ(copy.BreakProz, 40);
  EXPECT_EQ(copy.MaxInterCount, 5);
  EXPECT_EQ(copy.MinInterPercent, 0);
}

TEST(LayerPictures, AGapPictureIsNotDrawnAndHasNoSigns) {
  TSVO_LayerPic gap(0, 2);
  EXPECT_EQ(gap.DrawType, svoldt_nodraw);
  EXPECT_EQ(gap.FillSign.MainSignsC, 0);
  EXPECT_EQ(gap.SubPics, nullptr);
  EXPECT_EQ(gap.VLQParams, nullptr);
  TSVO_LayerPics pics;
  // The list is empty, so index 1 lies past the end, and the call throws instead of leaving a
  // hole.
  EXPECT_THROW(pics.InsertAt(1, std::make_unique<TSVO_LayerPic>(0, 1)), std::out_of_range);
}

TEST(LayerTexts, SortByDepthAndTellWhetherAllAreEmpty) {
  TSVO_LayerTexts texts;
  // A list without entries counts as empty text, and so do entries that hold no text. One filled
  // entry is enough to change the answer.
  EXPECT_TRUE(texts.IsEmptyText());
  TSVO_LayerText* a = texts.Add(3, nullptr);
  TSVO_LayerText* b = texts.Add(1, nullptr);
  TSVO_LayerText* c = texts.Add(3, nullptr);
  EXPECT_TRUE(texts.IsEmptyText());
  c->TheText = "clay";
  EXPECT_FALSE(texts.IsEmptyText());
  // a and c share the depth 3 and keep the order in which they were added.
  texts.SortUp();
  EXPECT_EQ(texts.Item(0), b);
  EXPECT_EQ(texts.Item(1), a);
  EXPECT_EQ(texts.Item(2), c);
}

TEST(DataSequencePictures, AreFoundByTheirExactBottom) {
  TSVO_DataSeqPics pics;
  // Differs from 2.0 by 1e-10. The search uses no tolerance, so even this near miss is not found.
  pics.Insert(std::make_unique<TSVO_DataSeqPic>(0, 2.0000000001, 1, true, "", 0));
  EXPECT_EQ(pics.GetByLG(2.0), nullptr);
  TSVO_DataSeqPic* exact = pics.Insert(std::make_unique<TSVO_DataSeqPic>(1, 2.0, 1, true, "", 0));
  EXPECT_EQ(pics.GetByLG(2.0), exact);
}

// The defaults describe a share that is accepted. Tests override the trailing arguments to make
// one that is not. The code is passed twice, in the first and the fourth place.
void Add(TWBO_GAnteile& AList, const QString& ACode, qint32 AOriZahl, qint32 APercent, qint32 AIntensity = 5,
         qint32 ASign1 = 1, qint32 ASignColor = 0, qint32 ABack = 0xFFFFFF) {
  AList.AddAnteil(ACode, "", "", ACode, AIntensity, false, AOriZahl, APercent, 0, 0, ASign1, 0, ASignColor, ABack);
}

TEST(LayerShares, AreOrderedByQuantityAndAKnownShareKeepsItsPlace) {
  TWBO_GAnteile list;
  Add(list, "a", 3, 10);
  Add(list, "b", 5, 20);
  Add(list, "c", 3, 30);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Item(0).Code, "b");
  EXPECT_EQ(list.Item(1).Code, "a");
  EXPECT_EQ(list.Item(2).Code, "c");
  // A code already in the list is updated where it stands. Quantity 4 exceeds the old 3, so the
  // quantity and the percentage are both replaced and no second entry appears.
  Add(list, "a", 4, 40);
  EXPECT_EQ(list.Item(1).Code, "a");
  EXPECT_EQ(list.Item(1).OriginalQuantity, 4);
  EXPECT_EQ(list.Item(1).Percentage, 40);
  Add(list, "a", 2, 99);  // a lower quantity changes nothing
  EXPECT_EQ(list.Item(1).Percentage, 40);
  // A main component with nothing to draw, and intensity 0, add nothing.
  Add(list, "d", 1, 10, 10, 0, 0, 0xFFFFFF);
  // This share has something to draw through the defaults, so intensity 0 alone keeps it out.
  Add(list, "e", 1, 10, 0);
  EXPECT_EQ(list.Count(), 3);
  // A sign colour is something to draw.
  Add(list, "f", 1, 10, 10, 0, 0x0000FF, 0xFFFFFF);
  // f differs from d just in its sign colour, which no longer equals the background, and that is
  // enough to add it. The assertion protects the access to index 3.
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Item(3).Code, "f");
}

TEST(GroundWaterPictures, AFallenOrRisenLevelPairsWithAPlainLevelOfItsRecord) {
  struct TMark {
    double LG;
    quint8 GWType;
    qint32 SNumb;
  };
  // A fallen level, type 2, finds its partner above itself, a risen one, type 3, below. So the
  // risen level at 3.0 pairs with the plain one at 5.0, while a risen level at the bottom has
  // nothing left to search. A partner may come from another record, but a risen level is no
  // partner for a fallen one.
  const struct {
    const char* What;
    std::vector<TMark> Marks;
    qint32 For;       // index in the sorted list
    qint32 Expected;  // index in the sorted list, -1 for none
  } cases[] = {
      {"fallen below a plain level of its record", {{3.0, 1, 1}, {5.0, 2, 1}}, 1, 0},
      {"fallen below a risen one of its record", {{3.0, 3, 1}, {5.0, 2, 1}}, 1, -1},
      {"fallen: the plain level just above of another record", {{3.0, 1, 7}, {5.0, 2, 1}}, 1, 0},
      {"fallen: a level at rest above", {{3.0, 4, 1}, {5.0, 2, 1}}, 1, 0},
      {"risen above a plain level of its record", {{3.0, 3, 1}, {5.0, 1, 1}}, 0, 1},
      {"risen: the plain level just below of another record", {{3.0, 3, 1}, {5.0, 1, 2}}, 0, 1},
      {"risen at the bottom", {{3.0, 1, 2}, {5.0, 3, 1}}, 1, -1},
      {"mountain water takes its record's first other level", {{3.0, 5, 1}, {5.0, 13, 1}}, 1, 0},
      {"a plain level pairs with nothing", {{3.0, 1, 1}, {5.0, 1, 1}}, 1, -1},
  };
  for (const auto& c : cases) {
    TSVO_GWaterPics pics;
    for (const TMark& m : c.Marks)
      pics.Insert(std::make_unique<TSVO_GWaterPic>(m.LG, m.GWType, QString(), QString(), QString(), m.SNumb, -1,
                                                   nullptr));
    const TSVO_GWaterPic* found = pics.FindSecondGW(pics.Item(c.For));
    // Compares addresses: the result is the list's own picture and not a copy, and null when there
    // is no partner.
    EXPECT_EQ(found, c.Expected < 0 ? nullptr : pics.Item(c.Expected)) << c.What;
  }
  // Depth transformations move every level.
  TSVO_GWaterPics pics;
  pics.Insert(std::make_unique<TSVO_GWaterPic>(2.0, 1, QString(), QString(), QString(), 0, -1, nullptr));
  // 2.0 * 0.5 - 3.0 gives -2.0. In the other order the result would be -0.5. Unlike layers, a
  // level above the surface keeps its negative depth.
  pics.RecalcBoreholeAngle(0.5);
  pics.RecalcElevation(-3.0);
  EXPECT_DOUBLE_EQ(pics.Item(0)->LG, -2.0);
  // Asking for the partner of no picture is allowed and gives none.
  EXPECT_EQ(pics.FindSecondGW(nullptr), nullptr);
}

}  // namespace

namespace {

TEST(SubLayerTexts, AreSortedByTheirSortDepthWhichShiftsLeaveAlone) {
  TSVO_SubLayerTexts texts;
  // The arguments are top, bottom, text depth and sort depth. Insert puts each text in its place
  // at once, and equal sort depths keep their order of arrival: deep stays before deep2 although
  // its text depth is larger.
  TSVO_SubLayerText* deep = texts.Insert(std::make_unique<TSVO_SubLayerText>(2, 4, 3, 2));
  TSVO_SubLayerText* high = texts.Insert(std::make_unique<TSVO_SubLayerText>(0, 1, 0.5, 0));
  TSVO_SubLayerText* deep2 = texts.Insert(std::make_unique<TSVO_SubLayerText>(2, 3, 2.5, 2));
  ASSERT_EQ(texts.Count(), 3);
  EXPECT_EQ(texts.Item(0), high);
  EXPECT_EQ(texts.Item(1), deep);
  EXPECT_EQ(texts.Item(2), deep2);
  texts.RecalcElevation(1);
  texts.RecalcBoreholeAngle(2);
  // Shift first, then factor: (2 + 1) * 2 = 6, (4 + 1) * 2 = 10 and (3 + 1) * 2 = 8. The sort
  // depth stays 2, so moving the texts cannot change their order.
  EXPECT_DOUBLE_EQ(deep->HG, 6);
  EXPECT_DOUBLE_EQ(deep->LG, 10);
  EXPECT_DOUBLE_EQ(deep->BeiTiefe, 8);
  EXPECT_DOUBLE_EQ(deep->SortTiefe, 2);
}

TEST(WellPictures, AreSortedByStringTopAndWidthAndCutAtTheSurfaceWhenShifted) {
  struct TPic {
    quint8 Folge;
    double HG, LG, Dum;
  };
  TSVO_WellPics pics;
  for (const TPic& p : {TPic{2, 1, 2, 10}, TPic{1, 3, 4, 10}, TPic{1, 1, 2, 5}, TPic{1, 1, 3, 8}}) {
    auto w = std::make_unique<TSVO_WellPic>();
    w->Folge = p.Folge;
    w->HG = p.HG;
    w->LG = p.LG;
    w->Dum = p.Dum;
    pics.Insert(std::move(w));
  }
  std::vector<std::pair<quint8, double>> order;
  for (qint32 i = 0; i < pics.Count(); ++i) order.emplace_back(pics.Item(i)->Folge, pics.Item(i)->Dum);
  // Folge comes first, then the top, both ascending. At the same top the larger Dum goes first, 8
  // before 5.
  EXPECT_EQ(order, (std::vector<std::pair<quint8, double>>{{1, 8}, {1, 5}, {1, 10}, {2, 10}}));

  pics.RecalcElevation(-1.5);
  struct TExpected {
    double HG, LG;
    TSVO_WellPicDrawType Draw;
  };
  // In sorted order: 1 to 3 becomes -0.5 to 1.5 and is cut to 0 to 1.5, 1 to 2 becomes 0 to 0.5,
  // and 3 to 4 moves whole to 1.5 to 2.5.
  const TExpected expected[] = {
      {0, 1.5, svowpdt_draw}, {0, 0.5, svowpdt_draw}, {1.5, 2.5, svowpdt_draw}, {0, 0.5, svowpdt_draw}};
  for (qint32 i = 0; i < pics.Count(); ++i) {
    EXPECT_DOUBLE_EQ(pics.Item(i)->HG, expected[i].HG) << i;
    EXPECT_DOUBLE_EQ(pics.Item(i)->LG, expected[i].LG) << i;
    EXPECT_EQ(pics.Item(i)->DrawElType, expected[i].Draw) << i;
  }
  // Works on the depths already shifted. Picture 1 would go from 0 to 0.5 up to -2 to -1.5, so it
  // is set to 0 to 0 and not drawn, but it stays in the list and the indexes remain valid.
  pics.RecalcElevation(-2);
  EXPECT_EQ(pics.Item(1)->DrawElType, svowpdt_nodraw);
  EXPECT_EQ(pics.Item(1)->HG, 0);
  EXPECT_EQ(pics.Item(1)->LG, 0);
  pics.RecalcBoreholeAngle(2);
  // Picture 2 went from 1.5 to 2.5 to a cut 0 to 0.5, and the factor 2 turns its bottom into 1.
  EXPECT_DOUBLE_EQ(pics.Item(2)->LG, 1);
}

}  // namespace
