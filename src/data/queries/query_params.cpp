// Parameters of stored queries: which queries may run, values from defaults,
// last values, outside lists and typed placeholders, the description of the open
// parameters and a readable text of the where tree. Stored values reach a
// statement as literals made by the gateway for the field's type; values from
// outside (request fields) only as bound parameters of that type.

#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/messages.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "core/ui_bridge.h"
#include "core/vardok_error.h"
#include "data/databases/databases.h"
#include "data/queries/query.h"
#include "data/queries/query_helper.h"
#include "data/queries/query_relations.h"
#include "data/queries/query_sql_text.h"
#include "model/database/command_model.h"
#include "model/database/vdo_database.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_structure.h"
#include "model/tables/formula_tree.h"

namespace {

// Stands in a condition for the value still to come. The text before it is taken as the operator:
// for "LIKE :?" the marker is found at position 5, and the left part "LIKE " is what the helpers
// show or use.
const QString kParamMarker = QStringLiteral(":?");
const QString kSysDate = QStringLiteral("$%SYSDATE$");

// The typed placeholders in the order they are tried, with a sample value each.
struct TPlaceholderKind {
  // Starts with the percent sign, and the parameter name follows without a gap: "%NUMERIC" and
  // "PARAM1" give the placeholder "%NUMERICPARAM1".
  const char* Prefix;
  TVardokFieldType FieldType;
  const char* Sample;
};
// "%DATE" may stand before "%DATETIME" because the whole placeholder is searched for, name
// included: "%DATEPARAM1" does not occur in "%DATETIMEPARAM1".
constexpr TPlaceholderKind kPlaceholderKinds[] = {
    {"%NUMERIC", vardft_Double, "0"},
    {"%STRING", vardft_Text, "JD"},
    {"%DATE", vardft_Date, "03.01.1964"},
    {"%DATETIME", vardft_TimeStamp, "03.01.1964"},
};

// A parameter is open while it has no final condition or one that still contains ":?". A condition
// that is not a parameter is never open, even when its final condition is empty.
bool IsOpen(const TVClass_VQAnd* A) {
  return A->IsParam() && (A->FinalCondition.isEmpty() || A->FinalCondition.contains(kParamMarker));
}

// The first kind whose placeholder for AName stands in AText, with the literal of
// AValue, added to APlaceholders; false when none stands there.
bool AddPlaceholder(const TVDODatabase& ADatabase, const QString& AText, const QString& AName, const QString& AValue,
                    std::vector<TSQLPlaceholder>& APlaceholders) {
  for (const TPlaceholderKind& kind : kPlaceholderKinds) {
    const QString placeholder = QString::fromLatin1(kind.Prefix) + AName;
    if (!AText.contains(placeholder, Qt::CaseInsensitive)) continue;
    QString literal;
    ADatabase.VDO_FormatPortalParameter(AValue, kind.FieldType, literal);
    APlaceholders.push_back({placeholder, literal});
    return true;
  }
  return false;
}

// "$%SYSDATE$" stands for today's day number; the whole text is then a formula
// whose result is written as a date (the current date when it cannot be calculated).
QString ResolveSysDate(const QString& AValue) {
  // Values without the mark leave here unchanged, so an ordinary text such as "10-2" is never
  // calculated.
  if (!AValue.contains(kSysDate, Qt::CaseInsensitive)) return AValue;
  const double now = DateTimeValueFromQt(QDateTime::currentDateTime());
  QString text = AValue;
  // The day number is written without a fraction or exponent, so the formula parser sees a plain
  // integer. With a current value of 45000.75 the text "$%SYSDATE$-7" becomes "45000-7", which
  // gives 44993, a week earlier.
  text.replace(kSysDate, QString::number(std::floor(now), 'f', 0), Qt::CaseInsensitive);
  double value = 0;
  if (!CalcFormulaValue(text, value)) value = now;
  return StrFormatDateDMY(value);
}

}  // namespace

// Converts a text into a value of the field's type for binding. The result in AValue counts only
// when the function returns true; on false the caller has to refuse the input, as
// AssignExternalParams does.
bool VQ_TypedBindValue(const TVDODatabase& ADatabase, TVardokFieldType AFieldType, const QString& AText,
                       QVariant& AValue) {
  const QString t = StrTrimBlanks(AText);
  switch (AFieldType) {
    case vardft_Int: {
      bool ok = false;
      // Base 10 is fixed, so "010" is ten and not octal eight. "0x10", "1.5" and an empty text are
      // refused.
      const qlonglong v = t.toLongLong(&ok, 10);
      if (!ok) return false;
      AValue = v;
      return true;
    }
    case vardft_Double: {
      bool ok = false;
      // Both decimal signs are accepted: "1,5" is read as 1.5. Thousands separators are not, since
      // "1.234,5" turns into "1.234.5" and fails. The test for a finite number below keeps out
      // texts such as "inf" and "nan", which the conversion itself can accept.
      const double v = QLocale::c().toDouble(StrReplaceChar(t, u',', u'.'), &ok);
      if (!ok || !std::isfinite(v)) return false;
      AValue = v;
      return true;
    }
    case vardft_Date:
    case vardft_TimeStamp: {
      const double v = StrParseDateTimeFlexible(t);
      // A parse result of 0 is taken as no date, so day number 0 itself cannot be bound.
      if (v == 0 || !std::isfinite(v)) return false;
      const bool date = AFieldType == vardft_Date;
      // The gateway wants a field entry, but only its type matters here, hence the empty name and
      // zero sizes. The date is written anew in one fixed form first, so the notation the caller
      // used no longer plays a part, and for a plain date the time of day is dropped.
      TVDO_DF_FldEntry entry(QString(), AFieldType, 0, 0, date ? ftDate : ftDateTime, 0);
      QString log;
      AValue = ADatabase.VDO_ParamValue(entry, date ? StrFormatDateDMY(v) : StrFormatDateTimeFull(v), log);
      return !AValue.isNull();
    }
    default:
      // Text keeps its leading and trailing blanks, because they may be part of the value; the
      // trimmed copy serves only the numeric and date cases.
      AValue = AText;
      return true;
  }
}

// ---- Field definitions ----------------------------------------------------------------------------

bool TVClass_VQQueryHelper::FieldDefNeeded(TVClass_Database* ADataBase, const QString& ATabFieldName,
                                           TVQ_DetectTableStructureOptions AOptions, TVClass_FieldDef* ADataField) {
  // The part before the first dot is the table and the rest the field: "TAB.FLD" looks for FLD in
  // TAB. A name without a dot, or with one at the start, names no table and gives false.
  const qsizetype dot = ATabFieldName.indexOf(u'.');
  if (dot <= 0 || !ADataField) return false;
  auto structure = TVClass_TableStructure::CreateRoot();
  QString displayName, dataType;
  if (!GetQueryTableStructure(ADataBase, ATabFieldName.left(dot), AOptions, displayName, dataType, structure.get()))
    return false;
  const TVClass_FieldDef* found = structure->FieldDefs()->FindFieldDef(ATabFieldName.mid(dot + 1));
  if (!found) return false;
  // Copied into the caller's object, because the definition found belongs to the local structure,
  // which is gone after the return.
  ADataField->AssignClass(found);
  return true;
}

bool TVClass_VQQueryHelper::FieldDefNeeded(TVClass_Database* ADataBase, TVClass_VQSingleQuery* AVQSingleQuery,
                                           const QString& ATabFieldName, TVClass_FieldDef* ADataField,
                                           bool& AFieldFunctionDetected) {
  const QString reference = AVQSingleQuery->CheckFieldFunction(ATabFieldName, AFieldFunctionDetected);
  return FieldDefNeeded(ADataBase, reference, AVQSingleQuery->GetDetectTableStructureOptions(), ADataField);
}

TVardokFieldType TVClass_VQQueryHelper::GetParamFieldType(TVClass_Database* ADataBase,
                                                          TVClass_VQSingleQuery* AVQSingleQuery,
                                                          const QString& ATabFieldName) {
  auto def = TVClass_FieldDef::CreateRoot();
  bool function = false;
  // Text is the fallback both for an unknown field and for a field inside a function, since the
  // function's result need not have the type of the field.
  if (!FieldDefNeeded(ADataBase, AVQSingleQuery, ATabFieldName, def.get(), function) || function) return vardft_Text;
  return def->FieldTypeType();
}

// ---- Whether a query may run ----------------------------------------------------------------------

bool TVClass_VQQueryHelper::ParamsNeeded(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                         TVQ_ParamsSourceOptions AParamsSourceOptions) {
  TVClass_VQQuery* parent = ParentQuery(Q);
  // True means that the query may run. User SQL has no where tree to fill, and a query without a
  // parent has no state to consult.
  if (Q->GetQueryType() == gqsqt_UserSQL || !parent) return true;
  // Has to come before CheckFinalConditions, so that conditions filled here no longer count as
  // open. If the options also contain tsqps_DefaultValue, the default is taken instead of the last
  // value.
  if (AParamsSourceOptions.Contains(tsqps_LastValue)) AssignDefaultParams(ADataBase, Q, AParamsSourceOptions);
  const bool open = Q->GetWhere()->CheckFinalConditions();
  // GetNewParams brings up the dialog even when it is disabled and nothing is open. Without it, a
  // disabled dialog lets the query go on with conditions still open.
  if ((open && !AParamsSourceOptions.Contains(tsqps_DisableDialog)) || parent->GetNewParams)
    {
    const auto& ask = VardokUIBridge().UIOnInputQueryParams;
    // With no handler installed the answer is false, and the query does not run.
    return ask && ask(ADataBase, Q);
  }
  return true;
}

// Decides once for the whole sequence whether to ask. A request for new parameters comes first and
// is used up here, then a disabled dialog, then an empty sequence, and only then the question
// whether something is open.
bool TVClass_VQQueryHelper::CheckSequenceParams(TVClass_Database* ADataBase, TVClass_VQQuery* AVQQuery,
                                                TVQ_ParamsSourceOptions AParamsSourceOptions) {
  TVClass_VQSingleQueries* sequence = AVQQuery->GetQueries()->GetSequenceQueries();
  // Whether a query of the sequence still has an open parameter.
  auto sequenceOpen = [&] {
    for (qint32 i = 0; sequence && i < sequence->Count(); ++i) {
      TVClass_VQSingleQuery* q = sequence->Query(i);
      if (!q || q->GetQueryType() == gqsqt_UserSQL) continue;
      if (AParamsSourceOptions.Contains(tsqps_LastValue)) AssignDefaultParams(ADataBase, q, AParamsSourceOptions);
      bool open = false;
      q->GetWhere()->ForEachAnd([&](TVClass_VQAnd* a) { open = open || IsOpen(a); });
      if (open) return true;
    }
    return false;
  };
  bool ask = false;
  if (AVQQuery->GetNewParams) {
    AVQQuery->GetNewParams = false;
    ask = true;
  } else if (AParamsSourceOptions.Contains(tsqps_DisableDialog)) {
    // Called for its side effect of filling in last or default values; the answer is of no use
    // here, because no dialog may appear.
    sequenceOpen();
  } else if (!sequence || sequence->Count() == 0) {
    ask = true;
  } else {
    ask = sequenceOpen();
  }
  if (ask) {
    const auto& handler = VardokUIBridge().UIOnQuerySequence;
    return handler && handler(ADataBase, AVQQuery);
  }
  return true;
}

// ---- Values ---------------------------------------------------------------------------------------

void TVClass_VQQueryHelper::AssignDefaultParams(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                                TVQ_ParamsSourceOptions AParamsSourceOptions) {
  Q->GetWhere()->ForEachAnd([&](TVClass_VQAnd* a) {
    if (!a->IsParam()) return;
    QString value;
    if (AParamsSourceOptions.Contains(tsqps_DefaultValue)) {
      value = a->DefaultValue();
    } else {
      value = a->LastParamValue();
      // Taken over even when the last value is empty. A final operator goes before the one written
      // in the condition when AssignExternalParams or the description looks for it.
      a->FinalOperator = a->LastOperator();
    }
    // Conditions that already have their final value keep it. The field type, which needs a look
    // at the table structure, is fetched only when there is something to assign.
    if (!value.isEmpty() && IsOpen(a))
      AssignDefaultParamValue(ADataBase, a, GetParamFieldType(ADataBase, Q, a->FieldName()), value);
  });
}

void TVClass_VQQueryHelper::AssignDefaultParamValue(TVClass_Database* ADataBase, TVClass_VQAnd* A,
                                                    TVardokFieldType AFieldType, const QString& AUsedDefault) {
  const QString value = ResolveSysDate(AUsedDefault);
  // A run-time value already present wins over the default, so repeated calls do not overwrite it.
  // If both are empty, the condition stays open.
  if (A->RuntimeParam.isEmpty()) A->RuntimeParam = value;
  if (A->RuntimeParam.isEmpty()) return;
  const TVDOBASDatabase& db = Gateway(ADataBase);
  auto literal = [&](const QString& v) { return db.VDO_FormatSQLParameter(v, AFieldType); };
  // After IN the value is a list: each of its items a literal, never the text as typed.
  const bool list = StrTrimBlanks(A->LastOperator()).compare(QStringLiteral("IN"), Qt::CaseInsensitive) == 0;
  A->SetFinalConditionParam(list ? VQ_InListLiteral(A->RuntimeParam, literal) : literal(A->RuntimeParam));
}

// Fills open conditions from items of the form "NAME=value". Conditions with no matching item stay
// open, and a value that does not fit its field's type raises error 2511 with the field name;
// conditions handled before that point keep their values.
void TVClass_VQQueryHelper::AssignExternalParams(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                                 const QStringList& AQueryParams) {
  const TVDOBASDatabase& db = Gateway(ADataBase);
  // Values bound by an earlier call are taken back: their conditions are open again.
  Q->ParamBindValues.clear();
  Q->GetWhere()->ForEachAnd([](TVClass_VQAnd* a) {
    // Only conditions bound from outside are reset. Their text names positions in the list just
    // cleared, such as ":P0", while literals set from defaults do not depend on it and remain.
    if (!a->FinalConditionBound) return;
    a->FinalCondition.clear();
    a->RuntimeParam.clear();
    a->FinalConditionBound = false;
  });
  // Each item serves one condition. With two conditions on the same field, say >= and <=, the
  // items "FLD=1" and "FLD=9" go to them in tree order instead of the first value going to both.
  std::vector<bool> used(size_t(AQueryParams.size()), false);
  Q->GetWhere()->ForEachAnd([&](TVClass_VQAnd* a) {
    if (!IsOpen(a)) return;
    // The first item not yet taken whose name is the condition's field, with or
    // without its table.
    const QString field = a->FieldName();
    // Without a dot lastIndexOf gives -1, so the cut starts at 0 and the whole name remains.
    const QString bare = field.mid(field.lastIndexOf(u'.') + 1);
    qsizetype item = -1;
    for (qsizetype i = 0; i < AQueryParams.size() && item < 0; ++i) {
      const qsizetype eq = AQueryParams.at(i).indexOf(u'=');
      if (used[size_t(i)] || eq <= 0) continue;
      const QString name = AQueryParams.at(i).left(eq);
      if (name.compare(field, Qt::CaseInsensitive) == 0 || name.compare(bare, Qt::CaseInsensitive) == 0) item = i;
    }
    if (item < 0) return;
    // Marked before the test for an empty value: "FLD=" uses up its item and leaves the condition
    // open, and the next condition on that field looks further on.
    used[size_t(item)] = true;
    const QString value = AQueryParams.at(item).mid(AQueryParams.at(item).indexOf(u'=') + 1);
    if (value.isEmpty()) return;
    const TVardokFieldType type = GetParamFieldType(ADataBase, Q, field);
    auto refuse = [&]() {
      EVardokError e = EVardokError::CreateRes(2511, EC_ValidationError);
      e.ErrorsRef().append(field);
      throw e;
    };
    // One bound value of the field's kind; its name in the statement.
    auto bind = [&](const QString& AText) {
      QVariant v;
      if (!VQ_TypedBindValue(db, type, AText, v)) refuse();
      Q->ParamBindValues.append(v);
      // The name is the position just filled, so the first value is ":P0". Values may only be
      // appended, or the names already written would point to others.
      return QStringLiteral(":P") + QString::number(Q->ParamBindValues.size() - 1);
    };
    // If the condition has no marker, indexOf gives -1; qMax makes that 0, because left(-1) would
    // return the whole condition as the operator.
    const QString op = !a->FinalOperator.isEmpty()
                           ? a->FinalOperator
                           : a->Condition().left(qMax<qsizetype>(0, a->Condition().indexOf(kParamMarker)));
    const QString upperOp = StrTrimBlanks(op).toUpper();
    if (a->AddDistanceValue()) {
      QVariant centre;
      if (!VQ_TypedBindValue(db, vardft_Double, value, centre)) refuse();
      const double d = a->DistanceValue();
      // A distance turns one value into a range with both ends included: 100 with distance 5 binds
      // 95 and 105 and gives "((%1 >= :P0) AND (%1 <= :P1))". The text is joined with + so that
      // "%1" stays in it.
      Q->ParamBindValues.append(centre.toDouble() - d);
      const QString low = QStringLiteral(":P") + QString::number(Q->ParamBindValues.size() - 1);
      Q->ParamBindValues.append(centre.toDouble() + d);
      const QString high = QStringLiteral(":P") + QString::number(Q->ParamBindValues.size() - 1);
      a->RuntimeParam = value;
      a->FinalCondition = QStringLiteral("((%1 >= ") + low + QStringLiteral(") AND (%1 <= ") + high +
                          QStringLiteral("))");
      a->FinalConditionBound = true;
      return;
    }
    // The blank before IN lets "NOT IN" match but not some other word that merely ends in these
    // letters.
    if (upperOp.endsWith(QStringLiteral(" IN")) || upperOp == QStringLiteral("IN")) {
      QStringList items;
      if (!VQ_ParseInList(value, items)) refuse();
      QStringList names;
      // Every list item becomes a parameter of its own and is checked by itself; two items give "
      // (:P0, :P1)".
      for (const QString& v : items) names.append(bind(v));
      a->RuntimeParam = value;
      a->SetFinalConditionParam(QStringLiteral(" (") + names.join(QStringLiteral(", ")) + u')');
    } else {
      a->RuntimeParam = value;
      a->SetFinalConditionParam(u' ' + bind(value));
    }
    a->FinalConditionBound = true;
  });
}

// Describes the open parameters for a caller that will supply values. A condition whose field
// cannot be found is left out, so the list can be shorter than the number of open conditions.
void TVClass_VQQueryHelper::BuildParamsInfo(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                            TVClass_QueryParameterInfos* AParamInfos) {
  AParamInfos->Clear();
  Q->GetWhere()->ForEachAnd([&](TVClass_VQAnd* a) {
    if (!IsOpen(a)) return;
    auto def = TVClass_FieldDef::CreateRoot();
    bool function = false;
    if (!FieldDefNeeded(ADataBase, Q, a->FieldName(), def.get(), function)) return;
    TVClass_QueryParameterInfo* info = AParamInfos->AddInfo();
    info->SetDataType(QString(def->Field_TypeC()));
    info->SetName(a->FieldName());
    info->SetDisplayName(def->Field_Long());
    info->SetDefaultValue(a->DefaultValue());
    info->SetFilterOperator(a->Condition().left(qMax<qsizetype>(0, a->Condition().indexOf(kParamMarker))));
  });
}

// ---- Typed placeholders ---------------------------------------------------------------------------

QString TVClass_VQQueryHelper::ReplaceSampleParams(TVClass_Database* ADataBase, const QString& ASQL) {
  const TVDOBASDatabase& db = Gateway(ADataBase);
  std::vector<TSQLPlaceholder> placeholders;
  for (int n = 1; n <= 9; ++n) {
    const QString name = QStringLiteral("PARAM") + QString::number(n);
    for (const TPlaceholderKind& kind : kPlaceholderKinds) {
      // AddPlaceholder goes through the same table in the same order and stops at the same kind,
      // so the sample passed here fits the type it formats. Names without a placeholder in the
      // text add nothing.
      if (!ASQL.contains(QString::fromLatin1(kind.Prefix) + name, Qt::CaseInsensitive)) continue;
      AddPlaceholder(db, ASQL, name, QString::fromLatin1(kind.Sample), placeholders);
      break;
    }
  }
  return ReplaceSQLPlaceholders(ASQL, placeholders);
}

// An item without "=" is a name with an empty value, and only the first "=" separates: "A=b=c"
// gives A the value "b=c". Items whose placeholder does not occur in the text are ignored.
QString TVClass_VQQueryHelper::AssignUserSQLQueryParams(TVClass_Database* ADataBase, const QStringList& AQueryParams,
                                                        const QString& AUserSQL) {
  const TVDOBASDatabase& db = Gateway(ADataBase);
  // All in one pass: a value put in is never read again as a placeholder, and one
  // written inside quotes does not close them.
  std::vector<TSQLPlaceholder> placeholders;
  for (const QString& item : AQueryParams) {
    const qsizetype eq = item.indexOf(u'=');
    const QString name = eq < 0 ? item : item.left(eq);
    if (!name.isEmpty()) AddPlaceholder(db, AUserSQL, name, eq < 0 ? QString() : item.mid(eq + 1), placeholders);
  }
  return ReplaceSQLPlaceholders(AUserSQL, placeholders);
}

// ---- Description ----------------------------------------------------------------------------------

QString TVClass_VQQueryHelper::GetConditionDescription(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q) {
  const QString br = QStringLiteral("\r\n");
  const bool andTree = Q->AndTree();
  TVClass_VQWhere* where = Q->GetWhere();
  QString text;
  for (qint32 i = 0; i < where->Count(); ++i) {
    TVClass_VQOr* branch = where->Or(i);
    if (!branch) continue;
    if (i > 0) text += br;
    text += GetMsgText(i == 0 ? 2400 : (andTree ? 2402 : 2401)) + br + br;
    for (qint32 j = 0; j < branch->Ands()->Count(); ++j) {
      TVClass_VQAnd* a = branch->Ands()->And(j);
      if (!a) continue;
      // The choice of message is the reverse of the one between branches, because the two levels
      // are always linked in opposite ways.
      if (j > 0) text += QStringLiteral("    ") + GetMsgText(andTree ? 2401 : 2402) + br;
      auto def = TVClass_FieldDef::CreateRoot();
      bool function = false;
      QString label = a->FieldName();
      TVardokFieldType type = vardft_Text;
      if (FieldDefNeeded(ADataBase, Q, a->FieldName(), def.get(), function)) {
        label = def->Field_Long();
        type = def->FieldTypeType();
      } else if (a->FieldName().contains(QStringLiteral(".PRJ_ID"))) {
        label = GetMsgText(2126);
      }
      if (a->IsParam()) {
        try {
          // This changes the query: a condition without a run-time value gets its default, not
          // just the text shown. The run-time value is set before the literal is formed, so it is
          // there for display even if forming the literal throws.
          AssignDefaultParamValue(ADataBase, a, type, a->DefaultValue());
        } catch (const EVardokError&) {
          // A default that is no value of its field is shown as entered.
        }
        const QString op = !a->FinalOperator.isEmpty()
                               ? a->FinalOperator
                               : a->Condition().left(qMax<qsizetype>(0, a->Condition().indexOf(kParamMarker)));
        text += QStringLiteral("    ") + label + QStringLiteral("   ") + op + QStringLiteral("   ") +
                (a->RuntimeParam.isEmpty() ? QStringLiteral("---") : a->RuntimeParam) + br;
      } else {
        text += QStringLiteral("    ") + label + QStringLiteral("  ") + a->Condition() + br;
      }
    }
  }
  return text.isEmpty() ? QStringLiteral("----") : text;
}
