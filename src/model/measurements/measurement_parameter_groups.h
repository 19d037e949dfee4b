#pragma once
// The small classes around a measurement data type: investigation types (which
// kind of measuring point may carry which data types), parameter groups (the
// data type's parameters as field definitions) and measurement programmes
// (named selections of a data type's fields).

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "framework/classes/localize_strings.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/tv_vardok.h"
#include "model/tables/field_defs.h"

class TVClass_MeasurementDescription;
class TVClass_MeasurementDataType;
class TVardokStringList;
class TVClass_VardokTree;
class TVClass_VardokTreeNode;

// Register type of an investigation type: the object table that registers its points.
enum TMesPointRegType : quint8 { mprt_Unknown = 0, mprt_LocReg = 1, mprt_FilReg = 2, mprt_PrbReg = 3 };

// Display names work alike for investigation types, parameter groups and data
// types: the localised list when it has items, else the plain default name.
QString MeasurementDisplayName(const TVClass_LocalizeStrings* ANames, const QString& ADefault);

// ---- Investigation types ------------------------------------------------------------------

class TVClass_MeasurementInvType : public TV_Vardok {
  VARDOK_CLASS(TVClass_MeasurementInvType, TV_Vardok)

 public:
  void InitProperties() override;
  // A default name goes to the language-free slot while the list is empty.
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  qint32 GetLanguageID() const override;
  QString GetClassKeyText() const override { return Descriptor(); }

  QString Descriptor() const { return GetPVString(1); }
  void SetDescriptor(const QString& V) { SetPVString(1, V); }
  QString DisplayName() const { return GetPVString(2); }
  void SetDisplayName(const QString& V) { SetPVString(2, V); }
  quint32 Options() const { return GetPVWord32(3); }
  void SetOptions(quint32 V) { SetPVWord32(3, V); }
  TVClass_StringList* DataTypes() const { return GetObjectAs<TVClass_StringList>(4); }
  TVClass_LocalizeStrings* DisplayName_LocalizeStrings() const {
    return GetObjectAs<TVClass_LocalizeStrings>(5);
  }

  QString DisplayNameCLDefault() const;
  // Case-sensitive; false for an empty descriptor.
  bool HasDataType(const QString& ADescriptor) const;
  TMesPointRegType GetRegTyp() const;
  // Frees the entries for which the owning description has no data type.
  void RemoveUselessDataTypes();
  // Carries a descriptor change over to the table structures of the object types.
  void ChangesToTableStructure(const QString& AOldDescriptor);
  TVClass_MeasurementDescription* Description() const;
};

class TVClass_MeasurementInvTypes : public TV_Vardok {
  VARDOK_CLASS(TVClass_MeasurementInvTypes, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 226; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_MeasurementInvType* InvType(qint32 Index) const;
  // Case-insensitive; nil when none.
  TVClass_MeasurementInvType* FindInvType(const QString& ADescriptor) const;
  QString GetInvTypeName(const QString& ADescriptor) const;
  TMesPointRegType GetRegType(const QString& ADescriptor) const;
  // The object table kind of the register: 1, 8 (31 for the well version), 9, else 0.
  qint32 GetRegTabType(const QString& ADescriptor, bool AWellVersion) const;
  bool InvTypeHasDataType(const QString& AInvTypeDescriptor, const QString& ADataTypeDescriptor) const;
  bool HasDataType(const QString& ADataTypeDescriptor) const;
  void INVTYPES_GetDescListForDatTyp(const QString& ADataTypeDescriptor, QStringList& AList) const;
  void INVTYPES_GetDatTypesForInvTypes(const QStringList& AInvTypes, QStringList& ADataTypes) const;
  // The data types of the investigation type when its register type matches
  // (mprt_Unknown matches any); the list is cleared first.
  void API_GetDataTypesForInvType(const QString& AInvTypeDescriptor, QStringList& AList,
                                  TMesPointRegType ARegType) const;
  void CheckComplexDataTypes(const QString& ADataTypeDescriptor, const QStringList& AComplexDescriptors);
  void UpdateInvTypes(const QString& ADataTypeDescriptor, const TVClass_MeasurementInvTypes* ASource,
                      const QStringList* AValidInvTypes);
  void DataTypeDeleted(const QStringList& AComplexDescriptors);
  // Copies of the system description's investigation types of the list that are
  // missing here; true when an added copy still lists a data type.
  bool AddPossibleInvTypes(const QStringList& ADescriptors);
  void RemoveUselessDataTypes();
  void RemoveUselessInvTypes();
  void CheckRelations() {
    RemoveUselessDataTypes();
    RemoveUselessInvTypes();
  }
};

// ---- Parameter groups ---------------------------------------------------------------------

class TVClass_MeasurementParameterGroup : public TV_Vardok {
  VARDOK_CLASS(TVClass_MeasurementParameterGroup, TV_Vardok)

 public:
  void InitProperties() override;
  void AfterInitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 381; }
  QString GetClassKeyText() const override { return Descriptor(); }
  bool CollectionCompareItemID(QString& ID) override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  QString Descriptor() const { return GetPVString(1); }
  void SetDescriptor(const QString& V) { SetPVString(1, V); }
  QString DisplayName() const { return GetPVString(2); }
  void SetDisplayName(const QString& V) { SetPVString(2, V); }
  quint32 MeasurementGroupOptions() const { return GetPVWord32(3); }
  void SetMeasurementGroupOptions(quint32 V) { SetPVWord32(3, V); }
  TVClass_FieldDefs* ParamDefs() const { return GetObjectAs<TVClass_FieldDefs>(5); }
  TVClass_LocalizeStrings* DisplayName_LocalizeStrings() const {
    return GetObjectAs<TVClass_LocalizeStrings>(6);
  }
  bool IsVisible() const { return (MeasurementGroupOptions() & 1u) != 0; }
  void SetIsVisible(bool V) {
    SetMeasurementGroupOptions(V ? (MeasurementGroupOptions() | 1u) : (MeasurementGroupOptions() & ~1u));
  }
  QString DisplayNameCLDefault() const;
  // The group's node (kind 71) under AParent and one item (kind 110) per
  // parameter below it, sorted; ADataType names the data type for prefixes and
  // the CAS numbers of the system description.
  void BuildParameters(TVClass_VardokTree* ATree, TVClass_VardokTreeNode* AParent, const QString& ADataType,
                       const QString& APrefix, TLTO_BuildFieldListOptions AOptions) const;
};

class TVClass_MeasurementParameterGroups : public TV_Vardok {
  VARDOK_CLASS(TVClass_MeasurementParameterGroups, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 132; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_MeasurementParameterGroup* Group(qint32 Index) const;
  bool IsInDataBase() const;
  // Exact comparison of the descriptor; nil when none.
  TVClass_MeasurementParameterGroup* GROUPS_FindGroup(const QString& ADescriptor) const;
  TVClass_MeasurementParameterGroup* GROUPS_FindGroupByFieldName(const QString& AFieldName) const;
  void GROUPS_RemoveEmptyGroups();

  quint32 PARAMID_GetHighest() const;
  void PARAMID_ClearAll();
  // Every parameter without id gets the next id after ALastID, over all groups.
  quint32 PARAMID_Actualize(quint32 ALastID);
  TVClass_FieldDef* MESPARAM_FindFieldDefByParamID(quint32 AID) const;
  void MESPARAM_GetParameters(TVClass_FieldDefs* AFieldDefs) const;
  void MESPARAM_DeleteParamByFieldName(const QString& AFieldName);
  void MESPARAM_ResetValueCount();
  // Whether a parameter (among AOptional when given) has no value count yet.
  bool MESPARAM_WithoutValueCount(const TVClass_FieldDefs* AOptional = nullptr) const;
  void MESPARAM_SetStateIndexes(qint32 AValue);
  qint32 MESPARAM_CountStateIndexes(qint32 AValue) const;
  // Appends the names of the parameters that have the field property.
  void MESPARAM_GetByProperty(QStringList& AList, const QString& AProperty) const;
  // Each removes parameters from every group; a group left empty is freed.
  void MESPARAM_ReduceOnFieldList(const QStringList& AFieldNames);
  void MESPARAM_ReduceOnProperty(const QString& AProperty);
  void MESPARAM_ReduceOnFieldDefs(const TVClass_FieldDefs* AFieldDefs);
  bool MESPARAM_HasTimeStampParameter() const;
  void CopyUnitSystem(const QString& ASourceGUID, const QString& ADestGUID);
  bool HasUnitSystem(const QString& AGUID) const;
  void RemoveUnitSystem(const QString& AGUID);
  void ConvertDynamicUnitToUCSSystem();
  // The sum of the protocol lines the groups added.
  qint32 DetectUnknownUnitSymbols(QStringList& AProtocol) const;
  void MESPARAM_ChangeDictionaryItemDescriptor(const QString& AOld, const QString& ANew);
  void DICT_GetList(QStringList& AList) const;
  qint32 Count_Parameters() const;
  // The parameters of all groups, in record order.
  template <class F>
  void ForEachParameter(F&& AProc) const {
    for (qint32 g = 0; g < Count(); ++g)
      if (const TVClass_MeasurementParameterGroup* group = Group(g))
        if (const TVClass_FieldDefs* defs = group->ParamDefs())
          for (qint32 f = 0; f < defs->Count(); ++f) AProc(defs->FieldDef(f));
  }
  // FRAME_CanEdit of the owning data type.
  bool FRAME_CanEdit() const;
};

// ---- Measurement programmes ---------------------------------------------------------------

class TVClass_MesProgram : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesProgram, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return Standard() ? 17 : 390; }
  bool CollectionCompareItemID(QString& ID) override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  TVClass_StringList* FieldList() const { return GetObjectAs<TVClass_StringList>(2); }
  quint32 Options() const { return GetPVWord32(3); }
  void SetOptions(quint32 V) { SetPVWord32(3, V); }
  bool Standard() const { return GetPVBoolean(4); }
  void SetStandard(bool V) { SetPVBoolean(4, V); }

  void GetFields(QStringList& AList) const;
  void AddList(const QStringList& AList);
  // True makes this the only standard programme of its collection.
  void SetStandardProgram(bool AFlag);
};

class TVClass_MesPrograms : public TV_Vardok {
  VARDOK_CLASS(TVClass_MesPrograms, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 389; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  TVClass_MesProgram* Program(qint32 Index) const;
  // Programmes whose name starts with AName (case-sensitive; empty counts all).
  qint32 CountMesProgram(const QString& AName) const;
  // The programmes' user class names, sorted, duplicates kept, each with its programme.
  void GetNames(QStringList& AList, QList<TVClass_MesProgram*>* AObjects) const;
};

// ---- Comparison-list groups ---------------------------------------------------------------

// The comparison-list groups of a data type (groups, lists and fields are the
// table model's classes).
class TVClass_CompListGroups : public TV_Vardok {
  VARDOK_CLASS(TVClass_CompListGroups, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 131; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  // The group whose GroupName (property 1) equals AGroupName; nil when none.
  TV_Vardok* GROUP_Get(const QString& AGroupName) const;
  // The list of that name (ListName, property 1) among the group's lists (child 3).
  static TV_Vardok* GROUP_GetList(const TV_Vardok* AGroup, const QString& AListName);
  // "group: list" for every list of every group.
  void LISTS_GetAll(QStringList& AList) const;
  void GROUPS_GetList(QStringList& AList) const;
};
