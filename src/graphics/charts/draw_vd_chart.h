#pragma once
// TVClass_DrawVDChart: the chart element of a layout. It keeps everything it shows in
// its settings tree (child 2), computes the space that labels and titles need around
// the chart area (CalcDraw), and draws the chart in its own chart world: a world
// window chosen by chart type mapped onto the element less those margins.
//
// Before drawing, the element builds its pictures: the point tables of its series
// from the measurement data of its bound objects, normalised onto the chart's axes.
// The legend and the drawing of the designs and of the templates other than the XY
// one come with their own parts; the seams they fill are marked below.

#include <QPointF>
#include <QRect>
#include <QStringList>
#include <memory>
#include <vector>

#include "data/queries/query_types.h"
#include "graphics/charts/model/chart_definition.h"
#include "drawing/grf_export.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_elementar.h"

class TCategorieLabels;
class TVClass_AngleParam;
class TVClass_DataSeqSymbol;
class TVClass_Font;
class TVClass_GrainConfCurveAreas;
class TVClass_UserPolyLine;
#include "graphics/elements/legend_items.h"
class TVClass_LegendMacros;
class TVClass_Table;
class TVClass_Record;
class TVClass_CurveVisualResults;
class TVClass_ValueAxisParams;
class TVClass_VardokObject;
class TVClass_VDChartAxis;
class TVClass_VDChartXY;
class TVClass_VDTimeAxisRange;
class TVClass_QVC_TimeLineStartRelative;
class TVClass_QVC_TimeLineAxisRange;
class TVClass_QVC_TimeLineTimeAxisScale;
class TVClass_QVC_AxisParamBase;
class TVClass_QVC_AxisRangeBase;
class TVClass_QVC_AxisScale;
class TVClass_QVC_TimeLine_Wizzard;
class TVClass_VDChartLineConnection;
class TVClass_VDChartPointLabel;
class TVClass_Line;
class TVClass_SignOutLine;
class TVClass_VDTimeLineAxis;
class TVClass_VDTimeLineSerie;
class TVClass_VDTimeLineSeries;
class TVClass_VDTimeLineYAxis;
class TVClass_VDTimeLineSpecials;
class TVClass_RegressionTextResults;
class TSummaryStatisticResults;

// Axis drawing options of DrawValueAxis.
enum Tvap_DrawOption : quint16 {
  vapdo_AsLeftYAxis = 1,
  vapdo_AsRightYAxis = 2,
  vapdo_AsTopXAxis = 4,
  vapdo_Outerticks = 8,
  vapdo_Innerticks = 16,
  vapdo_WithoutLabels = 32,
  vapdo_DrawNullMainInnerTick = 64,
  vapdo_NoAxisTick = 128,
  vapdo_DurovXYRight = 256,
  vapdo_DurovXYBottom = 512
};
using Tvap_DrawOptions = quint16;

class TVClass_DrawVDChart : public TVClass_GraphicElementar {
  VARDOK_CLASS(TVClass_DrawVDChart, TVClass_GraphicElementar)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  // The element name, else "Measurement value graphic".
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 114; }
  QString GetObjName() const override;
  // The node an editor opens first.
  TV_Vardok* TreeViewUI_DefaultClass() override;
  void GetProblemInfo(TVL_ProblemInfo& ProblemInfo) override;
  void GetProtokoll(QStringList& AProtokoll) override;
  bool GetMinElWide(qint32 AUserWide, qint32& ObjXWide, double& ObjYBeg, double& ObjYEnd) override;
  // The refresh rectangle grown by the design's texts, polylines and symbols that are
  // drawn (their chart positions through the chart world); the inherited one for a
  // chart without world. The regression texts of time lines come with them.
  QRect CalculateScreenRefreshRectangle() const override;

  TVClass_VDChartParams* VDChartParams() const { return GetObjectAs<TVClass_VDChartParams>(2); }
  TVClass_VDChart* VDChart() const { return VDChartParams() ? VDChartParams()->VDChart() : nullptr; }
  TVClass_LegendItems* LegendItems() const { return FLegendItems.get(); }

  // ---- Layout calculation ----
  using TVClass_GraphicElementar::CalcDraw;
  void CalcDraw(TVDeviceContext* CalcDC) override;
  qint32 FChartXOffset = 20;
  qint32 FChartYOffset = 20;
  qint32 FTimeLineYTopYOffset = 20;
  qint32 FXAxParamTextAbst = 0;
  qint32 FLYAxParamTextAbst = 0;
  qint32 FRYAxParamTextAbst = 0;

  // ---- Chart world and drawing ----
  // A new chart world over the element less the margins; none for gdtUnknown and
  // values outside the chart types.
  std::unique_ptr<TWO_System> CreateChartWorld() const;
  void DrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                    TVL_DrawOptions& DrawOpt) override;
  void IntDrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                       TVL_DrawOptions& DrawOpt) override;

  // ---- Value axes ----
  void DrawValueAxis(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                     const TWO_System& AChartWorld, TVClass_ValueAxisParams* AAxisParams, Tvap_DrawOptions AVapOp,
                     const QString& AAxisTitle, const TVL_DrawOptions& ADrawOpt, TCategorieLabels* AOptionalLables,
                     quint16 AOptionalFontAngle);
  void DrawXYAchsen(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                    const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt, TVClass_VDChartAxis* AXAxis,
                    TVClass_VDChartAxis* AYAxis);
  void DrawXYTemplate(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                      const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);

  // ---- Series painting ----
  void IntDrawChartSeries(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                          const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  void IntDrawSeriesPoints(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                           const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  // The extended Durov chart's series pass: its points live in the series' pictures.
  void DrawDurovN(TVDeviceContext* ADrawDC, const TWO_System& AWorld, const TWO_System& AChartWorld,
                  TV_Vardok* AParentClass, const TVL_DrawOptions& ADrawOpt, TVClass_VDChartDurovN* ADurovN);
  void IntDrawPoints(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                     const TWO_System& AChartWorld, const TVClass_Table* APictures, qint32 AXIndex, qint32 AYIndex,
                     TVClass_DataSeqSymbol* ASymbol);
  void IntDrawConnectPoints(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                            const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt,
                            const TVClass_Table* APictures, qint32 AXIndex, qint32 AYIndex,
                            const TVClass_VDChartLineConnection* ALineConnection);
  // The same from the points' normalised values read once (x and y of each row), so that the
  // line and the symbols of a series share one read of its table.
  void IntDrawPoints(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                     const TWO_System& AChartWorld, const std::vector<QPointF>& AValues, qint32 AXIndex,
                     qint32 AYIndex, TVClass_DataSeqSymbol* ASymbol);
  void IntDrawConnectPoints(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                            const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt,
                            const std::vector<QPointF>& AValues,
                            const TVClass_VDChartLineConnection* ALineConnection);
  void IntDrawSeriesLables(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                           const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  void IntDrawPointLabels(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                          const TWO_System& AChartWorld, const TVClass_Table* APictures, qint32 AXIndex,
                          qint32 AYIndex, qint32 ATextIndex, const TVClass_DataSeqSymbol* ASymbol,
                          const TVClass_VDChartPointLabel* APointLabel, const TVL_DrawOptions& ADrawOpt,
                          bool ADrawSymbol, std::vector<QRect>* APlaced = nullptr);
  // The boxes of the texts the template drew last (axis names and their percentages),
  // which point labels keep off; run-time only.
  std::vector<QRect> TemplateTexts;
  void IntDrawSchoellerSeries(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                              const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  void IntDrawSymbols(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                      const TWO_System& AChartWorld, const TVClass_Table* APictures, TVClass_DataSeqSymbol* ASymbol);

  // ---- Histogram, box plot, Schoeller, grain and single charts ----
  // The X and Y axis of the grain-size chart: grid, ticks, labels and titles.
  void DrawGrainTemplate(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                         const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  // The X and Y axis of the histogram.
  void DrawHistogramTemplate(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                             const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  // A bar per interval up to its count on the Y axis; nothing with a protocol.
  void DrawHistogram(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                     const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt,
                     TVClass_VDChartHistogram* AHistogram);
  // The category axis with the parameters' titles, the value axis and the left frame line.
  void DrawBoxplotTemplate(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                           const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  // Box, median, whiskers and outliers; nothing with a protocol or an empty box.
  void DrawBoxplot(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                   const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt, TVClass_VDChartBoxplot* ABoxplot);
  // The parameter axis with the parameters' titles, the value axis and the frame lines.
  void DrawSchoellerTemplate(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                             const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  // Single charts draw in the element's rectangle, without a chart world: the record of
  // the current page (a single record on every page) as pie slices or bars.
  void IntDrawPie(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                  const TVL_DrawOptions& ADrawOpt, TVClass_VDSingleCharts* ASingleChart);
  void IntDrawBar(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                  const TVL_DrawOptions& ADrawOpt, TVClass_VDSingleCharts* ASingleChart);
  // The pie's rim over its slices.
  void DrawPieTemplate(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                       const TVL_DrawOptions& ADrawOpt);

  // ---- Ternary and hydrochemical templates ----
  // Grid, outline, percentage labels and parameter names of the fixed layouts.
  void DrawTriangleTemplate(TVDeviceContext* ADrawDC, TV_Vardok* ATemplateBlock, const TWO_System& AWorld,
                            const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  void DrawPiperTemplate(TVDeviceContext* ADrawDC, TV_Vardok* ATemplateBlock, const TWO_System& AWorld,
                         const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  void DrawDurovTemplate(TVDeviceContext* ADrawDC, TV_Vardok* ATemplateBlock, const TWO_System& AWorld,
                         const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  void DrawGeneseTemplate(TVDeviceContext* ADrawDC, TV_Vardok* ATemplateBlock, const TWO_System& AWorld,
                          const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  // The extended Durov chart: outline and grid with its numbers (drawn whatever the
  // text switches say), the turned parameter titles and, with the extension, the side
  // diagrams' value axes into AParentClass.
  void DrawDurovNTemplate(TVDeviceContext* ADrawDC, TV_Vardok* ATemplateBlock, const TWO_System& AWorld,
                          const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt,
                          TVClass_VDChartDurovN* ADurovN, TV_Vardok* AParentClass);

  // ---- Stiff chart ----
  // The right half: X axis at the top and/or bottom, the Y axis at the right with the
  // right parameters' titles, the frame lines and the centre line.
  void DrawStiffTemplateRight(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                              const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  // The left half, in the mirrored world: X axis titled for the left side, the Y axis
  // at the left with the left parameters' titles.
  void DrawStiffTemplateLeft(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                             const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  // The polygon of the half being drawn (the X axis mirrored: the left one), from the
  // centre line out through the rows' values and back.
  void MakeStiffPolyLine(std::vector<QPointF>& APoints) const;

  // ---- Time lines ----
  // The chart's time-line series collection; none without the time-line settings.
  TVClass_VDTimeLineSeries* TimeLineSeries() const;
  // The value axes (left with its grid, right with a grid only when the left has no
  // ticks), the time axis with its title and the top frame line.
  void DrawTimeLineTemplate(TVDeviceContext* ADrawDC, TV_Vardok* ATemplateBlock, const TWO_System& AWorld,
                            const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  void DrawTimeLineAxis(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, const TWO_System& AWorld,
                        const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  // The bottom frame line, and the sides whose value axes are drawn.
  void DrawTimeLineContour(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                           const TWO_System& AChartWorld);
  // The contour and the series in their passes: areas, lines, regression and generator
  // results, then symbols and labels of every series above all of them.
  void IntDrawTimeLineSeries(TVDeviceContext* ADrawDC, TV_Vardok* AParentClass, TV_Vardok* AExpBlockTemplate,
                             const TWO_System& AWorld, const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  void IntDrawTimeLineSymbols(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                              const TWO_System& AChartWorld, TVClass_VDTimeLineSerie* ASerie);
  // A line at height AValue (nothing outside 0..1) between the two x positions cut to 0..1.
  void IntDrawHorizontalLine(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                             const TWO_System& AChartWorld, double ASMinSTamp, double ASMaxSTamp, double AValue,
                             const TVClass_Line* ALine);
  // The shown calculated lines of a series: trend curves with their bands and texts,
  // horizontal lines at a statistic of the full or shown range over the data's span.
  // Nothing when the data lie outside the time window.
  void IntDrawLineSpecials(TVClass_VDTimeLineSpecials* ALineSpecials, TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock,
                           const TWO_System& AWorld, const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt,
                           const TSummaryStatisticResults& AFullStatisticResults,
                           const TSummaryStatisticResults& ARangeStatisticResults);
  // Each result text at its chart position; a clipped one only inside the chart.
  void IntDrawRegressionTexts(TVClass_RegressionTextResults* ARegressionTextResults, TVDeviceContext* ADrawDC,
                              TV_Vardok* AExpBlock, const TWO_System& AWorld, const TWO_System& AChartWorld,
                              const TVL_DrawOptions& ADrawOpt);
  // The curve of a normalised point table (x 0..1 cut at the frame) with the area to
  // its base line filled by the sign; point states 1 and 2 break it.
  void IntDrawCurve(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                    const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt, const TVClass_Table* APictures,
                    const TVClass_SignOutLine* ASignOutLine, bool ADrawStair, bool ADrawToChartEnd, bool ASpiegelX,
                    bool ASpiegelY, const TVClass_VDTimeLineAxis* AVDTimeLineAxis);
  // The band tables of every result as curves of its line (ShowLine) and with its
  // symbol at every point (ShowSymbol).
  void IntDrawVisResultsTables(TVClass_CurveVisualResults* AVisualResults, TVDeviceContext* ADrawDC,
                               TV_Vardok* AExpBlock, const TWO_System& AWorld, const TWO_System& AChartWorld,
                               const TVL_DrawOptions& ADrawOpt);
  // Bars of one series from the base line (the left axis' 0, else the nearer edge).
  void IntDrawBalken(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                     const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt, TVClass_VDTimeLineSerie* ASerie,
                     TVClass_VDTimeLineYAxis* ALeftYAxis);
  // A stack aggregation as columns per time step (percent, stacked or side by side).
  void IntDrawStack(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                    const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt, TVClass_VDTimeLineSerie* ASerie);
  // A stack aggregation as bands between consecutive time steps.
  void IntDrawStackFull(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                        const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt,
                        TVClass_VDTimeLineSerie* ASerie);

  // ---- Design elements: the user's polylines, texts and symbols, and the generated
  // grading and Stiff polygons ----
  // The design's polylines in list order, then a grain chart's grading polygons (the
  // first series' areas, the chart's own when asked for) or a Stiff half's polygon.
  virtual void DrawChartDesignPolys(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                                    const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  virtual void DrawChartDesignSymbols(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                                      const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  virtual void DrawChartDesignTexts(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                                    const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);
  // Out along the upper limits of the areas and back along the lower ones, in chart
  // coordinates of the design axes; nothing without areas.
  void MakePolyLine(const TVClass_GrainConfCurveAreas* ACurveAreas, TVClass_UserPolyLine* APolyLine) const;
  // The chart position of a design element (axis values converted when the chart
  // allows them); false when it is clipped and lies outside the chart area.
  bool CheckUserElement(double AX, double AY, bool AAbsCoords, bool AClip, double& NX, double& NY) const;
  // One polyline with the given fill and outline, cut at the chart area when it asks.
  void DrawDesignPolyLine(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                          const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt, TVClass_UserPolyLine* APolyLine,
                          const TVClass_SignOutLine* ASignOutLine);
  // The Stiff half's polygon with the Stiff chart's fill and outline.
  void DrawStiffPolygon(TVDeviceContext* ADrawDC, TV_Vardok* AExpBlock, const TWO_System& AWorld,
                        const TWO_System& AChartWorld, const TVL_DrawOptions& ADrawOpt);

  // ---- Element pictures and final calculation ----
  // Empties the series' point tables and the run-time results of the definitions.
  void ClearElementPictures() override;
  // Loads the measurement data the chart's formulas use for the bound object (each
  // object of a multi-object frame in turn), builds each series' point table and
  // brings the tables onto the chart's normalised axes. A series gets nothing where
  // data, object, source query or definition are missing.
  void CreateElementPictures() override;
  bool HasPictures() const;
  // A single chart has a page per row of its results, any other chart one.
  qint32 CALC_GetPageCount() const override;
  // The name of the first area of the design that holds the diagram point of the
  // sample record (Piper and Durov charts, the record's table read by plain field
  // names); empty when none does or the sample cannot be evaluated.
  QString CALC_AreaClassification(const TVClass_Record* ARecord) override;
  // One series (or, without one, the definition's data source) for one object:
  // object index -1 is the element's own object, else the frame's object of that
  // 0-based number.
  void CreateSeriePictures(qint32 AObjectIndex, const QStringList& ADatTypList, TVClass_VDChartSerie* ASerie,
                           TVClass_VDChartDataSource* ADataSource);
  // Every grain series whose sample (the frame object of its SampleNumber) has an
  // object: its curve, grading areas and legend texts from the stored analysis.
  void CreateGrainPictures();
  // The time-line series: the data series of their objects, then the computed ones.
  void CreateTimeLinePictures();
  void CreateTimeLineDataPictures(TVClass_VDTimeLineSerie* ASerie);
  // The time axis' final span, both value axes' ranges from the shown points and fixed
  // lines, then every series normalised onto its axes.
  void FinalTimeLineCalculation();
  // The axes' overall ranges from the point tables, then every table normalised on them.
  // AColumns: the XY series' points as read before (one per series), else they are read here.
  void FinalChartCalculation(TVClass_ValueAxisParams* AValueAxisParamsX, TVClass_ValueAxisParams* AValueAxisParamsY,
                             const std::vector<TChartPointColumns>* AColumns = nullptr);
  // The radial axis' overall range from column 0 of the point tables, then radius
  // (column 0) and angle (column 1) of every point become its normalised X and Y.
  void FinalCircleCalculation(TVClass_ValueAxisParams* AValueAxisParamsX, const TVClass_AngleParam* AAngleParam);

  // A data-sequence XY chart with user polylines in its design and pictures in its
  // first series rebuilds the object's data sequence named after the element from
  // them; false when it did nothing.
  bool CalculateDataSequence(TVClass_VardokObject* AVardokObject);
  // User texts of the design named "%LEG:S=<series>,L=<line>" show line L (1-based)
  // of the legend texts of series S when S is ASerieNr.
  void CalcUserTextsLegends(qint32 ASerieNr, const TVClass_LegendMacros* ALegendMacros);

  // ---- Legend, portal link map and frame queries ----
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  // Single charts show the values of the page being drawn in their legend texts.
  bool INFO_NeedLegendReCalc() const override;
  // Clickable time-axis labels of a time-line chart with condition links inside an
  // object frame; nothing otherwise.
  void PORTAL_GetLinkMap(const TWO_System& World, TVClass_LinkMapItems* LinkMapItems) override;
  // Rebuilds the legend entries by chart type: time-line series with their calculated
  // lines and curve results, the parameters of single charts, the drawn series of the
  // other series charts. Rose, Stiff, box-plot and histogram charts list nothing.
  void LEGEND_FinalCalculation() override;
  TVClass_LegendItems* LEGEND_GetItems() const override { return FLegendItems.get(); }
  void DATA_HandleFrameQueryNames(const QString& AOldName, const QString& ANewName, QStringList* AList) override;
  void CheckLegendCalcDraw() override;
  bool IsTimeLineBarChart() const;

  // ---- Editor lists and axis lengths ----
  QString TabList_GetInfoHint(qint32 PropID) override;
  void TabList_AddListItems(TV_Vardok* PropVardok, qint32 PropID, QStringList& List) override;
  // Always true; the hint tells that an element without object offers nothing.
  bool BuildParameterTree(TV_Vardok* PropVardok, qint32 PropID, TVClass_VardokTree* Tree, QString& InfoHint) override;
  // The sign and symbol libraries of the chart's design.
  void LoadSgnSymTabs(const QString& ASignTab = QString()) override;
  bool POSITION_CanChangeAxisLength() const override;
  // The chart area's width and height: the element less the margins (a time line has
  // its own top margin).
  void POSITION_GetAxisLenghts(qint32& AX, qint32& AY) const override;
  // Puts the element size that gives these axis lengths into the page's pending
  // position; the element keeps its size.
  void POSITION_SetAxisLenghts(qint32 AX, qint32 AY) override;

  // ---- Quick views ----
  TV_Vardok* QView_IAmQVClassHandler(TV_Vardok* AConfig) override;
  // Fills the settings object from the chart and applies it back; true only for the
  // time range, time scale, time-line axis parameter and Y scale objects.
  bool QView_PrepareConfigClass(TV_Vardok* AConfig) override;
  // Applies a changed settings object and recalculates the element. A formula is taken
  // only when the chart's own settings already use it.
  void QView_DoPropChange(TV_Vardok* AConfig) override;
  bool QView_HasQVSelectors() const override;
  bool QView_SelectorParamChange(TV_Vardok* ASelector) override;
  void QView_AssignTimeLineStartRelative(const TVClass_QVC_TimeLineStartRelative& AStartRelative);
  void QView_AssignTimeLineAxisRange(const TVClass_QVC_TimeLineAxisRange& ATimeAxisRange);
  void QView_AssignTimeLineTimeAxisScale(const TVClass_QVC_TimeLineTimeAxisScale& ATimeAxisScale);
  void QView_AssignAxisParam(TVClass_VDChartAxis* AAxis, const TVClass_QVC_AxisParamBase& AConfig);
  void QView_AssignAxisRange(TVClass_ValueAxisParams* AParams, const TVClass_QVC_AxisRangeBase& AConfig);
  void QView_AssignAxisScale(TVClass_ValueAxisParams* AParams, const TVClass_QVC_AxisScale& AConfig);
  void QView_AssignTimeLine_Wizzard(const TVClass_QVC_TimeLine_Wizzard& AWizard);

  // A linked data-sequence log's pictures coloured by the design's regions around the
  // points of chart series ASerieNr (0-based); only for a data-sequence XY chart.
  using TVClass_GraphicElementar::CalculateLegend;
  void CalculateLegend(qint32 ASerieNr, TSVO_DataSeqPics* ASONPics) override;

 private:
  // The result record a single chart shows on the current page; none when it has none.
  const TVClass_Record* SingleChartRecord(const TVClass_VDSingleCharts* ASingleChart) const;
  // The square of a pie: centred in the element, as wide as its shorter side.
  QRect PieSquare() const;
  std::unique_ptr<TVClass_LegendItems> FLegendItems;
  bool IsTimeLineLayout() const;
  // The frame-query fields of the query named by the chart series that encloses the edited object.
  void AddSeriesQueryStructures(const TV_Vardok* AEdited, TVClass_VardokTree* ATree) const;
  TVClass_VDChartXY* QView_XYChart() const;
  // The Y axis of an XY chart or the value axis of a Schoeller chart.
  TVClass_ValueAxisParams* QView_YValueAxisParams() const;
  TVClass_VDTimeAxisRange* QView_TimeAxisRange() const;
  bool QView_FormulaOffered(const QString& AFormula) const;
  void QView_Recalculate();
  void CalcAxisSpace(const TWO_System& APage, TVClass_ValueAxisParams* AFirst, TVClass_ValueAxisParams* ASecond,
                     const QString& AFirstTitle, const QString& ASecondTitle, bool ANoOffset);
  QString NumberLabel(const TVClass_ValueAxisParams* AAxis, double AValue) const;
  // The time-line margins: time labels and value labels below and beside the chart,
  // titles, and the right axis' end label above it.
  void CalcTimeLineSpace(const TWO_System& APage);
  // The source query with its result for the frame's object (as a measuring point when
  // the object is bound to one); none without that query.
  TVClass_VQSingleQuery* FrameObjectQueryResult(qint32 AObjectIndex, const QString& AQueryName,
                                                TVQResultObjectType& AObjectType, QString& AObjectID);
};

// Whether the chart type leaves out points outside 0..1 when it draws symbols,
// connecting lines and labels.
bool ChartClipsPoints(TCTO_DiagrammTyp AType);
bool ChartClipsConnection(TCTO_DiagrammTyp AType);
bool ChartClipsLabels(TCTO_DiagrammTyp AType);
