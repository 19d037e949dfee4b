// The compare tree's state rules and pruning, on trees built by hand.

#include <gtest/gtest.h>

#include "exchange/compare/vardok_compare_object.h"
#include "framework/persistent/class_registry.h"

namespace {

using Element = TVClass_VardokCompareElement;

// Appends a new element to the given collection and gives both sides the same state. Tests that
// need the sides to differ call SetCompareStates on the result. The element stays in the parent's
// collection, so the returned pointer is valid only until pruning removes it.
template <class T>
T* Add(TV_Vardok* AParent, TCompareElementType AType, TClassCompareState AState) {
  auto* e = AParent->AddClassToCollection<T>();
  e->SetElementType(AType);
  e->SetCompareStates(AState, AState);
  return e;
}

TEST(CompareElements, StatesOfChildrenDecideTheElementsState) {
  auto root = TVClass_VardokCompareObject::CreateRoot();
  auto* table = Add<TVClass_VardokCompareElementTable>(root->CompareElements(), CmpEl_DataTable,
                                                       ccmpst_SameClassPropsDifferent);
  auto* r = Add<TVClass_VardokCompareElementRecord>(table->ChildCompareElements(), CmpEl_Record, ccmpst_MissingClass);
  EXPECT_TRUE(r->SameClassState());  // absent on both sides counts as the same
  // The table was set to different, but its only child counts as the same, so the check turns the
  // table's own state to the same.
  table->CheckCompareState();
  EXPECT_EQ(table->DestinationCompareState(), ccmpst_SameClass);
  r->SetCompareStates(ccmpst_MissingClass, ccmpst_NewClass);
  // The previous check left the table as the same, so it is set to different again. The record is
  // now missing in the destination and new in the source, which is a real difference, and the
  // table must keep its state.
  table->SetCompareStates(ccmpst_SameClassPropsDifferent, ccmpst_SameClassPropsDifferent);
  table->CheckCompareState();
  EXPECT_EQ(table->SourceCompareState(), ccmpst_SameClassPropsDifferent);
}

TEST(CompareElements, ActionListsAndPruning) {
  auto root = TVClass_VardokCompareObject::CreateRoot();
  auto* group = Add<Element>(root->CompareElements(), CmpEl_LayerDataGroup, ccmpst_Unknown);
  auto* table = Add<TVClass_VardokCompareElementTable>(group->ChildCompareElements(), CmpEl_DataTable,
                                                       ccmpst_SameClassPropsDifferent);
  auto* same = Add<TVClass_VardokCompareElementRecord>(table->ChildCompareElements(), CmpEl_Record, ccmpst_SameClass);
  auto* other = Add<TVClass_VardokCompareElementRecord>(table->ChildCompareElements(), CmpEl_Record,
                                                        ccmpst_SameClassPropsDifferent);
  table->SetElementAction(CmpElAction_DeleteDest);
  other->SetElementAction(CmpElAction_Source2Dest);
  TCompareElementList actions;
  group->GetChildActionElements(actions);
  // The record's own action is left out here because its table is to be deleted as a whole.
  // GetUpdateElements below does list both, the parent before its child.
  EXPECT_EQ(actions, TCompareElementList{table});  // not below a deleted element
  TCompareElementList updates;
  root->GetUpdateElements(updates);
  EXPECT_EQ(updates, (TCompareElementList{table, other}));
  EXPECT_TRUE(TVClass_VardokCompareObject::HasDeleteDestElements({other, same}) == false);

  // The same record goes, the differing table stays; the empty group and object go later.
  table->SetElementAction(CmpElAction_Nothing);
  // This takes the equal record out of the tree, so the pointer to it must not be used afterwards.
  root->RemoveSameElements();
  ASSERT_EQ(table->ChildElementCount(), 1);
  EXPECT_EQ(table->ChildElement(0), other);
  other->SetCompareStates(ccmpst_SameClass, ccmpst_SameClass);
  // The table stores its state and has to be checked again after its record changed. Pruning then
  // empties the tree from below: record, table and finally the group, whose state was unknown but
  // which has no children left.
  table->CheckCompareState();
  root->RemoveSameElements();
  EXPECT_EQ(root->ElementCount(), 0);

  auto list = TVClass_VardokCompareObjects::CreateRoot();
  auto* c = list->AddClassToCollection<TVClass_VardokCompareObject>();
  // An object without elements removes itself from its list and returns true, so c must not be
  // used after this call.
  EXPECT_TRUE(c->CheckRemoveMySelf());
  EXPECT_EQ(list->Count(), 0);
}

TEST(CompareElements, DeletedDestinationChildrenAreRemoved) {
  auto table = TVClass_VardokCompareElementTable::CreateRoot();
  auto* a = Add<TVClass_VardokCompareElementRecord>(table->ChildCompareElements(), CmpEl_Record, ccmpst_NewClass);
  // Both records have the same state, so only the delete action decides which one goes.
  Add<TVClass_VardokCompareElementRecord>(table->ChildCompareElements(), CmpEl_Record, ccmpst_NewClass)
      ->SetElementAction(CmpElAction_DeleteDest);
  table->RemoveDeletedDestChilds();
  ASSERT_EQ(table->ChildElementCount(), 1);
  EXPECT_EQ(table->ChildElement(0), a);
}

TEST(CompareElements, VersionedLayerTablesShareTheFirstStructure) {
  struct Case {
    const char* Descriptor;
    const char* Structure;
  };
  // A versioned descriptor maps to version 0001 of its prefix, and 0001 maps to itself. The match
  // is case-sensitive, so sv_v0007 is returned unchanged, as is a name without a version part.
  for (const Case& c : {Case{"SV_V0007", "SV_V0001"}, Case{"SV_V0001", "SV_V0001"}, Case{"sv_v0007", "sv_v0007"},
                        Case{"BORLAYER", "BORLAYER"}}) {
    auto t = TVClass_VardokCompareElementTable::CreateRoot();
    t->SetDestinationDescriptor(QString::fromLatin1(c.Descriptor));
    EXPECT_EQ(t->StructureDescriptor(), QString::fromLatin1(c.Structure)) << c.Descriptor;
  }
}

TEST(CompareElements, FilteredChildrenAndThirtyTwoBitLoadIds) {
  auto table = TVClass_VardokCompareElementTable::CreateRoot();
  Add<TVClass_VardokCompareElementTable>(table->ChildCompareElements(), CmpEl_DataTable, ccmpst_SameClass)
      ->SetTableType(19);
  // The table and the record lie in one child list, so each lookup has to pick its element by kind
  // and type and not by position.
  auto* master = Add<TVClass_VardokCompareElementRecord>(table->ChildCompareElements(), CmpEl_Record, ccmpst_SameClass);
  master->SetRecordType(CmpRecType_Master);
  EXPECT_EQ(table->GetLayerVersionMasterRecord(), master);
  ASSERT_NE(table->GetLayerVersionTable(), nullptr);
  EXPECT_EQ(table->GetLayerVersionTable()->TableType(), 19);
  // 70000 is above 65535; kept in 16 bits it would come back as 4464.
  table->SetLoadDestinationRecordID(70000);
  EXPECT_EQ(table->LoadDestinationRecordID(), 70000);
}

}  // namespace
