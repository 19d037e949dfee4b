#pragma once
// The coordinate systems of the GIS kernel and the transformations between them, over
// OGR and PROJ. Coordinates are always in the traditional GIS order (east/longitude
// first) whatever a system's official axis order. One transformation is made per pair
// of EPSG codes and kept for the life of the process.

#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

#include "drawing/vore_map_interfaces.h"  // TGIS_Extent

typedef void* OGRSpatialReferenceH;
typedef void* OGRGeometryH;

// Appends the EPSG code of every coordinate system of the EPSG registry of the
// projection library: the geographic systems first, then the projected ones.
void GetAllEPSGCodes(QList<qint32>& AList);

// A coordinate system: known by its EPSG code or read from a WKT text. The empty
// system (EPSG 0) has no definition; nothing is transformed into or out of it.
class TGIS_CoordinateSystem {
 public:
  // The system of the code; nil for 0 and for a code no system has.
  static std::shared_ptr<TGIS_CoordinateSystem> ByEPSG(qint32 AEPSG);
  // The system a WKT text (as in ".prj" files) describes; nil for a text that
  // describes none. Its EPSG code is the registry's code when the text names or
  // matches one, else 0.
  static std::shared_ptr<TGIS_CoordinateSystem> FromWKT(const QString& AWKT);
  ~TGIS_CoordinateSystem();
  TGIS_CoordinateSystem(const TGIS_CoordinateSystem&) = delete;
  TGIS_CoordinateSystem& operator=(const TGIS_CoordinateSystem&) = delete;

  qint32 EPSG() const { return FEPSG; }
  QString Name() const;
  QString WKT() const;
  bool IsGeographic() const;
  // The OGR system (owned here); its axis order is the traditional GIS order.
  OGRSpatialReferenceH Handle() const { return FHandle; }

 private:
  TGIS_CoordinateSystem(OGRSpatialReferenceH AHandle, qint32 AEPSG) : FHandle(AHandle), FEPSG(AEPSG) {}
  OGRSpatialReferenceH FHandle = nullptr;
  qint32 FEPSG = 0;
};

// Transformations between the systems of two EPSG codes. Each pair's transformation
// is made once and kept; OGR's transformation objects are not safe to share between
// threads, so they are used under one lock. A source or target of 0, or equal codes,
// leave coordinates unchanged. Every operation raises for a code no system has, for a
// pair without transformation and for a point the transformation cannot reach.
class TGIS_Transformations {
 public:
  static void Point(qint32 ASourceEPSG, qint32 ATargetEPSG, double& AX, double& AY);
  // The points in place; all or none are converted.
  static void Points(qint32 ASourceEPSG, qint32 ATargetEPSG, qint32 ACount, double* AX, double* AY);
  // The same with heights (which a two-dimensional system passes on unchanged).
  static void Points3D(qint32 ASourceEPSG, qint32 ATargetEPSG, qint32 ACount, double* AX, double* AY, double* AZ);
  // The geometry in place (its assigned system is left as it is).
  static void Geometry(qint32 ASourceEPSG, qint32 ATargetEPSG, OGRGeometryH AGeometry);
  // The extent that holds the converted extent (its edges densified, so curved edges
  // are covered); an empty extent, or one between unknown or equal systems, as it is.
  static TGIS_Extent Extent(qint32 ASourceEPSG, qint32 ATargetEPSG, const TGIS_Extent& AExtent);
  // How many pairs have a transformation so far.
  static qint32 CachedPairCount();
};
