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
