// Catalogue files of the system library: the data-sequence import filter definitions
// ("SONIFLTR.SYS", the stored form or the older record form), the DXF colour changes
// ("ACAD_COLORS.TXT"), the measurement-value catalogue ("MESVALEXT.SYS") and the older
// method list merged into it ("METHODEN.SYS"). Input: mode byte (bits 0-1: the file
// kind in that order), the file bytes.
#include "exchange/dataseq/data_seq_import_filters_defs.h"
#include "exchange/formats/acad_colors.h"
#include "fuzz_common.h"
#include "graphics/reports/mes_value_extensions.h"
#include "framework/persistent/legacy/legacy_measurements.h"
#include "framework/persistent/legacy/legacy_objects.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    switch (mode & 3) {
      case 0: {
        auto defs = TVClass_DataSeqImportFiltersDefs::CreateRoot();
        TVardokStream s(bytes);
        defs->LoadVardokClassFromStream(s);
        defs->ReplaceSpezialFilters();
        (void)defs->GetNewDescriptor();
        break;
      }
      case 1: {
        auto colors = TVClass_ACADColors::CreateRoot();
        colors->AddDefaultColors();
        colors->LoadColorLines(QString::fromLocal8Bit(bytes));
        (void)colors->GetDXFColor(0x808080);
        break;
      }
      case 2: {
        auto catalogue = TVClass_MesValueExtensions::CreateRoot();
        TVardokStream s(bytes);
        catalogue->LoadVardokClassFromStream(s);
        break;
      }
      default: {
        RegisterLegacyStreamClasses();
        std::unique_ptr<TSObject> legacy = LoadSObjectFromBytes(STMIdf_Methoden, bytes, 1630);
        auto catalogue = TVClass_MesValueExtensions::CreateRoot();
        if (const auto* root = dynamic_cast<const TIVO_Methoden*>(legacy.get())) catalogue->MergeLegacyMethods(*root);
      }
    }
  });
}
