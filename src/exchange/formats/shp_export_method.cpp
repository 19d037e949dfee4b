#include "exchange/formats/shp_export_method.h"

#include <algorithm>
#include <vector>

#include "core/messages.h"
#include "core/name_value_lists.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/document_item.h"
#include "data/queries/query.h"
#include "objectmanager/publication_node_access.h"
#include "gis/coordinates/format_converter.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/vore_layer_elementar.h"
#include "gis/maps/vore_map.h"
#include "gis/querylayers/query_layer.h"
#include "gis/querylayers/query_layer_add.h"
#include "gis/sectionlayers/section_layer_add.h"
#include "gis/sectionlayers/vore_layer_section.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_PublicationMethodExportSHP, TVClass_PublicationMethod, 1243)

namespace {
// The node classes the method makes points of; the documents nodes make lines.
constexpr qint32 kObjectQueryNode = 1112;
constexpr qint32 kMesQueryNode = 1114;
constexpr qint32 kDocumentsNode = 1117;
constexpr qint32 kDocumentElementNode = 1118;

// A map without a system leaves the points as the objects hold them. When every object
// names the same system, that is the file's system too (and its ".prj" says so). Objects
// of several systems are refused: their coordinates side by side in one file would place
// every object of all but one system wrong, and the export's map has no system of its own
// to convert them to.
void TakeTheSystemTheShapesShare(TGIS_LayerVector& ALayer) {
  if (ALayer.EPSG() != 0 || ALayer.FindField(QStringLiteral("EPSG")) < 0 || ALayer.ShapeCount() == 0) return;
  QList<qint32> codes;
  bool unknown = false;
  for (qint32 i = 0; i < ALayer.ShapeCount(); ++i) {
    bool isNumber = false;
    const qint32 code = ALayer.FieldValue(i, QStringLiteral("EPSG")).trimmed().toInt(&isNumber);
    if (!isNumber || code <= 1)
      unknown = true;
    else if (!codes.contains(code))
      codes << code;
  }
  if (codes.size() > 1) {
    std::sort(codes.begin(), codes.end());
    QStringList named;
    for (qint32 code : codes) named << QStringLiteral("EPSG:%1").arg(code);
    throw EVardokError::CreateStr(
        QStringLiteral("The objects lie in several coordinate systems (%1), and one file holds the coordinates of "
                       "one. Export the objects of each system on their own.")
            .arg(named.join(QStringLiteral(", "))));
  }
  if (codes.size() == 1 && !unknown && GetCoordinateSystemByEPSG(codes.first())) ALayer.SetEPSG(codes.first());
}
}  // namespace

void TVClass_PublicationMethodExportSHP::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FProduceMode = prod_Undefined;
  FADCIds.clear();
  FResultLayer = nullptr;
  FExportOK = false;
  FVardokMap.reset();
}

void TVClass_PublicationMethodExportSHP::FreeRuntimeData() {
  FResultLayer = nullptr;
  FVardokMap.reset();
  FADCIds.clear();
  inherited::FreeRuntimeData();
}

QString TVClass_PublicationMethodExportSHP::GetUserClassName() const { return GetMsgText(5754); }

void TVClass_PublicationMethodExportSHP::InitMethod() {
  // A node kind this program does not hold is none of them.
  auto is = [this](qint32 AClassID) {
    const TV_VardokClass kind = GetVardokClass(quint16(AClassID));
    return VOMClass && kind && VOMClass->InheritsFrom(kind);
  };
  if (is(kObjectQueryNode) || is(kMesQueryNode))
    SetProduceMode(prod_Points);
  else if (is(kDocumentsNode) || is(kDocumentElementNode))
    SetProduceMode(prod_Lines);
}

void TVClass_PublicationMethodExportSHP::SetProduceMode(TProduceMode AMode) {
  FProduceMode = AMode;
  if (AMode != prod_Lines) return;
  FADCIds.clear();
  const TPublicationNodeAccess& access = PublicationNodeAccess();
  if (access.DocumentIDs) access.DocumentIDs(VOMClass, FADCIds);
}

void TVClass_PublicationMethodExportSHP::CreateLayer(TEGISViewer* AViewer) {
  FResultLayer = nullptr;
  FLayerFailure.clear();
  FVardokMap = TVClass_VORE_Map::CreateRoot();
  FVardokMap->SetGISView(AViewer);
  if (FProduceMode == prod_Undefined || !VOMClass) return;
  FVardokMap->SetDatabase(Database);
  if (FProduceMode == prod_Points) {
    const TPublicationNodeAccess& access = PublicationNodeAccess();
    const TVClass_VQQuery* query = access.ExecutedObjectQuery ? access.ExecutedObjectQuery(VOMClass) : nullptr;
    FResultLayer = PrepareVardokQueryLayerFromVOMNode(*FVardokMap, query, VOMClass->GetUserClassName());
    if (!FResultLayer) FLayerFailure = FVardokMap->AddedLayerFailure();
    return;
  }
  std::vector<std::unique_ptr<TVClass_DocumentItem>> items;
  for (const QString& text : FADCIds) {
    bool isNumber = false;
    const qint32 id = text.toInt(&isNumber);
    if (!isNumber || !Database) continue;
    std::unique_ptr<TVClass_DocumentItem> item = Database->DOCUMENTS_ReadDocumentItem(id);
    if (item && item->ADC_TYPE().compare(QStringLiteral("VGF"), Qt::CaseInsensitive) == 0)
      items.push_back(std::move(item));
  }
  if (items.empty()) throw EVardokError::CreateRes(8559);
  std::vector<const TVClass_DocumentItem*> docs;
  for (const auto& item : items) docs.push_back(item.get());
  FResultLayer = PrepareCrossSectionFromMultiDoc(*FVardokMap, docs);
  if (!FResultLayer) FLayerFailure = FVardokMap->AddedLayerFailure();
}

void TVClass_PublicationMethodExportSHP::Execute() {
  if (!FResultLayer) {
    // A layer that failed to build (lines of several coordinate systems, an unreadable
    // graphic) fails the export with its reason; no layer asked for writes nothing.
    if (FLayerFailure.isEmpty()) return;
    FExportOK = false;
    throw EVardokError::CreateStr(FLayerFailure.join(u'\n'));
  }
  TGISLayer* layer = FResultLayer->TatukLayer();
  if (!layer) return;
  if (auto* vector = dynamic_cast<TGIS_LayerVector*>(layer)) {
    RenameLayerFieldsToLastPart(*vector);
    // A refusal leaves no success of an earlier run behind.
    FExportOK = false;
    if (FProduceMode == prod_Points) TakeTheSystemTheShapesShare(*vector);
  }
  qint32 kind = gisExportSHP;
  FExportFileName.clear();
  if (InAutomationMode()) {
    QStringList lines;
    StrListSetText(lines, AutomationParams());
    FExportFileName = StrListGetValue(lines, QStringLiteral("FileName"));
    kind = gisExportJSON;
  }
  // A converter that raises leaves no success of an earlier run behind.
  FExportOK = false;
  FExportOK = ExportGISLayerToFile(*layer, kind, FExportFileName, 0);
}
