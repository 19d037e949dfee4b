#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/collections.h"

namespace {

// An item that records when it is freed.
struct TTracked : TObject {
  TTracked(int key, std::vector<int>* freed) : Key(key), Freed(freed) {}
  ~TTracked() override {
    if (Freed) Freed->push_back(Key);
  }
  int Key;
  std::vector<int>* Freed;
};

std::unique_ptr<TTracked> Item(int key, std::vector<int>& freed) {
  return std::make_unique<TTracked>(key, &freed);
}

std::vector<int> Keys(const TVardokObjectCollectionBase<TTracked>& c) {
  std::vector<int> keys;
  for (const auto& p : c) keys.push_back(p->Key);
  return keys;
}

}  // namespace

TEST(ObjectCollection, DestroyFreesOnlyItemsStillHeld) {
  std::vector<int> freed;
  std::unique_ptr<TTracked> byAtDelete;
  std::unique_ptr<TTracked> byDeleteItem;
  std::vector<std::unique_ptr<TTracked>> byDeleteAll;
  {
    TVardokObjectCollectionBase<TTracked> c;
    for (int k = 1; k <= 4; ++k) c.Insert(Item(k, freed));
    byAtDelete = c.AtDelete(0);
    byDeleteItem = c.DeleteItem(c.At(0));
    EXPECT_EQ(Keys(c), (std::vector<int>{3, 4}));
    EXPECT_TRUE(freed.empty());
    {
      TVardokObjectCollectionBase<TTracked> other;
      other.Insert(Item(5, freed));
      other.Insert(Item(6, freed));
      byDeleteAll = other.DeleteAll();
      EXPECT_EQ(other.Count(), 0);
    }
    EXPECT_TRUE(freed.empty());
  }
  // The destructor freed 3 and 4, from index 0 upwards; the detached items live on.
  EXPECT_EQ(freed, (std::vector<int>{3, 4}));
  EXPECT_EQ(byAtDelete->Key, 1);
  EXPECT_EQ(byDeleteItem->Key, 2);
  ASSERT_EQ(byDeleteAll.size(), 2u);
  EXPECT_EQ(byDeleteAll[1]->Key, 6);
}

TEST(ObjectCollection, FreeOperations) {
  std::vector<int> freed;
  TVardokObjectCollectionBase<TTracked> c;
  for (int k = 1; k <= 5; ++k) c.Insert(Item(k, freed));

  c.AtFree(1);
  EXPECT_EQ(freed, (std::vector<int>{2}));
  TTracked stranger(99, nullptr);
  c.FreeItem(&stranger);  // not in the collection: nothing
  EXPECT_EQ(c.DeleteItem(&stranger), nullptr);
  EXPECT_EQ(c.Count(), 4);
  c.FreeItem(c.At(2));  // key 4
  EXPECT_EQ(Keys(c), (std::vector<int>{1, 3, 5}));

  c.Truncate(3);  // at the count: nothing
  c.Truncate(10);
  EXPECT_EQ(c.Count(), 3);
  c.Truncate(1);  // frees from the end
  EXPECT_EQ(freed, (std::vector<int>{2, 4, 5, 3}));
  c.Insert(Item(7, freed));
  c.FreeAll();
  EXPECT_EQ(freed, (std::vector<int>{2, 4, 5, 3, 1, 7}));
  EXPECT_EQ(c.Count(), 0);
  c.Truncate(0);
}

TEST(ObjectCollection, IndexErrorsChangeNothing) {
  std::vector<int> freed;
  TVardokObjectCollectionBase<TTracked> c;
  c.Insert(Item(1, freed));
  c.Insert(Item(2, freed));
  for (int bad : {-1, 2}) {
    EXPECT_THROW(c.At(bad), std::out_of_range) << bad;
    EXPECT_THROW(c.AtFree(bad), std::out_of_range) << bad;
    EXPECT_THROW((void)c.AtDelete(bad), std::out_of_range) << bad;
    EXPECT_THROW(c.Exchange(0, bad), std::out_of_range) << bad;
    EXPECT_THROW(c.Move(bad, 0), std::out_of_range) << bad;
  }
  EXPECT_THROW(c.AtInsert(3, Item(3, freed)), std::out_of_range);
  EXPECT_THROW(c.AtInsert(-1, Item(4, freed)), std::out_of_range);
  // The refused items were never taken in; they are freed by the caller's unique_ptr.
  EXPECT_EQ(freed, (std::vector<int>{3, 4}));
  EXPECT_EQ(Keys(c), (std::vector<int>{1, 2}));
}

TEST(ObjectCollection, PlacingAndMoving) {
  std::vector<int> freed;
  TVardokObjectCollectionBase<TTracked> c;
  c.Insert(Item(1, freed));
  c.AtInsert(1, Item(3, freed));  // the count appends
  c.AtInsert(1, Item(2, freed));
  c.AtInsert(0, Item(0, freed));
  EXPECT_EQ(Keys(c), (std::vector<int>{0, 1, 2, 3}));
  c.Move(0, 3);
  EXPECT_EQ(Keys(c), (std::vector<int>{1, 2, 3, 0}));
  c.Move(3, 1);
  EXPECT_EQ(Keys(c), (std::vector<int>{1, 0, 2, 3}));
  c.Exchange(0, 3);
  EXPECT_EQ(Keys(c), (std::vector<int>{3, 0, 2, 1}));
  EXPECT_EQ(c.IndexOf(c.At(2)), 2);
  EXPECT_EQ(c.IndexOf(nullptr), -1);
  c.Sort([](const TTracked* a, const TTracked* b) { return a->Key - b->Key; });
  EXPECT_EQ(Keys(c), (std::vector<int>{0, 1, 2, 3}));
}

TEST(ObjectCollection, SortedInsertKeepsEqualKeysInInsertionOrder) {
  struct TKeyed : TObject {
    TKeyed(int k, char t) : Key(k), Tag(t) {}
    int Key;
    char Tag;
  };
  TVardokObjectSortedCollection<TKeyed> c([](const TKeyed* a, const TKeyed* b) { return a->Key - b->Key; });
  const std::pair<int, char> inserts[] = {{5, 'A'}, {1, 'x'}, {5, 'B'}, {9, 'y'}, {5, 'C'}, {0, 'z'}, {1, 'w'}};
  for (auto [k, t] : inserts) c.Insert(std::make_unique<TKeyed>(k, t));
  std::string order;
  for (const auto& p : c) order += p->Tag;
  EXPECT_EQ(order, "zxwABCy");
  TKeyed probe(5, '?');
  EXPECT_EQ(c.FindInsertPosition(&probe), 6);
  probe.Key = -3;
  EXPECT_EQ(c.FindInsertPosition(&probe), 0);
  // Add never redirects.
  c.Add(std::make_unique<TKeyed>(-1, 'L'));
  EXPECT_EQ(c.Last()->Tag, 'L');
}

TEST(ObjectCollection, ReferenceCollectionNeverFrees) {
  std::vector<int> freed;
  std::vector<std::unique_ptr<TTracked>> owners;
  for (int k = 1; k <= 3; ++k) owners.push_back(Item(k, freed));
  {
    TVardokObjectSortedCollection<TTracked, TVardokOwnership::References> refs(
        [](const TTracked* a, const TTracked* b) { return b->Key - a->Key; });
    for (auto& o : owners) refs.Insert(o.get());
    EXPECT_EQ(refs.First()->Key, 3);
    EXPECT_EQ(refs.AtDelete(0), owners[2].get());
  }
  EXPECT_TRUE(freed.empty());
}

TEST(ObjectCollection, UntypedCollectionGivesTypedAccess) {
  struct TOther : TObject {};
  std::vector<int> freed;
  {
    TVardokObjectCollection c;
    c.Insert(Item(1, freed));
    c.Insert(std::make_unique<TOther>());
    ASSERT_NE(c.AtAs<TTracked>(0), nullptr);
    EXPECT_EQ(c.AtAs<TTracked>(0)->Key, 1);
    EXPECT_EQ(c.AtAs<TTracked>(1), nullptr);
  }
  EXPECT_EQ(freed, (std::vector<int>{1}));
}

TEST(IntegerCollection, FirstAndNextFreeValue) {
  struct Case {
    std::vector<qint32> values;
    qint32 first;
    qint32 next;
  };
  const Case cases[] = {
      {{}, 1, 1},           {{1, 2, 3}, 4, 4},     {{2, 3}, 1, 4},       {{1, 3}, 2, 4},
      {{1, 1, 2}, 3, 3},    {{5, 1}, 2, 6},        {{3, 1, 2, 6}, 4, 7}, {{-5, -4}, -3, -3},
      {{-5, 1}, -4, 2},     {{0, 1}, 2, 2},        {{std::numeric_limits<qint32>::max()}, 1, 0},
  };
  for (const Case& c : cases) {
    TVardokIntegerCollection list;
    for (qint32 v : c.values) list.Add(v);
    EXPECT_EQ(list.GetFirstFreeValue(), c.first) << list.GetAsString(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    if (c.next != 0)
      EXPECT_EQ(list.GetNextFreeValue(), c.next);
    else
      EXPECT_THROW(list.GetNextFreeValue(), std::overflow_error);
  }
  TVardokIntegerCollection unsorted;
  unsorted.Add(5);
  unsorted.Add(1);
  EXPECT_EQ(unsorted.GetNextFreeValue(), 6);
  EXPECT_EQ(unsorted.GetAsString(QLatin1Char(';')), QStringLiteral("1;5"));
}

TEST(IntegerCollection, DuplicatesSwitchAndText) {
  TVardokIntegerCollection unique(false);
  EXPECT_TRUE(unique.Add(7));
  EXPECT_FALSE(unique.Add(7));
  EXPECT_TRUE(unique.Add(-12));
  EXPECT_EQ(unique.Count(), 2);
  EXPECT_EQ(unique.GetAsString(QLatin1Char('|')), QStringLiteral("7|-12"));
  TVardokIntegerCollection any;
  EXPECT_TRUE(any.Add(7));
  EXPECT_TRUE(any.Add(7));
  EXPECT_EQ(any.Count(), 2);
  EXPECT_EQ(TVardokIntegerCollection().GetAsString(QLatin1Char(',')), QString());
  EXPECT_THROW(any.Items(2), std::out_of_range);

  TIntegerList ids;
  EXPECT_EQ(ids.Add(4), 0);
  EXPECT_EQ(ids.Add(9), 1);
  EXPECT_TRUE(ids.HasID(9));
  EXPECT_FALSE(ids.HasID(5));
}

TEST(RealCollection, AddRefusesNaNAndDuplicatesWhenAsked) {
  TVardokRealCollection any;
  EXPECT_FALSE(any.Add(std::nan("")));
  EXPECT_TRUE(any.Add(1.5));
  EXPECT_TRUE(any.Add(1.5));
  EXPECT_EQ(any.Count(), 2);
  TVardokRealCollection unique(false);
  EXPECT_TRUE(unique.Add(1.5));
  EXPECT_FALSE(unique.Add(1.5));
  EXPECT_TRUE(unique.Add(1.5 + 1e-15));  // equality here is exact
  EXPECT_FALSE(unique.Add(std::nan("")));
  EXPECT_EQ(unique.Count(), 2);
}

TEST(RealCollection, MedianAndPercentile) {
  struct MedianCase {
    std::vector<double> values;
    double median;
  };
  const MedianCase medians[] = {{{}, 0}, {{7}, 7}, {{3, 1, 2}, 2}, {{4, 1, 3, 2}, 2.5}, {{-1, 5}, 2}};
  for (const MedianCase& c : medians) {
    TVardokRealCollection list;
    for (double v : c.values) list.Add(v);
    EXPECT_DOUBLE_EQ(list.Median(), c.median);
  }

  struct PercentileCase {
    std::vector<double> values;
    double percent;
    double expected;
  };
  const PercentileCase cases[] = {
      {{4, 3, 2, 1}, 50, 2.5},   // whole k = 2: mean of ranks 2 and 3
      {{4, 3, 2, 1}, 25, 1.5},   // k = 1
      {{4, 3, 2, 1}, 62.5, 2},   // k = 2.5 rounds to 2
      {{4, 3, 2, 1}, 87.5, 4},   // k = 3.5 rounds to 4
      {{4, 3, 2, 1}, 70, 3},     // k = 2.8
      {{4, 3, 2, 1}, -1, 0},     {{4, 3, 2, 1}, 101, 0},
      {{}, 50, 0},
      {{4, 3, 2, 1}, 0, 1},      // the minimum, not 0
      {{4, 3, 2, 1}, 100, 4},    // the maximum
      {{4, 3, 2, 1}, 10, 1},     // k = 0.4 lies below the first rank
      {{6}, 50, 6},              {{6}, 0, 6},  {{6}, 100, 6},  {{6}, 37, 6},
      {{4, 3, 2, 1}, std::nan(""), 0},
  };
  for (const PercentileCase& c : cases) {
    TVardokRealCollection list;
    for (double v : c.values) list.Add(v);
    EXPECT_DOUBLE_EQ(list.Percentile(c.percent), c.expected) << "percent " << c.percent;
    if (c.percent >= 0 && c.percent <= 100) {
      EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    }
  }
}
