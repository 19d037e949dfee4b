#pragma once
// A plain row cache of a database's project table, in reading order.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <vector>

class TVDOBASDatabase;
class TVClass_ObjectTypeDefinitions;
class TV_Vardok;

// Owns the queries it holds (each a TVClass_VQQuery of the query model).
using TVardokQueryList = std::vector<std::unique_ptr<TV_Vardok>>;

class TVardokProjectItem {
 public:
  explicit TVardokProjectItem(qint32 AIndex) : FIndex(AIndex) {}
  qint32 Index() const { return FIndex; }
  // "column=value" lines; a column with an empty value has no line.
  QStringList& FieldValues() { return FFieldValues; }
  const QStringList& FieldValues() const { return FFieldValues; }
  QString Value(const QString& AColumn) const;
  QString DisplayName() const { return Value(QStringLiteral("PRJ_NAME")); }
  QString GUID() const { return Value(QStringLiteral("VARDOKGUID")); }
  QString PrjID() const { return Value(QStringLiteral("PRJ_ID")); }

 private:
  qint32 FIndex;
  QStringList FFieldValues;
};

class TVardokProjectManager {
 public:
  // Reads the rows of "LOCPRMGR" ordered by name; nothing when the table is missing.
  void Initialize(TVDOBASDatabase* AVDODatabase);
  qint32 Count() const { return qint32(FProjectList.size()); }
  TVardokProjectItem* GetProjectItemByIndex(qint32 AIndex) const;
  // Letter case ignored; nil when none.
  TVardokProjectItem* FindProjectItem(const QString& AProjectGUID) const;
  // One query per object type that objects of the projects have and that has a data
  // structure of kind 1: its objects joined with the registry and the project table.
  void BuildObjectTypeProjectQueries(TVardokQueryList& AQueryList,
                                     const TVClass_ObjectTypeDefinitions& AOTDefinitions) const;

 private:
  std::vector<std::unique_ptr<TVardokProjectItem>> FProjectList;
  TVDOBASDatabase* FDatabase = nullptr;
};
