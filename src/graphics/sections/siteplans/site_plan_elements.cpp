// The elements a site plan generates: scene layers, the symbols, labels and tag lines of
// its objects, the map frame with its grid, and the legend items of the symbols in use.

#include "graphics/sections/siteplans/site_plan.h"
#include "graphics/sections/siteplans/site_plan_objects.h"

void TVClass_SitePlan::CheckSitePlanLayers(TVClass_SitePlanScene* /*AScene*/) {}

QList<qint32> TVClass_SitePlan::GetLayerNumbers(quint32 /*AKinds*/) const { return {}; }

void TVClass_SitePlan::RemoveScene(TVClass_SitePlanScene* /*AScene*/) {}

void TVClass_SitePlan::BuildObjectElements(TVClass_SitePlanObject& /*AObject*/, TVDeviceContext* /*ACalcDC*/) {}

void TVClass_SitePlan::CheckRemoveSceneGraphicObjects(TVClass_SitePlanObject& /*AObject*/) {}

void TVClass_SitePlan::PlaceObjectElements(TVClass_SitePlanObject& /*AObject*/, TVDeviceContext* /*ACalcDC*/) {}

void TVClass_SitePlan::BuildFrameElements() {}

void TVClass_SitePlan::CollectLegendItems() {}

QString TVClass_SitePlan::GetObjectElementName(const TVClass_SitePlanObject& /*AObject*/,
                                               const TVClass_SitePlanScene& /*AScene*/) const {
  return QString();
}

void TVClass_SitePlan::CheckSitePlanObjectsProperties() {}
