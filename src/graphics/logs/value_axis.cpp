/*
 * Turns the value range of the plotted data, or a range set by the user, into a drawn axis with
 * start, end, step and tick counters, and maps values to positions on it. Data limits are gathered
 * in GesamtMin and FGesamtMax; CalculateDrawing then derives StartValue, FEndValue, StepValue and
 * the counters from them. The normalising methods take their scale from GetOutHorScale01, which
 * runs CalculateDrawing first, so a scale belongs to the axis state left by that call. The rest
 * holds presets for category and percent axes, and the segment and angle settings with which
 * circular charts turn a value into a direction.
 */
#include "graphics/logs/value_axis.h"

#include <cmath>

#include "core/real_numbers.h"
#include "core/statistics.h"
#include "drawing/palettes.h"
#include "drawing/poly_points.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"

// The number that opens each entry is the one InitProperties and the GetPV and GetObjectAs calls
// use, so renumbering an entry means changing those calls too.
VARDOK_IMPLEMENT_CLASS(TVClass_ExtValueAxisRange, TV_Vardok, 740,
                       {1, "UseMinRange", "TV_PropertyBoolean"},
                       {2, "MinRange", "TV_PropertyReal"},
                       {3, "RangeData", "TV_PropertyBoolean"},
                       {4, "RangeDataSerie", "TV_PropertyInt16"},
                       {5, "UpperRangeDataType", "TV_PropertyByte"},
                       {6, "LowerRangeDataType", "TV_PropertyByte"},
                       {7, "UpperRangeMacro", "TV_PropertyString"},
                       {8, "LowerRangeMacro", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_ValueAxisParams, TV_Vardok, 123,
                       {1, "Step", "TV_PropertyReal"},
                       {2, "AnzahlTeil", "TV_PropertyByte"},
                       {3, "UserRange", "TV_PropertyBoolean"},
                       {4, "UserVon", "TV_PropertyReal"},
                       {5, "UserBis", "TV_PropertyReal"},
                       {6, "UserAbstCMM", "TV_PropertyInt16"},
                       {7, "LogScale", "TV_PropertyBoolean"},
                       {8, "Spiegel", "TV_PropertyBoolean"},
                       {9, "UseAnzahlHaupt", "TV_PropertyBoolean"},
                       {10, "AnzahlHaupt", "TV_PropertyByte"},
                       {11, "Decimals", "TV_PropertyByte"},
                       {12, "RoundAuto", "TV_PropertyBoolean"},
                       {13, "RoundPercent", "TV_PropertyByte"},
                       {14, "CutDec", "TV_PropertyBoolean"},
                       {15, "ExtValueAxisRange", "TVClass_ExtValueAxisRange"},
                       {16, "UseExponent", "TV_PropertyBoolean"},
                       {17, "UseThousandSeparator", "TV_PropertyBoolean"},
                       {18, "YDrawOffset", "TV_PropertyInt16"},
                       {19, "DrawAxis", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_SimpleSegmentDef, TV_Vardok, 1019, {1, "SegmentCount", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_ColoredSegmentDef, TV_Vardok, 1022,
                       {1, "SegmentCount", "TV_PropertyInt32"},
                       {2, "SourceColors", "TVClass_ColorPalette"})
VARDOK_IMPLEMENT_CLASS(TVClass_SegmentDef, TV_Vardok, 1020,
                       {1, "SimpleSegmentDef", "TVClass_SimpleSegmentDef"},
                       {2, "ColoredSegmentDef", "TVClass_ColoredSegmentDef"})
VARDOK_IMPLEMENT_CLASS(TVClass_AngleParam, TV_Vardok, 1018,
                       {1, "Formula", "TV_PropertyString"},
                       {2, "Title", "TV_PropertyString"},
                       {3, "SegmentDef", "TVClass_SegmentDef"},
                       {4, "ZeroPosition", "TV_PropertyWord16"},
                       {5, "Direction", "TV_PropertyByte"})

namespace {

// Class ids of the enclosing classes the axis asks about.
constexpr qint32 kDataSeqClassID = 134;
// These ids and the property numbers read through GetPVBoolean stand in for the classes' own
// types, so a change of numbering there goes unnoticed by the compiler.
constexpr qint32 kDataSeqSerieClassID = 131;
constexpr qint32 kDataSeqSeriesOptionsClassID = 140;
constexpr qint32 kValueAxisClassID = 125;
constexpr qint32 kTimeLineChartClassID = 383;
constexpr qint32 kTimeLineYAxisClassID = 385;
constexpr qint32 kChartSchoellerClassID = 901;
constexpr qint32 kChartCircleClassID = 1152;
constexpr qint32 kXAxisHistogramClassID = 1417;
constexpr qint32 kYAxisHistogramClassID = 1418;
constexpr qint32 kYAxisBoxplotClassID = 1427;

// x rounded to a multiple of 10^d, halves to the even neighbour; x itself when the
// quotient does not fit.
double RoundTo(double x, qint32 d) {
  const double p = std::pow(10.0, d);
  qint64 r = 0;
  if (!TryRound(x / p, r)) return x;
  // For negative d the result is divided by a whole power of ten, because 10^-4 has no exact
  // binary form. With x = 1.23456 and d = -4, 12345.6 rounds to 12346 and 12346 / 10000 gives
  // 1.2346.
  return d < 0 ? static_cast<double>(r) / std::pow(10.0, -d) : static_cast<double>(r) * p;
}

// Six decimals, the same precision with which the table methods store normalised values.
double Round6(double x) {
  qint64 r = 0;
  if (!TryRound(x * 1e6, r)) return x;
  return static_cast<double>(r) / 1e6;
}

bool SameReal(double a, double b) { return CompareReals(a, b) == 0; }

// The series options of the data-sequence graphic above AObject, nil outside one.
const TV_Vardok* SeriesOptionsAbove(const TV_Vardok* AObject) {
  const TV_Vardok* root = AObject->GetParentClass(kDataSeqClassID);
  return root ? root->FindClass(kDataSeqSeriesOptionsClassID) : nullptr;
}

}  // namespace

// ---- TCategorieLabels ------------------------------------------------------------------------

TCategorieLabel* TCategorieLabels::AddLabel(double APosition, const QString& ACaption) {
  // The list owns the label; the returned pointer is for further setup and ends with FreeAll.
  Add(std::make_unique<TCategorieLabel>(APosition, ACaption));
  return Last();
}

// ---- TVClass_ExtValueAxisRange -------------------------------------------------------------------

void TVClass_ExtValueAxisRange::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  // A default is written only where InitProperty returns true. The 100 has no effect on the axis
  // until UseMinRange is on.
  if (InitProperty<TV_PropertyReal>(2)) SetMinRange(100);
  InitProperty<TV_PropertyByte>(3);
  if (InitProperty<TV_PropertyInt16>(4)) SetRangeDataSerie(1);
  InitProperty<TV_PropertyByte>(5);
  InitProperty<TV_PropertyByte>(6);
  InitProperty<TV_PropertyString>(7);
  InitProperty<TV_PropertyString>(8);
}

void TVClass_ExtValueAxisRange::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  // The range values and their OK flags are plain members outside the property table, so they are
  // copied here by hand. A source of another class leaves them as they are.
  if (const auto* s = dynamic_cast<const TVClass_ExtValueAxisRange*>(Source)) {
    UpperRange = s->UpperRange;
    LowerRange = s->LowerRange;
    UpperRangeOK = s->UpperRangeOK;
    LowerRangeOK = s->LowerRangeOK;
  }
}

// With both OK flags false, CalculateDrawing ignores the macro limits and keeps the limits of the
// data.
void TVClass_ExtValueAxisRange::ResetRangeValues() {
  UpperRange = 0;
  LowerRange = 0;
  UpperRangeOK = false;
  LowerRangeOK = false;
}

// ---- TVClass_ValueAxisParams: declaration and editor hooks ---------------------------------------------

void TVClass_ValueAxisParams::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyReal>(1)) SetStep(10);
  if (InitProperty<TV_PropertyByte>(2)) SetAnzahlTeil(1);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyReal>(4);
  if (InitProperty<TV_PropertyReal>(5)) SetUserBis(100);
  InitProperty<TV_PropertyInt16>(6);
  InitProperty<TV_PropertyByte>(7);
  InitProperty<TV_PropertyByte>(8);
  InitProperty<TV_PropertyByte>(9);
  if (InitProperty<TV_PropertyByte>(10)) SetAnzahlHaupt(2);
  if (InitProperty<TV_PropertyByte>(11)) SetDecimals(2);
  if (InitProperty<TV_PropertyByte>(12)) SetRoundAuto(true);
  if (InitProperty<TV_PropertyByte>(13)) SetRoundPercent(5);
  InitProperty<TV_PropertyByte>(14);
  InitVardokClass<TVClass_ExtValueAxisRange>(15, 15);
  InitProperty<TV_PropertyByte>(16);
  InitProperty<TV_PropertyByte>(17);
  InitProperty<TV_PropertyInt16>(18);
  if (InitProperty<TV_PropertyByte>(19)) SetDrawAxis(true);
}

void TVClass_ValueAxisParams::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The labels must exist before ClearCategoriesLabels runs, which uses the pointer without a
  // check.
  FCategorieLabels = std::make_unique<TCategorieLabels>();
}

void TVClass_ValueAxisParams::FreeRuntimeData() {
  // Also drops the copy saved by SetForStackPercent, which is why that method moves the copy out
  // before it assigns.
  FOldAxisParams.reset();
  FCategorieLabels.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_ValueAxisParams::GetUserClassName() const {
  if (HasAsParent(kChartSchoellerClassID) && Ident() == 3) return GetMsgText(1275);
  if (HasAsParent(kDataSeqClassID)) {
    const TV_Vardok* options = SeriesOptionsAbove(this);
    // Without an options object both option flags count as false, so the name falls to the case of
    // a vertical graphic with shared settings.
    const bool horizontal = options && options->GetPVBoolean(1);
    if (IsOnDataSequenceSerie()) {
      const bool eachSerie = options && options->GetPVBoolean(9);
      if (!eachSerie && !horizontal) return GetMsgText(1148);
    } else {
      const TV_Vardok* axis = GetParentClass(kValueAxisClassID);
      const bool master = axis && axis->GetPVBoolean(1);
      // Only an axis that is neither in a horizontal graphic nor marked by property 1 of its value
      // axis gets the suffix in brackets.
      if (!horizontal && !master) return GetMsgText(1281) + QStringLiteral(" (") + GetMsgText(3178) + QStringLiteral(")");
    }
  }
  return GetMsgText(1281);
}

qint32 TVClass_ValueAxisParams::GetImageIndex() const {
  if (HasAsParent(kChartSchoellerClassID) && Ident() == 3) return 52;
  if (HasAsParent(kTimeLineYAxisClassID) || HasAsParent(kYAxisBoxplotClassID) || HasAsParent(kYAxisHistogramClassID))
    return 52;
  return 55;
}

bool TVClass_ValueAxisParams::IsOnDataSequenceSerie() const { return HasAsParent(kDataSeqSerieClassID); }

bool TVClass_ValueAxisParams::IsOnTimeLineChart() const { return HasAsParent(kTimeLineChartClassID); }

// ---- Overall range ----------------------------------------------------------------------------------

void TVClass_ValueAxisParams::ResetGesamtMinMax() {
  // The two start marks let AlignGesamtMinMax and CheckGesamtMinMax recognise a limit that has not
  // been set yet.
  GesamtMin = ValueAxisNoMin;
  FGesamtMax = ValueAxisNoMax;
}

void TVClass_ValueAxisParams::SetGesamtMinMax(double ASeriesMin, double ASeriesMax, bool AForceAdjust) {
  // Forcing replaces both limits, even by a narrower range. Otherwise the range can only grow, and
  // a NaN changes nothing because its comparisons are false.
  if (AForceAdjust) {
    GesamtMin = ASeriesMin;
    FGesamtMax = ASeriesMax;
    return;
  }
  if (ASeriesMin < GesamtMin) GesamtMin = ASeriesMin;
  if (ASeriesMax > FGesamtMax) FGesamtMax = ASeriesMax;
}

void TVClass_ValueAxisParams::AlignGesamtMinMax(double AMin, double AMax) {
  // A limit still at its start mark takes the new value first; the two comparisons below then
  // widen limits that were already set.
  if (SameReal(GesamtMin, ValueAxisNoMin)) GesamtMin = AMin;
  if (SameReal(FGesamtMax, ValueAxisNoMax)) FGesamtMax = AMax;
  if (CompareReals(AMin, GesamtMin) < 0) GesamtMin = AMin;
  if (CompareReals(AMax, FGesamtMax) > 0) FGesamtMax = AMax;
}

void TVClass_ValueAxisParams::CheckGesamtMinMax() {
  const TVClass_ExtValueAxisRange* ext = ExtValueAxisRange();
  const bool minRange = ext && ext->UseMinRange();
  // A single value would give a range of no width, so it is spread by a tenth. For 50 the minimum
  // becomes 45 and the maximum 54.5, since the second line already uses the lowered minimum. A
  // user range or a minimum range sets the width itself and needs no spread.
  if (SameReal(GesamtMin, FGesamtMax) && !SameReal(GesamtMin, ValueAxisNoMin) && !UserRange() && !minRange) {
    GesamtMin -= std::fabs(GesamtMin) / 10;
    FGesamtMax += std::fabs(GesamtMin) / 10;
  }
  // A maximum below the minimum means there is no usable range. The substitute is 0 to 1 with a
  // fixed number of main parts, else 0 to ten steps, for example 0 to 100 with a step of 10.
  if (CompareReals(FGesamtMax, GesamtMin) < 0) {
    GesamtMin = 0;
    FGesamtMax = UseAnzahlHaupt() ? 1 : Step() * 10;
  }
}

// ---- The drawn axis ------------------------------------------------------------------------------------

void TVClass_ValueAxisParams::CalcAnzahlHauptStep(double UsedMinValue, double UsedMaxValue, double& UsedStep) {
  // The x axis of a histogram keeps the step it came with: UsedStep and RoundToRange stay
  // untouched.
  if (HasAsParent(kXAxisHistogramClassID)) return;
  // CalcAxisStep works on a local copy, and the result is stored in RoundToRange, the power of ten
  // to which MoveStartOutward and MoveEndOutward round.
  qint8 exp = RoundToRange;
  CalcAxisStep(UsedMinValue, UsedMaxValue, AnzahlHaupt(), UsedStep, exp);
  RoundToRange = exp;
}

// Prepares LogMulti and the width ActGraphicWide, and may correct the stored properties Step and
// AnzahlHaupt. The width stays -1 when UserAbstCMM is 0 or the result cannot be rounded to a whole
// number.
void TVClass_ValueAxisParams::CalcGraphicParams(double MinSonValue, double MaxSonValue) {
  // The range is divided by the step further down, so zero must be replaced before that.
  if (Step() == 0) SetStep(1);
  if (AnzahlHaupt() < 1) SetAnzahlHaupt(1);
  qint64 n = UseAnzahlHaupt() ? AnzahlHaupt() - 1 : 0;
  if (!UseAnzahlHaupt() && !TryRound(Step(), n)) n = 0;
  LogMulti = 1;
  ActGraphicWide = -1;
  // LogMulti becomes 10^(n-1), or 1 when n is below 2. Four main parts give n = 3 and LogMulti =
  // 100, which lifts values from 0.01 upwards to a logarithm of zero or more. On overflow it
  // returns to 1, which also ends the loop early for a huge step.
  auto setLogMulti = [&] {
    for (qint64 k = 1; k < n; ++k) {
      LogMulti *= 10;
      if (std::isinf(LogMulti)) {
        LogMulti = 1;
        return;
      }
    }
  };
  // The width is the number of steps in the range times the distance per step: 0 to 100 with step
  // 10 and UserAbstCMM 2 gives 20. With a fixed number of main parts the step is computed for this
  // range instead of taken from the property.
  auto linearWide = [&](double von, double bis) {
    double s = Step();
    if (UseAnzahlHaupt()) {
      s = 0;
      CalcAnzahlHauptStep(von, bis, s);
      if (s == 0) s = 1;
    }
    qint64 w = -1;
    if (TryRound((bis - von) / s * UserAbstCMM(), w)) ActGraphicWide = qint32(w);
  };
  const double cmm = UserAbstCMM();
  if (UserRange()) {
    if (LogScale()) {
      setLogMulti();
      // LogMulti is set before this exit because normalising needs it even when no width is
      // wanted.
      if (cmm == 0) return;
      qint64 w = -1;
      if (TryRound((CalcLog10(UserBis() * LogMulti) - CalcLog10(UserVon() * LogMulti)) * cmm, w))
        ActGraphicWide = qint32(w);
    } else if (cmm != 0) {
      linearWide(UserVon(), UserBis());
    }
    // A user range ends here, so its step is never widened by the limit below.
    return;
  }
  if (LogScale()) {
    setLogMulti();
    if (cmm == 0) return;
    qint64 w = -1;
    if (TryRound(CalcLog10(MaxSonValue * LogMulti) * cmm, w)) ActGraphicWide = qint32(w);
    return;
  }
  // Keeps an automatic range to about a hundred steps by changing the Step property itself. A
  // range of 5000 with step 10 has 500 steps, so the step becomes 50.
  if ((MaxSonValue - MinSonValue) / Step() > 99) SetStep((MaxSonValue - MinSonValue) / 100);
  if (cmm != 0) linearWide(MinSonValue, MaxSonValue);
}

// The loops below move by whole steps; without a positive step they would not end, and a
// step far below the precision of the values would not move them: both stop.
constexpr qint64 kMaxOutwardSteps = 1000000;

// Lowers StartValue until it lies at or below s0 - AMargin. Pass i takes i steps off the start
// already moved, so the total distance runs 0, 1, 3, 6 steps. From 20 with step 10, s0 = 23 and
// margin 5, the target is 18 and the start ends at 10.
void TVClass_ValueAxisParams::MoveStartOutward(double s0, double AMargin, bool ARounding, bool AAllPositive) {
  if (ARounding) StartValue = RoundTo(StartValue, RoundToRange);
  if (!(StepValue > 0) || !std::isfinite(StepValue)) return;
  for (qint64 i = 0; StartValue > s0 - AMargin && i < kMaxOutwardSteps; ++i) {
    StartValue = StartValue - double(i) * StepValue;
    if (ARounding) StartValue = RoundTo(StartValue, RoundToRange);
    // Data without negative values must not get an axis that begins below zero.
    if (AAllPositive && StartValue < 0) {
      StartValue = 0;
      break;
    }
  }
}

// Rebuilds the end from StartValue in whole steps until it reaches the old end plus AMargin, so
// StartValue must be final before the call. With start 10, step 10, old end 87 and margin 5 the
// target is 92, and the end becomes 100.
void TVClass_ValueAxisParams::MoveEndOutward(double AMargin, bool ARounding, bool AAllNegative) {
  const double e0 = FEndValue;
  FEndValue = RoundTo(StartValue, RoundToRange);
  if (!(StepValue > 0) || !std::isfinite(StepValue)) return;
  for (qint64 i = 0; e0 + AMargin > FEndValue && i < kMaxOutwardSteps; ++i) {
    FEndValue = StartValue + double(i) * StepValue;
    if (ARounding) FEndValue = RoundTo(FEndValue, RoundToRange);
    // Mirrors the rule for the start: data without positive values must not get an axis that ends
    // above zero.
    if (AAllNegative && FEndValue > 0) {
      FEndValue = 0;
      break;
    }
  }
}

// Works in a fixed order: starting range, macro limits, minimum range, then the logarithmic,
// fixed-count or fixed-step case. Later steps build on the range left by earlier ones. It
// overwrites the axis state at every call.
void TVClass_ValueAxisParams::CalculateDrawing() {
  CalcGraphicParams(GesamtMin, FGesamtMax);
  StartValue = UserRange() ? UserVon() : GesamtMin;
  FEndValue = UserRange() ? UserBis() : FGesamtMax;
  bool rangeChanged = false;
  const TVClass_ExtValueAxisRange* ext = ExtValueAxisRange();
  if (!UserRange() && ext && ext->RangeData()) {
    if (ext->UpperRangeOK) {
      // An absolute limit always replaces the end, while a maximum limit only cuts an end that
      // goes beyond it. The lower limit below works the same way with the start.
      if (ext->UpperRangeDataType() == trdt_MacroAbsolut ||
          (ext->UpperRangeDataType() == trdt_MacroMax && FEndValue > ext->UpperRange)) {
        FEndValue = ext->UpperRange;
        rangeChanged = true;
      }
    }
    if (ext->LowerRangeOK) {
      if (ext->LowerRangeDataType() == trdt_MacroAbsolut ||
          (ext->LowerRangeDataType() == trdt_MacroMax && ext->LowerRange > StartValue)) {
        StartValue = ext->LowerRange;
        rangeChanged = true;
      }
    }
  }
  // The signs are recorded before the range is widened, since widening may push a limit across
  // zero. A range of just zero sets both flags.
  const bool allPositive = StartValue >= 0 && FEndValue >= 0;
  const bool allNegative = StartValue <= 0 && FEndValue <= 0;
  if (!UserRange() && ext && ext->UseMinRange()) {
    // Half of the missing width goes to each side. For 10 to 50 and a minimum of 100, h is 30 and
    // gives -20 to 80; as the data are positive, the 20 below zero move to the end, leaving 0 to
    // 100.
    const double h = (ext->MinRange() - (FEndValue - StartValue)) / 2;
    if (h > 0) {
      StartValue -= h;
      FEndValue += h;
      if (allPositive && StartValue < 0) {
        FEndValue += std::fabs(StartValue);
        StartValue = 0;
      }
      if (allNegative && FEndValue > 0) {
        StartValue -= FEndValue;
        FEndValue = 0;
      }
    }
    // Set even when the range was already wide enough, so an active minimum range always switches
    // off the percentage margin below.
    rangeChanged = true;
  }
  if (LogScale()) {
    // A logarithmic axis counts decades from 0 and leaves StepValue alone. With an end of 2000 and
    // LogMulti 100, the logarithm of 200000 is about 5.3 and EndCounter is 5.
    StartCounter = 0;
    qint64 e = 0;
    EndCounter = TryTrunc(CalcLog10(FEndValue * LogMulti), e) ? qint32(e) : 0;
    return;
  }
  double m = 0;
  // The margin is RoundPercent of the range: 0 to 87 with 5 percent gives 4.35. Limits that were
  // set by the user or changed above get none.
  if (!rangeChanged && !UserRange() && RoundAuto() && RoundPercent() > 0)
    m = (FEndValue - StartValue) / (100.0 / RoundPercent());
  if (UseAnzahlHaupt()) {
    // The margin goes into the range before the step is computed, so the step fits the widened
    // range. It is then cleared so that the outward moves do not add it again.
    if (m > 0) {
      StartValue -= m;
      if (allPositive && StartValue < 0) StartValue = 0;
      FEndValue += m;
      if (allNegative && FEndValue > 0) FEndValue = 0;
      m = 0;
    }
    CalcAnzahlHauptStep(StartValue, FEndValue, StepValue);
    if (!UserRange() && (RoundAuto() || rangeChanged)) {
      // The start moves first because the end is counted from it. With no margin left, these calls
      // undo what rounding took away from the range.
      MoveStartOutward(StartValue, m, true, allPositive);
      MoveEndOutward(m, true, allNegative);
      // The range has changed, so the step is computed anew and one limit is set from it. This
      // makes the axis exactly AnzahlHaupt steps long; negative data keep their end and move the
      // start, other data keep their start.
      CalcAnzahlHauptStep(StartValue, FEndValue, StepValue);
      if (allNegative && !allPositive)
        StartValue = FEndValue - AnzahlHaupt() * StepValue;
      else
        FEndValue = StartValue + AnzahlHaupt() * StepValue;
    }
    StartCounter = 0;
    qint64 e = 0;
    // Five marks bound four steps: 0 to 100 with step 25 gives 4 + 1. Without a positive step one
    // mark remains.
    if (CompareReals(StepValue, 0) > 0 && TryTrunc((FEndValue - StartValue) / StepValue, e))
      EndCounter = qint32(e) + 1;
    else
      EndCounter = 1;
    return;
  }
  StepValue = Step();
  if (!UserRange() && RoundAuto()) {
    const double s0 = StartValue;
    qint64 t = 0;
    // The start is first cut to a whole step towards zero, so 23 becomes 20 with step 10. For a
    // negative start this moves inwards, and the outward move then works against s0.
    if (StepValue != 0 && TryTrunc(s0 / StepValue, t)) StartValue = double(t) * StepValue;
    // Rule S runs against the unrounded start.
    if (m != 0) MoveStartOutward(s0, m, false, allPositive);
    MoveEndOutward(m, false, allNegative);
  }
  StartCounter = 0;
  EndCounter = 0;
  // The counters are whole multiples of the step, so the quotients must be finite before they are
  // computed.
  if (StepValue > 0 && std::isfinite(StartValue / StepValue) && std::isfinite(FEndValue / StepValue)) {
    try {
      CalcStepIndexRange(StartValue, FEndValue, StepValue, StartCounter, EndCounter);
    } catch (const std::exception&) {
      // counters beyond 32 bits: none
      StartCounter = 0;
      EndCounter = 0;
    }
  }
}

// Returns the axis units per unit of width, or the logarithm units on a logarithmic axis. A user
// range takes precedence over the two arguments. Zero width or an empty range gives 1, so that
// callers can divide by the result.
double TVClass_ValueAxisParams::GetOutHorScale(double MinSonValue, double MaxSonValue, qint32 UsedGraphicWide) const {
  if (UsedGraphicWide == 0) return 1;
  const double w = UsedGraphicWide;
  double r;
  if (LogScale()) {
    if (UserRange())
      r = (CalcLog10(UserBis() * LogMulti) - CalcLog10(UserVon() * LogMulti)) / w;
    else
      r = (CalcLog10(MaxSonValue * LogMulti) - CalcLog10(std::max(MinSonValue, 0.0) * LogMulti)) / w;
  } else {
    r = UserRange() ? (UserBis() - UserVon()) / w : (MaxSonValue - MinSonValue) / w;
  }
  return r == 0 ? 1 : r;
}

// Spreads a range of one value as CheckGesamtMinMax does, but works on the caller's limits and
// turns 0 into 0 to 1, where a tenth would add nothing.
void TVClass_ValueAxisParams::DrawnRange(double& AMin, double& AMax) const {
  if (UserRange() || !std::isfinite(AMin) || !SameReal(AMin, AMax)) return;
  if (SameReal(AMin, 0)) {
    AMax = AMin + 1;
    return;
  }
  AMin -= std::fabs(AMin) / 10;
  AMax += std::fabs(AMin) / 10;
}

double TVClass_ValueAxisParams::GetOutHorScale01() {
  // Must run before the scale is read, because it sets StartValue, FEndValue and LogMulti. A width
  // of 1 makes the scale the full length of the axis, so positions run from 0 to 1.
  CalculateDrawing();
  return GetOutHorScale(StartValue, FEndValue, 1);
}

// ---- Normalising ---------------------------------------------------------------------------------------

TValueNormaliser TVClass_ValueAxisParams::Normaliser(double AxisScale) const {
  TValueNormaliser n;
  n.Start = UserRange() ? UserVon() : StartValue;
  n.Scale = AxisScale;
  n.Log = LogScale();
  n.Mirror = Spiegel();
  n.LogMulti = LogMulti;
  if (n.Log) n.LogStart = CalcLog10(n.Start * LogMulti);
  return n;
}

// Maps the start to 0 and the end to 1: with start 0 and scale 200, the value 50 gives 0.25, or
// 0.75 when mirrored. On a logarithmic axis a value below the start gives -1, which mirroring
// turns into 2; both lie outside the axis.
double TValueNormaliser::operator()(double Value) const {
  double x;
  if (!Log)
    x = (Value - Start) / Scale;
  else if (Value - Start < 0)
    x = -1;
  else
    x = (CalcLog10(Value * LogMulti) - LogStart) / Scale;
  if (Mirror) x = 1 - x;
  return Round6(x);
}

double TVClass_ValueAxisParams::NormiereWert(double AxisScale, double Value) const {
  return Normaliser(AxisScale)(Value);
}

// Reverses NormiereWert and needs the same scale and axis state. The mirroring is undone first,
// then scale and start are applied: 0.25 with scale 200 and start 0 gives 50. If the power of ten
// is not finite, the logarithm itself is returned.
double TVClass_ValueAxisParams::ReNormiereWert(double AxisScale, double Value) const {
  const double r = (Spiegel() ? 1 - Value : Value) * AxisScale;
  const double s = UserRange() ? UserVon() : StartValue;
  if (!LogScale()) return r + s;
  const double sum = r + CalcLog10(s * LogMulti);
  const double v = CalcPow10(sum) / LogMulti;
  return std::isfinite(v) ? v : sum;
}

// Recalculates the whole axis for one value. Loops fetch the scale once and call NormiereWert
// instead.
double TVClass_ValueAxisParams::NormiereEinzelWert(double Value) { return NormiereWert(GetOutHorScale01(), Value); }

double TVClass_ValueAxisParams::ReNormiereEinzelWert(double Value) {
  return ReNormiereWert(GetOutHorScale01(), Value);
}

void TVClass_ValueAxisParams::NormiereWerte(TVClass_Table* APictures, qint32 FieldIndex, qint32 AAddNormValue) {
  if (!APictures || APictures->GetRecordCount() == 0) return;
  // The axis settings are read once, not for every row.
  const TValueNormaliser normalise = Normaliser(GetOutHorScale01());
  // The rows are taken from their list once, not looked up again for every row.
  const TVClass_TableData* rows = APictures->GetTableData();
  const qint32 n = rows->RecordCount();
  for (qint32 i = 0; i < n; ++i) {
    TVClass_Record* rec = rows->Record(i);
    // The row's value is found once, read and then overwritten in place; a row without
    // one reads as no number and gets one.
    TMEMClass_RecordValue* value = rec->MEMValues.GetRecordValue(FieldIndex);
    bool ok = false;
    const double v = value ? value->Value.Number(ok) : VNaN;
    double x = normalise(ok ? v : VNaN);
    // Shifts the result by whole axis lengths: 0.25 with an addend of 2 is stored as 2.25.
    if (AAddNormValue != 0) x += AAddNormValue;
    if (value)
      value->Value.SetFixed(x, 6);
    else
      rec->SetValueReal(FieldIndex, x, 6);
  }
}

// Replaces radius and angle in each row by x and y, in the same two columns. A second call would
// take these coordinates for radius and angle again.
void TVClass_ValueAxisParams::NormiereKreisWerte(TVClass_Table* Pictures, qint32 ColumnRadius, qint32 ColumnAngle,
                                                 const TVClass_AngleParam* AAngleParam) {
  if (!Pictures || Pictures->GetRecordCount() == 0) return;
  const double scale = GetOutHorScale01();
  constexpr double kPi = 3.141592653589793;
  for (qint32 i = 0; i < Pictures->GetRecordCount(); ++i) {
    TVClass_Record* rec = Pictures->GetRecord(i);
    // Both columns are read before either is written, since the results replace the inputs. Sine
    // gives x and cosine y, so 0 degrees points along y and 90 degrees along x. A radius of 0.5 at
    // 90 degrees becomes 0.5 and 0.
    const double r = NormiereWert(scale, rec->GetValueReal(ColumnRadius));
    const double v = rec->GetValueReal(ColumnAngle);
    const double a = AAngleParam ? AAngleParam->Angle(v) : v;
    rec->SetValueReal(ColumnRadius, r * std::sin(a * kPi / 180), 6);
    rec->SetValueReal(ColumnAngle, r * std::cos(a * kPi / 180), 6);
  }
}

// Overwrites the axis value in RX with its position, so a second call would normalise a position.
// Items that are not poly points are skipped.
void TVClass_ValueAxisParams::NormierePolyPointsX(TVClass_PolyPoints* PolyPoints) {
  if (!PolyPoints) return;
  const double scale = GetOutHorScale01();
  for (qint32 i = 0; i < PolyPoints->Count(); ++i)
    if (auto* p = dynamic_cast<TVClass_PolyPoint*>(PolyPoints->CollectionItemClass(i)))
      p->SetRX(NormiereWert(scale, p->RX()));
}

void TVClass_ValueAxisParams::NormierePolyPointsY(TVClass_PolyPoints* PolyPoints) {
  if (!PolyPoints) return;
  const double scale = GetOutHorScale01();
  for (qint32 i = 0; i < PolyPoints->Count(); ++i)
    if (auto* p = dynamic_cast<TVClass_PolyPoint*>(PolyPoints->CollectionItemClass(i)))
      p->SetRY(NormiereWert(scale, p->RY()));
}

// Reads XAxis and writes RX, so it can be repeated after the axis changes. Points with UseX set
// keep their RX.
void TVClass_ValueAxisParams::CheckNormierePolyPointsX(TVClass_PolyPoints* PolyPoints) {
  if (!PolyPoints) return;
  const double scale = GetOutHorScale01();
  for (qint32 i = 0; i < PolyPoints->Count(); ++i)
    if (auto* p = dynamic_cast<TVClass_PolyPoint*>(PolyPoints->CollectionItemClass(i)))
      if (!p->UseX()) p->SetRX(NormiereWert(scale, p->XAxis()));
}

void TVClass_ValueAxisParams::CheckNormierePolyPointsY(TVClass_PolyPoints* PolyPoints) {
  if (!PolyPoints) return;
  const double scale = GetOutHorScale01();
  for (qint32 i = 0; i < PolyPoints->Count(); ++i)
    if (auto* p = dynamic_cast<TVClass_PolyPoint*>(PolyPoints->CollectionItemClass(i)))
      if (!p->UseY()) p->SetRY(NormiereWert(scale, p->YAxis()));
}

// Turns positions back into axis values. Four decimals remove the small remainders left by the
// six-decimal rounding of positions as long as the axis range is small.
void TVClass_ValueAxisParams::ReNormierePolyPointsX(TVClass_PolyPoints* PolyPoints) {
  if (!PolyPoints) return;
  const double scale = GetOutHorScale01();
  for (qint32 i = 0; i < PolyPoints->Count(); ++i)
    if (auto* p = dynamic_cast<TVClass_PolyPoint*>(PolyPoints->CollectionItemClass(i)))
      p->SetRX(RoundTo(ReNormiereWert(scale, p->RX()), -4));
}

void TVClass_ValueAxisParams::ReNormierePolyPointsY(TVClass_PolyPoints* PolyPoints) {
  if (!PolyPoints) return;
  const double scale = GetOutHorScale01();
  for (qint32 i = 0; i < PolyPoints->Count(); ++i)
    if (auto* p = dynamic_cast<TVClass_PolyPoint*>(PolyPoints->CollectionItemClass(i)))
      p->SetRY(RoundTo(ReNormiereWert(scale, p->RY()), -4));
}

// The Res_ values stay in axis units; their positions go into the matching NRes_ fields.
void TVClass_ValueAxisParams::NormiereStatisticResults(TSummaryStatisticResults& R) {
  R.NRes_Min = NormiereEinzelWert(R.Res_Min);
  R.NRes_Max = NormiereEinzelWert(R.Res_Max);
  R.NRes_Sum = NormiereEinzelWert(R.Res_Sum);
  R.NRes_Mean = NormiereEinzelWert(R.Res_Mean);
  R.NRes_Median = NormiereEinzelWert(R.Res_Median);
  R.NRes_StdDev = NormiereEinzelWert(R.Res_StdDev);
  R.NRes_Variance = NormiereEinzelWert(R.Res_Variance);
  R.NRes_VarianceCoefficient = NormiereEinzelWert(R.Res_VarianceCoefficient);
  R.NRes_WeightedAvarage = NormiereEinzelWert(R.Res_WeightedAvarage);
}

// ---- Category axes and presets -----------------------------------------------------------------------------

void TVClass_ValueAxisParams::SetAxisCategories(qint32 CatCount, bool StartOnAxis, bool EndOnAxis) {
  SetAnzahlTeil(0);
  SetLogScale(false);
  SetCutDec(true);
  SetDecimals(0);
  SetUseAnzahlHaupt(true);
  SetSpiegel(false);
  SetUserRange(true);
  SetUserVon(0);
  double bis = double(CatCount) + 1;
  if (StartOnAxis) bis -= 1;
  if (EndOnAxis) bis -= 1;
  // One category with both flags set would leave no range at all.
  if (bis < 1) bis = 1;
  SetUserBis(bis);
  qint64 n = 1;
  if (!TryRound(bis, n)) n = 1;
  SetAnzahlHaupt(quint8(n));
}

void TVClass_ValueAxisParams::PrepareAxisCategories(qint32 CatCount, bool UseRealDistances) {
  SetAxisCategories(CatCount, false, false);
  if (UseRealDistances) {
    // Real distances replace the counted range by the data maximum with 5 percent on both sides,
    // so FGesamtMax must be set before. A maximum of 200 gives -10 to 210, while the number of
    // main parts still follows the categories.
    SetUserVon(-0.05 * FGesamtMax);
    SetUserBis(FGesamtMax + 0.05 * FGesamtMax);
  }
}

void TVClass_ValueAxisParams::ClearCategoriesLabels() {
  FCategorieLabels->FreeAll();
  // The list is left with three blank labels at 0, 1 and 2, not empty.
  for (qint32 i = 0; i < 3; ++i) FCategorieLabels->AddLabel(i, QString());
}

void TVClass_ValueAxisParams::PrepareForCharts() {
  // A distance of 0 makes CalcGraphicParams report no width of its own.
  SetUserAbstCMM(0);
  SetUserRange(false);
  SetUserVon(0);
  SetUserBis(100);
  SetUseAnzahlHaupt(true);
  SetAnzahlHaupt(3);
  SetAnzahlTeil(4);
}

// Called with false it saves the settings and applies a fixed axis from 0 to 100; called with true
// it restores them. Calls should alternate, as a second false would save the percent settings over
// the original ones. A restore without a saved copy does nothing.
void TVClass_ValueAxisParams::SetForStackPercent(bool AGetOldScale) {
  if (!DrawAxis()) return;
  if (AGetOldScale) {
    if (FOldAxisParams) {
      // The saved copy must survive the assignment, which resets the run-time data.
      std::unique_ptr<TV_Vardok> saved = std::move(FOldAxisParams);
      AssignClass(saved.get());
    }
    return;
  }
  FOldAxisParams = CreateRootClassCopy();
  SetUserRange(true);
  SetUserVon(0);
  SetUserBis(100);
  SetLogScale(false);
  SetSpiegel(false);
  SetUseAnzahlHaupt(true);
  SetAnzahlHaupt(2);
  SetDecimals(1);
  SetUseExponent(false);
  SetUseThousandSeparator(false);
}

// ---- Segment definitions and the angle axis ------------------------------------------------------------------

void TVClass_SimpleSegmentDef::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetSegmentCount(8);
}

void TVClass_ColoredSegmentDef::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyInt32>(1)) SetSegmentCount(15);
  if (InitVardokClass<TVClass_ColorPalette>(2, 2)) {
    TVClass_ColorPalette* p = SourceColors();
    // The palette is emptied first so that it holds exactly these four key colours, in the order
    // the gradient runs through them.
    p->FreeAll();
    p->AddColor(QStringLiteral("0xFF0000"), 0xFF0000);
    p->AddColor(QStringLiteral("0x008000"), 0x008000);
    p->AddColor(QStringLiteral("0x00FFFF"), 0x00FFFF);
    p->AddColor(QStringLiteral("0x0000FF"), 0x0000FF);
  }
}

void TVClass_ColoredSegmentDef::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The gradient palette is derived data outside the property table, so it is created with the
  // run-time data and freed with it.
  FNamedGradienColors = TV_Vardok::CreateRuntime(TVClass_ColorPalette::StaticClass(), this);
}

void TVClass_ColoredSegmentDef::FreeRuntimeData() {
  FNamedGradienColors.reset();
  inherited::FreeRuntimeData();
}

TVClass_ColorPalette* TVClass_ColoredSegmentDef::SourceColors() const { return GetObjectAs<TVClass_ColorPalette>(2); }

TVClass_ColorPalette* TVClass_ColoredSegmentDef::NamedGradienColors() const {
  return static_cast<TVClass_ColorPalette*>(FNamedGradienColors.get());
}

void TVClass_ColoredSegmentDef::CalculateGradient() {
  const TVClass_ColorPalette* source = SourceColors();
  // NamedGradienColors is null while no run-time data exist.
  if (!source || !NamedGradienColors()) return;
  QList<qint32> keys;
  for (qint32 i = 0; i < source->Count(); ++i) keys.append(source->GetColor(i));
  NamedGradienColors()->AddGradientColors(keys, SegmentCount());
}

void TVClass_SegmentDef::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SimpleSegmentDef>(1, 1);
  InitVardokClass<TVClass_ColoredSegmentDef>(2, 2);
}

void TVClass_AngleParam::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitVardokClass<TVClass_SegmentDef>(3, 3);
  if (InitProperty<TV_PropertyWord16>(4)) SetZeroPosition(270);
  if (InitProperty<TV_PropertyByte>(5)) SetDirection(rot_negativ);
}

bool TVClass_AngleParam::IsCircleChart() const { return HasAsParent(kChartCircleClassID); }

// Gives the zero position the sign that Angle needs. Circle charts turn the opposite way from the
// other charts, so their test of the direction is reversed; both methods must keep the same rule.
qint32 TVClass_AngleParam::ZeroAngle() const {
  const qint32 z = ZeroPosition();
  if (IsCircleChart()) return Direction() == rot_positiv ? -z : z;
  return Direction() == rot_negativ ? -z : z;
}

// Returns degrees for NormiereKreisWerte. Outside a circle chart the defaults 270 and rot_negativ
// give -270 for the value 0, which points along x, and -360 for 90, which points along y. The
// result is not reduced to 0 to 360, as sine and cosine do not need it.
double TVClass_AngleParam::Angle(double AAngleValue) const {
  const double z = ZeroAngle();
  if (IsCircleChart()) return Direction() == rot_positiv ? z - AAngleValue : z + AAngleValue;
  return Direction() == rot_negativ ? z - AAngleValue : z + AAngleValue;
}
