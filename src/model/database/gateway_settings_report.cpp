// The gateway's view of its database configuration: the settings other layers read,
// whether the configuration is usable, the object-manager image and hint, and the
// readable report of the whole configuration (with the password masked).

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>

#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/text_primitives.h"
#include "core/secret_values.h"
#include "model/database/database_settings.h"
#include "model/database/provider_ddl.h"
#include "model/database/vdo_database.h"

namespace {

// Looks up NAME=value in the configuration lines; the first match wins. A line without "=" or with
// nothing before it is passed over. The value keeps its blanks and any further "=":
// "ProjectAliasFormat=a=b" gives "a=b". A missing name and an empty value both give an empty text.
QString ConfigParam(const QStringList& AParams, const QString& AName) {
  for (const QString& line : AParams) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq > 0 && StrSameTextAscii(line.left(eq), AName)) return line.mid(eq + 1);
  }
  return QString();
}

QString Bool01(bool AValue) { return AValue ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

// Returns a copy of the list, so a caller can walk through it while the settings object refills
// its own list on a later call.
QStringList TVDODatabase::ConfigParams() const { return *FDatabaseSettings->ConfigParams(); }

// Taken from the configuration lines at each call; a missing or empty entry means SYSTEM.
QString TVDODatabase::SysQueryOwner() const {
  const QString owner = ConfigParam(ConfigParams(), QStringLiteral("SysQueryOwner"));
  return owner.isEmpty() ? QStringLiteral("SYSTEM") : owner;
}

QString TVDODatabase::ProjectListDataSource() const { return FDatabaseSettings->ProjectListDataSource(); }
void TVDODatabase::SetProjectListDataSource(const QString& V) { FDatabaseSettings->SetProjectListDataSource(V); }
bool TVDODatabase::ZELKProjectManager() const {
  return ProjectListDataSource().compare(ZELKProjectManagerName(), Qt::CaseInsensitive) == 0;
}
qint32 TVDODatabase::StatusFlag() const { return FDatabaseSettings->StatusFlag(); }
void TVDODatabase::SetStatusFlag(qint32 V) { FDatabaseSettings->SetStatusFlag(V); }
QString TVDODatabase::ParamDateFormat() const { return FDatabaseSettings->ParamDateFormat(); }
QString TVDODatabase::LocLoadProc() const { return FDatabaseSettings->LocLoadProc(); }
QString TVDODatabase::LocEditProc() const { return FDatabaseSettings->LocEditProc(); }
QString TVDODatabase::AllowedObjectTypes() const { return FDatabaseSettings->AllowedObjectTypes(); }
QString TVDODatabase::ProjectAliasFormat() const {
  return ConfigParam(ConfigParams(), QStringLiteral("ProjectAliasFormat"));
}
QString TVDODatabase::ProjectAliasDesc() const { return ConfigParam(ConfigParams(), QStringLiteral("ProjectAliasDesc")); }
bool TVDODatabase::ProjectCreateProcROSQ_WFM() const {
  return ConfigParam(ConfigParams(), QStringLiteral("ProjectCreateProc")).compare(QStringLiteral("ROSQ_WFM"),
                                                                                   Qt::CaseInsensitive) == 0;
}
qint32 TVDODatabase::AutoOpenMethodID() const { return FDatabaseSettings->AutoOpenMethodID(); }

// The text holds the connection string unmasked, so whoever shows it has to mask it first, as
// VDO_GetConfigParams does. Other database kinds give an empty text.
QString TVDODatabase::DatabaseConnectionParam() const {
  if (VardokDBType() != FDC_DataBase) return QString();
  return QStringLiteral("FireDACConnection=") + FDatabaseSettings->ConnectionString();
}

qint32 TVDODatabase::OpenImageIndex() const { return FDatabaseSettings->UserRegistry() ? 237 : 567; }

// An empty list allows every type. Blanks around an item and letter case do not count, but
// Descriptor itself is not trimmed: "LOC, Mes" allows "MES". A list of nothing but commas and
// blanks is not empty and allows nothing.
bool TVDODatabase::ObjectTypeAllowed(const QString& Descriptor) const {
  const QString allowed = AllowedObjectTypes();
  if (allowed.isEmpty()) return true;
  for (const QString& item : allowed.split(u','))
    if (!item.trimmed().isEmpty() && item.trimmed().compare(Descriptor, Qt::CaseInsensitive) == 0) return true;
  return false;
}

TVDO_ValidDatabase TVDODatabase::ValidDatabaseConfig() {
  // The configuration is read on demand: with no stored string VDO_GetIniParams gets one chance to
  // supply it, and the next line tests again. This is why a mere check can change the settings and
  // the method is not const.
  if (FDatabaseSettings->StoredConnectionString().isEmpty()) VDO_GetIniParams(FDatabaseName, false);
  if (FDatabaseSettings->StoredConnectionString().isEmpty()) return vdoValidDB_ConStrEmpty;
  // The file is looked for after the connection string is known to be present, and just for
  // databases that are files; for a server a valid result says nothing about whether it can be
  // reached.
  if (VDO_IsFileDataBase() && !QFileInfo::exists(DesktopDBFileName())) return vdoValidDB_FileNotFound;
  return vdoValidDB_IsValid;
}

// Other kinds get -1 before any check. For FDC_DataBase the image depends on ValidDatabaseConfig,
// so asking for it can read the configuration and look for the database file.
qint32 TVDODatabase::ClosedImageIndex() {
  if (VardokDBType() != FDC_DataBase) return -1;
  const bool registry = FDatabaseSettings->UserRegistry();
  if (ValidDatabaseConfig() == vdoValidDB_IsValid) return registry ? 25 : 563;
  return registry ? 554 : 568;
}

// A valid configuration shows the file name alone; otherwise a second line names the reason.
QString TVDODatabase::VOMHint() {
  QString hint = DesktopDBFileName();
  switch (ValidDatabaseConfig()) {
    case vdoValidDB_ConStrEmpty: hint += QStringLiteral("\r\n") + GetMsgText(3068); break;
    case vdoValidDB_FileNotFound: hint += QStringLiteral("\r\n") + GetMsgText(1626); break;
    default: break;
  }
  return hint;
}

// Appends to List without clearing it, one NAME=value line per setting in a fixed order.
void TVDODatabase::VDO_GetConfigParams(QStringList& List) {
  const TVClass_DatabaseSettings& s = *FDatabaseSettings;
  List.append(GetMsgText(1087) + u'=' + FDatabaseName);
  QString connection = DatabaseConnectionParam();
  const QString prefix = QStringLiteral("FireDACConnection=");
  // The prefix is cut off before masking and put back afterwards. Left in place, it would become
  // part of the first item, whose name would then read "FireDACConnection" and hide a secret
  // standing there.
  if (connection.contains(QStringLiteral("Password"), Qt::CaseInsensitive))
    connection = prefix + TVClass_DatabaseSettings::ReportConnectionString(connection.mid(prefix.size()));
  else if (connection.startsWith(prefix))
    // The other spellings of a secret ("PWD", "Pass_Word") are masked as well.
    connection = prefix + MaskedConnectionText(connection.mid(prefix.size()));
  // For a kind other than FDC_DataBase the text is empty and an empty line is added.
  List.append(connection);
  List.append(QStringLiteral("DatabaseType=") + VDO_ProviderDisplayName(FProviderType));
  List.append(QStringLiteral("SystemDataBase=") + Bool01(!s.UserRegistry()));
  List.append(QStringLiteral("VOMGroup=") + s.VOMGroup());
  // Keeps the part before the first dot: "MAIN.dbo" is reported as "MAIN", a name without a dot as
  // it is.
  List.append(QStringLiteral("Schema=") + s.Schema().section(u'.', 0, 0));
  // Without a DDL object the whole block of DDL lines is missing from the report, rather than
  // shown with empty values.
  if (const TVClass_DatabaseSettingsDDL* ddl = s.DDL()) {
    List.append(QStringLiteral("DDL_SMALLINT=") + ddl->DDLSMALLINT());
    List.append(QStringLiteral("DDL_INTEGER=") + ddl->DDLINTEGER());
    List.append(QStringLiteral("DDL_FLOAT=") + ddl->DDLFLOAT());
    List.append(QStringLiteral("DDL_VARCHAR=") + ddl->DDLVARCHAR());
    List.append(QStringLiteral("DDL_DATE=") + ddl->DDLDATE());
    List.append(QStringLiteral("DDL_DATETIME=") + ddl->DDLTIMESTAMP());
    List.append(QStringLiteral("DDL_MEMO=") + ddl->DDLMEMO());
    List.append(QStringLiteral("DDL_BLOB=") + ddl->DDLBLOB());
    List.append(QStringLiteral("DDL_ADDCOLUMN=") + ddl->DDLADDCOLUMN());
    List.append(QStringLiteral("DDL_ALTERCOLUMN=") + ddl->DDLALTERCOLUMN());
    List.append(QStringLiteral("DDL_DROPCOLUMN=") + ddl->DDLDROPCOLUMN());
  }
  List.append(QStringLiteral("ParamDateFormat=") + ParamDateFormat());
  List.append(s.ObjOwnerWSLogin() ? QStringLiteral("ObjOwner=WORKSTATIONLOGIN") : QStringLiteral("ObjOwner=DBLOGIN"));
  List.append(QStringLiteral("ProjectListDataSource=") + ProjectListDataSource());
  List.append(QStringLiteral("StatusFlag=") + QString::number(StatusFlag()));
  List.append(QStringLiteral("AutoOpen=") + Bool01(s.AutoOpen()));
  List.append(QStringLiteral("AutoOpenMethodID=") + QString::number(AutoOpenMethodID()));
  List.append(QStringLiteral("HideLocationTypes=") + Bool01(s.HideLocationTypes()));
  List.append(QStringLiteral("HideEmptyLocationTypes=") + Bool01(s.HideEmptyLocationTypes()));
  List.append(QStringLiteral("HideMesPointTypes=") + Bool01(s.HideMesPointTypes()));
  List.append(QStringLiteral("HideEmptyMesPointTypes=") + Bool01(s.HideEmptyMesPointTypes()));
  List.append(QStringLiteral("HideDBSysQueries=") + Bool01(s.HideDBSysQueries()));
  List.append(QStringLiteral("AllowedObjectTypes=") + AllowedObjectTypes());
  // One copy serves the three lookups. A name that is not configured still gets its line, with
  // nothing after "=".
  const QStringList params = ConfigParams();
  for (const char* name : {"ProjectCreateProc", "ProjectAliasFormat", "ProjectAliasDesc"})
    List.append(QString::fromLatin1(name) + u'=' + ConfigParam(params, QString::fromLatin1(name)));
  List.append(QStringLiteral("LoginProc=") + s.LoginProc());
  List.append(QStringLiteral("LocLoadProc=") + LocLoadProc());
  List.append(QStringLiteral("LocEditProc=") + LocEditProc());
  // The driver's own part: what the connection is, never its credentials' secret.
  if (VardokDBType() == FDC_DataBase && FIsOpen) {
    // These values come from the driver and exist only for an open connection, hence the test of
    // FIsOpen above.
    const QSqlDatabase db = NativeFDConnection();
    List.append(QString());
    List.append(QStringLiteral("Driver=") + db.driverName());
    List.append(QStringLiteral("Database=") + db.databaseName());
    if (!db.hostName().isEmpty()) List.append(QStringLiteral("Host=") + db.hostName());
    // Qt reports -1 when no port is set; the line is then left out.
    if (db.port() >= 0) List.append(QStringLiteral("Port=") + QString::number(db.port()));
    if (!db.userName().isEmpty()) List.append(QStringLiteral("User=") + db.userName());
  }
}
