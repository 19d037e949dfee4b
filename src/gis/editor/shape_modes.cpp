#include "gis/editor/shape_modes.h"

#include <ogr_api.h>
#include <cpl_conv.h>

#include <QStringList>
#include <cmath>

#include "gis/editor/editor_layers.h"
#include "gis/kernel/gis_viewer.h"

namespace {

QString Num(double V) { return QString::number(V, 'g', 17); }

QString Coords(const std::vector<TGIS_Point>& APoints, bool AClose) {
  QStringList parts;
  for (const TGIS_Point& p : APoints) parts << Num(p.X) + u' ' + Num(p.Y);
  if (AClose && !APoints.empty()) parts << parts.front();
  return parts.join(u',');
}

std::vector<TGIS_Point> Points(const TKnotList& AList) {
  std::vector<TGIS_Point> r;
  r.reserve(AList.size());
  for (const TKnot& k : AList) r.push_back(k.P);
  return r;
}

struct TGeometry {
  OGRGeometryH H = nullptr;
  explicit TGeometry(const QString& AWKT) {
    QByteArray text = AWKT.toUtf8();
    char* p = text.data();
    if (OGR_G_CreateFromWkt(&p, nullptr, &H) != OGRERR_NONE) H = nullptr;
  }
  ~TGeometry() {
    if (H) OGR_G_DestroyGeometry(H);
  }
  TGeometry(const TGeometry&) = delete;
  TGeometry& operator=(const TGeometry&) = delete;
};

void CollectParts(OGRGeometryH AGeometry, std::vector<std::vector<TGIS_Point>>& AParts) {
  const int sub = OGR_G_GetGeometryCount(AGeometry);
  if (sub > 0) {
    for (int i = 0; i < sub; ++i) CollectParts(OGR_G_GetGeometryRef(AGeometry, i), AParts);
    return;
  }
  std::vector<TGIS_Point> part;
  for (int i = 0; i < OGR_G_GetPointCount(AGeometry); ++i) part.push_back({OGR_G_GetX(AGeometry, i), OGR_G_GetY(AGeometry, i)});
  if (!part.empty()) AParts.push_back(std::move(part));
}

bool SameValue(double A, double B) {
  // The run-time's default tolerance for doubles: 1e-12 relative to the larger value.
  const double eps = std::max(std::fabs(A), std::fabs(B)) * 1e-12;
  return std::fabs(A - B) <= (eps > 0 ? eps : 1e-12);
}

}  // namespace

std::vector<std::vector<TGIS_Point>> GeometryParts(const QString& AWKT) {
  std::vector<std::vector<TGIS_Point>> parts;
  TGeometry g(AWKT);
  if (g.H) CollectParts(g.H, parts);
  return parts;
}

QString PointWKTText(const TGIS_Point& P) { return QStringLiteral("POINT(") + Num(P.X) + u' ' + Num(P.Y) + u')'; }

TShapeBase::TShapeBase(TEGISViewer* AGIS)
    : FGIS(AGIS),
      FKnotPointLayer(EditorLayer(AGIS, editor_layers::kKnotPoints)),
      FLinieLayer(EditorLayer(AGIS, editor_layers::kLine)),
      FMultipointsLayer(EditorLayer(AGIS, editor_layers::kMiddlePoints)),
      FAuxiliaryLayer(EditorLayer(AGIS, editor_layers::kAuxiliary)) {}

void TShapeBase::ClearLayer() {
  bool any = false;
  for (TGIS_LayerVector* layer : {FKnotPointLayer, FLinieLayer, FMultipointsLayer, FAuxiliaryLayer})
    if (layer) {
      RevertShapes(layer);
      any = true;
    }
  if (any) Redraw();
}

void TShapeBase::Redraw() {
  if (FGIS) FGIS->InvalidateTopmost();
}

TGIS_Point TShapeBase::ScreenToMap(qint32 AX, qint32 AY) const { return FGIS ? FGIS->ScreenToMap(QPoint(AX, AY)) : TGIS_Point{}; }

void TShapeBase::AddKnot(const TGIS_Point& APoint, TKnotList& AList, bool ARedraw) {
  if (!FKnotPointLayer) return;
  const qint32 index = FKnotPointLayer->AddPoint(APoint.X, APoint.Y);
  AList.push_back({APoint, TGIS_LayerVector::Uid(index)});
  if (ARedraw) Redraw();
}

void TShapeBase::LoadWKTIntoLayer(const QString& AWKT, TGIS_LayerVector* ALayer) {
  if (!ALayer || !TGeometry(AWKT).H) return;
  RevertShapes(ALayer);
  ALayer->AddShapeFromWKT(AWKT);
}

void TShapeBase::CollectPointShapes(TGIS_LayerVector* ALayer, TKnotList& AList) {
  AList.clear();
  for (qint32 i = 0; ALayer && i < ALayer->ShapeCount(); ++i)
    if (!ALayer->IsDeleted(i) && ALayer->ShapeKind(i) == gisShapePoint) AList.push_back({ALayer->Centroid(i), TGIS_LayerVector::Uid(i)});
}

std::vector<TGIS_Point> TShapeBase::CollectVertices(TGIS_LayerVector* ALayer, TGIS_ShapeKind AKind) {
  std::vector<TGIS_Point> result;
  if (!ALayer) return result;
  for (qint32 i = 0; i < ALayer->ShapeCount(); ++i)
    if (!ALayer->IsDeleted(i) && ALayer->ShapeKind(i) == AKind)
      for (const auto& part : GeometryParts(ALayer->GeometryWKT(i))) result.insert(result.end(), part.begin(), part.end());
  if (LiveShapeCount(ALayer) > 0) RevertShapes(ALayer);
  return result;
}

void TShapeBase::ZoomToKnots() {
  if (!FGIS || !FKnotPointLayer || LiveShapeCount(FKnotPointLayer) == 0) return;
  TGIS_Extent e = FKnotPointLayer->Extent();
  if (SameValue(e.XMin, e.XMax)) e.XMin -= 5000, e.XMax += 5000;
  if (SameValue(e.YMin, e.YMax)) e.YMin -= 5000, e.YMax += 5000;
  const TGIS_Extent v = FGIS->VisibleExtent();
  if (e.XMin >= v.XMin && e.XMax <= v.XMax && e.YMin >= v.YMin && e.YMax <= v.YMax) return;
  TEGISViewerLock lock(FGIS);
  const bool vEmpty = v.XMin > v.XMax || v.YMin > v.YMax || FGIS->Zoom() == 0;
  const TGIS_Extent u = vEmpty ? e
                               : TGIS_Extent{std::min(v.XMin, e.XMin), std::min(v.YMin, e.YMin), std::max(v.XMax, e.XMax),
                                             std::max(v.YMax, e.YMax)};
  FGIS->SetVisibleExtent(u);
  FGIS->SetZoom(FGIS->Zoom() * 0.95);
  Redraw();
}

QString TShapeBase::Export(const QString& AWKT, TGeometryFormat AFormat, qint32 AEPSG) {
  TGeometry g(AWKT);
  if (!g.H) return QString();
  char* out = nullptr;
  QString text;
  if (AFormat == gfJSON) {
    out = OGR_G_ExportToJson(g.H);
    text = QString::fromUtf8(out ? out : "");
  } else {
    if (OGR_G_ExportToIsoWkt(g.H, &out) == OGRERR_NONE && out) text = QString::fromUtf8(out);
    // The editor writes the kind word next to its bracket ("POINT(1 2)"), the form
    // the kind detection reads.
    const qsizetype b = text.indexOf(QLatin1String(" ("));
    if (b >= 0 && b < text.indexOf(u'(')) text.remove(b, 1);
    if (AFormat == gfEWKT) text.prepend(QStringLiteral("SRID=%1;").arg(AEPSG));
  }
  CPLFree(out);
  return text;
}

QString TShapeBase::ExportKnotsThroughAuxiliary(const QString& AWKT, TGeometryFormat AFormat) {
  if (!FAuxiliaryLayer) return QString();
  RevertShapes(FAuxiliaryLayer);
  const qint32 index = FAuxiliaryLayer->AddShapeFromWKT(AWKT);
  const QString text = index < 0 ? QString() : Export(FAuxiliaryLayer->GeometryWKT(index), AFormat, FAuxiliaryLayer->EPSG());
  if (LiveShapeCount(FAuxiliaryLayer) > 0) RevertShapes(FAuxiliaryLayer);
  return text;
}

// ---- Point --------------------------------------------------------------------------

void TShapePoint::AddPoint(qint32 aX, qint32 aY, TKnotList& aKnotPointsList) { AddPoint(ScreenToMap(aX, aY), aKnotPointsList); }

void TShapePoint::AddPoint(const TGIS_Point& aPoint, TKnotList& aKnotPointsList) {
  // A point keeps one knot.
  if (FKnotPointLayer && LiveShapeCount(FKnotPointLayer) == 0) AddKnot(aPoint, aKnotPointsList, true);
}

void TShapePoint::CreateShapeFromWKT(const QString& aWktString, TKnotList& aKnotPointsList) {
  RevertShapes(FKnotPointLayer);
  LoadWKTIntoLayer(aWktString, FKnotPointLayer);
  CollectPointShapes(FKnotPointLayer, aKnotPointsList);
  ZoomToKnots();
  Redraw();
}

QString TShapePoint::GetWktString(TGeometryFormat aGeometryFormat, const TKnotList&) {
  for (qint32 i = 0; FKnotPointLayer && i < FKnotPointLayer->ShapeCount(); ++i)
    if (!FKnotPointLayer->IsDeleted(i)) return Export(FKnotPointLayer->GeometryWKT(i), aGeometryFormat, FKnotPointLayer->EPSG());
  return QString();
}

// ---- Multipoint -------------------------------------------------------------------

void TShapeMultipoints::AddPoint(qint32 aX, qint32 aY, TKnotList& aKnotPointsList) {
  AddKnot(ScreenToMap(aX, aY), aKnotPointsList, false);
}

void TShapeMultipoints::AddPoint(const TGIS_Point& aPoint, TKnotList& aKnotPointsList) { AddKnot(aPoint, aKnotPointsList, true); }

void TShapeMultipoints::RebuildFromWKT(const QString& AWKT, TKnotList& AList, TGIS_ShapeKind AKind, bool ADropLast) {
  if (!FAuxiliaryLayer) return;
  LoadWKTIntoLayer(AWKT, FAuxiliaryLayer);
  std::vector<TGIS_Point> vertices = CollectVertices(FAuxiliaryLayer, AKind);
  if (ADropLast && !vertices.empty()) vertices.pop_back();
  AList.clear();
  for (const TGIS_Point& p : vertices) AddPoint(p, AList);
  if (LiveShapeCount(FAuxiliaryLayer) > 0) RevertShapes(FAuxiliaryLayer);
  ZoomToKnots();
  Redraw();
}

void TShapeMultipoints::CreateShapeFromWKT(const QString& aWktString, TKnotList& aKnotPointsList) {
  RebuildFromWKT(aWktString, aKnotPointsList, gisShapeMultiPoint, false);
}

QString TShapeMultipoints::GetWktString(TGeometryFormat aGeometryFormat, const TKnotList& aKnotPointsList) {
  if (aKnotPointsList.empty()) return QString();
  QStringList parts;
  for (const TKnot& k : aKnotPointsList) parts << u'(' + Num(k.P.X) + u' ' + Num(k.P.Y) + u')';
  return ExportKnotsThroughAuxiliary(QStringLiteral("MULTIPOINT(") + parts.join(u',') + u')', aGeometryFormat);
}

void TShapeMultipoints::AddMidPoints(const TKnotList& aKnotPointsList) {
  if (!FKnotPointLayer || !FMultipointsLayer || !FLinieLayer || aKnotPointsList.size() < 2) return;
  qint32 first = -1;
  for (qint32 i = 0; i < FLinieLayer->ShapeCount() && first < 0; ++i)
    if (!FLinieLayer->IsDeleted(i)) first = i;
  if (first < 0) return;
  const bool closed = FLinieLayer->FindField(editor_layers::kTagField) >= 0 &&
                      FLinieLayer->FieldValue(first, editor_layers::kTagField) == QString::number(editor_layers::kPolygonTag);
  RevertShapes(FMultipointsLayer);
  const auto mid = [&](const TKnot& A, const TKnot& B) { FMultipointsLayer->AddPoint((A.P.X + B.P.X) / 2, (A.P.Y + B.P.Y) / 2); };
  for (size_t i = 0; i + 1 < aKnotPointsList.size(); ++i) mid(aKnotPointsList[i], aKnotPointsList[i + 1]);
  if (closed) mid(aKnotPointsList.front(), aKnotPointsList.back());
  Redraw();
}

// ---- Line ---------------------------------------------------------------------------

void TShapeLine::AddPoint(qint32 aX, qint32 aY, TKnotList& aKnotPointsList) { AddKnot(ScreenToMap(aX, aY), aKnotPointsList, false); }

void TShapeLine::AddPoint(const TGIS_Point& aPoint, TKnotList& aKnotPointsList) {
  AddKnot(aPoint, aKnotPointsList, false);
  if (aKnotPointsList.size() <= 1) {
    Redraw();
    return;
  }
  if (!FLinieLayer) return;
  const TKnot& a = aKnotPointsList[aKnotPointsList.size() - 2];
  const TKnot& b = aKnotPointsList.back();
  FLinieLayer->AddShapeFromWKT(QStringLiteral("LINESTRING(") + Coords({a.P, b.P}, false) + u')');
  if (FGIS && !FGIS->IsLocked() && !FGIS->IsBusy()) Redraw();
}

void TShapeLine::CreateShapeFromWKT(const QString& aWktString, TKnotList& aKnotPointsList) {
  RebuildFromWKT(aWktString, aKnotPointsList, gisShapeArc, false);
}

QString TShapeLine::GetWktString(TGeometryFormat aGeometryFormat, const TKnotList& aKnotPointsList) {
  if (aKnotPointsList.empty()) return QString();
  return ExportKnotsThroughAuxiliary(QStringLiteral("LINESTRING(") + Coords(Points(aKnotPointsList), false) + u')', aGeometryFormat);
}

// ---- Polygon ------------------------------------------------------------------------

void TShapePolygon::AddPoint(qint32 aX, qint32 aY, TKnotList& aKnotPointsList) { AddKnot(ScreenToMap(aX, aY), aKnotPointsList, false); }

void TShapePolygon::AddPoint(const TGIS_Point& aPoint, TKnotList& aKnotPointsList) {
  AddKnot(aPoint, aKnotPointsList, false);
  if (!FLinieLayer) return;
  RevertShapes(FLinieLayer);
  const qint32 index = FLinieLayer->AddShapeFromWKT(QStringLiteral("POLYGON((") + Coords(Points(aKnotPointsList), true) + QStringLiteral("))"));
  if (index >= 0 && FLinieLayer->FindField(editor_layers::kTagField) >= 0)
    FLinieLayer->SetFieldValue(index, editor_layers::kTagField, QString::number(editor_layers::kPolygonTag));
  Redraw();
}

void TShapePolygon::CreateShapeFromWKT(const QString& aWktString, TKnotList& aKnotPointsList) {
  RebuildFromWKT(aWktString, aKnotPointsList, gisShapePolygon, true);
}

QString TShapePolygon::GetWktString(TGeometryFormat aGeometryFormat, const TKnotList&) {
  for (qint32 i = 0; FLinieLayer && i < FLinieLayer->ShapeCount(); ++i)
    if (!FLinieLayer->IsDeleted(i)) return Export(FLinieLayer->GeometryWKT(i), aGeometryFormat, FLinieLayer->EPSG());
  return QString();
}

std::shared_ptr<IShapeCommand> CreateShapeMode(TGIS_ShapeKind AKind, TEGISViewer* AGIS) {
  switch (AKind) {
    case gisShapePoint: return std::make_shared<TShapePoint>(AGIS);
    case gisShapeMultiPoint: return std::make_shared<TShapeMultipoints>(AGIS);
    case gisShapeArc: return std::make_shared<TShapeLine>(AGIS);
    case gisShapePolygon: return std::make_shared<TShapePolygon>(AGIS);
    default: return nullptr;
  }
}

void TDrawNewShape::DrawNewShape(TKnotList& aPointList, IShapeCommand& FShapeObject) {
  const TKnotList copies = aPointList;
  aPointList.clear();
  for (const TKnot& k : copies) FShapeObject.AddPoint(k.P, aPointList);
}
