// GDAL reaches no network after the kernel's set-up: paths of its network file systems
// (also nested in /vsizip/, in their "?" form, in any case) and URLs are refused by every
// opening road of the kernel, and GDAL itself, asked directly or through a local file
// naming a remote source, connects nowhere. A server on loopback counts every request.

#include <gtest/gtest.h>

#include <cpl_conv.h>
#include <gdal.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include "core/vardok_error.h"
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

}  // namespace
