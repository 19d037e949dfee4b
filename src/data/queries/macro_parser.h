#pragma once
// TVClass_MacroParser: evaluates the macros of calculated-field formulas,
// plausibility rules and their messages on one record (measurement records,
// object data records, data-sequence and code-scan records).
//
// It collects the references of all its macros, decides for each what it denotes
// (a field of the record, of another data type of the same sample or point, a
// statistic, a field of the stored object, a system keyword, a constant, ...),
// fetches the values and lets the macro model (macros.h) build the final texts.
// Conditions read their values from a selection record, so a value is never read
// as part of a condition; numeric formulas get checked numbers written in.
//
// The stored object is reached only through the callbacks and the object links
// (macro_parser_object.h), which the stored-object layer installs.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "data/queries/macros.h"
#include "framework/persistent/tv_vardok.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/plausibility.h"

class TTV_ValidInfo;
class TVClass_FieldDefs;
class TVClass_MeasurementDescription;
class TVClass_ObjectTypeDefinitions;
class TVClass_Record;
class TVClass_StringList;
class TVClass_Table;
class TVClass_MacroParser;

// Measurement save options of a caller (bit = value).
enum TMESSaveOption : quint8 { msop_NewSMPID, msop_KeepSMPID, msop_WithOutMESREGUpdate };
using TMESSaveOptions = quint32;

using TMacroParser_OnGetVardokObject = std::function<TV_Vardok*(TVClass_MacroParser* Sender, const QString& INVID)>;
using TMacroParser_OnGetVardokObjectDescriptor =
    std::function<QString(TVClass_MacroParser* Sender, const QString& INVID)>;
using TMacroParser_OnGetOriginalRecord =
    std::function<const TVClass_Record*(TVClass_MacroParser* Sender, const TVClass_Record* CurrentMesRecord)>;
// The loaded records of the other data type (the table of its loaded entry), or nil.
using TMacroParser_OnGetDataTypeData =
    std::function<const TVClass_Table*(TVClass_MacroParser* Sender, const QString& ParserDataTypeDescriptor,
                                       const QString& RelatedDataTypeDescriptor)>;

class TVClass_MacroParser : public TV_Vardok {
  VARDOK_CLASS(TVClass_MacroParser, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;

  // ---- Properties and settings ----
  TVClass_Macros* Macros() const { return GetObjectAs<TVClass_Macros>(1); }
  TVClass_MacroParameters* ParameterReferences() const { return GetObjectAs<TVClass_MacroParameters>(2); }
  QString DataTypeDescriptor() const { return GetPVString(3); }
  void SetDataTypeDescriptor(const QString& V) { SetPVString(3, V); }
  TVClass_Plausibilities* Plausibilities() const { return GetObjectAs<TVClass_Plausibilities>(4); }
  TVClass_CalcFormulas* Formulas() const { return GetObjectAs<TVClass_CalcFormulas>(5); }
  TVClass_StringList* FormulaActions() const { return GetObjectAs<TVClass_StringList>(6); }

  TFormulaCalculationOptions FormulaCalculationOptions = 0;
  bool FHasMissingParameters = false;
  QString DataBaseUserName;
  const TVClass_MeasurementDescription* MeasurementDescription = nullptr;
  const TVClass_ObjectTypeDefinitions* ObjectTypeDefinitions = nullptr;
  // Field indexes written by formulas, each once.
  QList<qint32> FCalculatedFields;
  TMacroParser_OnGetVardokObject OnGetVardokObject;
  TMacroParser_OnGetVardokObjectDescriptor OnGetVardokObjectDescriptor;
  TMacroParser_OnGetOriginalRecord OnGetOriginalRecord;
  TMacroParser_OnGetDataTypeData OnGetDataTypeData;

  bool HasOption(TFormulaCalculationOption AOption) const { return FormulaCalculationOptions & (1u << AOption); }

  // ---- Building blocks ----
  void ClearParser();
  void CopyParserSettings(TVClass_MacroParser* AParser) const;
  void CollectParameterReferences();
  void RemoveParametersOfType(TMacroParameterType AParameterType);
  void RemoveParametersInState(TMacroParameterState AParameterState, bool AIgnoreTextParams);

  void ParseDataTypeParameters(bool AWithStatistics);
  void FillDataTypeValues(const TVClass_Record* ARecord, bool AOnlyStatistics);
  void ParseSubDataTypeParameters();
  void FillSubDataTypeStatistics(const TVClass_Record* ARecord);
  void ParseRecordStructureParameters(const TVClass_FieldDefs* AFieldDefs);
  void FillRecordStructureValues(const TVClass_Record* ARecord);
  void FillOriginalValues(const TVClass_Record* ARecord);
  void ParseSystemParameters(const TVClass_Table* ATable, const TVClass_Record* ARecord, TVClass_CalcFormula* AFormula);
  void ParseConstantParameters();
  void FillMeanValues(const TVClass_Record* ARecord);
  // Stored-object references (macro_parser_object.cpp); true when the object is needed.
  bool ParseObjectParameters(const TVClass_Table* ATable, const QString& AINVID, bool AObjectTranslate);
  void FillObjectParameterValues(TV_Vardok* AnObject, const TVClass_Record* ARecord, const QString& AINVID,
                                 const TVClass_CalcFormula* AFormula);

  // ---- Plausibility rules ----
  // Clears the parser and copies every enabled rule of the types (bit = type ordinal).
  void InitializePlausibilities(const TVClass_Plausibilities* ASourcePlausibilities, TPlausiTypes APlausiTypes);
  void InitializeSinglePlausibility(const QString& ASinglePlausibility);
  void CalculateRecordPlausibilities(const TVClass_Record* ARecord, TPlausibilityCalculationOptions AOptions = 0);
  void SetPlausibilityValidInfo(TTV_ValidInfo& AValidInfo) const;
  bool HasPlausibleReadOnlyCondition() const;

  // ---- Formulas ----
  TVClass_CalcFormula* InitializeSingleFormula(const QString& ASingleFormula, bool AOnlyComplete);
  void CalculateRecordFormulas(const TVClass_CalcFormulas* ASourceFormulas, TVClass_Record* ARecord,
                               qint32 AFieldIndex, TMESSaveOptions& AMESSaveOptions);
  void CalculateRecordFormulas(const TVClass_CalcFormulas* ASourceFormulas, TVClass_Record* ARecord,
                               qint32 AFieldIndex);
  void CalculateFormula(TVClass_CalcFormula* AFormula, const TVClass_Record* ARecord);
  void StoreFormulaResult(TVClass_CalcFormula* AFormula, TVClass_Record* ARecord);
  void AddActions(QStringList& ADestinationList) const;

  // ---- Quick path: one numeric formula over plain record fields ----
  void InitializeRecordFormula(const QString& AFormel, const TVClass_FieldDefs* ARecordFields,
                               TFormulaCalculationOptions ACalculationOptions);
  double CalculateRecordFormula(const TVClass_Record* ARecord, bool& ACalculationOK);
  static double CalculateRecordFormulaValue(const QString& AFormel, const TVClass_Record* ARecord,
                                            const TVClass_FieldDefs* ARecordFields, bool& ACalculationOK,
                                            TFormulaCalculationOptions ACalculationOptions);

  // The text with every "$" reference to a field of the record replaced by its value.
  static QString ExpandFieldMacros(const QString& AText, const TVClass_Record* ARecord);

 private:
  // The parsed reference's data to every macro.
  void PublishParsing(const TVClass_MacroParameter* P);
  void PublishValue(const TVClass_MacroParameter* P);
  void CalculateTableStatistic(TVClass_MacroParameter* P, const TVClass_Record* ARecord, bool AByINVID);
  void FillRelatedDataTypeValue(TVClass_MacroParameter* P, const TVClass_Record* ARecord, const TVClass_Table* ATable);
  void FillSystemValue(TVClass_MacroParameter* P, const TVClass_Table* ATable, const TVClass_Record* ARecord,
                       TVClass_CalcFormula* AFormula);
  void CalculateFormulaCondition(TVClass_CalcFormula* AFormula, const TVClass_Record* ARecord);
  void DetermineCalculationState(TVClass_CalcFormula* AFormula, const TVClass_Macro* AMacro);
  void MarkNotLastValidFormulas();

  QString FLastAutoCharID;
  // The object found for the record by the last object step (not owned).
  TV_Vardok* FObject = nullptr;
};

// The table that holds the record; nil for a free-standing record.
TVClass_Table* MacroRecordTable(const TVClass_Record* ARecord);
