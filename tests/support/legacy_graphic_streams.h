#pragma once
// Graphics and layout lists of the record-by-record generation, made by hand as no
// writer of that form exists. Positions are 32-bit (graphic version 0.10 and later).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QRect>

#include "framework/persistent/legacy/legacy_stream_builder.h"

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

// A chart element (kind 43) at (x, y) without picture, holding the chart object stream
// (none when empty).
inline QByteArray Chart(qint32 x, qint32 y, const QRect& groupRect = QRect(0, 0, 1, 1),
                        const QByteArray& content = QByteArray()) {
  TLegacyBuilder b;
  b.Id(3070);
  Pos(b, x, y, groupRect, 43, 1);
  Size(b, 600, 400);
  b.B(0).B(0).U32(0).B(0).Raw(QByteArray(3, '\0'));  // no picture, opaque, keeps no aspect
  if (content.isEmpty())
    b.Id(0);
  else
    b.Raw(content);
  b.Raw(QByteArray(4, '\0'));
  return b.Bytes();
}

// A chart pen: colour, copy mode, style, width, visible.
inline void ChartPen(TLegacyBuilder& b, quint32 colour, quint8 style, qint16 width) {
  b.Id(3501).U32(colour).B(0).B(style).I16(width).B(1);
}

// A visible chart axis with a title, its date format, range and logarithmic flag; no pens
// and no fonts.
inline void ChartAxis(TLegacyBuilder& b, const char* title, const char* dateFormat, double minimum, double maximum,
                      bool logarithmic) {
  b.Id(3509).B(1).B(1).B(1).Id(0).Str("").Str(dateFormat).B(0).Id(0).Dbl(0).B(0).B(1).I16(0).Id(0);
  b.B(0).I16(0).I16(0).B(0).B(logarithmic).Dbl(maximum).Dbl(minimum).I16(0).I16(0).Id(0);
  b.B(0).I16(0).I16(0).B(0).Id(0).Id(0);
  b.Id(3507).I16(0).Str(title).Id(0).I16(0).B(1);
}

// One series of a time-series chart; kind 3552 is a line series with its pen, 3554 an area
// series without brush and pen.
struct TChartSerie {
  quint16 Kind = 3552;
  const char* Name = "";
  const char* Field = "";
  qint16 IdIndex = 0;
  qint16 Typ = 0;
  double UnderLimit = 0;
  const char* InvId = "";
  quint32 PenColour = 0;
};

inline void ChartSerie(TLegacyBuilder& b, const TChartSerie& s) {
  b.Id(s.Kind).Desc("GW", 4).Str(s.Field).Str(s.Name).I16(0).I16(s.IdIndex).B(0).I16(0).I16(s.Typ);
  b.Real48(1).Real48(s.UnderLimit).B(1).B(1).B(0).I16(0).I16(0).Str("").B(0).Short(s.InvId, 16);
  if (s.Kind == 3552) {
    ChartPen(b, s.PenColour, 0, 2);
    b.B(0).Id(0).B(0).B(0);  // no line brush, no pointer, no stairs
  } else {
    b.Id(0).Id(0);
  }
}

// A time-series chart object with a clear brush, a bottom and a left axis, the series and
// an absolute date range (stored as day numbers of the older calendar).
inline QByteArray TimeSeriesChart(const QList<TChartSerie>& series, double firstDay, double lastDay) {
  TLegacyBuilder b;
  b.Id(3556).Header("Vardok30-Chart", 1, 0).U32(0xFFFFFF).Id(3500).U32(0).B(1);
  b.B(0).B(0).I16(0).I16(0).B(0).B(1).U32(0xFFFFFF);
  ChartAxis(b, "Date", "dd.mm.yyyy", 0, 0, false);
  b.Id(0).I16(0).B(0).Id(0).Id(0).Id(0);  // bottom wall, 3D share, clipping, foot, frame, gradient
  ChartAxis(b, "Level", "", 2, 8, true);
  b.Id(0).Id(0).I16(0).I16(0).I16(0).I16(0);  // left wall, legend, margins
  b.Id(0).Id(0).Id(0).B(0).B(0);              // right axis, title, top axis, no 3D
  b.Id(50).I32(qint32(series.size()));
  for (const TChartSerie& s : series) ChartSerie(b, s);
  b.Str("").I16(0).I16(0);
  b.Header("Vardok30-Z-Layout", 1, 0).B(0).Dbl(firstDay).Dbl(lastDay).B(0);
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

// A borehole of a section: project, location, coordinates and the scenes it shows (1-based
// scene ids).
struct TSectionBorehole {
  const char* Project = "";
  qint16 LocID = 0;
  const char* ShortName = "";
  double X = 0, Y = 0;
  quint8 PosArt = 0;
  QList<qint32> Scenes;
};

// A project record: id and name.
inline void Project(TLegacyBuilder& b, const char* id, const char* name) {
  b.Id(2085).B(0).Str("").Str("").Str("").Raw(QByteArray(2, '\0'));
  b.Short(id, 6).Short(name, 40).Short("", 40).B('P').I32(0).Short("", 20).Dbl(0);
}

// A cross section (of a graphic at 0.11 or later) with its boreholes and projects, no
// section line and no scenes.
inline QByteArray Section(const QList<TSectionBorehole>& boreholes, const QList<QPair<const char*, const char*>>& projects) {
  TLegacyBuilder b;
  b.Id(3105);
  b.Id(3103).I32(qint32(boreholes.size()));
  for (const TSectionBorehole& h : boreholes) {
    b.Id(3102).Short(h.Project, 6).I16(h.LocID).Dbl(h.X).Dbl(h.Y).Dbl(h.X - 100).Dbl(h.Y - 100);
    b.Real48(1.5).Real48(2.5).I16(1).Str(h.ShortName).Str("").Real48(110).Real48(80).B(h.PosArt);
    QByteArray used(50, '\0');
    for (qint32 id : h.Scenes) used[id - 1] = 1;
    b.Raw(used);
  }
  b.B(0);  // no duplicates
  b.Id(50).I32(qint32(projects.size()));
  for (const auto& p : projects) Project(b, p.first, p.second);
  b.Id(0).Id(0);  // no section line, no scenes
  b.Dbl(9).W16(100).W16(100).Real48(0).Real48(100).B(1).B(0).B(0);  // meridian, depth scale
  b.Real48(1000).I32(0).I32(0).B(0).B(0).B(0);
  b.B(0).Real48(0).B(0).Str("");  // no cut at sea level, northern, no level variable
  return b.Bytes();
}

// A borehole of a site plan; its map coordinates lie 100 south-west of its own.
struct TPlanBorehole {
  const char* Project = "";
  qint16 LocID = 0;
  const char* ShortName = "";
  const char* LongName = "";
  double X = 0, Y = 0;
};

// The map settings of a site plan.
struct TPlanSettings {
  double Meridian = 0;
  bool RoundEcken = false;
  double StepWide = 0;
  double MapScale = 0;
  qint32 PosX = 0, PosY = 0;
  bool KonfPage = false, KonfPrj = false;
  qint16 DPBZAnWide = 0;
  bool DPBZIgnLimit = false, DPBZOver = false, DPBZCenter = false;
  bool Sueden = false;
};

// A site plan (of a graphic at 0.9 or later) with its boreholes, projects and settings, and
// no scenes.
inline QByteArray Plan(const QList<TPlanBorehole>& boreholes, const QList<QPair<const char*, const char*>>& projects,
                       const TPlanSettings& p) {
  TLegacyBuilder b;
  b.Id(3110);
  b.Id(3107).I32(qint32(boreholes.size()));
  for (const TPlanBorehole& h : boreholes) {
    b.Id(3106).Short(h.Project, 6).I16(h.LocID).Dbl(h.X).Dbl(h.Y).Dbl(h.X - 100).Dbl(h.Y - 100);
    b.Str(h.ShortName).Str(h.LongName);
  }
  b.B(0);  // no duplicates
  b.Id(50).I32(qint32(projects.size()));
  for (const auto& pr : projects) Project(b, pr.first, pr.second);
  b.Id(0);  // no scenes
  b.Dbl(p.Meridian).W16(100).W16(100).Real48(0).Real48(100).B(1).B(0).B(0);  // meridian, scale record
  b.B(p.RoundEcken).Real48(p.StepWide).Real48(p.MapScale).I32(p.PosX).I32(p.PosY).B(p.KonfPage).B(p.KonfPrj);
  b.I16(p.DPBZAnWide).B(p.DPBZIgnLimit).B(p.DPBZOver).B(p.DPBZCenter).B(p.Sueden);
  return b.Bytes();
}

// A graphic at version 0.lo with two layers, an A4 landscape page and the objects (and the
// streams of a cross section and a site plan when given).
inline QByteArray Graphic(quint8 lo, const char* name, const QList<QByteArray>& AObjects, qint16 listID = 0,
                          const QByteArray& section = QByteArray(), const QByteArray& plan = QByteArray()) {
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
  if (lo >= 2) {
    if (section.isEmpty())
      b.Id(0);
    else
      b.Raw(section);
  }
  if (lo >= 4) {
    if (plan.isEmpty())
      b.Id(0);
    else
      b.Raw(plan);
  }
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
