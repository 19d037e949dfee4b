// The AGS export against a real database: boreholes with ground descriptions saved
// through the stored objects, a configuration layout list written by the layout list
// itself, and the written transfer file read back line by line. The same suite runs on
// SQLite and on the PostgreSQL test server (the kind in VARDOK_TEST_SERVER).

#include <QScopeGuard>

#include "ags4_rules.h"

#include "core/messages.h"
#include "db_servers/db_server_kind.h"
#include "exchange/formats/ags_default_configuration.h"
#include "exchange/formats/ags_export_method.h"
#include "exchange/export_server_fixture.h"
#include "graphics/document/graphic.h"
#include "graphics/document/layout_lists.h"
#include "graphics/elements/quick_view_config.h"
#include "model/dictionaries/id_list.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class AGSExportOnServer : public TExportServerTest {
 protected:
  AGSExportOnServer() : TExportServerTest(VardokTestServer()) {}

  // A configuration whose report "AGSExport" lists layouts with these comments.
  QString WriteConfiguration(const QString& AName, const QStringList& AComments) {
    auto list = TVClass_LayoutList::CreateRoot();
    TVClass_LayoutReport* report = list->Reports()->AddReport(QStringLiteral("AGSExport"));
    for (const QString& comment : AComments) {
      auto layout = TVClass_Graphic::CreateRoot();
      layout->GetObjectAs<TVClass_GraphicQVConfig>(10)->SetComments(comment);
      report->LayoutIDs()->AddID(list->AddLayout(*layout));
    }
    const QString file = FDir.filePath(AName);
    list->SaveToFileExt(file);
    return file;
  }

  TVClass_PublicationMethodExportAGS* NewMethod(TV_Vardok* ANode, const QString& AConfig) {
    auto* m = Methods->AddClassToCollection<TVClass_PublicationMethodExportAGS>();
    m->Database = Db;
    m->VOMClass = ANode;
    m->InitMethod();
    m->FUsedConfigFile = AConfig;
    m->SetAGSVersion(AConfig);
    m->FDescriptionItemIndex = 0;
    m->FDescriptionTypeDesc = QString::fromUtf16(DefaultGroundDescriptionDescriptor);
    m->FExportFileName = FDir.filePath(QStringLiteral("out.ags"));
    return m;
  }
};

// Rows of the borehole's layer table (base depth, description) and of its samples (top,
// base, name, kind); the samples' investigation ids are collected in AInvids.
struct TLayerRow {
  const char* Depth;
  const char* Description;
};
struct TSampleRow {
  const char* Top;
  const char* Base;
  const char* Name;
  const char* Kind;
};
std::function<void(TVClass_VardokObject&)> LayersAndSamples(std::vector<TLayerRow> ALayers,
                                                            std::vector<TSampleRow> ASamples, QStringList& AInvids) {
  return [=, &AInvids](TVClass_VardokObject& AObject) {
    TVClass_Table* layers = AObject.TABLES_TableNeeded(QStringLiteral("BORELAY"));
    ASSERT_NE(layers, nullptr);
    for (const TLayerRow& l : ALayers) {
      TVClass_Record* r = layers->AppendObjectRecord();
      r->SetValue(QStringLiteral("DEPTH"), QString::fromUtf8(l.Depth));
      r->SetValue(QStringLiteral("LAYDESC"), QString::fromUtf8(l.Description));
    }
    TVClass_Table* samples = AObject.TABLES_TableNeeded(QStringLiteral("BORESMP"));
    ASSERT_NE(samples, nullptr);
    for (const TSampleRow& s : ASamples) {
      TVClass_Record* r = samples->AppendObjectRecord();
      AInvids << AObject.TABLES_GetNewInvID(samples);
      r->SetValue(QStringLiteral("INVID"), AInvids.last());
      r->SetValue(QStringLiteral("INVZBEG"), QString::fromUtf8(s.Top));
      r->SetValue(QStringLiteral("INVZEND"), QString::fromUtf8(s.Base));
      r->SetValue(QStringLiteral("INVNAME"), QString::fromUtf8(s.Name));
      r->SetValue(QStringLiteral("SMPKIND"), QString::fromUtf8(s.Kind));
    }
  };
}

const QStringList kDETLHead = {
    "\"GROUP\",\"DETL\"", "\"HEADING\",\"LOCA_ID\",\"DETL_TOP\",\"DETL_BASE\",\"DETL_DESC\"",
    "\"UNIT\",\"\",\"m\",\"m\",\"\"", "\"TYPE\",\"ID\",\"2DP\",\"2DP\",\"X\""};

TEST_F(AGSExportOnServer, AQueryNodeWritesTRANThenTheLayerDescriptionsOfEveryObject) {
  SaveBorehole(1, QStringLiteral("BH 1"),
               {{1.005, {{"sand \"fine\",\r\nsilty"}}}, {4.25, {{"gravel"}, {"peat lens", true, 2.5}}}});
  SaveBorehole(2, QStringLiteral("BH 2"), {{3, {}}});  // layers without sub-layers give no rows
  TExportQueryNode* node = QueryNode();
  TVClass_PublicationMethodExportAGS* m =
      NewMethod(node, WriteConfiguration(QStringLiteral("AGSExport_4-1.AED"), {QStringLiteral("AGSEXPORT=detl")}));
  m->SetTRANValue(TVClass_PublicationMethodExportAGS::tran_PROD, QStringLiteral("Lab \"North\""));
  EXPECT_EQ(m->FExportMode, em_Query);
  m->Run();

  const QStringList lines = Lines(m->FExportFileName);
  ASSERT_GE(lines.size(), 6);
  EXPECT_EQ(lines[0], QStringLiteral("\"GROUP\",\"TRAN\""));
  EXPECT_EQ(lines[1], QStringLiteral("\"HEADING\",\"TRAN_ISNO\",\"TRAN_DATE\",\"TRAN_PROD\",\"TRAN_STAT\",\"TRAN_DESC\","
                                     "\"TRAN_AGS\",\"TRAN_RECV\",\"TRAN_DLIM\",\"TRAN_RCON\",\"TRAN_REM\""));
  EXPECT_EQ(lines[2], QStringLiteral("\"UNIT\",\"\",\"yyyy-mm-dd\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""));
  EXPECT_EQ(lines[3], QStringLiteral("\"TYPE\",\"X\",\"DT\",\"X\",\"X\",\"X\",\"X\",\"X\",\"X\",\"X\",\"X\""));
  EXPECT_EQ(lines[4], QStringLiteral("\"DATA\",\"0\",\"") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                          QStringLiteral("\",\"Lab \"\"North\"\"\",\"\",\"\",\"4.1\",\"\",\"|\",\"+\",\"\""));
  QStringList expected = {QString()};
  expected << kDETLHead
           << "\"DATA\",\"BH 1\",\"0.00\",\"1.01\",\"sand \"\"fine\"\", silty\""
           << "\"DATA\",\"BH 1\",\"1.01\",\"4.25\",\"gravel\"" << "\"DATA\",\"BH 1\",\"2.50\",\"2.50\",\"peat lens\"";
  EXPECT_EQ(lines.mid(5), expected);
  // Without the legend classification file the rows are still written and the run warns.
  EXPECT_TRUE(m->LastNotice.Warning);
  EXPECT_TRUE(m->LastNotice.Text.startsWith(GetMsgText(1792)));
  EXPECT_TRUE(m->LastNotice.Text.contains(QStringLiteral("AGSLEGEND.VLQ")));
}

TEST_F(AGSExportOnServer, NoRowsLeaveOutTheDETLGroupAndTheBlockListDecidesTheGroups) {
  SaveBorehole(1, QStringLiteral("BH 1"), {{3, {}}});
  TExportQueryNode* node = QueryNode();
  const QString config = WriteConfiguration(QStringLiteral("AGSExport.AED"), {QStringLiteral("AGSEXPORT=DETL")});
  TVClass_PublicationMethodExportAGS* m = NewMethod(node, config);
  m->Run();
  QStringList lines = Lines(m->FExportFileName);
  EXPECT_EQ(lines.size(), 5);  // TRAN only, no blank line after it
  EXPECT_TRUE(lines.last().contains(QStringLiteral("\"4.0\"")));
  // The legend is calculated for every borehole with layers, so the missing file still warns.
  EXPECT_TRUE(m->LastNotice.Warning);

  // Only DETL listed: the file begins with the blank line before the DETL block.
  SaveBorehole(2, QStringLiteral("BH 2"), {{3, {{"clay"}}}});
  TVClass_PublicationMethodExportAGS* listed = NewMethod(QueryNode(), config);
  listed->FUseBlockList = true;
  listed->AddToBlockList(QStringLiteral("**DETL"));
  listed->Run();
  QStringList expected = {QString()};
  expected << kDETLHead << "\"DATA\",\"BH 2\",\"0.00\",\"3.00\",\"clay\"";
  EXPECT_EQ(Lines(listed->FExportFileName), expected);
}

TEST_F(AGSExportOnServer, OneFilePerObjectOrOnlyTheNodesObject) {
  SaveBorehole(1, QStringLiteral("BH 1"), {{2, {{"sand"}}}});
  SaveBorehole(2, QStringLiteral("BH 2"), {{3, {{"clay"}}}});
  const QString config = WriteConfiguration(QStringLiteral("AGSExport.AED"), {QStringLiteral("AGSEXPORT=DETL")});
  TExportQueryNode* node = QueryNode();
  TVClass_PublicationMethodExportAGS* m = NewMethod(node, config);
  m->FUseSingleFiles = true;
  m->FExportFileName = FDir.filePath(QStringLiteral("single_"));
  m->Run();
  QStringList files = QDir(FDir.path()).entryList({QStringLiteral("single_*.AGS")}, QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
  for (qint32 i = 0; i < 2; ++i) {
    const QStringList lines = Lines(FDir.filePath(files[i]));
    ASSERT_EQ(lines.size(), 11);
    EXPECT_TRUE(lines[10].startsWith(QStringLiteral("\"DATA\",\"BH %1\"").arg(i + 1))) << lines[10].toStdString();
  }

  // The node's object only: one file, the export name itself.
  ASSERT_TRUE(node->Query->IsExecuted());
  TVClass_PublicationMethodExportAGS* one = NewMethod(node, config);
  one->FExportMode = em_singleObject;
  one->ExportQueryToAGS(*node->Query, kPrj, 2);
  const QStringList lines = Lines(one->FExportFileName);
  ASSERT_EQ(lines.size(), 11);
  EXPECT_EQ(lines[10], QStringLiteral("\"DATA\",\"BH 2\",\"0.00\",\"3.00\",\"clay\""));
}

TEST_F(AGSExportOnServer, AutomationTakesTheParameterTextAndAnEmptyQueryWritesNothing) {
  const QString config = WriteConfiguration(QStringLiteral("AGSExport_4-1.AED"), {QStringLiteral("AGSEXPORT=DETL")});
  TVClass_PublicationMethodExportAGS* empty = NewMethod(QueryNode(), config);
  empty->Run();
  EXPECT_EQ(empty->LastNotice.Text, GetMsgText(1662));
  EXPECT_EQ(empty->LastNotice.Caption, GetMsgText(3189));
  EXPECT_FALSE(QFile::exists(empty->FExportFileName));

  SaveBorehole(1, QStringLiteral("BH 1"), {{2, {{"sand"}}}});
  TVClass_PublicationMethodExportAGS* m = NewMethod(QueryNode(), FDir.filePath(QStringLiteral("elsewhere.AED")));
  const QString target = FDir.filePath(QStringLiteral("auto.ags"));
  Methods->FAutomationParams = QStringLiteral("FileName=") + target + QStringLiteral("\r\nAGSConfig=") + config +
                               QStringLiteral("\r\nDescriptionType=") +
                               QString::fromUtf16(DefaultGroundDescriptionDescriptor) +
                               QStringLiteral("\r\nTRAN_PROD=Vardok\r\nTRAN_REM=night run");
  m->Run();
  const QStringList lines = Lines(target);
  ASSERT_EQ(lines.size(), 11);
  // The edition stays the one of the configuration the method was made with.
  EXPECT_TRUE(lines[4].endsWith(QStringLiteral("\"Vardok\",\"\",\"\",\"4.0\",\"\",\"|\",\"+\",\"night run\"")))
      << lines[4].toStdString();
  EXPECT_EQ(lines[10], QStringLiteral("\"DATA\",\"BH 1\",\"0.00\",\"2.00\",\"sand\""));
}


TEST_F(AGSExportOnServer, TheDefaultConfigurationWritesAnAGS41FileThatKeepsTheRules) {
  // The run-time variables (the layers' depths) that a library loaded from its files has.
  Library.ObjectTypeDefinitions->AddRuntimeObjectTypeVars();
  QStringList invids;
  SaveBorehole(1, QStringLiteral("BH 1"), {{1.005, {{"sand \"fine\",\r\nsilty"}}}, {4.25, {{"gravel"}}}},
               {{"XCOORD", "3512.125"}, {"YCOORD", "5801.5"}, {"ZCOORDB", "12.3"}, {"FINDEPTH", "4.25"},
                {"REMARK", "cased \"to 3 m\",\r\nsee log"}},
               LayersAndSamples({{"1.005", "sand \"fine\",\r\nsilty"}, {"4.25", "gravel"}},
                                {{"0.5", "1", "S1", "B"}, {"2", "2.25", "S2", "U"}}, invids));
  SaveBorehole(2, QStringLiteral("BH, 2"), {{3, {{"clay"}}}}, {{"XCOORD", "3600"}, {"YCOORD", "5900"}},
               LayersAndSamples({{"3", "clay"}}, {{"1.2", "1.4", "S1", "B"}, {"3", "3.5", "S2", ""}}, invids));
  ASSERT_EQ(invids.size(), 4);
  // The layouts' frames reach the database through the program's database list.
  ASSERT_NE(VardokDatabases()->WebServiceDataBaseNeeded(QStringLiteral("a"), FServer.Env.User, FServer.Env.Password,
                                                        false),
            nullptr);
  auto closeDatabases = qScopeGuard([] { FreeVardokDatabases(); });
  // The configuration a fresh installation gets in its configuration folder.
  RegisterDefaultSystemLibraryContribution(QString::fromUtf16(DefaultAGSConfigurationContribution),
                                           AddAGSConfigurationToDefaultSystemLibrary);
  const QStringList written = WriteDefaultSystemLibrary(FDir.filePath(QStringLiteral("fresh/SYSLIB")),
                                                        FDir.filePath(QStringLiteral("fresh/CONFIG")));
  const QString config = FDir.filePath(QStringLiteral("fresh/CONFIG/")) + QString::fromUtf16(DefaultAGSConfigurationFileName);
  ASSERT_TRUE(written.contains(config)) << written.join(u' ').toStdString();
  TVClass_PublicationMethodExportAGS* m = NewMethod(QueryNode(), config);
  m->SetTRANValue(TVClass_PublicationMethodExportAGS::tran_PROD, QStringLiteral("Lab \"North\""));
  m->Run();

  const TAGSFile file = CheckAGS4Rules(Bytes(m->FExportFileName));
  EXPECT_EQ(file.Problems, QStringList()) << Bytes(m->FExportFileName).toStdString();
  using Rows = QList<QStringList>;
  ASSERT_EQ(file.Data.at("TRAN").size(), 1);
  EXPECT_EQ(file.Data.at("TRAN")[0][2], QStringLiteral("Lab \"North\""));
  EXPECT_EQ(file.Data.at("TRAN")[0][5], QStringLiteral("4.1"));
  EXPECT_EQ(file.Data.at("PROJ"), (Rows{{kPrj, QStringLiteral("Exports")}}));
  // A quote stays one character of its value, a line break a blank, a comma a comma.
  EXPECT_EQ(file.Data.at("LOCA"), (Rows{{"BH 1", "3512.13", "5801.50", "12.30", "4.25", "cased \"to 3 m\", see log"},
                                        {"BH, 2", "3600.00", "5900.00", "", "", ""}}));
  EXPECT_EQ(file.Data.at("DETL"), (Rows{{"BH 1", "0.00", "1.01", "sand \"fine\", silty"},
                                        {"BH 1", "1.01", "4.25", "gravel"},
                                        {"BH, 2", "0.00", "3.00", "clay"}}));
  // The layer table: each layer's top is the base of the one above.
  EXPECT_EQ(file.Data.at("GEOL"), (Rows{{"BH 1", "0.00", "1.01", "sand \"fine\", silty"},
                                        {"BH 1", "1.01", "4.25", "gravel"},
                                        {"BH, 2", "0.00", "3.00", "clay"}}));
  EXPECT_EQ(file.Data.at("SAMP"), (Rows{{"BH 1", "0.50", "S1", "B", invids[0], "1.00"},
                                        {"BH 1", "2.00", "S2", "U", invids[1], "2.25"},
                                        {"BH, 2", "1.20", "S1", "B", invids[2], "1.40"},
                                        {"BH, 2", "3.00", "S2", "", invids[3], "3.50"}}));
  // Each sample kind once, though two boreholes use "B"; a sample without a kind adds none.
  EXPECT_EQ(file.Data.at("ABBR"), (Rows{{"SAMP_TYPE", "B", "B"}, {"SAMP_TYPE", "U", "U"}}));
  // The groups in the order of the configuration's report, after TRAN.
  QStringList order;
  for (const QString& line : Lines(m->FExportFileName))
    if (line.startsWith(QStringLiteral("\"GROUP\""))) order << line.section(u'"', 3, 3);
  EXPECT_EQ(order, (QStringList{"TRAN", "PROJ", "ABBR", "UNIT", "TYPE", "LOCA", "GEOL", "SAMP", "DETL"}));
}


}  // namespace
