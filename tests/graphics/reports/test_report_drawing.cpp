// Reference drawing (support/reference_drawings.h) of a report element calculated in an
// object frame over a borehole of the SQLite pool: a header repeated on the second
// page, depth and soil texts, a bar-code column and a photo document of the database,
// on an image and on a PDF page whose cell texts stay texts.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "../elements/element_fixtures.h"
#include "data/databases/database.h"
#include "data/databases/document_item.h"
#include "graphics/document/graphic.h"
#include "graphics/document/graphic_page.h"
#include "graphics/elements/graphic_basic.h"
#include "graphics/elements/text_params.h"
#include "drawing/bar_code_options.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "drawing/palettes.h"
#include "graphics/reports/draw_report.h"
#include "graphics/reports/report.h"
#include "graphics/reports/report_cells.h"
#include "graphics/reports/report_footers.h"
#include "graphics/reports/report_lines.h"
#include "graphics/sections/frames/object_frames.h"
#include "support/borehole_pool.h"
#include "support/gui_test_main.h"
#include "report_pool_fixture.h"
#include "support/reference_drawings.h"
#include "report_drawing_support.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// The drawn part of the page: 1700 x 720 world units.
constexpr qint32 PageW = 1700, PageH = 720;

class ReportDrawing : public TReportPoolTest {
 protected:
  // A photo of the database's own documents: blue above, orange below.
  void StorePhoto() {
    QImage png(40, 20, QImage::Format_RGB32);
    png.fill(qRgb(0, 96, 200));
    for (int y = 10; y < 20; ++y)
      for (int x = 0; x < 40; ++x) png.setPixel(x, y, qRgb(240, 150, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(png.save(&buffer, "PNG"));
    StoreDatabaseDocument(S("photo.png"), S("PNG"), bytes);
  }

  TVClass_ReportCol* AddColumn(TVClass_Report& AReport, const char* AText, const char* ATitle, quint16 AWidth) {
    TVClass_ReportCol* column = AReport.ReportCols()->AddColumn();
    column->GetTextParams()->SetText(S(AText));
    column->GetColParams()->SetColumnTitle(S(ATitle));
    column->GetColParams()->SetColumnWidth(AWidth);
    column->Font()->SetFontSize(10);
    return column;
  }

  // A report of two pages in a frame: three layers, 250 high each, under a header.
  TVClass_DrawReport* AddReport() {
    TVClass_DrawReport* element = AddFrameReport(QRect(0, 0, PageW, 2000), QRect(100, 60, 1500, 600));
    TVClass_Report& report = *element->Report();
    report.ReportCols()->FreeAll();
    AddColumn(report, "$DEPTH$", "Depth", 250)->GetColParams()->SetHorAlign(2);
    AddColumn(report, "$SOIL$", "Soil", 350)->GetColParams()->SetVerAlign(1);
    TVClass_ReportColParams* code = AddColumn(report, "$SOIL$", "Code", 450)->GetColParams();
    code->SetReportColumnType(rpcolt_Picture);
    code->SetPictureType(8);
    code->SetAutoRowHeight(false);
    code->SetMinRowHeight(250);
    code->PictureBarCodeOptions()->SetBarCodeSymbology(Code128);
    code->PictureBarCodeOptions()->SetShowText(false);
    TVClass_ReportColParams* photo = AddColumn(report, "DATABASE", "Photo", 300)->GetColParams();
    photo->SetReportColumnType(rpcolt_Picture);
    photo->SetPictureType(6);
    photo->SetDocumentName(S("photo.png"));
    photo->SetAutoRowHeight(false);
    photo->SetMinRowHeight(250);
    photo->SetVerAlign(1);
    RuleLikeAPrintedTable(*report.ReportLayout());
    TVClass_VReportHeader* header = report.ReportHeader();
    header->SetDrawHeader(true);
    header->SetRepeatHeader(true);
    header->Font()->SetFontSize(10);
    header->Font()->SetFontBold(true);
    header->Lines()->SetStyle(1);
    return element;
  }

  void DrawPage(TVClass_DrawReport& AReport, qint32 APage, TVDeviceContext& DC, const TWO_System& World,
                TVL_DestType ADest = VLDT_Printer) {
    DrawReportPage(AReport, APage, DC, World, RectLTRB(0, 0, PageW, PageH), ADest);
  }

  QImage PageImage(TVClass_DrawReport& AReport, qint32 APage, TVL_DestType ADest = VLDT_Printer) {
    const QSize pixels(qRound(PageW * 96 / 254.0), qRound(PageH * 96 / 254.0));
    TVImageDeviceContext dc(pixels.width(), pixels.height());
    DrawPage(AReport, APage, dc, TWO_System(0, 0, PageW, PageH, 0, 0, pixels.width(), pixels.height(), false, UnFit),
             ADest);
    return dc.TakeImage().convertToFormat(QImage::Format_RGB32);
  }
  static qint64 PixelsOf(const QImage& AImage, QRgb AColour) {
    qint64 n = 0;
    for (int y = 0; y < AImage.height(); ++y)
      for (int x = 0; x < AImage.width(); ++x) n += AImage.pixel(x, y) == AColour;
    return n;
  }

  QString PdfText(TVClass_DrawReport& AReport, qint32 APage) {
    return PdfPageText(QSize(PageW, PageH),
                       [&](TVDeviceContext& DC, const TWO_System& World) { DrawPage(AReport, APage, DC, World); });
  }
};

}  // namespace

TEST_F(ReportDrawing, TwoPagesWithHeaderTextsBarCodesAndAPhoto) {
  StorePhoto();
  TVClass_DrawReport* report = AddReport();
  Request({Id(1)});
  ASSERT_TRUE(report->CalcOK);
  ASSERT_EQ(report->CALC_GetPageCount(), 2);
  for (qint32 page = 1; page <= 2; ++page) {
    const std::string name = "report_page" + std::to_string(page);
    EXPECT_TRUE(MatchesReferenceOnImageAndPdf(
        QSize(PageW, PageH),
        [&](TVDeviceContext& DC, const TWO_System& World) { DrawPage(*report, page, DC, World); }, name.c_str(),
        0.002, 8, 0.03, 48));
  }
  // The texts of each page stay texts; the header is repeated.
  const QStringList first{S("Depth"), S("Soil"), S("Code"), S("Photo"), S("1.50"), S("Sand"), S("4.00"), S("Clay")};
  const QStringList second{S("Depth"), S("Soil"), S("7.00"), S("Gravel")};
  const QString one = PdfText(*report, 1), two = PdfText(*report, 2);
  for (const QString& w : first) EXPECT_TRUE(one.contains(w)) << w.toStdString() << " in:\n" << one.toStdString();
  for (const QString& w : second) EXPECT_TRUE(two.contains(w)) << w.toStdString() << " in:\n" << two.toStdString();
  EXPECT_FALSE(two.contains(S("Sand")));
  // A third page of the graphic shows nothing of a report of two pages.
  qint32 page = 0;
  Graphic->GetGraphicPageClass()->PageInformation().CurrentPage = 3;
  EXPECT_FALSE(report->CheckDrawReport(page));
}

TEST_F(ReportDrawing, FootersAboveAndBelowTheLayersOnTwoPages) {
  StorePhoto();
  TVClass_DrawReport* report = AddReport();
  // Room for the text line above the first two layers.
  report->SetElementRectangle(QRect(100, 40, 1500, 670));
  TVClass_Report& definition = *report->Report();
  for (qint32 c = 1; c < definition.ReportCols()->Count(); ++c)
    definition.ReportCols()->Column(c)->GetColParams()->SetUseInFooter(false);
  TVClass_ReportFooterLine* title = definition.ReportTopFooter()->FooterLines()->AddFooterLine();
  title->SetFooterLineType(trfoolt_text);
  title->SetFooterLineName(S("Layers of the borehole"));
  title->Font()->SetFontSize(10);
  title->Font()->SetFontBold(true);
  for (const auto& [type, name] : {std::pair{trfoolt_count, "Count"}, std::pair{trfoolt_mean, "Mean depth"}}) {
    TVClass_ReportFooterLine* line = definition.ReportBottomFooter()->FooterLines()->AddFooterLine();
    line->SetFooterLineType(type);
    line->SetFooterLineName(S(name));
    // No label cell: the values stand under the depths, the label in a text line would
    // not be beside them.
    line->SetCellJoin(0);
    line->Font()->SetFontSize(10);
    line->Font()->SetSpecialHorAlign(2);
  }
  Request({Id(1)});
  ASSERT_TRUE(report->CalcOK);
  ASSERT_EQ(report->CALC_GetPageCount(), 2);
  for (qint32 page = 1; page <= 2; ++page) {
    const std::string name = "report_footers_page" + std::to_string(page);
    EXPECT_TRUE(MatchesReferenceOnImageAndPdf(
        QSize(PageW, PageH),
        [&](TVDeviceContext& DC, const TWO_System& World) { DrawPage(*report, page, DC, World); }, name.c_str(),
        0.002, 8, 0.03, 48));
  }
  // The text line above the data on the first page, count and mean of the depths
  // below the last layer on the second.
  const QString one = PdfText(*report, 1), two = PdfText(*report, 2);
  for (const QString& w : {S("Layers of the borehole"), S("1.50"), S("Sand")})
    EXPECT_TRUE(one.contains(w)) << w.toStdString() << " in:\n" << one.toStdString();
  for (const QString& w : {S("7.00"), S("Gravel"), S("4.17")})
    EXPECT_TRUE(two.contains(w)) << w.toStdString() << " in:\n" << two.toStdString();
  EXPECT_TRUE(two.contains(QRegularExpression(S("(^|\\s)3(\\s|$)")))) << two.toStdString();
  EXPECT_FALSE(one.contains(S("4.17")));
}

TEST_F(ReportDrawing, APageBeyondTheReportAndAnUncalculatedReport) {
  TVClass_DrawReport* report = AddReport();
  report->SetElementRectangle(QRect(100, 60, 1500, 1200));
  Request({Id(1)});
  ASSERT_TRUE(report->CalcOK);
  ASSERT_EQ(report->CALC_GetPageCount(), 1);
  const QImage first = PageImage(*report, 1);
  const QImage blank = [&] {
    QImage image(first.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
  }();
  EXPECT_NE(first, blank);
  EXPECT_EQ(PageImage(*report, 3), blank) << "page 3 shows nothing of a one-page report";
  report->Report()->ReportLayout()->SetSinglePageContinue(true);
  EXPECT_EQ(PageImage(*report, 3), first) << "a continued one-page report is drawn as on page 1";

  // On the screen an uncalculated report with lines shows a red box, one without lines a
  // magenta one; on the printer nothing.
  report->CalcOK = false;
  EXPECT_GT(PixelsOf(PageImage(*report, 1, VLDT_Screen), qRgb(255, 0, 0)), 100);
  EXPECT_EQ(PageImage(*report, 1), blank);
  report->SetGraphicDrawReport(nullptr);
  EXPECT_GT(PixelsOf(PageImage(*report, 1, VLDT_Screen), qRgb(255, 0, 255)), 100);
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
