// Measurement value extensions: the item list and its typed items, summaries, the
// persisted form, and the row operations on extensions (conditions, edit stamp,
// edit-frame colour, change protocol).

#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>

#include "core/date_format_settings.h"
#include "core/system_helpers.h"
#include "core/vardok_error.h"
#include "model/dictionaries/id_list.h"
#include "record_test_support.h"

namespace {
using TExt = TMEMClass_MesValueExtension;
QString S(const char* t) { return QString::fromUtf8(t); }

double Now() { return DateTimeValueFromQt(QDateTime::currentDateTime()); }
}  // namespace

// ---- The item list --------------------------------------------------------------------------

TEST(MesValueExtension, EmptyItemsCountAsAbsent) {
  TExt ext;
  ext.SetExtensionValue(7, QString());
  EXPECT_EQ(ext.Lines(), QStringList{S("7=")});
  EXPECT_EQ(ext.GetExtensionValue(7), QString());
  EXPECT_FALSE(ext.HasData());
  EXPECT_EQ(ext.GetExtMesValText(), QString());

  ext.SetExtensionValue(7, S("note"));
  EXPECT_EQ(ext.Lines(), QStringList{S("7=note")});
  EXPECT_TRUE(ext.HasData());
  ext.SetExtensionValue(7, QString());
  EXPECT_EQ(ext.Count(), 0);
  EXPECT_FALSE(ext.HasData());
}

TEST(MesValueExtension, TypedItems) {
  TExt ext;
  ext.SetMesMethod(0);
  EXPECT_EQ(ext.Lines(), QStringList{S("5=0")});
  EXPECT_FALSE(ext.HasData());
  ext.SetMesMethod(-3);
  EXPECT_FALSE(ext.HasData());
  ext.SetMesMethod(4);
  EXPECT_TRUE(ext.HasData());
  ext.SetMesMethod(0);
  ext.SetQualiFlag(-3);
  EXPECT_TRUE(ext.HasData());
  ext.SetQualiFlag(0);
  EXPECT_FALSE(ext.HasData());

  double date = 0, time = 0;
  ASSERT_TRUE(TryEncodeDateParts(2021, 3, 5, date));
  ASSERT_TRUE(TryEncodeTimeParts(14, 7, 9, 250, time));
  ext.SetMesDate(date + time);
  EXPECT_EQ(ext.GetExtensionValue(TExt::mvxMesDate), S("05.03.2021"));
  EXPECT_DOUBLE_EQ(ext.MesDate(), date);
  EXPECT_TRUE(ext.HasData());
  ext.SetMesDate(0);
  EXPECT_EQ(ext.GetExtensionValue(TExt::mvxMesDate), QString());
  ext.SetEditDate(date + time);
  EXPECT_EQ(ext.GetExtensionValue(TExt::mvxEditDate), S("05.03.2021 14:07:09:250"));
  EXPECT_DOUBLE_EQ(ext.EditDate(), date + time);
  ext.SetEditDate(std::nan(""));
  EXPECT_EQ(ext.EditDate(), 0.0);

  ext.SetExtensionValue(TExt::mvxMesMature, S("31.02.2021"));
  EXPECT_EQ(ext.MesMature(), 0.0);
  ext.SetExtensionValue(TExt::mvxQualiDate, S("31.02.2021"));
  EXPECT_THROW(ext.QualiDate(), EVardokError);
  EXPECT_FALSE(ext.HasData());  // invalid dates are no data, and the summary does not fail
  ext.SetExtensionValue(TExt::mvxMesMethod, S(" 12 "));
  EXPECT_EQ(ext.MesMethod(), 12);
  ext.SetExtensionValue(TExt::mvxMesMethod, S("x"));
  EXPECT_EQ(ext.MesMethod(), 0);
}

TEST(MesValueExtension, SummaryTextConditionTextAndHash) {
  TExt ext;
  ext.SetMesComment(S("lab"));
  ext.SetMesChar(S("<"));
  EXPECT_EQ(ext.GetExtMesValText(), S("MESCHAR: <\r\nMESCOMMENT: lab"));
  EXPECT_TRUE(ext.HasBelowChar());
  TExt same;
  same.SetMesChar(S("<"));
  same.SetMesComment(S("lab"));
  EXPECT_EQ(same.HashCode(), ext.HashCode());
  same.SetMesComment(S("lab2"));
  EXPECT_NE(same.HashCode(), ext.HashCode());
  ext.SetMesChar(S("<="));
  EXPECT_FALSE(ext.HasBelowChar());

  const struct {
    const char* Code;
    const char* Text;
  } conditions[] = {{"1", "created"}, {"2", "in progress"}, {"3", "validated"}, {"4", "printed"},
                    {"5", "invoiced"}, {"7", ""}, {"0", ""}, {"x", ""}, {"", ""}};
  for (const auto& c : conditions) {
    ext.SetMesCond(S(c.Code));
    EXPECT_EQ(ext.MesCondText(), S(c.Text)) << c.Code;
  }
}

TEST(MesValueExtension, PersistedFormRoundTrip) {
  double stamp = 0;
  ASSERT_TRUE(TryEncodeDateParts(2020, 1, 2, stamp));
  TExt ext;
  ext.SetMesChar(S(">"));
  ext.SetMesSensib(S("0.01"));
  ext.SetMesMethod(7);
  ext.SetCreateDate(stamp + 0.5);
  ext.SetMesMature(stamp);
  ext.SetQualiUser(S("ann"));

  auto stored = TVClass_MesValueExtension::CreateRoot();
  EXPECT_EQ(stored->GetVardokClassRegGUID(), 846);
  EXPECT_EQ(stored->Count(), MesValueExtensionTypeCount);
  stored->AssignMEM2ClassItems(ext);
  EXPECT_EQ(stored->GetPVString(2), S(">"));
  EXPECT_EQ(stored->GetPVInt32(5), 7);
  EXPECT_DOUBLE_EQ(stored->GetPVTDateTime(23), stamp + 0.5);
  EXPECT_EQ(stored->GetPVTDateTime(25), 0.0);

  TExt back;
  stored->AssignClass2MEMItems(back);
  for (qint32 item : {2, 4, 5, 22, 23, 30})
    EXPECT_EQ(back.GetExtensionValue(item), ext.GetExtensionValue(item)) << item;
  // The typed setters write integers as digits and leave absent dates empty.
  EXPECT_EQ(back.GetExtensionValue(TExt::mvxQualiFlag), S("0"));
  EXPECT_EQ(back.GetExtensionValue(TExt::mvxEditDate), QString());
  QString text = back.GetExtMesValText();
  EXPECT_TRUE(text.contains(S("QUALI_FLAG: 0\r\n")));
  EXPECT_EQ(text.remove(S("QUALI_FLAG: 0\r\n")), ext.GetExtMesValText());

  ext.SetExtensionValue(TExt::mvxEditDate, S("99.99.2020"));
  EXPECT_THROW(stored->AssignMEM2ClassItems(ext), EVardokError);
}

TEST(MesValueExtension, ColumnTable) {
  ASSERT_EQ(MesValueExtensionTypes.size(), 27u);
  EXPECT_EQ(QString::fromUtf16(MesValueExtensionTypes.front().MVExt_Type), S("MESCHAR"));
  EXPECT_EQ(MesValueExtensionTypes[2].MVExt_Read, mvert_integer);
  EXPECT_EQ(MesValueExtensionTypes[1].MVExt_Read, mvert_float);
  EXPECT_EQ(MesValueExtensionTypes.back().MVExt_Value, 30);
  for (size_t i = 1; i < MesValueExtensionTypes.size(); ++i)
    EXPECT_LT(MesValueExtensionTypes[i - 1].MVExt_Value, MesValueExtensionTypes[i].MVExt_Value);
}

// ---- Row operations -------------------------------------------------------------------------

TEST(MesValueRowOperations, ExtensionsOfValues) {
  auto r = TVClass_Record::CreateRoot();
  EXPECT_EQ(r->GetValueExtRead(0), nullptr);
  EXPECT_EQ(r->GetValueExtWrite(0), nullptr);  // no value, no extension
  r->SetValue(0, S("1"));
  EXPECT_EQ(r->GetValueExtRead(0), nullptr);
  TExt* ext = r->GetValueExtWrite(0);
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(r->GetValueExtRead(0), ext);
  EXPECT_FALSE(r->MES_IsLabCreated(0));
  ext->SetCreateUser(S("lab"));
  EXPECT_TRUE(r->MES_IsLabCreated(0));
  TRecordValueEnumerator e = r->GetEnumerator();
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.Current().ValueExt, ext);
  EXPECT_FALSE(e.MoveNext());
  r->ValueExtClear(0);
  EXPECT_EQ(r->GetValueExtRead(0), nullptr);
  // An extension lives and dies with its value.
  r->GetValueExtWrite(0)->SetMesCond(S("3"));
  r->SetValue(0, QString());
  r->SetValue(0, S("2"));
  EXPECT_EQ(r->GetValueExtRead(0), nullptr);
}

TEST(MesValueRowOperations, Conditions) {
  auto r = TVClass_Record::CreateRoot();
  r->SetValue(0, S("head"));
  r->SetValue(2, S("-77"));
  r->SetValue(3, S("1.5"));
  r->SetValue(4, S("2"));
  const QList<qint32> fields{0, 2, 3, 4, 5};
  EXPECT_TRUE(r->MES_SetValueCondition(fields, 1, 3));
  EXPECT_EQ(r->GetValueExtRead(0), nullptr);  // below the parameter start
  EXPECT_EQ(r->GetValueExtRead(2), nullptr);  // not made: no condition 3
  EXPECT_EQ(r->MES_ValueCondition(3), 3);
  EXPECT_EQ(r->MES_ValueCondition(4), 3);
  EXPECT_FALSE(r->MES_SetValueCondition(fields, 1, 3));
  EXPECT_TRUE(r->MES_SetValueCondition(fields, 1, 5));
  EXPECT_EQ(r->MES_ValueCondition(2), 5);
  EXPECT_TRUE(r->MES_SetValueCondition(fields, 1, 1));
  EXPECT_EQ(r->MES_ValueCondition(2), 1);
  EXPECT_EQ(r->MES_ValueCondition(5), 0);

  auto lowest = TVClass_Record::CreateRoot();
  EXPECT_EQ(lowest->MES_LowestValueCondition(), 1);
  for (int f = 0; f < 4; ++f) lowest->SetValue(f, S("1"));
  lowest->GetValueExtWrite(0)->SetMesCond(S("3"));
  lowest->GetValueExtWrite(1)->SetMesCond(S("2"));
  lowest->GetValueExtWrite(2)->SetMesComment(S("no code"));
  lowest->GetValueExtWrite(3)->SetMesCond(S("99"));
  EXPECT_EQ(lowest->MES_LowestValueCondition(), 2);
}

TEST(MesValueRowOperations, ConditionsOfTheFieldsOfAnIDList) {
  auto r = TVClass_Record::CreateRoot();
  r->SetValue(2, S("-77"));
  r->SetValue(3, S("1.5"));
  r->SetValue(4, S("2"));
  auto fields = TVClass_IDList::CreateRoot();
  for (qint32 f : {4, 2, 0}) fields->AddID(f);
  EXPECT_TRUE(r->MES_SetValueCondition(fields.get(), 1, 3));
  EXPECT_EQ(r->MES_ValueCondition(4), 3);
  EXPECT_EQ(r->GetValueExtRead(2), nullptr);  // not made: no condition 3
  EXPECT_EQ(r->GetValueExtRead(3), nullptr);  // not listed
  EXPECT_FALSE(r->MES_SetValueCondition(fields.get(), 1, 3));
  EXPECT_FALSE(r->MES_SetValueCondition(static_cast<const TVClass_IDList*>(nullptr), 1, 4));
  EXPECT_EQ(r->MES_ValueCondition(4), 3);
}

TEST(MesValueRowOperations, EditInfoRecordsTheCurrentUser) {
  auto r = TVClass_Record::CreateRoot();
  r->SetValue(1, S("4.2"));
  const double before = Now();
  {
    TCurrentWebUserScope user(S("webuser"));
    r->MES_ValueSetEditInfo(1);
    r->MES_ValueSetEditInfo(2);  // no value: nothing
  }
  const TExt* ext = r->GetValueExtRead(1);
  ASSERT_NE(ext, nullptr);
  EXPECT_EQ(ext->EditUser(), S("webuser"));
  EXPECT_EQ(ext->MesCond(), S("2"));
  EXPECT_EQ(ext->MesCondText(), S("in progress"));
  EXPECT_GE(ext->EditDate(), before - 1.0 / 86400);
  EXPECT_LE(ext->EditDate(), Now() + 1.0 / 86400);
  EXPECT_EQ(r->ValueCount(), 1);
}

TEST(MesValueRowOperations, EditFrameColour) {
  auto table = TTestTable::CreateRoot();
  TVClass_FieldDef* def = table->Fields->AddField(S("MES:P1"), S("N"), 20, 4);
  TVClass_FieldDef* negatives = table->Fields->AddField(S("MES:P2"), S("N"), 20, 4);
  negatives->SetMesParamNegativeAllowed(true);
  constexpr quint32 kUnset = 0x12345678u, kBlue = 0x00FF0000u, kMagenta = 0x00FF00FFu;
  const struct {
    const char* Text;
    const char* MesChar;
    const TVClass_FieldDef* Def;
    bool Result;
    quint32 Colour;
  } cases[] = {
      {"-0.5", "", def, true, kBlue},         {"-77", "", def, false, kUnset},
      {"-0.5", "", negatives, false, kUnset}, {"12", ">", def, true, kMagenta},
      {"12", "<", def, true, kBlue},          {"12", "", def, false, kUnset},
      {"abc", "<", def, false, kUnset},       {"", "", def, false, kUnset},
  };
  for (const auto& c : cases) {
    auto r = TVClass_Record::CreateRoot();
    r->SetValue(0, S(c.Text));
    if (*c.MesChar) r->GetValueExtWrite(0)->SetMesChar(S(c.MesChar));
    quint32 colour = kUnset;
    EXPECT_EQ(r->MES_EditFrameColor(c.Def, 0, colour), c.Result) << c.Text << c.MesChar;
    EXPECT_EQ(colour, c.Colour) << c.Text << c.MesChar;
  }
}

TEST(MesValueRowOperations, ChangeProtocol) {
  auto table = TTestTable::CreateRoot();
  table->Fields->AddField(S("MES:P1"), S("N"), 20, 4);
  table->Fields->AddField(S("MES:P2"), S("N"), 20, 4)->SetWithoutChangeProtocol(true);
  table->Fields->AddField(S("MES:P3"), S("N"), 20, 4);
  table->Fields->AddField(S("SMPNAME"), S("C"), 20, 0);
  TVClass_Record* r = table->AddRow();
  r->SetValue(0, S("1.6"));
  r->SetValue(1, S("7"));
  r->SetValue(2, S("abc"));
  r->SetValue(3, S("S1"));
  r->SetValue(9, S("beyond"));

  r->MES_ChangeProtocol(nullptr, S("ann"));
  ASSERT_NE(r->GetValueExtRead(0), nullptr);
  EXPECT_TRUE(r->GetValueExtRead(0)->MesComment().startsWith(S("1.6 inserted (ann/")));
  EXPECT_EQ(r->GetValueExtRead(1), nullptr);  // without change protocol
  EXPECT_EQ(r->GetValueExtRead(3), nullptr);  // a header column is never logged
  EXPECT_EQ(r->GetValueExtRead(9), nullptr);  // no such field

  auto original = TVClass_Record::CreateRoot();
  original->SetValue(0, S("1.5"));
  original->SetValue(2, S("ABC"));
  original->SetValue(5, S("lost"));
  r->GetValueExtWrite(0)->SetMesComment(S("checked"));
  r->MES_ChangeProtocol(original.get(), S("bob"));
  const QStringList lines = r->GetValueExtRead(0)->MesComment().split(S("\r\n"));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], S("checked"));
  EXPECT_TRUE(lines[1].startsWith(S("1.5 by 1.6 replaced (bob/"))) << lines[1].toStdString();
  // Equal ignoring case: no note.
  EXPECT_TRUE(r->GetValueExtRead(2)->MesComment().startsWith(S("abc inserted (ann/")));

  // A free-standing row has no fields to log.
  auto loose = TVClass_Record::CreateRoot();
  loose->SetValue(0, S("1"));
  loose->MES_ChangeProtocol(nullptr, S("ann"));
  EXPECT_EQ(loose->GetValueExtRead(0), nullptr);
}
