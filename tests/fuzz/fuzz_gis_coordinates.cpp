// The GIS format converter's outside input: WKT and EWKT geometries converted between
// systems (mode 0), GIS documents read into layers (1) and GIS files into tables by
// their extension (2), and "*.PRJ" files of the configuration folder resolving a code
// (3). Input: mode byte, then (modes 0, 1, 3) the text or (mode 2) an extension byte
// and the file's bytes. A document or file read reaches no network: GDAL's web clients
// are pointed at a proxy of the target's own, to which no connection may come.
#include <arpa/inet.h>
#include <cpl_conv.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "framework/config/vardok_config.h"
#include "fuzz_common.h"
#include "gis/coordinates/format_converter.h"
#include "gis/coordinates/gis_files.h"
#include "model/tables/table.h"

namespace {

// A listening socket on loopback that GDAL takes for its web proxy; it never answers.
int ProxySocket() {
  static const int fd = [] {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 16) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) != 0)
      __builtin_trap();
    const QByteArray proxy = "127.0.0.1:" + QByteArray::number(ntohs(a.sin_port));
    CPLSetConfigOption("GDAL_HTTP_PROXY", proxy.constData());
    CPLSetConfigOption("GDAL_HTTP_TIMEOUT", "1");
    CPLSetConfigOption("GDAL_HTTP_CONNECTTIMEOUT", "1");
    return s;
  }();
  return fd;
}

// Whether anything has connected to the proxy since the last look.
bool ProxyReached() {
  bool reached = false;
  for (int c; (c = ::accept(ProxySocket(), nullptr, nullptr)) >= 0;) {
    reached = true;
    ::close(c);
  }
  return reached;
}

}  // namespace

VARDOK_FUZZ_TARGET {
  ProxySocket();
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte() % 4;
  fuzz::Run([&] {
    TEGISFormatConverter converter;
    switch (mode) {
      case 0: {
        const QString wkt = in.Text();
        converter.CoordConvertGeometry(wkt, 31467, 4326);
        converter.CoordConvertGeometry(wkt, 4326, 25832);
        converter.WKTPointToPointF(wkt);
        TGIS_LayerVector layer;
        layer.AddShapeFromWKT(wkt);
        break;
      }
      case 1: {
        const std::unique_ptr<TGIS_LayerVector> layer = ReadGISVectorLayer(in.Rest(), QStringLiteral("Fuzz"));
        if (layer)
          for (qint32 i = 0; i < layer->ShapeCount() && i < 100; ++i) layer->Centroid(i);
        break;
      }
      case 2: {
        static const char* const kExtensions[] = {"geojson", "gml", "kml", "csv", "dxf", "mif", "json", "tif"};
        const QString file = fuzz::TempFolder() + QStringLiteral("/fuzz.") + QLatin1String(kExtensions[in.Byte() % 8]);
        fuzz::WriteFile(file, in.Rest());
        auto table = TVClass_Table::CreateRoot();
        converter.GISFileToTable(file, table.get());
        QFile::remove(file);
        break;
      }
      case 3: {
        if (!VardokConfig) VardokConfig = TVClass_VardokConfig::CreateRoot();
        VardokConfig->ConfigSystem()->SetProgramDataFolder(fuzz::TempFolder());
        QDir(fuzz::TempFolder()).mkpath(QStringLiteral("CONFIG"));
        fuzz::WriteFile(fuzz::TempFolder() + QStringLiteral("/CONFIG/fuzz.prj"), in.Rest());
        if (const auto cs = GetCoordinateSystemByEPSG(990001)) cs->WKT();
        double x = 0, y = 0;
        converter.CoordConvert2D(4326, 990001, 9, 50, x, y);
        break;
      }
    }
  });
  if (ProxyReached()) __builtin_trap();
}
