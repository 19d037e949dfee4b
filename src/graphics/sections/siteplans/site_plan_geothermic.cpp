// The master site plan of a geothermic portal layout shows the boreholes the evaluation used.

#include "graphics/sections/siteplans/site_plan.h"

void TVClass_SitePlan::ShowGeothermicSearchResult(TVClass_Database* ADatabase, const TVClass_Table& AObjects,
                                                  const QString& AXField, const QString& AYField, double AX,
                                                  double AY, double ADistance) {
  TVClass_SitePlanParams* params = SitePlanParams();
  params->SetXCoordFieldName(AXField);
  params->SetYCoordFieldName(AYField);
  ObjectsFromTable(ADatabase, &AObjects);
  params->SetMinRP(AX - ADistance);
  params->SetMaxRP(AX + ADistance);
  params->SetMinHP(AY - ADistance);
  params->SetMaxHP(AY + ADistance);
  FrameChanged();
  CheckSitePlanObjects(sitecfl_AddObjects);
}
