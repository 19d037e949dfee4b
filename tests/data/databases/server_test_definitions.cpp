// The definitions a database carries of its own: object types registered with their
// system rows and tables, measurement data types added and removed with their tables
// and rows, the registry condition of measurement records, and duplicated data-sequence
// rows found at open and repaired. Runs on SQLite and the three test servers.

#include "database_server_fixture.h"

#include "core/ui_bridge.h"
#include "data/databases/prj_def_items.h"
#include "data/objects/object_fixture.h"
#include "data/queries/query.h"
#include "model/measurements/measurement_description.h"
#include "model/measurements/measurement_parameter_groups.h"
#include "model/tables/field_def.h"

namespace {

class DefinitionsOnServer : public DatabaseOnServer {
 protected:
  void SetUp() override {
    DatabaseOnServer::SetUp();
    FSystem = object_test::MakeDefinitions();
    // Stored descriptors have at most eight characters; fields count from 1.
    for (const char* name : {"BORSNDREG", "BORSNDDAT"}) {
      const QString from = QLatin1String(name), to = from.left(6) + from.right(2);
      static_cast<TVClass_TableStructure*>(FSystem->FindDefinitionsCoreStructure(from))->Description()->SetTab_Desc(to);
      FSystem->FindObjectType(QStringLiteral("BOR"))->ReplaceCoreTableDescriptor(from, to);
    }
    for (qint32 i = 0; i < FSystem->CoreStructureCount(); ++i)
      static_cast<TVClass_TableStructure*>(FSystem->CoreStructureAt(i))->FieldDefs()->RenumberFieldCnt();
    FSavedSystem = GlobalObjectTypeDefinitions();
    SetGlobalObjectTypeDefinitions(FSystem.get());
    CreateVardokDictionaryRegistration(FDir.path());
  }
  void TearDown() override {
    VardokUIBridge().UIOnShowDBDataSequenceError = nullptr;
    DatabaseOnServer::TearDown();
    FreeVardokDictionaryRegistration();
    SetGlobalObjectTypeDefinitions(FSavedSystem);
  }

  // A database that went through the whole open sequence (the first open of an empty
  // database only creates the system tables).
  TVClass_Database* OpenFull() {
    TVClass_Database* db = Open();
    db->VardokClose();
    return Open();
  }

  qint64 Count(TVClass_Database* db, const QString& table, const QString& where = QString()) {
    return db->VDODatabase()
        ->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM ") + Table(db, table) +
                                (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
        .toLongLong();
  }

  bool Exists(TVClass_Database* db, const QString& table) { return db->VDODatabase()->VDO_TableExists(table); }

  bool LoggedDDL() const {
    for (const QString& entry : Log.Lines)
      if (entry.contains(QLatin1String("CHECKTABLE")) || entry.contains(QLatin1String("CREATETABLE")) ||
          entry.contains(QLatin1String("CREATE TABLE")))
        return true;
    return false;
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> FSystem;
  TVClass_ObjectTypeDefinitions* FSavedSystem = nullptr;
};

// One structure's stored form, for comparing definitions.
QStringList StructureText(const TVClass_TableStructure* s) {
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

QStringList TypeText(const TVClass_ObjectTypeDefinitions& defs, const QString& type) {
  QStringList lines;
  const TVClass_ObjectType* t = defs.FindObjectType(type);
  if (!t) return {QStringLiteral("missing ") + type};
  lines << t->Descriptor() + u' ' + QString::number(t->Options()) + u' ' + t->CoreTableNames()->Strings().join(u',');
  for (TV_Vardok* item : defs.ObjectTypeCoreStructures(type)) lines << StructureText(static_cast<TVClass_TableStructure*>(item));
  return lines;
}

TEST_F(DefinitionsOnServer, AnObjectTypeIsRegisteredWithItsRowsAndTablesAndReadBackEqual) {
  TVClass_Database* db = OpenFull();
  ASSERT_NE(db, nullptr);
  db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"));

  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCTYPES")), 1);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCTABS"), QStringLiteral("GEN_DESC = 'BOR'")), 7);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCTABTY")), 7);
  // Every field of every structure, with the project id in front.
  qint64 fields = 0;
  for (TV_Vardok* s : FSystem->ObjectTypeCoreStructures(QStringLiteral("BOR")))
    fields += static_cast<TVClass_TableStructure*>(s)->FieldDefs()->Count() + 1;
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCSTRS")), fields);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCSTRS"), QStringLiteral("TAB_DESC = 'BORHEAD' AND FIELD_NAME = 'PRJ_ID'")), 1);
  for (const char* t : {"VARDOK_LOC_BORHEAD", "VARDOK_LOC_BORHEAD2", "VARDOK_LOC_BORLAYER", "VARDOK_LOC_BORSNDEG",
                        "VARDOK_DEF_BORHEAD", "VARDOK_HIS_BORHEAD"})
    EXPECT_TRUE(Exists(db, QLatin1String(t))) << t;
  EXPECT_TRUE(db->VDODatabase()->VDO_FieldExists(QStringLiteral("VARDOK_LOC_BORHEAD"), QStringLiteral("PRJ_ID")));
  const auto* head = static_cast<TVClass_TableStructure*>(
      db->ObjectTypeDefinitions()->FindDefinitionsCoreStructure(QStringLiteral("BORHEAD")));
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(head->StructurePhysicalChecked);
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
  SetGlobalObjectTypeDefinitions(nullptr);
  db = Open();
  SetGlobalObjectTypeDefinitions(FSystem.get());
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(TypeText(*db->ObjectTypeDefinitions(), QStringLiteral("BOR")), TypeText(*FSystem, QStringLiteral("BOR")));
  // A registered type is not written again.
  EXPECT_FALSE(db->OBJECTTYPE_Register(QStringLiteral("BOR"), nullptr, 0, {}, {}));
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCTYPES")), 1);
}

TEST_F(DefinitionsOnServer, RegistrationErrorsAreWrapped) {
  TVClass_Database* db = OpenFull();
  // The type must be in the system tables already.
  try {
    db->OBJECTTYPE_Register(QStringLiteral("ABC"), nullptr, 1u << otrop_MustExist, {}, {});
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
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_LOCTYPES")), 0);
}

TEST_F(DefinitionsOnServer, ALOCTABSRowWithoutItsTypeFailsTheOpen) {
  TVClass_Database* db = OpenFull();
  db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("ABC"));
  Exec(db, QStringLiteral("INSERT INTO ") + Table(db, QStringLiteral("VARDOK_SYS_LOCTABS")) +
               QStringLiteral(" (GEN_DESC, TAB_DESC) VALUES ('XYZ', 'ABCHEAD')"));
  db->VardokClose();
  try {
    Open();
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(HasMessage(e, 1907)) << e.Message().toStdString();
    EXPECT_TRUE(HasMessage(e, 1905, {QStringLiteral("LOCTABS"), QStringLiteral("LOCTYPES")})) << e.Message().toStdString();
  }
  EXPECT_FALSE(db->VDODatabase()->IsOpen());
  EXPECT_TRUE(Databases->OpenLockIsFree());
}

// A system description with the root data type R01 whose group holds S01 and S02.
std::unique_ptr<TVClass_MeasurementDescription> ComplexDescription() {
  auto desc = TVClass_MeasurementDescription::CreateRoot();
  auto* inv = desc->InvTypes()->AddClassToCollection<TVClass_MeasurementInvType>();
  inv->SetDescriptor(QStringLiteral("BOR"));
  inv->SetOptions(1);
  inv->DataTypes()->AddString(QStringLiteral("R01"));
  quint32 id = 0;
  auto add = [&](TVClass_MeasurementDataTypes* list, const QString& d) {
    auto* dt = list->AddClassToCollection<TVClass_MeasurementDataType>();
    dt->SetDescriptor(d);
    dt->DisplayName_LocalizeStrings()->SetupNew(d + QStringLiteral(" values"));
    auto* g = dt->MeasurementParameterGroups()->AddClassToCollection<TVClass_MeasurementParameterGroup>();
    g->SetDescriptor(QStringLiteral("G01"));
    g->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Group"));
    for (const char* name : {"VALA", "VALB"}) {
      TVClass_FieldDef* f = g->ParamDefs()->AddField(QLatin1String(name), QStringLiteral("N"), 10, 2);
      f->SetField_Grp(QStringLiteral("G01"));
      f->SetParam_ID(++id);
    }
    return dt;
  };
  TVClass_MeasurementDataType* root = add(desc->DataTypes(), QStringLiteral("R01"));
  auto* group = root->MeasurementDataTypeGroups()->AddClassToCollection<TVClass_MeasurementDataTypeGroup>();
  group->SetGUID(QStringLiteral("{5C2B1F0E-0000-4000-8000-000000000001}"));
  group->SetName(QStringLiteral("Parts"));
  add(group->MeasurementDataTypes(), QStringLiteral("S01"));
  add(group->MeasurementDataTypes(), QStringLiteral("S02"));
  return desc;
}

TEST_F(DefinitionsOnServer, AComplexDataTypeIsAddedWholeOrNotAtAll) {
  TVClass_Database* db = OpenFull();
  auto system = ComplexDescription();
  const TVClass_MeasurementDataType* root = system->DATATYPE_ROOT_FindDataType(QStringLiteral("R01"));
  const QStringList tables{"VARDOK_MES_R01TAB01", "VARDOK_MES_R01TAB02", "VARDOK_MES_S01TAB01",
                           "VARDOK_MES_S01TAB02", "VARDOK_MES_S02TAB01", "VARDOK_MES_S02TAB02"};
  auto nothingLeft = [&](const QString& AForeign) {
    for (const QString& t : tables)
      if (t != AForeign) EXPECT_FALSE(Exists(db, t)) << t.toStdString();
    for (const char* t : {"VARDOK_SYS_DATTYPES", "VARDOK_SYS_STFGRP", "VARDOK_SYS_MESSTRS", "VARDOK_SYS_INVTABS"})
      EXPECT_EQ(Count(db, QLatin1String(t)), 0) << t;
    if (Exists(db, QStringLiteral("VARDOK_SYS_DATRELAT"))) EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_DATRELAT")), 0);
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
    EXPECT_TRUE(HasMessage(e, 7350, {QStringLiteral("S02 values")})) << e.Message().toStdString();
  }
  nothingLeft(QStringLiteral("VARDOK_MES_S02TAB02"));
  EXPECT_TRUE(Exists(db, QStringLiteral("VARDOK_MES_S02TAB02")));
  Exec(db, QStringLiteral("DROP TABLE ") + Table(db, QStringLiteral("VARDOK_MES_S02TAB02")));

  // Then it goes in: two tables per data type, rows of all three, one relation tree.
  ASSERT_TRUE(db->MEASUREMENTS_ROOT_AddDataType(*root, 0, nullptr, nullptr));
  for (const QString& t : tables) EXPECT_TRUE(Exists(db, t)) << t.toStdString();
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_DATTYPES")), 3);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_MESSTRS")), 6);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_DATRELAT")), 4);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_DATRELAT"), QStringLiteral("RELAT_TYP = 3")), 2);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_INVTABS"), QStringLiteral("INV_TYPE = 'BOR' AND DAT_TYPE = 'R01'")), 1);

  // Read back, the complex is whole again.
  db->MEASUREMENTS_LoadSystemData();
  TVClass_MeasurementDataType* loaded = db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(QStringLiteral("R01"));
  ASSERT_NE(loaded, nullptr);
  QStringList complex;
  loaded->INFO_COMPLEX_GetDescriptors(complex, true);
  EXPECT_EQ(complex, (QStringList{"R01", "S01", "S02"}));
  EXPECT_EQ(db->MeasurementDescription()->DATATYPE_ROOT_FindDataType(QStringLiteral("S01")), nullptr);
  ASSERT_NE(loaded->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("VALB")), nullptr);
  EXPECT_EQ(loaded->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("VALB"))->Field_Len(), 10);

  // Removing it takes its tables and rows away.
  db->MEASUREMENTS_DeleteDataType(loaded);
  nothingLeft(QString());
}

TEST_F(DefinitionsOnServer, AParameterIdAbove99999IsRefused) {
  TVClass_Database* db = OpenFull();
  auto system = ComplexDescription();
  TVClass_MeasurementDataType* s01 = system->DATATYPE_COMPLEX_FindDataType(QStringLiteral("S01"));
  s01->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("VALA"))->SetParam_ID(100000);
  EXPECT_ANY_THROW(db->MEASUREMENTS_MESSTRS(tecmd_insert, *s01));
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_MESSTRS")), 0);
  s01->MESPARAM_DATTYPE_FindFieldDef(QStringLiteral("VALA"))->SetParam_ID(99999);
  db->MEASUREMENTS_MESSTRS(tecmd_insert, *s01);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_MESSTRS"), QStringLiteral("TAB_DESC = 'S0199999'")), 1);
}

TEST_F(DefinitionsOnServer, TheRegistryConditionQuotesOrChecksItsIds) {
  TVClass_Database* db = OpenFull();
  const QString joker = db->VDODatabase()->VDO_SingleJoker(16);
  const QString multi = db->VDODatabase()->MultiJoker();
  struct TCase {
    QStringList Ids;
    TMESLoadOptions Options;
    QString Expected;
  };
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

TEST_F(DefinitionsOnServer, DuplicatedDataSequenceRowsFailTheOpenAndAreRepaired) {
  TVClass_Database* db = OpenFull();
  db->OBJECT_PrepareLinkedObjectTypes(QStringLiteral("BOR"));
  TVDOBASDatabase* gw = db->VDODatabase();
  const QString reg = Table(db, QStringLiteral("VARDOK_LOC_BORSNDEG"));
  // Three rows of sequence 4 of object AB12CD/7: the second holds the longest data,
  // only the third a name; sequence 5 is single.
  const std::vector<std::tuple<qint32, qint32, QString, QByteArray>> rows{
      {1, 4, QString(), QByteArray("short")},
      {2, 4, QString(), QByteArray("the longest content")},
      {3, 4, QStringLiteral("Sounding"), QByteArray("mid size")},
      {4, 5, QStringLiteral("Other"), QByteArray("x")}};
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
  VardokUIBridge().UIOnShowDBDataSequenceError = nullptr;
  db = Open();
  ASSERT_NE(db, nullptr);
  gw = db->VDODatabase();
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_LOC_BORSNDEG")), 2);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_LOC_BORSNDEG"), QStringLiteral("SNDID = 4 AND RECID = 4 AND SNDNAME = 'Sounding'")), 1);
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

TEST_F(DefinitionsOnServer, StoredDefinitionsGetIdsNamesAndTheirQueriesBack) {
  // The stored query class is made by its id: its library must be linked in.
  ASSERT_NE(TVClass_VQQuery::CreateRoot(), nullptr);
  ASSERT_NE(FindBuiltVardokClass(QStringLiteral("TVClass_VQQuery")), nullptr);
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
  TVClass_PrjDefItem* own = db->QUERY_AddQuery(0, 0, QStringLiteral("Mine's"), QStringLiteral("AB12CD"), *project);
  EXPECT_EQ(own->Obj_Ident(), 3);
  EXPECT_EQ(Count(db, QStringLiteral("VARDOK_SYS_PRJDEFS"), QStringLiteral("PRJ_ID = 'AB12CD'")), 1);

  // Reopened, the database's definitions come back with their query objects.
  db->VardokClose();
  db = Open();
  ASSERT_EQ(db->DatabaseQueries()->Count(), 2);
  for (qint32 i = 0; i < 2; ++i) ASSERT_NE(db->DatabaseQueries()->Item(i)->Obj_Data(), nullptr);
  TVClass_PrjDefItem* loaded = db->DatabaseQueries()->GetDefObjByIdent(2, QString());
  ASSERT_NE(loaded, nullptr);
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
