/*
 * Cuts the map's grid to one polygon picked in the preview. MapPreview_UpdateSources puts the
 * complete grid and a copy of the chosen polygon layer into the preview, a click sets
 * FSelectedShape, and Execute brings that shape into the grid's coordinate system and lets GDAL's
 * warper write a cropped GeoTIFF. The result replaces the complete grid in the preview, where
 * saving and display settings find it by its layer name. FSelectedShape is an index into the
 * preview copy and holds only as long as that copy does.
 */
#include "gis/generators/map/vore_clipping.h"

#include <cpl_conv.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <gdal_utils.h>
#include <ogr_api.h>

#include <QFileInfo>

#include "core/messages.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/vardok_gis_viewer.h"
#include "gis/maps/vore_layer_elementar.h"
#include "gis/maps/vore_layer_vector.h"
#include "gis/maps/vore_map.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_Clipping, TVClass_VORE_GeneratorAbstract, 1386,
                       {1, "PolygonLayerName", "TV_PropertyString"},
                       {2, "SHPID", "TV_PropertyInt32"})

namespace {

const QString kComplete = QStringLiteral("Grid_Complete");
const QString kVectorSource = QStringLiteral("VectorSource");
const QString kCutted = QStringLiteral("Grid_Cutted");

// The blank value of the grids the cut leaves outside the polygon when the source has none.
constexpr double kBlank = 1.70141e38;

// Flattening drops the Z and M flags, so a polygon with heights passes as well; lines, points and
// collections do not.
bool IsPolygon(OGRGeometryH AGeometry) {
  const OGRwkbGeometryType type = wkbFlatten(OGR_G_GetGeometryType(AGeometry));
  return type == wkbPolygon || type == wkbMultiPolygon;
}

// The source grid cut to the polygon (in the grid's system) into a GeoTIFF file.
void CutGrid(const QString& ASource, qint32 AEPSG, OGRGeometryH APolygon, const QString& ATarget) {
  GISPrepareGDAL();
  // GeoJSON without a system would be read as geographic: the polygon is in the grid's.
  char* json = OGR_G_ExportToJson(APolygon);
  const QByteArray collection = QByteArray("{\"type\":\"FeatureCollection\",\"crs\":{\"type\":\"name\",\"properties\":"
                                           "{\"name\":\"EPSG:") +
                                QByteArray::number(AEPSG) +
                                "\"}},\"features\":[{\"type\":\"Feature\",\"properties\":{},\"geometry\":" + json +
                                "}]}";
  CPLFree(json);
  // The geometry's address in the name keeps the cutlines of geometries that exist at the same
  // time apart in GDAL's shared memory file system.
  const QByteArray cutline = "/vsimem/vardok_cutline_" + QByteArray::number(quintptr(APolygon), 16) + ".geojson";
  // FALSE leaves the bytes with collection, which therefore must outlive the memory file. Closing
  // the handle does not remove the file, so every way out below unlinks it.
  VSIFCloseL(VSIFileFromMemBuffer(cutline.constData(), reinterpret_cast<GByte*>(const_cast<char*>(collection.constData())),
                                  vsi_l_offset(collection.size()), FALSE));
  GDALDatasetH source = GISOpenLocalRaster(ASource);
  if (!source) {
    VSIUnlink(cutline.constData());
    GISRaise(QStringLiteral("Cannot read the grid %1").arg(ASource));
  }
  int hasNoData = 0;
  GDALGetRasterNoDataValue(GDALGetRasterBand(source, 1), &hasNoData);
  QList<QByteArray> args = {"-of", "GTiff", "-cutline", cutline, "-crop_to_cutline"};
  // A source with a no-data value hands it on to the target by itself; otherwise the cells outside
  // the polygon need a value given here, or they could not be told from data.
  if (!hasNoData) args << "-dstnodata" << QByteArray::number(kBlank, 'g', 17);
  // The pointers lead into the arrays of args, so args must not change from here until
  // GDALWarpAppOptionsNew has read the list, which ends at the null pointer.
  std::vector<char*> argv;
  for (QByteArray& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  GDALWarpAppOptions* options = GDALWarpAppOptionsNew(argv.data(), nullptr);
  if (!options) {
    GDALClose(source);
    VSIUnlink(cutline.constData());
    GISRaise(QStringLiteral("The grid could not be cut"));
  }
  int usageError = 0;
  // With no target dataset passed, GDAL creates the file itself. No resampling method is named, so
  // nearest neighbour applies and cell values are taken over unblended.
  GDALDatasetH written = GDALWarp(GISLocalPath(ATarget).constData(), nullptr, 1, &source, options, &usageError);
  GDALWarpAppOptionsFree(options);
  GDALClose(source);
  VSIUnlink(cutline.constData());
  if (!written) GISRaise(QStringLiteral("The grid could not be cut"));
  // Closing flushes the file to disk; Execute opens it by its path right after this call.
  GDALClose(written);
}

}  // namespace

void TVClass_VORE_Clipping::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyInt32>(2);
}

QString TVClass_VORE_Clipping::GetUserClassName() const { return GetMsgText(10290); }

void TVClass_VORE_Clipping::MapPreview_InitByLayer(TVClass_VORE_LayerElementar* ASourceLayer) {
  inherited::MapPreview_InitByLayer(ASourceLayer);
  if (!ASourceLayer) return;
  FPixelSource = ASourceLayer->AsPixelLayer();
  FPolygonLayerNames.clear();
  if (ParentMap) ParentMap->LAYERS_GetPolygonLayerNames(FPolygonLayerNames);
  if (!PreviewGIS) return;
  PreviewGIS->Mode = gisSelect;
  SetPreviewMouseHandlers([this](auto, const QPoint& APixel) { MapPreview_MouseDown(APixel); }, nullptr);
}

// The complete grid is added only while FPixelCopy is null: at first, and again after Execute has
// removed it. A newly copied polygon layer resets the pick, because the old index would point to
// some other shape.
void TVClass_VORE_Clipping::MapPreview_UpdateSources() {
  if (!PreviewGIS) return;
  if (!FPixelCopy && FPixelSource) FPixelCopy = MapPreview_AddPixelLayerFromFile(*FPixelSource, kComplete);
  if (ParentMap && FPolygonLayerNames.contains(PolygonLayerName())) {
    TVClass_VORE_LayerElementarVector* element = ParentMap->GetVardokLayerVector(PolygonLayerName());
    FVectorSource = element ? element->AsVectorLayer() : nullptr;
    if (FVectorSource) {
      FVectorCopy = MapPreview_AddVectorLayerCopy(*FVectorSource, kVectorSource, QString());
      FSelectedShape = -1;
    }
  }
  PreviewGIS->RecalcExtent();
  PreviewGIS->SetVisibleExtent(PreviewGIS->Extent());
  if (OnUpdateUIControls) OnUpdateUIControls(this);
}

void TVClass_VORE_Clipping::MapPreview_MouseDown(const QPoint& APosition) {
  if (!PreviewGIS) return;
  auto* copy = dynamic_cast<TGIS_LayerVector*>(PreviewLayer(kVectorSource));
  if (!copy) return;
  // The preview shows the polygons in its own system: the point goes into theirs.
  TGIS_Point point = PreviewGIS->ScreenToMap(APosition);
  TGIS_Transformations::Point(PreviewGIS->EPSG(), copy->EPSG(), point.X, point.Y);
  const qint32 found = copy->Locate(point, 0);
  if (found < 0) return;
  if (FSelectedShape >= 0 && FSelectedShape < copy->ShapeCount()) copy->SetSelected(FSelectedShape, false);
  copy->SetSelected(found, true);
  FSelectedShape = found;
  PreviewGIS->InvalidateSelection();
  if (OnUpdateUIControls) OnUpdateUIControls(this);
}

// Answers the first obstacle found, or an empty text. The index is checked before ShapeKind uses
// it, and the grid needs a known EPSG code because the polygon is transformed into that system and
// the cutline names it.
QString TVClass_VORE_Clipping::CanExecuteHint() {
  auto* copy = dynamic_cast<TGIS_LayerVector*>(PreviewLayer(kVectorSource));
  if (!copy || FSelectedShape < 0 || FSelectedShape >= copy->ShapeCount()) return GetMsgText(10292);
  if (copy->ShapeKind(FSelectedShape) != gisShapePolygon) return GetMsgText(10293);
  if (!FPixelSource || FPixelSource->EPSG() == 0) return GetMsgText(10294);
  return QString();
}

void TVClass_VORE_Clipping::Execute() {
  if (!PreviewGIS || !CanExecute()) return;
  auto* copy = dynamic_cast<TGIS_LayerVector*>(PreviewLayer(kVectorSource));
  SetRunning(true);
  // A failing cut raises to the host; the generator must not stay running.
  struct TNotRunning {
    TVClass_VORE_Clipping* Self;
    ~TNotRunning() { Self->SetRunning(false); }
  } notRunning{this};
  {
    TEGISViewerLock lock(PreviewGIS);
    // The previous cut goes first, so after a failed run CanSaveData finds no outdated result.
    DeletePreviewLayer(kCutted);
    TGISGeometryOwner polygon(copy->CloneGeometry(FSelectedShape));
    if (!IsPolygon(polygon.G)) GISRaise(QStringLiteral("The selected object is not a polygon."));
    TGIS_Transformations::Geometry(copy->EPSG(), FPixelSource->EPSG(), polygon.G);
    // Each run writes a file of its own: an earlier cut may still be read by a copy.
    if (!FGridFolder) FGridFolder = std::make_unique<QTemporaryDir>();
    const QString target = FGridFolder->filePath(QStringLiteral("cut%1.tif").arg(++FCutCount));
    CutGrid(FPixelSource->Path(), FPixelSource->EPSG(), polygon.G, target);
    auto layer = std::make_unique<TGIS_LayerPixel>();
    layer->Open(target);
    layer->ParamsList = FPixelSource->ParamsList;
    layer->Name = kCutted;
    layer->Caption = FPixelSource->Caption;
    if (layer->EPSG() == 0) layer->SetEPSG(FPixelSource->EPSG());
    AddPreviewLayer(std::move(layer));
    // Removed only after the cut has succeeded; until then a raise leaves the complete grid on
    // view. The null pointer lets MapPreview_UpdateSources add it again.
    DeletePreviewLayer(kComplete);
    FPixelCopy = nullptr;
    PreviewGIS->RecalcExtent();
    // Must come before the pick is reset, as the extent is read from the picked shape.
    PreviewGIS->SetVisibleExtent(
        TGIS_Transformations::Extent(copy->EPSG(), PreviewGIS->EPSG(), copy->ShapeExtent(FSelectedShape)));
    copy->SetSelected(FSelectedShape, false);
    FSelectedShape = -1;
    PreviewGIS->InvalidateSelection();
  }
  PreviewGIS->InvalidateWholeMap();
  // OnDone must find the generator idle, so the state is cleared here and not left to the guard,
  // whose destructor runs after the handler.
  SetRunning(false);
  if (OnDone) OnDone(this);
}

bool TVClass_VORE_Clipping::CanSaveData() { return PreviewLayer(kCutted) != nullptr; }

void TVClass_VORE_Clipping::SaveData(const QString& AFileName) {
  // The export is handed the preview's visible extent of this moment, not the extent of the cut.
  if (PreviewGIS) MapPreview_ExportPixelLayer(AFileName, kCutted, PreviewGIS->VisibleExtent());
}

QString TVClass_VORE_Clipping::GetSaveDataDescription() { return GetMsgText(10287) + QStringLiteral("..."); }

void TVClass_VORE_Clipping::GetSuggestionSaveFileNames(TFileSuggestionList& AList) {
  const QString caption = FPixelSource ? FPixelSource->Caption : QString();
  AList.append(std::make_shared<TFileSuggestion>(QFileInfo(caption).fileName() + QStringLiteral("_cutted"),
                                                 GetMsgText(10288)));
}

QString TVClass_VORE_Clipping::GetDisplaySettings() { return MapPreview_GetLayerParamsText(kCutted); }
