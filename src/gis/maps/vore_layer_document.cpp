/*
 * Loads a stored document or a web service as a map layer. DoBuildLayer fetches the document's
 * file where the kind needs one, fills a loader on the stack and runs it; the loader makes the
 * kernel layer, adds it to the viewer and reports back through OnLoaded. LayerBuildFinished then
 * takes the kernel layer over and collects the error text before the base class finishes the
 * build. The special parameter text, read line by line as "key=value", supplies service addresses,
 * layer names and the extent of plain pictures.
 */
#include "gis/maps/vore_layer_document.h"

#include <gdal.h>

#include <QFile>
#include <QRegularExpression>

#include "core/messages.h"
#include "core/number_text.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/document_item.h"
#include "data/databases/document_structure.h"
#include "gis/coordinates/format_converter.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_web.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_map.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_SpecialParams, TV_Vardok, 1126, {1, "ParamString", "TV_PropertyString"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_LayerADC, TVClass_VORE_LayerElementarVector, 682,
                       {2, "", "TV_PropertyWord16"},
                       {3, "VORE_SpecialParams", "TVClass_VORE_SpecialParams"},
                       {4, "EPSGCode", "TV_PropertyWord32"},
                       {5, "ADC_ID", "TV_PropertyWord32"})

const QStringList DocumentLayerFileTypes = {
    QStringLiteral("DXF"), QStringLiteral("SHP"), QStringLiteral("JPG"), QStringLiteral("ECW"), QStringLiteral("TIF"),
    QStringLiteral("GRD"), QStringLiteral("IMG"), QStringLiteral("CSV"), QStringLiteral("MIF"), QStringLiteral("KML"),
    QStringLiteral("PNG"), QStringLiteral("GML"), QStringLiteral("GEOJSON")};

// File formats only: none of these reads other files named inside a file or the network.
const QStringList DocumentLayerDrivers = {
    QStringLiteral("ESRI Shapefile"), QStringLiteral("DXF"),  QStringLiteral("CSV"),   QStringLiteral("GML"),
    QStringLiteral("GeoJSON"),        QStringLiteral("GTiff"), QStringLiteral("JPEG"), QStringLiteral("PNG"),
    QStringLiteral("AAIGrid"),        QStringLiteral("GSAG"),  QStringLiteral("GSBG"), QStringLiteral("GS7BG"),
    QStringLiteral("HFA")};

namespace {

// CR LF stands first in the pattern, so that the pair counts as one break and leaves no empty line
// between two parameters.
QStringList ParamLines(const QString& AParams) {
  static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
  return AParams.split(breaks);
}

// The GDAL driver that recognises the file, among all drivers; empty when none does.
QString IdentifiedDriver(const QString& AFileName) {
  GISPrepareGDAL();
  const QByteArray path = GISLocalPath(AFileName);
  // No list of allowed drivers is passed, so a file of a refused format is still recognised and
  // can be named in the error text.
  GDALDriverH driver = GDALIdentifyDriverEx(path.constData(), GDAL_OF_RASTER | GDAL_OF_VECTOR, nullptr, nullptr);
  return driver ? QString::fromUtf8(GDALGetDriverShortName(driver)) : QString();
}

// Blanks around the number are accepted, but an empty text raises like any other text that is no
// integer.
qint32 ParseInteger(const QString& AText) {
  bool ok = false;
  const qint32 value = AText.trimmed().toInt(&ok);
  if (!ok) throw EVardokError::CreateStr(QStringLiteral("'%1' is not a valid integer value").arg(AText));
  return value;
}

}  // namespace

// The first matching line wins. The key is trimmed but the value is not, so "FORMAT = png" gives "
// png" with its blank. Only the first "=" divides the line: "Path=host?a=b" gives "host?a=b". A
// line that starts with "=" has no key and is passed over.
QString SpecialParamValue(const QString& AParams, const QString& AKey) {
  for (const QString& line : ParamLines(AParams)) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq > 0 && line.left(eq).trimmed().compare(AKey, Qt::CaseInsensitive) == 0) return line.mid(eq + 1);
  }
  return QString();
}

QString WMSServiceAddress(const QString& AAddress, const QString& AParams) {
  const QString format = SpecialParamValue(AParams, QStringLiteral("FORMAT"));
  return format.isEmpty() ? AAddress : AAddress + QStringLiteral("?\rFORMAT=") + format;
}

// The Url line is written even when Path is missing, while the layer, format and matrix set add a
// line only when they have a value. "Layer=a;b" becomes "Layer=a".
QString WMTSLayerText(const QString& AParams) {
  QStringList lines = {QStringLiteral("[TatukGIS Layer]"), QStringLiteral("Storage=WMTS"),
                       QStringLiteral("Url=") + SpecialParamValue(AParams, QStringLiteral("Path")),
                       QStringLiteral("InvertAxis=False")};
  const QString layer = SpecialParamValue(AParams, QStringLiteral("Layer"));
  if (!layer.isEmpty()) lines << QStringLiteral("Layer=") + layer.section(u';', 0, 0);
  const QString format = SpecialParamValue(AParams, QStringLiteral("Format"));
  if (!format.isEmpty()) lines << QStringLiteral("ImageFormat=") + format;
  const QString matrixSet = SpecialParamValue(AParams, QStringLiteral("TileMatrixSet"));
  if (!matrixSet.isEmpty()) lines << QStringLiteral("TileMatrixSet=") + matrixSet;
  return lines.join(QStringLiteral("\r\n"));
}

// ---- Special parameters ---------------------------------------------------------------------

void TVClass_VORE_SpecialParams::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
}

// ---- Loader ---------------------------------------------------------------------------------

void TEGISLayerLoaderADC_Simple::PrepareLayer() {
  // The results of an earlier run are cleared first, so that no old error or layer is taken for
  // the new one. Failures leave in two ways: an unsupported kind or format sets FErrorDescription
  // and makes no layer, while a missing file or a bad EPSG number raises.
  FErrorDescription.clear();
  WebPath.clear();
  WebUseLayers.clear();
  WebForcedSRS = 0;
  FTatukLayer.reset();
  switch (FLayerType) {
    case lt_ECW:
    case lt_MDB:
      // Neither the compressed-wavelet images nor Access tables can be read here.
      FErrorDescription = QStringLiteral("Layers of the kind %1 are not supported on this platform.")
                              .arg(LayerTypeShortText(FLayerType));
      return;
    case lt_WMS:
      // With a file name, that name is the address and the whole parameter text is passed on as
      // the one layer entry. Without it the address, the layer and the reference system come from
      // the PATH, LAYER and EPSG lines.
      if (!FFileName.isEmpty()) {
        WebPath = WMSServiceAddress(FFileName, FSpecialParamString);
        WebUseLayers << FSpecialParamString;
      } else {
        WebPath = WMSServiceAddress(SpecialParamValue(FSpecialParamString, QStringLiteral("PATH")), FSpecialParamString);
        WebUseLayers << SpecialParamValue(FSpecialParamString, QStringLiteral("LAYER"));
        // A missing or malformed EPSG line raises here, before OpenWebLayer and its catch, so it
        // ends as a load error and not as an empty substitute layer.
        WebForcedSRS = ParseInteger(SpecialParamValue(FSpecialParamString, QStringLiteral("EPSG")));
      }
      OpenWebLayer(gwlk_WMS);
      return;
    case lt_TMS:
      WebPath = FSpecialParamString;
      OpenWebLayer(gwlk_TMS);
      return;
    case lt_WMTS:
      WebPath = WMTSLayerText(FSpecialParamString);
      OpenWebLayer(gwlk_WMTS);
      return;
    default:
      break;
  }
  // A kind that is neither a web service nor read from a file leaves without a layer and without
  // an error text.
  if (!InLayerClass(FileLayerTypes, FLayerType)) return;
  if (!QFile::exists(FFileName)) throw EVardokError::CreateResFmt(3692, {FFileName});
  // The driver is chosen by the file's content: one that could read other files or the
  // network is refused before anything is opened.
  const QString driver = IdentifiedDriver(FFileName);
  // An unrecognised file has an empty driver name, which is not in the list either, so both cases
  // end here and differ only in their text.
  if (!DocumentLayerDrivers.contains(driver)) {
    FErrorDescription = driver.isEmpty()
                            ? QStringLiteral("The file %1 is no GIS file.").arg(FFileName)
                            : QStringLiteral("Files of the format %1 are not shown as map layers.").arg(driver);
    return;
  }
  FTatukLayer = CreateGISLayerForFile(FFileName, FDisplayName);
}

// The reference system asked for is the forced one if there is one, else that of the viewer, and 0
// without a viewer.
void TEGISLayerLoaderADC_Simple::OpenWebLayer(TGISWebLayerKind AKind) {
  // A service off the hosts' allow-list or one that does not answer is logged and left
  // out of the drawing: one such layer (an unconfigured base map, say) must not fail the
  // whole map.
  const qint32 epsg = WebForcedSRS != 0 ? WebForcedSRS : FGISView ? FGISView->EPSG() : 0;
  try {
    FTatukLayer = OpenGISWebLayer(AKind, WebPath, WebUseLayers, epsg);
  } catch (const std::exception& e) {
    qWarning("Web layer %s left out: %s", qUtf8Printable(FDisplayName), e.what());
    // A layer that is not open draws nothing.
    FTatukLayer = std::make_unique<TGIS_LayerPixel>();
  }
  FTatukLayer->Name = FDisplayName;
  FTatukLayer->Caption = FDisplayName;
}

void TEGISLayerLoaderADC_Simple::OpenLayer() {
  // A plain picture has no georeference of its own: the document's parameters place it.
  if (FLayerType != lt_PNG || FSpecialParamString.isEmpty()) return;
  // The cast also gives null when PrepareLayer refused the file and made no layer, so there is
  // nothing to place then.
  auto* pixel = dynamic_cast<TGIS_LayerPixel*>(FTatukLayer.get());
  if (!pixel) return;
  auto value = [&](const char* AKey) { return StrParseFloat(SpecialParamValue(FSpecialParamString, QString::fromLatin1(AKey))); };
  pixel->SetExtent(TGIS_Extent{value("XMIN"), value("YMIN"), value("XMAX"), value("YMAX")});
}

// The viewer gets a plain pointer; the loader stays the owner until TakeLayer moves the layer out.
void TEGISLayerLoaderADC_Simple::DoAddToGISView() {
  if (FTatukLayer && FGISView) FGISView->Add(FTatukLayer.get());
}

void TEGISLayerLoaderADC_Simple::RemoveLayer() {
  // The layer is taken out before it is freed, so that the viewer keeps no pointer to it. The
  // layer's own viewer is asked, as a layer that was not added yet has none.
  if (FTatukLayer && FTatukLayer->Viewer()) FTatukLayer->Viewer()->Remove(FTatukLayer.get());
  FTatukLayer.reset();
}

void TEGISLoaderADC::Execute() {
  TEGISLayerLoaderADC_Simple& worker = FLoaderADCObject;
  // Under complete loading an exception from the first two steps passes to the caller, and
  // OnLoaded does not fire. In the other modes it becomes the error text and the load still
  // finishes. A failure while adding to the viewer is caught in either mode.
  if (LoadMode == UseCompleteLoading) {
    worker.PrepareLayer();
    worker.OpenLayer();
  } else {
    // The service loads on the request's thread; a failure still finishes the load
    // once, as an error line.
    try {
      worker.PrepareLayer();
      worker.OpenLayer();
    } catch (const std::exception& e) {
      // OpenLayer can fail after PrepareLayer has made the layer. Dropping the layer here leaves
      // DoAddToGISView nothing to add.
      worker.RemoveLayer();
      worker.FErrorDescription = QString::fromUtf8(e.what());
    }
  }
  try {
    worker.DoAddToGISView();
  } catch (const std::exception& e) {
    worker.FErrorDescription = QString::fromUtf8(e.what());
  }
  if (OnLoaded) OnLoaded(this);
}

// ---- Document layer -------------------------------------------------------------------------

void TVClass_VORE_LayerADC::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyWord16>(2);
  InitVardokClass<TVClass_VORE_SpecialParams>(3);
  InitProperty<TV_PropertyWord32>(4);
  InitProperty<TV_PropertyWord32>(5);
}

void TVClass_VORE_LayerADC::CreateRuntimeData() {
  inherited::CreateRuntimeData();
  FFileName.clear();
  FDisplayOptions.clear();
}

void TVClass_VORE_LayerADC::AfterInitProperties() {
  inherited::AfterInitProperties();
  // Older maps hold the document id in slot 2; copying it to slot 5 lets the rest of the class
  // work with ADC_ID alone.
  if (TVClass_VORE_Map* map = ParentMap(); map && map->GetInternalVersion() < 4) SetADC_ID(OldADC_ID());
}

TVClass_VORE_SpecialParams* TVClass_VORE_LayerADC::GetSpecialParams() const {
  return static_cast<TVClass_VORE_SpecialParams*>(FindChildObject(3));
}

// Change infos of other classes are ignored. A negative result of NewID leaves the id as it is,
// while 0 is taken over like any other id.
void TVClass_VORE_LayerADC::ChangeInternalDocumentLinks(TV_Vardok* ChangeInfo) {
  const auto* info = dynamic_cast<const TVClass_DocumentLinksChangeInfo*>(ChangeInfo);
  if (!info) return;
  if (const qint32 id = info->NewID(qint32(ADC_ID())); id >= 0) SetADC_ID(quint32(id));
}

// True lets the build go on, also without a map, where the file name stays empty. On false the
// error lines are set and LayerBuildFinished has already run, so the caller must return without
// finishing the build again. A document id too large for the map's version and a missing database
// raise instead.
bool TVClass_VORE_LayerADC::PrepareDocumentFile() {
  FErrorStack.clear();
  FFileName.clear();
  TVClass_VORE_Map* map = ParentMap();
  if (!map) return true;
  // 65535 is the largest id that fits the 16-bit slot of such a map; 65536 would already need a
  // 17th bit.
  if (map->GetInternalVersion() < 4 && ADC_ID() > 65535)
    throw EVardokError::CreateResFmt(5069, {QString::number(map->GetInternalVersion()), QStringLiteral("6")});
  TVClass_Database* db = GetMapDatabase();
  if (!db) throw EVardokError::CreateStr(QStringLiteral("internal Error: 5253/300312"));
  std::unique_ptr<TVClass_DocumentItem> item;
  try {
    item = db->DOCUMENTS_ReadDocumentItem(qint32(ADC_ID()));
  } catch (const std::exception&) {
    // A read that raises is treated like a document that was not found, so both give the same
    // message with the id.
    item.reset();
  }
  if (!item) {
    FErrorStack << GetMsgLoadError() << GetMsgTextFmt(2132, {qint64(ADC_ID())});
    LayerBuildFinished(nullptr);  // the layer itself finishes: no loader to take from
    return false;
  }
  try {
    FFileName = db->DOCUMENTS_ADCPrepareOLE(*item, true);
    db->DOCUMENTS_GetVOREDocInfo(*item, FDisplayOptions);
  } catch (const std::exception& e) {
    // The file may have been fetched already when reading the display options fails; the name is
    // cleared again, so that the layer fails as a whole.
    FFileName.clear();
    FErrorStack << GetMsgLoadError() << QString::fromUtf8(e.what());
    LayerBuildFinished(nullptr);  // the layer itself finishes: no loader to take from
    return false;
  }
  return true;
}

void TVClass_VORE_LayerADC::DoBuildLayer(TEGIS_LoadMode ALoadMode) {
  const TEGISLayerType kind = GetLayerBasic()->GetLayerType();
  if (!InLayerClass(BuildableDocumentLayerTypes, kind)) return;
  // A WMS layer needs a file only if it refers to a document. With id 0 its address comes from the
  // special parameters, and no document is read.
  const bool needsFile = InLayerClass(FileLayerTypes, kind) || (kind == lt_WMS && ADC_ID() != 0);
  if (needsFile && !PrepareDocumentFile()) return;
  // The loader lives only until this method returns. Execute fires OnLoaded before that, so the
  // handler has to take the kernel layer out during the call.
  TEGISLoaderADC loader(GetGISView());
  TEGISLayerLoaderADC_Simple& worker = loader.Worker();
  worker.FFileName = FFileName;
  worker.FDisplayName = GetDisplayName();
  worker.FSpecialParamString = GetSpecialParams()->ParamString();
  worker.FLayerType = kind;
  loader.LoadMode = ALoadMode;
  loader.OnLoaded = [this](TEGISLoaderADC* ALoader) { LayerBuildFinished(ALoader); };
  loader.Execute();
}

// The sender is the loader after a load, or null from PrepareDocumentFile, which has no layer to
// hand over and has already set its error lines.
void TVClass_VORE_LayerADC::LayerBuildFinished(TObject* Sender) {
  if (auto* loader = dynamic_cast<TEGISLoaderADC*>(Sender)) {
    // Ownership moves from the loader to this object. After a failed load the pointer is null,
    // which also drops the kernel layer of an earlier build.
    SetTatukLayer(loader->Worker().TakeLayer());
    if (!loader->ErrorDescription().isEmpty()) {
      // The headline with the layer's name goes in once, ahead of the details.
      if (FErrorStack.isEmpty()) FErrorStack << GetMsgLoadError();
      FErrorStack << loader->ErrorDescription();
    }
  }
  // Has to come last: the base class looks at the kernel layer and the error lines set above to
  // decide on a placeholder, and then applies the stored settings.
  inherited::LayerBuildFinished(Sender);
}

void TVClass_VORE_LayerADC::AssignLayerParams() {
  TVClass_VORE_LayerBasic* basic = GetLayerBasic();
  // The document's display options serve only a new layer that has no settings text yet. They are
  // stored before the inherited call, because that call applies the stored text to the kernel
  // layer.
  if (!LoadedFromStream() && basic->GetLayerConfigString().isEmpty() && !FDisplayOptions.isEmpty())
    basic->SetLayerConfigString(FDisplayOptions);
  inherited::AssignLayerParams();
}

void TVClass_VORE_LayerADC::GetLayerParamsFromGIS() {
  inherited::GetLayerParamsFromGIS();
  if (TatukLayer()) SetEPSGCode(quint32(qMax(0, TatukLayer()->EPSG())));
}

// INVID goes before ADC_ID when a layer has both. GIS_UID is the answer without either field or
// without a vector layer, so a caller cannot assume that the returned field exists.
QString TVClass_VORE_LayerADC::GetObjIDFieldname() const {
  const TGIS_LayerVector* layer = TatukVectorLayer();
  if (layer && layer->FindField(QStringLiteral("INVID")) >= 0) return QStringLiteral("INVID");
  if (layer && layer->FindField(QStringLiteral("ADC_ID")) >= 0) return QStringLiteral("ADC_ID");
  return QStringLiteral("GIS_UID");
}

void TVClass_VORE_LayerADC::ShapeSelectionChanged(qint32 AShape) {
  const TGIS_LayerVector* layer = TatukVectorLayer();
  if (!layer || AShape < 0 || AShape >= layer->ShapeCount()) return;
  const QString field = GetObjIDFieldname();
  // Without an id field a shape is known by its uid.
  const QString id = layer->FindField(field) >= 0 ? layer->FieldValue(AShape, field)
                                                  : QString::number(TGIS_LayerVector::Uid(AShape));
  // A selected shape with an empty id takes the other branch, so no empty id enters the list from
  // here.
  if (layer->IsSelected(AShape) && !id.isEmpty()) {
    if (!FSelectedObjectIDs.contains(id)) FSelectedObjectIDs.append(id);
  } else {
    FSelectedObjectIDs.removeAll(id);
  }
}

void TVClass_VORE_LayerADC::WEBMAP_LayerToJSON(const QString& ATempFileName) {
  TVClass_VORE_Map* map = ParentMap();
  TGIS_LayerVector* layer = AsVectorLayer();
  // A layer that is not loaded or holds no vector data writes no file and raises nothing.
  if (!map || !layer) return;
  // The export works on a copy, so the error text below names the file that the caller asked for.
  // The coordinates are written in the map's reference system.
  QString file = ATempFileName;
  if (!ExportGISLayerToFile(*layer, gisExportJSON, file, qint32(map->MapSettings()->EPSGCode())))
    throw EVardokError::CreateStr(QStringLiteral("The layer cannot be written to %1.").arg(ATempFileName));
}
