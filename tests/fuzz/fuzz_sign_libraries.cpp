// Sign and symbol libraries: their text tables (with a number offset), and their stored
// files in the object form and the older record form. Input: mode byte, then the
// bytes (for the sign table a second byte is the offset).
#include "fuzz_common.h"
#include "drawing/sign_libraries.h"
#include "drawing/symbol_libraries.h"
#include "framework/persistent/legacy/legacy_objects.h"

VARDOK_FUZZ_TARGET {
  static const bool legacy = (RegisterLegacyStreamClasses(), true);
  (void)legacy;
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte() % 4;
  fuzz::Run([&] {
    if (mode == 0) {
      const qint32 off = qint8(in.Byte());
      auto lib = TVClass_SignLib::CreateRoot();
      qint32 line = 0;
      lib->CreateFromASCII(QString::fromUtf8(in.Rest()).split(u'\n'), QStringLiteral("FUZZ"), off, line);
      lib->CreateNumberIdxTab(false);
      return;
    }
    if (mode == 1) {
      auto lib = TVClass_SymbolLib::CreateRoot();
      qint32 line = 0;
      lib->CreateFromASCII(QString::fromUtf8(in.Rest()).split(u'\n'), QStringLiteral("FUZZ"), line);
      return;
    }
    TVardokStream s(in.Rest());
    if (mode == 2) {
      auto lib = TVClass_SignLib::CreateRoot();
      lib->LoadVardokClassFromStream(s);
      for (qint32 i = 0; i < lib->SignCount(); ++i) (void)lib->GetSignByNumber(lib->GetSignNumberByIndex(i));
    } else {
      auto lib = TVClass_SymbolLib::CreateRoot();
      lib->LoadVardokClassFromStream(s);
    }
  });
}
