// The interpolation methods: IDW against the GDAL gridding program, Kriging against gstat
// given the same variogram and neighbourhood, the variogram fit, thin-plate splines and the
// heat map, each through the generator's run as well.
#include <gdal.h>

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <cmath>

#include "core/messages.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/generators/map/vore_contour_line.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_renderer.h"
#include "map_generators_fixture.h"
#include "support/gui_test_main.h"
#include "support/reference_images.h"

namespace {

// One variogram model with its parameters and the figures expected for it. Gammas runs parallel to
// kKrigLags; Global and Nearest8 hold one value per cell, in the order InterpolateKriging returns
// them.
struct TExpectedKriging {
  TEGIS_InterpolationSemivariance Model;
  double Nugget, PartialSill, Range;
  std::vector<double> Gammas, Global, Nearest8;
};
// One distance class of the empirical variogram. The number of pairs has to match exactly, the two
// averages within a relative 1e-12.
struct TExpectedLag {
  qint64 Pairs;
  double Distance, Gamma;
};
#include "kriging_expected.inc"

// Returns a fresh copy on each call, so a test may overwrite values, as the flat case of the
// variogram fit does with Z.
TGridPoints KrigingPoints() { return {kKrigX, kKrigY, kKrigZ}; }

// Turns the three parallel columns that the interpolation functions take into the
// one-record-per-point form that the generator runs take. X, Y and Z must have the same length.
std::vector<TSample> Samples(const TGridPoints& APoints) {
  std::vector<TSample> result;
  for (size_t i = 0; i < APoints.size(); ++i) result.push_back({APoints.X[i], APoints.Y[i], APoints.Z[i]});
  return result;
}

// All cells of a one-band raster file, top row first.
std::vector<float> ReadGrid(const QString& APath, qint32& AColumns, qint32& ARows) {
  GISPrepareGDAL();
  // The UTF-8 bytes are a temporary that lives until the end of this statement, which is long
  // enough for the open call. If opening fails, both size arguments keep the caller's values, so
  // callers start them at 0.
  GDALDatasetH ds = GDALOpen(APath.toUtf8().constData(), GA_ReadOnly);
  if (!ds) return {};
  AColumns = GDALGetRasterXSize(ds);
  ARows = GDALGetRasterYSize(ds);
  // Each factor is widened before the multiplication, so the product is not formed in 32 bits.
  std::vector<float> values(size_t(AColumns) * size_t(ARows));
  // The buffer has the size of the raster, so nothing is resampled. GDAL converts the cells to
  // float whatever the file stores, which lets a Float64 file be compared with a single-precision
  // one. The two zeros mean tightly packed rows.
  const CPLErr err = GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Read, 0, 0, AColumns, ARows, values.data(), AColumns,
                                  ARows, GDT_Float32, 0, 0);
  GDALClose(ds);
  return err == CE_None ? values : std::vector<float>{};
}

// Fetches a finished run's cells by way of the preview: the layer named ResultGrid gives the path
// and the cells are read back from that file. Without such a layer the result is empty and the
// sizes stay as they were.
std::vector<float> ResultCells(TVardok_GisViewerWnd& APreview, qint32& AColumns, qint32& ARows) {
  auto* grid = dynamic_cast<TGIS_LayerPixel*>(APreview.Get(QStringLiteral("ResultGrid")));
  if (!grid) return {};
  return ReadGrid(grid->Path(), AColumns, ARows);
}

// The tolerance is relative for expected values above 1 and absolute below. With 1e-6, an expected
// 250 may be off by 2.5e-4 and an expected 0.01 by 1e-6, so values near zero do not demand
// impossible precision. A NaN fails the comparison.
void ExpectRelativelyNear(double AActual, double AExpected, double ATolerance, const std::string& AWhat) {
  EXPECT_LE(std::abs(AActual - AExpected), ATolerance * std::max(1.0, std::abs(AExpected)))
      << AWhat << ": " << AActual << " vs " << AExpected;
}

// The enumerator's value is the index, so the names must stay in the order of the enumeration, and
// a further model needs a name here. The text only labels failures.
const char* ModelName(TEGIS_InterpolationSemivariance AModel) {
  static const char* names[] = {"exponential", "Gaussian", "spherical", "circular", "linear", "power law"};
  return names[AModel];
}

using InterpolationMethods = MapGenerators;

// Both programs grid the same points over the same extent with the same number of cells, so the
// results can be compared index by index.
TEST_F(InterpolationMethods, IDWEqualsTheGDALGriddingProgram) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("gdal_grid"));
  if (program.isEmpty()) GTEST_SKIP() << "gdal_grid is not installed";
  const std::vector<TSample> samples = Samples(KrigingPoints());
  RunIDW(samples);
  qint32 columns = 0, rows = 0;
  const std::vector<float> ours = ResultCells(Preview, columns, rows);
  ASSERT_EQ(columns, 400);
  // The width is fixed at 400 cells and the height follows from the shape of the points' extent:
  // 400 * 53.806 / 97.612 = 220.49, rounded to 220.
  ASSERT_EQ(rows, qint32(std::lround(400 * (54.02 - 0.214) / (97.931 - 0.319))));

  const QString csv = Dir.filePath(QStringLiteral("points.csv")), vrt = Dir.filePath(QStringLiteral("points.vrt"));
  const QString tif = Dir.filePath(QStringLiteral("gdal.tif"));
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  QTextStream(&file) << "x,y,z\n";
  // Seventeen significant digits bring each double back unchanged, so the other program starts
  // from identical coordinates. Each temporary stream flushes into the file when its statement
  // ends.
  for (const TSample& s : samples)
    QTextStream(&file) << QString::number(s.X, 'g', 17) << ',' << QString::number(s.Y, 'g', 17) << ','
                       << QString::number(s.Z, 'g', 17) << '\n';
  // Closing writes out what the file object still buffers; the other process must find the
  // complete file.
  file.close();
  QFile vrtFile(vrt);
  ASSERT_TRUE(vrtFile.open(QIODevice::WriteOnly));
  // A CSV file has no geometry of its own. This wrapper builds points from the columns x and y and
  // takes the value to grid from z. The layer name is the one passed with -l below.
  QTextStream(&vrtFile) << "<OGRVRTDataSource><OGRVRTLayer name=\"points\"><SrcDataSource>" << csv
                        << "</SrcDataSource><GeometryType>wkbPoint</GeometryType>"
                           "<GeometryField encoding=\"PointFromColumns\" x=\"x\" y=\"y\" z=\"z\"/>"
                           "</OGRVRTLayer></OGRVRTDataSource>";
  vrtFile.close();
  QProcess gdal;
  // The y range is given from north to south so that row 0 is the top row, as in our grid. Float64
  // output keeps the program from rounding before ReadGrid does.
  gdal.start(program,
             {"-q", "-a", "invdist:power=3:smoothing=0", "-txe", "0.319", "97.931", "-tye", "54.02", "0.214",
              "-outsize", QString::number(columns), QString::number(rows), "-ot", "Float64", "-l", "points", vrt, tif});
  // False when the program could not be started or is still running after a minute; the exit code
  // means something only once it has finished.
  ASSERT_TRUE(gdal.waitForFinished(60000));
  ASSERT_EQ(gdal.exitCode(), 0) << gdal.readAllStandardError().toStdString();
  qint32 gdalColumns = 0, gdalRows = 0;
  const std::vector<float> theirs = ReadGrid(tif, gdalColumns, gdalRows);
  // If the file could not be opened the sizes are still 0, and the test stops here before the loop
  // indexes the second grid.
  ASSERT_EQ(gdalColumns, columns);
  ASSERT_EQ(gdalRows, rows);
  // Our grid keeps single precision: 1e-6 relative is well above its rounding.
  qint32 off = 0;
  // Deviating cells are counted, not reported one by one, since the grid has 400 * 220 = 88000 of
  // them.
  for (size_t i = 0; i < ours.size(); ++i)
    if (std::abs(ours[i] - theirs[i]) > 1e-6 * std::abs(theirs[i])) ++off;
  EXPECT_EQ(off, 0);
}

// At map coordinates (UTM, some 5.7e6 m north) the squared-distance weights keep their
// precision: every cell within 1e-4 of the exact value, for each exponent.
// A site of one kilometre and a sheet of twenty (cells of 5 and 100 m), each with its points
// spread over the extent.
TEST_F(InterpolationMethods, IDWAtUTMCoordinatesEqualsTheExactWeighting) {
  // Size is the edge of the square extent in metres; 200 cells along it give the 5 and 100 m.
  struct TCase {
    double Size;
  };
  for (const TCase& c : {TCase{1000}, TCase{20000}}) {
  // The coordinates below are written for a site of 1000 m and stretched by this factor, so the
  // layout relative to the cells is the same in both cases.
  const double f = c.Size / 1000;
  std::vector<double> x{12.5, 480.25, 230.75, 910.5, 655.0, 90.0, 998.0, 3.5};
  std::vector<double> y{20.0, 110.5, 455.25, 390.0, 705.75, 880.5, 996.25, 990.0};
  std::vector<double> z{12.25, 17.5, 9.75, 21.0, 14.125, 11.5, 33.0, 0.5};
  // And a survey's worth of points: sums over hundreds of weights must keep their precision.
  for (int i = 0; i < 400; ++i) {
    // The remainders scatter the points without a random generator, so a failure repeats exactly.
    // For i = 2, 1234.6 becomes 234.6.
    x.push_back(std::fmod(i * 617.3, 1000.0));
    y.push_back(std::fmod(i * 389.9 + 11, 1000.0));
    z.push_back(10 + std::fmod(i * 7.77, 25.0));
  }
  // Stretching comes before the offset, which must not be scaled: 480.25 becomes 500480.25 on the
  // small site and 509605 on the large one.
  for (double& v : x) v = 500000 + v * f;
  for (double& v : y) v = 5700000 + v * f;
  const TGIS_Extent extent{500000, 5700000, 500000 + c.Size, 5700000 + c.Size};
  const qint32 columns = 200, rows = 200;
  const double cell = c.Size / columns;
  for (double exponent : {1.0, 2.0, 3.0, 4.5}) {
    SCOPED_TRACE(testing::Message() << "size " << c.Size << " exponent " << exponent);
    const std::vector<float> grid = InterpolateIDW(x, y, z, exponent, extent, columns, rows);
    ASSERT_EQ(grid.size(), size_t(columns * rows));
    double worst = 0;
    for (qint32 row = 0; row < rows; ++row)
      for (qint32 column = 0; column < columns; ++column) {
        // Row 0 is the top; cells are evaluated at their centres.
        const double cx = extent.XMin + (column + 0.5) * cell, cy = extent.YMax - (row + 0.5) * cell;
        // The reference sums plainly in double precision and has no branch for a distance of zero.
        // It needs none because no point of this set lies on a cell centre; keep that so when
        // changing the points.
        double num = 0, den = 0;
        for (size_t i = 0; i < x.size(); ++i) {
          const double w = 1 / std::pow(std::hypot(cx - x[i], cy - y[i]), exponent);
          num += w * z[i];
          den += w;
        }
        worst = std::max(worst, std::abs(double(grid[size_t(row * columns + column)]) - num / den));
      }
    // The limit is absolute. Between 32 and 64 neighbouring floats are 3.8e-6 apart, so storing
    // the cells in single precision uses up little of it.
    EXPECT_LE(worst, 1e-4);
  }
  }
}

// The models are built from the table's parameters and not fitted, so a deviation comes from the
// model's formula or the kriging itself. The formula is checked first, at the listed lags, which
// tells the two apart.
TEST_F(InterpolationMethods, KrigingEqualsGstatForEachModel) {
  const TGridPoints points = KrigingPoints();
  const TGIS_Extent extent{0, 0, 100, 60};
  // Without this, a table with missing models would let the loop pass with less checked.
  ASSERT_EQ(kKrigExpected.size(), 6u);
  for (const TExpectedKriging& e : kKrigExpected) {
    const TVariogramModel model{e.Model, e.Nugget, e.PartialSill, e.Range};
    for (size_t i = 0; i < kKrigLags.size(); ++i)
      ExpectRelativelyNear(model.Value(kKrigLags[i]), e.Gammas[i], 1e-12, ModelName(e.Model));
    struct TCase {
      // The upper limit of points used per cell: 1000 is held against the results from all points,
      // 8 against those from the nearest eight.
      qint32 Neighbours;
      const std::vector<double>& Expected;
    };
    for (const TCase& c : {TCase{1000, e.Global}, TCase{8, e.Nearest8}}) {
      const std::vector<float> grid = InterpolateKriging(points, model, c.Neighbours, extent, kKrigColumns, kKrigRows);
      ASSERT_EQ(grid.size(), c.Expected.size());
      for (size_t i = 0; i < grid.size(); ++i)
        ExpectRelativelyNear(
            grid[i], c.Expected[i], 1e-6,
            std::string(ModelName(e.Model)) + " nmax " + std::to_string(c.Neighbours) + " cell " + std::to_string(i));
    }
  }
}

TEST_F(InterpolationMethods, EmpiricalVariogramEqualsGstat) {
  const std::vector<TVariogramLag> lags = EmpiricalVariogram(KrigingPoints());
  ASSERT_EQ(lags.size(), kKrigEmpirical.size());  // the empty first class is left out
  for (size_t i = 0; i < lags.size(); ++i) {
    // A pair sorted into the wrong class changes a count, which shows the cause more directly than
    // a shifted average.
    EXPECT_EQ(lags[i].Pairs, kKrigEmpirical[i].Pairs) << i;
    ExpectRelativelyNear(lags[i].Distance, kKrigEmpirical[i].Distance, 1e-12, "distance");
    ExpectRelativelyNear(lags[i].Gamma, kKrigEmpirical[i].Gamma, 1e-12, "gamma");
  }
}

TEST_F(InterpolationMethods, VariogramFitRecoversTheModelOfItsLags) {
  for (const TExpectedKriging& e : kKrigExpected) {
    const TVariogramModel truth{e.Model, e.Nugget, e.PartialSill, e.Range};
    std::vector<TVariogramLag> lags;
    // Sixteen lags from 2 to 39.5, each lying exactly on the true curve. The equal pair counts
    // give no lag more evidence than another.
    for (double d = 2; d <= 40; d += 2.5) lags.push_back({20, d, truth.Value(d)});
    const TVariogramModel fitted = FitVariogram(e.Model, lags, KrigingPoints());
    EXPECT_EQ(fitted.Model, e.Model);
    // The curves are compared and not the parameters, because different parameters can draw nearly
    // the same curve over this range of distances.
    for (const TVariogramLag& lag : lags)
      ExpectRelativelyNear(fitted.Value(lag.Distance), lag.Gamma, 1e-4, ModelName(e.Model));
  }
  // Values without spread: a usable model that gives the one value everywhere.
  TGridPoints flat = KrigingPoints();
  std::fill(flat.Z.begin(), flat.Z.end(), 7.5);
  for (TEGIS_InterpolationSemivariance m : {sv_Exponential, sv_Linear, sv_PowerLaw}) {
    const TVariogramModel model = FitVariogram(m, EmpiricalVariogram(flat), flat);
    // With neither nugget nor sill every semivariance would be zero and the kriging equations
    // could not be solved, so the fit has to keep a positive sill even for constant values.
    EXPECT_GT(model.PartialSill, 0) << ModelName(m);
    for (float v : InterpolateKriging(flat, model, 24, TGIS_Extent{0, 0, 100, 60}, 5, 3)) EXPECT_NEAR(v, 7.5, 1e-5);
  }
}

// Repeats the generator's work by calling the functions directly: empirical variogram, fit, then
// kriging with the generator's own neighbour limit over the points' extent.
TEST_F(InterpolationMethods, KrigingRunsUseTheChosenModelsFit) {
  const TGridPoints points = KrigingPoints();
  std::vector<float> previous;
  for (TEGIS_InterpolationSemivariance m : {sv_Spherical, sv_PowerLaw}) {
    // Removes the previous model's grid, so a run that delivers nothing cannot be mistaken for a
    // success.
    Preview.Clear();
    TVClass_VORE_Interpolation* kriging = RunInterpolation(Samples(points), eit_Kriging, QStringLiteral("Z"), m);
    EXPECT_TRUE(kriging->GetFinishedMessage().isEmpty()) << kriging->GetFinishedMessage().toStdString();
    qint32 columns = 0, rows = 0;
    const std::vector<float> cells = ResultCells(Preview, columns, rows);
    ASSERT_EQ(columns, 400);
    const TGIS_Extent extent{0.319, 0.214, 97.931, 54.02};
    const TVariogramModel model = FitVariogram(m, EmpiricalVariogram(points), points);
    // Exact equality is intended: the same function on the same input must give the same floats,
    // and a different model, extent or neighbour limit would show up here.
    EXPECT_EQ(cells,
              InterpolateKriging(points, model, TVClass_VORE_Interpolation::kKrigingNeighbours, extent, columns, rows));
    // The first comparison is against an empty vector and holds trivially; the second shows that
    // the chosen model really changes the cells.
    EXPECT_NE(cells, previous);
    previous = cells;
  }
}

// What counts is distinct places, not samples: the cases show kriging refusing three and accepting
// four, and splines refusing two and accepting three.
TEST_F(InterpolationMethods, TooFewPlacesEndTheRunWithAMessage) {
  const std::vector<TSample> three = {{0, 0, 1}, {10, 0, 2}, {0, 10, 3}};
  struct TCase {
    TEGIS_InterpolationType Method;
    std::vector<TSample> Samples;
    // Whether the run should deliver a grid; if not, it should end with the message instead.
    bool Grid;
  };
  const std::vector<TCase> cases = {
      {eit_Kriging, three, false},
      {eit_Kriging, {{0, 0, 1}, {10, 0, 2}, {0, 10, 3}, {0, 10, 5}}, false},  // two values at one place
      {eit_Kriging, {{0, 0, 1}, {10, 0, 2}, {0, 10, 3}, {10, 10, 5}}, true},
      {eit_Spline, {{0, 0, 1}, {10, 10, 2}, {10, 10, 3}}, false},
      {eit_Spline, three, true},
  };
  for (const TCase& c : cases) {
    Preview.Clear();
    TVClass_VORE_Interpolation* run = RunInterpolation(c.Samples, c.Method, QStringLiteral("Z"));
    EXPECT_EQ(run->GetFinishedMessage(), c.Grid ? QString() : GetMsgText(10324)) << c.Samples.size();
    EXPECT_EQ(Preview.Get(QStringLiteral("ResultGrid")) != nullptr, c.Grid) << c.Samples.size();
    EXPECT_FALSE(run->Running());
  }
}

TEST_F(InterpolationMethods, SplinesPassThroughThePointsAndKeepAPlane) {
  // A plane is reproduced everywhere, with one system and with neighbourhoods (1200 points).
  for (qint32 count : {40, 1200}) {
    TGridPoints plane;
    for (qint32 i = 0; i < count; ++i) {
      plane.X.push_back(std::fmod(i * 37.13, 100.0));
      plane.Y.push_back(std::fmod(i * 11.71, 60.0));
      plane.Z.push_back(5 + 0.2 * plane.X.back() - 0.3 * plane.Y.back());
    }
    const std::vector<float> grid = InterpolateSpline(plane, TGIS_Extent{0, 0, 100, 60}, 20, 12);
    // The expected value is the plane at the cell's centre. Cells are 5 by 5 and row 0 is the top,
    // so the first centre is (2.5, 57.5) and its value 5 + 0.5 - 17.25 = -11.75.
    for (qint32 row = 0; row < 12; ++row)
      for (qint32 col = 0; col < 20; ++col)
        EXPECT_NEAR(grid[size_t(row) * 20 + col], 5 + 0.2 * (col * 5 + 2.5) - 0.3 * (60 - (row * 5 + 2.5)), 1e-4)
            << count;
  }
  // Points at cell centres keep their values; between them the surface bends.
  const TGridPoints points{{2.5, 12.5, 32.5, 47.5, 22.5}, {2.5, 27.5, 7.5, 17.5, 17.5}, {1, 4, -2, 6, 10}};
  const std::vector<float> grid = InterpolateSpline(points, TGIS_Extent{0, 0, 50, 30}, 10, 6);
  for (size_t i = 0; i < points.size(); ++i) {
    // Finds the cell of a point, counting rows from the top: (12.5, 27.5) gives column 2 and row
    // 0, where the value 4 is expected.
    const qint32 col = qint32(points.X[i] / 5), row = qint32((30 - points.Y[i]) / 5);
    EXPECT_NEAR(grid[size_t(row) * 10 + col], points.Z[i], 1e-4) << i;
  }
  // Points on one line carry no surface.
  EXPECT_THROW(InterpolateSpline({{0, 1, 2, 3}, {0, 1, 2, 3}, {1, 2, 3, 4}}, TGIS_Extent{0, 0, 3, 3}, 4, 4),
               std::exception);
  Preview.Clear();
  // Three distinct places are enough in number but lie on one line. The run has to end with a
  // message and without a grid, and must not let the exception out.
  TVClass_VORE_Interpolation* run = RunInterpolation({{0, 0, 1}, {5, 5, 2}, {10, 10, 3}}, eit_Spline, "Z");
  EXPECT_FALSE(run->GetFinishedMessage().isEmpty());
  EXPECT_EQ(Preview.Get(QStringLiteral("ResultGrid")), nullptr);
}

TEST_F(InterpolationMethods, HeatMapSumsGaussiansOfTheWeights) {
  // One point at a cell centre: its weight there, falling as a Gaussian, nothing past the radius.
  const std::vector<float> one = InterpolateHeatmap({{25}, {15}, {4}}, 9, TGIS_Extent{0, 0, 50, 30}, 10, 6);
  // A third of the radius of 9 passed above.
  const double sigma = 3;
  for (qint32 row = 0; row < 6; ++row)
    for (qint32 col = 0; col < 10; ++col) {
      const double d = std::hypot(col * 5 + 2.5 - 25, 30 - (row * 5 + 2.5) - 15);
      // The four centres nearest the point are 3.54 away and expect 4 * exp(-12.5 / 18) = 1.997.
      // At the radius the curve would still be at 0.044, so the cut to zero is a small step.
      const double expected = d < 9 ? 4 * std::exp(-d * d / (2 * sigma * sigma)) : 0;
      EXPECT_NEAR(one[size_t(row) * 10 + col], expected, 1e-6) << col << " " << row;
    }
  // Here the cells are fine, and 5 is a tenth of the extent's diagonal of 50. In the next line a
  // tenth of the small extent's diagonal would be 0.5, far below the cells of 60 by 80; the 200
  // expected there is twice their diagonal.
  EXPECT_DOUBLE_EQ(EstimateHeatmapRadius(TGIS_Extent{0, 0, 30, 40}, TGIS_Extent{0, 0, 30, 40}, 400, 533), 5);
  EXPECT_DOUBLE_EQ(EstimateHeatmapRadius(TGIS_Extent{0, 0, 3, 4}, TGIS_Extent{0, 0, 300, 400}, 5, 5), 200);

  // Through the generator: without a field every point weighs 1, with a field its value.
  std::vector<TSample> wells = kWells;
  // With the same value at each well, the run with the field must be the run without it times two,
  // cell by cell.
  for (TSample& s : wells) s.Z = 2;
  std::vector<float> weighed[2];
  for (qint32 i = 0; i < 2; ++i) {
    Preview.Clear();
    TVClass_VORE_Interpolation* heat = RunInterpolation(wells, eit_HeatMap, i == 0 ? QString() : QStringLiteral("Z"));
    EXPECT_TRUE(heat->GetFinishedMessage().isEmpty()) << heat->GetFinishedMessage().toStdString();
    qint32 columns = 0, rows = 0;
    weighed[i] = ResultCells(Preview, columns, rows);
    EXPECT_EQ(columns, 400);
    EXPECT_EQ(rows, 200);
  }
  ASSERT_EQ(weighed[0].size(), weighed[1].size());
  ASSERT_FALSE(weighed[0].empty());
  const float peak = *std::max_element(weighed[0].begin(), weighed[0].end());
  EXPECT_NEAR(peak, 1, 0.01);  // the radius keeps the wells apart
  // Doubling a float is exact, so the comparison leaves room only for rounding inside the two
  // runs.
  for (size_t i = 0; i < weighed[0].size(); ++i) EXPECT_FLOAT_EQ(weighed[1][i], 2 * weighed[0][i]);
}

TEST_F(InterpolationMethods, TheIDWGridDrawsInItsRampUnderLabelledContours) {
  RunIDW(kWells);
  const QString file = Dir.filePath(QStringLiteral("grid.tif"));
  Generators.front()->SaveData(file);
  auto* element = static_cast<TVClass_VORE_LayerElementar*>(
      Map->VORE_Layers()->AddClassToCollection(TVClass_VORE_LayerElementar::StaticClass()));
  auto pixel = std::make_unique<TGIS_LayerPixel>();
  pixel->Open(file);
  element->SetTatukLayer(std::move(pixel));
  // The contour lines come from a preview of their own and are drawn over the grid's.
  TVardok_GisViewerWnd contourPreview;
  contourPreview.SetSize(400, 200);
  // Declared after its preview and therefore destroyed before it, so the raw pointer set below
  // stays valid for the generator's whole life.
  std::unique_ptr<TVClass_VORE_ContourLine> contour = TVClass_VORE_ContourLine::CreateRoot();
  contour->PreviewGIS = &contourPreview;
  contour->MapPreview_InitByLayer(element);
  // Levels are multiples of 5 counted from 0, so labels without decimals still state them exactly.
  contour->SetBase(0);
  contour->SetInterval(5);
  contour->SetDecimals(0);
  contour->MapPreview_UpdateSources();
  contour->Execute();
  // The lines are looked up in the preview only after the run has ended.
  ASSERT_TRUE(WaitForGenerator(*contour, 20000));
  auto* lines = dynamic_cast<TGIS_LayerVector*>(contourPreview.Get(QStringLiteral("ContourLines")));
  ASSERT_NE(lines, nullptr);
  // The callback captures local objects by reference, while Preview belongs to the fixture and
  // outlives them. It is therefore removed right after rendering.
  Preview.OnPaintExtra = [&](QPainter& APainter, const TGIS_Extent& AExtent, const QSize& ASize) {
    GISDrawLayer(APainter, *lines, TGISRenderContext{AExtent, ASize, Preview.EPSG()});
  };
  QImage image;
  ASSERT_TRUE(Preview.RenderExtent(image, TGIS_Extent{0, 0, 100, 50}));
  Preview.OnPaintExtra = nullptr;
  // The pixel positions read below are valid only in an image of this size, 4 pixels per map unit.
  ASSERT_EQ(image.size(), QSize(400, 200));
  // The ramp runs from transparent blue at the smallest value to opaque red at the largest:
  // near the well of 10 the white background shows, near the well of 40 red.
  const QRgb low = image.pixel(14, 186), high = image.pixel(386, 14);
  EXPECT_GT(qRed(low), 200);
  EXPECT_GT(qGreen(low), 200);
  EXPECT_GT(qRed(high), 200);
  EXPECT_LT(qGreen(high), 60);
  EXPECT_LT(qBlue(high), 60);
  // The colour checks look at two pixels only; the contours, their labels and the rest of the ramp
  // are covered by this comparison.
  EXPECT_TRUE(MatchesReference(image, "map_interpolation_idw_contours", 0.003, 24));
}

}  // namespace

// Labels need fonts, which need a graphical application (offscreen).
int main(int argc, char** argv) { return RunGuiTests(argc, argv); }
