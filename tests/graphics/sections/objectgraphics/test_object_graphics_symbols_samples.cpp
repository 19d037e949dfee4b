// Symbol-log pictures from the codes of one symbol-log group in a layer table, with
// components at their own depths and the layer's symbols in the gaps; and the sample
// pictures of the sample table with their selection, range, sign and label.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <tuple>
#include <vector>

#include "data/objects/object_fixture.h"
#include "data/objects/vardok_object.h"
#include "model/tables/log_pictures.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "layer_rows.h"
#include "framework/config/vardok_config.h"
#include "model/dictionaries/dictionary_fixture.h"
#include "model/grounddescriptions/ugl_conf.h"
#include "model/grounddescriptions/ugl_configs.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/table_dictionary_service.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

// Checks the pictures that LAYERS_CalcSymbolLogPictures and SAMPLES_CalculatePictures derive from
// dictionary codes in table fields. The fixture writes a small dictionary to a temporary folder,
// loads it through the global registration and ties the code fields of a layer table and a sample
// table to it. Each test then adds its rows and compares depths, symbols, signs and legends with
// the values stored per code. The last test takes its layers from a ground description, for which
// it sets up and frees further global configurations itself.
QString S(const char* t) { return QString::fromUtf8(t); }

// Element group of the codes of dictionary group 1.
constexpr qint32 kFossils = 16;

class SymbolsAndSamples : public ::testing::Test {
 protected:
  // The order matters: the registration and the table service come first, then the dictionary is
  // built, saved and loaded, and only then are the table fields pointed at it and the object
  // created.
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    object_test::InitRegistry();
    CreateVardokDictionaryRegistration(Dir.path() + u'/');
    InstallTableDictionaryService();
    // F, K and M are symbols of group 1, R one of group 2, G has no symbol.
    auto dic = MakeDictionary(S("SYMB"),
                              {{S("F"), S("Fossils [f]")}, {S("G"), S("Gravel")}, {S("K"), S("Shells")},
                               {S("M"), S("Roots")}, {S("R"), S("Rubble")}},
                              S(",;()"));
    // Each row is code, symbol-log group, draw type, symbol number and sign number. The symbol and
    // sign numbers differ from code to code, so an expected 12 or 23 can only come from K.
    for (const auto& [code, group, type, symbol, sign] :
         {std::tuple{"F", 1, 3, 11, 21}, {"G", 0, 0, 0, 22}, {"K", 1, 3, 12, 23}, {"M", 1, 5, 13, 24},
          {"R", 2, 3, 14, 25}}) {
      TVClass_DictionaryCode* c = dic->Codes()->SEARCH_SearchCode(S(code), false);
      // Callers select by element group, which is 15 higher in these tests: group 1 is asked for
      // as 16 and group 2 as 17.
      c->SetSymbolLogGroup(quint8(group));
      TVClass_DictionaryCodeDef* def = c->CodeDefs()->DefaultCodeDef();
      // Slot 1 comes back as DrawType, slot 2 as SymbolNr and slot 3 as the line type 4 that the
      // sample test expects.
      def->Graphic()->SetPVWord16(1, quint16(type));
      def->Graphic()->SetPVWord16(2, quint16(symbol));
      def->Graphic()->SetPVByte(3, 4);
      def->Sign()->SetPVByte(1, 10);
      // Returned as the Index of the first main sign in a picture's FillSign.
      def->Sign()->SetPVWord16(2, quint16(sign));
    }
    // The descriptor serves as both file name and registration name, so LoadStreamDictionary finds
    // the saved file by it.
    const QString name = dic->Descriptor();
    dic->SaveVardokClassToFile(Dir.path() + u'/' + name + S(".GSD"));
    VardokDictionaryRegistration->AddRegistrationItem(name, name, S(",;()"), 0, 1, QString());
    ASSERT_NE(VardokDictionaryRegistration->LoadStreamDictionary(name), nullptr);

    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    object_test::AddStructure(Defs.get(), "SLHEAD", "LOCHEAD", 1, 1u << 0, "SLX", {"ZCOORDB:N:8:2"});
    // Bit 8 gives the table layers with components; the ground description table of the last test
    // has bit 10 instead.
    TVClass_TableStructure* layers =
        object_test::AddStructure(Defs.get(), "SLLAYER", "LOCDEPTN", 2, 1u << 8, "SLX", {"PETRO:C:40:0"});
    // This link lets a cell such as "G,F" be split into codes and looked up; the SYMBOL field of
    // the samples gets the same one.
    layers->FieldDefs()->FindFieldDef(S("PETRO"))->SetField_Dic(S("SYMB"));
    TVClass_TableStructure* samples = object_test::AddStructure(Defs.get(), "SLSAMPL", "LOCPRBS", 9, 0, "PRB",
                                                                {"SYMBOL:C:10:0", "KIND:C:10:0"});
    samples->FieldDefs()->FindFieldDef(S("SYMBOL"))->SetField_Dic(S("SYMB"));
    object_test::AddType(Defs.get(), "SLX", {"SLHEAD", "SLLAYER", "SLSAMPL"});
    Obj = TVClass_VardokObject::Empty_Create();
    Obj->RUNTIME_Initialisation(S("AB12CD"), 5, Defs.get(), S("SLX"));
    Graphics = TVClass_VardokObjectGraphics::CreateRoot();
  }
  // Undoes SetUp in reverse, so the service is gone before the registration is freed.
  void TearDown() override {
    RemoveTableDictionaryService();
    FreeVardokDictionaryRegistration();
  }

  struct Pic {
    double top;
    double bottom;
    qint32 symbol1;
    // The second of the two references of a picture; 0 when only one code matched.
    qint32 symbol2;
    bool operator==(const Pic&) const = default;
  };
  // Also checks on each call that the return value is true exactly when there are pictures.
  std::vector<Pic> SymbolLog(bool AUseComponents, qint32 AGroup = kFossils, const char* ASource = "SLLAYER") {
    TVOG_SymbolLogPictures pics;
    const bool any = Graphics->LAYERS_CalcSymbolLogPictures(Obj.get(), S(ASource), AGroup, AUseComponents, pics, 0);
    EXPECT_EQ(any, pics.Count() > 0);
    std::vector<Pic> r;
    for (qint32 i = 0; i < pics.Count(); ++i) {
      const TVOG_SymbolLogPicture* p = pics.Item(i);
      r.push_back({p->PictureTop, p->PictureBottom, p->ConsistencyRefs[0].SymbolNr, p->ConsistencyRefs[1].SymbolNr});
    }
    return r;
  }

  // Depths are passed as text so that a sample can have an empty top or bottom.
  void AddSample(const char* AINVID, const char* ATop, const char* ABottom, const char* ASymbol, const char* AKind) {
    TVClass_Record* r = Obj->TABLES_TableNeeded(S("SLSAMPL"))->AppendObjectRecord();
    r->SetValue(S("INVID"), S(AINVID));
    r->SetValue(S("INVZBEG"), S(ATop));
    r->SetValue(S("INVZEND"), S(ABottom));
    r->SetValue(S("SYMBOL"), S(ASymbol));
    r->SetValue(S("KIND"), S(AKind));
  }

  QTemporaryDir Dir;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Obj;
  std::unique_ptr<TVClass_VardokObjectGraphics> Graphics;
};

TEST_F(SymbolsAndSamples, ComponentsTakeTheirDepthsAndTheLayerFillsTheGaps) {
  // In layer 1, from 0 to 10, G has no group and only F counts. K at 2 to 3 and M at 5 to 6 cut it
  // into pieces, and F's symbol 11 fills 0 to 2, 3 to 5 and 6 to 10. Layer 2 has no matching code
  // of its own, so only its component from 11 to 12 appears.
  objectgraphics_test::AddLayerRows(Obj->TABLES_TableNeeded(S("SLLAYER")),
                                    {{"1", "0", "", "10", {{"PETRO", "G,F"}}},
                                     {"1", "1", "2", "3", {{"PETRO", "K"}}},
                                     {"1", "2", "5", "6", {{"PETRO", "M"}}},
                                     // Codes of another group only: no picture, no gaps filled.
                                     {"2", "0", "", "14", {{"PETRO", "R,G"}}},
                                     {"2", "1", "11", "12", {{"PETRO", "F"}}},
                                     // Three matching codes fill the two references of one picture.
                                     {"3", "0", "", "16", {{"PETRO", "K,M,F"}}}});
  EXPECT_EQ(SymbolLog(true), (std::vector<Pic>{{0, 2, 11, 0},
                                               {2, 3, 12, 0},
                                               {3, 5, 11, 0},
                                               {5, 6, 13, 0},
                                               {6, 10, 11, 0},
                                               {11, 12, 11, 0},
                                               {14, 16, 12, 13}}));
  // Without components each layer is one undivided picture, and layer 2 drops out because its only
  // F sits in a component.
  EXPECT_EQ(SymbolLog(false), (std::vector<Pic>{{0, 10, 11, 0}, {14, 16, 12, 13}}));
  // Group 2 (element group 17) takes only the rubble.
  EXPECT_EQ(SymbolLog(false, kFossils + 1), (std::vector<Pic>{{10, 14, 14, 0}}));
}

TEST_F(SymbolsAndSamples, AReferenceCarriesTheCodesSymbolSignAndLegend) {
  objectgraphics_test::AddLayerRows(Obj->TABLES_TableNeeded(S("SLLAYER")), {{"1", "0", "", "4", {{"PETRO", "M,F"}}}});
  TVOG_SymbolLogPictures pics;
  ASSERT_TRUE(Graphics->LAYERS_CalcSymbolLogPictures(Obj.get(), S("SLLAYER"), kFossils, false, pics, 0));
  ASSERT_EQ(pics.Count(), 1);
  const TConsistencyRefs& refs = pics.Item(0)->ConsistencyRefs;
  // The references follow the order of the codes in the field, M before F, and not their order in
  // the dictionary.
  EXPECT_EQ(refs[0].DrawType, 5);
  EXPECT_EQ(refs[0].FillSign.MainSign[0].Index, 24);
  EXPECT_EQ(refs[0].LegendText, S("Roots"));
  EXPECT_EQ(refs[1].DrawType, 3);
  // The bracketed part of the dictionary text "Fossils [f]" is not in the legend.
  EXPECT_EQ(refs[1].LegendText, S("Fossils"));
}

TEST_F(SymbolsAndSamples, WithoutLayersOrALayerSourceThereIsNothing) {
  EXPECT_EQ(SymbolLog(true), std::vector<Pic>{});
  TVOG_SymbolLogPictures pics;
  EXPECT_FALSE(Graphics->LAYERS_CalcSymbolLogPictures(Obj.get(), S("NOSUCH"), kFossils, false, pics, 0));
}

TEST_F(SymbolsAndSamples, SamplesAreSelectedClippedAndSigned) {
  // P2 has a code that the dictionary lacks and P4 has no top; the cases below depend on both.
  AddSample("P1", "1", "2", "F", "A");
  AddSample("P2", "4", "5", "X", "B");
  AddSample("P3", "7", "8", "M", "A");
  AddSample("P4", "", "9", "F", "A");
  struct Sample {
    double hg;
    double lg;
    qint32 type;
    qint32 line;
    qint32 symbol;
    qint32 sign;
    const char* legend;
    bool operator==(const Sample&) const = default;
  };
  const struct {
    const char* what;
    double von, bis;
    bool automatic;
    const char* kinds;
    bool exclude;
    // The return value tells two empty results apart: -1 when samples were selected but lie
    // outside the range, -2 when the selection itself left none, and 0 when there are pictures.
    qint32 result;
    std::vector<Sample> samples;
  } cases[] = {
      {"all; an unknown code draws sign 0 without legend; no top, no picture", 0, 0, true, "", false, 0,
       {{1, 2, 3, 4, 11, 21, "Fossils"}, {4, 5, 0, 1, 0, 0, ""}, {7, 8, 5, 4, 13, 24, "Roots"}}},
      {"clipped to the range", 1.5, 4.5, false, "", false, 0,
       {{1.5, 2, 3, 4, 11, 21, "Fossils"}, {4, 4.5, 0, 1, 0, 0, ""}}},
      {"kinds kept", 0, 0, true, "B", false, 0, {{4, 5, 0, 1, 0, 0, ""}}},
      {"kinds excluded", 0, 0, true, "A", true, 0, {{4, 5, 0, 1, 0, 0, ""}}},
      {"all outside the range", 10, 20, false, "", false, -1, {}},
      {"none selected", 0, 0, true, "C", false, -2, {}},
  };
  for (const auto& c : cases) {
    TSVO_SamplePics pics;
    EXPECT_EQ(Graphics->SAMPLES_CalculatePictures(Obj.get(), 0, 0, QString(), c.von, c.bis, 1.0, c.automatic,
                                                  S("SYMBOL"), S("$KIND$"), S(c.kinds), S("KIND"), c.exclude,
                                                  QString(), pics, S("INVZBEG"), S("INVZEND")),
              c.result)
        << c.what;
    std::vector<Sample> got;
    // The legend texts stay alive while their pointers are compared.
    std::vector<QByteArray> legends;
    // Exactly one entry is added per picture, so the vector does not reallocate while got holds
    // pointers into its arrays.
    legends.reserve(static_cast<size_t>(pics.Count()));
    for (qint32 i = 0; i < pics.Count(); ++i) {
      const TSVO_SamplePic* p = pics.Item(i);
      // Holds for the unknown code too, which gets a main sign with index 0 rather than no sign.
      EXPECT_EQ(p->FillSign.MainSignC, 1) << c.what;
      legends.push_back(p->LegendText.toUtf8());
      got.push_back({p->HG, p->LG, p->DrawType, p->LineType, p->SymbolNr, p->FillSign.MainSign[0].Index,
                     legends.back().constData()});
    }
    EXPECT_EQ(got.size(), c.samples.size()) << c.what;
    // The size check above does not stop the test, so the loop is limited to the shorter list.
    for (size_t i = 0; i < std::min(got.size(), c.samples.size()); ++i) {
      EXPECT_DOUBLE_EQ(got[i].hg, c.samples[i].hg) << c.what;
      EXPECT_DOUBLE_EQ(got[i].lg, c.samples[i].lg) << c.what;
      EXPECT_EQ(std::tie(got[i].type, got[i].line, got[i].symbol, got[i].sign),
                std::tie(c.samples[i].type, c.samples[i].line, c.samples[i].symbol, c.samples[i].sign))
          << c.what;
      // Compares the characters; the two pointers differ even for equal texts.
      EXPECT_STREQ(got[i].legend, c.samples[i].legend) << c.what;
    }
  }
}

TEST_F(SymbolsAndSamples, ASampleIsLabelledByTheMacroAndMissingFieldsSelectNothing) {
  AddSample("P1", "1", "2", "F", "Core");
  TSVO_SamplePics pics;
  // No kind list is given here, so P1 is taken whatever its kind, and "$KIND$" puts its field
  // value into the label.
  ASSERT_EQ(Graphics->SAMPLES_CalculatePictures(Obj.get(), 0, 0, QString(), 0, 0, 1.0, true, S("SYMBOL"),
                                                S("$KIND$"), QString(), QString(), false, QString(), pics,
                                                S("INVZBEG"), S("INVZEND")),
            0);
  ASSERT_EQ(pics.Count(), 1);
  EXPECT_EQ(pics.Item(0)->Text, S("Core"));
  TSVO_SamplePics none;
  // An unknown name for the top field is reported like an empty selection, with -2 and no
  // pictures, although P1 is in the table.
  EXPECT_EQ(Graphics->SAMPLES_CalculatePictures(Obj.get(), 0, 0, QString(), 0, 0, 1.0, true, S("SYMBOL"), QString(),
                                                QString(), QString(), false, QString(), none, S("NOSUCH"),
                                                S("INVZEND")),
            -2);
  EXPECT_EQ(none.Count(), 0);
}

TEST_F(SymbolsAndSamples, AGroundDescriptionGivesItsLayersAndDefinedSubLayers) {
  // VardokConfig is used on the next line, so it has to exist first.
  CreateVardokConfig(Dir.path());
  VardokConfig->ConfigSystem()->SetSyslibFolder(Dir.path() + u'/');
  CreateVardokUGLConfigs();
  auto conf = TVClass_UGL_Conf::CreateRoot();
  auto* standard = conf->GetUGL_Conf_Standards()->AddClassToCollection<TVClass_UGL_Conf_Standard>();
  standard->SetStandardID(1);
  standard->SetName(S("STD"));
  auto* property = standard->UGL_Conf_Properties()->AddClassToCollection<TVClass_UGL_Conf_Property>();
  property->SetPropertyID(3);
  // Property 3 takes its codes from the same dictionary as the layer table, so the symbols
  // expected below are the same numbers.
  property->SetDictionary(S("SYMB"));
  auto* type = standard->UGL_Conf_GroundTypes()->AddClassToCollection<TVClass_UGL_Conf_GroundType>();
  type->SetGUID(1);
  type->SetCode(S("G1"));
  // Links property 3 to ground type 1, the type and property that the describe helper fills in for
  // each layer and sub-layer.
  type->UGL_Conf_PropertyLinks()->AddClassToCollection<TVClass_UGL_Conf_PropertyLink>()->SetPropertyID(3);
  // The local conf only serves to write the file; the global VardokUGLConfigs then reads it from
  // there under the name BOREHOLES, which is also the name of the table structure.
  conf->SaveVardokClassToFile(Dir.path() + S("/BOREHOLES.UGL"));
  VardokUGLConfigs->CheckLoadUGL(Dir.path() + u'/', S("BOREHOLES"));
  object_test::AddStructure(Defs.get(), "BOREHOLES", "LOCDEPTH", 2, 1u << 10, "GDX");
  object_test::AddType(Defs.get(), "GDX", {"SLHEAD", "BOREHOLES"});
  // Replaces the object from SetUp, whose type has no ground description table.
  Obj = TVClass_VardokObject::Empty_Create();
  Obj->RUNTIME_Initialisation(S("AB12CD"), 6, Defs.get(), S("GDX"));
  auto* description =
      dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(Obj->TABLES_TableNeeded(S("BOREHOLES"))->GetTableClassData());
  ASSERT_NE(description, nullptr);
  auto* borehole = description->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>();
  // The result of FindProperty is used without a null check, so the ground type is set and its
  // properties are prepared before the codes are written.
  auto describe = [](TVClass_UGL_Description* ADescription, const char* ACodes) {
    TVClass_UGL_GroundType* t = ADescription->MainGroundType();
    t->SetGroundTypeID(1);
    t->PrepareNeededProperties(1, true);
    t->UGL_Properties()->FindProperty(3)->SetPropValue(S(ACodes));
  };
  struct TSub {
    double top, bottom;
    // When false, the bottom is still stored but not marked as defined, as with 3.5 for M.
    bool bottomDefined;
    const char* codes;
  };
  const struct {
    double bottom;
    const char* codes;
    std::vector<TSub> subs;
  } layers[] = {{4, "G,F", {{1, 2, true, "K"}, {3, 3.5, false, "M"}}}, {6, "R", {}}};
  for (const auto& layer : layers) {
    auto* l = borehole->LayerData()->UGL_Layers()->AddClassToCollection<TVClass_UGL_Layer>();
    l->SetBottom(layer.bottom);
    describe(l->UGL_Description(), layer.codes);
    for (const TSub& sub : layer.subs) {
      auto* s = l->UGL_SubLayers()->AddClassToCollection<TVClass_UGL_SubLayer>();
      s->SetTop(sub.top);
      s->SetTopDefined(true);
      s->SetBottom(sub.bottom);
      s->SetBottomDefined(sub.bottomDefined);
      describe(s->UGL_Description(), sub.codes);
    }
  }
  // A sub-layer without a defined bottom gives nothing; the rubble is of another group.
  EXPECT_EQ(SymbolLog(true, kFossils, "BOREHOLES"), (std::vector<Pic>{{0, 1, 11, 0}, {1, 2, 12, 0}, {2, 4, 11, 0}}));
  // Without sub-layers the first layer is one picture from 0 to 4; G in "G,F" again adds nothing.
  EXPECT_EQ(SymbolLog(false, kFossils, "BOREHOLES"), (std::vector<Pic>{{0, 4, 11, 0}}));
  // The second layer gives only its bottom, 6; its top, 4, is the bottom of the layer above.
  EXPECT_EQ(SymbolLog(false, kFossils + 1, "BOREHOLES"), (std::vector<Pic>{{4, 6, 14, 0}}));
  // The object is released before the configurations its description was built with. Both were
  // created in this test, and TearDown frees only the dictionary side.
  Obj.reset();
  FreeVardokUGLConfigs();
  FreeVardokConfig();
}

}  // namespace
