#pragma once
// The measurement description: the investigation types and the measurement data
// types of the system or of one database, stored as "INVDEF.SYS". Every loaded
// description holds, at run time only, the built-in grain-size data type "G78" as
// its last root data type; it is removed before a save and added again after.
//
// Root data type: an item of DataTypes; sub-type: a data type in a group of
// another one, to any depth. COMPLEX operations cover the roots and all their
// sub-types (root first, depth first), ROOT operations the roots only.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_parameter_groups.h"

class TDTO_DTOptions;
class TIVO_INV;
class TLTO_TblFldEntry;
class TVClass_MeasurementDataTypeDiffs;
class TVClass_MESEditInvTypes;
class TVClass_StringList;
class TVClass_VardokTree;
class TVClass_VardokTreeNode;
class TVardokStringList;

class TVClass_MeasurementDescription : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_MeasurementDescription, TV_Vardok)

 public:
  static constexpr const char16_t* FileName = u"INVDEF.SYS";
  static constexpr const char16_t* SystemDataTypeDescriptor = u"G78";

  // ---- Run-time members ----
  double LastUserRulerMinDate = -1.0;
  double LastUserRulerMaxDate = -1.0;
  bool LastUserRulerMaxDateSet = false;
  // Asked by the system update whether an existing data type is to be updated.
  std::function<bool(TVClass_MeasurementDataType*)> OnDTImportMessage;

  void InitProperties() override;
  QString GetUserClassName() const override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // Current-format files load as usual; the system data type is added afterwards.
  void LoadVardokClassFromStream(TVardokStream& S) override;
  qint32 GetChildClassLanguageID(TV_Vardok* AClass) const override;
  // The system data type is never stored or compared: it is taken out before and
  // put back after.
  void BeforeTVStore() override;
  void AfterTVStore() override;
  void BeforeCompare() override { BeforeTVStore(); }
  void AfterCompare() override { AfterTVStore(); }

  TVClass_MeasurementInvTypes* InvTypes() const { return GetObjectAs<TVClass_MeasurementInvTypes>(1); }
  TVClass_MeasurementDataTypes* DataTypes() const { return GetObjectAs<TVClass_MeasurementDataTypes>(2); }
  TMESDescriptionType DescriptionType() const;

  // ---- Load and save ----
  // AFolder ends with a path delimiter (one is added when it does not).
  void DESCRIPTION_LoadFromFolder(const QString& AFolder, const QString& UseFileName = QString());
  void DESCRIPTION_SaveToFolder(const QString& AFolder);
  void DESCRIPTION_DeleteSystemDataTypes();
  void DESCRIPTION_AddSystemDataTypes();

  // ---- Finding data types ----
  TVClass_MeasurementDataType* DATATYPE_ROOT_FindDataType(const QString& ADescriptor) const;
  TVClass_MeasurementDataType* DATATYPE_COMPLEX_FindDataType(const QString& ADescriptor) const;
  void DATATYPE_COMPLEX_GetList(QStringList& ADescriptors) const;
  void DATATYPE_COMPLEX_GetList(TVClass_MeasurementDataTypes* ADTList) const;
  // All roots and sub-types, complex order.
  TMeasurementDataTypeList COMPLEX_AllDataTypes() const;
  // False when the data type is missing.
  bool DATATYPE_COMPLEX_HasActiveFormulas(const QString& ADataTypeDescriptor) const;
  bool DATATYPE_COMPLEX_HasReadOnlyConditions(const QString& ADataTypeDescriptor) const;
  bool DATATYPE_COMPLEX_HasValidationConditions(const QString& ADataTypeDescriptor) const;
  QString COMPLEX_GetFieldProperty(const QString& ADataType, const QString& AFieldName,
                                   const QString& APropertyName) const;

  // ---- Record counters ----
  void DESCRIPTION_ROOT_ResetRecordCount();
  bool DATATYPE_ROOT_WithoutRecordCount() const;
  void DESCRIPTION_COMPLEX_ResetValueCount();

  // ---- Dictionaries ----
  void DICT_COMPLEX_GetList(QStringList& ADictionaries) const;
  bool DICT_COMPLEX_NeedDictionary(const QString& ADescriptor) const;
  void DICT_COMPLEX_ListOfDatTypesUseDictionary(const QString& ADescriptor, QStringList& ANames,
                                                TMeasurementDataTypeList& ADataTypes) const;
  void DICT_ChangeDictionaryItemDescriptor(const QString& AOldDesc, const QString& ANewDesc);
  // The file names that the formulas of every data type need.
  void CALCFORMULAS_COMPLEX_GetRequiredFileNamesInstall(QStringList& AFileNames) const;

  // ---- Investigation types ----
  bool INVTYPES_HasDataType(const QString& ADataTypeDesc) const;
  void INVTYPES_AddPossibleDataTypes(const QString& AInvTypeDescriptor, QStringList& ADataTypesList) const;
  void INVTYPES_AddPossibleDataTypes(const TVClass_MESEditInvTypes* AMESEditInvTypes,
                                     QStringList& ADataTypesList) const;
  void INVTYPES_RemoveUselessDataTypes();

  // ---- SQL clauses ----
  // "INVID = 'A' OR INVID = 'B'"; every INVID is checked (length and characters)
  // and quoted; one that fails the check raises.
  static QString SQL_GetClauselINVIDList(const QStringList& AINVIDList);
  // "SMPID = 1 OR SMPID = 2"; only decimal numbers are accepted.
  static QString SQL_GetClauselSMPIDList(const QStringList& ASMPIDList);

  // ---- Maintenance ----
  // Takes over every data type of the source; a descriptor that is a root on one
  // side and a sub-type on the other raises 8773 or 8772 before anything changes.
  // Dictionary, sign table and formula files are copied by the caller's hook.
  void DESCRIPTION_SYSTEM_Update(const TVClass_MeasurementDescription* ASourceDescription,
                                 bool AWithMessage);
  void DESCRIPTION_COMPLEX_UpdateDataType(const TVClass_MeasurementDescription* ASource,
                                          const TVClass_MeasurementDataType* ASourceDataType,
                                          TVClass_MeasurementDataType* ADestinationDataType,
                                          const QStringList* AValidInvTypes);
  TVClass_MeasurementDataType* DATATYPE_COMPLEX_AddDataType(
      TVClass_MeasurementDataTypes* ADestinationDataTypes, const TVClass_MeasurementDescription* ASource,
      const TVClass_MeasurementDataType* ASourceDataType, const QStringList* AValidInvTypes,
      const QStringList* ASelectedFields);
  TVClass_MeasurementDataType* DATATYPE_COMPLEX_AddDataType(
      const TVClass_MeasurementDescription* ASource, const TVClass_MeasurementDataType* ASourceDataType,
      const QStringList* AValidInvTypes, const QStringList* ASelectedFields);
  void DATATYPE_COMPLEX_UpdateInvTypes(const TVClass_MeasurementDescription* ASource,
                                       const TVClass_MeasurementDataType* ARootDataType,
                                       const QStringList* AValidInvTypes);
  void DATATYPE_COMPLEX_AddSubDataTypesToInvTypes(const TVClass_MeasurementDataType* ADataType);
  void DATATYPE_COMPLEX_ExtendDataType(const TVClass_MeasurementDataType* ASourceDataType,
                                       TVClass_MeasurementDataType* ADestinationDataType,
                                       const TVClass_FieldDefs* ASelectedFields,
                                       TVClass_FieldDefs* AAddedFields);
  // Copies the investigation type and the root data types it lists from Source;
  // an investigation type already present is reused.
  void API_AddMeasurementDescription(const QString& AINVType,
                                     const TVClass_MeasurementDescription* ASource);
  void DATATYPE_AddEmptyDataTypeSampleImport(const QString& AINVTypeDesc);
  void DATATYPE_COMPLEX_DeleteDataType(const QString& ADataTypeDescriptor);
  // Deletes the listed root data types of the system measurement description
  // (whatever instance it is called on). The dictionaries they used stay.
  void DATATYPE_COMPLEX_DeleteDataTypes(const QStringList& ADataTypeDescriptors);
  // Adds the source data type and saves this description to the system-library
  // folder; a failed save removes the added data type again and propagates.
  void DATATYPE_COMPLEX_AddToSystemConfiguration(const TVClass_MeasurementDescription* ASource,
                                                 const TVClass_MeasurementDataType* ASourceDataType);
  void DATATYPE_COMPLEX_AddInvType(const TVClass_MeasurementDataType* ADataType,
                                   TVClass_MeasurementInvType* AInvType);
  void DATATYPE_COMPLEX_DeleteInvType(const TVClass_MeasurementDataType* ADataType,
                                      TVClass_MeasurementInvType* AInvType);
  quint32 COMPLEX_PARAMID_GetLast() const;
  void COMPLEX_PARAMID_RepairAll();
  void DATATYPE_COMPLEX_ConvertDynamicUnitToUCSSystem();
  // The protocol lines of unknown unit symbols of every data type; their number.
  qint32 DATATYPE_COMPLEX_DetectUnknownUnitSymbols(QStringList& AProtocol) const;
  // The translation id of the first investigation type listing the data type, as
  // the object-type definitions give it (ADefinitions, else the global ones); -1
  // without definitions or without such an investigation type.
  qint32 DATATYPE_COMPLEX_Language(const QString& ADescriptor, const TV_Vardok* ADefinitions = nullptr) const;
  // The resource language of that translation type; German without translation types.
  qint32 DATATYPE_COMPLEX_ResourceLanguage(const QString& ADescriptor, const TV_Vardok* ADefinitions = nullptr) const;
  // Carries a renamed investigation type over to the global object-type
  // definitions' investigation-type structure.
  void INVTYPES_ChangesToTableStructures(const QString& AOldInvDesc, const QString& ANewInvDesc);
  void USERRIGHTS_SetDataTypeOptions(const QStringList& ADataTypeRights);
  // Raises 6835 or 6819 (wrapped under 6834) for duplicate descriptors.
  void DESCRIPTION_COMPLEX_CheckBasicDataTypeDefs() const;
  bool DESCRIPTION_CheckDataTypeConditions(const TVClass_StringList* AConditions) const;
  void CalculateDataTypeDiffs(const TVClass_MeasurementDescription* ASource,
                              const QStringList& ADataTypes,
                              TVClass_MeasurementDataTypeDiffs* ADataTypeDiffs) const;

  // True after a load of the older form (major version 1 and below) until the next load.
  bool LoadedLegacyForm() const { return FLoadedLegacyForm; }

  // ---- Parameter trees, selection lists and joins (measurement_parameter_trees.cpp) ----
  bool BuildParameterTree(TV_Vardok* PropVardok, qint32 PropID, TVClass_VardokTree* Tree,
                          QString& InfoHint) override;
  // Everything a formula of the data type may name: the data types of its
  // investigation types at the top, the object tables' parameters below ParentNode.
  void BuildFormulaParameters(const TVClass_MeasurementDataType* ADataType, TVClass_VardokTree* Tree,
                              TVClass_VardokTreeNode* ParentNode) const;
  void GUI_COMPLEX_BuildParameters(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParentNode,
                                   const QString& AInvTypeDesc, const QString& APrefix,
                                   TLTO_BuildFieldListOptions ABuildFieldListOptions) const;
  void GUI_BuildSelectorParameters(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParentNode,
                                   const QString& ASelectionObject) const;
  enum : quint8 { datatlopt_ComplexDataTypes = 1 << 0, datatlopt_AddImage = 1 << 1 };
  void GUI_BuildDataTypesList(const QStringList& AInvTypesList, TVardokStringList& AList,
                              quint8 ADataTypeListOptions) const;
  void GUI_BuildDataTypesList(const QString& AInvTypeDescriptor, TVardokStringList& AList,
                              quint8 ADataTypeListOptions) const;
  void DATATYPE_COMPLEX_GetMesPrograms(const QString& ADescriptor, bool AAddLabor, TVardokStringList& AList) const;
  void DATATYPE_COMPLEX_GetMesProgramFields(const QString& ADescriptor, const QString& AMesProgram,
                                            QStringList& AFields) const;
  void GUI_FullTimeRulerReset(TVClass_MeasurementDataType* ADataType);
  TVClass_FieldDef* COMPLEX_FindGraphicParam(const QString& AGraphicParam) const;
  QString COMPLEX_GetUIGraphicParamName(const QString& AGraphicParam) const;
  TVClass_MeasurementDataType* COMPLEX_HasSndMesParam(const QString& ASndParamName, QString& AFieldName) const;
  void COMPLEX_ResetSelection();
  void COMPLEX_SelectPaths(const QStringList& ADatTypeList);
  void COMPLEX_GetSelected(QStringList& ADatTypeList) const;
  void COMPLEX_CreateComplexList(QStringList& ADatTypeList);
  void COMPLEX_PrepareJoin(const QStringList& ADatTypeList, QStringList& ARootDatTypeList);

  // ---- Comparison lists ----
  // The group of that name in the data type's comparison lists (nil when missing).
  TV_Vardok* COMPLIST_FindGroup(const QString& ADataTypeDescriptor, const QString& AGroupName) const;
  TV_Vardok* COMPLIST_FindList(const QString& ADataTypeDescriptor, const QString& AGroupName,
                               const QString& AListName) const;

 private:
  // The older form: false (nothing read) for a current stream.
  bool LoadLegacyForm(TVardokStream& S);
  // Formulas, plausibility rules and programmes from "DTOPTION.VDO" and the
  // comparison lists from "COMPLIST.SYS" in the folder.
  void LoadLegacySideFiles(const QString& AFolder);
  void LoadLegacyOptions(const QString& AFolder);
  void LoadLegacyCompLists(const QString& AFolder);
  bool FLoadedLegacyForm = false;
  // The system data type was taken out by BeforeTVStore and goes back in AfterTVStore.
  bool FSystemDataTypesTakenOut = false;
};

// The conversions of the older forms (also used by tests with records made in memory).
void AssignLegacyMeasurementDescription(const TIVO_INV& ALegacy, TVClass_MeasurementDescription& ADescription);
void AssignLegacyDataTypeOptions(const TDTO_DTOptions& AOptions, TVClass_MeasurementDescription& ADescription);
void AssignLegacyTblField(const TLTO_TblFldEntry& AEntry, TVClass_FieldDef& AField);

// What the description asks of the object-type definitions. They live in a
// library above this one, which installs these while it is linked in; unset
// members answer as if no definitions were loaded.
struct TMeasurementObjectTypeLinks {
  // The investigation type's translation id under the definitions (nil: the
  // global ones); -1 without definitions.
  std::function<qint32(const TV_Vardok* ADefinitions, const QString& AInvType)> InvTypeTranslationID;
  std::function<void(const QString& AOldInvDesc, const QString& ANewInvDesc)> ChangesToTableStructures;
  // The parameters of the object tables that the investigation types register
  // into (formula trees of data types), added below AParent.
  std::function<void(const TVClass_MeasurementDescription& ADescription, const QStringList& AInvTypes,
                     TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParent)>
      FormulaTableParameters;
};
extern TMeasurementObjectTypeLinks MeasurementObjectTypeLinks;

// The system measurement description: one of the global roots of core start.
extern std::unique_ptr<TVClass_MeasurementDescription> VardokMeasurementDescription;
// Creates it; with a folder that holds "INVDEF.SYS", loads it and runs the
// start-up repairs (field groups, parameter ids, dynamic units).
void CreateVardokMeasurementDescription(const QString& ASystemFolder = QString());
void FreeVardokMeasurementDescription();
