// Link lines of the measurement import: measuring-point links (the INVID on the left or on
// the right) and parameter links (destination "=" [factor "*"] source), then the look-ups,
// conversions and automatic linking over the source texts, and the definition's stored
// form. Input: a flag byte (bit 0: INVID on the left), the link lines, the source texts.
#include "exchange/import/vmes_import.h"
#include "exchange/import/vmes_import_mes_point_link.h"
#include "exchange/import/vmes_import_parameter_link.h"
#include "fuzz_common.h"
#include "model/dictionaries/unit_system.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"

VARDOK_FUZZ_TARGET {
  static const bool ready = [] {
    CreateVardokDictionaryRegistration(fuzz::TempFolder());
    CreateVardokUnitSystem();
    FillDefaultUnitSystem(*VardokUnitSystem);
    return true;
  }();
  (void)ready;
  fuzz::TInput in(data, size);
  const bool vardokLeft = in.Byte() & 1;
  const QStringList lines = in.Text().split(QLatin1Char('\n'));
  const QStringList sources = in.Text().split(QLatin1Char('\n'));
  auto import = TVClass_VMesImport::CreateRoot();
  auto sourceFields = TVClass_FieldDefs::CreateRoot();
  fuzz::Run([&] {
    TVClass_VMesImportMesPointLink* points = import->MesPointLink();
    points->ImportLinks(lines, vardokLeft);
    points->PrepareAddedLinks(QStringLiteral("WELL"));
    for (const QString& s : sources) {
      points->GetINVID(s);
      points->AddDataSourceItem(s);
    }
    points->AutoLink();
    points->DeleteInvalid();
  });
  fuzz::Run([&] {
    TVClass_VMesImportParameterLink* params = import->ParameterLink();
    params->DataObjectTypeFields->AddField(QStringLiteral("NA"), QStringLiteral("N"), 10, 3)->SetField_Unit(
        QStringLiteral("mg/l"));
    params->DataObjectTypeFields->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 10, 2)->SetField_Unit(
        QStringLiteral("m"));
    params->DataObjectTypeFields->AddTextFieldDef(QStringLiteral("#SMPNAME"), 40, QStringLiteral("Sample"));
    const QString units[] = {QString(), QStringLiteral("cm"), QStringLiteral("°C"), QStringLiteral("g/l")};
    qint32 n = 0;
    for (const QString& s : sources) {
      TVClass_FieldDef* def = sourceFields->AddTextFieldDef(QStringLiteral("F%1").arg(n), 40, s);
      def->SetField_Unit(units[n++ % 4]);
      params->DataSourceItems.Add(s, def);
    }
    params->ImportLinks(lines);
    for (const QString& s : sources) {
      std::unique_ptr<TAffineConstant> converter;
      params->GetDatabaseFieldInfo(s, converter);
      if (converter) converter->Transform(1.5);
    }
    params->AutoLink();
    params->DeleteInvalid();
  });
  fuzz::Run([&] {
    TVardokStream s;
    import->SaveVardokClassToStream(s);
    s.SetPosition(0);
    auto loaded = TVClass_VMesImport::CreateRoot();
    loaded->LoadVardokClassFromStream(s);
  });
}
