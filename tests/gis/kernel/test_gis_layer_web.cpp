// Web layers drawn from a tile and map server of the test's own on loopback: the tiles of
// a tile service and the picture of a WMS request fill the layer, kept tiles are not
// fetched again, a host off the allow-list is refused, and a server that does not answer
// leaves the layer empty instead of failing.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <atomic>
#include <thread>

#include "core/vardok_error.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_web.h"
#include "gis/kernel/gis_web_access.h"

namespace {

// Answers every GET with a PNG of one colour, 256 px or the size a map request asks
// for, and records the paths asked for.
class TTileServer {
 public:
  TTileServer() {
    FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(FSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(FSocket, 16);
    socklen_t length = sizeof address;
    ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length);
    FPort = ntohs(address.sin_port);
    FThread = std::thread([this] { Serve(); });
  }
  ~TTileServer() {
    FStop = true;
    ::shutdown(FSocket, SHUT_RDWR);
    ::close(FSocket);
    FThread.join();
  }
  QString URL() const { return QStringLiteral("http://127.0.0.1:%1/").arg(FPort); }
  QStringList Paths() {
    QMutexLocker lock(&FLock);
    return FPaths;
  }

 private:
  void Serve() {
    while (!FStop) {
      const int client = ::accept(FSocket, nullptr, nullptr);
      if (client < 0) return;
      QByteArray request;
      char chunk[4096];
      while (!request.contains("\r\n\r\n")) {
        const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        request.append(chunk, n);
      }
      {
        QMutexLocker lock(&FLock);
        FPaths << QString::fromLatin1(request).section(u' ', 1, 1);
      }
      const QByteArray png = Picture(QString::fromLatin1(request).section(u' ', 1, 1));
      const QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
                                QByteArray::number(png.size()) + "\r\n\r\n" + png;
      ::send(client, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
      ::close(client);
    }
  }
  static QByteArray Picture(const QString& APath) {
    const QUrlQuery query(QUrl(APath).query());
    const int w = query.hasQueryItem(QStringLiteral("width")) ? query.queryItemValue(QStringLiteral("width")).toInt() : 256;
    const int h = query.hasQueryItem(QStringLiteral("height")) ? query.queryItemValue(QStringLiteral("height")).toInt() : 256;
    QImage tile(std::clamp(w, 1, 4096), std::clamp(h, 1, 4096), QImage::Format_ARGB32);
    tile.fill(QColor(200, 30, 40));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return png;
  }
  int FSocket = -1;
  quint16 FPort = 0;
  std::atomic<bool> FStop{false};
  std::thread FThread;
  QMutex FLock;
  QStringList FPaths;
};

QString TileText(const QString& AURL) {
  return QStringLiteral("[TatukGIS Layer]\r\nStorage=WEBTILES\r\nType=TMS\r\nName=t\r\nCaption=t\r\nUrl1=%1osm\r\nFormat=png\r\n")
      .arg(AURL);
}

// The share of the picture's pixels in the server's colour.
double ServedShare(const QImage& APicture) {
  if (APicture.isNull()) return 0;
  qint64 hits = 0;
  for (int y = 0; y < APicture.height(); ++y)
    for (int x = 0; x < APicture.width(); ++x) {
      const QColor c = APicture.pixelColor(x, y);
      if (c.alpha() > 200 && std::abs(c.red() - 200) < 4 && std::abs(c.green() - 30) < 4) ++hits;
    }
  return double(hits) / double(APicture.width() * APicture.height());
}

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
