#pragma once
// Frame queries for the master-query cases: a plain user query first, then a template over
// the location registry with destination fields and one parameter on the object number, so
// the second is the master query.

#include <QString>

#include "graphics/sections/frame_query.h"

inline void AddPlainAndMasterQueries(TVClass_VQSingleQueries* AQueries) {
  const QString registry = QStringLiteral("VARDOK_LOC_LOCREG");
  TVClass_VQSingleQuery* plain = AQueries->AddQuery();
  plain->SetQueryName(QStringLiteral("Plain"));
  plain->SetQueryType(gqsqt_UserSQL);
  plain->GetUserSQL()->SetSQL(QStringLiteral("SELECT 1 AS ONE"));
  TVClass_VQSingleQuery* master = AQueries->AddQuery();
  master->SetQueryName(QStringLiteral("Objects"));
  master->SetQueryType(gqsqt_UserTemplate);
  master->GetTables()->AddTable(registry);
  master->GetTemplateJoin()->SetFrom(registry);
  master->GetTemplateDestFields()->SetDestPRJIDField(registry + QStringLiteral(".PRJ_ID"));
  master->GetTemplateDestFields()->SetDestLOCIDField(registry + QStringLiteral(".LOCID"));
  master->GetWhere()->AddOr()->AddAnd(registry + QStringLiteral(".LOCID"), QStringLiteral(">=:?"), true);
}
