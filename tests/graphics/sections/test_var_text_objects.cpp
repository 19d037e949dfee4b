// Variable texts bound to a stored object of their frame: the passes over its general
// data, blank results, the object a text asks for, and the page-dependent variables
// that make a text be expanded again when it is drawn.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "../../data/objects/object_fixture.h"
#include "../elements/element_fixtures.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "model/links/object_type_vars.h"
#include "graphics/document/draw_var_text.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/graphic_object_link.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "drawing/palettes.h"
#include "graphics/sections/frame_query.h"
#include "framework/persistent/node_tree.h"
#include "support/gui_test_main.h"

namespace {

using S = QString;

class VarTextObjects : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    object_test::InitRegistry();
    InstallElementDataServices();
  }
  void SetUp() override {
    CreateGlobalPalettes();
    Defs->FindObjectTypeVars(S("BOR"))->AddRuntimeObjectTypeVars();
    Graphic->GetGraphicPageClass()->PageInformation().PageCount = 2;
    Frame = AddKind<TTestFrame>(Graphic->GetGraphicObjects(), VLOT_SObjectFrame, S("frame"), QRect(0, 0, 2000, 2000));
    Font->SetFontSize(10);
  }
  void TearDown() override { FreeGlobalPalettes(); }

  // A borehole with its short name, made as the stored-object operations make one, in the frame.
  void AddObject(const QString& AShortName) {
    auto o = TVClass_VardokObject::Empty_Create();
    o->RUNTIME_Initialisation(S("AB12CD"), 17, Defs.get(), S("BOR"));
    o->GENDATA_SetFieldContent(S("SHORTNAME"), AShortName, true, false);
    auto loaded = TVClass_LoadedVardokObject::CreateRoot();
    loaded->LoadedObject = o.release();
    Frame->Objects.push_back(loaded.get());
    Frame->ObjectIDs << S("AB12CD/17");
    Loaded.push_back(std::move(loaded));
  }
  TVClass_DrawVarText* AddText(const QString& AMacro) {
    auto* t = Frame->GetGroupObjects()->AddClassToCollection<TVClass_DrawVarText>();
    t->SetProperties(500, 400, 1, AMacro, 0, Font.get(), nullptr);
    t->TextParams()->SetText(AMacro);
    return t;
  }
  static QStringList DrawnTexts(TVClass_DrawVarText& AText, TVL_DestType ADest = VLDT_Screen) {
    TVRecordingDeviceContext dc;
    TVL_DrawOptions options;
    InitDrawOptions(1, options);
    options.OutDest = ADest;
    AText.DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), options);
    return dc.Calls.filter(QRegularExpression("^TextOut "));
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs = object_test::MakeDefinitions();
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  std::unique_ptr<TVClass_Font> Font = TVClass_Font::CreateRoot();
  std::vector<std::unique_ptr<TVClass_LoadedVardokObject>> Loaded;
  TTestFrame* Frame = nullptr;
};

}  // namespace

TEST_F(VarTextObjects, TheMacroIsExpandedForTheBoundObject) {
  AddObject(S("B 12"));
  const struct {
    const char* What;
    QString Macro;
    qint32 ObjectIndex;
    QString Output;
    bool ScreenOnly;
  } cases[] = {
      {"a general-data field", "Borehole $SHORTNAME$", 1, "Borehole B 12", false},
      {"a backslash of the result breaks the line", "$SHORTNAME$\\m", 1, "B 12\rm", false},
      {"a blank result shows on the screen only", "$REMARK$", 1, "?", true},
      {"no second object: not translated", "Borehole $SHORTNAME$", 2, "Borehole $SHORTNAME$", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TVClass_DrawVarText* t = AddText(c.Macro);
    t->GraphicObjectLink()->SetMFrameObjIndex(quint16(c.ObjectIndex));
    t->CalcDraw();
    EXPECT_EQ(t->OutPutText, c.Output);
    EXPECT_EQ(t->OutScreenOnly, c.ScreenOnly);
  }
}

TEST_F(VarTextObjects, PageDependentVariablesAreExpandedAgainWhenDrawn) {
  AddObject(S("B 12"));
  TVClass_DrawVarText* page = AddText(S("Page $%AKTBLATT$ of $SHORTNAME$"));
  TVClass_DrawVarText* plain = AddText(S("Name $SHORTNAME$"));
  Graphic->SetActiveGraphPage(1);
  page->CalcDraw();
  plain->CalcDraw();
  EXPECT_EQ(page->OutPutText, S("Page 1 of B 12"));
  Graphic->SetActiveGraphPage(2);
  EXPECT_EQ(DrawnTexts(*page).size(), 1);
  EXPECT_EQ(page->OutPutText, S("Page 2 of B 12"));
  // A text without such variables keeps the text of its calculation.
  plain->TextParams()->SetText(S("changed"));
  DrawnTexts(*plain);
  EXPECT_EQ(plain->OutPutText, S("Name B 12"));
}

namespace {

// Every node of the tree as its text and attribute lines, depth first.
QStringList TreeLines(const TVClass_VardokTree& ATree) {
  QStringList lines;
  for (qint32 i = 0; TVClass_VardokTreeNode* n = ATree.Items()->GetIndexNode(i); ++i) {
    lines << n->Text();
    if (n->Attributes()) lines << *n->Attributes();
  }
  return lines;
}

}  // namespace

// The editor's parameter tree of a text macro is that of the object the text is bound
// to; a text bound to an object the frame does not hold offers none, and says why.
TEST_F(VarTextObjects, TheMacroParametersAreThoseOfTheBoundObject) {
  AddObject(S("B 12"));
  const struct {
    const char* What;
    qint32 ObjectIndex;
    bool Fields;
  } cases[] = {{"the frame's object", 1, true}, {"no second object", 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TVClass_DrawVarText* t = AddText(S("$SHORTNAME$"));
    t->GraphicObjectLink()->SetMFrameObjIndex(quint16(c.ObjectIndex));
    auto tree = TVClass_VardokTree::CreateRoot();
    QString hint;
    EXPECT_TRUE(t->BuildParameterTree(t->TextParams(), 1, tree.get(), hint));
    EXPECT_EQ(hint, t->TabList_GetInfoHint(0));
    EXPECT_FALSE(hint.isEmpty());
    EXPECT_EQ(TreeLines(*tree).join(u'|').contains(S("SHORTNAME")), c.Fields) << TreeLines(*tree).join(u'|').toStdString();
  }
  // The object link lists the frame's object-manager query first.
  TVClass_DrawVarText* t = AddText(S("$SHORTNAME$"));
  QStringList list;
  t->TabList_AddListItems(t->GraphicObjectLink(), 2, list);
  ASSERT_FALSE(list.isEmpty());
  EXPECT_TRUE(list.first().contains(S("[->UTQREP]"))) << list.first().toStdString();
  // A text without selector references asks for no refresh when a selector changes.
  t->CalcDraw();
  EXPECT_FALSE(t->QView_SelectorParamChange(nullptr));
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
