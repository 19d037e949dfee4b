#pragma once
// The databases of the system: one item per configured or user-registered database,
// kept in ascending order of their names (case ignored), opened on demand.
//
// The web service reaches a database through WebServiceDataBaseNeeded, which opens it
// under the collection's open lock with the login of the request's data pool. Model
// code that holds project parameters reaches the database and the opened project
// through DatabaseNeeded and DatabaseProjectNeeded.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <mutex>

#include "data/databases/database.h"
#include "model/database/database_settings.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_DatabaseProject;
class TVClass_ProjectParams;

class TVClass_Databases : public TV_Vardok {
  VARDOK_CLASS(TVClass_Databases, TV_Vardok)

 public:
  // Bit 0 of ProjectNeedOptions: let the user replace an unknown database name first.
  static constexpr qint32 ProjectNeedChooseDatabase = 1;
  // The number of suffixes GetUniqueDatabaseName tries.
  static constexpr qint32 MaxDatabaseNameSuffix = 255;

  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_Database* Database(qint32 Index) const;

  // ---- Collection ------------------------------------------------------------------------
  // Fills the collection from the configured databases when it is empty.
  void InitConfigDataBases();
  void RefreshConfigDataBases();
  // Adds a database in name order and returns its index. A name that exists already
  // gets a free " [n]" suffix. When that fails the item is removed and the error passes on.
  qint32 AddDatabase(TVDO_DataBaseType ADatabaseType, const QString& ADatabaseName,
                     const QString& AVOMGroup, bool AUserDefined);
  // The first database whose name is not below the name (case ignored); -1 when none.
  qint32 GetInsertIndex(const QString& ADatabaseName) const;
  TVClass_Database* FindDataBase(const QString& CompareName) const;
  void DeleteDataBase(const QString& CompareName);
  QString GetUniqueDatabaseName(const QString& S) const;
  // The names of the databases of the kinds (bit n: kind n; kinds 8 and above never).
  void GetDBNames(quint8 ADatabaseTypes, bool AVOMVisibleOnly, QStringList& ANameList,
                  QList<TVClass_Database*>* ADatabases = nullptr);
  void ListViewUI_AddDatabases(TVE_CustomListViewHandler* AListViewHandler, quint8 ADatabaseTypes);
  void ResetChooseRenameDatabases();

  // ---- Opening ---------------------------------------------------------------------------
  TVClass_Database* OpenDB(const QString& DBCompareName, const QString& UserName,
                           const QString& Password, bool SkipLogin);
  // Never nil: an unknown name raises 2465, a refused open 8797. The open runs under the
  // collection's open lock. A database open under another login is not handed out: each
  // login gets a connection of its own.
  TVClass_Database* WebServiceDataBaseNeeded(const QString& DBCompareName, const QString& UserName,
                                             const QString& Password, bool TryRefresh);
  TVClass_Database* DataBaseNeed(const QString& CompareName);
  TVClass_Database* DatabaseNeeded(TVClass_ProjectParams& ProjectParams, qint32 ProjectNeedOptions);
  TVClass_DatabaseProject* DatabaseProjectNeeded(TVClass_ProjectParams& ProjectParams,
                                                 qint32 ProjectNeedOptions);
  bool CheckChooseDatabaseName(TVClass_ProjectParams& ProjectParams);

  // ---- Projects across databases -----------------------------------------------------------
  TVClass_DatabaseProject* FindProject(const QString& ADataBaseName, const QString& APrjID) const;
  TVClass_DatabaseProject* FindProjectDBIndepend(const QString& PrjID) const;
  void ChangeProjectParams(const QString& DstDataBaseName, const QString& DstPrjID,
                           TVClass_ProjectParams& DstProjectParams);
  void RemoveProject(const TVClass_ProjectParams& ProjectParams);
  void RemoveDatabaseProjects(const QString& DataBaseName);
  void RemoveAllProjects();

  // Whether the open lock is free (for tests of the lock discipline).
  bool OpenLockIsFree();

 private:
  // The databases opened for a login other than the one their collection item was opened
  // with, by name and login digest.
  TVClass_Database* LoginDatabase(TVClass_Database& AConfigured, const QByteArray& ALogin);

  std::mutex FOpenDBLock;
  std::vector<std::unique_ptr<TVClass_Database>> FLoginDatabases;
  // "unknown name=chosen name" lines, sorted, no duplicates.
  QStringList FChoosedRenameDatabases;
  // Sorted, no duplicates.
  QStringList FCancelChooseRenameDatabases;
};

// The databases of the running system (the application's collection), made on first use.
TVClass_Databases* VardokDatabases();
void FreeVardokDatabases();
