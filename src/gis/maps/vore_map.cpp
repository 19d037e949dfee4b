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
#include "gis/maps/gis_viewer.h"
#include "graphics/primitives/world_system.h"
#include "model/database/user_restrictions.h"
#include "model/framework/class_registry.h"
#include "model/framework/tv_property.h"
#include "model/framework/vardok_published.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_Layers, TV_Vardok, 683)
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_Map, TV_Vardok, 684,
                       {1, "VORE_Layers", "TVClass_VORE_Layers"},
                       {2, "MapSettings", "TVClass_VORE_MapSettings"})
VARDOK_PUBLISHED_PROPERTIES(TVClass_VORE_Map, VPublished("VORE_Layers", &TVClass_VORE_Map::VORE_Layers),
                            VPublished("MapSettings", &TVClass_VORE_Map::MapSettings))

void TVClass_VORE_Layers::InitProperties() {
  inherited::InitProperties();
  // Items are the layer classes; each is created from its stored class id.
  LoadClassCollection(TV_Vardok::StaticClass());
}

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

QString TVClass_VORE_Map::LayerToJSON(const QString& ALayer, const QString& ATempFileName,
                                      const QStringList& AQueryParams, TEGISViewer* AGISView) {
  FGISView = AGISView;
  if (AGISView) AGISView->SetEPSG(qint32(MapSettings()->EPSGCode()));
  TVClass_VORE_Layers* layers = VORE_Layers();
  if (!layers) return QString();
  QList<TV_Vardok*> list;
  for (TV_VardokEnumerator it(*layers); it.MoveNext();)
    if (auto* layer = dynamic_cast<TV_Vardok*>(it.Current())) list.append(layer);
  TV_Vardok* chosen = nullptr;
  bool isNumber = false;
  const qint32 n = ALayer.toInt(&isNumber);
  if (isNumber) {
    const qint64 index = qint64(list.size()) - n - 1;
    if (index >= 0 && index < list.size()) chosen = list[index];
  } else {
    for (TV_Vardok* item : list) {
      auto* layer = dynamic_cast<IVardokWebMapLayer*>(item);
      if (layer && layer->IsVectorLayer() &&
          (layer->GetGUID().compare(ALayer, Qt::CaseInsensitive) == 0 ||
           layer->GetDisplayName().compare(ALayer, Qt::CaseInsensitive) == 0)) {
        chosen = item;
        break;
      }
    }
  }
  if (!chosen) return QString();
  auto* layer = dynamic_cast<IVardokWebMapLayer*>(chosen);
  // A layer kind that cannot build for the portal yet.
  if (!layer) throw EVardokError::CreateRes(1094, EC_WebService_Config_Error);
  layer->SetExternalQueryParams(AQueryParams);
  layer->BuildAndWriteJSON(ATempFileName);
  if (!QFile::exists(ATempFileName)) return QString();
  // Layers write their JSON as UTF-8 (GeoJSON knows no other encoding).
  return StrLoadFromFileUTF8(ATempFileName);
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
