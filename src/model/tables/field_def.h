#pragma once
// Field definitions: one column of a stored table, with its name, type letter,
// length, decimals, position, option bits, long names per language, dictionary,
// group, unit, display format, default value, laboratory texts, free properties
// and display variants per unit system.
//
// The kind of a field (TVardokFieldType) follows from its type letter, length and
// decimals; a fixed table gives every kind its type letter and default sizes.
// Unit handling is implemented in field_units.cpp, the rest in field_def.cpp.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <memory>

#include "framework/classes/localize_strings.h"
#include "core/number_formats.h"
#include "framework/persistent/tv_vardok.h"
#include "model/database/table_interfaces.h"
#include "model/tables/field_units.h"
#include "model/tables/parameter_views.h"

class TAffineConstant;
class TTV_ValidInfo;
class TVDO_DF_DataRecord;
class IVardokRecord;
class TVClass_FieldValidate;
class TVClass_Dictionary;

// What field definitions need of the dictionary registration, which sits above the table
// model: the registration side installs it at core start (nil while none is installed;
// fields then find no dictionary).
class IVardokFieldDictionaries {
 public:
  virtual bool CanUseDictionary(const QString& ADescriptor) const = 0;
  // The loaded dictionary of the descriptor; nil when it is not loaded.
  virtual TVClass_Dictionary* GetDictionaryByDescriptor(const QString& ADescriptor) const = 0;
  // The registration's input check of dictionary content by input type.
  virtual bool ValidateDictionary(qint32 AInpFldType, const QString& AContent,
                                  TTV_ValidInfo* AValidInfo) = 0;

 protected:
  ~IVardokFieldDictionaries() = default;
};
void SetVardokFieldDictionaries(IVardokFieldDictionaries* ADictionaries);
IVardokFieldDictionaries* VardokFieldDictionaries();

// How dictionary codes of a field are entered and shown (from option bits 6, 7, 17, 18).
enum TVAL_InpFldType : quint8 {
  TV_NoDict = 0,
  TVQC_Single = 1,
  TVQC_Multi = 2,
  TVQK_Single = 3,
  TVQK_SingleNorm = 4,
  TVQK_Multi = 5,
  TVKK_NoEditC = 6,
  TVKK_NoEditK = 7,
  TVKK_EditK = 8,
};

// ---- Field kinds -----------------------------------------------------------------------

// The kinds themselves (TVardokFieldType) stand with the column types of the database layer,
// which reads and writes values by them.
inline constexpr int VardokFieldTypeCount = 8;

using TVardokFieldTypes = TEnumSet<TVardokFieldType>;
inline constexpr TVardokFieldTypes VardokNumericFieldTypes{vardft_Int, vardft_Double};
inline constexpr TVardokFieldTypes VardokIntegerFieldTypes{vardft_Int};

// One row of the type table.
struct TVardokFieldTypeDef {
  QChar TypeChar;
  qint32 DefaultLength;
  qint32 MaxLength;
  qint32 DefaultDecimals;
};

// The row of a kind; a value outside the eight kinds gives the row of vardft_Unknown.
const TVardokFieldTypeDef& VardokFieldTypeDef(TVardokFieldType AType);
// The type name of a kind in the user's language; "?" for vardft_Unknown.
QString VardokFieldTypeName(TVardokFieldType AType);
// The six letters of stored field types.
inline constexpr const char16_t* VardokValidFieldTypeChars = u"CNDSBM";

// ---- The field definition ---------------------------------------------------------------

class TVClass_FieldDef : public TV_Vardok, public IVardokFieldDef {
  VARDOK_CLASS(TVClass_FieldDef, TV_Vardok)

 public:
  // Numbered properties.
  enum : quint8 {
    pidField_Name = 1,
    pidField_Type = 2,
    pidField_Len = 3,
    pidField_Dec = 4,
    pidField_Cnt = 5,
    pidField_Opt = 6,
    pidField_PlainLong = 7,
    pidField_Dic = 8,
    pidField_Grp = 9,
    pidField_Unit = 10,
    pidField_Fmt = 11,
    pidField_Def = 12,
    pidParam_ID = 13,
    pidField_Dtl = 14,
    pidField_Met = 15,
    pidField_Lab = 16,
    pidField_Com = 17,
    pidField_Prp = 18,
    pidField_LongLocalizeStrings = 19,
    pidField_ParameterViews = 20,
  };

  // ---- Run-time members (not stored; copied by AssignRuntime) ----
  // Input validation settings (a TVClass_FieldValidate), made when validation is
  // prepared; owned.
  std::unique_ptr<TV_Vardok> FValidateOptions;
  bool FEditOnce = false;
  QString FUserEditUnitSymbol;
  qint32 FUserEditUnitDecimals = 0;
  bool FIsLocVarAutoCharID = false;
  bool FIsLocVarClearField = false;
  TFieldType PhysicalDataType = ftUnknown;
  qint32 PhysicalIndex = -1;
  qint32 ValueCount = -1;
  QString ValueS;

  // ---- Overrides ----
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  void InitHelp() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override;
  QString GetClassKeyText() const override { return Field_Name(); }
  bool GetDisplayCompareFrame() const override { return true; }
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  TVardokVariant GetSortValue() const override;
  bool CollectionCompareItemID(QString& ID) override;
  // Value 7 of a record becomes the long name in the interface language.
  void CollectionItemFromRecord(TV_Vardok* SourceRecord) override;
  // The long names are shown only beside comparison results.
  void TreeViewUI_CreateChildNodes() override;
  // Of the field's parameter views no two may have the same unit (case ignored).
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  // ---- Properties ----
  QString Field_Name() const { return GetPVString(pidField_Name); }
  void SetField_Name(const QString& V) { SetPVString(pidField_Name, V); }
  QString Field_Type() const { return GetPVString(pidField_Type); }
  void SetField_Type(const QString& V) { SetPVString(pidField_Type, V); }
  quint8 Field_Len() const { return GetPVByte(pidField_Len); }
  void SetField_Len(quint8 V) { SetPVByte(pidField_Len, V); }
  quint8 Field_Dec() const { return GetPVByte(pidField_Dec); }
  void SetField_Dec(quint8 V) { SetPVByte(pidField_Dec, V); }
  quint16 Field_Cnt() const { return GetPVWord16(pidField_Cnt); }
  void SetField_Cnt(quint16 V) { SetPVWord16(pidField_Cnt, V); }
  quint32 Field_Opt() const { return GetPVWord32(pidField_Opt); }
  void SetField_Opt(quint32 V) { SetPVWord32(pidField_Opt, V); }
  // The long name: the per-language names in the interface language when there
  // are any, else the plain long name of older data.
  QString Field_Long() const;
  // The plain long name (property 7) of older data.
  QString Field_PlainLong() const { return GetPVString(pidField_PlainLong); }
  void SetField_PlainLong(const QString& V) { SetPVString(pidField_PlainLong, V); }
  QString Field_Dic() const { return GetPVString(pidField_Dic); }
  void SetField_Dic(const QString& V) { SetPVString(pidField_Dic, V); }
  QString Field_Grp() const { return GetPVString(pidField_Grp); }
  void SetField_Grp(const QString& V) { SetPVString(pidField_Grp, V); }
  QString Field_Unit() const { return GetPVString(pidField_Unit); }
  void SetField_Unit(const QString& V) { SetPVString(pidField_Unit, V); }
  QString Field_Fmt() const { return GetPVString(pidField_Fmt); }
  void SetField_Fmt(const QString& V) { SetPVString(pidField_Fmt, V); }
  QString Field_Def() const { return GetPVString(pidField_Def); }
  void SetField_Def(const QString& V) { SetPVString(pidField_Def, V); }
  quint32 Param_ID() const { return GetPVWord32(pidParam_ID); }
  void SetParam_ID(quint32 V) { SetPVWord32(pidParam_ID, V); }
  QString Field_Dtl() const { return GetPVString(pidField_Dtl); }
  void SetField_Dtl(const QString& V) { SetPVString(pidField_Dtl, V); }
  QString Field_Met() const { return GetPVString(pidField_Met); }
  void SetField_Met(const QString& V) { SetPVString(pidField_Met, V); }
  QString Field_Lab() const { return GetPVString(pidField_Lab); }
  void SetField_Lab(const QString& V) { SetPVString(pidField_Lab, V); }
  QString Field_Com() const { return GetPVString(pidField_Com); }
  void SetField_Com(const QString& V) { SetPVString(pidField_Com, V); }
  // Free properties, one name=value entry per line.
  QString Field_Prp() const { return GetPVString(pidField_Prp); }
  void SetField_Prp(const QString& V) { SetPVString(pidField_Prp, V); }
  TVClass_LocalizeStrings* Field_LongLocalizeStrings() const {
    return GetObjectAs<TVClass_LocalizeStrings>(pidField_LongLocalizeStrings);
  }
  TVClass_ParameterViews* Field_ParameterViews() const {
    return GetObjectAs<TVClass_ParameterViews>(pidField_ParameterViews);
  }

  // ---- Option bits of Field_Opt ----
  bool GetOptionBit(qint32 ABit) const;
  void SetOptionBit(qint32 ABit, bool AValue);
  bool HasIndex() const { return GetOptionBit(0); }
  void SetHasIndex(bool V) { SetOptionBit(0, V); }
  bool HasUniqueIndex() const { return GetOptionBit(1); }
  void SetHasUniqueIndex(bool V) { SetOptionBit(1, V); }
  bool IsMesParamOffset() const { return GetOptionBit(2); }
  void SetIsMesParamOffset(bool V) { SetOptionBit(2, V); }
  // Levels 1 to 3: bits 2 to 4.
  bool UseForSign(qint32 ALevel) const { return GetOptionBit(ALevel + 1); }
  void SetUseForSign(qint32 ALevel, bool V) { SetOptionBit(ALevel + 1, V); }
  bool IsRequired() const { return GetOptionBit(5); }
  void SetIsRequired(bool V) { SetOptionBit(5, V); }
  bool DictionaryDropDown() const { return GetOptionBit(6); }
  void SetDictionaryDropDown(bool V) { SetOptionBit(6, V); }
  // Bit 7: one code only (query input) or long text editable (drop-down input).
  bool DictionaryOneCodeOnly() const { return GetOptionBit(7); }
  void SetDictionaryOneCodeOnly(bool V) { SetOptionBit(7, V); }
  bool DictionaryEditLongText() const { return GetOptionBit(7); }
  void SetDictionaryEditLongText(bool V) { SetOptionBit(7, V); }
  bool MesParamVisible() const { return GetOptionBit(8); }
  void SetMesParamVisible(bool V) { SetOptionBit(8, V); }
  // True for the header names INVID, SMPNAME, SMPDATE and SMPTIME, else bit 10.
  bool WithoutChangeProtocol() const;
  void SetWithoutChangeProtocol(bool V) { SetOptionBit(10, V); }
  bool MesParamNegativeAllowed() const { return GetOptionBit(12); }
  void SetMesParamNegativeAllowed(bool V) { SetOptionBit(12, V); }
  bool MesParamInorganic() const { return GetOptionBit(13); }
  void SetMesParamInorganic(bool V) { SetOptionBit(13, V); }
  bool IsReadOnly() const { return GetOptionBit(14); }
  void SetIsReadOnly(bool V) { SetOptionBit(14, V); }
  bool MesParamExtern() const { return GetOptionBit(15); }
  bool EditOnceSetting() const { return GetOptionBit(16); }
  void SetEditOnceSetting(bool V) { SetOptionBit(16, V); }
  // Bit 17: store the code (drop-down input) or long-text query input (query input).
  bool DictionaryCodeToDB() const { return GetOptionBit(17); }
  void SetDictionaryCodeToDB(bool V) { SetOptionBit(17, V); }
  bool DictionaryEditLongQuery() const { return GetOptionBit(17); }
  void SetDictionaryEditLongQuery(bool V) { SetOptionBit(17, V); }
  bool DictionaryRecodeDefaultText() const { return GetOptionBit(18); }
  void SetDictionaryRecodeDefaultText(bool V) { SetOptionBit(18, V); }
  bool NoInputValidation() const { return GetOptionBit(19); }
  void SetNoInputValidation(bool V) { SetOptionBit(19, V); }
  bool IsLastFixedCol() const { return GetOptionBit(20); }
  void SetIsLastFixedCol(bool V) { SetOptionBit(20, V); }
  bool MesParamLastValueDefault() const { return GetOptionBit(21); }
  void SetMesParamLastValueDefault(bool V) { SetOptionBit(21, V); }
  bool EditExponent() const { return GetOptionBit(22); }
  void SetEditExponent(bool V) { SetOptionBit(22, V); }
  bool IsEventField_DatTypDesc() const { return GetOptionBit(23); }
  void SetIsEventField_DatTypDesc(bool V) { SetOptionBit(23, V); }
  bool IsEventField_Param() const { return GetOptionBit(24); }
  void SetIsEventField_Param(bool V) { SetOptionBit(24, V); }
  bool IsEventField_RecordID() const { return GetOptionBit(25); }
  void SetIsEventField_RecordID(bool V) { SetOptionBit(25, V); }

  // ---- Kind and type ----
  TVardokFieldType FieldTypeType() const;
  // Type letter, default length and decimals of the kind, then SetField_Fmt.
  void SetFieldTypeType(TVardokFieldType AType);
  // Type letter, length and decimals from the row; a dictionary of a field that
  // is not "C" afterwards is cleared.
  void InitializeFieldType(const TVardokFieldTypeDef& ARow);
  QString FieldTypeName() const;
  // Applies the first kind whose type name equals AName (A to Z case ignored);
  // nothing for an unknown name.
  void SetFieldTypeName(const QString& AName);
  // Appends the type names of text, integer, double, date, time stamp and memo.
  static void BuildFieldTypesList(QStringList& AList);
  // The first character of Field_Type, "C" when empty.
  QChar Field_TypeC() const;
  bool FieldTypeNumeric() const { return VardokNumericFieldTypes.Contains(FieldTypeType()); }
  bool IsDouble() const { return FieldTypeType() == vardft_Double; }
  bool EditFullDecimals() const { return IsDouble(); }
  bool IsIntField() const { return FieldTypeType() == vardft_Int; }
  bool IsTextMemo() const;
  // The whole Field_Type equals "N", "C", "D" or "S" (an empty type is none).
  bool IsNumeric() const { return Field_Type() == u"N"; }
  bool IsCharField() const { return Field_Type() == u"C"; }
  bool IsDateField() const { return Field_Type() == u"D"; }
  bool IsTimeStampField() const { return Field_Type() == u"S"; }
  bool IsDicField() const { return !Field_Dic().isEmpty(); }
  // "N (10:2)".
  QString FieldTypeDescription() const;
  // Kind time stamp, long names from the texts of "Timestamp".
  void MES_SMPDateToTimeStamp();

  // Which editor settings apply.
  bool Field_Len_Used() const { return FieldTypeType() == vardft_Text; }
  qint32 Field_Len_Min() const { return Field_Len_Used() ? 1 : 0; }
  qint32 Field_Len_Max() const { return VardokFieldTypeDef(FieldTypeType()).MaxLength; }
  bool Field_Dec_Used() const { return FieldTypeType() == vardft_Double; }
  bool Field_NegativeAllowed_Used() const { return FieldTypeType() == vardft_Double; }
  bool Field_Unit_Used() const;
  bool Field_Fmt_Used() const;
  bool Field_Dic_Used() const;
  bool Field_UnitConversion_Used() const;
  bool Field_ColWidth_Used() const;

  // ---- Input checks (field_input.cpp) ----
  TVAL_InpFldType DictionaryInputType() const;
  // 0 changes nothing; otherwise sets the option bits of the input type.
  void SetDictionaryInputType(TVAL_InpFldType V);
  QString DictionaryInputTypeDescription() const;
  // The descriptions of the input types 1 to 8, in order.
  static void BuildDictionaryInputTypeList(QStringList& AList);
  // The first input type whose description equals the text (case ignored); else nothing.
  void SetDictionaryInputTypeFromDescription(const QString& AText);
  // Whether a value text fits the stored type, length and decimals; AError holds the
  // message of the first failed rule.
  bool CheckValue(const QString& AValue, QString& AError) const;
  // Builds the input settings (FValidateOptions) of the field.
  void PrepareValidationOptions();
  // Recomputes the digit limits of a real field for the current unit system.
  void UnitSystemChanged();
  // Checks dictionary content by the input type; AEditContent receives a code's long
  // text when a typed long text was found as a code. Needs PrepareValidationOptions.
  void DictionaryContentValidate(const QString& AContent, bool ACheckRecordContent,
                                 TTV_ValidInfo& AValidInfo, QString& AEditContent) const;
  // The text an editor shows for stored content, and the content to store for a text.
  QString DictionaryContentToControl(const QString& AContent) const;
  QString DictionaryContentFromControl(const QString& AText) const;
  bool SupportSpellChecker() const;
  // The descriptor of the field's dictionary; false without one.
  bool DICT_GetDictDesc(QString& ADescriptor) const;
  // The loaded dictionary of the field; nil without descriptor or when not loaded.
  TVClass_Dictionary* DICT_GetDictionary() const;
  bool DICT_HasLoadedDictionary(QString& ADescriptor) const;
  // Checks by the prepared validation settings; set IsValid and append the message.
  bool ValidateFloat(const QString& AText, TTV_ValidInfo& AValidInfo) const;
  bool ValidateRange(const QString& AText, TTV_ValidInfo& AValidInfo) const;
  // ---- Structure rows, checks and comparison (field_def_rows.cpp) ----
  // Fill the definition from a row of a structure table, then check it (raises).
  void SetFromRecord(const IVardokRecord& ARecord);
  void SetFromDFRecord(const TVDO_DF_DataRecord& ARecord);
  // The row of a measurement structure table (columns 0 to 17) and of an object
  // structure table (columns 0 to 12, the position counted from 1).
  void GetDFRecord(const QString& ADataTypeDescriptor, TVDO_DF_DataRecord& ARecord) const;
  void GetDFRecordLocStrs(const QString& ATableDescriptor, TVDO_DF_DataRecord& ARecord) const;
  // Raises message 1900 over the first failed rule (1896 to 1899).
  void CheckBasicProperties() const;
  bool CheckBasicPropertiesSilent() const;
  bool IsValidFieldName() const;
  bool IsValidFieldLen(qint32 ALength, qint32 ADecimals) const;
  void SetValidFieldLen(qint32 ALength);
  bool HasReservedNameObject() const;
  bool HasReservedName() const;
  bool CanAssignData(const TVClass_FieldDef& ASource) const;
  // Against the system's own definition of the field.
  bool MES_DiffSysConfig(const TVClass_FieldDef& ASystem) const;
  bool DB_FieldNeedsUpdate(const TVClass_FieldDef& ASystem) const;
  bool DB_CanUpdateField(const TVClass_FieldDef& ASystem) const;
  bool DB_FieldNeedsStructureUpdate(const TVClass_FieldDef& ASystem) const;
  // Clears the option bits that do not apply to the kind.
  void ResetOptions();
  static QString GetOptionName(qint32 ABit);

  // The run-time validation settings, made when missing.
  TVClass_FieldValidate& EnsureValidateOptions();

  // ---- Names ----
  // Field_Name equals AName, A to Z case ignored.
  bool IsField(const QString& AName) const;
  QString GetFieldNameAfterDoppelpunkt() const;
  bool IsDEPTHField() const;
  bool IsIDField() const;
  bool CheckFieldInHeader() const;
  bool IsDataSequenceValueField() const;
  bool IsUGLStyleSheetField() const;

  // ---- Long names ----
  // The names for the data-input language.
  QString Field_LocalizedLong() const;
  // With a source: the long names become a copy of the source's; then the
  // current long name is stored under ALanguage.
  void PrepareLocalizeStrings(const TVClass_FieldDef* ASource, TResourceLanguage ALanguage);

  // ---- Display format ----
  qint32 Field_FmtDecimals() const;
  void SetField_FmtDecimals(qint32 V);
  qint32 Field_FmtMaxDigits() const;
  void SetField_FmtMaxDigits(qint32 V);
  qint32 GetFieldDecFromFmt() const;
  qint32 DefaultTextColWidth() const;
  void SetDefaultTextColWidth(qint32 V);
  // A double field with an empty format gets Field_Len "." Field_Dec.
  void SetField_Fmt();

  // ---- Free properties and laboratories ----
  bool HasProperty(const QString& AName) const;
  QString GetProperty(const QString& AName) const;
  void GetPropertyNames(QStringList& AList) const;
  bool IsAssigned2Lab(const QString& ALab) const;
  bool HasLabDefaults() const;
  // The descriptor and Param_ID as five digits: "TEMP00012".
  QString GetParamDesc(const QString& ADataTypeDescriptor) const;

  // ---- Units, display decimals and conversion (field_units.cpp) ----
  void GetNumericSettings(TFieldUnitType AUnitType, const QString& AUnitSystem, qint32& ALength,
                          qint32& ADecimals, TFormatNumberOptions& AOptions) const;
  void GetNumericSettings(TFieldUnitType AUnitType, const QString& AUnitSystem, qint32& ALength,
                          qint32& ADecimals) const;
  qint32 GetNumericDisplayDecimals(TFieldUnitType AUnitType, const QString& AUnitSystem) const;
  qint32 GetDatabaseUnitDisplayDecimals() const;
  qint32 GetDatabaseUnitDisplayDecimals(TFormatNumberOptions& AOptions) const;
  qint32 GetLayoutUnitSystemDisplayDecimals() const { return GetDatabaseUnitDisplayDecimals(); }
  QString FormatFloatDatabaseUnitDisplay(double AValue) const;

  QString GetUnitSymbol(TFieldUnitType AUnitType, const QString& AUnitSystem) const;
  QString GetFieldUnitSymbol(TFieldUnitType AUnitType, const QString& AUnitSystem,
                             TBuildLocalizeStringType ABuildType,
                             TResourceLanguage ALanguage) const;
  QString GetFieldUnitLong(TFieldUnitType AUnitType, const QString& AUnitSystem,
                           TBuildLocalizeStringType ABuildType, TResourceLanguage ALanguage) const;
  QString CheckAddFieldUnit(const QString& ACaption, TFieldUnitType AUnitType,
                            const QString& AUnitSystem, TBuildLocalizeStringType ABuildType,
                            TResourceLanguage ALanguage) const;
  QString GetUnitFmt(const QString& AUnitSystem) const;
  void GetUnitSymbols(QStringList& AList) const;
  QString GetFirstFreeUnitSymbol() const;
  bool HasUnit() const;
  bool HasValidUnit() const;

  bool GetConvertUnits(TFieldUnitType AUnitType, const QString& AUnitSystem, QString& AFieldUnit,
                       QString& ATargetSymbol) const;
  bool NeedUnitConvertPossible(TFieldUnitType AUnitType, const QString& AUnitSystem) const;
  // The value-changing conversion from the basic unit to the target (or back);
  // the caller owns it. False and nil when there is none.
  bool NeedFromBasicUnitConvert(TFieldUnitType AUnitType, const QString& AUnitSystem,
                                std::unique_ptr<TAffineConstant>& AConversion) const;
  bool NeedToBasicUnitConvert(TFieldUnitType AUnitType, const QString& AUnitSystem,
                              std::unique_ptr<TAffineConstant>& AConversion) const;
  double UnitConvertFromBasic(double AValue, TFieldUnitType AUnitType,
                              const QString& AUnitSystem) const;
  QString UnitConvertFromBasic(const QString& AValue, TFieldUnitType AUnitType,
                               const QString& AUnitSystem, bool AUseDisplayDecimals) const;
  QString UnitConvertFromBasicValue(double AValue, TFieldUnitType AUnitType,
                                    const QString& AUnitSystem, bool AUseDisplayDecimals) const;
  double UnitConvertToBasic(double AValue, TFieldUnitType AUnitType,
                            const QString& AUnitSystem) const;
  QString UnitConvertToBasic(const QString& AValue, TFieldUnitType AUnitType,
                             const QString& AUnitSystem) const;

  void UnitConvertPrepareGraphic(const QString& AUnitSystem);
  void AssignSystemParameterViews(const TVClass_FieldDef* ASystemField);
  void AssignSystemUnitDefs(const TVClass_FieldDef* ASystemField);
  void SYSTEM_Update(const TVClass_FieldDef* ASourceField);
  void ConvertDynamicUnitToUCSSystem();
  void Internal_AddDisplayUnitsToMeter();
  void CopyUnitSystem(const QString& ASourceGUID, const QString& ADestinationGUID);
  void DetectImportUnit();

  // ---- IVardokFieldDef ----
  QString GetFieldName() const override { return Field_Name(); }
  qint32 GetPhysicalIndex() const override { return PhysicalIndex; }
  void SetPhysicalIndex(qint32 Value) override { PhysicalIndex = Value; }
  TFieldType GetPhysicalDataType() const override { return PhysicalDataType; }
  void SetPhysicalDataType(TFieldType Value) override { PhysicalDataType = Value; }
  TVardokFieldType GetFieldTypeType() const override { return FieldTypeType(); }
  qint32 GetFieldLen() const override { return Field_Len(); }
  void SetFieldLen(qint32 Value) override { SetField_Len(static_cast<quint8>(Value)); }
  QString FieldValueToText(const QVariant& Value) const override;
  bool IsUnlimitedMemo() const override;

 private:
  bool FieldNameIsOneOf(std::initializer_list<const char16_t*> ANames, bool AIgnoreCase) const;
};
