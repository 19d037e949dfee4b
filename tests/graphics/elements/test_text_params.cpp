// Text parameters: the text and its translations, the edit form, the RTF form, the
// macro options and the text of older files; the text output with its font and frame.

#include <gtest/gtest.h>

#include "framework/classes/localize_strings.h"
#include "core/messages.h"
#include "element_fixtures.h"
#include "graphics/elements/draw_text.h"
#include "graphics/elements/text_params.h"
#include "drawing/font.h"
#include "drawing/line.h"
#include "framework/persistent/vardok_files.h"
#include "framework/persistent/vardok_stream.h"
#include "support/ansi_stream.h"

// The data-bound text of the graphic document derives from the text element with its
// own stored id; it is built above this layer, so this stands in for it.
// A stand-in under the product class's name, in a namespace of its own: programs that load
// the whole product library have the real class as well.
namespace standin {
// Adds no members of its own, so the copy and paste cases below can tell it from TVClass_DrawText
// by class type alone.
class TVClass_DrawVarText : public TVClass_DrawText {
  VARDOK_CLASS(TVClass_DrawVarText, TVClass_DrawText)
};
VARDOK_IMPLEMENT_CLASS(TVClass_DrawVarText, TVClass_DrawText, 209)
}  // namespace standin
using standin::TVClass_DrawVarText;

namespace {

// The tests switch the global CurrentUILanguage freely. SetUp keeps its value and TearDown puts it
// back, also after a failed assertion, so no test passes its language on to the next one.
class TextParams : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitElementTests(); }
  void SetUp() override { FLanguage = CurrentUILanguage; }
  void TearDown() override { CurrentUILanguage = FLanguage; }

 private:
  // This initial value is not used by a test: SetUp overwrites it before each test body.
  TResourceLanguage FLanguage = gstr_german;
};

TEST_F(TextParams, ANewTextIsTheWordTextInTheInterfaceLanguage) {
  for (TResourceLanguage lang : {gstr_german, gstr_english}) {
    CurrentUILanguage = lang;
    // The object has to be created after the language is set, because the word is entered under
    // the language that is current at creation.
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
  // Made under English, the last language of the loop. GetMsgText reads the same language, so the
  // comparison does not depend on which one that is.
  auto p = TVClass_TextParams::CreateRoot();
  EXPECT_EQ(p->UserClassName(), GetMsgText(1008));
  EXPECT_EQ(p->ClassImageIndex(), 34);
  EXPECT_EQ(p->GetClassChangeMsg(), 202);
  EXPECT_EQ(p->GetFrameClass(nullptr), TVClass_TextParams::StaticClass());
}

// One object goes through all the steps, so their order matters. Its number of translations runs
// 1, 2, 1, 0, and each stage shows which text wins when the interface language has no entry.
TEST_F(TextParams, TheTextFollowsTheInterfaceLanguageWithItsFallbacks) {
  CurrentUILanguage = gstr_german;
  auto p = TVClass_TextParams::CreateRoot();
  // Replaces the German entry made at creation rather than adding one. That is why one entry is
  // left below when only the English text is removed.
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
  // The interface language is English here and stays so for the next two checks: with the English
  // entry gone, Text() gives the German one, the last that is left.
  p->SetText(QString());
  EXPECT_EQ(p->Text_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(p->Text(), QStringLiteral("Feinsand"));
  CurrentUILanguage = gstr_german;
  // AsRTF is off, and an empty text given through the RTF setter still removes the entry, just as
  // SetText does.
  p->SetRTFText(QString());
  EXPECT_EQ(p->Text_LocalizeStrings()->Count(), 0);
  // Without translations the stored text is the text.
  EXPECT_EQ(p->Text(), QString());
  // Writes string 1 directly and makes no translation entry. Text() then finds no translations and
  // falls back to this string.
  p->SetPVString(1, QStringLiteral("Kies"));
  EXPECT_EQ(p->Text(), QStringLiteral("Kies"));
}

TEST_F(TextParams, TextsOfOlderFilesGainTheirLanguageEntry) {
  CurrentUILanguage = gstr_german;
  auto older = TVClass_TextParams::CreateRoot();
  // Builds the state of an older file: the entry made at creation is removed first, then string 1
  // is filled directly. With an entry left, the saved stream would hold translations and the load
  // would have nothing to add.
  older->SetText(QString());
  older->SetPVString(1, QStringLiteral("Schluff, tonig"));
  ASSERT_EQ(older->Text_LocalizeStrings()->Count(), 0);
  TVardokStream s;
  older->SaveVardokClassToStream(s);
  s.SetPosition(0);
  // The new object brings its own default entry. A count of 1 after the load, with the stored text
  // in it, shows that this entry was replaced and not kept beside the loaded one.
  auto back = TVClass_TextParams::CreateRoot();
  back->LoadVardokClassFromStream(s);
  ASSERT_EQ(back->Text_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(back->Text_LocalizeStrings()->GetString(gstr_german), QStringLiteral("Schluff, tonig"));
  // A text with translations loads them as stored.
  back->SetText(QStringLiteral("Schluff"));
  // Together with the German "Schluff" this gives two entries. The language stays English up to
  // the end, so the load must make "Silt" both the text and string 1, and must not add a third
  // entry.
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

// The stored text separates its lines by a single carriage return; the edit form shows each one as
// a carriage return and a line feed, and the setter turns them back.
TEST_F(TextParams, TheEditFormUsesCarriageReturnAndLineFeed) {
  auto p = TVClass_TextParams::CreateRoot();
  p->SetText(QStringLiteral("Sand\rKies"));
  EXPECT_EQ(p->UIEditText(), QStringLiteral("Sand\r\nKies"));
  p->SetUIEditText(p->UIEditText());
  EXPECT_EQ(p->Text(), QStringLiteral("Sand\rKies"));
  // The break between the words becomes a single carriage return. The two blanks after "Schluff",
  // the two breaks and the last blank are all trailing white space and are dropped.
  p->SetUIEditText(QStringLiteral("Ton\r\nSchluff  \r\n\r\n "));
  EXPECT_EQ(p->Text(), QStringLiteral("Ton\rSchluff"));
}

TEST_F(TextParams, ThePlainTextOfAnRtfText) {
  auto p = TVClass_TextParams::CreateRoot();
  p->SetText(QStringLiteral("{\\rtf1 Fein{\\b sand}}"));
  EXPECT_EQ(p->PlainText(), p->Text()) << "without AsRTF the text is plain";
  // The flag does not change the stored text, only how it is read: the same string now loses its
  // markup, and "Fein" and the bold "sand" join to one word.
  p->SetAsRTF(true);
  EXPECT_EQ(p->PlainText(), QStringLiteral("Feinsand"));
  // With AsRTF on, the setter wraps the plain text into RTF, so Text() starts with the RTF header
  // while PlainText() gives back what was set. With the flag off, as below, the text is stored
  // unchanged.
  p->SetPlainText(QStringLiteral("Mittelkies"));
  EXPECT_TRUE(p->Text().startsWith(QLatin1String("{\\rtf"))) << p->Text().toStdString();
  EXPECT_EQ(p->PlainText(), QStringLiteral("Mittelkies"));
  p->SetAsRTF(false);
  p->SetPlainText(QStringLiteral("Grobkies"));
  EXPECT_EQ(p->Text(), QStringLiteral("Grobkies"));
}

TEST_F(TextParams, TheMacroLanguageAndOptions) {
  // The first five members are what goes in, Language and Options are what
  // PrepareTranslationParams must give.
  struct TCase {
    quint8 Translation, DefaultTRC;
    bool Ignore, Replace, Unknown;
    qint32 Language;
    TSVO_TransOpts Options;
  };
  // Translation 0 takes the default language, as in 0 with default 2 giving 2; another value
  // stands for itself, as in 5 with default 2 giving 5. Ignore brings to_DBBackSlashTag, Ignore
  // together with Replace also to_DBFieldCharSpace, and Unknown brings to_IgnoreUnknownFields.
  // to_UseChar13 is in every set.
  const TCase cases[] = {
      {0, 2, false, false, true, 2, {to_UseChar13, to_IgnoreUnknownFields}},
      {5, 2, false, false, false, 5, {to_UseChar13}},
      {0, 0, true, true, false, 0, {to_UseChar13, to_DBBackSlashTag, to_DBFieldCharSpace}},
      {1, 3, true, false, true, 1, {to_UseChar13, to_DBBackSlashTag, to_IgnoreUnknownFields}},
  };
  auto p = TVClass_TextParams::CreateRoot();
  for (const TCase& c : cases) {
    // The object is shared by the cases, so each case sets all four inputs; otherwise a flag of
    // the case before would still be on.
    p->SetTranslation(c.Translation);
    p->SetIgnoreDBBackSlash(c.Ignore);
    p->SetReplaceDBBackSlash(c.Replace);
    p->SetIgnoreUnknownFields(c.Unknown);
    // Both results start with values that no case expects. This shows that the language is written
    // each time and that the option set is replaced, not added to: a leftover to_AsRTF would fail
    // the comparison.
    qint32 language = -1;
    TSVO_TransOpts options{to_AsRTF};
    p->PrepareTranslationParams(c.DefaultTRC, language, options);
    // The cast makes the message show a number; a quint8 would be printed as a character.
    EXPECT_EQ(language, c.Language) << int(c.Translation);
    EXPECT_EQ(options, c.Options) << int(c.Translation);
  }
}

TEST_F(TextParams, TheFrameInformationComesFromTheElementAbove) {
  auto p = TVClass_TextParams::CreateRoot();
  EXPECT_EQ(p->GetFrameInfoHandler(), nullptr);
  auto element = TTestElement::CreateRoot();
  // The element takes over the new object, so it is fetched back through its slot. It must be the
  // held one that is asked, since parameters standing alone have no handler, as checked above.
  element->SetObject(40, TVClass_TextParams::CreateRoot());
  auto* held = element->GetObjectAs<TVClass_TextParams>(40);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetFrameInfoHandler(), static_cast<TV_Vardok*>(element.get()));
}

TEST_F(TextParams, ATextOutputHoldsItsParametersFontAndFrame) {
  auto out = TVClass_TextOut::CreateRoot();
  ASSERT_NE(out->TextParams(), nullptr);
  ASSERT_NE(out->Font(), nullptr);
  ASSERT_NE(out->TextFrame(), nullptr);
  EXPECT_EQ(out->TextFrame()->TextLine()->Style(), 0);
  EXPECT_EQ(out->TextFrame()->TextBorder()->Style(), 0);
  // The order is left, top, right, bottom. Four different values make a swapped pair show up.
  out->TextFrame()->SetMargins(1, 2, 3, 4);
  EXPECT_EQ(out->TextFrame()->LeftMargin(), 1);
  EXPECT_EQ(out->TextFrame()->TopMargin(), 2);
  EXPECT_EQ(out->TextFrame()->RightMargin(), 3);
  EXPECT_EQ(out->TextFrame()->BottomMargin(), 4);
  EXPECT_EQ(out->UserClassName(), GetMsgText(2494));
  EXPECT_EQ(out->TextFrame()->UserClassName(), GetMsgText(1030));
  EXPECT_EQ(out->ClassImageIndex(), 33);
  EXPECT_EQ(out->GetClassChangeMsg(), 203);
  EXPECT_EQ(out->TextFrame()->ClassImageIndex(), 31);
  EXPECT_EQ(out->TextFrame()->GetClassChangeMsg(), 201);
  // Loaded lines keep their style.
  out->TextFrame()->TextLine()->SetStyle(2);
  TVardokStream s;
  out->SaveVardokClassToStream(s);
  s.SetPosition(0);
  auto back = TVClass_TextOut::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_EQ(back->TextFrame()->TextLine()->Style(), 2);
  EXPECT_EQ(back->TextFrame()->TextBorder()->Style(), 0);
  // An RTF text names its font "Options".
  EXPECT_EQ(back->Font()->UserClassName(), GetMsgText(1022));
  // Nothing is called on the font itself: it answers by the AsRTF flag of the text parameters
  // beside it, and switching the flag back restores its usual frame.
  back->TextParams()->SetAsRTF(true);
  EXPECT_EQ(back->Font()->UserClassName(), GetMsgText(2253));
  EXPECT_EQ(back->Font()->GetFrameClass(nullptr), TVFrame_FontRTFOptions::StaticClass());
  back->TextParams()->SetAsRTF(false);
  EXPECT_EQ(back->Font()->GetFrameClass(nullptr), TVFrame_Font::StaticClass());
}

TEST_F(TextParams, ATextOutputHandsCopyAndPasteToTheTextElementAroundIt) {
  // Alone: nothing is copied, pasting leaves it as it was, and no paste is offered
  // beyond what every object offers for its own class.
  auto alone = TVClass_TextOut::CreateRoot();
  EXPECT_EQ(alone->CopyToClipboardClass(), nullptr);
  alone->CopyToClipboard();
  // Serves twice: here as the source for an output that stands alone, and in the cases below as an
  // object of the wrong class, a text output where a text element is needed.
  auto other = TVClass_TextOut::CreateRoot();
  other->TextParams()->SetText(QStringLiteral("Kies"));
  alone->ExecutePasteFromClipboard(other.get(), tclpo_PasteClass);
  EXPECT_EQ(alone->TextParams()->Text(), GetMsgText(1008));
  TTV_ClipboardInfo info;
  alone->GetClipboardInfo(TVClass_DrawText::StaticClass(), info);
  EXPECT_FALSE(info.ClipboardInfo.Contains(tclpo_PasteClass));

  // The nearest text element takes copy and paste; copying puts
  // that element on the clipboard, and only a paste of its own class, as a whole, gives
  // it the pasted element's text.
  struct TCase {
    const char* Name;
    bool OuterVar, InnerVar, Nested;
  };
  // The return type is written out because the two branches return pointers to different classes,
  // from which none could be deduced.
  const auto make = [](bool AVar) -> std::unique_ptr<TVClass_DrawText> {
    if (AVar) return TVClass_DrawVarText::CreateRoot();
    return TVClass_DrawText::CreateRoot();
  };
  // InnerVar is read only for nested cases; in the others the outer element is itself the nearest
  // one.
  for (const TCase& c : {TCase{"in a text", false, false, false}, TCase{"in a variable text", true, true, false},
                         TCase{"a text in a variable text", true, false, true},
                         TCase{"a variable text in a text", false, true, true}}) {
    std::unique_ptr<TVClass_DrawText> outer = make(c.OuterVar);
    TVClass_DrawText* inner = outer.get();
    if (c.Nested) {
      outer->SetObject(7, make(c.InnerVar));
      inner = outer->GetObjectAs<TVClass_DrawText>(7);
      ASSERT_NE(inner, nullptr) << c.Name;
    }
    TVClass_TextOut* out = inner->GetTextO();
    ASSERT_NE(out, nullptr) << c.Name;
    // A variable text is a text element too: the nearest one of either kind wins.
    TVClass_DrawText* expected = inner;
    EXPECT_EQ(out->CopyToClipboardClass(), expected) << c.Name;
    out->CopyToClipboard();
    TVardokStream copied, stored;
    // The clipboard must hold the same bytes as the expected element writes for itself. An outer
    // element or the bare text output would give other bytes.
    copied.PasteFromClipboardFormat(VardokObjectClipboardFormat);
    {
      TSWriter w(stored);
      expected->TVStore(w);
    }
    EXPECT_EQ(copied.Data(), stored.Data()) << c.Name;
    TTV_ClipboardInfo offered;
    out->GetClipboardInfo(expected->ClassType(), offered);
    EXPECT_TRUE(offered.ClipboardInfo.Contains(tclpo_PasteClass)) << c.Name;
    // The source needs the class of the expected element. It differs from it in text and in render
    // type, so the checks can tell the paste of a whole element from that of its text alone.
    std::unique_ptr<TVClass_DrawText> same = make(expected->ClassType() == TVClass_DrawVarText::StaticClass());
    same->TextParams()->SetText(QStringLiteral("Mergel"));
    same->GetTextRenderOptions()->SetTextRenderType(ptro_html);
    const QString before = expected->TextParams()->Text();
    // Two pastes that must do nothing: the right class with the wrong option, then the right
    // option with the wrong class.
    out->ExecutePasteFromClipboard(same.get(), tclpo_AddItems);
    out->ExecutePasteFromClipboard(other.get(), tclpo_PasteClass);
    EXPECT_EQ(expected->TextParams()->Text(), before) << c.Name;
    EXPECT_EQ(expected->GetTextRenderOptions()->GetTextRenderType(), ptro_image) << c.Name;
    out->ExecutePasteFromClipboard(same.get(), tclpo_PasteClass);
    EXPECT_EQ(expected->TextParams()->Text(), QStringLiteral("Mergel")) << c.Name;
    EXPECT_EQ(expected->GetTextRenderOptions()->GetTextRenderType(), ptro_html) << c.Name;
  }
}

TEST_F(TextParams, RussianTextsOfOlderFilesAreDecodedWithTheirFontsStoredSet) {
  CurrentUILanguage = gstr_russian;
  struct TCase {
    quint8 CharSet;
    bool Redecoded;
  };
  // With character set 204 the stored bytes come back as Cyrillic; with 0 they stay as
  // DecodeAnsiString reads them.
  for (const TCase& c : {TCase{204, true}, TCase{0, false}}) {
    auto out = TVClass_TextOut::CreateRoot();
    out->Font()->SetFontCharSet(c.CharSet);
    // An older file has no translations: only the stored text.
    out->TextParams()->SetText(QString());
    out->TextParams()->SetPVString(1, QStringLiteral("Песок"));
    TVardokStream current;
    out->SaveVardokClassToStream(current);
    // Turns the stream just saved into one with 8-bit texts, which is how the test gets an older
    // file without keeping one.
    const QByteArray ansi = ObjectStreamToCyrillicAnsi(current.Data());
    ASSERT_FALSE(ansi.isEmpty());
    TVardokStream older;
    older.Write(ansi.constData(), ansi.size());
    older.SetPosition(0);
    auto back = TVClass_TextOut::CreateRoot();
    {
      // Holds the string format at 0 for the load only. The block ends before the checks, so the
      // later streams are read in the usual format again.
      const TStreamStringFormatScope ansiTexts(0);
      back->LoadVardokClassFromStream(older);
    }
    const QString expected = c.Redecoded ? QStringLiteral("Песок") : DecodeAnsiString(EncodeCyrillicAnsi(u"Песок"));
    EXPECT_EQ(back->TextParams()->GetPVString(1), expected) << int(c.CharSet);
    EXPECT_EQ(back->TextParams()->Text(), expected) << "the translation follows: " << int(c.CharSet);
    // Holds in both cases: the stored set serves for decoding during the load and is then replaced
    // by 1, so a loaded font no longer tells which set its file had.
    EXPECT_EQ(back->Font()->FontCharSet(), 1);
  }
  // A current stream keeps its texts as they are.
  auto out = TVClass_TextOut::CreateRoot();
  // The same character set that causes decoding in an older file. Here it must have no effect,
  // since the texts of a current stream are not 8-bit.
  out->Font()->SetFontCharSet(204);
  out->TextParams()->SetText(QStringLiteral("Глина"));
  TVardokStream s;
  out->SaveVardokClassToStream(s);
  s.SetPosition(0);
  auto back = TVClass_TextOut::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_EQ(back->TextParams()->Text(), QStringLiteral("Глина"));
}

}  // namespace
