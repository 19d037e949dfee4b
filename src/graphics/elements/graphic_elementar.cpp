/*
 * Gives drawn elements their common behaviour: caching the extent, hit testing, filtering and
 * drawing, recording a screen picture, and reaching the graphic, page and group above them.
 * Geometry lives in the position record returned by Basic, while ExtR and ScreenRefreshRectangle
 * are copies made by SetExtention, so a changed record has no effect on drawing or hits until that
 * runs. Drawing passes from CheckDraw through NeedsDraw to DrawToDevice, which renders generated
 * elements, a placeholder or an outline. Property changes go the other way: they mark areas for
 * repainting, recalculate and drop the recorded picture. Queries answer with neutral defaults when
 * the record or the graphic is absent.
 */
#include "graphics/elements/graphic_elementar.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "framework/classes/render_context.h"
#include "graphics/elements/element_data.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/scale_params.h"
#include "drawing/device_context.h"
#include "drawing/grf_export.h"
#include "drawing/world_system.h"
#include "framework/persistent/vardok_files.h"

VARDOK_IMPLEMENT_CLASS(TVClass_GraphicElementar, TV_Vardok, 110)
VARDOK_IMPLEMENT_CLASS(TVHint_DblClickSelect, TV_Vardok, 0)

namespace {
TVL_GraphicInteractionSettings& InteractionSettings() {
  // One instance serves all elements and is built on first use.
  static TVL_GraphicInteractionSettings settings;
  return settings;
}
}  // namespace

const TVL_GraphicInteractionSettings& GraphicInteractionSettings() { return InteractionSettings(); }

void SetGraphicInteractionSettings(const TVL_GraphicInteractionSettings& ASettings) {
  InteractionSettings() = ASettings;
}

void TVClass_GraphicElementar::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  WasVertMoved = IsMaster = CalcOK = HasSelectorContent = false;
  CalcError = 0;
  // The colour is copied here, so a later SetGraphicInteractionSettings does not reach elements
  // that already have their run-time data.
  SelectionColor = GraphicInteractionSettings().SelectionColor;
}

void TVClass_GraphicElementar::AfterInitProperties() {
  inherited::AfterInitProperties();
  // The cached rectangles can be taken only now that the properties hold their values.
  SetExtention();
}

bool TVClass_GraphicElementar::CollectionCompareItemID(QString& ID) {
  // The compare text is the class's display name, so elements of one class share it unless a class
  // overrides this.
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

// Fixing clears both the move and the scale bit: from style 31, removing 4 + 16 leaves 11. Passing
// false sets both bits again, whether or not they were set before.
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
  // Runs even without a position record; the cached extent is then empty.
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
  // GBS_Fixed is added to the existing bits, so the move and scale bits stay as they were.
  AddStyle(GBS_Fixed);
}

// Sets sizes and layer but leaves the position alone. The one real size goes into both real-world
// axes, and without a position record nothing happens.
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

// Call this after every change of the position record. The right and bottom edges are exclusive:
// XPos 100 with XWide 50 gives the edges 100 and 150. The refresh rectangle is derived second
// because it may build on the new ExtR.
void TVClass_GraphicElementar::SetExtention() {
  const TVClass_GraphicBasic* b = Basic();
  ExtR = b ? RectLTRB(b->XPos(), b->YPos(), b->XRight(), b->YBottom()) : QRect(0, 0, 0, 0);
  ScreenRefreshRectangle = CalculateScreenRefreshRectangle();
}

bool TVClass_GraphicElementar::IsSelected(qint32 ActLayer, bool UseAllLayer) const {
  const TVClass_GraphicBasic* b = Basic();
  // The layer has to match unless all layers count, so an element selected on another layer is not
  // reported as selected.
  return b && b->Selected() && (UseAllLayer || b->Layer() == ActLayer);
}

bool TVClass_GraphicElementar::IsSelected() const {
  const IVardokGraphic* g = Graphic();
  return g && IsSelected(g->LAYER_ActLayer(), g->LAYER_AllEnabled());
}

bool TVClass_GraphicElementar::IsSelectableOnPoint(const QPoint& MousePos, qint32 SelWide) const {
  // The layer and CanSelect decide first; the geometric test is asked only for an element that may
  // be selected at all.
  return ElementInWorkLayer() && CanSelect() && CheckSelectableOnPoint(MousePos, SelWide);
}

bool TVClass_GraphicElementar::CheckSelectableOnPoint(const QPoint& MousePos, qint32) const {
  // The left and top edges hit, the right and bottom ones do not: from 100 with width 50, x = 149
  // is inside and 150 is outside. The selection tolerance is not used for this plain rectangle
  // test.
  return MousePos.x() >= ExtR.left() && MousePos.x() < RectRight(ExtR) && MousePos.y() >= ExtR.top() &&
         MousePos.y() < RectBottom(ExtR);
}

// ---- Drawing ----------------------------------------------------------------------------------

bool TVClass_GraphicElementar::NeedsDraw(const TVL_DrawOptions& DrawOpt) const {
  // The tests below all have to pass, and none of them draws or changes anything, so collecting
  // elements for output can use the same filter as drawing. An element without a position record
  // counts as kind VLOT_Null on layer 0.
  const TVClass_GraphicBasic* b = Basic();
  const qint32 kind = b ? qint32(b->Ident()) : qint32(VLOT_Null);
  if (DrawOpt.OnlyPolys && kind != VLOT_DrawLine && kind != VLOT_DrawPolyLine) return false;
  if (!ElementInVisibleLayer()) return false;
  const qint32 layer = b ? b->Layer() : 0;
  // -1 stands for no restriction to a single layer.
  if (DrawOpt.OnlyLayer != -1 && DrawOpt.OnlyLayer != layer) return false;
  if (DrawOpt.DrawOnlySelected && !(b && b->Selected())) return false;
  // Both rectangles are kept as left, top, right, bottom with exclusive edges: an
  // empty one intersects nothing.
  if (!ScreenRefreshRectangle.intersects(DrawOpt.ClipRect)) return false;
  // Visibility alone is not enough: the graphic also decides per output destination whether the
  // layer is put out. Without a graphic nothing is drawn.
  const IVardokGraphic* g = Graphic();
  return g && g->LAYER_IsOutput(layer, DrawOpt.OutDest);
}

bool TVClass_GraphicElementar::CheckDraw(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                         TVL_DrawOptions& DrawOpt) {
  if (!NeedsDraw(DrawOpt)) return false;
  // DrawToDevice takes the options by reference and may alter them; the copy keeps such changes
  // away from the caller and from the elements drawn next.
  TVL_DrawOptions options = DrawOpt;
  DrawToDevice(DrawDC, ParentClass, World, options);
  return true;
}

void TVClass_GraphicElementar::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass,
                                            const TWO_System& World, TVL_DrawOptions& DrawOpt) {
  // Elements built from generated parts draw them only after a successful calculation; otherwise
  // they show the placeholder if the options ask for it, or nothing. The remaining elements draw
  // their own outline, into the export parent when there is one and else onto the device.
  if (DRAW_UseDrawElements()) {
    if (CalcOK)
      DRAW_DrawElementList(DrawDC, ParentClass, World, DrawOpt);
    else if (DrawOptionsShowNoData(DrawOpt))
      DrawErrorFaks(DrawDC, World, 0xFF0000);
  } else if (ParentClass) {
    DrawSignOutlineToIO(ParentClass, World, SOO_FillAndOutLine);
  } else {
    DrawSignOutlineToDevice(DrawDC, World, DrawOpt.OutDest, SOO_FillAndOutLine);
  }
}

// Draws nothing by default; EMFDrawToDevice calls it both for direct output and for recording, so
// a class using that path supplies its drawing here.
void TVClass_GraphicElementar::IntDrawToDevice(TVDeviceContext*, TV_Vardok*, const TWO_System&, TVL_DrawOptions&) {}

namespace {
// The display the screen buffer is measured on: 96 dots per inch.
constexpr qint32 ReferenceDpi = 96;
const QSize ReferenceDisplay(1920, 1080);

// Multiplies in 64 bits before dividing and saturates the result to 32 bits. 7 * 1 / 2 gives (7 +
// 1) / 2 = 4, and -7 * 1 / 2 gives -4. A zero divisor yields 0.
qint32 MulDiv(qint64 A, qint64 B, qint64 C) {
  if (C == 0) return 0;
  const qint64 p = A * B;
  // Rounded to the nearest, halves away from zero.
  const qint64 q = (p >= 0 ? p + C / 2 : p - C / 2) / C;
  return SaturateInt32(q);
}
}  // namespace

void TVClass_GraphicElementar::EMFDrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass,
                                               const TWO_System& World, TVL_DrawOptions& DrawOpt) {
  // Only the screen uses the recorded picture; other destinations are drawn directly at their own
  // resolution.
  if (DrawOpt.OutDest != VLDT_Screen) {
    IntDrawToDevice(DrawDC, ParentClass, World, DrawOpt);
    return;
  }
  const QRect& r = ScreenRefreshRectangle;
  // The recording is made on the first screen draw and replayed until the buffer is cleared.
  // Zooming does not renew it, because replay scales it into the target rectangle; a change of
  // content has to clear it, as CalcDraw does.
  if (!FScreenBuffer) {
    const TVDeviceContext reference(nullptr, ReferenceDisplay, ReferenceDpi);
    // Sizes are in 0.1 mm and the device reports millimetres, hence the factor 10 in the divisors.
    // If the reference reports 508 mm for 1920 pixels, a width of 254 gives 254 * 1920 / 5080 = 96
    // pixels, recorded as 960 units. The lower limit of 1 keeps an empty element from producing a
    // zero-sized recording.
    const qint64 width = qint64(RectRight(r)) - r.left(), height = qint64(RectBottom(r)) - r.top();
    // Ten device units a pixel keep the detail of the recording; a huge element is
    // recorded at no more than the 32-bit range allows.
    const qint32 w = std::clamp(MulDiv(width, reference.GetDeviceCaps(HORZRES), reference.GetDeviceCaps(HORZSIZE) * 10),
                                1, 100000);
    const qint32 h = std::clamp(MulDiv(height, reference.GetDeviceCaps(VERTRES), reference.GetDeviceCaps(VERTSIZE) * 10),
                                1, 100000);
    const QSize size(w * 10, h * 10);
    auto buffer = std::make_unique<TVL_ScreenBuffer>();
    {
      // The recording and its mapping end with this block, also when the element raises.
      TVPictureDeviceContext canvas(size, ReferenceDpi);
      // The world edges and the device edges are passed in matching order, so the refresh
      // rectangle exactly fills the recording.
      const TWO_System recording(r.left(), RectBottom(r), RectRight(r), r.top(), 0, size.height(), size.width(), 0,
                                 false, UnFit);
      TVL_DrawOptions options = DrawOpt;
      // With a destination other than the screen, an element drawn in turn through EMFDrawToDevice
      // draws directly instead of starting a recording of its own.
      options.OutDest = VLDT_Printer;
      IntDrawToDevice(&canvas, nullptr, recording, options);
      buffer->Picture = canvas.TakePicture();
    }
    buffer->Size = size;
    // The buffer is stored only once it is complete. If drawing raises, FScreenBuffer stays empty
    // and the next screen draw records again.
    FScreenBuffer = std::move(buffer);
  }
  if (DrawDC) DrawDC->PlayPicture(World.ConWRect(r), FScreenBuffer->Picture, FScreenBuffer->Size);
}

void TVClass_GraphicElementar::GetElementOutRect(const TWO_System& World, qint32 OffsetX, qint32 OffsetY,
                                                 QRect& ElementRect, QRect& OutRect) const {
  // ElementRect is the element's present place and OutRect the same place shifted by the world
  // offsets. The sums are made in 64 bits and saturated, so a large offset stops at the range
  // limit instead of wrapping round.
  const QRect& r = ScreenRefreshRectangle;
  ElementRect = World.ConWRect(r);
  const qint32 left = SaturateInt32(qint64(r.left()) + OffsetX), top = SaturateInt32(qint64(r.top()) + OffsetY);
  OutRect = World.ConWRect(RectLTRB(left, top, SaturateInt32(qint64(RectRight(r)) + OffsetX),
                                    SaturateInt32(qint64(RectBottom(r)) + OffsetY)));
}

void TVClass_GraphicElementar::OutBufferBMPToDevice(TVDeviceContext* DrawDC, const TWO_System& World,
                                                    qint32 OffsetX, qint32 OffsetY, qint32 Rop) {
  // Works only from an existing recording; nothing is recorded here, so an element not yet drawn
  // on the screen shows nothing.
  if (!DrawDC || !FScreenBuffer) return;
  QRect element, out;
  GetElementOutRect(World, OffsetX, OffsetY, element, out);
  // Width and height come from the unshifted rectangle, so rounding at the shifted place cannot
  // alter the size of the copy. The limit below is 2^28 pixels: 16384 by 16384 still passes,
  // anything larger does not.
  const qint32 w = element.width(), h = element.height();
  // A picture larger than the device is never copied whole: it is not made.
  if (w <= 0 || h <= 0 || qint64(w) * h > qint64(1) << 28) return;
  QImage image;
  {
    TVImageDeviceContext bitmap(w, h);
    bitmap.PlayPicture(QRect(0, 0, w, h), FScreenBuffer->Picture, FScreenBuffer->Size);
    image = bitmap.TakeImage();
  }
  // The picture goes through an image because the raster operation combines finished pixels with
  // those on the device, which replaying single drawing commands would not do.
  DrawDC->StretchBlt(QRect(out.left(), out.top(), w, h), image, QRect(0, 0, w, h), Rop);
}

void TVClass_GraphicElementar::DrawErrorFaks(TVDeviceContext* DrawDC, const TWO_System& World, quint32 ErrorCol) {
  if (!DrawDC) return;
  // Pen and brush come back on every exit.
  const TDCKeep keep(*DrawDC);
  // A dotted pen with an empty brush draws the frame only and leaves what lies beneath visible.
  DrawDC->SelectPen(TDCPen::Create(PS_DOT, 1, ErrorCol));
  DrawDC->SelectBrush(TDCBrush::Null());
  World.Rectangle(*DrawDC, PlaceholderRect());
}

// Works in three steps: choose whose rows to cover, shorten them to the end of the data, then
// combine them with this element's own left edge and width. The shortening only ever moves the
// bottom up.
QRect TVClass_GraphicElementar::PlaceholderRect() const {
  const bool stretched = GroupStretchedKind(*this);
  const TVClass_GraphicElementar* master = CALC_GetMaster();
  // A column stretched over its whole frame (title block, legend and all) would draw
  // in the rows of the frame's master: its box covers those. Without a master (a
  // borehole without layers) they are the rows of the frame's first log column.
  const TVClass_GraphicElementar* rowsOf = master;
  if (!rowsOf && stretched)
    for (const TVL_OType kind : {VLOT_DrawLog, VLOT_DrawWell, VLOT_DrawSamples, VLOT_DrawDataSequence})
      if ((rowsOf = GroupFIND_ElementByIdent(quint8(kind), QString()))) break;
  // An element that is not stretched, or finds no other element to follow, keeps its own rows.
  QRect rows = stretched && rowsOf && rowsOf != this ? rowsOf->ExtR : ExtR;
  // On the page where the master's data end, the box ends with them (the master's own
  // box too: a log without layers still spans its borehole).
  if (master && master->CalcOK && master->Basic())
    if (const TVClass_ScaleParams* scale = INFO_GetScaleParams()) {
      const double outScale = scale->GetGraphicOutScaleUCS(master->INFO_GetDepthUnitSymbol());
      // A page number below 1 is read as page 1, and a page past the master's last one leaves the
      // box at full height.
      const qint32 page = std::max(1, GetGraphActPage());
      if (outScale > 0 && std::isfinite(outScale) && page <= CALC_GetMasterPageCount()) {
        const double beg = master->GetPageBeg(page);
        const double end = std::min(master->GetPageEnd(page), master->GetMaxTiefe());
        // Out scale is depth per paper unit. With data from 0 to 20, a scale of 0.01 and a BeginPY
        // of 300, the bottom is 300 + 20 / 0.01 = 2300. BeginPY already includes the header
        // offset, so the depth counts from below the header.
        const double bottom = master->Basic()->BeginPY() + std::round((end - beg) / outScale);
        // QRect stores an inclusive bottom, so the exclusive edge 2300 is set as 2299. A page that
        // begins at or after the end of the data is not shortened.
        if (end > beg && bottom < RectBottom(rows)) rows.setBottom(qint32(bottom) - 1);
      }
    }
  // Without a master nothing gives the rows' depth but the object itself: the box ends at
  // its final depth, as the log of a borehole with layers does.
  if (!master)
    if (const TVClass_ScaleParams* scale = INFO_GetScaleParams()) {
      const double outScale = scale->GetGraphicOutScaleUCS(QStringLiteral("m"));
      const double depth = DATA_GetFinalDepth();
      // Here the depth counts from the top of the rows. The division precedes the check of the
      // scale, but it is floating point: a zero scale gives infinity or NaN, and the condition
      // below then leaves the rows unchanged.
      const double bottom = rows.top() + std::round(depth / outScale);
      if (outScale > 0 && std::isfinite(outScale) && depth > 0 && bottom < RectBottom(rows))
        rows.setBottom(qint32(bottom) - 1);
    }
  return QRect(ExtR.left(), rows.top(), ExtR.width(), rows.height());
}

void TVClass_GraphicElementar::DRAW_DrawElementList(TVDeviceContext* DrawDC, TV_Vardok* ParentClass,
                                                    const TWO_System& World, const TVL_DrawOptions& DrawOpt) {
  // The generated elements find the graphic, not this element, above them; the list is
  // an element list, so that the graphic's element factories can fill it.
  TV_Vardok* graphic = dynamic_cast<TV_Vardok*>(Graphic());
  // The list belongs to this call: it is filled, rendered and released here, so the parts are
  // generated anew for each drawing.
  auto list = TV_Vardok::CreateRuntime(TVClass_GraphicObjects::StaticClass(), graphic);
  const TVClass_GraphicBasic* b = Basic();
  DRAW_GetElementList(list.get(), World, b ? b->Layer() : 0);
  DRAW_RenderElementList(list.get(), DrawDC, ParentClass, World, DrawOpt);
}

void TVClass_GraphicElementar::DRAW_RenderElementList(TV_Vardok* ElementList, TVDeviceContext* DrawDC,
                                                      TV_Vardok* ParentClass, const TWO_System& World,
                                                      const TVL_DrawOptions& DrawOpt) {
  if (!ElementList) return;
  TVL_DrawOptions options = DrawOpt;
  // The owner has already passed the selection filter in NeedsDraw; its generated parts carry
  // their own selected flag, and the filter would drop them.
  options.DrawOnlySelected = false;
  // For an export the parts go into a group of their own under the parent. Otherwise the block is
  // null and the parts draw onto the device.
  TV_Vardok* block = CheckExportBlock(ParentClass, QString());
  for (qint32 i = 0; i < ElementList->Count(); ++i)
    if (auto* e = dynamic_cast<TVClass_GraphicElementar*>(ElementList->At(i)))
      e->CheckDraw(DrawDC, block, World, options);
}

TVClass_GrfExpGroup* TVClass_GraphicElementar::CheckExportBlock(TV_Vardok* ParentClass, const QString& AName) {
  TVClass_GrfExpElements* elements = GrfExpElementsOf(ParentClass);
  // Null tells the caller that the parent does not collect export elements.
  if (!elements) return nullptr;
  // The new group is created inside the parent's collection, which is why a plain pointer is
  // returned.
  auto* block = elements->AddClassToCollection<TVClass_GrfExpGroup>();
  const TVClass_GraphicBasic* b = Basic();
  block->SetBaseInfo(ExtR.left(), ExtR.top(), RectRight(ExtR), RectBottom(ExtR), b ? b->Layer() : 0,
                     AName.isEmpty() ? GetUserClassName() : AName);
  return block;
}

void TVClass_GraphicElementar::CreateOutPutCollection(const TVL_DrawOptions& DrawOpt, TV_Vardok* OutPutCollection) {
  // The element itself is inserted, not a copy, in contrast to DoCopyToClipBoard.
  if (OutPutCollection && NeedsDraw(DrawOpt)) OutPutCollection->Insert(this);
}

void TVClass_GraphicElementar::FindElementsByName(const QString& AName, TV_Vardok* Collection) {
  const TVClass_GraphicBasic* b = Basic();
  // Names compare without regard to case, and an empty name finds the elements that have none.
  if (Collection && b && b->ElementName().compare(AName, Qt::CaseInsensitive) == 0) Collection->Insert(this);
}

bool TVClass_GraphicElementar::CheckCopyToClipBoard(bool CopyAll) const {
  // Copying everything is limited to visible layers; copying a selection looks at the selected
  // flag alone.
  if (CopyAll) return ElementInVisibleLayer();
  const TVClass_GraphicBasic* b = Basic();
  return b && b->Selected();
}

void TVClass_GraphicElementar::DoCopyToClipBoard(bool CopyAll, TV_Vardok* GObjects) {
  if (GObjects && CheckCopyToClipBoard(CopyAll)) GObjects->AddClassCopyToCollection(this);
}

QRect TVClass_GraphicElementar::GetScreenRect(const TWO_System& World) const {
  const TVClass_GraphicBasic* b = Basic();
  if (!b) return QRect(0, 0, 0, 0);
  // Each edge is converted by itself, so elements that touch in the world also share an edge on
  // the screen. The far edges are summed as double and cannot wrap as 32-bit sums do.
  return RectLTRB(World.ConWX(b->XPos()), World.ConWY(b->YPos()), World.ConWX(double(b->XPos()) + b->XWide()),
                  World.ConWY(double(b->YPos()) + b->YWide()));
}

void TVClass_GraphicElementar::CalcDraw(TVDeviceContext*) {
  // The recording shows the old state and must go first, or the next screen draw would replay it.
  ClearScreenBuffer();
  ElementarCalcDraw();
}

void TVClass_GraphicElementar::ElementarCalcDraw() {
  SetExtention();
  // The extent is refreshed one step earlier, so the area marked here is the new one.
  AddRectToUpdNew(ScreenRefreshRectangle);
}

void TVClass_GraphicElementar::WithRenderCanvas(const std::function<void(TVDeviceContext*)>& AWork) {
  QPainter* canvas = GlobalDataModule().GetRenderCanvas(this);
  // Without a canvas or a device behind it the work is skipped silently, so a caller such as
  // CalcDrawCanvas must not count on it having run.
  if (!canvas || !canvas->device()) return;
  const QPaintDevice* device = canvas->device();
  TVDeviceContext dc(canvas, QSize(device->width(), device->height()), device->logicalDpiX());
  AWork(&dc);
}

void TVClass_GraphicElementar::CalcDrawCanvas() {
  WithRenderCanvas([this](TVDeviceContext* ADC) { CalcDraw(ADC); });
}

TV_VardokClass TVClass_GraphicElementar::GetFrameClass(TV_Vardok* ReferenzType) const {
  // The element's own class is given only when the element itself, or nothing, is the reference;
  // for any other reference the hint class is named.
  if (!ReferenzType || ReferenzType == this) return TVClass_GraphicElementar::StaticClass();
  return TVHint_DblClickSelect::StaticClass();
}

// TVClass_GraphicBasic::GetFrameClass asks its owner for this; an element with another position
// editor overrides it.
TV_VardokClass TVClass_GraphicElementar::GetPositionFrameClass() const { return TVFrame_BasicRectPos::StaticClass(); }

void TVClass_GraphicElementar::SetParams() {
  // Falls back to false before the rebuild, so an element whose calculation does not set it again
  // draws no outdated parts.
  CalcOK = false;
  ClearElementPictures();
  CreateElementPictures();
}

void TVClass_GraphicElementar::PropertyChangeRedraw(TV_Vardok*) {
  // The area is marked before and after the update because the dependent recalculation may change
  // the refresh rectangle; both the old and the new place then get repainted.
  AddRectToUpdNew(ScreenRefreshRectangle);
  ClearScreenBuffer();
  LEGEND_FinalCalculation();
  Link_RefreshDependingElements();
  AddRectToUpdNew(ScreenRefreshRectangle);
}

void TVClass_GraphicElementar::PropertyChangeCalcDraw(TVDeviceContext* CalcDC, TV_Vardok*) {
  AddRectToUpdNew(ScreenRefreshRectangle);
  LEGEND_FinalCalculation();
  Link_RefreshDependingElements();
  // Comes after the legend and the linked elements, so it calculates with their updated state.
  // CalcDraw renews the cached extent, which is why the area is marked again afterwards.
  CalcDraw(CalcDC);
  AddRectToUpdNew(ScreenRefreshRectangle);
}

// A changed range alters the content, so all pictures are rebuilt before the master calculates the
// drawing. The scale field is checked first, and areas collected earlier are dropped so that only
// those of the new calculation remain.
void TVClass_GraphicElementar::PropertyChangeRange(TVDeviceContext* CalcDC) {
  CALC_CheckFrameScaleField();
  ClearRectUpdNew();
  CALC_CreateAllPictures();
  CALC_CalcDrawByMaster(CalcDC);
}

// Same order as for a range, but the existing pictures are kept: only their drawing is calculated
// again.
void TVClass_GraphicElementar::PropertyChangeScale(TVDeviceContext* CalcDC) {
  CALC_CheckFrameScaleField();
  ClearRectUpdNew();
  CALC_CalcDrawByMaster(CalcDC);
}

// ---- The way up ------------------------------------------------------------------------------

IVardokGraphic* TVClass_GraphicElementar::Graphic() const {
  // Starts as null and stays so when no graphic is found above; the methods below rely on that to
  // choose their defaults.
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
  // The number is set even when no name can be given; without a position record it is 0.
  ALayerNumber = b ? b->Layer() : 0;
  const IVardokGraphic* g = Graphic();
  return g ? g->LAYER_GetName(ALayerNumber) : QString();
}

qint32 TVClass_GraphicElementar::GetGraphLayerNumber(const QString& AName) const {
  const IVardokGraphic* g = Graphic();
  // -1 means there is no graphic to ask; real layers carry the unsigned numbers of the position
  // record.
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
  // Needs both the graphic and the position record. When either is missing the answer is false, so
  // such an element is neither visible nor in the work layer.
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
  // Only a group can answer true. Its direct members are asked for their own layer; a nested group
  // counts by its own layer, not by its members.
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
  // The method is const because the element stays unchanged; the rectangle is collected in the
  // graphic.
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
  // Outside a group the result is false and AExtRect keeps the caller's value.
  return GetGraphicGroupInterface(group) && group->GroupINFO_ExtRectangle(AExtRect);
}

TVClass_GraphicElementar* TVClass_GraphicElementar::GroupFIND_ElementByIdent(quint8 AKind,
                                                                             const QString& ALayerName) const {
  IVardokGraphicGroup* group = nullptr;
  return GetGraphicGroupInterface(group) ? group->GroupFIND_ElementByIdent(AKind, ALayerName) : nullptr;
}

void TVClass_GraphicElementar::FrameCALC_ChildUpdated(TVL_PUType AUpdateType) {
  IVardokGraphicGroup* group = nullptr;
  // Reports this element as the changed child; an element outside a group has nobody to tell.
  if (GetGraphicGroupInterface(group)) group->FrameCALC_ChildUpdated(this, AUpdateType);
}

qint32 TVClass_GraphicElementar::GetGraphActPage() const {
  const IVardokGraphicPage* p = GetGraphicPage();
  // Without a page the graphic counts as page 1 of 1, which keeps page-dependent calculations such
  // as PlaceholderRect working.
  return p ? p->PageInformation().CurrentPage : 1;
}

qint32 TVClass_GraphicElementar::GetGraphMaxPage() const {
  const IVardokGraphicPage* p = GetGraphicPage();
  return p ? p->PageInformation().PageCount : 1;
}

qint32 TVClass_GraphicElementar::GetGraphPageFX() const {
  const IVardokGraphicPage* p = GetGraphicPage();
  // The fallback of 2100 by 2970 units of 0.1 mm is 210 by 297 mm, an upright A4 sheet.
  return p ? p->GetPageSizeX() : 2100;
}

qint32 TVClass_GraphicElementar::GetGraphPageFY() const {
  const IVardokGraphicPage* p = GetGraphicPage();
  return p ? p->GetPageSizeY() : 2970;
}
