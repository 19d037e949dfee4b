/*
 * Turns the layers of a map viewer into legend entries with small pictures. RebuildLegend walks
 * the viewer and fills Layers and FIndexes side by side; vector entries are drawn through the
 * hidden viewer by RenderSymbol, pixel entries are filled swatches, and both end in AddItem.
 * FIndexes points into FImageList, so the three lists have to change together, except that
 * SetImageSize empties the pictures and leaves the indexes to the next rebuild. A viewer
 * notification runs the rebuild and then OnUpdate.
 */
#include "gis/maps/vore_legend_helper.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/gis_utils.h"

namespace {
// The viewer's scale as a fraction (1/n of "1:n"); 0 while it shows nothing.
double ScaleOf(const TEGISViewer& AViewer) {
  // "1:25000" gives n = 25000 and a scale of 0.00004. Without a colon indexOf returns -1, so the
  // whole text is read as the number.
  const QString text = AViewer.ScaleAsText();
  bool ok = false;
  const double n = text.mid(text.indexOf(u':') + 1).toDouble(&ok);
  return ok && n > 0 ? 1.0 / n : 0;
}

// Limits are fractions like the scale, and 0 means no limit. With MinScale 0.0001 (1:10000) a map
// at 1:25000 has the scale 0.00004 and is out of range. The scale 0 of a viewer that shows nothing
// fails each positive MinScale.
bool InScaleRange(const TGIS_LayerParams& AParams, double AScale) {
  const double minScale = AParams.Real(QStringLiteral("MinScale"), 0);
  const double maxScale = AParams.Real(QStringLiteral("MaxScale"), 0);
  if (minScale != 0 && minScale > AScale) return false;
  if (maxScale != 0 && maxScale < AScale) return false;
  return true;
}

// The style lines of one shape kind ("Marker.", "Line." or "Area.").
void CopyKindParams(const TGIS_LayerParams& AFrom, TGIS_LayerParams& ATo, const QString& APrefix) {
  ATo.Clear();
  for (const QString& line : AFrom.Lines())
    if (line.startsWith(APrefix, Qt::CaseInsensitive)) {
      // Only the first "=" divides key and value, so a value may hold more of them. Lines without
      // a key are dropped.
      const qint32 eq = line.indexOf(u'=');
      if (eq > 0) ATo.SetValue(line.left(eq).trimmed(), line.mid(eq + 1));
    }
}

// The white ground is what MaskWhite later turns transparent, so whatever the renderer leaves
// untouched disappears from the symbol.
QImage NewSymbolImage(qint32 AWidth, qint32 AHeight) {
  QImage image(AWidth, AHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

// White is the mask colour of the symbol pictures: it becomes transparent.
QImage MaskWhite(QImage AImage) {
  // Compared in the format without premultiplied alpha: there white keeps the colour bits FFFFFF
  // at any opacity, while premultiplied white at half opacity would read 808080 and be missed.
  // White parts of the symbol itself become transparent too, but FEFEFE stays.
  AImage = AImage.convertToFormat(QImage::Format_ARGB32);
  for (qint32 y = 0; y < AImage.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(AImage.scanLine(y));
    for (qint32 x = 0; x < AImage.width(); ++x)
      if ((row[x] & 0x00FFFFFF) == 0x00FFFFFF) row[x] = 0;
  }
  return AImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
// The layer of the black frame of the visible extent behind vector symbols.
std::unique_ptr<TGIS_LayerVector> NewFrameLayer() {
  auto frame = std::make_unique<TGIS_LayerVector>();
  frame->Name = QStringLiteral("frame");
  frame->ParamsList.SetInteger(QStringLiteral("Area.OutlineWidth"), -1);
  frame->ParamsList.SetColor(QStringLiteral("Area.OutlineColor"), 0xFF000000);
  frame->ParamsList.SetValue(QStringLiteral("Area.Pattern"), QStringLiteral("Clear"));
  return frame;
}
}  // namespace

TVardokVORELegendControl::TVardokVORELegendControl() : FSnapShotGIS(std::make_unique<TEGISViewer>(true)) {
  auto frame = NewFrameLayer();
  // After release() the control holds plain pointers to both layers and does not delete them
  // itself.
  FSnapShotFrame = frame.get();
  FSnapShotGIS->Add(frame.release());
  auto sample = std::make_unique<TGIS_LayerVector>();
  sample->Name = QStringLiteral("sample");
  FSnapShotLayerVector = sample.get();
  FSnapShotGIS->Add(sample.release());
  FSnapShotGIS->SetSize(FImageWidth, FImageHeight);
  FSnapShotGIS->PPI = FDPI;
  TVardokVORELegend::SetImageSize(FImageWidth, FImageHeight);
}

TVardokVORELegendControl::~TVardokVORELegendControl() = default;

void TVardokVORELegendControl::SetDPI(qint32 AValue) {
  FDPI = AValue;
  FSnapShotGIS->PPI = AValue;
}

void TVardokVORELegendControl::SetImageWidth(qint32 AValue) {
  FImageWidth = AValue;
  // Calls the base by name: the override of SetImageSize calls this setter, so a virtual call
  // would recurse without end.
  TVardokVORELegend::SetImageSize(FImageWidth, FImageHeight);
  FSnapShotGIS->SetSize(FImageWidth, FImageHeight);
}

void TVardokVORELegendControl::SetImageHeight(qint32 AValue) {
  FImageHeight = AValue;
  TVardokVORELegend::SetImageSize(FImageWidth, FImageHeight);
  FSnapShotGIS->SetSize(FImageWidth, FImageHeight);
}

void TVardokVORELegendControl::SetImageSize(qint32 AWidth, qint32 AHeight) {
  // Pictures of the size asked for stay: a layout connects the legend again on every drawing.
  if (AWidth == FImageWidth && AHeight == FImageHeight && !FImageList.isEmpty()) return;
  SetImageWidth(AWidth);
  SetImageHeight(AHeight);
  // With no pictures left, GetLegendPicture finds every index out of range and returns a null
  // image. The copies in the items are dropped as well, or readers of the plain data would still
  // draw the old size.
  FImageList.clear();
  for (TLayer& layer : Layers)
    for (TItem& item : layer.Items) item.Symbol = QImage();
}

// The old legend goes first, so a missing, empty or locked viewer leaves an empty legend and not a
// stale one.
void TVardokVORELegendControl::RebuildLegend(const TEGISViewer* AMasterGIS) {
  FImageList.clear();
  Layers.clear();
  FIndexes.clear();
  if (!AMasterGIS || AMasterGIS->IsEmpty() || AMasterGIS->IsLocked()) return;
  FCurScale = ScaleOf(*AMasterGIS);
  const TGIS_Extent extent = AMasterGIS->VisibleExtent();
  for (qint32 i = 0; i < AMasterGIS->LayerCount(); ++i) {
    const TGISLayer* layer = AMasterGIS->Layer(i);
    if (layer->ParamsList.Boolean(QStringLiteral("HideFromLegend"), false)) continue;
    if ((Options & lo_IgnoreInactiveLayers) && !layer->Active) continue;
    TLayer legendLayer;
    legendLayer.Name = layer->Caption;
    legendLayer.Active = layer->Active;
    legendLayer.Expanded = !layer->Collapsed;
    Layers.append(legendLayer);
    FIndexes.append(QList<qint32>());
    // Legend indexes are not viewer indexes: if the second of three viewer layers is hidden from
    // the legend, the third one is legend layer 1.
    const qint32 index = qint32(Layers.size()) - 1;
    // The kernel keeps one style section per layer.
    const TGIS_LayerParams& params = layer->ParamsList;
    // A layer out of its scale range keeps its legend line but gets no items;
    // lo_IgnoreLayerWithoutItems then removes it below.
    if (!InScaleRange(params, FCurScale)) continue;
    if (const auto* vector = dynamic_cast<const TGIS_LayerVector*>(layer); vector && (Options & lo_VectorLayers)) {
      // A layer that supports several shape kinds gets one item for each, in the order point,
      // line, area.
      const quint8 shapes = vector->SupportedShapes();
      if ((shapes & (gisShapePoint | gisShapeMultiPoint)) && params.Boolean(QStringLiteral("Marker.ShowLegend"), true))
        AddVectorItem(index, params, gisShapePoint, extent);
      if ((shapes & gisShapeArc) && params.Boolean(QStringLiteral("Line.ShowLegend"), true))
        AddVectorItem(index, params, gisShapeArc, extent);
      if ((shapes & gisShapePolygon) && params.Boolean(QStringLiteral("Area.ShowLegend"), true))
        AddVectorItem(index, params, gisShapePolygon, extent);
    }
    if (dynamic_cast<const TGIS_LayerPixel*>(layer) && (Options & lo_PixelLayers)) AddPixelItems(index, params);
  }
  if (Options & lo_IgnoreLayerWithoutItems)
    for (qint32 l = qint32(Layers.size()) - 1; l >= 0; --l)
      if (Layers.at(l).Items.isEmpty()) {
        // Runs from the end so that a removal does not shift layers still to be tested. Both lists
        // lose the same place to stay parallel; no picture is orphaned, as the layer has no items.
        Layers.removeAt(l);
        FIndexes.removeAt(l);
      }
}

void TVardokVORELegendControl::AddVectorItem(qint32 ALayer, const TGIS_LayerParams& AParams, quint8 AKind,
                                             const TGIS_Extent& AExtent) {
  const double w = AExtent.XMax - AExtent.XMin, h = AExtent.YMax - AExtent.YMin;
  const double cx = AExtent.XMin + w / 2, cy = AExtent.YMin + h / 2;
  // Offsets of the centre less a tenth of the extent, as the legend has always drawn
  // its samples.
  const double a = cx - w / 10, b = cy - h / 10;
  // Seventeen significant digits carry a double through text unchanged; the default of six would
  // round large map coordinates.
  auto xy = [](double AX, double AY) { return QString::number(AX, 'g', 17) + u' ' + QString::number(AY, 'g', 17); };
  QString wkt, prefix;
  if (AKind == gisShapePoint) {
    wkt = QStringLiteral("POINT (") + xy(cx, cy) + u')';
    prefix = QStringLiteral("Marker.");
  } else if (AKind == gisShapeArc) {
    wkt = QStringLiteral("LINESTRING (") + xy(cx - a, cy - b) + u',' + xy(cx + a, cy + b) + u')';
    prefix = QStringLiteral("Line.");
  } else {
    // A triangle whose first corner is repeated at the end, because a WKT ring must be closed.
    wkt = QStringLiteral("POLYGON ((") + xy(cx - a, cy - b) + u',' + xy(cx + a, cy + b) + u',' + xy(cx + a, cy - b) +
          u',' + xy(cx - a, cy - b) + QStringLiteral("))");
    prefix = QStringLiteral("Area.");
  }
  auto fresh = std::make_unique<TGIS_LayerVector>();
  fresh->Name = QStringLiteral("sample");
  CopyKindParams(AParams, fresh->ParamsList, prefix);
  fresh->AddShapeFromWKT(wkt);
  auto frame = NewFrameLayer();
  if (Options & lo_ImageBorders)
    frame->AddShapeFromWKT(QStringLiteral("POLYGON ((") + xy(AExtent.XMin, AExtent.YMin) + u',' +
                           xy(AExtent.XMax, AExtent.YMin) + u',' + xy(AExtent.XMax, AExtent.YMax) + u',' +
                           xy(AExtent.XMin, AExtent.YMax) + u',' + xy(AExtent.XMin, AExtent.YMin) + QStringLiteral("))"));
  // Fresh sample layers each time: deleted shapes would keep their places.
  FSnapShotGIS->Clear();
  // Clear has emptied the viewer, so both pointers must be set to the new layers. The frame goes
  // in before the sample.
  FSnapShotFrame = frame.get();
  FSnapShotGIS->Add(frame.release());
  FSnapShotLayerVector = fresh.get();
  FSnapShotGIS->Add(fresh.release());
  FSnapShotGIS->RecalcExtent();
  const qint32 index = RenderSymbol(AExtent);
  AddItem(ALayer, AParams.Text(QStringLiteral("Legend")), index);
}

qint32 TVardokVORELegendControl::RenderSymbol(const TGIS_Extent& AExtent) {
  // Without a drawable size the item is still listed, with index -1 and no picture.
  if (FImageWidth <= 0 || FImageHeight <= 0) return -1;
  QImage image = NewSymbolImage(FImageWidth, FImageHeight);
  FSnapShotGIS->SetSize(FImageWidth, FImageHeight);
  FSnapShotGIS->SetVisibleExtent(AExtent);
  FSnapShotGIS->RenderVisibleExtent(image);
  FImageList.append(MaskWhite(image));
  return qint32(FImageList.size()) - 1;
}

void TVardokVORELegendControl::AddPixelItems(qint32 ALayer, const TGIS_LayerParams& AParams) {
  const TImageFromColorValues colors;
  for (const QString& line : AParams.Lines()) {
    const qint32 eq = line.indexOf(u'=');
    if (eq <= 0 || line.left(eq).trimmed().compare(QLatin1String("AltitudeMapZones"), Qt::CaseInsensitive) != 0) continue;
    const QString entry = line.mid(eq + 1);
    // A zone needs exactly four fields, so a text with a comma of its own is passed over. The
    // limits in the first two fields are not read here; only colour and text reach the legend.
    if (entry.count(u',') != 3) continue;
    const QStringList fields = entry.split(u',');
    const TColorValuesResult c = colors.GetColorFrom(fields.at(2));
    if (!c.Successful) continue;
    qint32 index = -1;
    if (FImageWidth > 0 && FImageHeight > 0) {
      QImage image(FImageWidth, FImageHeight, QImage::Format_ARGB32);
      image.fill(qRgba(c.Red, c.Green, c.Blue, c.Alpha));
      FImageList.append(MaskWhite(image));
      index = qint32(FImageList.size()) - 1;
    }
    AddItem(ALayer, fields.at(3), index);
  }
}

// Items and picture indexes are appended together here, which keeps FIndexes parallel to Layers.
void TVardokVORELegendControl::AddItem(qint32 ALayer, const QString& AText, qint32 AImageIndex) {
  TItem item;
  item.Caption = AText;
  if (AImageIndex >= 0) item.Symbol = FImageList.at(AImageIndex);
  Layers[ALayer].Items.append(item);
  FIndexes[ALayer].append(AImageIndex);
}

QImage TVardokVORELegendControl::GetLegendPicture(qint32 ALayer, qint32 AItem) const {
  if (ALayer < 0 || ALayer >= FIndexes.size() || AItem < 0 || AItem >= FIndexes.at(ALayer).size()) return QImage();
  const qint32 index = FIndexes.at(ALayer).at(AItem);
  return index >= 0 && index < FImageList.size() ? FImageList.at(index) : QImage();
}

void TVardokVORELegendControl::GetLegendPicture(qint32 ALayer, qint32 AItem, QIODevice& AStream) const {
  // Tested before the indexes, so a legend without pictures raises nothing even for a bad index.
  if (FImageList.isEmpty()) return;
  if (ALayer < 0 || ALayer >= FIndexes.size()) throw std::out_of_range("legend layer index out of range");
  if (AItem < 0 || AItem >= FIndexes.at(ALayer).size()) throw std::out_of_range("legend item index out of range");
  const qint32 index = FIndexes.at(ALayer).at(AItem);
  // An item with index -1 ends here when other items do have pictures; the overload that returns
  // an image answers null instead.
  if (index < 0 || index >= FImageList.size()) throw std::out_of_range("legend picture index out of range");
  FImageList.at(index).convertToFormat(QImage::Format_ARGB32).save(&AStream, "BMP");
  AStream.seek(0);
}

void TVardokVORELegendControl::SubscribedEvent(const TEGISViewer* ASender, qint32 AEvent) {
  if (AEvent != kViewerChanged || !ASender) return;
  // A viewer that is locked or empty at this moment leaves an empty legend, and OnUpdate is called
  // all the same.
  RebuildLegend(ASender);
  if (OnUpdate) OnUpdate(this);
}
