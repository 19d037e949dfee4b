/*
 * Sets up a few small lists on one pattern: InitProperties loads the item type, and
 * GetCollectionClassInfo names the same type for the collection, so the two must agree. Two of the
 * lists hold objects; the list of real values holds bare properties and casts them on access by
 * index. SetFromGlobalDicReg brings in data from elsewhere, copying it from the global dictionary
 * registration.
 */
#include "exchange/compare/small_lists.h"

#include "core/messages.h"
#include "framework/persistent/tv_property.h"
#include "model/objecttypes/dictionary_registration.h"

// The numbers tie each property to InitProperties and to the accessors in the header, so they have
// to change together.
VARDOK_IMPLEMENT_CLASS(TVClass_DictSimpleEntry, TV_Vardok, 247,
                       {1, "Code", "TV_PropertyString"},
                       {2, "Long", "TV_PropertyString"},
                       {3, "Recode", "TV_PropertyString"})

VARDOK_IMPLEMENT_CLASS(TVClass_DictSimpleEntrys, TV_Vardok, 248,
                       {0, "Entry", "TVClass_DictSimpleEntry"})

VARDOK_IMPLEMENT_CLASS(TVClass_DictionaryRegistrationItemLocals, TV_Vardok, 1432,
                       {0, "ItemLocal", "TVClass_DictionaryRegistrationItemLocal"})

VARDOK_IMPLEMENT_CLASS(TVClass_FloatList, TV_Vardok, 1358, {0, "Values", "TV_PropertyReal"})

namespace {
constexpr quint16 kLocalOptionsMsg = 10547;  // "local dictionary options"
}  // namespace

void TVClass_DictSimpleEntry::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
}

void TVClass_DictSimpleEntrys::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DictSimpleEntry::StaticClass());
}

void TVClass_DictSimpleEntrys::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_DictSimpleEntry::StaticClass();
}

// ---- Local dictionary options ----------------------------------------------------------------

void TVClass_DictionaryRegistrationItemLocals::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_DictionaryRegistrationItemLocal::StaticClass());
}

QString TVClass_DictionaryRegistrationItemLocals::GetUserClassName() const { return GetMsgText(kLocalOptionsMsg); }

void TVClass_DictionaryRegistrationItemLocals::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_DictionaryRegistrationItemLocal::StaticClass();
  // Frame option word 1028: bits 2 and 10.
  CollectionOptions.CollectionFrameOption = {tcfb_hidebuttons, tcfb_SearchPanel};
  CollectionOptions.HintRes = kLocalOptionsMsg;
  CollectionOptions.MinItemCount = 0;
}

// Without a registration or its items the list stays as it is. Calling this twice on one list
// gives each entry twice.
void TVClass_DictionaryRegistrationItemLocals::SetFromGlobalDicReg() {
  if (!VardokDictionaryRegistration) return;
  const auto* items = VardokDictionaryRegistration->RegistrationItems();
  if (!items) return;
  for (qint32 i = 0; i < items->Count(); ++i) {
    const TVClass_DictionaryRegistrationItem* item = items->Item(i);
    const TVClass_DictionaryRegistrationItemLocal* local = item ? item->DictionaryRegistrationItemLocal() : nullptr;
    // Items without local options are skipped, so positions can differ from the registration: if
    // the second of three items has none, the third lands at index 1 of a list that was empty.
    if (!local) continue;
    // The list gets a new object that takes over the contents; the registration's own object is
    // not put into it.
    AddClassToCollection<TVClass_DictionaryRegistrationItemLocal>()->AssignClass(local);
  }
}

// ---- Real values -----------------------------------------------------------------------------

void TVClass_FloatList::InitProperties() {
  inherited::InitProperties();
  InitPropertyCollection(TV_PropertyReal::StaticClass());
}

void TVClass_FloatList::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.PropertyClass = TV_PropertyReal::StaticClass();
}

double TVClass_FloatList::GetFloatValue(qint32 AIndex) const {
  // At raises for an index outside the list.
  const auto* p = dynamic_cast<const TV_PropertyReal*>(At(AIndex));
  // An item that is no real property also reads as 0.0, which a caller cannot tell from a stored
  // zero.
  return p ? p->Value() : 0.0;
}

// An item of another type is left unchanged without notice. Writing does not lengthen the list: an
// index equal to Count() raises, so new values go through AddFloatValue.
void TVClass_FloatList::SetFloatValue(qint32 AIndex, double AValue) {
  if (auto* p = dynamic_cast<TV_PropertyReal*>(At(AIndex))) p->SetValue(AValue);
}

void TVClass_FloatList::AddFloatValue(double AValue) {
  // The unchecked cast relies on the new item being of the class passed in. Adding 1.5 to an empty
  // list makes GetFloatValue(0) return 1.5.
  static_cast<TV_PropertyReal*>(AddPropertyCollectionItem(TV_PropertyReal::StaticClass()))->SetValue(AValue);
}
