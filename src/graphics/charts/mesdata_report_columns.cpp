// What the report elements ask of the measurement-data list: the cells of a report
// column over a table (one per layer text of a layer table, else one per record), and
// the summary tables of their measurement reports.

#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/vardok_object.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "graphics/elements/text_params.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_data_services.h"
#include "graphics/reports/report_grid.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "graphics/timelines/grainsize/grain_analysis.h"
#include "model/links/calculated_loc_type_vars.h"
#include "model/tables/log_pictures.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// The picture type of a column whose pictures are documents of the object.
constexpr quint8 kDocumentPicture = 6;

// Tables of these types take the layer path of CalcVReportColumn, where a cell comes from each
// layer text; tables of other types get their cells from the record loop.
bool IsLayerTable(quint16 ATabType) { return ATabType == 2 || ATabType == 19 || ATabType == 40; }

}  // namespace

// Appends cells to AResultColumn and does not clear the ones already there. AReportCol is const,
// but the method still writes to its parameter object: TranslatedTitle is rebuilt on each run and
// holds the title result. If the table, its structure, the column parameters or the result column
// is missing, nothing is touched.
void TVClass_MesdataInvidList::CalcVReportColumn(TVClass_VardokObject* AVardokObject, const TVClass_Table* ATable,
                                                 const QStringList* AINVIDList, const TVClass_ReportCol* AReportCol,
                                                 qint32 ADefaultTrc, const QString& AUnitSystem, double AAngleFactor,
                                                 TVClass_VReportColumn* AResultColumn) const {
  TVClass_TableStructure* structure = ATable ? ATable->GetTableStructure() : nullptr;
  TVClass_ReportColParams* params = AReportCol ? AReportCol->GetColParams() : nullptr;
  if (!structure || !params || !AResultColumn) return;
  const TVClass_TextParams* text = AReportCol->GetTextParams();
  // The default language is only the start value. The text parameters, if there are any, get the
  // language and the base options to adjust, so both are settled before the option sets below are
  // derived from them.
  qint32 language = ADefaultTrc;
  TSVO_TransOpts base;
  if (text) text->PrepareTranslationParams(quint8(ADefaultTrc), language, base);
  TSVO_TransOpts cellOptions = base;
  cellOptions.Include(to_GKtoSymbol);
  cellOptions.Include(to_SymboltoGK);
  // Titles get one option more than cells. It keeps the macros of empty fields in the text, which
  // the repeated title translation in cellSteps depends on.
  TSVO_TransOpts titleOptions = cellOptions;
  titleOptions.Include(to_KeepEmptyFieldMacro);
  const bool rtfTitle = params->UseRTFColumnTitle();
  if (rtfTitle) titleOptions.Include(to_AsRTF);
  // The title starts again from the untranslated column title. The result of an earlier run has
  // its macros already replaced and could not take up new records.
  params->TranslatedTitle = rtfTitle ? params->ColumnTitleRTF() : params->ColumnTitle();
  structure->SetSEPDIN4022Report();
  const QString macro = text ? text->Text() : QString();

  // Without a stored object nothing can be translated: the texts stay as written.
  const auto translate = [&](const QString& AText, const TVClass_Record* ARecord, TSVO_TransOpts AOptions,
                             const TLTO_CalculatedLocTypeVars* AVars) {
    return AVardokObject ? AVardokObject->TRANSLATE_RecordData(AText, language, AUnitSystem, ARecord, structure, AVars,
                                                               AOptions)
                         : AText;
  };
  // Shared tail of both paths. It must run after SetCellText, because a picture cell that is not a
  // document picture takes its document name from the finished cell text.
  const auto cellSteps = [&](TVClass_VReportCell* ACell, const TVClass_Record* ARecord) {
    AReportCol->CalculateCellDesignAndURL(ACell, AVardokObject, ARecord, structure, false);
    // Field macros empty in this record stay in the title for the next one.
    params->TranslatedTitle = translate(params->TranslatedTitle, ARecord, titleOptions, nullptr);
    params->TitleTranslated = true;
    if (params->ReportColumnType() == rpcolt_Picture) {
      ACell->SetCellType(rpct_Picture);
      ACell->SetCellDocumentName(params->PictureType() == kDocumentPicture
                                     ? translate(params->DocumentName(), ARecord, cellOptions, nullptr)
                                     : ACell->CellText());
    }
  };

  const quint16 tabType = structure->Description()->Tab_Type();
  // The report is looked up through the parents of the column and may be null. A layer table
  // without a report is therefore handled like one in an ordinary report.
  const auto* report = static_cast<const TVClass_Report*>(AReportCol->GetParentClass(TVClass_Report::StaticClass()));
  const TVClass_Record* titleRecord = nullptr;
  // In a statistics report even a layer table goes through the record loop, so its cells follow
  // the records and not the layer texts.
  if (IsLayerTable(tabType) && !(report && report->IsReportStatistic())) {
    // The macro calculation for layers needs the object. Without it the column stays without cells
    // and the title stays in its untranslated form.
    if (!AVardokObject) return;
    TSVO_LayerTexts texts;
    auto graphics = TVClass_VardokObjectGraphics::CreateLocal();
    graphics->LAYERS_CalculateMacro(AVardokObject, const_cast<TVClass_Table*>(ATable), ATable->StructureDescriptor(),
                                    language, AUnitSystem, 0, 0, true, cellOptions, macro, AAngleFactor, texts, nullptr);
    // The cell text comes ready from LAYERS_CalculateMacro, so it is not translated again here.
    // The layer record of the same item goes to cellSteps, which keeps design, link and title in
    // step with the text.
    for (qint32 i = 0; i < texts.Count(); ++i) {
      TVClass_VReportCell* cell = AResultColumn->Cells()->AddCell();
      cell->SetCellText(texts.Item(i)->TheText);
      cellSteps(cell, texts.Item(i)->LayerRecord);
    }
    if (texts.Count() > 0) titleRecord = texts.Item(0)->LayerRecord;
  } else {
    const TVClass_FieldDefs* fields = ATable->FieldDefs();
    const double reference = AVardokObject ? AVardokObject->GENDATA_GetElevation() : 0;
    // The display decimals of INVZBEG serve for both depths, so top and bottom are passed on with
    // the same precision.
    const qint32 decimals = fields->GetLayoutUnitSystemDisplayDecimals(fields->FindFieldIndex(QStringLiteral("INVZBEG")));
    const qint32 top = fields->FindFieldIndex(QStringLiteral("INVZBEG"));
    const qint32 bottom = fields->FindFieldIndex(QStringLiteral("INVZEND"));
    const qint32 invid = fields->FindFieldIndex(QStringLiteral("INVID"));
    const QString ownInvid = AVardokObject ? AVardokObject->GetParams()->INVID() : QString();
    // One object serves the whole loop. Table types 8, 31 and 9 set it anew for each record they
    // keep; for other types it is passed on as constructed.
    TLTO_CalculatedLocTypeVars vars;
    for (qint32 i = 0; i < ATable->GetRecordCount(); ++i) {
      const TVClass_Record* record = ATable->GetRecord(i);
      switch (tabType) {
        case 1:
          // The test uses the ID of the object and not a field of the record, so for this table
          // type either all records pass or none does.
          if (AINVIDList && !AINVIDList->contains(ownInvid)) continue;
          break;
        case 8:
        case 31:
          // The continue belongs to the for loop, not to the switch, so a filtered record gets no
          // cell at all. With five records of which two are not in the list, the column has three
          // cells, and a cell index is no longer a record index. A null list switches the filter
          // off.
          if (AINVIDList && !AINVIDList->contains(record->GetValue(invid))) continue;
          vars.SetFILInfo(record->GetValueReal(top), record->GetValueReal(bottom), reference, AAngleFactor, decimals);
          break;
        case 9:
          if (AINVIDList && !AINVIDList->contains(record->GetValue(invid))) continue;
          // Same filter and same arguments as for types 8 and 31, but the values are entered as
          // PRB information instead of FIL information.
          vars.SetPRBInfo(record->GetValueReal(top), record->GetValueReal(bottom), reference, AAngleFactor, decimals);
          break;
        default:
          break;
      }
      TVClass_VReportCell* cell = AResultColumn->Cells()->AddCell();
      cell->SetCellText(translate(macro, record, cellOptions, &vars));
      cellSteps(cell, record);
    }
    // The first record of the table, also when it was skipped.
    if (ATable->GetRecordCount() > 0) titleRecord = ATable->GetRecord(0);
  }
  // Closing pass over the title. With no layer texts or no records there is no title record, and
  // the title stays untranslated.
  if (titleRecord) {
    // Built from cellOptions and not from titleOptions, so to_KeepEmptyFieldMacro is not added
    // here: after the last record no later one could fill a macro that is still open.
    TSVO_TransOpts finalOptions = cellOptions;
    if (rtfTitle) finalOptions.Include(to_AsRTF);
    params->TranslatedTitle = translate(params->TranslatedTitle, titleRecord, finalOptions, nullptr);
  }
}

// Fills the service table through which report code reaches the measurement list. It has to run
// before a report calls one of these entries. The lambdas capture nothing and mostly forward to
// the list they are given, so AList must not be null.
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
    // The options arrive as a bit mask and are unpacked into a set, bit n standing for the enum
    // value n. A mask of 5 (binary 101) includes the values 0 and 2.
    TSVO_InterpretationTypes options;
    for (quint32 bit = 0; bit < 32; ++bit)
      if (AOptions & (1u << bit)) options.Include(TSVO_InterpretationType(bit));
    AList->MakeSummaryTable(AObject, AINVIDType, AINVIDList, ADatTypes, APreSelection, ATableSelection, options,
                            AResultTable, ADataSourceText, AAddSortField, ASortUp);
  };
  s.CalcLV = [](TVClass_MesdataInvidList* AList, TVClass_VardokObject* AObject, TVClass_VQSingleQuery* ASourceQuery,
                quint8 AFrameObjectType, const QString& AFrameObjectID, quint8 AINVIDType, const QStringList& AINVIDList,
                const QStringList& ADatTypes, const TVClass_PreSelection* APreSelection, const QString& ATableSelection,
                TVClass_ListComparison* AListComparison, TVClass_Table* AResultTable) {
    // The frame object type arrives as a plain byte and is cast as it is, so the caller must pass
    // a value of TVQResultObjectType.
    AList->CalcLV(AObject, ASourceQuery, TVQResultObjectType(AFrameObjectType), AFrameObjectID, AINVIDType, AINVIDList,
                  ADatTypes, APreSelection, ATableSelection, AListComparison, AResultTable);
  };
  s.CalcStatistic = [](TVClass_MesdataInvidList* AList, TVClass_VardokObject* AObject, quint8 AINVIDType,
                       const QStringList& AINVIDList, const QStringList& ADatTypes,
                       const TVClass_PreSelection* APreSelection, const QString& ATableSelection,
                       TVClass_ReportStat* AStat, TVClass_Table* AResultTable) {
    AList->CalcStatistic(AObject, AINVIDType, AINVIDList, ADatTypes, APreSelection, ATableSelection, AStat,
                         AResultTable);
  };
  s.CalcStammdatenStatistic = [](TVClass_MesdataInvidList* AList, TVClass_VardokObject* AObject,
                                 const TVClass_Table* ADataTable, TVClass_VQSingleQuery* ASourceQuery,
                                 quint8 AFrameObjectType, const QString& AFrameObjectID,
                                 const QStringList* AINVIDList, const TVClass_PreSelection* APreSelection,
                                 const QString& ATableSelection, TVClass_ReportStat* AStat,
                                 TVClass_Table* AResultTable) {
    AList->CalcStammdatenStatistic(AObject, ADataTable, ASourceQuery, TVQResultObjectType(AFrameObjectType),
                                   AFrameObjectID, AINVIDList, APreSelection, ATableSelection, AStat, AResultTable);
  };
  s.CalcYearStatistic = [](TVClass_MesdataInvidList* AList, quint8 AINVIDType, const QStringList& AINVIDList,
                           const QStringList& ADatTypes, const TVClass_PreSelection* APreSelection,
                           const TVClass_ReportYearStat* AYearStat, TVClass_Table* AResultTable) {
    AList->CalcYearStatistic(AINVIDType, AINVIDList, ADatTypes, APreSelection, AYearStat, AResultTable);
  };
  // Ownership of the returned object goes to the caller. It is handed out as the base type, and
  // GrainReportValues below casts it back.
  s.GetGrainMain = [](TVClass_MesdataInvidList* AList, const QString& AINVID,
                      qint32 AFieldIndex) -> std::unique_ptr<TV_Vardok> { return AList->GetGrainMain(AINVID, AFieldIndex); };
  s.GrainReportValues = [](TV_Vardok* AGrainMain, const QString& AText) {
    // A null pointer or an object of another class gives null here, and the text is then returned
    // unchanged.
    auto* grain = dynamic_cast<TVClass_GrainMain*>(AGrainMain);
    return grain ? grain->CalculateReportValues(AText) : AText;
  };
  s.GrainTemperatureCorrection = [](double AT) { return TVClass_GrainAlluviumAnalysis::Ct(AT); };
}
