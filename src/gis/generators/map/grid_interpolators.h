#pragma once
// Scattered points to a regular grid: ordinary Kriging with six semivariance models and a
// fitted variogram, thin-plate splines and a Gaussian heat map. Every grid has row 0 at the
// top (YMax) and is evaluated at the cell centres, like the IDW grid.

#include <QtGlobal>
#include <atomic>
#include <vector>

#include "drawing/vore_map_interfaces.h"

enum TEGIS_InterpolationSemivariance : quint8 {
  sv_Exponential,
  sv_Gaussian,
  sv_Spherical,
  sv_Circular,
  sv_Linear,
  sv_PowerLaw
};

// Points with one value each.
struct TGridPoints {
  std::vector<double> X, Y, Z;
  size_t size() const { return X.size(); }
};

// Points of one place become one point with the mean of their values: Kriging and the
// splines cannot weigh two values at one place.
TGridPoints MergeCoincidentPoints(const TGridPoints& APoints);

// gamma(h) = Nugget + PartialSill * f(h / Range) for h > 0, 0 at h = 0. The bounded models
// (exponential, Gaussian, spherical, circular) use Range as their distance parameter; the
// linear model is unbounded (PartialSill is the slope, Range unused); the power law takes
// Range as its exponent (0 < Range < 2).
struct TVariogramModel {
  TEGIS_InterpolationSemivariance Model = sv_PowerLaw;
  double Nugget = 0;
  double PartialSill = 1;
  double Range = 1;
  double Value(double AH) const;
};

// One lag class of the empirical semivariogram: pair count, mean distance, semivariance.
struct TVariogramLag {
  qint64 Pairs = 0;
  double Distance = 0;
  double Gamma = 0;
};

// Pairs up to a third of the points' bounding-box diagonal in 15 classes of equal width;
// empty classes are left out.
std::vector<TVariogramLag> EmpiricalVariogram(const TGridPoints& APoints);

// Weighted least squares over the lag classes (weights pairs / distance^2): nugget and
// partial sill solved linearly, not negative, for each trial range (or exponent), the range
// searched on a logarithmic grid and refined by golden sections. Too few classes, or
// values without spread, give a model over the whole lag range with the points' variance.
TVariogramModel FitVariogram(TEGIS_InterpolationSemivariance AModel, const std::vector<TVariogramLag>& ALags,
                             const TGridPoints& APoints);

// Ordinary Kriging from the AMaxNeighbours nearest points of each cell (all points when
// there are not more). Answers an empty grid when ACancel is set during the run.
std::vector<float> InterpolateKriging(const TGridPoints& APoints, const TVariogramModel& AVariogram,
                                      qint32 AMaxNeighbours, const TGIS_Extent& AExtent, qint32 AColumns, qint32 ARows,
                                      const std::atomic<bool>* ACancel = nullptr);

// Thin-plate spline (r^2 ln r with a linear trend) through the points: one system for up to
// 1000 points, else each cell from its 32 nearest points. Raises when the points lie on
// one line.
std::vector<float> InterpolateSpline(const TGridPoints& APoints, const TGIS_Extent& AExtent, qint32 AColumns,
                                     qint32 ARows, const std::atomic<bool>* ACancel = nullptr);

// A tenth of the diagonal of the source extent, at least two cells of the grid.
double EstimateHeatmapRadius(const TGIS_Extent& ASourceExtent, const TGIS_Extent& AGridExtent, qint32 AColumns,
                             qint32 ARows);

// Sum of the points' weights (Z) times exp(-d^2 / (2 sigma^2)), sigma a third of the
// radius, over the points closer than the radius; 0 elsewhere.
std::vector<float> InterpolateHeatmap(const TGridPoints& APoints, double ARadius, const TGIS_Extent& AExtent,
                                      qint32 AColumns, qint32 ARows, const std::atomic<bool>* ACancel = nullptr);
