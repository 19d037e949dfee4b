// The document's lists of cross sections and site plans (the master shown first, the
// question before one that holds objects is deleted), the layer infos, and the map frame
// a site plan's frame scene draws into the document.

#include <gtest/gtest.h>

#include <QLocale>

#include "../elements/element_fixtures.h"
#include "core/shell_dialogs.h"
#include "graphics/document/graphic.h"
#include "graphics/document/site_plan_frame.h"
#include "graphics/elements/draw_line.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "graphics/sections/cross_sections.h"
#include "graphics/sections/section_layer_infos.h"
#include "graphics/sections/siteplans/site_plan.h"
#include "graphics/sections/siteplans/site_plan_objects.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/vardok_files.h"
#include "support/gui_test_main.h"
#include "support/reference_drawings.h"
#include "support/test_tree_handlers.h"

namespace {

using S = QString;

// Checks how a document's section and site plan lists describe, show and delete their items, and
// what a site plan frame draws. The lists and their master objects are reached by fixed ids in a
// document created anew for each test. Questions to the user go through a presenter that records
// the request and returns a prepared answer. The derived fixture draws the frame into the
// document's element list, and its tests then read lines and texts back from that list.
class SitePlanLists : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  // The presenter and NoUserInterface are global, and the presenter captures this fixture, so it
  // must be gone before the fixture is destroyed.
  void TearDown() override {
    SetMessageDialogPresenter(nullptr);
    NoUserInterface = true;
  }
  TVClass_Section* MasterSection() const { return Graphic->GetObjectAs<TVClass_Section>(8); }
  TVClass_SitePlan* MasterPlan() const { return Graphic->GetObjectAs<TVClass_SitePlan>(9); }
  TVClass_Sections* Sections() const { return Graphic->GetObjectAs<TVClass_Sections>(13); }
  TVClass_Siteplans* Plans() const { return Graphic->GetObjectAs<TVClass_Siteplans>(14); }
  // Answers every question with AResult and keeps what was asked.
  void Answer(TModalResult AResult) {
    // With NoUserInterface left true, a list holding placed objects refuses the deletion without
    // asking, and the presenter would record nothing.
    NoUserInterface = false;
    SetMessageDialogPresenter([this, AResult](const TMessageDialogRequest& r) {
      Asked.push_back(r);
      return qint32(AResult);
    });
  }

  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  std::vector<TMessageDialogRequest> Asked;
};

TEST_F(SitePlanLists, ALayerInfoIsNeverNameless) {
  auto infos = TVClass_SectionLayerInfos::CreateRoot();
  TVClass_SectionLayerInfo* info = infos->AddInfo(S("Sand"));
  EXPECT_EQ(info->GetUserClassName(), S("Sand"));
  // An empty name is not stored as such: it reads back as "untitled", while "Clay" stays "Clay".
  const struct {
    const char* Given;
    const char* Name;
  } cases[] = {{"Clay", "Clay"}, {"", "untitled"}};
  for (const auto& c : cases) {
    info->SetUserClassName(S(c.Given));
    EXPECT_EQ(info->SectionLayername(), S(c.Name)) << c.Given;
  }
  EXPECT_EQ(info->GetImageIndex(), 151);
  EXPECT_NE(info->SignOutLine(), nullptr);
  EXPECT_EQ(infos->GetUserClassName(), S("Grid layer"));
  EXPECT_EQ(infos->GetImageIndex(), 180);
  TCollectionOptions options;
  infos->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionFrameOption.Bits(), 1u);
  EXPECT_EQ(options.CollectionClass, TVClass_SectionLayerInfo::StaticClass());
  EXPECT_EQ(options.HintRes, 3256);
}

TEST_F(SitePlanLists, BothListsDescribeThemselves) {
  const struct {
    TV_Vardok* List;
    const char* Name;
    qint32 Image, Help;
    TV_VardokClass Item;
  } cases[] = {{Sections(), "Cross sections", 167, 7393, TVClass_Section::StaticClass()},
               {Plans(), "Site plans", 94, 7432, TVClass_SitePlan::StaticClass()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.List->GetUserClassName(), S(c.Name));
    EXPECT_EQ(c.List->GetImageIndex(), c.Image);
    c.List->InitHelp();
    EXPECT_EQ(c.List->GetHelpClassID(nullptr), c.Help);
    TCollectionOptions options;
    c.List->GetCollectionClassInfo(options);
    EXPECT_EQ(options.CollectionFrameOption.Bits(), 192u);
    EXPECT_EQ(options.CollectionFrameButton.Bits(), 13u);
    EXPECT_EQ(options.CollectionClass, c.Item);
    EXPECT_EQ(options.PropsMsg, 293);
    EXPECT_EQ(options.HintRes, 3256);
    TTV_ClipboardInfo info;
    c.List->GetClipboardInfo(c.Item, info);
    // Asked about their own item class, the lists leave the clipboard information empty.
    EXPECT_TRUE(info.ClipboardInfo.IsEmpty());
  }
}

TEST_F(SitePlanLists, TheMasterIsListedFirstButNotDeletedHere) {
  // Two sections but only one plan are added, so with the masters the lists show three and two
  // items and a mixed-up list would be noticed.
  TVClass_Section* a = Sections()->AddClassToCollection<TVClass_Section>();
  TVClass_Section* b = Sections()->AddClassToCollection<TVClass_Section>();
  TVClass_SitePlan* plan = Plans()->AddClassToCollection<TVClass_SitePlan>();
  const struct {
    TV_Vardok* List;
    std::vector<TV_Vardok*> Shown;
  } cases[] = {{Sections(), {MasterSection(), a, b}}, {Plans(), {MasterPlan(), plan}}};
  for (const auto& c : cases) {
    auto collector = TV_Vardok::CreateRoot();
    c.List->ListViewUI_AddClasses(collector.get());
    std::vector<TV_Vardok*> listed;
    // The pointers are copied out before the collector is emptied, since the comparison and the
    // SortID checks below still use the listed objects.
    for (qint32 i = 0; i < collector->Count(); ++i) listed.push_back(collector->CollectionItemClass(i));
    collector->DeleteAll();
    EXPECT_EQ(listed, c.Shown);
    // Listing also numbers the items from 1 in the order shown, so the master gets 1 and the
    // sections a and b get 2 and 3.
    for (size_t i = 0; i < c.Shown.size(); ++i) EXPECT_EQ(c.Shown[i]->SortID, qint32(i + 1));
    // Only the master at the head is barred from deletion; the item after it may go.
    EXPECT_FALSE(c.List->EnableDeleteCollectionItem(c.Shown[0]));
    EXPECT_TRUE(c.List->EnableDeleteCollectionItem(c.Shown[1]));

    TClassNodeRecorder tree;
    c.List->TreeViewUI_AddRootClassTree(&tree);
    // The recorder notes each node as parent class and child class, so the three sections give
    // three equal entries "TVClass_Sections/TVClass_Section".
    const QString node = c.List->ClassName() + u'/' + c.Shown[0]->ClassName();
    EXPECT_EQ(tree.Nodes.count(node), qsizetype(c.Shown.size()));
  }

  // Outside a document neither list shows anything.
  auto loose = TVClass_Sections::CreateRoot();
  // The loose list does hold a section, so the empty result below comes from the missing document
  // and not from an empty list.
  loose->AddClassToCollection<TVClass_Section>();
  auto collector = TV_Vardok::CreateRoot();
  loose->ListViewUI_AddClasses(collector.get());
  EXPECT_EQ(collector->Count(), 0);
  TClassNodeRecorder tree;
  loose->TreeViewUI_AddRootClassTree(&tree);
  // The list's own node is still added; just its children are missing.
  EXPECT_EQ(tree.Nodes, QStringList{S("-/TVClass_Sections")});
}

TEST_F(SitePlanLists, OneThatHoldsObjectsIsDeletedOnlyWhenConfirmed) {
  // Unplaced puts one object of type spt_none into the section. Placed adds a second one with a
  // projection, so a single placed object among unplaced ones is enough to raise the question.
  enum TFill { None, Unplaced, Placed };
  const struct {
    const char* Name;
    TFill Fill;
    bool UI;
    TModalResult Reply;
    bool Deleted, Asked;
  } cases[] = {
      {"empty", None, true, mrNo, true, false},
      {"only unplaced objects", Unplaced, true, mrNo, true, false},
      {"no user interface", Placed, false, mrYes, false, false},
      {"answered yes", Placed, true, mrYes, true, true},
      {"answered no", Placed, true, mrNo, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Asked.clear();
    // Every case starts silent, otherwise the presenter of the previous case would still answer in
    // the one without user interface.
    SetMessageDialogPresenter(nullptr);
    NoUserInterface = true;
    if (c.UI) Answer(c.Reply);
    TVClass_Section* section = Sections()->AddClassToCollection<TVClass_Section>();
    TVClass_SitePlan* plan = Plans()->AddClassToCollection<TVClass_SitePlan>();
    if (c.Fill != None) {
      section->SectionObjects()->AddClassToCollection<TVClass_SectionObject>()->SetPositionType(spt_none);
      if (c.Fill == Placed)
        section->SectionObjects()->AddClassToCollection<TVClass_SectionObject>()->SetPositionType(spt_projection);
    }
    // A site plan's objects are never unplaced: only an empty plan goes without a question.
    if (c.Fill == Placed) plan->SitePlanObjects()->AddObject(S("PRJ001"), 4);
    // The preset text shows that neither list writes a message, not even when it refuses the
    // deletion.
    QString message = S("kept");
    EXPECT_EQ(Sections()->CanDeleteCollectionItem(section, message), c.Deleted);
    EXPECT_EQ(Plans()->CanDeleteCollectionItem(plan, message), c.Fill == Unplaced ? true : c.Deleted);
    EXPECT_EQ(message, S("kept"));
    // Each list asks once about its own item, so a case that asks records two requests, the
    // section's first because Sections() is called first.
    ASSERT_EQ(Asked.size(), c.Asked ? 2u : 0u);
    if (!c.Asked) continue;
    EXPECT_EQ(Asked[0].Caption, S("Confirmation"));
    EXPECT_EQ(Asked[0].DlgType, mtConfirmation);
    EXPECT_EQ(Asked[0].Buttons, (QList<TMsgDlgBtn>{mbYes, mbNo}));
    EXPECT_EQ(Asked[0].DefaultButtonIndex, 1);
    // Three messages: a line break after the first, an empty line after the second.
    EXPECT_TRUE(Asked[0].Text.contains(S("cross-section")));
    EXPECT_TRUE(Asked[1].Text.contains(S("site-plan")));
    // The dialog wraps long lines and ends lines with CR LF.
    for (const TMessageDialogRequest& r : Asked) {
      // Carriage returns are dropped so that the patterns below can match plain line feeds.
      const QString text = QString(r.Text).remove(u'\r');
      EXPECT_TRUE(text.startsWith(S("Warning !"))) << text.toStdString();
      EXPECT_TRUE(text.contains(S("deleted.\nYou have the option"))) << text.toStdString();
      EXPECT_TRUE(text.contains(S(".\n\nDo you want to delete the"))) << text.toStdString();
    }
  }
}

TEST_F(SitePlanLists, ADeletedSectionTakesItsPlacedObjectsOffTheLineFirst) {
  TVClass_Section* section = Sections()->AddClassToCollection<TVClass_Section>();
  auto* object = section->SectionObjects()->AddClassToCollection<TVClass_SectionObject>();
  object->SetPositionType(spt_direct);
  bool removed = false;
  // The hook only prepares the deletion: it sets the object from spt_direct to spt_none and leaves
  // the flag false, so the section and its object still exist and can be read afterwards.
  Sections()->BeforeDeleteCollectionItem(section, removed);
  EXPECT_EQ(object->PositionType(), spt_none);
  EXPECT_FALSE(removed);
}

// The frame scene of a site plan in a document, drawn over RE 1000 .. 2500 and
// HE 5000 .. 5600 at 1 : 5000 (one coordinate unit two page units) on a map area at
// (300, 300).
class SitePlanFrameScene : public SitePlanLists {
 protected:
  void SetUp() override {
    // The default scenes must be created before scene 0 is fetched, because the frame under test
    // is that scene's object.
    MasterPlan()->SitePlanScenes()->CheckDefaultScenes();
    Frame = dynamic_cast<TVClass_SitePlanFrame*>(MasterPlan()->SitePlanScenes()->Scene(0)->SceneObject());
    ASSERT_NE(Frame, nullptr);
    // A step of 500 puts the eastings 1500 and 2000 and the northing 5500 inside the default
    // range, with 1000, 2500 and 5000 on its edges.
    Frame->Grid()->SetGridStep(500);
  }
  // The map area follows from the range at two page units per coordinate unit: the defaults give
  // (2500 - 1000) * 2 = 3000 wide and (5600 - 5000) * 2 = 1200 high. The upper northing is always
  // 5600. The list is emptied first so that it holds the elements of one drawing only.
  void Draw(double AMinHE = 5000, bool ASouthern = false, double AMinRE = 1000, double AMaxRE = 2500) {
    List()->FreeAll();
    Frame->GetElementList(List(), 1, AMinRE, AMaxRE, AMinHE, 5600, 5000, 1, ASouthern, 300, 300,
                          qint32((AMaxRE - AMinRE) * 2), qint32((5600 - AMinHE) * 2), 40, 40);
  }
  TVClass_GraphicObjects* List() const { return Graphic->GetGraphicObjects(); }
  template <class T>
  std::vector<T*> Of() const {
    std::vector<T*> found;
    for (qint32 i = 0; i < List()->Count(); ++i)
      if (auto* e = dynamic_cast<T*>(List()->Element(i))) found.push_back(e);
    return found;
  }
  // The grid lines (drawn inside the map area, not ticks or borders) across or along.
  std::vector<qint32> GridLines(bool AVertical) const {
    std::vector<qint32> at;
    for (const TVClass_DrawLine* l : Of<TVClass_DrawLine>()) {
      const TVClass_GraphicBasic* b = l->Basic();
      if (AVertical && b->YWide() == 1200 && b->YPos() == 300) at.push_back(b->XPos());
      if (!AVertical && b->XWide() == 3000 && b->XPos() == 300) at.push_back(b->YPos());
    }
    return at;
  }
  QStringList Texts() const {
    QStringList texts;
    for (const TVClass_DrawText* t : Of<TVClass_DrawText>()) texts << t->TextParams()->Text();
    return texts;
  }
  TVClass_SitePlanFrame* Frame = nullptr;
};

TEST_F(SitePlanFrameScene, GridLinesInsideAndTextsOnTheRangeAroundTheMap) {
  Draw();
  // Eastings 1500 and 2000 inside; northing 5500 only (5000 lies on the border).
  EXPECT_EQ(GridLines(true), (std::vector<qint32>{300 + 1000, 300 + 2000}));
  // Page positions count downwards while northings count upwards: 5500 is 1000 page units above
  // the lower edge at 1500, hence 500.
  EXPECT_EQ(GridLines(false), (std::vector<qint32>{300 + 1200 - 1000}));
  // Left and right at 5000 and 5500, then top and bottom at 1000 to 2500.
  EXPECT_EQ(Texts(), (QStringList{S("5000"), S("5000"), S("5500"), S("5500"), S("1000"), S("1000"), S("1500"),
                                  S("1500"), S("2000"), S("2000"), S("2500"), S("2500")}));
  QList<qint32> aligns;
  // Only the low byte of the alignment is compared.
  for (const TVClass_DrawText* t : Of<TVClass_DrawText>()) aligns << (t->Font()->TextAlign() & 0xFF);
  // The lowest northing's pair differs from the pair above by 8 on both sides, and left differs
  // from right by 2.
  EXPECT_EQ(aligns.mid(0, 4), (QList<qint32>{10, 8, 2, 0}));
  // Of the pair at easting 1000 the top text comes first, with 14 against 6 at the bottom.
  EXPECT_EQ(aligns.mid(4, 2), (QList<qint32>{14, 6}));
}

TEST_F(SitePlanFrameScene, Variants) {
  const struct {
    const char* Name;
    double MinHE;
    bool Southern;
    bool UseStepCount;
    qint16 StepCount;
    quint8 Decimals;
    double MinRE, MaxRE;
    QStringList LeftTexts;  // the left texts, bottom up
    // A value of -1 skips the check, here and for Lines.
    qint32 FirstAlign;
    // The sums are borders, then inner lines and ticks of the northings, then the same for the
    // eastings. For the first case that is 4 borders, 1 line at 5500 with 2 ticks, 2 lines at 1500
    // and 2000, and 8 ticks for four eastings: 17.
    qint32 Lines;
  } cases[] = {
      // 5000 lies below the range: the lowest text is the second candidate, aligned to its top.
      {"first candidate outside", 5050, false, false, 5, 0, 1000, 2500, {S("5500")}, 2, 4 + 1 + 2 + 2 + 8},
      {"southern hemisphere", 5000, true, false, 5, 0, 1000, 2500, {S("5600"), S("5100")}, 10, 4 + 1 + 4 + 2 + 8},
      {"two decimals", 5000, false, false, 5, 2, 1000, 2500, {S("5000.00"), S("5500.00")}, 10, 4 + 1 + 4 + 2 + 8},
      // min(round(1500 / 5), round(600 / 5)) = 120: northings 4920 .. 5640 give 5040 .. 5520 in range.
      {"step count", 5000, false, true, 5, 0, 1000, 2500,
       {S("5040"), S("5160"), S("5280"), S("5400"), S("5520")}, 2, -1},
      {"step count 0: borders only", 5000, false, true, 0, 0, 1000, 2500, {}, -1, 4},
      // 60000 eastings at step 100 are 600 steps: none of them; northings 5000 .. 5600 all.
      {"too many steps", 5000, false, false, 5, 0, 0, 60000,
       {S("5000"), S("5100"), S("5200"), S("5300"), S("5400"), S("5500"), S("5600")}, 10, 4 + 5 + 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The frame is shared by all rows, so each one sets every grid property anew instead of
    // inheriting the previous row's.
    Frame->Grid()->SetUseStepCount(c.UseStepCount);
    Frame->Grid()->SetStepCount(c.StepCount);
    Frame->Grid()->SetGridStep(c.MaxRE > 10000 ? 100 : 500);
    Frame->GridText()->SetTextDecimals(c.Decimals);
    Draw(c.MinHE, c.Southern, c.MinRE, c.MaxRE);
    QStringList left;
    const QStringList texts = Texts();
    // Northing texts come first in the list, as left and right pairs, so two expected left texts
    // mean that the first four entries are looked at and the eastings after them are not.
    const qint32 northings = qint32(c.LeftTexts.size()) * 2;
    // Every other text is a left one; the decimal separator is the user's.
    for (qint32 i = 0; i < northings && i < texts.size(); i += 2)
      left << QString(texts[i]).replace(QLocale().decimalPoint(), S("."));
    EXPECT_EQ(left, c.LeftTexts);
    if (c.FirstAlign >= 0 && !Of<TVClass_DrawText>().empty()) {
      EXPECT_EQ(Of<TVClass_DrawText>()[0]->Font()->TextAlign() & 0xFF, c.FirstAlign); }
    if (c.Lines >= 0) { EXPECT_EQ(qint32(Of<TVClass_DrawLine>().size()), c.Lines); }
  }
}

TEST_F(SitePlanFrameScene, NegativeNorthingsStartAtTheTruncatedStep) {
  Frame->Grid()->SetGridStep(100);
  List()->FreeAll();
  // -250 / 100 = -2.5 is cut to -2, so the first candidate is -200; rounding down would start at
  // -300. Zero lies on the upper border and still gets its texts.
  Frame->GetElementList(List(), 1, 0, 100, -250, 0, 5000, 1, false, 300, 300, 200, 500, 0, 0);
  // u = -200: -200 and -100 inside, 0 on the border.
  EXPECT_EQ(Texts().mid(0, 6), (QStringList{S("-200"), S("-200"), S("-100"), S("-100"), S("0"), S("0")}));
}

TEST_F(SitePlanFrameScene, OutsideADocumentOrAtScaleZeroNothingIsAdded) {
  auto loose = TVClass_SitePlanFrame::CreateRoot();
  auto list = TVClass_GraphicObjects::CreateRoot();
  // The range and scale are valid, so the missing document alone keeps the list empty.
  loose->GetElementList(list.get(), 1, 1000, 2500, 5000, 5600, 5000, 1, false, 0, 0, 3000, 1200, 0, 0);
  EXPECT_EQ(list->Count(), 0);
  // The list is cleared so that a count of 0 proves the call with scale 0 added nothing.
  List()->FreeAll();
  Frame->GetElementList(List(), 1, 1000, 2500, 5000, 5600, 0, 1, false, 0, 0, 3000, 1200, 0, 0);
  EXPECT_EQ(List()->Count(), 0);
  // Help and editor: a site plan's frame is not a map layout's.
  Frame->InitHelp();
  EXPECT_EQ(Frame->GetHelpClassID(nullptr), 7460);
  EXPECT_EQ(Frame->GetFrameClass(nullptr), TVClass_SitePlanFrame::StaticClass());
  EXPECT_EQ(Frame->Grid()->GetUserClassName(), S("Grid"));
  EXPECT_EQ(Frame->Borders()->GetUserClassName(), S("Outline"));
  EXPECT_EQ(Frame->GridText()->GetUserClassName(), S("Text"));
}

TEST_F(SitePlanFrameScene, ReferencePicture) {
  Frame->GridText()->SetPVBoolean(12, true);  // left texts turned
  Draw();
  const auto draw = [&](TVDeviceContext& ADC, const TWO_System& AWorld) {
    TVL_DrawOptions options;
    InitDrawOptions(Graphic->ActLayer(), options);
    options.OutDest = VLDT_Printer;
    options.DrawGroup = false;
    // The clip area is the whole picture: the map of 3000 by 1200 with 300 left free on every side
    // gives 3600 by 1800.
    options.ClipRect = QRect(0, 0, 3600, 1800);
    List()->DrawAll(&ADC, nullptr, AWorld, options);
  };
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(QSize(3600, 1800), draw, "site_plan_frame", 0.002));
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
