// Binary object stream loaders: from a stream (and again in place) and from a file,
// into the declared class and as an abstract load. Input: class id (2 bytes), mode
// byte, stream bytes.
#include <QFile>

#include "fuzz_common.h"
#include "framework/persistent/tv_vardok.h"
#include "framework/persistent/vardok_stream.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const quint16 id = fuzz::PickClassId(in);
  const uint8_t mode = in.Byte() % 4;
  const QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    std::unique_ptr<TV_Vardok> o = CreateVardokClassByID(id);
    if (mode < 2) {
      TVardokStream s(bytes);
      if (mode == 0) {
        o->LoadVardokClassFromStream(s);
        // Read again into the objects it holds, as a document is reloaded.
        TVardokStream again(bytes);
        o->LoadVardokClassFromStream(again);
      } else
        o->LoadAbstractVardokClassFromStream(s, id, 0, 0);
    } else {
      const QString file = fuzz::TempFolder() + QStringLiteral("/load.bin");
      QFile f(file);
      if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return;
      f.close();
      if (mode == 2)
        o->LoadVardokClassFromFile(file, true);
      else
        o->LoadAbstractVardokClassFromFile(file, id, 0, 0);
    }
    // What was loaded must write again.
    TVardokStream out;
    o->SaveVardokClassToStream(out);
  });
}
