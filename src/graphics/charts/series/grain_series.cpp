// The grain curve of a sample for the grain-size chart, the values of the single
// charts, and the measurement references of variable graphic texts.

#include <exception>
#include <memory>

#include "framework/classes/translation_types.h"
#include "core/matching.h"
#include "core/text_macros.h"
#include "core/messages.h"
#include "core/text_search.h"
#include "data/objects/macro_text.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/vardok_object.h"
#include "data/objects/vardok_object_texts.h"
#include "data/queries/query_model.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "drawing/poly_points.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/timelines/grainsize/grain_analysis.h"
#include "graphics/timelines/grainsize/grain_calcs.h"
#include "graphics/timelines/grainsize/grain_configuration.h"
#include "model/dictionaries/unit_system.h"
#include "framework/persistent/text_options.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// Shared by the grain curve and by SMP(n) sources, so both look for samples in the same table of
// the object.
constexpr qint32 kSampleTableType = 9;

QString GrainDataType() { return QString::fromUtf16(TVClass_MeasurementDescription::SystemDataTypeDescriptor); }

// The INVID field of record ANumber (1-based) of the object's table of that type; empty when there is none.
QString RecordINVID(const TVClass_VardokObject* AObject, qint32 ATableType, qint32 ANumber) {
  // Numbers in a source count from 1 while GetRecord counts from 0: FIL(3) reads record index 2.
  // Zero, a negative number or one past the end gives an empty string, as a missing table does.
  const TVClass_Table* table = AObject->TABLES_FindTableByType(ATableType);
  if (!table || ANumber < 1 || ANumber > table->GetRecordCount()) return QString();
  return table->GetRecord(ANumber - 1)->GetValue(QStringLiteral("INVID"));
}

// The measuring point a source part names: "LOC" the object itself, "FIL(n)" its
// filter n, "SMP(n)" its sample n; empty for any other source.
QString SourceINVID(const TVClass_VardokObject* AObject, const QString& ASource) {
  if (!AObject) return QString();
  const QString name = StrCopyBefore(ASource, u'(', true).trimmed();
  if (name == u"LOC") return AObject->GetParams()->INVID();
  // For "SMP(2)" open is 3 and close is 5, so one character from position 4 is read as the number
  // 2. Without a bracket open is -1 and the check below ends the search.
  const qsizetype open = ASource.indexOf(u'(');
  const qsizetype close = ASource.indexOf(u')', open + 1);
  if (open < 0 || close < 0) return QString();
  bool ok = false;
  const qint32 number = ASource.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
  // Empty brackets or text that is no whole number name no record, so "SMP(x)" yields an empty
  // INVID instead of falling back to a first sample.
  if (!ok) return QString();
  if (name == u"FIL") return RecordINVID(AObject, AObject->WELL_GetFILTabType(), number);
  if (name == u"SMP") return RecordINVID(AObject, kSampleTableType, number);
  return QString();
}

// The unit of the field in the language: "~US" its symbol, "~UL" its long name.
QString UnitText(const TVClass_FieldDef* AField, const QString& AModifier, qint32 ATranslateLanguage) {
  // Case does not matter here. A modifier other than these two gives an empty text, which
  // ResolveGrfMeasurement still reports as resolved, so the reference then disappears from the
  // graphic text.
  const bool shortName = AModifier.compare(QLatin1String("~US"), Qt::CaseInsensitive) == 0;
  if (!shortName && AModifier.compare(QLatin1String("~UL"), Qt::CaseInsensitive) != 0) return QString();
  const QString unit = AField->Field_Unit();
  const TVClass_VUnitSystem* system = VardokUnitSystem.get();
  // Without a unit system the unit is returned exactly as the field holds it, untranslated and the
  // same for both modifiers.
  if (!system) return unit;
  const TResourceLanguage language =
      VardokTranslationTypes ? VardokTranslationTypes->GetTranslationTypeResourceLanguage(quint16(ATranslateLanguage))
                             : CurrentUILanguage;
  return shortName ? system->GetUnitSymbolShortname(unit, BuildLocalizeLanguageString, language)
                   : system->GetUnitSymbolLongname(unit, BuildLocalizeLanguageString, language);
}

}  // namespace

// Fills the result table, curve areas, poly curve and legend texts for one sample. AINVID must
// belong to a sample record of AVardokObject; if the sample, its data type or the grain object
// cannot be found, the function returns before it writes to these outputs.
void TVClass_MesdataInvidList::MakeGrainSerie(TVClass_VardokObject* AVardokObject, const QString& AUnitSystem,
                                              const QString& ADatabaseName, const QString& AINVID,
                                              const QString& /*ATextMacro: grain curves carry no point labels*/,
                                              TVClass_LegendMacros* ALegendMacros, TVClass_Table* AResultTable,
                                              TVClass_GrainConfCurveAreas* ACurveAreas, TVClass_PolyCurve* APolyCurve,
                                              bool ADrawSum) {
  if (!AVardokObject) return;
  const TVClass_Table* samples = AVardokObject->TABLES_FindTableByType(kSampleTableType);
  const TVClass_Record* sample = samples ? samples->FindRecordByINVID(AINVID) : nullptr;
  if (!sample) return;
  const QString g78 = GrainDataType();
  // Loads just this sample and the one data type, ahead of the creation of the grain object that
  // delivers the curve.
  LoadDataGraphic(ADatabaseName, {AINVID}, {g78}, {}, QString());
  const TVClass_MeasurementDataType* type = FMesDescription ? FMesDescription->DATATYPE_ROOT_FindDataType(g78) : nullptr;
  if (!type) return;
  const std::unique_ptr<TVClass_GrainMain> grain =
      GetGrainMain(AINVID, type->FIELDDEFS_DATTYPE_FindFieldIndex(QStringLiteral("GRZRESULT")));
  if (!grain) return;

  // The setup is obtained from grain, which is released when the function ends, so the pointer
  // must not be kept beyond this call.
  const TVClass_GrainChartSetup* setup = grain->GetGrainChartSetup();
  if (ACurveAreas) ACurveAreas->AssignClass(setup->GetCurveAreas());
  if (APolyCurve) APolyCurve->AssignClass(setup->GetPolyCurve());
  grain->GetMessVals(AResultTable, ADrawSum);
  if (!ALegendMacros) return;

  // Serves only as the work table of the next call; nothing below reads it.
  auto work = TVClass_Table::CreateLocal();
  ResolveSeriesLegendTexts(AVardokObject, AUnitSystem, nullptr, kSampleTableType, AINVID, nullptr, nullptr, QString(),
                           QString(), ALegendMacros, nullptr, work.get());
  const qint32 language = CurrentTranslateLanguage.load();
  // Starts from the macro itself, not from the present LegendText, so any text already there is
  // replaced. The sample record supplies the field values.
  for (qint32 i = 0; i < ALegendMacros->Count(); ++i)
    if (TVClass_LegendMacro* m = ALegendMacros->Item(i))
      m->LegendText = AVardokObject->TRANSLATE_RecordData(m->GetMacro(), language, AUnitSystem, sample,
                                                          samples->GetTableStructure(),
                                                          TSVO_TransOpts{to_UseChar13, to_WithOutCalc});
  // These two steps work on the texts that the loop above has put into the macros, so they have to
  // stay behind it.
  grain->GetGrainCalcs()->CalculateLegendMacros(ALegendMacros, setup->Interpolation(), setup->StorageTypeBeyer());
  grain->CalculateLegendMacros(ALegendMacros);
  // The last pass takes LegendText as its input, not the macro. Moved further up, it would miss
  // what the grain calculations contribute.
  for (qint32 i = 0; i < ALegendMacros->Count(); ++i)
    if (TVClass_LegendMacro* m = ALegendMacros->Item(i))
      m->LegendText = AVardokObject->TRANSLATE_GeneralData(m->LegendText, language, AUnitSystem, TSVO_TransOpts{});
}

void TVClass_MesdataInvidList::CalculateSingleChartsValues(
    TVClass_VardokObject* VardokObject, TVClass_VQSingleQuery* SourceSingleQuery,
    TVQResultObjectType ActFrameObjectType, const QString& ActFrameObjectID, quint8 INVIDType,
    const QStringList& INVIDList, const QStringList& DATTYPESList, const TVClass_PreSelection* PreSelection,
    const QString& TableSelectionString, TVClass_SingleChartParams* AParamList, TVClass_Table* ResultTable) const {
  // Either a list of INVIDs or a query is enough as the source. With neither, the result table
  // stays untouched.
  if (!AParamList || !ResultTable || (INVIDList.isEmpty() && !SourceSingleQuery)) return;
  // The work table is freed on every path.
  auto work = TVClass_Table::CreateLocal();
  MakeSeriesSource(VardokObject, SourceSingleQuery, ActFrameObjectType, ActFrameObjectID, INVIDType, INVIDList,
                   DATTYPESList, PreSelection, TableSelectionString, {}, work.get());
  if (work->GetRecordCount() == 0) return;
  // True ends the work here: the result table then gets no row per source record from the loop
  // below.
  if (AParamList->PrepareStatisticTable(work.get(), ResultTable)) return;
  for (qint32 i = 0; i < work->GetRecordCount(); ++i) {
    // The parameter list holds the values of one record at a time, so they must be attached to the
    // new row before the next record is read. Three source records append three rows in the same
    // order.
    AParamList->SetValuesFromRecord(work->GetRecord(i), work->FieldDefs());
    AParamList->AttachResultsToRecord(ResultTable->AppendRecord());
  }
}

// Replaces each $...$ reference that can be resolved, directly in AMacro, from left to right.
// Positions refer to the plain text, and Replace carries the change into the text, RTF or not.
// References that cannot be resolved stay as written.
void TVClass_MesdataInvidList::MakeGrfText(TVClass_VardokObject* VardokObject, const TVClass_Table* OptionalDataTable,
                                           const QString& DatabaseName, const QString& AINVID, bool AsRTF,
                                           qint32 TranslateLanguage, QString& AMacro) {
  if (AMacro.isEmpty()) return;
  TMacroText text(AMacro, AsRTF);
  qsizetype from = 0;
  for (;;) {
    const qsizetype open = text.Plain().indexOf(u'$', from);
    if (open < 0) break;
    // A single $ without a partner ends the scan, and the rest of the text is kept unchanged.
    const qsizetype close = text.Plain().indexOf(u'$', open + 1);
    if (close < 0) break;
    // Both $ signs belong to the reference: with open at 2 and close at 4 it is 3 characters long,
    // and all 3 are replaced.
    const QString reference = text.Plain().mid(open, close - open + 1);
    QString value;
    if (ResolveGrfReference(VardokObject, OptionalDataTable, DatabaseName, AINVID, TranslateLanguage, reference,
                            value)) {
      text.Replace(open, reference.size(), value);
      // Continues behind the inserted value, so a $ inside it is not taken for a new reference.
      // With open at 2 and the value "12.5" the scan resumes at 6; close is no longer valid after
      // the replacement.
      from = open + value.size();
    } else {
      // Skips the closing $ too; otherwise it would be read as the opening sign of the next
      // reference and shift all later pairs.
      from = close + 1;
    }
  }
  AMacro = text.Result();
}

// False leaves the reference standing in the text, while true with an empty AText removes it.
// Callers must keep the two apart.
bool TVClass_MesdataInvidList::ResolveGrfReference(TVClass_VardokObject* AVardokObject,
                                                   const TVClass_Table* AOptionalDataTable,
                                                   const QString& ADatabaseName, const QString& AINVID,
                                                   qint32 ATranslateLanguage, const QString& AReference,
                                                   QString& AText) {
  QString name, prefix, suffix, modifier, condition;
  bool percent = false;
  if (!StrParseMacroReference(AReference, name, prefix, suffix, modifier, condition, percent)) return false;
  AText.clear();
  // A given data table is the only source: the name must be one of its fields, and a failed lookup
  // does not fall back to the measurements.
  if (AOptionalDataTable) {
    QString function, argument;
    if (!StrParseStatisticFunction(modifier, function, argument)) return false;
    const qint32 field = AOptionalDataTable->FindFieldIndex(name);
    const TVClass_FieldDef* def = field >= 0 ? AOptionalDataTable->FieldDefs()->FieldDef(field) : nullptr;
    if (!def) return false;
    AText = AOptionalDataTable->CalculateStatisticMacro(def, field, function, argument, nullptr);
  } else if (!ResolveGrfMeasurement(AVardokObject, ADatabaseName, AINVID, ATranslateLanguage, name, modifier,
                                    AText)) {
    return false;
  }
  // Prefix and suffix appear only around a value. Prefix "ca. ", value "5" and suffix " m" give
  // "ca. 5 m"; an empty value leaves nothing, not a lone unit.
  if (!AText.isEmpty()) AText = prefix + AText + suffix;
  return true;
}

// Reads names of the form source.type:field, where the source is optional. The modifier then picks
// one of three ways: a unit text, a template with tags, or a statistic over the loaded values.
bool TVClass_MesdataInvidList::ResolveGrfMeasurement(TVClass_VardokObject* AVardokObject,
                                                     const QString& ADatabaseName, const QString& AINVID,
                                                     qint32 ATranslateLanguage, const QString& AName,
                                                     const QString& AModifier, QString& AText) {
  const qsizetype colon = AName.indexOf(u':');
  if (colon < 0 || !FMesDescription) return false;
  // Upper case lets "smp(2)" match the names compared in SourceINVID. The left part "SMP(2).ABC"
  // splits at its first dot into source "SMP(2)" and data type "ABC".
  const QString left = AName.left(colon).toUpper();
  const QString field = AName.mid(colon + 1).toUpper();
  if (left.isEmpty() || field.isEmpty()) return false;
  const qsizetype dot = left.indexOf(u'.');
  const QString source = dot < 0 ? QString() : left.left(dot);
  const QString dataType = dot < 0 ? left : left.mid(dot + 1);

  // A unit comes from the measurement description alone, so this way needs no measuring point and
  // loads no data; a source in the name has no effect.
  if (AModifier.startsWith(u'~')) {
    const TVClass_MeasurementDataType* type = FMesDescription->DATATYPE_COMPLEX_FindDataType(dataType);
    const TVClass_FieldDef* def = type ? type->MESPARAM_DATTYPE_FindFieldDef(field) : nullptr;
    if (!def) return false;
    AText = UnitText(def, AModifier, ATranslateLanguage);
    return true;
  }
  if (AModifier.contains(QLatin1String("<#"))) {
    // The template's tags are the stored object's: without one they stay unresolved.
    if (!AVardokObject) return false;
    // The producer gets type and field without the source. Its handler captures the object
    // pointer, which is sufficient because the producer ends with this block.
    TVardokTranslateCOREProducer producer(dataType + u':' + field, transpt_ParamExt);
    producer.OnHTMLTag = [AVardokObject](TVardokTranslateCOREProducer* S, const QString& T, const QStringList& P,
                                         QString& R) { AVardokObject->TRANSLATE_OnMacroText(S, T, P, R); };
    AText = producer.ContentFromString(AModifier);
    return true;
  }

  QString function, argument;
  if (!StrParseStatisticFunction(AModifier, function, argument)) return false;
  // A named source takes precedence, then AINVID, then the object itself. If a named source finds
  // no record, the reference stays unresolved rather than showing values of another measuring
  // point.
  QString invid;
  if (!source.isEmpty())
    invid = SourceINVID(AVardokObject, source);
  else if (!AINVID.isEmpty())
    invid = AINVID;
  else if (AVardokObject)
    invid = AVardokObject->GetParams()->INVID();
  if (invid.isEmpty()) return false;
  const TVClass_MeasurementDataType* type = FMesDescription->DATATYPE_ROOT_FindDataType(dataType);
  // Set by the field lookup; the statistic below needs both the definition and its column, so a
  // missing one ends the attempt before data is loaded.
  qint32 column = -1;
  const TVClass_FieldDef* def = type ? type->FIELDDEFS_DATTYPE_FindFieldDef(field, column) : nullptr;
  if (!def || column < 0) return false;
  // The measuring point may differ from AINVID when a source is named, so its data is requested
  // here before GetInvidMesdataData looks for it.
  LoadDataGraphic(ADatabaseName, {invid}, {dataType}, {}, QString());
  const TVClass_DBData_Measurements* data = GetInvidMesdataData(invid);
  const TVClass_DBData_DataType* entry = data ? data->DBData_DataTypes()->FindMesdataDataType(dataType) : nullptr;
  const TVClass_Table* records = entry ? entry->LoadedDataTypeTable.get() : nullptr;
  // Nothing loaded: an empty text, yet the reference counts as resolved.
  if (records && records->GetRecordCount() > 0)
    AText = records->CalculateStatisticMacro(def, column, function, argument, nullptr);
  return true;
}
