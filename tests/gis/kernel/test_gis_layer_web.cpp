// Web layers drawn from a tile and map server of the test's own on loopback: the tiles of
// a tile service and the picture of a WMS request fill the layer, kept tiles are not
// fetched again, a host off the allow-list is refused, and a server that does not answer
// leaves the layer empty instead of failing.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

#include "core/vardok_error.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_web.h"
#include "gis/kernel/gis_web_access.h"
#include "support/loopback_http_server.h"

namespace {

const QColor kServed(200, 30, 40);

// Answers every GET with a PNG of one colour, 256 px or the size a map request asks for.
class TTileServer : public TLoopbackHttpServer {
 public:
  TTileServer()
      : TLoopbackHttpServer([](const QString& APath) {
          const QUrlQuery query(QUrl(APath).query());
          const int w = query.hasQueryItem(QStringLiteral("width")) ? query.queryItemValue(QStringLiteral("width")).toInt() : 256;
          const int h =
              query.hasQueryItem(QStringLiteral("height")) ? query.queryItemValue(QStringLiteral("height")).toInt() : 256;
          return TLoopbackAnswer{200, "image/png", LoopbackPNG(QSize(std::clamp(w, 1, 4096), std::clamp(h, 1, 4096)), kServed), {}};
        }) {}
};

QString TileText(const QString& AURL) {
  return QStringLiteral("[TatukGIS Layer]\r\nStorage=WEBTILES\r\nType=TMS\r\nName=t\r\nCaption=t\r\nUrl1=%1osm\r\nFormat=png\r\n")
      .arg(AURL);
}

double ServedShare(const QImage& APicture) { return ColourShare(APicture, kServed); }

const TGIS_Extent kAroundZero{-500000, -500000, 500000, 500000};

class GISWebLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    SetGISWebHosts({QStringLiteral("127.0.0.1")});
    SetGISWebTimeouts(2, 5);
  }
  void TearDown() override {
    SetGISWebHosts({});
    SetGISWebCacheFolder(QString());
  }
  QTemporaryDir Dir;
  TTileServer Server;
};

TEST_F(GISWebLayers, ATileServiceDrawsItsTilesAndKeepsThemInTheCache) {
  SetGISWebCacheFolder(Dir.filePath(QStringLiteral("webcache")));
  std::unique_ptr<TGIS_LayerPixel> layer = OpenGISWebLayer(gwlk_TMS, TileText(Server.URL()), {}, 0);
  EXPECT_TRUE(layer->IsWeb());
  EXPECT_EQ(layer->EPSG(), 3857);
  EXPECT_GT(ServedShare(layer->Picture(kAroundZero, QSize(256, 256))), 0.99);
  const QStringList paths = Server.Paths();
  ASSERT_FALSE(paths.isEmpty());
  for (const QString& p : paths) EXPECT_TRUE(QRegularExpression(QStringLiteral("^/osm/\\d+/\\d+/\\d+\\.png$")).match(p).hasMatch()) << p.toStdString();
  // The same picture again comes from the kept tiles.
  std::unique_ptr<TGIS_LayerPixel> again = OpenGISWebLayer(gwlk_TMS, TileText(Server.URL()), {}, 0);
  EXPECT_GT(ServedShare(again->Picture(kAroundZero, QSize(256, 256))), 0.99);
  EXPECT_EQ(Server.Paths().size(), paths.size());
  EXPECT_FALSE(QDir(Dir.filePath(QStringLiteral("webcache"))).isEmpty());
}

TEST_F(GISWebLayers, AWMSLayerAsksForItsEncodedLayersInTheViewersSystem) {
  EXPECT_EQ(GISWMSMapRequest(QStringLiteral("http://h/wms?old=1"), {QStringLiteral("roads & rails"), QStringLiteral("b")}, 3857,
                             QString()),
            QStringLiteral("http://h/wms?SERVICE=WMS&VERSION=1.1.1&REQUEST=GetMap&LAYERS=roads%20%26%20rails,b&SRS=EPSG:3857"
                           "&BBOX=-20037508.342789,-20037508.342789,20037508.342789,20037508.342789&FORMAT=image%2Fpng"));
  std::unique_ptr<TGIS_LayerPixel> layer =
      OpenGISWebLayer(gwlk_WMS, Server.URL() + QStringLiteral("wms?\rFORMAT=image/png"), {QStringLiteral("base")}, 3857);
  EXPECT_GT(ServedShare(layer->Picture(kAroundZero, QSize(200, 200))), 0.99);
  const QStringList paths = Server.Paths();
  ASSERT_FALSE(paths.isEmpty());
  EXPECT_TRUE(paths.first().startsWith(QStringLiteral("/wms?"))) << paths.first().toStdString();
  EXPECT_TRUE(paths.first().contains(QStringLiteral("layers=base"), Qt::CaseInsensitive)) << paths.first().toStdString();
}

TEST_F(GISWebLayers, AHostOffTheListIsRefusedAndASilentServerLeavesTheLayerEmpty) {
  for (TGISWebLayerKind kind : {gwlk_TMS, gwlk_WMS}) {
    const QString path = kind == gwlk_TMS ? TileText(QStringLiteral("http://tiles.example.org/"))
                                          : QStringLiteral("http://maps.example.org/wms");
    EXPECT_THROW(OpenGISWebLayer(kind, path, {QStringLiteral("a")}, 3857), EVardokError) << kind;
  }
  // Nothing listens on this port once the socket is gone.
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  const QString silent = QStringLiteral("http://127.0.0.1:%1/").arg(ntohs(address.sin_port));
  std::unique_ptr<TGIS_LayerPixel> layer = OpenGISWebLayer(gwlk_TMS, TileText(silent), {}, 0);
  const QImage picture = layer->Picture(kAroundZero, QSize(64, 64));
  EXPECT_EQ(ServedShare(picture), 0.0);
}

}  // namespace
