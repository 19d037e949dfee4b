#pragma once
// The databases of the system: one item per configured or user-registered database,
// each owning the gateway through which its data is reached.

#include <QString>
#include <QtGlobal>
#include <memory>

#include "model/database/database_settings.h"
#include "model/framework/tv_vardok.h"

class TVDOBASDatabase;

// One database of the system.
class TVClass_Database : public TV_Vardok {
  VARDOK_CLASS(TVClass_Database, TV_Vardok)

 public:
  void InitProperties() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override { return DatabaseName(); }

  QString DatabaseName() const { return GetPVString(1); }
  void SetDatabaseName(const QString& V) { SetPVString(1, V); }

  // Creates the gateway of the database (closed) and stores the name as DatabaseName.
  void INIT_CreatePhysicalLink(TVDO_DataBaseType ADatabaseType, const QString& ADatabaseName);
  // The gateway; nil before INIT_CreatePhysicalLink. Owned by the item.
  TVDOBASDatabase* VDODatabase() const { return FVDODatabase.get(); }

 private:
  std::unique_ptr<TVDOBASDatabase> FVDODatabase;
};

// The collection of the system's databases.
class TVClass_Databases : public TV_Vardok {
  VARDOK_CLASS(TVClass_Databases, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_Database* Database(qint32 Index) const;
  // Adds a database of the kind and name: its gateway is created, the settings get
  // the object-manager group and whether the user registered the database. Returns
  // the new item's index. When that fails the item is removed again and the error
  // passes on.
  qint32 AddDatabase(TVDO_DataBaseType ADatabaseType, const QString& ADatabaseName,
                     const QString& AVOMGroup, bool AUserDefined);
};
