// The measurement export against a real database: water levels of three measuring
// points, the middle one without records, exported with the object's registry columns
// to one worksheet per point, to one sheet and to delimited text; an Access target ends
// with the gateway's error. The same suite runs on SQLite and on the PostgreSQL test
// server (the kind in VARDOK_TEST_SERVER).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "framework/config/vardok_config.h"
#include "core/number_text.h"
#include "core/process_values.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/object_fixture.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query_result.h"
#include "db_servers/db_server_data_pool.h"
#include "db_servers/db_server_database.h"
#include "db_servers/db_server_kind.h"
#include "core/spreadsheets/excel_adapter.h"
#include "exchange/formats/mes_export_method.h"
#include "objectmanager/publication_node_access.h"
#include "model/database/database_settings.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "../../model/measurements/measurement_fixture.h"
#include "support/csv_reader.h"

// Each test stores boreholes with AddPoint, builds an export with Method, runs Execute and reads
// the written file back to compare cells or rows. SetUp has to come first, because AddPoint writes
// through the database, project and GWL data type it prepares. Points links the two halves:
// AddPoint appends to it, and a replaced publication callback hands the same entries, in that
// order, to the export. The print function here only makes QString values readable in failed
// comparisons.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kServer = VardokTestServer();
const QString kPrj = QStringLiteral("AB12CD");
const QString kBore = QString::fromUtf16(DefaultBoreholeObjectType);

// A failed assertion in SetUp skips the test body but still runs TearDown, so the cleanup has to
// cope with members that were never filled.
class MesExportOnServer : public ::testing::Test {
 protected:
  void SetUp() override {
    object_test::InitRegistry();
    ASSERT_TRUE(FDir.isValid());
    // Execute stores its settings in the user registry. Pointing that at the temporary directory
    // keeps a test run out of the real settings file; TearDown sets the name back to empty.
    SetUserRegistryFileName(FDir.filePath(QStringLiteral("registry.ini")));
    Library = BuildDefaultSystemLibrary();
    SetGlobalObjectTypeDefinitions(Library.ObjectTypeDefinitions.get());
    CreateVardokConfig(FDir.path());
    Db = OpenServerDataPool(FServer, Databases);
    ASSERT_NE(Db, nullptr) << "server fixture not running, or the pool did not open";
    Objects = std::make_unique<TVardokObjectDatabase>(Db);
    Objects->OBJECT_PrepareLinkedObjectTypes(kBore, 1);
    ASSERT_EQ(object_test::CreateProject(*Db, kPrj, QStringLiteral("Levels")), QString());
    // The water levels of the test description, measured at points of type PEG.
    System = MakeTestDescription();
    // The data type goes into the database's own description, not just into System. AddPoint takes
    // the field definitions from there, so the lookup on the next line guards its later
    // dereference.
    ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*System->DATATYPE_ROOT_FindDataType(Q("GWL")), 0, nullptr, nullptr));
    ASSERT_NE(Db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q("GWL")), nullptr);
    // The current callbacks are saved before the change, and the copy replaces MesPoints alone, so
    // the other callbacks stay as they were.
    FSavedAccess = PublicationNodeAccess();
    TPublicationNodeAccess access = FSavedAccess;
    // The lambda reads SinglePoint and Points when the export calls it, so tests may set them
    // after SetUp. It passes raw pointers; ownership stays with Points, which must therefore
    // outlive Execute.
    access.MesPoints = [this](TV_Vardok*, TPublicationMesPoints& APoints) {
      APoints = TPublicationMesPoints();
      APoints.SinglePoint = SinglePoint;
      for (const auto& p : Points) APoints.Points << p.get();
      return true;
    };
    SetPublicationNodeAccess(access);
  }

  // Order matters here. The callback that captures this fixture is taken out first, the object
  // gateway built on Db goes before the pool, and the pool is released before the server database
  // is dropped.
  void TearDown() override {
    SetPublicationNodeAccess(FSavedAccess);
    // The flag is global, so it is cleared here to keep an abort from carrying over into the next
    // test.
    GlobalAbortFlag = false;
    Points.clear();
    System.reset();
    Objects.reset();
    Databases.reset();
    FServer.Drop();
    FreeVardokConfig();
    SetGlobalObjectTypeDefinitions(nullptr);
    SetUserRegistryFileName(QString());
  }

  // A borehole with its measuring point and the water levels (none for an empty list): the
  // point "PEG001", or with AFilter a filter of the borehole from 2.5 to 4 m.
  void AddPoint(qint32 ALoc, const QString& AVisName, std::initializer_list<const char*> ALevels,
                const char* AFilter = nullptr) {
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    o->RUNTIME_InitialisationNewInProject(QString(), kPrj, ALoc, Objects->ObjectTypeDefinitions(), kBore);
    o->GENDATA_SetLongName(QStringLiteral("Borehole %1").arg(ALoc));
    // The ident is project, four-digit location, three-letter type and number: location 1 gives
    // AB12CD0001PEG001. Later code reads the type with mid(10, 3), so a location above 9999 would
    // shift it.
    QString invid = kPrj + QString::number(ALoc).rightJustified(4, u'0') + QStringLiteral("PEG001");
    if (AFilter) {
      TVClass_Table* filters = o->TABLES_TableNeeded(8);
      // This assertion leaves AddPoint only; the calling test goes on.
      ASSERT_NE(filters, nullptr);
      TVClass_Record* r = filters->AppendObjectRecord();
      // For a filter, the ident generated from the object's table replaces the PEG one. The
      // register row, the point and the measurement rows then share it, which is how they can be
      // matched.
      invid = o->TABLES_GetNewInvID(filters);
      r->SetValue(Q("INVID"), invid);
      r->SetValue(Q("INVNAME"), Q(AFilter));
      r->SetValue(Q("INVZBEG"), Q("2.5"));
      r->SetValue(Q("INVZEND"), Q("4"));
      // The filter's investigation type keeps its water levels in the filter register.
      if (!Db->MeasurementDescription()->InvTypes()->FindInvType(invid.mid(10, 3)))
        AddTestInvType(*Db->MeasurementDescription(), invid.mid(10, 3).toLatin1().constData(), mprt_FilReg, {"GWL"});
    }
    auto service = TVClass_DBData_Object::CreateLocal();
    service->OBJECT_LOCREGCmd(*Objects, o.get(), tecmd_insert);
    // The borehole, with its filter row if there is one, is saved before any measurement is
    // inserted.
    service->OBJECT_SaveData(*Objects, o.get(), SaveOpt(slo_CalcUpdateFlags));
    auto point = TVClass_VQResultObject::CreateRoot();
    point->SetObjectType(tmofot_mespoint);
    point->SetObjectIdent(invid);
    point->SetVisName(AVisName);
    Points.push_back(std::move(point));
    // The point has already been added to Points, so an empty list gives the export a point
    // without records rather than no point at all.
    if (ALevels.size() == 0) return;
    const TVClass_MeasurementDataType& gwl = *Db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q("GWL"));
    auto t = TVClass_Table::CreateRoot();
    // The complete field list must be in place before rows are appended, since the values below
    // are set by field index and LEVEL is looked up by name.
    gwl.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(t->FieldDefs(), dtfltp_CompleteTable);
    qint32 day = 1;
    for (const char* level : ALevels) {
      TVClass_Record* r = t->AppendRecord();
      r->SetValue(0, invid);
      r->SetValue(1, invid.mid(10, 3));
      r->SetValue(3, Q("S%1").arg(day));
      // The day counter advances on the date line, so sample name and date agree: the first level
      // gets S1 and 01.02.2024, the second S2 and 02.02.2024. Dates stay valid for up to 29
      // levels.
      r->SetValue(4, Q("%1.02.2024").arg(day++, 2, 10, QChar(u'0')));
      r->SetValue(5, Q("10:00"));
      r->SetValue(t->FindFieldIndex(Q("LEVEL")), Q(level));
    }
    TVardokMeasurementDatabase gateway(Db);
    auto measurements = TVClass_DBData_Measurements::CreateLocal();
    measurements->InsertMesTableData(gateway, gwl, *t, 2393, 1u << msop_NewSMPID);
  }

  // The file name is set for all three targets, so a test chooses the target by format alone.
  // Options not set here, such as worksheets per point or id fields, are left for the test to
  // switch on.
  std::unique_ptr<TVClass_PublicationMethodExportMES> Method(TExportFileFormat AFormat, const QString& AFile) {
    auto m = TVClass_PublicationMethodExportMES::CreateRoot();
    m->Database = Db;
    m->SetDataTypeDescriptor(Q("GWL"));
    m->SetOutputFormat(AFormat);
    m->GetExportOptions_Excel()->SetOutFileName(AFile);
    m->GetExportOptions_Excel()->SetHeaderType(meh_Shortname);
    m->GetExportOptions_Excel()->SetStartExcel(false);
    m->GetExportOptions_CSV()->SetOutFileName(AFile);
    m->GetExportOptions_Access()->SetOutFileName(AFile);
    m->GetExportOptions_Access()->SetTablename(Q("LEVELS"));
    return m;
  }

  // The header row of a worksheet and, per data row, the cells of the named columns.
  static QStringList Column(const TExcelAdapter& ABook, qint32 ASheet, const QString& AHeader) {
    // A missing header returns the marker "<no column>", so a test can tell an absent column from
    // one without values. The search covers the first 64 columns of row 0.
    QStringList values;
    qint32 col = -1;
    for (qint32 c = 0; c < 64; ++c)
      if (ABook.CellText(ASheet, 0, c) == AHeader) col = c;
    if (col < 0) return {QStringLiteral("<no column>")};
    // Reading stops at the first row where both this column and column 0 are empty. A gap in the
    // wanted column is kept as an empty string as long as column 0 has text.
    for (qint32 r = 1; !ABook.CellText(ASheet, r, col).isEmpty() || !ABook.CellText(ASheet, r, 0).isEmpty(); ++r)
      values << ABook.CellText(ASheet, r, col);
    return values;
  }

  QTemporaryDir FDir;
  // FDir must be declared before this member, because its path is used in the initializer.
  TDbServerDatabase FServer{kServer, FDir.filePath(QStringLiteral("mes.db"))};
  TDefaultSystemLibrary Library;
  std::unique_ptr<TVClass_Databases> Databases;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVardokObjectDatabase> Objects;
  std::unique_ptr<TVClass_MeasurementDescription> System;
  std::vector<std::unique_ptr<TVClass_VQResultObject>> Points;
  TPublicationNodeAccess FSavedAccess;
  // Handed to the export with the points; a test sets it before Execute.
  bool SinglePoint = false;
};

TEST_F(MesExportOnServer, OneWorksheetPerPointThatGaveRecordsWithTheObjectColumns) {
  AddPoint(1, Q("Well one"), {"12", "13"});
  AddPoint(2, Q("Well two"), {});
  AddPoint(3, Q("Well three"), {"7"});
  const QString file = FDir.filePath(Q("levels.xlsx"));
  auto m = Method(meff_Excel, file);
  m->GetExportOptions_Excel()->SetMesPointWorkSheets(true);
  m->Execute();
  // Two, zero and one levels make three exported records. The empty point adds no sheet, so index
  // 1 below is Well three.
  EXPECT_EQ(m->FExportCount, 3);
  TExcelAdapter book;
  book.LoadFromFile(file);
  ASSERT_EQ(book.WorksheetCount(), 2);
  EXPECT_EQ(book.SheetCaption(0), Q("Well one"));
  EXPECT_EQ(book.SheetCaption(1), Q("Well three"));
  // The registry's long name stands in every row, by its column; the ids are left out.
  EXPECT_EQ(Column(book, 0, Q("LONGNAME")), (QStringList{"Borehole 1", "Borehole 1"}));
  EXPECT_EQ(Column(book, 1, Q("LONGNAME")), QStringList{"Borehole 3"});
  EXPECT_EQ(Column(book, 0, Q("LEVEL")), (QStringList{"12", "13"}));
  EXPECT_EQ(Column(book, 0, Q("INVID")), QStringList{"<no column>"});
  EXPECT_EQ(Column(book, 0, Q("INVTYPE")), QStringList{"<no column>"});
  // The run's settings are kept for the next method.
  EXPECT_EQ(RegReadString(Q("ChildWindows\\"), Q("MesExport"), Q("DATATYPE"), QString()), Q("GWL"));
}

TEST_F(MesExportOnServer, OneSheetWithOneHeaderAndTheIdsWhenAsked) {
  AddPoint(1, Q("Well one"), {});
  AddPoint(2, Q("Well two"), {"3"});
  AddPoint(3, Q("Well three"), {"4", "5"});
  const QString file = FDir.filePath(Q("levels.xlsx"));
  auto m = Method(meff_Excel, file);
  m->SetExportIdFields(true);
  m->SetExportVisName(true);
  m->Execute();
  // The count is zero, one and two records; without the worksheet option they all land on one
  // sheet.
  EXPECT_EQ(m->FExportCount, 3);
  TExcelAdapter book;
  book.LoadFromFile(file);
  ASSERT_EQ(book.WorksheetCount(), 1);
  // The first point with records writes the header; the display name comes first.
  EXPECT_EQ(book.CellText(0, 0, 0), Q("VISNAME"));
  EXPECT_EQ(Column(book, 0, Q("VISNAME")), (QStringList{"Well two", "Well three", "Well three"}));
  EXPECT_EQ(Column(book, 0, Q("LOCREG_INVID")),
            (QStringList{kPrj + Q("0002BOR000"), kPrj + Q("0003BOR000"), kPrj + Q("0003BOR000")}));
  // With id fields on, each row carries both idents: the borehole's, ending in BOR000, and the
  // measuring point's, ending in PEG001.
  EXPECT_EQ(Column(book, 0, Q("INVID")), (QStringList{kPrj + Q("0002PEG001"), kPrj + Q("0003PEG001"),
                                                       kPrj + Q("0003PEG001")}));
}

TEST_F(MesExportOnServer, AFilterPointGetsItsRegisterRowByColumn) {
  SinglePoint = true;
  AddPoint(4, Q("Filter 7"), {"20", "21"}, "F7");
  const QString file = FDir.filePath(Q("filter.xlsx"));
  auto m = Method(meff_Excel, file);
  m->Execute();
  EXPECT_EQ(m->FExportCount, 2);
  TExcelAdapter book;
  book.LoadFromFile(file);
  // The name and depth limits come from the filter row that AddPoint stored in the borehole, and
  // they repeat for both levels.
  EXPECT_EQ(Column(book, 0, Q("INVNAME")), (QStringList{"F7", "F7"}));
  EXPECT_EQ(Column(book, 0, Q("INVZBEG")), (QStringList{"2.5", "2.5"}));
  EXPECT_EQ(Column(book, 0, Q("INVZEND")), (QStringList{"4", "4"}));
  EXPECT_EQ(Column(book, 0, Q("LONGNAME")), (QStringList{"Borehole 4", "Borehole 4"}));
  EXPECT_EQ(Column(book, 0, Q("LEVEL")), (QStringList{"20", "21"}));
}

TEST_F(MesExportOnServer, DelimitedTextCollectsThePoints) {
  AddPoint(1, Q("Well one"), {"1"});
  AddPoint(2, Q("Well two"), {"2"});
  const QString file = FDir.filePath(Q("levels.csv"));
  auto m = Method(meff_CSV, file);
  m->Execute();
  EXPECT_EQ(m->FExportCount, 2);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // UTF-8 with its mark, as every CSV file of the service.
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << bytes.left(20).toHex().constData();
  // The byte order mark is checked before this skip, so that part is still tested where the CSV
  // reader is unavailable.
  if (const QString missing = csv_reader::MissingReason(); !missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  // The separator follows the locale, with a semicolon when the locale gives none.
  const QList<QStringList> rows = csv_reader::Rows(bytes, LocaleListSeparator().isEmpty() ? QChar(u';') : LocaleListSeparator().at(0));
  // One header plus one row per point makes three; a header repeated for the second point would
  // make four.
  ASSERT_EQ(rows.size(), 3) << bytes.constData();
  const qsizetype name = rows.at(0).indexOf(Q("LONGNAME"));
  ASSERT_GE(name, 0) << rows.at(0).join(u'|').toStdString();
  EXPECT_EQ(rows.at(1).value(name), Q("Borehole 1"));
  EXPECT_EQ(rows.at(2).value(name), Q("Borehole 2"));
}

TEST_F(MesExportOnServer, AnAccessTargetEndsWithTheGatewaysError) {
  AddPoint(1, Q("Well one"), {"1"});
  auto m = Method(meff_Access, FDir.filePath(Q("levels.mdb")));
  try {
    m->Execute();
    // FAIL returns from the test, so the checks after the catch block run only when the expected
    // exception came.
    FAIL() << "an Access export must not end as done";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(e.Message().contains(Q("not supported on this platform"))) << e.Message().toStdString();
  }
  // The error must leave neither counted records nor a file behind.
  EXPECT_EQ(m->FExportCount, 0);
  EXPECT_FALSE(QFile::exists(FDir.filePath(Q("levels.mdb"))));
}

}  // namespace
