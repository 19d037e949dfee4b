// The services elements and their editors share: the key of the documents an
// element shows, the series-parameter tree and the files of the graphic.

#include <gtest/gtest.h>

#include "element_fixtures.h"
#include "model/links/calculated_loc_type_vars.h"
#include "graphics/document/layout_lists.h"
#include "graphics/elements/palette_entries.h"
#include "graphics/elements/user_palette.h"
#include "drawing/font.h"
#include "drawing/graphic_sign.h"
#include "drawing/graphic_symbol.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/sign_outline.h"
#include "framework/persistent/node_tree.h"

namespace {

// An element kind holding every style object a palette page can apply; each can be
// left out, as the kinds without it answer nil.
class TStyledElement : public TTestElement {
  // VARDOK_CLASS is paired with the VARDOK_IMPLEMENT_CLASS line of the same class and base further
  // down. A new test class needs both halves, with matching names.
  VARDOK_CLASS(TStyledElement, TTestElement)

 public:
  void InitProperties() override {
    // The base sets up its own objects first, then the four style objects go into slots 3 to 6.
    // The getters below, Styles() and the resets in the palette test fetch them by these same
    // numbers, so a changed slot has to change in all of those places.
    inherited::InitProperties();
    InitVardokClass<TVClass_SignOutLine>(3);
    InitVardokClass<TVClass_Line>(4);
    InitVardokClass<TVClass_Font>(5);
    InitVardokClass<TVClass_GraphicSymbol>(6);
  }
  // With the flag off the getter answers nil, but the object stays in its slot. A test can thus
  // hide a style object from the code under test and still read it through GetObjectAs.
  TVClass_SignOutLine* SignOutLine() const override { return HasSign ? GetObjectAs<TVClass_SignOutLine>(3) : nullptr; }
  TVClass_Line* OutLine() const override { return HasLine ? GetObjectAs<TVClass_Line>(4) : nullptr; }
  TVClass_Font* Font() const override { return HasFont ? GetObjectAs<TVClass_Font>(5) : nullptr; }
  TVClass_GraphicSymbol* Symbol() const override {
    return HasSymbol ? GetObjectAs<TVClass_GraphicSymbol>(6) : nullptr;
  }
  // All four are shown by default. The palette test sets them anew for every row of its table, so
  // no row depends on the one before.
  bool HasSign = true, HasLine = true, HasFont = true, HasSymbol = true;
};

// A document and a group that put their macro values into the calculated variables.
class TMacroGraphic : public TVClass_Graphic {
  VARDOK_CLASS(TMacroGraphic, TVClass_Graphic)

 public:
  // The text is appended to what variable 900 already holds instead of replacing it, so the final
  // string records who was called and in which order.
  void INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars* ACalcVars) const override {
    ACalcVars->SetValue(900, ACalcVars->GetValue(900) + QStringLiteral("document;"));
  }
};

// Counterpart of the graphic above for a group: it appends its own word to the same variable 900,
// so a group that is asked before its document leaves "frame;document;".
class TMacroGroup : public TTestGroup {
  VARDOK_CLASS(TMacroGroup, TTestGroup)

 public:
  void INFO_AddGroupMacroParameters(TLTO_CalculatedLocTypeVars* ACalcVars) override {
    ACalcVars->SetValue(900, ACalcVars->GetValue(900) + QStringLiteral("frame;"));
  }
};

}  // namespace

// These stand between the two unnamed namespaces, at file scope, and can still name the classes
// because an unnamed namespace is visible in the rest of its file.
VARDOK_IMPLEMENT_CLASS(TStyledElement, TTestElement, 0)
VARDOK_IMPLEMENT_CLASS(TMacroGraphic, TVClass_Graphic, 0)
VARDOK_IMPLEMENT_CLASS(TMacroGroup, TTestGroup, 0)

namespace {

using S = QString;

class ElementServices : public ::testing::Test {
 protected:
  // GoogleTest runs this once per suite. PaletteApplication inherits it and is a suite of its own,
  // so InitElementTests has to bear being called more than once in a process.
  static void SetUpTestSuite() { InitElementTests(); }
};

// The expected project key is the first six characters of INVID, so PRJ0010012000000 gives PRJ001,
// and a key shorter than that, such as PRJ, comes back whole. A database link ignores both keys. A
// gpadcl_invid link prefers MesINVID as its text and falls back to INVID where MesINVID is empty.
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
    // Both outputs start with a text that no row expects, so a branch that forgets to write one of
    // them fails here.
    QString prjID = S("old"), linkText = S("old");
    TVClass_GraphicElementar::DOCUMENTS_GetADCLinkInfo(c.Link, S(c.INVID), S(c.MesINVID), prjID, linkText);
    EXPECT_EQ(prjID, S(c.PRJID)) << int(c.Link) << " " << c.INVID;
    EXPECT_EQ(linkText, S(c.LinkText)) << int(c.Link) << " " << c.INVID;
  }
  auto e = TTestElement::CreateRoot();
  // An element that belongs to no graphic has no documents cache, and a nil argument to the change
  // notice is answered with false.
  EXPECT_EQ(e->DOCUMENTS_GetADCObjectsCache(), nullptr);
  EXPECT_FALSE(e->DOCUMENTS_ADCDataChanged(nullptr));
}

TEST_F(ElementServices, TheSeriesParametersAreOneNodeWithThreeChildren) {
  auto tree = TVClass_VardokTree::CreateRoot();
  TTestElement::CreateRoot()->AddMesParam(tree.get());
  // The count has to be asserted before Node(0) is used; a plain expectation would go on and read
  // a node that may not exist.
  ASSERT_EQ(tree->Items()->NodeCount(), 1);
  TVClass_VardokTreeNode* node = tree->Items()->Node(0);
  EXPECT_EQ(node->Text(), S("Series parameter   [CALCPARS]"));
  EXPECT_EQ(node->GetImageIndex(), 125);
  ASSERT_EQ(node->Items()->NodeCount(), 3);
  const char* children[] = {"Parameter name (long)   [%MESPARAMLONG]", "Parameter name (short)   [%MESPARAMSHORT]",
                            "Unit of measurement   [%MESPARAMUNIT]"};
  // The order of the children is part of the check, as text i is compared with node i.
  for (qint32 i = 0; i < 3; ++i) {
    EXPECT_EQ(node->Items()->Node(i)->Text(), S(children[i]));
    EXPECT_EQ(node->Items()->Node(i)->GetImageIndex(), 110);
  }
}

TEST_F(ElementServices, TheSourceFileIsTheLayoutListsWhereTheGraphicIsALayout) {
  auto list = TVClass_LayoutList::CreateRoot();
  list->SetClassFileName(S("/data/layouts/wells.vll"));
  auto graphic = TVClass_Graphic::CreateRoot();
  // AddLayout gives back an id, and the layout is then looked up by it. The layout is a different
  // object from the graphic passed in: elements added to the layout find the list, while the one
  // added to the graphic at the end of this test finds none.
  TVClass_Graphic* layout = list->GetLayoutByLListID(list->AddLayout(*graphic), false);
  ASSERT_NE(layout, nullptr);
  // The element sits inside a group, so the search for the file has to climb from the element over
  // the group and the layout up to the list.
  TTestElement* e = AddElement(AddGroup(layout->GetGraphicObjects(), S("group"))->GetGroupObjects(), VLOT_DrawText,
                               S("text"));
  EXPECT_EQ(e->GetGraphFullFileName(), QString()) << "a layout inside a list has no file of its own";
  EXPECT_EQ(e->GetGraphSourceFileName(), S("/data/layouts/wells.vll"));
  // The folder keeps its trailing slash, so a file name can be appended directly.
  EXPECT_EQ(e->GetGraphSourceFolder(), S("/data/layouts/"));
  EXPECT_EQ(e->INFO_GetPictureLayoutList(), list.get());
  // The same questions asked in a graphic that is neither saved nor part of a list give empty
  // strings and nil.
  TTestElement* alone = AddElement(graphic->GetGraphicObjects(), VLOT_DrawText, S("text"));
  EXPECT_EQ(alone->GetGraphSourceFileName(), QString());
  EXPECT_EQ(alone->GetGraphSourceFolder(), QString());
  EXPECT_EQ(alone->INFO_GetPictureLayoutList(), nullptr);
}

// Each row starts with "start;" in variable 900, and whoever is asked appends a word. An element
// in a group collects "frame;" and then "document;", one directly on the page only "document;",
// and one without an owner leaves the value as it was.
TEST_F(ElementServices, TheFramesThenTheDocumentsMacroValuesAreAppended) {
  auto graphic = TMacroGraphic::CreateRoot();
  TMacroGroup* group = AddKind<TMacroGroup>(graphic->GetGraphicObjects(), VLOT_GraphicGroup, S("group"));
  TTestElement* inGroup = AddElement(group->GetGroupObjects(), VLOT_DrawText, S("in group"));
  TTestElement* onPage = AddElement(graphic->GetGraphicObjects(), VLOT_DrawText, S("on page"));
  auto alone = TTestElement::CreateRoot();
  const struct {
    const char* name;
    const TVClass_GraphicElementar* element;
    const char* values;
  } cases[] = {
      {"in a group", inGroup, "start;frame;document;"},
      {"on the page", onPage, "start;document;"},
      {"alone", alone.get(), "start;"},
  };
  for (const auto& c : cases) {
    TLTO_CalculatedLocTypeVars vars;
    vars.SetValue(900, S("start;"));
    // The call goes through the interface, as other code would make it, and so also checks that
    // the method can be reached on a const element.
    const IVardokGraphicElementar* asked = c.element;
    asked->INFO_AppendMacroParameters(&vars);
    EXPECT_EQ(vars.GetValue(900), S(c.values)) << c.name;
  }
  // A nil collector has to be accepted. There is no value to compare; the check is that the call
  // returns, even with a group and a document that would both write to it.
  inGroup->INFO_AppendMacroParameters(nullptr);
}

TEST_F(ElementServices, APictureOfTheLayoutListIsFoundByItsNameIgnoringCase) {
  auto list = TVClass_LayoutList::CreateRoot();
  auto graphic = TVClass_Graphic::CreateRoot();
  TVClass_Graphic* layout = list->GetLayoutByLListID(list->AddLayout(*graphic), false);
  ASSERT_NE(layout, nullptr);
  TTestElement* e = AddElement(layout->GetGraphicObjects(), VLOT_DrawPicture, S("picture"));
  TVClass_LayoutListPictures* pictures = list->LayoutListPictures();
  // Each list entry carries its name and, in slot 2, the picture object. The lookup is expected to
  // return that inner object, not the entry.
  auto* first = pictures->AddClassToCollection<TVClass_LayoutListPicture>();
  first->SetPictureName(S("Logo"));
  auto* second = pictures->AddClassToCollection<TVClass_LayoutListPicture>();
  second->SetPictureName(S("Map"));
  // "MAP" and "map" both find "Map", but "Log" does not find "Logo": case is ignored while the
  // whole name has to match. An empty name finds nothing.
  const struct {
    const char* name;
    TV_Vardok* picture;
  } cases[] = {
      {"Logo", first->GetObjectAs<TV_Vardok>(2)}, {"MAP", second->GetObjectAs<TV_Vardok>(2)},
      {"map", second->GetObjectAs<TV_Vardok>(2)}, {"Log", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const IVardokGraphicElementar* asked = e;
    EXPECT_EQ(asked->GetLayoutListPictureByName(S(c.name)), c.picture) << c.name;
  }
  // Without this, empty picture slots would make the first row compare nil with nil, and a lookup
  // that finds nothing would pass.
  ASSERT_NE(cases[0].picture, nullptr);
  // The name exists in the list, but this element's graphic is not one of its layouts, so the
  // lookup has no list to search.
  TTestElement* alone = AddElement(graphic->GetGraphicObjects(), VLOT_DrawPicture, S("picture"));
  EXPECT_EQ(alone->GetLayoutListPictureByName(S("Logo")), nullptr);
}

// ---- The active user palette --------------------------------------------------------------------

class PaletteApplication : public ElementServices {
 protected:
  // As the palette window sets its selected page.
  static void SetPalettePage(qint32 APage) {
    // The settings are read, changed in one field and written back whole, so the other interaction
    // settings survive.
    TVL_GraphicInteractionSettings settings = GraphicInteractionSettings();
    settings.SelectedUserPalettePage = APage;
    SetGraphicInteractionSettings(settings);
  }
  // A single added entry is reachable as Item(1), so the palettes already hold an entry 0 when
  // they are created. The values set here differ from the defaults, which makes a copy from the
  // wrong entry visible in Styles().
  void SetUp() override {
    // Entry 1 of every palette is selected; entry 0 must never be taken.
    Palette->GetSignPalette()->AddClassToCollection<TVClass_NamedGraphicSign>();
    TVClass_GraphicSign* sign = Palette->GetSignPalette()->Item(1)->GraphicSign();
    sign->GetSignDefs()->MainSign(1)->SetIndex(9);
    sign->GetColors()->SetSignColor(0x0000AA);
    Palette->GetLinePalette()->AddClassToCollection<TVClass_NamedLine>();
    Palette->GetLinePalette()->Item(1)->Line()->SetColor(0x00AA00);
    Palette->GetLinePalette()->Item(1)->Line()->SetStyle(3);
    Palette->GetFontPalette()->AddClassToCollection<TVClass_NamedFont>();
    TVClass_Font* font = Palette->GetFontPalette()->Item(1)->Font();
    font->SetFontName(S("Courier New"));
    font->SetFontSize(14);
    font->SetFontBold(true);
    font->SetFontItalic(true);
    font->SetFontUnderline(true);
    font->SetFontStrikeOut(true);
    font->SetFontColor(0xAA0000);
    // Set although the element must not take it: the font row expects angle 0, which would prove
    // nothing if the palette's angle were 0 as well.
    font->SetFontAngle(900);
    Palette->GetSymbolPalette()->AddClassToCollection<TVClass_NamedSymbol>();
    TVClass_GraphicSymbol* symbol = Palette->GetSymbolPalette()->Item(1)->GraphicSymbol();
    symbol->GetSymbolDefs()->SetIndex(7);
    symbol->GetSymbolDefs()->SetSymbTab(S("VARDDEF"));
    // This colour reaches the element only in the row where the palette's AssignSymbolOutLine is
    // on.
    symbol->GetSignOutLine()->GetOutLine()->SetColor(0x00BBBB);
    Palette->GetColorPalette()->AddColor(S("teal"), 0x808000);
    SelectedPaletteEntryIndex = 1;
    // A global raw pointer to an object that the fixture owns. TearDown clears it before the
    // members are destroyed, so no later test sees a dangling palette.
    ActiveUserPalette = Palette.get();
    Element->SetElementRectangle(QRect(100, 100, 400, 200));
    // An empty refresh rectangle could not be told from the QRect() expected for an unchanged
    // element, so the repaint check would lose its meaning.
    ASSERT_FALSE(Element->ScreenRefreshRectangle.isEmpty());
  }
  // The palette pointer, the entry index and the selected page are global and outlive the fixture,
  // so all three go back to neutral values here.
  void TearDown() override {
    ActiveUserPalette = nullptr;
    SelectedPaletteEntryIndex = 0;
    SetPalettePage(0);
  }
  // What the element shows, one text a style object.
  QStringList Styles() const {
    // The objects are read by slot and not through SignOutLine(), OutLine(), Font() and Symbol(),
    // since those answer nil in the rows that hide a style object, and the unchanged state has to
    // be readable there too.
    const TVClass_GraphicSign* sign = Element->GetObjectAs<TVClass_SignOutLine>(3)->GetSign();
    const TVClass_Line* line = Element->GetObjectAs<TVClass_Line>(4);
    const TVClass_Font* font = Element->GetObjectAs<TVClass_Font>(5);
    const TVClass_GraphicSymbol* symbol = Element->GetObjectAs<TVClass_GraphicSymbol>(6);
    // Colours are printed in hexadecimal without leading zeros, so 0x0000AA reads "aa" and
    // 0x00AA00 reads "aa00". The four font flags print as 0 or 1 next to each other: "1111" is
    // bold, italic, underlined and struck out.
    return {S("sign %1 back %2 color %3 user %4")
                .arg(sign->MainSignIndex())
                .arg(sign->GetColors()->BackColor(), 0, 16)
                .arg(sign->GetColors()->SignColor(), 0, 16)
                .arg(sign->GetColors()->UserDefined()),
            S("line %1 style %2").arg(line->Color(), 0, 16).arg(line->Style()),
            S("font %1 %2 %3%4%5%6 %7 angle %8")
                .arg(font->FontName())
                .arg(font->FontSize())
                .arg(font->FontBold())
                .arg(font->FontItalic())
                .arg(font->FontUnderline())
                .arg(font->FontStrikeOut())
                .arg(font->FontColor(), 0, 16)
                .arg(font->FontAngle()),
            S("symbol %1 %2 outline %3")
                .arg(symbol->GetSymbolDefs()->Index())
                .arg(symbol->GetSymbolDefs()->SymbTab())
                .arg(symbol->GetSignOutLine()->GetOutLine()->Color(), 0, 16)};
  }
  std::unique_ptr<TVClass_UserPalette> Palette = TVClass_UserPalette::CreateRoot();
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  // The graphic owns the element; this is a borrowed pointer. Members are initialised in the order
  // of their declaration, so Graphic has to stay above this line.
  TStyledElement* Element = AddKind<TStyledElement>(Graphic->GetGraphicObjects(), VLOT_DrawRectangle, S("box"));
};

// The colour page applies to one object: the sign where there is one, else the outline, else the
// font. A symbol alone does not take a colour, so that row expects false. The other pages need
// their own kind of object and do not fall back to another.
TEST_F(PaletteApplication, TheSelectedPageDecidesWhatTheElementTakes) {
  // Taken from the freshly created element. Rows replace only the text of the object they change
  // and reuse the others from here, so a side effect on a second object fails the comparison.
  const QStringList before = Styles();
  const QString font = before[2];
  const struct {
    const char* name;
    qint32 page;
    // These switches map onto the element's Has flags, the sign type and the palette's outline
    // option. The rows fill them by position, so a new member in between would shift the values of
    // every row.
    bool sign = true, line = true, fontObj = true, symbol = true, vector = false, symbolOutline = true;
    bool result;
    QStringList styles;  // empty: unchanged
  } cases[] = {
      {"fill sign", sbsUsrFill, true, true, true, true, false, true, true,
       {S("sign 9 back ffffff color aa user 1"), before[1], font, before[3]}},
      {"fill sign without sign outline", sbsUsrFill, false, true, true, true, false, true, false, {}},
      {"line", sbsUsrLine, true, true, true, true, false, true, true,
       {before[0], S("line aa00 style 3"), font, before[3]}},
      {"line without outline", sbsUsrLine, true, false, true, true, false, true, false, {}},
      // The font takes name, size, styles and colour, not its angle.
      {"font", sbsUsrFont, true, true, true, true, false, true, true,
       {before[0], before[1], S("font Courier New 14 1111 aa0000 angle 0"), before[3]}},
      {"font without font", sbsUsrFont, true, true, false, true, false, true, false, {}},
      {"symbol with its outline", sbsUsrSymb, true, true, true, true, false, true, true,
       {before[0], before[1], font, S("symbol 7 VARDDEF outline bbbb")}},
      {"symbol without its outline", sbsUsrSymb, true, true, true, true, false, false, true,
       {before[0], before[1], font,
        S("symbol 7 VARDDEF outline %1").arg(Element->Symbol()->GetSignOutLine()->GetOutLine()->Color(), 0, 16)}},
      {"symbol without symbol", sbsUsrSymb, true, true, true, false, false, true, false, {}},
      // A brush sign takes the colour as its sign colour, a vector sign as its background.
      {"colour to a brush sign", sbsUsrColor, true, true, true, true, false, true, true,
       {S("sign %1 back ffffff color 808000 user 1").arg(Element->SignOutLine()->GetSign()->MainSignIndex()), before[1],
        font, before[3]}},
      {"colour to a vector sign", sbsUsrColor, true, true, true, true, true, true, true,
       {S("sign %1 back 808000 color 0 user 1").arg(Element->SignOutLine()->GetSign()->MainSignIndex()), before[1],
        font, before[3]}},
      {"colour to the outline", sbsUsrColor, false, true, true, true, false, true, true,
       {before[0], S("line 808000 style %1").arg(Element->OutLine()->Style()), font, before[3]}},
      {"colour to the font", sbsUsrColor, false, false, true, true, false, true, true,
       {before[0], before[1], S("font %1 %2 0000 808000 angle 0").arg(Element->Font()->FontName()).arg(
                                  Element->Font()->FontSize()),
        before[3]}},
      {"colour without style objects", sbsUsrColor, false, false, false, true, false, true, false, {}},
      {"another page", 3, true, true, true, true, false, true, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh element of the same styles for each case.
    Element->GetObjectAs<TVClass_SignOutLine>(3)->AssignClass(TVClass_SignOutLine::CreateRoot().get());
    // The objects are reset through their slots, as the previous row may have left the getters
    // answering nil.
    Element->GetObjectAs<TVClass_Line>(4)->AssignClass(TVClass_Line::CreateRoot().get());
    Element->GetObjectAs<TVClass_Font>(5)->AssignClass(TVClass_Font::CreateRoot().get());
    Element->GetObjectAs<TVClass_GraphicSymbol>(6)->AssignClass(TVClass_GraphicSymbol::CreateRoot().get());
    // Stops the test if the reset left anything behind, as the following comparisons would then
    // report the wrong row.
    ASSERT_EQ(Styles(), before);
    // The sign type is set after the comparison with the initial state. Styles() does not print
    // it, so rows that expect no change can still be compared with that state.
    Element->GetObjectAs<TVClass_SignOutLine>(3)->GetSign()->GetSignDefs()->SetSignType(c.vector ? FTVL_Vector
                                                                                                   : FTVL_Brush);
    Element->HasSign = c.sign;
    Element->HasLine = c.line;
    Element->HasFont = c.fontObj;
    Element->HasSymbol = c.symbol;
    Palette->SetAssignSymbolOutLine(c.symbolOutline);
    SetPalettePage(c.page);
    // Forgets the area collected by earlier rows, so that V4_UpdRectNew afterwards holds what this
    // one call invalidated, or stays QRect() if nothing changed.
    Graphic->ClearRectUpdNew();
    EXPECT_EQ(Element->AssignPropsFromPalette(), c.result);
    // An empty list in the row stands for no change, so a refused assignment has to leave all four
    // texts as they were.
    EXPECT_EQ(Styles(), c.styles.isEmpty() ? before : c.styles);
    // A changed element is repainted.
    EXPECT_EQ(Graphic->V4_UpdRectNew, c.result ? Element->ScreenRefreshRectangle : QRect());
  }
}

TEST_F(PaletteApplication, WithoutActivePaletteNothingChanges) {
  // A page that would change the element is selected first, so the false below is owed to the
  // missing palette and not to the page.
  SetPalettePage(sbsUsrColor);
  const QStringList before = Styles();
  ActiveUserPalette = nullptr;
  EXPECT_FALSE(Element->AssignPropsFromPalette());
  EXPECT_EQ(Styles(), before);
  // Outside the palette the colour is white, and applied as such.
  ActiveUserPalette = Palette.get();
  // The colour palette holds entries 0 and 1 here, so index 5 lies outside. The call still
  // succeeds and writes white, 0xFFFFFF, into the sign.
  SelectedPaletteEntryIndex = 5;
  EXPECT_TRUE(Element->AssignPropsFromPalette());
  EXPECT_EQ(Element->SignOutLine()->GetSign()->GetColors()->SignColor(), 0xFFFFFF);
  // An element outside a graphic is changed all the same.
  auto alone = TStyledElement::CreateRoot();
  // Back to the entry with 0x808000. With no graphic around the element there is nothing to
  // repaint, yet the call has to return true and set the colour.
  SelectedPaletteEntryIndex = 1;
  EXPECT_TRUE(alone->AssignPropsFromPalette());
  EXPECT_EQ(alone->SignOutLine()->GetSign()->GetColors()->SignColor(), 0x808000);
}

}  // namespace
