// What the report elements ask of the measurement-data list: the cells of a report
// column over a table, and the summary tables of their measurement reports.

#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/vardok_object.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "graphics/elements/text_params.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_data_services.h"
#include "graphics/reports/report_grid.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

void TVClass_MesdataInvidList::CalcVReportColumn(TVClass_VardokObject* AVardokObject, const TVClass_Table* ATable,
                                                 const QStringList* /*AINVIDList*/, const TVClass_ReportCol* AReportCol,
                                                 qint32 ADefaultTrc, const QString& AUnitSystem,
                                                 double /*AAngleFactor*/, TVClass_VReportColumn* AResultColumn) const {
  if (!ATable || !AReportCol || !AResultColumn) return;
  const TVClass_TextParams* text = AReportCol->GetTextParams();
  const QString macro = text ? text->Text() : QString();
  TSVO_TransOpts options{to_UseChar13};
  if (text && !text->IgnoreDBBackSlash()) options.Include(to_DBBackSlashTag);
  const TVClass_TableStructure* structure = ATable->GetTableStructure();
  // Picture columns name their picture in every cell.
  const TVClass_ReportColParams* params = AReportCol->GetColParams();
  const bool picture = params && params->ReportColumnType() == rpcolt_Picture;
  for (qint32 i = 0; i < ATable->GetRecordCount(); ++i) {
    const TVClass_Record* record = ATable->GetRecord(i);
    TVClass_VReportCell* cell = AResultColumn->Cells()->AddCell();
    cell->SetCellText(AVardokObject ? AVardokObject->TRANSLATE_RecordData(macro, ADefaultTrc, AUnitSystem, record,
                                                                          structure, options)
                                    : macro);
    if (picture) {
      cell->SetCellType(rpct_Picture);
      cell->SetCellDocumentName(params->DocumentName());
    }
    AReportCol->CalculateCellDesignAndURL(cell, AVardokObject, record, structure, false);
  }
}

void InstallMesdataReportServices() {
  TReportDataServices& s = ReportDataServices();
  s.CalcVReportColumn = [](TVClass_MesdataInvidList* AList, TVClass_VardokObject* AObject, const TVClass_Table* ATable,
                           const QStringList* AINVIDList, const TVClass_ReportCol* AReportCol, qint32 ADefaultTrc,
                           const QString& AUnitSystem, double AAngleFactor, TVClass_VReportColumn* AResultColumn) {
    AList->CalcVReportColumn(AObject, ATable, AINVIDList, AReportCol, ADefaultTrc, AUnitSystem, AAngleFactor,
                             AResultColumn);
  };
  s.MakeSummaryTable = [](TVClass_MesdataInvidList* AList, TVClass_VardokObject* AObject, quint8 AINVIDType,
                          const QStringList& AINVIDList, const QStringList& ADatTypes,
                          const TVClass_PreSelection* APreSelection, const QString& ATableSelection, quint32 AOptions,
                          TVClass_Table* AResultTable, const QString& ADataSourceText, const QString& AAddSortField,
                          bool ASortUp) {
    TSVO_InterpretationTypes options;
    for (quint32 bit = 0; bit < 32; ++bit)
      if (AOptions & (1u << bit)) options.Include(TSVO_InterpretationType(bit));
    AList->MakeSummaryTable(AObject, AINVIDType, AINVIDList, ADatTypes, APreSelection, ATableSelection, options,
                            AResultTable, ADataSourceText, AAddSortField, ASortUp);
  };
}
