// The AGS export method without a database: its TRAN row, the edition by configuration
// name, depth texts, the groups a configuration enables, and the errors of a missing
// configuration or report.

#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "core/ags_lines.h"
#include "core/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/date_text.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/objects/object_fixture.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "ags4_rules.h"
#include "exchange/formats/ags_default_configuration.h"
#include "exchange/formats/ags_export_method.h"
#include "graphics/document/graphic.h"
#include "graphics/document/layout_lists.h"
#include "graphics/elements/quick_view_config.h"
#include "model/dictionaries/id_list.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class AGSExportMethod : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { object_test::InitRegistry(); }
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    SetUserRegistryFileName(FDir.filePath(QStringLiteral("registry.ini")));
  }
  void TearDown() override { SetUserRegistryFileName(QString()); }

  // A configuration whose report "AGSExport" lists layouts with these comments, in order;
  // one more layout stays outside the report.
  QString WriteConfiguration(const QString& AName, const QStringList& AComments, bool AWithReport = true) {
    auto list = TVClass_LayoutList::CreateRoot();
    TVClass_LayoutReport* report = AWithReport ? list->Reports()->AddReport(QStringLiteral("AGSExport")) : nullptr;
    auto add = [&](const QString& AComment) {
      auto layout = TVClass_Graphic::CreateRoot();
      layout->GetObjectAs<TVClass_GraphicQVConfig>(10)->SetComments(AComment);
      return list->AddLayout(*layout);
    };
    for (const QString& comment : AComments) {
      const qint32 id = add(comment);
      if (report) report->LayoutIDs()->AddID(id);
    }
    add(QStringLiteral("AGSEXPORT=OUTSIDE"));
    const QString file = FDir.filePath(AName);
    list->SaveToFileExt(file);
    return file;
  }

  QTemporaryDir FDir;
};

TEST(AGSLines, EveryFieldIsQuotedWithInnerQuotesDoubledAndNoLineBreak) {
  EXPECT_EQ(AGSLine({QStringLiteral("DATA"), QString(), QStringLiteral("clay \"stiff\""),
                     QStringLiteral("sand,\r\nsilty\nwet")}),
            QStringLiteral("\"DATA\",\"\",\"clay \"\"stiff\"\"\",\"sand, silty wet\""));
}

TEST_F(AGSExportMethod, ANewMethodHasItsTRANRowAndStartsWithoutChoices) {
  auto m = TVClass_PublicationMethodExportAGS::CreateRoot();
  ASSERT_NE(m->TRANTable(), nullptr);
  EXPECT_EQ(m->TRANTable()->TableDescriptor(), QStringLiteral("TRAN"));
  ASSERT_EQ(m->TRANTable()->GetRecordCount(), 1);
  EXPECT_EQ(m->TRANValue(TVClass_PublicationMethodExportAGS::tran_ISNO), QStringLiteral("0"));
  EXPECT_EQ(m->TRANValue(TVClass_PublicationMethodExportAGS::tran_DLIM), QStringLiteral("|"));
  EXPECT_EQ(m->TRANValue(TVClass_PublicationMethodExportAGS::tran_RCON), QStringLiteral("+"));
  EXPECT_EQ(m->TRANValue(TVClass_PublicationMethodExportAGS::tran_PROD), QString());
  EXPECT_EQ(StrFormatDate(m->TRANTable()->GetRecord(0)->GetValueDate(TVClass_PublicationMethodExportAGS::tran_DATE),
                          QStringLiteral("yyyy-mm-dd")),
            QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
  EXPECT_EQ(m->MethodVUID(), 73);
  EXPECT_EQ(m->FDescriptionItemIndex, -1);
  EXPECT_EQ(m->FExportMode, em_Query);
  // The default configuration is "AGSExport.AED" of the configuration folder: an edition 4.0 name.
  EXPECT_TRUE(m->FUsedConfigFile.endsWith(QStringLiteral("AGSExport.AED")));
  EXPECT_EQ(m->TRANValue(TVClass_PublicationMethodExportAGS::tran_AGS), QStringLiteral("4.0"));
  // A missing configuration cannot run, whatever the description type.
  m->FDescriptionItemIndex = 0;
  EXPECT_FALSE(m->GetExecuteEnabled());
}

TEST_F(AGSExportMethod, ANewInstallationExportsWithItsDefaultConfigurationUntilItHasItsOwn) {
  CreateVardokConfig(FDir.path());
  auto closeConfig = qScopeGuard([] { FreeVardokConfig(); });
  const QString folder = IncludeTrailingPathDelimiter(VardokConfig->ConfigSystem()->ConfigFolder());
  ASSERT_TRUE(QDir().mkpath(folder));
  // Nothing there: the named default, which fails to run later.
  EXPECT_EQ(TVClass_PublicationMethodExportAGS::CreateRoot()->FUsedConfigFile, folder + QStringLiteral("AGSExport.AED"));
  WriteDefaultAGSConfiguration(folder + QString::fromUtf16(DefaultAGSConfigurationFileName));
  auto fresh = TVClass_PublicationMethodExportAGS::CreateRoot();
  EXPECT_EQ(fresh->FUsedConfigFile, folder + QString::fromUtf16(DefaultAGSConfigurationFileName));
  EXPECT_EQ(fresh->TRANValue(TVClass_PublicationMethodExportAGS::tran_AGS), QStringLiteral("4.1"));
  // An own "AGSExport.AED" is the default again.
  QFile own(folder + QStringLiteral("AGSExport.AED"));
  ASSERT_TRUE(own.open(QIODevice::WriteOnly));
  own.close();
  EXPECT_EQ(TVClass_PublicationMethodExportAGS::CreateRoot()->FUsedConfigFile, folder + QStringLiteral("AGSExport.AED"));
}

TEST_F(AGSExportMethod, TheEditionFollowsTheConfigurationName) {
  const struct {
    const char* Name;
    const char* Edition;
  } cases[] = {{"/cfg/AGSExport_4-1.AED", "4.1"}, {"/cfg/MyAGSExport_4-1_client.AED", "4.1"},
               {"/cfg/agsexport_4-1.AED", "4.0"}, {"/cfg/AGSExport_4-0.AED", "4.0"}, {"/cfg/AGSExport.AED", "4.0"}};
  auto m = TVClass_PublicationMethodExportAGS::CreateRoot();
  for (const auto& c : cases) {
    m->SetAGSVersion(QString::fromLatin1(c.Name));
    EXPECT_EQ(m->TRANValue(TVClass_PublicationMethodExportAGS::tran_AGS), QString::fromLatin1(c.Edition)) << c.Name;
  }
  // The stored choice of the last configuration decides a new method's edition.
  RegWriteString(QStringLiteral("ChildWindows\\"), QStringLiteral("AGSExport"), QStringLiteral("LastUsedConfig"),
                 QStringLiteral("/cfg/AGSExport_4-1.AED"));
  auto next = TVClass_PublicationMethodExportAGS::CreateRoot();
  EXPECT_EQ(next->FUsedConfigFile, QStringLiteral("/cfg/AGSExport_4-1.AED"));
  EXPECT_EQ(next->TRANValue(TVClass_PublicationMethodExportAGS::tran_AGS), QStringLiteral("4.1"));
}

TEST(AGSDepths, TwoDecimalsRoundedHalfAwayFromZero) {
  const struct {
    double Depth;
    const char* Text;
  } cases[] = {{1.005, "1.01"}, {-0.125, "-0.13"}, {3, "3.00"}, {0, "0.00"}, {12.344, "12.34"}, {2.675, "2.68"}};
  for (const auto& c : cases) EXPECT_EQ(AGSDepthText(c.Depth), QString::fromLatin1(c.Text)) << c.Depth;
}

TEST_F(AGSExportMethod, TheBlockListHoldsTheFixedGroupsAndThoseOfTheReportsLayouts) {
  auto m = TVClass_PublicationMethodExportAGS::CreateRoot();
  m->FUsedConfigFile = WriteConfiguration(QStringLiteral("AGSExport.AED"),
                                          {QStringLiteral("AGSEXPORT= LOCA "), QStringLiteral("AGSEXPORT=***SAMP"),
                                           QStringLiteral("AGSEXPORT=geol"), QStringLiteral("AUTHOR=me")});
  m->PrepareBlockList();
  // Sorted, case ignored, the outside layout left out; a layout without the comment adds
  // its empty name.
  EXPECT_EQ(m->BlockList(), (QStringList{QString(), QStringLiteral("DETL"), QStringLiteral("GEOL"),
                                         QStringLiteral("LOCA"), QStringLiteral("SAMP"), QStringLiteral("TRAN")}));

  // Without the switch every group is written; with it only listed ones, also as "**" + name.
  EXPECT_TRUE(m->IsGroupEnabled(QStringLiteral("ABBR")));
  m->FUseBlockList = true;
  EXPECT_TRUE(m->IsGroupEnabled(QStringLiteral("loca")));
  EXPECT_FALSE(m->IsGroupEnabled(QStringLiteral("ABBR")));
  m->AddToBlockList(QStringLiteral("**ABBR"));
  EXPECT_TRUE(m->IsGroupEnabled(QStringLiteral("ABBR")));
}

TEST_F(AGSExportMethod, AMissingConfigurationOrReportWritesNoFile) {
  auto query = TVClass_VQQuery::CreateRoot();
  query->GetQueryResult()->Objects()->AddLocationObject(QStringLiteral("AB12CD"), 1, QStringLiteral("B1"));
  auto m = TVClass_PublicationMethodExportAGS::CreateRoot();
  m->FExportFileName = FDir.filePath(QStringLiteral("out.ags"));

  m->FUsedConfigFile = FDir.filePath(QStringLiteral("none.AED"));
  try {
    m->ExportQueryToAGS(*query, QString(), 0);
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 3692);
  }
  EXPECT_THROW(m->PrepareBlockList(), EVardokError);

  m->FUsedConfigFile = WriteConfiguration(QStringLiteral("other.AED"), {QStringLiteral("AGSEXPORT=LOCA")}, false);
  try {
    m->ExportQueryToAGS(*query, QString(), 0);
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 3304);
    EXPECT_TRUE(e.Message().contains(QStringLiteral("AGSExport")));
  }
  EXPECT_FALSE(QFile::exists(m->FExportFileName));
}


TEST_F(AGSExportMethod, TheDefaultConfigurationIsOfEdition41AndNamesItsGroups) {
  const QString file = FDir.filePath(QString::fromUtf16(DefaultAGSConfigurationFileName));
  WriteDefaultAGSConfiguration(file);
  auto m = TVClass_PublicationMethodExportAGS::CreateRoot();
  m->FUsedConfigFile = file;
  m->SetAGSVersion(file);
  EXPECT_EQ(m->TRANValue(TVClass_PublicationMethodExportAGS::tran_AGS), QStringLiteral("4.1"));
  m->PrepareBlockList();
  EXPECT_EQ(m->BlockList(), (QStringList{"ABBR", "DETL", "GEOL", "LOCA", "PROJ", "SAMP", "TRAN", "TYPE", "UNIT", "WSTD", "WSTG"}));
}

TEST(AGSRulesCheck, FindsTheFaultsOfHandWrittenFiles) {
  const QByteArray good =
      "\"GROUP\",\"PROJ\"\r\n\"HEADING\",\"PROJ_ID\"\r\n\"UNIT\",\"\"\r\n\"TYPE\",\"ID\"\r\n\"DATA\",\"P1\"\r\n";
  // Without TRAN, UNIT and TYPE the file breaks only the rules of the required groups.
  EXPECT_EQ(CheckAGS4Rules(good).Problems,
            (QStringList{"TRAN is missing", "UNIT is missing", "TYPE is missing", "the type ID is not listed in TYPE"})) << CheckAGS4Rules(good).Problems.join(u'|').toStdString();
  // A sample of kind "B" (a PA field) and the abbreviation of that kind.
  const QByteArray samples =
      "\"GROUP\",\"SAMP\"\r\n\"HEADING\",\"LOCA_ID\",\"SAMP_TYPE\"\r\n\"UNIT\",\"\",\"\"\r\n"
      "\"TYPE\",\"ID\",\"PA\"\r\n\"DATA\",\"BH 1\",\"B\"\r\n";
  const QByteArray abbr =
      "\"GROUP\",\"ABBR\"\r\n\"HEADING\",\"ABBR_HDNG\",\"ABBR_CODE\",\"ABBR_DESC\"\r\n"
      "\"UNIT\",\"\",\"\",\"\"\r\n\"TYPE\",\"X\",\"X\",\"X\"\r\n\"DATA\",\"SAMP_TYPE\",\"B\",\"bulk\"\r\n";
  const QByteArray tran =
      "\"GROUP\",\"TRAN\"\r\n\"HEADING\",\"TRAN_ISNO\",\"TRAN_DATE\",\"TRAN_PROD\",\"TRAN_STAT\",\"TRAN_AGS\","
      "\"TRAN_RECV\",\"TRAN_DLIM\",\"TRAN_RCON\"\r\n\"UNIT\",\"\",\"yyyy-mm-dd\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
      "\"TYPE\",\"X\",\"DT\",\"X\",\"X\",\"X\",\"X\",\"X\",\"X\"\r\n"
      "\"DATA\",\"1\",\"2026-01-02\",\"Lab\",\"Final\",\"4.1\",\"Client\",\"|\",\"+\"\r\n";
  const QByteArray water =
      "\"GROUP\",\"WSTD\"\r\n\"HEADING\",\"LOCA_ID\",\"WSTG_DPTH\",\"WSTG_DTIM\",\"WSTD_NMIN\"\r\n"
      "\"UNIT\",\"\",\"m\",\"yyyy-mm-dd\",\"min\"\r\n\"TYPE\",\"ID\",\"2DP\",\"DT\",\"0DP\"\r\n"
      "\"DATA\",\"BH 1\",\"1.50\",\"2026-01-02\",\"0\"\r\n";
  struct Case {
    QByteArray Bytes;
    const char* Problem;
  };
  const Case cases[] = {
      {QByteArray(good).replace("\r\n\"DATA\"", "\n\"DATA\""), "a line ends without CR LF"},
      {QByteArray(good).replace("\"P1\"", "\"P\"1\""), "not a row of quoted fields"},
      {QByteArray(good).replace("\"P1\"", "P1"), "not a row of quoted fields"},
      {QByteArray(good).replace("\"PROJ_ID\"", "\"PROJ_ID\",\"PROJ_ID\""), "repeated headings"},
      {QByteArray(good).replace("\"PROJ_ID\"", "\"PROJ_XX\""), "PROJ.PROJ_XX is not in the 4.1 dictionary"},
      {QByteArray(good).replace("\"TYPE\",\"ID\"", "\"TYPE\",\"X\""), "PROJ_ID is of type ID, not X"},
      {QByteArray(good).replace("\"DATA\",\"P1\"", "\"DATA\",\"P1\",\"x\""), "DATA has another number of fields"},
      {QByteArray(good).replace("\"UNIT\",\"\"", "\"UNIT\",\"m\""), "the unit m is not listed in UNIT"},
      {QByteArray(good) + "\r\n" + good, "PROJ is written more than once"},
      {QByteArray(good).replace("\"DATA\",\"P1\"\r\n", "\r\n\"DATA\",\"P1\"\r\n"), "a row outside a group"},
      {QByteArray(good) + "\r\n" + samples, "the code B of SAMP_TYPE is not listed in ABBR"},
      {QByteArray(good) + "\r\n" + samples, "SAMP of BH 1 without its LOCA row"},
      {QByteArray(good) + "\r\n" + samples + "\r\n" + abbr + "\"DATA\",\"SAMP_TYPE\",\"B\",\"bulk\"\r\n",
       "ABBR lists SAMP_TYPE B twice"},
      {QByteArray(good) + "\r\n" + samples, "SAMP.SAMP_TOP is missing"},
      {QByteArray(good).replace("\"PROJ_ID\"", "\"PROJ_NAME\",\"PROJ_ID\"")
           .replace("\"UNIT\",\"\"", "\"UNIT\",\"\",\"\"")
           .replace("\"TYPE\",\"ID\"", "\"TYPE\",\"X\",\"ID\"")
           .replace("\"P1\"", "\"Dam\",\"P1\""),
       "PROJ.PROJ_ID stands after a heading it precedes"},
      {QByteArray(good).replace("\"DATA\",\"P1\"", "\"DATA\",\"\""), "PROJ.PROJ_ID is required but empty"},
      {QByteArray(good) + "\"DATA\",\"P1\"\r\n", "PROJ repeats the key P1"},
      {QByteArray(good) + "\r\n" + QByteArray(tran).replace("\"Lab\"", "\"\""), "TRAN.TRAN_PROD is required but empty"},
      {QByteArray(good) + "\r\n" + QByteArray(water).replace("\"0\"", "\"0.5\""), "0.5 is no 0DP value"},
  };
  EXPECT_EQ(CheckAGS4Rules(QByteArray(good) + "\r\n" + tran).Problems.filter("TRAN."), QStringList());
  EXPECT_EQ(CheckAGS4Rules(QByteArray(good) + "\r\n" + water).Problems.filter("WSTD"),
            QStringList{"WSTD of BH 1 without its LOCA row"});
  // A code listed under its heading is known; the same code under another heading is not.
  EXPECT_EQ(CheckAGS4Rules(QByteArray(good) + "\r\n" + samples + "\r\n" + abbr).Problems.filter("ABBR"),
            QStringList());
  EXPECT_EQ(CheckAGS4Rules(QByteArray(good) + "\r\n" + samples + "\r\n" + QByteArray(abbr).replace("SAMP_TYPE", "GEOL_LEG"))
                .Problems.filter("ABBR"),
            QStringList{"the code B of SAMP_TYPE is not listed in ABBR"});
  for (const Case& c : cases) {
    const QStringList problems = CheckAGS4Rules(c.Bytes).Problems;
    EXPECT_TRUE(problems.filter(QString::fromLatin1(c.Problem)).size() == 1) << c.Problem << ": "
                                                                              << problems.join(u'|').toStdString();
  }
}

TEST(AGSLocationIDs, ARepeatedNameGetsTheFirstFreeSuffixByObjectIdWithAProtocolLine) {
  using L = TAGSLocationIDs::TLocation;
  struct Case {
    QList<L> Objects;
    // The ids of the objects in the order given.
    QStringList IDs;
    qsizetype ProtocolLines;
  };
  const Case cases[] = {
      {{{"P00001A002", "BH01"}, {"P00001A001", "BH01"}}, {"BH01_2", "BH01"}, 1},
      // Another object's own name is never taken as a suffix.
      {{{"P00001A001", "BH01"}, {"P00001A002", "BH01"}, {"P00001A003", "BH01_2"}}, {"BH01", "BH01_3", "BH01_2"}, 1},
      // The same number in two projects is two objects.
      {{{"P00002A001", "BH01"}, {"P00001A001", "BH01"}}, {"BH01_2", "BH01"}, 1},
      {{{"P00001A001", ""}, {"P00001A002", "BH02"}}, {"P00001A001", "BH02"}, 1},
      {{{"P00001A001", "BH01"}, {"P00001A002", "bh01"}}, {"BH01", "bh01"}, 0},
  };
  for (const Case& c : cases) {
    TAGSLocationIDs ids;
    ids.Build(c.Objects);
    QStringList got;
    for (const L& l : c.Objects) got << ids.ID(l.ObjectID);
    EXPECT_EQ(got, c.IDs);
    EXPECT_EQ(ids.Protocol.size(), c.ProtocolLines) << ids.Protocol.join(u'|').toStdString();
  }
}

TEST(AGSRows, LocationColumnsBecomeTheObjectsIDsAndLostCharactersAreReported) {
  TAGSLocationIDs ids;
  ids.Build({{"P00001A001", "BH01"}, {"P00001A002", "BH01"}});
  QList<QStringList> rows = {{"GROUP", "SAMP"},
                             {"HEADING", "LOCA_ID", "SAMP_REF", "SAMP_ID"},
                             {"UNIT", "", "", ""},
                             {"TYPE", "ID", "X", "ID"},
                             // A record's id names its object; a text of no object stays.
                             {"DATA", "P00001A002WCH001", "über Ω", "P00001A002WCH001"},
                             {"DATA", "P00001A001BOR000", "\U0001F600 Ω", ""},
                             {"DATA", "BH 9", "", ""}};
  QStringList protocol;
  PrepareAGSRows(rows, ids, protocol);
  EXPECT_EQ(rows[4], (QStringList{"DATA", "BH01_2", "über Ω", "P00001A002WCH001"}));
  EXPECT_EQ(rows[5][1], QStringLiteral("BH01"));
  EXPECT_EQ(rows[6][1], QStringLiteral("BH 9"));
  EXPECT_EQ(rows[1][1], QStringLiteral("LOCA_ID"));
  EXPECT_EQ(protocol, (QStringList{"BH01_2, SAMP.SAMP_REF: the character \"Ω\" (U+03A9) is not in the file's code page.",
                                   "BH01, SAMP.SAMP_REF: the character \"\U0001F600\" (U+1F600) is not in the file's "
                                   "code page.",
                                   "BH01, SAMP.SAMP_REF: the character \"Ω\" (U+03A9) is not in the file's code page."}));
  // A group without LOCA_ID names the group.
  QList<QStringList> tran = {{"GROUP", "TRAN"}, {"HEADING", "TRAN_PROD"}, {"UNIT", ""}, {"TYPE", "X"}, {"DATA", "Ω"}};
  protocol.clear();
  PrepareAGSRows(tran, ids, protocol);
  EXPECT_EQ(protocol, QStringList{"TRAN, TRAN.TRAN_PROD: the character \"Ω\" (U+03A9) is not in the file's code page."});
}

}  // namespace
