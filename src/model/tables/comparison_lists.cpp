/*
 * Implements comparison lists, which hold reference values per field, and the nesting that leads
 * to them: a group owns lists, a list owns fields, and a field carries a value with its unit and
 * decimals. Lookups by name pass down this nesting and give null as soon as a level or a name is
 * absent. Fields travel to and from a record for editing, and a record's measured value is
 * converted into the unit of the list field before a comparison. Two smaller sets of classes
 * follow, for GUID conflicts and for the source options of long-layout imports.
 */
#include "model/tables/comparison_lists.h"

#include <cmath>
#include <limits>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "model/dictionaries/unit_system.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/tree_compare.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_published.h"
#include "model/tables/field_def.h"
#include "model/tables/measurement_data_type_intf.h"
#include "model/database/table_interfaces.h"

// Each entry gives a property number, its name and its type, and must match the InitProperty or
// InitVardokClass call with the same number further down. Number 0 names the item class of a
// collection, which LoadClassCollection uses there. The property numbers have gaps, such as 2 to 6
// here; leave existing numbers unchanged when adding a property.
VARDOK_IMPLEMENT_CLASS(TVClass_CompListField, TV_Vardok, 833, {1, "Field_Unused", "TVClass_FieldDef"},
                       {2, "Value", "TV_PropertyReal"}, {6, "Decimals", "TV_PropertyInt32"},
                       {7, "FieldName", "TV_PropertyString"}, {8, "FieldUnitSymbol", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_CompListFields, TV_Vardok, 834, {0, "CompListField", "TVClass_CompListField"})
VARDOK_IMPLEMENT_CLASS(TVClass_CompList, TV_Vardok, 835, {1, "ListName", "TV_PropertyString"},
                       {2, "Short", "TV_PropertyString"}, {3, "Stand", "TV_PropertyString"},
                       {4, "CompListFields", "TVClass_CompListFields"}, {6, "Options", "TV_PropertyWord32"})
VARDOK_IMPLEMENT_CLASS(TVClass_CompLists, TV_Vardok, 836, {0, "CompList", "TVClass_CompList"})
VARDOK_IMPLEMENT_CLASS(TVClass_CompListGroup, TV_Vardok, 837, {1, "GroupName", "TV_PropertyString"},
                       {2, "Short", "TV_PropertyString"}, {3, "CompLists", "TVClass_CompLists"},
                       {5, "Options", "TV_PropertyWord32"})
VARDOK_IMPLEMENT_CLASS(TVClass_CopyGUIDsDiff, TV_Vardok, 1394, {1, "TypeObject", "TV_PropertyByte"},
                       {2, "GUID", "TV_PropertyString"}, {3, "SourceName", "TV_PropertyString"},
                       {4, "DestName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_CopyGUIDsDiffs, TV_Vardok, 1395, {0, "CopyGUIDsDiff", "TVClass_CopyGUIDsDiff"})
VARDOK_IMPLEMENT_CLASS(TVClass_VMesImportDataSourceLDM, TV_Vardok, 1166, {1, "GroupFields", "TVClass_StringList"},
                       {2, "ParameterField", "TV_PropertyString"}, {3, "ValueField", "TV_PropertyString"})

namespace {

// A sibling of the same class in the parent's collection carrying the same text.
template <class T>
bool SiblingHas(const T* AItem, const QString& AText, QString (T::*AGetter)() const) {
  const TV_Vardok* parent = AItem->ParentVardok;
  // Without a parent there are no siblings, so a detached item never counts as a duplicate.
  if (!parent) return false;
  for (qint32 i = 0; i < parent->Count(); ++i) {
    const auto* other = dynamic_cast<const T*>(parent->CollectionItemClass(i));
    // The pointer test leaves out the item itself; without it every item in a collection would be
    // its own duplicate. The text comparison is exact, so "Soil" and "soil" count as different
    // names.
    if (other && other != AItem && (other->*AGetter)() == AText) return true;
  }
  return false;
}

// Always returns false, so a validity check can set the message and leave in one statement.
// Callers that want just the yes or no may pass null, and the message is then dropped.
bool Invalid(TTV_ValidInfo* AInfo, quint16 AMessage) {
  if (AInfo) AInfo->ErrorMessage = GetMsgText(AMessage);
  return false;
}

}  // namespace

// ---- Field ------------------------------------------------------------------------------------

void TVClass_CompListField::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_FieldDef>(1, 1);
  InitProperty<TV_PropertyReal>(2);
  // The -1 is set only when InitProperty returns true, not on every call, because InitProperties
  // must not reset decimals that the field already has.
  if (InitProperty<TV_PropertyInt32>(6)) SetDecimals(-1);
  InitProperty<TV_PropertyString>(7);
  InitProperty<TV_PropertyString>(8);
}

TVClass_FieldDef* TVClass_CompListField::Field_Unused() const { return GetObjectAs<TVClass_FieldDef>(1); }

// Fills name, unit and decimals from the embedded field definition when the field has none of its
// own. This has to wait until the properties exist, hence the separate step after InitProperties.
void TVClass_CompListField::AfterInitProperties() {
  inherited::AfterInitProperties();
  const TVClass_FieldDef* def = Field_Unused();
  // One filled text, name or unit, is enough to leave everything alone. A field with an empty name
  // and unit and a definition "pH" takes over "pH"; on the next run FieldName is no longer empty,
  // so later edits to unit or decimals are kept.
  if (!def || !FieldName().isEmpty() || !FieldUnitSymbol().isEmpty()) return;
  SetFieldName(def->Field_Name());
  SetFieldUnitSymbol(def->Field_Unit());
  SetDecimals(def->GetDatabaseUnitDisplayDecimals());
}

// The long name is looked up through the measurement data type above this field at each call and
// is not stored. A field outside such a parent gives an empty string.
QString TVClass_CompListField::FieldLong() const {
  IVardokMeasurementDataType* dataType = nullptr;
  return ParentSupports(dataType) ? dataType->MESPARAM_DATTYPE_GetFieldLongDisplay(FieldName()) : QString();
}

void TVClass_CompListField::CollectionItemToRecord(TV_Vardok* DestinationRecord) {
  auto* record = dynamic_cast<IVardokRecord*>(DestinationRecord);
  // The cast gives null for a null pointer as well as for an object that is no record, and both
  // end the call without an error.
  if (!record) return;
  // Column 0 is for display: it derives from FieldName, so CollectionItemFromRecord does not read
  // it back. The other columns written here, 1, 2, 3 and 5, must keep the same positions in both
  // methods.
  record->SetValue(0, FieldLong());
  record->SetValue(1, FieldName());
  record->SetValueReal(2, Value());
  record->SetValue(3, FieldUnitSymbol());
  record->SetValueInt(5, Decimals());
}

void TVClass_CompListField::CollectionItemFromRecord(TV_Vardok* SourceRecord) {
  auto* record = dynamic_cast<IVardokRecord*>(SourceRecord);
  if (!record) return;
  SetFieldName(record->GetValue(1));
  bool ok = false;
  // The value is read as text, not as a number, so that text which does not parse can be told from
  // a real 0. "0" stores 0, while text that fails to parse stores NaN, meaning that there is no
  // reference value.
  const double value = StrParseFloatOk(record->GetValue(2), ok);
  SetValue(ok ? value : std::numeric_limits<double>::quiet_NaN());
  SetFieldUnitSymbol(record->GetValue(3));
  SetDecimals(record->GetValueInt(5));
}

// ---- Field collection -------------------------------------------------------------------------

void TVClass_CompListFields::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_CompListField::StaticClass());
}

// The inherited call comes first so that the settings below override its values; in the opposite
// order they could be overwritten.
void TVClass_CompListFields::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_CompListField::StaticClass();
  O.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  O.MinItemCount = 1;
}

TVClass_CompListField* TVClass_CompListFields::Item(qint32 Index) const {
  // Gives null when the item is of another class, which is why the loops over Item test the
  // pointer before using it.
  return dynamic_cast<TVClass_CompListField*>(CollectionItemClass(Index));
}

// Searches from the front with an exact, case-sensitive comparison. If a name occurs twice, the
// first field in collection order wins.
TVClass_CompListField* TVClass_CompListFields::FIELD_Get(const QString& AName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_CompListField* f = Item(i); f && f->FieldName() == AName) return f;
  return nullptr;
}

// Appends to both lists and clears neither. A name and its object share an index only if the two
// lists had equal length on entry, so pass both empty to use them in parallel. The pointers still
// belong to this collection.
void TVClass_CompListFields::FIELD_GetNameList(QStringList& AList, QList<TVClass_CompListField*>* AObjects) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_CompListField* f = Item(i);
    if (!f) continue;
    AList.append(f->FieldName());
    if (AObjects) AObjects->append(f);
  }
}

// ---- List -------------------------------------------------------------------------------------

void TVClass_CompList::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitVardokClass<TVClass_CompListFields>(4);
  InitProperty<TV_PropertyWord32>(6);
}

QString TVClass_CompList::GetUserClassName() const {
  return ListName().isEmpty() ? GetMsgText(6954) : ListName();
}

bool TVClass_CompList::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  // The empty name is tested first, so two unnamed lists are reported as lacking a name rather
  // than as duplicates of each other.
  if (ListName().isEmpty()) return Invalid(ValidInfo, 6936);
  if (SiblingHas(this, ListName(), &TVClass_CompList::ListName)) return Invalid(ValidInfo, 5668);
  return true;
}

bool TVClass_CompList::CollectionCompareItemID(QString& ID) {
  // The name can serve as identity because ClassIsValid demands that it is filled and unique among
  // the siblings. Relaxing that check would make this ID ambiguous.
  ID = ListName();
  return true;
}

bool TVClass_CompList::GetDisplayCompareFrame() const {
  const TVClass_CompListFields* fields = CompListFields();
  // Looks at the field collection alone: a difference in the list's own name or other texts does
  // not make this true, and neither does any other compare state.
  return fields && fields->Compare_GetCompareState() == ccmpst_SameClassChildsDifferent;
}

TVClass_CompListField* TVClass_CompList::FIELD_Get(const QString& AName) const {
  return CompListFields() ? CompListFields()->FIELD_Get(AName) : nullptr;
}

// ---- Lists ------------------------------------------------------------------------------------

void TVClass_CompLists::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_CompList::StaticClass());
}

QString TVClass_CompLists::GetUserClassName() const { return GetMsgText(6302); }

void TVClass_CompLists::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_CompList::StaticClass();
  // Without a configuration object systemEdit is false, and the collection offers the selection of
  // a new class as it does for ordinary use.
  const bool systemEdit = VardokConfig && VardokConfig->ConfigSystem()->SystemEdit();
  O.CollectionFrameOption = {systemEdit ? tcfb_HideNameInput : tcfb_selectnewclass};
  O.MinItemCount = 1;
  // Lists are found by name through COMPLIST_Get, so their position carries no meaning and a mere
  // reordering is declared unimportant.
  O.OrderImportant = false;
}

TVClass_CompList* TVClass_CompLists::Item(qint32 Index) const {
  return dynamic_cast<TVClass_CompList*>(CollectionItemClass(Index));
}

// Returns the first list whose name matches exactly, or null. The result still belongs to the
// collection and must not be deleted by the caller.
TVClass_CompList* TVClass_CompLists::COMPLIST_Get(const QString& AName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_CompList* l = Item(i); l && l->ListName() == AName) return l;
  return nullptr;
}

// ---- Group ------------------------------------------------------------------------------------

void TVClass_CompListGroup::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_CompLists>(3);
  InitProperty<TV_PropertyWord32>(5);
}

QString TVClass_CompListGroup::GetUserClassName() const {
  return GroupName().isEmpty() ? GetMsgText(6955) : GroupName();
}

void TVClass_CompListGroup::TreeViewUI_CreateChildNodes() {
  TVClass_CompLists* lists = CompLists();
  // Hangs the lists directly below the group, without a node for the collection between them. The
  // null test sits in the loop condition, so a group without a collection simply gets no children.
  for (qint32 i = 0; lists && i < lists->Count(); ++i)
    if (TVClass_CompList* l = lists->Item(i)) TreeViewUI_AddChildClass(l);
}

bool TVClass_CompListGroup::ClassIsValid(TV_Vardok*, TTV_ValidInfo* ValidInfo) {
  if (GroupName().isEmpty()) return Invalid(ValidInfo, 5667);
  // Compares with the groups in the same parent collection only; an equal name in another
  // collection is accepted.
  if (SiblingHas(this, GroupName(), &TVClass_CompListGroup::GroupName)) return Invalid(ValidInfo, 5666);
  return true;
}

bool TVClass_CompListGroup::CollectionCompareItemID(QString& ID) {
  ID = GroupName();
  return true;
}

TVClass_CompList* TVClass_CompListGroup::COMPLIST_Get(const QString& AName) const {
  return CompLists() ? CompLists()->COMPLIST_Get(AName) : nullptr;
}

// Adds to whatever AList already holds, in collection order. Callers that want just this group's
// names must pass an empty list.
void TVClass_CompListGroup::COMPLIST_GetListNames(QStringList& AList) const {
  const TVClass_CompLists* lists = CompLists();
  for (qint32 i = 0; lists && i < lists->Count(); ++i)
    if (const TVClass_CompList* l = lists->Item(i)) AList.append(l->ListName());
}

// Expresses a record's value in the unit of the list field so that the two numbers can be
// compared. With a record in mg/l and a list field in µg/l, 0.5 becomes 500, to be set against the
// field's Value. A false result means that no comparison is possible, not that a limit is kept,
// and ACompareValue must then not be used.
bool TVClass_CompListGroup::LISTCOMPARE_TryGetRecordCompareValue(double ARecordValue,
                                                                 const TVClass_FieldDef* AFieldDef,
                                                                 const TVClass_CompListField* ACompListField,
                                                                 double& ACompareValue) {
  if (!AFieldDef || !ACompListField || !VardokUnitSystem) return false;
  const QString from = AFieldDef->Field_Unit();
  const QString to = ACompListField->FieldUnitSymbol();
  // Equal units are handled before asking for a conversion, so the value passes through without
  // rounding and the pair need not be known as convertible.
  if (VardokUnitSystem->SameUnit(from, to)) {
    ACompareValue = ARecordValue;
    return true;
  }
  if (!VardokUnitSystem->IsConvertable(from, to)) return false;
  return VardokUnitSystem->Convert(from, to, ARecordValue, ACompareValue);
}

// ---- GUID conflicts ---------------------------------------------------------------------------

void TVClass_CopyGUIDsDiff::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
}

void TVClass_CopyGUIDsDiff::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  // FIsEqualGUID is not among the registered properties, so it is copied here by hand. A source of
  // another class leaves it unchanged.
  if (const auto* s = dynamic_cast<const TVClass_CopyGUIDsDiff*>(Source)) FIsEqualGUID = s->FIsEqualGUID;
}

void TVClass_CopyGUIDsDiffs::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_CopyGUIDsDiff::StaticClass());
}

void TVClass_CopyGUIDsDiffs::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_CopyGUIDsDiff::StaticClass();
  O.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  // Unlike the comparison lists, which ask for at least one item, this collection may be empty:
  // having no conflicts is a normal outcome.
  O.MinItemCount = 0;
}

TVClass_CopyGUIDsDiff* TVClass_CopyGUIDsDiffs::Item(qint32 Index) const {
  return dynamic_cast<TVClass_CopyGUIDsDiff*>(CollectionItemClass(Index));
}

// ---- Long-layout source options ---------------------------------------------------------------

void TVClass_VMesImportDataSourceLDM::InitProperties() {
  inherited::InitProperties();
  // Grouping can use several fields and therefore needs a string list as a child object, whereas
  // the parameter and the value are each named by a single text property.
  InitVardokClass<TVClass_StringList>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
}

TVClass_StringList* TVClass_VMesImportDataSourceLDM::GroupFields() const {
  return GetObjectAs<TVClass_StringList>(1);
}
