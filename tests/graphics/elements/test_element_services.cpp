// The services elements and their editors share: the key of the documents an
// element shows, the series-parameter tree and the files of the graphic.

#include <gtest/gtest.h>

#include "element_fixtures.h"
#include "graphics/document/layout_lists.h"
#include "model/framework/node_tree.h"

namespace {

using S = QString;

class ElementServices : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
};

TEST_F(ElementServices, TheDocumentKeyFollowsTheLinkKind) {
  const struct {
    TGraphPictureADCLink Link;
    const char* INVID;
    const char* MesINVID;
    const char* PRJID;
    const char* LinkText;
  } cases[] = {
      {gpadcl_database, "PRJ0010012000000", "PRJ0010012BOR001", "DBDEF", "DATABASE"},
      {gpadcl_database, "", "", "DBDEF", "DATABASE"},
      {gpadcl_project, "PRJ0010012000000", "", "PRJ001", "PROJECT"},
      {gpadcl_location, "PRJ0010012000000", "PRJ0010012BOR001", "PRJ001", "PRJ0010012000000"},
      {gpadcl_invid, "PRJ0010012000000", "PRJ0010012BOR001", "PRJ001", "PRJ0010012BOR001"},
      {gpadcl_invid, "PRJ0010012000000", "", "PRJ001", "PRJ0010012000000"},
      {gpadcl_project, "PRJ", "", "PRJ", "PROJECT"},
  };
  for (const auto& c : cases) {
    QString prjID = S("old"), linkText = S("old");
    TVClass_GraphicElementar::DOCUMENTS_GetADCLinkInfo(c.Link, S(c.INVID), S(c.MesINVID), prjID, linkText);
    EXPECT_EQ(prjID, S(c.PRJID)) << int(c.Link) << " " << c.INVID;
    EXPECT_EQ(linkText, S(c.LinkText)) << int(c.Link) << " " << c.INVID;
  }
  auto e = TTestElement::CreateRoot();
  EXPECT_EQ(e->DOCUMENTS_GetADCObjectsCache(), nullptr);
  EXPECT_FALSE(e->DOCUMENTS_ADCDataChanged(nullptr));
}

TEST_F(ElementServices, TheSeriesParametersAreOneNodeWithThreeChildren) {
  auto tree = TVClass_VardokTree::CreateRoot();
  TTestElement::CreateRoot()->AddMesParam(tree.get());
  ASSERT_EQ(tree->Items()->NodeCount(), 1);
  TVClass_VardokTreeNode* node = tree->Items()->Node(0);
  EXPECT_EQ(node->Text(), S("Series parameter   [CALCPARS]"));
  EXPECT_EQ(node->GetImageIndex(), 125);
  ASSERT_EQ(node->Items()->NodeCount(), 3);
  const char* children[] = {"Parameter name (long)   [%MESPARAMLONG]", "Parameter name (short)   [%MESPARAMSHORT]",
                            "Unit of measurement   [%MESPARAMUNIT]"};
  for (qint32 i = 0; i < 3; ++i) {
    EXPECT_EQ(node->Items()->Node(i)->Text(), S(children[i]));
    EXPECT_EQ(node->Items()->Node(i)->GetImageIndex(), 110);
  }
}

TEST_F(ElementServices, TheSourceFileIsTheLayoutListsWhereTheGraphicIsALayout) {
  auto list = TVClass_LayoutList::CreateRoot();
  list->SetClassFileName(S("/data/layouts/wells.vll"));
  auto graphic = TVClass_Graphic::CreateRoot();
  TVClass_Graphic* layout = list->GetLayoutByLListID(list->AddLayout(*graphic), false);
  ASSERT_NE(layout, nullptr);
  TTestElement* e = AddElement(AddGroup(layout->GetGraphicObjects(), S("group"))->GetGroupObjects(), VLOT_DrawText,
                               S("text"));
  EXPECT_EQ(e->GetGraphFullFileName(), QString()) << "a layout inside a list has no file of its own";
  EXPECT_EQ(e->GetGraphSourceFileName(), S("/data/layouts/wells.vll"));
  EXPECT_EQ(e->GetGraphSourceFolder(), S("/data/layouts/"));
  EXPECT_EQ(e->INFO_GetPictureLayoutList(), list.get());
  TTestElement* alone = AddElement(graphic->GetGraphicObjects(), VLOT_DrawText, S("text"));
  EXPECT_EQ(alone->GetGraphSourceFileName(), QString());
  EXPECT_EQ(alone->GetGraphSourceFolder(), QString());
  EXPECT_EQ(alone->INFO_GetPictureLayoutList(), nullptr);
}

}  // namespace
