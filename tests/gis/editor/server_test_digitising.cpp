// The digitising session and wizard on a real database: the same suite runs on SQLite
// and on the PostgreSQL test server (the kind in VARDOK_TEST_SERVER). Object types and
// projects are made through their own operations, objects through the session and
// read back through the object service.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "framework/config/vardok_config.h"
#include "core/messages.h"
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
#include "gis/editor/assistent.h"
#include "gis/editor/geometry_editor_session.h"
#include "gis/editor/vore_assistent_steps.h"
#include "gis/kernel/gis_layer_vector.h"
#include "gis/kernel/gis_viewer.h"
#include "gis/maps/vore_layer_vector.h"
#include "gis/maps/vore_layers.h"
#include "gis/maps/vore_map.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"

// Runs the digitising session and the step wizard against a real server database and checks what
// reaches its tables. The base fixture builds two object types, opens a data pool and creates a
// project; its tests drive the serializer directly, where PrepareGeneralData creates the object
// and SaveFinal writes the geometry. The derived fixture adds a viewer, a map with a parcel layer
// and a wizard, and sends mouse events and step changes through them. Stored values are read back
// through a newly loaded object, not from the one the serializer holds. Registry file name, type
// definitions and configuration are process-wide, so they are set up before a test and handed back
// after it.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Evaluated during static initialisation, so the kind of server is fixed before the first test
// starts and stays the same for the whole run.
const QString kServer = VardokTestServer();
const QString kPrj = QStringLiteral("AB12CD");
const QString kType = QStringLiteral("ARE");

class Digitising : public ::testing::Test {
 protected:
  // The order matters: the definitions must be in place before the pool is opened and the project
  // and object types are prepared on it. A failed ASSERT leaves this method early; gtest then
  // skips the test body but still calls TearDown.
  void SetUp() override {
    object_test::InitRegistry();
    ASSERT_TRUE(FDir.isValid());
    FSavedRegistry = UserRegistryFileName();
    SetUserRegistryFileName(FDir.filePath(QStringLiteral("user.reg")));
    Defs = object_test::MakeDefinitions();
    // The tests reach these fields by different ways: SHORTNAME through a replace list or a
    // mapping, EPSG through the map's code, REMARK as a value typed on the last page.
    object_test::AddStructure(Defs.get(), "AREHEAD", "LOCHEAD", 1, 1u << 0, "ARE",
                              {"SHORTNAME:C:20:0", "REMARK:C:40:0", "EPSG:N:5:0", "VARDOKGUID:C:38:0"});
    object_test::AddStructure(Defs.get(), "AREGEOM", "LOCHEAD", 34, 1u << 0, "ARE", {"GEOWKT:M:0:0"});
    object_test::AddType(Defs.get(), kType, {"AREHEAD", "AREGEOM"});
    // A type whose geometry table may hold any number of records.
    object_test::AddStructure(Defs.get(), "ARMHEAD", "LOCHEAD", 1, 1u << 0, "ARM", {"SHORTNAME:C:20:0"});
    object_test::AddStructure(Defs.get(), "ARMGEOM", "LOCHEADN", 34, 0, "ARM", {"GEOWKT:M:0:0"});
    object_test::AddType(Defs.get(), QStringLiteral("ARM"), {"ARMHEAD", "ARMGEOM"});
    // The global gets a bare pointer while the fixture keeps ownership in Defs. TearDown therefore
    // has to put the previous pointer back before Defs is destroyed.
    FSavedDefinitions = GlobalObjectTypeDefinitions();
    SetGlobalObjectTypeDefinitions(Defs.get());
    CreateVardokConfig(FDir.path());
    Db = OpenServerDataPool(FServer, Databases);
    ASSERT_NE(Db, nullptr) << "server fixture not running";
    // CreateProject answers with an error text; an empty one means success, and comparing with
    // QString() prints the text if there is one.
    ASSERT_EQ(object_test::CreateProject(*Db, kPrj, QStringLiteral("Digitised")), QString());
    TVardokObjectDatabase(Db).OBJECT_PrepareLinkedObjectTypes(kType, 0);
    TVardokObjectDatabase(Db).OBJECT_PrepareLinkedObjectTypes(QStringLiteral("ARM"), 0);
  }

  // The pool goes before the database is dropped, since a server such as PostgreSQL refuses to
  // drop a database that still has connections. After an early exit from SetUp the pool may be
  // empty, and reset on an empty pointer does nothing.
  void TearDown() override {
    Databases.reset();
    FServer.Drop();
    FreeVardokConfig();
    SetGlobalObjectTypeDefinitions(FSavedDefinitions);
    SetUserRegistryFileName(FSavedRegistry);
  }

  // The cast is unchecked, so the descriptor has to be one that SetUp added as a table structure.
  // The result belongs to Defs.
  TVClass_TableStructure* Structure(const char* ADescriptor) const {
    return static_cast<TVClass_TableStructure*>(Defs->FindDefinitionsCoreStructure(QString::fromLatin1(ADescriptor)));
  }

  // A serializer for a new object of the type in the project.
  void Prepare(TVardokObjectSerialize& S) const {
    // The replace list is left alone; a test that needs one sets it afterwards, before
    // PrepareGeneralData. The wizard tests do not come through here, because there the steps fill
    // the serializer of the session.
    S.FDatabase = Db;
    S.FOTDescriptor = kType;
    S.FAssignedPRJID = kPrj;
    S.FGeometryTableStructure = Structure("AREGEOM");
    S.FGeneralDataTableStructure = Structure("AREHEAD");
  }

  // Tests compare this with a count taken at their start, so rows that came with the project do
  // not disturb the result.
  qint64 Objects() const {
    const QString table = Db->VDODatabase()->VDO_GetSchemaPrefixTabName(QStringLiteral("LOC_LOCREG"));
    return Db->VDODatabase()
        ->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE PRJ_ID = '") +
                                kPrj + u'\'')
        .toLongLong();
  }

  // The stored object read back through the object service.
  std::unique_ptr<TVClass_VardokObject> Stored(qint32 ALocID) const {
    // A new object is loaded on each call, so a test sees the state of the database and not values
    // that exist only in the serializer's object.
    TVardokObjectDatabase objects(Db);
    auto object = TVClass_VardokObject::Database_Create(Db);
    TVClass_DBData_Object::CreateLocal()->OBJECT_LoadData(objects, object.get(), kPrj, ALocID);
    return object;
  }
  // The marker text keeps a missing table or record apart from a record whose geometry is empty.
  // It looks at AREGEOM alone; the test for the other type has its own reader.
  static QString Geometry(TVClass_VardokObject& AObject, qint32 ARecord = 0) {
    const TVClass_Table* t = AObject.TABLES_FindTable(QStringLiteral("AREGEOM"));
    return t && ARecord < t->GetRecordCount() ? t->GetRecord(ARecord)->GetValue(t->FindFieldIndex(QStringLiteral("GEOWKT")))
                                              : QStringLiteral("<none>");
  }

  // Has to stay above FServer, whose initialiser asks it for a path: members are built in the
  // order of declaration. Destruction runs the other way, so the directory outlives the server
  // object.
  QTemporaryDir FDir;
  QString FSavedRegistry;
  TDbServerDatabase FServer{kServer, FDir.filePath(QStringLiteral("a.db"))};
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  TVClass_ObjectTypeDefinitions* FSavedDefinitions = nullptr;
  std::unique_ptr<TVClass_Databases> Databases;
  TVClass_Database* Db = nullptr;
};

TEST_F(Digitising, PreparingTwiceCreatesOneObjectWithTheReplacedGeneralData) {
  const qint64 before = Objects();
  TVardokObjectSerialize s;
  Prepare(s);
  const QStringList replaces{QStringLiteral("SHORTNAME=P-17"), QStringLiteral("EPSG=25832")};
  // The serializer holds a pointer to the list, so the list must live through both
  // PrepareGeneralData calls.
  s.FValueReplaceList = &replaces;
  s.PrepareGeneralData();
  const qint32 loc = s.FAssignedLOCID;
  EXPECT_GT(loc, 0);
  s.PrepareGeneralData();
  EXPECT_EQ(s.FAssignedLOCID, loc);
  // An unchanged id would not reveal a stray second row, so the count is checked as well.
  EXPECT_EQ(Objects(), before + 1);
  ASSERT_NE(s.GENDATA_Record(), nullptr);
  ASSERT_NE(s.VardokObject(), nullptr);
  // One replaced value is read from the object in memory and the other from the database, which
  // shows that the list reached both.
  EXPECT_EQ(s.VardokObject()->GENDATA_GetFieldContent(QStringLiteral("SHORTNAME")), QStringLiteral("P-17"));
  EXPECT_EQ(Stored(loc)->GENDATA_GetFieldContent(QStringLiteral("EPSG")), QStringLiteral("25832"));
  // One geometry record: the text is written and stored.
  s.SaveFinal(QStringLiteral("POINT(10 20)"));
  EXPECT_TRUE(s.FDataSaved);
  // The temporary object lives to the end of the full expression, so Geometry can read from it and
  // hand back its own string.
  EXPECT_EQ(Geometry(*Stored(loc)), QStringLiteral("POINT(10 20)"));
  // The owner takes a cancelled object back.
  s.RemoveObject();
  EXPECT_EQ(Objects(), before);
}

// The text cannot go into the numeric EPSG field, so saving fails after the object was created.
// The serializer must then undo its work: the row is gone, the id is back at -1 and the object
// pointer is null.
TEST_F(Digitising, AFailureAfterTheCreationRemovesTheObject) {
  const qint64 before = Objects();
  TVardokObjectSerialize s;
  Prepare(s);
  const QStringList replaces{QStringLiteral("EPSG=not a number")};
  s.FValueReplaceList = &replaces;
  try {
    s.PrepareGeneralData();
    // Without this line a call that throws nothing would go unnoticed here. ADD_FAILURE does not
    // leave the test, so the checks below still run.
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    // The general data failed to save: the object existed by then.
    EXPECT_TRUE(GetErrorText(e, true).contains(QStringLiteral("could not be saved"))) << GetErrorText(e, true).toStdString();
  }
  EXPECT_EQ(Objects(), before);
  EXPECT_EQ(s.FAssignedLOCID, -1);
  EXPECT_EQ(s.VardokObject(), nullptr);
}

TEST_F(Digitising, OnlyASingleGeometryRecordTakesTheText) {
  TVardokObjectSerialize s;
  Prepare(s);
  // Prepare has filled in the other type. Descriptor and both structures have to change together,
  // or they would name tables of different types.
  s.FOTDescriptor = QStringLiteral("ARM");
  s.FGeometryTableStructure = Structure("ARMGEOM");
  s.FGeneralDataTableStructure = Structure("ARMHEAD");
  s.PrepareGeneralData();
  ASSERT_NE(s.VardokObject(), nullptr);
  // Loads the object anew at each call, so it can be used after either save. A missing table gives
  // an empty list, which fails the comparison.
  const auto geometries = [&] {
    const auto stored = Stored(s.FAssignedLOCID);
    const TVClass_Table* t = stored->TABLES_FindTable(QStringLiteral("ARMGEOM"));
    QStringList texts;
    for (qint32 r = 0; t && r < t->GetRecordCount(); ++r)
      texts << t->GetRecord(r)->GetValue(t->FindFieldIndex(QStringLiteral("GEOWKT")));
    return texts;
  };
  // The new object's one record takes the text.
  s.SaveFinal(QStringLiteral("POINT(9 9)"));
  EXPECT_TRUE(s.FDataSaved);
  EXPECT_EQ(geometries(), QStringList({"POINT(9 9)"}));
  // With a second record neither is touched; the object is saved all the same.
  TVClass_Table* table = s.VardokObject()->TABLES_FindTable(QStringLiteral("ARMGEOM"));
  ASSERT_NE(table, nullptr);
  // The second record exists only in memory until the next SaveFinal.
  table->AppendObjectRecord()->SetValue(QStringLiteral("GEOWKT"), QStringLiteral("POINT(2 2)"));
  s.SaveFinal(QStringLiteral("POINT(5 5)"));
  // POINT(5 5) appears nowhere because two records leave no single target, while POINT(2 2) shows
  // that the save itself went through.
  EXPECT_EQ(geometries(), QStringList({"POINT(9 9)", "POINT(2 2)"}));
}

// The whole road through the four steps on a map of 200 x 150 pixels over 0..200 x
// 0..150 map units with a parcel layer whose attributes give the project and a name.
class DigitisingWizard : public Digitising {
 protected:
  void SetUp() override {
    Digitising::SetUp();
    Viewer.SetSize(200, 150);
    // Pixel size and extent match, so one pixel is one map unit and a click gives whole
    // coordinates.
    Viewer.SetVisibleExtent({0, 0, 200, 150});
    Viewer.SetEPSG(25832);
    Map->SetDatabase(Db);
    Map->SetGISView(&Viewer);
    auto* parcels = static_cast<TVClass_VORE_LayerElementarVector*>(
        Map->VORE_Layers()->AddClassToCollection(TVClass_VORE_LayerElementarVector::StaticClass()));
    parcels->GetLayerBasic()->SetLayerType(lt_GEOJSON);
    // The mappings write this layer as "parcels", so the tests also rely on layer names being
    // matched without regard to case.
    parcels->SetDisplayName(QStringLiteral("Parcels"));
    auto kernel = std::make_unique<TGIS_LayerVector>();
    kernel->AddField(QStringLiteral("PRJID"), 40);
    kernel->AddField(QStringLiteral("NAME"), 40);
    // The shapes are laid out for the clicks: (20,30) lies in the first alone, (50,50) in the
    // first and second, which overlap from 40 to 100, (180,10) in the third and (180,140) in none.
    for (const auto& [wkt, prj, name] : {std::tuple{"POLYGON((0 0,100 0,100 100,0 100,0 0))", kPrj, "Parcel 7"},
                                          std::tuple{"POLYGON((40 40,150 40,150 150,40 150,40 40))",
                                                     QStringLiteral("ZZ98YY"), "Parcel 8"},
                                          std::tuple{"POLYGON((160 0,200 0,200 30,160 30,160 0))",
                                                     QStringLiteral("' OR ''='"), "Odd"}}) {
      const qint32 shape = kernel->AddShapeFromWKT(QString::fromLatin1(wkt));
      kernel->SetFieldValue(shape, QStringLiteral("PRJID"), prj);
      kernel->SetFieldValue(shape, QStringLiteral("NAME"), QString::fromLatin1(name));
    }
    parcels->SetTatukLayer(std::move(kernel));
    // The ids are not in numeric order: object type, field mapping, geometry, general data. Step
    // casts by index without a check, so a changed order here would give wrong types there.
    for (qint32 id : {1550, 1553, 1551, 1552}) W->RegisterStep(id);
    W->EditorSession()->SetVardokMap(Map.get());
    W->FOnFinish = [this](TV_Vardok*) { Finished = true; };
  }
  template <class T>
  T* Step(qint32 AIndex) {
    return static_cast<T*>(W->AssistentSteps()->CollectionItemClass(AIndex));
  }
  // Steps 1 and 2 filled in, the geometry page shown.
  TVClass_VORE_AssistentStep_Geometrie* ToTheGeometry(const QStringList& AMapping) {
    W->Start(0);
    auto* select = Step<TVClass_VORE_AssistentStep_SelectObjectType>(0);
    // Loads the choices remembered in the registry, so it comes before the setters; called later
    // it could overwrite them.
    select->Fire_BeforeStep();
    select->SetDescriptor(kType);
    select->SetProjectAssignment(pa_FromMap);
    select->SetPRJIDFieldInMap(QStringLiteral("parcels.PRJID"));
    W->DoStep(tsd_next);
    select->Fire_AfterStep();
    Step<TVClass_VORE_AssistentStep_FieldMapping>(1)->SaveCurrentMappingToSession(AMapping);
    W->DoStep(tsd_next);
    auto* geometry = Step<TVClass_VORE_AssistentStep_Geometrie>(2);
    // The viewer has to be known before SetupComponents, which builds the geometry editor on it.
    geometry->SetParentGIS(&Viewer);
    geometry->SetupComponents();
    geometry->SetEditMode(emNew);
    return geometry;
  }
  // Takes map units. Screen rows count downwards, so y is turned over: map point (20,30) is sent
  // as pixel (20,120) and comes back as POINT(20 30). Press and release share one spot, which
  // makes it a click and not a drag.
  void Click(TVClass_VORE_AssistentStep_Geometrie* AStep, qint32 AX, qint32 AY) {
    AStep->GISMouseDown(mbLeft, ssLeft, AX, 150 - AY);
    AStep->GISMouseUp(mbLeft, 0, AX, 150 - AY);
  }

  // Destruction runs from the bottom up: the wizard goes before the map its session points to, and
  // the map before the viewer it was given.
  TEGISViewer Viewer{true};
  std::unique_ptr<TVClass_VORE_Map> Map = TVClass_VORE_Map::CreateRoot();
  std::unique_ptr<TVClass_Assistent> W = TVClass_Assistent::CreateRoot();
  bool Finished = false;
};

TEST_F(DigitisingWizard, APointOnAParcelBecomesAnObjectOfItsProject) {
  const qint64 before = Objects();
  auto* geometry = ToTheGeometry({QStringLiteral("Short name [SHORTNAME]=parcels.NAME")});
  ASSERT_EQ(W->CurrentStepIndex(), 2);
  Click(geometry, 20, 30);
  EXPECT_EQ(W->EditorSession()->FWKTString, QStringLiteral("POINT(20 30)"));
  W->DoStep(tsd_next);
  ASSERT_EQ(W->CurrentStepIndex(), 3) << geometry->Messages().join(u'|').toStdString();
  geometry->Fire_AfterStep();
  // The value pass puts the attribute in place of its name: "parcels.NAME" has become "Parcel 7",
  // and a resolved line carries a blank before the equals sign.
  EXPECT_EQ(W->EditorSession()->FFieldValues, QStringList({"Short name [SHORTNAME] =Parcel 7"}));
  EXPECT_EQ(W->EditorSession()->VardokObjectSerialize().FAssignedPRJID, kPrj);
  auto* general = Step<TVClass_VORE_AssistentStep_MainDataMask>(3);
  general->Fire_BeforeStep();
  // Entering the last page creates the object; until then nothing of it is in the database.
  EXPECT_EQ(Objects(), before + 1);
  TVardokObjectSerialize& s = W->EditorSession()->VardokObjectSerialize();
  ASSERT_NE(s.VardokObject(), nullptr);
  // The mask shows the prefilled object; the page writes what the user typed.
  EXPECT_EQ(s.VardokObject()->GENDATA_GetFieldContent(QStringLiteral("SHORTNAME")), QStringLiteral("Parcel 7"));
  // Writes to the object in memory. That "typed" is found in the stored object later proves the
  // callback runs before the final save. The lambda refers to a local, so it must not be called
  // once the test has ended.
  general->FOnFinalGetMaskData = [&](TV_Vardok*) {
    s.VardokObject()->GENDATA_SetFieldContent(QStringLiteral("REMARK"), QStringLiteral("typed"), true, false);
  };
  W->DoStep(tsd_next);
  EXPECT_TRUE(Finished);
  auto stored = Stored(s.FAssignedLOCID);
  // The four values come from four sources: the click, the parcel attribute, the viewer's code and
  // the callback.
  EXPECT_EQ(Geometry(*stored), QStringLiteral("POINT(20 30)"));
  EXPECT_EQ(stored->GENDATA_GetFieldContent(QStringLiteral("SHORTNAME")), QStringLiteral("Parcel 7"));
  EXPECT_EQ(stored->GENDATA_GetFieldContent(QStringLiteral("EPSG")), QStringLiteral("25832"));
  EXPECT_EQ(stored->GENDATA_GetFieldContent(QStringLiteral("REMARK")), QStringLiteral("typed"));
}

TEST_F(DigitisingWizard, APointOnTwoParcelsNamesBothProjectsAndStays) {
  auto* geometry = ToTheGeometry({});
  Click(geometry, 50, 50);
  W->DoStep(tsd_next);
  // The ids of both parcels are joined by a semicolon and looked up as one id, which matches no
  // project, so the step does not hold.
  EXPECT_EQ(W->CurrentStepIndex(), 2);
  EXPECT_EQ(geometry->Messages(), QStringList({"The project AB12CD;ZZ98YY could not be found."}));
  // An attribute is a value, never a part of the statement.
  geometry->ClearLayer();
  // Pasted into a condition, this id would read '' OR ''='' and hold for every row, so some
  // project would be found. The message shows it was compared as plain text.
  Click(geometry, 180, 10);
  EXPECT_FALSE(geometry->StepValid());
  EXPECT_EQ(geometry->Messages(), QStringList({"The project ' OR ''=' could not be found."}));
  // Outside every parcel there is no project either.
  geometry->ClearLayer();
  Click(geometry, 180, 140);
  EXPECT_FALSE(geometry->StepValid());
  EXPECT_EQ(geometry->Messages(), QStringList({"The project  could not be found."}));
}

// The first line is resolved, the second names a layer without attributes and stops the pass, and
// the third stays as it was although its layer is fine.
TEST_F(DigitisingWizard, AMappingThatNamesNoVectorLayerEndsTheValuePass) {
  auto* raster = static_cast<TVClass_VORE_LayerElementar*>(
      Map->VORE_Layers()->AddClassToCollection(TVClass_VORE_LayerElementar::StaticClass()));
  raster->SetDisplayName(QStringLiteral("Photo"));
  auto* geometry = ToTheGeometry({QStringLiteral("Remark [REMARK]=parcels.NAME"), QStringLiteral("Long [LONGNAME]=photo.X"),
                                  QStringLiteral("Short name [SHORTNAME]=parcels.NAME")});
  Click(geometry, 20, 30);
  geometry->Fire_AfterStep();
  EXPECT_EQ(W->EditorSession()->FFieldValues,
            QStringList({"Remark [REMARK] =Parcel 7", "Long [LONGNAME]=photo.X", "Short name [SHORTNAME]=parcels.NAME"}));
  // No project is taken from the map after such a pass.
  EXPECT_TRUE(W->EditorSession()->VardokObjectSerialize().FAssignedPRJID.isEmpty());
}

}  // namespace
