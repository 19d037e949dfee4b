#pragma once
// The run-time legend of a map as its layout draws it: the legend layers with their
// names and items, each item with its caption and symbol picture, and the resolution
// and symbol size the pictures are made for. The map fills it; the layout only reads
// it for one drawing. Plain data, so that the layout's library need not reach the map's.

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QtGlobal>

class TVardokVORELegend {
 public:
  struct TItem {
    QString Caption;
    QImage Symbol;
  };
  struct TLayer {
    QString Name;
    QList<TItem> Items;
    bool Active = true;
    bool Expanded = true;
  };

  virtual ~TVardokVORELegend() = default;

  qint32 FDPI = 96;
  QList<TLayer> Layers;

  // The size the symbol pictures are made in.
  virtual void SetImageSize(qint32 AWidth, qint32 AHeight) { FImageSize = QSize(AWidth, AHeight); }
  QSize ImageSize() const { return FImageSize; }
  // The item's symbol at the image size; a null picture for an index out of range.
  virtual QImage GetLegendPicture(qint32 ALayer, qint32 AItem) const {
    if (ALayer < 0 || ALayer >= Layers.size()) return QImage();
    const QList<TItem>& items = Layers.at(ALayer).Items;
    if (AItem < 0 || AItem >= items.size() || items.at(AItem).Symbol.isNull()) return QImage();
    const QImage& symbol = items.at(AItem).Symbol;
    return FImageSize.isEmpty() ? symbol : symbol.scaled(FImageSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }

 private:
  QSize FImageSize;
};
