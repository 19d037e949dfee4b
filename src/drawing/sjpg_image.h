#pragma once
// TSJPGImage: one raster picture of the graphics stack. Older graphic files keep
// the stored bytes and decode them when drawn; documents and pictures load and
// decode a picture of a known format and draw it into device rectangles, plainly
// or with prepared effect images (drop shadow, colouring, vignette, transparency).

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QtGlobal>
#include <memory>

#include "core/codes.h"
#include "core/collections.h"
#include "drawing/raster.h"

class QPainter;
class TSReader;
class TVardokStream;

// The picture types under the names of the graphics layer (the same values).
inline constexpr TVardokImageFormat vifmt_unknown = gifmt_unknown;
inline constexpr TVardokImageFormat vifmt_jpeg = gifmt_jpeg;
inline constexpr TVardokImageFormat vifmt_jpg = gifmt_jpg;
inline constexpr TVardokImageFormat vifmt_bmp = gifmt_bmp;
inline constexpr TVardokImageFormat vifmt_png = gifmt_png;
inline constexpr TVardokImageFormat vifmt_tiff = gifmt_tiff;
inline constexpr TVardokImageFormat vifmt_ico = gifmt_ico;
inline constexpr TVardokImageFormat vifmt_pcx = gifmt_pcx;
inline constexpr TVardokImageFormat vifmt_tif = gifmt_tif;

class TSJPGImage : public TObject {
 public:
  // Holds no image and no data: type 0, no transparent colour, no effects,
  // copy mode SRCCOPY, alpha and shadow alpha 255, shadow offsets 0.
  TSJPGImage() = default;
  ~TSJPGImage() override;
  TSJPGImage(const TSJPGImage&) = delete;
  TSJPGImage& operator=(const TSJPGImage&) = delete;

  // Clears, then decodes the whole stream in the given format. A format without a
  // decoder, or bytes that do not decode, raise 2816 with the format name and
  // leave the holder empty.
  void LoadFromStream(TVardokStream& Source, TVardokImageFormat SourceType);
  // Clears, then decodes the file in the format its content shows. A file that
  // does not decode raises 2816 with Filename and leaves the holder empty. The type
  // comes from the format and the extension as written ("JPEG" and "TIFF" exactly).
  void LoadFromFile(const QString& Filename);
  // The bitmap becomes the picture (the caller's bitmap is left empty).
  void BitmapToImage(QImage&& Bitmap);
  // The picture decoded from PNG bytes with its alpha channel; bytes that are no
  // PNG raise 2816 and leave the holder empty.
  void PNGToImage(const QByteArray& PNGImage);
  // PNG bytes of SourceImage; with an alpha channel when the held picture is 32-bit.
  QByteArray ImageToPNG(const QImage& SourceImage) const;
  // Frees the decoded picture, the stored bytes and every prepared effect image.
  void Clear();

  bool IsEmpty() const { return FIntImage.isNull(); }
  // Of the decoded picture; -1 when there is none.
  qint32 Width() const { return IsEmpty() ? -1 : FIntImage.width(); }
  qint32 Height() const { return IsEmpty() ? -1 : FIntImage.height(); }
  TPixelFormat PixelFormat() const { return ImagePixelFormat(FIntImage); }
  const QImage& Image() const { return FIntImage; }

  // Turns the picture by |ADegree| degrees, counter-clockwise for a positive angle,
  // into ATarget (nullptr: in place). Only 1 to 359 degrees of a grey, RGB or RGBA
  // picture; false and nothing changed otherwise. With ATransparent the uncovered
  // corners are transparent (the result is RGBA), else white.
  bool RotateImage(qint32 ADegree, TSJPGImage* ATarget, bool ATransparent);
  // "." and the format name of the type.
  QString GetSaveFileExt() const;
  // "Image (*.png)|*.png" for a PNG picture, in the user language.
  QString GetSaveFileFilter() const;
  // A copy of the picture at scale 1 (null without a picture).
  QImage CreateBitmap() const;

  // Stretches SourceRect of the picture into DestRect; with Fit DestRect first
  // shrinks to the aspect ratio (callers see the fitted rectangle). True. A
  // picture without width or height draws nothing.
  bool DrawWithoutEffects(QPainter* DrawDC, QRect& DestRect, const QRect& SourceRect, bool Fit);
  bool DrawWithoutEffects(QPainter* DrawDC, QRect& DestRect, bool Fit);
  // The prepared effect images when effects are on; the plain picture otherwise.
  void DrawWithEffects(QPainter* DrawDC, bool Fit, QRect& DestRect);

  // With Reset the PNG reload is armed again. A PNG picture is decoded once more
  // from PictureData (when given) so that its alpha channel is kept; a reload that
  // fails leaves the holder empty.
  void PreparePictureEffects(const TVardokStream* PictureData, bool AUseEffects, bool Reset);
  // Each builds its image once and keeps it; switched off it frees it.
  void PrepareShadow(const TVardokStream* PictureData, bool DrawShadow, quint32 Color);
  void PrepareColoring(const TVardokStream* PictureData, bool Coloring, quint8 Hue, quint8 Saturation,
                       qint32 Brightness);
  // Only for a Dimension above 0.
  void PrepareVignette(const TVardokStream* PictureData, bool Vignette, qint32 Dimension);
  // Switched off, Alpha becomes 255 again.
  void PrepareTransparency(const TVardokStream* PictureData, bool UseTransparency, quint8 Transparency);
  void UnPrepareShadow() { FShadow = QImage(); }
  void UnPrepareColoring() { FColoring = QImage(); }
  void UnPrepareVignette() { FVignette = QImage(); }
  void UnPrepareTransparency();
  const QImage& ShadowImage() const { return FShadow; }
  const QImage& ColoringImage() const { return FColoring; }
  const QImage& VignetteImage() const { return FVignette; }
  const QImage& TransparencyImage() const { return FTransparency; }

  static constexpr quint32 SRCCOPY = 0x00CC0020;
  static constexpr quint32 MERGECOPY = 0x00C000CA;

  quint8 ImageType = 0;
  // The stored bytes of the picture (nullptr when none were read).
  std::unique_ptr<TVardokStream> ImageData;
  bool UseTransparentColor = false;
  // 32-bit colour, red in the low byte.
  quint32 TransparentColor = 0;
  // Raster operation of plain draws.
  quint32 CopyMode = SRCCOPY;
  bool UseEffects = false;
  // Constant opacity of the effect image.
  quint8 Alpha = 255;
  quint8 ShadowAlpha = 255;
  // Shadow offset in device pixels.
  qint32 ShadowX = 0;
  qint32 ShadowY = 0;
  TVardokImageFormat FType = vifmt_unknown;

 private:
  // Decodes PNG bytes into the picture; false (holder empty) when they do not decode.
  bool DecodePNG(const QByteArray& ABytes);
  void ClearEffects();
  // Smooth stretching with the raster operation of the copy mode.
  void StretchWithCopyMode(QPainter* DrawDC, const QRect& DestRect, const QImage& AImage,
                           const QRect& SourceRect) const;
  // The prepared image an effect builds on: the first of AImages that exists, else the picture.
  const QImage& EffectBase(std::initializer_list<const QImage*> AImages) const;

  QImage FIntImage;
  bool FPNGAlphaChecked = false;
  QImage FShadow;
  QImage FColoring;
  QImage FVignette;
  QImage FTransparency;
};

// The format name of a picture type ("UNKNOWN", "JPEG", "JPG", ...).
QString ImageFormatName(TVardokImageFormat AFormat);
// The picture type of a decoder format name ("jpeg", "png", ...) and a file
// extension without its dot: JPEG and TIFF files are the long types only for the
// extensions "JPEG" and "TIFF" as written.
TVardokImageFormat ImageFormatFromDecoder(const QByteArray& ADecoder, const QString& AExtension);
