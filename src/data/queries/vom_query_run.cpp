#include "data/queries/query_helper.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/vardok_error.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "data/queries/query.h"
#include "model/database/vdo_database.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// ---- Running ----------------------------------------------------------------------------------------

bool TVClass_VQVOMQuery::DuplicatesPossible(TVClass_VQSingleQuery* Q, const QString& ASQL) const {
  TVClass_VQQuery* parent = ParentQuery(Q);
  if (!parent) return false;
  if (parent->SingleQueries()->Count() > 1) return true;
  switch (Q->GetQueryType()) {
    case gqsqt_UserJoin:
    case gqsqt_UserSQL:
      return true;
    case gqsqt_UserTemplate:
      return !ASQL.contains(QStringLiteral("DISTINCT "), Qt::CaseInsensitive);
    default:
      return false;
  }
}

void TVClass_VQVOMQuery::ApplyExtendedSelection(TVClass_VQSingleQuery* Q, TVClass_Table* ATable) {
  if (ATable->GetRecordCount() == 0) return;
  const QString condition = Q->GetWhere()->GetWhereClausel({}, true);
  if (condition.isEmpty()) return;
  ATable->MakeSelection(condition, u'%', u'_');
}

QString TVClass_VQVOMQuery::GetVisualName(TVClass_VQSingleQuery* Q, const TVClass_Table* ATable, qint32 ARow,
                                          qint32 AFirst) {
  const TVClass_Record* row = ATable->GetRecord(ARow);
  const qint32 columns = ATable->FieldDefs()->Count();
  const qint32 last = Q->GetQueryType() == gqsqt_UserSQL ? columns - 1
                                                           : qMin(columns - 1, AFirst + Q->GetVisuals()->Count() - 1);
  QString name;
  for (qint32 k = AFirst; k <= last; ++k) {
    name += row->GetValue(k);
    if (TVClass_VQVisual* v = Q->GetVisuals()->Visual(k - AFirst)) name += v->ExtendText();
  }
  return name.isEmpty() ? row->GetValue(AFirst - 1) : name;
}

namespace {

// The rows of the statement as texts, one column per select item (named by the select
// list where it gives a name). On a read error the table keeps what was read.
void ReadRows(TVDOBASDatabase& ADb, const QString& ASQL, const QStringList& ANames, TVClass_Table& ATable) {
  QSqlQuery query(ADb.NativeFDConnection());
  ADb.VDO_OpenQuery(query, ASQL);
  const QSqlRecord columns = query.record();
  const qint32 count = columns.count();
  for (qint32 c = 0; c < count; ++c)
    ATable.FieldDefs()->AddTextFieldDef(c < ANames.size() ? ANames.at(c) : columns.fieldName(c), 255,
                                        columns.fieldName(c));
  while (query.next()) {
    TVClass_Record* r = ATable.AppendRecord();
    for (qint32 c = 0; c < count; ++c) r->SetValue(c, query.value(c).toString());
  }
  // A failure while fetching ends the loop like the last row; it is an error all the same.
  if (query.lastError().isValid()) ADb.VDO_RaiseFDCError(query.lastError());
}

}  // namespace

void TVClass_VQVOMQuery::ExecuteVOMSingleQuery(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                               const TVClass_ProjectParams* AProjectParams,
                                               TVQ_ParamsSourceOptions AParamsSourceOptions, const QString& AUnitSystem,
                                               TConvertValuesOptions AConvertValuesOptions) {
  Q->Inserted = 0;
  TVClass_VQQuery* parent = ParentQuery(Q);
  if (!parent) return;
  // Without the dialog switch a query whose parameters would have to be asked adds nothing.
  if (!AParamsSourceOptions.Contains(tsqps_DisableDialog) && !ParamsNeeded(ADataBase, Q, {tsqps_DefaultValue}))
    return;
  Q->GetWhere()->CheckFinalConditions();
  TVClass_VQResult* result = parent->GetQueryResult();
  if (AProjectParams) result->CheckAddProject(AProjectParams);
  TVClass_VQSingleQueries* sequence = parent->GetQueries()->GetSequenceQueries();
  const bool inSequence = parent->GetQueries()->ExecuteSequence() && Q->ParentVardok == sequence &&
                          sequence->IndexOf(Q) > 0;
  const TVQ_QueryResultType resultType = parent->GetQueryResultType();
  const qint32 first = resultType == gqqrt_mes ? 1 : 2;

  const QString sql = GetExecuteSQL(ADataBase, Q, AProjectParams ? AProjectParams->PrjID() : QString(), resultType,
                                    {qbusqlo_Execute});
  Q->LastExecuteSQL = sql;
  bool checkDuplicates = DuplicatesPossible(Q, sql);

  auto table = TVClass_Table::CreateRoot();
  Q->RecCnt = 0;
  TVDOBASDatabase& db = Gateway(ADataBase);
  QStringList names;
  GetSelectList(ADataBase, Q, AProjectParams ? gqqnl_project : gqqnl_database, resultType, names, {qbusqlo_Execute});
  bool readFailed = false;
  try {
    ReadRows(db, sql, names, *table);
  } catch (const EVardokError&) {
    if (!Q->GetTemplateDef()->IgnoreSQLError()) throw;
    readFailed = true;
  }
  Q->RecCnt = table->GetRecordCount();
  // After an ignored error the rows read before it count as found, unconverted.
  if (!readFailed && !AUnitSystem.isEmpty()) {
    try {
      table->UNITSYSTEM_ConvertValues(AUnitSystem, AConvertValuesOptions);
    } catch (const std::exception&) {
      // The names are built from the values as read.
    }
  }
  if (Q->GetWhere()->UseExtendedSyntax()) {
    ApplyExtendedSelection(Q, table.get());
    checkDuplicates = true;
  }

  const TVClass_UserRights* rights = ADataBase->UserRights();
  TVClass_VQResultObjects* objects = result->Objects();
  for (qint32 i = 0; i < table->GetRecordCount(); ++i) {
    const TVClass_Record* row = table->GetRecord(i);
    QString prjID, ident;
    qint32 locID = 0;
    if (resultType == gqqrt_mes) {
      ident = row->GetValue(0).left(16);
      prjID = ident.left(6);
    } else {
      prjID = row->GetValue(0);
      bool ok = false;
      locID = row->GetValue(1).toInt(&ok);
      if (!ok) continue;
    }
    if (rights && rights->IsHiddenProject(prjID)) continue;
    TVClass_VQResultObject* existing = nullptr;
    if (checkDuplicates || inSequence)
      existing = resultType == gqqrt_mes ? objects->FindMesPointObject(ident) : objects->FindLocationObject(prjID, locID);
    if (inSequence) {
      if (existing) existing->KeepSequence = true;
      continue;
    }
    if (existing) continue;
    ++Q->Inserted;
    if (!AProjectParams && !result->Projects()->FindProjectParams(prjID)) {
      auto* p = result->Projects()->AddClassToCollection<TVClass_ProjectParams>();
      p->SetPrjID(prjID);
      p->SetPrjDatabaseName(ADataBase->DatabaseName());
    }
    const QString name = GetVisualName(Q, table.get(), i, first);
    TVClass_VQResultObject* o = resultType == gqqrt_mes ? objects->AddMesPointObject(ident, name)
                                                        : objects->AddLocationObject(prjID, locID, name);
    if (o) o->FoundBy = Q;
  }
  if (inSequence) objects->RemoveUnkeepedSequenceObjects();
}

void TVClass_VQVOMQuery::ExecuteVOMQuery(TVClass_Database* ADataBase, TVClass_VQQuery* AVQQuery,
                                         const TVClass_ProjectParams* AProjectParams,
                                         TVQ_ParamsSourceOptions AParamsSourceOptions, const QString& AUnitSystem,
                                         TConvertValuesOptions AConvertValuesOptions) {
  if (AVQQuery->Executed) return;
  if (AVQQuery->GetQueries()->ExecuteSequence()) {
    // A sequence whose parameters would have to be asked leaves the query as it is.
    if (!CheckSequenceParams(ADataBase, AVQQuery, AParamsSourceOptions)) return;
    AVQQuery->ClearResult();
    TVClass_VQSingleQueries* sequence = AVQQuery->GetQueries()->GetSequenceQueries();
    for (qint32 i = 0; i < sequence->Count(); ++i) {
      ExecuteVOMSingleQuery(ADataBase, sequence->Query(i), AProjectParams, {tsqps_DisableDialog}, AUnitSystem,
                            AConvertValuesOptions);
      AVQQuery->RecCnt += sequence->Query(i)->Inserted;
    }
    AVQQuery->Executed = true;
    return;
  }
  AVQQuery->ClearResult();
  TVClass_VQSingleQueries* queries = AVQQuery->SingleQueries();
  for (qint32 i = 0; i < queries->Count(); ++i) {
    ExecuteVOMSingleQuery(ADataBase, queries->Query(i), AProjectParams, AParamsSourceOptions, AUnitSystem,
                          AConvertValuesOptions);
    AVQQuery->RecCnt += queries->Query(i)->Inserted;
  }
  AVQQuery->Executed = true;
  AVQQuery->ReSortResultObjects();
  AVQQuery->GetNewParams = false;
}
