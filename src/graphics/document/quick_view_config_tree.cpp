/*
 * Builds the tree of quick-view categories below a graphic, works out the state of its nodes and
 * edits the set of classes the graphic offers. Class tables name the slots of each category, and
 * the InitProperties methods fill them, elements by class number and categories by type. Element
 * numbers without a registered class are gathered in one program-wide set. SetCheckState derives
 * the node states from the offered classes and the graphic's elements; TreeViewUI_ToggleNodeState
 * changes only the offered classes, so the states have to be worked out again after it.
 */
#include "graphics/document/quick_view_config_tree.h"

#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/quick_view_config.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/vardok_files.h"

// The number at the start of each table entry is the slot that the same class fills in
// InitProperties, so the two places must be changed together: slot 2 of TVClass_QVC_Scales is
// QVC_ScaleParamsHorScale here and {2, 467, 2} there.
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_Category, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TVClass_QVConfigTree, TVClass_QVC_Category, 449,
                       {1, "QVC_Scales", "TVClass_QVC_Scales"},
                       {2, "QVC_Texts", "TVClass_QVC_Texts"},
                       {3, "QVC_DataSeq", "TVClass_QVC_DataSeq"},
                       {4, "QVC_Reports", "TVClass_QVC_Reports"},
                       {5, "QVC_TimeLines", "TVClass_QVC_TimeLines"},
                       {6, "QVC_Selections", "TVClass_QVC_Selections"},
                       {7, "QVC_XYChart", "TVClass_QVC_XYChart"},
                       {8, "QVC_SchoellerChart", "TVClass_QVC_SchoellerChart"},
                       {9, "QVC_Siteplan", "TVClass_QVC_Siteplan"},
                       {10, "QVC_Layout", "TVClass_QVC_Layout"},
                       {11, "QVC_VORE", "TVClass_QVC_VORE"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_Layout, TVClass_QVC_Category, 1056, {1, "QVC_Layers", "TVClass_QVC_Layers"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_Scales, TVClass_QVC_Category, 466,
                       {1, "QVC_ScaleParamsVerScale", "TVClass_QVC_ScaleParamsVerScale"},
                       {2, "QVC_ScaleParamsHorScale", "TVClass_QVC_ScaleParamsHorScale"},
                       {3, "QVC_MFrameStartElevation", "TVClass_QVC_MFrameStartElevation"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_Texts, TVClass_QVC_Category, 490,
                       {1, "QVC_TextSelElement", "TVClass_QVC_TextSelElement"},
                       {2, "QVC_PrintPageStartNumber", "TVClass_QVC_PrintPageStartNumber"})
// Without a persistent id: the category exists only through the tree's declaration.
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_DataSeq, TVClass_QVC_Category, 0,
                       {1, "QVC_DataSeqRangeSelElement", "TVClass_QVC_DataSeqRangeSelElement"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_Reports, TVClass_QVC_Category, 469,
                       {1, "QVC_ListComparison", "TVClass_QVC_ListComparison"},
                       {2, "QVC_MesProgram", "TVClass_QVC_MesProgram"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_TimeLines, TVClass_QVC_Category, 468,
                       {1, "QVC_TimeLineStartRelative", "TVClass_QVC_TimeLineStartRelative"},
                       {2, "QVC_TimeLineLeftAxisParam", "TVClass_QVC_TimeLineLeftAxisParam"},
                       {3, "QVC_TimeLineRightAxisParam", "TVClass_QVC_TimeLineRightAxisParam"},
                       {4, "QVC_TimeLineAxisRange", "TVClass_QVC_TimeLineAxisRange"},
                       {5, "QVC_TimeLine_Wizzard", "TVClass_QVC_TimeLine_Wizzard"},
                       {6, "QVC_TimeLineYAxisScaleLeft", "TVClass_QVC_TimeLineYAxisScaleLeft"},
                       {7, "QVC_TimeLineYAxisScaleRight", "TVClass_QVC_TimeLineYAxisScaleRight"},
                       {8, "QVC_TimeLineTimeAxisScale", "TVClass_QVC_TimeLineTimeAxisScale"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_XYChart, TVClass_QVC_Category, 541,
                       {1, "QVC_XAxisParam", "TVClass_QVC_XAxisParam"},
                       {2, "QVC_XAxisRange", "TVClass_QVC_XAxisRange"},
                       {3, "QVC_YAxisParam", "TVClass_QVC_YAxisParam"},
                       {4, "QVC_YAxisRange", "TVClass_QVC_YAxisRange"},
                       {5, "QVC_XAxisScale", "TVClass_QVC_XAxisScale"},
                       {6, "QVC_YAxisScale", "TVClass_QVC_YAxisScale"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_SchoellerChart, TVClass_QVC_Category, 902,
                       {1, "QVC_YAxisRange", "TVClass_QVC_YAxisRange"},
                       {2, "QVC_YAxisScale", "TVClass_QVC_YAxisScale"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_Selections, TVClass_QVC_Category, 501,
                       {1, "QVC_SelectionSelElement", "TVClass_QVC_SelectionSelElement"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_Siteplan, TVClass_QVC_Category, 1075,
                       {1, "QVC_SiteplanScale", "TVClass_QVC_SiteplanScale"},
                       {2, "QVC_Coordinates", "TVClass_QVC_Coordinates"})
VARDOK_IMPLEMENT_CLASS(TVClass_QVC_VORE, TVClass_QVC_Category, 1369, {1, "QVC_MapRotation", "TVClass_QVC_MapRotation"})

namespace {

// Ident is the slot within the owning category, ClassID the number the class is registered under,
// and SortID the position among the siblings, which may differ from the slot.
struct TElementDecl {
  quint8 Ident;
  quint16 ClassID;
  qint32 SortID;
};

struct TCategoryInfo {
  quint16 NameMsg;
  qint32 Image;
  qint32 Help;  // -1: keeps the base's, 0: none
};

// Looks each class up by number, so this code needs no element class at compile time. A number
// without a registered class raises nothing: its slot is not initialised and the number is noted
// for QVC_UndeclaredElementClasses.
void DeclareAll(TV_Vardok& AOwner, std::initializer_list<TElementDecl> AList) {
  for (const TElementDecl& d : AList) {
    if (TV_VardokClass c = GetVardokClass(d.ClassID))
      AOwner.InitVardokClass(c, d.Ident, d.SortID);
    else
      QVC_UndeclaredElementClasses().insert(d.ClassID);
  }
}

// The customer edition whose time-series wizard is shown.
bool TimeLineWizardShown() {
  // Both the configuration and its special functions may be absent; the answer is then false.
  const TVClass_VardokConfigSpecialFunctions* special = VardokConfig ? VardokConfig->ConfigSpecialFunctions() : nullptr;
  return special && special->NetworkTavel();
}

}  // namespace

// Whatever the caller had in ClipboardInfo is replaced by a default-constructed value, for any
// class asked about.
void TVClass_QVC_Category::GetClipboardInfo(TV_VardokClass, TTV_ClipboardInfo& ClipboardInfo) {
  ClipboardInfo = TTV_ClipboardInfo();
}

// One set serves all trees. It is created on the first call, so it is ready however early a tree
// is built, and a number missed by several categories or trees is held once.
std::set<quint16>& QVC_UndeclaredElementClasses() {
  static std::set<quint16> ids;
  return ids;
}

void TVClass_QVC_Category::DeclareElement(quint8 AIdent, quint16 AClassID, qint32 ASortID) {
  DeclareAll(*this, {{AIdent, AClassID, ASortID}});
}

// Writes the three small methods that differ between categories only in their numbers. The
// inherited InitHelp runs first so that the category's own help id replaces the inherited one; a
// negative Help leaves the inherited id in place, while 0 is set like any other value.
#define VARDOK_QVC_CATEGORY_INFO(Name, Msg, Image, Help)                              \
  QString Name::GetUserClassName() const { return GetMsgText(Msg); }                  \
  qint32 Name::GetImageIndex() const { return Image; }                                \
  void Name::InitHelp() {                                                             \
    inherited::InitHelp();                                                            \
    if ((Help) >= 0) SetHelpClassID(Help);                                            \
  }

// The arguments are the message number of the name, the image index and the help id. The two chart
// categories share help 4325, and TVClass_QVC_VORE passes -1 and so keeps the inherited id.
VARDOK_QVC_CATEGORY_INFO(TVClass_QVC_Layout, 3032, 59, 8774)
VARDOK_QVC_CATEGORY_INFO(TVClass_QVC_Scales, 3862, 5, 3651)
VARDOK_QVC_CATEGORY_INFO(TVClass_QVC_Texts, 3463, 50, 3662)
VARDOK_QVC_CATEGORY_INFO(TVClass_QVC_DataSeq, 1066, 57, 3673)
VARDOK_QVC_CATEGORY_INFO(TVClass_QVC_Reports, 2699, 71, 3684)
VARDOK_QVC_CATEGORY_INFO(TVClass_QVC_TimeLines, 6209, 134, 3692)
VARDOK_QVC_CATEGORY_INFO(TVClass_QVC_XYChart, 7548, 123, 4325)
VARDOK_QVC_CATEGORY_INFO(TVClass_QVC_SchoellerChart, 5610, 355, 4325)
VARDOK_QVC_CATEGORY_INFO(TVClass_QVC_Selections, 7550, 121, 4275)
VARDOK_QVC_CATEGORY_INFO(TVClass_QVC_Siteplan, 2397, 94, 0)
VARDOK_QVC_CATEGORY_INFO(TVClass_QVC_VORE, 4958, 166, -1)

#undef VARDOK_QVC_CATEGORY_INFO

void TVClass_QVC_Layout::InitProperties() {
  inherited::InitProperties();
  DeclareElement(1, 1054, 1);
}

void TVClass_QVC_Scales::InitProperties() {
  inherited::InitProperties();
  DeclareAll(*this, {{1, 447, 1}, {2, 467, 2}, {3, 913, 3}});
}

void TVClass_QVC_Texts::InitProperties() {
  inherited::InitProperties();
  DeclareAll(*this, {{1, 499, 1}, {2, 491, 2}});
}

void TVClass_QVC_DataSeq::InitProperties() {
  inherited::InitProperties();
  DeclareElement(1, 492, 1);
}

void TVClass_QVC_Reports::InitProperties() {
  inherited::InitProperties();
  DeclareAll(*this, {{1, 450, 1}, {2, 1070, 2}});
}

void TVClass_QVC_TimeLines::InitProperties() {
  inherited::InitProperties();
  // The third numbers order the entries by topic and not by slot: slots 1, 4, 8, 2, 6, 3, 7 and
  // then 5, which puts the scale of each axis right after its parameter.
  DeclareAll(*this, {{1, 448, 1},
                     {2, 482, 4},
                     {3, 489, 6},
                     {4, 476, 2},
                     {5, 680, TimeLineWizardShown() ? 8 : 0},
                     {6, 1251, 5},
                     {7, 1252, 7},
                     {8, 1253, 3}});
}

void TVClass_QVC_XYChart::InitProperties() {
  inherited::InitProperties();
  // Sorted by the third number, slot 5 (the X scale) comes third, so the three X entries stand
  // before the three Y entries.
  DeclareAll(*this, {{1, 479, 1},
                     {2, 594, 2},
                     {3, 480, 4},
                     {4, 595, 5},
                     {5, 1059, 3},
                     {6, 1060, 6}});
}

void TVClass_QVC_SchoellerChart::InitProperties() {
  inherited::InitProperties();
  // Classes 595 and 1060 also fill slots 4 and 6 of TVClass_QVC_XYChart; slot numbers count only
  // within their category. Offered classes are found by class name, so offering one of these in
  // either category offers it in both.
  DeclareAll(*this, {{1, 595, 1}, {2, 1060, 2}});
}

void TVClass_QVC_Selections::InitProperties() {
  inherited::InitProperties();
  DeclareElement(1, 500, 1);
}

void TVClass_QVC_Siteplan::InitProperties() {
  inherited::InitProperties();
  DeclareAll(*this, {{1, 1076, -1}, {2, 1080, -1}});
}

void TVClass_QVC_VORE::InitProperties() {
  inherited::InitProperties();
  DeclareElement(1, 1368, 1);
}

// ---- The tree -----------------------------------------------------------------------------------

void TVClass_QVConfigTree::InitProperties() {
  inherited::InitProperties();
  // The first argument is the slot from the class table, the second the position in the tree.
  // Layout, for example, has slot 10 but comes first, and Selections has slot 6 but comes ninth.
  InitVardokClass<TVClass_QVC_Scales>(1, 2);
  InitVardokClass<TVClass_QVC_Texts>(2, 3);
  InitVardokClass<TVClass_QVC_DataSeq>(3, 4);
  InitVardokClass<TVClass_QVC_Reports>(4, 5);
  InitVardokClass<TVClass_QVC_TimeLines>(5, 6);
  InitVardokClass<TVClass_QVC_Selections>(6, 9);
  InitVardokClass<TVClass_QVC_XYChart>(7, 7);
  InitVardokClass<TVClass_QVC_SchoellerChart>(8, 8);
  InitVardokClass<TVClass_QVC_Siteplan>(9, 10);
  InitVardokClass<TVClass_QVC_Layout>(10, 1);
  InitVardokClass<TVClass_QVC_VORE>(11, 11);
}

QString TVClass_QVConfigTree::GetUserClassName() const { return GetMsgText(3512); }

// The static cast relies on GetParentClass being asked for TVClass_Graphic. A tree outside a
// graphic gives null, which the callers test for.
TVClass_Graphic* TVClass_QVConfigTree::OwningGraphic() const {
  return static_cast<TVClass_Graphic*>(GetParentClass(TVClass_Graphic::StaticClass()));
}

namespace {

// The quick-view configuration is object 10 of the graphic; without it there are no offered
// classes and the answer is null. The collection comes back writable although the graphic is
// const, as TreeViewUI_ToggleNodeState changes it.
TVClass_GraphicQVClasses* OfferedClasses(const TVClass_Graphic& AGraphic) {
  const auto* config = AGraphic.GetObjectAs<TVClass_GraphicQVConfig>(10);
  return config ? config->GraphicQVClasses() : nullptr;
}

// Whether an element of the graphic, at any depth, handles the node.
bool HasHandler(const TVClass_Graphic& AGraphic, TV_Vardok* ANode) {
  const TVClass_GraphicObjects* objects = AGraphic.GetGraphicObjects();
  if (!objects) return false;
  // One handling element is enough, so the search ends at the first.
  for (TVClass_GraphicElementar* e : objects->AllElements())
    if (e->QView_IAmQVClassHandler(ANode)) return true;
  return false;
}

// Combines two questions into one state: 1 offered and handled, 2 handled but not offered, 3
// offered but without a handler, 4 neither. A class in the offered collection that no element of
// the graphic handles therefore gets 3.
void SetStates(TV_Vardok& ANode, const TVClass_Graphic& AGraphic, TVClass_GraphicQVClasses* AOffered) {
  // A node with state -1 takes no part and keeps that value, but its children are still visited
  // below.
  if (ANode.StateIndex != -1) {
    // A graphic without an offered collection counts as offering nothing, which leaves only the
    // states 2 and 4.
    const bool offered = AOffered && AOffered->FindQVClass(ANode.ClassName()) != nullptr;
    const bool handled = HasHandler(AGraphic, &ANode);
    ANode.StateIndex = offered ? (handled ? 1 : 3) : (handled ? 2 : 4);
  }
  for (TV_VardokEnumerator it(ANode); it.MoveNext();)
    if (auto* child = dynamic_cast<TV_Vardok*>(it.Current())) SetStates(*child, AGraphic, AOffered);
}

}  // namespace

// Starts at the tree node itself and goes down through all levels. Without an owning graphic the
// states stay as they are.
void TVClass_QVConfigTree::SetCheckState() {
  TVClass_Graphic* graphic = OwningGraphic();
  if (!graphic) return;
  SetStates(*this, *graphic, OfferedClasses(*graphic));
}

// State 1 adds the node's class to the offered ones, 2 and 4 take it out, and any other value
// changes nothing. Nothing happens either when the graphic has no offered collection or no node is
// given.
void TVClass_QVConfigTree::TreeViewUI_ToggleNodeState(TV_Vardok* Node, qint32 NewState) {
  TVClass_Graphic* graphic = OwningGraphic();
  TVClass_GraphicQVClasses* offered = graphic ? OfferedClasses(*graphic) : nullptr;
  if (!offered || !Node) return;
  const QString name = Node->ClassName();
  if (NewState == 1) {
    // Keeps each class in the collection at most once, however often the node is switched on.
    if (offered->FindQVClass(name)) return;
    const quint16 id = GetVardokClassGUID(name);
    // The entry does not hold the node itself: it is an object of class 444 that carries the
    // number of the node's class in property 1.
    TV_Vardok* entry = offered->AddClassToCollection(444);
    entry->SetPVWord16(1, id);
  } else if (NewState == 2 || NewState == 4) {
    // Switching off a class that is not offered finds no entry and does nothing.
    if (TV_Vardok* entry = offered->FindQVClass(name)) offered->FreeI(entry);
  }
}
