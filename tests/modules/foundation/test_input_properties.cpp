// Input values aligned with an input-property configuration: which values stay, in
// which order, with which definition, and what becomes of the rest.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "framework/persistent/class_registry.h"
#include "modules/foundation/input_properties.h"

namespace {

using S = QString;

class InputProperties : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
  }

  // A configuration of numeric properties, each described as "about " + its name.
  static std::unique_ptr<TVClass_InputProperties> Config(const QStringList& AMacros) {
    auto config = TVClass_InputProperties::CreateRoot();
    for (const QString& m : AMacros) {
      auto* p = config->AddClassToCollection<TVClass_InputProperty>();
      p->SetMacroName(m);
      p->SetDescription(S("about ") + m);
    }
    return config;
  }
  // Values "MACRO=value" as entered, with text definitions.
  static std::unique_ptr<TVClass_InputPropertiesValues> Values(const QStringList& AEntries) {
    auto values = TVClass_InputPropertiesValues::CreateRoot();
    for (const QString& e : AEntries) {
      auto* v = values->AddClassToCollection<TVClass_InputPropertyValue>();
      v->PropertyDefinitions()->SetMacroName(e.section(u'=', 0, 0));
      v->PropertyDefinitions()->SetPropertyType(iptp_text);
      v->SetInputValue(e.section(u'=', 1));
    }
    return values;
  }
  // "MACRO=value", with " hidden" for a hidden value.
  static QStringList Describe(const TVClass_InputPropertiesValues& AValues) {
    QStringList out;
    for (qint32 i = 0; i < AValues.Count(); ++i) {
      const TVClass_InputPropertyValue* v = AValues.Item(i);
      out << v->PropertyDefinitions()->MacroName() + u'=' + v->InputValue() + (v->Hidden ? S(" hidden") : S());
    }
    return out;
  }
};

TEST_F(InputProperties, ValuesFollowTheConfigurationAndTheRestIsRemovedOrHidden) {
  struct TCase {
    const char* Name;
    QStringList Values;
    std::optional<QStringList> Config;  // none: no configuration
    qint32 Option;
    QStringList Expected;
  };
  const std::vector<TCase> cases = {
      {"matched by name ignoring case, in the configuration's order",
       {S("depth=3"), S("old=x"), S("power=2,5")}, QStringList{S("POWER"), S("DEPTH")}, 1,
       {S("POWER=2,5"), S("DEPTH=3")}},
      {"option 2 keeps the rest hidden after them",
       {S("depth=3"), S("old=x"), S("power=2,5")}, QStringList{S("POWER"), S("DEPTH")}, 2,
       {S("POWER=2,5"), S("DEPTH=3"), S("old=x hidden")}},
      {"another option leaves the rest as it is",
       {S("old=x"), S("power=1")}, QStringList{S("POWER")}, 0, {S("POWER=1"), S("old=x")}},
      {"a property without value gets an empty one",
       {S("power=1")}, QStringList{S("POWER"), S("WIDTH")}, 1, {S("POWER=1"), S("WIDTH=")}},
      {"of two values for one property the first counts",
       {S("power=1"), S("POWER=2")}, QStringList{S("POWER")}, 1, {S("POWER=1")}},
      {"no configuration under option 1 removes every value",
       {S("power=1"), S("old=x")}, std::nullopt, 1, {}},
      {"no configuration under option 2 hides every value",
       {S("power=1"), S("old=x")}, std::nullopt, 2, {S("power=1 hidden"), S("old=x hidden")}},
      {"an empty configuration is no configuration",
       {S("power=1")}, QStringList{}, 1, {}},
  };
  for (const TCase& c : cases) {
    auto values = Values(c.Values);
    auto config = c.Config ? Config(*c.Config) : nullptr;
    values->PrepareFromConfig(config.get(), nullptr, nullptr, c.Option);
    EXPECT_EQ(Describe(*values), c.Expected) << c.Name;
    for (qint32 i = 0; i < values->Count(); ++i) EXPECT_EQ(values->Item(i)->SortID, i + 1) << c.Name;
  }
}

TEST_F(InputProperties, AlignedValuesTakeTheDefinitionOfTheConfiguration) {
  auto config = Config({S("POWER")});
  auto values = Values({S("power=2,5")});
  values->PrepareFromConfig(config.get(), nullptr, nullptr, 1);
  const TVClass_InputPropertyValue* v = values->Item(0);
  EXPECT_EQ(v->PropertyDefinitions()->Description(), S("about POWER"));
  EXPECT_EQ(v->PropertyDefinitions()->PropertyType(), iptp_numeric);
  EXPECT_EQ(v->GetResultValue(), S("2.5")) << "a numeric definition gives the formula's decimal point";
  EXPECT_EQ(values->ReplaceFormelParams(S("$power$*2")), S("2.5*2"));
  // The copy is the value's own: the configuration may go.
  config.reset();
  EXPECT_EQ(v->PropertyDefinitions()->MacroName(), S("POWER"));
}

TEST_F(InputProperties, AHiddenValueShowsAgainWhenTheConfigurationHasItAgain) {
  auto values = Values({S("power=1")});
  values->PrepareFromConfig(Config({S("DEPTH")}).get(), nullptr, nullptr, 2);
  EXPECT_EQ(Describe(*values), (QStringList{S("DEPTH="), S("power=1 hidden")}));
  values->PrepareFromConfig(Config({S("POWER"), S("DEPTH")}).get(), nullptr, nullptr, 2);
  EXPECT_EQ(Describe(*values), (QStringList{S("POWER=1"), S("DEPTH=")}));
  // A copy keeps the mark.
  values->PrepareFromConfig(nullptr, nullptr, nullptr, 2);
  auto copy = TVClass_InputPropertiesValues::CreateRoot();
  copy->AssignClass(values.get());
  EXPECT_EQ(Describe(*copy), (QStringList{S("POWER=1 hidden"), S("DEPTH= hidden")}));
}

// Every value and every property comes back from class JSON, where items share one name.
TEST_F(InputProperties, ClassJSONKeepsEveryItemOfBothLists) {
  auto values = Values({S("power=2,5"), S("depth=3")});
  auto backValues = TVClass_InputPropertiesValues::CreateRoot();
  backValues->LoadFromClassJSONString(values->SaveToClassJSONString());
  EXPECT_EQ(Describe(*backValues), (QStringList{S("power=2,5"), S("depth=3")}));
  auto config = Config({S("POWER"), S("DEPTH")});
  auto backConfig = TVClass_InputProperties::CreateRoot();
  backConfig->LoadFromClassJSONString(config->SaveToClassJSONString());
  ASSERT_EQ(backConfig->Count(), 2);
  EXPECT_EQ(backConfig->Item(1)->Description(), S("about DEPTH"));
}

}  // namespace
