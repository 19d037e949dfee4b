#include "graphics/elements/data/point_table_curves.h"

#include <QPoint>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/number_text.h"
#include "core/text_primitives.h"
#include "graphics/elements/draw_polyline.h"
#include "drawing/graphic_sign.h"
#include "drawing/line.h"
#include "drawing/sign_outline.h"
#include "drawing/world_system.h"
#include "model/database/table_interfaces.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"

quint8 BuildCurveDrawFlags(bool AMirrorX, bool AMirrorY, bool ACloseToAxis, bool ASwitchXY, bool ABreakAtRecord,
                           bool ANoFill, bool ANoFill2) {
  return quint8((AMirrorX ? CDF_MirrorX : 0) | (AMirrorY ? CDF_MirrorY : 0) | (ACloseToAxis ? CDF_CloseToAxis : 0) |
                (ASwitchXY ? CDF_SwitchXY : 0) | (ABreakAtRecord ? CDF_BreakAtRecord : 0) |
                (ANoFill ? CDF_NoFill : 0) | (ANoFill2 ? CDF_NoFill2 : 0));
}

namespace {

// Fill and outline requests of the temporary polyline: fill closed, outline open.
constexpr quint8 kFillClosed = SOO_Fill | SOO_Closed;
constexpr quint8 kOutlineOpen = SOO_OutLine | SOO_Open;

// What GetValueInt reads the text as, without the copies it makes: a text without
// trailing blanks needs no trimming (leading ones are skipped by the parse itself).
qint32 IntOfText(const QString& AText) {
  if (!AText.isEmpty() && AText.back().unicode() <= u' ') return StrParseInt(StrTrimBlanks(AText));
  return StrParseInt(AText);
}

// The fields a point reads from its record, as bits by field index: X, Y, the state,
// and X2 and the colour where asked for.
quint32 PointFields(bool AWithX2, bool AWithColor) {
  return 1u << 0 | 1u << 1 | (AWithX2 ? 1u << 2 : 0) | 1u << 4 | (AWithColor ? 1u << 7 : 0);
}

// The point of one record: the row's values are walked once and the fields taken
// from them as numbers (the first value of a field, as the row's lookup finds it; a
// field without one reads as 0).
TCurvePoint ReadPoint(const TVClass_Record* ARecord, quint32 AFields) {
  TCurvePoint p;
  if (!ARecord) return p;
  qint32 state = 0;
  quint32 seen = 0;
  for (const TMEMClass_RecordValue* v : ARecord->MEMValues) {
    const quint16 field = v->FieldIndex();
    if (field > 7) continue;
    const quint32 bit = 1u << field;
    if (!(AFields & bit) || (seen & bit)) continue;
    seen |= bit;
    const qint32 value = IntOfText(v->Value.Text());
    switch (field) {
      case 0: p.X = value; break;
      case 1: p.Y = value; break;
      case 2: p.X2 = value; break;
      case 4: state = value; break;
      default: p.Color = value; break;
    }
    if (seen == AFields) break;
  }
  p.Breaks = state == 1 || state == 2;
  return p;
}

// The records of a point table, each read once.
std::vector<TCurvePoint> ReadTable(const TVClass_Table& ATable, bool AWithX2, bool AWithColor) {
  const TVClass_TableData* data = ATable.GetTableData();
  const qint32 n = data ? data->RecordCount() : 0;
  std::vector<TCurvePoint> out;
  out.reserve(size_t(std::max(0, n)));
  const quint32 fields = PointFields(AWithX2, AWithColor);
  for (qint32 i = 0; i < n; ++i) out.push_back(ReadPoint(data->Record(i), fields));
  return out;
}

// The clip range and rectangle: L, T, R, B.
struct TClip {
  qint64 L, T, R, B;
  explicit TClip(const QRect& A) : L(A.left()), T(A.top()), R(RectRight(A)), B(RectBottom(A)) {}
  bool InRange(qint64 X) const { return L <= X && X <= R; }
  qint32 Clamp(qint64 X) const { return SaturateInt32(std::clamp(X, L, R)); }
};

// The Y of the line through A and Z at x, unchecked; nothing for a vertical segment.
std::optional<qint64> LineY(qint64 XA, qint64 YA, qint64 XZ, qint64 YZ, qint64 X) {
  if (YA == YZ) return YA;
  if (XA == XZ) return std::nullopt;
  return qint64(RoundToInt32(double(YA) + double(YZ - YA) * double(X - XA) / double(XZ - XA)));
}
// The same, taken only between T and B.
std::optional<qint64> CrossY(const TClip& C, qint64 XA, qint64 YA, qint64 XZ, qint64 YZ, qint64 X) {
  const std::optional<qint64> y = LineY(XA, YA, XZ, YZ, X);
  if (!y || *y < C.T || *y > C.B) return std::nullopt;
  return y;
}

QPoint Pt(qint64 X, qint64 Y) { return QPoint(SaturateInt32(X), SaturateInt32(Y)); }

// The temporary polyline every piece is drawn through, and the scratch run it draws.
class TPieceDrawer {
 public:
  TPieceDrawer(TVDeviceContext* ADC, const TWO_System& AWorld, TV_Vardok* AParent, const TVL_DrawOptions& ADrawOpt,
               quint8 ALayer, const TVClass_SignOutLine* ASignOutLine, bool ASwitchXY, qint32 AAxis)
      : FDC(ADC), FWorld(AWorld), FParent(AParent), FDrawOpt(ADrawOpt), FSwitch(ASwitchXY), FAxis(AAxis),
        FLine(TVClass_DrawPolyLine::CreateLocal()) {
    FLine->Basic()->SetLayer(ALayer);
    if (ASignOutLine) FLine->SignOutLine()->AssignClass(ASignOutLine);
  }
  ~TPieceDrawer() { FLine->SetPointRun(nullptr, 0); }
  TVClass_SignOutLine* SignOutLine() const { return FLine->SignOutLine(); }
  // The points as one piece, exchanged in X and Y about the axis when asked.
  void Draw(const QPoint* APoints, qint32 ACount, quint8 AOptions) {
    const QPoint* points = APoints;
    if (FSwitch) {
      FSwapped.resize(size_t(ACount));
      for (qint32 i = 0; i < ACount; ++i)
        FSwapped[size_t(i)] = Pt(APoints[i].y(), 2 * qint64(FAxis) - APoints[i].x());
      points = FSwapped.data();
    }
    FLine->SetPointRun(points, ACount);
    FLine->SimpleSignOutLineOut(FDC, FParent, FWorld, FDrawOpt, AOptions);
  }

 private:
  TVDeviceContext* FDC;
  const TWO_System& FWorld;
  TV_Vardok* FParent;
  const TVL_DrawOptions& FDrawOpt;
  bool FSwitch;
  qint32 FAxis;
  std::unique_ptr<TVClass_DrawPolyLine> FLine;
  std::vector<QPoint> FSwapped;
};

// DrawCurveFromTable: the fill polygon and the outline gathered record by record.
class TCurveBuilder {
 public:
  TCurveBuilder(const TClip& AClip, quint8 AFlags, bool AFill, bool AOutline, double ALogBase, TPieceDrawer& ADrawer,
                size_t AReserve)
      : C(AClip), FFlags(AFlags), FFill(AFill), FOutline(AOutline), FDrawer(ADrawer) {
    const bool switched = AFlags & CDF_SwitchXY;
    FMirrorX = switched ? AFlags & CDF_MirrorY : AFlags & CDF_MirrorX;
    FMirrorY = switched ? AFlags & CDF_MirrorX : AFlags & CDF_MirrorY;
    FLog = AFlags & CDF_Logarithmic;
    FLogBase = ALogBase;
    FLgBase = FLog && ALogBase > 0 ? std::log10(ALogBase) : 0;
    if (FFill) FFillPts.reserve(AReserve + 4);
    if (FOutline) FLinePts.reserve(AReserve + 4);
  }
  bool Axis() const { return FFlags & CDF_CloseToAxis; }
  // The fill's point on the axis at Y, also the outline's when it closes to the axis.
  void AxisPoint(qint64 Y) {
    Fill(C.L, Y);
    if (Axis()) Outline(C.L, Y);
  }
  // Along Y from X1 to X2 for the fill, and for an outline closed to the axis, which
  // then breaks.
  void Across(qint64 X1, qint64 X2, qint64 Y) {
    Fill(X1, Y);
    Fill(X2, Y);
    if (!Axis()) return;
    Outline(X1, Y);
    Outline(X2, Y);
    Break();
  }

  void Fill(qint64 X, qint64 Y) {
    if (!FFill) return;
    const QPoint p = Mirrored(X, Y);
    if (FFillPts.empty() || FFillPts.back() != p) FFillPts.push_back(p);
  }
  void Outline(qint64 X, qint64 Y) {
    if (!FOutline) return;
    const QPoint p = Mirrored(X, LogY(Y));
    if (FLinePts.empty() || FLineBreak.back() || FLinePts.back() != p) {
      FLinePts.push_back(p);
      FLineBreak.push_back(false);
    }
  }
  void Both(qint64 X, qint64 Y) {
    Fill(X, Y);
    Outline(X, Y);
  }
  // The outline stops here; the next outline point starts a new piece.
  void Break() {
    if (!FOutline || FLinePts.empty() || FLineBreak.back()) return;
    FLinePts.push_back(FLinePts.back());
    FLineBreak.push_back(true);
  }

  void Flush() {
    if (FFillPts.size() >= 3) {
      // Two consecutive points on the axis end a piece: the polygon went back along it.
      const qint64 axis = FMirrorX ? C.R : C.L;
      size_t start = 0;
      for (size_t k = 1; k < FFillPts.size(); ++k)
        if (FFillPts[k].x() == axis && FFillPts[k - 1].x() == axis) {
          DrawFill(start, k);
          start = k;
        }
      DrawFill(start, FFillPts.size());
    }
    if (FLinePts.size() >= 2) {
      size_t start = 0;
      for (size_t k = 0; k < FLinePts.size(); ++k)
        if (FLineBreak[k]) {
          DrawLine(start, k);
          start = k + 1;
        }
      DrawLine(start, FLinePts.size());
    }
    FFillPts.clear();
    FLinePts.clear();
    FLineBreak.clear();
  }

  // The segment step from P to Q: crossings of the range edges, then Q itself.
  void Segment(const TCurvePoint& P, const TCurvePoint& Q) {
    const qint64 xp = P.X, yp = P.Y, xc = Q.X, yc = Q.Y;
    const auto cross = [&](qint64 X) { return CrossY(C, xp, yp, xc, yc, X); };
    const auto bothAt = [&](qint64 X) {
      if (const std::optional<qint64> y = cross(X)) Both(X, *y);
    };
    if (C.InRange(xc)) {
      if (!P.Breaks && xp < C.L) bothAt(C.L);
      if (!P.Breaks && xp > C.R) bothAt(C.R);
      Both(xc, yc);
    } else if (xc < C.L) {
      if (C.InRange(xp)) {
        bothAt(C.L);
        Break();
        Flush();
      } else if (xp > C.R) {
        bothAt(C.R);
        bothAt(C.L);
        Break();
        Flush();
      }
    } else {
      if (C.InRange(xp)) {
        bothAt(C.R);
        Break();
      } else if (xp < C.L) {
        bothAt(C.L);
        bothAt(C.R);
        Break();
      } else {
        // The fill goes on down the right edge.
        Fill(C.R, yc);
      }
    }
  }

 private:
  QPoint Mirrored(qint64 X, qint64 Y) const {
    return Pt(FMirrorX ? C.L + C.R - X : X, FMirrorY ? C.T + C.B - Y : Y);
  }
  // The logarithmic outline; a base whose logarithm is 0 or an empty rectangle leaves Y.
  qint64 LogY(qint64 Y) const {
    if (!FLog || FLgBase == 0 || !std::isfinite(FLgBase) || C.B == C.T) return Y;
    const double arg = FLogBase * double(Y - C.T) / double(C.B - C.T);
    const double lg = arg > 0 ? std::log10(arg) : 0;
    return RoundToInt32(double(C.T) + double(C.B - C.T) * lg / FLgBase);
  }
  void DrawFill(size_t AFrom, size_t ATo) {
    if (ATo - AFrom > 2) FDrawer.Draw(FFillPts.data() + AFrom, qint32(ATo - AFrom), kFillClosed);
  }
  void DrawLine(size_t AFrom, size_t ATo) {
    if (ATo > AFrom && ATo - AFrom > 1) FDrawer.Draw(FLinePts.data() + AFrom, qint32(ATo - AFrom), kOutlineOpen);
  }

  const TClip& C;
  quint8 FFlags;
  bool FFill, FOutline, FMirrorX = false, FMirrorY = false, FLog = false;
  double FLogBase = 0, FLgBase = 0;
  TPieceDrawer& FDrawer;
  std::vector<QPoint> FFillPts, FLinePts;
  std::vector<bool> FLineBreak;
};

bool CurveFills(const TVClass_SignOutLine* ASignOutLine, quint8 AFlags) {
  return !(AFlags & (CDF_NoFill | CDF_NoFill2)) && !ASignOutLine->GetSign()->IsEmptySign();
}
bool HasCurveToDraw(const TVClass_SignOutLine* ASignOutLine, quint8 AFlags) {
  return CurveFills(ASignOutLine, AFlags) || ASignOutLine->GetOutLine()->Style() != 0;
}

}  // namespace

std::vector<TCurvePoint> ReadCurvePoints(const TVClass_Table& Table) { return ReadTable(Table, false, false); }

namespace {
// The curve of ACount points, APoint(i) giving each in order, once.
template <class PointAt>
void DrawCurve(TVDeviceContext* DC, const TWO_System& World, TV_Vardok* Parent, const TVL_DrawOptions& DrawOpt,
               quint8 Layer, const QRect& Rect, size_t ACount, PointAt APoint, const TVClass_SignOutLine* SignOutLine,
               quint8 Flags, double logBase) {
  if (!SignOutLine || ACount == 0 || !HasCurveToDraw(SignOutLine, Flags)) return;
  const bool fill = CurveFills(SignOutLine, Flags);
  const bool outline = SignOutLine->GetOutLine()->Style() != 0;
  const TClip c(Rect);
  TPieceDrawer drawer(DC, World, Parent, DrawOpt, Layer, SignOutLine, Flags & CDF_SwitchXY, Rect.left());
  TCurveBuilder b(c, Flags, fill, outline, logBase, drawer, ACount);

  TCurvePoint p = APoint(0);
  if (!p.Breaks) {
    if (c.InRange(p.X)) {
      b.AxisPoint(p.Y);
      b.Both(p.X, p.Y);
    } else if (p.X > c.R) {
      b.Across(c.L, c.R, p.Y);
    }
  }
  for (size_t i = 1; i < ACount; ++i) {
    const TCurvePoint q = APoint(i);
    if (p.Breaks) b.AxisPoint(q.Y);
    if (q.Breaks) {
      if (!p.Breaks) {
        if (Flags & CDF_BreakAtRecord) b.Segment(p, q);
        b.AxisPoint((Flags & CDF_BreakAtRecord) ? q.Y : p.Y);
        b.Break();
      }
      b.Flush();
    } else {
      b.Segment(p, q);
    }
    p = q;
  }
  // p is the last point now.
  if (c.InRange(p.X)) {
    b.AxisPoint(p.Y);
  } else if (p.X > c.R) {
    b.Across(c.R, c.L, p.Y);
  } else {
    return;
  }
  b.Break();
  b.Flush();
}
}  // namespace

void DrawCurveFromTable(TVDeviceContext* DC, const TWO_System& World, TV_Vardok* Parent,
                        const TVL_DrawOptions& DrawOpt, quint8 Layer, const QRect& Rect, TVClass_Table* Table,
                        const TVClass_SignOutLine* SignOutLine, quint8 Flags) {
  if (!Table || !SignOutLine || Table->GetRecordCount() < 2) return;
  double logBase = 0;
  if (Flags & CDF_Logarithmic) {
    const qint32 last = Table->GetRecordCount() - 1;
    if (const IVardokRecord* r = Table->GetRecord_Intf(last)) logBase = r->GetValueReal(1);
    Table->DeleteRecord(last);
  }
  if (!HasCurveToDraw(SignOutLine, Flags)) return;
  // The records are read as the curve walks them, each once, into no list of points.
  const TVClass_TableData* data = Table->GetTableData();
  const quint32 fields = PointFields(false, false);
  DrawCurve(
      DC, World, Parent, DrawOpt, Layer, Rect, size_t(std::max(0, data ? data->RecordCount() : 0)),
      [&](size_t i) { return ReadPoint(data->Record(qint32(i)), fields); }, SignOutLine, Flags, logBase);
}

void DrawCurveFromPoints(TVDeviceContext* DC, const TWO_System& World, TV_Vardok* Parent,
                         const TVL_DrawOptions& DrawOpt, quint8 Layer, const QRect& Rect,
                         const std::vector<TCurvePoint>& pts, const TVClass_SignOutLine* SignOutLine, quint8 Flags,
                         double logBase) {
  DrawCurve(
      DC, World, Parent, DrawOpt, Layer, Rect, pts.size(), [&](size_t i) { return pts[i]; }, SignOutLine, Flags,
      logBase);
}

namespace {
// A point list that clamps into the range, mirrors and skips repeats, for bands.
struct TBandPoints {
  const TClip& C;
  bool MirrorX;
  std::vector<QPoint> Pts;
  void Add(qint64 X, qint64 Y) {
    X = C.Clamp(X);
    if (MirrorX) X = C.L + C.R - X;
    const QPoint p = Pt(X, Y);
    if (Pts.empty() || Pts.back() != p) Pts.push_back(p);
  }
};

// Where the band of A ends and that of Z begins: the crossing with x = R when the
// segment crosses it, else halfway.
QPoint SplitPoint(const TClip& C, const TCurvePoint& A, const TCurvePoint& Z) {
  if ((A.X < C.R && Z.X > C.R) || (A.X > C.R && Z.X < C.R)) {
    // The segment crosses the right edge, so it is not vertical: its Y there is its own.
    return Pt(C.R, *LineY(A.X, A.Y, Z.X, Z.Y, C.R));
  }
  return Pt(qint64(A.X) + (qint64(Z.X) - A.X) / 2, qint64(A.Y) + (qint64(Z.Y) - A.Y) / 2);
}
}  // namespace

void DrawColorBandsFromTable(TVDeviceContext* DC, const TWO_System& World, TV_Vardok* Parent,
                             const TVL_DrawOptions& DrawOpt, bool MirrorX, bool SwitchXY, bool Stepped, quint8 Layer,
                             const QRect& Rect, TVClass_Table* Table) {
  if (!Table || Table->GetRecordCount() < 2) return;
  const std::vector<TCurvePoint> pts = ReadTable(*Table, false, true);
  const TClip c(Rect);
  TPieceDrawer drawer(DC, World, Parent, DrawOpt, Layer, nullptr, SwitchXY, Rect.left());
  TBandPoints band{c, MirrorX, {}};
  band.Pts.reserve(8);
  const auto finish = [&](qint32 AColor) {
    drawer.SignOutLine()->SetSolidSingleColor(AColor);
    drawer.Draw(band.Pts.data(), qint32(band.Pts.size()), kFillClosed);
    band.Pts.clear();
  };
  const size_t n = pts.size();
  if (Stepped) {
    for (size_t i = 1; i + 1 < n; i += 2) {
      const TCurvePoint &a = pts[i], &z = pts[i + 1];
      band.Add(c.L, a.Y);
      band.Add(a.X, a.Y);
      band.Add(z.X, z.Y);
      band.Add(c.L, z.Y);
      finish(a.Color);
    }
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    const TCurvePoint& r = pts[i];
    if (r.Breaks) {
      band.Pts.clear();
      continue;
    }
    if (i == 0 || pts[i - 1].Breaks) {
      band.Add(c.L, r.Y);
      band.Add(r.X, r.Y);
    } else {
      const QPoint s = SplitPoint(c, pts[i - 1], r);
      band.Add(c.L, s.y());
      band.Add(s.x(), s.y());
      band.Add(r.X, r.Y);
    }
    if (i + 1 == n || pts[i + 1].Breaks) {
      band.Add(r.X, r.Y);
      band.Add(c.L, r.Y);
    } else {
      const QPoint s = SplitPoint(c, r, pts[i + 1]);
      band.Add(s.x(), s.y());
      band.Add(c.L, s.y());
    }
    finish(r.Color);
  }
}

void DrawRangeAreaFromTable(TVDeviceContext* DC, const TWO_System& World, TV_Vardok* Parent,
                            const TVL_DrawOptions& DrawOpt, bool MirrorX, bool SwitchXY, bool NoFill, quint8 Layer,
                            const QRect& Rect, TVClass_Table* Table, const TVClass_SignOutLine* SignOutLine) {
  if (!Table || !SignOutLine || Table->GetRecordCount() < 2 || NoFill || SignOutLine->GetSign()->IsEmptySign()) return;
  const std::vector<TCurvePoint> pts = ReadTable(*Table, true, false);
  const TClip c(Rect);
  TPieceDrawer drawer(DC, World, Parent, DrawOpt, Layer, SignOutLine, SwitchXY, Rect.left());
  // The field-0 curve is gathered in reverse (it leads the polygon back up), the
  // field-2 curve in order.
  std::vector<QPoint> front, end, polygon;
  front.reserve(pts.size() + 4);
  end.reserve(pts.size() + 4);
  const auto add = [&](std::vector<QPoint>& AList, qint64 X, qint64 Y) {
    AList.push_back(Pt(MirrorX ? c.L + c.R - X : X, Y));
  };
  const auto draw = [&] {
    polygon.assign(front.rbegin(), front.rend());
    polygon.insert(polygon.end(), end.begin(), end.end());
    if (polygon.size() > 2) drawer.Draw(polygon.data(), qint32(polygon.size()), kFillClosed);
    front.clear();
    end.clear();
  };
  const auto start = [&](const TCurvePoint& R) {
    add(front, c.Clamp(R.X), R.Y);
    add(end, c.Clamp(R.X2), R.Y);
  };
  // The clipping step of one curve from (XP, YP) to (XC, YC).
  const auto step = [&](std::vector<QPoint>& AList, qint64 XP, qint64 YP, bool PBreaks, qint64 XC, qint64 YC) {
    const auto at = [&](qint64 X) {
      if (const std::optional<qint64> y = CrossY(c, XP, YP, XC, YC, X)) add(AList, X, *y);
    };
    if (c.InRange(XC)) {
      if (!PBreaks && XP < c.L) at(c.L);
      if (!PBreaks && XP > c.R) at(c.R);
      add(AList, XC, YC);
    } else if (XC < c.L) {
      if (c.InRange(XP)) {
        at(c.L);
      } else if (XP > c.R) {
        at(c.R);
        at(c.L);
      }
      add(AList, c.L, YC);
    } else {
      if (XP < c.L) {
        at(c.L);
        at(c.R);
      } else if (c.InRange(XP)) {
        at(c.R);
      }
      add(AList, c.R, YC);
    }
  };
  // A table that begins with a break record starts its first run after it.
  if (!pts.front().Breaks) start(pts.front());
  for (size_t i = 1; i < pts.size(); ++i) {
    const TCurvePoint &p = pts[i - 1], &q = pts[i];
    if (q.Breaks) {
      draw();
    } else if (p.Breaks) {
      start(q);
    } else {
      step(front, p.X, p.Y, p.Breaks, q.X, q.Y);
      step(end, p.X2, p.Y, p.Breaks, q.X2, q.Y);
    }
  }
  draw();
}
