#pragma once
// The grain-size distribution chart: grain diameter on a logarithmic X axis, passing
// percentage on a linear Y axis, and optional grading envelopes behind the curves.

#include <QStringList>

#include "framework/persistent/tv_vardok.h"

class TVClass_GrainConfCurveAreas;
class TVClass_SignOutLine;
class TVClass_VDChartAxis;

class TVClass_VDChartGrain : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartGrain, TV_Vardok)

 public:
  void InitProperties() override;
  // The scales are fixed for every grain chart, whatever was stored.
  void AfterInitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(5394); }
  qint32 GetImageIndex() const override { return 307; }

  TVClass_VDChartAxis* GetXAxis() const;
  TVClass_VDChartAxis* GetYAxis() const;
  TVClass_SignOutLine* GetSignOutLine() const;
  quint8 DrawCurveArea() const { return GetPVByte(4); }
  void SetDrawCurveArea(quint8 V) { SetPVByte(4, V); }
  TVClass_GrainConfCurveAreas* GetCurveArea() const;
  bool DrawSum() const { return GetPVBoolean(6); }
  void SetDrawSum(bool V) { SetPVBoolean(6, V); }

  // Both axes name what they show.
  bool AxisDefined() const;
  // The data types of the X axis's formula, then those of the Y axis's.
  void GetUsedDatTypes(QStringList& List) const;

  // Red 207, green 255, blue 255.
  static constexpr qint32 AreaColor = 0xFFFFCF;
};
