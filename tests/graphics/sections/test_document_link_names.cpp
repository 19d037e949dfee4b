// What a document tells the links and texts of its elements: the frame-query names and
// quick-view settings of a layout beside its own file, which only ever comes from that
// folder (its macro values: tests/graphics/document/test_document_macro_values.cpp).

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "../elements/element_fixtures.h"
#include "core/messages.h"
#include "data/queries/query_model.h"
#include "model/links/calculated_loc_type_vars.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/portal.h"
#include "graphics/elements/link_map.h"
#include "model/links/portal_links.h"
#include "graphics/elements/quick_view_class.h"
#include "graphics/elements/quick_view_config.h"
#include "graphics/sections/frame_query.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/node_tree.h"

namespace {

// An object frame as stored in a layout: a group of a frame kind with its frame queries.
class TQueryFrame : public TVClass_GraphicGroup {
  VARDOK_CLASS(TQueryFrame, TVClass_GraphicGroup)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    // The number 3 must agree with the property list in the class implementation below and with
    // the getter. Otherwise the queries would not be found again after loading.
    InitVardokClass<TVClass_VQSingleQueries>(3);
  }
  void AfterInitProperties() override {
    inherited::AfterInitProperties();
    // The ident marks the group as a frame of a certain kind. As FrameKind is virtual, this one
    // method serves the derived frame too.
    Basic()->SetIdent(FrameKind());
  }
  virtual quint8 FrameKind() const { return VLOT_SObjectFrame; }
  TVClass_VQSingleQueries* GetDATA_FrameQueries() const override { return GetObjectAs<TVClass_VQSingleQueries>(3); }
};

class TMultiQueryFrame : public TQueryFrame {
  VARDOK_CLASS(TMultiQueryFrame, TQueryFrame)

 public:
  // Only the kind differs; the queries and their slot are inherited.
  quint8 FrameKind() const override { return VLOT_MObjectFrame; }
};

// A frame of the document being checked, with a database that is only handed on.
class TConnectedFrame : public TVClass_GraphicGroup {
  VARDOK_CLASS(TConnectedFrame, TVClass_GraphicGroup)

 public:
  // The test stores the address of a plain int here, so nothing may read through the result. It
  // just has to differ from null.
  TVClass_Database* GetDATA_Database() const override { return reinterpret_cast<TVClass_Database*>(Database); }
  // Null stands for a frame without a database.
  void* Database = nullptr;
};

}  // namespace

// Layouts are saved and loaded again, so the two query frames need ids of their own, and these
// must not clash with those of other registered classes. The connected frame is never saved here
// and has 0.
VARDOK_IMPLEMENT_CLASS(TQueryFrame, TVClass_GraphicGroup, 2981, {3, "FrameQueries", "TVClass_VQSingleQueries"})
VARDOK_IMPLEMENT_CLASS(TMultiQueryFrame, TQueryFrame, 2982)
VARDOK_IMPLEMENT_CLASS(TConnectedFrame, TVClass_GraphicGroup, 0)

namespace {

using S = QString;

// Each test gets a fresh folder with a subfolder "pool" that holds the document's own file.
// Layouts saved into the pool lie beside the document; one saved into the root lies outside. The
// helpers build layouts, read trees back as text lines and form the lines expected.
class DocumentLinkNames : public ::testing::Test {
 protected:
  // Runs once for all tests of the fixture. The look-up before registering keeps a class id from
  // being registered a second time.
  static void SetUpTestSuite() {
    InitElementTests();
    InstallElementDataServices();
    // Layouts store their frames by class id.
    for (TV_VardokClass c : {TQueryFrame::StaticClass(), TMultiQueryFrame::StaticClass()})
      if (!GetVardokClass(c->ClassID)) RegisterVardokClass(c, c->ClassID);
  }

  void SetUp() override {
    ASSERT_TRUE(Root.isValid());
    ASSERT_TRUE(QDir(Root.path()).mkdir(S("pool")));
    // Ends in a slash, so names can be appended directly. The same text, slash included, is the
    // descriptor of the query heading.
    Pool = Root.filePath(S("pool")) + u'/';
    // Saving gives the document its file name and with it the folder in which layouts are looked
    // for.
    Main->SaveToFile(Pool + S("Main.VLO"));
  }

  template <class TFrame>
  static void AddFrame(TVClass_Graphic& AGraphic, std::initializer_list<const char*> AQueries) {
    // Frames and queries are kept in the order given, which the tests use to tell sorted results
    // from stored ones.
    auto* frame = AGraphic.GetGraphicObjects()->AddClassToCollection<TFrame>();
    for (const char* name : AQueries) frame->GetDATA_FrameQueries()->AddQuery()->SetQueryName(S(name));
  }

  // A layout saved through the document's own save.
  static void SaveLayout(const QString& AFile, const std::function<void(TVClass_Graphic&)>& AFill) {
    auto layout = TVClass_Graphic::CreateRoot();
    layout->SetIsLayout(true);
    // Filling has to come before saving. The layout object is gone when this method returns, so
    // the tests can meet its contents only through the file.
    AFill(*layout);
    layout->SaveToFile(AFile);
  }

  // "text #image" of every root node, each followed by its children's texts indented.
  static QStringList Lines(const TVClass_VardokTree& ATree) {
    // Goes two levels deep, a heading and its queries. Nodes below that would not show up in the
    // result.
    QStringList out;
    for (qint32 i = 0; i < ATree.Items()->NodeCount(); ++i) {
      const TVClass_VardokTreeNode* root = ATree.Items()->Node(i);
      out << root->Text() + S(" #") + QString::number(root->GetImageIndex());
      for (qint32 j = 0; j < root->Items()->NodeCount(); ++j) {
        const TVClass_VardokTreeNode* n = root->Items()->Node(j);
        out << S("  ") + n->Text() + S(" #") + QString::number(n->GetImageIndex());
      }
    }
    return out;
  }

  QStringList QueryNodes(const TVClass_Graphic& AGraphic, const char* ALayout) {
    auto tree = TVClass_VardokTree::CreateRoot();
    AGraphic.PORTAL_AddLayoutQueryNodes(S(ALayout), tree.get());
    return Lines(*tree);
  }

  // A node's line: its name, the descriptor in brackets, the image.
  static QString Line(const QString& AName, const QString& ADescriptor, qint32 AImage, bool AChild) {
    // Must match the form that Lines produces: a query Alpha becomes "  Alpha   [Alpha] #90".
    return (AChild ? S("  ") : QString()) + AName + S("   [") + ADescriptor + S("] #") + QString::number(AImage);
  }
  QString QueriesLine() const { return Line(GetMsgText(2991), Pool, 260, false); }
  static QString QueryLine(const char* AName) { return Line(S(AName), S(AName), 90, true); }

  // Declared before the document, so it is destroyed after it and the folder outlives the object
  // that uses it.
  QTemporaryDir Root;
  QString Pool;
  std::unique_ptr<TVClass_Graphic> Main = TVClass_Graphic::CreateRoot();
};

TEST_F(DocumentLinkNames, TheQueriesOfALayoutBesideTheDocument) {
  // The single-object frame's queries count, sorted; else the multi-object frame's.
  SaveLayout(Pool + S("Wells.VLO"), [](TVClass_Graphic& g) {
    // The multi-object frame is put first on purpose: the choice must follow the kind of frame,
    // not its place in the list.
    AddFrame<TMultiQueryFrame>(g, {"Multi"});
    AddFrame<TQueryFrame>(g, {"Zeta", "Alpha"});
  });
  SaveLayout(Pool + S("Lists.VLO"), [](TVClass_Graphic& g) { AddFrame<TMultiQueryFrame>(g, {"M2", "M1"}); });
  // A layout without frames still gives the heading, whereas a missing layout gives nothing at
  // all.
  SaveLayout(Pool + S("Plain.VLO"), [](TVClass_Graphic&) {});
  // This file exists and holds a query. An empty result for its name therefore means that the name
  // was refused, not that the file was absent.
  SaveLayout(Root.filePath(S("Outside.VLO")), [](TVClass_Graphic& g) { AddFrame<TQueryFrame>(g, {"Secret"}); });
  const QString queries = QueriesLine();
  const struct {
    const char* Layout;
    QStringList Lines;
  } cases[] = {
      {"Wells", {queries, QueryLine("Alpha"), QueryLine("Zeta")}},
      {"Lists", {queries, QueryLine("M1"), QueryLine("M2")}},
      {"Plain", {queries}},
      {"Missing", {}},
      {"", {}},
      // Names from links and requests stay inside the document's folder.
      {"../Outside", {}},
      {"..", {}},
      {"sub/Wells", {}},
      {"..\\Outside", {}},
      {"C:Outside", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(QueryNodes(*Main, c.Layout), c.Lines) << c.Layout;
  // A document without a file has no folder to look in.
  EXPECT_TRUE(QueryNodes(*TVClass_Graphic::CreateRoot(), "Wells").isEmpty());
}

TEST_F(DocumentLinkNames, AQueryOfALinkFindsTheQueriesOfItsDestination) {
  SaveLayout(Pool + S("Wells.VLO"), [](TVClass_Graphic& g) { AddFrame<TQueryFrame>(g, {"Q"}); });
  TTestElement* e = AddElement(Main->GetGraphicObjects(), VLOT_DrawReport, S("report"));
  auto links = TVClass_VLConditionLinks::CreateRuntime(e);
  TVClass_VLLink* link = links->AddClassToCollection<TVClass_VLConditionLink>()->GetVLLink();
  // All three parts get the name, so the outcome below depends on the link type alone.
  link->LinkGetPortalPage()->SetLayoutName(S("Wells"));
  link->LinkGetPortalData()->SetLayoutName(S("Wells"));
  link->LinkGetPortalReport()->SetLayoutListName(S("Wells"));
  const QStringList found{QueriesLine(), QueryLine("Q")};
  for (const auto& [type, lines] : {std::pair{glinkt_GetPortalPage, found}, {glinkt_GetPortalData, found},
                                    {glinkt_GetPortalReport, QStringList()}, {glinkt_None, QStringList()}}) {
    link->SetLinkType(type);
    // The query sits under the page part in every round, even when the type is another. It reaches
    // its link through its parents, and the type of that link decides whether a layout is
    // searched. A report link names a layout list and so offers no queries.
    TVClass_VLQuery* query = link->LinkGetPortalPage()->Queries()->AddClassToCollection<TVClass_VLQuery>();
    auto direct = TVClass_VardokTree::CreateRoot();
    e->PORTAL_AddLayoutQueryNames(query, direct.get());
    EXPECT_EQ(Lines(*direct), lines) << int(type);
    auto offered = TVClass_VardokTree::CreateRoot();
    // The parameter dialogue's way of building the tree must offer the same nodes as the direct
    // call.
    e->PORTAL_BuildLinkParameters(nullptr, QString(), query, 1, offered.get());
    EXPECT_EQ(Lines(*offered), lines) << int(type);
  }
  // A query outside any link names no layout.
  auto loose = TVClass_VLQuery::CreateRoot();
  auto tree = TVClass_VardokTree::CreateRoot();
  e->PORTAL_AddLayoutQueryNames(loose.get(), tree.get());
  EXPECT_EQ(tree->Items()->NodeCount(), 0);
}

TEST_F(DocumentLinkNames, FrameQueryNamesOfTheDocument) {
  auto g = TVClass_Graphic::CreateRoot();
  QStringList names;
  g->PORTAL_GetFrameQueryNames(names);
  EXPECT_TRUE(names.isEmpty()) << "no frame";
  AddFrame<TMultiQueryFrame>(*g, {"Multi"});
  g->PORTAL_GetFrameQueryNames(names);
  EXPECT_EQ(names, QStringList{S("Multi")}) << "the multi-object frame without a single-object one";
  AddFrame<TQueryFrame>(*g, {"Zeta", "Alpha"});
  // Emptied so that the name from the call before cannot mix with the new ones.
  names.clear();
  g->PORTAL_GetFrameQueryNames(names);
  // "Multi" is no longer listed: the queries of the single-object frame replace it. Unlike the
  // tree nodes, these names are not sorted.
  EXPECT_EQ(names, QStringList({S("Zeta"), S("Alpha")})) << "the single-object frame first, in its order";
}

TEST_F(DocumentLinkNames, TheLayoutCheckFollowsItsLinks) {
  SaveLayout(Pool + S("Wells.VLO"), [](TVClass_Graphic& g) { AddFrame<TQueryFrame>(g, {"Alpha"}); });
  std::unique_ptr<TVClass_Graphic> g = TVClass_Graphic::CreateRoot();
  g->SetIsLayout(true);
  // Sets the folder for the look-up without writing a file.
  g->SetClassFileName(Pool + S("Main.VLO"));
  QStringList protocol;
  g->PORTAL_CheckGraphic(protocol);
  EXPECT_EQ(protocol, QStringList{S("- ") + GetMsgText(1582)}) << "without a database nothing else is checked";

  static int database = 0;
  g->GetGraphicObjects()->AddClassToCollection<TConnectedFrame>()->Database = &database;
  // The services are shared by the whole program, so they are copied here and put back at the end.
  // The checks between use EXPECT, which carries on after a failure; an ASSERT would leave the
  // test with the stub still installed.
  const TGraphicPortalServices saved = GraphicPortalServices();
  // Reports a successful login without touching the database pointer, which leads to no real
  // database.
  GraphicPortalServices().DatabaseLogin = [](const TVClass_Database*, QString& AName, QString&, QString&) {
    AName = S("Wells");
    return true;
  };
  const auto addLink = [&](const char* AAction, const char* AParams) {
    TVClass_LinkMapItem* item = g->LinkMapItems()->AddItem();
    item->SetVardokServiceAction(S(AAction));
    item->SetURLParams(S(AParams));
  };
  // Alpha is in the layout and causes no message. Of "Nope~1" the part from the tilde on is cut
  // off before the search, so the message names "Nope".
  addLink("/GetPortalPage?", "LAYOUT=Wells&Query1=Alpha&Query2=Nope~1");
  addLink("/GetPortalData?", "LAYOUT=Gone");
  // A report looks for the layout list, a .VLL file, where page and data links look for a .VLO.
  addLink("/GetPortalReport?", "LAYOUTLIST=Lists&REPORTNAME=R");
  // This link and the web address name no layout. Neither leaves a line in the protocol.
  addLink("/ShowDocument?", "DOCUMENT=x.pdf");
  addLink("https://example.org/", "");
  protocol.clear();
  g->PORTAL_CheckGraphic(protocol);
  const QString crlf = S("\r\n");
  // A link with a problem gives two entries, its address with the parameters and then the message,
  // which ends in CR LF.
  EXPECT_EQ(protocol, QStringList({S("/GetPortalPage?LAYOUT=Wells&Query1=Alpha&Query2=Nope~1"),
                                   S("- ") + GetMsgTextFmt(1581, {S("Nope")}) + crlf,
                                   S("/GetPortalData?LAYOUT=Gone"),
                                   S("- ") + GetMsgTextFmt(3692, {Pool + S("Gone.VLO")}) + crlf,
                                   S("/GetPortalReport?LAYOUTLIST=Lists&REPORTNAME=R"),
                                   S("- ") + GetMsgTextFmt(3692, {Pool + S("Lists.VLL")}) + crlf}))
      << protocol.join(u'|').toStdString();
  GraphicPortalServices() = saved;
}

TEST_F(DocumentLinkNames, TheQuickViewSettingsOfALayoutBesideTheDocument) {
  const quint16 vertical = 447, base = 481, unknown = 2999;
  SaveLayout(Pool + S("Wells.VLO"), [&](TVClass_Graphic& g) {
    auto* qv = g.GetObjectAs<TVClass_GraphicQVConfig>(10);
    // Inside the lambda a failed assertion leaves just the lambda; the layout would then be saved
    // without settings.
    ASSERT_NE(qv, nullptr);
    // The unknown id stands in the middle, so skipping it must not end the listing before the last
    // one.
    for (const quint16 id : {vertical, unknown, base})
      qv->GraphicQVClasses()->AddClassToCollection<TVClass_GraphicQVClass>()->SetQVClassID(id);
  });
  // Forms the expected entry from a fresh element of the class: image, tab, name and id in
  // brackets, with a negative image index written as 0. It needs a registered class and so is not
  // used for the unknown id.
  const auto item = [](quint16 AId) {
    const std::unique_ptr<TV_Vardok> e = TV_Vardok::CreateRoot(GetVardokClass(AId));
    return QString::number(quint16(e->GetImageIndex() < 0 ? 0 : e->GetImageIndex())) + u'\t' +
           e->GetUserClassName() + S(" [") + QString::number(AId) + u']';
  };
  // The first entry shows that the items are appended and the caller's list is not cleared.
  QStringList list{S("kept")};
  Main->PORTAL_AddLayoutQVClassItems(S("Wells"), list);
  // An id without a registered quick-view element is left out.
  EXPECT_EQ(list, (QStringList{S("kept"), item(vertical), item(base)}));
  // The first name leads back to the very layout that was just read, yet it is refused for its
  // path.
  for (const char* refused : {"../pool/Wells", "Missing", ""}) {
    QStringList none;
    Main->PORTAL_AddLayoutQVClassItems(S(refused), none);
    EXPECT_TRUE(none.isEmpty()) << refused;
  }
  // Through a quick-view setting of a data link.
  TTestElement* e = AddElement(Main->GetGraphicObjects(), VLOT_DrawReport, S("report"));
  auto links = TVClass_VLConditionLinks::CreateRuntime(e);
  TVClass_VLLink* link = links->AddClassToCollection<TVClass_VLConditionLink>()->GetVLLink();
  link->SetLinkType(glinkt_GetPortalData);
  link->LinkGetPortalData()->SetLayoutName(S("Wells"));
  TVClass_VLQLSetting* setting = link->LinkGetPortalData()->QLSettings()->AddClassToCollection<TVClass_VLQLSetting>();
  QStringList viaLink;
  e->PORTAL_AddLayoutQVCNames(setting, viaLink);
  EXPECT_EQ(viaLink, (QStringList{item(vertical), item(base)}));
  // The layout name is still set in the data part, but with this link type it no longer counts.
  link->SetLinkType(glinkt_GoToURL);
  QStringList noLayout;
  e->PORTAL_AddLayoutQVCNames(setting, noLayout);
  EXPECT_TRUE(noLayout.isEmpty());
}

}  // namespace
