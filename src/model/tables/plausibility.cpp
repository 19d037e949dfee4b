/*
 * Defines single rules about a record and the sets that hold them. A rule keeps its definition in
 * numbered persistent properties and its outcome in run-time fields, which the macro parser fills;
 * IsPlausibleCondition turns the truth of a formula into a verdict according to the rule's mode. A
 * set walks its collection through Plausibility(i) to answer questions, gather names, copy a
 * selection of rules, and write or read the text file. The free functions take a plain TV_Vardok,
 * so they are not tied to rules, and the rule's own methods hand over to them.
 */
#include "model/tables/plausibility.h"

#include <algorithm>
#include <stdexcept>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/text_macros.h"
#include "core/text_search.h"
#include "core/vardok_error.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_published.h"
#include "model/tables/measurement_data_type_intf.h"

// The numbers are the property ids that InitProperties and the accessors in the header use; an id
// changed in one place must change in the others.
VARDOK_IMPLEMENT_CLASS(TVClass_Plausibility, TV_Vardok, 662,
                       {1, "Name", "TV_PropertyString"},
                       {2, "Formula", "TV_PropertyString"},
                       {3, "MessageMacro", "TV_PropertyString"},
                       {5, "PlausiType", "TV_PropertyByte"},
                       {6, "PlausiMode", "TV_PropertyByte"},
                       {9, "PlausiEnabled", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_Plausibilities, TV_Vardok, 663,
                       {0, "Plausibility", "TVClass_Plausibility"})

namespace {

// The ordinal is also the bit position of the type in a TPlausiTypes mask: pt_RecordReadOnly is 2,
// so its bit is 1 << 2 = 4.
qint32 TypeOrdinal(const TVClass_Plausibility* p) { return static_cast<qint32>(p->PlausiType()); }

// Class ids of the ancestors a rule asks about.
constexpr qint32 ReportClassId = 249;
constexpr qint32 MeasurementDescriptionClassId = 582;
constexpr qint32 TableStructureClassId = 330;

}  // namespace

VARDOK_PUBLISHED_PROPERTIES(TVClass_Plausibility,
                            VPublished("Name", &TVClass_Plausibility::Name),
                            VPublished("Formula", &TVClass_Plausibility::Formula),
                            VPublished("MessageMacro", &TVClass_Plausibility::MessageMacro),
                            VPublished("PlausiType", &TVClass_Plausibility::PlausiType),
                            VPublished("PlausiMode", &TVClass_Plausibility::PlausiMode),
                            VPublished("PlausiEnabled", &TVClass_Plausibility::PlausiEnabled))

quint16 ItemNameError(const TV_Vardok* AItem) {
  const QString name = AItem->GetPVString(1);
  if (name.isEmpty()) return 7042;
  // An item without a parent has no siblings to clash with, so only an empty name can fail it.
  if (const TV_Vardok* parent = AItem->ParentVardok) {
    for (qint32 i = 0; i < parent->Count(); ++i) {
      const TV_Vardok* other = parent->CollectionItemClass(i);
      // The item itself is left out, or it would clash with its own name. The comparison is
      // case-sensitive, so "Limit" and "limit" may stand side by side.
      if (other && other != AItem && other->ClassType() == AItem->ClassType() && other->GetPVString(1) == name)
        return 1644;
    }
  }
  return 0;
}

bool BuildOwnerParameterTree(const TV_Vardok* AItem, TV_Vardok* PropVardok, qint32 PropID,
                             TVClass_VardokTree* Tree, QString& InfoHint) {
  // The order counts: where both kinds of ancestor exist, the measurement description answers and
  // the table structure is not asked.
  for (qint32 id : {MeasurementDescriptionClassId, TableStructureClassId}) {
    if (TV_Vardok* owner = AItem->GetParentClass(id)) return owner->BuildParameterTree(PropVardok, PropID, Tree, InfoHint);
  }
  InfoHint.clear();
  return true;
}

bool SystemEditEnabled() { return VardokConfig && VardokConfig->ConfigSystem()->SystemEdit(); }

bool DataTypeFrameCanEdit(const TV_Vardok* AObject) {
  // With the switch off the data type is not asked at all. The pointer is used only after
  // ParentSupports has answered true.
  if (!SystemEditEnabled()) return false;
  IVardokMeasurementDataType* dataType = nullptr;
  return AObject->ParentSupports(dataType) && dataType->INFO_FrameCanEdit();
}

// ---- Rule ---------------------------------------------------------------------------------

void TVClass_Plausibility::InitProperties() {
  // A default is written only where InitProperty answers true. A rule that takes all of them is an
  // enabled error rule in mode pm_UnPlausible, so its formula describes the bad record, not the
  // good one.
  inherited::InitProperties();
  if (InitProperty<TV_PropertyString>(1)) SetPVString(1, GetMsgText(1042));
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  if (InitProperty<TV_PropertyByte>(5)) SetPVByte(5, pt_Error);
  if (InitProperty<TV_PropertyByte>(6)) SetPVByte(6, pm_UnPlausible);
  if (InitProperty<TV_PropertyByte>(9)) SetPVBoolean(9, true);
}

// FMacroVars exists from here until FreeRuntimeData, and MacroVariables uses it without a test.
// The state pstate_notCalculated keeps RecordConditionTrue false until a result has been entered.
void TVClass_Plausibility::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FMacroVars = std::make_unique<QStringList>();
  FDestFieldIndex = -1;
  FIsPlausible = true;
  FPlausiState = pstate_notCalculated;
}

void TVClass_Plausibility::FreeRuntimeData() {
  FMacroVars.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_Plausibility::GetUserClassName() const {
  const QString name = Name();
  return name.isEmpty() ? GetMsgText(7895) : name;
}

// Replaces the list instead of adding to it. The names must match the published ones above.
void TVClass_Plausibility::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("Name"),       QStringLiteral("Formula"),    QStringLiteral("MessageMacro"),
           QStringLiteral("PlausiType"), QStringLiteral("PlausiMode"), QStringLiteral("PlausiEnabled")};
}

// Hands out the name as the id for comparing items, so two rules of one name yield the same id.
bool TVClass_Plausibility::CollectionCompareItemID(QString& ID) {
  ID = Name();
  return true;
}

// Reports only the first error, and the name comes before the formula: a rule with neither gives
// 7042, not 6065. ValidInfo may be null when just the verdict is wanted.
bool TVClass_Plausibility::ClassIsValid(TV_Vardok* /*AClass*/, TTV_ValidInfo* ValidInfo) {
  quint16 error = ItemNameError(this);
  if (!error && Formula().isEmpty()) error = 6065;
  if (!error) return true;
  if (ValidInfo) ValidInfo->ErrorMessage = GetMsgText(error);
  return false;
}

// Inside a graphic element the element chooses the handler; elsewhere the rule is its own.
void* TVClass_Plausibility::GetFrameInfoHandler() {
  if (TV_Vardok* element = GetParentGraphicElementar()) return element->GetFrameInfoHandler();
  return this;
}

bool TVClass_Plausibility::BuildParameterTree(TV_Vardok* PropVardok, qint32 PropID,
                                              TVClass_VardokTree* Tree, QString& InfoHint) {
  return BuildOwnerParameterTree(this, PropVardok, PropID, Tree, InfoHint);
}

// Returns a reference to the one member list, so the next call rewrites what an earlier caller
// still holds. The contains test drops names that the formula and the message share.
const QStringList& TVClass_Plausibility::MacroVariables() {
  FMacroVars->clear();
  QStringList names;
  for (const QString& text : {Formula(), MessageMacro()}) {
    StrExtractDollarNames(text, names, nullptr, true, false, false);
    for (const QString& n : std::as_const(names)) {
      if (!FMacroVars->contains(n)) FMacroVars->append(n);
    }
  }
  FMacroVars->sort();
  return *FMacroVars;
}

bool TVClass_Plausibility::IsReportPlausibility() const { return HasAsParent(ReportClassId); }

bool TVClass_Plausibility::IsDataType() const {
  IVardokMeasurementDataType* dataType = nullptr;
  return ParentSupports(dataType);
}

// Does not clear AList, which lets the rule set gather the prefixes of many rules in one list.
void TVClass_Plausibility::GetUsedDatTypes(QStringList& AList) const {
  StrCollectDollarPrefixes(Formula(), AList);
  StrCollectDollarPrefixes(MessageMacro(), AList);
}

// For the formula "value > 100" and a value of 120 the condition is true: pm_UnPlausible turns
// that into false, pm_Plausible passes it on as true.
bool TVClass_Plausibility::IsPlausibleCondition(bool ConditionTrue) const {
  return PlausiMode() == pm_UnPlausible ? !ConditionTrue : ConditionTrue;
}

bool TVClass_Plausibility::FRAME_CanEdit() const { return DataTypeFrameCanEdit(this); }

// ---- Rule set -----------------------------------------------------------------------------

void TVClass_Plausibilities::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_Plausibility::StaticClass());
}

QString TVClass_Plausibilities::GetUserClassName() const {
  return GetMsgText(5766) + QStringLiteral(" / ") + GetMsgText(2147);
}

void TVClass_Plausibilities::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_Plausibility::StaticClass();
  // The switch is read on each call, so the choice of buttons follows the configuration at that
  // moment.
  CollectionOptions.CollectionFrameOption = {SystemEditEnabled() ? tcfb_hideworkbutton : tcfb_hidebuttons};
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.OrderImportant = false;
}

// Gives null for an item that is not a rule, which is why the loops below test the pointer before
// using it.
TVClass_Plausibility* TVClass_Plausibilities::Plausibility(qint32 Index) const {
  return dynamic_cast<TVClass_Plausibility*>(CollectionItemClass(Index));
}

TVClass_Plausibility* TVClass_Plausibilities::AddPlausibility() {
  return AddClassToCollection<TVClass_Plausibility>();
}

// Each rule's own names are sorted and unique, but the joined list need not be: a name used by two
// rules appears twice.
void TVClass_Plausibilities::CalcAllMacroVariables(QStringList& AList) {
  AList.clear();
  for (qint32 i = 0; i < Count(); ++i) {
    if (TVClass_Plausibility* p = Plausibility(i)) AList.append(p->MacroVariables());
  }
}

// Looks at the formulas only, while GetUsedDatTypes also takes in the message macros.
void TVClass_Plausibilities::GetUsedDataTypes(QStringList& AList) const {
  for (qint32 i = 0; i < Count(); ++i) {
    if (TVClass_Plausibility* p = Plausibility(i)) StrCollectDollarPrefixes(p->Formula(), AList);
  }
}

void TVClass_Plausibilities::GetUsedDatTypes(QStringList& AList) const {
  AList.clear();
  for (qint32 i = 0; i < Count(); ++i) {
    if (TVClass_Plausibility* p = Plausibility(i)) p->GetUsedDatTypes(AList);
  }
}

// Matching the beginning lets numbered names count: "Limit" and "Limit (2)" give 2 for "Limit". A
// rule named "Limits" would count as well.
qint32 TVClass_Plausibilities::CountPlausibility(const QString& AName) const {
  qint32 n = 0;
  for (qint32 i = 0; i < Count(); ++i) {
    if (TVClass_Plausibility* p = Plausibility(i); p && p->Name().startsWith(AName)) ++n;
  }
  return n;
}

// The destination is emptied before the copying starts, so it must not be this set itself. Mask 5
// has bits 0 and 2 and selects pt_Error and pt_RecordReadOnly.
void TVClass_Plausibilities::GetPlausibilities(TVClass_Plausibilities* ADestination, TPlausiTypes ATypes) const {
  ADestination->FreeAll();
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_Plausibility* p = Plausibility(i);
    if (p && (ATypes == 0 || (ATypes & (1u << TypeOrdinal(p))))) ADestination->AddClassCopyToCollection(p);
  }
}

// Disabled rules count here, in contrast to the three methods that follow.
bool TVClass_Plausibilities::HasPlausibilitiesTypes(TPlausiType AType) const {
  for (qint32 i = 0; i < Count(); ++i) {
    if (TVClass_Plausibility* p = Plausibility(i); p && p->PlausiType() == AType) return true;
  }
  return false;
}

bool TVClass_Plausibilities::HasActivePlausi() const {
  for (qint32 i = 0; i < Count(); ++i) {
    if (TVClass_Plausibility* p = Plausibility(i); p && p->PlausiEnabled()) return true;
  }
  return false;
}

bool TVClass_Plausibilities::HasReadOnlyConditions() const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_Plausibility* p = Plausibility(i);
    if (p && p->PlausiEnabled() && p->PlausiType() == pt_RecordReadOnly) return true;
  }
  return false;
}

bool TVClass_Plausibilities::HasValidationConditions() const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_Plausibility* p = Plausibility(i);
    if (p && p->PlausiEnabled() && p->PlausiType() == pt_Error) return true;
  }
  return false;
}

// Type, mode and enabled state are not written, so a rule read back by ImportPlausis has the
// defaults from InitProperties for them.
void TVClass_Plausibilities::ExportPlausis(const QString& FileName) const {
  QStringList lines{QStringLiteral("[PLAUSIBILITIES]")};
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_Plausibility* p = Plausibility(i);
    if (!p) continue;
    lines.append(u'[' + p->Name() + u']');
    if (!p->Formula().isEmpty()) lines.append(p->Formula() + u'|' + p->MessageMacro());
  }
  StrSaveToFile(FileName, lines.join(QStringLiteral("\r\n")));
}

// Adds to the rules already in the set. A file with a different first line is ignored without an
// error, but an empty one raises an error. Rules added before a failure stay in the set.
void TVClass_Plausibilities::ImportPlausis(const QString& FileName) {
  try {
    QStringList lines;
    StrListLoadFromFileDetect(FileName, lines);
    if (lines.isEmpty()) throw std::out_of_range("List index out of bounds (0)");
    if (lines.first() != u"[PLAUSIBILITIES]") return;
    TVClass_Plausibility* current = nullptr;
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QString& line = lines[i];
      if (line.startsWith(u'[')) {
        current = AddPlausibility();
        QString name = StrGetLastEnclosed(line, u'[', u']');
        // The count goes by the beginning of the names. With a count of 2 the imported "Limit"
        // becomes "Limit (3)".
        const qint32 count = CountPlausibility(name);
        if (count > 0) name += QStringLiteral(" (%1)").arg(count + 1);
        current->SetName(name);
        continue;
      }
      // A formula line belongs to the last header above it; ahead of the first header there is no
      // rule to take it.
      if (!current) throw EVardokError::CreateRes(7537);
      const QStringList parts = line.split(u'|');
      // value() gives an empty string for a missing part, so a line without "|" sets the formula
      // and leaves the message empty.
      current->SetFormula(parts.value(0));
      current->SetMessageMacro(parts.value(1));
    }
  } catch (const std::exception& e) {
    RaiseWrappedErrorRes(e, 2, 1044, {FileName});
  }
}
