// Comparison and synchronisation of object trees: structural equality,
// property differences, matching of collection items, duplicates, the compare
// states of the two result trees and the synchronisation of result nodes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "framework_test_classes.h"
#include "framework/persistent/tree_compare.h"

namespace {
// 1 Value (Int32).
class TCmpLeaf : public TV_Vardok {
  VARDOK_CLASS(TCmpLeaf, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyInt32>(1);
  }
};

// An item with an identifier: 1 ID (text), 2 Value (Int32), 3 Leaf.
class TCmpIdItem : public TV_Vardok {
  VARDOK_CLASS(TCmpIdItem, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyString>(1);
    InitProperty<TV_PropertyInt32>(2);
    InitVardokClass<TCmpLeaf>(3);
  }
  bool CollectionCompareItemID(QString& ID) override {
    ID = GetPVString(1);
    return true;
  }
};

// An item without identifier: 1 Value (Int32).
class TCmpPlainItem : public TV_Vardok {
  VARDOK_CLASS(TCmpPlainItem, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyInt32>(1);
  }
};

template <class Item, bool OrderMatters>
class TCmpCollection : public TV_Vardok {
 public:
  void InitProperties() override { LoadClassCollection(Item::StaticClass()); }
  void GetCollectionClassInfo(TCollectionOptions& o) const override {
    TV_Vardok::GetCollectionClassInfo(o);
    o.CollectionClass = Item::StaticClass();
    o.OrderImportant = OrderMatters;
  }
};

class TCmpOrdered : public TCmpCollection<TCmpIdItem, true> {
  VARDOK_CLASS(TCmpOrdered, TV_Vardok)
};
class TCmpUnordered : public TCmpCollection<TCmpIdItem, false> {
  VARDOK_CLASS(TCmpUnordered, TV_Vardok)
};
class TCmpPlainColl : public TCmpCollection<TCmpPlainItem, true> {
  VARDOK_CLASS(TCmpPlainColl, TV_Vardok)
};

// 1 Name (text), 2 Leaf.
class TCmpNode : public TV_Vardok {
  VARDOK_CLASS(TCmpNode, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyString>(1);
    InitVardokClass<TCmpLeaf>(2);
  }
};

// 1 Caption (text), 2 Node, 3 Ordered, 4 Unordered, 5 Plain.
class TCmpRoot : public TV_Vardok {
  VARDOK_CLASS(TCmpRoot, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyString>(1);
    InitVardokClass<TCmpNode>(2);
    InitVardokClass<TCmpOrdered>(3);
    InitVardokClass<TCmpUnordered>(4);
    InitVardokClass<TCmpPlainColl>(5);
  }
  TV_Vardok* Node() const { return GetObjectAs<TV_Vardok>(2); }
  TV_Vardok* Ordered() const { return GetObjectAs<TV_Vardok>(3); }
  TV_Vardok* Unordered() const { return GetObjectAs<TV_Vardok>(4); }
  TV_Vardok* Plain() const { return GetObjectAs<TV_Vardok>(5); }
};

QStringList& CompareLog() {
  static QStringList log;
  return log;
}

// Records its compare hooks; 1 Name (text); FailBefore makes BeforeCompare fail.
class TCmpHooked : public TV_Vardok {
  VARDOK_CLASS(TCmpHooked, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyString>(1);
  }
  void BeforeCompare() override {
    CompareLog() << "B:" + GetPVString(1);
    if (FailBefore) throw std::runtime_error("before");
  }
  void AfterCompare() override { CompareLog() << "A:" + GetPVString(1); }
  bool FailBefore = false;
};

// Shows its differences in a detail view.
class TCmpDetailed : public TV_Vardok {
  VARDOK_CLASS(TCmpDetailed, TV_Vardok)

 public:
  bool GetDisplayCompareFrame() const override { return true; }
};
}  // namespace
VARDOK_IMPLEMENT_CLASS(TCmpLeaf, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TCmpIdItem, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TCmpPlainItem, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TCmpOrdered, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TCmpUnordered, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TCmpPlainColl, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TCmpNode, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TCmpRoot, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TCmpHooked, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TCmpDetailed, TV_Vardok, 0)

namespace {
TV_Vardok* AddIdItem(TV_Vardok* AColl, const QString& AID, qint32 AValue) {
  TV_Vardok* item = AColl->AddClassToCollection(TCmpIdItem::StaticClass());
  item->SetPVString(1, AID);
  item->SetPVInt32(2, AValue);
  item->GetObjectAs<TV_Vardok>(3)->SetPVInt32(1, AValue * 10);
  return item;
}

// Caption "c"; node "n" with leaf 1; ordered a, b, c; unordered x, y; plain 10, 20.
std::unique_ptr<TCmpRoot> MakeTree() {
  auto root = TCmpRoot::CreateRoot();
  root->SetPVString(1, "c");
  root->Node()->SetPVString(1, "n");
  root->Node()->GetObjectAs<TV_Vardok>(2)->SetPVInt32(1, 1);
  for (const char* id : {"a", "b", "c"}) AddIdItem(root->Ordered(), id, id[0]);
  for (const char* id : {"x", "y"}) AddIdItem(root->Unordered(), id, id[0]);
  for (qint32 v : {10, 20}) root->Plain()->AddClassToCollection(TCmpPlainItem::StaticClass())->SetPVInt32(1, v);
  return root;
}

struct TResults {
  std::unique_ptr<TVClass_VardokCompareResult> Left = TVClass_VardokCompareResult::CreateRoot();
  std::unique_ptr<TVClass_VardokCompareResult> Right = TVClass_VardokCompareResult::CreateRoot();
};

std::unique_ptr<TResults> Compare(TV_Vardok* ALeft, TV_Vardok* ARight) {
  auto r = std::make_unique<TResults>();
  ALeft->Compare_CompareClasses(ARight, r->Left.get(), r->Right.get());
  return r;
}

TV_Vardok* ChildObject(const TV_Vardok* V, qint32 N) {
  for (const auto& item : V->Items())
    if (item->IsVardok() && N-- == 0) return static_cast<TV_Vardok*>(item.get());
  return nullptr;
}

qint32 ChildObjectIndex(const TV_Vardok* V) {
  qint32 n = 0;
  for (const auto& item : V->ParentVardok->Items()) {
    if (item.get() == V) return n;
    if (item->IsVardok()) ++n;
  }
  return -1;
}

// "#k" is the k-th child object, a number the child with that ident.
TV_Vardok* Walk(TV_Vardok* ARoot, const QString& APath) {
  TV_Vardok* v = ARoot;
  for (const QString& step : APath.split('/')) {
    if (!v) return nullptr;
    if (step.startsWith('#'))
      v = ChildObject(v, step.mid(1).toInt());
    else
      v = v->GetObjectAs<TV_Vardok>(step.toInt());
  }
  return v;
}

void ForEachNode(TV_Vardok* V, const std::function<void(TV_Vardok*)>& F) {
  for (const auto& item : V->Items())
    if (item->IsVardok()) {
      F(static_cast<TV_Vardok*>(item.get()));
      ForEachNode(static_cast<TV_Vardok*>(item.get()), F);
    }
}

bool HasAnyRecord(TV_Vardok* V) {
  bool any = V->Compare_HasCompareInfo();
  ForEachNode(V, [&](TV_Vardok* n) { any = any || n->Compare_HasCompareInfo(); });
  return any;
}

int StateAt(TV_Vardok* ARoot, const QString& APath) {
  TV_Vardok* v = Walk(ARoot, APath);
  return v ? v->Compare_GetCompareState() : -1;
}
}  // namespace

class TreeCompare : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureTestRegistry();
    CompareLog().clear();
  }
};

// ---- Result trees ---------------------------------------------------------------------------

TEST_F(TreeCompare, ResultStatesTable) {
  struct Expect {
    const char* path;
    int left;
    int right;
  };
  struct Case {
    const char* name;
    std::function<void(TCmpRoot& L, TCmpRoot& R)> change;
    std::vector<Expect> expect;
  };
  const int same = ccmpst_SameClass, childs = ccmpst_SameClassChildsDifferent,
            props = ccmpst_SameClassPropsDifferent, isNew = ccmpst_NewClass,
            newChild = ccmpst_NewChildClass, missing = ccmpst_MissingClass,
            missingChild = ccmpst_MissingChildClass, order = ccmpst_DifferentItemsOrder;
  const std::vector<Case> cases = {
      {"identical trees", [](TCmpRoot&, TCmpRoot&) {}, {{"#0", same, same}}},
      {"a differing root property",
       [](TCmpRoot&, TCmpRoot& R) { R.SetPVString(1, "other"); },
       {{"#0", props, props}, {"#0/2", same, same}, {"#0/3", same, same}}},
      {"a differing grandchild",
       [](TCmpRoot&, TCmpRoot& R) { R.Node()->GetObjectAs<TV_Vardok>(2)->SetPVInt32(1, 5); },
       {{"#0", childs, childs}, {"#0/2", childs, childs}, {"#0/2/2", props, props}, {"#0/3", same, same}}},
      {"a collection item on the right only",
       [](TCmpRoot&, TCmpRoot& R) { AddIdItem(R.Ordered(), "d", 4); },
       {{"#0", childs, childs},
        {"#0/3", childs, childs},
        {"#0/3/#2", same, same},
        {"#0/3/#3", missing, isNew},
        {"#0/3/#3/3", missingChild, newChild}}},
      {"a collection item on the left only",
       [](TCmpRoot& L, TCmpRoot&) { AddIdItem(L.Ordered(), "d", 4); },
       {{"#0/3", childs, childs}, {"#0/3/#3", isNew, missing}, {"#0/3/#3/3", newChild, missingChild}}},
      {"identified items in another order where order matters",
       [](TCmpRoot&, TCmpRoot& R) { R.Ordered()->MoveItem(2, 0); },
       {{"#0", childs, childs}, {"#0/3", order, order}, {"#0/3/#0", same, same}, {"#0/3/#2", same, same}}},
      {"identified items in another order where order does not matter",
       [](TCmpRoot&, TCmpRoot& R) { R.Unordered()->MoveItem(1, 0); },
       {{"#0", same, same}, {"#0/4", same, same}}},
      {"a changed item without identifier",
       [](TCmpRoot&, TCmpRoot& R) { R.Plain()->CollectionItemClass(1)->SetPVInt32(1, 25); },
       {{"#0/5", childs, childs}, {"#0/5/#0", same, same}, {"#0/5/#1", isNew, missing}, {"#0/5/#2", missing, isNew}}},
      {"an identified item with other values",
       [](TCmpRoot&, TCmpRoot& R) { R.Ordered()->CollectionItemClass(1)->SetPVInt32(2, 99); },
       {{"#0/3", childs, childs}, {"#0/3/#1", props, props}, {"#0/3/#1/3", same, same}}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto L = MakeTree();
    auto R = MakeTree();
    c.change(*L, *R);
    auto res = Compare(L.get(), R.get());
    for (const Expect& e : c.expect) {
      EXPECT_EQ(StateAt(res->Left.get(), e.path), e.left) << "left " << e.path;
      EXPECT_EQ(StateAt(res->Right.get(), e.path), e.right) << "right " << e.path;
    }
    // Invariants of every comparison: records only on the result nodes, every
    // node paired with the node at the same place on the other side.
    EXPECT_FALSE(HasAnyRecord(L.get()));
    EXPECT_FALSE(HasAnyRecord(R.get()));
    EXPECT_FALSE(res->Left->Compare_HasCompareInfo());
    ForEachNode(res->Left.get(), [&](TV_Vardok* n) {
      ASSERT_TRUE(n->Compare_HasCompareInfo());
      TV_Vardok* partner = n->Compare_CompareInfo()->CompareResultClass();
      ASSERT_NE(partner, nullptr);
      EXPECT_EQ(partner->Compare_CompareInfo()->CompareResultClass(), n);
      EXPECT_EQ(ChildObjectIndex(partner), ChildObjectIndex(n));
      EXPECT_EQ(partner->ClassType(), n->ClassType());
      EXPECT_EQ(n->Compare_GetCompareClassCompareState(), partner->Compare_GetCompareState());
    });
    ForEachNode(res->Right.get(), [&](TV_Vardok* n) { EXPECT_TRUE(n->Compare_HasCompareInfo()); });
  }
}

TEST_F(TreeCompare, IdenticalTreesAreTheSameDownToEveryNode) {
  auto L = MakeTree();
  auto R = MakeTree();
  auto res = Compare(L.get(), R.get());
  ASSERT_EQ(res->Left->Count(), 1);
  ASSERT_EQ(res->Right->Count(), 1);
  int nodes = 0;
  for (TV_Vardok* side : {static_cast<TV_Vardok*>(res->Left.get()), static_cast<TV_Vardok*>(res->Right.get())})
    ForEachNode(side, [&](TV_Vardok* n) {
      ++nodes;
      EXPECT_EQ(n->Compare_GetCompareState(), ccmpst_SameClass) << n->ClassName().toStdString();
    });
  EXPECT_EQ(nodes, 2 * 18);
  TV_Vardok* leftRoot = ChildObject(res->Left.get(), 0);
  EXPECT_EQ(leftRoot->Compare_CompareInfo()->CompareClass(), R.get()) << "the counterpart";
  EXPECT_TRUE(leftRoot->Compare_ClassIdenticalWith(L.get())) << "a deep copy of its side";
}

TEST_F(TreeCompare, ResultRootsStandInTheComparedObjectsSurroundings) {
  auto leftOwner = TTestPlain::CreateRoot();
  auto* L = static_cast<TCmpRoot*>(leftOwner->AddClassToCollection(TCmpRoot::StaticClass()));
  auto R = MakeTree();
  auto res = Compare(L, R.get());
  EXPECT_EQ(res->Left->ParentVardok, leftOwner.get());
  EXPECT_EQ(res->Right->ParentVardok, nullptr);
  EXPECT_EQ(leftOwner->Count(), 1) << "the owner does not list the result root";
  TV_Vardok* leaf = Walk(res->Left.get(), "#0/2/2");
  EXPECT_EQ(leaf->GetParentClass(TTestPlain::StaticClass()), leftOwner.get());
}

TEST_F(TreeCompare, ObjectsThatDoNotMatchGetPlaceholdersOnBothSides) {
  auto L = MakeTree();
  auto R = TCmpNode::CreateRoot();
  auto res = Compare(L.get(), R.get());
  ASSERT_EQ(res->Left->Count(), 2);
  ASSERT_EQ(res->Right->Count(), 2);
  EXPECT_EQ(StateAt(res->Left.get(), "#0"), ccmpst_NewClass);
  EXPECT_EQ(StateAt(res->Left.get(), "#1"), ccmpst_MissingClass);
  EXPECT_EQ(StateAt(res->Right.get(), "#0"), ccmpst_MissingClass);
  EXPECT_EQ(StateAt(res->Right.get(), "#1"), ccmpst_NewClass);
  EXPECT_EQ(Walk(res->Left.get(), "#1")->ClassType(), TCmpNode::StaticClass());
  EXPECT_EQ(StateAt(res->Left.get(), "#0/3/#0"), ccmpst_NewChildClass);
  EXPECT_EQ(StateAt(res->Right.get(), "#0/3/#0"), ccmpst_MissingChildClass);
}

// ---- Equality ------------------------------------------------------------------------------------

TEST_F(TreeCompare, StructuralEqualityGoesByPosition) {
  auto a = MakeTree();
  auto b = MakeTree();
  EXPECT_TRUE(a->Compare_ClassIdenticalWith(b.get()));
  EXPECT_FALSE(a->Compare_ClassIdenticalWith(nullptr));

  // The same properties in another list order are not equal, though no ident differs.
  auto p = TTestPlain::CreateRoot();
  auto q = TTestPlain::CreateRoot();
  auto add = [](TV_Vardok* v, qint32 ident, const TVardokVariant& value, TV_PropertyClass cls) {
    std::unique_ptr<TV_Property> prop = TV_Property::NewProperty(cls);
    prop->SetIdent(static_cast<quint8>(ident));
    prop->SetVariantValue(value);
    v->Insert(std::unique_ptr<TV_Object>(prop.release()));
  };
  add(p.get(), 1, QStringLiteral("x"), TV_PropertyString::StaticClass());
  add(p.get(), 2, qint32(5), TV_PropertyInt32::StaticClass());
  add(q.get(), 2, qint32(5), TV_PropertyInt32::StaticClass());
  add(q.get(), 1, QStringLiteral("x"), TV_PropertyString::StaticClass());
  EXPECT_FALSE(p->Compare_ClassIdenticalWith(q.get()));
  QStringList diff;
  EXPECT_FALSE(p->Compare_ClassPropertiesDifferent(q.get(), diff));
  EXPECT_TRUE(diff.isEmpty());

  // One differing property is listed once per direction.
  b->SetPVString(1, "other");
  EXPECT_FALSE(a->Compare_ClassIdenticalWith(b.get()));
  EXPECT_TRUE(a->Compare_ClassPropertiesDifferent(b.get(), diff));
  EXPECT_EQ(diff, (QStringList{"1", "1"}));

  // A child of another class differs, even with the same items.
  auto c = TTestPlain::CreateRoot();
  auto d = TTestPlain::CreateRoot();
  c->AddClassToCollection(TCmpLeaf::StaticClass());
  d->AddClassToCollection(TCmpPlainItem::StaticClass());
  EXPECT_FALSE(c->Compare_ClassIdenticalWith(d.get()));
}

TEST_F(TreeCompare, MissingNumbersAndRawDataCompareByContent) {
  auto a = TTestAllKinds::CreateRoot();
  auto b = TTestAllKinds::CreateRoot();
  a->SetPVReal(7, std::nan(""));
  b->SetPVReal(7, std::nan(""));
  EXPECT_TRUE(a->Compare_ClassIdenticalWith(b.get())) << "two missing values are equal";
  b->SetPVReal(7, 1.0);
  EXPECT_FALSE(a->Compare_ClassIdenticalWith(b.get()));
  a->SetPVReal(7, 1.0 + 1e-14);
  EXPECT_TRUE(a->Compare_ClassIdenticalWith(b.get())) << "reals within the epsilon";

  static_cast<TV_PropertyStream*>(a->GetObject(9))->SetBytes("abc");
  static_cast<TV_PropertyStream*>(b->GetObject(9))->SetBytes("abd");
  EXPECT_FALSE(a->Compare_ClassIdenticalWith(b.get()));
  QStringList diff;
  a->Compare_ClassPropertiesDifferent(b.get(), diff);
  EXPECT_EQ(diff, (QStringList{"9", "9"}));
  static_cast<TV_PropertyStream*>(b->GetObject(9))->SetBytes("abc");
  EXPECT_TRUE(a->Compare_ClassIdenticalWith(b.get()));
}

TEST_F(TreeCompare, CompareHooksBracketEveryPairAlsoOnFailure) {
  auto a = TCmpHooked::CreateRoot();
  auto b = TCmpHooked::CreateRoot();
  a->SetPVString(1, "a");
  b->SetPVString(1, "b");
  auto* a1 = static_cast<TCmpHooked*>(a->AddClassToCollection(TCmpHooked::StaticClass()));
  auto* b1 = static_cast<TCmpHooked*>(b->AddClassToCollection(TCmpHooked::StaticClass()));
  a1->SetPVString(1, "a1");
  b1->SetPVString(1, "b1");
  EXPECT_TRUE(a->Compare_ClassIdenticalWith(b.get()) == false);  // names differ
  EXPECT_EQ(CompareLog(), (QStringList{"B:a", "B:b", "A:a", "A:b"})) << "ends at the first difference";

  b->SetPVString(1, "a");
  b1->SetPVString(1, "a1");
  CompareLog().clear();
  b1->FailBefore = true;
  EXPECT_THROW(a->Compare_ClassIdenticalWith(b.get()), std::runtime_error);
  EXPECT_EQ(CompareLog(), (QStringList{"B:a", "B:a", "B:a1", "B:a1", "A:a1", "A:a", "A:a"}));
}

// ---- Collection items and duplicates -------------------------------------------------------------

TEST_F(TreeCompare, FindCollectionCompareItem) {
  auto left = TCmpOrdered::CreateRoot();
  auto right = TCmpOrdered::CreateRoot();
  TV_Vardok* x = AddIdItem(left.get(), "b", 2);
  AddIdItem(right.get(), "a", 1);
  TV_Vardok* rb1 = AddIdItem(right.get(), "b", 7);
  TV_Vardok* rb2 = AddIdItem(right.get(), "b", 2);

  bool equal = true;
  EXPECT_EQ(x->FindCollectionCompareItem(right.get(), equal), rb1) << "the first with the same id";
  EXPECT_FALSE(equal);
  rb1->Compare_VardokCompareNeeded();
  EXPECT_EQ(x->FindCollectionCompareItem(right.get(), equal), rb2) << "matched items are passed over";
  EXPECT_TRUE(equal);
  rb2->Compare_VardokCompareNeeded();
  EXPECT_EQ(x->FindCollectionCompareItem(right.get(), equal), nullptr);
  EXPECT_FALSE(equal);

  // Without identifier: the first unmatched item that is structurally equal.
  auto plainLeft = TCmpPlainColl::CreateRoot();
  auto plainRight = TCmpPlainColl::CreateRoot();
  TV_Vardok* y = plainLeft->AddClassToCollection(TCmpPlainItem::StaticClass());
  y->SetPVInt32(1, 5);
  for (qint32 v : {4, 5, 5}) plainRight->AddClassToCollection(TCmpPlainItem::StaticClass())->SetPVInt32(1, v);
  EXPECT_EQ(y->FindCollectionCompareItem(plainRight.get(), equal), plainRight->CollectionItemClass(1));
  EXPECT_TRUE(equal);
  EXPECT_EQ(y->FindCollectionCompareItem(nullptr, equal), nullptr);
}

TEST_F(TreeCompare, RemoveDuplicateCollectionItemsKeepsTheLastOfAGroup) {
  auto coll = TCmpPlainColl::CreateRoot();
  QList<TV_Vardok*> items;
  for (qint32 v : {1, 2, 1, 1, 3})
    items << coll->AddClassToCollection(TCmpPlainItem::StaticClass()), items.last()->SetPVInt32(1, v);
  EXPECT_TRUE(items[0]->IsDuplicateCollectionItem());
  EXPECT_FALSE(items[1]->IsDuplicateCollectionItem());
  coll->RemoveDuplicateCollectionItems();
  ASSERT_EQ(coll->Count(), 3);
  EXPECT_EQ(coll->At(0), items[1]);
  EXPECT_EQ(coll->At(1), items[3]) << "the third of the identical ones stays";
  EXPECT_EQ(coll->At(2), items[4]);
  auto lone = TCmpPlainItem::CreateRoot();
  EXPECT_FALSE(lone->IsDuplicateCollectionItem());
}

TEST_F(TreeCompare, DuplicateByProperty) {
  auto coll = TTestAnyCollection::CreateRoot();
  auto* a = static_cast<TTestItem*>(coll->AddClassToCollection(TTestItem::StaticClass()));
  auto* b = static_cast<TTestItem*>(coll->AddClassToCollection(TTestItem::StaticClass()));
  a->SetName("same");
  b->SetName("same");
  a->SetPVInt32(2, 1);
  b->SetPVInt32(2, 2);
  EXPECT_TRUE(a->IsDuplicateCollectionItemByProperty(1));
  EXPECT_FALSE(a->IsDuplicateCollectionItemByProperty(2));
  EXPECT_FALSE(a->IsDuplicateCollectionItemByProperty(7)) << "no such property";
  EXPECT_FALSE(TTestItem::CreateRoot()->IsDuplicateCollectionItemByProperty(1)) << "no parent";

  // The ident names a property; it is not measured against the item count.
  auto flags = TTestAnyCollection::CreateRoot();
  TV_Vardok* f1 = flags->AddClassToCollection(TTestKindByte::StaticClass());
  flags->AddClassToCollection(TTestKindByte::StaticClass());
  ASSERT_EQ(f1->Count(), 1);
  EXPECT_TRUE(f1->IsDuplicateCollectionItemByProperty(10));

  // The walk ends with false at a sibling that lacks the property or holds another kind.
  auto mixed = TTestAnyCollection::CreateRoot();
  TV_Vardok* m1 = mixed->AddClassToCollection(TTestKindByte::StaticClass());
  mixed->AddClassToCollection(TTestKindInt::StaticClass());
  mixed->AddClassToCollection(TTestKindByte::StaticClass());
  EXPECT_FALSE(m1->IsDuplicateCollectionItemByProperty(10));
}

// ---- Records -------------------------------------------------------------------------------------

TEST_F(TreeCompare, RecordQueries) {
  auto L = MakeTree();
  auto R = MakeTree();
  R->Node()->GetObjectAs<TV_Vardok>(2)->SetPVInt32(1, 5);
  R->Ordered()->MoveItem(0, 2);
  auto res = Compare(L.get(), R.get());
  TV_Vardok* root = Walk(res->Left.get(), "#0");
  TV_Vardok* node = Walk(res->Left.get(), "#0/2");
  TV_Vardok* leaf = Walk(res->Left.get(), "#0/2/2");
  TV_Vardok* ordered = Walk(res->Left.get(), "#0/3");
  TV_Vardok* unordered = Walk(res->Left.get(), "#0/4");

  EXPECT_EQ(leaf->Compare_FindParentClass(ccmpst_SameClassChildsDifferent), node);
  EXPECT_EQ(leaf->Compare_FindParentClass(ccmpst_SameClass), nullptr) << "ends at the result root";
  EXPECT_TRUE(leaf->Compare_HasCompareClassCompareInfo());
  EXPECT_EQ(leaf->Compare_GetCompareClassCompareState(), ccmpst_SameClassPropsDifferent);

  struct Case {
    TV_Vardok* node;
    bool canShow;
  };
  auto detailed = TCmpDetailed::CreateRoot();
  detailed->Compare_VardokCompareNeeded();
  detailed->Compare_CompareInfo()->SetCompareState(ccmpst_SameClassChildsDifferent);
  auto bare = TTestPlain::CreateRoot();
  auto bareColl = TCmpOrdered::CreateRoot();
  for (const Case& c : {Case{root, false}, Case{node, false}, Case{leaf, true}, Case{ordered, true},
                        Case{unordered, false}, Case{detailed.get(), true}, Case{bare.get(), true},
                        Case{bareColl.get(), false}})
    EXPECT_EQ(c.node->Compare_CanShowDifferenceDetails(), c.canShow) << c.node->ClassName().toStdString();

  EXPECT_EQ(bare->Compare_GetCompareState(), ccmpst_Unknown);
  EXPECT_EQ(bare->Compare_GetCompareClassCompareState(), ccmpst_Unknown);
  EXPECT_FALSE(bare->Compare_HasCompareClassCompareInfo());
  root->Compare_VardokCompareClear();
  EXPECT_FALSE(HasAnyRecord(root));
  EXPECT_TRUE(Walk(res->Right.get(), "#0")->Compare_HasCompareInfo()) << "the other side keeps its records";
}

// ---- Synchronisation -------------------------------------------------------------------------------

TEST_F(TreeCompare, SynchronisingMakesTheLeftTreeTakeTheRightState) {
  struct Case {
    const char* name;
    std::function<void(TCmpRoot& L, TCmpRoot& R)> change;
    const char* path;  // the left node to synchronise
    int stateBefore;
  };
  const std::vector<Case> cases = {
      {"own properties", [](TCmpRoot&, TCmpRoot& R) { R.SetPVString(1, "other"); }, "#0",
       ccmpst_SameClassPropsDifferent},
      {"something below", [](TCmpRoot&, TCmpRoot& R) { R.Node()->GetObjectAs<TV_Vardok>(2)->SetPVInt32(1, 5); },
       "#0", ccmpst_SameClassChildsDifferent},
      {"an item on the right only", [](TCmpRoot&, TCmpRoot& R) { AddIdItem(R.Ordered(), "d", 4); }, "#0/3/#3",
       ccmpst_MissingClass},
      {"an item in the middle on the right only",
       [](TCmpRoot&, TCmpRoot& R) { R.Ordered()->MoveItem(AddIdItem(R.Ordered(), "d", 4)->CollectionIndex(), 1); },
       "#0/3/#3", ccmpst_MissingClass},
      {"an item on the left only", [](TCmpRoot& L, TCmpRoot&) { AddIdItem(L.Ordered(), "d", 4); }, "#0/3/#3",
       ccmpst_NewClass},
      {"items in another order", [](TCmpRoot&, TCmpRoot& R) { R.Ordered()->MoveItem(2, 0); }, "#0/3",
       ccmpst_DifferentItemsOrder},
      {"an item with other values",
       [](TCmpRoot&, TCmpRoot& R) { R.Ordered()->CollectionItemClass(1)->SetPVInt32(2, 99); }, "#0/3/#1",
       ccmpst_SameClassPropsDifferent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto L = MakeTree();
    auto R = MakeTree();
    c.change(*L, *R);
    auto res = Compare(L.get(), R.get());
    TV_Vardok* x = Walk(res->Left.get(), c.path);
    ASSERT_NE(x, nullptr);
    ASSERT_EQ(x->Compare_GetCompareState(), c.stateBefore);
    TV_Vardok* y = x->Compare_CompareInfo()->CompareResultClass();
    x->Compare_SynchronizeRightClass(y);
    EXPECT_EQ(x->Compare_GetCompareState(), ccmpst_SameClass);
    if (c.stateBefore == ccmpst_MissingClass) {
      // A copy joined the left collection at its end.
      EXPECT_EQ(L->Ordered()->GetLastCollectionItem()->GetPVString(1), "d");
      EXPECT_EQ(x->Compare_GetCompareClassCompareState(), ccmpst_SameClass);
    }
    if (c.stateBefore == ccmpst_NewClass) {
      EXPECT_EQ(L->Ordered()->Count(), 3) << "the left object is gone";
      EXPECT_EQ(Walk(res->Right.get(), "#0/3")->Count(), 3) << "and so is the right placeholder";
      EXPECT_FALSE(x->Compare_HasCompareClassCompareInfo()) << "no partner left behind";
    }
    if (std::string(c.name) == "an item in the middle on the right only") {
      // Appended at the end, the left collection now differs from the right one in order.
      EXPECT_EQ(StateAt(res->Left.get(), "#0/3"), ccmpst_DifferentItemsOrder);
      EXPECT_EQ(StateAt(res->Right.get(), "#0/3"), ccmpst_DifferentItemsOrder);
      Walk(res->Left.get(), "#0/3")->Compare_SynchronizeRightClass(Walk(res->Right.get(), "#0/3"));
    }
    EXPECT_TRUE(L->Compare_ClassIdenticalWith(R.get()));
    EXPECT_EQ(StateAt(res->Left.get(), "#0"), ccmpst_SameClass) << "re-evaluated upward";
    EXPECT_EQ(StateAt(res->Right.get(), "#0"), ccmpst_SameClass);
    EXPECT_FALSE(HasAnyRecord(L.get()));
    EXPECT_FALSE(HasAnyRecord(R.get()));
  }
}

TEST_F(TreeCompare, SynchronisingDoesNothingWithoutWhatItNeeds) {
  // Nodes in other states, nodes without record, and a placeholder directly
  // below a result root.
  auto L = MakeTree();
  auto R = TCmpNode::CreateRoot();
  auto res = Compare(L.get(), R.get());
  TV_Vardok* placeholder = Walk(res->Left.get(), "#1");
  ASSERT_EQ(placeholder->Compare_GetCompareState(), ccmpst_MissingClass);
  placeholder->Compare_SynchronizeRightClass(Walk(res->Right.get(), "#1"));
  EXPECT_EQ(placeholder->Compare_GetCompareState(), ccmpst_MissingClass);
  EXPECT_EQ(L->ClassType(), TCmpRoot::StaticClass());
  EXPECT_EQ(res->Right->Count(), 2);

  TV_Vardok* below = Walk(res->Left.get(), "#0/3/#0");
  ASSERT_EQ(below->Compare_GetCompareState(), ccmpst_NewChildClass);
  below->Compare_SynchronizeRightClass(below->Compare_CompareInfo()->CompareResultClass());
  EXPECT_EQ(below->Compare_GetCompareState(), ccmpst_NewChildClass);
  EXPECT_EQ(L->Ordered()->Count(), 3);

  auto bare = MakeTree();
  bare->Compare_SynchronizeRightClass(R.get());
  bare->Compare_SynchronizeRightClass(nullptr);
  EXPECT_TRUE(bare->Compare_ClassIdenticalWith(MakeTree().get()));
}
