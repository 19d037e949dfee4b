/*
 * Builds the parts of a time-line chart: a time axis and two value axes that share one class. The
 * slot number tells the two sides apart, 2 for the left axis and 3 for the right, and both the
 * tick default and the caption depend on it. The init calls report whether a part was just
 * created, and defaults are applied in that case alone, so stored settings aren't reset.
 */
#include "graphics/timelines/time_line_chart.h"

#include "framework/classes/localize_strings.h"
#include "core/messages.h"
#include "graphics/logs/chart_parameter.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineChart, TV_Vardok, 383,
                       {1, "TimeAxis", "TVClass_VDTimeLineAxis"},
                       {2, "LeftYAxis", "TVClass_VDTimeLineYAxis"},
                       {3, "RightYAxis", "TVClass_VDTimeLineYAxis"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineYAxis, TV_Vardok, 385,
                       {1, "DrawAxis", "TV_PropertyBoolean"},
                       {2, "DrawTicks", "TV_PropertyBoolean"},
                       {3, "Title", "TV_PropertyString"},
                       {4, "AxisParams", "TVClass_ValueAxisParams"},
                       {5, "Title_LocalizeStrings", "TVClass_LocalizeStrings"})

void TVClass_VDTimeLineChart::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDTimeLineAxis>(1, 1);
  // A value axis starts without ticks; a newly created left axis has them switched on here, while
  // the right one stays without.
  if (InitVardokClass<TVClass_VDTimeLineYAxis>(2, 2)) LeftYAxis()->SetDrawTicks(true);
  InitVardokClass<TVClass_VDTimeLineYAxis>(3, 3);
}

QString TVClass_VDTimeLineChart::GetUserClassName() const { return GetMsgText(6209); }

TVClass_VDTimeLineYAxis* TVClass_VDTimeLineChart::LeftYAxis() const {
  return GetObjectAs<TVClass_VDTimeLineYAxis>(2);
}

TVClass_VDTimeLineYAxis* TVClass_VDTimeLineChart::RightYAxis() const {
  return GetObjectAs<TVClass_VDTimeLineYAxis>(3);
}

void TVClass_VDTimeLineChart::SetYAxisScaleForStackPercent(bool AGetOldScale) {
  LeftYAxis()->SetForStackPercent(AGetOldScale);
  RightYAxis()->SetForStackPercent(AGetOldScale);
}

void TVClass_VDTimeLineYAxis::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetDrawAxis(true);
  if (InitProperty<TV_PropertyByte>(2)) SetDrawTicks(false);
  InitProperty<TV_PropertyString>(3);
  if (InitVardokClass<TVClass_ValueAxisParams>(4, 4)) AxisParams()->PrepareForCharts();
  InitVardokClass<TVClass_LocalizeStrings>(5, 5);
}

void TVClass_VDTimeLineYAxis::AfterInitProperties() {
  inherited::AfterInitProperties();
  KeepStoredAsLocalized(*this, 3, 5);
}

QString TVClass_VDTimeLineYAxis::GetUserClassName() const {
  // An axis with ident 2 under a parent gets text 3372; the right axis, or one without a parent,
  // gets 3373.
  return GetMsgText(ParentVardok && Ident() == 2 ? 3372 : 3373);
}

// Slot 3 holds the title and slot 5 its localized strings; the getter, the setter and
// AfterInitProperties have to name the same pair.
QString TVClass_VDTimeLineYAxis::Title() const { return LocalizedText(*this, 3, 5); }
void TVClass_VDTimeLineYAxis::SetTitle(const QString& V) { SetLocalizedText(*this, 3, 5, V); }

TVClass_LocalizeStrings* TVClass_VDTimeLineYAxis::Title_LocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(5);
}
