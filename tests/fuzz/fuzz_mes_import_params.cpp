// Import jobs given as parameter text, read against an SQLite database that holds the
// data type "HYD". "$TMP" in the text stands for a folder with the source "lab.csv" and
// the older definition "older.xml". Input: the text.
#include <QFile>

#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/queries/query_config.h"
#include "exchange/import/mes_import.h"
#include "exchange/import/vmes_import.h"
#include "fuzz_common.h"
#include "fuzz_sqlite_database.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"

namespace {

// Everything an import job can refer to is made once here: the data type in the database, then the
// two files in the temp folder. The column CA carries the same name in the data type, the CSV
// header and the older definition, so a job can link it by name; REMARK exists only in the data
// type.
struct TFixture : fuzz::TSQLiteDatabase {
  TFixture() : TSQLiteDatabase(QStringLiteral("import.db")) {
    CreateVardokDictionaryRegistration(fuzz::TempFolder());
    auto description = TVClass_MeasurementDescription::CreateRoot();
    auto* type = description->DataTypes()->AddClassToCollection<TVClass_MeasurementDataType>();
    type->SetDescriptor(QStringLiteral("HYD"));
    auto* group = type->MeasurementParameterGroups()->AddClassToCollection<TVClass_MeasurementParameterGroup>();
    group->SetDescriptor(QStringLiteral("CAT"));
    group->ParamDefs()->AddField(QStringLiteral("CA"), QStringLiteral("N"), 10, 2, 1, 0, QStringLiteral("Calcium"));
    group->ParamDefs()->AddField(QStringLiteral("REMARK"), QStringLiteral("C"), 60, 0, 2, 0, QStringLiteral("Remark"));
    Db->MEASUREMENTS_ROOT_AddDataType(*type, 0, nullptr, nullptr);
    // The file is closed, and so flushed, when csv goes out of scope at the end of the
    // constructor, before the first text is read.
    QFile csv(fuzz::TempFolder() + QStringLiteral("/lab.csv"));
    if (csv.open(QIODevice::WriteOnly)) csv.write("WELL;CA\r\nW1;5\r\n");
    auto older = TVClass_MesImport::CreateRoot();
    auto* p = older->MesImportParams()->AddClassToCollection<TVClass_MesImportParam>();
    p->SetSourceField(QStringLiteral("CA"));
    p->SetDestField(QStringLiteral("CA"));
    older->SaveToClassXMLFile(fuzz::TempFolder() + QStringLiteral("/older.xml"));
  }
};

}  // namespace

// The fixture is built on the first input and kept for the whole process, so later inputs share
// its database and files. Each "$TMP" is replaced before the import starts: "$TMP/lab.csv" becomes
// the path the fixture wrote.
VARDOK_FUZZ_TARGET {
  static TFixture* fixture = new TFixture();
  fuzz::TInput in(data, size);
  QString text = in.Text();
  text.replace(QLatin1String("$TMP"), fuzz::TempFolder());
  fuzz::Run([&] {
    // A new import for each input keeps settings of one text out of the next.
    auto import = TVClass_VMesImport::CreateRoot();
    TVClass_Database* db = fixture->Db;
    QStringList messages;
    import->InitializeFromParams(db, text, messages);
  });
}
