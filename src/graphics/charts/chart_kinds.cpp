#include "graphics/charts/chart_kinds.h"

#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/value_axis.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VDChartAxis, TV_Vardok, 349,
                       {1, "ChartParameter", "TVClass_VDChartParameter"},
                       {2, "AxisParams", "TVClass_ValueAxisParams"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartXY, TV_Vardok, 348,
                       {1, "XAxis", "TVClass_VDChartAxis"},
                       {2, "YAxis", "TVClass_VDChartAxis"},
                       {3, "FixedGrid", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartCircle, TV_Vardok, 1152)
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartTriangle, TV_Vardok, 311)
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartTriangleDurov, TV_Vardok, 1421)
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartHistogram, TV_Vardok, 1419)
VARDOK_IMPLEMENT_CLASS(TVClass_XAxisHistogram, TV_Vardok, 1417)
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartPiper, TV_Vardok, 362)
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartDurov, TV_Vardok, 363)
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartGenese, TV_Vardok, 364)
VARDOK_IMPLEMENT_CLASS(TVClass_VDSingleCharts, TV_Vardok, 666)
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartGrain, TV_Vardok, 722)
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartRose, TV_Vardok, 964)
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartBoxplot, TV_Vardok, 1416)
VARDOK_IMPLEMENT_CLASS(TVClass_VDChartDurovN, TV_Vardok, 1422)
VARDOK_IMPLEMENT_CLASS(TVClass_ChartParamsLists, TV_Vardok, 1290)
VARDOK_IMPLEMENT_CLASS(TVClass_GrainConfCurveAreas, TV_Vardok, 719)

namespace {

constexpr qint32 kChartStiffClassID = 1289;
constexpr qint32 kChartDurovXYBottomClassID = 1423;

}  // namespace

void TVClass_VDChartAxis::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDChartParameter>(1);
  if (InitVardokClass<TVClass_ValueAxisParams>(2, 1)) GetAxisParams()->PrepareForCharts();
}

TVClass_VDChartParameter* TVClass_VDChartAxis::GetChartParameter() const {
  return GetObjectAs<TVClass_VDChartParameter>(1);
}

TVClass_ValueAxisParams* TVClass_VDChartAxis::GetAxisParams() const { return GetObjectAs<TVClass_ValueAxisParams>(2); }

bool TVClass_VDChartAxis::IsYAxisRole() const {
  if (HasAsParent(kChartDurovXYBottomClassID)) return true;
  return Ident() != 1 && !HasAsParent(kChartStiffClassID);
}

QString TVClass_VDChartAxis::GetUserClassName() const { return GetMsgText(IsYAxisRole() ? 1275 : 1279); }

qint32 TVClass_VDChartAxis::GetImageIndex() const { return IsYAxisRole() ? 7 : 124; }

void TVClass_VDChartXY::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDChartAxis>(1);
  InitVardokClass<TVClass_VDChartAxis>(2);
  InitProperty<TV_PropertyByte>(3);
}

namespace {

bool BothFormulasHold(const TVClass_VDChartXY& AXY, const QString& AMark) {
  const TVClass_VDChartAxis* x = AXY.XAxis();
  const TVClass_VDChartAxis* y = AXY.YAxis();
  if (!x || !y || !x->GetChartParameter() || !y->GetChartParameter()) return false;
  return x->GetChartParameter()->Formula().contains(AMark) && y->GetChartParameter()->Formula().contains(AMark);
}

}  // namespace

bool TVClass_VDChartXY::UseDataSequenceData() const { return BothFormulasHold(*this, QStringLiteral("$>DS:")); }

bool TVClass_VDChartXY::UseDynamicMeasurementData() const { return BothFormulasHold(*this, QStringLiteral("$>DYM:")); }
