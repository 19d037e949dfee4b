// The text a quick-view selector reference stands for, as the frames' data entries give
// it to the document: the selector's parameter, translated through its dictionary by the
// option of the reference, or the expression of a selector without parameter.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../../model/dictionaries/dictionary_fixture.h"
#include "data/queries/selectors.h"
#include "graphics/elements/element_data.h"
#include "graphics/sections/frame_query.h"
#include "model/objecttypes/dictionary_registration.h"

namespace {

// Checks the text a selector reference yields for a given option, with and without a dictionary.
// Each test starts from a new registration whose ZONES dictionary is written to a temporary folder
// and loaded from there. Content then passes a selector and an option to the element data services
// installed once for the suite.
class SelectorContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterDictionaryTestClasses();
    InstallElementDataServices();
  }
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    const QString folder = Dir.path() + QLatin1Char('/');
    CreateVardokDictionaryRegistration(folder);
    auto dic = MakeDictionary(QStringLiteral("ZONES"), {{"ab", "Alpha Beta"}}, QStringLiteral(",;"));
    dic->SaveVardokClassToFile(folder + QStringLiteral("ZONES.GSD"));
    // Loading comes last: the registration must know the folder and ZONES.GSD must already be in
    // it.
    VardokDictionaryRegistration->LoadStreamDictionary(QStringLiteral("ZONES"));
  }
  void TearDown() override { FreeVardokDictionaryRegistration(); }

  static QString Content(const TVClass_Selector& ASelector, const QString& AOption) {
    return ElementDataServices().SelectorContentText(&ASelector, AOption);
  }
  QTemporaryDir Dir;
};

}  // namespace

TEST_F(SelectorContent, TheOptionChoosesTheTranslationOfTheParameter) {
  auto selector = TVClass_Selector::CreateRoot();
  selector->SetExpressionMacro(QStringLiteral("$ZONE$ = %STRINGPARAM"));
  selector->SetSelectorDefaultParam(QStringLiteral("ab"));
  ASSERT_TRUE(selector->HasParam());
  EXPECT_EQ(Content(*selector, QString()), QStringLiteral("ab")) << "no dictionary: the parameter as it is";

  selector->SetSelectorDictionary(QStringLiteral("ZONES"));
  // The expected texts come from the registration itself, so the table fixes which translation
  // kind an option picks, not its wording: R in either case gives kind 0, empty or unknown options
  // give kind 2, and C or code gives the bare parameter.
  const QString type0 = VardokDictionaryRegistration->TRANSLATE_Content(QStringLiteral("ab"), QStringLiteral("ZONES"), 0, 0, 2048);
  const QString type2 = VardokDictionaryRegistration->TRANSLATE_Content(QStringLiteral("ab"), QStringLiteral("ZONES"), 0, 2, 2048);
  const struct {
    const char* Option;
    QString Text;
  } cases[] = {{"R", type0}, {"r", type0}, {"", type2}, {"X", type2}, {"C", "ab"}, {"code", "ab"}};
  for (const auto& c : cases) EXPECT_EQ(Content(*selector, QString::fromLatin1(c.Option)), c.Text) << c.Option;
  // If kind 2 returned the code unchanged, the table could not tell a translation from the plain
  // parameter.
  EXPECT_NE(Content(*selector, QString()), QStringLiteral("ab")) << "the dictionary translates the code";

  // Without a parameter the expression itself.
  auto plain = TVClass_Selector::CreateRoot();
  plain->SetExpressionMacro(QStringLiteral("$DEPTH$ > 10"));
  // The dictionary and the option R are both set to show that neither touches a selector without
  // parameter.
  plain->SetSelectorDictionary(QStringLiteral("ZONES"));
  EXPECT_EQ(Content(*plain, QStringLiteral("R")), QStringLiteral("$DEPTH$ > 10"));
}
