// The XML export's template model, code lists, value transforms and node passes on a
// borehole held in memory: templates are built through the model classes, copied per
// object as the export does, transformed and written as XML text.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/file_dialogs.h"
#include "core/shell_dialogs.h"
#include "core/vardok_error.h"
#include "data/objects/object_fixture.h"
#include "data/objects/vardok_object.h"
#include "exchange/xml/xml_export_method.h"
#include "exchange/xml/xml_export_options.h"
#include "exchange/xml/xml_generators.h"
#include "exchange/xml/xml_template.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/formula_tree.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "xml_test_template.h"

namespace {

using namespace xml_test;

// Builds the object type XB with a head, simple layers, layers with components, piezometers and
// versioned layers. The structures are created before the type, which refers to them by name.
std::unique_ptr<TVClass_ObjectTypeDefinitions> MakeXMLDefinitions() {
  object_test::InitRegistry();
  auto defs = TVClass_ObjectTypeDefinitions::CreateRoot();
  object_test::AddStructure(defs.get(), "XBHEAD", "LOCHEAD", 1, 1u << 0, "XB", {"LONGNAME:C:60:0", "REMARK:C:40:0"});
  object_test::AddStructure(defs.get(), "XBLAYER", "LOCDEPTH", 2, 1u << 0, "XB", {"PETRO:C:40:0"});
  // Layers with components (option 8) and the version tables of piezometers (kind 6).
  object_test::AddStructure(defs.get(), "XBCOMP", "LOCDEPTN", 2, 1u << 8, "XB", {"PETRO:C:40:0"});
  // Adds no fields of its own; ELBEG and TOURID, which the tests read, come from the base
  // structure.
  object_test::AddStructure(defs.get(), "XBPIEZO", "ASBRTOUR", 6, 0, "XB");
  // Layer descriptions in versions (kind 19).
  object_test::AddStructure(defs.get(), "XBINTV", "LOCDEPNV", 19, 1u << 8, "XB", {"PETRO:C:40:0"});
  object_test::AddType(defs.get(), "XB", {"XBHEAD", "XBLAYER", "XBCOMP", "XBPIEZO", "XBINTV"});
  return defs;
}

class XMLTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Defs = MakeXMLDefinitions();
    Template = TVClass_XML_Document::CreateRoot();
    Root()->SetTagName(S("Borehole"));
  }

  // Looks the root up on each call, because SetUp replaces the template. A node pointer kept from
  // before a SetUp is no longer valid.
  TVClass_XML_Node* Root() const { return Template->RootNode(); }

  struct BuildCase {
    const char* Name;
    std::function<void(TVClass_XML_Node*)> Build;
    const char* Expected;
  };
  // Each case on a fresh template: built below the root, then ARun's text compared.
  void ExpectEachCase(std::initializer_list<BuildCase> ACases, const std::function<QString()>& ARun) {
    for (const BuildCase& c : ACases) {
      SCOPED_TRACE(c.Name);
      // Nodes of the former case would otherwise show up in this one. ARun is called after the
      // rebuild and has to reach the template through the fixture, not through a pointer taken
      // earlier.
      SetUp();
      c.Build(Root());
      EXPECT_EQ(ARun(), S(c.Expected));
    }
  }

  // A borehole "BH 7" with layers of these petrographies.
  std::unique_ptr<TVClass_VardokObject> MakeObject(const QStringList& ALayers) const {
    auto o = TVClass_VardokObject::Empty_Create();
    o->RUNTIME_Initialisation(S("AB12CD"), 7, Defs.get(), S("XB"));
    o->GENDATA_SetLongName(S("BH 7"));
    TVClass_Table* layers = o->TABLES_TableNeeded(S("XBLAYER"));
    double depth = 0;
    for (const QString& petro : ALayers) {
      TVClass_Record* r = layers->AppendObjectRecord();
      // Gives the depths 1.5, 3 and 4.5, which the case with $DEPTH$ expects with four decimals.
      r->SetValue(S("DEPTH"), QString::number(depth += 1.5));
      r->SetValue(S("PETRO"), petro);
    }
    return o;
  }

  // The template copied for the object, as the export does, run and written.
  QString Transform(const QStringList& ALayers = {}) {
    return xml_test::RunCopy(*Template, MakeObject(ALayers), Copy);
  }

  // Objects keep using these definitions by plain pointer, so they are declared first and
  // destroyed last, after Copy.
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_XML_Document> Template;
  std::unique_ptr<TVClass_XML_Document> Copy;
};

TEST_F(XMLTemplateTest, NodesAreWrittenByTheirTextAttributesAndSubNodes) {
  // These cases write the template itself without running a transformation, so they show the rules
  // of the writer alone.
  ExpectEachCase({
      {"empty node writes nothing, and so neither do its empty sub-nodes",
       [](TVClass_XML_Node* r) { AddNode(r, "Empty"); AddNode(r, "Text", "t"); }, "<Borehole><Text>t</Text></Borehole>"},
      {"an empty attribute keeps its element",
       [](TVClass_XML_Node* r) {
         auto* n = AddNode(r, "A");
         // Written as it stands when no transformation ran on the node.
         AddAttribute(n, "code", "")->TransformItem()->SetTransformType(Transform_Nothing);
       },
       "<Borehole><A code=\"\"/></Borehole>"},
      {"fixed text with sub-nodes gives mixed content",
       [](TVClass_XML_Node* r) { AddNode(AddNode(r, "M", "head"), "C", "c"); }, "<Borehole><M>head<C>c</C></M></Borehole>"},
  }, [&] { return Compact(Template->SaveToXMLString()); });
}

TEST_F(XMLTemplateTest, ANodeWithoutTagNameIsInvalid) {
  TVClass_XML_Node* n = AddNode(Root(), "");
  TTV_ValidInfo info;
  // The check reports its reason through the info object, here message 5726.
  EXPECT_FALSE(n->ClassIsValid(n, &info));
  EXPECT_EQ(info.ErrorMessage, GetMsgText(5726));
  EXPECT_TRUE(Root()->ClassIsValid(Root(), &info));
}

TEST_F(XMLTemplateTest, MacrosReadTheGeneralDataAndTheCurrentRecord) {
  // Stands outside the table node, so there is no current record and the name comes from the
  // object's general data.
  AddMacroNode(Root(), "Name", "$LONGNAME$");
  TVClass_XML_Node* layer = AddTableNode(Root(), "Layer", "XBLAYER", gt_multiplyMyself);
  // An attribute has a transform item of its own, independent of the node's. It is evaluated for
  // each copy of Layer, giving Sand, Clay and Silt.
  AddAttribute(layer, "rock", "")->TransformItem()->SetTransformType(Transform_Macro);
  layer->XML_Attributes()->Attribute(0)->TransformItem()->XML_TransformItem_Macro()->SetMacroText(S("$PETRO$"));
  // The layer record has no such field; the macro must still find the general data from inside the
  // repeated node.
  AddMacroNode(layer, "Of", "$LONGNAME$");
  EXPECT_EQ(Transform({S("Sand"), S("Clay"), S("Silt")}),
            S("<Borehole><Name>BH 7</Name><Layer rock=\"Sand\"><Of>BH 7</Of></Layer><Layer rock=\"Clay\"><Of>BH 7</Of>"
              "</Layer><Layer rock=\"Silt\"><Of>BH 7</Of></Layer></Borehole>"));
}

TEST_F(XMLTemplateTest, TableNodesRepeatThemselvesOrTheirSubNodes) {
  ExpectEachCase({
      {"sub-nodes once per record",
       [](TVClass_XML_Node* r) { AddMacroNode(AddTableNode(r, "Layers", "XBLAYER", gt_multiplySubnodes), "L", "$PETRO$"); },
       "<Borehole><Layers><L>Sand</L><L>Clay</L><L>Silt</L></Layers></Borehole>"},
      {"a record condition that no record meets leaves the template",
       [](TVClass_XML_Node* r) {
         // With no matching record the node is not removed but stays once, with its own text.
         // Compare the missing table with the record check below, where it is removed.
         TVClass_XML_Node* t = AddTableNode(r, "Layers", "XBLAYER", gt_multiplyMyself);
         t->SetNodeText(S("none"));
         t->XML_TransformItem()->XML_TransformItem_Table()->SetRecordCondition(S("$PETRO$ = 'Gravel'"));
       },
       "<Borehole><Layers>none</Layers></Borehole>"},
      {"a table node inside an expanded one keeps its template content",
       [](TVClass_XML_Node* r) {
         // The inner node is not expanded again: three layers give three Outer nodes with one
         // Inner each, not nine.
         TVClass_XML_Node* outer = AddTableNode(r, "Outer", "XBLAYER", gt_multiplyMyself);
         AddTableNode(outer, "Inner", "XBLAYER", gt_multiplyMyself)->SetNodeText(S("i"));
       },
       "<Borehole><Outer><Inner>i</Inner></Outer><Outer><Inner>i</Inner></Outer><Outer><Inner>i</Inner></Outer>"
       "</Borehole>"},
      {"siblings after a self-multiplying node are expanded too",
       [](TVClass_XML_Node* r) {
         // Expanding A puts two more nodes in front of B. A pass that kept its old position or
         // count would miss B.
         AddMacroNode(AddTableNode(r, "A", "XBLAYER", gt_multiplyMyself), "P", "$PETRO$");
         AddMacroNode(AddTableNode(r, "B", "XBLAYER", gt_multiplyMyself), "Q", "$PETRO$");
       },
       "<Borehole><A><P>Sand</P></A><A><P>Clay</P></A><A><P>Silt</P></A><B><Q>Sand</Q></B><B><Q>Clay</Q></B>"
       "<B><Q>Silt</Q></B></Borehole>"},
      {"a node removed for its missing table does not hide its siblings",
       [](TVClass_XML_Node* r) {
         TVClass_XML_Node* gone = AddTableNode(r, "Gone", "NOSUCH", gt_multiplyMyself);
         gone->SetNodeText(S("x"));
         // Only with this check is the node removed; its fixed text does not save it.
         gone->XML_TransformItem()->XML_TransformItem_Table()->SetCheckRecordCount(true);
         AddMacroNode(AddTableNode(r, "B", "XBLAYER", gt_multiplyMyself), "Q", "$PETRO$");
       },
       "<Borehole><B><Q>Sand</Q></B><B><Q>Clay</Q></B><B><Q>Silt</Q></B></Borehole>"},
      {"several sub-nodes each once per record",
       [](TVClass_XML_Node* r) {
         // Each sub-node is repeated as a block: first P for all records, then D for all records,
         // not P and D in turn.
         TVClass_XML_Node* t = AddTableNode(r, "Layers", "XBLAYER", gt_multiplySubnodes);
         AddMacroNode(t, "P", "$PETRO$");
         AddMacroNode(t, "D", "$DEPTH$");
       },
       "<Borehole><Layers><P>Sand</P><P>Clay</P><P>Silt</P><D>1.5000</D><D>3.0000</D><D>4.5000</D></Layers></Borehole>"},
  }, [&] { return Transform({S("Sand"), S("Clay"), S("Silt")}); });
}

TEST_F(XMLTemplateTest, AttributesWithoutValueDisappearAndFixedContentStays) {
  TVClass_XML_Node* n = AddNode(Root(), "Rock", "r");
  // The list below knows only "BH 8" while the object is "BH 7", so neither attribute gets a
  // value. The one with empty content then disappears, the other keeps "fixed".
  for (const char* content : {"", "fixed"}) {
    // Tests the first character, so the empty content gives the attribute "gone".
    TVClass_XML_Attribute* a = AddAttribute(n, content[0] ? "kept" : "gone", content);
    a->TransformItem()->SetTransformType(Transform_Simple);
    a->TransformItem()->XML_TransformItem_Simple()->SetMacroText(S("$LONGNAME$"));
    a->TransformItem()->XML_TransformItem_Simple()->InternalTransformNodes()->AddTransformNode(S("BH 8"), S("eight"));
  }
  // The counterpart with a matching entry: it starts empty like "gone" but receives a value and is
  // written.
  TVClass_XML_Attribute* mapped = AddAttribute(n, "mapped", "");
  mapped->TransformItem()->SetTransformType(Transform_Simple);
  mapped->TransformItem()->XML_TransformItem_Simple()->SetMacroText(S("$LONGNAME$"));
  mapped->TransformItem()->XML_TransformItem_Simple()->InternalTransformNodes()->AddTransformNode(S("BH 7"), S("seven"));
  EXPECT_EQ(Transform(), S("<Borehole><Rock kept=\"fixed\" mapped=\"seven\">r</Rock></Borehole>"));
}

TEST_F(XMLTemplateTest, AFailingValueBecomesTheNodesText) {
  const QString condition = S("1 +* (");
  QString message;
  try {
    // Evaluates the same broken formula directly to learn its message, so the test does not repeat
    // the parser's wording.
    CalcFormulaCondition(condition);
  } catch (const std::exception& e) {
    message = ErrorMessage(e);
  }
  // If the formula did not fail, the comparison below would have no message to look for.
  ASSERT_FALSE(message.isEmpty());
  AddMacroNode(Root(), "Bad", "$LONGNAME$", "1 +* (");
  // The suffix turns the failure into a false condition, so this node has no value and is not
  // written.
  AddMacroNode(Root(), "Tolerant", "$LONGNAME$", "1 +* ( [OnError:Result=false]");
  // Stands behind the failing nodes to show that the run goes on after an error.
  AddMacroNode(Root(), "Good", "$LONGNAME$", "1 = 1");
  EXPECT_EQ(Transform(), S("<Borehole><Bad>invalid inputdata: (") + message + S(") </Bad><Good>BH 7</Good></Borehole>"));
}

TEST_F(XMLTemplateTest, SimpleTransformsGoThroughTheirList) {
  TVClass_XML_Node* n = AddNode(Root(), "Code");
  n->XML_TransformItem()->SetTransformType(Transform_Simple);
  TVClass_XML_TransformItem_Simple* s = n->XML_TransformItem()->XML_TransformItem_Simple();
  s->SetMacroText(S("$LONGNAME$"));
  // The macro gives "BH 7", but without an entry the value is not passed through unchanged. The
  // node stays empty and is left out.
  EXPECT_EQ(Transform(), S("<Borehole/>")) << "an empty list maps nothing";
  // Changing the template between runs works because every Transform makes a new copy of it.
  s->InternalTransformNodes()->AddTransformNode(S("BH 7"), S("B7"));
  EXPECT_EQ(Transform(), S("<Borehole><Code>B7</Code></Borehole>"));
  // The entry from above is still there, so it is the condition that suppresses the value.
  s->SetMacroCondition(S("1 = 2"));
  EXPECT_EQ(Transform(), S("<Borehole/>")) << "a false condition gives no value";
}

TEST_F(XMLTemplateTest, CoordinatesKeepAnUnconvertedHeightIn2D) {
  struct Case {
    const char* Source;
    const char* Height;
    TZCOORDOption Option;
    const char* Expected;
  };
  // Source and target system are equal, so x and y come out unchanged. An empty height is left out
  // in 2D and becomes 0 in 3D, while a given height is written even in 2D. The source has to be
  // the bare number, without "EPSG:", and a height that is no number drops the whole position.
  const Case cases[] = {
      {"4326", "", zco_use2D, "7.5 51.25"},
      {"4326", "12.5", zco_use2D, "7.5 51.25 12.5"},
      {"4326", "", zco_Use3D, "7.5 51.25 0"},
      {"EPSG:4326", "", zco_use2D, ""},
      {"4326", "high", zco_use2D, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Expected);
    SetUp();
    TVClass_XML_Node* n = AddNode(Root(), "Pos");
    n->XML_TransformItem()->SetTransformType(Transform_Coord);
    TVClass_XML_TransformItem_Coord* coord = n->XML_TransformItem()->XML_TransformItem_Coord();
    // The settings are macro texts, but a text without a macro in it is used as it stands.
    coord->SetMacro_SourceEPSG(S(c.Source));
    coord->SetMacro_DestEPSG(S("4326"));
    coord->SetMacro_SourceCoordX(S("7.5"));
    coord->SetMacro_SourceCoordY(S("51.25"));
    coord->SetMacro_SourceCoordZ(S(c.Height));
    coord->SetZCoordOption(c.Option);
    // An empty result leaves no Pos element at all, so the root is written empty.
    const QString expected = c.Expected[0] ? S("<Borehole><Pos>") + S(c.Expected) + S("</Pos></Borehole>") : S("<Borehole/>");
    EXPECT_EQ(Transform(), expected);
  }
}

TEST(XMLCodeLists, LookupsAreExactAndTheFirstEntryWinsLinearly) {
  object_test::InitRegistry();
  // The entries are added in ascending order of their keys. B occurs twice, and only the linear
  // lookup is asked for it: it returns the first, "2".
  auto list = TVClass_XML_TransformNodes::CreateRoot();
  list->AddTransformNode(S("A"), S("1"));
  list->AddTransformNode(S("B"), S("2"));
  list->AddTransformNode(S("B"), S("3"));
  list->AddTransformNode(S("C"), S("4"));
  EXPECT_EQ(list->TryTransform(S("B")), S("2"));
  // Upper and lower case differ, so "b" finds nothing and gives an empty text.
  EXPECT_EQ(list->TryTransform(S("b")), QString());
  QString found;
  EXPECT_TRUE(list->SortedLookup(S("C"), found));
  EXPECT_EQ(found, S("4"));
  EXPECT_FALSE(list->SortedLookup(S("c"), found));
  EXPECT_EQ(list->Entry(0)->GetUserClassName(), S("A --> 1"));
}

TEST(XMLValueTransforms, WKTTextsGiveTheirCoordinateList) {
  // A comma becomes a blank, so "1 2, 3 4" comes out with two blanks in the middle. A text without
  // brackets is trimmed and used whole; an opening bracket without its closing one gives an empty
  // text.
  const std::pair<const char*, const char*> cases[] = {
      {"POINT (1 2)", "1 2"},
      {"POLYGON ((1 2, 3 4))", "(1 2  3 4"},
      {" 1 2, 3 4 ", "1 2  3 4"},
      {"POINT (1 2", ""},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(WKTCoordinateText(S(text)), S(expected)) << text;
}

TEST(XMLGenerators, LithologySharesWeighSecondaryComponents) {
  // Without secondary components the main ones share 100 equally, here 50 each.
  TLithoShares two = CalcLithoPercentages(2, {});
  EXPECT_DOUBLE_EQ(two.MainShare, 50);
  // One secondary component with the number 0 takes 27.27, and the single main component gets the
  // rest, 72.73.
  TLithoShares one = CalcLithoPercentages(1, {0});
  ASSERT_EQ(one.SecondaryShares.size(), 1);
  EXPECT_DOUBLE_EQ(one.SecondaryShares[0], 27.27);
  EXPECT_DOUBLE_EQ(one.MainShare, 72.73);
  // With no main component there is nothing to take the rest, so the calculation refuses instead
  // of dividing by zero.
  EXPECT_THROW(CalcLithoPercentages(0, {}), EVardokError);
}

TEST_F(XMLTemplateTest, TheErrorReportNamesTheObjectAndEachError) {
  // Creates Copy, which the report is read from; its first two lines come from the object's
  // project and number.
  Transform();
  EXPECT_EQ(Copy->CreateSummaryErrorReport(), (QStringList{S("PRJ_ID=AB12CD"), S("LOCID=7")}));
  // The three kinds are reported differently: the memory error as its bare text, the lithology
  // error as a heading with the node plus an indented line, the transformation error as one line.
  // With the two lines for the object that makes 2 + 1 + 2 + 1 = 6.
  Copy->AddExportError(eet_MemoryFail, S("Layers"), S("no memory"));
  Copy->AddExportError(eet_Sep3Litho, S("Rock"), S("Wrong layer description"));
  Copy->AddExportError(eet_XMLTransform, S("Root"), S("bad"));
  const QStringList report = Copy->CreateSummaryErrorReport();
  // Stops before the entries are read by index, which a shorter report would not allow.
  ASSERT_EQ(report.size(), 6);
  EXPECT_EQ(report[2], S("no memory"));
  EXPECT_EQ(report[3], GetMsgTextFmt(8292, {S("Rock")}));
  EXPECT_EQ(report[4], S("  Wrong layer description"));
  EXPECT_EQ(report[5], GetMsgTextFmt(8440, {S("bad")}));
}

TEST_F(XMLTemplateTest, TemplatesGoThroughTheirFiles) {
  QTemporaryDir dir;
  AddMacroNode(Root(), "Name", "$LONGNAME$");
  Template->SetDisplayName(S("Export A"));
  const QString single = dir.filePath(S("B12.vxt"));
  Template->SaveTemplateFile(single);
  std::unique_ptr<TVClass_XML_Document> imported = TVClass_XML_Document::LoadTemplateFile(single);
  // An imported template is named after its file, not after the display name "Export A" it was
  // saved with.
  EXPECT_EQ(imported->DisplayName(), S("B12"));
  EXPECT_EQ(imported->RootNode()->XML_Nodes()->Node(0)->XML_TransformItem()->XML_TransformItem_Macro()->MacroText(),
            S("$LONGNAME$"));

  auto config = TVClass_XML_TemplateConfig::CreateRoot();
  // The configuration takes a copy, so Template remains with the fixture.
  config->XML_Documents()->AddClassCopyToCollection(Template.get());
  const QString file = dir.filePath(S("XMLTemplates.vxc"));
  config->SaveVardokClassToFile(file);
  auto loaded = TVClass_XML_TemplateConfig::CreateRoot();
  loaded->LoadVardokClassFromFile(file, true);
  // Inside a configuration the display name is kept, unlike in a single template file, and serves
  // as the search key.
  ASSERT_NE(loaded->DocumentByName(S("Export A")), nullptr);
  EXPECT_EQ(loaded->DocumentByName(S("Export A"))->RootNode()->TagName(), S("Borehole"));
  // A configuration is no single template and the other way round.
  auto wrong = TVClass_XML_Document::CreateRoot();
  // Loading has to check the class stored in the file and throw when it is not the one being
  // loaded.
  EXPECT_THROW(wrong->LoadVardokClassFromFile(file, true), EVardokError);
  EXPECT_THROW(loaded->LoadVardokClassFromFile(single, true), EVardokError);
}

TEST(XMLExportOptions, WritingRulesAndTheStampedNames) {
  object_test::InitRegistry();
  QTemporaryDir dir;
  auto options = TVClass_XML_ExportOptions::CreateRoot();
  // The folder is empty in new options, which does not count as a usable one; the file name then
  // starts with the slash alone.
  EXPECT_FALSE(options->GetExportFolderOK());
  EXPECT_TRUE(options->BuildDateTimeFileName(QDateTime::currentDateTime()).startsWith(u'/'));
  options->SetExportFolder(dir.path());
  EXPECT_TRUE(options->GetExportFolderOK());
  const QString present = dir.filePath(S("B1 (1).xml"));
  QFile f(present);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // Overwriting is allowed by default. Once it is switched off, only names that do not exist yet
  // may be written.
  EXPECT_TRUE(options->CanWriteFile(present));
  options->GetXML_ExportTargetOptions()->GetXML_ExportOptionsFile()->SetOverrideExisting(false);
  EXPECT_FALSE(options->CanWriteFile(present));
  EXPECT_TRUE(options->CanWriteFile(dir.filePath(S("other.xml"))));
  // The rule belongs to the export into single files. With a zip file as target the existing file
  // no longer matters, although overwriting is still off.
  options->SetExportTarget(xmlET_ZipFile);
  EXPECT_TRUE(options->CanWriteFile(present));
  // Day, month and time parts have two digits, and the time uses dots, as a colon is not allowed
  // in file names on Windows.
  EXPECT_EQ(options->BuildDateTimeFileName(QDateTime(QDate(2026, 12, 16), QTime(9, 5, 7))),
            dir.path() + S("/Export_16.12.2026 (09.05.07)"));
  const QString log = options->GetExportLogFileName();
  // The time is taken once and kept: a second call must give the same name even if the clock has
  // moved on, or the log would be spread over two files.
  EXPECT_EQ(options->GetExportLogFileName(), log);
  // Only the last four characters, the dot and the extension, differ, so log and archive of one
  // export carry the same stamp.
  EXPECT_EQ(options->GetExportZipFileName(), log.left(log.size() - 4) + S(".zip"));
}

TEST(XMLExportMethod, QueryFilesAreNamedByObjectAndPosition) {
  object_test::InitRegistry();
  auto m = TVClass_PublicationMethodExportXML::CreateRoot();
  m->GetExportOptions()->SetExportFolder(S("/out"));
  // The position is passed from 0 and written from 1, which keeps the two objects named "B1"
  // apart. Dots, slashes, colons and semicolons in a name become underscores, so "a/b:c;d" cannot
  // lead into another folder.
  const std::pair<const char*, const char*> cases[] = {
      {"B1", "/out/B1 (1).xml"}, {"B1", "/out/B1 (2).xml"}, {"B.2", "/out/B_2 (3).xml"}, {"a/b:c;d", "/out/a_b_c_d (4).xml"}};
  qint32 i = 0;
  for (const auto& [name, file] : cases) EXPECT_EQ(m->QueryObjectFileName(S(name), i++, S("xml")), S(file)) << name;
  // The export folder is set, so the missing template alone keeps the export disabled.
  EXPECT_FALSE(m->GetExecuteEnabled()) << "no template chosen";
}

// ---- Layer, sub-layer, piezometer and casing generators ------------------------------------

class XMLLayerGenerators : public XMLTemplateTest {
 protected:
  // Layers "Sand" and "Clay" with components "Sand a", "Sand b" and "Clay a" in XBCOMP,
  // the piezometer versions 0 (two rows), 1 (none) and 2 (one row), and, when asked,
  // version 0 of the layer descriptions with the layers "First" and "Second".
  std::unique_ptr<TVClass_VardokObject> MakeLayeredObject(bool AWithLayerVersion) const {
    std::unique_ptr<TVClass_VardokObject> o = MakeObject({S("Sand"), S("Clay"), S("Silt")});
    TVClass_Table* comp = o->TABLES_TableNeeded(S("XBCOMP"));
    double depth = 0;
    // Adds one row to XBCOMP: a main layer when ALayer is -1, otherwise a component of the layer
    // with that id. It returns the new row's LAYERID, which is what components need as their
    // parent.
    auto add = [&](qint32 ALayer, const char* APetro) {
      TVClass_Record* r = comp->CreateLayerRecord(ALayer, -1);
      // Has to be stored before the next line raises the depth, so that each row begins where the
      // one before it ended: 0 to 1, 1 to 2 and so on.
      r->SetValue(S("DEPTHFROM"), QString::number(depth));
      r->SetValue(S("DEPTHTO"), QString::number(depth += 1));
      r->SetValue(S("PETRO"), S(APetro));
      return r->GetValueInt(comp->FindFieldIndex(S("LAYERID")));
    };
    const qint32 sand = add(-1, "Sand");
    add(sand, "Sand a");
    add(sand, "Sand b");
    // The inner call runs first, so Clay exists before its component is created.
    add(add(-1, "Clay"), "Clay a");
    for (const auto& [version, rows] : {std::pair{0, 2}, {1, 0}, {2, 1}}) {
      TVClass_Table* t = o->TTABS_AddTempTable(CatT_Piezometer, version, QString());
      // The value shows where a casing came from: version 0 has 0 and 1, version 2 has 20.
      for (qint32 i = 0; i < rows; ++i) t->AppendObjectRecord()->SetValue(S("ELBEG"), QString::number(10 * version + i));
    }
    o->TABLES_TableNeeded(S("XBINTV"));
    if (AWithLayerVersion) {
      // The rows go into a temporary table of the version, not into XBINTV itself. This is the
      // table that the generator for versioned layers has to find.
      TVClass_Table* v = o->TTABS_AddTempTable(CatT_LayerDescription, 0, QString());
      for (const char* petro : {"First", "Second"}) v->CreateLayerRecord(-1, -1)->SetValue(S("PETRO"), S(petro));
    }
    return o;
  }
  QString Run(bool AWithLayerVersion = true) {
    return xml_test::RunCopy(*Template, MakeLayeredObject(AWithLayerVersion), Copy);
  }
};

TEST_F(XMLLayerGenerators, GeneratorsRepeatTheirNodeForLayersComponentsPiezometersAndCasings) {
  ExpectEachCase({
      {"one node per layer of a table without components",
       [](TVClass_XML_Node* r) {
         // XBLAYER has no components, so every record counts as a layer.
         AddMacroNode(AddTableNode(r, "L", "XBLAYER", gt_multiplyMyself, Transform_LayerGenerator), "P", "$PETRO$");
       },
       "<Borehole><L><P>Sand</P></L><L><P>Clay</P></L><L><P>Silt</P></L></Borehole>"},
      {"main layers only, each with its components",
       [](TVClass_XML_Node* r) {
         // The table holds five rows but gives two L nodes: the components are skipped here and
         // appear only through the Sub node of their own layer.
         TVClass_XML_Node* l = AddTableNode(r, "L", "XBCOMP", gt_multiplyMyself, Transform_LayerGenerator);
         AddMacroNode(l, "P", "$PETRO$");
         AddMacroNode(AddKindNode(l, "Sub", Transform_SubLayer), "C", "$PETRO$");
       },
       "<Borehole><L><P>Sand</P><Sub><C>Sand a</C></Sub><Sub><C>Sand b</C></Sub></L><L><P>Clay</P><Sub><C>Clay a</C></Sub>"
       "</L></Borehole>"},
      {"a layer generator without its table stays with its attributes",
       [](TVClass_XML_Node* r) {
         // Without the table the generator is not removed. It keeps its attribute, while P, which
         // has no layer to read, writes nothing.
         TVClass_XML_Node* l = AddTableNode(r, "L", "NOSUCH", gt_multiplyMyself, Transform_LayerGenerator);
         AddAttribute(l, "a", "x");
         AddMacroNode(l, "P", "$PETRO$");
       },
       "<Borehole><L a=\"x\"/></Borehole>"},
      {"a sub-layer generator without a layer table above removes itself",
       [](TVClass_XML_Node* r) {
         // Its own text does not keep it, and After shows that the pass continues behind the
         // removed node.
         AddKindNode(r, "Sub", Transform_SubLayer)->SetNodeText(S("s"));
         AddNode(r, "After", "a");
       },
       "<Borehole><After>a</After></Borehole>"},
      {"piezometers with rows at the generator's place, each with its casings",
       [](TVClass_XML_Node* r) {
         // Before and After show that the copies are inserted at the generator's place and not at
         // the end.
         AddNode(r, "Before", "b");
         TVClass_XML_Node* p = AddKindNode(r, "Piezo", Transform_PiezoGenerator);
         AddAttribute(p, "id", "")->TransformItem()->SetTransformType(Transform_Macro);
         // TOURID is the version plus one. Version 1 has no rows and is left out, so the ids are 1
         // and 3.
         p->XML_Attributes()->Attribute(0)->TransformItem()->XML_TransformItem_Macro()->SetMacroText(S("$TOURID$"));
         // Reads the rows of the version that the surrounding Piezo copy stands for, so the first
         // gets two casings and the second one.
         AddMacroNode(AddKindNode(p, "Casing", Transform_Piezo), "D", "$ELBEG$");
         AddNode(r, "After", "a");
       },
       "<Borehole><Before>b</Before><Piezo id=\"1\"><Casing><D>0.00</D></Casing><Casing><D>1.00</D></Casing></Piezo>"
       "<Piezo id=\"3\"><Casing><D>20.00</D></Casing></Piezo><After>a</After></Borehole>"},
      {"a casing generator without a table above removes itself",
       [](TVClass_XML_Node* r) {
         // The macro would have a value even without a casing, but the node is removed before it
         // matters.
         AddMacroNode(AddKindNode(r, "Casing", Transform_Piezo), "D", "$LONGNAME$");
         AddNode(r, "After", "a");
       },
       "<Borehole><After>a</After></Borehole>"},
  }, [&] { return Run(); });
}

TEST_F(XMLLayerGenerators, VersionedLayersComeFromTheVersionsTable) {
  TVClass_XML_Node* l = AddTableNode(Root(), "L", "XBINTV", gt_multiplyMyself, Transform_LayerGenerator);
  AddAttribute(l, "a", "x");
  AddMacroNode(l, "P", "$PETRO$");
  // The second run lacks the version's table, although XBINTV itself is present in both.
  EXPECT_EQ(Run(), S("<Borehole><L a=\"x\"><P>First</P></L><L a=\"x\"><P>Second</P></L></Borehole>"));
  // Without the version's table the generator stays, its attributes transformed.
  EXPECT_EQ(Run(false), S("<Borehole><L a=\"x\"/></Borehole>"));
}

TEST_F(XMLTemplateTest, SaxonyLithologyTakesUpToNineComponentsFromItsFields) {
  const char* kFields[] = {"PET1B4", "PET5", "PET6", "PET7", "PET16", "PET17", "PET8", "PET18", "PET19", "PET9", "PET20", "PET21"};
  QStringList fields;
  for (const char* f : kFields) fields << S(f) + S(":C:20:0");
  object_test::AddStructure(Defs.get(), "KLLAYER", "LOCDEPTH", 2, 0, "KL", fields);
  // Both types use the same tables, so only the type name separates the last run from the others.
  object_test::AddType(Defs.get(), "KALDORN", {"XBHEAD", "KLLAYER"});
  object_test::AddType(Defs.get(), "KALOTHER", {"XBHEAD", "KLLAYER"});
  TVClass_XML_Node* layer = AddTableNode(Root(), "Layer", "KLLAYER", gt_multiplyMyself);
  TVClass_XML_Node* rock = AddKindNode(layer, "Rock", Transform_LithoSachsen);
  // A component has either one share or a range from and to. The macros that do not apply stay
  // empty and write no element, so all four can stand in one template.
  for (const auto& [tag, macro] : {std::pair{"Name", "$ROCKNAME$"}, {"Share", "$PERCENTAGE$"},
                                   {"From", "$PERCENTAGEFROM$"}, {"To", "$PERCENTAGETO$"}})
    AddMacroNode(rock, tag, macro);
  auto run = [&](const char* AType, const QList<std::pair<const char*, const char*>>& AValues) {
    auto o = TVClass_VardokObject::Empty_Create();
    o->RUNTIME_Initialisation(S("AB12CD"), 7, Defs.get(), S(AType));
    TVClass_Record* r = o->TABLES_TableNeeded(S("KLLAYER"))->AppendObjectRecord();
    // Fields that are not listed stay empty, which is different from holding "..".
    for (const auto& [field, value] : AValues) r->SetValue(S(field), S(value));
    return xml_test::RunCopy(*Template, std::move(o), Copy);
  };
  // With a key text beginning with SV only the first component is written, with 100; the S in PET7
  // is ignored.
  EXPECT_EQ(run("KALDORN", {{"PET1B4", "SVx"}, {"PET5", "G"}, {"PET7", "S"}}),
            S("<Borehole><Layer><Rock><Name>G</Name><Share>100</Share></Rock></Layer></Borehole>"));
  // Fields holding ".." are left out, empty ones kept; the ninth component is the last.
  const QString shares = S("<Rock><Share>20</Share></Rock>").repeated(2) + S("<Rock><Share>10</Share></Rock>").repeated(3) +
                         S("<Rock><From>1</From><To>4</To></Rock>").repeated(2);
  // Eleven fields follow the key field. Dropping PET6 for its ".." leaves ten, of which nine are
  // used: G with 30 to 50, S with 20, and seven empty ones that have shares but no name.
  EXPECT_EQ(run("KALDORN", {{"PET1B4", "GS"}, {"PET5", "G"}, {"PET6", ".."}, {"PET7", "S"}}),
            S("<Borehole><Layer><Rock><Name>G</Name><From>30</From><To>50</To></Rock><Rock><Name>S</Name><Share>20</Share>"
              "</Rock>") + shares + S("</Layer></Borehole>"));
  // Otherwise the node stays as in the template: its sub-nodes are not transformed.
  const QString untouched = S("<Borehole><Layer><Rock/></Layer></Borehole>");
  EXPECT_EQ(run("KALDORN", {{"PET5", "G"}}), untouched) << "no key text";
  EXPECT_EQ(run("KALOTHER", {{"PET1B4", "SV"}, {"PET5", "G"}}), untouched) << "another object type";
}

TEST_F(XMLTemplateTest, ATemplateIsSavedAndImportedThroughTheFileDialogs) {
  QTemporaryDir dir;
  const QString file = dir.filePath(S("B12.vxt"));
  QString answer;
  QList<TFileDialogRequest> asked;
  // The flag is global, so its value is kept and restored for the tests that follow.
  const bool savedNoUI = NoUserInterface;
  NoUserInterface = false;
  // Stands in for the file dialog: an empty answer acts as Cancel, any other is returned as the
  // chosen file. Each request is copied before the name is filled in.
  SetFileDialogPresenter([&](TFileDialogRequest& ARequest) {
    asked << ARequest;
    if (answer.isEmpty()) return false;
    ARequest.FileName = answer;
    return true;
  });
  AddMacroNode(Root(), "Name", "$LONGNAME$");
  Template->SetDisplayName(S("Export A"));
  EXPECT_FALSE(Template->ExportVardokClass()) << "cancelled";
  EXPECT_FALSE(QFile::exists(file));
  answer = file;
  EXPECT_TRUE(Template->ExportVardokClass());
  auto documents = TVClass_XML_Documents::CreateRoot();
  // The import returns a plain pointer that the caller owns.
  std::unique_ptr<TV_Vardok> imported(documents->ImportVardokClass());
  // The presenter refers to local variables. It is removed before the first ASSERT, because an
  // early return there would leave it pointing at variables that no longer exist.
  SetFileDialogPresenter(nullptr);
  NoUserInterface = savedNoUI;

  // One request for the cancelled save, one for the save and one for the import.
  ASSERT_EQ(asked.size(), 3);
  EXPECT_EQ(asked[1].Kind, TFileDialogKind::Save);
  EXPECT_EQ(asked[1].Filter, GetMsgText(8423));
  EXPECT_EQ(asked[2].Kind, TFileDialogKind::Open);
  auto* document = dynamic_cast<TVClass_XML_Document*>(imported.get());
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->DisplayName(), S("B12"));
  EXPECT_EQ(document->RootNode()->XML_Nodes()->Node(0)->XML_TransformItem()->XML_TransformItem_Macro()->MacroText(),
            S("$LONGNAME$"));
}

// ---- Code lists from a database -------------------------------------------------------

class XMLCodeListDatabase : public XMLTemplateTest {
 protected:
  void SetUp() override {
    XMLTemplateTest::SetUp();
    ASSERT_TRUE(Dir.isValid());
    File = Dir.filePath(S("codes.db"));
    // An empty file is a valid new SQLite database, so creating it is enough for the connection to
    // open.
    QFile created(File);
    ASSERT_TRUE(created.open(QIODevice::WriteOnly));
    created.close();
    TVDOBASDatabase db(FDC_DataBase, S("codes"));
    db.VDO_OpenConnection(S("DriverID=SQLite;Database=") + File, QString(), true);
    db.ExecuteSQL(S("CREATE TABLE KEYS (SRC VARCHAR(20), DST VARCHAR(20), LIST VARCHAR(20))"));
    // The rows are neither in key order nor from one list, so a result that is sorted and filtered
    // cannot come from the insertion order.
    for (const char* row : {"'C','3','EPSG'", "'A','1','EPSG'", "'B','2a','EPSG'", "'B','2b','EPSG'", "'A','x','OTHER'"})
      db.ExecuteSQL(S("INSERT INTO KEYS VALUES (") + S(row) + u')');
    // The database is closed before the configuration opens the file through its own connection.
    db.VDO_CloseDataBase();
    Config()->SetDBFileName(File);
    Config()->SetKeyTableName(S("KEYS"));
    Config()->SetFld_SourceKey(S("SRC"));
    Config()->SetFld_DestKey(S("DST"));
    Config()->SetFld_ListDescriptor(S("LIST"));
  }
  TVClass_XML_KeyListConfig* Config() const { return Template->KeyListConfig(); }
  // Uses the code list of the root node as a scratch list and returns its entries as
  // "source=target". Every call replaces what the former one loaded, so several loads can follow
  // each other in one test.
  QStringList Load(const QString& ADescriptor, bool ARaise = true) {
    auto* list = static_cast<TVClass_XML_TransformNodes*>(
        Root()->XML_TransformItem()->XML_TransformItem_Simple()->InternalTransformNodes());
    Config()->PrepareRuntimeNodes(list, ADescriptor, ARaise);
    QStringList pairs;
    for (qint32 i = 0; i < list->Count(); ++i) pairs << list->Entry(i)->SourceKey() + u'=' + list->Entry(i)->DestKey();
    return pairs;
  }

  QTemporaryDir Dir;
  QString File;
};

TEST_F(XMLCodeListDatabase, AListIsReadSortedByItsBoundName) {
  // Both entries for B are kept, ordered by their target, and the entry "A=x" of the list OTHER
  // does not appear.
  EXPECT_EQ(Load(S("EPSG")), (QStringList{S("A=1"), S("B=2a"), S("B=2b"), S("C=3")}));
  EXPECT_EQ(Load(S("NONE")), QStringList());
  // The list name is a value: quotes in it select nothing.
  EXPECT_EQ(Load(S("EPSG' OR '1'='1")), QStringList());
}

TEST_F(XMLCodeListDatabase, MissingSettingsAndForeignNamesAreReported) {
  // The list name passed below is empty as well, so two settings are missing and the message shows
  // which is checked first.
  Config()->SetFld_DestKey(QString());
  try {
    Load(QString());
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.Message(), GetMsgTextFmt(8288, {GetMsgText(8286)})) << "the target field is named before the list";
  }
  // Without raising, the same failure just leaves the list empty.
  EXPECT_EQ(Load(QString(), false), QStringList());
  // Field names cannot be bound as values, so a text that is no plain name has to be refused
  // before any SQL is run with it.
  Config()->SetFld_DestKey(S("DST FROM KEYS; DROP TABLE KEYS; --"));
  EXPECT_THROW(Load(S("EPSG")), EVardokError);
  EXPECT_EQ(Load(S("EPSG"), false), QStringList());
  Config()->SetFld_DestKey(S("DST"));
  EXPECT_EQ(Load(S("EPSG")).size(), 4) << "the table is still there";
  // A missing file is an error; opening it must not create an empty database that would look like
  // an empty list.
  Config()->SetDBFileName(Dir.filePath(S("missing.db")));
  EXPECT_THROW(Load(S("EPSG")), EVardokError);
  EXPECT_EQ(Load(S("EPSG"), false), QStringList());
}

TEST_F(XMLCodeListDatabase, ATemplatePreparedOnceCarriesItsListsIntoTheCopies) {
  TVClass_XML_Node* n = AddNode(Root(), "Code");
  n->XML_TransformItem()->SetTransformType(Transform_Simple);
  TVClass_XML_TransformItem_Simple* s = n->XML_TransformItem()->XML_TransformItem_Simple();
  s->SetMacroText(S("$REMARK$"));
  s->SetItemListType(ilt_LinkedDBTable);
  s->SetKeyListDescriptor(S("EPSG"));
  // Reads the database once on the template, so that the copies made for each object need no
  // connection.
  s->InitRuntimeTransformNodes(true);
  ASSERT_TRUE(s->RuntimeNodesPrepared());
  // A list that holds entries is not read again, even when the file is gone.
  QFile::remove(File);
  s->InitRuntimeTransformNodes(true);
  EXPECT_TRUE(s->RuntimeNodesPrepared());
  // Copied by hand instead of through Transform, because the object's REMARK has to be set before
  // the run.
  Copy.reset(static_cast<TVClass_XML_Document*>(Template->CreateRootClassCopy().release()));
  Copy->FLocObj = MakeObject({});
  Copy->FLocObj->GENDATA_FindRecord(S("XBHEAD"))->SetValue(S("REMARK"), S("C"));
  Copy->RunTransformation();
  // The file is gone by now, so the 3 for "C" can only come from the list that was copied with the
  // template.
  EXPECT_TRUE(Copy->SaveToOrderedXML().contains("<Code>3</Code>"));
}

}  // namespace
