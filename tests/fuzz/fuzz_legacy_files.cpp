// Files of the older generation read record by record through the legacy class
// registry, and the legacy filter list "IMEXFLTR.SYS" read from a file. Input:
// mode byte (low bits pick the file kind), the file bytes.
#include <QFile>

#include "fuzz_common.h"
#include "framework/persistent/legacy/legacy_exchange.h"
#include "framework/persistent/legacy/legacy_objects.h"
#include "framework/persistent/vardok_stream.h"

VARDOK_FUZZ_TARGET {
  static const TSTMIdf *const kinds[] = {
      &STMIdf_LTPDEF, &STMIdf_DICREG, &STMIdf_DICSTM, &STMIdf_MSKREG,
      &STMIdf_MASK,   &STMIdf_INVDEF, &STMIdf_None};
  constexpr int kindCount = sizeof kinds / sizeof kinds[0];
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QByteArray bytes = in.Rest();
  RegisterLegacyStreamClasses();
  if (mode % (kindCount + 1) == kindCount) {
    const QString name = fuzz::TempFolder() + QStringLiteral("/IMEXFLTR.SYS");
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return;
    f.write(bytes);
    f.close();
    fuzz::Run([&] {
      std::unique_ptr<TSVO_SEPFltrs> filters = LoadSEP1Filters(name);
      if (filters)
        filters->GetFltr(QStringLiteral("X"));
    });
    return;
  }
  fuzz::Run([&] {
    LoadSObjectFromBytes(*kinds[mode % (kindCount + 1)], bytes, 1630);
  });
}
