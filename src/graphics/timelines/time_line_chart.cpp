#include "graphics/timelines/time_line_chart.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineChart, TV_Vardok, 383)
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineSeries, TV_Vardok, 381)
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineDrawSeries, TV_Vardok, 382, {1, "Series", "TVClass_VDTimeLineSeries"})
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeAxisRange, TV_Vardok, 391)
VARDOK_IMPLEMENT_CLASS(TVClass_VDTimeLineYAxis, TV_Vardok, 385,
                       {1, "DrawAxis", "TV_PropertyBoolean"},
                       {2, "DrawTicks", "TV_PropertyBoolean"},
                       {3, "Title", "TV_PropertyString"},
                       {4, "AxisParams", "TVClass_ValueAxisParams"})

void TVClass_VDTimeLineYAxis::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  InitProperty<TV_PropertyByte>(2);
  InitProperty<TV_PropertyString>(3);
  InitVardokClass<TVClass_ValueAxisParams>(4, 4);
}

void TVClass_VDTimeLineDrawSeries::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VDTimeLineSeries>(1, 1);
}
