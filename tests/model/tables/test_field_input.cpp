// Field input checks: dictionary input types and their option bits, value checks by
// type letter, and the number and range checks of the validation settings.

#include <gtest/gtest.h>

#include "core/date_format_settings.h"
#include "field_def_fixture.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/import_record_state.h"

VARDOK_TEST_FIELD_PARENTS

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class FieldInput : public FieldDefTestBase {
 protected:
  // GoogleTest finds this static function through the fixture's name, so it hides the base version
  // and has to call it. The extra registration covers the validation class that the later cases
  // obtain through EnsureValidateOptions.
  static void SetUpTestSuite() {
    FieldDefTestBase::SetUpTestSuite();
    RegisterVardokClass(TVClass_FieldValidate::StaticClass(),
                        TVClass_FieldValidate::StaticClass()->ClassID);
  }
};

TEST_F(FieldInput, CheckValueByTypeLetter) {
  // One row is one call of CheckValue. A msg of 0 means the value must pass; otherwise args
  // decides whether the expected text is the plain message or the formatted one.
  struct Case {
    const char* type;
    quint8 len, dec;
    const char* value;
    quint16 msg;  // 0: passes
    TVarArgs args;
  };
  // For N with length 10 and 2 decimals, 7 digits fit before the separator: 10 less 2 decimals
  // less the separator itself. So 1234567.12 passes, while 12345678.1 fails although it is also 10
  // characters long. With 0 decimals the separator alone is an error. Dates need two-digit day and
  // month, a four-digit year and a day that exists, which rules out 31.02.2020. The S, M and B
  // rows pass text far longer than their length of 1.
  const Case cases[] = {
      {"N", 10, 2, "1234567.12", 0, {}},
      {"N", 10, 2, "12345678.1", 7773, {10, 2}},
      {"N", 10, 2, "123456789", 0, {}},  // without separator only the length counts
      {"N", 10, 2, "12345678901", 7773, {10, 2}},
      {"N", 10, 2, "1.123", 7773, {10, 2}},
      {"N", 5, 0, "1.5", 7774, {}},
      {"N", 5, 0, "123456", 7772, {5}},
      {"N", 5, 0, "12345", 0, {}},
      {"N", 5, 0, "abc", 7773, {5, 0}},
      {"C", 3, 0, "abcd", 7771, {3}},
      {"C", 3, 0, "abc", 0, {}},
      // A character beyond the 16-bit range counts once.
      {"C", 3, 0, "💧💧💧", 0, {}},
      {"C", 3, 0, "💧💧💧💧", 7771, {3}},
      {"C", 255, 0, "", 0, {}},
      {"D", 10, 0, "31.12.2020", 0, {}},
      {"D", 10, 0, "1.12.2020", 6045, {}},
      {"D", 10, 0, "31.02.2020", 6045, {}},
      {"D", 10, 0, "31.12.20", 6045, {}},
      {"S", 1, 0, "anything at all", 0, {}},
      {"M", 1, 0, "anything at all", 0, {}},
      {"B", 1, 0, "anything at all", 0, {}},
  };
  for (const Case& c : cases) {
    auto f = NewField("F", c.type, c.len, c.dec);
    // Declared inside the loop, so that a message from one row cannot satisfy or spoil the check
    // of the next.
    QString error;
    const bool ok = f->CheckValue(S(c.value), error);
    SCOPED_TRACE(std::string(c.type) + " " + c.value);
    EXPECT_EQ(ok, c.msg == 0);
    if (c.msg == 0)
      EXPECT_TRUE(error.isEmpty());
    else if (c.args.isEmpty())
      EXPECT_EQ(error, GetMsgText(c.msg));
    else
      EXPECT_EQ(error, GetMsgTextFmt(c.msg, c.args));
  }
}

TEST_F(FieldInput, CheckValueUsesTheConfiguredDecimalSeparator) {
  // The settings are shared by the whole process, so a full copy is kept and put back at the end.
  // The checks in between are EXPECT, not ASSERT, because a failing ASSERT would return early and
  // leave the comma active for later tests.
  const TDateFormatSettings saved = *DateFormatSettings();
  TDateFormatSettings comma = saved;
  comma.DecimalSeparator = u',';
  SetDateFormatSettings(comma);
  auto f = NewField("F", "N", 10, 2);
  QString error;
  EXPECT_TRUE(f->CheckValue(S("1234567,12"), error));
  EXPECT_FALSE(f->CheckValue(S("12345678,1"), error));
  EXPECT_EQ(error, GetMsgTextFmt(7773, {10, 2}));
  auto g = NewField("G", "N", 5, 0);
  // The separator error follows the setting too: under the comma setting, 1,5 gives the same
  // message that 1.5 gives in the table of the previous test.
  EXPECT_FALSE(g->CheckValue(S("1,5"), error));
  EXPECT_EQ(error, GetMsgText(7774));
  SetDateFormatSettings(saved);
}

TEST_F(FieldInput, DictionaryInputTypesRoundTripThroughTheOptionBits) {
  auto f = NewField("F", "C", 20, 0);
  EXPECT_EQ(f->DictionaryInputType(), TV_NoDict);
  EXPECT_EQ(f->DictionaryInputTypeDescription(), S("-"));
  f->SetField_Dic(S("GEO"));
  // The loop relies on the enumerators from TVQC_Single to TVKK_EditK having consecutive values.
  // The counter is a quint8, which a stream would print as a character, hence the int in the
  // failure text.
  for (quint8 t = TVQC_Single; t <= TVKK_EditK; ++t) {
    f->SetDictionaryInputType(TVAL_InpFldType(t));
    EXPECT_EQ(f->DictionaryInputType(), TVAL_InpFldType(t)) << int(t);
  }
  f->SetDictionaryInputType(TVQK_SingleNorm);
  // The option word is kept to show that setting TV_NoDict leaves every bit as it was, not just
  // the reported type. An input type once set therefore cannot be removed this way.
  const quint32 bits = f->Field_Opt();
  EXPECT_TRUE(bits & (1u << 18));
  f->SetDictionaryInputType(TV_NoDict);  // changes nothing
  EXPECT_EQ(f->Field_Opt(), bits);
  EXPECT_EQ(f->DictionaryInputTypeDescription(), S("One code/Standard, Display long text of code"));

  QStringList list;
  TVClass_FieldDef::BuildDictionaryInputTypeList(list);
  ASSERT_EQ(list.size(), 8);
  EXPECT_EQ(list[0], S("One code, Display code"));
  EXPECT_EQ(list[5], S("List of choices, Code to database"));
  f->SetDictionaryInputTypeFromDescription(S("list of suggestions, long text in the database"));
  EXPECT_EQ(f->DictionaryInputType(), TVKK_EditK);
  // An unknown description leaves the type set just before in place instead of resetting it to
  // TV_NoDict.
  f->SetDictionaryInputTypeFromDescription(S("no such type"));
  EXPECT_EQ(f->DictionaryInputType(), TVKK_EditK);
}

TEST_F(FieldInput, ValidateFloatCountsDigits) {
  auto f = NewField("F", "N", 10, 2);
  TVClass_FieldValidate& v = f->EnsureValidateOptions();
  v.SetValidateType(VRealV);
  v.SetValidateFloatMaxPre(4);
  v.SetValidateFloatMaxDec(2);
  struct Case {
    const char* text;
    bool valid;
  };
  // The minus sign uses up one of the 4 places before the separator: -123.5 passes, -1234 does
  // not. Exponents are judged by the written-out number: 1e2 is 100 with 3 digits and passes, 1e5
  // is 100000 with 6 digits and fails, 1.5e-3 is 0.0015 with 4 decimals and fails. Point and comma
  // both count as separator.
  const Case cases[] = {
      {"1234.56", true}, {"-123.5", true}, {"12345", false}, {"-1234", false},
      {"1.234", false},  {"1e2", true},    {"1e5", false},   {"1.5e-3", false},
      {"abc", false},    {"12,5", true},
  };
  for (const Case& c : cases) {
    TTV_ValidInfo info;
    EXPECT_EQ(f->ValidateFloat(S(c.text), info), c.valid) << c.text;
    EXPECT_EQ(info.IsValid, c.valid) << c.text;
    EXPECT_EQ(info.ErrorMessage, c.valid ? QString() : GetMsgTextFmt(8895, {4, 2})) << c.text;
  }
  // With the exponent allowed, digit limits do not apply.
  v.SetValidateFloatExponent(true);
  TTV_ValidInfo info;
  EXPECT_TRUE(f->ValidateFloat(S("1.23456e9"), info));
  // A minimum above 0 reports the full range message.
  v.SetValidateFloatExponent(false);
  v.SetValidateFloatMinPre(2);
  info = TTV_ValidInfo();
  // The check appends its message to text already present, so callers can collect several messages
  // in one info object. Here 1.5 fails because it has one digit before the separator and the
  // minimum is 2.
  info.ErrorMessage = S("before: ");
  EXPECT_FALSE(f->ValidateFloat(S("1.5"), info));
  EXPECT_EQ(info.ErrorMessage, S("before: ") + GetMsgTextFmt(1640, {2, 4, 0, 2}));
}

TEST_F(FieldInput, ValidateRangeChecksIntegersAndBounds) {
  auto f = NewField("F", "N", 5, 0);
  TVClass_FieldValidate& v = f->EnsureValidateOptions();
  v.SetValidateType(VRangeV);
  TTV_ValidInfo info;
  EXPECT_TRUE(f->ValidateRange(S("2147483647"), info));  // equal bounds: no range
  EXPECT_FALSE(f->ValidateRange(S("1.5"), info));
  EXPECT_EQ(info.ErrorMessage, GetMsgText(8897));
  v.SetValidateRangeMin(-5);
  v.SetValidateRangeMax(10);
  // A new info object drops the integer message left by 1.5, so the last comparison sees the range
  // message alone.
  info = TTV_ValidInfo();
  // Both bounds belong to the range: -5 and 10 pass, 11 is the first value above it to fail.
  EXPECT_TRUE(f->ValidateRange(S("-5"), info));
  EXPECT_TRUE(f->ValidateRange(S("10"), info));
  EXPECT_FALSE(f->ValidateRange(S("11"), info));
  // The two blanks after -5 are part of the expected text.
  EXPECT_EQ(info.ErrorMessage, S("This value lies outside the range from -5  to 10."));
}

}  // namespace
