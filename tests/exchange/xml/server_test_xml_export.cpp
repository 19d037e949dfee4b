// The XML export method against a real database: objects saved through the stored
// objects, a template configuration written to the configuration folder, files or one
// archive in the export folder, the log, and objects that cannot be written. The same
// suite runs on SQLite and on the PostgreSQL test server (the kind in VARDOK_TEST_SERVER).

#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include "framework/config/main_ini.h"
#include "core/zip/zip_helpers.h"
#include "db_servers/db_server_kind.h"
#include "exchange/export_server_fixture.h"
#include "exchange/xml/xml_export_method.h"
#include "exchange/xml/xml_template.h"
#include "model/database/vdo_database.h"

// Runs the XML export end to end and judges it by what lies in the export folder, what the log
// says and what the callbacks reported. A test saves objects, then calls NewMethod, which writes
// the template configuration to disk and makes a method that reads it, and then calls Run. Changes
// to the template go in through NewMethod's callback, because they must be made before the file is
// saved. File numbers start at 1 in the order of the query, while the rows reported as finished
// start at 0.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Decodes the literal as UTF-8, so texts beyond ASCII, such as the replacement character used
// below, arrive whole.
QString S(const char* t) { return QString::fromUtf8(t); }

class XMLExportOnServer : public TExportServerTest {
 protected:
  XMLExportOnServer() : TExportServerTest(VardokTestServer()) {}

  void SetUp() override {
    TExportServerTest::SetUp();
    // A failed ASSERT leaves just the function it stands in. Without this check the set-up would
    // go on after the base class had failed.
    if (HasFatalFailure()) return;
    Out = FDir.filePath(S("out"));
    ASSERT_TRUE(QDir().mkpath(Out));
  }

  // The objects are numbered from 1 in the order of the list, so equal names still make separate
  // objects. The external table test depends on this: B1 is number 1 and B2 number 2.
  void SaveObjects(const QStringList& ANames) {
    qint32 loc = 0;
    for (const QString& name : ANames) Save(NewObject(S("ABC"), ++loc, name).get());
  }

  // One template "Objects": the object's name as element text and attribute.
  TVClass_XML_Document* AddTemplate(TVClass_XML_TemplateConfig* AConfig) {
    auto* d = AConfig->XML_Documents()->AddClassToCollection<TVClass_XML_Document>();
    // NewMethod selects the template by this name; the two texts must stay the same.
    d->SetDisplayName(S("Objects"));
    d->RootNode()->SetTagName(S("Object"));
    auto* a = d->RootNode()->XML_Attributes()->AddClassToCollection<TVClass_XML_Attribute>();
    a->SetName(S("name"));
    a->TransformItem()->SetTransformType(Transform_Macro);
    // The macro stands for the object's name, so "C.2" gives name="C.2" here and <Name>C.2</Name>
    // in the child node.
    a->TransformItem()->XML_TransformItem_Macro()->SetMacroText(S("$LONGNAME$"));
    auto* n = d->RootNode()->XML_Nodes()->AddClassToCollection<TVClass_XML_Node>();
    n->SetTagName(S("Name"));
    n->XML_TransformItem()->SetTransformType(Transform_Macro);
    n->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroText(S("$LONGNAME$"));
    // The document belongs to the configuration passed in and is valid no longer than that.
    return d;
  }

  // The configuration file is written before the method is made, which reads it.
  TVClass_PublicationMethodExportXML* NewMethod(const std::function<void(TVClass_XML_Document*)>& AAdjust = {}) {
    auto config = TVClass_XML_TemplateConfig::CreateRoot();
    TVClass_XML_Document* d = AddTemplate(config.get());
    // The adjustment has to come before the save. The configuration is gone when this function
    // returns, and the method knows just what was written to the file.
    if (AAdjust) AAdjust(d);
    config->SaveVardokClassToFile(VardokConfig->ConfigSystem()->XMLTemplateFile());
    // The collection owns the method; tests use the returned pointer and do not delete it.
    auto* m = Methods->AddClassToCollection<TVClass_PublicationMethodExportXML>();
    m->Database = Db;
    m->VOMClass = QueryNode();
    m->InitMethod();
    m->GetExportOptions()->SetTemplateName(S("Objects"));
    m->GetExportOptions()->SetExportFolder(Out);
    // Run reports through these callbacks: skipped objects by their name, finished ones by their
    // row counted from 0.
    m->OnCanNotWriteFile = [this](const QString& AName) { Skipped << AName; };
    m->OnSingleItemFinish = [this](qint32 ARow, qint64, qint32) { Finished << ARow; };
    return m;
  }

  QStringList OutFiles(const QString& APattern = S("*")) const {
    // Folders are left out and the names are sorted, so the lists can be compared directly and a
    // folder called "B2 (2).xml" is not taken for an exported file.
    return QDir(Out).entryList({APattern}, QDir::Files, QDir::Name);
  }

  static bool WellFormed(const QString& AFile) {
    QProcess lint;
    lint.start(S("xmllint"), {S("--noout"), AFile});
    // If xmllint cannot be started, the wait returns false and the document counts as not
    // well-formed, so the tests using this need the tool installed. The exit status is asked
    // before the exit code, which means nothing after a crash.
    return lint.waitForFinished(30000) && lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
  }

  QString Out;
  QStringList Skipped;
  QList<qint32> Finished;
};

TEST_F(XMLExportOnServer, EveryResultObjectGetsANumberedFile) {
  // The query lists its objects by name; the numbers follow that order.
  SaveObjects({S("B1"), S("B1"), S("C.2")});
  TVClass_PublicationMethodExportXML* m = NewMethod();
  EXPECT_EQ(m->MethodVUID(), 43);
  ASSERT_TRUE(m->GetExecuteEnabled());
  m->Run();
  // The number keeps the two objects called B1 apart. The dot in "C.2" becomes an underscore in
  // the file name, while the document itself keeps the dot.
  EXPECT_EQ(OutFiles(S("*.xml")), (QStringList{S("B1 (1).xml"), S("B1 (2).xml"), S("C_2 (3).xml")}));
  EXPECT_EQ(Finished, (QList<qint32>{0, 1, 2}));
  const QByteArray bytes = Bytes(QDir(Out).filePath(S("C_2 (3).xml")));
  // The three bytes in front are the UTF-8 byte-order mark, which the template writes unless told
  // otherwise.
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\""));
  EXPECT_TRUE(bytes.contains("<Object name=\"C.2\">\r\n  <Name>C.2</Name>\r\n</Object>\r\n")) << bytes.constData();
  EXPECT_FALSE(bytes.contains("\n\n"));
  for (const QString& f : OutFiles(S("*.xml"))) EXPECT_TRUE(WellFormed(QDir(Out).filePath(f))) << f.toStdString();
  // A run without errors leaves the success line alone in the log.
  const QStringList logs = OutFiles(S("*.log"));
  ASSERT_EQ(logs.size(), 1);
  EXPECT_EQ(QString::fromUtf8(Bytes(QDir(Out).filePath(logs[0]))), GetMsgText(8441) + S("\r\n"));
  EXPECT_TRUE(m->LastRunSucceeded());
}

// Names as long as the database holds them: each object's file, its name cut in whole
// characters to what a file name holds (255 bytes), the cut said in the run's protocol and
// log, and the run a success.
TEST_F(XMLExportOnServer, LongNamesAreCutToAFileNameAndNoObjectIsLost) {
  // The Latin name is 254 bytes long, the Greek one 300, since each of its 150 letters takes two
  // bytes in UTF-8.
  const QString longLatin(254, u'L'), longGreek(150, QChar(0x03A9));
  // Boreholes hold names of 254 characters.
  qint32 loc = 0;
  for (const QString& name : {longLatin, longGreek, S("short")}) Save(NewObject(kBore, ++loc, name).get());
  TVClass_PublicationMethodExportXML* m = NewMethod();
  m->Run();
  EXPECT_TRUE(m->LastRunSucceeded());
  EXPECT_EQ(Finished.size(), 3);
  const QStringList files = OutFiles(S("*.xml"));
  ASSERT_EQ(files.size(), 3) << files.join(u' ').toStdString();
  QStringList names;
  for (const QString& f : files) {
    // The limit counts bytes, so the length is taken from the UTF-8 form and not from the number
    // of characters.
    EXPECT_LE(f.toUtf8().size(), 255) << f.toStdString();
    EXPECT_TRUE(WellFormed(QDir(Out).filePath(f))) << f.toStdString();
    const QByteArray bytes = Bytes(QDir(Out).filePath(f));
    QXmlStreamReader reader(bytes);
    // The loop ends at the first end tag. That is late enough, because the Object element is the
    // root and its attribute has been read by then.
    while (reader.readNextStartElement())
      if (reader.name() == u"Object") names << reader.attributes().value(S("name")).toString();
  }
  // Both lists are sorted so that the comparison does not depend on how the cut file names happen
  // to be ordered.
  names.sort();
  QStringList expected{longLatin, S("short"), longGreek};
  expected.sort();
  EXPECT_EQ(names, expected) << "every object's document, its whole name inside";
  // The query lists them by name; the number keeps the files apart, the name before it is cut.
  EXPECT_TRUE(files.contains(S("short (2).xml"))) << files.join(u' ').toStdString();
  // " (1).xml" takes 8 bytes, which leaves 247 for the name: 247 + 8 = 255.
  EXPECT_TRUE(files.contains(QString(247, u'L') + S(" (1).xml"))) << files.join(u' ').toStdString();
  // Whole characters are cut: 123 letters are 246 bytes, 254 with the ending. One more letter
  // would make 256.
  EXPECT_TRUE(files.contains(QString(123, QChar(0x03A9)) + S(" (3).xml"))) << files.join(u' ').toStdString();
  // The log names each cut, and the run is a success.
  auto cutLine = [](const QString& AName, const QString& AFile) {
    return S("The name \"") + AName + S("\" is longer than a file name can be (255 bytes); its file is named \"") +
           AFile + S("\".");
  };
  const QStringList logs = OutFiles(S("*.log"));
  ASSERT_EQ(logs.size(), 1);
  const QString log = QString::fromUtf8(Bytes(QDir(Out).filePath(logs[0])));
  // The whole log is compared, so the cuts must come in the order of the objects and be followed
  // by the success line and nothing else.
  EXPECT_EQ(log, cutLine(longLatin, QString(247, u'L') + S(" (1).xml")) + S("\r\n") +
                     cutLine(longGreek, QString(123, QChar(0x03A9)) + S(" (3).xml")) + S("\r\n") + GetMsgText(8441) +
                     S("\r\n"));

  // The object alone, as an object node exports it: its name cut before the extension.
  TExportQueryNode* node = QueryNode();
  auto* one = Methods->AddClassToCollection<TVClass_PublicationMethodExportXML>();
  one->Database = Db;
  one->VOMClass = node;
  one->FExportMode = em_singleObject;
  one->GetExportOptions()->SetTemplateName(S("Objects"));
  // A folder of its own keeps the files of the first run out of the count.
  ASSERT_TRUE(QDir().mkpath(FDir.filePath(S("one"))));
  one->GetExportOptions()->SetExportFolder(FDir.filePath(S("one")));
  one->Run();
  const QStringList alone = QDir(FDir.filePath(S("one"))).entryList({S("*.xml")}, QDir::Files);
  ASSERT_EQ(alone.size(), 1) << alone.join(u' ').toStdString();
  // A single object gets no number, so just ".xml" is taken off the limit: 251 + 4 = 255.
  EXPECT_EQ(alone[0], QString(251, u'L') + S(".xml"));
}

// Characters XML 1.0 cannot hold are written as the replacement character, each named in
// the document's error report and the log, and the run says no success line.
TEST_F(XMLExportOnServer, CharactersXMLCannotHoldAreReplacedAndNamed) {
  // The literal is split after \x01 because a hex escape takes in all the hex digits that follow;
  // joined with the "1" it would become one other character.
  SaveObjects({S("B\x01" "1\x0B" "x"), S("plain")});
  TVClass_PublicationMethodExportXML* m = NewMethod();
  QList<QStringList> reports;
  m->OnProgressEventErrorDoc = [&](qint32, const QStringList& AReport) { reports << AReport; };
  m->Run();
  EXPECT_TRUE(m->LastRunSucceeded()) << "both files are written";
  const QStringList files = OutFiles(S("*.xml"));
  ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
  for (const QString& f : files) EXPECT_TRUE(WellFormed(QDir(Out).filePath(f))) << f.toStdString();
  // The list holds two files, one of them "plain (2).xml". The wanted file is the other one,
  // whichever way the two are sorted, so its exact name need not be known here.
  const QString file = files.value(files.indexOf(S("plain (2).xml")) == 0 ? 1 : 0);
  const QString written = QString::fromUtf8(Bytes(QDir(Out).filePath(file)));
  // Each control character is replaced by one character, and the "1" between them stays in its
  // place.
  const QString replaced = S("B\uFFFD" "1\uFFFD" "x");
  EXPECT_TRUE(written.contains(S("<Object name=\"") + replaced + S("\">"))) << written.toStdString();
  EXPECT_TRUE(written.contains(S("<Name>") + replaced + S("</Name>"))) << written.toStdString();
  ASSERT_EQ(reports.size(), 1) << "only the document with such characters";
  // Other lines of the report are left aside; those that name a character contain "U+".
  const QStringList named = reports[0].filter(S("U+"));
  // Two characters in two places make four lines, the attribute first and then the child element,
  // each in the order of the text.
  EXPECT_EQ(named, (QStringList{S("Object/@name: the control character U+0001 is written as \"\uFFFD\" (U+FFFD)."),
                                S("Object/@name: the control character U+000B is written as \"\uFFFD\" (U+FFFD)."),
                                S("Name: the control character U+0001 is written as \"\uFFFD\" (U+FFFD)."),
                                S("Name: the control character U+000B is written as \"\uFFFD\" (U+FFFD).")}))
      << reports[0].join(u'\n').toStdString();
  const QStringList logs = OutFiles(S("*.log"));
  ASSERT_EQ(logs.size(), 1);
  const QString log = QString::fromUtf8(Bytes(QDir(Out).filePath(logs[0])));
  // The section is headed by the file name without its last extension; dots further forward in the
  // name would stay.
  EXPECT_TRUE(log.startsWith(u'[' + QFileInfo(file).completeBaseName() + S("]\r\n"))) << log.toStdString();
  for (const QString& line : named) EXPECT_TRUE(log.contains(line)) << log.toStdString();
  // The run counts as succeeded and yet the success line is missing, so the two have to be kept
  // apart: the flag says the files were written, the line says there was nothing to report.
  EXPECT_FALSE(log.contains(GetMsgText(8441))) << "no success hides the replaced characters";
}

TEST_F(XMLExportOnServer, TheZipTargetWritesOneArchiveAnewPerRun) {
  SaveObjects({S("B1"), S("B2")});
  TVClass_PublicationMethodExportXML* m = NewMethod();
  m->GetExportOptions()->SetExportTarget(xmlET_ZipFile);
  m->GetExportOptions()->GetXML_ExportLogOptions()->SetWriteLog(false);
  m->Run();
  // The second run must neither add an archive nor add entries to the first one: afterwards there
  // is one archive, holding the two documents once.
  m->Run();
  // The documents go into the archive alone; none is left beside it in the folder.
  EXPECT_EQ(OutFiles(S("*.xml")), QStringList());
  const QStringList zips = OutFiles(S("*.zip"));
  ASSERT_EQ(zips.size(), 1);
  EXPECT_TRUE(zips[0].startsWith(S("Export_")));
  const QString unpacked = FDir.filePath(S("unpacked"));
  ZipExtractAllFromFile(QDir(Out).filePath(zips[0]), unpacked, 0);
  EXPECT_EQ(QDir(unpacked).entryList(QDir::Files, QDir::Name), (QStringList{S("B1 (1).xml"), S("B2 (2).xml")}));
}

TEST_F(XMLExportOnServer, FilesThatMayNotBeReplacedAreSkipped) {
  SaveObjects({S("B1"), S("B2")});
  // The name must be exactly the one the run would choose for the first object, number included,
  // or nothing would stand in its way.
  QFile present(QDir(Out).filePath(S("B1 (1).xml")));
  ASSERT_TRUE(present.open(QIODevice::WriteOnly));
  present.write("old");
  // Closing writes the text out, so the run meets a complete file and the later comparison with
  // "old" means something.
  present.close();
  TVClass_PublicationMethodExportXML* m = NewMethod([](TVClass_XML_Document* d) { d->SetWriteBOM(false); });
  m->GetExportOptions()->GetXML_ExportTargetOptions()->GetXML_ExportOptionsFile()->SetOverrideExisting(false);
  m->Run();
  // The callback gets the name of the object, not that of the file.
  EXPECT_EQ(Skipped, QStringList{S("B1")});
  // The skipped object is not counted as work to do: of two objects one remains.
  EXPECT_EQ(m->FMaxTodo, 1);
  EXPECT_EQ(Bytes(QDir(Out).filePath(S("B1 (1).xml"))), QByteArray("old"));
  // The second object keeps number 2 although the first was skipped.
  EXPECT_TRUE(Bytes(QDir(Out).filePath(S("B2 (2).xml"))).startsWith("<?xml")) << "no byte-order mark";
}

TEST_F(XMLExportOnServer, AnObjectThatFailsIsCountedLoggedAndFailsTheRun) {
  SaveObjects({S("B1"), S("B2"), S("B3")});
  // A folder where the second file belongs: that object cannot be written.
  ASSERT_TRUE(QDir().mkpath(QDir(Out).filePath(S("B2 (2).xml"))));
  TVClass_PublicationMethodExportXML* m = NewMethod();
  // The error comes at the end of the run and not at the failing object, as the finished rows 0
  // and 2 show.
  EXPECT_THROW(m->Run(), EVardokError);
  EXPECT_EQ(m->FFailedObjectCount, 1);
  EXPECT_FALSE(m->LastRunSucceeded());
  EXPECT_EQ(Finished, (QList<qint32>{0, 2})) << "the objects after it are still written";
  const QStringList logs = OutFiles(S("*.log"));
  ASSERT_EQ(logs.size(), 1);
  const QString log = QString::fromUtf8(Bytes(QDir(Out).filePath(logs[0])));
  // The failed object has its own section, headed like its file would be named.
  EXPECT_TRUE(log.startsWith(S("[B2 (2)]\r\n"))) << log.toStdString();
  EXPECT_FALSE(log.contains(GetMsgText(8441)));
}

TEST_F(XMLExportOnServer, AQueryWithoutResultsIsRefused) {
  // No objects were saved, so the query finds none and the run ends with this error before a
  // document is written.
  TVClass_PublicationMethodExportXML* m = NewMethod();
  try {
    m->Run();
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 8297);
  }
  EXPECT_EQ(OutFiles(S("*.xml")), QStringList());
}

TEST_F(XMLExportOnServer, ATreeMatchWithoutItsDictionaryStopsTheRunBeforeAnyFile) {
  SaveObjects({S("B1")});
  TVClass_PublicationMethodExportXML* m = NewMethod([](TVClass_XML_Document* d) {
    auto* n = d->RootNode()->XML_Nodes()->AddClassToCollection<TVClass_XML_Node>();
    n->SetTagName(S("Group"));
    n->XML_TransformItem()->SetTransformType(Transform_TreeMatch);
    n->XML_TransformItem()->XML_TransformItem_TreeMatch()->SetMacroText(S("$LONGNAME$"));
    // A dictionary of this name does not exist. The rest of the template is in order, so the
    // missing dictionary alone is what stops the run.
    n->XML_TransformItem()->XML_TransformItem_TreeMatch()->SetDicDescriptor(S("NOSUCHDIC"));
  });
  try {
    m->Run();
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 8506);
  }
  // The object B1 could have been begun, but the check comes before the writing and leaves no
  // partial export behind.
  EXPECT_EQ(OutFiles(S("*.xml")), QStringList());
}

TEST_F(XMLExportOnServer, AStyleSheetShapesEachDocumentAsTheProcessorDoes) {
  SaveObjects({S("B1")});
  const QString sheet = FDir.filePath(S("rename.xsl"));
  QFile f(sheet);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The template matches the root element of the exported document, takes its name attribute as
  // the id and the text of its Name element as content.
  f.write("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
          "<xsl:template match=\"/Object\"><Borehole id=\"{@name}\"><xsl:value-of select=\"Name\"/></Borehole>"
          "</xsl:template></xsl:stylesheet>");
  f.close();
  TVClass_PublicationMethodExportXML* m = NewMethod([&](TVClass_XML_Document* d) { d->SetPostProcXSLT(sheet); });
  m->GetExportOptions()->GetXML_ExportLogOptions()->SetWriteLog(false);
  m->Run();
  // Cuts off the three bytes of the byte-order mark, which the output of xsltproc, compared below,
  // does not have.
  const QString written = QString::fromUtf8(Bytes(QDir(Out).filePath(S("B1 (1).xml"))).mid(3));
  EXPECT_TRUE(written.contains(S("<Borehole id=\"B1\">B1</Borehole>"))) << written.toStdString();
  // The skip comes after the check above, so the shape of the result is tested even where the tool
  // is missing; just the comparison falls away.
  if (QStandardPaths::findExecutable(S("xsltproc")).isEmpty()) GTEST_SKIP() << "xsltproc is not installed";
  // The same style sheet over the same plain document through the command-line processor.
  const QString plain = FDir.filePath(S("plain.xml"));
  QFile p(plain);
  ASSERT_TRUE(p.open(QIODevice::WriteOnly));
  p.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Object name=\"B1\"><Name>B1</Name></Object>");
  p.close();
  QProcess xsltproc;
  xsltproc.start(S("xsltproc"), {sheet, plain});
  ASSERT_TRUE(xsltproc.waitForFinished(30000));
  QString expected = QString::fromUtf8(xsltproc.readAllStandardOutput());
  // The export ends its lines with CR LF, the tool with LF. The line ends are made equal so that
  // the remaining text can be compared exactly.
  expected.replace(S("\n"), S("\r\n"));
  EXPECT_EQ(written, expected);
}

TEST_F(XMLExportOnServer, ExternalTablesAreReadPerObjectOnce) {
  SaveObjects({S("B1"), S("B2")});
  TVDOBASDatabase* gateway = Db->VDODatabase();
  // In the database's own schema, where its tables are looked for.
  const QString extra = gateway->VDO_GetSchemaTabName(S("XMLEXTRA"));
  gateway->ExecuteSQL(S("CREATE TABLE ") + extra + S(" (PRJ_ID VARCHAR(6), LOCID INTEGER, NOTE VARCHAR(20))"));
  // Rows belong to an object when both project and number match. The last row has the number of B1
  // but another project, so its text must not appear.
  for (const char* row : {"'AB12CD', 1, 'first'", "'AB12CD', 1, 'second'", "'AB12CD', 2, 'other'", "'ZZ99ZZ', 1, 'foreign'"})
    gateway->ExecuteSQL(S("INSERT INTO ") + extra + S(" VALUES (") + S(row) + u')');
  TVClass_PublicationMethodExportXML* m = NewMethod([](TVClass_XML_Document* d) {
    // The same table named by two nodes is still read once per object.
    for (const char* tag : {"Note", "Again"}) {
      auto* t = d->RootNode()->XML_Nodes()->AddClassToCollection<TVClass_XML_Node>();
      t->SetTagName(S(tag));
      t->XML_TransformItem()->SetTransformType(Transform_Table);
      t->XML_TransformItem()->XML_TransformItem_Table()->SetSourceTable(S("XMLEXTRA"));
      t->XML_TransformItem()->XML_TransformItem_Table()->SetSourceTableType(stt_ExternalTable);
      // The node is repeated once per row found, so the two rows of B1 give two Note elements and
      // the one row of B2 gives one.
      t->XML_TransformItem()->XML_TransformItem_Table()->SetGeneratorType(gt_multiplyMyself);
      auto* text = t->XML_Nodes()->AddClassToCollection<TVClass_XML_Node>();
      text->SetTagName(S("Text"));
      text->XML_TransformItem()->SetTransformType(Transform_Macro);
      // Below a table node the macro can name a column of that table; each repetition takes the
      // value from its own row.
      text->XML_TransformItem()->XML_TransformItem_Macro()->SetMacroText(S("$NOTE$"));
    }
  });
  m->GetExportOptions()->GetXML_ExportLogOptions()->SetWriteLog(false);
  m->Run();
  const QByteArray first = Bytes(QDir(Out).filePath(S("B1 (1).xml")));
  // Two nodes use the same table and each must see both rows: reading for the first may not use
  // them up for the second.
  EXPECT_EQ(first.count("<Note>"), 2) << first.constData();
  EXPECT_EQ(first.count("<Again>"), 2);
  EXPECT_TRUE(first.contains("<Text>first</Text>"));
  EXPECT_TRUE(first.contains("<Text>second</Text>"));
  EXPECT_FALSE(first.contains("foreign"));
  EXPECT_EQ(Bytes(QDir(Out).filePath(S("B2 (2).xml"))).count("<Note>"), 1);
}

TEST_F(XMLExportOnServer, MacroFieldChoicesAreTheFieldsOfTheNearestTableNode) {
  // No export is run here. The configuration stays in memory and has to live to the end of the
  // test, because the nodes belong to it.
  auto config = TVClass_XML_TemplateConfig::CreateRoot();
  TVClass_XML_Document* d = AddTemplate(config.get());
  auto* table = d->RootNode()->XML_Nodes()->AddClassToCollection<TVClass_XML_Node>();
  table->SetTagName(S("Head"));
  table->XML_TransformItem()->SetTransformType(Transform_Table);
  table->XML_TransformItem()->XML_TransformItem_Table()->SetSourceTable(S("ABCHEAD"));
  // The inner node lies two levels below the table node, with a plain node between, so the search
  // has to go up past a parent that has no table.
  auto* inner = table->XML_Nodes()->AddClassToCollection<TVClass_XML_Node>()->XML_Nodes()->AddClassToCollection<TVClass_XML_Node>();
  inner->SetTagName(S("Inner"));
  // The document is prepared with the database before the fields are asked for, since they come
  // from the table ABCHEAD.
  d->PrepareDocument(false, Db);
  QStringList fields;
  inner->XML_TransformItem()->GetPossibleFieldNames(fields);
  EXPECT_TRUE(fields.join(u' ').contains(S("LONGNAME"))) << fields.join(u' ').toStdString();
  EXPECT_TRUE(fields.join(u' ').contains(S("EPSG")));
  // Without a table node above there is nothing to offer.
  QStringList none;
  // Node 0 is the Name element that AddTemplate put in first; it stands beside the table node and
  // not below it.
  d->RootNode()->XML_Nodes()->Node(0)->XML_TransformItem()->GetPossibleFieldNames(none);
  EXPECT_EQ(none, QStringList());
}

}  // namespace
