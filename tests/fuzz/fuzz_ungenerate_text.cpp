// Ungenerate line files: the lines become polylines of a document's element list,
// with and without a sign table. Input: a byte choosing the sign table, the text.
#include <QTextStream>

#include "fuzz_common.h"
#include "graphics/document/graphic.h"
#include "graphics/document/ungenerate_import.h"
#include "graphics/elements/graphic_objects.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const bool withSigns = in.Byte() & 1;
  QString text = QString::fromUtf8(in.Rest());
  fuzz::Run([&] {
    static const QList<TUngSignRow> signs = {
        {1, QStringLiteral("GEOLOGIE"), 5 + (9 << 16), 255, -1, 1, 3, 2, 0xFF0000, 2},
        {2, QStringLiteral("BITMAP"), 6, 255, -1, 0, 0, 0, 0, 0},
    };
    auto doc = TVClass_Graphic::CreateRoot();
    QTextStream stream(&text);
    TVL_ELM_UngResult result;
    ReadUngenerateLines(stream, *doc->GetGraphicObjects(), 1, withSigns ? &signs : nullptr, result);
    UngenerateNumberTokens(text.left(4096));
  });
}
