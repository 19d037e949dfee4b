// The plausibility check of a report: result fields per rule, messages on the records
// that break a rule, references to neighbouring records, and which records remain.

#include <gtest/gtest.h>

#include "data/objects/object_fixture.h"
#include "data/objects/vardok_object.h"
#include "graphics/reports/plausi_calculator.h"
#include "graphics/reports/report.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Each test gets a borehole-like object built in memory: type LAY with a head structure and a
// layer structure. AddLayers fills the layer table, AddRule fills the calculator, a test then runs
// the calculation and reads the outcome back through Value. Layers is a plain pointer to the table
// Object handed out, so it is valid only as long as that Object.
class PlausiCalculator : public ::testing::Test {
 protected:
  void SetUp() override {
    object_test::InitRegistry();
    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    object_test::AddStructure(Defs.get(), S("LAYHEAD"), S("LOCHEAD"), 1, 1u << 0, S("LAY"), {S("LONGNAME:C:60:0")});
    object_test::AddStructure(Defs.get(), S("LAYLAYER"), S("LOCDEPTH"), 2, 1u << 0, S("LAY"), {S("PETRO:C:40:0")});
    object_test::AddType(Defs.get(), S("LAY"), {S("LAYHEAD"), S("LAYLAYER")});
    Object = TVClass_VardokObject::Empty_Create();
    Object->RUNTIME_Initialisation(S("AB12CD"), 17, Defs.get(), S("LAY"));
    Layers = Object->TABLES_TableNeeded(S("LAYLAYER"));
    Calculator = TVClass_PlausiCalculator::CreateRoot();
  }

  void AddLayers(const std::vector<std::pair<const char*, const char*>>& ALayers) {
    for (const auto& [depth, petro] : ALayers) {
      TVClass_Record* r = Layers->AppendObjectRecord();
      r->SetValue(S("DEPTH"), S(depth));
      r->SetValue(S("PETRO"), S(petro));
    }
  }

  // The order of the calls matters: a rule's position goes into the name of its result field, so
  // the first rule "A" writes to %P0_A and a second rule "B" to %P1_B. The rule is returned so
  // that a test can change it further.
  TVClass_Plausibility* AddRule(const char* AName, const char* AFormula, const char* AMessage,
                                TPlausiMode AMode = pm_Plausible) {
    TVClass_Plausibility* rule = Calculator->Plausibilities()->AddPlausibility();
    rule->SetName(S(AName));
    rule->SetFormula(S(AFormula));
    rule->SetMessageMacro(S(AMessage));
    rule->SetPlausiMode(AMode);
    return rule;
  }

  // The index is looked up anew on every call, because the calculation adds result and reference
  // fields to the table. Fields such as %P0_A can therefore be read only after CalculatePlausis.
  QString Value(qint32 ARecord, const char* AField) const {
    return Layers->GetRecord(ARecord)->GetValue(Layers->FieldDefs()->FindFieldIndex(S(AField)));
  }

  // Members are destroyed in reverse order, so Object goes before the definitions it was
  // initialised with. Keep Defs declared first.
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Object;
  TVClass_Table* Layers = nullptr;
  std::unique_ptr<TVClass_PlausiCalculator> Calculator;
};

TEST_F(PlausiCalculator, TheDefinitionBelongsToTheReport) {
  EXPECT_EQ(TVClass_PlausiCalculator::StaticClass()->ClassID, 664);
  auto report = TVClass_Report::CreateRoot();
  TVClass_PlausiCalculator* calculator = report->PlausiCalculator();
  ASSERT_NE(calculator, nullptr);
  EXPECT_EQ(calculator->PlausiPresentation(), pp_ShowImplausible);
  // A value other than the default, so that the check after loading shows it came from the stream
  // and not from a new calculator.
  calculator->SetPlausiPresentation(pp_ShowPlausible);
  calculator->Plausibilities()->AddPlausibility()->SetName(S("Depth"));
  TVardokStream stream;
  report->SaveVardokClassToStream(stream);
  // Loading reads from the current position, which stands at the end after saving.
  stream.SetPosition(0);
  auto loaded = TVClass_Report::CreateRoot();
  loaded->LoadVardokClassFromStream(stream);
  EXPECT_EQ(loaded->PlausiCalculator()->PlausiPresentation(), pp_ShowPlausible);
  ASSERT_EQ(loaded->PlausiCalculator()->Plausibilities()->Count(), 1);
  EXPECT_TRUE(loaded->PlausiCalculator()->Plausibilities()->Plausibility(0)->IsReportPlausibility());
}

// Rules A and B on three layers, the second breaking only B.
TEST_F(PlausiCalculator, ThePresentationChoosesTheRecords) {
  struct {
    TPlausiPresentation Presentation;
    std::vector<const char*> Depths;
  } const cases[] = {
      {pp_ShowImplausible, {"2"}},
      {pp_ShowPlausible, {"1", "3"}},
      {pp_ShowAll, {"1", "2", "3"}},
  };
  for (const auto& c : cases) {
    // The calculation removes records and adds fields, so each presentation starts from a new
    // object, table and calculator. Without this the layers and rules of the previous case would
    // still be there.
    SetUp();
    AddLayers({{"1", "S"}, {"2", "X"}, {"3", "S"}});
    AddRule("A", "$DEPTH$ > 0", "depth missing");
    // Described by its implausible case.
    AddRule("B", "$PETRO$ = 'X'", "no X at $DEPTH$", pm_UnPlausible);
    Calculator->SetPlausiPresentation(c.Presentation);
    Calculator->CalculatePlausis(Object.get(), Layers);
    ASSERT_EQ(Layers->GetRecordCount(), qint32(c.Depths.size())) << c.Presentation;
    for (qint32 r = 0; r < Layers->GetRecordCount(); ++r) {
      // Depths are compared as numbers, so that the way the field writes them, such as added
      // decimals, does not matter. The startsWith on the message below leaves the same room.
      EXPECT_EQ(Value(r, "DEPTH").toDouble(), S(c.Depths[r]).toDouble()) << c.Presentation;
      EXPECT_EQ(Value(r, "%P0_A"), QString()) << c.Presentation;
      const bool broken = S(c.Depths[r]) == S("2");
      EXPECT_EQ(Value(r, "%P1_B").isEmpty(), !broken) << c.Presentation;
      if (broken) { EXPECT_TRUE(Value(r, "%P1_B").startsWith(S("no X at 2"))) << Value(r, "%P1_B").toStdString(); }
    }
    // The result field has to exist in every presentation, also under pp_ShowPlausible, where no
    // remaining record holds a message.
    const TVClass_FieldDef* result = Layers->FieldDefs()->FindFieldDef(S("%P1_B"));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Field_Len(), 254);
    EXPECT_EQ(Calculator->Plausibilities()->Plausibility(1)->FDestFieldIndex,
              Layers->FieldDefs()->FindFieldIndex(S("%P1_B")));
  }
}

TEST_F(PlausiCalculator, ReferencesReadNeighbouringRecords) {
  AddLayers({{"1", "S"}, {"2", "X"}, {"3", "S"}});
  // The formula asks that each layer lies deeper than the one before. The message is there to
  // bring in the other kinds of reference, since references are collected from both texts.
  AddRule("Refs", "$DEPTH(-1)$ < $DEPTH$", "$DEPTH(~)$ $DEPTH(-~)$ $DEPTH(x)$ $NONE(-1)$");
  Calculator->SetPlausiPresentation(pp_ShowAll);
  Calculator->CalculatePlausis(Object.get(), Layers);
  // The list holds each variable once and in sorted order, not in order of appearance: DEPTH(~) is
  // the first one in the message but comes after DEPTH(x) here.
  EXPECT_EQ(Calculator->AllMacroVariables(),
            QStringList({S("DEPTH"), S("DEPTH(-1)"), S("DEPTH(-~)"), S("DEPTH(x)"), S("DEPTH(~)"), S("NONE(-1)")}))
      << Calculator->AllMacroVariables().join(u' ').toStdString();
  const TVClass_FieldDefs* defs = Layers->FieldDefs();
  ASSERT_GE(defs->FindFieldIndex(S("DEPTH(-1)")), 0);
  EXPECT_EQ(defs->FindFieldDef(S("DEPTH(-1)"))->Field_Type(), defs->FindFieldDef(S("DEPTH"))->Field_Type());
  // A reference without its base field gets no field.
  EXPECT_LT(defs->FindFieldIndex(S("NONE(-1)")), 0);
  // The first record has no predecessor, so its reference stays empty; the third one reads the
  // second.
  EXPECT_EQ(Value(0, "DEPTH(-1)"), QString());
  EXPECT_EQ(Value(2, "DEPTH(-1)"), Value(1, "DEPTH"));
  for (qint32 r = 0; r < 3; ++r) {
    // (~) reads the last record and (-~) the first, whichever record asks; (x) reads the record
    // itself.
    EXPECT_EQ(Value(r, "DEPTH(~)"), Value(2, "DEPTH")) << r;
    EXPECT_EQ(Value(r, "DEPTH(-~)"), Value(0, "DEPTH")) << r;
    EXPECT_EQ(Value(r, "DEPTH(x)"), Value(r, "DEPTH")) << r;
  }
  // The first layer has no previous depth: the comparison is false there, so it breaks
  // the rule; the others are in order.
  EXPECT_FALSE(Value(0, "%P0_Refs").isEmpty());
  EXPECT_EQ(Value(1, "%P0_Refs"), QString());
  EXPECT_EQ(Value(2, "%P0_Refs"), QString());
}

TEST_F(PlausiCalculator, RulesThatCannotBeEvaluatedAndOtherEdges) {
  AddLayers({{"1", "S"}});
  // An unknown field: plausible in both modes.
  AddRule("Unknown", "$NOSUCH$ > 1", "never");
  AddRule("UnknownUn", "$NOSUCH$ > 1", "never", pm_UnPlausible);
  // A disabled rule is checked all the same.
  AddRule("Off", "$DEPTH$ > 5", "too shallow")->SetPlausiEnabled(false);
  Calculator->SetPlausiPresentation(pp_ShowAll);
  Calculator->CalculatePlausis(Object.get(), Layers);
  EXPECT_EQ(Value(0, "%P0_Unknown"), QString());
  EXPECT_EQ(Value(0, "%P1_UnknownUn"), QString());
  EXPECT_EQ(Value(0, "%P2_Off"), S("too shallow"));

  // One record checked alone: the outcome per rule and the messages of the broken ones.
  QVector<TPlausiMessage> messages;
  // The result is false as soon as one rule is broken. The two rules with the unknown field count
  // as plausible and add no message, which leaves the one from "Off", since 1 > 5 is false. The
  // record is still in the table because pp_ShowAll removed nothing.
  EXPECT_FALSE(Calculator->CalculatePlausisOnSingleDS(Object.get(), Layers, Layers->GetRecord(0), messages));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.at(0).Text, S("too shallow"));
  EXPECT_EQ(messages.at(0).Rule, Calculator->Plausibilities()->Plausibility(2));
  EXPECT_TRUE(Calculator->Plausibilities()->Plausibility(0)->FIsPlausible);
  EXPECT_FALSE(Calculator->Plausibilities()->Plausibility(2)->FIsPlausible);

  // A table without records gets its result fields and stays empty.
  auto empty = TVClass_PlausiCalculator::CreateRoot();
  empty->Plausibilities()->AddPlausibility()->SetName(S("A"));
  auto table = Object->TABLES_CreateEmptyObjectTable(S("LAYLAYER"));
  ASSERT_NE(table, nullptr);
  empty->CalculatePlausis(Object.get(), table.get());
  EXPECT_GE(table->FieldDefs()->FindFieldIndex(S("%P0_A")), 0);
  EXPECT_EQ(table->GetRecordCount(), 0);
}

// The offered parameters depend on the names and order of the rules alone, so formulas and
// messages can stay empty and no calculation is needed. Each child shows the rule's name and, in
// brackets, the result field that a calculation would fill.
TEST_F(PlausiCalculator, ResultFieldsAreOfferedAsParameters) {
  AddRule("A", "", "");
  AddRule("Depth", "", "");
  auto tree = TVClass_VardokTree::CreateRoot();
  Calculator->BuildPlausiCalculatorParameters(tree.get());
  ASSERT_EQ(tree->Items()->Count(), 1);
  const auto* root = static_cast<const TVClass_VardokTreeNode*>(tree->Items()->CollectionItemClass(0));
  EXPECT_TRUE(root->Text().endsWith(S("   [CALCPARS]"))) << root->Text().toStdString();
  EXPECT_EQ(root->GetImageIndex(), 285);
  QStringList children;
  for (const TVClass_VardokTreeNode* n = root->GetFirstChild(); n; n = TVClass_VardokTreeNode::GetNextChild(n)) {
    children << n->Text();
    EXPECT_EQ(n->GetImageIndex(), 284);
  }
  EXPECT_EQ(children, QStringList({S("A   [%P0_A]"), S("Depth   [%P1_Depth]")}));
}

}  // namespace
