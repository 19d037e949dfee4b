#pragma once
// Frame queries over the object registry that the frame tests give their frames.

#include <QString>

#include "data/queries/query_model.h"
#include "data/queries/query_where.h"

namespace registry_queries {

inline const QString kRegistry = QStringLiteral("VARDOK_LOC_LOCREG");

// A user template "AName" over the registry: the objects from the number its one required
// parameter gives.
inline TVClass_VQSingleQuery* AddFromNumberQuery(TVClass_VQSingleQueries& AQueries, const QString& AName) {
  TVClass_VQSingleQuery* q = AQueries.AddQuery();
  q->SetQueryName(AName);
  q->SetQueryType(gqsqt_UserTemplate);
  q->GetTables()->AddTable(kRegistry);
  q->GetTemplateJoin()->SetFrom(kRegistry);
  q->GetWhere()->AddOr()->AddAnd(kRegistry + QStringLiteral(".LOCID"), QStringLiteral(">=:?"), true);
  return q;
}

// A plain user-SQL query, then the master query "Objects": the from-number query whose
// template names the project and object destination fields.
inline TVClass_VQSingleQuery* AddMasterQuery(TVClass_VQSingleQueries& AQueries) {
  TVClass_VQSingleQuery* plain = AQueries.AddQuery();
  plain->SetQueryName(QStringLiteral("Plain"));
  plain->SetQueryType(gqsqt_UserSQL);
  plain->GetUserSQL()->SetSQL(QStringLiteral("SELECT 1 AS ONE"));
  TVClass_VQSingleQuery* master = AddFromNumberQuery(AQueries, QStringLiteral("Objects"));
  master->GetTemplateDestFields()->SetDestPRJIDField(kRegistry + QStringLiteral(".PRJ_ID"));
  master->GetTemplateDestFields()->SetDestLOCIDField(kRegistry + QStringLiteral(".LOCID"));
  return master;
}

}  // namespace registry_queries
