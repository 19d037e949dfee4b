#pragma once
// A layer of the GIS kernel: what every layer kind has (name, caption, state shown
// in a viewer, transparency, code page, its parameter text and its coordinate
// system). Owners free layers through this base; the object-type definitions cache
// layers read from files as this type.

#include <QString>
#include <QtGlobal>

#include "gis/kernel/gis_style.h"
#include "drawing/vore_map_interfaces.h"  // TGIS_Extent

class TEGISViewer;

struct TGIS_Point {
  double X = 0, Y = 0;
};

// The extent that covers every coordinate (selections and loops over a whole layer).
constexpr TGIS_Extent GISWholeWorld() { return TGIS_Extent{-8.5e307, -8.5e307, 8.5e307, 8.5e307}; }
inline bool GISExtentIsEmpty(const TGIS_Extent& E) { return !(E.XMax >= E.XMin && E.YMax >= E.YMin) || (E.XMin == 0 && E.XMax == 0 && E.YMin == 0 && E.YMax == 0); }

class TGISLayer {
 public:
  TGISLayer() = default;
  virtual ~TGISLayer();
  TGISLayer(const TGISLayer&) = delete;
  TGISLayer& operator=(const TGISLayer&) = delete;

  // The identity of the layer (maps give their layer's GUID).
  QString Name;
  // The text shown for the layer.
  QString Caption;
  bool Active = true;
  // Legend entry collapsed.
  bool Collapsed = false;
  // 0 (invisible) to 100 (opaque).
  quint8 Transparency = 100;
  quint32 CodePage = 0;
  // The style and display settings of the layer.
  TGIS_LayerParams ParamsList;
  // Whether the viewer shows the layer at all (style visibility, not Active).
  bool ParamsVisible() const { return ParamsList.Boolean(QStringLiteral("Visible"), true); }

  // The layer's coordinate system; 0: none.
  qint32 EPSG() const { return FEPSG; }
  void SetEPSG(qint32 AEPSG) { FEPSG = AEPSG; }
  // The extent of the layer's content in its own system; empty (all 0) without content.
  virtual TGIS_Extent Extent() const { return TGIS_Extent{}; }

  // The viewer that shows the layer; nil while it is in none (set by the viewer).
  TEGISViewer* Viewer() const { return FViewer; }

 private:
  friend class TEGISViewer;
  qint32 FEPSG = 0;
  TEGISViewer* FViewer = nullptr;
};
