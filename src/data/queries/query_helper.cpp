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

QString TablePart(const QString& AFieldName) {
  const qsizetype dot = AFieldName.indexOf(u'.');
  return dot < 0 ? QString() : AFieldName.left(dot);
}

void AddOnce(QStringList& AList, const QString& AItem) {
  if (!AItem.isEmpty() && !AList.contains(AItem)) AList.append(AItem);
}

}  // namespace

TVDOBASDatabase& TVClass_VQQueryHelper::Gateway(TVClass_Database* ADataBase) {
  if (!ADataBase || !ADataBase->VDODatabase()) throw std::runtime_error("IERR:QH00000001");
  return *ADataBase->VDODatabase();
}

// ---- Statement building ---------------------------------------------------------------------------

TVClass_VQQuery* TVClass_VQQueryHelper::ParentQuery(const TVClass_VQSingleQuery* AVQSingleQuery) {
  return dynamic_cast<TVClass_VQQuery*>(AVQSingleQuery->GetParentClass(TVClass_VQQuery::StaticClass()));
}

void TVClass_VQQueryHelper::GetJoinTables(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                          TVQ_QueryResultType AResultType, QStringList& ATables) {
  ATables.clear();
  QStringList all;
  Q->GetTables()->GetTableNames(all);
  if (Q->GetQueryType() == gqsqt_UserJoin) {
    for (const QString& t : all)
      if (Q->GetWhere()->HasTable(t) || Q->GetVisuals()->HasTable(t) || Q->GetOrders()->HasTable(t) ||
          Q->GetResultFields()->HasTable(t))
        ATables.append(t);
    if (ATables.isEmpty() && !all.isEmpty()) ATables.append(all.first());
  } else {
    ATables = all;
    const QString locReg = QStringLiteral("LOCREG");
    if (AResultType == gqqrt_loc && ATables.size() > 1 && !Q->GetWhere()->HasTable(locReg) &&
        !Q->GetVisuals()->HasTable(locReg))
      ATables.removeFirst();
  }
  if (AResultType != gqqrt_mes) return;
  // Measurement points are identified by the first table that holds their ids.
  const TVClass_ObjectTypeDefinitions* defs = ADataBase ? ADataBase->ObjectTypeDefinitions() : nullptr;
  auto holdsINVID = [&](const QString& t) {
    if (t == u"LOCREG" || t == u"FILREG" || t == u"PRBREG") return true;
    const qint32 kind = defs ? objecttype_structures::Kind(defs->FindDefinitionsCoreStructure(t)) : -1;
    return kind == 6 || kind == 8 || kind == 9 || kind == 31;
  };
  for (qsizetype i = 0; i < ATables.size(); ++i) {
    if (holdsINVID(ATables.at(i))) {
      ATables.swapItemsAt(0, i);
      return;
    }
  }
  throw EVardokError::CreateRes(2414);
}

QString TVClass_VQQueryHelper::GetFromList(TVClass_Database* ADataBase, const QStringList& ATables) {
  QStringList parts;
  for (const QString& t : ATables) {
    QString pool, table;
    TVClass_ObjectTypeDefinitions::GetPoolAndTabVar(t, pool, table);
    parts.append(Gateway(ADataBase).VDO_GetSchemaPrefixTabName(pool + table) + u' ' + t);
  }
  return parts.join(QStringLiteral(", "));
}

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
        for (const QString& f : {d->DestOIDField(), d->DestXCOORDField(), d->DestYCOORDField(), d->DestEPSGField(),
                                 d->DestWKTField()})
          AddOnce(items, f);
        if (d->DestINVIDField() != d->DestOIDField()) AddOnce(items, d->DestINVIDField());
        Q->GetResultFields()->AddToSelectList(items);
        items.removeAll(QString());
        break;
      }
      if (AResultType == gqqrt_mes) {
        items.append(d->DestINVIDField());
      } else {
        items.append(d->DestPRJIDField());
        items.append(d->DestLOCIDField());
      }
      Q->GetVisualSelectList(items);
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

QString TVClass_VQQueryHelper::GetUserTemplateSQL(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                                  TVQ_QueryDestNodeLevel ADestNodeLevel,
                                                  TVQ_QueryBuildSQLOptions AOptions, TSQLGisParams* ASQLParamList,
                                                  QStringList* AVardokFieldNames) {
  TVClass_VQQuery* parent = ParentQuery(Q);
  if (!parent) return QString();
  const bool distinct = Q->GetTemplateDef()->VOMDistinct() && !AOptions.Contains(qbusqlo_NoDistinct);
  QStringList fields;
  const QString select = GetSelectList(ADataBase, Q, ADestNodeLevel, parent->GetQueryResultType(), fields, AOptions);
  if (AVardokFieldNames) AVardokFieldNames->append(fields);
  QString text = QStringLiteral("SELECT ") + (distinct ? QStringLiteral("DISTINCT ") : QString()) + select +
                 QStringLiteral(" FROM ") + Q->GetTemplateJoin()->From();
  if (parent->GetQueryType() == gqgqt_SysExecute)
    Q->ParentNodeType = parent->GetQueryConfig()->ConfigSysExecute()->ParentNodeType();
  else
    Q->ParentNodeType = ADestNodeLevel == gqqnl_project ? gqqn_ProjectQueries : gqqn_DatabaseQueries;
  const QString where = Q->AppendWhere(Q->GetUserTemplateObjIDWhere(Q->ParentNodeType, parent->TemplateObjID, true),
                                       AOptions);
  if (!where.isEmpty()) text += QStringLiteral(" WHERE ") + where;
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
  const QString order = Q->GetVisualAndOrderOrderBy(true);
  if (!order.isEmpty()) text += QStringLiteral("  ORDER BY ") + order;
  return text;
}

QString TVClass_VQQueryHelper::ReplaceObjectPlaceholders(TVClass_Database* ADataBase, const QString& ASQL,
                                                         const QString& AObjectID) {
  if (!ASQL.contains(u'$')) return ASQL;
  TVDOBASDatabase& db = Gateway(ADataBase);
  TVQNodeValues v;
  v.INVID = AObjectID;
  v.PrjID = AObjectID.left(6);
  // The object number: characters 7 to 10 as an integer, 0 when they are none.
  bool isNumber = false;
  const qint32 number = AObjectID.mid(6, 4).toInt(&isNumber, 10);
  v.LocID = QString::number(isNumber ? number : 0);
  v.Schema = db.DBOwner();
  return ReplaceNodePlaceholders(ASQL, v, db.GetProviderType());
}

QString TVClass_VQVOMQuery::GetExecuteSQL(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                          const QString& AProjectID, TVQ_QueryResultType AResultType,
                                          TVQ_QueryBuildSQLOptions AOptions) {
  const TVQ_QueryDestNodeLevel level = AProjectID.isEmpty() ? gqqnl_database : gqqnl_project;
  const QString owner = Gateway(ADataBase).DBOwner();
  TVClass_VQQuery* parent = ParentQuery(Q);
  switch (Q->GetQueryType()) {
    case gqsqt_UserSQL: {
      QString sql = Q->CheckAlternateSQL();
      if (parent) sql = ReplaceObjectPlaceholders(ADataBase, sql, parent->TemplateObjID);
      return Q->GetTables()->AddDBOwnerNames(owner, sql);
    }
    case gqsqt_UserTemplate: {
      QString sql = GetUserTemplateSQL(ADataBase, Q, level, AOptions, nullptr, nullptr);
      // The node restriction was built with placeholders; the node's own values go in typed.
      if (parent && !parent->TemplateObjID.isEmpty()) {
        TVQNodeValues v;
        v.INVID = parent->TemplateObjID;
        v.PrjID = parent->TemplateObjID.left(6);
        v.LocID = Q->ParentNodeType == gqqn_Location ? parent->TemplateObjID.mid(6, 4) : QString();
        v.ProjectGUID = parent->TemplateObjID;
        v.Schema = owner;
        sql = ReplaceNodePlaceholders(sql, v, Gateway(ADataBase).GetProviderType());
      }
      return Q->GetTables()->AddDBOwnerNames(owner, sql);
    }
    default: {
      QStringList fields;
      const QString sel = GetSelectList(ADataBase, Q, level, AResultType, fields, AOptions);
      QStringList tables;
      GetJoinTables(ADataBase, Q, AResultType, tables);
      QString text = QStringLiteral("SELECT ") + sel + QStringLiteral(" FROM ") + GetFromList(ADataBase, tables) + u' ';
      QString where = AProjectID.isEmpty() ? TVClass_VQSingleQuery::GetDatabaseJoinedWhere(tables)
                                           : TVClass_VQSingleQuery::GetProjectJoinedWhere(AProjectID, tables);
      where = Q->AppendWhere(where, AOptions);
      if (!where.isEmpty()) text += QStringLiteral(" WHERE ") + where;
      return text + u' ' + Q->GetOrderBy(AResultType, tables);
    }
  }
}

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

void TVClass_VQVOMQuery::ExecuteVOMSingleQuery(TVClass_Database* ADataBase, TVClass_VQSingleQuery* Q,
                                               const TVClass_ProjectParams* AProjectParams,
                                               TVQ_ParamsSourceOptions AParamsSourceOptions, const QString& AUnitSystem,
                                               TConvertValuesOptions AConvertValuesOptions) {
  Q->Inserted = 0;
  TVClass_VQQuery* parent = ParentQuery(Q);
  if (!parent) return;
  // Parameters come with the query; one that would need a dialog leaves the single query out.
  if (!AParamsSourceOptions.Contains(tsqps_DisableDialog) && Q->GetWhere()->CheckFinalConditions() &&
      Q->GetWhere()->HasEmptyParams())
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

  // The rows as texts, one column per select item.
  auto table = TVClass_Table::CreateRoot();
  Q->RecCnt = 0;
  try {
    TVDOBASDatabase& db = Gateway(ADataBase);
    QSqlQuery query(db.NativeFDConnection());
    db.VDO_OpenQuery(query, sql);
    QStringList names;
    GetSelectList(ADataBase, Q, AProjectParams ? gqqnl_project : gqqnl_database, resultType, names, {qbusqlo_Execute});
    const QSqlRecord columns = query.record();
    for (qint32 c = 0; c < columns.count(); ++c)
      table->FieldDefs()->AddTextFieldDef(c < names.size() ? names.at(c) : columns.fieldName(c), 255,
                                          columns.fieldName(c));
    while (query.next()) {
      TVClass_Record* r = table->AppendRecord();
      for (qint32 c = 0; c < columns.count(); ++c) r->SetValue(c, query.value(c).toString());
    }
    Q->RecCnt = table->GetRecordCount();
  } catch (const EVardokError&) {
    if (!Q->GetTemplateDef()->IgnoreSQLError()) throw;
    table->ClearRecords();
  }
  if (Q->GetWhere()->UseExtendedSyntax()) {
    ApplyExtendedSelection(Q, table.get());
    checkDuplicates = true;
  }
  if (!AUnitSystem.isEmpty()) {
    try {
      table->UNITSYSTEM_ConvertValues(AUnitSystem, AConvertValuesOptions);
    } catch (const std::exception&) {
      // The names are built from the values as read.
    }
  }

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
  AVQQuery->ClearResult();
  if (AVQQuery->GetQueries()->ExecuteSequence()) {
    TVClass_VQSingleQueries* sequence = AVQQuery->GetQueries()->GetSequenceQueries();
    for (qint32 i = 0; i < sequence->Count(); ++i) {
      ExecuteVOMSingleQuery(ADataBase, sequence->Query(i), AProjectParams, {tsqps_DisableDialog}, AUnitSystem,
                            AConvertValuesOptions);
      AVQQuery->RecCnt += sequence->Query(i)->Inserted;
    }
    AVQQuery->Executed = true;
    return;
  }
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
