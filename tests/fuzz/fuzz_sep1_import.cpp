// SEP1 layer texts read into a stored object with the object type's SEP filter: header
// values at fixed columns, diameter, filter-pipe and filling lines, layer texts over
// several records and their samples. Input: the text (lines split at line breaks).
#include "data/objects/sep_fixture.h"
#include "data/objects/vardok_object.h"
#include <QRegularExpression>

#include "fuzz_common.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QString text = QString::fromLatin1(in.Rest());
  fuzz::Run([&] {
    static auto defs = sep_test::SepDefinitions(true);
    static auto filter = sep_test::SepFilter();
    auto object = TVClass_VardokObject::Empty_Create();
    object->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 1, defs.get(), QStringLiteral("SEP"));
    (void)object->IMPORT_ReadSEP1(text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))), filter.get());
  });
}
