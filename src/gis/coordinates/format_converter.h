#pragma once
// TEGISFormatConverter: tables of the system to vector layers of the GIS kernel and
// back, GIS files to tables, values of layers at a point, and coordinates between EPSG
// codes with the areas of use of the codes. A caller makes one converter for a task and
// frees it afterwards; the converter keeps the coordinate systems it has used and the
// areas of use it has read for its life, so one converter serves many conversions.
//
// Coordinates are in the traditional GIS order (east/longitude first) whatever a
// system's official axis order. The conversions report no errors: an unusable code
// leaves the outputs unwritten (points) or gives an empty result (geometries).

#include <QHash>
#include <QPointF>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// EPSGCodesDiffer, the comparison of two codes, lies with the queries' coordinate functions.
#include "data/queries/coordinate_transformation.h"
#include "gis/generators/cache_layer_storage.h"
#include "gis/kernel/coordinate_systems.h"
#include "gis/kernel/gis_layer_vector.h"

class QImage;
class TEGISViewer;
class TGISLayer;
typedef void* OGRGeometryH;
class TVClass_Record;
class TVClass_Table;

// Where DoConvertion writes: nothing beyond a memory layer, or a point shapefile.
enum TFormatDestination : quint8 { fd_MemoryVector = 0, fd_PointShape = 1 };
// The system Coord2SystemCoord converts into: the geographic system of the code's own
// datum, or WGS84.
enum TDestSC : quint8 { DCS_GeoCS = 0, DSC_WGS84 = 1 };

// After AddPointsToLayer made the point shape (by its index in the layer) of the row.
using TShapeAddedEvent = std::function<void(TVClass_Record* ARec, TGIS_LayerVector* ALayer, qint32 AShape)>;
// Converts a row's point, in place, from the row's EPSG code (above 1) into the layer's.
using TShapeTransformCoordinate = std::function<void(double& AX, double& AY, qint32 ASourceEPSG)>;

class TEGISFormatConverter {
 public:
  TEGISFormatConverter();
  ~TEGISFormatConverter();
  TEGISFormatConverter(const TEGISFormatConverter&) = delete;
  TEGISFormatConverter& operator=(const TEGISFormatConverter&) = delete;

  TShapeAddedEvent FOnShapeAdded;
  TShapeTransformCoordinate FOnShapeTransformCoordinate;

  // ---- Tables and layers ----
  // One attribute field per table field, in field order (texts, integers, reals, dates;
  // other kinds get none), without the field "GEOWKT" (also as the part of a name after
  // its last ".").
  void CreateStructureFromTable(const TVClass_Table* ATable, TGIS_LayerVector* AVectorLayer) const;
  // One point shape per row from the X and Y fields (exact names; a missing one raises
  // 8133). With the EPSG field given and found, a row whose code is above 1 has its
  // point converted by FOnShapeTransformCoordinate when that is set.
  void AddPointsToLayer(const TVClass_Table* ATable, TGIS_LayerVector* AVectorLayer, const QString& AXField,
                        const QString& AYField, const QString& AEPSGField);
  // The object-id field name is not used.
  void AddPointsToLayer(const TVClass_Table* ATable, TGIS_LayerVector* AVectorLayer, const QString& AXField,
                        const QString& AYField, const QString& AEPSGField, const QString& AObjectIDField);
  // One shape per row from the WKT of field AWKTGEOMIdx, converted from the row's EPSG
  // code (0 without EPSG field) into AMapEPSGCode, which becomes the layer's system; the
  // other non-empty fields of the row become attributes (values the layer refuses are
  // left out). A row that fails is skipped when its text begins with "POINT",
  // "MULTIPOINT", "LINE" or "POLYGON"; any other raises 11176. The object-id field name
  // is not used.
  void AddObjectsToLayer(const TVClass_Table* ATable, TGIS_LayerVector* AVectorLayer, qint32 AWKTGEOMIdx,
                         const QString& AEPSGField, const QString& AObjectIDField, qint32 AMapEPSGCode);
  // fd_PointShape: the table's rows as a point shapefile of the X and Y fields with every
  // field's value as text. fd_MemoryVector writes nothing.
  void DoConvertion(const TVClass_Table* ASourceTable, TFormatDestination ADestType, const QString& AXField,
                    const QString& AYField, const QString& ADestFileName);
  // The vector file as rows: "XCOORD" and "YCOORD" (the shape's centroid), then one field
  // per layer field. A missing file raises 3692; a file that is no vector file leaves the
  // table as it is. The table has no fields before.
  void GISFileToTable(const QString& AShapeFileName, TVClass_Table* ATable);
  // The drawing as a shapefile of the shape kind; with AConvertPolyToLine the drawing's
  // polygons are added as their outlines as well.
  void DXF2SHP(const QString& ADXFFileName, const QString& ASHPFileName, TGIS_ShapeKind AShapeType,
               bool AConvertPolyToLine);

  // ---- Values at a point ----
  // The value at the point (in ASourceEPSG; 0: the layer's own system): for a vector
  // layer the field named by AArgs[0] of the shape there (false when none is there), for
  // a pixel layer the band of index AArgs[0] (true for every pixel layer).
  bool GetFieldValueFromLayer(double X, double Y, TGISLayer* ALayer, const QVariantList& AArgs, QVariant& AOutVal,
                              qint32 ASourceEPSG);
  // The same for the file (3692 when it is missing).
  bool GetFieldValueFromGISFile(double X, double Y, const QString& AFileName, const QVariantList& AArgs,
                                QVariant& AOutVal, qint32 ASourceEPSG);
  // The same for a layer already made; false for any but a vector layer.
  bool GetFieldValueFromGISFile(double X, double Y, TGISLayer* ALayer, const QVariantList& AArgs, QVariant& AOutVal,
                                qint32 ASourceEPSG);

  // ---- Coordinates ----
  // The point from the source into the destination system; equal codes give the input.
  // False (outputs unwritten) for a code of 0, a code no system has and a point the
  // conversion cannot reach. In 2D the Z output is 0.
  bool CoordConvert(bool Use3D, qint32 ASourceEPSG, qint32 ADestEPSG, double AX, double AY, double AZ, double& OutX,
                    double& OutY, double& OutZ);
  bool CoordConvert2D(qint32 ASourceEPSG, qint32 ADestEPSG, double AX, double AY, double& OutX, double& OutY);
  bool CoordConvert3D(qint32 ASourceEPSG, qint32 ADestEPSG, double AX, double AY, double AZ, double& OutX,
                      double& OutY, double& OutZ);
  // The WKT geometry converted; the input for destination 0 or equal codes; empty for a
  // source of 0, an unusable code or a text that is no geometry (logged as a warning).
  QString CoordConvertGeometry(const QString& AWKTString, qint32 ASourceEPSG, qint32 ADestEPSG);
  // The OGR geometry converted in place; false (the geometry perhaps half converted) for
  // a code of 0, an unusable code or a point the conversion cannot reach.
  bool ConvertGeometry(OGRGeometryH AGeometry, qint32 ASourceEPSG, qint32 ADestEPSG);
  // The point of the code's system in the geographic system of its own datum or in
  // WGS84; nothing written for code 0 or an unusable one.
  bool Coord2SystemCoord(TDestSC ADestSystem, double AX, double AY, double& OutX, double& OutY, qint32 EPSGCode);
  bool Coord2SystemCoord(TDestSC ADestSystem, double AX, double AY, double AZ, double& OutX, double& OutY,
                         double& OutZ, qint32 EPSGCode);
  // The centroid of the WKT geometry at single precision; (0, 0) for a text that is no
  // geometry.
  QPointF WKTPointToPointF(const QString& AWKTPoint) const;

  // ---- Areas of use (WGS84 degrees) ----
  const QHash<qint32, TGIS_Extent>& EPSGBoundings();
  // All four values -1 for a code without area.
  TGIS_Extent EPSGBoundings_GetExtent(qint32 AEPSGCode);
  // Whether the point (in AEPSG) lies in the rectangle of the code's area, bounds
  // included; false when it cannot be converted to WGS84.
  bool EPSGBoundings_ValidatePoint(double AX, double AY, qint32 AEPSG);
  // Whether the point lies in a polygon of the code's area (its border included).
  bool EPSGBoundings_ValidatePointInPolygon(double AX, double AY, qint32 AEPSG);

 private:
  struct TSystem;
  struct TPolygons;
  // The system of the code, kept for the converter's life; nil for 0 and an unknown code.
  TSystem* SourceSystem(qint32 AEPSG);
  // The geographic system of the datum (AWGS84 false) or WGS84 for the code's system.
  TSystem* GeographicSystem(qint32 AEPSG, bool AWGS84);
  bool Transform(TSystem& AFrom, TSystem& ATo, bool Use3D, double& AX, double& AY, double& AZ);
  bool ToGeographic(bool Use3D, TDestSC ADestSystem, double AX, double AY, double AZ, double& OutX, double& OutY,
                    double& OutZ, qint32 EPSGCode);
  void FreeTransformations();

  std::map<qint32, std::unique_ptr<TSystem>> FCSLayerCache;
  std::map<std::pair<qint32, bool>, std::unique_ptr<TSystem>> FGeographicSystems;
  // Transformations between systems the projection registry does not know by their
  // codes (systems of "*.PRJ" files), per pair of systems.
  std::map<std::pair<const TSystem*, const TSystem*>, void*> FTransformations;
  std::unique_ptr<QHash<qint32, TGIS_Extent>> FEPSGBoundings;
  std::unique_ptr<TPolygons> FEPSGPolygons;
};

// ---- Coordinate systems by EPSG code ----

// The system of the code: the projection registry's, else that of the first "*.PRJ"
// file of the configuration folder (sorted) whose code it is; nil for 0 and for a code
// neither knows.
std::shared_ptr<TGIS_CoordinateSystem> GetCoordinateSystemByEPSG(qint32 AEPSG);
// The symbol of the units of the code's system (linear for a projected, angular for a
// geographic one): "m", "km", "ft", "°", else the registry's name of the unit; empty for
// any other and for an unknown code.
QString GetEPSGUnitSymbol(qint32 AEPSG);
// The same for every registry system (a compound one by its horizontal part), as the
// section's scale bar shows it.
QString GetEPSGUnitName(qint32 AEPSG);
// One point through a temporary converter; false (outputs unwritten) when it fails.
bool ConvertCoordinate2D(qint32 ASourceEPSG, qint32 ADestEPSG, double AX, double AY, double& OutX, double& OutY);
// Appends the EPSG code of every geographic system the kernel knows, then of every
// projected one.
void GetAllKernelEPSGCodes(QList<qint32>& AList);

// Adds the areas of the text of "EPSGBoundings.txt" (code, south, north, west, east per
// line); the header and lines whose code or numbers do not read are left out.
void ReadEPSGBoundings(const QString& AText, QHash<qint32, TGIS_Extent>& ABoundings);

// ---- Layers and files ----

// The layer of the file by its extension, named AName: vector formats as a vector
// layer, rasters as a pixel layer; nil for a file neither reads. Raises 3692 for a
// missing file.
std::unique_ptr<TGISLayer> CreateGISLayerForFile(const QString& AFileName, const QString& AName);

// The first band's value of the raster file in the cell holding the point (the file's
// own coordinates). Raises 3692 when the file does not exist and a GIS error when it is
// no raster; false when the point lies outside or the cell holds the no-data value.
bool ReadRasterValueAtPoint(const QString& AFileName, double AX, double AY, double& AValue);
// The value of the first of the comma-separated fields that the vector file has, from
// the shape at the point (the file's own coordinates). Raises 3692 when the file does
// not exist and a GIS error when it is no vector file; false when no shape is there or
// its value is empty.
bool ReadFieldValueAtPoint(const QString& AFileName, double AX, double AY, const QString& AFieldNames,
                           QString& AValue);

// The export kinds of ExportGISLayerToFile.
inline constexpr qint32 gisExportKML = 1105;
inline constexpr qint32 gisExportTIF = 1145;
inline constexpr qint32 gisExportSHP = 1152;
inline constexpr qint32 gisExportGML = 1153;
inline constexpr qint32 gisExportMIF = 1154;
inline constexpr qint32 gisExportJSON = 1156;

// Writes the layer into the file, by the file's extension (a file of that name is
// replaced), in the system of ATargetEPSG (0: the layer's). With an empty name the save
// dialog asks for one with the filter of the export kind; an unknown kind or a
// cancelled dialog gives false. The side file of the name + ".fld" is deleted.
bool ExportGISLayerToFile(const TGISLayer& ALayer, qint32 AExportKind, QString& AFileName, qint32 ATargetEPSG);
// Writes the vector layer into the map cache's SQLite file as the layer "L_" + the
// number, in one transaction (cache_layer_storage.h); false for any other layer. Raises
// when the file cannot be opened or the cache holds that layer already.
bool ExportGISLayerToMapCache(qint32 ACacheLayerNumber, const TGISLayer& ALayer, const QString& ADatabaseFileName,
                              const TGIS_BusyEvent& ABusyEvent);
// Every field that is not deleted gets the part of its name after the last ".".
void RenameLayerFieldsToLastPart(TGIS_LayerVector& ALayer);
// Circles of size 120 (smart size -8) with a black outline of width 2, light grey labels.
void SetDefaultPointLayerStyle(TGISLayer& ALayer);
// The viewer's layers over the extent as the bitmap's new picture: a wide extent takes
// the bitmap's width, a tall one its height, the other side follows the extent's ratio.
// Sizes in the layers' styles are drawn at the viewer's resolution, or with
// AKeepResolution at that resolution scaled down as the picture is smaller than the
// viewer. An extent without width or height leaves the bitmap as it is.
void RenderMapExtentToBitmap(TEGISViewer& AViewer, const TGIS_Extent& AExtent, QImage& ABitmap, bool AKeepResolution);
