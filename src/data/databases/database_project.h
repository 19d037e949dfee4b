#pragma once
// An opened project of a database, the cache of a database's opened projects, and a
// stored list of project parameters.

#include <QString>
#include <QtGlobal>
#include <memory>

#include "framework/persistent/tv_vardok.h"

class TVClass_ProjectParams;

class TVClass_DatabaseProject : public TV_Vardok {
  VARDOK_CLASS(TVClass_DatabaseProject, TV_Vardok)

 public:
  void InitProperties() override;
  void FreeRuntimeData() override;
  QString GetClassKeyText() const override;

  TVClass_ProjectParams* ProjectParams() const;
  // The enclosing database's name, else the parameters' database name.
  QString DatabaseName() const;
  QString DatabaseProject_ProjectID() const;
  QString ProjectName() const;
  // The project's default queries followed by its stored definitions, once opened
  // (filled by the stored-definition steps; nil until then).
  TV_Vardok* ProjectQueries() const { return FProjectQueries.get(); }
  void SetProjectQueries(std::unique_ptr<TV_Vardok> V) { FProjectQueries = std::move(V); }

  // "1,<database>,<id>,<name>" and ",<alias>" when there is one.
  QString PROJECT_CreateString(bool& HasName) const;
  // Inside a database: a new id, set as the project's id; else empty.
  QString PROJECT_GeneratePrjID();
  bool PROJECT_HasPrjID(const QString& APrjID) const;
  // Object numbers run from 1 to 9998 per project id; -1 outside a database.
  qint32 OBJECT_GetFreeID(QString& APrjID);
  qint32 OBJECT_GetFirstFreeID();

 private:
  class TVClass_Database* Database() const;
  std::unique_ptr<TV_Vardok> FProjectQueries;
};

class TVClass_DatabaseProjectsCache : public TV_Vardok {
  VARDOK_CLASS(TVClass_DatabaseProjectsCache, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_DatabaseProject* Project(qint32 Index) const;
  // The first cached project holding the id (any of its ids, case ignored).
  TVClass_DatabaseProject* FindProject(const QString& APrjID) const;
};

class TVClass_DatabaseProjects : public TV_Vardok {
  VARDOK_CLASS(TVClass_DatabaseProjects, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_ProjectParams* FindProjectParams(const QString& APrjID) const;
};
