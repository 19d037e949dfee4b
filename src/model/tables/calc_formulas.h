/*
 * Declares one formula and the collection that holds such formulas. Settings live in numbered
 * properties of the TV_Vardok base, and the inline getters and setters here are thin wrappers over
 * those numbers, so a formula keeps no second copy of its settings. Most yes/no settings share one
 * number, Options, and are reached bit by bit through Option and SetOption. Results of a
 * calculation are kept apart from the settings, in plain public members that start out as
 * "unknown, no condition, no field". The collection answers questions about the whole set, such as
 * which files its map formulas need.
 */
#pragma once
// Calculated fields: a formula fills one field of a record (its destination) from
// a macro-language text over the other fields, optionally under a condition.
// Formula sets hang below table structures, measurement data types and code-scan
// settings. The macro parser calculates copies of the formulas and leaves the
// state, result and error in the copies' run-time fields.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/field_def.h"


// Options has bits for zero, min and value (optDTLZero, optDTLMin, optDTLValue) but none for max,
// so the four choices are spread over three bits. Use DTLType and SetDTLType rather than testing a
// single bit.
enum TCalcFormulaDTL : quint8 { tcfdtl_max, tcfdtl_min, tcfdtl_zero, tcfdtl_value };
// The ordinal is what property 9 stores, as a 16-bit number, and it also appears in ActionIdent.
// Append new actions at the end; inserting one would give stored formulas another action.
enum TCalcFormulaAction : quint8 { tcfa_Nothing, tcfa_CopyRecord };
// A freshly created formula starts at tfcnds_WithoutCondition, so that value must remain the one
// meaning that no condition took part.
enum TFormulaConditionState : quint8 {
  tfcnds_WithoutCondition,
  tfcnds_ConditionTrue,
  tfcnds_ConditionFalse,
  tfcnds_ConditionNotChanged,
};
// The states separate the reasons for not calculating from the outcomes after a start.
// tfcalcs_Unknown is the initial value of CalculationState and says that no outcome has been
// recorded yet.
enum TFormulaCalculationState : quint8 {
  tfcalcs_Unknown,
  tfcalcs_NotCalculatedOnlyComplete,
  tfcalcs_NotCalculatedNoRecordValues,
  tfcalcs_NotCalculatedConditionFalse,
  tfcalcs_NotCalculatedConditionNotChanged,
  tfcalcs_CalculatedStarted,
  tfcalcs_Calculated,
  tfcalcs_CalculatedError,
  tfcalcs_CalculatedNoOverwrite,
  tfcalcs_CalculatedNotLastValid,
};
// The ordinals serve as bit positions in TFormulaCalculationOptions, so a set is built by
// shifting. trecfcopt_OnRecordDuplicate is ordinal 1 and gives 1 << 1 = 2, trecfcopt_ObjectTable
// is ordinal 4 and gives 16, and both together give 18. Inserting an entry in the middle moves the
// bits of those after it. A quint32 has room for 32 options.
enum TFormulaCalculationOption : quint8 {
  trecfcopt_EmptyValuesToZero,
  trecfcopt_OnRecordDuplicate,
  trecfcopt_DataTypeLabCondition,
  trecfcopt_WithoutChildDataTypes,
  trecfcopt_ObjectTable,
  trecfcopt_ObjectCodeScanRecord,
  trecfcopt_ObjectCreate,
  trecfcopt_ObjectEdit,
  trecfcopt_ObjectChange,
  trecfcopt_ObjectNewGUIDs,
  trecfcopt_ObjectIgnoreEventFields,
};
using TFormulaCalculationOptions = quint32;  // bit = option ordinal

// A formula is both a stored object and the carrier of its last calculation. The numbers 1 to 12
// in the accessors identify the stored properties, so a getter and its setter must agree in number
// and value type, and a number must not be reused for something else.
class TVClass_CalcFormula : public TV_Vardok {
  VARDOK_CLASS(TVClass_CalcFormula, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_CalcFormula)

 public:
  // Bits of Options.
  enum : qint32 {
    // These are bit numbers handed to Option and SetOption, not ready-made masks, so they must not
    // be combined with "|" or tested directly against Options(). The numbering has gaps, and since
    // the bits are stored, existing numbers must stay as they are.
    optActive = 2,
    optOverwrite = 3,
    optOnlyComplete = 4,
    optExecuteOnDuplicate = 6,
    optDTLZero = 7,
    optLastValid = 8,
    optFPSUnits = 10,
    optDTLMin = 11,
    optExecuteOnDestReadOnly = 12,
    optDTLValue = 13,
    optObjectChangeOnly = 14,
    optObjectTranslateMacro = 15,
    optObjectEditOnly = 16,
    optObjectCreateOnly = 17,
  };

  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  // The run-time members below have no property number, so whatever of them a copy needs has to be
  // carried over separately from the stored properties.
  void AssignRuntime(const TV_Vardok* Source) override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 382; }
  bool ExportVardokClass() override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  bool CollectionCompareItemID(QString& ID) override;
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  bool BuildParameterTree(TV_Vardok* PropVardok, qint32 PropID, TVClass_VardokTree* Tree,
                          QString& InfoHint) override;

  QString Name() const { return GetPVString(1); }
  void SetName(const QString& V) { SetPVString(1, V); }
  QString Formula() const { return GetPVString(2); }
  void SetFormula(const QString& V) { SetPVString(2, V); }
  QString Condition() const { return GetPVString(3); }
  void SetCondition(const QString& V) { SetPVString(3, V); }
  qint32 Options() const { return GetPVInt32(4); }
  // Replaces the whole word at once, including the detection-limit bits. To change one setting and
  // keep the others, use SetOption or a named setter.
  void SetOptions(qint32 V) { SetPVInt32(4, V); }
  QString Destination() const { return GetPVString(5); }
  void SetDestination(const QString& V) { SetPVString(5, V); }
  // ProvideText and ExecOnCondResChange have properties of their own, 6 and 7, and are not bits of
  // Options. Copying Options alone from one formula to another therefore misses both.
  bool ProvideText() const { return GetPVBoolean(6); }
  void SetProvideText(bool V) { SetPVBoolean(6, V); }
  bool ExecOnCondResChange() const { return GetPVBoolean(7); }
  void SetExecOnCondResChange(bool V) { SetPVBoolean(7, V); }
  QString DestinationDataType() const { return GetPVString(8); }
  void SetDestinationDataType(const QString& V) { SetPVString(8, V); }
  TCalcFormulaAction Action() const { return static_cast<TCalcFormulaAction>(GetPVInt16(9)); }
  void SetAction(TCalcFormulaAction V) { SetPVInt16(9, V); }
  QString EventField() const { return GetPVString(10); }
  void SetEventField(const QString& V) { SetPVString(10, V); }
  QString DetectionLimitValue() const { return GetPVString(11); }
  void SetDetectionLimitValue(const QString& V) { SetPVString(11, V); }
  QString Comment() const { return GetPVString(12); }
  void SetComment(const QString& V) { SetPVString(12, V); }

  // The 4 is the property number of Options and ABit is the position in it. That optOnlyComplete
  // also has the value 4 is a coincidence: OnlyComplete() asks for property 4, bit 4.
  bool Option(qint32 ABit) const { return GetItemOption(4, ABit); }
  void SetOption(qint32 ABit, bool V) { SetItemOption(4, ABit, V); }
  bool Active() const { return Option(optActive); }
  void SetActive(bool V) { SetOption(optActive, V); }
  bool Overwrite() const { return Option(optOverwrite); }
  void SetOverwrite(bool V) { SetOption(optOverwrite, V); }
  bool OnlyComplete() const { return Option(optOnlyComplete); }
  void SetOnlyComplete(bool V) { SetOption(optOnlyComplete, V); }
  bool LastValid() const { return Option(optLastValid); }
  void SetLastValid(bool V) { SetOption(optLastValid, V); }
  bool ExecuteOnDuplicate() const { return Option(optExecuteOnDuplicate); }
  void SetExecuteOnDuplicate(bool V) { SetOption(optExecuteOnDuplicate, V); }
  bool ExecuteOnDestReadOnly() const { return Option(optExecuteOnDestReadOnly); }
  void SetExecuteOnDestReadOnly(bool V) { SetOption(optExecuteOnDestReadOnly, V); }
  // ObjectChangeOnly, ObjectEditOnly and ObjectCreateOnly are three separate bits. Their setters
  // each name one bit, so choosing one does not by itself switch off another.
  bool ObjectChangeOnly() const { return Option(optObjectChangeOnly); }
  void SetObjectChangeOnly(bool V) { SetOption(optObjectChangeOnly, V); }
  bool ObjectTranslateMacro() const { return Option(optObjectTranslateMacro); }
  void SetObjectTranslateMacro(bool V) { SetOption(optObjectTranslateMacro, V); }
  bool ObjectEditOnly() const { return Option(optObjectEditOnly); }
  void SetObjectEditOnly(bool V) { SetOption(optObjectEditOnly, V); }
  bool ObjectCreateOnly() const { return Option(optObjectCreateOnly); }
  void SetObjectCreateOnly(bool V) { SetOption(optObjectCreateOnly, V); }
  // Has no named setter beside it; the bit is written through SetOption(optFPSUnits, ...) or as
  // part of SetOptions.
  bool FPSUnits() const { return Option(optFPSUnits); }
  TCalcFormulaDTL DTLType() const;
  void SetDTLType(TCalcFormulaDTL V);

  // The Formula, marked "§T>" for the macro parser when it yields a text.
  QString MacroForParser() const;
  // "+" and none of "-", "*", "/".
  bool IsSumFormula() const;
  // Empty without an action, else the action number, "|" and DestinationDataType.
  QString ActionIdent() const;
  // A map formula: the Formula begins with "$VORE" (any case).
  bool IsVOREFormula() const;
  // A map formula without "Source=" in its last parenthesis needs the data file
  // Destination + ".geojson" in the system library. A Destination that is not a
  // plain file name (a separator, "..") names no file.
  bool HasRequiredFileName() const { return !GetRequiredFileName().isEmpty(); }
  // An empty result means that no file is needed, and HasRequiredFileName relies on exactly that.
  // Any new case without a file must return an empty string, not a placeholder.
  QString GetRequiredFileName() const;
  QString GetRequiredFileNameInstall() const;
  // CalculationResult, a real number converted into the user's unit system with its unit.
  QString UICalculationResult() const;
  qint32 GetCalculationStateImage() const;
  QString GetCalculationStateHint() const;
  bool FRAME_CanEdit() const;

  // ---- Run-time state ----
  bool ForExport = false;
  // Owned by this formula and deleted with it. Because a unique_ptr cannot be copied, a second
  // formula needs its own field definition, and a raw pointer taken from here must not outlive the
  // formula. It is null until one is assigned.
  std::unique_ptr<TVClass_FieldDef> DestinationField;
  // Starts at -1, which cannot be a position, so 0 remains usable for the first field. Check for a
  // negative value before using it as an index.
  qint32 DestinationFieldIndex = -1;
  QString CalculationResult;
  QString CalculationError;
  TFormulaCalculationState CalculationState = tfcalcs_Unknown;
  TFormulaConditionState ConditionState = tfcnds_WithoutCondition;
  // Untyped and not owned: destroying the formula does not delete what it points to. Whoever sets
  // it must know the real type when casting it back.
  void* TreeNode = nullptr;
};

// The second base makes the collection usable as a stream of its own, identified through
// GetStmIdf. A pointer to the IVardokStream part may differ in address from the TV_Vardok pointer,
// so convert between them with C++ casts, not through void*.
class TVClass_CalcFormulas : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TVClass_CalcFormulas, TV_Vardok)

 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(8991); }
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 382; }
  void AfterExportVardokClass() override;
  bool ImportCollectionClass() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;

  TVClass_CalcFormula* Formula(qint32 Index) const;
  TVClass_CalcFormula* AddFormula();

  bool HasActiveFormulas() const;
  bool HasDestinationActive(const QString& AFieldName) const;
  bool HasFieldDestination(const QString& AFieldName) const;
  bool HasVOREFormulas(bool AlsoActive) const;
  void DeaktivateAll();
  void RemoveFPSFormulas();
  void GetRequiredFileNames(QStringList& AList) const;
  void GetRequiredFileNamesInstall(QStringList& AList) const;
};
