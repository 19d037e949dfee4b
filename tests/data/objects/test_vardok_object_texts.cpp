// Texts of stored objects: record-text macros, layer descriptions, layers by
// depth, ground-water pictures and sample lists.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "framework/classes/vardok_rtf.h"
#include "framework/config/vardok_config.h"
#include "data/objects/macro_batch.h"
#include "data/objects/vardok_object.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/links/calculated_loc_type_vars.h"
#include "model/links/object_type_vars.h"
#include "model/tables/log_pictures.h"
#include "model/dictionaries/dictionary.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_dictionaries.h"
#include "object_fixture.h"

// Checks the texts and derived values an object produces from its stored records: expanded macros,
// generated descriptions, layers and samples by depth, previews and ground-water pictures. A
// common function builds definitions for three types; the fixtures create an object from them and
// keep pointers to the records and tables the tests fill. Most tests write a few fields, call one
// service and compare the result with a table of cases. The configuration and the dictionary hook
// are process-wide, so the code that sets them also has to reset them. PrintTo shows QString
// values as quoted text in failure messages.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

using object_test::AddStructure;
using object_test::AddType;

// A borehole type "LAY" with general data, a layer table, a layer table with
// components and a description table; and the ground-water type "OENBGLOC".
std::unique_ptr<TVClass_ObjectTypeDefinitions> MakeTextDefinitions() {
  // This set starts from its own root instead of the helper's definitions, so it contains only the
  // types added here.
  object_test::InitRegistry();
  auto defs = TVClass_ObjectTypeDefinitions::CreateRoot();
  // NUM, TXT and B exist for the macro tests, which reach them as "LAYHEAD.TXT" and the like.
  // ZCOORDB is the elevation that depths are subtracted from, and ZCOORDE the end depth the layers
  // must reach.
  AddStructure(defs.get(), "LAYHEAD", "LOCHEAD", 1, 1u << 0, "LAY",
               {"LONGNAME:C:60:0", "ZCOORDB:N:8:2", "ZCOORDE:N:8:2", "NUM:C:10:0", "TXT:C:20:0", "B:C:20:0"});
  // The two description fields differ in length: 10 forces a generated text to be cut, while 0
  // stands for no length of its own.
  AddStructure(defs.get(), "LAYLAYER", "LOCDEPTH", 2, 1u << 0, "LAY",
               {"PETRO:C:40:0", "COLOR:C:40:0", "DESCR:C:10:0", "DESCR0:C:0:0"});
  // A second layer table of the same type number. Searches without a name have to settle on
  // LAYLAYER, not on this one.
  AddStructure(defs.get(), "Z1SRCLAS", "LOCDEPTH", 2, 0, "LAY", {"PETRO:C:40:0", "DESCR:C:40:0"});
  auto* samples = AddStructure(defs.get(), "LAYSAMPL", "LOCPRBS", 9, 0, "PRB", {"SMPKIND:C:10:0"});
  samples->FieldDefs()->FindFieldDef(S("SMPKIND"))->SetUseForSign(1, true);
  // Layers with components (option bit 8).
  AddStructure(defs.get(), "LAYCOMP", "LOCDEPTN", 2, 1u << 8, "LAY", {"PETRO:C:40:0"});
  AddType(defs.get(), "LAY", {"LAYHEAD", "LAYLAYER", "Z1SRCLAS", "LAYSAMPL", "LAYCOMP"});
  AddStructure(defs.get(), "OENHEAD", "LOCHEAD", 1, 1u << 0, "OEN", {"LONGNAME:C:60:0"});
  auto* gw = AddStructure(defs.get(), "ONGRUNDW", "LOCHEAD", 16, 0, "OEN",
                          {"GWART:C:10:0", "GWTIEFEA:N:8:2", "GWTIEFEZ:N:8:2"});
  // Ties the kind field to a dictionary, from which the graphic type of each ground-water level is
  // read.
  gw->FieldDefs()->FindFieldDef(S("GWART"))->SetField_Dic(S("GWART"));
  AddType(defs.get(), "OENBGLOC", {"OENHEAD", "ONGRUNDW"});
  // A type whose layers are a ground description (class data, option bit 10).
  AddStructure(defs.get(), "PRVUGL", "LOCDEPTH", 2, 1u << 10, "PRV");
  AddType(defs.get(), "PRV", {"PRVUGL"});
  return defs;
}

// Holds one object of type "LAY" together with its general-data record, its layer table and that
// table's structure. The three plain pointers belong to the object or the definitions and are
// valid as long as these are.
class VardokObjectTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Defs = MakeTextDefinitions();
    Obj = TVClass_VardokObject::Empty_Create();
    Obj->RUNTIME_Initialisation(S("AB12CD"), 17, Defs.get(), S("LAY"));
    Head = Obj->GENDATA_FindRecord(S("LAYHEAD"));
    Layers = Obj->TABLES_TableNeeded(S("LAYLAYER"));
    Structure = Obj->TABLES_FindDataStructure(S("LAYLAYER"));
  }

  // Petrography and colour default to empty, because many cases depend on a field without a value.
  TVClass_Record* AddLayer(const char* depth, const char* petro = "", const char* color = "") {
    TVClass_Record* r = Layers->AppendObjectRecord();
    r->SetValue(S("DEPTH"), S(depth));
    r->SetValue(S("PETRO"), S(petro));
    r->SetValue(S("COLOR"), S(color));
    return r;
  }

  // Expands a macro against one layer record. Names without a table part, such as PETRO, are read
  // from that record through Structure; names such as LAYHEAD.TXT come from the object's other
  // tables.
  QString Translate(const QString& macro, const TVClass_Record* r, TSVO_TransOpts opts = {}) {
    return Obj->TRANSLATE_RecordData(macro, 0, QString(), r, Structure, opts);
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Obj;
  TVClass_Record* Head = nullptr;
  TVClass_Table* Layers = nullptr;
  TVClass_TableStructure* Structure = nullptr;
};

TEST_F(VardokObjectTextsTest, MacroReferencesPrefixesAlternativesCalculationsAndFormats) {
  // The colour stays empty on purpose: it is the empty side of the prefix and alternative cases.
  TVClass_Record* r = AddLayer("2.5", "Sand", "");
  Head->SetValue(S("NUM"), S("42"));
  Head->SetValue(S("TXT"), S("ABCDEF"));
  struct Case {
    const char* macro;
    const char* expected;
  };
  // The format functions work on the field's value: PadLeft fills "42" up to five places with "0",
  // and RegEx returns the matching part. The second number of Copy is not a length, as Copy(1,4)
  // takes three characters from "ABCDEF".
  const Case cases[] = {
      // An empty field writes neither its prefix nor its suffix.
      {"<$[(]COLOR[)]$>", "<>"},
      {"<$[(]PETRO[)]$>", "<(Sand)>"},
      // The first non-empty alternative; a literal when all references are empty.
      {"{$COLOR$|$PETRO$|-}", "Sand"},
      {"{$PETRO$|$COLOR$|-}", "Sand"},
      {"{$COLOR$|$LAYHEAD.B$|-}", "-"},
      // A calculation without its "]" becomes "%CERR" and stops the calculations.
      {"x %CALC[1+2", "x %CERR[1+2"},
      {"%calc[2*3] y", "6 y"},
      // Format functions.
      {"$LAYHEAD.NUM@PadLeft(5,0)$", "00042"},
      {"$LAYHEAD.TXT@Copy(1,4)$", "ABC"},
      {"$LAYHEAD.TXT@Replace('CD','-')$", "AB-EF"},
      {"$LAYHEAD.TXT@RegEx([C-E]+)$", "CDE"},
      // Unknown references stay; two adjacent "$" are no reference.
      {"$NOFIELD$ $$", "$NOFIELD$ $$"},
      // General data through LOCREGHD.
      {"$LOCREGHD.TXT$", "ABCDEF"},
  };
  for (const Case& c : cases) EXPECT_EQ(Translate(S(c.macro), r), S(c.expected)) << c.macro;

  // DepthDec rounds each depth where it stands: a depth that ends in a shorter one
  // ("19.6 m" holds "9.6 m") is rounded as a whole.
  struct DepthCase {
    const char* value;
    const char* decimals;
    const char* expected;
  };
  // Replacing every "9.6 m" by "10 m" as plain text would turn "19.6 m" into "110 m". The first
  // two rows check this in both orders. Text without a depth passes unchanged, and feet are
  // treated like metres.
  const DepthCase depths[] = {
      {"9.6 m - 19.6 m", "0", "10 m - 20 m"},
      {"19.6 m - 9.6 m", "0", "20 m - 10 m"},
      {"2.26 m, 2.26 m", "1", "2.3 m, 2.3 m"},
      {"1.5 ft bis 11.5 ft", "0", "2 ft bis 12 ft"},
      {"ohne Tiefe", "0", "ohne Tiefe"},
  };
  for (const DepthCase& c : depths) {
    Head->SetValue(S("TXT"), S(c.value));
    EXPECT_EQ(Translate(S("$LAYHEAD.TXT@DepthDec(") + S(c.decimals) + S(")$"), r), S(c.expected)) << c.value;
  }
  Head->SetValue(S("TXT"), S("ABCDEF"));

  // Options: unknown references removed, empty references kept.
  TSVO_TransOpts ignore;
  ignore.Include(to_IgnoreUnknownFields);
  EXPECT_EQ(Translate(S("a$NOFIELD$b"), r, ignore), S("ab"));
  TSVO_TransOpts keep;
  keep.Include(to_KeepEmptyFieldMacro);
  EXPECT_EQ(Translate(S("a$COLOR$b"), r, keep), S("a$COLOR$b"));
  TSVO_TransOpts noOr;
  noOr.Include(to_WithOutOr);
  // With this option the step that picks an alternative is skipped. The reference is still
  // replaced by its empty value, but braces and bar stay in the text.
  EXPECT_EQ(Translate(S("{$COLOR$|x}"), r, noOr), S("{|x}"));
  // A value holding "$" or a brace is not expanded again (braces only with the sentinel options).
  r->SetValue(S("COLOR"), S("$PETRO$"));
  EXPECT_EQ(Translate(S("$COLOR$"), r), S("$PETRO$"));
  // With both options, braces that come from a value are replaced by placeholders and restored at
  // the end. Without them the later step takes the value for a list of alternatives and picks "a".
  r->SetValue(S("COLOR"), S("{a|b}"));
  TSVO_TransOpts guard;
  guard.Include(to_GKtoSymbol);
  guard.Include(to_SymboltoGK);
  EXPECT_EQ(Translate(S("$COLOR$"), r, guard), S("{a|b}"));
  EXPECT_EQ(Translate(S("$COLOR$"), r), S("a"));
  // An empty macro gives an empty text.
  EXPECT_EQ(Translate(QString(), r), QString());
}

// A text without references still goes through the steps its characters call for;
// one without any such character comes back as it is.
TEST_F(VardokObjectTextsTest, TextsWithoutReferencesTakeTheStepsTheyNeed) {
  TVClass_Record* r = AddLayer("2.5", "Sand", "");
  TSVO_TransOpts lines, symbols;
  lines.Include(to_UseChar13);
  symbols.Include(to_SymboltoGK);
  // Each row needs a different step. A line feed becomes a carriage return in any case, a
  // backslash only with to_UseChar13. "XaforGKL" and "XaforGKR" are the placeholders for the two
  // braces, so the text with both becomes "{a}", while the incomplete "Xafor" is left alone.
  const struct {
    const char* Text;
    TSVO_TransOpts Options;
    const char* Expected;
  } cases[] = {
      {"Depth [m]", {}, "Depth [m]"},
      {"Depth (m) - 100 % sure", {}, "Depth (m) - 100 % sure"},
      {"{top|bottom}", {}, "top"},
      {"%CALC[2+3] m", {}, "5 m"},
      {"two\nlines", {}, "two\rlines"},
      {"a\\b", lines, "a\rb"},
      {"a\\b", {}, "a\\b"},
      {"XaforGKLaXaforGKR", symbols, "{a}"},
      {"Xafor", symbols, "Xafor"},
  };
  for (const auto& c : cases) EXPECT_EQ(Translate(S(c.Text), r, c.Options), S(c.Expected)) << c.Text;
}

TEST_F(VardokObjectTextsTest, TheFirstValueAfterADepthLosesItsComma) {
  TVClass_Record* r = AddLayer("2.5", "Sand", "grey");
  // The empty TXT writes nothing. The depth gives "2.5000", then the prefix ", " of PETRO loses
  // its comma and leaves the blank, and COLOR keeps its full prefix.
  EXPECT_EQ(Translate(S("$LAYHEAD.TXT$$DEPTH@0$$[, ]PETRO$$[, ]COLOR$"), r), S("2.5000 Sand, grey"));
  // Only a depth field clears the comma.
  EXPECT_EQ(Translate(S("$PETRO$$[, ]COLOR$"), r), S("Sand, grey"));
  // An empty depth sets the rule too.
  r->SetValue(S("DEPTH"), QString());
  // Only the blank of the prefix remains, although the depth itself wrote nothing.
  EXPECT_EQ(Translate(S("$DEPTH$$[, ]PETRO$"), r), S(" Sand"));
}

// A run of expansions reads the elevation once: the texts are the ones expanded one by
// one, a run open for another object does not lend its values, and a changed
// elevation is read again once the run has ended.
TEST_F(VardokObjectTextsTest, ARunOfExpansionsGivesTheTextsOfSingleExpansions) {
  TVClass_Record* r = AddLayer("2.5", "Sand");
  Head->SetValue(S("ZCOORDB"), S("100"));
  // The format "a2" turns the depth into a level: elevation 100 minus depth 2.5 gives 97.5.
  const QString macro = S("$DEPTH@a2$ $PETRO$");
  const QString single = Translate(macro, r);
  EXPECT_EQ(single, S("97.5000 Sand"));
  {
    // The run lasts as long as this local lives. The block ends it before the elevation is
    // changed, so the next expansion reads 50 and gives 47.5.
    const TVardokMacroBatch run(Obj.get());
    EXPECT_EQ(Translate(macro, r), single);
    EXPECT_EQ(MacroElevation(Obj.get()), 100.0);
    EXPECT_EQ(MacroLanguageID(Obj.get()), Obj->GetLanguageID());
  }
  Head->SetValue(S("ZCOORDB"), S("50"));
  EXPECT_EQ(Translate(macro, r), S("47.5000 Sand"));

  auto other = TVClass_VardokObject::Empty_Create();
  other->RUNTIME_Initialisation(S("AB12CE"), 18, Defs.get(), S("LAY"));
  other->GENDATA_FindRecord(S("LAYHEAD"))->SetValue(S("ZCOORDB"), S("10"));
  // Stays open to the end of the test. Its elevation of 10 would turn the depth into 7.5 if
  // expansions for the first object picked it up.
  const TVardokMacroBatch otherRun(other.get());
  EXPECT_EQ(MacroElevation(other.get()), 10.0);
  EXPECT_EQ(Translate(macro, r), S("47.5000 Sand"));
  {
    // Runs nest; each object keeps its own values.
    const TVardokMacroBatch run(Obj.get());
    EXPECT_EQ(Translate(macro, r), S("47.5000 Sand"));
    EXPECT_EQ(MacroElevation(other.get()), 10.0);
  }
  // The inner run has ended with its block, while the outer one for the other object is still
  // found.
  EXPECT_EQ(TVardokMacroBatch::For(Obj.get()), nullptr);
  EXPECT_NE(TVardokMacroBatch::For(other.get()), nullptr);
}

TEST_F(VardokObjectTextsTest, SystemVariablesProducerTagsAndParserMessages) {
  TVClass_ObjectTypeVars* vars = Obj->VardokObjectDefinitions()->FindObjectTypeVars(S("LAY"));
  // A system variable is an object-type variable of type 1 whose value is a number selecting what
  // to return. The first pair fixes the element type, so the others can be written as plain
  // braces.
  for (const auto& [name, id] : {std::pair{"INVID", 54}, {"LOCID", 63}, {"PRJ_ID", 62}, {"ObjectType", 75}}) {
    auto* v = vars->AddClassToCollection<TVClass_ObjectTypeVar>();
    v->SetDescriptor(S(name));
    v->SetVarType(1);
    v->SetObjectTypeVarValue(QString::number(id));
  }
  TVClass_Record* r = AddLayer("1");
  TSVO_TransOpts quoted;
  quoted.Include(to_StringInApostroph);
  // The object's own INVID is project, four-digit number, the code of its type and "000" in place
  // of a point number.
  EXPECT_EQ(Translate(S("$%INVID$|$%LOCID$|$%PRJ_ID$"), r), S("AB12CD0017LAY000|17|AB12CD"));
  // Only text values get apostrophes; the number 17 stays bare.
  EXPECT_EQ(Translate(S("$%ObjectType$ $%LOCID$"), r, quoted), S("'LAY' 17"));
  // The INVID of a measuring point replaces the object's.
  TVardokFieldType kind = vardft_Text;
  // LOCID is read from the INVID passed in as well: "0003" gives 3 instead of the object's own 17.
  EXPECT_EQ(Obj->TRANSLATE_RecordData(S("$%LOCID$/$%INVID$"), 0, QString(), r, Structure, nullptr, kind,
                                      S("XY99ZZ0003FIL001"), TSVO_TransOpts{}),
            S("3/XY99ZZ0003FIL001"));
  // An unknown "%" name is a field reference of that name.
  EXPECT_EQ(Translate(S("a$%NOVAR$"), r), S("a$%NOVAR$"));

  // Tags of the unit producer: an unknown field or tag leaves the replacement empty.
  TVardokTranslateCOREProducer producer(Structure, 0, QString(), transpt_MesUnit);
  // The producer finds the tags and leaves their replacement to this callback, which passes them
  // on to the object. What it does not fill in stays empty, so both tags disappear from "abc".
  producer.OnHTMLTag = [this](TVardokTranslateCOREProducer* P, const QString& T, const QStringList& A, QString& R) {
    Obj->TRANSLATE_OnMacroText(P, T, A, R);
  };
  EXPECT_EQ(producer.ContentFromString(S("a<#MesUnit FieldName=NOFIELD>b<#Other>c")), S("abc"));

  QStringList messages;
  // Fired before a receiver is set: the message is dropped and not kept for later, so only "kept"
  // arrives.
  Obj->FireParserMessage(S("lost"));
  Obj->FOnParserMessage = [&](const QString& m) { messages.append(m); };
  Obj->FireParserMessage(S("kept"));
  EXPECT_EQ(messages, QStringList{S("kept")});
}

TEST_F(VardokObjectTextsTest, RTFMacrosExpandInTheirPlainText) {
  TVClass_Record* r = AddLayer("1", "Sand", "");
  TVardokRTF source;
  // One text takes several steps: the field, the alternative for the empty colour, the calculation
  // and the backslash as a line break.
  source.SetPlainText(S("a $PETRO$ {$COLOR$|-} %CALC[1+1]\\b"));
  TSVO_TransOpts rtf;
  rtf.Include(to_AsRTF);
  rtf.Include(to_UseChar13);
  const QString result = Translate(source.RTFString(), r, rtf);
  EXPECT_TRUE(result.startsWith(S("{\\rtf"))) << result.toStdString();
  // The result is read back through the RTF class, since its markup is not what matters here. The
  // line break comes back as "\r\n".
  TVardokRTF back;
  back.SetRTFString(result);
  EXPECT_EQ(back.PlainText(), S("a Sand - 2\r\nb"));
}

TEST_F(VardokObjectTextsTest, AllRecordsOfATableJoinedByTheDelimiter) {
  AddLayer("1", "Sand");
  AddLayer("2", "");
  AddLayer("3", "Clay");
  // "*" takes all records and the text after it joins them. The second record is empty and adds no
  // delimiter of its own.
  EXPECT_EQ(Obj->TRANSLATE_GeneralData(S("$LAYLAYER(*; ).PETRO$"), 0, QString(), TSVO_TransOpts{}), S("Sand; Clay"));
  // Record numbers in macros start at 1, so 3 is the last of the three layers.
  EXPECT_EQ(Obj->TRANSLATE_GeneralData(S("$LAYLAYER(3).PETRO$"), 0, QString(), TSVO_TransOpts{}), S("Clay"));
  // COUNT includes the record whose petrography is empty.
  EXPECT_EQ(Obj->TRANSLATE_GeneralData(S("$LAYLAYER.COUNT$"), 0, QString(), TSVO_TransOpts{}), S("3"));
}

TEST_F(VardokObjectTextsTest, CalculatedVariablesAndSimpleMacros) {
  TLTO_CalculatedLocTypeVars vars;
  // The arguments are top, bottom, elevation, a factor for depths along the borehole, and
  // decimals. Variable 49 is the bottom as a level: 100 minus 2.5. A number without a variable
  // gives an empty text.
  vars.SetLAYERInfo(1.0, 2.5, 100.0, 1.0, 2);
  EXPECT_EQ(vars.GetValue(46), S("1.00"));
  EXPECT_EQ(vars.GetValue(47), S("2.50"));
  EXPECT_EQ(vars.GetValue(49), S("97.50"));
  EXPECT_EQ(vars.GetValue(99), QString());
  // Sample levels, and depths and levels along the borehole; the layer values stay.
  vars.SetPRBInfo(1.0, 2.5, 100.0, 2.0, 2);
  for (const auto& [id, value] : {std::pair{19, "99.00"}, {20, "97.50"}, {42, "2.00"}, {43, "5.00"}, {44, "98.00"},
                                  {45, "95.00"}, {46, "1.00"}})
    EXPECT_EQ(vars.GetValue(id), S(value)) << id;
  // Filter length, levels, and depths and levels along the borehole.
  vars.SetFILInfo(1.0, 2.5, 100.0, 2.0, 1);
  for (const auto& [id, value] : {std::pair{21, "99.0"}, {22, "97.5"}, {23, "1.5"}, {50, "2.0"}, {51, "5.0"},
                                  {52, "98.0"}, {53, "95.0"}, {19, "99.00"}})
    EXPECT_EQ(vars.GetValue(id), S(value)) << id;
  Head->SetValue(S("TXT"), S("T1"));
  EXPECT_EQ(Obj->RUNTIME_CalcSimpleMacros(S("x $TXT$")), S("x T1"));
}

TEST_F(VardokObjectTextsTest, GenerateDescriptionChoosesTheMacroAndCutsToTheFieldLength) {
  QTemporaryDir dir;
  // Creates the global configuration that the macros are read from; it is freed at the end of the
  // test.
  CreateVardokConfig(dir.path());
  TVClass_Record* r = AddLayer("2", "Sand", "grey");
  const qint32 descr = Structure->FindFieldIndex(S("DESCR"));
  const qint32 descr0 = Structure->FindFieldIndex(S("DESCR0"));
  // A reference into the configuration, so assigning to it changes what the next call reads. It
  // must not be used after FreeVardokConfig.
  QStringList& macros = VardokConfig->TextMacros;

  // -1 leaves the record alone.
  r->SetRecordState(trst_read);
  EXPECT_EQ(Obj->TRANSLATE_GenerateDescription(r, Structure, -1, -1), QString());
  EXPECT_EQ(r->GetRecordState(), trst_read);

  struct Case {
    QStringList config;
    qint32 layerID;
    qint32 field;
    const char* expected;
  };
  const QString longText = QString(300, u'x');
  r->SetValue(S("COLOR"), longText);
  // Layer ID 1 asks for the sub-layer macro, -1 for the main-layer macro. Leading commas and
  // blanks are removed, so ", $PETRO$ sub" gives "Sand sub". "Sand general" is cut to the ten
  // characters of DESCR. A null expectation stands for the 300-character text, which fits
  // completely.
  const Case cases[] = {
      // Structure-specific key first, then the general key.
      {{S("LAYLAYER_SubLayerDescription=, $PETRO$ sub"), S("SubLayerDescription=general")}, 1, descr, "Sand sub"},
      {{S("SubLayerDescription=, ,$PETRO$ general")}, 1, descr, "Sand gener"},
      {{S("LAYLAYER_MainLayerDescription=$PETRO$ main")}, -1, descr, "Sand main"},
      // Length 0 keeps up to 4096 characters.
      {{S("MainLayerDescription=$COLOR$")}, -1, descr0, nullptr},
  };
  for (const Case& c : cases) {
    macros = c.config;
    const QString t = Obj->TRANSLATE_GenerateDescription(r, Structure, c.field, c.layerID);
    if (c.expected) {
      EXPECT_EQ(t, S(c.expected)) << c.config.join(u'|').toStdString();
    } else {
      EXPECT_EQ(t, longText);
    }
    // The text is returned and also written to the field, which marks the record for an update.
    EXPECT_EQ(r->GetValue(c.field), t);
    EXPECT_EQ(r->GetRecordState(), trst_update);
  }
  // Neither key: the object-type variable of kind 13, for main layers and sub-layers alike.
  macros.clear();
  // Used only because both configuration keys are missing now.
  auto* var = Obj->VardokObjectDefinitions()->FindObjectTypeVars(S("LAY"))->AddClassToCollection<TVClass_ObjectTypeVar>();
  var->SetDescriptor(S("GDESC"));
  var->SetVarType(13);
  var->SetObjectTypeVarValue(S("$PETRO$ var"));
  EXPECT_EQ(Obj->TRANSLATE_GenerateDescription(r, Structure, descr, 1), S("Sand var"));
  EXPECT_EQ(Obj->TRANSLATE_GenerateDescription(r, Structure, descr, -1), S("Sand var"));
  // "Z1SRCLAS" gets an upper-case first letter.
  TVClass_TableStructure* z1 = Obj->TABLES_FindDataStructure(S("Z1SRCLAS"));
  // The petrography is lower case here, so the capital in the result comes from the call.
  TVClass_Record* zr = Obj->TABLES_TableNeeded(S("Z1SRCLAS"))->AppendObjectRecord();
  zr->SetValue(S("PETRO"), S("sand"));
  macros = QStringList{S("MainLayerDescription=$PETRO$")};
  EXPECT_EQ(Obj->TRANSLATE_GenerateDescription(zr, z1, z1->FindFieldIndex(S("DESCR")), -1), S("Sand"));
  FreeVardokConfig();
}

TEST_F(VardokObjectTextsTest, LayersByDepth) {
  TVClass_Record* first = AddLayer("2.0");
  TVClass_Record* second = AddLayer("5.0");
  struct Case {
    double depth;
    TVClass_Record* expected;
  };
  // The depths are layer bottoms, and a bottom still belongs to its own layer: 2.0 gives the first
  // layer, 2.001 the second. A depth below the last bottom, such as 5.1, has no layer.
  for (const Case& c : {Case{2.0, first}, Case{2.001, second}, Case{0.0, first}, Case{5.1, nullptr},
                        Case{1.0, first}, Case{5.0, second}})
    EXPECT_EQ(Obj->LAYERS_GetRecordByDepth(S("LAYLAYER"), c.depth), c.expected) << c.depth;
  EXPECT_EQ(Obj->LAYERS_GetRecordByDepth(S("NOTABLE"), 1.0), nullptr);

  double from = -1, to = -1;
  Obj->LAYERS_GetMainFromTo(S("LAYLAYER"), -1, QString(), from, to);
  // Without a name the call picks the table itself; a given name is returned as it is.
  EXPECT_EQ(Obj->LAYERS_FindTableDesc(QString()), S("LAYLAYER"));
  EXPECT_EQ(Obj->LAYERS_FindTableDesc(S("Z1SRCLAS")), S("Z1SRCLAS"));
  EXPECT_EQ(Obj->LAYERS_AutoFindTable(), S("LAYLAYER"));

  // The last-depth check: the layers must reach the object's end depth.
  Obj->GENDATA_SetFieldContent(S("ZCOORDE"), S("6"), true, false);
  EXPECT_FALSE(Obj->LAYERS_CheckLastDepth(S("LAYLAYER")));
  Obj->GENDATA_SetFieldContent(S("ZCOORDE"), S("5"), true, false);
  EXPECT_TRUE(Obj->LAYERS_CheckLastDepth(S("LAYLAYER")));
  EXPECT_TRUE(Obj->LAYERS_CheckLastDepth(S("Z1SRCLAS")));  // no layers: depth 0

  // Rows are created up to an index; without insert an existing index creates nothing.
  EXPECT_TRUE(Obj->LAYERS_RecordNeeded(S("Z1SRCLAS"), 2, -1, false));
  EXPECT_EQ(Obj->TABLES_GetRecordCount(S("Z1SRCLAS")), 3);
  EXPECT_FALSE(Obj->LAYERS_RecordNeeded(S("Z1SRCLAS"), 1, -1, false));
  Obj->LAYERS_DeleteRecord(S("Z1SRCLAS"), 0, -1);
  EXPECT_EQ(Obj->TABLES_GetRecordCount(S("Z1SRCLAS")), 2);
}

TEST_F(VardokObjectTextsTest, MainLayersAndTheirComponents) {
  TVClass_Table* t = Obj->TABLES_TableNeeded(S("LAYCOMP"));
  struct Row {
    const char* id;
    const char* counter;
    const char* from;
    const char* to;
  };
  // Counter 0 marks a main layer and higher counters its components. The second component of layer
  // 1 is appended last, so record order and layer order differ.
  for (const Row& row : {Row{"1", "0", "", "2"}, Row{"1", "1", "0.5", "1.0"}, Row{"2", "0", "", "5"},
                         Row{"1", "2", "1.2", "1.8"}}) {
    TVClass_Record* r = t->AppendObjectRecord();
    r->SetValue(S("LAYERID"), S(row.id));
    r->SetValue(S("LAYERCNTR"), S(row.counter));
    r->SetValue(S("DEPTHFROM"), S(row.from));
    r->SetValue(S("DEPTHTO"), S(row.to));
  }
  std::vector<TVClass_Record*> records;
  // Components follow their main layer, so the records come out in the order 0, 1, 3, 2. Without
  // components only the two main layers remain.
  EXPECT_EQ(Obj->LAYERS_GetLayerRecordPointers(S("LAYCOMP"), true, records), 4);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0], t->GetRecord(0));
  EXPECT_EQ(records[1], t->GetRecord(1));
  EXPECT_EQ(records[2], t->GetRecord(3));
  EXPECT_EQ(records[3], t->GetRecord(2));
  records.clear();
  EXPECT_EQ(Obj->LAYERS_GetLayerRecordPointers(S("LAYCOMP"), false, records), 2);

  double lo = 0, hi = 0;
  // Takes the smallest top and the largest bottom of the components: 0.5 from the first, 1.8 from
  // the second.
  EXPECT_TRUE(Obj->LAYERS_GetSubMinMax(S("LAYCOMP"), 1, lo, hi));
  EXPECT_DOUBLE_EQ(lo, 0.5);
  EXPECT_DOUBLE_EQ(hi, 1.8);
  // Layer 2 has no components. The limits keep their starting values, with the lower one above the
  // upper one, so a caller has to look at the result before using them.
  EXPECT_FALSE(Obj->LAYERS_GetSubMinMax(S("LAYCOMP"), 2, lo, hi));
  EXPECT_DOUBLE_EQ(lo, 1.7e38);
  EXPECT_DOUBLE_EQ(hi, -1.7e38);

  double from = -1, to = -1;
  // The second layer has no depth-from of its own and starts at 2, the bottom of the main layer
  // before it. The components between them do not count.
  Obj->LAYERS_GetMainFromTo(S("LAYCOMP"), 2, QString(), from, to);
  EXPECT_DOUBLE_EQ(from, 2.0);
  EXPECT_DOUBLE_EQ(to, 5.0);
  t->GetRecord(0)->SetValue(S("DEPTHFROM"), S("0.7"));
  EXPECT_EQ(Obj->LAYERS_GetMainFromTo(S("LAYCOMP"), 1, S("PETRO"), from, to), QString());
  EXPECT_DOUBLE_EQ(from, 0.0);  // the first layer starts at 0 whatever its depth-from says

  // Index 5 with 2 main layers adds 4 main layers; an existing index without insert adds nothing.
  EXPECT_TRUE(Obj->LAYERS_RecordNeeded(S("LAYCOMP"), 5, -1, false));
  EXPECT_EQ(Obj->TABLES_GetTypeDependedRecordCount(S("LAYCOMP"), -1), 6);
  EXPECT_FALSE(Obj->LAYERS_RecordNeeded(S("LAYCOMP"), 1, -1, false));
}

// The preview object holds one layer of the source scaled to the preview's height:
// layer tables with their components, and ground descriptions with their sub-layers.
TEST_F(VardokObjectTextsTest, ThePreviewHoldsOneLayerScaledToItsHeight) {
  AddLayer("2.0", "G");
  AddLayer("5.0", "S");
  TVClass_Table* t = Obj->TABLES_TableNeeded(S("LAYCOMP"));
  struct Row {
    const char *id, *counter, *from, *to;
  };
  // Layer 1's component comes last, so the preview has to collect components by layer ID and not
  // by position.
  for (const Row& row : {Row{"1", "0", "", "2"}, Row{"2", "0", "", "6"}, Row{"2", "1", "3", "4"},
                         Row{"2", "2", "4", "6"}, Row{"1", "1", "0.5", "1"}}) {
    TVClass_Record* r = t->AppendObjectRecord();
    r->SetValue(S("LAYERID"), S(row.id));
    r->SetValue(S("LAYERCNTR"), S(row.counter));
    r->SetValue(S("DEPTHFROM"), S(row.from));
    r->SetValue(S("DEPTHTO"), S(row.to));
  }
  auto preview = TVClass_VardokObject::Empty_Create();
  preview->RUNTIME_Initialisation(S("AB12CD"), 17, Defs.get(), S("LAY"));
  // Gives each preview record as one line of cells. Columns the table lacks are skipped, so a
  // LAYLAYER line holds only depth and petrography. A missing table gives an empty list.
  auto rows = [&](const char* table) {
    QStringList lines;
    const TVClass_Table* d = preview->TABLES_FindTable(S(table));
    for (qint32 i = 0; d && i < d->GetRecordCount(); ++i) {
      const TVClass_Record* r = d->GetRecord(i);
      QStringList cells;
      for (const char* f : {"LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "DEPTH", "PETRO"})
        if (d->FindFieldIndex(S(f)) >= 0) cells.append(r->GetValue(S(f)));
      lines.append(cells.join(u'|'));
    }
    return lines;
  };
  struct Case {
    const char* table;
    qint32 index;
    double height;
    QStringList expected;
  };
  // Depths are shifted by the layer's top and scaled by height over thickness. Layer 1 reaches
  // from 0 to 2 and is drawn 4 high, so 0.5 and 1 become 1 and 2. In LAYLAYER the layer from 2 to
  // 5 keeps its thickness of 3. An index past the last layer leaves nothing.
  const Case cases[] = {
      // Layer 2 from 2 to 6 drawn 2 high: its components from 3, 4 and 6 move to 0.5, 1 and 2.
      {"LAYCOMP", 1, 2.0, {S("2|0||2|"), S("2|1|0.5|1|"), S("2|2|1|2|")}},
      // The first layer starts at 0.
      {"LAYCOMP", 0, 4.0, {S("1|0||4|"), S("1|1|1|2|")}},
      {"LAYLAYER", 1, 3.0, {S("3|S")}},
      {"LAYCOMP", 5, 2.0, {}},
  };
  for (const Case& c : cases) {
    // The same preview object serves all cases, so each call has to remove what the call before it
    // left behind.
    preview->LAYERS_LayerPreview_Change(Obj.get(), S(c.table), S(c.table), nullptr, c.index, c.height);
    EXPECT_EQ(rows(c.table), c.expected) << c.table << " " << c.index;
  }
  EXPECT_EQ(preview->TABLES_FindTable(S("LAYLAYER")), nullptr) << "the earlier preview's tables are freed";

  // A ground description: the layer goes into the preview's first borehole.
  auto source = TVClass_VardokObject::Empty_Create();
  source->RUNTIME_Initialisation(S("AB12CD"), 18, Defs.get(), S("PRV"));
  auto* gd = dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(source->TABLES_TableNeeded(S("PRVUGL"))->GetTableClassData());
  ASSERT_NE(gd, nullptr);
  auto* borehole = gd->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>();
  borehole->SetDescriptionTypeMacro(S("SEP3"));
  TVClass_UGL_Layers* layers = borehole->LayerData()->UGL_Layers();
  layers->AddClassToCollection<TVClass_UGL_Layer>()->SetBottom(2);
  auto* second = layers->AddClassToCollection<TVClass_UGL_Layer>();
  second->SetBottom(6);
  second->SetDescription(S("sand"));
  auto* sub = second->UGL_SubLayers()->AddClassToCollection<TVClass_UGL_SubLayer>();
  sub->SetTop(3);
  // Only depths marked as defined are scaled. The top moves from 3 to 0.5, as the layer from 2 to
  // 6 is drawn 2 high, while the unmarked bottom stays 5.
  sub->SetTopDefined(true);
  sub->SetBottom(5);  // not defined: stays as it is

  auto gdPreview = TVClass_VardokObject::Empty_Create();
  gdPreview->RUNTIME_Initialisation(S("AB12CD"), 18, Defs.get(), S("PRV"));
  // For a ground description the layer comes from the collection passed in, and the index counts
  // within it.
  gdPreview->LAYERS_LayerPreview_Change(source.get(), S("PRVUGL"), S("PRVUGL"), layers, 1, 2.0);
  auto* drawn = dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(
      gdPreview->TABLES_FindTable(S("PRVUGL"))->GetTableClassData());
  ASSERT_NE(drawn, nullptr);
  ASSERT_EQ(drawn->UGL_Boreholes()->Count(), 1);
  const TVClass_UGL_Borehole* target = drawn->UGL_Boreholes()->Item(0);
  EXPECT_EQ(target->DescriptionTypeMacro(), S("SEP3"));
  ASSERT_EQ(target->LayerData()->UGL_Layers()->Count(), 1);
  const TVClass_UGL_Layer* layer = target->LayerData()->UGL_Layers()->Item(0);
  EXPECT_DOUBLE_EQ(layer->Bottom(), 2.0);
  EXPECT_EQ(layer->Description(), S("sand"));
  ASSERT_EQ(layer->UGL_SubLayers()->Count(), 1);
  EXPECT_DOUBLE_EQ(layer->UGL_SubLayers()->Item(0)->Top(), 0.5);
  EXPECT_DOUBLE_EQ(layer->UGL_SubLayers()->Item(0)->Bottom(), 5.0);
  // Without the source's layer collection nothing is drawn.
  gdPreview->LAYERS_LayerPreview_Change(source.get(), S("PRVUGL"), S("PRVUGL"), nullptr, 1, 2.0);
  // Fetched again because the call above replaced the preview's tables; the earlier pointers
  // drawn, target and layer are no longer valid.
  drawn = dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(gdPreview->TABLES_FindTable(S("PRVUGL"))->GetTableClassData());
  EXPECT_EQ(drawn->UGL_Boreholes()->Count(), 0);
}

TEST_F(VardokObjectTextsTest, SampleListsByDepthAndKind) {
  TVClass_Table* samples = Obj->TABLES_TableNeeded(S("LAYSAMPL"));
  struct Sample {
    const char* invid;
    const char* depth;
    const char* kind;
  };
  for (const Sample& s : {Sample{"AB12CD0017PRB001", "0", "KP"}, Sample{"AB12CD0017PRB002", "1.0", "KP"},
                          Sample{"AB12CD0017PRB003", "2.0", ""}, Sample{"AB12CD0017PRB004", "3.0", "SP"}}) {
    TVClass_Record* r = samples->AppendObjectRecord();
    r->SetValue(S("INVID"), S(s.invid));
    r->SetValue(S("INVZEND"), S(s.depth));
    r->SetValue(S("SMPKIND"), S(s.kind));
  }
  // Reduces a sample list to the last three digits of each INVID, which is column 2. A null list
  // becomes an empty text.
  auto invids = [](const std::unique_ptr<TVClass_Table>& t) {
    QStringList l;
    if (t)
      for (qint32 i = 0; i < t->GetRecordCount(); ++i) l.append(t->GetRecord(i)->GetValue(2).right(3));
    return l.join(u',');
  };
  // The upper limit belongs to the range and the lower one does not, so the sample at 1.0 is left
  // out and the one at 3.0 is taken. Adjoining ranges thus never share a sample.
  EXPECT_EQ(invids(Obj->SAMPLES_CreateSampleList(1.0, 3.0, QString())), S("003,004"));
  EXPECT_EQ(invids(Obj->SAMPLES_CreateSampleList(0.0, 2.0, QString())), S("002,003"));
  // Blanks around the kinds and empty entries are ignored. The empty entry does not select sample
  // 003, whose kind is empty.
  EXPECT_EQ(invids(Obj->SAMPLES_CreateSampleList(0.0, 5.0, S(" KP , ,SP"))), S("002,004"));
  // Without a match the result is null, not an empty table.
  EXPECT_EQ(Obj->SAMPLES_CreateSampleList(5.0, 9.0, QString()), nullptr);
  // The samples of one layer: from the layer above down to this layer's bottom.
  AddLayer("1.5");
  AddLayer("3.0");
  // The first layer covers 0 to 1.5 and gets the sample at 1.0. The second covers 1.5 to 3.0 and
  // gets those at 2.0 and 3.0.
  EXPECT_EQ(invids(Obj->SAMPLES_CreateSampleList(S("LAYLAYER"), 0, -1)), S("002"));
  EXPECT_EQ(invids(Obj->SAMPLES_CreateSampleList(S("LAYLAYER"), 1, -1)), S("003,004"));
  TVClass_Record* found = nullptr;
  TVClass_TableStructure* def = nullptr;
  // Returns the record of the object's own table rather than a copy, which the pointer comparison
  // relies on.
  EXPECT_TRUE(Obj->SAMPLES_FindSampleByInvID(S("AB12CD0017PRB003"), found, def));
  EXPECT_EQ(found, samples->GetRecord(2));
  EXPECT_FALSE(Obj->SAMPLES_FindSampleByInvID(S("AB12CD0017PRB009"), found, def));
  EXPECT_EQ(Obj->SAMPLES_CreateDefaultTranslation(), S("$INVZEND$"));
}

// Ground-water levels of an OENORM table: kind codes with their graphic types.
class GroundWaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Defs = MakeTextDefinitions();
    Obj = TVClass_VardokObject::Empty_Create();
    Obj->RUNTIME_Initialisation(S("AB12CD"), 3, Defs.get(), S("OENBGLOC"));
    // Codes in sorted order: the dictionary searches them by halving.
    for (const auto& [code, graphic] : {std::pair{"AUTO", 7}, {"FIRST", 1}, {"REST", 4}, {"RISE", 2}}) {
      TVClass_DictionaryCode* c = Dic->Codes()->CODE_Add(S(code), S(code), QString());
      // Word 1 of the graphic data is the type that the calculation works with: 1 for FIRST, 2 for
      // RISE, 4 for REST and 7 for AUTO.
      c->CodeDefs()->DefaultCodeDef()->Graphic()->SetPVWord16(1, quint16(graphic));
    }
    // The hook answers every dictionary name with this one dictionary. It captures the fixture, so
    // TearDown has to reset it before the fixture is gone.
    TableDictionaryAccess().GetDictionary = [this](const QString&) { return Dic.get(); };
    Table = Obj->TABLES_TableNeeded(S("ONGRUNDW"));
  }
  void TearDown() override { TableDictionaryAccess() = TTableDictionaryAccess(); }

  void AddLevel(const char* kind, const char* a, const char* z) {
    TVClass_Record* r = Table->AppendObjectRecord();
    r->SetValue(S("GWART"), S(kind));
    r->SetValue(S("GWTIEFEA"), S(a));
    r->SetValue(S("GWTIEFEZ"), S(z));
  }

  // Created with the fixture itself, so it already exists when SetUp fills it.
  std::unique_ptr<TVClass_Dictionary> Dic = TVClass_Dictionary::CreateRoot();
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Obj;
  TVClass_Table* Table = nullptr;
};

TEST_F(GroundWaterTest, KindFourPairsTakeTheDirectionOfTheSecondReading) {
  // The result is the type number of the ground-water table.
  EXPECT_EQ(Obj->GWATER_FindAutoCalculation(), 16);
  struct Case {
    const char* kind;
    const char* z;
    std::vector<std::pair<double, int>> pictures;
  };
  // For AUTO the second reading decides: deeper, at 2.5, gives type 2, and shallower, at 1.5,
  // gives type 3. The pictures are sorted by depth, so in the second row the second reading comes
  // first. RISE always draws types 1 and 2, REST ignores the second reading, and an unknown code
  // draws nothing.
  const Case cases[] = {
      {"AUTO", "2.5", {{2.0, 7}, {2.5, 2}}},
      {"AUTO", "1.5", {{1.5, 3}, {2.0, 7}}},
      {"AUTO", "", {{2.0, 7}}},
      {"RISE", "2.5", {{2.0, 1}, {2.5, 2}}},
      {"REST", "2.5", {{2.0, 4}}},
      {"UNKNOWN", "2.5", {}},
  };
  for (const Case& c : cases) {
    // All cases share one table, so the previous reading has to go first.
    Table->ClearRecords();
    AddLevel(c.kind, "2.0", c.z);
    TSVO_GWaterPics pics;
    qint32 drawType = -1;
    const bool result = Obj->GWATER_CalculatePictures(S("ONGRUNDW"), pics, drawType);
    EXPECT_EQ(result, !c.pictures.empty()) << c.kind << " " << c.z;
    ASSERT_EQ(pics.Count(), qint32(c.pictures.size())) << c.kind << " " << c.z;
    for (qint32 i = 0; i < pics.Count(); ++i) {
      EXPECT_DOUBLE_EQ(pics.Item(i)->LG, c.pictures[size_t(i)].first) << c.kind << " " << i;
      EXPECT_EQ(pics.Item(i)->GWType, c.pictures[size_t(i)].second) << c.kind << " " << i;
      EXPECT_EQ(pics.Item(i)->SNumb, 0);
    }
  }
}

TEST_F(GroundWaterTest, HighestLevelPrefersTypeOneThenTheShallowestRestLevel) {
  double gw = -1;
  // Without levels the call returns false and still sets the value to 0.
  EXPECT_FALSE(Obj->GWATER_GetHighestValue(S("ONGRUNDW"), gw));
  EXPECT_EQ(gw, 0.0);
  AddLevel("REST", "2.0", "");
  AddLevel("REST", "1.0", "");
  // Among levels of type 4 the smallest depth wins, whatever the order of the records.
  EXPECT_TRUE(Obj->GWATER_GetHighestValue(S("ONGRUNDW"), gw));
  EXPECT_DOUBLE_EQ(gw, 1.0);
  AddLevel("FIRST", "3.0", "");
  // The level of type 1 is preferred even though it lies deeper, at 3.0 against 1.0.
  EXPECT_TRUE(Obj->GWATER_GetHighestValue(S("ONGRUNDW"), gw));
  EXPECT_DOUBLE_EQ(gw, 3.0);
  // A general-data reference holding a number gives one picture of type 1.
  TSVO_GWaterPics pics;
  qint32 drawType = 0;
  Obj->GENDATA_SetFieldContent(S("LONGNAME"), S("4.5"), true, false);
  // A text in "$" signs is taken as a reference to general data instead of a table name. "4.5" can
  // be read as a depth; "dry" cannot and gives no picture.
  EXPECT_TRUE(Obj->GWATER_CalculatePictures(S("$LONGNAME$"), pics, drawType));
  ASSERT_EQ(pics.Count(), 1);
  EXPECT_EQ(pics.Item(0)->GWType, 1);
  Obj->GENDATA_SetFieldContent(S("LONGNAME"), S("dry"), true, false);
  TSVO_GWaterPics none;
  EXPECT_FALSE(Obj->GWATER_CalculatePictures(S("$LONGNAME$"), none, drawType));
  EXPECT_EQ(none.Count(), 0);
}

}  // namespace
