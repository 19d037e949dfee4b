#include "graphics/elements/graphic_elementar.h"

#include "graphics/elements/graphic_objects.h"
#include "graphics/primitives/world_system.h"
#include "model/framework/vardok_files.h"

VARDOK_IMPLEMENT_CLASS(TVClass_GraphicElementar, TV_Vardok, 110)

const TVL_GraphicInteractionSettings& GraphicInteractionSettings() {
  static const TVL_GraphicInteractionSettings settings;
  return settings;
}

void TVClass_GraphicElementar::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  WasVertMoved = IsMaster = CalcOK = HasSelectorContent = false;
  CalcError = 0;
  SelectionColor = GraphicInteractionSettings().SelectionColor;
}

void TVClass_GraphicElementar::AfterInitProperties() {
  inherited::AfterInitProperties();
  SetExtention();
}

bool TVClass_GraphicElementar::CollectionCompareItemID(QString& ID) {
  ID = GetUserClassName();
  return true;
}

void TVClass_GraphicElementar::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

quint16 TVClass_GraphicElementar::Style() const {
  const TVClass_GraphicBasic* b = Basic();
  return b ? b->Style() : 0;
}

void TVClass_GraphicElementar::SetFixedVertical(bool V) {
  if (V)
    RemoveStyle(GBS_MoveV | GBS_ScaleV);
  else
    AddStyle(GBS_MoveV | GBS_ScaleV);
  CheckStyle();
}

void TVClass_GraphicElementar::SetFixedHorizontal(bool V) {
  if (V)
    RemoveStyle(GBS_MoveH | GBS_ScaleH);
  else
    AddStyle(GBS_MoveH | GBS_ScaleH);
  CheckStyle();
}

QRect TVClass_GraphicElementar::ElementRectangle() const {
  const TVClass_GraphicBasic* b = Basic();
  return b ? b->ElementRectangle() : QRect(0, 0, 0, 0);
}

void TVClass_GraphicElementar::SetElementRectangle(const QRect& R) {
  if (TVClass_GraphicBasic* b = Basic()) b->SetElementRectangle(R);
  SetExtention();
}

void TVClass_GraphicElementar::SetElementPosition(qint32 XPos, qint32 YPos, qint32 XWide, qint32 YWide) {
  SetElementRectangle(QRect(XPos, YPos, XWide, YWide));
}

void TVClass_GraphicElementar::SetElementPosition(const QRect& ABounds) {
  SetElementPosition(ABounds.left(), ABounds.top(), ABounds.width(), ABounds.height());
}

void TVClass_GraphicElementar::SetBasicProperties(qint32 XPos, qint32 YPos, qint32 XWide, qint32 YWide,
                                                  quint8 ALayer) {
  SetElementPosition(XPos, YPos, XWide, YWide);
  if (TVClass_GraphicBasic* b = Basic()) b->SetLayer(ALayer);
  AddStyle(GBS_Fixed);
}

void TVClass_GraphicElementar::AfterInsert(qint32 AXWide, qint32 AYWide, double ARealSize, quint8 ALayer) {
  TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  b->SetXWide(AXWide);
  b->SetYWide(AYWide);
  b->SetRXWide(ARealSize);
  b->SetRYWide(ARealSize);
  b->SetLayer(ALayer);
  SetExtention();
}

void TVClass_GraphicElementar::AddStyle(quint16 AStyle) {
  if (TVClass_GraphicBasic* b = Basic()) b->SetStyle(b->Style() | AStyle);
}

void TVClass_GraphicElementar::RemoveStyle(quint16 AStyle) {
  // The mask is 255 minus the bits: the high byte is always cleared with them.
  if (TVClass_GraphicBasic* b = Basic()) b->SetStyle(b->Style() & quint16(255 - (AStyle & 255)));
}

void TVClass_GraphicElementar::ChangeLayer(quint8 NewLayer, bool OnlyIfSelected) {
  TVClass_GraphicBasic* b = Basic();
  if (!b || (OnlyIfSelected && !b->Selected())) return;
  b->SetLayer(NewLayer);
}

void TVClass_GraphicElementar::SetExtention() {
  const TVClass_GraphicBasic* b = Basic();
  ExtR = b ? RectLTRB(b->XPos(), b->YPos(), b->XRight(), b->YBottom()) : QRect(0, 0, 0, 0);
  ScreenRefreshRectangle = CalculateScreenRefreshRectangle();
}

bool TVClass_GraphicElementar::IsSelected(qint32 ActLayer, bool UseAllLayer) const {
  const TVClass_GraphicBasic* b = Basic();
  return b && b->Selected() && (UseAllLayer || b->Layer() == ActLayer);
}

bool TVClass_GraphicElementar::IsSelected() const {
  const IVardokGraphic* g = Graphic();
  return g && IsSelected(g->LAYER_ActLayer(), g->LAYER_AllEnabled());
}

bool TVClass_GraphicElementar::IsSelectableOnPoint(const QPoint& MousePos, qint32 SelWide) const {
  return ElementInWorkLayer() && CanSelect() && CheckSelectableOnPoint(MousePos, SelWide);
}

bool TVClass_GraphicElementar::CheckSelectableOnPoint(const QPoint& MousePos, qint32) const {
  return MousePos.x() >= ExtR.left() && MousePos.x() < RectRight(ExtR) && MousePos.y() >= ExtR.top() &&
         MousePos.y() < RectBottom(ExtR);
}

void TVClass_GraphicElementar::CheckDraw(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                         TVL_DrawOptions& DrawOpt) {
  DrawToDevice(DrawDC, ParentClass, World, DrawOpt);
}

void TVClass_GraphicElementar::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass,
                                            const TWO_System& World, TVL_DrawOptions& DrawOpt) {
  IntDrawToDevice(DrawDC, ParentClass, World, DrawOpt);
}

void TVClass_GraphicElementar::IntDrawToDevice(TVDeviceContext*, TV_Vardok*, const TWO_System&, TVL_DrawOptions&) {}

TV_VardokClass TVClass_GraphicElementar::GetPositionFrameClass() const { return TVFrame_BasicRectPos::StaticClass(); }

void TVClass_GraphicElementar::SetParams() {
  CalcOK = false;
  ClearElementPictures();
  CreateElementPictures();
}

// ---- The way up ------------------------------------------------------------------------------

IVardokGraphic* TVClass_GraphicElementar::Graphic() const {
  IVardokGraphic* g = nullptr;
  GetGraphicInterface(g);
  return g;
}

bool TVClass_GraphicElementar::IsInLayout() const {
  const IVardokGraphic* g = Graphic();
  return g && g->IsInLayout();
}

bool TVClass_GraphicElementar::PortalEnabled() const {
  const IVardokGraphic* g = Graphic();
  return g && g->PortalEnabled();
}

bool TVClass_GraphicElementar::InPrimaryCalc() const {
  const IVardokGraphic* g = Graphic();
  return g && g->InPrimaryCalc();
}

void TVClass_GraphicElementar::SetGraphBad() {
  if (IVardokGraphic* g = Graphic()) g->SetGraphBad();
}

QString TVClass_GraphicElementar::GetLayerName(qint32& ALayerNumber) const {
  const TVClass_GraphicBasic* b = Basic();
  ALayerNumber = b ? b->Layer() : 0;
  const IVardokGraphic* g = Graphic();
  return g ? g->LAYER_GetName(ALayerNumber) : QString();
}

qint32 TVClass_GraphicElementar::GetGraphLayerNumber(const QString& AName) const {
  const IVardokGraphic* g = Graphic();
  return g ? g->LAYER_GetNumber(AName) : -1;
}

qint32 TVClass_GraphicElementar::GetGraphActLayer() const {
  const IVardokGraphic* g = Graphic();
  return g ? g->LAYER_ActLayer() : -1;
}

bool TVClass_GraphicElementar::AllLayerEnabled() const {
  const IVardokGraphic* g = Graphic();
  return g && g->LAYER_AllEnabled();
}

namespace {
template <class Test>
bool AskLayer(const TVClass_GraphicElementar& AElement, Test ATest) {
  const IVardokGraphic* g = AElement.Graphic();
  const TVClass_GraphicBasic* b = AElement.Basic();
  return g && b && ATest(*g, qint32(b->Layer()));
}
}  // namespace

bool TVClass_GraphicElementar::ElementInVisibleLayer() const {
  return AskLayer(*this, [](const IVardokGraphic& g, qint32 l) { return g.LAYER_IsVisible(l); });
}

bool TVClass_GraphicElementar::ElementInSectionObjectLayer() const {
  return AskLayer(*this, [](const IVardokGraphic& g, qint32 l) { return g.LAYER_IsSectionObjectLayer(l); });
}

bool TVClass_GraphicElementar::ElementInSitePlanLayer() const {
  return AskLayer(*this, [](const IVardokGraphic& g, qint32 l) { return g.LAYER_IsSitePlanLayer(l); });
}

bool TVClass_GraphicElementar::ElementInEmbeddedLayoutLayer() const {
  return AskLayer(*this, [](const IVardokGraphic& g, qint32 l) { return g.LAYER_IsEmbeddedLayoutLayer(l); });
}

bool TVClass_GraphicElementar::ElementInWorkLayer() const {
  return AskLayer(*this, [](const IVardokGraphic& g, qint32 l) { return g.LAYER_IsWorkLayer(l); });
}

bool TVClass_GraphicElementar::ElementHasVisibleChilds() const {
  const auto* group = dynamic_cast<const IVardokGraphicGroup*>(this);
  const TVClass_GraphicObjects* members = group ? group->GetGroupObjects() : nullptr;
  if (!members) return false;
  for (qint32 i = 0; i < members->Count(); ++i)
    if (const auto* e = members->Element(i); e && e->ElementInVisibleLayer()) return true;
  return false;
}

IVardokGraphicPage* TVClass_GraphicElementar::GetGraphicPage() const {
  IVardokGraphic* g = Graphic();
  return g ? g->GetGraphicPage() : nullptr;
}

void TVClass_GraphicElementar::AddRectToUpdNew(const QRect& ARect) const {
  if (IVardokGraphic* g = Graphic()) g->AddRectToUpdNew(ARect);
}

void TVClass_GraphicElementar::AddRectToUpdOld(const QRect& ARect) const {
  if (IVardokGraphic* g = Graphic()) g->AddRectToUpdOld(ARect);
}

void TVClass_GraphicElementar::ClearRectUpdNew() const {
  if (IVardokGraphic* g = Graphic()) g->ClearRectUpdNew();
}

bool TVClass_GraphicElementar::GroupINFO_ExtRectangle(QRect& AExtRect) const {
  IVardokGraphicGroup* group = nullptr;
  return GetGraphicGroupInterface(group) && group->GroupINFO_ExtRectangle(AExtRect);
}

TVClass_GraphicElementar* TVClass_GraphicElementar::GroupFIND_ElementByIdent(quint8 AKind,
                                                                             const QString& ALayerName) const {
  IVardokGraphicGroup* group = nullptr;
  return GetGraphicGroupInterface(group) ? group->GroupFIND_ElementByIdent(AKind, ALayerName) : nullptr;
}

void TVClass_GraphicElementar::FrameCALC_ChildUpdated(TVL_PUType AUpdateType) {
  IVardokGraphicGroup* group = nullptr;
  if (GetGraphicGroupInterface(group)) group->FrameCALC_ChildUpdated(this, AUpdateType);
}

qint32 TVClass_GraphicElementar::GetGraphActPage() const {
  const IVardokGraphicPage* p = GetGraphicPage();
  return p ? p->PageInformation().CurrentPage : 1;
}

qint32 TVClass_GraphicElementar::GetGraphMaxPage() const {
  const IVardokGraphicPage* p = GetGraphicPage();
  return p ? p->PageInformation().PageCount : 1;
}

qint32 TVClass_GraphicElementar::GetGraphPageFX() const {
  const IVardokGraphicPage* p = GetGraphicPage();
  return p ? p->GetPageSizeX() : 2100;
}

qint32 TVClass_GraphicElementar::GetGraphPageFY() const {
  const IVardokGraphicPage* p = GetGraphicPage();
  return p ? p->GetPageSizeY() : 2970;
}
