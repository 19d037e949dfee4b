// The AGS export against a real database: boreholes with ground descriptions saved
// through the stored objects, a configuration layout list written by the layout list
// itself, and the written transfer file read back line by line. The same suite runs on
// SQLite and on the PostgreSQL test server (VARDOK_AGSEXPORT_SERVER).

#include <QRegularExpression>
#include <QScopeGuard>
#include <map>

#include "core/messages.h"
#include "exchange/formats/ags_default_configuration.h"
#include "exchange/formats/ags_export_method.h"
#include "exchange/export_server_fixture.h"
#include "graphics/document/graphic.h"
#include "graphics/document/layout_lists.h"
#include "graphics/elements/quick_view_config.h"
#include "model/dictionaries/id_list.h"

#ifndef VARDOK_AGSEXPORT_SERVER
#error "compile with VARDOK_AGSEXPORT_SERVER"
#endif

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class AGSExportOnServer : public TExportServerTest {
 protected:
  AGSExportOnServer() : TExportServerTest(QStringLiteral(VARDOK_AGSEXPORT_SERVER)) {}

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


// The rules of AGS 4 transfer files that the export controls, checked on the bytes of a
// file: CR LF line ends; every field quoted with inner quotes doubled; groups parted by
// one blank line, each GROUP, HEADING, UNIT, TYPE, then DATA rows, all as long as the
// HEADING; headings unique and known to the 4.1 dictionary with its data type; the
// groups PROJ, TRAN, UNIT and TYPE once each; every unit and type used listed in UNIT and
// TYPE; 2DP with two decimals, DT in its unit's form, LOCA_ID unique and known to DETL.
// Answers the problems found and the fields of each group's DATA rows.
struct TAGSFile {
  QStringList Problems;
  std::map<QString, QList<QStringList>> Data;
  std::map<QString, QStringList> Headings;
};

// A part of the 4.1 dictionary: the headings this configuration writes and their types.
const std::map<QString, std::map<QString, QString>> kAGS41Dictionary = {
    {"PROJ", {{"PROJ_ID", "ID"}, {"PROJ_NAME", "X"}, {"PROJ_LOC", "X"}, {"PROJ_CLNT", "X"}}},
    {"TRAN",
     {{"TRAN_ISNO", "X"}, {"TRAN_DATE", "DT"}, {"TRAN_PROD", "X"}, {"TRAN_STAT", "X"}, {"TRAN_DESC", "X"},
      {"TRAN_AGS", "X"}, {"TRAN_RECV", "X"}, {"TRAN_DLIM", "X"}, {"TRAN_RCON", "X"}, {"TRAN_REM", "X"}}},
    {"UNIT", {{"UNIT_UNIT", "X"}, {"UNIT_DESC", "X"}, {"UNIT_REM", "X"}}},
    {"TYPE", {{"TYPE_TYPE", "X"}, {"TYPE_DESC", "X"}}},
    {"LOCA",
     {{"LOCA_ID", "ID"}, {"LOCA_NATE", "2DP"}, {"LOCA_NATN", "2DP"}, {"LOCA_GL", "2DP"}, {"LOCA_FDEP", "2DP"},
      {"LOCA_REM", "X"}}},
    {"DETL", {{"LOCA_ID", "ID"}, {"DETL_TOP", "2DP"}, {"DETL_BASE", "2DP"}, {"DETL_DESC", "X"}}},
};

// The quoted fields of a row; false when the row is not made of them.
bool AGSFields(const QString& ALine, QStringList& AFields) {
  AFields.clear();
  qsizetype i = 0;
  while (true) {
    if (i >= ALine.size() || ALine.at(i) != u'"') return false;
    QString field;
    for (++i;; ++i) {
      if (i >= ALine.size()) return false;
      if (ALine.at(i) != u'"') {
        field += ALine.at(i);
      } else if (i + 1 < ALine.size() && ALine.at(i + 1) == u'"') {
        field += u'"';
        ++i;
      } else {
        break;
      }
    }
    AFields << field;
    if (++i == ALine.size()) return true;
    if (ALine.at(i++) != u',') return false;
  }
}

TAGSFile CheckAGS4Rules(const QByteArray& ABytes) {
  TAGSFile file;
  auto problem = [&](const QString& AText) { file.Problems << AText; };
  const QString text = QString::fromLatin1(ABytes);
  if (!text.endsWith(QStringLiteral("\r\n"))) problem("the last line has no CR LF");
  if (QString(text).remove(QStringLiteral("\r\n")).contains(QRegularExpression(QStringLiteral("[\r\n]"))))
    problem("a line ends without CR LF");
  QStringList lines = text.split(QStringLiteral("\r\n"));
  lines.removeLast();
  std::map<QString, qint32> groupCount;
  QSet<QString> unitsUsed, typesUsed;
  QString group;
  QStringList heading, units, types;
  qint32 rowInGroup = 0;
  for (qsizetype n = 0; n < lines.size(); ++n) {
    const QString& line = lines.at(n);
    const QString where = QStringLiteral("line %1: ").arg(n + 1);
    if (line.isEmpty()) {
      if (group.isEmpty() || rowInGroup < 4) problem(where + "a blank line inside a group's header");
      group.clear();
      continue;
    }
    QStringList f;
    if (!AGSFields(line, f)) {
      problem(where + "not a row of quoted fields: " + line);
      continue;
    }
    const QString kind = f.value(0);
    if (kind == u"GROUP") {
      if (!group.isEmpty() || (n > 0 && !lines.at(n - 1).isEmpty())) problem(where + "no blank line before GROUP");
      group = f.value(1);
      ++groupCount[group];
      rowInGroup = 1;
      continue;
    }
    if (group.isEmpty()) {
      problem(where + "a row outside a group");
      continue;
    }
    ++rowInGroup;
    const QStringList values = f.mid(1);
    const char* expected[] = {"", "", "HEADING", "UNIT", "TYPE"};
    if (rowInGroup <= 4 && kind != QString::fromLatin1(expected[rowInGroup])) {
      problem(where + kind + " where " + expected[rowInGroup] + " belongs");
      continue;
    }
    if (kind == u"HEADING") {
      heading = values;
      file.Headings[group] = values;
      if (QSet<QString>(values.begin(), values.end()).size() != values.size()) problem(where + "repeated headings");
      const auto known = kAGS41Dictionary.find(group);
      for (const QString& h : values)
        if (known == kAGS41Dictionary.end() || !known->second.contains(h))
          problem(where + group + "." + h + " is not in the 4.1 dictionary");
      continue;
    }
    if (values.size() != heading.size()) problem(where + kind + " has another number of fields than HEADING");
    if (kind == u"UNIT") {
      units = values;
      for (const QString& u : values)
        if (!u.isEmpty()) unitsUsed << u;
    } else if (kind == u"TYPE") {
      types = values;
      typesUsed += QSet<QString>(values.begin(), values.end());
      const auto known = kAGS41Dictionary.find(group);
      for (qsizetype c = 0; known != kAGS41Dictionary.end() && c < qMin(values.size(), heading.size()); ++c)
        if (known->second.contains(heading.at(c)) && known->second.at(heading.at(c)) != values.at(c))
          problem(where + heading.at(c) + " is of type " + known->second.at(heading.at(c)) + ", not " + values.at(c));
    } else if (kind == u"DATA") {
      file.Data[group] << values;
      for (qsizetype c = 0; c < qMin(values.size(), types.size()); ++c) {
        const QString& v = values.at(c);
        if (v.isEmpty()) continue;
        if (types.at(c) == u"2DP" && !QRegularExpression(QStringLiteral("^-?\\d+\\.\\d\\d$")).match(v).hasMatch())
          problem(where + v + " is no 2DP value");
        if (types.at(c) == u"DT" && units.value(c) == u"yyyy-mm-dd" &&
            !QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$")).match(v).hasMatch())
          problem(where + v + " is not of the form yyyy-mm-dd");
      }
    } else {
      problem(where + "unknown row kind " + kind);
    }
  }
  for (const char* required : {"PROJ", "TRAN", "UNIT", "TYPE"})
    if (!groupCount.contains(required)) problem(QString::fromLatin1(required) + " is missing");
  for (const auto& [name, count] : groupCount)
    if (count > 1) problem(name + " is written more than once");
  QSet<QString> listedUnits, listedTypes;
  for (const QStringList& row : file.Data["UNIT"]) listedUnits << row.value(0);
  for (const QStringList& row : file.Data["TYPE"]) listedTypes << row.value(0);
  for (const QString& u : unitsUsed)
    if (!listedUnits.contains(u)) problem("the unit " + u + " is not listed in UNIT");
  for (const QString& t : typesUsed)
    if (!listedTypes.contains(t)) problem("the type " + t + " is not listed in TYPE");
  QSet<QString> locations;
  for (const QStringList& row : file.Data["LOCA"])
    if (locations.contains(row.value(0)))
      problem("LOCA_ID " + row.value(0) + " twice");
    else
      locations << row.value(0);
  for (const QStringList& row : file.Data["DETL"])
    if (!locations.contains(row.value(0))) problem("DETL of " + row.value(0) + " without its LOCA row");
  return file;
}

TEST_F(AGSExportOnServer, TheDefaultConfigurationWritesAnAGS41FileThatKeepsTheRules) {
  SaveBorehole(1, QStringLiteral("BH 1"), {{1.005, {{"sand \"fine\",\r\nsilty"}}}, {4.25, {{"gravel"}}}},
               {{"XCOORD", "3512.125"}, {"YCOORD", "5801.5"}, {"ZCOORDB", "12.3"}, {"FINDEPTH", "4.25"},
                {"REMARK", "cased \"to 3 m\",\r\nsee log"}});
  SaveBorehole(2, QStringLiteral("BH, 2"), {{3, {{"clay"}}}}, {{"XCOORD", "3600"}, {"YCOORD", "5900"}});
  // The layouts' frames reach the database through the program's database list.
  ASSERT_NE(VardokDatabases()->WebServiceDataBaseNeeded(QStringLiteral("a"), FServer.Env.User, FServer.Env.Password,
                                                        false),
            nullptr);
  auto closeDatabases = qScopeGuard([] { FreeVardokDatabases(); });
  const QString config = FDir.filePath(QString::fromUtf16(DefaultAGSConfigurationFileName));
  WriteDefaultAGSConfiguration(config);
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
  // The groups in the order of the configuration's report, after TRAN.
  QStringList order;
  for (const QString& line : Lines(m->FExportFileName))
    if (line.startsWith(QStringLiteral("\"GROUP\""))) order << line.section(u'"', 3, 3);
  EXPECT_EQ(order, (QStringList{"TRAN", "PROJ", "UNIT", "TYPE", "LOCA", "DETL"}));
}

TEST(AGSRulesCheck, FindsTheFaultsOfHandWrittenFiles) {
  const QByteArray good =
      "\"GROUP\",\"PROJ\"\r\n\"HEADING\",\"PROJ_ID\"\r\n\"UNIT\",\"\"\r\n\"TYPE\",\"ID\"\r\n\"DATA\",\"P1\"\r\n";
  // Without TRAN, UNIT and TYPE the file breaks only the rules of the required groups.
  EXPECT_EQ(CheckAGS4Rules(good).Problems,
            (QStringList{"TRAN is missing", "UNIT is missing", "TYPE is missing", "the type ID is not listed in TYPE"})) << CheckAGS4Rules(good).Problems.join(u'|').toStdString();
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
  };
  for (const Case& c : cases) {
    const QStringList problems = CheckAGS4Rules(c.Bytes).Problems;
    EXPECT_TRUE(problems.filter(QString::fromLatin1(c.Problem)).size() == 1) << c.Problem << ": "
                                                                              << problems.join(u'|').toStdString();
  }
}

}  // namespace
