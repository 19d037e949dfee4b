// Sections of a layer-text macro: any macro and any replacement text, including
// replacements that hold markers themselves; the expansion must end and keep the text
// outside the sections.
// Input: the macro, the replacement.
#include <cstdlib>

#include "fuzz_common.h"
#include "graphics/sections/objectgraphics/vardok_object_graphics.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QString macro = in.Text();
  const QString replacement = in.Text();
  fuzz::Run([&] {
    const QString text = TVClass_VardokObjectGraphics::LAYERS_ExpandSections(
        macro, [&](const QString& content) { return replacement + content.left(1); });
    // Nothing before the first marker changes.
    const qsizetype first = macro.indexOf(QChar(0x00A7));
    if (first >= 0 && !text.startsWith(macro.left(first))) abort();
    if (first < 0 && text != macro) abort();
  });
}
