#pragma once
// TVClass_ObjectTypeDefinitions: the object-type metadata of one context: the
// object types (child 1) and the table structures their core tables use (child 2).
// One system-wide instance is loaded from "LTPDEF.SYS" at core start; every
// database and object cache holds its own. All other code asks it which object
// types exist and which structure an object type uses for a table kind or name.
//
// Descriptors compare ignoring case. Lookups by descriptor go through case-folded
// indexes of the object types and core structures; the indexes are rebuilt after
// each load and whenever an object they were built from changed (the framework's
// watched-change count), so they never answer for a changed list.
//
// Run-time parts (run-time variables, variable formulas, ground-water
// calculations, derived structures, the negative-values flags) are rebuilt after
// every load and removed before every store and comparison.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/persistent/tv_vardok.h"
#include "model/objecttypes/object_type.h"

class TGISLayer;
class TVClass_ObjectTypes;
class TVClass_FieldDefs;
class TVClass_FieldDef;
class TVClass_IDList;
class TVClass_ObjectTypeVars;
class TVClass_ObjectTypeVar;
class TVClass_ObjectTypeVersionOptionSets;
class TVardokStringList;
class TVE_CustomListViewHandler;
class TVClass_VardokTree;
class TVClass_VardokTreeNode;
class TVClass_StringList;
class TVClass_CalcFormula;
class TVClass_TableStructure;
class TVClass_TableStructures;
class TVClass_InputMaskRegistration;
class TVClass_Mask;
enum TActionType : quint8;

enum TObjectEditorType : quint8 {
  NoEditor = 0,
  GenDataGrid_Editor,
  GenData_Editor,
  Layer_Editor,
  Sample_Editor,
  Well_Editor,
  DataSeq_Editor,
  Pumpingtest_Editor,
  One2N_Editor,
  ObjectLink_Editor,
  DynMesData_Editor,
  GWSingle_Editor,
};

class TVClass_ObjectTypeDefinitions : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_ObjectTypeDefinitions, TV_Vardok)

 public:
  enum : quint8 { pidObjectTypes = 1, pidJSONExportCoreStructures = 2 };

  // Set by the stored-objects layer.
  QString LastCreatedObjectType;
  // Receives the texts of LogMsg.
  std::function<void(const QString&)> OnLogMsg;

  // ---- Overrides ----
  void InitProperties() override;
  // Negative-values flags, run-time variables, structure conversion, ground-water
  // calculations and variable formulas, then the lookup indexes.
  void AfterInitProperties() override;
  // The store form holds no run-time content.
  void BeforeTVStore() override;
  void AfterTVStore() override;
  void BeforeCompare() override { BeforeTVStore(); }
  void AfterCompare() override { AfterTVStore(); }
  void Aftercompare() { AfterCompare(); }
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  void LoadVardokClassFromStream(TVardokStream& S) override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  bool CanDeleteCollectionItem(TV_Vardok* Item, QString& MessageText) override;
  // A structure about to be deleted leaves the core table names of every object type.
  void BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) override;
  void AfterDeleteCollectionItem(qint32 /*ItemClassGUID*/) override {}
  void GetClipboardInfo(TV_VardokClass ClipboardClass, TTV_ClipboardInfo& ClipboardInfo) override;
  // An object type's translation language.
  qint32 GetChildClassLanguageID(TV_Vardok* AClass) const override;

  // ---- File ----
  // Writes folder + "LTPDEF.SYS" (the folder ends with a path delimiter).
  void SaveUpdates(const QString& AFolder);

  // ---- Object types ----
  TVClass_ObjectTypes* ObjectTypes() const;
  // The core structures (a TVClass_TableStructures).
  TV_Vardok* JSONExportCoreStructures() const;
  qint32 ObjectTypeCount() const;
  TVClass_ObjectType* ObjectTypeAt(qint32 Index) const;
  // Appends a new object type with the descriptor.
  TVClass_ObjectType* AddObjectType(const QString& ADescriptor);
  // Copies the object type ADescriptor of ASource with its core structures unless the
  // type is here already (then that one is answered). A structure of the same descriptor
  // here stays, or with AUpdate is replaced (a main data-sequence register is never
  // replaced by another one); with ARemoveSystemData the copied structures carry no
  // plausibility rules and no calculated-field formulas, without AWithInputAids no field
  // dependencies and code-scan settings (an installation leaves those out; a stored
  // object's own copy edits with them). Then the structures are checked, the ground-water
  // calculations detected and the variable formulas prepared. Nil when ASource has no such
  // type (object_type_definitions_copy.cpp).
  TVClass_ObjectType* AddObjectType(const TVClass_ObjectTypeDefinitions* ASource, const QString& ADescriptor,
                                    bool AUpdate = false, bool ARemoveSystemData = true, bool AWithInputAids = true);
  TVClass_ObjectType* FindObjectType(const QString& ADescriptor, bool ACheckCreate = false) const;
  // How often the indexes of types and core structures by descriptor were built: once
  // per change of what they are read from.
  quint64 LookupIndexBuilds() const {
    std::lock_guard<std::mutex> lock(FIndexLock);
    return FLookupIndexBuilds;
  }
  bool HasObjectType(const QString& ADescriptor, bool ACheckCreate = false) const {
    return FindObjectType(ADescriptor, ACheckCreate) != nullptr;
  }
  bool HasObjectTypes() const { return ObjectTypeCount() > 0; }
  QString ObjectTypeDisplayNameIPLocalized(const QString& ADescriptor) const;
  QString ObjectTypeDisplayNameUILocalized(const QString& ADescriptor) const;
  bool ObjectTypeIsDocumentDescription(const QString& ADescriptor) const;
  bool ObjectTypeIsGraphicAttribute(const QString& ADescriptor) const;
  bool ObjectTypeHasDynamicUnits(const QString& ADescriptor) const;
  bool ObjectTypeHasNoDeleteRecordFlags(const QString& ADescriptor) const;
  void ObjectTypeInputCategoryInfo(const QString& ADescriptor, QString& ACategory, QString& AName) const;
  bool ObjectTypeNeedLink(const QString& ADescriptor, QString& ALinkStructure, QString& AInvType) const;
  void GetLinkedObjectTypes(const QString& ADescriptor, QStringList& AList) const;
  // Names (with " [descriptor]" when asked) of the types having both option bits
  // (-1: no test); AOnlyTypes: empty, "$VLQTYPES" or a comma-separated descriptor list.
  void GetObjectTypeNames(TVardokStringList& AList, qint32 AOptionBit1, qint32 AOptionBit2,
                          bool AAddDescriptor, const QString& AOnlyTypes) const;
  void GetObjectTypeNames(TVardokStringList& AList, const QString& AOnlyTypes) const {
    GetObjectTypeNames(AList, -1, -1, true, AOnlyTypes);
  }
  qint32 CountObjectTypes(qint32 AOptionBit1, qint32 AOptionBit2 = -1) const;
  bool HasADCTypes() const { return CountObjectTypes(7) > 0; }
  bool HasVLQTypes() const;
  QString GetObjectTypesByTabList(const QStringList& ATables, QStringList* AObjectTypes,
                                  qint32 AFirstTable, bool AMustHaveAll) const;
  TVClass_ObjectType* FindObjectTypeByTable(const QString& ATableDescriptor) const;
  QString FindObjectTypeDescByTable(const QString& ATableDescriptor) const;
  void GetObjectTypesWithGeometryTable(QStringList& AList) const;

  // ---- Structures (kind -1: any kind) ----
  qint32 CoreStructureCount() const;
  TV_Vardok* CoreStructureAt(qint32 Index) const;
  TV_Vardok* AddCoreTableStructure(const QString& ADescriptor);
  TV_Vardok* FindDefinitionsCoreStructure(const QString& ADescriptor) const;
  bool HasDefinitionsCoreStructure(const QString& ADescriptor) const {
    return FindDefinitionsCoreStructure(ADescriptor) != nullptr;
  }
  TV_Vardok* FindDefinitionsDataStructure(const QString& ADescriptor) const;
  // The core structures, then every object type's derived structures.
  std::vector<TV_Vardok*> DefinitionsDataStructures() const;
  // The type's core structures in table-name order (names without structure
  // skipped), of one kind.
  std::vector<TV_Vardok*> ObjectTypeCoreStructures(const QString& AObjectType, qint32 AKind = -1) const;
  // The same followed by the type's derived structures.
  std::vector<TV_Vardok*> ObjectTypeDataStructures(const QString& AObjectType, qint32 AKind = -1) const;
  // The kind scan: the last main table of the kind, else the first; an invisible
  // structure (with AIgnoreInvisible) or one whose Tab_Opt differs from AOption
  // (not -1) ends the scan.
  TV_Vardok* FindObjectTypeCoreStructure(const QString& AObjectType, qint32 AKind,
                                         bool AIgnoreInvisible = false, qint64 AOption = -1) const;
  TV_Vardok* FindObjectTypeDataStructure(const QString& AObjectType, qint32 AKind,
                                         bool AIgnoreInvisible = false, qint64 AOption = -1) const;
  QString FindObjectTypeCoreStructureDescriptor(const QString& AObjectType, qint32 AKind) const;
  QString FindObjectTypeDataStructureDesc(const QString& AObjectType, qint32 AKind,
                                          bool AIgnoreInvisible = false, qint64 AOption = -1) const;
  TV_Vardok* FindObjectTypeCoreStructure(const QString& AObjectType, const QString& AStructure) const;
  // "->SMPSND"/"->MESSND" and the prefixes "ABRT", "SOND", "SV_V", "HNMT" with a
  // number select a kind; else the structure of that descriptor.
  TV_Vardok* FindObjectTypeDataStructure(const QString& AObjectType, const QString& AStructure) const;
  // Appends copies of the type's core structures to a TVClass_TableStructures.
  void FindObjectTypeCoreStructures(const QString& AObjectType, TV_Vardok* AStructures,
                                    bool ASkipDuplicates) const;
  void RemoveObjectTypeCoreStructures(qint32 AKind);
  void ListGroundDescriptionStructures(QStringList& AList) const;
  void SetIsNegativeAllowedFlag(bool AValue);
  bool ObjectType_HasLayerVersions(const QString& AObjectType) const;
  bool ObjectType_HasLayerComponents(const QString& AObjectType, const QString& ATable) const;
  bool ObjectType_AllowEditor(const QString& AObjectType, TObjectEditorType AEditor) const;
  // The layer table of a type for the layer-data request: kind 19 when the type
  // has layer versions and an interval is asked for, kind 18 when it has layer
  // versions, else kind 2; empty when none.
  QString ObjectType_LayerTableDescriptor(const QString& AObjectType, bool AInterval) const;

  // ---- Investigation types ----
  void GetObjectTypeInvTypes(const QString& AObjectType, QStringList& AList) const;
  void GetAllInvTypes(QStringList& AList) const;
  void GetObjectInvTypes(const QStringList& AObjectTypes, QStringList& AList) const;
  bool ObjectTypeHasInvType(const QString& AObjectType, const QString& AInvType) const;
  TV_Vardok* FindInvTypeStructure(const QString& AInvType) const;
  QString FindObjectTypeDescriptorForInvType(const QString& AInvType) const;
  qint32 GetRegisterType(const QString& AInvType) const;

  // ---- Layer queries ----
  bool HasLayerQueryObjectTypes() const;
  QString GetLayerQueryTableDescriptor(const QString& AObjectType) const;
  TV_Vardok* GetLayerQueryTableStructure(const QString& AObjectType) const;


  // ---- Structure check and run-time parts ----
  // Converts the old structures "DINT4022" and "SSGSTDT1".
  void CheckStructureUpdate();
  void GWater_DetectCalculations();
  bool Well_HasVersions(const QString& AObjectType) const;
  void Well_PrepareVersions(const QString& AObjectType, bool AUseDerivedStructures);
  QString GroundDescription_GetObjectStructureDescriptor() const;
  bool GroundDescription_HasObjectStructure() const {
    return !GroundDescription_GetObjectStructureDescriptor().isEmpty();
  }
  bool GroundDescription_Exists(const QString& AObjectType) const;
  QString GroundDescription_GetSelection(const QString& ASelection) const;
  QString FindObjectTypeDescriptorByGenDataStructureDesc(const QString& AStructure) const;
  bool GeneralDataGridAllowed(const QString& AObjectType) const;
  // The type's kind-1 structure with the fields of its other kind-1 structures,
  // named after the type.
  void GeneralDataBuildTableStructure(const QString& AObjectType, TV_Vardok* AStructure) const;
  void InitalizeInputCategories();
  // Frees the loaded ground-description configurations and loads those of the
  // ground-description structures from the folder; one failing load is skipped.
  void GroundDescription_LoadConfigs(const QString& AFolder) const;
  // On a database's definitions: variables and display names of the types, display
  // names, edit-once code fields and field texts and views of the structures taken
  // over from the system definitions.
  void AddSystemObjectTypeParameters();
  // On a database's definitions: the type is older than the system's and one of the
  // system type's structures is missing here, has other options or differs in a field.
  bool ObjectType_StructureNeedsUpdate(const QString& AObjectType) const;
  bool CheckObjectTypeConditions(const TVClass_StringList* AConditions) const;
  // The formulas that compute object variables into their target fields, rebuilt
  // for every core structure.
  void LocVar_PrepareFormulas();
  // The structure (and field, when it exists) a variable's display name names:
  // "TABLE.FIELD" a core structure of the type, else a field of its kind-1 table.
  TV_Vardok* LocVar_FindTargetField(const QString& AObjectType, const QString& ATarget,
                                    TVClass_FieldDef** AField) const;
  // The field name a target text names (upper case, after its first ".").
  static QString LocVar_FindTargetFieldName(const QString& ATarget);
  // "$VORE(Method=GetPointValue ...)$" for the "%VORE_GETPOINTVALUE" macros.
  static QString LocVar_ConvertVOREMacros(const QString& AFormula);
  // A run-time formula on the structure: flag 2 overwrite on creation only, flag 1
  // overwrite, flag 4 without text and macro translation. Nil without a structure.
  static TVClass_CalcFormula* LocVar_AddFormula(TV_Vardok* AStructure, const QString& ADestination,
                                                const QString& AFormula, qint32 AFlags);
  // Formulas built in for particular customer object types (none in this system).
  void LocVar_AddBuiltInFormulas(const QString& AObjectType);

  // ---- Variables ----
  void AddRuntimeObjectTypeVars();
  void DeleteRuntimeObjectTypeVars();
  TVClass_ObjectTypeVars* FindObjectTypeVars(const QString& AObjectType) const;
  TVClass_ObjectTypeVar* FindObjectTypeVarByDescriptor(const QString& AObjectType,
                                                       const QString& AVarDescriptor) const;
  TVClass_ObjectTypeVar* FindObjectTypeVarByType(const QString& AObjectType, qint32 AVarType) const;
  bool GetObjectTypeVarValueByType(const QString& AObjectType, qint32 AVarType, QString& AValue) const;
  bool FindObjectTypeVarDefs(const QString& AObjectType, const QString& AVarDescriptor, qint32& AVarType,
                             QString& AValue) const;
  bool GetObjectTypeVarInfoByTypeAndValue(const QString& AObjectType, qint32 AVarType, const QString& AValue,
                                          QString& ADescriptor, QString& ADisplayName) const;
  void AddObjectTypeVarsToList(const QString& AObjectType, qint32 AVarType, qint32 AValue,
                               QStringList& AList) const;
  void GetSpecialObjectTypeVarList(const QString& AObjectType, qint32 AVarType1, qint32 AVarType2,
                                   QStringList& AList) const;
  // The ORDER BY text of the table's sort-order variable (type 27, the last one
  // wins), only when it is a plain field list of the table: each item a field of
  // the structure with an optional ASC or DESC. Anything else is refused (empty)
  // and logged, so no stored text reaches SQL unchecked.
  QString GetObjectTypeVarsSQLOrder(const QString& AObjectType, const QString& ATable) const;
  QList<qint32> GetTabSetForObjectTypeVar(const QString& AObjectType, const QString& AValue) const;
  TVClass_ObjectTypeVar* FindMesEditObjectNameVar(const QString& AObjectType, quint8 ARegisterType) const;
  static void GetPoolAndTabVar(const QString& AVariable, QString& APool, QString& ATableVar);
  qint32 ObjectType_CountGWCalcTables(const QString& AObjectType) const;
  QString ObjectType_GetGWSingleTableDesc(const QString& AObjectType) const;
  void LoadDataSequenceTypes();
  TVClass_DataSequenceTypesHolder* GetDataSequenceTypesHolder(const QString& AObjectType) const;
  bool HasObjectTypeDataSequenceTypes(const QString& AObjectType) const;
  bool OBJECTTYPES_HasSystemDataType(const QString& ADataType) const;
  bool NeedsENISO0002FILUpdate() const;
  QString GetHExtHint() const;
  bool RenameField(const QString& ATable, const QString& AOldName, const QString& ANewName);
  void ResetGeneralDataDefaults(TVClass_ObjectTypeDefinitions* ADestination) const;
  void ObjectType_ChangeTableDescriptor(const QString& AOld, const QString& ANew, bool AKeepOld);
  bool ObjectType_GeneralDataVardokClass(const QString& AObjectType, QString* AStructure = nullptr) const;
  bool ObjectType_Identical(const QString& AObjectType, const TVClass_ObjectTypeDefinitions* AOther) const;
  // Lines name=value: the target field of each line takes a copy of the source field.
  void UserSQLFieldMapping(const QString& AMapping, TV_Vardok* AStructure) const;

  // ---- Structure check against the system tables ----
  // Every core structure must begin with the fields of the system structure of
  // its table kind; 1919 wraps the first failure.
  void CheckObjectTypeStructures();

  // ---- Table and field lists ----
  // Options of AddTableNames (bits of TLTO_BuildTableListOptions).
  enum TLTO_BuildTableListOption : quint8 {
    lbtlo_ExcludeUnvisible = 0,
    lbtlo_AddImageIndex = 1,
    lbtlo_OnlyCalculatedTables = 2,
    lbtlo_LocalizeIPName = 3,
    lbtlo_LocalizeUIName = 4,
    lbtlo_UGL_AddDescriptionTypes = 5,
    lbtlo_CoreTablesOnly = 6,
    lbtlo_Descriptor = 7,
  };
  // One entry per structure of the kinds (a list of kinds; empty: none) that passes
  // the options: "name [descriptor]", the image index and a tab in front, or the
  // descriptor alone; the structure as the entry's object. An empty object type
  // lists the structures of the whole definitions.
  void AddTableNames(const QString& AObjectType, TVardokStringList& AList, const QList<qint32>& AKinds,
                     quint32 AOptions) const;
  qint32 CountTables(const QString& AObjectType, const QList<qint32>& AKinds, quint32 AOptions) const;
  qint32 CountGeneralDataCoreTables(const QString& AObjectType) const {
    return CountTables(AObjectType, {1}, 1u << lbtlo_CoreTablesOnly);
  }
  // Main tables first, then "LOCREG", then the other tables, each as prefix + "_LOC_" + descriptor.
  void AddQueryObjectTypeTables(const QString& AObjectType, TVardokStringList& AList, const QList<qint32>& AKinds,
                                const QString& APrefix) const;
  TVClass_FieldDef* FindGeneralDataField(const QString& AObjectType, const QString& AField) const;
  // ---- Field lists and parameter trees (object_type_parameters.cpp) ----
  // The field names of the data structure of ATable (nothing when there is none),
  // as the field list gives them; AObjects receives the definitions.
  void GetFieldNamesExt(const QString& ATable, QStringList& AList, QList<TVClass_FieldDef*>* AObjects,
                        quint32 AOptions, const QString& APrefix = QString(), qint32 AFirst = -1,
                        qint32 ALast = -1) const;
  // The field names of the object type's tables of the kinds, each name once, sorted
  // (case ignored), appended with their definitions.
  void GetFieldNamesExt(const QString& AObjectType, const QList<qint32>& AKinds, TVardokStringList& AList,
                        quint32 AOptions, qint32 AFirst) const;
  void ListViewUI_GetFieldNamesExt(TVE_CustomListViewHandler* AHandler, const QString& AObjectType,
                                   const QList<qint32>& AKinds, quint32 AOptions,
                                   qint32 AFirst) const;
  // The parameter tree of an object type (or of all object types): tables, the
  // summary of general data, calculated parameters and special depth fields.
  void BuildObjectTypeParameters(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParent,
                                 const QString& AObjectType, const QString& ATable, qint32 AVarType1,
                                 qint32 AVarType2, quint32 AOptions,
                                 const QString& ASpecialPrefix) const;
  // The investigation type of the object type's table of the kind (empty without
  // one); with lbtvo_AddInvTables also the parameter trees of that register.
  QString BuildInvTypeParameters(TVClass_VardokTree* ATree, const QString& AObjectType, qint32 AKind,
                                 quint32 AOptions) const;
  // The extended project manager: the dictionary "G1GEOZON" is registered and the
  // database configuration asks for the geotechnical project dialog.
  bool HasKRELMEProjectManager() const;
  // Sorted names with descriptors for a list view (the filters of GetObjectTypeNames).
  void ListViewUI_GetObjectTypeNames(TVE_CustomListViewHandler* AHandler, qint32 AOptionBit1, qint32 AOptionBit2,
                                     const QString& AOnlyTypes) const;
  void ListViewUI_GetObjectTypeNames(TVE_CustomListViewHandler* AHandler, qint32 AOptionBit1,
                                     const QString& AOnlyTypes) const {
    ListViewUI_GetObjectTypeNames(AHandler, AOptionBit1, -1, AOnlyTypes);
  }
  void ListViewUI_GetObjectTypeNames(TVE_CustomListViewHandler* AHandler, const QString& AOnlyTypes) const {
    ListViewUI_GetObjectTypeNames(AHandler, -1, -1, AOnlyTypes);
  }
  // The fields layer queries may use: the configuration's variables for a ground
  // description, else the dictionary fields of each layer-query type's table
  // (from the third on), prefixed with the object type.
  void GetLayerQueryFields(QStringList& AList) const;
  // Whether every core structure of the type has been checked against the database.
  bool ObjectTypeStructuresPhysicalChecked(const QString& AObjectType) const;
  // ---- Input masks, structure merging (object_type_masks.cpp) ----
  // Same-named fields of existing core structures are overwritten; nothing is added.
  void InsertStructures(const TVClass_TableStructures* AStructures);
  // Core structures of the same descriptor take the source's parameter views and units.
  void UpdateParameterViews(const TVClass_ObjectTypeDefinitions* ASource);
  // Whether a mask list of an object type (or core structure) of these definitions holds the mask.
  bool NeedMask(const QString& AMask) const;
  void RemoveNeededInputMasksFromList(QStringList& AMasks) const;
  // The masks registered for the object type's core structures and the type
  // itself; mirrored into the destination's mask lists when one is given.
  void CollectObjectTypeMasks(const QString& AObjectType, QStringList& AList,
                              const TVClass_InputMaskRegistration& ASource,
                              TVClass_InputMaskRegistration* ADestination) const;
  // Copies the masks' files (".GBM") and registration items and saves the destination.
  void CopyObjectTypeMasks(const QString& AObjectType, const TVClass_InputMaskRegistration& ASource,
                           TVClass_InputMaskRegistration& ADestination, const QString& ASourceFolder,
                           const QString& ADestinationFolder) const;
  // Binds the mask's edit items to the field definitions of the linked table (or
  // of the object type's general data).
  void PrepareMaskEditFieldDefInfo(const QString& ALink, TVClass_Mask* AMask) const;
  // Loads the masks registered for the core structures; a failing mask is skipped.
  void PreLoadInputMasks() const;
  // The dictionary input types of the structure's fields from its masks, then the
  // fields' validation options.
  void PrepareMaskDictionaryDisplayType(TVClass_TableStructure* AStructure) const;
  // A new core structure with the fields LOCID and RECID for graphic output.
  TV_Vardok* AddStructure_PrepareForGraphic(const QString& AObjectType, const QString& ADescriptor,
                                            const QString& ADisplayName, quint16 AKind, quint16 ALanguage,
                                            quint32 AOptions);

  // ---- Formulas and table rules ----
  // The formulas of a core structure, or of the kind-1 core structures of an
  // object type, filtered by the calculation options (TFormulaCalculationOptions bits).
  bool GetObjectFormulas(const QString& ADescriptor, quint32 AOptions, TV_Vardok* ADestination) const;
  bool HasObjectFormulas(const QString& ADescriptor, quint32 AOptions) const;
  bool ObjectType_HasFormulas(const QString& AObjectType) const;
  bool GetObjectPlausibilities(const QString& ADescriptor, TV_Vardok* ADestination) const;
  bool GetObjectFieldDependencyDefs(const QString& ADescriptor, TV_Vardok* ADestination) const;
  // The code-scan settings of the system definitions' structure, when this
  // instance's structure has the field they name.
  TV_Vardok* GetCodeScanSupport(const QString& ADescriptor) const;
  bool HasCheckedHistoryTable(const QString& ATable) const;

  // ---- Physical tables (short table names after the prefix and pool part) ----
  bool FindVardokHISTab(const QString& AShortName, TV_Vardok* AStructure) const;
  bool FindVardokLOCTab(const QString& AShortName, TV_Vardok* AStructure) const;
  bool FindVardokVLQTab(const QString& AShortName, TV_Vardok* AStructure) const;
  bool FindVardokADCTab(const QString& AShortName, TV_Vardok* AStructure) const;
  // "table.field": the field copied into AField.
  bool FindTableField(const QString& ATableField, TVClass_FieldDef* AField) const;
  QString GetTableDisplayName(const QString& AStructure) const;
  void AddFieldPrjID();
  void RemoveFieldPrjID();
  void PrepareGridFldIndexes(const QString& AObjectType, TV_Vardok* AStructure, TVClass_IDList* AList) const;
  TVClass_FieldDef* GetTableField(const QString& ATable, const QString& AField, qint32* AIndex = nullptr) const;
  bool TableHasField(const QString& ATable, const QString& AField) const {
    return GetTableField(ATable, AField) != nullptr;
  }
  QString CheckAllFldCnt() const;
  QString CheckInvTypes() const;
  bool SearchReservedWords(QStringList& AList) const;
  qint32 FindObjectTypeTranslationID(const QString& AObjectType) const;
  qint32 FindInvTypeTranslationID(const QString& AInvType) const;
  qint32 FindMaskTranslationID(const QString& ALink) const;

  // ---- Versions ----
  QString OBJECTTYPE_VersionStr(const QString& AObjectType) const;
  QString OBJECTTYPE_LinkInfo(const QString& AObjectType) const;
  void GetObjectTypeValidVersionMessage(const QString& AObjectType, const QString& ADBVersion,
                                        TActionType AActionType,
                                        TVClass_ObjectTypeVersionOptionSets* ADestination) const;
  bool ObjectType_CanInstall(const QString& AObjectType, const TVClass_ObjectTypeDefinitions* ADestination) const;
  bool ObjectType_ShowInstall(const QString& AObjectType, const TVClass_ObjectTypeDefinitions* ADestination) const;

  // ---- Editing ----
  // Empty when no other type links to it; else message 8727 with their names.
  QString CanDeleteObjectType(const QString& ADescriptor) const;

  // ---- Other ----
  // Whether the system definitions have the type; else (with a user interface) the install handler.
  bool CheckInstallObjectType(const QString& ADescriptor) const;
  void LogMsg(const QString& AText) const;

  // ---- GIS layers read from files (by exact file name) ----
  // A file name already cached raises. Shared, so that the model needs nothing of the map
  // kernel to hold one.
  void AddGISLayer(const QString& AFileName, std::shared_ptr<TGISLayer> ALayer);
  TGISLayer* GetLoadedVOREFileLayer(const QString& AFileName) const;
  bool HasLoadedVOREFileLayer(const QString& AFileName) const { return GetLoadedVOREFileLayer(AFileName) != nullptr; }
  // The EPSG codes of the GIS kernel: geographic systems first, then projected ones. The map
  // side installs the source at core start (the kernel sits above the model); without it
  // nothing is appended.
  static void VOREGetAllEPGSCodes(QList<qint32>& AList);
  static std::function<void(QList<qint32>&)> EPSGCodeSource;

 private:
  std::map<QString, std::shared_ptr<TGISLayer>> FLoadedVORELayers;
  struct TLookupIndex {
    QHash<QString, TV_Vardok*> ByKey;  // case-folded descriptor -> first item
    quint64 Stamp = 0;                 // the watched-change count it was last found current at
    quint64 Sources = 0;               // IndexSources when it was built
    bool Built = false;
  };
  void RebuildIndexes() const;
  void EnsureIndexes() const;
  quint64 IndexSources() const;
  // The kind scan over a list of structures.
  static TV_Vardok* KindScan(const std::vector<TV_Vardok*>& AStructures, bool AIgnoreInvisible,
                             qint64 AOption);
  // The type's data structures found by the descriptor form or the kind scan.
  bool HasDataKind(const QString& AObjectType, qint32 AKind) const;
  // A type's structures resolved once: its core structures in table-name order, then its
  // derived ones, each with its kind; kept while the watched-change count stands where it
  // stood when they were read (everything they are read from is marked first).
  struct TTypeStructures {
    QString Type;
    quint64 Stamp = 0;
    std::vector<TV_Vardok*> Structures;
    std::vector<qint32> Kinds;
    std::vector<QString> Descriptors;
    size_t CoreCount = 0;
  };
  // Runs AUse on the type's resolved structures under the index lock.
  template <class F>
  auto WithTypeStructures(const QString& AObjectType, F&& AUse) const;
  TTypeStructures ResolveTypeStructures(const QString& AObjectType) const;

  mutable std::mutex FIndexLock;
  mutable TLookupIndex FObjectTypeIndex;
  mutable TLookupIndex FCoreStructureIndex;
  mutable quint64 FLookupIndexBuilds = 0;
  mutable std::vector<TTypeStructures> FTypeStructures;
};

// The built-in system table structures by name (case ignored), nil when none: the
// table model's catalogue, unless another lookup is installed (nil restores it).
using TSystemStructureLookup = std::function<TV_Vardok*(const QString& AName)>;
void SetSystemStructureLookup(TSystemStructureLookup ALookup);
TV_Vardok* FindSystemStructure(const QString& AName);

// The system-wide definitions loaded at core start (nil before); set by the loader.
TVClass_ObjectTypeDefinitions* GlobalObjectTypeDefinitions();
void SetGlobalObjectTypeDefinitions(TVClass_ObjectTypeDefinitions* ADefinitions);
