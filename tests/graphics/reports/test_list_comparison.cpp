// The settings of a list comparison: which parameters it compares and how old
// definitions load, the view options of generated parameters, and the fields it
// offers to the columns.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "graphics/reports/list_comparison.h"
#include "graphics/reports/report.h"
#include "framework/persistent/node_tree.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "support/message_suite.h"
#include "support/reloaded.h"

// GoogleTest finds this overload through argument-dependent lookup, which searches QString's own
// namespace. It must therefore stay global; in the unnamed namespace below it would not be found.
void PrintTo(const QString& AText, std::ostream* AStream) { *AStream << '"' << AText.toStdString() << '"'; }

namespace {

QString Q(const char* A) { return QString::fromUtf8(A); }

class ListComparison : public MessageSuite {};

}  // namespace

// The old definition is made from a current one: saved as JSON, stripped of the source type and
// loaded again.
TEST_F(ListComparison, ParametersAreGeneratedUnlessAnOldDefinitionChoseThem) {
  auto lv = TVClass_ListComparison::CreateRoot();
  TVClass_ListComparisonBase* base = lv->GetBase();
  EXPECT_EQ(base->ParameterSourceType(), pms_Auto);
  // Params() follows the source type: here it is the list inside AutoParams(), with pms_Manuell it
  // is ManualParams().
  EXPECT_EQ(lv->Params(), lv->AutoParams()->Params());
  EXPECT_EQ(lv->AutoParams()->Sensitivity(), 100);
  // Filling the manual list does not switch the source type; the reload at the end still finds
  // pms_Auto.
  TVClass_ListComparisonParam* hand = lv->ManualParams()->AddParam(Q("WQA:NO3"));
  EXPECT_EQ(hand->Sensitivity(), 100);
  EXPECT_EQ(hand->ViewOptListParam(), lcmpAll);
  EXPECT_EQ(hand->ViewOptNILParam(), lcmpDisplayNILParam);
  EXPECT_EQ(hand->ListValue(), -1);
  EXPECT_EQ(hand->ListDecimals(), 0);
  EXPECT_TRUE(hand->ListValueUnit().isEmpty());
  // Without an enclosing element the parameter shows its stored name.
  EXPECT_EQ(hand->GetUserClassName(), Q("WQA:NO3"));

  // A base stored before the source type existed, with its data type, keeps the hand-chosen list.
  base->SetDataType(Q("WQA"));
  // The saved text wraps the object in a root with a single key. The test reaches it through
  // begin(), so it need not know that key.
  QJsonObject root = QJsonDocument::fromJson(lv->SaveToClassJSONString().toUtf8()).object();
  ASSERT_EQ(root.size(), 1);
  QJsonObject stored = root.begin()->toObject();
  QJsonObject storedBase = stored.value(u"Base").toObject();
  // remove() silently does nothing for a missing key, so without this check a renamed key would go
  // unnoticed here.
  ASSERT_TRUE(storedBase.contains(u"ParameterSourceType"));
  storedBase.remove(u"ParameterSourceType");
  // toObject() returns copies, so the changed base has to be put back into its parent, and the
  // parent into the root.
  stored.insert(u"Base", storedBase);
  root.insert(root.begin().key(), stored);
  auto old = TVClass_ListComparison::CreateRoot();
  old->LoadFromClassJSONString(QString::fromUtf8(QJsonDocument(root).toJson()));
  // CreateRoot() starts with pms_Auto, so this value comes from loading a base that has a data
  // type but no source type.
  EXPECT_EQ(old->GetBase()->ParameterSourceType(), pms_Manuell);
  ASSERT_EQ(old->Params(), old->ManualParams());
  ASSERT_EQ(old->Params()->Count(), 1);
  EXPECT_EQ(old->Params()->Param(0)->ParameterName(), Q("WQA:NO3"));

  // With hand-chosen parameters nothing is generated, the automatic list stays.
  old->AutoParams()->Params()->AddParam(Q("WQA:CL"));
  // The entry added above is a marker: clearing the automatic list here would leave a count of 0.
  old->CheckAutoParams();
  EXPECT_EQ(old->AutoParams()->Params()->Count(), 1);
  EXPECT_EQ(old->ManualParams()->Count(), 1);

  // This definition has a data type and a hand-chosen parameter too, but its source type was
  // stored, so it stays automatic.
  auto back = Reloaded(*lv);
  EXPECT_EQ(back->GetBase()->ParameterSourceType(), pms_Auto);
  EXPECT_EQ(back->GetBase()->DataType(), Q("WQA"));
}

// The parameters exist before the options are set, so the setters have to pass the two view
// options on to entries already in the list.
TEST_F(ListComparison, TheViewOptionsOfGeneratedParametersChangeAtOnce) {
  auto lv = TVClass_ListComparison::CreateRoot();
  TVClass_ListComparisonAutoParams* a = lv->AutoParams();
  for (const char* name : {"WQA:NO3", "WQA:CL"}) a->Params()->AddParam(Q(name));
  a->SetViewOptNILParam(lcmpNoDisplayNILParam);
  a->SetViewOptListParam(lcmpExceeding_only);
  // The list now holds 80 while its two parameters keep their default of 100.
  a->SetSensitivity(80);
  for (qint32 i = 0; i < a->Params()->Count(); ++i) {
    EXPECT_EQ(a->Params()->Param(i)->ViewOptNILParam(), lcmpNoDisplayNILParam);
    EXPECT_EQ(a->Params()->Param(i)->ViewOptListParam(), lcmpExceeding_only);
    // The sensitivity reaches parameters only when they are generated.
    EXPECT_EQ(a->Params()->Param(i)->Sensitivity(), 100);
  }
  auto back = Reloaded(*lv);
  EXPECT_EQ(back->AutoParams()->Sensitivity(), 80);
  EXPECT_EQ(back->AutoParams()->ViewOptListParam(), lcmpExceeding_only);
}

// The last three rows each empty one of the three texts, which shows that none of them can be left
// out.
TEST_F(ListComparison, TheBaseIsDefinedByDataTypeGroupAndList) {
  struct {
    const char* DataType;
    const char* Group;
    const char* List;
    bool Defined;
  } cases[] = {
      {"WQA", "TVO", "Drinking water", true},
      {"", "TVO", "Drinking water", false},
      {"WQA", "", "Drinking water", false},
      {"WQA", "TVO", "", false},
  };
  for (const auto& c : cases) {
    // A new comparison per row keeps texts of the previous row from filling a gap.
    auto lv = TVClass_ListComparison::CreateRoot();
    lv->GetBase()->SetDataType(Q(c.DataType));
    lv->GetBase()->SetListGroup(Q(c.Group));
    lv->GetBase()->SetListname(Q(c.List));
    EXPECT_EQ(lv->GetBase()->BaseDefined(), c.Defined) << c.DataType << "/" << c.Group << "/" << c.List;
  }
}

// Inside a report: the comparison's data type and measurement programme.
TEST_F(ListComparison, TheReportAsksTheComparisonForItsDataTypeAndProgramme) {
  auto report = TVClass_Report::CreateRoot();
  report->SetReportType(grfrp_calculated);
  report->SetCalcReportType(grfcrp_ListCompare);
  TVClass_ListComparisonBase* base = report->ListComparison()->GetBase();
  base->SetDataType(Q("WQA"));
  QStringList types;
  report->GetUsedDatTypes(types);
  EXPECT_EQ(types, QStringList{Q("WQA")});
  // The data type passed in is dropped, since the comparison keeps its own; the programme goes
  // into the parameter source.
  EXPECT_TRUE(report->SetMesProgram(Q("ignored"), Q("Basic")));
  EXPECT_EQ(base->DataType(), Q("WQA"));
  EXPECT_EQ(base->ParameterSource(), Q("Basic"));
  QString type;
  QString program;
  // Starts as true so that the false expected below must have been written by the call.
  bool withTypeSelect = true;
  EXPECT_TRUE(report->GetMesProgram(type, program, withTypeSelect));
  EXPECT_EQ(type + u'/' + program, Q("WQA/Basic"));
  EXPECT_FALSE(withTypeSelect);
  // The parameter source still holds "Basic", but hand-chosen parameters do not come from a
  // programme, so the query now fails.
  base->SetParameterSourceType(pms_Manuell);
  EXPECT_FALSE(report->GetMesProgram(type, program, withTypeSelect));
  // Other kinds know no programme and leave the values.
  report->SetCalcReportType(grfcrp_Plausi);
  // A marker value: a failing call must leave it untouched.
  type = Q("x");
  EXPECT_FALSE(report->GetMesProgram(type, program, withTypeSelect));
  EXPECT_EQ(type, Q("x"));
  EXPECT_FALSE(report->SetMesProgram(Q("WQA"), Q("Other")));
}

TEST_F(ListComparison, TheSampleFieldsComeFirstThenTheResultFieldsByName) {
  auto lv = TVClass_ListComparison::CreateRoot();
  // Set before the tree is built because the sample fields carry the data type as prefix, as in
  // "WQA:SMPNAME".
  lv->GetBase()->SetDataType(Q("WQA"));
  auto tree = TVClass_VardokTree::CreateRoot();
  lv->BuildListComparisonParameters(tree.get());
  ASSERT_EQ(tree->Items()->NodeCount(), 1);
  const TVClass_VardokTreeNode* group = tree->Items()->Node(0);
  EXPECT_EQ(group->Text(), GetMsgText(3709) + Q("   [CALCPARS]"));
  // Three sample fields and eleven result fields; the same eleven are counted again in the field
  // list below.
  ASSERT_EQ(group->Items()->NodeCount(), 3 + 11);
  QStringList texts;
  for (qint32 i = 0; i < group->Items()->NodeCount(); ++i) texts << group->Items()->Node(i)->Text();
  EXPECT_EQ(texts.mid(0, 3), (QStringList{GetMsgText(6153) + Q("   [WQA:SMPNAME]"), GetMsgText(6161) + Q("   [WQA:SMPDATE]"),
                                          GetMsgText(6167) + Q("   [WQA:SMPTIME]")}));
  QStringList results = texts.mid(3);
  QStringList sorted = results;
  // A stable sort leaves names that differ only in case in the order of the tree, so such ties
  // cannot make the comparison fail.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  EXPECT_EQ(results, sorted);
  EXPECT_TRUE(results.contains(GetMsgText(6159) + Q("   [%MESPERCENT]")));

  // The result fields as the comparison appends them.
  auto fields = TVClass_FieldDefs::CreateRoot();
  // The appended fields are addressed by fixed positions: the percentage stands at index 5 and the
  // unit at 10, the last.
  AppendReportCalcFields(ListComparisonResultFields(), *fields);
  ASSERT_EQ(fields->Count(), 11);
  const TVClass_FieldDef* percent = fields->FieldDef(5);
  // Folds five properties into one text: name, type with length and decimals, then the format.
  // Type N, length 20 and 2 decimals give "N20.2", followed by the format "8.2".
  EXPECT_EQ(percent->Field_Name() + u' ' + percent->Field_Type() + QString::number(percent->Field_Len()) + u'.' +
                QString::number(percent->Field_Dec()) + u' ' + percent->Field_Fmt(),
            Q("%MESPERCENT N20.2 8.2"));
  EXPECT_EQ(fields->FieldDef(10)->Field_Name(), Q("%MESPARAMUNIT"));
}
