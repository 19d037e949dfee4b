#pragma once
// Macros of formulas, plausibility conditions and their messages: a text whose
// values are "$" references. A macro holds its text, the parameters made from its
// references and, once values are known, the final text in which every reference
// is replaced by its formatted value. Condition macros are not substituted as
// text: their values go into a selection record whose fields the condition reads,
// so a value is only ever a value.
//
// The parser (macro_parser.h) decides what each reference denotes and fills it.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "core/codes.h"
#include "framework/persistent/tv_vardok.h"

class TVClass_FieldDef;
class TVClass_FieldDefs;
class TVClass_Record;
class TVClass_Macro;

enum TMacroType : quint8 { mpmact_Numeric, mpmact_Text, mpmact_Condition };
enum TMacroParameterType : quint8 {
  mpaty_undefined,
  mpaty_VardokObject,
  mpaty_DesignProfile,
  mpaty_DataType,
  mpaty_RelatedDataType,
  mpaty_SubDataType,
  mpaty_System,
  mpaty_Constant,
  mpaty_Mean,
  mpaty_RecordStructure,
  mpaty_VOREFunction,
  mpaty_TableFunction,
  mpaty_VardokObjectTranslate,
};
enum TMacroParameterState : quint8 {
  mpast_undefined,
  mpast_ParameterMissing,
  mpast_EmptyValue,
  mpast_RecordValue,
};
enum TMacroParameterFormat : quint8 {
  mpfmt_without,
  mpfmt_OriginalValue,
  mpfmt_CalcDetectionLimit,
  mpfmt_UseDefaultValue,
  mpfmt_DictionaryRecode,
  mpfmt_CalcMean,
};
enum TMacroStatisticType : quint8 {
  mpstat_None,
  mpstat_Min,
  mpstat_Max,
  mpstat_Sum,
  mpstat_Count,
  mpstat_Mean,
  mpstat_StdDev,
  mpstat_Variance,
  mpstat_VarianceCoeff,
};

class TVClass_MacroParameter : public TV_Vardok {
  VARDOK_CLASS(TVClass_MacroParameter, TV_Vardok)

 public:
  void InitProperties() override;

  TMacroParameterType ParameterType() const { return static_cast<TMacroParameterType>(GetPVByte(1)); }
  void SetParameterType(TMacroParameterType V) { SetPVByte(1, V); }
  TMacroParameterState ParameterState() const { return static_cast<TMacroParameterState>(GetPVByte(2)); }
  void SetParameterState(TMacroParameterState V) { SetPVByte(2, V); }
  TMacroParameterFormat ParameterFormat() const { return static_cast<TMacroParameterFormat>(GetPVByte(3)); }
  void SetParameterFormat(TMacroParameterFormat V) { SetPVByte(3, V); }
  QString ParameterRelation() const { return GetPVString(4); }
  void SetParameterRelation(const QString& V) { SetPVString(4, V); }
  QString Parameter() const { return GetPVString(5); }
  void SetParameter(const QString& V) { SetPVString(5, V); }
  TVClass_FieldDef* ParameterDef() const;
  qint16 ParameterIndex() const { return GetPVInt16(7); }
  void SetParameterIndex(qint16 V) { SetPVInt16(7, V); }
  QString TextBefore() const { return GetPVString(8); }
  void SetTextBefore(const QString& V) { SetPVString(8, V); }
  QString TextAfter() const { return GetPVString(9); }
  void SetTextAfter(const QString& V) { SetPVString(9, V); }
  QString Format() const { return GetPVString(10); }
  void SetFormat(const QString& V) { SetPVString(10, V); }
  QString RecordCondition() const { return GetPVString(11); }
  void SetRecordCondition(const QString& V) { SetPVString(11, V); }
  QString VardokObjectTableName() const { return GetPVString(12); }
  void SetVardokObjectTableName(const QString& V) { SetPVString(12, V); }
  QString VardokObjectFieldName() const { return GetPVString(13); }
  void SetVardokObjectFieldName(const QString& V) { SetPVString(13, V); }
  QString DataTypeDescriptor() const { return GetPVString(14); }
  void SetDataTypeDescriptor(const QString& V) { SetPVString(14, V); }
  QString RecordValue() const { return GetPVString(15); }
  bool BelowDetectionLimit() const { return GetPVBoolean(16); }
  void SetBelowDetectionLimit(bool V) { SetPVBoolean(16, V); }
  double BelowDetectionValue() const { return GetPVReal(17); }
  void SetBelowDetectionValue(double V) { SetPVReal(17, V); }
  QString FinalValue() const { return GetPVString(18); }
  void SetFinalValue(const QString& V) { SetPVString(18, V); }
  qint16 DepthFieldIndex() const { return GetPVInt16(19); }
  void SetDepthFieldIndex(qint16 V) { SetPVInt16(19, V); }
  TMacroStatisticType StatisticType() const { return static_cast<TMacroStatisticType>(GetPVByte(20)); }
  void SetStatisticType(TMacroStatisticType V) { SetPVByte(20, V); }

  // Copies the definition (nil empties it) and sets the field index.
  void SetParameterDef(const TVClass_FieldDef* ADef, qint32 AIndex);
  bool IsSameMacroParameter(const TVClass_MacroParameter* AOther) const;
  // Splits the reference (ParameterRelation) into condition, prefix, suffix,
  // modifier and name, and reads the modifier's format letter.
  void ParseRelation();
  void ParseFormatSettings();
  void SetParsingInfo(const TVClass_MacroParameter* AParsed);
  void SetValueInfo(const TVClass_MacroParameter* AParsed);
  void ResetValueInfo() { SetParameterState(mpast_undefined); }
  void SetRecordValueFromString(const QString& AValue);
  void SetRecordValueFromValue(const QString& AValue, bool ABelowDetectionLimit);
  void UpdateValueState();
  void DetectStatisticType(const QString& AStatisticOperator);
  // The field is text or memo.
  bool IsTextParameter() const;
  // The text in round brackets of the modifier (empty when none).
  QString FormatArgument() const;
  void FormatValue();
  // The macro that owns the parameter (nil for a parsed reference).
  TVClass_Macro* OwningMacro() const;
};

class TVClass_MacroParameters : public TV_Vardok {
  VARDOK_CLASS(TVClass_MacroParameters, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_MacroParameter* Item(qint32 AIndex) const;
  TVClass_MacroParameter* AddParameter() { return AddClassToCollection<TVClass_MacroParameter>(); }
  TVClass_MacroParameter* FindMacroParameter(const QString& AParameter) const;
  TVClass_MacroParameter* FindMacroParameter(const TVClass_MacroParameter* AMacroParameter) const;
  TVClass_MacroParameter* FindRelation(const QString& ARelation) const;
  bool HasParametersState(TMacroParameterState AState) const;
  bool HasParametersType(TMacroParameterType AType) const;
  bool HasParametersFormat(TMacroParameterFormat AFormat) const;
  void RemoveParametersByState(TMacroParameterState AState, bool AIgnoreTextParams);
  void RemoveParametersByType(TMacroParameterType AType);
  void FormatValues();
  bool HasTextParameter() const;
  bool HasOnlyDetectionLimits() const;
  double GetMinBelowDetectionValue() const;
  double GetMaxBelowDetectionValue() const;
};

class TVClass_Macro : public TV_Vardok {
  VARDOK_CLASS(TVClass_Macro, TV_Vardok)

 public:
  void InitProperties() override;

  QString Macro() const { return GetPVString(1); }
  void SetMacro(const QString& V) { SetPVString(1, V); }
  TMacroType MacroType() const { return static_cast<TMacroType>(GetPVByte(2)); }
  void SetMacroType(TMacroType V) { SetPVByte(2, V); }
  QString FinalMacro() const { return GetPVString(3); }
  void SetFinalMacro(const QString& V) { SetPVString(3, V); }
  TVClass_MacroParameters* MacroParameters() const { return GetObjectAs<TVClass_MacroParameters>(4); }
  TVClass_Record* SelectionRecord() const;
  TVClass_FieldDefs* SelectionFieldDefs() const;

  // The references of the text, each once (by relation, with case).
  void PrepareMacroParameters();
  void SetParsingInfo(const TVClass_MacroParameter* AParsed);
  void SetValueInfo(const TVClass_MacroParameter* AParsed);
  void ResetValueInfo();
  void BuildFinalMacro();
  QString CalculationMacro() const;
};

class TVClass_Macros : public TV_Vardok {
  VARDOK_CLASS(TVClass_Macros, TV_Vardok)

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;

  TVClass_Macro* Item(qint32 AIndex) const;
  TVClass_Macro* FindMacro(const QString& AMacro) const;
  // Nil for an empty text; an existing macro of the text is returned as it is.
  TVClass_Macro* CheckAddMacro(const QString& AMacro, TMacroType AMacroType);
  void SetParsingInfo(const TVClass_MacroParameter* AParsed);
  void SetValueInfo(const TVClass_MacroParameter* AParsed);
  void RemoveMacrosByState(TMacroParameterState AState, bool AIgnoreTextParameter);
  void RemoveMacrosByType(TMacroParameterType AType);
  bool HasMacroParameter(const QString& AParameter) const;
  // Frees every entry of the list whose name no macro uses.
  void RemoveUselessParameterReferences(TVClass_MacroParameters* AParameterReferences) const;
  void FormatValues();
  void BuildFinalMacros();
  bool HasMacroParametersFormat(TMacroParameterFormat AFormat) const;
  void ResetValueInfo();
};
