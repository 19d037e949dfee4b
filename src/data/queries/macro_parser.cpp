/*
 * Resolves the parameters of macro texts against a table record and uses the results to test
 * plausibility rules and to calculate formulas that are written back to the record. The parameters
 * of the macros are gathered in one shared reference list; each Parse step claims references that
 * are still undefined, and each Fill step gives values and publishes them to the macros. The order
 * of the steps therefore decides which source wins a name, and final texts are built only after
 * the values are formatted. Nested parsers with copied settings evaluate conditions and mean terms
 * without disturbing the outer lists. A shorter path prepares one formula over plain record fields
 * and then runs it record by record.
 */
#include "data/queries/macro_parser.h"
#include "data/queries/macro_parser_object.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <vector>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/file_utils.h"
#include "core/matching.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/statistics.h"
#include "core/system_helpers.h"
#include "core/user_registry.h"
#include "core/text_macros.h"
#include "core/text_search.h"
#include "core/vardok_error.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/comparison_lists.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/formula_tree.h"
#include "model/tables/import_record_state.h"
#include "model/tables/record.h"
#include "model/tables/record_conditions.h"
#include "model/tables/table.h"

VARDOK_IMPLEMENT_CLASS(TVClass_MacroParser, TV_Vardok, 1099,
                       {1, "Macros", "TVClass_Macros"},
                       {2, "ParameterReferences", "TVClass_MacroParameters"},
                       {3, "DataTypeDescriptor", "TV_PropertyString"},
                       {4, "Plausibilities", "TVClass_Plausibilities"},
                       {5, "Formulas", "TVClass_CalcFormulas"},
                       {6, "FormulaActions", "TVClass_StringList"})

namespace {

const QString kCRLF2 = QStringLiteral("\r\n\r\n");

// The statistic of a word ("MIN", "COUNT", ...); none for any other text.
TMacroStatisticType StatisticOf(const QString& AWord) {
  // The position gives the enumeration value, so the words must stay in the order of
  // TMacroStatisticType: "COUNT" at index 3 becomes the value 4. A new statistic needs its word
  // here, its place in the enumeration, a larger loop limit and a case in StatisticText.
  static const char* const kWords[] = {"MIN", "MAX", "SUM", "COUNT", "MEAN", "STDDEV", "VARIANCE", "VARIANCECOEFF"};
  for (qint32 i = 0; i < 8; ++i)
    if (AWord.compare(QLatin1StringView(kWords[i]), Qt::CaseInsensitive) == 0)
      return static_cast<TMacroStatisticType>(i + 1);
  return mpstat_None;
}

QString StatisticText(TMacroStatisticType AType, const TSummaryStatisticResults& R) {
  switch (AType) {
    case mpstat_Min: return StrFormatFloatShort(R.Res_Min);
    case mpstat_Max: return StrFormatFloatShort(R.Res_Max);
    case mpstat_Sum: return StrFormatFloatShort(R.Res_Sum);
    case mpstat_Count: return QString::number(R.Res_Count);
    case mpstat_Mean: return StrFormatFloatShort(R.Res_Mean);
    case mpstat_StdDev: return StrFormatFloatShort(R.Res_StdDev);
    case mpstat_Variance: return StrFormatFloatShort(R.Res_Variance);
    case mpstat_VarianceCoeff: return StrFormatFloatShort(R.Res_VarianceCoefficient);
    case mpstat_None: break;
  }
  return {};
}

// A field definition of a system keyword (name and type letter).
std::unique_ptr<TVClass_FieldDef> KeywordDef(const QString& AName, TVardokFieldType AType) {
  auto def = TVClass_FieldDef::CreateRoot();
  def->SetField_Name(AName);
  def->SetFieldTypeType(AType);
  return def;
}

// The milliseconds since 2000-01-01 in base 35 (0-9, A-Y), least significant digit
// first, cut to 10 characters and padded on the right with "0".
QString NewAutoCharID() {
  static const QDateTime kEpoch(QDate(2000, 1, 1), QTime(0, 0));
  qint64 ms = kEpoch.msecsTo(QDateTime::currentDateTime());
  // With a clock set before 2000 the difference is negative, and a negative remainder would index
  // in front of kDigits.
  if (ms < 0) ms = 0;
  static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXY";
  QString r;
  do {
    // After 36 ms the first digit is 36 % 35 = 1 and the rest 36 / 35 = 1 gives a second 1, so the
    // id is "1100000000". The fastest changing digit comes first, which means that ids do not sort
    // by time. Ten digits last for tens of thousands of years, so the cut is not reached in
    // practice.
    r += QLatin1Char(kDigits[ms % 35]);
    ms /= 35;
  } while (ms > 0 && r.size() < 10);
  while (r.size() < 10) r += QLatin1Char('0');
  return r;
}

// The rows of the table that fulfil the condition (all rows for an empty one); a
// condition that does not compile selects nothing.
std::vector<TVClass_Record*> SelectRows(const TVClass_Table* ATable, const QString& ACondition) {
  // The result points at the table's own records, so it must be used before rows are added to or
  // deleted from the table.
  std::vector<TVClass_Record*> rows;
  if (ACondition.isEmpty()) {
    for (qint32 i = 0; i < ATable->GetRecordCount(); ++i) rows.push_back(ATable->GetRecord(i));
    return rows;
  }
  try {
    TRecordConditionOperands operands;
    // The condition is compiled once and then evaluated for each row; the compiled text and its
    // operands belong together and are passed on as a pair.
    const QString compiled = CompileRecordCondition(ATable->FieldDefs(), vardft_Unknown, ACondition, operands);
    for (qint32 i = 0; i < ATable->GetRecordCount(); ++i) {
      TVClass_Record* r = ATable->GetRecord(i);
      bool unknownOrEmpty = false;
      // A row whose evaluation throws is left out and the search goes on with the next one. Only a
      // failure outside this inner block, such as in compiling, empties the whole selection.
      try {
        if (EvaluateCompiledCondition(compiled, operands, r, QString(), nullptr, false, true, unknownOrEmpty) &&
            !unknownOrEmpty)
          rows.push_back(r);
      } catch (const std::exception&) {
      }
    }
  } catch (const std::exception&) {
    rows.clear();
  }
  return rows;
}

}  // namespace

TVClass_Table* MacroRecordTable(const TVClass_Record* ARecord) {
  // The search starts at the parent and stops at the nearest table. A null record or one that
  // stands outside a table gives null, which the callers take as nothing to calculate.
  for (TV_Vardok* p = ARecord ? ARecord->ParentVardok : nullptr; p; p = p->ParentVardok)
    if (auto* t = dynamic_cast<TVClass_Table*>(p)) return t;
  return nullptr;
}

// ---- Life cycle and settings ---------------------------------------------------------------

void TVClass_MacroParser::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_Macros>(1, 1);
  InitVardokClass<TVClass_MacroParameters>(2, 2);
  InitProperty<TV_PropertyString>(3);
  InitVardokClass<TVClass_Plausibilities>(4, 3);
  InitVardokClass<TVClass_CalcFormulas>(5, 4);
  InitVardokClass<TVClass_StringList>(6, 5);
}

void TVClass_MacroParser::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // Options start empty in each parser and are not part of CopyParserSettings, so a nested parser
  // works without the options of the outer one.
  FormulaCalculationOptions = 0;
  FHasMissingParameters = false;
  FCalculatedFields.clear();
}

void TVClass_MacroParser::FreeRuntimeData() {
  FCalculatedFields.clear();
  inherited::FreeRuntimeData();
}

void TVClass_MacroParser::ClearParser() {
  // Only lists and results are emptied. The callbacks, the data type descriptor and
  // FormulaCalculationOptions stay, so a caller can set them before CalculateRecordFormulas, which
  // begins with this call.
  Macros()->FreeAll();
  ParameterReferences()->FreeAll();
  Plausibilities()->FreeAll();
  Formulas()->FreeAll();
  FormulaActions()->FreeAll();
  FCalculatedFields.clear();
}

void TVClass_MacroParser::CopyParserSettings(TVClass_MacroParser* AParser) const {
  // Only what is needed to look up data is handed over, not macros, references or results. The
  // callbacks are then called with the receiving parser as their first argument.
  AParser->SetDataTypeDescriptor(DataTypeDescriptor());
  AParser->MeasurementDescription = MeasurementDescription;
  AParser->ObjectTypeDefinitions = ObjectTypeDefinitions;
  AParser->OnGetVardokObject = OnGetVardokObject;
  AParser->OnGetVardokObjectDescriptor = OnGetVardokObjectDescriptor;
  AParser->OnGetOriginalRecord = OnGetOriginalRecord;
  AParser->OnGetDataTypeData = OnGetDataTypeData;
}

void TVClass_MacroParser::CollectParameterReferences() {
  TVClass_MacroParameters* refs = ParameterReferences();
  refs->FreeAll();
  TVClass_Macros* macros = Macros();
  for (qint32 i = 0; i < macros->Count(); ++i) {
    TVClass_Macro* m = macros->Item(i);
    m->PrepareMacroParameters();
    const TVClass_MacroParameters* params = m->MacroParameters();
    // The reference list holds copies, one for equal parameters of several macros, so a value is
    // looked up once. Because they are copies, whatever a step sets on a reference must be sent to
    // the macros with PublishParsing or PublishValue; otherwise the final texts do not see it.
    for (qint32 j = 0; j < params->Count(); ++j)
      if (!refs->FindMacroParameter(params->Item(j))) refs->AddClassCopyToCollection(params->Item(j));
  }
}

void TVClass_MacroParser::RemoveParametersOfType(TMacroParameterType AParameterType) {
  // The macros that use such a parameter go as well. Their other parameters may then have no user
  // left, so the reference list is swept last.
  ParameterReferences()->RemoveParametersByType(AParameterType);
  Macros()->RemoveMacrosByType(AParameterType);
  Macros()->RemoveUselessParameterReferences(ParameterReferences());
}

void TVClass_MacroParser::RemoveParametersInState(TMacroParameterState AParameterState, bool AIgnoreTextParams) {
  ParameterReferences()->RemoveParametersByState(AParameterState, AIgnoreTextParams);
  Macros()->RemoveMacrosByState(AParameterState, AIgnoreTextParams);
  Macros()->RemoveUselessParameterReferences(ParameterReferences());
}

void TVClass_MacroParser::PublishParsing(const TVClass_MacroParameter* P) { Macros()->SetParsingInfo(P); }
void TVClass_MacroParser::PublishValue(const TVClass_MacroParameter* P) { Macros()->SetValueInfo(P); }

// ---- Data types ----------------------------------------------------------------------------

void TVClass_MacroParser::ParseDataTypeParameters(bool AWithStatistics) {
  if (!MeasurementDescription) return;
  TVClass_MacroParameters* refs = ParameterReferences();
  for (qint32 i = 0; i < refs->Count(); ++i) {
    TVClass_MacroParameter* p = refs->Item(i);
    // A reference that an earlier step has claimed is left alone. This holds for all the Parse
    // steps and makes their order a ranking of the sources.
    if (p->ParameterType() != mpaty_undefined) continue;
    QString rest = p->Parameter();
    TMacroStatisticType stat = mpstat_None;
    // With statistics, "MEAN>ABC:NAME" is split into the statistic MEAN, the descriptor "ABC" and
    // the field "NAME". In the pass without statistics the part before the colon is "MEAN>ABC",
    // which is not three characters long, so the reference stays undefined for the later pass.
    if (AWithStatistics) {
      stat = StatisticOf(StrCopyBefore(rest, u'>', false));
      if (stat == mpstat_None) continue;
      rest = StrCopyAfter(rest, u'>', false);
    }
    const QString descriptor = StrCopyBefore(rest, u':', false);
    if (descriptor.size() != 3) continue;
    // The reference is claimed before the field is looked up. If the data type or the field is
    // unknown, it stays claimed with the state missing, so that no later step takes the name for
    // something else.
    p->SetParameterType(mpaty_DataType);
    p->SetStatisticType(stat);
    p->SetDataTypeDescriptor(descriptor);
    const TVClass_MeasurementDataType* dt = MeasurementDescription->DATATYPE_COMPLEX_FindDataType(descriptor);
    qint32 index = -1;
    const TVClass_FieldDef* def = dt ? dt->FIELDDEFS_DATTYPE_FindFieldDef(StrCopyAfter(rest, u':', false), index) : nullptr;
    if (def) p->SetParameterDef(def, index);
    else p->SetParameterState(mpast_ParameterMissing);
    // A type other than the parser's own is not in the record at hand. The changed parameter type
    // makes FillDataTypeValues fetch the other type's table for it.
    if (dt && dt->Descriptor().compare(DataTypeDescriptor(), Qt::CaseInsensitive) != 0)
      p->SetParameterType(mpaty_RelatedDataType);
    PublishParsing(p);
  }
}

void TVClass_MacroParser::FillDataTypeValues(const TVClass_Record* ARecord, bool AOnlyStatistics) {
  TVClass_MacroParameters* refs = ParameterReferences();
  for (qint32 i = 0; i < refs->Count(); ++i) {
    TVClass_MacroParameter* p = refs->Item(i);
    const TMacroParameterType t = p->ParameterType();
    if (t != mpaty_DataType && t != mpaty_RelatedDataType) continue;
    // The plausibility run calls this method twice, and the second call must handle only the
    // statistics parsed in between.
    if (AOnlyStatistics && p->StatisticType() == mpstat_None) continue;
    if (p->ParameterState() == mpast_ParameterMissing) continue;
    if (t == mpaty_DataType && p->StatisticType() != mpstat_None) {
      // A statistic of the own data type runs over the rows of the record's table that have the
      // same INVID, not over the whole table.
      CalculateTableStatistic(p, ARecord, true);
    } else if (t == mpaty_DataType) {
      bool below = false;
      const QString v = ARecord->GetValue(p->ParameterIndex(), below);
      p->SetRecordValueFromValue(v, below);
    } else {
      // The value is emptied first, so a missing callback, a missing table or a search without a
      // match leaves an empty value and not one from an earlier record.
      p->SetRecordValueFromValue(QString(), false);
      if (OnGetDataTypeData)
        if (const TVClass_Table* data = OnGetDataTypeData(this, DataTypeDescriptor(), p->DataTypeDescriptor()))
          FillRelatedDataTypeValue(p, ARecord, data);
    }
    PublishValue(p);
  }
  // This comes last because it replaces the values just filled for references that ask for the
  // original value.
  FillOriginalValues(ARecord);
}

void TVClass_MacroParser::FillRelatedDataTypeValue(TVClass_MacroParameter* P, const TVClass_Record* ARecord,
                                                   const TVClass_Table* ATable) {
  const TVClass_MeasurementDataType* own =
      MeasurementDescription ? MeasurementDescription->DATATYPE_COMPLEX_FindDataType(DataTypeDescriptor()) : nullptr;
  const TVClass_Record* found = nullptr;
  if (own && own->INFO_IsSubDatType()) {
    // A sub type reads only its parent: the parent sample named by PARSMPID.
    const TVClass_MeasurementDataType* parent = own->INFO_GetParentDataType();
    if (!parent || parent->Descriptor().compare(P->DataTypeDescriptor(), Qt::CaseInsensitive) != 0) return;
    // When the record has no field of that name, the fixed column 6 is read instead.
    qint32 parField = ARecord->FindFieldIndex(QStringLiteral("PARSMPID"));
    if (parField < 0) parField = 6;
    // The key is compared as text with column 2 of the parent rows, and the first match ends the
    // search. An empty key finds nothing, so the value stays empty as the caller has set it.
    const QString key = ARecord->GetValue(parField);
    if (key.isEmpty()) return;
    for (qint32 i = 0; i < ATable->GetRecordCount() && !found; ++i)
      if (ATable->GetRecord(i)->GetValue(2) == key) found = ATable->GetRecord(i);
  } else {
    TVClass_Record *before = nullptr, *exact = nullptr, *after = nullptr;
    // Columns 4 and 5 give the time stamp and column 0 the INVID; the call delivers the neighbours
    // before, at and after that time.
    ATable->FindBoundRecords(ARecord->GetValueTimeStamp(4, 5), ARecord->GetValue(0), before, exact, after);
    // The text behind the parameter picks the neighbour. With "<=SMPDATE" a row at exactly the
    // same time is preferred and the one before it is the substitute. A relation not listed here
    // finds no row.
    const QString rel = P->TextAfter().trimmed().toUpper();
    if (rel.isEmpty() || rel == u"=SMPDATE") found = exact;
    else if (rel == u"<SMPDATE") found = before;
    else if (rel == u"<=SMPDATE") found = exact ? exact : before;
    else if (rel == u">SMPDATE") found = after;
    else if (rel == u">=SMPDATE") found = exact ? exact : after;
  }
  if (!found) return;
  bool below = false;
  const QString v = found->GetValue(P->ParameterIndex(), below);
  P->SetRecordValueFromValue(v, below);
}

void TVClass_MacroParser::ParseSubDataTypeParameters() {
  if (!MeasurementDescription) return;
  const TVClass_MeasurementDataType* own = MeasurementDescription->DATATYPE_COMPLEX_FindDataType(DataTypeDescriptor());
  TVClass_MacroParameters* refs = ParameterReferences();
  for (qint32 i = 0; i < refs->Count(); ++i) {
    TVClass_MacroParameter* p = refs->Item(i);
    if (p->ParameterType() != mpaty_undefined) continue;
    // "SUM>ABC:NAME" gives the head "SUM>ABC", from which come the statistic SUM and the
    // descriptor "ABC". A statistic is required here, since one sample can have many rows in the
    // sub type and a single value would not be defined.
    const QString head = StrCopyBefore(p->Parameter(), u':', false);
    const TMacroStatisticType stat = StatisticOf(StrCopyBefore(head, u'>', false));
    const QString sub = StrCopyAfter(head, u'>', false);
    if (stat == mpstat_None || sub.size() != 3) continue;
    p->SetParameterType(mpaty_SubDataType);
    p->SetStatisticType(stat);
    p->SetDataTypeDescriptor(sub);
    // Only direct children of the own data type are accepted. Any other descriptor leaves the
    // reference claimed but missing.
    const TVClass_MeasurementDataType* child = own ? own->INFO_FindDirectChildDataType(sub) : nullptr;
    qint32 index = -1;
    const TVClass_FieldDef* def =
        child ? child->FIELDDEFS_DATTYPE_FindFieldDef(StrCopyAfter(p->Parameter(), u':', false), index) : nullptr;
    if (def) p->SetParameterDef(def, index);
    else p->SetParameterState(mpast_ParameterMissing);
    PublishParsing(p);
  }
}

void TVClass_MacroParser::FillSubDataTypeStatistics(const TVClass_Record* ARecord) {
  TVClass_MacroParameters* refs = ParameterReferences();
  for (qint32 i = 0; i < refs->Count(); ++i) {
    TVClass_MacroParameter* p = refs->Item(i);
    if (p->ParameterType() != mpaty_SubDataType || p->StatisticType() == mpstat_None ||
        p->ParameterState() == mpast_ParameterMissing)
      continue;
    p->SetRecordValueFromValue(QString(), false);
    const TVClass_Table* data = OnGetDataTypeData ? OnGetDataTypeData(this, DataTypeDescriptor(), p->DataTypeDescriptor()) : nullptr;
    if (data) {
      bool ok = false;
      const qint32 smpid = ARecord->GetValue(2).toInt(&ok);
      // A sample id that is not a whole number is replaced by -1 in the filter. The parameter's
      // own condition is added in brackets, so that an OR inside it cannot widen the selection
      // beyond this sample.
      QString condition = StrBuildSampleIdFilter(ok ? smpid : -1);
      if (!p->RecordCondition().isEmpty()) condition += QStringLiteral(" AND (") + p->RecordCondition() + u')';
      const bool negativeAllowed = p->ParameterDef()->MesParamNegativeAllowed();
      double factor = 1;
      // The factor is used only with the detection limit format, and an argument that cannot be
      // read as a number counts as 1.
      if (p->ParameterFormat() == mpfmt_CalcDetectionLimit && !StrTryParseFloat(p->FormatArgument(), factor)) factor = 1;
      TVD_ValueArray values;
      for (const TVClass_Record* r : SelectRows(data, condition)) {
        bool valid = false;
        double v = r->GetValueReal(p->ParameterIndex(), valid);
        if (!valid || std::isnan(v)) continue;
        // Where the field does not allow negative values, a negative number marks a value below
        // the detection limit. It enters the statistic as the limit times the factor: -5 with the
        // factor 0.5 becomes 2.5, and with the factor 1 it becomes 5. Codes for missing values are
        // negative too and must be sorted out first.
        if (!negativeAllowed && v < 0) {
          if (IsMissingValueCode(v)) continue;
          v = v * factor * -1;
        }
        values.push_back(v);
      }
      TSummaryStatisticResults R;
      if (!values.empty()) {
        CalcValueStatistics(values, R);
        p->SetRecordValueFromValue(StatisticText(p->StatisticType(), R), false);
      } else if (p->StatisticType() == mpstat_Count) {
        p->SetRecordValueFromValue(QStringLiteral("0"), false);
      }
    }
    PublishValue(p);
  }
}

void TVClass_MacroParser::CalculateTableStatistic(TVClass_MacroParameter* P, const TVClass_Record* ARecord,
                                                  bool AByINVID) {
  // Emptied first, because several of the exits below leave without setting a value.
  P->SetRecordValueFromValue(QString(), false);
  const TVClass_Table* table = MacroRecordTable(ARecord);
  if (!table) return;
  QStringList parts;
  if (AByINVID) {
    // An INVID holding a quote cannot be a literal of the condition: no rows match.
    const QString invid = ARecord->GetValue(0);
    if (invid.contains(u'\'')) return;
    parts << QStringLiteral("($INVID$='") + invid + QStringLiteral("')");
  }
  if (!P->RecordCondition().isEmpty()) parts << u'(' + P->RecordCondition() + u')';
  // Without any condition the joined text is empty, and SelectRows then returns all rows of the
  // table.
  const std::vector<TVClass_Record*> rows = SelectRows(table, parts.join(QStringLiteral(" AND ")));
  const TMacroStatisticType stat = P->StatisticType();
  if (stat == mpstat_Count) {
    // The count is one of rows, so a row with an empty field is counted as well. The record at
    // hand is also counted if it fulfils the condition, unlike in the branch below.
    P->SetRecordValueFromValue(QString::number(rows.size()), false);
  } else if (stat == mpstat_Min || stat == mpstat_Max) {
    // CalculateStatisticMacro works on a whole table, so the selected rows are put into a
    // temporary one with the same field definitions. That keeps the parameter's field index valid
    // in it.
    auto selection = TVClass_Table::CreateRoot();
    selection->FieldDefs()->AssignClass(table->FieldDefs());
    // A record being edited does not count with its own new value.
    const bool leaveOut = ARecord->GetRecordState() == trst_new || ARecord->GetRecordState() == trst_update;
    for (const TVClass_Record* r : rows)
      if (!(leaveOut && r == ARecord)) selection->AddRecord(r);
    const TVClass_FieldDef* def = table->FieldDefs()->FieldDef(P->ParameterIndex());
    if (def)
      P->SetRecordValueFromValue(selection->CalculateStatisticMacro(def, P->ParameterIndex(),
                                                                    stat == mpstat_Min ? QStringLiteral("MIN") : QStringLiteral("MAX"),
                                                                    QString(), nullptr),
                                 false);
  }
}

// ---- Record structure ----------------------------------------------------------------------

void TVClass_MacroParser::ParseRecordStructureParameters(const TVClass_FieldDefs* AFieldDefs) {
  if (!AFieldDefs) return;
  TVClass_MacroParameters* refs = ParameterReferences();
  for (qint32 i = 0; i < refs->Count(); ++i) {
    TVClass_MacroParameter* p = refs->Item(i);
    if (p->ParameterType() != mpaty_undefined) continue;
    const TMacroStatisticType stat = StatisticOf(StrCopyBefore(p->Parameter(), u'>', false));
    const QString field = stat != mpstat_None ? StrCopyAfter(p->Parameter(), u'>', false) : p->Parameter();
    const qint32 index = AFieldDefs->FindFieldIndex(field);
    // An unknown name is not marked as missing but stays undefined, so a later step can still
    // claim it: CalculateFormula tries constants afterwards, while the plausibility run removes
    // what is left.
    if (index < 0) continue;
    p->SetParameterType(mpaty_RecordStructure);
    p->SetStatisticType(stat);
    p->SetParameterDef(AFieldDefs->FieldDef(index), index);
    PublishParsing(p);
  }
}

void TVClass_MacroParser::FillRecordStructureValues(const TVClass_Record* ARecord) {
  TVClass_MacroParameters* refs = ParameterReferences();
  for (qint32 i = 0; i < refs->Count(); ++i) {
    TVClass_MacroParameter* p = refs->Item(i);
    if (p->ParameterType() != mpaty_RecordStructure || p->ParameterState() == mpast_ParameterMissing) continue;
    if (p->StatisticType() != mpstat_None) {
      // Unlike statistics that name a data type, these take in the whole table, with rows of other
      // INVIDs too.
      CalculateTableStatistic(p, ARecord, false);
    } else {
      bool below = false;
      const QString v = ARecord->GetValue(p->ParameterIndex(), below);
      p->SetRecordValueFromValue(v, below);
    }
    PublishValue(p);
  }
  FillOriginalValues(ARecord);
}

void TVClass_MacroParser::FillOriginalValues(const TVClass_Record* ARecord) {
  // Asking for the original record is skipped unless some macro uses the format.
  if (!Macros()->HasMacroParametersFormat(mpfmt_OriginalValue)) return;
  const TVClass_Record* original = OnGetOriginalRecord ? OnGetOriginalRecord(this, ARecord) : nullptr;
  TVClass_MacroParameters* refs = ParameterReferences();
  for (qint32 i = 0; i < refs->Count(); ++i) {
    TVClass_MacroParameter* p = refs->Item(i);
    if (p->ParameterFormat() != mpfmt_OriginalValue || p->ParameterState() == mpast_ParameterMissing) continue;
    if (original) {
      bool below = false;
      // The index was found in the current record's structure, so the original must have its
      // fields in the same order.
      const QString v = original->GetValue(p->ParameterIndex(), below);
      p->SetRecordValueFromValue(v, below);
    } else {
      // Without an original the current value must not remain in place, as it would pass for the
      // original one.
      p->SetRecordValueFromValue(QString(), false);
    }
    PublishValue(p);
  }
}

// ---- System keywords, constants, means -----------------------------------------------------

void TVClass_MacroParser::ParseSystemParameters(const TVClass_Table* ATable, const TVClass_Record* ARecord,
                                                TVClass_CalcFormula* AFormula) {
  static const char* const kObjectKeys[] = {"%DP_", "%CHECKTABLECOUNT", "%VLQ", "%MAXDEPTH", "%OBJECTID", "%PRJIDTK25"};
  TVClass_MacroParameters* refs = ParameterReferences();
  for (qint32 i = 0; i < refs->Count(); ++i) {
    TVClass_MacroParameter* p = refs->Item(i);
    const QString name = p->Parameter();
    if (p->ParameterType() != mpaty_undefined || !name.startsWith(u'%')) continue;
    bool objectKey = false;
    // These keywords describe the object and not the record. They stay undefined here, so that
    // ParseObjectParameters can claim them later. The test looks for the key anywhere in the name
    // and ignores case.
    for (const char* k : kObjectKeys) objectKey = objectKey || name.contains(QLatin1StringView(k), Qt::CaseInsensitive);
    if (objectKey) continue;
    p->SetParameterType(mpaty_System);
    // The state is set before the call because FillSystemValue changes it to missing for a keyword
    // it does not know.
    p->SetParameterState(mpast_RecordValue);
    FillSystemValue(p, ATable, ARecord, AFormula);
    PublishParsing(p);
    PublishValue(p);
  }
}

void TVClass_MacroParser::FillSystemValue(TVClass_MacroParameter* P, const TVClass_Table* ATable,
                                          const TVClass_Record* ARecord, TVClass_CalcFormula* AFormula) {
  const QString name = P->Parameter();
  auto is = [&name](const char* k) { return name.compare(QLatin1StringView(k), Qt::CaseInsensitive) == 0; };
  auto starts = [&name](const char* k) { return name.startsWith(QLatin1StringView(k), Qt::CaseInsensitive); };
  auto set = [P, &name](const QString& AValue, TVardokFieldType AType) {
    // The definition is freed at the end of this statement, so the pointer must not be kept. The
    // index -1 says that the keyword has no column in the record.
    P->SetParameterDef(KeywordDef(name, AType).get(), -1);
    P->SetRecordValueFromString(AValue);
    // A keyword always has a value, also an empty one.
    P->SetParameterState(mpast_RecordValue);
  };
  if (is("%PI")) {
    set(StrFormatFloatDot(3.14159265358979), vardft_Double);
  } else if (starts("%LCCLASS:")) {
    // The group name starts behind the nine characters of "%LCCLASS:". Without a measurement
    // description, a table or a matching group the value is empty, which still counts as a value.
    QString value;
    if (MeasurementDescription && ATable)
      if (const auto* group = dynamic_cast<const TVClass_CompListGroup*>(
              MeasurementDescription->COMPLIST_FindGroup(DataTypeDescriptor(), name.mid(9))))
        value = ATable->LISTCOMPARE_ClassificateRecord(group, ARecord);
    set(value, vardft_Text);
  } else if (is("%USERNAME")) {
    // The database user is taken in capitals, and the system user stands in when that name is
    // blank. The two keywords that follow give one or the other without a substitute.
    const QString user = DataBaseUserName.toUpper().trimmed();
    set(user.isEmpty() ? CurrentUserName() : user, vardft_Text);
  } else if (is("%DBUSERNAME")) {
    set(DataBaseUserName, vardft_Text);
  } else if (is("%WSUSERNAME")) {
    set(CurrentUserName(), vardft_Text);
  } else if (is("%ADSUSERNAME")) {
    set(GetActiveDSUserName(), vardft_Text);
  } else if (is("%NOW")) {
    set(StrFormatDateTimeFull(DateTimeValueFromQt(QDateTime::currentDateTime())), vardft_Text);
  } else if (starts("%FIRSTID:") || starts("%NEXTID:")) {
    // The next free integer among the records of the same INVID, leaving out this one.
    qint32 id = 0;
    if (ATable)
      id = ATable->GetFreeID(QStringLiteral("INVID"), ARecord->GetValue(0), StrCopyAfter(name, u':', false), ARecord,
                             starts("%FIRSTID:"));
    set(QString::number(id), vardft_Text);
  } else if (is("%AUTOCHARID")) {
    // Two calls within the same millisecond give the same text, so the loop spins until the clock
    // has moved on.
    QString id = NewAutoCharID();
    while (id == FLastAutoCharID) id = NewAutoCharID();
    FLastAutoCharID = id;
    set(id, vardft_Text);
  } else if (starts("%LAYOUT")) {
    // Only files inside the program-data folder are read.
    const QString items = StrExtractBetween(name, QStringLiteral("("), QStringLiteral(")"), false, false);
    QString file;
    // The bracket holds items separated by blanks, each a name and a value around "=". The last
    // LAYOUT item wins, and a path that contains a blank is cut there.
    for (const QString& item : items.split(u' ', Qt::SkipEmptyParts))
      if (StrCopyBefore(item, u'=', false).compare(u"LAYOUT", Qt::CaseInsensitive) == 0) file = StrCopyAfter(item, u'=', false);
    QString path;
    // The root macro must stand at the very beginning. Its name has 11 characters without the
    // backslash, so mid(11) keeps the separator: "%VardokRoot\plans\a" leaves "\plans\a" to be
    // appended.
    const qsizetype root = file.indexOf(QLatin1StringView("%VardokRoot\\"), 0, Qt::CaseInsensitive);
    if (root == 0 && !RootMacroFolder().isEmpty()) {
      try {
        path = ExpandRootMacro(RootMacro.toString() + file.mid(11));
      } catch (const std::exception&) {
        // A macro that cannot be expanded is treated like a file that does not exist.
        path.clear();
      }
    }
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
      // The error state set here survives to the end of the calculation, because
      // DetermineCalculationState does not touch a formula that already has an error. Callers
      // without a formula just get the empty text.
      if (AFormula) {
        AFormula->CalculationError = GetMsgTextFmt(3692, {file});
        AFormula->CalculationState = tfcalcs_CalculatedError;
      }
      set(QString(), vardft_Text);
    } else {
      // The chart classification of the layout's areas belongs to the chart
      // subsystem; without it the record has no area.
      set(QString(), vardft_Text);
    }
  } else {
    P->SetParameterState(mpast_ParameterMissing);
  }
}

void TVClass_MacroParser::ParseConstantParameters() {
  TVClass_MacroParameters* refs = ParameterReferences();
  for (qint32 i = 0; i < refs->Count(); ++i) {
    TVClass_MacroParameter* p = refs->Item(i);
    // CalculateFormula runs this after the record fields, so a field whose name looks like a
    // number takes precedence over the constant.
    if (p->ParameterType() != mpaty_undefined || !StrIsFloat(p->Parameter())) continue;
    p->SetParameterType(mpaty_Constant);
    QString v = p->Parameter();
    // The calculation expects a dot, so "1,5" becomes "1.5".
    v.replace(u',', u'.');
    p->SetRecordValueFromString(v.trimmed());
    PublishParsing(p);
    PublishValue(p);
  }
}

void TVClass_MacroParser::FillMeanValues(const TVClass_Record* ARecord) {
  TVClass_MacroParameters* refs = ParameterReferences();
  for (qint32 i = 0; i < refs->Count(); ++i) {
    TVClass_MacroParameter* p = refs->Item(i);
    if (p->ParameterFormat() != mpfmt_CalcMean) continue;
    // The type is set whatever it was before, which takes the parameter out of reach of the Parse
    // steps. That is why CalculateFormula calls this method first.
    p->SetParameterType(mpaty_Mean);
    p->SetRecordValueFromValue(QString(), false);
    double sum = 0;
    qint32 count = 0;
    for (QString part : p->Parameter().split(u';')) {
      part = part.trimmed();
      if (part.isEmpty()) continue;
      // Each term is rewritten as a formula of its own: in "A+B;C" the first term becomes
      // "$A$+$B$" and the second "$C$". If they give 4 and 8, the mean is 12 / 2 = 6.
      QString macro = QStringLiteral("$");
      for (QChar c : part) {
        if (c == u'+' || c == u'-' || c == u'*' || c == u'/') macro += QStringLiteral("$") + c + QStringLiteral("$");
        else macro += c;
      }
      macro += u'$';
      // CalculateFormula empties the macros and references of its parser. Run on this one, it
      // would destroy the list that the loop is walking through.
      auto local = TVClass_MacroParser::CreateLocal();
      CopyParserSettings(local.get());
      // With only complete terms allowed, a term with a gap is dropped from both sum and count and
      // does not distort the mean.
      TVClass_CalcFormula* f = local->InitializeSingleFormula(macro, true);
      try {
        local->CalculateFormula(f, ARecord);
      } catch (const std::exception&) {
        continue;
      }
      double v = 0;
      if (f->CalculationState == tfcalcs_Calculated && StrTryParseFloat(f->CalculationResult, v)) {
        sum += v;
        ++count;
      }
    }
    // If no term could be calculated, the value stays empty; this also avoids a division by zero.
    if (count > 0) p->SetRecordValueFromValue(StrFormatFloatDot(sum / count), false);
    PublishParsing(p);
    PublishValue(p);
  }
}

// ---- Plausibility rules --------------------------------------------------------------------

void TVClass_MacroParser::InitializePlausibilities(const TVClass_Plausibilities* ASourcePlausibilities,
                                                   TPlausiTypes APlausiTypes) {
  ClearParser();
  bool any = false;
  for (qint32 i = 0; ASourcePlausibilities && i < ASourcePlausibilities->Count(); ++i) {
    const TVClass_Plausibility* rule = ASourcePlausibilities->Plausibility(i);
    // The mask has one bit per rule type, so a type with the ordinal 2 is tested with 1 << 2 = 4.
    if (!rule || !rule->PlausiEnabled() || !(APlausiTypes & (1u << rule->PlausiType()))) continue;
    // The run writes states and finished messages into the rules, so it works on copies and leaves
    // the source rules unchanged.
    Plausibilities()->AddClassCopyToCollection(rule);
    Macros()->CheckAddMacro(rule->Formula(), mpmact_Condition);
    Macros()->CheckAddMacro(rule->MessageMacro(), mpmact_Numeric);
    any = true;
  }
  if (any) CollectParameterReferences();
}

void TVClass_MacroParser::InitializeSinglePlausibility(const QString& ASinglePlausibility) {
  TVClass_Plausibility* rule = Plausibilities()->AddPlausibility();
  rule->SetFormula(ASinglePlausibility);
  // In this mode a condition that holds counts as plausible. CalculateFormulaCondition depends on
  // it when it reads FIsPlausible as the answer to its condition.
  rule->SetPlausiMode(pm_Plausible);
  Macros()->CheckAddMacro(ASinglePlausibility, mpmact_Condition);
  CollectParameterReferences();
}

void TVClass_MacroParser::CalculateRecordPlausibilities(const TVClass_Record* ARecord,
                                                        TPlausibilityCalculationOptions AOptions) {
  // The rules must be initialised again before another record is checked: the steps below may
  // remove references and macros, and each message is replaced by its finished text, under which
  // its macro can no longer be found.
  TVClass_Plausibilities* rules = Plausibilities();
  if (rules->Count() == 0) return;
  TVClass_Table* table = MacroRecordTable(ARecord);
  if (!table) return;
  const QString invid = ARecord->GetValue(0);
  const bool dropEmpty = AOptions & (1u << tplclcopt_DontCalcEmptyParameters);
  auto dropEmptyValues = [&] {
    // With this option a rule is dropped, not judged, when one of its values is empty. It is
    // applied after each Fill step, so later steps have fewer references to look up.
    if (dropEmpty) RemoveParametersInState(mpast_EmptyValue, true);
  };
  Macros()->ResetValueInfo();
  ParseDataTypeParameters(false);
  RemoveParametersInState(mpast_ParameterMissing, false);
  FillDataTypeValues(ARecord, false);
  dropEmptyValues();
  ParseDataTypeParameters(true);
  RemoveParametersInState(mpast_ParameterMissing, false);
  FillDataTypeValues(ARecord, true);
  dropEmptyValues();
  // The object is fetched only if a parameter needs it. Object parameters are claimed before the
  // record's own fields and so win over a field of the same name.
  const bool needObject = ParseObjectParameters(table, invid, AOptions & (1u << tplclcopt_ObjectTranslateMacro));
  RemoveParametersInState(mpast_ParameterMissing, false);
  if (needObject && OnGetVardokObject)
    if (TV_Vardok* object = OnGetVardokObject(this, invid)) FillObjectParameterValues(object, ARecord, invid, nullptr);
  ParseRecordStructureParameters(table->FieldDefs());
  RemoveParametersInState(mpast_ParameterMissing, false);
  FillRecordStructureValues(ARecord);
  // A name that no step has claimed cannot be given a value, so the macros that use it are removed
  // too.
  RemoveParametersOfType(mpaty_undefined);
  dropEmptyValues();
  Macros()->FormatValues();
  Macros()->BuildFinalMacros();

  for (qint32 i = 0; i < rules->Count(); ++i) {
    TVClass_Plausibility* rule = rules->Plausibility(i);
    // If the rule's macro was removed above, the lookup fails and this state remains: the rule is
    // neither fulfilled nor broken.
    rule->FPlausiState = pstate_notCalculated;
    if (const TVClass_Macro* condition = Macros()->FindMacro(rule->Formula())) {
      QString text = condition->FinalMacro();
      // Decimal commas become dots before compiling, so "1,5" reads as 1.5. The replacement covers
      // the whole text.
      text.replace(u',', u'.');
      try {
        TRecordConditionOperands operands;
        const QString compiled =
            CompileRecordCondition(condition->SelectionFieldDefs(), vardft_Unknown, text, operands);
        bool unknownOrEmpty = false;
        // The condition is evaluated on the macro's own selection record and field definitions,
        // not on ARecord. An unknown or empty operand makes the result false, and the rule's mode
        // then decides what false means.
        const bool result = EvaluateCompiledCondition(compiled, operands, condition->SelectionRecord(), QString(),
                                                      nullptr, false, true, unknownOrEmpty) &&
                            !unknownOrEmpty;
        rule->FIsPlausible = rule->IsPlausibleCondition(result);
        rule->FPlausiState = pstate_Calculated;
      } catch (const std::exception&) {
        rule->FPlausiState = pstate_CalcException;
      }
    }
    if (const TVClass_Macro* message = Macros()->FindMacro(rule->MessageMacro()))
      rule->SetMessageMacro(message->FinalMacro());
    // The rule's name can carry the field it concerns: "Depth check [DEPTH]" points the message at
    // the column DEPTH. SetPlausibilityValidInfo passes this index on.
    const QString field = StrGetLastEnclosed(rule->Name(), u'[', u']');
    if (!field.isEmpty()) rule->FDestFieldIndex = table->FieldDefs()->FindFieldIndex(field);
  }
}

bool TVClass_MacroParser::HasPlausibleReadOnlyCondition() const {
  const TVClass_Plausibilities* rules = Plausibilities();
  // The answer rests on the states written by CalculateRecordPlausibilities, which has to run
  // first.
  for (qint32 i = 0; i < rules->Count(); ++i) {
    const TVClass_Plausibility* rule = rules->Plausibility(i);
    if (rule->PlausiType() == pt_RecordReadOnly && rule->RecordConditionTrue()) return true;
  }
  return false;
}

void TVClass_MacroParser::SetPlausibilityValidInfo(TTV_ValidInfo& AValidInfo) const {
  AValidInfo.ErrorMessage.clear();
  const TVClass_Plausibilities* rules = Plausibilities();
  for (qint32 i = 0; i < rules->Count(); ++i) {
    const TVClass_Plausibility* rule = rules->Plausibility(i);
    if (!rule->RecordConditionTrue()) continue;
    if (!AValidInfo.ErrorMessage.isEmpty()) AValidInfo.ErrorMessage += kCRLF2;
    AValidInfo.ErrorMessage += rule->MessageMacro();
    // Messages add up, but there is just one field index, so the last rule that applies decides
    // it.
    AValidInfo.InFieldIndex = rule->FDestFieldIndex;
  }
  // If no rule applies, IsValid is left as the caller had it and is not set to true.
  if (AValidInfo.ErrorMessage.isEmpty()) return;
  AValidInfo.ErrorMessage = GetMsgText(AValidInfo.IsWarning ? 3527 : 7491) + kCRLF2 + AValidInfo.ErrorMessage;
  AValidInfo.IsValid = false;
}

// ---- Formulas ------------------------------------------------------------------------------

TVClass_CalcFormula* TVClass_MacroParser::InitializeSingleFormula(const QString& ASingleFormula, bool AOnlyComplete) {
  TVClass_CalcFormula* f = Formulas()->AddFormula();
  f->SetFormula(ASingleFormula);
  f->SetOnlyComplete(AOnlyComplete);
  // There is no destination field: the caller reads the result from the returned formula, and
  // nothing is stored in a record.
  f->DestinationFieldIndex = -1;
  Macros()->CheckAddMacro(f->MacroForParser(), mpmact_Numeric);
  return f;
}

void TVClass_MacroParser::CalculateRecordFormulas(const TVClass_CalcFormulas* ASourceFormulas,
                                                  TVClass_Record* ARecord, qint32 AFieldIndex) {
  TMESSaveOptions ignored = 0;
  CalculateRecordFormulas(ASourceFormulas, ARecord, AFieldIndex, ignored);
}

void TVClass_MacroParser::CalculateRecordFormulas(const TVClass_CalcFormulas* ASourceFormulas,
                                                  TVClass_Record* ARecord, qint32 AFieldIndex,
                                                  TMESSaveOptions& AMESSaveOptions) {
  // This also forgets the calculated fields and actions of the run before, so they must be read
  // before the next call.
  ClearParser();
  const TVClass_Table* table = MacroRecordTable(ARecord);
  if (!table || !ASourceFormulas) return;
  const TVClass_FieldDefs* defs = table->FieldDefs();
  for (qint32 i = 0; i < ASourceFormulas->Count(); ++i) {
    const TVClass_CalcFormula* source = ASourceFormulas->Formula(i);
    if (!source || source->Formula().isEmpty() || !source->Active()) continue;
    if (source->ExecuteOnDuplicate() && !HasOption(trecfcopt_OnRecordDuplicate)) continue;
    // A formula with an event field runs only when exactly that field has changed. AFieldIndex -1
    // stands for no particular field and so starts none of them, unless the option to ignore event
    // fields is set.
    if (!source->EventField().isEmpty() && !HasOption(trecfcopt_ObjectIgnoreEventFields) &&
        (AFieldIndex == -1 || AFieldIndex != defs->FindFieldIndex(source->EventField())))
      continue;
    const qint32 destination = defs->FindFieldIndex(source->Destination());
    if (destination < 0) continue;
    const TVClass_FieldDef* destDef = defs->FieldDef(destination);
    if (source->ExecuteOnDestReadOnly() && !destDef->IsReadOnly()) continue;
    if (HasOption(trecfcopt_DataTypeLabCondition) && !ARecord->MES_IsLabCreated(destination)) continue;
    // State, result and error are written into a copy, so the source formulas can be used again
    // for the next record.
    auto* f = static_cast<TVClass_CalcFormula*>(Formulas()->AddClassCopyToCollection(source));
    f->DestinationFieldIndex = destination;
    f->DestinationField = TVClass_FieldDef::CreateRoot();
    f->DestinationField->AssignClass(destDef);
    // An exception is noted on its formula and the loop goes on, so one bad formula does not stop
    // those after it.
    try {
      CalculateFormula(f, ARecord);
    } catch (const EVardokError& e) {
      QString text = e.Errors().isEmpty() ? e.Message() : e.Errors().join(QStringLiteral("\r\n"));
      f->CalculationError = text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
      f->CalculationState = tfcalcs_CalculatedError;
    } catch (const std::exception& e) {
      f->CalculationError = QString::fromUtf8(e.what());
      f->CalculationState = tfcalcs_CalculatedError;
    }
    const QString name = destDef->Field_Name();
    // The caller's option is cleared as soon as a formula aims at the sample's name, date or time,
    // whether or not a value is stored in the end.
    if (name.compare(u"SMPNAME", Qt::CaseInsensitive) == 0 || name.compare(u"SMPDATE", Qt::CaseInsensitive) == 0 ||
        name.compare(u"SMPTIME", Qt::CaseInsensitive) == 0)
      AMESSaveOptions &= ~(1u << msop_WithOutMESREGUpdate);
    // Storing at once lets later formulas read the new value: with B = 3, "A = B * 2" stores 6 and
    // a following "C = A + 1" gives 7. Formulas marked as last valid have to wait, since a later
    // one for the same field may replace them.
    if (!f->LastValid()) StoreFormulaResult(f, ARecord);
  }
  // This must come before the second loop, because StoreFormulaResult writes only formulas still
  // in the state calculated.
  MarkNotLastValidFormulas();
  for (qint32 i = 0; i < Formulas()->Count(); ++i) {
    TVClass_CalcFormula* f = Formulas()->Formula(i);
    if (f->LastValid()) StoreFormulaResult(f, ARecord);
  }
}

void TVClass_MacroParser::MarkNotLastValidFormulas() {
  TVClass_CalcFormulas* formulas = Formulas();
  for (qint32 i = 0; i < formulas->Count(); ++i) {
    TVClass_CalcFormula* f = formulas->Formula(i);
    if (!f->LastValid() || f->CalculationState != tfcalcs_Calculated) continue;
    for (qint32 j = i + 1; j < formulas->Count(); ++j) {
      const TVClass_CalcFormula* later = formulas->Formula(j);
      // Any later calculated formula for the same field displaces this one, even if it is not
      // itself marked as last valid. Walking upwards matters: the states of later formulas are
      // still unchanged when they are read here.
      if (later->DestinationFieldIndex == f->DestinationFieldIndex && later->CalculationState == tfcalcs_Calculated) {
        f->CalculationState = tfcalcs_CalculatedNotLastValid;
        break;
      }
    }
  }
}

void TVClass_MacroParser::CalculateFormula(TVClass_CalcFormula* AFormula, const TVClass_Record* ARecord) {
  TVClass_Table* table = MacroRecordTable(ARecord);
  if (!table) return;
  const QString invid = ARecord->GetValue(0);
  AFormula->CalculationState = tfcalcs_Unknown;
  AFormula->CalculationResult.clear();
  // The lists serve one formula at a time, so values and macros of the previous formula must be
  // gone before the new one is added.
  Macros()->FreeAll();
  ParameterReferences()->FreeAll();
  TVClass_Macro* macro =
      Macros()->CheckAddMacro(AFormula->MacroForParser(), AFormula->ProvideText() ? mpmact_Text : mpmact_Numeric);
  CollectParameterReferences();
  // From here on the order ranks the sources for a name: means, system keywords, data types, sub
  // types, object, record fields and finally constants. Each Fill follows its Parse, because it
  // handles only references that have been claimed.
  FillMeanValues(ARecord);
  ParseSystemParameters(table, ARecord, AFormula);
  ParseDataTypeParameters(false);
  FillDataTypeValues(ARecord, false);
  if (!HasOption(trecfcopt_WithoutChildDataTypes)) {
    ParseSubDataTypeParameters();
    FillSubDataTypeStatistics(ARecord);
  }
  // Reset for each formula, because the translation further down would otherwise use the object of
  // an earlier one.
  FObject = nullptr;
  if (ParseObjectParameters(table, invid, AFormula->ObjectTranslateMacro()) && OnGetVardokObject) {
    FObject = OnGetVardokObject(this, invid);
    if (FObject) FillObjectParameterValues(FObject, ARecord, invid, AFormula);
  }
  ParseRecordStructureParameters(table->FieldDefs());
  FillRecordStructureValues(ARecord);
  ParseConstantParameters();
  Macros()->FormatValues();
  Macros()->BuildFinalMacros();
  // The condition must be settled first, as DetermineCalculationState reads its outcome.
  CalculateFormulaCondition(AFormula, ARecord);
  DetermineCalculationState(AFormula, macro);
  if (AFormula->CalculationState != tfcalcs_CalculatedStarted || !macro) return;

  if (FObject && MacroParserObjectLinks().TranslateGeneralData) {
    // What is left of the object's own macro language in the final text is the object's
    // to translate; the text macro's kind prefix stays as it is.
    const QString final = macro->FinalMacro();
    const qsizetype kept = macro->MacroType() == mpmact_Text ? qMin<qsizetype>(3, final.size()) : 0;
    TVardokFieldType type = vardft_Text;
    macro->SetFinalMacro(final.left(kept) +
                         MacroParserObjectLinks().TranslateGeneralData(FObject, final.mid(kept), invid, type));
  }
  QString text = macro->CalculationMacro();
  // NULL is how a formula clears its field. Switching to text is needed because StoreFormulaResult
  // ignores an empty result of a numeric formula but writes an empty text.
  if (text.trimmed().compare(u"NULL", Qt::CaseInsensitive) == 0) {
    AFormula->CalculationResult.clear();
    AFormula->SetProvideText(true);
    AFormula->CalculationState = tfcalcs_Calculated;
    return;
  }
  const TVClass_MacroParameters* params = macro->MacroParameters();
  // If all summands lie below their detection limits, their sum says little, so the chosen
  // replacement is used in its place. The names cross because such values are negative: of -2 and
  // -5 the minimum is -5, which is the larger limit.
  if (AFormula->IsSumFormula() && params->HasOnlyDetectionLimits()) {
    switch (AFormula->DTLType()) {
      case tcfdtl_max: text = StrFormatFloatShort(params->GetMinBelowDetectionValue()); break;
      case tcfdtl_min: text = StrFormatFloatShort(params->GetMaxBelowDetectionValue()); break;
      case tcfdtl_zero: text = QStringLiteral("0"); break;
      case tcfdtl_value:
        text = AFormula->DetectionLimitValue();
        if (AFormula->DestinationField && AFormula->DestinationField->FieldTypeNumeric())
          text = StrUseDotDecimalSeparator(text);
        break;
    }
  }
  // Text macros end here; only numeric ones are handed to the calculation.
  if (macro->MacroType() == mpmact_Text) {
    AFormula->CalculationResult = text;
    AFormula->CalculationState = tfcalcs_Calculated;
    return;
  }
  double value = 0;
  QString error;
  if (CalcFormulaValueWithError(text, value, error)) {
    AFormula->CalculationResult = StrFormatFloatShort(value);
    AFormula->CalculationState = tfcalcs_Calculated;
  } else {
    AFormula->CalculationError = error;
    AFormula->CalculationState = tfcalcs_CalculatedError;
  }
}

void TVClass_MacroParser::CalculateFormulaCondition(TVClass_CalcFormula* AFormula, const TVClass_Record* ARecord) {
  if (AFormula->Condition().isEmpty()) {
    AFormula->ConditionState = tfcnds_WithoutCondition;
    return;
  }
  const TPlausibilityCalculationOptions options =
      AFormula->ObjectTranslateMacro() ? (1u << tplclcopt_ObjectTranslateMacro) : 0u;
  auto conditionHolds = [&](const TVClass_Record* ARow) {
    // Checking a condition rebuilds macros and values, so it needs a parser of its own; this one
    // already holds the prepared formula.
    auto local = TVClass_MacroParser::CreateLocal();
    CopyParserSettings(local.get());
    local->InitializeSinglePlausibility(AFormula->Condition());
    local->CalculateRecordPlausibilities(ARow, options);
    const TVClass_Plausibility* rule = local->Plausibilities()->Plausibility(0);
    // A condition that throws or loses its macro is not in the state calculated and therefore
    // counts as not fulfilled.
    return rule->FPlausiState == pstate_Calculated && rule->FIsPlausible;
  };
  if (!conditionHolds(ARecord)) {
    AFormula->ConditionState = tfcnds_ConditionFalse;
    return;
  }
  AFormula->ConditionState = tfcnds_ConditionTrue;
  // The comparison with the original applies only to formulas that run on a change of the
  // condition. Without an original to compare with, the condition stays true and the formula runs.
  if (!AFormula->ExecOnCondResChange() || !OnGetOriginalRecord) return;
  const TVClass_Record* original = OnGetOriginalRecord(this, ARecord);
  TVClass_Table* table = MacroRecordTable(ARecord);
  if (!original || !table) return;
  // The original is evaluated as a row of the same table, then taken out again.
  TVClass_Record* placed = table->AddRecord(original);
  const bool before = conditionHolds(placed);
  table->DeleteRecord(placed->GetRecordIndex());
  // If the condition held before as well, nothing has changed and the formula is skipped; it runs
  // only on the step from false to true.
  if (before) AFormula->ConditionState = tfcnds_ConditionNotChanged;
}

void TVClass_MacroParser::DetermineCalculationState(TVClass_CalcFormula* AFormula, const TVClass_Macro* AMacro) {
  // An error found while values were filled, such as a layout file that does not exist, must not
  // be covered up by a new state.
  if (AFormula->CalculationState == tfcalcs_CalculatedError) return;
  AFormula->CalculationState = tfcalcs_Unknown;
  if (!AMacro) return;
  const TVClass_MacroParameters* params = AMacro->MacroParameters();
  if (params->Count() > 0) {
    // A formula that demands completeness is stopped by a single undefined, missing or empty
    // parameter.
    if (AFormula->OnlyComplete())
      for (qint32 i = 0; i < params->Count(); ++i) {
        const TMacroParameterState s = params->Item(i)->ParameterState();
        if (s == mpast_undefined || s == mpast_ParameterMissing || s == mpast_EmptyValue) {
          AFormula->CalculationState = tfcalcs_NotCalculatedOnlyComplete;
          return;
        }
      }
    // Otherwise gaps are tolerated, but a numeric formula needs at least one parameter with a
    // value. Text macros are exempt, and so are formulas without parameters.
    if (AMacro->MacroType() == mpmact_Numeric && !params->HasParametersState(mpast_RecordValue)) {
      AFormula->CalculationState = tfcalcs_NotCalculatedNoRecordValues;
      return;
    }
  }
  if (AFormula->ConditionState == tfcnds_ConditionFalse)
    AFormula->CalculationState = tfcalcs_NotCalculatedConditionFalse;
  else if (AFormula->ConditionState == tfcnds_ConditionNotChanged)
    AFormula->CalculationState = tfcalcs_NotCalculatedConditionNotChanged;
  else
    AFormula->CalculationState = tfcalcs_CalculatedStarted;
}

void TVClass_MacroParser::StoreFormulaResult(TVClass_CalcFormula* AFormula, TVClass_Record* ARecord) {
  if (AFormula->CalculationState != tfcalcs_Calculated) return;
  const qint32 field = AFormula->DestinationFieldIndex;
  const QString current = ARecord->GetValue(field);
  QString value = AFormula->CalculationResult;
  if (AFormula->ProvideText()) {
    // An unchanged text is not written, so the record is not marked as updated for nothing.
    if (value == current) return;
    const TVardokFieldType kind =
        AFormula->DestinationField ? AFormula->DestinationField->FieldTypeType() : vardft_Text;
    if (!value.isEmpty() && (kind == vardft_Date || kind == vardft_TimeStamp)) {
      const double when = StrParseDateTimeDMY(value);
      // Date results are brought into the form of the destination field, with or without the time.
      value = kind == vardft_Date ? StrFormatDateDMY(when) : StrFormatDateTimeFull(when);
    }
  } else {
    // Numbers are compared by value, so a different spelling of the same number is no change. An
    // empty numeric result never clears a field.
    if (value.isEmpty() || (!current.isEmpty() && StrSameFloat(current, value))) return;
  }
  // A refused change ends the method here, so the record state, the list of calculated fields and
  // the actions show only values that were really written.
  if (!ARecord->ChangeValue(field, value, AFormula->Overwrite())) {
    AFormula->CalculationState = tfcalcs_CalculatedNoOverwrite;
    return;
  }
  ARecord->SetRecordState(trst_update);
  if (!FCalculatedFields.contains(field)) FCalculatedFields.append(field);
  // A row under a measurement import shows which values a formula wrote.
  if (auto* import = dynamic_cast<TVClass_VMesImportRecordInfo*>(ARecord->GetRecordClassData()))
    import->ValueInfos()->AddUpdateInfo(field, gmius_Calculate);
  const QString action = AFormula->ActionIdent();
  if (!action.isEmpty() && !FormulaActions()->HasString(action, true)) FormulaActions()->AddString(action);
}

void TVClass_MacroParser::AddActions(QStringList& ADestinationList) const {
  for (const QString& action : FormulaActions()->Strings())
    if (!ADestinationList.contains(action)) ADestinationList.append(action);
}

// ---- Quick path ----------------------------------------------------------------------------

void TVClass_MacroParser::InitializeRecordFormula(const QString& AFormel, const TVClass_FieldDefs* ARecordFields,
                                                  TFormulaCalculationOptions ACalculationOptions) {
  TVClass_Macro* macro = Macros()->CheckAddMacro(AFormel, mpmact_Numeric);
  if (!macro) return;
  CollectParameterReferences();
  // Only record fields are resolved on this path; keywords, data types and object parameters are
  // not. The field indexes are kept, so the records calculated later must have this structure.
  ParseRecordStructureParameters(ARecordFields);
  FormulaCalculationOptions = ACalculationOptions;
  FHasMissingParameters = macro->MacroParameters()->HasParametersState(mpast_ParameterMissing);
}

double TVClass_MacroParser::CalculateRecordFormula(const TVClass_Record* ARecord, bool& ACalculationOK) {
  // Each early exit returns 0, which can also be a real result, so callers have to look at
  // ACalculationOK.
  ACalculationOK = false;
  TVClass_Macro* macro = Macros()->Count() > 0 ? Macros()->Item(0) : nullptr;
  if (!macro) return 0;
  const bool emptyToZero = HasOption(trecfcopt_EmptyValuesToZero);
  if (FHasMissingParameters && !emptyToZero) return 0;
  // The macro is used again for each record, so the values of the previous one must go first.
  macro->ResetValueInfo();
  TVClass_MacroParameters* params = macro->MacroParameters();
  for (qint32 i = 0; i < params->Count(); ++i) {
    TVClass_MacroParameter* p = params->Item(i);
    // Values are set directly on the macro's own parameters, so no publishing through the
    // reference list is needed.
    if (p->ParameterType() != mpaty_RecordStructure) continue;
    bool below = false;
    const QString v = ARecord->GetValue(p->ParameterIndex(), below);
    p->SetRecordValueFromValue(v, below);
  }
  // An empty field stops the calculation unless empty values are to count as zero.
  if (params->HasParametersState(mpast_EmptyValue) && !emptyToZero) return 0;
  params->FormatValues();
  macro->BuildFinalMacro();
  double value = 0;
  QString error;
  if (!CalcFormulaValueWithError(macro->CalculationMacro(), value, error)) return 0;
  ACalculationOK = true;
  return value;
}

double TVClass_MacroParser::CalculateRecordFormulaValue(const QString& AFormel, const TVClass_Record* ARecord,
                                                        const TVClass_FieldDefs* ARecordFields, bool& ACalculationOK,
                                                        TFormulaCalculationOptions ACalculationOptions) {
  // The formula is parsed anew on each call. For many records it is cheaper to call
  // InitializeRecordFormula once and CalculateRecordFormula for each record.
  auto parser = TVClass_MacroParser::CreateLocal();
  parser->InitializeRecordFormula(AFormel, ARecordFields, ACalculationOptions);
  return parser->CalculateRecordFormula(ARecord, ACalculationOK);
}

QString TVClass_MacroParser::ExpandFieldMacros(const QString& AText, const TVClass_Record* ARecord) {
  QStringList refs;
  StrExtractDollarNames(AText, refs, nullptr, false, true, true);
  QString result = AText;
  for (const QString& ref : std::as_const(refs)) {
    // The reference includes its dollar signs, which are cut off for the lookup: "$DEPTH$" looks
    // for DEPTH, and with the value 12 "to $DEPTH$ m" becomes "to 12 m". Names that are not fields
    // of the record stay in the text as they are.
    const qint32 index = ARecord->FindFieldIndex(ref.mid(1, ref.size() - 2));
    if (index >= 0) result.replace(ref, ARecord->GetValue(index), Qt::CaseInsensitive);
  }
  return result;
}
