#pragma once
// Maintenance actions offered for one open database, and the small query-definition
// classes. An action set (TVClass_DatabaseActions) is built for a database with
// SetupActions; its one working action lists the stored queries and groups of the
// database with their projects and the user groups allowed to see them, and writes
// changed or deletes stored queries. The user interface that runs actions (captions,
// execute button, progress) is the host's; the service offers none.
//
// Main (executor) thread only, like every model object.

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

#include "framework/persistent/tv_vardok.h"
#include "model/tables/memory_table.h"

class TVClass_Database;
class TVClass_VQQuery;
class TVardokCxTreeList;

// Callbacks a user interface may set; no operation here calls them.
using TProgressBegin = std::function<void(qint32 AMax)>;
using TProgress = std::function<void(qint32 APosition)>;
using TVardokMessageEvent = std::function<void(const QString& AMessage)>;

class TVClass_DatabaseAction : public TV_Vardok {
  VARDOK_CLASS(TVClass_DatabaseAction, TV_Vardok)

 public:
  TProgressBegin OnProgressBeginEvent;
  TProgress OnProgressEvent;
  TVardokMessageEvent OnFinishedMessage;

  // The database of the nearest action set above; nil without one.
  TVClass_Database* Database() const;

  virtual qint32 ActionImageIndex() const { return 81; }
  virtual QString GetExecuteCaption() const;
  virtual bool GetExecuteEnabled() const { return true; }
  // The base does nothing and answers false.
  virtual bool ExecuteAction() { return false; }
  virtual void AfterExecuteAction() {}
  virtual void BeforeCreateUI() {}
  virtual void AfterDestroyUI() {}
};

class TVClass_DatabaseActions : public TV_Vardok {
  VARDOK_CLASS(TVClass_DatabaseActions, TV_Vardok)

 public:
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;

  TVClass_Database* Database() const { return FDatabase; }
  void SetDatabase(TVClass_Database* ADatabase) { FDatabase = ADatabase; }
  // The database becomes ADatabase and the restriction view is added, when its class
  // is registered.
  void SetupActions(TVClass_Database* ADatabase);

 private:
  TVClass_Database* FDatabase = nullptr;  // not owned
};

// The optimisation of the document tables: names and images only.
class TVClass_DatabaseAction_ADC_Optimize : public TVClass_DatabaseAction {
  VARDOK_CLASS(TVClass_DatabaseAction_ADC_Optimize, TVClass_DatabaseAction)

 public:
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 25; }
  qint32 ActionImageIndex() const override { return 88; }
};

// The permissions of stored queries and object groups.
class TVClass_DatabaseAction_QueryGroupRestrictionView : public TVClass_DatabaseAction {
  VARDOK_CLASS(TVClass_DatabaseAction_QueryGroupRestrictionView, TVClass_DatabaseAction)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 90; }
  qint32 ActionImageIndex() const override { return 8; }

  // Reads the stored queries and groups of the database (layer-query executions
  // excluded) with their project names; nothing without a project table.
  void BeforeCreateUI() override;
  // One top-level node per row read: id, name, project, allowed groups; the node
  // shows the row's query object, which this action keeps.
  void BuildList(TVardokCxTreeList& AVardokCxTreeList);
  // The query becomes the stored object of the row with that id.
  void UpdateQuery(qint32 AOBJ_ID, TVClass_VQQuery& AQuery);
  void DeleteQuery(qint32 AOBJ_ID);

  TVardokMemTable* MemTable() const { return FMemTable.get(); }
  QString TableName_PRJDEFS() const { return FTableName_PRJDEFS; }

 private:
  QString FTableName_PRJDEFS;
  std::unique_ptr<TVardokMemTable> FMemTable;
  std::vector<std::unique_ptr<TV_Vardok>> FQueries;
};

class TVClass_VQQueryDef : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQQueryDef, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VQQueryDef)

 public:
  void InitProperties() override;
  qint32 ID() const { return GetPVInt32(1); }
  void SetID(qint32 V) { SetPVInt32(1, V); }
  QString Descriptor() const { return GetPVString(2); }
  void SetDescriptor(const QString& V) { SetPVString(2, V); }
  QString Name() const { return GetPVString(3); }
  void SetName(const QString& V) { SetPVString(3, V); }
  QString Owner() const { return GetPVString(4); }
  void SetOwner(const QString& V) { SetPVString(4, V); }
  // Child object 5, which the declaration does not create.
  TV_Vardok* VQQuery() const;
  void SetVQQuery(std::unique_ptr<TV_Vardok> AQuery);
};

class TVClass_VQQueryDefs : public TV_Vardok {
  VARDOK_CLASS(TVClass_VQQueryDefs, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
};
