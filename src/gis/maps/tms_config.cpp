/*
 * Supplies the default OpenStreetMap tile service as a configuration object, as layer text or as a
 * web-tiles layer. The latter two fill a temporary configuration with InitOSMDefaults and take
 * their strings from it. The server address is process-wide state read at that moment, so changing
 * it later does not reach texts and layers already made.
 */
#include "gis/maps/tms_config.h"

#include "core/messages.h"
#include "gis/kernel/gis_layer_webtiles.h"
#include "gis/maps/gis_utils.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_class_info.h"

// The numbers must agree with those in InitProperties and in the accessors, which address the
// properties by number.
VARDOK_IMPLEMENT_CLASS(TVClass_VORE_TMSConfig, TV_Vardok, 1140,
                       {1, "ServiceName", "TV_PropertyString"},
                       {2, "ServiceDescription", "TV_PropertyString"},
                       {3, "ServiceConfigString", "TV_PropertyString"})

namespace {

const QString& BuiltInTileServerURL() {
  static const QString url = QStringLiteral("https://tile.openstreetmap.org/osm/");
  return url;
}

// Returned by reference so that the setter and the reader share one string.
QString& ConfiguredTileServerURL() {
  static QString url;
  return url;
}

const QString& OSMDisplayName() {
  static const QString name = QStringLiteral("OpenStreetMaps Tiles");
  return name;
}

}  // namespace

QString DefaultTileServerURL() {
  const QString& configured = ConfiguredTileServerURL();
  return configured.isEmpty() ? BuiltInTileServerURL() : configured;
}

// Trimming makes a text of blanks count as empty, which brings back the built-in address.
void SetDefaultTileServerURL(const QString& AURL) { ConfiguredTileServerURL() = AURL.trimmed(); }

void TVClass_VORE_TMSConfig::InitProperties() {
  inherited::InitProperties();
  InitProperty<TV_PropertyString>(1);
  InitProperty<TV_PropertyString>(2);
  InitProperty<TV_PropertyString>(3);
}

QString TVClass_VORE_TMSConfig::GetTMSConfigString() {
  return TGisHelper::GetTMSParamsString(OSMDisplayName(), DefaultTileServerURL());
}

void TVClass_VORE_TMSConfig::InitOSMDefaults() {
  // The name follows the user language while the description is fixed, so a layer named from it is
  // called differently per language.
  SetServiceName(GetMsgText(8570));
  SetServiceDescription(OSMDisplayName());
  SetServiceConfigString(GetTMSConfigString());
}

QString GetDefaultOSMServiceConfig() {
  auto config = TVClass_VORE_TMSConfig::CreateRoot();
  config->InitOSMDefaults();
  return config->ServiceConfigString();
}

std::unique_ptr<TGIS_LayerWebTiles> CreateDefaultOSMTileLayer() {
  auto config = TVClass_VORE_TMSConfig::CreateRoot();
  config->InitOSMDefaults();
  auto layer = std::make_unique<TGIS_LayerWebTiles>(config->ServiceConfigString());
  layer->Name = config->ServiceName();
  layer->Caption = config->ServiceName();
  return layer;
}
