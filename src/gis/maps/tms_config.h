#pragma once
// One tile-map service (TMS): a name, a description and the kernel's layer text of a
// web-tiles layer. Its OpenStreetMap default is the base map that map documents and
// generators add when they need one.
//
// The tile server of the default is configuration: a host (the service) sets it once
// at start with SetDefaultTileServerURL; the built-in value is used until then.

#include <QString>
#include <memory>

#include "framework/persistent/tv_vardok.h"

class TGIS_LayerWebTiles;

class TVClass_VORE_TMSConfig : public TV_Vardok {
  VARDOK_CLASS(TVClass_VORE_TMSConfig, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVClass_VORE_TMSConfig)

 public:
  void InitProperties() override;
  QString GetUserClassName() const override { return ServiceName(); }

  QString ServiceName() const { return GetPVString(1); }
  void SetServiceName(const QString& V) { SetPVString(1, V); }
  QString ServiceDescription() const { return GetPVString(2); }
  void SetServiceDescription(const QString& V) { SetPVString(2, V); }
  // The layer text; it becomes the path of the web-tiles layer.
  QString ServiceConfigString() const { return GetPVString(3); }
  void SetServiceConfigString(const QString& V) { SetPVString(3, V); }

  // The layer text of the default tile server, shown as "OpenStreetMaps Tiles".
  static QString GetTMSConfigString();
  // Name (in the user language), description and layer text of the default.
  void InitOSMDefaults();
};

// The base URL of the default tile server (https, tiles under "/osm/").
QString DefaultTileServerURL();
// An empty text restores the built-in address.
void SetDefaultTileServerURL(const QString& AURL);

// The layer text of the default OpenStreetMap tile service, as a TMS configuration
// filled with its defaults holds it.
QString GetDefaultOSMServiceConfig();
// The web-tiles layer of the default service, named and captioned by it; not yet opened.
std::unique_ptr<TGIS_LayerWebTiles> CreateDefaultOSMTileLayer();
