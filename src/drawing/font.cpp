/*
 * Turns stored font settings into device fonts, measurements, wrapped lines, drawn text and export
 * elements. SelectFont puts font, colours, background mode and alignment on a context and
 * remembers former values in the font object, so a ReleaseFont on the same context has to follow
 * before the next SelectFont. Measuring outside a drawing uses one context per thread; wrapping
 * and multi-line drawing expect the font to be selected already. DrawMultiLineText wraps first,
 * then places each line and sends it to the context or, when an export parent is given, to the
 * graphic export.
 */
#include "drawing/font.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/messages.h"
#include "drawing/grf_export.h"
#include "drawing/line.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_stream.h"

// InitProperties and GetObject-style access address the properties by these numbers, so a number
// changed here has to change there too.
VARDOK_IMPLEMENT_CLASS(TVClass_Font, TV_Vardok, 107,
                       {1, "FontName", "TV_PropertyString"},
                       {2, "FontSize", "TV_PropertyWord16"},
                       {3, "FontBold", "TV_PropertyBoolean"},
                       {4, "FontItalic", "TV_PropertyBoolean"},
                       {5, "FontUnderline", "TV_PropertyBoolean"},
                       {6, "FontStrikeOut", "TV_PropertyBoolean"},
                       {7, "FontColor", "TV_PropertyInt32"},
                       {8, "FontAngle", "TV_PropertyWord16"},
                       {9, "TextAlign", "TV_PropertyWord16"},
                       {10, "Transparent", "TV_PropertyBoolean"},
                       {11, "BackColor", "TV_PropertyInt32"},
                       {12, "FontCharSet", "TV_PropertyInt32"})
VARDOK_IMPLEMENT_CLASS(TVFrame_Font, TVClass_Font, 0)
VARDOK_IMPLEMENT_CLASS(TVFrame_FontBasicOpaque, TVClass_Font, 0)
VARDOK_IMPLEMENT_CLASS(TVFrame_FontBasicAngleHorAlign, TVClass_Font, 0)
VARDOK_IMPLEMENT_CLASS(TVFrame_FontBasicSpecialAlign, TVClass_Font, 0)
VARDOK_IMPLEMENT_CLASS(TVFrame_FontRTFOptions, TVClass_Font, 0)

namespace {
// Font angles are tenths of a degree and are divided by 10 before this factor: 450 gives 45
// degrees, about 0.785 radians.
constexpr double kDegToRad = 0.0174532925199433;

// Class ids of the parents that choose a font's name and editor; the classes live in
// the layers above, so they are named by id.
enum : qint32 {
  kTextOutID = 191,
  kChartPointLabelID = 337,
  kSitePlanSceneID = 296,
  kTimeAxisTextID = 388,
  kReportCellDesignID = 371,
  kReportFooterLineID = 912,
  kReportLaborLineTextID = 506,
  kReportHeaderID = 486,
  kLogTextID = 180,
  kUserTextID = 407,
  kGrainConfigAID = 716,
  kGrainConfigFID = 725,
};

// The text output around the font, and whether its text is RTF (text parameters
// child 1, property 8).
const TV_Vardok* EnclosingTextOut(const TV_Vardok* AFont, bool& AsRTF) {
  // AsRTF is set on every path: it is false when there is no text output around the font or no
  // parameter child.
  const TV_Vardok* out = AFont->GetParentClass(kTextOutID);
  const TV_Vardok* params = out ? out->GetObjectAs<TV_Vardok>(1) : nullptr;
  AsRTF = params && params->GetPVBoolean(8);
  return out;
}

// The measuring context of texts outside a drawing: 96 dpi, nothing painted.
TVDeviceContext& RenderContext() {
  // The context outlives the call and keeps its state, so whoever selects a font here must release
  // it; being per thread, it keeps measurements in different threads apart.
  thread_local TVDeviceContext dc(nullptr, QSize(1, 1), GraphicFontDPI);
  return dc;
}

qint32 TrimmedWidth(const TVDeviceContext& DC, QStringView AText) {
  // Every trailing character up to and including the blank is dropped, tabs and control characters
  // too; leading blanks still count. A line of blanks alone has width 0.
  qsizetype n = AText.size();
  while (n > 0 && AText[n - 1].unicode() <= u' ') --n;
  return n == 0 ? 0 : DC.GetTextWidth(AText.left(n).toString());
}

// A whole line without trailing blanks is measured as it is, not copied first.
qint32 TrimmedWidth(const TVDeviceContext& DC, const QString& AText) {
  qsizetype n = AText.size();
  while (n > 0 && AText[n - 1].unicode() <= u' ') --n;
  return n == 0 ? 0 : DC.GetTextWidth(n == AText.size() ? AText : AText.left(n));
}

// Whether the line holds two or more blank-separated words: most cells hold one and
// need no list of words.
bool HasTwoWords(QStringView ALine) {
  // Skips leading blanks, the first word and the blanks behind it; anything left is a second word.
  // "ab " gives false, "ab c" true. Only the blank separates, a tab belongs to its word.
  qsizetype i = 0;
  const qsizetype n = ALine.size();
  while (i < n && ALine[i] == u' ') ++i;
  while (i < n && ALine[i] != u' ') ++i;
  while (i < n && ALine[i] == u' ') ++i;
  return i < n;
}

// The blank-separated words of a line as [start, end) spans.
QList<std::pair<qsizetype, qsizetype>> WordSpans(const QString& ALine) {
  QList<std::pair<qsizetype, qsizetype>> spans;
  qsizetype i = 0;
  const qsizetype n = ALine.size();
  while (i < n) {
    while (i < n && ALine[i] == u' ') ++i;
    // Trailing blanks end the search here, so they never produce an empty span: "ab  cd " gives
    // [0, 2) and [4, 6).
    if (i == n) break;
    const qsizetype start = i;
    while (i < n && ALine[i] != u' ') ++i;
    spans.append({start, i});
  }
  return spans;
}
}  // namespace

qint32 MulDiv(qint32 a, qint32 b, qint32 c) {
  if (c == 0) return -1;
  const qint64 p = qint64(a) * b;
  const qint64 d = std::llabs(qint64(c));
  // Half the divisor is added to the absolute value and the sign is put back afterwards, so
  // negative values round as their positive counterparts do.
  const qint64 q = (std::llabs(p) + d / 2) / d;
  const qint64 r = (p < 0) != (c < 0) ? -q : q;
  return r > INT_MAX || r < INT_MIN ? -1 : qint32(r);
}

void TVClass_Font::InitProperties() {
  inherited::InitProperties();
  // A default is written only where InitProperty answers true; the properties without a setter
  // call stay as InitProperty leaves them.
  if (InitProperty<TV_PropertyString>(1)) SetFontName(QStringLiteral("Arial"));
  if (InitProperty<TV_PropertyWord16>(2)) SetFontSize(8);
  for (qint32 i = 3; i <= 6; ++i) InitProperty<TV_PropertyByte>(i);
  InitProperty<TV_PropertyInt32>(7);
  InitProperty<TV_PropertyWord16>(8);
  InitProperty<TV_PropertyWord16>(9);
  if (InitProperty<TV_PropertyByte>(10)) SetTransparent(true);
  if (InitProperty<TV_PropertyInt32>(11)) SetBackColor(0xFFFFFF);
  if (InitProperty<TV_PropertyByte>(12)) SetFontCharSet(DEFAULT_CHARSET);
}

void TVClass_Font::AfterInitProperties() {
  inherited::AfterInitProperties();
  // The text output re-decodes its Russian texts after this step (its children are
  // complete first), so the stored set must survive CheckFontCharSet.
  FStoredCharSet = FontCharSet();
  CheckFontCharSet();
}

// The two parent and Ident pairs are tested first and win over the RTF name; a font that matches
// neither gets the general name.
QString TVClass_Font::GetUserClassName() const {
  if ((Ident() == 14 && HasAsParent(kGrainConfigAID)) || (Ident() == 9 && HasAsParent(kGrainConfigFID)))
    return GetMsgText(3593);
  bool asRTF = false;
  if (EnclosingTextOut(this, asRTF) && asRTF) return GetMsgText(2253);
  return GetMsgText(1022);
}

// The first matching parent decides, so the order of the tests matters: a font below both a listed
// parent and a text output gets the listed parent's editor, and the RTF editor is reached only
// when none of the earlier tests applies.
TV_VardokClass TVClass_Font::GetFrameClass(TV_Vardok* ReferenzType) const {
  if (HasAsParent(kChartPointLabelID) || HasAsParent(kSitePlanSceneID)) return TVFrame_FontBasicOpaque::StaticClass();
  if (HasAsParent(kTimeAxisTextID)) return TVFrame_FontBasicAngleHorAlign::StaticClass();
  if (HasAsParent(kReportCellDesignID) || HasAsParent(kReportFooterLineID) || HasAsParent(kReportLaborLineTextID))
    return TVFrame_FontBasicSpecialAlign::StaticClass();
  if (HasAsParent(kReportHeaderID) || HasAsParent(kLogTextID) || HasAsParent(kUserTextID))
    return TVFrame_Font::StaticClass();
  bool asRTF = false;
  if (EnclosingTextOut(this, asRTF))
    return asRTF ? TVFrame_FontRTFOptions::StaticClass() : TVFrame_Font::StaticClass();
  return inherited::GetFrameClass(ReferenzType);
}

// Packs the four style flags into bits that SetFontStyle unpacks again: bold 1, italic 2,
// underline 4, strike-out 8. Bold and underlined text gives 5.
quint8 TVClass_Font::FontStyle() const {
  return quint8((FontBold() ? 1 : 0) | (FontItalic() ? 2 : 0) | (FontUnderline() ? 4 : 0) | (FontStrikeOut() ? 8 : 0));
}

void TVClass_Font::SetFontStyle(quint8 V) {
  SetFontBold(V & 1);
  SetFontItalic(V & 2);
  SetFontUnderline(V & 4);
  SetFontStrikeOut(V & 8);
}

TDCFont TVClass_Font::CreateLogFont(const TWO_System* World, bool UseFontAngle) const {
  // Points become pixels, negative because lfHeight below zero means the character height: 8
  // points give -11. With a World, -11 * 2.7 = -29.7 is handed to ConWS, which yields the device
  // height.
  qint32 h = -MulDiv(FontSize(), GraphicFontDPI, 72);
  // The height in pixels at 96 dpi taken as world units of about 0.27 mm.
  if (World) h = World->ConWS(h * 2.7);
  // Keeps at least two pixels of character height. A height of 0 would otherwise select the
  // default size, making a tiny font suddenly large.
  if (std::llabs(qint64(h)) < 2) h = -2;
  TDCFont f;
  f.lfHeight = h;
  f.lfWidth = 0;
  // Without UseFontAngle the text is measured and drawn level, whatever angle the font stores.
  f.lfEscapement = UseFontAngle ? FontAngle() : 0;
  f.lfOrientation = 0;
  f.lfWeight = FontBold() ? FW_BOLD : FW_NORMAL;
  f.lfItalic = FontItalic();
  f.lfUnderline = FontUnderline();
  f.lfStrikeOut = FontStrikeOut();
  f.lfCharSet = FontCharSet();
  f.lfOutPrecision = 0;
  f.lfClipPrecision = 0;
  f.lfQuality = 2;
  f.lfPitchAndFamily = 2;
  // A logical font's face name holds 31 characters plus the terminator.
  f.lfFaceName = FontName().left(31);
  return f;
}

// The former values go into members of this object, so a second SelectFont before ReleaseFont
// would overwrite them and the context's original state would be lost. OpaqueRect makes the text
// background transparent even for a font that has a background colour.
void TVClass_Font::SelectFont(const TWO_System* World, TVDeviceContext& DC, bool OpaqueRect, bool UseFontAngle) {
  OldDCFont = DC.SelectFont(CreateLogFont(World, UseFontAngle));
  OldDCTextColor = DC.SetTextColor(quint32(FontColor()));
  if (Transparent() || OpaqueRect) {
    OldDCBKMode = DC.SetBkMode(TRANSPARENT);
    // ReleaseFont reads this flag: in this branch the background colour was not touched and
    // OldDCBKColor holds nothing that belongs to this selection.
    UseBKColor = false;
  } else {
    OldDCBKMode = DC.SetBkMode(OPAQUE);
    OldDCBKColor = DC.SetBkColor(quint32(BackColor()));
    UseBKColor = true;
  }
  DC.SetTextAlign(TextAlign());
}

void TVClass_Font::ReleaseFont(TVDeviceContext& DC) {
  DC.SelectFont(OldDCFont);
  DC.SetTextColor(OldDCTextColor);
  DC.SetBkMode(OldDCBKMode);
  if (UseBKColor) DC.SetBkColor(OldDCBKColor);
}

// Measures with whatever font is selected on DC, so SelectFont comes first. Empty text is 0 by 0,
// while any other text gets at least one world unit each way, even if the conversion rounds to
// zero.
void TVClass_Font::GetDCTextExtend(const TWO_System& World, TVDeviceContext& DC, const QString& AText, qint32& XWide,
                                   qint32& YWide) const {
  if (AText.isEmpty()) {
    XWide = YWide = 0;
    return;
  }
  const QSize s = DC.GetTextExtentPoint(AText);
  XWide = std::max(1, RoundToInt32(World.ConToW(s.width())));
  YWide = std::max(1, RoundToInt32(World.ConToW(s.height())));
}

// The catch also makes sure that ReleaseFont is reached; the measuring context is shared by the
// thread, and a font left on it would carry over into later calls.
void TVClass_Font::GetTextExtend(const TWO_System& World, const QString& AText, qint32& XWide, qint32& YWide) {
  TVDeviceContext& dc = RenderContext();
  SelectFont(&World, dc, false, true);
  try {
    GetDCTextExtend(World, dc, AText, XWide, YWide);
  } catch (...) {
    // A failing measurement is a text of one unit.
    XWide = YWide = 1;
  }
  ReleaseFont(dc);
}

// For a turned font the answer is the upright box around the turned text, not the text's own width
// and height.
void TVClass_Font::GetTextExtendAngle(const TWO_System& World, const QString& AText, qint32& XWide, qint32& YWide) {
  GetTextExtend(World, AText, XWide, YWide);
  if (FontAngle() == 0) return;
  std::array<QPoint, 4> poly;
  QRect ext;
  CalcAnglePoly(XWide, YWide, 0, 0, poly, ext);
  XWide = RectRight(ext) - ext.left();
  YWide = RectBottom(ext) - ext.top();
}

// XWide and YWide are input as well: they only grow, so a caller starts them at a minimum and
// calls once per text to find the largest.
void TVClass_Font::GetMaxTextExtend(const TWO_System& World, const QString& AText, qint32& XWide, qint32& YWide) {
  qint32 x = 0, y = 0;
  GetTextExtend(World, AText, x, y);
  XWide = std::max(XWide, x);
  YWide = std::max(YWide, y);
}

// The height runs from line to line, external leading included, and is taken with the angle off.
// DrawMultiLineText steps by the same sum through GetTextLineHeight.
qint32 TVClass_Font::GetLineHighPixels(const TWO_System& World) {
  TVDeviceContext& dc = RenderContext();
  SelectFont(&World, dc, false, false);
  const TDCTextMetric m = dc.GetTextMetrics();
  ReleaseFont(dc);
  return m.Height + m.ExternalLeading;
}

qint32 TVClass_Font::GetLineHighWorld(const TWO_System& World) {
  return RoundToInt32(World.ConToW(GetLineHighPixels(World)));
}

// Turns a box of the given size, enlarged by 3 in each direction, about (MidX, MidY). The corners
// start at the unturned box's top left and go clockwise; y grows downwards, so a positive angle
// turns counter-clockwise. For 100 by 20 at 900 about (0, 0), c = 0, s = 11, e = 51 and f = 0, and
// the corners span x from -11 to 11 and y from -51 to 51.
void TVClass_Font::CalcAnglePoly(qint32 CalcRWideX, qint32 CalcRWideY, qint32 MidX, qint32 MidY,
                                 std::array<QPoint, 4>& AnglePoly, QRect& NewExtR) const {
  const double w = CalcRWideX + 3.0, h = CalcRWideY + 3.0;
  const double t = FontAngle() / 10.0 * kDegToRad;
  const qint32 c = TruncToInt32(w / 2 * std::cos(t)), s = TruncToInt32(h / 2 * std::sin(t));
  const qint32 e = TruncToInt32(w / 2 * std::sin(t)), f = TruncToInt32(h / 2 * std::cos(t));
  AnglePoly = {QPoint(MidX - c - s, MidY + e - f), QPoint(MidX + c - s, MidY - e - f),
               QPoint(MidX + c + s, MidY + f - e), QPoint(MidX + s - c, MidY + e + f)};
  qint32 l = INT_MAX, tp = INT_MAX, r = -INT_MAX, b = -INT_MAX;
  for (const QPoint& p : AnglePoly) {
    l = std::min(l, p.x());
    tp = std::min(tp, p.y());
    r = std::max(r, p.x());
    b = std::max(b, p.y());
  }
  NewExtR = RectLTRB(l, tp, r, b);
}

void TVClass_Font::DrawText(TVDeviceContext& DC, qint32 X, qint32 Y, const QString& DText) {
  if (!DText.isEmpty()) DC.TextOut(X, Y, DText);
}

// With a ParentClass the text becomes an export element at the unconverted world position and DC
// is not used, so it may be null. Otherwise the point is converted to device units and the font is
// released on both the normal and the raising path.
void TVClass_Font::DrawAlignedText(TVDeviceContext* DC, const TWO_System& World, TV_Vardok* ParentClass,
                                   quint8 ALayer, qint32 X, qint32 Y, const QString& AText) {
  if (ParentClass) {
    GRFIO_AddText(ParentClass, ALayer, X, Y, AText);
    return;
  }
  if (!DC) return;
  SelectFont(&World, *DC, false, false);
  try {
    DrawText(*DC, World.ConWX(X), World.ConWY(Y), AText);
  } catch (...) {
    ReleaseFont(*DC);
    throw;
  }
  ReleaseFont(*DC);
}

// Gives the texts of WrapMeasured without their widths; the font has to be selected on DC.
QStringList TVClass_Font::WrapLines(const TVDeviceContext& DC, const QString& DText, qint32 MaxWidth) const {
  QStringList lines;
  for (const TWrappedLine& l : WrapMeasured(DC, DText, MaxWidth)) lines << l.Text;
  return lines;
}

// Splits at line breaks, then wraps lines wider than MaxWidth between words. INT_MAX means no
// wrapping. The widths come back with the lines so that drawing need not measure them again.
QList<TVClass_Font::TWrappedLine> TVClass_Font::WrapMeasured(const TVDeviceContext& DC, const QString& DText,
                                                             qint32 MaxWidth) const {
  // The pair "\r\n" is replaced before a single '\r'; the other way round, one line end would
  // become two.
  QString text = DText;
  // Most texts have no carriage return: searched once, not replaced twice.
  if (text.contains(u'\r')) text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  QList<TWrappedLine> lines;
  // A width of -1: not measured yet.
  const auto add = [&](const QString& ALine) {
    lines.append({ALine, MaxWidth == INT_MAX ? TrimmedWidth(DC, ALine) : -1});
  };
  // A text of one line, as most cells are, is taken without splitting it.
  if (text.contains(u'\n'))
    for (const QString& line : text.split(u'\n')) add(line);
  else
    add(text);
  if (MaxWidth == INT_MAX) return lines;
  // Lines inserted by the wrap are wrapped in their turn.
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // A copy, because the list entry is overwritten and the list grows below while the word spans
    // still index this text.
    const QString line = lines[i].Text;
    // This reference ends with the insertion below, which may move the list's entries; each pass
    // takes a new one.
    qint32& lineWidth = lines[i].Width;
    const auto measured = [&] {
      if (lineWidth < 0) lineWidth = TrimmedWidth(DC, line);
      return lineWidth;
    };
    // Words are never split, so a line of a single word stays whole even when it is wider than
    // MaxWidth.
    if (!HasTwoWords(line)) {
      measured();
      continue;
    }
    const auto words = WordSpans(line);
    const qsizetype n = words.size();
    // Measures from the start of the line, leading blanks included, to the end of word number
    // AWords, counted from 1.
    const auto prefixWidth = [&](qsizetype AWords) {
      return TrimmedWidth(DC, QStringView(line).left(words[AWords - 1].second));
    };
    // Prefix widths grow with the words they hold: the longest prefix that fits is
    // guessed from the estimate, and the guess holds when that prefix fits and one word
    // more does not. Only then is it taken without searching.
    std::vector<qreal> estimate(size_t(n) + 1, 0);
    // Each step adds the blanks before word k and the word itself, so estimate[k] stands for the
    // first k words and estimate[n] for the line without trailing blanks.
    for (qsizetype k = 1, from = 0; k <= n; from = words[k - 1].second, ++k)
      estimate[size_t(k)] =
          estimate[size_t(k - 1)] + DC.EstimateTextWidth(QStringView(line).mid(from, words[k - 1].second - from));
    if (estimate[size_t(n)] <= MaxWidth && measured() <= MaxWidth) continue;
    // The guess stops at n - 1 words, since the whole line is tested separately. With MaxWidth 100
    // and estimates 30, 62, 97 and 130 it ends at fit = 3.
    qsizetype fit = 1;
    while (fit + 1 < n && estimate[size_t(fit + 1)] <= MaxWidth) ++fit;
    qint32 fitWidth = prefixWidth(fit);
    // One word needs no fitting width, as it is taken in any case. For the guess of 3 above, a
    // measured 99 confirms it.
    bool confirmed = fit == 1 || fitWidth <= MaxWidth;
    if (confirmed && fit + 1 < n) confirmed = prefixWidth(fit + 1) > MaxWidth;
    // Here one word more is the whole line, so its own width decides: if it fits, the line is kept
    // unbroken.
    if (confirmed && fit + 1 == n && measured() <= MaxWidth) continue;
    if (!confirmed) {
      // The estimate was wrong, perhaps too wide, so the full line gets its exact measurement
      // before the search begins.
      if (measured() <= MaxWidth) continue;
      // The longest prefix of two or more words that fits, found by halving; none
      // fits: the first word alone.
      qsizetype lo = 2, hi = n - 1;
      fit = 1;
      fitWidth = -1;
      // With six words lo = 2 and hi = 5: if 3 words fit and 4 do not, mid goes 3, then 4, and fit
      // stays 3.
      while (lo <= hi) {
        const qsizetype mid = (lo + hi) / 2;
        const qint32 w = prefixWidth(mid);
        if (w <= MaxWidth) {
          fit = mid;
          fitWidth = w;
          lo = mid + 1;
        } else {
          hi = mid - 1;
        }
      }
    }
    const QString head = line.left(words[fit - 1].second);
    // A negative fitWidth means that the search found nothing, so the first word is measured now.
    // The head holds at least one word, so the remainder shrinks with every wrap and the loop
    // ends.
    lines[i] = {head, fitWidth >= 0 ? fitWidth : TrimmedWidth(DC, head)};
    // The rest starts at the next word (leading blanks trimmed); it is never empty here.
    lines.insert(i + 1, {line.mid(words[fit].first), -1});
  }
  return lines;
}

// ARect gives left, top and wrapping width on entry and the used box on return; the answer is the
// used height. DiffToStart is the index of the first line to handle and comes back as the next
// one, or -1 when the text is finished. Five lines with MaxLines 2 give 0, 2, 4, then -1. CalcOnly
// does the same without output, and MaxLines -1 sets no limit.
qint32 TVClass_Font::DrawMultiLineText(TVDeviceContext& DC, const TWO_System& World, TV_Vardok* ParentClass,
                                       quint8 ALayer, const QString& DText, const QRect& ExtRect, QRect& ARect,
                                       bool CalcOnly, qint32 MaxLines, qint32 DrehCX, qint32 DrehCY, qint32 CXW,
                                       qint32 CYW, const TVClass_Line* ZLine, qint32& DiffToStart) const {
  const qint32 left = ARect.left(), top = ARect.top();
  if (DiffToStart == -1 || DText.isEmpty()) {
    ARect = RectLTRB(left, top, left, top);
    DiffToStart = -1;
    return 0;
  }
  const qint32 L = DC.GetTextLineHeight();
  // A right edge of INT_MAX passes through unchanged, as subtracting left would turn "no wrapping"
  // into an ordinary width.
  const qint32 M = RectRight(ARect) == INT_MAX ? INT_MAX : RectRight(ARect) - left;
  const QList<TWrappedLine> lines = WrapMeasured(DC, DText, M);
  const bool turned = FontAngle() != 0;
  const double t = FontAngle() / 10.0 * kDegToRad;
  const double cs = turned ? std::cos(t) : 1, sn = turned ? std::sin(t) : 0;
  const qint32 count = qint32(lines.size());
  // Held in 64 bits so that many lines cannot overflow it; the value is saturated only where it
  // becomes a coordinate.
  qint64 y = top;
  qint32 W = 0, n = 0;
  qint32 index = std::max(0, DiffToStart);
  // A start behind the last line counts as finished and gives an empty box of height 0.
  bool done = index >= count;
  for (; index < count; ++index) {
    DiffToStart = index + 1;
    const QString& line = lines[index].Text;
    if (!CalcOnly) {
      qint32 x2 = left, y2 = SaturateInt32(y);
      if (turned) {
        // The reference point turned about the centre of the box.
        const qint32 b = TextAlignBottom() ? L : 0;
        // dy is how far the line's reference point lies above the box centre. With CYW 40, L 20
        // and top alignment the first line has dy = 20; centred at 900 it lands 20 to the left of
        // DrehCX, level with DrehCY.
        const double dy = CYW / 2.0 - double(y + b - top);
        if (TextAlignCenter()) {
          x2 = DrehCX - TruncToInt32(dy * sn);
          y2 = DrehCY - TruncToInt32(dy * cs);
        } else if (TextAlignRight()) {
          x2 = DrehCX + TruncToInt32(CXW / 2.0 * cs) - TruncToInt32(dy * sn);
          y2 = DrehCY - TruncToInt32(CXW / 2.0 * sn) - TruncToInt32(dy * cs);
        } else {
          // Left-aligned text starts half the box width back along the turned baseline; the
          // right-aligned case goes forward by the same amount.
          x2 = DrehCX - TruncToInt32(CXW / 2.0 * cs) - TruncToInt32(dy * sn);
          y2 = DrehCY + TruncToInt32(CXW / 2.0 * sn) - TruncToInt32(dy * cs);
        }
      } else if (TextAlignBottom()) {
        // A bottom-aligned reference point is the lower edge of the line, hence one line height
        // further down.
        y2 = SaturateInt32(y + L);
      }
      if (ParentClass)
        GRFIO_AddText(ParentClass, ALayer, x2, y2, line);
      else
        DrawText(DC, x2, y2, line);
      // Separators go between the lines: above every line but this call's first of a
      // top-aligned text, below every line but the text's last of a bottom-aligned one
      // (also on a later page, where the call's count is not the line's number).
      if (!turned && ZLine && ZLine->Style() != 0 && (TextAlignBottom() ? index != count - 1 : n > 0)) {
        // The separator spans ExtRect, not the width of the text.
        const qint32 x1 = World.ConWX(ExtRect.left()), x3 = World.ConWX(RectRight(ExtRect));
        if (ParentClass)
          ZLine->GRFIO_AddLine(ParentClass, ALayer, x1, y2, x3, y2);
        else
          ZLine->DrawDCDevice(DC, World, x1, y2, x3, y2);
      }
    }
    W = std::max(W, lines[index].Width);
    y += L;
    ++n;
    // Set before the MaxLines test, so a call that reaches its limit exactly on the last line
    // still reports the text as finished.
    if (index == count - 1) done = true;
    if (MaxLines != -1 && n == MaxLines) break;
  }
  if (done) DiffToStart = -1;
  ARect = RectLTRB(left, top, SaturateInt32(qint64(left) + W), SaturateInt32(y));
  return SaturateInt32(y - top);
}

// Handles all lines from the first, without a limit, and drops the continuation index.
qint32 TVClass_Font::DrawMultiLineText(TVDeviceContext& DC, const TWO_System& World, TV_Vardok* ParentClass,
                                       quint8 ALayer, const QString& DText, const QRect& ExtRect, QRect& ARect,
                                       bool CalcOnly, qint32 DrehCX, qint32 DrehCY, qint32 CXW, qint32 CYW,
                                       const TVClass_Line* ZLine) const {
  qint32 diff = 0;
  return DrawMultiLineText(DC, World, ParentClass, ALayer, DText, ExtRect, ARect, CalcOnly, -1, DrehCX, DrehCY, CXW,
                           CYW, ZLine, diff);
}

qint32 TVClass_Font::DrawMultiLineText(TVDeviceContext& DC, const TWO_System& World, const QString& DText,
                                       QRect& ARect, bool CalcOnly, qint32 MaxLines, qint32& DiffToStart) const {
  // Without an export parent and separator line, the layer and the empty ExtRect are not read.
  return DrawMultiLineText(DC, World, nullptr, 1, DText, QRect(), ARect, CalcOnly, MaxLines, 0, 0, 1, 1, nullptr,
                           DiffToStart);
}

// Starts at the first line; where MaxLines cuts the text off, the caller does not learn the
// position.
qint32 TVClass_Font::DrawMultiLineText(TVDeviceContext& DC, const TWO_System& World, const QString& DText,
                                       QRect& ARect, bool CalcOnly, qint32 MaxLines) const {
  qint32 diff = 0;
  return DrawMultiLineText(DC, World, DText, ARect, CalcOnly, MaxLines, diff);
}

void TVClass_Font::GRFIO_AddText(TV_Vardok* AGRFIOClass, quint8 Layer, qint32 X1, qint32 Y1,
                                 const QString& TheText) const {
  auto* e = GrfExpAddElement<TVClass_GrfExpText>(AGRFIOClass, Layer);
  // Without a new element nothing is exported. Otherwise it gets its own copy of the font
  // settings, and its position as two consecutive numbers, x before y.
  if (!e) return;
  e->Font()->AssignClass(this);
  e->GrfExpBaseInfo()->Points()->AddPoint(X1);
  e->GrfExpBaseInfo()->Points()->AddPoint(Y1);
  e->SetText(TheText);
}

void TVClass_Font::GetHTMLFontStyle(QString& StartTag, QString& EndTag) const {
  StartTag.clear();
  EndTag.clear();
  const std::pair<bool, const char*> tags[] = {
      {FontBold(), "b"}, {FontItalic(), "i"}, {FontUnderline(), "u"}, {FontStrikeOut(), "s"}};
  for (const auto& [on, tag] : tags)
    if (on) {
      StartTag += QStringLiteral("<%1>").arg(QLatin1String(tag));
      EndTag += QStringLiteral("</%1>").arg(QLatin1String(tag));
    }
}

// Hands over name, size and styles only; colour, angle, alignment and character set stay behind.
// The size is at least 1 because QFont rejects point sizes of zero or less.
void TVClass_Font::GetFontParams(QFont& AFont) const {
  AFont.setFamily(FontName());
  AFont.setPointSize(std::max<qint32>(1, FontSize()));
  AFont.setBold(FontBold());
  AFont.setItalic(FontItalic());
  AFont.setUnderline(FontUnderline());
  AFont.setStrikeOut(FontStrikeOut());
}

// True for angles off the quarter turns: 450 is, 900 is not, and 3600 counts as level like 0.
bool TVClass_Font::IstSchraeg() const {
  const quint16 a = FontAngle();
  return a != 0 && a != 900 && a != 1800 && a != 2700 && a != 3600;
}

bool TVClass_Font::IstSenkrecht() const { return FontAngle() == 900 || FontAngle() == 2700; }

// Name, size, styles, text colour and character set are kept.
void TVClass_Font::ResetSimpleFontParams() {
  SetFontAngle(0);
  SetTextAlign(0);
  SetTransparent(true);
  SetBackColor(0xFFFFFF);
}

// Tests the character set remembered by AfterInitProperties, not the current one, which
// CheckFontCharSet may have changed since. 204 is the Russian character set.
void TVClass_Font::CheckCyrillicProperty(TV_Vardok* CheckClass, quint8 PropertyIdent) const {
  if (CheckClass && StreamStringFormat() != 3 && FStoredCharSet == 204) CheckClass->PropertyValue2Cyrillic(PropertyIdent);
}
