#pragma once
// TVClass_VardokObject: one stored object (a borehole, well, measuring point or
// any other located object of a project) in memory: its identity parameters, its
// own copy of (or a link to) the object-type definitions that describe its
// tables, and its data tables. The operation groups are split by prefix over the
// vardok_object_*.cpp files: the core here, TABLES_, CATTABS_/TTABS_, GENDATA_,
// INVID_, DATASEQ_, WELL_ and the object services.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <array>
#include <atomic>
#include <mutex>
#include <functional>
#include <bitset>
#include <memory>
#include <vector>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"
#include "model/grounddescriptions/ugl_object_intf.h"
#include "model/objecttypes/object_type_input_categories.h"
#include "model/tables/vardok_object_intf.h"
#include "core/codes.h"
#include "data/objects/vardok_object_texts.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/table_structure.h"

class TVClass_Database;
class TVClass_ObjectTypeDefinitions;
class TVClass_Record;
class TVClass_Table;
class TVClass_Tables;
class TVClass_TableStructure;
class TVClass_FieldDef;
class TVClass_IDList;
class TTV_ValidInfo;
class IVardokObjectTypeDefinitionsCache;
class TVClass_VardokObject;
class TVardokStringList;
class QPainter;
class QRect;
class TVClass_VardokTree;
class TVClass_VardokTreeNode;
class TVClass_UGL_ObjectGroundDescription;
class TVClass_UGL_Layers;
enum TRecordReadOnlyType : quint8;
class TLTO_CalculatedLocTypeVars;
class TVClass_Selector;
class TVClass_PreSelection;
class TWBO_GAnteile;
class TSVO_GWaterPics;
class TSVO_LayerPics;
class TSVO_LayerTexts;
enum TVardokFieldType : quint8;
class TVClass_DataSeqImportFilter;
class TSVO_SEPFltr;

// A set of table types (0 to 255).
using TLTO_TabSet = std::bitset<256>;
TLTO_TabSet MakeTabSet(std::initializer_list<int> ATypes);

// The five versioned data kinds of an object.
enum TCategorieTableType : quint8 {
  CatT_Piezometer = 0,
  CatT_DataSequence = 1,
  CatT_LayerDescription = 2,
  CatT_Pumpingtest = 3,
  CatT_SaveWellDesign = 4,
};
inline constexpr int CategorieTableTypeCount = 5;

// The fixed definition of one category.
struct TCategorieTableDef {
  int MasterTableType;
  const char* MasterKeyField;
  int DetailTableType;  // -1: none
  const char* DetailKeyField;
  const char* DescriptorPrefix;
  quint16 DeleteQuestion;
  quint16 DeleteCaption;
};
const TCategorieTableDef& CategorieTableDef(TCategorieTableType ACategorie);

// How a new design profile is seeded.
enum TSVO_DesignProfilType : quint8 { dpt_user = 0, dpt_singleLayer = 1, dpt_doubleLayer = 2, dpt_rename = 3 };

// Data-sequence families.
enum TSVO_SndListType : quint8 { sndlt_all = 0, sndlt_pcpt = 1, sndlt_dp = 2, sndlt_vds = 3 };

// For-in view over the object's data tables (property 3).
class TObjectDataTablesEnumerator {
 public:
  explicit TObjectDataTablesEnumerator(const TVClass_VardokObject* AObject) : FVardokObject(AObject) {}
  bool MoveNext();
  TVClass_Table* Current() const;

 private:
  const TVClass_VardokObject* FVardokObject;
  qint32 FTableIndex = -1;
};

// Range-for support: the count is read on every step, so tables appended during
// the loop are visited.
struct TObjectTablesIterator {
  const TVClass_VardokObject* Object;
  qint32 Categorie;  // -1: the data tables
  qint32 Index;
  TVClass_Table* operator*() const;
  TObjectTablesIterator& operator++() {
    ++Index;
    return *this;
  }
  bool operator!=(const TObjectTablesIterator&) const;
};

class TObjectDataTables {
 public:
  explicit TObjectDataTables(const TVClass_VardokObject* AObject) : FVardokObject(AObject) {}
  TObjectDataTablesEnumerator GetEnumerator() const { return TObjectDataTablesEnumerator(FVardokObject); }
  TObjectTablesIterator begin() const { return {FVardokObject, -1, 0}; }
  TObjectTablesIterator end() const { return {FVardokObject, -1, 0}; }

 private:
  const TVClass_VardokObject* FVardokObject;
};

struct TSequenceLines;

// One data sequence's lines as a load read them from its blob, and the rows it made.
struct TLoadedSequenceText {
  qint32 SequenceID = 0;
  QString Text;
  qint32 Rows = 0;
  // The lines as the load found them and read their depths; none: only the text.
  std::shared_ptr<const TSequenceLines> Lines;
};

// For-in view over the version tables of one category.
class TObjectDetailTablesEnumerator {
 public:
  TObjectDetailTablesEnumerator(const TVClass_VardokObject* AObject, TCategorieTableType ACategorie)
      : FVardokObject(AObject), FCategorieTableType(ACategorie) {}
  bool MoveNext();
  TVClass_Table* Current() const;

 private:
  const TVClass_VardokObject* FVardokObject;
  TCategorieTableType FCategorieTableType;
  qint32 FTableIndex = -1;
};

class TObjectDetailTables {
 public:
  explicit TObjectDetailTables(const TVClass_VardokObject* AObject) : FVardokObject(AObject) {}
  TObjectDetailTablesEnumerator GetEnumerator() const {
    return TObjectDetailTablesEnumerator(FVardokObject, FCategorieTableType);
  }
  TObjectTablesIterator begin() const { return {FVardokObject, qint32(FCategorieTableType), 0}; }
  TObjectTablesIterator end() const { return {FVardokObject, qint32(FCategorieTableType), 0}; }
  TCategorieTableType FCategorieTableType = CatT_LayerDescription;

 private:
  const TVClass_VardokObject* FVardokObject;
};

class TVClass_VardokObject : public TV_Vardok,
                             public IVardokObject,
                             public IVardokStream,
                             public IUGLVardokObject {
  VARDOK_CLASS(TVClass_VardokObject, TV_Vardok)

 public:
  // ---- Overrides ----
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  qint32 GetLanguageID() const override;
  // The object's one child node: its data tables.
  void TreeViewUI_CreateChildNodes() override;
  void LoadVardokClassFromStream(TVardokStream& S) override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // IVardokObject: the shared structure of the descriptor (objects bound to shared definitions).
  TVClass_TableStructure* GetDataTableStructure(const QString& ATableDescriptor) const override {
    return GetSharedDataStructure(ATableDescriptor);
  }

  // ---- Constructors (the creator owns and frees the object) ----
  static std::unique_ptr<TVClass_VardokObject> Database_Create(TV_Vardok* AParentDatabase);
  static std::unique_ptr<TVClass_VardokObject> Graphic_Create(TV_Vardok* AParentGraphic);
  static std::unique_ptr<TVClass_VardokObject> TranslateSysVars_Create();
  static std::unique_ptr<TVClass_VardokObject> Empty_Create();

  // ---- Run-time initialisation ----
  void RUNTIME_InitialisationLoadFromProject(const QString& AProjectGUID, const QString& AProjectID,
                                             qint32 AObjectID, const TVClass_ObjectTypeDefinitions* SourceOTD,
                                             const QString& ObjectTypeDesc, const QString& ACreateDate,
                                             qint32 ALocRegOptions);
  void RUNTIME_InitialisationNewInProject(const QString& AProjectGUID, const QString& AProjectID, qint32 AObjectID,
                                          const TVClass_ObjectTypeDefinitions* SourceOTD,
                                          const QString& ObjectTypeDesc);
  void RUNTIME_Initialisation(const QString& PrjID, qint32 LocID, const TVClass_ObjectTypeDefinitions* SourceOTD,
                              const QString& ObjectTypeDesc);
  // Project "030164", object 9999: run-time objects outside any project.
  void RUNTIME_Initialisation(const TVClass_ObjectTypeDefinitions* SourceOTD, const QString& ObjectTypeDesc);
  void RUNTIME_Prepare();
  void RUNTIME_PrepareWellVersions();
  void RUNTIME_PrepareTempTables();
  void RUNTIME_PrepareAfterCreate();
  void RUNTIME_PrepareClassObjects(bool ACreateCopy);
  void RUNTIME_SpecialInitsAfterLoad();
  bool RUNTIME_CanDeleteFromDatabase() const;

  // ---- Definitions and identity ----
  TVClass_VardokObjectParams* GetParams() const;
  TVClass_ObjectTypeDefinitions* GetVardokObjectDefinitions() const;
  TVClass_ObjectTypeDefinitions* VardokObjectDefinitions() const { return GetVardokObjectDefinitions(); }
  void ClearObjectTypeDefinitionsInstance();
  void SetObjectTypeDefinitionsCacheHolder(TV_Vardok* AHolder) { FObjectTypeDefinitionsCacheHolder = AHolder; }
  bool FindObjectTypeDefinitionsCache(IVardokObjectTypeDefinitionsCache*& ACache) const;
  TVClass_Tables* GetDataTables() const;
  QString GetObjectDescriptor() const;
  QString ObjectDescriptor() const { return GetObjectDescriptor(); }
  QString ObjectTypeNameIPLocalized() const;
  QString ObjectTypeNameUILocalized() const;
  qint32 GetObjectID() const;
  qint32 ObjectID() const { return GetObjectID(); }
  QString GetProjectID() const;
  QString ProjectID() const { return GetProjectID(); }
  std::vector<TVClass_TableStructure*> ObjectTypeCoreStructures(qint32 ATableStructureType) const;
  std::vector<TVClass_TableStructure*> ObjectTypeDataStructures(qint32 ATableStructureType) const;
  bool GetObjectReadOnly() const { return (LocRegOptions & 1) != 0; }
  bool IsSEP3() const;
  TVClass_Database* GetParentDatabase() const;
  bool HasParentDatabase() const { return GetParentDatabase() != nullptr; }
  QString GetObjectOwner() const;
  qint32 ObjectLinkType() const;
  TVClass_TableStructure* GetSharedDataStructure(const QString& ADescriptor) const;

  // ---- TABLES_ (vardok_object_tables.cpp) ----
  TVClass_Table* TABLES_CreateObjectTable(const TVClass_TableStructure* TableStructure);
  TVClass_Table* TABLES_CreateObjectTable(const QString& TableDescriptor);
  std::unique_ptr<TVClass_Table> TABLES_CreateEmptyObjectTable(const QString& TableDescriptor);
  void TABLES_CreateSpezialTables(qint32 ATableType);
  void TABLES_DeleteSpezialTabs(qint32 ATableType);
  void TABLES_DeleteTable(const QString& TableDescriptor);
  void TABLES_RemoveEmptyTables();
  void TABLES_ClearData();
  TVClass_TableStructure* TABLES_FindDataStructure(const QString& AStructureDescriptor) const override;
  TVClass_TableStructure* TABLES_FindDataStructure(qint32 ATableType, bool AIgnoreUnvisible) const;
  QString TABLES_FindDataStructureDesc(qint32 ATableType, bool AIgnoreUnvisible) const;
  bool TABLES_HasDataStructure(qint32 ATableType, bool AIgnoreUnvisible) const;
  bool TABLES_HasDataStructure(const QString& AStructureDescriptor) const;
  bool TABLES_HasStructuresWithTableClassData() const;
  qint32 TABLES_FindDataStructureType(const QString& AStructureDescriptor) const;
  TVClass_TableStructure* TABLES_FindGenDataStructure() const;
  bool TABLES_TableIsClassData(const QString& TabDesc) const;
  QString TABLES_GetFieldDictDesc(const QString& TableDescriptor, qint32 FldNr) const;
  QString TABLES_GetLongTabNameIPLocalized(const QString& TableDescriptor) const;
  TVClass_Table* TABLES_FindTable(const QString& TableDescriptor) const override;
  TVClass_Table* TABLES_FindTableByType(qint32 ATableType) const;
  TVClass_Table* TABLES_FindWellTableByType(qint32 ATableType) const;
  TVClass_Table* TABLES_TableNeeded(const QString& TableDescriptor) override;
  TVClass_Table* TABLES_TableNeeded(qint32 TabType);
  qint32 TABLES_GetRecordCount(const QString& ATableDescriptor) const;
  qint32 TABLES_GetRecordCount(qint32 ATableType) const;
  bool TABLES_HasDataInSepzTable(qint32 WhatTab) const;
  TVClass_Record* TABLES_GetRecord(const QString& TableDescriptor, qint32 AIndex, qint32 LayerID) const;
  qint32 TABLES_GetTypeDependedRecordCount(const QString& TableDescriptor, qint32 LayerID) const;
  QString TABLES_GetDataTableDescriptorFromDisplayDataSource(const QString& ADataSourceDescriptor) const;
  TVClass_Table* TABLES_FindMacroTable(const QString& Macro, const QString& PredefinedINVID, QString& ATabName,
                                       qint32& RecordNo, QString& ASeparator) const;
  TV_Vardok* TABLES_FindTableClassData(const QString& TabDesc, qint32 ClassID) const;
  TV_Vardok* TABLES_FindTableClassData(qint32 ClassID, QString& TabDesc) const override;
  TV_Vardok* TABLES_FindTableClassData(qint32 ClassID) const;
  void TABLES_ResetUpdateFlags();
  void TABLES_SetAllUpdStatus();
  void TABLES_CheckSetLocRegUpdate(const QString& FieldName);
  bool TABLES_CalculateUpdated();
  bool TABLES_RecordWasInserted(const QString& TableDesc, qint32 RecordIndex) const;
  double TABLES_GetMaxTableDepth(const TVClass_Table* Table) const;
  double TABLES_GetMaxTableDepth(const QString& TableDescriptor) const;
  double TABLES_GetMaxTableDepth(qint32 TableType) const;
  void TABLES_DeleteLastEmptyRecord(const QString& TableDescriptor, qint32 LayerID);
  // Whether a table is written whole on save (duplicate record ids were read, or
  // its type is one of the whole-written types).
  static bool TABLES_ReplaceTableContentInDB(const TVClass_Table* ATable);
  // The change state of one table after load or save (record states, loaded ids,
  // changed flag); whole-written tables keep an empty id list.
  void TABLES_ResetTableUpdateFlags(TVClass_Table* ATable);

  // ---- Copying object data (vardok_object_copy.cpp) ----
  void TABLES_AssignGENDATA(TVClass_VardokObject* SourceObject);
  void TABLES_AssignDataByFieldName(TVClass_VardokObject* SourceObject, const QString& STabDesc,
                                    const QString& DTabDesc, const QStringList* ChangeList);
  void TABLES_AssignClassData(TVClass_VardokObject* SourceObject);
  void TABLES_AssignMapObjectType(TVClass_VardokObject* SourceObject, bool ClearSourceTableData);
  void TABLES_CreateDummyRecordWithData();
  bool TABLES_ReplaceCodes(const TVClass_TableStructure* TabDef, qint32 FieldNr, const QString& OldInh,
                           const QString& ToSearch, const QString& ToReplace, QString& NewInh) const;

  // ---- CATTABS_ / TTABS_ (vardok_object_categories.cpp) ----
  TObjectDetailTables& CATTABS_CategorieTables(TCategorieTableType ACategorieTableType);
  static qint32 CATTABS_GetTableVersion(const QString& Descriptor);
  static QString CATTABS_GetTableDescriptor(TCategorieTableType ACategorie, qint32 ID);
  QString CATTABS_GetMasterTableDescriptor(TCategorieTableType ACategorie) const;
  TVClass_Table* CATTABS_FindMasterTable(TCategorieTableType ACategorie) const;
  TVClass_Table* CATTABS_MasterTableNeeded(TCategorieTableType ACategorie);
  TVClass_Record* CATTABS_GetMasterRecordByVersion(TCategorieTableType ACategorie, qint32 AVersion,
                                                   qint32& AVersionRecordIndex) const;
  TVClass_Record* CATTABS_GetMasterRecordByVersion(TCategorieTableType ACategorie, qint32 AVersion) const;
  qint32 CATTABS_GetFirstVersion(TCategorieTableType ACategorie) const;
  qint32 CATTABS_GetNewVersionNumber(TCategorieTableType ACategorie);
  QString CATTABS_GetNewVersionDescriptor(TCategorieTableType ACategorie);
  TVClass_Table* CATTABS_VersionNeeded(TCategorieTableType ACategorie, qint32 AVersion, qint32& AVersionRecordIndex);
  qint32 CATTABS_DeleteVersion(TCategorieTableType ACategorie, qint32 AVersion);
  TVClass_Table* CATTABS_CheckPrepareDetailTable(TCategorieTableType ACategorie, qint32 AVersionID);
  // The rows of the detail table that belong to one version, in table order: a view
  // of them, nothing copied.
  std::vector<const TVClass_Record*> CATTABS_DetailRows(TCategorieTableType ACategorie, qint32 AVersionID) const;
  bool CATTABS_DetailTabEmpty(qint32 AMasterTableType, const TVClass_Record* AMasterRecord) const;
  static bool CATTABS_GetCategorieTableType(qint32 AMasterTableType, TCategorieTableType& AResult);
  bool CATTABS_GetCategorieTableType(const QString& AMasterTableDescriptor, TCategorieTableType& AResult) const;
  TVClass_Table* CATTABS_GetDetailTabByRegisterRecord(qint32 AMasterTableType,
                                                      const TVClass_Record* AMasterRecord) const;
  void TTABS_CreateTempTableSet(TCategorieTableType ACategorie);
  // A load's sequence lines, handed over right before the version tables are made:
  // the next split of the data sequences then fills each version table from its
  // lines when the version tables are first wanted, instead of copying the value
  // rows at once. The lines must be what the value table holds at that split;
  // when the rows do not add up, the split copies as usual.
  void TTABS_SetLoadedSequenceTexts(std::vector<TLoadedSequenceText> ATexts);
  TVClass_Table* TTABS_AddTempTable(TCategorieTableType ACategorie, qint32 AVersion, const QString& AName);
  TVClass_Table* TTABS_FindTempTable(TCategorieTableType ACategorie, qint32 Id) const;
  TVClass_Table* TTABS_FindTempTable(TCategorieTableType ACategorie, const QString& Descriptor) const;
  TVClass_Table* TTABS_TempTablesAt(TCategorieTableType ACategorie, qint32 AIndex) const;
  void TTABS_DeleteTempTableReference(TCategorieTableType ACategorie, TVClass_Table* ATable);
  void TTABS_RemoveTempTables(TCategorieTableType ACategorie);
  void TTABS_UpdateSummaryTable(TCategorieTableType ACategorie);
  bool TTABS_HasLayerTab(QString& ADescriptor) const;
  // The version tables of a category; nil when the set was never created.
  TVClass_Tables* CategorieTables(TCategorieTableType ACategorie) const;

  // ---- GENDATA_ (vardok_object_gendata.cpp) ----
  std::vector<TVClass_TableStructure*> GENDATA_Structures() const;
  TVClass_Record* GENDATA_FindRecord(const QString& TableDescriptor, TVClass_Table*& GenDataTable);
  TVClass_Record* GENDATA_FindRecord(const QString& TableDescriptor);
  TVClass_FieldDef* GENDATA_FindField(const QString& FieldName, TVClass_TableStructure*& Structure) const;
  TVClass_FieldDef* GENDATA_FindField(const QString& AFieldName) const;
  bool GENDATA_HasField(const QString& FieldName) const { return GENDATA_FindField(FieldName) != nullptr; }
  QString GENDATA_GetFieldContent(const QString& FieldName);
  qint32 GENDATA_GetFieldContentInteger(const QString& FieldName);
  double GENDATA_GetFieldContentReal(const QString& FieldName);
  double GENDATA_GetFieldContentDateTime(const QString& FieldName);
  bool GENDATA_HasFieldContent(const QString& FieldName, const QString& Content);
  bool GENDATA_HasSameFieldContent(const QString& FieldName, const QString& Content);
  void GENDATA_SetFieldContent(const QString& FieldName, const QString& NewContent, bool DoOverride,
                               bool OnlyInChangedRecords);
  void GENDATA_SetFieldContentReal(const QString& FieldName, double NewContent, bool DoOverride);
  void GENDATA_SetFieldContentInteger(const QString& FieldName, qint32 NewContent, bool DoOverride);
  void GENDATA_BuildRecord(const TVClass_Table* Table, TVClass_Record* GenDataRecord);
  void GENDATA_UpdateRecord(const TVClass_Table* Table, const TVClass_Record* GenDataRecord, bool DoOverride);
  void GENDATA_UpdateRecord(const TVClass_Record* ARecord, const TVClass_Table* ATable, const TVClass_IDList* AFields);
  void GENDATA_UpdateRecord(const TVClass_Table* ATable, const TVClass_IDList* AFields);
  // Raises "IERR:YW20200430" for arguments of other classes.
  void GENDATA_UpdateRecordFromGrid(TV_Vardok* AGridRecord, TV_Vardok* AGridTable, TV_Vardok* AFieldsIDList);
  QString GENDATA_GetLongName() { return GENDATA_GetFieldContent(QStringLiteral("LONGNAME")); }
  void GENDATA_SetLongName(const QString& NewName);
  QString GENDATA_GetShortName() { return GENDATA_GetFieldContent(QStringLiteral("SHORTNAME")); }
  double GENDATA_GetX() { return GENDATA_GetFieldContentReal(QStringLiteral("XCOORD")); }
  double GENDATA_GetY() { return GENDATA_GetFieldContentReal(QStringLiteral("YCOORD")); }
  double GENDATA_GetElevation() { return GENDATA_GetFieldContentReal(QStringLiteral("ZCOORDB")); }
  double GENDATA_GetEndDepth() { return GENDATA_GetFieldContentReal(QStringLiteral("ZCOORDE")); }
  qint32 GENDATA_GetEPSG() { return GENDATA_GetFieldContentInteger(QStringLiteral("EPSG")); }
  // Empty or invalid coordinates count as absent.
  bool GENDATA_HasCoordinates();
  bool GENDATA_IsVardokClass(QString& TableDesc) const;
  bool GENDATA_IsVardokClass() const;
  TVClass_Table* GENDATA_GetVardokClassTable() const;
  void GENDATA_SetVardokClassTableUpdated();
  bool GENDATA_WasChanged();
  bool GENDATA_ObjectReadOnly() const;
  bool GENDATA_ReadOnly() const;
  bool GENDATA_MainTableAllowInsertRecord() const;
  bool GENDATA_HasUnvisibleTable() const;
  void GENDATA_SetDefaults(const TVClass_ObjectTypeDefinitions* Source);
  static qint32 GENDATA_CHECK_GETTK25PRJID(const QString& AText);
  bool GENDATA_CHECK_TK25PRJID(const QString& AProjectID);

  // ---- INVID_ / TRC_ (vardok_object_invid.cpp) ----
  QString INVID_GetLocationInvType() const;
  QString INVID_GetTableInvType(qint32 ATableType) const;
  // Raises (1020) when the object number is outside 0..9999.
  QString INVID_GetLocationINVID() const;
  // Raises (1020) when the next point number would exceed 999.
  QString TABLES_GetNewInvID(const TVClass_Table* Table, qint32 InvFieldNr) const;
  QString TABLES_GetNewInvID(const TVClass_Table* Table) const;
  bool TABLES_GetInvIdByRecId(qint32 SpezTab, qint32 RecID, QString& AINVID) const;
  QString INVID_GetINVIDByDataSourcePosition(qint32 ADataSourceType, qint32 APosition);
  QString INVID_GetLongName(const QString& AINVID);
  // The display name of the point at that position; empty when there is none.
  QString INVID_GetLongNameByDataSourcePosition(qint32 ADataSourceType, qint32 APosition);
  void INVID_GetInvIDList(qint32 AWhatInvs, QStringList& AInvIDList);
  void INVID_PrepareINVIDs(qint32 AINVIDType, const QString& AFrameINVID, const QString& AINVArten,
                           const QString& FieldName, bool AINVArtenExcl, const QString& AOptionalSelection,
                           QStringList& AINVIDList);
  void INVID_PrepareINVIDs(qint32 AINVIDType, QStringList& AINVIDList);
  static QString INVID_ChangeObject(const QString& AINVID, const QString& ANewPRJID, qint32 ANewLOCID);
  QString INVID_ChangeObject(const QString& AINVID) const;
  static void INVID_ListChangeObject(QStringList& AINVIDs, const QString& ANewPRJID, qint32 ANewLOCID);
  void INVID_ChangeTableINVID(qint32 ASpezTab, const QString& ANewPRJID, const QString& ANewINVT, qint32 ANewLOCID);
  void INVID_ChangeASBINVID(const QString& ANewPRJID, qint32 ANewLOCID);
  void INVID_ChangePRBINVID(const QString& ANewPRJID, qint32 ANewLOCID);
  void INVID_ChangeINVID(const QString& ANewPRJID, qint32 ANewLOCID);
  void INVID_ChangeLinks(const QString& ANewPrjID, qint32 ANewLocID);
  qint32 TRC_GetPRBDrvNumb() const;
  qint32 TRC_GetASBDrvNumb() const;
  qint32 TRC_GetDrvNumb(const QString& TabDesc) const;

  // ---- DATASEQ_ (vardok_object_dataseq.cpp) ----
  TVClass_Table* DATASEQ_RegisterTable() const;
  bool DATASEQ_IsRegistered(const QString& DSName, QString& SeriesDesc) const;
  bool DATASEQ_IsRegistered(const QString& DSName) const;
  TVClass_Table* DATASEQ_FindTableByName(const QString& ASondiName) const;
  TVClass_Table* DATASEQ_GetTable(const QString& TabDesc) const;
  TVClass_Table* DATASEQ_GetTable(qint32 ID) const;
  TVClass_Record* DATASEQ_ReturnSndRegRecord(const QString& TabDesc) const;
  QString DATASEQ_GetFirstName() const;
  static TVClass_Record* DATASEQ_GetRecordByLG(const TVClass_Table* Table, double LG);
  qint32 DATASEQ_GetStrucSNDNAMELength() const;
  QString DATASEQ_GetNamesDictionary() const;
  static QString DATASEQ_MakeSimpleSNDNAME(const QString& AName);
  void DATASEQ_AddNames(QStringList& AList, bool AWithTabs, bool ANamesOnly, bool AReduceNames,
                        TSVO_SndListType ASndListType) const;
  bool DATASEQ_Register(const QString& ADesc, const QString& AName);
  bool DATASEQ_CheckRegister(const QString& ADesc, const QString& AName);
  void DATASEQ_SetPardescTypeGUID(const QString& ASNDName, const TVClass_TableStructure* ATableStructure,
                                  TVClass_Record* ARecord) const;
  TVClass_Table* DATASEQ_CreateDataTable(const QString& ADesc, const QString& AName);
  // Raises 2081 when the name is registered.
  TVClass_Table* DATASEQ_CreateNew(const QString& AName);
  TVClass_Table* DATASEQ_TableNeeded(const QString& SndName);
  void DATASEQ_RenameSndTable(const QString& ALTDesc, const QString& ALTName);
  void DATASEQ_DeleteSndTable(const QString& ALTDesc);
  void DATASEQ_DeleteEmptySndTables();
  void DATASEQ_RemoveAll();
  void DATASEQ_UnloadData();
  QString DATASEQ_GetTypeGUIDByDesc(const QString& DSDescriptor) const;
  QString DATASEQ_GetTypeGUID(const QString& ASimpleSNDNAME) const;
  QString DATASEQ_GetUniplotParamDescription(const QString& SndDesc) const;
  QString DATASEQ_SetUniplotParamDescription(const QString& SndDesc, const QString& Description);
  QString DATASEQ_GetUniplotParamDescriptionHeader(const QString& SndDesc) const;
  QString DATASEQ_GetUniplotParamDescriptionStatusLine(const QString& SndDesc) const;
  bool DATASEQ_HasBlobs() const;
  static QString DATASEQ_CreateSndBlobString(const TVClass_Table* TheTab);
  static QString DATASEQ_CreateSndBlobString(const std::vector<const TVClass_Record*>& ARows);

  // ---- Data-sequence imports (vardok_object_dataseq_import.cpp) ----
  // Imports the filter's file: the ROST file set for the filter "ROSTSOND", else a
  // column, UniPlot or GeoVisual text. Nothing is written to the database here.
  void DATASEQ_Import(TVClass_DataSeqImportFilter* ImportFilter);
  void DATASEQ_ImportASCII(TVClass_DataSeqImportFilter* ImpFilter);
  // Gives every series of the filter its target table (raises 5601 in the mode that
  // refuses existing sequences).
  void DATASEQ_PrepareImport(TVClass_DataSeqImportFilter* ImportFilter);
  void DATASEQ_ImportROST(TVClass_DataSeqImportFilter* ImpFilter);
  bool DATASEQ_CanChangeRostBasis() const;
  // Adds the pair of WV sequences for another threshold.
  void DATASEQ_ChangeRostBasis(double NewBasis);

  // ---- SEP1 import and SEP export (vardok_object_sep.cpp) ----
  // Reads a SEP1 text with the object type's filter: 0 read, 1 no general data, 2 the
  // text ended before a line the filter needs, 3 no SEP layer table.
  qint32 IMPORT_ReadSEP1(const QStringList& a, const TSVO_SEPFltr* ImpFltr);
  // Moves the codes of the five coded fields of a layer record into the group fields.
  void IMPORT_RecodeSEPRecord(TVClass_Record* ARecord, const TVClass_TableStructure* TabDef);
  // Appends the object's SEP text: 0 written, 1 no general data, 2 no filter for the
  // object type, 3 no layer table (the header is written). A layer text that would need
  // record numbers above 999 raises instead of writing over-long keys.
  qint32 EXPORT_WriteSEPToStrings(QStringList& ResultStrings);

  // ---- WELL_ (vardok_object_well.cpp) ----
  bool WELL_HasVersions() const;
  QString WELL_GetStmTabDesc() const;
  QString WELL_GetFILTabDesc() const;
  qint32 WELL_GetFILTabType() const { return WELL_HasVersions() ? 31 : 8; }
  bool WELL_HasDesignTables(bool AIgnoreUnvisible) const;
  QString WELL_FindWellDesignTableDesc() const;
  bool WELL_HasData(bool& HasLockedINV) const;
  bool WELL_VersionHasMeasurements() const;
  void WELL_AddVersionNames(QStringList& List) const;
  qint32 WELL_GetVersionByName(const QString& VersionName) const;
  qint32 WELL_GetVersionByRecordCnt(qint32 ARecordNumber) const;
  QString WELL_GetVersionNameByDesc(const QString& Descriptor) const;
  bool WELL_CanAssignData(const QString& ASourceObjectType) const;
  qint32 WELL_CopyVersion(qint32 ACurrentVersion);
  qint32 WELL_DeleteVersion(qint32 AIntV);
  void WELL_LoadVersion(qint32 AVersion);
  void WELL_UpdateDataFromVersion(qint32 AVersionID, qint32 ASBActTabType);
  void WELL_CopyVersionRecords(qint32 AVersion, qint32 AVersionType, qint32 AWorkType);
  bool WELL_AssignVersionFields(qint32 AIntV, TVClass_Record* ARecord, const TVClass_TableStructure* AStructure);
  bool WELL_CheckINVIDs(const QString& RTDesc);
  bool WELL_FindFilterByInvID(const QString& SearchInvID, TVClass_Record*& AnFilDS,
                              TVClass_TableStructure*& FilTabDef) const;
  bool WELL_CheckFilters(TVClass_VardokObject* ImportObject);
  // A run-time copy of the versioned filter table shaped like the filter register; the caller frees it.
  std::unique_ptr<TVClass_Table> WELL_CreateFILREGTable(const TVClass_Table* SourceTable) const;
  void WELL_AssignData(TVClass_VardokObject* SourceObject);

  // ---- Object services (vardok_object_services.cpp) ----
  TObjectDataTables& ObjectDataTables() { return *FObjectDataTables; }
  void CacheDataTableStructures();
  // One column of the object's registry row; the column name must be a registry
  // column (else an empty value); an empty value without a parent database.
  QVariant LOCREG_GetFieldContent(const QString& AField_Name) const;
  void IMPORT_AssignObjectTypeVersions(TVClass_VardokObject* ADestinationObject,
                                       const TVClass_ObjectTypeDefinitions* ADestinationDefinitions,
                                       bool ClearSourceTableData);
  bool HALDEN_IsResultObject();

  // ---- Data-sequence types, units and read-only state (vardok_object_dataseq_types.cpp) ----
  // Lines "9 TAB name [>DS:name]" in the sorted order of the listing lines.
  void DATASEQ_AddTableNamesLV(QStringList& List) const;
  TVClass_FieldDef* DATASEQ_FindSystemValueFieldDef(const QString& ATypeGUID) const;
  QString DATASEQ_GetSystemValueFieldUnit(const QString& ADSDescriptor, const QString& AUnitSystem) const;
  void DATASEQ_PrepareUnitSystemStructure(TVClass_Table* ATable, const QString& ATypeGUID) const;
  // Typed sequences edit as reals in their type's unit, untyped ones as texts.
  void DATASEQ_PrepareEditStructure(TVClass_Table* ATable, const QString& DSDescriptor) const;
  QString DATASEQ_FindDataSequenceTypeDisplayName(TSVO_SndListType SndListType, const QString& DSName) const;
  bool DATASEQ_HasDataSequenceType(TSVO_SndListType SndListType, const QString& DSName) const;
  bool DATASEQ_IsReadOnly(const QString& ADescriptor) const;
  // The record's read-only rules, evaluated once and cached in the record.
  static TRecordReadOnlyType RECORD_CalculateReadOnlyCondition(TVClass_Record* ARecord);

  // ---- Rules of customer installations (vardok_object_customer_rules.cpp) ----
  // The symbol number of a general-data code (its dictionary's graphic), else the
  // content as a number; 0 for an empty or unknown field.
  qint32 GENDATA_GetSitePlanSymbol(const QString& FieldName, QString& SymbolDescription, qint32& SymbolOrder);
  // Whether the archive number "ARNUM" is unique in the project (true without a database).
  bool GENDATA_CHECK_WUMPARNUM(const QString& STMTabName, bool ExcludeLOCID);
  // The warnings after an edit; true when one was given (the dialog shows only where
  // a user interface is present).
  bool RUNTIME_SpecialWarningAfterEditAfterSave();
  bool RUNTIME_LocEditPELKA_SEP3() const;
  bool RUNTIME_LocEditPELKA() const;

  // ---- Table lists and displays (vardok_object_table_lists.cpp) ----
  // Version tables of SEP3 layer descriptions are named after their interpretation
  // group ("SV_V" + group); the first group only when AProvideSEP3ERST.
  QString TABLES_GetDisplayName(const TVClass_Table* ATable, bool AProvideSEP3ERST, QString& ADescriptor) const;
  // A ground-description borehole (the one of the detail after ":") or a plain layer table.
  TV_Vardok* TABLES_FindLayerDataClass(const QString& ADataSource) const;
  // Lines "image index TAB display name" with the table as object.
  void TABLES_AddVardokDrawClasses(TVardokStringList& List) const;
  bool TABLES_DrawVardokClass(const QString& Source, QPainter* DrawDC, const QRect& DestinationRectangle) const;
  void TABLES_BeforeDuplicateObject();
  void TABLES_RecodeInputCodes();
  // The field names (with their definitions as objects) and the long name of the sign field.
  QString TABLES_GetINVTabFieldNames(qint32 InvTabType, TVardokStringList& List, quint32 ABuildFieldListOptions,
                                     qint32 StartField) const;
  void TABLES_SetGridFldIndexes(const TVClass_TableStructure* TableStructure, TVClass_IDList* FldIndexes) const;
  void TABLES_SetGridFldIndexes(const QString& TableDesc, TVClass_IDList* FldIndexes) const;

  // ---- Unit systems, foundation analysis, ground descriptions, dynamic measurement data
  //      (vardok_object_units.cpp) ----
  // The values in the unit system (GUID); nothing for an empty name.
  void UNITSYSTEM_ConvertValues(const QString& AUnitSystem);
  void UNITSYSTEM_PrepareGraphicStructure(const QString& AUnitSystem);
  // The first record's values of the source fields that keep the last entered value
  // as a default go into the general-data fields of the same names.
  void HALDEN_SetCoords(const TVClass_Table* SourceTable);
  QString HALDEN_ConfigVersion() const;
  TVClass_UGL_ObjectGroundDescription* UGL_GroundDescription() const;
  bool UGL_Borehole_InvalidConfigFile() const;
  void UGL_AddDescriptionTypesListToSamples(QStringList& AList, const QString& AMesKennung) const;
  // IUGLVardokObject: the first structure of the kind, invisible ones included.
  QString TABLES_FindDataStructureDesc(qint32 ATableKind) const override {
    return TABLES_FindDataStructureDesc(ATableKind, false);
  }
  // A core structure added to the object's own type for graphic output.
  TVClass_TableStructure* OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(const QString& ATableDescriptor,
                                                                          const QString& ATableDisplayName,
                                                                          qint32 ATableType, qint32 ATableLanguage,
                                                                          qint32 ATableOptions) override;
  // The points with their records as the lines' objects.
  void INVID_PrepareINVIDs(qint32 AINVIDType, const QString& AFrameINVID, const QString& AINVArten,
                           const QString& FieldName, bool AINVArtenExcl, TVardokStringList& AINVIDList) override;
  void DYNMESDATA_BuildParameters(TVClass_VardokTree* Tree, TVClass_VardokTreeNode* ParentNode,
                                  quint32 BuildFieldListOptions, const QString& DataTableDesc) const;
  void DYNMESDATA_AddTableNames(QStringList& List) const;
  TVClass_Table* DYNMESDATA_FindTable(const QString& DataTableDesc) const;

  // ==== Object texts, layers, ground water and samples (vardok_object_macros.cpp,
  // vardok_object_translate.cpp, vardok_object_layers.cpp, vardok_object_layertexts.cpp,
  // vardok_object_gwater.cpp, vardok_object_samples.cpp) ====
  // Receiver of macro-parser messages.
  std::function<void(const QString&)> FOnParserMessage;

  // ---- TRANSLATE_: record-text macros and translation ----
  QString TRANSLATE_ExpandMacroText(const QString& TextMacro, qint32 TranslateLanguage, const QString& AUnitSystem,
                                    const TVClass_Record* TranslateRecord, const TVClass_TableStructure* TableStructure,
                                    const TLTO_CalculatedLocTypeVars* TheValueList, TSVO_TransOpts TransOpts,
                                    TVardokFieldType& ACalcVarType, const QString& AnInvid);
  QString TRANSLATE_GetFieldUnitText(const TVClass_TableStructure* TableStructure, const TVClass_Record* TranslateRecord,
                                     const TVClass_FieldDef* FieldDef, qint32 TranslateLanguage,
                                     const QString& AUnitSystem, const QString& AUnitFormat);
  QString TRANSLATE_RecordData(const QString& ATextMacro, qint32 a, const QString& AUnitSystem,
                               const TVClass_Record* ATranslateRecord, const TVClass_TableStructure* ATableStructure,
                               const TLTO_CalculatedLocTypeVars* ATheValueList, TVardokFieldType& ACalcVarType,
                               const QString& AnInvid, TSVO_TransOpts ATransOpts);
  QString TRANSLATE_RecordData(const QString& TextMacro, qint32 TranslateLanguage, const QString& AUnitSystem,
                               const TVClass_Record* TranslateRecord, const TVClass_TableStructure* TableStructure,
                               const TLTO_CalculatedLocTypeVars* TheValueList, TSVO_TransOpts TransOpts);
  QString TRANSLATE_RecordData(const QString& TextMacro, qint32 TranslateLanguage, const QString& AUnitSystem,
                               const TVClass_Record* TranslateRecord, const TVClass_TableStructure* TableStructure,
                               TSVO_TransOpts TransOpts);
  // IUGLVardokObject: the options as the bits of TSVO_TransOpts.
  QString TRANSLATE_RecordData(const QString& ATextMacro, qint32 ALanguage, const QString& AUnitSystem,
                               const TVClass_Record* ARecord, const TVClass_TableStructure* AStructure,
                               quint32 AOptions) override;
  QString TRANSLATE_GeneralData(const QString& TextMacro, qint32 TranslateLanguage, const QString& AUnitSystem,
                                const TLTO_CalculatedLocTypeVars* TheValueList, TVardokFieldType& CalcVarType,
                                const QString& AnInvid, TSVO_TransOpts TransOpts);
  QString TRANSLATE_GeneralData(const QString& TextMacro, qint32 TranslateLanguage, const QString& AUnitSystem,
                                TSVO_TransOpts TransOpts);
  QString TRANSLATE_GeneralData(const QString& TextMacro, qint32 TranslateLanguage, const QString& AUnitSystem,
                                const TLTO_CalculatedLocTypeVars* TheValueList, TSVO_TransOpts TransOpts);
  QString Translate_GeneralData(const QString& TextMacro, qint32 TranslateLanguage, const QString& AUnitSystem,
                                const QString& AnInvid, const TLTO_CalculatedLocTypeVars* TheValueList,
                                TSVO_TransOpts TransOpts);
  // Builds the layer's description and stores it in field GDescNr (-1: nothing happens).
  QString TRANSLATE_GenerateDescription(TVClass_Record* TranslateRecord, const TVClass_TableStructure* TableStructure,
                                        qint32 GDescNr, qint32 ActLayerID);
  void TRANSLATE_BuildParameters(const QString& TabDesc, TVClass_VardokTree* Tree, TVClass_VardokTreeNode* ParentNode,
                                 bool AddLocVars);
  void TRANSLATE_OnMacroText(TVardokTranslateCOREProducer* Sender, const QString& TagString,
                             const QStringList& TagParams, QString& ReplaceText);
  void FireParserMessage(const QString& AMessage);
  QString RUNTIME_CalcSimpleMacros(const QString& Macro);

  // ---- LAYERS_: layer tables and depth lookup ----
  QString LAYERS_FindTableDesc(const QString& APreviousTable) const;
  QString LAYERS_AutoFindTable() const;
  QString LAYERS_GetSEPTabDesc() const;
  QString LAYERS_GetDINFormDesc() const;
  bool LAYERS_IsDINFormularTabDesc(const QString& ADesc) const;
  void LAYERS_GetLayerBegEnd(const QString& TableDescriptor, const TVClass_Record* LayerRecord, double& DepthFrom,
                             double& DepthTo) const;
  QString LAYERS_GetMainFromTo(const TVClass_Table* Table, qint32 ActLayerId, const QString& ExtFld,
                               double& DepthFrom, double& DepthTo) const;
  QString LAYERS_GetMainFromTo(const QString& TableDesc, qint32 ActLayerId, const QString& ExtFld,
                               double& DepthFrom, double& DepthTo) const;
  TVClass_Record* LAYERS_GetRecordByDepth(const QString& TabDesc, double ADepth) const;
  qint32 LAYERS_GetLayerRecordPointers(const QString& TabDesc, bool WithSubs,
                                       std::vector<TVClass_Record*>& ResultRecords) const;
  static qint32 LAYERS_GetLayerComponents(const TVClass_Table* LayerTab, qint32 LayerIDFld, qint32 LayerID,
                                          qint32 LayerCntFld, std::vector<TVClass_Record*>& Comps);
  bool LAYERS_GetSubMinMax(const QString& TabDesc, qint32 ActLayerId, double& MinDepth, double& MaxDepth) const;
  bool LAYERS_RecordNeeded(const QString& ATabDesc, qint32 ARecordIndex, qint32 ALayerID, bool ADoInsert);
  void LAYERS_DeleteRecord(const QString& TableDescriptor, qint32 RecordIndex, qint32 LayerID);
  bool LAYERS_CheckLastDepth(const QString& TabDesc);
  // Rebuilds this object (a preview object of SourceObject's type) as one layer of
  // height LayerHeight (metres): the layer at RecordIndex of SourceObject's table
  // DataTableDescriptor, or of UGL_Layers for a ground description, drawn into the
  // table DrawTableDescriptor with its sub-layers or components rescaled.
  void LAYERS_LayerPreview_Change(TVClass_VardokObject* SourceObject, const QString& DataTableDescriptor,
                                  const QString& DrawTableDescriptor, const TVClass_UGL_Layers* UGL_Layers,
                                  qint32 RecordIndex, double LayerHeight);
  qint32 TABLES_SearchAndReplace(const QString& ATab, const QString& FieldName, const QString& ToSearch,
                                 const QString& ToReplace, bool& WasReadOnly, bool WithWildCard);
  void TABLES_InsertLink(qint32 LnkType, const QString& AInv, const QString& AInvT);

  // ---- LAYERS_: table lists, ground descriptions and depth selectors (vardok_object_layerlinks.cpp) ----
  void LAYERS_AddTableNames(QStringList& AList, bool AAddUGLDescriptionTypes) const;
  void LAYERS_AddTableNamesLV(QStringList& AList, bool AAddUGLDescriptionTypes) const;
  void LAYERS_UGL_GetMinMaxDepth(double& ATop, double& ABottom) const;
  void LAYERS_AddGroundUnitData(TVClass_Table* ADataTable, TVClass_Table* ADepthTable,
                                const QString& GroundUnitField) const;
  TVClass_TableStructure* LAYERS_IsDepthSelector(const TVClass_Selector* ASelector, QString& AUsedTableName) const;
  bool LAYERS_HasDepthSelection(const TVClass_PreSelection* PreSelection) const;
  bool LAYERS_CheckDepthSelection(const TVClass_PreSelection* PreSelection, double BottomDepth) const;
  void SVQ_GroundDescriptionPrepareTable(const QString& ADataSource, TVClass_Table* ALayerTable) const;

  // ---- LAYERS_: sign parts and layer texts ----
  void LAYERS_CalulateFieldSignParts(const TVClass_Record* LayerRecord, const TVClass_TableStructure* LayerStructure,
                                     qint32 FieldNr, TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz,
                                     const QString& DictionaryDesc, qint32 AnLangDrv, qint32 ATextTRC) const;
  void LAYERS_CalulateRecordSignParts(const TVClass_Record* LayerRecord, const TVClass_TableStructure* LayerStructure,
                                      qint32 ATrcDrv, qint32 ATextTRC, qint32 WhatSignUse, TWBO_GAnteile& GAnteile,
                                      TConsistencyRefs& Konsistenz) const;
  QString LAYERS_CalculateRecordNormText(const TVClass_Record* LayerRecord, const TVClass_TableStructure* LayerStructure,
                                         qint32 TranslateLanguage, qint32 WhatSignUse, bool MainComponentsOnly,
                                         bool LongText) const;
  QString LAYERS_CalculateRecordSpecialText(const TVClass_Record* LayerRecord,
                                            const TVClass_TableStructure* LayerStructure, qint32 ATrcDrv,
                                            quint32 SonderCode, qint32 WhatText) const;
  QString LAYERS_CalcMIRTTextDS(const TVClass_Record* LayerRecord, const QString& TabDesc, qint32 What,
                                qint32 ATrcDrv) const;
  static void LAYERS_GetMIRTSchichtInfo(const TVClass_Record* ARecord, const TVClass_TableStructure* Structure,
                                        bool& IsMIRTW, bool& IsMIRTK, bool& IsMIRTABF, bool& HasRegStrat);
  QString LAYERS_GetMIRTRegStratClassData(const QString& ChronoStrat, qint32& CodeCount, bool& AlterOK);
  QString LAYERS_GetSignLevelFieldNames(const QString& TabDesc, qint32 WhatSignUse) const;
  QString LAYERS_GetDefaultMacro(const QString& TableDesc, const QString& DataSourceDesc, qint32 AVarLanguage,
                                 qint32 WhatText) const;

  // ---- GWATER_: ground-water pictures ----
  bool GWATER_CalculatePictures(const QString& ADataSource, TSVO_GWaterPics& GWPics, qint32& DetectedDrawType);
  bool GWATER_GetHighestValue(const QString& GWTab, double& GW);
  qint32 GWATER_FindAutoCalculation() const;
  void GWATER_AddTableNames(QStringList& AList) const;

  // ---- SAMPLES_, HNM_, SVQ_ ----
  std::unique_ptr<TVClass_Table> SAMPLES_CreateSampleList(double Von, double Bis, const QString& SampleTypes);
  std::unique_ptr<TVClass_Table> SAMPLES_CreateSampleList(const QString& TableDescriptor, qint32 RecordIndex,
                                                          qint32 LayerID);
  bool SAMPLES_FindSampleByInvID(const QString& SearchInvID, TVClass_Record*& AnPRBDS,
                                 TVClass_TableStructure*& SampleTabDef) const;
  bool SAMPLES_GetSampleCondition(const QString& INVID, TVClass_Record*& SampleRecord, qint32& SMPCONDField,
                                  qint32& SMPCONDValue) const;
  QString SAMPLES_CreateDefaultTranslation() const;
  void HNM_AddTableNames(QStringList& List) const;
  void HNM_AddTableNamesLV(QStringList& List) const;
  // With AWaterWhenAsked the ground-water level is found when the run first needs it (for
  // callers that hand the information straight to a run); else it is filled in here.
  TVardokObjectLayerQueryInfo SVQ_GetLayerQueryInfo(const QString& LayerTableDesc, bool AWaterWhenAsked = false);
  bool SVQ_CalcVLQTexte(const QString& ATXFormel, const TSVO_LayerPics* ALayerPics, TSVO_LayerTexts& AResTxte);

  // ==== Edit checks, layer versions and full text, design profiles, data-sequence trees
  // (vardok_edit_object.cpp, vardok_object_layer_versions.cpp, vardok_object_layer_fulltext.cpp,
  // vardok_object_design_profiles.cpp, vardok_object_dataseq_trees.cpp) ====
  void Edit_ValidateLayerDepths(const TVClass_TableStructure* ValidateStructure, TVClass_Record* ValidateRecord,
                                const TVClass_IDList* Fields, TTV_ValidInfo& ValidInfo);

  // ---- LAYERS_: layer-description versions ----
  qint32 LAYERS_GetSVVersionCount() const;
  QString LAYERS_GetSVDescByVersionName(const QString& SVVersionName) const;
  QString LAYERS_GetVersionNameBySVDesc(const QString& Descriptor) const;
  TVClass_Record* LAYERS_FindLayerVersionMasterRecord(const QString& ADisplayDataSourceDesc,
                                                      QString& ALayerVersionDesc) const;
  TVClass_Record* LAYERS_FindLayerVersionMasterRecord(const QString& ADisplayDataSourceDesc) const;
  bool LAYERS_SEP3SchichtVersionIsERST(qint32 AVersion) const;
  bool LAYERS_TableHasIntKlassen(qint32 AnSvzID) const;
  void LAYERS_SetIntGruppe(qint32 AnSvzID, const QString& AnIntGrp);
  qint32 LAYERS_CopyVersion(qint32 ActVersion, qint32& VersionRecordIndex);
  QString LAYERS_AddSourceVersion(TVClass_VardokObject* ASourceVardokObject, const QString& AVersionDesc);
  qint32 LAYERS_QUSP_AssignVersion(TVClass_VardokObject* SourceVardokObject, const QString& AVersionCode,
                                   bool ACopyLayers);
  void LAYERS_RemoveVersions(const QStringList& ARemoveLayerVersions);
  QString LAYERS_GetBestPLOV2() const;

  // ---- LAYERS_: full text and syntax check ----
  // TheText is appended to; MainTabDef and SubTabDef (both or none) receive the
  // editor's column layout.
  void LAYERS_CreateFullText(const QString& TabDesc, QStringList& TheText, qint32 MaxFields, bool ForSEPExport,
                             QChar DecSep, bool& HasComponents, TVClass_TableStructure* MainTabDef,
                             TVClass_TableStructure* SubTabDef);
  void LAYERS_CreateFullTextEditor(const QString& TabDesc, QStringList& TheText, QChar DecSep, bool& HasComponents,
                                   TVClass_TableStructure* MainTabDef, TVClass_TableStructure* SubTabDef);
  void LAYERS_CreateFullTextSEPExport(const QString& TabDesc, QStringList& TheText);
  void LAYERS_UpdateFullText(const QString& TabDesc, const QStringList& TheText);
  // The index of the last record with an error (the first one without a log); -1 when none.
  qint32 LAYERS_CheckSyntax(TVClass_Table* ALayerTable, QStringList* ErrorLog);

  // ---- DATASEQ_: parameter trees, summary table and formulas ----
  void DATASEQ_BuildParameters(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParentNode,
                               quint32 ABuildFieldListOptions, const QString& AUnitSystem);
  void DATASEQ_BuildSampleParameters(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParentNode,
                                     QString& APrbInvTypeDesc);
  void DATASEQ_BuildLayerParameters(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParentNode);
  void TABLES_AddFieldNames(const QString& TableDescriptor, TVClass_VardokTree* Tree, TVClass_VardokTreeNode* ParentNode,
                            quint32 BuildFieldListOptions, const QString& Prefix);
  void TABLES_AddFieldNames(qint32 TableType, TVClass_VardokTree* Tree, TVClass_VardokTreeNode* ParentNode,
                            quint32 BuildFieldListOptions, const QString& Prefix);
  void TABLES_AddTableNamesImages(TVardokStringList& AList, const QList<qint32>& ATabs) const;
  // A new table (the caller owns it): depth columns, then one value column per name.
  std::unique_ptr<TVClass_Table> DATASEQ_CreateSummaryTable(const QStringList& ASndNames, const QString& AUnitsystem);
  std::unique_ptr<TVClass_Table> DATASEQ_CreateSummaryTable(bool AWithData, const QString& AUnitsystem);
  void DATASEQ_FillSummaryTable(const QStringList& SndNames, TVClass_Table* SummaryTable);
  void DATASEQ_AddSNDToSummaryTable(const TVClass_Table* OriginalTable, TVClass_Table* SummaryTable,
                                    qint32 AFieldIndex);
  // "$target[format]$ = expression": the target sequence computed at every depth of the
  // sequences the expression names.
  void DATASEQ_CalculateFormula(const QString& Formula);

  // ---- DATASEQ_: design profiles ----
  void DATASEQ_PrepareDesignProfileEditTable();
  void DATASEQ_PrepareDesignProfileTable(const QString& ProfilName);
  void DATASEQ_CreateDesignProfile(const QString& ProfilName, TSVO_DesignProfilType DesignProfilType);
  void DATASEQ_DeleteDesignProfile(const QString& ProfilName);
  void DATASEQ_RenameDesignProfile(const QString& AProfilName);
  // The edit table of design profiles; nil before it was prepared.
  TVClass_Table* DATASEQ_DesignProfileEditTable() const;

  // ---- Record formulas (vardok_object_formulas.cpp) ----
  // GUIDs, built-in and configured formulas of one record, or of every record in
  // order when AEditRecord is nil. AFieldIndex: the changed field (-1: none).
  // Field indexes written are added once to ACalculatedFields (may be nil).
  void TABLES_CalculateRecordFormulas(TVClass_Table* AEditTable, TVClass_Record* AEditRecord, qint32 AFieldIndex,
                                      TVClass_IDList* ACalculatedFields,
                                      TFormulaCalculationOptions AFormulaCalculationOptions);
  // The general data and then every other data table that holds no class data.
  void TABLES_CalculateObjectFormulas(TFormulaCalculationOptions AFormulaCalculationOptions);
  void TABLES_CalculateHardCodedRecordFormulas(TVClass_Table* EditTable, TVClass_Record* EditRecord,
                                               TVClass_IDList* CalculatedFields,
                                               TFormulaCalculationOptions FormulaCalculationOptions);
  // The combined general-data structure of the object type, into Structure.
  void GENDATA_BuildTableStructure(TVClass_TableStructure* Structure) const;
  // The user name of the parent database's connection settings; empty without one.
  QString DatabaseUserName() const;

  // ---- Run-time members ----
  QString CreateDate;
  qint32 LocRegOptions = 0;
  bool DataSeqDataLoaded = false;
  bool LocRegUpdate = false;
  bool LastLayerDepthChecked = false;
  QString FVOMClassName;
  TLTO_TabSet FLoadedTableTypes;
  QString FLoadSingleTableDescriptor;
  qint32 FLoadSingleTableRecordID = 0;
  bool FAnyDataChangeDetected = false;
  QString REM_LoadTK25, REM_LoadARFACHExt, REM_LoadARNUM;
  double REM_CurrentXCoord = 0, REM_CurrentYCoord = 0, REM_CurrentZCoordB = 0;
  bool REM_PELKA_CalcGemError = false;

 private:
  void ReadLegacyObject(TVardokStream& S);
  TVClass_Tables* CategorieTablesNeeded(TCategorieTableType ACategorie);
  TVClass_TableStructure* CategorieDetailStructure(TCategorieTableType ACategorie) const;
  // A new version table of the category in ASet, with a copy of the detail structure AStructure.
  TVClass_Table* NewTempTable(TVClass_Tables& ASet, const TVClass_TableStructure& AStructure,
                              TCategorieTableType ACategorie, qint32 AVersion, const QString& AName) const;
  // Makes the empty piezometer version tables still waiting for their first access.
  void FillWaitingPiezometerTables() const;
  // True, the tables left waiting, when the piezometer set would be its nine tables made
  // new and left empty; the set itself is there.
  bool PiezometerTablesCanWait();
  void AssignTableStructure(TVClass_Table* ATable, const QString& ADescriptor,
                            const TVClass_TableStructure* AStructure);

  std::unique_ptr<TObjectDataTables> FObjectDataTables;
  std::unique_ptr<TObjectDetailTables> FObjectDetailTables;
  TV_Vardok* FObjectTypeDefinitionsCacheHolder = nullptr;
  std::array<std::unique_ptr<TV_Vardok>, CategorieTableTypeCount> FCategorieTables;
  // Fills the data-sequence version tables still waiting for their lines.
  void FillWaitingSequenceTables() const;
  void DropWaitingSequenceTables();
  struct TWaitingSequenceTable {
    TVClass_Table* Table = nullptr;
    qint32 SequenceID = 0;
    QString Text;
    // The record id of the first row, the next ones counting on; 0: the line numbers.
    qint32 FirstID = 0;
    std::shared_ptr<const TSequenceLines> Lines;  // as TLoadedSequenceText::Lines
  };
  std::vector<TLoadedSequenceText> FLoadedSequenceTexts;
  // Filled on first access, also through const access: readers of one object on
  // several threads meet at the lock.
  mutable std::vector<TWaitingSequenceTable> FWaitingSequenceTables;
  mutable std::atomic<bool> FSequenceTablesWaiting{false};
  mutable std::recursive_mutex FSequenceTablesLock;
  // An object without piezometer rows gets its nine empty version tables when they are
  // first asked for: most reads never ask, and each is a copy of the detail structure.
  // Through const access too, so readers on several threads meet at the lock.
  mutable std::atomic<bool> FPiezometerTablesWaiting{false};
  mutable bool FPiezometerTablesFilling = false;
  mutable std::recursive_mutex FPiezometerTablesLock;
  std::unique_ptr<TV_Vardok> FEditDesignProfileTable;  // a TVClass_Table
};

// Whether the rows are in ascending order by the numeric values of the field
// AField1 and then AField2 (-1: none); sorting such a table changes nothing.
bool TableRowsInNumericOrder(const TVClass_Table* ATable, qint32 AField1, qint32 AField2 = -1);

// The option bits of a text translation (bit n: option n) as an option set.
TSVO_TransOpts TransOptsFromBits(quint32 ABits);

// The structure descriptor and table type of a table structure.
QString StructureDesc(const TVClass_TableStructure* AStructure);
qint32 StructureType(const TVClass_TableStructure* AStructure);
