// What elements tell the portal: the page information, the layouts and layout lists a
// link may lead to, and the link maps and HTML blocks of groups.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "element_fixtures.h"
#include "graphics/document/layout_lists.h"
#include "framework/persistent/node_tree.h"

namespace {

using S = QString;

// An element with an HTML block of its own.
class TDivElement : public TTestElement {
  VARDOK_CLASS(TDivElement, TTestElement)

 public:
  // Ignores the scaling it is given and returns the stored text, which is empty unless a test sets
  // it.
  QString PORTAL_RenderDiv(const TWO_System&) override { return Div; }
  QString Div;
};

// A graphic that keeps the file it was loaded from.
class TFiledGraphic : public TVClass_Graphic {
  VARDOK_CLASS(TFiledGraphic, TVClass_Graphic)

 public:
  // Just a stored string: setting a name neither opens nor creates a file.
  QString GetClassFileName() const override { return File; }
  void SetClassFileName(const QString& V) override { File = V; }
  QString File;
};

}  // namespace

// Placed between two parts of the unnamed namespace; the class names remain visible here because
// the enclosing scope can see its members.
VARDOK_IMPLEMENT_CLASS(TDivElement, TTestElement, 0)
VARDOK_IMPLEMENT_CLASS(TFiledGraphic, TVClass_Graphic, 0)

namespace {

// Gives each test a temporary folder of empty files, since the look-up goes by file names. Endings
// in both cases, a text file and a sub-folder are there to show what is listed and what is left
// out.
class PortalInformation : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    ASSERT_TRUE(Folder.isValid());
    for (const char* name : {"Wells.VLO", "areas.vlo", "Cross.VLL", "Charts.VLC", "notes.txt"}) Touch(name);
    // The sub-folder must exist before Touch can create a file in it.
    QDir(Folder.path()).mkdir(S("sub"));
    Touch("sub/Deeper.VLO");
  }
  void Touch(const char* AName) {
    // The file is created by opening it and closed when f goes out of scope.
    QFile f(Folder.filePath(S(AName)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // The root nodes' texts, each followed by its children's texts indented.
  static QStringList Lines(const TVClass_VardokTree& ATree) {
    QStringList out;
    for (qint32 i = 0; i < ATree.Items()->NodeCount(); ++i) {
      const TVClass_VardokTreeNode* root = ATree.Items()->Node(i);
      // Only root lines carry the image index, after " #"; nodes below the second level are not
      // listed.
      out << root->Text() + S(" #") + QString::number(root->GetImageIndex());
      for (qint32 j = 0; j < root->Items()->NodeCount(); ++j) out << S("  ") + root->Items()->Node(j)->Text();
    }
    return out;
  }

  QTemporaryDir Folder;
};

TEST_F(PortalInformation, LinksLeadToTheLayoutsOrLayoutListsBesideTheGraphic) {
  auto graphic = TFiledGraphic::CreateRoot();
  graphic->SetClassFileName(Folder.filePath(S("Wells.VLO")));
  TTestElement* e = AddElement(graphic->GetGraphicObjects(), VLOT_DrawText, S("text"));
  const QString folder = Folder.path() + u'/';
  // 1 asks for layouts and finds both "VLO" and "vlo" files; 2 asks for layout lists and finds VLL
  // as well as VLC; 3 adds no node at all.
  const struct {
    qint32 What;
    QStringList Lines;
  } cases[] = {
      // Sorted ignoring case, not from sub-folders, each by its name without extension.
      {1, {S("Available layouts   [") + folder + S("] #145"), S("  areas   [areas]"), S("  Wells   [Wells]")}},
      {2, {S("Available layout lists   [") + folder + S("] #144"), S("  Charts   [Charts]"), S("  Cross   [Cross]")}},
      {3, {}},
  };
  for (const auto& c : cases) {
    // A new tree for each case, because the call adds nodes to the tree it is given.
    auto tree = TVClass_VardokTree::CreateRoot();
    e->PORTAL_AddPortalInformation(tree.get(), c.What);
    EXPECT_EQ(Lines(*tree), c.Lines) << c.What;
  }
  // A graphic without a file offers nothing.
  graphic->SetClassFileName(QString());
  auto tree = TVClass_VardokTree::CreateRoot();
  e->PORTAL_AddPortalInformation(tree.get(), 2);
  EXPECT_EQ(tree->Items()->NodeCount(), 0);
}

TEST_F(PortalInformation, ALayoutOfAListOffersTheListsLayoutsByName) {
  auto list = TVClass_LayoutList::CreateRoot();
  list->SetClassFileName(Folder.filePath(S("Cross.VLL")));
  // Deliberately out of order: the expected lines are sorted by name.
  for (const char* name : {"Section B", "Overview", "Section A"}) {
    auto graphic = TVClass_Graphic::CreateRoot();
    graphic->SetDescription(S(name));
    list->AddLayout(*graphic);
  }
  // The element has to be placed in the layout held by the list, as the graphics created in the
  // loop are gone by now.
  TVClass_Graphic* layout = list->Layouts()->Layout(0);
  ASSERT_NE(layout, nullptr);
  TTestElement* e = AddElement(layout->GetGraphicObjects(), VLOT_DrawText, S("text"));
  auto tree = TVClass_VardokTree::CreateRoot();
  e->PORTAL_AddPortalInformation(tree.get(), 1);
  // The heading names the list's own file here, where a graphic outside a list shows its folder.
  EXPECT_EQ(Lines(*tree), (QStringList{S("Available layouts   [") + Folder.filePath(S("Cross.VLL")) + S("] #145"),
                                       S("  Overview   [Overview]"), S("  Section A   [Section A]"),
                                       S("  Section B   [Section B]")}));
}

TEST_F(PortalInformation, AGroupJoinsTheHTMLBlocksOfItsMembersInOrder) {
  auto group = TVClass_GraphicGroup::CreateRoot();
  // The empty block in the middle shows that nothing is put between the blocks, not even a
  // separator.
  for (const char* div : {"<div>a</div>", "", "<div>b</div>"})
    group->GroupObjects()->AddClassToCollection<TDivElement>()->Div = S(div);
  const TWO_System world(0, 0, 2100, 2970, 0, 0, 210, 297, false, UnFit);
  EXPECT_EQ(group->PORTAL_RenderDiv(world), S("<div>a</div><div>b</div>"));
  EXPECT_EQ(TTestElement::CreateRoot()->PORTAL_RenderDiv(world), QString());
}

TEST_F(PortalInformation, TheElementReadsThePageInformationOfItsPage) {
  auto graphic = TVClass_Graphic::CreateRoot();
  TTestElement* e = AddElement(graphic->GetGraphicObjects(), VLOT_DrawText, S("text"));
  TPageInformation info;
  // A preset that the call has to replace with the page's own value.
  info.CurrentPage = 7;
  ASSERT_TRUE(e->PORTAL_GetGraphicPageInfo(info));
  EXPECT_EQ(info.CurrentPage, graphic->GetGraphicPage()->PageInformation().CurrentPage);
  // An element outside any graphic has no page to read and reports false.
  EXPECT_FALSE(TTestElement::CreateRoot()->PORTAL_GetGraphicPageInfo(info));
}

}  // namespace
