/*
 * Keeps the rights of a database as a collection and answers from them which options a project has
 * and whether it is hidden. CheckProjectOptions looks for an override in the items,
 * CheckProjectHidden tests a set of options and remembers the project id, and IsHiddenProject
 * searches the remembered ids. That memory is runtime data, so a project counts as hidden only
 * after CheckProjectHidden has seen it.
 */
#include "model/objecttypes/user_rights.h"

#include <algorithm>

#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "model/framework/collection_options.h"

VARDOK_IMPLEMENT_CLASS(TVClass_UserRight, TV_Vardok, 421, {1, "Id", "TV_PropertyInt32"},
                       {2, "User", "TV_PropertyString"}, {3, "Typ", "TV_PropertyInt32"},
                       {4, "Opt", "TV_PropertyInt32"}, {5, "Val", "TV_PropertyString"},
                       {6, "Des", "TV_PropertyString"}, {7, "Sel", "TV_PropertyString"})

VARDOK_IMPLEMENT_CLASS(TVClass_UserRights, TV_Vardok, 422, {0, "UserRight", "TVClass_UserRight"})

void TVClass_UserRight::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt32>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyInt32>(3);
  InitProperty<TV_PropertyInt32>(4);
  InitProperty<TV_PropertyString>(5);
  InitProperty<TV_PropertyString>(6);
  InitProperty<TV_PropertyString>(7);
}

void TVClass_UserRights::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_UserRight::StaticClass());
}

void TVClass_UserRights::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FHiddenProjects.clear();
  FDatabaseHasUserConfigEntries = false;
}

void TVClass_UserRights::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_UserRight::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

TVClass_UserRight* TVClass_UserRights::Right(qint32 Index) const {
  // The cast gives null for an item of another class, which CheckProjectOptions skips.
  return dynamic_cast<TVClass_UserRight*>(CollectionItemClass(Index));
}

qint32 TVClass_UserRights::CheckProjectOptions(const QString& APrjID, qint32 AOptions) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_UserRight* r = Right(i);
    if (!r || r->Typ() != RightKindProjectOptions) continue;
    const QString val = r->Val();
    // The value is split at its first "=". For project "P1" the value "P1= 32 " gives 32, while
    // "P1=x" is passed over and the search goes on with later rights. The id is compared without
    // regard to ASCII case.
    const qsizetype eq = val.indexOf(u'=');
    if (eq < 0 || !StrSameTextAscii(val.left(eq), APrjID)) continue;
    bool ok = false;
    const qint32 opts = val.mid(eq + 1).trimmed().toInt(&ok);
    if (ok) return opts;
  }
  return AOptions;
}

bool TVClass_UserRights::CheckProjectHidden(const QString& APrjID, qint32 AOptions) {
  if (!IsIntBitSet(AOptions, 5)) return false;
  // The position found keeps the list sorted: with "A" and "C" stored, "B" goes before "C", and a
  // second "B" finds itself and adds nothing.
  const auto it = std::lower_bound(FHiddenProjects.begin(), FHiddenProjects.end(), APrjID);
  if (it == FHiddenProjects.end() || *it != APrjID) FHiddenProjects.insert(it, APrjID);
  return true;
}

bool TVClass_UserRights::IsHiddenProject(const QString& APrjID) const {
  // A binary search relies on the order that CheckProjectHidden keeps by inserting in place;
  // appending to the list elsewhere would break it.
  return std::binary_search(FHiddenProjects.begin(), FHiddenProjects.end(), APrjID);
}
