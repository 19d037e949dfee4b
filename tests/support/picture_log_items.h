#pragma once
// A picture of a picture log as the document list holds it once prepared: a document
// item of an image type with its decoded image and its depth range.

#include <QImage>
#include <QString>
#include <memory>

#include "data/databases/document_item.h"
#include "drawing/sjpg_image.h"

namespace picture_log_items {

inline TVClass_DocumentItem* AddPicture(TVClass_DocumentItems& AItems, double ATop, double ABottom, QImage ABitmap) {
  TVClass_DocumentItem* item = AItems.AddItem();
  item->SetADC_TYPE(QStringLiteral("JPG"));
  auto image = std::make_unique<TSJPGImage>();
  image->BitmapToImage(std::move(ABitmap));
  item->ADC_PRDATA = image.release();
  item->ADC_PicLogInfo = std::make_unique<TADCPicLogInfo>();
  item->ADC_PicLogInfo->DepthTop = ATop;
  item->ADC_PicLogInfo->DepthBottom = ABottom;
  return item;
}

}  // namespace picture_log_items
