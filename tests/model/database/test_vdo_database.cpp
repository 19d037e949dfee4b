// The gateway without a database server: opening and its errors, the login, the
// connection parameters of every product, refusals of databases of other kinds,
// statement parameters and the binding of values. The same gateway on real databases:
// server_test_vdo_database.cpp.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <thread>

#include "core/messages.h"
#include "core/ui_bridge.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "model/database/access_driver.h"
#include "model/database/command_model.h"
#include "model/database/sql_log.h"
#include "model/database/vdo_database.h"
#include "model/database/vdo_lock_wait.h"
#include "model/database/vdo_row_cursor.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/field_def.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kMemory = QStringLiteral("DriverID=SQLite;Database=:memory:");

// One statement written through the gateway's command sets.
void Write(TVDODatabase& ADb, const QString& ASQL) {
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = ASQL;
  set.CommandSet.Add(std::move(cmd));
  ADb.VDO_ExecuteCommandSet(set);
}

class GatewayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override {
    FSavedLanguage = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
    ASSERT_TRUE(Dir.isValid());
  }
  void TearDown() override {
    VardokUIBridge().UIOnDatabaseLogin = nullptr;
    CurrentUILanguage = FSavedLanguage;
  }

  // An empty file in the temporary folder.
  QString EmptyFile(const QString& name) {
    const QString file = Dir.filePath(name);
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return file;
  }

  // The error of an open, or a failure when it opens.
  static EVardokError OpenError(TVDODatabase& db, const QString& cs, bool skipLogin) {
    try {
      db.VDO_OpenConnection(cs, QString(), skipLogin);
    } catch (const EVardokError& e) {
      return e;
    }
    ADD_FAILURE() << "opened: " << cs.toStdString();
    return EVardokError::CreateStr(QString());
  }

  QTemporaryDir Dir;

 private:
  TResourceLanguage FSavedLanguage = gstr_german;
};

TEST_F(GatewayTest, AnInMemorySQLiteDatabaseOpensWithoutAFileCheck) {
  TVDOBASDatabase db(FDC_DataBase, QStringLiteral("MEM"));
  EXPECT_FALSE(db.IsOpen());
  EXPECT_EQ(db.ProviderType(), ProviderType_Unknown);
  db.VDO_OpenConnection(kMemory, QString(), true);
  ASSERT_TRUE(db.IsOpen());
  EXPECT_EQ(db.ProviderType(), ProviderType_SQLite);
  EXPECT_EQ(db.DatabaseSettings()->ParamDateFormat(), QStringLiteral("'YYYY-MM-DD'"));
  EXPECT_TRUE(db.VDO_IsFileDataBase());
  EXPECT_TRUE(db.SupportArrayDML());
  EXPECT_EQ(db.DesktopDBFileName(), QStringLiteral(":memory:"));
  const QString name = db.NativeFDConnection().connectionName();
  EXPECT_TRUE(db.NativeFDConnection().isOpen());
  // A second open keeps the connection.
  db.VDO_OpenConnection(kMemory, QString(), true);
  EXPECT_EQ(db.NativeFDConnection().connectionName(), name);
  db.VDO_CloseDataBase();
  EXPECT_FALSE(db.IsOpen());
  EXPECT_FALSE(db.NativeFDConnection().isValid());
  EXPECT_FALSE(QSqlDatabase::contains(name));
  db.VDO_CloseDataBase();
  EXPECT_FALSE(db.IsOpen());
}

TEST_F(GatewayTest, OpeningFailuresAreWrappedInTheDatabaseMessage) {
  const QString missing = Dir.filePath(QStringLiteral("missing.db"));
  const QString access = EmptyFile(QStringLiteral("x.accdb"));
  struct {
    QString ConnectionString;
    bool SkipLogin;
    QString Inner;
  } cases[] = {
      {QStringLiteral("DriverID=MSAccess;Database=x.mdb"), true,
       GetMsgTextFmt(2060, {QStringLiteral("MSAccess")})},
      {QStringLiteral("DriverID=SQLite;Database=") + missing, true,
       GetMsgTextFmt(3692, {missing}) + QStringLiteral("\r\n\r\n") +
           GetMsgTextFmt(4231, {GetMsgText(7679)})},
      // An empty file: refused as not supported without the driver, as no Access database with it.
      {QStringLiteral("DriverID=msacc;Database=") + access, true,
       VDO_MSAccessDriverAvailable()
           ? QStringLiteral("The file '%1' is not a Microsoft Access database.").arg(access)
           : QStringLiteral("The database type Microsoft Access (DriverID 'msacc') is not supported on "
                            "this platform: no database driver is available for it.")},
      {QStringLiteral("DriverID=Ora;Database=orcl;User_Name=u;Password=p"), true,
       QStringLiteral("The database type Oracle Server (DriverID 'Ora') is not supported on this "
                      "platform: no database driver is available for it.")},
      // No credentials and no login handler: the login is cancelled.
      {kMemory, false, GetMsgTextFmt(3000, {QStringLiteral("DB1")})},
  };
  for (const auto& c : cases) {
    TVDOBASDatabase db(FDC_DataBase, QStringLiteral("DB1"));
    const EVardokError e = OpenError(db, c.ConnectionString, c.SkipLogin);
    EXPECT_FALSE(db.IsOpen()) << c.ConnectionString.toStdString();
    EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error) << c.ConnectionString.toStdString();
    ASSERT_GE(e.Errors().size(), 2) << c.ConnectionString.toStdString();
    EXPECT_EQ(e.Errors().first(), c.Inner);
    EXPECT_EQ(e.Errors().last(), GetMsgTextFmt(2729, {QStringLiteral("DB1")}));
    EXPECT_FALSE(db.NativeFDConnection().isValid());
  }
  EXPECT_FALSE(GetMsgText(4231).isEmpty());
}

TEST_F(GatewayTest, TheLoginHandlerIsAskedOnlyWithoutCredentials) {
  QStringList calls;
  bool answer = true;
  VardokUIBridge().UIOnDatabaseLogin = [&](const QString& name, QString& user, QString& password,
                                           bool userEnabled) {
    calls.append(name + u'|' + user + u'|' + password + u'|' + (userEnabled ? u'1' : u'0'));
    user = QStringLiteral("someone");
    password = QStringLiteral(" secret ");
    return answer;
  };
  {
    TVDOBASDatabase db(FDC_DataBase, QStringLiteral("LOGIN"));
    db.VDO_OpenConnection(kMemory, QString(), false);
    EXPECT_TRUE(db.IsOpen());
    EXPECT_EQ(calls, QStringList{QStringLiteral("LOGIN|||1")});
    // What the handler answered is cleared again after the open.
    EXPECT_TRUE(db.DatabaseSettings()->UseStoredPassword());
    EXPECT_EQ(db.DatabaseSettings()->UserName(), QString());
  }
  calls.clear();
  answer = false;
  {
    TVDOBASDatabase db(FDC_DataBase, QStringLiteral("LOGIN"));
    const EVardokError e = OpenError(db, kMemory, false);
    EXPECT_EQ(e.Errors().first(), GetMsgTextFmt(3000, {QStringLiteral("LOGIN")}));
    EXPECT_EQ(calls.size(), 1);
  }
  calls.clear();
  // A user in the connection string, or the operating system's login, connect directly.
  for (const QString& cs : {kMemory + QStringLiteral(";User_Name=admin;Password=pw"),
                            kMemory + QStringLiteral(";OSAuthent=Yes")}) {
    TVDOBASDatabase db(FDC_DataBase, QStringLiteral("DIRECT"));
    db.VDO_OpenConnection(cs, QString(), false);
    EXPECT_TRUE(db.IsOpen()) << cs.toStdString();
  }
  EXPECT_TRUE(calls.isEmpty());
  TVDOBASDatabase db(FDC_DataBase, QStringLiteral("OWNER"));
  db.VDO_OpenConnection(kMemory + QStringLiteral(";User_Name= admin ;Password=pw"), QString(), true);
  EXPECT_EQ(db.VDO_GetObjOwner(), QStringLiteral("ADMIN"));
}

TEST_F(GatewayTest, OpeningAppliesReadOnlyAndTheConfiguredDateFormat) {
  const QString file = EmptyFile(QStringLiteral("ro.db"));
  TVDOBASDatabase db(FDC_DataBase, QStringLiteral("RO"));
  db.DatabaseSettings()->SetCompatibilityString(QStringLiteral("ParamDateFormat='dd.mm.yyyy'\r\n"));
  db.VDO_OpenConnection(QStringLiteral("DriverID=SQLite;ReadOnly=True;Database=") + file, QString(),
                        true);
  EXPECT_TRUE(db.ConnectReadOnly());
  EXPECT_EQ(db.DatabaseSettings()->StatusFlag() & 1, 1);
  EXPECT_EQ(db.DatabaseSettings()->ParamDateFormat(), QStringLiteral("'dd.mm.yyyy'"));
  EXPECT_THROW(Write(db, QStringLiteral("CREATE TABLE X (A INTEGER)")), EVardokError);
  db.VDO_CloseDataBase();
  EXPECT_EQ(db.DatabaseSettings()->StatusFlag() & 1, 1);
}

TEST_F(GatewayTest, RegisteredDatabasesReadTheRegistryAndTheirConfigFile) {
  SetUserRegistryFileName(Dir.filePath(QStringLiteral("registry.ini")));
  const QString config = Dir.filePath(QStringLiteral("db.ini"));
  struct {
    const char* File;
    const char* Expected;
  } cases[] = {
      // Without the key the product's format stays (the settings keep the format then).
      {"[Database]\r\nDDL_VARCHAR=NVARCHAR\r\n", "'YYYY-MM-DD'"},
      {"[Database]\r\nParamDateFormat='YYYYMMDD'\r\n", "'YYYYMMDD'"},
  };
  for (const auto& c : cases) {
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.File);
    f.close();
    RegWriteString(QString(), QStringLiteral("Database\\REG"), QStringLiteral("FireDACConnection"),
                   kMemory);
    RegWriteString(QString(), QStringLiteral("Database\\REG"), QStringLiteral("DBConfigFile"), config);
    TVDOBASDatabase db(FDC_DataBase, QStringLiteral("REG"));
    db.DatabaseSettings()->SetUserRegistry(true);
    db.VDO_OpenConfigDataBase(true);
    ASSERT_TRUE(db.IsOpen());
    EXPECT_EQ(db.DatabaseConnectionString(), kMemory);
    EXPECT_EQ(db.DBConfigFile(), config);
    // The file's date format replaces the provider's.
    EXPECT_EQ(db.DatabaseSettings()->ParamDateFormat(), QString::fromLatin1(c.Expected));
  }
  SetUserRegistryFileName(QString());
}

TEST_F(GatewayTest, DatabasesOfOtherKindsAreRefusedWithFixedIds) {
  TVDOBASDatabase db(REM_Database, QStringLiteral("REM"));
  db.VDO_OpenConnection(kMemory, QString(), true);
  EXPECT_FALSE(db.IsOpen());
  TVDO_DF_ExecuteCommandSet set;
  TVardokStream stream;
  QStringList list;
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"IVDO1", [&] { db.VDO_TableExists(QStringLiteral("X")); }},
      {"IVDO1", [&] { db.VDO_FieldExists(QStringLiteral("X"), QStringLiteral("Y")); }},
      {"IVDO10", [&] { db.VDO_ExecuteCommandSet(set); }},
      {"IVDO11", [&] { db.VDO_GetBlobData(QStringLiteral("SELECT 1"), stream); }},
      {"IVDO12", [&] { db.VDO_PutBlobData(QStringLiteral("T"), QStringLiteral("B"), QStringLiteral("1=1"), ftBlob, stream); }},
      {"IVDO13", [&] { db.VDO_BeginTransaction(); }},
      {"IVDO14", [&] { db.VDO_CommitTransaction(); }},
      {"IVDO15", [&] { db.VDO_RollbackTransaction(); }},
      {"IVDO17", [&] { db.VDO_FDC_ExecuteScalar(QStringLiteral("SELECT 1")); }},
      {"IVDO20200618", [&] { db.VDO_GetFreeID(QStringLiteral("SELECT 1")); }},
      {"IVDO20200828", [&] { db.VDO_TableGetIndexList(QStringLiteral("X"), list); }},
  };
  for (const auto& [id, call] : calls) {
    try {
      call();
      ADD_FAILURE() << id << " not raised";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.Message(), QString::fromLatin1(id));
      EXPECT_EQ(e.VDError(), 0);
      EXPECT_EQ(e.ErrorCategorie(), EC_Unknown);
    }
  }
  db.VDO_GetTableList(list, QStringLiteral("X"));
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(db.GetProviderType(), ProviderType_Unknown);
  EXPECT_FALSE(db.VDO_IsFileDataBase());
  EXPECT_EQ(db.DesktopDBFileName(), QString());
}

TEST_F(GatewayTest, AccessFilesGetTheirConnectionString) {
  EXPECT_EQ(TVDODatabase::VDO_MSAccessConnectionString(QStringLiteral("/d/x.accdb")),
            QStringLiteral("DriverID=MSAcc;Database=/d/x.accdb"));
  EXPECT_EQ(TVDODatabase::VDO_MSAccessConnectionString(QStringLiteral("/d/x.MDB")),
            QStringLiteral("DriverID=MSAcc;Database=/d/x.MDB"));
  EXPECT_EQ(TVDODatabase::VDO_MSAccessConnectionString(QStringLiteral("/d/x.txt")), QString());
  EXPECT_EQ(TVDODatabase::VDO_ProviderDisplayName(ProviderType_MSSQLServer),
            QStringLiteral("Microsoft SQL-Server"));

  // A database of the ADO kind that was never converted does not open.
  TVDOBASDatabase ado(ADO_DataBase, QStringLiteral("ACC"));
  ado.VDO_OpenConnection(kMemory, QString(), true);
  EXPECT_FALSE(ado.IsOpen());
  // Opening a file that is no Access file keeps the configured connection, and the
  // database becomes one of the FireDAC kind.
  ado.DatabaseSettings()->SetConnectionString(kMemory + QStringLiteral(";OSAuthent=Yes"));
  ado.VDO_OpenMSAccessDataBase(Dir.filePath(QStringLiteral("notes.txt")));
  EXPECT_TRUE(ado.IsOpen());
  EXPECT_EQ(ado.VardokDBType(), FDC_DataBase);
  EXPECT_EQ(ado.ProviderType(), ProviderType_SQLite);
  // An Access file replaces it; this platform has no driver for it.
  const QString file = EmptyFile(QStringLiteral("x.accdb"));
  TVDOBASDatabase access(FDC_DataBase, QStringLiteral("ACC"));
  const EVardokError e = [&] {
    try {
      access.VDO_OpenMSAccessDataBase(file);
    } catch (const EVardokError& e) {
      return e;
    }
    ADD_FAILURE() << "an Access file opened";
    return EVardokError::CreateStr(QString());
  }();
  EXPECT_EQ(access.DatabaseConnectionString(), QStringLiteral("DriverID=MSAcc;Database=") + file);
  EXPECT_EQ(access.GetProviderType(), ProviderType_MSAccess);
  EXPECT_FALSE(access.IsOpen());
  EXPECT_EQ(e.Errors().last(), GetMsgTextFmt(2729, {QStringLiteral("ACC")}));
}

TEST_F(GatewayTest, EveryProductGetsItsDriverAndNoCredentialsInItsTexts) {
  auto settings = TVClass_DatabaseSettings::CreateRoot();
  auto params = [&](const QString& cs, TVDO_ProviderType p) {
    settings->SetConnectionString(FDC_DataBase, cs + QStringLiteral(";User_Name=u;Password=Geheim1"));
    const TVDOQtConnectionParams r = TVDODatabase::VDO_QtConnectionParams(p, *settings);
    for (const QString& text : {r.HostName, r.DatabaseName, r.ConnectOptions})
      EXPECT_FALSE(text.contains(QStringLiteral("Geheim1"))) << text.toStdString();
    return r;
  };
  TVDOQtConnectionParams r = params(QStringLiteral("DriverID=PG;Server=db.local;Port=5433;Database=vardok"),
                                    ProviderType_PostGre);
  EXPECT_EQ(r.Driver, QStringLiteral("QPSQL"));
  EXPECT_EQ(r.HostName, QStringLiteral("db.local"));
  EXPECT_EQ(r.Port, 5433);
  EXPECT_EQ(r.DatabaseName, QStringLiteral("vardok"));
  r = params(QStringLiteral("DriverID=MySQL;Server=m;Database=v"), ProviderType_MySQL);
  EXPECT_EQ(r.Driver, QStringLiteral("QMYSQL"));
  EXPECT_EQ(r.Port, -1);
  r = params(QStringLiteral("DriverID=FB;Server=f;Port=3050;Database=/data/v.fdb;CharacterSet=WIN1252"),
             ProviderType_Firebird);
  EXPECT_EQ(r.Driver, QStringLiteral("QIBASE"));
  EXPECT_EQ(r.DatabaseName, QStringLiteral("/data/v.fdb"));
  EXPECT_EQ(r.ConnectOptions, QStringLiteral("ISC_DPB_LC_CTYPE=WIN1252"));
  r = params(QStringLiteral("DriverID=SQLite;Database=/d/v.db;ReadOnly=True"), ProviderType_SQLite);
  EXPECT_EQ(r.Driver, QStringLiteral("QSQLITE"));
  EXPECT_EQ(r.ConnectOptions, QStringLiteral("QSQLITE_OPEN_READONLY"));
  // SQL Server through ODBC with FreeTDS; "host,port" names the port.
  r = params(QStringLiteral("DriverID=MSSQL;Server=sql1,1444;Database=vardok"), ProviderType_MSSQLServer);
  EXPECT_EQ(r.Driver, QStringLiteral("QODBC"));
  EXPECT_EQ(r.DatabaseName, QStringLiteral("DRIVER={FreeTDS};SERVER=sql1;PORT=1444;DATABASE=vardok;"
                                           "TDS_Version=7.4;ClientCharset=UTF-8"));
  for (const char* bad : {"DriverID=PG;Server=s;Port=54x", "DriverID=FB;CharacterSet=UTF8 X=1"}) {
    settings->SetConnectionString(FDC_DataBase, QString::fromLatin1(bad));
    EXPECT_THROW(TVDODatabase::VDO_QtConnectionParams(settings->ConnectionProviderType(), *settings),
                 EVardokError)
        << bad;
  }
}

TEST_F(GatewayTest, StatementParametersNameFieldsOfTheList) {
  EXPECT_EQ(TVDODatabase::VDO_StatementParamNames(QStringLiteral(
                "INSERT INTO T (A, B) VALUES (:P0, :P1) -- :P9\n/* :P8 */ "
                "WHERE X = ':P7' AND \"C:P6\" = Y::text AND Z = :P1 AND W = :P12")),
            (QStringList{QStringLiteral("P0"), QStringLiteral("P1"), QStringLiteral("P12")}));
  TVDO_DF_TabDef def;
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("A"), vardft_Int, 0, 0, ftInteger, 0));
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("B"), vardft_Text, 5, 0, ftString, 0));
  const QList<TVDOStatementParam> params =
      TVDODatabase::VDO_PrepareParamsFromTabDef(QStringLiteral("UPDATE T SET B = :P1 WHERE A = :P0"), def);
  ASSERT_EQ(params.size(), 2);
  EXPECT_EQ(params[0].FieldNr, 1);
  EXPECT_EQ(params[0].Entry, def.At(1));
  EXPECT_EQ(params[1].Entry, def.At(0));
  for (const char* bad : {"SELECT :X1", "SELECT :P", "SELECT :P2", "SELECT :Pa"})
    EXPECT_THROW(TVDODatabase::VDO_PrepareParamsFromTabDef(QString::fromLatin1(bad), def), EVardokError)
        << bad;
}

TEST_F(GatewayTest, ValuesBindByTheirBindingGroup) {
  TVDOBASDatabase db(FDC_DataBase, QStringLiteral("BIND"));
  db.VDO_OpenConnection(kMemory, QString(), true);
  const QString smile = QString::fromUtf16(u"ABCD\U0001F600");
  struct {
    TVardokFieldType Kind;
    quint8 Len;
    TFieldType Type;
    QString Text;
    QVariant Bound;  // invalid: the call raises
    QString Log;
  } cases[] = {
      {vardft_Text, 5, ftString, QStringLiteral("ABCDEFG"), QStringLiteral("ABCDE"), QStringLiteral("ABCDE")},
      // A length counts characters, as the databases do: one beyond the 16-bit range is one,
      // and a cut never splits it.
      {vardft_Text, 5, ftWideString, smile, smile, smile},
      {vardft_Text, 4, ftWideString, smile, QStringLiteral("ABCD"), QStringLiteral("ABCD")},
      {vardft_Text, 1, ftWideString, QString::fromUtf16(u"\U0001F600\U0001F600"), QString::fromUtf16(u"\U0001F600"),
       QString::fromUtf16(u"\U0001F600")},
      {vardft_Memo, 0, ftMemo, QString(300, u'm'), QString(300, u'm'), QString(300, u'm')},
      {vardft_Text, 0, ftString, QStringLiteral("no limit"), QStringLiteral("no limit"), QStringLiteral("no limit")},
      {vardft_Int, 0, ftInteger, QStringLiteral("-42"), -42, QStringLiteral("-42")},
      {vardft_Int, 0, ftInteger, QStringLiteral("4.2"), QVariant(), QString()},
      {vardft_Double, 0, ftFloat, QStringLiteral("1.5"), 1.5, QStringLiteral("1.5")},
      {vardft_Double, 0, ftFloat, QStringLiteral("1,5"), QVariant(), QString()},
      {vardft_Date, 0, ftDate, QStringLiteral("31.12.2020"), QStringLiteral("2020-12-31"), QStringLiteral("31.12.2020")},
      {vardft_TimeStamp, 0, ftDateTime, QStringLiteral("31.12.2020 13:45:07:250"),
       QStringLiteral("2020-12-31 13:45:07.250"), QStringLiteral("31.12.2020 13:45:07:250")},
      {vardft_Date, 0, ftDate, QStringLiteral("31.02.2020"), QVariant(), QString()},
      {vardft_Unknown, 0, ftUnknown, QStringLiteral("x"), QVariant(), QString()},
  };
  for (const auto& c : cases) {
    const TVDO_DF_FldEntry entry(QStringLiteral("F"), c.Kind, c.Len, 0, c.Type, 0);
    QString log;
    if (!c.Bound.isValid()) {
      EXPECT_THROW(db.VDO_ParamValue(entry, c.Text, log), EVardokError) << c.Text.toStdString();
      continue;
    }
    EXPECT_EQ(db.VDO_ParamValue(entry, c.Text, log), c.Bound) << c.Text.toStdString();
    EXPECT_EQ(log, c.Log);
  }
  // Empty values and the date 0 are NULL of the field's type.
  for (TFieldType t : {ftString, ftInteger, ftFloat, ftDate, ftUnknown}) {
    const TVDO_DF_FldEntry entry(QStringLiteral("F"), vardft_Text, 5, 0, t, 0);
    QString log;
    EXPECT_TRUE(db.VDO_ParamValue(entry, QString(), log).isNull());
    EXPECT_EQ(log, QStringLiteral("NULL"));
  }
  const TVDO_DF_FldEntry date(QStringLiteral("D"), vardft_Date, 0, 0, ftDate, 0);
  QString log;
  EXPECT_TRUE(db.VDO_ParamValue(date, QStringLiteral("30.12.1899"), log).isNull());

  TVDO_DF_TabDef def;
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("A"), vardft_Int, 0, 0, ftInteger, 0));
  def.Add(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("B"), vardft_Text, 5, 0, ftString, 0));
  TVDO_DF_DataRecord row;
  row.SetIntValue(0, 7);
  QVariantList values;
  db.VDO_BindParamsFromDataRecord(
      TVDODatabase::VDO_PrepareParamsFromTabDef(QStringLiteral("X :P0 :P1"), def), row, values, log);
  EXPECT_EQ(values.size(), 2);
  EXPECT_EQ(log, QStringLiteral("A: 7\r\nB: NULL"));
  EXPECT_EQ(TVDODatabase::VDO_FailedSQLText(QStringLiteral("S"), QStringLiteral("-")),
            GetMsgLabel(1405) + QStringLiteral("\r\nS\r\nPARAMETER\r\n-"));
}

TEST_F(GatewayTest, ProbesUseTheDatabaseOwnerAndAStatementWithoutRowsShowsADash) {
  TVDOBASDatabase db(FDC_DataBase, QStringLiteral("OWN"));
  db.VDO_OpenConnection(kMemory, QString(), true);
  db.DatabaseSettings()->SetSchema(QStringLiteral("DATA"));
  TVDODatabaseLogTarget log;
  VDO_AttachLogTarget(&log);
  // The given owner is replaced; SQLite knows no database DATA, so the table is missing.
  EXPECT_FALSE(db.VDO_TableExists(QStringLiteral("OTHER.VARDOK_LOC_LOCREG")));
  VDO_AttachLogTarget(nullptr);
  EXPECT_TRUE(log.Lines.join(u'\n').contains(QStringLiteral("TABLEEXIST:DATA.VARDOK_LOC_LOCREG:")));
  EXPECT_TRUE(log.Lines.contains(QStringLiteral("SELECT * FROM DATA.VARDOK_LOC_LOCREG WHERE 1=0")));
  TVDO_DF_ExecuteCommandSet set;
  auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
  cmd->SQLCmd = QStringLiteral("INSERT INTO NOWHERE VALUES (1)");
  set.CommandSet.Add(std::move(cmd));
  try {
    db.VDO_ExecuteCommandSet(set);
    FAIL() << "ran";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.Errors().last(),
              TVDODatabase::VDO_FailedSQLText(QStringLiteral("INSERT INTO NOWHERE VALUES (1)"),
                                              QStringLiteral("-")));
    EXPECT_TRUE(e.Errors().first().startsWith(QStringLiteral("1: no such table")))
        << e.Errors().first().toStdString();
  }
}

TEST_F(GatewayTest, DriverErrorsBecomeDetailLines) {
  try {
    TVDODatabase::VDO_RaiseFDCError(
        QSqlError(QStringLiteral("Unable to execute"), QStringLiteral("Table 'x' doesn't exist"),
                  QSqlError::StatementError, QStringLiteral("1146")),
        ProviderType_MySQL);
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.Errors(), (QStringList{QStringLiteral("47A: Table 'x' doesn't exist"),
                                       QStringLiteral("Unable to execute")}));
    EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
    EXPECT_EQ(e.FaultKind(), FK_Database);
  }
  try {
    TVDODatabase::VDO_RaiseFDCError(QSqlError(QStringLiteral("driver"), QStringLiteral("missing"),
                                              QSqlError::StatementError, QStringLiteral("42P01")),
                                    ProviderType_PostGre);
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.Errors().first(), QStringLiteral("42P01: missing"));
  }
  try {
    TVDODatabase::VDO_RaiseFDCError(QSqlError(QStringLiteral("driver"), QStringLiteral("could not extend file"),
                                              QSqlError::StatementError, QStringLiteral("53100")),
                                    ProviderType_PostGre);
  } catch (const EVardokError& e) {
    // The kind goes along when the error is wrapped, as its number does.
    try {
      RaiseWrappedError(e, 1, QStringLiteral("While saving."));
    } catch (const EVardokError& wrapped) {
      EXPECT_EQ(wrapped.VDError(), 2000);
      EXPECT_EQ(wrapped.FaultKind(), FK_DiskFull);
    }
  }
}

#ifndef QT_NO_DEBUG
TEST_F(GatewayTest, AConnectionIsUsedOnlyByTheThreadThatOpenedIt) {
  EXPECT_DEATH(
      {
        TVDOBASDatabase db(FDC_DataBase, QStringLiteral("THREAD"));
        db.VDO_OpenConnection(kMemory, QString(), true);
        std::thread other([&] {
          try {
            db.VDO_FDC_ExecuteScalar(QStringLiteral("SELECT 1"));
          } catch (...) {
          }
        });
        other.join();
      },
      "did not open it");
}
#endif

}  // namespace

namespace {

// The rows of the table as the gateway reads them.
int RowCount(TVDODatabase& ADb) {
  TVDORowCursor rows(ADb, QStringLiteral("SELECT COUNT(*) FROM T"));
  EXPECT_TRUE(rows.Next());
  return rows.Value(0).toInt();
}

// Sets the lock waits' clock for a test; the gateway's own clock again when the test
// ends, however it ends.
struct TLockWaitClockScope {
  TVDOLockWaitClock Before;
  ~TLockWaitClockScope() { SetVDOLockWaitClock(std::move(Before)); }
};

// The journal the file's header names: 1 the rollback journal, 2 write-ahead logging.
int HeaderJournal(const QString& AFile) {
  QFile f(AFile);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  return f.read(20).at(18);
}

}  // namespace

// Two connections of one file: a writer commits at once while the other one reads in a
// snapshot, which keeps seeing the state it began with; the next read sees the write. A
// closed database is one file again, in the rollback journal, that a copy of it alone
// opens with every row; a read-only connection leaves the file as it is.
TEST_F(GatewayTest, AWriterCommitsBesideAReadSnapshotAndTheClosedFileStandsAlone) {
  const QString file = EmptyFile(QStringLiteral("shared.db"));
  const QString connection = QStringLiteral("DriverID=SQLite;Database=") + file;
  // An empty file first: both connections of it write in the same journal.
  TVDOBASDatabase reader(FDC_DataBase, QStringLiteral("READER"));
  TVDOBASDatabase writer(FDC_DataBase, QStringLiteral("WRITER"));
  reader.VDO_OpenConnection(connection, QString(), true);
  writer.VDO_OpenConnection(connection, QString(), true);
  Write(writer, QStringLiteral("CREATE TABLE T (A INTEGER)"));
  Write(reader, QStringLiteral("INSERT INTO T (A) VALUES (1)"));
  writer.VDO_CloseDataBase();
  reader.VDO_CloseDataBase();
  reader.VDO_OpenConnection(connection, QString(), true);
  writer.VDO_OpenConnection(connection, QString(), true);
  {
    const TVDOReadSnapshot snapshot(reader);
    EXPECT_EQ(RowCount(reader), 1);
    // The lock waits run on the test's clock: a write that waited for the reader would
    // pause on it, and give up as busy at the limit.
    QList<qint64> pauses;
    qint64 now = 1000;
    const TLockWaitClockScope scope{SetVDOLockWaitClock({[&] { return now; }, [&](qint64 AMs) {
      pauses.append(AMs);
      now += AMs;
    }})};
    EXPECT_NO_THROW(Write(writer, QStringLiteral("INSERT INTO T (A) VALUES (2)")));
    EXPECT_TRUE(pauses.isEmpty()) << "the write waited for the reader";
    EXPECT_EQ(RowCount(writer), 2);
    EXPECT_EQ(RowCount(reader), 1);
  }
  EXPECT_EQ(RowCount(reader), 2);
  writer.VDO_CloseDataBase();
  EXPECT_EQ(RowCount(reader), 2);
  reader.VDO_CloseDataBase();
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("shared.db")});
  EXPECT_EQ(HeaderJournal(file), 1);

  const QString copy = Dir.filePath(QStringLiteral("copy/shared.db"));
  ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("copy")));
  ASSERT_TRUE(QFile::copy(file, copy));
  TVDOBASDatabase copied(FDC_DataBase, QStringLiteral("COPY"));
  copied.VDO_OpenConnection(QStringLiteral("DriverID=SQLite;ReadOnly=True;Database=") + copy, QString(), true);
  EXPECT_EQ(RowCount(copied), 2);
  copied.VDO_CloseDataBase();
  EXPECT_EQ(HeaderJournal(copy), 1);
  EXPECT_EQ(QDir(Dir.filePath(QStringLiteral("copy"))).entryList(QDir::Files), QStringList{QStringLiteral("shared.db")});
}

namespace {

// Another program's connection of the file, which waits for no lock.
class TOtherConnection {
 public:
  explicit TOtherConnection(const QString& AFile) {
    EXPECT_EQ(sqlite3_open_v2(AFile.toUtf8().constData(), &FDb, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  }
  ~TOtherConnection() { sqlite3_close_v2(FDb); }
  TOtherConnection(const TOtherConnection&) = delete;
  TOtherConnection& operator=(const TOtherConnection&) = delete;
  int Exec(const char* ASQL) { return sqlite3_exec(FDb, ASQL, nullptr, nullptr, nullptr); }
  // A checkpoint that writes the whole log back and cuts it: "busy log checkpointed", or
  // the error's code.
  QString Truncate() {
    sqlite3_stmt* stmt = nullptr;
    QString answer;
    if (sqlite3_prepare_v2(FDb, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &stmt, nullptr) != SQLITE_OK)
      return QStringLiteral("prepare failed");
    const int rc = sqlite3_step(stmt);
    answer = rc == SQLITE_ROW ? QStringLiteral("%1 %2 %3")
                                    .arg(sqlite3_column_int(stmt, 0))
                                    .arg(sqlite3_column_int(stmt, 1))
                                    .arg(sqlite3_column_int(stmt, 2))
                              : QString::number(rc);
    sqlite3_finalize(stmt);
    return answer;
  }

 private:
  sqlite3* FDb = nullptr;
};

}  // namespace

// Runs AWork inside a running event loop of the thread, as the service's executor runs
// its requests.
void InEventLoop(const std::function<void()>& AWork) {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&] {
    AWork();
    loop.quit();
  });
  loop.exec();
}

// The reads of a connection in write-ahead logging between two turns of its thread's event
// loop: each sees what another program committed before it, and nothing of the reads keeps
// that program's checkpoint from writing the whole log back once the loop has turned, or once
// a connection of the thread committed a write (the reading one or another one of the same
// file); nor on a thread without an event loop.
TEST_F(GatewayTest, ReadsSeeEveryCommitAndLeaveTheCheckpointFreeOnceTheLoopTurns) {
  const QString file = EmptyFile(QStringLiteral("turns.db"));
  const QString connection = QStringLiteral("DriverID=SQLite;Database=") + file;
  {
    TVDOBASDatabase first(FDC_DataBase, QStringLiteral("FIRST"));
    first.VDO_OpenConnection(connection, QString(), true);
    Write(first, QStringLiteral("CREATE TABLE T (A INTEGER)"));
    Write(first, QStringLiteral("INSERT INTO T (A) VALUES (1)"));
    first.VDO_CloseDataBase();
  }
  TVDOBASDatabase db(FDC_DataBase, QStringLiteral("TURNS"));
  TVDOBASDatabase writer(FDC_DataBase, QStringLiteral("TURNS_WRITER"));
  db.VDO_OpenConnection(connection, QString(), true);
  writer.VDO_OpenConnection(connection, QString(), true);
  ASSERT_EQ(HeaderJournal(file), 2);
  TOtherConnection other(file);
  InEventLoop([&] {
    EXPECT_EQ(RowCount(db), 1);
    ASSERT_EQ(other.Exec("INSERT INTO T (A) VALUES (2)"), SQLITE_OK);
    EXPECT_EQ(RowCount(db), 2);
    {
      const TVDOReadSnapshot snapshot(db);
      EXPECT_EQ(RowCount(db), 2);
    }
    ASSERT_EQ(other.Exec("INSERT INTO T (A) VALUES (3)"), SQLITE_OK);
    EXPECT_EQ(RowCount(db), 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(other.Truncate(), QStringLiteral("0 0 0"));
    EXPECT_EQ(QFileInfo(file + QStringLiteral("-wal")).size(), 0);

    // A commit of the connection's own, then of another connection of the thread: their
    // checkpoints and any other one go on.
    EXPECT_EQ(RowCount(db), 3);
    Write(db, QStringLiteral("INSERT INTO T (A) VALUES (4)"));
    EXPECT_EQ(other.Truncate(), QStringLiteral("0 0 0"));
    EXPECT_EQ(RowCount(db), 4);
    Write(writer, QStringLiteral("INSERT INTO T (A) VALUES (5)"));
    EXPECT_EQ(other.Truncate(), QStringLiteral("0 0 0"));
    EXPECT_EQ(RowCount(db), 5);
  });
  writer.VDO_CloseDataBase();
  db.VDO_CloseDataBase();

  // A thread without an event loop reads as ever.
  std::thread reader([&] {
    TVDOBASDatabase threaded(FDC_DataBase, QStringLiteral("THREADED"));
    threaded.VDO_OpenConnection(connection, QString(), true);
    EXPECT_EQ(RowCount(threaded), 5);
    EXPECT_EQ(other.Exec("INSERT INTO T (A) VALUES (6)"), SQLITE_OK);
    EXPECT_EQ(RowCount(threaded), 6);
    EXPECT_EQ(other.Truncate(), QStringLiteral("0 0 0"));
    threaded.VDO_CloseDataBase();
  });
  reader.join();
}

// A read-only connection leaves a file in the rollback journal as it is: another program
// commits at once after each read, before the running event loop turns.
TEST_F(GatewayTest, AReadOfAFileInTheRollbackJournalKeepsNoWriterWaiting) {
  const QString file = EmptyFile(QStringLiteral("journal.db"));
  {
    TOtherConnection maker(file);
    ASSERT_EQ(maker.Exec("CREATE TABLE T (A INTEGER); INSERT INTO T (A) VALUES (1)"), SQLITE_OK);
  }
  TVDOBASDatabase db(FDC_DataBase, QStringLiteral("JOURNAL"));
  db.VDO_OpenConnection(QStringLiteral("DriverID=SQLite;ReadOnly=True;Database=") + file, QString(), true);
  TOtherConnection other(file);
  InEventLoop([&] {
    for (int row = 1; row <= 3; ++row) {
      EXPECT_EQ(RowCount(db), row);
      EXPECT_EQ(other.Exec(QStringLiteral("INSERT INTO T (A) VALUES (%1)").arg(row + 1).toUtf8().constData()),
                SQLITE_OK);
    }
  });
  EXPECT_EQ(HeaderJournal(file), 1);
  db.VDO_CloseDataBase();
}

// A kept statement: two cursors of the same select read side by side, each all rows; once its
// table is gone the read fails in the driver's words, and a table made again is read afresh.
TEST_F(GatewayTest, AKeptSelectReadsBesideItselfAndAfterItsTableWasMadeAgain) {
  const QString file = EmptyFile(QStringLiteral("kept.db"));
  TVDOBASDatabase db(FDC_DataBase, QStringLiteral("KEPT"));
  db.VDO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=") + file, QString(), true);
  Write(db, QStringLiteral("CREATE TABLE T (A INTEGER)"));
  Write(db, QStringLiteral("INSERT INTO T (A) VALUES (1)"));
  Write(db, QStringLiteral("INSERT INTO T (A) VALUES (2)"));
  const QString select = QStringLiteral("SELECT A FROM T ORDER BY A");
  const auto values = [&](TVDORowCursor& ARows) {
    QList<int> read;
    while (ARows.Next()) read.append(ARows.Value(0).toInt());
    return read;
  };
  for (int round = 0; round < 2; ++round) {
    TVDORowCursor outer(db, select);
    ASSERT_TRUE(outer.Next());
    {
      TVDORowCursor inner(db, select);
      EXPECT_EQ(values(inner), (QList<int>{1, 2}));
    }
    EXPECT_EQ(outer.Value(0).toInt(), 1);
    EXPECT_EQ(values(outer), QList<int>{2});
  }
  TOtherConnection other(file);
  ASSERT_EQ(other.Exec("DROP TABLE T"), SQLITE_OK);
  EXPECT_THROW(TVDORowCursor(db, select), EVardokError);
  ASSERT_EQ(other.Exec("CREATE TABLE T (A INTEGER); INSERT INTO T (A) VALUES (3)"), SQLITE_OK);
  {
    TVDORowCursor again(db, select);
    EXPECT_EQ(values(again), QList<int>{3});
  }
  db.VDO_CloseDataBase();
}

namespace {

// How the file was found in write-ahead logging before the gateway opened it.
enum class TLeftInLog { ByAKilledProgram, ByAProgramThatClosedIt, HeldOpenByAnother };

// The file with one row in T, in write-ahead logging as the case says; for the held case
// AHolder keeps it open with the log in use.
void MakeFileInTheLog(const QString& AFile, TLeftInLog AHow, std::unique_ptr<TOtherConnection>& AHolder) {
  const char* const kMake = "PRAGMA journal_mode = WAL; CREATE TABLE T (A INTEGER); INSERT INTO T (A) VALUES (1)";
  if (AHow == TLeftInLog::ByAKilledProgram) {
    // A child that writes and ends without closing its connection, as a killed program does.
    const pid_t child = ::fork();
    if (child == 0) {
      sqlite3* db = nullptr;
      const bool ok = sqlite3_open_v2(AFile.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                      sqlite3_exec(db, kMake, nullptr, nullptr, nullptr) == SQLITE_OK;
      ::_exit(ok ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(QFileInfo(AFile + QStringLiteral("-wal")).size(), 0);
    return;
  }
  AHolder = std::make_unique<TOtherConnection>(AFile);
  ASSERT_EQ(AHolder->Exec(kMake), SQLITE_OK);
  if (AHow == TLeftInLog::ByAProgramThatClosedIt) AHolder.reset();
}

}  // namespace

// A file found in write-ahead logging that no other connection holds open (a program was
// killed, or closed it in the log) is taken as the gateway's own: the log's checkpoint every
// 64 pages and its cut are set, and the close puts it back into the rollback journal, one
// file again with every row. A file another program holds open in the log is left to it.
TEST_F(GatewayTest, AFileFoundInTheLogIsTakenAsOursUnlessAnotherProgramHoldsIt) {
  const struct {
    const char* Name;
    TLeftInLog How;
    bool Ours;
  } cases[] = {
      {"killed.db", TLeftInLog::ByAKilledProgram, true},
      {"closed.db", TLeftInLog::ByAProgramThatClosedIt, true},
      {"held.db", TLeftInLog::HeldOpenByAnother, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString file = EmptyFile(QString::fromLatin1(c.Name));
    std::unique_ptr<TOtherConnection> holder;
    MakeFileInTheLog(file, c.How, holder);
    ASSERT_EQ(HeaderJournal(file), 2);
    TVDOBASDatabase db(FDC_DataBase, QStringLiteral("FOUND"));
    db.VDO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=") + file, QString(), true);
    EXPECT_EQ(RowCount(db), 1);
    Write(db, QStringLiteral("INSERT INTO T (A) VALUES (2)"));
    {
      TVDORowCursor checkpoint(db, QStringLiteral("PRAGMA wal_autocheckpoint"));
      ASSERT_TRUE(checkpoint.Next());
      EXPECT_EQ(checkpoint.Value(0).toInt(), c.Ours ? 64 : 1000);
    }
    {
      TVDORowCursor limit(db, QStringLiteral("PRAGMA journal_size_limit"));
      ASSERT_TRUE(limit.Next());
      EXPECT_EQ(limit.Value(0).toInt(), c.Ours ? 0 : -1);
    }
    db.VDO_CloseDataBase();
    EXPECT_EQ(HeaderJournal(file), c.Ours ? 1 : 2);
    EXPECT_EQ(QFileInfo::exists(file + QStringLiteral("-wal")), !c.Ours);
    TOtherConnection after(file);
    EXPECT_EQ(after.Exec("SELECT 1"), SQLITE_OK);
    TVDOBASDatabase reader(FDC_DataBase, QStringLiteral("AFTER"));
    reader.VDO_OpenConnection(QStringLiteral("DriverID=SQLite;ReadOnly=True;Database=") + file, QString(), true);
    EXPECT_EQ(RowCount(reader), 2);
    reader.VDO_CloseDataBase();
  }
}

// A statement that meets another connection's write lock tries again, on the gateway's
// clock, with pauses of 1, 2, 4, 8 and then 20 ms, until the limit has passed since its
// first try; then it fails as busy, naming the database. Once the lock is given back the
// write goes through without a pause.
TEST_F(GatewayTest, AStatementMeetingAnotherConnectionsLockGivesUpAtTheLimitNamingItsDatabase) {
  const QString file = EmptyFile(QStringLiteral("locked.db"));
  TOtherConnection other(file);
  ASSERT_EQ(other.Exec("CREATE TABLE T (A INTEGER); INSERT INTO T (A) VALUES (1)"), SQLITE_OK);
  TVDOBASDatabase db(FDC_DataBase, QStringLiteral("LOCKED"));
  db.VDO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=") + file, QString(), true);
  qint64 now = 1000;
  QList<qint64> pauses;
  const TLockWaitClockScope scope{SetVDOLockWaitClock({[&] { return now; }, [&](qint64 AMs) {
    pauses.append(AMs);
    now += AMs;
  }})};
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
  try {
    Write(db, QStringLiteral("INSERT INTO T (A) VALUES (2)"));
    ADD_FAILURE() << "written beside another connection's write lock";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.FaultKind(), FK_Busy);
    EXPECT_TRUE(e.Message().contains(
        QStringLiteral("The database 'LOCKED' is busy: another connection holds its lock. Please try again.")))
        << e.Message().toStdString();
  }
  EXPECT_EQ(now, 1000 + kVDOLockWaitLimitMs);
  ASSERT_GE(pauses.size(), 6);
  EXPECT_EQ(pauses.mid(0, 5), (QList<qint64>{1, 2, 4, 8, 20}));
  ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
  pauses.clear();
  EXPECT_NO_THROW(Write(db, QStringLiteral("INSERT INTO T (A) VALUES (2)")));
  EXPECT_TRUE(pauses.isEmpty());
  EXPECT_EQ(RowCount(db), 2);
  db.VDO_CloseDataBase();
}
