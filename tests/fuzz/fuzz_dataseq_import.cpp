// Data-sequence import files of instruments: column files (blank-separated or CSV,
// with reduction), UniPlot and GeoVisual texts, and the ROST file set, imported into
// a borehole with data-sequence tables. Input: mode byte (bits 0-1: kind, bit 2: decimal
// comma, bits 3-5: reduction), then the file bytes; the ROST set's four files are
// separated by the byte 0x1E.
#include <QFile>

#include "data/objects/object_fixture.h"
#include "data/objects/vardok_object.h"
#include "fuzz_common.h"
#include "model/objecttypes/data_seq_import_filter.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    static auto defs = object_test::MakeDefinitions();
    auto object = TVClass_VardokObject::Empty_Create();
    object->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 1, defs.get(), QStringLiteral("BOR"));
    auto filter = TVClass_DataSeqImportFilter::CreateRoot();
    filter->SetSeriesCount(3);
    filter->SetDecimalDelimiter((mode & 4) ? QStringLiteral(",") : QStringLiteral("."));
    filter->UsedReduction = qint16((mode >> 3) & 7);
    const QString base = fuzz::TempFolder() + QStringLiteral("/dataseq");
    switch (mode & 3) {
      case 0:
      case 1: {
        filter->ImportFileName = base + ((mode & 3) ? QStringLiteral(".csv") : QStringLiteral(".txt"));
        fuzz::WriteFile(filter->ImportFileName, bytes);
        break;
      }
      case 2:
        filter->SetIsUniPlot(true);
        filter->ImportFileName = base + QStringLiteral(".txt");
        fuzz::WriteFile(filter->ImportFileName, bytes);
        break;
      default: {
        const QList<QByteArray> parts = bytes.split('\x1e');
        const char* const ext[] = {".RST", ".PST", ".AVD", ".FVD"};
        for (int i = 0; i < 4; ++i) fuzz::WriteFile(base + QLatin1String(ext[i]), parts.value(i));
        filter->SetDescriptor(QStringLiteral("ROSTSOND"));
        filter->RostBaseLine = 1;
        filter->ImportFileName = base + QStringLiteral(".RST");
        break;
      }
    }
    object->DATASEQ_Import(filter.get());
    if (object->DATASEQ_CanChangeRostBasis()) object->DATASEQ_ChangeRostBasis(2);
  });
}
