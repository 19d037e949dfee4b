// Object services: unit systems, the link to the ground-description model, the
// foundation-analysis hooks and the dynamic measurement-data tables.

#include <gtest/gtest.h>

#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/objects_cache.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query.h"
#include "model/dictionaries/unit_system_fixture.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/node_tree.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/measurements/dynamic_measurement_data.h"
#include "model/tables/field_def.h"
#include "model/tables/parameter_views.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"
#include "object_fixture.h"

// Checks the services an object offers to its surroundings: conversion between unit systems,
// access for the ground-description model, names in query results, locked measuring points and
// shared definitions in a cache. The fixture builds the definitions, then one object of type "GDT"
// that works on them; the free-standing tests create "BOR" objects from the helper's definitions.
// Tables with class data come into being when they are first requested, so tests request a table
// before they use its class data. PrintTo makes QString values readable in gtest's failure
// messages.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using object_test::AddStructure;
using object_test::AddType;

// Key of the unit system used by both sides: the depth field's parameter view lists it, and the
// conversion calls ask for it.
const QString kCentimetres = QStringLiteral("{0C4D1E1B-0000-4000-8000-00000000CCCC}");

// Unlike a fixture that creates objects on demand, this one keeps a single ready object, so every
// test starts with a GDT object whose tables have not been requested yet.
class ObjectServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Defs = object_test::MakeDefinitions();
    AddStructure(Defs.get(), "GDTHEAD", "LOCHEAD", 1, 1u << 0, "GDT",
                 {"LONGNAME:C:60:0", "XCOORD:N:20:4", "REMARK:C:40:0", "OBJECTOPT:N:2:0"});
    AddStructure(Defs.get(), "GDTUGL", "LOCDEPTH", 2, 1u << 10, "GDT");
    AddStructure(Defs.get(), "%G1SMPGD1", "LOCPRBS", 9, 1u << 10, "GDT");
    // Option bit 10 again means class data; for this structure it is the holder of the dynamic
    // measurement tables.
    AddStructure(Defs.get(), "G1GRDYDA", "LOCHEAD", 37, 1u << 10, "GDT");
    // AddStructure returns the structure it added, which allows its fields to be refined
    // afterwards.
    TVClass_TableStructure* layers = AddStructure(Defs.get(), "GDTLAYER", "LOCDEPTH", 40, 0, "GDT");
    // The depth field is kept in metres and shown in centimetres in that unit system.
    TVClass_FieldDef* depth = layers->FieldDefs()->FieldDef(layers->FindFieldIndex(QStringLiteral("DEPTH")));
    depth->SetField_Unit(QStringLiteral("m"));
    // A parameter view ties a display unit to a list of unit systems. A conversion to a listed
    // system changes values from the field's own unit to the unit of the view, here from metres to
    // centimetres.
    auto* view = depth->Field_ParameterViews()->AddClassToCollection<TVClass_ParameterView>();
    view->SetUnitSymbol(QStringLiteral("cm"));
    view->UnitSystems()->AddString(kCentimetres);
    AddType(Defs.get(), "GDT", {"GDTHEAD", "GDTUGL", "%G1SMPGD1", "G1GRDYDA", "GDTLAYER"});
    // Created last, when the structures and the depth field's view are complete.
    Object = TVClass_VardokObject::Empty_Create();
    Object->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 17, Defs.get(), QStringLiteral("GDT"));
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  // Declared after Defs and therefore destroyed before it, so the object never outlives the
  // definitions it was initialised with.
  std::unique_ptr<TVClass_VardokObject> Object;
};

TEST_F(ObjectServicesTest, ClassDataTablesGetGroundDescriptionsThatFindTheirObject) {
  TVClass_Table* ugl = Object->TABLES_TableNeeded(QStringLiteral("GDTUGL"));
  ASSERT_NE(ugl, nullptr);
  auto* gd = dynamic_cast<TVClass_UGL_ObjectGroundDescription*>(ugl->GetTableClassData());
  ASSERT_NE(gd, nullptr);
  // The class data finds its object by asking its parents for this interface, without knowing the
  // object's class.
  IUGLVardokObject* found = nullptr;
  ASSERT_TRUE(gd->ParentSupports(found));
  // The cast makes both sides pointers to the same interface; a base class can lie at a different
  // address than the whole object.
  EXPECT_EQ(found, static_cast<IUGLVardokObject*>(Object.get()));
  EXPECT_EQ(Object->UGL_GroundDescription(), gd);
  EXPECT_FALSE(Object->UGL_Borehole_InvalidConfigFile());  // no boreholes, nothing invalid
  QStringList types;
  Object->UGL_AddDescriptionTypesListToSamples(types, QStringLiteral("SMP"));
  EXPECT_TRUE(types.isEmpty());

  // The sample log holds a single borehole as class data, not a ground description with a
  // collection of them.
  TVClass_Table* sampleLog = Object->TABLES_TableNeeded(QStringLiteral("%G1SMPGD1"));
  ASSERT_NE(sampleLog, nullptr);
  EXPECT_NE(dynamic_cast<TVClass_UGL_Borehole*>(sampleLog->GetTableClassData()), nullptr);

  // What the model asks through the interface.
  EXPECT_EQ(found->TABLES_FindDataStructureDesc(2), QStringLiteral("GDTUGL"));
  // Table names are matched without regard to case.
  EXPECT_EQ(found->TABLES_FindTable(QStringLiteral("gdtugl")), ugl);
  QString desc;
  EXPECT_EQ(found->TABLES_FindTableClassData(1270, desc), gd);
  EXPECT_EQ(desc, QStringLiteral("GDTUGL"));
  // Adds a structure while the object is already in use. It starts with the two key fields LOCID
  // and RECID, the object finds it by name, and a table can be requested for it straight away.
  TVClass_TableStructure* graphic =
      found->OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(QStringLiteral("%GRAPHIC"), QStringLiteral("Graphic"), 2, 0, 0);
  ASSERT_NE(graphic, nullptr);
  EXPECT_EQ(Object->TABLES_FindDataStructure(QStringLiteral("%GRAPHIC")), graphic);
  EXPECT_EQ(graphic->FindFieldIndex(QStringLiteral("LOCID")), 0);
  EXPECT_EQ(graphic->FindFieldIndex(QStringLiteral("RECID")), 1);
  EXPECT_NE(found->TABLES_TableNeeded(QStringLiteral("%GRAPHIC")), nullptr);
}

TEST(ObjectServicesPoints, PointsComeWithTheirRecords) {
  auto defs = object_test::MakeDefinitions();
  auto b = TVClass_VardokObject::Empty_Create();
  b->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 17, defs.get(), QStringLiteral("BOR"));
  TVClass_Table* samples = b->TABLES_TableNeeded(9);
  for (const char* kind : {"A", "B", "C"}) {
    // The record is appended before its INVID is requested, and the INVID is stored before the
    // next round, so the numbers run PRB001, PRB002, PRB003.
    TVClass_Record* r = samples->AppendObjectRecord();
    r->SetValue(QStringLiteral("INVID"), b->TABLES_GetNewInvID(samples));
    r->SetValue(QStringLiteral("SMPKIND"), QString::fromLatin1(kind));
  }
  TVardokStringList list;
  // The flag turns the value list into an exclusion: of the kinds A, B and C, the list "A, C"
  // leaves only B. Blanks around the entries do not count. With false, as further down, the same
  // list selects A and C.
  static_cast<IUGLVardokObject*>(b.get())
      ->INVID_PrepareINVIDs(9, QString(), QStringLiteral("A, C"), QStringLiteral("SMPKIND"), true, list);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Strings(0), QStringLiteral("AB12CD0017PRB002"));
  // In this form each INVID carries its record, so a caller needs no second search. The overload
  // used next fills a plain list with the INVIDs alone.
  EXPECT_EQ(list.Objects(0), samples->GetRecord(1));
  QStringList plain;
  b->INVID_PrepareINVIDs(9, QString(), QStringLiteral("A, C"), QStringLiteral("SMPKIND"), false, QString(), plain);
  EXPECT_EQ(plain, (QStringList{QStringLiteral("AB12CD0017PRB001"), QStringLiteral("AB12CD0017PRB003")}));
}

// A result object's name depends on the single query recorded in FoundBy: either its list of
// visuals or its update macro rebuilds the name from the current object.
TEST(ObjectServicesNames, AResultObjectsNameIsRebuiltByTheSingleQueryThatFoundIt) {
  auto defs = object_test::MakeDefinitions();
  auto b = TVClass_VardokObject::Empty_Create();
  b->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 17, defs.get(), QStringLiteral("BOR"));
  b->GENDATA_SetLongName(QStringLiteral("Borehole 17"));
  b->GENDATA_SetFieldContent(QStringLiteral("REMARK"), QStringLiteral("wet"), true, false);

  auto query = TVClass_VQQuery::CreateRoot();
  query->InitLocTypeQuery(QStringLiteral("BOR"), QStringLiteral("VARDOK"));
  // Gets no visuals from the test, yet its result is the long name, so that is what a freshly
  // initialised query shows.
  TVClass_VQSingleQuery* byName = query->FirstSingleQuery();
  TVClass_VQSingleQuery* byNumber = query->SingleQueries()->AddQuery();
  // Each visual is a field and the text that follows it. The parts give "17" and " / ", then
  // "AB12CD" and " [", then nothing for NODOT and "]", which together make "17 / AB12CD []".
  byNumber->GetVisuals()->AddVisual(QStringLiteral("R.LOCID"), QStringLiteral(" / "));
  byNumber->GetVisuals()->AddVisual(QStringLiteral("R.PRJ_ID"), QStringLiteral(" ["));
  byNumber->GetVisuals()->AddVisual(QStringLiteral("NODOT"), QStringLiteral("]"));
  TVClass_VQSingleQuery* byMacro = query->SingleQueries()->AddQuery();
  // With a macro the references are replaced in the text: LONGNAME gives "Borehole 17" and REMARK
  // gives "wet". This is the one case that reports founded as true.
  byMacro->SetVisualUpdateMacro(QStringLiteral("$LONGNAME$ ($REMARK$)"));
  TVClass_VQResultObjects* objects = query->GetQueryResult()->Objects();
  // The name "old" is not a fallback: none of the cases below returns it.
  TVClass_VQResultObject* found = objects->AddLocationObject(QStringLiteral("AB12CD"), 17, QStringLiteral("old"));

  struct Case {
    const TV_Vardok* foundBy;
    const char* name;
    bool founded;
  };
  // A single query that does not belong to the query is treated like none at all, with an empty
  // name as the result.
  auto other = TVClass_VQSingleQuery::CreateRoot();  // a single query of no query here
  const Case cases[] = {{nullptr, "", false},
                        {other.get(), "", false},
                        {byName, "Borehole 17", false},
                        {byNumber, "17 / AB12CD []", false},
                        {byMacro, "Borehole 17 (wet)", true}};
  for (const Case& c : cases) {
    // A run of the query records which single query added the object.
    found->FoundBy = c.foundBy;
    // Preset to the opposite of the expected value, so that the check fails if the call leaves the
    // parameter untouched.
    bool founded = !c.founded;
    EXPECT_EQ(query->GetChangedObjectName(found, b.get(), founded), QString::fromUtf8(c.name)) << c.name;
    EXPECT_EQ(founded, c.founded) << c.name;
  }
}

TEST_F(ObjectServicesTest, UnitSystemConversionOfTheObjectsTables) {
  TTestGlobalUnitSystem units;
  // Conversion overwrites the stored values, so each round needs a fresh record with 2.5. Without
  // the refill the second conversion would start from 250.
  auto fill = [this] {
    TVClass_Table* t = Object->TABLES_TableNeeded(QStringLiteral("GDTLAYER"));
    t->ClearRecords();
    t->AppendObjectRecord()->SetValue(QStringLiteral("DEPTH"), QStringLiteral("2.5"));
    return t;
  };
  TVClass_Table* t = fill();
  Object->UNITSYSTEM_ConvertValues(QString());
  EXPECT_EQ(t->GetRecord(0)->GetValue(QStringLiteral("DEPTH")), QStringLiteral("2.5"));
  // 2.5 m becomes 250 cm, because the view of the depth field lists this unit system.
  Object->UNITSYSTEM_ConvertValues(kCentimetres);
  EXPECT_EQ(t->GetRecord(0)->GetValue(QStringLiteral("DEPTH")), QStringLiteral("250"));
  // Class data other than ground descriptions is left alone.
  Object->TABLES_TableNeeded(QStringLiteral("G1GRDYDA"));
  Object->TABLES_TableNeeded(QStringLiteral("GDTUGL"));
  t = fill();
  EXPECT_NO_THROW(Object->UNITSYSTEM_ConvertValues(kCentimetres));
  EXPECT_EQ(t->GetRecord(0)->GetValue(QStringLiteral("DEPTH")), QStringLiteral("250"));
}

TEST_F(ObjectServicesTest, FoundationAnalysisHooks) {
  auto source = TVClass_Table::CreateRoot();
  // The flag marks the field as one to take over. REMARK is left unmarked, and its value is not
  // copied below.
  source->FieldDefs()->AddField(QStringLiteral("XCOORD"), QStringLiteral("N"), 20, 4)->SetMesParamLastValueDefault(true);
  source->FieldDefs()->AddField(QStringLiteral("REMARK"), QStringLiteral("C"), 40, 0);
  Object->HALDEN_SetCoords(source.get());  // no record: nothing happens
  EXPECT_EQ(Object->GENDATA_GetFieldContent(QStringLiteral("XCOORD")), QString());
  TVClass_Record* r = source->AppendRecord();
  r->SetValue(0, QStringLiteral("3512345.5"));
  r->SetValue(1, QStringLiteral("from the source"));
  // An existing value is set first, to show that the source's coordinate replaces it instead of
  // only filling an empty field.
  Object->GENDATA_SetFieldContent(QStringLiteral("XCOORD"), QStringLiteral("1"), true, false);
  Object->HALDEN_SetCoords(source.get());
  EXPECT_EQ(Object->GENDATA_GetFieldContent(QStringLiteral("XCOORD")), QStringLiteral("3512345.5"));
  EXPECT_EQ(Object->GENDATA_GetFieldContent(QStringLiteral("REMARK")), QString());
  // No stored-class general data: no version.
  EXPECT_EQ(Object->HALDEN_ConfigVersion(), QString());
  // A result object only for the analysis types with option 2.
  Object->GENDATA_SetFieldContent(QStringLiteral("OBJECTOPT"), QStringLiteral("2"), true, false);
  // The option alone is not enough: OBJECTOPT is 2, but "GDT" is not one of the analysis types.
  EXPECT_FALSE(Object->HALDEN_IsResultObject());
}

TEST_F(ObjectServicesTest, DynamicMeasurementTables) {
  QStringList names;
  // The holder table is in the type's list but has not been requested yet, so both the name list
  // and the search come back with nothing.
  Object->DYNMESDATA_AddTableNames(names);  // no dynamic data: nothing
  EXPECT_TRUE(names.isEmpty());
  EXPECT_EQ(Object->DYNMESDATA_FindTable(QStringLiteral(">DYM:RESULTS")), nullptr);

  TVClass_Table* holder = Object->TABLES_TableNeeded(QStringLiteral("G1GRDYDA"));
  auto* dyn = dynamic_cast<TVClass_DynamicMeasurementData*>(holder->GetTableClassData());
  ASSERT_NE(dyn, nullptr);
  for (const char* d : {"RESULTS", "SETTLE"}) {
    TVClass_Table* t = dyn->DynTables()->AddClassToCollection<TVClass_Table>();
    // Descriptors are upper case and display names lower case, which lets the checks tell which of
    // the two a text was built from.
    t->TableStructure()->Description()->SetTab_Desc(QString::fromLatin1(d));
    t->TableStructure()->Description()->SetPlainDisplayName(QString::fromLatin1(d).toLower());
    t->FieldDefs()->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 8, 2);
    t->FieldDefs()->AddField(QStringLiteral("VALUE"), QStringLiteral("N"), 8, 2);
  }
  Object->DYNMESDATA_AddTableNames(names);
  ASSERT_EQ(names.size(), 2);
  // An entry consists of 71, a tab, the display name and the key in brackets. The key is ">DYM:"
  // followed by the descriptor.
  EXPECT_EQ(names[0], QStringLiteral("71\t") + dyn->DynTables()->Table(0)->DisplayName() +
                          QStringLiteral(" [>DYM:RESULTS]"));
  // The prefix is required, but case does not matter: ">dym:settle" finds the second table and
  // "SETTLE" alone finds none.
  EXPECT_EQ(Object->DYNMESDATA_FindTable(QStringLiteral(">dym:settle")), dyn->DynTables()->Table(1));
  EXPECT_EQ(Object->DYNMESDATA_FindTable(QStringLiteral("SETTLE")), nullptr);

  auto tree = TVClass_VardokTree::CreateLocal();
  // A key restricts the tree to one table. The node for the table gets one child for each of its
  // two fields, and the child texts use the stored spelling "SETTLE", not the "settle" asked for.
  Object->DYNMESDATA_BuildParameters(tree.get(), nullptr, 0x2000, QStringLiteral(">DYM:settle"));
  TVClass_VardokTreeNode* node = tree->Items()->GetFirstNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetNextSibling(), nullptr);  // only the table asked for
  EXPECT_EQ(node->NodeImage(), 71);
  EXPECT_TRUE(node->Text().contains(QStringLiteral("SETTLE")));
  ASSERT_EQ(node->TotalChildCount(), 2);
  EXPECT_TRUE(node->GetFirstChild()->Text().contains(QStringLiteral(">DYM:SETTLE"))) << node->GetFirstChild()->Text().toStdString();
}

TEST(ObjectServicesPoints, LockedPointsAreMarkedByMeasurementsThenDocuments) {
  auto defs = object_test::MakeDefinitions();
  auto b = TVClass_VardokObject::Empty_Create();
  b->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 17, defs.get(), QStringLiteral("BOR"));
  TVClass_Table* samples = b->TABLES_TableNeeded(9);
  // Column 2 is the INVID. The fourth record keeps an empty one, like a point that has not been
  // given its number.
  for (const char* invid : {"AB12CD0017PRB001", "AB12CD0017PRB002", "AB12CD0017PRB003", ""})
    samples->AppendObjectRecord()->SetValue(2, QString::fromLatin1(invid));
  samples->GetRecord(2)->RecordLockType = rlockt_HasDocuments;  // stale: recomputed
  // The first list holds INVIDs with measurements, the second those with documents. PRB001 is in
  // both and measurements win, PRB002 is only in the second, and PRB003 is in neither, so its old
  // mark is removed. The empty entries must not match the record without an INVID.
  TVClass_DBData_Object::MarkLockedRecords(
      b.get(), {QStringLiteral("AB12CD0017PRB001"), QString()},
      {QStringLiteral("AB12CD0017PRB001"), QStringLiteral("AB12CD0017PRB002"), QString()}, lim_OnLoad);
  EXPECT_EQ(samples->GetRecord(0)->RecordLockType, rlockt_HasMeasurements);
  EXPECT_EQ(samples->GetRecord(1)->RecordLockType, rlockt_HasDocuments);
  EXPECT_EQ(samples->GetRecord(2)->RecordLockType, rlockt_None);
  EXPECT_EQ(samples->GetRecord(3)->RecordLockType, rlockt_None);  // empty INVID, even though listed
}

// The persistence service holds the shared definitions of the objects in its cache.
TEST(PersistenceServiceCaches, TheServiceSharesDefinitionsOfItsCachedObjects) {
  auto defs = object_test::MakeDefinitions();
  auto service = TVClass_DBData_Object::CreateLocal();
  // Filled beforehand to show that the call clears the GUID even when there is no cache to add to.
  QString guid = QStringLiteral("stale");
  EXPECT_EQ(service->AddDifferentObjectTypeDefinitions(defs.get(), 0, guid), nullptr);  // no caches yet
  EXPECT_TRUE(guid.isEmpty());
  EXPECT_EQ(service->FindObjectTypeDefinitions(QStringLiteral("{X}")), nullptr);
  // Clearing is allowed before the cache exists and does not create one.
  service->ClearObjectTypeDefinitionsCache();
  EXPECT_EQ(service->VardokObjectsCache(), nullptr);

  service->InitVardokObjectsCache();
  ASSERT_NE(service->VardokObjectsCache(), nullptr);
  std::vector<TVClass_VardokObject*> objects;
  for (qint32 loc : {1, 2}) {
    auto o = TVClass_VardokObject::Empty_Create();
    o->RUNTIME_Initialisation(QStringLiteral("AB12CD"), loc, defs.get(), QStringLiteral("BOR"));
    o->GENDATA_SetLongName(QStringLiteral("Borehole ") + QString::number(loc));
    // The plain pointer is taken before the object moves into the cache, which owns it from then
    // on. These pointers can be used only until ClearCache.
    objects.push_back(o.get());
    service->VardokObjectsCache()->AddDatabaseVardokObject(std::move(o), 1);
  }
  // Adding an object stores its definitions in the shared cache and notes the GUID in the object's
  // parameters. Two objects with identical definitions therefore carry the same GUID.
  const QString shared = objects[0]->GetParams()->ObjectTypeDefinitionsCacheGUID();
  ASSERT_FALSE(shared.isEmpty());
  EXPECT_EQ(objects[1]->GetParams()->ObjectTypeDefinitionsCacheGUID(), shared);  // identical definitions held once
  TVClass_ObjectTypeDefinitions* held = service->FindObjectTypeDefinitions(shared);
  ASSERT_NE(held, nullptr);
  // The object now works on the shared definitions rather than on a set of its own.
  EXPECT_EQ(objects[0]->GetVardokObjectDefinitions(), held);
  EXPECT_EQ(objects[1]->GENDATA_GetLongName(), QStringLiteral("Borehole 2"));  // tables read the shared structures
  // Frees the cached objects, and the shared definitions go with them, so the GUID no longer finds
  // anything. The pointers in objects must not be used past this line.
  service->VardokObjectsCache()->ClearCache();
  EXPECT_EQ(service->FindObjectTypeDefinitions(shared), nullptr);
}

}  // namespace
