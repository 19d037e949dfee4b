// Portal links of elements: the service call each link kind computes, page jumps from the
// page an element is drawn on, the condition link that applies to a record or a cell, and
// how the editor shows and frames links.

#include <gtest/gtest.h>

#include <functional>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/matching.h"
#include "core/messages.h"
#include "graphics/elements/element_fixtures.h"
#include "model/links/quick_view_element.h"
#include "graphics/document/draw_picture.h"
#include "graphics/document/draw_var_text.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/map_layout.h"
#include "graphics/elements/quick_view_class.h"
#include "graphics/elements/quick_view_config.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/elements/quick_view_text_settings.h"
#include "graphics/elements/text_params.h"
#include "graphics/timelines/timeline/time_axis.h"
#include "model/links/portal_links.h"
#include "graphics/sections/frame_query.h"
#include "framework/persistent/node_tree.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "support/test_tree_handlers.h"
#include "core/web_object_ids.h"

namespace {

// Configures links in memory, lets them compute a service action, a parameter text, an HREF and a
// jump page, and compares these with exact strings. Most tests run a table whose cases carry a
// function that sets up a new link. Links that need no surroundings are created as roots; page
// jumps need a link below an element, because the page state lies in the graphic around it. The
// object-id key and the text translator are shared by the whole process, so a test that changes
// them sets them back at its end. The later tests cover the editor tree and frames.
class PortalLinks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitElementTests();
    InstallElementDataServices();
  }
};

// Holds copies of the results, because the parameter object they are read from ends with Compute.
struct TLinkResult {
  bool Ok;
  QString Action, Params, HREF;
  qint32 Jump;
};

// Action and parameters start as "old", so a link that computes nothing has to clear them: a case
// expecting "" fails if GetLinkParams merely returns false and leaves them alone.
TLinkResult Compute(const TVClass_VLLink& ALink) {
  auto params = TVClass_VLLinkParams::CreateRoot();
  params->SetVardokServiceAction(QStringLiteral("old"));
  params->SetURLParams(QStringLiteral("old"));
  const bool ok = ALink.GetLinkParams(params.get(), QString(), nullptr, nullptr, nullptr);
  return {ok, params->VardokServiceAction(), params->URLParams(), params->HREFMacro(), params->ClientJumpPageNumber};
}

}  // namespace

TEST_F(PortalLinks, EachKindComputesItsServiceCall) {
  struct Case {
    // More than a label: the check of the HREF searches it for "without", so renaming a case can
    // change what is expected of it.
    const char* What;
    std::function<void(TVClass_VLLink&)> Set;
    bool Ok;
    const char* Action;
    const char* Params;
  };
  const Case cases[] = {
      {"none", [](TVClass_VLLink&) {}, false, "", ""},
      {"page",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GetPortalPage);
         l.LinkGetPortalPage()->SetLayoutName(QStringLiteral("Log"));
       },
       true, "/getportalpage?", "LAYOUT=Log"},
      {"page image",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GetPortalPage);
         l.LinkGetPortalPage()->SetLayoutName(QStringLiteral("Log"));
         l.LinkGetPortalPage()->SetPortalPageOption(ppo_CreateImageOnly);
       },
       true, "/getportalpage?", "LAYOUT=Log&IMAGEONLY=1"},
      {"page pdf",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GetPortalPage);
         l.LinkGetPortalPage()->SetLayoutName(QStringLiteral("Log"));
         // The PDF option changes the action as well as the parameters, while the image option
         // keeps /getportalpage? and only adds IMAGEONLY=1.
         l.LinkGetPortalPage()->SetPortalPageOption(ppo_CreatePDF);
       },
       true, "/getimage?", "LAYOUT=Log&ImageType=PDF"},
      {"page without layout", [](TVClass_VLLink& l) { l.SetLinkType(glinkt_GetPortalPage); }, false, "", ""},
      {"web address",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GoToURL);
         l.LinkGoToURL()->SetURLMacro(QStringLiteral("http://x/y"));
       },
       true, "", "http://x/y"},
      {"empty web address", [](TVClass_VLLink& l) { l.SetLinkType(glinkt_GoToURL); }, false, "", ""},
      {"report",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GetPortalReport);
         l.LinkGetPortalReport()->SetLayoutListName(QStringLiteral("L"));
         l.LinkGetPortalReport()->SetReportName(QStringLiteral("R"));
       },
       true, "/getportalreport?", "LAYOUTLIST=L&REPORTNAME=R"},
      {"report without name",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GetPortalReport);
         // The layout list alone is not enough; a report link needs the report name too, and
         // without it even the LAYOUTLIST part is not written.
         l.LinkGetPortalReport()->SetLayoutListName(QStringLiteral("L"));
       },
       false, "", ""},
      {"document",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_ShowDocument);
         l.LinkShowDocument()->SetParams(QStringLiteral("D1"));
       },
       true, "/showdocument?", "DOCUMENT=D1"},
      {"document without name", [](TVClass_VLLink& l) { l.SetLinkType(glinkt_ShowDocument); }, false, "", ""},
      {"data",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GetPortalData);
         // No data format is set here, so the Dataformat=1 in the expected text is what a new
         // target starts with.
         l.LinkGetPortalData()->SetLayoutName(QStringLiteral("T"));
       },
       true, "/getportaldata?", "LAYOUT=T&Dataformat=1"},
      {"data without layout", [](TVClass_VLLink& l) { l.SetLinkType(glinkt_GetPortalData); }, false, "", ""},
      // Outside a graphic page a page jump has no page to go from.
      {"jump outside a page", [](TVClass_VLLink& l) { l.SetLinkType(glinkt_GoToPage); }, false, "", ""},
  };
  for (const Case& c : cases) {
    auto link = TVClass_VLLink::CreateRoot();
    link->SetHREFMacro(QStringLiteral("href"));
    c.Set(*link);
    const TLinkResult r = Compute(*link);
    EXPECT_EQ(r.Ok, c.Ok) << c.What;
    EXPECT_EQ(r.Action, c.Action) << c.What;
    EXPECT_EQ(r.Params, c.Params) << c.What;
    // Every link hands on its HREF, also one without target, except where a target text is missing.
    const bool stopped = std::string_view(c.What).find("without") != std::string_view::npos;
    // "empty web address" and "jump outside a page" fail as well, but their labels lack the word,
    // so they still expect "href", just like "none". The four cases with a missing name expect an
    // empty text.
    EXPECT_EQ(r.HREF, stopped ? QString() : QStringLiteral("href")) << c.What;
    // The stored form keeps the link.
    auto loaded = Reloaded(*link);
    // Compared with the first result and not with the table, so a failure here alone points to
    // storing or loading rather than to the computation.
    const TLinkResult again = Compute(*loaded);
    EXPECT_EQ(again.Params, r.Params) << c.What;
    EXPECT_EQ(again.Action, r.Action) << c.What;
  }
}

// Object ids as the link writes them: encoded with the service's key.
QString Encoded(const char* AID) { return EncodeWebObjectID(QString::fromLatin1(AID), PortalLinkObjectIDKey()); }

// Adds a parameter for each entry, empty ones included, because the number written in the link is
// the position in the list. The extended text is set even when it is empty.
void AddQuery(TVClass_VLQueries* AQueries, const char* AName, std::initializer_list<const char*> AParams,
              const char* AExtended = "") {
  TVClass_VLQuery* q = AQueries->AddClassToCollection<TVClass_VLQuery>();
  q->SetQueryName(QString::fromLatin1(AName));
  for (const char* p : AParams) q->QueryParams()->AddClassToCollection<TVClass_VLQueryParam>()->SetParam(QString::fromLatin1(p));
  q->SetExtendedParams(QString::fromLatin1(AExtended));
}

// The class id is written as a plain number in front of the parameters, so id 7 without parameters
// becomes QLConfig1=7.
void AddQLSetting(TVClass_VLQLSettings* ASettings, quint16 AClassID, std::initializer_list<const char*> AParams) {
  TVClass_VLQLSetting* q = ASettings->AddClassToCollection<TVClass_VLQLSetting>();
  q->SetQVClassID(AClassID);
  for (const char* p : AParams) q->QVCParams()->AddClassToCollection<TVClass_VLQLSettingParam>()->SetParam(QString::fromLatin1(p));
}

TEST_F(PortalLinks, TargetsCarryTheirObjectIdsQueriesAndQuickViewSettings) {
  // Has to come before the table: Encoded reads the key while the cases are built, and the links
  // read it again when they compute. With different keys at these two moments the texts would not
  // match.
  SetPortalLinkObjectIDKey(0x5A3C);
  struct Case {
    const char* What;
    std::function<void(TVClass_VLLink&)> Set;
    QString Params;
  };
  const Case cases[] = {
      {"page: image only, one id, a query whose first parameter is empty",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GetPortalPage);
         TVClass_VLGetPortalPage* t = l.LinkGetPortalPage();
         t->SetLayoutName(QStringLiteral("Log"));
         t->SetPortalPageOption(ppo_CreateImageOnly);
         t->SetObjectIDsFromList({QStringLiteral("PRJ0010012000000")});
         // The empty first parameter is left out but keeps its number, so "5" is written as Param2
         // and the query becomes Q~Param2=5.
         AddQuery(t->Queries(), "Q", {"", "5"});
       },
       QStringLiteral("LAYOUT=Log&IMAGEONLY=1&ObjectID1=") + Encoded("PRJ0010012000000") + QStringLiteral("&Query1=Q~Param2=5")},
      // The extended parameters are one text: its "=" is encoded like that of any value (the
      // service decodes the value before it splits it at "~").
      {"page: ids numbered, extended parameters, settings with an empty parameter",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GetPortalPage);
         TVClass_VLGetPortalPage* t = l.LinkGetPortalPage();
         t->SetLayoutName(QStringLiteral("P"));
         t->SetObjectIDsFromList({QStringLiteral("A"), QStringLiteral("B")});
         // With no numbered parameters the extended text follows the name directly, giving
         // Q1~X%3D1.
         AddQuery(t->Queries(), "Q1", {}, "X=1");
         AddQuery(t->Queries(), "Q2", {"7"});
         // A setting differs from a query here: its empty first parameter is written as "Param1="
         // and not dropped, which gives 450~Param1=~Param2=2.
         AddQLSetting(t->QLSettings(), 450, {"", "2"});
       },
       QStringLiteral("LAYOUT=P&ObjectID1=") + Encoded("A") + QStringLiteral("&ObjectID2=") + Encoded("B") +
           QStringLiteral("&Query1=Q1~X%3D1&Query2=Q2~Param1=7&QLConfig1=450~Param1=~Param2=2")},
      {"report: ids and queries, no settings",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GetPortalReport);
         TVClass_VLGetPortalReport* t = l.LinkGetPortalReport();
         t->SetLayoutListName(QStringLiteral("L"));
         t->SetReportName(QStringLiteral("R"));
         t->ObjectIDs()->AddClassToCollection<TVClass_VLObjectID>()->SetObjectID(QStringLiteral("C"));
         AddQuery(t->Queries(), "Q", {"1"});
       },
       QStringLiteral("LAYOUTLIST=L&REPORTNAME=R&ObjectID1=") + Encoded("C") + QStringLiteral("&Query1=Q~Param1=1")},
      {"document: ids",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_ShowDocument);
         l.LinkShowDocument()->SetParams(QStringLiteral("D"));
         l.LinkShowDocument()->ObjectIDs()->AddClassToCollection<TVClass_VLObjectID>()->SetObjectID(QStringLiteral("E"));
       },
       QStringLiteral("DOCUMENT=D&ObjectID1=") + Encoded("E")},
      {"data: ids, queries and settings",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GetPortalData);
         TVClass_VLGetPortalData* t = l.LinkGetPortalData();
         t->SetLayoutName(QStringLiteral("T"));
         t->SetObjectIDsFromList({QStringLiteral("F")});
         // A query without parameters and without extended text is its bare name, with no "~"
         // behind it.
         AddQuery(t->Queries(), "Q", {});
         AddQLSetting(t->QLSettings(), 7, {});
       },
       QStringLiteral("LAYOUT=T&Dataformat=1&ObjectID1=") + Encoded("F") + QStringLiteral("&Query1=Q&QLConfig1=7")},
  };
  for (const Case& c : cases) {
    auto link = TVClass_VLLink::CreateRoot();
    c.Set(*link);
    EXPECT_EQ(Compute(*link).Params, c.Params) << c.What;
    EXPECT_EQ(Compute(*Reloaded(*link)).Params, c.Params) << c.What << ", stored and read back";
  }
  // The service decodes what the link encoded.
  EXPECT_EQ(DecodeWebObjectID(Encoded("PRJ0010012000000"), 0x5A3C), QStringLiteral("PRJ0010012000000"));
  // A new list of ids replaces the old one.
  auto page = TVClass_VLGetPortalPage::CreateRoot();
  page->SetObjectIDsFromList({QStringLiteral("1"), QStringLiteral("2")});
  page->SetObjectIDsFromList({QStringLiteral("3")});
  // Stops the test before Item(0) is read from a list of the wrong length.
  ASSERT_EQ(page->ObjectIDs()->Count(), 1);
  EXPECT_EQ(page->ObjectIDs()->Item(0)->ObjectID(), QStringLiteral("3"));
  // The key outlives the test, so it is set back for the tests that run later in the same process.
  SetPortalLinkObjectIDKey(0);
}

TEST_F(PortalLinks, OnlyPageAndDataLinksNameADestinationLayout) {
  auto link = TVClass_VLLink::CreateRoot();
  // One link holds the targets of several kinds at the same time, and its type alone picks the one
  // that counts. All three are named here so that a wrong pick would show as a wrong letter.
  link->LinkGetPortalPage()->SetLayoutName(QStringLiteral("P"));
  link->LinkGetPortalData()->SetLayoutName(QStringLiteral("D"));
  link->LinkGetPortalReport()->SetLayoutListName(QStringLiteral("L"));
  for (const auto& [type, ok, name] : {std::tuple{glinkt_GetPortalPage, true, "P"}, {glinkt_GetPortalData, true, "D"},
                                       {glinkt_GetPortalReport, false, "unchanged"}, {glinkt_None, false, "unchanged"},
                                       {glinkt_GoToPage, false, "unchanged"}}) {
    link->SetLinkType(type);
    // Preset so that a refusal can be told from an empty answer: when the function returns false
    // it must leave the argument as it was.
    QString out = QStringLiteral("unchanged");
    EXPECT_EQ(link->GetDestinationLayout(out), ok) << int(type);
    EXPECT_EQ(out, name) << int(type);
  }
}

TEST_F(PortalLinks, PageJumpsFollowThePageTheElementIsOn) {
  auto graphic = TVClass_Graphic::CreateRoot();
  TTestElement* element = AddElement(graphic->GetGraphicObjects(), VLOT_DrawText, QStringLiteral("e"));
  // Created below the element, which lies in the graphic; this is how the link gets to the page
  // information. A root link has no such way up and cannot jump.
  auto links = TVClass_VLConditionLinks::CreateRuntime(element);
  TVClass_VLConditionLink* condition = links->AddClassToCollection<TVClass_VLConditionLink>();
  TVClass_VLLink* link = condition->GetVLLink();
  link->SetLinkType(glinkt_GoToPage);
  // A reference, so each change below is seen by the link at its next computation, without
  // building the graphic again.
  TPageInformation& info = graphic->GetGraphicPageClass()->PageInformation();
  info.PageCount = 3;
  // Covers blanks around a name, a lower-case name, an empty item and a page number that is
  // already there. For target 3 the result is LAYOUT=A&PageNumber=3&X=1: both portal entries and
  // the empty item are gone, and the page number stays between its neighbours.
  info.PortalServiceQuery = QStringLiteral("LAYOUT=A& PORTAL=1 &PageNumber=2&&portal=5&X=1");
  struct Case {
    TGoToPageAction Action;
    qint32 Current;
    bool CanGo;
    qint32 Target;
  };
  const Case cases[] = {
      {gotopa_first, 1, false, 1}, {gotopa_first, 2, true, 1}, {gotopa_prev, 1, false, 1},
      {gotopa_prev, 3, true, 2},   {gotopa_next, 2, true, 3},  {gotopa_next, 3, false, 3},
      {gotopa_last, 3, false, 3},  {gotopa_last, 1, true, 3},
  };
  for (const Case& c : cases) {
    link->LinkGoToPage()->SetGoToPageAction(c.Action);
    // Both page numbers move together, so the jump and the check start from the same page.
    info.CurrentPage = info.LinkMapItemsPageNumber = c.Current;
    EXPECT_EQ(condition->CheckCanGoToPage(), c.CanGo) << int(c.Action) << " on " << c.Current;
    // A jump that cannot go still computes a full call, to the page it is already on: "next" on
    // page 3 of 3 gives target 3 and "previous" on page 1 gives 1. Whether to offer it is answered
    // by CheckCanGoToPage alone.
    const TLinkResult r = Compute(*link);
    EXPECT_TRUE(r.Ok);
    EXPECT_EQ(r.Action, "/getportalpage?");
    EXPECT_EQ(r.Jump, c.Target);
    // The request's PORTAL entries go, PageNumber is there once, in its place.
    EXPECT_EQ(r.Params, QStringLiteral("LAYOUT=A&PageNumber=%1&X=1").arg(c.Target)) << int(c.Action);
  }
  // The link still has the action of the last case, gotopa_last, and stands on page 1 of 3. The
  // new query has no page number, so PageNumber=3 is appended, followed by the image option.
  link->LinkGoToPage()->SetCreateImageOnly(true);
  info.PortalServiceQuery = QStringLiteral("LAYOUT=A");
  EXPECT_EQ(Compute(*link).Params, "LAYOUT=A&PageNumber=3&IMAGEONLY=1") << "the last page";
  // A link that does not jump can always be followed.
  link->SetLinkType(glinkt_GetPortalPage);
  info.CurrentPage = 1;
  EXPECT_TRUE(condition->CheckCanGoToPage());
  // The portal request of the graphic fills the page's record.
  graphic->PORTAL_PrepareLayout(QStringLiteral("[Params]\nServiceQuery=LAYOUT=B&PageNumber=2\nPageNumber=2\n"), false,
                                false);
  // Read through the reference taken at the start, so preparing the layout has to fill the
  // existing record in place.
  EXPECT_EQ(info.LinkMapItemsPageNumber, 2);
  EXPECT_EQ(info.PortalServiceQuery, "LAYOUT=B&PageNumber=2");
}

TEST_F(PortalLinks, TheFirstConditionThatHoldsApplies) {
  auto table = TVClass_Table::CreateRoot();
  table->FieldDefs()->AddField(QStringLiteral("NAME"), QStringLiteral("C"), 20, 0);
  table->FieldDefs()->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 10, 2);
  TVClass_Record* record = table->AppendRecord();
  record->SetValue(0, QStringLiteral("B1"));
  record->SetValue(1, QStringLiteral("7"));
  const TVClass_TableStructure* structure = table->GetTableStructure();

  struct TLinkDef {
    Tcltype Type;
    const char* Condition;
    // The cases that compare the cell as a number use 2, those that match it as text with LIKE use
    // 0.
    quint8 Format;
  };
  struct Case {
    const char* What;
    std::vector<TLinkDef> Links;
    const char* Cell;
    bool WithRecord;
    qint32 Found;  // index, -1 for none
  };
  // The record holds NAME "B1" and DEPTH 7, so $DEPTH$ > 5 holds and $NAME$ = 'X' fails. The
  // object count passed in is 4, so the cell "4" equals it and "5" does not. The cell "3,5" counts
  // as 3.5. An empty cell matches nothing, not even LIKE '%'.
  const Case cases[] = {
      {"empty list", {}, "", true, -1},
      {"record conditions without structure", {{tcl_recordcondition, "$DEPTH$ > 5", 2}}, "", false, -1},
      {"record condition holds", {{tcl_recordcondition, "$DEPTH$ > 5", 2}}, "", true, 0},
      {"record condition fails, next without condition",
       {{tcl_recordcondition, "$NAME$ = 'X'", 2}, {tcl_withoutcondition, "", 2}},
       "",
       true,
       1},
      {"empty record condition is never true", {{tcl_recordcondition, "", 2}, {tcl_withoutcondition, "", 2}}, "", true, 1},
      {"cell number with comma", {{tcl_resultcondition, "$%CELLTEXT$ = 3.5", 2}}, "3,5", false, 0},
      {"cell text", {{tcl_resultcondition, "$%CELLTEXT$ LIKE 'B%'", 0}}, "Borehole", false, 0},
      {"empty cell", {{tcl_resultcondition, "$%CELLTEXT$ LIKE '%'", 0}}, "", false, -1},
      {"object count in any case", {{tcl_resultcondition, "$%CELLTEXT$ = $%objectCOUNT$", 2}}, "4", false, 0},
      {"object count differs", {{tcl_resultcondition, "$%CELLTEXT$ = $%ObjectCount$", 2}}, "5", false, -1},
      {"empty result condition", {{tcl_resultcondition, "", 2}}, "4", false, -1},
      {"first of two that hold", {{tcl_withoutcondition, "", 2}, {tcl_withoutcondition, "", 2}}, "", false, 0},
  };
  for (const Case& c : cases) {
    auto links = TVClass_VLConditionLinks::CreateRoot();
    // Links are searched in the order in which they were added, so the order in a case is part of
    // what it tests.
    for (const TLinkDef& d : c.Links) {
      TVClass_VLConditionLink* l = links->AddClassToCollection<TVClass_VLConditionLink>();
      l->SetConditionLinkType(d.Type);
      l->SetCondition(QString::fromUtf8(d.Condition));
      l->SetCellTextFormat(d.Format);
    }
    // Record and structure are passed together or not at all; without them a record condition does
    // not hold, whatever its text says.
    const TVClass_VLConditionLink* found =
        links->FindTrueCondition(QString::fromUtf8(c.Cell), c.WithRecord ? record : nullptr,
                                 c.WithRecord ? structure : nullptr, 4);
    // Compares pointers: the list returns its own link, which tells two links with equal contents
    // apart, as in the last case.
    EXPECT_EQ(found, c.Found < 0 ? nullptr : links->Link(c.Found)) << c.What;
  }
}

TEST_F(PortalLinks, AJumpThatCannotBeFollowedGivesWayToTheNextLink) {
  auto graphic = TVClass_Graphic::CreateRoot();
  TTestElement* element = AddElement(graphic->GetGraphicObjects(), VLOT_DrawText, QStringLiteral("e"));
  auto links = TVClass_VLConditionLinks::CreateRuntime(element);
  TVClass_VLConditionLink* next = links->AddClassToCollection<TVClass_VLConditionLink>();
  next->GetVLLink()->SetLinkType(glinkt_GoToPage);
  next->GetVLLink()->LinkGoToPage()->SetGoToPageAction(gotopa_next);
  next->SetFontColor(255);
  TVClass_VLConditionLink* plain = links->AddClassToCollection<TVClass_VLConditionLink>();
  // Page 2 of 2: there is no next page, so the search passes over the jump although it has no
  // condition, and takes the plain link behind it.
  graphic->GetGraphicPageClass()->PageInformation() = {2, 2};
  EXPECT_EQ(links->FindTrueCondition(QString(), nullptr, nullptr, 0), plain);
  // Page 1 of 2: now the jump can go and stands first. Only the page record has changed, so the
  // choice is made anew at each call and must not be kept.
  graphic->GetGraphicPageClass()->PageInformation() = {2, 1};
  EXPECT_EQ(links->FindTrueCondition(QString(), nullptr, nullptr, 0), next);
  EXPECT_EQ(links->FindTrueCondition(QString(), nullptr, nullptr, 0)->FontColor(), 255);
}

TEST_F(PortalLinks, NamesAndCellTextParameters) {
  auto links = TVClass_VLConditionLinks::CreateRoot();
  TVClass_VLConditionLink* named = links->AddClassToCollection<TVClass_VLConditionLink>();
  named->SetConditionLinkName(QStringLiteral("Deep"));
  TVClass_VLConditionLink* unnamed = links->AddClassToCollection<TVClass_VLConditionLink>();
  unnamed->SetCondition(QStringLiteral("$DEPTH$ > 5 and $NAME$ = 'B'"));
  EXPECT_EQ(named->GetUserClassName(), "1.) Deep");
  // Without a name the condition stands in for it, cut after its first 15 characters, "$DEPTH$ > 5
  // and", and followed by dots. The number in front is the position in the list, counted from 1.
  EXPECT_EQ(unnamed->GetUserClassName(), "2.) $DEPTH$ > 5 and...");
  // Giving a link a condition text does not change its type; until the type is set, the text is
  // not used for the choice.
  EXPECT_EQ(unnamed->GetConditionLinkType(), tcl_withoutcondition);
  EXPECT_EQ(unnamed->CellTextFormat(), 2);
  auto tree = TVClass_VardokTree::CreateRoot();
  // The bracketed names in the tree are the ones a result condition uses between "$" signs, such
  // as $%CELLTEXT$.
  named->BuildCellTextParameters(tree.get());
  const TVClass_VardokTreeNode* group = tree->RootNode();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Text(), "Calculated parameters   [CALCPARS]");
  EXPECT_EQ(group->NodeImage(), 46);
  const TVClass_VardokTreeNode* cell = group->GetFirstChild();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->Text(), "Cell contents   [%CELLTEXT]");
  EXPECT_EQ(cell->NodeImage(), 110);
  ASSERT_NE(cell->GetNextSibling(), nullptr);
  EXPECT_EQ(cell->GetNextSibling()->Text(), "Object count   [%ObjectCount]");
}

TEST_F(PortalLinks, ReportNamesComeOnlyFromALayoutListBesideTheGraphic) {
  // Without a layout-list name, outside a graphic, or for a graphic without file nothing is added.
  auto tree = TVClass_VardokTree::CreateRoot();
  auto report = TVClass_VLGetPortalReport::CreateRoot();
  report->SetLayoutListName(QStringLiteral("L"));
  report->AddReportNames(tree.get());
  auto graphic = TVClass_Graphic::CreateRoot();
  TTestElement* element = AddElement(graphic->GetGraphicObjects(), VLOT_DrawText, QStringLiteral("e"));
  auto inside = TVClass_VLGetPortalReport::CreateRuntime(element);
  inside->SetLayoutListName(QStringLiteral("L"));
  inside->AddReportNames(tree.get());
  // One tree takes both attempts, the report on its own and the one inside a graphic, so a single
  // missing root proves that neither added a node.
  EXPECT_EQ(tree->RootNode(), nullptr);
  EXPECT_TRUE(graphic->PORTAL_GetLayoutListReportNames(QStringLiteral("../L")).isEmpty());
}

namespace {

// Stands for the macro translation of stored objects: "$V$" is a value holding every
// character that means something in a query, "$ID$" an object id.
QString TestTranslation(const QString& AText, const TVClass_VardokObject*, const TVClass_Record*,
                        const TVClass_TableStructure*, const TLTO_CalculatedLocTypeVars*) {
  // Replaces the macros wherever they stand in the text, so "R $V$" works as well as "$V$" alone.
  // The value goes back unencoded, which leaves the encoding to the link.
  return QString(AText).replace(QStringLiteral("$V$"), QStringLiteral("a&b=c d%~é")).replace(QStringLiteral("$ID$"),
                                                                                              QStringLiteral("P 1"));
}

// Installs the test translation for one scope. The old translator is read before the new one is
// set, and the destructor puts it back, also when a failed ASSERT leaves the test early.
class TTranslation {
 public:
  TTranslation() : FKeep(PortalLinkTextTranslator()) { PortalLinkTextTranslator() = &TestTranslation; }
  ~TTranslation() { PortalLinkTextTranslator() = FKeep; }

 private:
  TPortalLinkTextTranslator FKeep;
};

}  // namespace

TEST_F(PortalLinks, TranslatedTextsJoinTheQueryAsEncodedValues) {
  // Needs a name: an unnamed object would be destroyed at the end of this statement, and the cases
  // would run with the old translator.
  const TTranslation translation;
  // The same number is used in the expected id of the page case below, so the two have to be
  // changed together.
  SetPortalLinkObjectIDKey(0x1234);
  // The value "a&b=c d%~é" as percent-encoded UTF-8: "&", "=", the blank and "%" become one
  // triplet each, "é" becomes two because it takes two bytes, and "~" stays as it is.
  const QString v = QStringLiteral("a%26b%3Dc%20d%25~%C3%A9");
  struct Case {
    const char* What;
    std::function<void(TVClass_VLLink&)> Set;
    bool Ok;
    QString Params;
  };
  const Case cases[] = {
      // A link without target hands on its translated HREF only.
      {"none", [](TVClass_VLLink&) {}, false, QString()},
      {"page: layout, id, query and setting",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GetPortalPage);
         TVClass_VLGetPortalPage* t = l.LinkGetPortalPage();
         t->SetLayoutName(QStringLiteral("$V$"));
         // Translated first and encoded afterwards: the link has to encode "P 1", not the text
         // "$ID$".
         t->SetObjectIDsFromList({QStringLiteral("$ID$")});
         // Name, parameter and extended text are encoded one by one, while the "~" and "Param1="
         // between them are written by the link itself.
         AddQuery(t->Queries(), "$V$", {"$V$"}, "$V$");
         AddQLSetting(t->QLSettings(), 467, {"$V$"});
       },
       true,
       QStringLiteral("LAYOUT=") + v + QStringLiteral("&ObjectID1=") + EncodeWebObjectID(QStringLiteral("P 1"), 0x1234) +
           QStringLiteral("&Query1=") + v + QStringLiteral("~Param1=") + v + u'~' + v +
           QStringLiteral("&QLConfig1=467~Param1=") + v},
      {"report",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GetPortalReport);
         l.LinkGetPortalReport()->SetLayoutListName(QStringLiteral("$V$"));
         // The fixed part of the text is encoded along with the macro's value, so the blank after
         // "R" becomes %20.
         l.LinkGetPortalReport()->SetReportName(QStringLiteral("R $V$"));
       },
       true, QStringLiteral("LAYOUTLIST=") + v + QStringLiteral("&REPORTNAME=R%20") + v},
      {"document",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_ShowDocument);
         l.LinkShowDocument()->SetParams(QStringLiteral("$V$"));
       },
       true, QStringLiteral("DOCUMENT=") + v},
      {"data",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GetPortalData);
         l.LinkGetPortalData()->SetLayoutName(QStringLiteral("$V$"));
       },
       true, QStringLiteral("LAYOUT=") + v + QStringLiteral("&Dataformat=1")},
      // A web address is the whole translated address, written as it stands.
      {"web address",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GoToURL);
         l.LinkGoToURL()->SetURLMacro(QStringLiteral("http://h/?q=$V$"));
       },
       true, QStringLiteral("http://h/?q=a&b=c d%~é")},
  };
  for (const Case& c : cases) {
    auto link = TVClass_VLLink::CreateRoot();
    link->SetHREFMacro(QStringLiteral("see $V$"));
    c.Set(*link);
    const TLinkResult r = Compute(*link);
    EXPECT_EQ(r.Ok, c.Ok) << c.What;
    EXPECT_EQ(r.Params, c.Params) << c.What;
    // The HREF is translated but not percent-encoded, unlike the values in the query, and it is
    // handed on even when the link has no target.
    EXPECT_EQ(r.HREF, QStringLiteral("see a&b=c d%~é")) << c.What;
  }
  SetPortalLinkObjectIDKey(0);
}

TEST_F(PortalLinks, TiledQuickLayoutsJumpOverTheirObjectPages) {
  auto graphic = TVClass_Graphic::CreateRoot();
  TTestElement* element = AddElement(graphic->GetGraphicObjects(), VLOT_DrawText, QStringLiteral("e"));
  auto links = TVClass_VLConditionLinks::CreateRuntime(element);
  TVClass_VLConditionLink* condition = links->AddClassToCollection<TVClass_VLConditionLink>();
  TVClass_VLLink* link = condition->GetVLLink();
  link->SetLinkType(glinkt_GoToPage);
  TPageInformation& info = graphic->GetGraphicPageClass()->PageInformation();
  // One graphic page, but ten objects shown four at a time: three pages of objects.
  info.PageCount = 1;
  info.CurrentPage = info.LinkMapItemsPageNumber = 1;
  // With this set, the jump goes by the tiled page numbers. Going by the page count of 1 would
  // refuse each of these jumps.
  info.IsTiledQuickLayout = true;
  info.Tiled_SingleFrameCount = 4;
  info.Tiled_VOMObjectCount = 10;
  // Ten objects at four a page make 10 / 4 rounded up, 3 pages, the last one with two objects. The
  // test fills in the number itself, so it has to fit the two values above.
  info.Tiled_MaxPageCount = 3;
  info.PortalServiceQuery = QStringLiteral("LAYOUT=A");
  struct Case {
    TGoToPageAction Action;
    // The start index is the number of objects on the pages before: page 2 starts at 4 and page 3
    // at 8.
    qint32 Page, StartIndex;
    bool CanGo;
    qint32 Target;
  };
  const Case cases[] = {
      {gotopa_first, 1, 0, false, 1}, {gotopa_prev, 2, 4, true, 1}, {gotopa_next, 2, 4, true, 3},
      {gotopa_next, 3, 8, false, 3},  {gotopa_last, 1, 0, true, 3}, {gotopa_last, 3, 8, false, 3},
  };
  for (const Case& c : cases) {
    link->LinkGoToPage()->SetGoToPageAction(c.Action);
    // Only the tiled position moves from case to case; CurrentPage stays 1 throughout, so the
    // targets 2 and 3 cannot be derived from it.
    info.Tiled_CurrentPage = c.Page;
    info.Tiled_ObjectStartIndex = c.StartIndex;
    EXPECT_EQ(condition->CheckCanGoToPage(), c.CanGo) << int(c.Action) << " on " << c.Page;
    const TLinkResult r = Compute(*link);
    EXPECT_EQ(r.Jump, c.Target) << int(c.Action) << " on " << c.Page;
    EXPECT_EQ(r.Params, QStringLiteral("LAYOUT=A&PageNumber=%1").arg(c.Target)) << int(c.Action);
  }
}

// Needs no fixture, because the function works on the text and the target alone. Items are split
// at "&" and empty ones dropped, and names are compared without regard to case or surrounding
// blanks. An item without "=", such as "portal", counts as well. Other items pass unchanged, so
// a%26b is not encoded a second time.
TEST(PortalPageJumpQuery, DropsThePortalAndSetsThePageOnce) {
  const struct {
    const char* Query;
    qint32 Target;
    const char* Rebuilt;
  } cases[] = {
      {"", 1, "PageNumber=1"},
      {"LAYOUT=A", 2, "LAYOUT=A&PageNumber=2"},
      {"PORTAL=1&LAYOUT=A&portal&Portal = 3", 1, "LAYOUT=A&PageNumber=1"},
      // Names in any case, repeated ones too: the first place keeps the one page item.
      {"pagenumber=5&LAYOUT=A& PageNumber=6 &PAGENUMBER", 4, "PageNumber=4&LAYOUT=A"},
      {"&&LAYOUT=A&&X=a%26b", 2, "LAYOUT=A&X=a%26b&PageNumber=2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PortalPageJumpQuery(QString::fromUtf8(c.Query), c.Target), QString::fromUtf8(c.Rebuilt)) << c.Query;
}

TEST_F(PortalLinks, FieldNamesOfTheMacrosEachOnce) {
  struct Case {
    const char* What;
    std::function<void(TVClass_VLLink&)> Set;
    // In the order in which the link adds them, since the lists are compared with their order. The
    // HREF comes last.
    QStringList Fields;
  };
  const Case cases[] = {
      {"page: stripped names and ids, collected parameters",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GetPortalPage);
         TVClass_VLGetPortalPage* t = l.LinkGetPortalPage();
         // The field name comes out in upper case and with a dot for the colon: LAY.NAME. The
         // second query parameter below names the same field, which must not add it again.
         t->SetLayoutName(QStringLiteral("$LAY:NAME$"));
         t->SetObjectIDsFromList({QStringLiteral("$INVID$")});
         AddQuery(t->Queries(), "$QNAME$", {"from $a:depth$ to $b$", "$LAY:NAME$"});
         AddQLSetting(t->QLSettings(), 467, {"$scale$"});
       },
       {"LAY.NAME", "INVID", "QNAME", "A.DEPTH", "B", "SCALE", "HREF"}},
      {"data",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GetPortalData);
         l.LinkGetPortalData()->SetLayoutName(QStringLiteral("$T$"));
         l.LinkGetPortalData()->SetObjectIDsFromList({QStringLiteral("$I$")});
       },
       {"T", "I", "HREF"}},
      {"web address",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GoToURL);
         l.LinkGoToURL()->SetURLMacro(QStringLiteral("http://h/$x:y$/$z$"));
       },
       {"X.Y", "Z", "HREF"}},
      {"report",
       [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_GetPortalReport);
         l.LinkGetPortalReport()->SetLayoutListName(QStringLiteral("$L$"));
         // Has no "$" signs and is still expected as field "R": layout, report and query names are
         // taken whole, with any signs stripped, while parameters are searched for macros.
         l.LinkGetPortalReport()->SetReportName(QStringLiteral("R"));
         AddQuery(l.LinkGetPortalReport()->Queries(), "Q", {"$P$"});
       },
       {"L", "R", "Q", "P", "HREF"}},
      {"document", [](TVClass_VLLink& l) {
         l.SetLinkType(glinkt_ShowDocument);
         // The document text is searched for macros, so it gives two names. The second one is
         // found again in the link's HREF and stays single.
         l.LinkShowDocument()->SetParams(QStringLiteral("$DOC$ $href$"));
       },
       {"DOC", "HREF"}},
      {"page jump: only the HREF", [](TVClass_VLLink& l) { l.SetLinkType(glinkt_GoToPage); }, {"HREF"}},
  };
  for (const Case& c : cases) {
    auto link = TVClass_VLLink::CreateRoot();
    link->SetHREFMacro(QStringLiteral("$HREF$"));
    c.Set(*link);
    // The list starts with an entry, so each case also shows that earlier names are kept. In the
    // page case "$b$" finds "B" already there, and it stays in first place.
    QStringList fields{QStringLiteral("B")};
    link->AddQueryFieldNames(fields);
    QStringList expected{QStringLiteral("B")};
    for (const QString& f : c.Fields)
      if (!expected.contains(f)) expected << f;
    EXPECT_EQ(fields, expected) << c.What;
  }
  // A list adds the references of its record conditions, then those of each link.
  auto links = TVClass_VLConditionLinks::CreateRoot();
  TVClass_VLConditionLink* record = links->AddClassToCollection<TVClass_VLConditionLink>();
  record->SetConditionLinkType(tcl_recordcondition);
  record->SetCondition(QStringLiteral("$depth$ > 5"));
  TVClass_VLConditionLink* cell = links->AddClassToCollection<TVClass_VLConditionLink>();
  cell->SetConditionLinkType(tcl_resultcondition);
  // $OTHER$ is not collected, because only record conditions refer to fields of the record. The
  // HREF of the same link is collected all the same, as H.X.
  cell->SetCondition(QStringLiteral("$%CELLTEXT$ = $OTHER$"));
  cell->GetVLLink()->SetHREFMacro(QStringLiteral("$H:X$"));
  QStringList fields;
  links->AddQueryFieldNames(fields);
  EXPECT_EQ(fields, (QStringList{QStringLiteral("DEPTH"), QStringLiteral("H.X")}));
}

TEST_F(PortalLinks, PageJumpsAreOfferedOnlyBelowADataBoundText) {
  auto graphic = TVClass_Graphic::CreateRoot();
  TTestElement* element = AddElement(graphic->GetGraphicObjects(), VLOT_DrawText, QStringLiteral("e"));
  auto inElement = TVClass_VLLink::CreateRuntime(element);
  auto text = TVClass_DrawVarText::CreateRoot();
  auto inText = TVClass_VLLink::CreateRuntime(text.get());
  // Runs past glinkt_GetPortalData on purpose: numbers above the known kinds must be refused in
  // both places, not only the page jump.
  for (quint8 kind = 0; kind <= 7; ++kind) {
    const bool known = kind <= glinkt_GetPortalData;
    EXPECT_EQ(inText->LinkTypeAvailable(kind), known) << int(kind);
    EXPECT_EQ(inElement->LinkTypeAvailable(kind), known && kind != glinkt_GoToPage) << int(kind);
  }
}

TEST_F(PortalLinks, QuickViewSettingsDescribeTheirElementClass) {
  // The three variables start with values that no call would produce, so it shows which of them a
  // call writes and which it leaves alone.
  QString name = QStringLiteral("x");
  qint32 image = 7;
  QStringList list{QStringLiteral("kept")};
  // An unknown id, and a registered class that is no quick-view element.
  for (const quint16 id : {quint16(64999), quint16(498)}) {
    // On failure the name becomes a message text and the image -1, but the list is left untouched.
    EXPECT_EQ(GetQVCClassPortalInfo(id, name, image, &list), -1) << id;
    EXPECT_EQ(name, GetMsgText(2893)) << id;
    EXPECT_EQ(image, -1) << id;
    EXPECT_EQ(list, QStringList{QStringLiteral("kept")}) << id;
  }
  const quint16 range = quint16(TVClass_QVC_TimeLineAxisRange::StaticClass()->ClassID);
  EXPECT_EQ(GetQVCClassPortalInfo(range, name, image, &list), 2);
  auto element = TVClass_QVC_TimeLineAxisRange::CreateRoot();
  EXPECT_EQ(name, element->GetUserClassName());
  EXPECT_EQ(image, element->GetImageIndex());
  // The class has two parameters, yet the list has three entries: the parameter descriptions start
  // at index 1. The old entry "kept" is not counted on top, so success replaces the contents.
  ASSERT_EQ(list.size(), 3);

  auto setting = TVClass_VLQLSetting::CreateRoot();
  setting->SetQVClassID(range);
  EXPECT_EQ(setting->GetUserClassName(),
            element->GetUserClassName() + QStringLiteral(" (") + GetMsgTextFmt(5941, {2}) + QStringLiteral(")"));
  EXPECT_EQ(setting->GetImageIndex(), element->GetImageIndex());
  // Parameter 1 is found at list index 2, one further on because of the entry in front.
  EXPECT_EQ(setting->QVParamDescription(1), list.at(2));
  // Valid positions are 0 and 1, so these are the nearest ones outside on either side; both get
  // the fallback text.
  for (const qint32 index : {-1, 2}) EXPECT_EQ(setting->QVParamDescription(index), GetMsgText(5942)) << index;
  // Each parameter shows the description of its position.
  for (qint32 i = 0; i < 3; ++i) setting->QVCParams()->AddClassToCollection<TVClass_VLQLSettingParam>();
  EXPECT_EQ(setting->QVCParams()->Item(0)->GetUserClassName(), list.at(1));
  EXPECT_EQ(setting->QVCParams()->Item(2)->GetUserClassName(), GetMsgText(5942));
  EXPECT_EQ(TVClass_VLQLSettingParam::CreateRoot()->GetUserClassName(), GetMsgText(5942));
  // The name follows the class id at once, so nothing about the former class may be remembered in
  // the setting.
  setting->SetQVClassID(64999);
  EXPECT_EQ(setting->GetUserClassName(), GetMsgText(3469));
}

namespace {

// The editor tree below the object, as "parent class/class", without the object's own node.
QStringList TreeBelow(TV_Vardok& AObject) {
  TClassNodeRecorder tree;
  AObject.TreeViewUI_AddRootClassTree(&tree);
  // The object's own node is recorded first, as "-/" and its class, and is dropped so that an
  // empty list means that nothing is shown below it.
  tree.Nodes.removeFirst();
  return tree.Nodes;
}

}  // namespace

TEST_F(PortalLinks, TheTreeShowsOnlyTheTargetOfTheLinksKind) {
  const QStringList pageLists{QStringLiteral("TVClass_VLGetPortalPage/TVClass_VLObjectIDs"),
                              QStringLiteral("TVClass_VLGetPortalPage/TVClass_VLQueries"),
                              QStringLiteral("TVClass_VLGetPortalPage/TVClass_VLQLSettings")};
  const QStringList reportLists{QStringLiteral("TVClass_VLGetPortalReport/TVClass_VLObjectIDs"),
                                QStringLiteral("TVClass_VLGetPortalReport/TVClass_VLQueries")};
  struct Case {
    TVLinkType Type;
    // In tree order, parents before children. Document and data links hold id lists too, but only
    // their target node is expected.
    QStringList Nodes;
  };
  const Case cases[] = {
      {glinkt_None, {}},
      {glinkt_GetPortalPage, QStringList{QStringLiteral("TVClass_VLLink/TVClass_VLGetPortalPage")} + pageLists},
      {glinkt_GoToPage, {QStringLiteral("TVClass_VLLink/TVClass_VLGoToPage")}},
      {glinkt_GoToURL, {QStringLiteral("TVClass_VLLink/TVClass_VLGoToURL")}},
      {glinkt_GetPortalReport, QStringList{QStringLiteral("TVClass_VLLink/TVClass_VLGetPortalReport")} + reportLists},
      {glinkt_ShowDocument, {QStringLiteral("TVClass_VLLink/TVClass_VLShowDocument")}},
      {glinkt_GetPortalData, {QStringLiteral("TVClass_VLLink/TVClass_VLGetPortalData")}},
  };
  // Below a time-line axis the id lists are not shown.
  auto axis = TVClass_VDTimeLineAxis::CreateRoot();
  for (const Case& c : cases) {
    auto link = TVClass_VLLink::CreateRoot();
    link->SetLinkType(c.Type);
    EXPECT_EQ(TreeBelow(*link), c.Nodes) << int(c.Type);
    auto onAxis = TVClass_VLLink::CreateRuntime(axis.get());
    onAxis->SetLinkType(c.Type);
    QStringList withoutIDs = c.Nodes;
    // Derives the second expectation from the first: for a page link four nodes become three, with
    // queries and settings still shown. Kinds without an id list keep the same nodes.
    withoutIDs.removeIf([](const QString& n) { return n.endsWith(QLatin1String("/TVClass_VLObjectIDs")); });
    EXPECT_EQ(TreeBelow(*onAxis), withoutIDs) << int(c.Type) << " below a time-line axis";
  }
}

TEST_F(PortalLinks, EveryPartOfALinkAsksTheElementAboveForItsFrame) {
  auto graphic = TVClass_Graphic::CreateRoot();
  TTestElement* element = AddElement(graphic->GetGraphicObjects(), VLOT_DrawText, QStringLiteral("e"));
  const TV_VardokClass parts[] = {
      TVClass_VLLink::StaticClass(),           TVClass_VLLinkParams::StaticClass(),
      TVClass_VLGetPortalPage::StaticClass(),  TVClass_VLGoToPage::StaticClass(),
      TVClass_VLGoToURL::StaticClass(),        TVClass_VLGetPortalReport::StaticClass(),
      TVClass_VLShowDocument::StaticClass(),   TVClass_VLGetPortalData::StaticClass(),
      TVClass_VLObjectIDs::StaticClass(),      TVClass_VLObjectID::StaticClass(),
      TVClass_VLQueries::StaticClass(),        TVClass_VLQuery::StaticClass(),
      TVClass_VLQueryParams::StaticClass(),    TVClass_VLQueryParam::StaticClass(),
      TVClass_VLQLSettings::StaticClass(),     TVClass_VLQLSetting::StaticClass(),
      TVClass_VLQLSettingParams::StaticClass(), TVClass_VLQLSettingParam::StaticClass(),
  };
  for (const TV_VardokClass part : parts) {
    // The cast gives both sides the same pointer type, so the comparison is about the object
    // itself.
    EXPECT_EQ(TV_Vardok::CreateRuntime(part, element)->GetFrameInfoHandler(), static_cast<TV_Vardok*>(element))
        << part->ClassName;
    // Without an element above, the answer is null, so callers have to expect a part that has no
    // frame handler.
    EXPECT_EQ(TV_Vardok::CreateRoot(part)->GetFrameInfoHandler(), nullptr) << part->ClassName << " on its own";
  }
  // Deeper down too: a query parameter of a page link inside a condition link of the element.
  auto links = TVClass_VLConditionLinks::CreateRuntime(element);
  // Seven levels lie between the element and the parameter: two link lists and links, the page
  // target, the queries and the parameter list. Each has to pass the question upwards, or the
  // parameter gets no answer.
  TVClass_VLQuery* query =
      links->AddClassToCollection<TVClass_VLConditionLink>()->GetVLLink()->LinkGetPortalPage()->Queries()
          ->AddClassToCollection<TVClass_VLQuery>();
  EXPECT_EQ(query->QueryParams()->AddClassToCollection<TVClass_VLQueryParam>()->GetFrameInfoHandler(),
            static_cast<TV_Vardok*>(element));
}

TEST_F(PortalLinks, ConditionLinksAreFramedByWhatHoldsThem) {
  auto mapLayout = TVClass_VORE_MapLayout::CreateRoot();
  auto axis = TVClass_VDTimeLineAxis::CreateRoot();
  auto picture = TVClass_DrawPicture::CreateRoot();
  auto graphic = TVClass_Graphic::CreateRoot();
  TTestElement* text = AddElement(graphic->GetGraphicObjects(), VLOT_DrawText, QStringLiteral("e"));
  struct Case {
    const char* What;
    // Null stands for a list created as a root, which must behave like one below a text element.
    TV_Vardok* Holder;
    TV_VardokClass Frame;
    // The time-line axis reports a maximum of one link; the other holders, and a list on its own,
    // report 0.
    quint16 MaxItems;
  };
  const Case cases[] = {
      {"map layout", mapLayout.get(), TVFrame_VLConditionLink_Simple::StaticClass(), 0},
      {"time-line axis", axis.get(), TVFrame_VLConditionLink_NameOnly::StaticClass(), 1},
      {"picture", picture.get(), TVFrame_VLConditionLink_NameOnly::StaticClass(), 0},
      {"text element", text, TVClass_VLConditionLink::StaticClass(), 0},
      {"nothing", nullptr, TVClass_VLConditionLink::StaticClass(), 0},
  };
  for (const Case& c : cases) {
    auto links = c.Holder ? TVClass_VLConditionLinks::CreateRuntime(c.Holder) : TVClass_VLConditionLinks::CreateRoot();
    TVClass_VLConditionLink* link = links->AddClassToCollection<TVClass_VLConditionLink>();
    // The link answers for its frame and the list for the maximum, but both depend on the holder,
    // so a new kind of holder has to be considered in both places.
    EXPECT_EQ(link->GetFrameClass(nullptr), c.Frame) << c.What;
    TCollectionOptions options;
    links->GetCollectionClassInfo(options);
    EXPECT_EQ(options.CollectionClass, TVClass_VLConditionLink::StaticClass()) << c.What;
    EXPECT_EQ(options.HintRes, 3256) << c.What;
    EXPECT_EQ(options.MaxItemCount, c.MaxItems) << c.What;
  }
}

TEST_F(PortalLinks, AQuickViewSettingIsFramedByTheElementThatHandlesIt) {
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->SetIsLayout(true);
  auto* text = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawVarText>();
  // The text element with this macro is the one expected to frame the page start number offered
  // below.
  text->TextParams()->SetText(QStringLiteral("Page $%PRNBLATT$"));
  TVClass_GraphicQVClasses* offered = graphic->GetObjectAs<TVClass_GraphicQVConfig>(10)->GraphicQVClasses();
  offered->AddClassToCollection<TVClass_GraphicQVClass>()->SetQVClassID(
      quint16(TVClass_QVC_PrintPageStartNumber::StaticClass()->ClassID));
  // Has to follow both the text and the offered class: the configurations counted next are
  // expected to exist only after this call.
  graphic->QView_RefreshClasses();
  ASSERT_EQ(offered->QVConfigs()->Count(), 1);
  // The text element is not above the configuration but elsewhere in the same graphic, so here the
  // handler is found by searching the graphic, unlike with the parts of a link.
  EXPECT_EQ(offered->QVConfigs()->CollectionItemClass(0)->GetFrameInfoHandler(), static_cast<TV_Vardok*>(text));
  // A setting no element of the graphic handles, and one outside any graphic, have no frame.
  EXPECT_EQ(TVClass_QVC_TimeLineAxisRange::CreateRuntime(graphic.get())->GetFrameInfoHandler(), nullptr);
  EXPECT_EQ(TVClass_QVC_PrintPageStartNumber::CreateRoot()->GetFrameInfoHandler(), nullptr);
}
