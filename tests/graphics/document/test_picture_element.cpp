// Pictures of layout pages: the picture tree preparing and drawing its stored bytes
// once, and the picture element choosing, loading and marking its picture.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "core/vardok_error.h"
#include "graphics/document/draw_picture.h"
#include "graphics/document/graphic_page.h"
#include "graphics/document/picture.h"
#include "graphics/document/draw_var_text.h"
#include "graphics/elements/text_params.h"
#include "drawing/bar_code_options.h"
#include "drawing/font.h"
#include "drawing/palettes.h"
#include "drawing/sign_outline.h"
#include "graphics/elements/element_fixtures.h"
#include "support/emf_builder.h"
#include "support/gui_test_main.h"
#include "support/reference_drawings.h"

// A document of a picture's document list: its name is what the list shows.
class TTestDocument : public TV_Vardok {
  VARDOK_CLASS(TTestDocument, TV_Vardok)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    // Property number 1 has to agree here, in the class table below and in the GetPVString and
    // SetPVString calls, since the name is reached by that number.
    InitProperty<TV_PropertyString>(1);
  }
  QString GetUserClassName() const override { return GetPVString(1); }
};
VARDOK_IMPLEMENT_CLASS(TTestDocument, TV_Vardok, 0, {1, "Name", "TV_PropertyString"})

namespace {

// Each test gets its own temporary folder, which is also the folder searched for named pictures.
class Pictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    SetPictureSearchFolders({Dir.path()});
  }
  // The search folders are global; clearing them keeps later tests from looking in a folder that
  // is deleted with this fixture.
  void TearDown() override { SetPictureSearchFolders({}); }

  QString WritePng(const QString& AName, QSize ASize, QRgb AColour = qRgb(0, 128, 255)) {
    QImage image(ASize, QImage::Format_RGB32);
    image.fill(AColour);
    const QString path = Dir.filePath(AName);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
  }
  QString WriteBytes(const QString& AName, const QByteArray& ABytes) {
    // The file closes when f goes out of scope, so the bytes are on disk before the caller uses
    // the returned path.
    const QString path = Dir.filePath(AName);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
    return path;
  }
  QString WriteEmf(const QString& AName) {
    // Two rectangles of different colours fill the left and right halves of a 200 x 100 drawing.
    return WriteBytes(AName, TEmfBuilder(200, 100).Rect(0, 0, 100, 100, 0x0000FF).Rect(100, 0, 200, 100, 0x00FF00).Bytes());
  }

  QTemporaryDir Dir;
};

// Pixels of the colour (0x00BBGGRR) in the image.
qint32 CountColour(const QImage& AImage, quint32 AColour) {
  // The byte order is turned round for Qt: 0x000000FF has 255 in its lowest byte and becomes pure
  // red. The comparison masks out alpha, which may differ between image formats.
  const QRgb wanted = qRgb(AColour & 0xFF, (AColour >> 8) & 0xFF, (AColour >> 16) & 0xFF);
  qint32 n = 0;
  for (qint32 y = 0; y < AImage.height(); ++y)
    for (qint32 x = 0; x < AImage.width(); ++x)
      if ((AImage.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF)) ++n;
  return n;
}

// A page of 1000 x 1000 world units drawn on 200 x 200 pixels.
QImage DrawElement(TVClass_GraphicElementar& AElement, TVL_DestType ADest = VLDT_Screen, TV_Vardok* AParent = nullptr) {
  TVImageDeviceContext dc(200, 200);
  // Five world units fall on one pixel, so an element at 100, 100 with sides of 800 covers pixels
  // 20 to 180 in both directions.
  const TWO_System world(0, 0, 1000, 1000, 0, 0, 200, 200, false, UnFit);
  TVL_DrawOptions options;
  InitDrawOptions(1, options);
  // Set after InitDrawOptions has filled in the defaults, so that the requested destination is the
  // one that counts.
  options.OutDest = ADest;
  AElement.DrawToDevice(&dc, AParent, world, options);
  return dc.TakeImage();
}

TVClass_DrawPicture* AddPicture(TVClass_Graphic& AGraphic, const QRect& ARect) {
  return AddKind<TVClass_DrawPicture>(AGraphic.GetGraphicObjects(), VLOT_DrawPicture, QStringLiteral("picture"), ARect);
}

}  // namespace

// ---- The picture tree --------------------------------------------------------------------------------

TEST_F(Pictures, PreparedObjectIsKeptUntilTheKindChanges) {
  auto picture = TVClass_Picture::CreateRoot();
  TVClass_PictureDataSource* s = picture->PictureDataSource();
  s->NewPictureFromFile(WriteEmf(QStringLiteral("plan.emf")));
  EXPECT_EQ(s->PictureType(), gpt_metafile);
  picture->PreparePicture();
  const TVardokMetafile* first = s->PreparedMetafile.get();
  ASSERT_NE(first, nullptr);
  // A second call must keep the same object; comparing the pointers shows that the metafile was
  // not built again.
  picture->PreparePicture();
  EXPECT_EQ(s->PreparedMetafile.get(), first);

  s->NewPictureFromFile(WritePng(QStringLiteral("photo.png"), QSize(20, 10)));
  EXPECT_EQ(s->PictureType(), gpt_mcm);
  EXPECT_EQ(s->PictureSubType(), gifmt_png);
  // The old metafile has to be gone once the new kind is prepared, otherwise the picture would
  // hold two prepared forms at once.
  picture->PreparePicture();
  EXPECT_EQ(s->PreparedMetafile, nullptr);
  ASSERT_NE(s->GetMCMImage(), nullptr);
  qint32 w = 0, h = 0;
  EXPECT_TRUE(s->GetImageSize(w, h));
  EXPECT_EQ(QSize(w, h), QSize(20, 10));
  EXPECT_EQ(s->GetSaveFileExtention(), QStringLiteral(".PNG"));

  // A graphic file (extension in lower case) becomes a nested graphic document.
  const QString vgf = Dir.filePath(QStringLiteral("inset.vgf"));
  // The temporary graphic lives until the end of this statement, long enough to write an empty
  // document to the file.
  TVClass_Graphic::CreateRoot()->SaveVardokClassToFile(vgf);
  s->NewPictureFromFile(vgf);
  EXPECT_EQ(s->PictureType(), gpt_vardok);
  picture->PreparePicture();
  EXPECT_TRUE(s->IsVardokGraphic());
  EXPECT_EQ(s->GetMCMImage(), nullptr);
  EXPECT_EQ(s->GetSaveFileExtention(), QStringLiteral(".VGF"));
}

TEST_F(Pictures, StoredTreesKeepThePictureAndItsSettings) {
  auto picture = TVClass_Picture::CreateRoot();
  TVClass_PictureDataSource* s = picture->PictureDataSource();
  s->NewPictureFromFile(WritePng(QStringLiteral("photo.png"), QSize(6, 3)));
  s->SetPictureSourceMacro(QStringLiteral("$PHOTO$"));
  s->SetShowSingleDocOnEveryPage(false);
  picture->PictureDrawOptions()->SetKeepAspect(false);
  // The angle is set in tenths of a degree, while the renderer gets whole degrees: 1800 becomes
  // 180.
  picture->PictureBarCodeOptions()->SetRotationAngle(1800);
  picture->VLPortalLink()->SetMFrameObjIndex(3);
  // Writes the tree out and reads it into a new one, so the checks below see what was stored and
  // not the objects set above.
  auto loaded = Reloaded(*picture);
  TVClass_PictureDataSource* l = loaded->PictureDataSource();
  EXPECT_EQ(l->PictureType(), gpt_mcm);
  EXPECT_EQ(l->PictureSubType(), gifmt_png);
  EXPECT_EQ(l->PictureData()->Data(), s->PictureData()->Data());
  EXPECT_EQ(l->PictureSourceMacro(), QStringLiteral("$PHOTO$"));
  EXPECT_FALSE(l->ShowSingleDocOnEveryPage());
  EXPECT_FALSE(loaded->PictureDrawOptions()->KeepAspect());
  EXPECT_EQ(loaded->PictureBarCodeOptions()->RendererRotation(), 180);
  EXPECT_EQ(loaded->VLPortalLink()->MFrameObjIndex(), 3);
  // The loaded tree prepares its picture from the stored bytes; a width of 6 shows that they still
  // decode.
  loaded->PreparePicture();
  EXPECT_EQ(l->GetMCMImage()->Width(), 6);
}

TEST_F(Pictures, CorruptStoredImageRaisesAndEmptiesThePicture) {
  auto picture = TVClass_Picture::CreateRoot();
  TVClass_PictureDataSource* s = picture->PictureDataSource();
  // The length is given explicitly. The 25 bytes begin like a PNG file but break off from the
  // format after four bytes, so decoding fails.
  TVardokStream junk(QByteArray("\x89PNG not really a picture", 25));
  s->PictureFromStream(junk);
  // Raw bytes bring no file name to tell the format, so the test names it before preparing.
  s->SetPictureSubType(gifmt_png);
  // Taking over the bytes succeeds and the failure appears at preparation. The type then falls
  // back to empty and no half-built object remains.
  EXPECT_THROW(picture->PreparePicture(), EVardokError);
  EXPECT_EQ(s->PictureType(), gpt_empty);
  EXPECT_FALSE(s->HasPreparedObject());
}

TEST_F(Pictures, FilesThatDoNotLoadLeaveThePictureAsItWas) {
  auto picture = TVClass_Picture::CreateRoot();
  TVClass_PictureDataSource* s = picture->PictureDataSource();
  s->NewPictureFromFile(WritePng(QStringLiteral("good.png"), QSize(4, 4)));
  // This copy keeps the old bytes even if the picture's own data is replaced, which makes the
  // later comparison meaningful.
  const QByteArray before = s->PictureData()->Data();
  for (const QString& name : {QStringLiteral("bad.png"), QStringLiteral("bad.emf")}) {
    EXPECT_THROW(s->NewPictureFromFile(WriteBytes(name, QByteArray(64, 'x'))), EVardokError) << name.toStdString();
    // For bad.emf, a type changed before loading had succeeded would show as gpt_metafile here.
    // The bytes and the type have to stay together, or the next preparation would read PNG data as
    // another kind.
    EXPECT_EQ(s->PictureType(), gpt_mcm);
    EXPECT_EQ(s->PictureData()->Data(), before);
  }
}

TEST_F(Pictures, KeepAspectCentresTheImageAndRemembersTheRectangle) {
  auto picture = TVClass_Picture::CreateRoot();
  picture->PictureDataSource()->NewPictureFromFile(WritePng(QStringLiteral("wide.png"), QSize(200, 100)));
  picture->PreparePicture();
  TVImageDeviceContext dc(200, 200);
  const TWO_System world(0, 0, 1000, 1000, 0, 0, 200, 200, false, UnFit);
  TVL_DrawOptions options;
  InitDrawOptions(1, options);
  EXPECT_TRUE(picture->WorldDrawDC(world, &dc, options, QRect(0, 0, 1000, 1000)));
  // The image is twice as wide as high. At the full width of 1000 it is 500 high, and the
  // remaining 500 is split into 250 above and 250 below.
  EXPECT_EQ(picture->LastDrawRectangle, QRect(0, 250, 1000, 500));
  const QImage image = dc.TakeImage();
  // Pixel row 20 is world 100, above the image's top edge at 250, so the background shows. Row 100
  // is world 500, in the middle of the image.
  EXPECT_EQ(image.pixel(100, 20) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(100, 100) & 0xFFFFFF, qRgb(0, 128, 255) & 0xFFFFFF);
}

TEST_F(Pictures, EffectSettingsShowTheirOpacityTheOtherWayRound) {
  auto shadow = TVClass_PictureEffectShadow::CreateRoot();
  EXPECT_EQ(shadow->GUIAlpha(), 55);
  auto transparency = TVClass_PictureEffectTransparency::CreateRoot();
  // The dialog value counts transparency while the stored value counts opacity, so 0 on one side
  // is 255 on the other.
  transparency->SetGUITransparency(0);
  EXPECT_EQ(transparency->Transparency(), 255);
  // A picture never carries effects.
  EXPECT_EQ(TVClass_Picture::CreateRoot()->PictureEffects(), nullptr);
}

// ---- The picture element -----------------------------------------------------------------------------

TEST_F(Pictures, NamedPicturesResolveByExtensionInOrderInsideTheFolders) {
  WritePng(QStringLiteral("plan.png"), QSize(8, 8));
  WritePng(QStringLiteral("photo.png"), QSize(8, 8));
  WriteEmf(QStringLiteral("plan.emf"));
  const QStringList folders{Dir.path()};
  // Both plan.png and plan.emf exist, so the result shows that the metafile extension is tried
  // first.
  EXPECT_EQ(ResolvePictureFileName(QStringLiteral("plan"), folders), Dir.filePath(QStringLiteral("plan.emf")));
  // The extension in the request is dropped and case is ignored, so PHOTO.jpg finds photo.png.
  EXPECT_EQ(ResolvePictureFileName(QStringLiteral("PHOTO.jpg"), folders), Dir.filePath(QStringLiteral("photo.png")));
  EXPECT_EQ(ResolvePictureFileName(QStringLiteral("nothing"), folders), QString());

  // Names from data never reach files outside the folders.
  QTemporaryDir outside;
  QImage(4, 4, QImage::Format_RGB32).save(outside.filePath(QStringLiteral("secret.png")), "PNG");
  // A relative name that climbs out of the folder with parent steps; the file does exist, so an
  // empty result means it was refused and not just missing.
  const QString relative = QDir(Dir.path()).relativeFilePath(outside.filePath(QStringLiteral("secret.png")));
  EXPECT_EQ(ResolvePictureFileName(relative, folders), QString());
  EXPECT_EQ(ResolvePictureFileName(outside.filePath(QStringLiteral("secret.png")), folders), QString());
  // The link lies inside the folder but leads out of it. Comparing the path text alone would
  // accept it, so the real location has to be checked.
  ASSERT_TRUE(QFile::link(outside.path(), Dir.filePath(QStringLiteral("link"))));
  EXPECT_EQ(ResolvePictureFileName(QStringLiteral("link/secret.png"), folders), QString());
  EXPECT_EQ(ResolvePictureFileName(QStringLiteral("plan"), {}), QString());
}

TEST_F(Pictures, TheFileOfTheCurrentPageLoadsOnceAndMissingFilesAreReported) {
  WritePng(QStringLiteral("plan.png"), QSize(8, 8));
  WriteEmf(QStringLiteral("plan.emf"));
  auto graphic = TVClass_Graphic::CreateRoot();
  TVClass_DrawPicture* e = AddPicture(*graphic, QRect(100, 100, 800, 800));
  // The list of documents belonging to the element starts empty; the name of the document for the
  // current page decides which file is loaded.
  e->GraphicADCs.ADCList = TV_Vardok::CreateRoot();
  // A document's user name is the picture name.
  TV_Vardok* documents = e->GraphicADCs.ADCList.get();
  auto add = [&](const QString& AName) {
    documents->AddClassToCollection<TTestDocument>()->SetPVString(1, AName);
  };
  add(QStringLiteral("plan"));
  e->PreparePictureElement();
  EXPECT_EQ(e->GraphicADCs.ActProblem, QString());
  EXPECT_EQ(e->DataSource()->PictureType(), gpt_metafile);
  // The bare document name is remembered, not the resolved path, and is what later calls compare
  // with.
  EXPECT_EQ(e->LastLoadedFile, QStringLiteral("plan"));

  // The same name does not load again: a changed picture on disk stays unseen.
  QFile::remove(Dir.filePath(QStringLiteral("plan.emf")));
  e->PreparePictureElement();
  EXPECT_EQ(e->DataSource()->PictureType(), gpt_metafile);

  // The old document has to go first, otherwise the first page would still belong to "plan".
  documents->FreeAll();
  add(QStringLiteral("missing"));
  e->PreparePictureElement();
  EXPECT_EQ(e->ActProblemMsgID, 2951);
  EXPECT_EQ(e->GraphicADCs.ActProblem, QStringLiteral("No image file with the name 'missing' could be found."));
  TVL_ProblemInfo info;
  // The problem information carries two message numbers, one for the problem and one for the
  // suggested solution.
  e->GetProblemInfo(info);
  EXPECT_EQ(info.TheProblem, 2951);
  EXPECT_EQ(info.TheLoesung, 3164);
  // The missing file is drawn as a red mark; the threshold of 50 pixels allows for changes in its
  // exact shape.
  EXPECT_GT(CountColour(DrawElement(*e), 0x000000FF), 50);
}

TEST_F(Pictures, DocumentsByPage) {
  WritePng(QStringLiteral("one.png"), QSize(8, 8));
  auto graphic = TVClass_Graphic::CreateRoot();
  // The list will hold one document for two pages, which is the case the setting decides.
  graphic->GetGraphicPageClass()->PageInformation().PageCount = 2;
  TVClass_DrawPicture* e = AddPicture(*graphic, QRect(100, 100, 800, 800));
  e->GraphicADCs.ADCList = TV_Vardok::CreateRoot();
  e->GraphicADCs.ADCList->AddClassToCollection<TTestDocument>()->SetPVString(1, QStringLiteral("one"));
  struct Case {
    bool EveryPage;
    qint32 Page;
    qint32 Problem;
  };
  // With the setting on, the single document serves both pages. With it off it belongs to page 1,
  // and page 2 reports problem 1029.
  for (const Case& c : {Case{true, 1, 0}, Case{true, 2, 0}, Case{false, 1, 0}, Case{false, 2, 1029}}) {
    SCOPED_TRACE(testing::Message() << c.EveryPage << " page " << c.Page);
    e->DataSource()->SetShowSingleDocOnEveryPage(c.EveryPage);
    graphic->SetActiveGraphPage(c.Page);
    // Without this reset the name from the previous case would count as loaded already, and the
    // last case would find it still filled in.
    e->LastLoadedFile.clear();
    e->CalcDraw(nullptr);
    EXPECT_EQ(e->ActProblemMsgID, c.Problem);
    EXPECT_EQ(e->LastLoadedFile.isEmpty(), c.Problem != 0);
  }
}

TEST_F(Pictures, ErrorBoxesSayWhyNothingWasDrawn) {
  auto graphic = TVClass_Graphic::CreateRoot();
  struct Case {
    const char* What;
    TGraphPictureType Type;
    QString Name;
    quint32 Colour;
  };
  // The expected colours are 0x00BBGGRR values: blue for the empty picture, magenta for the bar
  // code and red for the list picture.
  const Case cases[] = {{"empty picture", gpt_empty, QString(), 0x00FF0000},
                        {"bar code without text", gpt_BarCode, QString(), 0x00FF00FF},
                        {"layout-list picture not in the list", gpt_Layoutlist, QStringLiteral("logo"), 0x000000FF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The elements share one graphic and one rectangle, but DrawElement draws just the one passed
    // to it, so marks from earlier cases do not mix in.
    TVClass_DrawPicture* e = AddPicture(*graphic, QRect(100, 100, 800, 800));
    e->DataSource()->SetPictureType(c.Type);
    e->DataSource()->SetDataSourceName(c.Name);
    const QImage screen = DrawElement(*e);
    EXPECT_GT(CountColour(screen, c.Colour), 50);
    // Printed output shows no marks, vector exports nothing at all.
    EXPECT_EQ(CountColour(DrawElement(*e, VLDT_Printer), c.Colour), 0);
    // Passing a parent makes the element draw as for a vector export, where a mark would end up as
    // a real object in the result.
    auto group = TV_Vardok::CreateRoot();
    EXPECT_EQ(CountColour(DrawElement(*e, VLDT_Screen, group.get()), c.Colour), 0);
  }
}

TEST_F(Pictures, AGraphicFilePictureDrawsItsPageStretchedOrInItsProportions) {
  // Paired with FreeGlobalPalettes at the end of the test; the drawing in between runs while the
  // palettes exist.
  CreateGlobalPalettes();
  // A page twice as high as wide: red over its upper half, blue over its lower half.
  auto inset = TVClass_Graphic::CreateRoot();
  inset->GetGraphicPageClass()->GetPageParams()->SetPageSizeX(500);
  inset->GetGraphicPageClass()->GetPageParams()->SetPageSizeY(1000);
  // The fill colours are 0x00BBGGRR, so 0x0000FF is red and 0xFF0000 is blue.
  for (const auto& [rect, colour] : {std::pair{QRect(0, 0, 500, 500), 0x0000FF}, std::pair{QRect(0, 500, 500, 500), 0xFF0000}}) {
    auto fill = TVClass_SignOutLine::CreateRoot();
    fill->SetSolidSingleColor(colour);
    inset->OBJECTS_AddRectangle(inset->GetGraphicObjects(), rect.x(), rect.y(), rect.width(), rect.height(), 1,
                                fill.get());
  }
  inset->SaveToFile(Dir.filePath(QStringLiteral("inset.vgf")));

  auto graphic = TVClass_Graphic::CreateRoot();
  TVClass_DrawPicture* e = AddPicture(*graphic, QRect(0, 0, 1000, 1000));
  e->DataSource()->NewPictureFromFile(Dir.filePath(QStringLiteral("inset.vgf")));
  struct Case {
    bool KeepAspect;
    QPoint Red, Blue, White;
  };
  // Stretched, the page fills all 200 x 200 pixels. In its proportions, 500 x 1000 fits the square
  // at half width, pixels 50 to 150, so x = 20 stays white. The point -1, -1 means there is no
  // white spot to check.
  for (const Case& c : {Case{false, {20, 50}, {180, 150}, {-1, -1}}, Case{true, {100, 50}, {100, 150}, {20, 100}}}) {
    SCOPED_TRACE(c.KeepAspect ? "in its proportions" : "stretched");
    e->Picture()->PictureDrawOptions()->SetKeepAspect(c.KeepAspect);
    const QImage image = DrawElement(*e);
    EXPECT_TRUE(e->LastDrawOK);
    // QImage pixels are 0xRRGGBB, so red is written the other way round from the fill colour
    // above.
    EXPECT_EQ(image.pixel(c.Red) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(c.Blue) & 0xFFFFFF, 0x0000FFu);
    if (c.White.x() >= 0) {
      EXPECT_EQ(image.pixel(c.White) & 0xFFFFFF, 0xFFFFFFu);
    }
  }
  FreeGlobalPalettes();
}

TEST_F(Pictures, BarCodeWithTextIsDrawn) {
  auto graphic = TVClass_Graphic::CreateRoot();
  TVClass_DrawPicture* e = AddPicture(*graphic, QRect(100, 100, 800, 400));
  e->DataSource()->SetPictureType(gpt_BarCode);
  e->DataSource()->SetDataSourceName(QStringLiteral("VARDOK-42"));
  e->Picture()->PictureBarCodeOptions()->SetBarCodeSymbology(Code128);
  const QImage image = DrawElement(*e);
  EXPECT_TRUE(e->LastDrawOK);
  EXPECT_GT(CountColour(image, 0x000000), 500);
  // Magenta is the mark for a bar code without text; its absence shows that the black pixels are
  // bars and not part of an error box.
  EXPECT_EQ(CountColour(image, 0x00FF00FF), 0);
}

TEST_F(Pictures, ScaleToPortalResolutionMapsOneImagePixelToOnePortalPixel) {
  auto graphic = TVClass_Graphic::CreateRoot();
  TVClass_DrawPicture* e = AddPicture(*graphic, QRect(0, 0, 100, 100));
  e->DataSource()->NewPictureFromFile(WritePng(QStringLiteral("big.png"), QSize(1000, 500)));
  // Scaling takes its measurements from the prepared image, so this has to come first.
  e->Picture()->PreparePicture();
  // Without a prepared size nothing changes; a zero portal size changes nothing either.
  e->ScaleToPortalResolution(0, 1414);
  EXPECT_EQ(e->Basic()->XWide(), 100);
  // 2100 world units spread over 1000 portal pixels give 2.1 units each, so the 1000 x 500 image
  // becomes 2100 x 1050.
  e->ScaleToPortalResolution(1000, 1414);
  EXPECT_EQ(e->Basic()->XWide(), 2100);
  EXPECT_EQ(e->Basic()->YWide(), 1050);
  // Fitting to the page replaces the image's own height of 1050 with 2970.
  e->ScaleToPage();
  EXPECT_EQ(e->Basic()->YWide(), 2970);
}

// A page of pictures and variable texts: a photo kept in its aspect, a metafile plan, a
// bar code, a picture file that is missing (red box), an empty picture (blue box), a
// two-line variable text and a blank one that prints nothing.
TEST_F(Pictures, PageOfPicturesAndVariableTexts) {
  CreateGlobalPalettes();
  QImage photo(40, 20, QImage::Format_RGB32);
  for (qint32 y = 0; y < 20; ++y)
    for (qint32 x = 0; x < 40; ++x) photo.setPixel(x, y, qRgb(x * 6, 80 + y * 8, 200 - x * 4));
  ASSERT_TRUE(photo.save(Dir.filePath(QStringLiteral("photo.png")), "PNG"));
  WriteEmf(QStringLiteral("plan.emf"));

  auto graphic = TVClass_Graphic::CreateRoot();
  // Adds a picture whose file is chosen through a one-document list, as in the page tests above,
  // and returns it for further settings.
  auto named = [&](const QString& AName, const QRect& ARect) {
    TVClass_DrawPicture* e = AddPicture(*graphic, ARect);
    e->GraphicADCs.ADCList = TV_Vardok::CreateRoot();
    e->GraphicADCs.ADCList->AddClassToCollection<TTestDocument>()->SetPVString(1, AName);
    return e;
  };
  named(QStringLiteral("photo"), QRect(50, 50, 300, 200));
  named(QStringLiteral("plan"), QRect(400, 50, 300, 200))->DataSource()->SetPictureType(gpt_metafile);
  TVClass_DrawPicture* code = AddPicture(*graphic, QRect(750, 50, 400, 200));
  code->DataSource()->SetPictureType(gpt_BarCode);
  code->DataSource()->SetDataSourceName(QStringLiteral("VARDOK-42"));
  code->Picture()->PictureBarCodeOptions()->SetBarCodeSymbology(Code128);
  named(QStringLiteral("missing"), QRect(50, 300, 300, 200));
  AddPicture(*graphic, QRect(400, 300, 300, 200));

  auto font = TVClass_Font::CreateRoot();
  font->SetFontSize(12);
  auto text = [&](const QString& AMacro, qint32 AY) {
    auto* t = graphic->GetGraphicObjects()->AddClassToCollection<TVClass_DrawVarText>();
    // The font is passed as a plain pointer, so the local that owns it is kept until the page has
    // been drawn.
    t->SetProperties(750, AY, 1, AMacro, 0, font.get(), nullptr);
    t->TextParams()->SetText(AMacro);
    t->CalcDraw();
  };
  // The doubled backslash is a single one in the text and marks the line break.
  text(QStringLiteral("Borehole B 12\\Final depth 38.5 m"), 380);
  text(QStringLiteral(" "), 600);

  TVL_DrawOptions options;
  InitDrawOptions(1, options);
  options.OutDest = VLDT_Printer;
  options.NoDataOther = true;
  // The clip rectangle matches the 1200 x 800 reference size, so nothing placed on the page is cut
  // off.
  options.ClipRect = RectLTRB(0, 0, 1200, 800);
  EXPECT_TRUE(MatchesReferenceOnImageAndPdf(
      QSize(1200, 800),
      [&](TVDeviceContext& DC, const TWO_System& World) {
        // The same drawing code serves both the image and the PDF, so the two outputs are compared
        // for identical content and options.
        graphic->GetGraphicObjects()->DrawAll(&DC, nullptr, World, options);
      },
      "pictures_and_variable_texts"));
  FreeGlobalPalettes();
}

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
