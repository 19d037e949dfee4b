/*
 * Runs message lookup, text decoration, language selection and localized date names against a
 * small table held in memory. The fixture installs that table as the global one, and a lookup that
 * follows the UI language goes through TextInUILanguage, which asks the table for one language at
 * a time. The language, the help key, the date names and the registry file name are global state,
 * so each test that changes them has to put them back or later tests would see the change. Tests
 * outside the fixture do this by hand in their last lines.
 */
#include <gtest/gtest.h>

#include <array>
#include <QTemporaryDir>
#include <map>

#include "core/date_format_settings.h"
#include "core/messages.h"
#include "core/user_registry.h"

namespace {

// A message table in memory: per id one text per language value.
class FakeMessageTable : public IVardokMessageTable {
 public:
  // The first text for an id creates a slot for every language below ResourceLanguageCount, the
  // others staying empty. A second call for the same id and language replaces the text. The
  // language is used as an index without a check, so it must be below that count.
  void Add(qint32 id, TResourceLanguage lang, const QString& text) { FTexts[id][lang] = text; }
  QString GetResource(qint32 id) const override {
    if (!FTexts.count(id)) return QString();
    // The choice of language is left to TextInUILanguage, so the tests exercise its fallback order
    // and not one rebuilt in this class.
    return TextInUILanguage([&](TResourceLanguage l) { return GetResourceLang(id, l); });
  }
  QString GetResourceLang(qint32 id, TResourceLanguage lang) const override {
    auto it = FTexts.find(id);
    // The array access is unchecked, so languages beyond the last slot must be caught first; they
    // read as empty, just like an unknown id.
    return (it == FTexts.end() || lang >= ResourceLanguageCount) ? QString() : it->second[lang];
  }

 private:
  std::map<qint32, std::array<QString, ResourceLanguageCount>> FTexts;
};

// Installs a small table and restores the language settings afterwards.
class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both globals are saved before a test body can change them.
    FSavedLanguage = CurrentUILanguage;
    FSavedHelpKey = LongHelpKey;
    FTable.Add(1038, gstr_english, QStringLiteral("Automatic"));
    FTable.Add(1038, gstr_german, QStringLiteral("Automatisch"));
    FTable.Add(1686, gstr_english, QStringLiteral("Unable to open file %s."));
    FTable.Add(1686, gstr_german, QStringLiteral("Datei %s kann nicht geöffnet werden."));
    // An entry that exists but is empty must be treated like a missing one when the UI is Turkish.
    FTable.Add(1686, gstr_turkish, QString());
    FTable.Add(1686, gstr_france, QStringLiteral("Impossible d'ouvrir %s."));
    // With no English text, this id shows the last step of the fallback.
    FTable.Add(9319, gstr_german, QStringLiteral("Der Schlüssel '%s' fehlt."));
    FTable.Add(1946, gstr_english, QStringLiteral("tables"));
    FTable.Add(5000, gstr_english, QStringLiteral("Name:"));
    // Has no final period; GetListEntryHintText adds either a period or the shortcut sentence.
    FTable.Add(1636, gstr_english,
               QStringLiteral("Entry could not be found in the pre-defined list. Please choose "
                              "an entry from the list"));
    FTable.Add(2788, gstr_english,
               QStringLiteral("or use the shortcut Ctrl+F1 for more information on this data "
                              "field."));
    SetMessageTable(&FTable);
  }
  void TearDown() override {
    // The global pointer must let go of FTable before the fixture object, and the table with it,
    // is destroyed.
    SetMessageTable(nullptr);
    CurrentUILanguage = FSavedLanguage;
    LongHelpKey = FSavedHelpKey;
  }
  FakeMessageTable FTable;
  TResourceLanguage FSavedLanguage{};
  quint16 FSavedHelpKey{};
};

}  // namespace

TEST_F(MessagesTest, LookupFallsBackToEnglishThenGerman) {
  struct Case {
    TResourceLanguage ui;
    quint16 id;
    const char* expected;
  };
  // The order tried is the UI language, then English, then German, and an empty text moves on to
  // the next step. An id without any text gives an empty result, not an error.
  const Case cases[] = {
      {gstr_german, 1686, "Datei %s kann nicht geöffnet werden."},
      {gstr_english, 1686, "Unable to open file %s."},
      {gstr_france, 1686, "Impossible d'ouvrir %s."},
      {gstr_turkish, 1686, "Unable to open file %s."},  // empty Turkish text
      {gstr_dutch, 1686, "Unable to open file %s."},    // Dutch has no slot
      {gstr_english, 9319, "Der Schlüssel '%s' fehlt."},  // German only
      {gstr_english, 4711, ""},                           // no such message
      {gstr_english, 0, ""},
  };
  for (const Case& c : cases) {
    CurrentUILanguage = c.ui;
    // The expected texts are UTF-8 bytes and are decoded explicitly before the comparison.
    EXPECT_EQ(GetMsgText(c.id), QString::fromUtf8(c.expected)) << c.id << " in " << int(c.ui);
  }
}

TEST_F(MessagesTest, LangLookupHasNoFallback) {
  // Message 9319 exists in German only. GetMsgText would fall back to it, but the lookup by
  // language stays empty.
  EXPECT_EQ(GetMsgTextLang(9319, gstr_english), QString());
  EXPECT_EQ(GetMsgTextLang(9319, gstr_german), QStringLiteral("Der Schlüssel '%s' fehlt."));
  EXPECT_EQ(GetMsgTextLang(1686, gstr_turkish), QString());
  EXPECT_EQ(GetMsgTextLang(0, gstr_english), QString());
  EXPECT_EQ(GetMsgTextLang(4711, gstr_german), QString());
}

TEST_F(MessagesTest, NoTableGivesEmptyTexts) {
  SetMessageTable(nullptr);
  EXPECT_EQ(GetMsgText(1686), QString());
  EXPECT_EQ(GetMsgTextFmt(1686, {QStringLiteral("x")}), QString());
  // The label helper adds its colon even when no text was found.
  EXPECT_EQ(GetMsgLabel(1686), QStringLiteral(":"));
}

TEST_F(MessagesTest, FormattedTextsAndDecorations) {
  // Has to come before the table below, whose initializers already call the message functions.
  CurrentUILanguage = gstr_english;
  struct Case {
    QString actual;
    const char* expected;
  };
  // Arguments replace %s whatever their type, so 42 works as well as a text. Label functions add a
  // colon only if the text does not end with one: "Name:" stays as it is, while a final period is
  // kept and gives "b.:". The bracket helpers also wrap an empty text.
  const Case cases[] = {
      {GetMsgTextFmt(1686, {QStringLiteral("a.sys")}), "Unable to open file a.sys."},
      {GetMsgTextFmt(1686, {}), "Unable to open file ."},  // a missing argument never throws
      {GetMsgTextFmt(1686, {42}), "Unable to open file 42."},
      {GetMsgTextFmt(4711, {QStringLiteral("a")}), ""},  // empty text stays empty
      {GetMsgLabel(1946), "tables:"},
      {GetMsgLabel(5000), "Name:"},  // already ends with ":"
      {GetMsgLabel(4711), ":"},
      {GetMsgLabelFmt(1686, {QStringLiteral("b")}), "Unable to open file b.:"},
      {GetMsgLabelSpaced(1946), "tables: "},
      {GetMsgTextCapitalized(1946), "Tables"},
      {GetMsgLabelCapitalized(1946), "Tables:"},
      {GetMsgTextEllipsis(1946), "tables..."},
      {GetMsgTextEquals(1946), "tables="},
      {GetMsgTextInParens(1946), "(tables)"},
      {GetMsgTextInParens(4711), "()"},
      {GetMsgTextInAngles(1946), "<tables>"},
      {GetAutomaticCaption(), "(Automatic)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, QString::fromUtf8(c.expected));
}

TEST_F(MessagesTest, ListEntryHintUsesTheHelpKey) {
  CurrentUILanguage = gstr_english;
  const QString base = GetMsgText(1636);
  EXPECT_EQ(GetListEntryHintText(false), base + QStringLiteral("."));
  // The key value selects the function key named in the sentence: 112 gives F1 and 114 below gives
  // F3, in place of the F1 written in the table's text.
  LongHelpKey = 112;
  EXPECT_EQ(GetListEntryHintText(true),
            base + QStringLiteral(" or use the shortcut Ctrl+F1 for more information on this "
                                  "data field."));
  LongHelpKey = 114;
  EXPECT_EQ(GetListEntryHintText(true),
            base + QStringLiteral(" or use the shortcut Ctrl+F3 for more information on this "
                                  "data field."));
}

TEST(MessageLanguages, Tables) {
  struct Case {
    TResourceLanguage lang;
    quint16 nameId;
    qint32 image;
  };
  // A value outside the known languages has no name, shown by id 0, and shares the image of the
  // automatic setting.
  const Case cases[] = {
      {gstr_automatic, 1038, 369}, {gstr_german, 4315, 370},    {gstr_english, 4316, 371},
      {gstr_dutch, 1702, 473},     {gstr_portugese, 1703, 475}, {gstr_lithuanian, 10587, 686},
      {TResourceLanguage(13), 0, 369},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetLanguageNameResourceID(c.lang), c.nameId) << int(c.lang);
    EXPECT_EQ(GetLanguageImageIndex(c.lang), c.image) << int(c.lang);
  }
  // Ids without a mapping, 0 and negative ones included, give the automatic language. So does 39,
  // although Lithuanian has a name and an image above.
  const std::pair<qint32, TResourceLanguage> ids[] = {
      {7, gstr_german},   {9, gstr_english},   {19, gstr_dutch},    {12, gstr_france},
      {25, gstr_russian}, {16, gstr_italian},  {22, gstr_portugese}, {31, gstr_turkish},
      {10, gstr_spanish}, {21, gstr_polish},   {29, gstr_swedish},  {39, gstr_automatic},
      {0, gstr_automatic}, {-1, gstr_automatic},
  };
  for (auto [id, lang] : ids) EXPECT_EQ(GetVardokResourceLanguage(id), lang) << id;
  // 0x03F6 has bits 1, 2 and 4 to 9 set.
  EXPECT_EQ(AvailableUILanguages.Bits(), 0x03F6);
}

TEST(MessageLanguages, SetUILanguageFallsBackToEnglish) {
  const TResourceLanguage saved = CurrentUILanguage;
  // 19 and 21 do map to a language of their own, yet the UI gets English for them, as it does for
  // ids that map to automatic.
  const std::pair<qint32, TResourceLanguage> cases[] = {
      {19, gstr_english}, {39, gstr_english}, {0, gstr_english}, {21, gstr_english},
      {7, gstr_german},   {12, gstr_france},  {31, gstr_turkish},
  };
  for (auto [id, lang] : cases) {
    SetUILanguage(id);
    EXPECT_EQ(CurrentUILanguage, lang) << id;
  }
  // EXPECT macros do not leave the function, so this line is reached even after a failed
  // comparison.
  CurrentUILanguage = saved;
}

TEST(MessageLanguages, UserLanguageValues) {
  const TResourceLanguage saved = CurrentUILanguage;
  struct Case {
    qint32 input, preview;
    int expectedInput, expectedPreview;
  };
  // The two data languages follow different rules: 13 is turned into 0 for input but kept for the
  // preview. A negative input value also becomes 0.
  const Case cases[] = {{13, 13, 0, 13}, {-1, 0, 0, 0}, {12, 2, 12, 2}, {0, 5, 0, 5}};
  for (const Case& c : cases) {
    SetUserLanguageValues(7, c.input, c.preview);
    EXPECT_EQ(CurrentUILanguage, gstr_german);
    EXPECT_EQ(int(DataInputLanguage), c.expectedInput) << c.input;
    EXPECT_EQ(int(DataPreviewLanguage), c.expectedPreview) << c.preview;
  }
  // This call sets the UI language too, so the saved one must be written after it.
  SetUserLanguageValues(9, 0, 0);
  CurrentUILanguage = saved;
}

TEST_F(MessagesTest, DateNamesComeFromMessagesAndKeepMissingOnes) {
  // A copy by value, which stays unchanged while the settings are localized and is the reference
  // for the untouched names below.
  const TDateFormatSettings saved = *DateFormatSettings();
  CurrentUILanguage = gstr_german;
  FTable.Add(10525, gstr_german, QStringLiteral("Jän"));
  FTable.Add(6338, gstr_english, QStringLiteral("January"));
  FTable.Add(6338, gstr_german, QStringLiteral("Januar"));
  FTable.Add(10543, gstr_german, QStringLiteral("So"));
  FTable.Add(1603, gstr_german, QStringLiteral("Sonntag"));
  // Only in English, so under the German UI the Saturday name arrives by fallback.
  FTable.Add(1598, gstr_english, QStringLiteral("Saturday"));
  LocalizeFormatSettingsNames();
  const auto names = DateFormatSettings();
  // Month lists start with January and day lists with Sunday, so index 6 is Saturday.
  // QStringList::value returns an empty text for a bad index instead of asserting.
  EXPECT_EQ(names->ShortMonthNames.value(0), QStringLiteral("Jän"));
  EXPECT_EQ(names->LongMonthNames.value(0), QStringLiteral("Januar"));
  EXPECT_EQ(names->ShortDayNames.value(0), QStringLiteral("So"));
  EXPECT_EQ(names->LongDayNames.value(0), QStringLiteral("Sonntag"));
  EXPECT_EQ(names->LongDayNames.value(6), QStringLiteral("Saturday"));
  // Messages without a text keep the names in place.
  EXPECT_EQ(names->ShortMonthNames.value(1), saved.ShortMonthNames.value(1));
  EXPECT_EQ(names->LongMonthNames.value(11), saved.LongMonthNames.value(11));
  SetDateFormatSettings(saved);
}

TEST(MessageLanguages, UserLanguageFromRegistry) {
  const TResourceLanguage saved = CurrentUILanguage;
  QTemporaryDir dir;
  // Stops before any global has been changed, so the early return leaves nothing to restore.
  ASSERT_TRUE(dir.isValid());
  // From here on the registry calls work on a file in the temporary directory, which must be set
  // before the first write.
  SetUserRegistryFileName(dir.filePath(QStringLiteral("registry.ini")));
  const QString section = QStringLiteral("System\\");
  // The UI language is stored as a language id, 12 for French, while the data languages are stored
  // as TResourceLanguage values, where French is 4, as the second round shows.
  RegWriteInteger(QString(), section, QStringLiteral("UserLId"), 12);
  RegWriteInteger(QString(), section, QStringLiteral("UserDataInputLId"), 13);
  RegWriteInteger(QString(), section, QStringLiteral("UserDataPreviewLId"), 13);
  SetUserLanguageFromRegistry();
  EXPECT_EQ(CurrentUILanguage, gstr_france);
  EXPECT_EQ(int(DataInputLanguage), 0);
  EXPECT_EQ(int(DataPreviewLanguage), 13);

  RegWriteInteger(QString(), section, QStringLiteral("UserLId"), 19);  // Dutch: no texts
  RegWriteInteger(QString(), section, QStringLiteral("UserDataInputLId"), 4);
  SetUserLanguageFromRegistry();
  EXPECT_EQ(CurrentUILanguage, gstr_english);
  EXPECT_EQ(DataInputLanguage, gstr_france);
  // Moves the registry off the temporary file before the directory is removed at the end of the
  // test.
  SetUserRegistryFileName(QString());
  SetUserLanguageValues(9, 0, 0);
  CurrentUILanguage = saved;
}
