/*
 * Implements the variables of an object type and the list that holds them. A variable pairs a
 * descriptor and display names with a type and a value; for some types a language is packed into
 * the type number while it is stored and split off again in memory. The list finds variables by
 * descriptor, by destination field or as the default macro of a table. It also rebuilds the
 * built-in variables, where the old ones must be deleted first, because adding skips a descriptor
 * that is already present.
 */
#include "model/links/object_type_vars.h"

#include <initializer_list>

#include "framework/classes/localize_strings.h"
#include "core/codes.h"
#include "core/collections.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/text_primitives.h"
#include "model/database/table_interfaces.h"

VARDOK_IMPLEMENT_CLASS(TVClass_ObjectTypeVar, TV_Vardok, 816,
                       {1, "Descriptor", "TV_PropertyString"},
                       {2, "", "TV_PropertyString"},
                       {3, "VarType", "TV_PropertyInt32"},
                       {4, "VarValue", "TV_PropertyString"},
                       {5, "DisplayName_LocalizeStrings", "TVClass_LocalizeStrings"},
                       {6, "VarLanguage", "TV_PropertyInt16"})

VARDOK_IMPLEMENT_CLASS(TVClass_ObjectTypeVars, TV_Vardok, 817,
                       {0, "ObjectTypeVar", "TVClass_ObjectTypeVar"})
VARDOK_IMPLEMENT_CLASS(TVFrame_ObjectTypeVarsCompare, TVClass_ObjectTypeVars, 0)

namespace {

// Class id of the object type above the list, whose descriptor decides about the VLQ variables.
constexpr quint16 kObjectTypeClassID = 818;
// Class id of the parent under which variables appear as tree nodes and the list uses its compare
// frame.
constexpr qint32 kCompareObjectTypeClassID = 1532;

// Types whose stored number carries a language in its second byte. The argument has to be the low
// byte alone.
bool IsLanguageBoundType(qint32 t) {
  switch (t) {
    case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 14: return true;
    default: return false;
  }
}

bool InTypes(qint32 t, std::initializer_list<qint32> set) {
  for (qint32 v : set)
    if (v == t) return true;
  return false;
}

// "<message> (Adjust inclination)".
QString Inclined(quint16 id) { return GetMsgText(id) + QStringLiteral(" (") + GetMsgText(5819) + u')'; }

// The separator depends on the text so far, so leading empty messages leave no stray " - ".
QString Joined(std::initializer_list<quint16> ids) {
  QString s;
  for (quint16 id : ids) {
    if (!s.isEmpty()) s += QStringLiteral(" - ");
    s += GetMsgText(id);
  }
  return s;
}

}  // namespace

// ---- TVClass_ObjectTypeVar --------------------------------------------------------------

void TVClass_ObjectTypeVar::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(pidDescriptor);
  InitProperty<TV_PropertyString>(pidDisplayName);
  InitProperty<TV_PropertyInt32>(pidVarType);
  InitProperty<TV_PropertyString>(pidObjectTypeVarValue);
  InitVardokClass<TVClass_LocalizeStrings>(pidDisplayName_LocalizeStrings);
  InitProperty<TV_PropertyInt16>(pidVarLanguage);
  // Comes last, as it reads the type and writes the language, and both properties must exist by
  // then.
  SplitLanguageBoundType();
}

// Takes a packed type apart: 2309 is 9 * 256 + 5 and becomes language 9 and type 5. A number that
// already fits in one byte is left alone, so a second call changes nothing and the language set
// before survives.
void TVClass_ObjectTypeVar::SplitLanguageBoundType() {
  const qint32 t = VarType();
  if (!IsLanguageBoundType(t & 0xFF) || t == (t & 0xFF)) return;
  SetVarLanguage(static_cast<qint16>((t >> 8) & 0xFF));
  SetVarType(t & 0xFF);
}

// Carries a plain display name over into the localized names when these are still empty; names
// already there are not touched.
void TVClass_ObjectTypeVar::AfterInitProperties() {
  inherited::AfterInitProperties();
  TVClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (names && names->Count() == 0 && !DisplayName().isEmpty())
    names->SetString(gstr_automatic, DisplayName());
}

// Packs the language into the type for storing, the reverse of SplitLanguageBoundType: language 9
// and type 5 become 2309. The remainder by 256 drops a language that is still packed, so it is not
// added twice.
void TVClass_ObjectTypeVar::BeforeTVStore() {
  inherited::BeforeTVStore();
  const qint32 t = VarType();
  if (IsLanguageBoundType(t & 0xFF)) SetVarType(qint32(VarLanguage()) * 256 + (t % 256));
}

// Restores the split form, because the searches in memory compare type and language separately.
void TVClass_ObjectTypeVar::AfterTVStore() {
  inherited::AfterTVStore();
  SplitLanguageBoundType();
}

// Makes the descriptor the identity of a variable within its collection.
bool TVClass_ObjectTypeVar::CollectionCompareItemID(QString& ID) {
  ID = Descriptor();
  return true;
}

// Exports the computed default name, so a variable with localized names shows its automatic one
// there.
void TVClass_ObjectTypeVar::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("Descriptor"), QStringLiteral("DisplayNameCLDefault"),
           QStringLiteral("VarType"), QStringLiteral("VarValue"),
           QStringLiteral("DisplayName_LocalizeStrings"), QStringLiteral("VarLanguage")};
}

TVClass_LocalizeStrings* TVClass_ObjectTypeVar::DisplayName_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(pidDisplayName_LocalizeStrings);
}

// Prefers the automatic localized name and falls back to the plain name when there are no
// localized ones.
QString TVClass_ObjectTypeVar::DisplayNameCLDefault() const {
  TVClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (names && names->Count() > 0) return names->GetUIString(gstr_automatic);
  return DisplayName();
}

// Builds the name for the resource language, with the default name passed along as the fallback.
QString TVClass_ObjectTypeVar::DisplayNameUILocalized() const {
  TVClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (names && names->Count() > 0)
    return names->BuildUIString(GetResourceLanguage(), DisplayNameCLDefault());
  return DisplayNameCLDefault();
}

// Works like DisplayNameUILocalized, but through BuildIPString.
QString TVClass_ObjectTypeVar::DisplayNameIPLocalized() const {
  TVClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (names && names->Count() > 0)
    return names->BuildIPString(GetResourceLanguage(), DisplayNameCLDefault());
  return DisplayNameCLDefault();
}

// Takes the display name from field 1 of the record; a source that is not a record changes
// nothing.
void TVClass_ObjectTypeVar::CollectionItemFromRecord(TV_Vardok* SourceRecord) {
  const auto* record = dynamic_cast<const IVardokRecord*>(SourceRecord);
  if (record && DisplayName_LocalizeStrings()) DisplayName_LocalizeStrings()->SetUIString(record->GetValue(1));
}

// The localized names become a child node only somewhere below the compare object type.
void TVClass_ObjectTypeVar::TreeViewUI_CreateChildNodes() {
  if (!HasAsParent(kCompareObjectTypeClassID)) return;
  if (TVClass_LocalizeStrings* names = DisplayName_LocalizeStrings()) TreeViewUI_AddChildClass(names);
}

// A variable named "Depth" with the descriptor LBEGA is listed as "Depth [%LBEGA]".
QString TVClass_ObjectTypeVar::ParameterListName() const {
  return DisplayNameUILocalized() + QStringLiteral(" [%") + Descriptor() + u']';
}

// The whole value has to match one of the fixed macros. Further text around it, as in "$%NOW$ x",
// makes it an ordinary macro.
TLocVarCalcMacroType TVClass_ObjectTypeVar::GetCalcMacroType() const {
  const QString v = ObjectTypeVarValue();
  static const struct {
    const char16_t* Text;
    TLocVarCalcMacroType Type;
  } kMacros[] = {{u"$%AUTOCHARID$", cmt_autocharid},
                 {u"$%CLEAR$", cmt_clear},
                 {u"$%DBUSERNAME$", cmt_dbusername},
                 {u"$%NOW$", cmt_now},
                 {u"$%WSUSERNAME$", cmt_WUserName}};
  for (const auto& m : kMacros)
    if (StrSameTextAscii(v, QStringView(m.Text))) return m.Type;
  return cmt_macro;
}

// Types 28, 29 and 30 stand here and in ObjectChangeCalculation, so what is recalculated on an
// object change also overwrites. Keep the two lists in step when adding a type.
bool TVClass_ObjectTypeVar::OverwriteValue() const { return InTypes(VarType(), {15, 18, 28, 29, 30}); }
bool TVClass_ObjectTypeVar::ObjectChangeCalculation() const { return InTypes(VarType(), {28, 29, 30}); }
// Overlaps with OverwriteValue in types 15 and 28 only; 24 and 26 are translated without
// overwriting.
bool TVClass_ObjectTypeVar::TranslateMacro() const { return InTypes(VarType(), {15, 24, 26, 28}); }

// ---- TVClass_ObjectTypeVars -------------------------------------------------------------

void TVClass_ObjectTypeVars::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ObjectTypeVar::StaticClass());
}

QString TVClass_ObjectTypeVars::GetUserClassName() const { return GetMsgText(8782); }

// The compare frame applies directly below the compare object type, not deeper in the tree.
TV_VardokClass TVClass_ObjectTypeVars::GetFrameClass(TV_Vardok* ReferenzType) const {
  if (HasAsDirectParent(kCompareObjectTypeClassID)) return TVFrame_ObjectTypeVarsCompare::StaticClass();
  return inherited::GetFrameClass(ReferenzType);
}

void TVClass_ObjectTypeVars::TreeViewUI_CreateChildNodes() {
  if (!HasAsDirectParent(kCompareObjectTypeClassID)) return;
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* v = dynamic_cast<TVClass_ObjectTypeVar*>(CollectionItemClass(i))) TreeViewUI_AddChildClass(v);
}

void TVClass_ObjectTypeVars::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_ObjectTypeVar::StaticClass();
}

// Raises a list index error rather than returning null, so callers may use the result unchecked.
TVClass_ObjectTypeVar* TVClass_ObjectTypeVars::Var(qint32 Index) const {
  auto* v = dynamic_cast<TVClass_ObjectTypeVar*>(CollectionItemClass(Index));
  if (!v) RaiseListIndexError(Index, Count());
  return v;
}

// Compares descriptors exactly and returns the first match, or null when there is none.
TVClass_ObjectTypeVar* TVClass_ObjectTypeVars::FindByDescriptor(const QString& ADescriptor) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (auto* v = dynamic_cast<TVClass_ObjectTypeVar*>(CollectionItemClass(i)))
      if (v->Descriptor() == ADescriptor) return v;
  return nullptr;
}

// Empty when the list has no object type above it.
QString TVClass_ObjectTypeVars::OwnerObjectTypeDescriptor() const {
  const TV_Vardok* owner = GetParentClass(static_cast<qint32>(kObjectTypeClassID));
  return owner ? owner->GetPVString(1) : QString();
}

// Adds a built-in variable unless its descriptor is taken, so a variable already in the list wins.
// The value is kept as text and is read back as a number by DeleteObjectTypeVar.
void TVClass_ObjectTypeVars::AddRuntimeVar(qint32 AVarType, qint32 AValue,
                                           const QString& ADescriptor, quint16 AMessageID) {
  if (FindByDescriptor(ADescriptor)) return;
  auto* v = AddClassToCollection<TVClass_ObjectTypeVar>();
  v->SetDescriptor(ADescriptor);
  v->DisplayName_LocalizeStrings()->SetupFromResource(AMessageID);
  v->SetVarType(AVarType);
  v->SetObjectTypeVarValue(QString::number(AValue));
}

// Same rule for names that are put together from several messages or are fixed texts, and so have
// no single message id.
void TVClass_ObjectTypeVars::AddRuntimeVar(qint32 AVarType, qint32 AValue,
                                           const QString& ADescriptor, const QString& ADisplayName) {
  if (FindByDescriptor(ADescriptor)) return;
  auto* v = AddClassToCollection<TVClass_ObjectTypeVar>();
  v->SetDescriptor(ADescriptor);
  v->DisplayName_LocalizeStrings()->SetupNew(ADisplayName);
  v->SetVarType(AVarType);
  v->SetObjectTypeVarValue(QString::number(AValue));
}

void TVClass_ObjectTypeVars::AddRuntimeObjectTypeVars() {
  // Clears the former set first; otherwise AddRuntimeVar would find the old descriptors and keep
  // their old names and values.
  DeleteRuntimeObjectTypeVars();
  AddRuntimeVar(3, 40, QStringLiteral("CLISTGRP"), 6955);
  AddRuntimeVar(3, 41, QStringLiteral("CLIST"), 6954);
  // Depths of layers (type 1), samples (4) and well filters (12), corrected for inclination.
  static const char* const kDepthNames[3][4] = {{"LBEGA", "LENDA", "LBEGAABS", "LENDAABS"},
                                                {"IBEGA", "IENDA", "IBEGAABS", "IENDAABS"},
                                                {"WBEGA", "WENDA", "WBEGAABS", "WENDAABS"}};
  static const qint32 kDepthTypes[3] = {1, 4, 12};
  // The value is the first value plus the column: row 1, column 2 gives 42 + 2 = 44 for IBEGAABS
  // with type 4. These numbers must equal the ids in TLTO_CalculatedLocTypeVars, under which the
  // depths are calculated.
  static const qint32 kDepthFirstValue[3] = {46, 42, 50};
  static const quint16 kDepthMessages[4] = {5822, 5824, 5825, 5826};
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 4; ++j)
      AddRuntimeVar(kDepthTypes[k], kDepthFirstValue[k] + j, QString::fromLatin1(kDepthNames[k][j]),
                    Inclined(kDepthMessages[j]));
  // Depends on the owner, so a list without an object type above it passes an empty descriptor to
  // this test.
  if (IsVLQObjectType(OwnerObjectTypeDescriptor())) {
    AddRuntimeVar(1, 36, QStringLiteral("VLQ_LID"), 4560);
    AddRuntimeVar(1, 37, QStringLiteral("VLQ_LNAM"), 4561);
    AddRuntimeVar(1, 38, QStringLiteral("VLQ_CRES"), 4562);
  }
  AddRuntimeVar(3, 54, QStringLiteral("INVID"), 5899);
  AddRuntimeVar(3, 62, QStringLiteral("PRJ_ID"), QStringLiteral("PRJ_ID"));
  AddRuntimeVar(3, 63, QStringLiteral("LOCID"), QStringLiteral("LOCID"));
  AddRuntimeVar(3, 64, QStringLiteral("SelectedVOMObject"), 1786);
  AddRuntimeVar(3, 69, QStringLiteral("OBJECTCOUNT"), 4133);
  AddRuntimeVar(3, 70, QStringLiteral("GenerateGUID"), 8435);
  AddRuntimeVar(3, 71, QStringLiteral("SiteplanScale"), Joined({2397, 1120}));
  AddRuntimeVar(3, 72, QStringLiteral("SectionHorizontalScale"), Joined({2382, 3239}));
  AddRuntimeVar(3, 73, QStringLiteral("SectionVerticalScale"), Joined({2382, 3573}));
  AddRuntimeVar(3, 74, QStringLiteral("Distance"), Joined({2382, 8838}));
  AddRuntimeVar(3, 78, QStringLiteral("ObjectDistance"), Joined({2382, 3202}));
  AddRuntimeVar(3, 80, QStringLiteral("ProjectionDistance"), Joined({2382, 6130}));
  AddRuntimeVar(3, 75, QStringLiteral("ObjectType"), 2516);
  AddRuntimeVar(3, 76, QStringLiteral("BoreholeVersion"), 1422);
  AddRuntimeVar(3, 77, QStringLiteral("WellVersion"), 1437);
  // The week, month and year variants reuse these two texts, each with its unit appended.
  const QString start = Joined({5940, 3397, 3393});
  const QString end = Joined({5940, 3397, 3396});
  const QString week = QStringLiteral(" - ") + GetMsgText(2229);
  const QString month = QStringLiteral(" - ") + GetMsgText(6585);
  const QString year = QStringLiteral(" - ") + GetMsgText(3496);
  AddRuntimeVar(3, 55, QStringLiteral("QS_TIMELINE_START"), start);
  AddRuntimeVar(3, 56, QStringLiteral("QS_TIMELINE_END"), end);
  AddRuntimeVar(3, 65, QStringLiteral("QS_TIMELINE_STARTWEEK"), start + week);
  AddRuntimeVar(3, 66, QStringLiteral("QS_TIMELINE_ENDWEEK"), end + week);
  AddRuntimeVar(3, 57, QStringLiteral("QS_TIMELINE_STARTMONTH"), start + month);
  AddRuntimeVar(3, 58, QStringLiteral("QS_TIMELINE_ENDMONTH"), end + month);
  AddRuntimeVar(3, 59, QStringLiteral("QS_TIMELINE_STARTYEAR"), start + year);
  AddRuntimeVar(3, 60, QStringLiteral("QS_TIMELINE_ENDYEAR"), end + year);
  for (qint32 v : {54, 55, 56}) DeleteObjectTypeVar(26, v);
  AddRuntimeVar(26, 61, QStringLiteral("PORTAL_TIMEAXIS_TICKDATETIME"), Joined({5947, 1034}));
  // DeleteRuntimeObjectTypeVars does not cover these values, so they are removed here. Each value
  // then gets two descriptors, for example AKTBLATT and CURRENTPAGE for 7, and a single delete by
  // value removes both.
  for (qint32 v : {7, 8, 33}) DeleteObjectTypeVar(3, v);
  AddRuntimeVar(3, 7, QStringLiteral("AKTBLATT"), 2036);
  AddRuntimeVar(3, 8, QStringLiteral("MAXBLATT"), 2055);
  AddRuntimeVar(3, 33, QStringLiteral("PRNBLATT"), 10428);
  AddRuntimeVar(3, 7, QStringLiteral("CURRENTPAGE"), 2036);
  AddRuntimeVar(3, 8, QStringLiteral("MAXIMUMPAGE"), 2055);
  AddRuntimeVar(3, 33, QStringLiteral("PRNPAGE"), 10428);
  // Date and time follow the same pattern: 11 is both DATUM and SYSDATE, 12 both UHRZEIT and
  // SYSTIME.
  for (qint32 v : {11, 12}) DeleteObjectTypeVar(3, v);
  AddRuntimeVar(3, 11, QStringLiteral("DATUM"), 5936);
  AddRuntimeVar(3, 12, QStringLiteral("UHRZEIT"), 5937);
  AddRuntimeVar(3, 11, QStringLiteral("SYSDATE"), 5936);
  AddRuntimeVar(3, 12, QStringLiteral("SYSTIME"), 5937);
}

// Removes the built-in variables by type and value, whatever their descriptor. A variable newly
// added to AddRuntimeObjectTypeVars needs its value here or in a delete just before it is added;
// otherwise an existing entry blocks the new one.
void TVClass_ObjectTypeVars::DeleteRuntimeObjectTypeVars() {
  for (qint32 v : {40, 41}) DeleteObjectTypeVar(3, v);
  for (qint32 v = 46; v <= 49; ++v) DeleteObjectTypeVar(1, v);
  for (qint32 v = 42; v <= 45; ++v) DeleteObjectTypeVar(4, v);
  for (qint32 v = 50; v <= 53; ++v) DeleteObjectTypeVar(12, v);
  // Removed for every object type, so a list whose owner is no longer a VLQ type loses them at the
  // next rebuild.
  for (qint32 v = 36; v <= 38; ++v) DeleteObjectTypeVar(1, v);
  for (qint32 v : {54, 62, 63, 64, 69, 70, 71, 72, 73, 74, 78, 80, 75, 76, 77, 55, 56, 65, 66, 57,
                   58, 59, 60})
    DeleteObjectTypeVar(3, v);
  // A value is unique only together with its type: 54 to 56 occur under type 3 as well, and are
  // deleted there separately.
  for (qint32 v : {54, 55, 56, 61}) DeleteObjectTypeVar(26, v);
  // These two are taken out of the list and not added back by AddRuntimeObjectTypeVars.
  for (qint32 v : {67, 68}) DeleteObjectTypeVar(3, v);
}

// Frees every variable with this type and value, not just the first. It runs backwards so that
// freeing one does not shift those still to be checked.
void TVClass_ObjectTypeVars::DeleteObjectTypeVar(qint32 AVarType, qint32 AVarValue) {
  for (qint32 i = Count() - 1; i >= 0; --i) {
    auto* v = dynamic_cast<TVClass_ObjectTypeVar*>(CollectionItemClass(i));
    if (v && v->VarType() == AVarType && StrParseInt(v->ObjectTypeVarValue()) == AVarValue)
      AtFree(i);
  }
}

// Finds the field macro (type 15 or 24) for a destination field. The field name is held in the
// default display name, not in the descriptor, and the first match counts.
TVClass_ObjectTypeVar* TVClass_ObjectTypeVars::FindFLDMACROVar(const QString& ADestinationField) const {
  for (qint32 i = 0; i < Count(); ++i) {
    auto* v = dynamic_cast<TVClass_ObjectTypeVar*>(CollectionItemClass(i));
    if (v && (v->VarType() == 15 || v->VarType() == 24) &&
        StrSameTextAscii(v->DisplayNameCLDefault(), ADestinationField))
      return v;
  }
  return nullptr;
}

// Looks for the macro of a type and language that belongs to a table. A variable whose descriptor
// names the table is decisive and ends the search. For the main table any other one serves as
// well, the last one winning: with A and B in the list and none for the table, the value of B is
// returned. Other tables accept only their own. The result can be true with an empty value.
bool TVClass_ObjectTypeVars::FindDefaultMacro(const QString& ATableDescriptor, bool AIsMainTab,
                                              qint32 AVarType, qint32 AVarLanguage,
                                              QString& AResultValue) const {
  AResultValue.clear();
  bool found = false;
  for (qint32 i = 0; i < Count(); ++i) {
    auto* v = dynamic_cast<TVClass_ObjectTypeVar*>(CollectionItemClass(i));
    // Relies on the split form of the type; a type with the language still packed in would not
    // match.
    if (!v || v->VarType() != AVarType || v->VarLanguage() != AVarLanguage) continue;
    const bool bound = StrSameTextAscii(v->Descriptor(), ATableDescriptor);
    if (AIsMainTab || bound) {
      AResultValue = v->ObjectTypeVarValue();
      found = true;
      if (bound) break;
    }
  }
  return found;
}
