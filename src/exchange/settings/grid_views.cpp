#include "exchange/settings/grid_views.h"

#include "core/messages.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VardokCxColumn, TV_Vardok, 1081,
                       {1, "FieldName", "TV_PropertyString"},
                       {2, "ColIndex", "TV_PropertyInt32"},
                       {3, "Visible", "TV_PropertyByte"},
                       {4, "Width", "TV_PropertyInt32"},
                       {5, "GroupIndex", "TV_PropertyInt32"},
                       {6, "SortOrder", "TV_PropertyByte"},
                       {7, "SortIndex", "TV_PropertyInt32"},
                       {8, "FooterSummaryKind", "TV_PropertyByte"},
                       {9, "UserEditUnitSymbol", "TV_PropertyString"},
                       {10, "UserEditUnitDecimals", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokCxColumns, TV_Vardok, 1082,
                       {0, "Column", "TVClass_VardokCxColumn"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokCxView, TV_Vardok, 1083,
                       {1, "ViewName", "TV_PropertyString"},
                       {2, "Columns", "TVClass_VardokCxColumns"},
                       {3, "Filter", "TVClass_VardokCxFilter"},
                       {4, "FilterActive", "TV_PropertyByte"},
                       {5, "MRUFilters", "TVClass_VardokCxFilters"},
                       {6, "FooterVisible", "TV_PropertyByte"},
                       {7, "GroupByBoxVisible", "TV_PropertyByte"},
                       {8, "ShortNamesInHeader", "TV_PropertyByte"},
                       {9, "FieldUnitsInHeader", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokCxFilter, TV_Vardok, 1084,
                       {1, "FilterHex", "TV_PropertyString"},
                       {2, "FilterText", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokCxFilters, TV_Vardok, 1085,
                       {0, "Filter", "TVClass_VardokCxFilter"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokCxViews, TV_Vardok, 1086,
                       {0, "View", "TVClass_VardokCxView"})
VARDOK_IMPLEMENT_CLASS(TVClass_VardokCxUserView, TV_Vardok, 1087,
                       {1, "RelationName", "TV_PropertyString"},
                       {2, "Views", "TVClass_VardokCxViews"},
                       {3, "LastView", "TV_PropertyString"})

// ---- Columns --------------------------------------------------------------------------------

void TVClass_VardokCxColumn::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyInt32>(2);
  if (InitProperty<TV_PropertyByte>(3)) SetVisible(true);
  if (InitProperty<TV_PropertyInt32>(4)) SetWidth(-1);
  if (InitProperty<TV_PropertyInt32>(5)) SetGroupIndex(-1);
  if (InitProperty<TV_PropertyByte>(6)) SetSortOrder(gcx_soNone);
  if (InitProperty<TV_PropertyInt32>(7)) SetSortIndex(-1);
  if (InitProperty<TV_PropertyByte>(8)) SetFooterSummaryKind(gcx_skNone);
  InitProperty<TV_PropertyString>(9);
  InitProperty<TV_PropertyByte>(10);
}

TVardokVariant TVClass_VardokCxColumn::GetSortValue() const { return TVardokVariant(ColIndex()); }

TVardokCxSortOrder TVClass_VardokCxColumn::GetSortOrder() const {
  const quint8 v = GetPVByte(6);
  return v <= gcx_soDescending ? static_cast<TVardokCxSortOrder>(v) : gcx_soNone;
}

TVardokCxSummaryKind TVClass_VardokCxColumn::GetFooterSummaryKind() const {
  const quint8 v = GetPVByte(8);
  return v <= gcx_skAverage ? static_cast<TVardokCxSummaryKind>(v) : gcx_skNone;
}

void TVClass_VardokCxColumns::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VardokCxColumn::StaticClass());
}

void TVClass_VardokCxColumns::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VardokCxColumn::StaticClass();
}

void TVClass_VardokCxColumns::AfterTVLoad() {
  inherited::AfterTVLoad();
  SortUp(false);
}

TVClass_VardokCxColumn* TVClass_VardokCxColumns::Column(qint32 Index) const {
  return dynamic_cast<TVClass_VardokCxColumn*>(CollectionItemClass(Index));
}

TVClass_VardokCxColumn* TVClass_VardokCxColumns::AddColumn(const QString& AFieldName) {
  auto* column = AddClassToCollection<TVClass_VardokCxColumn>();
  column->SetFieldName(AFieldName);
  return column;
}

// ---- Filters --------------------------------------------------------------------------------

void TVClass_VardokCxFilter::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
}

void TVClass_VardokCxFilters::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VardokCxFilter::StaticClass());
}

void TVClass_VardokCxFilters::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VardokCxFilter::StaticClass();
}

// ---- Views ----------------------------------------------------------------------------------

void TVClass_VardokCxView::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_VardokCxColumns>(2);
  InitVardokClass<TVClass_VardokCxFilter>(3);
  InitProperty<TV_PropertyByte>(4);
  InitVardokClass<TVClass_VardokCxFilters>(5);
  InitProperty<TV_PropertyByte>(6);
  InitProperty<TV_PropertyByte>(7);
  InitProperty<TV_PropertyByte>(8);
  if (InitProperty<TV_PropertyByte>(9)) SetFieldUnitsInHeader(true);
}

QString TVClass_VardokCxView::GetGUIViewName() const {
  return GetIsAutoSaveUserView() ? GetMsgTextInAngles(8808) : ViewName();
}

QString TVClass_VardokCxView::GetHeaderNamesMenuCaption() const {
  return GetMsgTextCapitalized(ShortNamesInHeader() ? 6301 : 6312);
}

QString TVClass_VardokCxView::GetHeaderUnitsMenuCaption() const {
  return GetMsgTextCapitalized(FieldUnitsInHeader() ? 5291 : 5290);
}

void TVClass_VardokCxView::Reset() {
  const QString name = ViewName();
  const bool shortNames = ShortNamesInHeader();
  const bool units = FieldUnitsInHeader();
  ResetVardokClass(TVClass_VardokCxColumns::StaticClass(), 2);
  ResetVardokClass(TVClass_VardokCxFilter::StaticClass(), 3);
  ResetVardokClass(TVClass_VardokCxFilters::StaticClass(), 5);
  SetFilterActive(false);
  SetFooterVisible(false);
  SetGroupByBoxVisible(false);
  SetViewName(name);
  SetShortNamesInHeader(shortNames);
  SetFieldUnitsInHeader(units);
}

void TVClass_VardokCxViews::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VardokCxView::StaticClass());
}

void TVClass_VardokCxViews::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_VardokCxView::StaticClass();
}

TVClass_VardokCxView* TVClass_VardokCxViews::View(qint32 Index) const {
  return dynamic_cast<TVClass_VardokCxView*>(CollectionItemClass(Index));
}

void TVClass_VardokCxViews::GetViewNames(TVardokStringList& AList, bool AWithAutomaticView) const {
  AList.Clear();
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VardokCxView* view = View(i);
    if (!view || (view->GetIsAutoSaveUserView() && !AWithAutomaticView)) continue;
    AList.Add(view->GetGUIViewName(), view);
  }
}

// ---- User view ------------------------------------------------------------------------------

void TVClass_VardokCxUserView::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_VardokCxViews>(2);
  InitProperty<TV_PropertyString>(3);
}

TSTMIdf TVClass_VardokCxUserView::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_VardokCxUserView;
}

TVClass_VardokCxView* TVClass_VardokCxUserView::FindView(const QString& AName) const {
  const TVClass_VardokCxViews* views = GetViews();
  for (qint32 i = 0; views && i < views->Count(); ++i) {
    TVClass_VardokCxView* view = views->View(i);
    if (view && view->ViewName().compare(AName, Qt::CaseInsensitive) == 0) return view;
  }
  return nullptr;
}

void TVClass_VardokCxUserView::DeleteView(const QString& AName) {
  if (TVClass_VardokCxView* view = FindView(AName)) GetViews()->FreeCollectionItem(view);
}

TVClass_VardokCxView* TVClass_VardokCxUserView::DefaultViewNeeded() { return ViewNeeded(QString()); }

TVClass_VardokCxView* TVClass_VardokCxUserView::ViewNeeded() {
  TVClass_VardokCxView* automatic = DefaultViewNeeded();
  TVClass_VardokCxView* last = LastView().isEmpty() ? nullptr : FindView(LastView());
  return last ? last : automatic;
}

TVClass_VardokCxView* TVClass_VardokCxUserView::ViewNeeded(const QString& AName) {
  if (TVClass_VardokCxView* view = FindView(AName)) return view;
  auto* view = GetViews()->AddClassToCollection<TVClass_VardokCxView>();
  view->SetViewName(AName);
  return view;
}
