// The AGS export method without a database: its TRAN row, the edition by configuration
// name, depth texts, the groups a configuration enables, and the errors of a missing
// configuration or report.

#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "core/ags_lines.h"
#include "framework/config/vardok_config.h"
#include "core/file_utils.h"
#include "core/date_text.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/objects/object_fixture.h"
#include "data/queries/query.h"
#include "data/queries/query_result.h"
#include "ags4_rules.h"
#include "exchange/formats/ags_coordinates.h"
#include "exchange/formats/ags_dictionary.h"
#include "exchange/formats/ags_water_levels.h"
#include "exchange/formats/ags_default_configuration.h"
#include "exchange/formats/ags_export_method.h"
#include "graphics/document/graphic.h"
#include "graphics/document/layout_lists.h"
#include "graphics/elements/quick_view_config.h"
#include "model/dictionaries/id_list.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// Checks the AGS export from its text helpers up to the export method, with no more than a
// temporary folder around it. The fixture writes configurations as layout lists, and the method
// reads its groups back from them. The plain tests feed rows to the steps that work on them: ids
// or coordinates are built first for all objects, then the rows are changed in place and each
// change that loses something is added to a protocol list. GoodAGSFile gives a file without
// problems, from which the cases of the rule checker are made by small changes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Each test gets its own folder, and the user registry is redirected to a file in it. A stored
// choice such as LastUsedConfig, which decides the configuration of a new method, therefore
// reaches neither the next test nor the settings of the user running it.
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
    // With AWithReport false the layouts are still stored, but no report names them. The export
    // then finds the file and fails on the missing report.
    auto list = TVClass_LayoutList::CreateRoot();
    TVClass_LayoutReport* report = AWithReport ? list->Reports()->AddReport(QStringLiteral("AGSExport")) : nullptr;
    auto add = [&](const QString& AComment) {
      auto layout = TVClass_Graphic::CreateRoot();
      // The layout names its group in this comment text as "AGSEXPORT=" and the group's name. It
      // is the one thing that tells the layouts of these configurations apart.
      layout->GetObjectAs<TVClass_GraphicQVConfig>(10)->SetComments(AComment);
      return list->AddLayout(*layout);
    };
    for (const QString& comment : AComments) {
      // The report refers to a layout by the id the list gave it, so the layout has to be added to
      // the list first.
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
  // An empty field keeps its pair of quotes, so the number of fields in a row is preserved. CR LF
  // counts as one break and becomes one blank, just as the single LF does.
  EXPECT_EQ(AGSLine({QStringLiteral("DATA"), QString(), QStringLiteral("clay \"stiff\""),
                     QStringLiteral("sand,\r\nsilty\nwet")}),
            QStringLiteral("\"DATA\",\"\",\"clay \"\"stiff\"\"\",\"sand, silty wet\""));
  // ASCII and the extended characters stay; any other character (one of any plane is one
  // stand-in), a C1 control and a lone surrogate become the stand-in.
  const QChar lone[] = {QChar(0xD800), QChar(u'x'), QChar(0xDC00)};
  EXPECT_EQ(AGSFieldText(QStringLiteral("Ω \U0001F600 ") + QString(lone, 3)), QStringLiteral("? ? ?x?"));
  EXPECT_EQ(AGSFieldText(QStringLiteral("5 µm, 20 °C, grünlich ÿ \u00A0\u0085\u20AC≤")),
            QStringLiteral("5 µm, 20 °C, grünlich ÿ \u00A0???"));
  // Each replaced character is listed once, in the order of its first appearance: Ω occurs twice
  // in the text and once in the list. The middle dot is extended ASCII and is not listed.
  EXPECT_EQ(AGSReplacedCharacters(QStringLiteral("Ω·m ≤ 5 Ω \U0001F4A7 ") + QString(lone, 1)),
            (QStringList{"Ω", "≤", "\U0001F4A7", QString(lone, 1)}));
  EXPECT_EQ(AGSCharacterName(QStringLiteral("Ω")), QStringLiteral("the character \"Ω\" (U+03A9)"));
  EXPECT_EQ(AGSCharacterName(QStringLiteral("\U0001F4A7")), QStringLiteral("the character \"\U0001F4A7\" (U+1F4A7)"));
  EXPECT_EQ(AGSCharacterName(QString(lone, 1)), QStringLiteral("the code U+D800 (no character)"));
  EXPECT_EQ(AGSCharacterName(QStringLiteral("\u0085")), QStringLiteral("the control character U+0085"));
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
  // The two patterns differ on purpose: in Qt "mm" means minutes and the month is "MM", while
  // StrFormatDate is given "mm" for the month.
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
  // The configuration is a global object. The guard frees it also when one of the fatal checks
  // below leaves the test early.
  auto closeConfig = qScopeGuard([] { FreeVardokConfig(); });
  const QString folder = IncludeTrailingPathDelimiter(VardokConfig->ConfigSystem()->ConfigFolder());
  ASSERT_TRUE(QDir().mkpath(folder));
  // Nothing there: the named default, which fails to run later.
  EXPECT_EQ(TVClass_PublicationMethodExportAGS::CreateRoot()->FUsedConfigFile, folder + QStringLiteral("AGSExport.AED"));
  // The order of choice is an own AGSExport.AED, then this default file if it exists, then the
  // name AGSExport.AED without a file. The choice is made when a method is created, so each step
  // below creates a new one.
  WriteDefaultAGSConfiguration(folder + QString::fromUtf16(DefaultAGSConfigurationFileName));
  auto fresh = TVClass_PublicationMethodExportAGS::CreateRoot();
  EXPECT_EQ(fresh->FUsedConfigFile, folder + QString::fromUtf16(DefaultAGSConfigurationFileName));
  EXPECT_EQ(fresh->TRANValue(TVClass_PublicationMethodExportAGS::tran_AGS), QStringLiteral("4.1"));
  // An own "AGSExport.AED" is the default again.
  QFile own(folder + QStringLiteral("AGSExport.AED"));
  // An empty file is enough: creating a method selects the name and does not reject the content.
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
  // One method runs through all the cases, so a 4.1 left over from an earlier case has to be
  // replaced by 4.0 and not merely kept. The match is for "AGSExport_4-1" anywhere in the name and
  // minds the case, which is why the lower-case name gives 4.0.
  auto m = TVClass_PublicationMethodExportAGS::CreateRoot();
  for (const auto& c : cases) {
    m->SetAGSVersion(QString::fromLatin1(c.Name));
    EXPECT_EQ(m->TRANValue(TVClass_PublicationMethodExportAGS::tran_AGS), QString::fromLatin1(c.Edition)) << c.Name;
  }
  // The stored choice of the last configuration decides a new method's edition.
  RegWriteString(QStringLiteral("ChildWindows\\"), QStringLiteral("AGSExport"), QStringLiteral("LastUsedConfig"),
                 QStringLiteral("/cfg/AGSExport_4-1.AED"));
  // The name alone decides: the test writes no such file, and the new method still takes over the
  // stored path and derives its edition from it.
  auto next = TVClass_PublicationMethodExportAGS::CreateRoot();
  EXPECT_EQ(next->FUsedConfigFile, QStringLiteral("/cfg/AGSExport_4-1.AED"));
  EXPECT_EQ(next->TRANValue(TVClass_PublicationMethodExportAGS::tran_AGS), QStringLiteral("4.1"));
}

TEST(AGSDepths, TwoDecimalsRoundedHalfAwayFromZero) {
  const struct {
    double Depth;
    const char* Text;
  } cases[] = {{1.005, "1.01"}, {-0.125, "-0.13"}, {3, "3.00"}, {0, "0.00"}, {12.344, "12.34"}, {2.675, "2.68"}};
  // The values 1.005 and 2.675 lie slightly below their decimal text in binary, so rounding the
  // raw double would give 1.00 and 2.67. The expected 1.01 and 2.68 need rounding by the decimal
  // value. -0.125 is an exact half and goes away from zero to -0.13.
  for (const auto& c : cases) EXPECT_EQ(AGSDepthText(c.Depth), QString::fromLatin1(c.Text)) << c.Depth;
}

TEST_F(AGSExportMethod, TheBlockListHoldsTheFixedGroupsAndThoseOfTheReportsLayouts) {
  auto m = TVClass_PublicationMethodExportAGS::CreateRoot();
  // The comments vary the spelling: blanks around LOCA, stars before SAMP and geol in lower case
  // all end up as the plain name in capitals. DETL and TRAN appear in no layout and are the fixed
  // groups.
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
  // The switch decides whether the list counts at all. ABBR is refused from here on until it is
  // added below, while the lookup itself ignores case.
  m->FUseBlockList = true;
  EXPECT_TRUE(m->IsGroupEnabled(QStringLiteral("loca")));
  EXPECT_FALSE(m->IsGroupEnabled(QStringLiteral("ABBR")));
  m->AddToBlockList(QStringLiteral("**ABBR"));
  EXPECT_TRUE(m->IsGroupEnabled(QStringLiteral("ABBR")));
}

TEST_F(AGSExportMethod, AMissingConfigurationOrReportWritesNoFile) {
  auto query = TVClass_VQQuery::CreateRoot();
  // One object is in the query, so an empty query cannot be the reason that no file appears.
  query->GetQueryResult()->Objects()->AddLocationObject(QStringLiteral("AB12CD"), 1, QStringLiteral("B1"));
  auto m = TVClass_PublicationMethodExportAGS::CreateRoot();
  // Both failing runs share this target, and the check at the end covers them together.
  m->FExportFileName = FDir.filePath(QStringLiteral("out.ags"));

  m->FUsedConfigFile = FDir.filePath(QStringLiteral("none.AED"));
  try {
    m->ExportQueryToAGS(*query, QString(), 0);
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    // The error number tells the two failures apart: 3692 for a configuration file that does not
    // exist, 3304 for a configuration without the report.
    EXPECT_EQ(e.VDError(), 3692);
  }
  // Reading the groups fails on its own as well, so a caller that prepares the list before
  // exporting has to expect the same kind of error.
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
  // The edition is kept in the TRAN row and not derived from FUsedConfigFile when it is read.
  // Assigning the file therefore has to be followed by this call.
  m->SetAGSVersion(file);
  EXPECT_EQ(m->TRANValue(TVClass_PublicationMethodExportAGS::tran_AGS), QStringLiteral("4.1"));
  m->PrepareBlockList();
  EXPECT_EQ(m->BlockList(), (QStringList{"ABBR", "DETL", "GEOL", "LOCA", "PROJ", "SAMP", "TRAN", "TYPE", "UNIT", "WSTG"}));
}

// A file that keeps every rule: each group the default configuration writes, a PA value
// joining two codes, a strike with a reading and a monitoring point with a reading.
QByteArray GoodAGSFile() {
  // The groups depend on each other: CP+RC joins two codes listed in ABBR with the sign given in
  // TRAN_RCON, the WSTD row repeats the key BH 1 and 2.30 of WSTG, and the MOND row repeats BH 1,
  // WL and 0.00 of MONG. The checker's cases look for pieces of this text literally, so a changed
  // value here can leave a case without its fault.
  const char* const lines[] = {
      R"("GROUP","PROJ")", R"("HEADING","PROJ_ID","PROJ_NAME")", R"("UNIT","","")", R"("TYPE","ID","X")",
      R"("DATA","P1","Dam")", "",
      R"("GROUP","TRAN")", R"("HEADING","TRAN_ISNO","TRAN_DATE","TRAN_PROD","TRAN_STAT","TRAN_AGS","TRAN_RECV","TRAN_RCON")",
      R"("UNIT","","yyyy-mm-dd","","","","","")", R"("TYPE","X","DT","X","X","X","X","X")",
      R"("DATA","1","2026-01-02","Lab","Final","4.1","Client","+")", "",
      R"("GROUP","ABBR")", R"("HEADING","ABBR_HDNG","ABBR_CODE","ABBR_DESC")", R"("UNIT","","","")",
      R"("TYPE","X","X","X")", R"("DATA","SAMP_TYPE","B","bulk")", R"("DATA","LOCA_TYPE","CP","cable percussion")",
      R"("DATA","LOCA_TYPE","RC","rotary core")", R"("DATA","MOND_TYPE","WDEP","depth to water")", "",
      R"("GROUP","UNIT")", R"("HEADING","UNIT_UNIT","UNIT_DESC")", R"("UNIT","","")", R"("TYPE","X","X")",
      R"("DATA","m","metre")", R"("DATA","min","minute")", R"("DATA","yyyy-mm-dd","day")",
      R"("DATA","yyyy-mm-ddThh:mm","minute")", R"("DATA","yyyy-mm-ddThh:mm:ss","second")", "",
      R"("GROUP","TYPE")", R"("HEADING","TYPE_TYPE","TYPE_DESC")", R"("UNIT","","")", R"("TYPE","X","X")",
      R"("DATA","0DP","whole number")", R"("DATA","2DP","two decimals")", R"("DATA","DT","date")",
      R"("DATA","ID","identifier")", R"("DATA","PA","in ABBR")", R"("DATA","PU","in UNIT")", R"("DATA","X","text")",
      R"("DATA","XN","text or number")", "",
      R"("GROUP","LOCA")", R"("HEADING","LOCA_ID","LOCA_TYPE","LOCA_STAR")", R"("UNIT","","","yyyy-mm-dd")",
      R"("TYPE","ID","PA","DT")", R"("DATA","BH 1","CP+RC","2026-01-01")", "",
      R"("GROUP","SAMP")", R"("HEADING","LOCA_ID","SAMP_TOP","SAMP_REF","SAMP_TYPE","SAMP_ID")",
      R"("UNIT","","m","","","")", R"("TYPE","ID","2DP","X","PA","ID")", R"("DATA","BH 1","1.50","S1","B","S0001")", "",
      R"("GROUP","WSTG")", R"("HEADING","LOCA_ID","WSTG_DPTH","WSTG_DTIM")", R"("UNIT","","m","yyyy-mm-ddThh:mm")",
      R"("TYPE","ID","2DP","DT")", R"("DATA","BH 1","2.30","2026-01-01T10:00")", "",
      R"("GROUP","WSTD")", R"("HEADING","LOCA_ID","WSTG_DPTH","WSTD_NMIN","WSTD_POST")", R"("UNIT","","m","min","m")",
      R"("TYPE","ID","2DP","0DP","2DP")", R"("DATA","BH 1","2.30","20","1.90")", "",
      R"("GROUP","MONG")", R"("HEADING","LOCA_ID","MONG_ID","MONG_DIS")", R"("UNIT","","","m")",
      R"("TYPE","ID","X","2DP")", R"("DATA","BH 1","WL","0.00")", "",
      R"("GROUP","MOND")",
      R"("HEADING","LOCA_ID","MONG_ID","MONG_DIS","MOND_DTIM","MOND_TYPE","MOND_REF","MOND_RDNG","MOND_UNIT")",
      R"("UNIT","","","m","yyyy-mm-ddThh:mm:ss","","","","")", R"("TYPE","ID","X","2DP","DT","PA","X","XN","PU")",
      R"("DATA","BH 1","WL","0.00","2026-02-01T00:00:00","WDEP","1","1.90","m")"};
  QByteArray file;
  // The last line gets its CR LF too, and no blank line follows it. The case of a missing final
  // line end and WithoutGroup for the last group both build on that.
  for (const char* line : lines) file += QByteArray(line) + "\r\n";
  return file;
}

// The file without one heading of a group, the field gone from every row of the group.
QByteArray WithoutHeading(const QByteArray& AFile, const char* AGroup, const char* AHeading) {
  QStringList out;
  QString group;
  qsizetype column = -1;
  // The text ends with CR LF, so splitting gives an empty last piece, and joining the pieces puts
  // the final line end back.
  for (const QString& line : QString::fromUtf8(AFile).split(QStringLiteral("\r\n"))) {
    QStringList fields;
    // A line that is not a row of quoted fields, such as the blank one between two groups, passes
    // through unchanged.
    if (!AGSFields(line, fields)) {
      out << line;
      continue;
    }
    if (fields.value(0) == u"GROUP") group = fields.value(1);
    // The position found in the HEADING row stays valid for the UNIT, TYPE and DATA rows below it.
    // Any other group's heading sets it back to -1, so nothing is removed there, nor from the
    // GROUP row that comes next.
    if (fields.value(0) == u"HEADING") column = group == QLatin1String(AGroup) ? fields.indexOf(QLatin1String(AHeading)) : -1;
    // Position 0 is the kind of row and -1 means not found, hence the test for more than 0. For
    // MOND_REF the position is 6, counted with "HEADING" as 0, and field 6 goes from all four
    // kinds of row.
    if (group == QLatin1String(AGroup) && column > 0) fields.removeAt(column);
    out << AGSLine(fields);
  }
  return out.join(QStringLiteral("\r\n")).toUtf8();
}

// The file without the rows of one group (and the blank line before it).
QByteArray WithoutGroup(const QByteArray& AFile, const char* AGroup) {
  // The search text starts with the end of the previous row and the blank line. The group must
  // therefore be in the file and must not be its first one.
  const QByteArray start = "\r\n\r\n\"GROUP\",\"" + QByteArray(AGroup) + "\"";
  const qsizetype from = AFile.indexOf(start);
  // Skipping 4 bytes passes the blank line just matched, so the next one found ends this group.
  // The kept remainder brings its own line breaks along. After the last group there is none, and a
  // single CR LF closes the row before.
  const qsizetype to = AFile.indexOf("\r\n\r\n", from + 4);
  return AFile.left(from) + (to < 0 ? QByteArray("\r\n") : AFile.mid(to));
}

TEST(AGSRulesCheck, FindsTheFaultsOfHandWrittenFiles) {
  const QByteArray good = GoodAGSFile();
  EXPECT_EQ(CheckAGS4Rules(good).Problems, QStringList());
  // A complete second PROJ group, appended in one case to show that a repeated group is found even
  // if its rows are correct.
  const QByteArray project = "\"GROUP\",\"PROJ\"\r\n\"HEADING\",\"PROJ_ID\",\"PROJ_NAME\"\r\n\"UNIT\",\"\",\"\"\r\n"
                             "\"TYPE\",\"ID\",\"X\"\r\n\"DATA\",\"P1\",\"Dam\"\r\n";
  // The change is made in a copy, and at each place where the text occurs, so the searched piece
  // has to be long enough to be unique. If it is not found, the file stays good and the case fails
  // because its problem is missing.
  auto replaced = [&](const char* AFrom, const char* ATo) { return QByteArray(good).replace(AFrom, ATo); };
  struct Case {
    QByteArray Bytes;
    const char* Problem;
  };
  // The byte FC alone is no valid UTF-8, whereas CE A9 is Ω and C2 85 the control character
  // U+0085, each in two bytes. In these literals the letter m ends the hexadecimal escape. A
  // letter from a to f in its place would be read as part of the number.
  const Case cases[] = {
      // The file's form.
      {replaced("\r\n\"DATA\",\"P1\"", "\n\"DATA\",\"P1\""), "a line ends without CR LF"},
      {good.chopped(2), "the last line has no CR LF"},
      {replaced("\"Dam\"", "\"D\xFCm\""), "the file is no UTF-8 text"},
      {"\xEF\xBB\xBF" + good, "the file begins with a byte-order mark"},
      // Rule 1: ASCII and the extended characters U+00A0 to U+00FF only.
      {replaced("\"Dam\"", "\"D\xCE\xA9m\""), "rule 1: U+03A9"},
      {replaced("\"Dam\"", "\"D\xE2\x89\xA4m\""), "rule 1: U+2264"},
      {replaced("\"Dam\"", "\"D\xF0\x9F\x92\xA7m\""), "rule 1: U+1F4A7"},
      {replaced("\"Dam\"", "\"D\xC2\x85m\""), "rule 1: U+0085"},
      {replaced("\"Dam\"", "\"D\"am\""), "not a row of quoted fields"},
      {replaced("\"Dam\"", "Dam"), "not a row of quoted fields"},
      {replaced("\"DATA\",\"P1\",\"Dam\"", "\"DATA\",\"P1\",\"Dam\",\"x\""), "DATA has another number of fields"},
      {replaced("\r\n\"DATA\",\"P1\"", "\r\n\r\n\"DATA\",\"P1\""), "a row outside a group"},
      {replaced("\"GROUP\",\"TRAN\"", "\"GROUP\",\"TRAN\",\"X\""), "GROUP has more than the group's name"},
      {good + "\r\n" + project, "PROJ is written more than once"},
      {replaced("\"DATA\",\"P1\",\"Dam\"\r\n", "\"DATA\",\"P1\",\"Dam\"\r\n\"DATA\",\"P2\",\"Weir\"\r\n"),
       "PROJ has not exactly one row"},
      // Groups and headings of the dictionary, in its order, with its units and types.
      {replaced("\"PROJ_NAME\"", "\"PROJ_XX\""), "PROJ.PROJ_XX is not in the 4.1 dictionary"},
      {replaced("\"GROUP\",\"MONG\"", "\"GROUP\",\"MONX\""), "the group MONX is not in the 4.1 dictionary"},
      {replaced("\"GROUP\",\"MONG\"", "\"GROUP\",\"mong\""), "the group name mong is not 4 capitals"},
      {replaced("\"PROJ_NAME\"", "\"PROJ_ID\""), "repeated headings"},
      {replaced("\"HEADING\",\"PROJ_ID\",\"PROJ_NAME\"", "\"HEADING\",\"PROJ_NAME\",\"PROJ_ID\"")
           .replace("\"TYPE\",\"ID\",\"X\"", "\"TYPE\",\"X\",\"ID\"")
           .replace("\"DATA\",\"P1\",\"Dam\"", "\"DATA\",\"Dam\",\"P1\""),
       "PROJ.PROJ_ID stands after a heading it precedes"},
      {replaced("\"TYPE\",\"ID\",\"X\"", "\"TYPE\",\"X\",\"X\""), "PROJ_ID is of type ID, not X"},
      {replaced("\"UNIT\",\"\",\"m\",\"yyyy-mm-ddThh:mm\"", "\"UNIT\",\"\",\"m\",\"yyyy-mm-dd\"")
           .replace("2026-01-01T10:00", "2026-01-01"),
       "WSTG_DTIM has the unit \"yyyy-mm-dd\", not \"yyyy-mm-ddThh:mm\""},
      // Keys, required fields and parents.
      {WithoutHeading(good, "MOND", "MOND_REF"), "MOND.MOND_REF is missing"},
      {WithoutHeading(good, "MOND", "MOND_UNIT"), "MOND.MOND_UNIT is missing"},
      {replaced("\"Lab\"", "\"\""), "TRAN.TRAN_PROD is required but empty"},
      {good + "\"DATA\",\"BH 1\",\"WL\",\"0.00\",\"2026-02-01T00:00:00\",\"WDEP\",\"1\",\"1.80\",\"m\"\r\n",
       "MOND repeats the key BH 1|WL|0.00|2026-02-01T00:00:00|WDEP|1"},
      {replaced("\"2.30\",\"20\"", "\"2.50\",\"20\""), "WSTD of BH 1|2.50 without its WSTG row"},
      {replaced("\"DATA\",\"BH 1\",\"WL\",\"0.00\"\r\n", "\"DATA\",\"BH 2\",\"WL\",\"0.00\"\r\n"),
       "MONG of BH 2 without its LOCA row"},
      {WithoutGroup(good, "MONG"), "MOND without its parent group MONG"},
      // Values of their type, and the lists of codes, units and types.
      {replaced("\"20\",\"1.90\"", "\"20.5\",\"1.90\""), "WSTD.WSTD_NMIN: 20.5 is no 0DP value"},
      {replaced("\"1.50\",\"S1\"", "\"1.5\",\"S1\""), "SAMP.SAMP_TOP: 1.5 is no 2DP value"},
      {replaced("2026-01-01T10:00", "2026-01-01"), "WSTG.WSTG_DTIM: 2026-01-01 is not of the form yyyy-mm-ddThh:mm"},
      {replaced("2026-01-01T10:00", "2026-02-30T10:00"), "WSTG.WSTG_DTIM: 2026-02-30T10:00 is no date"},
      {replaced("2026-01-01T10:00", "2026-01-01T25:00"), "2026-01-01T25:00 is no time of day"},
      {replaced("\"B\",\"S0001\"", "\"U\",\"S0001\""), "the code U of SAMP_TYPE is not listed in ABBR"},
      {replaced("\"CP+RC\"", "\"CP+XX\""), "the code XX of LOCA_TYPE is not listed in ABBR"},
      {replaced("\"DATA\",\"min\",\"minute\"\r\n", ""), "the unit min is not listed in UNIT"},
      {replaced("\"1.90\",\"m\"", "\"1.90\",\"cm\""), "the unit cm is not listed in UNIT"},
      {replaced("\"DATA\",\"XN\",\"text or number\"\r\n", ""), "the type XN is not listed in TYPE"},
      {WithoutGroup(good, "UNIT"), "UNIT is missing"},
  };
  for (const Case& c : cases) {
    const QStringList problems = CheckAGS4Rules(c.Bytes).Problems;
    // The expected text has to occur in exactly one problem. Further problems are allowed, since
    // one change can break several rules at once, and the joined list is printed on failure.
    EXPECT_EQ(problems.filter(QString::fromUtf8(c.Problem)).size(), 1) << c.Problem << ": "
                                                                         << problems.join(u'|').toStdString();
  }
  // Extended ASCII keeps rule 1.
  EXPECT_EQ(CheckAGS4Rules(replaced("\"Dam\"", "\"D\xC3\xBCm \xC2\xB5\xC2\xB0\xC3\xBF\"")).Problems, QStringList());
  // A code listed under another heading is not listed for this one.
  EXPECT_EQ(CheckAGS4Rules(replaced("\"SAMP_TYPE\",\"B\"", "\"GEOL_LEG\",\"B\"")).Problems,
            QStringList{"the code B of SAMP_TYPE is not listed in ABBR"});
}

TEST(AGSValues, EachTypeInItsForm) {
  // For significant figures neither leading zeros nor the closing zero of 120 count, so 0.012 has
  // two and 0.0123 has three. In 1SCI one digit stands before the point and one after, which rules
  // out 12e-3. A time of type T may pass 24 hours, as 30:15:00 does, but needs its seconds.
  const struct {
    const char* Value;
    const char* Type;
    const char* Unit;
    bool Good;
  } cases[] = {
      {"12", "0DP", "", true},           {"-12", "0DP", "", true},         {"12.0", "0DP", "", false},
      {"1.005", "3DP", "", true},        {"1.00", "3DP", "", false},       {"-0.13", "2DP", "", true},
      {"120", "2SF", "", true},          {"0.012", "2SF", "", true},       {"0.0123", "2SF", "", false},
      {"1.2e-3", "1SCI", "", true},      {"12e-3", "1SCI", "", false},     {"2026-01-02", "DT", "yyyy-mm-dd", true},
      {"2026-1-2", "DT", "yyyy-mm-dd", false}, {"2026-01-02T09:30:00", "DT", "yyyy-mm-ddThh:mm:ss", true},
      {"2026-01-02T09:30", "DT", "yyyy-mm-ddThh:mm:ss", false}, {"2026-13-02", "DT", "yyyy-mm-dd", false},
      {"30:15:00", "T", "hh:mm:ss", true},  {"30:15", "T", "hh:mm:ss", false}, {"1e5", "U", "", true},
      {"about 3", "U", "", false},       {"Y", "YN", "", true},            {"maybe", "YN", "", false},
      {"any, \"text\"", "X", "", true},  {"1.9", "XN", "", true},
  };
  // The function returns the description of the problem, and an empty text means that the value
  // fits its type and unit.
  for (const auto& c : cases)
    EXPECT_EQ(AGSValueProblem(QString::fromLatin1(c.Value), QString::fromLatin1(c.Type), QString::fromLatin1(c.Unit))
                  .isEmpty(),
              c.Good)
        << c.Value << " " << c.Type;
}

// The table the export and the check use holds what the published dictionary says; the
// whole table is compared with the dictionary file by scripts/ags-dictionary.py --check.
TEST(AGSDictionary, HoldsThePublishedFacts) {
  // Key and required are independent of each other. TRAN_ISNO is both, WSTG_DPTH is a key but may
  // be empty, TYPE_DESC is required but no key, and TRAN_DLIM is neither.
  const struct {
    const char* Group;
    const char* Heading;
    bool Key, Required;
    const char* Type;
    const char* Unit;
  } headings[] = {
      {"TRAN", "TRAN_ISNO", true, true, "X", ""},         {"TRAN", "TRAN_DLIM", false, false, "X", ""},
      {"TRAN", "TRAN_RCON", false, false, "X", ""},       {"TYPE", "TYPE_DESC", false, true, "X", ""},
      {"WSTG", "WSTG_DPTH", true, false, "2DP", "m"},     {"WSTG", "WSTG_DTIM", false, false, "DT", "yyyy-mm-ddThh:mm"},
      {"WSTD", "WSTD_NMIN", true, false, "0DP", "min"},   {"MOND", "MOND_DTIM", true, false, "DT", "yyyy-mm-ddThh:mm:ss"},
      {"MOND", "MOND_UNIT", false, true, "PU", ""},       {"MOND", "MOND_RDNG", false, false, "XN", ""},
  };
  for (const auto& h : headings) {
    const TAGSDictionaryHeading* known = AGS41Heading(QLatin1String(h.Group), QLatin1String(h.Heading));
    // Ends the test on an unknown heading, because the next line reads through the pointer.
    ASSERT_NE(known, nullptr) << h.Heading;
    EXPECT_EQ(std::tuple(known->Key(), known->Required(), QLatin1String(known->Type), QLatin1String(known->Unit)),
              std::tuple(h.Key, h.Required, QLatin1String(h.Type), QLatin1String(h.Unit)))
        << h.Heading;
  }
  for (const char* absent : {"WSTG_SUB", "WSTG_DEL", "WSTG_DEPW"})
    EXPECT_EQ(AGS41Heading(QStringLiteral("WSTG"), QLatin1String(absent)), nullptr) << absent;
  // WSTD repeats the key headings of its parent, LOCA_ID and WSTG_DPTH, but not the parent's other
  // headings. The time of the strike is therefore known in WSTG only.
  EXPECT_EQ(AGS41Heading(QStringLiteral("WSTD"), QStringLiteral("WSTG_DTIM")), nullptr);
  QStringList wstd;
  // The headings come in the order of the dictionary, the same order that the rule check demands
  // of a file.
  for (const TAGSDictionaryHeading* h : AGS41Headings(QStringLiteral("WSTD"))) wstd << QLatin1String(h->Heading);
  EXPECT_EQ(wstd, (QStringList{"LOCA_ID", "WSTG_DPTH", "WSTD_NMIN", "WSTD_POST", "WSTD_REM", "FILE_FSET"}));
  // A group without a parent has "-" and not an empty text, so code that follows the parents
  // upwards has to stop at that sign.
  for (const auto& [group, parent] : {std::pair{"WSTD", "WSTG"}, std::pair{"MOND", "MONG"}, std::pair{"LOCA", "PROJ"},
                                      std::pair{"TRAN", "-"}})
    EXPECT_EQ(QLatin1String(AGS41Group(QLatin1String(group))->Parent), QLatin1String(parent)) << group;
  EXPECT_EQ(AGS41Group(QStringLiteral("XXXX")), nullptr);
}

TEST(AGSLocationIDs, ARepeatedNameGetsTheFirstFreeSuffixByObjectIdWithAProtocolLine) {
  using L = TAGSLocationIDs::TLocation;
  struct Case {
    QList<L> Objects;
    // The ids of the objects in the order given.
    QStringList IDs;
    qsizetype ProtocolLines;
  };
  // In the second case A002 would become BH01_2, but A003 already has that name of its own, so it
  // gets BH01_3. An empty name is replaced by the object id and reported once. In the cases with
  // two protocol lines one is for the altered character and one for the suffix, because BH and 1
  // with a line break between them collide with "BH 1" only after the change.
  const Case cases[] = {
      {{{"P00001A002", "BH01"}, {"P00001A001", "BH01"}}, {"BH01_2", "BH01"}, 1},
      // Another object's own name is never taken as a suffix.
      {{{"P00001A001", "BH01"}, {"P00001A002", "BH01"}, {"P00001A003", "BH01_2"}}, {"BH01", "BH01_3", "BH01_2"}, 1},
      // The same number in two projects is two objects.
      {{{"P00002A001", "BH01"}, {"P00001A001", "BH01"}}, {"BH01_2", "BH01"}, 1},
      {{{"P00001A001", ""}, {"P00001A002", "BH02"}}, {"P00001A001", "BH02"}, 1},
      {{{"P00001A001", "BH01"}, {"P00001A002", "bh01"}}, {"BH01", "bh01"}, 0},
      // Unique as written, and each change said: a line break is written as a blank, a
      // character the rules do not allow as the stand-in.
      {{{"P00001A001", "BH 1"}, {"P00001A002", "BH\n1"}}, {"BH 1", "BH 1_2"}, 2},
      {{{"P00001A001", "BHΩ1"}, {"P00001A002", "BH?1"}}, {"BH?1", "BH?1_2"}, 2},
      {{{"P00001A001", "BH?1"}, {"P00001A002", "BHΩ1"}, {"P00001A003", "BH?1_2"}}, {"BH?1", "BH?1_3", "BH?1_2"}, 2},
  };
  for (const Case& c : cases) {
    TAGSLocationIDs ids;
    // The objects are handed over together, since a suffix can be chosen only when the names of
    // all the others are known.
    ids.Build(c.Objects);
    QStringList got;
    // Ids are asked for by object id in the order of the input, while the suffixes were given in
    // the order of the object ids. In the first case the first object listed therefore has the
    // suffix.
    for (const L& l : c.Objects) got << ids.ID(l.ObjectID);
    EXPECT_EQ(got, c.IDs);
    EXPECT_EQ(ids.Protocol.size(), c.ProtocolLines) << ids.Protocol.join(u'|').toStdString();
  }
}

TEST(AGSRows, LocationColumnsBecomeTheObjectsIDsAndWhatIsNotWrittenAsStoredIsReported) {
  TAGSLocationIDs ids;
  // Gives BH01 to the first object and BH01_2 to the second, the two ids expected in the rows
  // below.
  ids.Build({{"P00001A001", "BH01"}, {"P00001A002", "BH01"}});
  const QChar lone[] = {QChar(u'a'), QChar(0xDC01)};
  QList<QStringList> rows = {{"GROUP", "SAMP"},
                             {"HEADING", "LOCA_ID", "SAMP_REF", "SAMP_ID"},
                             {"UNIT", "", "", ""},
                             {"TYPE", "ID", "X", "ID"},
                             // A record's id names its object; a text of no object stays.
                             {"DATA", "P00001A002WCH001", "über Ω \U0001F600", "P00001A002WCH001"},
                             {"DATA", "P00001A001BOR000", "top\r\nbottom", QString(lone, 2)},
                             {"DATA", "BH 9", "", ""}};
  QStringList protocol;
  // The rows are changed in place. Their first four are the header, so the data rows checked below
  // start at index 4.
  PrepareAGSRows(rows, ids, protocol);
  // The record id P00001A002WCH001 begins with the object id P00001A002 and becomes BH01_2 in the
  // LOCA_ID column. The same text under SAMP_ID stays, because the column decides and not the
  // content.
  EXPECT_EQ(rows[4], (QStringList{"DATA", "BH01_2", "über Ω \U0001F600", "P00001A002WCH001"}));
  EXPECT_EQ(rows[5][1], QStringLiteral("BH01"));
  EXPECT_EQ(rows[6][1], QStringLiteral("BH 9"));
  // The heading row has to keep the name of the column, since the replacement is meant for DATA
  // rows.
  EXPECT_EQ(rows[1][1], QStringLiteral("LOCA_ID"));
  // "ü" is extended ASCII and stays; each other change is named with its object and field.
  EXPECT_EQ(protocol, (QStringList{"BH01_2, SAMP.SAMP_REF: the character \"Ω\" (U+03A9) is written as \"?\".",
                                   "BH01_2, SAMP.SAMP_REF: the character \"\U0001F600\" (U+1F600) is written as \"?\".",
                                   "BH01, SAMP.SAMP_REF: a line break is written as a blank.",
                                   "BH01, SAMP.SAMP_ID: the code U+DC01 (no character) is written as \"?\"."}));
  // A header row is named by its kind.
  QList<QStringList> units = {{"GROUP", "IRES"}, {"HEADING", "LOCA_ID", "IRES_RES"}, {"UNIT", "", "Ω·m"}, {"TYPE", "ID", "2DP"}};
  // The list is added to and not emptied by the call, so it is cleared before each further group.
  protocol.clear();
  PrepareAGSRows(units, ids, protocol);
  EXPECT_EQ(protocol, QStringList{"UNIT row, IRES.IRES_RES: the character \"Ω\" (U+03A9) is written as \"?\"."});
  // A group without LOCA_ID names the group.
  QList<QStringList> tran = {{"GROUP", "TRAN"}, {"HEADING", "TRAN_PROD"}, {"UNIT", ""}, {"TYPE", "X"}, {"DATA", "Lab\nNorth"}};
  protocol.clear();
  PrepareAGSRows(tran, ids, protocol);
  EXPECT_EQ(protocol, QStringList{"TRAN, TRAN.TRAN_PROD: a line break is written as a blank."});
}

// A number written in the exponent form where the TYPE row says decimals takes its decimals
// where it has 15 digits at most, else it is not written; each is named. A value in the form,
// an exponent in a column of another type and a text that is no number stand as they are.
TEST(AGSRows, AnExponentWhereTheTypeSaysDecimalsIsNamedNeverWritten) {
  // The second case loses its minus sign, as -2.5E-7 rounds to zero and is written 0.00, not
  // -0.00. 1.5E+3 has few enough digits and is written out as 1500. E5 has no digits before its
  // exponent and counts as text.
  const struct {
    const char* Type;
    const char* Value;
    const char* Written;
    const char* Change;  // empty: none
  } cases[] = {
      {"2DP", "1.0E-300", "0.00", "the number 1.0E-300 is written with 2 decimals as 0.00"},
      {"2DP", "-2.5E-7", "0.00", "the number -2.5E-7 is written with 2 decimals as 0.00"},
      {"0DP", "1.5E+3", "1500", "the number 1.5E+3 is written with 0 decimals as 1500"},
      {"3DP", "1.0E+300", "", "the number 1.0E+300 has more digits than a value of 3 decimals holds (15 at most); it is not written"},
      {"2DP", "-1.0E+300", "", "the number -1.0E+300 has more digits than a value of 2 decimals holds (15 at most); it is not written"},
      {"2DP", "12.50", "12.50", ""},
      {"2DP", "E5", "E5", ""},
      {"X", "1.0E+300", "1.0E+300", ""},
      {"2SCI", "1.00E+300", "1.00E+300", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Type) + " " + c.Value);
    QList<QStringList> rows = {{"GROUP", "LOCA"}, {"HEADING", "LOCA_ID", "LOCA_GL"}, {"UNIT", "", "m"}, {"TYPE", "ID", c.Type},
                               {"DATA", "BH 1", c.Value}};
    QStringList protocol;
    // An empty set of ids knows no object, so "BH 1" stays as it is and appears unchanged at the
    // start of the protocol line.
    PrepareAGSRows(rows, TAGSLocationIDs(), protocol);
    EXPECT_EQ(rows[4][2], QLatin1String(c.Written));
    // An empty text for the change stands for no protocol line at all, so an unchanged value must
    // not be reported either.
    EXPECT_EQ(protocol, *c.Change ? QStringList{QStringLiteral("BH 1, LOCA.LOCA_GL: %1.").arg(QLatin1String(c.Change))} : QStringList());
  }
}

TEST(AGSDateTimes, InTheFormOfTheirUnit) {
  // The unit sets the length of the text: 09:05:07 loses its seconds under hh:mm and the whole
  // time under a plain date. A missing time is filled with midnight, but a missing date gives an
  // empty text even if there is a time.
  const struct {
    QDate Date;
    QTime Time;
    const char* Unit;
    const char* Text;
  } cases[] = {
      {QDate(2026, 3, 1), QTime(9, 5, 7), "yyyy-mm-dd", "2026-03-01"},
      {QDate(2026, 3, 1), QTime(9, 5, 7), "yyyy-mm-ddThh:mm", "2026-03-01T09:05"},
      {QDate(2026, 3, 1), QTime(9, 5, 7), "yyyy-mm-ddThh:mm:ss", "2026-03-01T09:05:07"},
      // Stored without a time of day: the day's start.
      {QDate(2026, 3, 1), QTime(), "yyyy-mm-ddThh:mm", "2026-03-01T00:00"},
      {QDate(), QTime(9, 5), "yyyy-mm-ddThh:mm", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AGSDateTimeText(c.Date, c.Time, QLatin1String(c.Unit)), QLatin1String(c.Text)) << c.Unit;
}

// The water readings of a location in the groups of their kind, no key twice, every reading
// written once or named in the protocol.
TEST(AGSWaterLevels, EachReadingInTheGroupOfItsKindWithoutARepeatedKey) {
  using R = TAGSWaterReading;
  const QDate d1(2026, 3, 1), d2(2026, 3, 2), d3(2026, 4, 1);
  // Stands for a reading without a depth. Such a reading fits none of the groups and has to turn
  // up in the protocol.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  using Rows = QList<QStringList>;
  struct Case {
    const char* Name;
    QList<R> Readings;
    // DATA rows of each group, without "DATA".
    std::map<QString, Rows> Groups;
    QStringList Protocol;
  };
  // In the third case the strike is at 10:00 and the reading at 10:20 gives minute 20. The one at
  // 10:20:30 falls into the same minute, would repeat the WSTD key and goes to MOND, as does the
  // one without a time. The strike at 11:00 starts a new count, so 11:05 is minute 5. MOND numbers
  // its readings by date and time, whatever their order in the input, and starts again at 1 for
  // each location.
  const Case cases[] = {
      {"a strike and two readings at one depth on two days",
       {{"BH", 2.3, d1, {}, 1, "encountered"}, {"BH", 1.9, d3, {}, 4, "rest"}, {"BH", 1.9, d2, {}, 4, "rest"}},
       {{"WSTG", {{"BH", "2.30", "2026-03-01T00:00", "encountered"}}},
        {"MONG", {{"BH", "WL", "0.00", "Water levels read in the borehole"}}},
        {"MOND", {{"BH", "WL", "0.00", "2026-03-02T00:00:00", "WDEP", "1", "1.90", "m", "rest"},
                  {"BH", "WL", "0.00", "2026-04-01T00:00:00", "WDEP", "2", "1.90", "m", "rest"}}}},
       {}},
      {"two strikes at one depth: the later one is a reading",
       {{"BH", 2.3, d2, {}, 1, "encountered"}, {"BH", 2.3, d1, {}, 1, "encountered"}},
       {{"WSTG", {{"BH", "2.30", "2026-03-01T00:00", "encountered"}}},
        {"MONG", {{"BH", "WL", "0.00", "Water levels read in the borehole"}}},
        {"MOND", {{"BH", "WL", "0.00", "2026-03-02T00:00:00", "WDEP", "1", "2.30", "m", "encountered"}}}},
       {}},
      {"risen levels with their times are readings of the strike, one per minute",
       {{"BH", 5, d1, QTime(10, 0), 1, "encountered"},
        {"BH", 4.2, d1, QTime(10, 20), 3, "risen"},
        {"BH", 4.1, d1, QTime(10, 20, 30), 3, "risen"},
        {"BH", 4.4, d1, {}, 2, "fallen"},
        {"BH", 3, d1, QTime(11, 0), 1, "encountered"},
        {"BH", 2.9, d1, QTime(11, 5), 2, "fallen"}},
       {{"WSTG", {{"BH", "5.00", "2026-03-01T10:00", "encountered"}, {"BH", "3.00", "2026-03-01T11:00", "encountered"}}},
        {"WSTD", {{"BH", "5.00", "20", "4.20", "risen"}, {"BH", "3.00", "5", "2.90", "fallen"}}},
        {"MONG", {{"BH", "WL", "0.00", "Water levels read in the borehole"}}},
        {"MOND", {{"BH", "WL", "0.00", "2026-03-01T00:00:00", "WDEP", "1", "4.40", "m", "fallen"},
                  {"BH", "WL", "0.00", "2026-03-01T10:20:30", "WDEP", "2", "4.10", "m", "risen"}}}},
       {}},
      {"two locations, a reading without date and one without depth",
       {{"BH 1", 1.5, {}, {}, 4, "rest"}, {"BH 2", 1.5, d1, {}, 4, "rest"}, {"BH 2", nan, d2, {}, 4, "rest"}},
       {{"MONG", {{"BH 1", "WL", "0.00", "Water levels read in the borehole"},
                  {"BH 2", "WL", "0.00", "Water levels read in the borehole"}}},
        {"MOND", {{"BH 1", "WL", "0.00", "", "WDEP", "1", "1.50", "m", "rest"},
                  {"BH 2", "WL", "0.00", "2026-03-01T00:00:00", "WDEP", "1", "1.50", "m", "rest"}}}},
       {"BH 2, water level \"rest\" of 2026-03-02: it has no depth and is not written."}},
  };
  for (const Case& c : cases) {
    QStringList protocol;
    const QList<QList<QStringList>> groups = AGSWaterGroups(c.Readings, protocol);
    // The map compares by group name, so the order of the groups is not checked, but the order of
    // the rows within each group is.
    std::map<QString, Rows> got;
    for (const QList<QStringList>& g : groups) {
      // Four header rows and at least one data row: a group without readings must be left out and
      // not written empty.
      ASSERT_GE(g.size(), 5) << c.Name;
      // The header is the dictionary's.
      EXPECT_EQ(g.mid(0, 4), AGS41GroupHeader(g[0][1], g[1].mid(1))) << c.Name;
      for (const QStringList& row : g.mid(4)) got[g[0][1]] << row.mid(1);
    }
    EXPECT_EQ(got, c.Groups) << c.Name;
    EXPECT_EQ(protocol, c.Protocol) << c.Name;
  }
}

}  // namespace

namespace {

// The LOCA group the default configuration's layout gives, with rows for these objects.
QList<QStringList> LOCARows(const QStringList& AObjects) {
  QList<QStringList> rows = AGS41GroupHeader(QStringLiteral("LOCA"), {"LOCA_ID", "LOCA_TYPE", "LOCA_NATE", "LOCA_NATN", "LOCA_GL"});
  // The suffix makes the cell a record id that begins with the object id, the form in which the
  // rows arrive. The coordinates 1.00 and 2.00 are there to be replaced, while the level 3.00 has
  // to survive and is checked later.
  for (const QString& o : AObjects) rows << QStringList{"DATA", o + QStringLiteral("BOR"), "RC", "1.00", "2.00", "3.00"};
  return rows;
}

}  // namespace

TEST(AGSCoordinates, DegreesMinutesAndSecondsCarryTheirRounding) {
  // The fraction .3064456 times 60 is 18.386736 minutes, and .386736 times 60 is 23.20416 seconds.
  EXPECT_EQ(AGSDegreesMinutesSeconds(51.3064456, 5), QStringLiteral("51:18:23.20416"));
  EXPECT_EQ(AGSDegreesMinutesSeconds(9.4734123, 5), QStringLiteral("9:28:24.28428"));
  // The degrees are zero here, so the sign cannot come from them and has to be written separately.
  EXPECT_EQ(AGSDegreesMinutesSeconds(-0.125, 3), QStringLiteral("-0:07:30.000"));
  // Unrounded this is 1:59:59.99999996. The seconds would round to 60.000, so the carry has to run
  // through the minutes into the degrees.
  EXPECT_EQ(AGSDegreesMinutesSeconds(1.99999999999, 3), QStringLiteral("2:00:00.000"));
  // A value that rounds to zero is written without its sign.
  EXPECT_EQ(AGSDegreesMinutesSeconds(-0.0000000001, 3), QStringLiteral("0:00:00.000"));
}

TEST(AGSCoordinates, OneSystemPerFileWithTheStoredDecimals) {
  const struct {
    const char* Case;
    QList<TAGSStoredPoint> Points;
    // The system expected for the whole file, with 0 for none. In that case the rows get no
    // LOCA_GREF column and ABBR gets no entry.
    qint32 EPSG;
    QStringList Heading;
    QString Type;
    // The coordinate cells of the objects' rows (the file's pair), in object order.
    QList<QStringList> Cells;
    qsizetype ProtocolLines;
  } cases[] = {
      {"one system, the stored decimals kept (at least the dictionary's 2)",
       {{"P00001A001", 500100.5, 5700200.25, 25832}, {"P00001A002", 500101.1234, 5700201, 25832}},
       25832,
       {"LOCA_ID", "LOCA_TYPE", "LOCA_NATE", "LOCA_NATN", "LOCA_GREF", "LOCA_GL"},
       "4DP",
       {{"500100.5000", "5700200.2500", "EPSG:25832"}, {"500101.1234", "5700201.0000", "EPSG:25832"}},
       0},
      {"the majority's system; another is transformed to the millimetre",
       {{"P00001A001", 3500000, 5700000, 31467}, {"P00001A002", 500100, 5700200, 25832}, {"P00001A003", 500200, 5700300, 25832}},
       25832,
       {"LOCA_ID", "LOCA_TYPE", "LOCA_NATE", "LOCA_NATN", "LOCA_GREF", "LOCA_GL"},
       "3DP",
       {{"", "", "EPSG:25832"}, {"500100.000", "5700200.000", "EPSG:25832"}, {"500200.000", "5700300.000", "EPSG:25832"}},
       1},
      {"geographic: latitude and longitude in degrees, minutes and seconds",
       {{"P00001A001", 9.4734123, 51.3064456, 4326}, {"P00001A002", 9.5, 51.25, 4326}, {"P00001A003", 0, 0, 25832}},
       4326,
       {"LOCA_ID", "LOCA_TYPE", "LOCA_NATE", "LOCA_NATN", "LOCA_GREF", "LOCA_GL", "LOCA_LAT", "LOCA_LON"},
       "DMS",
       {{"51:18:23.20416", "9:28:24.28428", "EPSG:4326"}, {"51:15:00.00000", "9:30:00.00000", "EPSG:4326"}, {"", "", ""}},
       0},
      {"no system known: as stored, none named",
       {{"P00001A001", 3512.125, 5801.5, 0}},
       0,
       {"LOCA_ID", "LOCA_TYPE", "LOCA_NATE", "LOCA_NATN", "LOCA_GL"},
       "3DP",
       {{"3512.125", "5801.500"}},
       0},
      {"an object without a system in a file with one, and a code no system has",
       {{"P00001A001", 500100, 5700200, 25832}, {"P00001A002", 500100, 5700200, 0}, {"P00001A003", 1, 2, 999999}},
       25832,
       {"LOCA_ID", "LOCA_TYPE", "LOCA_NATE", "LOCA_NATN", "LOCA_GREF", "LOCA_GL"},
       "2DP",
       {{"500100.00", "5700200.00", "EPSG:25832"}, {"", "", ""}, {"", "", ""}},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TAGSCoordinates coordinates;
    QStringList protocol;
    // Build sees all points before a row is changed, because the system and the number of decimals
    // hold for the whole file.
    coordinates.Build(c.Points, protocol);
    EXPECT_EQ(coordinates.FileEPSG(), c.EPSG);
    EXPECT_EQ(protocol.size(), c.ProtocolLines) << protocol.join(u'|').toStdString();
    QStringList objects;
    for (const TAGSStoredPoint& p : c.Points) objects << p.ObjectID;
    QList<QStringList> rows = LOCARows(objects);
    coordinates.PrepareRows(rows);
    ASSERT_EQ(rows.at(1).mid(1), c.Heading);
    const QStringList& h = rows.at(1);
    const bool geographic = c.Heading.contains(QStringLiteral("LOCA_LAT"));
    const qsizetype first = h.indexOf(geographic ? "LOCA_LAT" : "LOCA_NATE");
    const qsizetype second = h.indexOf(geographic ? "LOCA_LON" : "LOCA_NATN");
    // The column is missing in a file without a system. The index is then -1, and the later test
    // for more than 0 leaves it out of the comparison.
    const qsizetype gref = h.indexOf("LOCA_GREF");
    EXPECT_EQ(rows.at(3).at(first), c.Type);
    EXPECT_EQ(rows.at(3).at(second), c.Type);
    for (qsizetype r = 0; r < c.Cells.size(); ++r) {
      const QStringList& row = rows.at(4 + r);
      ASSERT_EQ(row.size(), h.size());
      QStringList cells = {row.at(first), row.at(second)};
      if (gref > 0) cells << row.at(gref);
      // An empty first cell together with one protocol line marks the transformed object, which is
      // true of the majority case alone. The numbers depend on the transformation used, so their
      // form is checked and not their value.
      if (c.Cells[r].value(0).isEmpty() && r == 0 && c.ProtocolLines == 1) {
        // The transformed one: a number of millimetres, named in the protocol.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d{3}$")).match(cells[0]).hasMatch()) << cells[0].toStdString();
        EXPECT_TRUE(protocol.value(0).contains(QStringLiteral("EPSG:31467"))) << protocol.value(0).toStdString();
        continue;
      }
      EXPECT_EQ(cells, c.Cells[r]);
      // The other pair is another system's: empty; the other cells stand.
      if (geographic) {
        // The two cells joined are empty only if both of them are.
        EXPECT_EQ(row.at(h.indexOf("LOCA_NATE")) + row.at(h.indexOf("LOCA_NATN")), QString());
      }
      EXPECT_EQ(row.at(h.indexOf("LOCA_GL")), QStringLiteral("3.00"));
    }
    // ABBR names the file's system once; TYPE lists the coordinates' type once.
    QList<QStringList> abbr = AGS41GroupHeader(QStringLiteral("ABBR"), {"ABBR_HDNG", "ABBR_CODE", "ABBR_DESC"});
    QList<QStringList> types = AGS41GroupHeader(QStringLiteral("TYPE"), {"TYPE_TYPE", "TYPE_DESC"});
    // The list already has 2DP. For a file whose coordinates are of this type no second row may be
    // added, while 3DP, 4DP or DMS has to be.
    types << QStringList{"DATA", "2DP", "Value; 2 decimal places"};
    coordinates.PrepareRows(abbr);
    // The second call is deliberate: it must find the system already listed and leave the group as
    // it is.
    coordinates.PrepareRows(abbr);
    coordinates.PrepareRows(types);
    if (c.EPSG != 0) {
      // Four header rows and the one entry for the file's system. The description is checked below
      // only for not being empty.
      ASSERT_EQ(abbr.size(), 5);
      EXPECT_EQ(abbr[4].mid(0, 3), (QStringList{"DATA", "LOCA_GREF", "EPSG:" + QString::number(c.EPSG)}));
      EXPECT_FALSE(abbr[4].value(3).isEmpty());
    } else {
      EXPECT_EQ(abbr.size(), 4);
    }
    QStringList listed;
    for (const QStringList& row : types.mid(4)) listed << row.value(1);
    EXPECT_EQ(listed.count(c.Type), 1) << listed.join(u' ').toStdString();
  }
}
