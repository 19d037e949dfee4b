// Pictures of documents: stored metafiles and raster pictures of each format,
// loaded and drawn into a small canvas. Input: mode byte, then the bytes.
#include <QImage>
#include <QPainter>

#include "fuzz_common.h"
#include "graphics/primitives/metafile.h"
#include "graphics/primitives/sjpg_image.h"
#include "model/framework/vardok_stream.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte() % 9;
  const QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    QImage canvas(64, 64, QImage::Format_RGB32);
    QPainter painter(&canvas);
    TVardokStream s(bytes);
    QRect dest(0, 0, 64, 64);
    if (mode == 0) {
      TVardokMetafile metafile;
      metafile.LoadFromStream(s);
      metafile.StretchDraw(&painter, dest);
      return;
    }
    TSJPGImage image;
    image.LoadFromStream(s, TVardokImageFormat(mode));
    image.DrawWithEffects(&painter, true, dest);
  });
}
