// The AGS export against a real database: boreholes with ground descriptions saved
// through the stored objects, a configuration layout list written by the layout list
// itself, and the written transfer file read back line by line. The same suite runs on
// SQLite and on the PostgreSQL test server (the kind in VARDOK_TEST_SERVER).

#include <QScopeGuard>

#include "ags4_rules.h"
#include "support/ags_checker.h"

#include "core/messages.h"
#include "core/user_registry.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/table_dictionary_service.h"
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

  // A method on the query of all saved objects with the configuration a fresh installation
  // gets in its configuration folder. The layouts' frames reach the database through the
  // program's database list, which the caller frees.
  TVClass_PublicationMethodExportAGS* DefaultConfigurationMethod() {
    if (!VardokDatabases()->WebServiceDataBaseNeeded(QStringLiteral("a"), FServer.Env.User, FServer.Env.Password,
                                                     false))
      return nullptr;
    RegisterDefaultSystemLibraryContribution(QString::fromUtf16(DefaultAGSConfigurationContribution),
                                             AddAGSConfigurationToDefaultSystemLibrary);
    const QStringList written = WriteDefaultSystemLibrary(FDir.filePath(QStringLiteral("fresh/SYSLIB")),
                                                          FDir.filePath(QStringLiteral("fresh/CONFIG")));
    const QString config =
        FDir.filePath(QStringLiteral("fresh/CONFIG/")) + QString::fromUtf16(DefaultAGSConfigurationFileName);
    if (!written.contains(config)) return nullptr;
    // The dictionaries of the library give the codes' texts, and the fields find them
    // there, as in the program.
    CreateVardokDictionaryRegistration(FDir.filePath(QStringLiteral("fresh/SYSLIB")));
    InstallTableDictionaryService();
    return NewMethod(QueryNode(), config);
  }

  static QList<QStringList> Sorted(QList<QStringList> ARows) {
    std::sort(ARows.begin(), ARows.end());
    return ARows;
  }

  // The groups of a written file in file order.
  QStringList GroupOrder(const QString& AFileName) {
    QStringList order;
    for (const QString& line : Lines(AFileName))
      if (line.startsWith(QStringLiteral("\"GROUP\""))) order << line.section(u'"', 3, 3);
    return order;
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
  const char* Soil = "";
};
struct TSampleRow {
  const char* Top;
  const char* Base;
  const char* Name;
  const char* Kind;
};
// A stored water level: date, depth to water, kind.
struct TWaterRow {
  const char* Date;
  const char* Depth;
  const char* Kind;
};
// A new record of the table with these field values.
void AppendRecord(TVClass_Table& ATable, std::initializer_list<std::pair<const char*, QString>> AValues) {
  TVClass_Record* r = ATable.AppendObjectRecord();
  for (const auto& [field, value] : AValues) r->SetValue(QString::fromLatin1(field), value);
}
std::function<void(TVClass_VardokObject&)> LayersAndSamples(std::vector<TLayerRow> ALayers,
                                                            std::vector<TSampleRow> ASamples, QStringList& AInvids,
                                                            std::vector<TWaterRow> AWater = {}) {
  return [=, &AInvids](TVClass_VardokObject& AObject) {
    TVClass_Table* water = AObject.TABLES_TableNeeded(QStringLiteral("BOREGW"));
    TVClass_Table* layers = AObject.TABLES_TableNeeded(QStringLiteral("BORELAY"));
    TVClass_Table* samples = AObject.TABLES_TableNeeded(QStringLiteral("BORESMP"));
    ASSERT_TRUE(water && layers && samples);
    auto u = [](const char* AText) { return QString::fromUtf8(AText); };
    for (const TWaterRow& w : AWater)
      AppendRecord(*water, {{"WDTGW", u(w.Date)}, {"WDSTGW", u(w.Depth)}, {"GWTYPE", u(w.Kind)}});
    for (const TLayerRow& l : ALayers)
      AppendRecord(*layers, {{"DEPTH", u(l.Depth)}, {"LAYDESC", u(l.Description)}, {"SOIL", u(l.Soil)}});
    for (const TSampleRow& s : ASamples) {
      AInvids << AObject.TABLES_GetNewInvID(samples);
      AppendRecord(*samples, {{"INVID", AInvids.last()},
                              {"INVZBEG", u(s.Top)},
                              {"INVZEND", u(s.Base)},
                              {"INVNAME", u(s.Name)},
                              {"SMPKIND", u(s.Kind)}});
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
                          QStringLiteral("\",\"Lab \"\"North\"\"\",\"Preliminary\",\"\",\"4.1\",\"Not specified\",\"|\",\"+\",\"\""));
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

// Four objects whose names give one file name (two alike, two that differ only in a
// character a file name cannot hold) give four files; each renamed file is in the protocol.
TEST_F(AGSExportOnServer, OneFilePerObjectNeverOverwritesAnotherObjectsFile) {
  const char* names[] = {"BH01", "BH01", "BH?3", "BH*3"};
  const char* layers[] = {"layer 1", "layer 2", "layer 3", "layer 4"};
  for (qint32 i = 0; i < 4; ++i) SaveBorehole(i + 1, QString::fromLatin1(names[i]), {{2.0 + i, {{layers[i]}}}});
  TExportQueryNode* node = QueryNode();
  TVClass_PublicationMethodExportAGS* m =
      NewMethod(node, WriteConfiguration(QStringLiteral("AGSExport.AED"), {QStringLiteral("AGSEXPORT=DETL")}));
  m->FUseSingleFiles = true;
  m->FExportFileName = FDir.filePath(QStringLiteral("single_"));
  m->Run();
  const QStringList files = QDir(FDir.path()).entryList({QStringLiteral("single_*")}, QDir::Files, QDir::Name);
  EXPECT_EQ(files, (QStringList{"single_BH01.AGS", "single_BH01_2.AGS", "single_BH_3.AGS", "single_BH_3_2.AGS"}));
  // Every object's layer is in a file of its own.
  QStringList descriptions;
  for (const QString& f : files)
    for (const QString& line : Lines(FDir.filePath(f)))
      if (line.contains(QStringLiteral("\"layer "))) descriptions << line.section(u'"', 9, 9);
  descriptions.sort();
  EXPECT_EQ(descriptions, (QStringList{"layer 1", "layer 2", "layer 3", "layer 4"}));
  const QStringList protocol = m->LastNotice.Text.split(QStringLiteral("\r\n")).filter(QStringLiteral("File:"));
  // The later object by id gets the suffix, whatever the query's order.
  EXPECT_EQ(protocol, (QStringList{"File: object " + kPrj + "0002 \"BH01\" is written to \"single_BH01_2.AGS\", as "
                                   "\"single_BH01.AGS\" holds another object.",
                                   "File: object " + kPrj + "0004 \"BH*3\" is written to \"single_BH_3_2.AGS\", as "
                                   "\"single_BH_3.AGS\" holds another object."}))
      << m->LastNotice.Text.toStdString();

  // The node's object alone has its name to itself.
  ASSERT_TRUE(node->Query->IsExecuted());
  TVClass_PublicationMethodExportAGS* one = NewMethod(node, m->FUsedConfigFile);
  one->FUseSingleFiles = true;
  one->FExportMode = em_singleObject;
  one->FExportFileName = FDir.filePath(QStringLiteral("one_"));
  EXPECT_EQ(one->ExportQueryToAGS(*node->Query, kPrj, 2).split(QStringLiteral("\r\n")).filter(QStringLiteral("File:")),
            QStringList());
  EXPECT_EQ(QDir(FDir.path()).entryList({QStringLiteral("one_*")}, QDir::Files), QStringList{"one_BH01.AGS"});
  EXPECT_TRUE(Bytes(FDir.filePath(QStringLiteral("one_BH01.AGS"))).contains("\"layer 2\""));
}

// Names as long as the database holds them: every object's file, its name cut in whole
// characters to what a file name holds (255 bytes, the prefix counted), each cut in the
// protocol.
TEST_F(AGSExportOnServer, OneFilePerObjectCutsANameLongerThanAFileName) {
  const QString longLatin(254, u'L'), longGreek(150, QChar(0x03A9));
  SaveBorehole(1, longLatin, {{2, {{"layer 1"}}}});
  SaveBorehole(2, longGreek, {{3, {{"layer 2"}}}});
  SaveBorehole(3, QStringLiteral("short"), {{4, {{"layer 3"}}}});
  TVClass_PublicationMethodExportAGS* m =
      NewMethod(QueryNode(), WriteConfiguration(QStringLiteral("AGSExport.AED"), {QStringLiteral("AGSEXPORT=DETL")}));
  m->FUseSingleFiles = true;
  m->FExportFileName = FDir.filePath(QStringLiteral("single_"));
  m->Run();
  const QStringList files = QDir(FDir.path()).entryList({QStringLiteral("single_*")}, QDir::Files, QDir::Name);
  EXPECT_EQ(files, (QStringList{"single_" + QString(244, u'L') + ".AGS", "single_short.AGS",
                                "single_" + QString(122, QChar(0x03A9)) + ".AGS"}));
  QStringList descriptions;
  for (const QString& f : files) {
    EXPECT_LE(f.toUtf8().size(), 255) << f.toStdString();
    for (const QString& line : Lines(FDir.filePath(f)))
      if (line.contains(QStringLiteral("\"layer "))) descriptions << line.section(u'"', 9, 9);
  }
  descriptions.sort();
  EXPECT_EQ(descriptions, (QStringList{"layer 1", "layer 2", "layer 3"}));
  const QStringList protocol = m->LastNotice.Text.split(QStringLiteral("\r\n")).filter(QStringLiteral("File:"));
  EXPECT_EQ(protocol,
            (QStringList{"File: the name of object " + kPrj + "0001 \"" + longLatin +
                             "\" is longer than a file name can be (255 bytes); its file is named \"single_" +
                             QString(244, u'L') + ".AGS\".",
                         "File: the name of object " + kPrj + "0002 \"" + longGreek +
                             "\" is longer than a file name can be (255 bytes); its file is named \"single_" +
                             QString(122, QChar(0x03A9)) + ".AGS\"."}))
      << m->LastNotice.Text.toStdString();

  // Two names alike in the part that fits are still two files.
  TVClass_PublicationMethodExportAGS* twins = NewMethod(QueryNode(), m->FUsedConfigFile);
  SaveBorehole(4, QString(250, u'L') + QStringLiteral("MMMM"), {{5, {{"layer 4"}}}});
  twins->FUseSingleFiles = true;
  twins->FExportFileName = FDir.filePath(QStringLiteral("twins_"));
  twins->Run();
  const QStringList twinFiles = QDir(FDir.path()).entryList({QStringLiteral("twins_L*")}, QDir::Files, QDir::Name);
  EXPECT_EQ(twinFiles, (QStringList{"twins_" + QString(245, u'L') + ".AGS", "twins_" + QString(243, u'L') + "_2.AGS"}));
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
  EXPECT_TRUE(lines[4].endsWith(QStringLiteral("\"Vardok\",\"Preliminary\",\"\",\"4.0\",\"Not specified\",\"|\",\"+\",\"night run\"")))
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
  auto closeDatabases = qScopeGuard([] {
    FreeVardokDatabases();
    RemoveTableDictionaryService();
    FreeVardokDictionaryRegistration();
  });
  TVClass_PublicationMethodExportAGS* m = DefaultConfigurationMethod();
  ASSERT_NE(m, nullptr);
  m->SetTRANValue(TVClass_PublicationMethodExportAGS::tran_PROD, QStringLiteral("Lab \"North\""));
  m->Run();

  const TAGSFile file = CheckAGS4Rules(Bytes(m->FExportFileName));
  EXPECT_EQ(file.Problems, QStringList()) << Bytes(m->FExportFileName).toStdString();
  ags_checker::ExpectAccepted(m->FExportFileName, QStringLiteral("TRAN PROJ ABBR UNIT TYPE LOCA GEOL SAMP DETL"));
  using Rows = QList<QStringList>;
  ASSERT_EQ(file.Data.at("TRAN").size(), 1);
  EXPECT_EQ(file.Data.at("TRAN")[0][2], QStringLiteral("Lab \"North\""));
  EXPECT_EQ(file.Data.at("TRAN")[0][5], QStringLiteral("4.1"));
  EXPECT_EQ(file.Data.at("PROJ"), (Rows{{kPrj, QStringLiteral("Exports")}}));
  // A quote stays one character of its value, a line break a blank, a comma a comma. The
  // coordinates keep their stored decimals, in the system they are stored in (the default
  // type's 25832), which LOCA_GREF names.
  EXPECT_EQ(file.Headings.at("LOCA"), (QStringList{"LOCA_ID", "LOCA_TYPE", "LOCA_NATE", "LOCA_NATN", "LOCA_GREF", "LOCA_GL",
                                                   "LOCA_REM", "LOCA_FDEP", "LOCA_STAR"}));
  EXPECT_EQ(file.Data.at("LOCA"),
            (Rows{{"BH 1", "", "3512.125", "5801.500", "EPSG:25832", "12.30", "cased \"to 3 m\", see log", "4.25", ""},
                  {"BH, 2", "", "3600.000", "5900.000", "EPSG:25832", "", "", "", ""}}));
  EXPECT_EQ(file.Data.at("DETL"), (Rows{{"BH 1", "0.00", "1.01", "sand \"fine\", silty"},
                                        {"BH 1", "1.01", "4.25", "gravel"},
                                        {"BH, 2", "0.00", "3.00", "clay"}}));
  // The layer table: each layer's top is the base of the one above.
  EXPECT_EQ(file.Data.at("GEOL"), (Rows{{"BH 1", "0.00", "1.01", "sand \"fine\", silty", ""},
                                        {"BH 1", "1.01", "4.25", "gravel", ""},
                                        {"BH, 2", "0.00", "3.00", "clay", ""}}));
  EXPECT_EQ(file.Data.at("SAMP"), (Rows{{"BH 1", "0.50", "S1", "B", invids[0], "1.00"},
                                        {"BH 1", "2.00", "S2", "U", invids[1], "2.25"},
                                        {"BH, 2", "1.20", "S1", "B", invids[2], "1.40"},
                                        {"BH, 2", "3.00", "S2", "", invids[3], "3.50"}}));
  // Each sample kind once, though two boreholes use "B"; a sample without a kind adds none.
  // The type of a monitoring reading is always listed.
  EXPECT_EQ(file.Data.at("ABBR"), (Rows{{"MOND_TYPE", "WDEP", "Depth to water from LOCA_ID datum"},
                                        {"SAMP_TYPE", "B", "bulk disturbed sample"},
                                        {"SAMP_TYPE", "U", "Undisturbed sample - open drive"},
                                        {"LOCA_GREF", "EPSG:25832", "ETRS89 / UTM zone 32N"}}));
  // UNIT and TYPE list what the configuration writes, with the dictionary's units and types.
  EXPECT_EQ(file.Data.at("UNIT"), (Rows{{"m", "metre"},
                                        {"min", "minute"},
                                        {"yyyy-mm-dd", "year month day"},
                                        {"yyyy-mm-ddThh:mm", "year month day hours minutes"},
                                        {"yyyy-mm-ddThh:mm:ss", "year month day hours minutes seconds"}}));
  QStringList types;
  for (const QStringList& row : file.Data.at("TYPE")) types << row.value(0);
  EXPECT_EQ(types, (QStringList{"0DP", "2DP", "DT", "ID", "PA", "PU", "X", "XN", "3DP"}));
  // The groups in the order of the configuration's report, after TRAN; no water levels, no
  // water-strike groups.
  EXPECT_EQ(GroupOrder(m->FExportFileName),
            (QStringList{"TRAN", "PROJ", "ABBR", "UNIT", "TYPE", "LOCA", "GEOL", "SAMP", "DETL"}));
}

TEST_F(AGSExportOnServer, TheDefaultConfigurationKeepsRepeatedNamesApartAndLosesNoStoredValue) {
  Library.ObjectTypeDefinitions->AddRuntimeObjectTypeVars();
  QStringList invids;
  // Saved in another order than their numbers: the ids follow the numbers.
  SaveBorehole(3, QStringLiteral("BH02"), {{4, {{"peat"}}}},
               {{"XCOORD", "3700"}, {"YCOORD", "6000"}, {"DRILLMTH", "DP"}},
               LayersAndSamples({{"4", "peat", "H"}}, {{"0.5", "1", "S1", "U"}}, invids,
                                {{"01.03.2022", "0.8", "GW"}, {"02.03.2022", "0.6", "GWR"}}));
  SaveBorehole(2, QStringLiteral("BH01"), {{3, {{"gravel"}}}},
               {{"XCOORD", "3600"}, {"YCOORD", "5900"}, {"DRILLDAT", "20.02.2021"}, {"DRILLMTH", "PC"}},
               LayersAndSamples({{"3", "gravel", "G"}}, {{"1", "1.5", "S1", "B"}}, invids,
                                {{"20.02.2021", "2.5", "GW"}}));
  SaveBorehole(1, QStringLiteral("BH01"), {{2, {{"sand"}}}, {5, {{"clay"}}}},
               {{"XCOORD", "3512"}, {"YCOORD", "5801"}, {"ZCOORDB", "12.3"}, {"FINDEPTH", "5"},
                {"DRILLDAT", "15.01.2020"}, {"DRILLMTH", "RC"},
                {"REMARK", "Wasser über 2 m, Widerstand 5 Ω"}},
               LayersAndSamples({{"2", "sand", "S"}, {"5", "clay", "T"}}, {{"1", "1.5", "S1", "B"}}, invids,
                                {{"16.01.2020", "1.8", "GW"}, {"17.01.2020", "1.5", "GWR"}}));
  // The recipient is the user's setting; producer and status have their defaults.
  const QString registry = UserRegistryFileName();
  auto restoreRegistry = qScopeGuard([registry] { SetUserRegistryFileName(registry); });
  SetUserRegistryFileName(FDir.filePath(QStringLiteral("registry.ini")));
  RegWriteString(QStringLiteral("ChildWindows\\"), QStringLiteral("AGSExport"), QStringLiteral("TRAN_RECV"),
                 QStringLiteral("Client Ltd"));
  auto closeDatabases = qScopeGuard([] {
    FreeVardokDatabases();
    RemoveTableDictionaryService();
    FreeVardokDictionaryRegistration();
  });
  TVClass_PublicationMethodExportAGS* m = DefaultConfigurationMethod();
  ASSERT_NE(m, nullptr);
  m->Run();

  const QByteArray bytes = Bytes(m->FExportFileName);
  const TAGSFile file = CheckAGS4Rules(bytes);
  EXPECT_EQ(file.Problems, QStringList()) << bytes.toStdString();
  ags_checker::ExpectAccepted(m->FExportFileName,
                              QStringLiteral("TRAN PROJ ABBR UNIT TYPE LOCA GEOL SAMP WSTG MONG MOND DETL"));
  using Rows = QList<QStringList>;
  ASSERT_EQ(file.Data.at("TRAN").size(), 1);
  EXPECT_EQ(file.Data.at("TRAN")[0].mid(2, 5),
            (QStringList{"Vardok", "Preliminary", "", "4.1", "Client Ltd"}));
  // The later object of a name gets the first free suffix; "ü" is extended ASCII and stays,
  // "Ω" is written as the stand-in.
  EXPECT_EQ(Sorted(file.Data.at("LOCA")),
            (Rows{{"BH01", "RC", "3512.00", "5801.00", "EPSG:25832", "12.30", "Wasser über 2 m, Widerstand 5 ?", "5.00",
                   "2020-01-15"},
                  {"BH01_2", "PERC", "3600.00", "5900.00", "EPSG:25832", "", "", "", "2021-02-20"},
                  {"BH02", "DPSH", "3700.00", "6000.00", "EPSG:25832", "", "", "", ""}}));
  EXPECT_EQ(Sorted(file.Data.at("GEOL")), (Rows{{"BH01", "0.00", "2.00", "sand", "S"},
                                        {"BH01", "2.00", "5.00", "clay", "T"},
                                        {"BH01_2", "0.00", "3.00", "gravel", "G"},
                                        {"BH02", "0.00", "4.00", "peat", "H"}}));
  EXPECT_EQ(Sorted(file.Data.at("DETL")), (Rows{{"BH01", "0.00", "2.00", "sand"},
                                        {"BH01", "2.00", "5.00", "clay"},
                                        {"BH01_2", "0.00", "3.00", "gravel"},
                                        {"BH02", "0.00", "4.00", "peat"}}));
  const Rows samples = Sorted(file.Data.at("SAMP"));
  ASSERT_EQ(samples.size(), 3);
  EXPECT_EQ(samples[0].mid(0, 4), (QStringList{"BH01", "1.00", "S1", "B"}));
  EXPECT_EQ(samples[1].mid(0, 4), (QStringList{"BH01_2", "1.00", "S1", "B"}));
  EXPECT_EQ(samples[2].mid(0, 4), (QStringList{"BH02", "0.50", "S1", "U"}));
  // An encountered level is a strike, a rest level read later a monitoring reading; the
  // levels have no time of day. (Rows of a group follow the query's object order, which
  // differs between servers.)
  EXPECT_EQ(Sorted(file.Data.at("WSTG")), (Rows{{"BH01", "1.80", "2020-01-16T00:00", "water level encountered"},
                                                {"BH01_2", "2.50", "2021-02-20T00:00", "water level encountered"},
                                                {"BH02", "0.80", "2022-03-01T00:00", "water level encountered"}}));
  EXPECT_EQ(file.Data.count("WSTD"), 0u);
  EXPECT_EQ(Sorted(file.Data.at("MONG")), (Rows{{"BH01", "WL", "0.00", "Water levels read in the borehole"},
                                                {"BH02", "WL", "0.00", "Water levels read in the borehole"}}));
  EXPECT_EQ(Sorted(file.Data.at("MOND")),
            (Rows{{"BH01", "WL", "0.00", "2020-01-17T00:00:00", "WDEP", "1", "1.50", "m", "rest water level"},
                  {"BH02", "WL", "0.00", "2022-03-02T00:00:00", "WDEP", "1", "0.60", "m", "rest water level"}}));
  // The codes with their dictionaries' texts; a code the standard has too with its text
  // where it means the same ("RC", "U"), else under a code of its own ("PC" is the
  // standard's pavement core, "DP" its dynamic probe).
  EXPECT_EQ(Sorted(file.Data.at("ABBR")), (Rows{{"GEOL_LEG", "G", "Gravel"},
                                                {"GEOL_LEG", "H", "Peat"},
                                                {"GEOL_LEG", "S", "Sand"},
                                                {"GEOL_LEG", "T", "Clay"},
                                                {"LOCA_GREF", "EPSG:25832", "ETRS89 / UTM zone 32N"},
                                                {"LOCA_TYPE", "DPSH", "direct push"},
                                                {"LOCA_TYPE", "PERC", "percussion drilling"},
                                                {"LOCA_TYPE", "RC", "Rotary cored"},
                                                {"MOND_TYPE", "WDEP", "Depth to water from LOCA_ID datum"},
                                                {"SAMP_TYPE", "B", "bulk disturbed sample"},
                                                {"SAMP_TYPE", "U", "Undisturbed sample - open drive"}}));
  EXPECT_EQ(GroupOrder(m->FExportFileName),
            (QStringList{"TRAN", "PROJ", "ABBR", "UNIT", "TYPE", "LOCA", "GEOL", "SAMP", "WSTG", "MONG", "MOND", "DETL"}));
  // The protocol names the renamed object and the character written as the stand-in.
  EXPECT_TRUE(m->LastNotice.Warning);
  const QStringList protocol = m->LastNotice.Text.split(QStringLiteral("\r\n"));
  EXPECT_TRUE(protocol.value(0).startsWith(GetMsgText(1792))) << m->LastNotice.Text.toStdString();
  EXPECT_EQ(protocol.filter(QStringLiteral("LOCA_ID:")),
            QStringList{"LOCA_ID: the name \"BH01\" of object " + invids[1].left(10) +
                        " is also another object's; written as \"BH01_2\"."});
  EXPECT_EQ(protocol.filter(QStringLiteral("U+")) + protocol.filter(QStringLiteral("line break")),
            QStringList{"BH01, LOCA.LOCA_REM: the character \"Ω\" (U+03A9) is written as \"?\"."});
  QStringList renamed = protocol.filter(QStringLiteral("ABBR:"));
  renamed.sort();
  EXPECT_EQ(renamed,
            (QStringList{"ABBR: LOCA_TYPE \"DP\" (direct push) is written as \"DPSH\", as the AGS code DP means "
                         "\"Dynamic probe sampling\".",
                         "ABBR: LOCA_TYPE \"PC\" (percussion drilling) is written as \"PERC\", as the AGS code PC "
                         "means \"Pavement core\"."}))
      << m->LastNotice.Text.toStdString();
}

// The file a publication writes: three boreholes, two named alike, "BHΩ1" beside "BH?1",
// texts with "ü" and "Ω", and a borehole with three water readings, two at one depth. Every
// character the rules allow is kept, each other one written as "?" and named.
TEST_F(AGSExportOnServer, TheDefaultConfigurationKeepsEveryAllowedCharacterAndEveryWaterReading) {
  Library.ObjectTypeDefinitions->AddRuntimeObjectTypeVars();
  QStringList invids;
  SaveBorehole(1, QStringLiteral("BHΩ1"), {{2, {{"Ton über Ω-Horizont"}}}},
               {{"XCOORD", "3500"}, {"YCOORD", "5800"}, {"REMARK", "Quelle über 2 m, 5 Ω"}},
               LayersAndSamples({{"2", "Ton über Ω-Horizont", "T"}}, {{"0.5", "1", "S1", "B"}}, invids,
                                {{"01.03.2026", "1.2", "GW"}}));
  SaveBorehole(2, QStringLiteral("BH?1"), {{3, {{"sand"}}}}, {{"XCOORD", "3510"}, {"YCOORD", "5810"}},
               LayersAndSamples({{"3", "sand", "S"}}, {{"1", "1.5", "S1", "U"}}, invids,
                                {{"01.03.2026", "2.3", "GW"}, {"01.04.2026", "1.9", "GWR"}, {"02.03.2026", "1.9", "GWR"}}));
  SaveBorehole(3, QStringLiteral("BH 2"), {{4, {{"gravel"}}}}, {{"XCOORD", "3520"}, {"YCOORD", "5820"}},
               LayersAndSamples({{"4", "gravel", "G"}}, {}, invids));
  SaveBorehole(4, QStringLiteral("BH 2"), {{4, {{"clay"}}}}, {{"XCOORD", "3530"}, {"YCOORD", "5830"}},
               LayersAndSamples({{"4", "clay", "T"}}, {}, invids));
  auto closeDatabases = qScopeGuard([] {
    FreeVardokDatabases();
    RemoveTableDictionaryService();
    FreeVardokDictionaryRegistration();
  });
  TVClass_PublicationMethodExportAGS* m = DefaultConfigurationMethod();
  ASSERT_NE(m, nullptr);
  m->Run();

  const QByteArray bytes = Bytes(m->FExportFileName);
  const TAGSFile file = CheckAGS4Rules(bytes);
  EXPECT_EQ(file.Problems, QStringList()) << bytes.toStdString();
  ags_checker::ExpectAccepted(m->FExportFileName,
                              QStringLiteral("TRAN PROJ ABBR UNIT TYPE LOCA GEOL SAMP WSTG MONG MOND DETL"));
  using Rows = QList<QStringList>;
  QStringList locations;
  for (const QStringList& row : file.Data.at("LOCA")) locations << row.value(0);
  locations.sort();
  // "BHΩ1" is written "BH?1", so the later "BH?1" is "BH?1_2".
  EXPECT_EQ(locations, (QStringList{"BH 2", "BH 2_2", "BH?1", "BH?1_2"}));
  EXPECT_TRUE(bytes.contains("\"Quelle \xC3\xBC" "ber 2 m, 5 ?\"")) << "ü is written as UTF-8";
  EXPECT_TRUE(Sorted(file.Data.at("GEOL")).contains(QStringList{"BH?1", "0.00", "2.00", "Ton über ?-Horizont", "T"}));
  EXPECT_EQ(Sorted(file.Data.at("WSTG")), (Rows{{"BH?1", "1.20", "2026-03-01T00:00", "water level encountered"},
                                                {"BH?1_2", "2.30", "2026-03-01T00:00", "water level encountered"}}));
  // The two readings at one depth are two monitoring readings, in the order of their dates.
  EXPECT_EQ(Sorted(file.Data.at("MOND")),
            (Rows{{"BH?1_2", "WL", "0.00", "2026-03-02T00:00:00", "WDEP", "1", "1.90", "m", "rest water level"},
                  {"BH?1_2", "WL", "0.00", "2026-04-01T00:00:00", "WDEP", "2", "1.90", "m", "rest water level"}}));
  // The protocol names the two renamed boreholes, the name written with the stand-in and
  // each field that holds "Ω".
  const QStringList protocol = m->LastNotice.Text.split(QStringLiteral("\r\n"));
  EXPECT_EQ(protocol.filter(QStringLiteral("LOCA_ID:")),
            (QStringList{"LOCA_ID: the name \"BHΩ1\" of object " + kPrj + "0001: the character \"Ω\" (U+03A9) is written as \"?\".",
                         "LOCA_ID: the name \"BH?1\" of object " + kPrj + "0002 is also another object's; written as \"BH?1_2\".",
                         "LOCA_ID: the name \"BH 2\" of object " + kPrj + "0004 is also another object's; written as \"BH 2_2\"."}))
      << m->LastNotice.Text.toStdString();
  QStringList fields;
  for (const QString& line : protocol.filter(QStringLiteral("(U+03A9) is written as \"?\"")))
    if (!line.startsWith(QStringLiteral("LOCA_ID:"))) fields << line.section(u':', 0, 0);
  fields.sort();
  EXPECT_EQ(fields, (QStringList{"BH?1, DETL.DETL_DESC", "BH?1, GEOL.GEOL_DESC", "BH?1, LOCA.LOCA_REM"}))
      << m->LastNotice.Text.toStdString();
  EXPECT_EQ(protocol.filter(QStringLiteral("line break")), QStringList());
}

}  // namespace
