// Which portal link of an element applies: the condition links are evaluated for one
// object of the frame against the first record of a data-source query run for it, a
// page-jump area is made for elements without frame data, and a link being edited is
// offered the values of its part. Nothing of it happens while the portal is off.

#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <memory>

#include "../../data/objects/object_fixture.h"
#include "../../data/queries/query_sqlite_suite.h"
#include "../elements/element_fixtures.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query_model.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/elements/link_map.h"
#include "model/links/portal_links.h"
#include "drawing/font.h"
#include "graphics/sections/frame_query.h"
#include "framework/persistent/node_tree.h"

namespace {

// A drawn element with a font, as texts and reports have.
class TFontElement : public TTestElement {
  // The macro names the base class that the calls to inherited below go to, and must agree with
  // the class and base given to VARDOK_IMPLEMENT_CLASS after the namespace.
  VARDOK_CLASS(TFontElement, TTestElement)

 public:
  // The base class sets up its own properties first, then the font is created in slot 3. Font()
  // reads the same slot and the class registration lists it under the same number, so the three
  // must change together.
  void InitProperties() override {
    inherited::InitProperties();
    InitVardokClass<TVClass_Font>(3);
  }
  // Overrides the base accessor, so code that holds just a TTestElement reaches this font. The
  // page-jump test relies on that when it expects the font's colour back.
  TVClass_Font* Font() const override { return GetObjectAs<TVClass_Font>(3); }
};

}  // namespace

// The registration stands outside the anonymous namespace, between its two halves. The entry for
// property 3 gives the name and class of the object that InitProperties creates.
VARDOK_IMPLEMENT_CLASS(TFontElement, TTestElement, 0, {3, "Font", "TVClass_Font"})

namespace {

// No link and no font in these tests has this colour, so finding it after a call shows that the
// call left the colour argument alone.
constexpr qint32 kNoColor = -7;

// Each test gets a graphic holding one frame, with one report element inside it. The frame has two
// objects, 12 and 13, and answers data-source names from SourceQueries, which UserSQL fills. Tests
// add links to Links and read the outcome through Calculate or PORTAL_BasicLinkMap.
class PortalLinkCalculation : public QuerySQLiteSuite {
 protected:
  static void SetUpTestSuite() {
    InitElementTests();
    InstallElementDataServices();
  }

  // The base set-up has to run first because the frame is handed Db below. The frame, query helper
  // and element are then wired by raw pointers to objects that the fixture holds.
  void SetUp() override {
    QuerySQLiteSuite::SetUp();
    // Switched on for every test here; the test for the disabled portal turns it off again after
    // its links are made.
    Graphic->GetGraphicExtConfig()->SetEnablePortalFunctions(true);
    Frame = AddKind<TTestFrame>(Graphic->GetGraphicObjects(), VLOT_MObjectFrame, S("frame"));
    Frame->Database = Db;
    Frame->QueryHelper = Helper.get();
    // An id is the project PRJ001, the object number in four digits and six more zeros. Index 1 is
    // therefore object 12 and index 2 object 13, which is what $LOCID$ gives in the queries.
    Frame->ObjectIDs = {S("PRJ0010012000000"), S("PRJ0010013000000")};
    // The left, top, width and height are chosen so that the edges 100, 200, 400 and 600 divide
    // evenly by ten in the page-jump test.
    Element = AddKind<TFontElement>(Frame->GetGroupObjects(), VLOT_DrawReport, S("report"), QRect(100, 200, 300, 400));
    // This is the colour expected back when the last page jump of an element cannot be followed.
    Element->Font()->SetFontColor(0x112233);
    Links = TVClass_VLConditionLinks::CreateRuntime(Element);
  }

  // Adds a query with literal SQL text and enters it in the frame as "-> " plus its name. Callers
  // must pass that full form as the source, so UserSQL("Q", ...) is reached with "-> Q".
  TVClass_VQSingleQuery* UserSQL(const char* AName, const char* ASQL) {
    TVClass_VQSingleQuery* q = Queries->AddQuery();
    q->SetQueryName(S(AName));
    q->SetQueryType(gqsqt_UserSQL);
    q->GetUserSQL()->SetSQL(S(ASQL));
    // The frame stores the plain pointer; the query itself belongs to the Queries collection.
    Frame->SourceQueries.push_back({S("-> ") + S(AName), q});
    return q;
  }

  // A condition link to a portal page of that layout, in that colour.
  TVClass_VLConditionLink* AddPageLink(Tcltype AType, const char* ACondition, const char* ALayout, qint32 AColor) {
    // Links are tried in the order they are added and the first that holds decides, so tests add
    // the specific conditions before the unconditional one. An empty layout name makes a link
    // without a target.
    TVClass_VLConditionLink* l = Links->AddClassToCollection<TVClass_VLConditionLink>();
    l->SetConditionLinkType(AType);
    l->SetCondition(S(ACondition));
    l->SetFontColor(AColor);
    l->GetVLLink()->SetLinkType(glinkt_GetPortalPage);
    l->GetVLLink()->LinkGetPortalPage()->SetLayoutName(S(ALayout));
    return l;
  }

  // The condition type is left as the new link has it. The tests expect such a jump to apply
  // without any condition being set.
  TVClass_VLConditionLink* AddJump(TGoToPageAction AAction, qint32 AColor) {
    TVClass_VLConditionLink* l = Links->AddClassToCollection<TVClass_VLConditionLink>();
    l->SetFontColor(AColor);
    l->GetVLLink()->SetLinkType(glinkt_GoToPage);
    l->GetVLLink()->LinkGoToPage()->SetGoToPageAction(AAction);
    return l;
  }

  // Copies of what a calculation left behind, so they can be compared after the parameters have
  // been freed.
  struct TResult {
    QString Params;  // "nil" without parameters
    qint32 Color;
  };
  // Runs one calculation for a source name, a frame object index and an optional cell text. The
  // parameters start out filled and the colour starts as kNoColor, so a result shows whether each
  // was replaced, cleared or left alone.
  TResult Calculate(const char* ASource, qint32 AIndex, const char* ACell = "") {
    // Released from its unique_ptr because the calculation takes the raw pointer by reference and
    // may change it, even to null.
    TVClass_VLLinkParams* params = TVClass_VLLinkParams::CreateRoot().release();
    params->SetURLParams(S("stale"));
    qint32 color = kNoColor;
    Element->PORTAL_CalculateLink(S(ASource), AIndex, Links.get(), S(ACell), params, color);
    // Takes whatever pointer came back. The returned TResult is built before this local is
    // destroyed, so reading params in the return statement is still valid.
    const std::unique_ptr<TVClass_VLLinkParams> owned(params);
    return {params ? params->URLParams() : S("nil"), color};
  }

  // Members are destroyed from the last to the first: Links go before the Graphic that holds their
  // element, and the Graphic goes before Queries and Helper, which its frame points to. Keep this
  // order when adding members.
  std::unique_ptr<TVClass_VQFrameQuery> Helper = TVClass_VQFrameQuery::CreateRoot();
  std::unique_ptr<TVClass_VQSingleQueries> Queries = TVClass_VQSingleQueries::CreateRoot();
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TTestFrame* Frame = nullptr;
  TFontElement* Element = nullptr;
  std::unique_ptr<TVClass_VLConditionLinks> Links;
};

// Three links compete in a fixed order: a record condition, a cell-text condition and one without
// a condition. Each case changes the source, the object or the cell text and checks which link is
// the first to hold.
TEST_F(PortalLinkCalculation, TheConditionIsEvaluatedOnTheRecordOfTheFrameObject) {
  UserSQL("Q", "SELECT $LOCID$ AS L, 'B' || $LOCID$ AS NAME");
  // For index 2 the query yields L = 13 and this link wins. For index 1 it yields 12, so the
  // choice passes on to the next link.
  AddPageLink(tcl_recordcondition, "$L$ = 13", "Thirteen", 13);
  // The frame has two objects, so %ObjectCount is 2 and the cell text "2" satisfies the condition,
  // while an empty cell text does not.
  AddPageLink(tcl_resultcondition, "$%CELLTEXT$ = $%ObjectCount$", "Count", 2);
  AddPageLink(tcl_withoutcondition, "", "Any", 99);
  struct Case {
    const char* What;
    const char* Source;
    qint32 Index;
    const char* Cell;
    const char* Params;
    qint32 Color;
  };
  const Case cases[] = {
      // Frame objects count from 1: the second one is object 13.
      {"record of the second object holds", "-> Q", 2, "", "LAYOUT=Thirteen", 13},
      {"record of the first object does not", "-> Q", 1, "", "LAYOUT=Any", 99},
      {"the frame's object count in a cell condition", "-> Q", 1, "2", "LAYOUT=Count", 2},
      {"no such data source: no record", "-> None", 2, "", "LAYOUT=Any", 99},
      {"no data source named", "", 2, "", "LAYOUT=Any", 99},
  };
  for (const Case& c : cases) {
    const TResult r = Calculate(c.Source, c.Index, c.Cell);
    EXPECT_EQ(r.Params, S(c.Params)) << c.What;
    EXPECT_EQ(r.Color, c.Color) << c.What;
  }
  // The stack must be empty after all the cases, including the unknown source name: a missing
  // source counts as having no record and is not reported as an error.
  EXPECT_TRUE(Graphic->ExceptionStack.isEmpty()) << Graphic->ExceptionStack.join(u'|').toStdString();
}

// The SQL error must not leave PORTAL_CalculateLink. It goes to the graphic's ExceptionStack, the
// record condition fails for lack of a record, and the unconditional link is taken.
TEST_F(PortalLinkCalculation, AFailingQueryIsReportedAndTheLinkEvaluatedWithoutRecord) {
  UserSQL("Broken", "SELECT L FROM NO_SUCH_TABLE");
  AddPageLink(tcl_recordcondition, "$L$ = 13", "Thirteen", 13);
  AddPageLink(tcl_withoutcondition, "", "Any", 99);
  const TResult r = Calculate("-> Broken", 2);
  EXPECT_EQ(r.Params, S("LAYOUT=Any"));
  // The database's message with its detail lines.
  EXPECT_TRUE(Graphic->ExceptionStack.join(u'\n').contains(S("NO_SUCH_TABLE"), Qt::CaseInsensitive))
      << Graphic->ExceptionStack.join(u'|').toStdString();
}

// Separates the two results of a calculation. The colour comes from a link that applies, the
// parameters from its target, so one can be set while the other is missing.
TEST_F(PortalLinkCalculation, NoLinkLeavesNoParametersAndTheColourUnchanged) {
  UserSQL("Q", "SELECT $LOCID$ AS L");
  struct Case {
    const char* What;
    std::function<void()> Set;
    const char* Params;
    qint32 Color;
  };
  // Query Q gives L = 12 for index 1, so the condition on 99 fails. The jump case leaves the page
  // information as created, and unlike PORTAL_BasicLinkMap this calculation does not fall back to
  // the font colour.
  const Case cases[] = {
      {"no condition holds", [&] { AddPageLink(tcl_recordcondition, "$L$ = 99", "X", 5); }, "nil", kNoColor},
      // The link applies (its colour is taken) but names no target.
      {"the link has no target", [&] { AddPageLink(tcl_withoutcondition, "", "", 6); }, "nil", 6},
      {"a jump that cannot be followed", [&] { AddJump(gotopa_first, 7); }, "nil", kNoColor},
  };
  for (const Case& c : cases) {
    // Links from the previous case would be tried first, so the collection is emptied before the
    // case adds its own link.
    Links->FreeAll();
    c.Set();
    const TResult r = Calculate("-> Q", 1);
    EXPECT_EQ(r.Params, S(c.Params)) << c.What;
    EXPECT_EQ(r.Color, c.Color) << c.What;
  }
}

// The element hangs directly in the graphic, so there is no frame to look up "-> Q" in and no
// record. The record condition fails and the plain link after it is taken.
TEST_F(PortalLinkCalculation, OutsideAFrameLinksWithoutConditionStillApply) {
  TFontElement* loose = AddKind<TFontElement>(Graphic->GetGraphicObjects(), VLOT_DrawReport, S("loose"));
  auto links = TVClass_VLConditionLinks::CreateRuntime(loose);
  TVClass_VLConditionLink* record = links->AddClassToCollection<TVClass_VLConditionLink>();
  record->SetConditionLinkType(tcl_recordcondition);
  record->SetCondition(S("$L$ = 13"));
  TVClass_VLConditionLink* plain = links->AddClassToCollection<TVClass_VLConditionLink>();
  plain->SetFontColor(4);
  plain->GetVLLink()->SetLinkType(glinkt_ShowDocument);
  plain->GetVLLink()->LinkShowDocument()->SetParams(S("Report.pdf"));
  // Starts as null, unlike in Calculate: the calculation has to create the parameters itself when
  // a link applies.
  TVClass_VLLinkParams* params = nullptr;
  qint32 color = kNoColor;
  loose->PORTAL_CalculateLink(S("-> Q"), 1, links.get(), QString(), params, color);
  const std::unique_ptr<TVClass_VLLinkParams> owned(params);
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->VardokServiceAction(), S("/showdocument?"));
  EXPECT_EQ(params->URLParams(), S("DOCUMENT=Report.pdf"));
  EXPECT_EQ(color, 4);
}

// Macros in the layout name, the HREF, the query name and the query parameter are replaced first
// from the loaded frame object and then from the record. A macro that neither knows stays as
// written.
TEST_F(PortalLinkCalculation, TheLinkTextsAreTranslatedAgainstTheObjectAndTheRecord) {
  UserSQL("Q", "SELECT $LOCID$ AS L, 'B' || $LOCID$ AS NAME");
  TVClass_VLConditionLink* l = AddPageLink(tcl_withoutcondition, "", "Log_$NAME$", 1);
  TVClass_VLLink* link = l->GetVLLink();
  link->SetHREFMacro(S("$NAME$.html"));
  TVClass_VLQuery* query = link->LinkGetPortalPage()->Queries()->AddClassToCollection<TVClass_VLQuery>();
  // With L = 13 this becomes Q13, and together with the parameter below it gives
  // Query1=Q13~Param1=13 in the address.
  query->SetQueryName(S("Q$L$"));
  TVClass_VLQueryParam* param = query->QueryParams()->AddClassToCollection<TVClass_VLQueryParam>();
  param->SetParam(S("$L$"));
  // The second frame object's record names object 13; the first frame object is a stored
  // borehole B17, whose general data come first.
  std::unique_ptr<TVClass_ObjectTypeDefinitions> defs = object_test::MakeDefinitions();
  // The object keeps working with the definitions passed by pointer. defs is declared before it
  // and before loaded, so it is destroyed after both.
  auto stored = TVClass_VardokObject::Empty_Create();
  stored->RUNTIME_Initialisation(S("PRJ001"), 12, defs.get(), S("BOR"));
  stored->GENDATA_SetFieldContent(S("SHORTNAME"), S("B17"), true, false);
  auto loaded = TVClass_LoadedVardokObject::CreateRoot();
  loaded->LoadedObject = stored.release();
  struct Case {
    const char* What;
    const char* Source;
    qint32 Index;
    const char* Layout;
    const char* Params;
    const char* HREF;
  };
  // Index 1 with a source uses both: SHORTNAME comes from the stored object as B17 and NAME from
  // the record as B12, giving B17_B12. Index 2 has no loaded object, so just the record can
  // answer. The HREF is compared without any encoding.
  const Case cases[] = {
      {"the record alone", "-> Q", 2, "Log_$NAME$", "LAYOUT=Log_B13&Query1=Q13~Param1=13", "B13.html"},
      {"the object and then the record", "-> Q", 1, "$SHORTNAME$_$NAME$", "LAYOUT=B17_B12&Query1=Q12~Param1=12",
       "B12.html"},
      // A macro left as written is a value like any other: its "$" joins the query encoded.
      {"the object alone", "", 1, "$SHORTNAME$", "LAYOUT=B17&Query1=Q%24L%24~Param1=%24L%24", "$NAME$.html"},
      {"neither: as written", "", 2, "Log_$NAME$", "LAYOUT=Log_%24NAME%24&Query1=Q%24L%24~Param1=%24L%24",
       "$NAME$.html"},
  };
  for (const Case& c : cases) {
    link->LinkGetPortalPage()->SetLayoutName(S(c.Layout));
    // One entry, so index 1 has a loaded object while index 2 exists in ObjectIDs alone.
    Frame->Objects = {loaded.get()};
    TVClass_VLLinkParams* params = nullptr;
    qint32 color = kNoColor;
    Element->PORTAL_CalculateLink(S(c.Source), c.Index, Links.get(), QString(), params, color);
    const std::unique_ptr<TVClass_VLLinkParams> owned(params);
    ASSERT_NE(params, nullptr) << c.What;
    EXPECT_EQ(params->URLParams(), S(c.Params)) << c.What;
    EXPECT_EQ(params->HREFMacro(), S(c.HREF)) << c.What;
  }
  // The frame lives on in the fixture after this body ends, but loaded is a local, so its pointer
  // must not stay in the frame.
  Frame->Objects.clear();
}

// The links would both apply with the portal on. With it off, the calculation must keep the
// "stale" parameters and the colour, and the link map must neither create parameters nor add an
// area.
TEST_F(PortalLinkCalculation, WithThePortalOffNothingChanges) {
  UserSQL("Q", "SELECT $LOCID$ AS L");
  AddPageLink(tcl_withoutcondition, "", "Any", 99);
  AddJump(gotopa_last, 3);
  Graphic->GetGraphicExtConfig()->SetEnablePortalFunctions(false);
  const TResult r = Calculate("-> Q", 1);
  EXPECT_EQ(r.Params, S("stale"));
  EXPECT_EQ(r.Color, kNoColor);
  auto items = TVClass_LinkMapItems::CreateRoot();
  TVClass_VLLinkParams* params = nullptr;
  qint32 color = kNoColor;
  Element->PORTAL_BasicLinkMap(Links.get(), S("hint"), TWO_System(), items.get(), params, color);
  EXPECT_EQ(params, nullptr);
  EXPECT_EQ(color, kNoColor);
  EXPECT_EQ(items->Count(), 0);
}

// PORTAL_BasicLinkMap looks at the page jumps of an element and checks each against the current
// page. The last jump decides: if it can be followed there is one area with its colour, otherwise
// no area and the font's colour.
TEST_F(PortalLinkCalculation, PageJumpsMakeOneAreaOverTheElement) {
  TPageInformation& info = Graphic->GetGraphicPageClass()->PageInformation();
  info.PageCount = 3;
  // The jump address is this query with the page number exchanged: a jump to page 3 gives
  // LAYOUT=A&PageNumber=3.
  info.PortalServiceQuery = S("LAYOUT=A&PageNumber=2");
  // Ten world units are one pixel.
  const TWO_System world(0, 0, 2000, 2000, 0, 0, 200, 200, false, UnFit);
  struct Case {
    const char* What;
    std::vector<TGoToPageAction> Jumps;
    qint32 Page;
    bool Area;
    qint32 Color;
    qint32 Target;
  };
  // Jumps are coloured 100, 101 and so on by their position. On page 1 of 3, "first" is impossible
  // and "last" leads to page 3, so the second jump's colour 101 is expected. Without jumps the
  // colour is not touched at all.
  const Case cases[] = {
      {"next on a middle page", {gotopa_next}, 2, true, 100, 3},
      {"next on the last page", {gotopa_next}, 3, false, 0x112233, 0},
      {"possible, then impossible: the last one counts", {gotopa_prev, gotopa_next}, 3, false, 0x112233, 0},
      {"impossible, then possible", {gotopa_first, gotopa_last}, 1, true, 101, 3},
      {"no jumps", {}, 2, false, kNoColor, 0},
  };
  for (const Case& c : cases) {
    Links->FreeAll();
    // A portal-page link is no jump and is passed over.
    AddPageLink(tcl_withoutcondition, "", "Other", 50);
    for (size_t i = 0; i < c.Jumps.size(); ++i) AddJump(c.Jumps[i], qint32(100 + i));
    // Both page numbers are set alike, so the page being drawn is also the one the link map is
    // made for.
    info.CurrentPage = info.LinkMapItemsPageNumber = c.Page;
    auto items = TVClass_LinkMapItems::CreateRoot();
    TVClass_VLLinkParams* params = nullptr;
    qint32 color = kNoColor;
    Element->PORTAL_BasicLinkMap(Links.get(), S("Next page"), world, items.get(), params, color);
    const std::unique_ptr<TVClass_VLLinkParams> owned(params);
    EXPECT_EQ(color, c.Color) << c.What;
    ASSERT_EQ(items->Count(), c.Area ? 1 : 0) << c.What;
    EXPECT_EQ(params != nullptr, c.Area) << c.What;
    if (!c.Area) continue;
    const auto* item = dynamic_cast<const TVClass_LinkMapItem*>(items->At(0));
    QRect r;
    item->GetRectangle(r);
    // QRect built from two points includes both corners. The element spans 100 to 400 across and
    // 200 to 600 down, which at ten units a pixel gives (10, 20) and (40, 60).
    EXPECT_EQ(r, QRect(QPoint(10, 20), QPoint(40, 60))) << c.What;
    EXPECT_EQ(item->GetItemType(), lmitype_rectangle);
    EXPECT_EQ(item->VardokServiceAction(), S("/getportalpage?"));
    EXPECT_EQ(item->URLParams(), QStringLiteral("LAYOUT=A&PageNumber=%1").arg(c.Target)) << c.What;
    EXPECT_EQ(item->HintText(), S("Next page"));
    EXPECT_EQ(item->ClientJumpPageNumber(), c.Target);
  }
}

// The root nodes of a tree, one line each.
QStringList Roots(const TVClass_VardokTree& ATree) {
  // Child nodes are left out and the order is kept, so comparing two lists also checks the order
  // in which the pieces were added.
  QStringList out;
  for (qint32 i = 0; i < ATree.Items()->NodeCount(); ++i) out << ATree.Items()->Node(i)->Text();
  return out;
}

// Builds each group of offered values by itself, then checks that PORTAL_BuildLinkParameters joins
// the right groups in the right order for a link part and property number.
TEST_F(PortalLinkCalculation, ALinkPartIsOfferedTheValuesItCanTake) {
  UserSQL("Q", "SELECT 1 AS N");
  // The graphic is named as a file in the test's directory, next to the layouts and the layout
  // list created below. Those files are left empty.
  Graphic->SetClassFileName(Dir.filePath(S("Main.VLO")));
  for (const char* name : {"Main.VLO", "Wells.VLO", "Lists.VLL"}) {
    QFile f(Dir.filePath(S(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const std::unique_ptr<TVClass_ObjectTypeDefinitions> defs = object_test::MakeDefinitions();
  auto loaded = TVClass_LoadedVardokObject::CreateRoot();
  std::unique_ptr<TVClass_VardokObject> stored = TVClass_VardokObject::Empty_Create();
  stored->RUNTIME_Initialisation(S("AB12CD"), 1, defs.get(), S("BOR"));
  loaded->LoadedObject = stored.release();
  const TVClass_LoadedVardokObject* object = loaded.get();

  // The pieces a tree is made of, each on its own.
  const auto piece = [&](const std::function<void(TVClass_VardokTree*)>& AFill) {
    auto tree = TVClass_VardokTree::CreateRoot();
    AFill(tree.get());
    return Roots(*tree);
  };
  const QStringList sources = piece([&](TVClass_VardokTree* t) { Element->AddDataSourceQueryParams(S("-> Q"), t); });
  const QStringList layouts = piece([&](TVClass_VardokTree* t) { Element->PORTAL_AddPortalInformation(t, 1); });
  const QStringList lists = piece([&](TVClass_VardokTree* t) { Element->PORTAL_AddPortalInformation(t, 2); });
  // The condition type is not set here, and the case table expects the cell-text values for it.
  // The record link further down sets its type explicitly to get the data-source values instead.
  auto cellLink = TVClass_VLConditionLink::CreateRoot();
  const QStringList cell = piece([&](TVClass_VardokTree* t) { cellLink->BuildCellTextParameters(t); });
  const QStringList fields = piece([&](TVClass_VardokTree* t) {
    defs->BuildObjectTypeParameters(t, nullptr, S("BOR"), QString(), -1, -1, 1u << lbtvo_addallheadtables, QString());
  });
  const QStringList variables = piece([&](TVClass_VardokTree* t) {
    defs->BuildObjectTypeParameters(t, nullptr, S("BOR"), QString(), 3, -1, 1u << lbtvo_locvars, QString());
  });
  // An empty piece would make a case pass even when the method forgot to add that group, so each
  // must have at least one root.
  for (const QStringList* p : {&sources, &layouts, &lists, &cell, &fields, &variables})
    ASSERT_FALSE(p->isEmpty()) << "each piece adds something";

  auto record = TVClass_VLConditionLink::CreateRoot();
  record->SetConditionLinkType(tcl_recordcondition);
  auto report = TVClass_VLGetPortalReport::CreateRoot();
  report->SetLayoutListName(S("Missing"));
  const auto make = [](TV_VardokClass AClass) { return TV_Vardok::CreateRoot(AClass); };
  const std::unique_ptr<TV_Vardok> page = make(TVClass_VLGetPortalPage::StaticClass()),
                                   data = make(TVClass_VLGetPortalData::StaticClass()),
                                   id = make(TVClass_VLObjectID::StaticClass()),
                                   queryParam = make(TVClass_VLQueryParam::StaticClass()),
                                   settingParam = make(TVClass_VLQLSettingParam::StaticClass()),
                                   url = make(TVClass_VLGoToURL::StaticClass()),
                                   document = make(TVClass_VLShowDocument::StaticClass()),
                                   link = make(TVClass_VLLink::StaticClass()),
                                   jump = make(TVClass_VLGoToPage::StaticClass());
  struct Case {
    const char* What;
    const TV_Vardok* Part;
    qint32 PropID;
    bool WithObject;
    QStringList Roots;
  };
  // The order matters: object fields, then data sources, then variables. The object id is the
  // exception, with the variables before the sources.
  const QStringList objectParts = fields + sources + variables;
  const Case cases[] = {
      {"record condition", record.get(), 3, true, sources},
      {"cell condition", cellLink.get(), 3, true, cell},
      {"portal page", page.get(), 1, true, sources + layouts},
      {"portal data", data.get(), 1, true, sources + layouts},
      {"report's layout list", report.get(), 1, true, sources + lists},
      // A layout list that is not there has no reports.
      {"report's report name", report.get(), 2, true, sources},
      {"object id", id.get(), 1, true, variables + sources},
      {"object id without object", id.get(), 1, false, sources},
      {"query parameter", queryParam.get(), 1, true, objectParts},
      {"quick-view setting parameter", settingParam.get(), 1, true, objectParts},
      {"web address", url.get(), 1, true, objectParts},
      {"document", document.get(), 1, true, objectParts},
      {"link", link.get(), 7, true, objectParts},
      {"link without object", link.get(), 7, false, sources},
      {"page jump", jump.get(), 1, true, {}},
  };
  for (const Case& c : cases) {
    auto tree = TVClass_VardokTree::CreateRoot();
    // Without an object the fields and variables drop out and the data-source values remain, as
    // the object id and link cases show.
    Element->PORTAL_BuildLinkParameters(c.WithObject ? object : nullptr, S("-> Q"), c.Part, c.PropID, tree.get());
    EXPECT_EQ(Roots(*tree), c.Roots) << c.What;
  }
}

}  // namespace
