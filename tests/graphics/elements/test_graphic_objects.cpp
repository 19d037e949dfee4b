// The graphic objects collection: its three views, finders, collectors, hit tests
// and the painting of all elements.

#include <gtest/gtest.h>

#include <stdexcept>

#include "element_fixtures.h"
#include "graphics/elements/graphic_layers.h"
#include "drawing/device_context.h"
#include "drawing/world_system.h"

namespace {

// Each test works on a new graphic with active layer 1. List() returns a plain pointer into that
// graphic and must not be used once Graphic is gone.
class GraphicObjects : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override { Graphic = TVClass_Graphic::CreateRoot(); }
  TVClass_GraphicObjects* List() const { return Graphic->GetGraphicObjects(); }
  std::unique_ptr<TVClass_Graphic> Graphic;
};

// E is the enumerator type, deduced from the range that a view returns, so one helper serves the
// three views.
template <class E>
std::vector<TVClass_GraphicElementar*> Walk(const TElementRange<E>& ARange) {
  std::vector<TVClass_GraphicElementar*> out;
  for (TVClass_GraphicElementar* e : ARange) out.push_back(e);
  // The enumerator by hand gives the same.
  std::vector<TVClass_GraphicElementar*> byHand;
  // A new enumerator stands before the first element: MoveNext has to succeed before Current may
  // be read.
  for (E it = ARange.GetEnumerator(); it.MoveNext();) byHand.push_back(it.Current());
  EXPECT_EQ(out, byHand);
  return out;
}

// The collected elements; the collector is emptied without freeing them.
QStringList Collected(const std::function<void(TV_Vardok*)>& ACollect) {
  auto collector = TV_Vardok::CreateRoot();
  ACollect(collector.get());
  std::vector<TVClass_GraphicElementar*> items;
  for (qint32 i = 0; i < collector->Count(); ++i)
    items.push_back(dynamic_cast<TVClass_GraphicElementar*>(collector->CollectionItemClass(i)));
  // Has to happen before the collector goes out of scope, because the elements still belong to the
  // list they were collected from and Names reads them on the next line.
  collector->DeleteAll();
  return Names(items);
}

}  // namespace

TEST_F(GraphicObjects, TheViewsWalkElementsGroupMembersGroupsAndFrames) {
  AddElement(List(), VLOT_DrawText, QStringLiteral("A"));
  TTestGroup* g = AddGroup(List(), QStringLiteral("G"));
  AddElement(g->GetGroupObjects(), VLOT_DrawLine, QStringLiteral("B"));
  TTestGroup* inner = AddGroup(g->GetGroupObjects(), QStringLiteral("C"));
  // Two levels below the list, one deeper than the walk goes; "deep" is therefore missing from the
  // names expected below.
  AddElement(inner->GetGroupObjects(), VLOT_DrawLine, QStringLiteral("deep"));
  AddElement(List(), VLOT_SObjectFrame, QStringLiteral("D"));
  // With no members to step into, the walk has to go straight on to "F".
  AddGroup(List(), QStringLiteral("E"));  // an empty group
  AddElement(List(), VLOT_MObjectFrame, QStringLiteral("F"));
  EXPECT_EQ(Names(Walk(List()->AllElements())), QStringList({"A", "G", "B", "C", "D", "E", "F"}))
      << "a group inside a group is yielded, its members are not";
  // Only groups directly in the list count: "C" is a group too, but lies inside "G".
  EXPECT_EQ(Names(Walk(List()->GroupElements())), QStringList({"G", "E"}));
  // "D" and "F" are plain test elements with a frame kind, so this view goes by the kind and not
  // by the class.
  EXPECT_EQ(Names(Walk(List()->FrameElements())), QStringList({"D", "F"}));
  auto empty = TVClass_GraphicObjects::CreateRoot();
  EXPECT_TRUE(Walk(empty->AllElements()).empty());
  EXPECT_TRUE(Walk(empty->GroupElements()).empty());
  EXPECT_TRUE(Walk(empty->FrameElements()).empty());
  // A group that is the last element ends the walk after its members.
  AddElement(AddGroup(empty.get(), QStringLiteral("last"))->GetGroupObjects(), VLOT_DrawText, QStringLiteral("m"));
  EXPECT_EQ(Names(Walk(empty->AllElements())), QStringList({"last", "m"}));
}

TEST_F(GraphicObjects, FindersGoByKindNameAndLayer) {
  // The left edge of the rectangle serves as XPos and the last argument is the layer. Four of the
  // five elements differ in just one or two of kind, name, position and layer, so each finder has
  // near misses to reject.
  AddElement(List(), VLOT_DrawText, QStringLiteral("Title"), QRect(50, 0, 1, 1), 1);
  AddElement(List(), VLOT_DrawText, QStringLiteral("title"), QRect(20, 0, 1, 1), 2);
  AddElement(List(), VLOT_DrawLine, QStringLiteral("Title"), QRect(20, 0, 1, 1), 1);
  AddElement(List(), VLOT_DrawText, QString(), QRect(20, 0, 1, 1), 1);
  // At -100 this would be the most left element of all if its kind could be in a set.
  AddElement(List(), 70, QStringLiteral("odd"), QRect(-100, 0, 1, 1), 1);
  // Items of other classes are passed over.
  List()->AddClassToCollection(TV_Vardok::StaticClass());
  EXPECT_EQ(List()->CountByType(VLOT_DrawText), 3);
  EXPECT_EQ(List()->CountByType(VLOT_DrawLine), 1);
  EXPECT_EQ(List()->CountByType(70), 1);
  // Case is ignored, so "Title" on layer 1 and "title" on layer 2 both match; the first in list
  // order is returned.
  EXPECT_EQ(List()->FindByName(VLOT_DrawText, QStringLiteral("TITLE"))->Basic()->Layer(), 1);
  EXPECT_EQ(List()->FindByName(VLOT_DrawText, QString())->Basic()->ElementName(), QString());
  // The name exists for a text and for a line, but the kind has to match as well.
  EXPECT_EQ(List()->FindByName(VLOT_DrawRectangle, QStringLiteral("Title")), nullptr);
  EXPECT_EQ(List()->FindByNameAndLayer(VLOT_DrawText, QStringLiteral("TITLE"), 2)->Basic()->ElementName(), "title");
  EXPECT_EQ(List()->FindByNameAndLayer(VLOT_DrawText, QStringLiteral("Title"), 3), nullptr);
  // Most left: the earlier of equal XPos; kinds of 64 or more are in no set.
  TVClass_GraphicElementar* left = List()->ELEMENTS_FindMostLeft(OTypeSet({VLOT_DrawText, VLOT_DrawLine, 70}), false);
  ASSERT_NE(left, nullptr);
  // The text "title" and the line "Title" both lie at 20, and the text comes earlier in the list.
  // The element at -100 is passed over although 70 was put into the set.
  EXPECT_EQ(left->Basic()->ElementName(), "title");
  EXPECT_EQ(left->Basic()->Ident(), VLOT_DrawText);
  EXPECT_EQ(List()->ELEMENTS_FindMostLeft(OTypeSet({70}), false), nullptr);
  // The set is a plain number, and 0 is the empty set, which matches no kind.
  EXPECT_EQ(List()->ELEMENTS_FindMostLeft(0, false), nullptr);
  // Only selected ones, as the graphic judges them (active layer 1).
  EXPECT_EQ(List()->ELEMENTS_FindMostLeft(OTypeSet({VLOT_DrawText}), true), nullptr);
  // Element 0 is "Title" at 50 on layer 1, element 1 is "title" at 20 on layer 2.
  List()->Element(0)->Basic()->SetSelected(true);
  List()->Element(1)->Basic()->SetSelected(true);
  // Both are selected, but the one at 20 is not on the active layer and does not count, so the one
  // at 50 is the most left.
  EXPECT_EQ(List()->ELEMENTS_FindMostLeft(OTypeSet({VLOT_DrawText}), true), List()->Element(0));
  Graphic->GetGraphicLayers()->SetUseAllLayers(true);
  // With all layers in use the layer no longer matters and 20 beats 50.
  EXPECT_EQ(List()->ELEMENTS_FindMostLeft(OTypeSet({VLOT_DrawText}), true), List()->Element(1));
}

TEST_F(GraphicObjects, CollectorsTakeTheMatchingElementsWithoutOwningThem) {
  AddElement(List(), VLOT_DrawText, QStringLiteral("n"), {}, 2);
  AddElement(List(), VLOT_DrawLine, QStringLiteral("N"), {}, 5);
  AddElement(List(), VLOT_DrawText, QStringLiteral("n"), {}, 3);
  AddElement(List(), VLOT_DrawPolyLine, QStringLiteral("x"), {}, 5);
  AddElement(List(), VLOT_DrawText, QStringLiteral("x"), {}, 2);
  // Kind and layer together: the text on layer 3 is left out, and so is the polyline "x" on layer
  // 5.
  EXPECT_EQ(Collected([&](TV_Vardok* d) { List()->CollectObjects(d, VLOT_DrawText, 2); }), QStringList({"n", "x"}));
  // A set of kinds without a layer takes both elements of layer 5, in list order.
  EXPECT_EQ(Collected([&](TV_Vardok* d) { List()->CollectObjects(d, OTypeSet({VLOT_DrawLine, VLOT_DrawPolyLine})); }),
            QStringList({"N", "x"}));
  // By name alone, whatever the kind, the layer or the case.
  EXPECT_EQ(Collected([&](TV_Vardok* d) { List()->CollectObjects(d, QStringLiteral("N")); }),
            QStringList({"n", "N", "n"}));
  // The layers come as a comma-separated text. "2,5" drops the third "n", which is on layer 3.
  EXPECT_EQ(Collected([&](TV_Vardok* d) { List()->CollectObjects(d, QStringLiteral("n"), QStringLiteral("2,5")); }),
            QStringList({"n", "N"}));
  // A part of the layer list that is not a number raises an error instead of being skipped.
  EXPECT_THROW(Collected([&](TV_Vardok* d) { List()->CollectObjects(d, QStringLiteral("n"), QStringLiteral("2,x")); }),
               std::runtime_error);
  EXPECT_EQ(List()->Count(), 5) << "the collectors took nothing away";
  List()->ChangeLayer(9);
  for (qint32 i = 0; i < List()->Count(); ++i) EXPECT_EQ(List()->Element(i)->Basic()->Layer(), 9);
}

TEST_F(GraphicObjects, DrawAllPaintsInListOrderWithOneCopyOfTheOptions) {
  // One log for the three elements, so its order is the order of painting. It has to outlive them
  // being drawn, since they keep its address.
  std::vector<QString> log;
  TTestElement* a = AddElement(List(), VLOT_DrawText, QStringLiteral("A"), QRect(10, 10, 100, 100));
  TTestElement* b = AddElement(List(), VLOT_DrawText, QStringLiteral("B"), QRect(20, 20, 100, 100));
  TTestElement* c = AddElement(List(), VLOT_DrawText, QStringLiteral("C"), QRect(30, 30, 100, 100));
  for (TTestElement* e : {a, b, c}) e->DrawLog = &log;
  // B paints the page again from inside its painting, and changes the options of
  // the list before it draws (as groups do in their CheckDraw).
  bool flagInside = false;
  // While the list is painting, a second DrawAll returns without painting; otherwise B would call
  // itself without end. The flag is read after the inner call, which shows that the inner call
  // does not clear it for the outer one.
  b->OnDraw = [&](TVL_DrawOptions& o) {
    List()->DrawAll(nullptr, nullptr, TWO_System(), o);
    flagInside = List()->InDrawToDevice;
  };
  b->OnCheckDraw = [](TVL_DrawOptions& o) { o.PolyKnoten = true; };
  bool seenByC = false;
  c->OnDraw = [&](TVL_DrawOptions& o) { seenByC = o.PolyKnoten; };
  TVL_DrawOptions options;
  InitDrawOptions(1, options);
  options.ClipRect = RectLTRB(0, 0, 2100, 2970);
  TVRecordingDeviceContext dc;
  List()->DrawAll(&dc, nullptr, TWO_System::CreatePage(2100, 2970), options);
  EXPECT_EQ(log, std::vector<QString>({"A", "B", "C"})) << "the inner call painted nothing";
  EXPECT_TRUE(flagInside);
  EXPECT_FALSE(List()->InDrawToDevice);
  // The elements share one copy of the options: what B sets in its CheckDraw reaches C, which is
  // painted after it, but not the record passed in.
  EXPECT_TRUE(seenByC) << "later elements see the change";
  EXPECT_FALSE(options.PolyKnoten) << "the caller's record stays";
  // An element that raises leaves the list ready for the next painting.
  b->OnDraw = [](TVL_DrawOptions&) { throw std::runtime_error("painting failed"); };
  EXPECT_THROW(List()->DrawAll(&dc, nullptr, TWO_System(), options), std::runtime_error);
  // If the flag stayed set after the error, the next DrawAll would be taken for an inner call and
  // paint nothing.
  EXPECT_FALSE(List()->InDrawToDevice);
  b->OnDraw = nullptr;
  b->OnCheckDraw = nullptr;
  // The earlier runs left entries in the log, so without this the count below would not be that of
  // the last painting alone.
  log.clear();
  List()->DrawAll(&dc, nullptr, TWO_System(), options);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(GraphicObjects, GroupsAreSelectedAtTheirBorderOrAnywhereWithCtrl) {
  // Covers 100 to 1100 in both directions, with the right and bottom edge exclusive.
  AddGroup(List(), QStringLiteral("big"), QRect(100, 100, 1000, 1000));
  AddGroup(List(), QStringLiteral("elsewhere"), QRect(3000, 3000, 10, 10), 2);  // not the work layer
  // With a tolerance of 10 the band at the left border runs from 90 to 110: 95 and 105 hit, 89
  // misses by one. At the right it ends before 1110, so 1105 hits and 1110 does not. At the bottom
  // 1094 lies inside the band that starts 10 before 1100. With Ctrl the whole rectangle counts but
  // the tolerance does not, so 600 hits and 95 misses.
  const struct {
    bool Ctrl;
    QPoint P;
    bool Found;
  } cases[] = {
      {false, {600, 600}, false},  // the middle
      {false, {105, 600}, true},   // inside, near the left border
      {false, {95, 600}, true},    // outside, near it
      {false, {89, 600}, false},   // beyond the band
      {false, {1105, 600}, true},  // near the right edge, outside
      {false, {1110, 600}, false}, // right edge exclusive
      {false, {600, 1094}, true},  // inside, near the bottom
      {true, {600, 600}, true},
      {true, {95, 600}, false},
      {true, {3005, 3005}, false},
      {false, {3000, 3000}, false},
  };
  for (const auto& c : cases) {
    TVClass_GraphicElementar* g = List()->GetSelectableGroupByMouse(c.Ctrl, c.P, 10);
    EXPECT_EQ(g != nullptr, c.Found) << c.Ctrl << " " << c.P.x() << "," << c.P.y();
    // Several cases expect no group, so the name is read only when there is one.
    if (g) {
      EXPECT_EQ(g->Basic()->ElementName(), "big");
    }
  }
}

TEST_F(GraphicObjects, ElementsAreSelectedFromTheTopAndGroupsOnlyThroughTheirMembers) {
  // The rectangles are nested at the same corner, so the point chosen decides how many of them
  // overlap there.
  AddElement(List(), VLOT_DrawText, QStringLiteral("bottom"), QRect(0, 0, 100, 100));
  TTestGroup* g = AddGroup(List(), QStringLiteral("group"), QRect(0, 0, 100, 100));
  AddElement(g->GetGroupObjects(), VLOT_DrawText, QStringLiteral("member 1"), QRect(0, 0, 50, 50));
  AddElement(g->GetGroupObjects(), VLOT_DrawText, QStringLiteral("member 2"), QRect(0, 0, 20, 20));
  AddGroup(List(), QStringLiteral("empty group"), QRect(0, 0, 100, 100));
  auto name = [&](QPoint p, bool sub) {
    // The tolerance is 0; the last argument limits the search to sub-elements that another element
    // generated.
    TVClass_GraphicElementar* e = List()->GetSelectableElementByMouse(p, 0, sub);
    return e ? e->Basic()->ElementName() : QStringLiteral("-");
  };
  EXPECT_EQ(name({10, 10}, false), "member 2") << "the later member lies above";
  EXPECT_EQ(name({30, 30}, false), "member 1");
  // The point lies in both groups but in none of the members, which end at 50 and 20. A group
  // itself is no hit, so the search goes on to the text below.
  EXPECT_EQ(name({70, 70}, false), "bottom") << "past the empty group and the group";
  EXPECT_EQ(name({170, 70}, false), "-");
  // Nothing in the list has been generated yet, so even a point with several elements under it
  // gives none.
  EXPECT_EQ(name({10, 10}, true), "-") << "only generated sub-elements";
  // A sub-element that another element generated lies in the list with the graphic
  // as its parent; the list holds it while the graphic is open.
  std::unique_ptr<TV_Vardok> made = TV_Vardok::CreateRuntime(TTestElement::StaticClass(), Graphic.get());
  auto* generated = static_cast<TTestElement*>(made.get());
  // This element does not come from AddElement, so its layer, name and rectangle are set by hand;
  // layer 1 is the active one.
  generated->Basic()->SetLayer(1);
  generated->Basic()->SetElementName(QStringLiteral("generated"));
  generated->SetElementRectangle(QRect(0, 0, 10, 10));
  // After release the unique_ptr no longer frees the element. The plain pointer "generated" must
  // not be used after the deletion below.
  List()->AddToCollector(made.release());
  EXPECT_EQ(name({5, 5}, true), "generated");
  EXPECT_EQ(name({5, 5}, false), "generated") << "the topmost";
  const qint32 before = List()->Count();
  List()->DeleteGraphicSubElements();
  // Just the generated element goes; "member 2" is found again at the same point.
  EXPECT_EQ(List()->Count(), before - 1);
  EXPECT_EQ(name({5, 5}, true), "-");
  EXPECT_EQ(name({5, 5}, false), "member 2");
}

TEST_F(GraphicObjects, OnlyTreeVisibleElementsMayBeDeleted) {
  TVClass_Layers* layers = Graphic->GetGraphicLayers()->GetLayers();
  layers->AddNewLayer(QStringLiteral("section"))->SetSectionObjectLayer(true);  // 2
  layers->AddNewLayer(QStringLiteral("hidden"))->SetVisible(false);             // 3
  // The setters above leave the tables as they were, so they are rebuilt before visibility is
  // asked for.
  layers->CreateVisTab();
  TTestElement* visible = AddElement(List(), VLOT_DrawText, QStringLiteral("v"), {}, 1);
  TTestElement* section = AddElement(List(), VLOT_DrawText, QStringLiteral("s"), {}, 2);
  TTestElement* hidden = AddElement(List(), VLOT_DrawText, QStringLiteral("h"), {}, 3);
  // The group is on the hidden layer but its member is on layer 1. One visible member is enough to
  // make the group count as visible, hence true in the table below.
  TTestGroup* hiddenGroup = AddGroup(List(), QStringLiteral("g"), {}, 3);
  AddElement(hiddenGroup->GetGroupObjects(), VLOT_DrawText, QStringLiteral("m"), {}, 1);
  const struct {
    TVClass_GraphicElementar* Element;
    // Section is false although its layer is visible: elements on a section object layer are not
    // tree-visible either.
    bool Visible;
  } cases[] = {{visible, true}, {section, false}, {hidden, false}, {hiddenGroup, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(List()->IsTreeVisibleElement(c.Element), c.Visible) << c.Element->Basic()->ElementName().toStdString();
    // Starts with old text, so the test notices if a permitted deletion does not clear the
    // message.
    QString message = QStringLiteral("old");
    EXPECT_EQ(List()->CanDeleteCollectionItem(c.Element, message), c.Visible);
    EXPECT_EQ(message, c.Visible ? QString() : QStringLiteral("This item can not be deleted."));
  }
  EXPECT_EQ(List()->GetUserClassName(), "Graphic element");
  EXPECT_EQ(hiddenGroup->GetGroupObjects()->GetUserClassName(), "Graphic element") << "a test group is no graphic group";
  EXPECT_EQ(List()->GetImageIndex(), 61);
  EXPECT_EQ(List()->HelpClassID(), 1904);
}
