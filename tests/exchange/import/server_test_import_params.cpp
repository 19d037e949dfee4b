// Import jobs given as parameter text against a real database: the destination data type
// is looked up and its tables checked, the source named by the text is recorded, links and
// options come from the text's sections or from an older definition file, and every
// problem becomes a message line. The same suite runs on SQLite and on the PostgreSQL test
// server (the kind in VARDOK_TEST_SERVER).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "framework/config/vardok_config.h"
#include "core/date_text.h"
#include "core/user_registry.h"
#include "core/vardok_error.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/objects/object_fixture.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "db_servers/db_server_data_pool.h"
#include "db_servers/db_server_database.h"
#include "db_servers/db_server_kind.h"
#include "exchange/import/mes_import.h"
#include "exchange/import/vmes_import.h"
#include "exchange/import/vmes_import_mes_point_link.h"
#include "exchange/import/vmes_import_parameter_link.h"
#include "framework/persistent/string_list.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/comparison_lists.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "objectmanager/method_lists.h"
#include "../../model/measurements/measurement_fixture.h"

// Passes parameter text to InitializeFromParams and checks the settings, messages and database
// pointer that come back. SetUp opens a pool and stores two data types, HYD for importing and LCK
// as read-only. Text completes a test's lines with defaults, and Run hands them over together with
// the open pool. One test starts without a database so that the text has to open it, and the last
// one follows the callback from the measurement service to the object registry. Configuration,
// dictionaries and MethodCallErrorCode are global, so SetUp and TearDown have to put them in order
// around each test.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kServer = VardokTestServer();

class ImportParamsOnServer : public ::testing::Test {
 protected:
  void SetUp() override {
    object_test::InitRegistry();
    ASSERT_TRUE(FDir.isValid());
    // Keeps the registry settings in the temporary directory, away from those of the user running
    // the tests.
    SetUserRegistryFileName(FDir.filePath(QStringLiteral("registry.ini")));
    CreateVardokConfig(FDir.path());
    CreateVardokDictionaryRegistration(FDir.path());
    // Db is a plain pointer that the fixture never deletes; it must not be used once TearDown has
    // reset Databases.
    Db = OpenServerDataPool(FServer, Databases);
    ASSERT_NE(Db, nullptr) << "server fixture not running, or the pool did not open";
    System = MakeTestDescription();
    ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*System->DATATYPE_ROOT_FindDataType(Q("HYD")), 0, nullptr, nullptr));
    // A data type nobody may import into.
    TVClass_MeasurementDataType* locked = AddTestDataType(*System->DataTypes(), "LCK", "Locked");
    AddTestGroup(*locked, "LCG", {{"VAL", "N", 10, "Value"}});
    // The option has to be set before the type is stored, because the import checks the type it
    // finds in the database.
    locked->SetOption(TVClass_MeasurementDataType::optReadOnly, true);
    ASSERT_TRUE(Db->MEASUREMENTS_ROOT_AddDataType(*locked, 0, nullptr, nullptr));
    // The heading holds two commas and one semicolon, so the expected ";" cannot come from
    // counting which is more frequent.
    Csv = File(QStringLiteral("lab.csv"), "WELL,DATE;X,CA\r\nW1,01.02.2024,5\r\n");
    // The tests compare this global afterwards, so a code left by an earlier test must not remain.
    MethodCallErrorCode = 0;
  }

  void TearDown() override {
    // The pools go before FServer.Drop, so that none of them still uses the database when it is
    // dropped. The dictionaries and the configuration, which were created before the pool, are
    // freed after it.
    Databases.reset();
    FreeVardokDatabases();
    FServer.Drop();
    FreeVardokDictionaryRegistration();
    FreeVardokConfig();
    SetUserRegistryFileName(QString());
  }

  // The file is closed when f goes out of scope, so its content is complete by the time the caller
  // uses the path. It is opened without text mode, which keeps the line ends as given.
  QString File(const QString& AName, const QByteArray& AContent) {
    const QString path = FDir.filePath(AName);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AContent);
    return path;
  }

  // The parameter text: the "Params" section with the given lines (DatType HYD, a CSV
  // source by default) and further sections as they stand.
  QString Text(const QStringList& AParams, const QString& AMore = QString()) const {
    // A default is added only if its key does not occur in AParams, so no key appears twice.
    // "ImpType=DBF", for example, has the key "ImpType" and suppresses the CSV line, while DatType
    // and ImpDatFile are still filled in. Keys are compared with their exact case.
    QStringList lines{QStringLiteral("[Params]")};
    QStringList keys;
    for (const QString& l : AParams) keys << l.section(u'=', 0, 0);
    if (!keys.contains(QStringLiteral("DatType"))) lines << QStringLiteral("DatType=HYD");
    if (!keys.contains(QStringLiteral("ImpType"))) lines << QStringLiteral("ImpType=CSV");
    if (!keys.contains(QStringLiteral("ImpDatFile"))) lines << QStringLiteral("ImpDatFile=") + Csv;
    lines << AParams;
    // The closing line end makes the first section of AMore start on a line of its own.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") + AMore;
  }

  // For texts that name no database: the import takes the pointer by reference and must leave the
  // given pool in place.
  QStringList Run(TVClass_VMesImport& AImport, const QString& AText) {
    TVClass_Database* db = Db;
    QStringList messages;
    AImport.InitializeFromParams(db, AText, messages);
    EXPECT_EQ(db, Db);
    return messages;
  }

  // The order of the members matters: FServer builds its path from FDir, so FDir has to be
  // constructed first, and it is also destroyed later.
  QTemporaryDir FDir;
  TDbServerDatabase FServer{kServer, FDir.filePath(QStringLiteral("import.db"))};
  std::unique_ptr<TVClass_Databases> Databases;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVClass_MeasurementDescription> System;
  QString Csv;
};

TEST_F(ImportParamsOnServer, TheSourceAndTheProblemsOfATextAsMessageLines) {
  // The second line contains a semicolon, but only the first line decides, so the expected
  // delimiter is ",".
  const QString commaOnly = File(QStringLiteral("comma.csv"), "A,B\nx;y\n");
  // Five bytes that form no dBASE table. The case still ends without a message, which shows that
  // initialising records the source and does not read its rows.
  const QString dbf = File(QStringLiteral("points.dbf"), "dBASE");
  const QString missing = FDir.filePath(QStringLiteral("missing.csv"));
  struct Case {
    QStringList Params;
    QString Message;  // empty: complete
    QString File;
    QString Table;
    bool FirstLineHeader;
  };
  // The empty fields show the order of the checks. An unknown or locked data type and an unknown
  // kind end before a file is recorded, whereas a file that does not exist is recorded first and
  // only then reported, with its table still empty. An Access source without "|" gives no file
  // name at all, so its message carries an empty one.
  const Case cases[] = {
      // The first line holds "," and ";": ";" wins.
      {{}, QString(), Csv, QStringLiteral(";"), true},
      {{QStringLiteral("ImpDatFile=") + commaOnly}, QString(), commaOnly, QStringLiteral(","), true},
      {{QStringLiteral("ImpType=DBF"), QStringLiteral("ImpDatFile=") + dbf}, QString(), dbf,
       QStringLiteral("points.dbf"), false},
      // An Access source names its file and table, split at the first "|"; it is read like
      // any other source, so only a missing file ends here.
      {{QStringLiteral("ImpType=ACC"), QStringLiteral("ImpDatFile=") + dbf + QStringLiteral("|LAB|2")}, QString(), dbf,
       QStringLiteral("LAB|2"), false},
      {{QStringLiteral("ImpType=ACC"), QStringLiteral("ImpDatFile=") + dbf}, GetMsgTextFmt(3692, {QString()}), QString(),
       QString(), false},
      {{QStringLiteral("DatType=NOPE")}, GetMsgTextFmt(6852, {QStringLiteral("NOPE")}), QString(), QString(), false},
      {{QStringLiteral("DatType=LCK")}, GetMsgText(6197), QString(), QString(), false},
      {{QStringLiteral("ImpType=XLS")}, GetMsgTextFmt(7882, {QStringLiteral("XLS")}), QString(), QString(), false},
      // Kinds are told apart by what the text contains, case-sensitive.
      {{QStringLiteral("ImpType=csv")}, GetMsgTextFmt(7882, {QStringLiteral("csv")}), QString(), QString(), false},
      {{QStringLiteral("ImpDatFile=") + missing}, GetMsgTextFmt(3692, {missing}), missing, QString(), true},
  };
  for (const Case& c : cases) {
    // A new import for each case, so that a refused text cannot show values left by the one
    // before.
    auto import = TVClass_VMesImport::CreateRoot();
    const QStringList messages = Run(*import, Text(c.Params));
    // Comparing the whole list also proves that a problem gives exactly one line and does not
    // cause further ones.
    EXPECT_EQ(messages, c.Message.isEmpty() ? QStringList{} : QStringList{c.Message}) << c.Params.join(u' ').toStdString();
    EXPECT_EQ(import->ParamsImportFile(), c.File) << c.Params.join(u' ').toStdString();
    EXPECT_EQ(import->ParamsImportTable(), c.Table) << c.Params.join(u' ').toStdString();
    EXPECT_EQ(import->ParamsFirstLineHeader(), c.FirstLineHeader) << c.Params.join(u' ').toStdString();
  }
  // None of these refusals touches the error code; a database that cannot be opened does, as a
  // later test shows.
  EXPECT_EQ(MethodCallErrorCode, 0);
}

TEST_F(ImportParamsOnServer, LinksAndOptionsComeFromTheSections) {
  auto import = TVClass_VMesImport::CreateRoot();
  // The values mix letter case, quotes, a decimal comma and several spellings of yes and no, to
  // fix how each is read.
  const QString text = Text({QStringLiteral("ImpRepFile=report.txt")},
                            QStringLiteral("[DataSource]\r\nImportFormat=col\r\nGroupField2=DATE\r\nGroupField0=WELL\r\n"
                                           "GroupField1=\r\nParameterField=PAR\r\nValueField=VAL\r\nMesPointLink=WELL\r\n"
                                           "[MesPointLink]\r\nAB12CD0001PEG001='W1'\r\nAB12CD0002PEG001=W2\r\n"
                                           "[ParameterLink]\r\nCA=2,5*CA\r\nCL=Chloride\r\n"
                                           "[ImportOptions]\r\nAddRecords=0\r\nUpdateRecords=TRUE\r\n"
                                           "SearchRecords=smpname\r\nUpdateType=extend\r\nCutText=1\r\n"
                                           "IgnorePlausibilityErrors=yes\r\nCalcRecordChanges=true\r\n"
                                           "DetailProtocol=0\r\nAddMissingSmpDate=1\r\nMissingSmpDate=03.04.2024\r\n"
                                           "AddMissingSmpName=1\r\nMissingSmpName=auto\r\n"));
  EXPECT_EQ(Run(*import, text), QStringList{});
  EXPECT_EQ(import->ParamsImpRepFile(), QStringLiteral("report.txt"));
  // "col" in lower case selects this format; a text without the section ends up with gmipfo_sdm,
  // as checked at the end.
  EXPECT_EQ(import->ImportFormat(), gmipfo_ldm);
  const TVClass_VMesImportDataSourceLDM* ldm = import->DataSource()->OptionsLDM();
  // The fields are ordered by the number in their key, not by their place in the text: GroupField2
  // stands first there but comes last here, and the empty GroupField1 is left out.
  EXPECT_EQ(ldm->GroupFields()->Strings(), (QStringList{QStringLiteral("WELL"), QStringLiteral("DATE")}));
  EXPECT_EQ(ldm->ParameterField(), QStringLiteral("PAR"));
  EXPECT_EQ(ldm->ValueField(), QStringLiteral("VAL"));

  TVClass_VMesImportMesPointLink* points = import->MesPointLink();
  EXPECT_EQ(points->LinkField(), QStringLiteral("WELL"));
  // The quotes around 'W1' are not part of the stored value, and the lookup ignores outer blanks
  // and letter case.
  EXPECT_EQ(points->GetINVID(QStringLiteral(" w1 ")), QStringLiteral("AB12CD0001PEG001"));
  EXPECT_EQ(points->GetINVID(QStringLiteral("W2")), QStringLiteral("AB12CD0002PEG001"));

  TVClass_VMesImportParameterLink* params = import->ParameterLink();
  EXPECT_EQ(params->DataObjectTypeDesc(), QStringLiteral("HYD"));
  // The destination fields are the data type's parameters.
  for (const char* field : {"CA", "MG", "CL", "REMARK"})
    EXPECT_NE(params->DataObjectTypeFields->FindFieldDef(Q(field)), nullptr) << field;
  EXPECT_EQ(params->GetDatabaseFieldName(QStringLiteral("chloride")), QStringLiteral("CL"));
  std::unique_ptr<TAffineConstant> converter;
  EXPECT_EQ(params->GetDatabaseFieldInfo(QStringLiteral("CA"), converter), QStringLiteral("CA"));
  // The link "2,5*CA" holds a factor as well as a field, so a converter is made. The comma is read
  // as the decimal sign, and 2.0 * 2.5 gives 5.0.
  ASSERT_NE(converter, nullptr);
  EXPECT_DOUBLE_EQ(converter->Transform(2.0), 5.0);

  const TVClass_VMesImportOptionsRecords* r = import->Options()->Records();
  // "0" reads as false and "TRUE" as true, whatever the case; further down "1" and "true" count as
  // true as well, while "yes" leaves its option false.
  EXPECT_FALSE(r->AddRecords());
  EXPECT_TRUE(r->UpdateRecords());
  EXPECT_EQ(r->SearchBy(), gmirsb_SmpName);
  EXPECT_EQ(r->UpdateType(), gmirup_Extend);
  const TVClass_VMesImportOptionsValidation* v = import->Options()->Validation();
  EXPECT_TRUE(v->CutText());
  EXPECT_FALSE(v->IgnorePlausibilityErrors());
  EXPECT_TRUE(v->CalcRecordChanges());
  EXPECT_FALSE(v->DetailProtocol());
  EXPECT_TRUE(v->UseAutoDate());
  // Read day first: the third of April, not the fourth of March.
  EXPECT_EQ(StrFormatDateDMY(v->AutoDate()), QStringLiteral("03.04.2024"));
  EXPECT_TRUE(v->UseAutoName());
  EXPECT_EQ(v->AutoName(), QStringLiteral("auto"));

  // Without options the defaults hold, the protocol shows its details, and no sample
  // date is filled in.
  auto plain = TVClass_VMesImport::CreateRoot();
  EXPECT_EQ(Run(*plain, Text({})), QStringList{});
  EXPECT_TRUE(plain->Options()->Records()->AddRecords());
  EXPECT_FALSE(plain->Options()->Records()->UpdateRecords());
  EXPECT_TRUE(plain->Options()->Validation()->DetailProtocol());
  EXPECT_EQ(plain->Options()->Validation()->AutoDate(), 0.0);
  EXPECT_EQ(plain->ImportFormat(), gmipfo_sdm);
}

TEST_F(ImportParamsOnServer, AnOlderDefinitionFileGivesTheLinksUnlessTheTypeSaysCOL) {
  auto older = TVClass_MesImport::CreateRoot();
  // Turning off the search by date and time becomes a search by sample name in the new import,
  // which the check of SearchBy below relies on.
  older->MesImportOptions()->SetSearchDateTime(false);
  // The collection creates and keeps the entry; p and i are only pointers for filling it in and
  // are not deleted here.
  auto* p = older->MesImportParams()->AddClassToCollection<TVClass_MesImportParam>();
  p->SetSourceField(QStringLiteral("Calcium"));
  p->SetDestField(QStringLiteral("CA"));
  p->SetFactor(0.001);
  older->MesImportInvids()->SetSourceField(QStringLiteral("STATION"));
  auto* i = older->MesImportInvids()->MesImportInvidList()->AddClassToCollection<TVClass_MesImportInvid>();
  i->SetInvId(QStringLiteral("AB12CD0001PEG001"));
  i->SetValue(QStringLiteral("North"));
  const QString command = FDir.filePath(QStringLiteral("older.xml"));
  older->SaveToClassXMLFile(command);
  // The sections link CL, the older file links CA, so the link that turns up tells which of the
  // two was used. "SMPDAT" is not a known search word.
  const QString sections = QStringLiteral("[ParameterLink]\r\nCL=Chloride\r\n[ImportOptions]\r\nSearchRecords=SMPDAT\r\n");

  auto fromFile = TVClass_VMesImport::CreateRoot();
  EXPECT_EQ(Run(*fromFile, Text({QStringLiteral("ImpCmdFile=") + command}, sections)), QStringList{});
  EXPECT_EQ(fromFile->ParameterLink()->GetDatabaseFieldName(QStringLiteral("Calcium")), QStringLiteral("CA"));
  // The section's link must be absent: the older file replaces the sections' links and is not
  // merged with them.
  EXPECT_TRUE(fromFile->ParameterLink()->GetDatabaseFieldName(QStringLiteral("Chloride")).isEmpty());
  EXPECT_EQ(fromFile->MesPointLink()->GetINVID(QStringLiteral("north")), QStringLiteral("AB12CD0001PEG001"));
  // An unknown search word keeps what the older definition set.
  EXPECT_EQ(fromFile->SearchBy(), gmirsb_SmpName);

  // "COL" in the type: the sections, even though a command file is named.
  auto fromSections = TVClass_VMesImport::CreateRoot();
  EXPECT_EQ(Run(*fromSections,
                Text({QStringLiteral("ImpType=CSVCOL"), QStringLiteral("ImpCmdFile=") + command}, sections)),
            QStringList{});
  // "CSVCOL" still contains "CSV", so the source is read as delimited text and ";" is found as
  // before.
  EXPECT_EQ(fromSections->ParamsImportTable(), QStringLiteral(";"));
  EXPECT_EQ(fromSections->ParameterLink()->GetDatabaseFieldName(QStringLiteral("Chloride")), QStringLiteral("CL"));
  EXPECT_TRUE(fromSections->ParameterLink()->GetDatabaseFieldName(QStringLiteral("Calcium")).isEmpty());
  // The same unknown word leads to another result here: without the older file, the search by date
  // that was already set stays.
  EXPECT_EQ(fromSections->SearchBy(), gmirsb_SmpDate);
}

TEST_F(ImportParamsOnServer, TheDatabaseIsOpenedByNameAndThePasswordStaysOutOfTheMessages) {
  const QString secret = QStringLiteral("s3cr3t-Pa55");
  auto import = TVClass_VMesImport::CreateRoot();
  // Starts as null, so a pool can only come from the names in the text.
  TVClass_Database* db = nullptr;
  QStringList messages;
  import->InitializeFromParams(
      db, Text({QStringLiteral("Database=nope"), QStringLiteral("Username=me"), QStringLiteral("Password=") + secret}),
      messages);
  EXPECT_EQ(db, nullptr);
  ASSERT_FALSE(messages.isEmpty());
  // Joined first, so that the password would be found in whichever line it appeared.
  EXPECT_FALSE(messages.join(u'\n').contains(secret));
  EXPECT_EQ(MethodCallErrorCode, 6);
  // Nothing after the failed open ran.
  EXPECT_TRUE(import->ParameterLink()->DataObjectTypeDesc().isEmpty());

  // The configured pool with the server's login opens and the text goes on.
  MethodCallErrorCode = 0;
  auto opened = TVClass_VMesImport::CreateRoot();
  // Cleared so that the comparison below sees only the lines of the second attempt.
  messages.clear();
  opened->InitializeFromParams(db,
                               Text({QStringLiteral("Database=a"), QStringLiteral("Username=") + FServer.Env.User,
                                     QStringLiteral("Password=") + FServer.Env.Password}),
                               messages);
  // The messages are printed on failure because they hold the reason the pool did not open.
  ASSERT_NE(db, nullptr) << messages.join(u'\n').toStdString();
  EXPECT_EQ(messages, QStringList{});
  EXPECT_EQ(MethodCallErrorCode, 0);
}

// The measurement service asks the import for the object type of a measuring point: the
// object's type from the database's registry, asked once and kept with the link.
TEST_F(ImportParamsOnServer, TheObjectTypeOfALinkedPointComesFromTheDatabaseOnce) {
  // The borehole's dictionaries must be there for a new object.
  WriteDefaultSystemLibrary(FDir.path());
  // SetUp made this registration before the library was written to the directory, so it is made
  // again now that the dictionaries are there.
  CreateVardokDictionaryRegistration(FDir.path());
  TDefaultSystemLibrary library = BuildDefaultSystemLibrary();
  // The global only points into the local library, so it has to be cleared again before the
  // library goes out of scope.
  SetGlobalObjectTypeDefinitions(library.ObjectTypeDefinitions.get());
  const QString bore = QString::fromUtf16(DefaultBoreholeObjectType);
  auto objects = std::make_unique<TVardokObjectDatabase>(Db);
  objects->OBJECT_PrepareLinkedObjectTypes(bore, 1);
  // The project has to exist before an object can be placed in it.
  ASSERT_EQ(object_test::CreateProject(*Db, QStringLiteral("AB12CD"), QStringLiteral("Lab")), QString());
  auto o = TVClass_VardokObject::Database_Create(nullptr);
  // Object number 7 in project AB12CD is what the point id AB12CD0007PEG001 refers to: the project
  // first, then the number in four digits.
  o->RUNTIME_InitialisationNewInProject(QString(), QStringLiteral("AB12CD"), 7, objects->ObjectTypeDefinitions(), bore);
  o->GENDATA_SetLongName(QStringLiteral("Borehole 7"));
  auto service = TVClass_DBData_Object::CreateLocal();
  // The registry entry is inserted before the object's data is saved; the lookup under test reads
  // the type from that registry.
  service->OBJECT_LOCREGCmd(*objects, o.get(), tecmd_insert);
  service->OBJECT_SaveData(*objects, o.get(), SaveOpt(slo_CalcUpdateFlags));

  auto import = TVClass_VMesImport::CreateRoot();
  import->FDatabase = Db;
  import->MesPointLink()->ImportLinks({QStringLiteral("AB12CD0007PEG001=B7"), QStringLiteral("AB12CD0000PEG001=P0"),
                                       QStringLiteral("AB12CDxxxxPEG001=PX")},
                                      true);
  // Calls the callback that the import has set on its measurement service, just as the service
  // would, with no sender.
  const auto descriptor = [&](const char* AINVID) {
    return import->FDBData_Measurements->FOnGetVardokObjectDescriptor(nullptr, Q(AINVID));
  };
  EXPECT_EQ(descriptor("AB12CD0007PEG001"), bore);
  // The first answer is kept in field 2 of the point's link, which is what makes the later call
  // without a database possible.
  EXPECT_EQ(import->MesPointLink()->LinkItems()->GetRecord(0)->GetValue(2), bore);
  // Object number 0, no number and no link: nothing is asked.
  EXPECT_TRUE(descriptor("AB12CD0000PEG001").isEmpty());
  // "xxxx" cannot be read as an object number, so the point has no object to look up although it
  // is linked.
  EXPECT_TRUE(descriptor("AB12CDxxxxPEG001").isEmpty());
  // A valid number, but no link was imported for it, so there is no entry that could hold a type.
  EXPECT_TRUE(descriptor("AB12CD0008PEG001").isEmpty());
  // The kept type is answered without the database.
  import->FDatabase = nullptr;
  // With FDatabase null the answer can only come from the link.
  EXPECT_EQ(descriptor("AB12CD0007PEG001"), bore);
  // The object database goes first, while the definitions it was working with are still set and
  // alive.
  objects.reset();
  SetGlobalObjectTypeDefinitions(nullptr);
}

}  // namespace
