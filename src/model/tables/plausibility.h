#pragma once
// Plausibility rules: a named condition on one record with a message. When the
// record fails the rule the message is shown, the record is refused or it becomes
// read-only. Rule sets hang below table structures, measurement data types and
// report definitions; the macro parser evaluates copies of the rules on a record
// and leaves the outcome in the copies' run-time fields.
//
// A rule set travels as a text file: "[PLAUSIBILITIES]", then per rule a line
// "[" + Name + "]" and, when it has a formula, Formula + "|" + MessageMacro.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "framework/persistent/tv_vardok.h"

enum TPlausiType : quint8 { pt_Error, pt_Message, pt_RecordReadOnly };
enum TPlausiMode : quint8 { pm_Plausible, pm_UnPlausible };
enum TPlausiState : quint8 { pstate_notCalculated, pstate_Calculated, pstate_CalcException };
enum TPlausiPresentation : quint8 { pp_ShowAll, pp_ShowPlausible, pp_ShowImplausible };
enum TPlausibilityCalculationOption : quint8 {
  tplclcopt_DontCalcEmptyParameters,
  tplclcopt_ObjectTranslateMacro,
};
using TPlausibilityCalculationOptions = quint32;  // bit = option ordinal
// A set over TPlausiType: bit = type ordinal; 0 means every type where a set selects.
using TPlausiTypes = quint32;

class TVClass_Plausibility : public TV_Vardok {
  VARDOK_CLASS(TVClass_Plausibility, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_Plausibility)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void InitHelp() override { SetHelpClassID(8075); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 284; }
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  bool CollectionCompareItemID(QString& ID) override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  void* GetFrameInfoHandler() override;
  bool BuildParameterTree(TV_Vardok* PropVardok, qint32 PropID, TVClass_VardokTree* Tree,
                          QString& InfoHint) override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  QString Formula() const { return GetPVString(2); }
  void SetFormula(const QString& V) { SetPVString(2, V); }
  QString MessageMacro() const { return GetPVString(3); }
  void SetMessageMacro(const QString& V) { SetPVString(3, V); }
  TPlausiType PlausiType() const { return static_cast<TPlausiType>(GetPVByte(5)); }
  void SetPlausiType(TPlausiType V) { SetPVByte(5, V); }
  TPlausiMode PlausiMode() const { return static_cast<TPlausiMode>(GetPVByte(6)); }
  void SetPlausiMode(TPlausiMode V) { SetPVByte(6, V); }
  bool PlausiEnabled() const { return GetPVBoolean(9); }
  void SetPlausiEnabled(bool V) { SetPVBoolean(9, V); }

  // The "$" references of Formula and MessageMacro, sorted, each once; rebuilt on every read.
  const QStringList& MacroVariables();
  // Below a report definition.
  bool IsReportPlausibility() const;
  // Below a measurement data type.
  bool IsDataType() const;
  // The record failed the rule (it was calculated and is not plausible).
  bool RecordConditionTrue() const { return FPlausiState == pstate_Calculated && !FIsPlausible; }
  // Adds each data-type prefix ("ABC" of "$ABC:...$") of Formula, then MessageMacro, once.
  void GetUsedDatTypes(QStringList& AList) const;
  bool IsPlausibleCondition(bool ConditionTrue) const;
  // Only with the system-edit switch on, and then as the enclosing data type answers.
  bool FRAME_CanEdit() const;

  // ---- Run-time state (set by the macro parser on copies) ----
  qint32 FDestFieldIndex = -1;
  bool FIsPlausible = true;
  TPlausiState FPlausiState = pstate_notCalculated;

 private:
  std::unique_ptr<QStringList> FMacroVars;
};

class TVClass_Plausibilities : public TV_Vardok {
  VARDOK_CLASS(TVClass_Plausibilities, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(8075); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 285; }
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_Plausibility* Plausibility(qint32 Index) const;
  TVClass_Plausibility* AddPlausibility();

  void CalcAllMacroVariables(QStringList& AList);
  // Adds (without clearing) the data-type prefixes of every rule's Formula.
  void GetUsedDataTypes(QStringList& AList) const;
  // Clears the list, then adds every rule's prefixes.
  void GetUsedDatTypes(QStringList& AList) const;
  // Rules whose Name begins with the text (case-sensitive).
  qint32 CountPlausibility(const QString& AName) const;
  // Deep copies of the rules of the types (0: all), enabled or not.
  void GetPlausibilities(TVClass_Plausibilities* ADestination, TPlausiTypes ATypes) const;
  bool HasPlausibilitiesTypes(TPlausiType AType) const;
  bool HasActivePlausi() const;
  bool HasReadOnlyConditions() const;
  bool HasValidationConditions() const;
  // Import raises the caught failure with message 1044 and the file name as outer detail line.
  void ImportPlausis(const QString& FileName);
  void ExportPlausis(const QString& FileName) const;
};

// The editors' name check of an item whose property 1 is its name: 7042 for an empty
// name, 1644 when another item of the same class in the same collection has it, else 0.
quint16 ItemNameError(const TV_Vardok* AItem);
// Hands the parameter tree of a definition to the enclosing measurement description
// or table structure; true when there is neither.
bool BuildOwnerParameterTree(const TV_Vardok* AItem, TV_Vardok* PropVardok, qint32 PropID,
                             TVClass_VardokTree* Tree, QString& InfoHint);
// Whether the system configuration's system-edit switch is on (false without a configuration).
bool SystemEditEnabled();
// The answer of FRAME_CanEdit for definitions below a measurement data type.
bool DataTypeFrameCanEdit(const TV_Vardok* AObject);
