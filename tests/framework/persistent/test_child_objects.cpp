// Child objects and owned collections: declarations rebuilt from stored data,
// collection building, moving and freeing, description and navigation.

#include <gtest/gtest.h>

#include "core/vardok_error.h"
#include "framework_test_classes.h"
#include "stream_test_util.h"

namespace {
// A collection of a class that stored nodes never carry.
class TTestOtherCollection : public TV_Vardok {
  VARDOK_CLASS(TTestOtherCollection, TV_Vardok)

 public:
  void InitProperties() override { LoadClassCollection(TTestParent::StaticClass()); }
};

QStringList Names(const TV_Vardok& coll) {
  QStringList out;
  for (qint32 i = 0; i < coll.Count(); ++i) out << coll.CollectionItemClass(i)->GetPVString(1);
  return out;
}
QList<qint32> SortIDs(const TV_Vardok& coll) {
  QList<qint32> out;
  for (qint32 i = 0; i < coll.Count(); ++i) out << coll.CollectionItemClass(i)->SortID;
  return out;
}
}  // namespace
VARDOK_IMPLEMENT_CLASS(TTestOtherCollection, TV_Vardok, 0)

class ChildObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureTestRegistry();
    HookLog().clear();
  }
};

TEST_F(ChildObjects, CollectionRebuildKeepsRegisteredNodesOfTheItemClass) {
  // Nodes of ids 2002 (TTestItem), 9999 (no class), 2003 (a descendant) and 2002.
  const QByteArray bytes = TStreamBuilder()
                               .Node(0, 2004, 5)
                               .Node(0, 2002, 1).String(1, QStringLiteral("first"))
                               .Node(0, 9999, 0)
                               .Int32(7, 1)  // property items of a collection are skipped
                               .Node(0, 2003, 0)
                               .Node(3, 2002, 1).String(1, QStringLiteral("second"))
                               .Bytes();
  struct Case {
    TV_VardokClass cls;
    QStringList names;
  };
  const Case cases[] = {
      {TTestAnyCollection::StaticClass(), {"first", "", "second"}},
      {TTestCollection::StaticClass(), {"first", "second"}},  // exactly the item class
      {TTestOtherCollection::StaticClass(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls->ClassName);
    auto coll = TV_Vardok::CreateRoot(c.cls);
    LoadBytes(*coll, bytes);
    EXPECT_EQ(Names(*coll), c.names);
    for (qint32 i = 0; i < coll->Count(); ++i) {
      EXPECT_EQ(coll->CollectionItemClass(i)->SortID, i + 1);
      EXPECT_EQ(coll->CollectionItemClass(i)->Ident(), 0);
      EXPECT_EQ(coll->CollectionItemClass(i)->ParentVardok, coll.get());
    }
  }
}

TEST_F(ChildObjects, FixedChildIsRebuiltAsItsDeclaredClass) {
  // Child 1 stored with another class id; ident 4 stored as a property.
  const QByteArray bytes = TStreamBuilder()
                               .Node(0, 2006, 2)
                               .Node(1, 2001, 1).String(1, QStringLiteral("kept"))
                               .Int32(4, 3)
                               .Bytes();
  auto p = TTestParent::CreateRoot();
  p->Collection()->AddClassToCollection<TTestItem>();
  LoadBytes(*p, bytes);
  ASSERT_NE(p->Item(), nullptr);
  EXPECT_EQ(p->Item()->Name(), QStringLiteral("kept"));
  EXPECT_EQ(p->Item()->GetPVInt32(2), 7);  // missing in the stream: default
  EXPECT_EQ(p->Item()->SortID, 10);
  ASSERT_NE(p->Collection(), nullptr);  // created new with its defaults
  EXPECT_EQ(p->Collection()->Count(), 0);
  EXPECT_EQ(p->GetPVString(2), QStringLiteral("default"));
}

TEST_F(ChildObjects, VariantChildTakesItsClassFromTheStoredId) {
  auto p = TTestParent::CreateRoot();
  LoadBytes(*p, TStreamBuilder().Node(0, 2006, 1).Node(3, 2002, 1).String(1, "v").Bytes());
  auto* v = dynamic_cast<TTestItem*>(static_cast<TV_Vardok*>(p->GetObject(3)));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Name(), QStringLiteral("v"));

  LoadBytes(*p, TStreamBuilder().Node(0, 2006, 1).Node(3, 9999, 0).Bytes());
  auto* plain = static_cast<TV_Vardok*>(p->GetObject(3));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->ClassType(), TV_Vardok::StaticClass());

  LoadBytes(*p, TStreamBuilder().Node(0, 2006, 0).Bytes());
  EXPECT_EQ(p->GetObject(3), nullptr);  // declared only when stored
}

TEST_F(ChildObjects, AddAndInsertNumberTheItems) {
  auto coll = TTestAnyCollection::CreateRoot();
  for (int i = 0; i < 3; ++i) coll->AddClassToCollection<TTestItem>();
  HookLog().clear();
  auto* added = coll->AddClassToCollection(THookRecorder::StaticClass());
  EXPECT_EQ(added->SortID, 4);
  EXPECT_EQ(HookLog().last(), QStringLiteral("AfterAddCollectionItem:parent"));
  EXPECT_EQ(added->ParentVardok, coll.get());

  auto* first = coll->InsertClassToCollection(0, TTestItem::StaticClass());
  EXPECT_EQ(coll->CollectionItemClass(0), first);
  EXPECT_EQ(SortIDs(*coll), (QList<qint32>{1, 2, 3, 4, 5}));
  EXPECT_THROW(coll->InsertClassToCollection(7, TTestItem::StaticClass()), std::out_of_range);
  EXPECT_EQ(coll->Count(), 5);

  EXPECT_EQ(coll->AddClassToCollection(2002)->ClassType(), TTestItem::StaticClass());
  try {
    coll->AddClassToCollection(159);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 3208);
  }
}

TEST_F(ChildObjects, CopiesIntoACollection) {
  auto coll = TTestCollection::CreateRoot();
  auto* a = coll->AddClassToCollection<TTestItem>();
  a->SetName(QStringLiteral("a"));
  a->SetPVInt32(2, 1);
  coll->AddClassToCollection<TTestItem>()->SetName(QStringLiteral("b"));

  coll->AddCollectionClassItems(coll.get());  // copies of its own items, once
  EXPECT_EQ(Names(*coll), (QStringList{"a", "b", "a", "b"}));
  EXPECT_EQ(SortIDs(*coll), (QList<qint32>{1, 2, 3, 4}));

  auto copy = coll->InsertClassCopyToCollection(1, a);
  EXPECT_EQ(copy->GetPVString(1), QStringLiteral("a"));
  EXPECT_EQ(copy->SortID, 2);

  auto target = TTestCollection::CreateRoot();
  target->AddClassToCollection<TTestItem>()->SetPVInt32(2, 1);
  auto source = TTestCollection::CreateRoot();
  for (int v : {1, 2, 2, 3}) {
    auto* i = source->AddClassToCollection<TTestItem>();
    i->SetPVInt32(2, v);
    i->SetName(QString::number(v));
  }
  target->AddCollectionClassItemsNoDuplicateByProperty(source.get(), 2);
  QList<qint32> values;
  for (qint32 i = 0; i < target->Count(); ++i) values << target->CollectionItemClass(i)->GetPVInt32(2);
  EXPECT_EQ(values, (QList<qint32>{1, 2, 3}));
}

TEST_F(ChildObjects, MovingItemsBetweenCollections) {
  auto from = TTestCollection::CreateRoot();
  auto to = TTestCollection::CreateRoot();
  for (const char* n : {"x", "y", "z"}) from->AddClassToCollection<TTestItem>()->SetName(n);
  to->AddClassToCollection<TTestItem>()->SetName(QStringLiteral("old"));

  to->MoveCollectionItemFrom(from.get(), 1);
  EXPECT_EQ(Names(*to), (QStringList{"old", "y"}));
  EXPECT_EQ(to->CollectionItemClass(1)->ParentVardok, to.get());
  EXPECT_THROW(to->MoveCollectionItemFrom(from.get(), 5), std::out_of_range);
  TV_Vardok* stranger = to->CollectionItemClass(0);
  to->MoveCollectionItemFrom(from.get(), stranger);  // not in from: nothing
  EXPECT_EQ(to->Count(), 2);

  to->MoveCollectionItems(from.get());  // frees the own items
  EXPECT_EQ(Names(*to), (QStringList{"x", "z"}));
  EXPECT_EQ(from->Count(), 0);
  EXPECT_EQ(to->CollectionItemClass(0)->ParentVardok, to.get());
}

TEST_F(ChildObjects, CollectorsViewItemsOwnedElsewhere) {
  auto owner = TTestCollection::CreateRoot();
  for (const char* n : {"p", "q"}) owner->AddClassToCollection<TTestItem>()->SetName(n);
  auto collector = TV_Vardok::CreateRoot();
  collector->InsertCollectionClassItems(owner.get());
  collector->AddToCollector(owner->CollectionItemClass(0));
  EXPECT_EQ(collector->Count(), 3);
  EXPECT_EQ(collector->CollectionItemClass(0)->ParentVardok, owner.get());

  // Park the items in a buffer and bring them back.
  auto buffer = TV_Vardok::CreateRoot();
  collector->DeleteAll();
  buffer->MoveCollectionClassItems(owner.get());
  EXPECT_EQ(owner->Count(), 0);
  owner->MoveCollectionClassItems(buffer.get());
  EXPECT_EQ(Names(*owner), (QStringList{"p", "q"}));
  EXPECT_EQ(buffer->Count(), 0);
}

TEST_F(ChildObjects, FreeingAndRemovingRenumber) {
  auto coll = TTestCollection::CreateRoot();
  for (const char* n : {"a", "b", "c", "d"}) coll->AddClassToCollection<TTestItem>()->SetName(n);
  coll->FreeCollectionItem(coll->CollectionItemClass(0));
  EXPECT_EQ(SortIDs(*coll), (QList<qint32>{1, 2, 3}));
  coll->CollectionItemClass(1)->RemoveFromCollection();
  EXPECT_EQ(Names(*coll), (QStringList{"b", "d"}));
  EXPECT_EQ(SortIDs(*coll), (QList<qint32>{1, 2}));
  coll->CollectionItemClass(0)->FreeMySelf();  // no renumbering
  EXPECT_EQ(Names(*coll), (QStringList{"d"}));
  EXPECT_EQ(coll->CollectionItemClass(0)->SortID, 2);

  auto lone = TTestItem::CreateRoot();
  lone->RemoveFromCollection();
  lone->FreeMySelf();
  EXPECT_EQ(lone->Count(), 4);
}

TEST_F(ChildObjects, ChildrenByIdent) {
  auto p = TTestParent::CreateRoot();
  EXPECT_EQ(p->GetObject(2)->IsProperty(), true);
  EXPECT_EQ(p->FindChildObject(2), nullptr);
  EXPECT_EQ(p->NamedCollectionItems(), nullptr);  // ident 2 is a property here

  auto replacement = TTestItem::CreateRoot();
  replacement->SetName(QStringLiteral("new"));
  p->SetObject(1, std::move(replacement));
  EXPECT_EQ(p->Item()->Name(), QStringLiteral("new"));
  EXPECT_EQ(p->Item()->ParentVardok, p.get());
  EXPECT_EQ(p->IndexOf(p->Item()), p->Count() - 1);  // moved to the end

  // A positional value copy now pairs the items differently: nothing matches.
  auto fresh = TTestParent::CreateRoot();
  fresh->SetPVString(2, QStringLiteral("caption"));
  p->AssignProperties(fresh.get());
  EXPECT_EQ(p->GetPVString(2), QStringLiteral("default"));
  EXPECT_EQ(p->Item()->Name(), QStringLiteral("new"));

  p->ResetVardokClass(TTestItem::StaticClass(), 1);
  EXPECT_EQ(p->Item()->Name(), QString());
  p->FreeObject(1);
  EXPECT_EQ(p->Item(), nullptr);
  TTestCollection* coll = p->Collection();
  p->DeleteChildObject(4);
  EXPECT_EQ(p->Collection(), nullptr);
  std::unique_ptr<TV_Vardok> taken(coll);  // handed back to the caller
  p->FreeObject(99);
  p->DeleteChildObject(99);
}

TEST_F(ChildObjects, DescriptionAndNavigation) {
  auto coll = TTestCollection::CreateRoot();
  EXPECT_EQ(coll->CollectionClassType(), TTestItem::StaticClass());
  EXPECT_FALSE(coll->CollectionOrderImportant());
  EXPECT_EQ(coll->CollectionPropertyClass(), nullptr);
  EXPECT_EQ(TTestItem::CreateRoot()->CollectionClassType(), nullptr);
  EXPECT_TRUE(TTestItem::CreateRoot()->CollectionOrderImportant());

  auto* a = coll->AddClassToCollection<TTestItem>();
  auto* b = coll->AddClassToCollection(TTestNamedItem::StaticClass());
  EXPECT_EQ(coll->CollectionItemClass(-1), nullptr);
  EXPECT_EQ(coll->CollectionItemClass(2), nullptr);
  EXPECT_EQ(coll->GetLastCollectionItem(), b);
  EXPECT_EQ(a->CollectionIndex(), 0);
  EXPECT_EQ(a->NextElement(), b);
  EXPECT_EQ(b->NextElement(), nullptr);
  EXPECT_FALSE(a->IsLastCollectionItem());
  EXPECT_TRUE(b->IsLastCollectionItem());
  EXPECT_EQ(coll->CountChildClasses(TTestItem::StaticClass()), 2);
  EXPECT_EQ(coll->CountChildClasses(TTestNamedItem::StaticClass()), 1);
  EXPECT_EQ(TTestItem::CreateRoot()->CollectionIndex(), -1);
  EXPECT_EQ(TV_Vardok::CreateRoot()->GetLastCollectionItem(), nullptr);
}
