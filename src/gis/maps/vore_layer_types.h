#pragma once
// The kinds of map layers, the three sets of kinds, the document file types that
// select a kind, and how a layer is built.

#include <QString>
#include <QtGlobal>
#include <initializer_list>

enum TEGISLayerType : quint8 {
  lt_SHP = 0,
  lt_DXF = 1,
  lt_JPG = 2,
  lt_DNG = 3,
  lt_VardokQuery = 4,
  lt_ECW = 5,
  lt_TIFF = 6,
  lt_VardokVGF = 7,
  lt_GRD = 8,
  lt_IMG = 9,
  lt_CSV = 10,
  lt_WMS = 11,
  lt_MIF = 12,
  lt_KML = 13,
  lt_TMS = 14,
  lt_MDB = 15,
  lt_PNG = 16,
  lt_GML = 17,
  lt_WMTS = 18,
  lt_GEOJSON = 19,
  lt_ALL = 20,
  lt_VardokDatapool = 21,
};

// A set of layer kinds (one bit per kind; kinds above 31 are in no set).
using TEGISLayerClass = quint32;

constexpr TEGISLayerClass LayerClassOf(std::initializer_list<TEGISLayerType> ATypes) {
  TEGISLayerClass set = 0;
  for (TEGISLayerType t : ATypes) set |= TEGISLayerClass(1) << t;
  return set;
}
constexpr bool InLayerClass(TEGISLayerClass ASet, qint32 AType) {
  return AType >= 0 && AType < 32 && (ASet & (TEGISLayerClass(1) << AType)) != 0;
}

// Kinds whose layer holds a kernel vector layer.
inline constexpr TEGISLayerClass VectorLayerTypes = LayerClassOf(
    {lt_SHP, lt_DXF, lt_VardokQuery, lt_VardokVGF, lt_CSV, lt_MDB, lt_GML, lt_GEOJSON, lt_VardokDatapool});
// Kinds whose kernel layer is made from a file path.
inline constexpr TEGISLayerClass FileLayerTypes =
    LayerClassOf({lt_SHP, lt_DXF, lt_JPG, lt_DNG, lt_ECW, lt_TIFF, lt_GRD, lt_IMG, lt_CSV, lt_MIF, lt_KML, lt_PNG,
                  lt_GML, lt_GEOJSON});
inline constexpr TEGISLayerClass WebLayerTypes = LayerClassOf({lt_WMS, lt_TMS, lt_WMTS});

// How a layer builds its kernel layer: on a worker thread, or to its end at once.
enum TEGIS_LoadMode : quint8 { UseThreadLoading = 0, UseCompleteLoading = 1 };
// A map shown in a viewer the user works in, or drawn into a layout.
enum TEGISMapMode : quint8 { emm_Interactive, emm_Layout };

// A document file type and the kind it selects.
struct TLayerTypeInfo {
  qint32 Id;
  TEGISLayerType LayerType;
  const char* LayerTypeFileExt;
};

// The document file types in the order they are tried; the first match wins (so
// "URL" always selects lt_WMS).
inline constexpr TLayerTypeInfo LayerTypeInfos[] = {
    {0, lt_SHP, "SHP"},   {1, lt_JPG, "JPG"},  {2, lt_ECW, "ECW"},      {3, lt_IMG, "IMG"},
    {4, lt_TIFF, "TIF"},  {5, lt_GRD, "GRD"},  {6, lt_CSV, "CSV"},      {7, lt_VardokVGF, "VGF"},
    {8, lt_WMS, "URL"},   {9, lt_MIF, "MIF"},  {10, lt_KML, "KML"},     {11, lt_TMS, "URL"},
    {12, lt_MDB, "MDB"},  {13, lt_PNG, "PNG"}, {14, lt_GML, "GML"},     {15, lt_GEOJSON, "GEOJSON"},
};

// The short text of a kind ("SHP", "Query", "Database", ...); empty for kinds without one.
QString LayerTypeShortText(TEGISLayerType AType);
