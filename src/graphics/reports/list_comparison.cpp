#include "graphics/reports/list_comparison.h"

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

void TVClass_ListComparisonBase::InitProperties() {
  inherited::InitProperties();
  const bool fresh = InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  // A definition stored before the source type existed keeps its hand-chosen list.
  if (InitProperty<TV_PropertyByte>(4)) SetParameterSourceType(fresh ? pms_Auto : pms_Manuell);
  InitProperty<TV_PropertyString>(5);
}

void TVClass_ListComparisonParam::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetSensitivity(100);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(4);
}

void TVClass_ListComparisonManualParams::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_ListComparisonParam::StaticClass());
}

void TVClass_ListComparisonManualParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_ListComparisonParam::StaticClass();
}

TVClass_ListComparisonParam* TVClass_ListComparisonManualParams::Param(qint32 AIndex) const {
  return dynamic_cast<TVClass_ListComparisonParam*>(CollectionItemClass(AIndex));
}

TVClass_ListComparisonParam* TVClass_ListComparisonManualParams::AddParam(const QString& AParameterName) {
  auto* p = AddClassToCollection<TVClass_ListComparisonParam>();
  p->SetParameterName(AParameterName);
  return p;
}

void TVClass_ListComparisonAutoParams::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_ListComparisonManualParams>(1, 0);
  if (InitProperty<TV_PropertyByte>(2)) SetPVByte(2, 100);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyByte>(4);
}

void TVClass_ListComparison::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_ListComparisonBase>(1, 0);
  InitVardokClass<TVClass_ListComparisonManualParams>(2, 0);
  InitVardokClass<TVClass_ListComparisonAutoParams>(3, 0);
}

TVClass_ListComparisonManualParams* TVClass_ListComparison::GetParams() const {
  const TVClass_ListComparisonBase* base = GetBase();
  if (base && base->ParameterSourceType() == pms_Manuell) return ManualParams();
  return AutoParams() ? AutoParams()->Params() : nullptr;
}
