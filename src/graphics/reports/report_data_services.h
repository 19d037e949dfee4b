#pragma once
// What the report calculation asks of the frame's measurement-data list, which lives in
// a library above the reports: filling one grid column from a table, the summary table
// of measurement data, the list comparison and the statistics. The library of that list
// installs them; without them a report gets no cells and no measurement rows.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

class TVClass_ListComparison;
class TVClass_MesdataInvidList;
class TVClass_PreSelection;
class TVClass_ReportStat;
class TVClass_ReportYearStat;
class TVClass_VQSingleQuery;
class TVClass_ReportCol;
class TVClass_Table;
class TVClass_VardokObject;
class TVClass_VReportColumn;
class TV_Vardok;

struct TReportDataServices {
  // One cell per record of the table into the grid column, from the report column's
  // text translated against the record, with its cell design and link.
  void (*CalcVReportColumn)(TVClass_MesdataInvidList* AList, TVClass_VardokObject* AObject,
                            const TVClass_Table* ATable, const QStringList* AINVIDList,
                            const TVClass_ReportCol* AReportCol, qint32 ADefaultTrc, const QString& AUnitSystem,
                            double AAngleFactor, TVClass_VReportColumn* AResultColumn) = nullptr;
  // The summary table of the ids' measurement data; AOptions are the bits of the
  // interpretation kinds.
  void (*MakeSummaryTable)(TVClass_MesdataInvidList* AList, TVClass_VardokObject* AObject, quint8 AINVIDType,
                           const QStringList& AINVIDList, const QStringList& ADatTypes,
                           const TVClass_PreSelection* APreSelection, const QString& ATableSelection,
                           quint32 AOptions, TVClass_Table* AResultTable, const QString& ADataSourceText,
                           const QString& AAddSortField, bool ASortUp) = nullptr;
  // The list comparison into the result table (AFrameObjectType: a query result object type).
  void (*CalcLV)(TVClass_MesdataInvidList* AList, TVClass_VardokObject* AObject, TVClass_VQSingleQuery* ASourceQuery,
                 quint8 AFrameObjectType, const QString& AFrameObjectID, quint8 AINVIDType,
                 const QStringList& AINVIDList, const QStringList& ADatTypes, const TVClass_PreSelection* APreSelection,
                 const QString& ATableSelection, TVClass_ListComparison* AListComparison,
                 TVClass_Table* AResultTable) = nullptr;
  // The statistic of the ids' measurement data into the result table.
  void (*CalcStatistic)(TVClass_MesdataInvidList* AList, TVClass_VardokObject* AObject, quint8 AINVIDType,
                        const QStringList& AINVIDList, const QStringList& ADatTypes,
                        const TVClass_PreSelection* APreSelection, const QString& ATableSelection,
                        TVClass_ReportStat* AStat, TVClass_Table* AResultTable) = nullptr;
  // The statistic of a data table of the object or of the query's frame result.
  void (*CalcStammdatenStatistic)(TVClass_MesdataInvidList* AList, TVClass_VardokObject* AObject,
                                  const TVClass_Table* ADataTable, TVClass_VQSingleQuery* ASourceQuery,
                                  quint8 AFrameObjectType, const QString& AFrameObjectID,
                                  const QStringList* AINVIDList, const TVClass_PreSelection* APreSelection,
                                  const QString& ATableSelection, TVClass_ReportStat* AStat,
                                  TVClass_Table* AResultTable) = nullptr;
  // The year statistic of the ids' time lines into the result table, one row per year.
  void (*CalcYearStatistic)(TVClass_MesdataInvidList* AList, quint8 AINVIDType, const QStringList& AINVIDList,
                            const QStringList& ADatTypes, const TVClass_PreSelection* APreSelection,
                            const TVClass_ReportYearStat* AYearStat, TVClass_Table* AResultTable) = nullptr;
  // The grain-size analysis in the result field AFieldIndex of the id's loaded "G78"
  // record, owned by the caller; nil when there is none.
  std::unique_ptr<TV_Vardok> (*GetGrainMain)(TVClass_MesdataInvidList* AList, const QString& AINVID,
                                             qint32 AFieldIndex) = nullptr;
  // A report text with every grain-size macro replaced by the analysis' values.
  QString (*GrainReportValues)(TV_Vardok* AGrainMain, const QString& AText) = nullptr;
  // The hydrometer's temperature correction at temperature AT.
  double (*GrainTemperatureCorrection)(double AT) = nullptr;
};

TReportDataServices& ReportDataServices();
