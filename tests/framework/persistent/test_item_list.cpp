// The item list: positional operations, renumbering, sorting, search and the
// group move.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "core/collections.h"
#include "framework_test_classes.h"

namespace {

// Adds one item per name in list order and puts the text into property 1, which Names reads back.
// The caller owns the returned root and its items.
std::unique_ptr<TV_Vardok> NamedItems(std::initializer_list<const char*> names) {
  auto coll = TTestAnyCollection::CreateRoot();
  for (const char* n : names)
    coll->AddClassToCollection(TTestNamedItem::StaticClass())->SetPVString(1, QString::fromUtf8(n));
  return coll;
}

QStringList Names(const TV_Vardok& coll) {
  QStringList out;
  for (qint32 i = 0; i < coll.Count(); ++i) out << coll.CollectionItemClass(i)->GetPVString(1);
  return out;
}
// Read in position order, so the result shows which rank stands at each place: {3, 2, 1} means
// that the first item has the highest SortID.
QList<qint32> SortIDs(const TV_Vardok& coll) {
  QList<qint32> out;
  for (qint32 i = 0; i < coll.Count(); ++i) out << coll.CollectionItemClass(i)->SortID;
  return out;
}
TIntegerList Positions(std::initializer_list<qint32> ps) {
  TIntegerList l;
  for (qint32 p : ps) l.Add(p);
  return l;
}
}  // namespace

class ItemList : public ::testing::Test {
 protected:
  // Runs before each test, so a single test can be run alone.
  void SetUp() override { EnsureTestRegistry(); }
};

TEST_F(ItemList, PositionalOperationsCheckTheIndexFirst) {
  auto coll = NamedItems({"a", "b", "c"});
  EXPECT_THROW(coll->At(-1), std::out_of_range);
  EXPECT_THROW(coll->At(3), std::out_of_range);
  EXPECT_THROW(coll->AtFree(3), std::out_of_range);
  EXPECT_THROW(coll->Exchange(0, 5), std::out_of_range);
  EXPECT_THROW(coll->MoveItem(0, 3), std::out_of_range);
  // With three items, index 4 lies beyond even the place behind the last one. The names compared
  // next show that no refused call has changed the list.
  EXPECT_THROW(coll->AtInsert(4, nullptr), std::out_of_range);
  EXPECT_EQ(Names(*coll), (QStringList{"a", "b", "c"}));

  coll->Exchange(0, 2);
  EXPECT_EQ(Names(*coll), (QStringList{"c", "b", "a"}));
  // The target index counts after the item is taken out: "c" leaves {"c","b","a"} and lands at
  // index 2 of the result, giving {"b","a","c"}.
  coll->MoveItem(0, 2);
  EXPECT_EQ(Names(*coll), (QStringList{"b", "a", "c"}));
  TV_Object* a = coll->At(1);
  EXPECT_EQ(coll->IndexOf(a), 1);
  coll->AtDelete(1);  // removed, not freed: we hold it now
  std::unique_ptr<TV_Object> held(a);
  EXPECT_EQ(coll->IndexOf(a), -1);
  // release() hands ownership back to the collection. With get() instead, both the collection and
  // held would free the item.
  coll->AtInsert(0, held.release());
  EXPECT_EQ(Names(*coll), (QStringList{"a", "b", "c"}));
  coll->AtFree(0);
  // AtFree(0) has already removed "a", so index 1 is now "c", and "b" is left.
  coll->FreeI(coll->At(1));
  EXPECT_EQ(Names(*coll), (QStringList{"b"}));
  TV_VardokEnumerator e = coll->GetEnumerator();
  int n = 0;
  // MoveNext has to come before the first Current; with one item left the loop body runs once.
  while (e.MoveNext()) {
    ++n;
    EXPECT_EQ(e.Current(), coll->At(0));
  }
  EXPECT_EQ(n, 1);
}

TEST_F(ItemList, SortIDsFollowPositionsAndSkipProperties) {
  auto o = TTestStrings::CreateRoot();
  o->AddPropertyCollectionItem(TV_PropertyString::StaticClass());
  o->AddPropertyCollectionItem(TV_PropertyString::StaticClass());
  auto* c1 = o->AddClassToCollection<TTestItem>();
  auto* c2 = o->AddClassToCollection<TTestItem>();
  // Zeroed so that the numbers checked below can come only from SetSortIDsByOrder. The two
  // properties occupy positions 1 and 2, so the first class item gets 3.
  c1->SortID = c2->SortID = 0;
  o->SetSortIDsByOrder();
  EXPECT_EQ(c1->SortID, 3);
  EXPECT_EQ(c2->SortID, 4);
}

TEST_F(ItemList, SortUpAndDownByTheSortValue) {
  auto coll = TTestAnyCollection::CreateRoot();
  for (int v : {3, 1, 2}) coll->AddClassToCollection<TTestItem>()->SortID = v;
  // The base sort value is the SortID: an unsorted collection sorts into SortID order.
  coll->SortUp(false);
  EXPECT_EQ(SortIDs(*coll), (QList<qint32>{1, 2, 3}));

  auto named = NamedItems({"3", "1", "2"});
  // Replaces the texts by "3", "2", "1", which is already descending. SortDown therefore moves
  // nothing, and the check on SortIDs shows that ranks are still rewritten, with the smallest text
  // getting 1.
  for (qint32 i = 0; i < 3; ++i) named->CollectionItemClass(i)->SetPVString(1, QString::number(3 - i));
  named->SortDown(false);
  EXPECT_EQ(Names(*named), (QStringList{"3", "2", "1"}));
  EXPECT_EQ(SortIDs(*named), (QList<qint32>{3, 2, 1}));  // ascending rank
}

TEST_F(ItemList, TextSortOrdinalOrIgnoringAsciiCase) {
  // "b" "A" "a": equal texts fall back to the previous SortID.
  auto ignore = NamedItems({"b", "A", "a"});
  ignore->SortUp(true);
  EXPECT_EQ(Names(*ignore), (QStringList{"A", "a", "b"}));
  // The same texts with "a" ahead of "A": the result flips with the starting order, so the tie is
  // decided by SortID and not by letter case.
  auto swapped = NamedItems({"b", "a", "A"});
  swapped->SortUp(true);
  EXPECT_EQ(Names(*swapped), (QStringList{"a", "A", "b"}));
  auto exact = NamedItems({"b", "a", "A"});
  // With exact comparison "A" (65) sorts before "a" (97), although "a" was added first.
  exact->SortUp(false);
  EXPECT_EQ(Names(*exact), (QStringList{"A", "a", "b"}));
}

TEST_F(ItemList, SortByPropertyValueOfEachKind) {
  struct Case {
    const char* kind;
    int ident;
    bool sorts;
  };
  // TTestAllKinds: 3 Int16 and 8 DateTime have no sort comparison; 11 Time does.
  const Case cases[] = {{"Byte", 2, true},   {"Int16", 3, false},  {"Int32", 4, true},
                        {"Word16", 5, true}, {"Word32", 6, true},  {"Real", 7, true},
                        {"DateTime", 8, false}, {"Time", 11, true}, {"UInt64", 12, false},
                        {"String", 1, true}, {"Memo", 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto coll = TTestAnyCollection::CreateRoot();
    // Values go in and come out through the Int32 accessors whatever the property's kind, so one
    // expected order serves all the cases.
    for (int v : {3, 1, 2})
      coll->AddClassToCollection<TTestAllKinds>()->SetPVInt32(c.ident, v);
    if (c.sorts) {
      coll->SortUpByValue(c.ident, false);
      QList<qint32> order;
      for (qint32 i = 0; i < 3; ++i) order << coll->CollectionItemClass(i)->GetPVInt32(c.ident);
      EXPECT_EQ(order, (QList<qint32>{1, 2, 3}));
      EXPECT_EQ(SortIDs(*coll), (QList<qint32>{1, 2, 3}));
    } else {
      // A kind without comparison must raise the error before anything moves: the first item still
      // holds 3 and the SortIDs keep the order of adding.
      try {
        coll->SortUpByValue(c.ident, false);
        FAIL() << "no error";
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "TV_OBJ: Variant Sort VarType undefined");
      }
      EXPECT_EQ(coll->CollectionItemClass(0)->GetPVInt32(c.ident), 3);  // unchanged
      EXPECT_EQ(SortIDs(*coll), (QList<qint32>{1, 2, 3}));
    }
  }
}

TEST_F(ItemList, RealsWithinTheEpsilonAreEqual) {
  auto coll = TTestAnyCollection::CreateRoot();
  // The first two differ by 1e-13, which the sort treats as equal. The larger one was added first
  // and so stays ahead of 1.0.
  const double values[] = {1.0 + 1e-13, 1.0, 0.5};
  for (double v : values) coll->AddClassToCollection<TTestItem>()->SetPVReal(3, v);
  coll->SortUpByValue(3, false);
  EXPECT_EQ(coll->CollectionItemClass(0)->GetPVReal(3), 0.5);
  EXPECT_EQ(coll->CollectionItemClass(1)->GetPVReal(3), 1.0 + 1e-13);  // earlier SortID
  // Overwrites the last item, 1.0. NaN ranks below the numbers, so it goes to index 0 when sorting
  // up and to index 2 when sorting down.
  coll->CollectionItemClass(2)->SetPVReal(3, std::nan(""));
  coll->SortUpByValue(3, false);
  EXPECT_TRUE(std::isnan(coll->CollectionItemClass(0)->GetPVReal(3)));  // NaN first
  coll->SortDownByValue(3, false);
  EXPECT_TRUE(std::isnan(coll->CollectionItemClass(2)->GetPVReal(3)));
}

TEST_F(ItemList, BinarySearchAnswersPositionOrInsertPlace) {
  auto coll = NamedItems({"b", "d", "f"});
  struct Case {
    const char* key;
    bool found;
    qint32 index;
  };
  // Search relies on the list being sorted, as "b", "d", "f" are. A miss gives the place to insert
  // at: "c" belongs at 1, "z" at 3 (the count), and "F" at 0, since capitals precede small letters
  // in exact comparison.
  const Case cases[] = {{"d", true, 1}, {"b", true, 0}, {"a", false, 0},
                        {"c", false, 1}, {"z", false, 3}, {"F", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // No case expects -7, so a Search that leaves index untouched on a miss would be noticed.
    qint32 index = -7;
    EXPECT_EQ(coll->Search(TVardokVariant(c.key), index, false), c.found);
    EXPECT_EQ(index, c.index);
  }
  qint32 index = -1;
  EXPECT_TRUE(coll->Search(TVardokVariant("F"), index, true));
  EXPECT_EQ(index, 2);
  auto empty = TTestAnyCollection::CreateRoot();
  EXPECT_FALSE(empty->Search(TVardokVariant("x"), index, false));
  EXPECT_EQ(index, 0);
}

TEST_F(ItemList, ExchangeListMovesAGroup) {
  struct Case {
    qint32 dest;
    std::initializer_list<qint32> moves;
    bool ok;
    const char* order;
    qint32 movedIdx;
  };
  // The group keeps the order in which it is listed: moving {3, 1} to 0 puts D, then B, before A.
  // The destination is a position in the old list, so A moved to 2 lands before C, at new index 1.
  // The last field is the new index of the first moved item.
  const Case cases[] = {
      {1, {3, 1}, false, "ABCDE", -1},  // the destination is moved itself
      {0, {3, 1}, true, "DBACE", 0},
      {9, {3, 1}, true, "ACEDB", 3},    // beyond the end: after the last item
      {2, {0}, true, "BACDE", 1},
      {0, {}, false, "ABCDE", -1},
      {-1, {2}, false, "ABCDE", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    auto coll = NamedItems({"A", "B", "C", "D", "E"});
    qint32 moved = -1;
    EXPECT_EQ(coll->ExchangeList(c.dest, Positions(c.moves), moved), c.ok);
    EXPECT_EQ(Names(*coll).join(QString()), QLatin1String(c.order));
    EXPECT_EQ(moved, c.movedIdx);
  }
}
