// Printing onto the virtual printer (its paper geometry, page ranges, printer page
// numbers across documents, the PDF it writes) and the AGS and spreadsheet exports of
// the reports in a document's groups and object frames.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../elements/element_fixtures.h"
#include "core/user_registry.h"
#include "core/zip/zip_helpers.h"
#include "core/spreadsheets/excel_adapter.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/graphic_printing.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/graphic_group.h"
#include "graphics/elements/graphic_objects.h"
#include "drawing/palettes.h"
#include "graphics/reports/draw_report.h"
#include "graphics/elements/text_params.h"
#include "graphics/reports/report.h"
#include "graphics/sections/frames/object_frames.h"
#include "support/gui_test_main.h"

namespace {

using S = QString;

// Prints small documents onto the virtual printer and into the preview event, and exports report
// cells as AGS lines, AGS rows and spreadsheets. This element reports whatever page count it is
// given; the fixture's Pages helper places one and calculates the whole document, which thereby
// gets that many pages without real content. AddReport gives a report ready-made lines of cells,
// which the exports then collect from groups and object frames. Palettes and the user registry
// file are global, so each test sets them up and puts them back.
class TPagesElement : public TTestElement {
  VARDOK_CLASS(TPagesElement, TTestElement)

 public:
  qint32 CALC_GetPageCount() const override { return Pages; }
  qint32 Pages = 1;
};

}  // namespace

VARDOK_IMPLEMENT_CLASS(TPagesElement, TTestElement, 0)

namespace {

class GraphicPrinting : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  // The registry is pointed at a file in the temporary folder, which keeps the tests away from the
  // user's own settings.
  void SetUp() override {
    CreateGlobalPalettes();
    ASSERT_TRUE(Dir.isValid());
    SetUserRegistryFileName(Dir.filePath(S("registry.ini")));
  }
  void TearDown() override {
    // Released here because members are otherwise destroyed only after TearDown, when the palettes
    // would already be gone.
    Graphic.reset();
    SetUserRegistryFileName(QString());
    FreeGlobalPalettes();
  }
  TVClass_GraphicObjects* List() const { return Graphic->GetGraphicObjects(); }
  void Pages(qint32 ACount) {
    AddKind<TPagesElement>(List(), VLOT_DrawText, S("paged"), QRect(100, 100, 500, 500))->Pages = ACount;
    TRecordingDC dc;
    // The page count of the document comes out of this calculation; setting it on the element
    // alone does not change the page information.
    Graphic->CalcAllDraw(&dc.DC, true);
    ASSERT_EQ(Graphic->GetGraphicPageClass()->PageInformation().PageCount, ACount);
  }
  // A report element with laid-out lines of cells, in AList.
  static TVClass_DrawReport* AddReport(TVClass_GraphicObjects* AList, const QString& AName,
                                       const QList<QStringList>& ALines) {
    // Class number 250 has to create a draw report; the cast would give null for another class.
    auto* r = dynamic_cast<TVClass_DrawReport*>(AList->AddClassToCollection(250));
    r->Basic()->SetElementName(AName);
    // The default column stays untitled: these reports export their lines only.
    TVClass_ReportCol* column = r->Report()->ReportCols()->Column(0);
    column->GetTextParams()->SetText(QString());
    column->GetColParams()->SetColumnTitle(QString());
    auto laidOut = TVClass_GraphicDrawReport::CreateRoot();
    for (const QStringList& cells : ALines) laidOut->AddLine(cells);
    // The laid-out lines are a separate object from the report's definition, and the element takes
    // ownership of them.
    r->SetGraphicDrawReport(std::move(laidOut));
    return r;
  }
  // Runs the external pdfinfo program, which must be installed. If it cannot be started the result
  // is empty, and the caller's search for the page count fails.
  static QString PdfInfo(const QString& AFile) {
    QProcess p;
    p.start(S("pdfinfo"), {AFile});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  // Declared first and so destroyed last: the folder is removed only after the printer and the
  // document.
  QTemporaryDir Dir;
  std::unique_ptr<TVClass_Graphic> Graphic = TVClass_Graphic::CreateRoot();
  TVardokPrinter Printer;
};

TEST_F(GraphicPrinting, PageRangesAreNormalisedToTheDocument) {
  struct Case {
    qint32 from, to, wantFrom, wantTo;
  } cases[] = {{2, 4, 2, 4}, {0, 9, 1, 5}, {6, 3, 1, 3}, {0, 0, 1, 5}, {-1, 5, 1, 5}};
  for (const Case& c : cases) {
    // Set anew in each case, because the check writes its result back into the same two fields.
    Printer.FFromPage = c.from;
    Printer.FToPage = c.to;
    Printer.CheckFromToPageNumbers(5);
    EXPECT_EQ(Printer.FFromPage, c.wantFrom) << c.from << ".." << c.to;
    EXPECT_EQ(Printer.FToPage, c.wantTo) << c.from << ".." << c.to;
  }
}

TEST_F(GraphicPrinting, PrinterPaperGeometry) {
  TPrinterParams& a4 = Printer.GetPrinterParams();
  EXPECT_EQ(a4.PaperSize, QPoint(2100, 2970));
  EXPECT_EQ(a4.PrintableSize, QPoint(2100, 2970));
  EXPECT_EQ(a4.Offset(), QPoint(0, 0));
  // 600 pixels per inch over 254 hundredths of a centimetre is about 2.36, cut to a whole 2.
  EXPECT_EQ(Printer.GetPixX(), 2) << "600 dpi is about 2.4 pixels per 1/100 cm";

  // A physical paper the sheet table does not know reports the printable size.
  Printer.Caps.PHYSICALWIDTH = 5000;
  Printer.Caps.PHYSICALHEIGHT = 5000;
  Printer.Caps.HORZSIZE = 200;
  Printer.Caps.VERTSIZE = 200;
  EXPECT_EQ(Printer.GetPrinterParams().PaperSize, QPoint(2000, 2000));

  Printer.ApplyPaperSize(2100, 2970);
  // Read before the calls, since the number of resets so far depends on the steps above.
  const qint32 resets = Printer.PageResets;
  // The result tells whether the paper changed, not whether a reset took place.
  EXPECT_FALSE(Printer.SetPageParams(2100, 2970));
  EXPECT_EQ(Printer.PageResets, resets + 1) << "the page is reset also for the same paper";
  EXPECT_TRUE(Printer.SetPageParams(4200, 2970));
  EXPECT_EQ(Printer.GetPrinterParams().PaperSize, QPoint(4200, 2970)) << "A3 landscape";
}

TEST_F(GraphicPrinting, PrintingCountsPrinterPagesAndWritesThePDF) {
  Pages(3);
  Printer.OutputFileName = Dir.filePath(S("job.pdf"));
  Printer.BeginDoc();
  // The argument is the number of the first printer page and the result the next free one: 7 + 3
  // pages = 10. Passing it on lets several documents in one job be numbered without gaps.
  EXPECT_EQ(Graphic->PrintLayoutPrintPageNumber(Printer, 7), 10);
  EXPECT_EQ(Graphic->G4_ActPrnPage, 1) << "set back after the job part";
  // A page range of the second document: only its page 2.
  Printer.NewPage();
  // The same document is printed a second time into the same job, limited to one page, so the
  // number rises only from 10 to 11.
  Printer.FFromPage = Printer.FToPage = 2;
  EXPECT_EQ(Graphic->PrintLayoutPrintPageNumber(Printer, 10), 11);
  Printer.EndDoc();
  // Three pages of the first part and one of the second. NewPage is called between the parts only;
  // one more after the last would add an empty sheet.
  EXPECT_EQ(Printer.PagesPrinted, 4) << "no empty page after the last one drawn";
  EXPECT_TRUE(Printer.Document.startsWith("%PDF"));
  EXPECT_TRUE(PdfInfo(Printer.OutputFileName).contains(QRegularExpression(S("Pages:\\s+4\\n"))));
  EXPECT_EQ(Graphic->GetActiveGraphPage(), 1) << "the active page is put back";
}

TEST_F(GraphicPrinting, ThePrintPreviewGetsEveryPageWithACopyOfTheDocument) {
  Pages(3);
  Graphic->SetDescription(S("Borehole"));
  // A page other than the first, so that putting it back can be told from resetting it to 1.
  Graphic->SetActiveGraphPage(2);
  struct Seen {
    bool metafile;
    QString copy, generator, object;
    qint32 page, pages, index, width;
  };
  QList<Seen> seen;
  // The handler owns the copy of the document, which is gone when it returns, so only plain values
  // are recorded. It refers to the local list and stays stored in the document, which outlives
  // that list.
  Graphic->FInternalPrintEvent_OnPageRendered = [&](QByteArray AMetafile, std::unique_ptr<TVClass_Graphic> ACopy,
                                                    qint32 AWidth, qint32, const QString& AGenerator, qint32 APage,
                                                    qint32 APages, const QString& AObject, qint32 AIndex) {
    seen.append({!AMetafile.isEmpty(), ACopy ? ACopy->Description() : QString(), AGenerator, AObject, APage, APages,
                 AIndex, AWidth});
  };
  // The running printer page: three pages take it from 1 to 4, and the second preview from 4 to 7.
  Graphic->G4_ActPrnPage = 1;
  Graphic->PrintPreviewGraph(0, S("BH 1"), 4);
  ASSERT_EQ(seen.size(), 3);
  for (qint32 i = 0; i < 3; ++i) {
    EXPECT_TRUE(seen[i].metafile);
    EXPECT_EQ(seen[i].copy, S("Borehole"));
    EXPECT_EQ(seen[i].generator, S("Borehole"));
    EXPECT_EQ(seen[i].object, S("BH 1"));
    EXPECT_EQ(seen[i].page, i + 1);
    EXPECT_EQ(seen[i].pages, 3);
    EXPECT_EQ(seen[i].index, 4);
    EXPECT_EQ(seen[i].width, 2100);
  }
  EXPECT_EQ(Graphic->G4_ActPrnPage, 4);
  EXPECT_EQ(Graphic->GetActiveGraphPage(), 2) << "the active page is put back";
  // Without an event only the printer pages are counted.
  Graphic->FInternalPrintEvent_OnPageRendered = nullptr;
  Graphic->PrintPreviewGraph(0, QString(), 0);
  EXPECT_EQ(Graphic->G4_ActPrnPage, 7);
}

TEST_F(GraphicPrinting, AGSLinesAreTakenFromMoreThanFourLines) {
  auto* group = dynamic_cast<TVClass_GraphicGroup*>(List()->AddClassToCollection(117));
  TVClass_DrawReport* report = AddReport(group->GroupObjects(), S("LOCA AGSExportChangeDatasource"), {});
  // Given before the first export, as the later checks watch what is appended to it.
  report->Report()->ReportDataSource()->SetDataSource(S("->LOCREP"));
  // Outside a group a report is not exported.
  AddReport(List(), S("loose"), {{S("x")}, {S("x")}, {S("x")}, {S("x")}, {S("x")}});

  // Four lines add nothing, five add all five. If the list already holds something, an empty line
  // goes in between, which makes six.
  struct Case {
    qint32 lines;
    QStringList before;
    qint32 added;
  } cases[] = {{4, {}, 0}, {4, {S("old")}, 0}, {5, {}, 5}, {5, {S("old")}, 6}};
  for (const Case& c : cases) {
    QList<QStringList> lines;
    for (qint32 i = 0; i < c.lines; ++i) lines.append({S("L%1").arg(i), S("v\"q")});
    auto laidOut = TVClass_GraphicDrawReport::CreateRoot();
    for (const QStringList& cells : lines) laidOut->AddLine(cells);
    report->SetGraphicDrawReport(std::move(laidOut));
    // The export appends to the list it is given, so it starts with the earlier content.
    QStringList out = c.before;
    Graphic->ExportAGS(out, QString());
    EXPECT_EQ(out.size(), c.before.size() + c.added) << c.lines << " lines";
    if (c.added == 6) { EXPECT_EQ(out.at(1), QString()) << "an empty line parts the exports"; }
    if (c.added) { EXPECT_EQ(out.last(), S("L4,v\"q")) << "the cells as they stand, joined by commas"; }
  }

  // The name is appended to the data source after a colon. The change stays, so the export with
  // "DS2" below adds to "DS1", and an empty name adds nothing.
  Graphic->ExportAGSSetDatasource(S("DS1"));
  EXPECT_EQ(report->Report()->ReportDataSource()->GetDataSource(), S("->LOCREP:DS1"));
  QStringList out;
  Graphic->ExportAGS(out, S("DS2"));
  EXPECT_EQ(report->Report()->ReportDataSource()->GetDataSource(), S("->LOCREP:DS1:DS2"));
  Graphic->ExportAGSSetDatasource(QString());
  EXPECT_EQ(report->Report()->ReportDataSource()->GetDataSource(), S("->LOCREP:DS1:DS2"));
}

TEST_F(GraphicPrinting, AGSRowsKeepTheirCells) {
  auto* group = dynamic_cast<TVClass_GraphicGroup*>(List()->AddClassToCollection(117));
  TVClass_DrawReport* first = AddReport(group->GroupObjects(), S("LOCA"), {});
  TVClass_DrawReport* second = AddReport(group->GroupObjects(), S("more"), {});
  // The first column's title holds the header, with or without its quotes.
  first->DATA_DefineCols({S("DATA"), S("$NAME$")});
  // In the title a carriage return ends a row and a comma ends a cell. Quotes and the space before
  // UNIT are dropped, the comma after UNIT leaves an empty second cell, and the empty row before
  // TYPE is skipped.
  first->Report()->ReportCols()->Column(0)->GetColParams()->SetColumnTitle(
      S("GROUP,LOCA\r\"HEADING\",\"LOCA_ID\"\r UNIT,\r\rTYPE,ID"));
  second->DATA_DefineCols({S("DATA"), S("$NAME$")});
  // This header must not appear in the result, since the first report has already written one.
  second->Report()->ReportCols()->Column(0)->GetColParams()->SetColumnTitle(S("GROUP,AGAIN"));
  auto laidOut = TVClass_GraphicDrawReport::CreateRoot();
  laidOut->AddLine({S("DATA"), S("BH, 1")});
  laidOut->AddLine({S(""), S("x\r\ny")});
  laidOut->AddLine({S(""), S("")});
  first->SetGraphicDrawReport(std::move(laidOut));
  auto more = TVClass_GraphicDrawReport::CreateRoot();
  more->AddLine({S("DATA"), S("BH 2")});
  second->SetGraphicDrawReport(std::move(more));

  // Rows already present are kept and, unlike in the line export, no empty row follows them.
  QList<QStringList> rows = {{S("kept")}};
  Graphic->ExportAGSRows(rows, S("DS"));
  // A value keeps its comma and its line break, a leading empty cell its place; a line of
  // empty cells adds nothing; only the first report writes the header.
  const QList<QStringList> expected = {{S("kept")},
                                       {S("GROUP"), S("LOCA")},
                                       {S("HEADING"), S("LOCA_ID")},
                                       {S("UNIT"), S("")},
                                       {S("TYPE"), S("ID")},
                                       {S("DATA"), S("BH, 1")},
                                       {S(""), S("x\r\ny")},
                                       {S("DATA"), S("BH 2")}};
  EXPECT_EQ(rows, expected);
  EXPECT_TRUE(second->Report()->ReportDataSource()->GetDataSource().endsWith(S(":DS")));
  // The text form joins the same cells as it always did.
  QStringList lines;
  Graphic->ExportAGS(lines, QString());
  // The first four lines are the header. As text, "BH, 1" can no longer be told from two cells,
  // the line break in a value starts a new line, and the leading empty cell is lost.
  EXPECT_EQ(lines.mid(4), (QStringList{S("DATA,BH, 1"), S("x"), S("y"), S("DATA,BH 2")}));
}

TEST_F(GraphicPrinting, SpreadsheetExportOfTheFrameReports) {
  auto* single = List()->AddClassToCollection<TVClass_SObjectFrame>();
  auto* multi = List()->AddClassToCollection<TVClass_MObjectFrame>();
  AddReport(single->GroupObjects(), S("a"), {{S("Depth"), S("Layer")}, {S("1.5"), S("Sand")}});
  AddReport(multi->GroupObjects(), S("b"), {{S("Kies")}});
  // A report in a plain group is no frame report.
  AddReport(AddGroup(List(), S("plain"))->GetGroupObjects(), S("c"), {{S("never")}});

  // Target 1 gives each kind of frame its own sheet and returns the line index unchanged. Target 3
  // starts both kinds at row 0 of one sheet, so "Kies" stands in row 1 where "Depth" would be, and
  // 2 is the next row. Target 0 continues from line index 2 without a title row: two rows, then
  // one, and 5 is next.
  struct Case {
    qint32 target, lineIndex, result;
    QList<std::tuple<qint32, qint32, qint32, QString>> cells;  // sheet, row, column, text
    qint32 sheets;
  } cases[] = {
      // A sheet written from row 0 gets the title row first (these columns have no titles).
      {1, 7, 7, {{0, 1, 0, S("Depth")}, {0, 2, 1, S("Sand")}, {1, 1, 0, S("Kies")}}, 2},
      {3, 7, 2, {{0, 1, 0, S("Kies")}, {0, 2, 1, S("Sand")}}, 1},
      {0, 2, 5, {{0, 2, 0, S("Depth")}, {0, 3, 1, S("Sand")}, {0, 4, 0, S("Kies")}}, 1},
  };
  for (const Case& c : cases) {
    // A fresh workbook for each case, so sheets and cells of the one before cannot satisfy the
    // checks.
    TExcelAdapter book;
    EXPECT_EQ(Graphic->ExportExcel(c.target, &book, c.lineIndex, QString(), false), c.result) << c.target;
    EXPECT_EQ(book.WorksheetCount(), c.sheets) << c.target;
    for (const auto& [sheet, row, col, text] : c.cells)
      EXPECT_EQ(book.CellText(sheet, row, col), text) << c.target << ": " << sheet << "/" << row << "/" << col;
  }

  // Without a master workbook the export is saved as an XLSX file.
  const QString file = Dir.filePath(S("reports.xlsx"));
  EXPECT_EQ(Graphic->ExportExcel(1, nullptr, 0, file, true), 0);
  const QString unpacked = Dir.filePath(S("unpacked"));
  // An XLSX file is a ZIP archive whose cell texts are collected in sharedStrings.xml, so they can
  // be checked without reading the sheets.
  ZipExtractAllFromFile(file, unpacked, 0);
  QFile strings(unpacked + S("/xl/sharedStrings.xml"));
  ASSERT_TRUE(strings.open(QIODevice::ReadOnly));
  const QString xml = QString::fromUtf8(strings.readAll());
  for (const char* text : {"Depth", "Layer", "1.5", "Sand", "Kies"}) EXPECT_TRUE(xml.contains(S(text))) << text;
  EXPECT_FALSE(xml.contains(S("never")));
  // The second sheet shows that target 1 separates the two kinds of frame in the saved file too.
  EXPECT_TRUE(QFile::exists(unpacked + S("/xl/worksheets/sheet2.xml")));
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
