// Documents of a database and its layer-query tables and lookups, on SQLite and on the
// PostgreSQL, MariaDB and Firebird test servers. Compiled once; each run takes its
// kind from VARDOK_TEST_SERVER ("sqlite", "pg", "mariadb" or "firebird").

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/ini_files.h"
#include "core/messages.h"
#include "core/shell_dialogs.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/document_files.h"
#include "data/databases/document_item.h"
#include "data/databases/document_structure.h"
#include "db_servers/db_server_database.h"
#include "db_servers/db_server_kind.h"
#include "support/message_suite.h"
#include "gis/maps/vore_map.h"
#include "graphics/document/graphic.h"
#include "graphics/document/map_layout.h"
#include "drawing/metafile.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table_structure.h"
#include "model/tables/table.h"
#include "support/emf_builder.h"

// Runs the document and layer-query functions of a database object against one real database
// product per process and compares what was stored with what comes back. The fixture writes
// connection settings into a temporary folder, opens database "a" through them and creates the
// document tables, so each test starts with document ids from 1. Tests put documents in with Add,
// then look at them through fresh reads by id, by level or by row count, since an item in memory
// would prove nothing about the tables. Copy tests also open a second database, "b", and preparing
// tests check the object that an item carries for drawing. PrintTo stands outside the unnamed
// namespace because gtest finds it by the argument's own namespace, and it makes failed QString
// comparisons readable.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Read once when the program starts, so all tests of a process run on the same product. Changing
// the variable later in the run has no effect.
const QString kServer = VardokTestServer();

// Holds the chain that the tests depend on: configuration, server database, collection of
// databases, open database. Each link needs the one before it, so SetUp builds them in that order
// and TearDown takes them down in reverse.
class DocumentsOnServer : public MessageSuite {
 protected:
  // A failed ASSERT leaves only this function, but gtest then skips the test body and still calls
  // TearDown. Server and Databases may therefore still be empty there, and resetting an empty
  // unique_ptr does nothing.
  void SetUp() override {
    MessageSuite::SetUp();
    ASSERT_TRUE(FDir.isValid());
    // The global configuration has to exist before the next line asks it for its folder, and
    // before any database is looked up by name.
    CreateVardokConfig(FDir.path());
    const QString config = VardokConfig->ConfigSystem()->ConfigFolder();
    ASSERT_TRUE(QDir().mkpath(config));
    Server = std::make_unique<TDbServerDatabase>(kServer, FDir.filePath(QStringLiteral("a.db")));
    ASSERT_TRUE(Server->Prepare()) << "server fixture not running";
    auto s = TVClass_DatabaseSettings::CreateRoot();
    s->SetConnectionString(FDC_DataBase, Server->ConnectionString());
    // A product without a schema leaves this empty, and then the setting is not written at all.
    if (!Server->Schema.isEmpty()) s->SetSchema(Server->Schema);
    // The base name of the settings file is the name under which the database is opened: A.CON is
    // asked for as "a" below. The path is joined without a separator, so ConfigFolder has to end
    // with one.
    s->SaveSettingsFile(config + QStringLiteral("A.CON"));
    // A second database, always a SQLite file: copies go between two products.
    {
      // Opening for writing creates an empty file, which SQLite accepts as a database without
      // tables. OpenB adds the document tables later, so tests that need no second database do not
      // pay for it.
      QFile b(FDir.filePath(QStringLiteral("b.db")));
      ASSERT_TRUE(b.open(QIODevice::WriteOnly));
      auto sb = TVClass_DatabaseSettings::CreateRoot();
      sb->SetConnectionString(FDC_DataBase, QStringLiteral("DriverID=SQLite;Database=") + FDir.filePath(QStringLiteral("b.db")));
      sb->SaveSettingsFile(config + QStringLiteral("B.CON"));
    }
    Databases = TVClass_Databases::CreateRoot();
    Db = Databases->WebServiceDataBaseNeeded(QStringLiteral("a"), Server->Env.User, Server->Env.Password, false);
    ASSERT_NE(Db, nullptr);
    // The tables are made here and not by the opening call, so every test can add documents at
    // once. The layer-query tables are left out; the one test that needs them prepares them
    // itself.
    Db->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  }

  // The order matters: the open databases go before the server database they are connected to, and
  // the configuration goes after both. Db points to nothing valid once Databases has been reset.
  void TearDown() override {
    Databases.reset();
    Server.reset();
    FreeVardokConfig();
    MessageSuite::TearDown();
  }

  void Exec(const QString& sql) { Db->VDODatabase()->ExecuteSQL(sql); }

  // Gives the name as it has to stand in a statement written by hand, with schema and prefix. A
  // bare "ADC_ADCDATA" need not name the table on a server that uses a schema.
  QString Table(const QString& name) const { return Db->VDODatabase()->VDO_GetSchemaPrefixTabName(name); }

  // Counts by reading the rows into a throwaway table and returning the number read. The condition
  // goes into the statement as it stands, so the caller writes it as finished SQL.
  qint32 Count(const QString& table, const QString& where = QString()) {
    auto t = TVClass_Table::CreateRoot();
    return Db->VDODatabase()->ReadUnstructuredTableData(
        QStringLiteral("SELECT * FROM ") + Table(table) + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
        *t, TReadTableContentOptions{});
  }

  // Opens "b" without user and password, as its settings name a plain SQLite file. The result is
  // not for the caller to free; like Db it is used only while Databases lives.
  TVClass_Database* OpenB() {
    TVClass_Database* b = Databases->WebServiceDataBaseNeeded(QStringLiteral("b"), QString(), QString(), false);
    b->DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    return b;
  }

  // The documents of a level as "name=GUID" lines.
  static QStringList Level(TVClass_Database* ADb, const QString& prj, const QString& invid) {
    // PRJID and INVID together select the level and must be set before the read. The database
    // level is "DBDEF" with "DATABASE", a project level is the project id with "PROJECT", and an
    // object level is the project id with the object's full id.
    auto set = TVClass_DocumentsOfObject::CreateRoot();
    set->PRJID = prj;
    set->INVID = invid;
    ADb->DOCUMENTS_ReadDocumentsOfObject(*set);
    QStringList lines;
    for (qint32 i = 0; i < set->DocumentItems()->Count(); ++i) {
      const TVClass_DocumentItem* item = set->DocumentItems()->Item(i);
      lines.append(item->ADC_NAME() + u'=' + item->ADC_GUID());
    }
    // Sorting takes the read order out of the comparison, so the lists of two databases are equal
    // exactly when names and GUIDs agree.
    lines.sort();
    return lines;
  }

  // A new document at a level, with data stored in the database (none for links).
  qint32 Add(TVClass_Database* ADb, const QString& prj, const QString& invid, const QString& name, const QString& type,
             const QByteArray& data = QByteArray("data"), const QString& file = QString()) {
    auto item = TVClass_DocumentItem::CreateRoot();
    item->SetADC_NAME(name);
    item->SetADC_TYPE(type);
    item->SetADC_FILE(file);
    item->SetADCLink_PRJID(prj);
    item->SetADCLink_INVID(invid);
    // A document with a file name is a link and carries no bytes, and special types carry none
    // either. For example "ToPlan" of type ADCL with the file "Plan|see the plan" gives false,
    // while "a.pdf" without a file gives true and its bytes are stored.
    const bool withData = file.isEmpty() && !IsSpecialDocumentType(type);
    if (withData) {
      item->SetData(data);
      // The size must match the bytes: adding reads the stored copy back and fails when it is
      // shorter than the size given here.
      item->SetADC_SIZE(data.size());
    }
    ADb->DOCUMENTS_AddDocument(*item, withData);
    // The id is known only after adding, which writes it into the item. Tests use it for later
    // reads and for lookups by number.
    return item->ADC_ID();
  }
  // The same for the fixture's main database; tests that fill "b" use the longer form.
  qint32 Add(const QString& prj, const QString& invid, const QString& name, const QString& type,
             const QByteArray& data = QByteArray("data"), const QString& file = QString()) {
    return Add(Db, prj, invid, name, type, data, file);
  }

  // The fixture's folder as a document folder of the database: linked files are read
  // only below those, and a server database has no root folder of its own.
  // The document folder "$FILES$", a folder of its own beside the database files (the
  // folder of a file database is none).
  void LinkFolder() {
    // The folder must exist before a test writes files into it. With the alias below,
    // "$FILES$/inside.png" stands for inside.png in this folder. Tests with linked files call this
    // before they prepare or show anything.
    QDir().mkpath(Files());
    TADCAliasNames folders;
    folders.AddAlias(QStringLiteral("$FILES$"), Files());
    Db->DOCUMENTS_CopyAliasNames(folders);
  }
  QString Files() const { return FDir.filePath(QStringLiteral("files")); }
  QString File(const QString& AName) const { return Files() + u'/' + AName; }

  // Declared first and so destroyed last: the database files in it stay until the members below
  // are gone.
  QTemporaryDir FDir;
  std::unique_ptr<TDbServerDatabase> Server;
  std::unique_ptr<TVClass_Databases> Databases;
  // Borrowed from Databases. Whoever replaces Databases must fetch this pointer again before using
  // it.
  TVClass_Database* Db = nullptr;
};

TEST_F(DocumentsOnServer, TheFourTablesAreCreatedAndStoredDocumentsReadBackWithIds1Then2) {
  for (const char* t : {"ADC_ADCDATA", "ADC_ADCLINK", "ADC_ADCSTRUC", "ADC_ADCALIAS"})
    EXPECT_TRUE(Db->TABLE_Exists(Db->VDODatabase()->VDO_GetPrefixTabName(QLatin1String(t)))) << t;
  EXPECT_TRUE(Db->HasDocumentTables());

  QByteArray bytes;
  // 31 is odd, so the pattern runs through all 256 byte values before it repeats: 0, 31, 62 up to
  // 248, then 23. Zero bytes and bytes above 127 would show any treatment as text, and 70000 bytes
  // are more than a 16-bit length can hold.
  for (int i = 0; i < 70000; ++i) bytes.append(char((i * 31) % 256));
  EXPECT_EQ(Add(QStringLiteral("DBDEF"), QStringLiteral("DATABASE"), QStringLiteral("a.pdf"), QStringLiteral("PDF"), bytes), 1);
  EXPECT_EQ(Add(QStringLiteral("DBDEF"), QStringLiteral("DATABASE"), QStringLiteral("b.pdf"), QStringLiteral("PDF")), 2);

  std::unique_ptr<TVClass_DocumentItem> back = Db->DOCUMENTS_ReadDocumentItem(1);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->ADC_NAME(), QStringLiteral("a.pdf"));
  EXPECT_EQ(back->ADC_SIZE(), bytes.size());
  // The text form of a GUID in braces: 32 hex digits, 4 hyphens and 2 braces make 38 characters.
  EXPECT_EQ(back->ADC_GUID().size(), 38);
  Db->DOCUMENTS_ReadDocumentData(*back, true);
  EXPECT_EQ(back->ADC_DATA->Data(), bytes);

  // A compressed document reads back expanded.
  auto zipped = TVClass_DocumentItem::CreateRoot();
  zipped->SetADC_NAME(QStringLiteral("z.txt"));
  zipped->SetADC_TYPE(QStringLiteral("TXT"));
  zipped->SetADCLink_PRJID(QStringLiteral("DBDEF"));
  zipped->SetADCLink_INVID(QStringLiteral("DATABASE"));
  zipped->SetData(bytes);
  zipped->ZipData();
  Db->DOCUMENTS_AddDocument(*zipped, true);
  EXPECT_EQ(zipped->ADC_ID(), 3);
  std::unique_ptr<TVClass_DocumentItem> z = Db->DOCUMENTS_ReadDocumentItem(3);
  Db->DOCUMENTS_ReadDocumentData(*z, true);
  EXPECT_EQ(z->ADC_DATA->Data(), bytes);

  // A database reopened checks its document tables quietly and finds the documents.
  Databases.reset();
  Databases = TVClass_Databases::CreateRoot();
  // The old pointer went with the old collection, so it is fetched anew. The table check of SetUp
  // is not repeated here: opening alone has to find the document tables that exist already.
  Db = Databases->WebServiceDataBaseNeeded(QStringLiteral("a"), Server->Env.User, Server->Env.Password, false);
  ASSERT_NE(Db, nullptr);
  EXPECT_TRUE(Db->HasDocumentTables());
  EXPECT_NE(Db->DOCUMENTS_ReadDocumentItem(2), nullptr);
  // Ids 1 to 3 are taken. An unknown id raises an error and does not come back as a null pointer.
  EXPECT_THROW(Db->DOCUMENTS_ReadDocumentItem(9), EVardokError);
}

TEST_F(DocumentsOnServer, AShortenedReadBackFailsWith2873And2872AndLeavesNoDataRow) {
  auto item = TVClass_DocumentItem::CreateRoot();
  item->SetADC_NAME(QStringLiteral("short.pdf"));
  item->SetADC_TYPE(QStringLiteral("PDF"));
  item->SetADCLink_PRJID(QStringLiteral("DBDEF"));
  item->SetADCLink_INVID(QStringLiteral("DATABASE"));
  // 100 bytes are set while the size says 101, so the comparison after storing has to fail. Add
  // cannot be used here because it keeps both in step.
  item->SetData(QByteArray(100, 'x'));
  // The stored copy reads back shorter than the size the item promises.
  item->SetADC_SIZE(101);
  try {
    Db->DOCUMENTS_AddDocument(*item, true);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(HasMessage(e, 2873, {QStringLiteral("short.pdf"), 1}));
    EXPECT_TRUE(HasMessage(e, 2872));
  }
  // The check runs after the data were written, so the failed call must take its own rows back. A
  // data row left here would belong to no document, and a link row would lead to one without data.
  EXPECT_EQ(Count(QStringLiteral("ADC_ADCDATA")), 0);
  EXPECT_EQ(Count(QStringLiteral("ADC_ADCLINK")), 0);
}

TEST_F(DocumentsOnServer, ShowDocumentSearchesObjectProjectAndDatabaseAndFollowsLinks) {
  // The id is built from the project "AB12CD", the object number 0007 and the rest "BH0001". The
  // search from this object gets its project from the first part.
  const QString invid = QStringLiteral("AB12CD0007BH0001");
  // The order of these calls matters: ids are given out one after the other, so atDb + 1 below is
  // the project's Plan and atDb + 2 the object's Photo. A document added in between would shift
  // them.
  const qint32 atDb = Add(QStringLiteral("DBDEF"), QStringLiteral("DATABASE"), QStringLiteral("Plan"), QStringLiteral("PDF"),
                          QByteArray("database level"));
  Add(QStringLiteral("AB12CD"), QStringLiteral("PROJECT"), QStringLiteral("Plan"), QStringLiteral("TXT"),
      QByteArray("project level"));
  Add(QStringLiteral("AB12CD"), invid, QStringLiteral("Photo"), QStringLiteral("JPG"), QByteArray("object level"));
  // A link document keeps its target in the file field: the name before the bar and a text to show
  // after it. It sits at the object, but its target is found one level up.
  Add(QStringLiteral("AB12CD"), invid, QStringLiteral("ToPlan"), QStringLiteral("ADCL"), QByteArray(),
      QStringLiteral("Plan|see the plan"));

  // "photo" finds "Photo", so case does not count. "Plan" exists at project and database level,
  // and the nearer one, the project's TXT, wins. "ToPlan" answers with the type and bytes of its
  // target but shows the link's own text.
  struct {
    const char* Name;
    const char* Type;
    const char* Shown;
    QByteArray Bytes;
  } cases[] = {{"photo", "JPG", "Photo", "object level"},
               {"Plan", "TXT", "Plan", "project level"},
               {"ToPlan", "TXT", "Plan|see the plan", "project level"}};
  for (const auto& c : cases) {
    const TADCShowDocumentAnswer a = Db->DOCUMENTS_ShowDocument(invid, QLatin1String(c.Name), true);
    EXPECT_EQ(a.DocumentType, QLatin1String(c.Type)) << c.Name;
    EXPECT_EQ(a.Name, QLatin1String(c.Shown)) << c.Name;
    EXPECT_TRUE(a.DeleteTempFile);
    EXPECT_TRUE(IsOwnDocumentTempFile(a.FileName)) << a.FileName.toStdString();
    EXPECT_TRUE(a.FileName.endsWith(QStringLiteral(" (Vardok-System Document).") + QLatin1String(c.Type)));
    QFile f(a.FileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), c.Bytes);
    // DeleteTempFile tells the caller that the file was written for this answer and is the
    // caller's to remove, which the test does here.
    QFile::remove(a.FileName);
  }
  // Without an object only the database level counts. A number finds the documents of the
  // database and project levels; an object's only together with that object's id.
  EXPECT_EQ(Db->DOCUMENTS_ShowDocument(QString(), QStringLiteral("plan|p. 3"), true).Name, QStringLiteral("plan|p. 3"));
  EXPECT_EQ(Db->DOCUMENTS_ShowDocument(QString(), QString::number(atDb), true).DocumentType, QStringLiteral("PDF"));
  EXPECT_EQ(Db->DOCUMENTS_ShowDocument(QString(), QString::number(atDb + 1), true).DocumentType, QStringLiteral("TXT"));
  EXPECT_EQ(Db->DOCUMENTS_ShowDocument(invid, QString::number(atDb + 2), true).DocumentType, QStringLiteral("JPG"));
  // The second id lies in the same project as the photo's object. It shows that the right project
  // is not enough; the object itself has to match.
  for (const QString& other : {QString(), QStringLiteral("AB12CD0008BH0001")}) {
    try {
      Db->DOCUMENTS_ShowDocument(other, QString::number(atDb + 2), true);
      ADD_FAILURE() << "an object's document found by its number alone: " << other.toStdString();
    } catch (const EVardokError& e) {
      EXPECT_TRUE(HasMessage(e, 1370, {QString::number(atDb + 2)})) << other.toStdString();
    }
  }
  try {
    Db->DOCUMENTS_ShowDocument(invid, QStringLiteral("missing"), true);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(HasMessage(e, 1370, {QStringLiteral("missing")}));
  }
}

TEST_F(DocumentsOnServer, MapDocumentsAreFoundByNameAndTwoOfOneNameGive10143) {
  // The apostrophes in the name would end a string literal early if they were put into a statement
  // unescaped, so finding this map also checks how the name is passed.
  const qint32 id = Add(QStringLiteral("DBDEF"), QStringLiteral("DATABASE"), QStringLiteral("Site 'A'"), QStringLiteral("VGM"));
  EXPECT_EQ(Db->DOCUMENTS_GetADCIDByMapName(QStringLiteral("Site 'A'")), id);
  // The second map lies at another level, yet it makes the name ambiguous, because the lookup by
  // map name does not stop at a level. The error names the number found and the map.
  Add(QStringLiteral("AB12CD"), QStringLiteral("PROJECT"), QStringLiteral("Site 'A'"), QStringLiteral("VGM"));
  try {
    Db->DOCUMENTS_GetADCIDByMapName(QStringLiteral("Site 'A'"));
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(HasMessage(e, 10143, {QStringLiteral("2"), QStringLiteral("Site 'A'")}));
  }
  EXPECT_THROW(Db->DOCUMENTS_GetADCIDByMapName(QStringLiteral("x' OR '1'='1")), EVardokError);
}

TEST_F(DocumentsOnServer, AliasesExpandTheProgramDataFolderAndTurnBack) {
  // Bound values: some products read a backslash in a literal as an escape.
  auto aliases = TVClass_Table::CreateRoot();
  // Takes the columns from the table in the database, so the records below fit whatever types the
  // product uses. Columns 0, 1 and 2 receive the id, the alias name and its text.
  ASSERT_TRUE(Db->TABLE_SetStructureFromDatabaseStructure(QStringLiteral("ADCALIAS"), *aliases));
  // An alias text may itself start with an alias: DOCS leads through $%VARDOKROOT$ to a subfolder
  // of the program data folder. The second row has a blank text and must not disturb the lookups
  // of the first.
  for (auto [id, name, text] : {std::tuple{"1", "DOCS", "$%VARDOKROOT$\\sub"}, {"2", "EMPTY", " "}}) {
    TVClass_Record* rec = aliases->AppendRecord();
    rec->SetValue(0, QLatin1String(id));
    rec->SetValue(1, QLatin1String(name));
    rec->SetValue(2, QLatin1String(text));
    Db->VDODatabase()->IDCMD_RecordActionExecute(tecmd_insert, rec,
                                                 Db->VDODatabase()->VDO_GetPrefixTabName(QStringLiteral("ADC_ADCALIAS")),
                                                 QStringLiteral("ALIAS_ID"), *aliases->FieldDefs(), -1, false);
  }
  // The rows were written straight into the table, so the aliases have to be read from it before
  // they can be used.
  Db->DOCUMENTS_GetAliasNames();
  const QString data = CleanPath(VardokConfig->ConfigSystem()->ProgramDataFolder());
  const QString physical = Db->DOCUMENTS_GetDocumentFileName(QStringLiteral("$DOCS$\\a.pdf"));
  EXPECT_EQ(physical, CleanPath(data + QStringLiteral("/sub/a.pdf")));
  // The way back gives a forward slash where the input had a backslash. The round trip is
  // therefore compared on the physical path and not on the alias text.
  EXPECT_EQ(Db->DOCUMENTS_GetAliasFileName(physical), QStringLiteral("$DOCS$/a.pdf"));
  EXPECT_EQ(Db->DOCUMENTS_GetDocumentFileName(Db->DOCUMENTS_GetAliasFileName(physical)), physical);
  // A stored name cannot leave the aliased folder.
  EXPECT_THROW(Db->DOCUMENTS_GetDocumentFileName(QStringLiteral("$DOCS$\\..\\..\\etc\\passwd")), EVardokError);
}

TEST_F(DocumentsOnServer, FolderTreesAreStoredPerLevelAndDeletedWithTheirProject) {
  auto set = TVClass_DocumentsOfObject::CreateRoot();
  set->PRJID = QStringLiteral("AB12CD");
  set->INVID = QStringLiteral("AB12CD0005BH0001");
  set->LinkType = AdcTet_InvId;
  Db->DOCUMENTS_ReadDocumentsOfObject(*set);
  // With no tree stored for the object the read still supplies one, with a root node to add to,
  // and marks it as new.
  EXPECT_TRUE(set->DocumentStructure()->NewDocTree);
  TVClass_DocumentStructure* tree = set->DocumentStructure();
  // One call stores the photo, links it to the object, puts it under the new folder and saves the
  // tree. That is why the tree no longer counts as new afterwards, without a separate call to
  // store it.
  Db->DOCUMENTS_AddPhoto(*set, tree->AddFolder(tree->RootNode(), QStringLiteral("Photos")), QStringLiteral("p.jpg"),
                         QByteArray("jpeg"));
  EXPECT_FALSE(tree->NewDocTree);
  // Object 50 is chosen because its digits contain those of object 5: a loose match on the number
  // would find 0050 as well as 0005.
  Add(QStringLiteral("AB12CD"), QStringLiteral("AB12CD0050BH0001"), QStringLiteral("other"), QStringLiteral("PDF"));

  auto again = TVClass_DocumentsOfObject::CreateRoot();
  again->PRJID = set->PRJID;
  again->INVID = set->INVID;
  Db->DOCUMENTS_ReadDocumentsOfObject(*again);
  EXPECT_FALSE(again->DocumentStructure()->NewDocTree);
  ASSERT_EQ(again->DocumentItems()->Count(), 1);
  // The path starts with two backslashes and the name of the root node, which comes from the
  // message table, and ends with a backslash. The document's own name is not part of it.
  EXPECT_EQ(again->GetFullDocumentPath(again->DocumentItems()->Item(0)->ADC_ID()),
            QStringLiteral("\\\\") + GetMsgText(2857) + QStringLiteral("\\Photos\\"));

  // Object 5 finds its own links only (not those of object 50).
  auto links = TVClass_DocumentLinks::CreateRoot();
  EXPECT_EQ(Db->DOCUMENTS_ReadDocumentLinks(QStringLiteral("AB12CD"), 5, *links), 1);

  // With -1 in place of an object number the call covers the whole project. Objects 5 and 50 both
  // lose their documents, and the folder tree of object 5 goes too.
  Db->DOCUMENTS_DeleteDocumentsOfObject(QStringLiteral("AB12CD"), -1);
  EXPECT_EQ(Count(QStringLiteral("ADC_ADCDATA")), 0);
  EXPECT_EQ(Count(QStringLiteral("ADC_ADCLINK")), 0);
  EXPECT_EQ(Count(QStringLiteral("ADC_ADCSTRUC")), 0);
}

TEST_F(DocumentsOnServer, ReplacingDataOverTheLimitWithoutAHostReportsNothingStored) {
  const qint32 id = Add(QStringLiteral("DBDEF"), QStringLiteral("DATABASE"), QStringLiteral("big.shp"), QStringLiteral("SHP"));
  std::unique_ptr<TVClass_DocumentItem> item = Db->DOCUMENTS_ReadDocumentItem(id);
  // Unregistered types are limited to 4096 KB; nobody can answer the question.
  EXPECT_FALSE(Db->DOCUMENTS_UpdateDocumentData(*item, QByteArray(4096 * 1024 + 1, 'x'), 0));
  // The limit is 4096 * 1024 = 4194304 bytes, and the refused data were one byte longer. The
  // refusal is a return value of false, not an error, so the old content is checked through a
  // newly read item.
  std::unique_ptr<TVClass_DocumentItem> stored = Db->DOCUMENTS_ReadDocumentItem(id);
  Db->DOCUMENTS_ReadDocumentData(*stored, true);
  EXPECT_EQ(stored->ADC_DATA->Data(), QByteArray("data"));
  // The same item is used again after the refusal, which must not have left it in a state that
  // blocks a smaller replacement.
  EXPECT_TRUE(Db->DOCUMENTS_UpdateDocumentData(*item, QByteArray("new"), 0));
  stored = Db->DOCUMENTS_ReadDocumentItem(id);
  Db->DOCUMENTS_ReadDocumentData(*stored, true);
  EXPECT_EQ(stored->ADC_DATA->Data(), QByteArray("new"));
}

TEST_F(DocumentsOnServer, LayerQueryTablesAndTheConfiguredHeightLookup) {
  Db->LAYERQUERIES_PrepareTables(tddl_CheckOrCreate);
  for (const char* t : {"VLQ_EXECUTE", "VLQ_RESDESC", "VLQ_LAYER"})
    EXPECT_TRUE(Db->TABLE_Exists(Db->VDODatabase()->VDO_GetPrefixTabName(QLatin1String(t)))) << t;
  EXPECT_TRUE(Db->HasLayerQueryTables());
  // The tables are still empty, so there is no query 7. Deleting one that does not exist has to
  // pass quietly.
  Db->LAYERQUERIES_DeleteExecutedQuery(7);

  QString text;
  // Nothing is configured yet, so the lookup raises an error that names the missing entry. The
  // call is made twice because EXPECT_THROW gives no access to the messages.
  EXPECT_THROW(Db->PELKA_GetHoehe(QStringLiteral("1"), QStringLiteral("2"), text), EVardokError);
  try {
    Db->PELKA_GetHoehe(QStringLiteral("1"), QStringLiteral("2"), text);
  } catch (const EVardokError& e) {
    EXPECT_TRUE(HasMessage(e, 5607, {QStringLiteral("PELKAGetHoehe")}));
  }

  const QString heights = Db->VDODatabase()->VDO_GetSchemaTabName(QStringLiteral("HEIGHTS"));
  // The statement is written by hand, so the table name carries its schema. The configured lookup
  // further down uses the same name.
  Exec(QStringLiteral("CREATE TABLE ") + heights + QStringLiteral(" (X NUMERIC(12,3), Y NUMERIC(12,3), H NUMERIC(12,3))"));
  Exec(QStringLiteral("INSERT INTO ") + heights + QStringLiteral(" (X, Y, H) VALUES (10, 20, 153.456)"));
  const QString ini = FDir.filePath(QStringLiteral("special.ini"));
  {
    TExtIniFile f(ini);
    // The first placeholder stands bare and the second in quotes, so both ways of writing a
    // configured statement are covered.
    f.WriteString(QStringLiteral("SpecialFunctions"), QStringLiteral("PELKAGetHoehe"),
                  QStringLiteral("SELECT H FROM ") + heights + QStringLiteral(" WHERE X = %s AND Y = '%s'"));
    // The entry is written out to the file here, since the second TExtIniFile below reads it from
    // disk and not from this object.
    f.UpdateFile();
    TExtIniFile read(ini);
    VardokConfig->ConfigSpecialFunctions()->ReadFromVardokIni(read);
  }
  // The stored height 153.456 comes back rounded to two decimals, hence 153.46.
  EXPECT_DOUBLE_EQ(Db->PELKA_GetHoehe(QStringLiteral("10"), QStringLiteral("20"), text), 153.46);
  EXPECT_TRUE(text.isEmpty());
  // No row has X = 11. A missing height is reported by the value -2001 together with a text, not
  // by an error, so callers have to test for that value.
  EXPECT_DOUBLE_EQ(Db->PELKA_GetHoehe(QStringLiteral("11"), QStringLiteral("20"), text), -2001);
  EXPECT_TRUE(text.endsWith(GetMsgText(9149))) << text.toStdString();
  // Input that is no coordinate never reaches the statement.
  EXPECT_DOUBLE_EQ(Db->PELKA_GetHoehe(QStringLiteral("10 OR 1=1"), QStringLiteral("20"), text), -2001);
}

TEST_F(DocumentsOnServer, CopyingAnObjectReLinksItsDocumentsAndKeepsGUIDsOnlyAcrossDatabases) {
  // Two ids of the same object 3: one ends in "BH0001", the other in "000000". Copying object 3
  // has to take the documents of both, while those of object 30 stay behind.
  const QString p3 = QStringLiteral("PPPPPP0003BH0001"), p3own = QStringLiteral("PPPPPP0003000000");
  Add(QStringLiteral("PPPPPP"), p3, QStringLiteral("log.pdf"), QStringLiteral("PDF"), QByteArray("log"));
  Add(QStringLiteral("PPPPPP"), p3own, QStringLiteral("photo.jpg"), QStringLiteral("JPG"), QByteArray("jpg"));
  Add(QStringLiteral("PPPPPP"), QStringLiteral("PPPPPP0030BH0001"), QStringLiteral("other.pdf"), QStringLiteral("PDF"));
  {
    auto tree = TVClass_DocumentsOfObject::CreateRoot();
    tree->PRJID = QStringLiteral("PPPPPP");
    tree->INVID = p3;
    Db->DOCUMENTS_ReadDocumentsOfObject(*tree);
    TVClass_DocumentStructure* s = tree->DocumentStructure();
    TVClass_DocumentStructureNode* folder = s->AddFolder(s->RootNode(), QStringLiteral("Logs"));
    auto* node = s->FindDocument(tree->DocumentItems()->Item(0)->ADC_ID());
    // Moves the document from its first place into the folder. The new node is added first because
    // it takes the document id from the old one, which is freed on the next line and must not be
    // used after that.
    s->AddDocument(folder, node->DocumentID());
    dynamic_cast<TVClass_DocumentStructureNodes*>(node->ParentVardok)->FreeCollectionItem(node);
    Db->DOCUMENTS_HandleStructure(tecmd_update, *tree);
  }
  const QStringList source = Level(Db, QStringLiteral("PPPPPP"), p3);

  TVClass_Database* b = OpenB();
  // Takes id 1 in "b". The copied log.pdf has id 1 in the source, so without this document both
  // ids would be equal and the test could not tell whether the tree was rewritten to the new ids.
  Add(b, QStringLiteral("DBDEF"), QStringLiteral("DATABASE"), QStringLiteral("first"), QStringLiteral("PDF"));
  // Object 3 of PPPPPP becomes object 7 of QQQQQQ, so "PPPPPP0003BH0001" turns into
  // "QQQQQQ0007BH0001". Between two databases the documents keep their GUIDs, which the comparison
  // with the source list checks.
  Db->DOCUMENTS_CopyADCs(*b, QStringLiteral("PPPPPP"), QStringLiteral("QQQQQQ"), 3, 7, 0);
  const QString q7 = QStringLiteral("QQQQQQ0007BH0001");
  EXPECT_EQ(Level(b, QStringLiteral("QQQQQQ"), q7), source);
  EXPECT_EQ(Level(b, QStringLiteral("QQQQQQ"), QStringLiteral("QQQQQQ0007000000")).size(), 1);
  EXPECT_EQ(Count(QStringLiteral("ADC_ADCDATA")), 3) << "the source is untouched";
  // The folder tree came along with the new ids.
  auto copied = TVClass_DocumentsOfObject::CreateRoot();
  copied->PRJID = QStringLiteral("QQQQQQ");
  copied->INVID = q7;
  b->DOCUMENTS_ReadDocumentsOfObject(*copied);
  ASSERT_EQ(copied->DocumentItems()->Count(), 1);
  const qint32 newId = copied->DocumentItems()->Item(0)->ADC_ID();
  EXPECT_GT(newId, 1) << "ids of the destination";
  // The nodes of a tree refer to documents by id. The folder is found under the new id only if the
  // copy replaced the old ids in the tree.
  EXPECT_EQ(copied->GetFullDocumentPath(newId),
            QStringLiteral("\\\\") + GetMsgText(2857) + QStringLiteral("\\Logs\\"));
  std::unique_ptr<TVClass_DocumentItem> data = b->DOCUMENTS_ReadDocumentItem(newId);
  b->DOCUMENTS_ReadDocumentData(*data, true);
  EXPECT_EQ(data->ADC_DATA->Data(), QByteArray("log"));

  // Within one database the copies are new documents.
  Db->DOCUMENTS_CopyADCs(*Db, QStringLiteral("PPPPPP"), QStringLiteral("RRRRRR"), 3, 9, 0);
  const QStringList within = Level(Db, QStringLiteral("RRRRRR"), QStringLiteral("RRRRRR0009BH0001"));
  ASSERT_EQ(within.size(), 1);
  EXPECT_EQ(within.first().section(u'=', 0, 0), QStringLiteral("log.pdf"));
  // The lines have the form name=GUID. The names were just found equal, so a difference here can
  // only lie in the GUID.
  EXPECT_NE(within.first(), source.first());
}

TEST_F(DocumentsOnServer, SynchronisingWithUpdateReplacesOnlyNewerDocumentsAtTheSamePath) {
  const QString p3 = QStringLiteral("PPPPPP0003BH0001"), q7 = QStringLiteral("QQQQQQ0007BH0001");
  TVClass_Database* b = OpenB();
  for (auto [name, old] : {std::pair{"newer.pdf", true}, {"older.pdf", false}}) {
    auto src = TVClass_DocumentItem::CreateRoot();
    auto dst = TVClass_DocumentItem::CreateRoot();
    // The destination copy is dated 45500 in both rounds. The source has 46000 for "newer.pdf" and
    // 45000 for "older.pdf", so it lies once after and once before it. The different texts show
    // later which side won.
    for (auto [item, db, prj, invid, date, text] :
         {std::tuple{src.get(), Db, "PPPPPP", p3, old ? 46000.0 : 45000.0, "source"},
          {dst.get(), b, "QQQQQQ", q7, 45500.0, "destination"}}) {
      item->SetADC_NAME(QLatin1String(name));
      item->SetADC_TYPE(QStringLiteral("PDF"));
      item->SetADCLink_PRJID(QLatin1String(prj));
      item->SetADCLink_INVID(invid);
      item->SetADC_DATETIME(date);
      item->SetData(QByteArray(text));
      item->SetADC_SIZE(qint32(qstrlen(text)));
      db->DOCUMENTS_AddDocument(*item, true);
    }
  }
  // Has no counterpart in the destination. Synchronising may add such a document only with a
  // further option, which is not given below.
  Add(QStringLiteral("PPPPPP"), p3, QStringLiteral("only-in-source.pdf"), QStringLiteral("PDF"));
  // The destination's tree is stored, so both sides lay the documents out alike.
  for (auto [db, prj, invid] : {std::tuple{Db, "PPPPPP", p3}, {b, "QQQQQQ", q7}}) {
    auto set = TVClass_DocumentsOfObject::CreateRoot();
    set->PRJID = QLatin1String(prj);
    set->INVID = invid;
    db->DOCUMENTS_ReadDocumentsOfObject(*set);
    // Synchronising matches documents by their path in the tree. Storing the tree on both sides
    // gives equal names equal paths.
    db->DOCUMENTS_HandleStructure(tecmd_update, *set);
  }
  // The options are bit positions, not masks, so each one is shifted into place before they are
  // joined.
  Db->DOCUMENTS_CopyADCs(*b, QStringLiteral("PPPPPP"), QStringLiteral("QQQQQQ"), 3, 7,
                         (1u << DocumentOption_Synchronize) | (1u << DocumentOption_Update));
  auto set = TVClass_DocumentsOfObject::CreateRoot();
  set->PRJID = QStringLiteral("QQQQQQ");
  set->INVID = q7;
  b->DOCUMENTS_ReadDocumentsOfObject(*set);
  ASSERT_EQ(set->DocumentItems()->Count(), 2) << "nothing added without AddNew";
  for (qint32 i = 0; i < 2; ++i) {
    TVClass_DocumentItem* item = set->DocumentItems()->Item(i);
    b->DOCUMENTS_ReadDocumentData(*item, true);
    EXPECT_EQ(item->ADC_DATA->Data(),
              item->ADC_NAME() == QLatin1String("newer.pdf") ? QByteArray("source") : QByteArray("destination"))
        << item->ADC_NAME().toStdString();
  }
}

// ---- Preparing documents for drawing ---------------------------------------------------

QByteArray Png(qint32 w, qint32 h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  QByteArray bytes;
  QBuffer b(&bytes);
  // The buffer has to be open before the image can be written to it. The picture is a really
  // encoded one, so its size can be read back after it has been through the database.
  b.open(QIODevice::WriteOnly);
  image.save(&b, "PNG");
  return bytes;
}

// Gives null both for an item that was not prepared and for one prepared as something else, such
// as a picture or a map. A result other than null therefore means that an info record is shown in
// place of the content.
const TADCInfo* InfoOf(const TVClass_DocumentItem& AItem) { return dynamic_cast<const TADCInfo*>(AItem.ADC_PRDATA); }

TEST_F(DocumentsOnServer, PreparingTurnsEachTypeIntoItsPreparedObject) {
  // A type the preview does not draw: an info record, no data and no database access.
  auto docx = TVClass_DocumentItem::CreateRoot();
  docx->SetADC_TYPE(QStringLiteral("DOCX"));
  // No document has this id, and reading an unknown id raises an error. Preparing can therefore
  // succeed only if it decides by the type alone.
  docx->SetADC_ID(99);
  Db->DOCUMENTS_ADCPrepare(*docx, 0);
  ASSERT_NE(InfoOf(*docx), nullptr);
  EXPECT_EQ(InfoOf(*docx)->ADC_MsgID, 2861);
  EXPECT_EQ(InfoOf(*docx)->ADC_Info, GetMsgTextFmt(2861, {GetFileTypeDescription(QStringLiteral("DOCX")), GetMsgText(2890)}));
  EXPECT_EQ(docx->ADC_DATA, nullptr);
  // Placeholders and links name themselves; an item made from a URL gets nothing.
  for (const auto& [type, msg] : {std::pair{"NULL", 2920}, std::pair{"ADCL", 2198}}) {
    auto item = TVClass_DocumentItem::CreateRoot();
    item->SetADC_TYPE(QLatin1String(type));
    Db->DOCUMENTS_ADCPrepare(*item, 0);
    ASSERT_NE(InfoOf(*item), nullptr) << type;
    EXPECT_EQ(InfoOf(*item)->ADC_MsgID, msg);
    EXPECT_EQ(InfoOf(*item)->ADC_Info, GetMsgText(msg));
  }
  auto url = TVClass_DocumentItem::CreateRoot();
  url->SetADC_TYPE(QStringLiteral("URL"));
  url->ADC_CreateFromURL = true;
  Db->DOCUMENTS_ADCPrepare(*url, 0);
  EXPECT_EQ(url->ADC_PRDATA, nullptr);

  const QString db = QStringLiteral("DBDEF"), level = QStringLiteral("DATABASE");
  const qint32 vll = Add(db, level, QStringLiteral("list"), QStringLiteral("VLL"));
  const qint32 vgm = Add(db, level, QStringLiteral("map"), QStringLiteral("VGM"), QByteArray("map bytes"));
  // The type is given in lower case on purpose; it has to be prepared like "PNG".
  const qint32 png = Add(db, level, QStringLiteral("photo"), QStringLiteral("png"), Png(40, 10));
  std::unique_ptr<TVClass_DocumentItem> item = Db->DOCUMENTS_ReadDocumentItem(vll);
  Db->DOCUMENTS_ADCPrepare(*item, 0);
  ASSERT_NE(InfoOf(*item), nullptr);
  EXPECT_TRUE(InfoOf(*item)->ADC_Info.contains(GetMsgText(2315)));
  // A map without graphic display: the data are loaded, nothing is prepared.
  item = Db->DOCUMENTS_ReadDocumentItem(vgm);
  // Without the flag AdcPo_GraphicDisplay a map is loaded but not turned into a map object, so
  // even these bytes, which are no map, raise no error.
  Db->DOCUMENTS_ADCPrepare(*item, 0);
  EXPECT_EQ(item->ADC_PRDATA, nullptr);
  ASSERT_NE(item->ADC_DATA, nullptr);
  EXPECT_EQ(item->ADC_DATA->Data(), QByteArray("map bytes"));
  // A picture stored in the database, in a list with a linked metafile.
  LinkFolder();
  auto items = TVClass_DocumentItems::CreateRoot();
  // The item that was read is freed at the end of this statement, so the list entry needs its own
  // copy of the values.
  items->AddItem()->AssignClass(Db->DOCUMENTS_ReadDocumentItem(png).get());
  QFile emf(File(QStringLiteral("drawing.emf")));
  ASSERT_TRUE(emf.open(QIODevice::WriteOnly));
  emf.write(TEmfBuilder(50, 50).Rect(0, 0, 50, 50, 0x0000FF).Bytes());
  // Closing writes out what is still buffered, so that preparing finds the complete file.
  emf.close();
  TVClass_DocumentItem* linked = items->AddItem();
  linked->SetADC_NAME(QStringLiteral("drawing.emf"));
  linked->SetADC_TYPE(QStringLiteral("EMF"));
  linked->SetADC_FILE(emf.fileName());
  Db->DOCUMENTS_PrepareDocumentItemsData(*items, 0);
  qint32 w = 0, h = 0;
  EXPECT_TRUE(items->Item(0)->GetImageSize(w, h));
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 10);
  ASSERT_NE(dynamic_cast<const TVardokMetafile*>(items->Item(1)->ADC_PRDATA), nullptr);
  // Preparing again keeps what is there.
  const TObject* before = items->Item(0)->ADC_PRDATA;
  // An item that already has its prepared object is left alone, whatever the options. The pointer
  // stays the same, so code that holds it is not cut off by a second call.
  Db->DOCUMENTS_ADCPrepare(*items->Item(0), AdcPo_RaiseException);
  EXPECT_EQ(items->Item(0)->ADC_PRDATA, before);
}

TEST_F(DocumentsOnServer, APreparingFailureIsShownInTheInfoRecordAndRaisedOnlyWhenAsked) {
  LinkFolder();
  auto item = TVClass_DocumentItem::CreateRoot();
  // The item is not stored in the database; its id and name are needed only for the text of the
  // message.
  item->SetADC_ID(12);
  item->SetADC_NAME(QStringLiteral("moved.png"));
  item->SetADC_TYPE(QStringLiteral("PNG"));
  item->SetADC_FILE(File(QStringLiteral("moved.png")));
  Db->DOCUMENTS_ADCPrepare(*item, 0);
  ASSERT_NE(InfoOf(*item), nullptr);
  const QStringList lines = InfoOf(*item)->ADC_Info.split(u'\n');
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines.first(), GetMsgTextFmt(2859, {QStringLiteral("moved.png"), 12})) << "newest first";
  EXPECT_TRUE(lines.last().contains(GetMsgTextFmt(3692, {item->ADC_FILE()})));
  // The message id is filled for a known state, such as 2861 for a type that is not drawn. After a
  // failure it is 0 and the text holds the collected messages.
  EXPECT_EQ(InfoOf(*item)->ADC_MsgID, 0);
  // Without this the second call would find the info record of the first, keep it and raise
  // nothing.
  item->UnPrepareData();
  try {
    Db->DOCUMENTS_ADCPrepare(*item, AdcPo_RaiseException);
    ADD_FAILURE();
  } catch (const EVardokError& e) {
    EXPECT_TRUE(HasMessage(e, 3692, {item->ADC_FILE()}));
    EXPECT_TRUE(HasMessage(e, 2859, {QStringLiteral("moved.png"), 12}));
  }
  // Raising does not replace the record: the item still has something to show after the caller has
  // handled the error.
  EXPECT_NE(InfoOf(*item), nullptr);
  // Bytes that are no picture of the type.
  const qint32 id = Add(QStringLiteral("DBDEF"), QStringLiteral("DATABASE"), QStringLiteral("bad"), QStringLiteral("JPG"),
                        QByteArray("no picture"));
  std::unique_ptr<TVClass_DocumentItem> bad = Db->DOCUMENTS_ReadDocumentItem(id);
  Db->DOCUMENTS_ADCPrepare(*bad, 0);
  ASSERT_NE(InfoOf(*bad), nullptr);
  EXPECT_TRUE(InfoOf(*bad)->ADC_Info.contains(GetMsgTextFmt(2816, {QStringLiteral("JPG")})));
}

TEST_F(DocumentsOnServer, ALinkedFileOutsideTheDocumentFoldersIsReadOnNoRoad) {
  LinkFolder();
  QTemporaryDir outside;
  ASSERT_TRUE(outside.isValid());
  const QByteArray png = Png(8, 4);
  for (const QString& file : {File(QStringLiteral("inside.png")), outside.filePath(QStringLiteral("secret.png"))}) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png);
  }
  // Makes "out" in the document folder lead to the outside folder. The path
  // "$FILES$/out/secret.png" then looks as if it lay inside, and only the resolved path tells
  // otherwise.
  ASSERT_TRUE(QFile::link(outside.path(), File(QStringLiteral("out"))));
  const QString db = QStringLiteral("DBDEF"), level = QStringLiteral("DATABASE");
  Add(db, level, QStringLiteral("Inside"), QStringLiteral("PNG"), QByteArray(), QStringLiteral("$FILES$/inside.png"));
  const TADCShowDocumentAnswer inside = Db->DOCUMENTS_ShowDocument(QString(), QStringLiteral("Inside"), true);
  // A linked file is answered with its own path, not with a temporary copy, so the caller must not
  // delete it. For a stored document the flag is true.
  EXPECT_FALSE(inside.DeleteTempFile);
  QFile shown(inside.FileName);
  ASSERT_TRUE(shown.open(QIODevice::ReadOnly)) << inside.FileName.toStdString();
  EXPECT_EQ(shown.readAll(), png);

  // Outside by its own name, by "..", through a link in the folder and through the alias
  // of the database's own folder; an address entry that names a file has no bytes to send
  // either.
  const struct {
    // The outside paths lead to files that were really written, so a failure means refusal and not
    // a missing file. "Climbing" goes up from the "files" folder to the common parent of the two
    // temporary folders and down into the other one.
    const char* Name;
    const char* Type;
    QString File;
  } cases[] = {{"Direct", "PNG", outside.filePath(QStringLiteral("secret.png"))},
               {"Climbing", "PNG", QStringLiteral("$FILES$/../../") + QFileInfo(outside.path()).fileName() +
                                        QStringLiteral("/secret.png")},
               {"Database", "PNG", QStringLiteral("$%DBROOT$/a.db")},
               {"Linked", "PNG", QStringLiteral("$FILES$/out/secret.png")},
               {"Relative", "PNG", QStringLiteral("secret.png")},
               {"Address", "URL", outside.filePath(QStringLiteral("secret.png"))}};
  for (const auto& c : cases) {
    const qint32 id = Add(db, level, QLatin1String(c.Name), QLatin1String(c.Type), QByteArray(), c.File);
    EXPECT_THROW(Db->DOCUMENTS_ShowDocument(QString(), QLatin1String(c.Name), true), EVardokError) << c.Name;
    // The preparing and copying checks below are for linked pictures; an address entry is done
    // once it has been refused above.
    if (QLatin1String(c.Type) == u"URL") continue;
    std::unique_ptr<TVClass_DocumentItem> item = Db->DOCUMENTS_ReadDocumentItem(id);
    ASSERT_NE(item, nullptr);
    // Opened for a layer or a document answer.
    try {
      Db->DOCUMENTS_ADCPrepareOLE(*item, true);
      ADD_FAILURE() << c.Name;
    } catch (const EVardokError& e) {
      // The message carries the name as it was stored, with its alias, and not the path it leads
      // to.
      EXPECT_TRUE(HasMessage(e, 1632, {c.File})) << c.Name;
    }
    // Prepared for a preview or a picture element.
    Db->DOCUMENTS_ADCPrepare(*item, 0);
    // Without the raise option the refusal ends in the info record, and no bytes may have been
    // loaded on the way.
    EXPECT_EQ(item->ADC_DATA, nullptr) << c.Name;
    ASSERT_NE(InfoOf(*item), nullptr) << c.Name;
    EXPECT_TRUE(InfoOf(*item)->ADC_Info.contains(GetMsgTextFmt(1632, {c.File}))) << c.Name;
    // Saved as a copy.
    const QString copy = FDir.filePath(QStringLiteral("copy.png"));
    EXPECT_THROW(Db->DOCUMENTS_SaveAs(*item, copy), EVardokError) << c.Name;
    // The refusal has to come before the target is created, so that not even an empty file is
    // left.
    EXPECT_FALSE(QFile::exists(copy)) << c.Name;
  }
}

TEST_F(DocumentsOnServer, LayoutsAndMapsArePreparedAsTheirDocumentsForDrawing) {
  // The classes come into the program with their libraries.
  ASSERT_NE(TVClass_Graphic::StaticClass(), nullptr);
  ASSERT_NE(TVClass_VORE_Map::StaticClass(), nullptr);
  auto layout = TVClass_Graphic::CreateRoot();
  // This mark decides the document type: the graphic read back further down reports "VLO".
  layout->SetIsLayout(true);
  TVardokStream ls;
  layout->SaveVardokClassToStream(ls);
  auto map = TVClass_VORE_Map::CreateRoot();
  // Any map would do for preparing; the EPSG code is set so that its return through the map info
  // further down shows that the stored map was really loaded.
  map->MapSettings()->SetEPSGCode(25832);
  TVardokStream ms;
  map->SaveVardokClassToStream(ms);
  const QString db = QStringLiteral("DBDEF"), level = QStringLiteral("DATABASE");
  const qint32 vlo = Add(db, level, QStringLiteral("log"), QStringLiteral("VLO"), ls.Data());
  const qint32 vgm = Add(db, level, QStringLiteral("site"), QStringLiteral("VGM"), ms.Data());
  const qint32 bad = Add(db, level, QStringLiteral("broken"), QStringLiteral("VGF"), QByteArray("no graphic"));

  std::unique_ptr<TVClass_DocumentItem> item = Db->DOCUMENTS_ReadDocumentItem(vlo);
  Db->DOCUMENTS_ADCPrepare(*item, 0);
  ASSERT_TRUE(item->IsPreparedVardokGraphic());
  EXPECT_FALSE(item->IsPreparedVOREMap());
  EXPECT_EQ(static_cast<TVClass_Graphic*>(item->PreparedVardok())->GetDocumentType(), QStringLiteral("VLO"));
  QImage canvas(50, 50, QImage::Format_RGB32);
  QPainter p(&canvas);
  QRect dest(0, 0, 50, 50);
  EXPECT_TRUE(item->StrBlt(&p, dest, QRect(), true, true, 96));

  item = Db->DOCUMENTS_ReadDocumentItem(vgm);
  auto mapLayout = TVClass_VORE_MapLayout::CreateRoot();
  // The map info has to exist before preparing, which connects it with the loaded map. Afterwards
  // both refer to the same map object, and the info answers with the EPSG code 25832 that was
  // saved.
  item->VORE_CreateMapInfo(mapLayout.get());
  Db->DOCUMENTS_ADCPrepare(*item, AdcPo_GraphicDisplay);
  ASSERT_TRUE(item->IsPreparedVOREMap());
  EXPECT_EQ(item->ADC_VOREMapInfo->VardokMap(), item->PreparedVardok());
  EXPECT_EQ(item->ADC_VOREMapInfo->PRINT_MapEPSG(), 25832);
  QRect mapRect(0, 0, 50, 50);
  EXPECT_TRUE(item->StrBlt(&p, mapRect, QRect(0, 0, 50, 50), true, true, 96));
  p.end();

  // A graphic whose data do not load leaves no half-built object behind.
  item = Db->DOCUMENTS_ReadDocumentItem(bad);
  Db->DOCUMENTS_ADCPrepare(*item, 0);
  EXPECT_FALSE(item->IsPreparedVardokGraphic());
  ASSERT_NE(InfoOf(*item), nullptr);
  EXPECT_TRUE(InfoOf(*item)->ADC_Info.startsWith(GetMsgTextFmt(2859, {QStringLiteral("broken"), bad})));
  // The item is a temporary that lives until the end of the full expression, long enough for the
  // call. It is read anew because the one above already carries its info record.
  EXPECT_THROW(Db->DOCUMENTS_ADCPrepare(*Db->DOCUMENTS_ReadDocumentItem(bad), AdcPo_RaiseException), EVardokError);
}

TEST_F(DocumentsOnServer, BoreholeImagesKeepTheirCalibrationAndUncalibratedOnesAreDropped) {
  namespace ots = objecttype_structures;
  TVClass_ObjectTypeDefinitions* defs = Db->ObjectTypeDefinitions();
  TV_Vardok* s = defs->JSONExportCoreStructures()->AddClassToCollection(TVClass_TableStructure::StaticClass());
  ots::SetDescriptor(s, QStringLiteral("PICLOG"));
  ots::SetKind(s, 33);
  // Counts the fields from 1 to 6 as they are added. Their order also fixes the positions 0 to 5
  // used below when the values are set, so the two places have to be changed together.
  quint16 n = 0;
  for (const auto& [name, dec] : {std::pair{"ADC_ID", 0}, std::pair{"DEPTHFROM", 2}, std::pair{"DEPTHBOT", 2},
                                  std::pair{"PIXTOP", 0}, std::pair{"PIXBOTTOM", 0}, std::pair{"ANGLE", 0}})
    ots::FieldDefs(s)->AddField(QLatin1String(name), QStringLiteral("N"), 10, quint8(dec), ++n, 0, QLatin1String(name));
  // Ties the type to its table: a document whose description type is "PICTYPE" has its calibration
  // in PICLOG.
  defs->AddObjectType(QStringLiteral("PICTYPE"))->SetCoreTableDescriptors({QStringLiteral("PICLOG")});

  // A calibrated image, one with equal depths, one without a description type.
  const struct {
    const char* Name;
    const char* Desc;
    double Top, Bottom;
  } images[] = {{"calibrated", "PICTYPE", 1.5, 7.25}, {"flat", "PICTYPE", 3, 3}, {"plain", "", 1, 2}};
  auto list = TVClass_DocumentItems::CreateRoot();
  for (const auto& image : images) {
    auto item = TVClass_DocumentItem::CreateRoot();
    item->SetADC_NAME(QLatin1String(image.Name));
    item->SetADC_TYPE(QStringLiteral("PNG"));
    item->SetADC_DESC(QLatin1String(image.Desc));
    item->SetADCLink_PRJID(QStringLiteral("DBDEF"));
    item->SetADCLink_INVID(QStringLiteral("DATABASE"));
    item->SetData(Png(4, 40));
    item->SetADC_SIZE(qint32(item->ADC_DATA->Size()));
    Db->DOCUMENTS_AddDocument(*item, true);
    // Tests the first character, so the empty description type of "plain" skips the block and that
    // document gets no calibration.
    if (*image.Desc) {
      Db->DOCUMENTS_LoadDocumentDescription(*item);
      ASSERT_NE(item->ADC_DESCRecord, nullptr);
      // Column 0 ties the row to its document, so it can be filled only after adding has given out
      // the id.
      item->ADC_DESCRecord->SetValueInt(0, item->ADC_ID());
      item->ADC_DESCRecord->SetValueReal(1, image.Top);
      item->ADC_DESCRecord->SetValueReal(2, image.Bottom);
      item->ADC_DESCRecord->SetValueInt(3, 12);
      item->ADC_DESCRecord->SetValueInt(4, 388);
      item->ADC_DESCRecord->SetValueInt(5, 90);
      Db->DOCUMENTS_HandleDescription(tecmd_update, *item);  // adding made the row
    }
    // The list gets freshly read items without the description record used above, so the
    // calibration checked below has to come from the database.
    list->AddItem()->AssignClass(Db->DOCUMENTS_ReadDocumentItem(item->ADC_ID()).get());
  }
  // Works on the list itself and removes what has no usable calibration: "flat" spans no depth,
  // from 3 to 3, and "plain" has no description. Callers must not keep positions in the list from
  // before this call.
  Db->DOCUMENTS_LoadBoreholeImageDescriptions(*list, QString());
  ASSERT_EQ(list->Count(), 1);
  const TVClass_DocumentItem* kept = list->Item(0);
  EXPECT_EQ(kept->ADC_NAME(), QStringLiteral("calibrated"));
  ASSERT_NE(kept->ADC_PicLogInfo, nullptr);
  EXPECT_EQ(kept->ADC_PicLogInfo->DepthTop, 1.5) << "DEPTHFROM when there is no DEPTHTOP";
  EXPECT_EQ(kept->ADC_PicLogInfo->DepthBottom, 7.25);
  EXPECT_EQ(kept->ADC_PicLogInfo->PixTop, 12);
  EXPECT_EQ(kept->ADC_PicLogInfo->PixBottom, 388);
  EXPECT_EQ(kept->ADC_PicLogInfo->Angle, 90);
  EXPECT_EQ(kept->ADC_PicLogInfo->PixLeft, 0) << "a missing column reads 0";
}

}  // namespace
