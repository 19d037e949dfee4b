// Save-data steps in jobs run against a real database: rows collected by selecting SQL
// steps written to a new workbook, a second sheet appended to it, a delimited file, an
// Access target that ends the job with its error, and a step with nothing collected.
// The suite runs on SQLite and on the PostgreSQL test server (the kind in
// VARDOK_TEST_SERVER).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "framework/classes/localize_strings.h"
#include "framework/config/vardok_config.h"
#include "core/date_format_settings.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/objects/object_fixture.h"
#include "data/queries/query_model.h"
#include "db_servers/db_server_data_pool.h"
#include "db_servers/db_server_database.h"
#include "db_servers/db_server_kind.h"
#include "core/spreadsheets/excel_adapter.h"
#include "exchange/publication/publication.h"
#include "exchange/publication/publication_method.h"
#include "exchange/publication/publication_method_user_config.h"
#include "exchange/publication/publication_save_data_step.h"
#include "exchange/publication/publication_sql_step.h"
#include "model/database/database_settings.h"
#include "support/csv_reader.h"
#include "model/database/vdo_database.h"

namespace {

const QString kServer = VardokTestServer();
QString S(const char* t) { return QString::fromUtf8(t); }

// Fixture with a two-row LOC_X and a fixed current day. Tests build a job from selecting steps,
// which collect rows in the job, and save steps, which write out what has been collected so far;
// Prepare() must come between building and running.
class SaveDataOnServer : public ::testing::Test {
 protected:
  void SetUp() override {
    object_test::InitRegistry();
    ASSERT_TRUE(FDir.isValid());
    Defs = object_test::MakeDefinitions();
    SetGlobalObjectTypeDefinitions(Defs.get());
    CreateVardokConfig(FDir.path());
    Db = OpenServerDataPool(FServer, Databases);
    ASSERT_NE(Db, nullptr) << "server fixture not running, or the pool did not open";
    Methods = TVClass_PublicationMethods::CreateRoot();
    TVClass_PublicationMethodUserConfig* make = NewMethod();
    AddSQL(make, S("CREATE TABLE LOC_X (N INTEGER, NAME VARCHAR(40), V DOUBLE PRECISION)"));
    AddSQL(make, S("INSERT INTO LOC_X (N, NAME, V) VALUES (1, 'one', 1.5)"));
    AddSQL(make, S("INSERT INTO LOC_X (N, NAME, V) VALUES (2, 'two', 2.25)"));
    // The table is created and filled by one job, which relies on its steps running in the order
    // they were added.
    make->Run();
    double day = 0;
    // Pins the day used in file names to 5 March 2024, so that a test can expect the exact name
    // "wells_20240305.xlsx" whenever it runs.
    ASSERT_TRUE(TryEncodeDateParts(2024, 3, 5, day));
    TVClass_PublicationElementSaveData::SetNowForFileNames(day);
  }

  void TearDown() override {
    // The day is set through a static method and so outlasts the fixture. NAN takes its place, so
    // that later tests in the process don't get the pinned date.
    TVClass_PublicationElementSaveData::SetNowForFileNames(NAN);
    // Jobs first, since they hold Db, then the databases, and the drop of the test database last.
    Methods.reset();
    Databases.reset();
    FServer.Drop();
    FreeVardokConfig();
    SetGlobalObjectTypeDefinitions(nullptr);
  }

  TVClass_PublicationMethodUserConfig* NewMethod() {
    auto* method = Methods->AddClassToCollection<TVClass_PublicationMethodUserConfig>();
    method->Database = Db;
    return method;
  }
  // Rows are collected only with ASelect set; statements that create or fill the table leave it
  // off.
  static void AddSQL(TVClass_PublicationMethodUserConfig* AMethod, const QString& ASQL, bool ASelect = false) {
    auto* step = AMethod->PublicationConfig()->Elements()->AddClassToCollection<TVClass_PublicationElementSQLExecute>();
    step->SetSelectData(ASelect);
    step->GetSQLExecute()->TableNames()->AddTable(QStringLiteral("LOC_X"));
    step->GetSQLExecute()->SQLCommands()->AddCommand(ProviderType_Unknown, ASQL);
  }
  // An empty AFile leaves the step without a name of its own, which the appending step needs. The
  // header type is only a starting value that a test can change through the returned pointer.
  static TVClass_PublicationElementSaveData* AddSave(TVClass_PublicationMethodUserConfig* AMethod, const QString& AFile,
                                                     TExportFileFormat AFormat) {
    auto* step = AMethod->PublicationConfig()->Elements()->AddClassToCollection<TVClass_PublicationElementSaveData>();
    if (!AFile.isEmpty()) step->ExportFileNameLocalizeStrings()->SetupNew(AFile);
    step->SetExportFormat(AFormat);
    step->SetExportHeaderType(meh_Shortname);
    return step;
  }
  // Call it after the steps are fully set up: this is where a save step works out UserFileName
  // from its file name and date setting. Later changes to those settings would not be in the name.
  static void Prepare(TVClass_PublicationMethodUserConfig* AMethod) {
    TVClass_PublicationElements* elements = AMethod->PublicationConfig()->Elements();
    for (qint32 i = 0; i < elements->Count(); ++i) elements->Element(i)->BeforeCreateUserUI();
  }

  // Comes before FServer because the database path is built from it during construction.
  QTemporaryDir FDir;
  TDbServerDatabase FServer{kServer, FDir.filePath(QStringLiteral("pub.db"))};
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_Databases> Databases;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVClass_PublicationMethods> Methods;
};

// The order of the four steps is the point: select, save, select, save. Each save takes the rows
// collected since the previous one, so the second sheet holds one row and not three.
TEST_F(SaveDataOnServer, RowsGoToAWorkbookAndASecondStepAppendsASheet) {
  TVClass_PublicationMethodUserConfig* method = NewMethod();
  AddSQL(method, S("SELECT N, NAME, V FROM LOC_X ORDER BY N"), true);
  // The test never creates the folder "out"; the file can only appear if the saving makes it.
  TVClass_PublicationElementSaveData* first = AddSave(method, FDir.filePath(S("out/wells.xlsx")), meff_Excel);
  first->SetExportFileNameEnhancement(mefne_Date);
  first->ExportWorksheetNameLocalizeStrings()->SetupNew(S("All wells"));
  AddSQL(method, S("SELECT NAME FROM LOC_X WHERE N = 2"), true);
  // Has no file name and appends, so it goes into the workbook the first save step wrote. It
  // therefore must come after that step.
  TVClass_PublicationElementSaveData* second = AddSave(method, QString(), meff_Excel);
  second->SetExcelAppend(true);
  // Sheet indexes start at 0, so 1 is the second sheet, next to "All wells" at 0.
  second->SetExportWorksheetIndex(1);
  second->ExportWorksheetNameLocalizeStrings()->SetupNew(S("Second"));
  Prepare(method);
  const QString file = FDir.filePath(S("out/wells_20240305.xlsx"));
  EXPECT_EQ(first->UserFileName, file);
  EXPECT_FALSE(second->ShowExportFileName());
  method->Run();
  EXPECT_EQ(method->SelectedData(), nullptr);

  TExcelAdapter book;
  book.LoadFromFile(file);
  ASSERT_EQ(book.WorksheetCount(), 2);
  EXPECT_EQ(book.SheetCaption(0), S("All wells"));
  EXPECT_EQ(book.SheetCaption(1), S("Second"));
  book.SetActiveWorksheet(0);
  // Compared in upper case because PostgreSQL folds unquoted column names to lower case, while
  // SQLite returns them as written.
  EXPECT_EQ(book.GetValue(0, 1).toUpper(), S("NAME"));
  EXPECT_EQ(book.GetValue(1, 1), S("one"));
  EXPECT_EQ(book.GetValue(2, 1), S("two"));
  // Stops before the pointer is used. Row 2, column 2 is V of the second record, below the header
  // in row 0.
  ASSERT_NE(book.Cell(2, 2), nullptr);
  EXPECT_EQ(book.Cell(2, 2)->Type, TExcelCellType::Float);
  EXPECT_DOUBLE_EQ(book.Cell(2, 2)->Number, 2.25);
  // One header row and two records.
  EXPECT_EQ(book.RowCount(), 3);
  book.SetActiveWorksheet(1);
  EXPECT_EQ(book.GetValue(1, 0), S("two"));  // only the rows collected after the first save
  EXPECT_EQ(book.RowCount(), 2);
}

TEST_F(SaveDataOnServer, RowsGoToADelimitedFile) {
  TVClass_PublicationMethodUserConfig* method = NewMethod();
  AddSQL(method, S("SELECT N, NAME FROM LOC_X ORDER BY N"), true);
  // The name is given with the ending .txt, but the file is expected as wells.csv: the format
  // decides the ending.
  AddSave(method, FDir.filePath(S("csv/wells.txt")), meff_CSV)->SetExportHeaderType(meh_None);
  Prepare(method);
  method->Run();
  QFile file(FDir.filePath(S("csv/wells.csv")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // UTF-8 with its mark, as every CSV file of the service.
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << bytes.left(20).toHex().constData();
  // Skips the three bytes of the mark. Empty parts are dropped, so a line break after the last row
  // doesn't count as a third line.
  const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(S("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines.at(0).endsWith(S("one")));
  EXPECT_TRUE(lines.at(1).endsWith(S("two")));
  // Placed after the checks that need no outside reader, so these still run and can fail where the
  // reader isn't installed.
  if (const QString missing = csv_reader::MissingReason(); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  // Reads with the locale's list separator, or a semicolon if the locale has none, so the test
  // isn't bound to one regional setting.
  const QList<QStringList> rows = csv_reader::Rows(bytes, LocaleListSeparator().isEmpty() ? QChar(u';') : LocaleListSeparator().at(0));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows.at(0).last(), S("one")) << rows.at(0).join(u'|').toStdString();
  EXPECT_EQ(rows.at(1).last(), S("two"));
}

TEST_F(SaveDataOnServer, AnAccessTargetEndsTheJobWithItsError) {
  TVClass_PublicationMethodUserConfig* method = NewMethod();
  AddSQL(method, S("SELECT N FROM LOC_X"), true);
  // A name without an ending, so the later check looks for wells.mdb, the file an Access export
  // would leave.
  AddSave(method, FDir.filePath(S("acc/wells")), meff_Access);
  Prepare(method);
  // Caught by hand instead of with EXPECT_THROW so that the message can be examined. An exception
  // of another type leaves the test body and is reported by googletest as a failure.
  try {
    method->Run();
    ADD_FAILURE() << "the job reported success";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(e.Message().contains(S("not supported on this platform"))) << e.Message().toStdString();
  }
  EXPECT_FALSE(QFile::exists(FDir.filePath(S("acc/wells.mdb"))));
}

// No step selects anything before the save. The run has to end without an exception, and no
// workbook with only a header may appear.
TEST_F(SaveDataOnServer, NothingCollectedWritesNothing) {
  TVClass_PublicationMethodUserConfig* method = NewMethod();
  AddSave(method, FDir.filePath(S("none/wells.xlsx")), meff_Excel);
  Prepare(method);
  method->Run();
  EXPECT_FALSE(QFile::exists(FDir.filePath(S("none/wells.xlsx"))));
}

}  // namespace
