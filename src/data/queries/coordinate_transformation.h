#pragma once
// Converting one point between two EPSG coordinate systems for the GIS functions of
// the macro language: locally with the projection library, or through an outside
// transformation web service.
//
// The online service is off until its base address is set. Its request carries the
// point as percent-encoded GeoJSON, runs over verified TLS (for https addresses),
// waits a short time at most and never asks anybody: a failure is logged and gives
// NaN results.

#include <QString>
#include <QtGlobal>
#include <functional>

// The base address of the transformation service; empty switches it off.
void SetCoordinateTransformationEndpoint(const QString& ABaseAddress);
QString CoordinateTransformationEndpoint();
// Milliseconds a request may take (default 5000).
void SetCoordinateTransformationTimeout(qint32 AMilliseconds);

// The request address for a point (without sending it); empty when switched off.
QString CoordinateTransformationRequestURL(qint32 ASourceEPSG, qint32 ADestEPSG, double X, double Y);
// Reads the first bracketed coordinate pair of the answer; NaN for either part that
// is missing or no number.
void ParseCoordinateTransformationAnswer(const QString& AAnswer, double& OutX, double& OutY);
// Raises nothing: NaN results when switched off, unreachable or answered with no pair.
void TransformCoordinateOnline(qint32 ASourceEPSG, qint32 ADestEPSG, double X, double Y, double& OutX,
                               double& OutY);

// The coordinate systems of the GIS sit above the queries: core start lends their point
// conversion and their check of the codes' areas of use (GISCoordinateTransformationHooks,
// gis/coordinates/coordinate_transformation_hooks.h). Without them a local conversion gives NaN
// and no point lies in an area.
struct TCoordinateTransformationHooks {
  // False, the outputs unwritten, when the conversion fails.
  std::function<bool(qint32 ASourceEPSG, qint32 ADestEPSG, double X, double Y, double& OutX, double& OutY)> Convert2D;
  std::function<bool(qint32 AEPSG, double X, double Y)> PointInArea;
};
void SetCoordinateTransformationHooks(TCoordinateTransformationHooks AHooks);

// The GIS conversion (axis order x = east/longitude, y = north/latitude); NaN results for
// unknown codes or a failing conversion.
void TransformCoordinateLocal(qint32 ASourceEPSG, qint32 ADestEPSG, double X, double Y, double& OutX,
                              double& OutY);
// A Gauss-Krueger point moved into the 3-degree strip of the central meridian: its own
// strip is the easting's millions; the same meridian, a meridian no strip has or a
// failing conversion keep the point. An easting that is no number raises an error.
void ConvertGaussKruegerToMeridian(double AEasting, double ANorthing, qint32 AMeridian, double& OutX, double& OutY);
// Whether the point lies within the area of use of its EPSG code (the rectangle of the
// compiled-in areas, in degrees after conversion to WGS 84).
bool PointInEPSGArea(qint32 AEPSG, double X, double Y);
