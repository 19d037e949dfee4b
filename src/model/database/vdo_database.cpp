#include "model/database/vdo_database.h"
#include "model/database/driver_faults.h"
#include "model/database/vdo_lock_wait.h"
#include "model/database/vdo_row_cursor.h"

#include <QAtomicInteger>
#include <QDir>
#include <QSettings>
#include <QSqlDatabase>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>
#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <sqlite3.h>

#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/ini_files.h"
#include "core/messages.h"
#include "core/secret_values.h"
#include "core/text_primitives.h"
#include "model/database/access_driver.h"
#include "core/ui_bridge.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "core/vardok_format.h"

namespace {

// The embedded library keeps no statistics of its memory (nothing here reads them), so
// its allocations and frees take no process-wide lock. It holds only before the library's
// first use, hence at load.
[[maybe_unused]] const int gSQLiteMemoryStatistics = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

// Names of the Qt connections: unique in the process.
QAtomicInteger<quint32> gConnectionCounter{0};

const QString kMemoryDatabase = QStringLiteral(":memory:");
// The registry value that is absent (no stored text can equal it).
const QString kMissing = QStringLiteral("\x01\x02missing");

struct TProviderRow {
  TVDO_ProviderType Provider;
  const char* DisplayName;
  const char* ParamDateFormat;  // empty: unchanged
};

constexpr TProviderRow kProviders[] = {
    {ProviderType_Unknown, "Unknown", ""},
    {ProviderType_MSAccess, "Microsoft Access", ""},
    {ProviderType_MSSQLServer, "Microsoft SQL-Server", "'YYYY-MM-DD'"},
    {ProviderType_Oracle, "Oracle Server", "'dd-mmm-yyyy'"},
    {ProviderType_PostGre, "PostgreSQL", "'YYYY-MM-DD'"},
    {ProviderType_MySQL, "MySQL Server", "'YYYY-MM-DD'"},
    {ProviderType_SQLite, "SQLite", "'YYYY-MM-DD'"},
    {ProviderType_Firebird, "Firebird", "'dd.mm.yyyy'"},
};

// An item of the connection string is present (its name before "=", ignoring case).
bool HasConnectionItem(const QString& AConnectionString, const QString& AName) {
  for (const QString& part : ConnectionTextItemTexts(AConnectionString)) {
    const qsizetype eq = part.indexOf(u'=');
    if (eq >= 0 && StrSameTextAscii(StrTrimBlanks(part.left(eq)), AName)) return true;
  }
  return false;
}

// The value of a connection-string item exactly as written after its "=": a password
// is passed on unaltered, a braced or quoted one holding ";" whole.
QString RawConnectionItem(const QString& AConnectionString, const QString& AName) {
  for (const QString& part : ConnectionTextItemTexts(AConnectionString)) {
    const qsizetype eq = part.indexOf(u'=');
    if (eq >= 0 && StrSameTextAscii(StrTrimBlanks(part.left(eq)), AName)) return part.mid(eq + 1);
  }
  return QString();
}

// A password of blanks only is the settings' placeholder for "none".
QString DriverPassword(const QString& APassword) {
  return StrTrimBlanks(APassword).isEmpty() ? QString() : APassword;
}

// The value of a line name=value of a string list (the name without regard to case).
QString ListValue(const QStringList& ALines, const QString& AName) {
  for (const QString& line : ALines) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq >= 0 && StrSameTextAscii(line.left(eq), AName)) return line.mid(eq + 1);
  }
  return QString();
}

// A value inside an ODBC connection text: braced when it could end the item.
QString OdbcValue(const QString& AValue) {
  if (!AValue.contains(u';') && !AValue.contains(u'{') && !AValue.contains(u'}') &&
      AValue == StrTrimBlanks(AValue))
    return AValue;
  QString inner = AValue;
  inner.replace(QStringLiteral("}"), QStringLiteral("}}"));
  return u'{' + inner + u'}';
}

int PortOf(const TVClass_DatabaseSettings& ASettings) {
  const QString text = ASettings.ConnectionParam(QStringLiteral("Port"));
  if (text.isEmpty()) return -1;
  bool ok = false;
  const int port = text.toInt(&ok);
  if (!ok || port <= 0 || port > 65535)
    throw EVardokError::CreateStr(
        VFormat(QStringLiteral("The port '%s' of the database connection is not valid."), {text}),
        EC_VDO_Error);
  return port;
}

// A character set name (letters, digits, "_" and "-") for the driver's options.
QString CharacterSetOf(const TVClass_DatabaseSettings& ASettings, const QString& ADefault) {
  const QString cs = ASettings.ConnectionParam(QStringLiteral("CharacterSet"));
  if (cs.isEmpty()) return ADefault;
  for (const QChar c : cs)
    if (!c.isLetterOrNumber() && c != u'_' && c != u'-')
      throw EVardokError::CreateStr(
          VFormat(QStringLiteral("The character set '%s' of the database connection is not valid."),
                  {cs}),
          EC_VDO_Error);
  return cs;
}

}  // namespace

// ---- Creation ---------------------------------------------------------------------------

TVDODatabase::TVDODatabase(TVDO_DataBaseType ADatabaseType, const QString& ADatabaseName)
    : FDatabaseSettings(TVClass_DatabaseSettings::CreateRoot()),
      FDatabaseName(ADatabaseName),
      FLogger(std::make_unique<TVDODatabaseLogger>()) {
  VDO_ApplyDatabaseType(ADatabaseType, ADatabaseName);
}

TVDODatabase::~TVDODatabase() {
  FLogger.reset();
  try {
    VDO_CloseDataBase();
  } catch (...) {
    // A destructor must not throw; the connection is released below in any case.
  }
  VDO_FreeConnection();
  FDatabaseSettings.reset();
}

void TVDODatabase::VDO_ApplyDatabaseType(TVDO_DataBaseType AType, const QString& ADisplayName) {
  FDatabaseSettings->SetVDODatabasePointer(this);
  FDatabaseSettings->SetDatabaseType(AType);
  if (!FDatabaseSettings->UserRegistry() && VardokConfig && !FDatabaseName.isEmpty()) {
    // The name becomes a file name: it must not lead out of the configuration folder.
    VDO_CheckDatabaseName(FDatabaseName);
    const QString file = FindFileIgnoreCase(VardokConfig->ConfigSystem()->ConfigFolder() +
                                            FDatabaseName + QStringLiteral(".CON"));
    if (QFileInfo(file).isFile()) {
      FDatabaseSettings->LoadVardokClassFromFile(file, true);
      FDatabaseSettings->SetVDODatabasePointer(this);
    }
  }
  FDatabaseSettings->SetDisplayName(ADisplayName);
}

// ---- Properties -------------------------------------------------------------------------

QSqlDatabase TVDODatabase::NativeFDConnection() const {
  return FIsOpen ? FFDCCon : QSqlDatabase();
}

QString TVDODatabase::DesktopDBFileName() const {
  if (VardokDBType() != FDC_DataBase) return QString();
  return ExpandRootMacro(FDatabaseSettings->ConnectionParam(QStringLiteral("Database")));
}

bool TVDODatabase::ConnectReadOnly() const {
  if (VardokDBType() != FDC_DataBase) return false;
  return StrSameTextAscii(FDatabaseSettings->ConnectionParam(QStringLiteral("ReadOnly")),
                          QStringLiteral("True"));
}

bool TVDODatabase::SupportArrayDML() const {
  if (VardokDBType() != FDC_DataBase) return false;
  switch (GetProviderType()) {
    case ProviderType_Oracle:
    case ProviderType_MySQL:
    case ProviderType_SQLite:
    case ProviderType_Firebird:
      return true;
    default:
      return false;
  }
}

TVDO_ProviderType TVDODatabase::GetProviderType() const {
  return FDatabaseSettings->ConnectionProviderType();
}

QString TVDODatabase::VDO_ProviderDisplayName(TVDO_ProviderType AProvider) {
  for (const TProviderRow& row : kProviders)
    if (row.Provider == AProvider) return QString::fromLatin1(row.DisplayName);
  return QString::fromLatin1(kProviders[0].DisplayName);
}

QString TVDODatabase::VDO_ProviderParamDateFormat(TVDO_ProviderType AProvider) {
  for (const TProviderRow& row : kProviders)
    if (row.Provider == AProvider) return QString::fromLatin1(row.ParamDateFormat);
  return QString();
}

QString TVDODatabase::VDO_MSAccessConnectionString(const QString& AFileName) {
  const QString suffix = QFileInfo(AFileName).suffix();
  if (suffix.compare(QLatin1String("MDB"), Qt::CaseInsensitive) == 0 ||
      suffix.compare(QLatin1String("ACCDB"), Qt::CaseInsensitive) == 0)
    return VFormat(QStringLiteral("DriverID=MSAcc;Database=%s"), {AFileName});
  return QString();
}

bool TVDODatabase::VDO_IsFileDataBase() {
  if (VardokDBType() != FDC_DataBase) return false;
  if (FDatabaseSettings->StoredConnectionString().isEmpty())
    VDO_GetIniParams(FDatabaseName, false);
  const TVDO_ProviderType p = GetProviderType();
  return p == ProviderType_MSAccess || p == ProviderType_SQLite;
}

// ---- Configuration ----------------------------------------------------------------------

bool TVDODatabase::VDO_GetIniParams(const QString& ADatabaseName, bool PriorityDDLOnly) {
  if (!FDatabaseSettings->UserRegistry()) return false;
  VDO_CheckDatabaseName(ADatabaseName);
  const QString section = QStringLiteral("Database\\") + ADatabaseName;
  const QString fdc = RegReadString(QString(), section, QStringLiteral("FireDACConnection"), kMissing);
  if (fdc != kMissing) FDatabaseSettings->SetConnectionString(FDC_DataBase, fdc);
  if (FDatabaseSettings->StoredConnectionString().isEmpty()) {
    const QString ado = RegReadString(QString(), section, QStringLiteral("ADOConnection"), kMissing);
    if (ado != kMissing) FDatabaseSettings->SetConnectionString(ADO_DataBase, ado);
  }
  FDatabaseSettings->SetDBConfigFile(
      RegReadString(QString(), section, QStringLiteral("DBConfigFile"), QString()));
  const QString file = FDatabaseSettings->DBConfigFile();
  if (file.isEmpty()) return false;
  return VDO_ReadConfigFile(file, QStringLiteral("Database"), PriorityDDLOnly);
}

bool TVDODatabase::VDO_ReadConfigFile(const QString& AFileName, const QString& ASection,
                                      bool PriorityDDLOnly) {
  const QString file = ExpandRootMacro(AFileName);
  if (!QFileInfo(file).isFile()) return false;
  TMemIniFile ini(file);
  FDatabaseSettings->ReadFromConfigFile(ini, ASection, PriorityDDLOnly);
  return true;
}

void TVDODatabase::VDO_BuildFinalConnectionString(const QString& AOptionalConnectionString) {
  VDO_GetIniParams(FDatabaseName, false);
  if (!AOptionalConnectionString.isEmpty())
    FDatabaseSettings->SetConnectionString(FDC_DataBase, AOptionalConnectionString);
}

// ---- Opening ----------------------------------------------------------------------------

void TVDODatabase::VDO_OpenConfigDataBase(bool SkipLogin) { VDO_OpenDataBase(QString(), SkipLogin); }

void TVDODatabase::VDO_OpenConnection(const QString& ConnectionString,
                                      const QString& ConfigFileName, bool SkipLogin) {
  FDatabaseSettings->SetDBConfigFile(ConfigFileName);
  VDO_ApplyDatabaseType(VardokDBType(), FDatabaseName);
  VDO_OpenDataBase(ConnectionString, SkipLogin);
}

void TVDODatabase::VDO_OpenMSAccessDataBase(const QString& AMSAccessFileName) {
  SetVardokDBType(FDC_DataBase);
  VDO_OpenDataBase(VDO_MSAccessConnectionString(AMSAccessFileName), false);
}

void TVDODatabase::VDO_OpenDataBase(const QString& AConnectionString, bool SkipLogin) {
  if (FIsOpen || VardokDBType() != FDC_DataBase) return;
  VDO_FDC_OpenDataBase(AConnectionString, SkipLogin);
}

// Jet (.mdb) and ACE (.accdb) files name their engine at byte 4 of the first page.
static bool IsAccessDatabaseFile(const QString& AFileName) {
  QFile f(AFileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(19);
  if (head.size() < 19) return false;
  const QByteArray engine = head.mid(4, 15);
  return engine == "Standard Jet DB" || engine == "Standard ACE DB";
}

void VDO_RaiseAccessNotWritable() {
  throw EVardokError::CreateStr(
      VFormat(QStringLiteral("The database type %s (DriverID '%s') is not supported on this "
                             "platform: no database driver is available for it."),
              {TVDODatabase::VDO_ProviderDisplayName(ProviderType_MSAccess), QStringLiteral("MSAcc")}),
      EC_VDO_Error);
}

bool VDO_MSAccessDriverAvailable() {
  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) return false;
  QString folder = qEnvironmentVariable("ODBCSYSINI");
  if (folder.isEmpty()) folder = QStringLiteral("/etc");
  const QSettings ini(QDir(folder).filePath(QStringLiteral("odbcinst.ini")), QSettings::IniFormat);
  return ini.childGroups().contains(QStringLiteral("MDBTools"), Qt::CaseInsensitive);
}

TVDOQtConnectionParams TVDODatabase::VDO_QtConnectionParams(
    TVDO_ProviderType AProvider, const TVClass_DatabaseSettings& ASettings) {
  TVDOQtConnectionParams p;
  auto param = [&](const char* name) { return ASettings.ConnectionParam(QString::fromLatin1(name)); };
  const bool readOnly = StrSameTextAscii(param("ReadOnly"), QStringLiteral("True"));
  switch (AProvider) {
    case ProviderType_SQLite:
      p.Driver = QStringLiteral("QSQLITE");
      p.DatabaseName = ExpandRootMacro(param("Database"));
      if (readOnly) p.ConnectOptions = QStringLiteral("QSQLITE_OPEN_READONLY");
      break;
    case ProviderType_PostGre:
    case ProviderType_MySQL:
      p.Driver = AProvider == ProviderType_PostGre ? QStringLiteral("QPSQL") : QStringLiteral("QMYSQL");
      p.HostName = param("Server");
      p.Port = PortOf(ASettings);
      p.DatabaseName = param("Database");
      break;
    case ProviderType_Firebird:
      p.Driver = QStringLiteral("QIBASE");
      p.HostName = param("Server");
      p.Port = PortOf(ASettings);
      p.DatabaseName = ExpandRootMacro(param("Database"));
      p.ConnectOptions =
          QStringLiteral("ISC_DPB_LC_CTYPE=") + CharacterSetOf(ASettings, QStringLiteral("UTF8"));
      break;
    case ProviderType_MSAccess:
      // Access files through ODBC with mdbtools, which reads them but never writes.
      if (!VDO_MSAccessDriverAvailable())
        throw EVardokError::CreateStr(
            VFormat(QStringLiteral("The database type %s (DriverID '%s') is not supported on this "
                                   "platform: no database driver is available for it."),
                    {VDO_ProviderDisplayName(AProvider), param("DriverID")}),
            EC_VDO_Error);
      // mdbtools "opens" any file and fails only at the first statement: a file that is not a
      // Jet or ACE database is refused here, so the opening does not report a success.
      if (!IsAccessDatabaseFile(ExpandRootMacro(param("Database"))))
        throw EVardokError::CreateStr(
            VFormat(QStringLiteral("The file '%s' is not a Microsoft Access database."),
                    {ExpandRootMacro(param("Database"))}),
            EC_VDO_Error);
      p.Driver = QStringLiteral("QODBC");
      p.DatabaseName = QStringLiteral("DRIVER={MDBTools};DBQ=") + OdbcValue(ExpandRootMacro(param("Database")));
      break;
    case ProviderType_MSSQLServer: {
      // SQL Server through ODBC with FreeTDS; a "host,port" server names its port.
      p.Driver = QStringLiteral("QODBC");
      QString server = param("Server");
      QString port = param("Port");
      const qsizetype comma = server.indexOf(u',');
      if (comma >= 0) {
        if (port.isEmpty()) port = StrTrimBlanks(server.mid(comma + 1));
        server = StrTrimBlanks(server.left(comma));
      }
      QString text = QStringLiteral("DRIVER={FreeTDS};SERVER=") + OdbcValue(server);
      if (!port.isEmpty()) {
        bool ok = false;
        const int n = port.toInt(&ok);
        if (!ok || n <= 0 || n > 65535)
          throw EVardokError::CreateStr(
              VFormat(QStringLiteral("The port '%s' of the database connection is not valid."),
                      {port}),
              EC_VDO_Error);
        text += QStringLiteral(";PORT=") + QString::number(n);
      }
      text += QStringLiteral(";DATABASE=") + OdbcValue(param("Database")) +
              QStringLiteral(";TDS_Version=7.4;ClientCharset=UTF-8");
      p.DatabaseName = text;
      break;
    }
    default:
      throw EVardokError::CreateStr(
          VFormat(QStringLiteral("The database type %s (DriverID '%s') is not supported on this "
                                 "platform: no database driver is available for it."),
                  {VDO_ProviderDisplayName(AProvider), param("DriverID")}),
          EC_VDO_Error);
  }
  return p;
}

void TVDODatabase::VDO_FDC_OpenDataBase(const QString& AOptionalConnectionString, bool SkipLogin) {
  if (FIsOpen) return;
  try {
    TVClass_DatabaseSettings& s = *FDatabaseSettings;
    VDO_BuildFinalConnectionString(AOptionalConnectionString);
    const TVDO_ProviderType provider = GetProviderType();
    if (provider == ProviderType_Unknown)
      throw EVardokError::CreateResFmt(2060, {s.ConnectionParam(QStringLiteral("DRIVERID"))});
    if (VDO_IsFileDataBase()) {
      const QString file = DesktopDBFileName();
      const bool memory =
          StrSameTextAscii(s.ConnectionParam(QStringLiteral("DRIVERID")), QStringLiteral("SQLite")) &&
          StrSameTextAscii(file, kMemoryDatabase);
      if (!memory && !QFileInfo(file).isFile())
        throw EVardokError::CreateStr(GetMsgTextFmt(3692, {file}) + QStringLiteral("\r\n\r\n") +
                                      GetMsgTextFmt(4231, {GetMsgText(7679)}));
    }
    const TVDOQtConnectionParams params = VDO_QtConnectionParams(provider, s);

    FConnectionName = QStringLiteral("VDO_%1_%2")
                          .arg(FDatabaseName)
                          .arg(gConnectionCounter.fetchAndAddRelaxed(1) + 1);
    FFDCCon = QSqlDatabase::addDatabase(params.Driver, FConnectionName);
    if (!FFDCCon.isValid())
      throw EVardokError::CreateStr(
          VFormat(QStringLiteral("The database driver %s is not available."), {params.Driver}),
          EC_VDO_Error);
    FFDCCon.setHostName(params.HostName);
    FFDCCon.setPort(params.Port);
    FFDCCon.setDatabaseName(params.DatabaseName);
    FFDCCon.setConnectOptions(params.ConnectOptions);

    const QString stored = s.StoredConnectionString();
    const QString u = s.ConnectionParam(QStringLiteral("USER_NAME"));
    const bool userFixed = !u.isEmpty();
    if (userFixed) s.SetUserName(StrTrimRightBlanks(u));
    bool passwordGiven = false;
    if (HasConnectionItem(stored, QStringLiteral("PASSWORD"))) {
      passwordGiven = true;
      s.SetUseStoredPassword(true);
      s.SetPassword(RawConnectionItem(stored, QStringLiteral("PASSWORD")));
    }
    const bool direct = SkipLogin || !StrTrimRightBlanks(s.UserName()).isEmpty() ||
                        !DriverPassword(s.Password()).isEmpty() ||
                        StrSameTextAscii(s.ConnectionParam(QStringLiteral("OSAuthent")),
                                         QStringLiteral("Yes"));
    if (direct) {
      try {
        VDO_ConnectWithSettingsLogin();
      } catch (const std::exception&) {
        if (SkipLogin || passwordGiven) throw;
        s.SetUserName(u);
        s.SetPassword(QString());
        VDO_LoginPrompt(userFixed);
      }
    } else {
      s.SetUserName(QString());
      s.SetPassword(QString());
      VDO_LoginPrompt(userFixed);
      s.SetUserName(QString());
      s.SetPassword(QString());
    }
    FOwnerThread = QThread::currentThread();
    VDO_PrepareSession();
    VDO_SetProviderDefaults();
    VDO_GetIniParams(FDatabaseName, true);
    if (ConnectReadOnly()) s.SetStatusFlag(s.StatusFlag() | 1);
  } catch (const std::exception& e) {
    VDO_FreeConnection();
    RaiseWrappedErrorRes(e, 2, 2729, {FDatabaseName}, EC_VDO_Error);
  }
  FIsOpen = true;
}

void TVDODatabase::VDO_ConnectWithSettingsLogin() {
  const QString user = StrTrimRightBlanks(FDatabaseSettings->UserName());
  QString password = DriverPassword(FDatabaseSettings->Password());
  if (user.isEmpty() && password.isEmpty())
    password = DriverPassword(
        RawConnectionItem(FDatabaseSettings->StoredConnectionString(), QStringLiteral("PASSWORD")));
  FFDCCon.setUserName(user);
  FFDCCon.setPassword(password);
  const bool ok = FFDCCon.open();
  // The password stays with the driver only as long as the connection needs it.
  FFDCCon.setPassword(QString());
  if (!ok) VDO_RaiseFDCError(FFDCCon.lastError(), GetProviderType());
}

void TVDODatabase::VDO_LoginPrompt(bool AUserFixed) {
  TVClass_DatabaseSettings& s = *FDatabaseSettings;
  QString user = s.UserName();
  QString password = s.Password();
  const TUIOnDatabaseLogin& handler = VardokUIBridge().UIOnDatabaseLogin;
  if (!handler || !handler(FDatabaseName, user, password, !AUserFixed))
    throw EVardokError::CreateResFmt(3000, {FDatabaseName});
  s.SetUseStoredPassword(true);
  s.SetUserName(user);
  s.SetPassword(password);
  VDO_ConnectWithSettingsLogin();
}

namespace {
// The database files this process put into write-ahead logging, by canonical path.
struct TWriteAheadFiles {
  std::mutex Lock;
  QSet<QString> Files;
};
TWriteAheadFiles& WriteAheadFiles() {
  static TWriteAheadFiles files;
  return files;
}

// How a statement waits for another connection's lock (vdo_lock_wait.h): a pause of 1, 2,
// 4, 8 ms and then 20 ms between tries until the limit has passed since the first try.
// The driver's own wait, 5 s in one sleep per try, held the executor that long per write.
struct TLockWait {
  QString Database;
  qint64 Since = 0;
};

struct TLockWaits {
  std::mutex Lock;
  std::unordered_map<sqlite3*, std::unique_ptr<TLockWait>> Waits;
  TVDOLockWaitClock Clock;
};
TLockWaits& LockWaits() {
  static TLockWaits waits;
  return waits;
}

// The database whose lock the last wait of this thread gave up on; taken by the error it
// ends in.
thread_local QString tGaveUpOn;

qint64 SteadyNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int WaitForLock(void* AWait, int ATries) {
  auto& wait = *static_cast<TLockWait*>(AWait);
  TVDOLockWaitClock clock;
  {
    TLockWaits& waits = LockWaits();
    std::lock_guard lock(waits.Lock);
    clock = waits.Clock;
  }
  const qint64 now = clock.NowMs ? clock.NowMs() : SteadyNowMs();
  if (ATries == 0) {
    wait.Since = now;
    tGaveUpOn.clear();
  }
  const qint64 left = kVDOLockWaitLimitMs - (now - wait.Since);
  if (left <= 0) {
    tGaveUpOn = wait.Database;
    return 0;
  }
  const qint64 pause = std::min<qint64>(left, ATries < 4 ? qint64(1) << ATries : 20);
  if (clock.SleepMs)
    clock.SleepMs(pause);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
  return 1;
}

// The connection's wait for locks: ours when the connection has one, else none.
void RestoreLockWait(sqlite3* ADb) {
  TLockWaits& waits = LockWaits();
  std::lock_guard lock(waits.Lock);
  const auto it = waits.Waits.find(ADb);
  sqlite3_busy_handler(ADb, it == waits.Waits.end() ? nullptr : WaitForLock,
                       it == waits.Waits.end() ? nullptr : it->second.get());
}

void StartLockWait(sqlite3* ADb, const QString& ADatabase) {
  if (!ADb) return;
  {
    TLockWaits& waits = LockWaits();
    std::lock_guard lock(waits.Lock);
    waits.Waits[ADb] = std::make_unique<TLockWait>(TLockWait{ADatabase});
  }
  RestoreLockWait(ADb);
}

void EndLockWait(sqlite3* ADb) {
  if (!ADb) return;
  sqlite3_busy_handler(ADb, nullptr, nullptr);
  TLockWaits& waits = LockWaits();
  std::lock_guard lock(waits.Lock);
  waits.Waits.erase(ADb);
}

// Runs a journal_mode pragma without waiting for locks of other connections and answers
// the mode in force afterwards, in lower case; empty when the pragma failed.
QByteArray RunJournalMode(sqlite3* ADb, const char* APragma) {
  sqlite3_busy_handler(ADb, nullptr, nullptr);
  QByteArray mode;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(ADb, APragma, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
    mode = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).toLower();
  sqlite3_finalize(stmt);
  RestoreLockWait(ADb);
  return mode;
}
}  // namespace

TVDOLockWaitClock SetVDOLockWaitClock(TVDOLockWaitClock AClock) {
  TLockWaits& waits = LockWaits();
  std::lock_guard lock(waits.Lock);
  return std::exchange(waits.Clock, std::move(AClock));
}

void TVDODatabase::VDO_PrepareSession() {
  if (GetProviderType() == ProviderType_SQLite) {
    // Sorts stay in memory up to the page cache's size before they spill to temporary
    // files: a register read of some hundred thousand samples sorts a few megabytes,
    // beyond the library's 2 MB. A file that is no database fails here too; its first
    // use reports that, so a failure is only logged.
    QSqlQuery q(FFDCCon);
    if (!q.exec(QStringLiteral("PRAGMA cache_size = -8192")))
      FLogger->VDO_AddLogLine(QStringLiteral("PRAGMA cache_size: ") + q.lastError().text());
    StartLockWait(VDOSQLiteHandle(FFDCCon), FDatabaseName);
    PrepareWriteAheadLog();
    // A read mark kept for the thread's reads must not hold back this connection's checkpoints.
    VDOReleaseReadMarksAtCommits(VDOSQLiteHandle(FFDCCon));
    return;
  }
  if (GetProviderType() != ProviderType_MySQL) return;
  // Text literals double their backslashes for MySQL; the session must read them so,
  // whatever the server's default mode.
  QSqlQuery q(FFDCCon);
  if (!q.exec(QStringLiteral("SELECT @@SESSION.sql_mode"))) VDO_RaiseFDCError(q.lastError(), GetProviderType());
  QString mode = q.next() ? q.value(0).toString() : QString();
  q.finish();
  QStringList parts = mode.split(u',', Qt::SkipEmptyParts);
  if (parts.removeAll(QStringLiteral("NO_BACKSLASH_ESCAPES")) == 0) return;
  if (!q.prepare(QStringLiteral("SET SESSION sql_mode = :P0"))) VDO_RaiseFDCError(q.lastError(), GetProviderType());
  q.bindValue(QStringLiteral(":P0"), parts.join(u','));
  if (!q.exec()) VDO_RaiseFDCError(q.lastError(), GetProviderType());
}

// A read in the rollback journal locks the file, looks for a journal left behind and
// reads the change counter at every transaction's start, and its shared lock keeps other
// connections from committing; in write-ahead logging a read takes a mark in shared
// memory and writers go on beside it. A file in the rollback journal is put into
// write-ahead logging while open and back when its last connection of the process closes
// (the library writes the log back into the file and removes it then), so a closed
// database stays the one file it was. A file found in write-ahead logging that no other
// connection holds open is taken as ours; one another program holds open in it stays so;
// read-only connections change nothing, and so does a connection of an empty file (its next
// opening switches it).
void TVDODatabase::PrepareWriteAheadLog() {
  if (ConnectReadOnly()) return;
  sqlite3* db = VDOSQLiteHandle(FFDCCon);
  const QFileInfo info(DesktopDBFileName());
  const QString file = info.canonicalFilePath();
  // An empty file has no header to keep the journal in: its other connections would read
  // it in the rollback journal while this one held it in the log, and neither could write.
  if (!db || file.isEmpty() || info.size() == 0) return;
  TWriteAheadFiles& files = WriteAheadFiles();
  std::lock_guard lock(files.Lock);
  if (!files.Files.contains(file)) {
    const QByteArray mode = RunJournalMode(db, "PRAGMA journal_mode");
    // A file in the log that no other connection holds open (a stop without the last close
    // left it so) goes back into the rollback journal, which only then succeeds: it is ours.
    if (mode == "wal" && RunJournalMode(db, "PRAGMA journal_mode = DELETE") != "delete") return;
    if ((mode != "delete" && mode != "wal") || RunJournalMode(db, "PRAGMA journal_mode = WAL") != "wal") return;
    files.Files.insert(file);
  }
  FWriteAheadFile = file;
  // The log written back into the file every 64 pages and cut when it starts again, so that
  // the database does not stand twice on its disk.
  sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 64; PRAGMA journal_size_limit = 0", nullptr, nullptr, nullptr);
}

// Back into the rollback journal when no other connection has the file open (else the
// pragma fails at once, and the last one to close does it).
void TVDODatabase::EndWriteAheadLog() {
  const QString file = std::exchange(FWriteAheadFile, QString());
  sqlite3* db = file.isEmpty() ? nullptr : VDOSQLiteHandle(FFDCCon);
  if (!db) return;
  TWriteAheadFiles& files = WriteAheadFiles();
  std::lock_guard lock(files.Lock);
  if (files.Files.contains(file) && RunJournalMode(db, "PRAGMA journal_mode = DELETE") == "delete")
    files.Files.remove(file);
}

void TVDODatabase::VDO_SetProviderDefaults() {
  TVClass_DatabaseSettings& s = *FDatabaseSettings;
  FProviderType = GetProviderType();
  const QString providerFormat = VDO_ProviderParamDateFormat(FProviderType);
  if (!providerFormat.isEmpty()) s.SetParamDateFormat(providerFormat);
  const QString configured = ListValue(*s.ConfigParams(), QStringLiteral("ParamDateFormat"));
  if (!configured.isEmpty()) s.SetParamDateFormat(configured);
}

// ---- Closing ----------------------------------------------------------------------------

void TVDODatabase::VDO_CloseDataBase() {
  if (!FIsOpen) return;
  if (VardokDBType() == FDC_DataBase && FFDCCon.isValid()) {
    CheckOwnerThread();
    VDO_FreeConnection();
  }
  FIsOpen = false;
  FTextBytesPerChar = 0;
  FTransactionDepth = 0;
  FServerStatements.clear();
  ObjectRegistryTablesFound = false;
}

TVDOStatementCache& TVDODatabase::CursorStatements() {
  if (!FCursorStatements) FCursorStatements = std::make_unique<TVDOStatementCache>();
  return *FCursorStatements;
}

void TVDODatabase::VDO_FreeConnection() {
  // Prepared statements must be finalized before their connection closes.
  FCursorStatements.reset();
  if (FConnectionName.isEmpty()) return;
  EndWriteAheadLog();
  // Forgotten before the handle is freed: a later connection may get the same address.
  EndLockWait(VDOSQLiteHandle(FFDCCon));
  if (FFDCCon.isOpen()) FFDCCon.close();
  FFDCCon = QSqlDatabase();
  QSqlDatabase::removeDatabase(FConnectionName);
  FConnectionName.clear();
  FOwnerThread = nullptr;
}

// ---- Checks -----------------------------------------------------------------------------

void TVDODatabase::CheckFDCKind(const char* AId) const {
  if (VardokDBType() != FDC_DataBase)
    throw EVardokError::CreateStr(QString::fromLatin1(AId), EC_Unknown);
}

void TVDODatabase::CheckOwnerThread() const {
  Q_ASSERT_X(FOwnerThread == nullptr || FOwnerThread == QThread::currentThread(),
             "TVDODatabase", "a database connection is used from a thread that did not open it");
}

QSqlDatabase& TVDODatabase::Connection() {
  if (!FIsOpen || !FFDCCon.isValid())
    throw EVardokError::CreateStr(
        VFormat(QStringLiteral("The database '%s' is not open."), {FDatabaseName}), EC_VDO_Error);
  CheckOwnerThread();
  return FFDCCon;
}

// ---- Driver errors ----------------------------------------------------------------------

void TVDODatabase::VDO_RaiseFDCError(const QSqlError& AError, TVDO_ProviderType AProvider) {
  QStringList lines;
  const QString dbText = AError.databaseText();
  const QString code = AError.nativeErrorCode();
  if (!dbText.isEmpty() || !code.isEmpty()) {
    // The code in hexadecimal digits when it is a number (SQLSTATE codes stay as they are).
    bool isNumber = false;
    const qint64 n = code.toLongLong(&isNumber);
    const QString shown =
        isNumber ? QString::number(static_cast<quint32>(n), 16).toUpper() : code;
    lines.append(shown + QStringLiteral(": ") + dbText);
  }
  QString driverText = AError.driverText();
  if (driverText.isEmpty() && lines.isEmpty()) driverText = QStringLiteral("Unknown database error");
  if (!driverText.isEmpty()) lines.append(driverText);
  const TVardokFaultKind kind = DriverFaultKind(AProvider, code, AError.type(), dbText);
  // A wait for another connection's lock that gave up names its database in our words.
  if (const QString busy = std::exchange(tGaveUpOn, QString()); kind == FK_Busy && !busy.isEmpty()) {
    EVardokError e = EVardokError::CreateStr(
        VFormat(QStringLiteral("The database '%s' is busy: another connection holds its lock. Please try again."),
                {busy}),
        EC_VDO_Error);
    e.SetFaultKind(kind);
    throw e;
  }
  // Message 2000, as every foreign error: the driver's text may name statements, tables
  // or paths, and wrapping keeps the number, so a web answer can tell it from ours.
  EVardokError e(2000, lines.join(QStringLiteral("\r\n")), EC_VDO_Error);
  e.SetErrors(lines);
  // The kind goes with the error, so that an answer can say it without the driver's text.
  e.SetFaultKind(kind);
  throw e;
}

void TVDODatabase::VDO_RaiseFDCError(const QSqlQuery& AQuery) {
  VDO_RaiseFDCError(AQuery.lastError(), ProviderOfDriver(AQuery.driver()));
}

void TVDODatabase::VDO_RaiseFDCError(const std::exception& E) {
  QStringList lines;
  GetErrorLines(E, lines);
  // A driver's exception becomes message 2000; our own error keeps its number and its kind.
  const auto* own = dynamic_cast<const EVardokError*>(&E);
  EVardokError e(own ? own->VDError() : 2000, ErrorMessage(E), EC_VDO_Error);
  e.SetErrors(lines);
  if (own) e.SetFaultKind(own->FaultKind());
  throw e;
}

void TVDODatabase::VDO_HandleFDCException(const std::exception& E) {
  if (VardokDBType() == FDC_DataBase) VDO_RaiseFDCError(E);
}
