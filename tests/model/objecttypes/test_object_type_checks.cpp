// Derived run-time parts and checks of the definitions: ground-water calculations,
// grid columns, well versions, general data, conditions, investigation types,
// reserved words and the variable macro conversion.
#include "model/dictionaries/id_list.h"
#include "framework/persistent/collection_queries.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/structure_definition.h"
#include "model/links/object_type_vars.h"
#include "structure_fixture.h"

namespace {

using namespace structure_test;

// Each test builds table structures in memory, hands their descriptors to an object type, and then
// asks the definitions for something derived from them: calculations, columns, version tables or
// name lists. The fixture creates empty definitions for every test, so core structures and object
// types never carry over. Tables and types are tied by descriptor text only. Expected values are
// mostly whole lists, so order and repeated entries count as much as content.
constexpr quint32 kMain = 1u << ots::optIsMainTab;

class DefinitionChecks : public ObjectTypesTest {
 protected:
  void SetUp() override {
    ObjectTypesTest::SetUp();
    FDefs = TVClass_ObjectTypeDefinitions::CreateRoot();
  }
  // The returned collection belongs to FDefs. A structure added through it can then be found by
  // the definitions' own lookups.
  TV_Vardok* Core() const { return FDefs->JSONExportCoreStructures(); }
  // Only descriptors are stored here, so the tables may be added before or after the type. The
  // conditions test relies on this and names HEAD and SAMPLES before either exists.
  TVClass_ObjectType* Type(const QString& ADescriptor, const QStringList& ATables) {
    TVClass_ObjectType* ot = FDefs->AddObjectType(ADescriptor);
    ot->SetCoreTableDescriptors(ATables);
    return ot;
  }
  // Owns the types and core structures that the tests hold as raw pointers, so none of those may
  // outlive the test.
  std::unique_ptr<TVClass_ObjectTypeDefinitions> FDefs;
};

TEST_F(DefinitionChecks, GroundWaterCalculationsByTheFieldsOfKind16Tables) {
  AddStructure(Core(), QStringLiteral("GW1"), 16, 0, {"LOCID", "GW", "GWART", "gwtiefea"});
  AddStructure(Core(), QStringLiteral("GW2"), 16, 0, {"LOCID", "GWTYPE"});
  // This table has a GW field but is of kind 2. It must not count, which is why two calculations
  // are expected below and not three.
  AddStructure(Core(), QStringLiteral("OTHER"), 2, 0, {"GW"});
  TVClass_ObjectType* ot = Type(QStringLiteral("WELL"), {"GW1", "GW2", "OTHER"});
  FDefs->GWater_DetectCalculations();
  ASSERT_EQ(ot->FObjectTypeGWaterCalculations.Count(), 2);
  EXPECT_EQ(ot->FObjectTypeGWaterCalculations.At(0)->CalculationType, GWaterCalculation_GW);
  // GW2 has GWTYPE and no GW field, and that turns its calculation into the OENORM one.
  EXPECT_EQ(ot->FObjectTypeGWaterCalculations.At(1)->CalculationType, GWaterCalculation_OENORM);
  // With two calculation tables there is no single one to name, so the descriptor is empty. The
  // editor checks below follow the same split: the single editor is refused and the one-to-many
  // editor allowed.
  EXPECT_EQ(ot->FObjectTypeGWaterCalculations.GetGWSingleTableDesc(), "");
  EXPECT_EQ(FDefs->ObjectType_CountGWCalcTables(QStringLiteral("well")), 2);
  EXPECT_NE(ot->FObjectTypeGWaterCalculations.FindCalculation(QStringLiteral("gw1")), nullptr);
  EXPECT_FALSE(FDefs->ObjectType_AllowEditor(QStringLiteral("WELL"), GWSingle_Editor));
  EXPECT_TRUE(FDefs->ObjectType_AllowEditor(QStringLiteral("WELL"), One2N_Editor));
}

TEST_F(DefinitionChecks, GridColumnsFromTheVariableOrByTableKind) {
  TV_Vardok* five = AddStructure(Core(), QStringLiteral("FIVE"), 2, 0, {"A", "B", "C", "D", "E"});
  TV_Vardok* four = AddStructure(Core(), QStringLiteral("FOUR"), 2, 0, {"A", "B", "C", "D"});
  TV_Vardok* rtour = AddStructure(Core(), QStringLiteral("RTOUR"), 6, 0, {"A", "B", "C", "VARDOKGUID", "E"});
  TV_Vardok* sample = AddStructure(Core(), QStringLiteral("PRB"), 9, 0, {"A", "B", "C", "D", "E"});
  TVClass_ObjectType* ot = Type(QStringLiteral("G1BORE"), {"FIVE", "FOUR", "RTOUR", "PRB"});
  // Stores a column choice the way the definitions look it up: a variable of type 16 whose display
  // name is the table descriptor and whose value lists column numbers counted from 1.
  auto grid = [&](const char* table, const char* value) {
    auto* v = ot->ObjectTypeVars()->AddClassToCollection<TVClass_ObjectTypeVar>();
    v->SetVarType(16);
    v->SetObjectTypeVarValue(QString::fromLatin1(value));
    v->DisplayName_LocalizeStrings()->SetupNew(QString::fromLatin1(table));
  };
  // Returns the chosen columns as field indexes counted from 0, so column number 3 in a variable
  // appears here as 2.
  auto indexes = [&](TV_Vardok* s) {
    auto list = TVClass_IDList::CreateRoot();
    FDefs->PrepareGridFldIndexes(QStringLiteral("G1BORE"), s, list.get());
    return list->GetSeparatedIDs(u',');
  };
  EXPECT_EQ(indexes(five), "2,3,4");    // defaults from the third field
  EXPECT_EQ(indexes(rtour), "2,4");     // no ELCODE: from index 2, never VARDOKGUID
  EXPECT_EQ(indexes(sample), "3,4");    // kind 9 from the fourth field
  // Numbers 1 and 2 and the non-number x are dropped, while blanks around a number do no harm.
  // What remains is 3, 5, 3, giving indexes 2, 4, 2: order and repeats are kept.
  grid("FIVE", "1, 2, 3 ,x,5,3");
  // The table name matches without regard to case. Number 5 lies past the last of the four fields
  // and is dropped, so only 3 survives, as index 2.
  grid("four", "1,2,3,5");
  EXPECT_EQ(indexes(five), "2,4,2");
  EXPECT_EQ(indexes(four), "2");
  // The earlier variable for FIVE has to go first, otherwise two variables would name the same
  // table.
  ot->ObjectTypeVars()->FreeAll();
  grid("FIVE", "1,2");
  EXPECT_EQ(indexes(five), "2,3,4");    // no number above 2: the defaults
}

TEST_F(DefinitionChecks, WellVersionsAreDerivedOnRequest) {
  AddStructure(Core(), QStringLiteral("VTI"), 26, 0, {"LOCID", "INTV"});
  AddStructure(Core(), QStringLiteral("VBL"), 27, 0, {"LOCID", "BLBEG"});
  AddStructure(Core(), QStringLiteral("BOHRL"), 4, 0, {"LOCID"});
  AddStructure(Core(), QStringLiteral("VRT"), 29, 0, {"LOCID", "ELBEG"});
  TVClass_ObjectType* ot = Type(QStringLiteral("WELL"), {"VTI", "VBL", "BOHRL", "VRT"});
  Type(QStringLiteral("PLAIN"), {"BOHRL"});
  // Asked before any preparation, so the answer comes from the tables the type already lists.
  EXPECT_TRUE(FDefs->Well_HasVersions(QStringLiteral("WELL")));
  EXPECT_FALSE(FDefs->Well_HasVersions(QStringLiteral("PLAIN")));
  // Derived descriptors are appended after the type's own four, so the order of the existing names
  // does not change.
  FDefs->Well_PrepareVersions(QStringLiteral("WELL"), false);
  // Kind 4 exists already; kind 6 is derived from kind 29 as a core structure.
  EXPECT_EQ(ot->CoreTableNames()->Strings(), (QStringList{"VTI", "VBL", "BOHRL", "VRT", "$%ABST", "$%ABRT"}));
  TV_Vardok* derived = FDefs->FindDefinitionsCoreStructure(QStringLiteral("$%ABRT"));
  ASSERT_NE(derived, nullptr);
  EXPECT_EQ(ots::Kind(derived), 6);
  EXPECT_EQ(FieldNames(derived), (QStringList{"LOCID", "ELBEG"}));
  EXPECT_TRUE(FDefs->ObjectType_AllowEditor(QStringLiteral("WELL"), Well_Editor));
  // The count is taken after WELL was prepared, because that step added core structures itself.
  // PLAIN has no version tables and must leave the number as it is.
  const qint32 before = FDefs->CoreStructureCount();
  FDefs->Well_PrepareVersions(QStringLiteral("PLAIN"), false);
  EXPECT_EQ(FDefs->CoreStructureCount(), before);
}

TEST_F(DefinitionChecks, GeneralDataStructureJoinsTheKind1Tables) {
  AddStructure(Core(), QStringLiteral("HEAD"), 1, kMain, {"PRJ_ID", "LOCID", "NAME"});
  AddStructure(Core(), QStringLiteral("HEAD2"), 1, 0, {"PRJ_ID", "LOCID", "DEPTH", "NAME"});
  Type(QStringLiteral("G1BORE"), {"HEAD", "HEAD2"});
  auto joined = NewStructure();
  FDefs->GeneralDataBuildTableStructure(QStringLiteral("g1bore"), joined.get());
  // Fields come in table order and a repeated name is taken once. HEAD gives PRJ_ID, LOCID and
  // NAME; HEAD2 then adds only DEPTH, which therefore lands last although it stands before NAME in
  // its own table.
  EXPECT_EQ(FieldNames(joined.get()), (QStringList{"PRJ_ID", "LOCID", "NAME", "DEPTH"}));
  // The joined structure takes the spelling passed by the caller, whereas the reverse lookup below
  // returns the type's stored spelling, G1BORE.
  EXPECT_EQ(ots::Descriptor(joined.get()), "g1bore");
  EXPECT_EQ(FDefs->FindObjectTypeDescriptorByGenDataStructureDesc(QStringLiteral("head2")), "G1BORE");
  EXPECT_TRUE(FDefs->GeneralDataGridAllowed(QStringLiteral("G1BORE")));
}

TEST_F(DefinitionChecks, ConditionsInvestigationTypesAndReservedWords) {
  Type(QStringLiteral("A"), {"HEAD", "SAMPLES", "HIDDENHEAD"});
  Type(QStringLiteral("B"), {});
  auto conditions = TVClass_StringList::CreateRoot();
  EXPECT_TRUE(FDefs->CheckObjectTypeConditions(conditions.get()));
  // One known type in a LOCTYPE list is enough: X is unknown, but b matches type B after trimming
  // and without regard to case. The line with OTHER is not held against the object types.
  conditions->SetItems({QStringLiteral("LOCTYPE=X, b"), QStringLiteral("OTHER=Z")});
  EXPECT_TRUE(FDefs->CheckObjectTypeConditions(conditions.get()));
  // Neither X nor Y is an object type, so this one line fails the whole list even though the
  // earlier lines still hold.
  conditions->AddString(QStringLiteral("LOCTYPE=X,Y"));
  EXPECT_FALSE(FDefs->CheckObjectTypeConditions(conditions.get()));

  TV_Vardok* head = AddStructure(Core(), QStringLiteral("HEAD"), 1, kMain, {"LOCID", "select"});
  ots::SetInvestigationType(head, QStringLiteral("BOR"));
  TV_Vardok* plain = AddStructure(Core(), QStringLiteral("HIDDENHEAD"), 1, 0, {"LOCID"});
  TV_Vardok* samples = AddStructure(Core(), QStringLiteral("SAMPLES"), 9, 0, {"LOCID", "INVID"});
  ots::SetInvestigationType(samples, QStringLiteral("PRB"));
  ots::SetupDisplayName(samples, QStringLiteral("Samples"));
  EXPECT_EQ(FDefs->CheckInvTypes(), "");  // a kind-1 table that is not the main one is not checked
  (void)plain;
  // The result follows the table that carries the code: 2 for PRB on the kind 9 table, 0 for BOR
  // on the main kind 1 table.
  EXPECT_EQ(FDefs->GetRegisterType(QStringLiteral("prb")), 2);
  EXPECT_EQ(FDefs->GetRegisterType(QStringLiteral("BOR")), 0);
  EXPECT_EQ(FDefs->FindObjectTypeDescriptorForInvType(QStringLiteral("PRB")), "A");
  QStringList invTypes;
  FDefs->GetAllInvTypes(invTypes);
  EXPECT_EQ(invTypes, (QStringList{"BOR", "PRB"}));
  // Cutting the code from three letters to two makes the check report the table, by its display
  // name and not its descriptor.
  ots::SetInvestigationType(samples, QStringLiteral("PR"));
  EXPECT_EQ(FDefs->CheckInvTypes(), "Samples");
  QStringList words;
  EXPECT_TRUE(FDefs->SearchReservedWords(words));
  // The field was entered as lower-case select. The search still finds it and reports it in upper
  // case after the table descriptor.
  EXPECT_EQ(words, QStringList{"HEAD:  SELECT"});
  EXPECT_EQ(FDefs->CheckAllFldCnt(), "");
  ots::SetupDisplayName(head, QStringLiteral("Head"));
  // HEAD has two fields and passed the check just before; a count of 7 on its second field is the
  // only change that can make it fail. The display name is set first because the report uses it.
  ots::FieldDefs(head)->FieldDef(1)->SetField_Cnt(7);
  EXPECT_EQ(FDefs->CheckAllFldCnt(), "Head");
}

TEST_F(DefinitionChecks, VoreMacrosBecomePointValueCalls) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Semicolons between arguments become blanks, and the blank after the method name stays even
  // when no arguments follow. The macro name matches in any case, another macro such as NOW is
  // left alone, and a macro without its closing dollar sign is returned unchanged.
  const Case cases[] = {
      {"$%VORE_GETPOINTVALUE:Layer=a;Field=b$", "$VORE(Method=GetPointValue Layer=a Field=b)$"},
      {"x $%vore_getpointvalue$ y $%NOW$", "x $VORE(Method=GetPointValue )$ y $%NOW$"},
      {"no macro", "no macro"},
      {"open $%VORE_GETPOINTVALUE:a", "open $%VORE_GETPOINTVALUE:a"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TVClass_ObjectTypeDefinitions::LocVar_ConvertVOREMacros(QString::fromLatin1(c.in)),
              QString::fromLatin1(c.out))
        << c.in;
}

TEST_F(DefinitionChecks, StructureDefinitionHasTheThirteenColumns) {
  auto sd = TVClass_StructureDefinition::CreateRoot();
  TVClass_FieldDefs* fields = sd->FieldDefs();
  // Must stop the test on failure, since the lines below index fields up to 12.
  ASSERT_EQ(fields->Count(), 13);
  EXPECT_EQ(fields->FieldDef(0)->Field_Name(), "TAB_DESC");
  EXPECT_EQ(fields->FieldDef(0)->Field_Opt(), 1u);
  EXPECT_EQ(fields->FieldDef(7)->Field_Len(), 140);
  EXPECT_EQ(fields->FieldDef(12)->Field_Name(), "FIELD_DEF");
  EXPECT_EQ(fields->FieldDef(12)->Field_Long(), GetMsgText(7786));
  EXPECT_EQ(GetVardokClass(952), TVClass_StructureDefinition::StaticClass());
}

TEST_F(DefinitionChecks, TableListsForSelectionsAndQueries) {
  constexpr quint32 kInvisible = 1u << ots::optUnVisible;
  AddStructure(Core(), QStringLiteral("HEAD"), 1, kMain);
  AddStructure(Core(), QStringLiteral("LAYERS"), 2);
  AddStructure(Core(), QStringLiteral("HIDDEN"), 2, kInvisible);
  AddStructure(Core(), QStringLiteral("MORE"), 1);
  AddStructure(Core(), QStringLiteral("LINKS"), 12);
  // Display names follow the position in the collection, so LAYERS, the second structure, becomes
  // T1. HEAD starts at T0.
  for (qint32 i = 0; i < Core()->Count(); ++i)
    ots::SetupDisplayName(Core()->CollectionItemClass(i), QStringLiteral("T") + QString::number(i));
  Type(QStringLiteral("G1BORE"), {"HEAD", "LAYERS", "HIDDEN", "MORE", "LINKS"});
  using D = TVClass_ObjectTypeDefinitions;
  TVardokStringList layers;
  // The options are bit positions and have to be shifted into a mask. LAYERS and HIDDEN are both
  // of kind 2, and the option removes HIDDEN.
  FDefs->AddTableNames(QStringLiteral("G1BORE"), layers, {2}, 1u << D::lbtlo_ExcludeUnvisible);
  EXPECT_EQ(layers.Lines(), QStringList{"T1 [LAYERS]"});
  TVardokStringList all;
  // An empty type descriptor lists tables without naming a type. HIDDEN stays because the
  // exclusion bit is not set, and LINKS is left out because kind 12 is not asked for.
  FDefs->AddTableNames(QString(), all, {1, 2}, 1u << D::lbtlo_Descriptor | 1u << D::lbtlo_CoreTablesOnly);
  EXPECT_EQ(all.Lines(), (QStringList{"HEAD", "LAYERS", "HIDDEN", "MORE"}));
  EXPECT_EQ(FDefs->CountGeneralDataCoreTables(QStringLiteral("G1BORE")), 2);

  TVardokStringList query;
  // P_LOC_LOCREG follows the main table without being a core structure of its own, and LINKS gives
  // no entry although kind 12 is in the set.
  FDefs->AddQueryObjectTypeTables(QStringLiteral("G1BORE"), query, {1, 2, 12}, QStringLiteral("P"));
  EXPECT_EQ(query.Lines(), (QStringList{"P_LOC_HEAD", "P_LOC_LOCREG", "P_LOC_LAYERS", "P_LOC_HIDDEN", "P_LOC_MORE"}));
  // The list still holds five lines from the call above, so a count of 0 shows that an unknown
  // type clears it.
  FDefs->AddQueryObjectTypeTables(QStringLiteral("UNKNOWN"), query, {1}, QStringLiteral("P"));
  EXPECT_EQ(query.Count(), 0);

  // The call does two things: it returns a new structure that already has its two key fields, and
  // it appends the descriptor to the type's table list, checked below.
  TV_Vardok* graphic = FDefs->AddStructure_PrepareForGraphic(QStringLiteral("G1BORE"), QStringLiteral("GRF"),
                                                            QStringLiteral("Graphic"), 40, 2, 0);
  EXPECT_EQ(FieldNames(graphic), (QStringList{"LOCID", "RECID"}));
  EXPECT_EQ(FDefs->FindObjectType(QStringLiteral("G1BORE"))->CoreTableNames()->Strings().last(), "GRF");
  EXPECT_EQ(FDefs->FindObjectTypeTranslationID(QStringLiteral("G1BORE")), 0);
}

}  // namespace
