// The definitions a database carries of its own: object types registered with their
// system rows and tables, measurement data types added and removed with their tables
// and rows, the registry condition of measurement records, and duplicated data-sequence
// rows found at open and repaired. Runs on SQLite and the three test servers.

#include "stored_types_fixture.h"

#include <tuple>

#include "core/ui_bridge.h"
#include "data/databases/prj_def_items.h"
#include "data/queries/query.h"
#include "data/queries/query_helper.h"
#include "data/queries/system_queries.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/tables/field_def.h"

namespace {

// Each test gets its own fixture instance, but the interface bridge is reached through a function
// and is not part of it, so whatever a test hooks in there has to be unhooked here.
class DefinitionsOnServer : public StoredTypesOnServer {
 protected:
  void TearDown() override {
    // A test that stops early at a fatal assertion skips its own reset, and TearDown still runs
    // then. Without this line a repair handler set by one test could answer the open of the next.
    VardokUIBridge().UIOnShowDBDataSequenceError = nullptr;
    StoredTypesOnServer::TearDown();
  }

  bool Exists(TVClass_Database* db, const QString& table) { return db->VDODatabase()->VDO_TableExists(table); }

  // Scans everything logged so far, so a caller must clear Log.Lines right before the step it
  // wants to judge. The match is case-sensitive and covers both the logged check and create steps
  // and the plain SQL text.
  bool LoggedDDL() const {
    for (const QString& entry : Log.Lines)
      if (entry.contains(QLatin1String("CHECKTABLE")) || entry.contains(QLatin1String("CREATETABLE")) ||
          entry.contains(QLatin1String("CREATE TABLE")))
        return true;
    return false;
  }
};

// One structure's stored form, for comparing definitions.
QStringList StructureText(const TVClass_TableStructure* s) {
  // The first line describes the structure, then comes one line per field in definition order.
  // Comparing two such lists therefore also catches fields that were read back in another order,
  // and a failure prints the differing text.
  QStringList lines;
  const TVClass_TableDescription* d = s->Description();
  lines << QStringLiteral("%1 %2 %3 %4").arg(s->StructureDescriptor()).arg(d->Tab_Type()).arg(d->Tab_Opt()).arg(d->Tab_InvestigationType());
  for (qint32 i = 0; i < s->FieldDefs()->Count(); ++i) {
    const TVClass_FieldDef* f = s->FieldDefs()->FieldDef(i);
    // The negative-values option is the reader's own (set on every numeric field).
    lines << QStringLiteral("  %1 %2 %3 %4 %5 %6")
                 .arg(f->Field_Name(), f->Field_Type())
                 .arg(f->Field_Len())
                 .arg(f->Field_Dec())
                 .arg(f->Field_Cnt())
                 .arg(f->Field_Opt() & ~(1u << 12));
  }
  return lines;
}

// Flattens a whole object type into text so that definitions held by two different owners can be
// compared by value, not by pointer.
QStringList TypeText(const TVClass_ObjectTypeDefinitions& defs, const QString& type) {
  QStringList lines;
  const TVClass_ObjectType* t = defs.FindObjectType(type);
  // An absent type becomes a readable line such as "missing BOR", so the comparison reports it and
  // nothing below dereferences null.
  if (!t) return {QStringLiteral("missing ") + type};
  lines << t->Descriptor() + u' ' + QString::number(t->Options()) + u' ' + t->CoreTableNames()->Strings().join(u',');
  // The list holds base-class pointers; the unchecked cast relies on core structures being table
  // structures, as the rest of these tests do too.
  for (TV_Vardok* item : defs.ObjectTypeCoreStructures(type)) lines << StructureText(static_cast<TVClass_TableStructure*>(item));
  return lines;
}

// Follows one type through its life: written on first use, left alone on the second, and rebuilt
// from the system tables after a reopen.
TEST_F(DefinitionsOnServer, AnObjectTypeIsRegisteredWithItsRowsAndTablesAndReadBackEqual) {
  TVClass_Database* db = OpenFull();
  ASSERT_NE(db, nullptr);
  db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"));

  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCTYPES")), 1);
  // BOR has seven core structures, so seven rows tie them to the type here and seven more describe
  // the tables below.
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCTABS"), QStringLiteral("GEN_DESC = 'BOR'")), 7);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCTABTY")), 7);
  // Every field of every structure, with the project id in front.
  qint64 fields = 0;
  // The extra one per structure is the PRJ_ID row, which the source definition does not contain: a
  // structure with 4 fields must give 5 stored rows.
  for (TV_Vardok* s : FSystem->ObjectTypeCoreStructures(QStringLiteral("BOR")))
    fields += static_cast<TVClass_TableStructure*>(s)->FieldDefs()->Count() + 1;
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCSTRS")), fields);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCSTRS"), QStringLiteral("TAB_DESC = 'BORHEAD' AND FIELD_NAME = 'PRJ_ID'")), 1);
  for (const char* t : {"VARDOK_LOC_BORHEAD", "VARDOK_LOC_BORHEAD2", "VARDOK_LOC_BORLAYER", "VARDOK_LOC_BORSNDEG",
                        "VARDOK_DEF_BORHEAD", "VARDOK_HIS_BORHEAD"})
    EXPECT_TRUE(Exists(db, QLatin1String(t))) << t;
  EXPECT_TRUE(db->VDODatabase()->VDO_FieldExists(QStringLiteral("VARDOK_LOC_BORHEAD"), QStringLiteral("PRJ_ID")));
  // PRJ_ID exists in the physical table and in the stored rows but is not part of the structure in
  // memory, which is why its field 0 is expected to be LOCID.
  const auto* head = static_cast<TVClass_TableStructure*>(
      db->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("BORHEAD")));
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(head->StructurePhysicalChecked);
  // The history and default field lists belong to the VARDOK_HIS_ and VARDOK_DEF_ tables checked
  // above; both must be filled in on the loaded structure once those tables are made.
  EXPECT_NE(head->HistoryTableFieldDefs, nullptr);
  EXPECT_NE(head->DefaultTableFieldDefs, nullptr);
  EXPECT_EQ(head->FieldDefs()->GetFieldName(0), QStringLiteral("LOCID"));

  // A second call finds everything in place: no table is checked or created.
  Log.Lines.clear();
  db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"));
  EXPECT_FALSE(LoggedDDL());
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCTYPES")), 1);

  // Reopened, the definitions come from the system tables alone and equal the source.
  db->VardokClose();
  // With the global definitions taken away during the open, a type that comes back can be
  // explained by the stored rows alone. They are set again before the assertion, so a failed open
  // that returns null does not leave them unset.
  SetGlobalObjectTypeDefinitions(nullptr);
  db = Open();
  SetGlobalObjectTypeDefinitions(FSystem.get());
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(TypeText(*db->ObjectTypeDefinitions(), QStringLiteral("BOR")), TypeText(*FSystem, QStringLiteral("BOR")));
  // A registered type is not written again.
  EXPECT_FALSE(db->OBJECTTYPE_Register(QStringLiteral("BOR"), nullptr, 0, {}, {}));
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCTYPES")), 1);
}

// Both failures must come out as EVardokError, and the first one must still carry the inner reason
// next to the outer message.
TEST_F(DefinitionsOnServer, RegistrationErrorsAreWrapped) {
  TVClass_Database* db = OpenFull();
  // The type must be in the system tables already.
  try {
    // otrop_MustExist is a bit position, hence the shift. With it set, a type that has no stored
    // row is refused and not created, even though the system definitions know ABC.
    db->OBJECTTYPE_Register(QStringLiteral("ABC"), nullptr, 1u << otrop_MustExist, {}, {});
    // FAIL records the failure and returns from the test, so a call that wrongly succeeds cannot
    // reach the catch block and pass there.
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(HasMessage(e, 2010, {QStringLiteral("ABC")})) << e.Message().toStdString();
    EXPECT_TRUE(HasMessage(e, 1911, {QStringLiteral("ABC")})) << e.Message().toStdString();
  }
  // A type the system does not know.
  try {
    db->OBJECTTYPE_Register(QStringLiteral("NOPE"), nullptr, 0, {}, {});
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(HasMessage(e, 1928, {QStringLiteral("NOPE")})) << e.Message().toStdString();
  }
  // Counted after both attempts, so neither may leave a half-written type row behind.
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCTYPES")), 0);
}

// Opening cross-checks the system tables against each other; a table row that points to an
// unregistered type must stop it.
TEST_F(DefinitionsOnServer, ALOCTABSRowWithoutItsTypeFailsTheOpen) {
  TVClass_Database* db = OpenFull();
  db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("ABC"));
  // ABC is the one type registered, so the new row names a type, XYZ, that has no row in LOCTYPES.
  Exec(db, QStringLiteral("INSERT INTO ") + Table(db, QStringLiteral("VARDOK_SYS_LOCTABS")) +
               QStringLiteral(" (GEN_DESC, TAB_DESC) VALUES ('XYZ', 'ABCHEAD')"));
  db->VardokClose();
  try {
    Open();
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    // The exception carries two messages at once: 1907 from the open as a whole and 1905, which
    // names the two tables that disagree.
    EXPECT_TRUE(HasMessage(e, 1907)) << e.Message().toStdString();
    EXPECT_TRUE(HasMessage(e, 1905, {QStringLiteral("LOCTABS"), QStringLiteral("LOCTYPES")})) << e.Message().toStdString();
  }
  // db still comes from the first open. The database object outlives VardokClose and the failed
  // open, so its state can be asked here.
  EXPECT_FALSE(db->VDODatabase()->IsOpen());
  // A failed open must give the lock back as a successful one does, or the next open would find it
  // taken.
  EXPECT_TRUE(Databases->OpenLockIsFree());
}

// A system description with the root data type R01 whose group holds S01 and S02.
std::unique_ptr<TVClass_MeasurementDescription> ComplexDescription() {
  // The root sits beside the data types BORMeasurementDescription already brings, while S01 and
  // S02 hang below R01 and can be reached through it but not as roots. The caller owns the result,
  // and pointers into it live as long as it does.
  auto desc = BORMeasurementDescription();
  TVClass_MeasurementDataType* root =
      AddTestDataType(desc->DataTypes(), QStringLiteral("R01"), {"VALA:N:10:2:1", "VALB:N:10:2:2"});
  TVClass_MeasurementDataTypes* parts = AddSubTypeGroup(root, QStringLiteral("{5C2B1F0E-0000-4000-8000-000000000001}"));
  AddTestDataType(parts, QStringLiteral("S01"), {"VALA:N:10:2:3", "VALB:N:10:2:4"});
  AddTestDataType(parts, QStringLiteral("S02"), {"VALA:N:10:2:5", "VALB:N:10:2:6"});
  return desc;
}

// Adding R01 means adding three data types in one step. The test first makes that step fail on a
// name clash, then lets it succeed, and finally removes the whole again.
TEST_F(DefinitionsOnServer, AComplexDataTypeIsAddedWholeOrNotAtAll) {
  TVClass_Database* db = OpenFull();
  auto system = ComplexDescription();
  // root points into system, which must therefore stay alive until the second attempt to add it.
  const TVClass_MeasurementDataType* root = system->DATATYPE_ROOT_FindDataType(QStringLiteral("R01"));
  // Each data type gets two tables, TAB01 and TAB02, so three types make six. The clash below uses
  // the last name in this list.
  const QStringList tables{"VARDOK_MES_R01TAB01", "VARDOK_MES_R01TAB02", "VARDOK_MES_S01TAB01",
                           "VARDOK_MES_S01TAB02", "VARDOK_MES_S02TAB01", "VARDOK_MES_S02TAB02"};
  // Used after the failed addition and again after the deletion. AForeign names the one table
  // allowed to exist; an empty string matches no table name, so then all six must be gone.
  auto nothingLeft = [&](const QString& AForeign) {
    for (const QString& t : tables)
      if (t != AForeign) { EXPECT_FALSE(Exists(db, t)) << t.toStdString(); }
    for (const char* t : {"VARDOK_SYS_DATTYPES", "VARDOK_SYS_STFGRP", "VARDOK_SYS_MESSTRS", "VARDOK_SYS_INVTABS"})
      EXPECT_EQ(Count(db, QLatin1String(t)), 0) << t;
    // The relation table may not have been created yet, and counting rows in an absent table would
    // be an SQL error, so its existence is asked first.
    if (Exists(db, QStringLiteral("VARDOK_SYS_DATRELAT"))) { EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_DATRELAT")), 0); }
    // The complex search also looks below the roots, so a leftover S01 or S02 in the description
    // in memory is found as well as a leftover R01.
    for (const char* d : {"R01", "S01", "S02"})
      EXPECT_EQ(db->MeasurementDescription()->DATATYPE_COMPLEX_FindDataType(QLatin1String(d)), nullptr) << d;
  };

  // A table of the second sub-type's name exists already: the addition fails, and
  // takes back every table, row and description entry it made; the foreign table stays.
  Exec(db, QStringLiteral("CREATE TABLE ") + Table(db, QStringLiteral("VARDOK_MES_S02TAB02")) + QStringLiteral(" (X INTEGER)"));
  try {
    db->MEASUREMENTS_ROOT_AddDataType(*root, 0, nullptr, nullptr);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    // The message names the part that clashed, S02, and not the root that the caller passed in.
    EXPECT_TRUE(HasMessage(e, 7350, {QStringLiteral("S02 values")})) << e.Message().toStdString();
  }
  nothingLeft(QStringLiteral("VARDOK_MES_S02TAB02"));
  // Undoing must cover what the addition created itself and nothing else: dropping all six names
  // blindly would destroy a table that was there before.
  EXPECT_TRUE(Exists(db, QStringLiteral("VARDOK_MES_S02TAB02")));
  // As long as this table is there, the second attempt would fail on the same name.
  Exec(db, QStringLiteral("DROP TABLE ") + Table(db, QStringLiteral("VARDOK_MES_S02TAB02")));

  // Then it goes in: two tables per data type, rows of all three, one relation tree.
  ASSERT_TRUE(db->MEASUREMENTS_ROOT_AddDataType(*root, 0, nullptr, nullptr));
  for (const QString& t : tables) EXPECT_TRUE(Exists(db, t)) << t.toStdString();
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_DATTYPES")), 3);
  // Three data types with two fields each, VALA and VALB, give 3 x 2 = 6 rows.
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_MESSTRS")), 6);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_DATRELAT")), 4);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_DATRELAT"), QStringLiteral("RELAT_TYP = 3")), 2);
  // The root is listed once under investigation type BOR.
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_INVTABS"), QStringLiteral("INV_TYPE = 'BOR' AND DAT_TYPE = 'R01'")), 1);

  // Read back, the complex is whole again.
  db->MEASUREMENTS_LoadSystemData();
  TVClass_MeasurementDataType* loaded = db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(QStringLiteral("R01"));
  ASSERT_NE(loaded, nullptr);
  QStringList complex;
  loaded->INFO_COMPLEX_GetDescriptors(complex, true);
  EXPECT_EQ(complex, (QStringList{"R01", "S01", "S02"}));
  // S01 must come back below R01. Found as a root, it would mean that the relation rows were not
  // applied.
  EXPECT_EQ(db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(QStringLiteral("S01")), nullptr);
  ASSERT_NE(loaded->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("VALB")), nullptr);
  EXPECT_EQ(loaded->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("VALB"))->Field_Len(), 10);

  // Removing it takes its tables and rows away.
  db->MEASUREMENTS_DeleteDataType(loaded);
  nothingLeft(QString());
}

// The stored key joins the three-character data type to a parameter id of up to five digits: S01
// and 99999 give S0199999. An id of 100000 would make it nine characters long, so 99999 is the
// last one accepted.
TEST_F(DefinitionsOnServer, AParameterIdAbove99999IsRefused) {
  TVClass_Database* db = OpenFull();
  auto system = ComplexDescription();
  TVClass_MeasurementDataType* s01 = system->DATATYPE_COMPLEX_FindDataType(QStringLiteral("S01"));
  s01->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("VALA"))->SetParam_ID(100000);
  EXPECT_ANY_THROW(db->MEASUREMENTS_MESSTRS(tecmd_insert, *s01));
  // VALB of the same data type has a valid id, yet its row must be absent too: the insert stores
  // all fields or none.
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_MESSTRS")), 0);
  s01->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("VALA"))->SetParam_ID(99999);
  db->MEASUREMENTS_MESSTRS(tecmd_insert, *s01);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_MESSTRS"), QStringLiteral("TAB_DESC = 'S0199999'")), 1);
}

// Checks the SQL text itself. Text ids are quoted, and sample ids go in bare and must therefore be
// numbers.
TEST_F(DefinitionsOnServer, TheRegistryConditionQuotesOrChecksItsIds) {
  TVClass_Database* db = OpenFull();
  // Wildcards are asked from the database connection, because the tests run on several servers and
  // the expected texts must use the characters of the current one.
  const QString joker = db->VDODatabase()->VDO_SingleJoker(16);
  const QString multi = db->VDODatabase()->MultiJoker();
  struct TCase {
    QStringList Ids;
    TMESLoadOptions Options;
    QString Expected;
  };
  // No ids give no condition at all, not even the data type. A quote inside an id is doubled. A
  // first id made of wildcards alone matches everything, so the INVID part disappears, and one
  // ending in the multi wildcard becomes a LIKE; in both cases Z no longer appears.
  const std::vector<TCase> cases{
      {{}, 0, QString()},
      {{"X", "Y"}, 0, "(DAT_TYPE = 'ABC') AND (INVID = 'X' OR INVID = 'Y')"},
      {{"X'Y"}, 0, "(DAT_TYPE = 'ABC') AND (INVID = 'X''Y')"},
      {{joker, "Z"}, 0, "(DAT_TYPE = 'ABC')"},
      {{"AB12CD0017" + multi, "Z"}, 0, "(DAT_TYPE = 'ABC') AND (INVID LIKE 'AB12CD0017" + multi + "')"},
      {{"5", "7"}, 1u << mlopt_LoadSMPIds, "(DAT_TYPE = 'ABC') AND (SMPID = 5 OR SMPID = 7)"},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(db->MEASUREMENTS_GetIDConditionMESREG(c.Ids, QStringLiteral("ABC"), c.Options), c.Expected)
        << c.Ids.join(u',').toStdString();
  // A sample id must be a number.
  EXPECT_THROW(db->MEASUREMENTS_GetIDConditionMESREG({QStringLiteral("5 OR 1=1")}, QStringLiteral("ABC"),
                                                     1u << mlopt_LoadSMPIds),
               EVardokError);
}

// Goes through detection, a refused open, an open that repairs but is still refused, and at last a
// normal open, so the order of these steps matters.
TEST_F(DefinitionsOnServer, DuplicatedDataSequenceRowsFailTheOpenAndAreRepaired) {
  TVClass_Database* db = OpenFull();
  db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"));
  TVDOBASDatabase* gw = db->VDODatabase();
  // Plain text with the table's full name, so it can still be used after the database is closed
  // and opened again, unlike gw, which is fetched anew.
  const QString reg = Table(db, QStringLiteral("VARDOK_LOC_BORSNDEG"));
  // Three rows of sequence 4 of object AB12CD/7: the second holds the longest data,
  // only the third a name; sequence 5 is single.
  const std::vector<std::tuple<qint32, qint32, QString, QByteArray>> rows{
      {1, 4, QString(), QByteArray("short")},
      {2, 4, QString(), QByteArray("the longest content")},
      {3, 4, QStringLiteral("Sounding"), QByteArray("mid size")},
      {4, 5, QStringLiteral("Other"), QByteArray("x")}};
  // Text columns go in by INSERT and the blob follows in a second step that finds its row by
  // RECID, which is why the four record ids must differ.
  for (const auto& [recid, sndid, name, data] : rows) {
    Exec(db, QStringLiteral("INSERT INTO ") + reg + QStringLiteral(" (PRJ_ID, LOCID, RECID, SNDID, SNDNAME) VALUES ('AB12CD', 7, ") +
                 QString::number(recid) + QStringLiteral(", ") + QString::number(sndid) + QStringLiteral(", ") +
                 (name.isEmpty() ? QStringLiteral("NULL") : u'\'' + name + u'\'') + u')');
    TVardokStream blob(data);
    gw->VDO_PutBlobData(reg, QStringLiteral("SNDDATA"), QStringLiteral("RECID = ") + QString::number(recid), ftBlob, blob);
  }
  QStringList errors;
  EXPECT_FALSE(db->OBJECT_CheckDataSequenceRegistration(errors));
  EXPECT_EQ(errors.size(), 3);
  db->VardokClose();

  // Without a user interface the open fails with both messages.
  try {
    Open();
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(e.Message().contains(GetMsgText(10546))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(GetMsgText(8645))) << e.Message().toStdString();
  }
  EXPECT_TRUE(Databases->OpenLockIsFree());

  // The handler repairs; the next open passes.
  VardokUIBridge().UIOnShowDBDataSequenceError = [](TV_Vardok* ADatabase, const QStringList&) {
    static_cast<TVClass_Database*>(ADatabase)->OBJECT_RepairDataSequences();
  };
  // (The open itself is refused: the handler path closes the database.)
  EXPECT_THROW(Open(), EVardokError);
  // Without the handler, an open that succeeds shows that the repair has lasted and was not simply
  // done once more.
  VardokUIBridge().UIOnShowDBDataSequenceError = nullptr;
  db = Open();
  ASSERT_NE(db, nullptr);
  gw = db->VDODatabase();
  // Four rows shrink to two, one for each sequence number.
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_LOC_BORSNDEG")), 2);
  // The merged row has RECID 4, while its sources had 1, 2 and 3. Record ids thus do not survive a
  // repair, so the contents below are looked up by SNDID.
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_LOC_BORSNDEG"), QStringLiteral("SNDID = 4 AND RECID = 4 AND SNDNAME = 'Sounding'")), 1);
  // The sources of sequence 4 hold 5, 19 and 8 bytes. The 19 bytes of row 2 are kept together with
  // the name from row 3, so the merge picks each value on its own and does not keep one whole row.
  for (const auto& [sndid, content] : {std::pair{4, QByteArray("the longest content")}, std::pair{5, QByteArray("x")}}) {
    TVardokStream kept;
    ASSERT_TRUE(gw->VDO_GetBlobData(
        QStringLiteral("SELECT SNDDATA FROM ") + reg + QStringLiteral(" WHERE SNDID = ") + QString::number(sndid), kept));
    EXPECT_EQ(kept.Data(), content);
  }
  EXPECT_TRUE(db->OBJECT_CheckDataSequenceRegistration(errors));
}

}  // namespace

namespace {

// Follows query definitions from creation through a reopen to deletion, both for the database
// itself and for a single project.
TEST_F(DefinitionsOnServer, StoredDefinitionsGetIdsNamesAndTheirQueriesBack) {
  // The stored query class is made by its id: its library must be linked in.
  ASSERT_NE(TVClass_VQQuery::CreateRoot(), nullptr);
  ASSERT_NE(FindBuiltVardokClass(QStringLiteral("TVClass_VQQuery")), nullptr);
  // The registry has to be filled before the database opens, since loading the definitions creates
  // their query objects by class.
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  TVClass_Database* db = OpenFull();
  TVClass_PrjDefItem* query = db->QUERY_AddDatabaseQuery(0, 0, QString());
  TVClass_PrjDefItem* group = db->QUERY_AddDatabaseQuery(1, 1, QString());
  // Ids are unique over all owners; an unnamed definition gets the default name.
  EXPECT_EQ(query->Obj_Ident(), 1);
  EXPECT_EQ(group->Obj_Ident(), 2);
  EXPECT_EQ(query->Obj_Name(), GetMsgText(2341));
  EXPECT_EQ(group->Obj_Name(), GetMsgText(2350));
  EXPECT_EQ(group->Obj_Desc(), QStringLiteral("MESGROUP"));
  auto project = TVClass_PrjDefItems::CreateRoot();
  // This one goes into a separate list and belongs to a project, yet it gets id 3, the next after
  // the two of the database. The apostrophe in its name tests the quoting on the way in and,
  // further down, on the way out.
  TVClass_PrjDefItem* own = db->QUERY_AddQuery(0, 0, QStringLiteral("Mine's"), QStringLiteral("AB12CD"), *project);
  EXPECT_EQ(own->Obj_Ident(), 3);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_PRJDEFS"), QStringLiteral("PRJ_ID = 'AB12CD'")), 1);

  // Reopened, the database's definitions come back with their query objects.
  db->VardokClose();
  db = Open();
  // Three definitions are stored but two are expected here: the one of project AB12CD is not among
  // the database's own and is loaded separately below.
  ASSERT_EQ(db->DatabaseQueries()->Count(), 2);
  for (qint32 i = 0; i < 2; ++i) ASSERT_NE(db->DatabaseQueries()->Item(i)->Obj_Data(), nullptr);
  TVClass_PrjDefItem* loaded = db->DatabaseQueries()->GetDefObjByIdent(2, QString());
  ASSERT_NE(loaded, nullptr);
  // The group was created without a name, so its default name must have been stored inside the
  // query object too and not just on the item.
  EXPECT_EQ(loaded->Obj_Data()->GetPVString(1), GetMsgText(2350));
  auto mine = TVClass_PrjDefItems::CreateRoot();
  db->QUERY_LoadInfo(QStringLiteral("AB12CD"), QString(), *mine);
  ASSERT_EQ(mine->Count(), 1);
  EXPECT_EQ(mine->Item(0)->Obj_Name(), QStringLiteral("Mine's"));

  // A delete removes the row and the item.
  db->QUERY_HandleData(tecmd_delete, QStringLiteral("DBDEF"), loaded, db->DatabaseQueries());
  EXPECT_EQ(loaded, nullptr);
  EXPECT_EQ(db->DatabaseQueries()->Count(), 1);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_PRJDEFS")), 2);
}

}  // namespace

namespace {

// Default project queries and the installation's system queries. The system knows
// BOR (investigation types BOR, PRB, FIL), ABC (ABC: known to no description), and
// a graphic-attribute type GRA (ROH, shown as "????????").
class DefaultQueriesOnServer : public DefinitionsOnServer {
 protected:
  // The base class runs first because it provides FSystem, which the next lines extend.
  void SetUp() override {
    DefinitionsOnServer::SetUp();
    object_test::AddStructure(FSystem.get(), QStringLiteral("GRAHEAD"), QStringLiteral("LOCHEAD"), 1, 1u << 0,
                              QStringLiteral("ROH"), {QStringLiteral("LONGNAME:C:60:0")});
    object_test::AddType(FSystem.get(), QStringLiteral("GRA"), {QStringLiteral("GRAHEAD")});
    // Bit 5, value 32, marks GRA as a graphic-attribute type, and such a type is expected to get
    // no default query although it is registered like the others.
    FSystem->FindObjectType(QStringLiteral("GRA"))->SetOptions(1u << 5);
    FSystem->FindObjectType(QStringLiteral("BOR"))->SetDisplayName(QStringLiteral("Boreholes"));
    FSystem->FindObjectType(QStringLiteral("ABC"))->SetDisplayName(QStringLiteral("Abc points"));
    // The measurement description is global, so it is moved aside here and moved back in TearDown;
    // otherwise later tests would see the four investigation types made below.
    FSavedDescription = std::move(VardokMeasurementDescription);
    VardokMeasurementDescription = TVClass_MeasurementDescription::CreateRoot();
    // The names are chosen so that the orders differ: by display name it is PRB, FIL, BOR, by
    // descriptor BOR, FIL, PRB, and as inserted BOR, PRB, FIL. A test can thus tell which order
    // was applied.
    for (const auto& [desc, name] : {std::pair{"BOR", "Zeta bores"}, std::pair{"PRB", "Alpha samples"},
                                     std::pair{"FIL", "Filters"}, std::pair{"ROH", "????????"}}) {
      auto* inv = VardokMeasurementDescription->InvTypes()->AddClassToCollection<TVClass_MeasurementInvType>();
      inv->SetDescriptor(QLatin1String(desc));
      inv->SetDisplayName(QLatin1String(name));
      inv->SetOptions(1);
    }
    VQ_InstallDatabaseHooks();
    CreateVQSystemQueries();
  }
  void TearDown() override {
    FreeVQSystemQueries();
    VardokMeasurementDescription = std::move(FSavedDescription);
    // A test switches the language in a loop, and a fatal assertion there would otherwise leave
    // German set for the tests that follow.
    CurrentUILanguage = gstr_english;
    DefinitionsOnServer::TearDown();
  }

  // The default list is expected to show BOR before ABC, as here, although descriptor and display
  // name would both sort ABC first.
  TVClass_Database* OpenWithTypes() {
    TVClass_Database* db = OpenFull();
    for (const char* t : {"BOR", "ABC", "GRA"}) db->OBJECT_PrepareLinkedObjectTypes(QLatin1String(t));
    return db;
  }

  // A system-execute query of the installation list.
  TVClass_VQQuery* AddSystemQuery(const QString& AName, TVQ_QueryParentNodeType ANode, TVQ_QueryResultType AResult,
                                  const QString& AReplaces, const QStringList& AConditions = {},
                                  const QStringList& ANodeConditions = {}) {
    // The system list owns the new item and its query. The returned pointer is valid until that
    // item or the whole list is freed.
    auto* item = VQSystemQueries()->AddClassToCollection<TVClass_VQSystemQuery>();
    item->FileName = QStringLiteral("/q/") + AName + QStringLiteral(".VSQ");
    TVClass_VQQuery* q = item->GetVQQuery();
    q->SetQueryName(AName);
    q->SetQueryType(gqgqt_SysExecute);
    q->SetQueryResultType(AResult);
    // Value 13 switches replacing on and value 14 names the default query to replace; an empty
    // AReplaces leaves it off.
    q->SetPVBoolean(13, !AReplaces.isEmpty());
    q->SetPVString(14, AReplaces);
    // These conditions are about the database as a whole, while the node conditions set below are
    // about the single node the query would appear under.
    q->GetQueryConfig()->QueryConditions()->SetItems(AConditions);
    q->GetQueryConfig()->ConfigSysExecute()->SetParentNodeType(ANode);
    q->GetQueryConfig()->ConfigSysExecute()->NodeConditions()->SetItems(ANodeConditions);
    return q;
  }

  // Gives null when the item carries no query object or one of another class. The result is const,
  // so tests that need to change a query cast that away.
  static const TVClass_VQQuery* Query(const TVClass_PrjDefItem* AItem) {
    return dynamic_cast<const TVClass_VQQuery*>(AItem->Obj_Data());
  }

  // Kind, type descriptor, query type, stored name and shown name of every default item.
  static QStringList Lines(TVClass_Database* db, const TVClass_PrjDefItems& AItems) {
    QStringList lines;
    for (qint32 i = 0; i < AItems.Count(); ++i) {
      const TVClass_PrjDefItem* item = AItems.Item(i);
      const TVClass_VQQuery* q = Query(item);
      // Default queries are built on demand and carry -1, in contrast to stored definitions, whose
      // ids start at 1. The check has to be an EXPECT, since a fatal assertion cannot be used in a
      // function that returns a value.
      EXPECT_EQ(item->Obj_Ident(), -1);
      // A typical line is "LOCQUERY BOR 1 Boreholes | Boreholes". The all-objects query has no
      // type descriptor, which leaves two spaces in its line, and an item without a query object
      // would show -1 as its type.
      lines << QStringLiteral("%1 %2 %3 %4 | %5")
                   .arg(item->Obj_Desc(), item->Obj_EnhDesc)
                   .arg(q ? int(q->GetQueryType()) : -1)
                   .arg(item->Obj_Name(), db->QUERY_GetVOMName(item));
    }
    return lines;
  }

  std::unique_ptr<TVClass_MeasurementDescription> FSavedDescription;
};

TEST_F(DefaultQueriesOnServer, AProjectOffersAllObjectsEachTypeAndEachInvestigationType) {
  TVClass_Database* db = OpenWithTypes();
  TVClass_DatabaseSettings* settings = db->VDODatabase()->DatabaseSettings();
  // Set explicitly because it decides whether the object-type queries are limited to types with
  // results, which is checked further down.
  settings->SetHideEmptyLocationTypes(false);
  auto items = TVClass_PrjDefItems::CreateRoot();
  db->PROJECT_BuildDefaultQueries(QString(), *items);
  // Investigation types follow the object types, by display name; ABC has no
  // description, ROH no name, GRA is a graphic attribute.
  const QStringList all{"LOCQUERY  0 All objects | All objects", "LOCQUERY BOR 1 Boreholes | Boreholes",
                        "LOCQUERY ABC 1 Abc points | Abc points", "MESQUERY PRB 3 Alpha samples | Alpha samples",
                        "MESQUERY FIL 3 Filters | Filters", "MESQUERY BOR 3 Zeta bores | Zeta bores"};
  EXPECT_EQ(Lines(db, *items), all);
  EXPECT_EQ(Query(items->Item(1))->ObjectDescriptor, QStringLiteral("BOR"));
  EXPECT_EQ(Query(items->Item(3))->ObjectDescriptor, QStringLiteral("PRB"));
  EXPECT_EQ(Query(items->Item(3))->GetQueryResultType(), gqqrt_mes);
  EXPECT_FALSE(Query(items->Item(1))->GetQueryConfig()->ConfigSysExecute()->OnlyIfResultsExists());
  // Object types are found whatever the case, and an empty descriptor finds the all-objects query.
  // The search for investigation types differs: "fil" finds nothing although FIL is in the list.
  EXPECT_EQ(items->QUERREL_HasObjectTypeQuery(QStringLiteral("abc")), items->Item(2));
  EXPECT_EQ(items->QUERREL_HasObjectTypeQuery(QString()), items->Item(0));
  EXPECT_EQ(items->QUERREL_HasInvTypeQuery(QStringLiteral("fil")), nullptr);

  // A second build adds nothing.
  db->PROJECT_BuildDefaultQueries(QString(), *items);
  EXPECT_EQ(Lines(db, *items), all);

  // A stored name gives way to the type's current name; an unknown type keeps it.
  auto renamed = TVClass_PrjDefItems::CreateRoot();
  db->PROJECT_AddObjectTypeQuery(QStringLiteral("BOR"), *renamed);
  renamed->Item(0)->SetObj_Name(QStringLiteral("Old"));
  EXPECT_EQ(db->QUERY_GetVOMName(renamed->Item(0)), QStringLiteral("Boreholes"));
  // The shown name is looked up through the query's object descriptor. Once that points to an
  // unknown type, the name stored on the item is what remains.
  const_cast<TVClass_VQQuery*>(Query(renamed->Item(0)))->ObjectDescriptor = QStringLiteral("XYZ");
  EXPECT_EQ(db->QUERY_GetVOMName(renamed->Item(0)), QStringLiteral("Old"));
  EXPECT_EQ(db->QUERY_GetVOMName(nullptr), QString());

  // Hidden object types leave the all-objects query and the investigation types;
  // empty ones run only when they have results.
  settings->SetHideLocationTypes(true);
  settings->SetHideEmptyMesPointTypes(true);
  auto hidden = TVClass_PrjDefItems::CreateRoot();
  db->PROJECT_BuildDefaultQueries(QString(), *hidden);
  EXPECT_EQ(Lines(db, *hidden), (QStringList{all[0], all[3], all[4], all[5]}));
  EXPECT_TRUE(Query(hidden->Item(1))->GetQueryConfig()->ConfigSysExecute()->OnlyIfResultsExists());
  EXPECT_FALSE(Query(hidden->Item(0))->GetQueryConfig()->ConfigSysExecute()->OnlyIfResultsExists());
  // The user's own switch hides the investigation types.
  RegWriteBool(QStringLiteral("Database"), db->DatabaseName(), QStringLiteral("QShowMesPointTypes"), false);
  auto noMes = TVClass_PrjDefItems::CreateRoot();
  db->PROJECT_BuildDefaultQueries(QString(), *noMes);
  RegWriteBool(QStringLiteral("Database"), db->DatabaseName(), QStringLiteral("QShowMesPointTypes"), true);
  EXPECT_EQ(Lines(db, *noMes), QStringList{all[0]});
}

// Covers both uses of a system query: taking the place of a default query, and being offered under
// a node of the tree.
TEST_F(DefaultQueriesOnServer, SystemQueriesReplaceDefaultQueriesAndServeNodesWhereTheirConditionsHold) {
  TVClass_Database* db = OpenWithTypes();
  // Named by a message number: replaces the all-objects query in any language.
  TVClass_VQQuery* all = AddSystemQuery(QStringLiteral("2316"), gqqn_ProjectQueries, gqqrt_loc, QStringLiteral("2316"));
  all->SingleQueries()->AddQuery();
  // Its condition fails for this database: it replaces nothing and serves no node.
  AddSystemQuery(QStringLiteral("Special"), gqqn_ProjectQueries, gqqrt_loc, QStringLiteral("Boreholes"),
                 {QStringLiteral("Username=nobody")});
  // Serves object nodes of BOR objects only.
  TVClass_VQQuery* forBOR = AddSystemQuery(QStringLiteral("Logs"), gqqn_Location, gqqrt_loc, QString(), {},
                                           {QStringLiteral("LOCTYPE=BOR")});

  for (TResourceLanguage language : {gstr_english, gstr_german}) {
    CurrentUILanguage = language;
    // The build overwrites the number with the message text, as the check of QueryName shows.
    // Without this reset the German round would start from the English text and not from the
    // number.
    all->SetQueryName(QStringLiteral("2316"));
    auto items = TVClass_PrjDefItems::CreateRoot();
    db->PROJECT_BuildDefaultQueries(QString(), *items);
    ASSERT_GE(items->Count(), 2);
    const TVClass_VQQuery* first = Query(items->Item(0));
    // The replacement appears under its own query type and no longer as a system-execute query.
    EXPECT_EQ(first->GetQueryType(), gqgqt_AllObjectsReplace);
    EXPECT_EQ(first->SingleQueries()->Count(), 1);  // the system query's, not a built one
    EXPECT_EQ(items->Item(0)->Obj_Name(), GetMsgText(2316));
    EXPECT_EQ(all->QueryName(), GetMsgText(2316));
    EXPECT_EQ(db->QUERY_GetVOMName(items->Item(0)), GetMsgText(2316));
    EXPECT_EQ(items->Item(1)->Obj_Name(), QStringLiteral("Boreholes"));
    EXPECT_EQ(Query(items->Item(1))->GetQueryType(), gqgqt_LocTypes);
  }
  CurrentUILanguage = gstr_english;

  EXPECT_TRUE(db->QUERY_HasNodeQueries(gqqn_ProjectQueries));
  EXPECT_FALSE(db->QUERY_HasNodeQueries(gqqn_Database));
  // The three refusals after this call each change a single argument: the object type, the
  // accepted result type, and the node.
  EXPECT_TRUE(db->QUERY_CanAddQueryToVOM(*forBOR, gqqn_Location, {gqqrt_loc}, QStringLiteral("BOR")));
  EXPECT_FALSE(db->QUERY_CanAddQueryToVOM(*forBOR, gqqn_Location, {gqqrt_loc}, QStringLiteral("ABC")));
  EXPECT_FALSE(db->QUERY_CanAddQueryToVOM(*forBOR, gqqn_Location, {gqqrt_mes}, QStringLiteral("BOR")));
  EXPECT_FALSE(db->QUERY_CanAddQueryToVOM(*forBOR, gqqn_Project, {gqqrt_loc}, QStringLiteral("BOR")));
  // Without the all-objects replacement only the failing one is left for project queries.
  VQSystemQueries()->FreeCollectionItem(VQSystemQueries()->SystemQuery(0));
  EXPECT_FALSE(db->QUERY_HasNodeQueries(gqqn_ProjectQueries));
  EXPECT_EQ(db->QUERY_FindReplaceDefaultQuery({gqqrt_loc}, QStringLiteral("Boreholes")), nullptr);
  EXPECT_TRUE(db->QUERY_AddVOMDatabaseQueries());
}

// Here the project is open before any type is registered, so its query list has to grow while it
// is in use.
TEST_F(DefaultQueriesOnServer, ProjectsGetTheQueriesOfNewTypesAndQueriesRunAndGroupsTakeObjectsOnce) {
  TVClass_Database* db = OpenFull();
  auto params = CreateProject(db, QStringLiteral("AB12CD"));
  TVClass_DatabaseProject* project = db->PROJECT_Needed(QStringLiteral("AB12CD"));
  ASSERT_NE(project, nullptr);
  // A reference to the project's live list: queries added by the registrations below show up in it
  // without fetching it again.
  TVClass_PrjDefItems& queries = db->PROJECT_Queries(*project);
  // Opened before any type is registered: all objects only.
  EXPECT_EQ(Lines(db, queries), QStringList{"LOCQUERY  0 All objects | All objects"});
  // A type new to the database brings its queries into the open project, the
  // investigation types by descriptor; a known type adds nothing.
  db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"), nullptr, QStringLiteral("AB12CD"));
  db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"), nullptr, QStringLiteral("AB12CD"));
  // The added investigation types come in the order BOR, FIL, PRB, by descriptor, whereas a list
  // built in one go sorts them by display name.
  EXPECT_EQ(Lines(db, queries),
            (QStringList{"LOCQUERY  0 All objects | All objects", "LOCQUERY BOR 1 Boreholes | Boreholes",
                         "MESQUERY BOR 3 Zeta bores | Zeta bores", "MESQUERY FIL 3 Filters | Filters",
                         "MESQUERY PRB 3 Alpha samples | Alpha samples"}));

  const QString reg = Table(db, QStringLiteral("VARDOK_LOC_LOCREG"));
  // Location 2 is an ABC object in the same project. It must be missing from the result, which
  // shows that the Boreholes query filters by type.
  for (const auto& [loc, type, name] : {std::tuple{1, "BOR", "B one"}, std::tuple{2, "ABC", "A two"},
                                        std::tuple{3, "BOR", "B three"}})
    Exec(db, QStringLiteral("INSERT INTO %1 (PRJ_ID, LOCID, INVID, LOCTYPE, LONGNAME, ProjectGUID) "
                            "VALUES ('AB12CD', %2, 'AB12CD%2', '%3', '%4', '%5')")
                 .arg(reg)
                 .arg(loc)
                 .arg(QLatin1String(type), QLatin1String(name), params->PrjGUID()));
  auto* boreholes = const_cast<TVClass_VQQuery*>(Query(queries.Item(1)));
  boreholes->TemplateObjID = params->PrjGUID();  // run below the project's node
  // Dialogs are switched off because nobody could answer one during a test run.
  db->QUERY_Execute(*boreholes, project->ProjectParams(), {tsqps_DisableDialog}, QString(), {});
  QStringList found;
  for (qint32 i = 0; i < boreholes->ObjectCount(); ++i)
    found << boreholes->ObjectAt(i)->PRJID() + u' ' + QString::number(boreholes->ObjectAt(i)->LocationID()) + u' ' +
                 boreholes->ObjectAt(i)->VisName();
  EXPECT_EQ(found, (QStringList{"AB12CD 1 B one", "AB12CD 3 B three"}));

  // A group takes an object once and lists its project.
  auto group = TVClass_VQQuery::CreateRoot();
  group->SetQueryExecuteType(gqqet_group);
  EXPECT_TRUE(db->QUERY_CheckAddGroupLocationObject(*group, QStringLiteral("AB12CD"), 2, QStringLiteral("A two")));
  // The object is recognised by project and location id, so another name does not make it new, and
  // the name from the first call stays.
  EXPECT_FALSE(db->QUERY_CheckAddGroupLocationObject(*group, QStringLiteral("AB12CD"), 2, QStringLiteral("Again")));
  ASSERT_EQ(group->ObjectCount(), 1);
  EXPECT_EQ(group->ObjectAt(0)->VisName(), QStringLiteral("A two"));
  // Two calls named the same project, and it must still be listed once.
  ASSERT_EQ(group->GetQueryResult()->Projects()->Count(), 1);
}

}  // namespace
