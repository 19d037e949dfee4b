// The tree of quick-view layouts: layouts found by parameter texts, lists and folders
// added to it, the background loaders with their limit and retry, synchronous loads,
// and saving edited layouts back.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "../elements/element_fixtures.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/queries/query_config.h"
#include "data/queries/query_result.h"
#include "graphics/document/graphic.h"
#include "graphics/document/layout_lists.h"
#include "graphics/document/quick_view_layouts.h"
#include "model/dictionaries/id_list.h"
#include "support/gui_test_main.h"

namespace {

using S = QString;

class QVLayouts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    SetUserRegistryFileName(Dir.filePath(S("registry.ini")));
    QDir(Dir.path()).mkdir(S("layouts"));
  }
  void TearDown() override { SetUserRegistryFileName(QString()); }
  QString LayoutFolder() const { return Dir.filePath(S("layouts")); }
  // A layout file made and saved through the document.
  QString WriteLayout(const QString& AName) const {
    auto g = TVClass_Graphic::CreateRoot();
    g->SetIsLayout(true);
    g->SetDescription(AName);
    const QString file = LayoutFolder() + u'/' + AName + S(".VLO");
    g->SaveToFile(file);
    return file;
  }
  // A layout list with the layouts Alpha and Beta and a report "Logs" showing Beta.
  QString WriteList() const {
    auto list = TVClass_LayoutList::CreateRoot();
    qint32 beta = 0;
    for (const char* name : {"Alpha", "Beta"}) {
      auto g = TVClass_Graphic::CreateRoot();
      g->SetDescription(S(name));
      beta = list->AddLayout(*g);
    }
    list->Reports()->AddReport(S("Logs"))->LayoutIDs()->AddID(beta);
    const QString file = Dir.filePath(S("x.VLL"));
    list->SaveToFileExt(file);
    return file;
  }
  static bool WaitFor(const std::function<bool()>& ADone) {
    QElapsedTimer t;
    t.start();
    while (!ADone() && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ADone();
  }
  static qint32 Raised(const std::function<void()>& AWork) {
    try {
      AWork();
    } catch (const EVardokError& e) {
      return e.VDError();
    }
    return 0;
  }

  QTemporaryDir Dir;
  std::unique_ptr<TVClass_QVLayouts> Tree = TVClass_QVLayouts::CreateRoot();
};

TEST_F(QVLayouts, FiveLoadersAtATimeAndARetryForTheSixth) {
  for (qint32 i = 1; i <= 6; ++i) WriteLayout(S("L%1").arg(i));
  TVClass_QVLayoutFolder* root = Tree->AddFolder(LayoutFolder());
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->FolderObjects()->Count(), 6);
  QList<TVClass_QVLayout*> nodes;
  for (qint32 i = 0; i < 6; ++i) nodes << dynamic_cast<TVClass_QVLayout*>(root->FolderObjects()->CollectionItemClass(i));
  {
    // The loaders wait for the file lock the test holds, so all of them stay alive.
    std::unique_lock<std::mutex> hold(QVLoaderLock);
    for (qint32 i = 0; i < 5; ++i) EXPECT_EQ(nodes[i]->ExecuteGraphicLoader(nullptr), 2) << i;
    EXPECT_EQ(QVLoaderCount, 5);
    EXPECT_EQ(nodes[5]->ExecuteGraphicLoader(nullptr), 1);
    ASSERT_NE(nodes[5]->QVListItemTimer, nullptr);
    EXPECT_EQ(nodes[5]->QVListItemTimer->interval(), 100);
    EXPECT_TRUE(nodes[5]->QVListItemTimer->isActive());
    EXPECT_EQ(nodes[0]->ExecuteGraphicLoader(nullptr), 1) << "a running load is not started twice";
    EXPECT_EQ(QVLoaderCount, 5);
  }
  ASSERT_TRUE(WaitFor([&] { return std::all_of(nodes.begin(), nodes.end(), [](auto* n) { return n->GGraphicCalculated; }); }));
  EXPECT_EQ(QVLoaderCount, 0);
  for (qint32 i = 0; i < 6; ++i) {
    ASSERT_NE(nodes[i]->GGraphic, nullptr) << nodes[i]->LoadException.toStdString();
    EXPECT_EQ(nodes[i]->GetUserClassName(), S("L%1").arg(i + 1));
    EXPECT_TRUE(nodes[i]->GGraphic->IsQuickLayout()) << "prepared for the quick view after the load";
    EXPECT_FALSE(nodes[i]->InGraphicLoader);
  }
  EXPECT_EQ(nodes[5]->QVListItemTimer, nullptr);
  EXPECT_EQ(nodes[0]->ExecuteGraphicLoader(nullptr), 0) << "nothing to load once calculated";
}

TEST_F(QVLayouts, GraphicNeededLoadsAtOnce) {
  const QString good = WriteLayout(S("Good"));
  const QString bad = LayoutFolder() + S("/Broken.VLO");
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a layout");
  f.close();
  TVClass_QVLayoutFolder* parent = nullptr;
  TVClass_QVLayout* node = Tree->COMLayoutNeeded(good, false, parent);
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(node->GraphicNeeded());
  EXPECT_EQ(node->GGraphic->Description(), S("Good"));
  EXPECT_FALSE(node->GraphicNeeded()) << "already there";

  // A running loader is waited for and completed here.
  TVClass_QVLayout* other = Tree->COMLayoutNeeded(bad, false, parent);
  ASSERT_EQ(other->ExecuteGraphicLoader(nullptr), 2);
  EXPECT_TRUE(other->GraphicNeeded());
  EXPECT_EQ(QVLoaderCount, 0);
  EXPECT_EQ(other->GGraphic, nullptr);
  EXPECT_FALSE(other->LoadException.isEmpty());
  EXPECT_EQ(other->GetUserClassName(), S("Broken")) << "a failed layout keeps its file name";
  QCoreApplication::processEvents();
  EXPECT_EQ(QVLoaderCount, 0) << "the queued completion counts nothing twice";
}

TEST_F(QVLayouts, ParameterTextsFindTheirLayouts) {
  const QString list = WriteList();
  const QString file = WriteLayout(S("Single"));
  struct Case {
    QString parameter;
    QString found;  // user name; empty: raises
    qint32 error;
    bool report;
  } cases[] = {
      {S("layout:Alpha|") + list, S("Alpha"), 0, false},
      {S("LAYOUT:Beta|") + list, S("Beta"), 0, false},
      {S("REPORT:Logs|") + list, S("Beta"), 0, true},
      {S("LAYOUT:Alpha"), S("Alpha"), 0, false},
      {S("Alpha|") + list, QString(), 1686, false},
      {S("LAYOUT:Gamma|") + list, QString(), 3304, false},
      {S("LAYOUT:Alpha|") + Dir.filePath(S("missing.VLL")), QString(), 1686, false},
      {file, S("Single"), 0, false},
  };
  for (const Case& c : cases) {
    TVClass_QVLayoutFolder* parent = nullptr;
    TVClass_QVLayout* node = nullptr;
    EXPECT_EQ(Raised([&] { node = Tree->COMLayoutNeeded(c.parameter, false, parent); }), c.error)
        << c.parameter.toStdString();
    if (c.error) continue;
    ASSERT_NE(node, nullptr) << c.parameter.toStdString();
    EXPECT_EQ(node->GetUserClassName(), c.found);
    EXPECT_EQ(parent != nullptr, c.report);
    TVClass_QVLayoutFolder* again = nullptr;
    EXPECT_EQ(Tree->COMLayoutNeeded(node->GetCOMParameter(), false, again), node) << "its own text leads back";
  }
  EXPECT_EQ(Tree->LayoutFolders()->Count(), 2) << "the list once, the single file's folder once";
}

TEST_F(QVLayouts, OnlyLayoutListFilesAddLists) {
  const QString layout = WriteLayout(S("Plain"));
  EXPECT_EQ(Tree->AddLayoutList(layout, true), nullptr);
  EXPECT_EQ(Tree->AddLayoutList(Dir.filePath(S("none.VLL")), true), nullptr);
  TVClass_QVLayoutFolder* root = Tree->AddLayoutList(WriteList(), true);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetUserClassName(), S("x"));
  ASSERT_EQ(root->FolderObjects()->Count(), 2) << "the report folder and all layouts";
  auto* all = dynamic_cast<TVClass_QVLayoutFolder*>(root->FolderObjects()->CollectionItemClass(1));
  EXPECT_EQ(all->LayoutFolderType, qvlft_allLayouts);
  EXPECT_EQ(all->FolderObjects()->Count(), 2);
  Tree->PrepareAllLayouts();
  auto* alpha = dynamic_cast<TVClass_QVLayout*>(all->FolderObjects()->CollectionItemClass(0));
  ASSERT_NE(alpha->GGraphic, nullptr);
  EXPECT_TRUE(alpha->GGraphicCalculated);
  EXPECT_TRUE(alpha->GGraphic->IsQuickLayout()) << "a list layout is prepared for the quick view";
}

TEST_F(QVLayouts, ALayoutCollectionShowsItsReportsWithTheValidLayouts) {
  const QString overview = WriteLayout(S("Overview"));
  const QString detail = WriteLayout(S("Detail"));
  const QString file = Dir.filePath(S("Wells.VLC"));
  {
    auto collection = TVClass_LayoutReferenceList::CreateRoot();
    collection->SetClassFileName(file);
    collection->LayoutReferences()->AddLayoutReference(detail);
    collection->LayoutReferences()->AddLayoutReference(overview);
    collection->LayoutReferences()->AddLayoutReference(LayoutFolder() + S("/Missing.VLO"));
    collection->LayoutReports()->AddReport(S("Wells"))->NamedIDs()->IDs()->AddIDs({2, 3, 1});
    collection->SaveVardokClassToFile(file);
  }
  TVClass_QVLayoutFolder* root = Tree->AddLayoutList(file, true);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->LayoutFolderType, qvlft_LayoutList);
  EXPECT_EQ(root->FolderName(), S("Wells"));
  EXPECT_EQ(Tree->LayoutCount, 3) << "every entry counts, also the missing layout";
  ASSERT_EQ(root->FolderObjects()->Count(), 1) << "one report folder, no all-layouts folder";
  auto* report = dynamic_cast<TVClass_QVLayoutFolder*>(root->FolderObjects()->CollectionItemClass(0));
  EXPECT_EQ(report->LayoutFolderType, qvlft_report);
  ASSERT_EQ(report->FolderObjects()->Count(), 2) << "the missing layout has no node";
  Tree->PrepareAllLayouts();
  auto* first = dynamic_cast<TVClass_QVLayout*>(report->FolderObjects()->CollectionItemClass(0));
  auto* second = dynamic_cast<TVClass_QVLayout*>(report->FolderObjects()->CollectionItemClass(1));
  EXPECT_EQ(first->LayoutListID, 1);
  EXPECT_EQ(first->FileName, overview);
  ASSERT_NE(first->GGraphic, nullptr);
  EXPECT_EQ(first->GetUserClassName(), S("Overview"));
  EXPECT_TRUE(first->GGraphic->IsQuickLayout());
  EXPECT_EQ(second->GetUserClassName(), S("Detail"));
  EXPECT_EQ(first->ExecuteGraphicLoader(nullptr), 0) << "never loaded from its file";

  TVClass_QVLayoutFolder* parent = nullptr;
  EXPECT_EQ(Tree->COMLayoutNeeded(S("REPORT:wells|") + file, false, parent), first);
  EXPECT_EQ(parent, report);
}

TEST_F(QVLayouts, TheObjectsToDisplayBelongToTheTree) {
  ASSERT_NE(Tree->VOMObjects(), nullptr);
  Tree->VOMNode = Tree.get();
  // Anything that is no object-manager node leaves no objects.
  auto other = TVClass_Graphic::CreateRoot();
  Tree->QVLayoutsHandleDataFromVOMObject(other.get(), true);
  EXPECT_EQ(Tree->VOMNode, nullptr);
  EXPECT_EQ(Tree->VOMObjects()->Objects()->Count(), 0);

  auto loose = TVClass_QVLayout::CreateRoot();
  EXPECT_THROW(loose->VOMObjects(), EVardokError) << "a node outside a tree";
  EXPECT_EQ(loose->AssignQVVOMObjects(false), S()) << "no graphic, no text";
}

TEST_F(QVLayouts, FavouredLayoutsAndTheirStartLayout) {
  const QString list = WriteList();
  auto favoured = TVClass_FavouredLayouts::CreateRoot();
  favoured->AddLayout(list, S("LAYOUT:Alpha"));
  favoured->AddLayout(list, S("REPORT:Logs"))->SetIsStartLayout(true);
  favoured->AddLayout(Dir.filePath(S("missing.VLO")), QString());

  struct Case {
    QVLConfigAutoFullScreenType mode;
    bool fullScreen;
  } cases[] = {{qvft_never, false}, {qvft_ever, true}, {qvft_startlayout, true}, {qvft_startportallayout, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Tree = TVClass_QVLayouts::CreateRoot();
    Tree->Config()->AutoFullScreenType = c.mode;
    QStringList errors;
    bool fullScreen = true;
    Tree->HandleFavouredLayouts(favoured.get(), errors, fullScreen);
    EXPECT_TRUE(Tree->ShowFavouredLayouts);
    EXPECT_EQ(Tree->GetImageIndex(), 291);
    EXPECT_EQ(errors.size(), 1) << "the missing file, and the next entries follow";
    ASSERT_EQ(Tree->ActiveFavouredLayouts.size(), 2);
    EXPECT_EQ(Tree->ActiveFavouredLayouts[0].Text, S("LAYOUT:Alpha|") + list);
    auto* reportFolder = dynamic_cast<TVClass_QVLayoutFolder*>(Tree->ActiveFavouredLayouts[1].Node);
    ASSERT_NE(reportFolder, nullptr) << "a report entry stands for its folder";
    auto* beta = dynamic_cast<TVClass_QVLayout*>(Tree->SelectedNode);
    ASSERT_NE(beta, nullptr) << "the start report shows its first layout";
    EXPECT_EQ(beta->GetUserClassName(), S("Beta"));
    EXPECT_EQ(fullScreen, c.fullScreen);
    EXPECT_EQ(Tree->LastFavouredLayouts, favoured->GetFullIdent());
  }

  // The same list again keeps the active layouts; no list leaves favoured mode.
  QStringList errors;
  bool fullScreen = false;
  Tree->ActiveFavouredLayouts.removeLast();
  Tree->HandleFavouredLayouts(favoured.get(), errors, fullScreen);
  EXPECT_EQ(Tree->ActiveFavouredLayouts.size(), 1) << "not rebuilt for the same list";
  Tree->HandleFavouredLayouts(nullptr, errors, fullScreen);
  EXPECT_FALSE(Tree->ShowFavouredLayouts);
  EXPECT_TRUE(Tree->ActiveFavouredLayouts.isEmpty());
  EXPECT_TRUE(Tree->LastFavouredLayouts.isEmpty());
  EXPECT_EQ(Tree->SelectedNode, Tree->LayoutFolders()->Folder(0)) << "the first root folder";

  // Only favoured layouts allowed: an empty favoured tree.
  Tree->OnlyFavouredLayoutsAllowed = true;
  Tree->HandleFavouredLayouts(nullptr, errors, fullScreen);
  EXPECT_TRUE(Tree->ShowFavouredLayouts);
  EXPECT_TRUE(Tree->ActiveFavouredLayouts.isEmpty());
}

TEST_F(QVLayouts, PortalLinksJumpToTheirDestination) {
  const QString list = WriteList();
  WriteLayout(S("Start"));
  WriteLayout(S("Target"));
  TVClass_QVLayoutFolder* folder = Tree->AddFolder(LayoutFolder());
  auto* start = dynamic_cast<TVClass_QVLayout*>(folder->FolderObjects()->CollectionItemClass(0));
  auto* target = dynamic_cast<TVClass_QVLayout*>(folder->FolderObjects()->CollectionItemClass(1));
  ASSERT_EQ(start->GetUserClassName(), S("Start"));
  TVClass_QVLayoutFolder* report = nullptr;
  TVClass_QVLayout* alpha = Tree->COMLayoutNeeded(S("LAYOUT:Alpha|") + list, false, report);

  // Outside favoured mode: a sibling file, or a layout of the same list.
  EXPECT_EQ(Tree->PortalLayoutNeeded(*start, S("Target.VLO")), target);
  EXPECT_EQ(Tree->PortalLayoutNeeded(*alpha, S("Beta"))->GetUserClassName(), S("Beta"));
  try {
    Tree->PortalLayoutNeeded(*start, S("Nowhere.VLO"));
    ADD_FAILURE() << "a missing destination raises";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(e.Errors().join(u'\n').contains(S("Nowhere.VLO")));
  }
  EXPECT_TRUE(Tree->ActiveJumpLayouts.isEmpty());

  // In favoured mode a destination outside the favoured tree is added as a jump layout.
  Tree->ShowFavouredLayouts = true;
  Tree->ActiveFavouredLayouts.append({start->GetCOMParameter(), start});
  EXPECT_EQ(Tree->PortalLayoutNeeded(*start, target->FileName), target);
  EXPECT_EQ(Tree->PortalLayoutNeeded(*start, target->FileName), target);
  ASSERT_EQ(Tree->ActiveJumpLayouts.size(), 1) << "once";
  EXPECT_EQ(Tree->ActiveJumpLayouts[0].Text, S("Target"));
  EXPECT_EQ(Tree->PortalLayoutNeeded(*start, start->FileName), start);
  EXPECT_EQ(Tree->ActiveJumpLayouts.size(), 1) << "a favoured layout is no jump layout";
  Tree->SelectedNode = target;
  Tree->RemoveJumpLayouts();
  EXPECT_EQ(Tree->ActiveJumpLayouts.size(), 1) << "the selected jump layout stays";
  Tree->SelectedNode = start;
  Tree->RemoveJumpLayouts();
  EXPECT_TRUE(Tree->ActiveJumpLayouts.isEmpty());
}

TEST_F(QVLayouts, SavingEditedLayouts) {
  WriteLayout(S("Base"));
  TVClass_QVLayoutFolder* root = Tree->AddFolder(LayoutFolder());
  auto* node = dynamic_cast<TVClass_QVLayout*>(root->FolderObjects()->CollectionItemClass(0));
  ASSERT_TRUE(node->GraphicNeeded());
  auto edited = TVClass_Graphic::CreateRoot();
  edited->AssignClass(node->GGraphic.get());

  TVClass_QVLayout* copy = node->SaveQVWorkAs(*edited, S("a/b:c"));
  ASSERT_NE(copy, nullptr);
  const QString written = LayoutFolder() + S("/a_b_c.VLO");
  EXPECT_TRUE(QFile::exists(written));
  EXPECT_EQ(copy->FileName, written);
  EXPECT_EQ(copy->GetUserClassName(), S("a/b:c"));
  EXPECT_EQ(root->FolderObjects()->Count(), 2);
  EXPECT_TRUE(node->HasSaveAsNewName(S("a/b:c")));

  edited->SetDescription(S("Changed"));
  node->SaveQVWork(*edited, true);
  auto reread = TVClass_Graphic::CreateRoot();
  reread->LoadFromFileExt(node->FileName);
  EXPECT_EQ(reread->Description(), S("Changed"));
  EXPECT_TRUE(node->GGraphic->IsQuickLayout());
  EXPECT_FALSE(edited->IsQuickLayout());
  QDir dir(LayoutFolder());
  EXPECT_EQ(dir.entryList(QDir::Files).size(), 2) << "no temporary file is left behind";
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
