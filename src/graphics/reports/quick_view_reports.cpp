/*
 * Creates the two stored texts of each quick-view class and gives the values that are not stored a
 * fresh start.
 */
#include "graphics/reports/quick_view_reports.h"

VARDOK_IMPLEMENT_CLASS(TVClass_QVC_ListComparison, TVClass_QVC_Elementar, 450,
                       {1, "ListGroup", "TV_PropertyString"},
                       {2, "Listname", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_MesProgram, TVClass_QVC_Elementar, 1070,
                       {1, "DatType", "TV_PropertyString"},
                       {2, "MesProgram", "TV_PropertyString"})

void TVClass_QVC_ListComparison::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
}

void TVClass_QVC_ListComparison::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  StateIndex = 0;
  // Not a declared property, so it starts empty and has to be set again for each object.
  DataType.clear();
}

void TVClass_QVC_MesProgram::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
}

void TVClass_QVC_MesProgram::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  StateIndex = 0;
  // Starts as true; TVClass_Report::GetMesProgram supplies false for list comparisons.
  WithDatTypeSelect = true;
}
