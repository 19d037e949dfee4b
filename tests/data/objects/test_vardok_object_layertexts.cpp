// Layer texts of stored objects: sign parts, norm and special texts of coded layer
// fields, the fields of a sign level, default macros, unit tags, depth selectors
// and layer-query texts.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../../model/dictionaries/dictionary_fixture.h"
#include "core/ground_shares.h"
#include "data/objects/vardok_object.h"
#include "data/queries/selectors.h"
#include "model/links/object_type_vars.h"
#include "model/tables/log_pictures.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/table_dictionary_service.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "object_fixture.h"

// Runs layer, table, translation and layer-query calls of one stored object and compares the texts
// they return. Before each test the fixture saves a four-code dictionary to a temporary directory,
// loads it back through the registration and builds an object with a head table and a layer table,
// whose two coded fields point to that dictionary. Tests that need rows add them with AddLayer.
// Expected texts rest on the code list in SetUp, so a changed norm, intensity or group there
// shifts results in several tests. PrintTo stays outside the unnamed namespace so that GoogleTest
// finds it by argument type and prints a QString readably on failure.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

using object_test::AddStructure;
using object_test::AddType;

// Codes with their norm text, intensity and sign group (1: consistency).
struct TCodeSpec {
  const char* Code;
  const char* Norm;
  quint8 Intensity;
  quint8 Group;
  // Bit mask: bit n set means the code belongs to special-text group n, so 1u << 3 puts S and u
  // into group 3.
  quint32 CodeGroupOptions;
};

class LayerTextsTest : public ::testing::Test {
 protected:
  // The order matters: the registration exists before the dictionary is registered and loaded, and
  // the dictionary is loaded before the fields and the object that use it are built. A failed
  // ASSERT here ends SetUp and GoogleTest skips the test body, but TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    object_test::InitRegistry();
    CreateVardokDictionaryRegistration(Dir.path() + u'/');
    InstallTableDictionaryService();
    // Codes in sorted order: the dictionary searches them by halving.
    const TCodeSpec codes[] = {
        {"G", "G", 11, 0, 0}, {"S", "S", 12, 0, 1u << 3}, {"st", "stiff", 0, 1, 0}, {"u", "U", 5, 0, 1u << 3}};
    std::vector<std::pair<QString, QString>> list;
    // The long text is the norm plus " long", so a result shows which of the two was used: st
    // gives "stiff" or "stiff long".
    for (const TCodeSpec& c : codes) list.emplace_back(S(c.Code), S(c.Norm) + S(" long"));
    auto dic = MakeDictionary(S("PETRO"), list, S(",;()"));
    for (const TCodeSpec& c : codes) {
      TVClass_DictionaryCode* code = dic->Codes()->SEARCH_SearchCode(S(c.Code), false);
      code->SetSymbolLogGroup(c.Group);
      code->SetCodeGroupOptions(c.CodeGroupOptions);
      TVClass_DictionaryCodeDef* def = code->CodeDefs()->DefaultCodeDef();
      def->SetNorm(S(c.Norm));
      def->Sign()->SetPVByte(1, c.Intensity);
      // Only the consistency code st gets 3 here; it comes back as DrawType 3 in the sign parts
      // test.
      def->Graphic()->SetPVWord16(1, c.Group == 1 ? 3 : 0);
    }
    // The file name matches the name registered next, and the directory is the one given to the
    // registration, so the load reads this file instead of using dic.
    dic->SaveVardokClassToFile(Dir.path() + S("/PETRO.GSD"));
    VardokDictionaryRegistration->AddRegistrationItem(S("PETRO"), S("Petrography"), S(",;()"), 0, 1, QString());
    ASSERT_NE(VardokDictionaryRegistration->LoadStreamDictionary(S("PETRO")), nullptr);

    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    AddStructure(Defs.get(), "LTHEAD", "LOCHEAD", 1, 1u << 0, "LTX", {"LONGNAME:C:60:0", "ZCOORDB:N:8:2"});
    Structure = AddStructure(Defs.get(), "LTLAYER", "LOCDEPTH", 2, 1u << 0, "LTX",
                             {"PETRO:C:40:0", "PETRO2:C:40:0", "NOTE:C:40:0", "VARDOKGUID:C:38:0"});
    for (const char* f : {"PETRO", "PETRO2"}) {
      TVClass_FieldDef* def = Structure->FieldDefs()->FindFieldDef(S(f));
      def->SetField_Dic(S("PETRO"));
      // f[5] is the terminating zero of "PETRO", giving sign level 1, and the '2' of "PETRO2",
      // giving level 2. Renaming the fields would break this choice.
      def->SetUseForSign(f[5] ? 2 : 1, true);
    }
    AddType(Defs.get(), "LTX", {"LTHEAD", "LTLAYER"});
    Obj = TVClass_VardokObject::Empty_Create();
    Obj->RUNTIME_Initialisation(S("AB12CD"), 5, Defs.get(), S("LTX"));
    // Replaces the pointer into Defs by the structure the object itself returns; the depth
    // selector test compares against it by identity.
    Structure = Obj->TABLES_FindDataStructure(S("LTLAYER"));
    Layers = Obj->TABLES_TableNeeded(S("LTLAYER"));
  }
  // Undoes SetUp in reverse, taking the service away before the registration. Obj and Defs are
  // still alive here, as members are destroyed after TearDown.
  void TearDown() override {
    RemoveTableDictionaryService();
    FreeVardokDictionaryRegistration();
  }

  // Appends a row on each call and never clears the table, so row indexes follow the order of
  // calls within a test.
  TVClass_Record* AddLayer(const char* depth, const char* petro, const char* petro2 = "") {
    TVClass_Record* r = Layers->AppendObjectRecord();
    r->SetValue(S("DEPTH"), S(depth));
    r->SetValue(S("PETRO"), S(petro));
    r->SetValue(S("PETRO2"), S(petro2));
    return r;
  }

  QTemporaryDir Dir;
  // Declared before Obj and so destroyed after it; the object is initialised from these
  // definitions.
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Obj;
  // Structure and Layers are plain pointers that own nothing; both are fetched again for each
  // test.
  TVClass_TableStructure* Structure = nullptr;
  TVClass_Table* Layers = nullptr;
};

TEST_F(LayerTextsTest, NormTextsOfCodedFields) {
  struct Case {
    const char* petro;
    const char* petro2;
    qint32 level;
    bool mainOnly;
    const char* expected;
  };
  const Case cases[] = {
      {"S", "", 0, false, "S"},
      // Pieces inside parentheses give nothing.
      {"S(G)", "", 0, false, "S"},
      {"S,u", "", 1, false, "S, U"},
      {"S,u", "", 1, true, "S"},
      // Level 0 stops at the first level with components.
      {"S", "G", 0, false, "S"},
      {"", "G", 0, false, "G"},
      // A component text written once, whichever field gives it.
      {"S", "S", 2, false, "S"},
      // Consistency codes are no components.
      {"st", "", 1, false, ""},
  };
  for (const Case& c : cases) {
    // Each case gets its own row, which is passed in directly, so rows of earlier cases don't
    // affect the result.
    TVClass_Record* r = AddLayer("1", c.petro, c.petro2);
    EXPECT_EQ(Obj->LAYERS_CalculateRecordNormText(r, Structure, 1, c.level, c.mainOnly, false), S(c.expected))
        << c.petro << "/" << c.petro2 << " level " << c.level;
  }
  TVClass_Record* r = AddLayer("1", "S,st");
  // The last argument switches from norm to long text; st still drops out, leaving "S long" and
  // not "S long, stiff long".
  EXPECT_EQ(Obj->LAYERS_CalculateRecordNormText(r, Structure, 1, 1, false, true), S("S long"));
  TWBO_GAnteile parts;
  // The braces start the entries empty, so the DrawType 0 expected of the second one holds unless
  // the call fills it.
  TConsistencyRefs konsistenz{};
  // Splits "S,st" by sign group: S becomes the single part with its intensity 12, while st goes to
  // the first consistency entry with its graphic value and long text.
  Obj->LAYERS_CalulateRecordSignParts(r, Structure, 1, 1, 1, parts, konsistenz);
  ASSERT_EQ(parts.Count(), 1);
  EXPECT_EQ(parts.Item(0).Code, S("S"));
  EXPECT_EQ(parts.Item(0).Intensity, 12);
  EXPECT_EQ(konsistenz[0].DrawType, 3);
  EXPECT_EQ(konsistenz[0].LegendText, S("stiff long"));
  EXPECT_EQ(konsistenz[1].DrawType, 0);
  // The norm text as system variable of a record macro.
  auto* var = Obj->VardokObjectDefinitions()->FindObjectTypeVars(S("LTX"))->AddClassToCollection<TVClass_ObjectTypeVar>();
  var->SetDescriptor(S("NORM"));
  var->SetVarType(1);
  var->SetObjectTypeVarValue(S("1"));
  // %NORM is resolved through the variable added above, so that must come first. Depth "1" is
  // written as 1.0000, the bracketed blank separates the two, and the norm text leaves out st.
  EXPECT_EQ(Obj->TRANSLATE_RecordData(S("$DEPTH@0$$[ ]%NORM$"), 1, QString(), r, Structure, TSVO_TransOpts{}),
            S("1.0000 S"));
}

TEST_F(LayerTextsTest, SpecialTextsOfACodeGroup) {
  TVClass_Record* r = AddLayer("1", "S,G", "u");
  // S comes from PETRO and u from PETRO2; G has no group bit and drops out. The last argument
  // picks the norm, the code or the long text, seen in U, u and "U long". Pieces are joined by a
  // bare comma, unlike the ", " of the norm text.
  EXPECT_EQ(Obj->LAYERS_CalculateRecordSpecialText(r, Structure, 1, 3, 0), S("S,U"));
  EXPECT_EQ(Obj->LAYERS_CalculateRecordSpecialText(r, Structure, 1, 3, 1), S("S,u"));
  EXPECT_EQ(Obj->LAYERS_CalculateRecordSpecialText(r, Structure, 1, 3, 2), S("S long,U long"));
  // No code has bit 4 set, so the text is empty.
  EXPECT_EQ(Obj->LAYERS_CalculateRecordSpecialText(r, Structure, 1, 4, 0), QString());
}

TEST_F(LayerTextsTest, SignLevelFieldsAndDefaultMacros) {
  // Level 0 gathers the coded fields of both levels, separated by a carriage return; a level above
  // 0 gives just its own. An unknown table gives an empty text.
  EXPECT_EQ(Obj->LAYERS_GetSignLevelFieldNames(S("LTLAYER"), 0), S("PETRO\rPETRO2"));
  EXPECT_EQ(Obj->LAYERS_GetSignLevelFieldNames(S("LTLAYER"), 2), S("PETRO2"));
  EXPECT_EQ(Obj->LAYERS_GetSignLevelFieldNames(S("NOTABLE"), 0), QString());
  // Coded fields get the suffix @T for mode 2 and @C for mode 1, while the plain field NOTE gets
  // none. VARDOKGUID is left out.
  EXPECT_EQ(Obj->LAYERS_GetDefaultMacro(S("LTLAYER"), S("LTLAYER"), 0, 2),
            S("$DEPTH[ ]$$[ ]PETRO@T$$[, ]PETRO2@T$$[, ]NOTE$"));
  EXPECT_EQ(Obj->LAYERS_GetDefaultMacro(S("LTLAYER"), S("LTLAYER"), 0, 1),
            S("$DEPTH[ ]$$[ ]PETRO@C$$[, ]PETRO2@C$$[, ]NOTE$"));
  EXPECT_EQ(Obj->LAYERS_GetDefaultMacro(S("LTHEAD"), S("LTHEAD"), 0, 0), QString());
  EXPECT_EQ(Obj->LAYERS_GetDefaultMacro(S("LTHEAD"), S("LTHEAD"), 0, 2), S("$LONGNAME$$[, ]ZCOORDB$"));

  qint32 count = 0;
  bool alterOK = false;
  Obj->GENDATA_SetFieldContent(S("LONGNAME"), S("x"), true, false);
  // The result holds three tab-ended entries, S, a and b, and the count is 3; the c after the
  // unspaced hyphen doesn't appear. The empty text below must reset the count to 0.
  EXPECT_EQ(Obj->LAYERS_GetMIRTRegStratClassData(S("a - b-c"), count, alterOK), S("S\ta,0\tb,0\t"));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Obj->LAYERS_GetMIRTRegStratClassData(QString(), count, alterOK), QString());
  EXPECT_EQ(count, 0);
}

TEST_F(LayerTextsTest, SearchAndReplaceCodesInAField) {
  AddLayer("1", "S,u");
  AddLayer("2", "");
  AddLayer("3", "G");
  // Starts as true so that the check after the first call proves the call cleared it.
  bool readOnly = true;
  EXPECT_EQ(Obj->TABLES_SearchAndReplace(S("LTLAYER"), S("PETRO"), S("u"), S("G"), readOnly, false), 1);
  EXPECT_FALSE(readOnly);
  // Only the matching code inside the list is exchanged and S stays. The third row already holds G
  // and doesn't count, hence the result 1.
  EXPECT_EQ(Layers->GetRecord(0)->GetValue(S("PETRO")), S("S,G"));
  EXPECT_EQ(Layers->GetRecord(0)->GetRecordState(), trst_update);
  EXPECT_EQ(Obj->TABLES_SearchAndReplace(S("LTLAYER"), S("NOFIELD"), S("u"), S("G"), readOnly, false), 0);
  Layers->GetTableStructure()->FieldDefs()->FindFieldDef(S("NOTE"))->SetIsReadOnly(true);
  // NOTE is empty in each row, so 0 alone would prove little; the flag is what tells a read-only
  // field from a search without hits.
  EXPECT_EQ(Obj->TABLES_SearchAndReplace(S("LTLAYER"), S("NOTE"), S("u"), S("G"), readOnly, false), 0);
  EXPECT_TRUE(readOnly);
}

TEST_F(LayerTextsTest, DepthSelectorsTestTheLayerAtTheDepth) {
  AddLayer("2", "S");
  AddLayer("5", "G");
  auto pre = TVClass_PreSelection::CreateRoot();
  EXPECT_FALSE(Obj->LAYERS_HasDepthSelection(pre.get()));
  // Without a preselection each depth passes.
  EXPECT_TRUE(Obj->LAYERS_CheckDepthSelection(nullptr, 1.0));
  TVClass_Selector* sel = pre->Selectors()->AddSelector();
  sel->SetSelectionObject(S("LTLAYER"));
  sel->SetPVString(3, S("$PETRO$ = 'S'"));
  QString used;
  ASSERT_EQ(sel->GetExpression(), S("$PETRO$ = 'S'"));
  EXPECT_EQ(Obj->LAYERS_IsDepthSelector(sel, used), Structure);
  EXPECT_EQ(used, S("LTLAYER"));
  EXPECT_TRUE(Obj->LAYERS_HasDepthSelection(pre.get()));
  // A row's depth acts as the lower end of its layer: 1.0 falls in the layer down to 2 with S and
  // passes, 3.0 falls in the one down to 5 with G and fails, and 9.0 lies below the last layer and
  // fails too.
  EXPECT_TRUE(Obj->LAYERS_CheckDepthSelection(pre.get(), 1.0));
  EXPECT_FALSE(Obj->LAYERS_CheckDepthSelection(pre.get(), 3.0));
  EXPECT_FALSE(Obj->LAYERS_CheckDepthSelection(pre.get(), 9.0));
  sel->SetSelectionObject(S("LTHEAD"));
  EXPECT_EQ(Obj->LAYERS_IsDepthSelector(sel, used), nullptr);
}

TEST_F(LayerTextsTest, LayerQueryTextsOnePerPicture) {
  TSVO_LayerPics pics;
  TConsistencyRefs refs;
  pics.Insert(std::make_unique<TSVO_LayerPic>(0.0, 2.0, TLayerSign{}, refs));
  // Insert takes over the picture and hands back a plain pointer, through which the parameters are
  // added afterwards; the first picture stays without any.
  TSVO_LayerPic* withParams = pics.Insert(std::make_unique<TSVO_LayerPic>(2.0, 4.0, TLayerSign{}, refs));
  withParams->VLQParams = TVClass_Record::CreateRoot();
  withParams->VLQParams->SetValue(3, S("1.5"));
  withParams->VLQParams->SetValue(4, S("4"));
  TSVO_LayerTexts texts;
  EXPECT_FALSE(Obj->SVQ_CalcVLQTexte(S("x"), nullptr, texts));
  auto* top = Obj->VardokObjectDefinitions()->FindObjectTypeVars(S("LTX"))->AddClassToCollection<TVClass_ObjectTypeVar>();
  top->SetDescriptor(S("LBEGA"));
  top->SetVarType(1);
  top->SetObjectTypeVarValue(S("46"));
  // The variable must be registered under LTX, the object's type, before this call. It takes the
  // 1.5 from column 3 and writes it with two decimals.
  ASSERT_TRUE(Obj->SVQ_CalcVLQTexte(S("from $%LBEGA$"), &pics, texts));
  ASSERT_EQ(texts.Count(), 2);
  // A picture without parameters still gets an entry with an empty text, so text and picture
  // indexes stay in step.
  EXPECT_EQ(texts.Item(0)->TheText, QString());
  EXPECT_EQ(texts.Item(0)->LG, 2.0);
  EXPECT_EQ(texts.Item(1)->TheText, S("from 1.50"));
}

}  // namespace
