// Map search conditions as users type them: read into fields and values, written for a
// layer of two fields; the written form reads again to itself, keeps to one
// parenthesised condition, and runs in the kernel's loop. Input: the text.
#include "fuzz_common.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/map_search_condition.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QString text = QString::fromUtf8(in.Rest());
  fuzz::Run([&] {
    TGIS_LayerVector layer;
    layer.AddField(QStringLiteral("Name"), 20);
    layer.AddField(QStringLiteral("Depth"), gisFieldFloat, 10, 2);
    layer.SetFieldValue(layer.AddPoint(1, 2), QStringLiteral("Name"), QStringLiteral("B 1"));
    const TMapSearchCondition condition(text);
    const QString written = condition.ForLayer(layer, QStringLiteral("Wells"));
    if (TMapSearchCondition(written).ForLayer(layer, QStringLiteral("Wells")) != written) __builtin_trap();
    if (written.contains(QLatin1String("--")) || written.contains(u';')) __builtin_trap();
    // A scope stays joined: the loop's result is within the scope's.
    layer.SetScope(QStringLiteral("Name = 'none'"));
    if (!layer.Loop(GISWholeWorld(), written).isEmpty()) __builtin_trap();
  });
}
