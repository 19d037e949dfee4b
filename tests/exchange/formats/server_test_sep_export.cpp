// The SEP1 export against a real database: objects saved through the stored objects,
// written as single files or as one catalogue with its list of parts. Objects of a type
// without a SEP1 filter are skipped and leave a gap in the numbering. The same suite runs
// on SQLite and on the PostgreSQL test server (the kind in VARDOK_TEST_SERVER).

#include "db_servers/db_server_kind.h"
#include "exchange/formats/sep_export_method.h"
#include "exchange/export_server_fixture.h"
#include "framework/persistent/legacy/legacy_exchange.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class SEPExportOnServer : public TExportServerTest {
 protected:
  SEPExportOnServer() : TExportServerTest(VardokTestServer()) {}

  void SetUp() override {
    TExportServerTest::SetUp();
    if (HasFatalFailure()) return;
    // A SEP1 filter for the borehole type only: four leading entries the text skips, then
    // the long name.
    QList<TSEP1FieldSpec> fields = {{1, 1, 0, 0, 8}, {2, 1, 4, 0, 4}, {2, 5, 2, 0, 5}, {2, 7, 4, 0, 6}, {2, 14, 16, 0, 3}};
    const QString folder = FDir.filePath(QStringLiteral("filters"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile f(folder + QStringLiteral("/IMEXFLTR.SYS"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WriteSEP1FilterList({{kBore, fields}}));
    f.close();
    LoadSystemSEP1Filters(folder);
    SaveBorehole(1, QStringLiteral("BH 1"), {});
    Save(NewObject(QStringLiteral("ABC"), 2, QStringLiteral("BH 2")).get());
    SaveBorehole(3, QStringLiteral("BH 3"), {});
  }
  void TearDown() override {
    FreeSystemSEP1Filters();
    TExportServerTest::TearDown();
  }

  TVClass_PublicationMethodExportSEP* NewMethod(TExportSEPType AType, const QString& ADestination) {
    auto* m = Methods->AddClassToCollection<TVClass_PublicationMethodExportSEP>();
    m->Database = Db;
    m->VOMClass = QueryNode();
    m->SetExportType(AType);
    m->FOutputDestination = ADestination;
    m->OnExportProgress = [this](qint32 APos, qint32 AMax, const QString& AText) {
      Progress << QStringLiteral("%1/%2 %3").arg(APos).arg(AMax).arg(AText);
    };
    return m;
  }

  QStringList Progress;
};

TEST_F(SEPExportOnServer, SingleFilesAreNumberedByPositionAndSkipTypesWithoutFilter) {
  TVClass_PublicationMethodExportSEP* m = NewMethod(texpst_SingleFiles, FDir.filePath(QStringLiteral("out_")));
  EXPECT_EQ(m->MethodVUID(), 65);
  m->Run();
  EXPECT_EQ(QDir(FDir.path()).entryList({QStringLiteral("out_*")}, QDir::Files, QDir::Name),
            (QStringList{QStringLiteral("out_00001.HY"), QStringLiteral("out_00003.HY")}));
  // The comment line, then the key: sheet "0000", subject "HY", archive number "0000", record 001.
  const QStringList first = Lines(FDir.filePath(QStringLiteral("out_00001.HY")));
  ASSERT_GE(first.size(), 2);
  EXPECT_TRUE(first[1].startsWith(QStringLiteral("0000HY0000001"))) << first[1].toStdString();
  EXPECT_EQ(Progress.size(), 3);
}

TEST_F(SEPExportOnServer, ACatalogueHoldsTheTextsAndItsListThePartNames) {
  const QString catalogue = FDir.filePath(QStringLiteral("all.sep"));
  TVClass_PublicationMethodExportSEP* m = NewMethod(texpst_Catalog, catalogue);
  m->Run();
  QStringList single1, single3;
  {
    TVClass_PublicationMethodExportSEP* s = NewMethod(texpst_SingleFiles, FDir.filePath(QStringLiteral("one_")));
    s->Run();
    single1 = Lines(FDir.filePath(QStringLiteral("one_00001.HY")));
    single3 = Lines(FDir.filePath(QStringLiteral("one_00003.HY")));
  }
  EXPECT_EQ(Lines(catalogue), single1 + single3);
  EXPECT_EQ(Lines(FDir.filePath(QStringLiteral("all.NHY"))),
            (QStringList{QStringLiteral("00001.HY"), QStringLiteral("00003.HY")}));
}

TEST_F(SEPExportOnServer, CancellingKeepsWhatWasDoneAndTheCatalogueOfIt) {
  const QString catalogue = FDir.filePath(QStringLiteral("part.sep"));
  TVClass_PublicationMethodExportSEP* m = NewMethod(texpst_Catalog, catalogue);
  m->OnExportProgress = [m](qint32 APos, qint32, const QString&) {
    if (APos == 1) m->Cancel = true;
  };
  m->Run();
  EXPECT_EQ(Lines(FDir.filePath(QStringLiteral("part.NHY"))), QStringList{QStringLiteral("00001.HY")});
  EXPECT_FALSE(Lines(catalogue).isEmpty());
}

TEST(SEPPartNames, FiveDigitsAtLeast) {
  EXPECT_EQ(TVClass_PublicationMethodExportSEP::PartName(0), QStringLiteral("00001.HY"));
  EXPECT_EQ(TVClass_PublicationMethodExportSEP::PartName(99998), QStringLiteral("99999.HY"));
  EXPECT_EQ(TVClass_PublicationMethodExportSEP::PartName(99999), QStringLiteral("100000.HY"));
}

}  // namespace
