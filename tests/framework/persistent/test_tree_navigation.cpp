// Tree navigation: searches down by class, id, name and GUID, walks up, the
// visitor, interface queries, moving an item list, the enumerator and the two
// sort collections.

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/vardok_error.h"
#include "framework_test_classes.h"
#include "framework/persistent/tree_navigation.h"

namespace {
// An item whose GUID is its property 1.
class TNavGuidItem : public TV_Vardok {
  // The macro names the class and its base; the inherited:: call in InitProperties relies on it.
  VARDOK_CLASS(TNavGuidItem, TV_Vardok)

 public:
  // The base class sets up its own part first. Property 1 has to exist before SetPVString(1, ...)
  // in the string match test can store a GUID text in it.
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyString>(1);
  }
  // Hands out property 1 as the GUID, so the lookups by GUID below can be steered by plain text
  // such as "{ab-CD}".
  QString GetGUID() const override { return GetPVString(1); }
};

// Interfaces as the model declares them: abstract, with or without an id.
class INavProbe {
 public:
  // Written in lower case here, while the error text expected in InterfaceQueries shows the same
  // id in upper case.
  static constexpr const char* IID = "{23386ffd-eb2c-44ec-a442-a6cb1bcde822}";
  virtual QString Probe() const = 0;

 protected:
  // Protected and not virtual: nobody can delete an object through an interface pointer, so a
  // query result never carries ownership.
  ~INavProbe() = default;
};

class INavWithoutId {
 public:
  // The class declares no IID. NeedSupports must still compile for it and then reports an id made
  // of zeros.
  virtual void Nothing() = 0;

 protected:
  ~INavWithoutId() = default;
};

// The interface is a second base next to TV_Vardok, so a query has to yield a pointer to that base
// part; calling Probe() through the result shows that it does.
class TNavProbeHolder : public TV_Vardok, public INavProbe {
  VARDOK_CLASS(TNavProbeHolder, TV_Vardok)

 public:
  QString Probe() const override { return FName; }
  // A plain member instead of a property. It tells the outer holder from the inner one when both
  // answer the same query.
  QString FName;
};
}  // namespace
// Both macros stand outside the unnamed namespace and pass 0 as the last argument. The tests
// address these two classes through StaticClass() and not by number.
VARDOK_IMPLEMENT_CLASS(TNavGuidItem, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TNavProbeHolder, TV_Vardok, 0)

class TreeNavigation : public ::testing::Test {
 protected:
  // Runs before each test, so lookups by class number such as 2002 do not depend on which test ran
  // first.
  void SetUp() override { EnsureTestRegistry(); }

  // The new item belongs to AParent. The returned pointer is borrowed and stays usable as long as
  // the tree that holds the item.
  static TTestItem* AddItem(TV_Vardok* AParent, const QString& AName) {
    auto* item = AParent->AddClassToCollection<TTestItem>();
    item->SetName(AName);
    return item;
  }
  static TV_Vardok* AddPlain(TV_Vardok* AParent) {
    return AParent->AddClassToCollection(TTestPlain::StaticClass());
  }
  // Accepts null, so a failure message can be printed for a search that found nothing.
  static QString NameOf(const TV_Vardok* V) { return V ? V->GetUserClassName() : QStringLiteral("nil"); }
};

// A hit ends the descent into its own branch, but the search goes on with the next siblings and a
// later hit replaces an earlier one. From root, item1 is found first, then item2 takes its place;
// "nested" and "nested2" are never reached.
TEST_F(TreeNavigation, FindClassTakesTheLastHitAndNeverLooksBelowAHit) {
  // root > a > item1 > nested;  root > b > item2 > nested2
  auto root = TTestPlain::CreateRoot();
  TV_Vardok* a = AddPlain(root.get());
  TTestItem* item1 = AddItem(a, "item1");
  AddItem(item1, "nested");
  TV_Vardok* b = AddPlain(root.get());
  TTestItem* item2 = AddItem(b, "item2");
  AddItem(item2, "nested2");

  EXPECT_EQ(root->FindClass(TTestItem::StaticClass()), item2) << "the later sibling subtree";
  EXPECT_EQ(a->FindClass(TTestItem::StaticClass()), item1);
  EXPECT_EQ(item1->FindClass(TTestItem::StaticClass()), item1) << "the object itself";
  // A TTestItem does not satisfy a search for the more derived class.
  EXPECT_EQ(root->FindClass(TTestNamedItem::StaticClass()), nullptr);
  // The root is itself a TV_Vardok, so it is the hit and nothing below it is looked at.
  EXPECT_EQ(root->FindClass(TV_Vardok::StaticClass()), root.get());

  EXPECT_EQ(root->FindClass(qint32(2002)), item2);
  // 65536 + 2002 = 67538 has the same low 16 bits as 2002, so this entry would be taken for
  // TTestItem if the number were cut to 16 bits somewhere. The others are zero, an unregistered
  // number and a negative one.
  for (qint32 unregistered : {0, 9999, -1, 65536 + 2002}) {
    EXPECT_EQ(root->FindClass(unregistered), nullptr) << unregistered;
    EXPECT_FALSE(item1->IsClassType(unregistered)) << unregistered;
  }
  EXPECT_TRUE(item1->IsClassType(2002));
  EXPECT_TRUE(item1->IsClassType(1)) << "every object is a TV_Vardok";
  EXPECT_FALSE(a->IsClassType(2002));
}

// Takes the first hit in list order, whereas FindClass keeps the last one. The item "deep" sits
// one level too low to be a candidate.
TEST_F(TreeNavigation, FindChildClassLooksAtDirectItemsOnly) {
  auto root = TTestPlain::CreateRoot();
  TV_Vardok* plain = AddPlain(root.get());
  TTestItem* first = AddItem(root.get(), "first");
  AddItem(root.get(), "second");
  AddItem(plain, "deep");

  EXPECT_EQ(root->FindChildClass(TTestItem::StaticClass()), first);
  EXPECT_EQ(root->FindChildClass(qint32(2002)), first);
  // Asking for the base class shows the list order: plain was added before the two items.
  EXPECT_EQ(root->FindChildClass(TV_Vardok::StaticClass()), plain);
  EXPECT_EQ(root->FindChildClass(qint32(9999)), nullptr);
  // An item list of properties only.
  EXPECT_EQ(first->Count(), 4);
  // Although the list has four entries, none of them is a TV_Vardok, so even a search for the base
  // class must pass over them.
  EXPECT_EQ(first->FindChildClass(TV_Vardok::StaticClass()), nullptr);
}

// The names repeat on two levels and in different case, so each expected pointer tells which level
// answered and whether case was ignored.
TEST_F(TreeNavigation, FindChildClassByStringMatch) {
  // root: x "Alpha" (> "beta"), y plain (> "Beta", > "alpha"), z "Äpfel", g guid item
  auto root = TTestPlain::CreateRoot();
  TTestItem* x = AddItem(root.get(), "Alpha");
  TTestItem* xBeta = AddItem(x, "beta");
  TV_Vardok* y = AddPlain(root.get());
  TTestItem* yBeta = AddItem(y, "Beta");
  AddItem(y, "alpha");
  TTestItem* z = AddItem(root.get(), QStringLiteral("Äpfel"));
  auto* g = static_cast<TNavGuidItem*>(root->AddClassToCollection(TNavGuidItem::StaticClass()));
  g->SetPVString(1, "{ab-CD}");

  const TV_VardokClass item = TTestItem::StaticClass();
  // One search from root. An expected value of nullptr means that no item may be found.
  struct Case {
    const char* what;
    QString match;
    bool recurse;
    TV_Vardok* expected;
  };
  // For "beta" with recursion, x does not match, its branch yields xBeta, then the branch of y
  // yields yBeta, which replaces it. For "ALPHA", x matches directly and ends the search, so
  // "alpha" below y is not considered. Case folding covers ASCII letters: the "pfel" part may
  // differ in case, the umlaut may not.
  const Case cases[] = {
      {"ASCII case ignored", "aLPHA", false, x},
      {"a direct hit ends its level before deeper ones", "ALPHA", true, x},
      {"without Recurse only direct items", "beta", false, nullptr},
      {"a later hit in the enclosing level replaces a deep one", "beta", true, yBeta},
      {"umlaut case matters", QStringLiteral("äpfel"), false, nullptr},
      {"umlaut itself matches", QStringLiteral("ÄPFEL"), false, z},
      {"no match", "gamma", true, nullptr},
  };
  // The operands after << are evaluated on a failure, so the second search costs nothing while the
  // check holds.
  for (const Case& c : cases)
    EXPECT_EQ(root->FindChildClassByUserClassName(item, c.match, c.recurse), c.expected)
        << c.what << ": got " << NameOf(root->FindChildClassByUserClassName(item, c.match, c.recurse)).toStdString();

  EXPECT_EQ(x->FindChildClassByUserClassName(item, "BETA", false), xBeta);
  EXPECT_EQ(root->FindChildClassByUserClassName(TTestNamedItem::StaticClass(), "Alpha", true), nullptr)
      << "the class must match as well";
  // Stored as "{ab-CD}" and asked for as "{AB-cd}": GUID texts are compared without regard to
  // ASCII case.
  EXPECT_EQ(root->FindChildClassByGUIDProperty(TNavGuidItem::StaticClass(), "{AB-cd}", false), g);
  // The GUID fits but g is no TTestItem, so the class condition rejects it. The next line asks for
  // the base class and gets g.
  EXPECT_EQ(root->FindChildClassByStringMatch(item, "{ab-CD}", match_byGUID, true), nullptr);
  EXPECT_EQ(root->FindChildClassByStringMatch(TV_Vardok::StaticClass(), "{ab-cd}", match_byGUID, true), g);
}

// Unlike FindClass, this walk continues below a hit, so a1 follows a. It also continues below an
// object of another class: p is not reported, but its child p1 is.
TEST_F(TreeNavigation, ProcessClassVisitsPreOrderAndSkipsOtherClasses) {
  auto root = TTestItem::CreateRoot();
  root->SetName("r");
  TTestItem* a = AddItem(root.get(), "a");
  AddItem(a, "a1");
  TV_Vardok* p = AddPlain(root.get());
  AddItem(p, "p1");
  AddItem(root.get(), "b");

  QStringList visited;
  root->ProcessClass(TTestItem::StaticClass(), [&](TV_Vardok* v) { visited << v->GetUserClassName(); });
  EXPECT_EQ(visited, (QStringList{"r", "a", "a1", "p1", "b"}));

  int count = 0;
  p->ProcessClass(TTestItem::StaticClass(), [&](TV_Vardok*) { ++count; });
  EXPECT_EQ(count, 1) << "the plain object itself is not of the class";
}

// The enumerator starts in front of the first entry, so MoveNext has to succeed once before
// Current may be called. It yields properties as well as child objects: four properties and one
// child make five steps.
TEST_F(TreeNavigation, EnumeratorWalksPropertiesAndChildrenInListOrder) {
  auto item = TTestItem::CreateRoot();
  TTestItem* child = AddItem(item.get(), "child");
  TV_VardokEnumerator e = item->GetEnumerator();
  EXPECT_THROW(e.Current(), std::exception) << "before the first step";
  QList<TV_Object*> seen;
  while (e.MoveNext()) seen << e.Current();
  // ASSERT and not EXPECT, because the lines below index the list up to 4.
  ASSERT_EQ(seen.size(), 5);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(seen[i]->IsProperty()) << i;
  EXPECT_EQ(seen[4], child);
  EXPECT_FALSE(e.MoveNext());
  EXPECT_EQ(e.Current(), child) << "a failed step keeps the position";

  auto empty = TTestPlain::CreateRoot();
  TV_VardokEnumerator none = empty->GetEnumerator();
  // With an empty list the first step already fails, so the position stays in front of the start
  // and Current keeps throwing.
  EXPECT_FALSE(none.MoveNext());
  EXPECT_THROW(none.Current(), std::exception);
}

// GetParentClass and the HasAs checks start at the parent, GetParentClassSelf at the object. Each
// goes upwards and the nearest fitting object wins.
TEST_F(TreeNavigation, WalksUpTheParentChain) {
  // item(root) > plain > coll > leaf
  auto root = TTestItem::CreateRoot();
  TV_Vardok* plain = AddPlain(root.get());
  TV_Vardok* coll = plain->AddClassToCollection(TTestCollection::StaticClass());
  TV_Vardok* leaf = AddPlain(coll);
  const TV_VardokClass item = TTestItem::StaticClass();

  EXPECT_FALSE(root->HasParent());
  EXPECT_TRUE(leaf->HasParent());
  EXPECT_EQ(root->GetParentClass(item), nullptr) << "the object itself is no candidate";
  EXPECT_EQ(root->GetParentClassSelf(item), root.get());
  EXPECT_EQ(leaf->GetParentClass(item), root.get());
  EXPECT_EQ(leaf->GetParentClass(TV_Vardok::StaticClass()), coll) << "nearest first";
  EXPECT_EQ(leaf->GetParentClassSelf(TTestPlain::StaticClass()), leaf);
  EXPECT_EQ(leaf->GetParentClass(qint32(2004)), coll);
  EXPECT_EQ(leaf->GetParentClass(qint32(9999)), nullptr);
  // Preset to another object, so the checks below prove that the call writes the result both
  // times: root on a hit, null on a miss.
  TV_Vardok* out = plain;
  EXPECT_TRUE(leaf->GetParentClass(2002, out));
  EXPECT_EQ(out, root.get());
  EXPECT_FALSE(leaf->GetParentClass(2003, out));
  EXPECT_EQ(out, nullptr);

  EXPECT_TRUE(leaf->HasAsParent(item));
  EXPECT_TRUE(leaf->HasAsParent(qint32(2002)));
  // coll is of the class itself, but the walk begins at its parent, and neither plain nor root
  // fits.
  EXPECT_FALSE(coll->HasAsParent(TTestCollection::StaticClass()));
  EXPECT_TRUE(leaf->HasAsDirectParent(2004));
  EXPECT_FALSE(coll->HasAsDirectParent(2002)) << "only the grandparent is of the class";
  EXPECT_FALSE(root->HasAsDirectParent(1)) << "a root";
  EXPECT_FALSE(leaf->HasAsDirectParent(9999));

  EXPECT_TRUE(leaf->HasClassAsParent(root.get()));
  EXPECT_FALSE(leaf->HasClassAsParent(leaf));
  // Same class as root, yet a different object outside the chain.
  auto stranger = TTestItem::CreateRoot();
  EXPECT_FALSE(leaf->HasClassAsParent(stranger.get())) << "identity, not class";
}

// Climbs from the parent upwards and searches the complete subtree of each ancestor before going
// higher. From leaf, branchA holds no item at first, so root is asked next and finds target in
// branchB.
TEST_F(TreeNavigation, FindParentClassChildSearchesEachAncestorsWholeSubtree) {
  // root > branchA > leaf;  root > branchB > target
  auto root = TTestPlain::CreateRoot();
  TV_Vardok* branchA = AddPlain(root.get());
  TV_Vardok* leaf = AddPlain(branchA);
  TV_Vardok* branchB = AddPlain(root.get());
  TTestItem* target = AddItem(branchB, "target");

  EXPECT_EQ(leaf->FindParentClassChild(TTestItem::StaticClass()), target);
  EXPECT_EQ(leaf->FindParentClassChild(qint32(2002)), target);
  EXPECT_EQ(leaf->FindParentClassChild(qint32(9999)), nullptr);
  EXPECT_EQ(root->FindParentClassChild(TTestItem::StaticClass()), nullptr) << "a root has no ancestors";
  // The nearest ancestor answers first, with the branch that leads back to the object.
  TTestItem* own = AddItem(branchA, "own");
  // branchA now has a hit of its own, so root is not asked any more and target is no longer the
  // answer.
  EXPECT_EQ(leaf->FindParentClassChild(TTestItem::StaticClass()), own);
  // The search starts at branchA, whose subtree includes the caller, so an object can find itself.
  EXPECT_EQ(own->FindParentClassChild(TTestItem::StaticClass()), own);
}

// ParentSupports looks for the nearest ancestor with the interface and sets the pointer to null
// when there is none. NeedSupports looks at the object itself and throws instead of returning a
// result.
TEST_F(TreeNavigation, InterfaceQueries) {
  auto outer = TNavProbeHolder::CreateRoot();
  outer->FName = "outer";
  auto* inner = static_cast<TNavProbeHolder*>(outer->AddClassToCollection(TNavProbeHolder::StaticClass()));
  inner->FName = "inner";
  TV_Vardok* leaf = AddPlain(inner);

  INavProbe* probe = nullptr;
  ASSERT_TRUE(leaf->ParentSupports(probe));
  EXPECT_EQ(probe->Probe(), "inner");
  ASSERT_TRUE(inner->ParentSupports(probe)) << "the object itself is skipped";
  EXPECT_EQ(probe->Probe(), "outer");
  EXPECT_FALSE(outer->ParentSupports(probe));
  EXPECT_EQ(probe, nullptr);

  inner->NeedSupports(probe);
  EXPECT_EQ(probe->Probe(), "inner");
  // Caught by hand because the text is checked as well; FAIL reports the case in which nothing is
  // thrown.
  try {
    leaf->NeedSupports(probe);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()), "iError: {23386FFD-EB2C-44EC-A442-A6CB1BCDE822}");
  }
  INavWithoutId* other = nullptr;
  try {
    inner->NeedSupports(other);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(QString::fromUtf8(e.what()), "iError: {00000000-0000-0000-0000-000000000000}");
  }
}

// A TTestItem holds four properties, so source brings five entries and dest has four. Afterwards
// positions 0 to 3 are the old entries of dest, 4 to 7 the properties of source, and 8 is the
// child.
TEST_F(TreeNavigation, MoveStructureToAppendsEverythingAndReparents) {
  auto source = TTestItem::CreateRoot();
  source->SetName("moved");
  TTestItem* child = AddItem(source.get(), "child");
  // SortID and ident get distinct values so that the checks below can see the move leaves them
  // alone.
  child->SortID = 42;
  child->SetIdent(9);
  auto dest = TTestItem::CreateRoot();
  dest->SetName("kept");
  TV_Object* destFirst = dest->At(0);

  source->MoveStructureTo(dest.get());
  EXPECT_EQ(source->Count(), 0);
  ASSERT_EQ(dest->Count(), 9);
  EXPECT_EQ(dest->At(0), destFirst) << "the destination's items stay in front";
  EXPECT_EQ(dest->GetPVString(1), "kept") << "lookups by ident find the first item";
  // Position 4 is the name property that came from source. It now shares its ident with the one at
  // position 0 and is reachable by index.
  EXPECT_EQ(static_cast<TV_Property*>(dest->At(4))->GetVariantValue().ToString(), "moved");
  EXPECT_EQ(dest->At(8), child);
  EXPECT_EQ(child->ParentVardok, dest.get());
  EXPECT_EQ(child->SortID, 42);
  EXPECT_EQ(child->Ident(), 9);

  // Nothing for nil or the object itself; refused into its own subtree.
  dest->MoveStructureTo(nullptr);
  dest->MoveStructureTo(dest.get());
  EXPECT_EQ(dest->Count(), 9);
  TV_Vardok* grandchild = AddPlain(child);
  // grandchild lies below child, which is an entry of dest. Moving would hang child below itself,
  // so the call throws before any entry has left dest, as the two counts show.
  EXPECT_THROW(dest->MoveStructureTo(grandchild), EVardokError);
  EXPECT_EQ(dest->Count(), 9);
  EXPECT_EQ(grandchild->Count(), 0);
}

// Both collections sort by a value first and use SortID to decide between equal values. The
// objects stay owned by coll; the sort collections just refer to them.
TEST_F(TreeNavigation, SortCollectionsOrderByValueThenSortID) {
  auto coll = TTestAnyCollection::CreateRoot();
  QList<TV_Vardok*> items;
  const char* names[] = {"b", "A", "a", "c"};
  const qint32 counts[] = {3, 1, 3, 2};
  for (int i = 0; i < 4; ++i) {
    auto* v = static_cast<TTestItem*>(coll->AddClassToCollection(TTestNamedItem::StaticClass()));
    v->SetName(names[i]);
    v->SetPVInt32(2, counts[i]);
    items << v;
  }
  items[0]->SortID = 9;  // "b" after "a" among equal counts

  auto namesOf = [](const TV_VardokSort& s) {
    QStringList out;
    for (TV_Vardok* v : s) out << v->GetUserClassName();
    return out;
  };

  TV_VardokSort bySortValue;
  for (TV_Vardok* v : items) bySortValue.Add(v);
  bySortValue.VardokSort();
  EXPECT_EQ(namesOf(bySortValue), (QStringList{"A", "a", "b", "c"})) << "ordinal by code unit";
  // "a" and "A" now count as equal, so SortID decides: 3 for "a" comes before 5 for "A".
  bySortValue.IgnoreCase = true;
  items[1]->SortID = 5;  // "A" now after "a" (SortID 3)
  bySortValue.VardokSort();
  EXPECT_EQ(namesOf(bySortValue), (QStringList{"a", "A", "b", "c"}));

  TV_VardokSortByValue byCount;
  byCount.PropertyID = 2;
  for (TV_Vardok* v : items) byCount.Add(v);
  byCount.VardokSort();
  // The counts are A 1, c 2, and 3 for both a and b. The tie goes to a with SortID 3 over b with
  // SortID 9.
  EXPECT_EQ(namesOf(byCount), (QStringList{"A", "c", "a", "b"}));
  EXPECT_EQ(coll->At(0), items[0]) << "the collection itself is not reordered";

  // A value type that does not sort leaves the order as it was.
  auto kinds = TTestAnyCollection::CreateRoot();
  TV_VardokSortByValue byDate;
  byDate.PropertyID = 8;
  // The dates are added in descending order, so a sort that had changed anything before throwing
  // would show up as another first entry.
  for (double d : {3.0, 1.0}) {
    TV_Vardok* v = kinds->AddClassToCollection(TTestAllKinds::StaticClass());
    v->SetPVTDateTime(8, d);
    byDate.Add(v);
  }
  TV_Vardok* firstBefore = byDate.At(0);
  EXPECT_THROW(byDate.VardokSort(), std::runtime_error);
  EXPECT_EQ(byDate.At(0), firstBefore);
  EXPECT_EQ(kinds->Count(), 2) << "nothing freed";
}
