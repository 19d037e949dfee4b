/*
 * Compares the message tables built into the program with the tab-separated text file they stem
 * from, and pins down lookup, fallback, formatting, error wrapping and the stored byte form. The
 * fixture registers the two table classes and loads the tables once for the whole suite, then
 * frees them at the end. Tests switch the global CurrentUILanguage freely, because the fixture
 * saves it before each test and puts it back afterwards. The stored form is read twice, as raw
 * bytes and through the class loader, so that both views have to agree.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <map>
#include <set>
#include <stdexcept>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

const QString kMessageTexts =
    QStringLiteral(VARDOK_SOURCE_DIR "/src/framework/persistent/messages/messages.tsv");

// The message texts file, read independently of the generator.
std::map<quint32, std::map<TResourceLanguage, QString>> ReadMessageTexts() {
  // A language code missing here makes codes.at() throw while the file is read, so a new language
  // column needs an entry in this map.
  static const std::map<QString, TResourceLanguage> codes{
      {QStringLiteral("DEU"), gstr_german},  {QStringLiteral("ENG"), gstr_english},
      {QStringLiteral("FRA"), gstr_france},  {QStringLiteral("RUS"), gstr_russian},
      {QStringLiteral("ITA"), gstr_italian}, {QStringLiteral("TUR"), gstr_turkish},
      {QStringLiteral("SPA"), gstr_spanish}, {QStringLiteral("PRT"), gstr_portugese}};
  QFile file(kMessageTexts);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("no message texts");
  std::map<quint32, std::map<TResourceLanguage, QString>> texts;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    // The columns are id, language code and escaped text. QStringList::value() yields an empty
    // string for a missing column, so a short line does not read out of range.
    const QStringList f = line.split(QLatin1Char('\t'));
    const QString raw = f.value(2);
    QString text;
    // Undoes the escapes in one pass from left to right. An escaped backslash is consumed as a
    // pair, so two backslashes followed by n give one backslash and the letter n, not a line feed.
    // A single backslash at the very end has nothing to escape and is kept.
    for (qsizetype i = 0; i < raw.size(); ++i) {
      if (raw[i] != QLatin1Char('\\') || i + 1 == raw.size()) {
        text += raw[i];
        continue;
      }
      const QChar c = raw[++i];
      text += c == QLatin1Char('r') ? QChar(u'\r')
              : c == QLatin1Char('n') ? QChar(u'\n')
              : c == QLatin1Char('t') ? QChar(u'\t')
                                      : c;
    }
    // Each line holds one language of one message, so several lines fill the same id. A repeated
    // id and language would keep the later text.
    texts[f.value(0).toUInt()][codes.at(f.value(1))] = text;
  }
  return texts;
}

void RegisterMessageClasses() {
  // The registry outlives a single suite, so a class is only registered when its id is still free.
  // Both ids must be known before tables are loaded, as stored nodes refer to their class by id.
  if (!GetVardokClass(440)) RegisterVardokClass(TVClass_StringResourceEntry::StaticClass(), 440);
  if (!GetVardokClass(441)) RegisterVardokClass(TVClass_StringResources::StaticClass(), 441);
}

class MessageTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // An exception is kept as text instead of leaving the suite set-up, so that SetUp can report
    // the reason in each test.
    try {
      RegisterMessageClasses();
      LoadMessageTables();
    } catch (const std::exception& e) {
      LoadError = QString::fromUtf8(e.what());
    }
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  // A failed load fails every test (gtest would only skip them).
  void SetUp() override {
    ASSERT_TRUE(LoadError.isEmpty()) << LoadError.toStdString();
    FSaved = CurrentUILanguage;
  }
  static inline QString LoadError;
  void TearDown() override { CurrentUILanguage = FSaved; }
  TResourceLanguage FSaved{};
};

QByteArray Resource(const char* name) {
  QFile f(QStringLiteral(":/messages/") + QLatin1String(name));
  // A resource that cannot be opened gives an empty array, which callers have to tell apart by
  // size before they index into it.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

quint32 Le32(const QByteArray& b, qsizetype pos) {
  // Low byte first: the bytes 2c 01 00 00 give 44 + 256 = 300. The step through quint8 matters
  // because char may be signed, and a byte such as b9 would then fill the upper bits with ones.
  // The caller guarantees that four bytes exist from pos on.
  return quint32(quint8(b[pos])) | quint32(quint8(b[pos + 1])) << 8 |
         quint32(quint8(b[pos + 2])) << 16 | quint32(quint8(b[pos + 3])) << 24;
}

}  // namespace

TEST_F(MessageTablesTest, HoldEveryQuotedMessageWithItsTexts) {
  const auto texts = ReadMessageTexts();
  // A floor on the size, since an almost empty text file would let the loop below pass with hardly
  // anything compared.
  ASSERT_GT(texts.size(), 2000u);
  ASSERT_NE(MessageTable(), nullptr);
  EXPECT_EQ(size_t(MessageTable()->Count()), texts.size());
  // Compares each language by itself through GetMsgTextLang, so no fallback can cover up a missing
  // text.
  for (const auto& [id, byLang] : texts)
    for (const auto& [lang, text] : byLang)
      EXPECT_EQ(GetMsgTextLang(quint16(id), lang), text) << id << " " << int(lang);
  // A few texts the whole system relies on, as quoted.
  CurrentUILanguage = gstr_english;
  EXPECT_EQ(GetMsgText(1686), QStringLiteral("Unable to open file %s."));
  EXPECT_EQ(GetMsgText(3208), QStringLiteral("Class %s not found."));
  EXPECT_EQ(GetMsgText(1631), QStringLiteral("The file has an internal error (bad block)."));
  EXPECT_EQ(GetMsgText(4401),
            QStringLiteral("The path\r\n\r\n%s\r\n\r\nis eventually invalid or you have no right "
                           "to read these directories."));
}

TEST_F(MessageTablesTest, LookupsFallBackToEnglishThenGerman) {
  struct Case {
    TResourceLanguage ui;
    quint16 id;
    const char* expected;
  };
  // The UI language is tried first, then English, then German: 2014 has no Turkish text and shows
  // the English one, while 8775 has only German left to show. An id without any text gives an
  // empty string, not an error.
  const Case cases[] = {
      {gstr_german, 1686, "Unable to open file %s."},  // no German text: English
      {gstr_dutch, 1038, "Automatic"},                 // no Dutch slot
      {gstr_turkish, 2014, "The object could not be opened."},
      {gstr_english, 8775, "Das Einheitensymbol ist bereits in Verwendung."},
      {gstr_english, 9319, "Der Schlüssel für das Bundesland '%s' ist nicht in der Objektart "
                           "definiert."},  // a V3ORI_SRES message
      {gstr_english, 1000, ""},
      {gstr_english, 0, ""},
  };
  for (const Case& c : cases) {
    CurrentUILanguage = c.ui;
    EXPECT_EQ(GetMsgText(c.id), QString::fromUtf8(c.expected)) << c.id;
  }
  // Asking for one language by name never falls back: the same ids that GetMsgText resolves above
  // come back empty when that very language has no text.
  EXPECT_EQ(GetMsgTextLang(9319, gstr_english), QString());
  EXPECT_EQ(GetMsgTextLang(1686, gstr_german), QString());
  EXPECT_EQ(GetMsgTextLang(1686, gstr_dutch), QString());
}

TEST_F(MessageTablesTest, FormattedMessagesAndErrors) {
  CurrentUILanguage = gstr_english;
  // The expected sentences are English, so the UI language set above has to stay in force for the
  // whole test.
  EXPECT_EQ(GetMsgTextFmt(1686, {QStringLiteral("LTPDEF.SYS")}),
            QStringLiteral("Unable to open file LTPDEF.SYS."));
  // A %d argument whose value lies outside the 64-bit range shows as given.
  EXPECT_EQ(GetMsgTextFmt(1888, {QStringLiteral("4e42")}),
            QStringLiteral("Column 4e42 with the name  not found. (found: )"));
  EXPECT_EQ(GetAutomaticCaption(), QStringLiteral("(Automatic)"));

  // Lives outside the nested handlers so that the final error can be examined after all of them
  // have ended.
  EVardokError caught = EVardokError::CreateStr(QString());
  try {
    try {
      try {
        throw std::runtime_error("disk full");
      } catch (const std::exception& e) {
        // Each wrap adds one message around the error it catches. The next handler takes the
        // result as a std::exception again, so wrapping can be repeated at any depth.
        RaiseWrappedErrorRes(e, 2, 1686, {QStringLiteral("a.sys")}, EC_IOError);
      }
    } catch (const std::exception& e) {
      RaiseWrappedErrorRes(e, 1, 2014);
    }
  } catch (const EVardokError& e) {
    caught = e;
  }
  EXPECT_EQ(caught.VDError(), 2000);
  // Errors() begins with the innermost cause, while Message() shows the outermost text first. The
  // plain "disk full" gains a full stop on the way.
  EXPECT_EQ(caught.Errors().first(), QStringLiteral("disk full."));
  EXPECT_EQ(caught.Message(), QStringLiteral("The object could not be opened.\r\n"
                                             "Unable to open file a.sys.\r\n"
                                             "disk full.\r\n"));
}

TEST_F(MessageTablesTest, TablesAreSplitByIdRangeInStoredForm) {
  struct Table {
    const char* name;
    quint32 low, high;
  };
  // Both bounds are inclusive. The ranges overlap, for instance 5301 to 10589 lies within 3700 to
  // 11207, so an id alone does not tell its table, and the set below has to prove that no id
  // occurs twice.
  const Table tables[] = {{"V3MSG_SRES", 1001, 8992},
                          {"V3MSG2_SRES", 3700, 11207},
                          {"V3MSG3_SRES", 5301, 10589},
                          {"V3MSG4_SRES", 10800, 10813},
                          {"V3ORI_SRES", 9000, 9370}};
  std::set<quint32> seen;
  qsizetype total = 0;
  for (const Table& t : tables) {
    const QByteArray data = Resource(t.name);
    // Four bytes of node header and four of entry count are read next, so a missing or cut
    // resource must stop the test here.
    ASSERT_GE(data.size(), 8) << t.name;
    // Root node: tag 01, ident 0, class id 441, entry count; no stream header.
    EXPECT_EQ(data.left(4), QByteArray::fromHex("0100b901")) << t.name;
    const quint32 count = Le32(data, 4);
    total += count;

    auto table = TVClass_StringResources::CreateRoot();
    TVardokStream stream(data);
    table->LoadVardokClassFromStream(stream);
    // Fatal on purpose, since the loop below relies on the loaded collection matching the stored
    // count.
    ASSERT_EQ(quint32(table->Count()), count) << t.name;
    // Starting at 0 and asking for a strictly greater id rules out the id 0 as well as a repeated
    // id within one table.
    quint32 previous = 0;
    for (qint32 i = 0; i < table->Count(); ++i) {
      // The collection hands out its items by a base type, so the cast also checks that the class
      // id in the stream produced the right entry class.
      auto* entry = dynamic_cast<TVClass_StringResourceEntry*>(table->CollectionItemClass(i));
      ASSERT_NE(entry, nullptr);
      const quint32 id = entry->ResourceID();
      EXPECT_GT(id, previous) << t.name;  // ascending
      EXPECT_GE(id, t.low) << t.name;
      EXPECT_LE(id, t.high) << t.name;
      EXPECT_TRUE(seen.insert(id).second) << id << " in two tables";
      EXPECT_EQ(entry->Count(), 9);  // the id and all eight language slots
      if (QByteArray(t.name) == "V3ORI_SRES") {
        for (TResourceLanguage l : {gstr_english, gstr_france, gstr_russian, gstr_italian,
                                    gstr_turkish, gstr_spanish, gstr_portugese})
          EXPECT_TRUE(entry->GetResourceString(l).isEmpty()) << id;
      }
      previous = id;
    }
  }
  // The merged table must hold exactly the sum of the parts, so no entry is lost or doubled when
  // they are put together.
  EXPECT_EQ(total, MessageTable()->Count());
  // The first entry of a table: node 01 00 B8 01, 9 items, Word32 item 07 01 with the id.
  const QByteArray ori = Resource("V3ORI_SRES");
  // Skips the 8 bytes of the root node. The ten that follow are four of node header, four of item
  // count (09 00 00 00) and two that open the id item; 440 is 0x01b8, stored as b8 01.
  EXPECT_EQ(ori.mid(8, 10), QByteArray::fromHex("0100b801090000000701"));
}

TEST_F(MessageTablesTest, EntryLanguagesAndSortOrder) {
  auto table = TVClass_StringResources::CreateRoot();
  // Deliberately out of order, so that the index checks after loading show the sorting and not the
  // order of adding.
  for (quint32 id : {3000u, 1001u, 2000u}) {
    auto* e = table->AddClassToCollection<TVClass_StringResourceEntry>();
    // The first item of an entry is its id; the language slots come after it.
    e->SetPVWord32(1, id);
    e->SetResourceString(gstr_german, QStringLiteral("de %1").arg(id));
    e->SetResourceString(gstr_dutch, QStringLiteral("ignored"));  // no slot
  }
  TVardokStream stream;
  table->SaveVardokClassToStream(stream);
  // Saving leaves the position behind the written data and loading reads from the current
  // position, so the stream must be rewound.
  stream.SetPosition(0);
  auto loaded = TVClass_StringResources::CreateRoot();
  loaded->LoadVardokClassFromStream(stream);
  // Loading sorts the entries ascending by id.
  ASSERT_EQ(loaded->Count(), 3);
  EXPECT_EQ(loaded->FindResourceEntry(1001), loaded->CollectionItemClass(0));
  EXPECT_EQ(loaded->FindResourceEntry(3000), loaded->CollectionItemClass(2));
  // 2500 lies between two stored ids, where a search in sorted entries must not settle for a
  // neighbour.
  EXPECT_EQ(loaded->FindResourceEntry(2500), nullptr);
  EXPECT_EQ(loaded->GetResourceLang(2000, gstr_german), QStringLiteral("de 2000"));
  EXPECT_EQ(loaded->GetResourceLang(2000, gstr_dutch), QString());
  CurrentUILanguage = gstr_english;
  EXPECT_EQ(loaded->GetResource(2000), QStringLiteral("de 2000"));  // falls back to German
  EXPECT_EQ(loaded->GetResource(2001), QString());
}

TEST_F(MessageTablesTest, MissingResourceRaisesAndReloadWorks) {
  // An unknown resource name is an error of its own, unlike an unknown message id, which just
  // gives an empty text.
  EXPECT_THROW(LoadMessageTableResource(QStringLiteral("NO_SUCH_SRES")), EVardokError);
  // Only the number is kept. A pointer to the old table must not be held across the reload.
  const qint32 count = MessageTable()->Count();
  LoadMessageTables();  // a second load replaces the table
  EXPECT_EQ(MessageTable()->Count(), count);
  EXPECT_EQ(InstalledMessageTable(), MessageTable());
}
