/*
 * Turns the points of one grain curve into characteristic diameters, coefficients, permeability
 * estimates and soil names, and puts the results as text into reports and legends. Points come in
 * through AddValue; a calculation makes an integer copy of them with ScaledValues and reads the
 * curve both ways, through D from percent to diameter and through P from diameter to percent. Zero
 * stands for a value the curve does not give, so the quotients are guarded against it.
 * CalculateGrainParams fills the text members and ReplaceCurveMacros inserts what they hold at
 * that moment, so the calculation has to come first.
 */
#include "graphics/timelines/grainsize/grain_calcs.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/number_formats.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "core/text_primitives.h"
#include "drawing/poly_points.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/timelines/grainsize/grain_configuration.h"

VARDOK_IMPLEMENT_CLASS(TVClass_GrainCalcs, TV_Vardok, 723)

namespace {

constexpr double kGrainKeyDiameters[] = {0.002, 0.063, 2, 60, 100};

// The points as integers scaled by 10^q, which the point list's interpolation expects.
struct TScaled {
  std::unique_ptr<TVClass_PolyPoints> Points = TVClass_PolyPoints::CreateRoot();
  double Factor = 1;
};

// Digits beyond the quality are cut off, not rounded: at quality 3 a diameter of 0.0637 becomes
// 63. The products have to fit a qint32, which at quality 6 allows values up to about 2147.
TScaled ScaledValues(const TVClass_PolyPoints& AValues, qint32 AQuality) {
  TScaled s;
  s.Factor = std::trunc(double(float(std::pow(10.0, AQuality))));
  s.Points->FreeAll();
  for (qint32 i = 0; i < AValues.Count(); ++i) {
    const TVClass_PolyPoint* p = AValues.PointAt(i);
    s.Points->AddPoint(qint32(std::trunc(p->RX() * s.Factor)), qint32(std::trunc(p->RY() * s.Factor)), 0, 0);
  }
  return s;
}

double D(const TVClass_PolyPoints& AValues, TScaled& AScaled, double APercent, const TGrainInterpolation& AI) {
  return AValues.GetValueX(APercent, AScaled.Points.get(), AI.CurveType, AI.Quality, AI.SplineQuality);
}

double P(const TVClass_PolyPoints& AValues, TScaled& AScaled, double ADiameter, const TGrainInterpolation& AI) {
  return AValues.GetValueY(ADiameter, AScaled.Points.get(), AI.CurveType, AI.Quality, AI.SplineQuality);
}

// Round to the nearest integer, halves to even.
double RoundEven(double V) { return double(Round(V)); }

// The classes are decided on the values as the results show them: U, Cc and the
// diameters with four decimals. A quotient of diameters lands a rounding error beside
// the boundary it equals (0.6 / 0.1 is 5.9999999999999991), which the shown "6.0000"
// does not; the plasticity index and the A-line are compared the same way.
constexpr qint8 kShownDecimals = 4;
double AsShown(double V) { return RoundToDecimals(V, kShownDecimals); }

}  // namespace

QString GrainFormatFixed(double AValue, qint32 ADecimals) { return StrFormatFloatFixedLocale(AValue, ADecimals); }

// Splits off the power of ten: 0.000139 has the logarithm -3.86, so e is -4 and the text is
// 1.390E-04 with the locale's decimal sign. Zero and non-finite values skip the split and keep
// exponent 00.
QString GrainFormatExponent(double AValue) {
  qint32 e = 0;
  double m = AValue;
  if (AValue != 0 && std::isfinite(AValue)) {
    e = qint32(std::floor(std::log10(std::fabs(AValue))));
    m = RoundToDecimals(AValue / std::pow(10.0, e), 3);
    // Rounding can carry the mantissa to 10: 9.9996 becomes 10.000, which is then written as 1.000
    // with the exponent one higher.
    if (std::fabs(m) >= 10) {
      m /= 10;
      ++e;
    }
  }
  return StrFormatFloatFixedLocale(m, 3) + u'E' + (e < 0 ? QStringLiteral("-") : QString()) +
         QStringLiteral("%1").arg(std::abs(e), 2, 10, QLatin1Char('0'));
}

QString GrainFormatUpTo2(double AValue) {
  return StrTrimTrailingZeros(StrFormatFloatFixedLocale(RoundToDecimals(AValue, 2), 2), QLocale().decimalPoint().at(0));
}

void TVClass_GrainCalcs::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  m_Values = TVClass_PolyPoints::CreateRoot();
  m_Values->FreeAll();
}

void TVClass_GrainCalcs::FreeRuntimeData() {
  m_Values.reset();
  inherited::FreeRuntimeData();
}

void TVClass_GrainCalcs::AddValue(double Diameter, double Pass) { m_Values->AddPoint(0, 0, Diameter, Pass, false); }

void TVClass_GrainCalcs::ClearValues() { m_Values->FreeAll(); }

qint32 TVClass_GrainCalcs::ValueCount() const { return m_Values->Count(); }

// Builds a scaled copy for this one value. Methods that need several diameters build the copy once
// and call D themselves.
double TVClass_GrainCalcs::DiameterAt(double APercent, const TGrainInterpolation& AI) const {
  TScaled s = ScaledValues(*m_Values, AI.Quality);
  return D(*m_Values, s, APercent, AI);
}

double TVClass_GrainCalcs::PassAt(double ADiameter, const TGrainInterpolation& AI) const {
  TScaled s = ScaledValues(*m_Values, AI.Quality);
  return P(*m_Values, s, ADiameter, AI);
}

// Returns 0 when the curve does not reach 10 or 60 percent; callers read that 0 as "no value", not
// as a coefficient.
double TVClass_GrainCalcs::CalcU(const TGrainInterpolation& AI) const {
  TScaled s = ScaledValues(*m_Values, AI.Quality);
  const double d10 = D(*m_Values, s, 10, AI), d60 = D(*m_Values, s, 60, AI);
  return d10 > 0 && d60 > 0 ? d60 / d10 : 0;
}

// Stores the diameter texts even when the coefficient itself comes out as 0, which is why this
// method is not const. With d10 0.1, d30 0.3 and d60 0.6 the result is 0.09 / 0.06 = 1.5.
double TVClass_GrainCalcs::CalcC(const TGrainInterpolation& AI) {
  TScaled s = ScaledValues(*m_Values, AI.Quality);
  const double d10 = D(*m_Values, s, 10, AI), d30 = D(*m_Values, s, 30, AI), d50 = D(*m_Values, s, 50, AI),
               d90 = D(*m_Values, s, 90, AI), d60 = D(*m_Values, s, 60, AI);
  m_d10 = GrainFormatFixed(d10, 4);
  m_d30 = GrainFormatFixed(d30, 4);
  m_d50 = GrainFormatFixed(d50, 4);
  m_d90 = GrainFormatFixed(d90, 4);
  m_d60 = GrainFormatFixed(d60, 4);
  return d10 > 0 && d60 > 0 && d30 > 0 ? d30 * d30 / (d10 * d60) : 0;
}

// U 3 gives 8, and from 5 on the factor stays at 10, so the two branches meet without a jump. The
// first test also catches U 0, the missing value.
double TVClass_GrainCalcs::CalcFg(qint32 AQuality, qint32 SplineQuality, quint8 Interpol) const {
  const double u = CalcU({AQuality, SplineQuality, Interpol}), shown = AsShown(u);
  if (shown <= 1) return 0;
  return shown < 5 ? u + 5 : 10;
}

// Returns either the number or the limit that was missed, as text. U is tested first because a
// missing d10 also makes U 0 and is then reported as U=0. The limits use the rounded d10, the
// formula the unrounded one: U 2 and d10 0.2 give 0.0139 * 0.04, or 5.560E-04.
QString TVClass_GrainCalcs::CalcKfHazen(const TGrainInterpolation& AI) const {
  const double u = AsShown(CalcU(AI)), d10 = DiameterAt(10, AI), shownD10 = AsShown(d10);
  if (u == 0) return QStringLiteral("U=0");
  if (u > 5) return QStringLiteral("U>5");
  if (shownD10 < 0.1) return QStringLiteral("D10<0,1");
  if (shownD10 > 3) return QStringLiteral("D10>3");
  const double c = u >= 3 && u <= 5 ? 0.0116 : 0.0139;
  return GrainFormatExponent(c * d10 * d10);
}

QString TVClass_GrainCalcs::CalcKfBeyerLagerung(const TGrainInterpolation& AI, quint8 AStorageType) const {
  const double u = CalcU(AI), shownU = AsShown(u), d10 = DiameterAt(10, AI), shownD10 = AsShown(d10);
  if (shownU == 0) return QStringLiteral("U=0");
  if (shownU > 20) return QStringLiteral("U>20");
  if (shownU < 1) return QStringLiteral("U<1");
  if (shownD10 < 0.06) return QStringLiteral("D10<0,06");
  if (shownD10 > 0.6) return QStringLiteral("D10>0,6");
  // Types 0 and 2 have constants of their own; any other type takes the last set. The unrounded U
  // goes into the quotient, only the limits above use the rounded one.
  const double c = AStorageType == 0   ? 3.49 / (u + 4.4) + 0.8
                   : AStorageType == 2 ? 2.34 / (u + 3.1) + 0.39
                                       : 2.68 / (u + 3.4) + 0.55;
  return GrainFormatExponent(c * d10 * d10);
}

QString TVClass_GrainCalcs::CalcKfBeyer(const TGrainInterpolation& AI) const {
  const double u = AsShown(CalcU(AI)), d10 = DiameterAt(10, AI), shownD10 = AsShown(d10);
  if (u == 0) return QStringLiteral("U=0");
  if (u < 1) return QStringLiteral("U<1");
  if (shownD10 < 0.06) return QStringLiteral("D10<0,06");
  if (shownD10 > 0.6) return QStringLiteral("D10>0,6");
  // The factor falls in steps, and the upper bound belongs to its step: 2.9 still takes 0.01, 2.95
  // already 0.009. U has no upper limit here, so everything above 19.9 takes 0.006.
  const double c = u <= 2.9 ? 0.01 : u <= 4.9 ? 0.009 : u <= 9.9 ? 0.008 : u <= 19.9 ? 0.007 : 0.006;
  return GrainFormatExponent(c * d10 * d10);
}

double TVClass_GrainCalcs::CalcKfSeelheim(const TGrainInterpolation& AI) const {
  const double d50 = DiameterAt(50, AI);
  return d50 != 0 ? 0.00357 * d50 * d50 : 0;
}

double TVClass_GrainCalcs::CalcKfUSBR(const TGrainInterpolation& AI) const {
  TScaled s = ScaledValues(*m_Values, AI.Quality);
  const double d10 = D(*m_Values, s, 10, AI), d20 = D(*m_Values, s, 20, AI);
  // Outside its range the estimate is 0, which CalculateGrainParams turns into an empty text. A
  // missing d20 ends at 0 too, through the power.
  if (AsShown(d10) > 0.06 || AsShown(d20) > 0.11) return 0;
  return 0.0036 * std::pow(d20, 2.3);
}

QString TVClass_GrainCalcs::CalcKeyNumber(const TGrainInterpolation& AI) const {
  if (m_Values->Count() == 0) return QString();
  TScaled s = ScaledValues(*m_Values, AI.Quality);
  const TVClass_PolyPoint* last = s.Points->PointAt(s.Points->Count() - 1);
  // The last point in the list counts as the coarse end of the curve, so the points must run from
  // fine to coarse. t is its percentage in tenths.
  const double top = last->X() / s.Factor, t = last->Y() / s.Factor / 10;
  double w[5];
  for (qint32 k = 0; k < 5; ++k) {
    w[k] = P(*m_Values, s, kGrainKeyDiameters[k], AI) / 10;
    // The curve ended below this key diameter: the class takes the top of the curve.
    if (k > 0 && w[k] == 0 && w[k - 1] > 0 && top > kGrainKeyDiameters[k - 1]) w[k] = t;
  }
  // The curve starts above the finest key diameter with more than 15 percent already passing, so
  // the finest share cannot be told and no number is given.
  if (w[0] == 0 && w[1] > 1.5) return QString();
  QString result;
  double sum = 0;
  for (double& v : w) {
    // A class short of the top must not round up to it: with t 10, 9.7 becomes 9 and leaves one
    // tenth for the coarser classes. The next line lifts a small trace such as 0.3 to 1 so that it
    // stays visible.
    if (t > v && RoundEven(v) == t) v = t - 1;
    if (v > 0 && RoundEven(v) == 0) v = 1;
    v = RoundEven(v);
  }
  for (double v : w) {
    // The cumulative tenths become shares: 1, 3, 7, 10, 0 gives the digits 1, 2, 4, 3, 0. The
    // lower bound of 0 absorbs key diameters beyond the curve, whose value is 0.
    v = std::max(v - sum, 0.0);
    result += QString::number(qint64(v));
    sum += v;
  }
  return result;
}

QString TVClass_GrainCalcs::CalcKeyName(const TVClass_GrainConfIdent* ConfIdent, qint32 AQuality, qint32 SplineQuality,
                                        quint8 Interpol) const {
  if (!ConfIdent || m_Values->Count() == 0 || !ConfIdent->GetGrainConfIdentRanges()) return QString();
  const TGrainInterpolation ai{AQuality, SplineQuality, Interpol};
  TScaled s = ScaledValues(*m_Values, AQuality);
  const double lastPass = s.Points->PointAt(s.Points->Count() - 1)->Y() / s.Factor;
  const TVClass_GrainConfIdentRanges* ranges = ConfIdent->GetGrainConfIdentRanges();
  std::vector<std::pair<const TVClass_GrainConfIdentRange*, double>> shares;
  for (qint32 i = 0; i < ranges->Count(); ++i) {
    const TVClass_GrainConfIdentRange* r = ranges->Range(i);
    if (!r) continue;
    const double from = P(*m_Values, s, r->FromV(), ai);
    double share = P(*m_Values, s, r->ToV(), ai) - from;
    // P gives 0 past the end of the curve, which makes the difference negative. The range then
    // reaches to the last point: from 70 percent up to a curve end at 100 the share is 30.
    if (share < 0) share = lastPass - from;
    shares.emplace_back(r, share);
  }
  // The stable sort keeps the configured order for equal shares.
  std::stable_sort(shares.begin(), shares.end(), [](const auto& A, const auto& B) { return A.second > B.second; });
  QString result;
  for (size_t i = 0; i < shares.size(); ++i) {
    const auto& [range, share] = shares[i];
    if (i > 0 && share == 0) break;
    const qint64 n = Round(share);
    // Shares are in descending order, so if the first one rounds below 5 the later ones do too;
    // the text then stays empty and cannot begin with a comma.
    if (n < 5) continue;
    result += i == 0 ? range->NameShort() : u',' + range->NameShort().toLower();
    // A limit of 0 switches its sign off. The unrounded share is compared, while the text shows
    // the rounded one.
    if (ConfIdent->LowerValue() > 0 && share < ConfIdent->LowerValue()) result += ConfIdent->LowerSign();
    if (ConfIdent->UpperValue() > 0 && share > ConfIdent->UpperValue()) result += ConfIdent->UpperSign();
    result += StrEncloseInParentheses(QString::number(n) + u'%', false);
  }
  return result;
}

QString TVClass_GrainCalcs::CalcDIN18196(qint32 AQuality, qint32 SplineQuality, quint8 Interpol, double AFlow,
                                         double ARoll) {
  const TGrainInterpolation ai{AQuality, SplineQuality, Interpol};
  const double fines = PassAt(0.063, ai);
  const QString letter = PassAt(2, ai) <= 60 ? QStringLiteral("G") : QStringLiteral("S");
  if (fines < 5) {
    const double u = AsShown(CalcU(ai)), cc = AsShown(CalcC(ai));
    if (u < 6) return letter + u'E';
    return letter + (cc >= 1 && cc <= 3 ? u'W' : u'I');
  }
  if (fines <= 40) return letter + (fines <= 15 ? QStringLiteral(" U oder T") : QStringLiteral(" U* oder T*"));
  // Above 40 percent fines the limits of plasticity decide, and a 0 means that one was not given.
  if (AFlow == 0 || ARoll == 0) return QString();
  const double ip = AsShown(AFlow - ARoll), a = AsShown(0.73 * (AFlow - 20));
  QString result;
  if (ip <= 4 || ip < a) result = AFlow < 35 ? QStringLiteral("UL") : AFlow <= 50 ? QStringLiteral("UM") : QStringLiteral("UA");
  if (ip >= 7 && ip > a) result = AFlow < 35 ? QStringLiteral("TL") : AFlow <= 50 ? QStringLiteral("TM") : QStringLiteral("TA");
  // Runs last because it overrides the U group set above: flow 40 and roll 30 give ip 10 below a
  // 14.6, so UM becomes OU. Below a flow of 35 the UL stays.
  if (ip >= 7 && ip < a) {
    if (AFlow > 50) result = QStringLiteral("OT");
    else if (AFlow >= 35) result = QStringLiteral("OU");
  }
  return result;
}

// The parameters run from curve type to quality, the reverse of TGrainInterpolation and of the
// other methods. All are integers, so swapped arguments would compile.
void TVClass_GrainCalcs::CalculateGrainParams(quint8 PolyCurveType, qint32 SplineQuality, qint32 AQuality,
                                              quint8 AStorageTypeBeyer) {
  const TGrainInterpolation ai{AQuality, SplineQuality, PolyCurveType};
  m_KeyNumber = CalcKeyNumber(ai);
  const double u = CalcU(ai);
  m_U = u > 0 ? GrainFormatFixed(u, 4) : QString();
  const double c = CalcC(ai);
  m_C = c > 0 ? GrainFormatFixed(c, 4) : QString();
  m_Hazen = CalcKfHazen(ai);
  m_Beyer = CalcKfBeyer(ai);
  m_BeyerLagerung = CalcKfBeyerLagerung(ai, AStorageTypeBeyer);
  const double seelheim = CalcKfSeelheim(ai), usbr = CalcKfUSBR(ai);
  m_Seelheim = seelheim > 0 ? GrainFormatExponent(seelheim) : QString();
  m_USBR = usbr > 0 ? GrainFormatExponent(usbr) : QString();
}

QString TVClass_GrainCalcs::ReplaceCurveMacros(const QString& AString) const {
  // The table points at the members, so it sees their current texts. The dollars around each name
  // keep %GRAINKf_Beyer from matching inside %GRAINKf_BeyerLagerung.
  const std::pair<const char*, const QString*> macros[] = {
      {"%GRAININDICATORS", &m_KeyNumber}, {"%GRAIN_U", &m_U},
      {"%GRAIN_C", &m_C},                 {"%GRAINKf_Beyer", &m_Beyer},
      {"%GRAINKf_BeyerLagerung", &m_BeyerLagerung}, {"%GRAINKf_Hazen", &m_Hazen},
      {"%GRAINKf_Seelheim", &m_Seelheim}, {"%GRAINKf_USBR", &m_USBR},
      {"%GRAINd10", &m_d10}, {"%GRAINd30", &m_d30}, {"%GRAINd50", &m_d50}, {"%GRAINd60", &m_d60},
      {"%GRAINd90", &m_d90}};
  QString text = AString;
  for (const auto& [name, value] : macros)
    text = StrReplaceAllText(text, StrEncloseInDollars(QString::fromLatin1(name), false), *value);
  return text;
}

QString TVClass_GrainCalcs::GetReportparams(const QString& AString, const TGrainInterpolation& AI,
                                            quint8 AStorageTypeBeyer) {
  CalculateGrainParams(AI.CurveType, AI.SplineQuality, AI.Quality, AStorageTypeBeyer);
  return ReplaceCurveMacros(AString);
}

void TVClass_GrainCalcs::CalculateLegendMacros(TVClass_LegendMacros* LegendMacros, const TGrainInterpolation& AI,
                                               quint8 AStorageTypeBeyer) {
  CalculateGrainParams(AI.CurveType, AI.SplineQuality, AI.Quality, AStorageTypeBeyer);
  // The legend text is overwritten and its macros are used up; new values need a text that
  // contains the macros again. Without a list the calculation above still runs.
  for (qint32 i = 0; LegendMacros && i < LegendMacros->Count(); ++i)
    if (TVClass_LegendMacro* m = LegendMacros->Item(i)) m->LegendText = ReplaceCurveMacros(m->LegendText);
}
