/*
 * Holds the restriction of a single query as a two-level tree and writes it as SQL.
 * TVClass_VQWhere owns branches, each branch owns conditions, and the AndTree flag of the
 * surrounding query decides which level is joined by AND and which by OR. A condition with the
 * marker ":?" is a parameter: its operator is set first, then its value, which is turned into a
 * checked literal in FinalCondition. CheckFinalConditions has to run before GetWhereClausel,
 * because it fills FinalCondition for the conditions without a parameter.
 */
#include "data/queries/query_where.h"

#include <algorithm>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/sql_values.h"
#include "core/text_primitives.h"
#include "core/text_search.h"
#include "core/vardok_error.h"
#include "data/queries/query_model.h"
#include "model/database/vdo_database.h"

// The property types listed here have to agree with the InitProperty calls of the class. The two
// yes/no properties are kept as bytes.
VARDOK_IMPLEMENT_CLASS(TVClass_VQAnd, TV_Vardok, 409,
                       {1, "FieldName", "TV_PropertyString"},
                       {2, "Condition", "TV_PropertyString"},
                       {3, "DefaultValue", "TV_PropertyString"},
                       {4, "ParamRequired", "TV_PropertyByte"},
                       {5, "LastParamValue", "TV_PropertyString"},
                       {6, "LastOperator", "TV_PropertyString"},
                       {7, "AddDistanceValue", "TV_PropertyByte"},
                       {8, "DistanceValue", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQAnds, TV_Vardok, 410, {0, "VQAnd", "TVClass_VQAnd"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQOr, TV_Vardok, 411, {1, "Ands", "TVClass_VQAnds"})
VARDOK_IMPLEMENT_CLASS(TVClass_VQWhere, TV_Vardok, 412, {0, "VQOr", "TVClass_VQOr"})

namespace {

// Stands where the run-time value goes, as in "= :?" or "IN :?".
const QString kParamMarker = QStringLiteral(":?");

// The table part of a field expression: the text before its first "."; empty without one.
QString TablePart(const QString& AFieldName) {
  const qsizetype dot = AFieldName.indexOf(u'.');
  return dot < 0 ? QString() : AFieldName.left(dot);
}

void InitCollectionDescription(TCollectionOptions& O, TV_VardokClass AItemClass) {
  O.CollectionClass = AItemClass;
  O.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  O.PropsMsg = 306;
  O.HintRes = 3256;
  // A branch or a whole restriction may be empty, so code that walks the tree has to cope with a
  // count of zero.
  O.MinItemCount = 0;
}

}  // namespace

// Reads a bracketed list strictly: "( 'a''b' , 3 )" gives a'b and 3. An empty list, a trailing
// comma, an open quote and text behind the closing bracket are refused. On false AValues may
// already hold the items read so far, so it is to be used after true alone.
bool VQ_ParseInList(const QString& AText, QStringList& AValues) {
  AValues.clear();
  const qsizetype n = AText.size();
  qsizetype i = 0;
  auto skipBlanks = [&] {
    while (i < n && AText.at(i).isSpace()) ++i;
  };
  skipBlanks();
  if (i >= n || AText.at(i) != u'(') return false;
  ++i;
  for (;;) {
    skipBlanks();
    if (i >= n) return false;
    QString value;
    if (AText.at(i) == u'\'') {
      ++i;
      for (;;) {
        if (i >= n) return false;
        if (AText.at(i) == u'\'') {
          // A doubled quote stands for one quote within the value; a single one ends it. The two
          // characters '' on their own thus give an empty value, which is still appended.
          if (i + 1 < n && AText.at(i + 1) == u'\'') {
            value += u'\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        value += AText.at(i++);
      }
    } else {
      const qsizetype start = i;
      while (i < n && !AText.at(i).isSpace() && AText.at(i) != u',' && AText.at(i) != u'(' &&
             AText.at(i) != u')' && AText.at(i) != u'\'')
        ++i;
      // Nothing was read between the separators, as in "()" or "(1,)".
      if (i == start) return false;
      value = AText.mid(start, i - start);
    }
    AValues.append(value);
    skipBlanks();
    if (i >= n) return false;
    if (AText.at(i) == u',') {
      ++i;
      continue;
    }
    if (AText.at(i) != u')') return false;
    ++i;
    break;
  }
  skipBlanks();
  return i == n;
}

// The list is taken apart and written anew from checked literals, so none of the original text is
// passed on as it stands: "( 1 , 2 )" becomes "(1,2)" if ALiteral returns numbers unchanged. The
// error carries the whole text when the list cannot be read, or the single item that was refused.
QString VQ_InListLiteral(const QString& AText, const std::function<QString(const QString&)>& ALiteral) {
  auto refuse = [](const QString& AValue) {
    EVardokError e = EVardokError::CreateRes(5109, EC_ValidationError);
    e.ErrorsRef().append(AValue);
    return e;
  };
  QStringList values;
  if (!VQ_ParseInList(AText, values)) throw refuse(AText);
  QStringList literals;
  for (const QString& v : values) {
    // An item that makes no literal (an unreadable date, an empty number) is refused
    // rather than left as a gap in the list.
    const QString literal = ALiteral(v);
    if (literal.isEmpty()) throw refuse(v);
    literals.append(literal);
  }
  return u'(' + literals.join(u',') + u')';
}

// ---- TVClass_VQAnd ------------------------------------------------------------------------------

void TVClass_VQAnd::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(pidFieldName);
  InitProperty<TV_PropertyString>(pidCondition);
  InitProperty<TV_PropertyString>(pidDefaultValue);
  // A parameter starts as required where InitProperty answers true. UseInWhere then keeps it in
  // the restriction even without a value.
  if (InitProperty<TV_PropertyByte>(pidParamRequired)) SetPVBoolean(pidParamRequired, true);
  InitProperty<TV_PropertyString>(pidLastParamValue);
  InitProperty<TV_PropertyString>(pidLastOperator);
  InitProperty<TV_PropertyByte>(pidAddDistanceValue);
  InitProperty<TV_PropertyReal>(pidDistanceValue);
}

void TVClass_VQAnd::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  RuntimeParam.clear();
  FinalCondition.clear();
  FinalOperator.clear();
  DistanceEdit = nullptr;
}

// Carries the entered values over to a copy, including whether FinalCondition is in bound form,
// since GetWhereText reads the text differently in that case. DistanceEdit is not taken over.
void TVClass_VQAnd::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (auto* s = dynamic_cast<const TVClass_VQAnd*>(Source)) {
    RuntimeParam = s->RuntimeParam;
    FinalCondition = s->FinalCondition;
    FinalOperator = s->FinalOperator;
    FinalConditionBound = s->FinalConditionBound;
  }
}

// The answer comes from the query above the whole tree. A condition that stands outside a
// TVClass_VQWhere counts as part of a normal tree.
bool TVClass_VQAnd::TreeIsAndTree() const {
  const auto* where = dynamic_cast<const TVClass_VQWhere*>(GetParentClass(TVClass_VQWhere::StaticClass()));
  return where && where->IsAndTree();
}

bool TVClass_VQAnd::IsFirstInBranch() const { return !ParentVardok || CollectionIndex() <= 0; }

QString TVClass_VQAnd::GetUserClassName() const {
  if (!IsDefined()) return FieldName() + u' ' + GetMsgTextInParens(3469);
  QString s;
  // The first condition of a branch has nothing before it to connect to. The two messages are
  // chosen the opposite way round in TVClass_VQOr, just as GetWhereClausel swaps its inner and
  // outer operator.
  if (!IsFirstInBranch()) s = GetMsgText(TreeIsAndTree() ? 2401 : 2402) + u' ';
  return s + FieldName() + u' ' + Condition();
}

qint32 TVClass_VQAnd::GetImageIndex() const { return TreeIsAndTree() ? 155 : 154; }

bool TVClass_VQAnd::IsDefined() const { return !FieldName().isEmpty() && !Condition().isEmpty(); }

bool TVClass_VQAnd::IsParam() const { return IsDefined() && Condition().contains(kParamMarker); }

bool TVClass_VQAnd::UseInWhere() const {
  // An optional parameter without a run-time value drops out of the restriction, so it does not
  // limit the result. Fixed conditions and required parameters stay.
  return IsDefined() && (!IsParam() || ParamRequired() || !RuntimeParam.isEmpty());
}

bool TVClass_VQAnd::UseExtendedSyntax() const {
  return IsDefined() && Condition().contains(QStringLiteral("INTREE"), Qt::CaseInsensitive);
}

void TVClass_VQAnd::GetCodeList(QStringList& AList) const {
  // The bracketed part has precedence, so "IN ('A','B')" yields both codes; a condition such as "=
  // 'A'" falls through to the quoted part.
  const QString inner = StrGetLastEnclosed(Condition(), u'(', u')');
  if (!inner.isEmpty()) {
    StrSplitQuotedValues(inner, AList);
    return;
  }
  const QString quoted = StrGetLastEnclosed(Condition(), u'\'', u'\'');
  if (!quoted.isEmpty()) AList.append(quoted);
}

// S must already be a finished literal, since it is appended unchanged. A chosen operator replaces
// the whole condition; otherwise the text before the marker is kept and anything after it is lost:
// "= :?" with 5 gives "=5". With neither operator nor marker, FinalCondition keeps its old value.
void TVClass_VQAnd::SetFinalConditionParam(const QString& S) {
  FinalConditionBound = false;
  if (!FinalOperator.isEmpty()) {
    FinalCondition = FinalOperator + S;
    return;
  }
  const QString c = Condition();
  const qsizetype marker = c.indexOf(kParamMarker);
  if (marker < 0) return;
  FinalCondition = StrTrimRightBlanks(c.left(marker)) + S;
}

void TVClass_VQAnd::SetFinalConditionValue(const QString& AValue, TVardokFieldType AFieldType,
                                           const TVDODatabase& ADatabase) {
  // The operator is worked out just as in SetFinalConditionParam, but here it serves to recognise
  // a list. Without a marker qMax turns -1 into 0, which gives an empty operator.
  const QString op = !FinalOperator.isEmpty()
                         ? FinalOperator
                         : StrTrimRightBlanks(Condition().left(qMax<qsizetype>(0, Condition().indexOf(kParamMarker))));
  // One literal per value; a value that does not fit its kind never reaches the text.
  auto literal = [&](const QString& v) {
    QString substitute;
    ADatabase.VDO_FormatPortalParameter(v, AFieldType, substitute);
    // Empty text for a value that was not empty means it did not fit the field type. An empty
    // value passes here, but inside a list VQ_InListLiteral refuses it when it yields no literal.
    if (substitute.isEmpty() && !v.isEmpty()) {
      EVardokError e = EVardokError::CreateRes(5109, EC_ValidationError);
      e.ErrorsRef().append(v);
      throw e;
    }
    return substitute;
  };
  const QString upperOp = StrTrimBlanks(op).toUpper();
  // The blank before IN lets "NOT IN" match without catching a word that merely ends in these
  // letters.
  if (upperOp.endsWith(QStringLiteral(" IN")) || upperOp == QStringLiteral("IN")) {
    SetFinalConditionParam(VQ_InListLiteral(AValue, literal));
    return;
  }
  SetFinalConditionParam(literal(AValue));
}

// Has to be called before the value is set, since the setters above read FinalOperator. The
// operator is also stored as a property, so it outlives the run-time data.
void TVClass_VQAnd::SetFinalOperatorParam(const QString& S) {
  FinalOperator = S;
  SetPVString(pidLastOperator, S);
}

QString TVClass_VQAnd::GetWhereText(TVQ_QueryBuildSQLOptions Options, bool FieldNamesInDollars) const {
  const QString f = FieldNamesInDollars ? u'$' + FieldName() + u'$' : FieldName();
  // In bound form FinalCondition is a pattern with a place for the field name, which is not known
  // until now because of FieldNamesInDollars.
  if (AddDistanceValue() && IsParam() && FinalConditionBound && !Options.Contains(qbusqlo_Preview))
    return FinalCondition.arg(f);
  if (AddDistanceValue() && IsParam()) {
    // The centre value is a checked number text: anything else is refused, so no
    // run-time text ever stands in the restriction unquoted.
    const QString v = StrCheckSQLNumber(RuntimeParam);
    const QString d = StrFormatFloatShort(DistanceValue());
    // With the field T.Z, the value 10 and a distance of 2.5 this gives ((T.Z >= 10-2.5) AND (T.Z
    // <= 10+2.5)), both ends included.
    return QStringLiteral("((%1 >= %2-%3) AND (%1 <= %2+%3))").arg(f, v, d);
  }
  // A preview shows the condition as entered. Otherwise FinalCondition must have been filled, or
  // the field name would stand without a comparison.
  const QString c = Options.Contains(qbusqlo_Preview) ? Condition() : FinalCondition;
  return u'(' + f + u' ' + c + u')';
}

// ---- TVClass_VQAnds -----------------------------------------------------------------------------

void TVClass_VQAnds::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VQAnd::StaticClass());
}

void TVClass_VQAnds::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  InitCollectionDescription(CollectionOptions, TVClass_VQAnd::StaticClass());
}

QString TVClass_VQAnds::GetUserClassName() const { return GetMsgText(3471); }

TVClass_VQAnd* TVClass_VQAnds::And(qint32 Index) const {
  // Gives null for an item of another class, which is why the loops over the conditions test the
  // result.
  return dynamic_cast<TVClass_VQAnd*>(CollectionItemClass(Index));
}

// ---- TVClass_VQOr -------------------------------------------------------------------------------

void TVClass_VQOr::InitProperties() {
  inherited::InitProperties();
  // The list of conditions is created with the branch, and AddAnd and the loops over Ands() rely
  // on it being there.
  InitVardokClass<TVClass_VQAnds>(1);
}

void TVClass_VQOr::InitHelp() {
  SetHelpClassID(6922);
  if (Ands()) Ands()->SetHelpClassID(6926);
}

QString TVClass_VQOr::GetUserClassName() const {
  const auto* where = dynamic_cast<const TVClass_VQWhere*>(ParentVardok);
  const bool andTree = where && where->IsAndTree();
  QString s;
  if (!ParentVardok || CollectionIndex() <= 0)
    s = GetMsgText(2400);
  else
    s = GetMsgText(andTree ? 2402 : 2401);
  // The caption shows the first condition alone, followed by dots, to keep the line short in a
  // tree.
  if (Ands() && Ands()->Count() > 0) {
    if (TVClass_VQAnd* first = Ands()->And(0)) s += QStringLiteral("  ") + first->GetUserClassName() + QStringLiteral("  ...");
  }
  return s;
}

qint32 TVClass_VQOr::GetImageIndex() const {
  const auto* where = dynamic_cast<const TVClass_VQWhere*>(ParentVardok);
  return where && where->IsAndTree() ? 154 : 155;
}

TVClass_VQAnd* TVClass_VQOr::AddAnd() { return Ands()->AddClassToCollection<TVClass_VQAnd>(); }

// With ARequired false the condition is optional and disappears from the restriction while its
// parameter is empty.
TVClass_VQAnd* TVClass_VQOr::AddAnd(const QString& AFieldName, const QString& ACondition, bool ARequired) {
  TVClass_VQAnd* a = AddAnd();
  a->SetFieldName(AFieldName);
  a->SetCondition(ACondition);
  a->SetParamRequired(ARequired);
  return a;
}

bool TVClass_VQOr::UseExtendedSyntax() const {
  for (qint32 i = 0; i < Ands()->Count(); ++i)
    if (TVClass_VQAnd* a = Ands()->And(i); a && a->UseExtendedSyntax()) return true;
  return false;
}

// ---- TVClass_VQWhere ----------------------------------------------------------------------------

void TVClass_VQWhere::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VQOr::StaticClass());
}

void TVClass_VQWhere::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  InitCollectionDescription(CollectionOptions, TVClass_VQOr::StaticClass());
}

QString TVClass_VQWhere::GetUserClassName() const { return GetMsgText(1948); }

TVClass_VQOr* TVClass_VQWhere::Or(qint32 Index) const {
  return dynamic_cast<TVClass_VQOr*>(CollectionItemClass(Index));
}

TVClass_VQOr* TVClass_VQWhere::AddOr() { return AddClassToCollection<TVClass_VQOr>(); }

// Visits the conditions in the order of the tree and cannot be stopped early. Callers that search
// therefore keep an earlier hit with "found ||".
void TVClass_VQWhere::ForEachAnd(const std::function<void(TVClass_VQAnd*)>& AProc) const {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VQOr* o = Or(i);
    if (!o) continue;
    for (qint32 j = 0; j < o->Ands()->Count(); ++j)
      if (TVClass_VQAnd* a = o->Ands()->And(j)) AProc(a);
  }
}

// A tree outside a single query is a normal one: AND within a branch, OR between branches.
bool TVClass_VQWhere::IsAndTree() const {
  const auto* q = dynamic_cast<const TVClass_VQSingleQuery*>(GetParentClass(TVClass_VQSingleQuery::StaticClass()));
  return q && q->AndTree();
}

// Does two things in one pass: it copies fixed conditions into FinalCondition and reports whether
// a parameter is still open. Optional parameters count here too, whereas HasEmptyParams looks at
// required ones alone.
bool TVClass_VQWhere::CheckFinalConditions() {
  bool empty = false;
  ForEachAnd([&](TVClass_VQAnd* a) {
    if (!a->IsParam())
      a->FinalCondition = a->Condition();
    else if (a->FinalCondition.isEmpty())
      empty = true;
  });
  return empty;
}

bool TVClass_VQWhere::HasParams() const {
  bool found = false;
  ForEachAnd([&](TVClass_VQAnd* a) { found = found || a->IsParam(); });
  return found;
}

bool TVClass_VQWhere::HasEmptyParams() const {
  bool found = false;
  ForEachAnd([&](TVClass_VQAnd* a) {
    found = found || (a->IsParam() && a->ParamRequired() && a->FinalCondition.isEmpty());
  });
  return found;
}

bool TVClass_VQWhere::HasTable(const QString& ATableName) const {
  bool found = false;
  ForEachAnd([&](TVClass_VQAnd* a) {
    // A field name without a dot has an empty table part, so it does not match a real table name.
    found = found || (a->IsDefined() && TablePart(a->FieldName()).compare(ATableName, Qt::CaseInsensitive) == 0);
  });
  return found;
}

bool TVClass_VQWhere::UseExtendedSyntax() const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQOr* o = Or(i); o && o->UseExtendedSyntax()) return true;
  return false;
}

// Fixed conditions lose their FinalCondition as well, so CheckFinalConditions has to run again
// before the next SQL text is written. Chosen operators and the stored last values are kept.
void TVClass_VQWhere::ClearParams() {
  ForEachAnd([](TVClass_VQAnd* a) {
    a->RuntimeParam.clear();
    a->FinalCondition.clear();
    a->FinalConditionBound = false;
  });
}

QString TVClass_VQWhere::GetFieldList() const {
  QStringList names;
  ForEachAnd([&](TVClass_VQAnd* a) {
    if (!a->IsDefined()) return;
    // Names that differ in case alone count as one, and the first spelling is kept. The return
    // leaves just the lambda, so the walk goes on with the next condition.
    for (const QString& n : names)
      if (n.compare(a->FieldName(), Qt::CaseInsensitive) == 0) return;
    names.append(a->FieldName());
  });
  std::sort(names.begin(), names.end(),
            [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) < 0; });
  return names.join(QStringLiteral(", "));
}

void TVClass_VQWhere::AddToSelectList(QStringList& AList) const {
  ForEachAnd([&](TVClass_VQAnd* a) {
    // Appends to what the caller already has and keeps the order. Here the comparison respects
    // case, unlike in GetFieldList.
    if (a->IsDefined() && !AList.contains(a->FieldName())) AList.append(a->FieldName());
  });
}

QString TVClass_VQWhere::GetWhereClausel(TVQ_QueryBuildSQLOptions Options, bool FieldNamesInDollars) const {
  const bool andTree = IsAndTree();
  // In a normal tree, conditions a and b in one branch and c in another give (((a) AND (b)) OR
  // (c)); in an AND tree the two words change places.
  const QString inner = andTree ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
  const QString outer = andTree ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
  const bool execute = Options.Contains(qbusqlo_Execute);
  // Several OR branches with an extended condition cannot be split: the executor
  // evaluates the whole tree on the read rows instead.
  if (Count() >= 2 && !andTree && execute && UseExtendedSyntax()) return QString();

  QString result;
  qint32 branches = 0;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VQOr* o = Or(i);
    if (!o) continue;
    // The conditions of this branch are alternatives. Leaving out just the extended one would lose
    // rows that it alone admits, so the whole branch is omitted and more rows are read.
    if (andTree && execute && o->UseExtendedSyntax()) continue;
    QString branch;
    qint32 written = 0;
    for (qint32 j = 0; j < o->Ands()->Count(); ++j) {
      TVClass_VQAnd* a = o->Ands()->And(j);
      // In a normal tree the conditions of a branch are joined by AND, so omitting an extended one
      // widens the result and leaves the rest to be checked on the rows.
      if (!a || (execute && a->UseExtendedSyntax()) || !a->UseInWhere()) continue;
      if (!branch.isEmpty()) branch += inner;
      branch += a->GetWhereText(Options, FieldNamesInDollars);
      ++written;
    }
    if (written >= 2) branch = u'(' + branch + u')';
    // A branch whose conditions all dropped out adds neither brackets nor an operator, so no "()"
    // or dangling OR can arise.
    if (branch.isEmpty()) continue;
    if (!result.isEmpty()) result += outer;
    result += branch;
    ++branches;
  }
  // Brackets around several branches let the caller join the text with further restrictions
  // without changing its meaning. An empty result means there is no restriction to write.
  if (branches >= 2) result = u'(' + result + u')';
  return result;
}
