// Class XML into any registered class, as text and as bytes (declared encoding).
// Input: class id (2 bytes), mode byte, the document.
#include "fuzz_common.h"
#include "framework/persistent/tv_vardok.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const quint16 id = fuzz::PickClassId(in);
  const bool asBytes = in.Byte() & 1;
  const QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    std::unique_ptr<TV_Vardok> o = CreateVardokClassByID(id);
    if (asBytes)
      o->LoadFromClassXMLVariant(bytes);
    else
      o->LoadFromClassXMLString(QString::fromUtf8(bytes));
    o->SaveToClassXMLString();
  });
}
