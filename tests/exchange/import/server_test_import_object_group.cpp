// The object-group import against a real database: boreholes saved through the stored
// objects are matched by configured links against an import table, and the objects found
// fill a group. The same suite runs on SQLite and on the PostgreSQL test server
// (the kind in VARDOK_TEST_SERVER).

#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/process_values.h"
#include "core/vardok_error.h"
#include "db_servers/db_server_kind.h"
#include "exchange/export_server_fixture.h"
#include "exchange/import/import_object_group.h"
#include "framework/persistent/class_id_table.h"
#include "framework/persistent/class_registry.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_structure.h"

// Checks which stored boreholes each row of an import table matches, and what the group receives
// from the result. Prepare gives the link its table, fields and column names, and BuildImportData
// then turns the rows of ImportTable into ImportData, which ExecuteImportData reads to fill Group
// and write ImportProtocol. Config and Group are shared within a test, so a second build or
// execute meets the state the first one left. The last test needs no database and compares class
// ids only.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kOtherPrj = QStringLiteral("ZZ98YY");

// Db, Objects, Library and FDir come from the base fixture; this class adds the boreholes, the
// configuration and the group.
class GroupImportOnServer : public TExportServerTest {
 protected:
  GroupImportOnServer() : TExportServerTest(VardokTestServer()) {}

  void SetUp() override {
    TExportServerTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // lines below would run on a fixture that was not set up.
    if (HasFatalFailure()) return;
    ASSERT_EQ(object_test::CreateProject(*Db, kOtherPrj, QStringLiteral("Other")), QString());
    // The four boreholes are chosen for their overlaps: two share the name "Twin", and "Far" has
    // the location number and company of "B1" but lies in the other project, so only the project
    // tells those two apart.
    SaveObject(kPrj, 1, QStringLiteral("B1"), QStringLiteral("Drill & Co"));
    SaveObject(kPrj, 2, QStringLiteral("Twin"), QStringLiteral("Deep Ltd"));
    SaveObject(kPrj, 3, QStringLiteral("Twin"), QStringLiteral("Deep Ltd"));
    SaveObject(kOtherPrj, 1, QStringLiteral("Far"), QStringLiteral("Drill & Co"));
    Group->SetQueryExecuteType(gqqet_group);
    Group->SetQueryName(QStringLiteral("Imported"));
  }

  // The object must be placed in its project and given its type before the name and company are
  // set, and Save comes last so that both are stored.
  void SaveObject(const QString& APrj, qint32 ALoc, const QString& AName, const QString& ACompany) {
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    o->RUNTIME_InitialisationNewInProject(QString(), APrj, ALoc, Objects->ObjectTypeDefinitions(), kBore);
    o->GENDATA_SetLongName(AName);
    o->GENDATA_SetFieldContent(QStringLiteral("DRILLCO"), ACompany, true, false);
    Save(o.get());
  }

  // The import table: the named columns, one row of values per entry.
  std::unique_ptr<TVClass_Table> ImportTable(const QStringList& AColumns, const QList<QStringList>& ARows) {
    auto t = TVClass_Table::CreateRoot();
    // The long name is made from the column name, so "Name" becomes "Name text"; the first test
    // reads that text back in the heading of the result column.
    for (const QString& c : AColumns) t->FieldDefs()->AddField(c, QStringLiteral("C"), 60, 0, c + QStringLiteral(" text"));
    for (const QStringList& row : ARows) {
      TVClass_Record* r = t->AppendRecord();
      // Values go in by position, so each row has to follow the order of AColumns and may not be
      // longer.
      for (qint32 i = 0; i < row.size(); ++i) r->SetValue(i, row[i]);
    }
    return t;
  }

  // The configuration's links know the table's fields and the import columns.
  void Prepare(const QString& ATableDesc, const QString& AStructure, const QStringList& AColumns) {
    // Table and structure are separate arguments so that a test can name a table the database
    // lacks and still offer the fields of a real structure.
    TVClass_ImportObjectGroupObjectLink* link = Config->GetObjectLink();
    link->SetTableDesc(ATableDesc);
    link->DataSourceItems = AColumns;
    // The registry is a system structure, while object tables are looked up in the object type
    // definitions. The comparison is case-sensitive, so a test that varies the case of the table
    // still passes "LOCREG" here.
    const TV_Vardok* s = AStructure == u"LOCREG"
                             ? static_cast<const TV_Vardok*>(SystemStructures()->GetSystemStructure(AStructure))
                             : Library.ObjectTypeDefinitions->FindDefinitionsCoreStructure(AStructure);
    link->SetupTableFields(static_cast<const TVClass_TableStructure*>(s));
  }

  // Rows of ImportData as "long name:state".
  QStringList States() const {
    // A state of 1 stands for one object found, 2 for several and 3 for none. A row without an
    // object has no long name and therefore reads ":3".
    QStringList list;
    const TVClass_Table* d = Config->ImportData.get();
    for (qint32 i = 0; i < d->GetRecordCount(); ++i)
      list << d->GetRecord(i)->GetValue(2) + u':' + d->GetRecord(i)->GetValue(Config->FStateFieldIndex);
    return list;
  }

  // Sorted so that a comparison does not depend on the order in which the objects were added.
  QStringList GroupObjects() const {
    QStringList list;
    Group->GetObjectList(0, list);
    list.sort();
    return list;
  }

  // GoogleTest constructs a new fixture for each test, so both start fresh; they exist before
  // SetUp, which already names the group.
  std::unique_ptr<TVClass_ImportObjectGroup> Config = TVClass_ImportObjectGroup::CreateRoot();
  std::unique_ptr<TVClass_VQQuery> Group = TVClass_VQQuery::CreateRoot();
};

// Three import rows give four result rows: "B1" one, "Twin" one for each of its two objects, and
// "Nobody" one without an object.
TEST_F(GroupImportOnServer, TwoObjectsOfOneNameGiveTwoRowsOfStateTwoAndBothAreAdded) {
  Prepare(QStringLiteral("locreg"), QStringLiteral("LOCREG"), {QStringLiteral("Name")});
  Config->GetObjectLink()->AddLink(QStringLiteral("LONGNAME"), QStringLiteral("Name"));
  auto input = ImportTable({QStringLiteral("Name")}, {{"B1"}, {"Twin"}, {"Nobody"}});
  Config->BuildImportData(Db, input.get(), QString());
  EXPECT_TRUE(Config->FObjectsFounded);
  EXPECT_EQ(States(), (QStringList{"B1:1", "Twin:2", "Twin:2", ":3"}));
  // The import value stands behind the object's fields, under the data source's label.
  const TVClass_FieldDefs* fields = Config->ImportData->FieldDefs();
  // With three query fields at 0 to 2, the first import column is field 3, which the next checks
  // rely on.
  ASSERT_EQ(Config->FQueryFieldCount, 3);
  EXPECT_EQ(fields->GetFieldLongName(3), GetMsgLabel(3141) + QStringLiteral("Name text"));
  // The row that found nothing still carries its import value, so a user can see which entry
  // failed.
  EXPECT_EQ(Config->ImportData->GetRecord(3)->GetValue(3), QStringLiteral("Nobody"));

  Config->ExecuteImportData(QStringLiteral("names.xlsx"), *Group);
  // One "B1" and two "Twin" objects make three; the row of state 3 adds none.
  EXPECT_EQ(GroupObjects().size(), 3);
  for (qint32 loc : {1, 2, 3})
    EXPECT_NE(Group->GetQueryResult()->Objects()->FindLocationObject(kPrj, loc), nullptr) << loc;
  // The size is asserted first because the lines below index into the list. Entry 4 holds the
  // number of objects added and entry 5 the number of records not found.
  ASSERT_EQ(Config->ImportProtocol.size(), 6);
  EXPECT_EQ(Config->ImportProtocol[1], QStringLiteral("names.xlsx"));
  EXPECT_EQ(Config->ImportProtocol[3], QStringLiteral("Imported"));
  EXPECT_EQ(Config->ImportProtocol[4], GetMsgTextFmt(4517, {3}));
  EXPECT_EQ(Config->ImportProtocol[5], GetMsgTextFmt(4520, {1}));
  // A second run adds nothing twice.
  Config->ExecuteImportData(QStringLiteral("names.xlsx"), *Group);
  // ImportData is not rebuilt between the runs, so the same three objects are offered again and
  // the count of 0 shows that they were recognised as present.
  EXPECT_EQ(Config->ImportProtocol[4], GetMsgTextFmt(4517, {0}));
}

TEST_F(GroupImportOnServer, WithoutAValidLinkEveryRecordIsNotFoundAndNothingIsAdded) {
  // The link's column is not among the data source's columns.
  Prepare(QStringLiteral("LOCREG"), QStringLiteral("LOCREG"), {QStringLiteral("Name")});
  // "Gone" is not in the column list {"Name"}, so this link cannot take part, and even "B1", which
  // exists, stays without a match.
  Config->GetObjectLink()->AddLink(QStringLiteral("LONGNAME"), QStringLiteral("Gone"));
  auto input = ImportTable({QStringLiteral("Name")}, {{"B1"}, {"Twin"}});
  Config->BuildImportData(Db, input.get(), QString());
  EXPECT_FALSE(Config->FObjectsFounded);
  EXPECT_EQ(States(), (QStringList{":3", ":3"}));
  Config->ExecuteImportData(QStringLiteral("names.csv"), *Group);
  EXPECT_TRUE(GroupObjects().isEmpty());
  EXPECT_EQ(Config->ImportProtocol[4], GetMsgTextFmt(4517, {0}));
  EXPECT_EQ(Config->ImportProtocol[5], GetMsgTextFmt(4520, {2}));
  // True reports that a link was removed; it was the only one, so the list is empty afterwards.
  EXPECT_TRUE(Config->GetObjectLink()->DeleteInvalid());
  EXPECT_EQ(Config->GetObjectLink()->GetLinkItems()->GetRecordCount(), 0);
}

TEST_F(GroupImportOnServer, LetterCaseMattersOnlyWhenTheOptionsSaySo) {
  Prepare(QStringLiteral("LOCREG"), QStringLiteral("LOCREG"), {QStringLiteral("Name")});
  Config->GetObjectLink()->AddLink(QStringLiteral("LONGNAME"), QStringLiteral("Name"));
  auto input = ImportTable({QStringLiteral("Name")}, {{"b1"}});
  Config->BuildImportData(Db, input.get(), QString());
  EXPECT_EQ(States(), (QStringList{":3"}));
  // The option takes effect in the next BuildImportData, hence the second build. Its row shows the
  // stored name "B1", not the imported "b1".
  Config->GetOptions()->SetMatchCaseSensitive(false);
  Config->BuildImportData(Db, input.get(), QString());
  EXPECT_EQ(States(), (QStringList{"B1:1"}));
}

TEST_F(GroupImportOnServer, AnObjectTableIsJoinedWithTheRegistryAndTheProjectIsABoundValue) {
  Prepare(QStringLiteral("BOREHEAD"), QStringLiteral("BOREHEAD"), {QStringLiteral("Company")});
  Config->GetObjectLink()->AddLink(QStringLiteral("DRILLCO"), QStringLiteral("Company"));
  auto input = ImportTable({QStringLiteral("Company")}, {{"Drill & Co"}});
  Config->BuildImportData(Db, input.get(), QString());
  // With an empty project both projects are searched, so the one company value finds two objects
  // and both rows have state 2.
  QStringList both = States();
  both.sort();  // the database's row order
  EXPECT_EQ(both, (QStringList{"B1:2", "Far:2"}));
  // Limited to the other project, the same value finds only "Far", and the state drops from 2 to
  // 1.
  Config->BuildImportData(Db, input.get(), kOtherPrj);
  EXPECT_EQ(States(), (QStringList{"Far:1"}));
  // A project id that would change the statement is a value like any other.
  Config->BuildImportData(Db, input.get(), QStringLiteral("' OR '1'='1"));
  EXPECT_EQ(States(), (QStringList{":3"}));
}

TEST_F(GroupImportOnServer, AnAbortKeepsTheRowsMatchedSoFar) {
  Prepare(QStringLiteral("LOCREG"), QStringLiteral("LOCREG"), {QStringLiteral("Name")});
  Config->GetObjectLink()->AddLink(QStringLiteral("LONGNAME"), QStringLiteral("Name"));
  auto input = ImportTable({QStringLiteral("Name")}, {{"B1"}, {""}});
  Config->BuildImportData(Db, input.get(), QString());
  // A record with empty linked values still gets its row.
  EXPECT_EQ(States(), (QStringList{"B1:1", ":3"}));
  // The flag is global and must be cleared right after the build, or later work in the same
  // process would see it as well.
  GlobalAbortFlag = true;
  Config->BuildImportData(Db, input.get(), QString());
  GlobalAbortFlag = false;
  // The flag was set before the first record, so no row was matched, and the rows of the earlier
  // build are gone too.
  EXPECT_TRUE(States().isEmpty());
  // The fields are set up even when the run is aborted: three from the query and one import column
  // account for four of the five.
  EXPECT_EQ(Config->ImportData->FieldDefs()->Count(), 5);
}

TEST_F(GroupImportOnServer, AnObjectTableTheDatabaseDoesNotHaveIsRefused) {
  auto input = ImportTable({QStringLiteral("Name")}, {{"B1"}});
  // An unknown name, a known name with more statement text behind it, and an empty name. The
  // structure stays BOREHEAD, so only the table description differs.
  for (const char* desc : {"NOSUCH", "BOREHEAD WHERE 1=0 --", ""}) {
    Prepare(QString::fromLatin1(desc), QStringLiteral("BOREHEAD"), {QStringLiteral("Name")});
    EXPECT_THROW(Config->BuildImportData(Db, input.get(), QString()), EVardokError) << desc;
    EXPECT_EQ(Config->ImportData->GetRecordCount(), 0) << desc;
  }
}

TEST_F(GroupImportOnServer, AutoLinkPairsFieldsWithColumnsByNameThenLongName) {
  Prepare(QStringLiteral("BOREHEAD"), QStringLiteral("BOREHEAD"), {});
  TVClass_ImportObjectGroupObjectLink* link = Config->GetObjectLink();
  // The technical fields are never offered.
  EXPECT_LT(link->TableFields->FindFieldIndex(QStringLiteral("RECID")), 0);
  ASSERT_GE(link->TableFields->FindFieldIndex(QStringLiteral("DRILLCO")), 0);
  // "longname" fits a field name apart from case, "Drilling company" fits the long name of
  // DRILLCO, and "Other" fits neither and stays unlinked.
  link->DataSourceItems = {QStringLiteral("longname"), QStringLiteral("Drilling company"), QStringLiteral("Other")};
  // The result tells whether links were added, so the repeated call further down returns false.
  EXPECT_TRUE(link->AutoLink());
  EXPECT_EQ(link->GetDataSourceFieldName(QStringLiteral("LONGNAME")), QStringLiteral("longname"));
  EXPECT_EQ(link->GetTableFieldName(QStringLiteral("drilling COMPANY")), QStringLiteral("DRILLCO"));
  EXPECT_FALSE(link->HasParameterDataSource(QStringLiteral("Other")));
  EXPECT_FALSE(link->AutoLink());
  // The links go with the configuration file; loaded links keep the built-in layout.
  const QString file = FDir.filePath(QStringLiteral("group.cfg"));
  Config->SaveVardokClassToFile(file);
  auto loaded = TVClass_ImportObjectGroup::CreateRoot();
  loaded->LoadVardokClassFromFile(file, true);
  const TVClass_Table* links = loaded->GetObjectLink()->GetLinkItems();
  ASSERT_EQ(links->GetRecordCount(), 2);
  EXPECT_EQ(links->FieldDefs()->Count(), 3);
  EXPECT_EQ(loaded->GetObjectLink()->GetTableFieldName(QStringLiteral("longname")), QStringLiteral("LONGNAME"));
  EXPECT_EQ(loaded->GetObjectLink()->TableDesc(), QStringLiteral("BOREHEAD"));
  // Neither setting was changed before saving, so these are the default values after a load.
  EXPECT_TRUE(loaded->GetDataSource()->FirstLineHeader());
  EXPECT_TRUE(loaded->GetOptions()->MatchCaseSensitive());
}

}  // namespace

namespace {

// The ids are part of every stored configuration file.
TEST(GroupImportClasses, AreRegisteredUnderTheirPersistentIds) {
  const struct {
    TV_VardokClass Class;
    quint16 Id;
  } classes[] = {{TVClass_ImportObjectGroup::StaticClass(), 1335},
                 {TVClass_ImportObjectGroupDataSource::StaticClass(), 1336},
                 {TVClass_ImportObjectGroupObjectLink::StaticClass(), 1337},
                 {TVClass_ImportObjectGroupOptions::StaticClass(), 1338}};
  // Must run before the lookups by id below.
  object_test::InitRegistry();
  for (const auto& c : classes) {
    EXPECT_EQ(GetVardokClass(c.Id), c.Class) << c.Id;
    const TVardokClassIdRow* row = FindClassIdRowById(c.Id);
    // Asserted because the row is dereferenced next; the id table and the class have to agree on
    // the name.
    ASSERT_NE(row, nullptr) << c.Id;
    EXPECT_EQ(QString::fromLatin1(row->name), c.Class->Name()) << c.Id;
  }
}

}  // namespace
