/*
 * Renders small layout pictures for map shapes and keeps them as overlays to be drawn at each
 * shape's screen position. ProcessOverlays compares the requested ids with the held overlays,
 * drops those no longer wanted and has CreateOverlayImage make the new ones, loading the layout
 * document on first need. Each picture passes through two stages: Png holds the rendered and
 * post-processed pixels, Image the same with the layout's opacity applied, and DrawToPosition
 * paints Image. Page size and DPI together give one pixel size shared by all overlays of a layout,
 * which the overlap test, the request text and the drawing all use.
 */
#include "gis/maps/mini_layout.h"

#include <QFileInfo>
#include <QPainter>
#include <QRect>
#include <cmath>

#include "core/messages.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "graphics/document/graphic.h"
#include "graphics/document/portal.h"
#include "drawing/device_context.h"
#include "drawing/line.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/collection_options.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_published.h"

// The numbers are the slots used by InitProperties; OutLine() fetches its child by slot 5.
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MiniLayout, TV_Vardok, 1366,
                       {1, "FileName", "TV_PropertyString"},
                       {2, "PlacementCorner", "TV_PropertyByte"},
                       {3, "OffsetX", "TV_PropertyInt32"},
                       {4, "OffsetY", "TV_PropertyInt32"},
                       {5, "OutLine", "TVClass_Line"},
                       {6, "DrawOutLine", "TV_PropertyBoolean"},
                       {7, "Alpha", "TV_PropertyByte"},
                       {8, "OverlapValue", "TV_PropertyByte"},
                       {9, "Active", "TV_PropertyBoolean"},
                       {10, "RemoveWhite", "TV_PropertyBoolean"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_MiniLayouts, TV_Vardok, 1367, {0, "MiniLayout", "TVClass_VORE_MiniLayout"})
VARDOK_PUBLISHED_PROPERTIES(TVClass_VORE_MiniLayout,
                            VPublished("FileNameHint", &TVClass_VORE_MiniLayout::FileNameHint),
                            VPublished("LayoutSizeX_CMM", &TVClass_VORE_MiniLayout::LayoutSizeX_CMM),
                            VPublished("LayoutSizeY_CMM", &TVClass_VORE_MiniLayout::LayoutSizeY_CMM),
                            VPublished("DPI", &TVClass_VORE_MiniLayout::DPI))

namespace {

// The object made from this id must be a TVClass_Graphic, or CreateOverlayImage gives up.
constexpr qint32 kGraphicClassId = 135;

// The graphic document as a query layer's mini layouts load and render it.
class TMiniLayoutGraphic final : public IVardokMiniLayoutDocument {
 public:
  // Holds just a reference, so the graphic must outlive this adapter. The mini layout owns both,
  // the graphic in FLayoutObject and the adapter in FLayout.
  explicit TMiniLayoutGraphic(TVClass_Graphic& AGraphic) : FGraphic(AGraphic) {}
  void LoadFromFileExt(const QString& AFileName) override { FGraphic.LoadFromFileExt(AFileName); }
  qint32 GetPageSizeX() const override { return FGraphic.GetPageSizeX(); }
  qint32 GetPageSizeY() const override { return FGraphic.GetPageSizeY(); }
  QByteArray ProduceImage(const QString& ARequestText) override {
    // One document serves request after request, so the objects of the previous one are cleared
    // before the layout is prepared for the next; calculation and output follow on the prepared
    // layout.
    FGraphic.DATA_ClearObjects();
    FGraphic.PORTAL_PrepareLayout(ARequestText, false, false);
    FGraphic.CALC_Initialization();
    return FGraphic.PORTAL_ProduceImage(ARequestText).Data;
  }

 private:
  TVClass_Graphic& FGraphic;
};

// Rounds halves to even.
qint32 RoundEven(double AValue) { return qint32(std::nearbyint(AValue)); }

// The picture's top-left corner on screen: the shape's centroid through its layer's viewer.
bool ObjectScreenPoint(const TEGISOverlayObject& AObject, QPoint& APoint) {
  const TGIS_LayerVector* layer = AObject.Shape.Layer;
  // The shape is held as an index into its layer, so it is checked against the current shape count
  // before use.
  if (!layer || !layer->Viewer() || AObject.Shape.Shape < 0 || AObject.Shape.Shape >= layer->ShapeCount())
    return false;
  const QPointF p = layer->Viewer()->MapToScreen(layer->Centroid(AObject.Shape.Shape));
  // The limit of 1e9 keeps the rounded values within qint32 and leaves room to add a picture's
  // width or height.
  if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::abs(p.x()) > 1e9 || std::abs(p.y()) > 1e9) return false;
  APoint = QPoint(qint32(std::lround(p.x())), qint32(std::lround(p.y())));
  return true;
}

// A value of the request text must stay on its line and out of the section syntax.
bool IsSafeRequestValue(const QString& AValue) {
  return !AValue.contains(QLatin1Char('\r')) && !AValue.contains(QLatin1Char('\n')) &&
         !AValue.contains(QLatin1Char('['));
}

}  // namespace

void TVClass_VORE_MiniLayout::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyByte>(2);
  if (InitProperty<TV_PropertyInt32>(3)) SetPVInt32(3, 30);
  InitProperty<TV_PropertyInt32>(4);
  InitVardokClass<TVClass_Line>(5);
  InitProperty<TV_PropertyByte>(6);
  // Alpha 255 means full opacity in RefreshAlphaImage, and 70 is the percentage that IsOverlapping
  // tolerates.
  if (InitProperty<TV_PropertyByte>(7)) SetAlpha(255);
  if (InitProperty<TV_PropertyByte>(8)) SetOverlapValue(70);
  if (InitProperty<TV_PropertyByte>(9)) SetActive(true);
  if (InitProperty<TV_PropertyByte>(10)) SetRemoveWhite(true);
}

void TVClass_VORE_MiniLayout::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  // With a DPI of 0 the pixel size is 0 too, so SetDPI has to be called before pictures of a real
  // size can be made.
  FDPI = 0;
  FMapMode = emm_Interactive;
  FInPrintPreview = false;
  FImageSizeX = FImageSizeY = FImageArea = 0;
}

void TVClass_VORE_MiniLayout::FreeRuntimeData() {
  FOverlays.clear();
  // The adapter goes before the document it refers to.
  FLayout.reset();
  FLayoutObject.reset();
  inherited::FreeRuntimeData();
}

// The name is the file name up to its first dot: "plan.v2.ext" gives "plan". A name without a dot,
// or one starting with a dot, falls back to message 1042.
QString TVClass_VORE_MiniLayout::GetUserClassName() const {
  const QString name = QFileInfo(FileNameHint()).fileName();
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  const QString result = dot < 0 ? QString() : name.left(dot);
  return result.isEmpty() ? GetMsgText(1042) : result;
}

TVClass_Line* TVClass_VORE_MiniLayout::OutLine() const { return static_cast<TVClass_Line*>(FindChildObject(5)); }

qint32 TVClass_VORE_MiniLayout::LayoutSizeX_CMM() const { return FLayout ? FLayout->GetPageSizeX() : 0; }
qint32 TVClass_VORE_MiniLayout::LayoutSizeY_CMM() const { return FLayout ? FLayout->GetPageSizeY() : 0; }

// The page size divided by 100 is taken as centimetres, and 2.54 of them make an inch: a page
// width of 1000 at 96 DPI gives 10 * 96 / 2.54 = 377.95, so 378 pixels. Without a loaded layout
// the old sizes stay.
void TVClass_VORE_MiniLayout::CalcImageSize() {
  if (!FLayout) return;
  FImageSizeX = RoundEven(FLayout->GetPageSizeX() / 100.0 * FDPI / 2.54);
  FImageSizeY = RoundEven(FLayout->GetPageSizeY() / 100.0 * FDPI / 2.54);
  FImageArea = FImageSizeX * FImageSizeY;
}

void TVClass_VORE_MiniLayout::SetDPI(qint32 V) {
  // An unchanged value returns early and so keeps the finished pictures.
  if (V == FDPI) return;
  FDPI = V;
  for (auto& overlay : FOverlays) overlay->FreeImages();
  // Does nothing while no layout is loaded; CreateOverlayImage calculates the size after loading,
  // so DPI and layout may arrive in either order.
  CalcImageSize();
}

// Compares the candidate with each held overlay as rectangles of the common picture size. The
// placement corner is left out because it would shift all of them by the same amount and not
// change their common area.
bool TVClass_VORE_MiniLayout::IsOverlapping(const TEGISOverlayObject& AObject) const {
  QPoint p;
  if (!ObjectScreenPoint(AObject, p) || FImageArea <= 0) return false;
  const QRect candidate(p.x(), p.y(), FImageSizeX, FImageSizeY);
  for (const auto& held : FOverlays) {
    QPoint q;
    if (!ObjectScreenPoint(*held, q)) continue;
    const QRect common = candidate.intersected(QRect(q.x(), q.y(), FImageSizeX, FImageSizeY));
    if (common.isEmpty()) continue;
    // Worked out in 64 bits and cut to a whole percentage. For pictures of 100 by 100 pixels, a
    // common area of 80 by 90 gives 72, which exceeds a limit of 70; 70.9 percent becomes 70 and
    // is still accepted.
    const qint64 percent = qint64(common.width()) * common.height() * 100 / FImageArea;
    if (percent > OverlapValue()) return true;
  }
  return false;
}

// Builds the request as sections of key and value lines. An empty result means that a value could
// not be placed in it, and CreateOverlayImage then fails.
QString TVClass_VORE_MiniLayout::GetImageRequestText(const QString& ADatabaseName,
                                                     const TEGISOverlayObject& AObject) const {
  const QString layout = FileName();
  if (!IsSafeRequestValue(AObject.INVID) || !IsSafeRequestValue(ADatabaseName) || !IsSafeRequestValue(layout))
    return QString();
  return QStringLiteral("[Params]\r\nEXECUTE=GetImage\r\nLAYOUT=%1\r\n[Database]\r\nName=%2\r\n[Objects]\r\n"
                        "ObjectID1=%3\r\n[Image]\r\nResolution=%4\r\n")
      .arg(layout, ADatabaseName, AObject.INVID)
      .arg(qMax(FImageSizeX, FImageSizeY));
}

void TVClass_VORE_MiniLayout::CreatePlaceholderImage(TEGISOverlayObject& AObject) const {
  // An existing picture is kept, so a placeholder never replaces a rendered one.
  if (AObject.Png || FImageSizeX <= 0 || FImageSizeY <= 0) return;
  QImage image(FImageSizeX, FImageSizeY, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setPen(Qt::black);
  painter.setBrush(QColor(255, 0, 0));
  // With a one-pixel pen, drawRect reaches one pixel beyond the given width and height, hence the
  // minus 1. At a width of 100 the outer frame runs from 0 to 99 and the second one from 1 to 98.
  painter.drawRect(0, 0, FImageSizeX - 1, FImageSizeY - 1);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(1, 1, FImageSizeX - 3, FImageSizeY - 3);
  // The painter must be finished before the image it paints on is moved away.
  painter.end();
  AObject.Png = std::make_unique<QImage>(std::move(image));
}

// Returns false when no layout can be loaded, the place is taken or rendering yields no PNG;
// ProcessOverlays then discards a new overlay. The layout is loaded once and reused until
// ClearOverlayCache or FreeRuntimeData releases it.
bool TVClass_VORE_MiniLayout::CreateOverlayImage(const QString& ADatabaseName, TEGISOverlayObject& AObject) {
  if (!FLayout && QFileInfo::exists(FileName()) && QFileInfo(FileName()).isFile()) {
    std::unique_ptr<TV_Vardok> document = CreateVardokClassByID(kGraphicClassId);
    auto* graphic = dynamic_cast<TVClass_Graphic*>(document.get());
    if (!graphic) return false;
    std::unique_ptr<IVardokMiniLayoutDocument> layout = std::make_unique<TMiniLayoutGraphic>(*graphic);
    layout->LoadFromFileExt(FileName());
    // The members are set only after loading, and the size calculation needs FLayout, so it comes
    // last.
    FLayoutObject = std::move(document);
    FLayout = std::move(layout);
    CalcImageSize();
  }
  // Layout mode accepts overlapping pictures; the other modes refuse them.
  if (!FLayout || (FMapMode != emm_Layout && IsOverlapping(AObject))) return false;
  if (FInPrintPreview) {
    CreatePlaceholderImage(AObject);
  } else {
    const QString request = GetImageRequestText(ADatabaseName, AObject);
    if (request.isEmpty()) return false;
    const QByteArray data = FLayout->ProduceImage(request);
    auto png = std::make_unique<QImage>();
    // Decoded into a separate image first, so undecodable data leaves the overlay's present
    // picture alone.
    if (!png->loadFromData(data, "PNG")) return false;
    AObject.Png = std::move(png);
  }
  PostProcessImage(AObject);
  return true;
}

void TVClass_VORE_MiniLayout::PostProcessImage(TEGISOverlayObject& AObject) const {
  if (!AObject.Png) return;
  QImage& png = *AObject.Png;
  // The pixel loop treats each line as 32-bit QRgb values.
  png = png.convertToFormat(QImage::Format_ARGB32);
  const qint32 w = OutLine() ? OutLine()->Width() : 0;
  const QRgb frame = OutLine() ? ColorFromRef(quint32(OutLine()->Color())).rgb() : qRgb(0, 0, 0);
  const qint32 width = png.width(), height = png.height();
  for (qint32 y = 0; y < height; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(png.scanLine(y));
    for (qint32 x = 0; x < width; ++x) {
      if (RemoveWhite()) {
        const QRgb rgb = line[x] & 0xFFFFFF;
        // Only pure white becomes transparent; 0xFEFEFE, for example, is made fully opaque like
        // any other colour.
        line[x] = rgb | (rgb == 0xFFFFFF ? 0u : 0xFF000000u);
      }
      // The frame is w + 1 pixels thick: width 0 still paints the outermost row and column, and
      // width 2 paints rows 0 to 2. It comes after the white removal, so a white frame stays
      // visible.
      if (DrawOutLine() && (y <= w || y >= height - w - 1 || x <= w || x >= width - w - 1))
        line[x] = 0xFF000000u | (frame & 0xFFFFFF);
    }
  }
  RefreshAlphaImage(AObject);
}

void TVClass_VORE_MiniLayout::RefreshAlphaImage(TEGISOverlayObject& AObject) const {
  // Dropped first, so an overlay without Png does not keep an outdated picture.
  AObject.Image.reset();
  if (!AObject.Png) return;
  auto image = std::make_unique<QImage>(AObject.Png->size(), QImage::Format_ARGB32_Premultiplied);
  image->fill(Qt::transparent);
  QPainter painter(image.get());
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Alpha 128 gives an opacity of about 0.5. Png itself is not changed, so a new Alpha value needs
  // only this step and no new rendering.
  painter.setOpacity(Alpha() / 255.0);
  painter.drawImage(0, 0, *AObject.Png);
  painter.end();
  AObject.Image = std::move(image);
}

void TVClass_VORE_MiniLayout::RefreshAllAlphaImages() {
  for (auto& overlay : FOverlays) RefreshAlphaImage(*overlay);
}

void TVClass_VORE_MiniLayout::PostProcessAllImages() {
  for (auto& overlay : FOverlays) PostProcessImage(*overlay);
}

// Example: with A and B held and b and C requested, A is removed, B stays because ids are compared
// without regard to case, and C is created. An inactive layout or an empty request returns at once
// and leaves the held overlays as they are.
void TVClass_VORE_MiniLayout::ProcessOverlays(const QString& ADatabaseName, const TEGISOverlayRequest& ARequestedINVIDs,
                                              const TOnOverlayImageEvent& OnOverlayCreate,
                                              const TOnOverlayImageEvent& OnOverlayRemove) {
  if (!Active() || ARequestedINVIDs.isEmpty()) return;
  TEGISOverlayRequest work = ARequestedINVIDs;
  const auto indexOf = [&work](const QString& AID) {
    for (qsizetype i = 0; i < work.size(); ++i)
      if (work[i].first.compare(AID, Qt::CaseInsensitive) == 0) return i;
    return qsizetype(-1);
  };
  const QString name = GetUserClassName();
  // Ids already held are taken out of the working copy, so what remains is new. Print preview
  // skips this matching, and all requested shapes go on to creation.
  if (!FInPrintPreview) {
    for (auto& held : FOverlays) {
      const qsizetype index = indexOf(held->INVID);
      held->DelFlag = index < 0;
      if (index >= 0) work.removeAt(index);
    }
  }
  for (auto it = FOverlays.begin(); it != FOverlays.end();) {
    if (!(*it)->DelFlag) {
      ++it;
      continue;
    }
    // The event runs before the erase, while the overlay object still exists.
    if (OnOverlayRemove) OnOverlayRemove(name, **it);
    it = FOverlays.erase(it);
  }
  for (const auto& [id, shape] : work) {
    auto overlay = std::make_unique<TEGISOverlayObject>(id, shape);
    // The overlay joins FOverlays only afterwards, so the overlap test does not meet the overlay
    // itself. Those added earlier in this loop do count, so the request's order decides which of
    // two overlapping pictures is shown.
    if (!CreateOverlayImage(ADatabaseName, *overlay)) continue;
    TEGISOverlayObject& added = *FOverlays.emplace_back(std::move(overlay));
    // For a new overlay the remove event comes first, so a listener that still holds something for
    // this id can drop it before the create event.
    if (OnOverlayRemove) OnOverlayRemove(name, added);
    if (OnOverlayCreate) OnOverlayCreate(name, added);
  }
  // Held overlays without a picture are retried here. This works because layout mode skips the
  // overlap test, in which such an overlay would be compared with itself.
  if (FMapMode == emm_Layout) {
    for (auto& held : FOverlays) {
      if (held->Png) continue;
      CreateOverlayImage(ADatabaseName, *held);
      if (OnOverlayCreate) OnOverlayCreate(name, *held);
    }
  }
}

// The shape's screen point is where the chosen corner of the picture goes. Top-left needs no
// shift, right and bottom subtract the full size, and centres subtract half of it, rounded to
// even: a width of 101 shifts by 50, one of 103 by 52.
void TVClass_VORE_MiniLayout::DrawToPosition(QPainter& APainter) const {
  const TPlacementCorner corner = PlacementCorner();
  for (const auto& overlay : FOverlays) {
    if (!overlay->Png || !overlay->Image) continue;
    QPoint p;
    if (!ObjectScreenPoint(*overlay, p)) continue;
    qint32 x = p.x(), y = p.y();
    if (corner == pc_TopCenter || corner == pc_CenterCenter || corner == pc_BottomCenter)
      x -= RoundEven(FImageSizeX / 2.0);
    else if (corner == pc_TopRight || corner == pc_CenterRight || corner == pc_BottomRight)
      x -= FImageSizeX;
    if (corner == pc_CenterLeft || corner == pc_CenterCenter || corner == pc_CenterRight)
      y -= RoundEven(FImageSizeY / 2.0);
    else if (corner == pc_BottomLeft || corner == pc_BottomCenter || corner == pc_BottomRight)
      y -= FImageSizeY;
    APainter.drawImage(QRect(x, y, FImageSizeX, FImageSizeY), *overlay->Image);
  }
}

TEGISOverlayObject* TVClass_VORE_MiniLayout::GetOverlayObjectByID(const QString& AObjectID) const {
  for (const auto& overlay : FOverlays)
    if (overlay->INVID.compare(AObjectID, Qt::CaseInsensitive) == 0) return overlay.get();
  return nullptr;
}

// The next CreateOverlayImage finds no layout and reads the file again, so this also picks up a
// changed file. DPI and the calculated sizes stay.
void TVClass_VORE_MiniLayout::ClearOverlayCache() {
  FLayout.reset();
  FLayoutObject.reset();
  FOverlays.clear();
}

void TVClass_VORE_MiniLayouts::InitProperties() {
  inherited::InitProperties();
  LoadClassCollection(TVClass_VORE_MiniLayout::StaticClass());
}

QString TVClass_VORE_MiniLayouts::GetUserClassName() const { return GetMsgText(10212); }

void TVClass_VORE_MiniLayouts::GetCollectionClassInfo(TCollectionOptions& O) const {
  inherited::GetCollectionClassInfo(O);
  O.CollectionClass = TVClass_VORE_MiniLayout::StaticClass();
  O.CollectionFrameOption = {tcfb_onlymovedeletebuttons};
  O.PropsMsg = 307;
  O.MinItemCount = 0;
}

void TVClass_VORE_MiniLayouts::BeforeDeleteCollectionItem(TV_Vardok* Item, bool& ItemRemoved) {
  inherited::BeforeDeleteCollectionItem(Item, ItemRemoved);
  // A removed layout lets go of its document and pictures here.
  if (auto* miniLayout = dynamic_cast<TVClass_VORE_MiniLayout*>(Item)) miniLayout->ClearOverlayCache();
}

TVClass_VORE_MiniLayout* TVClass_VORE_MiniLayouts::Item(qint32 Index) const {
  // An index out of range, or an item of another class, gives null.
  return Index >= 0 && Index < Count() ? dynamic_cast<TVClass_VORE_MiniLayout*>(Items()[Index].get()) : nullptr;
}
