// Section scenes and drawn elements as the tree navigation finds them: the
// nearest drawn element above an object, else the element that frames the
// nearest scene above it.

#include <gtest/gtest.h>

#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/text_params.h"
#include "graphics/logs/elements/depth_scale_settings.h"
#include "graphics/logs/elements/log_settings.h"
#include "drawing/font.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/tree_navigation.h"

// Gives each test a freshly built class registry and English messages. Both are global state,
// which one test below empties on purpose, so they are set up per test and not once per suite.
class SectionScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the tables are registered, because it empties the registry.
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    // The default scene names compared below, such as "Borehole log", come out in English with
    // these tables and the language set next.
    LoadMessageTables();
    CurrentUILanguage = gstr_english;
  }
  // Adds a node of the base class, which is neither a drawn element nor a scene. The tests put
  // such nodes between the levels that matter, so a search has to climb more than one step.
  static TV_Vardok* AddPlain(TV_Vardok* AParent) {
    return AParent->AddClassToCollection(TV_Vardok::StaticClass());
  }
};

TEST_F(SectionScene, ClassesAreRegisteredUnderTheirPersistentIds) {
  EXPECT_EQ(GetVardokClass(110), TVClass_GraphicElementar::StaticClass());
  EXPECT_EQ(GetVardokClass(221), TVClass_SectionScene::StaticClass());
  // The id alone picks the class to create. The result has the base type, hence the check of its
  // id before the cast.
  auto scene = CreateVardokClassByID(221);
  EXPECT_TRUE(scene->IsClassType(221));
  EXPECT_EQ(static_cast<TVClass_SectionScene*>(scene.get())->FrameInfoHandler, nullptr);
}

// The field takes an object of any class, and the getter filters it: what is no drawn element
// comes back as null although the field still points to it. The scene holds a bare pointer and
// does not own the object; here the unique_ptr does.
TEST_F(SectionScene, FrameInfoHandlerIsOnlyADrawnElement) {
  auto scene = TVClass_SectionScene::CreateRoot();
  EXPECT_EQ(scene->GetFrameInfoHandler(), nullptr);
  auto element = TVClass_GraphicElementar::CreateRoot();
  scene->FrameInfoHandler = element.get();
  EXPECT_EQ(scene->GetFrameInfoHandler(), static_cast<TV_Vardok*>(element.get()));
  auto other = TV_Vardok::CreateRoot();
  scene->FrameInfoHandler = other.get();
  EXPECT_EQ(scene->GetFrameInfoHandler(), nullptr);
}

// The search starts at the parent and climbs to the root, and the first drawn element on the way
// wins. A scene's frame counts only when the whole way up holds no element.
TEST_F(SectionScene, ParentGraphicElementarPrefersTheNearestElement) {
  // element > scene > inner element > settings, and a second element that frames the scene.
  auto outer = TVClass_GraphicElementar::CreateRoot();
  auto* scene =
      static_cast<TVClass_SectionScene*>(outer->AddClassToCollection(TVClass_SectionScene::StaticClass()));
  TV_Vardok* sceneSettings = AddPlain(scene);
  TV_Vardok* inner = scene->AddClassToCollection(TVClass_GraphicElementar::StaticClass());
  // Two plain nodes deep, so the inner element is found by climbing and not just as the direct
  // parent.
  TV_Vardok* innerSettings = AddPlain(AddPlain(inner));
  // A root of its own, outside the tree, so it can be reached through the scene's pointer alone.
  auto frame = TVClass_GraphicElementar::CreateRoot();
  scene->FrameInfoHandler = frame.get();

  EXPECT_EQ(innerSettings->GetParentGraphicElementar(), inner);
  // An element anywhere above wins over the scene's frame.
  EXPECT_EQ(sceneSettings->GetParentGraphicElementar(), outer.get());
  // The object itself is no candidate.
  EXPECT_EQ(outer->GetParentGraphicElementar(), nullptr);
}

TEST_F(SectionScene, ParentGraphicElementarFallsBackToTheScenesFrame) {
  // A plain root, so no drawn element lies above the scene and the frame decides.
  auto root = TV_Vardok::CreateRoot();
  auto* scene =
      static_cast<TVClass_SectionScene*>(root->AddClassToCollection(TVClass_SectionScene::StaticClass()));
  TV_Vardok* settings = AddPlain(AddPlain(scene));
  EXPECT_EQ(settings->GetParentGraphicElementar(), nullptr) << "a scene without frame";

  auto frame = TVClass_GraphicElementar::CreateRoot();
  scene->FrameInfoHandler = frame.get();
  EXPECT_EQ(settings->GetParentGraphicElementar(), frame.get());

  auto notAnElement = TV_Vardok::CreateRoot();
  scene->FrameInfoHandler = notAnElement.get();
  // The same filter as in the scene's getter: a frame that is no drawn element counts as none.
  EXPECT_EQ(settings->GetParentGraphicElementar(), nullptr);

  // The new node is a sibling of the scene. The search looks at ancestors only and does not find
  // scenes beside it.
  EXPECT_EQ(AddPlain(root.get())->GetParentGraphicElementar(), nullptr) << "no scene, no element";
}

TEST_F(SectionScene, ParentGraphicElementarGoesByTheRegisteredIds) {
  auto element = TVClass_GraphicElementar::CreateRoot();
  TV_Vardok* child = AddPlain(element.get());
  // Shows that the search works with the tables in place, so the null below comes from emptying
  // the registry.
  ASSERT_EQ(child->GetParentGraphicElementar(), element.get());
  // Without the registration tables the ids name no class and nothing is found.
  InitVardokClassRegistry();
  EXPECT_EQ(child->GetParentGraphicElementar(), nullptr);
  EXPECT_FALSE(element->IsClassType(110));
}

namespace {

// Ground level, horizontal scale, legend and object info end up as ssot_right whatever was asked,
// while log, text, depth scale and symbol keep the requested type.
TEST_F(SectionScene, PreparingAKindGivesItsSettingsAndPresetsWhichWinOverTheObjectsType) {
  const struct {
    quint8 Kind;
    TSectionSceneObjectsType Asked, Got;
    const char* Class;
    // The VLOT_DrawLine row takes no presets, so its -1, 400, 0, 0 are the values a scene starts
    // with. The other rows show what a kind changes: a depth scale moves to x -300, a symbol gets
    // 20 by 20 and y -10.
    qint16 UserWide, UserHeight, OffsetX, OffsetY;
  } cases[] = {
      {VLOT_DrawLog, ssot_user, ssot_user, "TVClass_Log", -1, 400, 0, 0},
      {VLOT_DrawVarText, ssot_left, ssot_left, "TVClass_TextOut", -1, 400, 0, -50},
      {VLOT_DrawDepthScale, ssot_right, ssot_right, "TVClass_DepthScale", -1, 400, -300, 0},
      {VLOT_DrawPolyLine, ssot_user, ssot_right, "TVClass_SectionGroundLevel", -1, 400, 0, 0},
      {VLOT_DrawSymbol, ssot_left, ssot_left, "TVClass_SectionSymbol", 20, 20, 0, -10},
      {VLOT_DrawSectionHorScale, ssot_user, ssot_right, "TVClass_SectionHorScale", -1, 20, 0, 0},
      {VLOT_DrawGraphicLegend, ssot_left, ssot_right, "TVClass_GraphicLegend", -1, 300, 0, 0},
      {VLOT_DrawSectionObjectInfo, ssot_user, ssot_right, "TVClass_SectionObjectInfo", -1, 50, 0, 0},
      // A kind without settings class keeps the placeholder and takes only the objects type.
      {VLOT_DrawLine, ssot_left, ssot_left, "TV_Vardok", -1, 400, 0, 0},
  };
  for (const auto& c : cases) {
    auto scene = TVClass_SectionScene::CreateRoot();
    scene->PrepareScene(c.Kind, c.Asked);
    // A fatal check, because the next line uses the object.
    ASSERT_NE(scene->SceneObject(), nullptr);
    EXPECT_EQ(scene->SceneObject()->ClassName(), QLatin1String(c.Class)) << int(c.Kind);
    // The kind is not simply the number passed in: with the placeholder still in place it reads as
    // 0, although a line was asked for.
    EXPECT_EQ(scene->SceneObjectType(), c.Kind == VLOT_DrawLine ? 0 : c.Kind);
    EXPECT_EQ(scene->SceneObjectsType(), c.Got) << int(c.Kind);
    EXPECT_EQ(std::tuple(scene->UserWide(), scene->UserHeight(), scene->OffsetX(), scene->OffsetY()),
              std::tuple(c.UserWide, c.UserHeight, c.OffsetX, c.OffsetY))
        << int(c.Kind);
  }
}

// One scene is prepared again and again for different kinds. Pointers to earlier settings must not
// be used after the next PrepareScene, which puts a new object in their place.
TEST_F(SectionScene, KindPresetsReachTheSettingsOfTheNewSceneObject) {
  auto scene = TVClass_SectionScene::CreateRoot();
  scene->PrepareScene(VLOT_DrawLog, ssot_user);
  auto* log = dynamic_cast<TVClass_Log*>(scene->SceneObject());
  ASSERT_NE(log, nullptr);
  EXPECT_FALSE(log->LogText()->LogTextOptions()->DrawDepth());
  EXPECT_FALSE(log->LogText()->LogTextOptions()->DrawData());
  EXPECT_FALSE(log->LogGraphic()->LogSpecialElements()->LogPlasticity()->DrawPlasticity());

  scene->PrepareScene(VLOT_DrawVarText, ssot_user);
  auto* text = dynamic_cast<TVClass_TextOut*>(scene->SceneObject());
  ASSERT_NE(text, nullptr) << "preparing again replaces the scene object";
  // The name is not fixed text but a macro, and alignment 6 centres it horizontally.
  EXPECT_EQ(text->TextParams()->Text(), QStringLiteral("$LONGNAME$"));
  EXPECT_EQ(text->Font()->TextAlign(), 6);

  // Ticks on the right only for the right-hand scale.
  for (const auto& [type, ticks] : {std::pair(ssot_right, dsto_right), std::pair(ssot_left, dsto_left),
                                    std::pair(ssot_user, dsto_left)}) {
    scene->PrepareScene(VLOT_DrawDepthScale, type);
    auto* scale = dynamic_cast<TVClass_DepthScale*>(scene->SceneObject());
    ASSERT_NE(scale, nullptr);
    // The request ssot_user gives left ticks too, so the side is decided by asking for right and
    // not by asking for left.
    EXPECT_EQ(scale->Text()->TickOrientation(), ticks) << int(type);
    // From here on the presets are the same for the three requested types.
    EXPECT_EQ(scale->Graphic()->DrawType(), dsdt_rectangles);
    EXPECT_TRUE(scale->Axis()->CrossSectionHeight());
    EXPECT_TRUE(scale->Axis()->UserRange());
    EXPECT_EQ(scale->Axis()->Direction(), dsc_absolute);
  }
}

TEST_F(SectionScene, AScenesElementsAreNamedByItsIdAndScenesAreFoundByIt) {
  auto scenes = TVClass_SectionScenes::CreateRoot();
  // The id 12 appears twice on purpose: the collection accepts duplicates, and the lookup then has
  // to choose.
  const struct {
    quint8 ID;
    const char* Name;
  } cases[] = {{7, "7"}, {12, "12"}, {12, "12"}, {50, "50"}};
  for (const auto& c : cases) {
    TVClass_SectionScene* scene = scenes->AddScene(QString::fromLatin1(c.Name), VLOT_DrawLog, ssot_user);
    EXPECT_EQ(scene->SceneObject()->SortID, 1);
    scene->SetID(c.ID);
    // The ident is the scene's id in decimal, so it has to be read after SetID.
    EXPECT_EQ(scene->SceneElementNameIdent(), QLatin1String(c.Name));
  }
  // The scenes with id 12 are at index 1 and 2, and the search from the front returns index 1. An
  // unknown id gives null.
  EXPECT_EQ(scenes->FindSceneByID(12), scenes->Scene(1)) << "the first of two";
  EXPECT_EQ(scenes->FindSceneByID(3), nullptr);
  // Without a section above, scenes keep the id they have.
  EXPECT_EQ(scenes->GetFreeSceneID(), 1);
}

TEST_F(SectionScene, TheCollectionGetsDefaultScenesOnlyWhenEmpty) {
  auto scenes = TVClass_SectionScenes::CreateRoot();
  scenes->CheckDefaultScenes();
  const struct {
    const char* Name;
    quint8 Kind;
    TSectionSceneObjectsType Type;
    // The default list replaces the preset of the depth scales: PrepareScene alone puts one at x
    // -300, here the left one gets -400 and the right one 200. The -50 of the name is the preset
    // itself.
    qint16 OffsetX, OffsetY;
  } expected[] = {
      {"Borehole log", VLOT_DrawLog, ssot_user, 0, 0},
      {"Borehole name", VLOT_DrawVarText, ssot_user, 0, -50},
      {"Depth scale left", VLOT_DrawDepthScale, ssot_left, -400, 0},
      {"Depth scale right", VLOT_DrawDepthScale, ssot_right, 200, 0},
  };
  // Fatal, since the loop reads four scenes by index.
  ASSERT_EQ(scenes->Count(), 4);
  for (qint32 i = 0; i < 4; ++i) {
    const TVClass_SectionScene* s = scenes->Scene(i);
    EXPECT_EQ(s->SceneName(), QLatin1String(expected[i].Name));
    EXPECT_EQ(s->SceneObjectType(), expected[i].Kind) << i;
    EXPECT_EQ(s->SceneObjectsType(), expected[i].Type) << i;
    EXPECT_EQ(std::pair(s->OffsetX(), s->OffsetY()), std::pair(expected[i].OffsetX, expected[i].OffsetY)) << i;
  }
  // Removes the scene from its collection as well, which leaves three.
  scenes->Scene(0)->FreeMySelf();
  scenes->CheckDefaultScenes();
  EXPECT_EQ(scenes->Count(), 3) << "a collection with scenes is left as it is";
  // Unlike the check above, this one does change a filled collection: three scenes become two. The
  // scene with the offset -50 now stands at index 1, while the borehole name was at index 0 before
  // the call.
  scenes->CheckDefaultScenesView3D();
  ASSERT_EQ(scenes->Count(), 2);
  EXPECT_EQ(scenes->Scene(1)->OffsetY(), -50);
}

// Writes the collection to a memory stream and returns the raw bytes, which the test below patches
// to imitate other versions.
QByteArray Stored(TVClass_SectionScenes& AScenes) {
  TVardokStream stream;
  AScenes.SaveVardokClassToStream(stream);
  return stream.Data();
}

// One set of bytes serves all cases: it is read as it is, rewritten to the older text form, and
// altered to be refused.
TEST_F(SectionScene, TheStoredCollectionKeepsItsScenesAndReadsOlderVersionsByTheirTextForm) {
  auto scenes = TVClass_SectionScenes::CreateRoot();
  TVClass_SectionScene* scene = scenes->AddScene(QStringLiteral("Q\u00C4"), VLOT_DrawSectionHorScale, ssot_user);
  scene->SetID(12);
  const QByteArray bytes = Stored(*scenes);
  const QByteArray idf("Vardok20-SSCENE");
  // After the identifier follow the major and then the minor version byte. The identifier has 15
  // characters, so at offset 0 the minor byte is at 16.
  const qsizetype minor = bytes.indexOf(idf) + idf.size() + 1;
  // Catches a missing identifier: indexOf then gives -1, and -1 + 15 + 1 = 15 is not greater than
  // 15.
  ASSERT_GT(minor, idf.size());
  ASSERT_EQ(bytes.at(minor), 18) << "written as 0.18";

  // The same collection as 0.16 wrote it: the same version, texts with a 16-bit byte count
  // and one byte per character.
  QByteArray older = bytes;
  older[minor] = 16;
  const auto utf16 = [](const QString& AText) {
    QByteArray out(4, '\0');
    out[0] = char(AText.size() * 2);
    for (const QChar ch : AText) out += QByteArray(1, char(ch.unicode() & 0xFF)) + QByteArray(1, char(ch.unicode() >> 8));
    return out;
  };
  // The older form of the same text is 02 00 51 C4: a 16-bit count and one Latin-1 byte per
  // character.
  const auto ansi = [](const QString& AText) { return QByteArray(1, char(AText.size())) + '\0' + AText.toLatin1(); };
  for (const QString& text : {QStringLiteral("Q\u00C4"), QStringLiteral("m"), QStringLiteral("Arial")}) {
    // Without this check a text that is not in the stream would pass unnoticed, since replace()
    // does nothing when it finds no match.
    ASSERT_TRUE(older.contains(utf16(text))) << text.toStdString();
    older.replace(utf16(text), ansi(text));
  }

  const struct {
    const char* Case;
    QByteArray Bytes;
  } cases[] = {{"0.18", bytes}, {"0.16", older}};
  for (const auto& c : cases) {
    auto back = TVClass_SectionScenes::CreateRoot();
    TVardokStream in(c.Bytes);
    back->LoadVardokClassFromStream(in);
    ASSERT_EQ(back->Count(), 1) << c.Case;
    const TVClass_SectionScene* s = back->Scene(0);
    EXPECT_EQ(s->SceneName(), QStringLiteral("Q\u00C4")) << c.Case;
    EXPECT_EQ(s->ID(), 12) << c.Case;
    EXPECT_EQ(s->SceneObjectType(), VLOT_DrawSectionHorScale) << c.Case;
    // The scene was added with ssot_user, but its kind turned that into ssot_right before it was
    // saved, and this value is what comes back.
    EXPECT_EQ(s->SceneObjectsType(), ssot_right) << c.Case;
    // The string format is global state. If reading an older collection left it switched, the next
    // stream would be read in the wrong form.
    EXPECT_EQ(StreamStringFormat(), 3) << "texts are read in their 16-bit form again after " << c.Case;
  }

  // Site-plan scenes, too, come back with the class of their scene object.
  auto plan = TVClass_SitePlanScenes::CreateRoot();
  plan->AddScene(QStringLiteral("Text"), VLOT_DrawText);
  TVardokStream planStream;
  plan->SaveVardokClassToStream(planStream);
  // After writing, the stream stands at its end; reading the same stream needs it back at the
  // start.
  planStream.SetPosition(0);
  auto planBack = TVClass_SitePlanScenes::CreateRoot();
  planBack->LoadVardokClassFromStream(planStream);
  ASSERT_EQ(planBack->Count(), 1);
  EXPECT_EQ(planBack->Scene(0)->SceneType(), VLOT_DrawText);

  // A newer version or another identifier is refused.
  QByteArray newer = bytes;
  // One above the version written now. The reader accepts older minor versions but throws for
  // newer ones, whose layout it can't know.
  newer[minor] = 19;
  QByteArray other = bytes;
  // This is the identifier of the site-plan scenes. It has the same length, so all bytes behind it
  // stay in place and the identifier alone causes the refusal.
  other.replace(idf, QByteArray("Vardok20-PSCENE"));
  for (const QByteArray& refused : {newer, other}) {
    auto back = TVClass_SectionScenes::CreateRoot();
    TVardokStream in(refused);
    EXPECT_THROW(back->LoadVardokClassFromStream(in), EVardokError);
  }
}

}  // namespace
