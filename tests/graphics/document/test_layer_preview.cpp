// The layer preview document: its page, background and frame, its initialisation
// without the installation's template layout, and the calls before it is prepared.

#include <gtest/gtest.h>

#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/scale_params.h"
#include "graphics/primitives/graphic_sign.h"
#include "graphics/primitives/line.h"
#include "graphics/primitives/sign_outline.h"
#include "graphics/sections/frames/object_frames.h"
#include "model/framework/class_registry.h"
#include "model/framework/message_tables.h"
#include "support/gui_test_main.h"
#include "support/message_suite.h"

namespace {

class LayerPreview : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    graphic = TVClass_Graphic::CreateRoot(); }
  std::unique_ptr<TVClass_Graphic> graphic;
};

TEST_F(LayerPreview, PreparedDocument) {
  // Whatever was there goes.
  graphic->OBJECTS_AddRectangle(graphic->GetGraphicObjects(), 0, 0, 10, 10, 1, nullptr);
  graphic->LayerPreview_Prepare();
  EXPECT_EQ(graphic->GetPageSizeX(), 200);
  EXPECT_EQ(graphic->GetPageSizeY(), 202);
  const TVClass_GraphicObjects* top = graphic->GetGraphicObjects();
  ASSERT_EQ(top->Count(), 2);
  const auto* background = dynamic_cast<const TVClass_DrawRectangle*>(top->Element(0));
  ASSERT_TRUE(background);
  EXPECT_EQ(background->ElementRectangle(), QRect(0, -5, 200, 206));
  EXPECT_EQ(background->Basic()->AnchorType(), at_Center);
  EXPECT_EQ(background->SignOutLine()->GetSign()->GetColors()->SignColor(), 0xFFFFFE);
  EXPECT_EQ(background->SignOutLine()->GetOutLine()->Style(), 0);
  const auto* frame = dynamic_cast<const TVClass_SObjectFrame*>(top->Element(1));
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->ElementRectangle(), QRect(0, 0, 200, 200));
  EXPECT_EQ(frame->Basic()->AnchorType(), at_Center);
}

TEST_F(LayerPreview, WithoutTheTemplateFile) {
  graphic->LayerPreview_Prepare();
  graphic->LayerPreview_Init(nullptr, QStringLiteral("LAYERS"), 0);
  EXPECT_EQ(graphic->LayerPreviewTemplateLog(), nullptr);
  auto* frame = dynamic_cast<TVClass_SObjectFrame*>(graphic->GetGraphicObjects()->Element(1));
  ASSERT_TRUE(frame);
  const TVClass_ScaleParams* scale = frame->INFO_GetScaleParams();
  ASSERT_TRUE(scale);
  EXPECT_FALSE(scale->AutoScale());
  EXPECT_EQ(scale->Scale(), 100u);
}

TEST_F(LayerPreview, CallsOnADocumentNotPrepared) {
  EXPECT_EQ(graphic->LayerPreview_GetMacro(0), QString());
  graphic->LayerPreview_Change(nullptr, QStringLiteral("LAYERS"), QStringLiteral("LAYERS"), nullptr, 0, 0);
  graphic->LayerPreview_Init(nullptr, QStringLiteral("LAYERS"), 0);
  EXPECT_EQ(graphic->GetGraphicObjects()->Count(), 0);
  // Before its initialisation the prepared frame has no object: the change only recalculates.
  graphic->LayerPreview_Prepare();
  graphic->LayerPreview_Change(nullptr, QStringLiteral("LAYERS"), QStringLiteral("LAYERS"), nullptr, 0, 0);
  EXPECT_EQ(graphic->GetGraphicObjects()->Count(), 2);
  EXPECT_EQ(graphic->LayerPreview_GetMacro(0), QString());
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
