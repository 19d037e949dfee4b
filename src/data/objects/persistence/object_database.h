#pragma once
// TVardokObjectDatabase: what the persistence service of stored objects needs of
// one database: its gateway, its object-type definitions (the object types
// prepared for it), its registry structures, the registry rows of its objects and
// the physical object tables of its object types.
//
// It is built over a gateway and definitions, so objects can be moved to and from
// any connected database; the database collection hands one out for each of its
// databases.

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "data/databases/database_objecttypes.h"
#include "data/databases/object_registry.h"
#include "data/objects/vardok_object.h"

class TVDOBASDatabase;
class TVClass_Database;
class TVClass_Dictionary;
class TVClass_ObjectTypeDefinitions;
class TVClass_TableStructure;
class TVClass_FieldDefs;
class TVDO_DF_TabDef;

// Gives every field without a column type the type of its kind (text, integer,
// real, date, time stamp, memo, blob), so its values bind as that type.
void AssignPhysicalTypes(TVClass_FieldDefs* AFields);
// The column type values of the kind bind as.
TFieldType PhysicalFieldType(TVardokFieldType AKind);


class TVardokObjectDatabase {
 public:
  // The gateway is not owned; ASourceDefinitions (the system's object-type
  // definitions, not owned) is where object types are copied from; the database's
  // own definitions are created empty and filled as object types are prepared.
  TVardokObjectDatabase(TVDOBASDatabase* AGateway, const TVClass_ObjectTypeDefinitions* ASourceDefinitions,
                        TV_Vardok* AObjectParent = nullptr);
  // An open database of the collection: its gateway and its own object-type
  // definitions (not owned), the system definitions as the source; objects
  // created for it have it as parent.
  explicit TVardokObjectDatabase(TVClass_Database* ADatabase);
  ~TVardokObjectDatabase();
  TVardokObjectDatabase(const TVardokObjectDatabase&) = delete;
  TVardokObjectDatabase& operator=(const TVardokObjectDatabase&) = delete;

  TVDOBASDatabase* Gateway() const { return FGateway; }
  TVClass_ObjectTypeDefinitions* ObjectTypeDefinitions() const { return FDefinitions; }
  const TVClass_ObjectTypeDefinitions* SourceDefinitions() const { return FSourceDefinitions; }
  // The parent given to objects created for this database (may be nil).
  TV_Vardok* ObjectParent() const { return FObjectParent; }

  // "LOCREG", "FILREG", "PRBREG": the catalogue's structure (with its extension),
  // without PRJ_ID. Nil for other descriptors.
  const TVClass_TableStructure* DatabaseStructure(const QString& ADescriptor) const;
  // The prefixed (and schema-qualified) physical name.
  QString SQL_GetTableName(const QString& AName) const;
  // "(PRJ_ID = 'id')" with the id as a literal of the product.
  QString SQL_GetProjectIDCondition(const QString& AProjectID) const;
  // The project condition AND "(LOCID = n)".
  QString SQL_GetObjectIDCondition(const QString& AProjectID, qint32 AObjectID) const;

  // An open database registers the type (and its linked types) itself. Over a bare
  // gateway the types are copied from the source definitions; otrop_MustExist raises
  // for an unknown type. Either way the type's tables are checked.
  void OBJECT_PrepareLinkedObjectTypes(const QString& AObjectType, quint8 AOptions);
  // The registry tables (bare gateway) and the object type's "LOC_", "DEF_", "HIS_"
  // tables, checked once per loaded definition (OBJECTTYPE_CheckTablesOn).
  void OBJECTTYPE_CheckObjectTypeLOCTables(const QString& AObjectType);
  // The registry row of the object; false when there is none.
  bool OBJECT_ReadLOCREG(const QString& AProjectID, qint32 AObjectID, TObjectLOCRegistry& ARow) const;
  // The registry row, raising message 2014's detail "object not found" when missing.
  TObjectLOCRegistry OBJECT_LOCRegistryItemNeeded(const QString& AProjectID, qint32 AObjectID) const;
  // The project GUID recorded for a project id (empty when unknown).
  QString PROJECT_ProjectGUID(const QString& AProjectID) const { return FProjectGUIDs.value(AProjectID); }
  void SetProjectGUID(const QString& AProjectID, const QString& AGUID) { FProjectGUIDs.insert(AProjectID, AGUID); }
  // The data-sequence text stored in the blob of one register row (unzipped).
  QString OBJECT_ReadDataSequenceBlob(const QString& AProjectID, qint32 AObjectID, qint32 ASequence,
                                      const QString& ARegisterDescriptor) const;

  // The dictionary of the descriptor, loaded by the open database; over a bare gateway
  // the one the tables are served. Nil when there is none.
  TVClass_Dictionary* DICTIONARY_LoadDictionary(const QString& ADescriptor) const;

  bool FLastSaveObjectFailed = false;

 private:
  // True when the table was missing and is made now.
  bool CreateTableIfMissing(const QString& APhysicalName, const TVDO_DF_TabDef& ADef);
  void CheckRegistryTables();
  static constexpr qint32 kRegistryCount = 3;
  static constexpr const char16_t* kRegistryNames[kRegistryCount] = {u"LOCREG", u"FILREG", u"PRBREG"};
  struct TRegistryStructures;
  static std::shared_ptr<const TRegistryStructures> SharedRegistryStructures();

  TVDOBASDatabase* FGateway;
  TVClass_Database* FDatabase = nullptr;
  const TVClass_ObjectTypeDefinitions* FSourceDefinitions;
  TV_Vardok* FObjectParent;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> FOwnDefinitions;
  TVClass_ObjectTypeDefinitions* FDefinitions = nullptr;
  std::shared_ptr<const TRegistryStructures> FRegistry;
  QHash<QString, QString> FProjectGUIDs;
  bool FRegistryChecked = false;
};
