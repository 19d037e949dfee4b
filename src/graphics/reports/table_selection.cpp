#include "graphics/reports/table_selection.h"

#include "core/sql_values.h"

VARDOK_IMPLEMENT_CLASS(TVClass_TableSelection, TV_Vardok, 338,
                       {1, "ExpressionMacro", "TV_PropertyString"},
                       {2, "SelectionName", "TV_PropertyString"},
                       {3, "SelectorDefaultParam", "TV_PropertyString"},
                       {4, "AllowQuickConfig", "TV_PropertyBoolean"})

void TVClass_TableSelection::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyByte>(4);
}

quint8 TVClass_TableSelection::ParamType() const { return GetQueryParamKind(ExpressionMacro()); }

QString TVClass_TableSelection::Expression() const {
  return StrReplaceQueryParam(ExpressionMacro(), ParamType(), SelectorDefaultParam());
}

bool TVClass_TableSelection::HasQVSelector(QStringList* AList) const {
  if (!AllowQuickConfig()) return false;
  if (AList) AList->append(SelectionName());
  return true;
}

bool TVClass_TableSelection::HasChangedQVSelector(const QString& ASelectorName, const QString& ASelectorParam) {
  if (!AllowQuickConfig() || SelectionName().compare(ASelectorName, Qt::CaseInsensitive) != 0) return false;
  if (HasParam()) SetSelectorDefaultParam(ASelectorParam);
  else SetExpressionMacro(ASelectorParam);
  return true;
}
