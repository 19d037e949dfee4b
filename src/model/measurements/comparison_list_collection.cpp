/*
 * Loads comparison lists per data type and converts their older stream form into the current
 * classes. LoadVardokClassFromStream reads the version first and either leaves the work to the
 * inherited loader or reads the old object tree and passes it to AssignLegacyCompLists. The result
 * is nested: data type, groups, lists, and fields with their values.
 */
#include "model/measurements/comparison_list_collection.h"

#include "core/vardok_error.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/legacy/legacy_measurements.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_class_info.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/comparison_lists.h"
#include "model/tables/field_def.h"

// The numbers are the property ids that InitProperties and the accessors in the header use, so the
// three places have to agree.
VARDOK_IMPLEMENT_CLASS(TVClass_CompListDatTyp, TV_Vardok, 839,
                       {1, "DatTyp", "TV_PropertyString"},
                       {2, "Groups", "TVClass_CompListGroups"},
                       {3, "Options", "TV_PropertyWord32"})
VARDOK_IMPLEMENT_CLASS(TVClass_CompListCollection, TV_Vardok, 840,
                       {0, "CompListDatTyp", "TVClass_CompListDatTyp"})

namespace {

constexpr quint16 kCompListLegacyClassWord = 2109;

}  // namespace

void TVClass_CompListDatTyp::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_CompListGroups>(2);
  InitProperty<TV_PropertyWord32>(3);
}

void TVClass_CompListCollection::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_CompListDatTyp::StaticClass());
}

void TVClass_CompListCollection::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_CompListDatTyp::StaticClass();
}

TSTMIdf TVClass_CompListCollection::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = kCompListLegacyClassWord;
  return STMIdf_CompListObj;
}

TVClass_CompListDatTyp* TVClass_CompListCollection::Item(qint32 Index) const {
  // Gives null when the item is not a TVClass_CompListDatTyp.
  return dynamic_cast<TVClass_CompListDatTyp*>(CollectionItemClass(Index));
}

void TVClass_CompListCollection::LoadVardokClassFromStream(TVardokStream& S) {
  // Remembered because the version check reads from the stream, while the inherited loader has to
  // start at the header again.
  const qint64 start = S.Position();
  const quint16 version = S.CheckStream(STMIdf_CompListObj);
  // Only the low byte decides: 0x0302 gives 2 and loads as a current file, 0x0301 gives 1 and goes
  // through the conversion.
  if (quint8(version & 0xFF) > 1) {
    S.SetPosition(start);
    inherited::LoadVardokClassFromStream(S);
    return;
  }
  // The old classes have to be registered before the reader creates objects from the stream, and
  // the string format scope has to stay alive until R.Get() has returned.
  RegisterLegacyStreamClasses();
  TStreamStringFormatScope ansi(0);
  S.SetPosition(0);
  TSReader R(S);
  std::unique_ptr<TSObject> legacy = R.Get();
  const auto* source = dynamic_cast<const TBWO_CompListObj*>(legacy.get());
  // Thrown before FreeAll, so a stream without the expected object leaves the present content of
  // the collection untouched.
  if (!source) throw EVardokError::CreateRes(1631);
  FreeAll();
  AssignLegacyCompLists(*source, *this);
}

// Appends to ACollection without clearing it, which is why the loader calls FreeAll first. The
// source objects are only read; they stay with the caller.
void AssignLegacyCompLists(const TBWO_CompListObj& ALegacy, TVClass_CompListCollection& ACollection) {
  for (const TBWO_DatTypListen* d : CollItems<TBWO_DatTypListen>(ALegacy.CompObj.get())) {
    auto* item = ACollection.AddClassToCollection<TVClass_CompListDatTyp>();
    item->SetDatTyp(d->DatTyp);
    item->SetOptions(quint32(d->Options));
    for (const TBWO_CompListGroup* g : CollItems<TBWO_CompListGroup>(d->Listen.get())) {
      auto* group = item->Groups()->AddClassToCollection<TVClass_CompListGroup>();
      group->SetPVString(1, g->GroupName);
      group->SetPVString(2, g->Short);
      group->SetPVWord32(5, quint32(g->Options));
      for (const TBWO_CompList* l : CollItems<TBWO_CompList>(g->Group.get())) {
        auto* list = group->CompLists()->AddClassToCollection<TVClass_CompList>();
        list->SetPVString(1, l->ListName);
        list->SetPVString(2, l->Short);
        list->SetPVString(3, l->Stand);
        for (const TBWO_CompListEntry* e : CollItems<TBWO_CompListEntry>(l->CompListEntry.get())) {
          auto* field = list->CompListFields()->AddClassToCollection<TVClass_CompListField>();
          // The definition is filled in place inside the new field. When either side has none, the
          // field is still added and keeps its value.
          if (auto* def = field->GetObjectAs<TVClass_FieldDef>(1); def && e->Field) AssignLegacyTblField(*e->Field, *def);
          field->SetPVReal(2, e->Value);
        }
      }
    }
  }
}
