#pragma once
// TVClass_MesdataInvidList: the measurement data a graphic group loads for its
// objects, kept per object id (INVID, compared exactly) and data type, loaded from
// one database at most once until unloaded. It is never stored.
//
// What this holds so far: its own copy of the measurement description prepared for
// a unit system, the loading of measurement data and the access to it, and the
// depth tables a data-sequence series builds from the loaded measurements of
// samples, filters or a measuring point or from a frame query's result. The chart
// series, tables and statistics built from them come with the charts.

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_vardok.h"
#include "model/tables/record_values.h"
#include "data/queries/query_types.h"
#include "graphics/logs/data_seq_types.h"

class TVClass_DBData_Measurements;
class TVClass_LegendMacros;
class TVClass_ReportYearStat;
class TVClass_ListComparison;
class TVClass_ReportStat;
class TVClass_MeasurementDescription;
class TVClass_MeasurementDataType;
class TVClass_PreSelection;
class TVClass_Table;
class TVClass_VardokObject;
class TVClass_AngleParam;
class TVClass_VDChartAxis;
class TVClass_VDChartAxisCircle;
class TVClass_VDChartSchoeller;
class TVClass_VDChartStiff;
class TVClass_VDChartBoxplot;
class TVClass_VDChartDataSource;
class TVClass_VDChartHistogram;
class TVClass_VQSingleQuery;
class TVClass_DiagParams;
class TVClass_FieldDefs;
class TVClass_Record;
class TVClass_ReportCol;
class TVClass_VReportColumn;
class TVClass_VDChartDurovN;
class TVClass_VDChartPiper;
class TVClass_GrainConfCurveAreas;
class TVClass_GrainMain;
class TVClass_PolyCurve;
class TVClass_SingleChartParams;

enum TInvIDList_LoadOption : quint8 { ivllo_LoadComplexSubDatTypes = 0, ivllo_WithoutTableStructures = 1 };
using TInvIDList_LoadOptions = TEnumSet<TInvIDList_LoadOption>;

// The elements reach a list's description and loading through these (they sit
// below this library); installed at start and by every list made.
void InstallMesdataServices();
// The report calculation's entries (report_data_services.h); part of the above.
void InstallMesdataReportServices();

enum TTimeLineCalculationOption : quint8 {
  tlcop_NULLNumericToZero,   // the value formula counts empty parameters as 0
  tlcop_SortResultByTime,    // the result is sorted by time at the end
  tlcop_AddSMPIDs,           // each point carries the sample id in column 5
  tlcop_AddNULLValuePoints,  // a sample without a valid value gives a point with only a time
};
using TTimeLineCalculationOptions = TEnumSet<TTimeLineCalculationOption>;

class TVClass_MesdataInvidList : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesdataInvidList, TV_Vardok)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  TVClass_MeasurementDescription* MesDescription() const { return FMesDescription.get(); }
  // A copy of the description whose data types are prepared for graphic output in the unit system.
  void InitalizeMeasurementDescription(const TVClass_MeasurementDescription* AMeasurementDescription,
                                       const QString& AUnitSystem);
  // Loads, from the database of that name, the records of the ids and data types
  // not loaded yet: one load per project and data type. Nothing without such a
  // database; data types the database does not describe are left out.
  void LoadDataGraphic(const QString& ADatabaseName, const QStringList& AInvidList, const QStringList& ADatTypList,
                       TInvIDList_LoadOptions ALoadOptions, const QString& AUnitSystem);
  // The loaded data of the id, owned by the list; nil when none.
  TVClass_DBData_Measurements* GetInvidMesdataData(const QString& AInvid) const;
  void UnloadData();
  // The grain-size analysis stored with the sample: the class XML in field
  // AG78GRZResultIndex of its first loaded "G78" record. Nil without data, record or
  // text, and for a text that is no analysis.
  std::unique_ptr<TVClass_GrainMain> GetGrainMain(const QString& INVID, qint32 AG78GRZResultIndex) const;

  // Depth rows (field 0 depth, 1 value text, 3 angle text) appended to ADestTable and
  // sorted by depth, from the loaded records of the parameter's data type ("-}  ",
  // "-;  " or "-:  " + "DT:FIELD") of each id in AINVIDList. Samples and filters give
  // one value each (their last record that holds one) over the interval of their
  // row in the object's sample or filter table (AOptionalZBegFieldName and
  // AOptionalZEndFieldName there, else INVZBEG and INVZEND): bars and tables an
  // interval, other draw types one row at the bottom (APunktDarstellung 0), middle
  // (1) or top (2). A measuring point gives a row per record at the data type's
  // DEPTH (else GDEPTH) field. A point interval at D gives D - 0.0001 without value
  // and D; at 0 the single row 0.0001. Depths outside the pre-selection's depth
  // selection are left out. With a stored object and a label macro every row with a
  // value gets the macro translated against its source record (field 2).
  void MakeMesSondi(TVClass_VardokObject* AVardokObject, const QString& AMesParamName,
                    const QString& AOptionalZEndFieldName, const QString& AOptionalZBegFieldName,
                    const QString& AAngleParam, const QString& AOptionalLabelMacro,
                    TSV_DataSequenceSource ADataSequenceSource, const QStringList& AINVIDList,
                    const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
                    quint8 APunktDarstellung, TVClass_Table* ADestTable, TDataSeqDrawType ADrawType);
  // Depth rows from the query's loaded result for the frame object: a row per result
  // row at ADepthFieldName, or with a top field AOptionalZBegFieldName an interval
  // per row (start row at the top unless the last row ends there). Sorted by depth;
  // nothing without rows or without the depth or value field. With a stored object and
  // a label macro rows with a value get their label (field 2); the legend texts of
  // ALegendMacros are resolved against the result.
  void MakeQuerySondi(TVClass_VardokObject* AVardokObject, TVClass_VQSingleQuery* ASourceSingleQuery,
                      TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID,
                      const QString& AMesParamName, const QString& ADepthFieldName,
                      const QString& AOptionalZBegFieldName, const QString& AOptionalLabelMacro,
                      TSV_DataSequenceSource ADataSequenceSource, const TVClass_PreSelection* APreSelection,
                      TVClass_LegendMacros* ALegendMacros, TVClass_Table* ADestTable);

  // The linked summary table of the ids: one row per sample (ids of samples, INVID
  // type 9, linked by sample name) or per sampling date (types 1, 8 and 31), each
  // row holding the records of every requested root data type that share the row's
  // link text, or its depth offset when some data type has an offset column. A
  // data type that describes a state or defaults never starts a row; by date it
  // gives each row its latest record on or before the row's date. With a stored
  // object the object's row of the id (its master data) follows the measurement
  // columns. Rows are then kept by the depth selection (tsvo_MakeLayerSelection),
  // the table selection and interpreted (tsvo_DoInterpret). Selectors of the
  // pre-selection and table selections that cannot be evaluated exclude records
  // or are left out, and are logged. The ground description of sample rows is not
  // filled in yet.
  void MakeSummaryTable(TVClass_VardokObject* AVardokObject, quint8 AINVIDType, const QStringList& AINVIDList,
                        const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
                        const QString& ATableSelectionString, TSVO_InterpretationTypes AOptions,
                        TVClass_Table* AResultTable, const QString& ADatasourceDesc = QString(),
                        const QString& AAddSortField = QString(), bool ASortFieldSortUp = true) const;
  void MakeSummaryTableForInvid(TVClass_VardokObject* AVardokObject, quint8 AINVIDType, const QString& AINVID,
                                const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
                                const QString& ATableSelectionString, TSVO_InterpretationTypes AOptions,
                                TVClass_Table* AResultTable) const;
  // The loaded records the summary table of the ids would hold, in its order, when it
  // would be nothing but the records of one data type without offsets, state or
  // sub-types, unselected and unsorted; AFields gets that type's fields named as the
  // summary table names them (in the same positions). False when the table would
  // link, select or sort more than that: the caller then builds it. Lets a series
  // read its numbers from the loaded records without copying each into a summary row.
  bool PlainSummaryRows(TVClass_VardokObject* AVardokObject, quint8 AINVIDType, const QStringList& AINVIDList,
                        const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
                        const QString& ATableSelectionString, TVClass_FieldDefs* AFields,
                        std::vector<const TVClass_Record*>& ARows) const;
  // Appends to ATable's fields those of the object's master-data structures of the id
  // type: for type 0 the first structures of types 0 and 9 and every general-data
  // structure; for types 8 (the well's filter type), 9 and 31 the first structure of
  // the type; for any other type every general-data structure.
  static void AppendObjectDataStructures(const TVClass_VardokObject* AVardokObject, quint8 AINVIDType,
                                         TVClass_Table* ATable);
  // Deletes the rows whose value in ADepthToField fails the pre-selection's depth selection.
  static void CheckDepthSelection(qint32 ADepthToField, const TVClass_PreSelection* APreSelection,
                                  const TVClass_VardokObject* AVardokObject, TVClass_Table* AResultTable);

  // The points of a triangle series: per record of the source (the query's result for
  // the frame object, else the summary table of the ids), interpreted for display,
  // the three edge formulas L, U and R give the point X = R/S + (U/S)*0.866/1.732,
  // Y = (U/S)*0.866 with S = L+U+R, appended to AResultTable with 6 decimals and,
  // with a stored object and a text macro, the label in column 2. A record whose
  // values cannot be calculated, or whose sum is 0, gives no point.
  void MakeTriangleSerie(TVClass_VardokObject* AVardokObject, const QString& AUnitSystem,
                         TVClass_VQSingleQuery* ASourceSingleQuery, TVQResultObjectType AActFrameObjectType,
                         const QString& AActFrameObjectID, quint8 AINVIDType, const QStringList& AINVIDList,
                         const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
                         const QString& ATableSelectionString, const QString& ALeftEdge, const QString& AUpperEdge,
                         const QString& ARightEdge, const QString& ATextMacro, TVClass_LegendMacros* ALegendMacros,
                         TVClass_Table* AResultTable) const;

  // The points of an XY series from the same source, kept by the depth selection: X
  // from AXFormula, or with an X parameter that builds categories from its distance
  // formula (0 without one), Y from AYFormula; a "$FIELD$" naming a source field is
  // read directly, any other text is a formula. Columns 0 X and 1 Y (6 decimals),
  // 2 label, 6 the sort field's text, 7 the category label; sorted by column 6 with
  // a sort field. Records without both values give no point; a cancel keeps the
  // points so far. A data-sequence series reads the stored object's sequences named
  // in the formulas, one row per depth kept to the pre-selection's depths, as they
  // stand, and also writes the depth (3), X (4) and Y (5); dynamic-measurement series
  // build nothing yet.
  void MakeXYSerie(TVClass_VardokObject* AVardokObject, const QString& AUnitSystem,
                   TVClass_VQSingleQuery* ASourceSingleQuery, TVQResultObjectType AActFrameObjectType,
                   const QString& AActFrameObjectID, bool AIsDataSeqXYChart, bool AIsDynamicMeasurementDataXYChart,
                   quint8 AINVIDType, const QStringList& AINVIDList, const QStringList& ADATTYPESList,
                   const TVClass_PreSelection* APreSelection, const QString& ATableSelectionString,
                   const TVClass_VDChartAxis* AXAxis, const TVClass_VDChartAxis* AYAxis, const QString& AXFormula,
                   const QString& AYFormula, const QString& ATextMacro, const QString& ASortField,
                   TVClass_LegendMacros* ALegendMacros, TVClass_Table* AResultTable) const;

  // One row per source record (interpreted for display, kept by the depth
  // selection) whose Schoeller parameter formulas all calculate: for parameter j
  // its position (j, or j + 1 unless StartOnAxis) in column 2j and its value in
  // column 2j+1. The chart's protocol holds the formulas that failed on the last
  // record handled; a cancel keeps the rows so far.
  void MakeSchoellerSerie(TVClass_VardokObject* AVardokObject, const QString& AUnitSystem,
                          TVClass_VQSingleQuery* ASourceSingleQuery, TVQResultObjectType AActFrameObjectType,
                          const QString& AActFrameObjectID, quint8 AINVIDType, const QStringList& AINVIDList,
                          const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
                          const QString& ATableSelectionString, TVClass_VDChartSchoeller* ASchoellerChart,
                          TVClass_LegendMacros* ALegendMacros, TVClass_Table* AResultTable) const;

  // The points of a circle chart appended to AResultTable: the radius value (columns 0
  // and 3) from the axis parameter's formula, the angle value (columns 1 and 4) from
  // the angle parameter's, the label (2) and the sort field's text (5). Records are
  // read as stored; a cancel keeps the points so far, unsorted.
  void MakeCircleSerie(TVClass_VardokObject* AVardokObject, const QString& AUnitSystem,
                       TVClass_VQSingleQuery* ASourceSingleQuery, TVQResultObjectType AActFrameObjectType,
                       const QString& AActFrameObjectID, quint8 AINVIDType, const QStringList& AINVIDList,
                       const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
                       const QString& ATableSelectionString, const TVClass_VDChartAxisCircle* AXAxis,
                       const TVClass_AngleParam* AAngleParam, const QString& ATextMacro, const QString& ASortField,
                       TVClass_LegendMacros* ALegendMacros, TVClass_Table* AResultTable) const;

  // The values of a Stiff chart from one sample of its data source within its time
  // range (the first, or the last by the range's record type): each row's left and
  // right formula into the row's parameters, then the chart's result tables. Formulas
  // that fail are listed in the chart's protocol and clear the result tables.
  void MakeStiffChart(TVClass_VardokObject* AVardokObject, TVClass_VQSingleQuery* ASourceSingleQuery,
                      TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID,
                      const QStringList& AINVIDList, const QStringList& ADATTYPESList,
                      TVClass_VDChartStiff* AStiffChart) const;

  // The values of one series of a histogram (box plot): the samples of the data source
  // within the definition's time range (the span of all series so far) give the value
  // of the histogram's parameter (the box plot's first one) into its result table. A
  // formula other than a single field reference that fails is logged in the
  // definition's protocol and drops the series; the box plot's protocol holds the last
  // series' failures only.
  void MakeHistogram(TVClass_VardokObject* AVardokObject, TVClass_VQSingleQuery* ASourceSingleQuery,
                     TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID,
                     const QStringList& AINVIDList, const QStringList& ADATTYPESList,
                     TVClass_VDChartHistogram* AHistogram) const;
  void MakeBoxplot(TVClass_VardokObject* AVardokObject, TVClass_VQSingleQuery* ASourceSingleQuery,
                   TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID,
                   const QStringList& AINVIDList, const QStringList& ADATTYPESList,
                   TVClass_VDChartBoxplot* ABoxplot) const;

  // The points of a time-line series appended to AResultTable: per sample of the id (of
  // the frame object AINVID with a source query) its sampling time (column 0) and the
  // value of AFormel (column 1), both with 8 decimals, with a stored object and a text
  // macro the label (2), with tlcop_AddSMPIDs the sample id (5). With
  // AUseSerieTimeRange only samples from ASerieTimeStart to ASerieTimeEnd, both
  // included. A record that cannot be handled is left out. Several calls collect into
  // one table; tlcop_SortResultByTime sorts it by time at the end.
  void CalcDataTimeLine(TVClass_VardokObject* AVardokObject, const QString& AUnitSystem,
                        TVClass_VQSingleQuery* ASourceSingleQuery, TVQResultObjectType AActFrameObjectType,
                        quint8 AINVIDType, const QString& AINVID, const QStringList& ADATTYPESList,
                        const TVClass_PreSelection* APreSelection, bool AUseSerieTimeRange, double ASerieTimeStart,
                        double ASerieTimeEnd, const QString& AFormel, const QString& ATextMacro,
                        TVClass_LegendMacros* ALegendMacros, TVClass_LegendMacros* ASpecialMacros,
                        TVClass_Table* AResultTable, TTimeLineCalculationOptions AOptions) const;

  // The hydrochemical series: per record of the source (options 259) that the
  // parameter list can evaluate, one result record with the sample's point in the
  // Piper (cation point in columns 0 and 1, anion point 3 and 4, diamond 5 and 6),
  // Durov (cation 0 and 1, anion 3 and 4, diamond 5 and 6) or genesis chart (0 and
  // 1), 6 decimals, and with a stored object the label in column 2. Samples that
  // cannot be evaluated leave their findings in the list's protocol only.
  void MakePiperSerie(TVClass_VardokObject* AVardokObject, const QString& AUnitSystem,
                      TVClass_VQSingleQuery* ASourceSingleQuery, TVQResultObjectType AActFrameObjectType,
                      const QString& AActFrameObjectID, quint8 AINVIDType, const QStringList& AINVIDList,
                      const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
                      const QString& ATableSelectionString, const QString& ATextMacro, TVClass_VDChartPiper* APiper,
                      TVClass_LegendMacros* ALegendMacros, TVClass_Table* AResultTable) const;
  void MakeDurovSerie(TVClass_VardokObject* AVardokObject, const QString& AUnitSystem,
                      TVClass_VQSingleQuery* ASourceSingleQuery, TVQResultObjectType AActFrameObjectType,
                      const QString& AActFrameObjectID, quint8 AINVIDType, const QStringList& AINVIDList,
                      const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
                      const QString& ATableSelectionString, const QString& ATextMacro, TVClass_DiagParams* ADurov,
                      TVClass_LegendMacros* ALegendMacros, TVClass_Table* AResultTable) const;
  void MakeGeneseSerie(TVClass_VardokObject* AVardokObject, const QString& AUnitSystem,
                       TVClass_VQSingleQuery* ASourceSingleQuery, TVQResultObjectType AActFrameObjectType,
                       const QString& AActFrameObjectID, quint8 AINVIDType, const QStringList& AINVIDList,
                       const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
                       const QString& ATableSelectionString, const QString& ATextMacro, TVClass_DiagParams* AGenese,
                       TVClass_LegendMacros* ALegendMacros, TVClass_Table* AResultTable) const;
  // The extended Durov series: per source record (options 7) the left triangle's
  // point (columns 1, 10, 6 and 5), the top triangle's (0, 7, 3 and 4) and with the
  // side diagrams the bottom (8) and right (9) values. A record whose formulas fail
  // is dropped and its message becomes the chart's protocol; a chart without its
  // formulas builds nothing and says so there.
  void MakeDurovNSerie(TVClass_VardokObject* AVardokObject, const QString& AUnitSystem,
                       TVClass_VQSingleQuery* ASourceSingleQuery, TVQResultObjectType AActFrameObjectType,
                       const QString& AActFrameObjectID, quint8 AINVIDType, const QStringList& AINVIDList,
                       const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
                       const QString& ATableSelectionString, const QString& ATextMacro, TVClass_VDChartDurovN* ADurovN,
                       TVClass_LegendMacros* ALegendMacros, TVClass_Table* AResultTable) const;

  // The grain curve of the sample AINVID of the stored object's sample table: its
  // analysis loaded from "G78" of the database, its points into AResultTable
  // (cumulative with ADrawSum, else single fractions), its grading areas and curve
  // type into ACurveAreas and APolyCurve, and the legend texts resolved against the
  // sample record, the curve values, the analysis and the object's general data.
  // Nothing without the sample, the data type or an analysis.
  void MakeGrainSerie(TVClass_VardokObject* AVardokObject, const QString& AUnitSystem, const QString& ADatabaseName,
                      const QString& AINVID, const QString& ATextMacro, TVClass_LegendMacros* ALegendMacros,
                      TVClass_Table* AResultTable, TVClass_GrainConfCurveAreas* ACurveAreas,
                      TVClass_PolyCurve* APolyCurve, bool ADrawSum);
  // The single charts' results: one statistic record over the whole source (the
  // query's frame result, else the summary table of the ids) when the parameter list
  // forms one, else a record per source record. Nothing without ids or query.
  void CalculateSingleChartsValues(TVClass_VardokObject* VardokObject, TVClass_VQSingleQuery* SourceSingleQuery,
                                   TVQResultObjectType ActFrameObjectType, const QString& ActFrameObjectID,
                                   quint8 INVIDType, const QStringList& INVIDList, const QStringList& DATTYPESList,
                                   const TVClass_PreSelection* PreSelection, const QString& TableSelectionString,
                                   TVClass_SingleChartParams* AParamList, TVClass_Table* ResultTable) const;
  // Replaces in AMacro (plain or RTF) each "$...$" reference that names measurement
  // data: with a table a statistic of its field over the table; else a statistic of
  // a data type's field over the loaded records of a measuring point (AINVID, the
  // object's own, a filter's or a sample's), the field's unit ("~US", "~UL") or a
  // "<#...>" template of the field. References that name nothing stay as they are.
  void MakeGrfText(TVClass_VardokObject* VardokObject, const TVClass_Table* OptionalDataTable,
                   const QString& DatabaseName, const QString& AINVID, bool AsRTF, qint32 TranslateLanguage,
                   QString& AMacro);

  // The diagram point of one sample record of a table with a structure, read by the
  // plain field names ("CA"): the Piper diamond point, or the Durov point (x of the
  // anions, y of the cations). Unchanged when the sample cannot be evaluated.
  static void AreaClassification_Piper(TVClass_DiagParams* APiper, const TVClass_Record* AInputRecord, double& PlotX,
                                       double& PlotY);
  static void AreaClassification_Durov(TVClass_DiagParams* ADurov, const TVClass_Record* AInputRecord, double& PlotX,
                                       double& PlotY);

  // The cells of one report column over an object's table: for a layer table (outside
  // statistics) one per layer text of the column's macro, else one per record (of the
  // ids' samples and filters when ids are given) with the sample or filter depth
  // variables, each with the column's design and link; picture columns name their
  // picture. The column's title is translated against the records on the way, and
  // last against the first layer or record. Nothing for a table without structure.
  void CalcVReportColumn(TVClass_VardokObject* AVardokObject, const TVClass_Table* ATable,
                         const QStringList* AINVIDList, const TVClass_ReportCol* AReportCol, qint32 ADefaultTrc,
                         const QString& AUnitSystem, double AAngleFactor, TVClass_VReportColumn* AResultColumn) const;
  // The list comparison: each value of a compared parameter in the rows of the source
  // (the query's frame result, else the summary table of the ids) against the limit its
  // comparison list gives, converted into the limit's unit first. A row is written for
  // every value, or only for those above limit x sensitivity / 100, with the source
  // values, the sample fields and the eleven result fields. Nothing without a list group,
  // a list name or parameters.
  void CalcLV(TVClass_VardokObject* AVardokObject, TVClass_VQSingleQuery* ASourceSingleQuery,
              TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID, quint8 AINVIDType,
              const QStringList& AINVIDList, const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
              const QString& ATableSelectionString, TVClass_ListComparison* ALV, TVClass_Table* AResultTable) const;
  // The statistic of measurement data: the result table takes the object's master-data
  // fields (with a stored object), the statistic's sample date and time fields and its
  // result fields; then per id its summary table is fed to the statistic and written
  // with the id's first row as master data, or with the merge method all ids are fed
  // and written once with the first row of the last id. Nothing without ids or
  // statistic parameters.
  void CalcStatistic(TVClass_VardokObject* AVardokObject, quint8 AINVIDType, const QStringList& AINVIDList,
                     const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
                     const QString& ATableSelectionString, TVClass_ReportStat* ARepStat,
                     TVClass_Table* AResultTable) const;
  // The statistic of base data or of a query: the query's frame result, else a copy of
  // the data table with the rows of the ids (and the object's own) that pass the
  // selection text and the pre-selection's selectors, is fed to the statistic and
  // written once behind its own fields, its first row as master data. Nothing without
  // statistic parameters, or without both a query and a data table.
  void CalcStammdatenStatistic(TVClass_VardokObject* AVardokObject, const TVClass_Table* ADataTable,
                               TVClass_VQSingleQuery* ASourceSingleQuery, TVQResultObjectType AActFrameObjectType,
                               const QString& AActFrameObjectID, const QStringList* AINVIDList,
                               const TVClass_PreSelection* APreSelection, const QString& ATableSelectionString,
                               TVClass_ReportStat* ARepStat, TVClass_Table* AResultTable) const;
  // The year statistic of the formula over the time lines of the ids: per statistic year
  // (from the start month) a row with the monthly means in columns 1 to 12, the half-year
  // means in 13 and 14 and mean, minimum with its date and maximum with its date in 15 to
  // 19; then the row 9999 over all years, captioned with the first and last year.
  // Column 0 holds the year, moved to the year of January when the caption asks for it.
  // Nothing without points.
  void CalcYearStatistic(quint8 AINVIDType, const QStringList& AINVIDList, const QStringList& ADATTYPESList,
                         const TVClass_PreSelection* APreSelection, const TVClass_ReportYearStat* ARepYearStat,
                         TVClass_Table* AResultTable) const;

 private:
  // Moves the loaded records of the type to the entries of their ids.
  void MoveRecordsToEntries(TVClass_Table& ASource, const TVClass_MeasurementDataType& AType) const;
  // The series of the Piper, Durov and genesis charts share everything but the
  // calculation of the sample read and the point it writes.
  void MakeGroundWaterSerie(TVClass_VardokObject* AVardokObject, const QString& AUnitSystem,
                            TVClass_VQSingleQuery* ASourceSingleQuery, TVQResultObjectType AActFrameObjectType,
                            const QString& AActFrameObjectID, quint8 AINVIDType, const QStringList& AINVIDList,
                            const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
                            const QString& ATableSelectionString, const QString& ATextMacro,
                            TVClass_DiagParams* AParams, bool AReadBeforeStep,
                            const std::function<void()>& ACalculate,
                            const std::function<void(TVClass_Record& AResult)>& AWrite,
                            TVClass_LegendMacros* ALegendMacros, TVClass_Table* AResultTable) const;
  // Rewrites the legend text of every macro of the lists: the macro's text with the
  // placeholders of the X parameter's (MESPARAM and XAXISPARAM) and the Y parameter's
  // (YAXISPARAM) source field replaced, translated against the source's first row
  // (the id's master data when the series has none). Nothing without a stored object.
  void ResolveSeriesLegendTexts(TVClass_VardokObject* AVardokObject, const QString& AUnitSystem,
                                TVClass_VQSingleQuery* ASourceSingleQuery, quint8 AINVIDType, const QString& AINVID,
                                const QStringList* ADATTYPESList, const TVClass_PreSelection* APreSelection,
                                const QString& AXParam, const QString& AYParam, TVClass_LegendMacros* ALegendMacros1,
                                TVClass_LegendMacros* ALegendMacros2, TVClass_Table* ASourceTable) const;
  // The points of an XY series whose X and Y name fields of its one plain data type
  // (no labels, categories, sorting or legends), read as numbers from the loaded
  // records as the table-built series would read them; false when the series needs
  // the summary table.
  bool AppendPlainXYPoints(TVClass_VardokObject* AVardokObject, quint8 AINVIDType, const QStringList& AINVIDList,
                           const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
                           const QString& ATableSelectionString, const TVClass_VDChartAxis* AXAxis,
                           const QString& AXFormula, const QString& AYFormula, const QString& ATextMacro,
                           const QString& ASortField, const TVClass_LegendMacros* ALegendMacros,
                           TVClass_Table* AResultTable) const;
  // The source table of a series: the query's result for the frame object, else the summary table.
  void MakeSeriesSource(TVClass_VardokObject* AVardokObject, TVClass_VQSingleQuery* ASourceSingleQuery,
                        TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID,
                        quint8 AINVIDType, const QStringList& AINVIDList, const QStringList& ADATTYPESList,
                        const TVClass_PreSelection* APreSelection, const QString& ATableSelectionString,
                        TSVO_InterpretationTypes AOptions, TVClass_Table* ASource) const;

  // One "$...$" reference of a graphic text; false when it stays unresolved.
  bool ResolveGrfReference(TVClass_VardokObject* AVardokObject, const TVClass_Table* AOptionalDataTable,
                           const QString& ADatabaseName, const QString& AINVID, qint32 ATranslateLanguage,
                           const QString& AReference, QString& AText);
  bool ResolveGrfMeasurement(TVClass_VardokObject* AVardokObject, const QString& ADatabaseName, const QString& AINVID,
                             qint32 ATranslateLanguage, const QString& AName, const QString& AModifier,
                             QString& AText);

  // The series' source (data source, pre-selection and table selection) ordered by sampling
  // time, which a run-time time-stamp column ("RuntimeCompareField") holds; its index, or -1
  // when the series names no source or its source has no rows or no sampling date.
  qint32 MakeTimeOrderedSource(TVClass_VardokObject* AVardokObject, TVClass_VQSingleQuery* ASourceSingleQuery,
                               TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID,
                               const QStringList& AINVIDList, const QStringList& ADATTYPESList,
                               const TVClass_VDChartDataSource* ADataSource, TVClass_Table* ASource) const;
  // The part the histogram and the box plot share: the values of AFormula over the
  // source's samples within the range AUpdateTimeStamps makes from their first and last
  // time stamp, into AValues; ADigits (when given) the display decimals of the field
  // the formula starts with. False when the series gives nothing or failed.
  using TUpdateTimeStamps = std::function<bool(double, double, double&, double&)>;
  bool CollectDistributionValues(TVClass_VardokObject* AVardokObject, TVClass_VQSingleQuery* ASourceSingleQuery,
                                 TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID,
                                 const QStringList& AINVIDList, const QStringList& ADATTYPESList,
                                 const TVClass_VDChartDataSource* ADataSource, const QString& AFormula,
                                 const TUpdateTimeStamps& AUpdateTimeStamps, QString& AProtokoll,
                                 TVClass_Table* AValues, quint8* ADigits) const;

  std::map<QString, std::unique_ptr<TVClass_DBData_Measurements>> Invids;
  std::unique_ptr<TVClass_MeasurementDescription> FMesDescription;
};
