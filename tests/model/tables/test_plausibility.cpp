// Plausibility rules and rule sets: defaults, modes, selections by type, macro
// variables, the editors' checks and the rule-set text file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/vardok_error.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/plausibility.h"
#include "record_test_support.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The set owns the new rule; the pointer is returned so that a test can go on changing it, as
// StoredFormsRoundTrip does with the mode. The mode is not a parameter, so a rule starts with the
// pm_UnPlausible default.
TVClass_Plausibility* AddRule(TVClass_Plausibilities& set, const char* name, const char* formula,
                              const char* message, TPlausiType type = pt_Error, bool enabled = true) {
  TVClass_Plausibility* p = set.AddPlausibility();
  p->SetName(S(name));
  p->SetFormula(S(formula));
  p->SetMessageMacro(S(message));
  p->SetPlausiType(type);
  p->SetPlausiEnabled(enabled);
  return p;
}

// ASSERT_TRUE leaves only this function and needs its void return type; the calling test runs on.
// The file is opened without text mode so that each \r\n arrives exactly as given, and it is
// closed on return, before an import opens it.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

}  // namespace

TEST(Plausibility, NewRuleDefaultsAndModes) {
  auto set = TVClass_Plausibilities::CreateRoot();
  TVClass_Plausibility* p = set->AddPlausibility();
  EXPECT_EQ(p->Name(), S("untitled"));
  EXPECT_EQ(p->PlausiType(), pt_Error);
  EXPECT_EQ(p->PlausiMode(), pm_UnPlausible);
  EXPECT_TRUE(p->PlausiEnabled());
  EXPECT_EQ(p->FDestFieldIndex, -1);
  EXPECT_FALSE(p->RecordConditionTrue());
  // Unplausible mode: a true condition fails; plausible mode: a false one does.
  EXPECT_FALSE(p->IsPlausibleCondition(true));
  EXPECT_TRUE(p->IsPlausibleCondition(false));
  p->SetPlausiMode(pm_Plausible);
  EXPECT_TRUE(p->IsPlausibleCondition(true));
  EXPECT_FALSE(p->IsPlausibleCondition(false));
  // The outcome is set by hand here instead of by evaluating a formula. RecordConditionTrue was
  // false for the fresh rule and turns true once the state is pstate_Calculated and the rule is
  // not plausible.
  p->FPlausiState = pstate_Calculated;
  p->FIsPlausible = false;
  EXPECT_TRUE(p->RecordConditionTrue());
}

TEST(Plausibility, SetsSelectAndAnswerByType) {
  auto set = TVClass_Plausibilities::CreateRoot();
  AddRule(*set, "Depth check", "$DEPTH$ < 0", "neg", pt_Error, false);
  AddRule(*set, "Warn", "$A$ > $MES:B$", "$A$ too big", pt_Message);
  AddRule(*set, "Lock", "$LOCKED$ = 1", "", pt_RecordReadOnly);
  auto copy = TVClass_Plausibilities::CreateRoot();
  set->GetPlausibilities(copy.get(), 0);
  EXPECT_EQ(copy->Count(), 3);  // disabled rules too
  // The mask has one bit per rule type, while the 0 above selects without regard to type. A count
  // of 1 after the earlier 3 shows that the target is emptied first; appending would give 4.
  set->GetPlausibilities(copy.get(), 1u << pt_Message);
  ASSERT_EQ(copy->Count(), 1);
  EXPECT_EQ(copy->Plausibility(0)->Name(), S("Warn"));
  EXPECT_FALSE(set->HasValidationConditions());  // the only pt_Error rule is disabled
  // Unlike HasValidationConditions, this is true although the only pt_Error rule is disabled.
  EXPECT_TRUE(set->HasPlausibilitiesTypes(pt_Error));
  EXPECT_TRUE(set->HasReadOnlyConditions());
  EXPECT_TRUE(set->HasActivePlausi());
  EXPECT_EQ(set->CountPlausibility(S("")), 3);
  EXPECT_EQ(set->CountPlausibility(S("De")), 1);
  // Names come without the dollar signs and in formula order. The second $A$, in the message, adds
  // no further entry.
  EXPECT_EQ(set->Plausibility(1)->MacroVariables(), (QStringList{S("A"), S("MES:B")}));
  QStringList types;
  set->GetUsedDatTypes(types);
  // A type is the part before the colon, so $MES:B$ gives MES and $A$ gives nothing.
  EXPECT_EQ(types, QStringList{S("MES")});
}

TEST(Plausibility, EditorChecks) {
  auto set = TVClass_Plausibilities::CreateRoot();
  TVClass_Plausibility* a = AddRule(*set, "A", "1=1", "");
  TVClass_Plausibility* b = AddRule(*set, "A", "1=1", "");
  TVClass_Plausibility* c = AddRule(*set, "C", "", "");
  TTV_ValidInfo info;
  // b is refused because a already bears the name A. One info object can serve all the checks, as
  // each refusal replaces the message.
  EXPECT_FALSE(b->ClassIsValid(b, &info));
  EXPECT_EQ(info.ErrorMessage, GetMsgText(1644));
  EXPECT_FALSE(c->ClassIsValid(c, &info));
  EXPECT_EQ(info.ErrorMessage, GetMsgText(6065));
  a->SetName(QString());
  EXPECT_FALSE(a->ClassIsValid(a, &info));
  EXPECT_EQ(info.ErrorMessage, GetMsgText(7042));
  b->SetName(S("B"));
  EXPECT_TRUE(b->ClassIsValid(b, &info));
}

TEST(Plausibility, RuleSetFileRoundTrips) {
  QTemporaryDir dir;
  const QString path = dir.filePath(S("rules.txt"));
  auto set = TVClass_Plausibilities::CreateRoot();
  AddRule(*set, "Depth [DEPTH]", "$DEPTH$ < 0", "Depth below zero", pt_Message);
  AddRule(*set, "Empty", "", "ignored");
  AddRule(*set, "Ümlaut", "$A$ = 'ä'", "");
  set->ExportPlausis(path);
  // The text is written in a single-byte encoding: Ü is the byte dc and ä is e4. A rule without a
  // formula gets no line below its name, so the message of Empty is lost, while a formula without
  // a message still ends with the separator.
  EXPECT_EQ(ReadFile(path), QByteArray("[PLAUSIBILITIES]\r\n[Depth [DEPTH]]\r\n$DEPTH$ < 0|Depth below zero\r\n"
                                       "[Empty]\r\n[\xdcmlaut]\r\n$A$ = '\xe4'|\r\n"));
  auto back = TVClass_Plausibilities::CreateRoot();
  back->ImportPlausis(path);
  ASSERT_EQ(back->Count(), 3);
  EXPECT_EQ(back->Plausibility(0)->Name(), S("Depth [DEPTH]"));  // the outer pair, nesting counted
  EXPECT_EQ(back->Plausibility(0)->Formula(), S("$DEPTH$ < 0"));
  EXPECT_EQ(back->Plausibility(0)->MessageMacro(), S("Depth below zero"));
  EXPECT_EQ(back->Plausibility(0)->PlausiType(), pt_Error);  // only name, formula and message travel
  EXPECT_TRUE(back->Plausibility(1)->Formula().isEmpty());
  EXPECT_TRUE(back->Plausibility(1)->MessageMacro().isEmpty());
  EXPECT_EQ(back->Plausibility(2)->Name(), S("Ümlaut"));
  EXPECT_EQ(back->Plausibility(2)->Formula(), S("$A$ = 'ä'"));
}

TEST(Plausibility, ImportNamesLinesAndFailures) {
  QTemporaryDir dir;
  const QString path = dir.filePath(S("in.txt"));
  // Three cases in one file: a line with three parts, a name used twice, and an empty line after a
  // formula line. The last name begins like a rule already in the set.
  WriteFile(path, "[PLAUSIBILITIES]\r\n[Check]\r\na|b|c\r\n[Check]\r\nx|y\r\n\r\n[Depth]\r\n");
  auto set = TVClass_Plausibilities::CreateRoot();
  AddRule(*set, "Depth check", "1=1", "");
  set->ImportPlausis(path);
  ASSERT_EQ(set->Count(), 4);
  EXPECT_EQ(set->Plausibility(1)->Name(), S("Check"));
  EXPECT_EQ(set->Plausibility(1)->Formula(), S("a"));
  EXPECT_EQ(set->Plausibility(1)->MessageMacro(), S("b"));  // cut at the second "|"
  EXPECT_EQ(set->Plausibility(2)->Name(), S("Check (2)"));
  EXPECT_TRUE(set->Plausibility(2)->Formula().isEmpty());  // the empty line overwrote it
  // No rule is named exactly Depth, but Depth check begins with it and counts as the first, hence
  // the number 2.
  EXPECT_EQ(set->Plausibility(3)->Name(), S("Depth (2)"));

  // Another first line imports nothing and raises nothing.
  WriteFile(path, "[Plausibilities]\r\n[A]\r\n");
  auto other = TVClass_Plausibilities::CreateRoot();
  // The header differs only in letter case, so it must match exactly.
  other->ImportPlausis(path);
  EXPECT_EQ(other->Count(), 0);

  // A formula line before any rule: 7537 inside 1044 with the file name.
  WriteFile(path, "[PLAUSIBILITIES]\r\n1=1|x\r\n");
  try {
    other->ImportPlausis(path);
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    QStringList lines;
    GetErrorLines(e, lines);
    EXPECT_TRUE(lines.join(u'\n').contains(GetMsgText(7537))) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.join(u'\n').contains(path));
  }
  // A missing file and an empty file fail the same way.
  for (const QString& bad : {dir.filePath(S("missing.txt")), dir.filePath(S("empty.txt"))}) {
    // Only the second file is created, with no bytes; the first path must stay without a file.
    if (bad.endsWith(u"empty.txt")) WriteFile(bad, "");
    EXPECT_THROW(other->ImportPlausis(bad), EVardokError);
  }
}

TEST(Plausibility, StoredFormsRoundTrip) {
  auto set = TVClass_Plausibilities::CreateRoot();
  // Type, mode and enabled flag all differ from the defaults, so a member lost in storing shows up
  // after loading.
  AddRule(*set, "R", "$A$ > 1", "m", pt_RecordReadOnly, false)->SetPlausiMode(pm_Plausible);
  TVardokStream stream;
  set->SaveVardokClassToStream(stream);
  stream.SetPosition(0);
  auto copy = TVClass_Plausibilities::CreateRoot();
  copy->LoadVardokClassFromStream(stream);
  EXPECT_TRUE(copy->Compare_ClassIdenticalWith(set.get()));
  ASSERT_EQ(copy->Count(), 1);
  TVClass_Plausibility* p = copy->Plausibility(0);
  EXPECT_EQ(p->Name(), S("R"));  // the default name is not set on load
  EXPECT_EQ(p->PlausiType(), pt_RecordReadOnly);
  EXPECT_EQ(p->PlausiMode(), pm_Plausible);
  EXPECT_FALSE(p->PlausiEnabled());
  const QString json = set->SaveToJSONExportString();
  EXPECT_LT(json.indexOf(S("\"MessageMacro\"")), json.indexOf(S("\"PlausiType\""))) << json.toStdString();
}
