// Series of the Piper, Durov, genesis and extended Durov charts from water analyses,
// and the diagram point of one sample for the area classification.

#include <cmath>
#include <exception>
#include <memory>

#include <QDebug>

#include "core/messages.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "model/measurements/measurement_description.h"
#include "core/text_macros.h"
#include "data/objects/vardok_object.h"
#include "data/objects/vardok_object_texts.h"
#include "data/queries/macro_parser.h"
#include "data/queries/query_model.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/hydrochemistry/diag_params.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "graphics/charts/model/hydrochemical_charts.h"
#include "framework/persistent/text_options.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// Handed to every SetValueReal call of the Piper, Durov and genesis points. The extended Durov
// series doesn't use it for its own two values, which it writes with 15 significant digits.
constexpr qint32 kPointDecimals = 6;
// Interpreted for display, not-measured codes as 0, values below the detection limit
// as their amount.
const TSVO_InterpretationTypes kGroundWaterOptions{tsvo_DoInterpret, tsvo_Make8899ToNull, tsvo_NWGToNull};
// The same but keeping the marks below the detection limit.
const TSVO_InterpretationTypes kDurovNOptions{tsvo_DoInterpret, tsvo_Make8899ToNull, tsvo_KeepNWG};

// The label of a sample: the text macro translated against the record rewritten for display.
void AttachTextToGroundWaterChartRecord(TVClass_Record& AInputRecord, TVClass_Record& AAttachRecord,
                                        const TVClass_Table& ASource, const QString& ATextMacro,
                                        const QString& AUnitSystem, TVClass_VardokObject* AVardokObject) {
  // Without the object there is nothing to translate the macro with, so the point keeps its
  // coordinates and its label field stays unset.
  if (!AVardokObject) return;
  // This rewrites the source record in place, so it has to run after the sample's numbers have
  // been read from it.
  AInputRecord.MakeInterpretation(ASource.FieldDefs(), kGroundWaterOptions);
  // A current language of 0 counts as none chosen, and the label then falls back to the language
  // of the object.
  const qint32 current = CurrentTranslateLanguage;
  const qint32 language = current != 0 ? current : AVardokObject->GetLanguageID();
  // Field 2 is the label field in the layout shared by the Piper, Durov and genesis points, which
  // is why their coordinates fill 0 and 1 and then go on at 3.
  AAttachRecord.SetValue(2, AVardokObject->TRANSLATE_RecordData(ATextMacro, language, AUnitSystem, &AInputRecord,
                                                                ASource.GetTableStructure(),
                                                                TSVO_TransOpts{to_UseChar13}));
}

// Whether a formula calculates on the record; AValue its value.
bool RecordValue(const QString& AFormula, const TVClass_Record* ARecord, const TVClass_FieldDefs* AFields,
                 double& AValue) {
  // The parser's own flag isn't enough: a result that is infinite or not a number also counts as a
  // failure. AValue is assigned in either case, so a caller may use it only when the function
  // returns true.
  bool ok = false;
  AValue = TVClass_MacroParser::CalculateRecordFormulaValue(AFormula, ARecord, AFields, ok, 0);
  return ok && std::isfinite(AValue);
}

// The diagram point of a sample read by its plain field names; false when the record
// lies in no table with a structure.
bool ReadPlainSample(TVClass_DiagParams* AParams, const TVClass_Record* AInputRecord) {
  // The check on the table structure comes first because the field definitions taken from the
  // record in the next step belong to that table. On false the parameters are left as they were.
  if (!AParams || !AInputRecord || !AInputRecord->GetTableStructure()) return false;
  // The indices must be set before the values are read through them. A true result only says that
  // the sample was read; whether it gives a point is known after the calculation, from
  // Durchfuehrbar().
  AParams->InitFieldIndices(AInputRecord->GetFieldDefs(), true);
  AParams->SetValuesFromRecord(AInputRecord);
  return true;
}

}  // namespace

// The common path of the Piper, Durov and genesis series. AParams is the shared state: each record
// is loaded into it, ACalculate works on it and AWrite copies its results into the new row. Both
// callbacks must therefore refer to the same parameter object that is passed here. They run only
// inside this call, so the callers can capture their own arguments by reference.
void TVClass_MesdataInvidList::MakeGroundWaterSerie(
    TVClass_VardokObject* AVardokObject, const QString& AUnitSystem, TVClass_VQSingleQuery* ASourceSingleQuery,
    TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID, quint8 AINVIDType,
    const QStringList& AINVIDList, const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
    const QString& ATableSelectionString, const QString& ATextMacro, TVClass_DiagParams* AParams, bool AReadBeforeStep,
    const std::function<void()>& ACalculate, const std::function<void(TVClass_Record& AResult)>& AWrite,
    TVClass_LegendMacros* ALegendMacros, TVClass_Table* AResultTable) const {
  // Samples come either from a single query or from a list of ids, and one of the two must be
  // given. The null check on AParams also covers callers that hand over their chart pointer
  // unchecked, because the callbacks that use it are never reached.
  if (!AParams || !AResultTable || (AINVIDList.isEmpty() && !ASourceSingleQuery)) return;
  auto source = TVClass_Table::CreateLocal();
  MakeSeriesSource(AVardokObject, ASourceSingleQuery, AActFrameObjectType, AActFrameObjectID, AINVIDType, AINVIDList,
                   ADATTYPESList, APreSelection, ATableSelectionString, kGroundWaterOptions, source.get());
  // With no samples, neither the result table nor the legend macros are touched.
  if (source->GetRecordCount() == 0) return;
  const TVClass_FieldDefs* fields = source->FieldDefs();
  // All records share the field definitions of the source table, so one lookup before the loop
  // serves every sample.
  AParams->InitFieldIndices(fields, false);
  for (qint32 i = 0; i < source->GetRecordCount(); ++i) {
    TVClass_Record* record = source->GetRecord(i);
    // The try block sits inside the loop so that a failing sample is logged and the next ones are
    // still processed.
    try {
      // The Durov and genesis series read the sample once more before its step.
      if (AReadBeforeStep) AParams->SetValuesFromRecord(record);
      AParams->SetValuesFromRecord(record);
      ACalculate();
      // The test has to follow the calculation and come before AppendRecord, so that a sample that
      // can't be calculated leaves no empty row behind.
      if (!AParams->Durchfuehrbar()) continue;
      TVClass_Record* point = AResultTable->AppendRecord();
      AWrite(*point);
      // The label comes last because building it rewrites the record that the calculation has
      // read.
      AttachTextToGroundWaterChartRecord(*record, *point, *source, ATextMacro, AUnitSystem, AVardokObject);
    } catch (const std::exception& e) {
      // The message counts records from 1, so the record at index 0 is reported as record 1.
      qWarning().noquote() << QStringLiteral("Water-analysis series: record %1 left out: %2")
                                  .arg(i + 1)
                                  .arg(QString::fromUtf8(e.what()));
    }
  }
  // The legend is resolved while the source table still exists, and it happens even if every
  // sample was skipped. The first id stands for the series only when the samples come from the id
  // list; with a single query the id is passed empty.
  ResolveSeriesLegendTexts(AVardokObject, AUnitSystem, ASourceSingleQuery, AINVIDType,
                           ASourceSingleQuery || AINVIDList.isEmpty() ? QString() : AINVIDList.first(), &ADATTYPESList,
                           APreSelection, QString(), QString(), ALegendMacros, nullptr, source.get());
}

void TVClass_MesdataInvidList::MakePiperSerie(
    TVClass_VardokObject* AVardokObject, const QString& AUnitSystem, TVClass_VQSingleQuery* ASourceSingleQuery,
    TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID, quint8 AINVIDType,
    const QStringList& AINVIDList, const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
    const QString& ATableSelectionString, const QString& ATextMacro, TVClass_VDChartPiper* APiper,
    TVClass_LegendMacros* ALegendMacros, TVClass_Table* AResultTable) const {
  // The parameters belong to the chart, so a missing chart and a chart without parameters end the
  // same way, with no rows written.
  TVClass_DiagParams* params = APiper ? APiper->Params() : nullptr;
  if (!params) return;
  // The false asks for a single read of each sample. Whether the ion balance is used is asked from
  // the chart anew for each sample, inside the callback.
  MakeGroundWaterSerie(
      AVardokObject, AUnitSystem, ASourceSingleQuery, AActFrameObjectType, AActFrameObjectID, AINVIDType, AINVIDList,
      ADATTYPESList, APreSelection, ATableSelectionString, ATextMacro, params, false,
      [&] { params->CalculatePiper(APiper->UseIonBalance()); },
      [&](TVClass_Record& AResult) {
        // One sample fills one row with three points: the cation point in fields 0 and 1, the
        // anion point in 3 and 4, and the Vierstoff point in 5 and 6. Field 2 is left for the
        // label.
        const Piper_Parameter& p = params->PiperResults();
        AResult.SetValueReal(0, p.x_Kation, kPointDecimals);
        AResult.SetValueReal(1, p.y_Kation, kPointDecimals);
        AResult.SetValueReal(3, p.x_Anion, kPointDecimals);
        AResult.SetValueReal(4, p.y_Anion, kPointDecimals);
        AResult.SetValueReal(5, p.x_Vierstoff, kPointDecimals);
        AResult.SetValueReal(6, p.y_Vierstoff, kPointDecimals);
      },
      ALegendMacros, AResultTable);
}

void TVClass_MesdataInvidList::MakeDurovSerie(
    TVClass_VardokObject* AVardokObject, const QString& AUnitSystem, TVClass_VQSingleQuery* ASourceSingleQuery,
    TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID, quint8 AINVIDType,
    const QStringList& AINVIDList, const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
    const QString& ATableSelectionString, const QString& ATextMacro, TVClass_DiagParams* ADurov,
    TVClass_LegendMacros* ALegendMacros, TVClass_Table* AResultTable) const {
  // ADurov isn't checked here because the common method returns on null before it calls either
  // callback.
  MakeGroundWaterSerie(
      AVardokObject, AUnitSystem, ASourceSingleQuery, AActFrameObjectType, AActFrameObjectID, AINVIDType, AINVIDList,
      ADATTYPESList, APreSelection, ATableSelectionString, ATextMacro, ADurov, true, [&] { ADurov->CalculateDurov(); },
      [&](TVClass_Record& AResult) {
        // The third point has no coordinates of its own: it takes its x from the anion point and
        // its y from the cation point. With cations at (1.2, 0.4) and anions at (0.3, 0.8), fields
        // 5 and 6 receive 0.3 and 0.4.
        const Durov_Parameter& d = ADurov->DurovResults();
        AResult.SetValueReal(0, d.x_Kation, kPointDecimals);
        AResult.SetValueReal(1, d.y_Kation, kPointDecimals);
        AResult.SetValueReal(3, d.x_Anion, kPointDecimals);
        AResult.SetValueReal(4, d.y_Anion, kPointDecimals);
        AResult.SetValueReal(5, d.x_Anion, kPointDecimals);
        AResult.SetValueReal(6, d.y_Kation, kPointDecimals);
      },
      ALegendMacros, AResultTable);
}

void TVClass_MesdataInvidList::MakeGeneseSerie(
    TVClass_VardokObject* AVardokObject, const QString& AUnitSystem, TVClass_VQSingleQuery* ASourceSingleQuery,
    TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID, quint8 AINVIDType,
    const QStringList& AINVIDList, const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
    const QString& ATableSelectionString, const QString& ATextMacro, TVClass_DiagParams* AGenese,
    TVClass_LegendMacros* ALegendMacros, TVClass_Table* AResultTable) const {
  MakeGroundWaterSerie(
      AVardokObject, AUnitSystem, ASourceSingleQuery, AActFrameObjectType, AActFrameObjectID, AINVIDType, AINVIDList,
      ADATTYPESList, APreSelection, ATableSelectionString, ATextMacro, AGenese, true,
      [&] { AGenese->CalculateGenese(); },
      [&](TVClass_Record& AResult) {
        // A genesis sample is a single point, so only fields 0 and 1 are written beside the label.
        AResult.SetValueReal(0, AGenese->GeneseResults().x, kPointDecimals);
        AResult.SetValueReal(1, AGenese->GeneseResults().y, kPointDecimals);
      },
      ALegendMacros, AResultTable);
}

// This series has its own loop because its points come from the chart's triangles and formulas
// instead of a TVClass_DiagParams. Problems are reported through the chart's Protokoll text, not
// through the log.
void TVClass_MesdataInvidList::MakeDurovNSerie(
    TVClass_VardokObject* AVardokObject, const QString& AUnitSystem, TVClass_VQSingleQuery* ASourceSingleQuery,
    TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID, quint8 AINVIDType,
    const QStringList& AINVIDList, const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
    const QString& ATableSelectionString, const QString&, TVClass_VDChartDurovN* ADurovN,
    TVClass_LegendMacros* ALegendMacros, TVClass_Table* AResultTable) const {
  if (!ADurovN || !AResultTable || (AINVIDList.isEmpty() && !ASourceSingleQuery)) return;
  // The chart settings are checked before any data is loaded. If they don't pass, the message in
  // Protokoll is the only result and the table stays unchanged.
  if (!ADurovN->CheckParameters()) {
    ADurovN->Protokoll = GetMsgText(10482);
    return;
  }
  auto source = TVClass_Table::CreateLocal();
  MakeSeriesSource(AVardokObject, ASourceSingleQuery, AActFrameObjectType, AActFrameObjectID, AINVIDType, AINVIDList,
                   ADATTYPESList, APreSelection, ATableSelectionString, kGroundWaterOptions, source.get());
  if (source->GetRecordCount() == 0) return;
  // Emptied before the loop, so that a text found here afterwards comes from a record of this run.
  ADurovN->Protokoll.clear();
  const TVClass_FieldDefs* fields = source->FieldDefs();
  const TVClass_VDChartDurovExt* ext = ADurovN->VDChartDurovExt();
  for (qint32 i = 0; i < source->GetRecordCount(); ++i) {
    TVClass_Record* record = source->GetRecord(i);
    // The record is rewritten before the triangles and the formulas read it, so all of them work
    // on the same values.
    record->MakeInterpretation(fields, kDurovNOptions);
    // The row is appended first because the triangles write straight into it. Every failure below
    // must therefore end in the deletion after the loop body's last check.
    TVClass_Record* point = AResultTable->AppendRecord();
    QString error;
    // The top triangle is tried only if the left one succeeded. Both fill the same row, so one
    // success alone isn't a usable point.
    bool written = ADurovN->VDChartTriangleDurovLeft()->AddToResultRecord(error, record, point, fields, false) &&
                   ADurovN->VDChartTriangleDurovTop()->AddToResultRecord(error, record, point, fields, true);
    if (written && ADurovN->UseExt()) {
      double right = 0, bottom = 0;
      // The right formula is calculated first. Once an error is set, the remaining formula is
      // skipped, so the message names the first one that failed.
      for (const auto& [formula, value] : {std::pair{ext->RightFormula(), &right}, {ext->BottomFormula(), &bottom}})
        if (error.isEmpty() && !RecordValue(formula, record, fields, *value))
          error = GetMsgTextFmt(6016, {formula});
      written = error.isEmpty();
      if (written) {
        // The order changes here: the bottom value goes to field 8 and the right value to field 9,
        // although the right one was calculated first.
        point->SetValue(8, QString::number(bottom, 'g', 15));
        point->SetValue(9, QString::number(right, 'g', 15));
      }
    }
    // Each failing record overwrites the text, so after the loop Protokoll holds the error of the
    // last one that reported any.
    if (!error.isEmpty()) ADurovN->Protokoll = error;
    // A record without its point (a formula failed or the shares add up to 0) is dropped.
    if (!written) AResultTable->DeleteRecord(AResultTable->GetRecordCount() - 1);
  }
  // Unlike the common method, this asks for rows in the result table, not in the source, before
  // the legend is resolved.
  if (AResultTable->GetRecordCount() > 0)
    ResolveSeriesLegendTexts(AVardokObject, AUnitSystem, ASourceSingleQuery, AINVIDType,
                             ASourceSingleQuery || AINVIDList.isEmpty() ? QString() : AINVIDList.first(),
                             &ADATTYPESList, APreSelection, QString(), QString(), ALegendMacros, nullptr, source.get());
}

// Gives the Vierstoff point of one sample. PlotX and PlotY are written only on success, so the
// caller has to preset them to values it can recognise as "no point".
void TVClass_MesdataInvidList::AreaClassification_Piper(TVClass_DiagParams* APiper, const TVClass_Record* AInputRecord,
                                                        double& PlotX, double& PlotY) {
  if (!ReadPlainSample(APiper, AInputRecord)) return;
  // The ion balance is fixed to true here, while the chart series takes it from the chart's
  // setting.
  APiper->CalculatePiper(true);
  if (!APiper->Durchfuehrbar()) return;
  PlotX = APiper->PiperResults().x_Vierstoff;
  PlotY = APiper->PiperResults().y_Vierstoff;
}

// Works like the Piper variant, including the untouched outputs on failure. The point is the same
// pairing that the Durov series writes to fields 5 and 6: x of the anions with y of the cations.
void TVClass_MesdataInvidList::AreaClassification_Durov(TVClass_DiagParams* ADurov, const TVClass_Record* AInputRecord,
                                                        double& PlotX, double& PlotY) {
  if (!ReadPlainSample(ADurov, AInputRecord)) return;
  ADurov->CalculateDurov();
  if (!ADurov->Durchfuehrbar()) return;
  PlotX = ADurov->DurovResults().x_Anion;
  PlotY = ADurov->DurovResults().y_Kation;
}
