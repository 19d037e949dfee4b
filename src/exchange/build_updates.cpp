/*
 * Stores applied updates as nested collections: build updates hold update actions, and each action
 * holds a file name. The numbers in the class tables, the InitProperty calls and the header's
 * accessors are the same property indices and have to change together. Lookups run from the outer
 * collection inwards: GetLastUpdateByUpdateFile asks each update's actions through HasUpdateFile,
 * starting from the last item, so the item order decides the answer.
 */
#include "exchange/build_updates.h"

#include "core/real_numbers.h"

VARDOK_IMPLEMENT_CLASS(TVClass_UpdateAction, TV_Vardok, 903, {1, "FileName", "TV_PropertyString"})

VARDOK_IMPLEMENT_CLASS(TVClass_UpdateActions, TV_Vardok, 904,
                       {0, "UpdateAction", "TVClass_UpdateAction"})

VARDOK_IMPLEMENT_CLASS(TVClass_BuildUpdate, TV_Vardok, 905,
                       {1, "Version", "TV_PropertyString"},
                       {2, "BuildNr", "TV_PropertyString"},
                       {3, "BuildTime", "TV_PropertyDateTime"},
                       {4, "UpdateActions", "TVClass_UpdateActions"},
                       {5, "BackupFolder", "TV_PropertyString"})

VARDOK_IMPLEMENT_CLASS(TVClass_BuildUpdates, TV_Vardok, 906,
                       {0, "BuildUpdate", "TVClass_BuildUpdate"})

// ---- Update actions ------------------------------------------------------------------------

void TVClass_UpdateAction::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

void TVClass_UpdateActions::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UpdateAction::StaticClass());
}

void TVClass_UpdateActions::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_UpdateAction::StaticClass();
}

// Duplicates are not looked for: adding the same name twice asks the collection for two actions.
TVClass_UpdateAction* TVClass_UpdateActions::AddUpdateAction(const QString& AFileName) {
  auto* action = AddClassToCollection<TVClass_UpdateAction>();
  action->SetFileName(AFileName);
  return action;
}

// The search is for a part of the text, not for a whole file name: "core.dll" is found in
// "bin/core.dll" and also in "score.dll". Items of another class are passed over.
bool TVClass_UpdateActions::HasUpdateFile(const QString& AFileName) const {
  // A position search for the empty text finds nothing.
  if (AFileName.isEmpty()) return false;
  for (qint32 i = 0; i < Count(); ++i) {
    const auto* action = dynamic_cast<const TVClass_UpdateAction*>(CollectionItemClass(i));
    if (action && action->FileName().contains(AFileName, Qt::CaseSensitive)) return true;
  }
  return false;
}

// ---- Build updates -------------------------------------------------------------------------

void TVClass_BuildUpdate::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyDateTime>(3);
  InitVardokClass<TVClass_UpdateActions>(4);
  InitProperty<TV_PropertyString>(5);
}

// BackupFolder takes no part, so two records that differ only in their backup location are equal.
// The cheap text and time comparisons come before the comparison of the collections.
bool TVClass_BuildUpdate::IsEqual(TVClass_BuildUpdate* ABuildUpdate) {
  if (!ABuildUpdate) return false;
  if (Version() != ABuildUpdate->Version() || BuildNr() != ABuildUpdate->BuildNr()) return false;
  if (CompareReals(BuildTime(), ABuildUpdate->BuildTime()) != 0) return false;
  TVClass_UpdateActions* own = UpdateActions();
  TVClass_UpdateActions* theirs = ABuildUpdate->UpdateActions();
  // With a collection missing on either side, the updates are equal only if both lack it; this
  // also keeps the call below from using a null pointer.
  if (!own || !theirs) return own == theirs;
  return own->Compare_ClassIdenticalWith(theirs);
}

void TVClass_BuildUpdates::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_BuildUpdate::StaticClass());
}

void TVClass_BuildUpdates::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_BuildUpdate::StaticClass();
}

TVClass_BuildUpdate* TVClass_BuildUpdates::AddBuildUpdate() {
  return AddClassToCollection<TVClass_BuildUpdate>();
}

// With matches at items 1, 3 and 4, a skip count of 0 gives item 4, 1 gives item 3, 2 gives item
// 1, and 3 gives nullptr. An update counts once however many of its actions match, and an empty
// file name matches nothing.
TVClass_BuildUpdate* TVClass_BuildUpdates::GetLastUpdateByUpdateFile(const QString& AUpdateFile,
                                                                     qint32 ASkipCount) const {
  qint32 skip = ASkipCount;
  for (qint32 i = Count() - 1; i >= 0; --i) {
    auto* update = dynamic_cast<TVClass_BuildUpdate*>(CollectionItemClass(i));
    if (!update) continue;
    const TVClass_UpdateActions* actions = update->UpdateActions();
    // Updates that do not match are left out before the skip count is looked at, so they never use
    // it up.
    if (!actions || !actions->HasUpdateFile(AUpdateFile)) continue;
    if (skip > 0) {
      --skip;
      continue;
    }
    return update;
  }
  return nullptr;
}
