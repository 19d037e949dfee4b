#pragma once
// TSJPGImage: one raster picture of the graphics stack. Older graphic files keep
// the stored bytes and decode them when drawn; documents and pictures load and
// decode a picture of a known format and draw it into device rectangles.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QtGlobal>
#include <memory>

#include "core/codes.h"
#include "core/collections.h"

class QPainter;
class TSReader;
class TVardokStream;

class TSJPGImage : public TObject {
 public:
  // Holds no image and no data: type 0, no transparent colour, no effects,
  // copy mode SRCCOPY, alpha and shadow alpha 255, shadow offsets 0.
  TSJPGImage() = default;
  ~TSJPGImage() override;
  TSJPGImage(const TSJPGImage&) = delete;
  TSJPGImage& operator=(const TSJPGImage&) = delete;

  // The image type byte (from graphic version 0.15 on, else type 1), then an
  // int32 byte count and the bytes. A short stream raises the stream read
  // error; what was read before stays.
  void LoadFromReader(TSReader& reader);
  // Clears, then decodes the whole stream in the given format. A format without a
  // decoder, or bytes that do not decode, raise 2816 with the format name and
  // leave the holder empty.
  void LoadFromStream(TVardokStream& Source, TVardokImageFormat SourceType);
  // Frees the decoded picture and the stored bytes.
  void Clear();

  bool IsEmpty() const { return FIntImage.isNull(); }
  // Of the decoded picture; -1 when there is none.
  qint32 Width() const { return IsEmpty() ? -1 : FIntImage.width(); }
  qint32 Height() const { return IsEmpty() ? -1 : FIntImage.height(); }
  const QImage& Image() const { return FIntImage; }

  // Stretches the picture into DestRect; with Fit DestRect first shrinks to the
  // picture's aspect ratio (callers see the fitted rectangle). True.
  bool DrawWithoutEffects(QPainter* DrawDC, QRect& DestRect, bool Fit);
  // The prepared effect images when effects are on; the plain picture otherwise.
  void DrawWithEffects(QPainter* DrawDC, bool Fit, QRect& DestRect);

  static constexpr quint32 SRCCOPY = 0x00CC0020;
  static constexpr quint32 MERGECOPY = 0x00C000CA;

  quint8 ImageType = 0;
  // The stored bytes of the picture (nullptr when none were read).
  std::unique_ptr<TVardokStream> ImageData;
  bool HasImage = false;
  bool HasTransparentColor = false;
  // 32-bit colour, red in the low byte.
  quint32 TransparentColor = 0;
  quint32 Effects = 0;
  quint32 CopyMode = SRCCOPY;
  quint8 Alpha = 255;
  quint8 ShadowAlpha = 255;
  qint32 ShadowOffsetX = 0;
  qint32 ShadowOffsetY = 0;
  TVardokImageFormat FType = gifmt_unknown;

 private:
  QImage FIntImage;
};

// The format name of a picture type ("UNKNOWN", "JPEG", "JPG", ...).
QString ImageFormatName(TVardokImageFormat AFormat);
