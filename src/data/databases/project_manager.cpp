#include "data/databases/project_manager.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "data/databases/database.h"
#include "data/databases/database_table_access.h"
#include "model/database/vdo_database.h"

QString TVardokProjectItem::Value(const QString& AColumn) const {
  for (const QString& line : FFieldValues) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq >= 0 && line.left(eq).compare(AColumn, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return QString();
}

void TVardokProjectManager::Initialize(TVDOBASDatabase* AVDODatabase) {
  FDatabase = AVDODatabase;
  FProjectList.clear();
  if (!FDatabase || !FDatabase->IsOpen()) return;
  if (!FDatabase->VDO_TableExists(QLatin1String(kProjectTableName))) return;
  const QString sql = QStringLiteral("SELECT * FROM ") +
                      FDatabase->VDO_GetSchemaTabName(QLatin1String(kProjectTableName)) +
                      QStringLiteral(" ORDER BY PRJ_NAME");
  QSqlQuery query(FDatabase->NativeFDConnection());
  FDatabase->VDO_OpenQuery(query, sql);
  const QSqlRecord record = query.record();
  qint32 row = 0;
  while (query.next()) {
    auto item = std::make_unique<TVardokProjectItem>(row++);
    for (int c = 0; c < record.count(); ++c) {
      const QString value = DBT_ValueText(query.value(c));
      if (!value.isEmpty()) item->FieldValues().append(record.fieldName(c).toUpper() + u'=' + value);
    }
    FProjectList.push_back(std::move(item));
  }
}

TVardokProjectItem* TVardokProjectManager::GetProjectItemByIndex(qint32 AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return nullptr;
  return FProjectList[size_t(AIndex)].get();
}

TVardokProjectItem* TVardokProjectManager::FindProjectItem(const QString& AProjectGUID) const {
  for (const auto& item : FProjectList)
    if (item->GUID().compare(AProjectGUID, Qt::CaseInsensitive) == 0) return item.get();
  return nullptr;
}
