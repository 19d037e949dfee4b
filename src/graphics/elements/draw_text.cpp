/*
 * Measures, places, draws and exports a text element, as plain text or RTF, on one or several
 * lines and at any font angle. GetOutPutText prepares OutPutText from the stored text;
 * CalcExtention measures it, writes the size into the basic part and lets KorrAlign hold the
 * aligned edge in place; drawing then reads the position, ExtR and AnglePoly. The direct output
 * methods put a caller's text straight into OutPutText, place the element at a point or in a
 * rectangle and end in DrawToDevice, which keeps an OutPutText that is already filled.
 */
#include "graphics/elements/draw_text.h"

#include <QPicture>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/classes/render_context.h"
#include "framework/classes/vardok_rtf.h"
#include "core/identifiers.h"
#include "core/messages.h"
#include "core/portal_escaping.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/quick_view_text_settings.h"
#include "graphics/elements/text_params.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/grf_export.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"
#include "framework/persistent/vardok_files.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VLTextRenderOptions, TV_Vardok, 887, {1, "TextRenderType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_TextDrawOption, TV_Vardok, 336,
                       {1, "DoDraw", "TV_PropertyBoolean"},
                       {2, "Font", "TVClass_Font"})
VARDOK_IMPLEMENT_CLASS(TVClass_DrawText, TVClass_GraphicElementar, 166,
                       {1, "Basic", "TVClass_GraphicBasic"},
                       {2, "TextO", "TVClass_TextOut"},
                       {5, "TextRenderOptions", "TVClass_VLTextRenderOptions"})

namespace {
// Pi / 180. Font angles are in tenths of a degree, so 900 is first divided by 10 and then becomes
// about 1.5708.
constexpr double kDegToRad = 0.0174532925199433;
const QString kRTFPlaceholder = QStringLiteral("please do not use RTF texts for web purpose");
// IntDrawToDevice recognises an empty text by this string together with OutScreenOnly, so a stored
// text that is just a question mark is still drawn as a normal text.
const QString kEmptyPlaceholder = QStringLiteral("?");

// The context a text is measured on when the caller has none: 96 dpi, nothing painted.
TVDeviceContext& MeasuringContext() {
  // Each thread has a context of its own, so a font selected for measuring in one thread does not
  // disturb another.
  thread_local TVDeviceContext dc(nullptr, QSize(1, 1), GraphicFontDPI);
  return dc;
}

// Runs AWork on ADC, else on the element's render canvas, else on the measuring context.
template <class Work>
auto OnContext(TVClass_GraphicElementar& AElement, TVDeviceContext* ADC, Work AWork) {
  if (ADC) return AWork(*ADC);
  QPainter* canvas = GlobalDataModule().GetRenderCanvas(&AElement);
  if (canvas && canvas->device()) {
    const QPaintDevice* device = canvas->device();
    // This context lives only during the call, so AWork must not keep a reference to it.
    TVDeviceContext dc(canvas, QSize(device->width(), device->height()), device->logicalDpiX());
    return AWork(dc);
  }
  return AWork(MeasuringContext());
}

// The font selected for a measurement or drawing, released on every exit.
class TSelectedFont {
 public:
  TSelectedFont(TVClass_Font& AFont, const TWO_System& World, TVDeviceContext& DC, bool UseFontAngle)
      : FFont(AFont), FDC(DC) {
    // UseFontAngle is false for measuring, because CalcExtention needs the size of the unturned
    // text and turns it by itself, and true for writing the text.
    FFont.SelectFont(&World, FDC, DrawTextBackgroundRects, UseFontAngle);
  }
  ~TSelectedFont() { FFont.ReleaseFont(FDC); }
  // A copy would release the same selection a second time in its destructor.
  TSelectedFont(const TSelectedFont&) = delete;
  TSelectedFont& operator=(const TSelectedFont&) = delete;

 private:
  TVClass_Font& FFont;
  TVDeviceContext& FDC;
};

// Full turns are dropped: 3600 becomes 0 and 4500 becomes 900, so the quarter turns can be
// compared with fixed values.
qint32 NormalAngle(const TVClass_Font& AFont) { return AFont.FontAngle() % 3600; }
}  // namespace

// ---- Portal options and chart label options -------------------------------------------------------

void TVClass_VLTextRenderOptions::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
}

QString TVClass_VLTextRenderOptions::GetUserClassName() const { return GetMsgText(4126); }

void TVClass_TextDrawOption::InitProperties() {
  inherited::InitProperties();
  // A new chart label is drawn unless its stored value says otherwise.
  if (InitProperty<TV_PropertyByte>(1)) SetDoDraw(true);
  InitVardokClass<TVClass_Font>(2);
}

QString TVClass_TextDrawOption::GetUserClassName() const { return GetMsgText(Ident() == 1 ? 3313 : 3314); }

TVClass_Font* TVClass_TextDrawOption::GetFont() const { return GetObjectAs<TVClass_Font>(2); }

namespace {

// The chart settings class, its chart definition child and the chart types the editor
// asks about; the chart classes live above this library.
enum : qint32 { kVDChartParamsID = 310, kVDChartChild = 2, kChartTypeProperty = 1 };
enum : qint32 { kChartXY = 2, kChartTimeLine = 3, kChartGrain = 8, kChartSchoeller = 9, kChartCircle = 11 };

}  // namespace

// Only the option with SortID 1 gives a chart type. Others, and options outside a chart settings
// class, get -1, which equals none of the types tested below, so both frame questions then answer
// no.
qint32 TVClass_TextDrawOption::FirstFontChartType() const {
  if (SortID != 1) return -1;
  const TV_Vardok* params = GetParentClass(qint32(kVDChartParamsID));
  const TV_Vardok* chart = params ? params->FindChildObject(kVDChartChild) : nullptr;
  return chart ? chart->GetPVByte(kChartTypeProperty) : -1;
}

bool TVClass_TextDrawOption::ShowVertAlignFrame() const {
  const qint32 type = FirstFontChartType();
  return type == kChartXY || type == kChartTimeLine || type == kChartGrain || type == kChartSchoeller;
}

bool TVClass_TextDrawOption::ShowHorAlignOpaqueFrame() const { return FirstFontChartType() == kChartCircle; }

// ---- Structure -----------------------------------------------------------------------------------------------

void TVClass_DrawText::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_GraphicBasic>(1, 1);
  InitVardokClass<TVClass_TextOut>(2, 2);
  // The index has to agree with the class table and with GetTextRenderOptions, which asks for
  // child 5.
  InitVardokClass<TVClass_VLTextRenderOptions>(5);
}

void TVClass_DrawText::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  OutPutText.clear();
  OutScreenOnly = false;
  // On by default; with it off, IntDrawToDevice writes into the given export group directly
  // instead of requesting a block.
  BuildExpGroup = true;
}

void TVClass_DrawText::AfterInitProperties() {
  inherited::AfterInitProperties();
  if (TVClass_GraphicBasic* b = Basic()) b->SetIdent(VLOT_DrawText);
  // The scale bits depend on the text parameters and the font, so they are set once those children
  // exist.
  CheckStyle();
}

void TVClass_DrawText::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(1110);
  if (TVClass_GraphicBasic* b = Basic()) b->SetHelpClassID(1111);
  TVClass_TextOut* o = GetTextO();
  if (!o) return;
  o->SetHelpClassID(1113);
  if (TVClass_TextParams* p = o->TextParams()) p->SetHelpClassID(1118);
  if (TVClass_Font* f = o->Font()) f->SetHelpClassID(1129);
}

QString TVClass_DrawText::GetUserClassName() const {
  if (const TVClass_GraphicBasic* b = Basic(); b && !b->ElementName().isEmpty()) return b->ElementName();
  // The output text is a run-time cache that the calculation fills; a name asked
  // before it fills it the same way.
  if (OutPutText.isEmpty()) const_cast<TVClass_DrawText*>(this)->GetOutPutText(false);
  QString t = OutPutText;
  if (const TVClass_TextParams* p = TextParams(); p && p->AsRTF()) t = RTFToPlainText(t, true);
  // Backslashes, carriage returns and tabs are replaced one for one by blanks, so the length
  // tested next is unchanged.
  for (QChar& c : t)
    if (c == u'\\' || c == u'\r' || c == u'\t') c = u' ';
  // A text of 31 characters is cut to its first 30 plus three dots; one of exactly 30 stays whole.
  if (t.size() > 30) t = t.left(30) + QStringLiteral("...");
  return t;
}

QString TVClass_DrawText::GetObjName() const { return GetMsgText(1008); }

void TVClass_DrawText::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

void TVClass_DrawText::ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) {
  const auto* clip = dynamic_cast<const TVClass_DrawText*>(ClipClass);
  if (InsertOption != tclpo_PasteClass || !clip) {
    inherited::ExecutePasteFromClipboard(ClipClass, InsertOption);
    return;
  }
  // Only the text part with its font and the portal options are taken over. The basic part is not
  // copied, so this element keeps its own position, size and layer.
  if (TVClass_TextOut* o = GetTextO(); o && clip->GetTextO()) o->AssignClass(clip->GetTextO());
  if (TVClass_VLTextRenderOptions* r = GetTextRenderOptions(); r && clip->GetTextRenderOptions())
    r->AssignClass(clip->GetTextRenderOptions());
}

void TVClass_DrawText::TreeViewUI_CreateChildNodes() {
  inherited::TreeViewUI_CreateChildNodes();
  // The portal options get a node only while the portal is enabled.
  if (PortalEnabled())
    if (TVClass_VLTextRenderOptions* r = GetTextRenderOptions()) TreeViewUI_AddChildClass(r);
}

TV_Vardok* TVClass_DrawText::TreeViewUI_DefaultClass() { return TextParams(); }

TVClass_TextOut* TVClass_DrawText::GetTextO() const { return GetObjectAs<TVClass_TextOut>(2); }

TVClass_VLTextRenderOptions* TVClass_DrawText::GetTextRenderOptions() const {
  return GetObjectAs<TVClass_VLTextRenderOptions>(5);
}

TVClass_TextParams* TVClass_DrawText::TextParams() const {
  const TVClass_TextOut* o = GetTextO();
  return o ? o->TextParams() : nullptr;
}

TVClass_Font* TVClass_DrawText::Font() const {
  const TVClass_TextOut* o = GetTextO();
  return o ? o->Font() : nullptr;
}

void TVClass_DrawText::CheckStyle() {
  TVClass_GraphicBasic* b = Basic();
  const TVClass_TextParams* p = TextParams();
  const TVClass_Font* f = Font();
  if (!b || !p || !f) return;
  // Both scale bits are cleared first. Width scaling comes back only for an unturned text with
  // word break, because there the width is given and the height follows from the wrapped lines;
  // otherwise both sizes follow from the text.
  quint16 s = b->Style() & ~quint16(GBS_ScaleV | GBS_ScaleH);
  if (p->WordBreak() && f->FontAngle() == 0) s |= GBS_ScaleH;
  b->SetStyle(s);
}

// ---- Output text ----------------------------------------------------------------------------------------------

void TVClass_DrawText::GetOutPutText(bool ForDrawToDevice) {
  // When drawing, a filled OutPutText is kept. The direct output methods depend on it: they store
  // their caller's text there, and a rebuild would replace it with the element's own text.
  if (ForDrawToDevice && !OutPutText.isEmpty()) return;
  const TVClass_TextParams* p = TextParams();
  if (!p || p->PlainText().isEmpty()) {
    OutPutText = kEmptyPlaceholder;
    // This flag keeps the placeholder out of prints, exports and the portal block.
    OutScreenOnly = true;
    return;
  }
  OutScreenOnly = false;
  OutPutText = p->Text();
  if (p->AsRTF()) {
    OutPutText = kRTFPlaceholder;
    return;
  }
  // A backslash is the stored line break; characters 16 and 17 stand for a backslash.
  OutPutText.replace(u'\\', u'\r');
  // This has to follow the replacement of the stored breaks, or the restored backslashes would
  // become breaks too. A stored "a", character 16, "b\c" comes out as "a\b", a carriage return and
  // "c".
  OutPutText.replace(QChar(16), u'\\');
  OutPutText.replace(QChar(17), u'\\');
}

qint32 TVClass_DrawText::GetConditionFontColor() {
  // IntDrawToDevice puts this colour into the font while it draws, and the portal block writes it
  // as the text colour. Without a font it is 0.
  const TVClass_Font* f = Font();
  return f ? f->FontColor() : 0;
}

bool TVClass_DrawText::IstEinzeilig() const {
  const TVClass_TextParams* p = TextParams();
  // The answer depends on OutPutText, so that has to be set before. With word break a text counts
  // as multi-line even when it would fit on one line.
  return !(p && p->WordBreak()) && !OutPutText.contains(u'\r');
}

bool TVClass_DrawText::UseRectangleExtension() const {
  const TVClass_Font* f = Font();
  if (!f) return true;
  // Tells whether the upright extent describes the text. A single line allows this until the font
  // reports a slanted angle, several lines only at angle 0; in the other cases the corners in
  // AnglePoly are used.
  if (IstEinzeilig()) return !f->IstSchraeg();
  return f->FontAngle() == 0;
}

QRect TVClass_DrawText::GetTextFrameRectangle() const {
  const TVClass_TextOut* o = GetTextO();
  const TVClass_TextFrame* frame = o ? o->TextFrame() : nullptr;
  if (!frame) return ExtR;
  // The margins widen the extent outwards: left 100 with a left margin of 5 gives 95, right 300
  // with a right margin of 5 gives 305. The sums run in 64 bits and are limited at the end.
  return RectLTRB(SaturateInt32(qint64(ExtR.left()) - frame->LeftMargin()),
                  SaturateInt32(qint64(ExtR.top()) - frame->TopMargin()),
                  SaturateInt32(qint64(RectRight(ExtR)) + frame->RightMargin()),
                  SaturateInt32(qint64(RectBottom(ExtR)) + frame->BottomMargin()));
}

// ---- Measuring ------------------------------------------------------------------------------------------------

void TVClass_DrawText::CalcAnglePosition(qint32 CalcRWideX, qint32 CalcRWideY, qint32 MidX, qint32 MidY,
                                         QRect& NewExtR) {
  // The font has to exist here; CalcExtention and PlainDraw test it before they call.
  const TVClass_Font* f = Font();
  f->CalcAnglePoly(CalcRWideX, CalcRWideY, MidX, MidY, AnglePoly, NewExtR);
  const double a = f->FontAngle() / 10.0 * kDegToRad;
  const double h = CalcRWideY + 3.0;
  const bool bottom = f->TextAlignBottom();
  QPoint p;
  if (f->TextAlignCenter()) {
    // For centred text the anchor is the middle of the upper or lower text edge, half a text
    // height from the centre and at right angles to the line. With h = 40 and angle 0 the step is
    // (0, 20), so top alignment gives MidY - 20; at 900 the step is (20, 0).
    const qint32 dx = TruncToInt32(h / 2 * std::sin(a)), dy = TruncToInt32(h / 2 * std::cos(a));
    p = bottom ? QPoint(MidX + dx, MidY + dy) : QPoint(MidX - dx, MidY - dy);
  } else if (f->TextAlignRight()) {
    // As used here, the corners run round the unturned text: 0 upper left, 1 upper right, 2 lower
    // right, 3 lower left.
    p = AnglePoly[bottom ? 2 : 1];
  } else {
    p = AnglePoly[bottom ? 3 : 0];
  }
  AlignX = p.x();
  AlignY = p.y();
}

void TVClass_DrawText::CalcExtention(TVDeviceContext& CalcDC, const TWO_System& World, qint32& RTextXWide,
                                     qint32& RTextYWide, qint32& MLineTextXWide) {
  TVClass_GraphicBasic* b = Basic();
  TVClass_TextParams* p = TextParams();
  TVClass_Font* f = Font();
  if (!b || !p || !f) return;
  // The size before measuring is kept, because the aligned edge can only be held in place by
  // comparing old and new size.
  const qint32 oldXWide = b->XWide(), oldYWide = b->YWide();
  if (p->AsRTF()) {
    TVardokRTF rtf;
    QRect r;
    r.setCoords(0, 0, b->XWide(), 10000);
    rtf.PerformRender(CalcDC.Painter(), OutPutText, false, nullptr, false, r);
    // A text that needs more than the measuring height gets none.
    const qint32 h = r.bottom() > 9999 ? 0 : r.bottom();
    b->SetYWide(h);
    b->SetMinYWide(h);
    // A bottom aligned text keeps its lower edge: when the height shrinks from 100 to 60, YPos
    // grows by 40.
    if (f->TextAlignBottom()) b->SetYPos(SaturateInt32(qint64(b->YPos()) + oldYWide - h));
    RTextXWide = b->XWide();
    RTextYWide = b->YWide();
    MLineTextXWide = b->XWide();
    return;
  }
  const qint32 angle = f->FontAngle();
  qint32 W = 0, H = 0;
  if (IstEinzeilig()) {
    f->GetDCTextExtend(World, CalcDC, OutPutText, W, H);
    // A line measured as 300 by 40 that runs vertically needs a box of 40 by 300. RTextXWide and
    // RTextYWide already hold the exchanged values.
    if (f->IstSenkrecht()) std::swap(W, H);
    RTextXWide = W;
    RTextYWide = H;
    MLineTextXWide = W;
    if (f->IstSchraeg()) {
      QRect ext;
      // Only the size of the surrounding rectangle is needed, so the centre (0, 0) will do.
      // AnglePoly is filled for that centre too; PlainDraw fills it again for the real one.
      CalcAnglePosition(W, H, 0, 0, ext);
      W = RectRight(ext) - ext.left();
      H = RectBottom(ext) - ext.top();
    }
  } else {
    const bool wordBreak = p->WordBreak();
    // For a turned text XWide is the width of the surrounding box and not a line length, so the
    // wrap width comes from the parameters instead.
    const qint32 wrap = angle != 0 ? p->WordBreakBy() : b->XWide();
    // Without word break the width is unlimited, and the height always is, so that no line is cut
    // off during measuring.
    QRect r = RectLTRB(0, 0, wordBreak ? World.ConWS(wrap) : INT_MAX, INT_MAX);
    // This call only measures: it has no export group and hands back the used size in r.
    f->DrawMultiLineText(CalcDC, World, nullptr, 0, OutPutText, ExtR, r, true, 0, 0, 1, 1, nullptr);
    const qint32 usedRight = RoundToInt32(World.ConToW(RectRight(r)));
    // With word break the box keeps the given width even when every line ends earlier.
    // MLineTextXWide reports the width really used.
    W = wordBreak ? wrap : usedRight;
    H = RoundToInt32(World.ConToW(RectBottom(r)));
    RTextXWide = W;
    RTextYWide = H;
    MLineTextXWide = usedRight;
    if (angle != 0) {
      QRect ext;
      CalcAnglePosition(W, H, 0, 0, ext);
      W = RectRight(ext) - ext.left();
      H = RectBottom(ext) - ext.top();
    }
  }
  b->SetXWide(W);
  b->SetYWide(H);
  // The basic part already holds the new size; KorrAlign gets the old one and moves the position
  // by the difference.
  KorrAlign(oldXWide, oldYWide);
  // The minimum of 1 is applied after the alignment, so it does not move the position again.
  if (b->XWide() < 1) b->SetXWide(1);
  if (b->YWide() < 1) b->SetYWide(1);
  // Only an unturned text with word break may be made narrower, down to 10. For the others the
  // measured size is itself the minimum.
  b->SetMinXWide(p->WordBreak() && angle == 0 ? 10 : b->XWide());
  b->SetMinYWide(b->YWide());
}

namespace {
// Which edge or centre a text's alignment refers to, by its lines and angle: the
// moves of the anchor in X and Y, each 0 (left, top), 1 (right, bottom edge by the
// full size) or 2 (centre by half the size).
struct TAnchor {
  quint8 X = 0, Y = 0;
};

TAnchor TextAnchor(const TVClass_Font& F, bool ASingleLine) {
  TAnchor a;
  const qint32 angle = NormalAngle(F);
  // Several lines, unturned lines and slanted lines refer to the edges of their box directly. Only
  // a single line at a quarter or half turn needs the exchanged edges below.
  if (!ASingleLine || angle == 0 || F.IstSchraeg()) {
    if (F.TextAlignBottom()) a.Y = 1;
    if (F.TextAlignRight()) a.X = 1;
    if (F.TextAlignCenter()) a.X = 2;
  } else if (angle == 900) {
    // The line runs upwards: its beginning is at the lower edge of the box and its underside at
    // the right edge.
    if (F.TextAlignLeft()) a.Y = 1;
    if (F.TextAlignCenter()) a.Y = 2;
    if (F.TextAlignBottom()) a.X = 1;
  } else if (angle == 1800) {
    // The line is upside down, so top alignment refers to the lower edge of the box and left
    // alignment to the right edge.
    if (F.TextAlignTop()) a.Y = 1;
    if (F.TextAlignLeft()) a.X = 1;
    if (F.TextAlignCenter()) a.X = 2;
  } else if (angle == 2700) {
    // The line runs downwards: its end is at the lower edge of the box and its upper side at the
    // right edge.
    if (F.TextAlignTop()) a.X = 1;
    if (F.TextAlignRight()) a.Y = 1;
    if (F.TextAlignCenter()) a.Y = 2;
  }
  return a;
}
}  // namespace

void TVClass_DrawText::KorrAlign(qint32 OldXWide, qint32 OldYWide) {
  TVClass_GraphicBasic* b = Basic();
  const TVClass_Font* f = Font();
  if (!b || !f) return;
  const TAnchor a = TextAnchor(*f, IstEinzeilig());
  const auto kept = [](quint8 AMode, qint64 APos, qint64 AOld, qint64 ANew) {
    // With position 100, old width 200 and new width 260 the right edge stays at 300, so the
    // position becomes 40.
    if (AMode == 1) return SaturateInt32(APos + AOld - ANew);
    // With the same numbers the centre stays at 200 and the position becomes 100 + 100 - 130 = 70.
    // Old and new size are halved separately, as SetPosPoint and PosPoint2XY halve theirs.
    if (AMode == 2) return SaturateInt32(APos + AOld / 2 - ANew / 2);
    return SaturateInt32(APos);
  };
  b->SetXPos(kept(a.X, b->XPos(), OldXWide, b->XWide()));
  b->SetYPos(kept(a.Y, b->YPos(), OldYWide, b->YWide()));
  CalcWorldCoord();
}

void TVClass_DrawText::SetPosPoint(quint8 AMode, quint8 ActCorner, qint32 ByX, qint32 ByY) {
  inherited::SetPosPoint(AMode, ActCorner, ByX, ByY);
  IVardokGraphicPage* page = GetGraphicPage();
  const TVClass_GraphicBasic* b = Basic();
  const TVClass_Font* f = Font();
  if (!page || !b || !f) return;
  // A reference into the page: the changes below are meant to stay in the page's record.
  TVL_ObjPKoord& p = page->ObjPosPoint();
  const TAnchor a = TextAnchor(*f, IstEinzeilig());
  const bool vertical = IstEinzeilig() && (NormalAngle(*f) == 900 || NormalAngle(*f) == 2700);
  // The record is moved from the upper left corner to the anchor, the whole numbers and the real
  // coordinates alike. An X of 100 with a width of 60 becomes 160 when right aligned and 130 when
  // centred.
  if (a.X == 1) {
    p.ObjPointX1 = SaturateInt32(qint64(p.ObjPointX1) + b->XWide());
    p.ObjPointWX1 += b->RXWide();
  } else if (a.X == 2) {
    p.ObjPointX1 = SaturateInt32(qint64(p.ObjPointX1) + b->XWide() / 2);
    p.ObjPointWX1 += b->RXWide() / 2;
  }
  if (a.Y == 1) {
    p.ObjPointY1 = SaturateInt32(qint64(p.ObjPointY1) + b->YWide());
    p.ObjPointWY1 += b->RYWide();
  } else if (a.Y == 2) {
    // The turned texts centre on the record's own height.
    p.ObjPointY1 = SaturateInt32(qint64(p.ObjPointY1) + (vertical ? p.ObjPointY2 : b->YWide()) / 2);
    p.ObjPointWY1 += (vertical ? p.ObjPointWY2 : b->RYWide()) / 2;
  }
}

void TVClass_DrawText::PosPoint2XY(qint32 PosPX, qint32 PosPY, qint32& AX, qint32& AY) const {
  AX = PosPX;
  AY = PosPY;
  const TVClass_GraphicBasic* b = Basic();
  const TVClass_Font* f = Font();
  if (!b || !f) return;
  // Undoes the shift of SetPosPoint with the element's present size: a right aligned anchor at 160
  // with a width of 60 leads back to 100.
  const TAnchor a = TextAnchor(*f, IstEinzeilig());
  if (a.X == 1) AX = SaturateInt32(qint64(AX) - b->XWide());
  if (a.X == 2) AX = SaturateInt32(qint64(AX) - b->XWide() / 2);
  if (a.Y == 1) AY = SaturateInt32(qint64(AY) - b->YWide());
  if (a.Y == 2) AY = SaturateInt32(qint64(AY) - b->YWide() / 2);
}

void TVClass_DrawText::CalcDraw(TVDeviceContext* CalcDC) {
  CheckStyle();
  // The cache is emptied and rebuilt from the stored text, so a text changed since the last
  // calculation counts.
  OutPutText.clear();
  GetOutPutText(false);
  const IVardokGraphicPage* page = GetGraphicPage();
  // An element without a page is measured with a fixed page size, so its extent can still be
  // calculated.
  const TWO_System world =
      page ? TWO_System::CreatePage(page->GetPageSizeX(), page->GetPageSizeY()) : TWO_System::CreatePage(2100, 2970);
  // Texts are laid out at 96 dpi: without a context of its own the element measures
  // on the measuring context.
  TVDeviceContext& dc = CalcDC ? *CalcDC : MeasuringContext();
  qint32 w = 0, h = 0, m = 0;
  const TVClass_TextParams* p = TextParams();
  TVClass_Font* f = Font();
  if (p && f && !p->AsRTF()) {
    // Plain text needs the font selected while it is measured; RTF is laid out by its own renderer
    // and goes without.
    const TSelectedFont selected(*f, world, dc, false);
    CalcExtention(dc, world, w, h, m);
  } else {
    CalcExtention(dc, world, w, h, m);
  }
  // The inherited step follows the measuring and so finds the new size. It gets the caller's
  // context, which may be null, and not the measuring one.
  inherited::CalcDraw(CalcDC);
  FrameCALC_ChildUpdated(VLPU_Text);
}

// ---- Drawing --------------------------------------------------------------------------------------------------

void TVClass_DrawText::DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                    TVL_DrawOptions& DrawOpt) {
  const TVClass_VLTextRenderOptions* r = GetTextRenderOptions();
  // The portal page carries the text as its HTML block instead.
  if (DrawOpt.OutDest == VLDT_HTML && r && r->GetTextRenderType() == ptro_html) return;
  TVL_DrawOptions options = DrawOpt;
  IntDrawToDevice(DrawDC, ParentClass, World, options);
}

bool TVClass_DrawText::NeedsBackground() const {
  const TVClass_Font* f = Font();
  if (!f || f->Transparent() || !DrawTextBackgroundRects) return false;
  // The mask drops the top byte of the colour, so every value whose lower three bytes are 255
  // counts as white.
  return !(SkipWhiteTextBackground && (f->BackColor() & 0xFFFFFF) == 0xFFFFFF);
}

void TVClass_DrawText::IntDrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                       TVL_DrawOptions& DrawOpt) {
  TVClass_Font* f = Font();
  const TVClass_TextParams* p = TextParams();
  if (!GetGraphicPage() || !f || !p) return;
  // Fills OutPutText only when it is empty; a text set by a direct output method is drawn as it
  // is.
  GetOutPutText(true);
  const qint32 ownColor = f->FontColor();
  // The font carries the drawing colour only during this call. The guard puts the own colour back
  // on each way out, including the early returns below.
  f->SetFontColor(GetConditionFontColor());
  const auto restoreColor = qScopeGuard([&] { f->SetFontColor(ownColor); });
  if (OutScreenOnly && DrawOpt.OutDest != VLDT_Screen) return;
  // E decides the target from here on: null means the device, anything else the export.
  TV_Vardok* E = nullptr;
  if (ParentClass) {
    E = ParentClass;
    // A block is requested when the text may consist of several parts, a background or more than
    // one line. A single line without background goes into the given group directly.
    if (BuildExpGroup && (NeedsBackground() || !IstEinzeilig()))
      if (TVClass_GrfExpGroup* block = CheckExportBlock(ParentClass, QString())) E = block;
  }
  if (OutScreenOnly && OutPutText == kEmptyPlaceholder) {
    PlainDraw(DrawDC, E, World, DrawOpt, kEmptyPlaceholder);
    // After drawing the placeholder the element does not count as calculated.
    CalcOK = false;
    return;
  }
  // Plain text goes out with each CR LF pair reduced to CR, so one break is not counted twice. The
  // replacement works on a copy, which leaves the cache alone. For RTF an export gets plain
  // characters, and only a device gets the rendered form.
  if (!p->AsRTF())
    PlainDraw(DrawDC, E, World, DrawOpt, QString(OutPutText).replace(QStringLiteral("\r\n"), QStringLiteral("\r")));
  else if (E)
    PlainDraw(DrawDC, E, World, DrawOpt, RTFToPlainText(OutPutText, true));
  else
    RTFDraw(DrawDC, E, World, DrawOpt);
  CalcOK = true;
}

void TVClass_DrawText::DrawBackground(TVDeviceContext* DrawDC, TV_Vardok* E, const TWO_System& World) {
  if (!NeedsBackground()) return;
  const TVClass_Font* f = Font();
  const TVClass_GraphicBasic* b = Basic();
  const quint8 layer = b ? b->Layer() : 0;
  if (E) {
    // The sign exists only for this output. Main sign 1 is set to a value other than 0, which
    // makes it a filling sign.
    auto sign = TVClass_GraphicSign::CreateRoot();
    sign->GetSignDefs()->SetSignType(FTVL_Brush);
    sign->GetSignDefs()->MainSign(1)->SetIndex(1);
    sign->GetColors()->SetSignColor(f->BackColor());
    // The upright form includes the margins of the frame; the turned form uses the four text
    // corners alone. AnglePoly must already have been calculated for the present position, which
    // PlainDraw does before it calls.
    if (UseRectangleExtension()) {
      sign->GRFIO_AddRectangleHatch(E, layer, GetTextFrameRectangle());
    } else {
      auto points = TVClass_PolyPoints::CreateRoot();
      for (const QPoint& c : AnglePoly) points->AddPoint(c.x(), c.y(), c.x(), c.y());
      sign->GRFIO_AddPolylineHatch(E, layer, *points);
    }
    return;
  }
  if (!DrawDC) return;
  const TDCBrush oldBrush = DrawDC->SelectBrush(TVClass_BrushStylePalette::CreateSolidBrush(f->BackColor()));
  // The pen has the same colour as the brush, so the filled area shows no separate edge.
  const TDCPen oldPen = DrawDC->SelectPen(TDCPen::Create(PS_SOLID, 0, quint32(ResolveVardokColor(f->BackColor()))));
  const auto restore = qScopeGuard([&] {
    DrawDC->SelectPen(oldPen);
    DrawDC->SelectBrush(oldBrush);
  });
  if (UseRectangleExtension()) {
    World.Rectangle(*DrawDC, GetTextFrameRectangle());
  } else {
    std::array<QPoint, 4> device;
    // Polygon takes device points, so the corners are converted here; World.Rectangle above takes
    // world coordinates.
    for (size_t i = 0; i < device.size(); ++i) device[i] = World.ConWPoint(AnglePoly[i].x(), AnglePoly[i].y());
    DrawDC->Polygon(device.data(), qint32(device.size()));
  }
}

void TVClass_DrawText::DrawBorder(TVDeviceContext* DrawDC, TV_Vardok* E, const TWO_System& World,
                                  const TVL_DrawOptions& DrawOpt) {
  const TVClass_TextOut* o = GetTextO();
  const TVClass_Line* border = o && o->TextFrame() ? o->TextFrame()->TextBorder() : nullptr;
  // Line style 0 means that the text has no border.
  if (!border || border->Style() == 0) return;
  auto frame = TVClass_DrawRectangle::CreateRoot();
  if (TVClass_Line* outline = frame->OutLine()) outline->AssignClass(border);
  const TVClass_GraphicBasic* b = Basic();
  // The border line is already in the temporary rectangle. Null for the sign outline keeps it from
  // being replaced.
  frame->SimpleRectangleOut(this, b ? b->Layer() : 0, DrawDC, E, World, nullptr, DrawOpt, GetTextFrameRectangle());
}

void TVClass_DrawText::PlainDraw(TVDeviceContext* DrawDC, TV_Vardok* E, const TWO_System& World,
                                 const TVL_DrawOptions& DrawOpt, const QString& S) {
  TVClass_Font* f = Font();
  TVClass_GraphicBasic* b = Basic();
  IVardokGraphicPage* page = GetGraphicPage();
  if (!f || !b || !page) return;
  // Exported texts are still measured: on the measuring context without a device.
  TVDeviceContext& dc = DrawDC ? *DrawDC : MeasuringContext();
  // Measuring reads OutPutText, but S can differ from it in its breaks or as the plain form of an
  // RTF text. S is therefore put in for the duration of the call, and the guard brings the cache
  // back.
  const QString saved = OutPutText;
  OutPutText = S;
  const auto restoreText = qScopeGuard([&] { OutPutText = saved; });
  qint32 rw = 0, rh = 0, ml = 0;
  {
    // The font for measuring is released at the end of this block, before the turned font is
    // selected on the same context.
    const TSelectedFont measuring(*f, World, dc, false);
    CalcExtention(dc, World, rw, rh, ml);
    // Measuring may have changed size and position, and the background and the border read ExtR.
    SetExtention();
  }
  const TSelectedFont drawing(*f, World, dc, true);
  // SetPosPoint writes into the one record of the page. It is saved here and put back at the end,
  // so that whatever used the record before finds it unchanged.
  const TVL_ObjPKoord record = page->ObjPosPoint();
  const auto restoreRecord = qScopeGuard([&] { page->ObjPosPoint() = record; });
  SetPosPoint(1, 0, 0, 0);
  const quint8 layer = b->Layer();
  // The centre of the measured box, about which CalcAnglePosition turns the text. With XPos 100
  // and XWide 51 it is 125.
  const qint32 midX = SaturateInt32(qint64(b->XPos()) + b->XWide() / 2);
  const qint32 midY = SaturateInt32(qint64(b->YPos()) + b->YWide() / 2);
  const auto write = [&](qint32 X, qint32 Y) {
    // An export group takes precedence: when it is given, the line is not written to the device as
    // well.
    if (E)
      f->GRFIO_AddText(E, layer, X, Y, S);
    else if (DrawDC)
      TVClass_Font::DrawText(*DrawDC, World.ConWX(X), World.ConWY(Y), S);
  };
  QRect ext;
  // A slanted line is written at the anchor that CalcAnglePosition puts into AlignX and AlignY. It
  // gets no border, because the border is an upright rectangle.
  if (IstEinzeilig() && f->IstSchraeg()) {
    CalcAnglePosition(rw, rh, midX, midY, ext);
    DrawBackground(DrawDC, E, World);
    write(AlignX, AlignY);
    return;
  }
  if (IstEinzeilig()) {
    // The background has to come before the text, which it would otherwise cover; the border is
    // drawn last.
    DrawBackground(DrawDC, E, World);
    // SetPosPoint has moved this point from the corner to the anchor that the font's alignment
    // refers to.
    const TVL_ObjPKoord& point = page->ObjPosPoint();
    write(point.ObjPointX1, point.ObjPointY1);
    DrawBorder(DrawDC, E, World, DrawOpt);
    return;
  }
  // Needed at angle 0 as well, because AlignX is the starting edge of the lines below.
  CalcAnglePosition(rw, rh, midX, midY, ext);
  DrawBackground(DrawDC, E, World);
  const bool wordBreak = TextParams() && TextParams()->WordBreak();
  // The rectangle is in device units. With word break it is as wide as the measured text width rw;
  // otherwise nothing limits a line.
  QRect r = RectLTRB(World.ConWX(AlignX), World.ConWY(b->YPos()),
                     wordBreak ? World.ConWX(double(AlignX) + rw) : INT_MAX, INT_MAX);
  const TVClass_TextOut* o = GetTextO();
  const TVClass_Line* separator = o && o->TextFrame() ? o->TextFrame()->TextLine() : nullptr;
  // With false for measuring, this pass writes the lines, into E when there is one and else on dc.
  f->DrawMultiLineText(dc, World, E, layer, S, GetTextFrameRectangle(), r, false, World.ConWX(midX),
                       World.ConWY(midY), World.ConWS(rw), World.ConWS(rh), separator);
  if (f->FontAngle() == 0) DrawBorder(DrawDC, E, World, DrawOpt);
}

void TVClass_DrawText::RTFDraw(TVDeviceContext* DrawDC, TV_Vardok* E, const TWO_System& World,
                               const TVL_DrawOptions& DrawOpt) {
  const TVClass_Font* f = Font();
  const TVClass_GraphicBasic* b = Basic();
  if (!DrawDC || !f || !b) return;
  TVardokRTF rtf;
  QPicture picture;
  QRect r;
  // The same width and height limits as in CalcExtention, so that the lines break as they did when
  // the height was measured.
  r.setCoords(0, 0, b->XWide(), 10000);
  rtf.PerformRender(DrawDC->Painter(), OutPutText, f->Transparent(), &picture, DrawOpt.OutDest == VLDT_Screen, r);
  // Laid out at the 96 dpi of the primitives: the display's own scaling is not applied.
  const QRect D = RectLTRB(World.ConWX(ExtR.left()), World.ConWY(ExtR.top()), World.ConWX(RectRight(ExtR)),
                           World.ConWY(RectBottom(ExtR)));
  if (!f->Transparent()) DrawBackground(DrawDC, E, World);
  // The recorded picture is fitted into the device rectangle of the extent. Its own size is passed
  // along, because the two can differ.
  if (!picture.isNull()) DrawDC->PlayPicture(D, picture, picture.boundingRect().size());
  DrawBorder(DrawDC, E, World, DrawOpt);
}

void TVClass_DrawText::DrawPositionFaks(TVDeviceContext* FaksDC, const TWO_System& World) {
  IVardokGraphicPage* page = GetGraphicPage();
  if (!page || !FaksDC) return;
  const TVL_ObjPKoord& p = page->ObjPosPoint();
  qint32 x = 0, y = 0;
  // Status 0 draws the new frame, 2 the old one, and 1 first the old and then the new.
  if (p.ChangeStatus == 1 || p.ChangeStatus == 2) {
    // The record holds anchor points, so each is turned back into an upper left corner. The size
    // comes from the record and not from the element.
    PosPoint2XY(p.OldNewPointX1, p.OldNewPointY1, x, y);
    World.Rectangle(*FaksDC, x, y, double(x) + p.OldNewPointX2, double(y) + p.OldNewPointY2);
  }
  if (p.ChangeStatus == 0 || p.ChangeStatus == 1) {
    PosPoint2XY(p.NewPointX1, p.NewPointY1, x, y);
    World.Rectangle(*FaksDC, x, y, double(x) + p.NewPointX2, double(y) + p.NewPointY2);
  }
}

// ---- Direct output ------------------------------------------------------------------------------------------

void TVClass_DrawText::PrepareSimpleText(TV_Vardok* AParentVardok, quint8 Layer, const TVClass_Font* Schriftart) {
  ParentVardok = AParentVardok;
  if (TVClass_GraphicBasic* b = Basic()) b->SetLayer(Layer);
  // The direct output puts plain characters into OutPutText, so the element must not treat them as
  // RTF.
  if (TVClass_TextParams* p = TextParams()) p->SetAsRTF(false);
  if (Schriftart)
    if (TVClass_Font* f = Font()) f->AssignClass(Schriftart);
}

void TVClass_DrawText::SetProperties(qint32 XPos, qint32 YPos, qint32 Layer, const QString& AText, quint16 AAlign,
                                     const TVClass_Font* AFont, TVDeviceContext* CalcDC) {
  TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  b->SetXPos(XPos);
  b->SetYPos(YPos);
  // Only the lower eight bits are kept, so the layer has to lie between 0 and 255.
  b->SetLayer(quint8(Layer));
  AddStyle(GBS_Fixed);
  // The text is stored in the parameters, unlike in the direct output methods, because CalcDraw
  // below empties OutPutText and builds it anew.
  if (TVClass_TextParams* p = TextParams()) p->SetText(AText);
  if (TVClass_Font* f = Font()) {
    if (AFont) f->AssignClass(AFont);
    // This follows the copying of the font, which would otherwise bring its own alignment along.
    f->SetTextAlign(AAlign);
  }
  CalcDraw(CalcDC);
  CalcWorldCoord();
}

void TVClass_DrawText::CalcTextExtentionNoWordBreak(TVDeviceContext& CalcDC, const TWO_System& World,
                                                    const QString& AText, qint32& AXWide, qint32& AYWide) {
  TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  b->SetXPos(0);
  // AXWide goes both ways: the starting width comes in and the measured width goes out. Position,
  // size and OutPutText of the element are overwritten.
  b->SetXWide(AXWide);
  b->SetYPos(0);
  OutPutText = AText;
  qint32 rw = 0, rh = 0, ml = 0;
  // The font is not selected here. The caller does that first, as PointTextOut shows.
  CalcExtention(CalcDC, World, rw, rh, ml);
  AXWide = b->XWide();
  AYWide = b->YWide();
}

void TVClass_DrawText::CalcTextExtentionWordBreak(TVDeviceContext& CalcDC, const TWO_System& World,
                                                  const QString& AText, qint32 GivenXWide, qint32& AXWide,
                                                  qint32& AYWide) {
  TVClass_GraphicBasic* b = Basic();
  TVClass_TextParams* p = TextParams();
  TVClass_Font* f = Font();
  if (!b || !p || !f) return;
  // Word break stays switched on after the call, and the element's position, width and OutPutText
  // are replaced too.
  p->SetWordBreak(true);
  b->SetXPos(0);
  b->SetYPos(0);
  b->SetXWide(GivenXWide);
  OutPutText = AText;
  qint32 rw = 0, rh = 0, ml = 0;
  {
    const TSelectedFont selected(*f, World, CalcDC, false);
    CalcExtention(CalcDC, World, rw, rh, ml);
  }
  // The width given back is that of the widest line and not the given one: lines of at most 320 in
  // a given width of 500 return 320.
  AXWide = ml;
  AYWide = rh;
}

qint32 TVClass_DrawText::CalcTextHeight(TVDeviceContext& CalcDC, const TWO_System& World) {
  qint32 w = 0, h = 0;
  // The sample has a letter with an accent above and one with a descender, so the height covers
  // both. The width is large enough to keep it on one line.
  CalcTextExtentionWordBreak(CalcDC, World, QStringLiteral("WgÄ"), 10000, w, h);
  return h;
}

QRect TVClass_DrawText::CalcTextExtentionAligned(TVDeviceContext& DC, const TWO_System& World, quint16,
                                                 bool WordBreak, qint32 AlignedX, qint32 AlignedY,
                                                 const QString& TheText) {
  TVClass_GraphicBasic* b = Basic();
  TVClass_TextParams* p = TextParams();
  TVClass_Font* f = Font();
  if (!b || !p || !f) return ExtR;
  // The alignment comes from the font and not from the unnamed parameter, so the caller has to set
  // it there first, as AlignedTextOut does.
  OutPutText = TheText;
  p->SetWordBreak(WordBreak);
  qint32 rw = 0, rh = 0, ml = 0;
  {
    const TSelectedFont selected(*f, World, DC, false);
    CalcExtention(DC, World, rw, rh, ml);
  }
  const qint64 W = b->XWide(), H = b->YWide();
  // With AlignedX 500 and a width of 120, the left edge is 440 when centred, 380 when right
  // aligned and 500 otherwise.
  if (f->TextAlignCenter())
    b->SetXPos(SaturateInt32(AlignedX - W / 2));
  else if (f->TextAlignRight())
    b->SetXPos(SaturateInt32(AlignedX - W));
  else
    b->SetXPos(AlignedX);
  // Any alignment other than top puts the text above the point: AlignedY 300 with a height of 40
  // gives 260.
  b->SetYPos(f->TextAlignTop() ? AlignedY : SaturateInt32(AlignedY - H));
  SetExtention();
  return ExtR;
}

QRect TVClass_DrawText::AlignedTextOut(TVDeviceContext* ADrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                       const TVL_DrawOptions& DrawOpt, quint16 Align, bool WordBreak,
                                       qint32 AlignedX, qint32 AlignedY, const QString& TheText,
                                       bool CalcExtentionOnly) {
  TVClass_Font* f = Font();
  if (!f) return ExtR;
  const quint16 ownAlign = f->TextAlign();
  f->SetTextAlign(Align);
  // The requested alignment holds only for this call; the guard restores the font's own one after
  // measuring and drawing.
  const auto restore = qScopeGuard([&] { f->SetTextAlign(ownAlign); });
  return OnContext(*this, ADrawDC, [&](TVDeviceContext& DC) {
    CalcTextExtentionAligned(DC, World, Align, WordBreak, AlignedX, AlignedY, TheText);
    // With CalcExtentionOnly the element is placed and its extent returned, but nothing is drawn.
    // Otherwise drawing measures the text once more before ExtR is returned.
    if (!CalcExtentionOnly) {
      TVL_DrawOptions options = DrawOpt;
      DrawToDevice(&DC, ParentClass, World, options);
    }
    return ExtR;
  });
}

QRect TVClass_DrawText::AlignedTextOutFontAlign(TVDeviceContext* ADrawDC, TV_Vardok* ParentClass,
                                                const TWO_System& World, const TVL_DrawOptions& DrawOpt,
                                                bool WordBreak, qint32 AlignedX, qint32 AlignedY,
                                                const QString& TheText, bool CalcExtentionOnly) {
  const TVClass_Font* f = Font();
  return AlignedTextOut(ADrawDC, ParentClass, World, DrawOpt, f ? f->TextAlign() : 0, WordBreak, AlignedX, AlignedY,
                        TheText, CalcExtentionOnly);
}

void TVClass_DrawText::RectangleTextOut(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                        const TVL_DrawOptions& DrawOpt, quint16 Align, bool WordBreak,
                                        const QRect& DestRect, const QString& TheText) {
  TVClass_Font* f = Font();
  TVClass_GraphicBasic* b = Basic();
  TVClass_TextParams* p = TextParams();
  if (!f || !b || !p) return;
  const quint16 ownAlign = f->TextAlign();
  f->SetTextAlign(Align);
  const auto restore = qScopeGuard([&] { f->SetTextAlign(ownAlign); });
  OnContext(*this, DrawDC, [&](TVDeviceContext& DC) {
    OutPutText = TheText;
    p->SetWordBreak(WordBreak);
    const qint64 left = DestRect.left(), right = RectRight(DestRect);
    // Only word break needs the width of the rectangle, as its wrap width. Without it the width
    // comes from measuring, and the text may reach beyond DestRect.
    if (WordBreak) b->SetXWide(SaturateInt32(right - left));
    qint32 rw = 0, rh = 0, ml = 0;
    {
      const TSelectedFont selected(*f, World, DC, false);
      CalcExtention(DC, World, rw, rh, ml);
    }
    const qint64 W = b->XWide(), H = b->YWide();
    // In a rectangle from 100 to 300 a text 80 wide starts at 160 when centred, at 220 when right
    // aligned and at 100 otherwise.
    if (f->TextAlignCenter())
      b->SetXPos(SaturateInt32(left + (right - left) / 2 - W / 2));
    else if (f->TextAlignRight())
      b->SetXPos(SaturateInt32(right - W));
    else
      b->SetXPos(SaturateInt32(left));
    // Vertically there are two cases: top alignment starts at the upper edge, and any other ends
    // at the lower edge.
    b->SetYPos(f->TextAlignTop() ? DestRect.top() : SaturateInt32(qint64(RectBottom(DestRect)) - H));
    SetExtention();
    TVL_DrawOptions options = DrawOpt;
    DrawToDevice(DrawDC ? DrawDC : &DC, ParentClass, World, options);
    return 0;
  });
}

void TVClass_DrawText::RectangleTextOutFontAlign(TVDeviceContext* DrawDC, TV_Vardok* ParentClass,
                                                 const TWO_System& World, const TVL_DrawOptions& DrawOpt,
                                                 bool WordBreak, const QRect& DestRect, const QString& TheText) {
  const TVClass_Font* f = Font();
  RectangleTextOut(DrawDC, ParentClass, World, DrawOpt, f ? f->TextAlign() : 0, WordBreak, DestRect, TheText);
}

void TVClass_DrawText::PointTextOut(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                                    const TVL_DrawOptions& DrawOpt, qint32 X, qint32 Y, const QString& TheText) {
  TVClass_Font* f = Font();
  const TVClass_GraphicBasic* b = Basic();
  // An empty text has to stop here. DrawToDevice would take the empty OutPutText as not yet filled
  // and draw the stored text or its placeholder.
  if (TheText.isEmpty() || !f || !b) return;
  // An unturned text can be aligned to the point directly. A turned one is measured first, and the
  // box it fills is placed around the point.
  if (f->FontAngle() == 0) {
    AlignedTextOutFontAlign(DrawDC, ParentClass, World, DrawOpt, false, X, Y, TheText, false);
    return;
  }
  // The measured size of a text without word break does not depend on the starting
  // width; the element's own width is kept for one with word break.
  qint32 W = b->XWide(), H = 0;
  OnContext(*this, DrawDC, [&](TVDeviceContext& DC) {
    const TSelectedFont selected(*f, World, DC, false);
    CalcTextExtentionNoWordBreak(DC, World, TheText, W, H);
    return 0;
  });
  const qint64 x = X, y = Y;
  // For angles that are not quarter turns the box is centred on the point, whatever the alignment.
  qint64 L = x - W / 2, T = y - H / 2;
  switch (NormalAngle(*f)) {
    case 900:
      // Left and top aligned at (500, 800) with a box of 40 by 300, L is 500 and T is 500: the
      // point is the lower left corner, from which the line runs upwards.
      L = f->TextAlignTop() ? x : x - W;
      T = f->TextAlignLeft() ? y - H : f->TextAlignCenter() ? y - H / 2 : y;
      break;
    case 1800:
      // Upside down, a left and top aligned text has its box to the left of the point and above
      // it.
      L = f->TextAlignLeft() ? x - W : f->TextAlignCenter() ? x - W / 2 : x;
      T = f->TextAlignTop() ? y - H : y;
      break;
    case 2700:
      // The opposite of 900: a left and top aligned line starts at the upper right corner of its
      // box and runs downwards.
      L = f->TextAlignTop() ? x - W : x;
      T = f->TextAlignLeft() ? y : f->TextAlignCenter() ? y - H / 2 : y - H;
      break;
    default: break;
  }
  // The rectangle has exactly the measured size, so every alignment in RectangleTextOut leads to
  // the same left and upper edge.
  const QRect dest = RectLTRB(SaturateInt32(L), SaturateInt32(T), SaturateInt32(L + W), SaturateInt32(T + H));
  RectangleTextOutFontAlign(DrawDC, ParentClass, World, DrawOpt, false, dest, TheText);
}

// ---- Portal ----------------------------------------------------------------------------------------------------

QString TVClass_DrawText::PORTAL_RenderDiv(const TWO_System& World) {
  const TVClass_VLTextRenderOptions* r = GetTextRenderOptions();
  const TVClass_Font* f = Font();
  // The counterpart of the test in DrawToDevice: with this type the text appears as an HTML block,
  // and the drawing leaves it out.
  if (!r || !f || r->GetTextRenderType() != ptro_html) return QString();
  GetOutPutText(true);
  // The placeholder of an empty text belongs to the screen only.
  if (OutScreenOnly) return QString();
  // A font of 10 points gives 10 * 96 / 72, rounded to 13, and 13 * 2.7 = 35.1 world units, which
  // ConWS scales to the page. The result is at least 2 pixels.
  const qint32 px = std::max(2, World.ConWS(MulDiv(f->FontSize(), GraphicFontDPI, 72) * 2.7));
  const QString align = f->TextAlignCenter()  ? QStringLiteral("center")
                        : f->TextAlignRight() ? QStringLiteral("right")
                                              : QStringLiteral("left");
  // The face name must stay one value of the one declaration it is written into.
  QString face = f->FontName();
  face.remove(QRegularExpression(QStringLiteral("[;\"\\\\{}\\r\\n]")));
  QString html = QStringLiteral("<div align=%1 style=\"font-family:%2; font-size:%3px; color:%4; position:absolute; "
                                "top:%5px; left:%6px; width:%7px; height:%8px;\">\r\n")
                     .arg(align, StrEscapeHtmlAttribute(face))
                     .arg(px)
                     .arg(StrFormatHtmlColor(quint32(GetConditionFontColor())))
                     .arg(World.ConWY(ExtR.top()))
                     .arg(World.ConWX(ExtR.left()))
                     .arg(World.ConWX(double(RectRight(ExtR)) - ExtR.left()))
                     .arg(World.ConWY(double(RectBottom(ExtR)) - ExtR.top()));
  QString start, end;
  f->GetHTMLFontStyle(start, end);
  // Escaped whatever the character set: a text never becomes markup of the page.
  const QString text = StrEscapeHtml(OutPutText).replace(u'\r', QStringLiteral("<br>"));
  // The breaks became tags only after the escaping, which would otherwise have turned the tags
  // into visible text. The font tags enclose the text inside the block.
  html += start + text + end + QStringLiteral("\r\n</div>\r\n");
  return html;
}

QString TVClass_DrawText::PORTAL_RenderText() {
  // A filled cache is returned as it is, with carriage returns as line breaks; an empty text
  // yields the placeholder.
  GetOutPutText(true);
  return OutPutText;
}

// ---- Quick view --------------------------------------------------------------------------------------------------

TV_Vardok* TVClass_DrawText::QView_IAmQVClassHandler(TV_Vardok* AConfig) {
  const TVClass_TextParams* p = TextParams();
  // Null means that this element does not answer the configuration: quick configuration is not
  // allowed for it, or AConfig is of another class.
  if (p && p->AllowQuickConfig() && dynamic_cast<TVClass_QVC_TextSelElement*>(AConfig)) return this;
  return nullptr;
}

void TVClass_DrawText::QView_AddElementReferences(TV_Vardok* AConfig, TVL_OTypes AElementTypes,
                                                  TVClass_QVC_ElementReferences* AReferences) {
  const TVClass_GraphicBasic* b = Basic();
  // The cheap conditions come first: a list to add to, an element kind that was asked for and a
  // visible layer.
  if (!AReferences || !b || !OTypeInSet(b->Ident(), AElementTypes) || !ElementInVisibleLayer()) return;
  if (QView_IAmQVClassHandler(AConfig)) AReferences->AddReference(GetUserClassName(), this, nullptr);
}

bool TVClass_DrawText::QView_IsOwnTextConfig(TV_Vardok* AConfig) const {
  const auto* config = dynamic_cast<TVClass_QVC_TextSelElement*>(AConfig);
  const TVClass_QVC_ElementReference* ref = config ? config->FQVC_ElementReference() : nullptr;
  // The reference has to point to this very object, so two texts with equal content are not mixed
  // up.
  return ref && ref->FElementarReference == this;
}

bool TVClass_DrawText::QView_PrepareConfigClass(TV_Vardok* AConfig) {
  const TVClass_TextParams* p = TextParams();
  if (!p || !QView_IsOwnTextConfig(AConfig)) return false;
  // QView_IsOwnTextConfig has already checked the class, so the static cast is valid here and in
  // QView_DoPropChange.
  auto* config = static_cast<TVClass_QVC_TextSelElement*>(AConfig);
  // The stored text is handed over and not OutPutText, so breaks keep their stored form and can be
  // written back unchanged.
  config->SetText(p->Text());
  config->SetAsRTF(p->AsRTF());
  return true;
}

void TVClass_DrawText::QView_DoPropChange(TV_Vardok* AConfig) {
  TVClass_TextParams* p = TextParams();
  if (!p || !QView_IsOwnTextConfig(AConfig)) return;
  p->SetText(static_cast<TVClass_QVC_TextSelElement*>(AConfig)->Text());
  // The new text may need another size, so the element is recalculated after the text is set.
  CalcDrawCanvas();
}
