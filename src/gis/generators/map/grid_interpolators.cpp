/*
 * Turns scattered points into a grid of float values by Kriging, by a thin plate spline or by
 * summing a heatmap. For Kriging the steps build on each other: MergeCoincidentPoints removes
 * duplicates, EmpiricalVariogram measures how values differ with distance, FitVariogram fits a
 * model to that, and InterpolateKriging uses the model. Kriging and spline share
 * EvaluateByNeighbourhoods, which walks the cells and asks for a new equation system when the set
 * of nearest points changes. Grids are stored row by row from the top, with values taken at cell
 * centres; a cancelled run answers an empty vector.
 */
#include "gis/generators/map/grid_interpolators.h"

#include <Eigen/Dense>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

constexpr qint32 kLagClasses = 15;
// Up to and including this many points one system covers them all. Beyond it each cell uses its
// nearest kSplineNeighbours points, since the work of a dense solve grows with the cube of the
// point count.
constexpr qint32 kGlobalSplineLimit = 1000;
constexpr qint32 kSplineNeighbours = 32;

// A null pointer means that the run cannot be cancelled.
bool IsCancelled(const std::atomic<bool>* ACancel) { return ACancel && ACancel->load(); }

// Points sorted into square buckets of about two points each, for nearest-point searches.
class TNeighbourGrid {
 public:
  // Needs at least one point, as the extremes are dereferenced. The points are held by reference
  // and must outlive the object.
  explicit TNeighbourGrid(const TGridPoints& APoints) : FPoints(APoints) {
    const auto [xMin, xMax] = std::minmax_element(APoints.X.begin(), APoints.X.end());
    const auto [yMin, yMax] = std::minmax_element(APoints.Y.begin(), APoints.Y.end());
    FX0 = *xMin;
    FY0 = *yMin;
    const double w = *xMax - *xMin, h = *yMax - *yMin, n = double(APoints.size());
    // For 100 points over 100 by 50 the first term gives a width of 10. The second takes over when
    // the points lie nearly on a horizontal or vertical line and the area goes to 0: 100 points
    // along a length of 100 give 2. The last keeps the width above 0 when all points share one
    // place.
    FSize = std::max({std::sqrt(w * h * 2 / n), std::max(w, h) * 2 / n, 1e-12});
    // The extra bucket takes the points on the far edge: 100 / 10 is bucket 10, so 11 are needed.
    FNX = qint32(w / FSize) + 1;
    FNY = qint32(h / FSize) + 1;
    FBuckets.resize(size_t(FNX) * size_t(FNY));
    for (size_t i = 0; i < APoints.size(); ++i)
      FBuckets[size_t(BucketY(APoints.Y[i])) * FNX + BucketX(APoints.X[i])].push_back(qint32(i));
  }

  // The AK nearest points of (AX, AY), sorted by index.
  void Nearest(double AX, double AY, qint32 AK, std::vector<qint32>& AResult) {
    // The buffer is a member to reuse its memory between cells, so one object must not serve
    // several threads at once.
    FCandidates.clear();
    const qint32 cx = BucketX(AX), cy = BucketY(AY);
    // Searches square rings of buckets around the centre's bucket, growing until no unvisited
    // point can be nearer. A centre outside the points is clamped to an edge bucket; its true
    // distances are then larger still, so the stop rule holds.
    for (qint32 r = 0;; ++r) {
      for (qint32 by = cy - r; by <= cy + r; ++by) {
        if (by < 0 || by >= FNY) continue;
        const bool edgeRow = by == cy - r || by == cy + r;
        // Top and bottom rows of a ring are walked in full, the rows between them only at both
        // ends. Ring 1 thus visits 3 + 2 + 3 = 8 buckets and none twice.
        for (qint32 bx = cx - r; bx <= cx + r; bx += (edgeRow || r == 0) ? 1 : 2 * r) {
          if (bx < 0 || bx >= FNX) continue;
          for (qint32 i : FBuckets[size_t(by) * FNX + bx]) {
            const double dx = FPoints.X[i] - AX, dy = FPoints.Y[i] - AY;
            FCandidates.push_back({dx * dx + dy * dy, i});
          }
        }
      }
      // Points of the next ring lie at least r bucket widths away.
      const bool beyond = r > FNX && r > FNY;
      if (qint32(FCandidates.size()) >= AK) {
        // Moves the AK nearest candidates to the front, the farthest of them at position AK - 1.
        // With a bucket width of 10 and r = 1, a squared distance of 64 there ends the search,
        // while 144 asks for another ring.
        std::nth_element(FCandidates.begin(), FCandidates.begin() + (AK - 1), FCandidates.end());
        const double reach = double(r) * FSize;
        if (beyond || FCandidates[AK - 1].first <= reach * reach) break;
      } else if (beyond) {
        break;
      }
    }
    AResult.clear();
    for (qint32 i = 0; i < AK && i < qint32(FCandidates.size()); ++i) AResult.push_back(FCandidates[i].second);
    // A fixed order lets EvaluateByNeighbourhoods recognise an unchanged neighbourhood by
    // comparing the two lists.
    std::sort(AResult.begin(), AResult.end());
  }

 private:
  // Clamped because cell centres may lie outside the extent of the points.
  qint32 BucketX(double AX) const { return std::clamp(qint32(std::floor((AX - FX0) / FSize)), 0, FNX - 1); }
  qint32 BucketY(double AY) const { return std::clamp(qint32(std::floor((AY - FY0) / FSize)), 0, FNY - 1); }

  const TGridPoints& FPoints;
  double FX0 = 0, FY0 = 0, FSize = 1;
  qint32 FNX = 1, FNY = 1;
  std::vector<std::vector<qint32>> FBuckets;
  std::vector<std::pair<double, qint32>> FCandidates;
};

// Evaluates each cell centre from a neighbourhood of the AK nearest points (all points when
// there are not more): AFactor prepares the system of a neighbourhood, called again only
// when the neighbourhood changes; AValue answers the cell's value from it.
template <typename TFactor, typename TValue>
std::vector<float> EvaluateByNeighbourhoods(const TGridPoints& APoints, qint32 AK, const TGIS_Extent& AExtent,
                                            qint32 AColumns, qint32 ARows, const std::atomic<bool>* ACancel,
                                            TFactor AFactor, TValue AValue) {
  // Negative sizes count as 0. Without points the grid of zeros is answered, which differs from
  // the empty vector of a cancelled run.
  std::vector<float> grid(size_t(std::max(AColumns, 0)) * size_t(std::max(ARows, 0)), 0.0f);
  if (APoints.size() == 0 || grid.empty()) return grid;
  // AK must be at least 1; Nearest forms a position from AK - 1.
  const qint32 k = std::min<qint32>(AK, qint32(APoints.size()));
  const bool global = k == qint32(APoints.size());
  TNeighbourGrid search(APoints);
  std::vector<qint32> neighbours, factored;
  // With all points in use the list never changes, so AFactor runs once, at the first cell.
  if (global)
    for (qint32 i = 0; i < k; ++i) neighbours.push_back(i);
  const double dx = (AExtent.XMax - AExtent.XMin) / AColumns, dy = (AExtent.YMax - AExtent.YMin) / ARows;
  for (qint32 row = 0; row < ARows; ++row) {
    if (IsCancelled(ACancel)) return {};
    // Row 0 is at the top: from 0 to 100 with 10 rows, row 0 lies at 95 and row 9 at 5.
    const double y = AExtent.YMax - (row + 0.5) * dy;
    for (qint32 col = 0; col < AColumns; ++col) {
      const double x = AExtent.XMin + (col + 0.5) * dx;
      if (!global) search.Nearest(x, y, k, neighbours);
      // The list of the last system starts empty, so the first cell always prepares one.
      // Neighbouring cells often share their nearest points and then skip this costly step.
      if (neighbours != factored) {
        AFactor(neighbours);
        factored = neighbours;
      }
      grid[size_t(row) * AColumns + col] = float(AValue(x, y, neighbours));
    }
  }
  return grid;
}

// The curve without nugget and sill. For the bounded models ARange scales the distance: the
// spherical one gives 0.6875 at half the range and 1 from the range on, the exponential one about
// 0.63 at the range. The linear model ignores ARange, and the power model uses it as the exponent.
double Shape(TEGIS_InterpolationSemivariance AModel, double AH, double ARange) {
  const double t = ARange > 0 ? AH / ARange : 0;
  switch (AModel) {
    case sv_Exponential:
      return 1 - std::exp(-t);
    case sv_Gaussian:
      return 1 - std::exp(-t * t);
    case sv_Spherical:
      return t < 1 ? 1.5 * t - 0.5 * t * t * t : 1;
    case sv_Circular:
      return t < 1 ? 1 - 2 / std::numbers::pi * (std::acos(t) - t * std::sqrt(1 - t * t)) : 1;
    case sv_Linear:
      return AH;
    case sv_PowerLaw:
      return std::pow(AH, ARange);
  }
  return 0;
}

struct TFitResult {
  // The infinite loss marks a result for which no fit was found; any finite loss beats it.
  double Nugget = 0, Sill = 0, Loss = std::numeric_limits<double>::infinity();
};

// Nugget and partial sill, both not negative, that fit the lags best for one range.
TFitResult FitLinearPart(TEGIS_InterpolationSemivariance AModel, double ARange,
                         const std::vector<TVariogramLag>& ALags) {
  // With the range fixed, the model is linear in nugget and sill, so these weighted sums are
  // enough to solve for both directly.
  double sw = 0, sf = 0, sff = 0, sg = 0, sfg = 0;
  std::vector<double> w(ALags.size()), f(ALags.size());
  for (size_t i = 0; i < ALags.size(); ++i) {
    const TVariogramLag& lag = ALags[i];
    // Classes with many pairs and short distances weigh most, as the values near a cell matter
    // most in Kriging.
    w[i] = double(lag.Pairs) / std::max(lag.Distance * lag.Distance, 1e-300);
    f[i] = Shape(AModel, lag.Distance, ARange);
    sw += w[i];
    sf += w[i] * f[i];
    sff += w[i] * f[i] * f[i];
    sg += w[i] * lag.Gamma;
    sfg += w[i] * f[i] * lag.Gamma;
  }
  auto loss = [&](double nugget, double sill) {
    double sum = 0;
    for (size_t i = 0; i < ALags.size(); ++i) {
      const double e = ALags[i].Gamma - nugget - sill * f[i];
      sum += w[i] * e * e;
    }
    return sum;
  };
  TFitResult best;
  auto consider = [&](double nugget, double sill) {
    // Written as negated comparisons so that NaN is refused along with negative values.
    if (!(nugget >= 0) || !(sill >= 0) || !std::isfinite(nugget) || !std::isfinite(sill)) return;
    const double l = loss(nugget, sill);
    if (l < best.Loss) best = {nugget, sill, l};
  };
  // The free optimum is tried first, then the best fits with nugget 0 and with sill 0. If the free
  // one is negative, the best allowed pair lies on one of these edges. Example with equal weights,
  // shapes 0.5 and 1, gammas 1 and 3: the free fit has nugget -1 and is refused, nugget 0 gives
  // sill 3.5 / 1.25 = 2.8 with loss 0.2, sill 0 gives loss 2, so 2.8 wins.
  const double det = sw * sff - sf * sf;
  // The determinant is 0 when the shape is the same at all lags; nugget and sill cannot be told
  // apart then.
  if (std::abs(det) > 1e-300) consider((sg * sff - sf * sfg) / det, (sw * sfg - sf * sg) / det);
  if (sff > 0) consider(0, sfg / sff);
  if (sw > 0) consider(sg / sw, 0);
  return best;
}

}  // namespace

// Points with exactly equal coordinates become one with their mean value, in order of first
// appearance. Two points in one place would give the Kriging matrix two equal rows and make it
// singular.
TGridPoints MergeCoincidentPoints(const TGridPoints& APoints) {
  TGridPoints result;
  QHash<QPair<double, double>, qint32> places;
  std::vector<qint32> counts;
  for (size_t i = 0; i < APoints.size(); ++i) {
    const QPair<double, double> place(APoints.X[i], APoints.Y[i]);
    auto it = places.find(place);
    if (it == places.end()) {
      places.insert(place, qint32(result.size()));
      result.X.push_back(APoints.X[i]);
      result.Y.push_back(APoints.Y[i]);
      result.Z.push_back(APoints.Z[i]);
      counts.push_back(1);
    } else {
      const qint32 at = it.value();
      // A running mean: 4, 8, 9 go from 4 to 4 + 4 / 2 = 6 and then to 6 + 3 / 3 = 7.
      result.Z[at] += (APoints.Z[i] - result.Z[at]) / ++counts[at];
    }
  }
  return result;
}

double TVariogramModel::Value(double AH) const {
  // The value at distance 0 is 0 even with a nugget, which applies from the first distance above
  // 0. This keeps the diagonal of the Kriging matrix at 0.
  if (AH <= 0) return 0;
  return Nugget + PartialSill * Shape(Model, AH, Range);
}

std::vector<TVariogramLag> EmpiricalVariogram(const TGridPoints& APoints) {
  if (APoints.size() < 2) return {};
  const auto [xMin, xMax] = std::minmax_element(APoints.X.begin(), APoints.X.end());
  const auto [yMin, yMax] = std::minmax_element(APoints.Y.begin(), APoints.Y.end());
  // Pairs farther apart than a third of the extent's diagonal are left out.
  const double cutoff = std::hypot(*xMax - *xMin, *yMax - *yMin) / 3;
  if (!(cutoff > 0)) return {};
  const double width = cutoff / kLagClasses;
  std::vector<qint64> pairs(kLagClasses, 0);
  std::vector<double> distances(kLagClasses, 0), gammas(kLagClasses, 0);
  for (size_t i = 0; i < APoints.size(); ++i)
    for (size_t j = i + 1; j < APoints.size(); ++j) {
      // Every pair is visited once, so the time grows with the square of the point count.
      const double d = std::hypot(APoints.X[i] - APoints.X[j], APoints.Y[i] - APoints.Y[j]);
      // For an extent of 27 by 36 the diagonal is 45, the cutoff 15 and the class width 1: a
      // distance of 3 falls into class 2, one of 3.2 into class 3. Distance 0 would give -1 and is
      // clamped to class 0.
      if (d > cutoff) continue;
      // Classes are closed above: a pair at a boundary belongs to the lower one.
      const qint32 c = std::clamp(qint32(std::ceil(d / width)) - 1, 0, kLagClasses - 1);
      const double dz = APoints.Z[i] - APoints.Z[j];
      ++pairs[c];
      distances[c] += d;
      gammas[c] += dz * dz / 2;
    }
  std::vector<TVariogramLag> lags;
  // Classes without pairs are dropped, so fewer than 15 lags may come back. Each lag carries the
  // mean distance of its pairs, not the middle of its class.
  for (qint32 c = 0; c < kLagClasses; ++c)
    if (pairs[c] > 0) lags.push_back({pairs[c], distances[c] / pairs[c], gammas[c] / pairs[c]});
  return lags;
}

TVariogramModel FitVariogram(TEGIS_InterpolationSemivariance AModel, const std::vector<TVariogramLag>& ALags,
                             const TGridPoints& APoints) {
  TVariogramModel model;
  model.Model = AModel;
  double maxLag = 0;
  bool spread = false;
  for (const TVariogramLag& lag : ALags) {
    maxLag = std::max(maxLag, lag.Distance);
    spread = spread || lag.Gamma > 0;
  }
  double mean = 0, variance = 0;
  for (double z : APoints.Z) mean += z / double(APoints.size());
  for (double z : APoints.Z) variance += (z - mean) * (z - mean) / double(std::max<size_t>(APoints.size() - 1, 1));
  // Equal values have no variance; 1 stands in so that the fallback model still has a sill above
  // 0.
  if (!(variance > 0)) variance = 1;
  if (!(maxLag > 0)) maxLag = 1;
  TFitResult best;
  // Two lags are the least that can separate nugget from sill, and with all gammas at 0 there is
  // no rise to fit.
  if (ALags.size() >= 2 && spread) {
    double lower = 0, upper = 0;
    switch (AModel) {
      case sv_Linear:
        // The linear shape has no range to search. Both bounds stay 0, which skips the search
        // below.
        best = FitLinearPart(AModel, 0, ALags);
        model.Range = 0;
        break;
      case sv_PowerLaw:
        // The exponent is kept below 2, the limit for a valid power variogram.
        lower = 0.05;
        upper = 1.95;
        break;
      default:
        lower = maxLag / 50;
        upper = maxLag * 3;
    }
    if (upper > lower) {
      const bool logarithmic = AModel != sv_PowerLaw;
      auto at = [&](double u) {
        // Maps u from 0 to 1 onto the bounds. Ranges are spaced by equal factors: with a largest
        // lag of 100 they run from 2 to 300 and u = 0.5 gives about 24.5. Exponents are spaced
        // evenly, so 0.5 gives 1.
        return logarithmic ? lower * std::pow(upper / lower, u) : lower + (upper - lower) * u;
      };
      constexpr qint32 steps = 80;
      qint32 bestStep = 0;
      // The loss may have several minima, so 81 evenly spaced values of u are tried before
      // refining around the best one.
      for (qint32 s = 0; s <= steps; ++s) {
        const TFitResult fit = FitLinearPart(AModel, at(double(s) / steps), ALags);
        if (fit.Loss < best.Loss) {
          best = fit;
          bestStep = s;
          model.Range = at(double(s) / steps);
        }
      }
      // Golden sections between the neighbours of the best step.
      double a = double(std::max(bestStep - 1, 0)) / steps, b = double(std::min(bestStep + 1, steps)) / steps;
      const double g = (std::sqrt(5.0) - 1) / 2;
      for (qint32 i = 0; i < 60; ++i) {
        // Each round keeps about 0.618 of the interval, on the side of the smaller loss. The best
        // fit is replaced only by a better one, so refining cannot worsen the result of the steps.
        const double u1 = b - g * (b - a), u2 = a + g * (b - a);
        const TFitResult f1 = FitLinearPart(AModel, at(u1), ALags), f2 = FitLinearPart(AModel, at(u2), ALags);
        if (f1.Loss < f2.Loss)
          b = u2;
        else
          a = u1;
        const TFitResult& better = f1.Loss < f2.Loss ? f1 : f2;
        if (better.Loss < best.Loss) {
          best = better;
          model.Range = at(f1.Loss < f2.Loss ? u1 : u2);
        }
      }
    }
  }
  // A fit that is all nugget has sill 0 and also goes to the fallback, which sets the range anew.
  if (std::isfinite(best.Loss) && best.Sill > 0) {
    model.Nugget = best.Nugget;
    model.PartialSill = best.Sill;
  } else {
    // Nothing to fit: the variance reached over the lag range.
    model.Nugget = 0;
    model.Range = AModel == sv_PowerLaw ? 1 : (AModel == sv_Linear ? 0 : maxLag);
    // For the two unbounded models the sill is a slope: variance 8 and largest lag 4 give 2, which
    // reaches 8 at distance 4.
    model.PartialSill = (AModel == sv_Linear || AModel == sv_PowerLaw) ? variance / maxLag : variance;
  }
  // A Gaussian model without nugget makes the Kriging systems of close points singular.
  if (AModel == sv_Gaussian) model.Nugget = std::max(model.Nugget, 1e-6 * (model.Nugget + model.PartialSill));
  return model;
}

std::vector<float> InterpolateKriging(const TGridPoints& APoints, const TVariogramModel& AVariogram,
                                      qint32 AMaxNeighbours, const TGIS_Extent& AExtent, qint32 AColumns, qint32 ARows,
                                      const std::atomic<bool>* ACancel) {
  // The decomposition and the right side are shared by the two lambdas: value() relies on factor()
  // having run for the same neighbourhood, which EvaluateByNeighbourhoods ensures.
  Eigen::PartialPivLU<Eigen::MatrixXd> lu;
  Eigen::VectorXd rhs;
  auto factor = [&](const std::vector<qint32>& nb) {
    const Eigen::Index m = Eigen::Index(nb.size());
    // One row and column more than points: the ones in them force the weights to add up to 1. A
    // single point thus gets weight 1 and passes its value to every cell.
    Eigen::MatrixXd a(m + 1, m + 1);
    for (Eigen::Index i = 0; i < m; ++i) {
      for (Eigen::Index j = 0; j < m; ++j)
        a(i, j) =
            AVariogram.Value(std::hypot(APoints.X[nb[i]] - APoints.X[nb[j]], APoints.Y[nb[i]] - APoints.Y[nb[j]]));
      a(i, m) = a(m, i) = 1;
    }
    a(m, m) = 0;
    lu.compute(a);
    rhs.resize(m + 1);
  };
  auto value = [&](double x, double y, const std::vector<qint32>& nb) {
    const Eigen::Index m = Eigen::Index(nb.size());
    for (Eigen::Index i = 0; i < m; ++i)
      rhs(i) = AVariogram.Value(std::hypot(APoints.X[nb[i]] - x, APoints.Y[nb[i]] - y));
    rhs(m) = 1;
    const Eigen::VectorXd lambda = lu.solve(rhs);
    double z = 0;
    // Leaves out lambda(m), the multiplier of the sum condition, which is not a weight.
    for (Eigen::Index i = 0; i < m; ++i) z += lambda(i) * APoints.Z[nb[i]];
    return z;
  };
  return EvaluateByNeighbourhoods(APoints, AMaxNeighbours, AExtent, AColumns, ARows, ACancel, factor, value);
}

std::vector<float> InterpolateSpline(const TGridPoints& APoints, const TGIS_Extent& AExtent, qint32 AColumns,
                                     qint32 ARows, const std::atomic<bool>* ACancel) {
  // Coordinates about the centre in units of the larger side keep the systems conditioned;
  // the spline does not change by it (the scale goes into the constant term).
  const auto [xMin, xMax] = std::minmax_element(APoints.X.begin(), APoints.X.end());
  const auto [yMin, yMax] = std::minmax_element(APoints.Y.begin(), APoints.Y.end());
  const double cx = (*xMin + *xMax) / 2, cy = (*yMin + *yMax) / 2;
  // X from 1000 to 1200 and Y from 500 to 600 give a scale of 200, so X runs from -0.5 to 0.5 and
  // Y from -0.25 to 0.25.
  const double scale = std::max({*xMax - *xMin, *yMax - *yMin, 1e-300});
  // Works from the squared distance and so needs no root: r2 = 4 gives 4 ln 4 / 2, the same as 4
  // ln 2. The limit 0 is answered for r2 = 0, where the logarithm has no finite value.
  auto basis = [](double r2) { return r2 > 0 ? r2 * std::log(r2) / 2 : 0.0; };  // r^2 ln r
  Eigen::VectorXd coefficients;
  const bool global = APoints.size() <= size_t(kGlobalSplineLimit);
  auto factor = [&](const std::vector<qint32>& nb) {
    const Eigen::Index m = Eigen::Index(nb.size());
    // Three extra unknowns hold a plane: constant, X and Y terms. The lower right block and the
    // last three right sides must stay 0; they state that the weights do not bend the plane part.
    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(m + 3, m + 3);
    Eigen::VectorXd b = Eigen::VectorXd::Zero(m + 3);
    for (Eigen::Index i = 0; i < m; ++i) {
      const double xi = (APoints.X[nb[i]] - cx) / scale, yi = (APoints.Y[nb[i]] - cy) / scale;
      for (Eigen::Index j = 0; j < m; ++j) {
        const double dx = xi - (APoints.X[nb[j]] - cx) / scale, dy = yi - (APoints.Y[nb[j]] - cy) / scale;
        a(i, j) = basis(dx * dx + dy * dy);
      }
      a(i, m) = a(m, i) = 1;
      a(i, m + 1) = a(m + 1, i) = xi;
      a(i, m + 2) = a(m + 2, i) = yi;
      b(i) = APoints.Z[nb[i]];
    }
    bool solved = true;
    if (global) {
      // The one system decides whether the points span an area.
      Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(a);
      // The rank falls short for points on one line or fewer than three points. Two points in one
      // place lower it as well, and the same exception follows.
      solved = qr.rank() == a.rows();
      coefficients = qr.solve(b);
    } else {
      coefficients = a.partialPivLu().solve(b);
    }
    if (!solved || !coefficients.allFinite())
      throw std::runtime_error("The points lie on one line: no spline can be fitted.");
  };
  auto value = [&](double x, double y, const std::vector<qint32>& nb) {
    const Eigen::Index m = Eigen::Index(nb.size());
    // The cell must go through the same shift and scale as the points, or the coefficients do not
    // fit it.
    const double u = (x - cx) / scale, v = (y - cy) / scale;
    double z = coefficients(m) + coefficients(m + 1) * u + coefficients(m + 2) * v;
    for (Eigen::Index i = 0; i < m; ++i) {
      const double dx = u - (APoints.X[nb[i]] - cx) / scale, dy = v - (APoints.Y[nb[i]] - cy) / scale;
      z += coefficients(i) * basis(dx * dx + dy * dy);
    }
    return z;
  };
  // Has to follow the same flag as factor(): passing all points makes EvaluateByNeighbourhoods
  // build a single system.
  const qint32 k = global ? qint32(APoints.size()) : kSplineNeighbours;
  return EvaluateByNeighbourhoods(APoints, k, AExtent, AColumns, ARows, ACancel, factor, value);
}

double EstimateHeatmapRadius(const TGIS_Extent& ASourceExtent, const TGIS_Extent& AGridExtent, qint32 AColumns,
                             qint32 ARows) {
  // Sizes below 1 count as 1, which avoids a division by 0.
  const double cell = std::hypot((AGridExtent.XMax - AGridExtent.XMin) / std::max(AColumns, 1),
                                 (AGridExtent.YMax - AGridExtent.YMin) / std::max(ARows, 1));
  // A source of 300 by 400 gives 500 / 10 = 50. With cells of 30 by 40 the lower bound is 2 * 50 =
  // 100 and wins, so the radius spans at least two cell diagonals.
  return std::max(std::hypot(ASourceExtent.XMax - ASourceExtent.XMin, ASourceExtent.YMax - ASourceExtent.YMin) / 10,
                  2 * cell);
}

std::vector<float> InterpolateHeatmap(const TGridPoints& APoints, double ARadius, const TGIS_Extent& AExtent,
                                      qint32 AColumns, qint32 ARows, const std::atomic<bool>* ACancel) {
  // Summed in double and narrowed at the end, so that many small shares do not get lost in float
  // rounding.
  std::vector<double> sums(size_t(std::max(AColumns, 0)) * size_t(std::max(ARows, 0)), 0.0);
  if (sums.empty() || !(ARadius > 0)) return std::vector<float>(sums.size(), 0.0f);
  const double dx = (AExtent.XMax - AExtent.XMin) / AColumns, dy = (AExtent.YMax - AExtent.YMin) / ARows;
  // At the radius the weight has fallen to exp(-4.5), about 0.011, so cutting it off there leaves
  // only a small step.
  const double sigma = ARadius / 3;
  for (size_t p = 0; p < APoints.size(); ++p) {
    if (IsCancelled(ACancel)) return {};
    const double px = APoints.X[p], py = APoints.Y[p];
    // The window is a generous box around the point, limited to the grid: X = 50, radius 10, left
    // edge 0 and cell width 4 give columns 10 to 15. Column 15 has its centre at 62 and is dropped
    // by the distance test. A point far outside gives an empty window.
    const qint32 c0 = std::max(0, qint32(std::floor((px - ARadius - AExtent.XMin) / dx)));
    const qint32 c1 = std::min(AColumns - 1, qint32(std::ceil((px + ARadius - AExtent.XMin) / dx)));
    // Rows count downward from YMax, so the upper edge of the circle gives the first row.
    const qint32 r0 = std::max(0, qint32(std::floor((AExtent.YMax - py - ARadius) / dy)));
    const qint32 r1 = std::min(ARows - 1, qint32(std::ceil((AExtent.YMax - py + ARadius) / dy)));
    for (qint32 row = r0; row <= r1; ++row) {
      const double y = AExtent.YMax - (row + 0.5) * dy;
      for (qint32 col = c0; col <= c1; ++col) {
        const double x = AExtent.XMin + (col + 0.5) * dx;
        const double d2 = (x - px) * (x - px) + (y - py) * (y - py);
        if (d2 < ARadius * ARadius)
          sums[size_t(row) * AColumns + col] += APoints.Z[p] * std::exp(-d2 / (2 * sigma * sigma));
      }
    }
  }
  return std::vector<float>(sums.begin(), sums.end());
}
