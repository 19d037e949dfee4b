// Portal requests of the graphic document: the request text with its defaults and bounds,
// the portal data, preparing a saved layout, the image answer with its page count, the
// frames that receive the request's objects, the link map and blocks over the image, the
// page body and the portal page through its template.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "../elements/element_fixtures.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "graphics/document/demo_layout.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/portal.h"
#include "graphics/document/portal_request.h"
#include "graphics/elements/element_data.h"
#include "graphics/elements/embedded_layouts.h"
#include "graphics/elements/link_map.h"
#include "graphics/elements/quick_view_config.h"
#include "graphics/elements/quick_view_elements.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/text_params.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/report.h"
#include "core/number_text.h"
#include "framework/persistent/class_registry.h"
#include "support/gui_test_main.h"

namespace {

// An element over several pages that offers one link area over its whole extent, a
// block over the image and a text.
class TPortalElement : public TTestElement {
  VARDOK_CLASS(TPortalElement, TTestElement)

 public:
  // Layout sets Pages after creating the element, so one element alone can make a document of
  // several pages without any content that flows over them.
  qint32 CALC_GetPageCount() const override { return Pages; }
  // All four corners go through World, so the area follows the size of the image that is asked
  // for. QRect::right is left + width - 1: an element at 210 with a width of 1050 ends at 1259,
  // which on a 707 pixel wide image of a 2100 wide page gives 423.9, so 424.
  void PORTAL_GetLinkMap(const TWO_System& World, TVClass_LinkMapItems* LinkMapItems) override {
    TVClass_LinkMapItem* item = LinkMapItems->AddItem();
    item->SetRectangle(World.ConWX(ExtR.left()), World.ConWY(ExtR.top()), World.ConWX(ExtR.right()),
                       World.ConWY(ExtR.bottom()));
    // The action and its parameters are stored apart, without a service address. The page body
    // test expects them joined behind the service, with a PORTAL parameter added at the end.
    item->SetVardokServiceAction(QStringLiteral("/GetPage?"));
    item->SetURLParams(QStringLiteral("LAYOUT=Next"));
  }
  // Gives back nothing but the mapped left edge, so the number inside the DIV shows which
  // coordinate system the caller used: 71 for an image of 707 pixels.
  QString PORTAL_RenderDiv(const TWO_System& World) override {
    return QStringLiteral("<DIV>%1</DIV>").arg(World.ConWX(ExtR.left()));
  }
  // The element's own name is part of the text, so a lookup by name shows which element answered.
  QString PORTAL_RenderText() override { return Basic()->ElementName() + QStringLiteral(" text"); }

  qint32 Pages = 1;
};

// A stored single-object frame: the frame classes of the program sit above the document.
class TStoredObjectFrame : public TVClass_GraphicGroup {
  VARDOK_CLASS(TStoredObjectFrame, TVClass_GraphicGroup)

 public:
  // The report test adds this class with AddClassToCollection, which is given no ident, unlike
  // AddKind. The ident is therefore set here, after the inherited initialisation, so that the
  // inherited step cannot overwrite it.
  void AfterInitProperties() override {
    inherited::AfterInitProperties();
    Basic()->SetIdent(VLOT_SObjectFrame);
  }
};

// An element that handles one kind of quick-view setting and counts what it applied.
class TQuickViewElement : public TTestElement {
  VARDOK_CLASS(TQuickViewElement, TTestElement)

 public:
  // Returning this claims the setting and null declines it. The dynamic_cast also yields null for
  // a null setting, so that is declined too.
  TV_Vardok* QView_IAmQVClassHandler(TV_Vardok* AConfig) override {
    return dynamic_cast<TVClass_QVC_ScaleParamsVerScale*>(AConfig) ? this : nullptr;
  }
  void QView_DoPropChange(TV_Vardok*) override { ++Applied; }
  // Counted apart from Applied, because selectors take another route: they are offered to members
  // of object frames, while Applied also grows for elements outside a frame.
  bool QView_SelectorParamChange(TV_Vardok*) override {
    ++SelectorChanges;
    return false;
  }
  qint32 Applied = 0;
  qint32 SelectorChanges = 0;
};

// A frame with a database; the database itself is never touched, only handed on.
class TConnectedFrame : public TTestDepthFrame {
  VARDOK_CLASS(TConnectedFrame, TTestDepthFrame)

 public:
  // The cast gives an opaque address the expected type. The pointer may be compared and passed on,
  // but not dereferenced, since no database object stands behind it.
  TVClass_Database* GetDATA_Database() const override { return reinterpret_cast<TVClass_Database*>(Database); }
  void* Database = nullptr;
};

}  // namespace

// The three classes with id 0 are used in memory by these tests. TStoredObjectFrame has an id of
// its own because the report test saves it and loads it again, and SetUpTestSuite registers it
// under that id.
VARDOK_IMPLEMENT_CLASS(TPortalElement, TTestElement, 0)
VARDOK_IMPLEMENT_CLASS(TConnectedFrame, TTestDepthFrame, 0)
VARDOK_IMPLEMENT_CLASS(TQuickViewElement, TTestElement, 0)
VARDOK_IMPLEMENT_CLASS(TStoredObjectFrame, TVClass_GraphicGroup, 2303)

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Runs f and answers the message number of the EVardokError it raises, or 0 when nothing is
// raised. Exceptions of other types pass through. ACategory is written only when an error was
// caught, so a caller presets it to a value that differs from the expected one.
quint16 RaisedMessage(const std::function<void()>& f, TVardokErrorCategorie* ACategory = nullptr) {
  try {
    f();
  } catch (const EVardokError& e) {
    if (ACategory) *ACategory = e.ErrorCategorie();
    return e.VDError();
  }
  return 0;
}

// What the portal page generator was handed, and what it answers.
struct TGeneratorCall {
  QString PageName, LinkMap, ImageRef, BKColor, TemplateFile;
  // -1 stands for "not handed over yet". 0 would not do, since a page without an image is passed
  // on with a width and height of 0.
  qint32 Width = -1, Height = -1;
  // The default must not be empty, because an empty answer makes PORTAL_GetPortalPage raise 10366.
  QString Answer = QStringLiteral("<html>page</html>");
  qint32 Calls = 0;
};
// Kept at namespace scope because the hooks set in SetUp capture nothing. SetUp assigns a fresh
// value, so calls recorded by one test do not reach the next.
TGeneratorCall gGenerator;
struct TDatabaseCall {
  // Name, user, password and then "web" or "client" for the kind of call, in that order; the tests
  // compare the whole list or read index 3.
  QStringList Asked;
  qint32 Calls = 0;
};
TDatabaseCall gDatabase;

// Gives each test a temporary folder, recording hooks in place of the portal services, and a fresh
// portal state. The services are shared by the whole process, so they are copied in SetUp and put
// back in TearDown.
class PortalDocument : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitElementTests();
    // Done once for the suite, after the element classes are set up. Loading a saved layout has to
    // find the class by its id, so the registration must come before the report test reads its
    // file.
    RegisterVardokClass(TStoredObjectFrame::StaticClass(), TStoredObjectFrame::StaticClass()->ClassID);
  }
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    gGenerator = TGeneratorCall();
    gDatabase = TDatabaseCall();
    TGraphicPortalServices& services = GraphicPortalServices();
    // The copy is taken before the first hook is replaced; taken later, it would hold the
    // recording hooks and TearDown would put those back.
    FSaved = services;
    services.GeneratePortalPageHTML = [](const QString& APageName, const QString& ALinkMap, const QString& AImageRef,
                                         const QString& ABKColor, qint32 AWidth, qint32 AHeight, const QList<quint16>&,
                                         const QString& ATemplate) {
      gGenerator.PageName = APageName;
      gGenerator.LinkMap = ALinkMap;
      gGenerator.ImageRef = AImageRef;
      gGenerator.BKColor = ABKColor;
      gGenerator.Width = AWidth;
      gGenerator.Height = AHeight;
      gGenerator.TemplateFile = ATemplate;
      ++gGenerator.Calls;
      return gGenerator.Answer;
    };
    // Just a name to recognise: the recording generator notes the path and does not open it, so no
    // such file has to exist.
    services.DefaultPortalPageTemplate = [] { return QStringLiteral("/srv/default.html"); };
    services.WebServiceDataBaseNeeded = [](const QString& AName, const QString& AUser, const QString& APassword,
                                           bool AWebService) -> TVClass_Database* {
      gDatabase.Asked = {AName, AUser, APassword, AWebService ? QStringLiteral("web") : QStringLiteral("client")};
      ++gDatabase.Calls;
      // A null database is enough here, because the tests look at whether and how one was asked
      // for. A null answer differs from a missing hook, which raises 1094.
      return nullptr;
    };
    // Clears the page count of the last answer, which image production leaves in this shared
    // state.
    GraphicPortalState() = TGraphicPortalState();
  }
  // Puts back the whole set of services, which also covers hooks that a test itself changes, such
  // as DatabaseLogin or a generator set to null.
  void TearDown() override { GraphicPortalServices() = FSaved; }

  QString Path(const QString& AName) const { return FDir.filePath(AName); }

  // A layout of A4 portrait with a rectangle, saved.
  QString SaveLayout(const QString& AName) {
    // The document is dropped after saving and only the path is handed back, so a test that uses
    // the file has to load it through LAYOUT.
    auto graphic = TVClass_Graphic::CreateRoot();
    graphic->SetIsLayout(true);
    graphic->GetGraphicExtConfig()->SetEnablePortalFunctions(true);
    graphic->OBJECTS_AddRectangle(graphic->GetGraphicObjects(), 210, 297, 1050, 1485, 1, nullptr);
    graphic->SaveToFile(Path(AName));
    return Path(AName);
  }

  // A layout in memory with one portal element on every page.
  std::unique_ptr<TVClass_Graphic> Layout(qint32 APages) {
    auto graphic = TVClass_Graphic::CreateRoot();
    graphic->SetIsLayout(true);
    graphic->GetGraphicExtConfig()->SetEnablePortalFunctions(true);
    // The rectangle starts a tenth of the way into the 2100 x 2970 page and spans half of it in
    // both directions. The pixel values expected by the link map tests all follow from these four
    // numbers.
    auto* e = AddKind<TPortalElement>(graphic->GetGraphicObjects(), VLOT_DrawText, QStringLiteral("Title"),
                                      QRect(210, 297, 1050, 1485));
    // Pages has to be set before SetGRLPagesC, so that the document's page count takes the new
    // value and not the default of 1.
    e->Pages = APages;
    graphic->SetGRLPagesC();
    return graphic;
  }

  // ALines may open further sections itself. With "[Image]\r\nResolution=500" the [Params] section
  // simply stays empty.
  static QString Params(const QString& ALines) { return QStringLiteral("[Params]\r\n") + ALines; }

  QTemporaryDir FDir;
  TGraphicPortalServices FSaved;
};

TEST(PortalRequestText, DefaultsBoundsAndTypedValues) {
  // The two resolutions behave differently. The image resolution has a value in every row, 1000
  // when none is usable, while the page resolution stays without a value so that the layout's own
  // can apply. Out of range, the first is clamped (90000 becomes 5000) and the second is dropped
  // (5001 becomes nothing). Section and key names match in any case, but the result type must
  // match as a whole: PageCounts is not pagecount.
  const struct {
    const char* text;
    qint32 page;
    std::optional<qint32> pageResolution;
    qint32 imageResolution;
    qint32 imageType;
    qint32 compression;
    bool pageCountOnly;
  } cases[] = {
      {"", 1, std::nullopt, 1000, 11, 70, false},
      {"[Params]\r\nPageNumber=3\r\nResolution=100\r\n[Image]\r\nResolution=640\r\nImageType=41\r\nCompression=90", 3, 100,
       640, 41, 90, false},
      // A resolution of 0 renders at 1000; beyond 5000 is clamped so that no request sizes
      // the image without a bound.
      {"[Image]\r\nResolution=0", 1, std::nullopt, 1000, 11, 70, false},
      {"[Image]\r\nresolution=-4", 1, std::nullopt, 1000, 11, 70, false},
      {"[Image]\r\nResolution=90000", 1, std::nullopt, 5000, 11, 70, false},
      {"[Image]\r\nResolution=many", 1, std::nullopt, 1000, 11, 70, false},
      // The page image of a portal page takes 50 .. 5000 only; other values keep the layout's.
      {"[Params]\r\nResolution=20", 1, std::nullopt, 1000, 11, 70, false},
      {"[Params]\r\nResolution=50", 1, 50, 1000, 11, 70, false},
      {"[Params]\r\nResolution=5001", 1, std::nullopt, 1000, 11, 70, false},
      {"[Params]\r\nResolution=abc", 1, std::nullopt, 1000, 11, 70, false},
      {"[Params]\r\nPageNumber=x", 1, std::nullopt, 1000, 11, 70, false},
      {"[Params]\r\nPageNumber=0", 1, std::nullopt, 1000, 11, 70, false},
      {"[Params]\r\nPageNumber=-2", 1, std::nullopt, 1000, 11, 70, false},
      {"[params]\r\npagenumber=7\r\nresulttype=pagecount", 7, std::nullopt, 1000, 11, 70, true},
      {"[Params]\r\nRESULTTYPE=PageCounts", 1, std::nullopt, 1000, 11, 70, false},
  };
  for (const auto& c : cases) {
    const TPortalRequest r = TPortalRequest::FromText(QString::fromUtf8(c.text));
    EXPECT_EQ(r.PageNumber, c.page) << c.text;
    EXPECT_EQ(r.PageResolution, c.pageResolution) << c.text;
    EXPECT_EQ(r.ImageResolution, c.imageResolution) << c.text;
    EXPECT_EQ(r.ImageType, c.imageType) << c.text;
    EXPECT_EQ(r.Compression, c.compression) << c.text;
    EXPECT_EQ(r.PageCountOnly(), c.pageCountOnly) << c.text;
  }
  // Name occurs under [Database] and under [DOCUMENT], so its section decides where it goes: Wells
  // becomes the database and Plan the document. ServiceQuery shows that a line is split at its
  // first equals sign, since its value LAYOUT=Site contains another one.
  const TPortalRequest r = TPortalRequest::FromText(QStringLiteral(
      "[Params]\r\nEXECUTE=ProducePortalPage\r\nLAYOUT=/pool/Site.VLO\r\nService=http://h:8090\r\nServiceQuery=LAYOUT=Site\r\n"
      "TempFileName=/pool/tmp/VARDOK_1.png\r\nTempFileFolder=/pool/tmp/\r\nOutFileName=/x.png\r\nElementName=Title\r\n"
      "Scale=2500\r\n[Database]\r\nName=Wells\r\nUsername=ann\r\nPassword=s3cret\r\n[DOCUMENT]\r\nName=Plan\r\n"));
  EXPECT_EQ(r.Execute, QStringLiteral("ProducePortalPage"));
  EXPECT_EQ(r.Layout, QStringLiteral("/pool/Site.VLO"));
  EXPECT_EQ(r.Service, QStringLiteral("http://h:8090"));
  EXPECT_EQ(r.ServiceQuery, QStringLiteral("LAYOUT=Site"));
  EXPECT_EQ(r.TempFileName, QStringLiteral("/pool/tmp/VARDOK_1.png"));
  EXPECT_EQ(r.TempFileFolder, QStringLiteral("/pool/tmp/"));
  EXPECT_EQ(r.OutFileName, QStringLiteral("/x.png"));
  EXPECT_EQ(r.ElementName, QStringLiteral("Title"));
  EXPECT_EQ(r.Data.Scale, 2500);
  EXPECT_EQ(r.Data.DataBase, QStringLiteral("Wells"));
  EXPECT_EQ(r.Data.UserName, QStringLiteral("ann"));
  EXPECT_EQ(r.Data.Password, QStringLiteral("s3cret"));
  EXPECT_EQ(r.Data.DocumentName, QStringLiteral("Plan"));
}

TEST(PortalRequestText, QueriesSplitAtTildeElsePlus) {
  TVO_PortalData data;
  // Query0 holds both separators: the tilde wins, so b+c stays one parameter. Query1 has no tilde
  // and is split at the plus signs, with the blanks around each part removed. Query3 has no
  // separator and becomes a name without parameters. Under [Objects] the key Name is passed over
  // in the same way as Other is among the queries.
  data.InitFromRequestString(QStringLiteral(
      "[QueryParams]\r\nQuery0=Q~a~b+c\r\nQuery1=Depth + 10 + 20\r\nquery2= ~ ~ \r\nQuery3=Solo\r\nOther=X~y\r\n"
      "[Objects]\r\nObjectID0=17\r\nobjectid1=18\r\nName=19\r\n[QLConfigs]\r\nQLConfig0=Scale=200\r\n"));
  // An assertion rather than an expectation, because the lines below index the three queries.
  ASSERT_EQ(data.PortalQueries.size(), 3u) << "a value of blanks and separators is no query; other keys are not read";
  EXPECT_EQ(data.PortalQueries[0]->QueryName, QStringLiteral("Q"));
  EXPECT_EQ(data.PortalQueries[0]->QueryParams, QStringList({QStringLiteral("a"), QStringLiteral("b+c")}));
  EXPECT_EQ(data.PortalQueries[1]->QueryName, QStringLiteral("Depth"));
  EXPECT_EQ(data.PortalQueries[1]->QueryParams, QStringList({QStringLiteral("10"), QStringLiteral("20")}));
  EXPECT_EQ(data.PortalQueries[2]->QueryName, QStringLiteral("Solo"));
  EXPECT_TRUE(data.PortalQueries[2]->QueryParams.isEmpty());
  EXPECT_EQ(data.ObjectIDs, QStringList({QStringLiteral("17"), QStringLiteral("18")}));
  EXPECT_EQ(data.QLConfigs, QStringList({QStringLiteral("Scale=200")}));

  // Assigning twice doubles ids and settings but not the queries.
  TVO_PortalData copy;
  // The source has 2 ids, 1 setting and 3 queries. The first two lists are appended to, giving 4
  // and 2 after the second call, while the queries are replaced and stay at 3. Code that wants an
  // exact copy must start from an empty target.
  copy.AssignPortalData(data);
  copy.AssignPortalData(data);
  EXPECT_EQ(copy.ObjectIDs.size(), 4);
  EXPECT_EQ(copy.QLConfigs.size(), 2);
  ASSERT_EQ(copy.PortalQueries.size(), 3u);
  EXPECT_EQ(copy.PortalQueries[0]->QueryParams, data.PortalQueries[0]->QueryParams);

  TVO_PortalData selected;
  // The id is a reserved word, written here in lower case, that stands for the selected object
  // instead of naming one by number.
  EXPECT_TRUE(selected.ObjectIsSelectedVOMObject(QStringLiteral("[Objects]\r\nObjectID0=selectedvomobject\r\n")));
  TVO_PortalData other;
  EXPECT_FALSE(other.ObjectIsSelectedVOMObject(QStringLiteral("[Objects]\r\nObjectID0=17\r\n")));
  // An empty request has no object at all and answers false as well.
  EXPECT_FALSE(other.ObjectIsSelectedVOMObject(QString()));
}

TEST(PortalRequestText, PasswordsNeverReachTheLogText) {
  // The password keys come in two names, in mixed case, in two sections, with blanks around the
  // equals sign and on a last line without a line break. In each case the key stays as written and
  // everything behind the equals sign is replaced, so "DBPassWD = other1" loses the blank after
  // the sign too. The user name stays readable.
  const QString text = QStringLiteral(
      "[Params]\r\nLAYOUT=Site\r\n[Database]\r\nName=Wells\r\nUsername=ann\r\nPassword=s3cret\r\nDBPassWD = other1\r\n"
      "[X]\r\npassword=last");
  const QString logged = PortalRequestTextForLog(text);
  EXPECT_EQ(logged, QStringLiteral("[Params]\r\nLAYOUT=Site\r\n[Database]\r\nName=Wells\r\nUsername=ann\r\nPassword=***\r\n"
                                   "DBPassWD =***\r\n[X]\r\npassword=***"));
}

TEST_F(PortalDocument, PreparingTakesTheRequestIntoTheLinkMap) {
  const QString file = SaveLayout(QStringLiteral("Site.VLO"));
  // Each row joins a page number with a resolution. 20 and 5001 lie outside 50 to 5000 and leave
  // the layout's 800, while 5000 is the last value taken. A page of 0, x or nothing becomes 1.
  const struct {
    const char* page;
    const char* resolution;
    qint32 expectedPage;
    qint32 expectedResolution;
  } cases[] = {{"3", "100", 3, 100}, {"0", "20", 1, 800}, {"x", "5001", 1, 800}, {"", "5000", 1, 5000}};
  for (const auto& c : cases) {
    auto graphic = TVClass_Graphic::CreateRoot();
    // The first flag loads the file named by LAYOUT, the second counts the pages. The graphic is
    // created anew for each row, so a value left by the row before cannot hide a wrong default.
    graphic->PORTAL_PrepareLayout(
        Params(QStringLiteral("LAYOUT=") + file + QStringLiteral("\r\nService=http://h:8090\r\nServiceQuery=LAYOUT=Site\r\n") +
               QStringLiteral("TempFileName=/tmp/pool/a b&c.png\r\nPageNumber=") + QLatin1String(c.page) +
               QStringLiteral("\r\nResolution=") + QLatin1String(c.resolution)),
        true, false);
    TVClass_LinkMapItems* map = graphic->LinkMapItems();
    // The description is the file name without folder and extension: Site.VLO becomes Site.
    EXPECT_EQ(graphic->Description(), QStringLiteral("Site"));
    EXPECT_EQ(graphic->GetClassFileName(), file);
    EXPECT_EQ(map->PageNumber, c.expectedPage) << c.page;
    EXPECT_EQ(map->Resolution, c.expectedResolution) << "without web settings the layout's is 800; " << c.resolution;
    EXPECT_EQ(map->Service, QStringLiteral("http://h:8090"));
    EXPECT_EQ(map->ServiceQuery, QStringLiteral("LAYOUT=Site"));
    EXPECT_EQ(map->TmpImageFileName, QStringLiteral("/tmp/pool/a b&c.png"));
    // The folder of TempFileName is left out of the address, and the name is percent-encoded: the
    // blank becomes %20 and the ampersand %26. A bare ampersand would end the FILE value at "a b"
    // and begin another parameter.
    EXPECT_EQ(map->ImageURL, QStringLiteral("http://h:8090/getportalfile?FILE=a%20b%26c.png"))
        << "the file name stays one parameter value";
    EXPECT_EQ(graphic->GetGraphicObjects()->Count(), 1);
    // The query is kept in a second place, the page information, besides the link map.
    EXPECT_EQ(graphic->GetGraphicPageClass()->PageInformation().PortalServiceQuery, QStringLiteral("LAYOUT=Site"));
  }
  // A layout that is not there raises the load error (1632) with its name around the
  // missing file (3692).
  for (const QString& layout : {Path(QStringLiteral("none.VLO")), QString()}) {
    auto graphic = TVClass_Graphic::CreateRoot();
    // Written out instead of using RaisedMessage, because the error's lines are checked besides
    // its number. The number is that of the inner cause, and the outer message is found among the
    // lines with the layout name in place of %s. The empty name fails in the same way.
    try {
      graphic->PORTAL_PrepareLayout(Params(QStringLiteral("LAYOUT=") + layout), true, false);
      ADD_FAILURE() << "loaded " << layout.toStdString();
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), 3692);
      EXPECT_TRUE(e.Errors().join(u'\n').contains(GetMsgText(1632).replace(QStringLiteral("%s"), layout)))
          << e.Errors().join(u'|').toStdString();
    }
  }
  // Without loading, the document in hand is prepared and counts its pages.
  auto inMemory = Layout(2);
  inMemory->PORTAL_PrepareLayout(Params(QStringLiteral("PageNumber=2")), false, true);
  EXPECT_EQ(inMemory->LinkMapItems()->PageNumber, 2);
  EXPECT_EQ(inMemory->GetGraphicPageClass()->PageInformation().PageCount, 2);
}

TEST_F(PortalDocument, ImagesComeWithTheirPageCount) {
  // The resolution sets the height, and the width follows from the 2100 x 2970 page: 1000 * 2100 /
  // 2970 = 707.07 gives 707, and 500 * 2100 / 2970 = 353.5 is rounded up to 354. A resolution of 0
  // counts as 1000.
  const struct {
    const char* lines;
    bool countOnly;
    qint32 width, height;
  } cases[] = {
      {"RESULTTYPE=pagecount", true, 0, 0},
      {"[Image]\r\nResolution=0", false, 707, 1000},
      {"[Image]\r\nResolution=500", false, 354, 500},
  };
  for (const auto& c : cases) {
    const QString request = Params(QLatin1String(c.lines));
    auto graphic = Layout(3);
    // Preparing and producing both take the request text, so the same string goes to both.
    graphic->PORTAL_PrepareLayout(request, false, false);
    const TPortalImageResult result = graphic->PORTAL_ProduceImage(request);
    EXPECT_EQ(result.PageCount, 3) << c.lines;
    // The count is also left in the shared state, where it can be read without the result object.
    EXPECT_EQ(GraphicPortalState().LastPageCount, 3) << c.lines;
    EXPECT_EQ(result.PageCountOnly, c.countOnly) << c.lines;
    if (c.countOnly) {
      EXPECT_TRUE(result.Data.isEmpty()) << "the count comes without rendering";
      continue;
    }
    const QImage image = QImage::fromData(result.Data, "PNG");
    EXPECT_EQ(image.width(), c.width) << c.lines;
    EXPECT_EQ(image.height(), c.height) << c.lines;
  }
  // A saved layout loads and renders; image type 31 answers no bytes.
  const QString file = SaveLayout(QStringLiteral("Site.VLO"));
  const QString saved = Params(QStringLiteral("LAYOUT=") + file);
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->PORTAL_PrepareLayout(saved, true, false);
  const TPortalImageResult image = graphic->PORTAL_ProduceImage(saved);
  EXPECT_EQ(image.PageCount, 1);
  // The element type is a rectangle here, but the size comes from the page, so it equals that of
  // the in-memory layout at the default resolution.
  EXPECT_EQ(QImage::fromData(image.Data, "PNG").size(), QSize(707, 1000));
  const QString none = saved + QStringLiteral("\r\n[Image]\r\nImageType=31");
  EXPECT_TRUE(graphic->PORTAL_ProduceImage(none).Data.isEmpty());
}

TEST_F(PortalDocument, FramesReceiveTheRequestsObjects) {
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->SetIsLayout(true);
  TVClass_GraphicObjects* list = graphic->GetGraphicObjects();
  auto* multi = AddKind<TTestDepthFrame>(list, VLOT_MObjectFrame, QStringLiteral("multi"), QRect(0, 0, 500, 500));
  ASSERT_NE(multi, nullptr);
  // A multi-object frame without ids and frame queries is passed over: nothing opens.
  TVO_PortalData empty;
  EXPECT_FALSE(graphic->PORTAL_DataToLayout(empty));
  EXPECT_EQ(gDatabase.Calls, 0);

  // With object ids it opens the request's database for the web service.
  TVO_PortalData data;
  data.InitFromRequestString(QStringLiteral("[Database]\r\nName=Wells\r\nUsername=ann\r\nPassword=pw\r\n[Objects]\r\nObjectID0=17\r\n"));
  EXPECT_TRUE(graphic->PORTAL_DataToLayout(data));
  EXPECT_EQ(gDatabase.Calls, 1);
  EXPECT_EQ(gDatabase.Asked, QStringList({QStringLiteral("Wells"), QStringLiteral("ann"), QStringLiteral("pw"), QStringLiteral("web")}));
  // ClientCall turns the last argument of the database hook to false, which the recording hook
  // notes as "client".
  data.ClientCall = true;
  graphic->PORTAL_DataToLayout(data);
  EXPECT_EQ(gDatabase.Asked.value(3), QStringLiteral("client"));

  // A single-object frame is always filled, but only a multi-object frame makes the answer true.
  auto single = TVClass_Graphic::CreateRoot();
  single->SetIsLayout(true);
  AddKind<TTestDepthFrame>(single->GetGraphicObjects(), VLOT_SObjectFrame, QStringLiteral("single"), QRect(0, 0, 500, 500));
  // Starts the count again, so that the 1 expected below belongs to the single-object frame alone.
  gDatabase = TDatabaseCall();
  // False is no sign that nothing happened: the database was asked for once although the answer is
  // false.
  EXPECT_FALSE(single->PORTAL_DataToLayout(empty));
  EXPECT_EQ(gDatabase.Calls, 1);

  // Without a way to open databases the frame cannot be filled, and says so.
  const auto databaseHook = GraphicPortalServices().WebServiceDataBaseNeeded;
  GraphicPortalServices().WebServiceDataBaseNeeded = nullptr;
  EXPECT_EQ(RaisedMessage([&] { single->PORTAL_DataToLayout(empty); }), 1094);
  GraphicPortalServices().WebServiceDataBaseNeeded = databaseHook;

  // Messages gathered while the frames are filled are raised together; what an earlier
  // run left is cleared first.
  static TVClass_Graphic* complaining = nullptr;
  complaining = single.get();
  TElementDataServices& elementServices = ElementDataServices();
  const auto savedExecute = elementServices.ExecuteMasterFrameQuery;
  // Stands in for the frame's query. It reports two failures without raising, which lets the
  // filling run on to its end before the lines are raised.
  elementServices.ExecuteMasterFrameQuery = [](TVClass_GraphicGroup&, TVClass_Database*, const TVO_PortalData*) {
    complaining->AddExceptionLines({QStringLiteral("Query A failed"), QStringLiteral("Query B failed")});
  };
  // This line must be gone from the error: the expected list holds the two new lines and nothing
  // else.
  single->AddExceptionLines({QStringLiteral("old")});
  try {
    single->PORTAL_DataToLayout(empty);
    ADD_FAILURE() << "no error raised";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.Errors(), QStringList({QStringLiteral("Query A failed"), QStringLiteral("Query B failed")}));
  }
  // Put back by hand, because the fixture saves and restores the portal services but not the
  // element services.
  elementServices.ExecuteMasterFrameQuery = savedExecute;
}

TEST_F(PortalDocument, ReportDataOfTheFirstFrame) {
  // A layout whose first frame holds a group with a report of two titled columns and
  // one without title or text; a second frame's report is never read.
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->SetIsLayout(true);
  TVClass_GraphicObjects* list = graphic->GetGraphicObjects();
  // The rectangle comes before the frames, so the frame looked for is not simply the first element
  // of the layout.
  graphic->OBJECTS_AddRectangle(list, 0, 0, 100, 100, 1, nullptr);
  auto addReport = [](TVClass_GraphicObjects* AList, const QStringList& ATitles) {
    auto* report = AList->AddClassToCollection<TVClass_DrawReport>();
    // A new report has one column: the first title goes to it.
    TVClass_ReportCols* columns = report->Report()->ReportCols();
    for (const QString& title : ATitles) {
      // Compares addresses, not texts, so that just the first entry reuses the column a new report
      // already has, even if a later title has the same text.
      TVClass_ReportCol* column = &title == &ATitles.first() ? columns->Column(0) : columns->AddColumn();
      // The text is emptied so that the title is all a column can contribute to the answer.
      column->GetTextParams()->SetText(QString());
      column->GetColParams()->SetColumnTitle(title);
    }
    return report;
  };
  auto* first = list->AddClassToCollection<TStoredObjectFrame>();
  // The report sits one group below the frame, so the search has to go deeper than the frame's
  // direct members.
  auto* inner = first->GroupObjects()->AddClassToCollection<TVClass_GraphicGroup>();
  addReport(inner->GroupObjects(), {QStringLiteral("Depth"), QString(), QStringLiteral("Soil")});
  auto* second = list->AddClassToCollection<TStoredObjectFrame>();
  addReport(second->GroupObjects(), {QStringLiteral("Other")});
  const QString file = Path(QStringLiteral("report.vlo"));
  // PORTAL_ProduceData is given a file name and loads the layout itself, so the document built
  // above has to be on disk first.
  graphic->SaveToFile(file);

  // Loaded afresh for the request, the report has not been laid out: its titles alone.
  // The separator is the list separator of the number format; a column without a title keeps
  // its place, so every cell below stays under its heading.
  const QString request = Params(QStringLiteral("LAYOUT=") + file);
  const QString separator = LocaleListSeparator();
  // The answer begins with the three bytes of the UTF-8 byte order mark. The untitled middle
  // column leaves two separators in a row between Depth and Soil, and the single row ends with CR
  // LF. The report of the second frame, Other, does not appear.
  EXPECT_EQ(graphic->PORTAL_ProduceData(request, false),
            "\xEF\xBB\xBF" + (QStringLiteral("Depth") + separator + separator + QStringLiteral("Soil\r\n")).toUtf8());

  // Without a report, or without a frame, there is nothing to answer.
  auto bare = TVClass_Graphic::CreateRoot();
  bare->SetIsLayout(true);
  // This layout has a frame without a report, and plain.vlo below has a rectangle but no frame.
  // Both end in the same message, 4614.
  bare->GetGraphicObjects()->AddClassToCollection<TStoredObjectFrame>();
  bare->SaveToFile(Path(QStringLiteral("bare.vlo")));
  EXPECT_EQ(RaisedMessage([&] { graphic->PORTAL_ProduceData(Params(QStringLiteral("LAYOUT=") + Path(QStringLiteral("bare.vlo"))), false); }), 4614);
  EXPECT_EQ(RaisedMessage([&] { graphic->PORTAL_ProduceData(Params(QStringLiteral("LAYOUT=") + SaveLayout(QStringLiteral("plain.vlo"))), false); }), 4614);
  // A layout that cannot be loaded fails as the load does: the missing file.
  EXPECT_EQ(RaisedMessage([&] { graphic->PORTAL_ProduceData(Params(QStringLiteral("LAYOUT=") + Path(QStringLiteral("none.vlo"))), false); }), 3692);
}

TEST_F(PortalDocument, LinksBecomeClientRequests) {
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->SetIsLayout(true);
  // Links name layouts without a folder. They are looked up beside the document that holds the
  // link, so it needs a file name before any request is prepared.
  graphic->SetClassFileName(Path(QStringLiteral("Main.VLO")));
  const QString folder = FDir.path() + u'/';
  // Builds a link, has the document turn it into a jump and returns that jump. The page number 4
  // is expected back unchanged for every kind of link.
  const auto prepare = [&](const QString& AAction, const QString& AParams) {
    auto link = TVClass_LinkMapItem::CreateRoot();
    link->SetVardokServiceAction(AAction);
    link->SetURLParams(AParams);
    link->SetClientJumpPageNumber(4);
    TVO_LinkJumpItem jump;
    graphic->PORTAL_ClientPrepareRequest(*link, jump);
    return jump;
  };
  // In the portal page row the page x becomes 1, resolution and compression are filled in with
  // 1000 and 70, and the numbered keys are sorted into their sections by prefix. The data row
  // drops objectid0 except inside ServiceQuery. A layout gets the extension VLO and a layout list
  // VLL. The action must include its question mark: "/GetPortalPage" alone has no link type and
  // yields no lines. Any other address is joined with its parameters as it stands.
  const struct {
    const char* Action;
    const char* Params;
    TVLinkType Type;
    QString URL;
    QStringList Lines;
  } cases[] = {
      {"/GetPortalPage?", "LAYOUT=Wells&PageNumber=x&ObjectID0=7&Query1=Q~a&QLConfig1=A=1", glinkt_GetPortalPage,
       folder + QStringLiteral("Wells.VLO"),
       {"[Params]", "ServiceQuery=LAYOUT=Wells&PageNumber=x&ObjectID0=7&Query1=Q~a&QLConfig1=A=1",
        "EXECUTE=ProducePortalPage", "LAYOUT=" + folder + "Wells.VLO", "PageNumber=1", "Resolution=1000",
        "Compression=70", "[Objects]", "ObjectID0=7", "[QueryParams]", "Query1=Q~a", "[QLConfigs]", "QLConfig1=A=1"}},
      {"/getportaldata?", "LAYOUT=Sums&Dataformat=csv&objectid0=7", glinkt_GetPortalData,
       folder + QStringLiteral("Sums.VLO"),
       {"[Params]", "ServiceQuery=LAYOUT=Sums&Dataformat=csv&objectid0=7", "EXECUTE=ProducePortalData",
        "LAYOUT=" + folder + "Sums.VLO", "Dataformat=csv"}},
      {"/GetPortalReport?", "LAYOUTLIST=Reports&REPORTNAME=Year", glinkt_GetPortalReport,
       folder + QStringLiteral("Reports.VLL"),
       {"[Params]", "ServiceQuery=LAYOUTLIST=Reports&REPORTNAME=Year", "EXECUTE=ProducePortalReport",
        "LAYOUTLIST=" + folder + "Reports.VLL", "REPORTNAME=Year", "RESULTTYPE=FileName"}},
      {"/ShowDocument?", "DOCUMENT=plan.pdf", glinkt_ShowDocument, QStringLiteral("plan.pdf"),
       {"[Params]", "ServiceQuery=DOCUMENT=plan.pdf", "EXECUTE=ShowDocument", "DOCUMENT=plan.pdf"}},
      {"/GetPortalPage", "", glinkt_None, QStringLiteral("/GetPortalPage"), {}},
      {"http://example.org/", "a?b", glinkt_GoToURL, QStringLiteral("http://example.org/a?b"), {}},
  };
  for (const auto& c : cases) {
    const TVO_LinkJumpItem jump = prepare(QString::fromLatin1(c.Action), QString::fromLatin1(c.Params));
    EXPECT_EQ(jump.LinkType, c.Type) << c.Action;
    EXPECT_EQ(jump.URL, c.URL) << c.Action;
    // The lines are compared in order, so a section header must come directly before the keys that
    // belong to it.
    EXPECT_EQ(jump.RequestParams, c.Lines) << c.Action;
    EXPECT_EQ(jump.ClientJumpPageNumber, 4);
  }

  // A document with a database passes its login on.
  auto* frame = AddKind<TConnectedFrame>(graphic->GetGraphicObjects(), VLOT_SObjectFrame, QStringLiteral("f"));
  // Only the address matters; it plays the database. Being static, it can be used in the login
  // hook without a capture.
  static int database = 0;
  frame->Database = &database;
  // The hook fills in the three texts and answers true, or answers false for a database it does
  // not know. The comparison thereby proves that the frame's own database was passed on.
  GraphicPortalServices().DatabaseLogin = [](const TVClass_Database* ADatabase, QString& AName, QString& AUser,
                                             QString& APassword) {
    if (ADatabase != reinterpret_cast<const TVClass_Database*>(&database)) return false;
    AName = QStringLiteral("Wells");
    AUser = QStringLiteral("ann");
    APassword = QStringLiteral("pw");
    return true;
  };
  EXPECT_EQ(graphic->PORTAL_ClientGetDBFromLayout(), reinterpret_cast<TVClass_Database*>(&database));
  // The login goes to the end in a section of its own, behind the lines made from the link.
  EXPECT_EQ(prepare(QStringLiteral("/ShowDocument?"), QStringLiteral("DOCUMENT=a")).RequestParams,
            QStringList({"[Params]", "ServiceQuery=DOCUMENT=a", "EXECUTE=ShowDocument", "DOCUMENT=a", "[Database]",
                         "Name=Wells", "Username=ann", "Password=pw"}));
}

TEST_F(PortalDocument, ObjectIdsOfTheFirstMultiObjectFrame) {
  auto graphic = TVClass_Graphic::CreateRoot();
  QStringList ids;
  // Asked before a frame exists: the list comes back as empty as it went in.
  graphic->PORTAL_GetMFrameObjectIDs(ids);
  EXPECT_TRUE(ids.isEmpty()) << "no frame";
  TVClass_GraphicObjects* list = graphic->GetGraphicObjects();
  // The single-object frame stands first and is still passed over, and the ids of the second
  // multi-object frame are not added: 7 and 9 come from the first one alone.
  AddKind<TTestFrame>(list, VLOT_SObjectFrame, QStringLiteral("single"))->ObjectIDs = {QStringLiteral("1")};
  AddKind<TTestFrame>(list, VLOT_MObjectFrame, QStringLiteral("multi"))->ObjectIDs = {QStringLiteral("7"), QStringLiteral("9")};
  AddKind<TTestFrame>(list, VLOT_MObjectFrame, QStringLiteral("second"))->ObjectIDs = {QStringLiteral("5")};
  graphic->PORTAL_GetMFrameObjectIDs(ids);
  EXPECT_EQ(ids, QStringList({QStringLiteral("7"), QStringLiteral("9")}));
}

TEST_F(PortalDocument, ClientRequestShowsItsPage) {
  auto graphic = Layout(3);
  // The request comes as separate lines here and not as one text. The layout has three pages, so
  // page 2 exists and becomes the active one.
  graphic->PORTAL_ClientExecuteRequest({QStringLiteral("[Params]"), QStringLiteral("PageNumber=2")});
  EXPECT_EQ(graphic->GetActiveGraphPage(), 2);
  EXPECT_TRUE(graphic->PORTAL_ObjectIsSelectedVOMObject(QStringLiteral("[Objects]\r\nObjectID0=selectedvomobject")));
  EXPECT_FALSE(graphic->PORTAL_ObjectIsSelectedVOMObject(QStringLiteral("[Objects]\r\nObjectID0=17")));
}

TEST_F(PortalDocument, QuickViewSettingsReachTheirElements) {
  // A vertical-scale setting goes to the elements that handle it, at any depth; a
  // selector goes to the members of the object frames; a request applies them all.
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->SetIsLayout(true);
  TVClass_GraphicObjects* list = graphic->GetGraphicObjects();
  // One element lies directly on the page and one inside a frame. Both handle the vertical scale,
  // so the difference between their counters shows how far each kind of setting reaches.
  auto* top = AddKind<TQuickViewElement>(list, VLOT_DrawText, QStringLiteral("top"));
  auto* frame = AddKind<TTestDepthFrame>(list, VLOT_SObjectFrame, QStringLiteral("frame"));
  auto* member = AddKind<TQuickViewElement>(frame->GroupObjects(), VLOT_DrawText, QStringLiteral("member"));
  TVClass_QVConfigs* configs = graphic->GetObjectAs<TVClass_GraphicQVConfig>(10)->GraphicQVClasses()->QVConfigs();
  ASSERT_NE(configs, nullptr);
  configs->AddClassToCollection<TVClass_QVC_ScaleParamsVerScale>();
  // TQuickViewElement does not claim a selector as its handler, so this second setting leaves
  // Applied at 1 and shows up in SelectorChanges instead.
  configs->AddClassToCollection<TVClass_QVC_SelectionSelElement>();
  graphic->QView_AllParamsToGraphic();
  EXPECT_EQ(top->Applied, 1);
  EXPECT_EQ(member->Applied, 1);
  EXPECT_EQ(top->SelectorChanges, 0) << "not a member of a frame";
  EXPECT_EQ(member->SelectorChanges, 1);
  TVO_PortalData data;
  // The portal data is empty, so the second application comes from the document's stored settings
  // and not from the request.
  graphic->PORTAL_DataToLayout(data);
  EXPECT_EQ(top->Applied, 2);
}

TEST_F(PortalDocument, TextsOfNamedElements) {
  auto graphic = Layout(1);
  QString text;
  // A missing name and an unknown one both answer false and leave the text as it was, which the
  // check for an empty text confirms afterwards.
  EXPECT_FALSE(graphic->PORTAL_ProduceText(Params(QString()), text)) << "no element name";
  EXPECT_FALSE(graphic->PORTAL_ProduceText(Params(QStringLiteral("ElementName=nobody")), text));
  EXPECT_TRUE(text.isEmpty());
  // The element is called Title, so names are matched without regard to case.
  EXPECT_TRUE(graphic->PORTAL_ProduceText(Params(QStringLiteral("ElementName=title")), text));
  EXPECT_EQ(text, QStringLiteral("Title text"));
}

TEST_F(PortalDocument, LinkMapAndBlocksFollowTheImage) {
  auto graphic = Layout(1);
  // The page (2100 x 2970) on an image of 707 x 1000: the element's left edge at 210 is pixel 71.
  graphic->PORTAL_GetLinkMap(707, 1000);
  TVClass_LinkMapItems* map = graphic->LinkMapItems();
  ASSERT_EQ(map->Count(), 1);
  QRect area;
  map->Item(0)->GetRectangle(area);
  EXPECT_EQ(area.left(), 71);
  EXPECT_EQ(area.top(), 100);
  EXPECT_EQ(graphic->PORTAL_RenderDivs(707, 1000), QStringLiteral("<DIV>71</DIV>"));
  // A device point of the page's own map finds the area of the full page's link map.
  graphic->PORTAL_GetLinkMapFullPage();
  const TWO_System page = TWO_System::CreatePage(2100, 2970);
  // On a page map of 2100 x 2970 the element covers 210 to 1259 across and 297 to 1781 down. The
  // point 300, 400 lies inside and 100, 100 outside, which gives null.
  EXPECT_EQ(graphic->PORTAL_FindLinkItem(page, QPoint(300, 400)), map->Item(0));
  EXPECT_EQ(graphic->PORTAL_FindLinkItem(page, QPoint(100, 100)), nullptr);
  // Without the portal functions there are no areas.
  graphic->GetGraphicExtConfig()->SetEnablePortalFunctions(false);
  // The map held an area until now, so a count of 0 shows that old areas are removed even when no
  // new ones are made.
  graphic->PORTAL_GetLinkMap(707, 1000);
  EXPECT_EQ(map->Count(), 0);
  // The page size for the web resolution (800 without web settings).
  qint32 w = 0, h = 0;
  // The height takes the resolution and the width follows the page: 800 * 2100 / 2970 = 565.66, so
  // 566.
  graphic->PORTAL_GetPageSizeForPortalResolution(w, h);
  EXPECT_EQ(w, 566);
  EXPECT_EQ(h, 800);
}

TEST_F(PortalDocument, PageBodyWithoutWebSettings) {
  auto graphic = Layout(1);
  // The service contains a quotation mark so that both ways of escaping it can be seen: \x22
  // inside the script string of the link and &quot; in the image address. Unescaped, it would end
  // the HTML attribute early.
  graphic->PORTAL_PrepareLayout(Params(QStringLiteral("Service=http://h\"x\r\nTempFileName=/t/VARDOK_1.png")), false, false);
  const QString body = graphic->PORTAL_GetPortalPageBody(707, 1000, nullptr);
  // The area's corners are the element's edges in pixels: 210, 297, 1259 and 1781 become 71, 100,
  // 424 and 600. The element's block is inside the positioned DIV that has the size of the image,
  // so its coordinates count from the image's corner. The text is compared whole, so line breaks
  // and indentation matter as well.
  const QString expected = QStringLiteral(
      "<BODY BGCOLOR=#FFFFFF>\r\n"
      "<MAP NAME=\"LinkMap\">\r\n"
      "  <AREA SHAPE=RECT COORDS=\"71,100,424,600\" HREF=\"#\" onClick=\"sendGetPage('http://h\\x22x/GetPage?LAYOUT=Next&PORTAL=0')\">\r\n"
      "</MAP>\r\n"
      "\r\n"
      "<DIV ALIGN=CENTER>\r\n"
      "  <DIV STYLE=\"POSITION:RELATIVE;WIDTH:707px;HEIGHT:1000px;\">\r\n"
      "  <IMG SRC=\"http://h&quot;x/getportalfile?FILE=VARDOK_1.png\" ALT=\"\" WIDTH=\"707\" HEIGHT=\"1000\" BORDER=\"0\" "
      "USEMAP=\"#LinkMap\">\r\n"
      "<DIV>71</DIV>"
      "  </DIV>\r\n"
      "</DIV>\r\n"
      "</BODY>\r\n");
  EXPECT_EQ(body, expected);
}

TEST_F(PortalDocument, PortalPageThroughItsTemplate) {
  // Page 7 of a three-page layout becomes page 1; the image goes to the temporary file.
  auto graphic = Layout(3);
  const QString temp = Path(QStringLiteral("VARDOK_7.png"));
  graphic->PORTAL_PrepareLayout(
      Params(QStringLiteral("PageNumber=7\r\nService=http://h\r\nTempFileName=") + temp), false, false);
  // Preparing keeps 7 as requested, since a page number is checked there against its lower bound
  // alone. The comparison with the three existing pages comes when the page is produced.
  EXPECT_EQ(graphic->LinkMapItems()->PageNumber, 7);
  EXPECT_EQ(graphic->PORTAL_GetPortalPage(nullptr), QStringLiteral("<html>page</html>"));
  EXPECT_EQ(graphic->LinkMapItems()->PageNumber, 1);
  EXPECT_EQ(graphic->GetActiveGraphPage(), 1);
  // Read back from disk, which shows that the page was written to the temporary file by the time
  // the call returned.
  const QImage image(temp);
  EXPECT_EQ(image.size(), QSize(566, 800)) << "the page image takes the layout's web resolution";
  EXPECT_EQ(gGenerator.Width, 566);
  EXPECT_EQ(gGenerator.Height, 800);
  EXPECT_EQ(gGenerator.PageName, graphic->GetUserClassName());
  // The generator gets the address under which the image is fetched, not the path of the file on
  // disk.
  EXPECT_EQ(gGenerator.ImageRef, QStringLiteral("http://h/getportalfile?FILE=VARDOK_7.png"));
  EXPECT_EQ(gGenerator.BKColor, QStringLiteral("#FFFFFF"));
  EXPECT_EQ(gGenerator.TemplateFile, QStringLiteral("/srv/default.html")) << "no template of its own";
  EXPECT_TRUE(gGenerator.LinkMap.startsWith(QStringLiteral("<MAP NAME=\"LinkMap\">"))) << gGenerator.LinkMap.toStdString();

  // Without a temporary file the page has no image and no size; without portal functions
  // the map is the empty one.
  auto noImage = Layout(1);
  noImage->GetGraphicExtConfig()->SetEnablePortalFunctions(false);
  noImage->PORTAL_PrepareLayout(Params(QString()), false, false);
  // The returned page is not looked at, because this part checks what the generator was handed.
  noImage->PORTAL_GetPortalPage(nullptr);
  // The call before left 566 and 800 here, so the zeros can only come from this page.
  EXPECT_EQ(gGenerator.Width, 0);
  EXPECT_EQ(gGenerator.Height, 0);
  EXPECT_TRUE(gGenerator.LinkMap.contains(QStringLiteral("HREF=\"NULL\""))) << "the empty map's one area";

  // A template that gives nothing is a configuration error.
  gGenerator.Answer.clear();
  // Preset to another category, so that the comparison below fails if none was reported.
  TVardokErrorCategorie category = EC_Unknown;
  EXPECT_EQ(RaisedMessage([&] { noImage->PORTAL_GetPortalPage(nullptr); }, &category), 10366);
  EXPECT_EQ(category, EC_WebService_Config_Error);
  // A missing generator ends in the same message as an empty answer. The fixture puts the hook
  // back afterwards.
  GraphicPortalServices().GeneratePortalPageHTML = nullptr;
  EXPECT_EQ(RaisedMessage([&] { noImage->PORTAL_GetPortalPage(nullptr); }), 10366);
}

TEST_F(PortalDocument, DemoLayoutIsAnA4Layout) {
  const QString file = Path(QLatin1String(DemoLayoutFileName));
  WriteDemoLayout(file);
  auto graphic = TVClass_Graphic::CreateRoot();
  graphic->LoadFromFileExt(file);
  EXPECT_TRUE(graphic->IsLayout());
  EXPECT_EQ(graphic->Description(), QStringLiteral("Demo"));
  // A4 is 210 x 297 mm, so one unit of the page is a tenth of a millimetre.
  EXPECT_EQ(graphic->GetPageSizeX(), 2100);
  EXPECT_EQ(graphic->GetPageSizeY(), 2970);
  // A framed rectangle and a text, in that order.
  TVClass_GraphicObjects* list = graphic->GetGraphicObjects();
  // Asserted, since the checks below reach for both elements by index.
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->Element(0)->Basic()->Ident(), VLOT_DrawRectangle);
  EXPECT_EQ(list->Element(1)->Basic()->Ident(), VLOT_DrawText);
  EXPECT_EQ(list->Element(1)->PORTAL_RenderText(), QStringLiteral("Vardok"));
  const QString request = Params(QStringLiteral("LAYOUT=") + file);
  // The file is loaded a second time into the same document, now by way of a request, to show that
  // the demo layout can also be served as an image.
  graphic->PORTAL_PrepareLayout(request, true, false);
  const QImage image = QImage::fromData(graphic->PORTAL_ProduceImage(request).Data, "PNG");
  EXPECT_EQ(image.size(), QSize(707, 1000));
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
