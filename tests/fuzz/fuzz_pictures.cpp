// Pictures of documents: stored metafiles and raster pictures of each format,
// loaded and drawn into a small canvas, with the high bit of the mode also reloaded
// as PNG, given every effect, turned and drawn with effects. Mode 9 holds the bytes in
// a picture tree of a layout, as the kind the next byte names (a stored metafile,
// graphic document or raster image), prepares and draws them. Input: mode byte, then
// the bytes.
#include <QImage>
#include <QPainter>

#include "fuzz_common.h"
#include "graphics/document/picture.h"
#include "drawing/device_context.h"
#include "drawing/metafile.h"
#include "drawing/sjpg_image.h"
#include "framework/persistent/vardok_stream.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t first = in.Byte();
  const uint8_t mode = (first & 0x7F) % 10;
  const bool effects = (first & 0x80) != 0;
  const uint8_t kind = mode == 9 ? in.Byte() : 0;
  const QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    QImage canvas(64, 64, QImage::Format_RGB32);
    QPainter painter(&canvas);
    TVardokStream s(bytes);
    QRect dest(0, 0, 64, 64);
    if (mode == 9) {
      auto picture = TVClass_Picture::CreateRoot();
      TVClass_PictureDataSource* source = picture->PictureDataSource();
      TVardokStream stored(bytes);
      source->PictureFromStream(stored);
      source->SetPictureType(TGraphPictureType(kind % 9));
      source->SetPictureSubType(TVardokImageFormat((kind >> 4) % 9));
      picture->PreparePicture();
      TVDeviceContext dc(&painter, canvas.size());
      TVL_DrawOptions options;
      picture->WorldDrawDC(TWO_System(0, 0, 640, 640, 0, 0, 64, 64, false, UnFit), &dc, options, QRect(0, 0, 640, 640));
      return;
    }
    if (mode == 0) {
      TVardokMetafile metafile;
      metafile.LoadFromStream(s);
      metafile.StretchDraw(&painter, dest);
      return;
    }
    TSJPGImage image;
    image.LoadFromStream(s, TVardokImageFormat(mode));
    if (effects) {
      image.UseEffects = true;
      image.PreparePictureEffects(&s, true, true);
      image.PrepareShadow(&s, true, 0x404040);
      image.PrepareColoring(&s, true, 30, 200, 20);
      image.PrepareVignette(&s, true, 5);
      image.PrepareTransparency(&s, true, 128);
      image.RotateImage(45, nullptr, true);
    }
    image.DrawWithEffects(&painter, true, dest);
  });
}
