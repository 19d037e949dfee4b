// The property-bag base: creation paths and their hooks, deep copy, value copy,
// run-time copies and destruction.

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "core/vardok_error.h"
#include "framework_test_classes.h"

namespace {

class TUnregistered : public TV_Vardok {
  VARDOK_CLASS(TUnregistered, TV_Vardok)
};

// Declares a child, then fails: the half-built object must be freed whole.
class TFailingDeclaration : public TV_Vardok {
  VARDOK_CLASS(TFailingDeclaration, TV_Vardok)

 public:
  void InitProperties() override {
    InitVardokClass<TTestItem>(1);
    InitProperty<TV_PropertyString>(2);
    throw std::runtime_error("declaration failed");
  }
};

class TWithLanguage : public TV_Vardok {
  VARDOK_CLASS(TWithLanguage, TV_Vardok)

 public:
  qint32 GetLanguageID() const override { return 4; }
};

}  // namespace

VARDOK_IMPLEMENT_CLASS(TUnregistered, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TFailingDeclaration, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TWithLanguage, TV_Vardok, 0)

class VardokObject : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureTestRegistry();
    HookLog().clear();
  }
};

TEST_F(VardokObject, FreshObjectHasItsInitialState) {
  auto o = TTestPlain::CreateRoot();
  EXPECT_EQ(o->Count(), 0);
  EXPECT_EQ(o->SortID, 0);
  EXPECT_EQ(o->StateIndex, -1);
  EXPECT_EQ(o->HelpClassID(), -1);
  EXPECT_EQ(o->ParentVardok, nullptr);
  EXPECT_EQ(o->Ident(), 0);
  EXPECT_EQ(o->ClassName(), QStringLiteral("TTestPlain"));
  EXPECT_EQ(o->VardokClassRegGUID(), 2001);
}

TEST_F(VardokObject, CreationPathsRunTheirHooksInOrder) {
  const QStringList rootHooks{"SetClassFileName():none", "InitProperties:none",
                              "CreateRuntimeData:none", "AfterInitProperties:none",
                              "InitHelp:none"};
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TV_Vardok>(TV_Vardok*)> make;
    QStringList hooks;
    bool hasParent;
  };
  const QStringList withParent{"SetClassFileName():parent", "InitProperties:parent",
                               "CreateRuntimeData:parent", "AfterInitProperties:parent",
                               "InitHelp:parent"};
  const std::vector<Case> cases{
      {"Create", [](TV_Vardok*) { return TV_Vardok::Create(THookRecorder::StaticClass()); },
       rootHooks.mid(0, 4), false},
      {"CreateRoot", [](TV_Vardok*) { return TV_Vardok::CreateRoot(THookRecorder::StaticClass()); },
       rootHooks, false},
      {"CreateLocal", [](TV_Vardok*) { return TV_Vardok::CreateLocal(THookRecorder::StaticClass()); },
       rootHooks, false},
      {"CreateGlobal",
       [](TV_Vardok*) { return TV_Vardok::CreateGlobal(THookRecorder::StaticClass()); }, rootHooks,
       false},
      {"CreateRuntime",
       [](TV_Vardok*) { return TV_Vardok::CreateRuntime(THookRecorder::StaticClass()); },
       rootHooks, false},
      // The parent link is set only after the hooks ran.
      {"CreateRuntime(parent)",
       [](TV_Vardok* p) { return TV_Vardok::CreateRuntime(THookRecorder::StaticClass(), p); },
       rootHooks, true},
      {"CreateWithParent",
       [](TV_Vardok* p) { return TV_Vardok::CreateWithParent(THookRecorder::StaticClass(), p); },
       withParent, true},
      {"CreateEmpty",
       [](TV_Vardok* p) { return TV_Vardok::CreateEmpty(THookRecorder::StaticClass(), p); },
       {"SetClassFileName():parent"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto parent = TTestPlain::CreateRoot();
    HookLog().clear();
    auto o = c.make(parent.get());
    EXPECT_EQ(HookLog(), c.hooks);
    EXPECT_EQ(o->ParentVardok, c.hasParent ? parent.get() : nullptr);
    EXPECT_EQ(parent->Count(), 0);  // never put into the parent's list
  }
}

TEST_F(VardokObject, FreeingRunsFreeRuntimeDataAfterTheItemsAreGone) {
  auto parent = TTestAnyCollection::CreateRoot();
  auto* child = parent->AddClassToCollection(THookRecorder::StaticClass());
  child->AddPropertyCollectionItem(TV_PropertyInt32::StaticClass());
  HookLog().clear();
  parent.reset();
  EXPECT_EQ(HookLog(), QStringList{"FreeRuntimeData:0"});
}

TEST_F(VardokObject, FailingDeclarationFreesTheHalfBuiltObject) {
  // The sanitizer build checks that the declared child and property are freed.
  EXPECT_THROW(TFailingDeclaration::CreateRoot(), std::runtime_error);
}

TEST_F(VardokObject, AssignClassMakesAnIndependentDeepCopy) {
  auto src = TTestParent::CreateRoot();
  src->Item()->SetName(QStringLiteral("inner"));
  src->SetPVString(2, QStringLiteral("caption"));
  auto* a = src->Collection()->AddClassToCollection<TTestItem>();
  a->SetName(QStringLiteral("a"));
  a->SetPVReal(3, 2.5);
  src->Collection()->AddClassToCollection<TTestItem>()->SetName(QStringLiteral("b"));

  auto dst = TTestParent::CreateRoot();
  dst->AssignClass(src.get());

  ASSERT_EQ(dst->Count(), src->Count());
  EXPECT_EQ(dst->Item()->Name(), QStringLiteral("inner"));
  EXPECT_EQ(dst->Item()->SortID, 10);
  EXPECT_EQ(dst->Item()->Ident(), 1);
  EXPECT_EQ(dst->Item()->ParentVardok, dst.get());
  EXPECT_NE(dst->Item(), src->Item());
  EXPECT_EQ(dst->GetPVString(2), QStringLiteral("caption"));
  TTestCollection* coll = dst->Collection();
  ASSERT_EQ(coll->Count(), 2);
  EXPECT_EQ(coll->ParentVardok, dst.get());
  auto* ca = static_cast<TTestItem*>(coll->CollectionItemClass(0));
  EXPECT_EQ(ca->ParentVardok, coll);
  EXPECT_EQ(ca->Name(), QStringLiteral("a"));
  EXPECT_EQ(ca->GetPVReal(3), 2.5);
  EXPECT_EQ(ca->SortID, 1);
  EXPECT_EQ(coll->CollectionItemClass(1)->SortID, 2);

  // The copy is independent of the source.
  ca->SetName(QStringLiteral("changed"));
  EXPECT_EQ(static_cast<TTestItem*>(src->Collection()->CollectionItemClass(0))->Name(),
            QStringLiteral("a"));
}

TEST_F(VardokObject, AssignClassTakesItemsTheClassWouldNotDeclare) {
  auto src = TTestItem::CreateRoot();
  TV_Property* extra = src->AddPropertyCollectionItem(TV_PropertyMemo::StaticClass());
  extra->SetIdent(50);
  extra->SetVariantValue(QStringLiteral("memo"));
  auto dst = TTestItem::CreateRoot();
  dst->AssignClass(src.get());
  EXPECT_EQ(dst->Count(), 5);
  EXPECT_EQ(dst->GetPVString(50), QStringLiteral("memo"));
}

TEST_F(VardokObject, CopiesShareRoomYetEveryItemLivesOnItsOwn) {
  // A source with more items than its class declares, and children of both sizes of list.
  auto src = TTestAnyCollection::CreateRoot();
  for (qint32 i = 0; i < 40; ++i) {
    auto* item = src->AddClassToCollection<TTestItem>();
    item->SetName(QStringLiteral("item %1").arg(i));
    item->SetPVReal(3, i + 0.5);
    for (qint32 k = 0; k < i % 5; ++k) {
      TV_Property* extra = item->AddPropertyCollectionItem(TV_PropertyMemo::StaticClass());
      extra->SetIdent(quint8(50 + k));
      extra->SetVariantValue(QStringLiteral("memo %1 %2").arg(i).arg(k));
    }
  }
  auto* inner = src->AddClassToCollection<TTestAnyCollection>();
  for (qint32 i = 0; i < 3; ++i) inner->AddClassToCollection<TTestItem>()->SetPVInt32(2, i);

  // Copied into again and again: each copy frees the one before, its room spent.
  auto dst = TTestAnyCollection::CreateRoot();
  std::unique_ptr<TV_Object> kept;
  std::unique_ptr<TV_Vardok> keptChild;
  for (int round = 0; round < 3; ++round) {
    dst->AssignClass(src.get());
    ASSERT_EQ(dst->Count(), 41);
    EXPECT_TRUE(dst->Compare_ClassIdenticalWith(src.get()));
    for (qint32 i = 0; i < 40; ++i) {
      TV_Vardok* item = dst->CollectionItemClass(i);
      ASSERT_EQ(item->Count(), 4 + i % 5);
      EXPECT_EQ(item->GetPVString(1), QStringLiteral("item %1").arg(i));
      EXPECT_EQ(item->GetPVInt32(2), 7);
      EXPECT_EQ(item->GetPVReal(3), i + 0.5);
      for (qint32 k = 0; k < i % 5; ++k)
        EXPECT_EQ(item->GetPVString(50 + k), QStringLiteral("memo %1 %2").arg(i).arg(k));
    }
    // A property and a child handed away from the copy outlive it and what replaces it.
    if (round == 0) {
      TV_Vardok* item = dst->CollectionItemClass(9);
      kept.reset(item->At(5));
      item->AtDelete(5);
      keptChild.reset(dst->CollectionItemClass(3));
      dst->Delete(keptChild.get());
      ASSERT_EQ(dst->Count(), 40);
    }
  }
  EXPECT_EQ(static_cast<TV_PropertyMemo*>(kept.get())->Value(), QStringLiteral("memo 9 1"));
  dst.reset();
  src.reset();
  EXPECT_EQ(keptChild->GetPVString(1), QStringLiteral("item 3"));
  EXPECT_EQ(keptChild->GetPVString(52), QStringLiteral("memo 3 2"));
  keptChild->SetPVString(52, QStringLiteral("changed"));
  EXPECT_EQ(keptChild->GetPVString(52), QStringLiteral("changed"));
  EXPECT_EQ(static_cast<TV_PropertyMemo*>(kept.get())->Value(), QStringLiteral("memo 9 1"));
  // Freed on another thread than the one that made them.
  std::thread([&] {
    kept.reset();
    keptChild.reset();
  }).join();
}

TEST_F(VardokObject, AssignClassHookOrderAndSpecialSources) {
  auto src = THookRecorder::CreateRoot();
  src->SetClassFileName(QStringLiteral("file.x"));
  auto dst = THookRecorder::CreateRoot();
  HookLog().clear();
  dst->AssignClass(src.get());
  EXPECT_EQ(HookLog(), (QStringList{"AssignRuntime:none", "AfterInitProperties:none",
                                    "InitHelp:none", "SetClassFileName(file.x):none"}));

  HookLog().clear();
  dst->AssignClass(nullptr);
  dst->AssignClass(dst.get());
  EXPECT_TRUE(HookLog().isEmpty());
}

TEST_F(VardokObject, AssignClassFromInsideTheOwnTree) {
  // Copying an object from its own child or into its own child must not read
  // freed or growing lists.
  auto p = TTestParent::CreateRoot();
  p->Collection()->AddClassToCollection<TTestItem>()->SetName(QStringLiteral("x"));
  auto* coll = p->Collection();
  auto* item = static_cast<TTestItem*>(coll->CollectionItemClass(0));
  item->AssignClass(p->Item());  // sibling subtree: plain copy
  EXPECT_EQ(item->Name(), QString());

  auto outer = TTestAnyCollection::CreateRoot();
  auto* inner = outer->AddClassToCollection<TTestAnyCollection>();
  inner->AddClassToCollection<TTestItem>()->SetName(QStringLiteral("deep"));
  outer->AssignClass(inner);  // from a descendant
  ASSERT_EQ(outer->Count(), 1);
  EXPECT_EQ(static_cast<TTestItem*>(outer->CollectionItemClass(0))->Name(), QStringLiteral("deep"));

  auto root = TTestAnyCollection::CreateRoot();
  auto* child = root->AddClassToCollection<TTestAnyCollection>();
  child->AssignClass(root.get());  // from an ancestor
  ASSERT_EQ(child->Count(), 1);
  EXPECT_EQ(child->CollectionItemClass(0)->Count(), 0);
}

TEST_F(VardokObject, AssignPropertiesCopiesCommonLeadingPositionsOnly) {
  auto src = TTestItem::CreateRoot();
  src->SetName(QStringLiteral("n"));
  src->SetPVInt32(2, 42);
  src->AddPropertyCollectionItem(TV_PropertyString::StaticClass())->SetVariantValue("tail");
  auto dst = TTestItem::CreateRoot();
  dst->AssignProperties(src.get());
  EXPECT_EQ(dst->Count(), 4);  // the structure is never changed
  EXPECT_EQ(dst->Name(), QStringLiteral("n"));
  EXPECT_EQ(dst->GetPVInt32(2), 42);

  // Mismatched kinds at one position are skipped.
  auto other = TTestKindInt::CreateRoot();
  auto kb = TTestKindByte::CreateRoot();
  kb->AssignProperties(other.get());
  EXPECT_TRUE(kb->GetPVBoolean(10));
}

TEST_F(VardokObject, CheckAssignRuntimeClassKeepsACopyInStep) {
  auto owner = TTestPlain::CreateRoot();
  auto src = TTestItem::CreateRoot();
  src->SetName(QStringLiteral("v1"));
  std::unique_ptr<TV_Vardok> copy;

  owner->CheckAssignRuntimeClass(src.get(), copy);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ParentVardok, owner.get());
  EXPECT_EQ(owner->Count(), 0);
  EXPECT_EQ(copy->GetPVString(1), QStringLiteral("v1"));

  TV_Vardok* same = copy.get();
  src->SetName(QStringLiteral("v2"));
  owner->CheckAssignRuntimeClass(src.get(), copy);
  EXPECT_EQ(copy.get(), same);
  EXPECT_EQ(copy->GetPVString(1), QStringLiteral("v2"));

  owner->CheckAssignRuntimeClass(nullptr, copy);
  EXPECT_EQ(copy, nullptr);
}

TEST_F(VardokObject, CopiesAndRuntimeClasses) {
  auto coll = TTestCollection::CreateRoot();
  auto* item = coll->AddClassToCollection<TTestItem>();
  item->SetName(QStringLiteral("orig"));
  auto copy = item->CreateCopy();
  EXPECT_EQ(copy->ParentVardok, coll.get());
  EXPECT_EQ(coll->Count(), 1);
  EXPECT_EQ(copy->GetPVString(1), QStringLiteral("orig"));
  EXPECT_EQ(item->CreateRootClassCopy()->ParentVardok, nullptr);

  auto rt = coll->CreateRuntimeClass(TTestItem::StaticClass());
  EXPECT_EQ(rt->ParentVardok, coll.get());
  EXPECT_EQ(coll->Count(), 1);
}

TEST_F(VardokObject, ResetPropertiesRestoresDefaultsAndKeepsIdentity) {
  auto coll = TTestCollection::CreateRoot();
  auto* item = coll->AddClassToCollection<TTestItem>();
  item->SetPVInt32(2, 99);
  item->SetIdent(0);
  item->ResetProperties();
  EXPECT_EQ(item->GetPVInt32(2), 7);
  EXPECT_EQ(item->ParentVardok, coll.get());
  EXPECT_EQ(item->SortID, 1);
}

TEST_F(VardokObject, RegisteredIdAndLanguageOfAncestors) {
  auto o = TUnregistered::CreateRoot();
  try {
    o->VardokClassRegGUID();
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 3208);
  }

  auto lang = TWithLanguage::CreateRoot();
  auto mid = TV_Vardok::CreateRuntime(TV_Vardok::StaticClass(), lang.get());
  auto leaf = TV_Vardok::CreateRuntime(TV_Vardok::StaticClass(), mid.get());
  EXPECT_EQ(leaf->GetLanguageID(), 4);
  EXPECT_EQ(TV_Vardok::CreateRoot()->GetLanguageID(), -1);
}
