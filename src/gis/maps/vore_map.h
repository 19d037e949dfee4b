#pragma once
// The map document ("VGM" documents of a database): its layer list and map
// settings, its stored form, and what a document item needs to show it inside a
// graphic: the print interface and preparing and drawing for the item's map
// information. Rendering of the layers belongs to the layer classes.

#include <QString>
#include <QStringList>
#include <memory>
#include <QtGlobal>

#include "gis/maps/map_settings.h"
#include "graphics/primitives/vore_map_interfaces.h"
#include "model/framework/tv_vardok.h"
#include "model/framework/vardok_stream.h"

class QImage;
class TVClass_Database;
class TVClass_DocumentItem;
class TVClass_UserRestrictions;
class TEGISViewer;

// The layers of a map, bottom layer first.
class TVClass_VORE_Layers : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_Layers, TV_Vardok)

 public:
  void InitProperties() override;
};

enum TEGISMapMode : quint8 { emm_Interactive, emm_Layout };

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
  QString GetDocumentType() const { return QStringLiteral("VGM"); }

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
};

// What a layer of a map does for the web portal; the layer kinds implement it.
class IVardokWebMapLayer {
 public:
  virtual ~IVardokWebMapLayer() = default;
  virtual QString GetGUID() const = 0;
  virtual QString GetDisplayName() const = 0;
  virtual bool IsVectorLayer() const = 0;
  // The request's query fields, which query layers fill their parameters from.
  virtual void SetExternalQueryParams(const QStringList& AParams) = 0;
  // Builds the layer completely, then writes it as GeoJSON into the file.
  virtual void BuildAndWriteJSON(const QString& ATempFileName) = 0;
};

// The unit symbol of the coordinate system of an EPSG code ("m", "ft", "°"); empty
// for 0 or a code the projection library does not know.
QString EPSGUnitSymbol(qint32 AEPSG);
