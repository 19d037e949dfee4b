// What a report element gives out: AGS rows with the header of the first multi-line
// column title, portal text, link areas over the cells as they are drawn, legend items
// of the columns, the layer line under a point, and vector bar codes and metafile
// documents on PDF pages.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "../elements/element_fixtures.h"
#include "data/databases/database.h"
#include "data/databases/document_item.h"
#include "model/links/portal_links.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/legend_items.h"
#include "graphics/elements/link_map.h"
#include "graphics/elements/text_params.h"
#include "drawing/bar_code_options.h"
#include "drawing/bar_codes.h"
#include "drawing/device_context.h"
#include "drawing/draw_options.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "drawing/world_system.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/graphic_draw_report.h"
#include "graphics/reports/legend_macros.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_cols_def.h"
#include "graphics/reports/report_grid.h"
#include "graphics/reports/report_lines.h"
#include "graphics/sections/frames/object_frames.h"
#include "framework/persistent/class_registry.h"
#include "support/emf_builder.h"
#include "support/gui_test_main.h"
#include "report_pool_fixture.h"
#include "support/reference_drawings.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// A report element outside any graphic with the given columns (title, width, removed
// as empty) and lines of cell texts.
class ReportOutput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The class registration lasts for the whole suite, whereas the palettes are made and freed
    // around each test. The elements are locals of the test body and are gone before TearDown
    // frees the palettes.
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
  }
  void SetUp() override { CreateGlobalPalettes(); }
  void TearDown() override { FreeGlobalPalettes(); }
  struct TCol {
    const char* Title;
    quint16 Width;
    bool Removed;
  };
  // The columns are defined completely before the laid-out part is made, because that part copies
  // them. The texts of a line cover all columns, the removed ones included.
  static std::unique_ptr<TVClass_DrawReport> Element(const std::vector<TCol>& AColumns,
                                                      const std::vector<QStringList>& ALines) {
    auto element = TVClass_DrawReport::CreateRoot();
    TVClass_ReportCols* cols = element->Report()->ReportCols();
    for (size_t i = 0; i < AColumns.size(); ++i) {
      // A new report already has one column, so the first entry reuses it and only the others are
      // added.
      TVClass_ReportColParams* p = (i == 0 ? cols->Column(0) : cols->AddColumn())->GetColParams();
      p->SetColumnTitle(S(AColumns[i].Title));
      p->SetColumnWidth(AColumns[i].Width);
      // The laid-out report has no earlier column defaults, so the refresh takes this flag over as
      // it is.
      p->IsEmptyColumn = AColumns[i].Removed;
    }
    auto laidOut = TVClass_GraphicDrawReport::CreateRuntime(element.get());
    laidOut->RefreshColumnDefaults(cols);
    laidOut->RefreshHeader(element->Report()->ReportHeader());
    for (const QStringList& line : ALines) laidOut->AddLine(line);
    // The element takes ownership; from here on the lines are reached through GraphicDrawReport().
    element->SetGraphicDrawReport(std::move(laidOut));
    return element;
  }
};

}  // namespace

TEST_F(ReportOutput, OnlyTheFirstMultiLineColumnTitleWritesTheAGSHeader) {
  // The second element's first column title is "X" over "y,z".
  struct TCase {
    const char* Name;
    const char* FirstTitle;
    QStringList Expected;
    // The number of columns expected after both exports, which is the number of fields in the last
    // title line that was written: 3 for "a,b,c" and 2 for "y,z".
    qint32 Columns;
  } const cases[] = {
      {"two title lines", "\"GROUP\",\"LOCA\"\r\n a,b,c \r\n",
       {S("\"GROUP\",\"LOCA\""), S("a,b,c"), S("1,2"), S("3,4")}, 3},
      {"one title line", "\"GROUP\"", {S("\"GROUP\""), S("1,2"), S("X"), S("y,z"), S("3,4")}, 2},
      {"no title", "", {S("1,2"), S("X"), S("y,z"), S("3,4")}, 2},
  };
  for (const TCase& c : cases) {
    auto first = Element({{c.FirstTitle, 100, false}, {"B", 100, false}}, {{S("1"), S("2")}});
    auto second = Element({{"X\ry,z", 100, false}, {"B", 100, false}}, {{S("3"), S("4")}});
    // Both calls share the list and the count. The count is what tells the second element whether
    // a multi-line header has been written: after 3 it leaves its own title out, after 0 it writes
    // "X" and "y,z" before its row.
    QStringList lines;
    qint32 columns = 0;
    first->IntExportToAGS(lines, columns);
    // The case without a title skips this check. A single title line is written but leaves the
    // count at 0, so it does not keep the next element from writing its header.
    if (*c.FirstTitle) {
      EXPECT_EQ(columns, c.Columns == 3 ? 3 : 0) << c.Name;
    }
    second->IntExportToAGS(lines, columns);
    EXPECT_EQ(lines, c.Expected) << c.Name;
    EXPECT_EQ(columns, c.Columns) << c.Name;
  }
  // A cell with line breaks gives one row per piece; without a laid-out report nothing.
  auto broken = Element({{"", 100, false}, {"", 100, false}}, {{S("a\r\nb"), S("c")}});
  QStringList lines;
  // A count other than 0 stands for a header that was already written by an earlier element.
  qint32 columns = 5;
  broken->IntExportToAGS(lines, columns);
  // The break ends the first row after "a"; the next cell is joined to the last piece.
  EXPECT_EQ(lines, (QStringList{S("a"), S("b,c")}));
  broken->SetGraphicDrawReport(nullptr);
  columns = 0;
  broken->IntExportToAGS(lines, columns);
  // Still the two rows from before, as the export only appends to the list.
  EXPECT_EQ(lines.size(), 2);
}

TEST_F(ReportOutput, PortalTextJoinsTheCellsByTheListSeparator) {
  // A default-constructed QLocale is the current default. That default applies to the whole
  // process, so it is put back after the last rendering for the sake of later tests.
  const QLocale saved;
  auto element = Element({{"A", 100, false}, {"B", 100, false}}, {{S("1,5"), S("x")}, {S("two\rlines"), S("")}});
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // With a decimal comma the separator is a semicolon. The single carriage return in the cell
  // comes out as a full line break, and the empty last cell still leaves its separator.
  EXPECT_EQ(element->PORTAL_RenderText(), S("1,5;x\r\ntwo\r\nlines;\r\n"));
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // The cell text "1,5" is not quoted, although it contains the separator used here.
  EXPECT_EQ(element->PORTAL_RenderText(), S("1,5,x\r\ntwo\r\nlines,\r\n"));
  QLocale::setDefault(saved);
  element->SetGraphicDrawReport(nullptr);
  EXPECT_EQ(element->PORTAL_RenderText(), QString());
}

TEST_F(ReportOutput, SpreadsheetExportNeedsACalculatedReportWithLines) {
  auto element = Element({{"A", 100, false}}, {{S("1")}});
  // The element needs a rectangle to be laid out in before CalcDraw is called.
  element->SetElementRectangle(QRect(0, 0, 500, 500));
  EXPECT_FALSE(element->CanExportToExcel()) << "not calculated";
  element->CalcDraw();
  EXPECT_TRUE(element->CalcOK);
  EXPECT_TRUE(element->CanExportToExcel());
  // This puts in a laid-out report that has column defaults and header of its own but not a single
  // line.
  element->SetGraphicDrawReport(TVClass_GraphicDrawReport::CreateRuntime(element.get()));
  EXPECT_FALSE(element->CanExportToExcel()) << "no lines";
}

// The report drawn 1:1 onto pixels under its header, right- and bottom-aligned with
// removed columns: the link area of a cell lies on the lines drawn around it.
TEST_F(ReportOutput, LinkAreasLieOverTheDrawnCells) {
  // A removed column stands on either side of the visible ones, so an area that counted their
  // widths would be shifted against the drawn lines.
  auto element = Element({{"gone", 30, true}, {"A", 100, false}, {"B", 120, false}, {"gone too", 50, true}},
                         {{S(""), S("a1"), S("b1"), S("")}, {S(""), S("a2"), S("b2"), S("")}});
  TVClass_Report* report = element->Report();
  report->ReportColsDef()->SetReportHorizontalAlign(rha_Right);
  report->ReportColsDef()->SetReportVerticalAlign(rva_Bottom);
  TVClass_ReportLayout* layout = report->ReportLayout();
  // All three kinds of line have to be drawn, because the edges of the cells are found further
  // down as dark pixels.
  for (TVClass_Line* line : {layout->Boundaries(), layout->HorLines(), layout->VerLines()}) line->SetStyle(1);
  layout->SetLeftMargin(10);
  layout->SetRightMargin(10);
  layout->SetTopMargin(10);
  layout->SetBottomMargin(10);
  element->SetElementRectangle(QRect(20, 20, 400, 300));
  TVClass_VReportLines* lines = element->GraphicDrawReport()->Lines();
  // The column index counts the removed columns as well: column 1 is "A" and column 2 is "B".
  const auto link = [&](qint32 ALine, qint32 AColumn, const char* AURL) {
    TVClass_VLLinkParams* p = lines->Line(ALine)->Cells()->Cell(AColumn)->VLLinkParamsNeeded();
    p->SetVardokServiceAction(S("report"));
    p->SetURLParams(S(AURL));
    p->SetHREFMacro(S("#m"));
    p->ClientJumpPageNumber = 3;
  };
  link(0, 2, "id=1");
  link(1, 1, "id=2");
  link(1, 2, "");  // no parameters: no area
  element->CalcDraw();
  ASSERT_TRUE(element->CalcOK);
  // The offsets must differ from zero, otherwise areas that ignore the alignment would pass the
  // comparison too.
  ASSERT_EQ(element->HorizontalAlignOffset, 80);
  ASSERT_GT(element->VerticalAlignOffset, 0);

  // World and device have the same 600 by 400, so drawn pixels, the element's rectangle and the
  // link areas can be compared without conversion.
  const TWO_System world(0, 0, 600, 400, 0, 0, 600, 400, false, UnFit);
  TVImageDeviceContext dc(600, 400);
  TVL_DrawOptions options;
  InitDrawOptions(1, options);
  options.OutDest = VLDT_Printer;
  options.ClipRect = RectLTRB(0, 0, 600, 400);
  element->DrawToDevice(&dc, nullptr, world, options);
  const QImage image = dc.TakeImage().convertToFormat(QImage::Format_RGB32);
  const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
  // The grid: the columns of the vertical lines along a row just above the bottom,
  // the rows of the horizontal lines along a column just right of the left boundary.
  std::vector<int> xs, ys;
  const QRect area = element->ExtR;
  // A dark pixel is recorded unless its left neighbour was just recorded, so a line two pixels
  // wide counts once. A line of three pixels would be recorded twice and fail the count below.
  for (int x = 0; x < image.width(); ++x)
    if (dark(x, RectBottom(area) - 2) && (xs.empty() || xs.back() != x - 1)) xs.push_back(x);
  auto items = TVClass_LinkMapItems::CreateRoot();
  element->PORTAL_GetLinkMap(world, items.get());
  // Of the three links set, the one without URL parameters gives no area. The two others come in
  // line order.
  ASSERT_EQ(items->Count(), 2);
  QRect first, second;
  items->Item(0)->GetRectangle(first);
  items->Item(1)->GetRectangle(second);
  // The scan along x must have succeeded before the next one, which starts from xs[0]. The two
  // visible columns share the middle line, and the removed ones add none.
  ASSERT_EQ(xs.size(), 3u) << "left boundary, line between the columns, right boundary";
  // The scan runs three pixels inside column "A", past the left boundary. The same rule for
  // adjacent dark pixels applies, now downwards.
  for (int y = 0; y < image.height(); ++y)
    if (dark(xs[0] + 3, y) && (ys.empty() || ys.back() != y - 1)) ys.push_back(y);
  ASSERT_EQ(ys.size(), 4u) << "header top, first line top, line between the lines, bottom boundary";
  // Each edge of an area on the drawn line, at most the line's own pixel off.
  const auto near = [](int A, int B) { return std::abs(A - B) <= 1; };
  EXPECT_TRUE(near(first.left(), xs[1]) && near(first.right(), xs[2]) && near(first.top(), ys[1]) &&
              near(first.bottom(), ys[2]))
      << first.left() << "," << first.top() << "," << first.right() << "," << first.bottom();
  EXPECT_TRUE(near(second.left(), xs[0]) && near(second.right(), xs[1]) && near(second.top(), ys[2]) &&
              near(second.bottom(), ys[3]))
      << second.left() << "," << second.top() << "," << second.right() << "," << second.bottom();
  const TVClass_LinkMapItem* item = items->Item(0);
  EXPECT_EQ(item->VardokServiceAction(), S("report"));
  EXPECT_EQ(item->URLParams(), S("id=1"));
  EXPECT_EQ(item->HREFMacro(), S("#m"));
  // The hint is the text of the cell itself; the link parameters do not set it.
  EXPECT_EQ(item->HintText(), S("b1"));
  EXPECT_EQ(item->ClientJumpPageNumber(), 3);

  // An uncalculated report gives no areas.
  element->CalcOK = false;
  // The old items are removed, since two areas left from the first call would hide that the second
  // gives none.
  items->FreeAll();
  element->PORTAL_GetLinkMap(world, items.get());
  EXPECT_EQ(items->Count(), 0);
}

TEST_F(ReportOutput, LegendItemsOfTheTitledColumnsOfABasicReport) {
  // Of these four only "Depth" and "Kept" are listed: the second column has no title, the third is
  // removed, and the fourth is removed as well but marked below to be shown always. No lines are
  // needed for the legend.
  auto element = Element({{"Depth", 100, false}, {"", 100, false}, {"Removed", 100, true}, {"Kept", 100, true}}, {});
  TVClass_ReportCols* cols = element->Report()->ReportCols();
  cols->Column(0)->ReportColLegendText()->SetLegendText(S("Depth below ground"));
  cols->Column(3)->ReportColLegendText()->SetShowAlways(true);
  cols->Column(3)->ReportColLegendText()->SetLegendText(S("always"));
  // This column is added after the laid-out report was refreshed and has no default there. It is
  // listed nevertheless.
  TVClass_ReportColParams* rtf = cols->AddColumn()->GetColParams();
  rtf->SetUseRTFColumnTitle(true);
  rtf->SetColumnTitleRTF(S("{\\rtf1\\ansi Soil\\par type}"));
  element->LEGEND_FinalCalculation();
  const TVClass_LegendItems* items = element->LEGEND_GetItems();
  struct {
    // The last entry has no legend text, as none was set for the RTF column; its title alone is
    // enough for an item.
    const char* Text;
    const char* Symbol;
  } const expected[] = {{"Depth below ground", "Depth"}, {"always", "Kept"}, {"", "Soiltype"}};
  ASSERT_EQ(items->Count(), 3);
  for (qint32 i = 0; i < 3; ++i) {
    const TVClass_LegendItem* item = items->Item(i);
    EXPECT_EQ(item->Text(), S(expected[i].Text)) << i;
    ASSERT_EQ(item->LegendSymbols()->Count(), 1) << i;
    // The symbol of a column is its title as a text symbol. The cast gives null for another kind,
    // which ends the test before the symbol is used.
    const auto* symbol = dynamic_cast<const TVClass_SymbolText*>(item->LegendSymbols()->CollectionItemClass(0));
    ASSERT_NE(symbol, nullptr) << i;
    EXPECT_FALSE(symbol->UseRTFText());
    // All white space is taken out before comparing, so the paragraph break in the RTF title may
    // come out as any kind of space: "Soil" and "type" become "Soiltype".
    EXPECT_EQ(symbol->SymbolStringValue().simplified().remove(u' '), S(expected[i].Symbol)) << i;
  }
  // A list comparison lists nothing, and the old items are gone.
  element->Report()->SetReportType(grfrp_calculated);
  element->Report()->SetCalcReportType(grfcrp_ListCompare);
  // The calculation builds the list anew, so running it again after the change of type is what
  // empties it.
  element->LEGEND_FinalCalculation();
  EXPECT_EQ(element->LEGEND_GetItems()->Count(), 0);
}

// ---- Over a borehole of the pool ----------------------------------------------------------------------

namespace {

constexpr qint32 PageW = 1700, PageH = 720;

class PoolReportOutput : public TReportPoolTest {
 protected:
  // A plan of the database's own documents: a red square on blue.
  void StorePlan() {
    // The colours have blue in the high byte: 0x0000E0 is a red of 224 without any blue, which is
    // what the pixel count at the end of the vector test looks for.
    StoreDatabaseDocument(
        S("plan.emf"), S("EMF"),
        TEmfBuilder(200, 100).Rect(0, 0, 200, 100, 0xC06000).Rect(50, 20, 150, 80, 0x0000E0).Bytes());
  }

  // Depth and soil of the borehole's layers, optionally with a bar code of the depth and
  // the plan beside them.
  TVClass_DrawReport* AddReport(bool APictures) {
    // The element is calculated only by a later Request, so columns and header can still be set up
    // here. The test does not delete the returned pointer.
    TVClass_DrawReport* element = AddFrameReport(QRect(0, 0, PageW, 2000), QRect(100, 60, 1500, 2000));
    TVClass_ReportCols* cols = element->Report()->ReportCols();
    // The initial columns are dropped, so the report has exactly those added below, in that order.
    cols->FreeAll();
    // The text goes into the column itself and the width into its parameters. The parameters are
    // returned, so that the picture columns can be set up further.
    const auto add = [&](const char* AText, quint16 AWidth) {
      TVClass_ReportCol* column = cols->AddColumn();
      column->GetTextParams()->SetText(S(AText));
      column->GetColParams()->SetColumnWidth(AWidth);
      return column->GetColParams();
    };
    add("$DEPTH$", 250);
    add("$SOIL$", 350);
    if (APictures) {
      TVClass_ReportColParams* code = add("$DEPTH$", 600);
      code->SetReportColumnType(rpcolt_Picture);
      code->SetPictureType(8);
      // With the automatic height a picture is as high as its column is wide, here 600. The fixed
      // 300 keeps the rows low, and since it exceeds the 200 of the plan it sets the least row
      // height.
      code->SetAutoRowHeight(false);
      code->SetMinRowHeight(300);
      code->PictureBarCodeOptions()->SetBarCodeSymbology(Code128);
      code->PictureBarCodeOptions()->SetShowText(true);
      TVClass_ReportColParams* plan = add("DATABASE", 300);
      plan->SetReportColumnType(rpcolt_Picture);
      plan->SetPictureType(6);
      // This must be the name under which StorePlan stores the document, and StorePlan has to run
      // before the report is drawn.
      plan->SetDocumentName(S("plan.emf"));
      plan->SetAutoRowHeight(false);
      plan->SetMinRowHeight(200);
    }
    element->Report()->ReportHeader()->SetDrawHeader(false);
    return element;
  }

  // The PDF and the image are both drawn through this, with the same page and clip rectangle, so
  // that only the device and its mapping differ.
  void DrawPage(TVClass_DrawReport& AReport, TVDeviceContext& DC, const TWO_System& World) {
    DrawReportPage(AReport, 1, DC, World, RectLTRB(0, 0, PageW, PageH));
  }
};

QString RunProgram(const char* AProgram, const QStringList& AArguments) {
  QProcess p;
  p.start(S(AProgram), AArguments);
  // A program that cannot be started, takes longer than 30 seconds or ends with an error gives an
  // empty text. The checks on that text then fail, so the test does not pass without the program.
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST_F(PoolReportOutput, TheLayerLineUnderAPoint) {
  TVClass_DrawReport* report = AddReport(false);
  Request({Id(1)});
  ASSERT_TRUE(report->CalcOK);
  const TVClass_GraphicDrawReport* laidOut = report->GraphicDrawReport();
  // The cases below need two lines, one to be found directly below the other.
  ASSERT_GE(laidOut->LineCount(), 2);
  const qint32 left = report->Basic()->XPos(), top = report->PageLinesTop(1);
  const qint32 h0 = laidOut->Line(0)->GraphicLineHeight, h1 = laidOut->Line(1)->GraphicLineHeight;
  const qint32 right = left + report->Basic()->XWide();
  struct {
    QPoint Point;
    qint32 Parameter;
  } const cases[] = {
      {{left, top}, 1},          {{right - 1, top + h0 - 1}, 1}, {{left + 5, top + h0}, 2},
      {{left + 5, top + h0 + h1 - 1}, 2}, {{left - 1, top}, -1}, {{right, top}, -1},
      {{left, top - 1}, -1},
  };
  for (const auto& c : cases) {
    const TVL_RightInfo info = report->GetRightInfo(1, c.Point);
    EXPECT_EQ(info.Parameter, c.Parameter) << c.Point.x() << "," << c.Point.y();
    EXPECT_FALSE(info.Text.isEmpty()) << "the data source is named for any point";
  }
  // The rectangle covers the line over the full width of the report, even though the point lies in
  // the first cell.
  EXPECT_EQ(report->GetRightInfo(1, QPoint(left, top + h0)).Rectangle, RectLTRB(left, top + h0, right, top + h0 + h1));
  // A page the report does not reach, and a data source that is no layer table.
  EXPECT_EQ(report->GetRightInfo(2, QPoint(left, top)).Parameter, -1);
  EXPECT_TRUE(report->GetRightInfo(2, QPoint(left, top)).Text.isEmpty());
  // Only the definition changes; the report is not calculated again, so its lines are still under
  // the point. The answer follows the data source and names no layer.
  report->Report()->ReportDataSource()->SetDataSource(S("->LOCREP"));
  const TVL_RightInfo location = report->GetRightInfo(1, QPoint(left, top));
  EXPECT_EQ(location.Parameter, -1);
  EXPECT_EQ(location.Text, S("->LOCREP"));
}

// On a PDF page the bar code is made of filled shapes and its text stays text, and the
// metafile document is played as vectors: the page holds no image at all, and renders
// like the image drawing.
TEST_F(PoolReportOutput, BarCodesAndMetafilesGoOutAsVectors) {
  // The document has to be in the database before the request calculates and draws the report that
  // refers to it.
  StorePlan();
  TVClass_DrawReport* report = AddReport(true);
  Request({Id(1)});
  ASSERT_TRUE(report->CalcOK);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(S("report.pdf"));
  {
    // The block ends the life of the device context before the file is read, and Finish must have
    // succeeded by then.
    TVPdfDeviceContext dc(pdf, QSizeF(PageW / 10.0, PageH / 10.0), 96);
    const QSize page = dc.DeviceSize();
    // The same world rectangle is stretched over whatever size the PDF device reports, as it is
    // over the image further down.
    DrawPage(*report, dc, TWO_System(0, 0, PageW, PageH, 0, 0, page.width(), page.height(), false, UnFit));
    ASSERT_TRUE(dc.Finish());
  }
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // An image in a PDF is a stream object whose dictionary is not compressed itself, so a plain
  // search of the bytes finds it. The text must match in its spacing too.
  EXPECT_FALSE(file.readAll().contains("/Subtype /Image")) << "no bitmap on the page";
  // The final "-" makes the program write to its standard output, which is where RunProgram reads
  // the text.
  const QString text = RunProgram("pdftotext", {S("-raw"), pdf, S("-")});
  EXPECT_TRUE(text.contains(S("Sand"))) << text.toStdString();
  // One occurrence would come from the depth cell alone. The second shows that the text below the
  // bar code was written as text and not as shapes.
  EXPECT_GE(text.count(S("1.50")), 2) << "the depth cell and the bar code's text:\n" << text.toStdString();

  // The page looks as the image drawing does.
  const QImage rendered = RenderPdfPage(pdf);
  ASSERT_FALSE(rendered.isNull());
  // The image takes the size of the rendered page, so the two can be compared pixel by pixel.
  TVImageDeviceContext dc(rendered.width(), rendered.height());
  DrawPage(*report, dc, TWO_System(0, 0, PageW, PageH, 0, 0, rendered.width(), rendered.height(), false, UnFit));
  const QImage image = dc.TakeImage().convertToFormat(QImage::Format_RGB32);
  qint64 differing = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb a = image.pixel(x, y), b = rendered.pixel(x, y);
      // A pixel counts once if its strongest channel difference is above 64. Softened edges differ
      // between the two renderings, so up to three percent of such pixels are accepted.
      differing += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                             std::abs(qBlue(a) - qBlue(b))}) > 64;
    }
  EXPECT_LT(double(differing) / (image.width() * image.height()), 0.03);
  // The plan's red square is there.
  qint64 red = 0;
  // A small picture that is missing could stay within the three percent, so the plan is looked for
  // on its own. Its red of 224 lies above the limit of 200, and the blue around it is excluded by
  // the second condition.
  for (int y = 0; y < rendered.height(); ++y)
    for (int x = 0; x < rendered.width(); ++x) red += qRed(rendered.pixel(x, y)) > 200 && qBlue(rendered.pixel(x, y)) < 60;
  EXPECT_GT(red, 100);
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
