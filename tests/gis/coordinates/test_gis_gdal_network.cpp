// GDAL reaches no network after the kernel's set-up: paths of its network file systems
// (also nested in /vsizip/, in their "?" form, in any case) and URLs are refused by every
// opening road of the kernel, and GDAL itself, asked directly or through a local file
// naming a remote source, connects nowhere. A server on loopback counts every request.

#include <gtest/gtest.h>

#include <cpl_conv.h>
#include <gdal.h>
#include <ogr_api.h>

#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QThread>
#include <QUrl>

#include "core/vardok_error.h"
#include "gis/coordinates/format_converter.h"
#include "gis/coordinates/gis_files.h"
#include "gis/kernel/gis_gdal.h"
#include "gis/kernel/gis_layer_pixel.h"
#include "gis/kernel/gis_layer_vector.h"
#include "support/loopback_http_server.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class GDALNetwork : public ::testing::Test {
 protected:
  void SetUp() override {
    // A cloud store's address on loopback, so that its file system would reach the server.
    CPLSetConfigOption("AWS_S3_ENDPOINT", server.URL().mid(7).chopped(1).toUtf8().constData());
    CPLSetConfigOption("AWS_HTTPS", "NO");
    CPLSetConfigOption("AWS_VIRTUAL_HOSTING", "FALSE");
    CPLSetConfigOption("AWS_NO_SIGN_REQUEST", "YES");
    GISPrepareGDAL();
  }
  void TearDown() override {
    for (const char* option : {"AWS_S3_ENDPOINT", "AWS_HTTPS", "AWS_VIRTUAL_HOSTING", "AWS_NO_SIGN_REQUEST"})
      CPLSetConfigOption(option, nullptr);
  }

  // The network paths to the server, one per file system form.
  QStringList NetworkPaths() const {
    const QString url = server.URL();
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(url + QStringLiteral("q.tif")));
    return {QStringLiteral("/vsicurl/") + url + QStringLiteral("a.geojson"),
            QStringLiteral("/vsicurl_streaming/") + url + QStringLiteral("b.geojson"),
            QStringLiteral("/vsicurl?url=") + encoded,
            QStringLiteral("/vsicurl_streaming?url=") + encoded,
            QStringLiteral("/VSICURL/") + url + QStringLiteral("c.tif"),
            QStringLiteral("/vsizip//vsicurl/") + url + QStringLiteral("d.zip/x.shp"),
            QStringLiteral("/vsizip/vsicurl/") + url + QStringLiteral("e.zip/x.shp"),
            QStringLiteral("/vsizip/{/vsicurl?url=") + encoded + QStringLiteral("}/x.shp"),
            QStringLiteral("/vsigzip//vsicurl/") + url + QStringLiteral("f.gz"),
            QStringLiteral("/vsis3/bucket/g.tif"),
            QStringLiteral("/vsis3_streaming/bucket/h.tif"),
            QStringLiteral("/vsis3\\bucket\\j.tif"),
            url + QStringLiteral("i.geojson")};
  }

  // Waits a moment for a late connection, then answers what the server was asked.
  QStringList Requests() {
    QThread::msleep(100);
    return server.Paths();
  }

  TLoopbackHttpServer server{[](const QString&) { return TLoopbackAnswer{200, "application/json", "{}", {}}; }};
};

TEST(GDALNetworkPaths, NetworkFileSystemsAndURLsAreTold) {
  for (const char* path : {"/vsicurl/http://h/a.tif", "/vsicurl?url=http%3A%2F%2Fh", "/vsicurl_streaming/x",
                           "/vsis3/b/k", "/vsis3_streaming/b/k", "/vsigs/b/k", "/vsiaz/c/k", "/vsiaz_streaming/c/k",
                           "/vsiadls/c/k", "/vsioss/b/k", "/vsiswift/c/k", "/vsiwebhdfs/http://h/k", "/vsihdfs/hdfs://h/k",
                           "/vsizip//vsicurl/http://h/a.zip", "/vsizip/vsicurl/x.zip", "/vsitar/{/vsis3/b/a.tar}/x",
                           "/vsisubfile/0_10,/vsicurl/http://h/a", "/VSICurl/http://h", "/vsis3\\b\\k",
                           "/vsizip/{\\vsigs\\b\\a.zip}/x", "http://h/a.geojson",
                           "https://h/a", "ftp://h/a", "WFS:http://h/wfs"})
    EXPECT_TRUE(GISIsNetworkPath(QLatin1String(path))) << path;
  for (const char* path : {"/data/wells.shp", "/vsimem/vardok_document_1", "/vsizip//data/a.zip/x.shp",
                           "/vsigzip//data/a.gz", "/data/vsicurl_files/a.tif", "relative/map.tif", "C:\\maps\\a.shp", ""})
    EXPECT_FALSE(GISIsNetworkPath(QLatin1String(path))) << path;
  EXPECT_THROW(GISLocalPath(QStringLiteral("/vsicurl/http://h/a")), EVardokError);
  EXPECT_EQ(GISLocalPath(QStringLiteral("/data/ä.shp")), QFile::encodeName(QStringLiteral("/data/ä.shp")));
}

// The kernel's roads refuse the path before GDAL sees it.
TEST_F(GDALNetwork, TheKernelsOpeningRoadsRefuseNetworkPaths) {
  for (const QString& path : NetworkPaths()) {
    EXPECT_THROW(ReadGISVectorDataset(path, QStringLiteral("L")), EVardokError) << path.toStdString();
    TGIS_LayerPixel pixels;
    EXPECT_THROW(pixels.Open(path), EVardokError) << path.toStdString();
    TGIS_LayerVector layer;
    EXPECT_THROW(WriteGISVectorFile(layer, path, QStringLiteral("GeoJSON"), 4326, 0, {}), EVardokError)
        << path.toStdString();
  }
  EXPECT_EQ(Requests(), QStringList());
}

// GDAL itself after the set-up: asked for the paths directly, or for a local file that
// names a remote source, it connects nowhere.
TEST_F(GDALNetwork, GDALItselfConnectsNowhere) {
  for (const QString& path : NetworkPaths()) {
    const QByteArray name = path.toUtf8();
    GDALDatasetH ds = GDALOpenEx(name.constData(), GDAL_OF_RASTER | GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr,
                                 nullptr, nullptr);
    EXPECT_EQ(ds, nullptr) << path.toStdString();
    if (ds) GDALClose(ds);
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString vrt = dir.filePath(QStringLiteral("remote.vrt"));
  QFile file(vrt);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<VRTDataset rasterXSize=\"4\" rasterYSize=\"4\"><VRTRasterBand dataType=\"Byte\" band=\"1\">"
             "<SimpleSource><SourceFilename>/vsicurl/" +
             server.URL().toUtf8() +
             "r.tif</SourceFilename><SourceBand>1</SourceBand></SimpleSource></VRTRasterBand></VRTDataset>");
  file.close();
  TGIS_LayerPixel pixels;
  try {
    pixels.Open(vrt);
    pixels.Value({0.5, -0.5});
  } catch (const EVardokError&) {
  }
  // Read as GDAL reads it, the source is opened with the first block.
  const QByteArray name = QFile::encodeName(vrt);
  if (GDALDatasetH ds = GDALOpen(name.constData(), GA_ReadOnly)) {
    GByte cells[16] = {};
    // The read fails; only whether it connected counts.
    [[maybe_unused]] const CPLErr read =
        GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Read, 0, 0, 4, 4, cells, 4, 4, GDT_Byte, 0, 0);
    GDALClose(ds);
  }
  EXPECT_EQ(Requests(), QStringList());
}

// Drivers with a network client of their own (the netCDF library's remote-data client
// among them) are past GDAL's file systems and fetch hook: named inside a local raster or
// vector VRT, opened by GDAL with every driver and read, by a generator's raster open or by
// the kernel's vector layer, they connect nowhere.
TEST_F(GDALNetwork, DriversWithAClientOfTheirOwnConnectNowhere) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray url = server.URL().toUtf8();
  const QByteArray sources[] = {"NETCDF:\"" + url + "x.nc\":x", "NETCDF:\"" + url + "y.nc#mode=bytes\":x",
                                "HDF5:\"" + url + "z.h5\"://x", url + "w.nc"};
  for (const QByteArray& source : sources) {
    const QString vrt = dir.filePath(QStringLiteral("remote.vrt"));
    QFile file(vrt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QByteArray escaped = source;
    escaped.replace("&", "&amp;").replace("\"", "&quot;");
    file.write("<VRTDataset rasterXSize=\"4\" rasterYSize=\"4\"><VRTRasterBand dataType=\"Byte\" band=\"1\">"
               "<SimpleSource><SourceFilename>" +
               escaped + "</SourceFilename><SourceBand>1</SourceBand></SimpleSource></VRTRasterBand></VRTDataset>");
    file.close();
    for (const QByteArray& name : {QFile::encodeName(vrt), source}) {
      if (GDALDatasetH ds = GDALOpen(name.constData(), GA_ReadOnly)) {
        GByte cells[16] = {};
        [[maybe_unused]] const CPLErr read =
            GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Read, 0, 0, 4, 4, cells, 4, 4, GDT_Byte, 0, 0);
        GDALClose(ds);
      }
    }
    // A generator's or a layer's raster: a VRT is no raster a map shows.
    GDALDatasetH raster = GISOpenLocalRaster(vrt);
    EXPECT_EQ(raster, nullptr) << source.toStdString();
    if (raster) GDALClose(raster);
    // A vector layer read from an OGR VRT that names the source.
    const QString layers = dir.filePath(QStringLiteral("remote_layers.vrt"));
    QFile layerFile(layers);
    ASSERT_TRUE(layerFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    layerFile.write("<OGRVRTDataSource><OGRVRTLayer name=\"x\"><SrcDataSource>" + escaped +
                    "</SrcDataSource></OGRVRTLayer></OGRVRTDataSource>");
    layerFile.close();
    try {
      ReadGISVectorDataset(layers, QStringLiteral("L"));
    } catch (const EVardokError&) {
    }
    EXPECT_EQ(Requests(), QStringList()) << source.toStdString();
    server.ClearPaths();
  }
}

// Every driver with a network client of its own, and every driver of a web service or a
// database server, is gone after the set-up.
TEST(GDALDrivers, NoneWithANetworkClientOfItsOwnIsRegistered) {
  GISPrepareGDAL();
  for (const char* name : {"OGDI", "OGR_OGDI", "netCDF", "FITS", "HDF5", "HDF5Image", "BAG", "GPSBabel", "WMS", "WMTS",
                           "WCS", "WFS", "OAPIF", "CSW", "PLMOSAIC", "PLSCENES", "EEDA", "EEDAI", "DAAS", "OGCAPI",
                           "STACTA", "STACIT", "Elasticsearch", "Carto", "AmigoCloud", "NGW", "HTTP", "PostgreSQL",
                           "PostGISRaster", "MySQL", "MSSQLSpatial", "ODBC", "PGeo", "OCI", "MongoDBv3", "HANA"})
    EXPECT_EQ(GDALGetDriverByName(name), nullptr) << name;
  // The formats map layers are read from stay.
  for (const char* name : {"ESRI Shapefile", "GeoJSON", "GPKG", "GML", "CSV", "DXF", "GTiff", "PNG"})
    EXPECT_NE(GDALGetDriverByName(name), nullptr) << name;
}

// OGDI's remote protocol ("gltp://") asks the portmapper on port 111 first: named directly
// or by a local OGR VRT opened by GDAL with every driver, by the kernel's vector reader or
// as a map file, it connects to none, and nothing crashes. A listener on 127.0.0.1:111
// counts the connections where the port can be had.
TEST_F(GDALNetwork, OGDIsRemoteProtocolConnectsNowhere) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  ASSERT_GE(listener, 0);
  const int one = 1;
  ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(111);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool listening = ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                         ::listen(listener, 16) == 0;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString vrt = dir.filePath(QStringLiteral("ogdi.vrt"));
  QFile file(vrt);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<OGRVRTDataSource><OGRVRTLayer name=\"x\"><SrcDataSource>gltp://127.0.0.1/VRF/tmp/x</SrcDataSource>"
             "</OGRVRTLayer></OGRVRTDataSource>");
  file.close();
  for (const QByteArray& name : {QFile::encodeName(vrt), QByteArray("gltp://127.0.0.1/VRF/tmp/x"),
                                 QByteArray("gltp:/vrf/tmp/x")})
    if (GDALDatasetH ds = GDALOpenEx(name.constData(), GDAL_OF_RASTER | GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr,
                                     nullptr, nullptr)) {
      for (int l = 0; l < GDALDatasetGetLayerCount(ds); ++l) {
        OGRLayerH layer = GDALDatasetGetLayer(ds, l);
        OGR_L_ResetReading(layer);
        if (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) OGR_F_Destroy(feature);
      }
      GDALClose(ds);
    }
  EXPECT_EQ(ReadGISVectorDataset(vrt, QStringLiteral("L")), nullptr);
  try {
    EXPECT_EQ(CreateGISLayerForFile(vrt, QStringLiteral("L")), nullptr);
  } catch (const EVardokError&) {
  }
  QThread::msleep(100);
  int connections = 0;
  if (listening)
    for (int fd; (fd = ::accept(listener, nullptr, nullptr)) >= 0; ++connections) ::close(fd);
  ::close(listener);
  EXPECT_EQ(connections, 0);
  EXPECT_EQ(Requests(), QStringList());
}

}  // namespace

// A Surfer grid whose header declares more cells than its file holds is refused before its
// driver allocates for them; a grid that holds what it declares opens.
TEST(GDALDrivers, ASurferGridDeclaringMoreThanItHoldsIsRefused) {
  QTemporaryDir dir;
  const auto open = [&](const QByteArray& ABytes) {
    const QString file = dir.filePath(QStringLiteral("grid.grd"));
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(ABytes);
    f.close();
    GDALDatasetH raster = GISOpenLocalRaster(file);
    const bool opened = raster != nullptr;
    if (raster) GDALClose(raster);
    return opened;
  };
  EXPECT_TRUE(open("DSAA\n2 2\n0 1\n0 1\n5 6\n1 2\n3 4\n"));
  EXPECT_FALSE(open("DSAA\n3777777777777777777777777777771 6\n1 2 3\n4 5 6\n"));
  EXPECT_FALSE(open("DSAA\n2 2147483647\n0 1\n0 1\n5 6\n1 2\n3 4\n"));
  EXPECT_FALSE(open("DSAA\n100000 100000\n0 1\n0 1\n5 6\n1 2\n3 4\n"));
}
