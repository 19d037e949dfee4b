// The log's answers to the graphic editor and other model code: its placeholders while
// it is moved, snapping to layer boundaries, the layer under a point, the section tool,
// its geometry after a column-width or draw-type change, and its set-up as a layer
// preview.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/messages.h"
#include "core/real_numbers.h"
#include "data/objects/vardok_object.h"
#include "graphics/document/section_tool.h"
#include "graphics/elements/flex_pages.h"
#include "graphics/elements/graphic_basic.h"
#include "drawing/graphic_interfaces.h"
#include "graphics/elements/scale_params.h"
#include "graphics/logs/elements/draw_log.h"
#include "graphics/logs/elements/log_settings.h"
#include "graphics/logs/elements/sub_layer_standards.h"
#include "drawing/world_system.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"

namespace {

// The corner angles of a placeholder, each leg 5 pixels.
constexpr qint32 kEdgeLegPixels = 5;

// Images of the editor's list lines.
constexpr qint32 kImageBorehole = 23;
constexpr qint32 kImageGroundWater = 78;
constexpr qint32 kImagePiezometer = 81;
constexpr qint32 kImageDocuments = 157;
// The table types a log can take its layers from, in the order the list offers them.
const QList<qint32> kListedTableTypes = {9, 8, 31, 4, 27, 15, 32, 5, 28, 6, 29, 7, 30};
// LayerPreview code does not use this; it decides in TabList_AddListItems whether the nine
// piezometer lines appear at all.
constexpr qint32 kPiezometerTableType = 6;
// Build options of the object-type parameters for layer texts of a query and for an image column.
constexpr quint32 kQueryTextParameterOptions = 24;
constexpr quint32 kImageColumnParameterOptions = 2;

// Each step down the settings tree may be missing, so callers need to test just the result. The
// pointer is writable although the log comes in const: LayerPreview_Init changes the settings
// through it.
TVClass_LogLayers* LogLayersOf(const TVClass_Log* L) {
  const TVClass_LogGraphic* g = L ? L->LogGraphic() : nullptr;
  const TVClass_LogBorhole* b = g ? g->LogBorhole() : nullptr;
  return b ? b->LogLayers() : nullptr;
}

// The layer preview merges the sign levels of these object types (the WUMP standard's agencies).
bool MergesSignLevels(const QString& AObjectType) {
  for (const char* code : {"ABDBWUMP", "TIRBOLK"})
    if (AObjectType.compare(QLatin1String(code), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Decides the text type LayerPreview_Init sets when it has no template: DIN for these codes, in
// upper or lower case, Klartext for the rest.
bool WritesDinTexts(const QString& AObjectType) {
  for (const char* code : {"G1BORLOG", "GTBORLOG", "UGBORLOG"})
    if (AObjectType.compare(QLatin1String(code), Qt::CaseInsensitive) == 0) return true;
  return false;
}

void MergeLevel(TVClass_LayerSignLevel* ALevel) {
  if (!ALevel) return;
  ALevel->SetLevelType(dlogsl_merge);
  ALevel->SetBackColorLevel(2);
  ALevel->SetSignLevel(1);
}

}  // namespace

// ---- Placeholders ---------------------------------------------------------------------------------

void TVClass_DrawLog::DrawFaks(TVDeviceContext* ActDC, qint32 FaxMode, const TWO_System& World, quint8 ActCorner,
                               qint32 ByX, qint32 ByY) {
  const TVClass_GraphicBasic* b = Basic();
  // The outline with the column inside it fits only a column log moved as a whole, which is corner
  // 0. Tables, document logs and the dragging of a corner take the inherited placeholder.
  if (DrawsAsTableOrDocuments() || ActCorner != 0 || !b) {
    inherited::DrawFaks(ActDC, FaxMode, World, ActCorner, ByX, ByY);
    return;
  }
  if (!ActDC) return;
  // The sums are made in double, so a large offset cannot overflow the 32-bit coordinates.
  const double top = double(ExtR.top()) + ByY;
  const double bottom = double(RectBottom(ExtR)) + ByY;
  const qint32 right = RectRight(ExtR);
  World.RectangleEdges(*ActDC, double(ExtR.left()) + ByX, top, double(right) + ByX, bottom, kEdgeLegPixels);
  // The column is held inside the frame: its left side stays at least 50 units and its right side
  // at least 20 from the right edge. With right 1000, BeginPX 990 and a width of 200 it is drawn
  // from 950 to 980.
  World.Rectangle(*ActDC, double(std::min(right - 50, b->BeginPX())) + ByX, top,
                  double(std::min(right - 20, b->BeginPX() + TRCBSWide)) + ByX, bottom);
}

// Reverses the shift SetPosPoint makes: the page point lies on the column's axis at its top, the
// result is the element's upper left corner. With BasePX 300, TRCBSWide 200 and BasePY 50, the
// point (1000, 500) gives (600, 450). Both methods must halve the width the same way, or the
// placeholder jumps for odd widths.
QPoint TVClass_DrawLog::PagePointToElement(qint32 AX, qint32 AY) const {
  const TVClass_GraphicBasic* b = Basic();
  if (IsTableDrawType() || !b) return {AX, AY};
  return {AX - (b->BasePX() + TRCBSWide / 2), AY - b->BasePY()};
}

// The points kept by the page are turned back into corners with PagePointToElement before anything
// is drawn, because SetPosPoint stored them shifted to the column.
void TVClass_DrawLog::DrawPositionFaks(TVDeviceContext* FaksDC, const TWO_System& World) {
  IVardokGraphicPage* page = GetGraphicPage();
  const TVClass_GraphicBasic* b = Basic();
  if (!page || !FaksDC || !b) return;
  const TVL_ObjPKoord& p = page->ObjPosPoint();
  auto mark = [&](qint32 APosX, qint32 APosY, qint32 AWidth, qint32 AHeight) {
    const QPoint q = PagePointToElement(APosX, APosY);
    const double x = q.x(), y = q.y();
    if (DrawsAsTableOrDocuments()) {
      World.Rectangle(*FaksDC, x, y, x + AWidth, y + AHeight);
      return;
    }
    World.RectangleEdges(*FaksDC, x, y, x + AWidth, y + AHeight, kEdgeLegPixels);
    World.Rectangle(*FaksDC, x + b->BasePX(), y, x + b->BasePX() + TRCBSWide, y + AHeight);
  };
  // Status 0 draws the new place alone, 1 the old and the new one, 2 the old one alone. The second
  // pair of each point is a width and a height, not a corner.
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2) mark(p.OldNewPointX1, p.OldNewPointY1, p.OldNewPointX2, p.OldNewPointY2);
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1) mark(p.NewPointX1, p.NewPointY1, p.NewPointX2, p.NewPointY2);
}

void TVClass_DrawLog::SetPosPoint(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY) {
  // The inherited call must come first, since the shift below is added to the point it leaves in
  // the page's record.
  inherited::SetPosPoint(AMode, ActCorner, ByX, ByY);
  IVardokGraphicPage* page = GetGraphicPage();
  const TVClass_GraphicBasic* b = Basic();
  if (!page || !b || IsTableDrawType()) return;
  TVL_ObjPKoord& p = page->ObjPosPoint();
  p.ObjPointX1 = SaturateInt32(qint64(p.ObjPointX1) + b->BasePX() + TRCBSWide / 2);
  p.ObjPointY1 = SaturateInt32(qint64(p.ObjPointY1) + b->BasePY());
  // The WX and WY values are derived from the shifted point, so they have to be renewed after it;
  // otherwise the two forms of the position would disagree.
  p.ObjPointWX1 = page->GetWX(p.ObjPointX1);
  p.ObjPointWY1 = page->GetWY(p.ObjPointY1);
}

// ---- Layers on a page -----------------------------------------------------------------------------

std::vector<QRect> TVClass_DrawLog::LayerRectsOnPage(qint32 APage, qint32 ARight) const {
  // The result holds one rectangle for each layer picture, at the picture's own index, and a null
  // one for a layer that gets no place on this page. GetRightInfo depends on this to name the
  // layer. The list is empty when nothing can be placed, for example before the calculation is
  // done.
  std::vector<QRect> rects;
  const TVClass_GraphicBasic* b = Basic();
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  if (!b || !sp || !CalcOK || !FLayerPics || !DRAW_IsOnPage(APage)) return rects;
  const double outScale = sp->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol());
  // Written as a negation so that NaN is turned away as well as zero and negative scales; the
  // scale is a divisor below.
  if (!(outScale > 0)) return rects;
  const qint32 left = IsTableDrawType() ? b->XPos() : b->BeginPX();
  const qint32 count = FLayerPics->Count();
  rects.assign(size_t(count), QRect());
  const TFlexPages* pages = CALC_GetFlexPages();
  // Here the page's depth range and the scale place the layers. The flexible pages further down
  // are used only by a master log without user breaks.
  if (!IsMaster || sp->UserBreak() || !pages) {
    const double pageStart = GetPageBeg(APage), pageEnd = GetPageEnd(APage);
    for (qint32 i = 0; i < count; ++i) {
      const TSVO_LayerPic& pic = *FLayerPics->Item(i);
      double s = 0, e = 0;
      QRect r;
      if (!CalculateLayerY(pageStart, pageEnd, pic.HG, pic.LG, outScale, s, e, r)) continue;
      const qint32 shift = APage > 1 ? b->BasePY() : 0;
      rects[size_t(i)] = RectLTRB(left, r.top() + shift, ARight, r.bottom() + shift);
    }
    return rects;
  }
  const qint32 first = std::max(0, pages->BeginPic(APage));
  const qint32 last = std::min(count - 1, pages->EndPic(APage));
  // Also catches a log without layers, where last is -1, before Item(first) is read.
  if (first > last) return rects;
  // Depths count from the top of the first layer on the page, which therefore starts at YPos. With
  // h0 10, a scale of 0.01 and YPos 200, depth 12.5 lies at 200 + 250 = 450; on a later page
  // BasePY is added.
  const double h0 = FLayerPics->Item(first)->HG;
  const qint32 shift = APage > 1 ? b->BasePY() : 0;
  auto y = [&](double ADepth) { return SaturateInt32(qint64(b->YPos()) + std::llround((ADepth - h0) / outScale) + shift); };
  for (qint32 i = first; i <= last; ++i) {
    const TSVO_LayerPic& pic = *FLayerPics->Item(i);
    rects[size_t(i)] = RectLTRB(left, y(pic.HG), ARight, y(pic.LG));
  }
  return rects;
}

std::vector<QRect> TVClass_DrawLog::LayerColumnRectsOnPage(qint32 APage) const {
  const TVClass_GraphicBasic* b = Basic();
  if (!b) return {};
  return LayerRectsOnPage(APage, IsTableDrawType() ? b->XPos() + b->XWide() : b->BeginPX() + TRCBSWide);
}

// ---- Snapping and the layer under a point ------------------------------------------------------------

bool TVClass_DrawLog::SnapPoint(const QPoint& MousePnt, QPoint& SPoint) const {
  return SnapPoint(std::max(1, GetGraphActPage()), MousePnt, SPoint);
}

// SPoint is written only when a candidate lies within the tolerance, so it keeps its value when
// the result is false.
bool TVClass_DrawLog::SnapPoint(qint32 APage, const QPoint& MousePnt, QPoint& SPoint) const {
  const TVClass_GraphicBasic* b = Basic();
  const TVClass_LogLayers* layers = LogLayersOf(LogParams());
  const TVClass_Log* l = LogParams();
  if (!b || !l) return false;
  const bool table = IsTableDrawType();
  const TVClass_MainLayers* main = layers ? layers->MainLayers() : nullptr;
  const TVClass_LogSpecialElements* special = l->LogGraphic() ? l->LogGraphic()->LogSpecialElements() : nullptr;
  // Corners are offered only where layer edges are drawn: in a table that means a grid, in a
  // column the main layers have to be switched on. The centre points belong to the column's centre
  // line and do not exist in a table.
  const bool corners = table ? IsGridTable() : (layers && layers->DrawLayers() && main && main->DrawMainLayers());
  const bool centre = !table && special && special->LogLines() && special->LogLines()->DrawLines();
  if (!corners && !centre) return false;
  const qint32 left = table ? b->XPos() : b->BeginPX();
  const qint32 right = table ? b->XPos() + b->XWide() : b->BeginPX() + TRCBSWide;
  const qint32 margin = GraphicInteractionSettings().SnapTolerance;
  bool found = false;
  double best = 0;
  auto consider = [&](const QPoint& APoint) {
    // The tolerance is a square around the mouse, while the distance only ranks what lies in it.
    // With a tolerance of 10, a point 9 off in both directions is accepted although it is about
    // 12.7 away.
    if (std::llabs(qint64(APoint.x()) - MousePnt.x()) > margin || std::llabs(qint64(APoint.y()) - MousePnt.y()) > margin)
      return;
    const double d = std::hypot(double(APoint.x()) - MousePnt.x(), double(APoint.y()) - MousePnt.y());
    // A tie goes to the later point.
    if (!found || d <= best) {
      SPoint = APoint;
      best = d;
      found = true;
    }
  };
  for (const QRect& r : LayerRectsOnPage(APage, right)) {
    if (r.isNull()) continue;
    for (const qint32 y : {r.top(), RectBottom(r)}) {
      if (corners) {
        consider({left, y});
        consider({right, y});
      }
      if (centre) consider({left + (right - left) / 2, y});
    }
  }
  return found;
}

TVL_RightInfo TVClass_DrawLog::GetRightInfo(qint32 APage, const QPoint& MousePnt) const {
  TVL_RightInfo info = inherited::GetRightInfo(APage, MousePnt);
  const TVClass_GraphicBasic* b = Basic();
  if (!b) return info;
  const qint32 right = IsTableDrawType() ? b->XPos() + b->XWide() : b->XPos() + InnerRight;
  const std::vector<QRect> rects = LayerRectsOnPage(APage, right);
  for (size_t i = 0; i < rects.size(); ++i) {
    const QRect& r = rects[i];
    if (r.isNull()) continue;
    // Left and top belong to a layer, right and bottom do not. Where one layer ends at 200 and the
    // next starts there, a click at y 200 finds the lower one.
    if (MousePnt.x() >= r.left() && MousePnt.x() < RectRight(r) && MousePnt.y() >= r.top() &&
        MousePnt.y() < RectBottom(r)) {
      // Layers are numbered from 1 here, while -1 stands for no hit; FindSectionToolLayer takes
      // the 1 off again.
      info.Parameter = qint32(i) + 1;
      info.Rectangle = r;
      break;
    }
  }
  if (info.Parameter != -1) info.Text = GetLayerDataSourceDesc();
  return info;
}

bool TVClass_DrawLog::FindSectionToolLayer(TVO_SectionTool& ATool, qint32 APageNumber, const QPoint& APoint,
                                           bool AShift, QRect& AChanged) {
  TVL_RightInfo info = GetRightInfo(std::max(1, APageNumber), APoint);
  if (info.Parameter == -1 || !FLayerPics || info.Parameter > FLayerPics->Count()) return false;
  info.Element = this;
  QString signTab, symbolTab;
  GetSignSymbolTables(signTab, symbolTab);
  return ATool.PickLayer(this, info, FLayerPics->Item(info.Parameter - 1)->FillSign, signTab, FSignMergeTRC,
                         FLayerPics->BreakProz, AShift, AChanged);
}

// ---- Geometry -------------------------------------------------------------------------------------

bool TVClass_DrawLog::SetNewBSWide() {
  // The outer rectangle grows to the left. From width 200 to 260 with XPos 1000, XWide 500 and
  // BasePX 100, the values become 940, 560 and 130: the right edge stays at 1500 and the column's
  // axis at 1200.
  TVClass_GraphicBasic* b = Basic();
  const TVClass_LogLayers* layers = LogLayersOf(LogParams());
  if (!b || !layers) return false;
  const qint32 w = layers->LogWidth();
  if (w == TRCBSWide) return false;
  const qint32 d = w - TRCBSWide;
  // The old rectangle is registered before the move and the new one after SetExtention, so that
  // both the area left and the area taken are updated.
  AddRectToUpdNew(ExtR);
  b->SetXPos(b->XPos() - d);
  b->SetXWide(b->XWide() + d);
  // The column grows about its axis; the right edge stays.
  b->SetBasePX(b->BasePX() + d - d / 2);
  // Needs the BasePX set just above, not the old one.
  InnerRight = w + b->BasePX();
  SetExtention();
  AddRectToUpdNew(ExtR);
  TRCBSWide = w;
  FrameCALC_ChildUpdated(VLPU_Move);
  return true;
}

void TVClass_DrawLog::SwitchDrawType() {
  TVClass_GraphicBasic* b = Basic();
  IVardokGraphicPage* page = GetGraphicPage();
  if (!b) return;
  const TWO_System world = page ? TWO_System::CreatePage(page->GetPageSizeX(), page->GetPageSizeY())
                                : TWO_System::CreatePage(2100, 2970);
  const qint32 basePX = CalculateBasePX(world);
  // The next calculation sets BasePX itself; until then the right edge stays.
  b->SetXPos(b->XPos() + basePX - b->BasePX());
  // The width takes up the shift of XPos. If BasePX is 100 and the new value 160, XPos goes from
  // 1000 to 1060 and XWide from 500 to 440, so the right edge stays at 1500.
  b->SetXWide(b->XWide() + b->BasePX() - basePX);
}

bool TVClass_DrawLog::GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  if (!sp) return false;
  // A width of -1 means the user gave none. The width is filled in before the layers are checked,
  // so it is set even when the method then returns false, while the two depths are left alone.
  ObjXWide = AUserWide == -1 ? 800 : AUserWide;
  if (!FLayerPics) return false;
  // The automatic range runs from 0 to the greatest depth, otherwise the user's range counts. A
  // depth that is not finite becomes 0.
  if (sp->AutoRange()) {
    ObjYBeg = 0;
    ObjYEnd = std::isfinite(GetMaxTiefe()) ? GetMaxTiefe() : 0;
  } else {
    ObjYBeg = std::isfinite(sp->RangeFrom()) ? sp->RangeFrom() : 0;
    ObjYEnd = std::isfinite(sp->RangeTo()) ? sp->RangeTo() : 0;
  }
  return true;
}

// ---- Layer preview --------------------------------------------------------------------------------

void TVClass_DrawLog::LayerPreview_Init(const QString& AObjectTypeDesc, const QString& ADrawTable, qint32 ATranslation,
                                        TVClass_GraphicElementar* ATemplateLog) {
  TVClass_Log* l = LogParams();
  if (!l) return;
  l->ResetProperties();
  // Read again after the reset, so that nothing below works with a pointer fetched before it.
  l = LogParams();
  const TVClass_Log* templ = nullptr;
  // A template that is no log, or is this log itself, counts as none; copying from itself would
  // only bring back the values just reset.
  if (auto* t = dynamic_cast<TVClass_DrawLog*>(ATemplateLog); t && t != this) templ = t->LogParams();
  if (templ) {
    // The template's parts are copied before the preview's own settings, which must win over them.
    if (l->LogDataSource() && templ->LogDataSource()) l->LogDataSource()->AssignClass(templ->LogDataSource());
    if (l->LogGraphic() && templ->LogGraphic()) l->LogGraphic()->AssignClass(templ->LogGraphic());
    if (l->LogText() && templ->LogText()) l->LogText()->AssignClass(templ->LogText());
  }
  // Clamped before the cast, since 300 would otherwise wrap round to 44 instead of ending at 255.
  const quint8 trc = quint8(std::clamp(ATranslation, 0, 255));
  if (TVClass_LogDataSource* ds = l->LogDataSource()) ds->SetDataSource(ADrawTable);
  if (TVClass_LogGraphic* g = l->LogGraphic()) g->SetDrawType(dlogdt_Borhole);
  TVClass_LogLayers* layers = LogLayersOf(l);
  if (layers) {
    layers->SetLogWidthAuto(false);
    layers->SetLogTRC(trc);
    if (!templ && layers->SubLayers()) layers->SubLayers()->SetDrawSubLayers(true);
  }
  TVClass_LogText* text = l->LogText();
  if (TVClass_LogTextOptions* o = text ? text->LogTextOptions() : nullptr) {
    o->SetDrawDepth(false);
    o->SetDrawData(false);
    o->SetTextTRC(trc);
  }
  TVClass_LogTextMacro* macro = text ? text->LogTextMacro() : nullptr;
  if (macro) macro->SetIgnoreUnknownFields(true);
  // Text type and merged sign levels are defaults for a preview without a template; setting them
  // after a copy would overwrite the template's choice.
  if (templ) return;
  if (macro) macro->SetTextType(WritesDinTexts(AObjectTypeDesc) ? DIN : Klartext);
  if (MergesSignLevels(AObjectTypeDesc) && layers) {
    if (TVClass_MainLayers* main = layers->MainLayers()) MergeLevel(main->LayerSignLevel());
    if (TVClass_SubLayers* sub = layers->SubLayers())
      if (TVClass_SubLayersWUMP* wump = sub->SubLayersWUMP())
        if (TVClass_SubLayersWUMPLayers* wl = wump->SubLayersWUMPLayers()) MergeLevel(wl->LayerSignLevel());
  }
}

// Changes the texts alone; the column keeps the translation LayerPreview_Init gave it.
void TVClass_DrawLog::LayerPreview_SetTextTRC(qint32 ATranslation) {
  const TVClass_Log* l = LogParams();
  const TVClass_LogText* text = l ? l->LogText() : nullptr;
  if (TVClass_LogTextOptions* o = text ? text->LogTextOptions() : nullptr)
    o->SetTextTRC(quint8(std::clamp(ATranslation, 0, 255)));
}

QString TVClass_DrawLog::LayerPreview_GetMacro() {
  // The style is resolved before the macro is read, so the order matters. Without a macro object
  // the result is an empty string.
  ResolveLogStyle();
  const TVClass_Log* l = LogParams();
  const TVClass_LogText* text = l ? l->LogText() : nullptr;
  const TVClass_LogTextMacro* macro = text ? text->LogTextMacro() : nullptr;
  return macro ? macro->TextMacro() : QString();
}

// ---- Editor lists ---------------------------------------------------------------------------------

QString TVClass_DrawLog::TabList_GetInfoHint(qint32) { return GetMsgText(2715); }

// The borehole line is added even without a stored object; everything after it, the documents line
// included, needs one.
void TVClass_DrawLog::TabList_AddListItems(TV_Vardok*, qint32, QStringList& List) {
  TabList_AddListItem(List, QLatin1Char('(') + GetMsgText(1038) + QLatin1Char(')'), kImageBorehole);
  const TVClass_VardokObject* object = StoredObject();
  if (!object) return;
  object->LAYERS_AddTableNamesLV(List, true);
  if (const TVClass_TableStructure* s = object->TABLES_FindDataStructure(QStringLiteral("ONGRUNDW")))
    TabList_AddListItem(List, s->Description() ? s->Description()->DisplayNameCLDefault() : QStringLiteral("ONGRUNDW"),
                        kImageGroundWater);
  TVardokStringList tables;
  object->TABLES_AddTableNamesImages(tables, kListedTableTypes);
  for (qint32 i = 0; i < tables.Count(); ++i) List.append(tables.Strings(i));
  // One table of this type is enough to offer all nine lines, whose names end in [ABRT0001] to
  // [ABRT0009].
  if (object->TABLES_FindDataStructure(kPiezometerTableType, false))
    for (qint32 i = 1; i <= 9; ++i)
      TabList_AddListItem(List,
                          GetMsgText(3248) + QLatin1Char(' ') + QString::number(i) + QStringLiteral(" [ABRT") +
                              QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')) + QLatin1Char(']'),
                          kImagePiezometer);
  TabList_AddListItem(List, GetMsgText(2857) + QStringLiteral(" [>DOC]"), kImageDocuments);
}

bool TVClass_DrawLog::BuildParameterTree(TV_Vardok*, qint32, TVClass_VardokTree* Tree, QString& InfoHint) {
  // The hint is set before the checks, so the caller gets it even when there is no object or tree
  // to fill.
  InfoHint = GetMsgText(2715);
  TVClass_VardokObject* object = StoredObject();
  if (!object || !Tree) return true;
  const bool queryTexts = QueryMakesLayerTexts();
  // If the log uses both a query for its texts and documents, the query decides the options.
  if (queryTexts || BuildsFromDocuments()) {
    if (const TVClass_ObjectTypeDefinitions* defs = DATA_GetObjectTypeDefinitions())
      defs->BuildObjectTypeParameters(Tree, nullptr, INFO_GetLTPDesc(), QString(), -1, -1,
                                      queryTexts ? kQueryTextParameterOptions : kImageColumnParameterOptions,
                                      QString());
    return true;
  }
  // The layer text macro may also name its local variables.
  object->TRANSLATE_BuildParameters(GetLayerTableDesc(), Tree, nullptr, true);
  return true;
}
