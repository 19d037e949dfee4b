#pragma once
// The settings tree of a chart element: the series of the non-time-line charts with
// their data sources, the chart definition with one definition per chart type, the
// template, the time-line series and the design; and the Stiff chart definition.
// The run-time members of a series (its point table and statistics) are never stored.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/statistics.h"
#include "model/tables/table.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_ChartParamsLists;
class TVClass_DataSeqSymbol;
class TVClass_GrainConfCurveAreas;
class TVClass_LegendMacros;
class TVClass_PreSelection;
class TVClass_SignOutLine;
class TVClass_Table;
class TVClass_TableSelection;
class TVClass_ValueAxisParams;
class TVClass_PolyPoints;
class TVClass_VDChartAxis;
class TVClass_VDChartBoxplot;
class TVClass_VDChartCircle;
class TVClass_VDChartDesign;
class TVClass_VDChartDurov;
class TVClass_VDChartDurovN;
class TVClass_VDChartGenese;
class TVClass_VDChartGrain;
class TVClass_VDChartHistogram;
class TVClass_VDChartLineConnection;
class TVClass_VDChartPiper;
class TVClass_VDChartPointLabel;
class TVClass_VDChartRose;
class TVClass_VDChartSchoeller;
class TVClass_VDChartTemplate;
class TVClass_VDChartTriangle;
class TVClass_VDChartXY;
class TVClass_VDSingleCharts;
class TVClass_VDTimeAxisRange;
class TVClass_VDTimeLineChart;
class TVClass_VDTimeLineDrawSeries;
class TVClass_VDTimeLineSpecials;

enum TCTO_DiagrammTyp : quint8 {
  gdtUnknown = 0,
  gdtTri = 1,
  gdtXY = 2,
  gdtTimeLine = 3,
  gdtGeneseBbg = 4,
  gdtPiper = 5,
  gdtDurov = 6,
  gdtSingleCharts = 7,
  gdtGrain = 8,
  gdtSchoeller = 9,
  gdtRose = 10,
  gdtCircle = 11,
  gdtStiff = 12,
  gdtBoxplot = 13,
  gdtHistogram = 14,
  gdtDurovN = 15
};

// Bit n = chart type n: the types with a calculation protocol, and those whose
// settings tree shows the series list.
constexpr quint32 kChartTypesWithProtocol = 0xF270;
constexpr quint32 kChartTypesWithDrawSeries = 0x8B76;
inline bool ChartTypeIn(TCTO_DiagrammTyp AType, quint32 AMask) { return AType < 32 && (AMask >> AType) & 1u; }

class TVClass_VDChartXYSeriesParameters : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartXYSeriesParameters, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VDChartXYSeriesParameters)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3050); }
  qint32 GetImageIndex() const override { return 110; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  QString XFormula() const { return GetPVString(1); }
  void SetXFormula(const QString& V) { SetPVString(1, V); }
  QString YFormula() const { return GetPVString(2); }
  void SetYFormula(const QString& V) { SetPVString(2, V); }
};

class TVClass_VDChartDataSource : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartDataSource, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3141); }
  qint32 GetImageIndex() const override { return 25; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void* GetFrameInfoHandler() override { return GetParentGraphicElementar(); }

  quint8 DataSourceType() const { return GetPVByte(1); }
  void SetDataSourceType(quint8 V) { SetPVByte(1, V); }
  QString INVArtenField() const { return GetPVString(2); }
  void SetINVArtenField(const QString& V) { SetPVString(2, V); }
  QString INVArten() const { return GetPVString(3); }
  void SetINVArten(const QString& V) { SetPVString(3, V); }
  bool INVArtenExcl() const { return GetPVBoolean(4); }
  void SetINVArtenExcl(bool V) { SetPVBoolean(4, V); }
  quint16 MFrameObjIndex() const { return GetPVWord16(5); }
  void SetMFrameObjIndex(quint16 V) { SetPVWord16(5, V); }
  TVClass_PreSelection* PreSelection() const;
  TVClass_TableSelection* TableSelection() const;
  QString QueryName() const { return GetPVString(8); }
  void SetQueryName(const QString& V) { SetPVString(8, V); }
  quint16 SampleNumber() const { return GetPVWord16(10); }
  void SetSampleNumber(quint16 V) { SetPVWord16(10, V); }

  // The enclosing settings belong to a grain-size chart.
  bool SerieInGrainChart() const;
};

// The X and Y columns (fields 0 and 1) of a series' point table, each value read from
// its text once, in row order.
struct TChartPointColumns {
  TVD_ValueArray X, Y;
};

class TVClass_VDChartSerie : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartSerie, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 125; }
  quint16 GetClassChangeMsg() const override { return 203; }

  QString UserCaption() const { return GetPVString(1); }
  void SetUserCaption(const QString& V) { SetPVString(1, V); }
  TVClass_VDChartDataSource* DataSource() const { return GetObjectAs<TVClass_VDChartDataSource>(2); }
  TVClass_DataSeqSymbol* Symbol() const;
  TVClass_VDChartPointLabel* PointLabel() const;
  TVClass_LegendMacros* LegendMacros() const;
  TVClass_VDChartLineConnection* VDChartLineConnection() const;
  TVClass_GrainConfCurveAreas* CurveAreas() const;
  TVClass_VDTimeLineSpecials* CalculatedLines() const;
  bool ShowInLegend() const { return GetPVBoolean(9); }
  void SetShowInLegend(bool V) { SetPVBoolean(9, V); }
  TVClass_VDChartXYSeriesParameters* XYSeriesParameters() const {
    return GetObjectAs<TVClass_VDChartXYSeriesParameters>(10);
  }

  // ---- Run-time members ----
  // One record per point: x in field 0, y in field 1 (the fillers set the rest).
  TVClass_Table* Pictures() const { return FPictures.get(); }
  // A new empty point table in place of the old one.
  void ResetPictures();
  double DataMinValue = 0;
  double DataMaxValue = 0;
  // The grading envelope of a grain-size series' analysis; nil until its series is built.
  TVClass_GrainConfCurveAreas* GrainCurveAreas() const;
  TVClass_GrainConfCurveAreas* GrainCurveAreasNeeded();
  TSummaryStatisticResults FullStatisticResults;
  TSummaryStatisticResults RangeStatisticResults;

  void CalculateDataMinMax(qint32 AColumn);
  // The smallest and the largest of the values as read from a column.
  void CalculateDataMinMax(const TVD_ValueArray& AValues);
  TChartPointColumns ReadPointColumns() const;
  void CalculateDataMinMaxSchoeller(qint32 AColumn, qint32 AParamCount);
  void CalculateXRecordCategories();
  void CalculateCategorieLabels(TVClass_ValueAxisParams* Axis);
  // Statistics of the points (x field 0, value field 1): of all of them, and of those
  // in the shown range (answers how many values were used); then normalised to an axis.
  void CalculateSummaryStatistic();
  // The same from the point table's columns as read.
  void CalculateSummaryStatistic(const TChartPointColumns& AColumns);
  qint32 CalculateShowRangeStatistic(bool AUseNormValues);
  // The same statistic over the normalised points from their columns as read: the Y
  // of each point whose normalised X lies within 0 .. 1 (AX normalised, AY as stored).
  qint32 CalculateShowRangeStatistic(const TVD_ValueArray& ANormalisedX, const TVD_ValueArray& AY);
  void NormiereStatistic(TVClass_ValueAxisParams* AValueAxisParams);
  void GetUsedDatTypes(QStringList& AList) const;

 private:
  std::unique_ptr<TVClass_Table> FPictures;
  std::unique_ptr<TV_Vardok> FGrainCurveAreas;
};

class TVClass_VDChartSeries : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartSeries, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(3553); }
  qint32 GetImageIndex() const override { return 58; }
  quint16 GetClassChangeMsg() const override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  qint32 SerieCount() const { return Count(); }
  TVClass_VDChartSerie* Serie(qint32 AIndex) const;
  TVClass_VDChartSerie* AddSerie();

  void ClearPictures();
  bool HasPictures() const;
  // Renames "-> " + AOldName to "-> " + ANewName (when AOldName is given) and lists the
  // frame-query names (when AList is given).
  void DATA_HandleFrameQueryNames(const QString& AOldName, const QString& ANewName, QStringList* AList);
  void SetGrainDefaults();
  void CalculateSummaryStatistic();
  // The legend texts of the series' calculated lines from their points and statistics
  // (of the shown range first, when a line asks for it).
  void CalculateChartSpecialsLegendText();
  // The trends of the calculated lines over each series' points between its smallest
  // and largest x, the points kept in their order.
  void CalculateTrendStatistics();
  // Both from each series' columns read once (AColumns: one per series, in order).
  void CalculateSummaryStatistic(const std::vector<TChartPointColumns>& AColumns);
  void CalculateTrendStatistics(const std::vector<TChartPointColumns>& AColumns);
  std::vector<TChartPointColumns> ReadPointColumns() const;
  void GetUsedDatTypes(QStringList& AList) const;
  // The quick-view selectors of the series: the pre-selections of series with object
  // data (type not 0) and every table selection. With AList all are collected, else
  // the first one answers.
  bool HasQVSelectors(QStringList* AList) const;
  bool HasChangedQVSelectors(const QString& ASelectorName, const QString& ASelectorParam);
};

class TVClass_VDChartDrawSeries : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartDrawSeries, TV_Vardok)

 public:
  void InitProperties() override;
  TVClass_VDChartSeries* Series() const { return GetObjectAs<TVClass_VDChartSeries>(1); }
};

class TVClass_VDChartStiff : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartStiff, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override { return GetMsgText(8737); }
  qint32 GetImageIndex() const override { return 526; }

  TVClass_VDChartAxis* VDChartAxisX() const;
  TVClass_VDChartAxis* VDChartAxisY() const;
  TVClass_VDChartDataSource* VDChartDataSource() const { return GetObjectAs<TVClass_VDChartDataSource>(3); }
  TVClass_ChartParamsLists* ChartParamsLists() const;
  TVClass_VDTimeAxisRange* VDTimeAxisRange() const;
  double TimeRangeStart() const { return GetPVTDateTime(6); }
  void SetTimeRangeStart(double V) { SetPVTDateTime(6, V); }
  double TimeRangeEnd() const { return GetPVTDateTime(7); }
  void SetTimeRangeEnd(double V) { SetPVTDateTime(7, V); }
  TVClass_SignOutLine* SignOutLine() const;

  // ---- Run-time members ----
  TVClass_Table* FResultTableLeft() const { return FLeft.get(); }
  TVClass_Table* FResultTableRight() const { return FRight.get(); }
  bool FWasInitialized = false;
  QString Protokoll;

  void ClearResultTable();
  // Row i of N sits at the Y axis' normalised (N - i) / (N + 1), kept as the percent
  // value of both its parameters: the first row is drawn at the top.
  void CalculateCategoriesPositions();
  // New result tables: per row the value (column 0) and position (column 1) of its
  // left parameter into the left table, of its right parameter into the right one.
  void PrepareResultTable();
  // The Y axis' category labels: per row the title of its left (right) parameter at
  // the row's position.
  void PrepareCategoriesLabelsLeft();
  void PrepareCategoriesLabelsRight();
  // The greatest value in column 0 of both result tables; 0 when the right one is empty.
  double GetMaxXValue() const;

 private:
  std::unique_ptr<TVClass_Table> FLeft, FRight;
};

class TVClass_VDChart : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChart, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(6434); }
  qint32 GetImageIndex() const override { return 56; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TCTO_DiagrammTyp ChartType() const { return TCTO_DiagrammTyp(GetPVByte(1)); }
  TCTO_DiagrammTyp GetChartType() const { return ChartType(); }
  void SetChartType(TCTO_DiagrammTyp V) { SetPVByte(1, V); }
  TVClass_VDChartTriangle* Triangle() const;
  TVClass_VDChartXY* XYChart() const;
  TVClass_VDChartPiper* PiperChart() const;
  TVClass_VDChartDurov* DurovChart() const;
  TVClass_VDChartGenese* GeneseChart() const;
  TVClass_VDTimeLineChart* TimelineChart() const;
  TVClass_VDSingleCharts* SingleCharts() const;
  TVClass_VDChartGrain* GrainChart() const;
  TVClass_VDChartSchoeller* SchoellerChart() const;
  // Declared but never created: none.
  TVClass_VDChartRose* RoseChart() const;
  TVClass_VDChartCircle* CircleChart() const;
  TVClass_VDChartStiff* StiffChart() const;
  TVClass_VDChartBoxplot* Boxplot() const;
  TVClass_VDChartHistogram* Histogram() const;
  TVClass_VDChartDurovN* DurovN() const;

  bool IsDataSeqXYChart() const;
  bool IsDynamicMeasurementDataXYChart() const;
  bool IsBasedOnVardokObjectChart() const { return IsDataSeqXYChart() || IsDynamicMeasurementDataXYChart(); }
  bool IsXYCategoriesChart() const;
  bool IsXYCategoriesDistanceChart() const;
};

class TVClass_VDChartParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_VDChartParams, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return GetMsgText(2494); }
  qint32 GetImageIndex() const override { return 33; }
  quint16 GetClassChangeMsg() const override { return 203; }

  TVClass_VDChartDrawSeries* DrawSeries() const { return GetObjectAs<TVClass_VDChartDrawSeries>(1); }
  TVClass_VDChart* VDChart() const { return GetObjectAs<TVClass_VDChart>(2); }
  TVClass_VDChart* GetVDChart() const { return VDChart(); }
  TVClass_VDChartTemplate* ChartTemplate() const;
  TVClass_VDTimeLineDrawSeries* TimeLineDrawSeries() const;
  TVClass_VDChartDesign* ChartDesign() const;

  // The data source type of the chart series that encloses AChildClass, else of the
  // enclosing time-line series; 0 when none.
  quint8 GetSerieDataSourceType(const TV_Vardok* AChildClass) const;
  QString GetFrameQueryName() const;
  // Loads, without raising, the sign library of every design polyline's fill (a given
  // AChangeVARDDEF becomes that library first) and the library of every design symbol.
  void LoadSgnSymTabs(const QString& AChangeVARDDEF);

  // The design axes: those of the XY or grain chart (Y also the time line's left axis).
  TVClass_ValueAxisParams* GetDesignXAxisParams() const;
  TVClass_ValueAxisParams* GetDesignYAxisParams() const;
  bool AllowAbsoluteDesigns() const { return GetDesignXAxisParams() != nullptr; }
  double GetDesignPolyPointX(double ARX) const;
  double GetDesignPolyPointY(double ARY) const;
  double GetDesignPolyPointNormX(double ARX) const;
  double GetDesignPolyPointNormY(double ARY) const;
  void NormierePolyPoints(TVClass_PolyPoints* APolyPoints) const;
  void ReNormierePolyPoints(TVClass_PolyPoints* APolyPoints) const;
  void CheckNormierePolyPoints(TVClass_PolyPoints* APolyPoints) const;
};

// The data-type prefixes of the "$" references of a formula (the three characters
// before ":"), each once.
void AddUsedDatTypes(const QString& AFormula, QStringList& AList);

// Localized texts: property AStored with its companion list ALocal. The getter answers
// the current language's text when the list holds one; the setter stores both; the
// migration gives a stored text without localized list to the current language.
QString ChartLocalizedText(const TV_Vardok& AObject, qint32 AStored, qint32 ALocal);
void SetChartLocalizedText(TV_Vardok& AObject, qint32 AStored, qint32 ALocal, const QString& V);
void KeepChartTextLocalized(TV_Vardok& AObject, qint32 AStored, qint32 ALocal);
