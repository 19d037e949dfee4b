#pragma once
// The type-specific chart definitions and the chart axis. The axis and the XY
// definition are complete; the other definitions so far only hold their place in the
// chart tree (the value axes and chart parameters below them ask which kind of chart
// and which axis they lie in), and their settings come with their chart types.

#include <QString>
#include <QStringList>
#include <memory>

#include "graphics/charts/model/grain_chart.h"
#include "graphics/charts/model/histogram_boxplot.h"
#include "graphics/charts/model/hydrochemical_charts.h"
#include "graphics/charts/model/single_charts.h"
#include "framework/persistent/tv_vardok.h"
#include "model/tables/table.h"

class TVClass_AngleParam;
class TVClass_DrawVDChart;
class TVClass_GraphicBasic;
class TVClass_LocalizeStrings;
class TVClass_VDChartSeries;
class TVDeviceContext;
class TWO_System;
struct TVL_DrawOptions;
class TVClass_SignOutLine;
class TVClass_ValueAxisParams;
class TVClass_VDChartParameter;
class TVClass_FieldDefs;
class TVClass_Record;
class TVClass_WorldPoint3D;
class TVClass_WorldPoints3D;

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
  // Both axis formulas are set; only the Y formula when the records build the X categories.
  bool AxisDefined() const;
  // Empties the list, then the data types of the X and the Y parameter.
  void GetUsedDatTypes(QStringList& AList) const;
  // The data sequences of the X and then the Y parameter.
  void GetDataSequenceNames(QStringList& AList) const;
};

// The radial axis of a circle chart: the parameter shown as the distance from the
// centre and its scale (0 at the centre, 1 at the rim).
class TVClass_VDChartAxisCircle : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartAxisCircle, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(1246); }
  qint32 GetImageIndex() const override { return 6; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  TVClass_VDChartParameter* GetChartParameter() const;
  TVClass_ValueAxisParams* GetAxisParams() const;
};

class TVClass_VDChartCircle : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartCircle, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(8637); }
  QString GetUserClassName() const override { return GetMsgText(3976); }
  qint32 GetImageIndex() const override { return 433; }

  TVClass_VDChartAxisCircle* GetVDChartAxisCircle() const;
  TVClass_AngleParam* GetAngleParam() const;
  // Empties the list, then the data types of the radius and of the angle formula.
  void GetUsedDatTypes(QStringList& AList) const;

  // The rim and the sector lines from the centre (sector i at i * 360 / n degrees).
  void DrawCircleTemplate(TVDeviceContext* DC, TV_Vardok* ParentClass, const TWO_System& World,
                          const TWO_System& ChartWorld, const TVL_DrawOptions& DrawOpt,
                          const TVClass_GraphicBasic* AGraphicBasic);
  // The radial values and rings, the sector lines again, then each series' points
  // with their connection and labels; nothing outside a chart's settings.
  void IntDrawCircleChart(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                          const TWO_System& ChartWorld, const TVL_DrawOptions& DrawOpt, TVClass_DrawVDChart& AElement,
                          TVClass_VDChartSeries* ASeries);
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  // The sector points on the unit circle, recomputed by each template drawing.
  TVClass_WorldPoints3D* SegmentPoints() const;
  TVClass_WorldPoint3D* GetAngleSemgentPoint(qint32 AIndex) const;

 private:
  void CalcSegmentPoints();
  std::unique_ptr<TV_Vardok> FSegmentPoints;
};

// The ternary chart: the parameters of its three corners.
class TVClass_VDChartTriangle : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartTriangle, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(6643); }
  qint32 GetImageIndex() const override { return 115; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_VDChartParameter* LeftEdge() const;
  TVClass_VDChartParameter* UpperEdge() const;
  TVClass_VDChartParameter* RightEdge() const;
  // All three corners have a formula.
  bool EdgesDefined() const;
  // Empties the list, then the data types of the left, right and upper parameter.
  void GetUsedDatTypes(QStringList& AList) const;
};

// One parameter of a single chart, or one side of a Stiff chart row.
class TVClass_SingleChartParam : public TV_Vardok {
  VARDOK_CLASS(TVClass_SingleChartParam, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  // A new parameter takes its fill colour from the default palette by its position.
  void AfterAddCollectionItem() override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 110; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  QString Formula() const { return GetPVString(1); }
  void SetFormula(const QString& V) { SetPVString(1, V); }
  QString GetTitle() const;
  void SetTitle(const QString& V);
  TVClass_SignOutLine* SignOutLine() const;
  bool LegendShowValue() const { return GetPVBoolean(4); }
  void SetLegendShowValue(bool V) { SetPVBoolean(4, V); }
  quint8 LegendValueDigits() const { return GetPVByte(5); }
  void SetLegendValueDigits(quint8 V) { SetPVByte(5, V); }
  bool LegendShowPercentValue() const { return GetPVBoolean(6); }
  void SetLegendShowPercentValue(bool V) { SetPVBoolean(6, V); }
  TVClass_LocalizeStrings* GetTitle_LocalizeStrings() const;

  // ---- Run-time members ----
  double m_Value = 0;
  double m_PercentValue = 0;
  double m_Angle = 0;
  qint32 m_xp1 = 0, m_yp1 = 0, m_xp2 = 0, m_yp2 = 0;
};

class TVClass_SingleChartParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_SingleChartParams, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3700); }
  qint32 GetImageIndex() const override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_SingleChartParam* Param(qint32 AIndex) const;
  TVClass_SingleChartParam* AddParam();
  void GetUsedDatTypes(QStringList& AList) const;
  // With exactly two parameters their names joined by " - ", else empty.
  QString GetStiffNames() const;

  // Each parameter's value from its formula over the record, then the shares.
  void SetValuesFromRecord(const TVClass_Record* ARecord, const TVClass_FieldDefs* AFieldDefs);
  // One result record from statistics over all of InTable, when the first formula
  // names a statistic; false (OutTable untouched) otherwise.
  bool PrepareStatisticTable(const TVClass_Table* InTable, TVClass_Table* OutTable);
  // Angles, values and percentages of all parameters (3n values, 4 decimals each).
  void AttachResultsToRecord(TVClass_Record* ARecord) const;
  // Percentages and whole-degree angles summing to 360 from the values.
  void CalculateShares();
  // The slice edges of a pie about (midx, midy) with radius r, from the top towards
  // the left (y grows downwards).
  void RecalcCoordinatesPie(const TVClass_Record* ARecord, qint32 midx, qint32 midy, qint32 r);
  // Bars side by side from (x, y) upwards, the largest dy high.
  void RecalcCoordinatesBar(const TVClass_Record* ARecord, qint32 x, qint32 y, qint32 dx, qint32 dy);
};

// One row of a Stiff chart: item 0 is the left, item 1 the right parameter.
class TVClass_ChartParamsList : public TV_Vardok {
  VARDOK_CLASS(TVClass_ChartParamsList, TV_Vardok)

 public:
  void InitProperties() override;
  // An empty list gets its left and right parameter.
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 506; }

  TVClass_SingleChartParams* SingleChartParams() const { return GetObjectAs<TVClass_SingleChartParams>(1); }
};

// The rows of a Stiff chart (one list per category).
class TVClass_ChartParamsLists : public TV_Vardok {
  VARDOK_CLASS(TVClass_ChartParamsLists, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(4755); }
  qint32 GetImageIndex() const override { return 206; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_ChartParamsList* List(qint32 AIndex) const;
  TVClass_ChartParamsList* AddList();
  void GetUsedDatTypes(QStringList& AList) const;
};
