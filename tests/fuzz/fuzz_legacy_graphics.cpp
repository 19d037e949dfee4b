// Graphics and layout lists of the record-by-record generation, read through the
// documents' stream loaders and converted by the legacy import. Input: a mode byte
// (even: graphic, odd: layout list), then the file's bytes.
#include "fuzz_common.h"
#include "graphics/document/graphic.h"
#include "graphics/document/layout_lists.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/graphic_objects.h"
#include "framework/persistent/legacy/legacy_objects.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const quint8 mode = in.Byte();
  fuzz::Run([&] {
    RegisterLegacyStreamClasses();
    TVardokStream s(in.Rest());
    if (mode % 2 == 0) {
      auto graphic = TVClass_Graphic::CreateRoot();
      graphic->LoadVardokClassFromStream(s);
      for (TVClass_GraphicElementar* e : graphic->GetGraphicObjects()->AllElements()) e->SetExtention();
    } else {
      auto list = TVClass_LayoutList::CreateRoot();
      list->LoadVardokClassFromStream(s);
      (void)list->LayoutCount();
    }
  });
}
