// Variable texts bound to a stored object of their frame: the passes over its general
// data, blank results, the object a text asks for, and the page-dependent variables
// that make a text be expanded again when it is drawn.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "../../data/objects/object_fixture.h"
#include "../elements/element_fixtures.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "framework/classes/vardok_rtf.h"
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
  void AddObject(const QString& AShortName) { AddObject({{S("SHORTNAME"), AShortName}}); }
  // A borehole with the given general-data fields; its place in the frame, from 1.
  qint32 AddObject(const QList<QPair<QString, QString>>& AFields) {
    auto o = TVClass_VardokObject::Empty_Create();
    o->RUNTIME_Initialisation(S("AB12CD"), 17, Defs.get(), S("BOR"));
    for (const auto& [field, value] : AFields) o->GENDATA_SetFieldContent(field, value, true, false);
    auto loaded = TVClass_LoadedVardokObject::CreateRoot();
    loaded->LoadedObject = o.release();
    Frame->Objects.push_back(loaded.get());
    Frame->ObjectIDs << S("AB12CD/17");
    Loaded.push_back(std::move(loaded));
    return qint32(Frame->Objects.size());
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

// Every form a macro takes expands as it always has, whichever pass reads the document's
// values; a text changed on the element is expanded anew, never from its former text.
TEST_F(VarTextObjects, EveryMacroFormExpandsForItsObject) {
  Graphic->SetActiveGraphPage(1);
  const struct {
    const char* What;
    QString Macro;
    QList<QPair<QString, QString>> Fields;
    QString Output;
    bool ScreenOnly = false;
    bool IgnoreUnknown = false;
    bool KeepBackslash = false;
  } cases[] = {
      {"one placeholder", "$LONGNAME$", {{"LONGNAME", "Hole 7"}}, "Hole 7"},
      {"placeholders in text", "Borehole $SHORTNAME$ ($LONGNAME$)", {{"LONGNAME", "Hole 7"}, {"SHORTNAME", "H7"}},
       "Borehole H7 (Hole 7)"},
      {"a prefix and a suffix", "$[at ]SHORTNAME[ m]$", {{"SHORTNAME", "H7"}}, "at H7 m"},
      {"an empty value leaves its prefix out", "x$[at ]REMARK[ m]$y", {{"SHORTNAME", "H7"}}, "xy"},
      {"a number field", "$ZCOORDB$ m", {{"ZCOORDB", "12.5"}}, "12.50 m"},
      {"a number format: width and decimals", "$ZCOORDB@0.3$", {{"ZCOORDB", "12.5"}}, "12.500"},
      {"a format function", "$LONGNAME@Copy(1,5)$", {{"LONGNAME", "Hole 7"}}, "Hole"},
      {"an unknown name stays", "$NOSUCH$ of $SHORTNAME$", {{"SHORTNAME", "H7"}}, "$NOSUCH$ of H7"},
      {"an unknown name ignored", "$NOSUCH$ of $SHORTNAME$", {{"SHORTNAME", "H7"}}, " of H7", false, true},
      {"an empty result shows on the screen only", "$REMARK$", {{"SHORTNAME", "H7"}}, "?", true},
      {"no placeholder", "plain words", {{"SHORTNAME", "H7"}}, "plain words"},
      {"alternatives take the first filled", "{$REMARK$|$SHORTNAME$|none}", {{"SHORTNAME", "H7"}}, "H7"},
      {"braces of a value stay", "$LONGNAME$", {{"LONGNAME", "a {b|c}"}}, "a {b|c}"},
      {"a calculation", "%CALC[2*3]", {{"SHORTNAME", "H7"}}, "6"},
      {"escapes: a backslash breaks the line", "$SHORTNAME$\\next", {{"SHORTNAME", "H7"}}, "H7\rnext"},
      {"a backslash of a value breaks the line too", "$LONGNAME$", {{"LONGNAME", "a\\b"}}, "a\rb"},
      {"a backslash of a value kept as one", "$LONGNAME$\\c", {{"LONGNAME", "a\\b"}}, "a\\b\rc", false, false, true},
      {"document values", "page $%AKTBLATT$ of $%MAXBLATT$", {{"SHORTNAME", "H7"}}, "page 1 of 2"},
      {"document values beside fields", "$SHORTNAME$, page $%CURRENTPAGE$", {{"SHORTNAME", "H7"}}, "H7, page 1"},
      // The first pass leaves a value as it stands; the second reads what the value names.
      {"a value naming a document value", "$LONGNAME$", {{"LONGNAME", "$%MAXBLATT$ pages"}}, "2 pages"},
      {"a value naming a field", "$LONGNAME$", {{"LONGNAME", "see $SHORTNAME$"}, {"SHORTNAME", "H7"}}, "see H7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TVClass_DrawVarText* t = AddText(c.Macro);
    t->GraphicObjectLink()->SetMFrameObjIndex(quint16(AddObject(c.Fields)));
    t->TextParams()->SetIgnoreUnknownFields(c.IgnoreUnknown);
    t->TextParams()->SetIgnoreDBBackSlash(c.KeepBackslash);
    t->CalcDraw();
    EXPECT_EQ(t->OutPutText, c.Output);
    EXPECT_EQ(t->OutScreenOnly, c.ScreenOnly);
  }

  // An RTF text may write its "%" as a control word.
  TVClass_DrawVarText* rtf = AddText(S("{\\rtf1\\ansi page $\\'25MAXBLATT$ of $SHORTNAME$}"));
  rtf->GraphicObjectLink()->SetMFrameObjIndex(quint16(AddObject({{S("SHORTNAME"), S("H7")}})));
  rtf->TextParams()->SetAsRTF(true);
  rtf->CalcDraw();
  EXPECT_EQ(RTFToPlainText(rtf->OutPutText, false).trimmed(), S("page 2 of H7"));

  // A text changed through the element is expanded from its new form, and the document's
  // values are read again for each calculation.
  TVClass_DrawVarText* t = AddText(S("$SHORTNAME$"));
  t->GraphicObjectLink()->SetMFrameObjIndex(quint16(AddObject({{S("SHORTNAME"), S("H7")}, {S("LONGNAME"), S("Hole 7")}})));
  t->CalcDraw();
  EXPECT_EQ(t->OutPutText, S("H7"));
  t->TextParams()->SetText(S("$LONGNAME$, page $%AKTBLATT$"));
  t->CalcDraw();
  EXPECT_EQ(t->OutPutText, S("Hole 7, page 1"));
  Graphic->SetActiveGraphPage(2);
  t->CalcDraw();
  EXPECT_EQ(t->OutPutText, S("Hole 7, page 2"));
  t->TextParams()->SetText(S("$SHORTNAME$ only"));
  t->CalcDraw();
  EXPECT_EQ(t->OutPutText, S("H7 only"));
  // So is a value the object's own operations changed.
  Loaded.back()->LoadedObject->GENDATA_SetFieldContent(S("SHORTNAME"), S("H8"), true, false);
  t->CalcDraw();
  EXPECT_EQ(t->OutPutText, S("H8 only"));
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
