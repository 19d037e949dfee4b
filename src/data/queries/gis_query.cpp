#include "data/queries/gis_query.h"

#include <QVariantList>

#include "core/vardok_error.h"
#include "data/queries/query.h"
#include "data/queries/query_model.h"
#include "data/queries/query_sql_text.h"
#include "model/database/vdo_database.h"
#include "model/tables/table.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VQGISQuery, TVClass_VQQueryHelper, 1333)

namespace {

// The select items with a name of their own ("T.X AS XCOORD") named by it.
QString AliasList(const QStringList& AFieldNames) {
  QStringList aliases;
  for (const QString& item : AFieldNames) {
    const qsizetype as = item.indexOf(QStringLiteral(" AS "), 0, Qt::CaseInsensitive);
    aliases.append(as < 0 ? item : item.mid(as + 4));
  }
  return aliases.join(u',');
}

// The statement as the hook sees it: its text and, for bound parameters, their
// values, so that two runs with other values are two statements (the map cache
// names and compares layers by this text).
QString StatementKey(const QString& ASQL, const QVariantList& ABound) {
  QString key = ASQL;
  for (qsizetype i = 0; i < ABound.size(); ++i)
    key += QStringLiteral("\n:P") + QString::number(i) + u'=' + QString::fromLatin1(ABound.at(i).typeName()) + u':' +
           ABound.at(i).toString();
  return key;
}

}  // namespace

bool TVClass_VQGISQuery::GetGISResultTable(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                           const QString& /*AProjectID*/, TVClass_Table* ATable, bool AIsDBQuery) {
  QStringList fieldNames;
  TSQLGisParams parts;
  const TVQ_QueryDestNodeLevel level = AIsDBQuery ? gqqnl_database : gqqnl_project;
  const TVQ_ParamsSourceOptions sources{tsqps_DefaultValue, tsqps_DisableDialog};
  const TVQ_QueryBuildSQLOptions options{qbusqlo_GIS, qbusqlo_Execute, qbusqlo_NoDistinct};
  if (ParentQuery(Q)) {
    switch (Q->GetQueryType()) {
      case gqsqt_DefaultJoin:
      case gqsqt_UserJoin:
        throw EVardokError::CreateStr(AIsDBQuery ? QStringLiteral("internal Error: 5253/05052021-2")
                                                 : QStringLiteral("internal Error: 5253/05052021-1"));
      case gqsqt_UserTemplate:
        if (ParamsNeeded(ADataBase, Q, sources)) GetUserTemplateSQL(ADataBase, Q, level, options, &parts, &fieldNames);
        break;
      default:
        break;
    }
  }
  // Nothing to select (user SQL, or a query that may not run): no table, rather
  // than a statement the database refuses in its own words.
  if (parts.Select.trimmed().isEmpty() || parts.From.trimmed().isEmpty()) return false;
  QString statement = QStringLiteral("SELECT ") + parts.Select + QStringLiteral(" FROM ") + parts.From;
  DetectResultTableStructure(ADataBase, Q, statement, ATable, 1, AliasList(fieldNames), QStringLiteral("."));
  if (!parts.Where.isEmpty()) statement += QStringLiteral(" WHERE ") + parts.Where;
  QVariantList bound;
  const QString sql = VQ_BindStatement(statement, Q->ParamBindValues, bound);
  bool doExecute = true;
  if (OnBeforeExecuteSQL) OnBeforeExecuteSQL(StatementKey(sql, bound), doExecute);
  if (doExecute) {
    TVDOBASDatabase& db = Gateway(ADataBase);
    if (bound.isEmpty())
      db.ReadTableContent(sql, *ATable, TReadTableContentOptions{});
    else
      db.ReadTableContent(sql, bound, *ATable, TReadTableContentOptions{});
  }
  return true;
}
