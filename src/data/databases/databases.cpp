#include "data/databases/databases.h"

#include "model/database/vdo_database.h"
#include "model/framework/collection_options.h"
#include "model/framework/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_Database, TV_Vardok, 1066, {1, "DatabaseName", "TV_PropertyString"})

VARDOK_IMPLEMENT_CLASS(TVClass_Databases, TV_Vardok, 1067, {0, "Database", "TVClass_Database"})

// ---- TVClass_Database -----------------------------------------------------------------------

void TVClass_Database::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

void TVClass_Database::FreeRuntimeData() {
  FVDODatabase.reset();
  inherited::FreeRuntimeData();
}

void TVClass_Database::INIT_CreatePhysicalLink(TVDO_DataBaseType ADatabaseType,
                                               const QString& ADatabaseName) {
  FVDODatabase = std::make_unique<TVDOBASDatabase>(ADatabaseType, ADatabaseName);
  SetDatabaseName(ADatabaseName);
}

// ---- TVClass_Databases ----------------------------------------------------------------------

void TVClass_Databases::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_Database::StaticClass());
}

void TVClass_Databases::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_Database::StaticClass();
  CollectionOptions.MinItemCount = 0;
}

TVClass_Database* TVClass_Databases::Database(qint32 Index) const {
  return dynamic_cast<TVClass_Database*>(CollectionItemClass(Index));
}

qint32 TVClass_Databases::AddDatabase(TVDO_DataBaseType ADatabaseType,
                                      const QString& ADatabaseName, const QString& AVOMGroup,
                                      bool AUserDefined) {
  // The name becomes the name of a settings file and of a registry section.
  VDO_CheckDatabaseName(ADatabaseName);
  auto* item = AddClassToCollection<TVClass_Database>();
  try {
    item->INIT_CreatePhysicalLink(ADatabaseType, ADatabaseName);
    TVClass_DatabaseSettings* settings = item->VDODatabase()->DatabaseSettings();
    settings->SetVOMGroup(AVOMGroup);
    settings->SetUserRegistry(AUserDefined);
  } catch (...) {
    FreeCollectionItem(item);
    throw;
  }
  return IndexOf(item);
}
