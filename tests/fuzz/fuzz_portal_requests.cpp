// The portal request text (object ids, queries, quick-view settings, scale and document
// of a request, written by the service from query values) and the two layout containers
// a report request loads. Input: kind byte, then the text or the file bytes.
#include "core/ini_files.h"
#include "fuzz_common.h"
#include "graphics/document/layout_lists.h"
#include "graphics/document/portal.h"
#include "model/framework/vardok_stream.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const quint8 kind = in.Byte();
  const QByteArray bytes = in.Rest();
  if (kind % 2 == 0) {
    fuzz::Run([&] {
      TVO_PortalData portal;
      portal.InitFromRequestString(QString::fromUtf8(bytes));
    });
    return;
  }
  fuzz::Run([&] {
    std::unique_ptr<TV_Vardok> container = TV_Vardok::CreateRoot(
        kind % 4 == 1 ? TVClass_LayoutList::StaticClass() : TVClass_LayoutReferenceList::StaticClass());
    TVardokStream s(bytes);
    container->LoadVardokClassFromStream(s);
    if (auto* collection = dynamic_cast<TVClass_LayoutReferenceList*>(container.get())) {
      collection->PrepareRuntimeLayouts();
      collection->PORTAL_ProduceReport(QStringLiteral("[Params]\r\nREPORTNAME=Wells\r\n"));
    }
  });
}
