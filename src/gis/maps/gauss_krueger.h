#pragma once
// Conversion between geographic coordinates (degrees) and Gauss-Krueger coordinates in
// 3-degree strips on the Bessel 1841 ellipsoid. Site plans and sections use it to move
// a point given in one strip into the strip of another central meridian. The easting's
// millions digit is the strip number k; its central meridian is 3k degrees and its false
// easting k x 1,000,000 + 500,000.

// The central meridian that stands for "the strip of the point's own longitude".
inline constexpr double GaussKruegerOwnStrip = 1000;

// ACentralMeridian GaussKruegerOwnStrip takes the strip of the longitude, whose number
// rounds half to even (13.5 degrees lie in strip 4, 16.5 degrees in strip 6).
void ConvertGeographicToGaussKrueger(double ALatitude, double ALongitude, double ACentralMeridian, double& AEasting,
                                     double& ANorthing);
// One step of the inverse series, without iteration; the longitude in 0..360.
void ConvertGaussKruegerToGeographic(double AEasting, double ANorthing, double& ALatitude, double& ALongitude);
// The point in the strip of ACentralMeridian: through geographic coordinates when the
// source strip's meridian differs, else unchanged. Returns the source strip's meridian.
double ConvertGaussKruegerToMeridian(double AEasting, double ANorthing, double ACentralMeridian,
                                     double& AEastingOut, double& ANorthingOut);
