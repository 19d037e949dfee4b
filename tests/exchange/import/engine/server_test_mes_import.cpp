// The measurement import against a real database: CSV rows read by the import's own source
// reader, linked to one measuring point, built into the import table (values converted,
// existing records matched, checks and state columns) and written with the protocol. The
// same suite runs on SQLite and on the PostgreSQL test server (the kind in
// VARDOK_TEST_SERVER).

#include <gtest/gtest.h>

#include <algorithm>

#include <QFile>
#include <QTemporaryDir>

#include "framework/config/vardok_config.h"
#include "core/messages.h"
#include "core/process_values.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/objects/measurements/dbdata_measurements.h"
#include "data/objects/measurements/measurement_database.h"
#include "data/objects/object_fixture.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query.h"
#include "data/queries/query_database_hooks.h"
#include "data/queries/query_result.h"
#include "db_servers/db_server_data_pool.h"
#include "db_servers/db_server_database.h"
#include "db_servers/db_server_kind.h"
#include "exchange/import/mes_import_internal.h"
#include "exchange/import/sources/import_sources.h"
#include "exchange/import/worksheet_writer.h"
#include "exchange/import/vmes_import.h"
#include "exchange/import/vmes_import_mes_point_link.h"
#include "exchange/import/vmes_import_parameter_link.h"
#include "model/database/sql_log.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/field_defs.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/table_structure.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/import_record_state.h"
#include "model/tables/measurement_value_ext.h"
#include "model/tables/comparison_lists.h"
#include "model/measurements/measurement_option_sets.h"
#include "core/date_format_settings.h"
#include "core/date_text.h"
#include "core/text_primitives.h"
#include "model/tables/plausibility.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "../../../model/measurements/measurement_fixture.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kServer = VardokTestServer();
const QString kPrj = QStringLiteral("AB12CD");
const QString kPoint = QStringLiteral("AB12CD0001PEG001");
const QString kBore = QString::fromUtf16(DefaultBoreholeObjectType);
QString Q(const char* s) { return QString::fromUtf8(s); }

class MesImportOnServer : public ::testing::Test {
 protected:
  void SetUp() override {
    object_test::InitRegistry();
    ASSERT_TRUE(FDir.isValid());
    SetUserRegistryFileName(FDir.filePath(QStringLiteral("registry.ini")));
    Library = BuildDefaultSystemLibrary();
    SetGlobalObjectTypeDefinitions(Library.ObjectTypeDefinitions.get());
    CreateVardokConfig(FDir.path());
    Db = OpenServerDataPool(FServer, Databases);
    ASSERT_NE(Db, nullptr) << "server fixture not running, or the pool did not open";
    Objects = std::make_unique<TVardokObjectDatabase>(Db);
    Objects->OBJECT_PrepareLinkedObjectTypes(kBore, 1);
    ASSERT_EQ(object_test::CreateProject(*Db, kPrj, QStringLiteral("Lab")), QString());
    // The borehole whose measuring point receives the rows (rules look at its object).
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    o->RUNTIME_InitialisationNewInProject(QString(), kPrj, 1, Objects->ObjectTypeDefinitions(), kBore);
    o->GENDATA_SetLongName(QStringLiteral("Borehole 1"));
    auto service = TVClass_DBData_Object::CreateLocal();
    service->OBJECT_LOCREGCmd(*Objects, o.get(), tecmd_insert);
    service->OBJECT_SaveData(*Objects, o.get(), SaveOpt(slo_CalcUpdateFlags));
    // The library's dictionaries (objects load with them); the measuring points offered for
    // linking live in an in-memory dictionary of the same registration.
    WriteDefaultSystemLibrary(FDir.filePath(QStringLiteral("SYSLIB")));
    CreateVardokDictionaryRegistration(FDir.filePath(QStringLiteral("SYSLIB")));
    // Laboratory values of measuring points of type PEG: a number and a note of 40 characters.
    auto description = TVClass_MeasurementDescription::CreateRoot();
    TVClass_MeasurementDataType* lab = AddTestDataType(*description->DataTypes(), "LAB", "Lab values");
    TVClass_MeasurementParameterGroup* group =
        AddTestGroup(*lab, "VAL", {{"VALUE", "N", 10, "Value", "mg/l"}, {"NOTE", "C", 40, "Note"}});
    group->ParamDefs()->FieldDef(0)->SetField_Dec(3);
    // The same values in the large data model: a row per value in VAL01 and TXT01.
    TVClass_MeasurementDataType* ldm = AddTestDataType(*description->DataTypes(), "LDV", "Lab values (rows)");
    AddTestGroup(*ldm, "VAL", {{"VALUE", "N", 10, "Value", "mg/l"}, {"NOTE", "C", 40, "Note"}});
    ldm->TABLE_SetLDM();
    AddTestInvType(*description, "PEG", 1, {"LAB", "LDV"});
    ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*description->DATATYPE_ROOT_FindDataType(Q("LAB")), 0, nullptr, nullptr));
    ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*description->DATATYPE_ROOT_FindDataType(Q("LDV")), 0, nullptr, nullptr));
    // Rules and formulas are taken from the global description.
    FSavedGlobal = std::move(VardokMeasurementDescription);
    VardokMeasurementDescription = std::move(description);
  }

  void TearDown() override {
    VardokMeasurementDescription = std::move(FSavedGlobal);
    GlobalAbortFlag = false;
    VDO_AttachLogTarget(nullptr);
    Objects.reset();
    Databases.reset();
    FreeVardokDictionaryRegistration();
    FServer.Drop();
    FreeVardokConfig();
    SetGlobalObjectTypeDefinitions(nullptr);
    SetUserRegistryFileName(QString());
  }

  // A rule of the data type, in the database's description and in the global one.
  void AddRule(const char* AFormula, TPlausiType AType) {
    for (TVClass_MeasurementDescription* d : {Db->MeasurementDescription(), VardokMeasurementDescription.get()}) {
      TVClass_Plausibility* p = d->DATATYPE_ROOT_FindDataType(Q("LAB"))->Plausibilities()->AddPlausibility();
      p->SetName(Q("Rule [VALUE]"));
      p->SetFormula(Q(AFormula));
      p->SetMessageMacro(Q("VALUE $VALUE$ refused"));
      p->SetPlausiType(AType);
    }
  }

  // An import of the rows "WELL;DATE;TIME;NAME;VALUE;NOTE" (the first line names them),
  // linked to the one measuring point; the parameter links may carry a factor.
  std::unique_ptr<TVClass_VMesImport> Import(const QString& AValueLink = Q("VALUE=VALUE"), const char* ADataType = "LAB") {
    auto imp = TVClass_VMesImport::CreateRoot();
    imp->SetImportMode(VMesImportMesData_MesData);
    imp->DataSource()->SetDateFormat(Q("DD.MM.YYYY"));
    TVClass_VMesImportParameterLink* links = imp->ParameterLink();
    links->SetDataObjectTypeDesc(Q(ADataType));
    links->SetupDataTypeFields(Db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q(ADataType)), false);
    links->ImportLinks({Q("SMPDATE=DATE"), Q("SMPTIME=TIME"), Q("SMPNAME=NAME"), AValueLink, Q("NOTE=NOTE")});
    imp->MesPointLink()->AddLink(kPoint, Q("Well A"));
    imp->MesPointLink()->PrepareAddedLinks(Q("WELL"));
    return imp;
  }

  std::unique_ptr<TVClass_Table> Source(const QString& ARows) {
    auto table = TVClass_Table::CreateRoot();
    IMPORTSOURCE_ReadDelimitedText((Q("WELL;DATE;TIME;NAME;VALUE;NOTE\r\n") + ARows).toUtf8(), u';', true,
                                   ImportSourceCodePageUTF8, *table);
    return table;
  }

  static QString Cell(const TVClass_VMesImport& AImport, qint32 ARecord, const char* AField) {
    return AImport.ImportData->GetRecord(ARecord)->GetValue(AImport.ImportData->FindFieldIndex(Q(AField)));
  }

  QStringList Stored(const char* AColumn) {
    TVardokMeasurementDatabase mdb(Db);
    QStringList values;
    Db->VDODatabase()->ReadFieldValues(Q("SELECT ") + Q(AColumn) + Q(" FROM ") + mdb.SchemaTableName(Q("LABTAB01")) +
                                           Q(" ORDER BY SMPID"),
                                       values);
    return values;
  }

  // The database refuses (ARefuse) or again takes the value 13 in the data type's table.
  void RefuseThirteen(bool ARefuse) {
    TVDOBASDatabase& gateway = *Db->VDODatabase();
    const QString table = TVardokMeasurementDatabase(Db).SchemaTableName(Q("LABTAB01"));
    if (FServer.IsSqlite()) {
      gateway.ExecuteSQL(ARefuse ? Q("CREATE TRIGGER REFUSE13 BEFORE INSERT ON ") + table +
                                       Q(" WHEN NEW.VALUE = 13 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                 : Q("DROP TRIGGER REFUSE13"));
      return;
    }
    // The function lives in the test's own schema, beside its table, so tests running at
    // once on the server do not meet.
    const QString function = table.left(table.indexOf(u'.') + 1) + Q("refuse13()");
    if (ARefuse) {
      gateway.ExecuteSQL(Q("CREATE FUNCTION ") + function +
                         Q(" RETURNS trigger AS $$ BEGIN IF NEW.value = 13 THEN RAISE EXCEPTION 'refused'; END IF; "
                           "RETURN NEW; END $$ LANGUAGE plpgsql"));
      gateway.ExecuteSQL(Q("CREATE TRIGGER refuse13 BEFORE INSERT ON ") + table + Q(" FOR EACH ROW EXECUTE FUNCTION ") +
                         function);
    } else {
      gateway.ExecuteSQL(Q("DROP FUNCTION ") + function + Q(" CASCADE"));
    }
  }

  // The rows imported and written by a plain import, as records to update later.
  void StoreRows(const QString& ARows) {
    auto first = Import();
    auto source = Source(ARows);
    first->BuildDataTypeImportData(Db, source.get());
    ASSERT_TRUE(first->ExecuteDataTypeImportData(source.get()));
  }

  // "name date" of every stored record of the measuring point, as the measurement service
  // reads them back, sorted.
  QStringList StoredSamples() {
    TVardokMeasurementDatabase mdb(Db);
    const TVClass_MeasurementDataType& lab = *Db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q("LAB"));
    auto service = TVClass_DBData_Measurements::CreateLocal();
    TVClass_DBData_DataType* entry = service->DBData_DataTypes()->NeedMesdataDataType(lab, true);
    entry->LoadDataType(mdb, lab, QStringList{kPoint}, 0);
    QStringList samples;
    if (!entry->LoadedDataTypeTable) return samples;
    const TVClass_Table& loaded = *entry->LoadedDataTypeTable;
    for (qint32 r = 0; r < loaded.GetRecordCount(); ++r)
      samples << loaded.GetRecord(r)->GetValue(loaded.FindFieldIndex(Q("SMPNAME"))) + u' ' +
                     loaded.GetRecord(r)->GetValue(loaded.FindFieldIndex(Q("SMPDATE")));
    samples.sort();
    return samples;
  }

  QTemporaryDir FDir;
  TDbServerDatabase FServer{kServer, FDir.filePath(QStringLiteral("import.db"))};
  TDefaultSystemLibrary Library;
  std::unique_ptr<TVClass_Databases> Databases;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVardokObjectDatabase> Objects;
  std::unique_ptr<TVClass_MeasurementDescription> FSavedGlobal;
};

TEST_F(MesImportOnServer, SourceValuesAreConvertedIntoTheirFields) {
  struct TCase {
    const char* Name;
    QString Link;  // the parameter link of VALUE
    bool CutText;
    QString Row;
    const char* Field;
    QString Expected;
    bool Invalid;  // the value is marked invalid by the field check
    bool Refused = false;  // the record is not imported for it
  };
  const QString note60(60, u'x');
  const TCase cases[] = {
      {"below detection limit", Q("VALUE=VALUE"), false, Q("Well A;05.03.2024;10:00;S1;<0,5;"), "VALUE", Q("-0.5"), false},
      {"below limit with factor", Q("VALUE=1000*VALUE"), false, Q("Well A;05.03.2024;10:00;S1;<0,5;"), "VALUE",
       Q("-500"), false},
      {"not tested", Q("VALUE=VALUE"), false, Q("Well A;05.03.2024;10:00;S1;") + GetMsgText(6771) + u';', "VALUE",
       Q("-88"), false},
      {"not determined", Q("VALUE=VALUE"), false, Q("Well A;05.03.2024;10:00;S1;") + GetMsgText(6773) + u';', "VALUE",
       Q("-99"), false},
      {"other letter case", Q("VALUE=VALUE"), false, Q("Well A;05.03.2024;10:00;S1;") + GetMsgText(6771).toUpper() + u';',
       "VALUE", GetMsgText(6771).toUpper(), true},
      {"time cut to minutes", Q("VALUE=VALUE"), false, Q("Well A;05.03.2024;12:34:56;S1;1;"), "_SMPTIME", Q("12:34"),
       false},
      // A text longer than its field is kept whole and refuses its record: written without it,
      // the record would lose it.
      {"long text kept", Q("VALUE=VALUE"), false, Q("Well A;05.03.2024;10:00;S1;1;") + note60, "NOTE", note60, true,
       true},
      {"long text cut", Q("VALUE=VALUE"), true, Q("Well A;05.03.2024;10:00;S1;1;") + note60, "NOTE", note60.left(40),
       false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto imp = Import(c.Link);
    imp->Options()->Validation()->SetCutText(c.CutText);
    auto source = Source(c.Row);
    imp->BuildDataTypeImportData(Db, source.get());
    ASSERT_EQ(imp->ImportData->GetRecordCount(), 1);
    EXPECT_EQ(Cell(*imp, 0, c.Field), c.Expected);
    EXPECT_EQ(Cell(*imp, 0, "MIMPRECWRISTATE"), c.Refused ? Q("4") : Q("1"));
    EXPECT_EQ(Cell(*imp, 0, "MIMPRECVALSTATE"), c.Invalid ? Q("1") : Q("0"));
    EXPECT_EQ(imp->CountNewRecords, c.Refused ? 0 : 1);
  }
}

// Numbers and dates reach their stored forms whether the source writes them so already or
// not; a date the pattern does not read refuses its record. The patterns change from case to
// case, back and forth, as imports with other definitions follow each other.
TEST_F(MesImportOnServer, NumbersAndDatesReachTheirStoredForms) {
  struct TCase {
    const char* Pattern;
    const char* Date;
    const char* Value;
    const char* StoredDate;  // empty: the date is not read and the record is refused
    const char* StoredValue;
    bool Invalid = false;  // the value is marked invalid by the field check
  };
  const TCase cases[] = {
      {"DD.MM.YYYY", "05.03.2024", "0.5", "05.03.2024", "0.5"},
      {"DD.MM.YYYY", "05.03.2024", "0.50", "05.03.2024", "0.5"},
      {"DD.MM.YYYY", "05.03.2024", "12", "05.03.2024", "12"},
      {"DD.MM.YYYY", "05.03.2024", "1200", "05.03.2024", "1200"},
      {"DD.MM.YYYY", "05.03.2024", "-12.25", "05.03.2024", "-12.25"},
      {"DD.MM.YYYY", "05.03.2024", "-0", "05.03.2024", "0"},
      {"DD.MM.YYYY", "05.03.2024", "007", "05.03.2024", "7"},
      {"DD.MM.YYYY", "05.03.2024", "12,5", "05.03.2024", "12.5"},
      {"DD.MM.YYYY", "05.03.2024", " 12", "05.03.2024", "12"},
      {"DD.MM.YYYY", "05.03.2024", "0.0005", "05.03.2024", "0.0005"},
      {"DD.MM.YYYY", "05.03.2024", "0.00005", "05.03.2024", "5E-5"},
      {"DD.MM.YYYY", "05.03.2024", "123456789012345", "05.03.2024", "123456789012345"},
      {"DD.MM.YYYY", "05.03.2024", "1234567890123456", "05.03.2024", "1.23456789012346E15"},
      {"DD.MM.YYYY", "05.03.2024", "0.1234567890123456", "05.03.2024", "0.123456789012346"},
      {"DD.MM.YYYY", "05.03.2024", "abc", "05.03.2024", "abc", true},
      {"DD.MM.YYYY", "5.3.2024", "1", "05.03.2024", "1"},
      {"DD.MM.YYYY", " 05.03.2024", "1", "05.03.2024", "1"},
      {"DD.MM.YYYY", "05.03.0999", "1", "05.03.0999", "1"},
      {"DD.MM.YYYY", "29.02.2024", "1", "29.02.2024", "1"},
      {"DD.MM.YYYY", "29.02.2023", "1", "", "1"},
      {"DD.MM.YYYY", "31.02.2024", "1", "", "1"},
      {"DD.MM.YYYY", "30.12.1899", "1", "", "1"},
      {"DD.MM.YYYY", "2024-03-05", "1", "05.03.2024", "1"},
      {"MM/DD/YYYY", "03/05/2024", "1", "05.03.2024", "1"},
      {"MM/DD/YYYY", "05.03.2024", "1", "", "1"},
      {"YYYY-MM-DD", "2024-03-05", "1", "05.03.2024", "1"},
      {"YYYY-MM-DD", "05.03.2024", "1", "", "1"},
      {"MM.DD.YYYY", "05.03.2024", "1", "03.05.2024", "1"},
      {"DD.MM.YYYY", "05.03.2024", "1", "05.03.2024", "1"},
      {"", "05.03.2024", "1", "05.03.2024", "1"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Pattern) + " | " + c.Date + " | " + c.Value);
    auto imp = Import();
    imp->DataSource()->SetDateFormat(Q(c.Pattern));
    auto source = Source(Q("Well A;") + Q(c.Date) + Q(";10:00;S1;") + Q(c.Value) + Q(";"));
    imp->BuildDataTypeImportData(Db, source.get());
    ASSERT_EQ(imp->ImportData->GetRecordCount(), 1);
    const bool refused = *c.StoredDate == 0;
    EXPECT_EQ(Cell(*imp, 0, "SMPDATE"), Q(c.StoredDate));
    EXPECT_EQ(Cell(*imp, 0, "VALUE"), Q(c.StoredValue));
    EXPECT_EQ(Cell(*imp, 0, "MIMPRECWRISTATE"), refused ? Q("4") : Q("1"));
    if (!refused) {
      EXPECT_EQ(Cell(*imp, 0, "MIMPRECVALSTATE"), c.Invalid ? Q("1") : Q("0"));
    }
  }
}

// A row-per-value source: one row per value, the other columns of the row named by field
// definitions of the table and carried as "column:value" lines in the value's comment.
TEST_F(MesImportOnServer, CommentLinesOfARowPerValueSourceFillTheValueExtensions) {
  // Values of a data type stored one row per value keep their extensions.
  auto description = TVClass_MeasurementDescription::CreateRoot();
  TVClass_MeasurementDataType* ldm = AddTestDataType(*description->DataTypes(), "LAL", "Lab values by row");
  AddTestGroup(*ldm, "VAL", {{"VALUE", "N", 10, "Value", "mg/l"}});
  ldm->TABLE_SetLDM();
  ldm->SetOption(TVClass_MeasurementDataType::optExtendedParameters, true);
  ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*ldm, 0, nullptr, nullptr));
  const TVClass_MeasurementDataType& lal = *Db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q("LAL"));
  const auto ldmSource = [&](const QString& ARows) {
    auto raw = TVClass_Table::CreateRoot();
    IMPORTSOURCE_ReadDelimitedText((Q("WELL;DATE;TIME;PARAM;VAL;LAB;SENS;METHOD;LABDATE\r\n") + ARows).toUtf8(), u';',
                                   true, ImportSourceCodePageUTF8, *raw);
    auto options = TVClass_VMesImportDataSourceLDM::CreateRoot();
    for (const char* f : {"WELL", "DATE", "TIME"}) options->GroupFields()->AddString(Q(f));
    options->SetParameterField(Q("PARAM"));
    options->SetValueField(Q("VAL"));
    auto table = TVClass_Table::CreateRoot();
    EXPECT_TRUE(table->TransformLDMTable(raw.get(), options.get()));
    return table;
  };
  const auto ldmImport = [&](bool AUpdate, TVMesImportRecordUpdateType AType, bool AItems = true) {
    auto imp = TVClass_VMesImport::CreateRoot();
    imp->SetImportMode(VMesImportMesData_MesData);
    imp->DataSource()->SetDateFormat(Q("DD.MM.YYYY"));
    imp->Options()->Records()->SetUpdateRecords(AUpdate);
    imp->Options()->Records()->SetUpdateType(AType);
    TVClass_VMesImportParameterLink* links = imp->ParameterLink();
    links->SetDataObjectTypeDesc(Q("LAL"));
    links->SetupDataTypeFields(&lal, true);
    if (AItems)
      links->ImportLinks({Q("SMPDATE=DATE"), Q("SMPTIME=TIME"), Q("VALUE=VALUE"), Q("MESLABORAT=LAB"),
                          Q("MESSENSIB=SENS"), Q("METHODID=METHOD"), Q("MESLABDATE=LABDATE")});
    else
      links->ImportLinks({Q("SMPDATE=DATE"), Q("SMPTIME=TIME"), Q("VALUE=VALUE")});
    imp->MesPointLink()->AddLink(kPoint, Q("Well A"));
    imp->MesPointLink()->PrepareAddedLinks(Q("WELL"));
    return imp;
  };
  const auto extension = [&](const TVClass_VMesImport& AImport, qint32 ARecord) {
    return AImport.ImportData->GetRecord(ARecord)->GetValueExtRead(AImport.ImportData->FindFieldIndex(Q("VALUE")));
  };

  auto imp = ldmImport(false, gmirup_Replace);
  // The second row's items do not fit their kinds (no text, no number, no integer, no date).
  auto source = ldmSource(Q("Well A;05.03.2024;10:00;VALUE;5;Lab 1;;7;06.03.2024\r\n"
                            "Well A;06.03.2024;10:00;VALUE;6;;x;1.5;31.02.2024\r\n"));
  imp->BuildDataTypeImportData(Db, source.get());
  ASSERT_EQ(imp->ImportData->GetRecordCount(), 2);
  const TMEMClass_MesValueExtension* first = extension(*imp, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->MesLaboratory(), Q("Lab 1"));
  EXPECT_EQ(first->MesSensib(), QString());
  EXPECT_EQ(first->MesMethod(), 7);
  EXPECT_EQ(first->GetExtensionValue(TMEMClass_MesValueExtension::mvxMesDate), Q("06.03.2024"));
  // The comment itself is not taken over.
  EXPECT_EQ(first->MesComment(), QString());
  // An extension that ends without data is removed.
  EXPECT_EQ(extension(*imp, 1), nullptr);
  // A parameter named like a linked column fills that column's field as well. When neither text
  // converts, the field stays empty and, having no value, keeps no extension, whether or not the
  // links name items.
  for (const bool items : {true, false}) {
    SCOPED_TRACE(items ? "items" : "no items");
    auto empty = ldmImport(false, gmirup_Replace, items);
    auto rows = ldmSource(Q("Well A;05.03.2024;10:00;VALUE;5;Lab 1;;;\r\nWell A;x;10:00;DATE;y;Lab 3;0,5;7;\r\n"));
    empty->BuildDataTypeImportData(Db, rows.get());
    ASSERT_EQ(empty->ImportData->GetRecordCount(), 2);
    const qint32 date = empty->ImportData->FindFieldIndex(Q("SMPDATE"));
    EXPECT_EQ(empty->ImportData->GetRecord(1)->GetValue(date), QString());
    EXPECT_EQ(empty->ImportData->GetRecord(1)->GetValueExtRead(date), nullptr);
  }
  ASSERT_TRUE(imp->ExecuteDataTypeImportData(source.get()));

  // Updating the stored record: Replace takes every item, Extend fills only the empty ones.
  struct TCase {
    const char* Name;
    TVMesImportRecordUpdateType Update;
    QString Laboratory;
  };
  for (const TCase& c : {TCase{"extend", gmirup_Extend, Q("Lab 1")}, TCase{"replace", gmirup_Replace, Q("Lab 2")}}) {
    SCOPED_TRACE(c.Name);
    auto update = ldmImport(true, c.Update);
    auto again = ldmSource(Q("Well A;05.03.2024;10:00;VALUE;8;Lab 2;0,7;;\r\n"));
    update->BuildDataTypeImportData(Db, again.get());
    ASSERT_EQ(update->ImportData->GetRecordCount(), 1);
    ASSERT_EQ(VMESIMPORT_RecordInfo(update->ImportData->GetRecord(0))->RecordState(), gmirs_UpdateImport);
    const TMEMClass_MesValueExtension* ext = extension(*update, 0);
    ASSERT_NE(ext, nullptr);
    EXPECT_EQ(ext->MesLaboratory(), c.Laboratory);
    EXPECT_EQ(ext->MesSensib(), Q("0.7"));
    EXPECT_EQ(ext->MesMethod(), 7);
    ASSERT_TRUE(update->ExecuteDataTypeImportData(again.get()));
  }
  // What the last import wrote is what the measurement service reads back.
  TVardokMeasurementDatabase mdb(Db);
  auto service = TVClass_DBData_Measurements::CreateLocal();
  TVClass_DBData_DataType* entry = service->DBData_DataTypes()->NeedMesdataDataType(lal, true);
  entry->LoadDataType(mdb, lal, QStringList{kPoint}, 1u << mlopt_LoadExtMesVal);
  ASSERT_NE(entry->LoadedDataTypeTable, nullptr);
  ASSERT_EQ(entry->LoadedDataTypeTable->GetRecordCount(), 2);
  const qint32 value = entry->LoadedDataTypeTable->FindFieldIndex(Q("VALUE"));
  const TMEMClass_MesValueExtension* stored = entry->LoadedDataTypeTable->GetRecord(0)->GetValueExtRead(value);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->MesLaboratory(), Q("Lab 2"));
  EXPECT_EQ(stored->MesSensib().toDouble(), 0.7);
  EXPECT_EQ(stored->MesMethod(), 7);
  EXPECT_EQ(stored->MesDate(), StrParseDateDMY(Q("06.03.2024")));
}

TEST_F(MesImportOnServer, ExistingRecordsAreFoundOncePerKeyAndUpdatedByTheUpdateType) {
  {
    auto first = Import();
    auto source = Source(Q("Well A;05.03.2024;10:00;S1;5;old note\r\nWell A;06.03.2024;10:00;S2;6;\r\n"));
    first->BuildDataTypeImportData(Db, source.get());
    ASSERT_TRUE(first->ExecuteDataTypeImportData(source.get()));
  }
  ASSERT_EQ(Stored("VALUE"), (QStringList{Q("5"), Q("6")}));
  struct TCase {
    const char* Name;
    TVMesImportRecordUpdateType Update;
    QString Value;     // the import record's value after the build
    QString OldValue;  // the value info's OldValue
    const char* UpdState;
    qint32 Kept;  // records that stay as stored
  };
  const TCase cases[] = {
      {"replace", gmirup_Replace, Q("7"), Q("5"), "1", 1},
      // Only ignored new values: the record is not changed and not marked.
      {"extend keeps the stored value", gmirup_Extend, Q("5"), Q("7"), "", 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto imp = Import();
    imp->Options()->Records()->SetUpdateRecords(true);
    imp->Options()->Records()->SetUpdateType(c.Update);
    // Two rows of the first day (one query for both), the second day unchanged.
    auto source = Source(Q("Well A;05.03.2024;10:00;S1;7;\r\nWell A;05.03.2024;10:00;S1;;new note\r\n"
                           "Well A;06.03.2024;10:00;S2;6;\r\n"));
    TVDODatabaseLogTarget log;
    VDO_AttachLogTarget(&log);
    imp->BuildDataTypeImportData(Db, source.get());
    VDO_AttachLogTarget(nullptr);
    // One register query per distinct day.
    EXPECT_EQ(log.Lines.join(u'\n').count(Q("SELECT SMPID FROM")), 2);
    ASSERT_EQ(imp->ImportData->GetRecordCount(), 3);
    EXPECT_EQ(Cell(*imp, 0, "VALUE"), c.Value);
    const qint32 valueField = imp->ImportData->FindFieldIndex(Q("VALUE"));
    const TVClass_VMesImportRecordValueInfo* info =
        VMESIMPORT_RecordInfo(imp->ImportData->GetRecord(0))->ValueInfos()->FindValueInfo(valueField);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->OldValue(), c.OldValue);
    EXPECT_EQ(Cell(*imp, 0, "MIMPRECUPDSTATE"), Q(c.UpdState));
    // The unchanged record stays read and counts as not updated.
    EXPECT_EQ(imp->ImportData->GetRecord(2)->GetRecordState(), trst_read);
    EXPECT_EQ(Cell(*imp, 2, "MIMPRECWRISTATE"), Q("3"));
    EXPECT_EQ(imp->CountKeepRecords, c.Kept);
    EXPECT_EQ(imp->CountUpdateRecords, 3 - c.Kept);
    EXPECT_EQ(imp->CountNewRecords, 0);
  }
}

// A data type with a calculated parameter (DBL from VALUE) that may keep a change protocol.
TEST_F(MesImportOnServer, FormulasFillTheRecordsAndChangeNotesNeedBothOptions) {
  TVClass_MeasurementDataType* calc = AddTestDataType(*VardokMeasurementDescription->DataTypes(), "LAF", "Calculated");
  AddTestGroup(*calc, "VAL", {{"VALUE", "N", 10, "Value", "mg/l"}, {"DBL", "N", 10, "Double", "mg/l"}});
  TVClass_CalcFormula* formula = calc->CalcFormulas()->AddFormula();
  formula->SetFormula(Q("$VALUE$ * 2"));
  formula->SetDestination(Q("DBL"));
  formula->SetActive(true);
  formula->SetOverwrite(true);
  ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*calc, 0, nullptr, nullptr));
  TVClass_MeasurementDataType* stored = Db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q("LAF"));
  ASSERT_NE(stored, nullptr);
  const auto calcImport = [&](bool AChanges) {
    auto imp = Import();
    imp->ParameterLink()->SetDataObjectTypeDesc(Q("LAF"));
    imp->Options()->Validation()->SetCalcRecordChanges(AChanges);
    return imp;
  };
  const auto valueNote = [](const TVClass_VMesImport& AImport) {
    const TMEMClass_MesValueExtension* ext =
        AImport.ImportData->GetRecord(0)->GetValueExtRead(AImport.ImportData->FindFieldIndex(Q("VALUE")));
    return ext ? ext->MesComment() : QString();
  };
  const QString inserted = GetMsgTextFmt(6179, {Q("5"), Q("\x01"), Q("\x01")}).section(u'\x01', 0, 0);
  struct TCase {
    const char* Name;
    bool Option;    // the import asks for change notes
    bool DataType;  // the data type keeps a change protocol
  };
  for (const TCase& c : {TCase{"both", true, true}, TCase{"import only", true, false}, TCase{"data type only", false, true}}) {
    SCOPED_TRACE(c.Name);
    stored->SetOption(TVClass_MeasurementDataType::optRecordChangeProtocol, c.DataType);
    auto imp = calcImport(c.Option);
    auto source = Source(Q("Well A;05.03.2024;10:00;S1;5;\r\n"));
    imp->BuildDataTypeImportData(Db, source.get());
    ASSERT_EQ(imp->ImportData->GetRecordCount(), 1);
    EXPECT_EQ(Cell(*imp, 0, "DBL"), Q("10"));
    EXPECT_EQ(Cell(*imp, 0, "MIMPRECWRISTATE"), Q("1"));
    EXPECT_EQ(valueNote(*imp).startsWith(inserted), c.Option && c.DataType) << valueNote(*imp).toStdString();
    if (c.Option && c.DataType) { ASSERT_TRUE(imp->ExecuteDataTypeImportData(source.get())); }
  }
  // A calculation alone does not make the stored record a changed one.
  for (TVClass_MeasurementDataType* type : {calc, stored})
    type->CalcFormulas()->Formula(0)->SetFormula(Q("$VALUE$ * 3"));
  auto update = calcImport(false);
  update->Options()->Records()->SetUpdateRecords(true);
  auto same = Source(Q("Well A;05.03.2024;10:00;S1;5;\r\n"));
  update->BuildDataTypeImportData(Db, same.get());
  ASSERT_EQ(update->ImportData->GetRecordCount(), 1);
  EXPECT_EQ(VMESIMPORT_RecordInfo(update->ImportData->GetRecord(0))->RecordState(), gmirs_UpdateImport);
  EXPECT_EQ(Cell(*update, 0, "DBL"), Q("15"));
  EXPECT_EQ(Cell(*update, 0, "MIMPRECWRISTATE"), Q("3"));
  EXPECT_EQ(update->CountKeepRecords, 1);
  EXPECT_EQ(update->CountUpdateRecords, 0);
}

TEST_F(MesImportOnServer, NewRecordsTakeTheNextSampleIdsAndUpdatedOnesKeepTheirs) {
  TVardokMeasurementDatabase mdb(Db);
  const auto registerColumn = [&](const char* AColumn) {
    QStringList values;
    Db->VDODatabase()->ReadFieldValues(Q("SELECT ") + Q(AColumn) + Q(" FROM ") + mdb.SchemaTableName(Q("MESREG")) +
                                           Q(" ORDER BY SMPID"),
                                       values);
    return values;
  };
  {
    auto first = Import();
    auto source = Source(Q("Well A;05.03.2024;10:00;S1;5;\r\nWell A;06.03.2024;10:00;S2;6;\r\n"));
    first->BuildDataTypeImportData(Db, source.get());
    ASSERT_TRUE(first->ExecuteDataTypeImportData(source.get()));
    EXPECT_EQ(Cell(*first, 1, "SMPID"), Q("2"));
  }
  // One update between new records: the update keeps its id, the new ones continue the register.
  auto imp = Import();
  imp->Options()->Records()->SetUpdateRecords(true);
  imp->Options()->Records()->SetUpdateType(gmirup_Replace);
  auto source = Source(Q("Well A;07.03.2024;10:00;S3;8;\r\nWell A;05.03.2024;10:00;S1;7;\r\n"
                         "Well A;08.03.2024;10:00;S4;9;\r\n"));
  imp->BuildDataTypeImportData(Db, source.get());
  ASSERT_EQ(imp->CountNewRecords, 2);
  ASSERT_EQ(imp->CountUpdateRecords, 1);
  ASSERT_TRUE(imp->ExecuteDataTypeImportData(source.get()));
  EXPECT_EQ(Stored("SMPID"), (QStringList{Q("1"), Q("2"), Q("3"), Q("4")}));
  EXPECT_EQ(Stored("VALUE"), (QStringList{Q("7"), Q("6"), Q("8"), Q("9")}));
  EXPECT_EQ(registerColumn("SMPID"), (QStringList{Q("1"), Q("2"), Q("3"), Q("4")}));
  EXPECT_EQ(registerColumn("SMPNAME"), (QStringList{Q("S1"), Q("S2"), Q("S3"), Q("S4")}));
  // Register rows written one by one (the update) and in a batch (the new records) alike.
  for (const char* column : {"INVID", "INV_TYPE", "DAT_TYPE", "SMPTIME"}) {
    const QStringList values = registerColumn(column);
    ASSERT_EQ(values.size(), 4) << column;
    EXPECT_FALSE(values[0].isEmpty()) << column;
    EXPECT_EQ(values, QStringList(4, values[0])) << column;
  }
  EXPECT_EQ(registerColumn("DAT_TYPE")[0], Q("LAB"));
  EXPECT_EQ(registerColumn("SMPDATE").size(), 4);
  for (qint32 r = 0; r < 3; ++r) EXPECT_EQ(imp->ImportData->GetRecord(r)->GetRecordState(), trst_read);
  EXPECT_FALSE(Db->VDODatabase()->InTransaction());
}

TEST_F(MesImportOnServer, ValueRowsOfTheLargeDataModelBelongToTheirRecords) {
  auto imp = Import(Q("VALUE=VALUE"), "LDV");
  auto source = Source(Q("Well A;05.03.2024;10:00;S1;5;first\r\nWell A;06.03.2024;10:00;S2;;second\r\n"
                         "Well A;07.03.2024;10:00;S3;7;\r\n"));
  imp->BuildDataTypeImportData(Db, source.get());
  ASSERT_EQ(imp->CountNewRecords, 3);
  ASSERT_TRUE(imp->ExecuteDataTypeImportData(source.get()));
  TVardokMeasurementDatabase mdb(Db);
  const auto rows = [&](const char* ATable, const char* AValue) {
    QStringList values;
    Db->VDODatabase()->ReadFieldValues(Q("SELECT ") + Q(AValue) + Q(" FROM ") + mdb.SchemaTableName(Q(ATable)) +
                                           Q(" ORDER BY SMPID"),
                                       values);
    QStringList ids;
    Db->VDODatabase()->ReadFieldValues(Q("SELECT SMPID FROM ") + mdb.SchemaTableName(Q(ATable)) + Q(" ORDER BY SMPID"),
                                       ids);
    for (qsizetype i = 0; i < values.size(); ++i) values[i] = ids.value(i) + u'=' + values[i];
    return values;
  };
  EXPECT_EQ(rows("LDVVAL01", "MESVALUE"), (QStringList{Q("1=5"), Q("3=7")}));
  EXPECT_EQ(rows("LDVTXT01", "MESTEXT"), (QStringList{Q("1=first"), Q("2=second")}));
  QStringList register_;
  Db->VDODatabase()->ReadFieldValues(Q("SELECT SMPNAME FROM ") + mdb.SchemaTableName(Q("MESREG")) + Q(" ORDER BY SMPID"),
                                     register_);
  EXPECT_EQ(register_, (QStringList{Q("S1"), Q("S2"), Q("S3")}));
}

TEST_F(MesImportOnServer, ReadOnlyStoredRecordsAreNeverMatched) {
  AddRule("$VALUE$ = 1", pt_RecordReadOnly);
  {
    auto first = Import();
    auto source = Source(Q("Well A;05.03.2024;10:00;S1;1;\r\nWell A;06.03.2024;10:00;S2;2;\r\n"));
    first->BuildDataTypeImportData(Db, source.get());
    ASSERT_TRUE(first->ExecuteDataTypeImportData(source.get()));
  }
  auto imp = Import();
  imp->Options()->Records()->SetUpdateRecords(true);
  auto source = Source(Q("Well A;05.03.2024;10:00;S1;3;\r\nWell A;06.03.2024;10:00;S2;4;\r\n"));
  imp->BuildDataTypeImportData(Db, source.get());
  ASSERT_EQ(imp->ImportData->GetRecordCount(), 2);
  // The locked record of the first day is not offered: its row is new; the second updates.
  EXPECT_EQ(Cell(*imp, 0, "MIMPRECWRISTATE"), Q("1"));
  EXPECT_EQ(Cell(*imp, 1, "MIMPRECWRISTATE"), Q("2"));
  EXPECT_EQ(imp->CountNewRecords, 1);
  EXPECT_EQ(imp->CountUpdateRecords, 1);
}

TEST_F(MesImportOnServer, InvalidValuesAndFailedRulesAreCountedAndNotWritten) {
  AddRule("$VALUE$ > 100", pt_Error);
  auto imp = Import();
  auto source = Source(Q("Well A;05.03.2024;10:00;S1;150;\r\nWell A;06.03.2024;10:00;S2;8x;n\r\n"));
  imp->BuildDataTypeImportData(Db, source.get());
  ASSERT_EQ(imp->ImportData->GetRecordCount(), 2);
  EXPECT_EQ(Cell(*imp, 0, "MIMPRECWRISTATE"), Q("4"));
  EXPECT_EQ(Cell(*imp, 0, "MIMPRECVALSTATE"), Q("1"));
  EXPECT_EQ(VMESIMPORT_RecordInfo(imp->ImportData->GetRecord(0))->RecordState(), gmirs_NotPlausible);
  EXPECT_TRUE(VMESIMPORT_RecordInfo(imp->ImportData->GetRecord(0))->PlausiMessage().contains(Q("VALUE 150 refused")));
  EXPECT_EQ(Cell(*imp, 1, "MIMPRECWRISTATE"), Q("1"));
  EXPECT_EQ(Cell(*imp, 1, "MIMPRECVALSTATE"), Q("1"));
  EXPECT_EQ(imp->CountNewRecords, 1);
  EXPECT_EQ(imp->CountNoImportRecords, 1);
  ASSERT_TRUE(imp->ExecuteDataTypeImportData(source.get()));
  // The new record is written without its invalid value; the refused one not at all.
  EXPECT_EQ(Stored("VALUE"), QStringList{QString()});
  EXPECT_EQ(Stored("NOTE"), QStringList{Q("n")});
}

TEST_F(MesImportOnServer, TheProtocolNamesEveryRecordAndHowTheImportEnded) {
  auto imp = Import();
  imp->Options()->Validation()->SetDetailProtocol(true);
  // Twelve columns: the protocol shows the first eleven values, cut to 50 characters.
  auto source = TVClass_Table::CreateRoot();
  IMPORTSOURCE_ReadDelimitedText(Q("WELL;DATE;TIME;NAME;VALUE;NOTE;C7;C8;C9;C10;C11;C12\r\n"
                                   "Well A;05.03.2024;10:00;S1;5;n;7;8;9;10;11;12\r\n"
                                   "Nowhere;06.03.2024;10:00;S2;6;n;7;8;9;10;11;12\r\n")
                                     .toUtf8(),
                                 u';', true, 0, *source);
  imp->BuildDataTypeImportData(Db, source.get());
  ASSERT_TRUE(imp->ExecuteDataTypeImportData(source.get()));
  const QStringList& p = imp->ImportProtocol;
  const QString values = Q("Well A; 05.03.2024; 10:00; S1; 5; n; 7; 8; 9; 10; 11");
  ASSERT_GT(values.size(), 50);
  const qint32 first = qint32(p.indexOf(Q("000001: ") + values.left(50) + Q("...")));
  ASSERT_GE(first, 0) << p.join(u'\n').toStdString();
  EXPECT_EQ(p.value(first + 1), GetMsgText(8947) + Q(" (") + GetMsgText(8949) + u')');
  EXPECT_TRUE(p.value(first + 2).startsWith(GetMsgText(5209)));
  // The detail line counts the record's values: the value and the note are new.
  const auto label = [](quint16 id) { return GetMsgText(id) + (GetMsgText(id).endsWith(u':') ? Q(" ") : Q(": ")); };
  EXPECT_EQ(p.value(first + 2), label(5209) + label(1084) + Q("2; ") + label(8951) + Q("0; ") + label(8952) + Q("0; ") +
                                    label(8953) + Q("0"));
  EXPECT_EQ(p.value(first + 3), QString(100, u'-'));
  EXPECT_EQ(p.value(first + 4), QString());
  EXPECT_TRUE(p.value(first + 5).startsWith(Q("000002: Nowhere; ")));
  EXPECT_EQ(p.value(first + 6), GetMsgText(8948));
  EXPECT_TRUE(p.last().startsWith(GetMsgText(8954) + u' '));
  EXPECT_TRUE(p.contains(GetMsgText(8926) + Q(": 1")) || p.contains(GetMsgText(8926) + Q(" 1")));
  EXPECT_EQ(Stored("VALUE"), QStringList{Q("5")});
}

TEST_F(MesImportOnServer, AnAbortEndsTheWriteAndKeepsWhatWasWritten) {
  auto imp = Import();
  auto source = Source(Q("Well A;05.03.2024;10:00;S1;5;\r\nWell A;06.03.2024;10:00;S2;6;\r\n"));
  imp->BuildDataTypeImportData(Db, source.get());
  ASSERT_EQ(imp->CountNewRecords, 2);
  GlobalAbortFlag = true;
  EXPECT_FALSE(imp->ExecuteDataTypeImportData(source.get()));
  GlobalAbortFlag = false;
  EXPECT_TRUE(imp->ImportProtocol.last().startsWith(GetMsgText(8955) + u' '));
  EXPECT_EQ(Stored("VALUE"), QStringList{Q("5")});
}

TEST_F(MesImportOnServer, AFailingRecordRollsBackAloneAndTheErrorTravelsOn) {
  auto imp = Import();
  auto source = Source(Q("Well A;05.03.2024;10:00;S1;5;\r\nWell A;06.03.2024;10:00;S2;13;\r\n"
                         "Well A;07.03.2024;10:00;S3;6;\r\n"));
  imp->BuildDataTypeImportData(Db, source.get());
  ASSERT_EQ(imp->CountNewRecords, 3);
  TVardokMeasurementDatabase mdb(Db);
  RefuseThirteen(true);
  const QString thirdId = Cell(*imp, 2, "SMPID");
  EXPECT_ANY_THROW(imp->ExecuteDataTypeImportData(source.get()));
  // The record before the failure is written with its register row; the failing one left nothing.
  EXPECT_EQ(Stored("VALUE"), QStringList{Q("5")});
  QStringList register_;
  Db->VDODatabase()->ReadFieldValues(Q("SELECT SMPNAME FROM ") + mdb.SchemaTableName(Q("MESREG")), register_);
  EXPECT_EQ(register_, QStringList{Q("S1")});
  EXPECT_FALSE(Db->VDODatabase()->InTransaction());
  // Only the written record is read; the one behind the failure keeps its id.
  EXPECT_EQ(imp->ImportData->GetRecord(0)->GetRecordState(), trst_read);
  EXPECT_EQ(imp->ImportData->GetRecord(1)->GetRecordState(), trst_new);
  EXPECT_EQ(imp->ImportData->GetRecord(2)->GetRecordState(), trst_new);
  EXPECT_EQ(Cell(*imp, 2, "SMPID"), thirdId);
  // The protocol ends with the failing record's lines, without the closing line.
  const QStringList& p = imp->ImportProtocol;
  EXPECT_FALSE(p.last().startsWith(GetMsgText(8954)));
  EXPECT_TRUE(std::any_of(p.begin(), p.end(), [](const QString& l) { return l.startsWith(Q("000002: ")); }));
  EXPECT_FALSE(std::any_of(p.begin(), p.end(), [](const QString& l) { return l.startsWith(Q("000003: ")); }));
  EXPECT_EQ(p.last(), QString());
  EXPECT_EQ(p.value(p.size() - 2), QString(100, u'-'));
  RefuseThirteen(false);
  // The failed ids were not used up: the next import continues after the written record.
  auto again = Import();
  auto rest = Source(Q("Well A;06.03.2024;10:00;S2;12;\r\nWell A;07.03.2024;10:00;S3;6;\r\n"));
  again->BuildDataTypeImportData(Db, rest.get());
  ASSERT_TRUE(again->ExecuteDataTypeImportData(rest.get()));
  EXPECT_EQ(Stored("SMPID"), (QStringList{Q("1"), Q("2"), Q("3")}));
  EXPECT_EQ(Stored("VALUE"), (QStringList{Q("5"), Q("12"), Q("6")}));
}

TEST_F(MesImportOnServer, AFailureInALaterBatchKeepsTheEarlierBatchesOfItsTransaction) {
  // Records are written in batches of 500, several batches to a transaction: the 1,100th
  // record fails after two whole batches were written in the open transaction.
  QString rows;
  for (qint32 i = 1; i <= 1200; ++i)
    rows += Q("Well A;%1;10:00;S%2;%3;\r\n")
                .arg(QDate(2000, 1, 1).addDays(i).toString(Q("dd.MM.yyyy")))
                .arg(i)
                .arg(i == 1100 ? 13 : 5);
  auto imp = Import();
  auto source = Source(rows);
  imp->BuildDataTypeImportData(Db, source.get());
  ASSERT_EQ(imp->CountNewRecords, 1200);
  RefuseThirteen(true);
  EXPECT_ANY_THROW(imp->ExecuteDataTypeImportData(source.get()));
  EXPECT_FALSE(Db->VDODatabase()->InTransaction());
  EXPECT_EQ(Stored("VALUE").size(), 1099);
  EXPECT_EQ(imp->ImportData->GetRecord(1098)->GetRecordState(), trst_read);
  EXPECT_EQ(imp->ImportData->GetRecord(1099)->GetRecordState(), trst_new);
  RefuseThirteen(false);
}

// An import in batches, source rows "WELL;DATE;TIME;NAME;VALUE;NOTE" linked to the first
// measuring point of the borehole (Well A) and to APoints more (Well B, C ...: PEG002 ...).
class BatchedMesImportOnServer : public MesImportOnServer {
 protected:
  static QString Point(qint32 AIndex) { return kPrj + Q("0001PEG") + QString::number(AIndex + 1).rightJustified(3, u'0'); }
  static QString Well(qint32 AIndex) { return Q("Well ") + QChar(u'A' + AIndex); }
  std::unique_ptr<TVClass_VMesImport> PointsImport(qint32 APoints) {
    auto imp = Import();
    for (qint32 i = 1; i <= APoints; ++i) imp->MesPointLink()->AddLink(Point(i), Well(i));
    imp->MesPointLink()->PrepareAddedLinks(Q("WELL"));
    return imp;
  }
  // "SMPNAME SMPDATE VALUE NOTE" of every stored record of the point, by SMPID.
  QStringList StoredAt(const QString& APoint) {
    TVardokMeasurementDatabase mdb(Db);
    QStringList names, dates, values, notes, rows;
    const QString from = Q(" FROM ") + mdb.SchemaTableName(Q("LABTAB01")) + Q(" WHERE INVID = '") + APoint +
                         Q("' ORDER BY SMPID");
    Db->VDODatabase()->ReadFieldValues(Q("SELECT SMPNAME") + from, names);
    Db->VDODatabase()->ReadFieldValues(Q("SELECT SMPDATE") + from, dates);
    Db->VDODatabase()->ReadFieldValues(Q("SELECT VALUE") + from, values);
    Db->VDODatabase()->ReadFieldValues(Q("SELECT NOTE") + from, notes);
    for (qsizetype i = 0; i < names.size(); ++i)
      rows << names[i] + u' ' + dates.value(i) + u' ' + values.value(i) + u' ' + notes.value(i);
    return rows;
  }
};

// The batches write what the build and write of the whole table write: the same records
// (updated, new, invalid values left out, rows without a point or a date not written), the
// protocol with the same lines and counts, whatever the batch size; and so do the batches of
// a delimited file read a batch of rows at a time (its text read in parts of a few bytes).
TEST_F(BatchedMesImportOnServer, EveryBatchSizeWritesWhatTheWholeTableWrites) {
  const qint32 batchSizes[] = {1, 2, 4, 10000};
  const qint32 sizes = qint32(std::size(batchSizes));
  const qint32 cases = 2 * sizes;
  QTemporaryDir dir;
  // Each case imports at a point of its own, which holds the same stored record before.
  {
    auto store = PointsImport(cases);
    QString rows;
    for (qint32 i = 0; i <= cases; ++i) rows += Well(i) + Q(";05.03.2024;10:00;S1;1;old\r\n");
    auto source = Source(rows);
    store->BuildDataTypeImportData(Db, source.get());
    ASSERT_TRUE(store->ExecuteDataTypeImportData(source.get()));
  }
  const QString rows = Q("W;05.03.2024;10:00;S1;7;changed\r\n;;;;;\r\nW;06.03.2024;10:00;S2;5;\r\n"
                         "Nowhere;07.03.2024;10:00;S3;6;\r\nW;31.02.2024;10:00;S4;6;\r\nW;08.03.2024;10:00;S5;x;\r\n"
                         "W;09.03.2024;10:00;S6;<2;n\r\n");
  const auto prepare = [&](TVClass_VMesImport& AImport) {
    AImport.Options()->Records()->SetUpdateRecords(true);
    AImport.Options()->Validation()->SetDetailProtocol(true);
  };
  const auto protocol = [](const TVClass_VMesImport& AImport, const QString& AWell) {
    // Without the title and the closing line, which hold the time.
    QStringList lines = AImport.ImportProtocol.mid(1, AImport.ImportProtocol.size() - 2);
    lines.replaceInStrings(AWell + u';', Q("W;"));
    return lines;
  };
  auto whole = PointsImport(cases);
  prepare(*whole);
  auto wholeSource = Source(QString(rows).replace(Q("W;"), Well(0) + u';'));
  whole->BuildDataTypeImportData(Db, wholeSource.get());
  ASSERT_TRUE(whole->ExecuteDataTypeImportData(wholeSource.get()));
  ASSERT_EQ(whole->CountNewRecords, 3);
  ASSERT_EQ(whole->CountUpdateRecords, 1);
  const QStringList stored = StoredAt(Point(0));
  ASSERT_EQ(stored.size(), 4);
  // The stored record is updated.
  EXPECT_TRUE(stored[0].startsWith(Q("S1 ")) && stored[0].endsWith(Q(" 7 changed"))) << stored[0].toStdString();
  for (qint32 c = 0; c < cases; ++c) {
    const qint32 batch = batchSizes[c % sizes];
    const bool fromFile = c >= sizes;
    SCOPED_TRACE(testing::Message() << batch << (fromFile ? " from the file" : ""));
    auto imp = PointsImport(cases);
    prepare(*imp);
    const QString text = QString(rows).replace(Q("W;"), Well(c + 1) + u';');
    if (fromFile) {
      const QString file = dir.filePath(Q("rows%1.csv").arg(c));
      QFile out(file);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write((Q("WELL;DATE;TIME;NAME;VALUE;NOTE\r\n") + text).toUtf8());
      out.close();
      TImportDelimitedSource source(
          std::make_unique<TImportDelimitedReader>(file, u';', ImportSourceCodePageUTF8, 5), true);
      ASSERT_TRUE(imp->ImportDataTypeData(Db, source, batch));
      // The source holds one batch of rows at a time.
      EXPECT_LE(source.Table().GetRecordCount(), batch);
    } else {
      auto source = Source(text);
      ASSERT_TRUE(imp->ImportDataTypeData(Db, source.get(), batch));
    }
    EXPECT_EQ(imp->CountNewRecords, whole->CountNewRecords);
    EXPECT_EQ(imp->CountUpdateRecords, whole->CountUpdateRecords);
    EXPECT_EQ(imp->CountKeepRecords, whole->CountKeepRecords);
    EXPECT_EQ(imp->CountNoImportRecords, whole->CountNoImportRecords);
    EXPECT_EQ(imp->CountInvalidValues, whole->CountInvalidValues);
    EXPECT_EQ(protocol(*imp, Well(c + 1)), protocol(*whole, Well(0)));
    EXPECT_TRUE(imp->ImportProtocol.last().startsWith(GetMsgText(8954) + u' '));
    EXPECT_EQ(StoredAt(Point(c + 1)), stored);
    // The import keeps one batch of records at a time.
    EXPECT_LE(imp->ImportData->GetRecordCount(), batch);
  }
  EXPECT_FALSE(Db->VDODatabase()->InTransaction());
}

TEST_F(BatchedMesImportOnServer, AFailingRecordOfALaterBatchKeepsTheBatchesBeforeAndEndsTheProtocol) {
  auto imp = PointsImport(0);
  auto source = Source(Q("Well A;05.03.2024;10:00;S1;5;\r\nWell A;06.03.2024;10:00;S2;6;\r\n"
                         "Well A;07.03.2024;10:00;S3;7;\r\nWell A;08.03.2024;10:00;S4;13;\r\n"
                         "Well A;09.03.2024;10:00;S5;8;\r\n"));
  RefuseThirteen(true);
  EXPECT_ANY_THROW(imp->ImportDataTypeData(Db, source.get(), 2));
  RefuseThirteen(false);
  EXPECT_FALSE(Db->VDODatabase()->InTransaction());
  EXPECT_EQ(Stored("VALUE"), (QStringList{Q("5"), Q("6"), Q("7")}));
  // The failing batch stays: its first record is written, the failing one is not.
  ASSERT_EQ(imp->ImportData->GetRecordCount(), 2);
  EXPECT_EQ(imp->ImportData->GetRecord(0)->GetRecordState(), trst_read);
  EXPECT_EQ(imp->ImportData->GetRecord(1)->GetRecordState(), trst_new);
  // The protocol ends with the failing record's lines; its header counts the records built.
  const QStringList& p = imp->ImportProtocol;
  EXPECT_TRUE(std::any_of(p.begin(), p.end(), [](const QString& l) { return l.startsWith(Q("000004: ")); }));
  EXPECT_FALSE(std::any_of(p.begin(), p.end(), [](const QString& l) { return l.startsWith(Q("000005: ")); }));
  EXPECT_EQ(p.value(p.size() - 2), QString(100, u'-'));
  EXPECT_EQ(imp->CountNewRecords, 4);
  EXPECT_TRUE(p.contains(GetMsgText(8926) + Q(": 4")) || p.contains(GetMsgText(8926) + Q(" 4")));
}

TEST_F(BatchedMesImportOnServer, AnAbortWhileABatchIsBuiltKeepsTheBatchesWrittenBefore) {
  auto imp = PointsImport(0);
  auto source = Source(Q("Well A;05.03.2024;10:00;S1;5;\r\nWell A;06.03.2024;10:00;S2;6;\r\n"
                         "Well A;07.03.2024;10:00;S3;7;\r\nWell A;08.03.2024;10:00;S4;8;\r\n"));
  imp->OnPreviewProgress = [](qint32 ADone, qint32) {
    if (ADone == 3) GlobalAbortFlag = true;
  };
  EXPECT_FALSE(imp->ImportDataTypeData(Db, source.get(), 2));
  GlobalAbortFlag = false;
  EXPECT_EQ(Stored("VALUE"), (QStringList{Q("5"), Q("6")}));
  EXPECT_TRUE(imp->ImportProtocol.last().startsWith(GetMsgText(8955) + u' '));
  EXPECT_EQ(imp->CountNewRecords, 2);
}

// Rules may count over every record of the import: with one the records are one batch.
TEST_F(BatchedMesImportOnServer, WithRulesTheWholeTableIsOneBatch) {
  AddRule("$VALUE$ > 100", pt_Error);
  auto imp = PointsImport(0);
  auto source = Source(Q("Well A;05.03.2024;10:00;S1;150;\r\nWell A;06.03.2024;10:00;S2;6;\r\n"
                         "Well A;07.03.2024;10:00;S3;7;\r\n"));
  ASSERT_TRUE(imp->ImportDataTypeData(Db, source.get(), 1));
  EXPECT_EQ(imp->ImportData->GetRecordCount(), 3);
  EXPECT_EQ(imp->CountNoImportRecords, 1);
  EXPECT_EQ(Stored("VALUE"), (QStringList{Q("6"), Q("7")}));
}

// Samples of the borehole: rows naming the object, a sample by its depths and name, and a value.
class SampleImportOnServer : public MesImportOnServer {
 protected:
  std::unique_ptr<TVClass_VMesImport> SampleImport(const char* ADataType) {
    auto imp = TVClass_VMesImport::CreateRoot();
    imp->SetImportMode(VMesImportMesData_Samples);
    imp->DataSource()->SetDateFormat(Q("DD.MM.YYYY"));
    TVClass_Table* samples = Borehole()->TABLES_TableNeeded(9);
    EXPECT_NE(samples, nullptr);
    const TVClass_FieldDefs* fields = samples->FieldDefs();
    EXPECT_EQ(fields->FieldDef(3)->Field_Name(), Q("INVZBEG"));
    EXPECT_EQ(fields->FieldDef(4)->Field_Name(), Q("INVZEND"));
    EXPECT_EQ(fields->FieldDef(5)->Field_Name(), Q("INVNAME"));
    std::unique_ptr<TV_Vardok> copy = samples->TableStructure()->CreateCopy();
    imp->SetSampleTableStructure(
        std::unique_ptr<TVClass_TableStructure>(static_cast<TVClass_TableStructure*>(copy.release())));
    imp->FSupportedSmpFields = QStringList{Q("#INVZBEG"), Q("#INVZEND"), Q("#INVNAME")};
    TVClass_VMesImportParameterLink* links = imp->ParameterLink();
    links->SetDataObjectTypeDesc(Q(ADataType));
    links->ImportLinks({Q("#INVZBEG=TOP"), Q("#INVZEND=BOTTOM"), Q("#INVNAME=SNAME"), Q("SMPDATE=DATE"),
                        Q("VALUE=VALUE")});
    imp->MesPointLink()->AddLink(kPrj + Q("0001"), Q("Borehole 1"));
    imp->MesPointLink()->PrepareAddedLinks(Q("OBJECT"));
    return imp;
  }
  std::unique_ptr<TVClass_Table> SampleSource() {
    auto table = TVClass_Table::CreateRoot();
    IMPORTSOURCE_ReadDelimitedText(Q("OBJECT;TOP;BOTTOM;SNAME;DATE;VALUE\r\n"
                                     "Borehole 1;1;2,5;P1;05.03.2024;5\r\n"
                                     "Borehole 1;1,0;2.5;p1;06.03.2024;6\r\n")
                                       .toUtf8(),
                                   u';', true, 0, *table);
    return table;
  }
  // The borehole as stored, with its samples.
  TVClass_VardokObject* Borehole() {
    FCache = TVClass_VardokObjectsCache::CreateRoot();
    TLTO_TabSet tabs;
    tabs.set(1);
    tabs.set(9);
    FObjects = std::make_unique<TVardokObjectDatabase>(Db);
    return FCache->FormelVardokObjectNeeded(*FObjects, kPrj + Q("0001"), tabs);
  }
  std::unique_ptr<TVClass_VardokObjectsCache> FCache;
  std::unique_ptr<TVardokObjectDatabase> FObjects;
};

TEST_F(SampleImportOnServer, RowsOfOneNewSampleCreateItOnceWithAMeasurementRecordEach) {
  auto imp = SampleImport("LAB");
  auto source = SampleSource();
  imp->BuildDataTypeImportData(Db, source.get());
  ASSERT_EQ(imp->CountNewRecords, 2);
  ASSERT_TRUE(imp->ExecuteDataTypeImportData(source.get()));
  TVClass_Table* samples = Borehole()->TABLES_TableNeeded(9);
  ASSERT_EQ(samples->GetRecordCount(), 1);
  const QString sample = samples->GetRecord(0)->GetValue(2);
  EXPECT_EQ(sample.left(10), kPrj + Q("0001"));
  EXPECT_EQ(Stored("VALUE"), (QStringList{Q("5"), Q("6")}));
  EXPECT_EQ(Stored("INVID"), (QStringList{sample, sample}));

  // The same rows again describe the stored sample: shown with its values, not written.
  auto again = SampleImport("LAB");
  auto second = SampleSource();
  again->BuildDataTypeImportData(Db, second.get());
  ASSERT_EQ(again->ImportData->GetRecordCount(), 2);
  EXPECT_EQ(VMESIMPORT_RecordInfo(again->ImportData->GetRecord(0))->RecordState(), gmirs_ExistingSampleData);
  EXPECT_EQ(Cell(*again, 1, "#INVNAME"), Q("P1"));
  EXPECT_EQ(again->CountNewRecords, 0);
}

TEST_F(SampleImportOnServer, ThePseudoDataTypeWritesSamplesOnly) {
  auto description = TVClass_MeasurementDescription::CreateRoot();
  AddTestDataType(*description->DataTypes(), "$SI", "Samples");
  ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*description->DATATYPE_ROOT_FindDataType(Q("$SI")), 0, nullptr, nullptr));
  auto imp = SampleImport("$SI");
  auto source = SampleSource();
  imp->BuildDataTypeImportData(Db, source.get());
  ASSERT_EQ(imp->CountNewRecords, 2);
  ASSERT_TRUE(imp->ExecuteDataTypeImportData(source.get()));
  EXPECT_EQ(Borehole()->TABLES_TableNeeded(9)->GetRecordCount(), 1);
  TVardokMeasurementDatabase mdb(Db);
  QStringList register_;
  Db->VDODatabase()->ReadFieldValues(Q("SELECT SMPID FROM ") + mdb.SchemaTableName(Q("MESREG")), register_);
  EXPECT_TRUE(register_.isEmpty());
}

// The measurement data of a borehole's filter copied into a borehole of a second database:
// values of a data type with one column per parameter and of one stored by row with its
// value extensions.
class ArchiveTransferOnServer : public MesImportOnServer {
 protected:
  void SetUp() override {
    MesImportOnServer::SetUp();
    if (HasFatalFailure()) return;
    // The borehole's filter and the data types of its investigation type.
    auto service = TVClass_DBData_Object::CreateLocal();
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    service->OBJECT_LoadData(*Objects, o.get(), kPrj, 1);
    TVClass_Table* filters = o->TABLES_TableNeeded(8);
    ASSERT_NE(filters, nullptr);
    Filter = o->TABLES_GetNewInvID(filters);
    TVClass_Record* filter = filters->AppendObjectRecord();
    filter->SetValue(Q("INVID"), Filter);
    filter->SetValue(Q("INVNAME"), Q("F1"));
    filter->SetValue(Q("INVZBEG"), Q("2.5"));
    filter->SetValue(Q("INVZEND"), Q("4"));
    service->OBJECT_SaveData(*Objects, o.get(), SaveOpt(slo_CalcUpdateFlags));
    AddDataTypes(*Db, Filter.mid(10, 3));
    // Source records: one of each data type, written by an import into the filter.
    for (const char* type : {"LAB", "LAL"}) {
      auto imp = Import();
      imp->SetDestinationMesPoint(Filter);
      auto source = Source(Q("x;05.03.2024;10:00;S1;5;Lab 1\r\nx;06.03.2024;11:00;S2;6;\r\n"));
      if (QLatin1String(type) == QLatin1String("LAL")) {
        // The row-per-value data type takes the note as its values' laboratory.
        TVClass_VMesImportParameterLink* links = imp->ParameterLink();
        links->SetDataObjectTypeDesc(Q(type));
        links->SetupDataTypeFields(Db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q(type)), true);
        links->ImportLinks({Q("SMPDATE=DATE"), Q("SMPTIME=TIME"), Q("SMPNAME=NAME"), Q("VALUE=VALUE"), Q("MESLABORAT=NOTE")});
        auto extras = TVClass_FieldDefs::CreateRoot();
        extras->AddField(Q("NOTE"), Q("C"), 40, 0);
        source->SetTableClassData(std::move(extras));
        for (qint32 r = 0; r < source->GetRecordCount(); ++r) {
          TVClass_Record* row = source->GetRecord(r);
          row->GetValueExtWrite(source->FindFieldIndex(Q("VALUE")))
              ->SetMesComment(Q("NOTE:") + row->GetValue(source->FindFieldIndex(Q("NOTE"))));
        }
      }
      imp->BuildDataTypeImportData(Db, source.get());
      ASSERT_EQ(imp->CountNewRecords, 2) << type;
      ASSERT_TRUE(imp->ExecuteDataTypeImportData(source.get()));
    }
    ASSERT_EQ(Stored("VALUE"), (QStringList{Q("5"), Q("6")}));
    // The second database with its own project and borehole.
    ASSERT_NE(Second = OpenServerDataPool(FSecondServer, SecondDatabases, Q("b")), nullptr);
    SecondObjects = std::make_unique<TVardokObjectDatabase>(Second);
    SecondObjects->OBJECT_PrepareLinkedObjectTypes(kBore, 1);
    ASSERT_EQ(object_test::CreateProject(*Second, kArchivePrj, Q("Archive")), QString());
    auto archived = TVClass_VardokObject::Database_Create(nullptr);
    archived->RUNTIME_InitialisationNewInProject(QString(), kArchivePrj, 7, SecondObjects->ObjectTypeDefinitions(), kBore);
    archived->GENDATA_SetLongName(Q("Borehole 1"));
    service->OBJECT_LOCREGCmd(*SecondObjects, archived.get(), tecmd_insert);
    service->OBJECT_SaveData(*SecondObjects, archived.get(), SaveOpt(slo_CalcUpdateFlags));
  }

  void TearDown() override {
    SourceObjects.reset();
    SecondObjects.reset();
    SecondDatabases.reset();
    FSecondServer.Drop();
    MesImportOnServer::TearDown();
  }

  // LAB (from the fixture's description) and LAL in the database, both of the investigation type.
  void AddDataTypes(TVClass_Database& ADb, const QString& AInvType) {
    auto description = TVClass_MeasurementDescription::CreateRoot();
    TVClass_MeasurementDataType* lal = AddTestDataType(*description->DataTypes(), "LAL", "Lab values by row");
    AddTestGroup(*lal, "VAL", {{"VALUE", "N", 10, "Value", "mg/l"}});
    lal->TABLE_SetLDM();
    lal->SetOption(TVClass_MeasurementDataType::optExtendedParameters, true);
    if (!ADb.MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q("LAB"))) {
      ASSERT_TRUE(ADb.MEASUREMENTS_ROOT_AddDataType(*VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(Q("LAB")), 0,
                                                    nullptr, nullptr)); }
    ASSERT_TRUE(ADb.MEASUREMENTS_ROOT_AddDataType(*lal, 0, nullptr, nullptr));
    AddTestInvType(*ADb.MeasurementDescription(), AInvType.toLatin1().constData(), mprt_FilReg, {"LAB", "LAL"});
  }

  // The object of a database as stored, with its points and samples.
  TVClass_VardokObject* Load(TVClass_Database& ADb, const QString& AINVID, std::unique_ptr<TVClass_VardokObjectsCache>& ACache) {
    ACache = TVClass_VardokObjectsCache::CreateRoot();
    TLTO_TabSet tabs;
    for (qint32 t : {1, 8, 9}) tabs.set(size_t(t));
    SourceObjects = std::make_unique<TVardokObjectDatabase>(&ADb);
    return ACache->FormelVardokObjectNeeded(*SourceObjects, AINVID, tabs);
  }

  // The stored records of a data type of the second database: INVID, value and laboratory.
  QStringList Archived(const char* ADataType, const QString& AINVID) {
    TVardokMeasurementDatabase mdb(Second);
    const TVClass_MeasurementDataType& type = *Second->MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q(ADataType));
    auto service = TVClass_DBData_Measurements::CreateLocal();
    TVClass_DBData_DataType* entry = service->DBData_DataTypes()->NeedMesdataDataType(type, true);
    entry->LoadDataType(mdb, type, QStringList{AINVID}, 1u << mlopt_LoadExtMesVal);
    QStringList rows;
    const TVClass_Table* t = entry->LoadedDataTypeTable.get();
    for (qint32 r = 0; t && r < t->GetRecordCount(); ++r) {
      const TVClass_Record* record = t->GetRecord(r);
      const qint32 value = t->FindFieldIndex(Q("VALUE"));
      const TMEMClass_MesValueExtension* ext = record->GetValueExtRead(value);
      rows << record->GetValue(t->FindFieldIndex(Q("INVID"))) + u' ' + record->GetValue(t->FindFieldIndex(Q("SMPDATE"))) +
                  u' ' + record->GetValue(value) + u' ' + (ext ? ext->MesLaboratory() : QString());
    }
    return rows;
  }

  const QString kArchivePrj = Q("XY34EF");
  QString Filter;
  TDbServerDatabase FSecondServer{kServer, FDir.filePath(QStringLiteral("archive.db"))};
  std::unique_ptr<TVClass_Databases> SecondDatabases;
  TVClass_Database* Second = nullptr;
  std::unique_ptr<TVardokObjectDatabase> SecondObjects;
  std::unique_ptr<TVardokObjectDatabase> SourceObjects;
  std::unique_ptr<TVClass_VardokObjectsCache> FSourceCache, FArchiveCache;
};

TEST_F(ArchiveTransferOnServer, TheFiltersDataIsCopiedToTheSamePointOfTheArchivedObject) {
  AddDataTypes(*Second, Filter.mid(10, 3));
  TVClass_VardokObject* source = Load(*Db, kPrj + Q("0001"), FSourceCache);
  TVClass_VardokObject* archived = Load(*Second, kArchivePrj + Q("0007"), FArchiveCache);
  ASSERT_NE(source, nullptr);
  ASSERT_NE(archived, nullptr);
  auto imp = TVClass_VMesImport::CreateRoot();
  imp->SetImportMode(VMesImportMesData_MesData);
  imp->Options()->Records()->SetAddRecords(true);
  imp->AddDataToArchive(Db, Second, source, archived);
  const QString point = kArchivePrj + Q("0007") + Filter.mid(10);
  EXPECT_EQ(Archived("LAB", point), (QStringList{point + Q(" 05.03.2024 5 "), point + Q(" 06.03.2024 6 ")}));
  // The row-per-value data type brings its values' extensions along.
  EXPECT_EQ(Archived("LAL", point), (QStringList{point + Q(" 05.03.2024 5 Lab 1"), point + Q(" 06.03.2024 6 ")}));
  // The protocol is the last data type's; the points offered for linking are gone.
  EXPECT_TRUE(imp->ImportProtocol.contains(GetMsgText(8926) + Q(": 2")));
  EXPECT_TRUE(imp->ImportProtocol.last().startsWith(GetMsgText(8954)));
  EXPECT_EQ(VardokDictionaryRegistration->GetDictionaryByDescriptor(TVClass_VMesImportMesPointLink::MesPointDictionary()),
            nullptr);
  // The source keeps its records.
  EXPECT_EQ(Stored("VALUE"), (QStringList{Q("5"), Q("6")}));

  // Again with updating by date: the stored records are found and nothing is added twice.
  auto again = TVClass_VMesImport::CreateRoot();
  again->SetImportMode(VMesImportMesData_MesData);
  again->Options()->Records()->SetAddRecords(true);
  again->Options()->Records()->SetUpdateRecords(true);
  again->AddDataToArchive(Db, Second, source, archived);
  EXPECT_EQ(Archived("LAB", point).size(), 2);
  EXPECT_TRUE(again->ImportProtocol.contains(GetMsgText(8928) + Q(": 2")));
}

TEST_F(ArchiveTransferOnServer, APointKindTheArchiveDoesNotKnowIsPassedOver) {
  // The archive holds both data types, but under another investigation type.
  AddDataTypes(*Second, Q("OTH"));
  TVClass_VardokObject* source = Load(*Db, kPrj + Q("0001"), FSourceCache);
  TVClass_VardokObject* archived = Load(*Second, kArchivePrj + Q("0007"), FArchiveCache);
  auto imp = TVClass_VMesImport::CreateRoot();
  imp->SetImportMode(VMesImportMesData_MesData);
  imp->Options()->Records()->SetAddRecords(true);
  imp->AddDataToArchive(Db, Second, source, archived);
  const QString point = kArchivePrj + Q("0007") + Filter.mid(10);
  EXPECT_TRUE(Archived("LAB", point).isEmpty());
  EXPECT_TRUE(Archived("LAL", point).isEmpty());
  EXPECT_TRUE(imp->ImportProtocol.isEmpty());
}

QString SpacedLabel(quint16 AMessage) {
  return GetMsgText(AMessage) + (GetMsgText(AMessage).endsWith(u':') ? Q(" ") : Q(": "));
}

// The protocol's words for a sample date that no date rule reads, and for a missing one.
QString Unreadable(const QString& AText) { return GetMsgTextFmt(1645, {u'\'' + AText + u'\''}); }
QString Missing() { return GetMsgLabel(1944) + u' ' + GetMsgText(1637); }
QString Place(qint32 ARow, const char* AColumn) {
  return GetMsgText(7611) + u' ' + QString::number(ARow) + Q(", ") + GetMsgText(3596) + u' ' + Q(AColumn) + Q(": ");
}

// A required field left empty is invalid in every record that leaves it so, also in a batch
// where no record holds a value of it; an optional one left empty is not.
TEST_F(MesImportOnServer, ARequiredFieldLeftEmptyIsInvalidInEveryBatch) {
  TVClass_MeasurementParameterGroup* group =
      Db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(Q("LAB"))->MeasurementParameterGroups()->Group(0);
  group->ParamDefs()->FieldDef(1)->SetIsRequired(true);
  const QString rows = Q("Well A;05.03.2024;10:00;S1;1;\r\nWell A;06.03.2024;10:00;S2;abc;x\r\n");
  auto whole = Import();
  auto source = Source(rows);
  whole->BuildDataTypeImportData(Db, source.get());
  ASSERT_EQ(whole->ImportData->GetRecordCount(), 2);
  EXPECT_EQ(Cell(*whole, 0, "MIMPRECVALSTATE"), Q("2"));
  EXPECT_EQ(Cell(*whole, 1, "MIMPRECVALSTATE"), Q("1"));
  EXPECT_EQ(whole->CountInvalidValues, 2);
  ASSERT_TRUE(whole->ExecuteDataTypeImportData(source.get()));
  const QString protocol = whole->ImportProtocol.join(u'\n');
  EXPECT_TRUE(protocol.contains(Place(1, "NOTE"))) << protocol.toStdString();
  EXPECT_TRUE(protocol.contains(Place(2, "VALUE") + Q("'abc'"))) << protocol.toStdString();
  // A row a batch: the first batch holds no note at all.
  auto batched = Import();
  auto again = Source(rows);
  ASSERT_TRUE(batched->ImportDataTypeData(Db, again.get(), 1));
  EXPECT_EQ(batched->CountNewRecords, 2);
  EXPECT_EQ(batched->CountInvalidValues, 2);
  EXPECT_TRUE(batched->ImportProtocol.join(u'\n').contains(Place(1, "NOTE")));
  // Optional, the empty note is no finding.
  group->ParamDefs()->FieldDef(1)->SetIsRequired(false);
  auto optional = Import();
  auto third = Source(rows);
  ASSERT_TRUE(optional->ImportDataTypeData(Db, third.get(), 1));
  EXPECT_EQ(optional->CountInvalidValues, 1);
  EXPECT_FALSE(optional->ImportProtocol.join(u'\n').contains(Place(1, "NOTE")));
}

TEST_F(MesImportOnServer, ARecordWhoseSampleDateCannotBeReadIsNotImported) {
  struct TCase {
    const char* Name;
    QString Date;    // the source's date text (pattern DD.MM.YYYY)
    QString Stored;  // the sample date taken; empty: the record is refused
    QString Reason;  // the protocol's reason for a refused record
  };
  const TCase cases[] = {
      {"the source's pattern", Q("05.03.2024"), Q("05.03.2024"), {}},
      {"the pattern's short form", Q("6.3.24"), Q("06.03.2024"), {}},
      {"ISO 8601", Q("2024-03-07"), Q("07.03.2024"), {}},
      {"ISO 8601 with a time", Q("2024-03-08T09:30:00"), Q("08.03.2024"), {}},
      {"a day the month has not", Q("31.02.2024"), {}, Unreadable(Q("31.02.2024"))},
      {"no date at all", Q("yesterday"), {}, Unreadable(Q("yesterday"))},
      {"another order", Q("03/15/2024"), {}, Unreadable(Q("03/15/2024"))},
      {"missing", QString(), {}, Missing()},
  };
  const qint32 count = qint32(std::size(cases));
  QString rows;
  for (qint32 i = 0; i < count; ++i)
    rows += Q("Well A;") + cases[i].Date + Q(";10:00;S%1;%1;\r\n").arg(i + 1);
  auto imp = Import();
  auto source = Source(rows);
  imp->BuildDataTypeImportData(Db, source.get());
  ASSERT_EQ(imp->ImportData->GetRecordCount(), count);
  QStringList stored;
  qint32 refused = 0;
  for (qint32 i = 0; i < count; ++i) {
    const TCase& c = cases[i];
    SCOPED_TRACE(c.Name);
    const TVClass_VMesImportRecordInfo* info = VMESIMPORT_RecordInfo(imp->ImportData->GetRecord(i));
    ASSERT_NE(info, nullptr);
    if (c.Reason.isEmpty()) {
      EXPECT_EQ(info->RecordState(), gmirs_NewImport);
      EXPECT_EQ(Cell(*imp, i, "SMPDATE"), c.Stored);
      EXPECT_EQ(Cell(*imp, i, "MIMPRECWRISTATE"), Q("1"));
      stored << Q("S%1 ").arg(i + 1) + c.Stored;
    } else {
      ++refused;
      EXPECT_EQ(info->RecordState(), gmirs_NotPlausible);
      EXPECT_EQ(info->PlausiMessage(), Place(i + 1, "DATE") + c.Reason);
      EXPECT_EQ(Cell(*imp, i, "MIMPRECWRISTATE"), Q("4"));
      EXPECT_EQ(Cell(*imp, i, "MIMPRECVALSTATE"), Q("1"));
    }
  }
  EXPECT_EQ(imp->CountNewRecords, count - refused);
  EXPECT_EQ(imp->CountNoImportRecords, refused);
  EXPECT_EQ(imp->CountInvalidValues, refused);
  ASSERT_TRUE(imp->ExecuteDataTypeImportData(source.get()));
  const QStringList& p = imp->ImportProtocol;
  EXPECT_TRUE(p.contains(SpacedLabel(8925) + QString::number(refused))) << p.join(u'\n').toStdString();
  EXPECT_TRUE(p.contains(SpacedLabel(8953) + QString::number(refused))) << p.join(u'\n').toStdString();
  // Each refused record's lines say that it was left out and where its date stands.
  for (qint32 i = 0; i < count; ++i) {
    if (cases[i].Reason.isEmpty()) continue;
    const qsizetype line = p.indexOf(Place(i + 1, "DATE") + cases[i].Reason);
    ASSERT_GT(line, 0) << cases[i].Name;
    EXPECT_EQ(p.value(line - 1), GetMsgText(8948)) << cases[i].Name;
  }
  EXPECT_EQ(StoredSamples(), stored);
}

TEST_F(MesImportOnServer, AMissingSampleDateIsTakenFromTheOptionsOrTheStoredRecord) {
  StoreRows(Q("Well A;05.03.2024;10:00;S1;5;\r\n"));
  struct TCase {
    const char* Name;
    bool AutoDate;
    bool Update;  // rows update the stored record of their sample name
    QString Row;
    TVMesImportRecordState State;
    QString Date;  // the record's sample date after the build
  };
  double autoDate = 0;
  ASSERT_TRUE(TryEncodeDateParts(2024, 1, 2, autoDate));
  const TCase cases[] = {
      {"the options' date", true, false, Q("Well A;;10:00;S2;6;"), gmirs_NewImport, Q("02.01.2024")},
      {"the options' date does not cover a bad one", true, false, Q("Well A;31.02.2024;10:00;S2;6;"), gmirs_NotPlausible,
       QString()},
      {"the stored record keeps its date", false, true, Q("Well A;;10:00;S1;7;"), gmirs_UpdateImport, Q("05.03.2024")},
      {"a bad date does not update the stored record", false, true, Q("Well A;31.02.2024;10:00;S1;8;"),
       gmirs_NotPlausible, Q("05.03.2024")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto imp = Import();
    imp->Options()->Validation()->SetUseAutoDate(c.AutoDate);
    imp->Options()->Validation()->SetAutoDate(autoDate);
    imp->Options()->Records()->SetUpdateRecords(c.Update);
    imp->Options()->Records()->SetSearchBy(gmirsb_SmpName);
    auto source = Source(c.Row + Q("\r\n"));
    imp->BuildDataTypeImportData(Db, source.get());
    ASSERT_EQ(imp->ImportData->GetRecordCount(), 1);
    EXPECT_EQ(VMESIMPORT_RecordInfo(imp->ImportData->GetRecord(0))->RecordState(), c.State);
    if (c.State != gmirs_NotPlausible) {
      EXPECT_EQ(Cell(*imp, 0, "SMPDATE"), c.Date);
    }
  }
  // Nothing above was written: the stored record is as the first import left it.
  EXPECT_EQ(StoredSamples(), QStringList{Q("S1 05.03.2024")});
  EXPECT_EQ(Stored("VALUE"), QStringList{Q("5")});
}

TEST_F(MesImportOnServer, InvalidValuesAreCountedInTheSummary) {
  auto imp = Import();
  imp->Options()->Validation()->SetDetailProtocol(true);
  const QString note60(60, u'x');
  // A value that is no number in the first record, an unreadable date that keeps the second
  // record out and a note longer than its field in it, a clean third record.
  auto source = Source(Q("Well A;05.03.2024;10:00;S1;abc;n\r\nWell A;32.01.2024;10:00;S2;6;") + note60 +
                       Q("\r\nWell A;07.03.2024;10:00;S3;7;n\r\n"));
  imp->BuildDataTypeImportData(Db, source.get());
  ASSERT_EQ(imp->ImportData->GetRecordCount(), 3);
  EXPECT_EQ(imp->CountNewRecords, 2);
  EXPECT_EQ(imp->CountNoImportRecords, 1);
  EXPECT_EQ(imp->CountInvalidValues, 3);
  ASSERT_TRUE(imp->ExecuteDataTypeImportData(source.get()));
  const QStringList& p = imp->ImportProtocol;
  EXPECT_EQ(p.value(8), SpacedLabel(8953) + Q("3")) << p.join(u'\n').toStdString();
  // The first record's own line counts its invalid value.
  EXPECT_TRUE(p.contains(SpacedLabel(5209) + SpacedLabel(1084) + Q("1; ") + SpacedLabel(8951) + Q("0; ") +
                         SpacedLabel(8952) + Q("0; ") + SpacedLabel(8953) + Q("1")))
      << p.join(u'\n').toStdString();
  // The first record is written without its invalid values.
  EXPECT_EQ(StoredSamples(), (QStringList{Q("S1 05.03.2024"), Q("S3 07.03.2024")}));
  EXPECT_EQ(Stored("VALUE"), (QStringList{QString(), Q("7")}));
}

// Every invalid value of a file is named in the protocol with its row, column, value and
// reason: an unreadable time refuses its record as an unreadable date does, so does a note
// longer than its field (40), and a refused record's other values are named too.
TEST_F(MesImportOnServer, TheProtocolNamesEveryInvalidValueWithItsRowColumnValueAndReason) {
  const QString note60(60, u'n');
  const QString longNote = Q("long ") + note60;
  const QString tooLong = GetMsgTextFmt(8894, {40});
  const QString noNumber = GetMsgText(8777);
  const struct {
    QString Row;
    QString Stored;      // "name time value note" as written; empty: the record is not written
    QStringList Named;   // the protocol lines naming the row's invalid values
  } rows[] = {
      {Q("Well A;05.03.2024;25:61;S1;5;"), {}, {Place(1, "TIME") + GetMsgTextFmt(8896, {Q("'25:61'")})}},
      {Q("Well A;05.03.2024;10:00;S2;6;") + longNote, {},
       {Place(2, "NOTE") + u'\'' + longNote.left(50) + Q("...': ") + tooLong}},
      {Q("Well A;05.03.2024;11:00;S3;abc;ok"), Q("S3 11:00  ok"), {Place(3, "VALUE") + Q("'abc': ") + noNumber}},
      {Q("Well A;31.02.2024;12:00;S4;xyz;"), {},
       {Place(4, "DATE") + Unreadable(Q("31.02.2024")), Place(4, "VALUE") + Q("'xyz': ") + noNumber}},
      // Times are read, not cut: an hour of one digit, seconds left out.
      {Q("Well A;06.03.2024;9:05;S5;7;fine"), Q("S5 09:05 7 fine"), {}},
      {Q("Well A;07.03.2024;12:34:56;S6;8;"), Q("S6 12:34 8 "), {}},
      // Milliseconds after a point or a colon, exactly three of them.
      {Q("Well A;08.03.2024;12:30:15.123;S7;9;"), Q("S7 12:30 9 "), {}},
      {Q("Well A;09.03.2024; 0:00:00:000 ;S8;1;"), Q("S8 00:00 1 "), {}},
      // No hour 24, no three hour digits, no two of milliseconds, no minute of one digit.
      {Q("Well A;10.03.2024;24:00;S9;2;"), {}, {Place(9, "TIME") + GetMsgTextFmt(8896, {Q("'24:00'")})}},
      {Q("Well A;11.03.2024;012:00;S10;3;"), {}, {Place(10, "TIME") + GetMsgTextFmt(8896, {Q("'012:00'")})}},
      {Q("Well A;12.03.2024;12:30:15.12;S11;4;"), {},
       {Place(11, "TIME") + GetMsgTextFmt(8896, {Q("'12:30:15.12'")})}},
      {Q("Well A;13.03.2024;7:5;S12;4;"), {}, {Place(12, "TIME") + GetMsgTextFmt(8896, {Q("'7:5'")})}},
  };
  QString text;
  QStringList named, stored;
  for (const auto& r : rows) {
    text += r.Row + Q("\r\n");
    named << r.Named;
    if (!r.Stored.isEmpty()) stored << r.Stored;
  }
  auto imp = Import();
  auto source = Source(text);
  imp->BuildDataTypeImportData(Db, source.get());
  ASSERT_EQ(imp->ImportData->GetRecordCount(), qint32(std::size(rows)));
  EXPECT_EQ(imp->CountInvalidValues, named.size());
  EXPECT_EQ(imp->CountNoImportRecords, 7);
  ASSERT_TRUE(imp->ExecuteDataTypeImportData(source.get()));
  const QStringList& p = imp->ImportProtocol;
  EXPECT_TRUE(p.contains(SpacedLabel(8953) + QString::number(named.size()))) << p.join(u'\n').toStdString();
  // The long note is the reason its record was not imported.
  const qsizetype longLine = p.indexOf(named.value(1));
  ASSERT_GT(longLine, 0) << p.join(u'\n').toStdString();
  EXPECT_EQ(p.value(longLine - 1), GetMsgText(8948)) << p.join(u'\n').toStdString();
  // Each named once, and nothing else named: the lines that name a place are exactly these.
  QStringList places;
  for (const QString& line : p)
    if (line.startsWith(GetMsgText(7611) + u' ')) places << line;
  EXPECT_EQ(places, named) << p.join(u'\n').toStdString();
  // What was written, read back: the refused records not at all, the others without their
  // invalid values, each time as "hh:nn".
  const QStringList names = Stored("SMPNAME"), times = Stored("SMPTIME"), values = Stored("VALUE"),
                    notes = Stored("NOTE");
  QStringList written;
  for (qsizetype i = 0; i < names.size(); ++i)
    written << names.value(i) + u' ' + times.value(i) + u' ' + values.value(i) + u' ' + notes.value(i);
  EXPECT_EQ(written, stored);
}

TEST_F(MesImportOnServer, AnInvalidValueOfAnUpdateKeepsTheStoredValue) {
  StoreRows(Q("Well A;05.03.2024;10:00;S1;5;n\r\n"));
  struct TCase {
    const char* Name;
    QString Value;   // the source's new value for the stored 5
    QString Stored;  // the value stored after the update
    // The source's note (the case's name when empty) and the note stored after the update
    // (the case's name when nil): a note longer than its field leaves the record as it was.
    QString Note = {};
    const char* StoredNote = nullptr;
  };
  const TCase cases[] = {
      {"no number", Q("abc"), Q("5")},
      {"a number", Q("7"), Q("7")},
      {"no number again", Q("x7"), Q("7")},
      {"a long note", Q("9"), Q("7"), QString(41, u'z'), "no number again"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto imp = Import();
    imp->Options()->Records()->SetUpdateRecords(true);
    imp->Options()->Records()->SetSearchBy(gmirsb_SmpName);
    // The note changes as well: the record is updated, only the bad value stays as stored.
    auto source =
        Source(Q("Well A;05.03.2024;10:00;S1;") + c.Value + Q(";") + (c.Note.isEmpty() ? Q(c.Name) : c.Note) + Q("\r\n"));
    imp->BuildDataTypeImportData(Db, source.get());
    ASSERT_EQ(imp->CountUpdateRecords, c.StoredNote ? 0 : 1);
    ASSERT_TRUE(imp->ExecuteDataTypeImportData(source.get()));
    EXPECT_EQ(Stored("VALUE"), QStringList{c.Stored});
    EXPECT_EQ(Stored("NOTE"), QStringList{Q(c.StoredNote ? c.StoredNote : c.Name)});
  }
}

// A worksheet source: its heading row names the columns the links name, date and time cells
// and texts in a date column are read as the delimited-text road reads them.
TEST_F(MesImportOnServer, AWorksheetIsImportedThroughTheLinksOfItsHeadings) {
  double day = 0;
  ASSERT_TRUE(TryEncodeDateParts(2024, 3, 5, day));
  using import_test::TSheetCell;
  const TSheetCell well{"Well A"};
  const std::vector<std::vector<TSheetCell>> rows = {
      {{"WELL"}, {"DATE"}, {"TIME"}, {"NAME"}, {"VALUE"}, {"NOTE"}},
      // A date cell of another display form and a time cell.
      {well, {nullptr, day, "mm/dd/yyyy"}, {nullptr, 10.5 / 24, "hh:mm"}, {"S1"}, {nullptr, 5}, {"first"}},
      // Texts as a delimited source holds them; a value whose format shows fewer digits.
      {well, {"6.3.24"}, {"11:00"}, {"S2"}, {nullptr, 6.25, "0.0"}, {""}},
      {well, {"2024-03-07"}, {"12:00"}, {"S3"}, {"7,5"}, {""}},
      // A date cell holding a time of day, and a value that is no number.
      {well, {nullptr, day + 4.75, "yyyy-mm-dd hh:mm"}, {""}, {"S4"}, {"abc"}, {"n"}},
      {well, {"31.02.2024"}, {"13:00"}, {"S5"}, {nullptr, 9}, {""}},
  };
  const QString file = FDir.filePath(Q("lab.xlsx"));
  import_test::WriteWorkbook(file, {{"Lab", rows}});
  auto source = TVClass_Table::CreateRoot();
  IMPORTSOURCE_ReadWorkbookFile(file, Q("Lab"), true, *source);
  auto imp = Import();
  imp->BuildDataTypeImportData(Db, source.get());
  ASSERT_EQ(imp->ImportData->GetRecordCount(), 5);
  struct TExpected {
    const char* Date;
    const char* Time;
    const char* Value;
  };
  const TExpected expected[] = {{"05.03.2024", "10:30", "5"},
                                {"06.03.2024", "11:00", "6.25"},
                                {"07.03.2024", "12:00", "7.5"},
                                {"09.03.2024", "", "abc"}};
  for (qint32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(VMESIMPORT_RecordInfo(imp->ImportData->GetRecord(i))->RecordState(), gmirs_NewImport);
    EXPECT_EQ(Cell(*imp, i, "SMPDATE"), Q(expected[i].Date));
    EXPECT_EQ(Cell(*imp, i, "_SMPTIME"), Q(expected[i].Time));
    EXPECT_EQ(Cell(*imp, i, "VALUE"), Q(expected[i].Value));
  }
  EXPECT_EQ(VMESIMPORT_RecordInfo(imp->ImportData->GetRecord(4))->PlausiMessage(),
            Place(5, "DATE") + Unreadable(Q("31.02.2024")));
  EXPECT_EQ(imp->CountNewRecords, 4);
  EXPECT_EQ(imp->CountNoImportRecords, 1);
  EXPECT_EQ(imp->CountInvalidValues, 2);
  ASSERT_TRUE(imp->ExecuteDataTypeImportData(source.get()));
  EXPECT_TRUE(imp->ImportProtocol.contains(SpacedLabel(8953) + Q("2")));
  EXPECT_EQ(StoredSamples(), (QStringList{Q("S1 05.03.2024"), Q("S2 06.03.2024"), Q("S3 07.03.2024"),
                                          Q("S4 09.03.2024")}));
  EXPECT_EQ(Stored("VALUE"), (QStringList{Q("5"), Q("6.25"), Q("7.5"), QString()}));
}

// A file as a spreadsheet program saves it, in Windows-1252 without a byte order mark and
// without a code page named, is read as meant, whole and batch by batch.
TEST_F(MesImportOnServer, AWindows1252FileReadsBackAsMeant) {
  const QString file = FDir.filePath(Q("lab-1252.csv"));
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("WELL;DATE;TIME;NAME;VALUE;NOTE\r\nWell A;05.03.2024;10:00;S1;5;M\xFChle 12\xB0" "C\r\n"
            "Well A;06.03.2024;10:00;S2;6;35 \xB5S/cm\r\n");
  out.close();
  auto source = TVClass_Table::CreateRoot();
  IMPORTSOURCE_ReadDelimitedFile(file, u';', true, 0, *source);
  auto imp = Import();
  imp->BuildDataTypeImportData(Db, source.get());
  EXPECT_EQ(imp->CountInvalidValues, 0);
  ASSERT_TRUE(imp->ExecuteDataTypeImportData(source.get()));
  EXPECT_EQ(Stored("NOTE"), (QStringList{QString::fromUtf8("Mühle 12°C"), QString::fromUtf8("35 µS/cm")}));
  // Read a batch at a time, the same rows are read.
  TImportDelimitedSource batched(std::make_unique<TImportDelimitedReader>(file, u';', 0, 7), true);
  TImportBatch batch;
  ASSERT_TRUE(batched.NextBatch(10, batch));
  EXPECT_EQ(batched.Table().GetRecord(1)->GetValue(5), QString::fromUtf8("35 µS/cm"));
}

// A file in UTF-8 with one stray byte is UTF-8 with a fault, whichever code page is named: it
// is refused naming the byte's row and column and nothing is stored, whole and batch by batch.
// Only a file that holds no UTF-8 character of several bytes is read in the code page.
TEST_F(MesImportOnServer, AUtf8FileWithAStrayByteIsRefusedAndOnlyACodePageFileIsReadInIt) {
  const QByteArray utf8Note("Notiz \xC3\xBC \xC2\xB5 \xC2\xB0"), cp1252Note("Notiz \xFC \xB5 \xB0");
  // 1,000 rows after the heading, every tenth with the note; the stray byte in the file's row 502.
  const auto file = [&](const QByteArray& ANote, bool AStray) {
    QByteArray bytes("WELL;DATE;TIME;NAME;VALUE;NOTE\r\n");
    for (qint32 r = 2; r <= 1001; ++r)
      bytes += "Well A;05.03.2024;10:00;S" + QByteArray::number(r) + ";" + QByteArray::number(r) + ";" +
               (r % 10 == 0 ? ANote : QByteArray("n")) + (AStray && r == 502 ? "\xC3" : "") + "\r\n";
    return bytes;
  };
  const struct {
    const char* Name;
    QByteArray Bytes;
    qint32 CodePage;
    bool Refused;
  } cases[] = {
      {"UTF-8 with a stray byte, the default code page", file(utf8Note, true), 0, true},
      {"UTF-8 with a stray byte, Windows-1252 named", file(utf8Note, true), 1252, true},
      {"UTF-8 with a stray byte, UTF-8 named", file(utf8Note, true), ImportSourceCodePageUTF8, true},
      {"UTF-8 without it", file(utf8Note, false), 0, false},
      {"Windows-1252", file(cp1252Note, false), 0, false},
  };
  const QString meant = QString::fromUtf8("Notiz ü µ °");
  for (const auto& c : cases)
    for (const bool batched : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.Name << (batched ? ", batched" : ""));
      const QString path = FDir.filePath(Q("lab-stray.csv"));
      QFile out(path);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
      out.write(c.Bytes);
      out.close();
      auto imp = Import();
      const qsizetype before = Stored("NOTE").size();
      QString refusal;
      try {
        if (batched) {
          TImportDelimitedSource rows(std::make_unique<TImportDelimitedReader>(path, u';', c.CodePage), true);
          ASSERT_TRUE(imp->ImportDataTypeData(Db, rows, 300));
        } else {
          auto source = TVClass_Table::CreateRoot();
          IMPORTSOURCE_ReadDelimitedFile(path, u';', true, c.CodePage, *source);
          imp->BuildDataTypeImportData(Db, source.get());
          ASSERT_TRUE(imp->ExecuteDataTypeImportData(source.get()));
        }
      } catch (const EVardokError& e) {
        refusal = e.Message();
      }
      const QStringList notes = Stored("NOTE").mid(before);
      if (c.Refused) {
        EXPECT_TRUE(refusal.contains(Q("no UTF-8 text"))) << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(Q("Row 502 of the file, column 6: the byte 0xC3"))) << refusal.toStdString();
        EXPECT_TRUE(notes.isEmpty());
        continue;
      }
      EXPECT_EQ(refusal, QString());
      ASSERT_EQ(notes.size(), 1000);
      EXPECT_EQ(notes.count(meant), 100);
      EXPECT_EQ(notes.count(Q("n")), 900);
    }
}

// Field lengths count characters: a character beyond the 16-bit range is one, whether the
// import cuts a text to its field or the field check measures it, and no cut splits one; the
// protocol's lines are cut at 50 characters the same way.
TEST_F(MesImportOnServer, TextsAreCountedAndCutInCharacters) {
  const QString drop = QString::fromUtf8("💧");
  const auto drops = [&](qint32 ACount) { return drop.repeated(ACount); };
  const QString tooLong = GetMsgTextFmt(8894, {40});
  const struct {
    const char* Name;
    bool CutText;
    QString Note;
    QString Stored;  // empty: the record is refused for the note
  } cases[] = {
      {"30 drops", false, drops(30), drops(30)},
      {"30 drops, cut on request", true, drops(30), drops(30)},
      {"45 drops cut to 40", true, drops(45), drops(40)},
      // 40 units would end inside the 20th drop.
      {"a letter and 45 drops cut to 40", true, Q("a") + drops(45), Q("a") + drops(39)},
      {"60 drops without the cut", false, drops(60), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto imp = Import();
    imp->Options()->Validation()->SetCutText(c.CutText);
    const qsizetype before = Stored("NOTE").size();
    auto source = Source(Q("Well A;05.03.2024;10:00;S1;5;") + c.Note + Q("\r\n"));
    imp->BuildDataTypeImportData(Db, source.get());
    EXPECT_EQ(imp->CountInvalidValues, c.Stored.isEmpty() ? 1 : 0);
    ASSERT_TRUE(imp->ExecuteDataTypeImportData(source.get()));
    EXPECT_EQ(Stored("NOTE").mid(before), c.Stored.isEmpty() ? QStringList() : QStringList{c.Stored});
    const QStringList p = imp->ImportProtocol;
    // The record's line: "Well A; 05.03.2024; 10:00; S1; 5; " is 34 characters of the 50.
    const QString values = Q("Well A; 05.03.2024; 10:00; S1; 5; ") + c.Note;
    EXPECT_TRUE(p.contains(Q("000001: ") + StrLeftCharacters(values, 50) + Q("..."))) << p.join(u'\n').toStdString();
    if (c.Stored.isEmpty()) {
      EXPECT_TRUE(p.contains(Place(1, "NOTE") + u'\'' + drops(50) + Q("...': ") + tooLong)) << p.join(u'\n').toStdString();
    }
    for (const QString& line : p)
      for (qsizetype i = 0; i < line.size(); ++i) {
        const bool pair = line.at(i).isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate();
        ASSERT_TRUE(pair || !line.at(i).isSurrogate()) << line.toStdString();
        if (pair) ++i;
      }
  }
}

// A second run updates the records the first wrote, whatever form its times take in the
// source: they are matched as they are stored ("9:05" as 09:05).
TEST_F(MesImportOnServer, AReimportMatchesTheTimesAsStored) {
  const auto run = [&](const char* AFirstValue) {
    auto imp = Import();
    imp->Options()->Records()->SetUpdateRecords(true);
    imp->Options()->Records()->SetSearchBy(gmirsb_SmpDate);
    auto source = Source(Q("Well A;05.03.2024;9:05;U1;") + Q(AFirstValue) +
                         Q(";\r\nWell A;05.03.2024;12:34:56;U2;6;\r\nWell A;05.03.2024;08:00;U3;7;\r\n"));
    imp->BuildDataTypeImportData(Db, source.get());
    EXPECT_TRUE(imp->ExecuteDataTypeImportData(source.get()));
    return std::make_pair(imp->CountNewRecords, imp->CountUpdateRecords);
  };
  EXPECT_EQ(run("5"), std::make_pair(3, 0));
  EXPECT_EQ(run("8"), std::make_pair(0, 1));
  EXPECT_EQ(Stored("SMPNAME"), (QStringList{Q("U1"), Q("U2"), Q("U3")}));
  EXPECT_EQ(Stored("VALUE"), (QStringList{Q("8"), Q("6"), Q("7")}));
}

// A file separated by "," read by a definition that expects ";" is one column: nothing is
// imported, and the summary says why, in the whole and in the batched import.
TEST_F(MesImportOnServer, AFileOfAnotherSeparatorIsToldInTheSummary) {
  const QByteArray text("WELL,DATE,TIME,NAME,VALUE,NOTE\r\nWell A,05.03.2024,10:00,S1,5,n\r\n"
                        "Well A,06.03.2024,10:00,S2,6,n\r\n");
  const QString why = Q("The source was read as one column, although its lines hold \",\" (\"WELL,DATE,TIME,NAME,"
                        "VALUE,NOTE\"): its separator is not the one it was read by");
  const QString link = Q("The source has no column \"WELL\", which assigns its rows to measuring points");
  auto source = TVClass_Table::CreateRoot();
  IMPORTSOURCE_ReadDelimitedText(text, u';', true, 0, *source);
  auto imp = Import();
  imp->BuildDataTypeImportData(Db, source.get());
  ASSERT_TRUE(imp->ExecuteDataTypeImportData(source.get()));
  const QString whole = imp->ImportProtocol.join(u'\n');
  EXPECT_TRUE(whole.contains(why)) << whole.toStdString();
  EXPECT_TRUE(whole.contains(link)) << whole.toStdString();
  auto streamed = Import();
  TImportDelimitedSource rows(std::make_unique<TImportDelimitedReader>(text, u';', 0), true);
  ASSERT_TRUE(streamed->ImportDataTypeData(Db, rows, 1));
  const QString batched = streamed->ImportProtocol.join(u'\n');
  EXPECT_TRUE(batched.contains(why)) << batched.toStdString();
  EXPECT_TRUE(StoredSamples().isEmpty());
  // Read by its own separator, the same definition imports both rows and says nothing of it.
  IMPORTSOURCE_ReadDelimitedText(text, u',', true, 0, *source);
  auto right = Import();
  right->BuildDataTypeImportData(Db, source.get());
  ASSERT_TRUE(right->ExecuteDataTypeImportData(source.get()));
  EXPECT_FALSE(right->ImportProtocol.join(u'\n').contains(Q("The source"))) << right->ImportProtocol.join(u'\n').toStdString();
  EXPECT_EQ(StoredSamples(), (QStringList{Q("S1 05.03.2024"), Q("S2 06.03.2024")}));
}

TEST_F(MesImportOnServer, WithoutImportTableOnlyTheHeaderIsWritten) {
  auto imp = Import();
  imp->FDatabase = Db;
  EXPECT_TRUE(imp->ExecuteDataTypeImportData(nullptr));
  EXPECT_EQ(imp->ImportProtocol.size(), 12);
  EXPECT_TRUE(imp->ImportProtocol.first().startsWith(GetMsgText(7125)));
  // The summary ends with the invalid values after the four record counts.
  EXPECT_TRUE(imp->ImportProtocol[8].startsWith(GetMsgText(8953)));
  EXPECT_TRUE(imp->ImportProtocol[8].endsWith(Q(" 0")));
}

}  // namespace

namespace {

// The general-data import: rows update the objects of a query result found by their long
// name, or create new objects of the type.
class GenDataImportOnServer : public MesImportOnServer {
 protected:
  void SetUp() override {
    VQ_InstallDatabaseHooks();
    MesImportOnServer::SetUp();
    if (HasFatalFailure()) return;
    // Borehole 1 has a short name and no x coordinate; borehole 2 neither.
    auto service = TVClass_DBData_Object::CreateLocal();
    auto one = TVClass_VardokObject::Database_Create(nullptr);
    service->OBJECT_LoadData(*Objects, one.get(), kPrj, 1);
    one->GENDATA_SetFieldContent(Q("SHORTNAME"), Q("S1"), true, false);
    service->OBJECT_SaveData(*Objects, one.get(), SaveOpt(slo_CalcUpdateFlags));
    auto two = TVClass_VardokObject::Database_Create(nullptr);
    two->RUNTIME_InitialisationNewInProject(QString(), kPrj, 2, Objects->ObjectTypeDefinitions(), kBore);
    two->GENDATA_SetLongName(Q("Borehole 2"));
    service->OBJECT_LOCREGCmd(*Objects, two.get(), tecmd_insert);
    service->OBJECT_SaveData(*Objects, two.get(), SaveOpt(slo_CalcUpdateFlags));
    Group = TVClass_VQQuery::CreateRoot();
    Group->SetQueryExecuteType(gqqet_group);
    Db->QUERY_CheckAddGroupLocationObject(*Group, kPrj, 1, Q("Borehole 1"));
    Db->QUERY_CheckAddGroupLocationObject(*Group, kPrj, 2, Q("Borehole 2"));
  }

  std::unique_ptr<TVClass_VMesImport> GenImport(TVMesImportMode AMode, TVMesImportRecordUpdateType AUpdate) {
    auto imp = TVClass_VMesImport::CreateRoot();
    imp->SetImportMode(AMode);
    imp->SetCurrentProjectID(kPrj);
    imp->SetUpdateType(AUpdate);
    imp->ParameterLink()->SetDataObjectTypeDesc(kBore);
    imp->ParameterLink()->ImportLinks({Q("LONGNAME=NAME"), Q("SHORTNAME=SHORT"), Q("XCOORD=X")});
    imp->MesPointLink()->SetLinkField(Q("NAME"));
    return imp;
  }

  std::unique_ptr<TVClass_Table> GenSource(const QString& ARows, const QString& AHeader = Q("NAME;SHORT;X")) {
    auto table = TVClass_Table::CreateRoot();
    IMPORTSOURCE_ReadDelimitedText((AHeader + Q("\r\n") + ARows).toUtf8(), u';', true, ImportSourceCodePageUTF8, *table);
    return table;
  }

  QString Field(qint32 AObject, const char* AField) {
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    TVClass_DBData_Object::CreateLocal()->OBJECT_LoadData(*Objects, o.get(), kPrj, AObject);
    return o->GENDATA_GetFieldContent(Q(AField));
  }

  std::unique_ptr<TVClass_VQQuery> Group;
};

TEST_F(GenDataImportOnServer, EqualLinkTextsGetOneObjectLinkAndOneWithoutObject) {
  auto imp = GenImport(VMesImportGenData_UpdateObjects, gmirup_Replace);
  auto source = GenSource(Q("Borehole 1;A;1\r\nBorehole 1;B;2\r\nBorehole 9;C;3\r\n"));
  imp->CheckBuildQueryContent(Db, Group.get());
  ASSERT_NE(imp->QueryContent(), nullptr);
  ASSERT_EQ(imp->QueryContent()->GetRecordCount(), 2);
  EXPECT_EQ(imp->QueryContent()->GetRecord(1)->GetValue(4711), kPrj);
  EXPECT_EQ(imp->QueryContent()->GetRecord(1)->GetValue(4712), Q("2"));
  EXPECT_TRUE(imp->HasDuplicateObjectTypeLinkItems(source.get()));
  EXPECT_FALSE(imp->HasDuplicateObjectTypeLinkItems(GenSource(Q("Borehole 1;A;1\r\nBorehole 2;B;2\r\n")).get()));
  imp->BuildObjectTypeLinkPreview(source.get());
  const TVClass_Table* links = imp->MesPointLink()->LinkItems();
  ASSERT_EQ(links->GetRecordCount(), 3);
  QStringList seen;
  for (qint32 r = 0; r < links->GetRecordCount(); ++r)
    seen << links->GetRecord(r)->GetValue(0) + u'=' + links->GetRecord(r)->GetValue(1);
  EXPECT_EQ(seen, (QStringList{Q("Borehole 1=Borehole 1"), Q("=Borehole 1"), Q("=Borehole 9")}));
}

TEST_F(GenDataImportOnServer, AnUpdateByTheUpdateTypeAndARowWithoutObject) {
  // Replace overrides the short name, Extend fills only the empty x coordinate.
  for (const auto& [update, shortName] : {std::pair{gmirup_Replace, "NEW"}, std::pair{gmirup_Extend, "S1"}}) {
    SCOPED_TRACE(int(update));
    if (update == gmirup_Extend) {
      auto service = TVClass_DBData_Object::CreateLocal();
      auto one = TVClass_VardokObject::Database_Create(nullptr);
      service->OBJECT_LoadData(*Objects, one.get(), kPrj, 1);
      one->GENDATA_SetFieldContent(Q("SHORTNAME"), Q("S1"), true, false);
      one->GENDATA_SetFieldContent(Q("XCOORD"), QString(), true, false);
      service->OBJECT_SaveData(*Objects, one.get(), SaveOpt(slo_CalcUpdateFlags));
    }
    auto imp = GenImport(VMesImportGenData_UpdateObjects, update);
    auto source = GenSource(Q("Borehole 1;NEW;100\r\nBorehole 9;X;5\r\n"));
    imp->CheckBuildQueryContent(Db, Group.get());
    imp->BuildObjectTypeImportData(Db, source.get());
    ASSERT_EQ(imp->ImportData->GetRecordCount(), 2);
    EXPECT_EQ(VMESIMPORT_RecordInfo(imp->ImportData->GetRecord(0))->RecordState(), gmirs_UpdateImport);
    EXPECT_EQ(VMESIMPORT_RecordInfo(imp->ImportData->GetRecord(1))->RecordState(), gmirs_WithoutMesPointLink);
    EXPECT_EQ(imp->CountUpdateRecords, 1);
    EXPECT_EQ(imp->CountNoImportRecords, 1);
    EXPECT_TRUE(imp->ExecuteObjectTypeImportData(source.get(), nullptr));
    EXPECT_EQ(imp->QueryContent(), nullptr);
    EXPECT_EQ(Field(1, "SHORTNAME"), Q(shortName));
    EXPECT_EQ(Field(1, "XCOORD").toDouble(), 100.0);
    EXPECT_EQ(Field(2, "SHORTNAME"), QString());
    EXPECT_TRUE(imp->ImportProtocol.last().startsWith(GetMsgText(8954)));
  }
}

// A text longer than its field refuses its row, named with its row, column and value; the
// object keeps what it held, the other rows are written. The field's length counts characters:
// 30 drops (60 units of the text) fit its 40.
TEST_F(GenDataImportOnServer, ATextLongerThanItsFieldRefusesItsRow) {
  auto imp = GenImport(VMesImportGenData_UpdateObjects, gmirup_Replace);
  const QString longName(41, u'L');
  const QString drops = QString::fromUtf8("💧").repeated(30);
  auto source = GenSource(Q("Borehole 1;") + longName + Q(";100\r\nBorehole 2;S2") + drops + Q(";200\r\n"));
  imp->CheckBuildQueryContent(Db, Group.get());
  imp->BuildObjectTypeImportData(Db, source.get());
  ASSERT_EQ(imp->ImportData->GetRecordCount(), 2);
  const TVClass_VMesImportRecordInfo* refused = VMESIMPORT_RecordInfo(imp->ImportData->GetRecord(0));
  EXPECT_EQ(refused->RecordState(), gmirs_NotPlausible);
  const QString line = Place(1, "SHORT") + u'\'' + longName + Q("': ") + GetMsgTextFmt(8894, {40});
  EXPECT_EQ(refused->PlausiMessage(), line);
  EXPECT_EQ(imp->CountUpdateRecords, 1);
  EXPECT_EQ(imp->CountNoImportRecords, 1);
  EXPECT_TRUE(imp->ExecuteObjectTypeImportData(source.get(), nullptr));
  const QStringList& p = imp->ImportProtocol;
  EXPECT_EQ(p.count(line), 1) << p.join(u'\n').toStdString();
  EXPECT_EQ(Field(1, "SHORTNAME"), Q("S1"));
  EXPECT_EQ(Field(1, "XCOORD"), QString());
  EXPECT_EQ(Field(2, "SHORTNAME"), Q("S2") + drops);
}

// A date of an object's general data is read by the same rule; one that is not read is
// counted and leaves the stored date as it was.
TEST_F(GenDataImportOnServer, AnUnreadDateIsCountedAndKeepsTheStoredOne) {
  struct TCase {
    const char* Name;
    QString Text;
    QString Stored;  // the drilling date after the write
    qint32 Invalid;
  };
  const TCase cases[] = {
      {"the source's pattern", Q("15.03.2024"), Q("15.03.2024"), 0},
      {"ISO 8601", Q("2024-04-01"), Q("01.04.2024"), 0},
      {"a day the month has not", Q("31.02.2024"), Q("01.04.2024"), 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto imp = GenImport(VMesImportGenData_UpdateObjects, gmirup_Replace);
    imp->DataSource()->SetDateFormat(Q("DD.MM.YYYY"));
    imp->ParameterLink()->ImportLinks({Q("LONGNAME=NAME"), Q("DRILLDAT=DRILLED")});
    auto source = TVClass_Table::CreateRoot();
    IMPORTSOURCE_ReadDelimitedText((Q("NAME;DRILLED\r\nBorehole 1;") + c.Text + Q("\r\n")).toUtf8(), u';', true,
                                   ImportSourceCodePageUTF8, *source);
    imp->CheckBuildQueryContent(Db, Group.get());
    imp->BuildObjectTypeImportData(Db, source.get());
    ASSERT_EQ(imp->ImportData->GetRecordCount(), 1);
    EXPECT_EQ(imp->CountInvalidValues, c.Invalid);
    if (c.Invalid) {
      const qint32 field = imp->ImportData->FindFieldIndex(Q("DRILLDAT"));
      const TVClass_VMesImportRecordValueInfo* info =
          VMESIMPORT_RecordInfo(imp->ImportData->GetRecord(0))->ValueInfos()->FindValueInfo(field);
      ASSERT_NE(info, nullptr);
      EXPECT_EQ(info->ValidMessage(), Place(1, "DRILLED") + Unreadable(c.Text));
    }
    EXPECT_TRUE(imp->ExecuteObjectTypeImportData(source.get(), nullptr));
    EXPECT_TRUE(imp->ImportProtocol.contains(SpacedLabel(8953) + QString::number(c.Invalid)));
    EXPECT_EQ(Field(1, "DRILLDAT"), c.Stored);
  }
}

TEST_F(GenDataImportOnServer, ARowFailingAnObjectRuleIsShownAndNotWrittenUnlessRulesAreIgnored) {
  // A rule of the borehole's general data refuses x coordinates above 1000.
  const std::vector<TV_Vardok*> structures = Library.ObjectTypeDefinitions->ObjectTypeCoreStructures(kBore, 1);
  ASSERT_FALSE(structures.empty());
  auto* general = dynamic_cast<TVClass_TableStructure*>(structures.front());
  ASSERT_NE(general, nullptr);
  TVClass_Plausibility* rule = general->Plausibilities()->AddPlausibility();
  rule->SetName(Q("Rule [XCOORD]"));
  rule->SetFormula(Q("$XCOORD$ > 1000"));
  rule->SetMessageMacro(Q("X $XCOORD$ refused"));
  rule->SetPlausiType(pt_Error);
  for (const bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "rules ignored" : "rules checked");
    auto imp = GenImport(VMesImportGenData_UpdateObjects, gmirup_Replace);
    imp->Options()->Validation()->SetIgnorePlausibilityErrors(ignore);
    auto source = GenSource(ignore ? Q("Borehole 1;I1;6000\r\nBorehole 2;I2;200\r\n")
                                   : Q("Borehole 1;R1;5000\r\nBorehole 2;R2;100\r\n"));
    imp->CheckBuildQueryContent(Db, Group.get());
    imp->BuildObjectTypeImportData(Db, source.get());
    ASSERT_EQ(imp->ImportData->GetRecordCount(), 2);
    const TVClass_VMesImportRecordInfo* refused = VMESIMPORT_RecordInfo(imp->ImportData->GetRecord(0));
    EXPECT_EQ(refused->RecordState(), ignore ? gmirs_UpdateImport : gmirs_NotPlausible);
    EXPECT_EQ(refused->PlausiMessage().contains(Q("X 5000 refused")), !ignore);
    EXPECT_FALSE(refused->PlausiMessage().contains(Q("\r\n\r\n")));
    EXPECT_EQ(Cell(*imp, 0, "MIMPRECWRISTATE"), ignore ? Q("2") : Q("4"));
    EXPECT_EQ(Cell(*imp, 0, "MIMPRECVALSTATE"), ignore ? Q("0") : Q("1"));
    EXPECT_EQ(imp->CountUpdateRecords, ignore ? 2 : 1);
    EXPECT_EQ(imp->CountNoImportRecords, ignore ? 0 : 1);
    ASSERT_TRUE(imp->ExecuteObjectTypeImportData(source.get(), nullptr));
    // The refused row leaves its object as it was and is named in the protocol.
    EXPECT_EQ(Field(1, "SHORTNAME"), ignore ? Q("I1") : Q("S1"));
    EXPECT_EQ(Field(2, "SHORTNAME"), ignore ? Q("I2") : Q("R2"));
    EXPECT_EQ(imp->ImportProtocol.contains(GetMsgText(8948)), !ignore);
  }
}

TEST_F(GenDataImportOnServer, AnAbortDuringTheWriteKeepsTheObjectsWrittenBefore) {
  auto imp = GenImport(VMesImportGenData_NewObjects, gmirup_Replace);
  auto source = GenSource(Q("Borehole N1;N1;1\r\nBorehole N2;N2;2\r\n"));
  imp->BuildObjectTypeImportData(Db, source.get());
  ASSERT_EQ(imp->CountNewRecords, 2);
  auto group = TVClass_VQQuery::CreateRoot();
  group->SetQueryExecuteType(gqqet_group);
  GlobalAbortFlag = true;
  EXPECT_FALSE(imp->ExecuteObjectTypeImportData(source.get(), group.get()));
  GlobalAbortFlag = false;
  // The first object is written and joined the group; the second was never started.
  ASSERT_EQ(group->ObjectCount(), 1);
  EXPECT_EQ(group->ObjectAt(0)->VisName(), Q("Borehole N1"));
  EXPECT_EQ(Field(group->ObjectAt(0)->LocationID(), "SHORTNAME"), Q("N1"));
  // The project holds the two boreholes of the fixture and the one written object.
  const auto exists = [&](qint32 ANumber) {
    try {
      return !Db->OBJECT_GetObjectTypeDesc(kPrj, ANumber).isEmpty();
    } catch (const EVardokError&) {
      return false;
    }
  };
  qint32 objects = 0;
  for (qint32 n = 1; n <= 20; ++n) objects += exists(n) ? 1 : 0;
  EXPECT_EQ(objects, 3);
  EXPECT_TRUE(imp->ImportProtocol.last().startsWith(GetMsgText(8955) + u' '));
  // The record that was not reached still has no protocol lines of its own.
  EXPECT_FALSE(imp->ImportProtocol.join(u'\n').contains(Q("000002: ")));
  EXPECT_EQ(imp->QueryContent(), nullptr);
}

// The coordinates of an imported row are checked against their system as the data API's
// write checks them: a code no system has, a longitude or latitude beyond its range refuse
// the row, named with its row and field, and nothing of it is written; a point outside the
// system's area of use is imported and told in the protocol.
TEST_F(GenDataImportOnServer, CoordinatesAreCheckedAgainstTheirSystemNamingTheRow) {
  const auto import = [&](TVMesImportMode AMode) {
    auto imp = GenImport(AMode, gmirup_Replace);
    imp->ParameterLink()->ImportLinks(
        {Q("LONGNAME=NAME"), Q("SHORTNAME=SHORT"), Q("XCOORD=X"), Q("YCOORD=Y"), Q("EPSG=E")});
    return imp;
  };
  const auto source = [&](const QString& ARows) { return GenSource(ARows, Q("NAME;SHORT;X;Y;E")); };
  auto imp = import(VMesImportGenData_NewObjects);
  auto rows = source(Q("Borehole N1;N1;9;95;4326\r\nBorehole N2;N2;9;50;4326\r\nBorehole N3;N3;500000;5700000;99999\r\n"
                       "Borehole N4;N4;200;50;4326\r\nBorehole N5;N5;500000;1000000;25832\r\n"));
  imp->BuildObjectTypeImportData(Db, rows.get());
  ASSERT_EQ(imp->ImportData->GetRecordCount(), 5);
  const struct {
    TVMesImportRecordState State;
    const char* Reason;
  } expected[] = {
      {gmirs_NotPlausible, "Row 1: YCOORD 95: a latitude of EPSG 4326 lies between -90"},
      {gmirs_NewImport, ""},
      {gmirs_NotPlausible, "Row 3: EPSG 99999: no coordinate system has this code"},
      {gmirs_NotPlausible, "Row 4: XCOORD 200: a longitude of EPSG 4326 lies between -180"},
      {gmirs_NewImport, ""},
  };
  for (qint32 r = 0; r < 5; ++r) {
    const TVClass_VMesImportRecordInfo* info = VMESIMPORT_RecordInfo(imp->ImportData->GetRecord(r));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->RecordState(), expected[r].State) << "row " << r + 1 << ": " << info->PlausiMessage().toStdString();
    EXPECT_TRUE(info->PlausiMessage().contains(Q(expected[r].Reason))) << info->PlausiMessage().toStdString();
  }
  EXPECT_EQ(imp->CountNewRecords, 2);
  auto group = TVClass_VQQuery::CreateRoot();
  group->SetQueryExecuteType(gqqet_group);
  EXPECT_TRUE(imp->ExecuteObjectTypeImportData(rows.get(), group.get()));
  const QString protocol = imp->ImportProtocol.join(u'\n');
  EXPECT_TRUE(protocol.contains(Q("Row 1: YCOORD 95"))) << protocol.toStdString();
  EXPECT_TRUE(protocol.contains(Q("Row 5: XCOORD 500000, YCOORD 1000000: the point lies outside the area of use of EPSG 25832")))
      << protocol.toStdString();
  ASSERT_EQ(group->ObjectCount(), 2);
  EXPECT_EQ(group->ObjectAt(0)->VisName(), Q("Borehole N2"));
  EXPECT_EQ(group->ObjectAt(1)->VisName(), Q("Borehole N5"));

  // An update to a latitude beyond its range leaves the object as it was stored.
  const QString stored = Field(1, "YCOORD");
  auto update = import(VMesImportGenData_UpdateObjects);
  auto beyond = source(Q("Borehole 1;S9;9;95;4326\r\n"));
  update->CheckBuildQueryContent(Db, Group.get());
  update->BuildObjectTypeImportData(Db, beyond.get());
  ASSERT_EQ(update->ImportData->GetRecordCount(), 1);
  const TVClass_VMesImportRecordInfo* info = VMESIMPORT_RecordInfo(update->ImportData->GetRecord(0));
  EXPECT_EQ(info->RecordState(), gmirs_NotPlausible);
  EXPECT_TRUE(info->PlausiMessage().contains(Q("Row 1: YCOORD 95: a latitude"))) << info->PlausiMessage().toStdString();
  EXPECT_TRUE(update->ExecuteObjectTypeImportData(beyond.get(), nullptr));
  EXPECT_EQ(Field(1, "YCOORD"), stored);
  EXPECT_EQ(Field(1, "SHORTNAME"), Q("S1"));

  // An import that writes no coordinate leaves the stored ones unchecked, as they are.
  auto service = TVClass_DBData_Object::CreateLocal();
  auto one = TVClass_VardokObject::Database_Create(nullptr);
  service->OBJECT_LoadData(*Objects, one.get(), kPrj, 1);
  one->GENDATA_SetFieldContent(Q("EPSG"), Q("4326"), true, false);
  one->GENDATA_SetFieldContent(Q("YCOORD"), Q("95"), true, false);
  service->OBJECT_SaveData(*Objects, one.get(), SaveOpt(slo_CalcUpdateFlags));
  auto names = GenImport(VMesImportGenData_UpdateObjects, gmirup_Replace);
  names->ParameterLink()->ImportLinks({Q("LONGNAME=NAME"), Q("SHORTNAME=SHORT")});
  auto renamed = GenSource(Q("Borehole 1;S9;0\r\n"));
  names->CheckBuildQueryContent(Db, Group.get());
  names->BuildObjectTypeImportData(Db, renamed.get());
  ASSERT_EQ(names->ImportData->GetRecordCount(), 1);
  EXPECT_EQ(VMESIMPORT_RecordInfo(names->ImportData->GetRecord(0))->RecordState(), gmirs_UpdateImport);
  EXPECT_TRUE(names->ExecuteObjectTypeImportData(renamed.get(), nullptr));
  EXPECT_EQ(Field(1, "SHORTNAME"), Q("S9"));
}

TEST_F(GenDataImportOnServer, NewObjectsAreCreatedAndJoinTheResultGroup) {
  auto imp = GenImport(VMesImportGenData_NewObjects, gmirup_Replace);
  auto source = GenSource(Q("Borehole N;SN;7\r\n"));
  imp->BuildObjectTypeImportData(Db, source.get());
  ASSERT_EQ(imp->ImportData->GetRecordCount(), 1);
  EXPECT_EQ(imp->CountNewRecords, 1);
  auto group = TVClass_VQQuery::CreateRoot();
  group->SetQueryExecuteType(gqqet_group);
  EXPECT_TRUE(imp->ExecuteObjectTypeImportData(source.get(), group.get()));
  ASSERT_EQ(group->ObjectCount(), 1);
  EXPECT_EQ(group->ObjectAt(0)->VisName(), Q("Borehole N"));
  const qint32 number = group->ObjectAt(0)->LocationID();
  EXPECT_EQ(Field(number, "SHORTNAME"), Q("SN"));
  EXPECT_EQ(Field(number, "XCOORD").toDouble(), 7.0);
}

}  // namespace
