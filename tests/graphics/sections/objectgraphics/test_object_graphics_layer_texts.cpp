// Layer texts of a log from a text macro: "§" sections expanded per component, where
// component texts stand, and which layers the display range takes.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <vector>

#include "data/objects/object_fixture.h"
#include "data/objects/vardok_object.h"
#include "model/tables/log_pictures.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"
#include "layer_rows.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// Checks how a text macro becomes layer texts, first through the static helpers for "§" sections
// and component depths, then through LAYERS_CalculateMacro on whole objects. One fixture stores
// its layers as table records, the other as a ground description held in the table's class data;
// the Texts helper of each reduces the result to "bottom:text" strings. A macro's sections are put
// inline unless a sub-layer list is passed, which then receives them with their depths. PrintTo
// stands outside the unnamed namespace so that GoogleTest finds it by argument-dependent lookup
// for QString.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Decodes as UTF-8 because the macros contain "§", which is two bytes in the literal but one
// character in the QString.
QString S(const char* t) { return QString::fromUtf8(t); }

TEST(LayerTextSections, AreReplacedFromMarkerToMarker) {
  const struct {
    const char* macro;
    const char* expanded;
  } cases[] = {
      {"a§b c", "a§b c"},          // a lone marker and the rest stay
      {"a§§b", "ab"},              // an empty section vanishes
      {"x§c§y", "x[c]y"},
      {"§a§§b§", "[a][b]"},
      {"§a§ §b", "[a] §b"},
      {"no sections", "no sections"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TVClass_VardokObjectGraphics::LAYERS_ExpandSections(
                  S(c.macro), [](const QString& content) { return "[" + content + "]"; }),
              S(c.expanded))
        << c.macro;
  // A replacement is not searched again for markers.
  EXPECT_EQ(TVClass_VardokObjectGraphics::LAYERS_ExpandSections(S("§a§-§b§"), [](const QString&) { return S("§"); }),
            S("§-§"));
}

TEST(LayerTextSections, ComponentTextsStandInsideTheirLayer) {
  struct Case {
    const char* what;
    bool hasTop;
    double top;
    bool hasBottom;
    double bottom;
    double hg, lg, at, sortAt;
  };
  // The layer runs from 0 to 4, and a missing limit falls back to the layer's own. A text with
  // both limits stands in the middle, (1 + 2) / 2 = 1.5, but sorts by its top, 1. With only a
  // bottom it stands at that bottom, except that a bottom equal to the layer's is raised by 0.001
  // to 3.999.
  const Case cases[] = {
      {"top and bottom", true, 1, true, 2, 1, 2, 1.5, 1},
      {"neither", false, 0, false, 0, 0, 4, 0, 0},
      {"only the layer's bottom", false, 0, true, 4, 0, 4, 3.999, 3.999},
      {"only a bottom inside", false, 0, true, 3, 0, 3, 3, 3},
      {"only a top", true, 1, false, 0, 1, 4, 1, 1},
  };
  for (const Case& c : cases) {
    // None of the expected depths is negative, so an output that is left unset shows up as -1.
    double hg = -1, lg = -1, at = -1, sortAt = -1;
    TVClass_VardokObjectGraphics::LAYERS_SubLayerTextDepths(c.hasTop, c.top, c.hasBottom, c.bottom, 0, 4, hg, lg, at,
                                                            sortAt);
    EXPECT_DOUBLE_EQ(hg, c.hg) << c.what;
    EXPECT_DOUBLE_EQ(lg, c.lg) << c.what;
    EXPECT_DOUBLE_EQ(at, c.at) << c.what;
    EXPECT_DOUBLE_EQ(sortAt, c.sortAt) << c.what;
  }
}

class LayerTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    object_test::InitRegistry();
    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    object_test::AddStructure(Defs.get(), "LAYHEAD", "LOCHEAD", 1, 1u << 0, "LAY",
                              {"LONGNAME:C:60:0", "ZCOORDB:N:8:2"});
    // Layers with components (option bit 8).
    object_test::AddStructure(Defs.get(), "LAYCOMP", "LOCDEPTN", 2, 1u << 8, "LAY", {"PETRO:C:40:0"});
    object_test::AddType(Defs.get(), "LAY", {"LAYHEAD", "LAYCOMP"});
    Obj = TVClass_VardokObject::Empty_Create();
    Obj->RUNTIME_Initialisation(S("AB12CD"), 17, Defs.get(), S("LAY"));
    // The columns are layer number, component number, top, bottom and fields; component 0 is the
    // layer itself. Silt belongs to layer 1 but is added after layer 2, so the tests also show
    // that components are found by layer number and not by neighbouring rows.
    objectgraphics_test::AddLayerRows(Obj->TABLES_TableNeeded(S("LAYCOMP")),
                                      {{"1", "0", "", "2", {{"PETRO", "Sand"}}},
                                       {"1", "1", "", "2", {{"PETRO", "Clay"}}},
                                       {"2", "0", "", "5", {{"PETRO", "Gravel"}}},
                                       {"1", "2", "0.5", "1.0", {{"PETRO", "Silt"}}}});
  }

  // AVon and ABis limit the layers only when AAuto is false; the tests pass 0 and 0 with true and
  // still get both layers. ASubs decides where sections go: null keeps them in the layer text, a
  // list takes them out of it.
  std::vector<QString> Texts(const QString& AMacro, double AVon, double ABis, bool AAuto,
                             TSVO_SubLayerTexts* ASubs = nullptr) {
    TSVO_LayerTexts texts;
    auto g = TVClass_VardokObjectGraphics::CreateRoot();
    g->LAYERS_CalculateMacro(Obj.get(), nullptr, S("LAYCOMP"), 0, QString(), AVon, ABis, AAuto, {}, AMacro, 1.0, texts,
                            ASubs);
    std::vector<QString> r;
    // The bottom depth in front of the text tells which layer an entry came from, even when its
    // text is empty.
    for (qint32 i = 0; i < texts.Count(); ++i)
      r.push_back(QString::number(texts.Item(i)->LG) + ":" + texts.Item(i)->TheText);
    return r;
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Obj;
};

TEST_F(LayerTexts, SectionsTakeTheComponentsOfTheirLayer) {
  // The section is repeated for each component with its leading blank, so " Clay" and " Silt"
  // follow "Sand". Gravel has no components, and its section leaves nothing behind.
  EXPECT_EQ(Texts(S("$PETRO$§ $PETRO$§"), 0, 0, true),
            (std::vector<QString>{S("2:Sand Clay Silt"), S("5:Gravel")}));
  TSVO_SubLayerTexts subs;
  EXPECT_EQ(Texts(S("$PETRO$§$PETRO$§"), 0, 0, true, &subs), (std::vector<QString>{S("2:Sand"), S("5:Gravel")}));
  ASSERT_EQ(subs.Count(), 2);
  // Sorted by their sort depth: the component 0.5-1.0 first, then the one with only the
  // layer's bottom, 0.001 above it.
  EXPECT_EQ(subs.Item(0)->TheText, S("Silt"));
  // The middle of 0.5 and 1.0.
  EXPECT_DOUBLE_EQ(subs.Item(0)->BeiTiefe, 0.75);
  EXPECT_EQ(subs.Item(1)->TheText, S("Clay"));
  EXPECT_DOUBLE_EQ(subs.Item(1)->BeiTiefe, 1.999);
  // Clay has no top of its own, so it reports the top of its layer.
  EXPECT_DOUBLE_EQ(subs.Item(1)->HG, 0);
  EXPECT_DOUBLE_EQ(subs.Item(1)->LG, 2);
}

TEST_F(LayerTexts, TheDisplayRangeTakesOverlappingLayersOnly) {
  // A range of no height takes nothing, although depth 3 lies within the gravel from 2 to 5.
  EXPECT_EQ(Texts(S("$PETRO$"), 3, 3, false), std::vector<QString>{});
  EXPECT_EQ(Texts(S("$PETRO$"), 3, 4, false), (std::vector<QString>{S("5:Gravel")}));
  // Touching a layer partly is enough: 1 to 3 cuts both layers, and each still reports its full
  // bottom, 2 and 5, not the end of the range.
  EXPECT_EQ(Texts(S("$PETRO$"), 1, 3, false), (std::vector<QString>{S("2:Sand"), S("5:Gravel")}));
  // A layer with an empty text still has its entry.
  EXPECT_EQ(Texts(S("§§"), 0, 0, true), (std::vector<QString>{S("2:"), S("5:")}));
}

TEST_F(LayerTexts, OneRecordGivesItsTextWithTheComponentsInline) {
  auto g = TVClass_VardokObjectGraphics::CreateRoot();
  const TVClass_Table* t = Obj->TABLES_FindTable(S("LAYCOMP"));
  // Record 0 is the sand row. The components of its layer follow without a separator because the
  // section itself contains none.
  EXPECT_EQ(g->LAYERS_CalculateRecordMacro(Obj.get(), FieldUnitSystemUnit, QString(), t, t->GetRecord(0),
                                           S("$PETRO$:§$PETRO$§"), 0, {}),
            S("Sand:ClaySilt"));
  // Without a table the result is an empty text, even though the record is valid.
  EXPECT_EQ(g->LAYERS_CalculateRecordMacro(Obj.get(), FieldUnitSystemUnit, QString(), nullptr, t->GetRecord(0),
                                           S("$PETRO$"), 0, {}),
            QString());
}

// A ground description of two layers, 0-2 m and 2-5 m, each with one sub-layer.
class GroundDescriptionTexts : public ::testing::Test {
 protected:
  // The configuration is loaded before the object exists, and the layers are then written into the
  // class data of its GDTUGL table instead of into records. A failed assertion here makes
  // GoogleTest skip the test body, but TearDown still runs.
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    object_test::InitRegistry();
    objectgraphics_test::LoadGroundTypeConfiguration(Dir.path(), S("GDTUGL"));
    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    object_test::AddStructure(Defs.get(), "GDTHEAD", "LOCHEAD", 1, 1u << 0, "GDT", {"LONGNAME:C:60:0"});
    object_test::AddStructure(Defs.get(), "GDTUGL", "LOCDEPTH", 2, 1u << 10, "GDT");
    object_test::AddType(Defs.get(), "GDT", {"GDTHEAD", "GDTUGL"});
    Obj = TVClass_VardokObject::Empty_Create();
    Obj->RUNTIME_Initialisation(S("GD0002"), 3, Defs.get(), S("GDT"));
    auto* gd =
        dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(Obj->TABLES_TableNeeded(S("GDTUGL"))->GetTableClassData());
    ASSERT_NE(gd, nullptr);
    TVClass_UGL_Layers* layers =
        gd->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>()->LayerData()->UGL_Layers();
    const struct {
      double Bottom;
      const char* Description;
      const char* Unit;
      double SubTop, SubBottom;
      const char* SubDescription;
    } rows[] = {{2.0, "sand", "Q1", 0.5, 1.0, "silt band"}, {5.0, "clay", "", 3.0, 4.0, "wood"}};
    for (const auto& row : rows) {
      auto* layer = layers->AddClassToCollection<TVClass_UGL_Layer>();
      layer->SetBottom(row.Bottom);
      layer->SetUserDefinedDescription(true);
      layer->SetDescription(S(row.Description));
      layer->SetGroundUnit(S(row.Unit));
      auto* sub = layer->UGL_SubLayers()->AddClassToCollection<TVClass_UGL_SubLayer>();
      // The sub-layer is placed by its top and bottom, not by a single depth; both limits are
      // marked as defined below.
      sub->SetAtDefined(false);
      sub->SetTop(row.SubTop);
      sub->SetTopDefined(true);
      sub->SetBottom(row.SubBottom);
      sub->SetBottomDefined(true);
      sub->SetUserDefinedDescription(true);
      sub->SetDescription(S(row.SubDescription));
    }
  }
  // The configurations are global and outlive the fixture, so they are freed here to keep them
  // from the next test.
  void TearDown() override { FreeVardokUGLConfigs(); }

  std::vector<QString> Texts(const QString& AMacro, double AVon, double ABis, bool AAuto,
                             TSVO_SubLayerTexts* ASubs = nullptr) {
    TSVO_LayerTexts texts;
    auto g = TVClass_VardokObjectGraphics::CreateRoot();
    g->LAYERS_CalculateMacro(Obj.get(), nullptr, S("GDTUGL"), 0, QString(), AVon, ABis, AAuto, {}, AMacro, 1.0, texts,
                            ASubs);
    std::vector<QString> r;
    for (qint32 i = 0; i < texts.Count(); ++i) {
      // These layers have no table record behind them, so their texts carry a null LayerRecord.
      EXPECT_EQ(texts.Item(i)->LayerRecord, nullptr);
      r.push_back(QString::number(texts.Item(i)->LG) + ":" + texts.Item(i)->TheText);
    }
    return r;
  }

  QTemporaryDir Dir;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Obj;
};

TEST_F(GroundDescriptionTexts, LayersAndTheirSubLayersFillTheMacro) {
  // The second layer has no ground unit: its placeholder becomes empty but the blank before it
  // stays, hence "5:clay " with a trailing blank.
  const struct {
    const char* what;
    const char* macro;
    double von, bis;
    bool automatic;
    std::vector<QString> texts;
  } cases[] = {
      {"layer fields", "$GEOLDESC$ $GROUNDUNIT$", 0, 0, true, {S("2:sand Q1"), S("5:clay ")}},
      {"sub-layers inline", "$GEOLDESC$§/$GEOLDESC$§", 0, 0, true, {S("2:sand/silt band"), S("5:clay/wood")}},
      {"the range takes the second layer only", "$GEOLDESC$", 3, 4, false, {S("5:clay")}},
      {"an empty range takes none", "$GEOLDESC$", 3, 3, false, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Texts(S(c.macro), c.von, c.bis, c.automatic), c.texts) << c.what;
  // With a sub-layer list the sub-layers' texts stand at their own depths.
  TSVO_SubLayerTexts subs;
  EXPECT_EQ(Texts(S("$GEOLDESC$§$GEOLDESC$§"), 0, 0, true, &subs), (std::vector<QString>{S("2:sand"), S("5:clay")}));
  ASSERT_EQ(subs.Count(), 2);
  EXPECT_EQ(subs.Item(0)->TheText, S("silt band"));
  EXPECT_DOUBLE_EQ(subs.Item(0)->HG, 0.5);
  EXPECT_DOUBLE_EQ(subs.Item(0)->LG, 1.0);
  // The text stands at the middle of 0.5 and 1.0 but sorts by the top, the same rule as for table
  // components.
  EXPECT_DOUBLE_EQ(subs.Item(0)->BeiTiefe, 0.75);
  EXPECT_DOUBLE_EQ(subs.Item(0)->SortTiefe, 0.5);
  EXPECT_EQ(subs.Item(1)->TheText, S("wood"));
  EXPECT_DOUBLE_EQ(subs.Item(1)->BeiTiefe, 3.5);
}

TEST_F(GroundDescriptionTexts, NoConfigurationGivesNoTexts) {
  // The layers from SetUp are still in the object, so the missing texts come from the missing
  // configuration alone. TearDown calls this function a second time.
  FreeVardokUGLConfigs();
  EXPECT_EQ(Texts(S("$GEOLDESC$"), 0, 0, true), std::vector<QString>{});
}

}  // namespace
