#pragma once
// Stored SQL: one statement per database kind (TVClass_SQLCommands), the SQL part of a
// step (TVClass_SQLExecute) and the named input parameters of jobs and steps
// (TVClass_SQLParamsDef, TVClass_SQLParam). Parameter values never become SQL text
// except for the replacement kind: numbers, texts and dates are bound parameters.

#include <QString>
#include <QVariantList>
#include <memory>

#include "model/database/provider_ddl.h"
#include "framework/persistent/tv_vardok.h"
#include "model/tables/field_def.h"

class TVClass_FieldDef;
class TVClass_LocalizeStrings;
class TVClass_VQTables;
class TTV_ValidInfo;

class TVClass_SQLCommand : public TV_Vardok {
  VARDOK_CLASS(TVClass_SQLCommand, TV_Vardok)
 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 163; }
  void InitHelp() override { SetHelpClassID(10614); }
  // False (2654) when another statement of the set serves the same database kind.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;

  TVDO_ProviderType ProviderType() const { return static_cast<TVDO_ProviderType>(GetPVByte(1)); }
  void SetProviderType(TVDO_ProviderType V) { SetPVByte(1, V); }
  QString SQL() const { return GetPVString(2); }
  void SetSQL(const QString& V) { SetPVString(2, V); }
};

class TVClass_SQLCommands : public TV_Vardok {
  VARDOK_CLASS(TVClass_SQLCommands, TV_Vardok)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 163; }
  TVClass_SQLCommand* Command(qint32 Index) const;
  TVClass_SQLCommand* AddCommand(TVDO_ProviderType AProviderType, const QString& ASQL);
  // The statement of that kind, else the first general one (ProviderType_Unknown), else nil.
  TVClass_SQLCommand* FindCommand(TVDO_ProviderType AProviderType) const;
};

enum TSQLParamType : quint8 {
  SQLParamType_Numeric = 0,
  SQLParamType_String = 1,
  SQLParamType_Date = 2,
  SQLParamType_DateTime = 3,
  SQLParamType_Replace = 4,
};

class TVClass_SQLParamEnumerationValue : public TV_Vardok {
  VARDOK_CLASS(TVClass_SQLParamEnumerationValue, TV_Vardok)
 public:
  void InitProperties() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 265; }
  void InitHelp() override { SetHelpClassID(10918); }
  QString Value() const { return GetPVString(1); }
  void SetValue(const QString& V) { SetPVString(1, V); }
  TVClass_LocalizeStrings* DisplayLocalizeStrings() const;
  QString DisplayText() const;
};

class TVClass_SQLParamEnumerationValues : public TV_Vardok {
  VARDOK_CLASS(TVClass_SQLParamEnumerationValues, TV_Vardok)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 264; }
  void InitHelp() override { SetHelpClassID(10918); }
  TVClass_SQLParamEnumerationValue* EnumValue(qint32 Index) const;
  TVClass_SQLParamEnumerationValue* AddValue(const QString& AValue, const QString& ADisplayText);
  bool HasValue(const QString& AValue) const;
};

// One value bound to a statement: its kind and its text in the fixed forms (numbers
// with ".", dates "dd.mm.yyyy", date-times "dd.mm.yyyy hh:nn:ss:zzz").
struct TSQLBind {
  TVardokFieldType Type = vardft_Text;
  QString Text;
  QVariant Value() const;
};

// Statement text whose parameter values are bound to ":P0", ":P1", ... in order.
struct TSQLWithParams {
  QString SQL;
  QList<TSQLBind> Binds;
  QVariantList BindValues() const;
};

class TVClass_SQLParam;
// Writes the values of the parameters into the text in one pass: at every place the
// longest name that stands there (case ignored) gives way to a bound parameter, or for
// the replacement kind to its text (which is not searched again). Parameters with an
// empty ParamExt are left out. A replacement value outside the allowed values raises 5109.
void AssignSQLParamValues(const QList<const TVClass_SQLParam*>& AParams, TSQLWithParams& AText);

class TVClass_SQLParam : public TV_Vardok {
  VARDOK_CLASS(TVClass_SQLParam, TV_Vardok)
 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 110; }
  void InitHelp() override { SetHelpClassID(10918); }

  TSQLParamType ParamType() const { return static_cast<TSQLParamType>(GetPVByte(1)); }
  void SetParamType(TSQLParamType V) { SetPVByte(1, V); }
  QString ParamExt() const { return GetPVString(2); }
  void SetParamExt(const QString& V) { SetPVString(2, V); }
  QString VardokFieldName() const { return GetPVString(3); }
  void SetVardokFieldName(const QString& V) { SetPVString(3, V); }
  TVClass_LocalizeStrings* HintTextLocalizeStrings() const;
  QString DefaultValue() const { return GetPVString(5); }
  void SetDefaultValue(const QString& V) { SetPVString(5, V); }
  TVClass_SQLParamEnumerationValues* EnumerationValues() const;

  // Kind prefix and ParamExt ("%STRINGPARAM" "CITY").
  QString ParamName() const;
  static QString ParamNamePrefix(TSQLParamType AType);
  static TVardokFieldType ParamFieldType(TSQLParamType AType);
  TVardokFieldType InputFieldType() const;
  TVAL_InpFldType InputDictionaryType() const;
  QString InputDictionary() const;
  QString InputRuntimeDictionaryName() const { return QStringLiteral("%IMD") + ParamName(); }
  QString LocalizeHintText() const;
  // Checks InputValue for the kind (4579, 5109, 1645) and, for a field with a
  // dictionary, against it; the reason after the prompt and a blank line.
  bool ValidInputValue(TTV_ValidInfo* ValidInfo) const;

  // Run-time: the input's field definition (owned, nil until prepared) and value.
  std::unique_ptr<TVClass_FieldDef> InputFieldDef;
  QString InputValue;
};

class TVClass_SQLParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_SQLParams, TV_Vardok)
 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const override;
  QString GetUserClassName() const override;
  qint32 GetImageIndex() const override { return 132; }
  void InitHelp() override { SetHelpClassID(10918); }
  TVClass_SQLParam* Param(qint32 Index) const;
  TVClass_SQLParam* AddParam(TSQLParamType AType, const QString& AExt);
};

class TVClass_SQLParamsDef : public TV_Vardok {
  VARDOK_CLASS(TVClass_SQLParamsDef, TV_Vardok)
 public:
  void InitProperties() override;
  // Inside a user-configured method that method's answer for this set; elsewhere true.
  bool ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) override;
  TVClass_SQLParams* SQLParams() const;
  bool ValidateSQLParams(TTV_ValidInfo* ValidInfo) const;
  // Writes the values of the parameters named in AText into it: a bound parameter for
  // numbers, texts and dates, the text itself for the replacement kind (one of the
  // allowed values when there are any). Longer names are replaced first, so that a
  // name that begins another is never replaced inside it.
  void AssignSQLParams(TSQLWithParams& AText) const;
  // The parameters with a non-empty ParamExt, in order.
  QList<const TVClass_SQLParam*> UsedParams() const;
};

class TVClass_SQLExecute : public TV_Vardok {
  VARDOK_CLASS(TVClass_SQLExecute, TV_Vardok)
 public:
  void InitProperties() override;
  void InitHelp() override { SetHelpClassID(10614); }
  QString Description() const { return GetPVString(1); }
  void SetDescription(const QString& V) { SetPVString(1, V); }
  TVClass_VQTables* TableNames() const;
  TVClass_SQLCommands* SQLCommands() const;
  bool IgnoreSQLError() const { return GetPVByte(4) != 0; }
  void SetIgnoreSQLError(bool V) { SetPVByte(4, V ? 1 : 0); }
  TVClass_SQLParamsDef* SQLParamsDef() const;
};
