// The settings of a picture log and its image work: the columns of a picture, the
// placement on a page image, the depth-ordered search down a page, the size of a page
// image and its cap, the cutting of each picture into the page and the header band.
// Pictures are document items holding decoded images, as the document list makes them.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <memory>

#include "core/vardok_error.h"
#include "data/databases/document_item.h"
#include "graphics/elements/picture_log_pages.h"
#include "graphics/logs/elements/borehole_document_settings.h"
#include "drawing/sign_outline.h"
#include "drawing/sjpg_image.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "support/message_suite.h"
#include "support/picture_log_items.h"
#include "support/reloaded.h"

namespace {

class PictureLog : public MessageSuite {
 protected:
  void TearDown() override {
    SetPictureLogMaxPixels(0);
    MessageSuite::TearDown();
  }

  // A document item with an image of the size and colour, placed at Top..Bottom.
  TVClass_DocumentItem* AddPicture(double ATop, double ABottom, qint32 AWidth = 10, qint32 AHeight = 100,
                                   QColor AColor = Qt::red, QImage::Format AFormat = QImage::Format_RGB32) {
    QImage bitmap(AWidth, AHeight, AFormat);
    bitmap.fill(AColor);
    return picture_log_items::AddPicture(*FItems, ATop, ABottom, std::move(bitmap));
  }
  static TADCPicLogInfo& Info(TVClass_DocumentItem* AItem) { return *AItem->ADC_PicLogInfo; }

  std::unique_ptr<TVClass_DocumentItems> FItems = TVClass_DocumentItems::CreateRoot();
  std::unique_ptr<TVClass_LogBoreholeDocuments> FConf = TVClass_LogBoreholeDocuments::CreateRoot();
};

TEST_F(PictureLog, NewSettingsAndStoredForm) {
  EXPECT_FALSE(FConf->MaxWidthScale());
  EXPECT_FALSE(FConf->DisplayStatic());
  EXPECT_EQ(FConf->PosLeft(), 0);
  EXPECT_EQ(FConf->PosRight(), 0);
  EXPECT_EQ(FConf->Align(), LeftLower);
  EXPECT_FALSE(FConf->AlignFull());
  TVClass_LogBoreholeDocumentsHeader* header = FConf->LogBoreholeDocumentsHeader();
  EXPECT_FALSE(header->DrawHeader());
  EXPECT_TRUE(header->RepeatHeader());
  EXPECT_FALSE(header->UserSelection());
  EXPECT_EQ(FConf->GetClassChangeMsg(), 0);
  ASSERT_NE(FConf->SignOutLine(), nullptr);

  FConf->SetAlign(RightUpper);
  FConf->SetPosLeft(7);
  FConf->SetCutLeft(3);
  header->SetRepeatHeader(false);
  header->SetPosBottom(4);
  const auto loaded = Reloaded(*FConf);
  EXPECT_EQ(loaded->Align(), RightUpper);
  EXPECT_EQ(loaded->PosLeft(), 7);
  EXPECT_EQ(loaded->CutLeft(), 3);
  EXPECT_FALSE(loaded->LogBoreholeDocumentsHeader()->RepeatHeader());
  EXPECT_EQ(loaded->LogBoreholeDocumentsHeader()->PosBottom(), 4);

  // The run-time values of the log element go with a copy.
  FConf->MaxCutLeft = 12;
  header->Pixel = 30;
  loaded->AssignClass(FConf.get());
  EXPECT_EQ(loaded->MaxCutLeft, 12);
  EXPECT_EQ(loaded->LogBoreholeDocumentsHeader()->Pixel, 30);
  EXPECT_EQ(TVClass_LogBoreholeDocuments::CreateRoot()->MaxCutLeft, 0);
}

TEST_F(PictureLog, ColumnsOfAPicture) {
  struct Case {
    qint32 pixLeft, pixRight;
    bool displayStatic;
    qint32 posLeft, posRight, width, left, right;
  } cases[] = {
      {0, 0, false, 0, 0, 40, 0, 40},     // no stored columns: the whole width
      {5, 30, false, 0, 0, 40, 5, 30},    // the stored columns
      {45, 50, false, 0, 0, 40, 0, 40},   // a left column beyond the image
      {20, 20, false, 0, 0, 40, 0, 40},   // no columns between left and right
      {5, 30, true, 3, 4, 40, 8, 26},     // cut on both sides
      {0, 0, true, 10, 10, 15, 0, 15},    // 10 + 0 is not below 15 - 10: nothing cut
  };
  for (const Case& c : cases) {
    TVClass_DocumentItem* item = AddPicture(0, 1, c.width);
    Info(item).PixLeft = c.pixLeft;
    Info(item).PixRight = c.pixRight;
    FConf->SetDisplayStatic(c.displayStatic);
    FConf->SetPosLeft(c.posLeft);
    FConf->SetPosRight(c.posRight);
    qint32 left = -1, right = -1;
    FConf->GetLeftRight(item, left, right, c.width);
    EXPECT_EQ(left, c.left) << c.pixLeft << ".." << c.pixRight;
    EXPECT_EQ(right, c.right) << c.pixLeft << ".." << c.pixRight;
  }
  // A stored right column of 0 becomes the width.
  TVClass_DocumentItem* item = AddPicture(0, 1, 33);
  qint32 left = 0, right = 0;
  FConf->GetLeftRight(item, left, right, 33);
  EXPECT_EQ(Info(item).PixRight, 33);
}

TEST_F(PictureLog, HorizontalAndVerticalPlace) {
  struct Case {
    FitType align;
    bool maxWidth;
    qint32 mainWidth, tempWidth, height;
    double ratio;
    qint32 left, right;
  } cases[] = {
      {Center, false, 100, 300, 50, 1.0, 0, 100},   // wider than the page image: the full width
      {Center, false, 100, 40, 40, 2.0, 40, 60},    // 20 wide around the middle
      {Center, false, 100, 40, 400, 1.0, 0, 100},   // half width at most
      {RightUpper, false, 100, 40, 40, 2.0, 80, 100},
      {RightUpper, false, 100, 40, 400, 1.0, 0, 100},
      {LeftLower, false, 100, 40, 40, 2.0, 0, 20},
      {UnFit, false, 100, 40, 400, 1.0, 0, 100},
      {LeftLower, true, 100, 40, 40, 2.0, 0, 100},  // always the full width
  };
  for (const Case& c : cases) {
    FConf->SetAlign(c.align);
    FConf->SetMaxWidthScale(c.maxWidth);
    QRect r(0, 0, 0, 0);
    r.setTop(10);
    r.setBottom(10 + c.height);
    FConf->FitHorizontal(r, c.mainWidth, c.tempWidth, c.ratio);
    EXPECT_EQ(r.left(), c.left) << int(c.align) << " " << c.height;
    EXPECT_EQ(r.right(), c.right) << int(c.align) << " " << c.height;
    EXPECT_EQ(r.top(), 10);
    EXPECT_EQ(r.bottom(), 10 + c.height);
  }

  TVClass_DocumentItem* item = AddPicture(0, 10);
  Info(item).OverFrom = 12.5;
  Info(item).OverTo = 15;
  QRect r;
  FConf->FitVertical(r, item, 200, 10, 20);
  EXPECT_EQ(r.top(), 50);
  EXPECT_EQ(r.bottom(), 100);
}

TEST_F(PictureLog, SortedSearchDownThePage) {
  TADCSortedPictureLog list;
  TVClass_DocumentItem* lower = AddPicture(10, 15);
  TVClass_DocumentItem* upper = AddPicture(0, 10);
  TVClass_DocumentItem* sameTopShorter = AddPicture(10, 12);
  TVClass_DocumentItem* equal = AddPicture(10, 12);
  for (TVClass_DocumentItem* item : {lower, upper, sameTopShorter, equal}) list.Insert(item);
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.At(0), upper);
  EXPECT_EQ(list.At(1), sameTopShorter);
  EXPECT_EQ(list.At(2), equal);  // after the one it equals
  EXPECT_EQ(list.At(3), lower);

  // 0..10 only touches the page 10..20; 10..12 comes first, and its equal ends where
  // the page now starts, so 10..15 follows.
  double beg = 10;
  EXPECT_EQ(list.FindPicture(beg, 20), sameTopShorter);
  EXPECT_DOUBLE_EQ(beg, 12);
  EXPECT_EQ(list.FindPicture(beg, 20), lower);
  EXPECT_DOUBLE_EQ(Info(lower).OverFrom, 12);
  EXPECT_DOUBLE_EQ(Info(lower).OverTo, 15);
  EXPECT_DOUBLE_EQ(beg, 15);
  EXPECT_EQ(list.FindPicture(beg, 20), nullptr);
  double empty = 20;
  EXPECT_EQ(list.FindPicture(empty, 20), nullptr);

  EXPECT_EQ(list.GetFirstPicture(5, 20), upper);
  EXPECT_DOUBLE_EQ(Info(upper).OverFrom, 5);
  EXPECT_DOUBLE_EQ(Info(upper).OverTo, 10);
  EXPECT_EQ(list.GetFirstPicture(20, 20), nullptr);
}

TEST_F(PictureLog, TheCaseOfTheIssueAndPicturesWithoutDepthRange) {
  TADCSortedPictureLog list;
  list.Insert(AddPicture(0, 10));
  TVClass_DocumentItem* second = AddPicture(10, 15);
  list.Insert(second);
  double beg = 10;
  EXPECT_EQ(list.FindPicture(beg, 20), second);
  EXPECT_DOUBLE_EQ(beg, 15);

  // An empty or reversed depth range is never found, never sizes a page and never
  // draws: it has no pixels per depth unit.
  TADCSortedPictureLog odd;
  TVClass_DocumentItem* reversed = AddPicture(18, 11, 500);
  TVClass_DocumentItem* flat = AddPicture(12, 12, 400);
  odd.Insert(reversed);
  odd.Insert(flat);
  beg = 10;
  EXPECT_EQ(odd.FindPicture(beg, 20), nullptr);
  EXPECT_EQ(odd.GetFirstPicture(10, 20), nullptr);
  EXPECT_EQ(odd.GetMaxWidthImage(*FConf), nullptr);
  QImage page(10, 10, QImage::Format_RGB32);
  page.fill(Qt::white);
  odd.PreparePageImage(page, *FConf, 10, 20);
  EXPECT_EQ(page.size(), QSize(10, 10));
  Info(reversed).OverFrom = 12;
  Info(reversed).OverTo = 14;
  FConf->FillImage(reversed, page, 10, 20);
  EXPECT_EQ(page.pixelColor(5, 5), QColor(Qt::white));
}

TEST_F(PictureLog, WidestPictureSizesThePage) {
  TADCSortedPictureLog list;
  EXPECT_EQ(list.GetMaxWidthImage(*FConf), nullptr);
  QImage untouched(3, 3, QImage::Format_RGB32);
  list.PreparePageImage(untouched, *FConf, 0, 10);
  EXPECT_EQ(untouched.size(), QSize(3, 3));

  TVClass_DocumentItem* narrow = AddPicture(0, 10, 20, 200);
  TVClass_DocumentItem* wide = AddPicture(10, 20, 50, 100, Qt::blue, QImage::Format_Grayscale8);
  TVClass_DocumentItem* wideToo = AddPicture(20, 30, 50, 100);
  for (TVClass_DocumentItem* item : {narrow, wide, wideToo}) list.Insert(item);
  EXPECT_EQ(list.GetMaxWidthImage(*FConf), wide);
  // Columns that are used count, not the image width.
  Info(wide).PixLeft = 10;
  EXPECT_EQ(list.GetMaxWidthImage(*FConf), wideToo);
  Info(wide).PixLeft = 0;

  // 100 rows over 10 m: 10 per metre, 4 m of page; the picture's pixel form.
  QImage page;
  list.PreparePageImage(page, *FConf, 2, 6);
  EXPECT_EQ(page.size(), QSize(50, 40));
  EXPECT_EQ(page.format(), QImage::Format_Grayscale8);
  EXPECT_EQ(page.pixelColor(0, 0), QColor(Qt::white));

  // A page image above the cap shrinks to about the cap with the widest picture's
  // height-to-width proportion: 200,000,000 pixels become about 150,000,000.
  TADCSortedPictureLog large;
  TVClass_DocumentItem* tall = AddPicture(0, 1, 10000, 20000, Qt::black, QImage::Format_Mono);
  large.Insert(tall);
  EXPECT_EQ(PictureLogMaxPixels(), 150000000);
  const QSize size = large.GetPageImageSize(*FConf, 0, 1);
  const double pixels = double(size.width()) * size.height();
  EXPECT_NEAR(pixels, 150000000, 150000000 * 1e-3);
  EXPECT_NEAR(double(size.height()) / size.width(), 2.0, 1e-3);
  // The host's lower cap, and no higher one than the built-in.
  SetPictureLogMaxPixels(2000000);
  const QSize capped = large.GetPageImageSize(*FConf, 0, 1);
  EXPECT_EQ(capped, QSize(1000, 2000));
  SetPictureLogMaxPixels(qint64(1) << 40);
  EXPECT_EQ(PictureLogMaxPixels(), 150000000);
  // A page too short for one row gets no image.
  QImage none(3, 3, QImage::Format_RGB32);
  large.PreparePageImage(none, *FConf, 0, 0.00001);
  EXPECT_TRUE(none.isNull());
}

TEST_F(PictureLog, FillingThePageImage) {
  // Two pictures over 0..10 and 10..20 (100 rows each); the page 5..15 gets the
  // lower half of the first and the upper half of the second.
  TADCSortedPictureLog list;
  TVClass_DocumentItem* red = AddPicture(0, 10, 10, 100, Qt::red);
  TVClass_DocumentItem* blue = AddPicture(10, 20, 10, 100, Qt::blue);
  list.Insert(red);
  list.Insert(blue);
  FConf->SetMaxWidthScale(true);
  QImage page;
  list.PreparePageImage(page, *FConf, 5, 15);
  ASSERT_EQ(page.size(), QSize(10, 100));
  double beg = 5;
  qint32 found = 0;
  while (TVClass_DocumentItem* item = list.FindPicture(beg, 15)) {
    FConf->FillImage(item, page, 5, 15);
    ++found;
  }
  EXPECT_EQ(found, 2);
  EXPECT_EQ(page.pixelColor(5, 10), QColor(Qt::red));
  EXPECT_EQ(page.pixelColor(5, 48), QColor(Qt::red));
  EXPECT_EQ(page.pixelColor(5, 52), QColor(Qt::blue));
  EXPECT_EQ(page.pixelColor(5, 95), QColor(Qt::blue));

  // Left placement of a narrow part: 50 rows of a 10-wide picture on a 100-wide page
  // keep the proportion, 10 columns from the left; the rest stays white.
  FConf->SetMaxWidthScale(false);
  QImage wide(100, 100, QImage::Format_RGB32);
  wide.fill(Qt::white);
  Info(red).OverFrom = 5;
  Info(red).OverTo = 10;
  FConf->FillImage(red, wide, 5, 15);
  EXPECT_EQ(wide.pixelColor(5, 20), QColor(Qt::red));
  EXPECT_EQ(wide.pixelColor(15, 20), QColor(Qt::white));
  EXPECT_EQ(wide.pixelColor(5, 70), QColor(Qt::white));

  // A page range of length 0 draws nothing; a picture's transparent colour lets the page show.
  QImage keep(10, 10, QImage::Format_RGB32);
  keep.fill(Qt::white);
  FConf->FillImage(red, keep, 5, 5);
  EXPECT_EQ(keep.pixelColor(5, 5), QColor(Qt::white));
  auto* image = static_cast<TSJPGImage*>(red->ADC_PRDATA);
  image->UseTransparentColor = true;
  image->TransparentColor = 0x0000FF;  // red
  FConf->SetMaxWidthScale(true);
  FConf->FillImage(red, keep, 5, 15);
  EXPECT_EQ(keep.pixelColor(5, 2), QColor(Qt::white));
}

TEST_F(PictureLog, HeaderBand) {
  // Rows 0..10 of the first picture are its header; the first page shows 50 of its
  // rows in 100 rows of the page image, so the 10 header rows become 20 rows.
  TVClass_DocumentItem* first = AddPicture(0, 10, 10, 100, Qt::green);
  Info(first).PixHeaderTop = 0;
  Info(first).PixHeaderBottom = 10;
  TADCSortedPictureLog list;
  list.Insert(first);
  ASSERT_EQ(list.GetFirstPicture(5, 10), first);
  TADCPictureLogPages pages;
  FConf->SetMaxWidthScale(true);
  FConf->AddHeader(first, pages, 10, 200, 5, 15);
  ASSERT_NE(pages.Header, nullptr);
  const TSJPGImage& header = *pages.Header->HeaderImage;
  EXPECT_EQ(header.Width(), 10);
  EXPECT_EQ(header.Height(), 20);
  EXPECT_EQ(header.Image().pixelColor(5, 10), QColor(Qt::green));
  EXPECT_EQ(FConf->LogBoreholeDocumentsHeader()->Pixel, 10);

  // A header image too large to make is an error, and the header stays as it was.
  EXPECT_THROW(FConf->AddHeader(first, pages, 1 << 20, 4000, 5, 15), EVardokError);
  EXPECT_EQ(pages.Header->HeaderImage->Height(), 20);

  // The user's selection narrows the band; a band with nothing left, or none at all, makes no header.
  TVClass_LogBoreholeDocumentsHeader* settings = FConf->LogBoreholeDocumentsHeader();
  settings->SetUserSelection(true);
  settings->SetPosTop(2);
  settings->SetPosBottom(3);
  FConf->AddHeader(first, pages, 10, 200, 5, 15);
  EXPECT_EQ(pages.Header->HeaderImage->Height(), 10);
  settings->SetPosTop(5);
  settings->SetPosBottom(5);
  TADCPictureLogPages none;
  FConf->AddHeader(first, none, 10, 200, 5, 15);
  EXPECT_EQ(none.Header, nullptr);
  settings->SetUserSelection(false);
  Info(first).PixHeaderBottom = 0;
  FConf->AddHeader(first, none, 10, 200, 5, 15);
  FConf->AddHeader(nullptr, none, 10, 200, 5, 15);
  FConf->AddHeader(first, none, 0, 200, 5, 15);
  EXPECT_EQ(none.Header, nullptr);
}

}  // namespace
