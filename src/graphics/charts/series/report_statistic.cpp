// The statistics of a report: the values of measurement data, of base data or of a
// query fed to the report's statistic, which writes one result block per parameter.

#include <memory>

#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query_model.h"
#include "data/queries/selectors.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "graphics/reports/report_stat.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// A null statistic, a null parameter list and an empty one all give false, so both calculations
// below return before they touch the result table.
bool HasParameters(const TVClass_ReportStat* AStat) {
  const TVClass_ReportStatParams* params = AStat ? AStat->Params() : nullptr;
  return params && params->Count() > 0;
}

// Feeds the rows of a data table to the statistic; its first row is the master record
// of the object the table belongs to (nil without rows).
const TVClass_Record* FeedTable(TVClass_ReportStat& AStat, const TVClass_Table& ATable) {
  // Without rows the parameters are neither prepared nor fed and stay as the caller left them; the
  // null master is still handed on to WriteResults.
  if (ATable.GetRecordCount() == 0) return nullptr;
  AStat.PrepareStatParams(ATable.FieldDefs());
  AStat.AppendValuesFromTable(&ATable);
  return ATable.GetRecord(0);
}

}  // namespace

void TVClass_MesdataInvidList::CalcStatistic(TVClass_VardokObject* AVardokObject, quint8 AINVIDType,
                                             const QStringList& AINVIDList, const QStringList& ADATTYPESList,
                                             const TVClass_PreSelection* APreSelection,
                                             const QString& ATableSelectionString, TVClass_ReportStat* ARepStat,
                                             TVClass_Table* AResultTable) const {
  if (AINVIDList.isEmpty() || !HasParameters(ARepStat) || !AResultTable) return;
  // The object's columns go in before PrepareStatisticFields runs, whose return value is the start
  // position passed to each WriteResults call.
  if (AVardokObject) AppendObjectDataStructures(AVardokObject, AINVIDType, AResultTable);
  const qint32 start = ARepStat->PrepareStatisticFields(AResultTable);
  // Without merging each id is a statistic of its own: values are cleared, fed and written inside
  // the loop. With merging they are cleared once, collect the rows of all ids and are written once
  // after it. Three ids thus give three WriteResults calls or one.
  const bool merge = ARepStat->MergeMethod() != repStat_NoMerge;
  // The master record belongs to the work table, which therefore lives until it is written.
  std::unique_ptr<TVClass_Table> work;
  const TVClass_Record* master = nullptr;
  if (merge) ARepStat->ClearParameterRunTimeValues();
  for (const QString& invid : AINVIDList) {
    if (!merge) ARepStat->ClearParameterRunTimeValues();
    work = TVClass_Table::CreateLocal();
    // tsvo_MakeLayerSelection applies the depth selection of the pre-selection; as
    // tsvo_DoInterpret is not set, the statistic receives uninterpreted values.
    MakeSummaryTableForInvid(AVardokObject, AINVIDType, invid, ADATTYPESList, APreSelection, ATableSelectionString,
                             TSVO_InterpretationTypes{tsvo_MakeLayerSelection}, work.get());
    master = FeedTable(*ARepStat, *work);
    if (!merge) ARepStat->WriteResults(AResultTable, work.get(), master, start);
  }
  // Here the work table and the master are those of the last id in the list.
  if (merge) ARepStat->WriteResults(AResultTable, work.get(), master, start);
}

void TVClass_MesdataInvidList::CalcStammdatenStatistic(
    TVClass_VardokObject* AVardokObject, const TVClass_Table* ADataTable, TVClass_VQSingleQuery* ASourceSingleQuery,
    TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID, const QStringList* AINVIDList,
    const TVClass_PreSelection* APreSelection, const QString& ATableSelectionString, TVClass_ReportStat* ARepStat,
    TVClass_Table* AResultTable) const {
  if (!HasParameters(ARepStat) || (!ASourceSingleQuery && !ADataTable) || !AResultTable) return;
  auto work = TVClass_Table::CreateLocal();
  // When both sources are given, the query wins and the data table is not read.
  if (ASourceSingleQuery) {
    ASourceSingleQuery->GetActFrameResult(AActFrameObjectType, AActFrameObjectID, APreSelection, ATableSelectionString,
                                          TSVO_InterpretationTypes{tsvo_DoInterpret, tsvo_AddEmptyMesDS}, work.get());
  } else {
    // The table selection and the selectors of the pre-selection go into one list, so the work
    // table is filled in a single step.
    QStringList selectors;
    if (!ATableSelectionString.isEmpty()) selectors << ATableSelectionString;
    if (APreSelection) APreSelection->AddSelectorsToList(selectors);
    work->PrepareDataForCalulation(ADataTable, AINVIDList, AVardokObject ? AVardokObject->GetParams()->INVID() : QString(),
                                   selectors);
  }
  ARepStat->ClearParameterRunTimeValues();
  const TVClass_Record* master = FeedTable(*ARepStat, *work);
  // The source's columns must stand in the result before its fields are counted: with 12 of them,
  // start is 12 and the calculated fields follow from index 12.
  if (ASourceSingleQuery)
    ASourceSingleQuery->AddActResultStructure(AActFrameObjectType, AActFrameObjectID, AResultTable);
  else
    AResultTable->FieldDefs()->AddCollectionClassItems(work->FieldDefs());
  const qint32 start = AResultTable->FieldDefs()->Count();
  ARepStat->AppendCalculatedFields(AResultTable->FieldDefs());
  ARepStat->WriteResults(AResultTable, work.get(), master, start);
}
