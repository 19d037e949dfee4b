#pragma once
// The time-line chart and its value (Y) axes. So far they hold what the value axes
// below them need: a scale of their own on each Y axis, and a chart that marks
// where an axis lies.

#include <QString>

#include "graphics/logs/value_axis.h"
#include "model/framework/tv_vardok.h"

class TVClass_VDTimeLineChart : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineChart, TV_Vardok)
};

// The series of a time-line chart, in drawing order.
class TVClass_VDTimeLineSeries : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineSeries, TV_Vardok)
};

// The holder of the time-line series in the chart settings.
class TVClass_VDTimeLineDrawSeries : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineDrawSeries, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_VDTimeLineSeries* Series() const { return GetObjectAs<TVClass_VDTimeLineSeries>(1); }
};

// The start and end rule of a time range.
class TVClass_VDTimeAxisRange : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeAxisRange, TV_Vardok)
};

class TVClass_VDTimeLineYAxis : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineYAxis, TV_Vardok)

 public:
  void InitProperties() override;

  bool DrawAxis() const { return GetPVBoolean(1); }
  void SetDrawAxis(bool V) { SetPVBoolean(1, V); }
  bool DrawTicks() const { return GetPVBoolean(2); }
  void SetDrawTicks(bool V) { SetPVBoolean(2, V); }
  QString Title() const { return GetPVString(3); }
  void SetTitle(const QString& V) { SetPVString(3, V); }
  TVClass_ValueAxisParams* AxisParams() const { return GetObjectAs<TVClass_ValueAxisParams>(4); }
};
