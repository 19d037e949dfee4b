/*
 * Keeps a list of polyline points and turns it into drawings, extents, regions, interpolated
 * values, text and GIS shapes. Most output starts from Points(), a plain copy of the integer
 * coordinates, which the free World functions then convert or measure. For curved types
 * Spline_NeedPoly first builds a dense polyline in a temporary list: it adds the closing points,
 * Spline_CalculateParts splits at Unstetig points, and Spline_Calculate samples each part. The
 * cubic spline needs Spline_PrepareMatrix before its points can be evaluated, and FSplineMatrix
 * holds that state until it is released. If no curve can be built, the callers fall back to the
 * straight points.
 */
#include "drawing/poly_points.h"

#include <QLocale>
#include <QPolygon>
#include <algorithm>
#include <climits>
#include <cmath>

#include "core/geometry.h"
#include "core/name_value_lists.h"
#include "core/number_text.h"
#include "drawing/user_polyline.h"
#include "drawing/vardok_collection.h"

// The numbers are the property indexes that InitProperties passes to InitProperty, and the types
// must match there too.
VARDOK_IMPLEMENT_CLASS(TVClass_PolyPoint, TV_Vardok, 113,
                       {1, "X", "TV_PropertyInt32"},
                       {2, "Y", "TV_PropertyInt32"},
                       {3, "RX", "TV_PropertyReal"},
                       {4, "RY", "TV_PropertyReal"},
                       {5, "Unstetig", "TV_PropertyByte"},
                       {6, "UseX", "TV_PropertyByte"},
                       {7, "UseY", "TV_PropertyByte"},
                       {8, "XAxis", "TV_PropertyReal"},
                       {9, "YAxis", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVFrame_PolyPointAbs, TVClass_PolyPoint, 0)
VARDOK_IMPLEMENT_CLASS(TVClass_PolyPoints, TV_Vardok, 114, {0, "PolyPoint", "TVClass_PolyPoint"})
VARDOK_IMPLEMENT_CLASS(TVClass_PolyCurve, TV_Vardok, 647,
                       {1, "PolyCurveType", "TV_PropertyByte"},
                       {2, "SplineQuality", "TV_PropertyInt32"})

namespace {
// Halves to the even neighbour, saturated to the 32-bit range (NaN gives 0).
qint32 RoundInt(double V) {
  if (!(V == V)) return 0;
  // The clamp has to come before the cast, because converting a double outside the 32-bit range to
  // an integer is undefined.
  return qint32(std::clamp(std::nearbyint(V), double(INT_MIN), double(INT_MAX)));
}

QPolygon Polygon(const QList<QPoint>& APoints) { return QPolygon(QList<QPoint>(APoints)); }
}  // namespace

// ---- The point -------------------------------------------------------------------------

void TVClass_PolyPoint::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyInt32>(1);
  InitProperty<TV_PropertyInt32>(2);
  InitProperty<TV_PropertyReal>(3);
  InitProperty<TV_PropertyReal>(4);
  InitProperty<TV_PropertyByte>(5);
  // The default is set only when InitProperty returns true; otherwise the flag is left as it is.
  if (InitProperty<TV_PropertyByte>(6)) SetUseX(true);
  if (InitProperty<TV_PropertyByte>(7)) SetUseY(true);
  InitProperty<TV_PropertyReal>(8);
  InitProperty<TV_PropertyReal>(9);
}

void TVClass_PolyPoint::InitHelp() {
  inherited::InitHelp();
  SetHelpClassID(4052);
}

QString TVClass_PolyPoint::GetUserClassName() const {
  const QLocale l;
  return GetMsgText(3460) + QStringLiteral(" (") + StrFormatFloatFixedLocale(RX(), 6, l) + QStringLiteral("  ") +
         StrFormatFloatFixedLocale(RY(), 6, l) + u')';
}

TV_VardokClass TVClass_PolyPoint::GetFrameClass(TV_Vardok* ReferenzType) const {
  // The point has no direct link to its polyline, so the owner is looked up through the parents. A
  // point outside such a polyline gets the inherited frame class.
  const auto* owner = static_cast<const TVClass_UserPolyLine*>(GetParentClass(TVClass_UserPolyLine::StaticClass()));
  if (owner && owner->AbsoluteCoords()) return TVFrame_PolyPointAbs::StaticClass();
  return inherited::GetFrameClass(ReferenzType);
}

// ---- The list: building and queries -----------------------------------------------------------

void TVClass_PolyPoints::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_PolyPoint::StaticClass());
}

void TVClass_PolyPoints::GetCollectionClassInfo(TCollectionOptions& CollectionOptions) const {
  inherited::GetCollectionClassInfo(CollectionOptions);
  CollectionOptions.CollectionClass = TVClass_PolyPoint::StaticClass();
  CollectionOptions.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  CollectionOptions.PropsMsg = 201;
  CollectionOptions.HintRes = 3256;
  CollectionOptions.MinItemCount = 0;
}

TVClass_PolyPoint* TVClass_PolyPoints::AddPoint(qint32 X, qint32 Y, double RX, double RY, bool Unstetig) {
  return AddPointAt(Count(), X, Y, RX, RY, Unstetig);
}

TVClass_PolyPoint* TVClass_PolyPoints::AddSimplePoint(qint32 X, qint32 Y, bool Unstetig) {
  return AddPoint(X, Y, 0, 0, Unstetig);
}

TVClass_PolyPoint* TVClass_PolyPoints::AddSimplePointFirst(qint32 X, qint32 Y, bool Unstetig) {
  return AddPointAt(0, X, Y, 0, 0, Unstetig);
}

// Compares only with the last point and only by X and Y, so differing RX or RY do not save a point
// from being dropped. A dropped point returns nullptr, which a caller that uses the result must
// expect.
TVClass_PolyPoint* TVClass_PolyPoints::AddPointCheckPrevDuplicate(qint32 X, qint32 Y, double RX, double RY,
                                                                 bool Unstetig) {
  if (Count() > 0) {
    const TVClass_PolyPoint* last = PointAt(Count() - 1);
    if (last->X() == X && last->Y() == Y) return nullptr;
  }
  return AddPoint(X, Y, RX, RY, Unstetig);
}

TVClass_PolyPoint* TVClass_PolyPoints::AddSimplePointCheckPrevDuplicate(qint32 X, qint32 Y) {
  return AddPointCheckPrevDuplicate(X, Y, 0, 0, false);
}

// The other shown ways of adding a point end here. Idx may equal Count(), which is how AddPoint
// appends.
TVClass_PolyPoint* TVClass_PolyPoints::AddPointAt(qint32 Idx, qint32 X, qint32 Y, double RX, double RY,
                                                  bool Unstetig) {
  auto* p = static_cast<TVClass_PolyPoint*>(InsertClassToCollection(Idx, TVClass_PolyPoint::StaticClass()));
  p->SetX(X);
  p->SetY(Y);
  p->SetRX(RX);
  p->SetRY(RY);
  p->SetUnstetig(Unstetig);
  return p;
}

// A missing entry or one of another type throws instead of returning null, so callers use the
// result unchecked. Spline_NeedPoly relies on this too: its catch turns the exception into false.
TVClass_PolyPoint* TVClass_PolyPoints::PointAt(qint32 Idx) const {
  auto* p = dynamic_cast<TVClass_PolyPoint*>(At(Idx));
  if (!p) throw std::out_of_range("poly point index");
  return p;
}

TVClass_PolyPoint* TVClass_PolyPoints::HasPoint(qint32 AX, qint32 AY) const {
  for (qint32 i = 0; i < Count(); ++i)
    if (TVClass_PolyPoint* p = PointAt(i); p->X() == AX && p->Y() == AY) return p;
  return nullptr;
}

// A snapshot: later changes to the list do not reach it, and RX, RY and Unstetig are not carried
// over.
QList<QPoint> TVClass_PolyPoints::Points() const {
  QList<QPoint> out;
  out.reserve(Count());
  for (qint32 i = 0; i < Count(); ++i) out << PointAt(i)->Point();
  return out;
}

void DrawWorldPoints(TVDeviceContext& DC, const TWO_System& World, const QPoint* APoints, qint32 ACount,
                     bool Closed) {
  if (ACount < 2) return;
  // One buffer per thread: curves of tens of thousands of points draw without
  // allocating each time.
  thread_local std::vector<QPoint> device;
  // Shrinking a vector keeps its capacity, so only a curve longer than the earlier ones on this
  // thread allocates.
  device.resize(size_t(ACount));
  for (qint32 i = 0; i < ACount; ++i) device[size_t(i)] = World.ConWPoint(APoints[i].x(), APoints[i].y());
  if (Closed)
    DC.Polygon(device.data(), ACount);
  else
    DC.Polyline(device.data(), ACount);
}

QRect WorldPointsExtent(const QPoint* APoints, qint32 ACount) {
  if (ACount <= 0) return QRect(0, 0, 0, 0);
  // The start values are inverted so that the first point sets all four sides.
  qint32 l = INT_MAX, t = INT_MAX, r = -INT_MAX, b = -INT_MAX;
  for (qint32 i = 0; i < ACount; ++i) {
    l = std::min(l, APoints[i].x());
    r = std::max(r, APoints[i].x());
    t = std::min(t, APoints[i].y());
    b = std::max(b, APoints[i].y());
  }
  return RectLTRB(l, t, r, b);
}

std::optional<QRegion> WorldPointsRegion(TVL_DestType OutDest, const TWO_System& World, const QPoint* APoints,
                                         qint32 ACount, qint32& ShadeFactor) {
  // Set before the early returns, so that the caller gets a usable factor even without a region.
  ShadeFactor = 1;
  if (ACount <= 0) return std::nullopt;
  // Two points enclose nothing: the result is an empty region, which callers can tell from the
  // nullopt of an empty list.
  if (ACount == 2) return QRegion();
  QPolygon poly(ACount);
  // For these targets the region stays in world units divided by ShadeFactor, and the caller has
  // to scale it back. A largest coordinate of 100000 gives 100000 / 32000 + 1 = 4 and so 25000 in
  // the region. The 64-bit abs also copes with INT_MIN.
  if (OutDest == VLDT_Printer || OutDest == VLDT_HTML) {
    // World units divided so that every coordinate stays within the region limits.
    for (qint32 i = 0; i < ACount; ++i)
      ShadeFactor = std::max({ShadeFactor, qint32(std::abs(qint64(APoints[i].x())) / 32000) + 1,
                              qint32(std::abs(qint64(APoints[i].y())) / 32000) + 1});
    bool allEqual = true;
    for (qint32 i = 0; i < ACount; ++i) {
      poly[i] = QPoint(APoints[i].x() / ShadeFactor, APoints[i].y() / ShadeFactor);
      // The original points are compared, not the divided ones, so points that merge only through
      // the division do not count as equal.
      allEqual = allEqual && APoints[i] == APoints[0];
    }
    if (allEqual) return std::nullopt;
  } else {
    // Here the region is in device coordinates and ShadeFactor remains 1.
    for (qint32 i = 0; i < ACount; ++i) poly[i] = QPoint(World.ConWX(APoints[i].x()), World.ConWY(APoints[i].y()));
  }
  return QRegion(poly, Qt::OddEvenFill);
}

void TVClass_PolyPoints::Draw(TVDeviceContext& DrawDC, const TWO_System& World, bool Closed) const {
  const QList<QPoint> points = Points();
  DrawWorldPoints(DrawDC, World, points.constData(), qint32(points.size()), Closed);
}

void TVClass_PolyPoints::DrawExt(TVDeviceContext& DrawDC, const TWO_System& World, quint8 CurveType, bool Closed,
                                 qint32 Quality) const {
  const QList<QPoint> points = DrawPointsExt(Closed, CurveType, Quality);
  DrawWorldPoints(DrawDC, World, points.constData(), qint32(points.size()), Closed);
}

void TVClass_PolyPoints::CalculateExtention(QRect& ExtR) const {
  const QList<QPoint> points = Points();
  ExtR = WorldPointsExtent(points.constData(), qint32(points.size()));
}

QList<QPoint> TVClass_PolyPoints::DrawPointsExt(bool Closed, quint8 CurveType, qint32 Quality) const {
  if (CurveType == tgpdt_linear) return Points();
  // An unknown curve type yields no points, so DrawExt then draws nothing.
  if (CurveType != tgpdt_spline && CurveType != tgpdt_bezier) return {};
  auto curve = TVClass_PolyPoints::CreateLocal();
  // When no curve can be built, for instance with fewer than three points, the straight polyline
  // takes its place.
  return Spline_NeedPoly(Closed, Quality, curve.get(), CurveType) ? curve->Points() : Points();
}

void TVClass_PolyPoints::CalculateExtentionExt(bool Closed, quint8 CurveType, qint32 Quality, QRect& ExtR) const {
  if (CurveType == tgpdt_linear) return CalculateExtention(ExtR);
  // ExtR is not written for an unknown curve type; the caller's value remains.
  if (CurveType != tgpdt_spline && CurveType != tgpdt_bezier) return;
  auto curve = TVClass_PolyPoints::CreateLocal();
  if (Spline_NeedPoly(Closed, Quality, curve.get(), CurveType))
    curve->CalculateExtention(ExtR);
  else
    CalculateExtention(ExtR);
}

std::optional<QRegion> TVClass_PolyPoints::GetDrawRegion(TVL_DestType OutDest, const TWO_System& World,
                                                         qint32& ShadeFactor) const {
  const QList<QPoint> points = Points();
  return WorldPointsRegion(OutDest, World, points.constData(), qint32(points.size()), ShadeFactor);
}

std::optional<QRegion> TVClass_PolyPoints::GetDrawRegionExt(TVL_DestType OutDest, const TWO_System& World,
                                                            quint8 CurveType, qint32 Quality,
                                                            qint32& ShadeFactor) const {
  ShadeFactor = 1;
  if (CurveType == tgpdt_linear) return GetDrawRegion(OutDest, World, ShadeFactor);
  if (CurveType != tgpdt_spline && CurveType != tgpdt_bezier) return std::nullopt;
  auto curve = TVClass_PolyPoints::CreateLocal();
  // A region is an enclosed area, so the curve is always built closed here, unlike in
  // DrawPointsExt where the caller decides.
  if (Spline_NeedPoly(true, Quality, curve.get(), CurveType)) return curve->GetDrawRegion(OutDest, World, ShadeFactor);
  return GetDrawRegion(OutDest, World, ShadeFactor);
}

// ---- Curves -----------------------------------------------------------------------------------

bool TVClass_PolyPoints::Spline_NeedPoly(bool Closed, qint32 SplineQuality, TVClass_PolyPoints* ResultPoints,
                                         quint8 SplineType) const {
  const qint32 n = Count();
  // A curve needs at least three points; false tells the caller to use the straight ones.
  if (n < 3 || !ResultPoints) return false;
  try {
    auto work = TVClass_PolyPoints::CreateLocal();
    // Copies made for closing lose their Unstetig mark, so that they cannot split the curve a
    // second time; keep() preserves the mark of the real points.
    const auto copy = [&](qint32 i) {
      const TVClass_PolyPoint* p = PointAt(i);
      work->AddPoint(p->X(), p->Y(), p->RX(), p->RY(), false);
    };
    const auto keep = [&](qint32 i) {
      const TVClass_PolyPoint* p = PointAt(i);
      work->AddPoint(p->X(), p->Y(), p->RX(), p->RY(), p->Unstetig());
    };
    bool closeRound = false;
    if (!Closed) {
      for (qint32 i = 0; i < n; ++i) keep(i);
    } else if (PointAt(0)->Unstetig()) {
      for (qint32 i = 0; i < n; ++i) keep(i);
      // The curve may break at the first point, so closing needs no smooth transition: going back
      // to that point is enough.
      copy(0);
    } else {
      // For a smooth seam the curve must know its neighbours on both sides, so three points are
      // repeated before the start and three after the end. Four points 0 to 3 become 1 2 3 0 1 2 3
      // 0 1 2. closeRound has the surplus samples cut off again afterwards.
      copy(n - 3), copy(n - 2), copy(n - 1);
      for (qint32 i = 0; i < n; ++i) keep(i);
      copy(0), copy(1), copy(2);
      closeRound = true;
    }
    work->Spline_CalculateParts(closeRound, SplineQuality, ResultPoints, SplineType);
    return true;
  } catch (...) {
    // ResultPoints may already hold some samples at this point, so the list is not to be used
    // after false.
    return false;
  }
}

void TVClass_PolyPoints::Spline_CalculateParts(bool CloseRound, qint32 SplineQuality,
                                               TVClass_PolyPoints* ResultPoints, quint8 SplineType) const {
  auto part = TVClass_PolyPoints::CreateLocal();
  const qint32 n = Count();
  for (qint32 i = 0; i < n; ++i) {
    const TVClass_PolyPoint* p = PointAt(i);
    // The mark is dropped inside a part because the split is decided here, from the original
    // point.
    part->AddPoint(p->X(), p->Y(), p->RX(), p->RY(), false);
    const bool last = i == n - 1;
    // Points gather until an Unstetig point or the end of the list completes the part.
    if (!p->Unstetig() && !last) continue;
    if (part->Count() >= 3) {
      part->Spline_Calculate(last ? CloseRound : false, SplineQuality, ResultPoints, SplineType);
    } else {
      // A part of fewer than three points stays a straight line. Its start is written only at i =
      // 1; in later short parts the start was already written as the end of the part before.
      if (i == 1) ResultPoints->AddSimplePoint(PointAt(0)->X(), PointAt(0)->Y());
      ResultPoints->AddSimplePoint(p->X(), p->Y());
    }
    part->FreeAll();
    // The break point ends one part and starts the next, so the two curves meet there with
    // independent directions.
    if (!last) part->AddPoint(p->X(), p->Y(), p->RX(), p->RY(), false);
  }
}

void TVClass_PolyPoints::Spline_Calculate(bool CloseRound, qint32 SplineQuality, TVClass_PolyPoints* ResultPoints,
                                          quint8 SplineType) const {
  // Results are appended behind those of earlier parts, so trimming must count from here and not
  // from 0.
  const qint32 first = ResultPoints->Count();
  const qint32 n = Count();
  if (SplineType == tgpdt_bezier) {
    BezierApproximate(Points(), 50, ResultPoints, SplineQuality);
  } else {
    // The quality is a divisor below. The Bezier branch needs no such check, since
    // BezierApproximate raises its step count to at least 1.
    if (SplineQuality < 1) throw std::invalid_argument("spline quality");
    // The matrix is working state kept in the object, which this const method has to fill and
    // clear again.
    auto* self = const_cast<TVClass_PolyPoints*>(this);
    if (!self->Spline_PrepareMatrix()) throw std::invalid_argument("spline points");
    try {
      // Each of the n - 1 segments gets SplineQuality samples, plus one for the final point: n = 4
      // with quality 10 gives 31.
      const qint32 m = (n - 1) * SplineQuality + 1;
      for (qint32 j = 0; j < m; ++j) {
        // The parameter runs from 1 to n. The last value is set exactly, because a rounding error
        // above n would make SplinePoint return false and leave x and y at 0.
        const double v = j == m - 1 ? double(n) : 1.0 + double(j) / SplineQuality;
        double x = 0, y = 0;
        Spline_Point_X(v, x);
        Spline_Point_Y(v, y);
        ResultPoints->AddSimplePoint(RoundInt(x), RoundInt(y));
      }
    } catch (...) {
      // The matrix must not outlive a failed run, or later evaluations would read coefficients
      // that belong to this one.
      self->Spline_ReleaseMatrix();
      throw;
    }
    self->Spline_ReleaseMatrix();
  }
  if (CloseRound) {
    // Removes the samples of the repeated points. For a cubic curve over four points with quality
    // 10 the ten working points give 91 samples; 30 go at the front and 20 at the back, and the 41
    // left run from the first point round to the first point again.
    for (qint32 k = 0; k < 3 * SplineQuality && ResultPoints->Count() > first; ++k) ResultPoints->AtFree(first);
    for (qint32 k = 0; k < 2 * SplineQuality && ResultPoints->Count() > first; ++k)
      ResultPoints->AtFree(ResultPoints->Count() - 1);
  }
}

bool TVClass_PolyPoints::Spline_PrepareMatrix() {
  const qint32 n = Count();
  FSplineMatrix.reset();
  if (n < 3) return false;
  // The entries start at zero, and the first and last px and py are not written below. The curve
  // therefore has no curvature at its two ends.
  std::vector<TSpline_MatrixPoint> m(static_cast<size_t>(n));
  for (qint32 i = 1; i <= n - 2; ++i) {
    // 64-bit values keep the differences and the factor 6 from overflowing with large coordinates.
    const qint64 x0 = PointAt(i - 1)->X(), x1 = PointAt(i)->X(), x2 = PointAt(i + 1)->X();
    const qint64 y0 = PointAt(i - 1)->Y(), y1 = PointAt(i)->Y(), y2 = PointAt(i + 1)->Y();
    // The right-hand side is six times the second difference: X values 0, 10, 0 give 6 * (-10 -
    // 10) = -120, and with n = 3 the px of the middle point becomes -120 / 4 = -30.
    m[size_t(i)].wx = double(6 * ((x2 - x1) - (x1 - x0)));
    m[size_t(i)].wy = double(6 * ((y2 - y1) - (y1 - y0)));
  }
  // The pivot is 4 in both passes, as the stored curves were made with it.
  for (qint32 i = 1; i <= n - 3; ++i) {
    m[size_t(i + 1)].wx -= m[size_t(i)].wx / 4;
    m[size_t(i + 1)].wy -= m[size_t(i)].wy / 4;
  }
  // Runs backwards because each entry needs the finished px and py of the next one; the zero of
  // the last entry starts the chain.
  for (qint32 i = n - 2; i >= 1; --i) {
    m[size_t(i)].px = (m[size_t(i)].wx - m[size_t(i + 1)].px) / 4;
    m[size_t(i)].py = (m[size_t(i)].wy - m[size_t(i + 1)].py) / 4;
  }
  FSplineMatrix = std::move(m);
  return true;
}

bool TVClass_PolyPoints::SplinePoint(double V, bool AX, double& Ergebnis) const {
  if (!FSplineMatrix) return false;
  const qint32 n = Count();
  if (!(V == V)) return false;
  // Segment k joins points k - 1 and k. A whole V belongs to the segment it ends: V = 2 gives k =
  // 1 with t = 1, while V = 2.25 gives k = 2 with t = 0.25. The clamp keeps the cast to an integer
  // within range.
  const qint32 k = std::max(1, qint32(std::ceil(std::clamp(V, -1e9, 1e9) - 1)));
  if (k < 1 || k > n - 1) return false;
  const double t = V - k;
  const TVClass_PolyPoint* a = PointAt(k - 1);
  const TVClass_PolyPoint* b = PointAt(k);
  const double ca = AX ? a->X() : a->Y(), cb = AX ? b->X() : b->Y();
  const TSpline_MatrixPoint& ma = (*FSplineMatrix)[size_t(k - 1)];
  const TSpline_MatrixPoint& mb = (*FSplineMatrix)[size_t(k)];
  const double pa = AX ? ma.px : ma.py, pb = AX ? mb.px : mb.py;
  const double u = 1 - t;
  // The straight line between both points plus a cubic correction that vanishes at t = 0 and t =
  // 1, so the curve passes through the points. With X values 0, 10, 0 and px of 0 and -30, V = 1.5
  // gives 5 + (-0.375 * -30) / 6 = 6.875.
  Ergebnis = t * cb + u * ca + ((t * t * t - t) * pb + (u * u * u - u) * pa) / 6;
  return true;
}

bool TVClass_PolyPoints::Spline_Point_X(double V, double& Ergebnis) const { return SplinePoint(V, true, Ergebnis); }
bool TVClass_PolyPoints::Spline_Point_Y(double V, double& Ergebnis) const { return SplinePoint(V, false, Ergebnis); }

bool TVClass_PolyPoints::LinePointX(double Tn, double& Ergebnis) const {
  // Written as a negated comparison so that NaN is refused as well, before the cast to an integer.
  if (!(std::abs(Tn) < 1e9)) return false;
  const qint32 k = qint32(std::trunc(Tn));
  if (k < 1 || k > Count() - 1) return false;
  // The whole part of Tn picks the segment and the fraction the place on it: Tn = 2.25 lies a
  // quarter of the way from PointAt(1) to PointAt(2). A Tn equal to Count() has no segment and
  // returns false.
  Ergebnis = PointAt(k - 1)->X() + (Tn - k) * (PointAt(k)->X() - PointAt(k - 1)->X());
  return true;
}

bool TVClass_PolyPoints::LinePointY(double Tn, double& Ergebnis) const {
  if (!(std::abs(Tn) < 1e9)) return false;
  const qint32 k = qint32(std::trunc(Tn));
  if (k < 1 || k > Count() - 1) return false;
  Ergebnis = PointAt(k - 1)->Y() + (Tn - k) * (PointAt(k)->Y() - PointAt(k - 1)->Y());
  return true;
}

bool TVClass_PolyPoints::BezierPoint(double Tn, bool AX, double& Ergebnis, qint32 SplineQuality) const {
  const qint32 q = std::max(1, SplineQuality);
  if (!(std::abs(Tn) < 1e9)) return false;
  auto c = TVClass_PolyPoints::CreateLocal();
  // The curve is rebuilt on each call, so many lookups on a long list are costly.
  BezierApproximate(Points(), 50, c.get(), q);
  const qint32 b = qint32(std::trunc(Tn - 1));
  if (b < 0 || c->Count() < qint64(std::trunc(Tn)) * q || (b + 1) * q >= c->Count()) return false;
  const QList<QPoint> pts = c->Points();
  // Each source segment spans q curve points unless duplicates were dropped. With q = 10, Tn = 2.5
  // gives b = 1, so the segment runs from pts[10] to pts[20] and frac is 0.5.
  const QPoint s = pts[b * q], e = pts[(b + 1) * q];
  const double frac = Tn - 1 - b;
  const qint32 last = std::min(qint32(pts.size()) - 1, b * q + q);
  if (!AX) {
    // The curve's Y at the X reached after frac of the segment.
    const qint32 x = s.x() + RoundInt((e.x() - s.x()) * frac);
    // The search starts at 1 because it also reads the point before. With X rising along the
    // segment, the points passed over have X up to x, so the divisor at the hit is above zero.
    for (qint32 i = std::max(1, b * q); i <= last; ++i)
      if (pts[i].x() > x) {
        const QPoint p0 = pts[i - 1], p1 = pts[i];
        const double f = double(x - p0.x()) / (p1.x() - p0.x());
        Ergebnis = p0.y() + f * (p1.y() - p0.y());
        return true;
      }
    return false;
  }
  // Returns X for a wanted Y. Rising and falling segments are searched separately, because the
  // comparison that detects the crossing turns round.
  if (s.y() < e.y()) {
    const qint32 y = s.y() + RoundInt((e.y() - s.y()) * frac);
    for (qint32 i = std::max(1, b * q); i <= last; ++i)
      if (pts[i].y() >= y) {
        const QPoint p0 = pts[i - 1], p1 = pts[i];
        // Two points of equal Y would divide by zero; the earlier one's X is used instead.
        const double f = p1.y() == p0.y() ? 0 : double(y - p0.y()) / (p1.y() - p0.y());
        Ergebnis = p0.x() + f * (p1.x() - p0.x());
        return true;
      }
    return false;
  }
  // The falling or level case, with y counted down from the start: Y from 100 to 40 at frac 0.5
  // looks for the first point at 70 or below.
  const qint32 y = s.y() - RoundInt((s.y() - e.y()) * frac);
  for (qint32 i = std::max(1, b * q); i <= last; ++i)
    if (pts[i].y() <= y) {
      const QPoint p0 = pts[i - 1], p1 = pts[i];
      const double f = p0.y() == p1.y() ? 0 : double(p0.y() - y) / (p0.y() - p1.y());
      Ergebnis = p0.x() + f * (p1.x() - p0.x());
      return true;
    }
  return false;
}

bool TVClass_PolyPoints::BezierPointX(double Tn, double& Ergebnis, bool, qint32 SplineQuality) const {
  return BezierPoint(Tn, true, Ergebnis, SplineQuality);
}

bool TVClass_PolyPoints::BezierPointY(double Tn, double& Ergebnis, bool, qint32 SplineQuality) const {
  return BezierPoint(Tn, false, Ergebnis, SplineQuality);
}

double TVClass_PolyPoints::GetValue(double A, TVClass_PolyPoints* Values, quint8 InterpolType, qint32 AQuality,
                                    qint32 SplineQuality, bool AX) const {
  if (!Values) return 0;
  // The list holds integers scaled by a power of ten: with AQuality = 2 the argument 1.5 is looked
  // up as 150. Negative qualities fall below 1 and are refused by the next check.
  const double scale = std::pow(10.0, AQuality);
  if (!(scale >= 1 && scale < 9.2e18)) return 0;
  const double s = std::trunc(scale);
  const double target = A * s;
  const auto coord = [&](qint32 i) { return AX ? Values->PointAt(i)->X() : Values->PointAt(i)->Y(); };
  const qint32 n = Values->Count();
  // Equal neighbours would make the division for tn fail, so the later one is moved by 1. This
  // writes to Values itself, and the caller's list keeps the change.
  for (qint32 i = 1; i < n; ++i)
    if (coord(i) == coord(i - 1)) {
      TVClass_PolyPoint* p = Values->PointAt(i);
      AX ? p->SetX(p->X() + 1) : p->SetY(p->Y() + 1);
    }
  if (n == 0 || target > coord(n - 1)) return 0;
  double tn = 0;
  // The last segment starting at or before the target wins. For 100, 200, 400 and target 250 the
  // first pass gives 2.5, then the second replaces it with 50 / 200 + 2 = 2.25. A target before
  // all the points leaves tn at 0.
  for (qint32 i = 0; i + 1 < n; ++i)
    if (coord(i) <= target) tn = (target - coord(i)) / double(coord(i + 1) - coord(i)) + i + 1;
  if (tn == 0) return 0;
  double value = 0;
  bool ok = false;
  switch (InterpolType) {
    // AX names the coordinate that is given, so the other one is evaluated: a known X asks for Y.
    case 0: ok = AX ? Values->LinePointY(tn, value) : Values->LinePointX(tn, value); break;
    case 1:
      if (Values->Spline_PrepareMatrix()) {
        ok = AX ? Values->Spline_Point_Y(tn, value) : Values->Spline_Point_X(tn, value);
        Values->Spline_ReleaseMatrix();
      }
      break;
    case 2:
      ok = AX ? Values->BezierPointY(tn, value, false, SplineQuality) : Values->BezierPointX(tn, value, false, SplineQuality);
      break;
    default: break;
  }
  // Rounding happens in the scaled integers before going back: 1234.6 with s = 100 becomes 12.35.
  // A failed lookup also returns 0, so the caller cannot tell it from a true zero.
  return ok ? double(RoundInt(value)) / s : 0;
}

double TVClass_PolyPoints::GetValueY(double AX, TVClass_PolyPoints* Values, quint8 InterpolType, qint32 AQuality,
                                     qint32 SplineQuality) const {
  return GetValue(AX, Values, InterpolType, AQuality, SplineQuality, true);
}

double TVClass_PolyPoints::GetValueX(double AY, TVClass_PolyPoints* Values, quint8 InterpolType, qint32 AQuality,
                                     qint32 SplineQuality) const {
  return GetValue(AY, Values, InterpolType, AQuality, SplineQuality, false);
}

// ---- Insertion, text, transforms ---------------------------------------------------------------

qint32 TVClass_PolyPoints::FindBestVerticalIntersection(qint32 X, qint32 Y) const {
  if (Count() < 2) return -1;
  double best = 1e27;
  qint32 result = -1;
  for (qint32 i = 0; i + 1 < Count(); ++i) {
    const TVClass_PolyPoint* a = PointAt(i);
    const TVClass_PolyPoint* b = PointAt(i + 1);
    double fx = 0, fy = 0;
    // Segments for which no foot is reported are skipped; if that happens to all of them, -1 comes
    // back.
    if (!GetPerpendicularFoot(a->X(), a->Y(), b->X(), b->Y(), X, Y, fx, fy)) continue;
    const double d = std::hypot(X - fx, Y - fy);
    if (d < best) {
      best = d;
      // The result is an insertion index, not a segment number: a hit between points 2 and 3 gives
      // 3. On equal distances the earlier segment stays.
      result = i + 1;
    }
  }
  return result;
}

qint32 TVClass_PolyPoints::FindBadAddPolyPoint(qint32 X, qint32 Y) const {
  // Fallback that works from the nearest point and returns a usable insertion index even for an
  // empty list.
  if (Count() == 0) return 0;
  qint32 j = 0;
  double best = -1;
  for (qint32 i = 0; i < Count(); ++i) {
    const double d = std::hypot(double(PointAt(i)->X()) - X, double(PointAt(i)->Y()) - Y);
    if (best < 0 || d < best) best = d, j = i;
  }
  // Next to an end point the new one goes inside the line: behind the first point or in front of
  // the last.
  if (j == 0) return 1;
  if (j == Count() - 1) return j;
  double fx = 0, fy = 0;
  return GetPerpendicularFoot(PointAt(j)->X(), PointAt(j)->Y(), PointAt(j - 1)->X(), PointAt(j - 1)->Y(), X, Y, fx, fy)
             ? j
             : j + 1;
}

qint32 TVClass_PolyPoints::FindBestAddPolyPoint(qint32 X, qint32 Y) const {
  // The segment search has priority; the nearest point decides only when it found nothing.
  const qint32 i = FindBestVerticalIntersection(X, Y);
  return i >= 0 ? i : FindBadAddPolyPoint(X, Y);
}

void TVClass_PolyPoints::AddToUngenerate(QStringList& List, qint32 Ident, bool UseWorldCoords, bool Closed) const {
  List << QString::number(Ident);
  const auto line = [&](const TVClass_PolyPoint* p) {
    const double x = UseWorldCoords ? p->RX() : p->X(), y = UseWorldCoords ? p->RY() : p->Y();
    List << StrFormatFloatFixed(x, 5) + u' ' + StrFormatFloatFixed(y, 5);
  };
  for (qint32 i = 0; i < Count(); ++i) line(PointAt(i));
  // A closed line repeats its first point in the text, since the list itself does not store the
  // closing point.
  if (Closed && Count() > 0) line(PointAt(0));
  List << QStringLiteral("END");
}

void TVClass_PolyPoints::SaveToUngenerate(const QString& FileName, bool UseWorldCoords, bool Closed) const {
  QStringList list;
  AddToUngenerate(list, 1, UseWorldCoords, Closed);
  // AddToUngenerate already ended its line with END; this second one ends the whole file.
  list << QStringLiteral("END");
  StrSaveToFile(FileName, list.join(QStringLiteral("\r\n")));
}

void TVClass_PolyPoints::SwitchXY(qint32 YBasePoint) {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_PolyPoint* p = PointAt(i);
    // The old X must be saved, since the next line overwrites it. With YBasePoint = 50 the point
    // (10, 20) becomes (20, 90). RX and RY are not touched.
    const qint32 x = p->X();
    p->SetX(p->Y());
    p->SetY(2 * YBasePoint - x);
  }
}

void TVClass_PolyPoints::SetAbsoluteCoords(bool AAbsoluteCoords) {
  for (qint32 i = 0; i < Count(); ++i) {
    TVClass_PolyPoint* p = PointAt(i);
    // UseX and UseY mean the opposite of absolute. Only the change to absolute copies RX and RY to
    // the axis values; switching back leaves those as they are.
    p->SetUseX(!AAbsoluteCoords);
    p->SetUseY(!AAbsoluteCoords);
    if (AAbsoluteCoords) {
      p->SetXAxis(p->RX());
      p->SetYAxis(p->RY());
    }
  }
}

bool TVClass_PolyPoints::HasAbsoluteCoords() const {
  // A single point with either flag off is enough; an empty list counts as not absolute.
  for (qint32 i = 0; i < Count(); ++i)
    if (!PointAt(i)->UseX() || !PointAt(i)->UseY()) return true;
  return false;
}

void TVClass_PolyPoints::CreatePolyRegion1000() {
  // Cleared first, so that a list of up to two points leaves no old region behind. The region is
  // built from the present points and has to be created again after they change.
  PolyRegion1000.reset();
  if (Count() <= 2) return;
  QList<QPoint> poly;
  // The region works in thousandths of RX and RY: 1.25 becomes 1250. RoundInt limits values too
  // large for 32 bits.
  for (qint32 i = 0; i < Count(); ++i) poly << QPoint(RoundInt(PointAt(i)->RX() * 1000), RoundInt(PointAt(i)->RY() * 1000));
  PolyRegion1000 = QRegion(Polygon(poly), Qt::OddEvenFill);
}

// ---- Bezier approximation and the linear solver --------------------------------------------------

void BezierApproximate(const QList<QPoint>& APoints, qint32 ATension, TVClass_PolyPoints* ADestination, qint32 ASteps) {
  const qint32 n = qint32(APoints.size());
  if (n == 0 || !ADestination) return;
  const qint32 steps = std::max(1, ASteps);
  struct TP {
    double x, y;
  };
  // Tangents near the ends need points outside the list. These are mirrored through the end point:
  // index -1 is 2 * P0 - P1. Where the list is too short even for that, the origin is used.
  const auto at = [&](qint32 j) -> TP {
    if (j >= 0 && j < n) return {double(APoints[j].x()), double(APoints[j].y())};
    if (j >= n) {
      const qint32 m = 2 * n - j - 2;
      if (m < 0 || m >= n) return {0, 0};
      return {2.0 * APoints[n - 1].x() - APoints[m].x(), 2.0 * APoints[n - 1].y() - APoints[m].y()};
    }
    if (-j >= n) return {0, 0};
    return {2.0 * APoints[0].x() - APoints[-j].x(), 2.0 * APoints[0].y() - APoints[-j].y()};
  };
  // A zero vector is returned unchanged, which avoids dividing by zero when points coincide.
  const auto unit = [](TP d) {
    const double l = std::hypot(d.x, d.y);
    return l > 0 ? TP{d.x / l, d.y / l} : d;
  };
  // The direction comes mostly from the immediate neighbours and to 30 percent from those two
  // places away, which evens out single kinks.
  const auto tangent = [&](qint32 i) {
    const TP a = at(i - 1), b = at(i + 1), c = at(i - 2), d = at(i + 2);
    const TP d1 = unit({b.x - a.x, b.y - a.y}), d2 = unit({d.x - c.x, d.y - c.y});
    return TP{0.7 * d1.x + 0.3 * d2.x, 0.7 * d1.y + 0.3 * d2.y};
  };
  ADestination->AddSimplePoint(APoints[0]);
  for (qint32 i = 0; i + 1 < n; ++i) {
    const TP p0 = at(i), p3 = at(i + 1);
    // The distance of the inner control points is half the chord times the tension: a chord of 100
    // with tension 50 gives 25.
    const double s = std::hypot(p3.x - p0.x, p3.y - p0.y) * 0.5 * ATension / 100.0;
    const TP t0 = tangent(i), t1 = tangent(i + 1);
    const TP p1{p0.x + s * t0.x, p0.y + s * t0.y}, p2{p3.x - s * t1.x, p3.y - s * t1.y};
    for (qint32 k = 1; k < steps; ++k) {
      const double u = double(k) / steps, v = 1 - u;
      const double x = v * v * v * p0.x + 3 * v * v * u * p1.x + 3 * v * u * u * p2.x + u * u * u * p3.x;
      const double y = v * v * v * p0.y + 3 * v * v * u * p1.y + 3 * v * u * u * p2.y + u * u * u * p3.y;
      ADestination->AddSimplePointCheckPrevDuplicate(RoundInt(x), RoundInt(y));
    }
    // The end point is taken straight from the input rather than computed, so the curve hits it
    // exactly. Without dropped duplicates the output has (n - 1) * steps + 1 points, the spacing
    // that BezierPoint counts on.
    ADestination->AddSimplePointCheckPrevDuplicate(APoints[i + 1].x(), APoints[i + 1].y());
  }
}

bool GaussLGS(const QList<double>& ALeft, const QList<double>& ARight, qint32 n, QList<double>& AErgebnis) {
  // ALeft holds the matrix row by row. The product n * n is formed in 64 bits so that a large n
  // cannot overflow.
  if (n < 1 || ALeft.size() < qint64(n) * n || ARight.size() < n) return false;
  // Elimination with the largest pivot of each column; a pivot of (almost) zero
  // means the system has no single solution.
  std::vector<std::vector<double>> a(size_t(n), std::vector<double>(size_t(n) + 1));
  double norm = 0;
  for (qint32 r = 0; r < n; ++r) {
    for (qint32 c = 0; c < n; ++c) {
      a[size_t(r)][size_t(c)] = ALeft[r * n + c];
      norm = std::max(norm, std::abs(ALeft[r * n + c]));
    }
    a[size_t(r)][size_t(n)] = ARight[r];
  }
  // The limit grows with the largest coefficient and the size, so scaling the whole system does
  // not change the verdict: norm 2 and n = 3 give 6e-14.
  const double eps = norm * n * 1e-14;
  for (qint32 k = 0; k < n; ++k) {
    qint32 p = k;
    for (qint32 r = k + 1; r < n; ++r)
      if (std::abs(a[size_t(r)][size_t(k)]) > std::abs(a[size_t(p)][size_t(k)])) p = r;
    // The negated form also refuses NaN, and a matrix of zeros fails because 0 is not greater than
    // 0.
    if (!(std::abs(a[size_t(p)][size_t(k)]) > eps)) return false;
    std::swap(a[size_t(k)], a[size_t(p)]);
    for (qint32 r = k + 1; r < n; ++r) {
      const double f = a[size_t(r)][size_t(k)] / a[size_t(k)][size_t(k)];
      for (qint32 c = k; c <= n; ++c) a[size_t(r)][size_t(c)] -= f * a[size_t(k)][size_t(c)];
    }
  }
  QList<double> x(n);
  // Solved from the last row up, since each row needs the unknowns to its right.
  for (qint32 r = n - 1; r >= 0; --r) {
    double s = a[size_t(r)][size_t(n)];
    for (qint32 c = r + 1; c < n; ++c) s -= a[size_t(r)][size_t(c)] * x[c];
    x[r] = s / a[size_t(r)][size_t(r)];
    if (!std::isfinite(x[r])) return false;
  }
  // Written only on success; after false the caller's list is unchanged.
  AErgebnis = x;
  return true;
}

// ---- Curve settings ------------------------------------------------------------------------------

void TVClass_PolyCurve::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyByte>(1);
  // Ten samples per segment are the default, set only when InitProperty returns true.
  if (InitProperty<TV_PropertyInt32>(2)) SetSplineQuality(10);
}

// ---- GIS shapes ---------------------------------------------------------------------------

void TVClass_PolyPoints::GIS_AddToShape(TGIS_Shape& Shape) const {
  // The whole list becomes one part, with integer coordinates only; Unstetig marks and RX and RY
  // are lost.
  Shape.AddPart();
  for (const QPoint& p : Points()) Shape.AddPoint(p.x(), p.y());
}

qint32 TVClass_PolyPoints::GIS_GetPartsFromShape(const TGIS_Shape* Shape, TVClass_VardokCollection* DestinationPolyPoints) {
  if (!Shape || !DestinationPolyPoints) return 0;
  for (qint32 i = 0; i < Shape->GetNumParts(); ++i) {
    // Each part gets a list of its own, appended to what the destination already holds.
    auto* points = DestinationPolyPoints->AddClassToCollection<TVClass_PolyPoints>();
    // Halves go to the even neighbour, as every rounding of the graphics.
    for (const TGIS_Point3D& p : Shape->GetPart(i))
      points->AddSimplePoint(qint32(std::nearbyint(p.X)), qint32(std::nearbyint(p.Y)));
  }
  return Shape->GetNumParts();
}

qint32 TVClass_PolyPoints::GIS_Intersection(const TGIS_Extent& ClipRect, bool Closed,
                                            TVClass_VardokCollection* DestinationPolyPoints) const {
  TGIS_Shape shape(Closed ? gisShapeTypePolygon : gisShapeTypeArc);
  GIS_AddToShape(shape);
  const std::unique_ptr<TGIS_Shape> cut = shape.Intersection(ClipRect);
  // A null result gives 0 and leaves the destination as it was. The cut shape is needed only until
  // its points are copied and is freed on return.
  return cut ? GIS_GetPartsFromShape(cut.get(), DestinationPolyPoints) : 0;
}
