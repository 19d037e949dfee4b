// Site-plan scenes: their kinds and fresh settings, the default list, the layer ids the
// plan hands out, what a user may add or paste, the stored header, and the point-symbol
// settings.

#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "graphics/document/site_plan_frame.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "graphics/document/site_plan_symbol.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_files.h"
#include "framework/persistent/vardok_stream.h"
#include "support/test_tree_handlers.h"

// A holder of scenes that gives every scene reported to it the next layer id.
class TTestSceneProducer : public TV_Vardok, public IVardokSceneProducer {
  // Declares the run-time class data that the VARDOK_IMPLEMENT_CLASS line below the class defines;
  // the two belong together.
  VARDOK_CLASS(TTestSceneProducer, TV_Vardok)

 public:
  // The base class sets up its properties first, then the scene list is created at index 1.
  // Scenes() and the class table below use the same index, so the three must change together.
  void InitProperties() override {
    inherited::InitProperties();
    InitVardokClass<TVClass_SitePlanScenes>(1, 1);
  }
  // Stores the layer id the scene arrives with, then assigns a new one. The list has already grown
  // by then, so the first scene gets 10 + 1 = 11 and the fourth gets 14.
  void SceneAdded(TV_Vardok* AScene) override {
    // An unchecked cast: the holder contains just a site-plan list, so nothing but site-plan
    // scenes is expected here.
    auto* scene = static_cast<TVClass_SitePlanScene*>(AScene);
    Reported << scene->GraphicLayerID();
    scene->SetGraphicLayerID(qint16(10 + Reported.size()));
  }
  TVClass_SitePlanScenes* Scenes() const { return GetObjectAs<TVClass_SitePlanScenes>(1); }
  // The layer ids as they were on arrival, in the order of the reports.
  QList<qint16> Reported;
};
VARDOK_IMPLEMENT_CLASS(TTestSceneProducer, TV_Vardok, 0, {1, "Scenes", "TVClass_SitePlanScenes"})

namespace {

using S = QString;

// Rebuilds the global class registry and the English messages before each test, and offers two
// helpers for lists of scenes.
class SitePlanScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
    CurrentUILanguage = gstr_english;
  }
  // The list has no parent, so its scenes find no producer to report to. The caller owns it.
  static std::unique_ptr<TVClass_SitePlanScenes> Empty() { return TVClass_SitePlanScenes::CreateRoot(); }
  // Takes the base type, so it works for a scene list and for the plain collection of offered
  // scenes alike. Items of another class are skipped.
  static QStringList Names(const TV_Vardok& AList) {
    QStringList names;
    for (qint32 i = 0; i < AList.Count(); ++i)
      if (const auto* s = dynamic_cast<const TVClass_SitePlanScene*>(AList.CollectionItemClass(i)))
        names << s->SceneName();
    return names;
  }
};

TEST_F(SitePlanScenes, ClassesAreRegisteredUnderTheirPersistentIds) {
  const struct {
    qint32 ID;
    TV_VardokClass Class;
  } cases[] = {{296, TVClass_SitePlanScene::StaticClass()},       {297, TVClass_SitePlanScenes::StaticClass()},
               {300, TVClass_SitePlanSymbolType::StaticClass()},  {301, TVClass_SitePlanColorType::StaticClass()},
               {302, TVClass_SitePlanSizeType::StaticClass()},    {303, TVClass_SitePlanSymbolParams::StaticClass()},
               {304, TVClass_SitePlanSymbol::StaticClass()},      {308, TVClass_SitePlanFrame::StaticClass()}};
  // The ids are checked against literal numbers on purpose: changing one in the code has to fail
  // here.
  for (const auto& c : cases) EXPECT_EQ(GetVardokClass(c.ID), c.Class) << c.ID;
}

TEST_F(SitePlanScenes, AnEmptyListGetsFrameSymbolTagLineAndName) {
  auto scenes = TVClass_SitePlanScenes::CreateRoot();
  // Creating the list doesn't fill it; that takes the explicit call below.
  EXPECT_EQ(scenes->Count(), 0);
  scenes->CheckDefaultScenes();
  EXPECT_EQ(Names(*scenes), (QStringList{S("Map frame"), S("Point symbol"), S("Tag line to symbol"), S("Borehole name")}));
  // In the order of the names above, which is also the order in the collection.
  const quint8 kinds[] = {VLOT_DrawRectangle, VLOT_DrawSymbol, VLOT_DrawLine, VLOT_DrawText};
  for (qint32 i = 0; i < 4; ++i) {
    const TVClass_SitePlanScene* scene = scenes->Scene(i);
    EXPECT_EQ(scene->SceneType(), kinds[i]) << i;
    EXPECT_EQ(scene->SceneObject()->SortID, 1) << i;
    EXPECT_TRUE(scene->Visible());
    EXPECT_EQ(scene->UserWide(), -1);
  }
  // A list that holds scenes keeps them.
  scenes->FreeCollectionItem(scenes->Scene(0));
  scenes->CheckDefaultScenes();
  EXPECT_EQ(scenes->Count(), 3);
  EXPECT_EQ(scenes->GetUserClassName(), S("Site plan scenarios"));
  EXPECT_EQ(scenes->GetImageIndex(), 180);
}

TEST_F(SitePlanScenes, EachKindGetsItsSettingsImageAndName) {
  const struct {
    quint8 Kind;
    const char* ClassName;
    qint32 Image;
  } cases[] = {{VLOT_DrawRectangle, "TVClass_SitePlanFrame", 94},
               {VLOT_DrawSymbol, "TVClass_SitePlanSymbol", 19},
               {VLOT_DrawLine, "TVClass_Line", 12},
               {VLOT_DrawText, "TVClass_TextOut", 50}};
  for (const auto& c : cases) {
    // A new list per kind, so each scene is the first and only one in its list.
    auto scenes = Empty();
    TVClass_SitePlanScene* scene = scenes->AddScene(S("Scene"), c.Kind);
    ASSERT_NE(scene->SceneObject(), nullptr) << c.ClassName;
    EXPECT_EQ(scene->SceneObject()->ClassName(), QLatin1String(c.ClassName));
    EXPECT_EQ(scene->SceneType(), c.Kind);
    // Image and kind depend on the settings object, while the user-visible name is the one given
    // to AddScene.
    EXPECT_EQ(scene->GetImageIndex(), c.Image);
    EXPECT_EQ(scene->GetUserClassName(), S("Scene"));
  }
  // The name text writes the object's long name.
  auto scenes = Empty();
  const auto* text = dynamic_cast<TVClass_TextOut*>(scenes->AddScene(S("Name"), VLOT_DrawText)->SceneObject());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->TextParams()->Text(), S("$LONGNAME$"));

  // Another kind keeps the scene object, and a scene without a known one is of no kind.
  TVClass_SitePlanScene* other = scenes->AddScene(S("Log"), VLOT_DrawLog);
  // A log is no site-plan kind, so no known settings object is created. SceneType is derived from
  // that object and reports VLOT_Null.
  EXPECT_EQ(other->SceneType(), VLOT_Null);
  EXPECT_EQ(other->GetImageIndex(), 1);
  // The same scene can take on a known kind later; it then holds line settings.
  other->PrepareScene(VLOT_DrawLine);
  const TV_Vardok* line = other->SceneObject();
  other->PrepareScene(VLOT_DrawLog);
  // The unsupported request leaves the object itself in place, not an equal new one, hence the
  // comparison of pointers. The kind therefore stays VLOT_DrawLine.
  EXPECT_EQ(other->SceneObject(), line);
  EXPECT_EQ(other->SceneType(), VLOT_DrawLine);
}

// The holder implements the producer interface and is the parent of the list, which is how an
// added scene gets its layer id.
TEST_F(SitePlanScenes, AddedScenesAreReportedForALayerAndLayerIdsAreListedAndReset) {
  auto holder = TTestSceneProducer::CreateRoot();
  TVClass_SitePlanScenes* scenes = holder->Scenes();
  scenes->CheckDefaultScenes();
  // The four default scenes, each reported with its id cleared.
  EXPECT_EQ(holder->Reported, (QList<qint16>{0, 0, 0, 0}));
  // The ids given out by the holder, joined with commas in list order.
  EXPECT_EQ(scenes->GetLayersIDs(), S("11,12,13,14"));

  // Ids out of order and with a 0 among them: the text keeps the list order and leaves zeros in.
  // The fourth scene is freed, so its 14 disappears.
  scenes->Scene(0)->SetGraphicLayerID(3);
  scenes->Scene(1)->SetGraphicLayerID(0);
  scenes->Scene(2)->SetGraphicLayerID(12);
  scenes->FreeCollectionItem(scenes->Scene(3));
  EXPECT_EQ(scenes->GetLayersIDs(), S("3,0,12"));
  // Clears the ids but keeps the scenes, so there are still three entries.
  scenes->ResetLayerIDs();
  EXPECT_EQ(scenes->GetLayersIDs(), S("0,0,0"));
  EXPECT_EQ(Empty()->GetLayersIDs(), QString());

  // Without a producer above, a scene keeps no layer.
  auto alone = Empty();
  EXPECT_EQ(alone->AddScene(S("Frame"), VLOT_DrawRectangle)->GraphicLayerID(), 0);
}

TEST_F(SitePlanScenes, TagLineAndStepCountQuestions) {
  auto scenes = Empty();
  EXPECT_FALSE(scenes->HasAnstrichScene());
  EXPECT_EQ(scenes->MinGridStepCount(), 0);
  // Each call appends another frame scene, so the frames add up over the test.
  const auto frame = [&](bool AUseStepCount, qint16 ASteps) {
    auto* f = static_cast<TVClass_SitePlanFrame*>(scenes->AddScene(S("Frame"), VLOT_DrawRectangle)->SceneObject());
    f->Grid()->SetUseStepCount(AUseStepCount);
    f->Grid()->SetStepCount(ASteps);
  };
  frame(false, 2);  // counts no steps: not asked
  EXPECT_EQ(scenes->MinGridStepCount(), 0);
  frame(true, 5);
  frame(true, 3);
  // The frame with 2 steps would be the minimum, but it does not count by steps. Of 5 and 3 the
  // smaller one remains.
  EXPECT_EQ(scenes->MinGridStepCount(), 3);
  scenes->AddScene(S("Text"), VLOT_DrawText);
  // A text scene doesn't count as a tag line; the line scene added next does.
  EXPECT_FALSE(scenes->HasAnstrichScene());
  scenes->AddScene(S("Line"), VLOT_DrawLine);
  EXPECT_TRUE(scenes->HasAnstrichScene());
}

// A list may hold one tag line. It is offered last, and left out once the list has a line scene;
// the other kinds stay on offer.
TEST_F(SitePlanScenes, NewScenesOfferedAndASecondTagLineIsNot) {
  const struct {
    bool WithTagLine;
    QStringList Offered;
  } cases[] = {{false, {S("Map frame"), S("Point symbol"), S("Borehole name"), S("Tag line to symbol")}},
               {true, {S("Map frame"), S("Point symbol"), S("Borehole name")}}};
  for (const auto& c : cases) {
    auto scenes = Empty();
    if (c.WithTagLine) scenes->AddScene(S("Line"), VLOT_DrawLine);
    // A plain collection receives the offered scenes, so asking for offers adds nothing to the
    // site-plan list itself.
    auto offers = TV_Vardok::CreateRoot(TV_Vardok::StaticClass());
    EXPECT_EQ(scenes->ListViewUI_SelectNewClass(offers.get()), S("New"));
    EXPECT_EQ(Names(*offers), c.Offered) << c.WithTagLine;
    // An offered scene is already complete, with a settings object and a known kind.
    for (qint32 i = 0; i < offers->Count(); ++i) {
      const auto* scene = static_cast<const TVClass_SitePlanScene*>(offers->CollectionItemClass(i));
      ASSERT_NE(scene->SceneObject(), nullptr);
      EXPECT_EQ(scene->SceneObject()->SortID, 1);
      EXPECT_NE(scene->SceneType(), VLOT_Null);
    }
  }
  TCollectionOptions options;
  Empty()->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, TVClass_SitePlanScene::StaticClass());
  // The option sets are compared as raw bits: 96 is 64 + 32, and 61 is 32 + 16 + 8 + 4 + 1. A new
  // or reordered option changes these sums.
  EXPECT_EQ(options.CollectionFrameOption.Bits(), 96u);
  EXPECT_EQ(options.CollectionFrameButton.Bits(), 61u);
  EXPECT_EQ(options.PropsMsg, 238);
  EXPECT_EQ(options.HintRes, 3256);
}

TEST_F(SitePlanScenes, OnlySettingsOfTheSceneObjectsClassArePasted) {
  auto scenes = Empty();
  TVClass_SitePlanScene* scene = scenes->AddScene(S("Name"), VLOT_DrawText);
  auto copied = TVClass_TextOut::CreateRoot();
  copied->TextParams()->SetText(S("$SHORTNAME$"));
  auto line = TVClass_Line::CreateRoot();

  // The same record is used for all three queries, so a query that allows nothing has to clear
  // what an earlier one set.
  TTV_ClipboardInfo info;
  // The scene holds text settings, so text settings on the clipboard match and pasting is offered.
  // Line settings, asked for next, do not.
  scene->GetClipboardInfo(TVClass_TextOut::StaticClass(), info);
  EXPECT_TRUE(info.ClipboardInfo.Contains(tclpo_PasteClass));
  EXPECT_EQ(info.ClassChangeMsg, 203);
  EXPECT_EQ(info.ItemClassName, S("Site plan scene"));
  scene->GetClipboardInfo(TVClass_Line::StaticClass(), info);
  EXPECT_TRUE(info.ClipboardInfo.IsEmpty());
  // The list doesn't take a scene from the clipboard.
  scenes->GetClipboardInfo(TVClass_SitePlanScene::StaticClass(), info);
  EXPECT_TRUE(info.ClipboardInfo.IsEmpty());

  // The paste checks the class itself and doesn't rely on the query before: line settings leave
  // the text scene as it was.
  scene->ExecutePasteFromClipboard(line.get(), tclpo_PasteClass);
  EXPECT_EQ(scene->SceneType(), VLOT_DrawText);
  scene->ExecutePasteFromClipboard(copied.get(), tclpo_PasteClass);
  const auto* text = static_cast<const TVClass_TextOut*>(scene->SceneObject());
  EXPECT_EQ(text->TextParams()->Text(), S("$SHORTNAME$"));
  // The contents are copied into the scene and the pasted object is not taken over. It still
  // belongs to its unique_ptr, so adopting it would free it twice.
  EXPECT_NE(scene->SceneObject(), copied.get());
}

// For text, symbol and frame, the parts of the settings object stand directly below the scene,
// without a node for the object itself. A line appears as one node, and a scene without known
// settings has none.
TEST_F(SitePlanScenes, TheSettingsTreeOfEachKind) {
  const struct {
    quint8 Kind;
    QStringList Children;
  } cases[] = {
      {VLOT_DrawText, {S("TVClass_TextParams"), S("TVClass_Font")}},
      {VLOT_DrawSymbol,
       {S("TVClass_SitePlanSymbolType"), S("TVClass_SitePlanColorType"), S("TVClass_SitePlanSizeType"),
        S("TVClass_SitePlanSymbolParams")}},
      {VLOT_DrawRectangle, {S("TVClass_SitePlanBorders"), S("TVClass_SitePlanGrid"), S("TVClass_SitePlanGridText")}},
      {VLOT_DrawLine, {S("TVClass_Line")}},
      {VLOT_DrawLog, {}},
  };
  for (const auto& c : cases) {
    auto scenes = Empty();
    TVClass_SitePlanScene* scene = scenes->AddScene(S("Scene"), c.Kind);
    // Records the nodes as strings in place of a real tree view.
    TClassNodeRecorder tree;
    scene->TreeViewUI_AddRootClassTree(&tree);
    QStringList children;
    for (const QString& node : tree.Nodes)
      if (node.startsWith(S("TVClass_SitePlanScene/"))) children << node.mid(22);
    EXPECT_EQ(children, c.Children) << int(c.Kind);
  }
}

TEST_F(SitePlanScenes, TheStoredListCarriesItsHeaderAndRefusesNewerVersions) {
  auto scenes = TVClass_SitePlanScenes::CreateRoot();
  // An output of GetStmIdf, which the next call fills along with the returned identifier.
  quint16 old = 0;
  EXPECT_EQ(scenes->GetStmIdf(old).STM_ID, QLatin1String("Vardok20-PSCENE"));
  EXPECT_EQ(old, 3109);
  TVardokStream out;
  scenes->SaveVardokClassToStream(out);
  const QByteArray bytes = out.Data();
  const QByteArray idf("Vardok20-PSCENE");
  // The version follows the identifier as major and minor byte, hence the + 1.
  const qsizetype minor = bytes.indexOf(idf) + idf.size() + 1;
  // Fails when the identifier is missing, because indexOf then gives -1 and the sum is no more
  // than the identifier's length.
  ASSERT_GT(minor, idf.size());
  EXPECT_EQ(bytes.at(minor), 18);

  QByteArray newer = bytes;
  newer[minor] = 19;
  QByteArray other = bytes;
  // The identifier of the section scenes, with the same length, so nothing behind it moves.
  other.replace(idf, QByteArray("Vardok20-SSCENE"));
  for (const QByteArray& refused : {newer, other}) {
    auto back = TVClass_SitePlanScenes::CreateRoot();
    TVardokStream in(refused);
    EXPECT_THROW(back->LoadVardokClassFromStream(in), EVardokError);
    // Checked after the exception: a refused stream must also leave the global string format as it
    // was, or later reads would go wrong.
    EXPECT_EQ(StreamStringFormat(), 3);
  }
}

TEST_F(SitePlanScenes, PointSymbolDefaultsAndWhenDataGiveTheSymbol) {
  auto symbol = TVClass_SitePlanSymbol::CreateRoot();
  EXPECT_EQ(symbol->SymbolType()->SymbTab(), S("VARDDEF"));
  EXPECT_EQ(symbol->SymbolType()->Index(), 17);
  EXPECT_TRUE(symbol->ColorType()->Transparent());
  EXPECT_EQ(symbol->SizeType()->SizeX(), 20);
  EXPECT_EQ(symbol->SizeType()->SizeY(), 20);
  EXPECT_TRUE(symbol->SymbolParams()->LineColorFromSymbol());
  EXPECT_NE(symbol->SymbolParams()->Line(), nullptr);
  EXPECT_EQ(symbol->GetUserClassName(), S("Symbol"));
  EXPECT_EQ(symbol->GetHelpClassID(nullptr), 7456);
  // The parts of the symbol settings lead to the same help page as the symbol.
  EXPECT_EQ(symbol->SizeType()->GetHelpClassID(nullptr), 7456);

  const struct {
    bool Read;
    const char* Source;
    bool Must;
  } cases[] = {{false, "", false}, {false, "SYMBOL", false}, {true, "", false}, {true, "SYMBOL", true}};
  // One symbol serves all rows. Both values are set anew on each of the three parts, so nothing is
  // left over from the row before.
  for (const auto& c : cases) {
    symbol->SymbolType()->SetReadFromData(c.Read);
    symbol->SymbolType()->SetDataSource(S(c.Source));
    symbol->ColorType()->SetReadFromData(c.Read);
    symbol->ColorType()->SetDataSource(S(c.Source));
    symbol->SizeType()->SetReadFromData(c.Read);
    symbol->SizeType()->SetDataSource(S(c.Source));
    // The three parts follow the same rule. The source "SYMBOL" alone is not enough: with the flag
    // off the result is false, with the flag on it is true.
    EXPECT_EQ(symbol->SymbolType()->MustReadFromData(), c.Must) << c.Read << c.Source;
    EXPECT_EQ(symbol->ColorType()->MustReadFromData(), c.Must) << c.Read << c.Source;
    EXPECT_EQ(symbol->SizeType()->MustReadFromData(), c.Must) << c.Read << c.Source;
  }
}

}  // namespace
