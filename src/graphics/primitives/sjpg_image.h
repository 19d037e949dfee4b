#pragma once
// The picture holder of older graphic files: the stored bytes of one picture
// and its drawing settings. The bytes are decoded when the picture is drawn,
// not when it is read.

#include <QByteArray>
#include <QtGlobal>
#include <memory>

class TSReader;
class TVardokStream;

class TSJPGImage {
 public:
  // Holds no image and no data: type 0, no transparent colour, no effects,
  // copy mode SRCCOPY, alpha and shadow alpha 255, shadow offsets 0.
  TSJPGImage() = default;
  ~TSJPGImage();
  TSJPGImage(const TSJPGImage&) = delete;
  TSJPGImage& operator=(const TSJPGImage&) = delete;

  // The image type byte (from graphic version 0.15 on, else type 1), then an
  // int32 byte count and the bytes. A short stream raises the stream read
  // error; what was read before stays.
  void LoadFromReader(TSReader& reader);

  static constexpr quint32 SRCCOPY = 0x00CC0020;

  quint8 ImageType = 0;
  // The stored bytes of the picture (nullptr when none were read).
  std::unique_ptr<TVardokStream> ImageData;
  bool HasImage = false;
  bool HasTransparentColor = false;
  quint32 TransparentColor = 0;
  quint32 Effects = 0;
  quint32 CopyMode = SRCCOPY;
  quint8 Alpha = 255;
  quint8 ShadowAlpha = 255;
  qint32 ShadowOffsetX = 0;
  qint32 ShadowOffsetY = 0;
};
