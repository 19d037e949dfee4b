// Output of the graphic document: the portal image bytes by image type, bitmaps in
// their pixel formats, one image file per page, PDF documents (pages, sizes,
// producer, texts, rasterised large pages, encryption), metafiles and their
// coordinate divisor, and the Ungenerate text of lines and polylines. The documents
// are made through the graphic's own element factories; a small element that
// writes its name and the page it is drawn on stands in for a text.

#include <gtest/gtest.h>

#include <QtEndian>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include "../elements/element_fixtures.h"
#include "framework/config/paper_sizes.h"
#include "framework/config/vardok_config.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "graphics/document/emf_writer.h"
#include "graphics/document/graphic_output.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/pdf_document.h"
#include "graphics/document/run_protocol.h"
#include "graphics/elements/draw_line.h"
#include "graphics/elements/draw_polyline.h"
#include "graphics/elements/draw_rectangle.h"
#include "drawing/metafile.h"
#include "drawing/palettes.h"
#include "drawing/poly_points.h"
#include "drawing/sign_outline.h"
#include "support/gui_test_main.h"

namespace {

// Writes "<name> <page>" at its position and asks for a number of pages; it may
// fail while drawing.
class TPageTextElement : public TTestElement {
  VARDOK_CLASS(TPageTextElement, TTestElement)

 public:
  // The tests set the page count directly. It reaches the exports through CalcAllDraw, which the
  // tests here call after adding an element of more than one page.
  qint32 CALC_GetPageCount() const override { return Pages; }
  // Draws the base element first and then the text. Since the text carries the active page number,
  // an exported page shows by its content which page was active while it was drawn.
  void IntDrawToDevice(TVDeviceContext* DrawDC, TV_Vardok* ParentClass, const TWO_System& World,
                       TVL_DrawOptions& DrawOpt) override {
    // The failure is raised before anything of this element is drawn. It is a plain
    // std::runtime_error and not an EVardokError, so the test that provokes it expects
    // std::exception.
    if (FailsOnPage == GetGraphActPage()) throw std::runtime_error("drawing failed");
    TTestElement::IntDrawToDevice(DrawDC, ParentClass, World, DrawOpt);
    TDCKeep keep(*DrawDC);
    TDCFont font;
    // A negative height asks for the height of the characters without the internal leading, as in
    // a Windows LOGFONT. 60 page units are 6 mm, because an A4 page is 2100 units wide.
    font.lfHeight = -World.ConWS(60);
    font.lfFaceName = QStringLiteral("Arial");
    DrawDC->SelectFont(font);
    DrawDC->SetBkMode(TRANSPARENT);
    DrawDC->TextOut(World.ConWX(Basic()->XPos()), World.ConWY(Basic()->YPos()),
                    Basic()->ElementName() + QStringLiteral(" %1").arg(GetGraphActPage()));
  }
  qint32 Pages = 1;
  // Pages count from 1, so the default 0 matches no page and the element draws without failing.
  qint32 FailsOnPage = 0;
};

}  // namespace

VARDOK_IMPLEMENT_CLASS(TPageTextElement, TTestElement, 0)

namespace {

// Gives each test its own temporary folder, user registry file and empty graphic. The size checks
// rely on a new graphic having an A4 page of 2100 x 2970 units, so a unit is a tenth of a
// millimetre.
class GraphicOutput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    // The palettes are created before the graphic, and TearDown frees them only after the graphic
    // is gone. Keep this order in both methods.
    CreateGlobalPalettes();
    ASSERT_TRUE(Dir.isValid());
    // Settings written by a test land in the temporary folder, so they neither change the settings
    // of the person running the tests nor reach the next test.
    SetUserRegistryFileName(Dir.filePath(QStringLiteral("registry.ini")));
    Graphic = TVClass_Graphic::CreateRoot();
  }
  void TearDown() override {
    Graphic.reset();
    SetUserRegistryFileName(QString());
    FreeGlobalPalettes();
  }
  TVClass_GraphicObjects* List() const { return Graphic->GetGraphicObjects(); }
  // Takes tenths of a millimetre: 4200 x 2970 is A3 landscape.
  void SetPage(qint32 AWidth, qint32 AHeight) {
    TVClass_PageParams* p = Graphic->GetGraphicPageClass()->GetPageParams();
    p->SetPageSizeX(AWidth);
    p->SetPageSizeY(AHeight);
  }
  // A red rectangle from (200, 300) to (1200, 1300).
  TVClass_DrawRectangle* AddRedRectangle() {
    auto outline = TVClass_SignOutLine::CreateRoot();
    // The colour has red in its lowest byte, so 0x0000FF is pure red and reads back as QColor(255,
    // 0, 0).
    outline->SetSolidSingleColor(0x0000FF);
    return Graphic->OBJECTS_AddRectangle(List(), 200, 300, 1000, 1000, 1, outline.get());
  }
  // The default position lies below the red rectangle, which ends at 1300, so both can stand on
  // one page without covering each other. The returned element can still be changed, for instance
  // to let it fail later.
  TPageTextElement* AddText(const QString& AName, qint32 APages, QPoint APos = QPoint(300, 1600)) {
    auto* e = AddKind<TPageTextElement>(List(), VLOT_DrawText, AName, QRect(APos, QSize(800, 100)));
    e->Pages = APages;
    return e;
  }
  QString Path(const QString& AName) const { return Dir.filePath(AName); }
  // Runs a command line tool and returns what it wrote to standard output; error messages are not
  // part of the result. A tool that cannot be started gives an empty text, so an expected phrase
  // is then missing and the test fails.
  static QString Run(const QString& AProgram, const QStringList& AArgs) {
    QProcess p;
    p.start(AProgram, AArgs);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  // Removes the folder with everything in it when the fixture is destroyed, so the tests leave
  // their output files where they are.
  QTemporaryDir Dir;
  std::unique_ptr<TVClass_Graphic> Graphic;
};

// The format is recognised from the bytes themselves. Bytes that cannot be decoded give a null
// image of size 0 x 0, which the size checks of the callers catch.
QImage Decode(const QByteArray& ABytes) {
  QImage image;
  image.loadFromData(ABytes);
  return image;
}

}  // namespace

// ---- Rules of the output ----------------------------------------------------------------------

TEST(GraphicOutputRules, ImageTypesChooseTheirOutputAndMarks) {
  // The tens choose the output: 1x PNG, 2x EMF, 3x none and 41 PDF. Types outside these groups,
  // such as 0, 2 and 99, fall back to JPEG. Among the listed types, those ending in 2 show the
  // no-data mark.
  const struct {
    qint32 Type;
    TImageOutputKind Kind;
    bool NoData;
  } cases[] = {
      {11, TImageOutputKind::PNG, false}, {12, TImageOutputKind::PNG, true},   {21, TImageOutputKind::EMF, false},
      {22, TImageOutputKind::EMF, true},  {31, TImageOutputKind::None, false}, {32, TImageOutputKind::None, true},
      {41, TImageOutputKind::PDF, false}, {2, TImageOutputKind::JPEG, true},   {0, TImageOutputKind::JPEG, false},
      {99, TImageOutputKind::JPEG, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(ImageOutputKindOfType(c.Type), c.Kind) << c.Type;
    EXPECT_EQ(ImageTypeShowsNoData(c.Type), c.NoData) << c.Type;
  }
}

TEST(GraphicOutputRules, CompressionBecomesJpegQuality) {
  // Values from 0 to 100 are taken as they are, both ends included. Values outside this range
  // become 75, so 101 gives 75 and not 100.
  const struct {
    qint32 Compression, Quality;
  } cases[] = {{150, 75}, {-1, 75}, {0, 0}, {100, 100}, {70, 70}, {101, 75}};
  for (const auto& c : cases) EXPECT_EQ(JPEGQualityOfCompression(c.Compression), c.Quality) << c.Compression;
}

TEST(GraphicOutputRules, PagesFromTheSecondOnGetTheirNumberBeforeTheExtension) {
  // Only the last dot of the file name starts the extension: "plan.final.jpg" keeps "plan.final"
  // together. A dot in a folder name does not count, so "/tmp/x.d/plan" gets its number at the
  // very end.
  const struct {
    const char* Name;
    qint32 Page;
    const char* File;
  } cases[] = {{"a.png", 1, "a.png"},
               {"a.png", 2, "a (2).png"},
               {"/tmp/x/plan.final.jpg", 3, "/tmp/x/plan.final (3).jpg"},
               {"/tmp/x.d/plan", 2, "/tmp/x.d/plan (2)"}};
  for (const auto& c : cases) EXPECT_EQ(PageOutputFileName(c.Name, c.Page), c.File) << c.Name << " " << c.Page;
}

TEST(GraphicOutputRules, TheMetafileDivisorKeepsCoordinatesWithin32000) {
  // The rows fit a divisor of the longer side / 32000 + 1 in whole numbers: 31999 gives 1, 32000
  // gives 2 and 70000 gives 3. Both sides are divided by the same number and cut off, so 1000 x
  // 70000 becomes 333 x 23333.
  const struct {
    qint32 W, H, Divisor, MW, MH;
  } cases[] = {{2100, 2970, 1, 2100, 2970},
               {40000, 1000, 2, 20000, 500},
               {31999, 100, 1, 31999, 100},
               {32000, 100, 2, 16000, 50},
               {1000, 70000, 3, 333, 23333}};
  for (const auto& c : cases) {
    qint32 d = 0, w = 0, h = 0;
    MetaFileSize(c.W, c.H, d, w, h);
    EXPECT_EQ(d, c.Divisor) << c.W << " x " << c.H;
    EXPECT_EQ(w, c.MW);
    EXPECT_EQ(h, c.MH);
  }
}

// ---- Portal image bytes -----------------------------------------------------------------------

TEST_F(GraphicOutput, AnA4PageGivesA707By1000PngWithItsDensityAndWhiteTransparent) {
  AddRedRectangle();
  qint32 pages = 0;
  // The 1000 is the height in pixels; the width follows from the page: 1000 * 2100 / 2970 = 707.
  // The last argument receives the number of pages.
  const QByteArray png = Graphic->GetImageData(QString(), 11, 1000, 70, 1, pages);
  EXPECT_EQ(pages, 1);
  ASSERT_TRUE(png.startsWith("\x89PNG"));
  const QImage image = Decode(png);
  ASSERT_EQ(image.size(), QSize(707, 1000));
  // 1000 pixels on 0.297 m are 3367 per metre, and 707 on 0.21 m round to the same value.
  EXPECT_EQ(image.dotsPerMeterX(), 3367);
  EXPECT_EQ(image.dotsPerMeterY(), 3367);
  // Pixel (5, 5) is bare paper, since the rectangle starts at about pixel 67 from the left.
  EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0) << "white paper is transparent";
  // The rectangle's middle: page (700, 800) at 707 / 2100 pixels per unit.
  const QRgb inside = image.pixel(qRound(700 * 707 / 2100.0), qRound(800 * 1000 / 2970.0));
  EXPECT_EQ(qAlpha(inside), 255);
  EXPECT_EQ(qRed(inside), 255);
  EXPECT_EQ(qGreen(inside), 0);
}

TEST_F(GraphicOutput, AnEmfImageWithNothingSelectedIsTheWholeAskedPage) {
  AddRedRectangle();
  qint32 pages = 0;
  for (const qint32 type : {21, 22}) {
    const QByteArray emf = Graphic->GetImageData(QString(), type, 1000, 70, 1, pages);
    // An enhanced metafile: the header record (type 1) with the " EMF" signature at 40.
    ASSERT_GT(emf.size(), 88) << type;
    EXPECT_EQ(quint8(emf[0]), 1) << type;
    // The bytes 40 to 43 hold the signature of an enhanced metafile.
    EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF")) << type;
    // Its frame (1/100 mm, bytes 24..39) is the A4 page.
    const auto at = [&emf](int AOffset) { return qFromLittleEndian<qint32>(emf.constData() + AOffset); };
    // The frame stores left, top, right and bottom as four 32-bit numbers, so the width is the
    // value at 32 minus the one at 24. 210 mm are 21000 hundredths, and the tolerance of 100 is 1
    // mm for rounding to device pixels.
    EXPECT_NEAR(at(32) - at(24), 21000, 100) << type;
    EXPECT_NEAR(at(36) - at(28), 29700, 100) << type;
  }
}

TEST_F(GraphicOutput, NoImageTypesGiveEmptyBytesAndThePdfTypeAllPages) {
  AddText(QStringLiteral("paged"), 3);
  Graphic->CalcAllDraw();
  qint32 pages = 0;
  EXPECT_TRUE(Graphic->GetImageData(QString(), 31, 1000, 70, 1, pages).isEmpty());
  // The page count is filled in even when the type yields no image bytes.
  EXPECT_EQ(pages, 3);
  EXPECT_TRUE(Graphic->GetImageData(QString(), 32, 1000, 70, 2, pages).isEmpty());
  const QByteArray pdf = Graphic->GetImageData(QString(), 41, 1000, 70, 2, pages);
  ASSERT_TRUE(pdf.startsWith("%PDF"));
  const QString file = Path(QStringLiteral("all.pdf"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(pdf);
  // The file is closed before pdfinfo runs, so that the buffered bytes are on disk when the other
  // process reads them.
  f.close();
  EXPECT_TRUE(Run(QStringLiteral("pdfinfo"), {file}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))))
      << "every page, whatever page was asked for";
}

TEST_F(GraphicOutput, JpegQualityFollowsTheCompressionAndTheImageGoesToTheOutputFile) {
  AddRedRectangle();
  AddText(QStringLiteral("quality"), 1);
  qint32 pages = 0;
  const QByteArray q150 = Graphic->GetImageData(QString(), 1, 500, 150, 1, pages);
  const QByteArray q75 = Graphic->GetImageData(QString(), 1, 500, 75, 1, pages);
  const QByteArray q0 = Graphic->GetImageData(QString(), 1, 500, 0, 1, pages);
  // FF D8 is the start marker of a JPEG stream.
  ASSERT_TRUE(q150.startsWith("\xFF\xD8"));
  EXPECT_EQ(q150, q75) << "a compression above 100 is quality 75";
  // Comparing with quality 0 shows that the compression reaches the encoder; without it, the
  // equality above could also come from a value that is ignored.
  EXPECT_NE(q0, q75);
  EXPECT_LT(q0.size(), q75.size());
  // 500 * 2100 / 2970 = 353.5, rounded to 354.
  EXPECT_EQ(Decode(q75).size(), QSize(354, 500));

  const QString out = Path(QStringLiteral("image.jpg"));
  // With a file name the image is written to the file and also returned, and both must be the same
  // bytes.
  const QByteArray bytes = Graphic->GetImageData(out, 1, 500, 75, 1, pages);
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), bytes);
  EXPECT_THROW(Graphic->GetImageData(Path(QStringLiteral("missing/folder/image.jpg")), 1, 500, 75, 1, pages),
               EVardokError)
      << "an output file that cannot be written is an error";
}

TEST_F(GraphicOutput, EmfImagesHoldThePageAtTheReferenceResolution) {
  // With a selected element the picture covers the selection and no longer the whole page.
  AddRedRectangle()->Basic()->SetSelected(true);
  qint32 pages = 0;
  const QByteArray emf = Graphic->GetImageData(QString(), 21, 1000, 70, 1, pages);
  ASSERT_GE(emf.size(), 108);
  EXPECT_EQ(qFromLittleEndian<quint32>(emf.constData()), 1u) << "a header record first";
  EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
  // Played back, the red rectangle is where it was drawn.
  TVardokMetafile metafile;
  TVardokStream stream(emf);
  metafile.LoadFromStream(stream);
  ASSERT_FALSE(metafile.IsEmpty());
  TVImageDeviceContext dc(metafile.Width(), metafile.Height());
  metafile.StretchDraw(dc.Painter(), QRect(0, 0, metafile.Width(), metafile.Height()));
  const QImage played = dc.TakeImage();
  // The centre tells the two extents apart: the middle of the whole page is at 1485, below the
  // rectangle's end at 1300, and would not be red.
  const QColor inside = played.pixelColor(played.width() / 2, played.height() / 2);
  EXPECT_EQ(inside, QColor(255, 0, 0)) << "selection extent: the rectangle fills the picture";

  // The whole page with a text: its letters are written as their outlines.
  AddText(QStringLiteral("Outlined"), 1, QPoint(300, 2000));
  TVardokStream page(Graphic->GetMetaFile(CrMO_DrawAll | CrMO_UsePageExtend));
  TVardokMetafile whole;
  whole.LoadFromStream(page);
  ASSERT_FALSE(whole.IsEmpty());
  // 5080 page units are 508 mm or 20 inches, so 1920 pixels over them are 96 per inch. The A4 page
  // becomes 794 x 1123 pixels.
  EXPECT_EQ(QSize(whole.Width(), whole.Height()), QSize(qRound(2100 * 1920 / 5080.0), qRound(2970 * 1920 / 5080.0)));
  TVImageDeviceContext pageDC(whole.Width(), whole.Height());
  whole.StretchDraw(pageDC.Painter(), QRect(0, 0, whole.Width(), whole.Height()));
  const QImage drawn = pageDC.TakeImage();
  // Counts dark pixels in a band around the text, about x 113 to 340 and y 752 to 786. The band
  // must stay clear of the rectangle, because pure red has a qGray of 87 and would count as dark
  // too.
  qint32 dark = 0;
  for (qint32 y = qRound(1990 * 1920 / 5080.0); y < qRound(2080 * 1920 / 5080.0); ++y)
    for (qint32 x = qRound(300 * 1920 / 5080.0); x < qRound(900 * 1920 / 5080.0); ++x)
      if (qGray(drawn.pixel(x, y)) < 100) ++dark;
  EXPECT_GT(dark, 50) << "the text is drawn";
  EXPECT_EQ(drawn.pixelColor(qRound(700 * 1920 / 5080.0), qRound(800 * 1920 / 5080.0)), QColor(255, 0, 0));
  EXPECT_EQ(drawn.pixelColor(5, 5), QColor(255, 255, 255));
}

TEST_F(GraphicOutput, MetafilesOfWidePagesAreDividedAndAnEmptySelectionGivesNone) {
  SetPage(40000, 1000);
  AddRedRectangle();
  EXPECT_TRUE(Graphic->GetMetaFile(CrMO_DrawAll).isEmpty()) << "nothing is selected";
  const QByteArray emf = Graphic->GetMetaFile(CrMO_DrawAll | CrMO_UsePageExtend);
  ASSERT_GE(emf.size(), 108);
  // Bounds right and bottom: the page divided by 2 in pixels of the reference device.
  EXPECT_EQ(qFromLittleEndian<qint32>(emf.constData() + 16) + 1, qRound(20000 * 1920 / 5080.0));
  // Bounds are inclusive, hence the + 1: a height of 1000 divided by 2 is 500 units, which are 189
  // pixels, so the stored bottom is 188.
  EXPECT_EQ(qFromLittleEndian<qint32>(emf.constData() + 20) + 1, qRound(500 * 1920 / 5080.0));
  EXPECT_EQ(qFromLittleEndian<quint32>(emf.constData() + 48), quint32(emf.size())) << "the header counts the bytes";

  const QString file = Path(QStringLiteral("page.emf"));
  // Selects an element first, since a metafile of the selection has no content while nothing is
  // selected.
  Graphic->GetObjectAs<TVClass_GraphicObjects>(6)->Element(0)->Basic()->SetSelected(true);
  Graphic->WriteToEMF(file);
  EXPECT_TRUE(QFileInfo(file).size() > 108);
}

// ---- Bitmaps and files per page ---------------------------------------------------------------

TEST_F(GraphicOutput, BitmapsTakeThePixelFormatOfTheirCode) {
  AddRedRectangle();
  // Code 9 stands for codes without a format of their own, which give 32 bits like code 4.
  const struct {
    qint32 Code;
    qint32 Depth;
  } cases[] = {{0, 1}, {1, 8}, {2, 8}, {3, 16}, {4, 32}, {5, 32}, {9, 32}};
  for (const auto& c : cases) {
    const QImage bitmap = Graphic->CreateBitmap(Graphic->GetFullPageRect(), 210, 297, c.Code, 1, false, VLDT_Printer);
    EXPECT_EQ(bitmap.size(), QSize(210, 297)) << c.Code;
    EXPECT_EQ(bitmap.depth(), c.Depth) << c.Code;
  }
  // Code 1 is limited to 16 colours but still has a depth of 8, because QImage has no format with
  // 4 bits per pixel.
  EXPECT_EQ(Graphic->CreateBitmap(Graphic->GetFullPageRect(), 210, 297, 1, 1, false, VLDT_Printer).colorCount() <= 16,
            true);
  // Codes 4 and 5 share their depth, so the alpha channel has to be checked separately.
  EXPECT_EQ(Graphic->CreateBitmap(Graphic->GetFullPageRect(), 210, 297, 5, 1, false, VLDT_Printer).hasAlphaChannel(),
            true);
  // The short form takes the height alone: 600 * 2100 / 2970 = 424.
  EXPECT_EQ(Graphic->CreateBitmap(600).size(), QSize(424, 600));
  EXPECT_THROW(Graphic->CreateBitmap(Graphic->GetFullPageRect(), 0, 10, 4, 1, false, VLDT_Printer), EVardokError);
}

TEST_F(GraphicOutput, EveryPageGoesToItsOwnFileAndTheActivePageComesBack) {
  AddText(QStringLiteral("paged"), 3);
  Graphic->CalcAllDraw();
  // Page 2 is neither the first nor the last page, so an export that leaves the active page at
  // either end is noticed.
  Graphic->SetActiveGraphPage(2);
  const QString file = Path(QStringLiteral("a.png"));
  Graphic->WriteToPNG(file);
  EXPECT_EQ(Graphic->GetActiveGraphPage(), 2);
  QStringList names;
  for (const QFileInfo& f : QDir(Dir.path()).entryInfoList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
    names << f.fileName();
  // The space sorts before the dot, so the numbered files come ahead of the first page's "a.png".
  EXPECT_EQ(names, QStringList({"a (2).png", "a (3).png", "a.png"}));
  const QImage first(file), second(Path(QStringLiteral("a (2).png")));
  EXPECT_EQ(first.size(), QSize(707, 1000));
  EXPECT_NE(first, second) << "each file shows its own page";

  Graphic->WriteToJPG(Path(QStringLiteral("b.jpg")));
  Graphic->WriteToBMP(Path(QStringLiteral("c.bmp")));
  for (const char* name : {"b.jpg", "b (2).jpg", "b (3).jpg", "c.bmp", "c (2).bmp", "c (3).bmp"})
    EXPECT_EQ(QImageReader(Path(QString::fromLatin1(name))).size(), QSize(707, 1000)) << name;
}

// ---- PDF --------------------------------------------------------------------------------------

TEST_F(GraphicOutput, APdfOfTwoA4PagesHoldsBothPagesTheirTextsAndTheProducer) {
  AddRedRectangle();
  AddText(QStringLiteral("Borehole"), 2);
  Graphic->CalcAllDraw();
  Graphic->SetActiveGraphPage(2);
  const QString file = Path(QStringLiteral("two.pdf"));
  Graphic->WriteToPDF(file);
  EXPECT_EQ(Graphic->GetActiveGraphPage(), 2);
  // With a page range pdfinfo prints one size line per page, which the count of 2 below relies on.
  const QString info = Run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                       QStringLiteral("2"), file});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Producer:\\s+Vardok\\n")))) << info.toStdString();
  // 210 x 297 mm are 595.28 x 841.89 points; the pattern accepts the exact values and the rounded
  // ones.
  EXPECT_EQ(info.count(QRegularExpression(QStringLiteral("Page +\\d size: +595(\\.\\d+)? x 84[12](\\.\\d+)? pts"))), 2)
      << info.toStdString();
  // The "-" sends the text to standard output, where Run collects it. Finding the words also shows
  // that they were written as text and not as a picture.
  const QString text = Run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
  EXPECT_TRUE(text.contains(QStringLiteral("Borehole 1"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Borehole 2"))) << text.toStdString();

  TVardokStream stream;
  Graphic->WriteToPDFStream(stream);
  EXPECT_TRUE(stream.Data().startsWith("%PDF"));
}

TEST_F(GraphicOutput, LargePagesAreRasterisedByOrientationAndPictures) {
  TVardokSynPDFDocument doc;
  // Up to A4 a page stays vector in both orientations, even with pictures. A larger landscape page
  // is rasterised in any case, as 298 x 210 shows, and a larger portrait page only when it holds
  // pictures: 297 x 420 without them stays vector.
  const struct {
    QSize MM;
    bool Pictures, Rasterised;
  } cases[] = {{{210, 297}, true, false},  {{297, 210}, true, false},  {{297, 420}, false, false},
               {{297, 420}, true, true},   {{420, 297}, false, true},  {{420, 297}, true, true},
               {{211, 297}, true, true},   {{298, 210}, false, true}};
  for (const auto& c : cases)
    EXPECT_EQ(doc.PageIsRasterised(c.MM, c.Pictures), c.Rasterised) << c.MM.width() << " x " << c.MM.height();
  // The flag overrides the size rule, so even an A4 page without pictures is rasterised.
  doc.FAsImage = true;
  EXPECT_TRUE(doc.PageIsRasterised(QSize(210, 297), false));

  // A3 landscape: rasterised, its text is no longer text; A3 portrait without pictures stays vector.
  for (const bool landscape : {true, false}) {
    SetPage(landscape ? 4200 : 2970, landscape ? 2970 : 4200);
    // Drops the text of the previous round, which would otherwise be drawn a second time on the
    // new page size.
    List()->FreeAll();
    AddText(QStringLiteral("Sheet"), 1);
    TVardokSynPDFDocument pdf;
    // Starting from 5, a graphic of one page returns 6.
    EXPECT_EQ(Graphic->AttachToPDFDocument(pdf, 5, true), 6);
    EXPECT_FALSE(pdf.FIsOpen);
    EXPECT_EQ(pdf.RasterisedPages, landscape ? 1 : 0);
    const QString file = Path(landscape ? QStringLiteral("landscape.pdf") : QStringLiteral("portrait.pdf"));
    pdf.ExportToFile(file);
    const QString text = Run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    EXPECT_EQ(text.contains(QStringLiteral("Sheet 1")), !landscape) << text.toStdString();
    const QString info = Run(QStringLiteral("pdfinfo"), {file});
    // 420 mm are 1190.55 points and 297 mm are 841.89, which the page box holds as whole points.
    EXPECT_TRUE(info.contains(landscape ? QStringLiteral("1191 x 842 pts") : QStringLiteral("842 x 1191 pts")))
        << info.toStdString();
  }
}

TEST_F(GraphicOutput, APagePictureWithoutRoomIsTriedOnceAtHalfSize) {
  SetPage(4200, 2970);
  AddText(QStringLiteral("Sheet"), 1);
  // A3 landscape at 150 pixels per inch is 2480 x 1754, about 4.35 million pixels. A limit of
  // 2000000 refuses that but admits half of each side, 1240 x 877 or about 1.09 million. A limit
  // of 1000000 refuses both, and the export fails. The blanks in the texts follow the
  // right-aligned columns of pdfimages.
  const struct {
    qint64 MaxPixels;
    const char* Size;  // of the page picture, empty when none could be made
  } cases[] = {{kMaxBitmapPixels, "2480  1754"}, {2000000, "1240   877"}, {1000000, ""}};
  for (const auto& c : cases) {
    TVardokSynPDFDocument pdf;
    pdf.MaxRasterPixels = c.MaxPixels;
    if (!*c.Size) {
      EXPECT_THROW(Graphic->AttachToPDFDocument(pdf, 1, true), EVardokError);
      EXPECT_FALSE(pdf.FIsOpen) << "closed after the failure too";
      continue;
    }
    Graphic->AttachToPDFDocument(pdf, 1, true);
    const QString file = Path(QStringLiteral("raster.pdf"));
    pdf.ExportToFile(file);
    const QString images = Run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    EXPECT_TRUE(images.contains(QString::fromLatin1(c.Size))) << images.toStdString();
  }
}

TEST_F(GraphicOutput, EncryptedPdfsUseTheUsersPasswordAndTheConfiguredOwnerPassword) {
  CreateVardokConfig(Dir.path() + QStringLiteral("/"));
  // The folder has to exist before the export, because the owner password file is created in it.
  QDir().mkpath(VardokConfig->ConfigSystem()->ConfigFolder());
  // WriteToPDF takes no settings as arguments; author, encryption and password come from the user
  // registry, so they are written before the call.
  RegWriteString(QStringLiteral("UserSettings\\"), QStringLiteral("PDFSettings"), QStringLiteral("Author"),
                 QStringLiteral("Site office"));
  RegWriteBool(QStringLiteral("UserSettings\\"), QStringLiteral("PDFSettings"), QStringLiteral("UseEncryption"), true);
  RegWriteString(QStringLiteral("UserSettings\\"), QStringLiteral("PDFSettings"), QStringLiteral("EncryptionPassword"),
                 QStringLiteral("reader"));
  AddText(QStringLiteral("Secret"), 1);
  const QString file = Path(QStringLiteral("locked.pdf"));
  Graphic->WriteToPDF(file);

  const QString ownerFile = VardokConfig->ConfigSystem()->ConfigFolder() + QStringLiteral("PDFOwnerPassword");
  ASSERT_TRUE(QFileInfo(ownerFile).isFile()) << "the owner password is a setting of the installation";
  const QFileDevice::Permissions mode = QFileInfo(ownerFile).permissions();
  EXPECT_TRUE(mode & QFileDevice::ReadOwner);
  // The mask joins four permissions, so a single one of them set for the group or for others fails
  // the check.
  EXPECT_FALSE(mode & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                       QFileDevice::WriteOther))
      << "readable by its owner only";
  const QString owner = PDFOwnerPassword();
  EXPECT_GE(owner.size(), 20);
  // The password must stay the same between calls, or documents encrypted earlier could no longer
  // be opened with it.
  EXPECT_EQ(PDFOwnerPassword(), owner) << "made once, then read";

  const QString locked = Run(QStringLiteral("pdfinfo"), {file});
  EXPECT_FALSE(locked.contains(QStringLiteral("Producer"))) << "nothing is readable without a password";
  const QString asUser = Run(QStringLiteral("pdfinfo"), {QStringLiteral("-upw"), QStringLiteral("reader"), file});
  EXPECT_TRUE(asUser.contains(QRegularExpression(QStringLiteral("Encrypted:\\s+yes")))) << asUser.toStdString();
  EXPECT_TRUE(asUser.contains(QRegularExpression(QStringLiteral("Author:\\s+Site office")))) << asUser.toStdString();
  // The owner password opens the document on its own, without the user password.
  const QString asOwner = Run(QStringLiteral("pdftotext"), {QStringLiteral("-opw"), owner, file, QStringLiteral("-")});
  EXPECT_TRUE(asOwner.contains(QStringLiteral("Secret 1")));
  // Pairs with CreateVardokConfig above, so later tests do not run with a configuration whose
  // folder is about to be removed.
  FreeVardokConfig();
}

TEST_F(GraphicOutput, AFailedPdfLeavesTheFormerFileAndTheActivePage) {
  AddText(QStringLiteral("fine"), 3);
  TPageTextElement* failing = AddText(QStringLiteral("bad"), 3, QPoint(300, 2000));
  Graphic->CalcAllDraw();
  const QString file = Path(QStringLiteral("kept.pdf"));
  // The first export succeeds because no failing page is set yet, and it gives the file whose
  // bytes are compared later.
  Graphic->WriteToPDF(file);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();
  Graphic->SetActiveGraphPage(3);
  // Page 2 fails after page 1 has been drawn, so the error comes in the middle of the document.
  // The active page 3 differs from the failing one, which makes a missing restore visible.
  failing->FailsOnPage = 2;
  EXPECT_THROW(Graphic->WriteToPDF(file), std::exception);
  EXPECT_EQ(Graphic->GetActiveGraphPage(), 3);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before) << "the file is replaced only by a whole document";
  // The pattern would also find a partial file left beside the target under a similar name.
  EXPECT_EQ(QDir(Dir.path()).entryList({QStringLiteral("kept*")}, QDir::Files), QStringList({"kept.pdf"}));
}

// ---- Ungenerate -------------------------------------------------------------------------------

TEST_F(GraphicOutput, UngenerateWritesLinesAndPolylinesInWorldOrPageCoordinates) {
  // Page position and size come first: from (100, 200) with 300 x 50 the line ends at (400, 250).
  // The world values set below are independent of them: from (1.5, 2.5) with 3 and -1 it ends at
  // (4.5, 1.5).
  TVClass_DrawLine* line = Graphic->OBJECTS_AddLine(List(), 100, 200, 300, 50, 1, nullptr);
  line->Basic()->SetRXPos(1.5);
  line->Basic()->SetRYPos(2.5);
  line->Basic()->SetRXWide(3);
  line->Basic()->SetRYWide(-1);
  auto* poly = List()->AddClassToCollection<TVClass_DrawPolyLine>();
  poly->Basic()->SetLayer(1);
  // Each point takes its page coordinates first and its world coordinates after them.
  poly->PolyPoints()->AddPoint(10, 20, 0.5, 0.25);
  poly->PolyPoints()->AddPoint(30, 40, 1, 2);
  poly->PolyPoints()->AddPoint(50, 20, 3, 4);
  poly->SetExtention();
  // The rectangle is neither a line nor a polyline and must leave no trace in the expected text.
  AddRedRectangle();
  Graphic->CalcAllDraw();

  TVL_DrawOptions options;
  InitDrawOptions(1, options);
  options.OutDest = VLDT_Printer;
  const QString file = Path(QStringLiteral("lines.gen"));
  for (const bool world : {true, false}) {
    // Switches between the world and the page coordinates of the same elements; the second round
    // replaces the file of the first.
    options.UsePrj = world;
    EXPECT_EQ(Graphic->Ungenerate(options, nullptr, false, false, file), QString());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    // Each element has a running number, its points with five decimals and its own END. One more
    // END closes the file, and lines end with CR LF.
    const QString expected =
        world ? QStringLiteral("1\r\n1.50000 2.50000\r\n4.50000 1.50000\r\nEND\r\n"
                               "2\r\n0.50000 0.25000\r\n1.00000 2.00000\r\n3.00000 4.00000\r\nEND\r\nEND\r\n")
              : QStringLiteral("1\r\n100.00000 200.00000\r\n400.00000 250.00000\r\nEND\r\n"
                               "2\r\n10.00000 20.00000\r\n30.00000 40.00000\r\n50.00000 20.00000\r\nEND\r\nEND\r\n");
    EXPECT_EQ(text, expected) << (world ? "world" : "page");
  }
}

TEST_F(GraphicOutput, TheThreeDimensionalUngenerateTellsItsFailureInTheProtocolAndRaisesIt) {
  Graphic->OBJECTS_AddLine(List(), 100, 200, 300, 50, 1, nullptr);
  TVL_DrawOptions options;
  InitDrawOptions(1, options);
  TPTO_Protokoll protocol;
  const QString file = Path(QStringLiteral("section.gen"));
  EXPECT_THROW(Graphic->Ungenerate(options, &protocol, true, false, file), EVardokError);
  ASSERT_EQ(protocol.GetCount(), 1);
  EXPECT_FALSE(protocol.Lines().first().isEmpty());
  // The protocol is also saved beside the export, under the same base name with the extension LOG.
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("section.LOG"))).isFile());
  // The other flag, set on its own, has to raise the error as well.
  EXPECT_THROW(Graphic->Ungenerate(options, &protocol, false, true, file), EVardokError);
  EXPECT_FALSE(QFileInfo(file).exists()) << "no export was written";
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
