/*
 * Turns objects of the legacy query format into the current query model by walking the old
 * structures and filling the new ones through their setters and add methods. ConvertLegacyQuery is
 * the top of the path: it sets the query's kinds, converts the sub queries, then for group queries
 * the projects and objects, and last the data selections. Filter lines end up in
 * BuildSelectorExpression, which needs the field definitions of a data type to decide how a value
 * is quoted. In the index loops an entry that is not of the expected legacy type is skipped, and
 * the source objects are only read.
 */
#include "data/queries/query_legacy.h"

#include "data/databases/project_params.h"
#include "data/queries/query.h"
#include "data/queries/query_model.h"
#include "data/queries/query_result.h"
#include "data/queries/query_where.h"
#include "data/queries/selectors.h"
#include "framework/persistent/legacy/legacy_exchange.h"
#include "framework/persistent/legacy/legacy_measurements.h"
#include "framework/persistent/legacy/legacy_queries.h"
#include "framework/persistent/string_list.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_structure.h"

namespace {

// Appends one single query to AQuery. Its type follows from QType, a list split at "-":
// "$U-TAB1-TAB2" gives a user join over TAB1 and TAB2, while "TAB1" gives a default join. An empty
// QType without alternate SQL leaves the type a new single query starts with.
void ConvertLegacySubQuery(const TVQ_Abfrage& ASub, bool AShowValues, TVClass_VQQuery& AQuery) {
  TVClass_VQSingleQuery* q = AQuery.SingleQueries()->AddQuery();
  q->SetQueryName(ASub.QName);
  q->SetPreviewTableValues(AShowValues);
  QStringList items;
  for (const QString& item : ASub.QType.split(u'-')) {
    const QString t = item.trimmed();
    if (!t.isEmpty()) items.append(t);
  }
  if (!items.isEmpty()) {
    if (items.first() == u"$U") {
      q->SetQueryType(gqsqt_UserJoin);
      // The marker has to go before the loop below, which adds whatever is left in the list as a
      // table.
      items.removeFirst();
    } else {
      q->SetQueryType(gqsqt_DefaultJoin);
    }
    for (const QString& table : items) q->GetTables()->AddTable(table);
  }
  // Runs after the join type was set, so alternate SQL wins; tables read from QType stay in the
  // query.
  if (ASub.UseAlternateSQL) {
    q->SetQueryType(gqsqt_UserSQL);
    q->GetUserSQL()->SetSQL(ASub.AlternateSQL);
  }
  if (ASub.Where)
    for (qint32 i = 0; i < ASub.Where->Count(); ++i) {
      const auto* orClause = ASub.Where->AtAs<TVQ_OrClausel>(i);
      if (!orClause) continue;
      // The legacy filter is a list of OR branches holding AND conditions, and the new tree keeps
      // that shape. A branch without conditions still gets its OR node.
      TVClass_VQOr* branch = q->GetWhere()->AddOr();
      if (orClause->AndClausels)
        for (qint32 k = 0; k < orClause->AndClausels->Count(); ++k)
          if (const auto* a = orClause->AndClausels->AtAs<TVQ_AndClausel>(k))
            branch->AddAnd(a->TabField, a->Clausel, true);
    }
  if (ASub.VisFields)
    for (qint32 i = 0; i < ASub.VisFields->Count(); ++i) {
      const auto* v = ASub.VisFields->AtAs<TVQ_VisualField>(i);
      if (!v) continue;
      // 0 sorts ascending, 1 descending, and any other stored number means no sort. It is passed
      // on explicitly because a new visual would otherwise start as ascending.
      const TVQ_VisualSort sort = v->SortOrder == 0 ? gqvs_AscSort : v->SortOrder == 1 ? gqvs_DescSort : gqvs_NoSort;
      q->GetVisuals()->AddVisual(v->VisField, v->ExtText, sort);
    }
}

// The field of a legacy filter condition: the data type's parameter, else a column of
// the system table "DATTABS".
const TVClass_FieldDef* FindSelectorField(const QString& AName, const TVClass_MeasurementDataType* ADataType) {
  // A parameter of the data type wins over a DATTABS column of the same name. ADataType must not
  // be null here; BuildSelectorExpression returns early without one.
  if (const TVClass_FieldDef* f = ADataType->MESPARAM_DATTYPE_FindFieldDef(AName)) return f;
  if (const TVClass_TableStructure* s = SystemStructures()->GetSystemStructure(QStringLiteral("DATTABS")))
    return s->FieldDefs()->FindFieldDef(AName);
  return nullptr;
}

QString Quoted(const QString& AValue) { return u'\'' + AValue + u'\''; }

}  // namespace

QString BuildSelectorExpression(const QStringList& AFilter, const TVClass_MeasurementDataType* ADataType) {
  if (!ADataType) return QString();
  // Read with kEndLength by the same index. The last operator found sets the end, so the order
  // counts: in "A>=5" the ">" gives 3 and the later "=" gives 4, the 1-based position of the
  // value. For the null tests the lengths 3 and 7 cover "IS " and "IS NOT ".
  static const QString kEndOps[] = {QStringLiteral("<"),       QStringLiteral(">"),      QStringLiteral("="),
                                    QStringLiteral(" LIKE "), QStringLiteral(" HAS "), QStringLiteral("IS NULL"),
                                    QStringLiteral("IS NOT NULL")};
  static const int kEndLength[] = {1, 1, 1, 6, 5, 3, 7};
  // Here "=" comes first, so that a ">" or "<" found afterwards replaces it: in "A>=5" start goes
  // from 2 to 1 and the whole ">=" is taken.
  static const QString kStartOps[] = {QStringLiteral("="),      QStringLiteral(">"),      QStringLiteral("<"),
                                      QStringLiteral(" LIKE "), QStringLiteral(" HAS "), QStringLiteral("IS NULL"),
                                      QStringLiteral("IS NOT NULL")};
  const bool parenthesize = AFilter.size() > 1;
  QString result;
  for (qint32 i = 0; i < AFilter.size(); ++i) {
    const QString& line = AFilter.at(i);
    // Odd entries are connectors and are copied as they stand, including their spaces. With fields
    // of neither type C nor D, the lines "A=1", " AND ", "B=2" give "($A$=1) AND ($B$=2)".
    if (i % 2 == 1) {
      result += line;
      continue;
    }
    // Positions are 1-based as in the stored form; lines are at most 255 characters.
    const QString text = line.left(255);
    // For "A LIKE x*" the operator is at index 1, so end is 1+1+6 = 8, start is 1, the operator is
    // the six characters " LIKE " and the value begins at index 7. Without an operator both stay
    // 0, the field is empty and the line is dropped.
    qsizetype end = 0, start = 0;
    for (int k = 0; k < 7; ++k) {
      const qsizetype p = text.indexOf(kEndOps[k]);
      if (p >= 0) end = p + 1 + kEndLength[k];
    }
    for (const QString& op : kStartOps) {
      const qsizetype p = text.indexOf(op);
      if (p >= 0) start = p;  // the character before the operator, 1-based
    }
    // Operator: strictly between start and end (1-based), i.e. characters start+1..end-1.
    const QString op = end - 1 > start ? text.mid(start, end - 1 - start) : QString();
    // Leading brackets are skipped here and closing ones cut from the value below: "(A=5)" yields
    // the field A and the value 5.
    qsizetype first = 0;
    while (first < text.size() && (text.at(first) == u' ' || text.at(first) == u'(')) ++first;
    const QString field = first < start ? text.mid(first, start - first).trimmed() : QString();
    QString value = end - 1 < text.size() ? text.mid(end - 1).trimmed() : QString();
    while (!value.isEmpty() && (value.back() == u')' || value.back() == u' ')) value.chop(1);

    const TVClass_FieldDef* f = field.isEmpty() ? nullptr : FindSelectorField(field, ADataType);
    if (!f) continue;
    QString condition;
    const QString name = u'$' + field + u'$';
    const QString trimmedOp = op.trimmed();
    // The null tests end inside their own text, so they are recognised by the line.
    if (text.contains(QStringLiteral("IS NOT NULL"))) {
      condition = name + QStringLiteral(" IS NOT NULL");
    } else if (text.contains(QStringLiteral("IS NULL"))) {
      condition = name + QStringLiteral(" IS NULL");
    } else {
      // Only types D and C get quotes; values of other field types go into the condition as they
      // are.
      const QChar type = f->Field_TypeC();
      if (type == u'D') {
        const QStringList p = value.split(u'.');
        // Three parts separated by dots are joined in reverse, so DD.MM.YYYY becomes YYYYMMDD.
        // Other text is only quoted.
        if (p.size() == 3) value = p.at(2) + p.at(1) + p.at(0);
        value = Quoted(value);
      } else if (type == u'C') {
        if (op == u" LIKE ") {
          // Legacy wildcards become those of SQL: ab*c? turns into 'ab%c_'.
          value.replace(u'*', u'%').replace(u'?', u'_');
          value = Quoted(value);
        } else if (op == u" HAS ") {
          if (!value.contains(u',')) {
            value = Quoted(value);
          } else {
            QStringList items = value.split(u',');
            // Items are quoted one by one, so 1,2 becomes ('1','2'), while a single value gets
            // quotes but no brackets.
            for (QString& item : items) item = Quoted(item);
            value = u'(' + items.join(u',') + u')';
          }
        } else if (!trimmedOp.isEmpty() && trimmedOp.count(u'=') + trimmedOp.count(u'<') + trimmedOp.count(u'>') ==
                                                 trimmedOp.size()) {
          value = Quoted(value);
        }
      }
      // The untrimmed operator is used, since the spaces in " LIKE " and " HAS " keep the name and
      // the value apart.
      condition = name + op + value;
    }
    result += parenthesize ? u'(' + condition + u')' : condition;
  }
  return result;
}

void ConvertFirstDatSelectionToPreSelection(const TIVO_Selections* ASelections, TVClass_PreSelection* APreSelection) {
  if (!ASelections || !APreSelection || ASelections->Count() == 0) return;
  if (const auto* first = ASelections->AtAs<TIVO_DatSelection>(0)) ConvertDatSelectionToPreSelection(*first, APreSelection);
}

void ConvertDatSelectionToPreSelection(const TIVO_DatSelection& ASelection, TVClass_PreSelection* APreSelection) {
  APreSelection->SetSelectionName(ASelection.IV_Name);
  // Emptied before the null test below, so a selection without selectors leaves the target with
  // none instead of its earlier ones.
  APreSelection->Selectors()->FreeAll();
  if (!ASelection.Selectors) return;
  const bool forAll = ASelection.IsForAllDatTypes();
  // A selection for all data types converts at most its first entry and stores no object name, yet
  // that entry's IV_Desc still finds the type used for quoting.
  const qint32 count = forAll ? std::min<qint32>(1, ASelection.Selectors->Count()) : ASelection.Selectors->Count();
  for (qint32 i = 0; i < count; ++i) {
    const auto* legacy = ASelection.Selectors->AtAs<TIVO_Selector>(i);
    if (!legacy) continue;
    bool anyLine = false;
    for (const QString& line : legacy->Filter) anyLine = anyLine || !line.isEmpty();
    // A selector whose filter lines are all empty is left out altogether.
    if (!anyLine) continue;
    TVClass_Selector* s = APreSelection->Selectors()->AddSelector();
    s->SetSelectorName(legacy->IV_Name);
    s->SetSelectionObject(forAll ? QString() : legacy->IV_Desc);
    const TVClass_MeasurementDataType* type =
        VardokMeasurementDescription ? VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(legacy->IV_Desc)
                                     : nullptr;
    // If no type was found the expression is empty, but the selector stays with its name.
    s->SetExpressionMacro(BuildSelectorExpression(legacy->Filter, type));
  }
}

void ConvertDatSelectionsToPreSelections(const TIVO_Selections* ASelections, TVClass_PreSelections* APreSelections) {
  if (!ASelections) return;
  for (qint32 i = 0; i < ASelections->Count(); ++i)
    if (const auto* s = ASelections->AtAs<TIVO_DatSelection>(i))
      ConvertDatSelectionToPreSelection(*s, APreSelections->AddPreSelection());
}

void ConvertPrjParamsToProjectParams(const TPJO_BasicPrjParam& ASource, TVClass_ProjectParams* ATarget) {
  ATarget->ClearProperties();
  ATarget->SetPrjID(ASource.PrjId);
  ATarget->SetPrjName(ASource.PrjName);
  ATarget->SetPrjAlias(ASource.PrjAlias);
  ATarget->SetPrjOptions(quint32(ASource.PrjOpt));
  ATarget->SetPrjAuthor(ASource.PrjAutor);
  ATarget->SetPrjCreateDate(ASource.PrjDate);
  ATarget->SetPrjDatabaseName(ASource.DBIdent);
  // The record arrives as its base type, so the extended items are copied only if it really is a
  // TPJO_PrjID that has them.
  if (const auto* full = dynamic_cast<const TPJO_PrjID*>(&ASource); full && full->ExtPrjInfo)
    ATarget->GetEnhancedProjectParams()->SetItems(*full->ExtPrjInfo);
}

void AppendLegacyProjectList(const TColl* ALegacyProjects, TVClass_ProjectList& AList) {
  if (!ALegacyProjects) return;
  for (const TPJO_BasicPrjParam* legacy : CollItems<TPJO_BasicPrjParam>(ALegacyProjects)) {
    // A fresh record for each entry keeps fields of the previous project from carrying over.
    TPJO_PrjID record;
    record.FillFromV2PrjParams(*legacy);
    ConvertPrjParamsToProjectParams(record, AList.AddClassToCollection<TVClass_ProjectParams>());
  }
}

void ConvertLegacyQuery(const TVQ_ObjQuery& ALegacy, TVClass_VQQuery& AQuery) {
  AQuery.SetQueryName(ALegacy.LocQueryName);
  // The legacy kinds have the numbers of the query types they became.
  if (ALegacy.ObjQueryArt <= lqa_ExtObj) AQuery.SetQueryType(static_cast<TVQ_QueryType>(ALegacy.ObjQueryArt));
  // Relies on the order of the enum: everything up to lqt_MultiPrjSQL counts as an SQL select. A
  // kind that matches neither branch leaves the setting untouched, as does an unmatched sub type
  // below.
  if (ALegacy.ObjQueryType <= lqt_MultiPrjSQL)
    AQuery.SetQueryExecuteType(gqqet_sqlselect);
  else if (ALegacy.ObjQueryType == lqt_Group)
    AQuery.SetQueryExecuteType(gqqet_group);
  if (ALegacy.ObjQuerySubType == lqst_LOC)
    AQuery.SetQueryResultType(gqqrt_loc);
  else if (ALegacy.ObjQuerySubType == lqst_MES)
    AQuery.SetQueryResultType(gqqrt_mes);
  if (ALegacy.TeilAbfragen)
    for (qint32 i = 0; i < ALegacy.TeilAbfragen->Count(); ++i)
      if (const auto* sub = ALegacy.TeilAbfragen->AtAs<TVQ_Abfrage>(i))
        ConvertLegacySubQuery(*sub, ALegacy.ShowValues, AQuery);
  // Only 0 to 2 are cast; a larger number keeps the sort type the block already has.
  if (ALegacy.TeilQuerySortO <= 2)
    AQuery.GetQueries()->SetSortType(static_cast<TVQ_SingleQueriesSort>(ALegacy.TeilQuerySortO));

  if (ALegacy.ObjQueryType == lqt_Group) {
    TVClass_VQResult* result = AQuery.GetQueryResult();
    if (const auto* projects = dynamic_cast<const TColl*>(ALegacy.QueryPrjList.get()))
      for (qint32 i = 0; i < projects->Count(); ++i) {
        const auto* record = projects->AtAs<TPJO_BasicPrjParam>(i);
        // A project ID already in the result is skipped before anything is converted, so the first
        // record for an ID wins.
        if (!record || result->Projects()->FindProjectParams(record->PrjId)) continue;
        auto params = TVClass_ProjectParams::CreateLocal();
        ConvertPrjParamsToProjectParams(*record, params.get());
        result->CheckAddProject(params.get());
      }
    if (ALegacy.QueryObjList)
      for (qint32 i = 0; i < ALegacy.QueryObjList->Count(); ++i) {
        // The runtime type decides whether the entry becomes a location or a measuring point
        // object; other types are ignored.
        TSObject* item = ALegacy.QueryObjList->At(i);
        if (const auto* loc = dynamic_cast<const TVQ_Location*>(item))
          result->Objects()->AddLocationObject(loc->FPrjID, quint16(loc->FLocID), loc->LocName);
        else if (const auto* mes = dynamic_cast<const TVQ_InvID*>(item))
          result->Objects()->AddMesPointObject(mes->InvIDAsString(), mes->MesName);
      }
  }
  ConvertDatSelectionsToPreSelections(ALegacy.Selections.get(), AQuery.GetQuerySelections());
}
