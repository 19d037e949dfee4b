// Web map server texts: ".srv" lines (as text and as a file), server lists as stored
// object streams ("VardokWMSConfiguration"), legend colour texts, and the TMS text and
// WMS path built from outside names, and the layer of a WMS map request. Input: mode byte (bit 0: the stream gets the
// list's header in front), a colour text, a layer name, then the ".srv" or stream bytes.
#include <QFile>

#include "core/name_value_lists.h"
#include "fuzz_common.h"
#include "gis/kernel/gis_layer_wms.h"
#include "gis/kernel/gis_web_access.h"
#include "gis/maps/gis_utils.h"
#include "gis/maps/web_server_config.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QString colour = in.Text();
  const QString layer = in.Text();
  const QByteArray bytes = in.Rest();

  const TImageFromColorValues colours;
  colours.GetColorFrom(colour);
  colours.GetColorFromColorString(colour);

  QStringList lines;
  StrListSetText(lines, QString::fromUtf8(bytes));
  fuzz::Run([&] {
    auto server = TVClass_VORE_WebServerConfig::CreateRoot();
    server->AssignFromKeyValueList(lines);
    // What is written reads back the same.
    auto again = TVClass_VORE_WebServerConfig::CreateRoot();
    again->AssignFromKeyValueList(server->SrvLines());
    if (again->DisplayName() != server->DisplayName() || again->URL() != server->URL() ||
        again->ServerType() != server->ServerType())
      __builtin_trap();
    // A TMS text has its seven lines whatever the names hold.
    if (TGisHelper::GetTMSParamsString(server->DisplayName(), server->URL()).count(QStringLiteral("\r\n")) != 7)
      __builtin_trap();
    const QString path = TGisHelper::GetWmsLayerPath(server->URL(), layer, colour, server->DisplayName());
    // The layer put into a path is the layer read from it.
    if (!server->URL().contains(u'?') && !server->URL().contains(u'#') && GISWMSRequestLayers(path) != layer)
      __builtin_trap();
    GISWMSRequestLayers(server->URL());
    GISWebAddressAllowed(server->URL());

    const QString file = fuzz::TempFolder() + QStringLiteral("/server.srv");
    QFile f(file);
    if (f.open(QIODevice::WriteOnly)) {
      f.write(bytes);
      f.close();
      LoadWebServerConfigFile(file, *again);
      SaveWebServerConfigFile(file, *again);
    }
  });
  fuzz::Run([&] { fuzz::LoadFile<TVClass_VORE_WebServerSettings>(bytes, mode & 1); });
}
