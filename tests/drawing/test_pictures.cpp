// Raster pictures and metafiles: loading by format, sizes, and drawing stretched
// or fitted into device rectangles.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "core/vardok_error.h"
#include "drawing/metafile.h"
#include "drawing/sjpg_image.h"
#include "framework/persistent/vardok_stream.h"
#include "support/emf_builder.h"
#include "support/message_suite.h"
#include "support/render_check.h"

namespace {

// Encodes small pictures in memory, loads them through the picture holder or the metafile player,
// and judges the result by size, single pixels and error number. Most raster input comes from one
// two-coloured picture written by Qt, while PCX and EMF bytes are put together by hand or by a
// builder so that single fields can be damaged. Drawing goes to a white canvas, whose untouched
// pixels show where nothing was painted. The bad-input tests expect an EVardokError and an empty
// holder afterwards, and several first load a good picture into the same object so that a leftover
// would show.
class Pictures : public MessageSuite {};

// Writes the picture into a byte array that serves as the contents of a file. The result of the
// save is not looked at, so AFormat has to name a format that Qt can write; otherwise the array
// stays empty.
QByteArray Encoded(const QImage& AImage, const char* AFormat) {
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  // The format is passed by name because a buffer has no file extension from which Qt could choose
  // one.
  AImage.save(&b, AFormat);
  return bytes;
}

// A 40 x 20 picture: left half red, right half blue.
QImage TwoColours() {
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::blue);
  // The temporary painter ends with this statement, so nothing is still painting on the image when
  // it is returned. Columns 0 to 19 turn red and 20 to 39 stay blue.
  QPainter(&image).fillRect(0, 0, 20, 20, Qt::red);
  return image;
}



TEST_F(Pictures, AnEmptyHolderCopiesOpaque) {
  TSJPGImage image;
  EXPECT_EQ(image.ImageType, 0);
  EXPECT_EQ(image.ImageData, nullptr);
  // In the Windows GDI this raster operation is SRCCOPY, a plain copy of the source; the two alpha
  // values of 255 stand for full opacity.
  EXPECT_EQ(image.CopyMode, 0x00CC0020u);
  EXPECT_EQ(image.Alpha, 255);
  EXPECT_EQ(image.ShadowAlpha, 255);
}

TEST_F(Pictures, RasterPicturesLoadByTheirFormatAndDrawFitted) {
  for (const auto& [format, name] : {std::pair{vifmt_png, "png"}, std::pair{vifmt_jpg, "jpeg"},
                                     std::pair{vifmt_bmp, "bmp"}, std::pair{vifmt_tif, "tiff"}}) {
    TSJPGImage image;
    // A holder without a picture reports -1 for both sizes, which no real picture can have.
    EXPECT_EQ(image.Width(), -1);
    EXPECT_EQ(image.Height(), -1);
    TVardokStream s(Encoded(TwoColours(), name));
    image.LoadFromStream(s, format);
    // The loop compares sizes and no colours: JPEG is lossy, so exact pixel values would not hold
    // for every format in it.
    EXPECT_EQ(image.Width(), 40) << name;
    EXPECT_EQ(image.Height(), 20) << name;
  }
  TSJPGImage image;
  TVardokStream s(Encoded(TwoColours(), "png"));
  image.LoadFromStream(s, vifmt_png);
  QImage canvas = WhiteCanvas(100, 100);
  QPainter p(&canvas);
  // The rectangle is both input and output. Fitting 40 x 20 into 100 x 100 takes the smaller
  // factor, 100 / 40 = 2.5, which gives 100 x 50; the 50 rows left over are split evenly, so the
  // top moves to 25.
  QRect dest(0, 0, 100, 100);
  image.DrawWithEffects(&p, true, dest);
  // Ends the painting before the canvas is stored and its pixels are read.
  p.end();
  KeepRender(canvas, "picture_fitted");
  EXPECT_EQ(dest, QRect(0, 25, 100, 50)) << "the caller sees the fitted rectangle";
  // The seam between the colours lands at x = 50, where scaling may blend them, so the samples sit
  // in the middle of each half.
  EXPECT_EQ(canvas.pixelColor(25, 50), QColor(Qt::red));
  EXPECT_EQ(canvas.pixelColor(75, 50), QColor(Qt::blue));
  EXPECT_EQ(canvas.pixelColor(50, 10), QColor(Qt::white)) << "above the fitted picture";
  // Stretched without fitting.
  QImage stretched = WhiteCanvas(100, 100);
  QPainter q(&stretched);
  QRect all(0, 0, 100, 100);
  image.DrawWithEffects(&q, false, all);
  q.end();
  // Row 10 was white in the fitted picture and is red here, because the picture now fills the
  // whole height.
  EXPECT_EQ(stretched.pixelColor(25, 10), QColor(Qt::red));
}

TEST_F(Pictures, UnsupportedOrBrokenPicturesRaise2816AndLeaveTheHolderEmpty) {
  TSJPGImage image;
  TVardokStream good(Encoded(TwoColours(), "png"));
  // Filling the holder first lets the first bad case show that a failed load also drops the
  // earlier picture. The later cases start from the holder that the first one emptied.
  image.LoadFromStream(good, vifmt_png);
  // The cases are bytes of no format, valid PNG bytes announced as PCX, the same bytes with no
  // known type, and a PNG cut to 30 bytes and announced as JPEG.
  for (const auto& [format, bytes] : {std::pair{vifmt_png, QByteArray("no picture")},
                                      std::pair{vifmt_pcx, Encoded(TwoColours(), "png")},
                                      std::pair{vifmt_unknown, Encoded(TwoColours(), "png")},
                                      std::pair{vifmt_jpeg, Encoded(TwoColours(), "png").left(30)}}) {
    TVardokStream s(bytes);
    try {
      image.LoadFromStream(s, format);
      // Reached when the load returns normally, so a missing exception is reported together with
      // the format that caused it.
      ADD_FAILURE() << int(format);
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), 2816);
    }
    EXPECT_EQ(image.Width(), -1) << int(format);
  }
}

// A PCX file: header, run-length scan lines (each byte as a run of one, above 0xBF as a
// counted run), then the 256-colour palette for 8-bit pictures.
QByteArray Pcx(qint32 AWidth, qint32 AHeight, quint8 ABits, quint8 APlanes, qint32 ABytesPerLine,
               const QList<QByteArray>& ALines, const QByteArray& ATail = QByteArray()) {
  // The zero bytes matter as well: the left and top edges stay 0, so the right and bottom edges
  // set below are the size minus one. A width of 4 is stored as 3.
  QByteArray h(128, '\0');
  h[0] = 0x0A;
  h[1] = 5;
  h[2] = 1;
  h[3] = char(ABits);
  qToLittleEndian<quint16>(quint16(AWidth - 1), reinterpret_cast<uchar*>(h.data()) + 8);
  qToLittleEndian<quint16>(quint16(AHeight - 1), reinterpret_cast<uchar*>(h.data()) + 10);
  h[65] = char(APlanes);
  // This length counts the bytes of one plane, so a scan line in ALines holds APlanes times as
  // many: four planes of 2 bytes make lines of 8.
  qToLittleEndian<quint16>(quint16(ABytesPerLine), reinterpret_cast<uchar*>(h.data()) + 66);
  // The 16-colour palette: colour 1 red, colour 8 blue.
  h[16 + 3] = char(255);
  // An entry takes three bytes, so colour 8 begins at 16 + 8 * 3 = 40 and its blue byte is at 42.
  h[16 + 24 + 2] = char(255);
  QByteArray body;
  for (const QByteArray& line : ALines)
    for (char c : line) {
      // A byte with both top bits set would be read as a run count. 0xC8 is therefore written as
      // 0xC1 0xC8, a run of one, while 0x07 goes out as it is.
      if (quint8(c) >= 0xC0) body += char(0xC1);
      body += c;
    }
  // The tail is added without run-length coding, which suits the palette and also lets a caller
  // append a damaged run.
  return h + body + ATail;
}

TEST_F(Pictures, PcxPicturesOfEveryDepthDecode) {
  // One marker byte and 256 colours of three bytes each make 769, so the red byte of colour 7 is
  // at 1 + 21 = 22.
  QByteArray palette(769, '\0');
  palette[0] = 0x0C;
  palette[1 + 3 * 7] = char(255);        // colour 7 red
  palette[1 + 3 * 200 + 1] = char(255);  // colour 200 green
  struct TCase {
    const char* Why;
    QByteArray Bytes;
    QSize Size;
    QPoint At;
    QColor Color;
  };
  // A counted run: 0xC3 repeats the next byte three times.
  const QByteArray runLine = QByteArray("\xC3\x07", 2);
  // In the planar cases a pixel is gathered across the planes. For 24 bits, pixel 1 takes 00, 00
  // and FF from the three pairs and is blue. With four planes, 0x80 in plane 0 gives pixel 0
  // colour 1, red. In the 1-bit case 0x0F sets pixels 4 to 7, and a set bit is white although
  // palette entry 1 is red. Lengths are passed explicitly because a literal would otherwise end at
  // its first zero byte.
  const TCase cases[] = {
      {"8-bit with palette", Pcx(4, 2, 8, 1, 4, {QByteArray("\x07\x07\x07\x07"), QByteArray("\x07\xC8\x07\x07")}, palette),
       QSize(4, 2), QPoint(1, 1), QColor(0, 255, 0)},
      {"24-bit in three planes", Pcx(2, 1, 8, 3, 2, {QByteArray("\xFF\x00\x00\x00\x00\xFF", 6)}), QSize(2, 1), QPoint(1, 0),
       QColor(0, 0, 255)},
      {"1-bit", Pcx(8, 1, 1, 1, 2, {QByteArray("\x0F\x00", 2)}), QSize(8, 1), QPoint(5, 0), QColor(Qt::white)},
      {"16 colours in four planes", Pcx(2, 1, 1, 4, 2, {QByteArray("\x80\x00\x00\x00\x00\x00\x40\x00", 8)}), QSize(2, 1),
       QPoint(0, 0), QColor(255, 0, 0)},
  };
  for (const TCase& c : cases) {
    TSJPGImage image;
    TVardokStream s(c.Bytes);
    image.LoadFromStream(s, vifmt_pcx);
    ASSERT_EQ(QSize(image.Width(), image.Height()), c.Size) << c.Why;
    EXPECT_EQ(image.Image().pixelColor(c.At), c.Color) << c.Why;
  }
  {
    TSJPGImage image;
    // Pcx() writes no run longer than one, so the scan line is appended by hand: the run covers
    // pixels 0 to 2 and the single 0x07 is pixel 3.
    QByteArray bytes = Pcx(4, 1, 8, 1, 4, {}, QByteArray());
    bytes += runLine + QByteArray("\x07", 1) + palette;
    TVardokStream s(bytes);
    image.LoadFromStream(s, vifmt_pcx);
    EXPECT_EQ(image.Image().pixelColor(3, 0), QColor(255, 0, 0));
  }
  // Short data, a run past the end, an unknown depth, a line too narrow for the width
  // and a picture too large to hold are refused.
  const QByteArray bad[] = {Pcx(4, 2, 8, 1, 4, {QByteArray("\x07\x07")}, palette),
                            Pcx(4, 1, 8, 1, 4, {QByteArray("\x07")}, QByteArray("\xC9", 1)),
                            Pcx(4, 1, 4, 1, 4, {QByteArray("\x07\x07\x07\x07")}),
                            Pcx(64, 1, 8, 3, 2, {QByteArray(6, '\1')}),
                            Pcx(60000, 60000, 8, 3, 60000, {}),
                            QByteArray(10, '\x0A')};
  for (const QByteArray& b : bad) {
    TSJPGImage image;
    TVardokStream s(b);
    EXPECT_THROW(image.LoadFromStream(s, vifmt_pcx), EVardokError);
    EXPECT_TRUE(image.IsEmpty());
  }
}

TEST_F(Pictures, TheTransparentColourIsCutOutOfOneDrawOnly) {
  TSJPGImage image;
  TVardokStream s(Encoded(TwoColours(), "png"));
  image.LoadFromStream(s, vifmt_png);
  image.UseTransparentColor = true;
  // The lowest byte holds the red part, the reverse of Qt's own RGB order, so 0x0000FF matches
  // Qt::red.
  image.TransparentColor = 0x0000FF;  // red
  QImage canvas = WhiteCanvas(40, 20);
  QPainter p(&canvas);
  // The target has the size of the picture, so no scaling blends the colours and the red pixels
  // match the transparent colour exactly.
  QRect dest(0, 0, 40, 20);
  image.DrawWithoutEffects(&p, dest, false);
  p.end();
  EXPECT_EQ(canvas.pixelColor(5, 5), QColor(Qt::white));
  EXPECT_EQ(canvas.pixelColor(35, 5), QColor(Qt::blue));
  // The draw has to leave the copy mode at SRCCOPY, or the transparency would carry over to later
  // draws.
  EXPECT_EQ(image.CopyMode, TSJPGImage::SRCCOPY);
}

TEST_F(Pictures, MetafilesPlayTheirRecordsStretchedIntoTheRectangle) {
  TVardokMetafile metafile;
  // Colours are given with red in the lowest byte: the left half is red, the right half green.
  TVardokStream s(TEmfBuilder(200, 100).Rect(0, 0, 100, 100, 0x0000FF).Rect(100, 0, 200, 100, 0x00FF00).Bytes());
  metafile.LoadFromStream(s);
  EXPECT_NEAR(metafile.Width(), 200, 1);
  EXPECT_NEAR(metafile.Height(), 100, 1);
  QImage canvas = WhiteCanvas(200, 200);
  QPainter p(&canvas);
  metafile.StretchDraw(&p, QRect(0, 50, 200, 100));
  p.end();
  KeepRender(canvas, "metafile");
  // The target covers rows 50 to 149, so row 100 is its middle and row 20 lies above it.
  EXPECT_EQ(canvas.pixelColor(50, 100), QColor(Qt::red));
  EXPECT_EQ(canvas.pixelColor(150, 100), QColor(0, 255, 0));
  EXPECT_EQ(canvas.pixelColor(100, 20), QColor(Qt::white));
  // Bytes that are no metafile, and damaged records the converter would read past.
  const QByteArray good = TEmfBuilder(10, 10).Rect(0, 0, 5, 5, 0x0000FF).Bytes();
  // Returns a changed copy: data() detaches b from the bytes it shares with good, so each damaged
  // case starts from an intact metafile.
  auto patched = [&good](qint32 offset, quint32 value) {
    QByteArray b = good;
    qToLittleEndian<quint32>(value, reinterpret_cast<uchar*>(b.data()) + offset);
    return b;
  };
  // The header states its own length at offset 4, and the second record begins right after it. A
  // record has its type first and its size 4 bytes further on, hence headerSize + 4 in the cases
  // below.
  const quint32 headerSize = qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(good.constData()) + 4);
  // The metafile object still holds the picture loaded above, so the first case also shows that a
  // failed load empties it.
  for (const QByteArray& bad :
       {QByteArray("short"), QByteArray(200, 'x'), TEmfBuilder(10, 10).Bytes().left(80),
        patched(64, 200),                        // description offset outside the header, no length
        patched(60, 1000),                       // description longer than the header
        patched(qint32(headerSize) + 4, 4096),   // second record runs past the data
        patched(qint32(headerSize) + 4, 6),      // record size not a multiple of four
        good.left(good.size() - 20)}) {          // no end-of-file record
    ASSERT_FALSE(bad.isEmpty());
    TVardokStream b(bad);
    EXPECT_THROW(metafile.LoadFromStream(b), EVardokError);
    EXPECT_TRUE(metafile.IsEmpty());
  }
}

// True when every byte was accepted. The file object closes on return, which flushes its buffer,
// so the caller can read the file at once.
bool WriteFile(const QString& AName, const QByteArray& ABytes) {
  QFile f(AName);
  return f.open(QIODevice::WriteOnly) && f.write(ABytes) == ABytes.size();
}

TEST_F(Pictures, FilesDecodeByTheirContentAndTakeTheirTypeFromTheExtensionAsWritten) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct TCase {
    const char* File;
    const char* Format;
    TVardokImageFormat Type;
    const char* SaveExt;
  };
  // The extension is compared with its case: JPEG in capitals gives vifmt_jpeg, while jpeg gives
  // vifmt_jpg and is saved as .JPG. TIFF behaves the same way. An extension that says nothing, as
  // in h.dat, leaves the choice to the decoder that recognised the content.
  const TCase cases[] = {
      {"a.jpeg", "jpeg", vifmt_jpg, ".JPG"},   {"b.JPEG", "jpeg", vifmt_jpeg, ".JPEG"},
      {"c.jpg", "jpeg", vifmt_jpg, ".JPG"},    {"d.TIFF", "tiff", vifmt_tiff, ".TIFF"},
      {"e.tiff", "tiff", vifmt_tif, ".TIF"},   {"f.png", "png", vifmt_png, ".PNG"},
      {"g.bmp", "bmp", vifmt_bmp, ".BMP"},     {"h.dat", "png", vifmt_png, ".PNG"},
  };
  for (const TCase& c : cases) {
    const QString name = dir.filePath(QString::fromLatin1(c.File));
    ASSERT_TRUE(WriteFile(name, Encoded(TwoColours(), c.Format)));
    TSJPGImage image;
    image.LoadFromFile(name);
    EXPECT_EQ(image.FType, c.Type) << c.File;
    EXPECT_EQ(image.GetSaveFileExt(), QString::fromLatin1(c.SaveExt)) << c.File;
    EXPECT_EQ(QSize(image.Width(), image.Height()), QSize(40, 20)) << c.File;
  }
  // PCX has its own reader.
  const QString pcx = dir.filePath(QStringLiteral("p.PCX"));
  ASSERT_TRUE(WriteFile(pcx, Pcx(2, 1, 8, 3, 2, {QByteArray("\xFF\x00\x00\x00\x00\xFF", 6)})));
  TSJPGImage image;
  image.LoadFromFile(pcx);
  EXPECT_EQ(image.FType, vifmt_pcx);
  EXPECT_EQ(image.Image().pixelColor(1, 0), QColor(0, 0, 255));
  EXPECT_EQ(image.GetSaveFileFilter(), QStringLiteral("Image (*.pcx)|*.pcx"));
  // A missing file and one that is no picture raise 2816 with the file name and
  // leave the holder empty.
  const QString broken = dir.filePath(QStringLiteral("broken.png"));
  ASSERT_TRUE(WriteFile(broken, QByteArray("not a picture at all")));
  // The holder still has the PCX picture when the missing file is tried, so that load must clear
  // it even though there are no bytes to decode.
  for (const QString& bad : {dir.filePath(QStringLiteral("missing.png")), broken}) {
    try {
      image.LoadFromFile(bad);
      ADD_FAILURE() << bad.toStdString();
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), 2816);
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(bad)) << e.what();
    }
    EXPECT_TRUE(image.IsEmpty());
  }
}

TEST_F(Pictures, TypesAreNamedAndMappedBackFromTheirDecoder) {
  EXPECT_EQ(ImageFormatName(vifmt_unknown), QStringLiteral("UNKNOWN"));
  EXPECT_EQ(ImageFormatName(vifmt_tif), QStringLiteral("TIF"));
  // A number without a name of its own is answered like vifmt_unknown instead of failing.
  EXPECT_EQ(ImageFormatName(TVardokImageFormat(9)), QStringLiteral("UNKNOWN"));
  struct TCase {
    const char* Decoder;
    const char* Ext;
    TVardokImageFormat Type;
  };
  // The decoder decides first and the extension merely chooses between two spellings of one
  // format. PNG ignores the extension x, and gif stays unknown even with a matching extension.
  const TCase cases[] = {{"jpeg", "JPEG", vifmt_jpeg}, {"jpeg", "Jpeg", vifmt_jpg}, {"tiff", "TIFF", vifmt_tiff},
                         {"tiff", "TIF", vifmt_tif},   {"png", "x", vifmt_png},     {"ico", "", vifmt_ico},
                         {"bmp", "BMP", vifmt_bmp},    {"pcx", "PCX", vifmt_pcx},   {"gif", "GIF", vifmt_unknown}};
  for (const TCase& c : cases)
    EXPECT_EQ(ImageFormatFromDecoder(c.Decoder, QString::fromLatin1(c.Ext)), c.Type) << c.Decoder << " " << c.Ext;
  // An empty holder answers these queries with neutral values and does not throw.
  TSJPGImage empty;
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.PixelFormat(), pfDevice);
  EXPECT_EQ(empty.GetSaveFileExt(), QStringLiteral(".UNKNOWN"));
  EXPECT_TRUE(empty.CreateBitmap().isNull());
}

}  // namespace
