// Writes the areas of use of the EPSG coordinate systems that the projection library's
// database knows: "EPSGBoundings.txt" (a table of code, south, north, west, east in
// WGS84 degrees) and "EPSGPolygons.geojson" (one rectangle feature per code).
//
// Usage: vardok_make_epsg_areas <output folder>
#include <proj.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct TArea {
  qint32 Code = 0;
  double South = 0, North = 0, West = 0, East = 0;
};

// Fifteen significant digits with "." whatever the locale (the dataset has at most a few
// decimals).
QByteArray Number(double AValue) { return QByteArray::number(AValue, 'g', 15); }

bool Write(const QString& AFileName, const QByteArray& AData) {
  QFile file(AFileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(AData) != AData.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(AFileName));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  PJ_CONTEXT* context = proj_context_create();
  int count = 0;
  PROJ_CRS_INFO** infos = proj_get_crs_info_list_from_database(context, "EPSG", nullptr, &count);
  std::vector<TArea> areas;
  for (int i = 0; infos && i < count; ++i) {
    const PROJ_CRS_INFO* info = infos[i];
    bool ok = false;
    const qint32 code = QByteArray(info->code).toInt(&ok);
    if (!ok || !info->bbox_valid) continue;
    areas.push_back({code, info->south_lat_degree, info->north_lat_degree, info->west_lon_degree,
                     info->east_lon_degree});
  }
  proj_crs_info_list_destroy(infos);
  proj_context_destroy(context);
  if (areas.empty()) {
    std::fprintf(stderr, "the projection database lists no areas of use\n");
    return 1;
  }
  std::sort(areas.begin(), areas.end(), [](const TArea& A, const TArea& B) { return A.Code < B.Code; });

  QByteArray text("\xEF\xBB\xBF");
  text += "coord_ref_sys_code,AREA_SOUTH_BOUND_LAT,AREA_NORTH_BOUND_LAT,AREA_WEST_BOUND_LON,AREA_EAST_BOUND_LON\r\n";
  QByteArray json("{\"type\":\"FeatureCollection\",\"name\":\"EPSG_boundingboxes\",\"features\":[\n");
  bool first = true;
  for (const TArea& a : areas) {
    const QByteArray code = QByteArray::number(a.Code);
    const QByteArray s = Number(a.South), n = Number(a.North), w = Number(a.West), e = Number(a.East);
    text += code + ',' + s + ',' + n + ',' + w + ',' + e + "\r\n";
    if (!first) json += ",\n";
    first = false;
    const auto ring = [&](const QByteArray& W, const QByteArray& E) {
      return "[[" + W + ',' + s + "],[" + E + ',' + s + "],[" + E + ',' + n + "],[" + W + ',' + n + "],[" + W + ',' + s +
             "]]";
    };
    // An area across the antimeridian (west above east) is two rectangles, one on each
    // side of it.
    const QByteArray geometry = a.West > a.East
                                    ? "{\"type\":\"MultiPolygon\",\"coordinates\":[[" + ring(w, "180") + "],[" +
                                          ring("-180", e) + "]]}"
                                    : "{\"type\":\"Polygon\",\"coordinates\":[" + ring(w, e) + "]}";
    json += "{\"type\":\"Feature\",\"properties\":{\"EPSG\":\"" + code + "\"},\"geometry\":" + geometry + "}";
  }
  json += "\n]}\n";

  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }
  return Write(folder.filePath(QStringLiteral("EPSGBoundings.txt")), text) &&
                 Write(folder.filePath(QStringLiteral("EPSGPolygons.geojson")), json)
             ? 0
             : 1;
}
