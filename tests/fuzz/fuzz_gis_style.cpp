// Layer parameter texts of the GIS kernel and their web form: lines kept as written
// (the text written back reads the same lines), typed reads of every known key, and
// colour values in each written form. Input: the text.
#include "fuzz_common.h"
#include "gis/kernel/gis_style.h"
#include "gis/maps/vore_layer_vector.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QString text = QString::fromUtf8(in.Rest());
  fuzz::Run([&] {
    TGIS_LayerParams params;
    params.LoadFromText(text);
    TGIS_LayerParams again;
    again.LoadFromText(params.SaveToText());
    if (again.Lines() != params.Lines()) __builtin_trap();
    for (const QString& line : params.Lines()) {
      const QString key = line.section(u'=', 0, 0);
      params.Integer(key, 0);
      params.Real(key, 0);
      params.Boolean(key, false);
      params.Color(key, 0);
      TGIS_LayerParams::KnownKey(key);
    }
    TGIS_LayerParams::ParseColor(text.left(64));
    params.SetValue(QStringLiteral("Marker.Size"), text.left(32));
    if (params.Lines().size() < 1) __builtin_trap();
    StyleTextForClients(text);
  });
}
