#include "../dictionaries/unit_system_fixture.h"
#include "field_def_fixture.h"
#include "model/tables/record.h"

VARDOK_TEST_FIELD_PARENTS

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
const QString kG = QStringLiteral("{G}");
const QString kH = QStringLiteral("{H}");

class ParameterViewsTest : public FieldDefTestBase {
 protected:
  void SetUp() override {
    FieldDefTestBase::SetUp();
    V = TVClass_ParameterViews::CreateRoot();
  }
  TVClass_ParameterView* Add(const char* ASymbol, std::initializer_list<QString> ASystems) {
    auto* v = V->AddClassToCollection<TVClass_ParameterView>();
    v->SetUnitSymbol(U(ASymbol));
    for (const QString& s : ASystems) v->UnitSystems()->AddString(s);
    return v;
  }
  std::unique_ptr<TVClass_ParameterViews> V;
};

TEST_F(ParameterViewsTest, DecimalsOfTheFormat) {
  struct TCase {
    const char* Format;
    qint32 Decimals;
  } cases[] = {{"20.4", 4}, {"20.12x", 12}, {"10", 0}, {"10.", 0}, {"", 0}, {".3", 3}, {"1.2.3", 2}};
  TVClass_ParameterView* view = Add("m", {});
  for (const TCase& c : cases) {
    view->SetFormat(U(c.Format));
    EXPECT_EQ(view->ViewDecimals(), c.Decimals) << c.Format;
  }
  view->SetFormat(U("10"));
  view->SetViewDecimals(3);
  EXPECT_EQ(view->Format(), U("20.3"));  // whatever the width was
}

TEST_F(ParameterViewsTest, UnitSystemsBelongToOneViewAtATime) {
  TVClass_ParameterView* m = Add("m", {kG});
  TVClass_ParameterView* ft = Add("ft", {});
  EXPECT_FALSE(V->IsUnitSystemAvailable(kG));
  EXPECT_TRUE(V->IsUnitSystemAvailable(kH));
  EXPECT_EQ(V->GetByUnitSystemGUID(kG), m);
  EXPECT_EQ(V->GetUnitSymbolByUnitSystemGUID(kG), U("m"));
  EXPECT_EQ(V->GetUnitSymbolByUnitSystemGUID(kH), U("Database unit"));
  EXPECT_FALSE(V->GetByUnitSystemGUID(U("{g}")));  // GUIDs compare exactly

  V->SetUnitSystem(U("ft"), kG);
  EXPECT_EQ(V->GetByUnitSystemGUID(kG), ft);
  EXPECT_EQ(m->UnitSystems()->Count(), 0);

  V->SetUnitSystem(U("FT"), kG);  // no view of that symbol: the GUID ends up nowhere
  EXPECT_TRUE(V->IsUnitSystemAvailable(kG));

  m->UnitSystems()->AddString(kH);
  ft->UnitSystems()->AddString(kH);
  V->DeleteUnitSystem(kH);
  EXPECT_TRUE(V->IsUnitSystemAvailable(kH));

  QStringList symbols{U("first")};
  V->GetSymbolList(symbols);
  EXPECT_EQ(symbols, QStringList({U("first"), U("Database unit"), U("m"), U("ft")}));
}

TEST_F(ParameterViewsTest, ConvertibleWhenEveryViewIs) {
  TTestGlobalUnitSystem units;
  EXPECT_TRUE(V->IsConvertable(U("m")));  // no views
  Add("ft", {kG});
  Add("km", {kH});
  EXPECT_TRUE(V->IsConvertable(U("m")));
  EXPECT_FALSE(V->IsConvertable(U("kg")));
  Add("kg", {});
  EXPECT_FALSE(V->IsConvertable(U("m")));
}

TEST_F(ParameterViewsTest, NamesAndStoredForm) {
  TVClass_ParameterView* view = Add("", {kG});
  EXPECT_EQ(view->GetUserClassName(), U("Display unit"));
  view->SetUnitSymbol(U("ft"));
  view->SetFormat(U("20.2"));
  view->SetDefaultValue(U("0"));
  EXPECT_EQ(view->GetUserClassName(), U("ft"));
  EXPECT_EQ(V->GetUserClassName(), U("Display units"));
  EXPECT_EQ(view->GetImageIndex(), 205);
  EXPECT_EQ(V->GetImageIndex(), 401);

  TVardokStream stream;
  V->SaveVardokClassToStream(stream);
  auto loaded = TVClass_ParameterViews::CreateRoot();
  stream.SetPosition(0);
  loaded->LoadVardokClassFromStream(stream);
  EXPECT_TRUE(loaded->Compare_ClassIdenticalWith(V.get()));
  EXPECT_EQ(loaded->GetUnitSymbolByUnitSystemGUID(kG), U("ft"));

  const QString json = V->SaveToJSONExportString();
  const qsizetype a = json.indexOf(U("\"UnitSymbol\""));
  const qsizetype b = json.indexOf(U("\"Format\""));
  const qsizetype c = json.indexOf(U("\"DefaultValue\""));
  const qsizetype d = json.indexOf(U("\"UnitSystems\""));
  EXPECT_TRUE(a >= 0 && a < b && b < c && c < d) << json.toStdString();
}

TEST_F(ParameterViewsTest, RowsOfARecord) {
  TVClass_ParameterView* view = Add("ft", {});
  view->SetFormat(U("12.3"));
  view->SetDefaultValue(U("1.5"));
  auto record = TVClass_Record::CreateRoot();
  view->CollectionItemToRecord(record.get());
  EXPECT_EQ(record->GetValue(0), U("ft"));
  EXPECT_EQ(record->GetValueInt(1), 3);
  EXPECT_EQ(record->GetValue(2), U("1.5"));

  record->SetValue(0, U("in"));
  record->SetValueInt(1, 1);
  record->SetValue(2, QString());
  TVClass_ParameterView* other = Add("", {});
  other->CollectionItemFromRecord(record.get());
  EXPECT_EQ(other->UnitSymbol(), U("in"));
  EXPECT_EQ(other->Format(), U("20.1"));
  EXPECT_EQ(other->DefaultValue(), QString());

  // Another object is no record: nothing changes.
  auto plain = TV_Vardok::CreateRoot();
  other->CollectionItemFromRecord(plain.get());
  EXPECT_EQ(other->UnitSymbol(), U("in"));

  // A field definition takes its long name from value 7.
  auto field = TVClass_FieldDef::CreateRoot();
  record->SetValue(7, U("Depth below ground"));
  field->CollectionItemFromRecord(record.get());
  EXPECT_EQ(field->Field_LongLocalizeStrings()->GetString(gstr_english), U("Depth below ground"));
}

}  // namespace
