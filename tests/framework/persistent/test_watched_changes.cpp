// Watched objects: every change of a watched object's item list, of a watched
// property's value (of any kind) and of a watched item's ident moves the process-wide
// change count; reading does not, and changes of objects nobody watches do not either.

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/collections.h"
#include "framework_test_classes.h"
#include "framework/persistent/vardok_stream.h"

namespace {

// A collection of three named items; the collection, its items and their name
// properties are watched.
struct TWatchedTree {
  // The tree owns the collection through this pointer, and the raw pointers that Item and Name
  // return are only good while the collection and the item in question live.
  std::unique_ptr<TV_Vardok> Coll = TTestAnyCollection::CreateRoot();
  TWatchedTree() {
    // The names are stored as B, A, C, out of alphabetical order, so that sorting has items to
    // move.
    for (const char* n : {"B", "A", "C"})
      Coll->AddClassToCollection(TTestNamedItem::StaticClass())->SetPVString(1, QString::fromUtf8(n));
    Coll->Watch();
    // Watching the collection does not reach its items or their properties, so each item and its
    // first property are watched one by one. The other properties stay unwatched, which the second
    // test relies on.
    for (qint32 i = 0; i < Coll->Count(); ++i) {
      Coll->At(i)->Watch();
      Item(i)->At(0)->Watch();
    }
  }
  TV_Vardok* Item(qint32 i) const { return Coll->CollectionItemClass(i); }
  // Index 0 is the property that SetPVString reaches by ident 1. The cast is unchecked, so the
  // index must belong to a named item, not to a TTestItem that a case has added.
  TV_PropertyString* Name(qint32 i) const { return static_cast<TV_PropertyString*>(Item(i)->At(0)); }
};

// The count is shared by the whole process, so whatever AChange does to any watched object is
// measured. Set-up that must not count belongs before the call. Only a difference is tested, not
// by how much the count moved.
bool Moves(const std::function<void()>& AChange) {
  const quint64 before = TV_Object::WatchedChangeCount();
  AChange();
  return TV_Object::WatchedChangeCount() != before;
}

}  // namespace

class WatchedChanges : public ::testing::Test {
 protected:
  void SetUp() override { EnsureTestRegistry(); }
};

TEST_F(WatchedChanges, EveryKindOfChangeMovesTheCount) {
  using TChange = std::function<void(TWatchedTree&)>;
  const std::pair<const char*, TChange> changes[] = {
      {"item added", [](TWatchedTree& t) { t.Coll->AddClassToCollection(TTestItem::StaticClass()); }},
      {"item inserted",
       [](TWatchedTree& t) { t.Coll->InsertClassToCollection(0, TTestItem::StaticClass()); }},
      {"item freed", [](TWatchedTree& t) { t.Coll->AtFree(1); }},
      {"item detached",
       [](TWatchedTree& t) {
         // AtDelete takes the item out of the list without freeing it, so held takes ownership
         // first and frees the item when the lambda ends.
         std::unique_ptr<TV_Object> held(t.Coll->At(1));
         t.Coll->AtDelete(1);
       }},
      {"items exchanged", [](TWatchedTree& t) { t.Coll->Exchange(0, 2); }},
      {"item moved", [](TWatchedTree& t) { t.Coll->MoveItem(0, 2); }},
      {"items sorted", [](TWatchedTree& t) { t.Coll->SortUp(false); }},
      {"all freed", [](TWatchedTree& t) { t.Coll->FreeAll(); }},
      {"items moved away",
       [](TWatchedTree& t) {
         auto other = TTestAnyCollection::CreateRoot();
         t.Coll->MoveStructureTo(other.get());
       }},
      {"list loaded",
       [](TWatchedTree& t) {
         TVardokStream s;
         t.Coll->SaveVardokClassToStream(s);
         // Goes back to the start so that the load reads what was just saved. The list gets its
         // own content again, and the count must still move.
         s.SetPosition(0);
         t.Coll->LoadVardokClassFromStream(s);
       }},
      {"item reset", [](TWatchedTree& t) { t.Item(0)->ResetProperties(); }},
      {"item assigned",
       [](TWatchedTree& t) {
         auto other = TTestNamedItem::CreateRoot();
         t.Item(0)->AssignClass(other.get());
       }},
      {"name set", [](TWatchedTree& t) { t.Name(1)->SetValue(QStringLiteral("X")); }},
      {"name set by ident", [](TWatchedTree& t) { t.Item(1)->SetPVString(1, QStringLiteral("X")); }},
      {"name set as variant",
       [](TWatchedTree& t) { t.Item(1)->SetPropertyValue(1, TVardokVariant(QStringLiteral("X"))); }},
      {"properties assigned",
       [](TWatchedTree& t) { t.Item(1)->AssignProperties(t.Item(2)); }},
      {"name ident changed", [](TWatchedTree& t) { t.Name(1)->SetIdent(9); }},
  };
  for (const auto& c : changes) {
    // Each case gets a fresh tree, built before the measurement starts. Cases such as FreeAll
    // would otherwise leave the next one without the items it indexes.
    TWatchedTree tree;
    EXPECT_TRUE(Moves([&] { c.second(tree); })) << c.first;
  }
}

TEST_F(WatchedChanges, ReadingAndUnwatchedChangesLeaveTheCount) {
  TWatchedTree tree;
  // Access through a const reference keeps the reads below to const methods.
  const TV_Vardok& coll = *tree.Coll;
  EXPECT_FALSE(Moves([&] {
    (void)coll.Count();
    (void)coll.CollectionItemClass(1)->GetPVString(1);
    (void)coll.IndexOf(coll.At(2));
    for (const auto& item : coll.Items()) (void)item->Ident();
    tree.Name(0)->SetIdent(1);  // the same ident
  }));

  // Objects nobody watches: another tree, and the unwatched properties of a
  // watched item.
  auto other = TTestAnyCollection::CreateRoot();
  EXPECT_FALSE(Moves([&] {
    other->AddClassToCollection(TTestNamedItem::StaticClass())->SetPVString(1, QStringLiteral("Q"));
    other->Exchange(0, 0);
    other->FreeAll();
    // This holds only because the constructor watched nothing but the property at index 0. In a
    // tree marked with WatchTree the same write would count.
    tree.Item(0)->SetPVInt32(2, 99);
  }));
}

// A tree marked as a whole: every value kind of an item below, written by ident, as a
// variant or taken from another property, moves the count.
TEST_F(WatchedChanges, EveryValueKindOfAWatchedTreeMovesTheCount) {
  auto coll = TTestAnyCollection::CreateRoot();
  TV_Vardok* item = coll->AddClassToCollection(TTestAllKinds::StaticClass());
  // The item is added before the tree is marked, so that the marking covers it and its properties.
  coll->WatchTree();
  auto other = TTestAllKinds::CreateRoot();
  using TChange = std::function<void()>;
  // Unlike in the first test, the cases share one item and run in order, so each must change what
  // the earlier ones left. Ident 4, for example, is set to 5 and later to 10 as a variant, and the
  // real becomes 8.5 before the untouched item's value is assigned over it.
  const std::pair<const char*, TChange> changes[] = {
      {"text", [&] { item->SetPVString(1, QStringLiteral("x")); }},
      {"byte", [&] { item->SetPVByte(2, 3); }},
      {"Boolean", [&] { item->SetPVBoolean(2, true); }},
      {"16-bit integer", [&] { item->SetPVInt16(3, -4); }},
      {"32-bit integer", [&] { item->SetPVInt32(4, 5); }},
      {"16-bit word", [&] { item->SetPVWord16(5, 6); }},
      {"32-bit word", [&] { item->SetPVWord32(6, 7); }},
      {"real", [&] { item->SetPVReal(7, 8.5); }},
      {"date and time", [&] { item->SetPVTDateTime(8, 45000.25); }},
      {"stream", [&] { static_cast<TV_PropertyStream*>(item->At(8))->SetBytes(QByteArrayLiteral("ab")); }},
      {"memo", [&] { static_cast<TV_PropertyMemo*>(item->At(9))->SetValue(QStringLiteral("y")); }},
      {"time", [&] { item->SetPVTTime(11, 0.5); }},
      {"64-bit word", [&] { item->SetPVUInt64(12, 9); }},
      {"integer as variant", [&] { item->SetPropertyValue(4, TVardokVariant(qint32(10))); }},
      {"real taken from another", [&] { static_cast<TV_Property*>(item->At(6))->AssignValue(*static_cast<TV_Property*>(other->At(6))); }},
  };
  for (const auto& c : changes) EXPECT_TRUE(Moves(c.second)) << c.first;
  EXPECT_FALSE(Moves([&] {
    (void)item->GetPVInt32(4);
    other->SetPVInt32(4, 11);  // the other item is not watched
  }));
}
