#include "graphics/sections/siteplans/site_plan_objects.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/messages.h"
#include "core/real_numbers.h"
#include "data/objects/vardok_object.h"
#include "data/queries/coordinate_transformation.h"
#include "model/framework/collection_options.h"
#include "model/framework/tv_property.h"
#include "model/framework/vardok_files.h"

VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanObject, TV_Vardok, 294,
                       {1, "ProjectID", "TV_PropertyString"},
                       {2, "LocationID", "TV_PropertyInt16"},
                       {3, "ShortName", "TV_PropertyString"},
                       {4, "LongName", "TV_PropertyString"},
                       {5, "XCoord", "TV_PropertyReal"},
                       {6, "YCoord", "TV_PropertyReal"},
                       {7, "XCalcCoord", "TV_PropertyReal"},
                       {8, "YCalcCoord", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanObjects, TV_Vardok, 295, {0, "SitePlanObject", "TVClass_SitePlanObject"})

void TVClass_SitePlanObject::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyInt16>(2);
  InitProperty<TV_PropertyString>(3);
  InitProperty<TV_PropertyString>(4);
  for (qint32 p = 5; p <= 8; ++p) InitProperty<TV_PropertyReal>(p);
}

void TVClass_SitePlanObjects::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SitePlanObject::StaticClass());
}

void TVClass_SitePlanObjects::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(7434);
}

QString TVClass_SitePlanObjects::GetUserClassName() const { return GetMsgText(1408); }

void TVClass_SitePlanObjects::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

void TVClass_SitePlanObjects::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_SitePlanObject::StaticClass();
}

TVClass_SitePlanObject* TVClass_SitePlanObjects::Object(qint32 AIndex) const {
  return dynamic_cast<TVClass_SitePlanObject*>(CollectionItemClass(AIndex));
}

TVClass_SitePlanObject* TVClass_SitePlanObjects::AddObject(const QString& AProjectID, qint16 ALocationID) {
  auto* object = AddClassToCollection<TVClass_SitePlanObject>();
  object->SetProjectID(AProjectID);
  object->SetLocationID(ALocationID);
  return object;
}

void TVClass_SitePlanObject::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  VardokObject = nullptr;
  GraphicObjects = nullptr;
  IsInFinalPlan = false;
}

void TVClass_SitePlanObject::FreeRuntimeData() {
  delete VardokObject;
  VardokObject = nullptr;
  inherited::FreeRuntimeData();
}

void TVClass_SitePlanObject::RefreshDataFromLocation(double AMeridian, const QString& AXCoordField,
                                                     const QString& AYCoordField) {
  if (!VardokObject) return;
  SetShortName(VardokObject->GENDATA_GetShortName());
  SetLongName(VardokObject->GENDATA_GetLongName());
  SetXCoord(VardokObject->GENDATA_GetFieldContentReal(AXCoordField));
  SetYCoord(VardokObject->GENDATA_GetFieldContentReal(AYCoordField));
  double x = XCoord(), y = YCoord();
  if (AMeridian != 0 && std::isfinite(x) && std::isfinite(y))
    ConvertGaussKruegerToMeridian(XCoord(), YCoord(), qint32(std::lround(AMeridian)), x, y);
  SetXCalcCoord(x);
  SetYCalcCoord(y);
}

bool TVClass_SitePlanObject::CheckObjectInFinalPlan(double AMiR, double AMiH, double AMaR, double AMaH, double AScale,
                                                    double ACoordFactor, qint32 APlanXPos, qint32 APlanYPos,
                                                    bool ASouthernHemisphere) {
  const double x = XCalcCoord(), y = YCalcCoord();
  IsInFinalPlan = AMiR <= x && x <= AMaR && AMiH <= y && y <= AMaH;
  if (!IsInFinalPlan) return false;
  qint64 px = 0, py = 0;
  const double dy = ASouthernHemisphere ? y - AMiH : AMaH - y;
  if (!TryRound((x - AMiR) * ACoordFactor / AScale, px) || !TryRound(dy * ACoordFactor / AScale, py) ||
      px + APlanXPos > std::numeric_limits<qint32>::max() || py + APlanYPos > std::numeric_limits<qint32>::max()) {
    IsInFinalPlan = false;
    return false;
  }
  FinalPapX = qint32(APlanXPos + px);
  FinalPapY = qint32(APlanYPos + py);
  return true;
}

void TVClass_SitePlanObject::ChangeSitePlanPosition(qint32, qint32) {}

void TVClass_SitePlanObjects::HandleObjectsChange() {
  std::vector<TVClass_SitePlanObject*> order;
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_SitePlanObject* o = Object(i)) order.push_back(o);
  std::stable_sort(order.begin(), order.end(), [](const TVClass_SitePlanObject* a, const TVClass_SitePlanObject* b) {
    return a->XCoord() > b->XCoord();
  });
  for (TVClass_SitePlanObject* o : order) DeleteChildObject(o);
  for (TVClass_SitePlanObject* o : order) ReInsertObject(o);
  CalcObjectsMinMax();
}

bool TVClass_SitePlanObjects::CalcObjectsMinMax() {
  ObjectsMinR = ObjectsMinH = 1e27;
  ObjectsMaxR = ObjectsMaxH = -1e27;
  if (Count() == 0) return false;
  for (qint32 i = 0; i < Count(); ++i) {
    const TVClass_SitePlanObject* o = Object(i);
    if (!o) continue;
    ObjectsMinR = std::min(ObjectsMinR, o->XCalcCoord());
    ObjectsMaxR = std::max(ObjectsMaxR, o->XCalcCoord());
    ObjectsMinH = std::min(ObjectsMinH, o->YCalcCoord());
    ObjectsMaxH = std::max(ObjectsMaxH, o->YCalcCoord());
  }
  if (CompareReals(ObjectsMinR, ObjectsMaxR) == 0) {
    ObjectsMinR -= 50;
    ObjectsMaxR += 50;
  }
  if (CompareReals(ObjectsMinH, ObjectsMaxH) == 0) {
    ObjectsMinH -= 50;
    ObjectsMaxH += 50;
  }
  return true;
}

TVClass_SitePlanObject* TVClass_SitePlanObjects::ReturnBrg(const QString& APrjID, qint16 ALocID) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_SitePlanObject* o = Object(i);
    if (o && o->ProjectID() == APrjID && o->LocationID() == ALocID) return o;
  }
  return nullptr;
}

void TVClass_SitePlanObjects::CalcFinalPosition(double AMiR, double AMiH, double AMaR, double AMaH, double AScale,
                                                double ACoordFactor, qint32 APlanXPos, qint32 APlanYPos,
                                                bool ASouthernHemisphere) {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_SitePlanObject* o = Object(i);
    if (!o || !o->CheckObjectInFinalPlan(AMiR, AMiH, AMaR, AMaH, AScale, ACoordFactor, APlanXPos, APlanYPos,
                                         ASouthernHemisphere))
      continue;
    o->SymbolRect = o->SymbolDimension.translated(o->FinalPapX, o->FinalPapY);
    o->TextRect = QRect();
    o->TextPosCalculated = false;
    o->HasRemovedGraphicElements = false;
  }
}

void TVClass_SitePlanObjects::ChangeSitePlanPosition(qint32 AOffsetX, qint32 AOffsetY) {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_SitePlanObject* o = Object(i)) o->ChangeSitePlanPosition(AOffsetX, AOffsetY);
}
