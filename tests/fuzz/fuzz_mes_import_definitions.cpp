// Measurement import definition files: the stored definition ("VARDOK-MESIMPORTCFG") and
// the class XML of the older definition, converted into the current one. Input: a byte
// choosing the form (even: stored definition, odd: older class XML), then the file.
#include "exchange/import/mes_import.h"
#include "exchange/import/vmes_import.h"
#include "exchange/import/vmes_import_mes_point_link.h"
#include "exchange/import/vmes_import_parameter_link.h"
#include "fuzz_common.h"
#include "model/objecttypes/dictionary_registration.h"

VARDOK_FUZZ_TARGET {
  static const bool ready = [] {
    CreateVardokDictionaryRegistration(fuzz::TempFolder());
    return true;
  }();
  (void)ready;
  fuzz::TInput in(data, size);
  const bool older = in.Byte() & 1;
  const QByteArray bytes = in.Rest();
  auto import = TVClass_VMesImport::CreateRoot();
  if (older) {
    fuzz::Run([&] {
      auto definition = TVClass_MesImport::CreateRoot();
      definition->LoadFromClassXMLVariant(bytes);
      import->AssignDefinitions(*definition);
      import->MesPointLink()->GetINVID(QStringLiteral("x"));
    });
    return;
  }
  fuzz::Run([&] {
    TVardokStream s(bytes);
    import->LoadVardokClassFromStream(s);
    import->MesPointLink()->PrepareAddedLinks(import->MesPointLink()->LinkField());
    import->MesPointLink()->AutoLink();
    import->ParameterLink()->CheckDataSourceUnits();
  });
}
