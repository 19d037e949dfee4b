// Queries over a collection's items: lines for lists, unique names and ids,
// lookups by name, value, text and class, and the best match.

#include <gtest/gtest.h>

#include "framework_test_classes.h"
#include "framework/persistent/collection_queries.h"

namespace {

// An item whose unique name is its property 1 (as the item classes of renaming
// collections implement it).
class TQNamedItem : public TTestItem {
  VARDOK_CLASS(TQNamedItem, TTestItem)

 public:
  // Getter and setter work on the same property that ItemNames reads, so a rename shows up there
  // directly.
  QString GetUniqueCollectionItemName() const override { return GetPVString(1); }
  void SetUniqueCollectionItemName(const QString& v) override { SetPVString(1, v); }
};

// An item that cannot be renamed: its name setter keeps the name.
class TQFixedNameItem : public TTestItem {
  VARDOK_CLASS(TQFixedNameItem, TTestItem)

 public:
  QString GetUniqueCollectionItemName() const override { return GetPVString(1); }
  void SetUniqueCollectionItemName(const QString&) override { ++Attempts; }
  // One counter for all instances; a test has to reset it before it counts.
  static inline int Attempts = 0;
};

// An item whose name setter cuts every name to four characters.
class TQShortNameItem : public TQNamedItem {
  VARDOK_CLASS(TQShortNameItem, TQNamedItem)

 public:
  void SetUniqueCollectionItemName(const QString& v) override { SetPVString(1, v.left(4)); }
};

// A collection of any class whose scope adds the values of its items twice
// over: once from the items, once from a fixed list.
class TQScope : public TV_Vardok {
  VARDOK_CLASS(TQScope, TV_Vardok)

 public:
  // The item class is TV_Vardok, so items of any derived class can be added.
  void InitProperties() override {
    inherited::InitProperties();
    LoadClassCollection(TV_Vardok::StaticClass());
  }
  // Appends the property of each item and then the one fixed text, so three items give four lines.
  // Every entry must be a class item, since its pointer is used without a check.
  void BuildClassStringPropertyList(qint32 PropertyIdent, QStringList& List) override {
    for (qint32 i = 0; i < Count(); ++i) List << CollectionItemClass(i)->GetPVString(PropertyIdent);
    List << QStringLiteral("Reserved");
  }
};

}  // namespace
VARDOK_IMPLEMENT_CLASS(TQNamedItem, TTestItem, 2101)
VARDOK_IMPLEMENT_CLASS(TQFixedNameItem, TTestItem, 2102)
VARDOK_IMPLEMENT_CLASS(TQShortNameItem, TQNamedItem, 2103)
VARDOK_IMPLEMENT_CLASS(TQScope, TV_Vardok, 2104)

namespace {

void EnsureQueryClasses() {
  EnsureTestRegistry();
  for (TV_VardokClass c : {TQNamedItem::StaticClass(), TQFixedNameItem::StaticClass(),
                           TQShortNameItem::StaticClass(), TQScope::StaticClass()})
    if (!GetVardokClass(c->ClassID)) RegisterVardokClass(c, c->ClassID);
}

// A collection of any class with items of the class, named and counted.
std::unique_ptr<TV_Vardok> MakeCollection(TV_VardokClass itemClass, const QStringList& names,
                                          const QList<qint32>& counts = {}) {
  std::unique_ptr<TV_Vardok> coll = TTestAnyCollection::CreateRoot();
  for (qsizetype i = 0; i < names.size(); ++i) {
    TV_Vardok* item = coll->AddClassToCollection(itemClass);
    item->SetPVString(1, names[i]);
    // Counts may be shorter than names; the remaining items keep the default of property 2.
    if (i < counts.size()) item->SetPVInt32(2, counts[i]);
  }
  return coll;
}

// Reads property 1 and not the unique-name hook, so the stored text is seen even for classes that
// override the hook. It expects class items at every position.
QStringList ItemNames(const TV_Vardok& coll) {
  QStringList out;
  for (qint32 i = 0; i < coll.Count(); ++i) out << coll.CollectionItemClass(i)->GetPVString(1);
  return out;
}

}  // namespace

class CollectionQueries : public ::testing::Test {
 protected:
  void SetUp() override { EnsureQueryClasses(); }
};

// ---- Names and lists ------------------------------------------------------------------------

TEST_F(CollectionQueries, ListsAppendOneLinePerItemInsideOneUpdateBracket) {
  auto coll = MakeCollection(TTestItem::StaticClass(), {"Well 1", "Well 2", "Well 3"}, {7, 5, 12});
  // Takes position 3, where the name lookup at the end of this test expects an empty text.
  coll->AddPropertyCollectionItem(TV_PropertyInt32::StaticClass());  // passed over
  // Property 2 holds 7 (0111), 5 (0101) and 12 (1100).
  // Each case: the lines and the item (by position) each line carries, -1 none.
  struct Case {
    const char* what;
    std::function<void(TVardokStringList&)> fill;
    QStringList lines;
    QList<qint32> objects;
  };
  // For GetCollectionItemNamesAndObjects the numbers are the property shown in brackets, the
  // property to filter by and the bit, counted from 0; -1 leaves out the bracket or the filter.
  // Bit 1 is set in 7 but not in 5 or 12, and bit 3 is set in 12 alone. For
  // GetCollectionPropertyNames the last argument decides whether the lines carry their items.
  const Case cases[] = {
      {"names", [&](TVardokStringList& l) { coll->GetCollectionItemNames(l); },
       {"Well 1", "Well 2", "Well 3"}, {0, 1, 2}},
      {"names with description",
       [&](TVardokStringList& l) { coll->GetCollectionItemNamesAndObjects(l, 2, -1, 0); },
       {"Well 1 [7]", "Well 2 [5]", "Well 3 [12]"}, {0, 1, 2}},
      {"text description",
       [&](TVardokStringList& l) { coll->GetCollectionItemNamesAndObjects(l, 1, -1, 0); },
       {"Well 1 [Well 1]", "Well 2 [Well 2]", "Well 3 [Well 3]"}, {0, 1, 2}},
      {"only items with bit 1 of property 2",
       [&](TVardokStringList& l) { coll->GetCollectionItemNamesAndObjects(l, -1, 2, 1); },
       {"Well 1"}, {0}},
      {"only items with bit 3 of property 2",
       [&](TVardokStringList& l) { coll->GetCollectionItemNamesAndObjects(l, 2, 2, 3); },
       {"Well 3 [12]"}, {2}},
      {"property texts", [&](TVardokStringList& l) { coll->GetCollectionPropertyNames(2, l, false); },
       {"7", "5", "12"}, {-1, -1, -1}},
      {"undeclared property",
       [&](TVardokStringList& l) { coll->GetCollectionPropertyNames(99, l, true); },
       {"0", "0", "0"}, {0, 1, 2}},
      {"id list", [&](TVardokStringList& l) { coll->GetCollectionItemIDList(2, l); },
       {"Well 1 [7]", "Well 2 [5]", "Well 3 [12]"}, {-1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TVardokStringList list;
    // A line that is already there must survive, since the calls append and do not clear the list.
    list.Add(QStringLiteral("kept"));
    c.fill(list);
    // Each call has to close the update bracket it opens; a count above 0 would leave the list
    // waiting for an end of update.
    EXPECT_EQ(list.UpdateCount(), 0);
    EXPECT_EQ(list.Lines(), QStringList{"kept"} + c.lines);
    // Asserted, because the loop below indexes the list by these positions, shifted by one for the
    // kept line.
    ASSERT_EQ(list.Count(), c.objects.size() + 1);
    for (qint32 i = 0; i < c.objects.size(); ++i)
      EXPECT_EQ(list.Objects(i + 1),
                c.objects[i] < 0 ? nullptr : coll->CollectionItemClass(c.objects[i]))
          << i;
  }
  EXPECT_EQ(coll->CollectionItemName(1), "Well 2");
  EXPECT_EQ(coll->CollectionItemName(3), "");  // the property item
  EXPECT_EQ(coll->CollectionItemName(-1), "");
  EXPECT_EQ(coll->CollectionItemName(9), "");
}

// ---- Duplicate names ------------------------------------------------------------------------

TEST_F(CollectionQueries, NameDuplicateComparesWithTheSiblings) {
  auto coll = MakeCollection(TTestItem::StaticClass(), {"Layer", "sand", "LAYER", "Clay"});
  TV_Vardok* layer = coll->CollectionItemClass(0);
  TV_Vardok* clay = coll->CollectionItemClass(3);
  QString dup = QStringLiteral("old");
  // The text returned is the sibling's spelling, "LAYER", and not the item's own "Layer". The
  // second call, with case, finds nothing and clears it.
  EXPECT_TRUE(layer->CollectionItemNameDuplicate(1, dup, true));
  EXPECT_EQ(dup, "LAYER");
  EXPECT_FALSE(layer->CollectionItemNameDuplicate(1, dup, false));  // never itself
  EXPECT_EQ(dup, "");
  EXPECT_FALSE(clay->CollectionItemNameDuplicate(1, true));
  auto root = TTestItem::CreateRoot();
  EXPECT_FALSE(root->CollectionItemNameDuplicate(1, true));  // no parent
}

TEST_F(CollectionQueries, HasDuplicateNameReportsTheFirstRepeatedText) {
  struct Case {
    QStringList names;
    bool ignoreCase;
    bool result;
    QString dup;
  };
  // The scan stops at the first item that repeats an earlier one and reports that later item's
  // spelling. In "Sand, clay, SAND, Clay" this is the third item; in "x, y, y, x" the second y
  // comes before the second x.
  const Case cases[] = {
      {{"a", "b", "c"}, true, false, ""},
      {{"Sand", "clay", "SAND", "Clay"}, true, true, "SAND"},
      {{"Sand", "clay", "SAND", "Clay"}, false, false, ""},
      {{"Äsche", "äsche"}, true, true, "äsche"},  // not only ASCII letters
      {{"x", "y", "y", "x"}, false, true, "y"},
      {{}, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.join(',').toStdString());
    auto coll = MakeCollection(TTestItem::StaticClass(), c.names);
    QString dup = QStringLiteral("old");
    EXPECT_EQ(coll->CollectionItemsHasDuplicateName(1, dup, c.ignoreCase), c.result);
    EXPECT_EQ(dup, c.dup);
  }
}

// ---- Unique names ----------------------------------------------------------------------------

TEST_F(CollectionQueries, NeedUniqueNamesSuffixesLaterHoldersOfAName) {
  struct Case {
    QStringList names;
    QStringList unique;
  };
  // The first holder keeps its name and later ones count up until a suffix is free, ignoring case.
  // For "A, a, A" the second becomes "a (1)", which also blocks "A (1)", so the third ends at "A
  // (2)". In "X, X (1), X" the existing "X (1)" is skipped in the same way. An empty name is
  // treated like any other.
  const Case cases[] = {
      {{"A", "a", "A"}, {"A", "a (1)", "A (2)"}},
      {{"X", "X (1)", "X"}, {"X", "X (1)", "X (2)"}},
      {{"", ""}, {"", " (1)"}},
      {{"B", "C"}, {"B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.join(',').toStdString());
    auto coll = MakeCollection(TQNamedItem::StaticClass(), c.names);
    coll->NeedUniqueCollectionItemNames();
    EXPECT_EQ(ItemNames(*coll), c.unique);
  }
}

TEST_F(CollectionQueries, NeedUniqueNamesEndsForItemsThatCannotBeRenamed) {
  TQFixedNameItem::Attempts = 0;
  auto fixed = MakeCollection(TQFixedNameItem::StaticClass(), {"N", "N", "N"});
  fixed->NeedUniqueCollectionItemNames();
  EXPECT_EQ(ItemNames(*fixed), (QStringList{"N", "N", "N"}));
  EXPECT_GT(TQFixedNameItem::Attempts, 0);
  // Two of the three items are duplicates. With 3 + 1 tries and one restore each makes 5 setter
  // calls, which gives the limit of 10.
  EXPECT_LE(TQFixedNameItem::Attempts, 10);  // at most count + 1 tries and the restore, per item

  // A setter that cuts names to four characters gives "Name" back for every
  // suffix: the duplicate keeps its name instead of looping.
  auto cut = MakeCollection(TQShortNameItem::StaticClass(), {"Name", "Name", "Ab", "Ab"});
  cut->NeedUniqueCollectionItemNames();
  // "Ab (1)" is cut to "Ab (", which differs from "Ab" and is therefore kept as a unique name.
  EXPECT_EQ(ItemNames(*cut), (QStringList{"Name", "Name", "Ab", "Ab ("}));
}

// ---- Ids ---------------------------------------------------------------------------------------

TEST_F(CollectionQueries, FreeIdsAndUniqueIds) {
  struct Case {
    QList<qint32> ids;
    qint32 firstFree;
    qint32 nextFree;
  };
  // The first free id is the smallest one from 1 upwards that no item holds, and the next free id
  // is the highest held plus 1. For 2 and 3 that gives 1 and 4; without items both are 1.
  const Case cases[] = {
      {{1, 2, 4}, 3, 5},
      {{}, 1, 1},
      {{2, 3}, 1, 4},
      {{3, 1, 2}, 4, 4},
  };
  for (const Case& c : cases) {
    QStringList names(c.ids.size(), QStringLiteral("n"));
    auto coll = MakeCollection(TTestItem::StaticClass(), names, c.ids);
    EXPECT_EQ(coll->NeedUniqueCollectionItemID(2), c.firstFree);
    EXPECT_EQ(coll->NeedNextFreeCollectionItemID(2), c.nextFree);
  }
  auto coll = MakeCollection(TTestItem::StaticClass(), {"a", "b", "c"}, {4, 9, 4});
  // An id stops being unique when more than one item holds it: 4 is held twice, 9 once, and 1 by
  // no item, which still counts as unique.
  EXPECT_FALSE(coll->IsUniqueCollectionItemID(2, 4));
  EXPECT_TRUE(coll->IsUniqueCollectionItemID(2, 9));
  EXPECT_TRUE(coll->IsUniqueCollectionItemID(2, 1));
}

TEST_F(CollectionQueries, CheckCollectionItemIDsSkipsEmptyPartsAndCountsOthersAsMinusOne) {
  struct Case {
    QList<qint32> held;
    const char* ids;
    bool result;
  };
  // The text is split at commas and each part trimmed. Every part that is not empty must be held
  // by some item, so "1,3" fails on the 3, while a text without any such part passes even for an
  // empty collection.
  const Case cases[] = {
      {{1, 2, -1}, "1, 2,, x", true},
      {{1, 2}, "1, 2,, x", false},  // x counts as -1, which no item holds
      {{1, 2}, "1,2", true},
      {{1, 2}, " 2 ,1 ", true},
      {{1, 2}, "1,3", false},
      {{}, "", true},
      {{}, " , ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids);
    QStringList names(c.held.size(), QStringLiteral("n"));
    auto coll = MakeCollection(TTestItem::StaticClass(), names, c.held);
    EXPECT_EQ(coll->CheckCollectionItemIDs(2, QString::fromUtf8(c.ids)), c.result);
  }
}

// ---- Reports of repeated texts -------------------------------------------------------------------

TEST_F(CollectionQueries, CheckUniqueStringPropertyNamesEveryRepeatedItemAndItsFirstHolder) {
  // Names are property 1 of TTestItem; property 3 of these items holds the text
  // checked here, written as the name's partner.
  auto coll = MakeCollection(TTestItem::StaticClass(), {"n1", "n2", "n3", "n4", "n5"});
  const char* texts[] = {"a", "b", "A", "a", "b"};
  TV_Vardok* scope = coll.get();
  for (qint32 i = 0; i < 5; ++i) {
    TV_Vardok* item = scope->CollectionItemClass(i);
    // The checked text is stored under ident 20, so a string property with that ident is added to
    // each item before the value is set. The names from property 1 label the lines of the report.
    item->AddPropertyCollectionItem(TV_PropertyString::StaticClass())->SetIdent(20);
    item->SetPVString(20, QString::fromLatin1(texts[i]));
  }
  // Repeats are found without regard to case, but the first holder is looked up by exact text. For
  // n3 the text "A" repeats "a", yet its first exact holder is n3 itself, so no second line
  // follows. For n4 the exact "a" is first held by n1, which is added below it.
  EXPECT_EQ(coll->CheckUniqueStringProperty(20),
            "n3: A\r\n"  // repeats "a"; its own text is held first by itself
            "n4: a\r\nn1: a\r\n"
            "n5: b\r\nn2: b\r\n");
  auto unique = MakeCollection(TTestItem::StaticClass(), {"x", "y"});
  EXPECT_EQ(unique->CheckUniqueStringProperty(1), "");
}

TEST_F(CollectionQueries, CheckUniqueClassStringPropertyCountsTheScopeWithoutCase) {
  auto scope = TQScope::CreateRoot();
  for (const char* n : {"Sand", "Clay", "CLAY"}) scope->AddClassToCollection<TTestItem>()->SetName(n);
  // One occurrence is allowed, because the object being checked contributes its own value to the
  // list. "Sand" and "reserved" occur once and "Gravel" not at all, while "clay" matches both Clay
  // and CLAY and is refused.
  EXPECT_TRUE(scope->CheckUniqueClassStringProperty(1, QStringLiteral("Sand")));
  EXPECT_TRUE(scope->CheckUniqueClassStringProperty(1, QStringLiteral("reserved")));
  EXPECT_TRUE(scope->CheckUniqueClassStringProperty(1, QStringLiteral("Gravel")));
  EXPECT_FALSE(scope->CheckUniqueClassStringProperty(1, QStringLiteral("clay")));
  auto plain = TTestCollection::CreateRoot();  // the base adds nothing
  EXPECT_TRUE(plain->CheckUniqueClassStringProperty(1, QStringLiteral("x")));
}

// ---- Lookups ---------------------------------------------------------------------------------------

TEST_F(CollectionQueries, LookupsByName) {
  auto coll = MakeCollection(TTestItem::StaticClass(), {"Top", "Layer", "layer", "Base"});
  struct Case {
    const char* name;
    bool ignoreCase;
    qint32 count;
    qint32 index;
  };
  // The index is that of the first match and is -1 where the count is 0. Ignoring case, "LAYER"
  // matches positions 1 and 2 and yields 1; with case, "layer" matches position 2 alone.
  const Case cases[] = {
      {"LAYER", true, 2, 1},
      {"LAYER", false, 0, -1},
      {"layer", false, 1, 2},
      {"Base", false, 1, 3},
      {"", true, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QString::fromLatin1(c.name);
    EXPECT_EQ(coll->CollectionItemCountByName(name, c.ignoreCase), c.count);
    EXPECT_EQ(coll->CollectionItemIndexByName(name, c.ignoreCase), c.index);
    EXPECT_EQ(coll->CollectionClassItemByName(name, c.ignoreCase),
              c.index < 0 ? nullptr : coll->CollectionItemClass(c.index));
  }
}

TEST_F(CollectionQueries, BestMatchPrefersContainingNamesThenTheSmallestRelativeDistance) {
  auto coll = MakeCollection(TTestItem::StaticClass(), {"Sandstone", "Claystone", "Silt", "Clay"});
  struct Case {
    const char* search;
    bool ignoreCase;
    qint32 index;
  };
  // A name that contains the search text wins at once, the first in order, so "CLAY" without case
  // gives Claystone although Clay fits exactly. Otherwise the edit distance is divided by the
  // length of the name and the smallest ratio wins: "Claystome" is one edit in nine letters from
  // Claystone.
  const Case cases[] = {
      {"stone", false, 0},     // contained: the first containing item
      {"CLAY", true, 1},       // contained ignoring case
      {"CLAY", false, 3},      // only the C matches: 3/4 for Clay beats 8/9 for Claystone
      {"Sild", false, 2},      // one edit in four characters
      {"Claystome", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    EXPECT_EQ(coll->CollectionClassItemBestMatch(QString::fromLatin1(c.search), c.ignoreCase),
              coll->CollectionItemClass(c.index));
  }
  auto empty = TTestAnyCollection::CreateRoot();
  // Null is the answer for a collection without items; where there are items, even a poor match is
  // returned, as the next test shows.
  EXPECT_EQ(empty->CollectionClassItemBestMatch(QStringLiteral("x"), true), nullptr);
}

TEST_F(CollectionQueries, BestMatchTakesEmptyNamesAndEmptySearchTexts) {
  auto coll = MakeCollection(TTestItem::StaticClass(), {"Sand", "", "Clay"});
  // An empty name's ratio is the search text's length, 2, worse than 4/4 for Sand and Clay.
  EXPECT_EQ(coll->CollectionClassItemBestMatch(QStringLiteral("qq"), true), coll->CollectionItemClass(0));
  // An empty search text is contained in no name; the empty name matches it exactly.
  EXPECT_EQ(coll->CollectionClassItemBestMatch(QString(), false), coll->CollectionItemClass(1));
  auto allEmpty = MakeCollection(TTestItem::StaticClass(), {"", ""});
  // Both names match equally well, so the first item is returned, here and for "abc" below.
  EXPECT_EQ(allEmpty->CollectionClassItemBestMatch(QString(), true), allEmpty->CollectionItemClass(0));
  EXPECT_EQ(allEmpty->CollectionClassItemBestMatch(QStringLiteral("abc"), true),
            allEmpty->CollectionItemClass(0));
}

TEST_F(CollectionQueries, LookupsByValueCompareNumbersAcrossKinds) {
  auto coll = MakeCollection(TTestItem::StaticClass(), {"a", "b", "c"}, {3, 8, 3});
  coll->AddClassToCollection(TTestPlain::StaticClass());  // holds no property 2: counts as 0
  struct Case {
    const char* what;
    TVardokVariant value;
    qint32 index;
  };
  // Numbers are compared by value whatever their kind, so 3.0 and the text "8" both find an int32
  // property. The text "b" must not be read as 0, or it would hit the plain item at position 3.
  // Where several items hold the value, as with 3, the first one counts.
  const Case cases[] = {
      {"int", TVardokVariant(qint32(8)), 1},
      {"real", TVardokVariant(3.0), 0},
      {"text of a number", TVardokVariant(QStringLiteral("8")), 1},
      {"text that is no number", TVardokVariant(QStringLiteral("b")), -1},
      {"missing property", TVardokVariant(quint8(0)), 3},
      {"absent", TVardokVariant(qint32(5)), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(coll->CollectionClassItemIndexByValue(2, c.value), c.index);
    TV_Vardok* item = coll->CollectionClassItemByValue(2, c.value);
    EXPECT_EQ(item, c.index < 0 ? nullptr : coll->CollectionItemClass(c.index));
    EXPECT_EQ(coll->CollectionClassItemUserClassnameByValue(2, c.value),
              item ? item->GetUserClassName() : QString());
  }
}

TEST_F(CollectionQueries, RemoveByValueFreesEveryHolderWithoutRenumbering) {
  auto coll = MakeCollection(TTestItem::StaticClass(), {"a", "b", "c", "d"}, {3, 8, 3, 1});
  coll->RemoveCollectionClassItemByValue(2, TVardokVariant(qint32(3)));
  EXPECT_EQ(ItemNames(*coll), (QStringList{"b", "d"}));
  // The four items were numbered 1 to 4 when they were added, and the survivors b and d keep 2 and
  // 4. Code that reads SortID must therefore cope with gaps after a removal.
  EXPECT_EQ(coll->CollectionItemClass(0)->SortID, 2);
  EXPECT_EQ(coll->CollectionItemClass(1)->SortID, 4);
}

TEST_F(CollectionQueries, GatherByValueIntoReferencesOrCopies) {
  auto coll = MakeCollection(TTestItem::StaticClass(), {"a", "b", "c"}, {3, 8, 3});
  TVardokReferenceCollection refs;
  auto stale = TTestItem::CreateRoot();
  // The local pointer still owns this object, so if the reference collection freed its old entries
  // it would be destroyed twice.
  refs.Add(stale.get());  // from an earlier call: dropped, not freed
  coll->CollectionGetCollectionByValue(2, TVardokVariant(qint32(3)), refs);
  ASSERT_EQ(refs.Count(), 2);
  EXPECT_EQ(refs.At(0), coll->CollectionItemClass(0));
  EXPECT_EQ(refs.At(1), coll->CollectionItemClass(2));

  auto target = MakeCollection(TTestItem::StaticClass(), {"old"});
  coll->CollectionGetCollectionByValue(2, TVardokVariant(qint32(3)), target.get());
  // The target loses its earlier item before the copies come in.
  EXPECT_EQ(ItemNames(*target), (QStringList{"a", "c"}));
  // The copies are objects of their own with the target as their parent, and the source keeps all
  // its items.
  EXPECT_NE(target->CollectionItemClass(0), coll->CollectionItemClass(0));
  EXPECT_EQ(target->CollectionItemClass(0)->ParentVardok, target.get());
  EXPECT_EQ(ItemNames(*coll), (QStringList{"a", "b", "c"}));

  // Gathering into the collection itself keeps copies of the matches only.
  coll->CollectionGetCollectionByValue(2, TVardokVariant(qint32(3)), coll.get());
  EXPECT_EQ(ItemNames(*coll), (QStringList{"a", "c"}));
  // The copy carries the item's other properties along, not just its name.
  EXPECT_EQ(coll->CollectionItemClass(1)->GetPVInt32(2), 3);
}

TEST_F(CollectionQueries, LookupsByTextAndClass) {
  auto coll = MakeCollection(TTestItem::StaticClass(), {"Sand", "sand"});
  coll->AddClassToCollection(TTestNamedItem::StaticClass())->SetPVString(1, QStringLiteral("Named"));
  // With case respected the search passes over "Sand" at position 0 and stops at 1; with case
  // ignored, the next line stops at 0.
  EXPECT_EQ(coll->CollectionClassItemIndexByStringValue(1, QStringLiteral("sand"), stst_CaseSensitive), 1);
  EXPECT_EQ(coll->CollectionClassItemIndexByStringValue(1, QStringLiteral("SAND"), stst_IgnoreCase), 0);
  EXPECT_EQ(coll->CollectionClassItemIndexByStringValue(1, QStringLiteral("SAND"), stst_CaseSensitive), -1);
  EXPECT_EQ(coll->CollectionClassItemByStringValue(1, QStringLiteral("named"), stst_IgnoreCase),
            coll->CollectionItemClass(2));

  EXPECT_EQ(coll->CollectionClassItemByClassType(TTestNamedItem::StaticClass()), coll->CollectionItemClass(2));
  EXPECT_EQ(coll->CollectionClassItemByClassType(TTestItem::StaticClass()), coll->CollectionItemClass(0));
  EXPECT_EQ(coll->CollectionClassItemByClassType(TTestParent::StaticClass()), nullptr);
  // The id is first resolved to a class through the registry and then searched for, so an id
  // without a class gives null just like a class that no item has.
  EXPECT_EQ(coll->CollectionClassItemByClassGUID(2003), coll->CollectionItemClass(2));
  EXPECT_EQ(coll->CollectionClassItemByClassGUID(9999), nullptr);  // no class under the id
  EXPECT_EQ(coll->CollectionClassItemByClassGUID(-1), nullptr);
}
