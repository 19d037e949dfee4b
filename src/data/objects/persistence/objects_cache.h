#pragma once
// Loaded objects and their caches. Graphics, frames, formulas, imports and
// comparisons work on many stored objects at once: an objects cache keeps each
// object once, with shortcuts to its identity, and can move the object's copy of
// its object-type definitions into a definitions cache of its owner, where
// identical definitions are held once under a GUID.
//
// Ownership: the objects cache owns its entries; an entry owns its object unless
// HoldVardokObjectInstance was cleared; a definitions cache owns its items.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "data/objects/persistence/object_database.h"
#include "framework/persistent/tv_vardok.h"
#include "model/tables/record_values.h"

class TVClass_ObjectTypeDefinitions;
class TVClass_VardokObject;
class TVClass_VardokObjectsCache;
class TVClass_ProjectParams;
class TVClass_Database;
class IVardokObjectTypeDefinitionsCache;

// ---- Definitions cache ----------------------------------------------------------------------------

class TVClass_ObjectTypeDefinitionsCacheItem : public TV_Vardok {
  VARDOK_CLASS(TVClass_ObjectTypeDefinitionsCacheItem, TV_Vardok)

 public:
  void InitProperties() override;
  QString GUID() const { return GetPVString(1); }
  void SetGUID(const QString& V) { SetPVString(1, V); }
  TVClass_ObjectTypeDefinitions* Definitions() const;
};

class TVClass_ObjectTypeDefinitionsCache : public TV_Vardok {
  VARDOK_CLASS(TVClass_ObjectTypeDefinitionsCache, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_ObjectTypeDefinitionsCacheItem* Item(qint32 Index) const;
  // The cached definitions identical with the source (a deep copy appended under a
  // new GUID when none is) and their GUID. The options are not consulted.
  TVClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(const TVClass_ObjectTypeDefinitions* ASource,
                                                                   quint8 ACacheOptions, QString& AGUID);
  TVClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(const QString& AGUID) const;
  // Frees every item whose GUID the list does not hold (exact comparison).
  void RemoveUselessObjectTypeDefinitions(const QStringList& AUsedGUIDs);
};

// ---- Loaded objects --------------------------------------------------------------------------------

class TVClass_LoadedVardokObject : public TV_Vardok {
  VARDOK_CLASS(TVClass_LoadedVardokObject, TV_Vardok)

 public:
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 97; }
  qint32 GetLanguageID() const override;

  QString ObjectDescriptor() const;
  double Elevation() const;
  QString ObjectINVID() const;
  QString ObjectPrjID() const;
  TVClass_ObjectTypeDefinitions* VardokObjectDefinitions() const;
  // The object-type descriptor, ":" and the general-data field's content; false
  // (and an empty identifier) when the content is empty.
  bool BuildLinkIdent(const QString& AFieldName, QString& AIdent) const;

  TVClass_VardokObject* LoadedObject = nullptr;
  bool HoldVardokObjectInstance = true;
  bool FLinkFounded = false;
};

class TVClass_LoadedVardokObjects : public TV_Vardok {
  VARDOK_CLASS(TVClass_LoadedVardokObjects, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_LoadedVardokObject* Entry(qint32 Index) const;
  // Project id = characters 1-6, object number = 7-10; nil when the key does not split.
  TVClass_LoadedVardokObject* FindLVardokObject(const QString& ASVObjectID) const;
  TVClass_LoadedVardokObject* FindLVardokObject(const QString& APrjID, qint32 AObjectID) const;
  void RemoveVardokObject(const QString& APrjID, qint32 AObjectID);
  void BuildIdentDictionary(const QString& AFieldName);
  TVClass_LoadedVardokObject* FindByLinkIdent(const QString& AIdent) const { return FIdentDictionary.value(AIdent); }
  void GetObjectTypeDefinitionsGUIDs(QStringList& AList) const;

 private:
  QHash<QString, TVClass_LoadedVardokObject*> FIdentDictionary;
};

// ---- Objects cache ---------------------------------------------------------------------------------

// What the cache runs on every object it adds for graphic use, before any element sees
// it (object, its database, the unit system). The graphics layer installs it; unset,
// objects are added as loaded.
using TGraphicObjectPreparation =
    std::function<void(TVClass_VardokObject* AObject, TVClass_Database* ADatabase, const QString& AUnitSystem)>;
void SetGraphicObjectPreparation(TGraphicObjectPreparation APreparation);

class TVClass_VardokObjectsCache : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokObjectsCache, TV_Vardok)

 public:
  void InitProperties() override;

  TVClass_LoadedVardokObjects* VardokObjects() const { return GetObjectAs<TVClass_LoadedVardokObjects>(1); }
  TVClass_ObjectTypeDefinitionsCache* ObjectTypeDefinitionsCache() const {
    return GetObjectAs<TVClass_ObjectTypeDefinitionsCache>(2);
  }

  void ClearCache();
  TVClass_LoadedVardokObject* AddObjectFrameEmbeddedVardokObject(std::unique_ptr<TVClass_VardokObject> AObject);
  TVClass_LoadedVardokObject* AddRuntimeFrameVardokObject(std::unique_ptr<TVClass_VardokObject> AObject);
  // Bit 0 of the options: the object's definitions go to the owner's cache.
  TVClass_LoadedVardokObject* AddDatabaseVardokObject(std::unique_ptr<TVClass_VardokObject> AObject,
                                                      quint8 ACacheOptions);
  void CacheFrameEmbeddedObjectTypeDefinitions(TVClass_VardokObject* AObject);
  // Object ALocationID of the parameters' project, read from the database into an
  // object bound to the graphic (values in the unit system) and added to the cache
  // with its definitions handed to the owner's cache. A failing load raises; nothing
  // is added then.
  TVClass_LoadedVardokObject* LoadVardokObjectToGraphic(TV_Vardok* AGraphic, TVClass_Database* ADatabase,
                                                        const TVClass_ProjectParams* AProjectParams,
                                                        qint32 ALocationID, const QString& AUnitSystem);
  // Prepares a loaded object for graphic use once (the installed preparation) and adds
  // it with its definitions handed to the owner's cache.
  TVClass_LoadedVardokObject* AddLoadedGraphicVardokObject(std::unique_ptr<TVClass_VardokObject> AObject,
                                                           TVClass_Database* ADatabase, const QString& AUnitSystem);
  // The cached object of the key; else, when the key splits into project id and
  // object number, the object loaded from the database with the table types (data
  // sequence values skipped) and added to the cache with its own definitions. Nil
  // for a key that does not split. A failing load leaves the cache unchanged.
  TVClass_VardokObject* FormelVardokObjectNeeded(TVardokObjectDatabase& ADatabase, const QString& AKey,
                                                 const TLTO_TabSet& ALoadTabs);

 protected:
  // Only when an ancestor is a definitions cache: the object's definitions are
  // handed over and the object keeps their GUID.
  void CacheObjectTypeDefinitions(TVClass_VardokObject* AObject, TV_Vardok* AHolder, quint8 ACacheOptions);
  TVClass_LoadedVardokObject* AddEntry(std::unique_ptr<TVClass_VardokObject> AObject);
};
