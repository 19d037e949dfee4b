// The XML export's SEP3 generators and the tree match on a SEP3 borehole held in
// memory, with small dictionaries loaded through the global dictionary registration:
// lithology components with their shares, colours and genetic terms through code
// lists, unknown codes as export errors, and common parents in a dictionary's tree.

#include <gtest/gtest.h>

#include <QStringList>

#include "core/messages.h"
#include "data/objects/object_fixture.h"
#include "data/objects/vardok_object.h"
#include "exchange/xml/xml_template.h"
#include "model/grounddescriptions/sep3_fixture.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "xml_test_template.h"

namespace {

using namespace xml_test;

// One layer row of a test object. The strings are dictionary codes in the order petrography,
// genesis, colour; initialisers rely on that order.
struct TLayer {
  const char* Petrography;
  const char* Genesis;
  const char* Colour;
};

class XMLSEP3 : public SEP3Fixture {
 protected:
  // Tests with several cases call this again inside their loop, so it has to replace the
  // dictionary registration, the definitions and the template completely.
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    object_test::InitRegistry();
    CreateVardokDictionaryRegistration(Folder());
    // Main components (type option 2), secondary ones (7), one type the shares leave out.
    Install("S3PETRO", "(),-+/",
            {{"S", "Sand", {2}, {}, {}},
             {"G", "Kies", {2}, {}, {}},
             {"U", "Schluff", {2, 7}, {}, {}},
             {"u", "schluffig", {7}, {}, {}},
             {"t", "tonig", {7}, {}, {}},
             {"fo", "fossilhaltig", {7, 9}, {}, {}}},
            {{2, "Haupt", 2}, {7, "Neben", 7}, {9, "Fossil_", 0}}, [](TVClass_Dictionary& d) {
              // Codes are kept with their external and internal forms, so that a digit
              // after a code is its number.
              d.Description()->SetOptions(d.Description()->Options() | (1u << 5));
              d.Codes()->PrepareExtIntCodes();
            });
    // Grey and brown have type 1, red has type 2. The colour target decides which of the two types
    // is searched, so a text such as "rt,br,gr" gives a different code for each target.
    Install("S3FARBE", "(),-+/", {{"gr", "grau", {1}, {}, {}}, {"br", "braun", {1}, {}, {}}, {"rt", "rot", {2}, {}, {}}},
            {{1, "Farbe_G", 0}, {2, "Farbe_rein", 0}});
    // Both terms have the same type. Tests that map only "g" can therefore show that "f" is passed
    // over because of the code list and not because of its type.
    Install("S3GENES", "(),-+/", {{"f", "fluviatil", {1}, {}, {}}, {"g", "glazial", {1}, {}, {}}},
            {{1, "Genese", 0}});

    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    object_test::AddStructure(Defs.get(), "S3HEAD", "LOCHEAD", 1, 1u << 0, "BOR", {"LONGNAME:C:60:0"});
    // The layer fields the SEP3 kinds read by position: petrography 9, genesis 10, colour 11.
    QStringList fields;
    // Six fillers, F3 to F8, take the positions 3 to 8, so that PETRO lands on 9, GENESE on 10 and
    // FARBE on 11.
    for (qint32 i = 3; i <= 8; ++i) fields << S("F%1:C:10:0").arg(i);
    fields << S("PETRO:C:254:0") << S("GENESE:C:254:0") << S("FARBE:C:254:0");
    TVClass_TableStructure* layers = object_test::AddStructure(Defs.get(), "S3LAYER", "LOCDEPTH", 2, 0, "BOR", fields);
    // A changed number of fields in front of these would make the generators read another column.
    // Stopping here shows that cause at once instead of as odd XML later.
    ASSERT_EQ(layers->FindFieldIndex(S("PETRO")), 9);
    ASSERT_EQ(layers->FindFieldIndex(S("FARBE")), 11);
    // Both types have the same tables, so a run with "BOR" differs from one with "ABDBSEP3" in the
    // type name alone.
    object_test::AddType(Defs.get(), "ABDBSEP3", {"S3HEAD", "S3LAYER"});
    object_test::AddType(Defs.get(), "BOR", {"S3HEAD", "S3LAYER"});

    Template = TVClass_XML_Document::CreateRoot();
    Template->RootNode()->SetTagName(S("Borehole"));
    // Every layer record gives one copy of this node, and the generators that tests hang below it
    // read that record.
    Layer = AddTableNode(Template->RootNode(), "Layer", "S3LAYER", gt_multiplyMyself);
  }

  // A lithology generator below the layers writing each component's name, share and colour.
  TVClass_XML_Node* AddLithology() {
    // The three macros are resolved once for each component. The fixed attribute shows what
    // happens to the generator node itself: it is repeated with each component and also stays when
    // there are none.
    TVClass_XML_Node* rock = AddKindNode(Layer, "Rock", Transform_LithoSEP3);
    AddAttribute(rock, "of", "petro");
    AddMacroNode(rock, "Name", "$ROCKNAME$");
    AddMacroNode(rock, "Share", "$PERCENTAGE$");
    AddMacroNode(rock, "Colour", "$ROCKCOLOR$");
    return rock;
  }

  // Builds an object with one record per entry and runs a copy of the template on it. The template
  // keeps its state, so a test can call this repeatedly with other layers; Copy holds the result
  // of the latest call.
  QString Transform(const std::vector<TLayer>& ALayers, const char* AType = "ABDBSEP3") {
    auto o = TVClass_VardokObject::Empty_Create();
    o->RUNTIME_Initialisation(S("AB12CD"), 7, Defs.get(), S(AType));
    o->GENDATA_SetLongName(S("a1, a2"));
    TVClass_Table* table = o->TABLES_TableNeeded(S("S3LAYER"));
    double depth = 0;
    for (const TLayer& l : ALayers) {
      TVClass_Record* r = table->AppendObjectRecord();
      // The depth grows before it is stored, giving 2, 4, 6 and so on, so that no two layers share
      // a depth.
      r->SetValue(S("DEPTH"), QString::number(depth += 2));
      r->SetValue(S("PETRO"), S(l.Petrography));
      r->SetValue(S("GENESE"), S(l.Genesis));
      r->SetValue(S("FARBE"), S(l.Colour));
    }
    return xml_test::RunCopy(*Template, std::move(o), Copy);
  }

  // The export errors of the last run as "type node: description".
  QStringList Errors() const {
    // Needs a finished Transform, as it reads Copy, and covers that run alone. An entry looks like
    // "1 Rock: " followed by the message.
    QStringList list;
    for (qint32 i = 0; i < Copy->ExportErrors()->Count(); ++i) {
      const TVClass_XML_ExportError* e = Copy->ExportErrors()->Error(i);
      list << QString::number(e->ErrorType()) + u' ' + e->NodeName() + S(": ") + e->Description();
    }
    return list;
  }
  // Takes the expected wording from the program's own message table, filled with the whole field
  // text and then the code that was not found.
  static QString WrongCode(const char* AText, const char* ACode) { return GetMsgTextFmt(8291, {S(AText), S(ACode)}); }

  // Objects are initialised with a plain pointer to these definitions. Members are destroyed in
  // reverse order, so Copy and Template go first when the fixture ends.
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_XML_Document> Template;
  std::unique_ptr<TVClass_XML_Document> Copy;
  // Belongs to Template and is valid until the next SetUp replaces that.
  TVClass_XML_Node* Layer = nullptr;
};

QString Component(const char* AName, const char* AShare, const char* AColour = "gr") {
  return S("<Rock of=\"petro\"><Name>%1</Name><Share>%2</Share><Colour>%3</Colour></Rock>")
      .arg(S(AName), S(AShare), S(AColour));
}

TEST_F(XMLSEP3, TheLithologyGivesOneNodePerComponentWithItsShare) {
  struct Case {
    const char* Petrography;
    QStringList Components;
  };
  // The shares of a row add up to 100. One secondary component takes 27.27 and leaves 72.73; two
  // take 18.75 each and leave 62.5. In "S,u2,t" the number lowers u to 12.5, so S gets 100 - 12.5
  // - 18.75 = 68.75. Several main components split their part equally.
  const Case cases[] = {
      {"S,G", {Component("S", "50"), Component("G", "50")}},
      {"S,u", {Component("S", "72.73"), Component("u", "27.27")}},
      // The number written with a secondary code weighs it.
      {"S,u2,t", {Component("S", "68.75"), Component("u", "12.5"), Component("t", "18.75")}},
      // A code of both kinds counts twice; main components come first.
      {"u,U", {Component("U", "62.5"), Component("u", "18.75"), Component("U", "18.75")}},
      // A secondary code of an excluded type has no share.
      {"S,fo", {Component("S", "100")}},
      {"S,u   ", {Component("S", "72.73"), Component("u", "27.27")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Petrography);
    // Without a fresh template the next case would add a second Rock node beside the first.
    SetUp();
    AddLithology();
    EXPECT_EQ(Transform({{c.Petrography, "", "gr"}}), S("<Borehole><Layer>") + c.Components.join(QString()) +
                                                          S("</Layer></Borehole>"));
    // A code left out of the shares for its type, such as "fo", is still a known code and gives no
    // error.
    EXPECT_EQ(Errors(), QStringList());
  }
}

TEST_F(XMLSEP3, UnknownCodesAreExportErrorsAndTheNodeStaysWithoutComponents) {
  AddLithology();
  // The unknown code is left out before the shares are calculated: S and G get 50 each, not a
  // third.
  EXPECT_EQ(Transform({{"S,xx,G", "", "gr"}}),
            S("<Borehole><Layer>") + Component("S", "50") + Component("G", "50") + S("</Layer></Borehole>"));
  EXPECT_EQ(Errors(), QStringList{S("1 Rock: ") + WrongCode("S,xx,G", "xx")});

  // Without components the node stays as in the template, its attributes transformed.
  const QString untouched = S("<Borehole><Layer><Rock of=\"petro\"/></Layer></Borehole>");
  // Each unknown code gives its own error, even though no component remains.
  EXPECT_EQ(Transform({{"xx,yy", "", "gr"}}), untouched);
  EXPECT_EQ(Errors(), (QStringList{S("1 Rock: ") + WrongCode("xx,yy", "xx"), S("1 Rock: ") + WrongCode("xx,yy", "yy")}));
  EXPECT_EQ(Transform({{"", "", "gr"}}), untouched);
  EXPECT_EQ(Transform({{"S,G", "", "gr"}}, "BOR"), untouched) << "no SEP3 object";
  // Checks the BOR run only: an object of another type is passed over silently, although its codes
  // are valid.
  EXPECT_EQ(Errors(), QStringList());
  // Stands last because the dictionary stays unloaded for the rest of the test.
  VardokDictionaryRegistration->UnLoadDictionary(S("S3PETRO"));
  EXPECT_EQ(Transform({{"S,G", "", "gr"}}), untouched) << "dictionary not loaded";
}

TEST_F(XMLSEP3, ColoursAndGeneticTermsTakeTheFirstMappedCodeOfTheirType) {
  struct Case {
    TSEP3ColorTarget Target;
    const char* Colour;
    const char* Genesis;
    // The two parts are split at the bar below; "?" is the placeholder text that a node keeps when
    // nothing matched.
    const char* Expected;  // colour, then genesis
    QStringList Errors;
  };
  // With the plain colour target "rt,br,gr" skips rt for its type and takes br, the first that
  // fits. For the genesis "f,g" skips f, which has no list entry, and takes g. An unknown code
  // such as "zz" is reported, but the search goes on to the next one.
  const Case cases[] = {
      {s3ct_Color, "rt,br,gr", "g,f", "brown|glacial", {}},
      {s3ct_Mixture, "gr,rt", "f,g", "red|glacial", {}},
      // No code of the plain colour type in a mixture: the template's text stays.
      {s3ct_Mixture, "gr,br", "f", "?|?", {}},
      {s3ct_Color, "zz,gr", "xx,g", "grey|glacial",
       {S("7 Colour: ") + WrongCode("zz,gr", "zz"), S("6 Genesis: ") + WrongCode("xx,g", "xx")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Colour);
    SetUp();
    // The colour of a component comes from the lithology's copy, the genesis from the layer.
    TVClass_XML_Node* rock = AddKindNode(Layer, "Rock", Transform_LithoSEP3);
    TVClass_XML_Node* colour = AddKindNode(rock, "Colour", Transform_ColorSEP3);
    // A placeholder tells an untouched node from one that was given an empty text.
    colour->SetNodeText(S("?"));
    TVClass_XML_TransformItem_ColorSEP3* colours = colour->XML_TransformItem()->XML_TransformItem_ColorSEP3();
    colours->SetTarget(c.Target);
    // All three colours are mapped, so only the type can rule a code out.
    for (const auto& [code, name] : {std::pair{"gr", "grey"}, {"br", "brown"}, {"rt", "red"}})
      colours->RuntimeNodes()->AddTransformNode(S(code), S(name));
    TVClass_XML_Node* genesis = AddKindNode(Layer, "Genesis", Transform_GeneseSEP3);
    genesis->SetNodeText(S("?"));
    genesis->XML_TransformItem()->XML_TransformItem_GeneseSEP3()->RuntimeNodes()->AddTransformNode(S("g"), S("glacial"));

    const QStringList expected = S(c.Expected).split(u'|');
    // The single component "S" gives exactly one Rock, and with it one Colour node.
    EXPECT_EQ(Transform({{"S", c.Genesis, c.Colour}}), S("<Borehole><Layer><Rock><Colour>") + expected[0] +
                                                           S("</Colour></Rock><Genesis>") + expected[1] +
                                                           S("</Genesis></Layer></Borehole>"));
    EXPECT_EQ(Errors(), c.Errors);
  }
}

TEST_F(XMLSEP3, AColourOrGenesisWithoutMatchEmptiesItsCodeList) {
  TVClass_XML_Node* genesis = AddKindNode(Layer, "Genesis", Transform_GeneseSEP3);
  genesis->XML_TransformItem()->XML_TransformItem_GeneseSEP3()->RuntimeNodes()->AddTransformNode(S("g"), S("glacial"));
  // The XML text is not needed here; the test looks at the nodes that the run left in Copy.
  Transform({{"S", "f", ""}, {"S", "g", ""}});
  TVClass_XML_Nodes* layers = Copy->RootNode()->XML_Nodes();
  ASSERT_EQ(layers->Count(), 2);
  // Leads from a layer's copy to the code list of its Genesis node, the only node below the layer.
  auto list = [&](qint32 ALayer) {
    return layers->Node(ALayer)->XML_Nodes()->Node(0)->XML_TransformItem()->XML_TransformItem_GeneseSEP3()->RuntimeNodes();
  };
  // Each layer's copy has its own list: clearing it for "f" in the first layer must leave the
  // entry that the second layer needs for "g".
  EXPECT_EQ(list(0)->Count(), 0);
  EXPECT_EQ(list(1)->Count(), 1);
  EXPECT_EQ(layers->Node(1)->XML_Nodes()->Node(0)->NodeText(), S("glacial"));
}

// ---- Tree match -----------------------------------------------------------------------

class XMLTreeMatch : public XMLSEP3 {
 protected:
  void SetUp() override {
    // Must come first: it creates the registration that the dictionaries below are installed in,
    // and the template that Group is added to.
    XMLSEP3::SetUp();
    // Rock holds the class Sand (A1, A2) and the code B1, which holds C.
    Install("TREEDIC", ",", {{"A1", "a1", {}, {}, {}}, {"A2", "a2", {}, {}, {}}, {"B1", "b1", {}, {}, {}}, {"C", "c", {}, {}, {}}},
            {}, [](TVClass_Dictionary& d) {
              TVClass_DictionaryTreeNode* rock =
                  AddClassNode(d.DictionaryTree()->RootNode(), QStringLiteral("Rock"), QString(), {QStringLiteral("B1")});
              AddClassNode(rock, QStringLiteral("Sand"), QString(), {QStringLiteral("A1"), QStringLiteral("A2")});
              // B1 is the first child of Rock because it was added together with Rock, before
              // Sand. Adding Sand earlier would hang C below the wrong node.
              TVClass_DictionaryTreeNode* c = rock->ChildNodes()->Node(0)->ChildNodes()->AddNode();
              c->SetNodeType(dicttn_code);
              c->SetNodeName(QStringLiteral("C"));
            });
    // Has a code but gets no tree nodes, for the tests of the missing tree.
    Install("NOTREE", ",", {{"A1", "a1", {}, {}, {}}}, {});
    Match = AddKindNode(Template->RootNode(), "Group", Transform_TreeMatch);
    Settings()->SetMacroText(S("$LONGNAME$"));
    Settings()->SetDicDescriptor(S("TREEDIC"));
    // "x" maps to a code that the tree does not hold, which is a different case from "q" and "r"
    // in the tests, which have no entry at all.
    for (const auto& [key, code] :
         {std::pair{"a1", "A1"}, {"a2", "A2"}, {"b", "B1"}, {"c", "C"}, {"x", "NOTINTREE"}})
      Settings()->RuntimeNodes()->AddTransformNode(S(key), S(code));
  }
  // These are the template's settings. A run works on a copy, so changes take effect from the next
  // Run on.
  TVClass_XML_TransformItem_TreeMatch* Settings() const { return Match->XML_TransformItem()->XML_TransformItem_TreeMatch(); }
  QString Run(const char* AText) {
    auto o = TVClass_VardokObject::Empty_Create();
    o->RUNTIME_Initialisation(S("AB12CD"), 7, Defs.get(), S("ABDBSEP3"));
    o->GENDATA_SetLongName(S(AText));
    const QString xml = xml_test::RunCopy(*Template, std::move(o), Copy);
    // Gives an empty text when Group was written without content or not at all, since there is no
    // part behind a missing start tag.
    return xml.section(S("<Group>"), 1).section(S("</Group>"), 0, 0);
  }
  TVClass_XML_Node* Match = nullptr;
};

TEST_F(XMLTreeMatch, SeveralCodesGiveTheirNearestCommonParent) {
  // Parts are trimmed, and empty or unmapped ones are dropped. "a1,b" climbs from A1 over Sand to
  // Rock, where B1 hangs too. "q, a1 ,, r" leaves one code, which is returned itself instead of
  // its parent.
  const std::pair<const char*, const char*> cases[] = {
      {"a1, a2", "Sand"},
      {"a1,b", "Rock"},
      // The first code is the second's parent: the first's own parent is the answer.
      {"b, c", "Rock"},
      {"a1, a2, b", "Sand"},
      {"q, a1 ,, r", "A1"},
      {"q, r", ""},
      {"a1, x", ""},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Run(text), S(expected)) << text;
  Settings()->SetSeparator(S(";"));
  EXPECT_EQ(Run("a1; b"), S("Rock"));
  // With the semicolon as separator the whole text "a1, b" is one key, and the list has no such
  // entry.
  EXPECT_EQ(Run("a1, b"), S("")) << "one part that maps to nothing";
}

TEST_F(XMLTreeMatch, AMissingDictionaryOrTreeIsReported) {
  const QString missing = GetMsgTextFmt(8506, {S("NOSUCH")});
  const QString noTree = GetMsgTextFmt(8507, {S("NOTREE codes [NOTREE]")});
  Settings()->SetDicDescriptor(S("NOSUCH"));
  EXPECT_EQ(Run("a1"), S("A1")) << "one code needs no dictionary";
  // The run does not stop at the error: its message becomes the node's text.
  EXPECT_EQ(Run("a1, a2"), S("invalid inputdata: (") + missing + S(") "));
  Settings()->SetDicDescriptor(S("NOTREE"));
  EXPECT_EQ(Run("a1, a2"), S("invalid inputdata: (") + noTree + S(") "));
  try {
    // Preparing the item raises the same message directly, before any object is involved; with
    // false it stays silent.
    Settings()->PrepareTransformItem(true);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.Message(), noTree);
  }
  EXPECT_NO_THROW(Settings()->PrepareTransformItem(false));
}

TEST_F(XMLTreeMatch, TheEditorListsTheRegisteredDictionariesWithATree) {
  Install("TREE2", ",", {{"A1", "a1", {}, {}, {}}}, {}, [](TVClass_Dictionary& d) {
    AddClassNode(d.DictionaryTree()->RootNode(), QStringLiteral("K"), QString(), {QStringLiteral("A1")});
  });
  // TREE2 is now registered but not loaded, so listing it requires loading it from the
  // registration.
  VardokDictionaryRegistration->UnLoadDictionary(S("TREE2"));
  for (const char* d : {"TREEDIC", "NOTREE", "TREE2"})
    VardokDictionaryRegistration->AddRegistrationItem(S(d), S(d) + S(" name"), S(","), 0, 1, QString());
  QStringList list;
  TVClass_XML_TransformItem_TreeMatch::LoadPossibleDictionaries(list);
  // NOTREE is registered as well but has no tree, so it must not be offered.
  EXPECT_EQ(list, (QStringList{S("TREEDIC"), S("TREE2 name [TREE2]")}));
  EXPECT_EQ(VardokDictionaryRegistration->GetDictionaryByDescriptor(S("TREE2")), nullptr) << "unloaded again";
}

TEST_F(XMLSEP3, MacroFieldChoicesBelowALithologyAreTheComponentFields) {
  TVClass_XML_Node* rock = AddKindNode(Layer, "Rock", Transform_LithoSEP3);
  // The node in between shows that the choices come from a lithology further up, not just from the
  // direct parent.
  TVClass_XML_Node* name = AddMacroNode(AddNode(rock, "Inner"), "Name", "$ROCKNAME$");
  QStringList fields;
  name->XML_TransformItem()->GetPossibleFieldNames(fields);
  EXPECT_EQ(fields, (QStringList{S("[ROCKNAME]"), S("[PERCENTAGE]"), S("[ROCKCOLOR]")}));
}

}  // namespace
