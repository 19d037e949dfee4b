/*
 * Implements the small persistent classes around object types: input categories, a list of texts
 * and the parameters of one stored object. Values live in numbered property slots, which
 * InitProperties creates and the accessors read and write by the same number; the two list classes
 * instead hold a collection whose item class is loaded there. Reads by index go through Category
 * and GetString, which check the item's class, and the joining, searching and listing methods
 * build on those two. The list of texts picks its title and image by the class of its direct
 * parent.
 */
#include "model/objecttypes/object_type_input_categories.h"

#include "core/collections.h"
#include "core/messages.h"
#include "core/text_primitives.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/vardok_string.h"

// The number before each name is the property slot. It has to match the InitProperty call and the
// GetPV and SetPV accessors of the class; entry 0 names the item class of a collection instead of
// a slot.
VARDOK_IMPLEMENT_CLASS(TVClass_ObjectTypeInputCategory, TV_Vardok, 1316,
                       {1, "CategoryCode", "TV_PropertyString"},
                       {2, "CategoryName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_ObjectTypeInputCategories, TV_Vardok, 1317,
                       {0, "ObjectTypeInputCategory", "TVClass_ObjectTypeInputCategory"})
VARDOK_IMPLEMENT_CLASS(TVClass_Strings, TV_Vardok, 1531, {0, "String", "TVClass_String"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokObjectParams, TV_Vardok, 347,
                       {1, "ProjectID", "TV_PropertyString"},
                       {2, "LocationID", "TV_PropertyWord32"},
                       {3, "INVID", "TV_PropertyString"},
                       {4, "ObjectTypeUnits", "TV_PropertyByte"},
                       {5, "ObjectTypeDefinitionsCacheGUID", "TV_PropertyString"},
                       {6, "ProjectGUID", "TV_PropertyString"})

namespace {
// Class IDs that TVClass_Strings tests its direct parent against. They must stay equal to the IDs
// those parent classes are registered with, or the title falls back to empty and the image to 0.
constexpr qint32 kObjectTypeClassID = 818;
constexpr qint32 kCompareObjectTypeClassID = 1532;
}  // namespace

// ---- Input categories --------------------------------------------------------------------

void TVClass_ObjectTypeInputCategory::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
}

QString TVClass_ObjectTypeInputCategory::GetUserClassName() const {
  return CategoryCode() + QStringLiteral(": ") + CategoryName();
}

bool TVClass_ObjectTypeInputCategory::CollectionCompareItemID(QString& ID) {
  // The code alone is the ID, so two categories with the same code but different names yield the
  // same one.
  ID = CategoryCode();
  return true;
}

void TVClass_ObjectTypeInputCategories::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ObjectTypeInputCategory::StaticClass());
}

QString TVClass_ObjectTypeInputCategories::GetUserClassName() const { return GetMsgText(2758); }

void TVClass_ObjectTypeInputCategories::GetCollectionClassInfo(
    TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_ObjectTypeInputCategory::StaticClass();
  CollectionOptions.HintRes = 3256;
  CollectionOptions.OrderImportant = false;
}

TVClass_ObjectTypeInputCategory* TVClass_ObjectTypeInputCategories::Category(qint32 Index) const {
  auto* c = dynamic_cast<TVClass_ObjectTypeInputCategory*>(CollectionItemClass(Index));
  // An item of another class fails the cast just as a null item does, so both end in the index
  // error and callers use the result without a null test.
  if (!c) RaiseListIndexError(Index, Count());
  return c;
}

QString TVClass_ObjectTypeInputCategories::InputCategoriesCodes() const {
  QString codes;
  for (qint32 i = 0; i < Count(); ++i) {
    // The comma depends on the text so far, not on the index: the codes "A", "B" give "A,B", while
    // an empty code in first place adds no comma.
    if (!codes.isEmpty()) codes += u',';
    codes += Category(i)->CategoryCode();
  }
  return codes;
}

void TVClass_ObjectTypeInputCategories::GetCategoriesNames(TVardokStringList& List) const {
  List.BeginUpdate();
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_ObjectTypeInputCategory* c = Category(i);
    // The entry carries the category itself, not a copy, so the list's objects are of use only
    // while this collection keeps its items.
    List.Add(c->CategoryName() + QStringLiteral(" [") + c->CategoryCode() + u']', c);
  }
  List.EndUpdate();
}

void TVClass_ObjectTypeInputCategories::GetCategoriesNamesDefault(TVardokStringList& List) const {
  // This row has no category object and moves the others down: in a list that was empty, category
  // 0 stands in row 1. It stays first because GetCategoriesNames appends without clearing.
  List.Add(u'(' + GetMsgText(2454) + u')');
  GetCategoriesNames(List);
}

bool TVClass_ObjectTypeInputCategories::HasCategoryCode(const QString& ACode) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (Category(i)->CategoryCode() == ACode) return true;
  return false;
}

// ---- Strings ----------------------------------------------------------------------------

void TVClass_Strings::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_String::StaticClass());
}

QString TVClass_Strings::GetUserClassName() const {
  if (HasAsDirectParent(kObjectTypeClassID)) return GetMsgText(1137);
  if (HasAsDirectParent(kCompareObjectTypeClassID)) return GetMsgText(10430);
  return QString();
}

qint32 TVClass_Strings::GetImageIndex() const {
  return HasAsDirectParent(kCompareObjectTypeClassID) ? 126 : 0;
}

void TVClass_Strings::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_String::StaticClass();
  CollectionOptions.OrderImportant = false;
}

QString TVClass_Strings::GetString(qint32 Index) const {
  auto* s = dynamic_cast<TVClass_String*>(CollectionItemClass(Index));
  if (!s) RaiseListIndexError(Index, Count());
  return s->StringValue();
}

bool TVClass_Strings::HasString(const QString& AText, bool IgnoreCase) const {
  for (qint32 i = 0; i < Count(); ++i) {
    const QString s = GetString(i);
    if (IgnoreCase ? StrSameTextAscii(s, AText) : s == AText) return true;
  }
  return false;
}

void TVClass_Strings::AddString(const QString& AText) {
  AddClassToCollection<TVClass_String>()->SetStringValue(AText);
}

void TVClass_Strings::AddStrings(const QStringList& AList, bool AClearFirst) {
  // Without clearing, the new texts follow the old ones. Duplicates are kept either way.
  if (AClearFirst) FreeAll();
  for (const QString& s : AList) AddString(s);
}

void TVClass_Strings::AddStrings(const TVClass_StringList* AList, bool AClearFirst) {
  // A null list counts as an empty one, so with AClearFirst it still empties the collection.
  AddStrings(AList ? AList->Strings() : QStringList(), AClearFirst);
}

void TVClass_Strings::AsItems(QStringList& AList) const {
  // Appends to AList and leaves what the caller already had in it.
  for (qint32 i = 0; i < Count(); ++i) AList.append(GetString(i));
}

// ---- Object parameters ------------------------------------------------------------------

void TVClass_VardokObjectParams::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyWord32>(2);
  InitProperty<TV_PropertyString>(3);
  if (InitProperty<TV_PropertyByte>(4)) SetPVByte(4, tvotu_metric);
  InitProperty<TV_PropertyString>(5);
  InitProperty<TV_PropertyString>(6);
}

TVardokObjectTypeUnits TVClass_VardokObjectParams::ObjectTypeUnits() const {
  return static_cast<TVardokObjectTypeUnits>(GetPVByte(4));
}

void TVClass_VardokObjectParams::SetObjectTypeUnits(TVardokObjectTypeUnits V) {
  // The enum's number is the stored value (0 metric, 1 imperial), so renumbering the enum would
  // change the meaning of existing records.
  SetPVByte(4, static_cast<quint8>(V));
}
