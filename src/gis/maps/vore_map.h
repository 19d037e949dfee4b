#pragma once
// The map document ("VGM" documents of a database): its layer list and map
// settings, its stored form, and what a document item needs to show it inside a
// graphic: the print interface and preparing and drawing for the item's map
// information. Rendering of the layers belongs to the layer classes.

#include <QString>
#include <QtGlobal>

#include "graphics/primitives/vore_map_interfaces.h"
#include "model/framework/tv_vardok.h"
#include "model/framework/vardok_stream.h"

class TVClass_Database;
class TVClass_DocumentItem;

class TVClass_VORE_MapSettings : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_MapSettings, TV_Vardok)

 public:
  void InitProperties() override;
  bool HideVOMOnMapLoad() const { return GetPVBoolean(1); }
  bool AutoShowPortalDisplay() const { return GetPVBoolean(2); }
  quint8 CoordDisplayDecimals() const { return GetPVByte(4); }
  quint32 EPSGCode() const { return GetPVWord32(5); }
  void SetEPSGCode(quint32 V) { SetPVWord32(5, V); }
  QString Hierarchy() const { return GetPVString(6); }
  bool UseMapInPortalServer() const { return GetPVBoolean(8); }
  bool UseLayerCache() const { return GetPVBoolean(11); }
};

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
};

// The unit symbol of the coordinate system of an EPSG code ("m", "ft", "°"); empty
// for 0 or a code the projection library does not know.
QString EPSGUnitSymbol(qint32 AEPSG);
