// Outside input of the surface-interpolation settings: the measuring-point list file of a
// data source and the property lines of an output theme. Input: mode byte (0: list file,
// 1: theme lines), the rest as text.
#include "fuzz_common.h"
#include "gis/generators/interpol_srf_settings.h"
#include "core/name_value_lists.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte() % 2;
  QStringList lines;
  StrListSetText(lines, QString::fromUtf8(in.Rest()));
  fuzz::Run([&] {
    if (mode == 0) {
      auto source = TVClass_InterpolSrfDatasource::CreateRoot();
      source->ReadDatasourceLines(lines);
      QStringList out;
      source->GetPrjidList(out);
      for (const QString& prjid : QStringList(out)) source->GetInvidListForPrjid(prjid, out);
      source->NeedReadInvid();
      source->GetTextFileLines();
    } else {
      auto process = TVClass_InterpolSrfProcess::CreateRoot();
      process->AddTheme(lines);
      process->CornersAsString();
      process->GetArea();
    }
  });
}
