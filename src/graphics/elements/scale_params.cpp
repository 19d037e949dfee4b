/*
 * Holds a drawing scale with its units, ranges and break distance, and computes from them the
 * values used for output. InitProperties sets the defaults, and AfterInitProperties then rewrites
 * a combined unit factor into the separate scale factor, base unit and paper symbol that the
 * calculations read. GraphicOutScale works with fixed unit constants, while GetGraphicOutScaleUCS
 * and the range and break values convert through the global unit system. The inclination node is a
 * run-time child owned by the scale parameters.
 */
#include "graphics/elements/scale_params.h"

#include "core/messages.h"
#include "core/real_numbers.h"
#include "model/dictionaries/unit_system.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_files.h"

// Properties 17 and 18 are reached through the enumeration accessors of the same
// names; class JSON carries them under those names so that no unit is lost there.
VARDOK_IMPLEMENT_CLASS(TVClass_ScaleParams, TV_Vardok, 108,
                       {1, "Scale", "TV_PropertyWord32"},
                       {2, "AutoScale", "TV_PropertyBoolean"},
                       {3, "FitToPage", "TV_PropertyBoolean"},
                       {4, "ScaleField", "TV_PropertyString"},
                       {5, "RangeFrom", "TV_PropertyReal"},
                       {6, "RangeTo", "TV_PropertyReal"},
                       {7, "AutoRange", "TV_PropertyBoolean"},
                       {8, "UserBreak", "TV_PropertyBoolean"},
                       {9, "UserBreakBy", "TV_PropertyReal"},
                       {10, "AutoBreak", "TV_PropertyBoolean"},
                       {11, "AngleField", "TV_PropertyString"},
                       {12, "UseAngleInGraphic", "TV_PropertyBoolean"},
                       {13, "AngleNullHorizontal", "TV_PropertyBoolean"},
                       {14, "StartOnDataSequence", "TV_PropertyBoolean"},
                       {15, "MoveNullBase", "TV_PropertyBoolean"},
                       {16, "ScaleFactor", "TV_PropertyReal"},
                       {17, "ScaleUnitFactor", "TV_PropertyByte"},
                       {18, "ScaleBaseFactor", "TV_PropertyByte"},
                       {19, "ScalePaperUnitSymbol", "TV_PropertyString"},
                       {20, "ScaleUnitSymbol", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_ScaleParamsAngle, TV_Vardok, 999)

namespace {
// The rounded reciprocal of 2.54.
constexpr double kInchesPerCentimetre = 0.393701;
const QString kMetre = QStringLiteral("m");
}  // namespace

// ---- Inclination node -----------------------------------------------------------------------

QString TVClass_ScaleParamsAngle::GetUserClassName() const { return GetMsgText(5821); }

qint32 TVClass_ScaleParamsAngle::GetHelpClassID(TV_Vardok*) const {
  return dynamic_cast<const TVClass_ScaleParams*>(ParentVardok) ? 3035 : 7402;
}

void TVClass_ScaleParamsAngle::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  // The inherited method is not called, so the caller gets a default info whatever it passed in.
  ClipboardInfo = TTV_ClipboardInfo();
}

// ---- Scale parameters -----------------------------------------------------------------------

void TVClass_ScaleParams::InitProperties() {
  inherited::InitProperties();
  // Each default is written only when its InitProperty returns true. Together the defaults mean
  // scale 100, factor 1 and centimetres, for which GraphicOutScale gives 100 / 1 / 10000 = 0.01.
  if (InitProperty<TV_PropertyWord32>(1)) SetScale(100);
  if (InitProperty<TV_PropertyByte>(2)) SetAutoScale(true);
  InitProperty<TV_PropertyByte>(3);
  InitProperty<TV_PropertyString>(4);
  InitProperty<TV_PropertyReal>(5);
  InitProperty<TV_PropertyReal>(6);
  if (InitProperty<TV_PropertyByte>(7)) SetAutoRange(true);
  InitProperty<TV_PropertyByte>(8);
  InitProperty<TV_PropertyReal>(9);
  InitProperty<TV_PropertyByte>(10);
  InitProperty<TV_PropertyString>(11);
  InitProperty<TV_PropertyByte>(12);
  InitProperty<TV_PropertyByte>(13);
  InitProperty<TV_PropertyByte>(14);
  InitProperty<TV_PropertyByte>(15);
  if (InitProperty<TV_PropertyReal>(16)) SetScaleFactor(1);
  // With scuf_ignore as default, AfterInitProperties leaves a new object untouched.
  if (InitProperty<TV_PropertyByte>(17)) SetScaleUnitFactor(scuf_ignore);
  if (InitProperty<TV_PropertyByte>(18)) SetScaleBaseFactor(su_cm);
  if (InitProperty<TV_PropertyString>(19)) SetScalePaperUnitSymbol(QStringLiteral("cm"));
  if (InitProperty<TV_PropertyString>(20)) SetScaleUnitSymbol(kMetre);
}

void TVClass_ScaleParams::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FAngleOptions = TVClass_ScaleParamsAngle::CreateRuntime(this);
  // A run-time value and no property, so AssignRuntime has to copy it by hand.
  AngleFactor = 1.0;
  MaxFrameDepth = 0.0;
}

void TVClass_ScaleParams::FreeRuntimeData() {
  FAngleOptions.reset();
  inherited::FreeRuntimeData();
}

void TVClass_ScaleParams::AfterInitProperties() {
  inherited::AfterInitProperties();
  // The combined unit factor of older files becomes a factor and a paper unit.
  const TScaleUnitFactor old = ScaleUnitFactor();
  // Also keeps the conversion from running twice: the factor is reset to scuf_ignore below,
  // otherwise another pass would multiply ScaleFactor by 30.48 again.
  if (old == scuf_ignore) return;
  switch (old) {
    case scuf_cmft:
      // 30.48 is the number of centimetres in a foot. The base unit stays as stored; with
      // centimetres, scale 1 and factor 1, GraphicOutScale becomes 30.48 / 10000 = 0.003048.
      SetScaleFactor(ScaleFactor() * 30.48);
      break;
    case scuf_inft:
      SetScaleBaseFactor(su_in);
      SetScaleFactor(ScaleFactor() * 30.48);
      break;
    case scuf_mft:
      SetScaleBaseFactor(su_m);
      SetScaleFactor(ScaleFactor() * 30.48);
      break;
    // scuf_cmcm has the same unit on both sides and needs no factor; only the reset and the paper
    // symbol below apply to it.
    default:
      break;
  }
  SetScaleUnitFactor(scuf_ignore);
  // Must follow the first switch, which may have changed the base unit. Metres and feet get an
  // empty symbol, which GetGraphicOutScaleUCS treats like "cm", since it tests for "in" alone.
  switch (ScaleBaseFactor()) {
    case su_cm: SetScalePaperUnitSymbol(QStringLiteral("cm")); break;
    case su_in: SetScalePaperUnitSymbol(QStringLiteral("in")); break;
    default: SetScalePaperUnitSymbol(QString()); break;
  }
}

void TVClass_ScaleParams::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  // A source of another class leaves AngleFactor as it is.
  if (const auto* s = dynamic_cast<const TVClass_ScaleParams*>(Source)) AngleFactor = s->AngleFactor;
}

QString TVClass_ScaleParams::GetUserClassName() const { return GetMsgText(1120); }

void TVClass_ScaleParams::TreeViewUI_CreateChildNodes() {
  // While compare information is present, the inclination node is left out of the tree.
  if (Compare_HasCompareInfo()) return;
  TreeViewUI_AddChildClass(FAngleOptions.get());
}

TScaleUnitFactor TVClass_ScaleParams::ScaleUnitFactor() const {
  const quint8 v = GetPropertyValueEnum(17).ToInt32();
  // A stored number beyond the enumeration reads as scuf_ignore, so it triggers no conversion.
  return v <= scuf_ignore ? TScaleUnitFactor(v) : scuf_ignore;
}

TScaleUnit TVClass_ScaleParams::ScaleBaseFactor() const {
  const quint8 v = GetPropertyValueEnum(18).ToInt32();
  // An unknown number falls back to centimetres, the same unit as the default.
  return v <= su_ft ? TScaleUnit(v) : su_cm;
}

QString TVClass_ScaleParams::ScaleUnitFactorName() const {
  switch (ScaleUnitFactor()) {
    case scuf_cmcm: return QStringLiteral("cm/cm");
    case scuf_cmft: return QStringLiteral("cm/ft");
    case scuf_inft: return QStringLiteral("in/ft");
    case scuf_mft: return QStringLiteral("m/ft");
    default: return QString();
  }
}

QString TVClass_ScaleParams::ScaleBaseFactorName() const {
  switch (ScaleBaseFactor()) {
    case su_m: return QStringLiteral("m");
    case su_in: return QStringLiteral("in");
    case su_ft: return QStringLiteral("ft");
    default: return QStringLiteral("cm");
  }
}

bool TVClass_ScaleParams::UseFactor() const {
  const double f = ScaleFactor();
  // A factor of 1 changes nothing, and zero or a negative one counts as not set. RangeFinalTo
  // relies on this test before it divides by the factor.
  return CompareReals(f, 1.0) != 0 && CompareReals(f, 0.0) > 0;
}

double TVClass_ScaleParams::GraphicOutScale() const {
  double centimetres = 1.0;
  switch (ScaleBaseFactor()) {
    case su_m: centimetres = 100.0; break;
    case su_in: centimetres = 2.54; break;
    case su_ft: centimetres = 30.48; break;
    default: break;
  }
  const double scale = UseFactor() ? double(Scale()) * ScaleFactor() : double(Scale());
  // The scale is divided by the base unit's length in centimetres: scale 100 in inches gives 100 /
  // 2.54 / 10000, about 0.003937.
  return scale / centimetres / 10000.0;
}

namespace {
// Through the global unit system; false without it or without a conversion.
bool ConvertUnit(const QString& ASource, const QString& ADestination, double AValue, double& ATarget) {
  // The null test comes first, so callers may ask before a unit system exists; each of them has
  // its own fallback for false.
  return VardokUnitSystem && VardokUnitSystem->Convert(ASource, ADestination, AValue, ATarget);
}
}  // namespace

double TVClass_ScaleParams::GetGraphicOutScaleUCS(const QString& ADepthUnitSymbol) const {
  double metres = 1.0;
  // Metres skip the lookup and therefore work without a unit system.
  if (ADepthUnitSymbol != kMetre) {
    double converted = 1.0;
    // A unit without conversion, or one that maps onto nothing, counts as metres.
    if (ConvertUnit(ADepthUnitSymbol, kMetre, 1.0, converted) && !IsNanOrInfinite(converted) &&
        CompareReals(converted, 0.0) > 0)
      metres = converted;
  }
  // ScaleFactor plays no part here. Scale 100 with "in" and a depth in metres gives 39.3701 /
  // 10000 = 0.00393701, in line with GraphicOutScale for inches and no factor. A depth unit of
  // 0.3048 metres with "cm" gives 100 / 0.3048 / 10000, about 0.0328.
  const double scale = ScalePaperUnitSymbol() == QStringLiteral("in") ? Scale() * kInchesPerCentimetre : Scale();
  return scale / metres / 10000.0;
}

double TVClass_ScaleParams::ToMetres(double AValue) const {
  if (ScaleUnitSymbol() == kMetre) return AValue;
  double converted = AValue;
  // The converted number counts only when the conversion succeeds; otherwise the value is passed
  // on unchanged, as if it were in metres already.
  return ConvertUnit(ScaleUnitSymbol(), kMetre, AValue, converted) ? converted : AValue;
}

double TVClass_ScaleParams::RangeFinalFrom() const { return ToMetres(RangeFrom()); }

double TVClass_ScaleParams::RangeFinalTo() const {
  const double to = ToMetres(RangeTo());
  // Conversion comes first, then the factor: a RangeTo of 100 m with factor 2 ends at 50. The
  // lower end is converted only.
  return UseFactor() ? to / ScaleFactor() : to;
}

// The requested unit has no influence; the distance comes out in metres like the range ends, with
// the same fallback in ToMetres.
double TVClass_ScaleParams::GetUCSUserBreakBy(const QString&) const { return ToMetres(UserBreakBy()); }
