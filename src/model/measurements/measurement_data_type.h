#pragma once
// A measurement data type: one kind of measurement that samples can carry (a
// three-character descriptor, option bits, parameters in groups, programmes,
// shortcut, load options and groups of sub data types). Records of a data type
// have the fixed sample columns INVID 0, INVTYPE 1, SMPID 2, SMPNAME 3, SMPDATE 4,
// SMPTIME 5, PARSMPID 6, VARDOKGUID 7 and the parameters from column 8.
//
// Field lists and record columns are in measurement_data_type_fields.cpp, checks,
// differences and relation rows in measurement_data_type_checks.cpp.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "framework/classes/localize_strings.h"
#include "framework/persistent/tv_vardok.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/field_defs.h"
#include "model/tables/field_dependencies.h"
#include "model/tables/plausibility.h"
#include "model/tables/measurement_data_type_intf.h"

class TVClass_MeasurementDataTypes;
class TVClass_MeasurementDataTypeDiffs;
class TVClass_MeasurementDescription;
class TVClass_VardokTree;
class TVClass_VardokTreeNode;
class TVClass_TableStructure;
class TVClass_CompList;

enum TMESDescriptionType : quint8 { mesdest_NotDefined = 0, mesdest_System = 1, mesdest_Database = 2 };
enum TMESDataModelConversion : quint8 { mdmc_toLDM = 0, mdmc_toSDM = 1 };
enum TDataTypeFieldListType : quint8 {
  dtfltp_CompleteTable = 0,
  dtfltp_DatabaseTable = 1,
  dtfltp_UserParameters = 2,
  dtfltp_ParametersOnly = 3,
};
enum TDataTypeTableType : quint8 { dttt_tab01 = 0, dttt_val = 1, dttt_txt = 2, dttt_dat = 3 };

// The fixed record columns.
inline constexpr qint32 MESPARAM_DATATYPE_ParameterStart = 8;

// ---- Keyboard shortcut --------------------------------------------------------------------

class TVClass_ShortCut : public TV_Vardok {
  VARDOK_CLASS(TVClass_ShortCut, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_ShortCut)

 public:
  void InitProperties() override;
  bool Shift() const { return GetPVBoolean(1); }
  void SetShift(bool V) { SetPVBoolean(1, V); }
  bool Ctrl() const { return GetPVBoolean(2); }
  void SetCtrl(bool V) { SetPVBoolean(2, V); }
  bool Alt() const { return GetPVBoolean(3); }
  void SetAlt(bool V) { SetPVBoolean(3, V); }
  QString Letter() const { return GetPVString(4); }
  void SetLetter(const QString& V) { SetPVString(4, V); }
  bool IsSameShortCut(TVClass_ShortCut* AShortCut);
  // A letter with at least one modifier, or neither.
  bool IsValidCombination() const;
};

// ---- Load options -------------------------------------------------------------------------

class TVClass_MeasurementDataTypeLoadOptions : public TV_Vardok {
  VARDOK_CLASS(TVClass_MeasurementDataTypeLoadOptions, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 107; }
  bool UseTimeLineRuler() const { return GetPVBoolean(1); }
  void SetUseTimeLineRuler(bool V) { SetPVBoolean(1, V); }
  qint16 InitiallyRecordCount() const { return GetPVInt16(2); }
  void SetInitiallyRecordCount(qint16 V) { SetPVInt16(2, V); }
  bool BuildMesFrequency() const { return GetPVBoolean(3); }
  void SetBuildMesFrequency(bool V) { SetPVBoolean(3, V); }
};

// ---- Groups of sub data types -------------------------------------------------------------

class TVClass_MeasurementDataTypeGroup : public TV_Vardok {
  VARDOK_CLASS(TVClass_MeasurementDataTypeGroup, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  void SetUserClassName(const QString& V) override { SetName(V); }
  qint32 GetImageIndex() const override { return 404; }
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  TV_Vardok* NamedCollectionItems() const override;

  QString GUID() const { return GetPVString(1); }
  void SetGUID(const QString& V) { SetPVString(1, V); }
  QString Name() const { return GetPVString(2); }
  void SetName(const QString& V) { SetPVString(2, V); }
  QString GroupString3() const { return GetPVString(3); }
  TVClass_MeasurementDataTypes* MeasurementDataTypes() const;
};

class TVClass_MeasurementDataTypeGroups : public TV_Vardok {
  VARDOK_CLASS(TVClass_MeasurementDataTypeGroups, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 403; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TVClass_MeasurementDataTypeGroup* Group(qint32 Index) const;
  // Exact GUID comparison; nil when none.
  TVClass_MeasurementDataTypeGroup* FindByGUID(const QString& AGUID) const;
};

// ---- The data type ------------------------------------------------------------------------

// The run-time join state of a data type: its selection and the columns its block
// takes in the joined row of its root.
struct TComplexDataTypeJoin {
  TComplexDataTypeJoin();
  ~TComplexDataTypeJoin();
  bool Selected = false;
  bool HasSelectedSubs = false;
  qint32 DataTypeStart = -1;
  qint32 DataTypeEnd = -1;
  qint32 DataTypeSMPID = -1;
  qint32 DataTypeParentSMPID = -1;
  // The joined field list of a root (root columns, then selected sub-types').
  std::unique_ptr<TVClass_TableStructure> ComplexStructure;
};

// A non-owning list of data types (the complex list of a root and its sub-types).
using TMeasurementDataTypeList = std::vector<TVClass_MeasurementDataType*>;

class TVClass_MeasurementDataType : public TV_Vardok, public IVardokMeasurementDataType {
  VARDOK_CLASS(TVClass_MeasurementDataType, TV_Vardok)

 public:
  // Option bits of property 3.
  enum : quint8 {
    optListCompare = 0,
    optLDM = 2,
    optShowIonBalance = 4,
    optWithoutDateTime = 5,
    optWithoutName = 6,
    optHidden = 8,
    optReadOnly = 9,
    optWithoutTime = 10,
    optExtendedParameters = 11,
    optSystem = 12,
    optVardokClass = 13,
    optLabCondition = 14,
    optDescribeStateOrDefaults = 15,
    optQualityCheck = 16,
    optVardokGUID = 17,
    optUseTimpStamp = 18,
    optRecordChangeProtocol = 19,
    optAutoCreate = 20,
  };

  // ---- Run-time members (never stored) ----
  qint32 RecordCount = -1;
  bool DicsLoaded = false;
  double LastUserRulerMinDate = -1.0;
  double LastUserRulerMaxDate = -1.0;
  bool LastUserRulerMaxDateSet = false;
  TComplexDataTypeJoin ComplexDataTypeJoin;

  // ---- Overrides ----
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 111; }
  qint32 GetLanguageID() const override;
  QString GetClassKeyText() const override { return Descriptor(); }
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  TVardokVariant GetSortValue() const override;
  bool CollectionCompareItemID(QString& ID) override;
  void AfterAddCollectionItem() override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  bool CheckClassWarning(QString& WarningCaption, QString& WarningMessage) override;

  // ---- IVardokMeasurementDataType ----
  QString MESPARAM_DATTYPE_GetFieldLongDisplay(const QString& AFieldName) const override;
  bool INFO_FrameCanEdit() const override;

  // ---- Properties ----
  QString Descriptor() const { return GetPVString(1); }
  void SetDescriptor(const QString& V) { SetPVString(1, V); }
  QString DisplayName() const { return GetPVString(2); }
  void SetDisplayName(const QString& V) { SetPVString(2, V); }
  quint32 Options() const { return GetPVWord32(3); }
  void SetOptions(quint32 V) { SetPVWord32(3, V); }
  TVClass_MeasurementParameterGroups* MeasurementParameterGroups() const {
    return GetObjectAs<TVClass_MeasurementParameterGroups>(4);
  }
  TVClass_CalcFormulas* CalcFormulas() const { return GetObjectAs<TVClass_CalcFormulas>(5); }
  TVClass_Plausibilities* Plausibilities() const { return GetObjectAs<TVClass_Plausibilities>(6); }
  TVClass_MesPrograms* MesPrograms() const { return GetObjectAs<TVClass_MesPrograms>(7); }
  TVClass_ShortCut* ShortCut() const { return GetObjectAs<TVClass_ShortCut>(8); }
  QString GUID() const { return GetPVString(10); }
  void SetGUID(const QString& V) { SetPVString(10, V); }
  TVClass_MeasurementDataTypeGroups* MeasurementDataTypeGroups() const {
    return GetObjectAs<TVClass_MeasurementDataTypeGroups>(13);
  }
  QString SortField() const { return GetPVString(14); }
  bool SortFieldDown() const { return GetPVBoolean(15); }
  // In the system description property 16; elsewhere the system data type's value.
  bool CanChangeSystemDT() const;
  void SetCanChangeSystemDT(bool V) { SetPVBoolean(16, V); }
  TVClass_LocalizeStrings* DisplayName_LocalizeStrings() const {
    return GetObjectAs<TVClass_LocalizeStrings>(17);
  }
  TVClass_MeasurementDataTypeLoadOptions* LoadOptions() const {
    return GetObjectAs<TVClass_MeasurementDataTypeLoadOptions>(18);
  }
  TVClass_CompListGroups* CompareLists() const { return GetObjectAs<TVClass_CompListGroups>(9); }
  TVClass_CodeScanConfig* CodeScanConfig() const { return GetObjectAs<TVClass_CodeScanConfig>(19); }

  // ---- Options ----
  bool GetOption(qint32 ABit) const { return (Options() >> ABit) & 1u; }
  void SetOption(qint32 ABit, bool AValue);
  bool Option_ListCompare() const { return GetOption(optListCompare); }
  bool Option_LDM() const { return GetOption(optLDM); }
  bool Option_SDM() const { return !Option_LDM(); }
  bool Option_ShowIonBalance() const { return GetOption(optShowIonBalance); }
  bool Option_WithoutDateTime() const { return GetOption(optWithoutDateTime); }
  bool Option_WithDateTime() const { return !Option_WithoutDateTime(); }
  bool Option_WithoutName() const { return GetOption(optWithoutName); }
  bool Option_WithName() const { return !Option_WithoutName(); }
  bool Option_Hidden() const { return GetOption(optHidden); }
  bool Option_ReadOnly() const { return GetOption(optReadOnly); }
  bool Option_WithoutTime() const { return GetOption(optWithoutTime); }
  bool Option_WithTime() const { return !Option_WithoutTime(); }
  bool Option_ExtendedParameters() const { return GetOption(optExtendedParameters); }
  bool Option_System() const { return GetOption(optSystem); }
  bool Option_VardokClass() const { return GetOption(optVardokClass); }
  bool Option_LabCondition() const { return GetOption(optLabCondition); }
  bool Option_DescribeStateOrDefaults() const { return GetOption(optDescribeStateOrDefaults); }
  bool Option_QualityCheck() const { return GetOption(optQualityCheck); }
  bool Option_VardokGUID() const { return GetOption(optVardokGUID); }
  bool Option_UseTimpStamp() const { return GetOption(optUseTimpStamp); }
  bool Option_RecordChangeProtocol() const { return GetOption(optRecordChangeProtocol); }
  bool Option_AutoCreate() const { return GetOption(optAutoCreate); }
  void TABLE_SetLDM() { SetOption(optLDM, true); }
  void TABLE_SetSDM() { SetOption(optLDM, false); }
  void MODEL_COMPLEX_Set(TMESDataModelConversion AConversion);
  void OPTIONS_Update(const TVClass_MeasurementDataType* ASource, qint32 ABit);
  void OPTIONS_AssignSystemOptionsToDatabase(const TVClass_MeasurementDataType* ASource);

  // ---- Names and context ----
  QString DisplayNameCLDefault() const;
  QString DisplayNameUIWithDescriptor() const;
  QString INFO_GetModelName() const;
  bool INFO_IsGrainSize() const { return Descriptor() == u"G78"; }
  bool INFO_IsGeotechnical() const;
  TVClass_MeasurementDescription* Description() const;
  TMESDescriptionType DescriptionType() const;
  bool INFO_HasParentDatabase() const;
  QString INFO_FindFirstInvTypeDescriptor() const;
  // The resource language the owning description gives this descriptor (German without one).
  qint32 INFO_Language() const;
  void INVTYPES_GetList(QStringList& AList) const;
  // The same descriptor in the system measurement description (roots and sub-types).
  TVClass_MeasurementDataType* SystemDataType() const;

  // ---- Derived options ----
  bool INFO_UseTimeStamp() const {
    return Option_UseTimpStamp() && Option_WithDateTime() && Option_WithTime();
  }
  bool INFO_NeedMESREGExtension() const;
  bool INFO_SupportsTimeLineRuler() const;
  bool INFO_CanImportData() const {
    return !Option_VardokClass() && !Option_Hidden() && !Option_ReadOnly();
  }
  bool INFO_CanChangeDataModell() const { return !Option_System() || CanChangeSystemDT(); }
  bool INFO_CanAddParameters() const { return INFO_CanChangeDataModell(); }
  bool INFO_HasTimeStampParameter() const;
  // Code scanning is on and its field is a field of the data type.
  bool INFO_HasCodeScanSupport() const;
  qint32 INFO_FieldCount() const;

  // ---- Tables ----
  QString INFO_TableTab01() const { return Descriptor() + QStringLiteral("TAB01"); }
  QString INFO_TableTab02() const { return Descriptor() + QStringLiteral("TAB02"); }
  QString INFO_TableTabVal() const { return Descriptor() + QStringLiteral("VAL01"); }
  QString INFO_TableTabTxt() const { return Descriptor() + QStringLiteral("TXT01"); }
  QString INFO_TableTabDat() const { return Descriptor() + QStringLiteral("DAT01"); }

  // ---- Complex tree ----
  // The data type followed by its sub-types, depth first.
  void COMPLEX_GetPointer(TMeasurementDataTypeList& AList) const;
  TMeasurementDataTypeList COMPLEX_List() const;
  // Appends deep copies of the complex list to a data-type collection.
  void COMPLEX_GetCopy(TVClass_MeasurementDataTypes* ADestination) const;
  bool INFO_HasSubDataTypes() const;
  qint32 INFO_COMPLEX_DataTypeCount() const;
  TVClass_MeasurementDataType* INFO_FindDirectChildDataType(const QString& ADescriptor) const;
  TVClass_MeasurementDataType* INFO_GetParentDataType() const;
  bool INFO_HasParentDataType() const { return INFO_GetParentDataType() != nullptr; }
  bool INFO_IsSubDatType() const { return INFO_HasParentDataType(); }
  bool INFO_IsRootDataType() const { return !INFO_HasParentDataType(); }
  TVClass_MeasurementDataType* INFO_GetRootDataType();
  void INFO_COMPLEX_GetDescriptors(QStringList& AList, bool AWithRoot) const;

  // ---- Programmes ----
  TVClass_MesProgram* MESPROGRAM_Get(const QString& AName) const;
  TVClass_MesProgram* MESPROGRAM_GetStandard() const;
  void MESPROGRAMS_GetList(QStringList& AList) const;
  // "[FIELDLISTS]", then per programme "[name]" and its field names (ANSI, CR LF).
  void MESPROGRAMS_Export(const QString& AFileName) const;
  void MESPROGRAMS_Import(const QString& AFileName);
  // The comparison-list file: "[COMPLIST]", group, list name, stand, short, then
  // "field=value[unit]" per list field. Nothing is written for a list outside a group.
  void COMPLIST_ExportToFile(const TVClass_CompList* AList, const QString& AFileName) const;
  // Replaces the destination's fields by the file's lines that name a parameter and
  // carry a number; a file that is no comparison list is reported and changes nothing.
  void COMPLIST_ImportFromFile(const QString& AFileName, TVClass_CompList* ADestination) const;

  void PrepareLocalizeStrings(const TVClass_MeasurementDataType* ASource);

  // ---- Field lists and record columns (measurement_data_type_fields.cpp) ----
  void FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(TVClass_FieldDefs* AFieldDefs,
                                              TDataTypeFieldListType AKind) const;
  void FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(TDataTypeTableType ATableKind,
                                                   TVClass_FieldDefs* AFieldDefs) const;
  void PARAMS_GetNames(QStringList& AList) const;
  // INVID..VARDOKGUID give 0..7 (case ignored), a parameter 8 + its position; else -1.
  qint32 FIELDDEFS_DATTYPE_FindFieldIndex(const QString& AName) const;
  // A name of the sample columns gets a definition made for it (held by the data
  // type until it is freed); Index receives the record column.
  TVClass_FieldDef* FIELDDEFS_DATTYPE_FindFieldDef(const QString& AName, qint32& AIndex) const;
  TVClass_FieldDef* FIELDDEFS_DATTYPE_FindFieldDef(const QString& AName) const;
  TVClass_FieldDef* MESPARAM_DATTYPE_FindFieldDef(const QString& AName) const;
  bool MESPARAM_DATTYPE_HasField(const QString& AName) const {
    return MESPARAM_DATTYPE_FindFieldDef(AName) != nullptr;
  }
  TVClass_FieldDef* MESPARAM_DATTYPE_FindFieldDefByIndex(qint32 AColumn) const;
  TVClass_FieldDef* MESPARAM_DATTYPE_FindFieldDefByParamID(quint32 AID) const;
  qint32 MESPARAM_DATTYPE_FindDEPTHFieldIndex() const;
  qint32 MESPARAM_DATATYPE_Count() const { return INFO_FieldCount(); }
  qint32 MESPARAM_COMPLEX_Count() const;
  bool MESPARAM_DATTYPE_AddFieldDef(const TVClass_FieldDef* AFieldDef);
  void MESPARAM_DATTYPE_ClearAllParameters();
  void FIXInvalidFieldDefGroup();
  // Copies of the parameters whose names are in AFieldList; the rest are dropped.
  void MESPARAM_DATTYPE_ReduceOnFieldList(const QStringList& AFieldList);

  // Frees the parameters named in the list, then every group left without parameters.
  void MESPARAM_DATATYPE_DropFields(const QStringList& AFieldNames);
  // False when another parameter has that value for the named field property.
  bool MESPARAM_DATTYPE_PropertyIsUnique(const QString& AProperty, const QString& AValue,
                                         const QString& AFieldName) const;
  // False when another parameter has the same long name (compared in upper case).
  bool MESPARAM_DATTYPE_FieldLongIsUnique(const QString& ALongName, const QString& AFieldName) const;
  // The record column of every named field, in order; with a group descriptor only
  // parameters of that group.
  void MESPARAM_DATTYPE_BuildGridFields(const QStringList& AFieldNames, QList<qint32>& AGridFields,
                                        const QString& AGroupDescriptor = QString()) const;
  // (parameter id, position in the complete list) of every field with an id; a
  // second field with the same id raises "internal Error: 544B/080222 ".
  void FIELDDEFS_GetParamIDMap(QHash<quint32, qint32>& AMap) const;
  // Copies of the named programme's fields that exist; nothing for an unknown programme.
  void MESPROGRAMS_GetFieldDefs(const QString& AProgramName, TVClass_FieldDefs* AFieldDefs) const;

  // ---- Edit grid and record defaults (measurement_data_type_edit.cpp) ----
  // The record column that ends the fixed grid columns; -1 when none.
  qint32 EDIT_GetFixedCol() const;
  // Puts the identifying columns in front of the grid's columns.
  void EDIT_CheckAddIdentFields(QList<qint32>& AGridIDs, bool AShowINVID) const;
  // A row without the record view is left alone.
  void EDIT_SetRecordTimeStamp(TV_Vardok* ARecord, double ATimeStamp) const;
  void EDIT_SetRecordDefaults(TV_Vardok* ARecord) const;
  void EDIT_GetDefaultRecordText(TV_Vardok* ARecord, QStringList& AList) const;
  void EDIT_SetDefaultRecordText(TV_Vardok* ARecord, const QStringList& AList) const;

  // ---- Parameter ids ----
  // ---- Field lists, selections and parameter trees (measurement_data_type_params.cpp) ----
  // One entry per field with the definition as object: with lbtvo_AddMesswerteHeader
  // the sample name, date and time first; the name, the long name, or
  // "long [name]" by the options; then the parameters group by group.
  void FIELDDEFS_GetFieldNames(QStringList& AList, QList<TVClass_FieldDef*>* AObjects,
                               TLTO_BuildFieldListOptions AOptions) const;
  // Moves copies of the listed parameters into AFieldDefs, in parameter order.
  qint32 MESPARAM_DATATYPE_FieldDefsByFieldList(TVClass_FieldDefs* AFieldDefs, const QStringList& AFieldList) const;
  QString MESPARAM_DATTYPE_GetOffsetFieldName() const;
  qint32 MESPARAM_DATTYPE_GetOffsetFieldIndex() const;
  TVClass_FieldDef* MESPARAM_DATTYPE_GetOffsetField(qint32& AIndex) const;
  bool MESPARAM_DATTYPE_HasOffsetField() const { return !MESPARAM_DATTYPE_GetOffsetFieldName().isEmpty(); }
  // Keeps the names that are parameters assigned to the laboratory.
  void MESPARAM_DATATYPE_ReduceListByLabor(QStringList& AFieldList, const QString& ALaboratory) const;
  void MESPARAM_DATTYPE_GetByProperty(QStringList& AList, const QString& AProperty) const;
  void MESPARAM_DATTYPE_ReduceOnFieldDefs(const TVClass_FieldDefs* AFieldDefs);
  void MESPARAM_DATTYPE_ReduceOnProperty(const QString& AProperty);
  void MESPARAM_DATTYPE_AddFieldDefs(const TVClass_FieldDefs* AFieldDefs);
  void MESPROGRAMS_ClearEmptyPrograms();
  void MESPARAM_RemoveUnselected();
  void MESPARAM_COMPLEX_RemoveUnselected();
  // The group of that descriptor (made when missing) and the parameter of that
  // name anywhere in the data type (appended to the group when missing).
  TVClass_FieldDef* ImportFromXLSGetFieldDefAndGroup(const QString& AGroupName, const QString& AFieldName);
  // Whether the system description's data type of this descriptor has a parameter with the property.
  bool MESPARAM_DATTYPE_HasProperty(const QString& AProperty) const;
  // The grid columns of a sub-type table: everything but the identifying columns.
  void EDIT_PrepareSubDataTypeFields(const TVClass_TableStructure* AStructure, QList<qint32>& AGridIDs) const;
  void MESPARAM_COMPLEX_SetStateIndexes(qint32 AValue);
  qint32 MESPARAM_COMPLEX_CountStateIndexes(qint32 AValue) const;
  void MESPARAM_COMPLEX_GetDataTypeFieldDefs(TVClass_FieldDefs* AFieldDefs) const;
  // The display name of the first data type of the complex list without parameters.
  QString MESPARAM_COMPLEX_WithoutParameters() const;
  void CALCFORMULAS_COMPLEX_GetListInstall(QStringList& AFileNames) const;
  void MESPARAM_COMPLEX_GetFieldsWithReservedName(TVClass_FieldDefs* AFieldDefs) const;
  // The data type's node (kind 111) under AParent, its groups by descriptor and
  // the sub-types below it, recursively.
  void BuildParameters(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParent, const QString& APrefix,
                       TLTO_BuildFieldListOptions AOptions) const;
  bool BuildParameterTree(TV_Vardok* APropVardok, qint32 APropID, TVClass_VardokTree* ATree,
                          QString& AInfoHint) override;
  bool ParameterTreeWithCAS() override;

  bool MESPARAM_DATATYPE_CheckParamIDs(quint32 ALastUsedParamID);
  quint32 MESPARAM_COMPLEX_PARAMID_GetHighest() const;
  void MESPARAM_COMPLEX_PARAMID_ClearAll();
  // Ids from above max(AHighestParamID, 50000); answers the last id given or kept.
  quint32 MESPARAM_COMPLEX_PARAMID_Actualize(quint32 AHighestParamID);
  void MESPARAM_COMPLEX_ResetValueCount();
  void MESPARAM_COMPLEX_ChangeDictionaryItemDescriptor(const QString& AOld, const QString& ANew);
  bool DICT_Need(const QString& ADescriptor) const;
  void DICT_COMPLEX_GetList(QStringList& AList) const;
  void COMPLEX_ConvertDynamicUnitToUCSSystem();
  // Unit-system views of the parameters over the complex list (measurement_data_type_units.cpp).
  void COMPLEX_CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID);
  void COMPLEX_RemoveUnitSystem(const QString& AGUID);
  bool COMPLEX_HasUnitSystem(const QString& AGUID) const;
  // Per data type with parameters whose units the unit system does not know: a
  // header block and one line per parameter; answers the number of such lines.
  qint32 COMPLEX_DetectUnknownUnitSymbols(QStringList& AProtocol) const;
  // Unit and format of every parameter for graphic output in the unit system.
  void MESPARAM_DATTYPE_PrepareGraphicStructure(const QString& AUnitSystem);

  // ---- Checks, differences and relations (measurement_data_type_checks.cpp) ----
  // Raises 6843 for a duplicate group, 8331 for a duplicate field.
  void COMPLEX_CheckBasicDataTypeDefs() const;
  void MESPARAM_COMPLEX_BuildFieldListWithReservedName(QStringList& AList) const;
  QString MESPARAM_COMPLEX_BuildFieldListWithReservedNameMessage() const;
  void CalculateDataTypeDiffs(const TVClass_MeasurementDataType* ASource,
                              TVClass_MeasurementDataTypeDiffs* ADiffs) const;
  void SYSTEM_UpdateParameterViews(const TVClass_MeasurementDataType* ASource);
  // One relation row of the complex tree, as the system table "DATRELAT" holds it.
  struct TRelationRow {
    qint32 RelationID;
    qint32 ParentID;
    qint32 SortID;
    qint32 RelatTyp;
    QString RelatName;
    QString DatType;
    QString VardokGUID;
  };
  // Rows numbered from AStartID, depth first; answers the next free number.
  qint32 COMPLEX_BuildRelations(std::vector<TRelationRow>& ARows, qint32 AStartID) const;

 private:
  // Definitions of the sample columns handed out by FIELDDEFS_DATTYPE_FindFieldDef.
  mutable std::unique_ptr<TVClass_FieldDefs> FSampleColumns;
};

class TVClass_MeasurementDataTypes : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_MeasurementDataTypes, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 122; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  void ExecutePasteFromClipboard(const TV_Vardok* ClipClass, TClipInsertOption InsertOption) override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  TVClass_MeasurementDataType* DataType(qint32 Index) const;
  bool IsInDataBase() const;
  void ROOT_GetDataTypeNames(QStringList& AList) const;
  void COMPLEX_CheckBasicDataTypeDefs() const;
  void FIXInvalidFieldDefGroup();
  // Descriptors that are roots on one side and sub-types on the other, each
  // followed by ","; empty when there is no conflict.
  void CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID);
  void RemoveUnitSystem(const QString& AGUID);
  bool HasUnitSystem(const QString& AGUID) const;
  void UNITSYSTEM_PrepareGraphicStructure(const QString& AUnitSystem);
  // "Comparison lists" (kind 131), below it each root data type with comparison-list
  // groups, its groups and their lists with the "%LCVALUE:group#list" reference.
  void COMPLISTS_BuildParameters(TVClass_VardokTree* ATree) const;
  QString HasRootChildError(const QStringList& ADataTypeList,
                            const TVClass_MeasurementDataTypes* ATargetDataTypes) const;
};

inline TVClass_MeasurementDataTypes* TVClass_MeasurementDataTypeGroup::MeasurementDataTypes() const {
  return GetObjectAs<TVClass_MeasurementDataTypes>(4);
}
