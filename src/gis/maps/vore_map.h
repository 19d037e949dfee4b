#pragma once
// The map document ("VGM" documents of a database): its layer list and map
// settings, its stored form, and what a document item needs to show it inside a
// graphic: the print interface and preparing and drawing for the item's map
// information; and its binding to a kernel viewer: building the layers into it, their
// order and groups, the active layer, extents, scale and coordinate texts.

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QSize>
#include <atomic>
#include <QString>
#include <QStringList>
#include <memory>
#include <QtGlobal>

#include <QPoint>
#include <QRect>
#include <functional>
#include <vector>

#include "gis/kernel/gis_layer.h"
#include "gis/maps/bitmap_helper.h"
#include "gis/maps/vore_legend_helper.h"
#include "gis/maps/map_cache.h"
#include "gis/maps/map_search_query.h"
#include "gis/maps/map_settings.h"
#include "gis/maps/marker_manager.h"
#include "gis/maps/overlay_control.h"
#include "gis/maps/vore_layers.h"
#include "drawing/vore_map_helpers.h"
#include "drawing/vore_map_interfaces.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

class QPainter;
class TVardokVORELegend;
class TVClass_Database;
class TVClass_DocumentItem;
class TVClass_UserRestrictions;
class TEGISViewer;
class TGIS_LayerVector;
class TVClass_VORE_LayerElementar;
class TVClass_VORE_LayerElementarVector;
class TVClass_VORE_LayerADC;
class TVClass_VORE_TMSConfig;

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
// The shapes of one kernel layer a layout shows when it prints a selection: the layer
// by its kernel name (the map layer's GUID) and the lower 32 bits of the shapes' uids.
struct TPrint_LayerSelection {
  QString Layername;
  QList<quint32> UIDList;
};

// What a quick-search hit does (the map's behaviour settings; these are their defaults).
struct TVORE_QuickSearchBehavior {
  bool UseFlash = true;
  bool UseSelect = false;
  bool UseZoom = true;
  quint8 ZoomPercent = 75;
};

class TVClass_VORE_Map : public TV_Vardok,
                         public IVardokStream,
                         public IVardokVOREMapPrint,
                         public IVardokVOREMapHelpers {
  VARDOK_CLASS(TVClass_VORE_Map, TV_Vardok)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void FreeRuntimeData() override;
  void AssignRuntime(const TV_Vardok* Source) override;
  QString GetUserClassName() const override;
  void GetJSONExportPropertyNames(QStringList& AList) const override;
  qint32 GetImageIndex() const override { return 165; }
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override;
  // Saving makes the preview image unchanged since the last save.
  void SaveVardokClassToStream(TVardokStream& S) override;
  void LoadVardokClassFromStream(TVardokStream& S) override;
  // Whether the map differs from ACompareMap or its preview image changed since the last save.
  bool NeedSave(TVClass_VORE_Map* ACompareMap);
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
  QString GetDocumentType() const override { return QStringLiteral("VGM"); }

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
  // ---- Selection and mouse tools (a host's viewer hands its input here) ----
  // The target mode of the user settings' selection behaviour; all layers without.
  quint8 SelectionTargetMode() const;
  // A click at the screen point: selects by the current tool and target mode, then
  // fires the selection change whatever the tool.
  void DoMouseDown(TObject* Sender, bool AShift, qint32 AX, qint32 AY);
  // A dragged screen rectangle from the corner pressed to the corner released
  // (QRect(down, up)); one whose corners are the same point does nothing.
  void DoMouseRect(bool AShift, const QRect& ARect);
  void ClearSelection();
  void ClearSelectionIfNessesary();
  void InvertSelection();
  // The viewer's topmost drawing invalidated, then OnMapFinishedMouseRectangle.
  void FireFinishedMouseRectangle();
  std::function<void(TVClass_VORE_Map*)> OnMapFinishedMouseRectangle;
  // The ids of the selected objects, measurements and documents of the vector layers.
  void GetSelectedObjectIDs(QStringList& ALocList, QStringList& AMesList, QStringList& AADCIDList);
  // The first active query layer that finds and flashes the object of the text; false
  // when none does.
  bool DoFullSearch(const QString& AText);
  // The map's search (made with the map).
  TVClass_VORE_MapSearchQuery* MapSearchQuery() const { return FMapSearchQuery.get(); }
  // ---- Viewer binding and layer loading ----
  // Binds the map to the viewer and the legend (neither owned) and builds every layer
  // into the viewer; with UseCompleteLoading the load is finished on return.
  void RenderMap(TEGISViewer* AGISView, TVardokVORELegend* ALegend, TEGIS_LoadMode ALoadMode);
  // Copies viewer-side state into the stored map: bit 1 every layer's settings, bit 2
  // the active layer's, bit 8 the layer groups. Nothing before the first render or
  // while one runs.
  void GetCurrentMapSettingsFromGIS(qint32 ARefreshMode);
  // The active kernel layer: the bottom layer of the viewer while none is set; nil for
  // an empty viewer.
  TGISLayer* ActiveLayer();
  void SetActiveLayer(TGISLayer* ALayer);
  // The map layer of the active kernel layer; nil when it belongs to none.
  TVClass_VORE_LayerElementar* ActiveVardokLayer();
  TVClass_VORE_LayerElementarVector* ActiveVardokLayerVector();
  // The kernel layer belongs to the last, respectively the first, map layer.
  bool IsTopLayer(const TGISLayer* ALayer) const;
  bool IsBottomLayer(const TGISLayer* ALayer) const;
  // Swaps two layers in the map and the same positions in the viewer.
  void ExchangeLayers(qint32 ASourceLayerIndex, qint32 ADestLayerIndex);
  // Frees the layer at the index with its kernel layer; the bottom layer becomes active.
  void RemoveVORELayer(qint32 Index);
  // Asks first; the service shows no dialogs, so nothing is removed (false).
  bool RemoveActiveLayer();
  // The first layer of the display name (case ignored); true when one was removed.
  bool RemoveLayerByName(const QString& AName);
  // Builds the layer again (completely) and makes it active; false when there is
  // none or its BeforeRefresh refuses with DoParamRefresh.
  bool RefreshLayer(TGISLayer* ALayer, bool DoParamRefresh);
  bool RefreshActiveLayer(bool DoParamRefresh);
  void RefreshActiveLayerParams();
  // Layer groups of the viewer.
  void Hierarchy_GetGroupNames(QStringList& AList) const;
  QString Hierarchy_GetGroupName(const TGISLayer* ALayer) const;
  bool Hierarchy_MoveLayerToGroup(TGISLayer* ALayer, QString AGroupName, bool CreateGroupIfNotExists);
  // Asks first: nothing in the service (false).
  bool Hierarchy_RemoveActiveLayerGroup();
  bool Hierarchy_MoveLayerToNewGroup(TGISLayer*) { return false; }
  void Hierarchy_AddGroupLayer() {}
  void Hierarchy_RenameGroupLayer() {}
  void Legend_UpdateControl();
  // Extents in map units.
  TGIS_Extent ProjectedExtent() const;
  TGIS_Extent VisibleExtent() const;
  // Shows every layer whole, its outermost marks inside the view; a point or an extent of
  // a few metres is shown with at least 100 m around its centre.
  void FullExtent();
  void ShowStartExtent();
  void ZoomToSelection();
  void ZoomToLayer();
  void ZoomToShape(const TGIS_Extent& AShapeExtent, double AZoomScale);
  // The denominator of the viewer's scale; -1 without viewer or for a text without one.
  qint32 CurrentScale() const;
  // The integer after the first ":" of a scale text; -1 when there is none.
  static qint32 ScaleOfText(const QString& AText);
  // The screen point, and the centre of the view, in map coordinates "X Y" with the
  // map's coordinate decimals.
  struct TCoordString {
    QString X, Y;
  };
  TCoordString GetMouse(qint32 AX, qint32 AY) const;
  TCoordString GetCenter() const;
  bool ProjectionUsed() const;
  // ---- Adding layers (map_add_layers.cpp) ----
  // Each appends one layer at the top of the map, fills its settings and builds it into
  // the bound viewer; a layer whose build fails is removed again by the added-layer
  // handling. Documents of another type, and duplicates where named, add nothing.
  void PrepareLayerFromDoc(const TVClass_DocumentItem* ADoc, const QString& ADisplaySetting);
  // Builds completely without the added-layer handling: a failed layer stays with its
  // error lines. Nil when nothing was added.
  TVClass_VORE_LayerADC* AddLayerFromDoc(const TVClass_DocumentItem* ADoc, qint32 AEPSGCode,
                                          const TGIS_Extent& AExtent, const QString& ADisplaySetting);
  void PrepareWMSLayerFromDoc(const TVClass_DocumentItem* ADoc, const QString& ADisplayName, const QString& ATechName);
  void PrepareWMSLayer(const QString& AURL, const QString& ADisplayName, const QString& ATechName,
                       const QString& AFormat, qint32 AEPSGCode, TEGISLayerType ALayerType);
  // An unbuilt tile layer for a later render.
  TVClass_VORE_LayerADC* PrepareTMSLayer_NonVisual(const TVClass_VORE_TMSConfig& AServiceConfig);
  void PrepareTMSLayer(const QString& AUrl, const QString& ADisplayName);
  // Raises 10359 when a tile layer already holds the entry's configuration text.
  void PrepareTMSLayer(const TVClass_VORE_TMSConfig& AServiceConfig);
  void PrepareADOLayer(const QString& AMDBFileName, const QString& ALayerName);
  void PrepareDatapoolLayer(const TVClass_Database& ADatabase);
  void MapsManager_PrepareDefaultsNonVisual(bool UseOSM, qint32 AEPSGCode);
  // The added-layer handling: a failed layer is reported (the host's protocol display)
  // and removed; a good one is shown, grouped under "All layers" and made active.
  void OnDragDropLayerLoaded(TVClass_VORE_LayerElementar* Sender);
  // Builds a layer just appended: with the added-layer handling when ANotify is set.
  void BuildAddedLayer(TVClass_VORE_LayerElementar* ALayer, TEGIS_LoadMode ALoadMode, bool ANotify);
  // Whether the layer is (still) one of the map's.
  bool ContainsLayer(const TVClass_VORE_LayerElementar* ALayer) const;
  // Why the layer of the last BuildAddedLayer was removed (its reported lines); empty
  // when it was kept. A caller without a protocol display raises it.
  const QStringList& AddedLayerFailure() const { return FAddedLayerFailure; }
  void Fire_MapMessage(const QString& AMessage) {
    if (OnMapMessage) OnMapMessage(this, AMessage);
  }

  TVardokVORELegend* Legend() const { return FLegend; }
  TMapCacheDatabase* CacheDatabase() const { return FCacheDatabase.get(); }
  TEGISMarkerManager* MarkerManager() const { return FMarkerManager.get(); }
  // The mini-layout overlays of the query layers; made at the first render.
  TVardokVOREOverlayControl* OverlayHelper() const { return FOverlayHelper.get(); }
  bool WasInitialized() const { return FWasInitialized; }
  bool MapInLoadSettings() const { return FMapInLoadSettings; }
  qint32 LayersLoading() const { return FLayersLoading; }
  qint32 LayersLoaded() const { return FLayersLoaded; }
  std::function<void(TVClass_VORE_Map*)> OnMapLoaded;
  std::function<void(TVClass_VORE_Map*, qint32 ALoaded, qint32 ACount)> OnMapLoadProgress;
  std::function<void(TVClass_VORE_Map*)> OnMapActiveLayerChanged;
  std::function<void(TVClass_VORE_Map*)> OnMapActiveLayerContentChanged;
  std::function<void(TVClass_VORE_Map*, const QString&)> OnMapMessage;
  // The user's behaviour settings (not owned; nil: the defaults).
  TV_Vardok* GISUserSettings = nullptr;
  TVORE_QuickSearchBehavior QuickSearchBehavior() const;

  // The full extent of the bound viewer's layers; without viewer or layers the
  // PrintExtent the host set.
  TGIS_Extent PRINT_MapExtent() override;
  // The unit symbol of the map's coordinate system; empty without one.
  QString PRINT_MapUnits() override;
  // The bound viewer's EPSG code when it has one, else the map's stored code.
  qint32 PRINT_MapEPSG() override;

  // ---- Drawing into graphics ----
  // The off-screen viewer a prepared map is drawn with (owned by the map).
  TEGIS_BitmapHelper* BitmapHelper() const { return FBitmapHelper.get(); }
  // The legend filled for layouts; nil until the map is first prepared.
  TVardokVORELegendControl* LegendHelper() const { return FLegendHelper.get(); }
  TVardokVORELegend* MapLegendHelper() const override { return LegendHelper(); }
  TVardokVOREOverlayHelper* MapOverlayHelper() const override { return OverlayHelper(); }
  // The last picture drawn into a graphic; nil while there is none.
  const QImage* ScreenBuffer() const { return FScreenBuffer.get(); }
  // Records the selected shapes of each vector layer of the viewer (layers without
  // a selection leave no record); the old records go.
  void PRINT_AssignMapSelection(const TEGISViewer* AGISViewerWnd);
  const std::vector<TPrint_LayerSelection>& PrintSelection() const { return FPrintSelection; }
  // After a viewer drew its layers: the markers over them, with the painter of that
  // picture, its extent and size.
  void DoPaintExtraEvent(QPainter& APainter, const TGIS_Extent& AExtent, const QSize& ASize);
  void MARKERS_DrawAll(QPainter& APainter, const TGIS_Extent& AExtent, const QSize& ASize);

  TVClass_DocumentItem* CurrentMapADC = nullptr;  // not owned
  TVClass_Database* CurrentDB = nullptr;          // not owned
  TEGISMapMode MapMode = emm_Interactive;
  // The map is drawn for a print preview (mini layouts draw their pictures for it).
  bool InPrintPreview = false;
  TGIS_Extent PrintExtent;
  // Major version of the stored document; -1 when none was loaded.
  qint32 InternalVersion = -1;

 private:
  void LayerLoadedDuringRender(TVClass_VORE_LayerElementar* ALayer);
  void RemoveFailedAddedLayer(TVClass_VORE_LayerElementar* ALayer);
  qint32 LayerIndex(const TVClass_VORE_LayerElementar* ALayer) const;
  void CountLoadedLayer();
  void PutViewerInMapOrder();
  void RestoreLayerGroups();
  void FinishMapLoad();
  void CompleteMapLoad();
  qint32 LayerCount() const;
  void ApplyLayoutRotationAndSelection(class TADC_VOREMapInfo& AInfo);
  void DropScreenBuffer();

  TEGISViewer* FGISView = nullptr;
  TVardokVORELegend* FLegend = nullptr;
  TGISLayer* FActiveKernelLayer = nullptr;
  std::unique_ptr<TMapCacheDatabase> FCacheDatabase;
  std::unique_ptr<TEGISMarkerManager> FMarkerManager;
  std::unique_ptr<TEGIS_BitmapHelper> FBitmapHelper;
  std::unique_ptr<TVardokVORELegendControl> FLegendHelper;
  // The last picture drawn, with the clip rectangle and map extent it shows.
  std::unique_ptr<QImage> FScreenBuffer;
  QRect FBufferClipRect;
  TGIS_Extent FBufferClipExtent;
  bool FPainting = false;
  std::vector<TPrint_LayerSelection> FPrintSelection;
  std::unique_ptr<TVClass_VORE_MapSearchQuery> FMapSearchQuery;
  std::unique_ptr<TVardokVOREOverlayControl> FOverlayHelper;
  // Counted on the main thread, read on the thread that renders.
  std::atomic<qint32> FLayersLoading = 0;
  std::atomic<qint32> FLayersLoaded = 0;
  bool FLoadCompleted = false;
  bool FWasInitialized = false;
  bool FMapInLoadSettings = false;
  // A layer added while it builds is removed after its build when it failed.
  bool FInAddedLayerBuild = false;
  TVClass_VORE_LayerElementar* FFailedAddedLayer = nullptr;
  QStringList FAddedLayerFailure;
  QDateTime FStartBuildTimeStamp, FFinalizeBuildTimeStamp;
  // Counting steps queued to the main thread reach the map only while it lives.
  struct TLoadGuard;
  std::shared_ptr<TLoadGuard> FLoadGuard;
};

// The unit symbol of the coordinate system of an EPSG code ("m", "ft", "°"); empty
// for 0 or a code the projection library does not know.
QString EPSGUnitSymbol(qint32 AEPSG);
