// Paging of depth-bound elements: depths mapped onto the paper at the frame's scale,
// the automatic scale, the split of a long drawing over pages (by whole pictures or
// at depths), dependent elements following the master's pages, text-block
// placement, depth texts and the problem report. Calculations never raise: a
// failure leaves its code in CalcError.

#include <cmath>
#include <limits>

#include "core/number_text.h"
#include "core/real_numbers.h"
#include "graphics/elements/flex_pages.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/scale_params.h"
#include "drawing/world_system.h"
#include "model/dictionaries/unit_system.h"

namespace {
// At most this many pages: the limit stops run-away paging.
constexpr qint32 MaxPages = 1000;
// Fit to page keeps 15 mm of the element's height free.
constexpr qint64 FitToPageReserve = 150;

// A value of the unit in metres; unchanged when the unit system cannot convert it.
double InMetres(const QString& AUnit, double AValue) {
  if (AUnit == QStringLiteral("m") || !VardokUnitSystem) return AValue;
  double converted = AValue;
  return VardokUnitSystem->Convert(AUnit, QStringLiteral("m"), AValue, converted) && !IsNanOrInfinite(converted)
             ? converted
             : AValue;
}

// A proposed scale denominator rounded up to its step.
quint64 StepRoundedScale(quint64 p) {
  // A value already on a step stays: 20 gives 20, 21 gives 30, 101 gives 125. Zero is handled
  // apart because p - 1 would wrap around in unsigned arithmetic; it ends at 5.
  const quint64 step = p < 20 ? 5 : p < 100 ? 10 : p < 200 ? 25 : p < 500 ? 50 : p < 1000 ? 100 : p < 10000 ? 500 : 1000;
  return ((p == 0 ? 0 : (p - 1) / step) + 1) * step;
}

// trunc(x) + 1 as a denominator; false when x is no finite, non-negative number that fits.
bool ProposedDenominator(double x, quint64& p) {
  qint64 t = 0;
  // The negated comparison also turns away NaN, which x < 0 would let through.
  if (!(x >= 0) || !TryTrunc(x, t)) return false;
  p = quint64(t) + 1;
  return true;
}

// Values beyond 32 bits are clamped to the range; the fallback is for values that cannot be
// rounded at all.
qint32 RoundedOr(double V, qint32 AFallback) {
  qint64 r = 0;
  return TryRound(V, r) ? SaturateInt32(r) : AFallback;
}
}  // namespace

// ---- The way to the frame ---------------------------------------------------------------------

double TVClass_GraphicElementar::CALC_GetMasterPageStartDepth(qint32 APageNumber) const {
  const TVClass_GraphicElementar* master = CALC_GetMaster();
  return master ? master->GetPageBeg(APageNumber) : 0;
}

double TVClass_GraphicElementar::CALC_GetMasterPageEndDepth(qint32 APageNumber) const {
  const TVClass_GraphicElementar* master = CALC_GetMaster();
  return master ? master->GetPageEnd(APageNumber) : 0;
}

// ---- Header offsets ---------------------------------------------------------------------------

void TVClass_GraphicElementar::CorrectBasePX(const TWO_System& World) {
  // The header grows to the left. With the base going from 20 to 35, XPos 100 becomes 85 and XWide
  // 200 becomes 215, so the drawing still starts at 120 and the right edge stays at 300. The sums
  // are taken in 64 bits and clamped.
  TVClass_GraphicBasic* b = Basic();
  if (!b) return;
  const qint32 now = CalculateBasePX(World), old = b->BasePX();
  if (now != old) {
    b->SetXPos(SaturateInt32(qint64(b->XPos()) + old - now));
    b->SetXWide(SaturateInt32(qint64(b->XWide()) + now - old));
    b->SetBasePX(now);
  }
  InnerRight = b->XWide();
}

void TVClass_GraphicElementar::CorrectBasePY(const TWO_System& World) {
  TVClass_GraphicBasic* b = Basic();
  // Same rule as for X: the top edge and the height change in opposite directions, so the depth
  // zero line and the lower edge stay where they are. A repeated call with an unchanged base moves
  // nothing.
  if (!b) return;
  const qint32 now = CalculateBasePY(World), old = b->BasePY();
  if (now != old) {
    b->SetYPos(SaturateInt32(qint64(b->YPos()) + old - now));
    b->SetYWide(SaturateInt32(qint64(b->YWide()) + now - old));
    b->SetBasePY(now);
  }
  InnerBottom = b->YWide();
}

// ---- Automatic scale ----------------------------------------------------------------------------

bool TVClass_GraphicElementar::CheckAutoScaling() {
  TVClass_ScaleParams* sp = INFO_GetScaleParams();
  const TVClass_GraphicBasic* b = Basic();
  if (!sp || !b) return false;
  double sum = 0, thickest = 0;
  GetSumAndMae(sum, thickest);
  const QString unit = INFO_GetDepthUnitSymbol();
  // Scale denominators are worked out in metres, so both lengths are converted before use.
  sum = InMetres(unit, sum);
  thickest = InMetres(unit, thickest);
  const qint64 h = qint64(b->YWide()) - CALC_GetYBaseOffset();
  // The denominator is taken in 64 bits and must fit the stored 32 bits; an element
  // without room for the pictures cannot be fitted (the caller reports it).
  quint64 p = 0;
  if (sp->FitToPage()) {
    // Paper lengths are tenths of a millimetre, 10000 to the metre. A sum of 48 m on a height of
    // 2650 leaves 2500 after the reserve, which gives 192, proposed as 193 and stepped up to 200.
    // The height test comes first so that the divisor is positive.
    if (h <= FitToPageReserve || !ProposedDenominator(sum / double(h - FitToPageReserve) * 10000.0, p)) return false;
    p = StepRoundedScale(p);
    if (p > std::numeric_limits<quint32>::max()) return false;
    sp->SetScale(quint32(p));
  } else if (sp->AutoScale()) {
    quint64 bySum = 0;
    // Two lower limits apply: the thickest picture must fit on one page, and the denominator must
    // exceed a third of the total length. With 10 m on a height of 2500 and a total of 240 m they
    // are 41 and 81; the larger is stepped up to 90.
    if (h <= 0 || !ProposedDenominator(thickest / double(h) * 10000.0, p) || !ProposedDenominator(sum / 3.0, bySum))
      return false;
    p = StepRoundedScale(std::max(p, bySum));
    if (p > std::numeric_limits<quint32>::max()) return false;
    // The automatic scale only raises the denominator; a coarser one already stored is kept.
    if (p > sp->Scale()) sp->SetScale(quint32(p));
  }
  // Guards the division below against a stored scale of zero.
  if (sp->Scale() == 0) return false;
  qint64 needed = 0;
  return TryRound(thickest / (double(sp->Scale()) / 10000.0), needed) && needed <= h;
}

// ---- Depth to paper -------------------------------------------------------------------------------

qint32 TVClass_GraphicElementar::GetNullBaseLine() const {
  const TVClass_GraphicBasic* b = Basic();
  if (!b) return 0;
  // Until a calculation has succeeded there is no header to allow for, and the element's own top
  // edge serves as base line.
  if (!CalcOK) return b->YPos();
  // A dependent element measures from the base line of its master, so equal depths lie at equal
  // heights in both.
  const TVClass_GraphicElementar* master = IsMaster ? this : CALC_GetMaster();
  const TVClass_GraphicBasic* mb = master ? master->Basic() : nullptr;
  return mb ? mb->BeginPY() : b->YPos();
}

bool TVClass_GraphicElementar::CalculateLayerY(double PageStart, double PageEnd, double LayerStart, double LayerEnd,
                                               double OutScale, double& NewLayerStart, double& NewLayerEnd,
                                               QRect& LayerRect) const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  // The scale is a divisor below; the negated test rejects zero, negative values and NaN alike.
  if (!sp || !(OutScale > 0)) return false;
  const double base = sp->AutoRange() ? 0.0 : sp->RangeFrom();
  double low = 0, high = 0;
  if (!IntersectRanges(LayerStart, LayerEnd, PageStart, PageEnd, low, high)) return false;
  qint64 c = GetNullBaseLine();
  double from = PageStart;
  // The first page counts depths from the start of the range and may be moved down by the common
  // header offset. Later pages count from their own start depth.
  if (GetGraphActPage() == 1) {
    if (sp->MoveNullBase()) c += CALC_GetMaxYBaseOffset();
    from = base;
  }
  qint64 top = 0, bottom = 0;
  if (!TryRound((low - from) / OutScale, top) || !TryRound((high - from) / OutScale, bottom)) return false;
  // Results are written after the last possible failure, so a false return leaves the caller's
  // values as they were. Of the rectangle, the left and right edges are not touched.
  NewLayerStart = low;
  NewLayerEnd = high;
  LayerRect.setTop(SaturateInt32(c + top));
  LayerRect.setBottom(SaturateInt32(c + bottom));
  return true;
}

bool TVClass_GraphicElementar::CalculateLayerY(double PageStart, double PageEnd, double LayerStart, double LayerEnd,
                                               double OutScale, qint32& LayerTop, qint32& LayerBottom,
                                               bool InitScreenTextPars) {
  double s = 0, e = 0;
  QRect r;
  if (!CalculateLayerY(PageStart, PageEnd, LayerStart, LayerEnd, OutScale, s, e, r)) return false;
  LayerTop = r.top();
  LayerBottom = r.bottom();
  // On request the edges also become the picture limits that CheckTextAlign works with.
  if (InitScreenTextPars) {
    ScreenRealPictureBegin = LayerTop;
    ScreenActTextEnd = LayerBottom;
  }
  return true;
}

bool TVClass_GraphicElementar::CalculateLayerY(double PageStart, double PageEnd, double Depth, double OutScale,
                                               qint32& LayerTop) const {
  double s = 0, e = 0;
  QRect r;
  // A single depth is passed as a range without thickness and so follows the same page and offset
  // rules as a layer.
  if (!CalculateLayerY(PageStart, PageEnd, Depth, Depth, OutScale, s, e, r)) return false;
  LayerTop = r.top();
  return true;
}

// ---- Pages -----------------------------------------------------------------------------------------

double TVClass_GraphicElementar::GetDrawVonUserBreakD() const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  if (!sp) return 0;
  const double l = sp->GetUCSUserBreakBy(INFO_GetDepthUnitSymbol());
  // Without a page length there is no page grid to align to.
  if (!(l > 0)) return 0;
  // Aligns the first page to a multiple of the page length: a range from 23 with pages of 10
  // starts at 20. Truncation goes towards zero, so -23 gives -20.
  return std::trunc(sp->RangeFrom() / l) * l;
}

double TVClass_GraphicElementar::GetDrawVonUserBreak(qint32 OnPage) const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  if (!sp) return 0;
  // Pages count from 1. In the example above page 1 begins at 20 and page 2 at 30, and the end of
  // a page equals the start of the next.
  return GetDrawVonUserBreakD() + (OnPage - 1) * sp->GetUCSUserBreakBy(INFO_GetDepthUnitSymbol());
}

double TVClass_GraphicElementar::GetDrawBisUserBreak(qint32 OnPage) const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  if (!sp) return 0;
  return GetDrawVonUserBreakD() + OnPage * sp->GetUCSUserBreakBy(INFO_GetDepthUnitSymbol());
}

double TVClass_GraphicElementar::GetOutScaleFromFrame() const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  return sp ? sp->GetGraphicOutScaleUCS(INFO_GetDepthUnitSymbol()) : 1.0;
}

double TVClass_GraphicElementar::GetPageMeter() const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  // With user breaks the page length is set in depth units. Otherwise it is the height below the
  // header times the scale, 2500 at 0.01 giving 25.
  if (sp && sp->UserBreak()) return sp->GetUCSUserBreakBy(INFO_GetDepthUnitSymbol());
  const TVClass_GraphicBasic* b = Basic();
  return b ? (double(b->YWide()) - b->BasePY()) * GetOutScaleFromFrame() : 0;
}

double TVClass_GraphicElementar::GetPageBeg(qint32 OnPage) const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  const TVClass_GraphicBasic* b = Basic();
  // Page limits exist only after a successful calculation; before that the answer is 0.
  if (!sp || !b || !CalcOK || !HasPict()) return 0;
  double start = 0;
  // User breaks take precedence, for dependent elements too; without them a dependent element
  // takes the start depth from its master.
  if (sp->UserBreak() || !IsMaster) {
    start = sp->UserBreak() ? GetDrawVonUserBreak(OnPage) : CALC_GetMasterPageStartDepth(OnPage);
    // With an automatic range and a header, page 1 is extended upwards if the first picture begins
    // above the page start.
    if (sp->AutoRange() && OnPage == 1 && b->BasePY() > 0 && PictCount() > 0) start = std::min(start, PictHG(0));
    return start;
  }
  const TFlexPages* pages = CALC_GetFlexPages();
  if (!pages || OnPage > CALC_GetPageCount()) return 0;
  // Depth paging stores the limits as depths, picture paging stores picture numbers, which are
  // turned into the upper edge of the page's first picture.
  return sp->AutoBreak() ? pages->BeginDepth(OnPage) : PictHG(pages->BeginPic(OnPage));
}

double TVClass_GraphicElementar::GetPageEnd(qint32 OnPage) const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  if (!sp || !CalcOK || !HasPict()) return 0;
  if (sp->UserBreak()) return GetDrawBisUserBreak(OnPage);
  if (!IsMaster) return CALC_GetMasterPageEndDepth(OnPage);
  const TFlexPages* pages = CALC_GetFlexPages();
  if (!pages || OnPage > CALC_GetPageCount()) return 0;
  // With picture paging a page ends at the lower edge of its last picture, so depths between two
  // pictures on either side of a break belong to neither page.
  return sp->AutoBreak() ? pages->EndDepth(OnPage) : PictLG(pages->EndPic(OnPage));
}

// ---- Calculation -------------------------------------------------------------------------------------

void TVClass_GraphicElementar::DoCalculation(TVDeviceContext* CalcDC, bool NullBased) {
  // Stays false until one of the calculations finishes, so each early exit counts as a failure and
  // the header is dropped at the end.
  CalcOK = false;
  CalcError = 0;
  TVClass_GraphicBasic* b = Basic();
  if (!b || !INFO_GetScaleParams()) return;
  if (HasPict()) {
    const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    CalcError = PrepareCalculation(world);
    // The kind releases what it prepared also when a step below fails.
    struct Release {
      TVClass_GraphicElementar* E;
      ~Release() { E->ReleaseCalculation(); }
    } release{this};
    if (CalcError == 0) {
      // The header height has to be settled before paging, which divides up the space below it.
      CorrectBasePY(world);
      if (IsMaster) {
        CalculateMaster(CalcDC, world);
        // CalculateMaster may have stored another scale, so the header is measured once more with
        // that scale in force.
        CorrectBasePY(world);
      } else if (TVClass_GraphicElementar* master = CALC_GetMaster(); !master || !master->Basic()) {
        CalcError = 7;
      } else if (!master->CalcOK) {
        // The master must be calculated before the elements that follow it, since its page limits
        // are read from here on.
        CalcError = 1;
      } else {
        const TVClass_GraphicBasic* mb = master->Basic();
        // Gives the element the same drawing height as its master whatever its own header: a
        // master of 2600 with a header of 100 and an own header of 150 lead to 2650.
        b->SetYWide(SaturateInt32(qint64(mb->YWide()) + b->BasePY() - mb->BasePY()));
        CalculateNoMaster(CalcDC, world, master, NullBased);
      }
    }
  }
  if (!CalcOK) {
    // The header is dropped: the drawing starts at the former null base line.
    b->SetYPos(b->BeginPY());
    b->SetYWide(SaturateInt32(qint64(b->YWide()) - b->BasePY()));
    // Cleared last, because the height above is still reduced by the old value.
    b->SetBasePY(0);
    InnerBottom = b->YWide();
  }
}

void TVClass_GraphicElementar::CalculateMaster(TVDeviceContext* CalcDC, const TWO_System& World) {
  TVClass_ScaleParams* sp = INFO_GetScaleParams();
  TFlexPages* pages = CALC_GetFlexPages();
  TVClass_GraphicBasic* b = Basic();
  if (!sp || !pages || !b) return;
  // Pages of an earlier run must not survive a failure further down.
  pages->Clear();
  const QString unit = INFO_GetDepthUnitSymbol();
  const double l = sp->GetUCSUserBreakBy(unit);
  if (sp->UserBreak() && l > 0) {
    const double length = sp->AutoRange() ? GetMaxTiefe() : sp->RangeFinalTo() - sp->RangeFinalFrom();
    // Fixed page lengths need no placing of pictures: a range of 45 with pages of 10 gives five
    // pages.
    const double count = std::ceil(length / l);
    // Tested before the conversion to an integer, and negated so that a NaN count fails too.
    if (!(count <= MaxPages)) {
      CalcError = 4;
      return;
    }
    // An empty range still shows one page.
    pages->PageCount = std::max(1, qint32(count));
    InnerBottom = b->YWide();
    CalcOK = true;
    return;
  }
  // Whole pictures must fit on a page, so the scale is checked for picture paging. Depth paging
  // can cut a picture and goes without the check.
  if (!sp->AutoBreak() && !CheckAutoScaling()) {
    CalcError = 2;
    return;
  }
  // Read after CheckAutoScaling, which may have stored a new scale.
  const double outScale = sp->GetGraphicOutScaleUCS(unit);
  qint32 extra = sp->MoveNullBase() ? CALC_GetMaxYBaseOffset() : 0;
  const qint32 basePY = b->BasePY();
  // The first page's header holds the extra offset; later pages and the stored value do not.
  struct RestoreBase {
    TVClass_GraphicBasic* B;
    qint32 Value;
    // Runs on the error returns as well, so the extra offset never stays in the element.
    ~RestoreBase() { B->SetBasePY(Value); }
  } restore{b, basePY};
  b->SetBasePY(SaturateInt32(qint64(basePY) + extra));
  ScreenActTextBegin = World.ConWY(b->BeginPY());
  const qint32 bottom = World.ConWY(double(b->YPos()) + b->YWide());
  pages->PageCount = 1;
  // Device Y of a depth on the current page.
  auto deviceY = [&](double ADepth, double APageStart) {
    return World.ConWY(double(RoundedOr((ADepth - APageStart) / outScale, 0)) + b->BeginPY());
  };
  // From the second page on the extra offset is gone and the text position returns to the top of
  // the drawing area.
  auto newPageHeader = [&] {
    b->SetBasePY(basePY);
    ScreenActTextBegin = World.ConWY(b->BeginPY());
  };
  const qint32 count = PictCount();
  if (!sp->AutoBreak()) {
    // Picture paging: each page holds whole pictures.
    pages->AddPictRange(0, 0);
    // Here a is the picture being placed and last is the picture before the latest break. Starting
    // last at -1 makes a first picture that overflows page 1 fail at once.
    qint32 a = 0, last = -1;
    while (count > 0) {
      const double pageStart = PictHG(pages->PagePictures.back().BeginPic);
      ScreenRealPictureBegin = deviceY(PictHG(a), pageStart);
      ScreenActTextEnd = deviceY(PictLG(a), pageStart);
      if (!CalculatePlace(CalcDC, World, a, PictLG(a) - PictHG(a), extra)) {
        CalcError = 3;
        return;
      }
      // Text that runs on below its picture breaks the page just as the picture itself does.
      if (bottom < ScreenActTextBegin || bottom < ScreenActTextEnd) {
        // If picture 3 overflows, the page ends with picture 2 and the new one starts with 3.
        // Stepping a back to 2 lets the increment at the loop's end place picture 3 again, now on
        // the new page.
        pages->PagePictures.back().EndPic = a - 1;
        if (pages->PageCount + 1 > MaxPages) {
          CalcError = 4;
          return;
        }
        pages->AddPictRange(a, a);
        ++pages->PageCount;
        // The same picture overflowed an empty page: it is longer than a page.
        if (a - 1 == last) {
          CalcError = 3;
          return;
        }
        newPageHeader();
        last = a - 1;
        --a;
      }
      if (a + 1 > count - 1) break;
      ++a;
    }
    // The last page is closed here, as no break follows it.
    pages->PagePictures.back().EndPic = a;
  } else {
    // Depth paging: pages are cut at depths.
    pages->AddDepthRange(count > 0 ? PictHG(0) : 0, 0);
    // Measured while the header still holds the extra offset, so p is the depth that fits on the
    // first page; it is used for the later pages as well.
    const double p = (double(b->YWide()) - b->BasePY()) * outScale, margin = p / 10;
    // The cut step is the smallest listed value above a twentieth of the page, or 100 for longer
    // pages. With p at 25 the limit is 1.25 and the step 2.
    double step = 100;
    for (double s : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0})
      if (s > p / 20) {
        step = s;
        break;
      }
    // Closes the current page at the given depth and opens the next one there, with an end still
    // to be set. False means the page limit is reached, which callers report as code 4.
    auto newPage = [&](double AAt) {
      pages->PageDepths.back().EndDepth = AAt;
      if (pages->PageCount + 1 > MaxPages) return false;
      pages->AddDepthRange(AAt, 0);
      ++pages->PageCount;
      newPageHeader();
      return true;
    };
    double lg = 0;
    for (qint32 n = 0; n <= count - 1; ++n) {
      const double begin = pages->PageDepths.back().BeginDepth;
      // A picture continued from the page before starts at the top of this page, so the part
      // already shown is not counted again.
      const double top = std::max(PictHG(n), begin);
      lg = PictLG(n);
      const qint32 yp = deviceY(lg, begin);
      // With p at 25 and a page from 0, a previous picture ending at 23.4 lies in the last tenth,
      // 22.5 to 25, and the page ends there instead of cutting the next picture.
      if (bottom < yp && n > 0 && PictLG(n - 1) - begin >= p - margin && PictLG(n - 1) - begin <= p) {
        // A break between pictures in the last tenth of the page.
        if (!newPage(PictLG(n - 1))) {
          CalcError = 4;
          return;
        }
        // The same picture is tried again on the new page. The break cannot repeat at once,
        // because the previous picture now ends exactly where the page begins.
        --n;
        continue;
      }
      ScreenRealPictureBegin = deviceY(top, begin);
      ScreenActTextEnd = deviceY(lg, begin);
      if (!CalculatePlace(CalcDC, World, n, lg - top, extra)) {
        CalcError = 3;
        return;
      }
      if (bottom < ScreenActTextBegin || bottom < ScreenActTextEnd || bottom < yp) {
        const bool crosses = bottom < yp;
        // A picture reaching below the page is cut at a round depth: a page from 3 with p at 25
        // and step 2 ends at 2 + 24 = 26. If only the text overflows, the page ends with the
        // picture.
        if (!newPage(crosses ? std::trunc(begin / step) * step + std::trunc(p / step) * step : lg)) {
          CalcError = 4;
          return;
        }
        // The rest of a cut picture is placed on the new page; after a text overflow the loop
        // moves on to the next picture.
        if (crosses) --n;
      }
    }
    // Beyond its last picture the element may reach deeper (a log to its borehole's
    // final depth): the last page goes on there, cut into further pages where it must.
    const double end = std::max(lg, GetMaxTiefe());
    while (end > lg && bottom < deviceY(end, pages->PageDepths.back().BeginDepth)) {
      const double begin = pages->PageDepths.back().BeginDepth;
      const double cut = std::trunc(begin / step) * step + std::trunc(p / step) * step;
      // A round cut at or beyond the end would open an empty page, so the rest stays on the
      // current one.
      if (!(cut < end)) break;
      // A cut that does not lie below the page start would repeat forever and is treated like too
      // many pages.
      if (!(cut > begin) || !newPage(cut)) {
        CalcError = 4;
        return;
      }
    }
    pages->PageDepths.back().EndDepth = end;
  }
  CalcOK = CalcError == 0;
}

void TVClass_GraphicElementar::CalculateNoMaster(TVDeviceContext* CalcDC, const TWO_System& World,
                                                 TVClass_GraphicElementar* MasterEl, bool NullBased) {
  TVClass_ScaleParams* sp = INFO_GetScaleParams();
  TVClass_GraphicBasic* b = Basic();
  if (!sp || !b || !MasterEl) return;
  const QString unit = INFO_GetDepthUnitSymbol();
  // With user breaks the page limits come from the fixed grid, so no picture has to be placed
  // here.
  if (sp->UserBreak() && sp->GetUCSUserBreakBy(unit) > 0) {
    InnerBottom = b->YWide();
    CalcOK = true;
    return;
  }
  const double outScale = sp->GetGraphicOutScaleUCS(unit);
  const qint32 count = PictCount();
  qint32 extra = 0;
  // The pages are those of the master. A picture that spans a break is placed on each page it
  // touches, with the length visible there, and one outside the page is skipped.
  for (qint32 page = 1; page <= MasterEl->CALC_GetPageCount(); ++page) {
    ScreenActTextBegin = World.ConWY(b->BeginPY());
    const double from = MasterEl->GetPageBeg(page), to = MasterEl->GetPageEnd(page);
    for (qint32 j = 0; j < count; ++j) {
      double s = 0, e = 0;
      QRect r;
      if (!CalculateLayerY(from, to, PictHG(j), PictLG(j), outScale, s, e, r)) continue;
      ScreenRealPictureBegin = World.ConWY(r.top());
      ScreenActTextEnd = World.ConWY(r.bottom());
      if (!CalculatePlace(CalcDC, World, j, e - s, extra)) {
        CalcError = 3;
        return;
      }
      // The end mark below the last picture, unless the page cuts it.
      if (NullBased && j == count - 1 && CompareReals(PictLG(j), e) == 0) {
        ScreenActTextEnd = World.ConWY(r.bottom());
        // The index is one past the last picture and the length is zero, so CalculatePlace must
        // cope with an index equal to the picture count.
        if (!CalculatePlace(CalcDC, World, j + 1, 0, extra)) {
          CalcError = 3;
          return;
        }
      }
    }
  }
  CalcOK = true;
  InnerBottom = b->YWide();
}

// ---- Text blocks and depth texts ------------------------------------------------------------------

void TVClass_GraphicElementar::CheckTextAlign(quint8 TheAlign, bool AllowHoles, qint32 ScreenNettoHigh,
                                              qint32 AScreenTextBlockHigh, qint32& AAlignedTextBlockTop) {
  if (AllowHoles) {
    // The text may start above its picture, in the free space before it, if it would otherwise run
    // past the lower edge. With the text position at 100, a picture from 300 to 350 and a height
    // of 80, it starts at 270 and ends at 350.
    if (ScreenActTextBegin < ScreenRealPictureBegin && ScreenActTextBegin < ScreenActTextEnd - ScreenNettoHigh)
      ScreenActTextBegin = std::min(ScreenRealPictureBegin, ScreenActTextEnd - ScreenNettoHigh);
  } else {
    ScreenActTextBegin = std::max(ScreenActTextBegin, ScreenRealPictureBegin);
  }
  // Alignments 1, 2 and 3 put the block at the top, middle and bottom. All three leave the text
  // position at the lower of picture end and text end, where the next text may begin. Other values
  // change neither that position nor the block's top.
  switch (TheAlign) {
    case 1:
      AAlignedTextBlockTop = ScreenActTextBegin;
      ScreenActTextBegin = std::max(ScreenActTextEnd, ScreenActTextBegin + ScreenNettoHigh);
      break;
    case 2:
      if (ScreenActTextEnd < ScreenActTextBegin + ScreenNettoHigh) {
        AAlignedTextBlockTop = ScreenActTextBegin + (ScreenNettoHigh - AScreenTextBlockHigh) / 2;
        ScreenActTextBegin += ScreenNettoHigh;
      } else {
        // With the position at 100, a picture end at 200 and a block of 40, the block starts at
        // 130.
        AAlignedTextBlockTop = ScreenActTextBegin + (ScreenActTextEnd - ScreenActTextBegin - AScreenTextBlockHigh) / 2;
        ScreenActTextBegin = ScreenActTextEnd;
      }
      break;
    case 3:
      ScreenActTextBegin = std::max(ScreenActTextEnd, ScreenActTextBegin + ScreenNettoHigh);
      // Measured from the position just moved, so these two lines cannot be swapped.
      AAlignedTextBlockTop = ScreenActTextBegin - AScreenTextBlockHigh;
      break;
    default: break;
  }
}

bool TVClass_GraphicElementar::UseAngleInGraphic() const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  return sp && sp->UseAngleInGraphic();
}

double TVClass_GraphicElementar::GetAngleFactorFromFrame() const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  // Without scale parameters the neutral factor leaves depths unchanged.
  return sp ? sp->AngleFactor : 1.0;
}

bool TVClass_GraphicElementar::UseDepthFactorInGraphic() const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  return sp && sp->UseFactor();
}

double TVClass_GraphicElementar::GetDepthFactorFromFrame() const {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  return sp ? sp->ScaleFactor() : 1.0;
}

QString TVClass_GraphicElementar::GetAngleTiefenText(double ATiefe, double NNHoehe, double ElevationOffset,
                                                     qint32 Decimals) const {
  double d = ATiefe - ElevationOffset;
  // The angle factor goes into the text only if the drawing does not apply the angle itself.
  if (!UseAngleInGraphic() && UseAngleTiefenText()) d *= GetAngleFactorFromFrame();
  auto text = [Decimals](double V) { return StrFormatFloatFixedLocale(V, Decimals); };
  // The combined form is tested first and wins over the absolute one. A depth of 5 at a height of
  // 100 shows 5 followed by 95 in brackets.
  if (UseDepthAndAbsoluteText()) return text(d) + QStringLiteral(" (") + text(NNHoehe - d) + QLatin1Char(')');
  if (UseAbsoluteTiefenText()) return text(NNHoehe - d);
  return text(d);
}

// ---- Problem reports -----------------------------------------------------------------------------------

void TVClass_GraphicElementar::GetProblemInfo(TVL_ProblemInfo& ProblemInfo) {
  ProblemInfo = TVL_ProblemInfo();
  ProblemInfo.TheProblem = 1180;
}

void TVClass_GraphicElementar::GetCalcErrorProblemInfo(TVL_ProblemInfo& ProblemInfo) const {
  struct Row {
    quint8 Code;
    qint32 Problem, Solution;
  };
  static constexpr Row Rows[] = {{1, 1194, 1195}, {3, 1189, 1190}, {4, 1191, 1188}, {5, 1192, 1190},
                                 {7, 1235, 1236}, {10, 1312, 1313}, {11, 1588, 1589}};
  // A code without a row keeps this general problem and has no solution text.
  ProblemInfo.TheProblem = 1180;
  ProblemInfo.TheLoesung = 0;
  for (const Row& r : Rows)
    if (r.Code == CalcError) {
      ProblemInfo.TheProblem = r.Problem;
      ProblemInfo.TheLoesung = r.Solution;
    }
}

void TVClass_GraphicElementar::GetProblemInfoFrameObjects(TVL_ProblemInfo& ProblemInfo) const {
  ProblemInfo = TVL_ProblemInfo();
  ProblemInfo.TheProblem = 1180;
  // A missing database is reported ahead of a calculation error.
  if (!GetDATA_Database()) {
    ProblemInfo.TheProblem = 1184;
    ProblemInfo.TheLoesung = 3253;
  } else if (!CalcOK) {
    GetCalcErrorProblemInfo(ProblemInfo);
  }
}

void TVClass_GraphicElementar::HandleProblemInfo(TVL_ProblemInfo& ProblemInfo) {
  const TVClass_ScaleParams* sp = INFO_GetScaleParams();
  // An empty paper unit is reported before the element's own problem; without scale parameters the
  // element's report is used directly.
  if (sp && sp->ScalePaperUnitSymbol().isEmpty()) {
    ProblemInfo = TVL_ProblemInfo();
    ProblemInfo.TheProblem = 10415;
    ProblemInfo.TheLoesung = 10416;
    return;
  }
  GetProblemInfo(ProblemInfo);
}
