/*
 * Keeps the layer list and a visible map extent, from which zoom, scale and the conversions
 * between screen and map are derived on demand. Fitting an extent and setting a zoom or scale all
 * end in ShowExtent, which stores the extent and reports a changed zoom. Hierarchy groups hold
 * plain pointers to layers, so a layer leaving the viewer is taken out of the groups as well.
 * Rendering walks the layer list with one painter, which is turned beforehand when the map is
 * rotated.
 */
#include "gis/kernel/gis_viewer.h"

#include <ogr_srs_api.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/vardok_error.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_renderer.h"

void TGIS_HierarchyGroup::AddLayer(TGISLayer* ALayer) {
  if (ALayer && !Contains(ALayer)) FLayers.push_back(ALayer);
}

void TGIS_HierarchyGroup::DeleteLayer(TGISLayer* ALayer) {
  FLayers.erase(std::remove(FLayers.begin(), FLayers.end(), ALayer), FLayers.end());
}

bool TGIS_HierarchyGroup::Contains(const TGISLayer* ALayer) const {
  return std::find(FLayers.begin(), FLayers.end(), ALayer) != FLayers.end();
}

TGIS_HierarchyGroup* TGIS_HierarchyManager::CreateGroup(const QString& AName) {
  // A group found by caption is returned too, so a new group is made just when neither a name nor
  // a caption matches.
  if (TGIS_HierarchyGroup* group = FindGroup(AName)) return group;
  auto group = std::make_unique<TGIS_HierarchyGroup>();
  group->Name = AName;
  group->Caption = AName;
  FGroups.push_back(std::move(group));
  // The group lives on the heap, so this pointer stays valid when the list grows, until the group
  // is deleted or a hierarchy is parsed.
  return FGroups.back().get();
}

// Names are searched through all groups before captions, so a name match wins over a caption match
// that stands earlier.
TGIS_HierarchyGroup* TGIS_HierarchyManager::FindGroup(const QString& AName) const {
  for (const auto& group : FGroups)
    if (group->Name.compare(AName, Qt::CaseInsensitive) == 0) return group.get();
  for (const auto& group : FGroups)
    if (group->Caption.compare(AName, Qt::CaseInsensitive) == 0) return group.get();
  return nullptr;
}

TGIS_HierarchyGroup* TGIS_HierarchyManager::GroupOf(const TGISLayer* ALayer) const {
  for (const auto& group : FGroups)
    if (group->Contains(ALayer)) return group.get();
  return nullptr;
}

void TGIS_HierarchyManager::DeleteGroup(const QString& AName) {
  // An unknown name gives null, which equals no stored group, so nothing is erased. The layers of
  // a deleted group are not freed.
  const TGIS_HierarchyGroup* group = FindGroup(AName);
  FGroups.erase(std::remove_if(FGroups.begin(), FGroups.end(), [&](const auto& g) { return g.get() == group; }),
                FGroups.end());
}

void TGIS_HierarchyManager::DeleteLayer(const TGISLayer* ALayer) {
  for (const auto& group : FGroups) group->DeleteLayer(const_cast<TGISLayer*>(ALayer));
}

void TGIS_HierarchyManager::MoveLayer(TGISLayer* ALayer, TGIS_HierarchyGroup* ATo) {
  if (!ALayer || !ATo) return;
  // The layer leaves its old group first, so that it does not stand in two. Moving it within the
  // same group puts it last.
  if (TGIS_HierarchyGroup* from = GroupOf(ALayer)) from->DeleteLayer(ALayer);
  ATo->AddLayer(ALayer);
}

void TGIS_HierarchyManager::ParseHierarchy(const QString& AText) {
  // Earlier group pointers end here, and a viewer's layers stay in no group unless the text lists
  // them.
  FGroups.clear();
  TGIS_HierarchyGroup* current = nullptr;
  for (QString line : AText.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")))) {
    line = line.trimmed();
    if (line.isEmpty()) continue;
    if (line.startsWith(u'[') && line.endsWith(u']') && line.size() >= 2) {
      // A heading that repeats an earlier group finds it again, and the lines below add to it.
      current = CreateGroup(line.mid(1, line.size() - 2));
      continue;
    }
    // Layer lines before the first heading have no group to go to and are skipped.
    if (!current || !FViewer) continue;
    TGISLayer* layer = nullptr;
    // A match on the name is sought in all layers first; the second loop tries captions just when
    // there was none.
    for (qint32 i = 0; i < FViewer->LayerCount() && !layer; ++i)
      if (FViewer->Layer(i)->Name.compare(line, Qt::CaseInsensitive) == 0) layer = FViewer->Layer(i);
    for (qint32 i = 0; i < FViewer->LayerCount() && !layer; ++i)
      if (FViewer->Layer(i)->Caption.compare(line, Qt::CaseInsensitive) == 0) layer = FViewer->Layer(i);
    // A layer stands in one group only.
    if (layer && !GroupOf(layer)) current->AddLayer(layer);
  }
}

QString TGIS_HierarchyManager::GetHierarchy(bool AWithEmptyGroups) const {
  // A line break inside a caption or name would be read back as a separate entry, so it becomes a
  // space.
  const auto oneLine = [](QString AText) {
    return AText.replace(u'\r', u' ').replace(u'\n', u' ');
  };
  QStringList lines;
  for (const auto& group : FGroups) {
    if (!AWithEmptyGroups && group->LayersCount() == 0) continue;
    lines.append(u'[' + oneLine(group->Caption) + u']');
    for (qint32 i = 0; i < group->LayersCount(); ++i) {
      const TGISLayer* layer = group->Layer(i);
      lines.append(oneLine(layer->Name.isEmpty() ? layer->Caption : layer->Name));
    }
  }
  return lines.join(QStringLiteral("\r\n"));
}

TEGISViewer::~TEGISViewer() {
  for (TGISLayer* layer : FLayers) {
    // The link is cleared before a possible delete, and layers that outlive the viewer are not
    // left pointing at it.
    layer->FViewer = nullptr;
    if (FOwnsLayers) delete layer;
  }
}

void TEGISViewer::Add(TGISLayer* ALayer) {
  if (!ALayer) return;
  // A layer has a single link to its viewer, so it cannot be in two at once. This also stops the
  // same layer being added twice.
  if (ALayer->FViewer) throw EVardokError::CreateStr(QStringLiteral("The layer %1 is shown in a viewer already.").arg(ALayer->Caption));
  FLayers.push_back(ALayer);
  ALayer->FViewer = this;
}

// Takes the layer out without freeing it, even when the viewer owns its layers; Delete is the
// variant that frees.
void TEGISViewer::Remove(TGISLayer* ALayer) {
  const auto it = std::find(FLayers.begin(), FLayers.end(), ALayer);
  if (it == FLayers.end()) return;
  FLayers.erase(it);
  Hierarchy.DeleteLayer(ALayer);
  ALayer->FViewer = nullptr;
}

void TEGISViewer::Clear() {
  while (!FLayers.empty()) Delete(FLayers.back());
}

void TEGISViewer::Delete(TGISLayer* ALayer) {
  const auto it = std::find(FLayers.begin(), FLayers.end(), ALayer);
  if (it == FLayers.end()) return;
  FLayers.erase(it);
  Hierarchy.DeleteLayer(ALayer);
  // This must be read before the link is cleared on the next line, or the comparison would fail
  // and an owned layer would not be freed.
  const bool free = FOwnsLayers && ALayer->FViewer == this;
  ALayer->FViewer = nullptr;
  if (free) delete ALayer;
}

qint32 TEGISViewer::IndexOf(const TGISLayer* ALayer) const {
  const auto it = std::find(FLayers.begin(), FLayers.end(), ALayer);
  return it == FLayers.end() ? -1 : qint32(it - FLayers.begin());
}

TGISLayer* TEGISViewer::Get(const QString& AName) const {
  for (TGISLayer* layer : FLayers)
    if (layer->Name.compare(AName, Qt::CaseInsensitive) == 0) return layer;
  return nullptr;
}

void TEGISViewer::Unlock() {
  // A surplus Unlock leaves the count at 0 rather than making it negative.
  if (FLockCount > 0) --FLockCount;
}

void TEGISViewer::SetSize(qint32 AWidth, qint32 AHeight) {
  // At least one pixel each way keeps the aspect ratio free of a division by zero.
  FWidth = std::max(1, AWidth);
  FHeight = std::max(1, AHeight);
  if (!GISExtentIsEmpty(FVisibleExtent)) SetVisibleExtent(FVisibleExtent);
}

void TEGISViewer::SetVisibleExtent(const TGIS_Extent& AExtent) {
  double w = AExtent.XMax - AExtent.XMin, h = AExtent.YMax - AExtent.YMin;
  // Written as a negation so that NaN sides are refused together with inverted extents.
  if (!(w >= 0 && h >= 0)) return;
  if (w == 0 && h == 0) {
    // A single point: shown at the centre at the current zoom, not as a view of no size.
    if (Zoom() > 0) SetCenter({AExtent.XMin, AExtent.YMin});
    return;
  }
  const double cx = (AExtent.XMin + AExtent.XMax) / 2, cy = (AExtent.YMin + AExtent.YMax) / 2;
  // The view's aspect ratio: the narrower side of the extent is widened.
  const double aspect = double(FWidth) / double(FHeight);
  // For a view of 800 by 400 the aspect is 2: an extent of 100 by 100 becomes 200 by 100 about the
  // same centre, at a zoom of 4.
  if (w < h * aspect)
    w = h * aspect;
  else
    h = w / aspect;
  ShowExtent({cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2});
}

void TEGISViewer::SetVisibleExtent(const TGIS_Extent& AExtent, double AMargin) {
  const double w = AExtent.XMax - AExtent.XMin, h = AExtent.YMax - AExtent.YMin;
  if (!(w >= 0 && h >= 0)) return;
  if (w == 0 && h == 0) return SetVisibleExtent(AExtent);
  // The margin takes at most half of each side, so that a small view still shows the extent.
  const double m = std::max(0.0, AMargin);
  // With a width of 100 and a margin of 40, 20 pixels would remain; the lower bound makes it 50.
  const double innerW = std::max(FWidth / 2.0, FWidth - 2 * m), innerH = std::max(FHeight / 2.0, FHeight - 2 * m);
  // An extent without width or height takes its zoom from the other side, which avoids dividing by
  // zero. Otherwise the smaller zoom is used, so that both sides fit.
  const double zoom = w == 0 ? innerH / h : h == 0 ? innerW / w : std::min(innerW / w, innerH / h);
  const double cx = (AExtent.XMin + AExtent.XMax) / 2, cy = (AExtent.YMin + AExtent.YMax) / 2;
  // In a view of 800 by 400 with a margin of 50, an extent of 100 by 100 has 700 by 300 pixels and
  // gets zoom 3. It stands 300 pixels high, with 50 left above and below.
  const double halfW = FWidth / zoom / 2, halfH = FHeight / zoom / 2;
  ShowExtent({cx - halfW, cy - halfH, cx + halfW, cy + halfH});
}

void TEGISViewer::ShowExtent(const TGIS_Extent& AExtent) {
  // Zoom is computed from the stored extent, so the old value must be taken before the extent is
  // replaced. A pure move at the same zoom normally sends no notice.
  const double before = Zoom();
  FVisibleExtent = AExtent;
  if (OnZoomChange && Zoom() != before) OnZoomChange();
}

TGIS_Point TEGISViewer::Center() const {
  return {(FVisibleExtent.XMin + FVisibleExtent.XMax) / 2, (FVisibleExtent.YMin + FVisibleExtent.YMax) / 2};
}

void TEGISViewer::Flash(const TGISLayer* ALayer, qint32 AShape) {
  FLastFlash = {ALayer, AShape};
  // The count rises even when the same shape is flashed again, which the stored layer and shape
  // alone would not show.
  ++FFlashCount;
  InvalidateTopmost();
}

void TEGISViewer::SetCenter(const TGIS_Point& APoint) {
  const double w = FVisibleExtent.XMax - FVisibleExtent.XMin, h = FVisibleExtent.YMax - FVisibleExtent.YMin;
  // The extent is stored directly, as its size and so the zoom are meant to stay; OnZoomChange is
  // not called.
  FVisibleExtent = {APoint.X - w / 2, APoint.Y - h / 2, APoint.X + w / 2, APoint.Y + h / 2};
}

double TEGISViewer::Zoom() const {
  // Pixels per map unit, taken from the width alone; the fitting methods keep the extent in the
  // view's aspect ratio, so it holds for the height too. 0 means there is no usable view.
  const double w = FVisibleExtent.XMax - FVisibleExtent.XMin;
  return w > 0 ? double(FWidth) / w : 0;
}

void TEGISViewer::SetZoom(double AZoom) {
  if (!(AZoom > 0)) return;
  const TGIS_Point c = Center();
  const double w = double(FWidth) / AZoom, h = double(FHeight) / AZoom;
  ShowExtent({c.X - w / 2, c.Y - h / 2, c.X + w / 2, c.Y + h / 2});
}

double TEGISViewer::MetersPerUnit() const {
  const auto cs = TGIS_CoordinateSystem::ByEPSG(FEPSG);
  // An unknown system counts its units as metres.
  if (!cs) return 1;
  // A degree at the equator (WGS 84 semi-major axis).
  return cs->IsGeographic() ? 6378137.0 * M_PI / 180.0 : OSRGetLinearUnits(cs->Handle(), nullptr);
}

QString TEGISViewer::ScaleAsText() const {
  const double zoom = Zoom();
  if (!(zoom > 0)) return QString();
  // Map units per pixel, as metres per metre of screen.
  const double n = MetersPerUnit() / zoom / (0.0254 / double(PPI));
  // llround has no defined result beyond the 64-bit range, which ends near 9.22e18, so such scales
  // give no text.
  if (!std::isfinite(n) || n >= 9.2e18) return QString();
  // With metre units, zoom 1 and 96 PPI, a pixel is 0.0254 / 96 m wide, so n is about 3779.5 and
  // the text "1:3780".
  return QStringLiteral("1:") + QString::number(qint64(std::llround(n)));
}

void TEGISViewer::SetScaleAsText(const QString& AText) {
  const qint32 colon = AText.indexOf(u':');
  if (colon < 0) return;
  bool ok = false;
  const double n = AText.mid(colon + 1).trimmed().toDouble(&ok);
  if (!ok || !(n > 0) || !std::isfinite(n)) return;
  // The inverse of ScaleAsText. As that rounds to a whole number, reading its text back can change
  // the zoom slightly.
  SetZoom(MetersPerUnit() / (n * 0.0254 / double(PPI)));
}

TGIS_Point TEGISViewer::ScreenToMap(const QPoint& APoint) const {
  const double zoom = Zoom();
  if (!(zoom > 0)) return {FVisibleExtent.XMin, FVisibleExtent.YMax};
  // Screen y grows downwards and map Y upwards, hence the distance from YMax. With XMin 0, YMax
  // 100 and zoom 4, pixel (40, 20) is map point (10, 95).
  return {FVisibleExtent.XMin + APoint.x() / zoom, FVisibleExtent.YMax - APoint.y() / zoom};
}

QPointF TEGISViewer::MapToScreen(const TGIS_Point& APoint) const {
  const double zoom = Zoom();
  return {(APoint.X - FVisibleExtent.XMin) * zoom, (FVisibleExtent.YMax - APoint.Y) * zoom};
}

void TEGISViewer::RecalcExtent() {
  TGIS_Extent all{};
  // Marks whether an extent has been taken yet; joining the first one with the zeros in all would
  // wrongly pull in the origin.
  bool any = false;
  for (const TGISLayer* layer : FLayers) {
    TGIS_Extent e = layer->Extent();
    if (GISExtentIsEmpty(e)) continue;
    // Where either system is 0 there is nothing to convert between, and the extent is used as it
    // stands.
    if (layer->EPSG() != 0 && FEPSG != 0 && layer->EPSG() != FEPSG) {
      try {
        e = TGIS_Transformations::Extent(layer->EPSG(), FEPSG, e);
      } catch (const std::exception&) {
        continue;  // a layer the viewer's system cannot reach adds nothing
      }
    }
    all = any ? TGIS_Extent{std::min(all.XMin, e.XMin), std::min(all.YMin, e.YMin), std::max(all.XMax, e.XMax),
                            std::max(all.YMax, e.YMax)}
              : e;
    any = true;
  }
  FExtent = any ? all : TGIS_Extent{};
}

bool TEGISViewer::RenderExtent(QImage& AImage, const TGIS_Extent& AExtent) const {
  // An image passed in keeps its own size; the view's size is used just for a null one.
  if (AImage.isNull()) AImage = QImage(FWidth, FHeight, QImage::Format_ARGB32_Premultiplied);
  AImage.fill(QColor::fromRgba(Color));
  if (FLayers.empty()) return false;
  // The count goes down in a destructor, so it is restored even when drawing throws.
  struct TBusy {
    qint32& Count;
    explicit TBusy(qint32& ACount) : Count(ACount) { ++Count; }
    ~TBusy() { --Count; }
  } busy{FDrawing};
  QPainter painter(&AImage);
  painter.setRenderHint(QPainter::Antialiasing);
  TGIS_Extent extent = AExtent;
  QSize size = AImage.size();
  const double w = AExtent.XMax - AExtent.XMin, h = AExtent.YMax - AExtent.YMin;
  if (RotationAngle != 0 && std::isfinite(RotationAngle) && w > 0 && h > 0 && !size.isEmpty()) {
    // Turned: the layers are drawn over the map area the turned picture covers (its
    // bounding extent, at the picture's scale), and the painter turns that drawing
    // about the rotation point's pixel.
    const double sx = size.width() / w, sy = size.height() / h;
    const double c = std::cos(RotationAngle), s = std::sin(RotationAngle);
    const TGIS_Point r = RotationPoint;
    // The inverted extent means "empty": the first corner replaces it and the others widen it.
    TGIS_Extent covered{1, 1, 0, 0};
    // After a turn any corner can be the outermost, so all four are needed. A square from 0 to 100
    // turned 45 degrees about its centre covers about -20.7 to 120.7 each way.
    for (const auto& [x, y] : {std::pair{AExtent.XMin, AExtent.YMin}, std::pair{AExtent.XMax, AExtent.YMin},
                               std::pair{AExtent.XMin, AExtent.YMax}, std::pair{AExtent.XMax, AExtent.YMax}}) {
      // A picture corner turned back into the unturned map.
      const double mx = r.X + (x - r.X) * c + (y - r.Y) * s, my = r.Y - (x - r.X) * s + (y - r.Y) * c;
      covered = covered.XMin > covered.XMax ? TGIS_Extent{mx, my, mx, my}
                                            : TGIS_Extent{std::min(covered.XMin, mx), std::min(covered.YMin, my),
                                                          std::max(covered.XMax, mx), std::max(covered.YMax, my)};
    }
    const QPointF pivot((r.X - AExtent.XMin) * sx, (AExtent.YMax - r.Y) * sy);
    const QPointF shift((covered.XMin - AExtent.XMin) * sx, (AExtent.YMax - covered.YMax) * sy);
    // Painter steps act on the drawing in reverse order: it is first shifted so that the pivot is
    // the origin, then turned, then moved back to the pivot.
    painter.translate(pivot);
    painter.rotate(-RotationAngle * 180 / M_PI);  // Qt turns clockwise on the screen
    painter.translate(shift - pivot);
    extent = covered;
    // Both scales stay those of the unturned picture: 141.4 map units at 5 pixels each give 707
    // pixels, against 500 for the square's own 100 units.
    size = QSize(std::max(1, qRound((covered.XMax - covered.XMin) * sx)), std::max(1, qRound((covered.YMax - covered.YMin) * sy)));
  }
  TGISRenderContext context{extent, size, FEPSG, PPI, SelectionColor};
  // Layers are painted in list order, so later ones cover earlier ones.
  for (const TGISLayer* layer : FLayers) GISDrawLayer(painter, *layer, context);
  // The extra drawing gets the same painter, turn included, so it must place its content by this
  // extent and size, not by those of the image.
  if (OnPaintExtra) OnPaintExtra(painter, extent, size);
  return true;
}
