// Units across the object types' core structures: dynamic units, unit-system views,
// double-field copies and the depth units of the registry tables.
#include "model/dictionaries/unit_system.h"
#include "framework/persistent/node_tree.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_units.h"
#include "model/tables/parameter_views.h"
#include "model/tables/table_structure.h"
#include "structure_fixture.h"

namespace {

using namespace structure_test;

const QString kGUID = QStringLiteral("{11111111-2222-3333-4444-555555555555}");

// Google Test builds a new fixture for each test, so structures, units and views set in one test
// never reach the next. The definitions start out without the BORE type; a test calls MakeBore
// before it looks up fields.
class ObjectTypeUnits : public ObjectTypesTest {
 protected:
  void SetUp() override {
    ObjectTypesTest::SetUp();
    FDefs = TVClass_ObjectTypeDefinitions::CreateRoot();
  }
  // Yields null when the structure is not found or is no TVClass_TableStructure, because
  // dynamic_cast passes a null pointer through. The tests use the result unchecked, so both names
  // have to match what MakeBore created.
  TVClass_FieldDef* Field(const QString& AStructure, const QString& AField) const {
    auto* s = dynamic_cast<TVClass_TableStructure*>(FDefs->FindDefinitionsCoreStructure(AStructure));
    return s ? s->FieldDefs()->FindFieldDef(AField) : nullptr;
  }
  // Without a GUID the view carries a unit symbol but is listed under no unit system, which is
  // enough for tests that only count views.
  static void AddView(TVClass_FieldDef* AField, const QString& AUnit, const QString& AGUID = QString()) {
    auto* view = AField->Field_ParameterViews()->AddClassToCollection<TVClass_ParameterView>();
    view->SetUnitSymbol(AUnit);
    if (!AGUID.isEmpty()) view->UnitSystems()->AddString(AGUID);
  }
  // Object type "BORE" with a register (kind 1), a layer table (kind 2) and a
  // document table (kind 10, no units).
  void MakeBore() {
    TVClass_ObjectType* ot = FDefs->AddObjectType(QStringLiteral("BORE"));
    // The object type refers to its structures by name only, so these strings have to equal the
    // descriptors passed to AddStructure below.
    ot->SetCoreTableDescriptors({QStringLiteral("BOREREG"), QStringLiteral("BORELAY"), QStringLiteral("BOREDOC")});
    AddStructure(Core(), QStringLiteral("BOREREG"), 1, 0, {"LOCID", "ZCOORDB", "INVZBEG"});
    AddStructure(Core(), QStringLiteral("BORELAY"), 2, 0, {"LAYERID", "DEPTH"});
    AddStructure(Core(), QStringLiteral("BOREDOC"), 10, 0, {"DOCID"});
    // The element type of the list is deduced from the first entry, which is why only that one
    // spells out std::pair. LOCID, LAYERID and DOCID get neither a double type nor a unit, and the
    // tests rely on them being left out of unit results.
    for (const auto& [s, f] : {std::pair{"BOREREG", "ZCOORDB"}, {"BOREREG", "INVZBEG"}, {"BORELAY", "DEPTH"}}) {
      TVClass_FieldDef* d = Field(QString::fromUtf8(s), QString::fromUtf8(f));
      d->SetFieldTypeType(vardft_Double);
      d->SetField_Unit(QStringLiteral("m"));
    }
  }
  // AddStructure fills this container, and Field finds the same structures again through FDefs.
  TV_Vardok* Core() const { return FDefs->JSONExportCoreStructures(); }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> FDefs;
};

TEST_F(ObjectTypeUnits, DynamicUnitsAreConvertedAway) {
  MakeBore();
  EXPECT_FALSE(HasDynamicUnits(*FDefs));
  // The unit "m" on the fields is not enough to count as dynamic; item 6 of the options is what
  // flips the answer. The conversion below has to bring it back to false.
  FDefs->FindObjectType(QStringLiteral("BORE"))->SetItemOption(TVClass_ObjectType::pidOptions, 6, true);
  EXPECT_TRUE(HasDynamicUnits(*FDefs));
  ConvertDynamicUnitToUCSSystem(*FDefs);
  EXPECT_FALSE(HasDynamicUnits(*FDefs));
}

TEST_F(ObjectTypeUnits, UnitSystemViewsAcrossCoreStructures) {
  MakeBore();
  const QString other = QStringLiteral("{99999999-2222-3333-4444-555555555555}");
  // The fields already have units here, but no view names the GUID yet.
  EXPECT_FALSE(HasUnitSystem(*FDefs, kGUID));
  // The view sits in the second core structure, so a search that stopped at the register table
  // would miss it.
  AddView(Field(QStringLiteral("BORELAY"), QStringLiteral("DEPTH")), QStringLiteral("ft"), kGUID);
  EXPECT_TRUE(HasUnitSystem(*FDefs, kGUID));
  // One matching object type in the list is enough, even behind an unknown name. An empty list, as
  // in the next check, selects no object type rather than all of them.
  EXPECT_TRUE(HasUnitSystem(*FDefs, {QStringLiteral("NONE"), QStringLiteral("BORE")}, kGUID));
  EXPECT_FALSE(HasUnitSystem(*FDefs, QStringList(), kGUID));
  EXPECT_FALSE(HasUnitSystem(*FDefs, {QStringLiteral("NONE")}, kGUID));
  CopyUnitSystem(*FDefs, kGUID, other);
  EXPECT_TRUE(HasUnitSystem(*FDefs, other));
  // Removal has to take away only the given GUID: the copy made from it stays, so it must not
  // depend on its source.
  RemoveUnitSystem(*FDefs, kGUID);
  EXPECT_FALSE(HasUnitSystem(*FDefs, kGUID));
  EXPECT_TRUE(HasUnitSystem(*FDefs, other));
}

TEST_F(ObjectTypeUnits, UnitsPerObjectType) {
  MakeBore();
  EXPECT_TRUE(CanHaveUnits(*FDefs, QStringLiteral("BORE")));
  EXPECT_FALSE(CanHaveUnits(*FDefs, QStringLiteral("NONE")));
  EXPECT_TRUE(ObjectTypeHasFieldsConvertUnits(*FDefs, QStringLiteral("BORE")));

  auto copies = TVClass_TableStructures::CreateRoot();
  AddTableStructuresForUnits(*FDefs, QStringLiteral("BORE"), copies.get());
  // An assertion rather than an expectation, since the lines below index both copies. BOREREG
  // (kind 1) and BORELAY (kind 2) are copied, BOREDOC (kind 10) is not.
  ASSERT_EQ(copies->Count(), 2);  // the document table carries no units
  // The copy keeps the double fields in their original order and drops LOCID.
  EXPECT_EQ(FieldNames(copies->Structure(0)), QStringList({"ZCOORDB", "INVZBEG"}));
  EXPECT_EQ(FieldNames(copies->Structure(1)), QStringList({"DEPTH"}));

  // Without double fields the copies have empty field lists.
  FDefs->AddObjectType(QStringLiteral("TEXT"))->SetCoreTableDescriptors({QStringLiteral("TEXTREG")});
  // Kind 1 lets the table be copied although NAME is no double field: the kind decides whether
  // there is a copy, the field types decide what is in it.
  AddStructure(Core(), QStringLiteral("TEXTREG"), 1, 0, {"NAME"});
  auto textCopies = TVClass_TableStructures::CreateRoot();
  AddTableStructuresForUnits(*FDefs, QStringLiteral("TEXT"), textCopies.get());
  ASSERT_EQ(textCopies->Count(), 1);
  EXPECT_EQ(textCopies->Structure(0)->FieldDefs()->Count(), 0);
  EXPECT_FALSE(ObjectTypeHasFieldsConvertUnits(*FDefs, QStringLiteral("TEXT")));
}

TEST_F(ObjectTypeUnits, DepthFieldWithTheMostViewsGivesItsUnits) {
  MakeBore();
  TVClass_FieldDef* zb = Field(QStringLiteral("BOREREG"), QStringLiteral("ZCOORDB"));
  TVClass_FieldDef* ib = Field(QStringLiteral("BOREREG"), QStringLiteral("INVZBEG"));
  auto target = TVClass_FieldDef::CreateRoot();
  target->SetField_Unit(QStringLiteral("km"));
  // A null target has to be tolerated; the call passes if it simply returns.
  ApplyDepthRegisterFieldUnits(*FDefs, nullptr);
  ApplyDepthRegisterFieldUnits(*FDefs, target.get());
  EXPECT_EQ(target->Field_Unit(), QStringLiteral("km"));  // no depth field has more views

  // From here each depth field has one view and the target none, so 1 > 0 lets the units be taken
  // over.
  AddView(zb, QStringLiteral("ft"));
  zb->SetField_Fmt(QStringLiteral("10.2"));
  AddView(ib, QStringLiteral("cm"));
  // The different unit shows which field was used: "m" means ZCOORDB, "cm" would mean INVZBEG.
  ib->SetField_Unit(QStringLiteral("cm"));
  ApplyDepthRegisterFieldUnits(*FDefs, target.get());
  // Equal view counts: the earlier field wins.
  EXPECT_EQ(target->Field_Unit(), QStringLiteral("m"));
  EXPECT_EQ(target->Field_Fmt(), QStringLiteral("10.2"));
  // Unit, format and views come from the same field, so the single view is the "ft" of ZCOORDB and
  // not the "cm" of INVZBEG.
  ASSERT_EQ(target->Field_ParameterViews()->Count(), 1);
  EXPECT_EQ(target->Field_ParameterViews()->View(0)->UnitSymbol(), QStringLiteral("ft"));

  // The last argument selects the table: 1 leads to INVZBEG in the register, while 2, the kind of
  // BORELAY, finds nothing because that table has no such field.
  EXPECT_EQ(FindINVZInfoField(*FDefs, QStringLiteral("BORE"), 1), ib);
  EXPECT_EQ(FindINVZInfoField(*FDefs, QStringLiteral("BORE"), 2), nullptr);
}

TEST_F(ObjectTypeUnits, UnknownUnitSymbolsAreListedPerStructure) {
  MakeBore();
  // The unit system is a global that the detection compares against, so it has to exist and be
  // filled before the call.
  CreateVardokUnitSystem();
  FillDefaultUnitSystem(*VardokUnitSystem);
  Field(QStringLiteral("BORELAY"), QStringLiteral("DEPTH"))->SetField_Unit(QStringLiteral("furlong"));
  QStringList protocol;
  DetectUnknownUnitSymbols(*FDefs, protocol);
  // Freed before the first assertion, because a failing ASSERT leaves the test at once and would
  // hand the global on to the next one.
  FreeVardokUnitSystem();
  // One heading for the structure plus one line for the field. BOREREG gets no heading, as its
  // fields only use "m", which the default system knows.
  ASSERT_EQ(protocol.size(), 2);
  EXPECT_TRUE(protocol.at(0).contains(QStringLiteral("BORELAY")));
  EXPECT_TRUE(protocol.at(0).contains(QString(80, QLatin1Char('_'))));
  EXPECT_EQ(protocol.at(1), QStringLiteral("DEPTH: furlong"));
}

}  // namespace

namespace {

TEST_F(ObjectTypeUnits, DataSequenceParametersUnderTheStructureNode) {
  MakeBore();
  // This structure stands on its own and is not added to the definitions; it reaches the builder
  // as an argument.
  auto structure = NewStructure();
  ots::SetDescriptor(structure.get(), QStringLiteral("SND1"));
  TVClass_FieldDefs* fields = ots::FieldDefs(structure.get());
  fields->AddField(QStringLiteral("INVID"), QStringLiteral("C"), 16, 0, 1, 0, QStringLiteral("Point"));
  fields->AddField(QStringLiteral("SNDID"), QStringLiteral("N"), 10, 0, 2, 0, QStringLiteral("Sequence"));
  fields->AddField(QStringLiteral("SNDVALUE"), QStringLiteral("N"), 10, 2, 3, 0, QStringLiteral("Value"))
      ->SetField_Unit(QStringLiteral("m"));
  // Added after SNDVALUE on purpose: "Depth" can only come before "Value" in the tree if the
  // builder sorts by caption.
  fields->AddField(QStringLiteral("DEPTH"), QStringLiteral("N"), 10, 2, 4, 0, QStringLiteral("Depth"));
  auto tree = TVClass_VardokTree::CreateRoot();
  BuildDataSequenceParameters(*FDefs, tree.get(), QStringLiteral("TEMP"), QStringLiteral("BORE"), kGUID,
                              dynamic_cast<TVClass_TableStructure*>(structure.get()));
  const TVClass_VardokTreeNode* root = tree->RootNode();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->Text().contains(QStringLiteral("SND1")));
  // The fields from the third on, sorted; the given structure is left as it was.
  QStringList children;
  // Walks only the direct children of the structure node. INVID and SNDID, the first two fields,
  // must not appear among them.
  for (const TVClass_VardokTreeNode* n = root->GetFirstChild(); n; n = TVClass_VardokTreeNode::GetNextChild(n))
    children.append(n->Text());
  EXPECT_EQ(children.size(), 2);
  EXPECT_TRUE(children.at(0).startsWith(QStringLiteral("Depth")));
  EXPECT_TRUE(children.at(1).startsWith(QStringLiteral("Value")));
  EXPECT_EQ(fields->FindFieldDef(QStringLiteral("SNDVALUE"))->Field_Unit(), QStringLiteral("m"));
}

}  // namespace
