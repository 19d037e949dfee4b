// Point tables of chart series built from the measurement-data cache or a query result.

#include <algorithm>
#include <exception>
#include <cmath>
#include <memory>

#include <QDebug>
#include <QRegularExpression>

#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/vardok_object.h"
#include "data/objects/vardok_object_texts.h"
#include "core/text_macros.h"
#include "graphics/reports/legend_macros.h"
#include "model/measurements/measurement_description.h"
#include "data/queries/macro_parser.h"
#include "data/queries/query_model.h"
#include "core/process_values.h"
#include "graphics/charts/chart_kinds.h"
#include "graphics/charts/mesdata_invid_list.h"
#include "graphics/charts/model/chart_definition.h"
#include "graphics/charts/model/schoeller_chart.h"
#include "graphics/reports/table_selection.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/real_numbers.h"
#include "graphics/logs/chart_parameter.h"
#include "graphics/logs/value_axis.h"
#include "model/measurements/dynamic_measurement_data.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/field_def.h"
#include "framework/persistent/text_options.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// Loads source rows, evaluates the axis formulas on each and appends one record per usable row to
// the result table. MakeSeriesSource chooses between a query result and the summary table, and
// MakeTimeOrderedSource adds a sorted time stamp on which the Stiff chart, histogram and box plot
// rely. MakeInterpretation rewrites a row in place, so labels read a copy taken before it. Apart
// from Schoeller pairs, series points keep their two coordinates in columns 0 and 1 and the label
// in column 2. Legend texts are resolved last, because that step may add rows to an empty source.
constexpr qint32 kPointDecimals = 6;
// Time lines keep more decimals than the other points because column 0 holds a time stamp.
// MakeTimeOrderedSource stores its compare field with 8 decimals too.
constexpr qint32 kTimeLineDecimals = 8;

// A formula prepared once over the source table's fields and evaluated per record.
class TRecordFormula {
 public:
  // Parsing happens once here and not per record. The records passed to Value must therefore come
  // from the table whose fields were given.
  TRecordFormula(const QString& AFormula, const TVClass_FieldDefs* AFields, TFormulaCalculationOptions AOptions = 0)
      : FParser(TVClass_MacroParser::CreateLocal()) {
    FParser->InitializeRecordFormula(AFormula, AFields, AOptions);
  }
  // AValue is overwritten even when the calculation fails, so the result counts only when the
  // return value is true.
  bool Value(const TVClass_Record* ARecord, double& AValue) {
    bool ok = false;
    AValue = FParser->CalculateRecordFormula(ARecord, ok);
    return ok;
  }

 private:
  std::unique_ptr<TVClass_MacroParser> FParser;
};

// The field "$FIELD$" names among AFields; -1 when the text is anything else.
qint32 FieldReference(const QString& AText, const TVClass_FieldDefs* AFields) {
  // The count of dollar signs separates a plain reference from a formula: "$A$" gives field A,
  // while "$A$+$B$" starts and ends with a dollar sign but has four of them and returns -1. "$$"
  // is too short to name anything.
  const QString text = AText.trimmed();
  if (text.size() > 2 && text.startsWith(u'$') && text.endsWith(u'$') && text.count(u'$') == 2)
    return AFields->FindFieldIndex(text.mid(1, text.size() - 2));
  return -1;
}

// An axis or parameter value: "$FIELD$" naming a field of the source reads it as a
// number; any other text is a formula over the record.
class TRecordValue {
 public:
  // FField is declared before FFormula and so is set first, which the constructor body relies on.
  // A reference whose field is not found becomes a formula as well, and failing is then left to
  // the parser. The options reach the formula path alone.
  TRecordValue(const QString& AText, const TVClass_FieldDefs* AFields, TFormulaCalculationOptions AOptions = 0)
      : FField(FieldReference(AText, AFields)) {
    if (FField < 0) FFormula = std::make_unique<TRecordFormula>(AText, AFields, AOptions);
  }
  // Exactly one of the two paths is active for the lifetime of the object. The field path skips
  // the parser, and it turns away infinite and NaN contents besides unreadable ones.
  bool Value(const TVClass_Record* ARecord, double& AValue) {
    if (FFormula) return FFormula->Value(ARecord, AValue);
    bool ok = false;
    AValue = ARecord->GetValueReal(FField, ok);
    return ok && std::isfinite(AValue);
  }

 private:
  qint32 FField;
  std::unique_ptr<TRecordFormula> FFormula;
};

// The system's translation language; automatic means the object's own.
qint32 TranslationLanguage(const TVClass_VardokObject* AObject) {
  // The value 0 stands for automatic. The object is read in that case, so it must not be null.
  const qint32 language = CurrentTranslateLanguage;
  return language != 0 ? language : AObject->GetLanguageID();
}

// The label of a point: the text macro translated against the record.
QString PointLabel(TVClass_VardokObject* AObject, const QString& ATextMacro, const QString& AUnitSystem,
                   const TVClass_Record* ARecord, const TVClass_Table& ASource, qint32 ALanguage = 0) {
  // A language of 0 means the caller has no wish of its own and TranslationLanguage decides. The
  // record must have the structure of ASource, since its fields are resolved through that table.
  return AObject->TRANSLATE_RecordData(ATextMacro, ALanguage != 0 ? ALanguage : TranslationLanguage(AObject),
                                       AUnitSystem, ARecord, ASource.GetTableStructure(),
                                       TSVO_TransOpts{to_UseChar13});
}

// Replaces, ignoring case, "$<placeholder>LONG$", "...SHORT$" and "...UNIT$" for each
// placeholder stem by the long name, the name behind its data-type prefix and the unit
// of the source field the parameter text references; nothing when it names no field.
void ReplaceParameterNames(QString& AText, const QString& AParameter, const TVClass_Table& ASource,
                           std::initializer_list<const char*> AStems) {
  // Leaves the text untouched when the parameter is not a single macro reference or names an
  // unknown field; the placeholders then stay visible to the later translation.
  QString name, prefix, suffix, modifier, condition;
  bool percent = false;
  if (!StrParseMacroReference(AParameter.trimmed(), name, prefix, suffix, modifier, condition, percent)) return;
  const TVClass_FieldDef* field = ASource.FieldDefs()->FindFieldDef(name);
  if (!field) return;
  for (const char* stem : AStems) {
    // The searched text has a percent sign behind the dollar sign: the stem MESPARAM leads to
    // "$%MESPARAMLONG$", "$%MESPARAMSHORT$" and "$%MESPARAMUNIT$".
    const QString s = QLatin1String("$%") + QLatin1String(stem);
    AText.replace(s + QLatin1String("LONG$"), field->Field_Long(), Qt::CaseInsensitive);
    AText.replace(s + QLatin1String("SHORT$"), field->GetFieldNameAfterDoppelpunkt(), Qt::CaseInsensitive);
    AText.replace(s + QLatin1String("UNIT$"), field->Field_Unit(), Qt::CaseInsensitive);
  }
}

// The data sequences an XY chart's formulas reference: each "$...$" without its ">DS:".
QStringList DataSequenceNames(const QString& AXFormula, const QString& AYFormula) {
  // Matching consumes both dollar signs, so the text between two references is not taken for a
  // name. "$>DS:A$/$B$" gives A and B. The expression is static and compiled once.
  static const QRegularExpression ref(QStringLiteral("\\$([^$]+)\\$"));
  QStringList names;
  for (const QString& formula : {AXFormula, AYFormula})
    for (auto it = ref.globalMatch(formula); it.hasNext();) {
      QString name = it.next().captured(1).trimmed();
      // The prefix is four characters long, hence mid(4). The comparison ignoring case below keeps
      // the first spelling, so a sequence used in both formulas is loaded once.
      if (name.startsWith(QLatin1String(">DS:"), Qt::CaseInsensitive)) name = name.mid(4).trimmed();
      if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive)) names << name;
    }
  return names;
}

// A measurement field of a summary row read as a number, as the series reads it once
// the row is interpreted for drawing: a missing-value code (-77, -88, -99, -66) of a
// parameter that allows no negatives counts as 0, a value below the detection limit
// stays negative. Read straight from the loaded record, no row copied or rewritten.
class TPlainFieldNumber {
 public:
  // The field is examined once and the decision kept in FCodes, so that reading a record needs no
  // look at its definition.
  TPlainFieldNumber(const TVClass_FieldDefs* AFields, qint32 AField) : FField(AField) {
    const TVClass_FieldDef* def = AFields->FieldDef(AField);
    // Interpretation concerns numeric fields named "DTD:NAME" only.
    FCodes = def && def->IsNumeric() && def->Field_Name().indexOf(QLatin1Char(':')) == 3 &&
             !def->MesParamNegativeAllowed();
  }
  bool Value(const TVClass_Record* ARecord, double& AValue) const {
    // What the text reads as, without making the text of a number kept as such.
    bool ok = false;
    // Unreadable or empty content is reported through ok and must not be used as a number.
    AValue = ARecord->GetValueReal(FField, ok);
    if (!ok) return false;
    // The test for a negative number comes first, so ordinary values skip the rounding. With
    // FCodes set, -99 becomes 0, while -5 matches no code and stays -5.
    if (FCodes && CompareReals(AValue, 0.0) < 0) {
      qint64 code = 0;
      TryRound(AValue, code);
      if (code == -77 || code == -88 || code == -99 || code == -66) AValue = 0;
    }
    return std::isfinite(AValue);
  }

 private:
  qint32 FField;
  bool FCodes;
};

}  // namespace

// Fills LegendText of every macro in both lists, either of which may be null. It runs in two
// stages: axis placeholders are replaced by field names first, then the resulting text is
// translated against the first source record. The source table may gain rows on the way, so
// callers must have finished reading points.
void TVClass_MesdataInvidList::ResolveSeriesLegendTexts(TVClass_VardokObject* AVardokObject, const QString& AUnitSystem,
                                                        TVClass_VQSingleQuery* ASourceSingleQuery, quint8 AINVIDType,
                                                        const QString& AINVID, const QStringList* ADATTYPESList,
                                                        const TVClass_PreSelection*, const QString& AXParam,
                                                        const QString& AYParam, TVClass_LegendMacros* ALegendMacros1,
                                                        TVClass_LegendMacros* ALegendMacros2,
                                                        TVClass_Table* ASourceTable) const {
  if (!AVardokObject || !ASourceTable) return;
  for (TVClass_LegendMacros* macros : {ALegendMacros1, ALegendMacros2}) {
    for (qint32 i = 0; macros && i < macros->Count(); ++i) {
      TVClass_LegendMacro* macro = macros->Item(i);
      if (!macro) continue;
      // Starts again from the macro each time, so a repeated call does not work on text that was
      // already resolved.
      macro->LegendText = macro->GetMacro();
      // A language set on the macro itself wins over the system's and the object's.
      const qint32 language = macro->Translation() != 0 ? macro->Translation() : TranslationLanguage(AVardokObject);
      // The X parameter answers to two stems, MESPARAM and XAXISPARAM, so charts with a single
      // parameter can pass it as X. An empty parameter replaces nothing.
      ReplaceParameterNames(macro->LegendText, AXParam, *ASourceTable, {"MESPARAM", "XAXISPARAM"});
      ReplaceParameterNames(macro->LegendText, AYParam, *ASourceTable, {"YAXISPARAM"});
      // A series without rows still names its id's master data.
      if (ASourceTable->GetRecordCount() == 0 && !ASourceSingleQuery && ADATTYPESList)
        MakeSummaryTableForInvid(AVardokObject, AINVIDType, AINVID, *ADATTYPESList, nullptr, QString(),
                                 {tsvo_AddEmptyMesDS}, ASourceTable);
      // Record 0 stands for the whole series. If the table is still empty, the legend keeps the
      // text with the parameter names replaced.
      if (ASourceTable->GetRecordCount() > 0)
        macro->LegendText = PointLabel(AVardokObject, macro->LegendText, AUnitSystem, ASourceTable->GetRecord(0),
                                       *ASourceTable, language);
    }
  }
}

// The single place where the series methods choose their source. Data types, ids and
// interpretation options matter to the summary table alone; the query is driven by the frame
// object instead.
void TVClass_MesdataInvidList::MakeSeriesSource(TVClass_VardokObject* AVardokObject,
                                                TVClass_VQSingleQuery* ASourceSingleQuery,
                                                TVQResultObjectType AActFrameObjectType,
                                                const QString& AActFrameObjectID, quint8 AINVIDType,
                                                const QStringList& AINVIDList, const QStringList& ADATTYPESList,
                                                const TVClass_PreSelection* APreSelection,
                                                const QString& ATableSelectionString,
                                                TSVO_InterpretationTypes AOptions, TVClass_Table* ASource) const {
  if (ASourceSingleQuery)
    ASourceSingleQuery->GetActFrameResult(AActFrameObjectType, AActFrameObjectID, APreSelection,
                                          ATableSelectionString, {}, ASource);
  else
    MakeSummaryTable(AVardokObject, AINVIDType, AINVIDList, ADATTYPESList, APreSelection, ATableSelectionString,
                     AOptions, ASource);
}

// Turns three formula values per row into a point of a triangular diagram. Points are appended and
// rows already in the result table stay, so one table can collect several calls.
void TVClass_MesdataInvidList::MakeTriangleSerie(
    TVClass_VardokObject* AVardokObject, const QString& AUnitSystem, TVClass_VQSingleQuery* ASourceSingleQuery,
    TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID, quint8 AINVIDType,
    const QStringList& AINVIDList, const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
    const QString& ATableSelectionString, const QString& ALeftEdge, const QString& AUpperEdge,
    const QString& ARightEdge, const QString& ATextMacro, TVClass_LegendMacros* ALegendMacros,
    TVClass_Table* AResultTable) const {
  if (!AResultTable || (AINVIDList.isEmpty() && !ASourceSingleQuery)) return;
  auto source = TVClass_Table::CreateLocal();
  MakeSeriesSource(AVardokObject, ASourceSingleQuery, AActFrameObjectType, AActFrameObjectID, AINVIDType, AINVIDList,
                   ADATTYPESList, APreSelection, ATableSelectionString, {}, source.get());
  const TVClass_FieldDefs* fields = source->FieldDefs();
  // The formulas are prepared over the fields of the loaded source, so this has to follow
  // MakeSeriesSource.
  TRecordFormula left(ALeftEdge, fields), upper(AUpperEdge, fields), right(ARightEdge, fields);
  const bool labels = AVardokObject && !ATextMacro.isEmpty();
  for (qint32 i = 0; i < source->GetRecordCount(); ++i) {
    TVClass_Record* record = source->GetRecord(i);
    try {
      // The label reads the record as stored, only interpreted for display.
      std::unique_ptr<TV_Vardok> copy = labels ? record->CreateCopy() : nullptr;
      auto* labelRecord = static_cast<TVClass_Record*>(copy.get());
      if (labelRecord) labelRecord->MakeInterpretation(fields, {tsvo_DoInterpret});
      // Rewrites the record in place. The copy for the label has to be taken before, or the label
      // would show values already changed for calculation.
      record->MakeInterpretation(fields, {tsvo_DoInterpret, tsvo_Make8899ToNull, tsvo_KeepNWG});
      double l = 0, u = 0, r = 0;
      // A row needs all three parts: with one missing, the shares of the other two would be wrong.
      if (!left.Value(record, l) || !upper.Value(record, u) || !right.Value(record, r)) continue;
      // The parts are scaled to their sum, so the inputs need not add up to 100. A sum of 0 has no
      // shares and would divide by zero.
      const double sum = l + u + r;
      if (sum == 0 || !std::isfinite(sum)) continue;
      // A triangle of side 1: pure L at the lower left, pure R at the lower right, pure U at the apex.
      const double x = r / sum + (u / sum) * 0.866 / 1.732;
      const double y = (u / sum) * 0.866;
      TVClass_Record* point = AResultTable->AppendRecord();
      point->SetValueReal(0, x, kPointDecimals);
      point->SetValueReal(1, y, kPointDecimals);
      if (labelRecord) point->SetValue(2, PointLabel(AVardokObject, ATextMacro, AUnitSystem, labelRecord, *source));
    } catch (const std::exception& e) {
      qWarning().noquote() << QStringLiteral("Triangle series: record %1 left out: %2")
                                  .arg(i + 1)
                                  .arg(QString::fromUtf8(e.what()));
    }
  }
  // One legend serves the whole series, so the first id represents the list. With a query the id
  // stays empty and the query's rows supply the names.
  ResolveSeriesLegendTexts(AVardokObject, AUnitSystem, ASourceSingleQuery, AINVIDType,
                           ASourceSingleQuery || AINVIDList.isEmpty() ? QString() : AINVIDList.first(), &ADATTYPESList,
                           APreSelection, QString(), QString(), ALegendMacros, nullptr, source.get());
}

namespace {

constexpr qint32 kDynamicMeasurementDataTableType = 37;

// A copy of the dynamic result table the X formula names, its fields named as the
// formulas address them, reduced to the selection; nil without such a table.
std::unique_ptr<TVClass_Table> DynamicMeasurementSource(const TVClass_VardokObject* AObject, const QString& AXFormula,
                                                        const QString& ASelection) {
  // Each step may end without a result: no object, no table of this type, class data of another
  // kind, or no table that fits the X formula. All of them lead to a null return, and the caller
  // then adds no points.
  const TVClass_Table* holder = AObject ? AObject->TABLES_FindTableByType(kDynamicMeasurementDataTableType) : nullptr;
  const auto* data = holder ? dynamic_cast<const TVClass_DynamicMeasurementData*>(holder->GetTableClassData()) : nullptr;
  const TVClass_Table* table = data ? data->FindGraphicMacroTable(AXFormula) : nullptr;
  if (!table) return nullptr;
  // Works on a copy owned by the caller, because renaming fields and deleting rows would otherwise
  // change the object's stored table.
  auto copy = TVClass_Table::CreateRoot();
  copy->AssignClass(table);
  // The fields are renamed before the selection is applied, so selection text and formulas use the
  // same names.
  TVClass_DynamicMeasurementData::PrepareDynFieldNames(copy.get());
  if (!ASelection.isEmpty()) {
    try {
      copy->MakeSelection(ASelection, u'%', u'_');
    } catch (const std::exception& e) {
      // A selection that cannot be applied would show every row: show none.
      qWarning().noquote() << QStringLiteral("XY series: selection %1 failed: %2")
                                  .arg(ASelection, QString::fromUtf8(e.what()));
      copy->ClearRecords();
    }
  }
  return copy;
}

}  // namespace

// A short cut for the plain case in which both axes are single numeric fields. False means that
// nothing was appended and the caller must take the table path; true means that the points are
// done. No false may be returned after the first AppendRecord, or the caller would add the same
// points again.
bool TVClass_MesdataInvidList::AppendPlainXYPoints(TVClass_VardokObject* AVardokObject, quint8 AINVIDType,
                                                   const QStringList& AINVIDList, const QStringList& ADATTYPESList,
                                                   const TVClass_PreSelection* APreSelection,
                                                   const QString& ATableSelectionString,
                                                   const TVClass_VDChartAxis* AXAxis, const QString& AXFormula,
                                                   const QString& AYFormula, const QString& ATextMacro,
                                                   const QString& ASortField, const TVClass_LegendMacros* ALegendMacros,
                                                   TVClass_Table* AResultTable) const {
  // Labels, categories, sorting and legends read whole rows: those take the table.
  const TVClass_VDChartParameter* xParam = AXAxis ? AXAxis->GetChartParameter() : nullptr;
  // Each of these needs more than two numbers per row. With any of them set the method steps aside
  // before loading anything.
  if ((AVardokObject && !ATextMacro.isEmpty()) || (xParam && xParam->RecordsBuildXCategories()) ||
      !ASortField.isEmpty() || (ALegendMacros && ALegendMacros->Count() > 0))
    return false;
  auto fields = TVClass_FieldDefs::CreateLocal();
  // The rows are pointers to records that are merely read, neither copied nor owned here. They
  // must not be interpreted in place, which is why TPlainFieldNumber handles the codes while
  // reading.
  std::vector<const TVClass_Record*> rows;
  if (!PlainSummaryRows(AVardokObject, AINVIDType, AINVIDList, ADATTYPESList, APreSelection, ATableSelectionString,
                        fields.get(), rows))
    return false;
  // Only the type's own fields are in the loaded records; a formula or a master-data
  // field takes the table.
  const qint32 xField = FieldReference(AXFormula, fields.get()), yField = FieldReference(AYFormula, fields.get());
  if (xField < 0 || yField < 0) return false;
  const TPlainFieldNumber x(fields.get(), xField), y(fields.get(), yField);
  for (const TVClass_Record* record : rows) {
    // A cancel keeps the points so far.
    if (GlobalAbortFlag) return true;
    double xv = 0, yv = 0;
    // A row lacking one coordinate is dropped, as on the table path, so both ways give the same
    // set of points.
    if (!x.Value(record, xv) || !y.Value(record, yv)) continue;
    TVClass_Record* point = AResultTable->AppendRecord();
    point->SetValueReal(0, xv, kPointDecimals);
    point->SetValueReal(1, yv, kPointDecimals);
  }
  return true;
}

// Builds points from one of three sources: a dynamic result table, data sequences of the object,
// or measurements and query rows. After loading, one shared loop evaluates the formulas, with the
// flags deciding how a row is prepared. Result columns are 0 and 1 for x and y, 2 for the label, 3
// to 5 for data sequences, 6 for the sort value and 7 for the category label.
void TVClass_MesdataInvidList::MakeXYSerie(TVClass_VardokObject* AVardokObject, const QString& AUnitSystem,
                                           TVClass_VQSingleQuery* ASourceSingleQuery,
                                           TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID,
                                           bool AIsDataSeqXYChart, bool AIsDynamicMeasurementDataXYChart,
                                           quint8 AINVIDType, const QStringList& AINVIDList,
                                           const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
                                           const QString& ATableSelectionString, const TVClass_VDChartAxis* AXAxis,
                                           const TVClass_VDChartAxis*, const QString& AXFormula,
                                           const QString& AYFormula, const QString& ATextMacro,
                                           const QString& ASortField, TVClass_LegendMacros* ALegendMacros,
                                           TVClass_Table* AResultTable) const {
  if (!AResultTable) return;
  std::unique_ptr<TVClass_Table> source;
  if (AIsDynamicMeasurementDataXYChart) {
    // The table selection is applied inside DynamicMeasurementSource, so it must not be applied
    // again here. A null source ends the call without points or legends.
    source = DynamicMeasurementSource(AVardokObject, AXFormula, ATableSelectionString);
    if (!source) return;
  } else if (AIsDataSeqXYChart) {
    // The data sequences the formulas name, one row per depth of the stored object.
    if (!AVardokObject) return;
    // The same list of names creates the table and fills it, so the columns and the data fit
    // together.
    const QStringList names = DataSequenceNames(AXFormula, AYFormula);
    source = AVardokObject->DATASEQ_CreateSummaryTable(names, AUnitSystem);
    AVardokObject->DATASEQ_FillSummaryTable(names, source.get());
  } else {
    if (AINVIDList.isEmpty() && !ASourceSingleQuery) return;
    // Tried first because it avoids building the table. A query result does not come from the
    // loaded records and so never takes this way.
    if (!ASourceSingleQuery && AppendPlainXYPoints(AVardokObject, AINVIDType, AINVIDList, ADATTYPESList, APreSelection,
                                                   ATableSelectionString, AXAxis, AXFormula, AYFormula, ATextMacro,
                                                   ASortField, ALegendMacros, AResultTable))
      return;
    source = TVClass_Table::CreateLocal();
    MakeSeriesSource(AVardokObject, ASourceSingleQuery, AActFrameObjectType, AActFrameObjectID, AINVIDType,
                     AINVIDList, ADATTYPESList, APreSelection, ATableSelectionString, {tsvo_MakeLayerSelection},
                     source.get());
  }
  const TVClass_FieldDefs* fields = source->FieldDefs();
  const TVClass_VDChartParameter* xParam = AXAxis ? AXAxis->GetChartParameter() : nullptr;
  const bool categories = xParam && xParam->RecordsBuildXCategories();
  // Categories without a distance formula all stand at 0.
  const bool xAtZero = categories && xParam->DistanceFormula().trimmed().isEmpty();
  // A null evaluator stands for "always 0". The loop checks for it and leaves xv at its initial
  // value.
  std::unique_ptr<TRecordValue> x =
      xAtZero ? nullptr : std::make_unique<TRecordValue>(categories ? xParam->DistanceFormula() : AXFormula, fields);
  TRecordValue y(AYFormula, fields);
  // An unknown sort field gives a negative index, which switches sorting off and leaves the rows
  // in source order.
  const qint32 sortField = ASortField.isEmpty() ? -1 : fields->FindFieldIndex(ASortField);
  const bool labels = AVardokObject && !ATextMacro.isEmpty();
  const bool categoryLabels = AVardokObject && categories && !xParam->CategoriesLabel().isEmpty();
  for (qint32 i = 0; i < source->GetRecordCount(); ++i) {
    // A cancel keeps the points so far, unsorted.
    if (GlobalAbortFlag) return;
    TVClass_Record* record = source->GetRecord(i);
    try {
      // The copy is made only when some label needs it. It has to precede the interpretation of
      // the record below, which changes the row for good.
      std::unique_ptr<TV_Vardok> copy = labels || categoryLabels ? record->CreateCopy() : nullptr;
      auto* labelRecord = static_cast<TVClass_Record*>(copy.get());
      // Data-sequence and dynamic rows are read as they stand; data sequences keep to the
      // pre-selection's depths.
      if (AIsDataSeqXYChart) {
        // Column 3 of the data-sequence table supplies the depth tested against the pre-selection;
        // the same column is copied to the result further down.
        if (!AVardokObject->LAYERS_CheckDepthSelection(APreSelection, record->GetValueReal(3))) continue;
      } else if (!AIsDynamicMeasurementDataXYChart) {
        if (labelRecord) labelRecord->MakeInterpretation(fields, {tsvo_DoInterpret});
        record->MakeInterpretation(fields, {tsvo_DoInterpret, tsvo_Make8899ToNull, tsvo_KeepNWG});
      }
      double xv = 0, yv = 0;
      if (x && !x->Value(record, xv)) continue;
      // Both values are tested before the record is appended, so a row that fails leaves no
      // half-filled point.
      if (!y.Value(record, yv)) continue;
      TVClass_Record* point = AResultTable->AppendRecord();
      point->SetValueReal(0, xv, kPointDecimals);
      point->SetValueReal(1, yv, kPointDecimals);
      // Data sequences carry their depth along and keep x and y a second time in columns 4 and 5.
      if (AIsDataSeqXYChart) {
        point->SetValue(3, record->GetValue(3));
        point->SetValueReal(4, xv, kPointDecimals);
        point->SetValueReal(5, yv, kPointDecimals);
      }
      // The sort value is copied into the result because the source table is not sorted; the
      // points themselves are put in order at the end.
      if (sortField >= 0) point->SetValue(6, record->GetValue(sortField));
      if (labels) point->SetValue(2, PointLabel(AVardokObject, ATextMacro, AUnitSystem, labelRecord, *source));
      if (categoryLabels)
        point->SetValue(7, PointLabel(AVardokObject, xParam->CategoriesLabel(), AUnitSystem, labelRecord, *source));
    } catch (const std::exception& e) {
      qWarning().noquote() << QStringLiteral("XY series: record %1 left out: %2").arg(i + 1).arg(QString::fromUtf8(e.what()));
    }
  }
  // Sorting uses the type of the source field, so a text field is ordered as text and a number as
  // a number. It has to wait until all points are present.
  if (sortField >= 0) AResultTable->SortBySingleField(6, fields->FieldDef(sortField)->Field_TypeC());
  // Series of the stored object's own data name neither a query nor an id.
  const bool ownData = AIsDataSeqXYChart || AIsDynamicMeasurementDataXYChart;
  TVClass_VQSingleQuery* legendQuery = ownData ? nullptr : ASourceSingleQuery;
  ResolveSeriesLegendTexts(AVardokObject, AUnitSystem, legendQuery, AINVIDType,
                           legendQuery || ownData || AINVIDList.isEmpty() ? QString() : AINVIDList.first(),
                           &ADATTYPESList, APreSelection, AXFormula, AYFormula, ALegendMacros, nullptr, source.get());
}

// Each source row becomes one result record holding all parameters side by side, in contrast to
// the other series, where a row is a single point. The calculated values travel through
// RuntimeValue of the shared chart parameters.
void TVClass_MesdataInvidList::MakeSchoellerSerie(
    TVClass_VardokObject* AVardokObject, const QString& AUnitSystem, TVClass_VQSingleQuery* ASourceSingleQuery,
    TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID, quint8 AINVIDType,
    const QStringList& AINVIDList, const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
    const QString& ATableSelectionString, TVClass_VDChartSchoeller* ASchoellerChart,
    TVClass_LegendMacros* ALegendMacros, TVClass_Table* AResultTable) const {
  if (!AResultTable || !ASchoellerChart || (AINVIDList.isEmpty() && !ASourceSingleQuery)) return;
  TVClass_SchoellerChartParams* params = ASchoellerChart->GetSchoellerChartParams();
  if (!params) return;
  auto source = TVClass_Table::CreateLocal();
  MakeSeriesSource(AVardokObject, ASourceSingleQuery, AActFrameObjectType, AActFrameObjectID, AINVIDType, AINVIDList,
                   ADATTYPESList, APreSelection, ATableSelectionString, {tsvo_MakeLayerSelection}, source.get());
  const TVClass_FieldDefs* fields = source->FieldDefs();
  // The position of the first parameter: 0 places it on the axis itself, 1 leaves one step free
  // before it.
  const qint32 first = ASchoellerChart->StartOnAxis() ? 0 : 1;
  for (qint32 i = 0; i < source->GetRecordCount(); ++i) {
    if (GlobalAbortFlag) return;
    TVClass_Record* record = source->GetRecord(i);
    try {
      record->MakeInterpretation(fields, {tsvo_DoInterpret, tsvo_Make8899ToNull, tsvo_KeepNWG});
      // The protocol holds the failures of the last record handled.
      ASchoellerChart->Protokoll.clear();
      bool all = true;
      // The loop goes on after a failure, so the protocol names every formula that failed for this
      // record and not just the first.
      for (qint32 j = 0; j < params->Count(); ++j) {
        TVClass_SchoellerChartParam* param = params->Param(j);
        bool ok = false;
        param->RuntimeValue = TVClass_MacroParser::CalculateRecordFormulaValue(param->Formula(), record, fields, ok, 0);
        if (!ok) {
          ASchoellerChart->Protokoll.append(GetMsgTextFmt(6016, {param->Formula()}));
          all = false;
        }
      }
      // A Schoeller line needs all of its parameters, so one failure drops the row. RuntimeValue
      // still holds whatever was calculated last.
      if (!all) continue;
      TVClass_Record* point = AResultTable->AppendRecord();
      for (qint32 j = 0; j < params->Count(); ++j) {
        // Parameter j fills columns 2j and 2j + 1 with its position and value. With first 1,
        // parameter 2 writes position 3 to column 4 and its value to column 5.
        point->SetValueInt(2 * j, first + j);
        point->SetValueReal(2 * j + 1, params->Param(j)->RuntimeValue, kPointDecimals);
      }
    } catch (const std::exception& e) {
      qWarning().noquote() << QStringLiteral("Schoeller series: record %1 left out: %2")
                                  .arg(i + 1)
                                  .arg(QString::fromUtf8(e.what()));
    }
  }
  ResolveSeriesLegendTexts(AVardokObject, AUnitSystem, ASourceSingleQuery, AINVIDType,
                           ASourceSingleQuery || AINVIDList.isEmpty() ? QString() : AINVIDList.first(), &ADATTYPESList,
                           APreSelection, QString(), QString(), ALegendMacros, nullptr, source.get());
}

// Builds points from a radius and an angle formula. Unlike the other series it leaves the source
// records unchanged, so missing-value codes reach the formulas as stored.
void TVClass_MesdataInvidList::MakeCircleSerie(
    TVClass_VardokObject* AVardokObject, const QString& AUnitSystem, TVClass_VQSingleQuery* ASourceSingleQuery,
    TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID, quint8 AINVIDType,
    const QStringList& AINVIDList, const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection,
    const QString& ATableSelectionString, const TVClass_VDChartAxisCircle* AXAxis,
    const TVClass_AngleParam* AAngleParam, const QString& ATextMacro, const QString& ASortField,
    TVClass_LegendMacros* ALegendMacros, TVClass_Table* AResultTable) const {
  // The axis supplies the radius formula and the angle parameter the other one; without either
  // there is nothing to calculate.
  if (!AResultTable || !AXAxis || !AXAxis->GetChartParameter() || !AAngleParam) return;
  if (AINVIDList.isEmpty() && !ASourceSingleQuery) return;
  auto source = TVClass_Table::CreateLocal();
  MakeSeriesSource(AVardokObject, ASourceSingleQuery, AActFrameObjectType, AActFrameObjectID, AINVIDType, AINVIDList,
                   ADATTYPESList, APreSelection, ATableSelectionString, {tsvo_MakeLayerSelection}, source.get());
  const TVClass_FieldDefs* fields = source->FieldDefs();
  const QString radiusFormula = AXAxis->GetChartParameter()->Formula();
  TRecordValue radius(radiusFormula, fields), angle(AAngleParam->Formula(), fields);
  const qint32 sortField = ASortField.isEmpty() ? -1 : fields->FindFieldIndex(ASortField);
  const bool labels = AVardokObject && !ATextMacro.isEmpty();
  for (qint32 i = 0; i < source->GetRecordCount(); ++i) {
    if (GlobalAbortFlag) return;
    // Circle values read the record as stored; only the label's copy is interpreted.
    const TVClass_Record* record = source->GetRecord(i);
    try {
      double r = 0, a = 0;
      if (!radius.Value(record, r) || !angle.Value(record, a)) continue;
      TVClass_Record* point = AResultTable->AppendRecord();
      point->SetValueReal(0, r, kPointDecimals);
      point->SetValueReal(1, a, kPointDecimals);
      // Radius and angle are stored twice, in columns 0 and 1 and again in 3 and 4; column 2
      // between them is kept for the label.
      point->SetValueReal(3, r, kPointDecimals);
      point->SetValueReal(4, a, kPointDecimals);
      if (sortField >= 0) point->SetValue(5, record->GetValue(sortField));
      if (labels) {
        // The copy is made after the values have been accepted, so rows without a point cost none.
        // That is possible here because the record itself is not rewritten.
        std::unique_ptr<TV_Vardok> copy = record->CreateCopy();
        auto* labelRecord = static_cast<TVClass_Record*>(copy.get());
        labelRecord->MakeInterpretation(fields, {tsvo_DoInterpret});
        point->SetValue(2, PointLabel(AVardokObject, ATextMacro, AUnitSystem, labelRecord, *source));
      }
    } catch (const std::exception& e) {
      qWarning().noquote() << QStringLiteral("Circle series: record %1 left out: %2")
                                  .arg(i + 1)
                                  .arg(QString::fromUtf8(e.what()));
    }
  }
  if (sortField >= 0) AResultTable->SortBySingleField(5, fields->FieldDef(sortField)->Field_TypeC());
  // The radius formula is passed as the X parameter, so legend placeholders for it resolve to the
  // field it names.
  ResolveSeriesLegendTexts(AVardokObject, AUnitSystem, ASourceSingleQuery, AINVIDType,
                           ASourceSingleQuery || AINVIDList.isEmpty() ? QString() : AINVIDList.first(), &ADATTYPESList,
                           APreSelection, radiusFormula, QString(), ALegendMacros, nullptr, source.get());
}

namespace {

// Evaluates the left and right formula of every Stiff row on the record into the
// parameters' values; the formulas that fail go to the chart's protocol.
bool CalculateStiffValues(TVClass_VDChartStiff* AStiffChart, const TVClass_Record* ARecord,
                          const TVClass_FieldDefs* AFields) {
  // The protocol is emptied on each call and thus describes the last record evaluated.
  AStiffChart->Protokoll.clear();
  TVClass_ChartParamsLists* lists = AStiffChart->ChartParamsLists();
  bool all = true;
  for (qint32 i = 0; lists && i < lists->Count(); ++i) {
    TVClass_ChartParamsList* list = lists->List(i);
    TVClass_SingleChartParams* params = list ? list->SingleChartParams() : nullptr;
    // Each list is one row of the diagram, its first parameter the left side and its second the
    // right. Further parameters are ignored, and a row with a single parameter fills one side.
    for (qint32 side = 0; params && side < 2 && side < params->Count(); ++side) {
      TVClass_SingleChartParam* param = params->Param(side);
      if (!param) continue;
      bool ok = false;
      // The value is stored even if the formula failed, so m_Value may be used only after this
      // function has returned true. Lists or parameters that are null are passed over and do not
      // count as failures.
      param->m_Value = TVClass_MacroParser::CalculateRecordFormulaValue(param->Formula(), ARecord, AFields, ok, 0);
      if (!ok) {
        AStiffChart->Protokoll.append(GetMsgTextFmt(6016, {param->Formula()}) + QLatin1String("\r\n"));
        all = false;
      }
    }
  }
  return all;
}

}  // namespace

// A Stiff diagram shows a single record: the rows are ordered by time, cut to the chart's time
// range, and the first or last one left is evaluated. An early return and an exception end alike,
// with an empty result table.
void TVClass_MesdataInvidList::MakeStiffChart(TVClass_VardokObject* AVardokObject,
                                              TVClass_VQSingleQuery* ASourceSingleQuery,
                                              TVQResultObjectType AActFrameObjectType,
                                              const QString& AActFrameObjectID, const QStringList& AINVIDList,
                                              const QStringList& ADATTYPESList,
                                              TVClass_VDChartStiff* AStiffChart) const {
  if (!AStiffChart) return;
  TVClass_VDChartDataSource* dataSource = AStiffChart->VDChartDataSource();
  // Whatever does not reach the end with all values calculated leaves no result.
  bool built = false;
  // The destructor does the clearing, so every return below is covered without a call of its own.
  // It holds a reference to built and therefore sees the value at the end; built is declared
  // earlier and so outlives it.
  struct TClearUnlessBuilt {
    TVClass_VDChartStiff* Chart;
    const bool& Built;
    ~TClearUnlessBuilt() {
      if (!Built) Chart->ClearResultTable();
    }
  } clearUnlessBuilt{AStiffChart, built};
  auto source = TVClass_Table::CreateLocal();
  try {
    const qint32 compareField = MakeTimeOrderedSource(AVardokObject, ASourceSingleQuery, AActFrameObjectType,
                                                      AActFrameObjectID, AINVIDList, ADATTYPESList, dataSource,
                                                      source.get());
    // A valid index also promises at least one row, which makes reading the first and last record
    // below possible.
    if (compareField < 0) return;
    TVClass_FieldDefs* fields = source->FieldDefs();
    const double first = source->GetRecord(0)->GetValueReal(compareField);
    const double last = source->GetRecord(source->GetRecordCount() - 1)->GetValueReal(compareField);
    // The chart receives the full extent of the data, before any limit is applied. It keeps these
    // times even if no diagram follows.
    AStiffChart->SetTimeRangeStart(first);
    AStiffChart->SetTimeRangeEnd(last);
    TVClass_VDTimeAxisRange* range = AStiffChart->VDTimeAxisRange();
    double start = 0, end = 0;
    // The range turns the data's extent into the limits that apply. When it cannot, the chart
    // stays without a result.
    if (!range || !range->FinalStartEnd(first, last, start, end)) return;
    // Runs backwards because deleting a record moves up those behind it; going forwards would skip
    // the next one. Rows exactly at start or end stay.
    for (qint32 i = source->GetRecordCount() - 1; i >= 0; --i) {
      const double t = source->GetRecord(i)->GetValueReal(compareField);
      if (t < start || t > end) source->DeleteRecord(i);
    }
    if (source->GetRecordCount() == 0) return;
    // The rows are still in time order, so the last record is the latest and record 0 the
    // earliest. Any StiffRecordType other than 0 takes the latest.
    TVClass_Record* record = range->StiffRecordType() != 0 ? source->GetRecord(source->GetRecordCount() - 1)
                                                           : source->GetRecord(0);
    record->MakeInterpretation(fields, {tsvo_DoInterpret, tsvo_Make8899ToNull, tsvo_KeepNWG});
    // One failed formula is enough to give up the diagram; the messages in the protocol remain.
    if (!CalculateStiffValues(AStiffChart, record, fields)) return;
    AStiffChart->PrepareResultTable();
    built = true;
  } catch (const std::exception& e) {
    qWarning().noquote() << QStringLiteral("Stiff chart: no values: %1").arg(QString::fromUtf8(e.what()));
  }
}

// Builds the points of one series for a single id: time in column 0, value in 1, label in 2 and,
// on request, the sampling id in 5. The options decide whether rows without a value leave a point
// and whether the result is sorted.
void TVClass_MesdataInvidList::CalcDataTimeLine(
    TVClass_VardokObject* AVardokObject, const QString& AUnitSystem, TVClass_VQSingleQuery* ASourceSingleQuery,
    TVQResultObjectType AActFrameObjectType, quint8 AINVIDType, const QString& AINVID,
    const QStringList& ADATTYPESList, const TVClass_PreSelection* APreSelection, bool AUseSerieTimeRange,
    double ASerieTimeStart, double ASerieTimeEnd, const QString& AFormel, const QString& ATextMacro,
    TVClass_LegendMacros* ALegendMacros, TVClass_LegendMacros* ASpecialMacros, TVClass_Table* AResultTable,
    TTimeLineCalculationOptions AOptions) const {
  if (AINVID.isEmpty() || !AResultTable) return;
  auto source = TVClass_Table::CreateLocal();
  if (ASourceSingleQuery) {
    // With a query the id serves as the frame object's id, and neither the pre-selection nor a
    // selection text is applied.
    ASourceSingleQuery->GetActFrameResult(AActFrameObjectType, AINVID, nullptr, QString(), {}, source.get());
  } else {
    MakeSummaryTableForInvid(AVardokObject, AINVIDType, AINVID, ADATTYPESList, APreSelection, QString(), {},
                             source.get());
    if (ADATTYPESList.isEmpty()) return;
  }
  const TVClass_FieldDefs* fields = source->FieldDefs();
  // The sampling columns: of the first data type, or, in a query result without data
  // types, the first fields of that name.
  auto column = [&](const char* AName) {
    if (ADATTYPESList.isEmpty()) return fields->FindTableFieldIndex(QLatin1String(AName));
    return fields->FindFieldIndex(ADATTYPESList.first() + u':' + QLatin1String(AName));
  };
  const qint32 dateField = column("SMPDATE");
  const qint32 timeField = column("SMPTIME");
  const qint32 smpIdField = column("SMPID");
  // The option is passed as a bit at the position of its enum value. It acts inside formulas; a
  // plain field reference without a value still counts as missing.
  TRecordValue value(AFormel, fields,
                     AOptions.Contains(tlcop_NULLNumericToZero) ? 1u << trecfcopt_EmptyValuesToZero : 0u);
  const bool labels = AVardokObject && !ATextMacro.isEmpty();
  // Without a date column the loop does not run at all, yet the legend texts below are still
  // resolved.
  for (qint32 i = 0; dateField >= 0 && i < source->GetRecordCount(); ++i) {
    // Leaves the loop but not the method, so a cancelled series still gets its legend and, if
    // asked for, its sorting.
    if (GlobalAbortFlag) break;
    TVClass_Record* record = source->GetRecord(i);
    try {
      std::unique_ptr<TV_Vardok> copy = labels ? record->CreateCopy() : nullptr;
      auto* labelRecord = static_cast<TVClass_Record*>(copy.get());
      // The time is taken before the record is interpreted, so the filter and the point use the
      // stored date and time.
      const double time = record->GetValueTimeStamp(dateField, timeField);
      // Both ends belong to the range.
      if (AUseSerieTimeRange && (time < ASerieTimeStart || time > ASerieTimeEnd)) continue;
      record->MakeInterpretation(fields, {tsvo_DoInterpret, tsvo_Make8899ToNull, tsvo_KeepNWG});
      double v = 0;
      if (!value.Value(record, v)) {
        // Such a point has a time but no value set, so the place of the missing measurement stays
        // known in the table.
        if (AOptions.Contains(tlcop_AddNULLValuePoints))
          AResultTable->AppendRecord()->SetValueReal(0, time, kTimeLineDecimals);
        continue;
      }
      TVClass_Record* point = AResultTable->AppendRecord();
      point->SetValueReal(0, time, kTimeLineDecimals);
      point->SetValueReal(1, v, kTimeLineDecimals);
      // The copy is interpreted only for rows that got a point, which spares the work for those
      // filtered out before.
      if (labelRecord) {
        labelRecord->MakeInterpretation(fields, {tsvo_DoInterpret});
        point->SetValue(2, PointLabel(AVardokObject, ATextMacro, AUnitSystem, labelRecord, *source));
      }
      if (AOptions.Contains(tlcop_AddSMPIDs) && smpIdField >= 0)
        point->SetValueInt(5, record->GetValueInt(smpIdField));
    } catch (const std::exception& e) {
      qWarning().noquote() << QStringLiteral("Time-line series: record %1 left out: %2")
                                  .arg(i + 1)
                                  .arg(QString::fromUtf8(e.what()));
    }
  }
  ResolveSeriesLegendTexts(AVardokObject, AUnitSystem, ASourceSingleQuery, AINVIDType, AINVID, &ADATTYPESList,
                           APreSelection, AFormel, QString(), ALegendMacros, ASpecialMacros, source.get());
  // The source rows are no longer needed once the legends are done, so they are freed before the
  // sorting begins.
  source.reset();
  if (AOptions.Contains(tlcop_SortResultByTime)) AResultTable->SortBySingleField(0, u'N');
}

// Loads the rows, adds a time stamp field to them and sorts by it. Returns the index of that
// field, or -1 when the data source, ids, data types, rows or date column are lacking. Callers
// rely on the order, reading the first and last record as the limits of the data.
qint32 TVClass_MesdataInvidList::MakeTimeOrderedSource(
    TVClass_VardokObject* AVardokObject, TVClass_VQSingleQuery* ASourceSingleQuery,
    TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID, const QStringList& AINVIDList,
    const QStringList& ADATTYPESList, const TVClass_VDChartDataSource* ADataSource, TVClass_Table* ASource) const {
  if (!ADataSource || (AINVIDList.isEmpty() && !ASourceSingleQuery)) return -1;
  if (!ASourceSingleQuery && ADATTYPESList.isEmpty()) return -1;
  // A data source without a table selection passes an empty text. Type, pre-selection and
  // selection all come from the data source and not from the caller.
  const QString selection = ADataSource->TableSelection() ? ADataSource->TableSelection()->Expression() : QString();
  MakeSeriesSource(AVardokObject, ASourceSingleQuery, AActFrameObjectType, AActFrameObjectID,
                   ADataSource->DataSourceType(), AINVIDList, ADATTYPESList, ADataSource->PreSelection(), selection, {},
                   ASource);
  TVClass_FieldDefs* fields = ASource->FieldDefs();
  auto column = [&](const char* AName) {
    if (ADATTYPESList.isEmpty()) return fields->FindTableFieldIndex(QLatin1String(AName));
    return fields->FindFieldIndex(ADATTYPESList.first() + u':' + QLatin1String(AName));
  };
  // A missing date column makes the rows useless for ordering and ends in -1 below. The time
  // column is not checked; its index goes to GetValueTimeStamp as it is.
  const qint32 dateField = column("SMPDATE");
  const qint32 timeField = column("SMPTIME");
  if (ASource->GetRecordCount() == 0 || dateField < 0) return -1;
  // The field is added to the loaded table, after the rows, and its index is looked up by name.
  // Date and time are joined in it so that one field is enough for sorting and filtering.
  fields->AddTypedField(QStringLiteral("RuntimeCompareField"), QString(), vardft_TimeStamp, 0);
  const qint32 compareField = fields->FindFieldIndex(QStringLiteral("RuntimeCompareField"));
  for (qint32 i = 0; i < ASource->GetRecordCount(); ++i) {
    TVClass_Record* record = ASource->GetRecord(i);
    record->SetValueReal(compareField, record->GetValueTimeStamp(dateField, timeField), 8);
  }
  ASource->SortBySingleField(compareField, u'N');
  return compareField;
}

// Gathers one number per row within the chart's time range for histogram and box plot. The
// callback receives the data's first and last time and returns the limits to use, or false to
// stop. The return value tells whether the numbers may be used: a single formula failure makes it
// false.
bool TVClass_MesdataInvidList::CollectDistributionValues(
    TVClass_VardokObject* AVardokObject, TVClass_VQSingleQuery* ASourceSingleQuery,
    TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID, const QStringList& AINVIDList,
    const QStringList& ADATTYPESList, const TVClass_VDChartDataSource* ADataSource, const QString& AFormula,
    const TUpdateTimeStamps& AUpdateTimeStamps, QString& AProtokoll, TVClass_Table* AValues, quint8* ADigits) const {
  if (!AValues) return false;
  auto source = TVClass_Table::CreateLocal();
  const qint32 compareField = MakeTimeOrderedSource(AVardokObject, ASourceSingleQuery, AActFrameObjectType,
                                                    AActFrameObjectID, AINVIDList, ADATTYPESList, ADataSource,
                                                    source.get());
  if (compareField < 0) return false;
  TVClass_FieldDefs* fields = source->FieldDefs();
  double start = 0, end = 0;
  // Must come before any deletion, because the callback needs the extent of all the data.
  if (!AUpdateTimeStamps(source->GetRecord(0)->GetValueReal(compareField),
                         source->GetRecord(source->GetRecordCount() - 1)->GetValueReal(compareField), start, end))
    return false;
  for (qint32 i = source->GetRecordCount() - 1; i >= 0; --i) {
    const double t = source->GetRecord(i)->GetValueReal(compareField);
    // Backwards for the sake of the indices, with both limits included. After this the table may
    // be empty, which is not an error: the method then returns true without values.
    if (CompareReals(t, start) < 0 || CompareReals(t, end) > 0) source->DeleteRecord(i);
  }
  const QString formula = AFormula.trimmed();
  // Tells a plain field from a formula. An empty field is an ordinary gap in the data and is
  // skipped silently, whereas a formula that cannot be calculated is reported.
  const bool singleReference =
      formula.size() > 2 && formula.startsWith(u'$') && formula.endsWith(u'$') && formula.count(u'$') == 2;
  if (ADigits) {
    *ADigits = 0;
    // The decimals come from the first field the formula names: for "$A$/$B$" the signs stand at 0
    // and 2, so field A is looked up. The clamp keeps the number within a quint8, and 0 remains
    // when no field is found.
    const qsizetype open = formula.indexOf(u'$'), close = open >= 0 ? formula.indexOf(u'$', open + 1) : -1;
    if (close > open + 1)
      if (const TVClass_FieldDef* def = fields->FindFieldDef(formula.mid(open + 1, close - open - 1)))
        *ADigits = quint8(std::clamp(def->GetDatabaseUnitDisplayDecimals(), 0, 254));
  }
  TRecordValue value(AFormula, fields);
  bool failed = false;
  for (qint32 i = 0; i < source->GetRecordCount(); ++i) {
    TVClass_Record* record = source->GetRecord(i);
    // Interprets the row after the filter, so deleted rows cost nothing. The time stamp is no
    // longer needed from here on.
    record->MakeInterpretation(fields, {tsvo_DoInterpret, tsvo_Make8899ToNull, tsvo_KeepNWG});
    double v = 0;
    if (value.Value(record, v)) {
      AValues->AppendRecord()->SetValueReal(0, v);
    } else if (!singleReference) {
      // One message is added per failing row, and the loop goes on with the next. The values
      // gathered so far stay in AValues, but the false result tells the caller not to use them.
      AProtokoll.append(GetMsgTextFmt(6016, {AFormula}) + QLatin1String("\r\n"));
      failed = true;
    }
  }
  return !failed;
}

// Hands the values of one series to the histogram in a single step after all of them were
// collected, so a failure or an exception leaves its result table without a partial series.
void TVClass_MesdataInvidList::MakeHistogram(TVClass_VardokObject* AVardokObject,
                                             TVClass_VQSingleQuery* ASourceSingleQuery,
                                             TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID,
                                             const QStringList& AINVIDList, const QStringList& ADATTYPESList,
                                             TVClass_VDChartHistogram* AHistogram) const {
  if (!AHistogram || !AHistogram->VDChartParameter()) return;
  auto values = TVClass_Table::CreateLocal();
  quint8 digits = 0;
  try {
    // The lambda passes the question about the time range on to the chart. It is called during
    // this call and not kept, so capturing the bare pointer is enough.
    if (CollectDistributionValues(AVardokObject, ASourceSingleQuery, AActFrameObjectType, AActFrameObjectID,
                                  AINVIDList, ADATTYPESList, AHistogram->VDChartDataSource(),
                                  AHistogram->VDChartParameter()->Formula(),
                                  [AHistogram](double AStart, double AEnd, double& AFinalStart, double& AFinalEnd) {
                                    return AHistogram->UpdateTimeStamps(AStart, AEnd, AFinalStart, AFinalEnd);
                                  },
                                  AHistogram->Protokoll(), values.get(), &digits))
      AHistogram->AddToResultTable(values.get(), digits);
  } catch (const std::exception& e) {
    qWarning().noquote() << QStringLiteral("Histogram: series left out: %1").arg(QString::fromUtf8(e.what()));
  }
}

// Follows the same path as MakeHistogram but asks for no decimals, as the null in place of the
// digits shows.
void TVClass_MesdataInvidList::MakeBoxplot(TVClass_VardokObject* AVardokObject,
                                           TVClass_VQSingleQuery* ASourceSingleQuery,
                                           TVQResultObjectType AActFrameObjectType, const QString& AActFrameObjectID,
                                           const QStringList& AINVIDList, const QStringList& ADATTYPESList,
                                           TVClass_VDChartBoxplot* ABoxplot) const {
  if (!ABoxplot) return;
  // Emptied before the check of the parameter, so that even a chart without one does not keep
  // messages from an earlier run.
  ABoxplot->Protokoll().clear();
  if (!ABoxplot->FirstParameter()) return;
  auto values = TVClass_Table::CreateLocal();
  try {
    // Messages about failed formulas go straight to the chart's protocol by reference and stay
    // there when the values are rejected.
    if (CollectDistributionValues(AVardokObject, ASourceSingleQuery, AActFrameObjectType, AActFrameObjectID,
                                  AINVIDList, ADATTYPESList, ABoxplot->VDChartDataSource(),
                                  ABoxplot->FirstParameter()->Formula(),
                                  [ABoxplot](double AStart, double AEnd, double& AFinalStart, double& AFinalEnd) {
                                    return ABoxplot->UpdateTimeStamps(AStart, AEnd, AFinalStart, AFinalEnd);
                                  },
                                  ABoxplot->Protokoll(), values.get(), nullptr))
      ABoxplot->AddToResultTable(values.get());
  } catch (const std::exception& e) {
    qWarning().noquote() << QStringLiteral("Box plot: series left out: %1").arg(QString::fromUtf8(e.what()));
  }
}
