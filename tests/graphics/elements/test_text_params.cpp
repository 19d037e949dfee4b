// Text parameters: the text and its translations, the edit form, the RTF form, the
// macro options and the text of older files.

#include <gtest/gtest.h>

#include "core/classes/localize_strings.h"
#include "core/messages.h"
#include "element_fixtures.h"
#include "graphics/elements/text_params.h"
#include "model/framework/vardok_stream.h"

namespace {

class TextParams : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override { FLanguage = CurrentUILanguage; }
  void TearDown() override { CurrentUILanguage = FLanguage; }

 private:
  TResourceLanguage FLanguage = gstr_german;
};

TEST_F(TextParams, ANewTextIsTheWordTextInTheInterfaceLanguage) {
  for (TResourceLanguage lang : {gstr_german, gstr_english}) {
    CurrentUILanguage = lang;
    auto p = TVClass_TextParams::CreateRoot();
    EXPECT_EQ(p->Text(), GetMsgText(1008));
    EXPECT_EQ(p->GetPVString(1), GetMsgText(1008));
    // Entered once, right after the declaration, under the interface language.
    ASSERT_EQ(p->Text_LocalizeStrings()->Count(), 1);
    EXPECT_EQ(p->Text_LocalizeStrings()->GetString(lang), GetMsgText(1008));
    EXPECT_EQ(p->Translation(), 0);
    EXPECT_FALSE(p->WordBreak());
    EXPECT_EQ(p->WordBreakBy(), 500);
    EXPECT_FALSE(p->IgnoreDBBackSlash() || p->ReplaceDBBackSlash() || p->AllowQuickConfig() || p->AsRTF() ||
                 p->IgnoreUnknownFields());
  }
  auto p = TVClass_TextParams::CreateRoot();
  EXPECT_EQ(p->UserClassName(), GetMsgText(1008));
  EXPECT_EQ(p->ClassImageIndex(), 34);
  EXPECT_EQ(p->GetClassChangeMsg(), 202);
  EXPECT_EQ(p->GetFrameClass(nullptr), TVClass_TextParams::StaticClass());
}

TEST_F(TextParams, TheTextFollowsTheInterfaceLanguageWithItsFallbacks) {
  CurrentUILanguage = gstr_german;
  auto p = TVClass_TextParams::CreateRoot();
  p->SetText(QStringLiteral("Feinsand"));
  CurrentUILanguage = gstr_english;
  p->SetText(QStringLiteral("Fine sand"));
  EXPECT_EQ(p->Text(), QStringLiteral("Fine sand"));
  EXPECT_EQ(p->GetRTFText(), QStringLiteral("Fine sand"));
  CurrentUILanguage = gstr_german;
  EXPECT_EQ(p->Text(), QStringLiteral("Feinsand"));
  // A language without its own text reads English.
  CurrentUILanguage = gstr_polish;
  EXPECT_EQ(p->Text(), QStringLiteral("Fine sand"));
  // An empty text removes the language's entry; the others remain.
  CurrentUILanguage = gstr_english;
  p->SetText(QString());
  EXPECT_EQ(p->Text_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(p->Text(), QStringLiteral("Feinsand"));
  CurrentUILanguage = gstr_german;
  p->SetRTFText(QString());
  EXPECT_EQ(p->Text_LocalizeStrings()->Count(), 0);
  // Without translations the stored text is the text.
  EXPECT_EQ(p->Text(), QString());
  p->SetPVString(1, QStringLiteral("Kies"));
  EXPECT_EQ(p->Text(), QStringLiteral("Kies"));
}

TEST_F(TextParams, TextsOfOlderFilesGainTheirLanguageEntry) {
  CurrentUILanguage = gstr_german;
  auto older = TVClass_TextParams::CreateRoot();
  older->SetText(QString());
  older->SetPVString(1, QStringLiteral("Schluff, tonig"));
  ASSERT_EQ(older->Text_LocalizeStrings()->Count(), 0);
  TVardokStream s;
  older->SaveVardokClassToStream(s);
  s.SetPosition(0);
  auto back = TVClass_TextParams::CreateRoot();
  back->LoadVardokClassFromStream(s);
  ASSERT_EQ(back->Text_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(back->Text_LocalizeStrings()->GetString(gstr_german), QStringLiteral("Schluff, tonig"));
  // A text with translations loads them as stored.
  back->SetText(QStringLiteral("Schluff"));
  CurrentUILanguage = gstr_english;
  back->SetText(QStringLiteral("Silt"));
  TVardokStream t;
  back->SaveVardokClassToStream(t);
  t.SetPosition(0);
  auto again = TVClass_TextParams::CreateRoot();
  again->LoadVardokClassFromStream(t);
  EXPECT_EQ(again->Text_LocalizeStrings()->Count(), 2);
  EXPECT_EQ(again->Text(), QStringLiteral("Silt"));
  EXPECT_EQ(again->GetPVString(1), QStringLiteral("Silt"));
}

TEST_F(TextParams, TheEditFormUsesCarriageReturnAndLineFeed) {
  auto p = TVClass_TextParams::CreateRoot();
  p->SetText(QStringLiteral("Sand\rKies"));
  EXPECT_EQ(p->UIEditText(), QStringLiteral("Sand\r\nKies"));
  p->SetUIEditText(p->UIEditText());
  EXPECT_EQ(p->Text(), QStringLiteral("Sand\rKies"));
  p->SetUIEditText(QStringLiteral("Ton\r\nSchluff  \r\n\r\n "));
  EXPECT_EQ(p->Text(), QStringLiteral("Ton\rSchluff"));
}

TEST_F(TextParams, ThePlainTextOfAnRtfText) {
  auto p = TVClass_TextParams::CreateRoot();
  p->SetText(QStringLiteral("{\\rtf1 Fein{\\b sand}}"));
  EXPECT_EQ(p->PlainText(), p->Text()) << "without AsRTF the text is plain";
  p->SetAsRTF(true);
  EXPECT_EQ(p->PlainText(), QStringLiteral("Feinsand"));
  p->SetPlainText(QStringLiteral("Mittelkies"));
  EXPECT_TRUE(p->Text().startsWith(QLatin1String("{\\rtf"))) << p->Text().toStdString();
  EXPECT_EQ(p->PlainText(), QStringLiteral("Mittelkies"));
  p->SetAsRTF(false);
  p->SetPlainText(QStringLiteral("Grobkies"));
  EXPECT_EQ(p->Text(), QStringLiteral("Grobkies"));
}

TEST_F(TextParams, TheMacroLanguageAndOptions) {
  struct TCase {
    quint8 Translation, DefaultTRC;
    bool Ignore, Replace, Unknown;
    qint32 Language;
    TSVO_TransOpts Options;
  };
  const TCase cases[] = {
      {0, 2, false, false, true, 2, {to_UseChar13, to_IgnoreUnknownFields}},
      {5, 2, false, false, false, 5, {to_UseChar13}},
      {0, 0, true, true, false, 0, {to_UseChar13, to_DBBackSlashTag, to_DBFieldCharSpace}},
      {1, 3, true, false, true, 1, {to_UseChar13, to_DBBackSlashTag, to_IgnoreUnknownFields}},
  };
  auto p = TVClass_TextParams::CreateRoot();
  for (const TCase& c : cases) {
    p->SetTranslation(c.Translation);
    p->SetIgnoreDBBackSlash(c.Ignore);
    p->SetReplaceDBBackSlash(c.Replace);
    p->SetIgnoreUnknownFields(c.Unknown);
    qint32 language = -1;
    TSVO_TransOpts options{to_AsRTF};
    p->PrepareTranslationParams(c.DefaultTRC, language, options);
    EXPECT_EQ(language, c.Language) << int(c.Translation);
    EXPECT_EQ(options, c.Options) << int(c.Translation);
  }
}

TEST_F(TextParams, TheFrameInformationComesFromTheElementAbove) {
  auto p = TVClass_TextParams::CreateRoot();
  EXPECT_EQ(p->GetFrameInfoHandler(), nullptr);
  auto element = TTestElement::CreateRoot();
  element->SetObject(40, TVClass_TextParams::CreateRoot());
  auto* held = element->GetObjectAs<TVClass_TextParams>(40);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetFrameInfoHandler(), static_cast<TV_Vardok*>(element.get()));
}

}  // namespace
