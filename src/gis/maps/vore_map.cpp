#include "gis/maps/vore_map.h"

#include <proj.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "core/file_utils.h"
#include "core/name_value_lists.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/databases/document_item.h"
#include "data/databases/document_map_info.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_layer_vector.h"
#include "graphics/primitives/world_system.h"
#include "model/database/user_restrictions.h"
#include "model/framework/class_registry.h"
#include "model/framework/tv_property.h"
#include "model/framework/vardok_published.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_Map, TV_Vardok, 684,
                       {1, "VORE_Layers", "TVClass_VORE_Layers"},
                       {2, "MapSettings", "TVClass_VORE_MapSettings"})
VARDOK_PUBLISHED_PROPERTIES(TVClass_VORE_Map, VPublished("VORE_Layers", &TVClass_VORE_Map::VORE_Layers),
                            VPublished("MapSettings", &TVClass_VORE_Map::MapSettings))

void TVClass_VORE_Map::InitProperties() {
  inherited::InitProperties();
  InitVardokClass<TVClass_VORE_Layers>(1);
  InitVardokClass<TVClass_VORE_MapSettings>(2);
}

void TVClass_VORE_Map::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  CurrentMapADC = nullptr;
  CurrentDB = nullptr;
  MapMode = emm_Interactive;
  PrintExtent = TGIS_Extent{};
  InternalVersion = -1;
}

void TVClass_VORE_Map::AssignRuntime(const TV_Vardok* Source) {
  inherited::AssignRuntime(Source);
  if (const auto* s = dynamic_cast<const TVClass_VORE_Map*>(Source)) MapMode = s->MapMode;
}

QString TVClass_VORE_Map::GetUserClassName() const {
  return CurrentMapADC ? CurrentMapADC->ADC_NAME() : GetMsgText(4869);
}

void TVClass_VORE_Map::GetJSONExportPropertyNames(QStringList& AList) const {
  AList = {QStringLiteral("VORE_Layers"), QStringLiteral("MapSettings")};
}

TSTMIdf TVClass_VORE_Map::GetStmIdf(quint16& OldStreamClassID) {
  OldStreamClassID = 0;
  return STMIdf_VardokEmbeddedGISMap;
}

TVClass_VORE_Layers* TVClass_VORE_Map::VORE_Layers() const {
  return static_cast<TVClass_VORE_Layers*>(FindChildObject(1));
}

TVClass_VORE_MapSettings* TVClass_VORE_Map::MapSettings() const {
  return static_cast<TVClass_VORE_MapSettings*>(FindChildObject(2));
}

void TVClass_VORE_Map::LoadVardokClassFromStream(TVardokStream& S) {
  const quint16 version = S.CheckStream(STMIdf_VardokEmbeddedGISMap);
  const quint8 major = version & 0xFF;
  {
    // Documents up to version 2 keep their texts in the 8-bit form.
    TStreamStringFormatScope texts(major <= 2 ? 0 : StreamStringFormat());
    inherited::LoadVardokClassFromStream(S);
  }
  InternalVersion = major;
}

void TVClass_VORE_Map::PrepareDrawVardokClass(void* ExtendedPrepareOptions) {
  auto* item = ExtendedPrepareOptions
                   ? dynamic_cast<TVClass_DocumentItem*>(static_cast<TV_Vardok*>(ExtendedPrepareOptions))
                   : nullptr;
  if (!item) return;
  CurrentMapADC = item;
  MapMode = emm_Layout;
  if (item->ADC_VOREMapInfo) {
    item->ADC_VOREMapInfo->ConnectMap(this);
    item->ADC_VOREMapInfo->PrintExtent = PrintExtent;
  }
}

bool TVClass_VORE_Map::DrawVardokClass(QPainter* DrawDC, qint32 /*PixelsPerInch*/, QRect& DestinationRectangle,
                                       const QRect& ClipRectangle, void* ExtendedDrawOptions) {
  auto* info = ExtendedDrawOptions
                   ? dynamic_cast<TADC_VOREMapInfo*>(static_cast<TObject*>(ExtendedDrawOptions))
                   : nullptr;
  if (!info) return false;
  const TGIS_Extent e = info->DisplayExtent();
  const TWO_System world(0, e.YMax - e.YMin, e.XMax - e.XMin, 0, DestinationRectangle.left(),
                         RectBottom(DestinationRectangle), RectRight(DestinationRectangle), DestinationRectangle.top(),
                         WO_Fitting, Center);
  DestinationRectangle = world.ViewPortRectangle();
  const QRect clip = DestinationRectangle.intersected(ClipRectangle);
  if (clip.isEmpty() || !DrawDC) return true;
  // The layers render themselves into the clipped extent; the layer kinds that
  // draw are not part of this program yet, so the map area stays as it is.
  return true;
}

void TVClass_VORE_Map::ChangeInternalDocumentLinks(TV_Vardok* ChangeInfo) {
  TVClass_VORE_Layers* layers = VORE_Layers();
  if (!layers) return;
  for (TV_VardokEnumerator it(*layers); it.MoveNext();)
    if (auto* layer = dynamic_cast<TV_Vardok*>(it.Current())) layer->ChangeInternalDocumentLinks(ChangeInfo);
}

TVClass_VORE_LayerElementar* TVClass_VORE_Map::LayerForJSON(const QString& ALayer) const {
  TVClass_VORE_Layers* layers = VORE_Layers();
  if (!layers) return nullptr;
  bool isNumber = false;
  const qint32 n = ALayer.toInt(&isNumber);
  if (isNumber) {
    // Counted from the top: 0 is the last layer of the list.
    const qint64 index = qint64(layers->Count()) - n - 1;
    return index >= 0 && index < layers->Count() ? layers->Layer(qint32(index)) : nullptr;
  }
  for (TVClass_VORE_LayerElementarVector* layer : layers->VectorLayers())
    if (layer->GetGUID().compare(ALayer, Qt::CaseInsensitive) == 0 ||
        layer->GetDisplayName().compare(ALayer, Qt::CaseInsensitive) == 0)
      return layer;
  return nullptr;
}

QString TVClass_VORE_Map::LayerToJSON(const QString& ALayer, const QString& ATempFileName,
                                      const QStringList& AQueryParams, TEGISViewer* AGISView) {
  FGISView = AGISView;
  if (AGISView) AGISView->SetEPSG(qint32(MapSettings()->EPSGCode()));
  TVClass_VORE_LayerElementar* chosen = LayerForJSON(ALayer);
  if (!chosen) return QString();
  auto* vector = dynamic_cast<TVClass_VORE_LayerElementarVector*>(chosen);
  if (vector) vector->SetExternalQueryParams(AQueryParams);
  chosen->BuildLayer(UseCompleteLoading);
  // Only vector layers write GeoJSON.
  if (!vector) return QString();
  vector->WEBMAP_LayerToJSON(ATempFileName);
  if (!QFile::exists(ATempFileName)) return QString();
  // Layers write their JSON as UTF-8 (GeoJSON knows no other encoding).
  return StrLoadFromFileUTF8(ATempFileName);
}

TVClass_Database* TVClass_VORE_Map::Database() const {
  if (!CurrentMapADC) return CurrentDB;
  const QString name = CurrentMapADC->ADCLink_DatabaseName();
  if (CurrentDB && CurrentDB->DatabaseName().compare(name, Qt::CaseInsensitive) == 0) return CurrentDB;
  TVClass_Databases* databases = VardokDatabases();
  return databases ? databases->FindDataBase(name) : nullptr;
}

bool TVClass_VORE_Map::IsReadOnly() const { return !CurrentMapADC || CurrentMapADC->IsReadOnly(); }

QString TVClass_VORE_Map::GetParentProjectID() const {
  return CurrentMapADC ? CurrentMapADC->GetVardokProjectID() : QString();
}

TVClass_VORE_LayerElementar* TVClass_VORE_Map::GetLayer(qint32 AIndex) const {
  TVClass_VORE_Layers* layers = VORE_Layers();
  return layers ? layers->Layer(AIndex) : nullptr;
}

TVClass_VORE_LayerElementar* TVClass_VORE_Map::GetVardokLayer(const QString& AName) const {
  TVClass_VORE_Layers* layers = VORE_Layers();
  return layers ? dynamic_cast<TVClass_VORE_LayerElementar*>(layers->CollectionClassItemByName(AName, false)) : nullptr;
}

TVClass_VORE_LayerElementarVector* TVClass_VORE_Map::GetVardokLayerVector(const QString& AName) const {
  TVClass_VORE_Layers* layers = VORE_Layers();
  if (!layers) return nullptr;
  for (TVClass_VORE_LayerElementarVector* layer : layers->VectorLayers())
    if (layer->GetDisplayName().compare(AName, Qt::CaseInsensitive) == 0) return layer;
  return nullptr;
}

qint32 TVClass_VORE_Map::GetVardokLayerIndexByTatukLayer(const TGISLayer* ASearchLayer) const {
  TVClass_VORE_Layers* layers = VORE_Layers();
  if (!layers || !ASearchLayer) return -1;
  for (qint32 i = 0; i < layers->Count(); ++i)
    if (const TVClass_VORE_LayerElementar* layer = layers->Layer(i); layer && layer->TatukLayer() == ASearchLayer) return i;
  return -1;
}

TVClass_VORE_LayerElementar* TVClass_VORE_Map::GetVardokLayerByTatukLayer(const TGISLayer* ASearchLayer) const {
  const qint32 i = GetVardokLayerIndexByTatukLayer(ASearchLayer);
  return i < 0 ? nullptr : GetLayer(i);
}

bool TVClass_VORE_Map::IsDummyLayer(const TGISLayer* ALayer) const { return GetVardokLayerIndexByTatukLayer(ALayer) < 0; }

namespace {

template <class F>
bool AnyLayer(const TVClass_VORE_Layers* ALayers, F ATest) {
  if (!ALayers) return false;
  for (qint32 i = 0; i < ALayers->Count(); ++i)
    if (const TVClass_VORE_LayerElementar* layer = ALayers->Layer(i); layer && ATest(*layer)) return true;
  return false;
}

}  // namespace

bool TVClass_VORE_Map::ContainsLayerType(TEGISLayerType AType) const {
  return AnyLayer(VORE_Layers(), [&](const TVClass_VORE_LayerElementar& L) { return L.GetLayerBasic()->GetLayerType() == AType; });
}

bool TVClass_VORE_Map::ContainsLayerClass(TEGISLayerClass ALayerClass) const {
  return AnyLayer(VORE_Layers(), [&](const TVClass_VORE_LayerElementar& L) {
    return InLayerClass(ALayerClass, L.GetLayerBasic()->GetLayerType());
  });
}

bool TVClass_VORE_Map::ContainsErrorLayer() const {
  return AnyLayer(VORE_Layers(), [](const TVClass_VORE_LayerElementar& L) { return L.GetHasLoadErrors(); });
}

bool TVClass_VORE_Map::HasActiveFilters() const {
  return AnyLayer(VORE_Layers(), [](const TVClass_VORE_LayerElementar& L) {
    const auto* vector = dynamic_cast<const TVClass_VORE_LayerElementarVector*>(&L);
    return vector && vector->HasScopeCondition();
  });
}

bool TVClass_VORE_Map::HasWebLayer() const { return ContainsLayerClass(WebLayerTypes); }

void TVClass_VORE_Map::LAYERS_GetPolygonLayerNames(QStringList& AList) const {
  AList.clear();
  TVClass_VORE_Layers* layers = VORE_Layers();
  if (!layers) return;
  for (TVClass_VORE_LayerElementarVector* layer : layers->VectorLayers())
    if (layer->HasPolygons() && layer->CanHoldPolygons()) AList.append(layer->GetDisplayName());
}

void TVClass_VORE_Map::GetMapLoadErrors(QStringList& Errors) const {
  TVClass_VORE_Layers* layers = VORE_Layers();
  if (!layers) return;
  for (qint32 i = 0; i < layers->Count(); ++i) {
    const TVClass_VORE_LayerElementar* layer = layers->Layer(i);
    if (!layer || !layer->GetHasLoadErrors()) continue;
    const QString text = layer->GetErrorText().trimmed();
    if (text.isEmpty()) continue;
    if (!Errors.isEmpty()) Errors.append(QString(80, u'_') + QStringLiteral("\r\n"));
    Errors.append(text);
  }
}

bool TVClass_VORE_Map::GetSelectionFlag(const TGIS_LayerVector& ALayer, qint32 AShape) const {
  switch (SelectionMode) {
    case selModeAdd:
      return true;
    case selModeRem:
      return false;
    default:
      return ShiftHeld ? !ALayer.IsSelected(AShape) : true;
  }
}

void TVClass_VORE_Map::FireMapSelectionChanged() {
  if (FGISView) FGISView->InvalidateSelection();
  if (OnMapSelectionChanged) OnMapSelectionChanged(this);
}

TVORE_QuickSearchBehavior TVClass_VORE_Map::QuickSearchBehavior() const {
  TVORE_QuickSearchBehavior behavior;
  // The quick-search child (4) of the behaviour settings: flash, select, zoom, percent.
  const TV_Vardok* quick = GISUserSettings ? GISUserSettings->FindChildObject(4) : nullptr;
  if (!quick) return behavior;
  behavior.UseFlash = quick->GetPVBoolean(1);
  behavior.UseSelect = quick->GetPVBoolean(2);
  behavior.UseZoom = quick->GetPVBoolean(3);
  behavior.ZoomPercent = quick->GetPVByte(4);
  return behavior;
}

QString TVClass_VORE_Map::PRINT_MapUnits() { return EPSGUnitSymbol(PRINT_MapEPSG()); }

QString EPSGUnitSymbol(qint32 AEPSG) {
  if (AEPSG <= 0) return QString();
  PJ_CONTEXT* ctx = proj_context_create();
  QString symbol;
  PJ* crs = proj_create_from_database(ctx, "EPSG", QByteArray::number(AEPSG).constData(), PJ_CATEGORY_CRS, 0, nullptr);
  PJ* cs = crs ? proj_crs_get_coordinate_system(ctx, crs) : nullptr;
  const char* unitName = nullptr;
  if (cs && proj_cs_get_axis_count(ctx, cs) > 0)
    proj_cs_get_axis_info(ctx, cs, 0, nullptr, nullptr, nullptr, nullptr, &unitName, nullptr, nullptr);
  if (unitName) {
    const QString name = QString::fromUtf8(unitName);
    static const std::pair<const char*, const char*> symbols[] = {
        {"metre", "m"}, {"foot", "ft"}, {"US survey foot", "ftUS"}, {"degree", "°"}, {"kilometre", "km"}};
    symbol = name;
    for (const auto& [n, s] : symbols)
      if (name == QLatin1String(n)) symbol = QString::fromUtf8(s);
  }
  proj_destroy(cs);
  proj_destroy(crs);
  proj_context_destroy(ctx);
  return symbol;
}
