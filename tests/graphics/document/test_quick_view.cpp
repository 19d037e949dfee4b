// The quick view of a layout: the settings it offers, filled from its elements and
// pushed back into them, selector contents in texts, the thumbnail and the right-click
// information of an element.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include "framework/classes/vardok_rtf.h"
#include "graphics/document/draw_var_text.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/picture.h"
#include "graphics/elements/element_data.h"
#include "graphics/elements/element_fixtures.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/quick_view_class.h"
#include "graphics/elements/quick_view_config.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/elements/quick_view_text_settings.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "drawing/palettes.h"
#include "drawing/sign_outline.h"
#include "framework/persistent/string_list.h"
#include "support/gui_test_main.h"

// A frame member that uses selectors: it offers them and records the values it is handed.
class TSelectorMember : public TTestElement {
  VARDOK_CLASS(TSelectorMember, TTestElement)

 public:
  // Fills two parallel lists: the name at an index belongs to the selector at the same index. The
  // pointers are borrowed, the member keeps ownership.
  void QView_CollectQVSelectors(QStringList& ANames, QList<TV_Vardok*>& ASelectors) const override {
    for (const auto& s : Selectors) {
      ANames << s->GetPVString(1);
      ASelectors << s.get();
    }
  }
  bool QView_SelectorParamChange(TV_Vardok* ASelector) override {
    // A selector of another class leaves config null and is recorded as an empty string, so Handed
    // still shows that a call took place. A selection setting is recorded as name=value, for
    // example ZONE=C.
    const auto* config = dynamic_cast<const TVClass_QVC_SelectionSelElement*>(ASelector);
    Handed << (config ? config->SelectorName() + u'=' + config->Param() : QString());
    return true;
  }
  // Owns the selectors whose plain pointers QView_CollectQVSelectors gives out; removing an entry
  // here leaves such pointers dangling.
  std::vector<std::unique_ptr<TV_Vardok>> Selectors;
  QStringList Handed;
};
VARDOK_IMPLEMENT_CLASS(TSelectorMember, TTestElement, 0)

// A selector as the query model keeps one: its name (1) and the value it stands for (3).
class TTestSelector : public TV_Vardok {
  VARDOK_CLASS(TTestSelector, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    // The numbers 1 and 3 are the ones used by the GetPVString and SetPVString calls in these
    // tests and by the class table below, so they have to change together.
    InitProperty<TV_PropertyString>(1);
    InitProperty<TV_PropertyString>(3);
  }
};
VARDOK_IMPLEMENT_CLASS(TTestSelector, TV_Vardok, 0, {1, "Name", "TV_PropertyString"}, {3, "Value", "TV_PropertyString"})

namespace {

// Gives each test its own layout, font and palettes, and a predictable service for selector
// contents. A test usually names setting classes with Offer, lets QView_RefreshClasses turn them
// into settings, reads or changes these through Settings, and pushes them back with
// QView_AllParamsToGraphic.
class QuickView : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    CreateGlobalPalettes();
    Graphic = TVClass_Graphic::CreateRoot();
    Graphic->SetIsLayout(true);
    Font = TVClass_Font::CreateRoot();
    Font->SetFontSize(10);
    // The service is shared by the whole process, so the old one is kept before it is overwritten
    // and TearDown puts it back; otherwise later tests would run with the function below.
    OldSelectorContent = ElementDataServices().SelectorContentText;
    // The value and the option, so that the walk shows what it handed over.
    ElementDataServices().SelectorContentText = [](const TV_Vardok* ASelector, const QString& AOption) {
      // Property 3 is the selector's value. A value A gives "A" without an option and "A/R" with
      // the option R, so the expected texts show both what was found and which option arrived.
      return ASelector->GetPVString(3) + (AOption.isEmpty() ? QString() : u'/' + AOption);
    };
  }
  void TearDown() override {
    ElementDataServices().SelectorContentText = OldSelectorContent;
    FreeGlobalPalettes();
  }

  // The layout must carry its quick-view configuration as property 10, since the result is used
  // directly.
  TVClass_GraphicQVClasses* Offered() const {
    return Graphic->GetObjectAs<TVClass_GraphicQVConfig>(10)->GraphicQVClasses();
  }
  // Records only the class id. Whether a setting comes of it is decided by QView_RefreshClasses,
  // so a test has to refresh before it looks into Settings.
  void Offer(quint16 AClassID) const {
    Offered()->AddClassToCollection<TVClass_GraphicQVClass>()->SetQVClassID(AClassID);
  }
  TVClass_QVConfigs* Settings() const { return Offered()->QVConfigs(); }
  TVClass_DrawVarText* AddText(const QString& AText) {
    auto* t = Graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawVarText>();
    t->SetProperties(500, 400, 1, AText, 0, Font.get(), nullptr);
    // The tests read and change the text through TextParams, so it is set there as well.
    t->TextParams()->SetText(AText);
    return t;
  }
  // A single-object frame with one member offering the selectors (name, value).
  TSelectorMember* AddSelectorFrame(const QList<QPair<QString, QString>>& ASelectors) {
    auto* frame = AddKind<TVClass_GraphicGroup>(Graphic->GetGraphicObjects(), VLOT_SObjectFrame,
                                                QStringLiteral("frame"), QRect(0, 0, 1000, 1000));
    // The member goes into the frame's own objects and not into the layout's, so its selectors are
    // found only by a walk that enters the frame.
    auto* member = AddKind<TSelectorMember>(frame->GroupObjects(), VLOT_DrawRectangle, QStringLiteral("member"),
                                            QRect(0, 0, 100, 100));
    for (const auto& s : ASelectors) {
      auto selector = TTestSelector::CreateRoot();
      selector->SetPVString(1, s.first);
      selector->SetPVString(3, s.second);
      // The member takes over ownership and the local pointer is empty afterwards, so name and
      // value are set before this step.
      member->Selectors.push_back(std::move(selector));
    }
    return member;
  }
  TVClass_StringList* ExtParameters() const { return Graphic->GetGraphicExtConfig()->GetGraphicExtParameters(); }

  std::unique_ptr<TVClass_Graphic> Graphic;
  std::unique_ptr<TVClass_Font> Font;
  decltype(TElementDataServices::SelectorContentText) OldSelectorContent = nullptr;
};

}  // namespace

TEST_F(QuickView, OnlySettingsTheLayoutServesAreOffered) {
  // The number behind the @ is what fills the page setting: 12 here, read back as StartNumber
  // below.
  AddText(QStringLiteral("Page $%PRNBLATT@12$ of 20"));
  Offer(65000);  // no class of that id
  Offer(TVClass_QVC_Coordinates::StaticClass()->ClassID);  // only with the geothermal evaluation
  Offer(TVClass_QVC_Layers::StaticClass()->ClassID);       // no quick-view layer
  Offer(TVClass_QVC_PrintPageStartNumber::StaticClass()->ClassID);
  Graphic->QView_RefreshClasses();
  // Four ids were offered and one is left. Ids that give no setting leave no gap, so the page
  // number stands at index 0 although it was offered last.
  ASSERT_EQ(Settings()->Count(), 1);
  auto* page = dynamic_cast<TVClass_QVC_PrintPageStartNumber*>(Settings()->CollectionItemClass(0));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->StartNumber(), 12);

  // A quick-view layer and the geothermal switch bring the other two in.
  Graphic->GetGraphicLayers()->GetLayers()->ByNumber(1)->SetQuickSetting(true);
  ExtParameters()->SetValue(QStringLiteral("SpecialFunction"), QStringLiteral("WelmGeothermie"));
  // The coordinates are kept as text with a decimal point and reach the setting as numbers,
  // "3500.5" as 3500.5.
  ExtParameters()->SetValue(QStringLiteral("SearchX"), QStringLiteral("3500.5"));
  ExtParameters()->SetValue(QStringLiteral("SearchY"), QStringLiteral("5800"));
  Graphic->QView_RefreshClasses();
  // The unknown id 65000 still gives nothing. The settings follow the order of the offers, so the
  // coordinates now take index 0 and the layers index 1, and a setting must not be looked up by an
  // index from before the refresh.
  ASSERT_EQ(Settings()->Count(), 3);
  // The handler depends on the setting: the layout answers for the coordinates itself, its layers
  // object for the layers.
  EXPECT_EQ(Graphic->QView_GetQVClassHandler(Settings()->CollectionItemClass(0)), Graphic.get());
  EXPECT_EQ(Graphic->QView_GetQVClassHandler(Settings()->CollectionItemClass(1)), Graphic->GetGraphicLayers());
  auto* point = dynamic_cast<TVClass_QVC_Coordinates*>(Settings()->CollectionItemClass(0));
  ASSERT_NE(point, nullptr);
  EXPECT_DOUBLE_EQ(point->X(), 3500.5);
  EXPECT_DOUBLE_EQ(point->Y(), 5800);
}

TEST_F(QuickView, ALoadedLayoutOffersItsSettingsFilled) {
  AddText(QStringLiteral("Page $%PRNBLATT@12$ of 20"));
  Offer(TVClass_QVC_PrintPageStartNumber::StaticClass()->ClassID);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("offer.VLO"));
  // Nothing was refreshed before saving, so the filled setting found after loading is the work of
  // LoadFromFileExt.
  Graphic->SaveToFile(file);
  auto loaded = TVClass_Graphic::CreateRoot();
  loaded->LoadFromFileExt(file);
  const TVClass_QVConfigs* settings =
      loaded->GetObjectAs<TVClass_GraphicQVConfig>(10)->GraphicQVClasses()->QVConfigs();
  ASSERT_EQ(settings->Count(), 1);
  EXPECT_EQ(dynamic_cast<const TVClass_QVC_PrintPageStartNumber*>(settings->CollectionItemClass(0))->StartNumber(), 12);
}

TEST_F(QuickView, ChangedSettingsGoBackIntoTheLayout) {
  TVClass_DrawVarText* text = AddText(QStringLiteral("Page $%PRNBLATT@12$ of 20"));
  Offer(TVClass_QVC_PrintPageStartNumber::StaticClass()->ClassID);
  Offer(TVClass_QVC_Coordinates::StaticClass()->ClassID);
  // Written in capitals here and in mixed case in the first test; the coordinates are offered both
  // times, so case does not matter for this value.
  ExtParameters()->SetValue(QStringLiteral("SpecialFunction"), QStringLiteral("WELMGEOTHERMIE"));
  Graphic->QView_RefreshClasses();
  ASSERT_EQ(Settings()->Count(), 2);
  auto* page = dynamic_cast<TVClass_QVC_PrintPageStartNumber*>(Settings()->CollectionItemClass(0));
  auto* point = dynamic_cast<TVClass_QVC_Coordinates*>(Settings()->CollectionItemClass(1));
  // A setter changes the setting object alone. The text in the layout keeps its 12 until
  // QView_AllParamsToGraphic runs, which the checks before and after that call show.
  page->SetStartNumber(3);
  point->SetX(12.25);
  point->SetY(-4);

  // The new-page action only clears the changed mark.
  Graphic->IsBadGraph = true;
  Graphic->QView_DoPropChange(page, 263);
  EXPECT_FALSE(Graphic->IsBadGraph);
  EXPECT_EQ(text->TextParams()->Text(), QStringLiteral("Page $%PRNBLATT@12$ of 20"));

  Graphic->QView_AllParamsToGraphic();
  // Just the number behind the @ is exchanged, 12 for 3; the reference itself and "of 20" stay as
  // they were.
  EXPECT_EQ(text->TextParams()->Text(), QStringLiteral("Page $%PRNBLATT@3$ of 20"));
  EXPECT_EQ(ExtParameters()->GetValue(QStringLiteral("SearchX")), QStringLiteral("12.25"));
  EXPECT_EQ(ExtParameters()->GetValue(QStringLiteral("SearchY")), QStringLiteral("-4"));
}

TEST_F(QuickView, SelectorsOfTheFramesAreHandedTheirParameter) {
  // Zone appears twice with different values, to show which of two selectors with the same name is
  // used.
  TSelectorMember* member = AddSelectorFrame({{QStringLiteral("Zone"), QStringLiteral("A")},
                                              {QStringLiteral("depth"), QStringLiteral("12")},
                                              {QStringLiteral("Zone"), QStringLiteral("B")}});
  Offer(TVClass_QVC_SelectionSelElement::StaticClass()->ClassID);
  Graphic->QView_RefreshClasses();
  ASSERT_EQ(Settings()->Count(), 0) << "the test member answers no handler question";

  // The selection setting made by hand, as a request's entries reach it.
  auto* selection = Settings()->AddClassToCollection<TVClass_QVC_SelectionSelElement>();
  selection->SetSelectorName(QStringLiteral("ZONE"));
  selection->SetParam(QStringLiteral("C"));
  QStringList names;
  Graphic->QView_GetQVSelectorNames(selection, names);
  // The second Zone is dropped, and the names stay in the order and spelling in which the member
  // gave them.
  EXPECT_EQ(names, (QStringList{QStringLiteral("Zone"), QStringLiteral("depth")}));
  ASSERT_NE(selection->SelectorInstance, nullptr);
  // ZONE matches Zone regardless of case, and the first match wins: the instance holds A, not B.
  EXPECT_EQ(selection->SelectorInstance->GetPVString(3), QStringLiteral("A"));
  EXPECT_EQ(Graphic->QView_GetSelectorByName(QStringLiteral("Depth")), member->Selectors[1].get());
  EXPECT_EQ(Graphic->QView_GetSelectorByName(QStringLiteral("none")), nullptr);

  Graphic->QView_AllParamsToGraphic();
  // One call is recorded although two selectors are called Zone. It carries the setting's own
  // spelling and its new value C, not the name or value of the selector.
  EXPECT_EQ(member->Handed, QStringList{QStringLiteral("ZONE=C")});
}

TEST_F(QuickView, SelectorContentInTexts) {
  // Starts as true so that the check for false proves that the call writes the flag itself.
  bool replaced = true;
  EXPECT_EQ(Graphic->QView_ReplaceSelectorContent(QStringLiteral("$%SELECTORCONTENT:Zone$"), false, replaced),
            QStringLiteral("$%SELECTORCONTENT:Zone$"));
  EXPECT_FALSE(replaced) << "without a selection setting nothing is replaced";

  AddSelectorFrame({{QStringLiteral("Zone"), QStringLiteral("A")}, {QStringLiteral("depth"), QStringLiteral("12")}});
  // The setting has neither a name nor a parameter. Its presence in the list is enough to turn
  // replacing on, and no refresh is needed.
  Settings()->AddClassToCollection<TVClass_QVC_SelectionSelElement>();
  // Replaced tells whether at least one reference was exchanged, not whether all were. In the
  // third case the first Zone becomes A, the unknown x stops the walk and the last Zone stays as
  // text, yet the flag is true.
  const struct {
    const char* What;
    QString Text, Result;
    bool Replaced;
  } cases[] = {
      {"a reference", "Zone $%SELECTORCONTENT:Zone$.", "Zone A.", true},
      {"the keyword in any case, with options", "$%selectorcontent:zone@R$ $%SelectorContent:DEPTH@C$", "A/R 12/C",
       true},
      {"an unknown selector ends the walk", "$%SELECTORCONTENT:Zone$ $%SELECTORCONTENT:x$ $%SELECTORCONTENT:Zone$",
       "A $%SELECTORCONTENT:x$ $%SELECTORCONTENT:Zone$", true},
      {"no closing dollar", "$%SELECTORCONTENT:Zone", "$%SELECTORCONTENT:Zone", false},
      {"references side by side", "$%SELECTORCONTENT:Zone$$%SELECTORCONTENT:depth$", "A12",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // The flag variable is shared by all cases. The one without a closing dollar follows a case
    // that left it true, so its false has to be set by this call.
    EXPECT_EQ(Graphic->QView_ReplaceSelectorContent(c.Text, false, replaced), c.Result);
    EXPECT_EQ(replaced, c.Replaced);
  }

  // In rich text the replacement takes the formatting of the reference.
  const QString rtf = QStringLiteral("{\\rtf1\\ansi Zone {\\b $%SELECTORCONTENT:Zone$} end}");
  const QString result = Graphic->QView_ReplaceSelectorContent(rtf, true, replaced);
  EXPECT_TRUE(replaced);
  EXPECT_EQ(RTFToPlainText(result, false), QStringLiteral("Zone A end"));
  TVardokRTF holder;
  holder.SetRTFString(result);
  const qint32 at = holder.FindText(QStringLiteral("A"), 0, rtfso_MatchCase);
  ASSERT_GE(at, 0);
  QTextCursor cursor(holder.Document());
  // A cursor reports the format of the character before it. In "Zone A end" the A is at 5, so the
  // cursor has to stand at 6; at 5 it would report the space, which is not bold.
  cursor.setPosition(at + 1);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(QuickView, VariableTextsWithSelectorContentAreCalculatedAgain) {
  AddSelectorFrame({{QStringLiteral("Zone"), QStringLiteral("A")}});
  Settings()->AddClassToCollection<TVClass_QVC_SelectionSelElement>();
  TVClass_DrawVarText* zone = AddText(QStringLiteral("Zone $%SELECTORCONTENT:Zone$"));
  TVClass_DrawVarText* plain = AddText(QStringLiteral("Zone"));
  // The first calculation sets HasSelectorContent and OutPutText, so it must come before both the
  // flag checks and the change of the texts.
  zone->CalcDraw();
  plain->CalcDraw();
  EXPECT_TRUE(zone->HasSelectorContent);
  EXPECT_FALSE(plain->HasSelectorContent);
  zone->TextParams()->SetText(QStringLiteral("Zone $%SELECTORCONTENT:Zone$ now"));
  // Both texts are changed without being calculated, so the outputs below show which of the two
  // was calculated again.
  plain->TextParams()->SetText(QStringLiteral("changed"));
  Graphic->CALC_SelectorContentTextElements();
  // The reference is still in the output as written; what counts is that the added word "now" has
  // arrived.
  EXPECT_EQ(zone->OutPutText, QStringLiteral("Zone $%SELECTORCONTENT:Zone$ now"));
  EXPECT_EQ(plain->OutPutText, QStringLiteral("Zone")) << "a text without selector content stays";
}

TEST_F(QuickView, ThumbnailsFitThePageIntoTheirBox) {
  const struct {
    qint32 Width, Height;
    // The upright page comes out 200 high, the wide one 235 wide. The other side is slightly
    // larger than the bare page proportion: 200 * 2100 / 2970 would be about 141 instead of 144,
    // and 235 * 2100 / 2970 about 166 instead of 169.
    QSize Thumb;
  } cases[] = {{2100, 2970, QSize(144, 200)}, {2970, 2100, QSize(235, 169)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Width);
    Graphic->GetGraphicPageClass()->GetPageParams()->SetPageSizeX(c.Width);
    Graphic->GetGraphicPageClass()->GetPageParams()->SetPageSizeY(c.Height);
    Graphic->QView_CreateThumb();
    EXPECT_EQ(Graphic->ThumbBitmap.size(), c.Thumb);
    EXPECT_EQ(Graphic->ThumbBitmap.format(), QImage::Format_RGB888);
  }
}

TEST_F(QuickView, TheThumbnailShowsThePageAndIsStoredWithTheLayout) {
  auto fill = TVClass_SignOutLine::CreateRoot();
  // The layout's colours have red in the lowest byte, while a QImage pixel has it above green and
  // blue. 0x0000FF here is therefore the 0xFF0000 checked below.
  fill->SetSolidSingleColor(0x0000FF);
  // 1485 is half of the page height 2970, so the colour changes near row 100 of the 200 thumbnail
  // rows; the samples at rows 50 and 150 lie well away from that edge.
  Graphic->OBJECTS_AddRectangle(Graphic->GetGraphicObjects(), 0, 0, 2100, 1485, 1, fill.get());
  // One call both marks the layout as a quick layout and draws ThumbBitmap.
  Graphic->QView_PrepareGraphic();
  EXPECT_TRUE(Graphic->IsQuickLayout());
  const QImage drawn = Graphic->ThumbBitmap;
  ASSERT_EQ(drawn.size(), QSize(144, 200));
  // Red over the upper half of the page, the paper below, the margin outside it.
  EXPECT_EQ(drawn.pixel(72, 50) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(drawn.pixel(72, 150) & 0xFFFFFF, 0xFFFFFFu);
  // Drawing the thumbnail does not store it. That takes QView_MakeStoredThumb, which has to run
  // before SaveToFile for the picture to be in the file.
  EXPECT_FALSE(Graphic->QView_HasStoredThumbNeeded());

  Graphic->QView_MakeStoredThumb();
  ASSERT_TRUE(Graphic->QView_HasStoredThumbNeeded());
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("quick.VLO"));
  Graphic->SaveToFile(file);
  auto loaded = TVClass_Graphic::CreateRoot();
  loaded->LoadFromFileExt(file);
  ASSERT_TRUE(loaded->QView_HasStoredThumbNeeded());
  // Taken from the stored PNG, not drawn: the loaded layout's elements are gone.
  loaded->GetGraphicObjects()->FreeAll();
  const QImage stored = loaded->QView_ThumbNeeded();
  ASSERT_EQ(stored.size(), drawn.size());
  EXPECT_EQ(stored.pixel(72, 50) & 0xFFFFFF, 0xFF0000u);

  loaded->QView_ClearThumbFull();
  EXPECT_FALSE(loaded->QView_HasStoredThumbNeeded());
  // With the stored picture cleared, the thumbnail is drawn from the layout, whose elements have
  // been freed, so the spot that was red is now white.
  EXPECT_EQ(loaded->QView_ThumbNeeded().pixel(72, 50) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(QuickView, RightInfoTakesTheElementUnderTheMouse) {
  // The box covers 100 to 300 in both directions and the other element 1000 to 1200, so the point
  // 150, 150 hits the box and 600, 600 hits neither.
  auto* element = AddKind<TTestElement>(Graphic->GetGraphicObjects(), VLOT_DrawRectangle, QStringLiteral("box"),
                                        QRect(100, 100, 200, 200));
  auto* selected = AddKind<TTestElement>(Graphic->GetGraphicObjects(), VLOT_DrawRectangle, QStringLiteral("other"),
                                         QRect(1000, 1000, 200, 200));
  Graphic->CalcAllDraw();
  // One device pixel is one page unit.
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  TVL_RightInfo info;
  EXPECT_TRUE(Graphic->G4_RightInfoOK(world, QPoint(150, 150), info));
  EXPECT_EQ(info.Element, element);
  EXPECT_EQ(info.Parameter, -1);
  EXPECT_FALSE(Graphic->G4_RightInfoOK(world, QPoint(600, 600), info));
  // info still held the box from the call before, so null here proves that a miss clears the old
  // result.
  EXPECT_EQ(info.Element, nullptr);

  // The editor's selected element answers first, except in a quick layout.
  Graphic->G4_SelectedElement = selected;
  EXPECT_TRUE(Graphic->G4_RightInfoOK(world, QPoint(150, 150), info));
  // The point lies inside the box, far from the selected element, so the answer comes from the
  // selection and not from the position.
  EXPECT_EQ(info.Element, selected);
  Graphic->SetIsQuickLayout(true);
  EXPECT_TRUE(Graphic->G4_RightInfoOK(world, QPoint(150, 150), info));
  // The selection is still set; only the quick-layout mark has changed, and the position decides
  // again.
  EXPECT_EQ(info.Element, element);
  EXPECT_FALSE(Graphic->GetGraphicLayers()->UseAllLayers()) << "the layer setting comes back";
}

// Fonts and text documents in Qt need a GUI application object, so the program has its own main
// and hands control to RunGuiTests.
int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
