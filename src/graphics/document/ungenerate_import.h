#pragma once
// Import of polylines from "Ungenerate" text files: per polyline an identifier line,
// one "x y" line per vertex and "END"; a final "END" closes the file. An optional
// sign table (an Access database of the file's name with ".MDB") gives each
// polyline id its fill and outline.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

#include "drawing/world_points_3d.h"

class QTextStream;
class TVClass_DrawPolyLine;
class TVClass_GraphicObjects;

// What an import read: the bounding box of all points, whether a full line dropped
// points, whether a sign table was read, the lines closed and the points read; the
// record of the map's TIN import.
using TVL_ELM_UngResult = TVLU_UngResult;

// One row of the sign table.
struct TUngSignRow {
  qint32 PolyID = 0;
  QString SignTab;
  qint32 SignID = 0;
  qint32 SignCol = 0;
  qint32 BkCol = 0;
  qint32 Transp = 0;
  qint32 SignPenW = 0;
  qint32 OutlPenID = 0;
  qint32 OutlPenCol = 0;
  qint32 OutlPenW = 0;
};

// A line keeps at most this many points; the rest only set OverMaxPP.
inline constexpr qint32 kUngenerateMaxPoints = 8193;

// The numbers of a text: sign, digits, decimal point and exponent; everything else
// separates them.
QList<double> UngenerateNumberTokens(const QString& ALine);

// The 3D points of text lines: the first three numbers of each line as x, y and z; a
// line with fewer numbers, or with one that is not finite, is left out.
QList<std::array<double, 3>> WorldPointsFromASCII(const QStringList& ALines);

// Reads the lines of the stream into new polylines appended to AList on the layer;
// with ASigns (a read sign table) every closed line takes its row's sign. When the
// global abort flag is set at the end, the polylines this call added are freed
// again and the ones already in the list stay.
void ReadUngenerateLines(QTextStream& AStream, TVClass_GraphicObjects& AList, quint8 ALayer,
                         const QList<TUngSignRow>* ASigns, TVL_ELM_UngResult& AResult);

// The sign of the first row of the polyline id, when it names a sign table.
void ApplyUngenerateSign(TVClass_DrawPolyLine& APolyLine, const QList<TUngSignRow>& ASigns, qint32 APolyID);

// The rows of the table named after the database file (without folder and
// extension), ordered by polygon id; empty when the table has no rows or cannot be
// checked or read. A database that cannot be opened raises 1044.
QList<TUngSignRow> ReadUngenerateSignTable(const QString& AMDBFileName);
