// Map search conditions as users type them: read into fields and values, written for a
// layer of two fields; the written form reads again to itself, keeps to one
// parenthesised condition with no ";" or "--" outside its literals, and runs in the
// kernel's loop. Input: the text.
#include "fuzz_common.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/maps/map_search_condition.h"

namespace {
// The written condition with the contents of its literals and quoted names left out: a
// ";" or "--" may stand inside a value, never between the parts of the condition.
QString OutsideQuotes(const QString& AText) {
  QString outside;
  QChar quote;
  for (qsizetype i = 0; i < AText.size(); ++i) {
    const QChar c = AText.at(i);
    if (quote.isNull()) {
      if (c == u'\'' || c == u'"') quote = c;
      outside += c;
    } else if (c == quote) {
      // A doubled quote stays inside.
      if (i + 1 < AText.size() && AText.at(i + 1) == quote) {
        ++i;
      } else {
        quote = QChar();
        outside += c;
      }
    }
  }
  return outside;
}
}  // namespace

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
    const QString bare = OutsideQuotes(written);
    if (bare.contains(QLatin1String("--")) || bare.contains(u';')) __builtin_trap();
    // A scope stays joined: the loop's result is within the scope's.
    layer.SetScope(QStringLiteral("Name = 'none'"));
    if (!layer.Loop(GISWholeWorld(), written).isEmpty()) __builtin_trap();
  });
}
