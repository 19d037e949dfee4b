#pragma once
// The object comparison: objects of a destination database and of a source database
// (possibly the same) are listed per side, connected in pairs, loaded and compared into
// the compare tree (vardok_compare_element.h); chosen differences are then taken over
// into the destination objects, which are saved. Source objects are never written.
//
// Ownership: the processing owns its compare objects, both sides' data access with
// their objects caches (the listed objects), the pairs and the detail objects. A pair
// only refers to cache entries, and is dropped when one of its entries is removed.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/collections.h"
#include "exchange/compare/vardok_compare_object.h"

class TVClass_Database;
class TVClass_DBData_Object;
class TVClass_LoadedVardokObject;
class TVClass_VardokObject;
class TVClass_Table;
class TVClass_TableStructure;
class TVClass_UGL_ObjectGroundDescription;
class TVClass_VardokCompareResult;
class TVClass_Record;
class TVOM_Elementar;
class TIntegerList;
enum TVardokFieldType : quint8;

// One pair of items of two lists; either side may be missing.
class TCollectionSyncItem {
 public:
  QString FCompareIdent;
  QString FDisplayName;
  TV_Vardok* FDestinationItem = nullptr;
  TV_Vardok* FSourceItem = nullptr;
  double FRealSortValue = 0;
};

class TCollectionSyncItems : public TVardokObjectCollectionBase<TCollectionSyncItem, TVardokOwnership::Owning> {
 public:
  TCollectionSyncItem* AddItem(const QString& AIdent, const QString& ADisplayName, TV_Vardok* ADestination,
                               TV_Vardok* ASource, double ASortValue = 0);
  // Ascending by sort value (reals compared with the default tolerance).
  void ReSort();
  bool SameItemCount() const;
  TCollectionSyncItem* FindItemByCompareIdent(const QString& AIdent) const;
};

// A field that makes up a record's identity.
struct TCompareItem {
  qint32 FFieldIndex = -1;
  TVardokFieldType FFieldType{};
};
using TCompareItems = std::vector<TCompareItem>;

enum TAddObjectsTarget : quint8 { aot_Destination = 0, aot_Source = 1 };

class TVClass_VardokCompareProcessing : public TV_Vardok {
  VARDOK_CLASS(TVClass_VardokCompareProcessing, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  TVClass_VardokCompareObjects* CompareObjects() const { return GetObjectAs<TVClass_VardokCompareObjects>(1); }
  TVClass_Database* DestinationDatabase() const { return FDestinationDatabase; }
  TVClass_Database* SourceDatabase() const { return FSourceDatabase; }
  const QStringList& LoadObjectsMessages() const { return FLoadObjectsMessages; }
  TCollectionSyncItems& SyncObjects() { return FSyncObjects; }
  // The listed objects of a side (entries of its objects cache).
  std::vector<TVClass_LoadedVardokObject*> SideEntries(TAddObjectsTarget ATarget) const;

  // ---- Lists and pairs ----
  void AddObjectsFromGOM(TVOM_Elementar* ANode, TAddObjectsTarget ATarget);
  // Adds one object of a database to a side; refusals become message lines. The
  // messages are not cleared first (AddObjectsFromGOM clears them).
  void AddObject(TVClass_Database* ADatabase, const QString& AName, const QString& AProjectID, qint32 AObjectID,
                 TAddObjectsTarget ATarget);
  // Removes the given entries of a side together with the pairs they belong to.
  void RemoveGOMObjects(const std::vector<TVClass_LoadedVardokObject*>& AEntries, TAddObjectsTarget ATarget);
  // The entries selected in the side's list view.
  void RemoveSelectedGOMObjects(TAddObjectsTarget ATarget);
  bool AutoConnectObjects();
  TCollectionSyncItem* ManualConnectObjects(TVClass_LoadedVardokObject* ADestination,
                                            TVClass_LoadedVardokObject* ASource);

  // ---- Comparing ----
  void AddCompareObjects();
  TVClass_VardokCompareObject* AddCompareObject(const QString& ADestName, TVClass_VardokObject* ADestObject,
                                                const QString& ASourceName, TVClass_VardokObject* ASourceObject);

  // ---- Details and update ----
  // The element whose details were filled; for a ground-description element the compared
  // copy of the destination borehole, kept (with its source side) until the next detail.
  TV_Vardok* PrepareElementDetails(TVClass_VardokCompareObject* ACompareObject, TVClass_VardokCompareElement* AElement);
  void CloseRecordCompareView(TVClass_VardokCompareElementRecord* AElement);
  void CloseClassCompareView() { ClearDetail(); }
  void AfterUpdateRecords(TVClass_VardokCompareElementTable* AElement);
  void UpdateCompareObject(TVClass_VardokCompareObject* ACompareObject, const TCompareElementList& AElements);
  void UpdateCompareElement(TVClass_VardokCompareElement* AElement);

  // ---- Shared record operations ----
  static void GetExcludedFields(const TVClass_TableStructure* AStructure, bool AComponent, TIntegerList& AList);
  static TCompareItems GetCompareItems(const TVClass_TableStructure* AStructure, bool AComponent);
  static QString BuildCompareIdent(const TVClass_Record* ARecord, const TCompareItems& AItems);
  static bool RecordsEqual(const TVClass_Record* ADest, const TVClass_Record* ASource,
                           const TVClass_TableStructure* AStructure, const TIntegerList& AExcluded);
  static void SyncTableRecords(TVClass_Table* ADest, TVClass_Table* ASource, const TCompareItems& AItems,
                               const QString& ADisplayMacro, const QString& ASortField, TCollectionSyncItems& APairs);
  static bool CompareTableRecords(TVClass_Table* ADest, TVClass_Table* ASource, bool AComponent,
                                  const QString& ADisplayMacro, TCollectionSyncItems* APairs);
  // Layer tables with components: main layers pair by depth, then the components of each
  // pair by counter. With an element the pairs become main-layer record elements with
  // their sub-layer record elements; without one the answer is only whether all is equal.
  static bool CompareComponentLayers(TVClass_Table* ADest, TVClass_Table* ASource,
                                     TVClass_VardokCompareElementTable* AElement);
  static QString DisplayMacro(const TVClass_TableStructure* AStructure);
  static QString SortField(const TVClass_TableStructure* AStructure);
  // The two objects' ground descriptions of a ground-description element (loaded first when
  // a compare object is given); IERR:CMP-H / IERR:CMP-I when a side has none.
  void FindElementGroundDescriptions(TVClass_VardokCompareObject* ACompare, TVClass_VardokCompareElementClass* AElement,
                                     TVClass_VardokObject* ADest, TVClass_VardokObject* ASource,
                                     TVClass_UGL_ObjectGroundDescription*& ADestDescription,
                                     TVClass_UGL_ObjectGroundDescription*& ASourceDescription) const;

 private:
  TVClass_DBData_Object* SideData(TAddObjectsTarget ATarget) const;
  TVClass_Database*& SideDatabase(TAddObjectsTarget ATarget);
  void ClearDetail();
  std::unique_ptr<TVClass_VardokObject> NewObject(TVClass_Database* ADatabase) const;
  void LoadObject(TVClass_Database* ADatabase, TVClass_VardokObject* AObject, const QString& AProjectID,
                  qint32 AObjectID, const std::vector<qint32>& ATableTypes, bool AWithoutDefaults) const;
  void CompareGeneralData(TVClass_VardokCompareObject* ACompare, TVClass_VardokObject* ADest,
                          TVClass_VardokObject* ASource);
  void CompareLayerData(TVClass_VardokCompareObject* ACompare, TVClass_VardokObject* ADest,
                        TVClass_VardokObject* ASource);
  // One version element per layer version of either object: its master records and its
  // versioned layer table.
  void CompareLayerVersions(TVClass_VardokObject* ADest, TVClass_VardokObject* ASource,
                            TVClass_VardokCompareElement* AGroup);
  // One element per ground-description borehole pair (by description type) of each
  // ground-description table.
  void CompareGroundDescriptions(TVClass_VardokObject* ADest, TVClass_VardokObject* ASource,
                                 TVClass_VardokCompareElement* AGroup);
  static TVClass_VardokCompareElementClass* AddClassElement(const TCollectionSyncItem& APair, qint16 ATableType,
                                                            const QString& ADescriptor, qint16 AClassID,
                                                            TV_Vardok* AParent);
  TVClass_VardokCompareElementTable* AddTableElement(const QString& AIdent, TVClass_VardokObject* ADest,
                                                     TVClass_VardokObject* ASource, qint16 ATableType,
                                                     TV_Vardok* AParent);
  static TVClass_VardokCompareElementRecord* AddRecordElement(const TCollectionSyncItem& APair,
                                                              const TVClass_TableStructure* AStructure,
                                                              const TIntegerList& AExcluded, TV_Vardok* AParent);
  static void BuildTableRecordElements(TVClass_VardokCompareElementTable* AElement, TVClass_Table* ADest,
                                       TVClass_Table* ASource);
  static void BuildRecordValueElements(TVClass_VardokCompareElementRecord* AElement, TVClass_Table* ATable,
                                       const TVClass_Record* ADest, const TVClass_Record* ASource);
  void BuildGeneralDataTable(TVClass_VardokObject* ADest, TVClass_VardokObject* ASource, TVClass_Table* ATable) const;

  // Update steps.
  void LoadComparePair(TVClass_VardokCompareObject* ACompare, TVClass_VardokObject* ADest,
                       TVClass_VardokObject* ASource, std::vector<qint32> ATableTypes) const;
  void LoadElementTables(TVClass_VardokCompareObject* ACompare, TVClass_VardokCompareElementTable* AElement,
                         TVClass_VardokObject* ADest, TVClass_VardokObject* ASource) const;
  static void FindElementTables(TVClass_VardokCompareElementTable* AElement, TVClass_VardokObject* ADest,
                                TVClass_VardokObject* ASource, TVClass_Table*& ADestTable,
                                TVClass_Table*& ASourceTable);
  void FindElementRecords(TVClass_VardokCompareElementRecord* AElement, TVClass_Table* ADestTable,
                          TVClass_Table* ASourceTable, TCompareElementAction AAction, TVClass_Record*& ADestRecord,
                          TVClass_Record*& ASourceRecord) const;
  // A record for an element whose side lacks it: a new main layer, a new component of
  // the side's main layer of the parent element, or a plain new record.
  static TVClass_Record* NewElementRecord(TVClass_VardokCompareElementRecord* AElement, TVClass_Table* ATable,
                                          bool ADestination);
  static void ApplyRecordAction(TVClass_VardokCompareElementRecord* AElement, TVClass_Table* ADestTable,
                                TVClass_Record* ADestRecord, const TVClass_Record* ASourceRecord);
  // Copies the source's layer version into the destination (an empty versioned table).
  void TakeOverVersion(TVClass_VardokCompareElementTable* AVersion, TVClass_VardokObject* ADest,
                       TVClass_VardokObject* ASource);
  // The version steps before a record update; true when they did the element's work.
  bool PrepareVersionUpdate(TVClass_VardokCompareElementRecord* AElement, TVClass_VardokObject* ADest,
                            TVClass_VardokObject* ASource);
  void UpdateRecordElement(TVClass_VardokCompareElementRecord* AElement, TVClass_VardokObject* ADest,
                           TVClass_VardokObject* ASource);
  void UpdateGeneralDataElement(TVClass_VardokCompareElementRecord* AElement, TVClass_VardokObject* ADest,
                                TVClass_VardokObject* ASource);
  void UpdateTableElement(TVClass_VardokCompareElementTable* AElement, TVClass_VardokObject* ADest,
                          TVClass_VardokObject* ASource);
  void CopyTableRecords(TVClass_Table* ADest, const TVClass_Table* ASource, qint32 AVersion) const;
  void UpdateClassElement(TVClass_VardokCompareElementClass* AElement, TVClass_VardokObject* ADest,
                          TVClass_VardokObject* ASource);
  TV_Vardok* PrepareClassDetails(TVClass_VardokCompareObject* ACompare, TVClass_VardokCompareElementClass* AElement);

  TVClass_Database* FDestinationDatabase = nullptr;
  TVClass_Database* FSourceDatabase = nullptr;
  std::unique_ptr<TVClass_DBData_Object> FDestinationDBData_Object;
  std::unique_ptr<TVClass_DBData_Object> FSourceDBData_Object;
  QStringList FLoadObjectsMessages;
  TCollectionSyncItems FSyncObjects;
  // The ground-description detail: the two loaded objects and the two compare results.
  std::unique_ptr<TVClass_VardokObject> FDetailDestinationVardokClass;
  std::unique_ptr<TVClass_VardokObject> FDetailSourceVardokClass;
  std::unique_ptr<TVClass_VardokCompareResult> FCompareDestinationClass;
  std::unique_ptr<TVClass_VardokCompareResult> FCompareSourceClass;
};
