/*
 * Converts between degrees and strip coordinates with truncated power series instead of iteration.
 * Both directions work out seven coefficients at one latitude and pass them to the same complex
 * polynomial: going out, its real part corrects the meridian arc and its imaginary part is the
 * offset from the central meridian. The way back starts from a rough latitude, corrects it by the
 * arc error and turns the two parts into latitude and longitude. The change of strip chains both
 * directions. Nothing is kept between calls, and results leave through the reference parameters.
 */
#include "gis/maps/gauss_krueger.h"

#include <cmath>
#include <complex>

namespace {

// Bessel 1841.
constexpr double kA = 6377397.155;
constexpr double kF = 0.0033427731810573924;
constexpr double kE2 = 2 * kF - kF * kF;
constexpr double kE2Second = kE2 / (1 - kE2);
constexpr double kB = kA - kA * kF;
constexpr double kN = (kA - kB) / (kA + kB);
constexpr double kRho = 57.29577951308215;
// Gives only the first guess of the latitude in the inverse; its error is made up for by the arc
// difference there.
constexpr double kMetresPerDegree = 111121;

// Into 0..360: once up, then once down.
double NormaliseDegrees(double ADegrees) {
  // One step each way covers inputs from -360 to 720: -10 becomes 350 and 370 becomes 10, while
  // 360 itself stays 360.
  if (ADegrees < 0) ADegrees += 360;
  if (ADegrees > 360) ADegrees -= 360;
  return ADegrees;
}

// The meridian arc from the equator to the latitude (radians).
double MeridianArc(double APhi) {
  const double n2 = kN * kN, n3 = n2 * kN, n4 = n3 * kN;
  const double a0 = 1 + n2 / 4 + n4 / 64;
  const double a2 = 1.5 * (kN - n3 / 8);
  const double a4 = 15.0 / 16 * (n2 - n4 / 4);
  const double a6 = 35.0 / 48 * n3;
  const double a8 = 315.0 / 512 * n4;
  return kA / (1 + kN) *
         (a0 * APhi - a2 * std::sin(2 * APhi) + a4 * std::sin(4 * APhi) - a6 * std::sin(6 * APhi) +
          a8 * std::sin(8 * APhi));
}

// Sum of ACoefficients[j - 1] * AZ^j, j = 1..7.
std::complex<double> Series(const double (&ACoefficients)[7], std::complex<double> AZ) {
  std::complex<double> sum = 0, power = 1;
  for (double c : ACoefficients) {
    // The power is raised before it is used, so the first coefficient meets AZ itself and there is
    // no constant term.
    power *= AZ;
    sum += c * power;
  }
  return sum;
}

// The strip number of an easting: its millions digit.
double StripOf(double AEasting) { return std::trunc(AEasting * 1e-6); }

}  // namespace

void ConvertGeographicToGaussKrueger(double ALatitude, double ALongitude, double ACentralMeridian, double& AEasting,
                                     double& ANorthing) {
  const double lambda = NormaliseDegrees(ALongitude);
  double k, l0;
  if (ACentralMeridian != GaussKruegerOwnStrip) {
    // A given meridian is kept as the origin of the longitude difference; k only supplies the
    // millions of the easting, 3 for 9 degrees.
    l0 = NormaliseDegrees(ACentralMeridian);
    k = std::nearbyint(l0 / 3);  // the default rounding mode: halves to even
  } else {
    k = std::nearbyint(lambda / 3);
    l0 = 3 * k;
  }
  double l = lambda - l0;
  // Brings the difference across the 0/360 seam: longitude 359 with meridian 0 gives 359, which
  // becomes -1 degree.
  if (l > 300) l -= 360;
  if (l < -300) l += 360;
  l /= kRho;
  const double phi = ALatitude / kRho;
  const double t = std::tan(phi), c = std::cos(phi), t2 = t * t, t4 = t2 * t2;
  const double eta2 = kE2Second * c * c, eta4 = eta2 * eta2;
  const double sinPhi = std::sin(phi);
  const double n = kA / std::sqrt(1 - kE2 * sinPhi * sinPhi);
  const double c2 = c * c, c3 = c2 * c, c4 = c3 * c, c5 = c4 * c, c6 = c5 * c, c7 = c6 * c;
  // The argument is purely imaginary, so even powers land in the real part (northing) and odd ones
  // in the imaginary part (easting). The minus signs cancel those of the powers of i.
  const double f[7] = {
      n * c,
      -(n / 2) * c2 * t,
      -(n / 6) * c3 * (1 - t2 + eta2),
      (n / 24) * c4 * t * (5 - t2 + 9 * eta2 + 4 * eta4),
      (n / 120) * c5 * (5 - 18 * t2 + t4 + eta2 * (14 - 58 * t2)),
      -(n / 720) * c6 * t * (61 - 58 * t2 + t4 + eta2 * (270 - 330 * t2)),
      -(n / 5040) * c7 * (61 - 479 * t2 + 179 * t4 - t4 * t2),
  };
  const std::complex<double> w = Series(f, {0, l});
  ANorthing = MeridianArc(phi) + w.real();
  AEasting = k * 1e6 + 500000 + w.imag();
}

void ConvertGaussKruegerToGeographic(double AEasting, double ANorthing, double& ALatitude, double& ALongitude) {
  const double k = StripOf(AEasting);
  const double l0 = 3 * k;
  // Signed distance from the central meridian: easting 3,400,000 has k = 3 and gives -100,000.
  const double y = AEasting - k * 1e6 - 500000;
  const double phi1 = ANorthing / kMetresPerDegree / kRho;
  // What the guessed latitude misses along the meridian. It enters the series as the real part,
  // beside y as the imaginary part.
  const double dx = ANorthing - MeridianArc(phi1);
  const double c = std::cos(phi1), t = std::tan(phi1), t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
  const double eta2 = kE2Second * c * c, eta4 = eta2 * eta2;
  const double sinPhi = std::sin(phi1);
  const double n = kA / std::sqrt(1 - kE2 * sinPhi * sinPhi);
  const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n, n6 = n5 * n, n7 = n6 * n;
  const double i[7] = {
      1 / (n * c),
      t / (2 * n2 * c),
      (1 + 2 * t2 + eta2) / (6 * n3 * c),
      t * (5 + 6 * t2 + eta2 - 4 * eta4) / (24 * n4 * c),
      (5 + 28 * t2 + 24 * t4 + eta2 * (6 + 8 * t2)) / (120 * n5 * c),
      t * (61 + 180 * t2 + 120 * t4 + eta2 * (46 + 48 * t2)) / (720 * n6 * c),
      (61 + 662 * t2 + 1320 * t4 + 720 * t6) / (5040 * n7 * c),
  };
  const std::complex<double> w = Series(i, {dx, y});
  // A difference in isometric latitude, not yet in latitude; k1 to k4 are the terms that convert
  // it.
  const double u = w.real();
  const double c2 = c * c;
  const double k1 = c * (1 + eta2);
  const double k2 = -0.5 * c2 * t * (1 + 4 * eta2 + 3 * eta4);
  const double k3 = -c2 * c * (1 - t2 + eta2 * (5 - 13 * t2) + eta4 * (7 - 27 * t2)) / 6;
  const double k4 = c2 * c2 * t * (5 - t2 + eta2 * (56 - 40 * t2)) / 24;
  ALatitude = phi1 * kRho + (k1 * u + k2 * u * u + k3 * u * u * u + k4 * u * u * u * u) * kRho;
  double longitude = l0 + w.imag() * kRho;
  if (longitude > 360) longitude -= 360;
  if (longitude < 0) longitude += 360;
  ALongitude = longitude;
}

double ConvertGaussKruegerToMeridian(double AEasting, double ANorthing, double ACentralMeridian, double& AEastingOut,
                                     double& ANorthingOut) {
  const double sourceMeridian = 3 * StripOf(AEasting);
  // The exact comparison holds because the source meridian is three times a whole number.
  // GaussKruegerOwnStrip is no multiple of 3, so it takes the way through degrees, where the strip
  // is chosen from the longitude.
  if (ACentralMeridian != sourceMeridian) {
    double latitude = 0, longitude = 0;
    ConvertGaussKruegerToGeographic(AEasting, ANorthing, latitude, longitude);
    ConvertGeographicToGaussKrueger(latitude, longitude, ACentralMeridian, AEastingOut, ANorthingOut);
  } else {
    AEastingOut = AEasting;
    ANorthingOut = ANorthing;
  }
  return sourceMeridian;
}
