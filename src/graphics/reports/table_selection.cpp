#include "graphics/reports/table_selection.h"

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
