#pragma once
// TVardokMetafile: a stored enhanced metafile (EMF) that documents and pictures
// draw stretched into a device rectangle. The records are played through an SVG
// rendering of them, made once when the metafile is loaded.

#include <QByteArray>
#include <QRect>
#include <QtGlobal>
#include <memory>

#include "core/collections.h"

class QPainter;
class QSvgRenderer;
class TVardokStream;

class TVardokMetafile : public TObject {
 public:
  TVardokMetafile();
  ~TVardokMetafile() override;

  // Reads the whole stream. Bytes that are no enhanced metafile, or whose records
  // cannot be played, raise 2816 with "EMF" and leave the metafile empty.
  void LoadFromStream(TVardokStream& Source);
  bool IsEmpty() const { return FData.isEmpty(); }
  // The picture's size in device pixels of its reference device; 0 when empty.
  qint32 Width() const { return FWidth; }
  qint32 Height() const { return FHeight; }
  const QByteArray& Data() const { return FData; }

  // Stretches the picture into DestRect.
  void StretchDraw(QPainter* DrawDC, const QRect& DestRect) const;

 private:
  QByteArray FData;
  qint32 FWidth = 0;
  qint32 FHeight = 0;
  std::unique_ptr<QSvgRenderer> FRenderer;
};
