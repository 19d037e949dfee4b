// The undo history of the document: which changes keep a step, how the step count
// and the memory limit trim the oldest steps, and the redo part.

#include <gtest/gtest.h>

#include "graphics/document/graphic.h"
#include "graphics/document/graphic_editing.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/graphic_objects.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "support/gui_test_main.h"
#include "support/message_suite.h"

namespace {

class GraphicUndo : public MessageSuite {
 protected:

  void SetUp() override {
    MessageSuite::SetUp();
    saved = GraphicEditorOptions();
    graphic = TVClass_Graphic::CreateRoot();
    graphic->OBJECTS_AddRectangle(graphic->GetGraphicObjects(), 100, 100, 200, 200, 1, nullptr);
  }
  void TearDown() override {
    GraphicEditorOptions() = saved;
    MessageSuite::TearDown();
  }

  // A change of the document named by its number, stored as an undo step.
  void Change(qint32 ANumber) {
    graphic->GetGraphicObjects()->Element(0)->Basic()->SetXPos(100 + ANumber);
    graphic->StoreToBackStream(QStringLiteral("c%1 ").arg(ANumber), 1524, false);
  }

  QString StepName(qint32 AIndex) const { return graphic->GetBackSteps()->TheSteps[size_t(AIndex)]->StepName; }

  // The stream size of one step of this document.
  qint64 StepSize() {
    graphic->PrepareBackFunction();
    return graphic->GetBackSteps()->TheSteps.front()->TheStream.Size();
  }

  TVL_GraphicEditorOptions saved;
  std::unique_ptr<TVClass_Graphic> graphic;
};

TEST_F(GraphicUndo, StepCountAndRedoPart) {
  struct Case {
    const char* Name;
    qint32 MaxBackSteps;
    qint32 Changes;
    qint32 Undos;
    qint32 Count;
    qint32 Act;
    const char* Oldest;
    const char* Newest;
  };
  // The last change of each case comes after the undos.
  const Case cases[] = {
      {"one step stores nothing", 1, 3, 0, 0, 1, nullptr, nullptr},
      {"six steps keep six", 6, 5, 0, 6, 6, "", "c5 Move element(s)"},
      {"a seventh change drops the oldest", 6, 6, 0, 6, 6, "c1 Move element(s)", "c6 Move element(s)"},
      {"a change after two undos drops both redo steps", 6, 4, 2, 3, 3, "", "c4 Move element(s)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GraphicEditorOptions().MaxBackSteps = c.MaxBackSteps;
    graphic->PrepareBackFunction();
    EXPECT_EQ(graphic->GetActBackStep(), 1);
    for (qint32 i = 1; i < c.Changes; ++i) Change(i);
    // Undoing is the editor's part: it moves the current step down and loads it.
    graphic->GetBackSteps()->ActStep -= c.Undos;
    if (c.Undos > 0) {
      EXPECT_TRUE(graphic->AllowRecall());
    }
    Change(c.Changes);
    EXPECT_EQ(graphic->GetBackStepCount(), c.Count);
    EXPECT_EQ(graphic->GetActBackStep(), c.Act);
    EXPECT_FALSE(graphic->AllowRecall());
    EXPECT_EQ(graphic->AllowBack(), c.Act > 1);
    if (c.Oldest) {
      EXPECT_EQ(StepName(0), QString::fromUtf8(c.Oldest));
    }
    if (c.Newest && graphic->GetBackStepCount() == c.Count) {
      EXPECT_EQ(StepName(c.Count - 1), QString::fromUtf8(c.Newest));
    }
  }
}

TEST_F(GraphicUndo, MemoryLimit) {
  const qint64 step = StepSize();
  ASSERT_GT(step, 0);
  struct Case {
    const char* Name;
    qint64 Limit;
    qint64 DocumentSize;
    qint32 Count;
  };
  // Each case starts from a list with its first step and stores three changes.
  const Case cases[] = {
      {"within the limit every step is kept", 100 * step, 0, 4},
      // The document alone is larger than the limit: the first step stays the only one.
      {"over the limit with one step stores nothing", 100 * step, 100 * step + 1, 1},
      // Two steps fit: with one stored each new one first trims what no longer fits.
      {"over the limit with two steps trims the oldest", 2 * step + step / 2, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GraphicEditorOptions().BackStepMemoryLimit = c.Limit;
    graphic->TheSize = 0;
    graphic->PrepareBackFunction();
    graphic->TheSize = c.DocumentSize;
    for (qint32 i = 1; i <= 3; ++i) Change(i);
    EXPECT_EQ(graphic->GetBackStepCount(), c.Count);
    EXPECT_EQ(graphic->GetActBackStep(), c.Count);
  }
  // Without any step a document over the limit keeps none.
  GraphicEditorOptions().BackStepMemoryLimit = step;
  graphic->TheSize = step + 1;
  graphic->PrepareBackFunction();
  EXPECT_EQ(graphic->GetBackStepCount(), 0);
  EXPECT_EQ(graphic->GetActBackStep(), 1);
}

TEST_F(GraphicUndo, MenuNameAndQueries) {
  EXPECT_EQ(graphic->GetActBackStep(), 0);
  EXPECT_EQ(graphic->GetBackStepCount(), 0);
  EXPECT_FALSE(graphic->AllowBack());
  graphic->PrepareBackFunction();
  Change(1);
  EXPECT_EQ(graphic->GetBackStepMemory(), graphic->GetBackSteps()->TheSteps.front()->TheStream.Size());
  const QString menu = graphic->GetBackStepMenuName();
  EXPECT_TRUE(menu.startsWith(QStringLiteral("&Undo: c1 Move element(s)"))) << menu.toStdString();
  // A step is written as the document's stream with the state set, and the state is cleared again.
  EXPECT_FALSE(graphic->InBackStepStore());
  TVardokStream s(graphic->GetBackSteps()->TheSteps.back()->TheStream.Data());
  auto restored = TVClass_Graphic::CreateRoot();
  restored->LoadVardokClassFromStream(s);
  EXPECT_EQ(restored->GetGraphicObjects()->Element(0)->Basic()->XPos(), 101);
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
