/*
 * Implements the collections a measurement description is built from: investigation types with the
 * descriptors of their data types, parameter groups with their field definitions, measurement
 * programmes and comparison-list groups. Investigation types refer to data types by descriptor
 * only, so their lists have to be adjusted whenever data types are added or deleted, and they
 * reach the description through their parent. Operations on parameters run over all groups of a
 * data type, mostly through ForEachParameter, and parameter id 0 stands for "not numbered yet".
 * Loops that free items either run backwards or advance only past items that stay.
 */
#include "model/measurements/measurement_parameter_groups.h"

#include "core/messages.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_class_info.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/dictionaries/tree_node_data.h"
#include "framework/persistent/node_tree.h"
#include "model/tables/comparison_lists.h"
#include "model/tables/parameter_views.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_structure.h"

#include <algorithm>
#include <utility>
#include <vector>

// The numbers in these tables are the property indexes that the InitProperties methods use, so
// both places must be changed together. The parameter group has no index 4 in either place.
VARDOK_IMPLEMENT_CLASS(TVClass_MeasurementInvType, TV_Vardok, 580,
                       {1, "Descriptor", "TV_PropertyString"},
                       {2, "DisplayName", "TV_PropertyString"},
                       {3, "Options", "TV_PropertyWord32"},
                       {4, "DataTypes", "TVClass_StringList"},
                       {5, "DisplayName_LocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_MeasurementInvTypes, TV_Vardok, 581,
                       {0, "MeasurementInvType", "TVClass_MeasurementInvType"})
VARDOK_IMPLEMENT_CLASS(TVClass_MeasurementParameterGroup, TV_Vardok, 576,
                       {1, "Descriptor", "TV_PropertyString"},
                       {2, "DisplayName", "TV_PropertyString"},
                       {3, "MeasurementGroupOptions", "TV_PropertyWord32"},
                       {5, "ParamDefs", "TVClass_FieldDefs"},
                       {6, "DisplayName_LocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_MeasurementParameterGroups, TV_Vardok, 577,
                       {0, "MeasurementParameterGroup", "TVClass_MeasurementParameterGroup"})
VARDOK_IMPLEMENT_CLASS(TVClass_MesProgram, TV_Vardok, 843,
                       {1, "Name", "TV_PropertyString"},
                       {2, "FieldList", "TVClass_StringList"},
                       {3, "Options", "TV_PropertyWord32"},
                       {4, "Standard", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_MesPrograms, TV_Vardok, 844,
                       {0, "MesProgram", "TVClass_MesProgram"})
VARDOK_IMPLEMENT_CLASS(TVClass_CompListGroups, TV_Vardok, 838,
                       {0, "CompListGroup", "TVClass_CompListGroup"})

namespace {

// Fills the localized names from the plain display name, but only while there are none, so
// existing translations are not overwritten. An empty default adds nothing.
void StoreDefaultDisplayName(TVClass_LocalizeStrings* ANames, const QString& ADefault, bool AAlsoUI) {
  if (!ANames || ADefault.isEmpty() || ANames->Count() > 0) return;
  ANames->SetString(gstr_automatic, ADefault);
  if (AAlsoUI) ANames->SetUIString(ADefault);
}

}  // namespace

// Prefers the localized name and falls back to ADefault when there are no names or the one found
// is empty.
QString MeasurementDisplayName(const TVClass_LocalizeStrings* ANames, const QString& ADefault) {
  if (ANames && ANames->Count() > 0) {
    const QString s = ANames->GetUIString(gstr_automatic);
    if (!s.isEmpty()) return s;
  }
  return ADefault;
}

// ---- Investigation type ---------------------------------------------------------------------

void TVClass_MeasurementInvType::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyWord32>(3);
  InitVardokClass<TVClass_StringList>(4);
  InitVardokClass<TVClass_LocalizeStrings>(5);
}

void TVClass_MeasurementInvType::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Investigation types get the default only as an automatic string; parameter groups pass true
  // and set the user interface string as well.
  StoreDefaultDisplayName(DisplayName_LocalizeStrings(), DisplayName(), false);
}

QString TVClass_MeasurementInvType::DisplayNameCLDefault() const {
  return MeasurementDisplayName(DisplayName_LocalizeStrings(), DisplayName());
}

QString TVClass_MeasurementInvType::GetUserClassName() const {
  const QString name = DisplayNameCLDefault();
  return name.isEmpty() ? GetMsgText(3982) : name;
}

qint32 TVClass_MeasurementInvType::GetImageIndex() const {
  // The icon follows the registration type, and investigation types without a valid one share the
  // default.
  switch (GetRegTyp()) {
    case mprt_LocReg: return 97;
    case mprt_FilReg: return 41;
    case mprt_PrbReg: return 77;
    default: return 420;
  }
}

// Found by walking up the parents, so it is null while the investigation type is not inside a
// description. The methods below then return -1 or do nothing.
TVClass_MeasurementDescription* TVClass_MeasurementInvType::Description() const {
  return static_cast<TVClass_MeasurementDescription*>(
      GetParentClass(TVClass_MeasurementDescription::StaticClass()));
}

qint32 TVClass_MeasurementInvType::GetLanguageID() const {
  const TVClass_MeasurementDescription* d = Description();
  return d ? d->GetChildClassLanguageID(const_cast<TVClass_MeasurementInvType*>(this)) : -1;
}

bool TVClass_MeasurementInvType::HasDataType(const QString& ADescriptor) const {
  if (ADescriptor.isEmpty()) return false;
  const TVClass_StringList* list = DataTypes();
  return list && list->HasString(ADescriptor, false);
}

TMesPointRegType TVClass_MeasurementInvType::GetRegTyp() const {
  const quint32 o = Options();
  // Options is read as a plain number here, not as a bit mask: 1 to 3 are the registration types,
  // while 0 or 4 gives mprt_Unknown.
  return (o >= 1 && o <= 3) ? static_cast<TMesPointRegType>(o) : mprt_Unknown;
}

void TVClass_MeasurementInvType::RemoveUselessDataTypes() {
  const TVClass_MeasurementDescription* d = Description();
  TVClass_StringList* list = DataTypes();
  if (!d || !list) return;
  // The index moves on only when an entry stays. After AtFree the next entry has taken the same
  // position and would otherwise be skipped.
  for (qint32 i = 0; i < list->StringCount();) {
    // Sub data types count as known too, so their descriptors stay in the list.
    if (d->DATATYPE_COMPLEX_FindDataType(list->GetString(i)))
      ++i;
    else
      list->AtFree(i);
  }
}

void TVClass_MeasurementInvType::ChangesToTableStructure(const QString& AOldDescriptor) {
  // The current descriptor is passed as the new one, so this has to be called after the descriptor
  // has been changed, with the former value as argument.
  if (TVClass_MeasurementDescription* d = Description()) d->INVTYPES_ChangesToTableStructures(AOldDescriptor, Descriptor());
}

// ---- Investigation types --------------------------------------------------------------------

void TVClass_MeasurementInvTypes::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_MeasurementInvType::StaticClass());
}

QString TVClass_MeasurementInvTypes::GetUserClassName() const { return GetMsgText(8730); }

void TVClass_MeasurementInvTypes::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_MeasurementInvType::StaticClass();
}

// Gives null for an item of another class, which is why the loops below test the result.
TVClass_MeasurementInvType* TVClass_MeasurementInvTypes::InvType(qint32 Index) const {
  return dynamic_cast<TVClass_MeasurementInvType*>(CollectionItemClass(Index));
}

TVClass_MeasurementInvType* TVClass_MeasurementInvTypes::FindInvType(const QString& ADescriptor) const {
  // Case does not matter, so "abc" finds "ABC". With several matches the first in collection order
  // wins.
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_MeasurementInvType* t = InvType(i))
      if (t->Descriptor().compare(ADescriptor, Qt::CaseInsensitive) == 0) return t;
  return nullptr;
}

QString TVClass_MeasurementInvTypes::GetInvTypeName(const QString& ADescriptor) const {
  const TVClass_MeasurementInvType* t = FindInvType(ADescriptor);
  return t ? t->DisplayNameCLDefault() : QString();
}

TMesPointRegType TVClass_MeasurementInvTypes::GetRegType(const QString& ADescriptor) const {
  const TVClass_MeasurementInvType* t = FindInvType(ADescriptor);
  return t ? t->GetRegTyp() : mprt_Unknown;
}

qint32 TVClass_MeasurementInvTypes::GetRegTabType(const QString& ADescriptor, bool AWellVersion) const {
  // An unknown descriptor and an investigation type without a registration type both end in 0.
  // AWellVersion matters only for mprt_FilReg, where it selects 31 instead of 8.
  switch (GetRegType(ADescriptor)) {
    case mprt_LocReg: return 1;
    case mprt_FilReg: return AWellVersion ? 31 : 8;
    case mprt_PrbReg: return 9;
    default: return 0;
  }
}

bool TVClass_MeasurementInvTypes::InvTypeHasDataType(const QString& AInvTypeDescriptor,
                                                     const QString& ADataTypeDescriptor) const {
  const TVClass_MeasurementInvType* t = FindInvType(AInvTypeDescriptor);
  return t && t->HasDataType(ADataTypeDescriptor);
}

bool TVClass_MeasurementInvTypes::HasDataType(const QString& ADataTypeDescriptor) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_MeasurementInvType* t = InvType(i))
      if (t->HasDataType(ADataTypeDescriptor)) return true;
  return false;
}

void TVClass_MeasurementInvTypes::INVTYPES_GetDescListForDatTyp(const QString& ADataTypeDescriptor,
                                                                QStringList& AList) const {
  // Appends in collection order without clearing AList first. The order counts, because
  // DATATYPE_COMPLEX_Language takes the first entry.
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_MeasurementInvType* t = InvType(i))
      if (t->HasDataType(ADataTypeDescriptor)) AList.append(t->Descriptor());
}

void TVClass_MeasurementInvTypes::INVTYPES_GetDatTypesForInvTypes(const QStringList& AInvTypes,
                                                                  QStringList& ADataTypes) const {
  // Builds the union of the lists: a data type shared by two investigation types appears once,
  // compared without regard to case. AList entries already in ADataTypes stay, and unknown
  // investigation types are passed over.
  for (const QString& inv : AInvTypes)
    if (const TVClass_MeasurementInvType* t = FindInvType(inv))
      if (const TVClass_StringList* list = t->DataTypes())
        for (const QString& d : list->Strings())
          if (!ADataTypes.contains(d, Qt::CaseInsensitive)) ADataTypes.append(d);
}

void TVClass_MeasurementInvTypes::API_GetDataTypesForInvType(const QString& AInvTypeDescriptor,
                                                             QStringList& AList,
                                                             TMesPointRegType ARegType) const {
  // The list is cleared before the checks, so an unknown descriptor or a registration type that
  // does not fit leaves it empty instead of with old entries.
  AList.clear();
  const TVClass_MeasurementInvType* t = FindInvType(AInvTypeDescriptor);
  if (!t || (ARegType != mprt_Unknown && ARegType != t->GetRegTyp())) return;
  if (const TVClass_StringList* list = t->DataTypes()) AList = list->Strings();
}

void TVClass_MeasurementInvTypes::CheckComplexDataTypes(const QString& ADataTypeDescriptor,
                                                        const QStringList& AComplexDescriptors) {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_MeasurementInvType* t = InvType(i);
    // Only investigation types that already list the main data type are completed; the others have
    // no need of its sub data types.
    if (!t || !t->HasDataType(ADataTypeDescriptor)) continue;
    for (const QString& d : AComplexDescriptors)
      if (!t->HasDataType(d)) t->DataTypes()->AddString(d);
  }
}

void TVClass_MeasurementInvTypes::UpdateInvTypes(const QString& ADataTypeDescriptor,
                                                 const TVClass_MeasurementInvTypes* ASource,
                                                 const QStringList* /*AValidInvTypes*/) {
  // Takes over from the source which investigation types use the data type. The data type must
  // already be in this description, or the clean-up at the end of the loop would remove its
  // descriptor again.
  if (!ASource) return;
  for (qint32 i = 0; i < ASource->Count(); ++i) {
    const TVClass_MeasurementInvType* source = ASource->InvType(i);
    if (!source || !source->HasDataType(ADataTypeDescriptor)) continue;
    TVClass_MeasurementInvType* own = FindInvType(source->Descriptor());
    // The copy arrives with the source's full list of data types, which may name some that this
    // description does not have.
    if (!own) own = static_cast<TVClass_MeasurementInvType*>(AddClassCopyToCollection(source));
    if (!own->HasDataType(ADataTypeDescriptor)) own->DataTypes()->AddString(ADataTypeDescriptor);
    // Drops the descriptors that came with a copy but have no data type here. For example, a
    // copied list A, B, C shrinks to A if only A exists in this description.
    own->RemoveUselessDataTypes();
  }
}

void TVClass_MeasurementInvTypes::DataTypeDeleted(const QStringList& AComplexDescriptors) {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_MeasurementInvType* t = InvType(i);
    if (!t) continue;
    TVClass_StringList* list = t->DataTypes();
    // AComplexDescriptors holds the deleted data type with its sub data types, so no investigation
    // type keeps an entry for something that went with the root.
    for (const QString& d : AComplexDescriptors) {
      const qint32 at = list->IndexOfString(d, true);
      if (at >= 0) list->AtFree(at);
    }
  }
}

void TVClass_MeasurementInvTypes::RemoveUselessDataTypes() {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_MeasurementInvType* t = InvType(i)) t->RemoveUselessDataTypes();
}

void TVClass_MeasurementInvTypes::RemoveUselessInvTypes() {
  // Runs backwards, so that freeing an item does not shift those still to be checked. Call
  // RemoveUselessDataTypes first if investigation types listing only unknown data types are to go
  // as well.
  for (qint32 i = Count() - 1; i >= 0; --i) {
    const TVClass_MeasurementInvType* t = InvType(i);
    if (t && t->DataTypes()->StringCount() == 0) AtFree(i);
  }
}

// ---- Parameter group ------------------------------------------------------------------------

void TVClass_MeasurementParameterGroup::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyWord32>(3);
  InitVardokClass<TVClass_FieldDefs>(5);
  InitVardokClass<TVClass_LocalizeStrings>(6);
}

void TVClass_MeasurementParameterGroup::AfterInitProperties() {
  inherited::AfterInitProperties();
  StoreDefaultDisplayName(DisplayName_LocalizeStrings(), DisplayName(), true);
}

QString TVClass_MeasurementParameterGroup::DisplayNameCLDefault() const {
  return MeasurementDisplayName(DisplayName_LocalizeStrings(), DisplayName());
}

QString TVClass_MeasurementParameterGroup::GetUserClassName() const {
  const QString name = DisplayNameCLDefault();
  return name.isEmpty() ? GetMsgText(6690) : name;
}

bool TVClass_MeasurementParameterGroup::CollectionCompareItemID(QString& ID) {
  // The upper-case descriptor makes items compare equal regardless of case, in line with the
  // sibling check in ClassIsValid.
  ID = Descriptor().toUpper();
  return true;
}

// Refuses the group at the first rule broken and puts the message in ValidInfo if one is given: a
// display name is required, it may hold no bracketed text, and the descriptor must be unique among
// the siblings.
bool TVClass_MeasurementParameterGroup::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  Q_UNUSED(AClass);
  auto fail = [&](qint32 AMsg) {
    if (ValidInfo) ValidInfo->ErrorMessage = GetMsgText(AMsg);
    return false;
  };
  const QString name = DisplayNameCLDefault();
  if (name.isEmpty()) return fail(6933);
  QString bracketed;
  // A name such as "Metals [x]" is refused, while an empty pair of brackets passes this test.
  if (StrFindLastEnclosed(name, u'[', u']', bracketed) && !bracketed.isEmpty()) return fail(5691);
  if (ParentVardok)
    for (qint32 i = 0; i < ParentVardok->Count(); ++i) {
      auto* sibling = dynamic_cast<TVClass_MeasurementParameterGroup*>(ParentVardok->CollectionItemClass(i));
      // The group itself is among its parent's items and must be left out, or it would always
      // clash with its own descriptor.
      if (sibling && sibling != this &&
          sibling->Descriptor().compare(Descriptor(), Qt::CaseInsensitive) == 0)
        return fail(5685);
    }
  return true;
}

// ---- Parameter groups -----------------------------------------------------------------------

void TVClass_MeasurementParameterGroups::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_MeasurementParameterGroup::StaticClass());
}

QString TVClass_MeasurementParameterGroups::GetUserClassName() const { return GetMsgText(3050); }

void TVClass_MeasurementParameterGroups::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_MeasurementParameterGroup::StaticClass();
  O.MinItemCount = 0;
  O.OrderImportant = false;
}

TVClass_MeasurementParameterGroup* TVClass_MeasurementParameterGroups::Group(qint32 Index) const {
  return dynamic_cast<TVClass_MeasurementParameterGroup*>(CollectionItemClass(Index));
}

bool TVClass_MeasurementParameterGroups::IsInDataBase() const { return HasAsParent(1066); }

TVClass_MeasurementParameterGroup* TVClass_MeasurementParameterGroups::GROUPS_FindGroup(
    const QString& ADescriptor) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_MeasurementParameterGroup* g = Group(i))
      if (g->Descriptor() == ADescriptor) return g;
  return nullptr;
}

TVClass_MeasurementParameterGroup* TVClass_MeasurementParameterGroups::GROUPS_FindGroupByFieldName(
    const QString& AFieldName) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_MeasurementParameterGroup* g = Group(i))
      if (g->ParamDefs() && g->ParamDefs()->HasField(AFieldName)) return g;
  return nullptr;
}

void TVClass_MeasurementParameterGroups::GROUPS_RemoveEmptyGroups() {
  // Backwards because AtFree shifts the items behind. A group without a parameter list counts as
  // empty too.
  for (qint32 i = Count() - 1; i >= 0; --i) {
    const TVClass_MeasurementParameterGroup* g = Group(i);
    if (g && (!g->ParamDefs() || g->ParamDefs()->Count() == 0)) AtFree(i);
  }
}

// Gives 0 if there are no parameters or none is numbered yet, which fits the numbering that starts
// at the last id plus one.
quint32 TVClass_MeasurementParameterGroups::PARAMID_GetHighest() const {
  quint32 highest = 0;
  ForEachParameter([&](const TVClass_FieldDef* f) { highest = std::max(highest, f->Param_ID()); });
  return highest;
}

void TVClass_MeasurementParameterGroups::PARAMID_ClearAll() {
  ForEachParameter([](TVClass_FieldDef* f) { f->SetParam_ID(0); });
}

// Numbers only parameters with id 0 and returns the last id used, so calls can be chained. With
// ALastID 7 and ids 0, 3, 0 the result is 8, 3, 9 and 9 is returned. ALastID must not be below the
// highest id in use, since new ids are not compared with existing ones.
quint32 TVClass_MeasurementParameterGroups::PARAMID_Actualize(quint32 ALastID) {
  ForEachParameter([&](TVClass_FieldDef* f) {
    if (f->Param_ID() == 0) f->SetParam_ID(++ALastID);
  });
  return ALastID;
}

TVClass_FieldDef* TVClass_MeasurementParameterGroups::MESPARAM_FindFieldDefByParamID(quint32 AID) const {
  TVClass_FieldDef* found = nullptr;
  ForEachParameter([&](TVClass_FieldDef* f) {
    // The walk has no early exit, so the test on found keeps the first match. An AID of 0 would
    // find the first parameter not numbered yet.
    if (!found && f->Param_ID() == AID) found = f;
  });
  return found;
}

void TVClass_MeasurementParameterGroups::MESPARAM_GetParameters(TVClass_FieldDefs* AFieldDefs) const {
  if (!AFieldDefs) return;
  // Adds copies, so changes to the collected definitions do not reach the groups. AFieldDefs is
  // not cleared first.
  ForEachParameter([&](const TVClass_FieldDef* f) { AFieldDefs->AddClassCopyToCollection(f); });
}

void TVClass_MeasurementParameterGroups::MESPARAM_DeleteParamByFieldName(const QString& AFieldName) {
  for (qint32 g = 0; g < Count(); ++g) {
    TVClass_FieldDefs* defs = Group(g) ? Group(g)->ParamDefs() : nullptr;
    const qint32 at = defs ? defs->FindFieldIndex(AFieldName) : -1;
    // Stops at the first group that has the field. The group stays even if this was its last
    // parameter; GROUPS_RemoveEmptyGroups takes care of such groups.
    if (at >= 0) {
      defs->AtFree(at);
      return;
    }
  }
}

void TVClass_MeasurementParameterGroups::MESPARAM_ResetValueCount() {
  ForEachParameter([](TVClass_FieldDef* f) { f->ValueCount = -1; });
}

bool TVClass_MeasurementParameterGroups::MESPARAM_HasTimeStampParameter() const {
  bool has = false;
  // A single parameter of field type "S" is enough.
  ForEachParameter([&](const TVClass_FieldDef* f) { has = has || f->Field_Type() == u"S"; });
  return has;
}

void TVClass_MeasurementParameterGroups::MESPARAM_ChangeDictionaryItemDescriptor(const QString& AOld,
                                                                                 const QString& ANew) {
  ForEachParameter([&](TVClass_FieldDef* f) {
    // Renames the reference in parameters that use the old dictionary, found regardless of case;
    // the others are not touched.
    if (f->Field_Dic().compare(AOld, Qt::CaseInsensitive) == 0) f->SetField_Dic(ANew);
  });
}

void TVClass_MeasurementParameterGroups::DICT_GetList(QStringList& AList) const {
  ForEachParameter([&](const TVClass_FieldDef* f) {
    const QString d = f->Field_Dic();
    // Each dictionary is listed once however many parameters use it, compared without regard to
    // case and including entries the caller already had in AList.
    if (!d.isEmpty() && !AList.contains(d, Qt::CaseInsensitive)) AList.append(d);
  });
}

qint32 TVClass_MeasurementParameterGroups::Count_Parameters() const {
  qint32 n = 0;
  ForEachParameter([&](const TVClass_FieldDef*) { ++n; });
  return n;
}

bool TVClass_MeasurementParameterGroups::FRAME_CanEdit() const {
  IVardokMeasurementDataType* owner = nullptr;
  // The data type that owns the groups decides. Without a parent supporting the interface, editing
  // is refused.
  return ParentSupports(owner) && owner->INFO_FrameCanEdit();
}

// ---- Programmes -----------------------------------------------------------------------------

void TVClass_MesProgram::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_StringList>(2);
  InitProperty<TV_PropertyWord32>(3);
  InitProperty<TV_PropertyByte>(4);
}

QString TVClass_MesProgram::GetUserClassName() const {
  return Name().isEmpty() ? GetMsgText(6124) : Name();
}

bool TVClass_MesProgram::CollectionCompareItemID(QString& ID) {
  ID = Name();
  return true;
}

bool TVClass_MesProgram::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  Q_UNUSED(AClass);
  auto fail = [&](qint32 AMsg) {
    if (ValidInfo) ValidInfo->ErrorMessage = GetMsgText(AMsg);
    return false;
  };
  if (Name().isEmpty()) return fail(1643);
  if (ParentVardok)
    for (qint32 i = 0; i < ParentVardok->Count(); ++i) {
      auto* sibling = dynamic_cast<TVClass_MesProgram*>(ParentVardok->CollectionItemClass(i));
      if (sibling && sibling != this && sibling->Name().compare(Name(), Qt::CaseInsensitive) == 0)
        return fail(5670);
    }
  // A standard programme must name at least one field, whereas other programmes may have an empty
  // list.
  if (Standard() && FieldList()->StringCount() == 0) return fail(7632);
  return true;
}

void TVClass_MesProgram::GetFields(QStringList& AList) const {
  AList.clear();
  AList = FieldList()->Strings();
}

// Makes the field list hold the entries of AList without rebuilding it: entries no longer wanted
// go, those kept hold their order, and new ones follow at the end. A, B, C updated with C, D, A
// becomes A, C, D.
void TVClass_MesProgram::AddList(const QStringList& AList) {
  TVClass_StringList* own = FieldList();
  for (qint32 i = own->StringCount() - 1; i >= 0; --i)
    if (!AList.contains(own->GetString(i))) own->AtFree(i);
  for (const QString& s : AList)
    if (!own->HasString(s, false)) own->AddString(s);
}

void TVClass_MesProgram::SetStandardProgram(bool AFlag) {
  // Outside a programme collection there are no siblings for the flag to be exclusive against, so
  // the call does nothing.
  if (!dynamic_cast<TVClass_MesPrograms*>(ParentVardok)) return;
  SetPVBoolean_ExclusiveInCollection(4, AFlag);
}

void TVClass_MesPrograms::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_MesProgram::StaticClass());
}

QString TVClass_MesPrograms::GetUserClassName() const { return GetMsgText(6569); }

void TVClass_MesPrograms::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_MesProgram::StaticClass();
  O.MinItemCount = 0;
}

bool TVClass_MesPrograms::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  Q_UNUSED(AClass);
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_MesProgram* p = Program(i);
    // The first standard programme decides the result, and the search ends there. A collection
    // without one is valid.
    if (p && p->Standard()) {
      if (p->FieldList()->StringCount() > 0) return true;
      if (ValidInfo) ValidInfo->ErrorMessage = GetMsgText(7632);
      return false;
    }
  }
  return true;
}

TVClass_MesProgram* TVClass_MesPrograms::Program(qint32 Index) const {
  return dynamic_cast<TVClass_MesProgram*>(CollectionItemClass(Index));
}

qint32 TVClass_MesPrograms::CountMesProgram(const QString& AName) const {
  qint32 n = 0;
  for (qint32 i = 0; i < Count(); ++i)
    if (const TVClass_MesProgram* p = Program(i))
      if (p->Name().startsWith(AName)) ++n;
  return n;
}

void TVClass_MesPrograms::GetNames(QStringList& AList, QList<TVClass_MesProgram*>* AObjects) const {
  std::vector<std::pair<QString, TVClass_MesProgram*>> names;
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_MesProgram* p = Program(i)) names.emplace_back(p->GetUserClassName(), p);
  // Sorts by the name as shown, so programmes without a name are placed by their substitute text.
  // The stable sort keeps collection order for names that differ only in case.
  std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
  });
  for (const auto& [name, program] : names) {
    AList.append(name);
    // Both lists grow in step, so an index in AList also fits AObjects if they had the same length
    // before the call.
    if (AObjects) AObjects->append(program);
  }
}

// ---- Comparison-list groups -----------------------------------------------------------------

void TVClass_CompListGroups::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_CompListGroup::StaticClass());
}

QString TVClass_CompListGroups::GetUserClassName() const { return GetMsgText(5663); }

void TVClass_CompListGroups::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_CompListGroup::StaticClass();
  // At least one group is required here, while parameter groups and programmes may be empty
  // collections.
  O.MinItemCount = 1;
  O.OrderImportant = false;
}

TV_Vardok* TVClass_CompListGroups::GROUP_Get(const QString& AGroupName) const {
  // Groups are read through the general base class by property number: 1 is the name and 3 the
  // collection of lists. The methods below rely on the same numbers.
  for (qint32 i = 0; i < Count(); ++i)
    if (TV_Vardok* g = CollectionItemClass(i))
      if (g->GetPVString(1) == AGroupName) return g;
  return nullptr;
}

TV_Vardok* TVClass_CompListGroups::GROUP_GetList(const TV_Vardok* AGroup, const QString& AListName) {
  // A null group or one without a list collection gives null, so the result of GROUP_Get can be
  // passed on unchecked.
  const TV_Vardok* lists = AGroup ? AGroup->GetObjectAs<TV_Vardok>(3) : nullptr;
  if (!lists) return nullptr;
  for (qint32 i = 0; i < lists->Count(); ++i)
    if (TV_Vardok* l = lists->CollectionItemClass(i))
      if (l->GetPVString(1) == AListName) return l;
  return nullptr;
}

void TVClass_CompListGroups::LISTS_GetAll(QStringList& AList) const {
  AList.clear();
  for (qint32 i = 0; i < Count(); ++i) {
    const TV_Vardok* g = CollectionItemClass(i);
    const TV_Vardok* lists = g ? g->GetObjectAs<TV_Vardok>(3) : nullptr;
    if (!lists) continue;
    for (qint32 k = 0; k < lists->Count(); ++k)
      if (const TV_Vardok* l = lists->CollectionItemClass(k))
        AList.append(g->GetPVString(1) + QStringLiteral(": ") + l->GetPVString(1));
  }
}

void TVClass_CompListGroups::GROUPS_GetList(QStringList& AList) const {
  AList.clear();
  for (qint32 i = 0; i < Count(); ++i)
    if (const TV_Vardok* g = CollectionItemClass(i)) AList.append(g->GetPVString(1));
}

// ---- Parameter selections over all groups ---------------------------------------------------

namespace {

// Frees in every group the parameters AKeep refuses, then every group left empty.
template <class P>
void ReduceParameters(TVClass_MeasurementParameterGroups* AGroups, P&& AKeep) {
  // Both loops run backwards because items are freed on the way. A group that was already empty
  // before the call is freed as well, while one without a parameter list is skipped.
  for (qint32 g = AGroups->Count() - 1; g >= 0; --g) {
    TVClass_MeasurementParameterGroup* group = AGroups->Group(g);
    TVClass_FieldDefs* defs = group ? group->ParamDefs() : nullptr;
    if (!defs) continue;
    for (qint32 f = defs->Count() - 1; f >= 0; --f)
      if (!AKeep(defs->FieldDef(f))) defs->FreeCollectionItem(defs->FieldDef(f));
    if (defs->Count() == 0) AGroups->FreeCollectionItem(group);
  }
}

}  // namespace

bool TVClass_MeasurementParameterGroups::MESPARAM_WithoutValueCount(const TVClass_FieldDefs* AOptional) const {
  // True as soon as the parameters of one group report it, so later groups are not asked.
  for (qint32 g = 0; g < Count(); ++g)
    if (const TVClass_FieldDefs* defs = Group(g) ? Group(g)->ParamDefs() : nullptr)
      if (defs->MES_WithoutValueCount(AOptional)) return true;
  return false;
}

void TVClass_MeasurementParameterGroups::MESPARAM_SetStateIndexes(qint32 AValue) {
  ForEachParameter([&](TVClass_FieldDef* f) { f->StateIndex = AValue; });
}

// Counterpart to MESPARAM_SetStateIndexes: set all to one value, change some, then count how many
// hold a given value.
qint32 TVClass_MeasurementParameterGroups::MESPARAM_CountStateIndexes(qint32 AValue) const {
  qint32 n = 0;
  ForEachParameter([&](const TVClass_FieldDef* f) { n += f->StateIndex == AValue ? 1 : 0; });
  return n;
}

void TVClass_MeasurementParameterGroups::MESPARAM_GetByProperty(QStringList& AList, const QString& AProperty) const {
  ForEachParameter([&](const TVClass_FieldDef* f) {
    if (f->HasProperty(AProperty)) AList.append(f->Field_Name());
  });
}

void TVClass_MeasurementParameterGroups::MESPARAM_ReduceOnFieldList(const QStringList& AFieldNames) {
  // Field names are compared with case here, so the list must use the same spelling as the
  // parameters.
  ReduceParameters(this, [&](const TVClass_FieldDef* f) { return AFieldNames.contains(f->Field_Name()); });
}

void TVClass_MeasurementParameterGroups::MESPARAM_ReduceOnProperty(const QString& AProperty) {
  ReduceParameters(this, [&](const TVClass_FieldDef* f) { return f->HasProperty(AProperty); });
}

void TVClass_MeasurementParameterGroups::MESPARAM_ReduceOnFieldDefs(const TVClass_FieldDefs* AFieldDefs) {
  // With a null AFieldDefs no parameter is kept, so all groups that have a parameter list are
  // emptied and freed.
  ReduceParameters(this, [&](const TVClass_FieldDef* f) { return AFieldDefs && AFieldDefs->HasField(f->Field_Name()); });
}

void TVClass_MeasurementParameterGroups::CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID) {
  ForEachParameter([&](TVClass_FieldDef* f) { f->CopyUnitSystem(ASourceGUID, ADestGUID); });
}

bool TVClass_MeasurementParameterGroups::HasUnitSystem(const QString& AGUID) const {
  bool found = false;
  ForEachParameter([&](const TVClass_FieldDef* f) {
    // Once found is true the views of further parameters are no longer searched, though the walk
    // itself goes on. Parameters without views are passed over.
    found = found || (f->Field_ParameterViews() && f->Field_ParameterViews()->GetByUnitSystemGUID(AGUID));
  });
  return found;
}

void TVClass_MeasurementParameterGroups::RemoveUnitSystem(const QString& AGUID) {
  ForEachParameter([&](TVClass_FieldDef* f) {
    if (f->Field_ParameterViews()) f->Field_ParameterViews()->DeleteUnitSystem(AGUID);
  });
}

void TVClass_MeasurementParameterGroups::ConvertDynamicUnitToUCSSystem() {
  ForEachParameter([](TVClass_FieldDef* f) { f->ConvertDynamicUnitToUCSSystem(); });
}

qint32 TVClass_MeasurementParameterGroups::DetectUnknownUnitSymbols(QStringList& AProtocol) const {
  // Adds up the counts of all groups, while AProtocol is handed on to each, so one protocol serves
  // the whole data type.
  qint32 n = 0;
  for (qint32 g = 0; g < Count(); ++g)
    if (const TVClass_FieldDefs* defs = Group(g) ? Group(g)->ParamDefs() : nullptr)
      n += defs->DetectUnknownUnitSymbols(AProtocol);
  return n;
}

// ---- Parameter tree of a group --------------------------------------------------------------

void TVClass_MeasurementParameterGroup::BuildParameters(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParent,
                                                        const QString& ADataType, const QString& APrefix,
                                                        TLTO_BuildFieldListOptions AOptions) const {
  if (!ATree) return;
  auto has = [&](TLTO_BuildFieldListOption o) { return (AOptions & (1u << o)) != 0; };
  // The system description is needed only for the CAS numbers. Without it, or without this data
  // type in it, the tree is still built and the numbers stay empty.
  const TVClass_MeasurementDataType* system =
      VardokMeasurementDescription ? VardokMeasurementDescription->DATATYPE_COMPLEX_FindDataType(ADataType) : nullptr;
  TVClass_VardokTreeNode* node =
      ATree->AddNameDescriptorNode(AParent, DisplayNameCLDefault(), Descriptor(), 71, const_cast<TVClass_MeasurementParameterGroup*>(this));
  // Parameters are gathered in a local list first, so that they can be sorted before they become
  // tree nodes.
  auto items = TVClass_TreeNodeDatas::CreateLocal();
  if (const TVClass_FieldDefs* defs = ParamDefs())
    for (qint32 i = 0; i < defs->Count(); ++i) {
      TVClass_FieldDef* f = defs->FieldDef(i);
      items->AddFieldItem(f->Field_LocalizedLong(), f->Field_Name(), f->Field_Unit(), 110, f);
    }
  // Adds the sample name, date and time from the system table DATTABS. They are sorted in among
  // the parameters and pass through the same filters below.
  if (has(lbtvo_AddMesswerteHeader))
    if (TVClass_TableStructure* dattabs = SystemStructures()->GetSystemStructure(QStringLiteral("DATTABS")))
      for (const char16_t* name : {u"SMPNAME", u"SMPDATE", u"SMPTIME"})
        if (TVClass_FieldDef* f = dattabs->FieldDefs()->FindFieldDef(QString::fromUtf16(name)))
          items->AddFieldItem(f->Field_LocalizedLong(), f->Field_Name(), f->Field_Unit(), 110, f);
  items->SortUp(false);
  // With lbtvo_AppendDatTypeDesc the data type goes in front of the field name: prefix "P." with
  // data type "ABC" and field "PH" gives "P.ABC:PH".
  const QString prefix = APrefix + (has(lbtvo_AppendDatTypeDesc) ? ADataType + QLatin1Char(':') : QString());
  for (qint32 i = 0; i < items->Count(); ++i) {
    TVClass_TreeNodeData* item = items->Item(i);
    const TVClass_FieldDef* f = item->FFieldDef;
    if (!f) continue;
    // Filtering happens after sorting and just before a node is made, so items refused here never
    // reach the tree.
    if (has(lbtvo_NumberFieldsOnly) && f->Field_Type() != u"N") continue;
    if (has(lbtvo_WithoutReadOnlyField) && f->IsReadOnly()) continue;
    item->SetDescriptor(prefix + f->Field_Name());
    QString cas;
    // The number is taken from the system's definition of the field, not from the parameter shown,
    // which may belong to another description.
    if (has(lbtvo_AddCASNumber) && system)
      if (const TVClass_FieldDef* sf = system->MESPARAM_DATTYPE_FindFieldDef(f->Field_Name()))
        cas = sf->GetProperty(QStringLiteral("CAS"));
    item->SetSymbolCAS(cas);
    item->AddToTree(ATree, node);
  }
}

bool TVClass_MeasurementInvTypes::AddPossibleInvTypes(const QStringList& ADescriptors) {
  // Offers investigation types from the system description, so without one there is nothing to
  // add.
  if (!VardokMeasurementDescription) return false;
  bool withDataTypes = false;
  for (const QString& d : ADescriptors) {
    const TVClass_MeasurementInvType* system = VardokMeasurementDescription->InvTypes()->FindInvType(d);
    // Descriptors the system does not know and those already present are skipped, and neither
    // affects the result.
    if (!system || FindInvType(d)) continue;
    auto* copy = static_cast<TVClass_MeasurementInvType*>(AddClassCopyToCollection(system));
    // The copy lists all data types of the system. Those this description lacks are dropped, which
    // works only after the copy has been put into the collection, as it finds the description
    // through its parent.
    copy->RemoveUselessDataTypes();
    // The result is true if at least one newly added investigation type still has a data type
    // after the clean-up; types added with an empty list stay but do not count.
    withDataTypes = withDataTypes || (copy->DataTypes() && copy->DataTypes()->StringCount() > 0);
  }
  return withDataTypes;
}
