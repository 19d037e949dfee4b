// An object type registered in a database is brought up to a newer system definition:
// columns widened in the main, default and history tables, new columns and tables
// added, a type change of a filled column refused before anything changes, the work
// estimated beforehand, and the measurement data types the type declares taken over.
// Runs on SQLite and the three test servers.

#include "stored_types_fixture.h"

#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/tables/field_def.h"

namespace {

class StructureOnServer : public StoredTypesOnServer {
 protected:
  void SetUp() override {
    StoredTypesOnServer::SetUp();
    FSavedDescription = std::move(VardokMeasurementDescription);
  }
  void TearDown() override {
    StoredTypesOnServer::TearDown();
    VardokMeasurementDescription = std::move(FSavedDescription);
  }

  TVClass_TableStructure* Structure(const QString& ADescriptor) const {
    return static_cast<TVClass_TableStructure*>(FSystem->FindDefinitionsCoreStructure(ADescriptor));
  }
  TVClass_FieldDef* SystemField(const QString& ATable, const QString& AField) const {
    return Structure(ATable)->FieldDefs()->FindFieldDef(AField);
  }

  // A database with the whole open sequence behind it and the type BOR registered.
  TVClass_Database* OpenWithBOR() {
    TVClass_Database* db = OpenFull();
    db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"));
    return db;
  }
  QString Value(TVClass_Database* db, const QString& sql) {
    return db->VDODatabase()->VDO_FDC_ExecuteScalar(sql).toString().trimmed();
  }

  // The column as the database has it: its length, -1 when it is missing.
  static qint32 ColumnLength(TVClass_Database* db, const QString& table, const QString& field) {
    TVDO_DF_DDLCommand check;
    check.DDLAction = tddl_Check;
    check.TableName = table;
    check.CommandOptions = TCheckTableOptions{ctopt_ExpandStructure, ctopt_AllowAlternateOrder, ctopt_RaiseException};
    DBT_RunDDLCommand(*db->VDODatabase(), check);
    const TVDO_DF_FldEntry* e = check.TabDef.FindField(field);
    return e ? e->FldLen : -1;
  }

  // Whether a column change of the table reached the log.
  bool AlteredInLog(const QString& table) const {
    const QString schema = FSchema.isEmpty() ? QString() : FSchema + u'.';
    for (const QString& entry : Log.Lines)
      if (entry.contains(QStringLiteral("ALTERTABLE:") + schema + table)) return true;
    return false;
  }

  void InsertHead(TVClass_Database* db, qint32 ALocID, const QString& ARemark) {
    Exec(db, QStringLiteral("INSERT INTO ") + Table(db, QStringLiteral("VARDOK_LOC_BORHEAD")) +
                 QStringLiteral(" (PRJ_ID, LOCID, REMARK) VALUES ('AB12CD', %1, %2)")
                     .arg(ALocID)
                     .arg(ARemark.isNull() ? QStringLiteral("NULL") : u'\'' + ARemark + u'\''));
  }

  std::unique_ptr<TVClass_MeasurementDescription> FSavedDescription;
};

TEST_F(StructureOnServer, WideningAltersTheDefaultAndHistoryTablesAndNewColumnsAndTablesArrive) {
  TVClass_Database* db = OpenWithBOR();
  InsertHead(db, 1, QStringLiteral("kept"));
  // A column the system adds exists already in the default table: it is not added again.
  Exec(db, QStringLiteral("ALTER TABLE ") + Table(db, QStringLiteral("VARDOK_DEF_BORHEAD")) +
               QStringLiteral(" ADD NEWCOL VARCHAR(12)"));

  // The system's type grows: a wider text column, a new column, a new table. (Up to 63
  // characters a column reads back as text on servers with four-byte characters.)
  SystemField(QStringLiteral("BORHEAD"), QStringLiteral("REMARK"))->SetField_Len(60);
  Structure(QStringLiteral("BORHEAD"))->FieldDefs()->AddField(QStringLiteral("NEWCOL"), QStringLiteral("C"), 12, 0);
  Structure(QStringLiteral("BORHEAD"))->FieldDefs()->RenumberFieldCnt();
  object_test::AddStructure(FSystem.get(), QStringLiteral("BORHEAD3"), QStringLiteral("LOCHEAD"), 1, 0,
                            QStringLiteral("BOR"), {QStringLiteral("NOTE:C:30:0")})
      ->FieldDefs()
      ->RenumberFieldCnt();
  FSystem->FindObjectType(QStringLiteral("BOR"))->CoreTableNames()->AddString(QStringLiteral("BORHEAD3"));

  Log.Lines.clear();
  db->STRUCTURE_DoUpdate(QStringLiteral("BOR"));

  for (const char* t : {"VARDOK_LOC_BORHEAD", "VARDOK_DEF_BORHEAD", "VARDOK_HIS_BORHEAD"}) {
    EXPECT_TRUE(AlteredInLog(QLatin1String(t))) << t;
    EXPECT_TRUE(db->VDODatabase()->VDO_FieldExists(QLatin1String(t), QStringLiteral("NEWCOL"))) << t;
    EXPECT_EQ(ColumnLength(db, QLatin1String(t), QStringLiteral("REMARK")), 60) << t;
  }
  EXPECT_EQ(Value(db, QStringLiteral("SELECT REMARK FROM ") + Table(db, QStringLiteral("VARDOK_LOC_BORHEAD"))),
            QStringLiteral("kept"));
  // The system rows describe the new structure.
  EXPECT_EQ(Value(db, QStringLiteral("SELECT FIELD_LEN FROM ") + Table(db, QStringLiteral("VARDOK_SYS_LOCSTRS")) +
                          QStringLiteral(" WHERE TAB_DESC = 'BORHEAD' AND FIELD_NAME = 'REMARK'")),
            QStringLiteral("60"));
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCSTRS"), QStringLiteral("TAB_DESC = 'BORHEAD' AND FIELD_NAME = 'NEWCOL'")), 1);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCTABS"), QStringLiteral("GEN_DESC = 'BOR' AND TAB_DESC = 'BORHEAD3'")), 1);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCTABTY"), QStringLiteral("TAB_DESC = 'BORHEAD3'")), 1);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCSTRS"), QStringLiteral("TAB_DESC = 'BORHEAD3'")), 1 + Structure(QStringLiteral("BORHEAD3"))->FieldDefs()->Count());
  // The database's definitions are those of the rows, and the new table exists.
  const auto* head = static_cast<TVClass_TableStructure*>(
      db->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("BORHEAD")));
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->FieldDefs()->FindFieldDef(QStringLiteral("REMARK"))->Field_Len(), 60);
  EXPECT_NE(head->FieldDefs()->FindFieldDef(QStringLiteral("NEWCOL")), nullptr);
  EXPECT_TRUE(db->VDODatabase()->VDO_TableExists(QStringLiteral("VARDOK_LOC_BORHEAD3")));
  EXPECT_TRUE(db->ObjectTypeDefinitions()->FindObjectType(QStringLiteral("BOR"))->CoreTableNames()->Strings().contains(
      QStringLiteral("BORHEAD3")));

  // A second run finds nothing to change in the columns.
  Log.Lines.clear();
  db->STRUCTURE_DoUpdate(QStringLiteral("BOR"));
  EXPECT_FALSE(AlteredInLog(QStringLiteral("VARDOK_DEF_BORHEAD")));
  EXPECT_FALSE(AlteredInLog(QStringLiteral("VARDOK_LOC_BORHEAD")));
}

TEST_F(StructureOnServer, ATypeChangeOfAFilledColumnGives10503BeforeAnythingIsAltered) {
  TVClass_Database* db = OpenWithBOR();
  InsertHead(db, 1, QStringLiteral("12"));
  // SHORTNAME comes first and could be widened; REMARK would turn from text to a number.
  SystemField(QStringLiteral("BORHEAD"), QStringLiteral("SHORTNAME"))->SetField_Len(40);
  TVClass_FieldDef* remark = SystemField(QStringLiteral("BORHEAD"), QStringLiteral("REMARK"));
  remark->SetField_Type(QStringLiteral("N"));
  remark->SetField_Len(5);
  remark->SetField_Dec(0);
  const QString storedLen = QStringLiteral("SELECT FIELD_LEN FROM ") + Table(db, QStringLiteral("VARDOK_SYS_LOCSTRS")) +
                            QStringLiteral(" WHERE TAB_DESC = 'BORHEAD' AND FIELD_NAME = 'SHORTNAME'");

  Log.Lines.clear();
  try {
    db->STRUCTURE_DoUpdate(QStringLiteral("BOR"));
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 10503);
    EXPECT_TRUE(e.Message().contains(GetMsgTextFmt(10503, {QStringLiteral("BORHEAD.REMARK")}))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(GetMsgText(8645))) << e.Message().toStdString();
  }
  // Nothing was altered, no row rewritten.
  EXPECT_FALSE(AlteredInLog(QString()));
  EXPECT_EQ(Value(db, storedLen), QStringLiteral("20"));
  EXPECT_EQ(ColumnLength(db, QStringLiteral("VARDOK_LOC_BORHEAD"), QStringLiteral("SHORTNAME")), 20);

  // With the column empty the same change is carried out, in every table of the structure.
  Exec(db, QStringLiteral("UPDATE ") + Table(db, QStringLiteral("VARDOK_LOC_BORHEAD")) + QStringLiteral(" SET REMARK = NULL"));
  if (kServer == QLatin1String("firebird")) {
    // Firebird turns no text column into a number; the table's change is taken back whole.
    EXPECT_THROW(db->STRUCTURE_DoUpdate(QStringLiteral("BOR")), EVardokError);
    EXPECT_EQ(Value(db, storedLen), QStringLiteral("20"));
    EXPECT_EQ(ColumnLength(db, QStringLiteral("VARDOK_LOC_BORHEAD"), QStringLiteral("SHORTNAME")), 20);
    EXPECT_EQ(ColumnLength(db, QStringLiteral("VARDOK_DEF_BORHEAD"), QStringLiteral("SHORTNAME")), 20);
    return;
  }
  db->STRUCTURE_DoUpdate(QStringLiteral("BOR"));
  EXPECT_EQ(Value(db, storedLen), QStringLiteral("40"));
  for (const char* t : {"VARDOK_LOC_BORHEAD", "VARDOK_DEF_BORHEAD", "VARDOK_HIS_BORHEAD"})
    EXPECT_TRUE(AlteredInLog(QLatin1String(t))) << t;
  EXPECT_EQ(Value(db, QStringLiteral("SELECT FIELD_TYPE FROM ") + Table(db, QStringLiteral("VARDOK_SYS_LOCSTRS")) +
                          QStringLiteral(" WHERE TAB_DESC = 'BORHEAD' AND FIELD_NAME = 'REMARK'")),
            QStringLiteral("N"));
  InsertHead(db, 2, QString());
  Exec(db, QStringLiteral("UPDATE ") + Table(db, QStringLiteral("VARDOK_LOC_BORHEAD")) + QStringLiteral(" SET REMARK = 42 WHERE LOCID = 2"));
  EXPECT_EQ(Value(db, QStringLiteral("SELECT REMARK FROM ") + Table(db, QStringLiteral("VARDOK_LOC_BORHEAD")) +
                          QStringLiteral(" WHERE LOCID = 2")),
            QStringLiteral("42"));
}

TEST_F(StructureOnServer, TheUpdateOfAnUnknownTypeOnlyRaisesTheVersion) {
  TVClass_Database* db = OpenWithBOR();
  const QString version = QStringLiteral("SELECT INFO_VAL FROM ") + Table(db, QStringLiteral("VARDOK_SYS_SYSINFO")) +
                          QStringLiteral(" WHERE INFO_TYPE = 1");
  Exec(db, QStringLiteral("UPDATE ") + Table(db, QStringLiteral("VARDOK_SYS_SYSINFO")) +
               QStringLiteral(" SET INFO_VAL = '3' WHERE INFO_TYPE = 1"));
  db->SYSINFO_Read();
  Log.Lines.clear();
  db->STRUCTURE_DoUpdate(QString());
  EXPECT_EQ(Value(db, version), QStringLiteral("3"));
  db->STRUCTURE_DoUpdate(QStringLiteral("NOPE"));
  EXPECT_EQ(Value(db, version), QStringLiteral("9"));
  EXPECT_FALSE(AlteredInLog(QString()));
}

TEST_F(StructureOnServer, TheEffortCountsDataSequencesLargeTablesAndSystemDataTypes) {
  // The database's data-sequence register is no main table yet; the system's is.
  Structure(QStringLiteral("BORSNDEG"))->Description()->SetTab_Opt(0);
  TVClass_Database* db = OpenWithBOR();
  Structure(QStringLiteral("BORSNDEG"))->Description()->SetTab_Opt(1);
  // Data sequences of two objects.
  for (qint32 loc : {1, 1, 2})
    Exec(db, QStringLiteral("INSERT INTO ") + Table(db, QStringLiteral("VARDOK_LOC_BORSNDAT")) +
                 QStringLiteral(" (PRJ_ID, LOCID) VALUES ('AB12CD', %1)").arg(loc));
  FSystem->FindObjectType(QStringLiteral("BOR"))->SystemDataTypes()->AddString(QStringLiteral("R01"));

  TAfterDBObjectTypeUpdateActions actions = 0;
  EXPECT_EQ(db->STRUCTURE_CheckEffort(QStringLiteral("BOR"), false, actions), 2 * 2 + 1);
  EXPECT_TRUE(actions & (1u << aou_sndblob));

  // A new field with a default counts a thousandth of the rows of a table of more than ten.
  Structure(QStringLiteral("BORSNDEG"))->Description()->SetTab_Opt(0);
  Structure(QStringLiteral("BORHEAD"))->FieldDefs()->AddField(QStringLiteral("NEWDEF"), QStringLiteral("C"), 10, 0)->SetField_Def(QStringLiteral("x"));
  Structure(QStringLiteral("BORHEAD"))->FieldDefs()->RenumberFieldCnt();
  for (qint32 loc = 1; loc <= 11; ++loc) InsertHead(db, loc, QString());
  actions = 0;
  EXPECT_EQ(db->STRUCTURE_CheckEffort(QStringLiteral("BOR"), false, actions), 1);
  EXPECT_EQ(actions, 0);
  db->VDODatabase()->VDO_BeginTransaction();
  for (qint32 loc = 12; loc <= 2000; ++loc) InsertHead(db, loc, QString());
  db->VDODatabase()->VDO_CommitTransaction();
  EXPECT_EQ(db->STRUCTURE_CheckEffort(QStringLiteral("BOR"), false, actions), 2 + 1);
}

// A system description with the root data type R01 (VALA, TXT) and, when asked, a new
// parameter VALC and its sub-type S01 (VALS).
std::unique_ptr<TVClass_MeasurementDescription> SystemDescription(qint32 ATextLength, bool AWithNewParts) {
  auto desc = BORMeasurementDescription();
  QStringList params{"VALA:N:10:2:1", QStringLiteral("TXT:C:%1:0:2").arg(ATextLength)};
  if (AWithNewParts) params.append("VALC:N:10:2:7");
  TVClass_MeasurementDataType* root = AddTestDataType(desc->DataTypes(), QStringLiteral("R01"), params);
  if (AWithNewParts)
    AddTestDataType(AddSubTypeGroup(root, QStringLiteral("{5C2B1F0E-0000-4000-8000-000000000002}")),
                    QStringLiteral("S01"), {"VALS:N:10:2:5"});
  return desc;
}

TEST_F(StructureOnServer, SystemDataTypesAreTakenOverWithGrownAndNewParameters) {
  FSystem->FindObjectType(QStringLiteral("BOR"))->SystemDataTypes()->AddString(QStringLiteral("R01"));
  VardokMeasurementDescription = SystemDescription(10, false);
  TVClass_Database* db = OpenWithBOR();
  ASSERT_NE(db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(QStringLiteral("R01")), nullptr);
  ASSERT_TRUE(db->VDODatabase()->VDO_TableExists(QStringLiteral("VARDOK_MES_R01TAB01")));
  const quint32 txtID = db->MeasurementDescription()
                            ->DATATYPE_ROOT_FindDataType(QStringLiteral("R01"))
                            ->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("TXT"))
                            ->Param_ID();

  // The system's R01 has a wider text, a new parameter and a new sub-type.
  VardokMeasurementDescription = SystemDescription(30, true);
  Log.Lines.clear();
  db->OBJECTTYPE_UpdateSystemDataTypes(*FSystem->FindObjectType(QStringLiteral("BOR")));

  EXPECT_TRUE(db->VDODatabase()->VDO_TableExists(QStringLiteral("VARDOK_MES_S01TAB01")));
  EXPECT_TRUE(db->VDODatabase()->VDO_FieldExists(QStringLiteral("VARDOK_MES_R01TAB01"), QStringLiteral("VALC")));
  EXPECT_TRUE(AlteredInLog(QStringLiteral("VARDOK_MES_R01TAB01")));
  EXPECT_EQ(ColumnLength(db, QStringLiteral("VARDOK_MES_R01TAB01"), QStringLiteral("TXT")), 30);
  const TVClass_MeasurementDataType* r01 = db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(QStringLiteral("R01"));
  ASSERT_NE(r01, nullptr);
  ASSERT_NE(r01->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("TXT")), nullptr);
  EXPECT_EQ(r01->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("TXT"))->Field_Len(), 30);
  EXPECT_EQ(r01->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("TXT"))->Param_ID(), txtID);
  // The new parameter gets the next id of the database, not the system's.
  const TVClass_FieldDef* valc = r01->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("VALC"));
  ASSERT_NE(valc, nullptr);
  const TVClass_MeasurementDataType* s01 = db->MeasurementDescription()->DATATYPE_COMPLEX_FindDataType(QStringLiteral("S01"));
  ASSERT_NE(s01, nullptr);
  EXPECT_EQ(valc->Param_ID(), s01->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("VALS"))->Param_ID() + 1);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_MESSTRS"),
                  QStringLiteral("TAB_DESC = 'R01%1' AND FIELD_NAME = 'VALC'").arg(valc->Param_ID(), 5, 10, QLatin1Char('0'))),
            1);
  EXPECT_EQ(Value(db, QStringLiteral("SELECT FIELD_LEN FROM ") + Table(db, QStringLiteral("VARDOK_SYS_MESSTRS")) +
                          QStringLiteral(" WHERE FIELD_NAME = 'TXT'")),
            QStringLiteral("30"));
  // Read back from the rows, the data type is the same.
  db->MEASUREMENTS_LoadSystemData();
  r01 = db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(QStringLiteral("R01"));
  ASSERT_NE(r01, nullptr);
  EXPECT_EQ(r01->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("TXT"))->Field_Len(), 30);
  QStringList complex;
  r01->INFO_COMPLEX_GetDescriptors(complex, true);
  EXPECT_EQ(complex, (QStringList{"R01", "S01"}));

  // Nothing new: no column changes again.
  Log.Lines.clear();
  db->OBJECTTYPE_UpdateSystemDataTypes(*FSystem->FindObjectType(QStringLiteral("BOR")));
  EXPECT_FALSE(AlteredInLog(QStringLiteral("VARDOK_MES_R01TAB01")));

  // S01 is a sub-type in the database: listed as a root of its own it cannot be taken over.
  FSystem->FindObjectType(QStringLiteral("BOR"))->SystemDataTypes()->AddString(QStringLiteral("S01"));
  try {
    db->OBJECTTYPE_UpdateSystemDataTypes(*FSystem->FindObjectType(QStringLiteral("BOR")));
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(HasMessage(e, 10483, {QStringLiteral("S01,")})) << e.Message().toStdString();
  }
}

}  // namespace
