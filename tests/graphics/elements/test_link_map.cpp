// Link maps: the image map of a portal page with its dynamic references, the static pages
// of a portal export, area look-up with half-open rectangles, and values from layouts
// that hold quotes or markup staying inside their script string and attribute.

#include <gtest/gtest.h>

#include <stdexcept>

#include "element_fixtures.h"
#include "graphics/elements/link_map.h"
#include "drawing/poly_points.h"

namespace {

// Builds lists of link map items and checks what they produce: the image map as HTML, the static
// pages an export needs, the area under a point and the values that survive storing. Most tests
// fill a list through Add and then call GetHTML. With a null first argument the areas carry
// dynamic references; with a second list, each distinct portal reference is also entered there as
// a page. An item takes the service address from the list that holds it, so Service is set before
// GetHTML is called. The tests share no lists.
class LinkMaps : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }

  // The corners go in through right() and bottom() exactly as QRect stores them, so rectangles
  // must come from Corners. The returned pointer is used only while the list is alive.
  TVClass_LinkMapItem* Add(TVClass_LinkMapItems& AList, QRect ACorners, const char* AAction, const char* AParams) {
    TVClass_LinkMapItem* item = AList.AddItem();
    item->SetRectangle(ACorners.left(), ACorners.top(), ACorners.right(), ACorners.bottom());
    item->SetVardokServiceAction(QString::fromUtf8(AAction));
    item->SetURLParams(QString::fromUtf8(AParams));
    return item;
  }
};

// The QRect constructor takes width and height, and its right() is one less than left plus width.
// Setting the coordinates directly keeps the numbers as written: Corners(10, 20, 110, 70) has
// right() 110, while QRect(10, 20, 100, 50) has 109.
QRect Corners(qint32 L, qint32 T, qint32 R, qint32 B) {
  QRect r;
  r.setCoords(L, T, R, B);
  return r;
}

}  // namespace

TEST_F(LinkMaps, AnEmptyListGivesNothingOrTheNullMap) {
  auto list = TVClass_LinkMapItems::CreateRoot();
  // QString compares null and empty as equal, so this accepts either.
  EXPECT_EQ(list->GetHTML(nullptr, false), QString());
  EXPECT_EQ(list->GetHTML(nullptr, true),
            "<MAP NAME=\"LinkMap\">\r\n  <AREA SHAPE=RECT COORDS=\"0,0,1,1\" HREF=\"NULL\"></MAP>\r\n");
}

TEST_F(LinkMaps, AreasCallTheirReferenceWithThePortalNumber) {
  auto list = TVClass_LinkMapItems::CreateRoot();
  list->Service = QStringLiteral("S");
  EXPECT_EQ(list->Portal(), 0);
  // The reference is joined from four pieces: service "S", action "/getportalpage?", the
  // parameters, and "&PORTAL=" with the list's portal number 0.
  Add(*list, Corners(10, 20, 110, 70), "/getportalpage?", "LAYOUT=A&PAGE=2");
  // A web address has no service action: its own text is the reference.
  Add(*list, Corners(0, 0, 5, 5), "", "http://host/x?a=1");
  const QString html = list->GetHTML(nullptr, false);
  EXPECT_EQ(html,
            "<MAP NAME=\"LinkMap\">\r\n"
            "  <AREA SHAPE=RECT COORDS=\"10,20,110,70\" HREF=\"#\" "
            "onClick=\"sendGetPage('S/getportalpage?LAYOUT=A&PAGE=2&PORTAL=0')\">\r\n"
            "  <AREA SHAPE=RECT COORDS=\"0,0,5,5\" HREF=\"#\" onClick=\"sendGetPage('http://host/x?a=1')\">\r\n"
            "</MAP>\r\n");
  // The same text as between the apostrophes in the map, here without the script call around it.
  EXPECT_EQ(list->Item(0)->DynamicREF(), "S/getportalpage?LAYOUT=A&PAGE=2&PORTAL=0");
  EXPECT_EQ(list->Item(1)->DynamicREF(), "http://host/x?a=1");
}

TEST_F(LinkMaps, ValuesWithQuotesOrMarkupStayInsideTheirStringAndAttribute) {
  struct Case {
    const char* Layout;
    const char* Reference;  // as written between the apostrophes
  };
  // Parameter values are percent-encoded, so an apostrophe becomes %27 and can no longer end the
  // script string. The slash in "</script>" stays as it is.
  const Case cases[] = {
      {"A'B", "S/getportalpage?LAYOUT=A%27B&PORTAL=0"},
      {"A\"B", "S/getportalpage?LAYOUT=A%22B&PORTAL=0"},
      {"<script>x</script>", "S/getportalpage?LAYOUT=%3Cscript%3Ex%3C/script%3E&PORTAL=0"},
      {"Log 2", "S/getportalpage?LAYOUT=Log%202&PORTAL=0"},
  };
  for (const Case& c : cases) {
    auto list = TVClass_LinkMapItems::CreateRoot();
    list->Service = QStringLiteral("S");
    // The empty text passed to Add is replaced at once, because the parameters are joined here
    // from a fixed part and the case's layout.
    Add(*list, Corners(0, 0, 1, 1), "/getportalpage?", "")->SetURLParams(QStringLiteral("LAYOUT=") + c.Layout);
    const QString html = list->GetHTML(nullptr, false);
    const QString expected = QStringLiteral("onClick=\"sendGetPage('") + c.Reference + QStringLiteral("')\">");
    EXPECT_TRUE(html.contains(expected)) << c.Layout << "\n" << html.toStdString();
    // Exactly the quotes the map writes itself: none from the value.
    EXPECT_EQ(html.count(QLatin1Char('\'')), 2) << c.Layout;
    // Four attributes with two quotes each: NAME, COORDS, HREF and onClick.
    EXPECT_EQ(html.count(QLatin1Char('"')), 8) << c.Layout;
    // The opening MAP, one AREA and the closing MAP.
    EXPECT_EQ(html.count(QLatin1Char('<')), 3) << c.Layout;
  }
  // A service address or a web address from a record is escaped for the string and the attribute.
  auto list = TVClass_LinkMapItems::CreateRoot();
  // Unlike a parameter value, the service address is not percent-encoded but written with script
  // escapes. The double quote becomes \x22 and the less-than sign \x3C, because a backslash before
  // a raw quote would not stop HTML from ending the attribute there.
  list->Service = QStringLiteral("S'\"<");
  Add(*list, Corners(0, 0, 1, 1), "/getportalpage?", "LAYOUT=A");
  // With no action the parameters are a whole address. Only its apostrophes gain a backslash; the
  // rest has to stay unchanged for the address to work.
  Add(*list, Corners(0, 0, 1, 1), "", "http://h/?q=');alert(1);('");
  const QString html = list->GetHTML(nullptr, false);
  EXPECT_TRUE(html.contains("sendGetPage('S\\'\\x22\\x3C/getportalpage?LAYOUT=A&PORTAL=0')")) << html.toStdString();
  EXPECT_TRUE(html.contains("sendGetPage('http://h/?q=\\');alert(1);(\\'')")) << html.toStdString();
}

TEST_F(LinkMaps, StaticPagesOnePerDistinctTarget) {
  // A page is named after LAYOUT and a report after REPORTNAME. If that value is absent or empty,
  // the name is "Page" with the page's four-digit position, here 0003. The ending is html for
  // pages, PNG with IMAGEONLY=1 and PDF for reports. Dots, slashes, colons and backslashes in a
  // name each become an underscore, so "../../" gives six of them.
  struct Case {
    const char* Params;
    const char* Action;
    const char* Expected;  // the static file the item's reference gets
  };
  // Each case runs on a static-pages list that already holds two pages, so a new page is the third.
  const Case cases[] = {
      {"LAYOUT=A&PAGE=2", "/getportalpage?", "A.html"},
      {"PAGE=2", "/getportalpage?", "Page0003.html"},
      {"LAYOUT=&IMAGEONLY=1", "/getportalpage?", "Page0003.PNG"},
      {"LAYOUT=Pic&IMAGEONLY=1", "/getportalpage?", "Pic.PNG"},
      {"LAYOUTLIST=L&REPORTNAME=R", "/getportalreport?", "R.PDF"},
      {"LAYOUTLIST=L", "/getportalreport?", "Page0003.PDF"},
      // Names from a layout are file names inside the export folder, never paths.
      {"LAYOUT=../../etc/passwd", "/getportalpage?", "______etc_passwd.html"},
      {"LAYOUT=C:\\x", "/getportalpage?", "C__x.html"},
  };
  for (const Case& c : cases) {
    auto pages = TVClass_LinkMapItems::CreateRoot();
    auto list = TVClass_LinkMapItems::CreateRoot();
    list->Service = QStringLiteral("S");
    Add(*list, Corners(0, 0, 1, 1), "/getportalpage?", "LAYOUT=First");
    Add(*list, Corners(0, 0, 1, 1), "/getportalreport?", "LAYOUTLIST=X&REPORTNAME=Second");
    TVClass_LinkMapItem* item = Add(*list, Corners(0, 0, 1, 1), c.Action, c.Params);
    // This call enters all three items in pages, in list order, which is why the case under test
    // comes third.
    list->GetHTML(pages.get(), false);
    ASSERT_EQ(pages->Count(), 3) << c.Params;
    EXPECT_EQ(pages->CheckAddStaticRef(item), c.Expected) << c.Params;
    EXPECT_EQ(pages->Count(), 3) << "known again, no new page: " << c.Params;
    EXPECT_EQ(pages->Item(0)->StaticRefWithExtension(), "First.html");
    EXPECT_EQ(pages->Item(1)->StaticRefWithExtension(), "Second.PDF");
  }
  // The same reference twice, in any case, is one page; other references are not pages.
  auto pages = TVClass_LinkMapItems::CreateRoot();
  auto list = TVClass_LinkMapItems::CreateRoot();
  Add(*list, Corners(0, 0, 1, 1), "/getportalpage?", "LAYOUT=A");
  // Differs from the item before it only in upper and lower case, in both action and parameters.
  Add(*list, Corners(0, 0, 1, 1), "/GETPORTALPAGE?", "layout=a");
  TVClass_LinkMapItem* web = Add(*list, Corners(0, 0, 1, 1), "", "http://h/x");
  list->GetHTML(pages.get(), false);
  EXPECT_EQ(pages->Count(), 1);
  // A web address is handed back unchanged instead of receiving a file name.
  EXPECT_EQ(pages->CheckAddStaticRef(web), "http://h/x");
  // JPEG images of the export.
  auto images = TVClass_LinkMapItems::CreateRoot();
  // The image type is read from the list that collects the pages, not from the one holding the
  // item: list still has its PNG default, yet the name ends in JPG.
  images->ImageType = vpimt_jpg;
  TVClass_LinkMapItem* image = Add(*list, Corners(0, 0, 1, 1), "/getportalpage?", "LAYOUT=I&IMAGEONLY=1");
  list->GetHTML(nullptr, false);
  EXPECT_EQ(images->CheckAddStaticRef(image), "I.JPG");
  // An item outside a list has no static file; other kinds show ".unknown".
  auto alone = TVClass_LinkMapItem::CreateRoot();
  alone->SetStaticREF(QStringLiteral("A"));
  alone->SetStaticCall(lmisc_html);
  EXPECT_EQ(alone->StaticRefWithExtension(), QString());
  // Item 0 of images is the page that CheckAddStaticRef entered just above.
  images->Item(0)->SetStaticCall(lmisc_unknown);
  EXPECT_EQ(images->Item(0)->StaticRefWithExtension(), "I.unknown");
}

TEST_F(LinkMaps, TheExportTakesPagesUntilAllAreProduced) {
  auto pages = TVClass_LinkMapItems::CreateRoot();
  EXPECT_EQ(pages->GetNotExecuted(), nullptr);
  TVClass_LinkMapItem* a = pages->AddItem();
  TVClass_LinkMapItem* b = pages->AddItem();
  EXPECT_EQ(pages->GetNotExecuted(), a);
  // GetNotExecuted returns the first item without this mark and does not set it itself. A loop
  // over the pages must mark each one after producing it, or it gets the same item again.
  a->SetStaticREFProduced(true);
  EXPECT_EQ(pages->GetNotExecuted(), b);
  b->SetStaticREFProduced(true);
  EXPECT_EQ(pages->GetNotExecuted(), nullptr);
}

TEST_F(LinkMaps, FindItemTakesTheFirstHalfOpenRectangle) {
  auto list = TVClass_LinkMapItems::CreateRoot();
  TVClass_LinkMapItem* first = Add(*list, Corners(10, 10, 20, 20), "/a?", "x=1");
  TVClass_LinkMapItem* second = Add(*list, Corners(15, 15, 30, 30), "/b?", "x=2");
  // Left and top edges belong to a rectangle, right and bottom edges do not. Point (20, 15) is on
  // the right edge of first and therefore goes to second; (16, 16) lies in both and goes to the
  // one added earlier.
  const struct {
    QPoint P;
    TVClass_LinkMapItem* Found;
  } cases[] = {
      {{10, 10}, first}, {{19, 19}, first},  {{16, 16}, first}, {{20, 15}, second},
      {{15, 20}, second}, {{30, 16}, nullptr}, {{16, 30}, nullptr}, {{9, 12}, nullptr},
  };
  for (const auto& c : cases) {
    // Preset to an item so that a miss can be seen to reset the field to null.
    list->FoundedItem = second;
    EXPECT_EQ(list->FindItem(c.P), c.Found) << c.P.x() << "," << c.P.y();
    EXPECT_EQ(list->FoundedItem, c.Found);
  }
}

TEST_F(LinkMaps, RectanglesHintsAndTheirStoredForm) {
  auto item = TVClass_LinkMapItem::CreateRoot();
  QRect r;
  // An item without points has no corners to read, so the call throws and does not return an empty
  // rectangle.
  EXPECT_THROW(item->GetRectangle(r), std::out_of_range);
  // A stray point that SetRectangle has to replace: two points remain afterwards, not three.
  item->GetPolyPoints()->AddSimplePoint(1, 2);
  item->SetRectangle(5, 6, 7, 8);
  ASSERT_EQ(item->GetPolyPoints()->Count(), 2);
  EXPECT_FALSE(item->GetPolyPoints()->PointAt(0)->Unstetig());
  item->GetRectangle(r);
  EXPECT_EQ(r.left(), 5);
  EXPECT_EQ(r.top(), 6);
  EXPECT_EQ(r.right(), 7);
  EXPECT_EQ(r.bottom(), 8);
  item->SetVardokServiceAction(QStringLiteral("/getportalpage?"));
  item->SetURLParams(QStringLiteral("LAYOUT=A&Query1=Q~Param1=a|b"));
  EXPECT_EQ(item->FullURL(), "/getportalpage?LAYOUT=A&Query1=Q~Param1=a|b");
  // The hint is for display only: a carriage return goes in before the ampersand and the bar
  // becomes a space. FullURL keeps both as they were.
  EXPECT_EQ(item->HintURL(), "/getportalpage?LAYOUT=A\r&Query1=Q~Param1=a b");
  item->SetHintText(QStringLiteral("hint"));
  item->SetClientJumpPageNumber(3);
  item->SetStaticCall(lmisc_report);
  auto loaded = Reloaded(*item);
  EXPECT_EQ(loaded->FullURL(), item->FullURL());
  EXPECT_EQ(loaded->HintText(), "hint");
  EXPECT_EQ(loaded->ClientJumpPageNumber(), 3);
  EXPECT_EQ(loaded->GetStaticCall(), lmisc_report);
  loaded->GetRectangle(r);
  EXPECT_EQ(r, Corners(5, 6, 7, 8));
  // A fresh list has the run-time defaults of a portal request.
  auto list = TVClass_LinkMapItems::CreateRoot();
  EXPECT_EQ(list->PageNumber, 1);
  EXPECT_EQ(list->Resolution, 800);
  EXPECT_EQ(list->ImageType, vpimt_png);
  EXPECT_EQ(list->FoundedItem, nullptr);
}

TEST_F(LinkMaps, PageNumbersOutsideTheGraphicFallBackToOne) {
  auto list = TVClass_LinkMapItems::CreateRoot();
  // Numbers outside 1 to 5 become 1 and are not moved to the nearest end: 6 gives 1, not 5.
  for (const auto& [page, expected] : {std::pair{0, 1}, {6, 1}, {5, 5}, {1, 1}, {-3, 1}}) {
    list->PageNumber = page;
    list->CheckPageNumber(5);
    EXPECT_EQ(list->PageNumber, expected) << page;
  }
}
