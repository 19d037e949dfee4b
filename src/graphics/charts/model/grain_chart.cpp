/*
 * Builds the grain-size chart from two axes, a sign outline and grading areas, and forces its
 * scales to fixed values. InitProperties creates the stored parts first; AfterInitProperties then
 * works on them, so that order must hold. The getters look parts up by the slot numbers of the
 * class table. AxisDefined and GetUsedDatTypes read the formulas held by both axes.
 */
#include "graphics/charts/model/grain_chart.h"

#include "graphics/charts/chart_kinds.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/value_axis.h"
#include "drawing/sign_outline.h"
#include "graphics/timelines/grainsize/grain_configuration.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VDChartGrain, TV_Vardok, 722,
                       {1, "XAxis", "TVClass_VDChartAxis"},
                       {2, "YAxis", "TVClass_VDChartAxis"},
                       {3, "SignOutLine", "TVClass_SignOutLine"},
                       {4, "DrawCurveArea", "TV_PropertyByte"},
                       {5, "GrainConfCurveAreas", "TVClass_GrainConfCurveAreas"},
                       {6, "DrawSum", "TV_PropertyByte"})

void TVClass_VDChartGrain::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDChartAxis>(1, 1);
  InitVardokClass<TVClass_VDChartAxis>(2, 2);
  InitVardokClass<TVClass_SignOutLine>(3, 3);
  InitProperty<TV_PropertyByte>(4);
  InitVardokClass<TVClass_GrainConfCurveAreas>(5);
  // The default is tied to the result of InitProperty, so this call does not switch the sum on
  // regardless.
  if (InitProperty<TV_PropertyByte>(6)) SetDrawSum(true);
}

void TVClass_VDChartGrain::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Relies on InitProperties having created both axes, as the results are used without a null
  // test.
  TVClass_ValueAxisParams* x = GetXAxis()->GetAxisParams();
  TVClass_ValueAxisParams* y = GetYAxis()->GetAxisParams();
  for (TVClass_ValueAxisParams* a : {x, y}) {
    a->SetCutDec(true);
    a->SetUserRange(true);
  }
  x->SetLogScale(true);
  // 0.001 to 100 spans five decades, which matches the five main divisions set below.
  x->SetUserVon(0.001);
  x->SetUserBis(100);
  x->SetAnzahlHaupt(5);
  x->SetAnzahlTeil(9);
  x->SetDecimals(4);
  y->SetUserVon(0);
  // Ten main divisions over 0 to 100 put one at each 10 percent.
  y->SetUserBis(100);
  y->SetAnzahlHaupt(10);
  y->SetAnzahlTeil(0);
  GetSignOutLine()->SetSolidSingleColor(AreaColor);
  GetSignOutLine()->PrepareSymbolSignOutLine();
}

TVClass_VDChartAxis* TVClass_VDChartGrain::GetXAxis() const { return GetObjectAs<TVClass_VDChartAxis>(1); }
TVClass_VDChartAxis* TVClass_VDChartGrain::GetYAxis() const { return GetObjectAs<TVClass_VDChartAxis>(2); }
TVClass_SignOutLine* TVClass_VDChartGrain::GetSignOutLine() const { return GetObjectAs<TVClass_SignOutLine>(3); }
TVClass_GrainConfCurveAreas* TVClass_VDChartGrain::GetCurveArea() const {
  return GetObjectAs<TVClass_GrainConfCurveAreas>(5);
}

bool TVClass_VDChartGrain::AxisDefined() const {
  // A formula made only of blanks counts as undefined because it is trimmed first.
  for (const TVClass_VDChartAxis* a : {GetXAxis(), GetYAxis()})
    if (!a || !a->GetChartParameter() || a->GetChartParameter()->Formula().trimmed().isEmpty()) return false;
  return true;
}

void TVClass_VDChartGrain::GetUsedDatTypes(QStringList& List) const {
  // Emptied once before the loop, so the caller's old entries are dropped while both axes' types
  // are kept.
  List.clear();
  for (const TVClass_VDChartAxis* a : {GetXAxis(), GetYAxis()})
    if (a && a->GetChartParameter()) a->GetChartParameter()->GetUsedDatTypes(List);
}
