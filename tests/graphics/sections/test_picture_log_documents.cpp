// The documents of an element as a picture log uses them: only image types kept, only
// pictures with an image, turned by their angle, and the page images cached per page
// and depth range.

#include <gtest/gtest.h>

#include <QImage>

#include "../elements/element_fixtures.h"
#include "data/databases/document_item.h"
#include "graphics/elements/picture_log_pages.h"
#include "drawing/sjpg_image.h"
#include "graphics/sections/frame_query.h"
#include "support/gui_test_main.h"

namespace {

using S = QString;

class PictureLogDocuments : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitElementTests();
    InstallElementDataServices();
  }
  // A document of the type, with a prepared image of that size when one is given.
  TVClass_DocumentItem* Add(const QString& AName, const QString& AType, QSize AImage = {}) {
    if (!Holder.ADCList) Holder.ADCList = TVClass_DocumentItems::CreateRoot();
    auto* item = Holder.ADCList->AddClassToCollection<TVClass_DocumentItem>();
    item->SetADC_NAME(AName);
    item->SetADC_TYPE(AType);
    if (AImage.isValid()) {
      auto* image = new TSJPGImage();
      if (!AImage.isEmpty()) {
        QImage picture(AImage, QImage::Format_RGB32);
        picture.fill(Qt::white);
        image->BitmapToImage(std::move(picture));
      }
      item->ADC_PRDATA = image;
    }
    return item;
  }
  QStringList Names() const {
    QStringList names;
    for (qint32 i = 0; Holder.ADCList && i < Holder.ADCList->Count(); ++i)
      names << static_cast<TVClass_DocumentItem*>(Holder.ADCList->CollectionItemClass(i))->ADC_NAME();
    return names;
  }

  TADCGraphicADCs Holder;
};

TEST_F(PictureLogDocuments, OnlyImageTypesStay) {
  for (const char* type : {"tif", "PDF", "", "JPG", "txt", "Png", "TIFF", "ico", "PCX", "bmp", "jpeg"})
    Add(S(type), S(type));
  Holder.KeepImagesOnly();
  // Consecutive documents that go are all examined.
  EXPECT_EQ(Names(), (QStringList{S("tif"), S("JPG"), S("Png"), S("TIFF"), S("ico"), S("PCX"), S("bmp"), S("jpeg")}));
}

TEST_F(PictureLogDocuments, OnlyPreparedImagesStayAndTurnByTheirAngle) {
  Add(S("photo"), S("JPG"), QSize(40, 20));
  Add(S("nothing prepared"), S("JPG"));
  Add(S("no image yet"), S("JPG"), QSize(0, 0));
  TVClass_DocumentItem* turned = Add(S("turned"), S("PNG"), QSize(40, 20));
  turned->ADC_PicLogInfo = std::make_unique<TADCPicLogInfo>();
  turned->ADC_PicLogInfo->Angle = 90;
  Holder.RemoveEmptyPictures();
  // A picture holding no image reports -1 for its sides and is kept.
  EXPECT_EQ(Names(), (QStringList{S("photo"), S("no image yet"), S("turned")}));
  Holder.RotateImages();
  const auto* image = dynamic_cast<TSJPGImage*>(turned->ADC_PRDATA);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Width(), 20);
  EXPECT_EQ(image->Height(), 40);
  // A picture without an angle stays as it was.
  const auto* photo = static_cast<TVClass_DocumentItem*>(Holder.ADCList->CollectionItemClass(0));
  EXPECT_EQ(dynamic_cast<TSJPGImage*>(photo->ADC_PRDATA)->Width(), 40);
}

TEST_F(PictureLogDocuments, PageImagesAreCachedPerPageAndRange) {
  TADCPictureLogPages& pages = Holder.PictureLogPagesNeeded();
  TADCPictureLogPage* first = pages.AddPage(1, 0, 10);
  EXPECT_EQ(pages.FindPage(1, 0, 10), first);
  EXPECT_EQ(pages.FindPage(1, 0.5, 10), nullptr);
  EXPECT_EQ(pages.FindPage(2, 0, 10), nullptr);
  pages.Header = std::make_unique<TADCPictureLogHeader>();
  // Clearing the documents keeps the header, clearing the pages frees it.
  Add(S("photo"), S("JPG"));
  Holder.ActProblem = S("problem");
  Holder.Clear();
  EXPECT_EQ(pages.Count(), 0);
  EXPECT_NE(pages.Header, nullptr);
  EXPECT_EQ(Names(), QStringList());
  EXPECT_EQ(Holder.ActProblem, QString());
  Holder.ClearPictureLogPages();
  EXPECT_EQ(pages.Header, nullptr);
}

}  // namespace

int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
