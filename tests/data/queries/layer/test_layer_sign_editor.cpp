// The fill sign of a stored layer picture opens in the simple sign editor: it names
// that editor's class, and a pasted sign keeps its children out of the tree there.

#include <gtest/gtest.h>

#include "data/queries/layer/layer_query_definitions.h"
#include "drawing/graphic_sign.h"
#include "framework/persistent/vardok_files.h"
#include "support/message_suite.h"

namespace {

class LayerSignEditor : public MessageSuite {};

TEST_F(LayerSignEditor, TheLayerSignUsesTheSimpleEditorAndHidesItsPastedChildren) {
  auto layer = TVClass_SVQ_Layer::CreateRoot();
  TVClass_GraphicSign* sign = layer->LayerSign();
  ASSERT_TRUE(sign);
  EXPECT_EQ(sign->GetFrameClass(nullptr), TVFrame_SimpleVectorSign::StaticClass());
  EXPECT_EQ(sign->GetUserClassName(), GetMsgText(1561));
  auto clip = TVClass_GraphicSign::CreateRoot();
  EXPECT_EQ(clip->GetFrameClass(nullptr), TVClass_GraphicSign::StaticClass()) << "a sign on its own";
  clip->SetVectorSign(QStringLiteral("VARDDEF"), 12, 0x0000FF, 0xFFFFFF, 7);
  // Any other paste option changes nothing.
  sign->ExecutePasteFromClipboard(clip.get(), tclpo_ReplaceItems);
  EXPECT_EQ(sign->MainSignIndex(), 0);
  sign->ExecutePasteFromClipboard(clip.get(), tclpo_PasteClass);
  EXPECT_EQ(sign->MainSignIndex(), 12);
  EXPECT_EQ(sign->GetSignDefs()->MainSign(2)->Index(), 7);
  EXPECT_EQ(sign->GetColors()->SignColor(), 0x0000FF);
  EXPECT_EQ(sign->GetSignDefs()->SortID, 0);
  EXPECT_EQ(sign->GetColors()->SortID, 0);
  // Outside such a parent the children keep their places.
  auto plain = TVClass_GraphicSign::CreateRoot();
  const qint32 defsSort = plain->GetSignDefs()->SortID;
  plain->ExecutePasteFromClipboard(clip.get(), tclpo_PasteClass);
  EXPECT_EQ(plain->MainSignIndex(), 12);
  EXPECT_EQ(plain->GetSignDefs()->SortID, defsSort);
  EXPECT_NE(defsSort, 0);
}

}  // namespace
