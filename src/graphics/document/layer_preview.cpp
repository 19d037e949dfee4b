// A small document that shows how one layer description record would be drawn: a
// narrow log column in a single-object frame on a page of 200 by 202 page units,
// over a near-white background. The template log of a draw table comes from the
// installation's layout "LAYERPREVIEW.VLO"; the preview works without it.

#include "graphics/document/layer_preview.h"

#include <QFileInfo>

#include "framework/config/system_config.h"
#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/process_values.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_element_walk.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_unit_systems.h"
#include "graphics/elements/scale_params.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "model/database/progress_action.h"
#include "framework/persistent/class_registry.h"

using namespace graphic_walk;

namespace {
TVClass_GraphicElementar* AddByName(TVClass_GraphicObjects* AList, const char* AClassName) {
  const TV_VardokClass c = GetVardokClass(GetVardokClassGUID(QString::fromLatin1(AClassName)));
  return c && AList ? dynamic_cast<TVClass_GraphicElementar*>(AList->AddClassToCollection(c)) : nullptr;
}

// The first single-object frame of the list; nil when none.
TVClass_GraphicGroup* FirstSingleFrame(const TVClass_GraphicObjects* AList) {
  TVClass_GraphicGroup* found = nullptr;
  ForList(AList, [&](TVClass_GraphicElementar* e) {
    if (!found && e->Basic() && e->Basic()->Ident() == VLOT_SObjectFrame) found = dynamic_cast<TVClass_GraphicGroup*>(e);
  });
  return found;
}

// The first log element of the frame, optionally the one named after the draw table.
TVClass_GraphicElementar* FrameLog(const TVClass_GraphicGroup* AFrame, const QString& AName = QString()) {
  TVClass_GraphicElementar* found = nullptr;
  ForList(AFrame ? AFrame->GroupObjects() : nullptr, [&](TVClass_GraphicElementar* e) {
    if (found || !e->Basic() || e->Basic()->Ident() != VLOT_DrawLog) return;
    if (AName.isNull() || e->Basic()->ElementName().compare(AName, Qt::CaseInsensitive) == 0) found = e;
  });
  return found;
}

QString TemplateFileName() {
  const QString folder = VardokConfig ? VardokConfig->ConfigSystem()->SyslibFolder() : QString();
  return folder.isEmpty() ? QString() : IncludeTrailingPathDelimiter(folder) + QStringLiteral("LAYERPREVIEW.VLO");
}
}  // namespace

void TVClass_Graphic::LayerPreview_Prepare() {
  TVClass_GraphicObjects* top = GetGraphicObjects();
  FLayerPreviewTemplateLog = nullptr;
  FLayerPreviewTemplate.reset();
  G4_ResetAllSelection();
  top->FreeAll();
  if (TVClass_GraphicPage* page = GetGraphicPageClass(); page && page->GetPageParams()) {
    page->GetPageParams()->SetPageSizeX(200);
    page->GetPageParams()->SetPageSizeY(202);
  }
  const quint8 layer = ActLayer();
  auto* background = top->AddClassToCollection<TVClass_DrawRectangle>();
  background->SetElementPosition(0, -5, 200, 206);
  background->Basic()->SetLayer(layer);
  background->Basic()->SetAnchorType(at_Center);
  if (TVClass_SignOutLine* s = background->SignOutLine()) {
    s->SetSolidSingleColor(0xFFFFFE);  // RGB 254, 255, 255
    if (s->GetOutLine()) s->GetOutLine()->SetStyle(0);
  }
  if (auto* frame = AddByName(top, "TVClass_SObjectFrame")) {
    frame->SetElementPosition(0, 0, 200, 200);
    frame->Basic()->SetLayer(layer);
    frame->Basic()->SetAnchorType(at_Center);
    if (auto* log = AddByName(MembersOf(frame), "TVClass_DrawLog")) {
      log->SetElementPosition(15, 0, 200, 200);
      log->Basic()->SetLayer(layer);
      log->Basic()->SetAnchorType(at_Center);
    }
  }
  CalcAllDraw();
}

void TVClass_Graphic::LayerPreview_Init(TV_Vardok* AObject, const QString& ADrawTable, qint32 ATranslation) {
  FLayerPreviewTemplateLog = nullptr;
  FLayerPreviewTemplate.reset();
  const QString file = TemplateFileName();
  if (!file.isEmpty() && QFileInfo(file).isFile()) {
    auto templ = TVClass_Graphic::CreateRoot();
    try {
      templ->LoadFromFileExt(file);
      FLayerPreviewTemplateLog = FrameLog(FirstSingleFrame(templ->GetGraphicObjects()), ADrawTable);
      FLayerPreviewTemplate = std::move(templ);
    } catch (const std::exception&) {
      // The preview goes on without a template.
      FLayerPreviewTemplateLog = nullptr;
    }
  }
  TVClass_GraphicGroup* frame = FirstSingleFrame(GetGraphicObjects());
  if (frame) {
    if (TVClass_ScaleParams* scale = frame->INFO_GetScaleParams()) {
      scale->SetAutoScale(false);
      scale->SetScale(100);
    }
    auto* f = dynamic_cast<IVardokLayerPreviewFrame*>(frame);
    if (auto* log = dynamic_cast<IVardokLayerPreviewLog*>(FrameLog(frame)))
      log->LayerPreview_Init(f ? f->LayerPreview_ObjectTypeDesc(AObject) : QString(), ADrawTable, ATranslation,
                             FLayerPreviewTemplateLog);
    // The frame keeps its own failures: a preview without its object shows the empty column.
    if (f) f->LayerPreview_ConnectObject(AObject);
  }
  // The template document stays while the template log is answered (until the next
  // initialisation or preparation), so that the pointer never outlives its document.
  if (frame) CalcAllDraw();
}

QString TVClass_Graphic::LayerPreview_GetMacro(qint32 ATranslation) {
  auto* log = dynamic_cast<IVardokLayerPreviewLog*>(FrameLog(FirstSingleFrame(GetGraphicObjects())));
  if (!log) return QString();
  log->LayerPreview_SetTextTRC(ATranslation);
  return log->LayerPreview_GetMacro();
}

void TVClass_Graphic::LayerPreview_Change(TV_Vardok* AObject, const QString& ADataTable, const QString& ADrawTable,
                                          TV_Vardok* ALayers, qint32 ARecord, qint32 ATranslation) {
  if (TVClass_GraphicUnitSystems* units = GetGraphicUnitSystems())
    units->SetDefaultUnitSystem(CurrentUnitSystemID());
  TVClass_GraphicGroup* frame = FirstSingleFrame(GetGraphicObjects());
  if (!frame) return;
  QString token;
  SetGlobalActionToken(true, token);
  try {
    auto* f = dynamic_cast<IVardokLayerPreviewFrame*>(frame);
    TVClass_GraphicElementar* log = FrameLog(frame);
    if (f && log && f->LayerPreview_HasObject()) {
      if (auto* preview = dynamic_cast<IVardokLayerPreviewLog*>(log)) preview->LayerPreview_SetTextTRC(ATranslation);
      const double height = (GetPageSizeY() - 2) / 100.0;
      f->LayerPreview_ChangeLayer(AObject, ADataTable, ADrawTable, ALayers, ARecord, height);
    }
    CalcAllDraw();
  } catch (...) {
    SetGlobalActionToken(false, token);
    throw;
  }
  SetGlobalActionToken(false, token);
}
