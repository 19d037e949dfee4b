// The SQL pieces of a single query and the set-up operations that fill it with
// defaults.

#include <QSet>
#include <algorithm>

#include "core/number_text.h"
#include "core/sql_values.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "data/queries/query_model.h"
#include "data/queries/query_sql_text.h"
#include "data/queries/reading_statement.h"
#include "data/queries/selectors.h"
#include "model/database/sql_text.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

namespace {

QString Join(const QStringList& AParts, const QString& ASeparator) { return AParts.join(ASeparator); }

bool IsIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool IsIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// Whether the text begins with the word (case ignored) followed by a non-word character or its end.
bool BeginsWithWord(const QString& S, const QString& AWord) {
  if (!S.startsWith(AWord, Qt::CaseInsensitive)) return false;
  return S.size() == AWord.size() || !IsIdentChar(S.at(AWord.size()));
}

// Whether the text holds, from position i on, a backslash that products reading it as
// an escape take as escaping the quote after it; a backslash escaped itself does not.
// AStep is how many characters the backslash takes (two for a pair).
bool EscapesQuote(const QString& S, qsizetype i, QChar AQuote, qsizetype& AStep) {
  AStep = 1;
  if (S.at(i) != u'\\' || i + 1 >= S.size()) return false;
  if (S.at(i + 1) == u'\\') AStep = 2;
  return S.at(i + 1) == AQuote;
}

// The placeholders of user SQL closed by "$" ("$INVID$"), which are no quotes.
bool IsObjectPlaceholderTag(const QString& ATag) {
  static const QSet<QString> tags = {QStringLiteral("INVID"), QStringLiteral("PRJID"), QStringLiteral("LOCID"),
                                     QStringLiteral("SCHEMA"), QStringLiteral("PROJECTGUID")};
  return tags.contains(ATag.toUpper());
}

// The words of the text outside quoted texts, quoted names and comments, upper-cased;
// false when the text holds a statement separator there, or something whose reading
// differs between the products (a "#" comment, a "--" without a blank after it, an
// executable "/*!" comment, a "$tag$" quote, a backslash before the closing quote or
// one in a quoted text next to a ";"), or an unterminated quote or comment.
bool ScanSingleStatement(const QString& S, QStringList& AWords) {
  bool backslashInLiteral = false;
  bool semicolonInLiteral = false;
  qsizetype i = 0;
  const qsizetype n = S.size();
  while (i < n) {
    const QChar c = S.at(i);
    if (c == u'\'') {
      ++i;
      for (;;) {
        if (i >= n) return false;
        if (S.at(i) == u'\'') {
          if (i + 1 < n && S.at(i + 1) == u'\'') {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        qsizetype step = 1;
        if (EscapesQuote(S, i, u'\'', step)) return false;
        if (S.at(i) == u'\\') backslashInLiteral = true;
        if (S.at(i) == u';') semicolonInLiteral = true;
        i += step;
      }
    } else if (c == u'"' || c == u'`') {
      // Some products read a double-quoted text with backslash escapes.
      qsizetype k = i + 1;
      qsizetype step = 1;
      for (; k < n && S.at(k) != c; k += step)
        if (c == u'"' && EscapesQuote(S, k, c, step)) return false;
      if (k >= n) return false;
      i = k + 1;
    } else if (c == u'-' && i + 1 < n && S.at(i + 1) == u'-') {
      // Some products read "--" as a comment only before a blank, others always.
      if (i + 2 < n && !S.at(i + 2).isSpace()) return false;
      const qsizetype eol = S.indexOf(u'\n', i);
      i = eol < 0 ? n : eol + 1;
    } else if (c == u'/' && i + 1 < n && S.at(i + 1) == u'*') {
      // Some products run the text of a "/*!" or "/*M!" comment.
      const QStringView body = QStringView(S).mid(i + 2);
      if (body.startsWith(u'!') || body.startsWith(QStringLiteral("M!"), Qt::CaseInsensitive)) return false;
      const qsizetype close = S.indexOf(QStringLiteral("*/"), i + 2);
      if (close < 0) return false;
      i = close + 2;
    } else if (c == u'$') {
      // "$tag$" opens a quoted text on some products and is plain text on others.
      qsizetype j = i + 1;
      if (j < n && IsIdentStart(S.at(j))) {
        ++j;
        while (j < n && (S.at(j).isLetterOrNumber() || S.at(j) == u'_')) ++j;
      }
      if (j < n && S.at(j) == u'$' && !IsObjectPlaceholderTag(S.mid(i + 1, j - i - 1))) return false;
      ++i;
    } else if (c == u';' || c == u'#') {
      return false;
    } else if (IsIdentStart(c)) {
      qsizetype j = i + 1;
      while (j < n && IsIdentChar(S.at(j))) ++j;
      AWords.append(S.mid(i, j - i).toUpper());
      i = j;
    } else {
      ++i;
    }
  }
  // Products that read a backslash as an escape end such a text elsewhere.
  return !(backslashInLiteral && semicolonInLiteral);
}

}  // namespace

// ---- Node restriction and where text -------------------------------------------------------------

QString TVClass_VQSingleQuery::GetUserTemplateObjIDWhere(TVQ_QueryParentNodeType ANodeType, const QString& AID,
                                                          bool APreview) {
  TVClass_VQTemplateWhereFields* w = GetTemplateWhereFields();
  switch (ANodeType) {
    case gqqn_Project:
    case gqqn_ProjectQueries: {
      if (w->WhereProjectGUIDField().isEmpty()) w->SetWhereProjectGUIDField(QStringLiteral("ProjectGUID"));
      const QString v = APreview ? StrQuoteSQLText(QStringLiteral("$ProjectGUID")) : StrQuoteSQLText(AID);
      return u'(' + w->WhereProjectGUIDField() + QStringLiteral(" = ") + v + u')';
    }
    case gqqn_Location: {
      const QString prj = APreview ? StrQuoteSQLText(QStringLiteral("$PRJID")) : StrQuoteSQLText(AID.left(6));
      const QString loc = APreview ? QStringLiteral("$LOCID") : QString::number(ParseIntOrRaise(AID.mid(6, 4)));
      return u'(' + w->WherePRJIDField() + QStringLiteral(" = ") + prj + QStringLiteral(") AND (") +
             w->WhereLOCIDField() + QStringLiteral(" = ") + loc + u')';
    }
    case gqqn_Mespoint: {
      const QString v = APreview ? StrQuoteSQLText(QStringLiteral("$INVID")) : StrQuoteSQLText(AID);
      return u'(' + w->WhereINVIDField() + QStringLiteral(" = ") + v + u')';
    }
    default:
      return QString();
  }
}

QString TVClass_VQSingleQuery::AppendWhere(const QString& AExisting, TVQ_QueryBuildSQLOptions Options) const {
  const QString w = GetWhere()->GetWhereClausel(Options, false);
  if (w.isEmpty()) return AExisting;
  if (AExisting.isEmpty()) return w;
  return AExisting + QStringLiteral(" AND ") + w;
}

// ---- Joins ----------------------------------------------------------------------------------------

QString TVClass_VQSingleQuery::GetProjectWhere(const QString& APrjID, const QStringList& ATables) {
  QStringList parts;
  for (const QString& t : ATables) parts.append(u'(' + t + QStringLiteral(".PRJ_ID = ") + StrQuoteSQLText(APrjID) + u')');
  return Join(parts, QStringLiteral(" AND "));
}

QString TVClass_VQSingleQuery::GetLocIDJoinedWhere(const QStringList& ATables) {
  QStringList parts;
  for (qsizetype i = 1; i < ATables.size(); ++i)
    parts.append(u'(' + ATables.at(0) + QStringLiteral(".LOCID = ") + ATables.at(i) + QStringLiteral(".LOCID)"));
  return Join(parts, QStringLiteral(" AND "));
}

QString TVClass_VQSingleQuery::GetProjectJoinedWhere(const QString& APrjID, const QStringList& ATables) {
  const QString p = GetProjectWhere(APrjID, ATables);
  const QString j = GetLocIDJoinedWhere(ATables);
  if (!p.isEmpty() && !j.isEmpty()) return p + QStringLiteral(" AND ") + j;
  return p.isEmpty() ? j : p;
}

QString TVClass_VQSingleQuery::GetDatabaseJoinedWhere(const QStringList& ATables) {
  QStringList parts;
  for (qsizetype i = 1; i < ATables.size(); ++i) {
    const QString& a = ATables.at(0);
    const QString& b = ATables.at(i);
    parts.append(QStringLiteral("(%1.PRJ_ID = %2.PRJ_ID) AND (%1.LOCID = %2.LOCID)").arg(a, b));
  }
  return Join(parts, QStringLiteral(" AND "));
}

// ---- Sort lists -----------------------------------------------------------------------------------

QString TVClass_VQVisuals::GetOrderBy(const QStringList* AFieldList) const {
  QStringList parts;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VQVisual* v = Visual(i);
    if (!v || v->FieldName().isEmpty() || v->SortType() == gqvs_NoSort) continue;
    if (AFieldList && !AFieldList->contains(v->FieldName())) continue;
    parts.append(v->SortType() == gqvs_DescSort ? v->FieldName() + QStringLiteral(" DESC") : v->FieldName());
  }
  return Join(parts, QStringLiteral(", "));
}

QString TVClass_VQOrders::GetOrderBy(bool ForVOM, const QStringList* AFieldList) const {
  QStringList parts;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VQOrder* o = Order(i);
    if (!o || o->FieldName().isEmpty() || !(ForVOM ? o->UseVOM() : o->UseDB())) continue;
    if (AFieldList && !AFieldList->contains(o->FieldName())) continue;
    parts.append(o->SortType() == gqvo_DescSort ? o->FieldName() + QStringLiteral(" DESC") : o->FieldName());
  }
  return Join(parts, QStringLiteral(", "));
}

namespace {
QString JoinNonEmpty(const QString& A, const QString& B) {
  if (!A.isEmpty() && !B.isEmpty()) return A + QStringLiteral(", ") + B;
  return A.isEmpty() ? B : A;
}
}  // namespace

QString TVClass_VQSingleQuery::GetVisualAndOrderOrderBy(bool ForVOM) const {
  return JoinNonEmpty(GetOrders()->GetOrderBy(ForVOM), GetVisuals()->GetOrderBy());
}

QString TVClass_VQSingleQuery::GetVisualAndOrderOrderBy(bool ForVOM, const QStringList& AFieldList) const {
  return JoinNonEmpty(GetVisuals()->GetOrderBy(&AFieldList), GetOrders()->GetOrderBy(ForVOM, &AFieldList));
}

QString TVClass_VQSingleQuery::GetOrderBy(TVQ_QueryResultType AResultType, const QStringList& ATables) const {
  const QString list = GetVisualAndOrderOrderBy(true);
  if (!list.isEmpty()) return QStringLiteral(" ORDER BY ") + list;
  if (ATables.isEmpty()) RaiseListIndexError(0, 0);
  return QStringLiteral(" ORDER BY ") + ATables.at(0) +
         (AResultType == gqqrt_mes ? QStringLiteral(".INVID") : QStringLiteral(".LOCID"));
}

// ---- Template parameters and tables ----------------------------------------------------------------

void TVClass_VQSingleQuery::GetTemplateSQLParams(const QString& AOwner, QStringList& AItems) {
  if (GetQueryType() != gqsqt_UserTemplate) return;
  GetWhere()->CheckFinalConditions();
  TVClass_VQTables* t = GetTables();
  AItems.append(QStringLiteral("SELECT=") + t->AddDBOwnerNames(AOwner, t->TablesSelectAll()));
  AItems.append(QStringLiteral("FROM=") + t->AddDBOwnerNames(AOwner, GetTemplateJoin()->From()));
  AItems.append(QStringLiteral("WHERE=") + t->AddDBOwnerNames(AOwner, AppendWhere(QString(), {qbusqlo_Execute})));
  AItems.append(QStringLiteral("ORDER BY=") + t->AddDBOwnerNames(AOwner, GetVisualAndOrderOrderBy(false)));
}

QString TVClass_VQTables::TablesSelectAll() const {
  QStringList parts;
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQTable* t = Table(i)) parts.append(t->TableName() + QStringLiteral(".*"));
  return Join(parts, QStringLiteral(","));
}

QString TVClass_VQTables::AddDBOwnerNames(const QString& AOwner, const QString& ASQL) const {
  if (AOwner.isEmpty()) return ASQL;
  const QString ownerName = AOwner.endsWith(u'.') ? AOwner.left(AOwner.size() - 1) : AOwner;
  if (!VDO_IsPlainSQLName(ownerName)) throw EVardokError::CreateRes(5109, EC_ValidationError);
  QSet<QString> names;
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_VQTable* t = Table(i); t && !t->TableName().isEmpty()) names.insert(t->TableName().toUpper());
  if (names.isEmpty()) return ASQL;

  // Whole identifiers outside quoted texts and names only, and never one that
  // follows a "." (a column of a table or a name already qualified).
  QString r;
  const qsizetype n = ASQL.size();
  qsizetype i = 0;
  QChar previous;  // last character that is not a blank
  while (i < n) {
    const QChar c = ASQL.at(i);
    if (c == u'\'' || c == u'"' || c == u'`') {
      qsizetype j = i + 1;
      while (j < n) {
        if (ASQL.at(j) == c) {
          if (j + 1 < n && ASQL.at(j + 1) == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      const qsizetype end = qMin(j + 1, n);
      r += ASQL.mid(i, end - i);
      previous = c;
      i = end;
    } else if (IsIdentStart(c)) {
      qsizetype j = i + 1;
      while (j < n && IsIdentChar(ASQL.at(j))) ++j;
      const QString word = ASQL.mid(i, j - i);
      if (previous != u'.' && names.contains(word.toUpper())) r += AOwner.endsWith(u'.') ? AOwner : AOwner + u'.';
      r += word;
      previous = word.back();
      i = j;
    } else {
      r += c;
      if (!c.isSpace()) previous = c;
      ++i;
    }
  }
  return r;
}

QString TVClass_VQTables::GetFullMESTableName(const QString& ATableSetPrefix, const QString& ADataTypeCode) const {
  const QString p = ATableSetPrefix + QStringLiteral("_MES_");
  static const QStringList kinds = {QStringLiteral("TAB01"), QStringLiteral("VAL01"), QStringLiteral("TXT01"),
                                    QStringLiteral("DAT01")};
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_VQTable* t = Table(i);
    if (!t || !t->TableName().startsWith(p)) continue;
    const QString rest = t->TableName().mid(p.size());
    const QString kind = rest.mid(3, 5);
    bool kindOk = false;
    for (const QString& k : kinds) kindOk = kindOk || kind.compare(k, Qt::CaseInsensitive) == 0;
    if (kindOk && rest.left(3).compare(ADataTypeCode, Qt::CaseInsensitive) == 0) return t->TableName();
  }
  return QString();
}

// ---- User SQL and field texts -------------------------------------------------------------------------

bool VQ_OneReadingStatement(const QString& ASQL, QString& AStatement) {
  QString sql = ASQL;
  // One closing ";" as query tools write it still ends one statement; it is not run with it.
  qsizetype end = sql.size();
  while (end > 0 && sql.at(end - 1).isSpace()) --end;
  if (end > 0 && sql.at(end - 1) == u';') sql.truncate(end - 1);
  QStringList words;
  bool ok = ScanSingleStatement(sql, words);
  AStatement = sql;
  // SELECT ... INTO makes a table or writes a file on some products: no reading statement.
  if (ok && BeginsWithWord(sql, QStringLiteral("SELECT")) && !words.contains(QStringLiteral("INTO"))) return true;
  if (ok && BeginsWithWord(sql, QStringLiteral("WITH"))) {
    // A common table expression only reads: it ends in a SELECT and none of its
    // parts writes or changes anything.
    static const QSet<QString> writing = {
        QStringLiteral("INSERT"), QStringLiteral("UPDATE"),   QStringLiteral("DELETE"), QStringLiteral("MERGE"),
        QStringLiteral("CREATE"), QStringLiteral("DROP"),     QStringLiteral("ALTER"),  QStringLiteral("TRUNCATE"),
        QStringLiteral("GRANT"),  QStringLiteral("REVOKE"),   QStringLiteral("EXEC"),   QStringLiteral("EXECUTE"),
        QStringLiteral("CALL"),   QStringLiteral("REPLACE"),  QStringLiteral("INTO"),   QStringLiteral("COPY"),
        QStringLiteral("LOCK"),   QStringLiteral("SET"),      QStringLiteral("DO")};
    bool reads = words.contains(QStringLiteral("SELECT"));
    for (const QString& w : words) reads = reads && !writing.contains(w);
    if (reads) return true;
  }
  return false;
}

QString TVClass_VQSingleQuery::CheckAlternateSQL() const {
  QString sql;
  if (VQ_OneReadingStatement(GetUserSQL()->SQL(), sql)) return sql;
  throw EVardokError::CreateRes(2566);
}

void TVClass_VQSingleQuery::ChangeQueryPrjID(const QString& AOldPrjID, const QString& ANewPrjID) {
  if (AOldPrjID == ANewPrjID || GetUserSQL()->SQL().isEmpty()) return;
  GetUserSQL()->SetSQL(
      StrReplaceAll(GetUserSQL()->SQL(), StrQuoteSQLText(AOldPrjID), StrQuoteSQLText(ANewPrjID)));
}

QString TVClass_VQSingleQuery::CheckFieldFunction(const QString& AText, bool& ADetected) const {
  ADetected = AText.contains(u'(');
  if (!ADetected) return AText;
  const QString upper = AText.toUpper();
  TVClass_VQTables* tables = GetTables();
  for (qint32 i = 0; i < tables->Count(); ++i) {
    TVClass_VQTable* t = tables->Table(i);
    if (!t || t->TableName().isEmpty()) continue;
    const qsizetype p = upper.indexOf(t->TableName().toUpper());
    if (p < 0) continue;
    qsizetype e = p;
    while (e < AText.size()) {
      const QChar c = AText.at(e);
      const bool asciiLetter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
      if (!(asciiLetter || c == u'_' || c == u'.' || (c >= u'0' && c <= u'9'))) break;
      ++e;
    }
    return AText.mid(p, e - p);
  }
  return AText;
}

void TVClass_VQSingleQuery::GetVisualSelectList(QStringList& AList) const {
  GetVisuals()->AddToSelectList(AList);
  if (GetWhere()->UseExtendedSyntax()) GetWhere()->AddToSelectList(AList);
}

// ---- Set-up ----------------------------------------------------------------------------------------

void TVClass_VQSingleQuery::SetDefaultTemplateFieldsToTable(const QString& ATable, TWhatFields AWhat) {
  if (AWhat == templateFields_Where) {
    TVClass_VQTemplateWhereFields* w = GetTemplateWhereFields();
    w->SetWherePRJIDField(ATable + QStringLiteral(".PRJ_ID"));
    w->SetWhereLOCIDField(ATable + QStringLiteral(".LOCID"));
    w->SetWhereINVIDField(ATable + QStringLiteral(".INVID"));
    w->SetWhereProjectGUIDField(ATable + QStringLiteral(".ProjectGUID"));
    return;
  }
  TVClass_VQTemplateDestFields* d = GetTemplateDestFields();
  d->SetDestPRJIDField(ATable + QStringLiteral(".PRJ_ID"));
  d->SetDestLOCIDField(ATable + QStringLiteral(".LOCID"));
  d->SetDestINVIDField(ATable + QStringLiteral(".INVID"));
  d->SetDestXCOORDField(ATable + QStringLiteral(".XCOORD"));
  d->SetDestYCOORDField(ATable + QStringLiteral(".YCOORD"));
  d->SetDestOIDField(ATable + QStringLiteral(".INVID"));
  d->SetDestEPSGField(ATable + QStringLiteral(".EPSG"));
}

void TVClass_VQSingleQuery::InitLocRegQuery(const QString& ATableSetPrefix) {
  SetQueryType(gqsqt_UserTemplate);
  const QString t = ATableSetPrefix + QStringLiteral("_LOC_LOCREG");
  GetTables()->AddTable(t);
  GetVisuals()->AddVisual(t + QStringLiteral(".LONGNAME"), QString());
  GetResultFields()->AddResultField(t + QStringLiteral(".LONGNAME"));
  GetTemplateJoin()->SetFrom(t);
  SetDefaultTemplateFieldsToTable(t, templateFields_Where);
  SetDefaultTemplateFieldsToTable(t, templateFields_Dest);
}

TVQ_DetectTableStructureOptions TVClass_VQSingleQuery::GetDetectTableStructureOptions() const {
  TVQ_DetectTableStructureOptions o;
  if (GetQueryType() == gqsqt_UserSQL || GetQueryType() == gqsqt_UserTemplate) o.Include(dtsopt_LongTableNames);
  if (DetectDateTimeFields()) o.Include(dtsopt_DetectExternalTimeStampFields);
  return o;
}

// ---- Loaded frame results ----------------------------------------------------------------------------

void TVClass_VQSingleQuery::GetActFrameResult(TVQResultObjectType AActFrameObjectType,
                                              const QString& AActFrameObjectID,
                                              const TVClass_PreSelection* APreSelection,
                                              const QString& ATableSelectionString, TSVO_InterpretationTypes AOptions,
                                              TVClass_Table* AResultTable) const {
  AResultTable->ClearRecords();
  AResultTable->FieldDefs()->FreeAll();
  TLoadedSingleQueryResult* loaded = LoadedResults ? LoadedResults->FindResult(AActFrameObjectType, AActFrameObjectID)
                                                   : nullptr;
  if (!loaded) return;
  TVClass_Table* source = loaded->ResultTable();
  AResultTable->TableStructure()->AssignClass(source->TableStructure());
  for (qint32 i = 0; i < source->GetRecordCount(); ++i) AResultTable->AddRecord(source->GetRecord(i));
  if (AOptions.Contains(tsvo_BuildSMPDATTIM)) AResultTable->BuildSMPDATTIM();
  // Selections that do not apply to the table are ignored.
  if (APreSelection)
    for (qint32 i = 0; i < APreSelection->Selectors()->Count(); ++i)
      if (TVClass_Selector* s = APreSelection->Selectors()->Selector(i)) {
        try {
          AResultTable->TryMakeSelection(s->Expression(), u'%', u'_');
        } catch (const std::exception&) {
        }
      }
  if (!ATableSelectionString.isEmpty()) AResultTable->TryMakeSelection(ATableSelectionString, u'%', u'_');
  if (AOptions.Contains(tsvo_DoInterpret)) AResultTable->MakeInterpretation(AOptions);
}

void TVClass_VQSingleQuery::AddActResultStructure(TVQResultObjectType AActFrameObjectType,
                                                  const QString& AActFrameObjectID,
                                                  TVClass_Table* AResultTable) const {
  TLoadedSingleQueryResult* loaded = LoadedResults ? LoadedResults->FindResult(AActFrameObjectType, AActFrameObjectID)
                                                   : nullptr;
  if (!loaded) return;
  AResultTable->FieldDefs()->AddCollectionClassItems(loaded->ResultTable()->FieldDefs());
}
