#include "graphics/logs/elements/draw_well.h"

#include <cmath>
#include <limits>

#include "graphics/elements/quick_view_elements.h"
#include "graphics/logs/elements/log_element_names.h"
#include "graphics/logs/elements/well_settings.h"

VARDOK_IMPLEMENT_CLASS(TVClass_DrawWell, TVClass_GraphicElementar, 264,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "WellParams", "TVClass_Well"})

void TVClass_DrawWell::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
  InitVardokClass<TVClass_Well>(2, 2);
}

void TVClass_DrawWell::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  MaxWellDiameter = 0;
}

void TVClass_DrawWell::AfterInitProperties() {
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawWell);
  inherited::AfterInitProperties();
}

void TVClass_DrawWell::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(1327);
  if (TVClass_GraphicBasic* b = Basic()) b->SetHelpClassID(1328);
}

QString TVClass_DrawWell::GetUserClassName() const { return MasterMarked(ElementOrKindName(*this, 1065), IsMaster); }

QString TVClass_DrawWell::GetObjName() const { return MasterMarked(GetMsgText(1065), IsMaster); }

TVClass_Well* TVClass_DrawWell::WellParams() const { return GetObjectAs<TVClass_Well>(2); }

TVClass_WellHorScale* TVClass_DrawWell::WellHorScale() const {
  const TVClass_Well* w = WellParams();
  return w ? w->WellHorScale() : nullptr;
}

bool TVClass_DrawWell::SetNewHorScale(QRect& UpRect) {
  TVClass_WellHorScale* hs = WellHorScale();
  TVClass_GraphicBasic* b = Basic();
  if (!CalcOK || !hs || !b || !hs->ParamsChanged()) return false;
  UpRect = ExtR;
  const qint32 diameter = qint32(std::nearbyint(MaxWellDiameter));
  const qint32 previous = hs->CalculatePreviousWidth(diameter);
  const qint32 current = hs->CalculateCurrentWidth(diameter);
  const qint32 d = (current - previous) / 2;
  b->SetXPos(b->XPos() - d);
  b->SetXWide(b->XWide() + d);
  SetExtention();
  UpRect = UpRect.united(ExtR);
  hs->SetLastGraphicWidth(qint16(current));
  hs->SaveParams();
  return true;
}

bool TVClass_DrawWell::SetNewHorScale() {
  QRect r;
  return SetNewHorScale(r);
}

TV_Vardok* TVClass_DrawWell::QView_IAmQVClassHandler(TV_Vardok* AConfig) {
  return dynamic_cast<TVClass_QVC_ScaleParamsHorScale*>(AConfig) ? this : nullptr;
}

bool TVClass_DrawWell::QView_PrepareConfigClass(TV_Vardok* AConfig) {
  auto* config = dynamic_cast<TVClass_QVC_ScaleParamsHorScale*>(AConfig);
  const TVClass_WellHorScale* hs = WellHorScale();
  if (!config || !hs) return false;
  config->SetScale(hs->Scale());
  return true;
}

void TVClass_DrawWell::QView_DoPropChange(TV_Vardok* AConfig) {
  const auto* config = dynamic_cast<const TVClass_QVC_ScaleParamsHorScale*>(AConfig);
  TVClass_WellHorScale* hs = WellHorScale();
  if (!config || !hs || hs->UseConstantWide()) return;
  // The stored scale has 16 bits: a larger one would wrap to a wrong width, 0
  // has no width.
  if (config->Scale() < 1 || config->Scale() > std::numeric_limits<quint16>::max()) return;
  // All values in force now are the previous ones, not only the scale: after
  // loading, the saved copies are still empty and would give a wrong previous
  // width.
  hs->SaveParams();
  hs->SetScale(quint16(config->Scale()));
  SetNewHorScale();
  PropertyChangeCalcDrawPictDC();
}
