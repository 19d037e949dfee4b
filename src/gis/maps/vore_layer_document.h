#pragma once
// The document layer: a file stored as a document of the map's database (shapefile,
// drawing, image, grid, ...) or a web service, shown as a map layer. The build fetches
// the document's file through the document store and hands it to a loader, which makes
// the kernel layer of the kind, adds it to the map's viewer and gives it back to the
// layer.
//
// Files are opened only by the GIS file drivers listed in DocumentLayerDrivers, and a
// linked file only when it lies below the database's document folders: a stored
// document cannot make the server read other files or fetch from the network.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <memory>

#include "gis/kernel/gis_layer_web.h"
#include "gis/maps/vore_layer_vector.h"

class TGISLayer;
class TEGISViewer;

class TVClass_VORE_SpecialParams : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_SpecialParams, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VORE_SpecialParams)

 public:
  void InitProperties() override;
  // Stored with the program-data folder as the root macro; read expanded. A parameter
  // text, not a path: its addresses keep their "//".
  QString ParamString() const { return ExpandRootMacroInText(GetPVString(1)); }
  void SetParamString(const QString& V) { SetPVString(1, CollapseRootMacroInText(V)); }
};

// The document file types that a map shows as document layers, in their order.
extern const QStringList DocumentLayerFileTypes;
// The kinds a document layer builds; the others build nothing and report nothing.
inline constexpr TEGISLayerClass BuildableDocumentLayerTypes =
    LayerClassOf({lt_SHP, lt_DXF, lt_JPG, lt_DNG, lt_ECW, lt_TIFF, lt_GRD, lt_IMG, lt_CSV, lt_WMS, lt_TMS, lt_MDB,
                  lt_PNG, lt_GML, lt_WMTS, lt_GEOJSON});
// The GDAL drivers a document file may be read with.
extern const QStringList DocumentLayerDrivers;

// The value of a key of a special parameter text (one "key=value" per line, the key's
// case ignored); empty when the text has no such line.
QString SpecialParamValue(const QString& AParams, const QString& AKey);
// A service address with the FORMAT value of the parameters appended on a line of its
// own after "?"; the address unchanged without FORMAT.
QString WMSServiceAddress(const QString& AAddress, const QString& AParams);
// The kernel layer text of a WMTS layer from its Path, Layer (first of the names
// separated by ";"), Format and TileMatrixSet values.
QString WMTSLayerText(const QString& AParams);

// Makes the kernel layer of one document layer. Not owned by anyone but its loader.
class TEGISLayerLoaderADC_Simple {
 public:
  explicit TEGISLayerLoaderADC_Simple(TEGISViewer* AGISView) : FGISView(AGISView) {}

  QString FFileName;
  QString FDisplayName;
  QString FSpecialParamString;
  TEGISLayerType FLayerType = lt_SHP;
  QString FErrorDescription;

  // Makes and configures the kernel layer of the kind; raises for a file that cannot be read.
  void PrepareLayer();
  void OpenLayer();
  // Adds the kernel layer to the viewer.
  void DoAddToGISView();
  // Takes the kernel layer out of its viewer and forgets it.
  void RemoveLayer();
  TGISLayer* TatukLayer() const { return FTatukLayer.get(); }
  std::unique_ptr<TGISLayer> TakeLayer() { return std::move(FTatukLayer); }
  // What a web layer would open (service address or layer text, its layer names and
  // the reference system it is forced to); empty for other kinds.
  QString WebPath;
  // Opens the web layer of WebPath into the kernel layer.
  void OpenWebLayer(TGISWebLayerKind AKind);
  QStringList WebUseLayers;
  qint32 WebForcedSRS = 0;

 private:
  TEGISViewer* FGISView = nullptr;
  std::unique_ptr<TGISLayer> FTatukLayer;
};

class TEGISLoaderADC : public TObject {
 public:
  explicit TEGISLoaderADC(TEGISViewer* AGISView) : FLoaderADCObject(AGISView) {}

  TEGIS_LoadMode LoadMode = UseCompleteLoading;
  // Fired once when the load has finished (sender: the loader).
  std::function<void(TEGISLoaderADC*)> OnLoaded;
  TEGISLayerLoaderADC_Simple& Worker() { return FLoaderADCObject; }
  const QString& ErrorDescription() const { return FLoaderADCObject.FErrorDescription; }

  // Prepares, opens and adds the kernel layer, then fires OnLoaded.
  void Execute();

 private:
  TEGISLayerLoaderADC_Simple FLoaderADCObject;
};

class TVClass_VORE_LayerADC : public TVClass_VORE_LayerElementarVector {
  VARDOK_CLASS(TVClass_VORE_LayerADC, TVClass_VORE_LayerElementarVector)

 public:
  void InitProperties() override;
  void CreateRuntimeData() override;
  void AfterInitProperties() override;
  qint32 GetImageIndex() const override { return 210; }
  void ChangeInternalDocumentLinks(TV_Vardok* ChangeInfo) override;
  void DoBuildLayer(TEGIS_LoadMode ALoadMode) override;
  void LayerBuildFinished(TObject* Sender) override;
  void AssignLayerParams() override;
  void GetLayerParamsFromGIS() override;
  void ShapeSelectionChanged(qint32 AShape) override;
  QString GetObjIDFieldname() const override;
  void WEBMAP_LayerToJSON(const QString& ATempFileName) override;

  TVClass_VORE_SpecialParams* GetSpecialParams() const;
  quint32 EPSGCode() const { return GetPVWord32(4); }
  void SetEPSGCode(quint32 V) { SetPVWord32(4, V); }
  quint32 ADC_ID() const { return GetPVWord32(5); }
  void SetADC_ID(quint32 V) { SetPVWord32(5, V); }
  // The 16-bit document id of maps stored before internal format 4.
  quint16 OldADC_ID() const { return GetPVWord16(2); }

  // The local file of the document after the build; the map display options stored
  // with the document.
  const QString& FileName() const { return FFileName; }
  const QString& DisplayOptions() const { return FDisplayOptions; }

 private:
  bool PrepareDocumentFile();
  QString FFileName;
  QString FDisplayOptions;
};
