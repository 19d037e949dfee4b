#pragma once
// A self-contained image of one stored object: its identity, its own copy of the
// object-type definitions and the measurement description, and its data tables. Two
// images of one object are compared and the changes of a modified image merged into
// this one record by record; the image's tables are written back into a live stored
// object; the measurement tables of the object's points can be attached to records.

#include <QString>
#include <memory>

#include "framework/persistent/tv_vardok.h"

class TVClass_Database;
class TVClass_MeasurementDescription;
class TVClass_MesdataInvidList;
class TVClass_ObjectTypeDefinitions;
class TVClass_Record;
class TVClass_Table;
class TVClass_Tables;
class TVClass_VardokObject;
class TVClass_VardokObjectParams;

class TVClass_DatabaseObject : public TV_Vardok {
  VARDOK_CLASS(TVClass_DatabaseObject, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override;
  void SetUserClassName(const QString& V) override { FDisplayName = V; }
  void TreeViewUI_CreateChildNodes() override;

  TVClass_VardokObjectParams* Params() const;
  TVClass_ObjectTypeDefinitions* ObjectTypeDefinitions() const;
  TVClass_MeasurementDescription* MeasurementDescription() const;
  TVClass_Tables* DataTables() const;
  // The descriptor of the first object type; empty without object types.
  QString ObjectDescriptor() const;
  TVClass_MesdataInvidList* LoadedMeasurements() const;

  // Drops the key fields and resets every record to read, so that two images compare
  // by content only. Irreversible.
  void Compare_Reduce();
  // Merges the differences of AModified into ABase (a table of this image): changed
  // records are taken over, new ones appended with a fresh record id, missing ones
  // removed. Merged records are left in the state trst_update.
  void Compare_HandleSimpleTable(TVClass_Table* ABase, TVClass_Table* AModified);
  // Every table of the modified image into the table of this image with its
  // descriptor; a table this image lacks is skipped.
  void Compare_HandleAllChanges(TVClass_DatabaseObject* AModified);
  // Writes the image's tables into the live object. A table the object already holds
  // under the descriptor is replaced, never doubled.
  void SyncBack(TVClass_VardokObject* AObject);
  // Loads the measurement data of the object's points of the table types 1, 9 and 8.
  void CheckLoadMeasurements(TVClass_Database* ADatabase, TVClass_VardokObject* AObject);
  // Moves the loaded measurement tables of the point of ADestRecord (table type 1:
  // the location) into the record's class data as tables of kind 36.
  void CheckAddMeasurements(TVClass_Database* ADatabase, TVClass_VardokObject* AObject, qint32 ATableType,
                            TVClass_Record* ADestRecord);

  // Whether the kind is one of the standard object table kinds.
  static bool IsStandardObjectTableKind(qint32 AKind);

 private:
  QString FDisplayName;
  // Held by its base, so that users of this header need not see the list.
  std::unique_ptr<TV_Vardok> FLoadedMeasurements;
};
