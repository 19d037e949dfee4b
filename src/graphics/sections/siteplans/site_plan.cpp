#include "graphics/sections/siteplans/site_plan.h"

#include "core/messages.h"
#include "data/databases/project_params.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/legend_items.h"
#include "graphics/sections/siteplans/site_plan_objects.h"
#include "model/framework/tv_property.h"
#include "model/framework/vardok_files.h"

VARDOK_IMPLEMENT_CLASS(TVClass_SiteplanCalculationOptions, TV_Vardok, 990)
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlanParams, TV_Vardok, 298,
                       {1, "MapScale", "TV_PropertyReal"},
                       {2, "Meridian", "TV_PropertyReal"},
                       {3, "RoundMapLimits", "TV_PropertyBoolean"},
                       {4, "RoundStep", "TV_PropertyReal"},
                       {5, "SouthernHemisphere", "TV_PropertyBoolean"},
                       {6, "CTPIgnoreLimits", "TV_PropertyBoolean"},
                       {7, "CTPIgnoreOverlapping", "TV_PropertyBoolean"},
                       {8, "CTPMaxTickLen", "TV_PropertyWord16"},
                       {9, "CTPTickToSymbolCenter", "TV_PropertyBoolean"},
                       {10, "XPosition", "TV_PropertyInt32"},
                       {11, "YPosition", "TV_PropertyInt32"},
                       {12, "KonfigurePage", "TV_PropertyBoolean"},
                       {13, "KonfigureProjection", "TV_PropertyBoolean"},
                       {14, "CTPTextAlignToTick", "TV_PropertyBoolean"},
                       {15, "MinRP", "TV_PropertyReal"},
                       {16, "MaxRP", "TV_PropertyReal"},
                       {17, "MinHP", "TV_PropertyReal"},
                       {18, "MaxHP", "TV_PropertyReal"},
                       {19, "CoordFactor", "TV_PropertyReal"},
                       {20, "DefineMapSize", "TV_PropertyBoolean"},
                       {21, "MapSizeX", "TV_PropertyInt32"},
                       {22, "MapSizeY", "TV_PropertyInt32"},
                       {23, "AutoFrame", "TV_PropertyBoolean"},
                       {24, "MapScaleConstrains", "TV_PropertyString"},
                       {25, "XCoordFieldName", "TV_PropertyString"},
                       {26, "YCoordFieldName", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_SitePlan, TV_Vardok, 299,
                       {1, "SitePlanObjects", "TVClass_SitePlanObjects"},
                       {2, "ProjectList", "TVClass_ProjectList"},
                       {3, "SitePlanParams", "TVClass_SitePlanParams"},
                       {4, "SitePlanScenes", "TVClass_SitePlanScenes"},
                       {5, "SitePlanName", "TV_PropertyString"},
                       {6, "UseInLayoutOverview", "TV_PropertyBoolean"},
                       {7, "LegendItems", "TVClass_LegendItems"})

// ---- Calculation options ----------------------------------------------------------------------

void TVClass_SiteplanCalculationOptions::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(7464);
}

QString TVClass_SiteplanCalculationOptions::GetUserClassName() const { return GetMsgText(1469); }

void TVClass_SiteplanCalculationOptions::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

// ---- Parameters -------------------------------------------------------------------------------

void TVClass_SitePlanParams::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyReal>(1)) SetMapScale(25000);
  InitProperty<TV_PropertyReal>(2);
  if (InitProperty<TV_PropertyByte>(3)) SetRoundMapLimits(true);
  if (InitProperty<TV_PropertyReal>(4)) SetRoundStep(1000);
  InitProperty<TV_PropertyByte>(5);
  InitProperty<TV_PropertyByte>(6);
  InitProperty<TV_PropertyByte>(7);
  if (InitProperty<TV_PropertyWord16>(8)) SetCTPMaxTickLen(15);
  if (InitProperty<TV_PropertyByte>(9)) SetCTPTickToSymbolCenter(true);
  InitProperty<TV_PropertyInt32>(10);
  InitProperty<TV_PropertyInt32>(11);
  if (InitProperty<TV_PropertyByte>(12)) SetKonfigurePage(true);
  if (InitProperty<TV_PropertyByte>(13)) SetKonfigureProjection(true);
  if (InitProperty<TV_PropertyByte>(14)) SetCTPTextAlignToTick(true);
  for (qint32 p = 15; p <= 18; ++p) InitProperty<TV_PropertyReal>(p);
  if (InitProperty<TV_PropertyReal>(19)) SetCoordFactor(1);
  InitProperty<TV_PropertyByte>(20);
  if (InitProperty<TV_PropertyInt32>(21)) SetMapSizeX(1000);
  if (InitProperty<TV_PropertyInt32>(22)) SetMapSizeY(1000);
  InitProperty<TV_PropertyByte>(23);
  if (InitProperty<TV_PropertyString>(24)) SetMapScaleConstrains(QStringLiteral("1,2,5"));
  if (InitProperty<TV_PropertyString>(25)) SetXCoordFieldName(QStringLiteral("XCOORD"));
  if (InitProperty<TV_PropertyString>(26)) SetYCoordFieldName(QStringLiteral("YCOORD"));
}

void TVClass_SitePlanParams::CreateRuntimeData() { inherited::CreateRuntimeData(); }

void TVClass_SitePlanParams::FreeRuntimeData() { inherited::FreeRuntimeData(); }

void TVClass_SitePlanParams::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(7436);
}

QString TVClass_SitePlanParams::GetUserClassName() const {
  return GetMsgText(1120) + QStringLiteral(" / ") + GetMsgText(1256);
}

void TVClass_SitePlanParams::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

void TVClass_SitePlanParams::TreeViewUI_CreateChildNodes() {}

double TVClass_SitePlanParams::CalculateMinScale(double, double, double, double) const { return MapScale(); }

bool TVClass_SitePlanParams::SetQVCMapScale(double) { return false; }

void TVClass_SitePlanParams::SetQVCMapStart(double, double) {}

QList<qint64> TVClass_SitePlanParams::AllowedScaleValues() const { return {}; }

// ---- Site plan --------------------------------------------------------------------------------

void TVClass_SitePlan::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SitePlanObjects>(1, 1);
  InitVardokClass<TVClass_ProjectList>(2, 2);
  InitVardokClass<TVClass_SitePlanParams>(3, 3);
  InitVardokClass<TVClass_SitePlanScenes>(4, 4);
  InitProperty<TV_PropertyString>(5);
  InitProperty<TV_PropertyByte>(6);
  InitVardokClass<TVClass_LegendItems>(7, 7);
}

void TVClass_SitePlan::CreateRuntimeData() { inherited::CreateRuntimeData(); }

void TVClass_SitePlan::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(7432);
}

void TVClass_SitePlan::BeforeTVStore() {}

void TVClass_SitePlan::AfterTVStore() {}

QString TVClass_SitePlan::GetUserClassName() const {
  return SitePlanName().isEmpty() ? GetMsgText(2397) : SitePlanName();
}

void TVClass_SitePlan::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

void TVClass_SitePlan::AfterUserDuplicateCollectionItem(TV_Vardok*) {}

void TVClass_SitePlan::BeforeDeleteCollectionItem(TV_Vardok* AItem, bool& AItemRemoved) {
  inherited::BeforeDeleteCollectionItem(AItem, AItemRemoved);
}

void TVClass_SitePlan::TreeViewUI_CreateChildNodes() {}

bool TVClass_SitePlan::BuildParameterTree(TV_Vardok*, qint32, TVClass_VardokTree*, QString& AInfoHint) {
  AInfoHint.clear();
  return true;
}

void TVClass_SitePlan::ChangeInternalDocumentLinks(TV_Vardok*) {}

void TVClass_SitePlan::SceneAdded(TV_Vardok*) {}

TVClass_SitePlanObjects* TVClass_SitePlan::SitePlanObjects() const { return GetObjectAs<TVClass_SitePlanObjects>(1); }
TVClass_ProjectList* TVClass_SitePlan::ProjectList() const { return GetObjectAs<TVClass_ProjectList>(2); }
TVClass_LegendItems* TVClass_SitePlan::LegendItems() const { return GetObjectAs<TVClass_LegendItems>(7); }

TVClass_Graphic* TVClass_SitePlan::GetGraphic() const { return nullptr; }
TVClass_GraphicObjects* TVClass_SitePlan::GetGraphicObjects() const { return nullptr; }
bool TVClass_SitePlan::IsMasterSitePlan() const { return true; }
bool TVClass_SitePlan::UsesLayoutOverviewObjects() const { return false; }

TVClass_SitePlanObject* TVClass_SitePlan::AddSitePlanObject(const TVClass_ProjectParams&, qint16) { return nullptr; }
void TVClass_SitePlan::ObjectsFromLayoutOverview(const TVClass_VQResult*) {}
void TVClass_SitePlan::ObjectsFromTable(TVClass_Database*, const TVClass_Table*) {}
void TVClass_SitePlan::LoadSitePlanObjects() {}
void TVClass_SitePlan::ClearSitePlan() {}
void TVClass_SitePlan::TransGauss() {}
void TVClass_SitePlan::GetGenDataFieldNames(QStringList&) const {}
void TVClass_SitePlan::SitePlanStartStop() {}
bool TVClass_SitePlan::CanBreakoff() const { return false; }
void TVClass_SitePlan::BeforeDelete() {}
void TVClass_SitePlan::CheckSitePlanObjects(TSitePlanChangeFlag) {}
void TVClass_SitePlan::CheckSitePlanPositions(TSitePlanChangeFlag) {}
void TVClass_SitePlan::SetSitePlanPosition(qint32, qint32) {}
bool TVClass_SitePlan::AllowPreparePage() const { return false; }
void TVClass_SitePlan::PreparePage() {}
void TVClass_SitePlan::SetFrameToObjectMax() {}
void TVClass_SitePlan::FrameChanged() {}
void TVClass_SitePlan::CalculateAutoScale() {}
void TVClass_SitePlan::CalcMapFrame() {}
void TVClass_SitePlan::CalcFinalFrame() {}
void TVClass_SitePlan::CalcPlanSize() {}
bool TVClass_SitePlan::AllowRoundCorners() const { return true; }
TV_Vardok* TVClass_SitePlan::QView_IAmQVClassHandler(TV_Vardok*) { return nullptr; }
bool TVClass_SitePlan::QView_PrepareConfigClass(TV_Vardok*) { return false; }
void TVClass_SitePlan::QView_ParametersChanged() {}
void TVClass_SitePlan::QView_DoPropChange(TV_Vardok*, qint32) {}
void TVClass_SitePlan::LoadObjectData(TVClass_Database&, TVClass_SitePlanObject&) {}
