/*
 * Keeps the settings of one database connection in numbered persistent properties and converts
 * them from ini sections and to several connection string forms. ReadFromConfigFile fills the
 * properties from a section; an ADO string is first turned into the driver-ID form, so the rest of
 * the code reads a single format. The stored string may still hold the root macro:
 * ConnectionString expands it on each call, while ConnectionParam looks values up in the stored
 * text as it stands. The text for display and export is derived from the string on demand with
 * logins dropped or masked. Fields outside the numbered properties are set up by CreateRuntimeData
 * and filled when a section is read or another object is assigned.
 */
#include "model/database/database_settings.h"

#include <QSaveFile>
#include <optional>

#include "framework/config/document_settings.h"
#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/ini_files.h"
#include "core/messages.h"
#include "core/secret_values.h"
#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "model/database/user_restrictions.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_published.h"

// The number before each name is the index that InitProperties and the getters and setters below
// pass to GetPVString, SetPVString and GetObjectAs. Renumbering an entry means changing those
// calls too.
VARDOK_IMPLEMENT_CLASS(TVClass_DatabaseSettings, TV_Vardok, 1667,
                       {1, "ConnectionString", "TV_PropertyString"},
                       {2, "DatabaseType", "TV_PropertyByte"},
                       {3, "DocumentSettings", "TVClass_DatabaseSettingsDocuments"},
                       {4, "AutoOpen", "TV_PropertyByte"},
                       {5, "HideLocationTypes", "TV_PropertyByte"},
                       {6, "HideEmptyLocationTypes", "TV_PropertyByte"},
                       {7, "HideMesPointTypes", "TV_PropertyByte"},
                       {8, "HideEmptyMesPointTypes", "TV_PropertyByte"},
                       {9, "HideDBSysQueries", "TV_PropertyByte"},
                       {10, "UseStoredPassword", "TV_PropertyByte"},
                       {11, "Username", "TV_PropertyString"},
                       {12, "Password", "TV_PropertyString"},
                       {13, "DDL", "TVClass_DatabaseSettingsDDL"},
                       {14, "CompatibilityString", "TV_PropertyString"},
                       {15, "UserRestrictions", "TVClass_UserRestrictions"},
                       {16, "VOMGroup", "TV_PropertyString"},
                       {17, "Schema", "TV_PropertyString"})

// The JSON export: no login property, and the connection string without its user-name and
// password items.
VARDOK_PUBLISHED_PROPERTIES(
    TVClass_DatabaseSettings,
    VPublished("DisplayName", &TVClass_DatabaseSettings::DisplayName),
    VPublished("ConnectionString", &TVClass_DatabaseSettings::ConnectionStringWithoutLogin),
    VPublished("Schema", &TVClass_DatabaseSettings::Schema),
    VPublished("VOMGroup", &TVClass_DatabaseSettings::VOMGroup),
    VPublished("AutoOpen", &TVClass_DatabaseSettings::AutoOpen),
    VPublished("HideLocationTypes", &TVClass_DatabaseSettings::HideLocationTypes),
    VPublished("HideEmptyLocationTypes", &TVClass_DatabaseSettings::HideEmptyLocationTypes),
    VPublished("HideMesPointTypes", &TVClass_DatabaseSettings::HideMesPointTypes),
    VPublished("HideEmptyMesPointTypes", &TVClass_DatabaseSettings::HideEmptyMesPointTypes))

namespace {

const TSTMIdf kStmIdf{QLatin1String("Vardok Database Connection Config"), 1, 0};
const QString kDefaultParamDateFormat = QStringLiteral("#mm/dd/yyyy#");
const QString kDefaultSysQueryOwner = QStringLiteral("SYSTEM");
const QString kPasswordItem = QStringLiteral("PASSWORD");
const QString kPasswordMask = QStringLiteral("*****");

// Configuration lines that the settings hold elsewhere (or that hold secrets) and
// that therefore never stay in CompatibilityString.
constexpr const char* kFilteredNames[] = {
    "ADOConnection",          "FireDACConnection", "AutoOpen",
    "HideLocationTypes",      "HideEmptyLocationTypes",
    "HideMesPointTypes",      "HideEmptyMesPointTypes",
    "HideDBSysQueries",       "PasswordEncrypt",   "VOMGroup",
    "Owner",
};

// Compares whole names without ASCII case, so "autoopen" is filtered but "AutoOpenMethodID" is
// not, although it begins with a listed name.
bool IsFilteredName(const QString& AName) {
  for (const char* n : kFilteredNames)
    if (StrSameTextAscii(AName, QString::fromLatin1(n))) return true;
  return false;
}

// Lines of a text as a string list takes them: at CR LF, LF or CR; a final line
// break adds no empty line.
QStringList TextLines(const QString& AText) {
  // "a", CR LF, "b", LF gives the two lines "a" and "b"; an empty line between two breaks is kept
  // as an empty entry.
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < AText.size(); ++i) {
    const QChar c = AText.at(i);
    if (c != u'\r' && c != u'\n') continue;
    lines.append(AText.mid(start, i - start));
    // CR LF is one break: without skipping the LF here it would end a second, empty line.
    if (c == u'\r' && i + 1 < AText.size() && AText.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  if (start < AText.size()) lines.append(AText.mid(start));
  return lines;
}

// Every line followed by CR LF, as a string list writes its text.
QString LinesText(const QStringList& ALines) {
  // An empty list gives an empty text. TextLines turns the result back into the same lines as long
  // as no line holds a break itself.
  QString text;
  for (const QString& l : ALines) text += l + QStringLiteral("\r\n");
  return text;
}

// Used both when property 14 is written and when it is read. Filtering twice changes nothing more,
// and the result has CR LF breaks whatever the input used.
QString FilterCompatibility(const QString& AText) {
  QStringList kept;
  for (const QString& line : TextLines(AText)) {
    // Only the text before the first "=" is the name, with blanks around it ignored, so "Owner =
    // X" is dropped. A line without "=" is kept even if it spells a filtered name.
    const qsizetype eq = line.indexOf(u'=');
    if (eq >= 0 && IsFilteredName(StrTrimBlanks(line.left(eq)))) continue;
    kept.append(line);
  }
  return LinesText(kept);
}

// The name of a connection-string item (the text before its first "="), trimmed.
QString ItemName(const QString& AItem) {
  const qsizetype eq = AItem.indexOf(u'=');
  return StrTrimBlanks(eq < 0 ? AItem : AItem.left(eq));
}

bool IsPasswordItem(const QString& AItem) {
  // The "=" is required because ItemName returns the whole text of an item without one, and a bare
  // word is no password setting.
  return AItem.contains(u'=') && StrSameTextAscii(ItemName(AItem), kPasswordItem);
}

// Applies AChange to every item except the password item; the separators stay
// exactly as they were, and a quoted or braced value holding ";" is one item.
template <class F>
QString MapItemsExceptPassword(const QString& AConnectionString, F&& AChange) {
  // Items are changed in place and joined again with ";", so AChange must return an item unchanged
  // when it has nothing to do.
  QStringList items = ConnectionTextItemTexts(AConnectionString);
  for (QString& item : items)
    if (!IsPasswordItem(item)) item = AChange(item);
  return items.join(u';');
}

// The root macro of one item replaced by the folder; the item then names a path, so
// its value takes native delimiters.
QString ExpandMacroInItem(const QString& AItem, const QString& AFolder) {
  // An item without the macro must leave here untouched: the delimiter conversion at the end would
  // otherwise rewrite slashes in values that are no paths.
  if (!AItem.contains(RootMacro, Qt::CaseInsensitive)) return AItem;
  const QString withDelim = IncludeTrailingPathDelimiter(NativePath(AFolder));
  const QString withoutDelim = ExcludeTrailingPathDelimiter(withDelim);
  QString result;
  qsizetype pos = 0;
  for (;;) {
    const qsizetype hit = AItem.indexOf(RootMacro, pos, Qt::CaseInsensitive);
    if (hit < 0) break;
    result += AItem.mid(pos, hit - pos);
    const qsizetype after = hit + RootMacro.size();
    // Exactly one delimiter may stand between the folder and what follows. With M for the macro
    // and the folder C:\Data, both "Database=M\x.db" and "Database=Mx.db" become
    // "Database=C:\Data\x.db".
    const bool delimFollows = after < AItem.size() && IsPathDelimiter(AItem.at(after));
    result += delimFollows ? withoutDelim : withDelim;
    // The search goes on in the source item, behind the macro, so a folder name that itself
    // contains the macro text is not expanded again.
    pos = after;
  }
  result += AItem.mid(pos);
  // Only the value after the first "=" gets native delimiters; the item name stays as written. An
  // item without "=" is converted as a whole.
  const qsizetype eq = result.indexOf(u'=');
  return eq < 0 ? NativePath(result) : result.left(eq + 1) + NativePath(result.mid(eq + 1));
}

QString ExpandMacroInConnectionString(const QString& AConnectionString, const QString& AFolder) {
  // Without a folder the macro stays in the text, so a later call that has one can still resolve
  // it. The password item is left out of the expansion, since its characters must reach the driver
  // as entered.
  if (AFolder.isEmpty() || !AConnectionString.contains(RootMacro, Qt::CaseInsensitive))
    return AConnectionString;
  return MapItemsExceptPassword(AConnectionString, [&](const QString& item) {
    return ExpandMacroInItem(item, AFolder);
  });
}

// The items of a connection string: split at ";", blank items skipped, trimmed.
QStringList ConnectionItems(const QString& AConnectionString) {
  QStringList items;
  for (const QString& part : AConnectionString.split(u';', Qt::SkipEmptyParts)) {
    const QString item = StrTrimBlanks(part);
    if (!item.isEmpty()) items.append(item);
  }
  return items;
}

}  // namespace

// Raises when the name holds a slash, a backslash, two dots in a row or a null character. Single
// dots pass, so "a.b" is accepted and "a..b" is refused; an empty name passes as well.
void VDO_CheckDatabaseName(const QString& ADatabaseName) {
  if (!ADatabaseName.contains(u'/') && !ADatabaseName.contains(u'\\') &&
      !ADatabaseName.contains(QStringLiteral("..")) && !ADatabaseName.contains(QChar(0)))
    return;
  QString shown = ADatabaseName;
  // A null character would cut the message short wherever it is handled as a zero-terminated text,
  // so it is shown as "?".
  shown.replace(QChar(0), u'?');
  throw EVardokError::CreateStr(
      QStringLiteral("The database name '%1' is not valid: it must not contain \"/\", \"\\\" "
                     "or \"..\".")
          .arg(shown),
      EC_VDO_Error);
}

// ---- Creation -------------------------------------------------------------------------------

void TVClass_DatabaseSettings::InitProperties() {
  // A default is set only where InitProperty returns true; otherwise the property keeps the value
  // it has. The defaults of the hide switches and of AutoOpen match those ReadFromConfigFile uses
  // for missing keys, so change both together.
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetDatabaseType(FDC_DataBase);
  InitVardokClass<TVClass_DatabaseSettingsDocuments>(3);
  if (InitProperty<TV_PropertyByte>(4)) SetPVBoolean(4, false);
  if (InitProperty<TV_PropertyByte>(5)) SetPVBoolean(5, false);
  if (InitProperty<TV_PropertyByte>(6)) SetPVBoolean(6, true);
  if (InitProperty<TV_PropertyByte>(7)) SetPVBoolean(7, false);
  if (InitProperty<TV_PropertyByte>(8)) SetPVBoolean(8, true);
  if (InitProperty<TV_PropertyByte>(9)) SetPVBoolean(9, false);
  if (InitProperty<TV_PropertyByte>(10)) SetPVBoolean(10, false);
  // The stored login starts as one blank, not as an empty text. It is not handed out in that
  // state, because UseStoredPassword starts off and UserName and Password then return an empty
  // text.
  if (InitProperty<TV_PropertyString>(11)) SetPVString(11, QStringLiteral(" "));
  if (InitProperty<TV_PropertyString>(12)) SetPVString(12, QStringLiteral(" "));
  InitVardokClass<TVClass_DatabaseSettingsDDL>(13);
  InitProperty<TV_PropertyString>(14);
  InitVardokClass<TVClass_UserRestrictions>(15);
  InitProperty<TV_PropertyString>(16);
  InitProperty<TV_PropertyString>(17);
}

// Gives every runtime field a defined start. ReadFromConfigFile relies on this: it leaves
// ParamDateFormat alone when the key is missing, and most other fields alone when only the DDL
// part is read.
void TVClass_DatabaseSettings::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FVDODatabasePointer = nullptr;
  FConfigParams.reset();
  FDisplayName.clear();
  FUserRegistry = false;
  FDBConfigFile.clear();
  FParamDateFormat = kDefaultParamDateFormat;
  FSysQueryOwner = kDefaultSysQueryOwner;
  FObjOwnerWSLogin = false;
  FProjectListDataSource.clear();
  FStatusFlag = 0;
  FAutoOpenMethodID = 0;
  FAllowedObjectTypes.clear();
  FLoginProc.clear();
  FLocLoadProc.clear();
  FLocEditProc.clear();
}

// Frees the list that ConfigParams hands out, so a pointer obtained from it must not be used
// afterwards.
void TVClass_DatabaseSettings::FreeRuntimeData() {
  FConfigParams.reset();
  inherited::FreeRuntimeData();
}

void TVClass_DatabaseSettings::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  const auto* src = dynamic_cast<const TVClass_DatabaseSettings*>(Source);
  if (!src) return;
  FUserRegistry = src->FUserRegistry;
  FDisplayName = src->FDisplayName;
  // The list is rebuilt from the source's filtered text and not copied from its own list, so
  // changes a caller made to that list do not carry over.
  FConfigParams = std::make_unique<QStringList>(TextLines(src->CompatibilityString()));
}

void TVClass_DatabaseSettings::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(11212);
}

QString TVClass_DatabaseSettings::GetUserClassName() const { return GetMsgText(7666); }

// Each name must have an entry in the published properties above. "ConnectionString" is bound
// there to the getter without login, not to the full string.
void TVClass_DatabaseSettings::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("DisplayName"),       QStringLiteral("ConnectionString"),
           QStringLiteral("Schema"),            QStringLiteral("VOMGroup"),
           QStringLiteral("AutoOpen"),          QStringLiteral("HideLocationTypes"),
           QStringLiteral("HideEmptyLocationTypes"), QStringLiteral("HideMesPointTypes"),
           QStringLiteral("HideEmptyMesPointTypes")};
}

void TVClass_DatabaseSettings::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(DDL());
  TreeViewUI_AddChildClass(UserRestrictions());
  TreeViewUI_AddChildClass(DocumentSettings());
}

TSTMIdf TVClass_DatabaseSettings::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return kStmIdf;
}

// ---- Children -------------------------------------------------------------------------------

TVClass_DatabaseSettingsDocuments* TVClass_DatabaseSettings::DocumentSettings() const {
  return GetObjectAs<TVClass_DatabaseSettingsDocuments>(3);
}

TVClass_DatabaseSettingsDDL* TVClass_DatabaseSettings::DDL() const {
  return GetObjectAs<TVClass_DatabaseSettingsDDL>(13);
}

TVClass_UserRestrictions* TVClass_DatabaseSettings::UserRestrictions() const {
  return GetObjectAs<TVClass_UserRestrictions>(15);
}

// ---- Login ----------------------------------------------------------------------------------

QString TVClass_DatabaseSettings::UserName() const {
  // The stored name stays in property 11 while UseStoredPassword is off; it is only withheld here.
  // Password works the same way.
  return UseStoredPassword() ? GetPVString(11) : QString();
}

QString TVClass_DatabaseSettings::Password() const {
  return UseStoredPassword() ? GetPVString(12) : QString();
}

// ---- Compatibility lines --------------------------------------------------------------------

QString TVClass_DatabaseSettings::CompatibilityString() const {
  // Filters on reading too, so text that reached property 14 by another way than the setter also
  // comes out without the filtered lines.
  return FilterCompatibility(GetPVString(14));
}

void TVClass_DatabaseSettings::SetCompatibilityString(const QString& V) {
  SetPVString(14, FilterCompatibility(V));
}

// The list belongs to this object and is refilled at each call, so edits made through the pointer
// are lost with the next one and do not reach property 14.
QStringList* TVClass_DatabaseSettings::ConfigParams() {
  if (!FConfigParams) FConfigParams = std::make_unique<QStringList>();
  *FConfigParams = TextLines(CompatibilityString());
  return FConfigParams.get();
}

void TVClass_DatabaseSettings::GetDatabaseGroups(QStringList& AList) const {
  AList.clear();
  if (VardokConfig) AList = VardokConfig->SystemDatabasesGroups;
}

// ---- Connection string ----------------------------------------------------------------------

QString TVClass_DatabaseSettings::ConnectionString() const {
  // The expansion applies to the returned text only; property 1 keeps the macro, so the result
  // follows a change of the root folder.
  return ExpandMacroInConnectionString(GetPVString(1), RootMacroFolder());
}

void TVClass_DatabaseSettings::SetConnectionString(const QString& AValue) {
  // Stored whole: without its braces a braced value holding ";" ("PWD={a;Server=x}") fell
  // apart into items of its own, so a password's tail was read and shown as a setting.
  // The braces go when a value is read (ConnectionParam).
  SetPVString(1, AValue);
}

void TVClass_DatabaseSettings::SetConnectionString(TVDO_DataBaseType AConnectionKind,
                                                   const QString& AConnectionString) {
  if (AConnectionKind == ADO_DataBase) {
    // Converted first: an ODBC source raises before anything changes.
    SetConnectionString(BuildFDCConnectionStringFromADO(AConnectionString));
  } else if (AConnectionKind == FDC_DataBase) {
    SetConnectionString(AConnectionString);
  }
  // An ADO string has been converted by now, so the type is FDC_DataBase for both kinds.
  // ConnectionProviderType depends on it: for another type it gives up without looking at the
  // driver ID.
  SetDatabaseType(FDC_DataBase);
}

// The first item of that name wins, without regard to ASCII case. A missing item and an empty
// value both give an empty text, and a path value can still hold the root macro.
QString TVClass_DatabaseSettings::ConnectionParam(const QString& AParam) const {
  for (const QString& part : ConnectionTextItemTexts(GetPVString(1))) {
    const QString item = StrTrimBlanks(part);
    const qsizetype eq = item.indexOf(u'=');
    if (eq < 0) continue;
    if (!StrSameTextAscii(StrTrimBlanks(item.left(eq)), AParam)) continue;
    // Braces are removed only after the item has been split off as a whole: "Server={a;b}" yields
    // "a;b", whereas removing them earlier would end the value at the ";".
    QString value = StrTrimBlanks(item.mid(eq + 1));
    // Values are read without braces, as they were once stored; the password reaches
    // the driver as given.
    if (!IsPasswordItem(item)) value = StrTrimBlanks(value.remove(u'{').remove(u'}'));
    return value;
  }
  return QString();
}

QString TVClass_DatabaseSettings::MaskedConnectionString() const { return MaskedConnectionText(ConnectionString()); }

QString TVClass_DatabaseSettings::ConnectionStringWithoutPassword() const {
  // Secret items are left out entirely instead of being masked; the others keep their text and
  // order, with the macro expanded.
  QStringList kept;
  for (const QString& item : ConnectionTextItemTexts(ConnectionString()))
    if (!IsConnectionSecretItem(item)) kept.append(item);
  return kept.join(u';');
}

QString TVClass_DatabaseSettings::ConnectionStringWithoutLogin() const {
  // Every spelling of a secret or a user ("PWD", "Pass_Word", "UID", "User ID"), also one
  // whose quoted value holds ";", one inside a value (a URI's password, the keyword form
  // "host=h password=pw"), goes: what is shown must not hand out a login.
  return ConnectionTextWithoutLogin(ConnectionString());
}

QString TVClass_DatabaseSettings::ReportConnectionString(const QString& AConnectionString) {
  // The result has a masked password entry in either case, so a report does not tell whether one
  // is set. "Server=a; PASSWORD=x" and "Server=a" both give "Server=a;Password=*****", provided
  // MaskedConnectionText leaves the server item as it is.
  QStringList items;
  bool masked = false;
  for (const QString& part : ConnectionTextItemTexts(AConnectionString)) {
    const QString item = StrTrimBlanks(part);
    if (item.isEmpty()) continue;
    if (IsPasswordItem(item)) {
      items.append(QStringLiteral("Password=") + kPasswordMask);
      masked = true;
    } else {
      items.append(MaskedConnectionText(item));
    }
  }
  if (!masked) items.append(QStringLiteral("Password=") + kPasswordMask);
  return items.join(u';');
}

TVDO_ProviderType TVClass_DatabaseSettings::ConnectionProviderType() const {
  // The driver ID only has a meaning in the FDC form of the string, so other types are reported as
  // unknown.
  if (DatabaseType() != FDC_DataBase) return ProviderType_Unknown;
  return VDO_ProviderTypeFromDriverID(ConnectionParam(QStringLiteral("DRIVERID")));
}

QString TVClass_DatabaseSettings::BuildFDCConnectionStringFromADO(
    const QString& AADOConnectionString) {
  // The provider selects the driver ID and the items to carry over; the login follows last.
  // "Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=db;User ID=me" becomes
  // "DRIVERID=MSSQL;Server=srv;Database=db;USER_NAME=me". A provider that matches no branch yields
  // the login items alone.
  const QStringList items = ConnectionItems(AADOConnectionString);
  if (items.isEmpty()) return QString();
  // The value of an item by name (without regard to case), as written after its "=".
  auto find = [&](const char* name) -> std::optional<QString> {
    // The first match wins. The optional result tells a missing item from an empty one, which the
    // login part below needs.
    for (const QString& item : items) {
      const qsizetype eq = item.indexOf(u'=');
      if (eq >= 0 && StrSameTextAscii(StrTrimBlanks(item.left(eq)), QString::fromLatin1(name)))
        return item.mid(eq + 1);
    }
    return std::nullopt;
  };
  // Missing counts as empty here, so a provider without a data source still gets its entry, as
  // "Database=" with nothing behind it.
  auto value = [&](const char* name) { return find(name).value_or(QString()); };
  auto begins = [](const QString& text, const char* prefix) {
    // A prefix test lets a provider name with a version suffix match, such as
    // "Microsoft.Jet.OLEDB.4.0".
    return text.startsWith(QString::fromLatin1(prefix), Qt::CaseInsensitive);
  };
  const QString provider = value("PROVIDER");
  QStringList out;
  auto add = [&](const char* name, const QString& v) {
    out.append(QString::fromLatin1(name) + u'=' + v);
  };
  if (begins(provider, "MICROSOFT.JET.OLEDB") || begins(provider, "MICROSOFT.ACE.OLEDB")) {
    add("DRIVERID", QStringLiteral("MSACC"));
    add("Database", value("DATA SOURCE"));
    // Only this mode is translated; any other mode, or none, adds no ReadOnly item.
    if (StrSameTextAscii(value("MODE"), QStringLiteral("Share Deny Write")))
      add("ReadOnly", QStringLiteral("True"));
  } else if (begins(provider, "SQLOLEDB.1")) {
    add("DRIVERID", QStringLiteral("MSSQL"));
    add("Server", value("DATA SOURCE"));
    add("Database", value("Initial Catalog"));
  } else if (begins(provider, "ORAOLEDB.ORACLE.1") || begins(provider, "MSDAORA.1")) {
    add("DRIVERID", QStringLiteral("ORA"));
    add("Database", value("DATA SOURCE"));
  } else if (begins(provider, "OleSQLite.SQLiteSource.1")) {
    add("DRIVERID", QStringLiteral("SQLite"));
    add("Database", value("DATA SOURCE"));
  } else if (begins(provider, "MSDASQL.1")) {
    throw EVardokError::CreateRes(10327, EC_VDO_Error);
  }
  // A value written as two double quotes means an explicitly empty login, and such an item is left
  // out like a missing one. "Password=" with nothing after it is carried over as it is.
  const QString quotesPair = QStringLiteral("\"\"");
  const std::optional<QString> user = find("USER ID");
  if (user && *user != quotesPair) add("USER_NAME", *user);
  const std::optional<QString> password = find("Password");
  if (password && *password != quotesPair) add("Password", *password);
  return out.join(u';');
}

// ---- Reading a configuration section ------------------------------------------------------

void TVClass_DatabaseSettings::ReadFromConfigFile(TCustomIniFile& AIniFile,
                                                  const QString& ASection,
                                                  bool APriorityDDLOnly) {
  auto readString = [&](const char* key, const QString& def = QString()) {
    return AIniFile.ReadString(ASection, QString::fromLatin1(key), def);
  };
  auto readBool = [&](const char* key, bool def) {
    return AIniFile.ReadBool(ASection, QString::fromLatin1(key), def);
  };
  auto readInteger = [&](const char* key, qint32 def) {
    return AIniFile.ReadInteger(ASection, QString::fromLatin1(key), def);
  };

  // With APriorityDDLOnly the connection, owner, visibility and procedure settings stay as they
  // are; just the DDL keys, the date format and the document settings are read.
  if (!APriorityDDLOnly) {
    QStringList lines;
    AIniFile.ReadSectionValues(ASection, lines);
    // The whole section goes in and the setter drops the filtered lines. Keys that are not
    // filtered, such as LoginProc, therefore stay in this text and are also read into their own
    // field below.
    SetCompatibilityString(LinesText(lines));

    // A connection string that is already set wins over the section. Otherwise ADOConnection comes
    // before FireDACConnection, which is read only when the first is empty.
    if (GetPVString(1).isEmpty()) {
      const QString ado = readString("ADOConnection");
      if (!ado.isEmpty()) {
        SetConnectionString(ADO_DataBase, ado);
      } else {
        const QString fdc = readString("FireDACConnection");
        if (!fdc.isEmpty()) SetConnectionString(FDC_DataBase, fdc);
      }
    }
    // Unlike ConnectionString, this stores the expanded text, using the program data folder. Where
    // that folder is known, the later expansion with the root folder finds no macro outside the
    // password item.
    if (VardokConfig)
      SetPVString(1, ExpandMacroInConnectionString(
                         GetPVString(1), VardokConfig->ConfigSystem()->ProgramDataFolder()));

    SetVOMGroup(readString("VOMGroup"));
    const QString owner = readString("Owner");
    // Only the first name of a comma-separated owner list becomes the schema: "A,B" gives "A".
    const qsizetype comma = owner.indexOf(u',');
    SetSchema(comma < 0 ? owner : owner.left(comma));
    if (StrSameTextAscii(readString("ObjOwner", QStringLiteral("DBLOGIN")),
                         QStringLiteral("WORKSTATIONLOGIN")))
      FObjOwnerWSLogin = true;
    FSysQueryOwner = readString("SysQueryOwner", kDefaultSysQueryOwner);
    // Catches a key that is present but has no value, for which the default passed to ReadString
    // need not apply.
    if (FSysQueryOwner.isEmpty()) FSysQueryOwner = kDefaultSysQueryOwner;

    FProjectListDataSource = readString("ProjectListDataSource");
    FStatusFlag = readInteger("StatusFlag", 0);
    SetAutoOpen(readBool("AutoOpen", false));
    FAutoOpenMethodID = readInteger("AutoOpenMethodID", 0);
    SetHideLocationTypes(readBool("HideLocationTypes", false));
    SetHideEmptyLocationTypes(readBool("HideEmptyLocationTypes", true));
    SetHideMesPointTypes(readBool("HideMesPointTypes", false));
    SetHideEmptyMesPointTypes(readBool("HideEmptyMesPointTypes", true));
    SetHideDBSysQueries(readBool("HideDBSysQueries", false));
    FAllowedObjectTypes = readString("AllowedObjectTypes");
    FLoginProc = readString("LoginProc");
    FLocLoadProc = readString("LocLoadProc");
    FLocEditProc = readString("LocEditProc");
  }

  // From here on the code runs in both modes.
  TVClass_DatabaseSettingsDDL* ddl = DDL();
  const auto keys = TVClass_DatabaseSettingsDDL::UserDDLKeys();
  for (size_t i = 0; i < keys.size(); ++i) {
    const QString key = QString::fromLatin1(keys[i]);
    // The position of a key in UserDDLKeys decides its property: key 0 goes to property 1, key 1
    // to property 2, so the two orders must agree. An absent key keeps the earlier value, while a
    // present but empty one overwrites it.
    if (AIniFile.ValueExists(ASection, key))
      ddl->SetPVString(qint32(i) + 1, StrTrimBlanks(AIniFile.ReadString(ASection, key, QString())));
  }

  // Without the key the format stays as it is: before a connection that is the initial
  // one, after it the product's own literal form.
  if (AIniFile.ValueExists(ASection, QStringLiteral("ParamDateFormat"))) {
    FParamDateFormat = readString("ParamDateFormat");
    // Doubled quotes lose one quote at each end: ''yyyy-mm-dd'' has 14 characters, and the 12 from
    // position 1 are 'yyyy-mm-dd'. Only the beginning is tested, so the value is expected to end
    // in the same way.
    if (FParamDateFormat.startsWith(QStringLiteral("''")))
      FParamDateFormat = FParamDateFormat.mid(1, FParamDateFormat.size() - 2);
  }

  // Must follow the loop, so that the flag reflects the keys just read.
  ddl->SetUserDefined(ddl->HasUserDDLSetting());
  DocumentSettings()->ReadFromConfigFile(AIniFile);
}

// ---- Writing a settings file ----------------------------------------------------------------

void TVClass_DatabaseSettings::SaveSettingsFile(const QString& AFileName) {
  // The object is serialised into memory first, so a failure there happens before the file is
  // touched.
  TVardokStream S;
  SaveVardokClassToStream(S);
  // QSaveFile writes to a temporary file and replaces the target only on commit, so an earlier
  // settings file survives a failed save.
  QSaveFile f(AFileName);
  if (!f.open(QIODevice::WriteOnly)) throw EVardokError::CreateResFmt(1709, EC_IOError, {AFileName});
  // The stored login may be in it: readable by the owner only, from the first byte on.
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // A short write counts as a failure, and commit is then not tried at all. Both cases raise the
  // same error as a file that cannot be opened.
  if (f.write(S.Data()) != S.Size() || !f.commit()) {
    f.cancelWriting();
    throw EVardokError::CreateResFmt(1709, EC_IOError, {AFileName});
  }
}
