// Rows of a row-per-value source built into the import table of a measurement import,
// against an SQLite database that holds the data type "LAL" (values stored by row, with
// their extensions). The source's other columns reach the values' extension items through
// the comment lines; then the protocol of the built records. Input: a byte of options (bit 0
// cut long texts, bits 1-2 the date pattern), then the delimited text whose first line names
// the columns.
#include <QFile>

#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/queries/query_config.h"
#include "exchange/import/sources/import_sources.h"
#include "exchange/import/vmes_import.h"
#include "exchange/import/vmes_import_parameter_link.h"
#include "fuzz_common.h"
#include "fuzz_sqlite_database.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/string_list.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/comparison_lists.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"

namespace {

struct TFixture : fuzz::TSQLiteDatabase {
  TFixture() : TSQLiteDatabase(QStringLiteral("rows.db")) {
    CreateVardokDictionaryRegistration(fuzz::TempFolder());
    auto description = TVClass_MeasurementDescription::CreateRoot();
    auto* type = description->DataTypes()->AddClassToCollection<TVClass_MeasurementDataType>();
    type->SetDescriptor(QStringLiteral("LAL"));
    type->TABLE_SetLDM();
    type->SetOption(TVClass_MeasurementDataType::optExtendedParameters, true);
    auto* group = type->MeasurementParameterGroups()->AddClassToCollection<TVClass_MeasurementParameterGroup>();
    group->SetDescriptor(QStringLiteral("VAL"));
    group->ParamDefs()->AddField(QStringLiteral("VALUE"), QStringLiteral("N"), 10, 2, 1, 0, QStringLiteral("Value"));
    group->ParamDefs()->AddField(QStringLiteral("NOTE"), QStringLiteral("C"), 20, 0, 2, 0, QStringLiteral("Note"));
    Db->MEASUREMENTS_ROOT_AddDataType(*type, 0, nullptr, nullptr);
  }
};

}  // namespace

VARDOK_FUZZ_TARGET {
  static TFixture* fixture = new TFixture();
  fuzz::TInput in(data, size);
  const uint8_t options = in.Byte();
  static const char* const patterns[] = {"DD.MM.YYYY", "YYYY-MM-DD", "MM/DD/YYYY", ""};
  const QByteArray text = in.Rest();
  fuzz::Run([&] {
    auto raw = TVClass_Table::CreateRoot();
    IMPORTSOURCE_ReadDelimitedText(text, u';', true, 0, *raw);
    auto import = TVClass_VMesImport::CreateRoot();
    import->SetImportMode(VMesImportMesData_MesData);
    import->SetDestinationMesPoint(QStringLiteral("AB12CD0001PEG001"));
    import->DataSource()->SetDateFormat(QLatin1String(patterns[(options >> 1) & 3]));
    import->Options()->Validation()->SetCutText(options & 1);
    TVClass_VMesImportDataSourceLDM* ldm = import->DataSource()->OptionsLDM();
    ldm->GroupFields()->AddString(QStringLiteral("DATE"));
    ldm->GroupFields()->AddString(QStringLiteral("TIME"));
    ldm->SetParameterField(QStringLiteral("PARAM"));
    ldm->SetValueField(QStringLiteral("VAL"));
    auto source = TVClass_Table::CreateRoot();
    if (!source->TransformLDMTable(raw.get(), ldm)) return;
    TVClass_VMesImportParameterLink* links = import->ParameterLink();
    links->SetDataObjectTypeDesc(QStringLiteral("LAL"));
    links->SetupDataTypeFields(fixture->Db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(QStringLiteral("LAL")),
                               true);
    links->ImportLinks({QStringLiteral("SMPDATE=DATE"), QStringLiteral("SMPTIME=TIME"), QStringLiteral("VALUE=VALUE"),
                        QStringLiteral("NOTE=NOTE"),
                        QStringLiteral("MESLABORAT=LAB"), QStringLiteral("MESSENSIB=SENS"),
                        QStringLiteral("METHODID=METHOD"), QStringLiteral("MESLABDATE=LABDATE"),
                        QStringLiteral("QUALI_FLAG=FLAG"), QStringLiteral("MESCREADAT=CREATED")});
    import->BuildDataTypeImportData(fixture->Db, source.get());
    // The protocol names every invalid value by its row, column and text.
    import->ProtocolPreview(source.get());
  });
}
