/*
 * Registers the two settings classes of a symbol log, creates their properties and child objects,
 * and sets the help ids. The slot numbers tie the registration lists, InitProperties and the
 * accessors together, so a number changed in one place must change in the others too.
 */
#include "graphics/logs/elements/symbol_log_settings.h"

#include "graphics/logs/elements/log_settings_common.h"
#include "drawing/line.h"

VARDOK_IMPLEMENT_CLASS(TVClass_SymbolLogDataSource, TV_Vardok, 200,
                       {1, "DataSource", "TV_PropertyString"},
                       {2, "GroupCode", "TV_PropertyInt16"},
                       {3, "MFrameObjIndex", "TV_PropertyWord16"},
                       {4, "UseComponentData", "TV_PropertyBoolean"},
                       {5, "ShowInLegend", "TV_PropertyBoolean"},
                       {6, "SymbolLogTRC", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVClass_SymbolLog, TV_Vardok, 198,
                       {1, "SymbolLogDataSource", "TVClass_SymbolLogDataSource"},
                       {2, "LineType", "TVClass_Line"})

void TVClass_SymbolLogDataSource::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  // The start value is set only where InitProperty answers true; the frame object starts at 1
  // because its index is 1-based.
  if (InitProperty<TV_PropertyInt16>(2)) SetGroupCode(16);
  if (InitProperty<TV_PropertyWord16>(3)) SetMFrameObjIndex(1);
  InitBoolean(*this, 4, false);
  InitBoolean(*this, 5, true);
  InitProperty<TV_PropertyInt32>(6);
}

void TVClass_SymbolLog::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SymbolLogDataSource>(1, 1);
  InitVardokClass<TVClass_Line>(2, 2);
}

void TVClass_SymbolLog::InitHelp() {
  SetHelpClassID(1317);
  // The line child is used without a test, so InitProperties must have run before.
  LineType()->SetHelpClassID(1319);
}

TVClass_SymbolLogDataSource* TVClass_SymbolLog::SymbolLogDataSource() const {
  return GetObjectAs<TVClass_SymbolLogDataSource>(1);
}
TVClass_Line* TVClass_SymbolLog::LineType() const { return GetObjectAs<TVClass_Line>(2); }
