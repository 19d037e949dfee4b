#pragma once
// The effect images of pictures: drop shadow, colouring, vignette and the
// premultiplied alpha every one of them ends in. Results are 32-bit premultiplied
// images (the colouring of a picture without alpha stays opaque RGB).

#include <QImage>
#include <optional>

// Premultiplies a 32-bit image by t[a][c] = a * c div 255; pixels of the key colour
// (0xRRGGBB) first become fully transparent. The result is premultiplied ARGB.
QImage PremultiplyImage(const QImage& AImage, std::optional<QRgb> AKeyColor);
// One 3 x 3 Gaussian (1 2 1) pass over an 8-bit grey image, edges repeated.
void GaussianBlurGrey(QImage& AGrey);
// One 3 x 3 average pass over the rectangle R of a 32-bit image (edges repeated);
// pixels outside R are read, not changed.
void AverageFilter(QImage& AImage, const QRect& R);
// The shadow of the picture: its alpha outline (a filled box without alpha) on a
// 15-pixel white border, blurred APasses times, in AColor (0x00BBGGRR).
QImage MakeShadowImage(const QImage& APicture, qint32 APasses, quint32 AColor);
// The picture rebuilt from hue AHue and saturation ASaturation over its intensity
// shifted by ABrightness; a picture with alpha keeps it (premultiplied).
QImage MakeColoringImage(const QImage& APicture, quint8 AHue, quint8 ASaturation, qint32 ABrightness);
// The picture fading out towards its edges over ADimension pixels.
QImage MakeVignetteImage(const QImage& ABase, qint32 ADimension);
