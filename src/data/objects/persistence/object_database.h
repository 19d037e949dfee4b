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

#include "data/databases/object_registry.h"
#include "data/objects/vardok_object.h"

class TVDOBASDatabase;
class TVClass_Database;
class TVClass_ObjectTypeDefinitions;
class TVClass_TableStructure;
class TVClass_FieldDefs;
class TVDO_DF_TabDef;

// Gives every field without a column type the type of its kind (text, integer,
// real, date, time stamp, memo, blob), so its values bind as that type.
void AssignPhysicalTypes(TVClass_FieldDefs* AFields);

// Options of preparing an object type for a database.
enum TObjectTypeRegisterOption : quint8 {
  otrop_MustExist = 0,
  otrop_WithoutLoadingDictionaries = 1,
  otrop_LoadTabsDictionaries = 2,
};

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
  TVClass_TableStructure* DatabaseStructure(const QString& ADescriptor) const;
  // The prefixed (and schema-qualified) physical name.
  QString SQL_GetTableName(const QString& AName) const;
  // "(PRJ_ID = 'id')" with the id as a literal of the product.
  QString SQL_GetProjectIDCondition(const QString& AProjectID) const;
  // The project condition AND "(LOCID = n)".
  QString SQL_GetObjectIDCondition(const QString& AProjectID, qint32 AObjectID) const;

  // Copies the object type (and its linked types) from the source definitions into
  // the database's definitions and makes sure its tables exist; raises 2014-wrapped
  // errors of the caller when otrop_MustExist and the type is unknown.
  void OBJECT_PrepareLinkedObjectTypes(const QString& AObjectType, quint8 AOptions);
  // Creates the registry and the object type's "LOC_", "DEF_", "HIS_" tables that are
  // missing, and gives the core structures their default, history and class-table
  // field lists.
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

  bool FLastSaveObjectFailed = false;

 private:
  void CreateTableIfMissing(const QString& APhysicalName, const TVDO_DF_TabDef& ADef);
  void CheckRegistryTables();

  TVDOBASDatabase* FGateway;
  const TVClass_ObjectTypeDefinitions* FSourceDefinitions;
  TV_Vardok* FObjectParent;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> FOwnDefinitions;
  TVClass_ObjectTypeDefinitions* FDefinitions = nullptr;
  std::unique_ptr<TVClass_TableStructure> FLOCREG, FFILREG, FPRBREG;
  QHash<QString, QString> FProjectGUIDs;
  bool FRegistryChecked = false;
};
