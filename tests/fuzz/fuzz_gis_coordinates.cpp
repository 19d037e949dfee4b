// The GIS format converter's outside input: WKT and EWKT geometries converted between
// systems (mode 0), GIS documents read into layers (1) and GIS files into tables by
// their extension (2), and "*.PRJ" files of the configuration folder resolving a code
// (3). Input: mode byte, then (modes 0, 1, 3) the text or (mode 2) an extension byte
// and the file's bytes.
#include <QDir>
#include <QFile>

#include "framework/config/vardok_config.h"
#include "fuzz_common.h"
#include "gis/coordinates/format_converter.h"
#include "gis/coordinates/gis_files.h"
#include "model/tables/table.h"

namespace {

void WriteFile(const QString& AFileName, const QByteArray& ABytes) {
  QFile f(AFileName);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(ABytes);
}

}  // namespace

VARDOK_FUZZ_TARGET {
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
        WriteFile(file, in.Rest());
        auto table = TVClass_Table::CreateRoot();
        converter.GISFileToTable(file, table.get());
        QFile::remove(file);
        break;
      }
      case 3: {
        if (!VardokConfig) VardokConfig = TVClass_VardokConfig::CreateRoot();
        VardokConfig->ConfigSystem()->SetProgramDataFolder(fuzz::TempFolder());
        QDir(fuzz::TempFolder()).mkpath(QStringLiteral("CONFIG"));
        WriteFile(fuzz::TempFolder() + QStringLiteral("/CONFIG/fuzz.prj"), in.Rest());
        if (const auto cs = GetCoordinateSystemByEPSG(990001)) cs->WKT();
        double x = 0, y = 0;
        converter.CoordConvert2D(4326, 990001, 9, 50, x, y);
        break;
      }
    }
  });
}
