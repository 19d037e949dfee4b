#pragma once
// Graphics and layout lists of the record-by-record generation, made by hand as no
// writer of that form exists. Positions are 32-bit (graphic version 0.10 and later).

#include <QByteArray>
#include <QList>
#include <QRect>

#include "model/framework/legacy/legacy_stream_builder.h"

namespace legacy_streams {

inline void Pos(TLegacyBuilder& b, qint32 x, qint32 y, const QRect& groupRect, quint8 kind, quint8 layer) {
  b.B(kind).I32(x).I32(y).Real48(0).Real48(0).I16(0);
  b.I32(groupRect.left()).I32(groupRect.top()).I32(groupRect.right()).I32(groupRect.bottom());
  b.B(0).W16(0).B(layer).U32(0);
}

inline void Size(TLegacyBuilder& b, qint32 w, qint32 h) { b.I32(w).I32(h).Real48(0).Real48(0).I16(0).I16(0); }

// A red-bordered rectangle (kind 5) at (x, y) relative to its group's rectangle.
inline QByteArray Rectangle(qint32 x, qint32 y, qint32 w, qint32 h, const QRect& groupRect = QRect(0, 0, 1, 1)) {
  TLegacyBuilder b;
  b.Id(3012);
  Pos(b, x, y, groupRect, 5, 1);
  Size(b, w, h);
  // Fill: library, brush fill, one main sign, colours, pen width; outline style 1 in red.
  b.Desc("").B(0).B(1).Raw(QByteArray(15, '\0')).U32(0xFFFFFF).U32(0).B(0);
  b.I16(0).I16(1).U32(0x0000FF).I16(2).U32(0);
  return b.Bytes();
}

// A Windows font record of the pixel height, named Arial.
inline void LogFont(TLegacyBuilder& b, qint32 height) {
  b.I32(height).I32(0).I32(0).I32(0).I32(400).Raw(QByteArray(8, '\0')).Str("Arial");
}

// A depth scale (kind 16) at (x, y): its axis type, step and tick colour, a 16-pixel font.
inline QByteArray DepthScale(qint32 x, qint32 y, quint8 type, double step, quint32 tickColour,
                             const QRect& groupRect = QRect(0, 0, 1, 1)) {
  TLegacyBuilder b;
  b.Id(3060);
  Pos(b, x, y, groupRect, 16, 1);
  Size(b, 200, 1000);
  b.B(0).I32(0).I32(0).I32(200).I32(1000).I32(0);  // first page set, inner rectangle, ground level
  // Type, orientation, axis and tick colours, no measuring rectangles, step, no own range,
  // five parts.
  b.B(type).B(1).U32(0).U32(tickColour).B(0).Real48(step).B(0).Real48(0).Real48(0).B(5);
  LogFont(b, -16);
  b.U32(0).B(2).Real48(1).Raw(QByteArray(10, '\0'));
  return b.Bytes();
}

// A chart element (kind 43) at (x, y) without picture and without chart content.
inline QByteArray Chart(qint32 x, qint32 y, const QRect& groupRect = QRect(0, 0, 1, 1)) {
  TLegacyBuilder b;
  b.Id(3070);
  Pos(b, x, y, groupRect, 43, 1);
  Size(b, 600, 400);
  b.B(0).B(0).U32(0).B(0).Raw(QByteArray(3, '\0'));  // no picture, opaque, keeps no aspect
  b.Id(0).Raw(QByteArray(4, '\0'));                  // no chart
  return b.Bytes();
}

// A group-like object (class AClassID, kind AKind) holding the inner element streams.
inline QByteArray Group(quint16 AClassID, quint8 AKind, const QRect& ARect, const QList<QByteArray>& AInner) {
  TLegacyBuilder b;
  b.Id(AClassID);
  Pos(b, ARect.left(), ARect.top(), QRect(0, 0, 1, 1), AKind, 1);
  Size(b, ARect.width(), ARect.height());
  b.B(0).I32(0).I32(0);
  b.Id(50).I32(qint32(AInner.size()));
  for (const QByteArray& inner : AInner) b.Raw(inner);
  return b.Bytes();
}

// A graphic at version 0.lo with two layers, an A4 landscape page and the objects.
inline QByteArray Graphic(quint8 lo, const char* name, const QList<QByteArray>& AObjects, qint16 listID = 0) {
  TLegacyBuilder b;
  b.Id(3000).Header("Vardok20-CADGRF", 0, lo);
  b.B(0).I16(listID).B(1).Raw(QByteArray(17, '\0'));
  b.I32(qint32(AObjects.size()));
  for (const QByteArray& o : AObjects) b.Raw(o);
  b.Str(name).B(2);
  b.Id(3002).I32(2);
  b.Id(3001).B(1).Str("Base").I32(1).W16(0);
  b.Id(3001).B(2).Str("Hidden").I32(0).W16(0).B(0);  // sorted lists end with their duplicates flag
  b.Id(3003).I32(0).I32(0).Dbl(0).Dbl(0).Dbl(1).Dbl(1).B(0).B(0).B(0);
  b.B(0).B(2).I32(2970).I32(2100).Real48(1).Str("m").Id(3005).I32(0).B(0).Id(3005).I32(0).B(0);
  if (lo >= 2) b.Id(0);   // no cross section
  if (lo >= 4) b.Id(0);   // no site plan
  if (lo >= 14) b.Id(0);  // no attribute definition
  return b.Bytes();
}

// A layout list at version 0.13 with the graphics and one report naming the ids.
inline QByteArray LayoutList(const QList<QByteArray>& AGraphics, const char* report, const QList<qint16>& ids) {
  TLegacyBuilder b;
  b.Id(3006).Header("Vardok20-LAYLST", 0, 13).B(1);
  b.Id(50).I32(qint32(AGraphics.size()));
  for (const QByteArray& g : AGraphics) b.Raw(g);
  b.B(2);
  b.Id(50).I32(0);  // groups
  b.Id(50).I32(1).Id(3008).Str(report).Id(50).I32(qint32(ids.size()));
  for (qint16 id : ids) b.Id(71).I16(id);
  b.Id(50).I32(0);  // images
  return b.Bytes();
}

}  // namespace legacy_streams
