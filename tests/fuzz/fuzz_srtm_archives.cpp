// Outside input of the elevation tiles: the index archive (a zip whose first entry is
// the GeoJSON index, read into the index layer) and a downloaded tile archive unpacked
// into a folder. Input: mode byte (0: index archive, 1: tile archive), the rest as the
// archive's bytes.
#include <QDir>
#include <QFile>

#include "fuzz_common.h"
#include "gis/coordinates/gis_files.h"
#include "gis/generators/map/vore_elevation.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte() % 2;
  const QByteArray archive = in.Rest();
  fuzz::Run([&] {
    if (mode == 0) {
      SetSRTMTileIndexArchive(archive);
      const QByteArray index = SRTMTileIndexGeoJSON();
      SetSRTMTileIndexArchive(QByteArray());
      ReadGISVectorLayer(index, QStringLiteral("SRTMInfoLayer"));
    } else {
      const QString folder = fuzz::TempFolder() + QStringLiteral("/srtm");
      QDir(folder).removeRecursively();
      QDir().mkpath(folder);
      QFile file(fuzz::TempFolder() + QStringLiteral("/tile.zip"));
      if (!file.open(QIODevice::WriteOnly)) return;
      file.write(archive);
      file.close();
      UnpackSRTMTileArchive(file.fileName(), QStringLiteral("srtm_39_03"), folder);
    }
  });
}
