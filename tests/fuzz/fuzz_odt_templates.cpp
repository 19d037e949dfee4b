// OpenDocument text templates: the package's bytes unpacked, its input placeholders
// collected and filled, its macro placeholders marked and the package written again.
// Layout placeholders are not produced (no layouts beside the input). Input: the file's
// bytes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "exchange/formats/odt_report.h"
#include "fuzz_common.h"
#include "modules/foundation/input_properties.h"

VARDOK_FUZZ_TARGET {
  fuzz::TInput in(data, size);
  const QByteArray bytes = in.Rest();
  QTemporaryDir dir;
  if (!dir.isValid()) return;
  const QString file = dir.filePath(QStringLiteral("t.odt"));
  {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return;
    f.write(bytes);
  }
  fuzz::Run([&] {
    auto odt = TVCLASS_VardokOpenDocumentText::CreateRoot();
    odt->OpenDocument(file, dir.filePath(QStringLiteral("x")));
    TVClass_InputPropertiesValues* inputs = odt->InputPropertiesValues();
    for (qint32 i = 0; i < inputs->Count(); ++i) inputs->Item(i)->SetInputValue(QStringLiteral("1,5 <&>"));
    odt->PrepareDocument();
    odt->ProducePropertiesValues();
    odt->ProduceMakros(false);
    odt->SaveToFile(dir.filePath(QStringLiteral("out.odt")));
  });
  return;
}
