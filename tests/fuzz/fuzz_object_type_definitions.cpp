// The object-type definitions file "LTPDEF.SYS": the header check, both stream
// forms (the older one through the record-by-record classes) and the run-time
// rebuild after the load. Input: the file's bytes.
#include <QFile>

#include "fuzz_common.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_definitions_file.h"

VARDOK_FUZZ_TARGET {
  static const bool legacy = (RegisterLegacyStreamClasses(), true);
  (void)legacy;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  fuzz::Run([&] {
    const QString folder = fuzz::TempFolder() + u'/';
    QFile f(folder + QString::fromUtf16(ObjectTypeDefinitionsFileName));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return;
    f.close();
    std::unique_ptr<TVClass_ObjectTypeDefinitions> defs = LoadObjectTypeDefinitionsFile(folder);
    defs->CheckObjectTypeStructures();
    // What was loaded must store again.
    TVardokStream out;
    defs->SaveVardokClassToStream(out);
  });
}
