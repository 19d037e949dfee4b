// Object frames of layout snippets: merged into the layout's first frame, or the
// first of them taking that place when the layout has none.

#include <gtest/gtest.h>

#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/sections/frames/object_frames.h"
#include "support/gui_test_main.h"
#include "support/layout_file_test.h"

namespace {

// Writes small layout files into the test folder, loads a host layout that names two of them as
// snippets, and checks where the object frames and their children end up. WriteLayout builds and
// saves one file per call, and its return value is needed just for the host, the file each test
// loads. Snippets are referred to by bare file name, so they have to be saved before the host is
// loaded. Names turns a list into one string, so a single comparison covers number, membership and
// order.
class SnippetFrames : public TLayoutFileTest {
 protected:
  // A layout with, when AFrame, a frame of that kind at ARect holding one rectangle
  // named AName (else the rectangle alone), and the snippets given.
  template <class TFrame>
  QString WriteLayout(const char* AName, bool AFrame, QRect ARect, const QStringList& ASnippets = {}) {
    auto g = TVClass_Graphic::CreateRoot();
    g->SetIsLayout(true);
    TVClass_GraphicObjects* list = g->GetGraphicObjects();
    if (AFrame) {
      auto* frame = list->AddClassToCollection<TFrame>();
      frame->SetBasicProperties(ARect.x(), ARect.y(), ARect.width(), ARect.height(), 1);
      // The prefix keeps frame and rectangle apart in the checks: "frame one" is the frame itself,
      // "one" the rectangle inside it.
      frame->Basic()->SetElementName(QStringLiteral("frame ") + QString::fromLatin1(AName));
      // From here on the target list is the frame's own group, so the rectangle below becomes its
      // child. Without a frame it goes straight into the layout's list.
      list = frame->GroupObjects();
    }
    g->OBJECTS_AddRectangle(list, ARect.x() + 10, ARect.y() + 10, 50, 50, 1, nullptr)
        ->Basic()
        ->SetElementName(QString::fromLatin1(AName));
    if (!ASnippets.isEmpty()) {
      g->GetGraphicExtConfig()->SetEnableEmbeddedLayouts(true);
      TVClass_EmbeddedLayouts* snippets = g->GetGraphicExtConfig()->GetEmbeddedLayoutsConfig()->GetEmbeddedLayouts();
      for (const QString& s : ASnippets) {
        auto* l = snippets->AddClassToCollection<TVClass_EmbeddedLayout>();
        l->SetLayoutFileName(s);
        l->SetIsActive(true);
        l->SetForeGround(true);
      }
    }
    const QString file = Dir.filePath(QString::fromLatin1(AName) + QStringLiteral(".VLO"));
    g->SaveToFile(file);
    return file;
  }

  static QString Names(const TVClass_GraphicObjects& AList) {
    QStringList names;
    for (qint32 i = 0; i < AList.Count(); ++i) names << AList.Element(i)->Basic()->ElementName();
    return names.join(u',');
  }
};

}  // namespace

TEST_F(SnippetFrames, BothSnippetFramesMergeIntoTheLayoutsFirstFrame) {
  WriteLayout<TVClass_SObjectFrame>("one", true, QRect(1000, 1000, 500, 400));
  WriteLayout<TVClass_MObjectFrame>("two", true, QRect(200, 1500, 300, 300));
  const QString host =
      WriteLayout<TVClass_SObjectFrame>("host", true, QRect(100, 100, 600, 600), {"one.VLO", "two.VLO"});
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->LoadFromFileExt(host);
  TVClass_GraphicObjects* list = graphic->GetGraphicObjects();
  ASSERT_EQ(Names(*list), QStringLiteral("frame host"));
  auto* master = dynamic_cast<TVClass_GraphicGroup*>(list->Element(0));
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(Names(*master->GroupObjects()), QStringLiteral("host,one,two"));
  const TVClass_GraphicBasic* b = master->Basic();
  // The master grows to the union of the three frames: left and top 100 from the host, right 1000
  // + 500 = 1500 from "one", bottom 1500 + 300 = 1800 from "two", hence 1400 wide and 1700 high.
  EXPECT_EQ(QRect(b->XPos(), b->YPos(), b->XWide(), b->YWide()), QRect(100, 100, 1400, 1700));
  // The merged children stay on their snippets' layers, so removing a snippet takes them.
  TVClass_EmbeddedLayout* one =
      graphic->GetGraphicExtConfig()->GetEmbeddedLayoutsConfig()->GetEmbeddedLayouts()->Layout(0);
  // Element 1 is the rectangle "one", as the name check above has established.
  EXPECT_EQ(master->GroupObjects()->Element(1)->Basic()->Layer(), one->CurrentLayerID);
}

TEST_F(SnippetFrames, WithoutAFrameInTheLayoutTheFirstSnippetFrameBecomesTheMaster) {
  WriteLayout<TVClass_SObjectFrame>("one", true, QRect(1000, 1000, 500, 400));
  WriteLayout<TVClass_SObjectFrame>("two", true, QRect(200, 1500, 300, 300));
  // With no frame, the size in the rectangle argument is unused; its corner just places the single
  // rectangle at (110, 110).
  const QString host = WriteLayout<TVClass_SObjectFrame>("host", false, QRect(100, 100, 600, 600),
                                                         {"one.VLO", "two.VLO"});
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->LoadFromFileExt(host);
  TVClass_GraphicObjects* list = graphic->GetGraphicObjects();
  ASSERT_EQ(Names(*list), QStringLiteral("host,frame one"));
  auto* master = dynamic_cast<TVClass_GraphicGroup*>(list->Element(1));
  ASSERT_NE(master, nullptr);
  EXPECT_EQ(Names(*master->GroupObjects()), QStringLiteral("one,two"));
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
