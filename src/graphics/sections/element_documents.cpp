// The documents that pictures of elements show: the graphic's cache of document
// sets, filled from the database of the element's frame, and the choice of the
// documents a picture names. Installed into the elements' data services.

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "core/text_search.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/document_item.h"
#include "data/databases/document_map_info.h"
#include "graphics/document/draw_var_picture.h"
#include "drawing/device_context.h"
#include "drawing/sjpg_image.h"
#include "drawing/vore_map_helpers.h"
#include "data/databases/document_structure.h"
#include "data/databases/document_types.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "graphics/elements/element_data.h"
#include "drawing/sjpg_image.h"
#include "graphics/elements/graphic_elementar.h"
#include "framework/persistent/class_registry.h"

namespace {

// Pictures show maps as maps (option 2) and keep data already loaded (option 8).
constexpr TADC_PrepareOptions kPictureDocumentPrepareOptions = AdcPo_GraphicDisplay | AdcPo_WithoutUnLoad;

TVClass_DocumentsOfObjects* CacheOf(TV_Vardok* ACache) { return dynamic_cast<TVClass_DocumentsOfObjects*>(ACache); }
const TVClass_DocumentsOfObjects* CacheOf(const TV_Vardok* ACache) {
  return dynamic_cast<const TVClass_DocumentsOfObjects*>(ACache);
}

// The document id after the first "=" of a "%ADC_ID=" name; 0 when it is no number.
qint32 DocumentIDOf(const QString& ASourceName) {
  bool ok = false;
  const qint32 id = StrCopyAfter(ASourceName, u'=', false).trimmed().toInt(&ok);
  return ok ? id : 0;
}

void FillList(const TV_Vardok* ACache, const QString& ASourceName, TADCGraphicADCs& AGraphicADCs) {
  const TVClass_DocumentsOfObjects* cache = CacheOf(ACache);
  const TVClass_DocumentsOfObject* set =
      cache ? cache->FindADCObjects(AGraphicADCs.ADCObjectsPRJID, AGraphicADCs.ADCObjectsINVID) : nullptr;
  if (!set) return;
  if (!AGraphicADCs.ADCList) AGraphicADCs.ADCList = TVClass_DocumentItems::CreateRoot();
  auto* list = static_cast<TVClass_DocumentItems*>(AGraphicADCs.ADCList.get());
  if (ASourceName.startsWith(QLatin1String("\\\\"))) {
    set->DocumentStructure()->GetFolderDocuments(ASourceName, list, true);
  } else if (ASourceName.toUpper().startsWith(QLatin1String("%ADC_ID"))) {
    const qint32 id = DocumentIDOf(ASourceName);
    if (id == 0) return;
    if (const TVClass_DocumentItem* item = set->FindADCObjectByID(id))
      list->AddClassCopyToCollection(item);
    else
      AGraphicADCs.ForeignADCIDs.append(QString::number(id));
  } else if (const TVClass_DocumentItem* item = set->FindFirstDokumentByName(ASourceName)) {
    list->AddClassCopyToCollection(item);
  }
}

// The display information of a map document, made on first use.
IVardokVOREMapInfo* DocumentMapInfo(TV_Vardok* ADocument, TV_Vardok* AMapLayout) {
  auto* item = dynamic_cast<TVClass_DocumentItem*>(ADocument);
  if (!item || item->ADC_TYPE().compare(QLatin1String("VGM"), Qt::CaseInsensitive) != 0) return nullptr;
  if (!item->ADC_VOREMapInfo) item->ADC_VOREMapInfo = std::make_unique<TADC_VOREMapInfo>();
  item->ADC_VOREMapInfo->ConnectLayout(AMapLayout);
  return item->ADC_VOREMapInfo.get();
}

// The prepared map of the document drawn through its display information.
bool DrawDocumentMap(TV_Vardok* ADocument, TVDeviceContext* ADC, const QRect& ADeviceRect) {
  auto* item = dynamic_cast<TVClass_DocumentItem*>(ADocument);
  auto* prepared = item ? dynamic_cast<TADCPreparedVardok*>(item->ADC_PRDATA) : nullptr;
  TV_Vardok* map = prepared ? prepared->Vardok.get() : nullptr;
  if (!map || !item->ADC_VOREMapInfo || !ADC) return false;
  // The information is made on first use, after the map was prepared: preparing again
  // connects it (a bound map only reconnects and applies the layout's turn and selection).
  if (item->ADC_VOREMapInfo->VardokMap() != map) map->PrepareDrawVardokClass(item);
  QRect target = ADeviceRect;
  // The device's resolution, so that styles sized in screen pixels keep their size on a print.
  return map->DrawVardokClass(ADC->Painter(), ADC->GetDeviceCaps(LOGPIXELSX), target, ADeviceRect,
                              static_cast<TObject*>(item->ADC_VOREMapInfo.get()));
}

// What the prepared map of the document hands its layout; nil when no map is prepared.
const IVardokVOREMapHelpers* PreparedMapOf(TV_Vardok* ADocument) {
  auto* item = dynamic_cast<TVClass_DocumentItem*>(ADocument);
  auto* prepared = item ? dynamic_cast<TADCPreparedVardok*>(item->ADC_PRDATA) : nullptr;
  return prepared ? dynamic_cast<const IVardokVOREMapHelpers*>(prepared->Vardok.get()) : nullptr;
}

// The legend the prepared map of the document filled for its layout.
TVardokVORELegend* DocumentMapLegend(TV_Vardok* ADocument) {
  const IVardokVOREMapHelpers* map = PreparedMapOf(ADocument);
  return map ? map->MapLegendHelper() : nullptr;
}

// The overlay control of the prepared map: the layout's overlay manager places the
// pictures it made for the objects in view.
TVardokVOREOverlayHelper* DocumentMapOverlays(TV_Vardok* ADocument) {
  const IVardokVOREMapHelpers* map = PreparedMapOf(ADocument);
  return map ? map->MapOverlayHelper() : nullptr;
}

// The document shows the map: the instance itself, borrowed, or a copy it owns.
void RefreshDocumentMap(TV_Vardok* ADocument, TV_Vardok* AMap, bool AUseMapInstance) {
  auto* item = dynamic_cast<TVClass_DocumentItem*>(ADocument);
  if (!item || !AMap) return;
  item->UnPrepareData();
  std::unique_ptr<TADCPreparedVardok> prepared;
  if (AUseMapInstance) {
    prepared = TADCPreparedVardok::Borrowing(AMap);
  } else {
    constexpr quint16 kMapClassId = 684;
    const TV_VardokClass cls = GetVardokClass(kMapClassId);
    if (!cls) throw EVardokError::CreateResFmt(1633, {QString::number(kMapClassId)});
    std::unique_ptr<TV_Vardok> copy = TV_Vardok::Create(cls);
    copy->AssignClass(AMap);
    prepared = std::make_unique<TADCPreparedVardok>(std::move(copy));
  }
  TV_Vardok* map = prepared->Vardok.get();
  item->ADC_PRDATA = prepared.release();
  try {
    map->PrepareDrawVardokClass(item);
  } catch (...) {
    item->UnPrepareData();
    throw;
  }
}

}  // namespace

void InstallElementDocumentServices() {
  ElementDataServices().DocumentPictureLogAngle = [](const TV_Vardok& ADocument) {
    const auto* item = dynamic_cast<const TVClass_DocumentItem*>(&ADocument);
    return item && item->ADC_PicLogInfo ? double(item->ADC_PicLogInfo->Angle) : 0.0;
  };
  VarPictureMapServices().DocumentMapInfo = DocumentMapInfo;
  VarPictureMapServices().DrawDocumentMap = DrawDocumentMap;
  VarPictureMapServices().RefreshDocumentMap = RefreshDocumentMap;
  VarPictureMapServices().DocumentMapLegend = DocumentMapLegend;
  VarPictureMapServices().DocumentMapOverlays = DocumentMapOverlays;
  TElementDataServices& s = ElementDataServices();
  s.NewDocumentsCache = [] { return std::unique_ptr<TV_Vardok>(TVClass_DocumentsOfObjects::CreateRoot()); };
  s.DocumentsCanUse = [](const TVClass_Database* ADatabase) { return ADatabase->DOCUMENTS_CanUse(); };
  s.DocumentsNeedSet = [](TV_Vardok* ACache, TVClass_Database* ADatabase, const QString& APRJID,
                          const QString& AINVID) {
    TVClass_DocumentsOfObjects* cache = CacheOf(ACache);
    if (!cache || cache->FindADCObjects(APRJID, AINVID)) return;
    ADatabase->DOCUMENTS_ReadDocumentsOfObject(*cache->AddDocumentsOfObject(APRJID, AINVID));
  };
  s.DocumentsFillList = FillList;
  s.DocumentsCacheData = [](TV_Vardok* ACache, const TV_Vardok& ADocument) {
    TVClass_DocumentsOfObjects* cache = CacheOf(ACache);
    if (const auto* item = dynamic_cast<const TVClass_DocumentItem*>(&ADocument); cache && item)
      cache->CacheADCData(*item);
  };
  s.DocumentsPrepare = [](TVClass_Database* ADatabase, TV_Vardok& ADocument, bool APrintIcon, QString& AProblem,
                          qint32& AProblemID) {
    auto* item = dynamic_cast<TVClass_DocumentItem*>(&ADocument);
    if (!item) return;
    item->ADC_PRINTICON = APrintIcon;
    if (!ADatabase) return;
    ADatabase->DOCUMENTS_ADCPrepare(*item, kPictureDocumentPrepareOptions);
    if (const auto* info = dynamic_cast<const TADCInfo*>(item->ADC_PRDATA)) {
      AProblem = info->ADC_Info;
      AProblemID = info->ADC_MsgID;
    }
  };
  s.DocumentsDraw = [](TV_Vardok& ADocument, QPainter* APainter, QRect& ADestination, bool AFit,
                       qint32 APixelsPerInch, bool& ADrawable) {
    auto* item = dynamic_cast<TVClass_DocumentItem*>(&ADocument);
    ADrawable = item && item->ADC_PRDATA && (!dynamic_cast<const TADCInfo*>(item->ADC_PRDATA) || item->IsVOREMap());
    return ADrawable && item->StrBlt(APainter, ADestination, QRect(), AFit, true, APixelsPerInch);
  };
  s.DocumentsImage = [](const TV_Vardok& ADocument) -> TSJPGImage* {
    const auto* item = dynamic_cast<const TVClass_DocumentItem*>(&ADocument);
    return item ? dynamic_cast<TSJPGImage*>(item->ADC_PRDATA) : nullptr;
  };
  s.DocumentsData = [](const TV_Vardok& ADocument) -> TVardokStream* {
    const auto* item = dynamic_cast<const TVClass_DocumentItem*>(&ADocument);
    return item ? item->ADC_DATA.get() : nullptr;
  };
  s.DocumentsIcon = [](const TV_Vardok& ADocument, QImage& AIcon, bool& APrintIcon) {
    const auto* item = dynamic_cast<const TVClass_DocumentItem*>(&ADocument);
    // Icons become pixels only in a graphical application.
    if (!item || !item->ADC_ICON || item->ADC_ICON->isNull() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      return false;
    AIcon = item->ADC_ICON->pixmap(QSize(64, 64)).toImage();
    APrintIcon = item->ADC_PRINTICON;
    return !AIcon.isNull();
  };
  s.DrawObjectClassData = [](const TVClass_LoadedVardokObject* AObject, const QString& ATable, QPainter* APainter,
                             const QRect& ADestination) {
    return AObject->LoadedObject && AObject->LoadedObject->TABLES_DrawVardokClass(ATable, APainter, ADestination);
  };
  s.DocumentsFindCachedData = [](const TV_Vardok* ACache, TV_Vardok& ADocument) {
    const TVClass_DocumentsOfObjects* cache = CacheOf(ACache);
    if (auto* item = dynamic_cast<TVClass_DocumentItem*>(&ADocument); cache && item) cache->FindCachedADCDATA(*item);
  };
}
