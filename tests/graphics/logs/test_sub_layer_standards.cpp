// The sub-layer standards of a log's layer column: new and stored trees, the standard
// chosen from an object-type code, the chooser's list over the object-type
// definitions, which subtree answers the log element under each standard, and the
// editor's tree.

#include <gtest/gtest.h>

#include <QStringList>

#include "graphics/logs/elements/log_settings.h"
#include "graphics/logs/elements/sub_layer_standards.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "support/message_suite.h"
#include "support/reloaded.h"
#include "support/test_tree_handlers.h"

// Readable failure messages.
inline void PrintTo(const QString& AText, std::ostream* AOut) { *AOut << '"' << AText.toStdString() << '"'; }

namespace {

// Checks one TVClass_SubLayers tree, new for each test because gtest builds a fresh fixture object
// every time. The tree holds one subtree per family of standards, and the config type decides
// which subtree DrawAreaComponents, AreaXOffset, SymbolXWide and their companions answer from.
// Tests therefore set the type first, directly or from an object-type code, and read the answers
// afterwards. The definitions list behind the chooser is global, so it is the one piece of state
// that could leak between tests.
class SubLayerStandards : public MessageSuite {
 protected:
  void TearDown() override {
    // The chooser test registers a list owned by a local variable, which is already destroyed when
    // TearDown runs. Without this reset the global would keep pointing at freed memory in the next
    // test.
    SetGlobalObjectTypeDefinitions(nullptr);
    MessageSuite::TearDown();
  }

  std::unique_ptr<TVClass_SubLayers> FSub = TVClass_SubLayers::CreateRoot();
};

// A new tree has no standard chosen, so the general answers are false, 0 or null. The subtrees
// exist all the same with their own defaults, which is why WUMP symbols report offset 80 while the
// root reports none.
TEST_F(SubLayerStandards, NewTreeDefaults) {
  EXPECT_FALSE(FSub->DrawSubLayers());
  EXPECT_EQ(FSub->ConfigType(), slcft_empty);
  EXPECT_FALSE(FSub->DrawAreaComponents());
  EXPECT_FALSE(FSub->DrawSymbolComponents());
  EXPECT_EQ(FSub->AreaXOffset(), 0);
  EXPECT_EQ(FSub->AreaLayerBorders(), nullptr);
  EXPECT_EQ(FSub->SymbolSignOutLine(), nullptr);
  EXPECT_EQ(FSub->SymbolXWide(), 0);
  EXPECT_EQ(FSub->GetUserClassName(), QStringLiteral("Interbedding / Components"));
  EXPECT_EQ(FSub->GetClassChangeMsg(), 203);

  // Symbols: 40 x 40, offset 80 for WUMP and 0 for Z1, a prepared symbol fill.
  for (TV_Vardok* s : {static_cast<TV_Vardok*>(FSub->SubLayersWUMP()->SubLayersWUMPSymbols()),
                       static_cast<TV_Vardok*>(FSub->SubLayersZ1()->SubLayersZ1Symbols())}) {
    // The two symbol classes are different types, so they are read through their common base by
    // property number. A number has meaning only within its class: 4 is one of the 40s here, but
    // the offset in the area classes below.
    EXPECT_TRUE(s->GetPVBoolean(1));
    EXPECT_EQ(s->GetPVInt16(3), 40);
    EXPECT_EQ(s->GetPVInt16(4), 40);
    EXPECT_EQ(s->GetClassChangeMsg(), 201);
  }
  EXPECT_EQ(FSub->SubLayersWUMP()->SubLayersWUMPSymbols()->XOffset(), 80);
  EXPECT_EQ(FSub->SubLayersZ1()->SubLayersZ1Symbols()->XOffset(), 0);
  // The expected fill is built by the same preparation call and compared as saved text, so this
  // test keeps no copy of the fill's values. Only the sign is compared, not the rest of the
  // outline.
  const auto expected = TVClass_SignOutLine::CreateRoot();
  expected->PrepareSymbolSignOutLine();
  EXPECT_EQ(FSub->SubLayersWUMP()->SubLayersWUMPSymbols()->SymbolSignOutLine()->GetSign()->SaveToClassXMLString(),
            expected->GetSign()->SaveToClassXMLString());

  // Areas: drawn, offset 0, and the borders of each standard.
  struct Area {
    TV_Vardok* area;
    // Expected line styles. Just G1 has a line style at the sides, just WUMP and Z1 have one at
    // the boundaries, and G3 and R1 have neither.
    quint8 sides, boundaries;
  } areas[] = {
      {FSub->SubLayersWUMP()->SubLayersWUMPLayers(), 0, 1}, {FSub->SubLayersG1()->SubLayersG1Layers(), 1, 0},
      {FSub->SubLayersG3()->SubLayersG3Layers(), 0, 0},     {FSub->SubLayersR1()->SubLayersR1Layers(), 0, 0},
      {FSub->SubLayersZ1()->SubLayersZ1Layers(), 0, 1},
  };
  for (const Area& a : areas) {
    SCOPED_TRACE(a.area->ClassName().toStdString());
    EXPECT_TRUE(a.area->GetPVBoolean(1));
    EXPECT_EQ(a.area->GetPVInt16(4), 0);
    // Property 3 is an object here, so it is fetched with its type and not as a number.
    const auto* borders = a.area->GetObjectAs<TVClass_LayerBorders>(3);
    EXPECT_EQ(borders->Sides()->Style(), a.sides);
    EXPECT_EQ(borders->Boundaries()->Style(), a.boundaries);
    EXPECT_EQ(a.area->GetUserClassName(), QStringLiteral("Show areas"));
  }

  // Interbedding parameters and lines.
  const TVClass_SubLayersKORVAL* korval = FSub->SubLayersKORVAL();
  EXPECT_EQ(korval->SubLayersKORVALParams()->MaxAnzahl(), 3);
  EXPECT_EQ(korval->SubLayersKORVALParams()->MinProzent(), 10);
  EXPECT_EQ(korval->SubLayersKORVALParams()->MinBlockHeight(), 200);
  EXPECT_EQ(korval->SubLayersKORVALLines()->Wechselfolge()->Style(), 3);
  EXPECT_EQ(korval->SubLayersKORVALLines()->Abfolge()->Style(), 0);
  EXPECT_EQ(korval->SubLayersKORVALLines()->Mischgestein()->Style(), 3);
  const TVClass_SubLayersG1Interbedding* g1 = FSub->SubLayersG1()->SubLayersG1Interbedding();
  EXPECT_EQ(g1->SubLayersG1InterbeddingParams()->MaxAnzahl(), 3);
  EXPECT_EQ(g1->SubLayersG1InterbeddingParams()->MinBlockHeight(), 200);
  EXPECT_EQ(g1->SubLayersG1InterbeddingLines()->Wechselfolge()->Style(), 3);

  // The log's layer column holds the standards.
  EXPECT_NE(TVClass_Log::CreateRoot()->LogGraphic()->LogBorhole()->LogLayers()->SubLayers()->SubLayersZ1(), nullptr);
}

// Several values are set to 0 where the default is not 0: symbol offset 80, boundary style 1,
// block height 200. A loader that took a stored 0 for a missing value would bring the default back
// and fail here.
TEST_F(SubLayerStandards, AStoredTreeKeepsItsValues) {
  FSub->SetDrawSubLayers(true);
  FSub->SetConfigType(slcft_z1);
  FSub->SubLayersWUMP()->SubLayersWUMPSymbols()->SetXOffset(0);
  FSub->SubLayersZ1()->SubLayersZ1Layers()->LayerBorders()->Boundaries()->SetStyle(0);
  FSub->SubLayersKORVAL()->SubLayersKORVALLines()->Abfolge()->SetStyle(2);
  FSub->SubLayersKORVAL()->SubLayersKORVALParams()->SetMinBlockHeight(0);
  const auto back = Reloaded(*FSub);
  EXPECT_TRUE(back->DrawSubLayers());
  EXPECT_EQ(back->ConfigType(), slcft_z1);
  EXPECT_EQ(back->SubLayersWUMP()->SubLayersWUMPSymbols()->XOffset(), 0);
  EXPECT_EQ(back->SubLayersZ1()->SubLayersZ1Layers()->LayerBorders()->Boundaries()->Style(), 0);
  EXPECT_EQ(back->SubLayersKORVAL()->SubLayersKORVALLines()->Abfolge()->Style(), 2);
  EXPECT_EQ(back->SubLayersKORVAL()->SubLayersKORVALParams()->MinBlockHeight(), 0);
  // Comparing the whole saved text also covers the properties that are not checked by name above.
  EXPECT_EQ(back->SaveToClassXMLString(), FSub->SaveToClassXMLString());
}

TEST_F(SubLayerStandards, StandardFromTheObjectTypeCode) {
  struct Case {
    // Codes match in any letter case, as g1borlog and tirbolk show. Several codes may lead to one
    // standard, for example G1BORLOG, GTBORLOG and UGBORLOG to slcft_g1, so a code cannot be
    // recovered from the standard alone.
    const char* code;
    TSubLayerConfigType standard;
  } cases[] = {
      {"g1borlog", slcft_g1},     {"ABDBWUMP", slcft_wump},   {"tirbolk", slcft_wump},
      {"BOKORVAL", slcft_korval}, {"GTBORLOG", slcft_g1},     {"UGBORLOG", slcft_g1},
      {"G3BORLOG", slcft_g3},     {"MEBORLOG", slcft_me},     {"R1BORLOG", slcft_r1},
      {"Z1BORLOG", slcft_z1},     {"YEMENOBJ", slcft_jemen},  {"ENISOBOR", slcft_ENISO},
      {"ENISO002", slcft_ENISO002}, {"OENB4400", slcft_OENB4400}, {"HOPRAX", slcft_sep3},
      {"ABDBSEP3", slcft_sep3},   {"NOSUCHTYPE", slcft_empty}, {"", slcft_empty},
  };
  for (const Case& c : cases) {
    // Starting from slcft_r1 shows that the lookup really sets the type. An unknown or empty code
    // must reset it to slcft_empty and not leave the previous standard in place.
    FSub->SetConfigType(slcft_r1);
    // The call both returns the standard and stores it in the tree, so it is not a plain query.
    EXPECT_EQ(FSub->GetConfigTypeByDesc(QString::fromLatin1(c.code)), c.standard) << c.code;
    EXPECT_EQ(FSub->ConfigType(), c.standard) << c.code;
  }
}

TEST_F(SubLayerStandards, TheChoosersListOverTheObjectTypes) {
  auto definitions = TVClass_ObjectTypeDefinitions::CreateRoot();
  // The global gets a plain pointer; the local variable stays the owner and must outlive every
  // list call in this test.
  SetGlobalObjectTypeDefinitions(definitions.get());
  FSub->SetConfigType(slcft_sep3);
  QStringList list;
  // slcft_sep3 is chosen, but no object type offers it yet. The index falls back to 0, the empty
  // entry that heads the list even when there are no definitions.
  EXPECT_EQ(FSub->GetConfigTypeList(list), 0);
  EXPECT_EQ(list, QStringList{QString()});

  // The types are added in another order than they are listed: ABDBSEP3 goes in first and comes
  // out last. The list order is therefore not the order of the definitions.
  for (const char* code : {"ABDBSEP3", "G1BORLOG", "GTBORLOG", "HOPRAX"}) {
    TVClass_ObjectType* type = definitions->AddObjectType(QString::fromLatin1(code));
    type->SetDisplayName(QStringLiteral("Type ") + QString::fromLatin1(code));
  }
  list.clear();
  // Listed order: G1BORLOG, HOPRAX, ABDBSEP3; GTBORLOG is never listed; the later
  // code of the same standard wins.
  const qint32 index = FSub->GetConfigTypeList(list);
  // Stops the test on a wrong size, because the entries are indexed right below.
  ASSERT_EQ(list.size(), 4);
  EXPECT_TRUE(list[0].isEmpty());
  EXPECT_TRUE(list[1].endsWith(QStringLiteral(" [G1BORLOG]"))) << list[1].toStdString();
  EXPECT_TRUE(list[2].endsWith(QStringLiteral(" [HOPRAX]")));
  EXPECT_TRUE(list[3].endsWith(QStringLiteral(" [ABDBSEP3]")));
  // HOPRAX at 2 and ABDBSEP3 at 3 both mean slcft_sep3, and the index returned is 3.
  EXPECT_EQ(index, 3);
  FSub->SetConfigType(slcft_g1);
  list.clear();
  EXPECT_EQ(FSub->GetConfigTypeList(list), 1);
  FSub->SetConfigType(slcft_wump);
  list.clear();
  // No listed type stands for slcft_wump, so the empty entry is selected again, as with the empty
  // definitions.
  EXPECT_EQ(FSub->GetConfigTypeList(list), 0);
}

TEST_F(SubLayerStandards, EachStandardAnswersFromItsSubtree) {
  // Marks on every subtree show where an answer comes from.
  FSub->SubLayersWUMP()->SubLayersWUMPLayers()->SetXOffset(1);
  FSub->SubLayersG1()->SubLayersG1Layers()->SetXOffset(2);
  FSub->SubLayersG3()->SubLayersG3Layers()->SetXOffset(3);
  FSub->SubLayersR1()->SubLayersR1Layers()->SetXOffset(4);
  FSub->SubLayersZ1()->SubLayersZ1Layers()->SetXOffset(5);
  // 41 and 42 differ from each other and from the default 40, so an answer identifies its subtree
  // and cannot be an untouched default.
  FSub->SubLayersWUMP()->SubLayersWUMPSymbols()->SetXWide(41);
  FSub->SubLayersZ1()->SubLayersZ1Symbols()->SetXWide(42);
  FSub->SubLayersZ1()->SubLayersZ1Symbols()->SetYWide(43);
  struct Case {
    // Kept as a number so that 13 can be listed beside the named standards; it must answer like
    // slcft_empty.
    quint8 type;
    // A 0 means that the standard has no subtree for this part. The loop then expects the switch
    // to be false and the pointer null as well. KORVAL has 0 in both, since its settings are
    // interbedding parameters and lines.
    qint32 areaOffset, symbolWide;
  } cases[] = {
      {slcft_empty, 0, 0}, {slcft_wump, 1, 41},    {slcft_korval, 0, 0},  {slcft_g1, 2, 0},
      {slcft_g3, 3, 0},    {slcft_r1, 4, 0},       {slcft_z1, 5, 42},     {slcft_jemen, 5, 42},
      {slcft_ENISO, 5, 42}, {slcft_sep3, 5, 42},   {slcft_me, 3, 0},      {slcft_OENB4400, 5, 42},
      {slcft_ENISO002, 5, 42}, {13, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    FSub->SetConfigType(TSubLayerConfigType(c.type));
    const bool areas = c.areaOffset != 0;
    const bool symbols = c.symbolWide != 0;
    EXPECT_EQ(FSub->DrawAreaComponents(), areas);
    EXPECT_EQ(FSub->AreaXOffset(), c.areaOffset);
    EXPECT_EQ(FSub->AreaLayerBorders() != nullptr, areas);
    EXPECT_EQ(FSub->DrawSymbolComponents(), symbols);
    EXPECT_EQ(FSub->SymbolXWide(), c.symbolWide);
    EXPECT_EQ(FSub->SymbolSignOutLine() != nullptr, symbols);
    // The height was changed to 43 in Z1 only, so WUMP still answers the default 40, and a
    // standard without symbols answers 0.
    EXPECT_EQ(FSub->SymbolYWide(), c.symbolWide == 42 ? 43 : symbols ? 40 : 0);
    // Only WUMP has a symbol offset by default, 80. Z1 and the standards without symbols both give
    // 0, so this line cannot tell those two apart.
    EXPECT_EQ(FSub->SymbolXOffset(), c.symbolWide == 41 ? 80 : 0);
  }
  // The switches are the subtree's.
  FSub->SetConfigType(slcft_sep3);
  // The same object is returned, not a copy, so a change made through this pointer changes the Z1
  // subtree.
  EXPECT_EQ(FSub->AreaLayerBorders(), FSub->SubLayersZ1()->SubLayersZ1Layers()->LayerBorders());
  FSub->SubLayersZ1()->SubLayersZ1Layers()->SetDrawLayers(false);
  FSub->SubLayersZ1()->SubLayersZ1Symbols()->SetDrawSymbols(false);
  EXPECT_FALSE(FSub->DrawAreaComponents());
  EXPECT_FALSE(FSub->DrawSymbolComponents());
  // Switching the areas off does not clear the offset, which remains 5. A caller has to ask
  // DrawAreaComponents and must not take a nonzero offset as a sign that areas are drawn.
  EXPECT_EQ(FSub->AreaXOffset(), 5);
}

TEST_F(SubLayerStandards, EditorTreeAndHelp) {
  auto tree = [this] {
    TClassNodeRecorder recorder;
    FSub->TreeViewUI_AddRootClassTree(&recorder);
    // The recorder is local to this call, so the tree's connections are cleared before it goes out
    // of scope. That also lets the next case build the tree anew.
    FSub->TreeViewUI_ClearChildsConnection();
    FSub->TreeViewUI_ClearConnection();
    // The nodes the standards choose; what lies below them is their own.
    QStringList chosen;
    // Nodes are recorded as parent/child. Kept are the direct children of the root and the outline
    // below a symbol node.
    for (const QString& n : recorder.Nodes)
      if (n.startsWith(QStringLiteral("TVClass_SubLayers/")) || n.endsWith(QStringLiteral("Symbols/TVClass_SignOutLine")))
        chosen << n;
    return chosen.join(QLatin1Char(' '));
  };
  struct Case {
    quint8 type;
    // The drawing switch hides the WUMP nodes, but the G1 interbedding node appears with the
    // switch off too; for G1 only the layers node depends on it.
    bool draw;
    const char* nodes;
  } cases[] = {
      {slcft_empty, true, ""},
      {slcft_wump, false, ""},
      {slcft_wump, true,
       "TVClass_SubLayers/TVClass_SubLayersWUMPSymbols TVClass_SubLayersWUMPSymbols/TVClass_SignOutLine "
       "TVClass_SubLayers/TVClass_SubLayersWUMPLayers"},
      {slcft_korval, true, "TVClass_SubLayers/TVClass_SubLayersKORVAL"},
      {slcft_g1, false, "TVClass_SubLayers/TVClass_SubLayersG1Interbedding"},
      {slcft_g1, true, "TVClass_SubLayers/TVClass_SubLayersG1Interbedding TVClass_SubLayers/TVClass_SubLayersG1Layers"},
      {slcft_me, true, "TVClass_SubLayers/TVClass_SubLayersG3Layers"},
      {slcft_r1, true, "TVClass_SubLayers/TVClass_SubLayersR1Layers"},
      {slcft_ENISO, true,
       "TVClass_SubLayers/TVClass_SubLayersZ1Symbols TVClass_SubLayersZ1Symbols/TVClass_SignOutLine "
       "TVClass_SubLayers/TVClass_SubLayersZ1Layers"},
      {13, true, ""},
  };
  for (const Case& c : cases) {
    FSub->SetConfigType(TSubLayerConfigType(c.type));
    FSub->SetDrawSubLayers(c.draw);
    const QString nodes = tree();
    // The nodes are joined in the order they were added, so the comparison also fixes that symbols
    // come before layers.
    EXPECT_EQ(nodes, QString::fromLatin1(c.nodes)) << int(c.type) << " " << c.draw;
  }

  // The Z1 subtree shares help page 3051 with the root, while the objects further down that are
  // listed here have ids of their own.
  struct Help {
    TV_Vardok* object;
    qint32 id;
  } help[] = {
      {FSub.get(), 3051},
      {FSub->SubLayersZ1(), 3051},
      {FSub->SubLayersG3()->SubLayersG3Layers(), 3129},
      {FSub->SubLayersG3()->SubLayersG3Layers()->LayerSignLevel(), 3136},
      {FSub->SubLayersG3()->SubLayersG3Layers()->LayerBorders(), 3138},
      {FSub->SubLayersWUMP()->SubLayersWUMPSymbols(), 3128},
      {FSub->SubLayersWUMP()->SubLayersWUMPSymbols()->SymbolSignOutLine(), 3130},
      {FSub->SubLayersKORVAL(), 4173},
      {FSub->SubLayersKORVAL()->SubLayersKORVALLines(), 4175},
      {FSub->SubLayersG1()->SubLayersG1Interbedding(), 5422},
      {FSub->SubLayersG1()->SubLayersG1Interbedding()->SubLayersG1InterbeddingLines(), 5424},
  };
  for (const Help& h : help) EXPECT_EQ(h.object->HelpClassID(), h.id) << h.object->ClassName().toStdString();
}

}  // namespace
