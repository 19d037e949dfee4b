#pragma once
// The page of a document as the PNG of a portal image answer, its transparent paper made
// white again, for comparison with reference pictures.

#include <QImage>
#include <QPainter>
#include <QString>

#include "graphics/document/graphic.h"

inline QImage PortalImageOnWhite(TVClass_Graphic& AGraphic, qint32 AMaxExtent) {
  qint32 pages = 0;
  const QImage png = QImage::fromData(AGraphic.GetImageData(QString(), 11, AMaxExtent, 70, 1, pages), "PNG");
  QImage white(png.size(), QImage::Format_RGB32);
  white.fill(Qt::white);
  QPainter painter(&white);
  painter.drawImage(0, 0, png);
  return white;
}
