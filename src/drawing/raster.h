#pragma once
// Small raster routines of the picture module: pixel forms of bitmaps, PNG output,
// block transfers, cropping, premultiplied-alpha bitmaps, and the display file
// stored beside a graphic. A bitmap is a QImage.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class TVDeviceContext;
class TVardokStream;

// Pixel forms by bits per pixel. A QImage keeps 24-bit colour in 32-bit words, so a
// picture is 32-bit only when it has an alpha channel; 4-bit is an 8-bit palette of
// at most 16 colours.
enum TPixelFormat : quint8 { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };

// The pixel form of a bitmap; pfDevice for a null one or a form without a count.
TPixelFormat ImagePixelFormat(const QImage& ABitmap);
// The pixel form of a bit count; pfDevice for any other count.
TPixelFormat PixelFormatOfBits(qint32 ABits);

// Bitmaps above this many pixels are not made: a size from outside must not take
// all memory.
inline constexpr qint64 kMaxBitmapPixels = qint64(1) << 28;

// FileName when it exists, else the first existing of its name with the extensions
// ".EMF", ".VGF", then each picture format name; empty when none exists. Names are
// found without regard to case.
QString FindGraphicDisplayFile(const QString& FileName);
// Nothing when the bitmap has that form already; else its pixels are converted
// (1-bit black and white, 4- and 8-bit palettes, RGB15, RGB16, RGBA32, else RGB24).
void ConvertBitmapPixelFormat(QImage& Bitmap, TPixelFormat PixelFormat);
// The bitmap as PNG with white transparent; PixelsPerUnit (per metre) goes into the
// physical-pixel chunk of both axes when not 0.
void SaveBitmapAsPNG(const QImage& Bitmap, qint32 PixelsPerUnit, TVardokStream& Stream);
// Copies the bitmap from its origin unscaled into R with raster operation Rop.
void BlitBitmapToDC(TVDeviceContext& DC, const QImage& Bitmap, const QRect& R, qint32 Rop);
// The area (X, Y, W x H) moves to the origin and the bitmap becomes W x H; parts
// outside the old bitmap are transparent black.
void CropBitmap(QImage& Bitmap, qint32 X, qint32 Y, qint32 W, qint32 H);
// 32-bit premultiplied W x H, keeping the pixels that stay inside; new area
// transparent. A negative size counts as 0 (a null bitmap); a size above
// kMaxBitmapPixels raises 2816.
void PrepareAlphaBitmap(QImage& Bitmap, qint32 W, qint32 H);
// The control's picture (of its size) becomes a fresh 32-bit premultiplied bitmap
// painted all over in (R, G, B, A).
void FillImageWithColor(QImage& Image, quint8 R, quint8 G, quint8 B, quint8 A);
