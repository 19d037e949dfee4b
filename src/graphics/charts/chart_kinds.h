#pragma once
// The type-specific chart definitions and the chart axis. The axis and the XY
// definition are complete; the other definitions so far only hold their place in the
// chart tree (the value axes and chart parameters below them ask which kind of chart
// and which axis they lie in), and their settings come with their chart types.

#include <QString>
#include <QStringList>

#include "model/framework/tv_vardok.h"

class TVClass_ValueAxisParams;
class TVClass_VDChartParameter;

// The axis of XY, grain-size, Stiff and Durov side charts: the parameter shown on it
// and its scale.
class TVClass_VDChartAxis : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartAxis, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_VDChartParameter* GetChartParameter() const;
  TVClass_ValueAxisParams* GetAxisParams() const;
  // Not child 1 of its owner and not inside a Stiff chart, or inside a Durov bottom chart.
  bool IsYAxisRole() const;
};

class TVClass_VDChartXY : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartXY, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(7548); }
  qint32 GetImageIndex() const override { return 123; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_VDChartAxis* XAxis() const { return GetObjectAs<TVClass_VDChartAxis>(1); }
  TVClass_VDChartAxis* YAxis() const { return GetObjectAs<TVClass_VDChartAxis>(2); }
  bool FixedGrid() const { return GetPVBoolean(3); }
  void SetFixedGrid(bool V) { SetPVBoolean(3, V); }

  // Both formulas read data sequences ("$>DS:") or dynamic measurement data ("$>DYM:").
  bool UseDataSequenceData() const;
  bool UseDynamicMeasurementData() const;
};

class TVClass_VDChartCircle : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartCircle, TV_Vardok)
};

class TVClass_VDChartTriangle : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartTriangle, TV_Vardok)
};

class TVClass_VDChartTriangleDurov : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartTriangleDurov, TV_Vardok)
};

class TVClass_VDChartHistogram : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartHistogram, TV_Vardok)
};

class TVClass_XAxisHistogram : public TV_Vardok {
  VARDOK_CLASS(TVClass_XAxisHistogram, TV_Vardok)
};

class TVClass_VDChartPiper : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartPiper, TV_Vardok)
};

class TVClass_VDChartDurov : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartDurov, TV_Vardok)
};

class TVClass_VDChartGenese : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartGenese, TV_Vardok)
};

class TVClass_VDSingleCharts : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDSingleCharts, TV_Vardok)
};

class TVClass_VDChartGrain : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartGrain, TV_Vardok)
};

class TVClass_VDChartRose : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartRose, TV_Vardok)
};

class TVClass_VDChartBoxplot : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartBoxplot, TV_Vardok)
};

class TVClass_VDChartDurovN : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartDurovN, TV_Vardok)
};

// The parameter lists of single and Stiff charts (one list per category).
class TVClass_ChartParamsLists : public TV_Vardok {
  VARDOK_CLASS(TVClass_ChartParamsLists, TV_Vardok)
};

// Curve areas of grain-size series.
class TVClass_GrainConfCurveAreas : public TV_Vardok {
  VARDOK_CLASS(TVClass_GrainConfCurveAreas, TV_Vardok)
};
