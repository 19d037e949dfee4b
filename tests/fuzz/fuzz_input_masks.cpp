// The input-mask registration "MSKREG.SYS" and the mask files (".GBM"): the header
// check, both stream forms (the older ones through the record-by-record classes)
// and the store of what was read. Input: one byte choosing the file kind (even: the
// registration, odd: a mask), then the file's bytes.
#include "fuzz_common.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "model/objecttypes/input_mask_registration.h"

VARDOK_FUZZ_TARGET {
  static const bool legacy = (RegisterLegacyStreamClasses(), true);
  (void)legacy;
  if (size < 1) return;
  const bool mask = (data[0] & 1) != 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  fuzz::Run([&] {
    TVardokStream in(bytes);
    TVardokStream out;
    if (mask) {
      auto m = TVClass_Mask::CreateRoot();
      m->LoadVardokClassFromStream(in);
      m->SaveVardokClassToStream(out);
    } else {
      auto r = TVClass_InputMaskRegistration::CreateRoot();
      r->LoadVardokClassFromStream(in);
      r->SaveVardokClassToStream(out);
    }
  });
}
