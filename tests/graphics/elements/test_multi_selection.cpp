// A selection of several elements: which group commands it allows, its enclosing
// rectangle, its common layer and anchoring all of it at once.

#include <gtest/gtest.h>

#include "element_fixtures.h"
#include "graphics/elements/draw_line.h"
#include "graphics/elements/draw_rectangle.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/multi_selection.h"

namespace {

// Checks what a selection of several elements reports about its members and does to them together.
// The fixture holds a graphic with three layers and a separate selection object. Rectangle and
// Group create elements in the graphic, Select adds pointers to them to the selection, and the
// tests then query the selection. The elements stay in the graphic's lists, so the graphic has to
// outlive any use of the selection's pointers.
class MultiSelection : public ::testing::Test {
 public:
  static void SetUpTestSuite() { InitElementTests(); }
  // Some tests call this again in their body to start over with an empty graphic and selection.
  // Element pointers obtained before such a call must not be used after it.
  void SetUp() override {
    Graphic = TVClass_Graphic::CreateRoot();
    TVClass_Layers* layers = Graphic->GetGraphicLayers()->GetLayers();
    layers->AddNewLayer(QStringLiteral("Second"));  // number 2
    layers->AddNewLayer(QStringLiteral("Third"));   // number 3
    layers->CreateVisTab();
    Selection = TVClass_MultiSelectedObjects::CreateRoot();
  }
  TVClass_GraphicObjects* List() const { return Graphic->GetGraphicObjects(); }
  // Without AList the rectangle goes into the page's own list; Group passes its member list
  // instead.
  TVClass_DrawRectangle* Rectangle(QRect R, quint8 ALayer = 1, TVClass_GraphicObjects* AList = nullptr) {
    auto* r = (AList ? AList : List())->AddClassToCollection<TVClass_DrawRectangle>();
    r->SetElementRectangle(R);
    r->Basic()->SetLayer(ALayer);
    return r;
  }
  // A group of the kind (a plain group, or an object frame of kind 28 or 48) with one rectangle.
  TVClass_GraphicGroup* Group(quint8 AKind, QRect R) {
    auto* g = List()->AddClassToCollection<TVClass_GraphicGroup>();
    // All three kinds share one C++ class, and only this number tells them apart.
    g->Basic()->SetIdent(AKind);
    g->SetElementRectangle(R);
    // The member is inset by 10 on every side: a group of {0, 0, 100, 100} holds a rectangle of
    // {10, 10, 80, 80}.
    Rectangle(R.adjusted(10, 10, -10, -10), 1, g->GroupObjects());
    return g;
  }
  // Adds to what is already selected and clears nothing.
  void Select(std::initializer_list<TVClass_GraphicElementar*> AElements) {
    for (TVClass_GraphicElementar* e : AElements) Selection->SelectedObjects().Insert(e);
  }
  // Declared before Selection, so it is destroyed after it.
  std::unique_ptr<TVClass_Graphic> Graphic;
  std::unique_ptr<TVClass_MultiSelectedObjects> Selection;
};

// Each flag is followed by the count that the same query returns. The cases fill this by position,
// so the order of the fields must not change.
struct TAnswers {
  bool Create;
  qint32 CreateC;
  bool Destroy;
  qint32 DestroyC;
  bool Disable;
  qint32 DisableC;
  bool Enable;
  qint32 EnableC;
  bool Join;
  qint32 JoinC;
  bool InGroup;
};

TAnswers Ask(const TVClass_MultiSelectedObjects& S) {
  // Starts with every count at zero; the queries then write their counts through reference
  // parameters.
  TAnswers a{};
  a.Create = S.CanCreateGroup(a.CreateC);
  a.Destroy = S.CanDestroyGroup(a.DestroyC);
  a.Disable = S.CanDisableGrpElements(a.DisableC);
  a.Enable = S.CanEnableGrpElements(a.EnableC);
  a.Join = S.CanJoinGroups(a.JoinC);
  a.InGroup = S.HasElementsInGroup();
  return a;
}

// Compares field by field so that a failure names the command concerned.
void ExpectAnswers(const TAnswers& A, const TAnswers& E) {
  EXPECT_EQ(A.Create, E.Create);
  EXPECT_EQ(A.CreateC, E.CreateC);
  EXPECT_EQ(A.Destroy, E.Destroy);
  EXPECT_EQ(A.DestroyC, E.DestroyC);
  EXPECT_EQ(A.Disable, E.Disable);
  EXPECT_EQ(A.DisableC, E.DisableC);
  EXPECT_EQ(A.Enable, E.Enable);
  EXPECT_EQ(A.EnableC, E.EnableC);
  EXPECT_EQ(A.Join, E.Join);
  EXPECT_EQ(A.JoinC, E.JoinC);
  EXPECT_EQ(A.InGroup, E.InGroup);
}

}  // namespace

TEST_F(MultiSelection, WithoutSelectionNothingIsPossible) {
  ExpectAnswers(Ask(*Selection), {false, 0, false, 0, false, 0, false, 0, false, 0, false});
  // Starts non-empty to show that the rectangle is emptied even though the call returns false.
  QRect r(1, 2, 3, 4);
  EXPECT_FALSE(Selection->GetExtRSumme(r));
  EXPECT_TRUE(r.isEmpty());
  // Likewise a value that has to be overwritten, with -1 for no common layer.
  qint32 layer = 7;
  EXPECT_EQ(Selection->GetMultiSelectedLayerName(layer), QString());
  EXPECT_EQ(layer, -1);
  EXPECT_EQ(Selection->GetParentGraphic(), nullptr);
}

TEST_F(MultiSelection, TheGroupCommandsFollowWhatIsSelected) {
  const struct {
    const char* Name;
    // Takes the fixture by reference, which is why its members are public: a test body belongs to
    // a derived class and could not reach protected members through a MultiSelection reference.
    std::function<void(MultiSelection&)> Fill;
    TAnswers Expected;
  } cases[] = {
      {"one element", [](MultiSelection& t) { t.Select({t.Rectangle({0, 0, 10, 10})}); },
       {false, 1, false, 0, false, 0, false, 0, false, 0, false}},
      {"two elements",
       [](MultiSelection& t) { t.Select({t.Rectangle({0, 0, 10, 10}), t.Rectangle({20, 0, 10, 10})}); },
       {true, 2, false, 0, false, 0, false, 0, false, 0, false}},
      {"an element and a group",
       [](MultiSelection& t) { t.Select({t.Rectangle({0, 0, 10, 10}), t.Group(VLOT_GraphicGroup, {100, 0, 100, 100})}); },
       {false, 2, true, 1, false, 0, true, 1, false, 1, false}},
      {"a plain group and an object frame",
       [](MultiSelection& t) {
         // The destroy query counts both but refuses because of the frame, whereas joining the two
         // is allowed.
         t.Select({t.Group(VLOT_GraphicGroup, {0, 0, 100, 100}), t.Group(VLOT_SObjectFrame, {200, 0, 100, 100})});
       },
       {false, 2, false, 2, false, 0, true, 2, true, 2, false}},
      {"a single- and a multi-object frame",
       [](MultiSelection& t) {
         // Only one of the two frames enters the destroy count. Joining counts both yet refuses,
         // since neither is a plain group.
         t.Select({t.Group(VLOT_SObjectFrame, {0, 0, 100, 100}), t.Group(VLOT_MObjectFrame, {200, 0, 100, 100})});
       },
       {false, 2, false, 1, false, 0, true, 2, false, 2, false}},
      {"two members of a group",
       [](MultiSelection& t) {
         TVClass_GraphicGroup* g = t.Group(VLOT_GraphicGroup, {0, 0, 100, 100});
         // Element(0) is the member Group created; the second rectangle is added to the same
         // group. Creating a group from them is refused although two are selected.
         t.Select({g->GroupObjects()->Element(0), t.Rectangle({20, 20, 10, 10}, 1, g->GroupObjects())});
       },
       {false, 2, false, 0, true, 2, false, 0, false, 0, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Without a fresh start the selections would add up, and the second case would count three
    // elements, not two.
    SetUp();
    c.Fill(*this);
    ExpectAnswers(Ask(*Selection), c.Expected);
  }
}

TEST_F(MultiSelection, TheEnclosingRectangleIsTheUnionOfTheExtentsWithoutEmptyOnes) {
  TVClass_DrawRectangle* a = Rectangle({100, 100, 50, 50});
  Select({a});
  QRect r;
  ASSERT_TRUE(Selection->GetExtRSumme(r));
  EXPECT_EQ(r, a->ExtR);
  // If this empty rectangle were included, the union would stretch to 5000.
  TVClass_DrawRectangle* empty = Rectangle({5000, 5000, 0, 0});
  Select({Rectangle({300, 20, 100, 10}), empty});
  ASSERT_TRUE(Selection->GetExtRSumme(r));
  // The first rectangle gives left 100 and bottom 100 + 50 = 150, the second gives top 20 and
  // right 300 + 100 = 400.
  EXPECT_EQ(r, RectLTRB(100, 20, 400, 150));
  EXPECT_EQ(Selection->GetParentGraphic(), Graphic.get());
}

TEST_F(MultiSelection, TheCommonLayerOrOnDifferentLayers) {
  Select({Rectangle({0, 0, 10, 10}, 3), Rectangle({0, 0, 10, 10}, 3)});
  qint32 layer = 0;
  EXPECT_EQ(Selection->GetMultiSelectedLayerName(layer), "Third");
  EXPECT_EQ(layer, 3);
  SetUp();
  // The last element is on the first one's layer again, so comparing just those two would miss the
  // difference.
  Select({Rectangle({0, 0, 10, 10}, 1), Rectangle({0, 0, 10, 10}, 2), Rectangle({0, 0, 10, 10}, 1)});
  EXPECT_EQ(Selection->GetMultiSelectedLayerName(layer), "on different layers");
  EXPECT_EQ(layer, -1);
}

TEST_F(MultiSelection, AnchorsAreSetOnEverySelectedElement) {
  TVClass_DrawRectangle* a = Rectangle({0, 0, 10, 10});
  auto* b = List()->AddClassToCollection<TVClass_DrawLine>();
  Select({a, b});
  Selection->SetAnchorType(at_RightBottom, true);
  // The casts give the list one element type, as a rectangle and a line have only their base class
  // in common.
  for (TVClass_GraphicElementar* e : {static_cast<TVClass_GraphicElementar*>(a), static_cast<TVClass_GraphicElementar*>(b)}) {
    EXPECT_EQ(e->Basic()->AnchorType(), at_RightBottom);
    EXPECT_TRUE(e->Basic()->AnchorDynamic());
  }
}

TEST_F(MultiSelection, FreeingTheSelectionLeavesTheElementsAliveAndItShowsItsTwoNodes) {
  TVClass_DrawRectangle* a = Rectangle({0, 0, 10, 10});
  Select({a});
  EXPECT_EQ(Selection->GetUserClassName(), "Multiple selection");
  EXPECT_EQ(Selection->GetImageIndex(), 20);
  EXPECT_EQ(Selection->TreeViewUI_DefaultClass(), Selection->GroupFunctions());
  EXPECT_EQ(Selection->GroupFunctions()->GetUserClassName(), "Group");
  EXPECT_EQ(Selection->GroupAnchors()->GetUserClassName(), "Anchors");
  Selection.reset();
  ASSERT_EQ(List()->Count(), 1);
  EXPECT_EQ(List()->Element(0), a);
  // Reads through the old pointer to show that the element itself still exists, not just its entry
  // in the list.
  EXPECT_EQ(a->Basic()->Ident(), VLOT_DrawRectangle);
}
