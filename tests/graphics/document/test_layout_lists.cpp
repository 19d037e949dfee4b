// Layout lists and collections in their files, the portal data of a request and the
// graphic document's portal steps.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

#include "core/file_utils.h"
#include "core/ini_files.h"
#include "core/vardok_error.h"
#include "graphics/document/draw_picture.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/layout_lists.h"
#include "graphics/document/picture.h"
#include "graphics/document/portal.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/link_map.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "support/gui_test_main.h"

namespace {

// Gives each test a temporary folder of its own, while the class registry and message tables are
// set up once for the whole suite. Most tests build a list or collection in memory, save it and
// load the file into a second object, so a check on that object sees only what the file and the
// loading step produce. Ids are the thread through them: layouts get list ids, groups and reports
// hold such ids, and loading, deleting and drawing must cope with ids that name nothing.
class LayoutLists : public ::testing::Test {
 protected:
  // googletest runs this once before the first test, so registry and message tables are shared by
  // all tests here; a test must not free or change them.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }

  // Only joins the name to the test's folder. It creates neither file nor sub folder, which is why
  // tests that save under "layouts/" call mkpath first.
  QString Path(const QString& AName) const { return dir.filePath(AName); }

  // A layout saved in a file of its own, of the page size in 1/100 cm when given.
  QString SaveLayout(const QString& AName, const QString& ADescription, QSize APage = QSize()) {
    auto layout = TVClass_Graphic::CreateRoot();
    auto& g = static_cast<TVClass_Graphic&>(*layout);
    g.SetDescription(ADescription);
    g.SetIsLayout(true);
    // A default QSize is -1 x -1 and therefore invalid, so a layout saved without a size keeps the
    // page it was created with. QSize(2100, 2970) gives 21 x 29.7 cm.
    if (APage.isValid()) {
      g.GetGraphicPageClass()->GetPageParams()->SetPageSizeX(APage.width());
      g.GetGraphicPageClass()->GetPageParams()->SetPageSizeY(APage.height());
    }
    const QString file = Path(AName);
    g.SaveVardokClassToFile(file);
    return file;
  }

  // Removes the folder with its contents when the fixture goes. googletest builds a new fixture
  // for each test, so equal file names in two tests do not meet.
  QTemporaryDir dir;
};

template <class T>
std::unique_ptr<T> Make() {
  // Moves ownership from the base class pointer to one of the wanted type. The static_cast checks
  // nothing, so it relies on T::StaticClass() creating exactly a T.
  return std::unique_ptr<T>(static_cast<T*>(TV_Vardok::CreateRoot(T::StaticClass()).release()));
}

// The message id of the error the call raises; 0 when it raises none.
quint16 RaisedMessage(const std::function<void()>& f) {
  // Only EVardokError is turned into a number. Any other exception passes through to googletest
  // and fails the test instead of looking like "no error".
  try {
    f();
  } catch (const EVardokError& e) {
    return e.VDError();
  }
  return 0;
}

QByteArray FileBytes(const QString& AName) {
  QFile f(AName);
  // A file that cannot be opened reads as empty, so a search for a mark in its bytes then fails as
  // an ordinary expectation.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Damages a list on purpose before saving: two layouts share id 1 and a report names id 7. The
// reloaded list must have repaired both.
TEST_F(LayoutLists, ListSavedAndLoadedKeepsUniqueIdsAndOnlyExistingReportEntries) {
  auto list = Make<TVClass_LayoutList>();
  auto layout = TVClass_Graphic::CreateRoot();
  auto& g = static_cast<TVClass_Graphic&>(*layout);
  g.SetDescription(QStringLiteral("Overview"));
  EXPECT_EQ(list->AddLayout(g), 1);
  g.SetDescription(QStringLiteral("Detail"));
  // The same graphic is added twice with a changed description. The list keeps a copy each time,
  // so the second call gives a new entry with id 2 and leaves the first alone.
  EXPECT_EQ(list->AddLayout(g), 2);
  // The flag is up after adding layouts and must be down again once SaveToFileExt has run, so it
  // behaves as a mark for unsaved changes.
  EXPECT_TRUE(list->BadLayoutList);
  // A second layout under an id already used, and a report naming a layout that is gone.
  list->Layouts()->Layout(1)->SetLListID(1);
  TVClass_LayoutReport* report = list->Reports()->AddReport(QStringLiteral("Wells"));
  // After loading, the layouts have ids 1 and 2. Id 1 still names a layout and stays in the
  // report, 7 names none and is dropped.
  report->NamedIDs()->IDs()->AddIDs({1, 7});
  const QString file = Path(QStringLiteral("Logs.VLL"));
  list->SaveToFileExt(file);
  EXPECT_FALSE(list->BadLayoutList);
  EXPECT_TRUE(FileBytes(file).contains(QByteArray("Vardok20-LAYLST")));

  auto back = Make<TVClass_LayoutList>();
  back->LoadVardokClassFromFile(file, true);
  ASSERT_EQ(back->LayoutCount(), 2);
  EXPECT_EQ(back->Layouts()->Layout(0)->LListID(), 1);
  EXPECT_EQ(back->Layouts()->Layout(1)->LListID(), 2) << "a repeated id is replaced by a free one";
  EXPECT_EQ(back->Layouts()->Layout(1)->Description(), QStringLiteral("Detail"));
  EXPECT_TRUE(back->Layouts()->Layout(1)->IsLayout());
  TVClass_LayoutReport* loaded = back->Reports()->GetReportByName(QStringLiteral("WELLS"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->NamedIDs()->IDs()->GetSeparatedIDs(u','), QStringLiteral("1")) << "7 names no layout";
  EXPECT_EQ(back->GetUserClassName(), QStringLiteral("Logs"));
  // A list answers a report request with a fixed text and raises no error, even for an empty
  // request. Only collections produce reports.
  EXPECT_EQ(back->PORTAL_ProduceReport(QString()),
            QStringLiteral("Unsupported function. Please use a layout collection (*.vlc)"));

  // A collection file is no list.
  auto collection = Make<TVClass_LayoutReferenceList>();
  collection->SaveVardokClassToFile(Path(QStringLiteral("Other.VLC")));
  auto wrong = Make<TVClass_LayoutList>();
  // Accepts any non-zero message id: the test requires that loading is refused, not which message
  // says so.
  EXPECT_NE(RaisedMessage([&] { wrong->LoadVardokClassFromFile(Path(QStringLiteral("Other.VLC")), true); }), 0);
}

// Follows a collection from writing to loading with one of its three files missing. The missing
// one must keep its place at each stage, since positions and IDs would shift otherwise.
TEST_F(LayoutLists, CollectionLoadsItsLayoutFilesAndChecksTheReportBeforeDrawing) {
  QDir(dir.path()).mkpath(QStringLiteral("layouts"));
  SaveLayout(QStringLiteral("layouts/Overview.VLO"), QStringLiteral("Overview"));
  SaveLayout(QStringLiteral("layouts/Detail.VLO"), QStringLiteral("Detail"));
  const QString file = Path(QStringLiteral("Wells.report.VLC"));
  {
    // The block destroys this collection before the next one loads, so the later checks depend on
    // the files alone.
    auto collection = Make<TVClass_LayoutReferenceList>();
    // Set before the references are added: their relative names start from the folder of the
    // collection, so <dir>/layouts/Detail.VLO becomes layouts/Detail.VLO.
    collection->SetClassFileName(file);
    TVClass_LayoutReference* detail = collection->LayoutReferences()->AddLayoutReference(Path(QStringLiteral("layouts/Detail.VLO")));
    TVClass_LayoutReference* overview =
        collection->LayoutReferences()->AddLayoutReference(Path(QStringLiteral("layouts/Overview.VLO")));
    // A reference to a file that does not exist is accepted and still uses up an ID, here 3.
    collection->LayoutReferences()->AddLayoutReference(Path(QStringLiteral("layouts/Missing.VLO")));
    EXPECT_EQ(detail->ID(), 1);
    EXPECT_EQ(overview->ID(), 2);
    EXPECT_EQ(detail->RelativeFileName(), QStringLiteral("layouts/Detail.VLO"));
    EXPECT_EQ(detail->GetUserClassName(), QStringLiteral("Detail"));
    collection->LayoutReports()->AddReport(QStringLiteral("Wells"))->NamedIDs()->IDs()->AddIDs({2, 1, 3});
    collection->SaveVardokClassToFile(file);
    EXPECT_TRUE(FileBytes(file).contains(QByteArray("Vardok-LayoutReferenceList")));
  }
  auto back = Make<TVClass_LayoutReferenceList>();
  back->LoadVardokClassFromFile(file, true);
  // The name stops at the first full stop, not the last: "Wells.report.VLC" shows as "Wells".
  EXPECT_EQ(back->Displayname(), QStringLiteral("Wells"));
  ASSERT_EQ(back->LayoutReferences()->Count(), 3);
  TVClass_LayoutReference* missing = back->LayoutReferences()->Reference(2);
  // A missing file does not stop the loading. Its reference stays with a null layout, so callers
  // must check ReferencedLayout() before using it.
  EXPECT_EQ(missing->ReferencedLayout(), nullptr);
  EXPECT_EQ(missing->GetUserClassName(), QStringLiteral("Invalid: ") + Path(QStringLiteral("layouts/Missing.VLO")));
  ASSERT_NE(back->LayoutReferences()->Reference(1)->ReferencedLayout(), nullptr) << "loaded with the collection";
  EXPECT_EQ(back->LayoutReferences()->Reference(1)->GetUserClassName(), QStringLiteral("Overview"));

  back->PrepareRuntimeLayouts();
  // One runtime layout exists for each reference, including the missing one. The order follows the
  // reference IDs (Detail is 1, Overview 2), not the report, which lists 2, 1, 3.
  ASSERT_EQ(back->RuntimeLayouts()->Count(), 3);
  EXPECT_EQ(back->RuntimeLayouts()->Layout(0)->Description(), QStringLiteral("Detail")) << "ordered by ID";
  EXPECT_EQ(back->RuntimeLayouts()->Layout(2)->Description(), QString()) << "an empty one for a missing file";

  auto request = [](const QString& AReport) { return QStringLiteral("[Params]\r\nREPORTNAME=") + AReport + QStringLiteral("\r\n"); };
  // An unknown report name is refused with 3304. The collection does have layouts, so only the
  // name can be the cause.
  EXPECT_EQ(RaisedMessage([&] { back->PORTAL_ProduceReport(request(QStringLiteral("Samples"))); }), 3304);
  auto empty = Make<TVClass_LayoutReferenceList>();
  empty->LayoutReports()->AddReport(QStringLiteral("Wells"));
  // Here the name is found, but the report has no ids and the collection no references, so there
  // is nothing to draw and the message is 1590.
  EXPECT_EQ(RaisedMessage([&] { empty->PORTAL_ProduceReport(request(QStringLiteral("Wells"))); }), 1590);
}

// The descriptions of the layouts a group or report shows in a list view.
QStringList Listed(TV_Vardok& AItem) {
  // A plain root object stands in for the list view and receives whatever the item adds.
  auto collector = TV_Vardok::CreateRoot();
  AItem.ListViewUI_AddClasses(collector.get());
  QStringList names;
  for (qint32 i = 0; i < collector->Count(); ++i)
    names << static_cast<TVClass_Graphic*>(collector->CollectionItemClass(i))->Description();
  // The descriptions have been copied into the result by now, so emptying the collector cannot
  // affect what is returned.
  collector->DeleteAll();
  return names;
}

// A picture element over most of the page that shows the list's picture of that name.
void AddListPicture(TVClass_Graphic& ALayout, const QString& AName) {
  auto* e = ALayout.GetGraphicObjects()->AddClassToCollection<TVClass_DrawPicture>();
  e->Basic()->SetIdent(VLOT_DrawPicture);
  e->Basic()->SetLayer(1);
  e->SetElementRectangle(QRect(100, 100, 1800, 1800));
  // The element stores no image, only this kind and a name. The picture is looked up in the layout
  // list that holds the layout, so outside a list there is nothing to find.
  e->DataSource()->SetPictureType(gpt_Layoutlist);
  e->DataSource()->SetDataSourceName(AName);
}

// Counts pixels of pure red. The mask drops the alpha byte, so 0xFFFF0000 counts; a red blended
// with its background at an edge does not.
qint32 RedPixels(const QImage& AImage) {
  qint32 n = 0;
  for (qint32 y = 0; y < AImage.height(); ++y)
    for (qint32 x = 0; x < AImage.width(); ++x)
      if ((AImage.pixel(x, y) & 0xFFFFFF) == 0xFF0000) ++n;
  return n;
}

// A layout refers to list pictures by name. The test compares a copy that keeps such references
// with one that takes the picture data along because it loses its list.
TEST_F(LayoutLists, ACopyLeavingItsListTakesTheListPicturesItShows) {
  QImage red(8, 4, QImage::Format_RGB32);
  // PNG is lossless, so the fill stays exact red in the file and RedPixels can look for that one
  // colour.
  red.fill(qRgb(255, 0, 0));
  const QString png = Path(QStringLiteral("logo.png"));
  ASSERT_TRUE(red.save(png, "PNG"));
  auto list = Make<TVClass_LayoutList>();
  auto* entry = list->LayoutListPictures()->AddClassToCollection<TVClass_LayoutListPicture>();
  entry->SetPictureName(QStringLiteral("Logo"));
  entry->Picture()->PictureDataSource()->NewPictureFromFile(png);
  // Taken from the list's entry rather than from the file on disk, since the copy is later
  // compared with what the list holds.
  const QByteArray logo = entry->Picture()->PictureDataSource()->PictureData()->Data();
  auto layout = TVClass_Graphic::CreateRoot();
  layout->SetDescription(QStringLiteral("Plan"));
  AddListPicture(*layout, QStringLiteral("Logo"));
  AddListPicture(*layout, QStringLiteral("Missing"));
  // AddLayout returns the id of the stored copy. From here on the test needs that copy, because
  // the graphic built above is in no list and could not find the picture.
  TVClass_Graphic* inList = list->GetLayoutByLListID(list->AddLayout(*layout), false);
  ASSERT_NE(inList, nullptr);
  EXPECT_GT(RedPixels(inList->CreateBitmap(200)), 0) << "in its list the layout shows the list's picture";

  // listLost is passed to GetCopyOfGraphic; kind and shown are the picture kind and the visible
  // result expected of the copy.
  struct Case {
    bool listLost;
    TGraphPictureType kind;
    bool shown;
  };
  // With false the copy still names "Logo" but has no list to find it in, so no red is drawn. With
  // true the element changes to gpt_mcm with its own data and draws anywhere.
  for (const Case& c : {Case{false, gpt_Layoutlist, false}, Case{true, gpt_mcm, true}}) {
    SCOPED_TRACE(c.listLost);
    std::unique_ptr<TVClass_Graphic> copy = inList->GetCopyOfGraphic(false, c.listLost);
    auto* logoElement = dynamic_cast<TVClass_DrawPicture*>(copy->GetGraphicObjects()->Element(0));
    auto* missingElement = dynamic_cast<TVClass_DrawPicture*>(copy->GetGraphicObjects()->Element(1));
    ASSERT_NE(logoElement, nullptr);
    ASSERT_NE(missingElement, nullptr);
    TVClass_PictureDataSource* source = logoElement->DataSource();
    EXPECT_EQ(source->PictureType(), c.kind);
    if (c.listLost) {
      EXPECT_EQ(source->PictureSubType(), gifmt_png);
      ASSERT_NE(source->PictureData(), nullptr);
      EXPECT_EQ(source->PictureData()->Data(), logo) << "a copy of the list's bytes";
    }
    EXPECT_EQ(missingElement->DataSource()->PictureType(), gpt_Layoutlist) << "a name the list lacks stays as it is";
    EXPECT_EQ(RedPixels(copy->CreateBitmap(200)) > 0, c.shown) << "drawn outside any list";
  }
  // Only the copy may be converted. If the original changed too, the layout would no longer follow
  // the picture in its list.
  auto* original = dynamic_cast<TVClass_DrawPicture*>(inList->GetGraphicObjects()->Element(0));
  EXPECT_EQ(original->DataSource()->PictureType(), gpt_Layoutlist) << "the layout in the list keeps its reference";
}

// Covers what a layout can learn through its parent list: whether it is in one, which names are
// there, and which file and folder it comes from.
TEST_F(LayoutLists, ALayoutKnowsTheListThatHoldsItAndTheListsOtherLayouts) {
  auto list = Make<TVClass_LayoutList>();
  // Only the name is needed here. The folder "lists" is not created, so the source folder checked
  // below is derived from the text of the path.
  list->SetClassFileName(Path(QStringLiteral("lists/Wells.VLL")));
  auto layout = TVClass_Graphic::CreateRoot();
  for (const char* d : {"Plan", "Log"}) {
    layout->SetDescription(QString::fromLatin1(d));
    list->AddLayout(*layout);
  }
  TVClass_Graphic* plan = list->GetLayoutByLListID(1, false);
  ASSERT_NE(plan, nullptr);
  EXPECT_TRUE(plan->IsInLayoutList());
  struct Case {
    const char* name;
    bool found;
  };
  // The comparison is case-sensitive, so "log" misses "Log". A layout also finds its own name, and
  // an empty name finds nothing.
  for (const Case& c : {Case{"Log", true}, Case{"Plan", true}, Case{"log", false}, Case{"", false}, Case{"Map", false}})
    EXPECT_EQ(plan->HasLayoutInLayoutList(QString::fromLatin1(c.name)), c.found) << c.name;
  EXPECT_EQ(plan->GetGraphSourceFileName(), Path(QStringLiteral("lists/Wells.VLL")));
  // The folder ends with a slash, so a file name can be appended directly. A graphic with no file
  // name gives an empty string instead of a lone slash.
  EXPECT_EQ(plan->GetGraphSourceFolder(), Path(QStringLiteral("lists")) + u'/');

  // A graphic of its own file belongs to no list.
  auto alone = TVClass_Graphic::CreateRoot();
  alone->SetDescription(QStringLiteral("Log"));
  EXPECT_FALSE(alone->IsInLayoutList());
  EXPECT_FALSE(alone->HasLayoutInLayoutList(QStringLiteral("Log")));
  EXPECT_EQ(alone->GetGraphSourceFolder(), QString()) << "never saved";
  const QString own = Path(QStringLiteral("Log.VGF"));
  alone->SaveToFile(own);
  // Outside a list the graphic's own file is the source; inside one it is the list's file.
  EXPECT_EQ(alone->GetGraphSourceFileName(), own);
  EXPECT_EQ(alone->GetGraphSourceFolder(), dir.path() + u'/');
}

// Groups and reports store ids only and find the layouts through their parent. The same ids
// therefore list different things, or nothing, depending on where the item sits.
TEST_F(LayoutLists, GroupsAndReportsListTheLayoutsOfTheirIdsFromTheListThatHoldsThem) {
  auto list = Make<TVClass_LayoutList>();
  auto layout = TVClass_Graphic::CreateRoot();
  for (const char* d : {"Overview", "Detail", "Legend"}) {
    layout->SetDescription(QString::fromLatin1(d));
    list->AddLayout(*layout);
  }
  auto* group = list->LayoutGroups()->AddClassToCollection<TVClass_LayoutGroup>();
  group->NamedIDs()->SetName(QStringLiteral("Maps"));
  // Ids follow the order of adding: 1 Overview, 2 Detail, 3 Legend. So 3, 9, 1 lists Legend, skips
  // 9 and ends with Overview.
  group->LayoutIDs()->AddIDs({3, 9, 1});
  TVClass_LayoutReport* report = list->Reports()->AddReport(QStringLiteral("Wells"));
  report->LayoutIDs()->AddIDs({2});
  EXPECT_EQ(Listed(*group), (QStringList{"Legend", "Overview"})) << "in the order of the ids; 9 names none";
  EXPECT_EQ(Listed(*report), (QStringList{"Detail"}));
  EXPECT_EQ(group->GetUserClassName(), QStringLiteral("Maps"));
  EXPECT_EQ(group->GetImageIndex(), 129);
  EXPECT_EQ(report->GetImageIndex(), 266);
  EXPECT_EQ(group->HelpClassID(), 3728);
  auto* picture = list->LayoutListPictures()->AddClassToCollection<TVClass_LayoutListPicture>();
  picture->SetPictureName(QStringLiteral("North arrow"));
  EXPECT_EQ(picture->GetUserClassName(), QStringLiteral("North arrow"));
  EXPECT_EQ(picture->GetImageIndex(), 70);

  auto alone = Make<TVClass_LayoutGroup>();
  alone->LayoutIDs()->AddIDs({1});
  // The item holds id 1 but has no parent list to look it up in. The result is empty and no error
  // is raised.
  EXPECT_EQ(Listed(*alone), QStringList()) << "outside a layout list";

  // In a layout collection only a report finds the layouts, through their reference IDs.
  QDir(dir.path()).mkpath(QStringLiteral("layouts"));
  SaveLayout(QStringLiteral("layouts/Overview.VLO"), QStringLiteral("Overview"));
  SaveLayout(QStringLiteral("layouts/Detail.VLO"), QStringLiteral("Detail"));
  auto collection = Make<TVClass_LayoutReferenceList>();
  collection->SetClassFileName(Path(QStringLiteral("Wells.VLC")));
  collection->LayoutReferences()->AddLayoutReference(Path(QStringLiteral("layouts/Overview.VLO")));
  collection->LayoutReferences()->AddLayoutReference(Path(QStringLiteral("layouts/Missing.VLO")));
  collection->LayoutReferences()->AddLayoutReference(Path(QStringLiteral("layouts/Detail.VLO")));
  TVClass_LayoutReport* collected = collection->LayoutReports()->AddReport(QStringLiteral("All"));
  // The references have IDs 1 Overview, 2 Missing and 3 Detail, so 3, 2, 1 gives Detail and
  // Overview, with the missing file skipped in between.
  collected->LayoutIDs()->AddIDs({3, 2, 1});
  EXPECT_EQ(Listed(*collected), (QStringList{"Detail", "Overview"})) << "a missing file lists nothing";
  auto* lonely = collection->LayoutReports()->AddClassToCollection<TVClass_LayoutGroup>();
  // Both ids name loaded layouts. The empty result therefore comes from the group not looking in a
  // collection, not from unknown ids.
  lonely->LayoutIDs()->AddIDs({1, 3});
  EXPECT_EQ(Listed(*lonely), QStringList()) << "a group lists only from a layout list";
}

TEST_F(LayoutLists, PortalDataReadsTheRequestText) {
  TVO_PortalData data;
  // Mixes upper and lower case in sections and keys on purpose, as both must match either way.
  // "Other" has no numbered ObjectID key and must stay out of the object ids.
  data.InitFromRequestString(QStringLiteral(
      "[Params]\r\nScale=2500\r\n[Database]\r\nName=Wells\r\nUsername=web\r\nPassword=pw\r\n"
      "[Objects]\r\nObjectID0=17\r\nobjectid1=18\r\nOther=19\r\n"
      "[QueryParams]\r\nQuery0=Layers~ 5 ~~x\r\nQUERY1=Depth+10+20\r\nQuery2= ~ \r\n"
      "[QLConfigs]\r\nQLConfig0=A\r\n[DOCUMENT]\r\nName=Plan.pdf\r\n"));
  EXPECT_EQ(data.DataBase, QStringLiteral("Wells"));
  EXPECT_EQ(data.UserName, QStringLiteral("web"));
  EXPECT_EQ(data.Password, QStringLiteral("pw"));
  EXPECT_EQ(data.ObjectIDs, QStringList({QStringLiteral("17"), QStringLiteral("18")}));
  // An assertion and not an expectation, because the lines below index the first two queries.
  ASSERT_EQ(data.PortalQueries.size(), 2u) << "a query of blanks only is dropped";
  EXPECT_EQ(data.PortalQueries[0]->QueryName, QStringLiteral("Layers"));
  // "Layers~ 5 ~~x" is split at the tildes, the parts are trimmed and empty ones dropped: the name
  // Layers, then 5 and x.
  EXPECT_EQ(data.PortalQueries[0]->QueryParams, QStringList({QStringLiteral("5"), QStringLiteral("x")}));
  EXPECT_EQ(data.PortalQueries[1]->QueryName, QStringLiteral("Depth"));
  // Without a tilde the plus sign separates the parts, so "Depth+10+20" gives Depth with 10 and
  // 20.
  EXPECT_EQ(data.PortalQueries[1]->QueryParams, QStringList({QStringLiteral("10"), QStringLiteral("20")}));
  EXPECT_EQ(data.QLConfigs, QStringList({QStringLiteral("A")}));
  EXPECT_EQ(data.Scale, 2500);
  EXPECT_EQ(data.DocumentName, QStringLiteral("Plan.pdf"));
}

// Each case uses a fresh graphic, so page number and resolution cannot be left over from the case
// before.
TEST_F(LayoutLists, PreparingALayoutTakesTheRequestAndALayoutWithoutReportHasNoData) {
  const QString file = SaveLayout(QStringLiteral("Site.VLO"), QStringLiteral("Site"));
  struct Case {
    const char* page;
    const char* resolution;
    qint32 expectedPage;
    qint32 expectedResolution;
  };
  // A page of 0, "x" or nothing becomes 1. Resolutions 49 and 5001 fall back to 800, while 100 and
  // 5000 are taken as given, so 5000 is still inside the range.
  for (const Case& c : {Case{"3", "100", 3, 100}, Case{"0", "49", 1, 800}, Case{"x", "5001", 1, 800}, Case{"", "5000", 1, 5000}}) {
    auto graphic = Make<TVClass_Graphic>();
    const QString request = QStringLiteral("[Params]\r\nLAYOUT=") + file + QStringLiteral("\r\nService=http://h:8090\r\n") +
                            QStringLiteral("TempFileName=/tmp/pool/abc.png\r\nPageNumber=") + QLatin1String(c.page) +
                            QStringLiteral("\r\nResolution=") + QLatin1String(c.resolution) + QStringLiteral("\r\n");
    graphic->PORTAL_PrepareLayout(request, true, false);
    EXPECT_EQ(graphic->Description(), QStringLiteral("Site"));
    EXPECT_EQ(graphic->LinkMapItems()->PageNumber, c.expectedPage) << c.page;
    EXPECT_EQ(graphic->LinkMapItems()->Resolution, c.expectedResolution) << c.resolution;
    // The address joins the service with the bare name of the temporary file: /tmp/pool/abc.png
    // leaves only abc.png, and the server's folder does not show.
    EXPECT_EQ(graphic->LinkMapItems()->ImageURL, QStringLiteral("http://h:8090/getportalfile?FILE=abc.png"));
    // The layout itself was prepared without an error, but it has no report behind it. Asking for
    // data is refused and the configuration is null.
    EXPECT_EQ(RaisedMessage([&] { graphic->PORTAL_ProduceData(request, false); }), 4614);
    EXPECT_EQ(graphic->PORTAL_PortalConfig(), nullptr);
  }
  auto graphic = Make<TVClass_Graphic>();
  EXPECT_NE(RaisedMessage([&] { graphic->PORTAL_PrepareLayout(QStringLiteral("[Params]\r\nLAYOUT=") + Path(QStringLiteral("none.VLO")), true, false); }), 0);
}

// A list of layouts with those descriptions and list ids, stored and read back.
std::unique_ptr<TVClass_LayoutList> Reloaded(const QString& AFile, const std::vector<std::pair<const char*, qint32>>& ALayouts,
                                             const std::function<void(TVClass_LayoutList&)>& AMore = {}) {
  auto list = Make<TVClass_LayoutList>();
  auto layout = TVClass_Graphic::CreateRoot();
  for (const auto& [name, id] : ALayouts) {
    layout->SetDescription(QString::fromLatin1(name));
    // Does not use AddLayout, which hands out free ids itself. The tests need repeated ids and
    // zeros in the file to see what loading makes of them.
    auto* added = static_cast<TVClass_Graphic*>(list->Layouts()->AddClassCopyToCollection(layout.get()));
    added->SetLListID(quint16(id));
  }
  // The default is an empty function, which tests as false. The extra content must go in before
  // saving, so that it passes through the checks made on loading.
  if (AMore) AMore(*list);
  list->SaveToFileExt(AFile);
  auto back = Make<TVClass_LayoutList>();
  back->LoadVardokClassFromFile(AFile, true);
  return back;
}

// Returns the ids in the order of the layouts, so a comparison checks ids and positions together.
QList<qint32> ListIDs(const TVClass_LayoutList& AList) {
  QList<qint32> ids;
  for (qint32 i = 0; i < AList.LayoutCount(); ++i) ids << AList.Layouts()->Layout(i)->LListID();
  return ids;
}

TEST_F(LayoutLists, LoadingGivesEveryLayoutAFreeIdAndGroupsKeepOnlyExistingIds) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, qint32>> layouts;
    QList<qint32> expected;
  };
  // In "repeated" the first layout keeps 2, the second takes the lowest free id, 1, and the one
  // with 0 takes 3. Valid unique ids such as 5 and 3 are neither renumbered nor sorted.
  for (const Case& c : {Case{"all 0", {{"A", 0}, {"B", 0}, {"C", 0}}, {1, 2, 3}},
                        Case{"repeated", {{"A", 2}, {"B", 2}, {"C", 0}}, {2, 1, 3}},
                        Case{"kept", {{"A", 5}, {"B", 3}}, {5, 3}}}) {
    auto list = Reloaded(Path(QStringLiteral("ids.VLL")), c.layouts);
    EXPECT_EQ(ListIDs(*list), c.expected) << c.what;
  }

  // The two names differ only in case, which lets the lookups below tell an exact comparison from
  // one that ignores case.
  auto list = Reloaded(Path(QStringLiteral("groups.VLL")), {{"Overview", 4}, {"overview", 5}}, [](TVClass_LayoutList& l) {
    auto* group = l.LayoutGroups()->AddClassToCollection<TVClass_LayoutGroup>();
    group->LayoutIDs()->AddIDs({4, 9, 4});
    l.Reports()->AddReport(QStringLiteral("Wells"))->LayoutIDs()->AddIDs({9, 5, 4});
  });
  // Points into the list, not to a copy, so the same pointer shows the effect of DeleteLayout
  // further down.
  TVClass_IDList* group = static_cast<TVClass_LayoutGroup*>(list->LayoutGroups()->CollectionItemClass(0))->LayoutIDs();
  // Loading drops 9 because no layout has it, but keeps the second 4: a repeated id in a group is
  // allowed.
  EXPECT_EQ(group->GetSeparatedIDs(u','), QStringLiteral("4,4"));
  TVClass_LayoutReport* report = list->Reports()->GetReportByName(QStringLiteral("wELLS"));
  ASSERT_NE(report, nullptr) << "report names ignore case";
  EXPECT_EQ(report->LayoutIDs()->GetSeparatedIDs(u','), QStringLiteral("5,4"));
  EXPECT_EQ(list->GetLListIDByName(QStringLiteral("overview")), 5) << "layout names keep their case";
  EXPECT_EQ(list->GetLListIDByName(QStringLiteral("Overview")), 4);
  EXPECT_EQ(list->GetLListIDByName(QStringLiteral("OVERVIEW")), -1);
  EXPECT_EQ(list->GetLListIDByName(QString()), -1);
  // With true an unknown id falls back to the first layout, with false it gives null. An empty
  // list gives null either way, so callers must check even with true.
  EXPECT_EQ(list->GetLayoutByLListID(99, true), list->Layouts()->Layout(0));
  EXPECT_EQ(list->GetLayoutByLListID(99, false), nullptr);
  EXPECT_EQ(Make<TVClass_LayoutList>()->GetLayoutByLListID(99, true), nullptr);
  // The result is the list id of the report's first entry, 5, not a position: that layout is at
  // position 1 in the list.
  EXPECT_EQ(list->GetFirstLayoutIdxOfReport(report), 5);
  // This overload takes the position of the report in the list. Position 1 does not exist, and the
  // next line expects -1 for it.
  EXPECT_EQ(list->GetFirstLayoutIdxOfReport(0), 5);
  EXPECT_EQ(list->GetFirstLayoutIdxOfReport(1), -1);
  EXPECT_EQ(list->GetFirstLayoutOfReport(report)->Description(), QStringLiteral("overview"));

  // Deleting a layout takes its id out of groups and reports once each.
  list->DeleteLayout(4);
  EXPECT_EQ(ListIDs(*list), QList<qint32>{5});
  // Only one of the two entries with id 4 goes, so the group still holds an id that no longer
  // names a layout.
  EXPECT_EQ(group->GetSeparatedIDs(u','), QStringLiteral("4"));
  EXPECT_EQ(report->LayoutIDs()->GetSeparatedIDs(u','), QStringLiteral("5"));
  EXPECT_TRUE(list->BadLayoutList);
  // An unknown id is ignored without an error.
  list->DeleteLayout(77);
  EXPECT_EQ(list->LayoutCount(), 1);

  // Exchanging a layout takes the content and keeps the list id and place.
  auto other = TVClass_Graphic::CreateRoot();
  other->SetDescription(QStringLiteral("Replacement"));
  other->SetLListID(40);
  TVClass_Graphic* kept = list->Layouts()->Layout(0);
  // The object in the list stays the same and only its content is replaced. Pointers to it remain
  // valid, and id 5 is kept over the 40 of the incoming layout, so groups and reports still find
  // it.
  list->ExchangeLayout(kept, *other);
  EXPECT_EQ(kept->Description(), QStringLiteral("Replacement"));
  EXPECT_EQ(kept->LListID(), 5);
  EXPECT_EQ(list->IndexOfLayout(kept), 0);
  EXPECT_EQ(kept->ParentVardok, list->Layouts());
}

TEST_F(LayoutLists, PicturesAreStoredPicturesFoundByName) {
  auto list = Reloaded(Path(QStringLiteral("pictures.VLL")), {{"A", 1}}, [](TVClass_LayoutList& l) {
    for (const char* name : {"North arrow", "Logo"}) {
      auto* entry = l.LayoutListPictures()->AddClassToCollection<TVClass_LayoutListPicture>();
      entry->SetPictureName(QString::fromLatin1(name));
      // In a lambda the assertion leaves only the lambda. The list is still saved and the test
      // goes on, though it counts as failed.
      ASSERT_NE(entry->Picture(), nullptr);
      entry->Picture()->PictureDataSource()->SetDataSourceName(QString::fromLatin1(name) + QStringLiteral(".png"));
    }
  });
  QStringList names{QStringLiteral("first")};
  // Names are appended to what the caller passes in; the list is not cleared first, so "first"
  // must survive.
  list->GetImageNames(names);
  EXPECT_EQ(names, (QStringList{"first", "North arrow", "Logo"}));
  // Picture names ignore case, unlike layout names: "logo" finds "Logo".
  ASSERT_NE(list->GetPictureByName(QStringLiteral("logo")), nullptr);
  EXPECT_EQ(list->GetPictureByName(QStringLiteral("logo"))->PictureDataSource()->DataSourceName(), QStringLiteral("Logo.png")) << "kept in the file";
  EXPECT_EQ(list->GetLayoutListPictureByName(QString()), nullptr);
  EXPECT_EQ(list->GetPictureByName(QStringLiteral("Missing")), nullptr);
}

TEST_F(LayoutLists, ReportPageSizesCompareTheExistingLayoutsWithTheFirst) {
  auto list = Make<TVClass_LayoutList>();
  auto layout = TVClass_Graphic::CreateRoot();
  list->AddLayout(*layout);
  // Kept before the width is overwritten. From a first page of W x H the second becomes H x W+1,
  // which differs even if the page were square.
  const qint32 width = layout->GetPageSizeX();
  layout->GetGraphicPageClass()->GetPageParams()->SetPageSizeX(layout->GetPageSizeY());
  layout->GetGraphicPageClass()->GetPageParams()->SetPageSizeY(width + 1);
  list->AddLayout(*layout);
  struct Case {
    QList<qint32> ids;
    bool equal;
  };
  // Unknown ids are skipped, so {1, 1, 8} is equal. In {7, 1, 2} the first id names no layout and
  // there is nothing to compare with, so the result is true although 1 and 2 differ.
  for (const Case& c : {Case{{}, true}, Case{{1, 1, 8}, true}, Case{{7, 1, 2}, true}, Case{{1, 2}, false}, Case{{2, 8, 2}, true}}) {
    // The report belongs to no list. The ids are looked up in the list whose method is called.
    auto report = Make<TVClass_LayoutReport>();
    for (qint32 id : c.ids) report->LayoutIDs()->AddID(id);
    EXPECT_EQ(list->EqualReportPageSizes(report.get()), c.equal) << report->LayoutIDs()->GetSeparatedIDs(u',').toStdString();
  }
}

TEST_F(LayoutLists, ExportToACollectionWritesEachLayoutInItsSubFolder) {
  auto list = Make<TVClass_LayoutList>();
  auto layout = TVClass_Graphic::CreateRoot();
  // A colon is not allowed in file names on Windows. The export must write Det_ail.VLO but leave
  // the description inside the layout unchanged.
  for (const char* d : {"Overview", "Det:ail"}) {
    layout->SetDescription(QString::fromLatin1(d));
    list->AddLayout(*layout);
  }
  list->Reports()->AddReport(QStringLiteral("Wells"))->LayoutIDs()->AddIDs({2, 1});
  const QString target = Path(QStringLiteral("Lists.V1.VLC"));
  // The sub folder is named after the target up to its first full stop: Lists.V1.VLC puts its
  // layouts into Lists.
  list->SaveTOVLR(target);
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("Lists/Overview.VLO"))));
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("Lists/Det_ail.VLO"))));
  auto collection = Make<TVClass_LayoutReferenceList>();
  collection->LoadVardokClassFromFile(target, true);
  EXPECT_EQ(collection->Displayname(), QStringLiteral("Lists"));
  ASSERT_EQ(collection->LayoutReferences()->Count(), 2);
  // References take over the list ids, so the ids in the exported report, 2 and 1, still name the
  // same layouts.
  EXPECT_EQ(collection->LayoutReferences()->Reference(1)->ID(), 2);
  EXPECT_EQ(collection->LayoutReferences()->Reference(1)->RelativeFileName(), QStringLiteral("Lists/Det_ail.VLO"));
  EXPECT_EQ(collection->LayoutReferences()->Reference(1)->GetUserClassName(), QStringLiteral("Det:ail"));
  EXPECT_EQ(collection->LayoutReports()->GetReportByName(QStringLiteral("Wells"))->LayoutIDs()->GetSeparatedIDs(u','),
            QStringLiteral("2,1"));

  // The sub folder exists now; a name without a full stop names the folder itself; and
  // duplicate layout names are refused: nothing is written in any case.
  const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  EXPECT_EQ(RaisedMessage([&] { list->SaveTOVLR(Path(QStringLiteral("Lists.V2.VLC"))); }), 10059);
  EXPECT_EQ(RaisedMessage([&] { list->SaveTOVLR(Path(QStringLiteral("NoStop"))); }), 10059);
  // "OVERVIEW" and "Overview" count as duplicates here although layout lookups tell them apart; on
  // file systems that ignore case both would be the same file.
  list->Layouts()->Layout(1)->SetDescription(QStringLiteral("OVERVIEW"));
  EXPECT_EQ(RaisedMessage([&] { list->SaveTOVLR(Path(QStringLiteral("Other.VLC"))); }), 5646);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

QString PdfInfo(const QByteArray& APdf, const QString& AFile) {
  QFile f(AFile);
  if (!f.open(QIODevice::WriteOnly)) return QString();
  f.write(APdf);
  // Closes the file so that all bytes are written before the other process reads it.
  f.close();
  QProcess p;
  // The page range makes pdfinfo print a size line for each page. If the program is not installed,
  // the output is empty and the page checks fail.
  p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9"), AFile});
  p.waitForFinished(60000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(LayoutLists, ACollectionReportIsOnePdfOfItsLayoutsSkippingMissingOnes) {
  QDir(dir.path()).mkpath(QStringLiteral("layouts"));
  const QString file = Path(QStringLiteral("Wells.VLC"));
  {
    auto collection = Make<TVClass_LayoutReferenceList>();
    collection->SetClassFileName(file);
    const std::vector<std::pair<const char*, QSize>> layouts{
        {"One", QSize(2100, 2970)}, {"Two", QSize(1480, 2100)}, {"Three", QSize(2970, 2100)}};
    for (const auto& [name, page] : layouts)
      collection->LayoutReferences()->AddLayoutReference(
          SaveLayout(QStringLiteral("layouts/%1.VLO").arg(QLatin1String(name)), QString::fromLatin1(name), page));
    // Only 1 and 3 lead to a page: the file of 2 is deleted below, and 0 and 4 match no reference.
    collection->LayoutReports()->AddReport(QStringLiteral("Wells"))->LayoutIDs()->AddIDs({1, 2, 0, 3, 4});
    collection->SaveVardokClassToFile(file);
  }
  // Removed after the collection was saved, so the collection still refers to a file that is gone
  // when it is loaded.
  QFile::remove(Path(QStringLiteral("layouts/Two.VLO")));
  auto back = Make<TVClass_LayoutReferenceList>();
  back->LoadVardokClassFromFile(file, true);
  EXPECT_EQ(back->LayoutReferences()->Reference(1)->GetImageIndex(), 490);
  EXPECT_EQ(back->LayoutReferences()->Reference(0)->GetImageIndex(), 489);
  // The argument is a position counted from 0, not an ID: 1 is the missing Two, 2 is Three, and 3
  // lies past the end.
  EXPECT_FALSE(back->GetIsValidLayout(1));
  EXPECT_TRUE(back->GetIsValidLayout(2));
  EXPECT_FALSE(back->GetIsValidLayout(3));

  // Compared again after one successful and two refused reports. Files of other programs may be
  // there already, so the lists are compared instead of expecting none.
  const QStringList tempBefore = QDir(GetTempFolder()).entryList({QStringLiteral("VAR*.tmp")}, QDir::Files);
  const QByteArray pdf = back->PORTAL_ProduceReport(QStringLiteral("[Params]\r\nREPORTNAME=wells\r\n"));
  ASSERT_TRUE(pdf.startsWith("%PDF"));
  const QString info = PdfInfo(pdf, Path(QStringLiteral("report.pdf")));
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
  // Page sizes are stored in 1/100 cm and printed in points: 21 cm / 2.54 x 72 is about 595, and
  // 29.7 cm about 842. Each page keeps the size of its own layout.
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page\\s+1 size:\\s+595 x 842")))) << "the page of One";
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page\\s+2 size:\\s+842 x 595")))) << "the page of Three";
  EXPECT_EQ(RaisedMessage([&] { back->PORTAL_ProduceReport(QStringLiteral("[Params]\r\nREPORTNAME=Samples\r\n")); }), 3304);
  // Id 2 has a reference but its file is missing, and 9 has no reference. The report exists, yet
  // nothing can be drawn.
  back->LayoutReports()->AddReport(QStringLiteral("Gone"))->LayoutIDs()->AddIDs({2, 9});
  EXPECT_EQ(RaisedMessage([&] { back->PORTAL_ProduceReport(QStringLiteral("[Params]\r\nREPORTNAME=Gone\r\n")); }), 1590)
      << "no entry names a loaded layout";
  EXPECT_EQ(QDir(GetTempFolder()).entryList({QStringLiteral("VAR*.tmp")}, QDir::Files), tempBefore)
      << "the temporary report file goes on every path";

  // Deleting a reference takes its ID out of the reports.
  bool removed = false;
  // Calls the step that runs before a deletion directly. It takes only the ID of that reference,
  // 1, out of the reports; other ids that match nothing, such as 0 and 4, stay.
  back->LayoutReferences()->BeforeDeleteCollectionItem(back->LayoutReferences()->Reference(0), removed);
  EXPECT_EQ(back->LayoutReports()->Report(0)->LayoutIDs()->GetSeparatedIDs(u','), QStringLiteral("2,0,3,4"));
  EXPECT_EQ(back->LayoutReports()->Report(1)->LayoutIDs()->GetSeparatedIDs(u','), QStringLiteral("2,9"));
}

TEST_F(LayoutLists, DisplayNameIsTheFileNameUpToItsFirstFullStop) {
  // Folder and extension are left out. A file name without a full stop gives an empty name, not
  // the whole one.
  for (const auto& [file, shown] : std::vector<std::pair<const char*, const char*>>{
           {"/x/a.b.vlc", "a"}, {"/x/Wells.VLC", "Wells"}, {"/x/NoStop", ""}}) {
    auto collection = Make<TVClass_LayoutReferenceList>();
    collection->SetClassFileName(QString::fromLatin1(file));
    EXPECT_EQ(collection->Displayname(), QString::fromLatin1(shown)) << file;
    EXPECT_EQ(collection->GetUserClassName(), QString::fromLatin1(shown)) << file;
  }
  // With no file name at all the title is a fixed text, which differs from the empty name of a
  // file without a full stop.
  EXPECT_EQ(Make<TVClass_LayoutReferenceList>()->GetUserClassName(), QStringLiteral("Layout list"));
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
