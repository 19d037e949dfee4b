// Exchange system files: the data-sequence import filter definitions ("SONIFLTR.SYS",
// the stored form or the older record form) and the DXF colour changes
// ("ACAD_COLORS.TXT"). Input: mode byte (bit 0: the colour file), the file bytes.
#include "exchange/dataseq/data_seq_import_filters_defs.h"
#include "exchange/formats/acad_colors.h"
#include "fuzz_common.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    if (mode & 1) {
      auto colors = TVClass_ACADColors::CreateRoot();
      colors->AddDefaultColors();
      colors->LoadColorLines(QString::fromLocal8Bit(bytes));
      (void)colors->GetDXFColor(0x808080);
    } else {
      auto defs = TVClass_DataSeqImportFiltersDefs::CreateRoot();
      TVardokStream s(bytes);
      defs->LoadVardokClassFromStream(s);
      defs->ReplaceSpezialFilters();
      (void)defs->GetNewDescriptor();
    }
  });
}
