// The text files of measurement data types read from users: the programme file
// ("[FIELDLISTS]") and the comparison-list file ("[COMPLIST]"), imported into a
// data type with a few parameters. Input: mode byte (bit 0: which file), the file bytes.
#include <QFile>

#include "fuzz_common.h"
#include "model/measurements/measurement_data_type.h"
#include "model/tables/comparison_lists.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const uint8_t mode = in.Byte();
  const QByteArray bytes = in.Rest();
  fuzz::Run([&] {
    const QString file = fuzz::TempFolder() + QStringLiteral("/measurement.txt");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(bytes);
    f.close();
    auto dt = TVClass_MeasurementDataType::CreateRoot();
    auto* group = dt->MeasurementParameterGroups()->AddClassToCollection<TVClass_MeasurementParameterGroup>();
    group->SetDescriptor(QStringLiteral("G"));
    group->ParamDefs()->AddField(QStringLiteral("CA"), QStringLiteral("N"), 10, 2, 1, 0, QStringLiteral("Calcium"));
    group->ParamDefs()->AddField(QStringLiteral("CL"), QStringLiteral("N"), 10, 2, 2, 0, QStringLiteral("Chloride"));
    if (mode & 1) {
      auto list = TVClass_CompList::CreateRoot();
      dt->COMPLIST_ImportFromFile(file, list.get());
    } else {
      dt->MESPROGRAMS_Import(file);
    }
  });
}
