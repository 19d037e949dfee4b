/*
 * Turns points with a numeric attribute into a raster of interpolated values and shows it in a
 * preview viewer, from where it can be exported. MapPreview_InitByLayer and then
 * MapPreview_UpdateSources put a copy of the source layer into the preview; Execute reads its
 * points from that copy. Execute packs settings and points into a shared TRun, the task body
 * interpolates and writes a GeoTIFF, and the finishing step opens that file as a coloured pixel
 * layer. DoCancel only raises a flag in the run, which the body and the finishing step look at.
 */
#include "gis/generators/map/vore_interpolation.h"

#include <gdal.h>
#include <cpl_conv.h>
#include <gdal_alg.h>
#include <ogr_srs_api.h>

#include <QFile>
#include <QUuid>
#include <cmath>
#include <optional>
#include <string>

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

// The number in front of each property name is the index that InitProperties and the accessors
// use. Exponent is registered at 3, so it is read with GetPVReal(3); the settings objects of the
// generator sit at 3 to 7 and are found by FindChildObject with the same numbers.
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_GeneratorWorkExtent, TV_Vardok, 1384, {1, "BorderType", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_InterpolIDW, TV_Vardok, 1381, {3, "Exponent", "TV_PropertyReal"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_InterpolKriging, TV_Vardok, 1380, {1, "Semivariance", "TV_PropertyByte"})
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_InterpolSpline, TV_Vardok, 1382)
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_InterpolHeatMap, TV_Vardok, 1383)
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_Interpolation, TVClass_VORE_GeneratorAbstract, 1385,
                       {1, "NumericFieldName", "TV_PropertyString"},
                       {2, "InterpolationType", "TV_PropertyByte"},
                       {3, "VORE_GeneratorWorkExtent", "TVClass_VORE_GeneratorWorkExtent"},
                       {4, "VORE_InterpolIDW", "TVClass_VORE_InterpolIDW"},
                       {5, "VORE_InterpolKriging", "TVClass_VORE_InterpolKriging"},
                       {6, "VORE_InterpolSpline", "TVClass_VORE_InterpolSpline"},
                       {7, "VORE_InterpolHeatMap", "TVClass_VORE_InterpolHeatMap"})

namespace {

// Preview layers are found again by these names, so a layer's Name must be set to the same
// constant that PreviewLayer and DeletePreviewLayer are asked for.
const QString kSrcLayer = QStringLiteral("SrcLayer");
const QString kResultGrid = QStringLiteral("ResultGrid");
// Lies just inside the float range. Execute compares cells with it by ==, so an interpolator has
// to write exactly this float into cells without a value.
constexpr float kNoData = -3.4e38f;

// Ramp start colour of the grid (the colour value 255).
constexpr quint32 kRampStartColor = 0x000000FF;
constexpr quint32 kRampMiddleColor = 0xFF00FF00;
constexpr quint32 kRampEndColor = 0xFFFF0000;

// Writes the rows (top first) as a one-band GeoTIFF into the folder; answers its path.
QString WriteGridFile(const QString& AFolder, const std::vector<float>& AValues, const TGIS_Extent& AExtent,
                      qint32 AColumns, qint32 ARows, qint32 AEPSG) {
  GISPrepareGDAL();
  // A fresh name for each grid keeps a new run from overwriting a file that an earlier preview
  // layer may still have open.
  const QString path = AFolder + QStringLiteral("/%1.tif").arg(QUuid::createUuid().toString(QUuid::Id128));
  GDALDriverH driver = GDALGetDriverByName("GTiff");
  GDALDatasetH ds = GDALCreate(driver, GISLocalPath(path).constData(), AColumns, ARows, 1, GDT_Float32, nullptr);
  if (!ds) GISRaise(QStringLiteral("Cannot create the result grid"));
  // GDAL counts from the top left corner, hence YMax as origin and a negative row height. An
  // extent of 0 to 800 by 0 to 400 with 400 columns and 200 rows gives {0, 2, 0, 400, 0, -2}.
  double transform[6] = {AExtent.XMin, (AExtent.XMax - AExtent.XMin) / AColumns, 0,
                         AExtent.YMax, 0, -(AExtent.YMax - AExtent.YMin) / ARows};
  GDALSetGeoTransform(ds, transform);
  // Without a positive code, or with one that cannot be imported, the file is still written but
  // carries no reference system. The dataset keeps its own copy of srs, so it is destroyed here in
  // either case.
  if (AEPSG > 0) {
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    if (OSRImportFromEPSG(srs, AEPSG) == OGRERR_NONE) GDALSetSpatialRef(ds, srs);
    OSRDestroySpatialReference(srs);
  }
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  GDALSetRasterNoDataValue(band, kNoData);
  // The cast only satisfies the signature, since GF_Write reads from the buffer. The two zeros at
  // the end tell GDAL that the values are packed without gaps, so AValues must hold AColumns *
  // ARows floats.
  const CPLErr err = GDALRasterIO(band, GF_Write, 0, 0, AColumns, ARows, const_cast<float*>(AValues.data()), AColumns,
                                  ARows, GDT_Float32, 0, 0);
  // Closing comes before the error test so that the handle is released on both ways out. It also
  // flushes the file, which the finishing step of Execute opens by its path.
  GDALClose(ds);
  if (err != CE_None) GISRaise(QStringLiteral("Cannot write the result grid"));
  return path;
}

// A GDAL configuration option set for the calling thread while it lives, the former value back after.
class TGDALThreadOption {
 public:
  TGDALThreadOption(const char* AKey, const char* AValue) : FKey(AKey) {
    // FFormer stays without a value if the thread had no setting of its own; the destructor then
    // passes nullptr, which removes the option instead of leaving an empty text behind.
    if (const char* former = CPLGetThreadLocalConfigOption(AKey, nullptr)) FFormer = former;
    CPLSetThreadLocalConfigOption(AKey, AValue);
  }
  // Has to run on the thread that built the object, because the option belongs to that thread. A
  // local variable ensures this, also when the function is left by an exception.
  ~TGDALThreadOption() { CPLSetThreadLocalConfigOption(FKey, FFormer ? FFormer->c_str() : nullptr); }
  TGDALThreadOption(const TGDALThreadOption&) = delete;
  TGDALThreadOption& operator=(const TGDALThreadOption&) = delete;

 private:
  // Only the pointer is kept, so the key text must outlive the object; string literals do.
  const char* FKey;
  std::optional<std::string> FFormer;
};

}  // namespace

// The three vectors run in parallel and AX gives the count, so AY and AZ must be at least as long.
std::vector<float> InterpolateIDW(const std::vector<double>& AX, const std::vector<double>& AY,
                                  const std::vector<double>& AZ, double AExponent, const TGIS_Extent& AExtent,
                                  qint32 AColumns, qint32 ARows) {
  std::vector<float> bottomUp(size_t(AColumns) * size_t(ARows), kNoData);
  // Without points the caller still gets a grid of the full size, with kNoData in each cell.
  if (AX.empty() || AColumns <= 0 || ARows <= 0) return bottomUp;
  GISPrepareGDAL();
  // The zeroed search radii and point limits make GDAL use all points for each cell. Newer GDAL
  // versions check nSizeOfStructure, so it has to be set.
  GDALGridInverseDistanceToAPowerOptions options{};
  options.nSizeOfStructure = sizeof(options);
  options.dfPower = AExponent;
  options.dfSmoothing = 0;
  options.dfAnisotropyRatio = 1;
  options.dfNoDataValue = kNoData;
  // GDAL's vectorised path for the exponent 2 sums its weights in single precision: over a
  // few hundred points the values lose the fourth decimal. This thread takes the path in double
  // precision that every other exponent takes.
  const TGDALThreadOption noAVX("GDAL_USE_AVX", "NO"), noSSE("GDAL_USE_SSE", "NO");
  // Fed map coordinates (some 5e6 m) the distances would lose centimetres: places and cells are
  // given relative to the extent's origin.
  std::vector<double> x(AX.size()), y(AY.size());
  // The extent passed to GDAL below starts at 0 for the same reason; both must be shifted alike.
  // With XMin 500000 a point at 500100 becomes 100.
  for (size_t i = 0; i < x.size(); ++i) x[i] = AX[i] - AExtent.XMin;
  for (size_t i = 0; i < y.size(); ++i) y[i] = AY[i] - AExtent.YMin;
  // GDAL evaluates the cell centres and returns the rows from YMin upwards.
  if (GDALGridCreate(GGA_InverseDistanceToAPower, &options, GUInt32(AX.size()), x.data(), y.data(), AZ.data(), 0,
                     AExtent.XMax - AExtent.XMin, 0, AExtent.YMax - AExtent.YMin, GUInt32(AColumns), GUInt32(ARows),
                     GDT_Float32, bottomUp.data(), nullptr, nullptr) != CE_None)
    GISRaise(QStringLiteral("The interpolation failed"));
  std::vector<float> topDown(bottomUp.size());
  // Turns the rows over, because WriteGridFile expects the top row first. With three rows, result
  // rows 0, 1 and 2 come from GDAL's rows 2, 1 and 0.
  for (qint32 row = 0; row < ARows; ++row)
    std::copy_n(bottomUp.begin() + qint64(ARows - 1 - row) * AColumns, AColumns, topDown.begin() + qint64(row) * AColumns);
  return topDown;
}

// ---- Parameter classes ---------------------------------------------------------------------------

void TVClass_VORE_GeneratorWorkExtent::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetBorderType(wet_currentView);
  // Binary 111: whole map, current view and input extent are all on offer.
  PossibleOptions = 7;
}
QString TVClass_VORE_GeneratorWorkExtent::GetUserClassName() const { return GetMsgText(10272); }

void TVClass_VORE_InterpolIDW::InitProperties() {
  inherited::InitProperties();
  // The same value as the default in TRun and the fallback in Execute; change them together.
  if (InitProperty<TV_PropertyReal>(3)) SetExponent(3.0);
}
QString TVClass_VORE_InterpolIDW::GetUserClassName() const { return GetMsgText(10274); }

void TVClass_VORE_InterpolKriging::InitProperties() {
  inherited::InitProperties();
  if (InitProperty<TV_PropertyByte>(1)) SetSemivariance(sv_PowerLaw);
}
QString TVClass_VORE_InterpolKriging::GetUserClassName() const { return GetMsgText(10275); }
QString TVClass_VORE_InterpolSpline::GetUserClassName() const { return GetMsgText(1228); }
QString TVClass_VORE_InterpolHeatMap::GetUserClassName() const { return GetMsgText(10273); }

// ---- Generator -----------------------------------------------------------------------------------

namespace {

// The point extent of a run's source.
TGIS_Extent PointExtent(const TGridPoints& APoints) {
  // Needs at least one point, as the iterators are dereferenced unchecked. Execute ends a run
  // without points before this can be reached.
  const auto [xMin, xMax] = std::minmax_element(APoints.X.begin(), APoints.X.end());
  const auto [yMin, yMax] = std::minmax_element(APoints.Y.begin(), APoints.Y.end());
  return TGIS_Extent{*xMin, *yMin, *xMax, *yMax};
}

}  // namespace


// What one run needs, shared between the main thread and its body.
struct TVClass_VORE_Interpolation::TRun {
  // Coordinates are already in the run's EPSG, the same system as Extent. This and the other
  // inputs are filled before StartTask, so the body reads them without a lock.
  TGridPoints Points;
  TGIS_Extent Extent;
  qint32 Columns = 0, Rows = 0, EPSG = 0;
  double Exponent = 3;
  TEGIS_InterpolationType Method = eit_IDW;
  TEGIS_InterpolationSemivariance Semivariance = sv_PowerLaw;
  // Atomic because DoCancel sets it while the task body may be reading it.
  std::atomic<bool> Cancelled{false};
  QString Folder;
  // Stays empty unless the body has written a grid; the finishing step takes that as the sign
  // whether there is something to show or to delete.
  QString GridPath;
  QString Error;
  // Both stay 0 if each cell is kNoData.
  float Min = 0, Max = 0;
};

// Static and fed only from the run, so the calculation touches neither the generator nor the
// viewer while the main thread uses them.
std::vector<float> TVClass_VORE_Interpolation::RunInterpolator(const TRun& ARun) {
  const TGridPoints& p = ARun.Points;
  switch (ARun.Method) {
    case eit_IDW:
      return InterpolateIDW(p.X, p.Y, p.Z, ARun.Exponent, ARun.Extent, ARun.Columns, ARun.Rows);
    case eit_Kriging: {
      // The model is fitted to the whole point set, while each cell is then estimated from its
      // nearest kKrigingNeighbours points only.
      const TVariogramModel variogram = FitVariogram(ARun.Semivariance, EmpiricalVariogram(p), p);
      return InterpolateKriging(p, variogram, kKrigingNeighbours, ARun.Extent, ARun.Columns, ARun.Rows,
                                &ARun.Cancelled);
    }
    case eit_Spline:
      return InterpolateSpline(p, ARun.Extent, ARun.Columns, ARun.Rows, &ARun.Cancelled);
    case eit_HeatMap: {
      // The radius is no user setting: it is half of an estimate made from the spread of the
      // points, the work extent and the grid size.
      const double radius = EstimateHeatmapRadius(PointExtent(p), ARun.Extent, ARun.Columns, ARun.Rows) / 2;
      return InterpolateHeatmap(p, radius, ARun.Extent, ARun.Columns, ARun.Rows, &ARun.Cancelled);
    }
  }
  // InterpolationType casts a stored byte unchecked, so a value above 3 ends up here. The task
  // body catches the exception and carries its text in run->Error.
  GISRaise(QStringLiteral("Unknown interpolation method"));
}

void TVClass_VORE_Interpolation::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  if (InitProperty<TV_PropertyByte>(2)) SetInterpolationType(eit_IDW);
  InitVardokClass<TVClass_VORE_GeneratorWorkExtent>(3);
  InitVardokClass<TVClass_VORE_InterpolIDW>(4);
  InitVardokClass<TVClass_VORE_InterpolKriging>(5);
  InitVardokClass<TVClass_VORE_InterpolSpline>(6);
  InitVardokClass<TVClass_VORE_InterpolHeatMap>(7);
}

QString TVClass_VORE_Interpolation::GetUserClassName() const { return GetMsgText(4951); }

// Splines and the heat map have no settings of their own to show, so they get only the work extent
// node. The set of nodes therefore depends on the interpolation type.
void TVClass_VORE_Interpolation::TreeViewUI_CreateChildNodes() {
  if (InterpolationType() == eit_IDW) TreeViewUI_AddChildClass(GetVORE_InterpolIDW());
  if (InterpolationType() == eit_Kriging) TreeViewUI_AddChildClass(GetVORE_InterpolKriging());
  TreeViewUI_AddChildClass(GetVORE_GeneratorWorkExtent());
}

// Like the two getters below, answers null if the child is missing or of another class; callers
// test for that and fall back to a default.
TVClass_VORE_GeneratorWorkExtent* TVClass_VORE_Interpolation::GetVORE_GeneratorWorkExtent() const {
  return dynamic_cast<TVClass_VORE_GeneratorWorkExtent*>(FindChildObject(3));
}
TVClass_VORE_InterpolIDW* TVClass_VORE_Interpolation::GetVORE_InterpolIDW() const {
  return dynamic_cast<TVClass_VORE_InterpolIDW*>(FindChildObject(4));
}
TVClass_VORE_InterpolKriging* TVClass_VORE_Interpolation::GetVORE_InterpolKriging() const {
  return dynamic_cast<TVClass_VORE_InterpolKriging*>(FindChildObject(5));
}

// Appends to the list without clearing it, and leaves it untouched if there is no map or no active
// vector layer.
void TVClass_VORE_Interpolation::GetPossibleFields(QStringList& AFieldList) const {
  if (!ParentMap) return;
  TVClass_VORE_LayerElementarVector* active = ParentMap->ActiveVardokLayerVector();
  if (!active) return;
  QList<TLayerFieldName> names;
  active->GetNumericFieldNames(names, lo_TatukField);
  for (const TLayerFieldName& name : names) AFieldList.append(name.Name);
}

// Not a plain getter: it sets FExtentInitialized, so for the current view the first call can
// answer the extent of the source and later calls answer what the viewer shows. Source extents are
// projected into the preview's coordinate system.
TGIS_Extent TVClass_VORE_Interpolation::GetExtentToUse() {
  TGIS_Extent extent;
  const TVClass_VORE_GeneratorWorkExtent* work = GetVORE_GeneratorWorkExtent();
  switch (work ? work->BorderType() : wet_currentView) {
    case wet_wholeMap:
      extent = ParentMap ? ParentMap->ProjectedExtent() : TGIS_Extent{};
      break;
    case wet_currentView:
      // Before the first call the viewer has not yet been moved to the data, so the source copy
      // decides, and without a copy the source layer itself.
      if (FExtentInitialized && PreviewGIS)
        extent = PreviewGIS->VisibleExtent();
      else if (auto* src = dynamic_cast<TGIS_LayerVector*>(PreviewLayer(kSrcLayer)))
        extent = TGIS_Transformations::Extent(src->EPSG(), PreviewGIS->EPSG(), src->Extent());
      else if (FSourceLayer)
        extent = TGIS_Transformations::Extent(FSourceLayer->EPSG(), PreviewGIS ? PreviewGIS->EPSG() : 0,
                                              FSourceLayer->Extent());
      break;
    case wet_inputExtent:
      if (auto* src = dynamic_cast<TGIS_LayerVector*>(PreviewLayer(kSrcLayer)))
        extent = TGIS_Transformations::Extent(src->EPSG(), PreviewGIS->EPSG(), src->Extent());
      break;
    // Catches a stored byte outside the enum and treats it as the visible extent.
    default:
      if (PreviewGIS) extent = PreviewGIS->VisibleExtent();
  }
  FExtentInitialized = true;
  return extent;
}

// FSourceLayer is a borrowed pointer, and a null argument leaves the former one in place. The
// mouse handlers capture this, so the generator must live as long as they can be called.
void TVClass_VORE_Interpolation::MapPreview_InitByLayer(TVClass_VORE_LayerElementar* ASourceLayer) {
  inherited::MapPreview_InitByLayer(ASourceLayer);
  if (ASourceLayer) FSourceLayer = ASourceLayer->AsVectorLayer();
  SetPreviewMouseHandlers([this](auto AButton, const QPoint& APixel) { Handle_MouseDown(AButton, APixel); },
                          [this](auto AButton, const QPoint& APixel) { Handle_MouseUp(AButton, APixel); });
}

void TVClass_VORE_Interpolation::MapPreview_UpdateSources() {
  if (!PreviewGIS || !FSourceLayer) return;
  // Must come before GetExtentToUse, which looks for this copy by its name. FObjectCount, handed
  // over here, is the number CanExecuteHint holds against kMaxObjects.
  MapPreview_AddVectorLayerCopy(*FSourceLayer, kSrcLayer, NumericFieldName(), FObjectCount);
  PreviewGIS->SetVisibleExtent(GetExtentToUse());
  PreviewGIS->InvalidateTopmost();
  if (OnUpdateUIControls) OnUpdateUIControls(this);
}

// An empty answer means that nothing stands in the way. The heat map skips the field checks
// because it can weigh points alike, but the object limit applies to it too.
QString TVClass_VORE_Interpolation::CanExecuteHint() {
  if (InterpolationType() != eit_HeatMap) {
    if (NumericFieldName().isEmpty()) return GetMsgText(10295);
    auto* src = dynamic_cast<TGIS_LayerVector*>(PreviewLayer(kSrcLayer));
    if (!src) return QString();
    if (src->FindField(NumericFieldName()) < 0) return GetMsgTextFmt(8472, {NumericFieldName()});
  }
  // The limit itself is allowed: 10000 objects pass, 10001 give the message.
  if (FObjectCount > kMaxObjects) return GetMsgTextFmt(10310, {QString::number(kMaxObjects)});
  return QString();
}

// Collects everything the calculation needs on the calling thread and then hands it to a task.
// Unsuitable input ends the run early: the reason goes into FFinishedMessage, the running state is
// reset, and only then is OnDone called, so that the receiver sees a finished generator.
void TVClass_VORE_Interpolation::Execute() {
  if (!PreviewGIS) return;
  SetRunning(true);
  FFinishedMessage.clear();
  auto run = std::make_shared<TRun>();
  run->Extent = GetExtentToUse();
  run->EPSG = PreviewGIS->EPSG();
  run->Method = InterpolationType();
  run->Exponent = GetVORE_InterpolIDW() ? GetVORE_InterpolIDW()->Exponent() : 3.0;
  run->Semivariance = GetVORE_InterpolKriging() ? GetVORE_InterpolKriging()->Semivariance() : sv_PowerLaw;
  // From here until a new grid has been added CanSaveData answers false, so an outdated result
  // cannot be exported in the meantime.
  DeletePreviewLayer(kResultGrid);
  // The comparisons below are written as !(width > 0) rather than width <= 0 so that NaN is turned
  // away too.
  const double width = run->Extent.XMax - run->Extent.XMin;
  const double height = run->Extent.YMax - run->Extent.YMin;
  // Points on one line (or a single point) span no area: no grid can be sized.
  if (!(width > 0) || !(height > 0) || !std::isfinite(height / width)) {
    FFinishedMessage = QStringLiteral("The work extent has no width or height: no grid was built.");
    SetRunning(false);
    if (OnDone) OnDone(this);
    return;
  }
  run->Columns = kGridColumns;
  // Keeps the cells about square. An extent of 2000 by 1000 gives 200 rows; one of 1000 by 1 would
  // round 0.4 down to 0, so one row is the least.
  run->Rows = qMax(1, qint32(std::lround(kGridColumns * (height / width))));
  if (auto* src = dynamic_cast<TGIS_LayerVector*>(PreviewLayer(kSrcLayer))) {
    // The heat map without a field weighs every point alike.
    const bool unweighted = run->Method == eit_HeatMap && NumericFieldName().isEmpty();
    // Goes over all shapes, not just those inside the work extent: points outside it still
    // influence the cells near its edge.
    for (qint32 shape : src->Loop(GISWholeWorld())) {
      double z = 1;
      if (!unweighted) {
        const QVariant value = src->FieldVariant(shape, NumericFieldName());
        bool ok = false;
        z = value.toDouble(&ok);
        // Skips missing values and texts that are no number. The null test is needed as well,
        // because a typed null can convert to 0 with ok set.
        if (!ok || value.isNull()) continue;
      }
      // Lines and areas take part with their centroid, moved into the system of the work extent.
      TGIS_Point p = src->Centroid(shape);
      TGIS_Transformations::Point(src->EPSG(), run->EPSG, p.X, p.Y);
      run->Points.X.push_back(p.X);
      run->Points.Y.push_back(p.Y);
      run->Points.Z.push_back(z);
    }
  }
  // Kriging fits a variogram and the splines a plane at least: fewer places cannot carry them.
  if (run->Method == eit_Kriging || run->Method == eit_Spline) run->Points = MergeCoincidentPoints(run->Points);
  // Counted after merging: five shapes at three different places count as 3, which is enough for
  // splines but not for Kriging.
  const size_t fewest = run->Method == eit_Kriging ? 4 : run->Method == eit_Spline ? 3 : 1;
  if (run->Points.size() < fewest) {
    FFinishedMessage = GetMsgText(10324);
    SetRunning(false);
    if (OnDone) OnDone(this);
    return;
  }
  // The grids stay on disk while the generator lives: preview copies reopen them.
  if (!FGridFolder) FGridFolder = std::make_shared<QTemporaryDir>();
  run->Folder = FGridFolder->path();
  // Kept for DoCancel only. Both lambdas hold their own reference, so a cancelled run stays alive
  // until its task has ended, even after a new Execute has replaced FRun.
  FRun = run;
  StartTask(
      [run]() {
        try {
          const std::vector<float> values = RunInterpolator(*run);
          // A cancelled interpolator may hand back an incomplete grid, so its values must not be
          // used.
          if (run->Cancelled) return;
          bool any = false;
          for (float v : values) {
            // Without this test the no-data value would become the minimum and stretch the colour
            // ramp beyond use.
            if (v == kNoData) continue;
            // The first real value sets both limits, so the initial 0 does not mix in: cells of 5
            // and 2 give Min 2 and Max 5, not 0 and 5.
            run->Min = any ? std::min(run->Min, v) : v;
            run->Max = any ? std::max(run->Max, v) : v;
            any = true;
          }
          // Saves writing a file for nothing. A cancellation that comes later is handled by the
          // finishing step, which removes the file.
          if (run->Cancelled) return;
          run->GridPath = WriteGridFile(run->Folder, values, run->Extent, run->Columns, run->Rows, run->EPSG);
        } catch (const std::exception& e) {
          run->Error = QString::fromUtf8(e.what());
        }
      },
      [this, run]() {
        // DoCancel has already reset the running state, and a newer run may own it by now, so this
        // branch must leave the generator alone.
        if (run->Cancelled) {
          if (!run->GridPath.isEmpty()) QFile::remove(run->GridPath);
          return;  // a cancelled run adds nothing and calls no OnDone
        }
        SetRunning(false);
        FFinishedMessage = run->Error;
        if (!run->GridPath.isEmpty()) {
          auto grid = std::make_unique<TGIS_LayerPixel>();
          grid->Open(run->GridPath);
          grid->Name = kResultGrid;
          grid->Caption = kResultGrid;
          grid->SetEPSG(run->EPSG);
          const double range = double(run->Max) - double(run->Min);
          TGIS_LayerParams& params = grid->ParamsList;
          params.SetBoolean(QStringLiteral("Pixel.GridShadow"), false);
          params.SetColor(QStringLiteral("Pixel.Ramp.StartColor"), kRampStartColor);
          params.SetColor(QStringLiteral("Pixel.Ramp.MiddleColor"), kRampMiddleColor);
          params.SetColor(QStringLiteral("Pixel.Ramp.EndColor"), kRampEndColor);
          params.SetReal(QStringLiteral("Pixel.Ramp.MinValue"), run->Min);
          params.SetReal(QStringLiteral("Pixel.Ramp.MiddleValue"), range / 2);
          params.SetReal(QStringLiteral("Pixel.Ramp.MaxValue"), run->Max);
          // Splits the range into 100 colour steps and 10 legend steps: with values from 20 to 70
          // these are 0.5 and 5.
          params.SetReal(QStringLiteral("Pixel.Ramp.Step"), range / 100);
          params.SetReal(QStringLiteral("Pixel.Ramp.LegendStep"), range / 10);
          // Held to the end of the block, so adding the layer and changing the order count as one
          // change.
          TEGISViewerLock lock(PreviewGIS);
          AddPreviewLayer(std::move(grid));
          // With the two preview layers the grid is drawn under the points.
          if (PreviewGIS->LayerCount() > 1) {
            // The new grid is added last, so the order is source, grid and the swap makes it grid,
            // source. The pointers are collected first because the indices change while layers are
            // removed.
            std::vector<TGISLayer*> order;
            for (qint32 i = 0; i < PreviewGIS->LayerCount(); ++i) order.push_back(PreviewGIS->Layer(i));
            std::swap(order[0], order[1]);
            for (TGISLayer* layer : order) PreviewGIS->Remove(layer);
            for (TGISLayer* layer : order) PreviewGIS->Add(layer);
          }
        }
        // Also called after a failure; FFinishedMessage then holds the error text and no grid has
        // been added.
        if (OnDone) OnDone(this);
      });
}

// Does not wait for the task. Kriging, splines and the heat map get the flag; IDW does not and
// runs to its end, after which its result is dropped. Running turns false at once, and OnDone is
// not called for this run.
void TVClass_VORE_Interpolation::DoCancel() {
  if (FRun && Running()) {
    FRun->Cancelled = true;
    SetRunning(false);
  }
}

bool TVClass_VORE_Interpolation::CanSaveData() { return PreviewLayer(kResultGrid) != nullptr; }

// The extent is worked out anew when saving: with the current view chosen, the part now visible is
// exported, not the one the run was started with.
void TVClass_VORE_Interpolation::SaveData(const QString& AFileName) {
  MapPreview_ExportPixelLayer(AFileName, kResultGrid, GetExtentToUse());
}

QString TVClass_VORE_Interpolation::GetSaveDataDescription() { return GetMsgText(10287) + QStringLiteral("..."); }

void TVClass_VORE_Interpolation::GetSuggestionSaveFileNames(TFileSuggestionList& AList) {
  AList.append(std::make_shared<TFileSuggestion>(QStringLiteral("Interpolation (") + NumericFieldName() + u')',
                                                 GetMsgText(10288)));
}

QString TVClass_VORE_Interpolation::GetSaveConfigExtension() { return GetMsgText(10289); }

QString TVClass_VORE_Interpolation::GetDisplaySettings() { return MapPreview_GetLayerParamsText(kResultGrid); }

void TVClass_VORE_Interpolation::Handle_MouseDown(TMouseButton AButton, const QPoint&) {
  if (!PreviewGIS) return;
  // Stored for each button, because Handle_MouseUp restores the mode without looking at which
  // button was released.
  FOldMode = PreviewGIS->Mode;
  if (AButton == mbRight) PreviewGIS->Mode = gisDrag;
}

void TVClass_VORE_Interpolation::Handle_MouseUp(TMouseButton, const QPoint&) {
  if (PreviewGIS) PreviewGIS->Mode = FOldMode;
}
