// Layer pictures of a layer table: one per layer with the sign of a level, clipped to
// the display range, contiguous for tables that are not layer tables, and merged with
// the back colours of another level.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <tuple>
#include <vector>

#include "data/objects/object_fixture.h"
#include "data/objects/vardok_object.h"
#include "model/tables/log_pictures.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "layer_rows.h"
#include "model/dictionaries/dictionary_fixture.h"
#include "model/grounddescriptions/ugl_configs.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/table_dictionary_service.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// Builds small objects in memory, has a graphics object calculate layer and component pictures
// from them, and compares the intervals, signs and draw types that come out. The fixture saves
// dictionaries to a temporary directory, loads them through the global registration, and defines
// object types whose fields refer to those dictionaries by name. A test then fills a table with
// records or with a ground description, sets level and range on a picture list, and passes both to
// a LAYERS_ method. The sign numbers in the expectations come from the dictionary: codes G, S and
// T give 1, 2 and 3.
QString S(const char* t) { return QString::fromUtf8(t); }

// One code of the sign dictionary with the values the tests look for later: Sign1 comes back as
// the index of the first main sign, Back as the main back colour.
struct TCodeSpec {
  const char* Code;
  quint16 Sign1;
  quint32 Back;
};

class LayerPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    object_test::InitRegistry();
    // The global registration has to exist before Register adds items to it, and it gets the same
    // directory, with the trailing slash, that Register saves into.
    CreateVardokDictionaryRegistration(Dir.path() + u'/');
    InstallTableDictionaryService();
    // Main components (intensity 10), in sorted order.
    const TCodeSpec codes[] = {{"G", 1, 0x00FFFF}, {"S", 2, 0xFF0000}, {"T", 3, 0x00FF00}};
    std::vector<std::pair<QString, QString>> list;
    // The long text is what the component pictures later show as their legend, for example "S
    // long" for code S.
    for (const TCodeSpec& c : codes) list.emplace_back(S(c.Code), S(c.Code) + S(" long"));
    auto dic = MakeDictionary(S("PETRO"), list, S(",;()"));
    for (const TCodeSpec& c : codes) {
      // The search result is used without a test, so a code in this loop must also be in the list
      // the dictionary was made from.
      TVClass_DictionaryCodeDef* def = dic->Codes()->SEARCH_SearchCode(S(c.Code), false)->CodeDefs()->DefaultCodeDef();
      def->SetNorm(S(c.Code));
      def->Sign()->SetPVByte(1, 10);
      def->Sign()->SetPVWord16(2, c.Sign1);
      // This value is the same for all three codes, so it cannot tell them apart; the tests rely
      // on properties 2 and 5, which differ.
      def->Sign()->SetPVWord32(4, 0x000080);
      def->Sign()->SetPVWord32(5, c.Back);
    }
    Register(*dic);
    // Layer types: B a band, Y a symbol, Z a symbol without number, N no graphic.
    auto types = MakeDictionary(S("LTYPE"), {{S("B"), S("Band [b]")}, {S("N"), S("None")}, {S("Y"), S("Marker [m]")},
                                             {S("Z"), S("Zero")}},
                                S(",;()"));
    // The numbers are the graphic type and the symbol number. The 7 of Y comes back as SymbolNr; Z
    // has the same type as Y but symbol number 0, so a test can show that it gives no picture.
    for (const auto& [code, type, symbol] : {std::tuple{"B", 2, 0}, {"N", 0, 0}, {"Y", 1, 7}, {"Z", 1, 0}}) {
      TVClass_DictionaryCodeDef* def = types->Codes()->SEARCH_SearchCode(S(code), false)->CodeDefs()->DefaultCodeDef();
      def->Graphic()->SetPVWord16(1, quint16(type));
      def->Graphic()->SetPVWord16(2, quint16(symbol));
    }
    Register(*types);

    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    object_test::AddStructure(Defs.get(), "LTHEAD", "LOCHEAD", 1, 1u << 0, "LTX",
                              {"LONGNAME:C:60:0", "ZCOORDB:N:8:2"});
    // A layer table, and a sample table whose intervals are drawn like layers.
    for (const char* name : {"LTLAYER", "LTSAMPL"}) {
      // The third letter tells the two names apart: L in LTLAYER, S in LTSAMPL. Everything that
      // differs between the two structures hangs on this flag.
      const bool layers = name[2] == 'L';
      TVClass_TableStructure* s =
          object_test::AddStructure(Defs.get(), name, layers ? "LOCDEPTH" : "LOCPRBS", layers ? 2 : 9,
                                    layers ? 1u << 0 : 0, layers ? "LTX" : "PRB", {"PETRO:C:40:0", "PETRO2:C:40:0"});
      for (const char* f : {"PETRO", "PETRO2"}) {
        TVClass_FieldDef* def = s->FieldDefs()->FindFieldDef(S(f));
        def->SetField_Dic(S("PETRO"));
        // f[5] is the character after "PETRO": the terminating zero for PETRO, which gives level
        // 1, and the digit 2 for PETRO2, which gives level 2. A field name shorter than five
        // letters would be read past its end.
        def->SetUseForSign(f[5] ? 2 : 1, true);
      }
    }
    object_test::AddType(Defs.get(), "LTX", {"LTHEAD", "LTLAYER", "LTSAMPL"});
    // A standard borehole-log type whose layer table has components marked for plotting.
    object_test::AddStructure(Defs.get(), "G1HEAD", "LOCHEAD", 1, 1u << 0, "G1B", {"LONGNAME:C:60:0"});
    TVClass_TableStructure* g1 = object_test::AddStructure(Defs.get(), "G1SRCLAS", "LOCDEPTN", 2, 1u << 8, "G1B",
                                                           {"PETRO:C:40:0", "PLOTLAYER:C:1:0", "DOMFRACT:C:10:0",
                                                            "LTYPE:C:4:0"});
    // LTYPE gets a dictionary but no sign level, so the sign of a band still comes from PETRO.
    // DOMFRACT is left without a dictionary, which a later test needs for its failing call.
    g1->FieldDefs()->FindFieldDef(S("LTYPE"))->SetField_Dic(S("LTYPE"));
    g1->FieldDefs()->FindFieldDef(S("PETRO"))->SetField_Dic(S("PETRO"));
    g1->FieldDefs()->FindFieldDef(S("PETRO"))->SetUseForSign(1, true);
    object_test::AddType(Defs.get(), "G1BORLOG", {"G1HEAD", "G1SRCLAS"});
    // This shared object has the type LTX. Tests for other types create their own object from the
    // same Defs, some after adding structures to it.
    Obj = TVClass_VardokObject::Empty_Create();
    Obj->RUNTIME_Initialisation(S("AB12CD"), 5, Defs.get(), S("LTX"));
    Graphics = TVClass_VardokObjectGraphics::CreateRoot();
  }
  // Saves the dictionary under its own descriptor, enters it in the registration and loads it by
  // that name, in this order because the load needs both the file and the entry. A failed ASSERT
  // leaves only this function, so the caller carries on after it.
  void Register(TVClass_Dictionary& ADictionary) {
    const QString name = ADictionary.Descriptor();
    ADictionary.SaveVardokClassToFile(Dir.path() + u'/' + name + S(".GSD"));
    VardokDictionaryRegistration->AddRegistrationItem(name, name, S(",;()"), 0, 1, QString());
    ASSERT_NE(VardokDictionaryRegistration->LoadStreamDictionary(name), nullptr);
  }

  // Undoes SetUp in reverse: the table dictionary service goes before the registration. The
  // fixture's members are destroyed only after this has run.
  void TearDown() override {
    RemoveTableDictionaryService();
    FreeVardokDictionaryRegistration();
  }

  // A layer record holds only its bottom depth. The top follows from the layer above, so depths
  // 1.5 and 4 give the intervals 0-1.5 and 1.5-4.
  void AddLayer(const char* ATable, const char* ADepth, const char* APetro, const char* APetro2 = "") {
    TVClass_Record* r = Obj->TABLES_TableNeeded(S(ATable))->AppendObjectRecord();
    r->SetValue(S("DEPTH"), S(ADepth));
    r->SetValue(S("PETRO"), S(APetro));
    r->SetValue(S("PETRO2"), S(APetro2));
  }

  // Unlike a layer, a sample carries both its top and its bottom, so samples can leave gaps
  // between them and be appended in any order.
  void AddSample(const char* ATop, const char* ABottom, const char* APetro) {
    TVClass_Record* r = Obj->TABLES_TableNeeded(S("LTSAMPL"))->AppendObjectRecord();
    r->SetValue(S("INVZBEG"), S(ATop));
    r->SetValue(S("INVZEND"), S(ABottom));
    r->SetValue(S("PETRO"), S(APetro));
  }

  // A flat copy of the picture values under test, so that whole lists can be compared at once. The
  // defaulted comparison is exact for the depths too, which suits values such as 1.5 that have an
  // exact binary form.
  struct Pic {
    double hg;
    double lg;
    qint32 sign;
    quint32 back;
    bool operator==(const Pic&) const = default;
  };
  // Reduces the pictures to comparable values in list order. A picture without a main sign gets
  // -1, so the sign array is read only when it has an entry.
  static std::vector<Pic> Pics(const TSVO_LayerPics& APics) {
    std::vector<Pic> r;
    for (qint32 i = 0; i < APics.Count(); ++i) {
      const TSVO_LayerPic* p = APics.Item(i);
      r.push_back({p->HG, p->LG, p->FillSign.MainSignsC > 0 ? p->FillSign.MainSigns[0].Index : -1,
                   p->FillSign.GetMainBackColor()});
    }
    return r;
  }

  // Members are destroyed in reverse order: Obj goes before Defs, whose raw pointer it was given,
  // and the directory goes last.
  QTemporaryDir Dir;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Obj;
  std::unique_ptr<TVClass_VardokObjectGraphics> Graphics;
};

TEST_F(LayerPictures, OnePerLayerWithTheSignOfTheLevel) {
  AddLayer("LTLAYER", "1.5", "G", "S");
  AddLayer("LTLAYER", "4", "S", "T");
  TSVO_LayerPics pics;
  pics.TextTrc = 1;
  pics.MergeLevel = 1;
  EXPECT_TRUE(Graphics->LAYERS_CalculateMergedTablePictures(Obj.get(), S("LTLAYER"), pics));
  // Level 1 reads PETRO, so the signs are those of G and S; the PETRO2 codes leave no trace here.
  EXPECT_EQ(Pics(pics), (std::vector<Pic>{{0, 1.5, 1, 0x00FFFF}, {1.5, 4, 2, 0xFF0000}}));
  // Clipped to the display range.
  TSVO_LayerPics range;
  range.TextTrc = 1;
  range.MergeLevel = 2;
  // Von and Bis bound the pictures once the automatic range is off.
  range.AutoRange = false;
  range.Von = 1;
  range.Bis = 2;
  EXPECT_TRUE(Graphics->LAYERS_CalculateMergedTablePictures(Obj.get(), S("LTLAYER"), range));
  // Level 2 reads PETRO2, hence the signs of S and T. The layer 0-1.5 is cut at Von to 1-1.5, and
  // 1.5-4 is cut at Bis to 1.5-2.
  EXPECT_EQ(Pics(range), (std::vector<Pic>{{1, 1.5, 2, 0xFF0000}, {1.5, 2, 3, 0x00FF00}}));
}

TEST_F(LayerPictures, MergingTakesTheBackColoursOfTheOtherLevel) {
  AddLayer("LTLAYER", "1.5", "G", "S");
  AddLayer("LTLAYER", "4", "S", "T");
  TSVO_LayerPics pics;
  pics.TextTrc = 1;
  // Merging takes two levels in place of MergeLevel: one for the sign and one for the back colour.
  pics.DoMerge = true;
  pics.SignLevel = 1;
  pics.BackColorLevel = 2;
  EXPECT_TRUE(Graphics->LAYERS_CalculateMergedTablePictures(Obj.get(), S("LTLAYER"), pics));
  const std::vector<Pic> got = Pics(pics);
  // Stops the test before the indexed reads below if a picture is absent.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].sign, 1);
  // The first layer has G in PETRO and S in PETRO2, so it shows sign 1 on the back colour of S.
  EXPECT_EQ(got[0].back, 0xFF0000u);
  EXPECT_EQ(got[1].sign, 2);
  EXPECT_EQ(got[1].back, 0x00FF00u);
}

TEST_F(LayerPictures, OtherTablesAreSortedAndMadeContiguousAndEmptyOnesGiveNone) {
  TSVO_LayerPics none;
  // No layer has been added yet, and a table without records is reported by the return value.
  EXPECT_FALSE(Graphics->LAYERS_CalculateMergedTablePictures(Obj.get(), S("LTLAYER"), none));
  // The deeper sample is appended first, so the right order in the result can come only from
  // sorting.
  AddSample("5", "6", "T");
  AddSample("1", "2", "G");
  TSVO_LayerPics pics;
  pics.TextTrc = 1;
  pics.MergeLevel = 1;
  EXPECT_TRUE(Graphics->LAYERS_CalculateMergedTablePictures(Obj.get(), S("LTSAMPL"), pics));
  // The bottoms stay and the tops move up to close the gaps: 1-2 becomes 0-2, and 5-6 becomes 2-6.
  EXPECT_EQ(Pics(pics), (std::vector<Pic>{{0, 2, 1, 0x00FFFF}, {2, 6, 3, 0x00FF00}}));
}

TEST_F(LayerPictures, PlottedComponentsOfTheStandardTypesBecomeBands) {
  auto g1 = TVClass_VardokObject::Empty_Create();
  g1->RUNTIME_Initialisation(S("G1OBJ1"), 6, Defs.get(), S("G1BORLOG"));
  // The second number of a row is 0 for the layer itself and counts its components from 1. The
  // main row is marked for plotting as well, to show that the mark alone does not make a band.
  objectgraphics_test::AddLayerRows(
      g1->TABLES_TableNeeded(S("G1SRCLAS")),
      {{"1", "0", "", "3", {{"PETRO", "G"}, {"PLOTLAYER", "1"}}},
       {"1", "1", "0.5", "1.0", {{"PETRO", "S"}, {"PLOTLAYER", "1"}}},
       {"1", "2", "1.0", "2.0", {{"PETRO", "T"}, {"PLOTLAYER", "0"}}},
       {"1", "3", "2.0", "2.5", {{"PETRO", "T"}, {"PLOTLAYER", "1"}, {"DOMFRACT", "x"}}}});
  TSVO_ComponentPics pics;
  pics.MergeLevel = 1;
  pics.TextTRC = 1;
  pics.ATRCDrv = 1;
  pics.AutoRange = true;
  EXPECT_TRUE(Graphics->LAYERS_ComponentsG1(g1.get(), S("G1SRCLAS"), pics));
  ASSERT_EQ(pics.Count(), 2);  // the main layer and the unplotted component are left out
  EXPECT_DOUBLE_EQ(pics.Item(0)->HG, 0.5);
  EXPECT_DOUBLE_EQ(pics.Item(0)->LG, 1.0);
  EXPECT_EQ(pics.Item(0)->FillSign.MainSigns[0].Index, 2);
  EXPECT_EQ(pics.Item(0)->LegendText, S("S long"));
  EXPECT_TRUE(pics.Item(0)->Transparent);  // no dominant fraction
  EXPECT_EQ(pics.Item(0)->DrawType, svocdt_layer);
  // This component has an entry in DOMFRACT, which makes its band opaque.
  EXPECT_FALSE(pics.Item(1)->Transparent);
  // A band outside the display range is left out; one that overlaps keeps its interval.
  TSVO_ComponentPics range;
  range.MergeLevel = 1;
  range.TextTRC = 1;
  range.ATRCDrv = 1;
  range.Von = 0.8;
  range.Bis = 1.5;
  // The range 0.8-1.5 overlaps the band 0.5-1.0 but not 2.0-2.5. The top stays at 0.5, whereas a
  // layer picture would be cut to 0.8.
  EXPECT_TRUE(Graphics->LAYERS_ComponentsG1(g1.get(), S("G1SRCLAS"), range));
  ASSERT_EQ(range.Count(), 1);
  EXPECT_DOUBLE_EQ(range.Item(0)->HG, 0.5);
  // Another object type gets none, whatever its tables hold.
  TSVO_ComponentPics other;
  other.AutoRange = true;
  AddLayer("LTLAYER", "2", "G");
  // The table holds a record with a valid sign code, so the refusal is due to the object type and
  // not to an empty table.
  EXPECT_FALSE(Graphics->LAYERS_ComponentsG1(Obj.get(), S("LTLAYER"), other));
  EXPECT_EQ(other.Count(), 0);
}

TEST_F(LayerPictures, LayerTypeCodesGiveSymbolsAndBandsWithSigns) {
  auto g1 = TVClass_VardokObject::Empty_Create();
  g1->RUNTIME_Initialisation(S("G1OBJ2"), 7, Defs.get(), S("G1BORLOG"));
  TVClass_Table* t = g1->TABLES_TableNeeded(S("G1SRCLAS"));
  objectgraphics_test::AddLayerRows(
      t, {{"1", "0", "", "4", {{"PETRO", "G"}}},
          {"1", "1", "1.0", "2.0", {{"LTYPE", "Y"}}},
          {"1", "2", "", "3.0", {{"LTYPE", "Y"}}},  // top derived: the symbol stands at the bottom
          {"1", "3", "2.0", "2.5", {{"LTYPE", "Z"}}},
          {"1", "4", "2.5", "3.0", {{"LTYPE", "B"}, {"PETRO", "S"}}},
          {"1", "5", "3.0", "3.5", {{"LTYPE", "B"}}},  // a band without a sign
          {"1", "6", "3.5", "4.0", {{"LTYPE", "N"}, {"PETRO", "T"}}}});
  TSVO_ComponentPics pics;
  pics.MergeLevel = 1;
  pics.TextTRC = 1;
  pics.ATRCDrv = 1;
  pics.AutoRange = true;
  EXPECT_TRUE(g1 && Graphics->LAYERS_ComponentsWUMP_Z1(g1.get(), S("G1SRCLAS"), S("LTYPE"), pics));
  // Three of the seven rows qualify: the two with Y, and the B row that has a PETRO code. The main
  // row has no layer type, Z has no symbol number, the other B has no sign, and N has no graphic.
  ASSERT_EQ(pics.Count(), 3);
  EXPECT_EQ(pics.Item(0)->DrawType, svocdt_symbol);
  // A symbol stands in the middle of its interval when both depths are given: 1.0-2.0 gives 1.5.
  EXPECT_DOUBLE_EQ(pics.Item(0)->Mitte, 1.5);
  EXPECT_EQ(pics.Item(0)->SymbolNr, 7);
  // The legend drops the bracketed part of the dictionary text "Marker [m]".
  EXPECT_EQ(pics.Item(0)->LegendText, S("Marker"));
  EXPECT_DOUBLE_EQ(pics.Item(1)->Mitte, 3.0);
  EXPECT_EQ(pics.Item(2)->DrawType, svocdt_layer);
  EXPECT_EQ(pics.Item(2)->FillSign.MainSigns[0].Index, 2);
  // DOMFRACT is empty here too, yet the band is opaque: the transparency rule of
  // LAYERS_ComponentsG1 does not hold for this method.
  EXPECT_FALSE(pics.Item(2)->Transparent);
  // A symbol outside the range is left out.
  TSVO_ComponentPics range;
  range.ATRCDrv = 1;
  range.Von = 0;
  range.Bis = 2;
  EXPECT_TRUE(Graphics->LAYERS_ComponentsWUMP_Z1(g1.get(), S("G1SRCLAS"), S("LTYPE"), range));
  // Of the symbols at 1.5 and 3.0 only the first lies within 0-2, and the band at 2.5-3.0 is
  // outside as well.
  EXPECT_EQ(range.Count(), 1);
  // A field without a dictionary gives nothing.
  TSVO_ComponentPics none;
  EXPECT_FALSE(Graphics->LAYERS_ComponentsWUMP_Z1(g1.get(), S("G1SRCLAS"), S("DOMFRACT"), none));
}

TEST_F(LayerPictures, ComponentRecordsOfTheSubdividedTypeBecomeTheLayersComponents) {
  // The layer kinds: M main layer, I interbedding, Q sequence, X mixed.
  auto kinds = MakeDictionary(S("KVTYPE"), {{S("I"), S("Interbedded")}, {S("M"), S("Main")}, {S("Q"), S("Sequence")},
                                            {S("X"), S("Mixed")}},
                              S(",;()"));
  // The number stored as the graphic type decides how a layer is drawn: Q with 2 becomes a
  // sequence, M with 0 a plain main layer.
  for (const auto& [code, type] : {std::pair{"I", 1}, {"M", 0}, {"Q", 2}, {"X", 3}})
    kinds->Codes()->SEARCH_SearchCode(S(code), false)->CodeDefs()->DefaultCodeDef()->Graphic()->SetPVWord16(
        1, quint16(type));
  Register(*kinds);
  object_test::AddStructure(Defs.get(), "KVHEAD", "LOCHEAD", 1, 1u << 0, "KVB", {"LONGNAME:C:60:0"});
  TVClass_TableStructure* layers = object_test::AddStructure(
      Defs.get(), "KVLAYER", "LOCDEPTN", 2, 1u << 8, "KVB",
      {"KVCODE:C:4:0", "PETRO:C:40:0", "SBESTPROZ:N:3:0", "SBESTFOLGE:N:2:0"});
  // Without this dictionary the codes in KVCODE would have no graphic type to look up.
  layers->FieldDefs()->FindFieldDef(S("KVCODE"))->SetField_Dic(S("KVTYPE"));
  layers->FieldDefs()->FindFieldDef(S("PETRO"))->SetField_Dic(S("PETRO"));
  layers->FieldDefs()->FindFieldDef(S("PETRO"))->SetUseForSign(1, true);
  object_test::AddType(Defs.get(), "BOKORVAL", {"KVHEAD", "KVLAYER"});
  auto o = TVClass_VardokObject::Empty_Create();
  o->RUNTIME_Initialisation(S("KV0001"), 3, Defs.get(), S("BOKORVAL"));
  objectgraphics_test::AddLayerRows(
      o->TABLES_TableNeeded(S("KVLAYER")),
      {{"1", "0", "0", "4", {{"KVCODE", "Q"}, {"PETRO", "G"}}},
       {"1", "1", "0", "2.4", {{"KVCODE", "Q"}, {"PETRO", "S"}, {"SBESTPROZ", "60"}, {"SBESTFOLGE", "2"}}},
       {"1", "2", "2.4", "4", {{"KVCODE", "Q"}, {"PETRO", "T"}, {"SBESTPROZ", "40"}, {"SBESTFOLGE", "1"}}},
       {"1", "3", "1", "2", {{"KVCODE", "M"}, {"PETRO", "T"}}},  // not a component kind
       {"2", "0", "4", "6", {{"KVCODE", "M"}, {"PETRO", "S"}}},
       {"2", "1", "4", "5", {{"KVCODE", "Q"}, {"PETRO", "T"}}}});  // a main layer takes none
  TSVO_LayerPics pics;
  pics.ATRCDrv = 1;
  pics.TextTrc = 1;
  pics.MergeLevel = 1;
  pics.AutoRange = true;
  ASSERT_TRUE(Graphics->LAYERS_CalculateMergedTablePictures(o.get(), S("KVLAYER"), pics));
  // Six records give two pictures, since only the rows numbered 0 become layers; the others can at
  // most become components of their layer.
  ASSERT_EQ(pics.Count(), 2);
  const TSVO_LayerPic* sequence = pics.Item(0);
  EXPECT_EQ(sequence->DrawType, svoldt_sequence);
  ASSERT_NE(sequence->SubPics, nullptr);
  ASSERT_EQ(sequence->SubPics->Count(), 2);
  // The components stay in record order and are not sorted by Order: the one with SBESTFOLGE 2
  // comes first. Share is taken from SBESTPROZ, and the depths are the component's own.
  struct {
    qint32 Share, Order, Sign;
    double HG, LG;
  } const expected[] = {{60, 2, 2, 0, 2.4}, {40, 1, 3, 2.4, 4}};
  for (qint32 i = 0; i < 2; ++i) {
    const TSVO_ComponentPic* c = sequence->SubPics->Item(i);
    EXPECT_EQ(c->DrawType, svocdt_layer) << i;
    EXPECT_EQ(c->Anteil, expected[i].Share) << i;
    EXPECT_EQ(c->Folge, expected[i].Order) << i;
    EXPECT_EQ(c->FillSign.MainSigns[0].Index, expected[i].Sign) << i;
    EXPECT_DOUBLE_EQ(c->HG, expected[i].HG) << i;
    EXPECT_DOUBLE_EQ(c->LG, expected[i].LG) << i;
  }
  EXPECT_EQ(pics.Item(1)->DrawType, svoldt_mainlayer);
  // A missing list and an empty one both count as having no components.
  EXPECT_TRUE(!pics.Item(1)->SubPics || pics.Item(1)->SubPics->Count() == 0);
}

TEST_F(LayerPictures, AGroundDescriptionGivesALayerPerLayerAndAnInterbeddingOfSeveralGroundTypes) {
  object_test::AddStructure(Defs.get(), "GDHEAD", "LOCHEAD", 1, 1u << 0, "GDX", {"LONGNAME:C:60:0"});
  object_test::AddStructure(Defs.get(), "GDUGL", "LOCDEPTH", 2, 1u << 10, "GDX");
  object_test::AddType(Defs.get(), "GDX", {"GDHEAD", "GDUGL"});
  auto o = TVClass_VardokObject::Empty_Create();
  o->RUNTIME_Initialisation(S("GD0001"), 4, Defs.get(), S("GDX"));
  // The layers of this table live in its class data and not in records, so they are built through
  // the ground description object. The cast gives null if the table has class data of another
  // kind.
  auto* gd = dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(o->TABLES_TableNeeded(S("GDUGL"))->GetTableClassData());
  ASSERT_NE(gd, nullptr);
  TVClass_UGL_Layers* layers = gd->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>()->LayerData()->UGL_Layers();
  // 0-2 m of one ground type, 2-5 m of three.
  for (const auto& [bottom, types] : {std::pair{2.0, 1}, {5.0, 3}}) {
    auto* layer = layers->AddClassToCollection<TVClass_UGL_Layer>();
    // Only bottoms are set; the top of the second layer, 2.0, is the bottom of the first.
    layer->SetBottom(bottom);
    // A description starts with one ground type.
    TVClass_UGL_GroundTypes* groundTypes = layer->UGL_Description()->UGL_GroundTypes();
    while (groundTypes->Count() < types) groundTypes->AddClassToCollection<TVClass_UGL_GroundType>();
    ASSERT_EQ(groundTypes->Count(), types);
  }
  TSVO_LayerPics pics;
  pics.AutoRange = true;
  // Starts at a value other than the expected one, so the check below proves that the call has set
  // it.
  qint32 breakProz = 0;
  ASSERT_TRUE(Graphics->LAYERS_CalculateLevelPictures(o.get(), S("GDUGL"), 1, pics, breakProz));
  EXPECT_EQ(breakProz, 73);
  ASSERT_EQ(pics.Count(), 2);
  EXPECT_EQ(pics.Item(0)->DrawType, svoldt_mainlayer);
  EXPECT_TRUE(!pics.Item(0)->SubPics || pics.Item(0)->SubPics->Count() == 0);
  const TSVO_LayerPic* mixed = pics.Item(1);
  EXPECT_EQ(mixed->DrawType, svoldt_interbedding);
  EXPECT_DOUBLE_EQ(mixed->HG, 2.0);
  EXPECT_DOUBLE_EQ(mixed->LG, 5.0);
  // A layer with several ground types has no main sign of its own; it is drawn through its
  // components, one for each of the three types.
  EXPECT_EQ(mixed->FillSign.MainSignsC, 0);
  ASSERT_NE(mixed->SubPics, nullptr);
  ASSERT_EQ(mixed->SubPics->Count(), 3);
  for (qint32 i = 0; i < 3; ++i) {
    EXPECT_EQ(mixed->SubPics->Item(i)->DrawType, svocdt_layer) << i;
    // The components share the top of their layer and do not divide its depth among themselves.
    EXPECT_DOUBLE_EQ(mixed->SubPics->Item(i)->HG, 2.0) << i;
  }
}

}  // namespace

namespace {

TEST_F(LayerPictures, PlottedSubLayersOfAGroundDescriptionBecomeBandsWithTheirGroundTypesSign) {
  // The configuration is loaded for the table name UGDESC, which has to match the structure added
  // below.
  objectgraphics_test::LoadGroundTypeConfiguration(Dir.path(), QStringLiteral("UGDESC"));
  object_test::AddStructure(Defs.get(), "UGHEAD", "LOCHEAD", 1, 1u << 0, "UGB", {"LONGNAME:C:60:0"});
  object_test::AddStructure(Defs.get(), "UGDESC", "LOCDEPTH", 2, 1u << 10, "UGB");
  object_test::AddType(Defs.get(), "UGBORLOG", {"UGHEAD", "UGDESC"});
  auto o = TVClass_VardokObject::Empty_Create();
  o->RUNTIME_Initialisation(S("UG0001"), 8, Defs.get(), S("UGBORLOG"));
  auto* gd = dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(o->TABLES_TableNeeded(S("UGDESC"))->GetTableClassData());
  ASSERT_NE(gd, nullptr);
  TVClass_UGL_Layer* layer =
      gd->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>()->LayerData()->UGL_Layers()
          ->AddClassToCollection<TVClass_UGL_Layer>();
  layer->SetBottom(4.0);
  // Sub-layers of the layer 0-4 m: the band takes the sub-layer's own depths where
  // they are given and the layer's otherwise.
  struct TSub {
    double Top;
    bool TopDefined;
    double Bottom;
    bool BottomDefined;
    bool Plot;
    bool Transparent;
    qint32 GroundType;
    const char* Petro;
  };
  const TSub subs[] = {
      {1.0, true, 2.0, true, true, false, 1, "S"},   // a band 1-2 m with the sand sign
      {2.5, true, 0, false, true, true, 1, "T"},     // a transparent band 2.5-4 m of clay
      {0.5, true, 1.0, true, false, false, 1, "G"},  // not plotted
      {3.0, true, 3.5, true, true, false, 7, "G"},   // a ground type the configuration lacks
  };
  for (const TSub& t : subs) {
    auto* sub = layer->UGL_SubLayers()->AddClassToCollection<TVClass_UGL_SubLayer>();
    sub->SetAtDefined(false);  // a range, not a remark at one depth
    sub->SetTop(t.Top);
    sub->SetTopDefined(t.TopDefined);
    sub->SetBottom(t.Bottom);
    sub->SetBottomDefined(t.BottomDefined);
    sub->SetPlotToGraphic(t.Plot);
    sub->SetTransparentGraphic(t.Transparent);
    TVClass_UGL_GroundType* g = sub->UGL_Description()->MainGroundType();
    g->SetGroundTypeID(quint16(t.GroundType));
    // The ID comes first, then the properties that belong to it are prepared, and only then can
    // one be found and given a value. The search result is tested because an ID outside the
    // configuration may have no such property.
    g->PrepareNeededProperties(quint16(t.GroundType), true);
    if (TVClass_UGL_Property* p = g->UGL_Properties()->FindProperty(1)) p->SetPropValue(S(t.Petro));
  }
  TSVO_ComponentPics pics;
  pics.MergeLevel = 1;
  pics.TextTRC = 1;
  pics.ATRCDrv = 1;
  pics.AutoRange = true;
  // The same method as for the standard borehole log serves here, although the bands come from
  // sub-layers and not from records.
  EXPECT_TRUE(Graphics->LAYERS_ComponentsG1(o.get(), S("UGDESC"), pics));
  struct TBand {
    double HG, LG;
    qint32 Sign;
    bool Transparent;
    bool operator==(const TBand&) const = default;
  };
  std::vector<TBand> bands;
  for (qint32 i = 0; i < pics.Count(); ++i) {
    const TSVO_ComponentPic* p = pics.Item(i);
    EXPECT_EQ(p->DrawType, svocdt_layer);
    bands.push_back({p->HG, p->LG, p->FillSign.MainSignsC > 0 ? p->FillSign.MainSigns[0].Index : -1, p->Transparent});
  }
  // The second band has no bottom of its own and ends with the layer at 4.0. The third sub-layer
  // is not marked for plotting, and the fourth is dropped for its ground type.
  EXPECT_EQ(bands, (std::vector<TBand>{{1.0, 2.0, 2, false}, {2.5, 4.0, 3, true}}));
  EXPECT_EQ(pics.Item(0)->LegendText, S("S long"));
  // The display range decides by overlap; the band keeps its depths.
  TSVO_ComponentPics range;
  range.MergeLevel = 1;
  range.TextTRC = 1;
  range.ATRCDrv = 1;
  range.Von = 3.0;
  range.Bis = 5.0;
  EXPECT_TRUE(Graphics->LAYERS_ComponentsG1(o.get(), S("UGDESC"), range));
  ASSERT_EQ(range.Count(), 1);
  // The range 3.0-5.0 misses the band 1.0-2.0 and overlaps 2.5-4.0, whose top is not moved to 3.0.
  EXPECT_DOUBLE_EQ(range.Item(0)->HG, 2.5);

  // The layer pictures of the same description carry the sign of their ground type.
  layer->UGL_Description()->MainGroundType()->SetGroundTypeID(1);
  layer->UGL_Description()->MainGroundType()->PrepareNeededProperties(1, true);
  layer->UGL_Description()->MainGroundType()->UGL_Properties()->FindProperty(1)->SetPropValue(S("G"));
  TSVO_LayerPics layers;
  layers.AutoRange = true;
  layers.ATRCDrv = 1;
  layers.TextTrc = 1;
  qint32 breakProz = 0;
  ASSERT_TRUE(Graphics->LAYERS_CalculateLevelPictures(o.get(), S("UGDESC"), 1, layers, breakProz));
  // The sub-layers do not turn into layers of their own.
  ASSERT_EQ(layers.Count(), 1);
  ASSERT_GT(layers.Item(0)->FillSign.MainSignsC, 0);
  EXPECT_EQ(layers.Item(0)->FillSign.MainSigns[0].Index, 1);
  // TearDown does not release the ground type configuration, so the test that loaded it does so
  // here.
  FreeVardokUGLConfigs();
}

}  // namespace
