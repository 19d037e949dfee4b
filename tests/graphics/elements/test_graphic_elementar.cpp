// The element base: style bits, position, the questions an element asks its graphic
// and group, and the neutral answers outside a graphic.

#include <gtest/gtest.h>

#include "element_fixtures.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/graphic_layers.h"
#include "drawing/world_system.h"

namespace {

// The suite shares only the one-time InitElementTests. Elements and graphics are local to each
// test, which lets a test choose whether its element stands alone, in a graphic or in a group.
class GraphicElement : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
};

}  // namespace

TEST_F(GraphicElement, OutsideAGraphicEveryQuestionGetsANeutralAnswer) {
  // Made by itself, the element has no list, group or graphic above it, so the answers below are
  // its fallbacks: false, null, an empty name, -1 for a layer and 1 for a page.
  auto e = TTestElement::CreateRoot();
  e->Basic()->SetLayer(4);
  EXPECT_FALSE(e->ElementInVisibleLayer());
  EXPECT_FALSE(e->ElementInSectionObjectLayer());
  EXPECT_FALSE(e->ElementInSitePlanLayer());
  EXPECT_FALSE(e->ElementInEmbeddedLayoutLayer());
  EXPECT_FALSE(e->ElementInWorkLayer());
  EXPECT_FALSE(e->ElementHasVisibleChilds());
  EXPECT_FALSE(e->IsInLayout() || e->PortalEnabled() || e->InPrimaryCalc() || e->AllLayerEnabled());
  EXPECT_EQ(e->GetGraphicPage(), nullptr);
  EXPECT_EQ(e->GetGraphPageFX(), 2100);
  EXPECT_EQ(e->GetGraphPageFY(), 2970);
  EXPECT_EQ(e->GetGraphActPage(), 1);
  EXPECT_EQ(e->GetGraphMaxPage(), 1);
  EXPECT_EQ(e->GetGraphLayerNumber(QStringLiteral("Layer 1")), -1);
  EXPECT_EQ(e->GetGraphActLayer(), -1);
  // GetLayerName also writes the layer number through its argument. Starting from 0 shows that the
  // 4 comes from the record even though no name is found.
  qint32 number = 0;
  EXPECT_EQ(e->GetLayerName(number), QString());
  EXPECT_EQ(number, 4) << "the layer number is still returned";
  QRect r;
  EXPECT_FALSE(e->GroupINFO_ExtRectangle(r));
  EXPECT_EQ(e->GroupFIND_ElementByIdent(VLOT_DrawText, QString()), nullptr);
  e->FrameCALC_ChildUpdated(VLPU_Move);  // nobody to tell
  // Neither of these two calls leaves anything to read back here; the test only needs them to
  // return without a graphic.
  e->SetGraphBad();
  EXPECT_FALSE(e->IsSelected());
  e->Basic()->SetSelected(true);
  EXPECT_FALSE(e->IsSelected()) << "false outside a graphic";
  // This overload is given the layer and the all-layers flag by the caller and needs no graphic.
  // The record is on layer 4, so layer 3 matches only when the flag is true.
  EXPECT_TRUE(e->IsSelected(4, false));
  EXPECT_FALSE(e->IsSelected(3, false));
  EXPECT_TRUE(e->IsSelected(3, true));
}

TEST_F(GraphicElement, ANewElementStartsWithoutCalculationAndWithTheSilverSelection) {
  auto e = TTestElement::CreateRoot();
  EXPECT_EQ(e->CalcError, 0);
  EXPECT_FALSE(e->CalcOK || e->IsMaster || e->WasVertMoved || e->HasSelectorContent);
  EXPECT_EQ(e->SelectionColor, 0xC0C0C0u);
  EXPECT_EQ(e->CalculationLevel(), 0);
  // The properties are the element's sub-object at index 2, so the typed getter and the access by
  // index must give the same object.
  EXPECT_EQ(e->GraphicProperties(), e->GetObjectAs<TV_Vardok>(2));
  EXPECT_EQ(e->GetPositionFrameClass(), TVFrame_BasicRectPos::StaticClass());
  EXPECT_TRUE(e->BeforeUserDelete());
  EXPECT_FALSE(e->LanguageChangedNeedsDATARefresh() || e->CanExportToExcel() || e->DisableMFrameObjektListWork() ||
               e->MOUSE_DblClickHandled());
  EXPECT_EQ(e->GetRightInfo(1, QPoint()).Parameter, -1);
  EXPECT_EQ(e->GetDataSourceType(), 0);
  EXPECT_EQ(e->Font(), nullptr);
  EXPECT_EQ(e->OutLine(), nullptr);
  EXPECT_EQ(e->SignOutLine(), nullptr);
  EXPECT_EQ(e->Symbol(), nullptr);
  EXPECT_EQ(e->GraphicObjectLink(), nullptr);
  EXPECT_EQ(e->ConditionLinks(), nullptr);
  EXPECT_EQ(e->VOREMapLayout(), nullptr);
  // The answer depends on the object passed in. The element itself and null give the element
  // class, while its position record gives the double-click hint.
  EXPECT_EQ(e->GetFrameClass(e.get()), TVClass_GraphicElementar::StaticClass());
  EXPECT_EQ(e->GetFrameClass(nullptr), TVClass_GraphicElementar::StaticClass());
  EXPECT_EQ(e->GetFrameClass(e->Basic()), TVHint_DblClickSelect::StaticClass());
  e->CalcOK = true;
  // SetParams drops an earlier calculation result, so the element counts as not calculated until
  // CalcOK is set again.
  e->SetParams();
  EXPECT_FALSE(e->CalcOK);
}

TEST_F(GraphicElement, StyleBitsDecideWhatMayBeDone) {
  // Each row applies one change to a known style. Removing a style keeps only the low byte, even
  // when no bit is named: 0x0103 without 2 gives 1, and 0xFF1F without 0 gives 0x1F. Fixing
  // horizontally clears 2 and 8 (31 to 21), fixing vertically clears 4 and 16 (31 to 11), and
  // making the element movable sets both bits of the pair again.
  const struct {
    const char* Name;
    quint16 Before;
    std::function<void(TVClass_GraphicElementar&)> Change;
    quint16 After;
  } cases[] = {
      {"remove 2 from 0x0103", 0x0103, [](auto& e) { e.RemoveStyle(2); }, 1},
      {"remove clears the high byte", 0xFF1F, [](auto& e) { e.RemoveStyle(0); }, 0x1F},
      {"add", 0, [](auto& e) { e.AddStyle(GBS_Fixed | GBS_NotSelectable); }, 96},
      {"fixed horizontally", 31, [](auto& e) { e.SetFixedHorizontal(true); }, 21},
      {"movable horizontally", 21, [](auto& e) { e.SetFixedHorizontal(false); }, 31},
      {"fixed vertically", 31, [](auto& e) { e.SetFixedVertical(true); }, 11},
      {"movable vertically", 11, [](auto& e) { e.SetFixedVertical(false); }, 31},
      {"add with children", 1, [](auto& e) { e.AddStyleIncludeChilds(2); }, 3},
      {"remove with children", 3, [](auto& e) { e.RemoveStyleIncludeChilds(2); }, 1},
  };
  for (const auto& c : cases) {
    auto e = TTestElement::CreateRoot();
    e->Basic()->SetStyle(c.Before);
    c.Change(*e);
    EXPECT_EQ(e->Basic()->Style(), c.After) << c.Name;
  }
  auto e = TTestElement::CreateRoot();
  // Bit 1 allows deleting in a group, 2 and 4 moving in X and Y, 8 and 16 scaling in X and Y. With
  // 32 and 64 alone the element is fixed and nothing is allowed.
  const struct {
    quint16 Style;
    bool Fixed, Select, MoveH, MoveV, ScaleH, ScaleV, Delete;
  } tests[] = {
      {31, false, true, true, true, true, true, true},
      {32 | 64, true, false, false, false, false, false, false},
      {2 | 16, false, true, true, false, false, true, false},
  };
  // One element serves for all rows because SetStyle replaces the whole value and leaves no bits
  // from the row before.
  for (const auto& t : tests) {
    e->Basic()->SetStyle(t.Style);
    EXPECT_EQ(e->IsFixed(), t.Fixed) << t.Style;
    EXPECT_EQ(e->CanSelect(), t.Select) << t.Style;
    EXPECT_EQ(e->CanMoveH(), t.MoveH) << t.Style;
    EXPECT_EQ(e->CanMoveV(), t.MoveV) << t.Style;
    EXPECT_EQ(e->CanScaleH(), t.ScaleH) << t.Style;
    EXPECT_EQ(e->CanScaleV(), t.ScaleV) << t.Style;
    EXPECT_EQ(e->CanDeleteInGroup(), t.Delete) << t.Style;
    // The two fixed questions follow the move bits alone. With 2 | 16, scaling in X is off but the
    // element is not fixed horizontally, and scaling in Y is on although it is fixed vertically.
    EXPECT_EQ(e->FixedHorizontal(), !t.MoveH) << t.Style;
    EXPECT_EQ(e->FixedVertical(), !t.MoveV) << t.Style;
  }
}

TEST_F(GraphicElement, PositionWritesKeepTheExtentInStep) {
  auto e = TTestElement::CreateRoot();
  // The four numbers are position and size, while ExtR holds edges: 10+30 = 40 and 20+40 = 60.
  e->SetElementPosition(10, 20, 30, 40);
  EXPECT_EQ(e->ElementRectangle(), QRect(10, 20, 30, 40));
  EXPECT_EQ(e->ExtR, RectLTRB(10, 20, 40, 60));
  EXPECT_EQ(e->ScreenRefreshRectangle, e->ExtR);
  // The overload with a rectangle reads it as edges, so the size becomes 11-1 by 22-2.
  e->SetElementPosition(RectLTRB(1, 2, 11, 22));
  EXPECT_EQ(e->ElementRectangle(), QRect(1, 2, 10, 20));
  e->SetBasicProperties(5, 6, 7, 8, 9);
  EXPECT_EQ(e->ElementRectangle(), QRect(5, 6, 7, 8));
  EXPECT_EQ(e->Basic()->Layer(), 9);
  // The element is fixed after SetBasicProperties, although none of the five arguments is a style.
  EXPECT_TRUE(e->IsFixed());
  // AfterInsert keeps the position 5, 6 and replaces the size. The third argument goes into both
  // real widths, and the last one is the layer.
  e->AfterInsert(70, 80, 2.5, 3);
  EXPECT_EQ(e->ElementRectangle(), QRect(5, 6, 70, 80));
  EXPECT_EQ(e->Basic()->RXWide(), 2.5);
  EXPECT_EQ(e->Basic()->RYWide(), 2.5);
  EXPECT_EQ(e->Basic()->Layer(), 3);
  // The extent follows the new size as well: 5+70.
  EXPECT_EQ(RectRight(e->ExtR), 75);
  // Loading computes the extent from the stored record.
  auto copy = TTestElement::CreateRoot();
  copy->LoadFromClassXMLString(e->SaveToClassXMLString());
  EXPECT_EQ(copy->ExtR, e->ExtR);
  // A layer change, or only of a selected element when so asked.
  e->ChangeLayer(8, true);
  // The element is not selected yet, so the flag true holds the change back and layer 3 stays.
  EXPECT_EQ(e->Basic()->Layer(), 3);
  e->ChangeLayer(8, false);
  EXPECT_EQ(e->Basic()->Layer(), 8);
  e->Basic()->SetSelected(true);
  e->ChangeLayer(2, true);
  EXPECT_EQ(e->Basic()->Layer(), 2);
}

TEST_F(GraphicElement, InsideAGraphicTheLayersAndThePageAnswer) {
  auto graphic = TVClass_Graphic::CreateRoot();
  TVClass_GraphicLayers* settings = graphic->GetGraphicLayers();
  TVClass_Layers* layers = settings->GetLayers();
  // The graphic already has "Layer 1" as number 1, so added layers count up from 2 in the order of
  // the calls.
  TVClass_Layer* section = layers->AddNewLayer(QStringLiteral("Section"));  // number 2
  section->SetSectionObjectLayer(true);
  TVClass_Layer* hidden = layers->AddNewLayer(QStringLiteral("Hidden"));  // number 3
  hidden->SetVisible(false);
  layers->AddNewLayer(QStringLiteral("Plan"))->SetSitePlanLayer(true);       // 4
  layers->AddNewLayer(QStringLiteral("Embedded"))->SetEmbeddedLayoutLayer(true);  // 5
  layers->AddNewLayer(QStringLiteral("Other"));                              // 6
  layers->CreateVisTab();
  TVClass_GraphicObjects* list = graphic->GetGraphicObjects();
  const struct {
    quint8 Layer;
    // Work is true only for the active layer 1. With all layers in use, layer 6 joins it, but the
    // hidden layer and the three specially marked ones stay out. Layer 9 has no entry, so every
    // answer for it is false.
    bool Visible, Section, Plan, Embedded, Work, WorkWithAll;
  } cases[] = {
      {1, true, false, false, false, true, true},   {2, true, true, false, false, false, false},
      {3, false, false, false, false, false, false}, {4, true, false, true, false, false, false},
      {5, true, false, false, true, false, false},  {6, true, false, false, false, false, true},
      {9, false, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    // The elements stay in the list from row to row, so the first one, on layer 1, is still
    // Element(0) after the loop.
    TTestElement* e = AddElement(list, VLOT_DrawText, QStringLiteral("e"), {}, c.Layer);
    settings->SetUseAllLayers(false);
    EXPECT_EQ(e->ElementInVisibleLayer(), c.Visible) << int(c.Layer);
    EXPECT_EQ(e->ElementInSectionObjectLayer(), c.Section) << int(c.Layer);
    EXPECT_EQ(e->ElementInSitePlanLayer(), c.Plan) << int(c.Layer);
    EXPECT_EQ(e->ElementInEmbeddedLayoutLayer(), c.Embedded) << int(c.Layer);
    EXPECT_EQ(e->ElementInWorkLayer(), c.Work) << int(c.Layer);
    settings->SetUseAllLayers(true);
    EXPECT_TRUE(e->AllLayerEnabled());
    EXPECT_EQ(e->ElementInWorkLayer(), c.WorkWithAll) << int(c.Layer);
    // Selected as the graphic judges it: the active layer, or any with all layers.
    e->Basic()->SetSelected(true);
    // With all layers in use, the selection flag alone decides: this holds even for the hidden
    // layer 3 and for layer 9, which has no entry.
    EXPECT_TRUE(e->IsSelected());
    settings->SetUseAllLayers(false);
    EXPECT_EQ(e->IsSelected(), c.Layer == 1) << int(c.Layer);
  }
  // static_cast checks nothing. It is valid because the list was filled only through AddElement,
  // which returns TTestElement.
  TTestElement* e = list->Element(0) ? static_cast<TTestElement*>(list->Element(0)) : nullptr;
  ASSERT_NE(e, nullptr);
  qint32 number = -1;
  EXPECT_EQ(e->GetLayerName(number), "Layer 1");
  EXPECT_EQ(number, 1);
  // The lookup by name ignores case: "SECTION" finds "Section". An unknown name gives -1.
  EXPECT_EQ(e->GetGraphLayerNumber(QStringLiteral("SECTION")), 2);
  EXPECT_EQ(e->GetGraphLayerNumber(QStringLiteral("none")), -1);
  EXPECT_EQ(e->GetGraphActLayer(), 1);
  // The page of the graphic.
  ASSERT_EQ(e->GetGraphicPage(), static_cast<IVardokGraphicPage*>(graphic->GetGraphicPageClass()));
  // The page information is written in place, first the number of pages and then the current page.
  graphic->GetGraphicPageClass()->PageInformation() = {3, 2};
  EXPECT_EQ(e->GetGraphMaxPage(), 3);
  EXPECT_EQ(e->GetGraphActPage(), 2);
  EXPECT_EQ(e->GetGraphPageFX(), 2100);
  // Repaint regions and the recalculation mark reach the graphic.
  e->AddRectToUpdNew(QRect(0, 0, 10, 10));
  e->AddRectToUpdNew(QRect(20, 20, 10, 10));
  e->AddRectToUpdOld(QRect(5, 5, 1, 1));
  EXPECT_EQ(graphic->V4_UpdRectNew, QRect(0, 0, 30, 30));
  EXPECT_EQ(graphic->V4_UpdRectOld, QRect(5, 5, 1, 1));
  e->ClearRectUpdNew();
  EXPECT_TRUE(graphic->V4_UpdRectNew.isNull());
  // None of the steps before has set the mark, so the true below comes from SetGraphBad.
  EXPECT_FALSE(graphic->IsBadGraph);
  e->SetGraphBad();
  EXPECT_TRUE(graphic->IsBadGraph);
  graphic->SetIsLayout(true);
  EXPECT_TRUE(e->IsInLayout());
}

TEST_F(GraphicElement, AMemberReachesItsGroupAndTheGraphicAboveIt) {
  auto graphic = TVClass_Graphic::CreateRoot();
  // This graphic has only its first layer, so number 3 puts the group on a layer that does not
  // exist, while its member lies on layer 1.
  TTestGroup* group = AddGroup(graphic->GetGraphicObjects(), QStringLiteral("G"), QRect(0, 0, 100, 100), 3);
  TTestElement* member = AddElement(group->GetGroupObjects(), VLOT_DrawLine, QStringLiteral("B"), {}, 1);
  QRect r;
  EXPECT_TRUE(member->GroupINFO_ExtRectangle(r));
  EXPECT_EQ(r, RectLTRB(0, 0, 100, 100));
  // An empty layer name puts no limit on the layer, so the kind alone finds the member.
  EXPECT_EQ(member->GroupFIND_ElementByIdent(VLOT_DrawLine, QString()), member);
  // The member passes itself and the reason on to its group, and the test group notes the pair in
  // Updates.
  member->FrameCALC_ChildUpdated(VLPU_Move);
  ASSERT_EQ(group->Updates.size(), 1u);
  EXPECT_EQ(group->Updates[0].first, member);
  EXPECT_EQ(group->Updates[0].second, VLPU_Move);
  EXPECT_TRUE(member->ElementInVisibleLayer()) << "the graphic above the group answers";
  // The group lies on a layer without layer entry, its member on a visible one.
  EXPECT_FALSE(group->ElementInVisibleLayer());
  EXPECT_TRUE(group->ElementHasVisibleChilds());
  // With its only member also on layer 3, the group has no visible child left.
  member->Basic()->SetLayer(3);
  EXPECT_FALSE(group->ElementHasVisibleChilds());
  EXPECT_FALSE(member->ElementHasVisibleChilds()) << "no group";
}

TEST_F(GraphicElement, HitTestsNeedAWorkLayerASelectableElementAndThePointInside) {
  auto graphic = TVClass_Graphic::CreateRoot();
  TTestElement* e = AddElement(graphic->GetGraphicObjects(), VLOT_DrawText, QStringLiteral("A"), QRect(10, 10, 20, 20));
  const struct {
    QPoint P;
    // The right and bottom edges are exclusive: 10+20 = 30, so 29 is still a hit and 30 is not.
    bool Hit;
  } points[] = {{{10, 10}, true}, {{29, 29}, true}, {{30, 15}, false}, {{15, 30}, false}, {{9, 15}, false}};
  for (const auto& p : points) EXPECT_EQ(e->IsSelectableOnPoint(p.P, 0), p.Hit) << p.P.x() << "," << p.P.y();
  e->AddStyle(GBS_NotSelectable);
  EXPECT_FALSE(e->IsSelectableOnPoint(QPoint(15, 15), 0));
  // The element must be selectable again before its layer changes; otherwise the next false could
  // still come from the style.
  e->RemoveStyle(GBS_NotSelectable);
  e->Basic()->SetLayer(2);
  EXPECT_FALSE(e->IsSelectableOnPoint(QPoint(15, 15), 0)) << "not the work layer";
}
