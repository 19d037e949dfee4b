// Section scenes and drawn elements as the tree navigation finds them: the
// nearest drawn element above an object, else the element that frames the
// nearest scene above it.

#include <gtest/gtest.h>

#include "graphics/elements/graphic_elementar.h"
#include "graphics/sections/crosssections/section_scene.h"
#include "model/framework/class_registry.h"
#include "model/framework/tree_navigation.h"

class SectionScene : public ::testing::Test {
 protected:
  void SetUp() override {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
  }
  static TV_Vardok* AddPlain(TV_Vardok* AParent) {
    return AParent->AddClassToCollection(TV_Vardok::StaticClass());
  }
};

TEST_F(SectionScene, ClassesAreRegisteredUnderTheirPersistentIds) {
  EXPECT_EQ(GetVardokClass(110), TVClass_GraphicElementar::StaticClass());
  EXPECT_EQ(GetVardokClass(221), TVClass_SectionScene::StaticClass());
  auto scene = CreateVardokClassByID(221);
  EXPECT_TRUE(scene->IsClassType(221));
  EXPECT_EQ(static_cast<TVClass_SectionScene*>(scene.get())->FrameInfoHandler, nullptr);
}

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

TEST_F(SectionScene, ParentGraphicElementarPrefersTheNearestElement) {
  // element > scene > inner element > settings, and a second element that frames the scene.
  auto outer = TVClass_GraphicElementar::CreateRoot();
  auto* scene =
      static_cast<TVClass_SectionScene*>(outer->AddClassToCollection(TVClass_SectionScene::StaticClass()));
  TV_Vardok* sceneSettings = AddPlain(scene);
  TV_Vardok* inner = scene->AddClassToCollection(TVClass_GraphicElementar::StaticClass());
  TV_Vardok* innerSettings = AddPlain(AddPlain(inner));
  auto frame = TVClass_GraphicElementar::CreateRoot();
  scene->FrameInfoHandler = frame.get();

  EXPECT_EQ(innerSettings->GetParentGraphicElementar(), inner);
  // An element anywhere above wins over the scene's frame.
  EXPECT_EQ(sceneSettings->GetParentGraphicElementar(), outer.get());
  // The object itself is no candidate.
  EXPECT_EQ(outer->GetParentGraphicElementar(), nullptr);
}

TEST_F(SectionScene, ParentGraphicElementarFallsBackToTheScenesFrame) {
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
  EXPECT_EQ(settings->GetParentGraphicElementar(), nullptr);

  EXPECT_EQ(AddPlain(root.get())->GetParentGraphicElementar(), nullptr) << "no scene, no element";
}

TEST_F(SectionScene, ParentGraphicElementarGoesByTheRegisteredIds) {
  auto element = TVClass_GraphicElementar::CreateRoot();
  TV_Vardok* child = AddPlain(element.get());
  ASSERT_EQ(child->GetParentGraphicElementar(), element.get());
  // Without the registration tables the ids name no class and nothing is found.
  InitVardokClassRegistry();
  EXPECT_EQ(child->GetParentGraphicElementar(), nullptr);
  EXPECT_FALSE(element->IsClassType(110));
}
