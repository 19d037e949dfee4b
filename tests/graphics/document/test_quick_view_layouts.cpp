// The tree of quick-view layouts: layouts found by parameter texts, lists and folders
// added to it at the build and at run time, the configuration it is built from and the
// last layout it remembers, the background loaders with their lock, limit and retry,
// synchronous loads, folder options, map print layouts, thumbnails, and saving edited
// layouts back to every node that shows them.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "../elements/element_fixtures.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/queries/query_config.h"
#include "data/queries/query_result.h"
#include "graphics/document/defaults/default_layouts.h"
#include "graphics/document/draw_picture.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/layout_lists.h"
#include "graphics/document/picture.h"
#include "graphics/document/quick_view_layouts.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_layers.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/link_map.h"
#include "drawing/palettes.h"
#include "drawing/sign_outline.h"
#include "model/database/progress_action.h"
#include "graphics/elements/draw_rectangle.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/string_list.h"
#include "support/gui_test_main.h"

namespace {

using S = QString;

// Gives each test a temporary directory with its own registry file and an empty layout folder,
// plus an empty tree. The helpers write real layout, list and collection files, so the tests go
// through the same loading and saving code as the tree itself.
class QVLayouts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    // Options and configurations saved by a test land in this file, inside the temporary
    // directory. Tree already exists here, since member initialisers run before SetUp.
    SetUserRegistryFileName(Dir.filePath(S("registry.ini")));
    QDir(Dir.path()).mkdir(S("layouts"));
    CreateGlobalPalettes();
  }
  // The trees go first, while the palettes still exist. GlobalQVLayouts outlives the fixture, so a
  // test that moved its tree there would otherwise leave it to the next one; Tree is null then and
  // its reset does nothing.
  void TearDown() override {
    GlobalQVLayouts.reset();
    Tree.reset();
    SetUserRegistryFileName(QString());
    FreeGlobalPalettes();
  }
  QString LayoutFolder() const { return Dir.filePath(S("layouts")); }
  // A layout file made and saved through the document.
  QString WriteLayout(const QString& AName) const {
    // The description becomes the name a node shows once the file is loaded. It equals the file's
    // base name here, so a node has the same name before and after loading.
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
    // The loop overwrites this ID on each pass, so it ends as that of the layout added last, Beta,
    // and the report refers to Beta alone.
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
  // A layout of the default installation, written by its own writer into the folder
  // (or the one given); its file.
  QString WriteDefault(const QString& AURLName, const QString& AFolder = QString()) const {
    // Layouts are chosen by URLName but written under their own FileName. An unknown name records
    // a failure and returns an empty string; the calling test goes on.
    for (const TDefaultLayout& def : DefaultLayouts())
      if (def.URLName == AURLName) {
        const QString file = (AFolder.isEmpty() ? LayoutFolder() : AFolder) + u'/' + def.FileName;
        def.Write(file);
        return file;
      }
    ADD_FAILURE() << "no default layout " << AURLName.toStdString();
    return QString();
  }
  // Reads a file into a graphic that belongs to no tree, for comparing names and for editing.
  static std::unique_ptr<TVClass_Graphic> Load(const QString& AFile) {
    auto g = TVClass_Graphic::CreateRoot();
    g->LoadFromFileExt(AFile);
    return g;
  }
  // A layout list of the default installation's borehole log, section and site plan,
  // with the report "Logs" (the log), the group "Maps" (the site plan), saved by the list.
  QString WriteDefaultList() const {
    // The source files vanish with this directory when the function returns, so whatever a tree
    // shows later must come from the list file. The section is in neither the report nor the
    // group: a tree has 1 + 1 + 3 = 5 layout nodes for this list.
    QTemporaryDir sources;
    auto list = TVClass_LayoutList::CreateRoot();
    QMap<QString, qint32> ids;
    for (const char* name : {"BoreholeLog", "Section", "SitePlan"}) {
      const QString file = WriteDefault(S(name), sources.path());
      ids[S(name)] = list->AddLayout(*Load(file));
    }
    list->Reports()->AddReport(S("Logs"))->LayoutIDs()->AddID(ids[S("BoreholeLog")]);
    auto* group = list->LayoutGroups()->AddClassToCollection<TVClass_LayoutGroup>();
    group->NamedIDs()->SetName(S("Maps"));
    group->LayoutIDs()->AddID(ids[S("SitePlan")]);
    const QString file = Dir.filePath(S("Defaults.VLL"));
    list->SaveToFileExt(file);
    return file;
  }
  // Looks at direct children only and returns the first match, or null. Folders and layouts share
  // one collection, so the cast also skips the layouts.
  static TVClass_QVLayoutFolder* SubFolder(const TVClass_QVLayoutFolder* AParent, TQVLayoutFolderType AType) {
    for (qint32 i = 0; i < AParent->FolderObjects()->Count(); ++i)
      if (auto* f = dynamic_cast<TVClass_QVLayoutFolder*>(AParent->FolderObjects()->CollectionItemClass(i));
          f && f->LayoutFolderType == AType)
        return f;
    return nullptr;
  }
  // The index counts folders too; null comes back when a folder stands at that place.
  static TVClass_QVLayout* Node(const TVClass_QVLayoutFolder* AFolder, qint32 AIndex) {
    return dynamic_cast<TVClass_QVLayout*>(AFolder->FolderObjects()->CollectionItemClass(AIndex));
  }
  // Must not be called by a thread that already holds the lock, because try_lock on a std::mutex
  // the caller owns is undefined. A lock gained by the probe is given back at once.
  static bool LockIsFree() {
    if (!QVLoaderLock.try_lock()) return false;
    QVLoaderLock.unlock();
    return true;
  }
  // Completions and retry timers arrive through this thread's event loop, so waiting has to
  // process events; a plain sleep would hold them back. After 10 seconds it gives up and returns
  // the condition's last value.
  static bool WaitFor(const std::function<bool()>& ADone) {
    QElapsedTimer t;
    t.start();
    while (!ADone() && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ADone();
  }
  // Turns a raised EVardokError into its number, with 0 for no error, so a table of cases can hold
  // both outcomes. Other exceptions pass through and fail the test.
  static qint32 Raised(const std::function<void()>& AWork) {
    try {
      AWork();
    } catch (const EVardokError& e) {
      return e.VDError();
    }
    return 0;
  }

  // Members are destroyed in reverse order, so the directory outlasts a tree that reads from it.
  QTemporaryDir Dir;
  std::unique_ptr<TVClass_QVLayouts> Tree = TVClass_QVLayouts::CreateRoot();
};

// Fills the limit of five loaders, shows that a sixth request is put off with a timer, and then
// lets all six finish.
TEST_F(QVLayouts, FiveLoadersAtATimeAndARetryForTheSixth) {
  // One-digit numbers keep the order by name equal to the order by number, which the later check
  // of node i against the name L(i + 1) relies on.
  for (qint32 i = 1; i <= 6; ++i) WriteLayout(S("L%1").arg(i));
  TVClass_QVLayoutFolder* root = Tree->AddFolder(LayoutFolder());
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->FolderObjects()->Count(), 6);
  QList<TVClass_QVLayout*> nodes;
  for (qint32 i = 0; i < 6; ++i) nodes << dynamic_cast<TVClass_QVLayout*>(root->FolderObjects()->CollectionItemClass(i));
  {
    // The loaders wait for the file lock the test holds, so all of them stay alive.
    std::unique_lock<std::mutex> hold(QVLoaderLock);
    // The result tells what happened: 2 for a loader started, 1 for none started now because the
    // limit is reached or one is already running, 0 for nothing to load.
    for (qint32 i = 0; i < 5; ++i) EXPECT_EQ(nodes[i]->ExecuteGraphicLoader(nullptr), 2) << i;
    EXPECT_EQ(QVLoaderCount, 5);
    EXPECT_EQ(nodes[5]->ExecuteGraphicLoader(nullptr), 1);
    // The sixth node keeps its request in a timer that fires every 100 ms. Timers need the event
    // loop, so no retry happens before the wait below.
    ASSERT_NE(nodes[5]->QVListItemTimer, nullptr);
    EXPECT_EQ(nodes[5]->QVListItemTimer->interval(), 100);
    EXPECT_TRUE(nodes[5]->QVListItemTimer->isActive());
    EXPECT_EQ(nodes[0]->ExecuteGraphicLoader(nullptr), 1) << "a running load is not started twice";
    // Neither the refused nor the repeated request may raise the count; a slot taken without a
    // loader would lower the limit for good.
    EXPECT_EQ(QVLoaderCount, 5);
  }
  // The lock must be free by now, which is why the block above ends first. Otherwise no loader
  // could go on and the wait would run into its time limit.
  ASSERT_TRUE(WaitFor([&] { return std::all_of(nodes.begin(), nodes.end(), [](auto* n) { return n->GGraphicCalculated; }); }));
  EXPECT_EQ(QVLoaderCount, 0);
  for (qint32 i = 0; i < 6; ++i) {
    ASSERT_NE(nodes[i]->GGraphic, nullptr) << nodes[i]->LoadException.toStdString();
    EXPECT_EQ(nodes[i]->GetUserClassName(), S("L%1").arg(i + 1));
    EXPECT_TRUE(nodes[i]->GGraphic->IsQuickLayout()) << "prepared for the quick view after the load";
    EXPECT_FALSE(nodes[i]->InGraphicLoader);
  }
  // The timer is gone once its retry has led to a load, so no further attempt follows.
  EXPECT_EQ(nodes[5]->QVListItemTimer, nullptr);
  EXPECT_EQ(nodes[0]->ExecuteGraphicLoader(nullptr), 0) << "nothing to load once calculated";
}

// Covers the synchronous load, once from the start and once taking over from a background loader,
// the latter with a file that cannot be read.
TEST_F(QVLayouts, GraphicNeededLoadsAtOnce) {
  const QString good = WriteLayout(S("Good"));
  const QString bad = LayoutFolder() + S("/Broken.VLO");
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a layout");
  f.close();
  TVClass_QVLayoutFolder* parent = nullptr;
  // The third argument is an output for the report folder the text names. It stays null for a
  // plain file.
  TVClass_QVLayout* node = Tree->COMLayoutNeeded(good, false, parent);
  ASSERT_NE(node, nullptr);
  // True means this call finished a load, not that a graphic exists: the broken file below returns
  // true as well, with GGraphic null and the reason in LoadException.
  EXPECT_TRUE(node->GraphicNeeded());
  EXPECT_EQ(node->GGraphic->Description(), S("Good"));
  EXPECT_FALSE(node->GraphicNeeded()) << "already there";

  // A running loader is waited for and completed here.
  TVClass_QVLayout* other = Tree->COMLayoutNeeded(bad, false, parent);
  // The loader is started on purpose before the synchronous request, so that both want the same
  // node.
  ASSERT_EQ(other->ExecuteGraphicLoader(nullptr), 2);
  EXPECT_TRUE(other->GraphicNeeded());
  EXPECT_EQ(QVLoaderCount, 0);
  EXPECT_EQ(other->GGraphic, nullptr);
  EXPECT_FALSE(other->LoadException.isEmpty());
  EXPECT_EQ(other->GetUserClassName(), S("Broken")) << "a failed layout keeps its file name";
  // The loader's own completion may still be queued. Running the events now shows that it finds
  // the work done and does not take the counter below 0.
  QCoreApplication::processEvents();
  EXPECT_EQ(QVLoaderCount, 0) << "the queued completion counts nothing twice";
}

TEST_F(QVLayouts, ParameterTextsFindTheirLayouts) {
  const QString list = WriteList();
  const QString file = WriteLayout(S("Single"));
  // A parameter reads KIND:Name|file, or is just a layout file. On failure the table expects error
  // 1686 for a text without a kind or for a list file that is missing, and 3304 for a list that
  // lacks the layout.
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
  // The order of the cases matters: "LAYOUT:Alpha" without a file is found because the cases
  // before it have brought the list into the tree.
  for (const Case& c : cases) {
    TVClass_QVLayoutFolder* parent = nullptr;
    TVClass_QVLayout* node = nullptr;
    // The assignment inside the lambda does not happen when the call raises, so node stays null in
    // the error cases, and the loop leaves them right after this check.
    EXPECT_EQ(Raised([&] { node = Tree->COMLayoutNeeded(c.parameter, false, parent); }), c.error)
        << c.parameter.toStdString();
    if (c.error) continue;
    ASSERT_NE(node, nullptr) << c.parameter.toStdString();
    EXPECT_EQ(node->GetUserClassName(), c.found);
    EXPECT_EQ(parent != nullptr, c.report);
    TVClass_QVLayoutFolder* again = nullptr;
    // GetCOMParameter is the way back from a node to its text. Saved last layouts and favoured
    // entries rest on this round trip.
    EXPECT_EQ(Tree->COMLayoutNeeded(node->GetCOMParameter(), false, again), node) << "its own text leads back";
  }
  EXPECT_EQ(Tree->LayoutFolders()->Count(), 2) << "the list once, the single file's folder once";
}

TEST_F(QVLayouts, OnlyLayoutListFilesAddLists) {
  const QString layout = WriteLayout(S("Plain"));
  // Files that are no layout list and files that do not exist are both answered with null instead
  // of an exception, and leave no root folder behind.
  EXPECT_EQ(Tree->AddLayoutList(layout, true), nullptr);
  EXPECT_EQ(Tree->AddLayoutList(Dir.filePath(S("none.VLL")), true), nullptr);
  TVClass_QVLayoutFolder* root = Tree->AddLayoutList(WriteList(), true);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetUserClassName(), S("x"));
  ASSERT_EQ(root->FolderObjects()->Count(), 2) << "the report folder and all layouts";
  // The report folder comes first and the folder of all layouts after it. This list has no groups,
  // so no group folder stands between them.
  auto* all = dynamic_cast<TVClass_QVLayoutFolder*>(root->FolderObjects()->CollectionItemClass(1));
  EXPECT_EQ(all->LayoutFolderType, qvlft_allLayouts);
  EXPECT_EQ(all->FolderObjects()->Count(), 2);
  // Fills the list's nodes in this thread, with no loader and no waiting, so GGraphic can be
  // checked on the next lines.
  Tree->PrepareAllLayouts();
  auto* alpha = dynamic_cast<TVClass_QVLayout*>(all->FolderObjects()->CollectionItemClass(0));
  ASSERT_NE(alpha->GGraphic, nullptr);
  EXPECT_TRUE(alpha->GGraphicCalculated);
  EXPECT_TRUE(alpha->GGraphic->IsQuickLayout()) << "a list layout is prepared for the quick view";
}

// A layout can refer to a picture stored in its list by name. The tree works on a copy of the
// layout, so the copy must still reach the list for the picture to be drawn.
TEST_F(QVLayouts, AListLayoutInTheTreeShowsThePicturesOfItsList) {
  QImage red(8, 4, QImage::Format_RGB32);
  red.fill(qRgb(255, 0, 0));
  const QString png = Dir.filePath(S("logo.png"));
  ASSERT_TRUE(red.save(png, "PNG"));
  const QString file = Dir.filePath(S("Pictures.VLL"));
  {
    // The list is saved and destroyed within this block, so the tree can take the picture from the
    // file alone.
    auto list = TVClass_LayoutList::CreateRoot();
    auto* entry = list->LayoutListPictures()->AddClassToCollection<TVClass_LayoutListPicture>();
    entry->SetPictureName(S("Logo"));
    entry->Picture()->PictureDataSource()->NewPictureFromFile(png);
    auto g = TVClass_Graphic::CreateRoot();
    g->SetDescription(S("Cover"));
    auto* picture = AddKind<TVClass_DrawPicture>(g->GetGraphicObjects(), VLOT_DrawPicture, S("logo"),
                                                 QRect(100, 100, 1800, 1800));
    picture->DataSource()->SetPictureType(gpt_Layoutlist);
    // The element stores only the picture's name. It must match the PictureName of the list's
    // entry, or there is nothing to draw.
    picture->DataSource()->SetDataSourceName(S("Logo"));
    list->AddLayout(*g);
    // The same graphic serves for the second layout: renamed and emptied, it is added again. The
    // first entry has to stay as it was, since Cover is looked up below with its picture.
    g->SetDescription(S("Back"));
    g->GetGraphicObjects()->FreeAll();
    list->AddLayout(*g);
    list->SaveToFileExt(file);
  }
  TVClass_QVLayoutFolder* root = Tree->AddLayoutList(file, true);
  ASSERT_NE(root, nullptr);
  Tree->PrepareAllLayouts();
  TVClass_QVLayoutFolder* all = SubFolder(root, qvlft_allLayouts);
  ASSERT_NE(all, nullptr);
  TVClass_QVLayout* cover = nullptr;
  // Looks for the layout by its description, so the test does not depend on how the folder sorts
  // its nodes.
  for (qint32 i = 0; i < all->FolderObjects()->Count(); ++i)
    if (TVClass_QVLayout* node = Node(all, i); node && node->GGraphic && node->GGraphic->Description() == S("Cover"))
      cover = node;
  ASSERT_NE(cover, nullptr);
  TVClass_Graphic& g = *cover->GGraphic;
  EXPECT_TRUE(g.IsInLayoutList()) << "the tree's copy is outside the list but knows it";
  EXPECT_TRUE(g.HasLayoutInLayoutList(S("Back")));
  EXPECT_EQ(g.GetGraphSourceFolder(), QFileInfo(file).absolutePath() + u'/');
  const QImage page = g.CreateBitmap(200);
  // The mask drops the alpha byte of each pixel, so pure red compares as 0xFF0000 whatever the
  // opacity of the bitmap.
  qint32 shown = 0;
  for (qint32 y = 0; y < page.height(); ++y)
    for (qint32 x = 0; x < page.width(); ++x)
      if ((page.pixel(x, y) & 0xFFFFFF) == 0xFF0000) ++shown;
  EXPECT_GT(shown, 0) << "the picture of the list is drawn";
}

// A collection holds references to layout files and reports over them, so its root gets report
// folders but no folder of all layouts.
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
    // The report names the references by number, in its own order: 2 is Overview, 3 the missing
    // file, 1 Detail. With 3 left out the nodes are Overview and then Detail.
    collection->LayoutReports()->AddReport(S("Wells"))->NamedIDs()->IDs()->AddIDs({2, 3, 1});
    collection->SaveVardokClassToFile(file);
  }
  TVClass_QVLayoutFolder* root = Tree->AddLayoutList(file, true);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->LayoutFolderType, qvlft_LayoutList);
  EXPECT_EQ(root->FolderName(), S("Wells"));
  // LayoutCount follows the entries of the collection, not the nodes, so 3 here goes with a report
  // folder of 2 nodes.
  EXPECT_EQ(Tree->LayoutCount, 3) << "every entry counts, also the missing layout";
  ASSERT_EQ(root->FolderObjects()->Count(), 1) << "one report folder, no all-layouts folder";
  auto* report = dynamic_cast<TVClass_QVLayoutFolder*>(root->FolderObjects()->CollectionItemClass(0));
  EXPECT_EQ(report->LayoutFolderType, qvlft_report);
  ASSERT_EQ(report->FolderObjects()->Count(), 2) << "the missing layout has no node";
  Tree->PrepareAllLayouts();
  auto* first = dynamic_cast<TVClass_QVLayout*>(report->FolderObjects()->CollectionItemClass(0));
  auto* second = dynamic_cast<TVClass_QVLayout*>(report->FolderObjects()->CollectionItemClass(1));
  // This number is 1 although Overview was added as the second reference, so LayoutListID must not
  // be used as a position in LayoutReferences.
  EXPECT_EQ(first->LayoutListID, 1);
  EXPECT_EQ(first->FileName, overview);
  ASSERT_NE(first->GGraphic, nullptr);
  EXPECT_EQ(first->GetUserClassName(), S("Overview"));
  EXPECT_TRUE(first->GGraphic->IsQuickLayout());
  EXPECT_EQ(second->GetUserClassName(), S("Detail"));
  // PrepareAllLayouts has already set the graphic, so a later request finds nothing left to start.
  EXPECT_EQ(first->ExecuteGraphicLoader(nullptr), 0) << "never loaded from its file";

  TVClass_QVLayoutFolder* parent = nullptr;
  // Report names are found whatever their case: "wells" leads to the report "Wells". The result is
  // the report's first layout, and the folder comes back through parent.
  EXPECT_EQ(Tree->COMLayoutNeeded(S("REPORT:wells|") + file, false, parent), first);
  EXPECT_EQ(parent, report);
}

TEST_F(QVLayouts, TheObjectsToDisplayBelongToTheTree) {
  ASSERT_NE(Tree->VOMObjects(), nullptr);
  // The tree itself is merely a handy non-null value here, to show that the next call clears the
  // mark.
  Tree->VOMNode = Tree.get();
  // Anything that is no object-manager node leaves no objects.
  auto other = TVClass_Graphic::CreateRoot();
  Tree->QVLayoutsHandleDataFromVOMObject(other.get(), true);
  EXPECT_EQ(Tree->VOMNode, nullptr);
  EXPECT_EQ(Tree->VOMObjects()->Objects()->Count(), 0);

  // A node reaches the objects through its tree. Without one, asking for them raises, while
  // assigning them ends quietly because there is no graphic to fill.
  auto loose = TVClass_QVLayout::CreateRoot();
  EXPECT_THROW(loose->VOMObjects(), EVardokError) << "a node outside a tree";
  EXPECT_EQ(loose->AssignQVVOMObjects(false), S()) << "no graphic, no text";

  // The tree's objects go to the layout in place of a portal request's query.
  WriteDefault(S("BoreholeLog"));
  TVClass_QVLayout* node = Node(Tree->AddFolder(LayoutFolder()), 0);
  ASSERT_TRUE(node->GraphicNeeded());
  // The query is set first so that its removal can be seen: the layout must show the tree's
  // objects, not those a stored query would bring.
  node->GGraphic->LinkMapItems()->ServiceQuery = S("Boreholes");
  // The start index travels from the node to the configuration when the objects are assigned,
  // which lets the next layout begin at the same object.
  node->ObjectStartIndex = 2;
  node->AssignQVVOMObjects(false);
  EXPECT_TRUE(node->GGraphic->LinkMapItems()->ServiceQuery.isEmpty());
  EXPECT_EQ(Tree->Config()->LastObjectStartIndex, 2);
}

// Runs the same favoured list through four full-screen modes, then through the ways of keeping,
// leaving and forcing favoured mode.
TEST_F(QVLayouts, FavouredLayoutsAndTheirStartLayout) {
  const QString list = WriteList();
  auto favoured = TVClass_FavouredLayouts::CreateRoot();
  // The entry keeps file and parameter apart. Its line in the tree joins them to "LAYOUT:Alpha|"
  // and the file, the form COMLayoutNeeded reads.
  favoured->AddLayout(list, S("LAYOUT:Alpha"));
  favoured->AddLayout(list, S("REPORT:Logs"))->SetIsStartLayout(true);
  favoured->AddLayout(Dir.filePath(S("missing.VLO")), QString());

  struct Case {
    QVLConfigAutoFullScreenType mode;
    bool fullScreen;
  } cases[] = {{qvft_never, false}, {qvft_ever, true}, {qvft_startlayout, true}, {qvft_startportallayout, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // A tree skips a favoured list it has already handled, so each mode needs a new one to be
    // evaluated at all.
    Tree = TVClass_QVLayouts::CreateRoot();
    Tree->Config()->AutoFullScreenType = c.mode;
    QStringList errors;
    // Starts as true, so the modes that expect false prove that the call writes the flag.
    bool fullScreen = true;
    Tree->HandleFavouredLayouts(favoured.get(), errors, fullScreen);
    EXPECT_TRUE(Tree->ShowFavouredLayouts);
    EXPECT_EQ(Tree->GetImageIndex(), 291);
    EXPECT_EQ(errors.size(), 1) << "the missing file, and the next entries follow";
    // Three entries were added and the one with the missing file drops out, which leaves two
    // lines.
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
  // Shortening the lines by hand tells the outcomes apart: 1 means the same list was recognised
  // and left alone, while a rebuild would bring back 2.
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

// A portal link names its destination relative to the layout it stands in, so the search starts
// from that node.
TEST_F(QVLayouts, PortalLinksJumpToTheirDestination) {
  const QString list = WriteList();
  WriteLayout(S("Start"));
  WriteLayout(S("Target"));
  TVClass_QVLayoutFolder* folder = Tree->AddFolder(LayoutFolder());
  // The folder sorts by name, so Start is at 0 and Target at 1.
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
    // The error text carries the destination, so the user can see which link leads nowhere.
    EXPECT_TRUE(e.Errors().join(u'\n').contains(S("Nowhere.VLO")));
  }
  EXPECT_TRUE(Tree->ActiveJumpLayouts.isEmpty());

  // In favoured mode a destination outside the favoured tree is added as a jump layout.
  Tree->ShowFavouredLayouts = true;
  Tree->ActiveFavouredLayouts.append({start->GetCOMParameter(), start});
  EXPECT_EQ(Tree->PortalLayoutNeeded(*start, target->FileName), target);
  // The second jump to the same place must find the line made by the first instead of adding
  // another.
  EXPECT_EQ(Tree->PortalLayoutNeeded(*start, target->FileName), target);
  ASSERT_EQ(Tree->ActiveJumpLayouts.size(), 1) << "once";
  EXPECT_EQ(Tree->ActiveJumpLayouts[0].Text, S("Target"));
  EXPECT_EQ(Tree->PortalLayoutNeeded(*start, start->FileName), start);
  EXPECT_EQ(Tree->ActiveJumpLayouts.size(), 1) << "a favoured layout is no jump layout";
  // The selection decides what RemoveJumpLayouts may drop. Target stays while it is selected and
  // goes as soon as the selection has moved to Start.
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
  // Editing works on a graphic outside the tree. The node gets the result by saving, so an
  // abandoned edit would leave it untouched.
  auto edited = TVClass_Graphic::CreateRoot();
  edited->AssignClass(node->GGraphic.get());

  // Characters a file name cannot hold become underscores, so "a/b:c" is written to a_b_c.VLO. The
  // description keeps the name as typed, and the node shows that one.
  TVClass_QVLayout* copy = node->SaveQVWorkAs(*edited, S("a/b:c"));
  ASSERT_NE(copy, nullptr);
  const QString written = LayoutFolder() + S("/a_b_c.VLO");
  EXPECT_TRUE(QFile::exists(written));
  EXPECT_EQ(copy->FileName, written);
  EXPECT_EQ(copy->GetUserClassName(), S("a/b:c"));
  EXPECT_EQ(root->FolderObjects()->Count(), 2);
  // The check tells that a name is taken. It compares with the name as typed, not with the altered
  // file name.
  EXPECT_TRUE(node->HasSaveAsNewName(S("a/b:c")));

  edited->SetDescription(S("Changed"));
  node->SaveQVWork(*edited, true);
  // Reading the file into a new graphic proves that the change was written and not merely kept in
  // the node.
  auto reread = TVClass_Graphic::CreateRoot();
  reread->LoadFromFileExt(node->FileName);
  EXPECT_EQ(reread->Description(), S("Changed"));
  // The node's graphic is prepared for the quick view after the save while the edited one is not,
  // so saving must not hand the editor's object over to the node.
  EXPECT_TRUE(node->GGraphic->IsQuickLayout());
  EXPECT_FALSE(edited->IsQuickLayout());
  QDir dir(LayoutFolder());
  // The two files are Base.VLO and a_b_c.VLO. A save that goes through a temporary file has to
  // remove or rename it.
  EXPECT_EQ(dir.entryList(QDir::Files).size(), 2) << "no temporary file is left behind";
}


// Steps through a background load by hand. Without an event loop running, each stage can be held
// and examined: the reading, the preparation in this thread and the completion.
TEST_F(QVLayouts, ALoaderHoldsTheLockUntilThisThreadHasPreparedTheDocument) {
  const QString file = WriteDefault(S("BoreholeLog"));
  // Read before the loader starts, so this thread does not load a document beside it.
  const QString description = Load(file)->Description();
  TVClass_QVLayoutFolder* root = Tree->AddFolder(LayoutFolder());
  TVClass_QVLayout* node = Node(root, 0);
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(node->ExecuteGraphicLoader(nullptr), 2);
  // No event runs here: the loader takes the lock and the action token, reads the file
  // and then waits for this thread, holding both, until the preparation is run.
  QElapsedTimer t;
  t.start();
  while (!GlobalActionBusy() && t.elapsed() < 10000) QThread::msleep(1);
  ASSERT_TRUE(GlobalActionBusy()) << "the loader takes the action token";
  bool prepared = false;
  // The 20 seconds count from the same start as the wait above, so they bound both loops together.
  while (!prepared && t.elapsed() < 20000) {
    ASSERT_FALSE(LockIsFree()) << "released before the document was prepared";
    ASSERT_TRUE(GlobalActionBusy());
    // Runs a preparation a loader is waiting for and returns true if there was one. Until then
    // each pass checks that lock and action token are still held.
    prepared = CheckQVSynchronize();
    if (!prepared) QThread::msleep(2);
  }
  ASSERT_TRUE(prepared) << "the document is prepared on the thread that owns the tree";
  // Preparing and completing are two steps. The completion is a queued event, so the node is not
  // marked as calculated and the loader still counts.
  EXPECT_FALSE(node->GGraphicCalculated) << "the completion comes through the event loop";
  EXPECT_EQ(QVLoaderCount, 1);
  ASSERT_TRUE(WaitFor([&] { return node->GGraphicCalculated; }));
  EXPECT_TRUE(LockIsFree());
  EXPECT_FALSE(GlobalActionBusy());
  EXPECT_EQ(QVLoaderCount, 0);
  ASSERT_NE(node->GGraphic, nullptr) << node->LoadException.toStdString();
  EXPECT_EQ(node->GetUserClassName(), description);
  EXPECT_TRUE(node->GGraphic->IsQuickLayout());
  EXPECT_EQ(node->SingleFrameCount, 1) << "the log sheet's one frame";
  const QImage thumb = node->ThumbNeeded();
  ASSERT_FALSE(thumb.isNull()) << "drawn by the preparation";
  // A thumbnail has to fit into 235 by 200. The upright log sheet reaches the height first, so its
  // height is exactly 200 and its width stays below the limit.
  EXPECT_LE(thumb.width(), 235);
  EXPECT_EQ(thumb.height(), 200);
}

// Guards against a deadlock: this thread waits for the second loader, that one waits for the lock,
// and the first loader holds the lock until this thread has done its preparation.
TEST_F(QVLayouts, WaitingForALoaderRunsThePreparationsOthersWaitFor) {
  WriteDefault(S("BoreholeLog"));
  WriteDefault(S("SitePlan"));
  TVClass_QVLayoutFolder* root = Tree->AddFolder(LayoutFolder());
  TVClass_QVLayout* first = Node(root, 0);
  TVClass_QVLayout* second = Node(root, 1);
  ASSERT_EQ(first->ExecuteGraphicLoader(nullptr), 2);
  // The second load waits for the lock, which the first holds until this thread has
  // prepared its document: waiting here must run that preparation.
  EXPECT_TRUE(second->GraphicNeeded());
  EXPECT_TRUE(second->GGraphicCalculated);
  ASSERT_NE(second->GGraphic, nullptr) << second->LoadException.toStdString();
  EXPECT_TRUE(second->GGraphic->IsQuickLayout());
  // The first load got its preparation during the wait above, but its completion may still be
  // queued and needs the event loop.
  ASSERT_TRUE(WaitFor([&] { return first->GGraphicCalculated; }));
  EXPECT_TRUE(first->GGraphic->IsQuickLayout());
  EXPECT_EQ(QVLoaderCount, 0);

  // A tree that goes while its loaders run waits for them; the completions count them off.
  Tree = TVClass_QVLayouts::CreateRoot();
  root = Tree->AddFolder(LayoutFolder());
  // Both loaders must really be running when the tree is destroyed, hence the check for 2 and no
  // event processing in between.
  for (qint32 i = 0; i < 2; ++i) ASSERT_EQ(Node(root, i)->ExecuteGraphicLoader(nullptr), 2);
  Tree.reset();
  // The counter is shared by all trees. A tree that went without counting its loaders off would
  // leave less room for the next one.
  ASSERT_TRUE(WaitFor([] { return QVLoaderCount == 0; }));
  EXPECT_TRUE(LockIsFree());
}

// RefreshFromConfig saves the configuration, empties the tree and builds it again. Pointers to
// nodes taken before it are no longer valid afterwards.
TEST_F(QVLayouts, RefreshingFromTheConfigurationSavesItAndBuildsTheTreeAgain) {
  const QString list = WriteDefaultList();
  WriteDefault(S("BoreholeLog"));
  TVClass_QVLayoutsConfig* config = Tree->Config();
  config->LayoutLists()->AddString(list);
  // The broken list is entered before its file exists. That makes no difference, because the files
  // are read in PrepareFromConfig.
  config->LayoutLists()->AddString(Dir.filePath(S("Broken.VLL")));
  config->LayoutFolders()->AddString(LayoutFolder());
  QFile broken(Dir.filePath(S("Broken.VLL")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("no layout list");
  broken.close();
  QStringList errors;
  // A list that cannot be read adds its error to the texts, and the build goes on: the good list
  // and the folder are there afterwards.
  Tree->PrepareFromConfig(errors);
  EXPECT_FALSE(errors.isEmpty()) << "the broken list";
  ASSERT_EQ(Tree->LayoutLists()->Count(), 1);
  ASSERT_NE(Tree->FindLayoutFile(LayoutFolder() + S("/BoreholeLog.VLO")), nullptr);

  // Favoured mode, a selection and a last layout: all of it goes with the rebuild.
  TVClass_QVLayoutFolder* report = nullptr;
  TVClass_QVLayout* log = Tree->COMLayoutNeeded(S("REPORT:Logs|") + list, false, report);
  Tree->ShowFavouredLayouts = true;
  Tree->ActiveFavouredLayouts.append({log->GetCOMParameter(), log});
  Tree->SelectedNode = log;
  // Stores the layout as texts beside the pointer. The pointer goes with the rebuild, and the
  // texts are what the new node is found by.
  config->MerkeLastLayout(log);
  // Copied now, since the node itself does not survive the refresh.
  const QString logName = log->GetUserClassName();
  // Written after the first build, so the section can be found only if the folder's directory is
  // read again.
  WriteDefault(S("Section"));
  errors.clear();
  Tree->RefreshFromConfig(errors);
  EXPECT_FALSE(Tree->ShowFavouredLayouts);
  EXPECT_TRUE(Tree->ActiveFavouredLayouts.isEmpty());
  EXPECT_EQ(Tree->SelectedNode, nullptr);
  EXPECT_EQ(Tree->LayoutLists()->Count(), 1) << "the lists are loaded once again, not twice";
  // One root for the good list and one for the folder; the broken list has none.
  EXPECT_EQ(Tree->LayoutFolders()->Count(), 2);
  EXPECT_NE(Tree->FindLayoutFile(LayoutFolder() + S("/Section.VLO")), nullptr) << "a new file is found";
  ASSERT_NE(config->LastLayoutObject, nullptr) << "the saved last layout is found again";
  EXPECT_EQ(config->LastLayoutObject->GetUserClassName(), logName);

  // What was saved builds the same tree elsewhere.
  auto other = TVClass_QVLayouts::CreateRoot();
  // This tree was given no lists or folders by hand. What it shows comes from the registry that
  // the refresh wrote.
  other->PrepareFromConfig(errors);
  EXPECT_EQ(other->LayoutFolders()->Count(), 2);
  EXPECT_EQ(other->Config()->LayoutLists()->Strings(), config->LayoutLists()->Strings());
  EXPECT_NE(other->FindLayoutFile(LayoutFolder() + S("/Section.VLO")), nullptr);
}

// Saves a last layout in one tree and lets a second tree find it, for each kind of place a node
// can have.
TEST_F(QVLayouts, TheRememberedLastLayoutIsFoundByTheNextBuild) {
  const QString list = WriteDefaultList();
  const QString file = WriteDefault(S("SitePlan"));
  // Written outside the layout folder, so that folder keeps the site plan as its one layout and
  // the log is found through the list.
  const QString logName = Load(WriteDefault(S("BoreholeLog"), Dir.path()))->Description();
  const QString planName = Load(file)->Description();
  // A folder layout is remembered by its file alone. For a list the configuration keeps the list's
  // file and the layout's name, and for a report also "REPORT:" with the report's name.
  struct Case {
    const char* where;
    QString parameter;  // how the node is found
    TQVLayoutFolderType parentType;
    QString lastList, lastParent, last;
  } cases[] = {
      {"a folder layout", file, qvlft_folder, QString(), QString(), file},
      {"a report's layout", S("REPORT:Logs|") + list, qvlft_report, list, S("REPORT:Logs"), logName},
      {"a layout of all", S("LAYOUT:") + planName + u'|' + list, qvlft_allLayouts, list, QString(), planName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Tree = TVClass_QVLayouts::CreateRoot();
    Tree->Config()->LayoutLists()->AddString(list);
    Tree->Config()->LayoutFolders()->AddString(LayoutFolder());
    QStringList errors;
    // Builds the tree and saves the lists and folders, which the second tree below needs in order
    // to build the same nodes.
    Tree->RefreshFromConfig(errors);
    TVClass_QVLayoutFolder* report = nullptr;
    TVClass_QVLayout* node = Tree->COMLayoutNeeded(c.parameter, false, report);
    ASSERT_NE(node, nullptr);
    TVClass_QVLayoutsConfig* config = Tree->Config();
    config->MerkeLastLayout(node);
    EXPECT_EQ(config->LastLayoutObject, node);
    EXPECT_EQ(config->LastLayoutList, c.lastList);
    EXPECT_EQ(config->LastLayoutParent, c.lastParent);
    EXPECT_EQ(config->LastLayout, c.last);
    // The last layout was marked after the refresh had saved the configuration, so it takes a save
    // of its own to reach the registry.
    config->REGSave(CRG_FullSave);

    auto next = TVClass_QVLayouts::CreateRoot();
    next->PrepareFromConfig(errors);
    auto* found = dynamic_cast<TVClass_QVLayout*>(next->Config()->LastLayoutObject);
    ASSERT_NE(found, nullptr);
    // The nodes belong to different trees, so they are compared by their parameter text and not by
    // pointer.
    EXPECT_EQ(found->GetCOMParameter(), node->GetCOMParameter());
    auto* parent = static_cast<TVClass_QVLayoutFolder*>(found->GetParentClass(TVClass_QVLayoutFolder::StaticClass()));
    EXPECT_EQ(parent->LayoutFolderType, c.parentType);
    // With a remembered layout found, the default selection is that node.
    next->CheckSelectDefaultNode();
    EXPECT_EQ(next->SelectedNode, found);
  }
  // The group "Maps" holds the site plan too: remembered there, only the group's node is it.
  TVClass_QVLayoutFolder* listRoot = Tree->FindARootFolder(qvlft_LayoutList, list);
  TVClass_QVLayout* grouped = Node(SubFolder(listRoot, qvlft_group), 0);
  Tree->Config()->MerkeLastLayout(grouped);
  EXPECT_EQ(Tree->Config()->LastLayoutParent, S("GROUP:Maps"));
  Tree->Config()->REGSave(CRG_FullSave);
  auto next = TVClass_QVLayouts::CreateRoot();
  QStringList errors;
  next->PrepareFromConfig(errors);
  auto* found = dynamic_cast<TVClass_QVLayout*>(next->Config()->LastLayoutObject);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(static_cast<TVClass_QVLayoutFolder*>(found->GetParentClass(TVClass_QVLayoutFolder::StaticClass()))
                ->LayoutFolderType,
            qvlft_group);
}

TEST_F(QVLayouts, FoldersAndListsAddedAtRunTimeComeSortedAndGoWithWhatShowsThem) {
  const QString list = WriteDefaultList();
  WriteDefault(S("BoreholeLog"));
  TVClass_QVLayoutFolder* folder = Tree->AddRunTimeFolder(qvlft_folder, LayoutFolder());
  ASSERT_NE(folder, nullptr);
  // The layout folder holds one file so far. Adding the list brings the count to 1 + 1 + 1 + 3 = 5
  // plus nothing else: the folder's log, the report's log, the group's site plan and the list's
  // layouts, less none.
  EXPECT_EQ(Tree->LayoutCount, 1);
  TVClass_QVLayoutFolder* listRoot = Tree->AddRunTimeFolder(qvlft_LayoutList, list);
  ASSERT_NE(listRoot, nullptr);
  EXPECT_EQ(Tree->LayoutCount, 5) << "counted anew: the report's, the group's and all three layouts";
  EXPECT_EQ(Tree->LayoutFolders()->Folder(0), listRoot) << "lists before folders";
  EXPECT_EQ(Tree->LayoutFolders()->Folder(1), folder);
  TVClass_QVLayout* log = Node(SubFolder(listRoot, qvlft_report), 0);
  ASSERT_NE(log->GGraphic, nullptr) << "a list's layouts are prepared at once";
  EXPECT_TRUE(log->GGraphic->IsQuickLayout());
  // The node's copy points to the loaded list, so the list must live as long as its folder does.
  EXPECT_EQ(log->GGraphic->QVLayoutList, Tree->LayoutLists()->List(0)) << "the copy knows its list";

  // Deleting the list's folder frees the list and forgets every line and mark on its nodes.
  TVClass_QVLayout* single = Node(folder, 0);
  // One line points into the list and one into the folder, and the selection and the last layout
  // into the list. Deleting the list has to clear the first kind and spare the other.
  Tree->ActiveFavouredLayouts.append({log->GetCOMParameter(), log});
  Tree->ActiveJumpLayouts.append({single->GetUserClassName(), single});
  Tree->SelectedNode = log;
  Tree->Config()->LastLayoutObject = log;
  // Type and source must both match. The list's file under the folder type removes nothing, and no
  // error is raised.
  Tree->DeleteRunTimeFolder(qvlft_folder, list);
  EXPECT_EQ(Tree->LayoutFolders()->Count(), 2) << "the type must match";
  // listRoot and log belong to the removed part of the tree and must not be used after this call.
  Tree->DeleteRunTimeFolder(qvlft_LayoutList, list);
  EXPECT_EQ(Tree->LayoutFolders()->Count(), 1);
  EXPECT_EQ(Tree->LayoutLists()->Count(), 0);
  EXPECT_TRUE(Tree->ActiveFavouredLayouts.isEmpty());
  ASSERT_EQ(Tree->ActiveJumpLayouts.size(), 1) << "lines of other folders stay";
  EXPECT_EQ(Tree->SelectedNode, nullptr);
  EXPECT_EQ(Tree->Config()->LastLayoutObject, nullptr);

  // Refreshing a folder reads its directory again.
  WriteDefault(S("Section"));
  // Refreshing puts a new root in place of the old one, so the returned pointer replaces the old,
  // and lines that pointed to old nodes have to go.
  folder = Tree->RefreshRunTimeFolder(qvlft_folder, LayoutFolder());
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(folder->FolderObjects()->Count(), 2);
  EXPECT_EQ(Tree->LayoutFolders()->Count(), 1);
  EXPECT_TRUE(Tree->ActiveJumpLayouts.isEmpty()) << "its old node is gone from the lines";

  // A collection comes and goes with its loaded collection.
  const QString vlc = Dir.filePath(S("Logs.VLC"));
  {
    auto collection = TVClass_LayoutReferenceList::CreateRoot();
    collection->SetClassFileName(vlc);
    collection->LayoutReferences()->AddLayoutReference(LayoutFolder() + S("/BoreholeLog.VLO"));
    collection->LayoutReports()->AddReport(S("Logs"))->NamedIDs()->IDs()->AddID(1);
    collection->SaveVardokClassToFile(vlc);
  }
  ASSERT_NE(Tree->AddRunTimeFolder(qvlft_LayoutList, vlc), nullptr);
  // A loaded collection is kept in RuntimeVLCs while its folder shows it. Here too the list kind
  // stands before the plain folder.
  EXPECT_EQ(Tree->RuntimeVLCs()->Count(), 1);
  EXPECT_EQ(Tree->LayoutFolders()->Folder(0)->SourceName, vlc);
  Tree->DeleteRunTimeFolder(qvlft_LayoutList, vlc);
  EXPECT_EQ(Tree->RuntimeVLCs()->Count(), 0);
  EXPECT_EQ(Tree->LayoutFolders()->Count(), 1);
}

// The option is stored per folder under a section made from its path, and a layout asks the folder
// that is responsible for it.
TEST_F(QVLayouts, ImmediateCalculationIsAFolderOptionOfTheUserRegistry) {
  WriteDefault(S("BoreholeLog"));
  QDir(LayoutFolder()).mkdir(S("sub"));
  WriteDefault(S("SitePlan"), LayoutFolder() + S("/sub"));
  const QString list = WriteDefaultList();
  TVClass_QVLayoutFolder* root = Tree->AddFolder(LayoutFolder());
  TVClass_QVLayoutFolder* listRoot = Tree->AddLayoutList(list, true);
  TVClass_QVLayoutFolder* sub = SubFolder(root, qvlft_folder);
  ASSERT_NE(sub, nullptr);
  // The sub folder sorts before the layouts and takes index 0, so the log is at 1.
  TVClass_QVLayout* log = Node(root, 1);
  ASSERT_EQ(log->GetUserClassName(), S("BoreholeLog")) << "named by its file until it is loaded";
  TVClass_QVLayout* plan = Node(sub, 0);
  TVClass_QVLayout* listed = Node(SubFolder(listRoot, qvlft_report), 0);

  // Each slash of the path becomes an underscore: a folder /tmp/x/layouts would use the section
  // name _tmp_x_layouts.
  QString section = LayoutFolder();
  section.replace(u'/', u'_');
  EXPECT_EQ(root->GetOptionsSection(), S("QVLayoutOptions\\FolderOptions\\") + section);
  for (TVClass_QVLayout* node : {log, plan, listed}) EXPECT_TRUE(node->ImmediateCalculate()) << "nothing stored";
  root->SetImmediateCalculate(false);
  // The default of -1 tells a stored 0 apart from an entry that is missing.
  EXPECT_EQ(RegReadInteger(S("ChildWindows\\GRFMAIN"), root->GetOptionsSection(), S("ImmediateCalculate"), -1), 0);
  EXPECT_FALSE(log->ImmediateCalculate());
  EXPECT_TRUE(plan->ImmediateCalculate()) << "a sub folder has its own";
  // A list's layouts follow the list's root folder, not their report folder.
  SubFolder(listRoot, qvlft_report)->SetImmediateCalculate(false);
  EXPECT_TRUE(listed->ImmediateCalculate());
  listRoot->SetImmediateCalculate(false);
  EXPECT_FALSE(listed->ImmediateCalculate());
  // Report, group and all-layouts folders share one option, which every new folder sets.
  EXPECT_FALSE(SubFolder(listRoot, qvlft_group)->ImmediateCalculate());
  // The temporary folder is gone at the end of this line, but its constructor has set the shared
  // option back to true. Creating a folder anywhere between setting and reading the option would
  // change the result in the same way.
  TVClass_QVLayoutFolder::CreateRoot();
  EXPECT_TRUE(SubFolder(listRoot, qvlft_group)->ImmediateCalculate());
  EXPECT_TRUE(TVClass_QVLayout::CreateRoot()->ImmediateCalculate()) << "outside a tree";
}

// These layouts are generated in memory and have no file, which makes them a special case for the
// loader and for the frames.
TEST_F(QVLayouts, MapPrintLayoutsForEverySheetFromA4ToA0) {
  auto* folder = Tree->LayoutFolders()->AddClassToCollection<TVClass_QVLayoutFolder>();
  folder->SetFolderName(S("Print"));
  folder->AddVOREFormatLayouts(true);
  // The sizes are in tenths of a millimetre: A4, 210 by 297 mm, gives 2100 by 2970. Portrait and
  // landscape of a format swap width and height.
  const struct {
    const char* name;
    qint32 width, height;
  } cases[] = {{"A4 Portrait", 2100, 2970}, {"A4 Landscape", 2970, 2100}, {"A3 Portrait", 2970, 4200},
               {"A3 Landscape", 4200, 2970}, {"A2 Portrait", 4200, 5940}, {"A2 Landscape", 5940, 4200},
               {"A1 Portrait", 5940, 8410}, {"A1 Landscape", 8410, 5940}, {"A0 Portrait", 8410, 11890},
               {"A0 Landscape", 11890, 8410}};
  ASSERT_EQ(folder->FolderObjects()->Count(), 10);
  for (qint32 i = 0; i < 10; ++i) {
    TVClass_QVLayout* node = Node(folder, i);
    SCOPED_TRACE(cases[i].name);
    ASSERT_NE(node->GGraphic, nullptr);
    EXPECT_EQ(node->GetUserClassName(), S(cases[i].name));
    EXPECT_EQ(node->GGraphic->GetPageSizeX(), cases[i].width);
    EXPECT_EQ(node->GGraphic->GetPageSizeY(), cases[i].height);
    EXPECT_EQ(node->GGraphic->SingleFrameCount(), 1) << "a frame round the map";
  }
  // Each line of the preview text ends with a line break, the last one too, so ten layouts give
  // ten breaks.
  EXPECT_EQ(folder->GetThumbPreviewText().count(S("\r\n")), 10);
  EXPECT_TRUE(folder->GetThumbPreviewText().startsWith(S(" - A4 Portrait\r\n - A4 Landscape\r\n")));

  // Shown as map print layouts they have frames of their own and keep their data.
  TVClass_QVLayout* a4 = Node(folder, 0);
  EXPECT_EQ(a4->GetFrameClass(nullptr), TVClass_QVLayout::StaticClass());
  EXPECT_EQ(a4->GetFrameMainCaption(), S("Objects to display"));
  // The flag belongs to the tree and changes the frame class of layouts, folders and the tree
  // itself. The nodes ask for it on each call, so it can be switched at any time.
  Tree->ShowVOREPrintLayouts = true;
  EXPECT_EQ(a4->GetFrameClass(nullptr), TVFrame_VORE_PrintLayout::StaticClass());
  EXPECT_EQ(folder->GetFrameClass(nullptr), TVFrame_QVLayoutsVOREPrint::StaticClass());
  EXPECT_EQ(Tree->GetFrameClass(nullptr), TVFrame_QVLayoutsVOREPrint::StaticClass());
  EXPECT_EQ(a4->GetFrameMainCaption(), S("Print map"));
  EXPECT_TRUE(a4->GetFrameMainHint().isEmpty());
  // Leaving a node normally discards the data calculated by hand. In map print mode it has to
  // stay, so the same call is made once with the flag and once without.
  a4->ManualDataCalculated = true;
  a4->BeforeLeaveNode();
  EXPECT_TRUE(a4->ManualDataCalculated);
  Tree->ShowVOREPrintLayouts = false;
  a4->BeforeLeaveNode();
  EXPECT_FALSE(a4->ManualDataCalculated);

  // Their loader opens no file: it only has the thumbnail drawn here.
  ASSERT_EQ(a4->ExecuteGraphicLoader(nullptr), 2);
  ASSERT_TRUE(WaitFor([&] { return a4->GGraphicCalculated; }));
  ASSERT_NE(a4->GGraphic, nullptr) << a4->LoadException.toStdString();
  EXPECT_FALSE(a4->GGraphic->ThumbBitmap.isNull());
  // 2100 by 2970 scaled to a height of 200 gives a width of about 141, within the limit of 235.
  EXPECT_EQ(a4->GGraphic->ThumbBitmap.height(), 200) << "an upright sheet fills the height";
  EXPECT_EQ(a4->SingleFrameCount, 1);
}

TEST_F(QVLayouts, AFolderHandsItsLayoutsOnWithTheirFrameKinds) {
  WriteDefault(S("BoreholeLog"));
  WriteDefault(S("TimeLine"));
  QDir(LayoutFolder()).mkdir(S("Older"));
  QDir(LayoutFolder()).mkdir(S("Later"));
  WriteDefault(S("Piper"), LayoutFolder() + S("/Later"));
  TVClass_QVLayoutFolder* root = Tree->AddFolder(LayoutFolder());
  // The three are the two layouts and the folder Later. Older has no layout and therefore no node.
  ASSERT_EQ(root->FolderObjects()->Count(), 3) << "an empty sub folder is dropped";
  TVClass_QVLayoutFolder* laterFolder = SubFolder(root, qvlft_folder);
  ASSERT_NE(laterFolder, nullptr);
  // The layouts first, to see the folders sorted before them.
  root->FolderObjects()->MoveItem(0, 2);
  struct Case {
    // The kind of frame is known only from a loaded graphic. Unloaded nodes count as having single
    // frames, and after loading the time line adds the other kind.
    qint32 loaded;  // how many of the two nodes are loaded
    qint32 listed;
    bool hasMFrame, hasSFrame;
  } cases[] = {{0, 2, false, true}, {2, 2, true, true}};
  for (const Case& c : cases) {
    for (qint32 i = 0; i < c.loaded; ++i) Node(root, i)->GraphicNeeded();
    QList<TVClass_QVLayout*> list;
    // Both flags start opposite to what the first case expects, which shows that the call sets
    // them itself.
    bool m = true, s = false;
    root->FolderObjects()->AddLayoutsToList(list, m, s);
    // The layout in the folder Later is not handed on; the list holds the folder's direct layouts.
    EXPECT_EQ(list.size(), c.listed);
    EXPECT_EQ(m, c.hasMFrame) << c.loaded;
    EXPECT_EQ(s, c.hasSFrame) << c.loaded;
  }
  EXPECT_FALSE(Node(root, 0)->HasMFrame());
  EXPECT_TRUE(Node(root, 1)->HasMFrame()) << "the time line's frame holds several objects";

  // A file placed later lands in the folder of its directory, found at any depth.
  const QString later = WriteDefault(S("SitePlan"), LayoutFolder() + S("/Later"));
  TVClass_QVLayoutFolder* report = nullptr;
  // The file was written after the tree was built. The request finds the folder of its directory
  // and adds a node there, next to the Piper layout.
  TVClass_QVLayout* node = Tree->COMLayoutNeeded(later, false, report);
  EXPECT_EQ(Tree->LayoutFolders()->Count(), 1) << "no new root";
  EXPECT_EQ(Tree->FindFolder(LayoutFolder().toUpper() + S("/later/")), laterFolder)
      << "found ignoring case and the trailing delimiter";
  EXPECT_EQ(node->GetParentClass(TVClass_QVLayoutFolder::StaticClass()), laterFolder);
  EXPECT_EQ(laterFolder->FolderObjects()->Count(), 2);
  EXPECT_EQ(Tree->FindFolder(LayoutFolder() + S("/Nowhere")), nullptr);
  // Folders first, then the layouts by name; the preview text cuts long names.
  TVClass_QVLayout* log = Node(root, 0);
  TVClass_QVLayout* section = Node(root, 1);
  // section is the node of the time line. The new description begins with "A", so it sorts before
  // the log, and it is long enough to be cut in the preview.
  section->GGraphic->SetDescription(S("A section of four boreholes drawn at their elevations"));
  root->ResortFolderObjects();
  EXPECT_EQ(root->FolderObjects()->CollectionItemClass(0), laterFolder);
  EXPECT_EQ(Node(root, 1), section);
  EXPECT_EQ(Node(root, 2), log);
  const QStringList lines = root->GetThumbPreviewText().split(S("\r\n"));
  // Three entries, each closed by a line break, split into four parts, the last of them empty.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], S(" - Later"));
  // The cut falls after 40 characters, inside the word "their", and three dots follow. The " - "
  // in front is not counted.
  EXPECT_EQ(lines[1], S(" - A section of four boreholes drawn at the...")) << "40 characters";
  EXPECT_EQ(lines[2], S(" - ") + log->GetUserClassName());
  EXPECT_EQ(lines[3], S());

  // The node's own thumbnail, drawn anew when asked.
  EXPECT_FALSE(log->ThumbNeeded().isNull());
  // Clearing the thumbnail first makes sure that the one checked below was drawn by
  // CreateRealTimeThumb.
  log->GGraphic->QView_ClearThumb();
  log->CreateRealTimeThumb();
  EXPECT_FALSE(log->GGraphic->ThumbBitmap.isNull());
  EXPECT_TRUE(TVClass_QVLayout::CreateRoot()->ThumbNeeded().isNull());
  EXPECT_NE(log->PageStartsAtPerObject, nullptr);
}

TEST_F(QVLayouts, ANodeWithoutGraphicShowsTheErrorFrame) {
  const QString bad = LayoutFolder() + S("/Broken.VLO");
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a layout");
  f.close();
  WriteDefault(S("BoreholeLog"));
  TVClass_QVLayoutFolder* root = Tree->AddFolder(LayoutFolder());
  // BoreholeLog sorts before Broken, so the broken file is at index 1.
  TVClass_QVLayout* broken = Node(root, 1);
  TVClass_QVLayout* log = Node(root, 0);
  ASSERT_EQ(broken->FileName, bad);
  // The load has to be attempted first. It ends without a graphic, and that is what selects the
  // error frame.
  broken->GraphicNeeded();
  log->GraphicNeeded();
  EXPECT_EQ(broken->GetFrameClass(nullptr), TVFrame_QVErrorLayout::StaticClass());
  EXPECT_EQ(log->GetFrameClass(nullptr), TVClass_QVLayout::StaticClass());
  EXPECT_EQ(Tree->GetFrameClass(nullptr), TVClass_QVLayouts::StaticClass());
  // Favoured mode changes the frame and the name of the tree's root node, as the same tree object
  // then shows other content.
  Tree->ShowFavouredLayouts = true;
  EXPECT_EQ(Tree->GetFrameClass(nullptr), TVFrame_QVLayoutsFavoured::StaticClass());
  EXPECT_EQ(Tree->GetUserClassName(), S("Favourite layouts"));
}

// One layout of a list can have several nodes, each with a graphic of its own. A save through one
// of them has to update the others and the list's file.
TEST_F(QVLayouts, ASavedLayoutReachesEveryNodeThatShowsIt) {
  const QString list = WriteDefaultList();
  Tree->AddLayoutList(list, true);
  Tree->PrepareAllLayouts();
  TVClass_QVLayoutFolder* root = Tree->FindARootFolder(qvlft_LayoutList, list);
  TVClass_QVLayout* inReport = Node(SubFolder(root, qvlft_report), 0);
  TVClass_QVLayoutFolder* all = SubFolder(root, qvlft_allLayouts);
  // Found by its name, this is the same layout in another folder. The check for different pointers
  // makes sure that two nodes are compared.
  TVClass_QVLayout* inAll = all->FolderObjects()->FindChildLayout(inReport->GetUserClassName());
  ASSERT_NE(inAll, nullptr);
  ASSERT_NE(inAll, inReport);
  EXPECT_EQ(Tree->LayoutLists()->List(0)->PAllQVLayoutsFolder, all);
  auto edited = TVClass_Graphic::CreateRoot();
  edited->AssignClass(inReport->GGraphic.get());
  edited->SetDescription(S("Log sheet, edited"));

  // The tree of the program is told; the other node shows the saved layout, prepared.
  GlobalQVLayouts = std::move(Tree);
  inReport->SaveQVWork(*edited, true);
  EXPECT_EQ(inReport->GetUserClassName(), S("Log sheet, edited"));
  EXPECT_EQ(inAll->GetUserClassName(), S("Log sheet, edited"));
  EXPECT_TRUE(inAll->GGraphic->IsQuickLayout());
  // The graphic that replaced the old one must know its list again, or the pictures and portal
  // links that rely on the list would be lost.
  EXPECT_EQ(inAll->GGraphic->QVLayoutList, inReport->FParentVLL);
  auto reread = TVClass_LayoutList::CreateRoot();
  // Loads the file into a separate list, so a change made only in memory would not be found.
  reread->LoadVardokClassFromFile(list, false);
  EXPECT_GE(reread->GetLListIDByName(S("Log sheet, edited")), 1) << "written into the list's file";

  // Saved as a new layout of the list: remembered as the last one, in the all-layouts folder.
  TVClass_QVLayout* added = inReport->SaveQVWorkAs(*edited, S("Log sheet, copy"));
  ASSERT_NE(added, nullptr);
  // The save was asked of the report's node, but the new layout belongs to no report and therefore
  // goes to the folder of all layouts.
  EXPECT_EQ(added->GetParentClass(TVClass_QVLayoutFolder::StaticClass()), all);
  EXPECT_EQ(GlobalQVLayouts->Config()->LastLayoutObject, added);
  EXPECT_EQ(GlobalQVLayouts->Config()->LastLayout, S("Log sheet, copy"));
  EXPECT_EQ(GlobalQVLayouts->Config()->LastLayoutList, list);
  // The node and its graphic both carry the layout's ID in the list, and later saves depend on the
  // two being equal.
  EXPECT_EQ(added->GGraphic->LListID(), added->LayoutListID);

  // A changed layout file replaces the graphic of its node.
  const QString file = WriteDefault(S("Section"));
  TVClass_QVLayoutFolder* report = nullptr;
  TVClass_QVLayout* section = GlobalQVLayouts->COMLayoutNeeded(file, false, report);
  // The changed graphic is not written to the file. The new name can therefore come only from the
  // graphic passed to CheckRefreshLayoutFile.
  auto changed = Load(file);
  changed->SetDescription(S("Section, changed"));
  GlobalQVLayouts->CheckRefreshLayoutFile(file, *changed);
  EXPECT_EQ(section->GetUserClassName(), S("Section, changed"));
  // The node had not been loaded before. Receiving the graphic marks it as calculated, so no
  // loader starts for it later.
  EXPECT_TRUE(section->GGraphicCalculated);
  EXPECT_TRUE(section->GGraphic->IsQuickLayout());
  // A file that no node shows is ignored without an error.
  GlobalQVLayouts->CheckRefreshLayoutFile(LayoutFolder() + S("/Other.VLO"), *changed);
}

// A layout can embed the elements of another file. When that file changes, the loaded layouts that
// use it must take in the new elements.
TEST_F(QVLayouts, AChangedSnippetIsReloadedInTheLayoutsThatUseIt) {
  // Writes the same file each time, with one rectangle whose element name tells which state of the
  // file a layout has loaded.
  auto writeSnippet = [this](const QString& AName) {
    auto g = TVClass_Graphic::CreateRoot();
    g->SetIsLayout(true);
    auto fill = TVClass_SignOutLine::CreateRoot();
    fill->SetSolidSingleColor(0x0000FF);
    auto* r = g->OBJECTS_AddRectangle(g->GetGraphicObjects(), 100, 100, 500, 500, 1, fill.get());
    r->Basic()->SetElementName(AName);
    g->SaveToFile(Dir.filePath(S("Snippet.VLO")));
  };
  writeSnippet(S("before"));
  const QString host = WriteDefault(S("BoreholeLog"));
  {
    auto g = Load(host);
    // Embedding has to be enabled for the layout, and the entry itself has to be active with a
    // visible layer. The host file is then saved, so the node loads it with the snippet.
    g->GetGraphicExtConfig()->SetEnableEmbeddedLayouts(true);
    auto* l = g->GetGraphicExtConfig()->GetEmbeddedLayoutsConfig()->GetEmbeddedLayouts()
                  ->AddClassToCollection<TVClass_EmbeddedLayout>();
    l->SetLayoutFileName(Dir.filePath(S("Snippet.VLO")));
    l->SetIsActive(true);
    l->GetLayoutLayer()->SetLayerVisible(true);
    g->SaveToFile(host);
  }
  TVClass_QVLayoutFolder* root = Tree->AddFolder(LayoutFolder());
  TVClass_QVLayout* node = Node(root, 0);
  ASSERT_TRUE(node->GraphicNeeded());
  ASSERT_NE(node->GGraphic, nullptr) << node->LoadException.toStdString();
  // Reads the graphic through the node on each call, so it also works if the reload has replaced
  // the graphic.
  auto names = [&] {
    QStringList found;
    const TVClass_GraphicObjects* list = node->GGraphic->GetGraphicObjects();
    for (qint32 i = 0; i < list->Count(); ++i) found << list->Element(i)->Basic()->ElementName();
    return found;
  };
  ASSERT_TRUE(names().contains(S("before")));
  writeSnippet(S("after"));
  // Writing the file alone tells the tree nothing; this call, with the absolute path of the
  // snippet, starts the reload.
  Tree->CheckLayoutSnippets(QFileInfo(Dir.filePath(S("Snippet.VLO"))).absoluteFilePath());
  EXPECT_TRUE(names().contains(S("after")));
  // The old elements must be removed and not just joined by the new ones.
  EXPECT_FALSE(names().contains(S("before")));
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
