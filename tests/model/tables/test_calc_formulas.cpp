// Calculated-field definitions, field dependency chains and code-scan settings.

#include <gtest/gtest.h>

#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/calc_formulas.h"
#include "model/tables/field_dependencies.h"
#include "record_test_support.h"

namespace {

// Decoding as UTF-8 keeps characters beyond ASCII whole, such as the one in the parser prefix
// below.
QString S(const char* t) { return QString::fromUtf8(t); }

}  // namespace

TEST(CalcFormula, NewFormulaAndOptionBits) {
  auto set = TVClass_CalcFormulas::CreateRoot();
  TVClass_CalcFormula* f = set->AddFormula();
  EXPECT_EQ(f->Action(), tcfa_Nothing);
  EXPECT_EQ(f->Options(), 0);
  EXPECT_FALSE(f->Active());
  EXPECT_EQ(f->DestinationFieldIndex, -1);
  // The type is read from the option bits; with none of them set it is tcfdtl_max.
  EXPECT_EQ(f->DTLType(), tcfdtl_max);

  f->SetDTLType(tcfdtl_min);
  EXPECT_EQ(f->Options(), 1 << 11);
  f->SetDTLType(tcfdtl_value);
  // Each type replaces the bit of the one before. Had bit 11 stayed, the value would be 2048 +
  // 8192 = 10240 and not 8192.
  EXPECT_EQ(f->Options(), 1 << 13);
  EXPECT_EQ(f->DTLType(), tcfdtl_value);
  f->SetDTLType(tcfdtl_zero);
  EXPECT_EQ(f->DTLType(), tcfdtl_zero);
  f->SetDTLType(tcfdtl_max);
  EXPECT_EQ(f->Options(), 0);

  f->SetActive(true);
  f->SetLastValid(true);
  f->SetObjectCreateOnly(true);
  // The three flags add up to 4 + 256 + 131072 = 131332, so the options need more than 16 bits.
  EXPECT_EQ(f->Options(), (1 << 2) | (1 << 8) | (1 << 17));
  EXPECT_FALSE(f->FPSUnits());
}

TEST(CalcFormula, FormulaShapes) {
  struct Case {
    const char* Formula;
    bool Sum;
    bool Vore;
  };
  // A sum consists of fields joined by plus signs; a constant or another operator ends that. The
  // $VORE prefix is recognised in either case.
  const Case cases[] = {{"$A$+$B$", true, false},   {"$A$+$B$-1", false, false}, {"$A$*2", false, false},
                        {"$VORE(Source=x)", false, true}, {"$vore(Layer=y)", false, true}};
  // One formula object serves all cases, so its answers must follow the current text and keep
  // nothing from the case before.
  auto f = TVClass_CalcFormula::CreateRoot();
  for (const Case& c : cases) {
    f->SetFormula(S(c.Formula));
    EXPECT_EQ(f->IsSumFormula(), c.Sum) << c.Formula;
    EXPECT_EQ(f->IsVOREFormula(), c.Vore) << c.Formula;
  }
  f->SetAction(tcfa_CopyRecord);
  // The identifier is the number of the action, a bar and the destination data type, which may be
  // empty. With tcfa_Nothing it is empty altogether, even though CHE is still set.
  EXPECT_EQ(f->ActionIdent(), S("1|"));
  f->SetDestinationDataType(S("CHE"));
  EXPECT_EQ(f->ActionIdent(), S("1|CHE"));
  f->SetAction(tcfa_Nothing);
  EXPECT_TRUE(f->ActionIdent().isEmpty());
  f->SetProvideText(true);
  f->SetFormula(S("$A$"));
  EXPECT_EQ(f->MacroForParser(), S("\u00a7T>$A$"));
}

TEST(CalcFormula, MapFormulaDataFiles) {
  struct Case {
    const char* Formula;
    const char* Destination;
    const char* Install;
  };
  // Only the Layer form needs a file, named after the destination: Wells gives Wells.geojson. A
  // slash or colon in the destination gives no name at all.
  const Case cases[] = {
      {"$VORE(Source=x)", "Wells", ""},
      {"$vore(Layer=y)", "Wells", "Wells.geojson"},
      {"$A$+1", "Wells", ""},
      {"$vore(Layer=y)", "../etc/passwd", ""},  // a destination is never a path
      {"$vore(Layer=y)", "sub/Wells", ""},
      {"$vore(Layer=y)", "C:Wells", ""},
  };
  auto set = TVClass_CalcFormulas::CreateRoot();
  for (const Case& c : cases) {
    TVClass_CalcFormula* f = set->AddFormula();
    f->SetFormula(S(c.Formula));
    f->SetDestination(S(c.Destination));
    EXPECT_EQ(f->GetRequiredFileNameInstall(), S(c.Install)) << c.Formula << " " << c.Destination;
    EXPECT_EQ(f->HasRequiredFileName(), !QString(c.Install).isEmpty());
  }
  QStringList names;
  set->GetRequiredFileNamesInstall(names);
  // The set now holds all six formulas, and those without a file must add no empty entry.
  EXPECT_EQ(names, QStringList{S("Wells.geojson")});
  // None of these formulas was made active.
  EXPECT_TRUE(set->HasVOREFormulas(false));
  EXPECT_FALSE(set->HasVOREFormulas(true));
}

TEST(CalcFormula, SetQueriesAndEdits) {
  auto set = TVClass_CalcFormulas::CreateRoot();
  TVClass_CalcFormula* a = set->AddFormula();
  a->SetName(S("a"));
  a->SetDestination(S("DEPTH"));
  TVClass_CalcFormula* b = set->AddFormula();
  // The setter accepts a name that is already taken; b is only turned down later, when
  // ClassIsValid is called.
  b->SetName(S("a"));
  b->SetDestination(S("WIDTH"));
  b->SetActive(true);
  EXPECT_TRUE(set->HasActiveFormulas());
  EXPECT_TRUE(set->HasDestinationActive(S("WIDTH")));
  // DEPTH belongs to the inactive formula, so it counts as a destination but not as an active one.
  // The comparison respects case, hence width is not found.
  EXPECT_FALSE(set->HasDestinationActive(S("DEPTH")));
  EXPECT_FALSE(set->HasDestinationActive(S("width")));
  EXPECT_TRUE(set->HasFieldDestination(S("DEPTH")));
  TTV_ValidInfo info;
  EXPECT_FALSE(b->ClassIsValid(b, &info));
  EXPECT_EQ(info.ErrorMessage, GetMsgText(1644));
  set->DeaktivateAll();
  EXPECT_FALSE(set->HasActiveFormulas());
  a->SetOptions(1 << 10);
  b->SetOptions(1 << 10);
  // Both neighbours carry the bit, so a removal that skipped the item after a deleted one would
  // leave one behind.
  set->RemoveFPSFormulas();
  EXPECT_EQ(set->Count(), 0);
}

TEST(CalcFormula, StateTextsAndRunTimeCopies) {
  auto f = TVClass_CalcFormula::CreateRoot();
  f->CalculationState = tfcalcs_CalculatedNoOverwrite;
  EXPECT_EQ(f->GetCalculationStateHint(), GetMsgText(8801));
  EXPECT_EQ(f->GetCalculationStateImage(), 38);
  f->CalculationState = tfcalcs_CalculatedError;
  f->CalculationError = S("Division durch Null");
  f->CalculationResult = S("12");
  f->DestinationFieldIndex = 4;
  // In the error state the hint is the calculation's own text and not an entry of the message
  // table.
  EXPECT_EQ(f->GetCalculationStateHint(), S("Division durch Null"));
  auto copy = TVClass_CalcFormula::CreateRoot();
  // Assigning carries over the run-time values too: the field index, the state and the result.
  copy->AssignClass(f.get());
  EXPECT_EQ(copy->DestinationFieldIndex, 4);
  EXPECT_EQ(copy->CalculationState, tfcalcs_CalculatedError);
  EXPECT_EQ(copy->CalculationResult, S("12"));
  EXPECT_EQ(f->UICalculationResult(), S("12"));  // the destination is no real-number field

  auto set = TVClass_CalcFormulas::CreateRoot();
  set->AddFormula()->SetName(S("x"));
  TVardokStream stream;
  set->SaveVardokClassToStream(stream);
  // Saving leaves the position behind the written data, so loading has to start from the beginning
  // again.
  stream.SetPosition(0);
  auto loaded = TVClass_CalcFormulas::CreateRoot();
  loaded->LoadVardokClassFromStream(stream);
  EXPECT_TRUE(loaded->Compare_ClassIdenticalWith(set.get()));
}

TEST(FieldDependencies, ChainsRestrictAndRefresh) {
  auto defs = TVClass_FieldDependencyDefs::CreateRoot();
  TVClass_FieldDependencyDef* chain = defs->AddDef(S("abc"));
  for (const char* n : {"A", "B", "C"}) chain->FieldDependencies()->AddField(S(n));
  // A chain of a single field neither refreshes nor restricts another one.
  defs->AddDef(S("single"))->FieldDependencies()->AddField(S("X"));

  QStringList refresh;
  // The name is matched without regard to case, and the result holds the fields behind it in the
  // chain, without the field itself.
  defs->GetFieldsToRefresh(S("a"), refresh);
  EXPECT_EQ(refresh, (QStringList{S("B"), S("C")}));
  refresh.clear();
  defs->GetFieldsToRefresh(S("C"), refresh);
  // The list is not cleared between these two calls, so the check covers both: C is the last of
  // its chain and X stands alone.
  defs->GetFieldsToRefresh(S("X"), refresh);
  EXPECT_TRUE(refresh.isEmpty());

  QString source;
  EXPECT_TRUE(defs->GetRestrictingField(S("C"), source));
  // The restricting field is the direct predecessor, B for C, and not the head of the chain. A has
  // none.
  EXPECT_EQ(source, S("B"));
  EXPECT_FALSE(defs->GetRestrictingField(S("X"), source));
  EXPECT_FALSE(defs->GetRestrictingField(S("A"), source));

  // Names are appended, so what the caller already had in the list stays in front.
  QStringList names{S("keep")};
  chain->GetFieldNames(names);
  EXPECT_EQ(names, (QStringList{S("keep"), S("A"), S("B"), S("C")}));
  EXPECT_EQ(chain->GetUserClassName(), S("abc"));
  EXPECT_EQ(defs->GetUserClassName(), GetMsgText(4129));
}

TEST(CodeScanConfig, FormulasBelongToTheSettings) {
  auto config = TVClass_CodeScanConfig::CreateRoot();
  EXPECT_FALSE(config->NewRecord());
  config->Formulas()->AddFormula()->SetName(S("f"));
  config->SetNewRecordCodeField(S("CODE"));
  TVardokStream stream;
  config->SaveVardokClassToStream(stream);
  stream.SetPosition(0);
  auto loaded = TVClass_CodeScanConfig::CreateRoot();
  loaded->LoadVardokClassFromStream(stream);
  // The formulas are stored as part of the settings, so saving the settings alone brings them
  // back.
  EXPECT_EQ(loaded->Formulas()->Count(), 1);
  EXPECT_EQ(loaded->NewRecordCodeField(), S("CODE"));
}
