#pragma once
// The time-line chart frame: one time axis and a value (Y) axis on each side.

#include <QString>

#include "graphics/logs/value_axis.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_LocalizeStrings;
class TVClass_VDTimeLineYAxis;

class TVClass_VDTimeLineChart : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineChart, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  TVClass_VDTimeLineAxis* TimeAxis() const { return GetObjectAs<TVClass_VDTimeLineAxis>(1); }
  TVClass_VDTimeLineYAxis* LeftYAxis() const;
  TVClass_VDTimeLineYAxis* RightYAxis() const;
  // Both value axes to a 0 to 100 percent scale, or back to their saved scales.
  void SetYAxisScaleForStackPercent(bool AGetOldScale);
};

class TVClass_VDTimeLineYAxis : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineYAxis, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;

  bool DrawAxis() const { return GetPVBoolean(1); }
  void SetDrawAxis(bool V) { SetPVBoolean(1, V); }
  bool DrawTicks() const { return GetPVBoolean(2); }
  void SetDrawTicks(bool V) { SetPVBoolean(2, V); }
  QString Title() const;
  void SetTitle(const QString& V);
  TVClass_ValueAxisParams* AxisParams() const { return GetObjectAs<TVClass_ValueAxisParams>(4); }
  TVClass_LocalizeStrings* Title_LocalizeStrings() const;
  void SetForStackPercent(bool AGetOldScale) { AxisParams()->SetForStackPercent(AGetOldScale); }
};
