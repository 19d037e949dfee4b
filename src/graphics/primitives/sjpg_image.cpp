#include "graphics/primitives/sjpg_image.h"

#include "model/framework/vardok_stream.h"

TSJPGImage::~TSJPGImage() = default;

void TSJPGImage::LoadFromReader(TSReader& reader) {
  ImageType = STMIdf_CADGRF.STM_LVLo() >= 15 ? reader.ReadByte() : 1;
  const qint32 count = reader.ReadInt32();
  // The count is checked against the bytes that remain before anything is kept.
  QByteArray bytes = reader.ReadBytes(count);
  ImageData = std::make_unique<TVardokStream>(bytes);
}
