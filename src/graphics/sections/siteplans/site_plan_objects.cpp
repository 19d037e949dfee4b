#include "graphics/sections/siteplans/site_plan_objects.h"

#include "core/messages.h"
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

void TVClass_SitePlanObject::CreateRuntimeData() { inherited::CreateRuntimeData(); }

void TVClass_SitePlanObject::FreeRuntimeData() { inherited::FreeRuntimeData(); }

void TVClass_SitePlanObject::RefreshDataFromLocation(double, const QString&, const QString&) {}

bool TVClass_SitePlanObject::CheckObjectInFinalPlan(double, double, double, double, double, double, qint32, qint32,
                                                    bool) {
  IsInFinalPlan = false;
  return false;
}

void TVClass_SitePlanObject::ChangeSitePlanPosition(qint32, qint32) {}

void TVClass_SitePlanObjects::HandleObjectsChange() { CalcObjectsMinMax(); }

bool TVClass_SitePlanObjects::CalcObjectsMinMax() { return false; }

TVClass_SitePlanObject* TVClass_SitePlanObjects::ReturnBrg(const QString& APrjID, qint16 ALocID) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_SitePlanObject* o = Object(i);
    if (o && o->ProjectID() == APrjID && o->LocationID() == ALocID) return o;
  }
  return nullptr;
}

void TVClass_SitePlanObjects::CalcFinalPosition(double, double, double, double, double, double, qint32, qint32, bool) {}

void TVClass_SitePlanObjects::ChangeSitePlanPosition(qint32 AOffsetX, qint32 AOffsetY) {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_SitePlanObject* o = Object(i)) o->ChangeSitePlanPosition(AOffsetX, AOffsetY);
}
