/*
 * Turns a single query into the text of a SELECT statement. GetExecuteSQL chooses the way by query
 * type: SQL written by the user is taken over, a template is assembled by GetUserTemplateSQL, and
 * other types are built from their table list. GetJoinTables settles which tables take part and
 * puts the one that supplies the ids first, and both the select list and the FROM list depend on
 * that order. Placeholders for the current node are replaced before the owner names are added.
 */
#include "data/queries/query_helper.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/sql_values.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "data/queries/query.h"
#include "data/queries/query_sql_text.h"
#include "model/database/vdo_database.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/record_conditions.h"
#include "model/tables/table.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VQQueryHelper, TV_Vardok, 1330)
VARDOK_IMPLEMENT_CLASS(TVClass_VQVOMQuery, TVClass_VQQueryHelper, 1331)

namespace {

// Skips empty names and names already in the list; the comparison is case-sensitive.
void AddOnce(QStringList& AList, const QString& AItem) {
  if (!AItem.isEmpty() && !AList.contains(AItem)) AList.append(AItem);
}

// An object id as the system makes them: project id, object number and the rest
// of a measurement-point id, at most 16 letters, digits or "?" (the place holder
// of a location's investigation type); shorter forms stand for a project or object.
bool IsWellFormedObjectID(const QString& AID) {
  // Six characters are the least because that is the length of a project id: "ABC123" passes,
  // "ABC12" does not.
  if (AID.size() < 6 || AID.size() > 16) return false;
  for (const QChar c : AID) {
    // The ranges are written out because QChar's own letter test would also accept letters outside
    // ASCII. A quote, a blank or a hyphen fails here.
    const bool ascii = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    if (!ascii && c != u'?') return false;
  }
  return true;
}

// Tells whether the text uses the object's id at all, in any letter case.
// ReplaceObjectPlaceholders refuses a malformed id only in that case.
bool HoldsObjectPlaceholder(const QString& ASQL) {
  for (const char* name : {"$INVID", "$PRJID", "$LOCID"})
    if (ASQL.contains(QLatin1String(name), Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

// A missing database and a database without its VDODatabase end in the same exception, so the
// callers can use the reference without a test of their own.
TVDOBASDatabase& TVClass_VQQueryHelper::Gateway(TVClass_Database* ADataBase) {
  if (!ADataBase || !ADataBase->VDODatabase()) throw std::runtime_error("IERR:QH00000001");
  return *ADataBase->VDODatabase();
}

// ---- Statement building ---------------------------------------------------------------------------

TVClass_VQQuery* TVClass_VQQueryHelper::ParentQuery(const TVClass_VQSingleQuery* AVQSingleQuery) {
  // Null when the single query does not sit below a TVClass_VQQuery. Both callers handle that: one
  // returns an empty text, the other leaves placeholders as they are.
  return dynamic_cast<TVClass_VQQuery*>(AVQSingleQuery->GetParentClass(TVClass_VQQuery::StaticClass()));
}

// The order of ATables matters, since GetSelectList takes the id columns from the first entry.
// GetSelectList and GetExecuteSQL each call this with the same arguments and must get the same
// list, or the SELECT would name a table that FROM lacks.
void TVClass_VQQueryHelper::GetJoinTables(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                          TVQ_QueryResultType AResultType, QStringList& ATables) {
  ATables.clear();
  QStringList all;
  Q->GetTables()->GetTableNames(all);
  if (Q->GetQueryType() == gqsqt_UserJoin) {
    // Keeps the tables that a condition, visual, order or result field uses. With A, B and C
    // listed and only B used, the result is B alone.
    for (const QString& t : all)
      if (Q->GetWhere()->HasTable(t) || Q->GetVisuals()->HasTable(t) || Q->GetOrders()->HasTable(t) ||
          Q->GetResultFields()->HasTable(t))
        ATables.append(t);
    // If nothing uses any table, the first one is kept so that the FROM list is not empty.
    if (ATables.isEmpty() && !all.isEmpty()) ATables.append(all.first());
  } else {
    ATables = all;
    const QString locReg = QStringLiteral("LOCREG");
    // With LOCREG and X listed and no condition or visual on LOCREG, X remains and supplies PRJ_ID
    // and LOCID itself. A list of one table is left as it is.
    if (AResultType == gqqrt_loc && ATables.size() > 1 && !Q->GetWhere()->HasTable(locReg) &&
        !Q->GetVisuals()->HasTable(locReg))
      ATables.removeFirst();
  }
  if (AResultType != gqqrt_mes) return;
  // Measurement points are identified by the first table that holds their ids.
  const TVClass_ObjectTypeDefinitions* defs = ADataBase ? ADataBase->ObjectTypeDefinitions() : nullptr;
  auto holdsINVID = [&](const QString& t) {
    if (t == u"LOCREG" || t == u"FILREG" || t == u"PRBREG") return true;
    // Without a database there are no definitions, the kind is -1, and only the three registry
    // tables named above qualify.
    const qint32 kind = defs ? objecttype_structures::Kind(defs->FindDefinitionsCoreStructure(t)) : -1;
    return kind == 6 || kind == 8 || kind == 9 || kind == 31;
  };
  for (qsizetype i = 0; i < ATables.size(); ++i) {
    if (holdsINVID(ATables.at(i))) {
      // Swaps the first match to the front: X, Y, FILREG becomes FILREG, Y, X. The search ends
      // there, so a later match stays where it is.
      ATables.swapItemsAt(0, i);
      return;
    }
  }
  // Without such a table the statement would ask for an INVID column that no table has, so
  // building stops with an error.
  throw EVardokError::CreateRes(2414);
}

QString TVClass_VQQueryHelper::GetFromList(TVClass_Database* ADataBase, const QStringList& ATables) {
  QStringList parts;
  for (const QString& t : ATables) {
    QString pool, table;
    TVClass_ObjectTypeDefinitions::GetPoolAndTabVar(t, pool, table);
    // The table's name in the query becomes its alias. Column references such as "X.LOCID" in the
    // select list and conditions then work whatever the real table is called.
    parts.append(Gateway(ADataBase).VDO_GetSchemaPrefixTabName(pool + table) + u' ' + t);
  }
  return parts.join(QStringLiteral(", "));
}

// Returns the columns as text and also appends them to AFieldNames, leaving earlier entries in
// place. SQL written by the user brings its own columns, so it gives an empty text and no names.
QString TVClass_VQQueryHelper::GetSelectList(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                             TVQ_QueryDestNodeLevel /*ADestNodeLevel*/,
                                             TVQ_QueryResultType AResultType, QStringList& AFieldNames,
                                             TVQ_QueryBuildSQLOptions AOptions) {
  QStringList items;
  switch (Q->GetQueryType()) {
    case gqsqt_UserSQL:
      return QString();
    case gqsqt_UserTemplate: {
      TVClass_VQTemplateDestFields* d = Q->GetTemplateDestFields();
      if (AOptions.Contains(qbusqlo_GIS)) {
        // The destination fields can name the same column twice or be empty, so they go through
        // AddOnce: a column used as both OID and INVID appears once.
        for (const QString& f : {d->DestOIDField(), d->DestXCOORDField(), d->DestYCOORDField(), d->DestEPSGField(),
                                 d->DestWKTField()})
          AddOnce(items, f);
        if (d->DestINVIDField() != d->DestOIDField()) AddOnce(items, d->DestINVIDField());
        Q->GetResultFields()->AddToSelectList(items);
        items.removeAll(QString());
        break;
      }
      // The id columns come before the visuals: INVID for measurement points, otherwise project id
      // and then object id.
      if (AResultType == gqqrt_mes) {
        items.append(d->DestINVIDField());
      } else {
        items.append(d->DestPRJIDField());
        items.append(d->DestLOCIDField());
      }
      Q->GetVisualSelectList(items);
      // With SELECT DISTINCT, SQL generally expects the ORDER BY columns to be in the select list,
      // so they are added here.
      if (Q->GetTemplateDef()->VOMDistinct()) Q->GetOrders()->AddToSelectList(items, true);
      break;
    }
    default: {
      QStringList tables;
      GetJoinTables(ADataBase, Q, AResultType, tables);
      if (tables.isEmpty()) break;
      if (AResultType == gqqrt_mes) {
        items.append(tables.first() + QStringLiteral(".INVID"));
      } else {
        items.append(tables.first() + QStringLiteral(".PRJ_ID"));
        items.append(tables.first() + QStringLiteral(".LOCID"));
      }
      Q->GetVisualSelectList(items);
    }
  }
  AFieldNames.append(items);
  return items.join(QStringLiteral(", "));
}

// Returns the statement without owner names; GetExecuteSQL adds them. The parts in ASQLParamList
// get theirs here.
QString TVClass_VQQueryHelper::GetUserTemplateSQL(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                                  TVQ_QueryDestNodeLevel ADestNodeLevel,
                                                  TVQ_QueryBuildSQLOptions AOptions, TSQLGisParams* ASQLParamList,
                                                  QStringList* AVardokFieldNames) {
  TVClass_VQQuery* parent = ParentQuery(Q);
  if (!parent) return QString();
  // The template asks for DISTINCT, but the option qbusqlo_NoDistinct overrules it.
  const bool distinct = Q->GetTemplateDef()->VOMDistinct() && !AOptions.Contains(qbusqlo_NoDistinct);
  QStringList fields;
  const QString select = GetSelectList(ADataBase, Q, ADestNodeLevel, parent->GetQueryResultType(), fields, AOptions);
  if (AVardokFieldNames) AVardokFieldNames->append(fields);
  QString text = QStringLiteral("SELECT ") + (distinct ? QStringLiteral("DISTINCT ") : QString()) + select +
                 QStringLiteral(" FROM ") + Q->GetTemplateJoin()->From();
  // The type is stored in the single query and must be set before the restriction is built, which
  // takes it as an argument. A system query uses its configured type; others use project or
  // database level.
  if (parent->GetQueryType() == gqgqt_SysExecute)
    Q->ParentNodeType = parent->GetQueryConfig()->ConfigSysExecute()->ParentNodeType();
  else
    Q->ParentNodeType = ADestNodeLevel == gqqnl_project ? gqqn_ProjectQueries : gqqn_DatabaseQueries;
  // The node restriction is built with placeholders; outside a preview the node's own
  // values go in as typed literals, in the restriction and in the query's own texts alike.
  QString where = Q->AppendWhere(Q->GetUserTemplateObjIDWhere(Q->ParentNodeType, parent->TemplateObjID, true),
                                 AOptions);
  // A preview, or a query without an object id, keeps its placeholders visible in the text.
  if (!AOptions.Contains(qbusqlo_Preview) && !parent->TemplateObjID.isEmpty()) {
    TVQNodeValues v;
    v.INVID = parent->TemplateObjID;
    v.PrjID = parent->TemplateObjID.left(6);
    // The id starts with six characters for the project, followed by four for the object:
    // "ABC1230045" gives "ABC123" and "0045". The object part is filled only for gqqn_Location,
    // which can come only from a system query's configuration.
    v.LocID = Q->ParentNodeType == gqqn_Location ? parent->TemplateObjID.mid(6, 4) : QString();
    v.ProjectGUID = parent->TemplateObjID;
    v.Schema = Gateway(ADataBase).DBOwner();
    const TVDO_ProviderType provider = Gateway(ADataBase).GetProviderType();
    text = ReplaceNodePlaceholders(text, v, provider);
    where = ReplaceNodePlaceholders(where, v, provider);
  }
  if (!where.isEmpty()) text += QStringLiteral(" WHERE ") + where;
  // Hands out the same statement in parts for callers that put it together themselves. The
  // condition already holds the replaced values, and without a database the owner name passed on
  // is empty.
  if (ASQLParamList) {
    const QString owner = ADataBase && ADataBase->VDODatabase() ? ADataBase->VDODatabase()->DBOwner() : QString();
    TVClass_VQTables* t = Q->GetTables();
    TVClass_VQTemplateDestFields* d = Q->GetTemplateDestFields();
    ASQLParamList->Select =
        t->AddDBOwnerNames(owner, (AOptions.Contains(qbusqlo_NoDistinct) ? QString() : QStringLiteral("DISTINCT ")) + select);
    ASQLParamList->From = t->AddDBOwnerNames(owner, Q->GetTemplateJoin()->From());
    ASQLParamList->Where = t->AddDBOwnerNames(owner, where);
    ASQLParamList->XField = t->AddDBOwnerNames(owner, d->DestXCOORDField());
    ASQLParamList->YField = t->AddDBOwnerNames(owner, d->DestYCOORDField());
    ASQLParamList->INVIDField = t->AddDBOwnerNames(owner, d->DestOIDField());
  }
  // The order is added to the full text only; ASQLParamList carries none.
  const QString order = Q->GetVisualAndOrderOrderBy(true);
  if (!order.isEmpty()) text += QStringLiteral("  ORDER BY ") + order;
  return text;
}

QString TVClass_VQQueryHelper::ReplaceObjectPlaceholders(TVClass_Database* ADataBase, const QString& ASQL,
                                                         const QString& AObjectID) {
  // Text without a dollar sign returns before the database is touched, so it needs no gateway.
  if (!ASQL.contains(u'$')) return ASQL;
  TVDOBASDatabase& db = Gateway(ADataBase);
  // The id becomes part of the SQL text, so a malformed one is refused if a placeholder would use
  // it. An empty id is let through.
  if (!AObjectID.isEmpty() && !IsWellFormedObjectID(AObjectID) && HoldsObjectPlaceholder(ASQL))
    throw EVardokError::CreateResFmt(5931, {AObjectID}, EC_ValidationError);
  TVQNodeValues v;
  v.INVID = AObjectID;
  v.PrjID = AObjectID.left(6);
  // The object number: characters 7 to 10 as an integer, 0 when they are none.
  bool isNumber = false;
  // "ABC1230045" gives 45. "ABC123" has no such characters, so the conversion fails and 0 is used.
  const qint32 number = AObjectID.mid(6, 4).toInt(&isNumber, 10);
  v.LocID = QString::number(isNumber ? number : 0);
  v.Schema = db.DBOwner();
  return ReplaceNodePlaceholders(ASQL, v, db.GetProviderType());
}

// AResultType counts only for statements built from the table list; a template takes the result
// type from its parent query.
QString TVClass_VQVOMQuery::GetExecuteSQL(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                          const QString& AProjectID, TVQ_QueryResultType AResultType,
                                          TVQ_QueryBuildSQLOptions AOptions) {
  const TVQ_QueryDestNodeLevel level = AProjectID.isEmpty() ? gqqnl_database : gqqnl_project;
  // Fetched ahead of the switch, so a missing database fails here for every query type.
  const QString owner = Gateway(ADataBase).DBOwner();
  TVClass_VQQuery* parent = ParentQuery(Q);
  switch (Q->GetQueryType()) {
    case gqsqt_UserSQL: {
      QString sql = Q->CheckAlternateSQL();
      // The object id comes from the parent query, so without a parent the text keeps its
      // placeholders.
      if (parent) sql = ReplaceObjectPlaceholders(ADataBase, sql, parent->TemplateObjID);
      return Q->GetTables()->AddDBOwnerNames(owner, sql);
    }
    case gqsqt_UserTemplate: {
      const QString sql = GetUserTemplateSQL(ADataBase, Q, level, AOptions, nullptr, nullptr);
      return Q->GetTables()->AddDBOwnerNames(owner, sql);
    }
    default: {
      QStringList fields;
      const QString sel = GetSelectList(ADataBase, Q, level, AResultType, fields, AOptions);
      QStringList tables;
      GetJoinTables(ADataBase, Q, AResultType, tables);
      QString text = QStringLiteral("SELECT ") + sel + QStringLiteral(" FROM ") + GetFromList(ADataBase, tables) + u' ';
      // The tables are listed with commas, so the conditions that join them have to come from
      // here; without them every row would pair with every other. An empty project id joins across
      // the whole database, otherwise the rows are also tied to that project. The query's own
      // conditions are added afterwards.
      QString where = AProjectID.isEmpty() ? TVClass_VQSingleQuery::GetDatabaseJoinedWhere(tables)
                                           : TVClass_VQSingleQuery::GetProjectJoinedWhere(AProjectID, tables);
      where = Q->AppendWhere(where, AOptions);
      if (!where.isEmpty()) text += QStringLiteral(" WHERE ") + where;
      return text + u' ' + Q->GetOrderBy(AResultType, tables);
    }
  }
}
