#include <QDate>
#include <QDateTime>
#include <QTime>
#include <nlohmann/json.hpp>

#include "field_def_fixture.h"
#include "framework/persistent/valid_info.h"
#include "framework/persistent/vardok_stream.h"

VARDOK_TEST_FIELD_PARENTS

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class FieldDefTest : public FieldDefTestBase {};

// ---- Kinds -----------------------------------------------------------------------------------

TEST_F(FieldDefTest, KindFollowsTypeLetterLengthAndDecimals) {
  struct TCase {
    const char* Type;
    quint8 Len;
    quint8 Dec;
    TVardokFieldType Kind;
    const char* Name;
    bool IsChar;
    bool IsNumeric;
  } cases[] = {
      {"N", 10, 0, vardft_Int, "Integer", false, true},
      {"N", 11, 0, vardft_Double, "Double", false, true},
      {"N", 10, 1, vardft_Double, "Double", false, true},
      {"", 0, 0, vardft_Text, "Text", false, false},
      {"C", 50, 0, vardft_Text, "Text", true, false},
      {"D", 10, 0, vardft_Date, "Date", false, false},
      {"S", 20, 10, vardft_TimeStamp, "Timestamp", false, false},
      {"B", 0, 0, vardft_Blob, "Blob", false, false},
      {"M", 0, 0, vardft_Memo, "Memo", false, false},
      {"X", 5, 0, vardft_Unknown, "?", false, false},
      {"NX", 4, 0, vardft_Int, "Integer", false, false},  // the first letter decides the kind
      {"n", 4, 0, vardft_Unknown, "?", false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Type);
    auto f = NewField("F", c.Type, c.Len, c.Dec);
    EXPECT_EQ(f->FieldTypeType(), c.Kind);
    EXPECT_EQ(f->GetFieldTypeType(), c.Kind);
    EXPECT_EQ(f->FieldTypeName(), U(c.Name));
    EXPECT_EQ(f->IsCharField(), c.IsChar);
    EXPECT_EQ(f->IsNumeric(), c.IsNumeric);
    EXPECT_EQ(f->FieldTypeNumeric(), c.Kind == vardft_Int || c.Kind == vardft_Double);
  }
  auto empty = NewField("F", "", 0, 0);
  EXPECT_EQ(empty->Field_TypeC(), QChar(u'C'));
  EXPECT_TRUE(empty->Field_Dic_Used());
  EXPECT_EQ(NewField("F", "N", 12, 3)->FieldTypeDescription(), U("N (12:3)"));
  EXPECT_EQ(NewField("F", "C", 40, 0)->Field_Len_Max(), 254);
  EXPECT_EQ(NewField("F", "N", 4, 0)->Field_Len_Min(), 0);

  QStringList names;
  TVClass_FieldDef::BuildFieldTypesList(names);
  EXPECT_EQ(names, QStringList({U("Text"), U("Integer"), U("Double"), U("Date"), U("Timestamp"),
                                U("Memo")}));
}

TEST_F(FieldDefTest, SettingTheKindOrTypeName) {
  auto f = NewField("F", "C", 30, 0);
  f->SetField_Dic(U("DICT"));
  f->SetFieldTypeName(U("dOUBLE"));
  EXPECT_EQ(f->Field_Type(), U("N"));
  EXPECT_EQ(f->Field_Len(), 20);
  EXPECT_EQ(f->Field_Dec(), 4);
  EXPECT_EQ(f->Field_Dic(), QString());  // a number cannot hold a dictionary

  f->SetFieldTypeName(U("no such type"));
  EXPECT_EQ(f->Field_Type(), U("N"));
  EXPECT_EQ(f->Field_Len(), 20);

  auto g = NewField("G", "C", 30, 0);
  g->SetField_Dic(U("DICT"));
  g->SetFieldTypeType(vardft_Date);  // keeps the dictionary, unlike InitializeFieldType
  EXPECT_EQ(g->Field_Type(), U("D"));
  EXPECT_EQ(g->Field_Dic(), U("DICT"));
  g->InitializeFieldType(VardokFieldTypeDef(vardft_Date));
  EXPECT_EQ(g->Field_Dic(), QString());

  g->SetFieldTypeType(vardft_Double);
  EXPECT_EQ(g->Field_Fmt(), U("20.4"));  // writing the kind completes the format
  g->SetFieldTypeType(static_cast<TVardokFieldType>(9));  // not a kind: refused
  EXPECT_EQ(g->Field_Type(), U("N"));

  g->MES_SMPDateToTimeStamp();
  EXPECT_EQ(g->FieldTypeType(), vardft_TimeStamp);
  EXPECT_EQ(g->Field_Len(), 20);
  EXPECT_EQ(g->Field_Dec(), 10);
  EXPECT_EQ(g->Field_Long(), U("Timestamp"));
  EXPECT_EQ(g->Field_LongLocalizeStrings()->GetString(gstr_english), U("Timestamp"));
}

// ---- Stored form -------------------------------------------------------------------------------

std::unique_ptr<TVClass_FieldDef> RichField() {
  auto f = TVClass_FieldDef::CreateRoot();
  f->SetField_Name(U("TEMP"));
  f->SetField_Type(U("N"));
  f->SetField_Len(12);
  f->SetField_Dec(3);
  f->SetField_Cnt(4);
  f->SetHasIndex(true);
  f->SetMesParamNegativeAllowed(true);
  f->SetField_Unit(U("°C"));
  f->SetField_Fmt(U("12.3"));
  f->SetField_Def(U("$%NOW$"));
  f->SetParam_ID(77);
  f->SetField_Lab(U("LabA, LabB"));
  f->SetField_Prp(U("UNIT=m\r\nCOLOR=red"));
  f->Field_LongLocalizeStrings()->SetString(gstr_english, U("Temperature of a rather long name"));
  f->Field_LongLocalizeStrings()->SetString(gstr_german, U("Temperatur mit einem recht langen Namen"));
  auto* view = f->Field_ParameterViews()->AddClassToCollection<TVClass_ParameterView>();
  view->SetUnitSymbol(U("°F"));
  view->SetFormat(U("20.1"));
  view->SetDefaultValue(U("32"));
  view->UnitSystems()->AddString(UnitSystemGUID_USCustomary);
  return f;
}

TEST_F(FieldDefTest, StreamRoundTripIsIdentical) {
  auto f = RichField();
  TVardokStream stream;
  f->SaveVardokClassToStream(stream);
  auto loaded = TVClass_FieldDef::CreateRoot();
  stream.SetPosition(0);
  loaded->LoadVardokClassFromStream(stream);
  EXPECT_TRUE(loaded->Compare_ClassIdenticalWith(f.get()));
  EXPECT_EQ(loaded->Field_Long(), U("Temperature of a rather long name"));
  ASSERT_EQ(loaded->Field_ParameterViews()->Count(), 1);
  EXPECT_EQ(loaded->Field_ParameterViews()->View(0)->UnitSymbol(), U("°F"));
  EXPECT_TRUE(loaded->Field_ParameterViews()->View(0)->UnitSystems()->HasString(
      UnitSystemGUID_USCustomary, false));

  // A changed view makes the two differ.
  loaded->Field_ParameterViews()->View(0)->SetFormat(U("20.2"));
  EXPECT_FALSE(loaded->Compare_ClassIdenticalWith(f.get()));
}

TEST_F(FieldDefTest, LoadingCompletesFormatClearsNoValidationAndMovesThePlainLongName) {
  auto f = NewField("DEPTH", "N", 12, 3);
  f->SetNoInputValidation(true);
  f->SetEditOnceSetting(true);
  f->SetField_PlainLong(U("Depth"));
  f->Field_LongLocalizeStrings()->FreeAll();
  f->SetField_Unit(U("m  "));
  TVardokStream stream;
  f->SaveVardokClassToStream(stream);

  auto loaded = TVClass_FieldDef::CreateRoot();
  stream.SetPosition(0);
  loaded->LoadVardokClassFromStream(stream);
  EXPECT_EQ(loaded->Field_Fmt(), U("12.3"));
  EXPECT_FALSE(loaded->NoInputValidation());
  EXPECT_FALSE(loaded->GetItemOption(TVClass_FieldDef::pidField_Opt, 19));
  EXPECT_TRUE(loaded->FEditOnce);
  EXPECT_EQ(loaded->Field_Unit(), U("m"));
  EXPECT_EQ(loaded->Field_LongLocalizeStrings()->GetString(gstr_automatic), U("Depth"));
  EXPECT_EQ(loaded->Field_LongLocalizeStrings()->GetString(gstr_english), U("Depth"));
  EXPECT_EQ(loaded->Field_Long(), U("Depth"));
}

TEST_F(FieldDefTest, JSONExportNamesTheLongNameAndLeavesTheLaboratoryTextsOut) {
  auto f = RichField();
  const auto json = nlohmann::ordered_json::parse(f->SaveToJSONExportString().toStdString());
  const nlohmann::ordered_json* object = &json;
  if (json.is_object() && json.size() == 1 && json.begin().value().is_object() &&
      !json.contains("Field_Name"))
    object = &json.begin().value();
  std::vector<std::string> keys;
  for (auto it = object->begin(); it != object->end(); ++it) keys.push_back(it.key());
  const std::vector<std::string> expected = {
      "Field_Name", "Field_Type", "Field_Len", "Field_Dec", "Field_Cnt", "Field_Opt", "Field_Long",
      "Field_Dic",  "Field_Grp",  "Field_Unit", "Field_Fmt", "Field_Def",
      "Field_LongLocalizeStrings", "Field_ParameterViews"};
  EXPECT_EQ(keys, expected) << json.dump();
  EXPECT_EQ((*object)["Field_Long"], "Temperature of a rather long name");
}

// ---- Names -------------------------------------------------------------------------------------

TEST_F(FieldDefTest, NameTests) {
  struct TCase {
    const char* Name;
    bool Depth;
    bool ID;
    bool Header;
    bool SequenceValue;
    bool WithoutProtocol;
  } cases[] = {
      {"DEPTH", true, false, false, false, false},    {"LAYER:DEPTH", true, false, false, false, false},
      {"x:vdepth", true, false, false, false, false}, {"DEPTHS", false, false, false, false, false},
      {"a:b:DEPTH", false, false, false, false, false}, {"INVID", false, true, true, false, true},
      {"invid", false, false, false, false, true},    {"SMPID", false, true, true, false, false},
      {"SMPTIME", false, false, true, false, true},   {"VARDOKGUID", false, true, false, false, false},
      {"sndvalue", false, false, false, true, false},  {"He", false, false, false, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto f = NewField(c.Name, "C", 10, 0);
    EXPECT_EQ(f->IsDEPTHField(), c.Depth);
    EXPECT_EQ(f->IsIDField(), c.ID);
    EXPECT_EQ(f->CheckFieldInHeader(), c.Header);
    EXPECT_EQ(f->IsDataSequenceValueField(), c.SequenceValue);
    EXPECT_EQ(f->WithoutChangeProtocol(), c.WithoutProtocol);
  }
  auto f = NewField("A:B:C", "C", 10, 0);
  EXPECT_EQ(f->GetFieldNameAfterDoppelpunkt(), U("B:C"));
  EXPECT_EQ(NewField("ABC", "C", 10, 0)->GetFieldNameAfterDoppelpunkt(), U("ABC"));
  EXPECT_TRUE(f->IsField(U("a:b:c")));
  EXPECT_FALSE(f->IsField(U("A:B:C ")));
  f->SetWithoutChangeProtocol(true);
  EXPECT_TRUE(f->WithoutChangeProtocol());
  f->SetField_Grp(U("%uglstylesheet"));
  EXPECT_TRUE(f->IsUGLStyleSheetField());

  QString id;
  auto g = NewField("Tiefe_ä", "C", 10, 0);
  EXPECT_TRUE(g->CollectionCompareItemID(id));
  EXPECT_EQ(id, U("TIEFE_ä"));
}

TEST_F(FieldDefTest, UserClassNameDependsOnTheParent) {
  auto make = [](TV_Vardok* parent) {
    auto* f = static_cast<TVClass_FieldDef*>(parent->AddClassToCollection(TVClass_FieldDef::StaticClass()));
    f->SetField_Name(U("DEPTH"));
    f->Field_LongLocalizeStrings()->SetString(gstr_english, U("Depth"));
    return f;
  };
  auto free = TVClass_FieldDef::CreateRoot();
  free->SetField_Name(U("DEPTH"));
  free->Field_LongLocalizeStrings()->SetString(gstr_english, U("Depth"));
  EXPECT_EQ(free->GetUserClassName(), U("Depth"));
  EXPECT_EQ(free->GetImageIndex(), 110);
  EXPECT_EQ(free->HelpClassID(), 8079);

  auto structure = TTestTableStructure::CreateRoot();
  EXPECT_EQ(make(structure.get())->GetUserClassName(), U("Depth [DEPTH] "));
  auto group = TTestParameterGroup::CreateRoot();
  EXPECT_EQ(make(group.get())->GetUserClassName(), U("Depth [DEPTH] "));
  auto input = TTestInputProperty::CreateRoot();
  TVClass_FieldDef* inInput = make(input.get());
  EXPECT_EQ(inInput->GetUserClassName(), U("Display unit"));
  EXPECT_EQ(inInput->GetImageIndex(), 385);
  EXPECT_EQ(inInput->GetSortValue().ToString(), U("Depth"));
}

// ---- Display format ------------------------------------------------------------------------------

TEST_F(FieldDefTest, DisplayFormatReadAndWrite) {
  struct TCase {
    const char* Fmt;
    qint32 FmtDecimals;
    qint32 MaxDigits;
    qint32 DecFromFmt;
    qint32 ColWidth;
  } cases[] = {
      // Field: length 10, 2 decimals.
      {"10.2", 2, 7, 2, 0},        {"10.2cutdec", 2, 7, 2, 0}, {"8.x", 0, 7, 2, 0},
      {"10.", 2, 7, 2, 0},         {"12", 2, 7, 2, 12},        {"", 2, 7, 2, 0},
      {"sig3", 2, 7, 2, 0},        {"6.3", 3, 2, 3, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Fmt);
    auto f = NewField("F", "N", 10, 2);
    f->SetField_Fmt(U(c.Fmt));
    EXPECT_EQ(f->Field_FmtDecimals(), c.FmtDecimals);
    EXPECT_EQ(f->Field_FmtMaxDigits(), c.MaxDigits);
    EXPECT_EQ(f->GetFieldDecFromFmt(), c.DecFromFmt);
    EXPECT_EQ(f->DefaultTextColWidth(), c.ColWidth);
  }
  auto f = NewField("F", "N", 10, 2);
  f->SetField_Fmt(U("10.2"));
  f->SetField_FmtDecimals(3);
  EXPECT_EQ(f->Field_Fmt(), U("11.3"));  // the integer digits stay 7
  f->SetField_Fmt(U("10.2sig3"));
  f->SetField_FmtMaxDigits(5);
  EXPECT_EQ(f->Field_Fmt(), U("8.2sig3"));
  f->SetDefaultTextColWidth(40);
  EXPECT_EQ(f->Field_Fmt(), U("40"));

  auto d = NewField("D", "N", 12, 3);
  d->SetField_Fmt();
  EXPECT_EQ(d->Field_Fmt(), U("12.3"));
  auto i = NewField("I", "N", 10, 0);
  i->SetField_Fmt();
  EXPECT_EQ(i->Field_Fmt(), QString());  // only double fields get a format
}

// ---- Free properties, laboratories, options ---------------------------------------------------

TEST_F(FieldDefTest, FreePropertiesAndLaboratories) {
  auto f = NewField("F", "N", 10, 0);
  f->SetField_Prp(U("UNIT=m\r\nEMPTY=\r\nnoequals\r\nunit=second"));
  EXPECT_EQ(f->GetProperty(U("%UNIT")), U("m"));
  EXPECT_EQ(f->GetProperty(U("unit")), U("m"));
  EXPECT_EQ(f->GetProperty(U("MISSING")), QString());
  EXPECT_TRUE(f->HasProperty(U("Unit")));
  EXPECT_FALSE(f->HasProperty(U("EMPTY")));
  EXPECT_FALSE(f->HasProperty(U("MISSING")));
  QStringList names{U("COLOR")};
  f->GetPropertyNames(names);
  EXPECT_EQ(names, QStringList({U("COLOR"), U("UNIT"), U("EMPTY"), QString()}));

  struct TCase {
    const char* Labs;
    const char* Lab;
    bool Assigned;
  } cases[] = {{"LabA, LabB", "labb", true}, {"LabA", "Lab", false}, {"LabA", "laba", true},
               {"LabA,,LabB ", "LabB", true}, {"", "", true},        {"LabA, LabB", "LabA, LabB", false}};
  for (const TCase& c : cases) {
    f->SetField_Lab(U(c.Labs));
    EXPECT_EQ(f->IsAssigned2Lab(U(c.Lab)), c.Assigned) << c.Labs << " / " << c.Lab;
  }
  f->SetField_Lab(QString());
  EXPECT_FALSE(f->HasLabDefaults());
  f->SetField_Com(U("x"));
  EXPECT_TRUE(f->HasLabDefaults());

  f->SetParam_ID(7);
  EXPECT_EQ(f->GetParamDesc(U("TEMP")), U("TEMP00007"));
  f->SetParam_ID(123456);
  EXPECT_EQ(f->GetParamDesc(U("X")), U("X123456"));
}

TEST_F(FieldDefTest, OptionBitsByName) {
  struct TCase {
    void (TVClass_FieldDef::*Set)(bool);
    bool (TVClass_FieldDef::*Get)() const;
    int Bit;
  } cases[] = {
      {&TVClass_FieldDef::SetHasIndex, &TVClass_FieldDef::HasIndex, 0},
      {&TVClass_FieldDef::SetHasUniqueIndex, &TVClass_FieldDef::HasUniqueIndex, 1},
      {&TVClass_FieldDef::SetIsMesParamOffset, &TVClass_FieldDef::IsMesParamOffset, 2},
      {&TVClass_FieldDef::SetIsRequired, &TVClass_FieldDef::IsRequired, 5},
      {&TVClass_FieldDef::SetDictionaryDropDown, &TVClass_FieldDef::DictionaryDropDown, 6},
      {&TVClass_FieldDef::SetDictionaryOneCodeOnly, &TVClass_FieldDef::DictionaryEditLongText, 7},
      {&TVClass_FieldDef::SetMesParamVisible, &TVClass_FieldDef::MesParamVisible, 8},
      {&TVClass_FieldDef::SetMesParamNegativeAllowed, &TVClass_FieldDef::MesParamNegativeAllowed, 12},
      {&TVClass_FieldDef::SetMesParamInorganic, &TVClass_FieldDef::MesParamInorganic, 13},
      {&TVClass_FieldDef::SetIsReadOnly, &TVClass_FieldDef::IsReadOnly, 14},
      {&TVClass_FieldDef::SetEditOnceSetting, &TVClass_FieldDef::EditOnceSetting, 16},
      {&TVClass_FieldDef::SetDictionaryCodeToDB, &TVClass_FieldDef::DictionaryEditLongQuery, 17},
      {&TVClass_FieldDef::SetDictionaryRecodeDefaultText, &TVClass_FieldDef::DictionaryRecodeDefaultText, 18},
      {&TVClass_FieldDef::SetNoInputValidation, &TVClass_FieldDef::NoInputValidation, 19},
      {&TVClass_FieldDef::SetIsLastFixedCol, &TVClass_FieldDef::IsLastFixedCol, 20},
      {&TVClass_FieldDef::SetMesParamLastValueDefault, &TVClass_FieldDef::MesParamLastValueDefault, 21},
      {&TVClass_FieldDef::SetEditExponent, &TVClass_FieldDef::EditExponent, 22},
      {&TVClass_FieldDef::SetIsEventField_DatTypDesc, &TVClass_FieldDef::IsEventField_DatTypDesc, 23},
      {&TVClass_FieldDef::SetIsEventField_Param, &TVClass_FieldDef::IsEventField_Param, 24},
      {&TVClass_FieldDef::SetIsEventField_RecordID, &TVClass_FieldDef::IsEventField_RecordID, 25},
  };
  for (const TCase& c : cases) {
    auto f = NewField("F", "C", 10, 0);
    (f.get()->*c.Set)(true);
    EXPECT_EQ(f->Field_Opt(), 1u << c.Bit) << c.Bit;
    EXPECT_TRUE((f.get()->*c.Get)()) << c.Bit;
    (f.get()->*c.Set)(false);
    EXPECT_EQ(f->Field_Opt(), 0u) << c.Bit;
  }
  auto f = NewField("F", "C", 10, 0);
  f->SetUseForSign(3, true);
  EXPECT_EQ(f->Field_Opt(), 1u << 4);
  f->SetField_Opt(1u << 15);
  EXPECT_TRUE(f->MesParamExtern());
  f->SetField_Opt((1u << 9) | (1u << 11));  // stored unchanged although unused
  EXPECT_EQ(f->Field_Opt(), (1u << 9) | (1u << 11));
}

// ---- Long names ----------------------------------------------------------------------------------

TEST_F(FieldDefTest, LongNamesPerLanguage) {
  auto f = NewField("F", "C", 10, 0);
  f->SetField_PlainLong(U("Plain"));
  EXPECT_EQ(f->Field_Long(), U("Plain"));  // no per-language names yet
  f->Field_LongLocalizeStrings()->SetString(gstr_german, U("Tiefe"));
  EXPECT_EQ(f->Field_Long(), U("Tiefe"));  // English missing: German
  f->Field_LongLocalizeStrings()->SetString(gstr_english, U("Depth"));
  EXPECT_EQ(f->Field_Long(), U("Depth"));
  const TResourceLanguage savedInput = DataInputLanguage;
  DataInputLanguage = gstr_german;
  EXPECT_EQ(f->Field_LocalizedLong(), U("Tiefe"));
  DataInputLanguage = savedInput;

  auto g = NewField("G", "C", 10, 0);
  g->Field_LongLocalizeStrings()->SetString(gstr_dutch, U("Nederlands"));
  g->PrepareLocalizeStrings(f.get(), gstr_france);
  EXPECT_EQ(g->Field_LongLocalizeStrings()->GetString(gstr_dutch), QString());  // replaced by the copy
  EXPECT_EQ(g->Field_LongLocalizeStrings()->GetString(gstr_france), U("Depth"));
  EXPECT_EQ(g->Field_LongLocalizeStrings()->GetString(gstr_german), U("Tiefe"));
}

// ---- The database layer's view --------------------------------------------------------------------

TEST_F(FieldDefTest, DatabaseValuesAsRecordTexts) {
  const QDateTime stamp(QDate(2024, 2, 29), QTime(13, 45, 10, 123));
  struct TCase {
    const char* Type;
    quint8 Len;
    quint8 Dec;
    QVariant Value;
    const char* Text;
  } cases[] = {
      {"N", 10, 0, QVariant(42), "42"},
      {"N", 20, 4, QVariant(1.5e-7), "0.00000015"},
      {"N", 20, 4, QVariant(2.25), "2.25"},
      {"D", 10, 0, QVariant(QDate(2024, 2, 29)), "29.02.2024"},
      {"D", 10, 0, QVariant(0.0), ""},
      {"D", 10, 0, QVariant(45351.0), "29.02.2024"},
      {"S", 20, 10, QVariant(stamp), "29.02.2024 13:45:10:123"},
      {"S", 20, 10, QVariant(0.0), ""},
      {"B", 0, 0, QVariant(QByteArray("xy")), ""},
      {"C", 10, 0, QVariant(U("text")), "text"},
      {"M", 0, 0, QVariant(), ""},
  };
  for (const TCase& c : cases) {
    auto f = NewField("F", c.Type, c.Len, c.Dec);
    EXPECT_EQ(f->FieldValueToText(c.Value), U(c.Text)) << c.Type << " " << c.Text;
  }
  auto f = NewField("F", "M", 0, 0);
  IVardokFieldDef* intf = f.get();
  EXPECT_TRUE(intf->IsUnlimitedMemo());
  intf->SetFieldLen(200);
  EXPECT_FALSE(intf->IsUnlimitedMemo());
  EXPECT_EQ(intf->GetPhysicalIndex(), -1);
  EXPECT_EQ(intf->GetPhysicalDataType(), ftUnknown);
  intf->SetPhysicalIndex(3);
  intf->SetPhysicalDataType(ftWideMemo);

  // The run-time members travel with a copy.
  f->FUserEditUnitSymbol = U("ft");
  f->FValidateOptions = TV_Vardok::CreateRoot();
  auto copy = TVClass_FieldDef::CreateRoot();
  copy->AssignRuntime(f.get());
  EXPECT_EQ(copy->PhysicalIndex, 3);
  EXPECT_EQ(copy->PhysicalDataType, ftWideMemo);
  EXPECT_EQ(copy->FUserEditUnitSymbol, U("ft"));
  ASSERT_TRUE(copy->FValidateOptions);
  EXPECT_NE(copy->FValidateOptions.get(), f->FValidateOptions.get());
  f->FValidateOptions.reset();
  copy->AssignRuntime(f.get());
  EXPECT_FALSE(copy->FValidateOptions);
}

}  // namespace
