/*
 * Turns a grid into vector shapes, either contour lines or polygons of cells with like values. The
 * shared base keeps the source grid in the preview and runs the work: each Execute copies its
 * settings into locals, prepares an empty result layer and hands RunInto a fill function, which
 * runs as a task under the viewer lock. The fill functions let GDAL write into a temporary OGR
 * layer and copy its features, with rounded values, into the result layer. An error inside the
 * task travels as text to FFinishedMessage. Saving and display settings look the result up by
 * ResultLayerName.
 */
#include "gis/generators/map/vore_contour_line.h"

#include <gdal.h>
#include <gdal_alg.h>
#include <ogr_api.h>

#include <QFileInfo>
#include <QMap>
#include <cmath>

#include "core/messages.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/vardok_gis_viewer.h"
#include "gis/maps/vore_layer_elementar.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/tv_property.h"

VARDOK_IMPLEMENT_CLASS(TVClass_VORE_GridVectoriserBase, TVClass_VORE_GeneratorAbstract, 0)
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_ContourLine, TVClass_VORE_GridVectoriserBase, 1379,
                       {1, "Decimals", "TV_PropertyByte"},
                       {2, "UseAttributeField", "TV_PropertyByte"},
                       {3, "AttributeField", "TV_PropertyString"},
                       {4, "Interval", "TV_PropertyReal"},
                       {5, "Base", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_Polygonizer, TVClass_VORE_GridVectoriserBase, 1684,
                       {1, "Decimals", "TV_PropertyByte"},
                       {2, "AttributeField", "TV_PropertyString"},
                       {3, "Tolerance", "TV_PropertyReal"},
                       {4, "IgnoreNoData", "TV_PropertyByte"},
                       {5, "SplitShapes", "TV_PropertyByte"})

namespace {

const QString kInputGrid = QStringLiteral("InputGrid");

// Hands GDAL's progress to the generator's busy event; the event's abort answer stops GDAL.
struct TProgressBridge {
  const TGIS_BusyEvent* Event;
  static int CPL_STDCALL Call(double AComplete, const char*, void* AData) {
    auto* self = static_cast<TProgressBridge*>(AData);
    if (!self->Event || !*self->Event) return 1;
    bool abort = false;
    (*self->Event)(qint32(AComplete * 100), 100, abort);
    // An abort makes the GDAL call fail, so the fill functions raise the same error as for any
    // other failure.
    return abort ? 0 : 1;
  }
};

// An OGR memory layer of the geometry type with one real field "VALUE".
struct TMemoryLayer {
  OGRDataSourceH DataSource = nullptr;
  OGRLayerH Layer = nullptr;
  explicit TMemoryLayer(OGRwkbGeometryType AType) {
    GISPrepareGDAL();
    DataSource = OGR_Dr_CreateDataSource(OGRGetDriverByName("Memory"), "", nullptr);
    Layer = OGR_DS_CreateLayer(DataSource, "result", nullptr, AType, nullptr);
    // VALUE is the only field and so has index 0, which ELEV_FIELD=0, the field argument of
    // GDALFPolygonize and ForEachFeature all count on.
    OGRFieldDefnH field = OGR_Fld_Create("VALUE", OFTReal);
    OGR_L_CreateField(Layer, field, 1);
    OGR_Fld_Destroy(field);
  }
  // Destroying the data source frees its layer too; a copied object would free both twice, hence
  // no copying.
  ~TMemoryLayer() { OGR_DS_Destroy(DataSource); }
  TMemoryLayer(const TMemoryLayer&) = delete;
  TMemoryLayer& operator=(const TMemoryLayer&) = delete;
};

// Every feature's geometry with its value, in the order made.
template <typename F>
void ForEachFeature(OGRLayerH ALayer, F AVisit) {
  OGR_L_ResetReading(ALayer);
  while (OGRFeatureH feature = OGR_L_GetNextFeature(ALayer)) {
    // The geometry belongs to the feature and dies with it on the next line, so a visitor must
    // neither keep nor free the handle.
    AVisit(OGR_F_GetGeometryRef(feature), OGR_F_GetFieldAsDouble(feature, 0));
    OGR_F_Destroy(feature);
  }
}

}  // namespace

// Scales, rounds and scales back: 12.3456 with 2 decimals gives 1234.56, then 1235, then 12.35. A
// tie such as 0.125 becomes 0.12.
double RoundToDecimals(double AValue, qint32 ADecimals) {
  const double factor = std::pow(10.0, ADecimals);
  return std::nearbyint(AValue * factor) / factor;  // default rounding mode: halves to even
}

// Chooses an interval of 1, 2, 5 or 10 times a power of ten that splits the value range into
// roughly 7 to 18 steps, and a base that is a multiple of it at or below the minimum. An
// unreadable or flat grid keeps base 0 and interval 1.
void CalculateContourInterval(const TGIS_LayerPixel& AGrid, double& ABase, double& AInterval) {
  ABase = 0;
  AInterval = 1;
  GISPrepareGDAL();
  GDALDatasetH ds = GISOpenLocalRaster(AGrid.Path());
  if (!ds) return;
  double minMax[2] = {0, 0};
  const bool ok = GDALComputeRasterMinMax(GDALGetRasterBand(ds, 1), FALSE, minMax) == CE_None;
  GDALClose(ds);
  const double range = minMax[1] - minMax[0];
  // Written as a negation so that a NaN range is turned away as well; log10 below needs a positive
  // number.
  if (!ok || !(range > 0)) return;
  const double raw = range / 10;
  // For values from 103 to 145 the range is 42 and raw 4.2; power is 1, the mantissa 4.2 gives the
  // interval 5, and the base is floor(103 / 5) * 5 = 100. A range of 230 gives raw 23, power 10,
  // mantissa 2.3 and the interval 20.
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double mantissa = raw / power;
  AInterval = (mantissa < 1.5 ? 1 : mantissa < 3.5 ? 2 : mantissa < 7.5 ? 5 : 10) * power;
  ABase = std::floor(minMax[0] / AInterval) * AInterval;
}

// ---- Shared part ---------------------------------------------------------------------------------

void TVClass_VORE_GridVectoriserBase::MapPreview_InitByLayer(TVClass_VORE_LayerElementar* ASourceLayer) {
  // Only the grid is taken: no parent map is set.
  if (ASourceLayer) FPixelSource = ASourceLayer->AsPixelLayer();
}

void TVClass_VORE_GridVectoriserBase::MapPreview_UpdateSources() {
  if (!PreviewGIS || !FPixelSource) return;
  if (!PreviewLayer(kInputGrid)) MapPreview_AddPixelLayerFromFile(*FPixelSource, kInputGrid);
  PreviewGIS->RecalcExtent();
  PreviewGIS->SetVisibleExtent(PreviewGIS->Extent());
}

bool TVClass_VORE_GridVectoriserBase::CanSaveData() { return PreviewLayer(ResultLayerName()) != nullptr; }

void TVClass_VORE_GridVectoriserBase::SaveData(const QString& AFileName) {
  MapPreview_ExportVectorLayer(AFileName, ResultLayerName());
}

QString TVClass_VORE_GridVectoriserBase::GetDisplaySettings() { return MapPreview_GetLayerParamsText(ResultLayerName()); }

void TVClass_VORE_GridVectoriserBase::GetSuggestionSaveFileNames(TFileSuggestionList& AList) {
  const QString caption = FPixelSource ? FPixelSource->Caption : QString();
  AList.append(std::make_shared<TFileSuggestion>(QFileInfo(caption).fileName() + FileNameSuffix(), GetMsgText(5756)));
}

// Runs AFill as a task on a new result layer that is already in the preview. The old result goes
// first, and the layer takes the grid's coordinate system before shapes come in. When the task
// ends, the second function passes the error text on, empty after success, and finishes the run.
void TVClass_VORE_GridVectoriserBase::RunInto(std::unique_ptr<TGIS_LayerVector> ALayer,
                                               std::function<void(const QString&, TGIS_LayerVector&)> AFill) {
  SetRunning(true);
  FFinishedMessage.clear();
  DeletePreviewLayer(ResultLayerName());
  auto* grid = dynamic_cast<TGIS_LayerPixel*>(PreviewLayer(kInputGrid));
  if (grid) ALayer->SetEPSG(grid->EPSG());
  // ALayer is empty after the move, so the task needs this plain pointer; the layer must stay in
  // the preview until the fill has ended.
  TGIS_LayerVector* layer = ALayer.get();
  AddPreviewLayer(std::move(ALayer));
  const QString gridPath = grid ? grid->Path() : QString();
  TEGISViewer* viewer = PreviewGIS;
  // Shared by both functions: the task writes the text and the finishing function reads it, and
  // neither depends on RunInto's own variables.
  auto error = std::make_shared<QString>();
  StartTask(
      [gridPath, layer, viewer, AFill, error]() {
        TEGISViewerLock lock(viewer);
        try {
          if (gridPath.isEmpty()) GISRaise(QStringLiteral("There is no grid to work on."));
          AFill(gridPath, *layer);
        } catch (const std::exception& e) {
          *error = QString::fromUtf8(e.what());
        }
      },
      [this, error]() {
        FFinishedMessage = *error;
        FinishRun();
      });
}

// ---- Contour lines -------------------------------------------------------------------------------

void TVClass_VORE_ContourLine::InitProperties() {
  inherited::InitProperties();
  // A default is set only where InitProperty answers true. Interval and Base get none here, as
  // CalculateInterval derives them from the grid.
  if (InitProperty<TV_PropertyByte>(1)) SetDecimals(2);
  if (InitProperty<TV_PropertyByte>(2)) SetUseAttributeField(true);
  if (InitProperty<TV_PropertyString>(3)) SetAttributeField(QStringLiteral("LINEVALUE"));
  InitProperty<TV_PropertyReal>(4);
  InitProperty<TV_PropertyReal>(5);
}

QString TVClass_VORE_ContourLine::GetUserClassName() const { return GetMsgText(10254); }

void TVClass_VORE_ContourLine::MapPreview_InitByLayer(TVClass_VORE_LayerElementar* ASourceLayer) {
  inherited::MapPreview_InitByLayer(ASourceLayer);
  // Needs FPixelSource, hence the inherited call first. For a loaded object the stored interval
  // and base are kept.
  if (!FWasLoaded) CalculateInterval();
}

void TVClass_VORE_ContourLine::CalculateInterval() {
  if (!FPixelSource) return;
  double base = 0, interval = 0;
  CalculateContourInterval(*FPixelSource, base, interval);
  SetBase(base);
  SetInterval(interval);
}

QString TVClass_VORE_ContourLine::CanExecuteHint() {
  if (Running()) return GetMsgText(10311);
  if (!(Interval() > 0)) return GetMsgText(10296);
  return QString();
}

QString TVClass_VORE_ContourLine::GetSaveDataDescription() { return GetMsgText(10297) + QStringLiteral("..."); }

void TVClass_VORE_ContourLine::Execute() {
  // A second start while a run is under way, or without spacing, would corrupt the layer.
  if (!PreviewGIS || !CanExecute()) return;
  auto layer = std::make_unique<TGIS_LayerVector>();
  layer->Name = layer->Caption = ResultLayerName();
  const QString field = AttributeField();
  if (!field.isEmpty()) layer->AddField(field, gisFieldFloat, 0, 0);
  // Without a field name there is nowhere to put the values, so the lines are made without values
  // and labels.
  const bool useField = UseAttributeField() && !field.isEmpty();
  const double base = Base(), interval = Interval();
  const qint32 decimals = Decimals();
  const TGIS_BusyEvent busy = OnBusyEvent;
  RunInto(std::move(layer), [=](const QString& AGridPath, TGIS_LayerVector& ALayer) {
    GDALDatasetH ds = GISOpenLocalRaster(AGridPath);
    if (!ds) GISRaise(QStringLiteral("Cannot read the grid"));
    TMemoryLayer lines(wkbLineString);
    const QByteArray intervalText = "LEVEL_INTERVAL=" + QByteArray::number(interval, 'g', 17);
    const QByteArray baseText = "LEVEL_BASE=" + QByteArray::number(base, 'g', 17);
    const char* options[] = {intervalText.constData(), baseText.constData(), "ELEV_FIELD=0", nullptr};
    TProgressBridge bridge{&busy};
    GDALRasterBandH band = GDALGetRasterBand(ds, 1);
    // GDAL draws lines at the base plus whole multiples of the interval: base 100 and interval 5
    // give 100, 105, 110 and so on, and likewise 95 and 90 below the base.
    const CPLErr err = GDALContourGenerateEx(band, lines.Layer, const_cast<char**>(options), TProgressBridge::Call, &bridge);
    GDALClose(ds);
    if (err != CE_None) GISRaise(QStringLiteral("The contour lines could not be made"));
    ForEachFeature(lines.Layer, [&](OGRGeometryH AGeometry, double AValue) {
      const qint32 shape = ALayer.AddShape(AGeometry);
      if (shape >= 0 && useField) ALayer.SetFieldVariant(shape, field, RoundToDecimals(AValue, decimals));
    });
    TGIS_LayerParams& params = ALayer.ParamsList;
    if (useField) {
      params.SetValue(QStringLiteral("Label.Field"), field);
      params.SetValue(QStringLiteral("Label.Position"), QStringLiteral("MiddleCenter,Flow"));
      params.SetValue(QStringLiteral("Label.Allocator"), QStringLiteral("FALSE"));
      params.SetValue(QStringLiteral("Label.Alignment"), QStringLiteral("Follow"));
    }
    params.SetBoolean(QStringLiteral("Label.Visible"), useField);
  });
}

// ---- Grid to polygons ----------------------------------------------------------------------------

void TVClass_VORE_Polygonizer::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetDecimals(2);
  if (InitProperty<TV_PropertyString>(2)) SetAttributeField(QStringLiteral("AREAVALUE"));
  if (InitProperty<TV_PropertyReal>(3)) SetTolerance(2.0);
  if (InitProperty<TV_PropertyByte>(4)) SetIgnoreNoData(true);
  if (InitProperty<TV_PropertyByte>(5)) SetSplitShapes(false);
}

QString TVClass_VORE_Polygonizer::GetUserClassName() const { return GetMsgText(11105); }

QString TVClass_VORE_Polygonizer::CanExecuteHint() {
  if (Running()) return GetMsgText(10311);
  // Execute divides by the tolerance, so zero, negative and NaN values are refused.
  if (!(Tolerance() > 0)) return GetMsgText(11109);
  return QString();
}

QString TVClass_VORE_Polygonizer::GetSaveDataDescription() { return GetMsgText(11100) + QStringLiteral("..."); }

void TVClass_VORE_Polygonizer::Execute() {
  if (!PreviewGIS || !CanExecute()) return;
  auto layer = std::make_unique<TGIS_LayerVector>();
  layer->Name = layer->Caption = ResultLayerName();
  // An empty name falls back to the default so that values and labels have a field.
  const QString field = AttributeField().isEmpty() ? QStringLiteral("AREAVALUE") : AttributeField();
  layer->AddField(field, gisFieldFloat, 0, 0);
  const float tolerance = float(Tolerance());
  const bool ignoreNoData = IgnoreNoData(), split = SplitShapes();
  const qint32 decimals = Decimals();
  const TGIS_BusyEvent busy = OnBusyEvent;
  RunInto(std::move(layer), [=](const QString& AGridPath, TGIS_LayerVector& ALayer) {
    GDALDatasetH source = GISOpenLocalRaster(AGridPath);
    if (!source) GISRaise(QStringLiteral("Cannot read the grid"));
    // Cells whose values fall into one class of the tolerance's width form one polygon.
    const qint32 width = GDALGetRasterXSize(source), height = GDALGetRasterYSize(source);
    GDALRasterBandH band = GDALGetRasterBand(source, 1);
    int hasNoData = 0;
    const double noData = GDALGetRasterNoDataValue(band, &hasNoData);
    std::vector<float> cells(size_t(width) * size_t(height));
    const CPLErr readErr = GDALRasterIO(band, GF_Read, 0, 0, width, height, cells.data(), width, height, GDT_Float32, 0, 0);
    double transform[6];
    GDALGetGeoTransform(source, transform);
    GDALClose(source);
    if (readErr != CE_None) GISRaise(QStringLiteral("Cannot read the grid"));
    std::vector<float> classes(cells.size());
    std::vector<quint8> mask(cells.size(), 1);
    for (size_t i = 0; i < cells.size(); ++i) {
      // The cells were read as float, so the no-data value is compared as float too; a double such
      // as 0.1 would not equal its float copy.
      const bool empty = (hasNoData && cells[i] == float(noData)) || std::isnan(cells[i]);
      // Masked cells get no polygon. With IgnoreNoData off, the empty cells stay in and form
      // polygons of their own class.
      if (empty && ignoreNoData) mask[i] = 0;
      // Each class is named by its lower bound: with tolerance 2, a cell of 7.3 becomes 6, and 6
      // covers values from 6 up to just below 8. Negative values are rounded down too, so -0.5
      // becomes -2 and not 0.
      classes[i] = empty ? float(noData) : std::floor(cells[i] / tolerance) * tolerance;
    }
    GDALDatasetH work = GDALCreate(GDALGetDriverByName("MEM"), "", width, height, 2, GDT_Float32, nullptr);
    if (!work) GISRaise(QStringLiteral("The polygons could not be made"));
    GDALSetGeoTransform(work, transform);
    GDALRasterBandH classBand = GDALGetRasterBand(work, 1);
    GDALRasterBandH maskBand = GDALGetRasterBand(work, 2);
    std::vector<float> maskValues(mask.begin(), mask.end());
    // Polygons of a grid that was not written whole would be wrong without a word.
    if (GDALRasterIO(classBand, GF_Write, 0, 0, width, height, classes.data(), width, height, GDT_Float32, 0, 0) !=
            CE_None ||
        GDALRasterIO(maskBand, GF_Write, 0, 0, width, height, maskValues.data(), width, height, GDT_Float32, 0, 0) !=
            CE_None) {
      GDALClose(work);
      GISRaise(QStringLiteral("The polygons could not be made"));
    }
    TMemoryLayer polygons(wkbPolygon);
    TProgressBridge bridge{&busy};
    // Cells are joined across shared edges only, as no option asks for corners; cells of one class
    // that meet just at a corner give separate polygons.
    const CPLErr err = GDALFPolygonize(classBand, maskBand, polygons.Layer, 0, nullptr, TProgressBridge::Call, &bridge);
    GDALClose(work);
    if (err != CE_None) GISRaise(QStringLiteral("The polygons could not be made"));
    // Without splitting, the parts of one value are one shape.
    QMap<double, OGRGeometryH> merged;
    ForEachFeature(polygons.Layer, [&](OGRGeometryH AGeometry, double AValue) {
      const double value = RoundToDecimals(AValue, decimals);
      if (split) {
        const qint32 shape = ALayer.AddShape(AGeometry);
        if (shape >= 0) ALayer.SetFieldVariant(shape, field, value);
        return;
      }
      // The rounded value is the key, so classes that round alike share one shape: with 2
      // decimals, 0.121 and 0.124 both go to 0.12.
      OGRGeometryH& multi = merged[value];
      if (!multi) multi = OGR_G_CreateGeometry(wkbMultiPolygon);
      // Adds a copy, as the feature keeps its own geometry and is destroyed after this visit.
      OGR_G_AddGeometry(multi, AGeometry);
    });
    // The map is sorted by its key, so the shapes are added in ascending order of value.
    for (auto it = merged.begin(); it != merged.end(); ++it) {
      TGISGeometryOwner owner(it.value());
      const qint32 shape = ALayer.AddShape(owner.G);
      if (shape >= 0) ALayer.SetFieldVariant(shape, field, it.key());
    }
    ALayer.Transparency = 50;
    TGIS_LayerParams& params = ALayer.ParamsList;
    params.SetValue(QStringLiteral("Label.Field"), field);
    params.SetValue(QStringLiteral("Label.Position"), QStringLiteral("MiddleCenter"));
    params.SetValue(QStringLiteral("Label.Allocator"), QStringLiteral("FALSE"));
    params.SetBoolean(QStringLiteral("Label.Visible"), true);
    params.SetColor(QStringLiteral("Area.OutlineColor"), 0xFF000000);
  });
}
