/*
 * Stores how a list comparison is set up and delivers the list of parameters to compare. A
 * TVClass_ListComparison owns a base, a hand-chosen list and an automatic part with a list of its
 * own; the source type in the base decides which of the two lists GetParams returns and the tree
 * shows. CheckAutoParams rebuilds the automatic list from field names supplied by the enclosing
 * graphic element, so a changed data type or source shows up in GetParams only after it has run
 * again.
 */
#include "graphics/reports/list_comparison.h"

#include <QStringList>

#include "core/messages.h"
#include "graphics/elements/graphic_elementar.h"
#include "framework/persistent/node_tree.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/comparison_lists.h"

// The number in each entry is the property slot that InitProperties, the getters and the setters
// address, so all of them must agree; slot 0 describes the items of a collection.
VARDOK_IMPLEMENT_CLASS(TVClass_ListComparison, TV_Vardok, 353, {1, "Base", "TVClass_ListComparisonBase"},
                       {2, "ManualParams", "TVClass_ListComparisonManualParams"},
                       {3, "AutoParams", "TVClass_ListComparisonAutoParams"})
VARDOK_IMPLEMENT_CLASS(TVClass_ListComparisonParam, TV_Vardok, 354, {1, "ParameterName", "TV_PropertyString"},
                       {2, "Sensitivity", "TV_PropertyByte"}, {3, "ViewOptListParam", "TV_PropertyByte"},
                       {4, "ViewOptNILParam", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_ListComparisonBase, TV_Vardok, 355, {1, "DataType", "TV_PropertyString"},
                       {2, "ListGroup", "TV_PropertyString"}, {3, "Listname", "TV_PropertyString"},
                       {4, "ParameterSourceType", "TV_PropertyByte"}, {5, "ParameterSource", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_ListComparisonManualParams, TV_Vardok, 356,
                       {0, "ListComparisonParam", "TVClass_ListComparisonParam"})
VARDOK_IMPLEMENT_CLASS(TVClass_ListComparisonAutoParams, TV_Vardok, 463,
                       {1, "Params", "TVClass_ListComparisonManualParams"}, {2, "Sensitivity", "TV_PropertyByte"},
                       {3, "ViewOptListParam", "TV_PropertyByte"}, {4, "ViewOptNILParam", "TV_PropertyByte"})

std::span<const TLVCalcField> ListComparisonResultFields() {
  static constexpr TLVCalcField kFields[] = {
      {"%MESPARAMLONG", 'C', 80, 0, 3712},        {"%MESPARAMSHORT", 'C', 80, 0, 3713},
      {"%LISTPARAMUNIT", 'C', 80, 0, 3601},       {"%LISTVALUE", 'N', 20, 4, 3707, "D"},
      {"%MESVALUE", 'N', 20, 4, 3708, "D"},       {"%MESPERCENT", 'N', 20, 2, 6159, "8.2"},
      {"%MESFACTOR", 'N', 20, 2, 6142, "6.2"},    {"%LISTVALUESENS", 'N', 20, 2, 3711},
      {"%SENSITIVITY", 'N', 20, 2, 3710},         {"%MESPARAMVALUE", 'N', 20, 2, 4834, "D"},
      {"%MESPARAMUNIT", 'C', 80, 0, 4835},
  };
  // The table has static storage, so the returned span stays valid after the call.
  return kFields;
}

// ---- Base -------------------------------------------------------------------------------------

void TVClass_ListComparisonBase::InitProperties() {
  inherited::InitProperties();
  // InitProperty tells whether it had to create the property. If slot 1 is created too, the
  // definition is new and starts with pms_Auto; if slot 1 was loaded and only slot 4 is created,
  // the definition is an older one and gets pms_Manuell.
  const bool fresh = InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  // A definition stored before the source type existed keeps its hand-chosen list.
  if (InitProperty<TV_PropertyByte>(4)) SetParameterSourceType(fresh ? pms_Auto : pms_Manuell);
  InitProperty<TV_PropertyString>(5);
}

QString TVClass_ListComparisonBase::GetUserClassName() const { return GetMsgText(3701); }

// GetCompListEntry looks a list up by these same three texts, so one empty text is enough to leave
// the base undefined.
bool TVClass_ListComparisonBase::BaseDefined() const {
  return !DataType().isEmpty() && !ListGroup().isEmpty() && !Listname().isEmpty();
}

// Both output texts are filled whatever the source type is, so the caller has to look at the
// result before relying on the programme name.
bool TVClass_ListComparisonBase::GetMesProgram(QString& DatType, QString& MesProgName) const {
  DatType = DataType();
  MesProgName = ParameterSource();
  return ParameterSourceType() == pms_Auto;
}

// ---- Parameter --------------------------------------------------------------------------------

void TVClass_ListComparisonParam::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // The default of 100 is set only for a newly created property, so a loaded sensitivity is kept.
  if (InitProperty<TV_PropertyByte>(2)) SetSensitivity(100);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(4);
}

// Resets the run-time fields, which are not registered as properties. The marker for "no limit" is
// -1, so that 0 remains usable as a real limit.
void TVClass_ListComparisonParam::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FListValue = -1;
  FListValueUnit.clear();
  FListDecimals = 0;
}

void TVClass_ListComparisonParam::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(903);
}

QString TVClass_ListComparisonParam::GetUserClassName() const {
  return ParameterName().isEmpty() ? GetMsgText(6157) : GetUIMesParamName();
}

// The cast gives null when there is no enclosing element or it lacks the interface; the stored
// name is then returned unchanged.
QString TVClass_ListComparisonParam::GetUIMesParamName() const {
  const auto* element = dynamic_cast<const IVardokGraphicElementar*>(GetParentGraphicElementar());
  return element ? element->INFO_GetGraphicParamName(ParameterName()) : ParameterName();
}

TVClass_CompListField* TVClass_ListComparisonParam::GetCompListEntry(const QString& ADataType,
                                                                     const QString& AListgroup, const QString& AList,
                                                                     const QString& AName) {
  // The lookup goes from the measurement description to the list and from there to the field. Each
  // step can come up empty, so callers must test the result for null.
  if (!VardokMeasurementDescription) return nullptr;
  const auto* list =
      dynamic_cast<const TVClass_CompList*>(VardokMeasurementDescription->COMPLIST_FindList(ADataType, AListgroup, AList));
  return list ? list->FIELD_Get(AName) : nullptr;
}

// ---- Parameter lists --------------------------------------------------------------------------

void TVClass_ListComparisonManualParams::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ListComparisonParam::StaticClass());
}

QString TVClass_ListComparisonManualParams::GetUserClassName() const { return GetMsgText(3700); }

void TVClass_ListComparisonManualParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_ListComparisonParam::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.PropsMsg = 203;
  CollectionOptions.HintRes = 3256;
}

// Gives null for an item of another class, which is why the loops over the list test each result.
TVClass_ListComparisonParam* TVClass_ListComparisonManualParams::Param(qint32 AIndex) const {
  return dynamic_cast<TVClass_ListComparisonParam*>(CollectionItemClass(AIndex));
}

// Appends without looking for a parameter of the same name, so the same name added twice gives two
// entries.
TVClass_ListComparisonParam* TVClass_ListComparisonManualParams::AddParam(const QString& AParameterName) {
  auto* p = AddClassToCollection<TVClass_ListComparisonParam>();
  p->SetParameterName(AParameterName);
  return p;
}

void TVClass_ListComparisonAutoParams::InitProperties() {
  inherited::InitProperties();
  // This list is separate from the hand-chosen one in TVClass_ListComparison, so generating
  // parameters does not touch the user's own selection.
  InitVardokClass<TVClass_ListComparisonManualParams>(1, 0);
  if (InitProperty<TV_PropertyByte>(2)) SetPVByte(2, 100);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(4);
}

QString TVClass_ListComparisonAutoParams::GetUserClassName() const { return GetMsgText(3858); }

// The option is stored for parameters generated later and also copied into the existing ones,
// where it overwrites a choice made for a single parameter.
void TVClass_ListComparisonAutoParams::SetViewOptListParam(TLCmP_ViewOptListParam V) {
  SetPVByte(3, V);
  const TVClass_ListComparisonManualParams* params = Params();
  for (qint32 i = 0; params && i < params->Count(); ++i)
    if (TVClass_ListComparisonParam* p = params->Param(i)) p->SetViewOptListParam(V);
}

// Takes the same two steps as SetViewOptListParam, so existing and later generated parameters show
// the same setting.
void TVClass_ListComparisonAutoParams::SetViewOptNILParam(TLCmp_ViewOptNILParam V) {
  SetPVByte(4, V);
  const TVClass_ListComparisonManualParams* params = Params();
  for (qint32 i = 0; params && i < params->Count(); ++i)
    if (TVClass_ListComparisonParam* p = params->Param(i)) p->SetViewOptNILParam(V);
}

// ---- List comparison --------------------------------------------------------------------------

void TVClass_ListComparison::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_ListComparisonBase>(1, 0);
  InitVardokClass<TVClass_ListComparisonManualParams>(2, 0);
  InitVardokClass<TVClass_ListComparisonAutoParams>(3, 0);
}

QString TVClass_ListComparison::GetUserClassName() const { return GetMsgText(6186); }

// Only the part that belongs to the current source type gets a node; the other keeps its data but
// stays out of the tree.
void TVClass_ListComparison::TreeViewUI_CreateChildNodes() {
  switch (GetBase()->ParameterSourceType()) {
    case pms_Auto:
      TreeViewUI_AddChildClass(AutoParams());
      break;
    case pms_Manuell:
      TreeViewUI_AddChildClass(ManualParams());
      break;
  }
}

// A missing base counts as automatic. The result can be null when the chosen part does not exist.
TVClass_ListComparisonManualParams* TVClass_ListComparison::GetParams() const {
  const TVClass_ListComparisonBase* base = GetBase();
  if (base && base->ParameterSourceType() != pms_Auto) return ManualParams();
  return AutoParams() ? AutoParams()->Params() : nullptr;
}

// With hand-chosen parameters this returns before anything is freed, so it can be called without
// checking the source type first.
void TVClass_ListComparison::CheckAutoParams() {
  const TVClass_ListComparisonBase* base = GetBase();
  TVClass_ListComparisonAutoParams* autoParams = AutoParams();
  if (!base || !autoParams || base->ParameterSourceType() != pms_Auto) return;
  TVClass_ListComparisonManualParams* params = autoParams->Params();
  // The old parameters go before the data type is tested, so an empty data type or a missing
  // element leaves an empty list and not the fields of an earlier choice. Changes made to single
  // generated parameters are lost here.
  params->FreeAll();
  if (base->DataType().isEmpty()) return;
  const auto* element = dynamic_cast<const IVardokGraphicElementar*>(GetParentGraphicElementar());
  if (!element) return;
  QStringList names;
  element->DATA_GetDataTypeFieldNames(base->DataType(), base->ParameterSource(), names, true);
  for (const QString& name : names) {
    // The data type is put before the field name: type "AB" and field "X1" give the parameter
    // "AB:X1". BuildListComparisonParameters forms its sample field names in the same way.
    TVClass_ListComparisonParam* p = params->AddParam(base->DataType() + u':' + name);
    p->SetSensitivity(autoParams->Sensitivity());
    p->SetViewOptListParam(autoParams->ViewOptListParam());
    p->SetViewOptNILParam(autoParams->ViewOptNILParam());
  }
}

// Puts the three sample fields, prefixed with the data type, and then the result fields under one
// group node. The result fields carry no prefix, because their names do not depend on the data
// type.
void TVClass_ListComparison::BuildListComparisonParameters(TVClass_VardokTree* ATree) const {
  if (!ATree) return;
  TVClass_VardokTreeNode* group = ATree->AddNameDescriptorNode(nullptr, quint16(3709), QStringLiteral("CALCPARS"), 131, nullptr);
  const QString prefix = GetBase()->DataType() + u':';
  ATree->AddNameDescriptorNode(group, quint16(6153), prefix + QStringLiteral("SMPNAME"), 110, nullptr);
  ATree->AddNameDescriptorNode(group, quint16(6161), prefix + QStringLiteral("SMPDATE"), 110, nullptr);
  ATree->AddNameDescriptorNode(group, quint16(6167), prefix + QStringLiteral("SMPTIME"), 110, nullptr);
  AddReportCalcFieldNodes(ListComparisonResultFields(), *ATree, group);
}
