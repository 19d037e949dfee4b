#include "graphics/logs/elements/draw_log.h"

#include <cmath>

#include "core/messages.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/log_element_names.h"
#include "graphics/logs/elements/log_settings.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "model/dictionaries/id_list.h"
#include "model/framework/vardok_files.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DrawLog, TVClass_GraphicElementar, 178,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "LogParams", "TVClass_Log"})

// ---- Model object ------------------------------------------------------------------------------

void TVClass_DrawLog::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
  InitVardokClass<TVClass_Log>(2, 2);
}

void TVClass_DrawLog::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  TRCBSWide = 100;
  FGraphicADCs = std::make_unique<TADCGraphicADCs>();
  FLegendItems.reset(static_cast<TVClass_LegendItems*>(
      TV_Vardok::CreateLocal(TVClass_LegendItems::StaticClass()).release()));
}

void TVClass_DrawLog::FreeRuntimeData() {
  ClearElementPictures();
  FGraphicADCs.reset();
  FLegendItems.reset();
  inherited::FreeRuntimeData();
}

void TVClass_DrawLog::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawLog);
}

void TVClass_DrawLog::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(2454);
  if (TVClass_GraphicBasic* b = Basic()) b->SetHelpClassID(2456);
}

QString TVClass_DrawLog::GetUserClassName() const { return MasterMarked(ElementOrKindName(*this, 1064), IsMaster); }

void TVClass_DrawLog::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

TV_Vardok* TVClass_DrawLog::TreeViewUI_DefaultClass() { return FindParentClassChild(TVClass_ScaleParams::StaticClass()); }

TVClass_Log* TVClass_DrawLog::LogParams() const { return GetObjectAs<TVClass_Log>(2); }

// ---- Element (bodies follow) -----------------------------------------------------------------------

void TVClass_DrawLog::GetProblemInfo(TVL_ProblemInfo& ProblemInfo) { GetProblemInfoFrameObjects(ProblemInfo); }

QRect TVClass_DrawLog::CalculateScreenRefreshRectangle() const { return inherited::CalculateScreenRefreshRectangle(); }

void TVClass_DrawLog::LoadSgnSymTabs(const QString&) {
  if (TVClass_Log* p = LogParams()) p->LoadSgnSymTabs();
}

void TVClass_DrawLog::DrawToDevice(TVDeviceContext*, TV_Vardok*, const TWO_System&, TVL_DrawOptions&) {}

void TVClass_DrawLog::CalcWorldCoord() { inherited::CalcWorldCoord(); }

void TVClass_DrawLog::CalcDraw(TVDeviceContext* CalcDC) { inherited::CalcDraw(CalcDC); }

QString TVClass_DrawLog::GetObjName() const { return GetMsgText(1064); }

void TVClass_DrawLog::ClearElementPictures() {
  FLayerPics.reset();
  FWellPics.reset();
  FComponentPics.reset();
  FSubLayerTexts.reset();
  FLayerTexts.reset();
  if (FGraphicADCs) FGraphicADCs->Clear();
}

void TVClass_DrawLog::CreateElementPictures() { ClearElementPictures(); }

QString TVClass_DrawLog::INFO_GetDepthUnitSymbol() const { return QStringLiteral("m"); }
double TVClass_DrawLog::GetMinTiefe() const { return 0; }
double TVClass_DrawLog::GetMaxTiefe() const { return 0; }
double TVClass_DrawLog::GetMaxTiefeParams() const { return 0; }
bool TVClass_DrawLog::HasPict() const { return FLayerPics != nullptr; }
qint32 TVClass_DrawLog::PictCount() const { return FLayerPics ? FLayerPics->Count() : 0; }
double TVClass_DrawLog::PictLG(qint32) const { return 0; }
double TVClass_DrawLog::PictHG(qint32) const { return 0; }
void TVClass_DrawLog::GetSumAndMae(double& SumM, double& Maecht) const { SumM = Maecht = 0; }
bool TVClass_DrawLog::UseAbsoluteTiefenText() const { return false; }
bool TVClass_DrawLog::UseAngleTiefenText() const { return false; }
qint32 TVClass_DrawLog::CalculateBasePX(const TWO_System&) { return 50; }
qint32 TVClass_DrawLog::CalculateBasePY(const TWO_System&) { return 0; }
quint8 TVClass_DrawLog::PrepareCalculation(const TWO_System&) { return 0; }

bool TVClass_DrawLog::CalculatePlace(TVDeviceContext*, const TWO_System&, qint32, double, QString& TheText) {
  TheText.clear();
  return true;
}

bool TVClass_DrawLog::CalculatePlace(TVDeviceContext* CalcDC, const TWO_System& World, qint32 PictIndex,
                                     double Length, qint32&) {
  QString text;
  return CalculatePlace(CalcDC, World, PictIndex, Length, text);
}

qint32 TVClass_DrawLog::CALC_GetYBaseOffset() const { return 0; }
void TVClass_DrawLog::LEGEND_FinalCalculation() {}
TVClass_LegendItems* TVClass_DrawLog::LEGEND_GetItems() const { return FLegendItems.get(); }

TVClass_LoadedVardokObject* TVClass_DrawLog::DATA_GetObject(qint32 AObjectIndex) const {
  return inherited::DATA_GetObject(AObjectIndex);
}

void TVClass_DrawLog::MFrameGetUsedObjects(TV_Vardok*) {}

// ---- Settings ------------------------------------------------------------------------------------

qint32 TVClass_DrawLog::WideForText() const { return 0; }
QString TVClass_DrawLog::GetLayerText(qint32) const { return QString(); }
QString TVClass_DrawLog::GetDefaultTextMacro() const { return QString(); }
QString TVClass_DrawLog::GetBoreholeVersionName() const { return QString(); }
QString TVClass_DrawLog::GetLayerDataSourceDesc() const { return QString(); }
QString TVClass_DrawLog::GetLayerTableDesc() const { return QString(); }
void TVClass_DrawLog::GetSignSymbolTables(QString& SignDesc, QString& SymbDesc) {
  SignDesc.clear();
  SymbDesc.clear();
}
bool TVClass_DrawLog::DrawsAsTableOrDocuments() const { return false; }
bool TVClass_DrawLog::IsGridTable() const { return false; }
bool TVClass_DrawLog::IsShapeTable() const { return false; }
bool TVClass_DrawLog::DrawsDataTexts() const { return false; }
bool TVClass_DrawLog::DrawsDepthTexts() const { return false; }
bool TVClass_DrawLog::LogEndsAboveTableDepth() const { return false; }
bool TVClass_DrawLog::IsTableDrawType() const { return false; }
bool TVClass_DrawLog::BuildsFromDocuments() const { return false; }
bool TVClass_DrawLog::SignSourceIsQuery() const { return false; }
void TVClass_DrawLog::ResolveLogStyle() {}
quint8 TVClass_DrawLog::GetDefaultTRC() const { return 0; }

// ---- Pictures ------------------------------------------------------------------------------------

void TVClass_DrawLog::CreateLayerPictures() {}
void TVClass_DrawLog::CreateLayerTexts() {}
void TVClass_DrawLog::ReduceLayers() {}
void TVClass_DrawLog::RecalcBoreholeAngle() {}
void TVClass_DrawLog::CalcElevations(double) {}
TVClass_SVQ_LayerQuery* TVClass_DrawLog::LoadLayerQueryClass() { return nullptr; }
bool TVClass_DrawLog::QueryMakesLayerTexts() const { return false; }
TVClass_VardokObject* TVClass_DrawLog::StoredObject() const { return nullptr; }
TVClass_VardokObjectGraphics* TVClass_DrawLog::ObjectGraphics() const { return nullptr; }
const TVClass_TableStructure* TVClass_DrawLog::LayerTableStructure() const { return nullptr; }
void TVClass_DrawLog::CalcMergedLayerPictures() {}
void TVClass_DrawLog::CalcQueryLayerPictures() {}
void TVClass_DrawLog::CalcComponentPictures() {}
void TVClass_DrawLog::CalcFilterPictures() {}
