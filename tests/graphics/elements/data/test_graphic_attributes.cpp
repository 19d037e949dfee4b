// The object-type binding of a graphic's lines and polylines: the identity and the two
// attribute tables taken over from the object-type definitions, and the graphic that
// carries the binding through its stored form.

#include <gtest/gtest.h>

#include "framework/classes/localize_strings.h"
#include "graphics/document/graphic.h"
#include "graphics/elements/data/graphic_attributes.h"
#include "graphics/elements/graphic_elementar.h"
#include "graphics/elements/graphic_objects.h"
#include "graphics/elements/graphic_unit_systems.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/vardok_files.h"
#include "framework/persistent/vardok_stream.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "support/message_suite.h"

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }

class GraphicAttributes : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    FDefs = TVClass_ObjectTypeDefinitions::CreateRoot();
    // The global setting gets a plain pointer while the fixture keeps the ownership, so FDefs must
    // outlive its use there.
    SetGlobalObjectTypeDefinitions(FDefs.get());
  }
  void TearDown() override {
    // The global pointer is cleared before the definitions are freed, or it would point at a
    // deleted object in between.
    SetGlobalObjectTypeDefinitions(nullptr);
    FDefs.reset();
    MessageSuite::TearDown();
  }

  // The returned type belongs to FDefs, so the tests use the pointer without freeing it.
  TVClass_ObjectType* AddType(const char* ADescriptor, const char* AName, quint32 AOptions) {
    TVClass_ObjectType* t = FDefs->AddObjectType(Q(ADescriptor));
    t->DisplayName_LocalizeStrings()->SetupNew(Q(AName));
    t->SetOptions(AOptions);
    return t;
  }
  // A core table of the type with a kind, table options and one text field.
  void AddTable(TVClass_ObjectType* AType, const char* ADescriptor, quint16 AKind, quint32 AOptions,
                const char* AField) {
    auto* s = dynamic_cast<TVClass_TableStructure*>(FDefs->AddCoreTableStructure(Q(ADescriptor)));
    s->Description()->SetTab_Type(AKind);
    s->Description()->SetTab_Opt(AOptions);
    s->FieldDefs()->AddTextFieldDef(Q(AField), 20, Q(AField));
    // The structure itself lives in the definitions. The type only lists its descriptor, through
    // which the structure is found.
    AType->AddCoreTableDescriptor(Q(ADescriptor));
  }
  // Puts table and first field in one text to compare, such as PIPELINE:DIAMETER. With no fields
  // the part after the colon is empty.
  static QString TableOf(const TVClass_TableStructure* AStructure) {
    const TVClass_FieldDefs* f = AStructure->FieldDefs();
    return AStructure->Description()->Tab_Desc() + Q(":") +
           (f && f->Count() > 0 ? f->FieldDef(0)->Field_Name() : QString());
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> FDefs;
};

// A table is taken over only when its kind is 25 and its option names a use: 2 for lines, 1 for
// polylines. PIPELOC has option 2 but kind 1, and PIPEOTHER has kind 25 but option 4, so neither
// reaches the binding.
TEST_F(GraphicAttributes, TheAttributeTablesOfAnObjectTypeAreCopiedByTheirOption) {
  TVClass_ObjectType* pipes = AddType("PIPE", "Pipes", 0x15);
  AddTable(pipes, "PIPELOC", 1, 2, "NAME") /* another kind */;
  AddTable(pipes, "PIPELINE", 25, 2, "DIAMETER");
  AddTable(pipes, "PIPEOTHER", 25, 4, "COLOUR") /* neither lines nor polylines */;
  AddTable(pipes, "PIPEPOLY", 25, 1, "MATERIAL");
  AddTable(pipes, "PIPELINE2", 25, 2, "PRESSURE");

  auto a = TVClass_GraphicAttributes::CreateRoot();
  EXPECT_FALSE(a->Defined());
  // The type is looked up by its descriptor in the global definitions, and its identity and tables
  // are copied from there.
  a->SetNewLTPDescriptor(Q("PIPE"));
  EXPECT_TRUE(a->Defined());
  EXPECT_EQ(a->ObjectTypeDescription()->Descriptor(), Q("PIPE"));
  EXPECT_EQ(a->ObjectTypeDescription()->DisplayName(), Q("Pipes"));
  EXPECT_EQ(a->ObjectTypeDescription()->Options(), 0x15u);
  EXPECT_EQ(TableOf(a->LineAttributes()), Q("PIPELINE2:PRESSURE")) << "the later table replaces the earlier";
  EXPECT_EQ(TableOf(a->PolylineAttributes()), Q("PIPEPOLY:MATERIAL"));
  // The copied table is a child of the binding and not of the definitions it came from.
  EXPECT_EQ(a->LineAttributes()->ParentVardok, a.get());
  EXPECT_NE(a->LineAttributes(), FDefs->FindDefinitionsCoreStructure(Q("PIPELINE2"))) << "a copy";

  // A type without attribute tables empties tables that held one.
  TVClass_ObjectType* plain = AddType("PLAIN", "Plain", 0);
  // Kind 1 is no attribute table, so this type has a table and still offers nothing to copy.
  AddTable(plain, "PLAINLOC", 1, 0, "NAME");
  // Takes the type directly, without the search by descriptor.
  a->SetFromObjectType(plain);
  EXPECT_EQ(a->ObjectTypeDescription()->Descriptor(), Q("PLAIN"));
  // The fields of PIPE must not linger under the new identity, so a table with no counterpart in
  // the new type is emptied.
  EXPECT_EQ(a->LineAttributes()->FieldDefs()->Count(), 0);
  EXPECT_EQ(a->PolylineAttributes()->FieldDefs()->Count(), 0);
  // Not only the fields are gone: the whole structure compares equal to a newly created one.
  EXPECT_TRUE(a->LineAttributes()->Compare_ClassIdenticalWith(TVClass_TableStructure::CreateRoot().get()));
}

// A failed lookup leaves the binding as it was, whether that was undefined or bound to PIPE. An
// unknown name, an empty name and missing definitions all count as failed.
TEST_F(GraphicAttributes, AnUnknownDescriptorChangesNothing) {
  TVClass_ObjectType* pipes = AddType("PIPE", "Pipes", 1);
  AddTable(pipes, "PIPELINE", 25, 2, "DIAMETER");
  auto a = TVClass_GraphicAttributes::CreateRoot();
  a->SetNewLTPDescriptor(Q("CABLE"));
  EXPECT_FALSE(a->Defined()) << "a new binding stays undefined";
  a->SetNewLTPDescriptor(Q("PIPE"));
  // Both failing calls follow a successful one, so the checks below would show a binding that was
  // cleared or half overwritten.
  a->SetNewLTPDescriptor(Q("CABLE"));
  a->SetNewLTPDescriptor(QString());
  EXPECT_EQ(a->ObjectTypeDescription()->Descriptor(), Q("PIPE"));
  EXPECT_EQ(TableOf(a->LineAttributes()), Q("PIPELINE:DIAMETER"));
  SetGlobalObjectTypeDefinitions(nullptr);
  a->SetNewLTPDescriptor(Q("PIPE"));
  EXPECT_EQ(TableOf(a->LineAttributes()), Q("PIPELINE:DIAMETER")) << "no definitions loaded";
}

// The identity and the copied tables are stored in the graphic itself, so a loaded graphic knows
// its object type even where the definitions are not available. The default unit system is stored
// as well, but its changed flag is not.
TEST_F(GraphicAttributes, TheGraphicCarriesItsBindingAndUnitSystemsThroughItsStoredForm) {
  TVClass_ObjectType* pipes = AddType("PIPE", "Pipes", 3);
  AddTable(pipes, "PIPEPOLY", 25, 1, "MATERIAL");
  auto g = TVClass_Graphic::CreateRoot();
  auto* a = dynamic_cast<TVClass_GraphicAttributes*>(g->GetGraphicAttributes());
  ASSERT_NE(a, nullptr);
  a->SetNewLTPDescriptor(Q("PIPE"));
  TVClass_GraphicUnitSystems* u = g->GetGraphicUnitSystems();
  ASSERT_NE(u, nullptr);
  u->SetDefaultUnitSystem(Q("imperial"));
  // Set before saving, so that false after loading shows that the flag was not carried over.
  u->QVCDefaultUnitSystemChanged = true;

  TVardokStream s;
  g->SaveVardokClassToStream(s);
  // Saving leaves the stream at its end, so it is rewound before the copy reads from it.
  s.SetPosition(0);
  SetGlobalObjectTypeDefinitions(nullptr);  // the copy does not need the definitions
  auto back = TVClass_Graphic::CreateRoot();
  back->LoadVardokClassFromStream(s);
  auto* ba = dynamic_cast<TVClass_GraphicAttributes*>(back->GetGraphicAttributes());
  ASSERT_NE(ba, nullptr);
  EXPECT_TRUE(ba->Defined());
  EXPECT_EQ(ba->ObjectTypeDescription()->DisplayName(), Q("Pipes"));
  EXPECT_EQ(TableOf(ba->PolylineAttributes()), Q("PIPEPOLY:MATERIAL"));
  EXPECT_EQ(back->GetGraphicUnitSystems()->DefaultUnitSystem(), Q("imperial"));
  EXPECT_FALSE(back->GetGraphicUnitSystems()->QVCDefaultUnitSystemChanged);
}

TEST_F(GraphicAttributes, UnitSystemSettingsStartOpenAndNameThemselves) {
  auto u = TVClass_GraphicUnitSystems::CreateRoot();
  EXPECT_FALSE(u->UnitSystemFixed());
  EXPECT_FALSE(u->AllowQuickConfig());
  EXPECT_EQ(u->DefaultUnitSystem(), QString());
  // The list exists from the start and is empty, so callers can count it without a null check.
  ASSERT_NE(u->UnitSystemGUIDs(), nullptr);
  EXPECT_EQ(u->UnitSystemGUIDs()->Count(), 0);
  EXPECT_FALSE(u->QVCDefaultUnitSystemChanged);
  EXPECT_EQ(u->GetUserClassName(), Q("Unit systems"));
  EXPECT_EQ(u->GetImageIndex(), 509);
  EXPECT_EQ(u->HelpClassID(), 11025);
}

}  // namespace

namespace {

// An element of the graphic, as the drawn kinds are: the position record and its settings.
class TAttributesElement : public TVClass_GraphicElementar {
  VARDOK_CLASS(TAttributesElement, TVClass_GraphicElementar)

 public:
  // The inherited children are set up first, then the position record as child 1 and a plain
  // object as child 2.
  void InitProperties() override {
    inherited::InitProperties();
    InitVardokClass<TVClass_GraphicBasic>(1);
    InitVardokClass<TV_Vardok>(2);
  }
};

}  // namespace

VARDOK_IMPLEMENT_CLASS(TAttributesElement, TVClass_GraphicElementar, 0)

namespace {

// The element holds no binding of its own but reaches the one of the graphic it belongs to. A
// binding that exists is not enough for ATTRIBUTES_Defined: it must also have been given a known
// type.
TEST_F(GraphicAttributes, AnElementSeesTheBindingOfItsGraphicDefinedOnlyForAKnownType) {
  TVClass_ObjectType* pipes = AddType("PIPE", "Pipes", 1);
  AddTable(pipes, "PIPELINE", 25, 2, "DIAMETER");
  auto graphic = TVClass_Graphic::CreateRoot();
  // Adding the element through the graphic's collection is what connects it to the graphic.
  auto* e = graphic->GetGraphicObjects()->AddClassToCollection<TAttributesElement>();
  auto* binding = dynamic_cast<TVClass_GraphicAttributes*>(e->ATTRIBUTES_GraphicAttributes());
  ASSERT_NE(binding, nullptr);
  EXPECT_FALSE(e->ATTRIBUTES_Defined());
  binding->SetNewLTPDescriptor(Q("CABLE"));
  EXPECT_FALSE(e->ATTRIBUTES_Defined()) << "an unknown descriptor binds nothing";
  binding->SetNewLTPDescriptor(Q("PIPE"));
  EXPECT_TRUE(e->ATTRIBUTES_Defined());
  // An element outside any graphic finds no binding, and the question whether one is defined is
  // answered with false.
  auto alone = TAttributesElement::CreateRoot();
  EXPECT_EQ(alone->ATTRIBUTES_GraphicAttributes(), nullptr);
  EXPECT_FALSE(alone->ATTRIBUTES_Defined());
}

}  // namespace
