// A configured database opened, created, checked and used for projects and object
// rows: the same suite runs on SQLite (a file in a temporary folder) and on the
// PostgreSQL, MariaDB and Firebird test servers. Compiled once; each run takes its
// kind from VARDOK_TEST_SERVER ("sqlite", "pg", "mariadb" or "firebird").

#include "database_server_fixture.h"

namespace {

TEST_F(DatabaseOnServer, AnEmptyDatabaseGetsEverySystemTableInOrderAndVersion9) {
  TVClass_Database* db = Open();
  ASSERT_NE(db, nullptr);
  EXPECT_TRUE(db->VDODatabase()->IsOpen());
  // The fixture writes settings for A and B, so both are listed although only A has been opened.
  EXPECT_EQ(Databases->Count(), 2);
  // CreatedTables() takes the names from the logged CREATE TABLE statements and cuts off the
  // schema, so this comparison fixes the order as well as the set of tables.
  EXPECT_EQ(CreatedTables(),
            (QStringList{"VARDOK_SYS_SYSINFO", "LOCPRMGR", "VARDOK_LOC_LOCREG", "VARDOK_LOC_FILREG",
                         "VARDOK_LOC_PRBREG", "VARDOK_MES_MESREG", "VARDOK_SYS_LOCTYPES",
                         "VARDOK_SYS_LOCTABS", "VARDOK_SYS_LOCTABTY", "VARDOK_SYS_LOCSTRS",
                         "VARDOK_SYS_PRJDEFS", "VARDOK_SYS_INVTYPES", "VARDOK_SYS_INVTABS",
                         "VARDOK_SYS_DATTYPES", "VARDOK_SYS_STFGRP", "VARDOK_SYS_MESSTRS",
                         // The document tables, which map and document requests read.
                         "VARDOK_ADC_ADCDATA", "VARDOK_ADC_ADCLINK", "VARDOK_ADC_ADCSTRUC",
                         "VARDOK_ADC_ADCALIAS"}));

  auto info = TVClass_Table::CreateRoot();
  DBT_ReadTable(*db->VDODatabase(),
                QStringLiteral("SELECT INFO_ID, INFO_TYPE, INFO_DEF, INFO_VAL FROM ") +
                    Table(db, QStringLiteral("VARDOK_SYS_SYSINFO")),
                *info, true);
  ASSERT_EQ(info->GetRecordCount(), 1);
  EXPECT_EQ(info->GetRecord(0)->GetValueInt(0), 1);
  EXPECT_EQ(info->GetRecord(0)->GetValueInt(1), 1);
  EXPECT_EQ(info->GetRecord(0)->GetValue(2), QStringLiteral("Database version"));
  // The version is kept as text, unlike the two integer columns before it, so it is compared as a
  // string.
  EXPECT_EQ(info->GetRecord(0)->GetValue(3), QStringLiteral("9"));

  // The registry got its extension columns and the project table its GUID column.
  EXPECT_TRUE(db->VDODatabase()->VDO_FieldExists(QStringLiteral("VARDOK_LOC_LOCREG"), QStringLiteral("ProjectGUID")));
  EXPECT_TRUE(db->VDODatabase()->VDO_FieldExists(QStringLiteral("VARDOK_LOC_LOCREG"), QStringLiteral("EPSG")));
  EXPECT_TRUE(db->VDODatabase()->VDO_FieldExists(QStringLiteral("LOCPRMGR"), QStringLiteral("VARDOKGUID")));

  // A second open of the same login hands out the open database; a reopen after close
  // checks the tables and creates nothing.
  EXPECT_EQ(Open(QStringLiteral("A")), db);
  db->VardokClose();
  // Cleared between closing and opening, so that the log holds nothing but the statements of the
  // reopen. Without this the CREATE TABLE lines of the first open would still be found.
  Log.Lines.clear();
  // Open() asks for "a" and the call above for "A": the name is matched without regard to case,
  // and the object survives VardokClose().
  EXPECT_EQ(Open(), db);
  EXPECT_TRUE(CreatedTables().isEmpty());
  EXPECT_FALSE(db->INFO_IsEmptyDatabase());

  // An unknown name raises 2465 and leaves the open lock free.
  try {
    // Only A.CON and B.CON were written to the configuration folder, so there are no settings for
    // this name.
    Open(QStringLiteral("C"));
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(HasMessage(e, 2465, {QStringLiteral("C")})) << e.Message().toStdString();
  }
  // The exception must not leave the lock held, since later opens go through the same Databases
  // object.
  EXPECT_TRUE(Databases->OpenLockIsFree());
}

TEST_F(DatabaseOnServer, AStoredVersionAbove10IsRefusedAndTheDatabaseClosed) {
  TVClass_Database* db = Open();
  const QString sysinfo = Table(db, QStringLiteral("VARDOK_SYS_SYSINFO"));
  // The version is raised while the database is still open, because it is examined on opening; the
  // close and the next Open() bring the check about.
  Exec(db, QStringLiteral("UPDATE ") + sysinfo + QStringLiteral(" SET INFO_VAL = '11' WHERE INFO_TYPE = 1"));
  db->VardokClose();
  try {
    Open();
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    // The stored version and the highest accepted one appear in the message with one decimal: 11
    // becomes "11.0" and 10 becomes "10.0".
    EXPECT_TRUE(HasMessage(e, 8986, {QStringLiteral("A"), QStringLiteral("11.0"), QStringLiteral("10.0")}))
        << e.Message().toStdString();
    // The two further texts belong to the same error, so one exception has to carry all three
    // messages.
    EXPECT_TRUE(e.Message().contains(GetMsgText(8987)));
    EXPECT_TRUE(e.Message().contains(GetMsgText(8988)));
  }
  // The pointer from the first open is still valid here: a refused open closes the connection and
  // keeps the database object.
  EXPECT_FALSE(db->VDODatabase()->IsOpen());
  EXPECT_TRUE(Databases->OpenLockIsFree());

  // Version 10 opens.
  {
    // The normal way in is refused while version 11 is stored, so the row is changed through a
    // separate gateway that opens the same configured database directly. The block ends its life
    // before Open() is tried again.
    TVDOBASDatabase raw(FDC_DataBase, QStringLiteral("A"));
    // The login goes into the settings before the open call, which is given no user or password of
    // its own.
    raw.DatabaseSettings()->SetUseStoredPassword(true);
    raw.DatabaseSettings()->SetUserName(Env.User);
    raw.DatabaseSettings()->SetPassword(Env.Password);
    raw.VDO_OpenConfigDataBase(true);
    TVDO_DF_ExecuteCommandSet set;
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    cmd->SQLCmd = QStringLiteral("UPDATE ") + sysinfo + QStringLiteral(" SET INFO_VAL = '10' WHERE INFO_TYPE = 1");
    // The set takes over the command, leaving cmd null, so the SQL text has to be assigned before
    // this line.
    set.CommandSet.Add(std::move(cmd));
    raw.VDO_ExecuteCommandSet(set);
  }
  EXPECT_EQ(Open(), db);
  EXPECT_TRUE(db->VDODatabase()->IsOpen());
  // The stored 10 is kept; it is not brought back to the 9 that a new database gets.
  EXPECT_EQ(db->CheckedDBVersion(), 10);
}

TEST_F(DatabaseOnServer, ProjectsAreCreatedOnceListedAndHidden) {
  TVClass_Database* db = Open();
  auto params = TVClass_ProjectParams::CreateRoot();
  QString error;
  ASSERT_TRUE(db->PRJMAN_PrepareProjectParams(*params, QStringLiteral("AB12CD"), QStringLiteral(" Site "),
                                              QStringLiteral("me"), QStringLiteral("alias"), {}, {}, {}, {},
                                              {}, {}, {}, error))
      << error.toStdString();
  db->PROJECT_Create(*params);
  ASSERT_EQ(db->ProjectList()->Count(), 1);
  EXPECT_TRUE(db->PRJMAN_PrjIdExists(QStringLiteral("AB12CD")));

  // The same id again: 1990 around 1986 and 1987; the list stays as it was.
  auto again = TVClass_ProjectParams::CreateRoot();
  // The copy takes the id along, and the id is what makes the second creation fail.
  again->AssignClass(params.get());
  try {
    db->PROJECT_Create(*again);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(HasMessage(e, 1990, {QStringLiteral("AB12CD"), QStringLiteral(" Site ")})) << e.Message().toStdString();
    EXPECT_TRUE(HasMessage(e, 1986, {QStringLiteral("AB12CD")})) << e.Message().toStdString();
    EXPECT_TRUE(HasMessage(e, 1987, {QStringLiteral("LOCPRMGR")})) << e.Message().toStdString();
  }
  EXPECT_EQ(db->ProjectList()->Count(), 1);

  // Rows written by others: a short lower-case id, a hidden project and an empty name.
  const QString prj = Table(db, QStringLiteral("LOCPRMGR"));
  // These rows go straight into the table, so nothing has normalised or checked them; what is
  // examined below is how reading deals with them.
  Exec(db, QStringLiteral("INSERT INTO ") + prj +
               QStringLiteral(" (PRJ_ID, PRJ_NAME, PRJ_OPT, VARDOKGUID) VALUES ('ab1', 'Short', 0, '{G1}')"));
  // The option value 32 marks the project as hidden, which is why HIDDEN is absent from the ids
  // expected below.
  Exec(db, QStringLiteral("INSERT INTO ") + prj +
               QStringLiteral(" (PRJ_ID, PRJ_NAME, PRJ_OPT, VARDOKGUID) VALUES ('HIDDEN', 'Hidden', 32, '{G2}')"));
  Exec(db, QStringLiteral("INSERT INTO ") + prj +
               QStringLiteral(" (PRJ_ID, PRJ_NAME, PRJ_OPT, VARDOKGUID) VALUES ('NONAME', '', 0, '{G3}')"));
  auto list = TVClass_ProjectList::CreateRoot();
  db->PRJMAN_ReadProjectList(*list, true, false);
  QStringList ids;
  for (qint32 i = 0; i < list->Count(); ++i) ids.append(list->Project(i)->PrjID());
  // Sorted because only the set of ids matters here. The question mark sorts before the letters,
  // so the padded id comes first.
  ids.sort();
  EXPECT_EQ(ids, (QStringList{"???AB1", "AB12CD", "NONAME"}));
  // A project with an empty name is listed under a substitute text, so it can still be seen and
  // picked.
  EXPECT_EQ(list->FindProjectParams(QStringLiteral("NONAME"))->PrjName(), QStringLiteral("???"));
  // The lookup ignores case. The result points into list, so what is needed from it is copied
  // before list is read again.
  const TVClass_ProjectParams* read = list->FindProjectParams(QStringLiteral("ab12cd"));
  ASSERT_NE(read, nullptr);
  // The blanks around the name are kept; neither creating nor reading trims it.
  EXPECT_EQ(read->PrjName(), QStringLiteral(" Site "));
  EXPECT_EQ(read->PrjGUID(), params->PrjGUID());
  EXPECT_EQ(read->PrjAuthor(), QStringLiteral("me"));
  EXPECT_EQ(read->PrjDatabaseName(), QStringLiteral("A"));
  // Only the day is stored. A creation time of 45000.75 would come back as 45000, hence the floor
  // before comparing; the tolerance is for the floating-point value.
  EXPECT_NEAR(read->PrjCreateDate(), std::floor(params->PrjCreateDate()), 1e-9);

  // An update writes the given values; opening a project caches it once.
  auto changed = TVClass_ProjectParams::CreateRoot();
  // Starting from a full copy, the update differs from the stored row in the name alone.
  changed->AssignClass(read);
  changed->SetPrjName(QStringLiteral("Renamed"));
  db->PRJMAN_HandleProjectParams(tecmd_update, *changed);
  db->PRJMAN_ReadProjectList(*list, true, true);
  EXPECT_EQ(list->FindProjectParams(QStringLiteral("AB12CD"))->PrjName(), QStringLiteral("Renamed"));
  TVClass_DatabaseProject* open = db->PROJECT_Needed(QStringLiteral("AB12CD"));
  // Asking again in lower case must give the same object; a second one would show in the cache
  // count on the next line.
  EXPECT_EQ(db->PROJECT_Needed(QStringLiteral("ab12cd")), open);
  EXPECT_EQ(db->DatabaseProjectsCache()->Count(), 1);
  // An id no project has is refused, and nothing is cached for it.
  try {
    db->PROJECT_Needed(QStringLiteral("NOPE00"));
    // ADD_FAILURE records the failure and lets the test run on, where FAIL would leave it at once.
    ADD_FAILURE() << "an unknown project was opened";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 2466);
  }
  EXPECT_EQ(db->DatabaseProjectsCache()->Count(), 1);
  // A project another program added after the list was read is still found.
  auto late = TVClass_ProjectParams::CreateRoot();
  ASSERT_TRUE(db->PRJMAN_PrepareProjectParams(*late, QStringLiteral("LATE01"), QStringLiteral("L"),
                                              QStringLiteral("me"), {}, {}, {}, {}, {}, {}, {}, {}, error))
      << error.toStdString();
  // This writes the row without PROJECT_Create(), as another program would. PROJECT_Needed()
  // therefore cannot rely on the list read before.
  db->PRJMAN_HandleProjectParams(tecmd_insert, *late);
  EXPECT_NE(db->PROJECT_Needed(QStringLiteral("LATE01")), nullptr);
  db->PROJECT_Close(QStringLiteral("LATE01"));
  // Created without an id: a generated one that is taken moves on to a free one.
  const QString taken = TVClass_Database::PRJMAN_GeneratePrjIDAt(QDateTime::currentDateTime());
  // Generated ids depend on the time, so a row with the id of this moment stands in the way of the
  // one created next. The checks below hold whether or not the two really meet.
  Exec(db, QStringLiteral("INSERT INTO ") + prj + QStringLiteral(" (PRJ_ID, PRJ_NAME) VALUES ('") + taken +
               QStringLiteral("', 'T')"));
  auto generated = TVClass_ProjectParams::CreateRoot();
  generated->SetPrjName(QStringLiteral("G"));
  db->PROJECT_Create(*generated);
  EXPECT_EQ(generated->PrjID().size(), 6);
  EXPECT_NE(generated->PrjID(), taken);
  // The row is found by the id in changed, which is still AB12CD; its new name plays no part.
  db->PRJMAN_HandleProjectParams(tecmd_delete, *changed);
  EXPECT_FALSE(db->PRJMAN_PrjIdExists(QStringLiteral("AB12CD")));
}

TEST_F(DatabaseOnServer, AnUpdateKeepsTheExtensionColumnsItHasNoValueFor) {
  TVClass_Database* db = Open();
  auto params = CreateProject(db, QStringLiteral("AB12CD"));
  const QString prj = Table(db, QStringLiteral("LOCPRMGR"));
  // The columns are added by plain SQL behind the program's back, so the open database does not
  // know them yet.
  for (const char* c : {"EXT_A", "EXT_B"})
    Exec(db, QStringLiteral("ALTER TABLE ") + prj + QStringLiteral(" ADD ") + QLatin1String(c) +
                 QStringLiteral(" VARCHAR(20)"));
  // No WHERE is needed, as the table holds a single project.
  Exec(db, QStringLiteral("UPDATE ") + prj + QStringLiteral(" SET EXT_A = 'a', EXT_B = 'b'"));
  // Opening again makes the program take up the two added columns; the values then appear in the
  // order of the columns.
  db->VardokClose();
  Open();
  auto* listed = db->ProjectList()->FindProjectParams(QStringLiteral("AB12CD"));
  ASSERT_NE(listed, nullptr);
  EXPECT_EQ(listed->GetEnhancedProjectParams()->Strings(), (QStringList{"a", "b"}));
  auto changed = TVClass_ProjectParams::CreateRoot();
  changed->AssignClass(listed);
  // One value for two columns: "A" belongs to EXT_A by position, and EXT_B is left without one.
  // The update must then leave the stored 'b' alone and not write an empty text over it.
  changed->GetEnhancedProjectParams()->SetItems({QStringLiteral("A")});
  db->PRJMAN_HandleProjectParams(tecmd_update, *changed);
  QStringList values;
  db->VDODatabase()->ReadFieldValues(QStringLiteral("SELECT EXT_B FROM ") + prj, values);
  EXPECT_EQ(values, QStringList{QStringLiteral("b")});
  // The list is used again without clearing it; the expected single entry relies on the read
  // replacing its contents.
  db->VDODatabase()->ReadFieldValues(QStringLiteral("SELECT EXT_A FROM ") + prj, values);
  EXPECT_EQ(values, QStringList{QStringLiteral("A")});
}

TEST_F(DatabaseOnServer, TheRegistryReadsEachProjectOnceAndReportsMissingObjects) {
  TVClass_Database* db = Open();
  auto params = CreateProject(db, QStringLiteral("AB12CD"));
  const QString reg = Table(db, QStringLiteral("VARDOK_LOC_LOCREG"));
  // The number is padded to four digits inside the INVID: 7 gives AB12CD0007BOR000 with option
  // value 3, and 8 gives AB12CD0008BOR000 with 0.
  for (int n : {7, 8}) {
    Exec(db, QStringLiteral("INSERT INTO ") + reg +
                 QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID, OPT_PARAM, PHYSFILE, ProjectGUID) VALUES "
                                "('AB12CD', %1, 'BOR', 'AB12CD%2BOR000', %3, '01.02.2020', '%4')")
                     .arg(n)
                     .arg(n, 4, 10, QLatin1Char('0'))
                     .arg(n == 7 ? 3 : 0)
                     .arg(params->PrjGUID()));
  }
  // The log is emptied after the inserts, so that the SELECT count below covers the lookups alone.
  Log.Lines.clear();
  TObjectLOCRegistryItem* item = db->OBJECT_LOCRegistryItemNeeded(QStringLiteral("AB12CD"), 7);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ObjectType, QStringLiteral("BOR"));
  EXPECT_EQ(item->INVID, QStringLiteral("AB12CD0007BOR000"));
  // Object 7 was stored with option value 3, and that value protects it from deletion.
  EXPECT_FALSE(item->CanDeleteObject());
  EXPECT_EQ(db->OBJECT_GetObjectTypeDesc(QStringLiteral("AB12CD0008BOR000")), QStringLiteral("BOR"));
  EXPECT_EQ(db->OBJECT_LOCRegistryItemNeeded(QStringLiteral("AB12CD"), 7), item);
  // Three lookups for two objects cost one SELECT: the first reads the rows of the whole project,
  // and the others are answered from memory.
  EXPECT_EQ(CountLogLines(QStringLiteral("SELECT")), 1);

  try {
    // A number the project does not have is an error, whereas the INVID with number 0000 asked for
    // further down gives a null pointer and no exception.
    db->OBJECT_LOCRegistryItemNeeded(QStringLiteral("AB12CD"), 99);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(HasMessage(e, 2025, {99})) << e.Message().toStdString();
  }
  EXPECT_EQ(db->OBJECT_LOCRegistryItemNeeded(QStringLiteral("AB12CD0000BOR000")), nullptr);

  TObjectLOCRegistry row;
  // Here the row is read into a structure of the caller, in contrast to the items above, which the
  // database holds and hands out by pointer.
  db->OBJECT_ReadLOCREG(QStringLiteral("AB12CD"), 8, row, QString());
  // The creation date comes from the PHYSFILE column, where the insert above put it.
  EXPECT_EQ(row.CREADATE, QStringLiteral("01.02.2020"));
  EXPECT_EQ(row.ProjectGUID, params->PrjGUID());
  // No coordinates were inserted, and a missing one arrives as NaN. It has to be tested with
  // isnan, since NaN compares unequal even to itself.
  EXPECT_TRUE(std::isnan(row.XCOORD));
  EXPECT_TRUE(row.HasCoordinates());
}

TEST_F(DatabaseOnServer, RegistryRowsWithoutGUIDGetTheirProjectsAtTheNextOpen) {
  TVClass_Database* db = Open();
  auto params = CreateProject(db, QStringLiteral("AB12CD"));
  const QString reg = Table(db, QStringLiteral("VARDOK_LOC_LOCREG"));
  // ProjectGUID is left out, so the row knows its project by the id alone.
  Exec(db, QStringLiteral("INSERT INTO ") + reg +
               QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID) VALUES ('AB12CD', 1, 'BOR', 'AB12CD0001BOR000')"));
  // No project has the id ZZZZZZ, so there is no GUID that could be filled in for this row.
  Exec(db, QStringLiteral("INSERT INTO ") + reg +
               QStringLiteral(" (PRJ_ID, LOCID, LOCTYPE, INVID) VALUES ('ZZZZZZ', 1, 'BOR', 'ZZZZZZ0001BOR000')"));
  // The missing GUIDs are filled in while a database is being opened, so it has to be closed
  // first.
  db->VardokClose();
  Open();
  auto table = TVClass_Table::CreateRoot();
  DBT_ReadTable(*db->VDODatabase(),
                QStringLiteral("SELECT PRJ_ID, ProjectGUID FROM ") + reg + QStringLiteral(" ORDER BY PRJ_ID"),
                *table, true);
  // Both rows must still be there; the sort by PRJ_ID makes AB12CD record 0 and ZZZZZZ record 1.
  ASSERT_EQ(table->GetRecordCount(), 2);
  EXPECT_EQ(table->GetRecord(0)->GetValue(1), params->PrjGUID());
  // A row without a project keeps its empty GUID. It is neither deleted nor given to another
  // project.
  EXPECT_EQ(table->GetRecord(1)->GetValue(1), QString());
}

TEST_F(DatabaseOnServer, AShortTextColumnIsWidenedAtTheNextOpenWithItsIndex) {
  TVClass_Database* db = Open();
  TVDOBASDatabase* gw = db->VDODatabase();
  const QString mesreg = Table(db, QStringLiteral("VARDOK_MES_MESREG"));
  QStringList before;
  // Taken from the table the program made itself, as the measure for the indexes expected after
  // the widening.
  gw->VDO_TableGetIndexList(mesreg, before);
  ASSERT_FALSE(before.isEmpty());
  // The table as an older program made it: SMPNAME of 20 characters, with its index.
  db->TABLE_DropInDB(QStringLiteral("VARDOK_MES_MESREG"));
  auto defs = TVClass_FieldDefs::CreateRoot();
  // Apart from the short SMPNAME, the table is built with its indexes on single columns here and
  // the combined one further down, so that the widening has something to lose.
  defs->AddIntFieldDef(QStringLiteral("SMPID"), QString())->SetHasIndex(true);
  defs->AddTextFieldDef(QStringLiteral("INVID"), 16, QString())->SetHasIndex(true);
  defs->AddTextFieldDef(QStringLiteral("SMPNAME"), 20, QString());
  defs->AddTimeStampFieldDef(QStringLiteral("SMPDATE"), QString())->SetHasIndex(true);
  defs->AddTextFieldDef(QStringLiteral("SMPTIME"), 5, QString());
  defs->AddTextFieldDef(QStringLiteral("INV_TYPE"), 3, QString());
  defs->AddTextFieldDef(QStringLiteral("DAT_TYPE"), 3, QString());
  TVDO_DF_TabDef tabDef;
  defs->AssignToDFTabDef(tabDef);
  {
    TVDO_DF_DDLCommand create;
    create.DDLAction = tddl_Create;
    create.TableName = QStringLiteral("VARDOK_MES_MESREG");
    create.TabDef.Assign(tabDef);
    // One index over two columns, written as a comma-separated list.
    create.CombinationIndexDefs = {QStringLiteral("INVID,DAT_TYPE")};
    DBT_RunDDLCommand(*gw, create);
  }
  // SQLite takes no notice of a declared text length, so the lengths are compared on the servers
  // only. The remaining checks run everywhere.
  const bool lengthsKnown = kServer != QLatin1String("sqlite");
  // Proves that the narrow column was really made; otherwise the check for 40 after the reopen
  // could pass without any widening. A missing column would give -1.
  if (lengthsKnown) { EXPECT_EQ(SMPNAMELength(gw), 20); }

  db->VardokClose();
  Open();
  if (lengthsKnown) { EXPECT_EQ(SMPNAMELength(gw), 40); }
  QStringList after;
  gw->VDO_TableGetIndexList(mesreg, after);
  // Only the number of indexes is compared, so a rebuilt index may carry another name.
  EXPECT_EQ(after.size(), before.size());
  // A name of 40 characters is kept whole.
  const QString name40(40, u'x');
  // Forty characters fill the widened column exactly, while the old one had room for 20.
  Exec(db, QStringLiteral("INSERT INTO ") + mesreg +
               QStringLiteral(" (SMPID, INVID, SMPNAME, DAT_TYPE) VALUES (1, 'AB12CD0001BOR000', '") + name40 +
               QStringLiteral("', 'XYZ')"));
  QStringList names;
  gw->ReadFieldValues(QStringLiteral("SELECT SMPNAME FROM ") + mesreg, names);
  EXPECT_EQ(names, QStringList{name40});
  // A second open changes nothing more.
  db->VardokClose();
  // Emptied after the close, so the ALTER TABLE of the widening is no longer counted.
  Log.Lines.clear();
  Open();
  // The widening has to settle after one pass; a column that still looked too short would be
  // altered at each open.
  EXPECT_EQ(CountLogLines(QStringLiteral("ALTER TABLE")), 0);
}

TEST_F(DatabaseOnServer, EachLoginGetsAConnectionOfItsOwn) {
  TVClass_Database* first = Open();
  if (kServer == QLatin1String("sqlite")) {
    // SQLite has no logins: another one still never shares the connection.
    TVClass_Database* other = Databases->WebServiceDataBaseNeeded(QStringLiteral("A"), QStringLiteral("u2"),
                                                                   QStringLiteral("p2"), false);
    // Another user name must lead to another database object, even though both work on the same
    // file.
    EXPECT_NE(other, first);
    EXPECT_TRUE(other->VDODatabase()->IsOpen());
    // The same second login again is given its own open database, not a third one.
    EXPECT_EQ(Databases->WebServiceDataBaseNeeded(QStringLiteral("A"), QStringLiteral("u2"), QStringLiteral("p2"), false),
              other);
  } else {
    // The user is the one already connected, and only the password is wrong. Handing out the open
    // connection here would skip the server's check of the login.
    EXPECT_THROW(Databases->WebServiceDataBaseNeeded(QStringLiteral("A"), Env.User, QStringLiteral("wrong"), false),
                 EVardokError);
    EXPECT_TRUE(Databases->OpenLockIsFree());
  }
  // Whatever happened in the branch above, the first login still gets its first connection.
  EXPECT_EQ(Open(), first);
}

TEST_F(DatabaseOnServer, AProjectTableWithoutGUIDsGetsTheColumnAndAGUIDPerRow) {
  TVClass_Database* db = Open();
  TVDOBASDatabase* gw = db->VDODatabase();
  // The table made by the program already has its GUID column, so it is dropped and made anew
  // without one.
  db->TABLE_DropInDB(QStringLiteral("LOCPRMGR"));
  TVDO_DF_DDLCommand create;
  create.DDLAction = tddl_Create;
  create.TableName = QStringLiteral("LOCPRMGR");
  // The system structure PRJMGR supplies the columns of a project table without VARDOKGUID, which
  // is what makes the next open add it.
  auto structure = TVClass_Table::CreateFromSystemStructure(QStringLiteral("PRJMGR"));
  structure->FieldDefs()->AssignToDFTabDef(create.TabDef);
  DBT_RunDDLCommand(*gw, create);
  const QString prj = Table(db, QStringLiteral("LOCPRMGR"));
  for (const char* id : {"AAAAAA", "BBBBBB"})
    Exec(db, QStringLiteral("INSERT INTO ") + prj + QStringLiteral(" (PRJ_ID, PRJ_NAME) VALUES ('") +
                 QLatin1String(id) + QStringLiteral("', 'P')"));
  // Both the column and the values are added while opening, so the rows have to be in place before
  // this.
  db->VardokClose();
  Open();
  ASSERT_TRUE(gw->VDO_FieldExists(QStringLiteral("LOCPRMGR"), QStringLiteral("VARDOKGUID")));
  QStringList guids;
  gw->ReadFieldValues(QStringLiteral("SELECT VARDOKGUID FROM ") + prj + QStringLiteral(" ORDER BY PRJ_ID"), guids);
  ASSERT_EQ(guids.size(), 2);
  // A GUID in text form with braces has 32 digits, 4 hyphens and 2 braces: 38 characters.
  EXPECT_EQ(guids.at(0).size(), 38);
  // Each row needs a value of its own; one GUID written to the whole table would merge the
  // projects.
  EXPECT_NE(guids.at(0), guids.at(1));
  // The list in memory must hold the GUIDs that were stored, in case it was read before they were
  // written.
  EXPECT_EQ(db->ProjectList()->FindProjectGUID(QStringLiteral("BBBBBB")), guids.at(1));
}

TEST_F(DatabaseOnServer, ObjectRowsWithoutProjectsMarkAnUnsupportedFormat) {
  TVClass_Database* db = Open();
  // The object names project AB12CD, but the project table is empty.
  Exec(db, QStringLiteral("INSERT INTO ") + Table(db, QStringLiteral("VARDOK_LOC_LOCREG")) +
               QStringLiteral(" (PRJ_ID, LOCID, INVID) VALUES ('AB12CD', 1, 'AB12CD0001BOR000')"));
  db->VardokClose();
  try {
    Open();
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    // Only the one text is looked for, so the error may carry further messages around it.
    EXPECT_TRUE(e.Message().contains(GetMsgText(10581))) << e.Message().toStdString();
  }
  // As with a refused version, the connection must not stay open after the error.
  EXPECT_FALSE(db->VDODatabase()->IsOpen());
}

TEST_F(DatabaseOnServer, TheProjectListFollowsTheUsersSettingsAndFindsFurtherIds) {
  // The settings written below go to a registry file of this test's own; the name used before is
  // put back at the end, while the folder still exists.
  QTemporaryDir registry;
  const QString savedRegistry = UserRegistryFileName();
  SetUserRegistryFileName(registry.filePath(QStringLiteral("user.ini")));
  TVClass_Database* db = Open();
  auto first = CreateProject(db, QStringLiteral("AB12CD"));
  auto second = CreateProject(db, QStringLiteral("ZZ0001"));
  // The second project's objects also live under a further id.
  Exec(db, QStringLiteral("INSERT INTO ") + Table(db, QStringLiteral("VARDOK_LOC_LOCREG")) +
               QStringLiteral(" (PRJ_ID, LOCID, INVID, ProjectGUID) VALUES ('ZZ0002', 1, 'ZZ00020001BOR000', '") +
               second->PrjGUID() + QStringLiteral("')"));
  // The first project was created just now, so this date makes the second one clearly the older.
  second->SetPrjCreateDate(36526);  // 01.01.2000
  db->PRJMAN_HandleProjectParams(tecmd_update, *second);
  // The order is a user setting kept under the database name. It is evaluated when a list is read,
  // so it has to be written before the read.
  RegWriteInteger(QStringLiteral("Database"), QStringLiteral("A"), QStringLiteral("ProjectListOrder"), 0);
  auto list = TVClass_ProjectList::CreateRoot();
  db->PRJMAN_ReadProjectList(*list, false, false);
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->Project(0)->PrjID(), QStringLiteral("AB12CD"));
  // The main id comes first. ZZ0002 is found through the registry row that carries the project's
  // GUID, and it adds an id to the project instead of a second entry to the list.
  EXPECT_EQ(list->Project(1)->GetPrjIDs()->Strings(), (QStringList{"ZZ0001", "ZZ0002"}));
  // The calls below look up their ids through the database, so its own list has to learn the
  // further id as well.
  db->PRJMAN_ReadProjectList(*db->ProjectList(), true, false);
  // Asked for by its further id first, the project keeps its main id and opens once.
  TVClass_DatabaseProject* byFurtherId = db->PROJECT_Needed(QStringLiteral("ZZ0002"));
  EXPECT_EQ(byFurtherId->ProjectParams()->PrjID(), QStringLiteral("ZZ0001"));
  // Main id and further id lead to one opened project, whichever is asked for first.
  EXPECT_EQ(db->PROJECT_Needed(QStringLiteral("ZZ0001")), byFurtherId);
  // Sorted by date, each row goes in front: the newest project comes first.
  RegWriteInteger(QStringLiteral("Database"), QStringLiteral("A"), QStringLiteral("ProjectListOrder"), 6);
  db->PRJMAN_ReadProjectList(*list, false, false);
  ASSERT_EQ(list->Count(), 2);
  // ZZ0001 of the year 2000 is taken in first, then today's AB12CD is put in front of it and ends
  // at position 0.
  EXPECT_EQ(list->Project(0)->PrjID(), QStringLiteral("AB12CD"));
  RegWriteString(QStringLiteral("Database"), QStringLiteral("A"), QStringLiteral("VisualDefinition"),
                 QStringLiteral("ID - Name (Author)"));
  // The words of the definition are replaced and the rest is copied: ID gives AB12CD, Name gives P
  // and Author gives me, the values CreateProject() sets.
  EXPECT_EQ(db->PRJMAN_GetVOMNodeText(*first), QStringLiteral("AB12CD - P (me)"));
  RegWriteBool(QStringLiteral("Database"), QStringLiteral("A"), QStringLiteral("ShowProjectList"), false);
  // Emptied first, so that a count of 0 shows the read added nothing while the list is switched
  // off.
  list->FreeAll();
  db->PRJMAN_ReadProjectList(*list, false, false);
  EXPECT_EQ(list->Count(), 0);
  SetUserRegistryFileName(savedRegistry);
}

TEST_F(DatabaseOnServer, TheVersionNeverGoesDownAndTheProjectStructureIsOneRow) {
  TVClass_Database* db = Open();
  // A new database stands at version 9. Writing 4 must therefore change nothing, and writing 10
  // must raise it.
  db->SYSINFO_WriteDBVersion(4);
  db->SYSINFO_WriteDBVersion(10);
  auto defs = TVClass_FieldDefs::CreateRoot();
  defs->AddTextFieldDef(QStringLiteral("EXTRA"), 12, QStringLiteral("Extra"));
  db->SYSINFO_WriteProjectStructureExt(defs.get());
  // Written twice on purpose: the second call has to replace the row and not add another.
  db->SYSINFO_WriteProjectStructureExt(defs.get());
  const QString sysinfo = Table(db, QStringLiteral("VARDOK_SYS_SYSINFO"));
  QStringList rows;
  db->VDODatabase()->ReadFieldValues(QStringLiteral("SELECT INFO_VAL FROM ") + sysinfo +
                                         QStringLiteral(" WHERE INFO_TYPE = 1"), rows);
  // Comparing the whole list also proves that the version is still a single row.
  EXPECT_EQ(rows, QStringList{QStringLiteral("10")});
  db->VDODatabase()->ReadFieldValues(QStringLiteral("SELECT INFO_DEF FROM ") + sysinfo +
                                         QStringLiteral(" WHERE INFO_TYPE = 3"), rows);
  EXPECT_EQ(rows, QStringList{QStringLiteral("ProjectStructureExt")});
  TVardokStream blob;
  ASSERT_TRUE(db->VDODatabase()->VDO_GetBlobData(
      QStringLiteral("SELECT GCLASSDATA FROM ") + sysinfo + QStringLiteral(" WHERE INFO_TYPE = 3"), blob));
  // Reading the stored data into an empty object shows that it can be turned back into field
  // definitions, not just that something was saved.
  auto back = TVClass_FieldDefs::CreateRoot();
  back->LoadVardokClassFromStream(blob);
  ASSERT_EQ(back->Count(), 1);
  EXPECT_EQ(back->FieldDef(0)->Field_Name(), QStringLiteral("EXTRA"));
}

TEST_F(DatabaseOnServer, ADatabaseDictionaryIsFilledFromItsTableAndReportsItsFailures) {
  TVClass_Database* db = Open();
  const QString codes = Table(db, QStringLiteral("DICCODES"));
  Exec(db, QStringLiteral("CREATE TABLE ") + codes + QStringLiteral(" (C VARCHAR(10), L VARCHAR(40))"));
  // B is inserted before A on purpose: the dictionary below still starts with A, so its codes are
  // sorted and do not follow the rows.
  Exec(db, QStringLiteral("INSERT INTO ") + codes + QStringLiteral(" (C, L) VALUES ('B', 'Beta')"));
  Exec(db, QStringLiteral("INSERT INTO ") + codes + QStringLiteral(" (C, L) VALUES ('A', 'Alpha')"));
  // This sets up the global VardokDictionaryRegistration. The fixture does not release it, so the
  // test frees it on its last line.
  CreateVardokDictionaryRegistration(FDir.path());
  TVClass_DictionaryRegistrationItem* item = VardokDictionaryRegistration->AddRegistrationItem(
      QStringLiteral("DBDIC"), QStringLiteral("Codes"), QString(), 0, 2, QString());
  item->SetIsDatabaseDictionary(true);
  item->SetDatabaseSource(codes);
  // Entry 8 names the column the codes are read from, and entry 9 the column with their texts.
  item->SetPVString(8, QStringLiteral("C"));
  item->SetPVString(9, QStringLiteral("L"));
  TVClass_Dictionary* dic = db->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBDIC"));
  ASSERT_NE(dic, nullptr);
  EXPECT_TRUE(item->Dic_DatabaseSuccLoad);
  // The registration item also records which database filled the dictionary.
  EXPECT_EQ(item->Dic_DatabaseName, QStringLiteral("A"));
  ASSERT_EQ(dic->Codes()->Count(), 2);
  EXPECT_EQ(dic->Codes()->Code(0)->Code(), QStringLiteral("A"));
  // A second load hands out the dictionary already in memory; reading the table again takes the
  // refresh used below.
  EXPECT_EQ(db->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBDIC")), dic);
  // A table that cannot be read leaves an empty dictionary and the reason.
  item->SetDatabaseSource(Table(db, QStringLiteral("NOSUCHTABLE")));
  // The refresh raises no exception for the unreadable table. The failure is kept in the item,
  // where the next checks find it.
  db->DICTIONARY_RefreshDBDictionaries({QStringLiteral("DBDIC")});
  EXPECT_FALSE(item->Dic_DatabaseSuccLoad);
  // Only the start is compared, because the reason that follows can differ between the database
  // servers.
  EXPECT_TRUE(item->Dic_DatabaseLoadError.startsWith(GetMsgTextFmt(1745, {QStringLiteral("\"Codes\"")})))
      << item->Dic_DatabaseLoadError.toStdString();
  FreeVardokDictionaryRegistration();
}

TEST_F(DatabaseOnServer, ADatabaseDictionaryWithARowConditionGetsOnlyTheMatchingCodes) {
  TVClass_Database* db = Open();
  // The fixture does not install these hooks, so each test that works with query conditions does
  // it itself.
  VQ_InstallDatabaseHooks();
  const QString codes = Table(db, QStringLiteral("DICROWS"));
  Exec(db, QStringLiteral("CREATE TABLE ") + codes + QStringLiteral(" (C VARCHAR(10), L VARCHAR(40), K INTEGER)"));
  // The K values are spread so that each branch has a match of its own and B, with 2, belongs to
  // neither.
  for (const QString& row : {QStringLiteral("'A', 'Alpha', 1"), QStringLiteral("'B', 'Beta', 2"),
                             QStringLiteral("'C', 'Gamma', 1"), QStringLiteral("'D', 'Delta', 3")})
    Exec(db, QStringLiteral("INSERT INTO ") + codes + QStringLiteral(" (C, L, K) VALUES (") + row + u')');
  CreateVardokDictionaryRegistration(FDir.path());
  TVClass_DictionaryRegistrationItem* item = VardokDictionaryRegistration->AddRegistrationItem(
      QStringLiteral("DBROWS"), QStringLiteral("Rows"), QString(), 0, 2, QString());
  item->SetIsDatabaseDictionary(true);
  item->SetDatabaseSource(codes);
  item->SetPVString(8, QStringLiteral("C"));
  item->SetPVString(9, QStringLiteral("L"));
  ASSERT_NE(item->DRI_DBOption(), nullptr);
  // The option returns its condition through a more general type. The cast gives null if it is not
  // the query class, and the assertion then stops the test.
  auto* where = dynamic_cast<TVClass_VQWhere*>(item->DRI_DBOption()->VQWhere());
  ASSERT_NE(where, nullptr);
  // Two branches: K = 1, or C = 'D' with K > 2.
  where->AddOr()->AddAnd(QStringLiteral("K"), QStringLiteral("= 1"), false);
  // Conditions within one branch must all hold, and a row is taken as soon as one branch holds.
  TVClass_VQOr* second = where->AddOr();
  second->AddAnd(QStringLiteral("C"), QStringLiteral("= 'D'"), false);
  second->AddAnd(QStringLiteral("K"), QStringLiteral("> 2"), false);
  TVClass_Dictionary* dic = db->DICTIONARY_LoadDatabaseDictionary(QStringLiteral("DBROWS"));
  ASSERT_NE(dic, nullptr);
  EXPECT_TRUE(item->Dic_DatabaseSuccLoad) << item->Dic_DatabaseLoadError.toStdString();
  QStringList got;
  for (qint32 i = 0; i < dic->Codes()->Count(); ++i) got << dic->Codes()->Code(i)->Code();
  // A and C match the first branch with K = 1. D matches the second, as its code is right and 3 >
  // 2. B with K = 2 matches none.
  EXPECT_EQ(got, (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")}));
  // A condition whose parameter no run can fill does not fall back to every row.
  where->AddOr()->AddAnd(QStringLiteral("K"), QStringLiteral("= :?"), true);
  db->DICTIONARY_RefreshDBDictionaries({QStringLiteral("DBROWS")});
  // The load has to be reported as failed. If the condition were simply left out, the dictionary
  // would offer codes it is meant to exclude.
  EXPECT_FALSE(item->Dic_DatabaseSuccLoad);
  FreeVardokDictionaryRegistration();
}

TEST_F(DatabaseOnServer, EachObjectTypeOfTheProjectsWithADataTableGetsOneProjectQuery) {
  TVClass_Database* db = Open();
  VQ_InstallDatabaseHooks();
  TVDOBASDatabase* gw = db->VDODatabase();
  TVClass_ObjectTypeDefinitions* defs = db->ObjectTypeDefinitions();
  ASSERT_NE(defs, nullptr);
  // Takes an existing object type or adds it, then gives it one core table of the wanted kind.
  auto addType = [&](const QString& type, const QString& structure, quint16 kind) {
    TVClass_ObjectType* ot = defs->FindObjectType(type);
    if (!ot) ot = defs->AddObjectType(type);
    auto* s = dynamic_cast<TVClass_TableStructure*>(defs->AddCoreTableStructure(structure));
    // Inside a lambda the assertion leaves only the lambda, not the test, and it requires a lambda
    // without a return value.
    ASSERT_TRUE(s);
    s->Description()->SetTab_Type(kind);
    ot->AddCoreTableDescriptor(structure);
  };
  addType(QStringLiteral("QBORE"), QStringLiteral("QBOREDAT"), 1);
  addType(QStringLiteral("QSPRING"), QStringLiteral("QSPRDAT"), 1);
  addType(QStringLiteral("QWELL"), QStringLiteral("QWELLLAY"), 2);  // no table of kind 1
  addType(QStringLiteral("QPIPE"), QStringLiteral("QPIPEDAT"), 1);  // objects of no project
  auto first = CreateProject(db, QStringLiteral("AB12CD"));
  auto second = CreateProject(db, QStringLiteral("ZZ0001"));
  const QString reg = Table(db, QStringLiteral("VARDOK_LOC_LOCREG"));
  // The number goes into the INVID without padding, so object 2 of ZZ0001 is stored as "ZZ00012",
  // the value the final query is expected to find.
  auto registerObject = [&](const QString& prj, int loc, const QString& type, const QString& guid) {
    Exec(db, QStringLiteral("INSERT INTO ") + reg +
                 QStringLiteral(" (PRJ_ID, LOCID, INVID, LOCTYPE, ProjectGUID) VALUES ('%1', %2, '%1%2', '%3', '%4')")
                     .arg(prj)
                     .arg(loc)
                     .arg(type, guid));
  };
  registerObject(QStringLiteral("AB12CD"), 1, QStringLiteral("QBORE"), first->PrjGUID());
  registerObject(QStringLiteral("ZZ0001"), 2, QStringLiteral("QBORE"), second->PrjGUID());
  registerObject(QStringLiteral("ZZ0001"), 3, QStringLiteral("QSPRING"), second->PrjGUID());
  registerObject(QStringLiteral("ZZ0001"), 4, QStringLiteral("QWELL"), second->PrjGUID());
  registerObject(QStringLiteral("AB12CD"), 5, QStringLiteral("QGHOST"), first->PrjGUID());  // no definition
  registerObject(QStringLiteral("XX0000"), 6, QStringLiteral("QPIPE"), QStringLiteral("{NO-PROJECT}"));
  // Only this object table is really created, because the join is run for it at the end; the
  // spring query is merely inspected.
  const QString boreTable = gw->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_QBOREDAT"));
  Exec(db, QStringLiteral("CREATE TABLE ") + boreTable + QStringLiteral(" (PRJ_ID VARCHAR(10), LOCID INTEGER)"));
  Exec(db, QStringLiteral("INSERT INTO ") + boreTable + QStringLiteral(" (PRJ_ID, LOCID) VALUES ('ZZ0001', 2)"));

  // The project manager is given the gateway before it builds, since the build reads the
  // registered objects from the database.
  db->ProjectManager()->Initialize(gw);
  TVardokQueryList queries;
  queries.push_back(TVClass_VQQuery::CreateRoot());  // freed by the build
  db->ProjectManager()->BuildObjectTypeProjectQueries(queries, *defs);
  // Six objects lead to two queries. QBORE occurs in two projects but counts once, and QSPRING
  // adds the other; QWELL, QGHOST and QPIPE each miss one of the conditions.
  ASSERT_EQ(queries.size(), 2u);
  // Keyed by the object table each query reads.
  std::map<QString, TVClass_VQQuery*> byTable;
  // The map keeps plain pointers while queries stays the owner, so the list must not change as
  // long as the map is used.
  for (auto& q : queries) {
    auto* query = dynamic_cast<TVClass_VQQuery*>(q.get());
    ASSERT_NE(query, nullptr);
    ASSERT_EQ(query->SingleQueries()->Count(), 1);
    byTable[query->SingleQueries()->Query(0)->GetTables()->Table(0)->TableName()] = query;
  }
  const QString springTable = gw->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_QSPRDAT"));
  // Checked before the map is indexed, because operator[] would add a null pointer for a missing
  // table and the next lines would follow it.
  ASSERT_TRUE(byTable.count(boreTable) && byTable.count(springTable));
  EXPECT_EQ(byTable[boreTable]->QueryName(), defs->FindObjectType(QStringLiteral("QBORE"))->DisplayNameCLDefault());
  EXPECT_EQ(byTable[springTable]->QueryName(),
            defs->FindObjectType(QStringLiteral("QSPRING"))->DisplayNameCLDefault());
  const QString r = gw->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG"));
  // The project table is called without the prefix that the registry and the object tables carry.
  const QString p = gw->VDO_GetSchemaTabName(QStringLiteral("LOCPRMGR"));
  TVClass_VQQuery* bore = byTable[boreTable];
  EXPECT_EQ(bore->GetQueryResultType(), gqqrt_loc);
  EXPECT_EQ(bore->GetQueryExecuteType(), gqqet_sqlselect);
  ASSERT_EQ(bore->SingleQueries()->Count(), 1);
  TVClass_VQSingleQuery* single = bore->SingleQueries()->Query(0);
  EXPECT_EQ(single->GetQueryType(), gqsqt_UserTemplate);
  ASSERT_EQ(single->GetTables()->Count(), 3);
  EXPECT_EQ(single->GetTables()->Table(0)->TableName(), boreTable);
  EXPECT_EQ(single->GetTables()->Table(1)->TableName(), r);
  EXPECT_EQ(single->GetTables()->Table(2)->TableName(), p);
  const QString from = single->GetTemplateJoin()->From();
  // The registry is joined with the projects by GUID first, then the object table by project id
  // and number. An object whose registry row belongs to no project thus drops out.
  EXPECT_EQ(from, QStringLiteral("%1 INNER JOIN (%2 INNER JOIN %3 ON %2.ProjectGUID = %3.VARDOKGUID) ON "
                                 "(%1.PRJ_ID = %2.PRJ_ID) AND (%1.LOCID = %2.LOCID)")
                      .arg(boreTable, r, p));
  TVClass_VQTemplateDestFields* dest = single->GetTemplateDestFields();
  // All target fields are taken from the registry and not from the object table, so they are the
  // same for every object type.
  EXPECT_EQ(dest->DestPRJIDField(), r + QStringLiteral(".PRJ_ID"));
  EXPECT_EQ(dest->DestLOCIDField(), r + QStringLiteral(".LOCID"));
  EXPECT_EQ(dest->DestINVIDField(), r + QStringLiteral(".INVID"));
  EXPECT_EQ(dest->DestXCOORDField(), r + QStringLiteral(".XCOORD"));
  EXPECT_EQ(dest->DestYCOORDField(), r + QStringLiteral(".YCOORD"));
  // The object id and the INVID are both filled from the INVID column.
  EXPECT_EQ(dest->DestOIDField(), r + QStringLiteral(".INVID"));
  EXPECT_EQ(dest->DestEPSGField(), r + QStringLiteral(".EPSG"));
  ASSERT_EQ(single->GetVisuals()->Count(), 1);
  EXPECT_EQ(single->GetVisuals()->Visual(0)->FieldName(), r + QStringLiteral(".LONGNAME"));
  QStringList results;
  for (qint32 i = 0; i < single->GetResultFields()->Count(); ++i)
    results << single->GetResultFields()->ResultField(i)->FieldName();
  EXPECT_EQ(results, (QStringList{r + QStringLiteral(".INVID"), r + QStringLiteral(".LONGNAME"),
                                  r + QStringLiteral(".SHORTNAME")}));
  // The join is a statement the database runs: it finds the object of the bore table.
  QStringList ids;
  gw->ReadFieldValues(QStringLiteral("SELECT ") + r + QStringLiteral(".INVID FROM ") + from, ids);
  // AB12CD has a registered QBORE too, but no row in the object table, so the inner join leaves
  // only ZZ00012.
  EXPECT_EQ(ids, QStringList{QStringLiteral("ZZ00012")});
}

TEST_F(DatabaseOnServer, AProjectWhoseNumbersRanOutGetsAFurtherId) {
  TVClass_Database* db = Open();
  auto params = CreateProject(db, QStringLiteral("AB12CD"));
  TVClass_DatabaseProject* project = db->PROJECT_Needed(QStringLiteral("AB12CD"));
  QString id;
  // With no object registered yet, numbering starts at 1 under the project's main id.
  EXPECT_EQ(project->OBJECT_GetFreeID(id), 1);
  EXPECT_EQ(id, QStringLiteral("AB12CD"));
  // One row with a high number is enough to use up the range, since the next number follows the
  // highest one present.
  Exec(db, QStringLiteral("INSERT INTO ") + Table(db, QStringLiteral("VARDOK_LOC_LOCREG")) +
               QStringLiteral(" (PRJ_ID, LOCID, INVID) VALUES ('AB12CD', 9998, 'AB12CD9998BOR000')"));
  // The call reports the id together with the number: numbering begins at 1 again, but under a new
  // id, so callers must use both.
  EXPECT_EQ(project->OBJECT_GetFreeID(id), 1);
  EXPECT_NE(id, QStringLiteral("AB12CD"));
  // The new id has to be known to the opened project as well as to the database's list, or objects
  // stored under it could not be traced back.
  EXPECT_TRUE(project->PROJECT_HasPrjID(id));
  EXPECT_TRUE(db->ProjectList()->FindProjectParams(id));
  // This call still answers for the main id: the highest number is 9998, so the next one is 9999.
  EXPECT_EQ(project->OBJECT_GetFirstFreeID(), 9999);
}

}  // namespace
