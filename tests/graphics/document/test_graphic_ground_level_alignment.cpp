// Lining up the ground levels of selected single-object frames: each frame moves
// vertically so that its object's elevation sits where the leftmost frame's scale puts
// it, unless it is in place already or the move would leave the page.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "../elements/element_fixtures.h"
#include "data/objects/persistence/objects_cache.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/element_data.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/sections/frames/object_frames.h"
#include "support/gui_test_main.h"

namespace {

// A single-object frame bound to a given loaded object, its drawing led by one of its
// elements.
class TLevelFrame : public TVClass_SObjectFrame {
  VARDOK_CLASS(TLevelFrame, TVClass_SObjectFrame)

 public:
  TVClass_GraphicElementar* CALC_GetFrameMaster() const override { return Master; }
  TVClass_GraphicElementar* CALC_SetFrameMaster() override { return Master; }
  TVClass_LoadedVardokObject* DATA_FrameFirstObject() const override { return Object; }
  TVClass_LoadedVardokObject* DATA_GetObject(qint32 AObjectIndex) const override {
    return AObjectIndex == 0 ? Object : nullptr;
  }
  TVClass_GraphicElementar* Master = nullptr;
  TVClass_LoadedVardokObject* Object = nullptr;
};

}  // namespace

VARDOK_IMPLEMENT_CLASS(TLevelFrame, TVClass_SObjectFrame, 0)

namespace {

std::map<const TVClass_LoadedVardokObject*, double>& Elevations() {
  static std::map<const TVClass_LoadedVardokObject*, double> elevations;
  return elevations;
}

class GroundLevelAlignment : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override { Saved = ElementDataServices().ObjectElevation; }
  // After the frames exist: making the first frame installs the stored objects' services.
  static void UseTheseElevations() {
    ElementDataServices().ObjectElevation = [](const TVClass_LoadedVardokObject* AObject) {
      const auto it = Elevations().find(AObject);
      return it == Elevations().end() ? std::nan("") : it->second;
    };
  }
  void TearDown() override {
    ElementDataServices().ObjectElevation = Saved;
    Elevations().clear();
  }
  // A selected frame at x whose master element starts drawing at y, bound to an object
  // at the elevation.
  TLevelFrame* AddFrame(qint32 AX, qint32 AY, double AElevation) {
    auto* frame = Graphic->GetGraphicObjects()->AddClassToCollection<TLevelFrame>();
    frame->SetElementPosition(AX, AY, 300, 1000);
    frame->Basic()->SetIdent(VLOT_SObjectFrame);
    frame->Basic()->SetLayer(Graphic->ActLayer());
    frame->Basic()->SetSelected(true);
    auto* master = frame->GetGroupObjects()->AddClassToCollection<TTestElement>();
    master->SetElementPosition(AX, AY, 300, 1000);
    master->Basic()->SetLayer(Graphic->ActLayer());
    frame->Master = master;
    Objects.push_back(TVClass_LoadedVardokObject::CreateRoot());
    frame->Object = Objects.back().get();
    Elevations()[Objects.back().get()] = AElevation;
    frame->SetExtention();
    return frame;
  }

  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  std::vector<std::unique_ptr<TVClass_LoadedVardokObject>> Objects;
  decltype(TElementDataServices::ObjectElevation) Saved = nullptr;
};

TEST_F(GroundLevelAlignment, FramesMoveToTheLeftmostFramesGroundLevel) {
  // The leftmost frame at y 200 shows elevation 100; at 1:100 (0.01 m per unit) a frame
  // whose object lies 3 m lower belongs at y 500; one 50 m lower would leave the page.
  struct Case {
    const char* label;
    qint32 y;
    double elevation;
    qint32 expectedY;
    bool moved;
  } cases[] = {
      {"below its place", 800, 97, 500, true},
      {"above its place", 100, 97, 500, true},
      {"in place", 500, 97, 500, false},
      {"farther than a page", 200, 50, 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Graphic->GetGraphicObjects()->FreeAll();
    AddFrame(100, 200, 100);
    TLevelFrame* frame = AddFrame(600, c.y, c.elevation);
    UseTheseElevations();
    ASSERT_DOUBLE_EQ(frame->GetOutScaleFromFrame(), 0.01);
    EXPECT_EQ(Graphic->DoArangeNN(), c.moved);
    EXPECT_EQ(frame->Basic()->YPos(), c.expectedY);
    EXPECT_EQ(frame->Master->Basic()->YPos(), c.expectedY) << "the frame's elements move with it";
    EXPECT_EQ(Graphic->IsBadGraph, c.moved);
    Graphic->IsBadGraph = false;
  }
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
