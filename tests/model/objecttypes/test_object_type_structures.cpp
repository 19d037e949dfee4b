// Structure lookups of the object-type definitions: the kind scan, descriptor
// forms, the layer table, the structure check, the old-structure conversion and
// the physical structures of object and layer-query tables.
#include <functional>
#include <map>

#include "core/text_primitives.h"
#include "core/vardok_error.h"
#include "core/vardok_format.h"
#include "model/objecttypes/object_types.h"
#include "model/links/object_type_vars.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/object_type_versions.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/record.h"
#include "model/tables/system_structures.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "structure_fixture.h"

namespace {

using namespace structure_test;

// The ots::opt values are bit positions; shifted, they become the masks that AddStructure and
// SetTabOpt take.
constexpr quint32 kMain = 1u << ots::optIsMainTab;
constexpr quint32 kInvisible = 1u << ots::optUnVisible;

// Starts from empty definitions, and each test adds just the structures and types that it asks
// for. The lookup of system structures is a global hook, so whatever a test installs there must be
// gone before the next one runs.
class DefinitionStructures : public ObjectTypesTest {
 protected:
  void SetUp() override {
    ObjectTypesTest::SetUp();
    FDefs = TVClass_ObjectTypeDefinitions::CreateRoot();
  }
  // The installed lookup holds a plain pointer into FSystem, so it is taken out before the
  // fixture's members are destroyed. Tests that install none work on the built-in system
  // structures.
  void TearDown() override {
    SetSystemStructureLookup(nullptr);
    ObjectTypesTest::TearDown();
  }
  // Returns the definitions' own collection and not a copy, so a structure added, renamed or
  // changed through it is changed in FDefs at once.
  TV_Vardok* Core() const { return FDefs->JSONExportCoreStructures(); }
  // The table names need not have structures. A type may list a name that is unknown, or one that
  // is added later; lookups pass over it until then.
  TVClass_ObjectType* Type(const QString& ADescriptor, const QStringList& ATables) {
    TVClass_ObjectType* ot = FDefs->AddObjectType(ADescriptor);
    ot->SetCoreTableDescriptors(ATables);
    return ot;
  }
  // A catalogue of system structures for the lookups that need one.
  void InstallSystemStructures() {
    FSystem = TV_Vardok::CreateRoot();
    AddStructure(FSystem.get(), QStringLiteral("LOCHEAD"), 1, 0, {"PRJ_ID", "LOCID", "LONGNAME"});
    AddStructure(FSystem.get(), QStringLiteral("LOCREG"), 0, 0, {"PRJ_ID", "LOCID", "LOCTYPE"});
    AddStructure(FSystem.get(), QStringLiteral("VLQLAYER"), 0, 0, {"LAYERID", "RESULT"});
    // Index 1 is LOCREG, the second structure added above. Another structure inserted before it
    // would shift the display name to the wrong one.
    ots::SetupDisplayName(FSystem->CollectionItemClass(1), QStringLiteral("Object register"));
    TV_Vardok* system = FSystem.get();
    // Captures the collection's pointer and not the fixture, and searches it from the front
    // without regard to ASCII case. A name that is not there gives null, which callers take as "no
    // such system table".
    SetSystemStructureLookup([system](const QString& AName) -> TV_Vardok* {
      for (qint32 i = 0; i < system->Count(); ++i)
        if (StrSameTextAscii(ots::Descriptor(system->CollectionItemClass(i)), AName))
          return system->CollectionItemClass(i);
      return nullptr;
    });
  }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> FDefs;
  std::unique_ptr<TV_Vardok> FSystem;
};

TEST_F(DefinitionStructures, KindScanEndsAtAFilteredStructureAndPrefersTheLastMainTable) {
  // A, B and C share kind 2 and differ in their options: none, invisible, main. D is the single
  // table of kind 1. NOSUCH has no structure and must not end the scan, or C behind it could not
  // be found.
  AddStructure(Core(), QStringLiteral("A"), 2);
  AddStructure(Core(), QStringLiteral("B"), 2, kInvisible);
  AddStructure(Core(), QStringLiteral("C"), 2, kMain);
  AddStructure(Core(), QStringLiteral("D"), 1);
  Type(QStringLiteral("G1BORE"), {"A", "B", "NOSUCH", "C", "D"});
  struct Case {
    const char* what;
    qint32 kind;
    bool ignoreInvisible;
    qint64 option;
    const char* expected;
  };
  // A filter ends the scan instead of skipping a table. Ignoring invisible ones, the scan takes A,
  // meets B and stops, so C is not reached. Without a filter C wins as the main table. Option 0
  // fits A and stops at B as well. With B's own option A already fails, so the result is empty
  // although B would fit.
  const Case cases[] = {
      {"ignore invisible: the scan ends at B", 2, true, -1, "A"},
      {"without filter the main table wins", 2, false, -1, "C"},
      {"option 0 ends the scan at B", 2, false, 0, "A"},
      {"option of B: A differs first", 2, false, kInvisible, ""},
      {"a single structure of its kind", 1, true, -1, "D"},
      {"no structure of the kind", 7, false, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FDefs->FindObjectTypeDataStructureDesc(QStringLiteral("g1bore"), c.kind, c.ignoreInvisible, c.option),
              QString::fromLatin1(c.expected));
  }
  // The search by kind alone applies no filter and so gives the main table C. An unknown type
  // gives an empty descriptor and no error.
  EXPECT_EQ(FDefs->FindObjectTypeCoreStructureDescriptor(QStringLiteral("G1BORE"), 2), "C");
  EXPECT_EQ(FDefs->FindObjectTypeCoreStructureDescriptor(QStringLiteral("NOTYPE"), 2), "");
}

TEST_F(DefinitionStructures, DescriptorFormsSelectAKindByPrefixAndNumber) {
  AddStructure(Core(), QStringLiteral("SNDDATA1"), 11);
  AddStructure(Core(), QStringLiteral("ABRT01"), 6);
  AddStructure(Core(), QStringLiteral("SOND001X"), 2);
  AddStructure(Core(), QStringLiteral("->SMPSND"), 2);
  Type(QStringLiteral("CPT"), {"SNDDATA1", "ABRT01", "SOND001X"});
  Type(QStringLiteral("PLAIN"), {"->SMPSND"});
  struct Case {
    const char* type;
    const char* descriptor;
    const char* expected;
  };
  // A known prefix followed by a number asks for a kind and not for a name: "SOND0001" finds
  // SNDDATA1, and "ABRT9999" finds ABRT01 whatever its number. "SOND001X" does not end in a number
  // and goes by name, where case is ignored. "sond0001" misses the prefix, goes by name too, and
  // finds nothing.
  const Case cases[] = {
      {"CPT", "SOND0001", "SNDDATA1"},  // "SOND" and a number: kind 11
      {"CPT", "ABRT9999", "ABRT01"},
      {"CPT", "->SMPSND", "SNDDATA1"},
      {"CPT", "SOND001X", "SOND001X"},  // no number: looked up by name
      {"CPT", "sond001x", "SOND001X"},
      {"CPT", "sond0001", ""},          // the prefixes are case-sensitive
      {"PLAIN", "->SMPSND", ""},        // no kind-11 structure, even with that name
      {"CPT", "HNMT0001", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.descriptor);
    // A lookup without a result shows up as the empty descriptor, which lets the table of cases
    // write it as "".
    EXPECT_EQ(ots::Descriptor(FDefs->FindObjectTypeDataStructure(QString::fromLatin1(c.type),
                                                                 QString::fromLatin1(c.descriptor))),
              QString::fromLatin1(c.expected));
  }
}

TEST_F(DefinitionStructures, LayerTableOfATypeByLayerVersionsAndInterval) {
  AddStructure(Core(), QStringLiteral("LAYERS"), 2);
  AddStructure(Core(), QStringLiteral("SVZ"), 18);
  AddStructure(Core(), QStringLiteral("SVINTV"), 19);
  Type(QStringLiteral("PLAIN"), {"LAYERS"});
  Type(QStringLiteral("VERSIONS"), {"LAYERS", "SVZ", "SVINTV"});
  Type(QStringLiteral("NOLAYERS"), {});
  struct Case {
    const char* type;
    bool interval;
    const char* expected;
  };
  // The flag matters just for a type with layer versions: VERSIONS answers with its table of kind
  // 19 when it is set and with that of kind 18 when it is not. PLAIN has neither and falls back to
  // its table of kind 2 both times. No tables or no such type gives an empty string.
  const Case cases[] = {{"VERSIONS", true, "SVINTV"}, {"VERSIONS", false, "SVZ"}, {"PLAIN", true, "LAYERS"},
                        {"PLAIN", false, "LAYERS"},    {"NOLAYERS", true, ""},      {"UNKNOWN", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.interval ? " with INTV" : ""));
    EXPECT_EQ(FDefs->ObjectType_LayerTableDescriptor(QString::fromLatin1(c.type), c.interval),
              QString::fromLatin1(c.expected));
  }
  // The layer editor goes with the layer table: VERSIONS has one and NOLAYERS does not.
  EXPECT_TRUE(FDefs->ObjectType_AllowEditor(QStringLiteral("VERSIONS"), Layer_Editor));
  EXPECT_FALSE(FDefs->ObjectType_AllowEditor(QStringLiteral("NOLAYERS"), Layer_Editor));
}

// Asked again after what it is read from changed, the layer table follows the definitions
// as they are now: the type's table names, a table's kind, options and descriptor, and the
// type's derived structures.
TEST_F(DefinitionStructures, LayerTableFollowsTheDefinitionsAsTheyAreNow) {
  TV_Vardok* layers = AddStructure(Core(), QStringLiteral("LAYERS"), 2);
  TV_Vardok* other = AddStructure(Core(), QStringLiteral("OTHER"), 1);
  AddStructure(Core(), QStringLiteral("SVINTV"), 19);
  TVClass_ObjectType* ot = Type(QStringLiteral("PLAIN"), {"LAYERS", "OTHER"});
  // Asks afresh at each call, so a result kept from before a change would be noticed.
  const auto layerTable = [&](bool AInterval) {
    return FDefs->ObjectType_LayerTableDescriptor(QStringLiteral("PLAIN"), AInterval);
  };
  ASSERT_EQ(layerTable(false), QStringLiteral("LAYERS"));
  // SVINTV makes this a type with layer versions. Without the flag a table of kind 18 is wanted
  // then, and there is none, so the answer is empty and does not fall back to LAYERS.
  ot->CoreTableNames()->AddString(QStringLiteral("SVINTV"));
  EXPECT_EQ(layerTable(false), QString());
  EXPECT_EQ(layerTable(true), QStringLiteral("SVINTV"));
  ot->CoreTableNames()->DeleteString(QStringLiteral("SVINTV"), false);
  EXPECT_EQ(layerTable(true), QStringLiteral("LAYERS"));
  // LAYERS and OTHER now both have kind 2. The main option puts OTHER first although it is listed
  // second; once the option is cleared, the order of the list decides again and LAYERS comes back.
  ots::SetKind(other, 2);
  ots::SetTabOpt(other, kMain);
  EXPECT_EQ(layerTable(false), QStringLiteral("OTHER"));
  ots::SetTabOpt(other, 0);
  EXPECT_EQ(layerTable(false), QStringLiteral("LAYERS"));
  ots::SetKind(layers, 9);
  EXPECT_EQ(layerTable(false), QStringLiteral("OTHER"));
  ots::SetKind(layers, 2);
  // The type still lists the name LAYERS, which no structure carries any more, so OTHER is the one
  // table of kind 2 that can be resolved.
  ots::SetDescriptor(layers, QStringLiteral("RENAMED"));
  EXPECT_EQ(layerTable(false), QStringLiteral("OTHER"));
  ots::SetDescriptor(layers, QStringLiteral("LAYERS"));
  EXPECT_EQ(layerTable(false), QStringLiteral("LAYERS"));
  // Layer versions among the type's derived structures.
  TV_Vardok* derived = AddStructure(ot->FDerivativeTablesStructures.get(), QStringLiteral("DERIVED"), 19);
  EXPECT_EQ(layerTable(false), QString());
  ots::SetKind(derived, 3);
  EXPECT_EQ(layerTable(false), QStringLiteral("LAYERS"));
  // The structure's data structures: the core ones first, then the types' derived ones.
  EXPECT_EQ(FDefs->FindDefinitionsDataStructure(QStringLiteral("layers")), layers);
  EXPECT_EQ(FDefs->FindDefinitionsDataStructure(QStringLiteral("derived")), derived);
  // Two structures now carry one name. The core one hides the derived one, which is found as soon
  // as the core structure is renamed.
  ots::SetDescriptor(derived, QStringLiteral("LAYERS"));
  EXPECT_EQ(FDefs->FindDefinitionsDataStructure(QStringLiteral("LAYERS")), layers);
  ots::SetDescriptor(layers, QStringLiteral("RENAMED"));
  EXPECT_EQ(FDefs->FindDefinitionsDataStructure(QStringLiteral("LAYERS")), derived);
  EXPECT_EQ(FDefs->FindDefinitionsDataStructure(QStringLiteral("NOSUCH")), nullptr);
}

// A type's structures are resolved once and kept: asked again after what they are read from
// changed, every lookup by kind and by descriptor answers from the definitions as they are now.
TEST_F(DefinitionStructures, TypeStructureLookupsFollowTheDefinitionsAsTheyAreNow) {
  TV_Vardok* head = AddStructure(Core(), QStringLiteral("HEAD"), 1, kMain);
  TV_Vardok* layers = AddStructure(Core(), QStringLiteral("LAYERS"), 2);
  // LATER is listed before a structure of that name exists, so the first answers leave it out.
  TVClass_ObjectType* ot = Type(QStringLiteral("BORE"), {"HEAD", "LAYERS", "LATER"});
  const QString bore = QStringLiteral("BORE");
  const auto ofKind = [&](qint32 AKind) { return FDefs->FindObjectTypeDataStructure(bore, AKind); };
  // Lists the descriptors in the order in which the type resolves them; kind -1 stands for all
  // kinds.
  const auto names = [&](qint32 AKind) {
    QStringList result;
    for (TV_Vardok* s : FDefs->ObjectTypeDataStructures(bore, AKind)) result.append(ots::Descriptor(s));
    return result;
  };
  ASSERT_EQ(ofKind(1), head);
  ASSERT_EQ(ofKind(2), layers);
  EXPECT_EQ(names(-1), QStringList({"HEAD", "LAYERS"}));
  // A structure added under a name the type lists already.
  TV_Vardok* later = AddStructure(Core(), QStringLiteral("LATER"), 2, kMain);
  EXPECT_EQ(ofKind(2), later);
  EXPECT_EQ(names(2), QStringList({"LAYERS", "LATER"}));
  EXPECT_EQ(FDefs->FindObjectTypeDataStructure(bore, QStringLiteral("later")), later);
  // Its kind and its options.
  ots::SetKind(later, 5);
  EXPECT_EQ(ofKind(2), layers);
  EXPECT_EQ(FDefs->ObjectTypeCoreStructures(bore, 5), std::vector<TV_Vardok*>({later}));
  // LAYERS is now invisible. A search that ignores invisible tables ends at it with nothing, and
  // the plain search still returns it.
  ots::SetTabOpt(layers, kInvisible);
  EXPECT_EQ(FDefs->FindObjectTypeDataStructure(bore, 2, true), nullptr);
  EXPECT_EQ(ofKind(2), layers);
  // The type's table names and its descriptor.
  ot->CoreTableNames()->DeleteString(QStringLiteral("HEAD"), false);
  EXPECT_EQ(ofKind(1), nullptr);
  EXPECT_EQ(FDefs->FindObjectTypeDataStructure(bore, QStringLiteral("HEAD")), nullptr);
  ot->CoreTableNames()->AddString(QStringLiteral("HEAD"));
  EXPECT_EQ(names(-1), QStringList({"LAYERS", "LATER", "HEAD"}));
  // The old name must stop answering at once: the local "BORE" no longer names a type, so its list
  // is empty.
  ot->SetDescriptor(QStringLiteral("WELL"));
  EXPECT_TRUE(names(-1).isEmpty());
  EXPECT_EQ(FDefs->FindObjectTypeDataStructure(QStringLiteral("well"), 1), head);
  // A derived structure follows the core ones.
  TV_Vardok* derived = AddStructure(ot->FDerivativeTablesStructures.get(), QStringLiteral("DERIVED"), 1, kMain);
  EXPECT_EQ(FDefs->FindObjectTypeDataStructure(QStringLiteral("WELL"), 1), derived);
  EXPECT_EQ(FDefs->FindObjectTypeCoreStructure(QStringLiteral("WELL"), 1), head);
  // A type removed, and another of the same name added.
  FDefs->ObjectTypes()->FreeAll();
  EXPECT_EQ(FDefs->FindObjectTypeDataStructure(QStringLiteral("WELL"), 1), nullptr);
  Type(QStringLiteral("WELL"), {"LAYERS"});
  EXPECT_EQ(FDefs->ObjectTypeDataStructures(QStringLiteral("WELL")), std::vector<TV_Vardok*>({layers}));
}

TEST_F(DefinitionStructures, StructureCheckWrapsTheFieldErrorIn1919) {
  InstallSystemStructures();
  // Repeats the three fields of the installed LOCHEAD in their order and adds one of its own
  // behind them, which the check allows.
  TV_Vardok* good = AddStructure(Core(), QStringLiteral("GOOD"), 1, kMain, {"PRJ_ID", "LOCID", "LONGNAME", "MORE"});
  ots::SetInvestigationType(good, QStringLiteral("B"));
  AddStructure(Core(), QStringLiteral("FREE"), 17, 0, {"X"});  // kind 17 is not checked
  FDefs->CheckObjectTypeStructures();
  // The check also writes to the structure: the one letter "B" is filled up to three characters
  // with question marks.
  EXPECT_EQ(ots::InvestigationType(good), "B??");

  TV_Vardok* bad = AddStructure(Core(), QStringLiteral("BAD"), 1, 0, {"PRJ_ID", "LOCID", "LONGNAME"});
  ots::SetupDisplayName(bad, QStringLiteral("Bad head"));
  // Index 2 is LONGNAME. Shortened to 5, it no longer agrees with the system field, and the
  // message is expected to name the catalogue's length 10 and not the 5 found here.
  ots::FieldDefs(bad)->FieldDef(2)->SetField_Len(5);
  try {
    FDefs->CheckObjectTypeStructures();
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    // The errors stack up. The field error 1917 comes first and stays the number of the exception;
    // 1919, which tells the table, is added behind it. Code that tests VDError sees the cause, and
    // the last text says where it happened.
    ASSERT_EQ(e.Errors().size(), 2);
    EXPECT_EQ(e.VDError(), 1917);
    EXPECT_EQ(e.Errors().last(), VFormat(GetMsgText(1919), {QStringLiteral("BAD"), QStringLiteral("Bad head")}));
    EXPECT_EQ(e.Errors().first(), VFormat(GetMsgText(1917), {QStringLiteral("LONGNAME"), 10, 0}));
  }
}

TEST_F(DefinitionStructures, OldCombinedStructureSplitsIntoTwo) {
  QStringList fields;
  // Numbers are filled to three digits, so the names run from F001 to F110 and a wrong cut shows
  // in the lists.
  for (int i = 1; i <= 110; ++i) fields.append(QStringLiteral("F%1").arg(i, 3, 10, QChar(u'0')));
  AddStructure(Core(), QStringLiteral("DINT4022"), 1, 0, fields);
  // 110 fields and 18 more make 128 before the conversion.
  AddStructure(Core(), QStringLiteral("SSGSTDT1"), 1, 0, fields + QStringList{"X1", "X2", "X3", "X4", "X5",
                                                                              "X6", "X7", "X8", "X9", "X10",
                                                                              "X11", "X12", "X13", "X14",
                                                                              "X15", "X16", "X17", "X18"});
  Type(QStringLiteral("G1BORE"), {"dint4022"});
  Type(QStringLiteral("OTHER"), {"LOC"});
  // Splits the old structure and also replaces its name in the types that list it, so that no type
  // is left with a name that cannot be resolved.
  FDefs->CheckStructureUpdate();
  EXPECT_FALSE(FDefs->HasDefinitionsCoreStructure(QStringLiteral("DINT4022")));
  TV_Vardok* first = FDefs->FindDefinitionsCoreStructure(QStringLiteral("D4022_01"));
  TV_Vardok* second = FDefs->FindDefinitionsCoreStructure(QStringLiteral("d4022_02"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The first part keeps F001 to F107. The second repeats F001 and F002 and goes on with F108 to
  // F110, so the two hold 112 fields for the 110 of the old one.
  EXPECT_EQ(FieldNames(first), fields.mid(0, 107));
  EXPECT_EQ(FieldNames(second), (QStringList{"F001", "F002", "F108", "F109", "F110"}));
  TVClass_FieldDefs* secondFields = ots::FieldDefs(second);
  // Field_Cnt counts from 1 and starts anew in the second table: F108 at index 2 has position 3
  // there, and not its old 108.
  EXPECT_EQ(secondFields->FieldDef(2)->Field_Cnt(), 3);
  EXPECT_EQ(secondFields->FieldDef(4)->Field_Cnt(), 5);
  EXPECT_EQ(ots::DisplayNameCLDefault(second), "Angaben zum Kopfblatt DIN 4022 (02)");
  // The type listed the table in lower case and still gets both new names, in order. A type
  // without that table keeps its list.
  EXPECT_EQ(FDefs->FindObjectType(QStringLiteral("G1BORE"))->CoreTableNames()->Strings(),
            (QStringList{"D4022_01", "D4022_02"}));
  EXPECT_EQ(FDefs->FindObjectType(QStringLiteral("OTHER"))->CoreTableNames()->Strings(), QStringList{"LOC"});
  // One of the 128 fields is gone after the same call.
  EXPECT_EQ(ots::FieldDefs(FDefs->FindDefinitionsCoreStructure(QStringLiteral("SSGSTDT1")))->Count(), 127);
}

TEST_F(DefinitionStructures, PhysicalObjectAndLayerQueryTables) {
  InstallSystemStructures();
  AddStructure(Core(), QStringLiteral("G1HEAD"), 1, kMain, {"LOCID", "NAME"});
  // Differs from the system's register in case alone. "LOCREG" written in capitals leads to the
  // system structure, and any other spelling would miss it; this one reaches the core table, whose
  // field OWN tells the two results apart.
  AddStructure(Core(), QStringLiteral("locreg"), 1, 0, {"OWN"});
  AddStructure(Core(), QStringLiteral("WITHPRJ"), 2, 0, {"PRJ_ID", "LOCID"});
  struct Case {
    const char* name;
    bool found;
    QStringList fields;
  };
  const Case cases[] = {
      {"LOCREG", true, {"PRJ_ID", "LOCID", "LOCTYPE"}},     // the system structure, as it stands
      {"locreg", true, {"PRJ_ID", "OWN"}},                  // lower case: the core structure
      {"G1HEAD", true, {"PRJ_ID", "LOCID", "NAME"}},        // PRJ_ID in front
      {"WITHPRJ", true, {"PRJ_ID", "LOCID"}},               // once
      {"MISSING", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new target for each case, so that no fields of the case before can be mistaken for a
    // result.
    auto target = NewStructure();
    EXPECT_EQ(FDefs->FindVardokLOCTab(QString::fromLatin1(c.name), target.get()), c.found);
    if (c.found) { EXPECT_EQ(FieldNames(target.get()), c.fields); }
  }
  auto target = NewStructure();
  TVClass_FieldDefs* head = ots::FieldDefs(FDefs->FindDefinitionsCoreStructure(QStringLiteral("G1HEAD")));
  // PRJ_ID was put into the target and not into the definitions; the source still has its two
  // fields after the loop.
  EXPECT_EQ(head->Count(), 2);  // the definitions' own structure is untouched
  FDefs->FindVardokLOCTab(QStringLiteral("G1HEAD"), target.get());
  // The positions are counted again after PRJ_ID went in front: it takes 1, and NAME moves from 2
  // to 3.
  EXPECT_EQ(ots::FieldDefs(target.get())->FieldDef(0)->Field_Cnt(), 1);
  EXPECT_EQ(ots::FieldDefs(target.get())->FieldDef(2)->Field_Cnt(), 3);

  // The short name "layer" in either case and the full table name lead to the same system
  // structure.
  for (const char* name : {"layer", "LAYER", "VLQLAYER"}) {
    SCOPED_TRACE(name);
    auto vlq = NewStructure();
    ASSERT_TRUE(FDefs->FindVardokVLQTab(QString::fromLatin1(name), vlq.get()));
    EXPECT_EQ(ots::Descriptor(vlq.get()), "VLQLAYER");
  }
  auto none = NewStructure();
  // The installed catalogue holds no structure for this name, so the lookup fails instead of
  // handing back an empty table.
  EXPECT_FALSE(FDefs->FindVardokVLQTab(QStringLiteral("EXECUTE"), none.get()));
  // The display name comes from the system register, although the definitions have a core table
  // called "locreg" as well.
  EXPECT_EQ(FDefs->GetTableDisplayName(QStringLiteral("locreg")), "Object register");
}

TEST_F(DefinitionStructures, LookupsIgnoreCaseAndFollowChanges) {
  AddStructure(Core(), QStringLiteral("G1HEAD"), 1, kMain);
  TVClass_ObjectType* ot = Type(QStringLiteral("G1BORE"), {"G1HEAD"});
  EXPECT_EQ(FDefs->FindObjectType(QStringLiteral("g1bore")), ot);
  // The result is the object in the collection itself, so changes made through it take effect in
  // the definitions.
  EXPECT_EQ(FDefs->FindDefinitionsCoreStructure(QStringLiteral("g1head")), Core()->CollectionItemClass(0));
  // A renamed type and structure are found under their new names only.
  ot->SetDescriptor(QStringLiteral("G2BORE"));
  // The type goes on listing G1HEAD. That has no bearing here, as these lookups ask the
  // definitions directly and not by way of the type.
  ots::SetDescriptor(Core()->CollectionItemClass(0), QStringLiteral("G2HEAD"));
  EXPECT_EQ(FDefs->FindObjectType(QStringLiteral("G1BORE")), nullptr);
  EXPECT_EQ(FDefs->FindObjectType(QStringLiteral("g2bore")), ot);
  EXPECT_EQ(FDefs->FindDefinitionsCoreStructure(QStringLiteral("G1HEAD")), nullptr);
  EXPECT_NE(FDefs->FindDefinitionsCoreStructure(QStringLiteral("g2head")), nullptr);
  // A removed type is gone; CanCreate filters on request.
  FDefs->ObjectTypes()->FreeAll();
  EXPECT_EQ(FDefs->FindObjectType(QStringLiteral("G2BORE")), nullptr);
  TVClass_ObjectType* hidden = Type(QStringLiteral("HIDDEN"), {});
  EXPECT_EQ(FDefs->FindObjectType(QStringLiteral("hidden")), hidden);
  // With the second argument set, a type that cannot be created counts as not found, though the
  // plain lookup returns it.
  EXPECT_EQ(FDefs->FindObjectType(QStringLiteral("hidden"), true), nullptr);
}

// The lookup indexes of types and core structures are built once per change of what they
// are read from, whatever else of the model changes: each change of the definitions below is
// found by the next lookups with one build, and a record written elsewhere, which moves the
// model's watched-change count, builds nothing.
TEST_F(DefinitionStructures, LookupIndexesAreBuiltOncePerChangeOfTheDefinitions) {
  AddStructure(Core(), QStringLiteral("G1HEAD"), 1, kMain);
  TVClass_ObjectType* ot = Type(QStringLiteral("G1BORE"), {"G1HEAD"});
  // Each row makes one change and names a type and a structure that must be found after it. The
  // rows build on one another: the second looks for the G2BORE that the first one made, so their
  // order must stay.
  const struct {
    const char* What;
    std::function<void()> Change;
    const char* Type;
    const char* Structure;
  } changes[] = {
      {"a type renamed", [&] { ot->SetDescriptor(QStringLiteral("G2BORE")); }, "G2BORE", "G1HEAD"},
      {"a structure renamed", [&] { ots::SetDescriptor(Core()->CollectionItemClass(0), QStringLiteral("G2HEAD")); },
       "G2BORE", "G2HEAD"},
      {"a type added", [&] { Type(QStringLiteral("G3BORE"), {}); }, "G3BORE", "G2HEAD"},
      {"a structure added", [&] { AddStructure(Core(), QStringLiteral("G3HEAD"), 1, kMain); }, "G3BORE", "G3HEAD"},
  };
  for (const auto& c : changes) {
    // Brings the indexes up to date before the count is read. Otherwise a build still owed to the
    // setup or to the row before would be counted as part of this change.
    FDefs->FindObjectType(QStringLiteral("G1BORE"));
    const quint64 before = FDefs->LookupIndexBuilds();
    c.Change();
    // The second round must be answered from what the first one built: four lookups and one build
    // in all.
    for (int lookup = 0; lookup < 2; ++lookup) {
      EXPECT_NE(FDefs->FindObjectType(QString::fromLatin1(c.Type)), nullptr) << c.What;
      EXPECT_NE(FDefs->FindDefinitionsCoreStructure(QString::fromLatin1(c.Structure)), nullptr) << c.What;
    }
    EXPECT_EQ(FDefs->LookupIndexBuilds(), before + 1) << c.What;
  }

  // A record written into a table whose rows a cache of its own watches.
  auto table = TVClass_Table::CreateRoot();
  for (const char* f : {"LOCID", "RECID", "A"}) table->FieldDefs()->AddField(QString::fromLatin1(f), QStringLiteral("C"), 40, 0);
  // Watching the rows is what makes the write below move the model's count; without it the last
  // checks would pass without showing anything.
  table->GetTableData()->Watch();
  const quint64 count = TV_Object::WatchedChangeCount();
  const quint64 builds = FDefs->LookupIndexBuilds();
  table->AppendRecord()->SetValue(2, QStringLiteral("sand"));
  // Makes sure that the write was really noticed, so that the unchanged number of builds below has
  // a meaning.
  ASSERT_NE(TV_Object::WatchedChangeCount(), count);
  EXPECT_EQ(FDefs->FindObjectType(QStringLiteral("g2bore")), ot);
  EXPECT_NE(FDefs->FindDefinitionsCoreStructure(QStringLiteral("g3head")), nullptr);
  EXPECT_EQ(FDefs->LookupIndexBuilds(), builds);
}

TEST_F(DefinitionStructures, DeletingAStructureRemovesItsTableName) {
  TV_Vardok* s = AddStructure(Core(), QStringLiteral("G1HEAD"), 1, kMain);
  Type(QStringLiteral("A"), {"G1HEAD", "LAYERS"});
  Type(QStringLiteral("B"), {"g1head"});
  bool removed = false;
  // Calls the step before a deletion directly and not the deletion, so the structure itself
  // remains. What is checked is that its name leaves the types, also where a type lists it in
  // lower case.
  FDefs->BeforeDeleteCollectionItem(s, removed);
  EXPECT_EQ(FDefs->FindObjectType(QStringLiteral("A"))->CoreTableNames()->Strings(), QStringList{"LAYERS"});
  EXPECT_TRUE(FDefs->FindObjectType(QStringLiteral("B"))->CoreTableNames()->Strings().isEmpty());
}

TEST_F(DefinitionStructures, TheSystemCatalogueAnswersRegistryLayerQueryAndHeadChecks) {
  auto locreg = NewStructure();
  ASSERT_TRUE(FDefs->FindVardokLOCTab(QStringLiteral("LOCREG"), locreg.get()));
  const QStringList fields = FieldNames(locreg.get());
  EXPECT_EQ(fields.first(), "PRJ_ID");
  // The register has a PRJ_ID of its own, so none is put in front of it a second time.
  EXPECT_EQ(fields.count(QStringLiteral("PRJ_ID")), 1);
  EXPECT_EQ(fields, FieldNames(FindSystemStructure(QStringLiteral("LOCREG"))));
  auto vlq = NewStructure();
  ASSERT_TRUE(FDefs->FindVardokVLQTab(QStringLiteral("layer"), vlq.get()));
  EXPECT_EQ(ots::Descriptor(vlq.get()), "VLQLAYER");
  auto exec = NewStructure();
  // Compares with what the catalogue holds instead of a fixed true, so the test is right whether
  // or not it has a VLQEXEC.
  EXPECT_EQ(FDefs->FindVardokVLQTab(QStringLiteral("Execute"), exec.get()),
            FindSystemStructure(QStringLiteral("VLQEXEC")) != nullptr);

  // Against the catalogue's own LOCHEAD: a shorter key field fails with 1917 under 1919.
  TVClass_FieldDefs* head = ots::FieldDefs(FindSystemStructure(QStringLiteral("LOCHEAD")));
  ASSERT_NE(head, nullptr);
  TV_Vardok* own = AddStructure(Core(), QStringLiteral("G1HEAD"), 1, kMain);
  // Takes over the fields of the system head, so that the table agrees with it. EXTRA is added
  // behind them, and the first check passes with it.
  ots::FieldDefs(own)->AppendFields(head, {});
  ots::FieldDefs(own)->AddField(QStringLiteral("EXTRA"), QStringLiteral("C"), 10, 0, 9, 0, QStringLiteral("x"));
  FDefs->CheckObjectTypeStructures();
  // The index is counted from the system head and so gives the last field taken over, and not
  // EXTRA, which stands behind it and is not compared.
  TVClass_FieldDef* last = ots::FieldDefs(own)->FieldDef(head->Count() - 1);
  // One character less is enough to fail. The cast is needed because the subtraction yields an
  // int.
  last->SetField_Len(quint8(last->Field_Len() - 1));
  try {
    FDefs->CheckObjectTypeStructures();
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 1917);
    EXPECT_TRUE(e.Errors().last().contains(QStringLiteral("G1HEAD")));
  }
}

// The built-in system structures are found by name however often they are asked for,
// also right after the list gained, renamed or lost a structure.
TEST_F(DefinitionStructures, SystemStructuresAreFoundByNameAsTheListStands) {
  // This is the program's own list, shared with the other tests, so the structure added below must
  // be removed again before the test ends.
  TVClass_TableStructures* list = SystemStructures()->TableStructures();
  ASSERT_GT(list->Count(), 0);
  for (qint32 i = 0; i < list->Count(); ++i) {
    // Each name is asked for in lower case and compared with what the list's own search returns,
    // so both ways must lead to the same object.
    const QString name = list->Structure(i)->StructureDescriptor();
    EXPECT_EQ(FindSystemStructure(name.toLower()), list->TableStructureByDescriptor(name)) << qPrintable(name);
  }
  EXPECT_EQ(FindSystemStructure(QStringLiteral("NOSUCHTABLE")), nullptr);

  TVClass_TableStructure* added = list->AddStructure(QStringLiteral("ZZADDED"));
  EXPECT_EQ(FindSystemStructure(QStringLiteral("zzAdded")), added);
  // Renames through the description and not through the list. The search must notice this too: the
  // old name has to fail and the new one has to give the same object.
  added->Description()->SetTab_Desc(QStringLiteral("ZZRENAMED"));
  EXPECT_EQ(FindSystemStructure(QStringLiteral("ZZADDED")), nullptr);
  EXPECT_EQ(FindSystemStructure(QStringLiteral("ZZRENAMED")), added);
  // Destroys the structure, and added is not used after this. The lookups that follow show that
  // its name is gone and that the other structures can still be found.
  list->FreeCollectionItem(added);
  EXPECT_EQ(FindSystemStructure(QStringLiteral("ZZRENAMED")), nullptr);
  EXPECT_NE(FindSystemStructure(QStringLiteral("LOCHEAD")), nullptr);
}

// A type copied out of other definitions is checked against the catalogue as it is
// copied: a copied head table cut short of the system head fails the copy.
TEST_F(DefinitionStructures, CopiedTypeIsCheckedAgainstTheCatalogue) {
  TVClass_FieldDefs* head = ots::FieldDefs(FindSystemStructure(QStringLiteral("LOCHEAD")));
  ASSERT_NE(head, nullptr);
  TV_Vardok* own = AddStructure(Core(), QStringLiteral("G1HEAD"), 1, kMain);
  ots::FieldDefs(own)->AppendFields(head, {});
  Type(QStringLiteral("G1BORE"), {QStringLiteral("G1HEAD")});
  auto copy = TVClass_ObjectTypeDefinitions::CreateRoot();
  // The undamaged type is copied first, which shows that the failure further on comes from the
  // shortened field and not from copying as such.
  ASSERT_NE(copy->AddObjectType(FDefs.get(), QStringLiteral("G1BORE")), nullptr);

  TVClass_FieldDef* last = ots::FieldDefs(own)->FieldDef(head->Count() - 1);
  last->SetField_Len(quint8(last->Field_Len() - 1));
  // New definitions, as those of the first copy already have a G1BORE.
  auto damaged = TVClass_ObjectTypeDefinitions::CreateRoot();
  try {
    damaged->AddObjectType(FDefs.get(), QStringLiteral("G1BORE"));
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 1917);
    EXPECT_TRUE(e.Errors().last().contains(QStringLiteral("G1HEAD")));
  }
}

TEST_F(DefinitionStructures, HistoryTablesNeedTheirHistoryFieldList) {
  TV_Vardok* s = AddStructure(Core(), QStringLiteral("G1HEAD"), 1, kMain, {"LOCID", "NAME"});
  ots::SetupDisplayName(s, QStringLiteral("Head"));
  auto target = NewStructure();
  // A core table alone is not enough: as long as the structure has no history field list, there is
  // no history table for it.
  EXPECT_FALSE(FDefs->FindVardokHISTab(QStringLiteral("G1HEAD"), target.get()));
  EXPECT_FALSE(FDefs->HasCheckedHistoryTable(QStringLiteral("G1HEAD")));
  auto* structure = static_cast<TVClass_TableStructure*>(s);
  auto history = TVClass_FieldDefs::CreateRoot();
  // Puts the four history fields in front of the table's own, so LOCID and NAME become the fifth
  // and sixth.
  history->PrepareForHistory(structure->FieldDefs());
  // The structure takes over the list, and the local pointer is empty afterwards.
  structure->HistoryTableFieldDefs = std::move(history);
  ASSERT_TRUE(FDefs->FindVardokHISTab(QStringLiteral("g1head"), target.get()));
  EXPECT_EQ(FieldNames(target.get()), (QStringList{"HISID", "HISDATE", "HISTIME", "DB_USER", "LOCID", "NAME"}));
  EXPECT_EQ(ots::DisplayNameCLDefault(target.get()), GetMsgText(5841) + QStringLiteral(": Head"));
  EXPECT_TRUE(FDefs->HasCheckedHistoryTable(QStringLiteral("G1HEAD")));
}

TEST_F(DefinitionStructures, FormulasFilteredByTheCalculationOptions) {
  TV_Vardok* s = AddStructure(Core(), QStringLiteral("G1HEAD"), 1, kMain, {"LOCID", "A", "B", "C", "D"});
  Type(QStringLiteral("G1BORE"), {"G1HEAD"});
  TVClass_CalcFormulas* formulas = static_cast<TVClass_TableStructure*>(s)->CalcFormulas();
  // The three flags limit when a formula runs. The five formulas cover none of them, each one
  // alone, and change together with edit.
  auto add = [&](const char* name, bool edit, bool create, bool change) {
    TVClass_CalcFormula* f = formulas->AddFormula();
    f->SetName(QString::fromLatin1(name));
    f->SetObjectEditOnly(edit);
    f->SetObjectCreateOnly(create);
    f->SetObjectChangeOnly(change);
  };
  add("plain", false, false, false);
  add("edit", true, false, false);
  add("create", false, true, false);
  add("change", false, false, true);
  add("changeEdit", true, false, true);
  auto names = [&](quint32 options, const char* descriptor) {
    auto dest = TVClass_CalcFormulas::CreateRoot();
    FDefs->GetObjectFormulas(QString::fromLatin1(descriptor), options, dest.get());
    QStringList n;
    for (qint32 i = 0; i < dest->Count(); ++i) n.append(dest->Formula(i)->Name());
    return n;
  };
  // For editing, just "create" drops out: a formula without flags and those for edit or change all
  // pass.
  EXPECT_EQ(names(1u << trecfcopt_ObjectEdit, "G1HEAD"), (QStringList{"plain", "edit", "change", "changeEdit"}));
  // The name may be that of an object type as well as of a table. For a change, neither the
  // formula without flags nor the one that is also limited to editing is taken.
  EXPECT_EQ(names(1u << trecfcopt_ObjectChange, "g1bore"), QStringList{"change"});
  EXPECT_EQ(names(1u << trecfcopt_ObjectCodeScanRecord, "G1HEAD"), QStringList{});
  EXPECT_TRUE(FDefs->ObjectType_HasFormulas(QStringLiteral("G1BORE")));

  // A variable of type 15 becomes a formula for its field; an unknown table is logged.
  TVClass_ObjectType* ot = FDefs->FindObjectType(QStringLiteral("G1BORE"));
  QStringList log;
  FDefs->OnLogMsg = [&](const QString& m) { log.append(m); };
  // The display name carries the target, either a field alone or table.field, and the value
  // carries the formula. Targets in lower case must find their fields too.
  auto var = [&](const char* target, const char* value, qint32 type) {
    auto* v = ot->ObjectTypeVars()->AddClassToCollection<TVClass_ObjectTypeVar>();
    v->SetVarType(type);
    v->SetObjectTypeVarValue(QString::fromLatin1(value));
    v->DisplayName_LocalizeStrings()->SetupNew(QString::fromLatin1(target));
  };
  var("a", "$%VORE_GETPOINTVALUE:x;y$", 15);
  var("g1head.b", "$%AUTOCHARID$", 28);
  var("c", "$%CLEAR$", 18);
  var("NOTABLE.D", "1", 30);
  FDefs->LocVar_PrepareFormulas();
  auto* head = static_cast<TVClass_TableStructure*>(s);
  ASSERT_TRUE(head->LocVarFormulas);
  auto* locvars = static_cast<TVClass_CalcFormulas*>(head->LocVarFormulas.get());
  // Four variables give two formulas. The one of type 18 just marks its field C for clearing, and
  // the last one names a table that does not exist and ends up in the log.
  ASSERT_EQ(locvars->Count(), 2);
  EXPECT_EQ(locvars->Formula(0)->Destination(), "A");
  // The macro is rewritten on the way: the part behind the colon becomes the method's arguments,
  // with a blank in place of the semicolon. The macro of the second variable stays as it was.
  EXPECT_EQ(locvars->Formula(0)->Formula(), "$VORE(Method=GetPointValue x y)$");
  // The formula of type 15 replaces a value that is there. The one of type 28 does not, and it is
  // limited to changes of the object.
  EXPECT_TRUE(locvars->Formula(0)->Overwrite());
  EXPECT_EQ(locvars->Formula(1)->Formula(), "$%AUTOCHARID$");
  EXPECT_FALSE(locvars->Formula(1)->Overwrite());
  EXPECT_TRUE(locvars->Formula(1)->ObjectChangeOnly());
  EXPECT_TRUE(ots::FieldDefs(s)->FindFieldDef(QStringLiteral("C"))->FIsLocVarClearField);
  EXPECT_TRUE(ots::FieldDefs(s)->FindFieldDef(QStringLiteral("B"))->FIsLocVarAutoCharID);
  ASSERT_EQ(log.size(), 1);
  EXPECT_EQ(log.first(), GetMsgTextFmt(9362, {QStringLiteral("NOTABLE.D"), QStringLiteral("G1BORE")}));
  // Edit and create together admit all five formulas of the table, and the two made from variables
  // come on top: 5 + 2 = 7.
  EXPECT_EQ(names(1u << trecfcopt_ObjectEdit | 1u << trecfcopt_ObjectCreate, "G1HEAD").size(), 7);
}

TEST_F(DefinitionStructures, DatabaseDefinitionsAgainstTheSystemDefinitions) {
  auto system = TVClass_ObjectTypeDefinitions::CreateRoot();
  AddStructure(system->JSONExportCoreStructures(), QStringLiteral("HEAD"), 1, kMain, {"LOCID", "NAME"});
  TVClass_ObjectType* sysType = system->AddObjectType(QStringLiteral("G1BORE"));
  sysType->SetCoreTableDescriptors({QStringLiteral("HEAD")});
  sysType->DisplayName_LocalizeStrings()->SetupNew(QStringLiteral("Borehole"));
  sysType->ObjectTypeVersionOptionSets()->AddClassToCollection<TVClass_ObjectTypeVersionOptionSet>()->SetVersionStr(
      QStringLiteral("1.1.0"));
  // Hands over a plain pointer while system remains the owner, so the global must be set back to
  // null before system goes out of scope.
  SetGlobalObjectTypeDefinitions(system.get());

  TV_Vardok* own = AddStructure(Core(), QStringLiteral("HEAD"), 1, kMain, {"LOCID", "NAME"});
  Type(QStringLiteral("G1BORE"), {"HEAD"});
  EXPECT_FALSE(FDefs->ObjectType_StructureNeedsUpdate(QStringLiteral("G1BORE")));  // same fields
  // A different length in one field is enough to call for an update; with equal fields just above,
  // the answer was no.
  ots::FieldDefs(own)->FieldDef(1)->SetField_Len(5);
  EXPECT_TRUE(FDefs->ObjectType_StructureNeedsUpdate(QStringLiteral("g1bore")));
  FDefs->AddSystemObjectTypeParameters();
  // The database's type was created without a display name and takes the one of the system's type
  // of the same name.
  EXPECT_EQ(FDefs->FindObjectType(QStringLiteral("G1BORE"))->DisplayNameCLDefault(), "Borehole");
  SetGlobalObjectTypeDefinitions(nullptr);
  // Without system definitions there is nothing to compare with, and the answer is no, although
  // the shortened field is still there.
  EXPECT_FALSE(FDefs->ObjectType_StructureNeedsUpdate(QStringLiteral("G1BORE")));  // no system definitions
}

}  // namespace
