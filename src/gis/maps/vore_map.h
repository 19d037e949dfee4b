#pragma once
// The map document ("VGM" documents of a database): its layer list and map
// settings, its stored form, and what a document item needs to show it inside a
// graphic: the print interface and preparing and drawing for the item's map
// information. Rendering of the layers belongs to the layer classes.

#include <QString>
#include <QStringList>
#include <memory>
#include <QtGlobal>

#include <QPoint>
#include <QRect>
#include <functional>

#include "gis/kernel/gis_layer.h"
#include "gis/maps/map_settings.h"
#include "gis/maps/vore_layers.h"
#include "graphics/primitives/vore_map_interfaces.h"
#include "model/framework/tv_vardok.h"
#include "model/framework/vardok_stream.h"

class QImage;
class TVClass_Database;
class TVClass_DocumentItem;
class TVClass_UserRestrictions;
class TEGISViewer;
class TGIS_LayerVector;
class TVClass_VORE_LayerElementar;
class TVClass_VORE_LayerElementarVector;

enum TEGISMapMode : quint8 { emm_Interactive, emm_Layout };
// The mouse tool of a map.
enum TEGIS_CurrentMethod : quint8 {
  methSelect, methVectorInfo, methZoom, methPan, methHotlink, methDistance, methShowCrossSection,
  methElevationData, methPixelInfo, methOSMImageData, methGeometryEditor
};
// How a click changes a selection.
enum TEGIS_SelectionMode : quint8 { selModeNew, selModeAdd, selModeRem };
struct TMouseDownPos {
  QPoint ScreenPoint;
  TGIS_Point MapPoint;
};
struct TMouseSelRect {
  QRect ScreenRect;
  TGIS_Extent MapRect;
};
// What a quick-search hit does (the map's behaviour settings; these are their defaults).
struct TVORE_QuickSearchBehavior {
  bool UseFlash = true;
  bool UseSelect = false;
  bool UseZoom = true;
  quint8 ZoomPercent = 75;
};

class TVClass_VORE_Map : public TV_Vardok, public IVardokStream, public IVardokVOREMapPrint {
  VARDOK_CLASS(TVClass_VORE_Map, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  void LoadVardokClassFromStream(TVardokStream& S) override;
  // The options are the document item the map is prepared for (a TV_Vardok).
  void PrepareDrawVardokClass(void* ExtendedPrepareOptions) override;
  // The options are the item's map information (a TObject); other options: false.
  bool DrawVardokClass(QPainter* DrawDC, qint32 PixelsPerInch, QRect& DestinationRectangle,
                       const QRect& ClipRectangle, void* ExtendedDrawOptions) override;
  void ChangeInternalDocumentLinks(TV_Vardok* ChangeInfo) override;

  TVClass_VORE_Layers* VORE_Layers() const;
  TVClass_VORE_MapSettings* MapSettings() const;
  TVClass_VORE_MapSettings* GetMapSettings() const { return MapSettings(); }
  // The document the map was loaded from (not owned).
  void SetCurrentMapADC(TVClass_DocumentItem* AItem) { CurrentMapADC = AItem; }
  void SetDatabase(TVClass_Database* ADatabase) { CurrentDB = ADatabase; }
  // The database of the document item (by the name it holds, among the configured
  // databases, or CurrentDB when that is the one named); CurrentDB without item.
  TVClass_Database* Database() const;
  // True without document item.
  bool IsReadOnly() const;
  QString GetParentProjectID() const;
  // The stored major version when loaded, else the current one (6).
  qint32 GetInternalVersion() const { return InternalVersion < 0 ? 6 : InternalVersion; }
  // The viewer the map is shown in (not owned); nil while none.
  TEGISViewer* GISView() const { return FGISView; }
  void SetGISView(TEGISViewer* AView) { FGISView = AView; }

  // One layer as GeoJSON text for the web portal. ALayer is a number counted from the
  // top (0: the top layer), else the GUID or, failing that, the display name of a
  // vector layer (case ignored). The viewer takes the map's coordinate system; the
  // chosen layer is built with the request's query fields and writes its JSON into
  // ATempFileName, whose text is the answer. Empty when no layer is chosen or the
  // layer wrote no file.
  QString LayerToJSON(const QString& ALayer, const QString& ATempFileName, const QStringList& AQueryParams,
                      TEGISViewer* AGISView);
  // The layer LayerToJSON exports for ALayer; nil when none is chosen.
  TVClass_VORE_LayerElementar* LayerForJSON(const QString& ALayer) const;
  QString GetDocumentType() const { return QStringLiteral("VGM"); }

  // Layer look-ups (indexes into VORE_Layers, 0: bottom); nil, -1 or false when nothing matches.
  TVClass_VORE_LayerElementar* GetLayer(qint32 AIndex) const;
  // By display name, case counting.
  TVClass_VORE_LayerElementar* GetVardokLayer(const QString& AName) const;
  // A vector layer by display name, case ignored.
  TVClass_VORE_LayerElementarVector* GetVardokLayerVector(const QString& AName) const;
  qint32 GetVardokLayerIndexByTatukLayer(const TGISLayer* ASearchLayer) const;
  TVClass_VORE_LayerElementar* GetVardokLayerByTatukLayer(const TGISLayer* ASearchLayer) const;
  bool IsDummyLayer(const TGISLayer* ALayer) const;
  // Content tests.
  bool ContainsLayerType(TEGISLayerType AType) const;
  bool ContainsLayerClass(TEGISLayerClass ALayerClass) const;
  bool ContainsErrorLayer() const;
  bool HasActiveFilters() const;
  bool HasWebLayer() const;
  // The display names of the vector layers that hold polygons (query layers only with
  // WKT geometries).
  void LAYERS_GetPolygonLayerNames(QStringList& AList) const;
  // The error texts of the failing layers, a line of 80 "_" between two.
  void GetMapLoadErrors(QStringList& Errors) const;

  // Selection state of the last input (the host's mouse tools set it).
  TEGIS_CurrentMethod CurrentMethod = methSelect;
  TEGIS_SelectionMode SelectionMode = selModeNew;
  bool ShiftHeld = false;
  TMouseDownPos MouseDownPos;
  TMouseSelRect MouseSelRect;
  // The state a shape hit by the current input is to get.
  bool GetSelectionFlag(const TGIS_LayerVector& ALayer, qint32 AShape) const;
  // The viewer's selection drawn again, then OnMapSelectionChanged.
  void FireMapSelectionChanged();
  std::function<void(TVClass_VORE_Map*)> OnMapSelectionChanged;
  // The layer the host made active (not owned); nil while none.
  TVClass_VORE_LayerElementar* ActiveVardokLayer() const { return FActiveLayer; }
  void SetActiveVardokLayer(TVClass_VORE_LayerElementar* ALayer) { FActiveLayer = ALayer; }
  // The user's behaviour settings (not owned; nil: the defaults).
  TV_Vardok* GISUserSettings = nullptr;
  TVORE_QuickSearchBehavior QuickSearchBehavior() const;

  // The full extent of the map as printed; set by the host, else empty.
  TGIS_Extent PRINT_MapExtent() override { return PrintExtent; }
  // The unit symbol of the map's coordinate system; empty without one.
  QString PRINT_MapUnits() override;
  qint32 PRINT_MapEPSG() override { return qint32(MapSettings()->EPSGCode()); }

  TVClass_DocumentItem* CurrentMapADC = nullptr;  // not owned
  TVClass_Database* CurrentDB = nullptr;          // not owned
  TEGISMapMode MapMode = emm_Interactive;
  TGIS_Extent PrintExtent;
  // Major version of the stored document; -1 when none was loaded.
  qint32 InternalVersion = -1;

 private:
  TEGISViewer* FGISView = nullptr;
  TVClass_VORE_LayerElementar* FActiveLayer = nullptr;
};

// The unit symbol of the coordinate system of an EPSG code ("m", "ft", "°"); empty
// for 0 or a code the projection library does not know.
QString EPSGUnitSymbol(qint32 AEPSG);
