/*
 * Stored SQL is kept as objects whose values sit in numbered slots, and a caller picks the
 * statement for its database kind with FindCommand. The input typed for each named parameter lives
 * in InputValue at run time. ValidateSQLParams checks those inputs, then AssignSQLParams walks the
 * statement once, swaps names for ":P" placeholders or replacement text and collects the values in
 * Binds. BindValues turns the collected texts into typed values in placeholder order. Assigning
 * does not run the full validation itself, so validation has to come first, and InputFieldDef must
 * be in place before that for the type checks to apply.
 */
#include "exchange/publication/sql_params.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>

#include "framework/classes/localize_strings.h"
#include "core/date_text.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/queries/query_model.h"
#include "model/database/provider_ddl.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/valid_info.h"

// The slot numbers here must agree with those used in InitProperties and in the Get and Set
// accessors, since nothing but the number links them. The collection classes declare slot 0, which
// names the class of their items.
VARDOK_IMPLEMENT_CLASS(TVClass_SQLCommand, TV_Vardok, 1190,
                       {1, "ProviderType", "TV_PropertyByte"},
                       {2, "SQL", "TV_PropertyMemo"})
VARDOK_IMPLEMENT_CLASS(TVClass_SQLCommands, TV_Vardok, 1191, {0, "SQLCommand", "TVClass_SQLCommand"})
VARDOK_IMPLEMENT_CLASS(TVClass_SQLParamEnumerationValue, TV_Vardok, 1446,
                       {1, "Value", "TV_PropertyString"},
                       {2, "DisplayLocalizeStrings", "TVClass_LocalizeStrings"})
VARDOK_IMPLEMENT_CLASS(TVClass_SQLParamEnumerationValues, TV_Vardok, 1447,
                       {0, "EnumerationValue", "TVClass_SQLParamEnumerationValue"})
VARDOK_IMPLEMENT_CLASS(TVClass_SQLParam, TV_Vardok, 1443,
                       {1, "ParamType", "TV_PropertyByte"},
                       {2, "ParamExt", "TV_PropertyString"},
                       {3, "VardokFieldName", "TV_PropertyString"},
                       {4, "HintTextLocalizeStrings", "TVClass_LocalizeStrings"},
                       {5, "DefaultValue", "TV_PropertyString"},
                       {6, "EnumerationValues", "TVClass_SQLParamEnumerationValues"})
VARDOK_IMPLEMENT_CLASS(TVClass_SQLParams, TV_Vardok, 1444, {0, "SQLParam", "TVClass_SQLParam"})
VARDOK_IMPLEMENT_CLASS(TVClass_SQLParamsDef, TV_Vardok, 1445, {1, "SQLParams", "TVClass_SQLParams"})
VARDOK_IMPLEMENT_CLASS(TVClass_SQLExecute, TV_Vardok, 1192,
                       {1, "Description", "TV_PropertyMemo"},
                       {2, "TableNames", "TVClass_VQTables"},
                       {3, "SQLCommands", "TVClass_SQLCommands"},
                       {4, "IgnoreSQLError", "TV_PropertyByte"},
                       {5, "SQLParamsDef", "TVClass_SQLParamsDef"})

namespace {
// Lets TVClass_SQLParamsDef::ClassIsValid look for an enclosing method by number, without needing
// that class's declaration here.
constexpr qint32 kUserConfigMethodClassID = 1189;

// A date-time value (days from 1899-12-30) as a date-time without zone.
QDateTime VardokDateTime(double AValue) {
  const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
  // The half added before the cast rounds to the nearest millisecond, away from zero for negative
  // values, because the cast alone would cut the fraction off. For example, 2.25 gives 1900-01-01
  // 06:00.
  return base.addMSecs(qint64(AValue * 86400000.0 + (AValue >= 0 ? 0.5 : -0.5)));
}

// Accepts a comma or a point as the decimal sign, whatever the locale. There is no thousands
// separator: "1,234" reads as 1.234, and "1.234,5" becomes "1.234.5" and is refused. AValue is
// written even on failure, and is then 0.
bool IsNumber(const QString& AText, double* AValue = nullptr) {
  QString t = AText.trimmed();
  t.replace(u',', u'.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (AValue) *AValue = v;
  return ok && !t.isEmpty();
}
}  // namespace

// ---- Statements --------------------------------------------------------------------------

void TVClass_SQLCommand::InitProperties() {
  inherited::InitProperties();
  // The general kind is the starting value, so a new statement serves as FindCommand's fallback
  // until a database kind is set.
  if (InitProperty<TV_PropertyByte>(1)) SetProviderType(ProviderType_Unknown);
  InitProperty<TV_PropertyMemo>(2);
}

QString TVClass_SQLCommand::GetUserClassName() const {
  switch (ProviderType()) {
    case ProviderType_MSAccess: return QStringLiteral("Microsoft Access");
    case ProviderType_MSSQLServer: return QStringLiteral("Microsoft SQL-Server");
    case ProviderType_Oracle: return QStringLiteral("Oracle Server");
    case ProviderType_PostGre: return QStringLiteral("PostgreSQL");
    case ProviderType_MySQL: return QStringLiteral("MySQL Server");
    case ProviderType_SQLite: return QStringLiteral("SQLite");
    case ProviderType_Firebird: return QStringLiteral("Firebird");
    default: return GetMsgText(2381);
  }
}

// Compares this statement, not AClass, with the others in its set. Two general statements clash
// just as two for Oracle do, since FindCommand would return only the first of them. ValidInfo may
// be null when only the answer matters.
bool TVClass_SQLCommand::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  if (!inherited::ClassIsValid(AClass, ValidInfo)) return false;
  auto* commands = dynamic_cast<TVClass_SQLCommands*>(GetParentClass(TVClass_SQLCommands::StaticClass()));
  // Outside a TVClass_SQLCommands parent the pointer is null, the loop is skipped and the
  // statement counts as valid.
  for (qint32 i = 0; commands && i < commands->Count(); ++i) {
    const TVClass_SQLCommand* other = commands->Command(i);
    if (other && other != this && other->ProviderType() == ProviderType()) {
      if (ValidInfo) {
        ValidInfo->IsValid = false;
        ValidInfo->ErrorMessage = GetMsgText(2654);
      }
      return false;
    }
  }
  return true;
}

void TVClass_SQLCommands::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SQLCommand::StaticClass());
}

void TVClass_SQLCommands::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_SQLCommand::StaticClass();
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.HintRes = 3256;
}

QString TVClass_SQLCommands::GetUserClassName() const { return GetMsgText(2312); }

TVClass_SQLCommand* TVClass_SQLCommands::Command(qint32 Index) const {
  return dynamic_cast<TVClass_SQLCommand*>(CollectionItemClass(Index));
}

// Does not look for an existing statement of the same kind; a duplicate is reported only by
// ClassIsValid.
TVClass_SQLCommand* TVClass_SQLCommands::AddCommand(TVDO_ProviderType AProviderType, const QString& ASQL) {
  auto* command = AddClassToCollection<TVClass_SQLCommand>();
  command->SetProviderType(AProviderType);
  command->SetSQL(ASQL);
  return command;
}

TVClass_SQLCommand* TVClass_SQLCommands::FindCommand(TVDO_ProviderType AProviderType) const {
  // The general statement is only remembered, not returned at once, because an exact match may
  // stand later in the list. With a general statement followed by an Oracle one, a request for
  // Oracle gets the second and a request for SQLite the first. Callers must expect null when
  // neither exists.
  TVClass_SQLCommand* general = nullptr;
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_SQLCommand* command = Command(i);
    if (!command) continue;
    if (command->ProviderType() == AProviderType) return command;
    if (!general && command->ProviderType() == ProviderType_Unknown) general = command;
  }
  return general;
}

// ---- Allowed values ----------------------------------------------------------------------

void TVClass_SQLParamEnumerationValue::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitVardokClass<TVClass_LocalizeStrings>(2);
}

TVClass_LocalizeStrings* TVClass_SQLParamEnumerationValue::DisplayLocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(2);
}

QString TVClass_SQLParamEnumerationValue::DisplayText() const {
  // Relies on InitProperties having set up slot 2; the pointer is not tested here.
  return DisplayLocalizeStrings()->GetUIString(gstr_automatic);
}

QString TVClass_SQLParamEnumerationValue::GetUserClassName() const {
  const QString text = Value() + QStringLiteral(" : ") + DisplayText();
  // The bare separator means that both parts are empty, and only then is the message shown. A
  // value "1" without display text still appears as "1 : ".
  return text == QStringLiteral(" : ") ? GetMsgText(3469) : text;
}

void TVClass_SQLParamEnumerationValues::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SQLParamEnumerationValue::StaticClass());
}

void TVClass_SQLParamEnumerationValues::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_SQLParamEnumerationValue::StaticClass();
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.HintRes = 3256;
}

QString TVClass_SQLParamEnumerationValues::GetUserClassName() const { return GetMsgText(4228); }

TVClass_SQLParamEnumerationValue* TVClass_SQLParamEnumerationValues::EnumValue(qint32 Index) const {
  return dynamic_cast<TVClass_SQLParamEnumerationValue*>(CollectionItemClass(Index));
}

TVClass_SQLParamEnumerationValue* TVClass_SQLParamEnumerationValues::AddValue(const QString& AValue,
                                                                             const QString& ADisplayText) {
  auto* value = AddClassToCollection<TVClass_SQLParamEnumerationValue>();
  value->SetValue(AValue);
  value->DisplayLocalizeStrings()->SetupNew(ADisplayText);
  return value;
}

// The comparison is exact, including case and blanks. An empty list gives false for every input,
// so callers test Count() first and treat an empty list as no restriction.
bool TVClass_SQLParamEnumerationValues::HasValue(const QString& AValue) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (const auto* value = EnumValue(i); value && value->Value() == AValue) return true;
  return false;
}

// ---- Parameter ---------------------------------------------------------------------------

void TVClass_SQLParam::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetParamType(SQLParamType_Numeric);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
  InitVardokClass<TVClass_LocalizeStrings>(4);
  InitProperty<TV_PropertyString>(5);
  InitVardokClass<TVClass_SQLParamEnumerationValues>(6);
}

void TVClass_SQLParam::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // The run-time input starts empty; DefaultValue is not copied into it here.
  InputValue.clear();
}

void TVClass_SQLParam::FreeRuntimeData() {
  InputFieldDef.reset();
  inherited::FreeRuntimeData();
}

QString TVClass_SQLParam::GetUserClassName() const {
  QString text = ParamName();
  // ParamName() is never empty because it always carries the kind prefix, so ParamExt decides
  // whether there is a name to show. A text parameter CITY on field Town gives "%STRINGPARAMCITY :
  // Town".
  if (ParamExt().isEmpty()) text.clear();
  if (!VardokFieldName().isEmpty()) text += QStringLiteral(" : ") + VardokFieldName();
  return text.isEmpty() ? GetMsgText(3469) : text;
}

TVClass_LocalizeStrings* TVClass_SQLParam::HintTextLocalizeStrings() const {
  return GetObjectAs<TVClass_LocalizeStrings>(4);
}

TVClass_SQLParamEnumerationValues* TVClass_SQLParam::EnumerationValues() const {
  return GetObjectAs<TVClass_SQLParamEnumerationValues>(6);
}

// Every prefix must begin with "%", because AssignSQLParamValues looks for names only at that
// character. An unknown kind is treated as numeric, here and in ParamFieldType.
QString TVClass_SQLParam::ParamNamePrefix(TSQLParamType AType) {
  switch (AType) {
    case SQLParamType_String: return QStringLiteral("%STRINGPARAM");
    case SQLParamType_Date: return QStringLiteral("%DATEPARAM");
    case SQLParamType_DateTime: return QStringLiteral("%DATETIMEPARAM");
    case SQLParamType_Replace: return QStringLiteral("%REPLACEPARAM");
    default: return QStringLiteral("%NUMERICPARAM");
  }
}

TVardokFieldType TVClass_SQLParam::ParamFieldType(TSQLParamType AType) {
  switch (AType) {
    case SQLParamType_String: return vardft_Text;
    case SQLParamType_Date: return vardft_Date;
    case SQLParamType_DateTime: return vardft_TimeStamp;
    // A replacement is written into the statement and never bound, so it has no field type.
    case SQLParamType_Replace: return vardft_Unknown;
    default: return vardft_Double;
  }
}

QString TVClass_SQLParam::ParamName() const { return ParamNamePrefix(ParamType()) + ParamExt(); }

TVardokFieldType TVClass_SQLParam::InputFieldType() const {
  // The type comes from the prepared field definition, not from ParamType. Without a definition it
  // is text, and ValidInputValue then makes no number or date check.
  return InputFieldDef ? InputFieldDef->FieldTypeType() : vardft_Text;
}

TVAL_InpFldType TVClass_SQLParam::InputDictionaryType() const {
  return InputFieldDef ? InputFieldDef->DictionaryInputType() : TV_NoDict;
}

QString TVClass_SQLParam::InputDictionary() const {
  QString descriptor;
  if (InputFieldDef && InputFieldDef->DICT_GetDictDesc(descriptor)) return descriptor;
  return QString();
}

QString TVClass_SQLParam::LocalizeHintText() const { return HintTextLocalizeStrings()->GetUIString(gstr_automatic); }

bool TVClass_SQLParam::ValidInputValue(TTV_ValidInfo* ValidInfo) const {
  // The localized prompt goes in front of each reason, so the user can tell which input is meant.
  const QString prefix = LocalizeHintText() + QStringLiteral("\r\n\r\n");
  auto fail = [&](const QString& AReason) {
    if (ValidInfo) {
      ValidInfo->IsValid = false;
      ValidInfo->ErrorMessage = prefix + AReason;
    }
    return false;
  };
  // Empty input fails for every kind, so the checks below can count on having some text.
  if (InputValue.isEmpty()) return fail(GetMsgText(4579));
  switch (InputFieldType()) {
    case vardft_Int:
    case vardft_Double:
      if (!IsNumber(InputValue)) return fail(GetMsgText(5109));
      break;
    case vardft_Date:
      if (!StrIsDateDMY(InputValue)) return fail(GetMsgTextFmt(1645, {InputValue}));
      break;
    case vardft_TimeStamp:
      if (!StrIsDateTimeDMY(InputValue)) return fail(GetMsgTextFmt(1645, {InputValue}));
      break;
    default:
      break;
  }
  // A replacement becomes statement text: only one of the allowed values may be taken.
  if (ParamType() == SQLParamType_Replace && EnumerationValues()->Count() > 0 &&
      !EnumerationValues()->HasValue(InputValue))
    return fail(GetMsgText(5109));
  // The dictionary check reports into its own object, so it also works when ValidInfo is null. The
  // prompt is put in beforehand and the message is copied as it stands, since fail would add the
  // prompt itself. The editContent result is not used.
  if (InputFieldDef && InputDictionaryType() != TV_NoDict) {
    TTV_ValidInfo check;
    check.ErrorMessage = prefix;
    QString editContent;
    InputFieldDef->DictionaryContentValidate(InputValue, false, check, editContent);
    if (!check.IsValid) {
      if (ValidInfo) {
        ValidInfo->IsValid = false;
        ValidInfo->ErrorMessage = check.ErrorMessage;
      }
      return false;
    }
  }
  return true;
}

// ---- Binding ---------------------------------------------------------------------------

QVariant TSQLBind::Value() const {
  // Converts by the bind's own type, which AssignSQLParamValues took from the parameter kind. A
  // number that cannot be read gives 0.
  switch (Type) {
    case vardft_Int:
    case vardft_Double: {
      double v = 0;
      IsNumber(Text, &v);
      return v;
    }
    // Only the first ten characters count, so a time after the date is dropped: "24.12.2023 10:30"
    // gives 24 December 2023.
    case vardft_Date: return QDate::fromString(Text.left(10), QStringLiteral("dd.MM.yyyy"));
    case vardft_TimeStamp: return VardokDateTime(StrParseDateTimeDMY(Text));
    default: return Text;
  }
}

QVariantList TSQLWithParams::BindValues() const {
  // The list position is the placeholder number: value 0 belongs to ":P0", value 1 to ":P1". The
  // order must not be changed.
  QVariantList values;
  for (const TSQLBind& bind : Binds) values << bind.Value();
  return values;
}

void AssignSQLParamValues(const QList<const TVClass_SQLParam*>& AParams, TSQLWithParams& AText) {
  struct TName {
    QString Name;
    const TVClass_SQLParam* Param;
  };
  QList<TName> names;
  for (const TVClass_SQLParam* param : AParams)
    if (param && !param->ParamExt().isEmpty()) names.append({param->ParamName(), param});
  // With no named parameter the text and its binds stay as they were.
  if (names.isEmpty()) return;
  // Longest first, so that a name is never taken for the beginning of a longer one.
  std::stable_sort(names.begin(), names.end(),
                   [](const TName& a, const TName& b) { return a.Name.size() > b.Name.size(); });
  // This is a reference to the text being read, so the result grows in a separate string and
  // replaces it only after the loop.
  const QString& sql = AText.SQL;
  QString out;
  out.reserve(sql.size());
  qsizetype pos = 0;
  while (pos < sql.size()) {
    // At the end of the text the compared piece is shorter than the name and simply does not
    // match.
    const TName* match = nullptr;
    if (sql.at(pos) == u'%')
      for (const TName& n : names)
        if (QStringView(sql).mid(pos, n.Name.size()).compare(n.Name, Qt::CaseInsensitive) == 0) {
          match = &n;
          break;
        }
    // A "%" that starts no known name, as in a LIKE pattern, is copied like any other character.
    if (!match) {
      out += sql.at(pos++);
      continue;
    }
    const TVClass_SQLParam* param = match->Param;
    // The position moves past the name before either kind of replacement, so inserted text is
    // never searched.
    pos += match->Name.size();
    if (param->ParamType() == SQLParamType_Replace) {
      // The allowed values are tested again because nothing here ensures that ValidInputValue ran
      // before.
      if (param->EnumerationValues()->Count() > 0 && !param->EnumerationValues()->HasValue(param->InputValue))
        throw EVardokError::CreateStr(param->LocalizeHintText() + QStringLiteral("\r\n\r\n") + GetMsgText(5109),
                                      EC_VDO_Error);
      out += param->InputValue;
      continue;
    }
    TSQLBind bind;
    bind.Type = TVClass_SQLParam::ParamFieldType(param->ParamType());
    bind.Text = param->InputValue;
    if (bind.Type == vardft_Double) bind.Text.replace(u',', u'.');
    // The number is taken before the append, so it equals the index of the new bind. With X as
    // "1,5" and Y as "abc", "A=%NUMERICPARAMX AND B=%STRINGPARAMY" becomes "A=:P0 AND B=:P1" with
    // binds "1.5" and "abc". A name used twice gets two binds, and binds already present push the
    // numbering on.
    out += QStringLiteral(":P") + QString::number(AText.Binds.size());
    AText.Binds.append(bind);
  }
  AText.SQL = out;
}

// ---- Parameter lists -------------------------------------------------------------------

void TVClass_SQLParams::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_SQLParam::StaticClass());
}

void TVClass_SQLParams::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_SQLParam::StaticClass();
  CollectionOptions.MinItemCount = 0;
  CollectionOptions.HintRes = 3256;
}

QString TVClass_SQLParams::GetUserClassName() const { return GetMsgText(5911); }

TVClass_SQLParam* TVClass_SQLParams::Param(qint32 Index) const {
  return dynamic_cast<TVClass_SQLParam*>(CollectionItemClass(Index));
}

// An empty AExt is accepted, but UsedParams then leaves the parameter out of validation and
// assignment.
TVClass_SQLParam* TVClass_SQLParams::AddParam(TSQLParamType AType, const QString& AExt) {
  auto* param = AddClassToCollection<TVClass_SQLParam>();
  param->SetParamType(AType);
  param->SetParamExt(AExt);
  return param;
}

void TVClass_SQLParamsDef::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_SQLParams>(1);
}

TVClass_SQLParams* TVClass_SQLParamsDef::SQLParams() const { return GetObjectAs<TVClass_SQLParams>(1); }

bool TVClass_SQLParamsDef::ClassIsValid(TV_Vardok* AClass, TTV_ValidInfo* ValidInfo) {
  if (!inherited::ClassIsValid(AClass, ValidInfo)) return false;
  // The method is asked about this set, not about AClass, and only after the inherited check has
  // passed.
  if (TV_Vardok* method = GetParentClass(kUserConfigMethodClassID)) return method->ClassIsValid(this, ValidInfo);
  return true;
}

// Validation and assignment both take their parameters from here, so they cover the same ones. The
// pointers refer to the collection's own items and must not outlive them.
QList<const TVClass_SQLParam*> TVClass_SQLParamsDef::UsedParams() const {
  QList<const TVClass_SQLParam*> list;
  const TVClass_SQLParams* params = SQLParams();
  for (qint32 i = 0; i < params->Count(); ++i)
    if (const TVClass_SQLParam* p = params->Param(i); p && !p->ParamExt().isEmpty()) list << p;
  return list;
}

// Stops at the first input that fails, so ValidInfo carries one reason only. A set without named
// parameters is valid.
bool TVClass_SQLParamsDef::ValidateSQLParams(TTV_ValidInfo* ValidInfo) const {
  for (const TVClass_SQLParam* param : UsedParams())
    if (!param->ValidInputValue(ValidInfo)) return false;
  return true;
}

void TVClass_SQLParamsDef::AssignSQLParams(TSQLWithParams& AText) const { AssignSQLParamValues(UsedParams(), AText); }

// ---- SQL part of a step ----------------------------------------------------------------

void TVClass_SQLExecute::InitProperties() {
  // The objects in slots 2, 3 and 5 are set up here, and the accessors below fetch them by the
  // same numbers.
  inherited::InitProperties();
  InitProperty<TV_PropertyMemo>(1);
  InitVardokClass<TVClass_VQTables>(2);
  InitVardokClass<TVClass_SQLCommands>(3);
  InitProperty<TV_PropertyByte>(4);
  InitVardokClass<TVClass_SQLParamsDef>(5);
}

TVClass_VQTables* TVClass_SQLExecute::TableNames() const { return GetObjectAs<TVClass_VQTables>(2); }
TVClass_SQLCommands* TVClass_SQLExecute::SQLCommands() const { return GetObjectAs<TVClass_SQLCommands>(3); }
TVClass_SQLParamsDef* TVClass_SQLExecute::SQLParamsDef() const { return GetObjectAs<TVClass_SQLParamsDef>(5); }
