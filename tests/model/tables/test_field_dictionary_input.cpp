// Input settings of field definitions and dictionary input through the dictionaries the
// registration lends the table model: validation kinds and limits, content checks and
// conversions, the spell-check switch, and INTREE conditions over a code tree.

#include <gtest/gtest.h>

#include "core/messages.h"
#include "model/dictionaries/dictionary_fixture.h"
#include "framework/persistent/valid_info.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/import_record_state.h"
#include "model/tables/record.h"
#include "model/tables/record_conditions.h"
#include "model/tables/table.h"

namespace {

// Short form for turning a UTF-8 literal into a QString, used throughout the tests below.
QString S(const char* t) { return QString::fromUtf8(t); }

// The registration's side as the tests need it: one loaded dictionary "SOIL", one
// registered but not loaded ("LATER"), every other descriptor unknown.
class TTestDictionaries : public IVardokFieldDictionaries {
 public:
  // The dictionary is owned here, and GetDictionaryByDescriptor merely lends it out, so the
  // borrowed pointers are valid as long as this object keeps it.
  std::unique_ptr<TVClass_Dictionary> Soil;
  // Log of the validation calls as "type:content", for example "3:U". The tests read it to see
  // whether the registration was asked, and with which type.
  QStringList Validated;
  // "LATER" may be used, but the next method returns null for it. A field can thus have a valid
  // dictionary that is not loaded.
  bool CanUseDictionary(const QString& d) const override {
    return d == QLatin1String("SOIL") || d == QLatin1String("LATER");
  }
  TVClass_Dictionary* GetDictionaryByDescriptor(const QString& d) const override {
    return d == QLatin1String("SOIL") ? Soil.get() : nullptr;
  }
  // An error text is appended to what AInfo already holds, and the verdict goes back as the return
  // value; IsValid is not touched here. AInfo must not be null when the code is unknown.
  bool ValidateDictionary(qint32 AType, const QString& AContent, TTV_ValidInfo* AInfo) override {
    Validated.append(QString::number(AType) + u':' + AContent);
    const bool ok = Soil->SEARCH_CODEExists(AContent);
    if (!ok) AInfo->ErrorMessage += S("unknown code");
    return ok;
  }
};

// Fixture that lends the test dictionaries to the table model for the length of one test. Fields
// are made by Field, prepared by PrepareValidationOptions where a test needs it, and the chosen
// settings are then read through Options.
class FieldDictionaryInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterDictionaryTestClasses(); }
  void SetUp() override {
    FSaved = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
    Dictionaries.Soil = MakeDictionary(S("SOIL"), {{S("G"), S("Gravel")}, {S("S"), S("Sand")},
                                                   {S("S1"), S("Fine sand")}, {S("U"), S("Silt")}});
    // A code tree: class "Coarse" with G and S, S with the sub-code S1.
    TVClass_DictionaryTreeNode* coarse = AddClassNode(
        Dictionaries.Soil->DictionaryTree()->RootNode(), S("Coarse"), S("C"), {"G", "S"});
    // Node 1 below "Coarse" is S, since G was listed first. S1 is hung under it, so a search below
    // S has a second level to find.
    TVClass_DictionaryTreeNode* s1 = coarse->ChildNodes()->Node(1)->ChildNodes()->AddNode();
    s1->SetNodeType(dicttn_code);
    s1->SetNodeName(S("S1"));
    AddClassNode(Dictionaries.Soil->DictionaryTree()->RootNode(), S("Fine"), S("F"), {"U"});
    // Only the address is handed over, so the dictionary and its tree are complete before this
    // call.
    SetVardokFieldDictionaries(&Dictionaries);
  }
  void TearDown() override {
    // The registration has to be withdrawn before the fixture is destroyed, or the global would
    // point to a dead object.
    SetVardokFieldDictionaries(nullptr);
    CurrentUILanguage = FSaved;
  }

  // Builds a single definition outside any list. The input type is set only when the case asks for
  // one, and the validation options are not prepared here.
  static std::unique_ptr<TVClass_FieldDef> Field(const char* name, const char* type, quint8 len,
                                                 quint8 dec, const char* dic = "",
                                                 TVAL_InpFldType input = TV_NoDict) {
    auto f = TVClass_FieldDef::CreateRoot();
    f->SetField_Name(S(name));
    f->SetField_Type(S(type));
    f->SetField_Len(len);
    f->SetField_Dec(dec);
    f->SetField_Dic(S(dic));
    if (input != TV_NoDict) f->SetDictionaryInputType(input);
    return f;
  }
  // The cast relies on the options being a TVClass_FieldValidate. The reference belongs to the
  // field and must not outlive it.
  static const TVClass_FieldValidate& Options(const TVClass_FieldDef& f) {
    return static_cast<const TVClass_FieldValidate&>(*f.FValidateOptions);
  }

  TTestDictionaries Dictionaries;
  TResourceLanguage FSaved = gstr_german;
};

TEST_F(FieldDictionaryInput, ValidationKindsAndLimits) {
  // A dictionary decides first: the input type selects the kind, several codes make the field
  // read-only without a length limit, and an unknown dictionary makes it read-only and missing.
  // Without a dictionary the field itself decides, so "N" is a range with 0 decimals and a real
  // number with 2.
  struct Case {
    const char* Name;
    const char* Type;
    quint8 Len, Dec;
    const char* Dic;
    TVAL_InpFldType Input;
    TVAL_VType Kind;
    qint32 MaxLength;
    bool ReadOnly, Missing;
  } cases[] = {
      {"USER", "C", 20, 0, "@BUTTON", TVQC_Single, VUserBtn, 20, false, false},
      {"SOILC", "C", 12, 0, "SOIL", TVQC_Single, VDictV, 12, false, false},
      {"SOILM", "C", 12, 0, "SOIL", TVQK_Multi, VDictV, 0, true, false},
      {"SOILK", "C", 12, 0, "SOIL", TVKK_EditK, VDictComboV, 12, false, false},
      {"GONE", "C", 12, 0, "NOWHERE", TVQC_Single, VNoV, 0, true, true},
      {"SMPTIME", "C", 5, 0, "", TV_NoDict, VPxTime, 5, false, false},
      {"NAME", "C", 40, 0, "", TV_NoDict, VNoV, 40, false, false},
      {"D", "D", 10, 0, "", TV_NoDict, VPxDate, 0, false, false},
      {"TS", "S", 20, 0, "", TV_NoDict, VPxDateTime, 0, false, false},
      {"M", "M", 0, 0, "", TV_NoDict, VMemoV, 0, false, false},
      {"NR", "N", 6, 0, "", TV_NoDict, VRangeV, 6, false, false},
      {"VAL", "N", 10, 2, "", TV_NoDict, VRealV, 0, false, false},
  };
  for (const Case& c : cases) {
    // Adds the name of the case to each failure message, since the checks are the same lines for
    // all cases.
    SCOPED_TRACE(c.Name);
    auto f = Field(c.Name, c.Type, c.Len, c.Dec, c.Dic, c.Input);
    f->PrepareValidationOptions();
    const TVClass_FieldValidate& o = Options(*f);
    EXPECT_EQ(o.ValidateType(), c.Kind);
    EXPECT_EQ(o.ValidateMaxLength(), c.MaxLength);
    EXPECT_EQ(o.ValidateFieldIsReadOnly(), c.ReadOnly);
    EXPECT_EQ(o.ValidateDictionaryMissing(), c.Missing);
  }
  // A real field: L - D - 1 integer digits and D decimals, signed; exponent by bit 22.
  auto real = Field("VAL", "N", 10, 2);
  real->SetEditExponent(true);
  real->PrepareValidationOptions();
  qint32 length = 0, decimals = 0;
  // The expected limits are taken from the field's own numeric settings rather than written as
  // constants. One place is kept for the decimal point, so a length of 10 with 2 decimals would
  // leave 7 digits in front.
  real->GetNumericSettings(FieldAllowUserEditUnit, QString(), length, decimals);
  EXPECT_EQ(Options(*real).ValidateFloatMaxPre(), quint8(length - decimals - 1));
  EXPECT_EQ(Options(*real).ValidateFloatMaxDec(), decimals);
  EXPECT_TRUE(Options(*real).ValidateFloatSigned());
  EXPECT_TRUE(Options(*real).ValidateFloatExponent());
  // The limits must still agree with the settings after the unit system has been announced as
  // changed.
  real->UnitSystemChanged();
  EXPECT_EQ(Options(*real).ValidateFloatMaxDec(), decimals);
  // The read-only bit and the INVID combo.
  auto ro = Field("RO", "C", 4, 0);
  // Bit 14 alone makes the field read-only, with no dictionary involved.
  ro->SetOptionBit(14, true);
  ro->PrepareValidationOptions();
  EXPECT_TRUE(Options(*ro).ValidateFieldIsReadOnly());
  // The name is written in lower case here, so the special treatment must not depend on case.
  auto invid = Field("invid", "C", 16, 0, "SOIL", TVKK_NoEditC);
  invid->PrepareValidationOptions();
  EXPECT_TRUE(Options(*invid).DisableMouseWheel());
  EXPECT_TRUE(Options(*invid).HasDictionaryLongItem(S("Gravel")));
}

TEST_F(FieldDictionaryInput, ContentChecksAndConversions) {
  // A list of choices holding long texts: the text must be one of them.
  auto choice = Field("CHOICE", "C", 20, 0, "SOIL", TVKK_NoEditK);
  choice->PrepareValidationOptions();
  TTV_ValidInfo info;
  QString edit;
  choice->DictionaryContentValidate(S("Sand"), false, info, edit);
  EXPECT_TRUE(info.IsValid);
  // The result object is reused and error texts can be appended to it, so it has to be cleared
  // before the next check.
  info.Clear();
  choice->DictionaryContentValidate(S("Clay"), false, info, edit);
  EXPECT_FALSE(info.IsValid);
  EXPECT_EQ(info.ErrorMessage, GetListEntryHintText(false));

  // Codes to the database: the stored code is checked in the dictionary with the record.
  auto codes = Field("CODES", "C", 20, 0, "SOIL", TVKK_NoEditC);
  codes->PrepareValidationOptions();
  info.Clear();
  codes->DictionaryContentValidate(S("X"), true, info, edit);
  EXPECT_FALSE(info.IsValid);
  EXPECT_EQ(info.ErrorMessage, GetMsgTextFmt(1641, {S("SOIL")}));
  // The code is found without regard to case and becomes its long text. The other direction turns
  // "Gravel" into G, and a text that is not in the dictionary comes back unchanged.
  EXPECT_EQ(codes->DictionaryContentToControl(S("s")), S("Sand"));
  EXPECT_EQ(codes->DictionaryContentFromControl(S("Gravel")), S("G"));
  EXPECT_EQ(codes->DictionaryContentFromControl(S("Loam")), S("Loam"));

  // One code with its long text: checked as one code by the registration; a typed long
  // text that is a code becomes that code's text.
  auto single = Field("SINGLE", "C", 20, 0, "SOIL", TVQK_Single);
  single->PrepareValidationOptions();
  info.Clear();
  info.ErrorMessage = S("before ");
  info.InFieldDictionary = S("SOIL");
  single->DictionaryContentValidate(S("U"), false, info, edit);
  EXPECT_TRUE(info.IsValid);
  // The type passed on depends on the flag: 3 without the record, 1 with it further down.
  EXPECT_EQ(Dictionaries.Validated.last(), S("3:U"));
  info.Clear();
  info.InFieldDictionary = S("SOIL");
  single->DictionaryContentValidate(S("U"), true, info, edit);
  EXPECT_EQ(Dictionaries.Validated.last(), S("1:U"));
  EXPECT_EQ(single->DictionaryContentFromControl(S("Silt")), S("U"));
  EXPECT_EQ(single->DictionaryContentToControl(S("Unknown")), S("Unknown"));

  // Several long texts are not checked without the record; a missing dictionary leaves
  // the result alone.
  auto multi = Field("MULTI", "C", 20, 0, "SOIL", TVQK_Multi);
  multi->PrepareValidationOptions();
  // The number of calls is kept to show that the registration is not asked at all, and not merely
  // that the text was accepted.
  const qsizetype calls = Dictionaries.Validated.size();
  info.Clear();
  multi->DictionaryContentValidate(S("nonsense"), false, info, edit);
  EXPECT_TRUE(info.IsValid);
  EXPECT_EQ(Dictionaries.Validated.size(), calls);
  auto later = Field("LATER", "C", 20, 0, "NOWHERE", TVQC_Single);
  later->PrepareValidationOptions();
  info.Clear();
  // The result is made invalid beforehand, so the check can tell a call that leaves it alone from
  // one that sets it to valid.
  info.IsValid = false;
  later->DictionaryContentValidate(S("x"), true, info, edit);
  EXPECT_FALSE(info.IsValid);
  EXPECT_TRUE(info.ErrorMessage.isEmpty());

  // The dictionary of a field.
  QString descriptor;
  EXPECT_TRUE(single->DICT_HasLoadedDictionary(descriptor));
  EXPECT_EQ(descriptor, S("SOIL"));
  EXPECT_EQ(single->DICT_GetDictionary(), Dictionaries.Soil.get());
  auto notLoaded = Field("L", "C", 5, 0, "LATER", TVQC_Single);
  EXPECT_FALSE(notLoaded->DICT_HasLoadedDictionary(descriptor));
  // The descriptor is filled in even though the dictionary is not loaded, so it must not be taken
  // as a sign of success.
  EXPECT_EQ(descriptor, S("LATER"));
  EXPECT_FALSE(Field("N", "C", 5, 0)->DICT_GetDictDesc(descriptor));
  // The variable still held "LATER", so a field without a dictionary has to clear it.
  EXPECT_TRUE(descriptor.isEmpty());
}

TEST_F(FieldDictionaryInput, SpellCheckerSupport) {
  // Prepare matters for the numeric field without a dictionary: the same field supports spell
  // checking after PrepareValidationOptions and does not before.
  struct Case {
    const char* Type;
    quint8 Dec;
    const char* Dic;
    TVAL_InpFldType Input;
    bool Prepare;
    bool Expected;
  } cases[] = {
      {"C", 0, "SOIL", TVQC_Single, false, true},  {"C", 0, "SOIL", TVQC_Multi, false, true},
      {"C", 0, "SOIL", TVKK_NoEditC, false, true}, {"C", 0, "SOIL", TVKK_NoEditK, false, true},
      {"C", 0, "SOIL", TVQK_Single, false, false}, {"C", 0, "SOIL", TVKK_EditK, false, false},
      {"N", 0, "", TV_NoDict, true, true},         {"N", 0, "", TV_NoDict, false, false},
      {"N", 2, "SOIL", TVQC_Single, true, false},  {"C", 0, "", TV_NoDict, true, false},
  };
  for (const Case& c : cases) {
    auto f = Field("F", c.Type, 10, c.Dec, c.Dic, c.Input);
    if (c.Prepare) f->PrepareValidationOptions();
    EXPECT_EQ(f->SupportSpellChecker(), c.Expected) << c.Type << " " << int(c.Input);
  }
}

// INTREE finds the codes of the listed nodes and all below through the dictionaries the
// registration lends; without them it finds nothing.
TEST_F(FieldDictionaryInput, InTreeUsesTheLentDictionaries) {
  auto table = TVClass_Table::CreateRoot();
  TVClass_FieldDef* strat = table->FieldDefs()->AddTypedField(S("STRAT"), QString(), vardft_Text, 10);
  strat->SetField_Dic(S("SOIL"));
  TVClass_Record* rec = table->AppendRecord();
  struct Case {
    const char* Value;
    const char* Condition;
    bool Expected;
  } cases[] = {
      {"S1", "$STRAT$ INTREE (S)", true},  {"S", "$STRAT$ INTREE (S)", true},
      {"G", "$STRAT$ INTREE (S)", false},  {"G", "$STRAT$ INTREE (G, U)", true},
      {"S1", "$STRAT$ NOT INTREE (S)", false},
  };
  for (const Case& c : cases) {
    // One record is reused, with STRAT as column 0. S1 lies below S and matches, S matches itself,
    // and G is a neighbour that has to be listed by name.
    rec->SetValue(0, S(c.Value));
    EXPECT_EQ(EvaluateRecordCondition(S(c.Condition), rec, table->FieldDefs()), c.Expected)
        << c.Value << " " << c.Condition;
  }
  SetVardokFieldDictionaries(nullptr);
  // The same value and condition were true in the first case, so the false result now comes from
  // the withdrawn dictionaries alone.
  rec->SetValue(0, S("S1"));
  EXPECT_FALSE(EvaluateRecordCondition(S("$STRAT$ INTREE (S)"), rec, table->FieldDefs()));
}

}  // namespace
