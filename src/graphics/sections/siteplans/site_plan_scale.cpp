// The map parameters of a site plan and how its final frame and scale are found: the
// requested range rounded to a rounding step, or, for a map of fixed paper size with a
// coordinate grid, snapped to whole grid cells at an allowed scale and widened until all
// objects fit; a map of fixed paper size without grid fit fills its size around the objects.

#include <algorithm>
#include <cmath>

#include "core/messages.h"
#include "core/real_numbers.h"
#include "graphics/elements/quick_view_elements.h"
#include "drawing/world_system.h"
#include "graphics/sections/siteplans/site_plan.h"
#include "graphics/sections/siteplans/site_plan_objects.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_files.h"

// The options class declares no properties; TVClass_SitePlanParams creates it as runtime data. In
// the second table the number of each row is the index that InitProperties passes to InitProperty,
// so the two must change together.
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

namespace {

// Passes of the widening grid fit before the rounded frame is used instead: the widening
// need not end for very few cells along an axis, a range without width or height, or
// negative coordinates.
constexpr qint32 kMaxGridFitPasses = 100;
// Ends the search through the powers of ten in CalculateMinScale; a scale that reaches it is
// returned without being matched to an allowed one.
constexpr double kLargestScale = 1e20;

// Rounded to the nearest integer, halves to even; no error for values beyond the integers.
double RoundEven(double AValue) { return std::nearbyint(AValue); }

// The value is clamped before the cast because converting a double outside the integer range is
// undefined. Infinity and NaN give 0; halves go to the even neighbour, so 2.5 becomes 2.
qint32 PaperLength(double AValue) {
  if (!std::isfinite(AValue)) return 0;
  return qint32(std::clamp(RoundEven(AValue), double(std::numeric_limits<qint32>::min()),
                           double(std::numeric_limits<qint32>::max())));
}

}  // namespace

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
  // A default is set only where InitProperty returns true, so a property for which it returns
  // false keeps its value. Properties without a default here keep what InitProperty gives them.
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
  // The requested range, MinRP to MaxHP, which SetFrameToObjectMax fills from the objects.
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

void TVClass_SitePlanParams::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  SiteplanCalculationOptions = TVClass_SiteplanCalculationOptions::CreateRuntime(this);
  // With these flags cleared, CalcFinalFrame computes the frame from the requested range and does
  // not keep a scale or start chosen through SetQVCMapScale or SetQVCMapStart.
  FinalValuesFited = false;
  QVScaleSetting = false;
  QVStartSetting = false;
}

void TVClass_SitePlanParams::FreeRuntimeData() {
  // Released before the inherited part goes, the reverse of the order in CreateRuntimeData,
  // because the options were created with this object as their owner.
  SiteplanCalculationOptions.reset();
  inherited::FreeRuntimeData();
}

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

void TVClass_SitePlanParams::TreeViewUI_CreateChildNodes() {
  if (SiteplanCalculationOptions) TreeViewUI_AddChildClass(SiteplanCalculationOptions.get());
}

// Entries that are not integers are dropped, so "5, 1,x,2" gives 1, 2, 5. CalculateMinScale relies
// on the ascending order, as it takes the first value that is large enough.
QList<qint64> TVClass_SitePlanParams::AllowedScaleValues() const {
  QList<qint64> values;
  for (const QString& entry : MapScaleConstrains().split(QLatin1Char(','))) {
    bool ok = false;
    const qint64 v = entry.trimmed().toLongLong(&ok);
    if (ok) values << v;
  }
  std::sort(values.begin(), values.end());
  return values;
}

// The axis that needs the larger scale number decides, so that the range fits the paper both ways.
// The result is then raised to an allowed value times a power of ten.
double TVClass_SitePlanParams::CalculateMinScale(double AMinX, double AMaxX, double AMinY, double AMaxY) const {
  const double sx = CalcRoundedScale((AMaxX - AMinX) * CoordFactor(), MapSizeX());
  const double sy = CalcRoundedScale((AMaxY - AMinY) * CoordFactor(), MapSizeY());
  const double s = std::max(RoundEven(sx), RoundEven(sy));
  // Written as a negation so that NaN also leaves here and never enters the search.
  if (MapScaleConstrains().isEmpty() || !(s < kLargestScale)) return s;
  const QList<qint64> allowed = AllowedScaleValues();
  // With 1, 2, 5 allowed, 2300 passes over 1000 and 2000 and gives 5000; 7300 finds nothing up to
  // 5000 and gives 10000. A list without a usable entry falls through to the unraised scale.
  for (double m = 1; m <= kLargestScale; m *= 10)
    for (const qint64 v : allowed)
      if (m * double(v) >= s) return m * double(v);
  return s;
}

// Zero, negative and NaN values are refused before anything changes. An accepted scale makes
// CalcFinalFrame snap at this scale instead of choosing one, and cancels a start set by
// SetQVCMapStart.
bool TVClass_SitePlanParams::SetQVCMapScale(double AValue) {
  if (!(AValue > 0)) return false;
  SetMapScale(AValue);
  QVScaleSetting = true;
  QVStartSetting = false;
  if (!DefineMapSize()) return true;
  const bool fit = FinalValuesFited;
  // The centre comes from the stored fit when there is one. Snapping at a chosen scale does not
  // touch that copy, so repeated scale changes do not add up the shifts of the snapping.
  const double cx = fit ? (FitFinalMinR + FitFinalMaxR) / 2 : (FinalMinR + FinalMaxR) / 2;
  const double cy = fit ? (FitFinalMinH + FitFinalMaxH) / 2 : (FinalMinH + FinalMaxH) / 2;
  // Half the paper size in world units: a size of 1000 at scale 25000 gives 1250, a frame 2500
  // wide.
  const double halfX = MapSizeX() * AValue / 20000, halfY = MapSizeY() * AValue / 20000;
  FinalMinR = cx - halfX;
  FinalMaxR = cx + halfX;
  FinalMinH = cy - halfY;
  FinalMaxH = cy + halfY;
  return true;
}

// Moves the final frame and keeps its width and height. CalcFinalFrame respects this only for an
// automatic frame of fixed map size; otherwise it computes the frame from the requested range
// again.
void TVClass_SitePlanParams::SetQVCMapStart(double AMinX, double AMinY) {
  QVStartSetting = true;
  const double w = FinalMaxR - FinalMinR, h = FinalMaxH - FinalMinH;
  FinalMinR = AMinX;
  FinalMaxR = AMinX + w;
  FinalMinH = AMinY;
  FinalMaxH = AMinY + h;
}

// ---- Frame and scale of the plan --------------------------------------------------------------

void TVClass_SitePlan::SetFrameToObjectMax() {
  TVClass_SitePlanParams* p = SitePlanParams();
  if (!p) return;
  const TVClass_SitePlanObjects* objects = SitePlanObjects();
  // Without objects the extent is inverted and cannot serve as a range, so a square of 1000 is
  // used.
  if (!objects || objects->Count() == 0) {
    p->SetMinRP(0);
    p->SetMinHP(0);
    p->SetMaxRP(1000);
    p->SetMaxHP(1000);
  } else {
    p->SetMinRP(objects->ObjectsMinR);
    p->SetMinHP(objects->ObjectsMinH);
    p->SetMaxRP(objects->ObjectsMaxR);
    p->SetMaxHP(objects->ObjectsMaxH);
  }
  FrameChanged();
}

// The scale must come first: CalcMapFrame widens the frame to the paper size at the scale found
// here.
void TVClass_SitePlan::FrameChanged() {
  CalculateAutoScale();
  CalcMapFrame();
}

void TVClass_SitePlan::CalculateAutoScale() {
  CalcFinalFrame();
  TVClass_SitePlanParams* p = SitePlanParams();
  // Without a defined map size the scale stays as set and the paper size follows from it in
  // CalcPlanSize.
  if (p && p->DefineMapSize())
    p->SetMapScale(p->CalculateMinScale(p->FinalMinR, p->FinalMaxR, p->FinalMinH, p->FinalMaxH));
}

void TVClass_SitePlan::CalcMapFrame() {
  CalcFinalFrame();
  TVClass_SitePlanParams* p = SitePlanParams();
  if (!p || !p->DefineMapSize()) return;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  AdjustExtentToAspect(p->FinalMinR, p->FinalMaxR, p->FinalMinH, p->FinalMaxH, p->MapSizeX(), p->MapSizeY(), x1, x2,
                       y1, y2);
  p->FinalMinR = x1;
  p->FinalMaxR = x2;
  p->FinalMinH = y1;
  p->FinalMaxH = y2;
  // The map takes its whole defined size at its scale, centred on the requested range (the
  // objects): a scale rounded up to an allowed one or a rounded frame would leave the map
  // smaller than defined, its objects wherever the rounding put them. A grid fit has the
  // size already and keeps its whole cells.
  if (p->FinalValuesFited || !(p->MapScale() > 0) || !(p->CoordFactor() > 0)) return;
  // Only ever enlarges: a frame already as wide as the paper stays. With half 1250, a frame of 0
  // to 2000 around a requested 400 to 1600 becomes -250 to 2250, centred on 1000.
  const auto widen = [](double& AMin, double& AMax, double ACentre, double AHalf) {
    if (!std::isfinite(AHalf) || !(AMax - AMin < 2 * AHalf)) return;
    AMin = ACentre - AHalf;
    AMax = ACentre + AHalf;
  };
  const double halfPerPaperUnit = p->MapScale() / 20000 / p->CoordFactor();
  widen(p->FinalMinR, p->FinalMaxR, (p->MinRP() + p->MaxRP()) / 2, p->MapSizeX() * halfPerPaperUnit);
  widen(p->FinalMinH, p->FinalMaxH, (p->MinHP() + p->MaxHP()) / 2, p->MapSizeY() * halfPerPaperUnit);
}

// Tests the same settings as CalcFinalFrame does before a grid fit, so the two must be kept alike.
// It does not ask whether the fit succeeded: one that fell back to the rounded frame still gives
// false.
bool TVClass_SitePlan::AllowRoundCorners() const {
  const TVClass_SitePlanParams* p = SitePlanParams();
  const TVClass_SitePlanScenes* scenes = SitePlanScenes();
  const bool gridFit = p && p->AutoFrame() && p->DefineMapSize() && p->MapSizeX() > 0 && p->MapSizeY() > 0 &&
                       scenes && scenes->MinGridStepCount() > 0;
  return !gridFit;
}

// Reads the requested range and writes the final frame. The checks run in order: no grid fit
// possible gives the rounded frame, a chosen start keeps the frame, a chosen scale snaps it once,
// and otherwise the full fit searches for a scale and may change MapScale.
void TVClass_SitePlan::CalcFinalFrame() {
  TVClass_SitePlanParams* p = SitePlanParams();
  if (!p) return;
  const auto rounded = [p] {
    p->FinalValuesFited = false;
    const double t = p->RoundStep();
    if (!p->RoundMapLimits() || !(t > 0)) {
      p->FinalMinR = p->MinRP();
      p->FinalMaxR = p->MaxRP();
      p->FinalMinH = p->MinHP();
      p->FinalMaxH = p->MaxHP();
      return;
    }
    p->FinalMinR = std::trunc(p->MinRP() / t) * t;
    // Subtracting 1 keeps a maximum that lies on a step from gaining another one. With a step of
    // 1000, 3200 to 7400 becomes 3000 to 8000, while a maximum of 7000 stays 7000.
    p->FinalMaxR = std::trunc((p->MaxRP() - 1) / t) * t + t;
    p->FinalMinH = std::trunc(p->MinHP() / t) * t;
    p->FinalMaxH = std::trunc((p->MaxHP() - 1) / t) * t + t;
  };
  if (!(p->AutoFrame() && p->DefineMapSize() && p->MapSizeX() > 0 && p->MapSizeY() > 0)) return rounded();
  if (p->QVStartSetting) return;
  const TVClass_SitePlanScenes* scenes = SitePlanScenes();
  const qint32 n = scenes ? scenes->MinGridStepCount() : 0;
  if (n <= 0) return rounded();
  const double sizeX = p->MapSizeX(), sizeY = p->MapSizeY();
  // Side of a square cell on paper. The shorter side holds n cells and the longer one the nearest
  // whole number: 2000 × 1000 with n = 4 gives cells of 250, 8 across and 4 down.
  const double cell = std::min(sizeX, sizeY) / n;
  if (!(cell > 0)) return rounded();
  qint32 nx = n, ny = n;
  if (sizeX < sizeY) ny = qint32(RoundEven(n * sizeY / sizeX));
  else if (sizeY < sizeX) nx = qint32(RoundEven(n * sizeX / sizeY));

  double step = 0;
  // One snap of the current final frame to whole cells; false when it does not cover the
  // requested range (or the scale gives no usable cell).
  const auto snap = [&](bool AChooseScale) {
    if (AChooseScale) p->SetMapScale(p->CalculateMinScale(p->FinalMinR, p->FinalMaxR, p->FinalMinH, p->FinalMaxH));
    // The cell's length in the world: 250 at scale 25000 gives 625.
    step = cell * p->MapScale() / 10000;
    if (!(step > 0) || !std::isfinite(step)) return false;
    // The minimum moves to a multiple of the step and the maximum follows from the cell count, so
    // the maximum can fall short. With 8 cells of 625, 1000 to 5500 becomes 625 to 5625 and is
    // covered; 1200 to 5800 gets the same frame and is not.
    p->FinalMinR = std::trunc(p->FinalMinR / step) * step;
    p->FinalMaxR = p->FinalMinR + nx * step;
    p->FinalMinH = std::trunc(p->FinalMinH / step) * step;
    p->FinalMaxH = p->FinalMinH + ny * step;
    return CompareReals(p->FinalMinR, p->MinRP()) <= 0 && CompareReals(p->FinalMaxR, p->MaxRP()) >= 0 &&
           CompareReals(p->FinalMinH, p->MinHP()) <= 0 && CompareReals(p->FinalMaxH, p->MaxHP()) >= 0;
  };
  // The frame SetQVCMapScale centred is snapped as it is, even if it no longer covers the
  // requested range. The stored fit stays unchanged.
  if (p->QVScaleSetting) {
    snap(false);
    return;
  }
  p->FinalMinR = p->MinRP();
  p->FinalMaxR = p->MaxRP();
  p->FinalMinH = p->MinHP();
  p->FinalMaxH = p->MaxHP();
  double g = 1.1;
  // Each pass widens the requested range itself, not the last frame, by g cells' share on every
  // side: 800 over 8 cells gives margins of 110, then 120. Falling back to the rounded frame
  // leaves MapScale at the value of the last snap.
  for (qint32 pass = 1; !snap(true); ++pass) {
    if (pass >= kMaxGridFitPasses || !(step > 0) || !std::isfinite(step)) return rounded();
    const double r = (p->MaxRP() - p->MinRP()) / nx, h = (p->MaxHP() - p->MinHP()) / ny;
    p->FinalMinR = p->MinRP() - r * g;
    p->FinalMaxR = p->MaxRP() + r * g;
    p->FinalMinH = p->MinHP() - h * g;
    p->FinalMaxH = p->MaxHP() + h * g;
    g += 0.1;
  }
  const TVClass_SitePlanObjects* objects = SitePlanObjects();
  if (objects && objects->Count() > 0) {
    // The frame moves down by half the whole steps that lie above the objects' maximum.
    const auto centre = [step](double& AMin, double& AMax, double ARangeMax, qint32 ACells) {
      qint32 k = 0;
      while (k < ACells && CompareReals(AMax - step * (k + 1), ARangeMax) > 0) ++k;
      if (k / 2 > 0) {
        AMin -= (k / 2) * step;
        AMax -= (k / 2) * step;
      }
    };
    centre(p->FinalMinH, p->FinalMaxH, p->MaxHP(), ny);
    centre(p->FinalMinR, p->FinalMaxR, p->MaxRP(), nx);
  }
  // Copied after the centring, so that SetQVCMapScale later starts from the finished frame. The
  // flag also stops CalcMapFrame from widening the whole cells.
  p->FitFinalMinR = p->FinalMinR;
  p->FitFinalMaxR = p->FinalMaxR;
  p->FitFinalMinH = p->FinalMinH;
  p->FitFinalMaxH = p->FinalMaxH;
  p->FitStepWide = step;
  p->FinalValuesFited = true;
  QView_ParametersChanged();
}

// Needs the final frame to be up to date. A scale of 0 gives an empty plan instead of a division
// by zero; a frame 2500 wide at scale 25000 and factor 1 gives 1000, which is 10 cm.
void TVClass_SitePlan::CalcPlanSize() {
  const TVClass_SitePlanParams* p = SitePlanParams();
  if (!p || p->MapScale() == 0) {
    PlanLCMM = PlanHCMM = 0;
    return;
  }
  const double scale = p->MapScale() / 10000;
  PlanLCMM = PaperLength((p->FinalMaxR - p->FinalMinR) * p->CoordFactor() / scale);
  PlanHCMM = PaperLength((p->FinalMaxH - p->FinalMinH) * p->CoordFactor() / scale);
}
