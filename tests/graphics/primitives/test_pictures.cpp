// Raster pictures and metafiles: loading by format, sizes, and drawing stretched
// or fitted into device rectangles.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include "core/vardok_error.h"
#include "graphics/primitives/metafile.h"
#include "graphics/primitives/sjpg_image.h"
#include "model/framework/message_tables.h"
#include "model/framework/vardok_stream.h"
#include "support/emf_builder.h"
#include "support/render_check.h"

namespace {

// Feeds pictures built in memory to the raster and metafile holders and checks sizes, drawn pixels
// and the handling of bad data. Raster pictures are painted, encoded by Qt into bytes and read
// back through a stream; metafiles come from a record builder. The drawing tests render onto a
// white canvas and probe single pixels inside and outside the target rectangle. The tests for bad
// data load a good picture first, so that an empty holder afterwards shows that the failed load
// dropped it.
class Pictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadMessageTables(); }
  static void TearDownTestSuite() { FreeMessageTables(); }
};

// The buffer writes straight into the byte array, and the format name selects Qt's encoder. A
// format that Qt has no writer for leaves the array empty.
QByteArray Encoded(const QImage& AImage, const char* AFormat) {
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  AImage.save(&b, AFormat);
  return bytes;
}

// A 40 x 20 picture: left half red, right half blue.
QImage TwoColours() {
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::blue);
  // The temporary painter ends with this statement, so the image is no longer being painted on
  // when it is returned.
  QPainter(&image).fillRect(0, 0, 20, 20, Qt::red);
  return image;
}



TEST_F(Pictures, RasterPicturesLoadByTheirFormatAndDrawFitted) {
  for (const auto& [format, name] : {std::pair{gifmt_png, "png"}, std::pair{gifmt_jpg, "jpeg"},
                                     std::pair{gifmt_bmp, "bmp"}, std::pair{gifmt_tif, "tiff"}}) {
    TSJPGImage image;
    EXPECT_EQ(image.Width(), -1);
    EXPECT_EQ(image.Height(), -1);
    TVardokStream s(Encoded(TwoColours(), name));
    image.LoadFromStream(s, format);
    EXPECT_EQ(image.Width(), 40) << name;
    EXPECT_EQ(image.Height(), 20) << name;
  }
  // Drawing is checked with the PNG because it is lossless; JPEG could shift the colours that are
  // compared exactly below.
  TSJPGImage image;
  TVardokStream s(Encoded(TwoColours(), "png"));
  image.LoadFromStream(s, gifmt_png);
  QImage canvas = WhiteCanvas(100, 100);
  QPainter p(&canvas);
  QRect dest(0, 0, 100, 100);
  // The rectangle is passed by reference and changed: 40 x 20 fits into 100 x 100 at a scale of
  // 2.5, giving 100 x 50, centred with (100 - 50) / 2 = 25 rows free above.
  image.DrawWithEffects(&p, true, dest);
  p.end();
  KeepRender(canvas, "picture_fitted");
  EXPECT_EQ(dest, QRect(0, 25, 100, 50)) << "the caller sees the fitted rectangle";
  EXPECT_EQ(canvas.pixelColor(25, 50), QColor(Qt::red));
  EXPECT_EQ(canvas.pixelColor(75, 50), QColor(Qt::blue));
  EXPECT_EQ(canvas.pixelColor(50, 10), QColor(Qt::white)) << "above the fitted picture";
  // Stretched without fitting.
  QImage stretched = WhiteCanvas(100, 100);
  QPainter q(&stretched);
  QRect all(0, 0, 100, 100);
  image.DrawWithEffects(&q, false, all);
  q.end();
  // Row 10 would be white in the fitted drawing, so red here shows that the height was filled too.
  EXPECT_EQ(stretched.pixelColor(25, 10), QColor(Qt::red));
}

TEST_F(Pictures, UnsupportedOrBrokenPicturesRaise2816AndLeaveTheHolderEmpty) {
  TSJPGImage image;
  TVardokStream good(Encoded(TwoColours(), "png"));
  image.LoadFromStream(good, gifmt_png);
  // The pcx and unknown rows carry a valid PNG, so the format argument decides and not the
  // content. The last row stops after 30 bytes, inside the PNG's header chunk, which ends at byte
  // 33.
  for (const auto& [format, bytes] : {std::pair{gifmt_png, QByteArray("no picture")},
                                      std::pair{gifmt_pcx, Encoded(TwoColours(), "png")},
                                      std::pair{gifmt_unknown, Encoded(TwoColours(), "png")},
                                      std::pair{gifmt_jpeg, Encoded(TwoColours(), "png").left(30)}}) {
    TVardokStream s(bytes);
    try {
      image.LoadFromStream(s, format);
      ADD_FAILURE() << int(format);
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), 2816);
    }
    EXPECT_EQ(image.Width(), -1) << int(format);
  }
}

TEST_F(Pictures, MetafilesPlayTheirRecordsStretchedIntoTheRectangle) {
  TVardokMetafile metafile;
  // Colours in the records have red in the lowest byte, so 0x0000FF is red and not blue.
  TVardokStream s(TEmfBuilder(200, 100).Rect(0, 0, 100, 100, 0x0000FF).Rect(100, 0, 200, 100, 0x00FF00).Bytes());
  metafile.LoadFromStream(s);
  EXPECT_NEAR(metafile.Width(), 200, 1);
  EXPECT_NEAR(metafile.Height(), 100, 1);
  QImage canvas = WhiteCanvas(200, 200);
  QPainter p(&canvas);
  // The target covers rows 50 to 149, so row 100 is probed inside the picture and row 20 above it.
  metafile.StretchDraw(&p, QRect(0, 50, 200, 100));
  p.end();
  KeepRender(canvas, "metafile");
  EXPECT_EQ(canvas.pixelColor(50, 100), QColor(Qt::red));
  EXPECT_EQ(canvas.pixelColor(150, 100), QColor(0, 255, 0));
  EXPECT_EQ(canvas.pixelColor(100, 20), QColor(Qt::white));
  // Bytes that are no metafile, and damaged records the converter would read past.
  const QByteArray good = TEmfBuilder(10, 10).Rect(0, 0, 5, 5, 0x0000FF).Bytes();
  auto patched = [&good](qint32 offset, quint32 value) {
    // Writing through data() detaches the copy, so the good bytes stay unchanged for the next
    // patch.
    QByteArray b = good;
    qToLittleEndian<quint32>(value, reinterpret_cast<uchar*>(b.data()) + offset);
    return b;
  };
  // The size field at offset 4 of the header record is also the offset of the second record, whose
  // own size field lies another 4 bytes on.
  const quint32 headerSize = qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(good.constData()) + 4);
  for (const QByteArray& bad :
       {QByteArray("short"), QByteArray(200, 'x'), TEmfBuilder(10, 10).Bytes().left(80),
        patched(64, 200),                        // description offset outside the header, no length
        patched(60, 1000),                       // description longer than the header
        patched(qint32(headerSize) + 4, 4096),   // second record runs past the data
        patched(qint32(headerSize) + 4, 6),      // record size not a multiple of four
        good.left(good.size() - 20)}) {          // no end-of-file record
    // Guards the cases themselves: an empty array would be refused for having no data and not for
    // the damage meant here.
    ASSERT_FALSE(bad.isEmpty());
    TVardokStream b(bad);
    EXPECT_THROW(metafile.LoadFromStream(b), EVardokError);
    EXPECT_TRUE(metafile.IsEmpty());
  }
}

}  // namespace
