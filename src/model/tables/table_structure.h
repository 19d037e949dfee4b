#pragma once
// TVClass_TableStructure: the schema of one stored table (description, field
// definitions, plausibility rules, calculated fields, field dependencies and
// code-scan settings), the meaning of certain columns by table kind, and the
// parameterised insert and update commands of an object's rows.
// TVClass_TableStructures: an ordered, owning list of structures found by descriptor.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <vector>

#include "framework/persistent/collection_options.h"
#include "framework/persistent/text_options.h"
#include "framework/persistent/tv_vardok.h"
#include "model/tables/input_masks_ref.h"
#include "model/tables/measurement_value_ext.h"

class TVClass_CalcFormulas;
class TTV_ValidInfo;
class TVClass_CodeScanConfig;
class TVClass_FieldDef;
class TVClass_FieldDefs;
class TVClass_Dictionary;
class TVClass_FieldDependencyDefs;
class TVClass_Plausibilities;
class TVClass_TableDescription;
class TVDO_DF_ExecuteCommand;
class TVDO_DF_TabDef;

// The view of a structure that other classes implement only through it.
class IVardokTableStructure {
 public:
  static constexpr const char* IID = "{811814D8-B59E-4771-A89B-461EB1A01B06}";
  virtual bool DescriptorDuplicate() const = 0;

 protected:
  ~IVardokTableStructure() = default;
};


// One column of a structure that carries a measurement-value extension.
struct TMesValueExtensionItem {
  qint32 MVExt_Value = 0;
  TMesValueExtensionReadType MVExt_Read{};
  qint32 MVExt_Index = -1;
};
using TMesValueExtensionItems = std::vector<TMesValueExtensionItem>;

class TVClass_TableStructure : public TV_Vardok, public IVardokTableStructure {
  VARDOK_CLASS(TVClass_TableStructure, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  qint32 GetLanguageID() const override;
  QString GetClassKeyText() const override { return StructureDescriptor(); }
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  TVardokVariant GetSortValue() const override;
  bool CollectionCompareItemID(QString& ID) override;
  bool BuildParameterTree(TV_Vardok* PropVardok, qint32 PropID, TVClass_VardokTree* Tree,
                          QString& InfoHint) override;

  TVClass_TableDescription* Description() const;
  TVClass_FieldDefs* FieldDefs() const;
  TVClass_Plausibilities* Plausibilities() const;
  TVClass_CalcFormulas* CalcFormulas() const;
  TVClass_FieldDependencyDefs* FieldDependencyDefs() const;
  TVClass_CodeScanConfig* CodeScanConfig() const;
  QString StructureDescriptor() const;
  qint32 FindFieldIndex(const QString& AFieldName) const;

  // ---- Columns by table kind (-1 or nil when there is none) ----
  qint32 GetDepthFromFldNr() const;
  qint32 GetDepthToFldNr() const;
  TVClass_FieldDef* GetDepthToFld() const;
  TVClass_FieldDef* GetWidthFld() const;
  QString GetDatabaseReadSortFieldName() const;
  qint32 GetDepthLayerIDFld() const;
  qint32 GetDepthLayerCntFld() const;
  qint32 GetPlotLayerFld() const;
  qint32 GenerateDescriptionGetInfo(QString& GDescName) const;
  qint32 ShouldCreateINVID() const;
  qint32 FieldRECIDPhysicalIndex() const;
  void SaveFieldPrjIDIndex();
  void RestoreFieldPrjIDIndex();
  void SNDDATA_SetUnit(const QString& AUnitSymbol);

  // ---- Kind and options ----
  bool HasTableOption(qint32 Flag) const;
  bool IsMainGeneralDataTable() const;
  bool HasDEFTable() const;
  bool IsGeometryPanelViable() const;
  bool HasCodeScanSupport() const;
  bool FieldDef_HasFormula(const QString& AField_Name) const;
  void LocVarFormulasNeeded();
  // AMaskType: the ordinal of the input-mask kind (general data, well design, layer
  // data of general data, data sequence, pump test, layer data, sub-layer data,
  // filter data, grid data, graphic attributes, documents, search and replace).
  bool CanUseMask(quint8 AMaskType) const;
  // The loaded dictionary of a field's dictionary descriptor; nil when there is none.
  TVClass_Dictionary* GetFieldDictionary(qint32 AFieldIndex) const;
  TVClass_Dictionary* GetFieldDictionary(const QString& AFieldName) const;
  // Passes over the fields.
  void UnitSystemChanged();
  void UNITSYSTEM_PrepareGraphicStructure(const QString& AUnitSystem);
  bool DescriptorDuplicate() const override;

  // ---- Field output, SEP1 mapping and validation preparation (table_structure_format.cpp) ----
  // The output text of a stored field value by the format (dictionary texts, numbers,
  // dates); the value unchanged for an unknown field name.
  QString FormatFieldData(const QString& AFieldName, const QString& AFieldData, const QString& AFormatString,
                          quint8 ATRCDrv, double AAbsDatum, TSVO_TransOpts ATransOpts) const;
  bool IsSEPDIN4022Report() const;
  void SetSEPDIN4022Report();
  bool IsSEPCompatible(qint32 FieldIndex) const;
  // The SEP1 dictionary number 1 to 9 of a layer column; 2 when it has none.
  qint32 GetSEPDefWB(qint32 FieldIndex) const;
  bool HasDictionarySEP3() const;
  // The break percentage for drawing layer signs; never below 60.
  qint32 CalcBreakProz(qint32 WhatSignUse) const;
  void PrepareValidationInfo(qint32 FieldIndex, TTV_ValidInfo& ValidInfo) const;
  void PrepareFieldValidationOptions(TVClass_FieldDef* AFieldDef) const;
  void PrepareValidationOptions() const;

  void PrepareMesValueExtensionItems(TMesValueExtensionItems& AItems) const;
  // An UPDATE of one object row: fields 2 to the last (or MaxField) as :P<i>, the
  // row found by the caller's key condition and (RECID = :P1).
  std::unique_ptr<TVDO_DF_ExecuteCommand> LOCATION_CreateUpdateCmd(const QString& FinalTableName,
                                                                   const QString& WHEREClausel,
                                                                   qint32 MaxField) const;
  // An INSERT of one object row: (PRJ_ID when OneTableSet,) fields 0 to the last,
  // with the project id quoted, LOCID as number and :P1 onwards.
  std::unique_ptr<TVDO_DF_ExecuteCommand> LOCATION_CreateInsertCmd(const QString& FinalTableName,
                                                                   const QString& PRJID, bool OneTableSet,
                                                                   qint32 LOCID, qint32 MaxField) const;
  // The field items as nodes under a "Data fields" root.
  void AddFieldDefsParams(TVClass_VardokTree* ATree, bool AMacroInDollar) const;

  // ---- Run-time members ----
  bool StructurePhysicalChecked = false;
  qint32 PhysicalIndexFieldPRJ_ID = -1;
  std::unique_ptr<TV_Vardok> DefaultTableFieldDefs;  // TVClass_FieldDefs
  std::unique_ptr<TV_Vardok> HistoryTableFieldDefs;  // TVClass_FieldDefs
  std::unique_ptr<TV_Vardok> ClassTableFieldDefs;    // TVClass_FieldDefs
  std::unique_ptr<TV_Vardok> LocVarFormulas;         // TVClass_CalcFormulas
  std::unique_ptr<TVClass_InputMasksRef> InputMasksRef;
};

// The image of a table kind; other kinds by a system table name (132 else).
qint32 TableStructureImageIndex(qint32 AKind, const QString& ADescriptor);

class TVClass_TableStructures : public TV_Vardok {
  VARDOK_CLASS(TVClass_TableStructures, TV_Vardok)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 461; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  void BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) override;

  TVClass_TableStructure* Structure(qint32 Index) const;
  TVClass_TableStructure* AddStructure(const QString& ADescriptor);
  TVClass_TableStructure* TableStructureByDescriptor(const QString& ADescriptor) const;
  TVClass_TableStructure* TableStructureByName(const QString& AName) const;
  bool HasTable(const QString& ATableDescriptor) const { return TableStructureByDescriptor(ATableDescriptor); }
  // A copy of Structure (unless one of its descriptor is present) with the physical
  // types and indexes of the table definition read from the database.
  void AddDatabaseStructure(const TVClass_TableStructure* Structure, const TVDO_DF_TabDef& PhysTabDef,
                            bool RemovePrjIDField);
  bool StructureChecked(const QString& StructureName) const;
  bool SetStructureFlag(const QString& StructureName);
  void DeleteTableStructure(const QString& StructureName);
  // For each structure of the other list that this list has, the same-named fields
  // here become copies of the other's; nothing is added.
  void InsertStructures(const TVClass_TableStructures* ATableStructures);
  void PrepareForDBCompare();
  void ConvertDynamicUnitToUCSSystem();
  void Internal_AddDisplayUnitsToMeter();
  // Per structure with fields of unknown units: one header item (a line of 80 "_", the
  // "Table:" text and the descriptor) and one line per such field.
  void DetectUnknownUnitSymbols(QStringList& AProtokoll) const;
};
