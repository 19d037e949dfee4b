#include "gis/kernel/gis_gdal.h"

#include <cpl_error.h>
#include <cpl_http.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_api.h>

#include <QFile>
#include <deque>
#include <mutex>
#include <string>

#include "core/vardok_error.h"

namespace {

// GDAL fetches nothing of its own: the kernel's web client checks every hop and hands
// GDAL bytes. A fetch some driver still tries is answered with an error.
CPLHTTPResult* RefuseFetch(const char*, CSLConstList, GDALProgressFunc, void*, CPLHTTPFetchWriteFunc, void*, void*) {
  auto* result = static_cast<CPLHTTPResult*>(CPLCalloc(1, sizeof(CPLHTTPResult)));
  result->nStatus = 1;
  result->pszErrBuf = CPLStrdup("GDAL does not fetch from the web here.");
  return result;
}

// GDAL's network file systems.
const char* const kNetworkFileSystems[] = {"curl", "s3", "gs", "az", "adls", "oss", "swift", "webhdfs", "hdfs"};

// A file system that has no files: what GDAL's network file systems are replaced by.
void* OpenNothing(void*, const char*, const char*) { return nullptr; }
int StatNothing(void*, const char*, VSIStatBufL*, int) { return -1; }

void ReplaceNetworkFileSystems() {
  VSIFilesystemPluginCallbacksStruct* nothing = VSIAllocFilesystemPluginCallbacksStruct();
  nothing->open = OpenNothing;
  nothing->stat = StatNothing;
  // The plug-in handler keeps the prefix pointer it is given, so the prefixes live as long
  // as the process.
  static auto* const prefixes = new std::deque<std::string>();
  for (const char* name : kNetworkFileSystems)
    for (const char* form : {"/", "?", "_streaming/", "_streaming?"}) {
      prefixes->push_back(std::string("/vsi") + name + form);
      VSIInstallPluginHandler(prefixes->back().c_str(), nothing);
    }
  VSIFreeFilesystemPluginCallbacksStruct(nothing);
}

}  // namespace

void GISPrepareGDAL() {
  static std::once_flag once;
  std::call_once(once, [] {
    GDALAllRegister();
    // Out go the drivers that reach the network by a client of their own, past GDAL's
    // network file systems and the fetch hook: the web drivers fetch tiles with their own
    // curl client; the netCDF library has a remote-data client (a "http://" name, also
    // inside a VRT, is fetched by it), so have the FITS library (http, ftp) and the HDF5
    // library (its S3 file driver); OGDI, raster and vector, speaks its own protocol to
    // remote servers ("gltp://"), and its client crashes on a refused one; GPSBabel starts
    // an outside program; the database drivers connect to servers. The drivers of web
    // services and catalogues, whose fetches the hook refuses, go as well: the kernel's
    // web layers fetch through the checked client, none of them is used here.
    for (const char* name :
         {"WMS",      "WMTS",        "netCDF",    "FITS",       "HDF5",          "HDF5Image", "BAG",
          "OGDI",     "OGR_OGDI",    "GPSBabel",  "PostgreSQL", "PostGISRaster", "MySQL",     "MSSQLSpatial",
          "ODBC",     "PGeo",        "OCI",       "MongoDBv3",  "HANA",          "GNMDatabase", "WCS",
          "WFS",      "OAPIF",       "CSW",       "PLMOSAIC",   "PLSCENES",      "EEDA",      "EEDAI",
          "DAAS",     "OGCAPI",      "STACTA",    "STACIT",     "Elasticsearch", "Carto",     "AmigoCloud",
          "NGW",      "HTTP"})
      if (GDALDriverH driver = GDALGetDriverByName(name)) {
        GDALDeregisterDriver(driver);
        GDALDestroyDriver(driver);
      }
    CPLHTTPSetFetchCallback(RefuseFetch, nullptr);
    ReplaceNetworkFileSystems();
    CPLSetErrorHandler(CPLQuietErrorHandler);
  });
}

bool GISIsNetworkPath(const QString& APath) {
  // GDAL takes "\\" for "/" after a file system's name as well.
  const QString path = APath.toLower().replace(u'\\', u'/');
  if (path.contains(QLatin1String("://"))) return true;
  for (const char* name : kNetworkFileSystems)
    for (const char* form : {"/", "?", "_streaming/", "_streaming?"})
      if (path.contains(QLatin1String("/vsi") + QLatin1String(name) + QLatin1String(form))) return true;
  return false;
}

QByteArray GISLocalPath(const QString& APath) {
  if (GISIsNetworkPath(APath))
    throw EVardokError::CreateStr(
        QStringLiteral("The path %1 names a network source: GIS files are opened from local folders only, data "
                       "from the web come through the web layers.")
            .arg(APath.left(200)));
  return QFile::encodeName(APath);
}

namespace {

// A Surfer ASCII grid names its columns and rows in its second line, and its driver allocates
// per row before it reads a value: a number that does not fit (read as the largest integer) made
// a grid of a few bytes take gigabytes. The grid must hold what it declares.
bool SurferGridDeclaresTooMuch(const QByteArray& APath) {
  QFile file(QFile::decodeName(APath));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(4096);
  if (!head.startsWith("DSAA")) return false;
  const QList<QByteArray> lines = head.split('\n');
  if (lines.size() < 2) return false;
  const QList<QByteArray> sizes = lines.at(1).simplified().split(' ');
  if (sizes.size() < 2) return false;
  bool okColumns = false, okRows = false;
  const qint64 columns = sizes.at(0).toLongLong(&okColumns), rows = sizes.at(1).toLongLong(&okRows);
  // Each value takes at least two bytes ("0 "), so a grid larger than half its file is a lie.
  const qint64 most = file.size() / 2;
  if (okColumns && okRows && columns > 0 && rows > 0 && columns <= most && rows <= most && columns * rows <= most)
    return false;
  CPLError(CE_Failure, CPLE_AppDefined, "The grid declares %s columns and %s rows, more than its file holds.",
           sizes.at(0).left(24).constData(), sizes.at(1).left(24).constData());
  return true;
}

}  // namespace

GDALDatasetH GISOpenLocalRaster(const QString& APath) {
  const QByteArray path = GISLocalPath(APath);
  GISPrepareGDAL();
  if (SurferGridDeclaresTooMuch(path)) return nullptr;
  // Only the raster formats a map shows: other drivers (grid-shift tables, raw binary
  // rasters) take sizes from a header unchecked, and a crafted one makes GDAL allocate
  // gigabytes; a VRT and the container formats name further sources of their own.
  static const char* const kRasterFileDrivers[] = {"GTiff", "JPEG", "PNG", "AAIGrid", "GSAG", "GSBG",
                                                   "GS7BG", "HFA",  "ECW", nullptr};
  return GDALOpenEx(path.constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, kRasterFileDrivers, nullptr, nullptr);
}

void GISRaise(const QString& AText) {
  const QString detail = QString::fromUtf8(CPLGetLastErrorMsg()).trimmed();
  throw EVardokError::CreateStr(detail.isEmpty() ? AText : AText + QStringLiteral(" (") + detail + u')');
}

TGISGeometryOwner::~TGISGeometryOwner() {
  if (G) OGR_G_DestroyGeometry(G);
}
