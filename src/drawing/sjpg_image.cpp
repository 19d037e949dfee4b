/*
 * Decodes picture bytes from streams, files or PNG data into one QImage, FIntImage, and paints,
 * rotates or re-encodes it. Loading begins with Clear, which also drops the shadow, colouring,
 * vignette and transparency images because they are derived from FIntImage. The Prepare operations
 * build those images once and keep them; the vignette starts from the colouring and the
 * transparency from either, so they have to run in that order. DrawWithEffects paints the shadow
 * and then the latest stage present, while DrawWithoutEffects handles the colour key and the copy
 * mode.
 */
#include "drawing/sjpg_image.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include "core/file_utils.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "drawing/device_context.h"
#include "drawing/font.h"
#include "drawing/pcx_reader.h"
#include "drawing/picture_effects.h"
#include "drawing/world_system.h"
#include "framework/persistent/vardok_stream.h"

namespace {
// The decoder of each picture type; PCX has its own reader.
const char* DecoderFormat(TVardokImageFormat AFormat) {
  // Decode takes nullptr as a request to detect the format, so a caller must test for it first, as
  // LoadFromStream does, or an unknown type would be guessed from the content.
  switch (AFormat) {
    case vifmt_jpeg:
    case vifmt_jpg: return "jpeg";
    case vifmt_bmp: return "bmp";
    case vifmt_png: return "png";
    case vifmt_tiff:
    case vifmt_tif: return "tiff";
    case vifmt_ico: return "ico";
    default: return nullptr;
  }
}

// Pictures above this many pixels are refused: a small file must not decode into
// all memory.
constexpr qint64 kMaxPixels = kMaxBitmapPixels;

// Decodes with the named decoder, or by content for nullptr; null when the bytes do
// not decode or the picture is too large. AFound gets the decoder that read it.
QImage Decode(QByteArray ABytes, const char* AFormat, QByteArray* AFound = nullptr) {
  // QBuffer needs a modifiable array that outlives it, hence the by-value parameter.
  QBuffer buffer(&ABytes);
  buffer.open(QIODevice::ReadOnly);
  const QByteArray found = AFormat ? QByteArray(AFormat) : QImageReader::imageFormat(&buffer);
  if (found.isEmpty()) return QImage();
  QImageReader reader(&buffer, found);
  reader.setDecideFormatFromContent(false);
  const QSize size = reader.size();
  // The size is checked before the pixels are decoded. The product is taken in 64 bits because
  // 60000 x 60000 is 3,600,000,000, beyond qint32.
  if (size.isValid() && qint64(size.width()) * size.height() > kMaxPixels) return QImage();
  QImage image;
  if (!reader.read(&image) || image.isNull()) return QImage();
  // Set on success only, so after a failed read the caller's variable keeps its value.
  if (AFound) *AFound = found.toLower();
  return image;
}

// The picture's colour key as a pixel value (the stored colour has red in the low byte).
QRgb KeyColor(quint32 AColor) { return qRgb(AColor & 0xFF, (AColor >> 8) & 0xFF, (AColor >> 16) & 0xFF); }

// Eight-bit grey is accepted by its QImage format, everything else by being 24 or 32 bit; for
// other forms RotateImage returns false and changes nothing.
bool RotatableForm(const QImage& AImage) {
  if (AImage.format() == QImage::Format_Grayscale8) return true;
  const TPixelFormat form = ImagePixelFormat(AImage);
  return form == pf24bit || form == pf32bit;
}
}  // namespace

QString ImageFormatName(TVardokImageFormat AFormat) {
  // Indexed by the enum value, so the order must follow TVardokImageFormat, with vifmt_tif last.
  static const char* const names[] = {"UNKNOWN", "JPEG", "JPG", "BMP", "PNG", "TIFF", "ICO", "PCX", "TIF"};
  return QString::fromLatin1(AFormat <= vifmt_tif ? names[AFormat] : names[0]);
}

// The decoder decides the type; the extension only chooses between the two spellings of JPEG and
// TIFF. The comparison is case-sensitive: decoder "jpeg" with "JPEG" gives vifmt_jpeg, with
// anything else vifmt_jpg.
TVardokImageFormat ImageFormatFromDecoder(const QByteArray& ADecoder, const QString& AExtension) {
  const QByteArray d = ADecoder.toLower();
  if (d == "jpeg" || d == "jpg") return AExtension == u"JPEG" ? vifmt_jpeg : vifmt_jpg;
  if (d == "tiff" || d == "tif") return AExtension == u"TIFF" ? vifmt_tiff : vifmt_tif;
  if (d == "png") return vifmt_png;
  if (d == "ico") return vifmt_ico;
  if (d == "bmp") return vifmt_bmp;
  if (d == "pcx") return vifmt_pcx;
  return vifmt_unknown;
}

TSJPGImage::~TSJPGImage() = default;

void TSJPGImage::ClearEffects() {
  FShadow = FColoring = FVignette = FTransparency = QImage();
}

// FType and FPNGAlphaChecked survive: callers set the type themselves, and PreparePictureEffects
// relies on its flag outliving the Clear inside DecodePNG.
void TSJPGImage::Clear() {
  FIntImage = QImage();
  ImageData.reset();
  ClearEffects();
}

void TSJPGImage::LoadFromStream(TVardokStream& Source, TVardokImageFormat SourceType) {
  Clear();
  Source.SetPosition(0);
  // Set before decoding, so after a failed load the holder is empty but already has the new type.
  FType = SourceType;
  QByteArray bytes = Source.Data().left(Source.Size());
  QImage image;
  if (SourceType == vifmt_pcx) {
    image = ReadPCXImage(bytes, kMaxPixels);
  } else if (const char* format = DecoderFormat(SourceType)) {
    image = Decode(bytes, format);
  }
  // A type without a decoder ends here too, since the image was never assigned.
  if (image.isNull()) throw EVardokError::CreateResFmt(2816, {ImageFormatName(SourceType)});
  FIntImage = std::move(image);
}

void TSJPGImage::LoadFromFile(const QString& Filename) {
  Clear();
  QFile file(Filename);
  QByteArray bytes;
  if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  QByteArray decoder;
  // The content is probed, not the extension, so a PNG named .jpg still loads, and as vifmt_png.
  QImage image = bytes.isEmpty() ? QImage() : Decode(bytes, nullptr, &decoder);
  // The image readers do not know PCX; its own reader checks its header.
  if (image.isNull() && !bytes.isEmpty()) {
    image = ReadPCXImage(bytes, kMaxPixels);
    decoder = "pcx";
  }
  // An unreadable or empty file arrives here as well. FType is assigned after this point and so
  // keeps its former value on failure.
  if (image.isNull()) throw EVardokError::CreateResFmt(2816, {Filename});
  FIntImage = std::move(image);
  FType = ImageFormatFromDecoder(decoder, ExtractFileExtNoDot(Filename));
}

// Takes the pixels over and leaves the caller's image null. Clear runs first, so Bitmap must not
// be this holder's own FIntImage. FType is left to the caller.
void TSJPGImage::BitmapToImage(QImage&& Bitmap) {
  Clear();
  FIntImage = std::exchange(Bitmap, QImage());
}

// Reports failure by its result and leaves the holder empty then; PNGToImage turns that into an
// error.
bool TSJPGImage::DecodePNG(const QByteArray& ABytes) {
  Clear();
  FIntImage = Decode(ABytes, "png");
  if (FIntImage.isNull()) return false;
  // The alpha channel is kept in the 32-bit form the effects read.
  if (FIntImage.hasAlphaChannel()) FIntImage = FIntImage.convertToFormat(QImage::Format_ARGB32);
  return true;
}

void TSJPGImage::PNGToImage(const QByteArray& PNGImage) {
  if (!DecodePNG(PNGImage)) throw EVardokError::CreateResFmt(2816, {ImageFormatName(vifmt_png)});
}

QByteArray TSJPGImage::ImageToPNG(const QImage& SourceImage) const {
  // With a 32-bit picture the fourth byte of each pixel is the PNG's alpha.
  const QImage image = SourceImage.convertToFormat(PixelFormat() == pf32bit ? QImage::Format_ARGB32
                                                                            : QImage::Format_RGB888);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "png");
  return bytes;
}

bool TSJPGImage::RotateImage(qint32 ADegree, TSJPGImage* ATarget, bool ATransparent) {
  // The sign gives the direction only; 0 and anything from 360 up are refused below.
  const qint32 degree = ADegree < 0 ? -ADegree : ADegree;
  if (degree < 1 || degree > 359 || !RotatableForm(FIntImage)) return false;
  const bool grey = FIntImage.format() == QImage::Format_Grayscale8;
  const bool alpha = ATransparent || ImagePixelFormat(FIntImage) == pf32bit;
  // Y grows downwards, so a counter-clockwise turn is a negative angle of the painter.
  QTransform turn;
  turn.rotate(ADegree > 0 ? -degree : degree);
  // The turned picture may lie at negative coordinates. A 40 x 20 picture turned by 90 maps to x
  // 0..20 and y -40..0, so the target is 20 x 40 and the painter is moved down by 40.
  const QRect bounds = turn.mapRect(QRectF(FIntImage.rect())).toAlignedRect();
  QImage rotated(bounds.size(), alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  rotated.fill(ATransparent ? QColor(Qt::transparent) : QColor(Qt::white));
  {
    // The painter must be gone before the image is converted and moved, hence the block.
    QPainter p(&rotated);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.translate(-bounds.left(), -bounds.top());
    // Combined with the translation already set: points are turned first, then shifted into the
    // target.
    p.setTransform(turn, true);
    p.drawImage(0, 0, FIntImage);
  }
  // Alpha goes before grey, so a grey picture turned with transparent corners becomes 32 bit.
  if (alpha) rotated = rotated.convertToFormat(QImage::Format_ARGB32);
  else if (grey) rotated = rotated.convertToFormat(QImage::Format_Grayscale8);
  TSJPGImage* target = ATarget ? ATarget : this;
  // Read before BitmapToImage fills the target: an empty target without a type takes this
  // picture's type, any other keeps its own.
  const TVardokImageFormat type = target->IsEmpty() && target->FType == vifmt_unknown ? FType : target->FType;
  target->BitmapToImage(std::move(rotated));
  target->FType = type;
  target->UseTransparentColor = ATransparent;
  return true;
}

QString TSJPGImage::GetSaveFileExt() const { return u'.' + ImageFormatName(FType); }

QString TSJPGImage::GetSaveFileFilter() const {
  const QString ext = GetSaveFileExt().toLower();
  // For a PNG this gives the message text followed by " (*.png)|*.png".
  return GetMsgText(1200) + QStringLiteral(" (*") + ext + QStringLiteral(")|*") + ext;
}

QImage TSJPGImage::CreateBitmap() const {
  if (IsEmpty()) return QImage();
  return FIntImage.convertToFormat(FIntImage.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                               : QImage::Format_RGB32);
}

// ---- Drawing ------------------------------------------------------------------------------

bool TSJPGImage::DrawWithoutEffects(QPainter* DrawDC, QRect& DestRect, bool Fit) {
  return DrawWithoutEffects(DrawDC, DestRect, FIntImage.rect(), Fit);
}

bool TSJPGImage::DrawWithoutEffects(QPainter* DrawDC, QRect& DestRect, const QRect& SourceRect, bool Fit) {
  // A picture without width has nothing to draw (and no aspect ratio to fit to).
  if (IsEmpty() || !DrawDC || Width() <= 0 || Height() <= 0) return true;
  if (UseTransparentColor) {
    // DestRect is the caller's variable, so the fitted rectangle is handed back.
    if (Fit) CenterFitRect(Height(), Width(), DestRect);
    // The transparent colour is cut out of a copy for this one draw; the copy mode of
    // later plain draws stays what it was.
    QImage image = FIntImage.convertToFormat(QImage::Format_ARGB32);
    // Compared without alpha and without tolerance: a stored 0x0000FF is red and matches pixels
    // whose colour part is 0xFF0000.
    const QRgb key = KeyColor(TransparentColor);
    for (qint32 y = 0; y < image.height(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (qint32 x = 0; x < image.width(); ++x)
        if ((line[x] & 0x00FFFFFF) == (key & 0x00FFFFFF)) line[x] = 0;
    }
    DrawDC->save();
    DrawDC->setRenderHint(QPainter::SmoothPixmapTransform, true);
    DrawDC->drawImage(DestRect, image);
    DrawDC->restore();
    return true;
  }
  if (SourceRect.width() <= 0 || SourceRect.height() <= 0) return true;
  if (Fit) CenterFitRect(SourceRect.height(), SourceRect.width(), DestRect);
  StretchWithCopyMode(DrawDC, DestRect, FIntImage, SourceRect);
  return true;
}

void TSJPGImage::StretchWithCopyMode(QPainter* DrawDC, const QRect& DestRect, const QImage& AImage,
                                     const QRect& SourceRect) const {
  if (CopyMode == SRCCOPY) {
    // A copy lays the picture over what is there, so transparent parts of a PNG keep
    // the background.
    DrawDC->save();
    DrawDC->setRenderHint(QPainter::SmoothPixmapTransform, true);
    DrawDC->drawImage(DestRect, AImage, SourceRect);
    DrawDC->restore();
    return;
  }
  TVDeviceContext dc(DrawDC, QSize());
  dc.StretchBlt(DestRect, AImage, SourceRect, qint32(CopyMode), true);
}

void TSJPGImage::DrawWithEffects(QPainter* DrawDC, bool Fit, QRect& DestRect) {
  if (IsEmpty() || !DrawDC || Width() <= 0 || Height() <= 0) return;
  if (Fit) CenterFitRect(Height(), Width(), DestRect);
  if (!UseEffects) {
    // DestRect is fitted already, so Fit is false here and below.
    DrawWithoutEffects(DrawDC, DestRect, false);
    return;
  }
  DrawDC->save();
  DrawDC->setRenderHint(QPainter::SmoothPixmapTransform, true);
  DrawDC->setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (!FShadow.isNull()) {
    // The shadow's blur border scales with the picture.
    const qint32 a = MulDiv(DestRect.width(), 15, Width());
    const QRect shadow(QPoint(DestRect.left() + ShadowX - a, DestRect.top() + ShadowY - a),
                       QPoint(DestRect.left() + DestRect.width() + ShadowX + a - 1,
                              DestRect.top() + DestRect.height() + ShadowY + a - 1));
    DrawDC->setOpacity(ShadowAlpha / 255.0);
    DrawDC->drawImage(shadow, FShadow);
  }
  // Latest stage first, as each already contains the earlier ones. It must stay a reference: the
  // address test below recognises the unchanged picture by it.
  const QImage& image = EffectBase({&FTransparency, &FVignette, &FColoring});
  const bool blended = ImagePixelFormat(image) == pf32bit;
  DrawDC->setOpacity(blended ? Alpha / 255.0 : 1.0);
  if (blended) {
    DrawDC->drawImage(DestRect, image);
    DrawDC->restore();
    return;
  }
  // Ends the opacity and composition mode set above, so the copy-mode draws start from the
  // caller's painter state.
  DrawDC->restore();
  if (&image == &FIntImage) {
    DrawWithoutEffects(DrawDC, DestRect, false);
    return;
  }
  StretchWithCopyMode(DrawDC, DestRect, image, image.rect());
}

// ---- Effects ------------------------------------------------------------------------------

const QImage& TSJPGImage::EffectBase(std::initializer_list<const QImage*> AImages) const {
  for (const QImage* image : AImages)
    if (!image->isNull()) return *image;
  return FIntImage;
}

void TSJPGImage::PreparePictureEffects(const TVardokStream* PictureData, bool AUseEffects, bool Reset) {
  if (Reset) FPNGAlphaChecked = false;
  if (!PictureData || FPNGAlphaChecked || FType != vifmt_png) return;
  // Set before decoding, so a failed reload is not repeated until Reset. Without the flag each
  // Prepare call would decode again, and its Clear would wipe the effects prepared before it.
  FPNGAlphaChecked = true;
  // Both readers keep the alpha channel; a reload that fails leaves the holder empty.
  (void)AUseEffects;
  DecodePNG(PictureData->Data().left(PictureData->Size()));
}

void TSJPGImage::PrepareShadow(const TVardokStream* PictureData, bool DrawShadow, quint32 Color) {
  if (!DrawShadow) return UnPrepareShadow();
  PreparePictureEffects(PictureData, UseEffects, false);
  // Made from the plain picture, not the coloured one. An existing shadow is kept, so another
  // Color has no effect until FShadow is emptied; the colouring and vignette parameters behave
  // alike.
  if (FShadow.isNull() && !IsEmpty()) FShadow = MakeShadowImage(FIntImage, 10, Color);
}

void TSJPGImage::PrepareColoring(const TVardokStream* PictureData, bool Coloring, quint8 Hue, quint8 Saturation,
                                 qint32 Brightness) {
  if (!Coloring) return UnPrepareColoring();
  PreparePictureEffects(PictureData, UseEffects, false);
  if (FColoring.isNull() && !IsEmpty()) FColoring = MakeColoringImage(FIntImage, Hue, Saturation, Brightness);
}

void TSJPGImage::PrepareVignette(const TVardokStream* PictureData, bool Vignette, qint32 Dimension) {
  if (!Vignette || Dimension <= 0) return UnPrepareVignette();
  PreparePictureEffects(PictureData, UseEffects, false);
  if (FVignette.isNull() && !IsEmpty()) FVignette = MakeVignetteImage(EffectBase({&FColoring}), Dimension);
}

void TSJPGImage::PrepareTransparency(const TVardokStream* PictureData, bool UseTransparency, quint8 Transparency) {
  if (!UseTransparency) return UnPrepareTransparency();
  PreparePictureEffects(PictureData, UseEffects, false);
  if (FTransparency.isNull() && !IsEmpty())
    FTransparency = EffectBase({&FVignette, &FColoring}).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Updated even when the image exists, so changing the strength needs no rebuild; 128 draws at
  // about half opacity.
  Alpha = Transparency;
}

void TSJPGImage::UnPrepareTransparency() {
  FTransparency = QImage();
  // DrawWithEffects applies Alpha to any 32-bit picture, also without FTransparency, so it has to
  // return to opaque.
  Alpha = 255;
}
