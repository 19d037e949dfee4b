// Class JSON into any registered class. Input: class id (2 bytes), the document.
#include "fuzz_common.h"
#include "framework/persistent/tv_vardok.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const quint16 id = fuzz::PickClassId(in);
  const QString text = QString::fromUtf8(in.Rest());
  fuzz::Run([&] {
    std::unique_ptr<TV_Vardok> o = CreateVardokClassByID(id);
    o->LoadFromClassJSONString(text);
    o->SaveToClassJSONString();
  });
}
