#pragma once
// The series of a time-line chart with their settings, the per-series calculation
// steps (empty values, measurement frequency, statistic per time range, normalisation
// to the time axis) and the ordered collection that spans, aggregates and looks them
// up. The points of a series live in its run-time table Pictures: column 0 the time
// (days; after normalisation the x position 0..1), 1 the value, 2 the label, 4 the
// break state (1: the curve ends after the point, 2: the point stands alone), 5 the
// sample id. Times and values are written with 8 decimals, normalised times with 4.

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/statistics.h"
#include "framework/persistent/tv_vardok.h"
#include "model/tables/table.h"

class TVClass_DataSeqSymbol;
class TVClass_IDList;
class TVClass_LegendMacros;
class TVClass_Line;
class TVClass_PreSelection;
class TVClass_ValueAxisParams;
class TVClass_SignOutLine;
class TVClass_VDChartPointLabel;
class TVClass_VDTimeAxisRange;
class TVClass_VDTimeLineSerie;
class TVClass_VDTimeLineRegression;
class TVClass_VDTimeLineSpecial;
class TVClass_VDTimeLineSpecials;
class TVClass_VDTimeLineGenerator;
class TVClass_VDTimeLineCheckedFixedLine;

enum TVDTimeLineSerieType : quint8 {
  gdtlsData,
  gdtlsAggregation,
  gdtlsFixedLine,
  gdtlsRegression,
  gdtlsGenerator,
  gdtlsCheckedFixedLine,
};
using TVDTimeLineSerieTypes = TByteSet<TVDTimeLineSerieType>;
enum Ttlca_axis : quint8 { tlca_aLeft, tlca_aRight };
enum Ttlca_calc : quint8 { tlca_cData, tlca_CStatistic };
enum TVDTimeLineStackGraphicType : quint8 { gdtsPercent, gdtsPercentTrend, gdtsStack, gdtsStackTrend, gdtsBar };
enum Ttlaopt : quint8 { tlago_EqualTimeStamp, tlago_AllValues };

// Point table columns.
inline constexpr qint32 tlp_Time = 0;
inline constexpr qint32 tlp_Value = 1;
inline constexpr qint32 tlp_Label = 2;
inline constexpr qint32 tlp_Break = 4;
inline constexpr qint32 tlp_SampleID = 5;
inline constexpr qint32 tlp_Decimals = 8;

// A count of time units in days. Weeks count 7 days and half-years 182.625; months and
// every other unit 30.4375.
double TimeRangeUnitDays(TTimeRange AUnit);
// The graphic around AInside sets its extension parameter "RegressionEvents" to "1".
bool GraphicRaisesRegressionEvents(const TV_Vardok* AInside);
// An empty point table with the columns above.
std::unique_ptr<TVClass_Table> NewTimeLinePointTable();

// Offered by the series collection to the objects inside it.
class IVardokVDTimeLineSeries {
 public:
  virtual ~IVardokVDTimeLineSeries() = default;
  virtual void SERIES_GetNamesByType(TVDTimeLineSerieType AType, QStringList& AList) const = 0;
  virtual void SERIES_GetNamesByTypes(TVDTimeLineSerieTypes ATypeSet, QStringList& AList) const = 0;
  virtual TVClass_VDTimeLineSerie* SERIES_GetSerieByTypeAndCaption(TVDTimeLineSerieType AType,
                                                                   const QString& ACaption) const = 0;
  // The regression settings of the first regression series of that caption.
  virtual TVClass_VDTimeLineRegression* SERIES_GetRegression(const QString& ACaption) const = 0;
};

// Offered by a series to the objects inside it.
class IVardokVDTimeLineSerie {
 public:
  virtual ~IVardokVDTimeLineSerie() = default;
  virtual TVDTimeLineSerieType GetSerieType_Intf() const = 0;
};

class TVClass_VDMesFrequency : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDMesFrequency, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  bool CheckMesFrequency() const { return GetPVBoolean(1); }
  void SetCheckMesFrequency(bool V) { SetPVBoolean(1, V); }
  bool StartGreaterEqual() const { return GetPVBoolean(2); }
  void SetStartGreaterEqual(bool V) { SetPVBoolean(2, V); }
  quint32 StartValue() const { return GetPVWord32(3); }
  void SetStartValue(quint32 V) { SetPVWord32(3, V); }
  TTimeRange StartTimeType() const { return TTimeRange(GetPVByte(4)); }
  void SetStartTimeType(TTimeRange V) { SetPVByte(4, V); }
  bool StopLessEqual() const { return GetPVBoolean(5); }
  void SetStopLessEqual(bool V) { SetPVBoolean(5, V); }
  quint32 StopValue() const { return GetPVWord32(6); }
  void SetStopValue(quint32 V) { SetPVWord32(6, V); }
  TTimeRange StopTimeType() const { return TTimeRange(GetPVByte(7)); }
  void SetStopTimeType(TTimeRange V) { SetPVByte(7, V); }

  double GetStartBreakValue() const { return StartValue() * TimeRangeUnitDays(StartTimeType()); }
  double GetStopBreakValue() const { return StopValue() * TimeRangeUnitDays(StopTimeType()); }
};

class TVClass_VDTimeLineDataSource : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineDataSource, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  quint8 DataSourceType() const { return GetPVByte(1); }
  void SetDataSourceType(quint8 V) { SetPVByte(1, V); }
  quint16 INVObjIndex() const { return GetPVWord16(2); }
  void SetINVObjIndex(quint16 V) { SetPVWord16(2, V); }
  quint16 MFrameObjIndex() const { return GetPVWord16(3); }
  void SetMFrameObjIndex(quint16 V) { SetPVWord16(3, V); }
  QString Formula() const { return GetPVString(4); }
  void SetFormula(const QString& V) { SetPVString(4, V); }
  TVClass_PreSelection* PreSelection() const;
  QString QueryName() const { return GetPVString(6); }
  void SetQueryName(const QString& V) { SetPVString(6, V); }
  TVClass_VDMesFrequency* MesFrequency() const { return GetObjectAs<TVClass_VDMesFrequency>(7); }
  bool NULLNumericToZero() const { return GetPVBoolean(8); }
  void SetNULLNumericToZero(bool V) { SetPVBoolean(8, V); }

  // The data types of the formula's "$" references, each once.
  void GetUsedDatTypes(QStringList& AList) const;
};

class TVClass_VDTimeLineCalculation : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineCalculation, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  Ttlca_axis AxisType() const { return Ttlca_axis(GetPVByte(1)); }
  void SetAxisType(Ttlca_axis V) { SetPVByte(1, V); }
  Ttlca_calc CalcType() const { return Ttlca_calc(GetPVByte(2)); }
  void SetCalcType(Ttlca_calc V) { SetPVByte(2, V); }
  TStatisticMethod StatisticType() const { return TStatisticMethod(GetPVByte(3)); }
  void SetStatisticType(TStatisticMethod V) { SetPVByte(3, V); }
  TTimeRange TimeRangeType() const { return TTimeRange(GetPVByte(4)); }
  void SetTimeRangeType(TTimeRange V) { SetPVByte(4, V); }
  TTimeRangePos TimePosType() const { return TTimeRangePos(GetPVByte(5)); }
  void SetTimePosType(TTimeRangePos V) { SetPVByte(5, V); }
};

class TVClass_VDTimeLineGraphic : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineGraphic, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  bool DrawCurve() const { return GetPVBoolean(1); }
  void SetDrawCurve(bool V) { SetPVBoolean(1, V); }
  TVClass_SignOutLine* CurveSignOutLine() const;
  bool BreakCurve() const { return GetPVBoolean(3); }
  void SetBreakCurve(bool V) { SetPVBoolean(3, V); }
  quint32 BreakCurveValue() const { return GetPVWord32(4); }
  void SetBreakCurveValue(quint32 V) { SetPVWord32(4, V); }
  TTimeRange BreakCurveTime() const { return TTimeRange(GetPVByte(5)); }
  void SetBreakCurveTime(TTimeRange V) { SetPVByte(5, V); }
  bool DrawBar() const { return GetPVBoolean(6); }
  void SetDrawBar(bool V) { SetPVBoolean(6, V); }
  TVClass_SignOutLine* BarSignOutLine() const;
  quint16 BarWide() const { return GetPVWord16(8); }
  void SetBarWide(quint16 V) { SetPVWord16(8, V); }
  bool BarBreakOnly() const { return GetPVBoolean(9); }
  void SetBarBreakOnly(bool V) { SetPVBoolean(9, V); }
  bool DrawSymbols() const { return GetPVBoolean(10); }
  void SetDrawSymbols(bool V) { SetPVBoolean(10, V); }
  TVClass_DataSeqSymbol* Symbol() const;
  bool SymbolsBreakOnly() const { return GetPVBoolean(12); }
  void SetSymbolsBreakOnly(bool V) { SetPVBoolean(12, V); }
  TVClass_VDChartPointLabel* PointLabel() const;
  bool BarComplete() const { return GetPVBoolean(14); }
  void SetBarComplete(bool V) { SetPVBoolean(14, V); }
  TVClass_SignOutLine* StackSignOutLine() const;
  bool ShowInLegend() const { return GetPVBoolean(16); }
  void SetShowInLegend(bool V) { SetPVBoolean(16, V); }
  bool DrawStair() const { return GetPVBoolean(17); }
  void SetDrawStair(bool V) { SetPVBoolean(17, V); }
  bool DrawToEndOfChart() const { return GetPVBoolean(18); }
  void SetDrawToEndOfChart(bool V) { SetPVBoolean(18, V); }
  bool BreakCurveNULLValues() const { return GetPVBoolean(19); }
  void SetBreakCurveNULLValues(bool V) { SetPVBoolean(19, V); }
  qint32 BarXOffset() const { return GetPVInt32(20); }
  void SetBarXOffset(qint32 V) { SetPVInt32(20, V); }

  // The largest gap without a break, in days.
  double GetBreakTimeDiff() const { return BreakCurveValue() * TimeRangeUnitDays(BreakCurveTime()); }
  bool IsVisible() const { return DrawBar() || DrawCurve() || DrawSymbols(); }
};

class TVClass_VDTimeLineStackGraphic : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineStackGraphic, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  bool DrawStack() const { return GetPVBoolean(1); }
  void SetDrawStack(bool V) { SetPVBoolean(1, V); }
  quint16 StackWide() const { return GetPVWord16(2); }
  void SetStackWide(quint16 V) { SetPVWord16(2, V); }
  TVDTimeLineStackGraphicType StackGraphicType() const { return TVDTimeLineStackGraphicType(GetPVByte(3)); }
  void SetStackGraphicType(TVDTimeLineStackGraphicType V) { SetPVByte(3, V); }
  bool StackComplete() const { return GetPVBoolean(4); }
  void SetStackComplete(bool V) { SetPVBoolean(4, V); }
  qint32 BarSpacing() const { return GetPVInt32(5); }
  void SetBarSpacing(qint32 V) { SetPVInt32(5, V); }
  qint32 BarWidth() const { return GetPVInt32(6); }
  void SetBarWidth(qint32 V) { SetPVInt32(6, V); }
};

class TVClass_VDTimeLineSerieTimeRange : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineSerieTimeRange, TV_Vardok)

 public:
  void InitProperties() override;

  bool UseTimeRange() const { return GetPVBoolean(1); }
  void SetUseTimeRange(bool V) { SetPVBoolean(1, V); }
  double StartAbsolute() const { return GetPVTDateTime(2); }
  void SetStartAbsolute(double V) { SetPVTDateTime(2, V); }
  double EndAbsolute() const { return GetPVTDateTime(3); }
  void SetEndAbsolute(double V) { SetPVTDateTime(3, V); }

  // Both ends belong to the window.
  bool Contains(double ATime) const { return StartAbsolute() <= ATime && ATime <= EndAbsolute(); }
};

class TVClass_VDTimeLineFixedLine : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineFixedLine, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  Ttlca_axis AxisType() const { return Ttlca_axis(GetPVByte(1)); }
  void SetAxisType(Ttlca_axis V) { SetPVByte(1, V); }
  double FixedValue() const { return GetPVReal(2); }
  void SetFixedValue(double V) { SetPVReal(2, V); }
  TVClass_Line* Line() const;
  bool ShowLine() const { return GetPVBoolean(4); }
  void SetShowLine(bool V) { SetPVBoolean(4, V); }
  bool ShowInLegend() const { return GetPVBoolean(5); }
  void SetShowInLegend(bool V) { SetPVBoolean(5, V); }
};

class TVClass_VDTimeLineAggregation : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineAggregation, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  TVClass_IDList* SourceSeries() const;
  TStatisticMethod StatisticType() const { return TStatisticMethod(GetPVByte(2)); }
  void SetStatisticType(TStatisticMethod V) { SetPVByte(2, V); }
  Ttlaopt AggregationType() const { return Ttlaopt(GetPVByte(3)); }
  void SetAggregationType(Ttlaopt V) { SetPVByte(3, V); }
};

class TVClass_VDTimeLineSerie : public TV_Vardok, public IVardokVDTimeLineSerie {
  VARDOK_CLASS(TVClass_VDTimeLineSerie, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;

  QString UserCaption() const { return GetPVString(1); }
  void SetUserCaption(const QString& V) { SetPVString(1, V); }
  TVDTimeLineSerieType SerieType() const { return TVDTimeLineSerieType(GetPVByte(2)); }
  void SetSerieType(TVDTimeLineSerieType V) { SetPVByte(2, V); }
  TVDTimeLineSerieType GetSerieType_Intf() const override { return SerieType(); }
  TVClass_VDTimeLineDataSource* DataSource() const { return GetObjectAs<TVClass_VDTimeLineDataSource>(3); }
  TVClass_VDTimeLineCalculation* Calculation() const { return GetObjectAs<TVClass_VDTimeLineCalculation>(4); }
  TVClass_VDTimeLineGraphic* Graphic() const { return GetObjectAs<TVClass_VDTimeLineGraphic>(5); }
  TVClass_VDTimeLineSpecials* CalculatedLines() const;
  TVClass_VDTimeLineFixedLine* FixedLine() const { return GetObjectAs<TVClass_VDTimeLineFixedLine>(7); }
  TVClass_VDTimeLineAggregation* Aggregation() const { return GetObjectAs<TVClass_VDTimeLineAggregation>(8); }
  TVClass_LegendMacros* LegendMacros() const;
  TVClass_VDTimeLineStackGraphic* StackGraphic() const { return GetObjectAs<TVClass_VDTimeLineStackGraphic>(10); }
  TVClass_VDTimeLineSerieTimeRange* TimeRange() const { return GetObjectAs<TVClass_VDTimeLineSerieTimeRange>(11); }
  TVClass_VDTimeLineRegression* Regression() const;
  TVClass_VDTimeLineGenerator* Generator() const;
  TVClass_VDTimeLineCheckedFixedLine* CheckedFixedLine() const;

  // The caption, or the generic series name when it is empty.
  QString DisplayName() const;
  void GetUsedDatTypes(QStringList& AList) const;
  void GetUsedFieldNames(QStringList& AList) const;
  // Full statistics of the values over the times; widens the two stamps by the
  // first and last point.
  void CalculateSummaryStatistic(double& MinTimeStamp, double& MaxTimeStamp);
  qint32 CalculateShowRangeStatistic(bool UseNormValues);
  // The times become positions 0..1 on the time axis and the break states are set.
  void NormiereTimeRange(TVClass_VDTimeAxisRange* TimeAxisRange, double FullMinTimeStamp, double FullMaxTimeStamp);
  void CheckLineBreakNULL();
  void CheckMesFrequency();
  void CheckCalcStatistic();
  QString GetMasterLegendText(const QString& AText) const;
  QString GetFixedLineLegendText() const;
  bool IsInStack() const;
  bool IsBar() const;
  // The first calculated line whose stored legend text is exactly AText.
  TVClass_VDTimeLineSpecial* GetFixedLineByLegendText(const QString& AText) const;
  // Only a data series drawn as loaded labels its points.
  bool DoDrawLabels() const;
  // Some regression series of the collection reads this series through its master link.
  bool IsRegressionMasterSource() const;
  // The enclosing graphic raises regression events, which need the points' sample ids.
  bool NeedSMPIds() const;
  // Both statistics onto the value axis.
  void NormiereStatistic(TVClass_ValueAxisParams* ValueAxisParams);
  // The range macros of the chart's extended value-axis ranges that read this series
  // (left axis first, upper before lower); after loading, their results back into the
  // ranges.
  void PrepareSpecialMacros();
  void ExtValueAxisRangeFromMacros();
  TVClass_LegendMacros* SpecialMacros() const;
  void ClearPictures();
  bool HasPictures() const { return Pictures->GetRecordCount() > 0; }
  // The window an aggregation restricts its sources to: the one a regression set, else
  // the stored one.
  const TVClass_VDTimeLineSerieTimeRange* SourceWindow() const;

  std::unique_ptr<TVClass_Table> Pictures = NewTimeLinePointTable();
  std::unique_ptr<TV_Vardok> FSpecialMacros;
  TSummaryStatisticResults FullStatisticResults;
  TSummaryStatisticResults RangeStatisticResults;
  bool FUseRegressionTimeRange = false;
  std::unique_ptr<TV_Vardok> FRegressionTimeRange =
      TV_Vardok::CreateRuntime(TVClass_VDTimeLineSerieTimeRange::StaticClass());
  qint32 ConvertIDIndex = 0;
};

class TVClass_VDTimeLineSeries : public TV_Vardok, public IVardokVDTimeLineSeries {
  VARDOK_CLASS(TVClass_VDTimeLineSeries, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterTVLoad() override;
  QString GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_VDTimeLineSerie* Serie(qint32 AIndex) const;
  TVClass_VDTimeLineSerie* AddSerie(TVDTimeLineSerieType AType, const QString& ACaption);

  void ClearPictures();
  bool HasPictures() const;
  bool HasBar() const;
  void GetUsedDatTypes(QStringList& AList) const;
  // The overall span of the data and aggregation series; without any, 1 January five
  // years back to 31 December five years ahead.
  void CalculateSummaryStatistic();
  // The legend texts of the calculated lines of the data, aggregation, regression and
  // generator series; lines over the shown range get its statistics first.
  void CalculateTimeLineSpecialsLegendText();
  // Appends to AggSerie the statistic (or the stack) of its source series per time.
  void CalcAggregation(TVClass_VDTimeLineSerie* AggSerie);
  QString FindFormula(Ttlca_axis Axis) const;
  void SetFormula(Ttlca_axis Axis, const QString& AFormula);
  void ShowSymbols(bool AFlag);
  void BreakCurves(bool AFlag, quint32 ABreakValue, TTimeRange ABreakTime);
  bool HasQVSelectors(QStringList* List) const;
  bool HasChangedQVSelectors(const QString& SelectorName, const QString& SelectorParam);
  void DATA_HandleFrameQueryNames(const QString& OldName, const QString& NewName, QStringList* List);

  void SERIES_GetNamesByType(TVDTimeLineSerieType AType, QStringList& AList) const override;
  void SERIES_GetNamesByTypes(TVDTimeLineSerieTypes ATypeSet, QStringList& AList) const override;
  TVClass_VDTimeLineSerie* SERIES_GetSerieByTypeAndCaption(TVDTimeLineSerieType AType,
                                                           const QString& ACaption) const override;
  TVClass_VDTimeLineRegression* SERIES_GetRegression(const QString& ACaption) const override;

  double MinTimeStamp = 0, MaxTimeStamp = 0;
};

class TVClass_VDTimeLineDrawSeries : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDTimeLineDrawSeries, TV_Vardok)

 public:
  void InitProperties() override;

  TVClass_VDTimeLineSeries* Series() const { return GetObjectAs<TVClass_VDTimeLineSeries>(1); }
  quint8 FindDataSourceType(Ttlca_axis Axis) const;
  QString GetFrameQueryName() const;
};
