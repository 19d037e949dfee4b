// Document-import rules: reading object names and depths from file names, rule
// validity, the rule list's file with and without header, and loading it once.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "data/objects/object_fixture.h"
#include "exchange/compare/document_import_rules.h"
#include "framework/persistent/valid_info.h"

// Checks import rules, which are named regular expressions that read an object name and either
// depths or a suffix out of file names. A rule list supplies the rules, ProcessExpression applies
// one of them to a list of file names, and each match becomes a result that can build a document
// name. The other half follows the list through its file: with and without a header, from a newer
// version, and loaded once, by force or for chosen kinds. The rule file lives in a temporary
// directory and is changed at byte level where a test needs a special form. PrintTo sits outside
// the unnamed namespace, next to the global QString, so that GoogleTest finds it and prints
// mismatching texts readably.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The outer spaces belong to the stored text and survive saving and loading, yet a file name needs
// no spaces to match: B12_3.5_7.0 has none.
const QString kDepthRule = QStringLiteral(" (?<ObjectName>[A-Z0-9]+)_(?<DepthFrom>[0-9.]+)_(?<DepthTo>[0-9.]+) ");
// Anchored at both ends, so it can match a file given with its folder only if the folder is taken
// off first.
const QString kSuffixRule = QStringLiteral("^(?<OBJECTNAME>[a-z0-9]+)-(?<suffix>.*)$");

class DocumentImportRules : public ::testing::Test {
 protected:
  void SetUp() override { object_test::InitRegistry(); }

  // The list keeps the rule; the returned pointer is good for as long as the list holds it.
  static TVClass_DocumentImportRegExStandard* AddRule(TVClass_DocumentImportRegExStandards& AList, const QString& AName,
                                                      const QString& ARegEx, TDIRSType AType) {
    auto* rule = AList.AddClassToCollection<TVClass_DocumentImportRegExStandard>();
    rule->SetName(AName);
    rule->SetRegEx(ARegEx);
    rule->SetDIRSType(AType);
    return rule;
  }

  // A file that cannot be opened gives no bytes, which HasHeader reports as no header.
  static QByteArray FileBytes(const QString& AFile) {
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // The identifier stands behind the first four bytes of the file. A file too short for it gives a
  // shorter slice, which compares unequal.
  static bool HasHeader(const QByteArray& ABytes) {
    return ABytes.mid(4, STMIdf_DocumentImportRegExStandards.STM_ID.size()) ==
           QByteArray(STMIdf_DocumentImportRegExStandards.STM_ID.data());
  }

  // Each test gets a fresh directory, so the tests can share the name rules.set without meeting
  // each other's files.
  QTemporaryDir FDir;
};

TEST_F(DocumentImportRules, ADepthRuleReadsObjectAndDepthsFromTheFileName) {
  auto list = TVClass_DocumentImportRegExStandards::CreateRoot();
  auto* rule = AddRule(*list, QStringLiteral("Depths"), kDepthRule, dirs_Depth);
  auto results = TVClass_DocImportDepths::CreateRoot();
  // The second name does not fit the rule and leaves no result, so the third input becomes result
  // 1.
  results->ProcessExpression({QStringLiteral("C:\\docs\\B12_3.5_7.0.pdf"), QStringLiteral("/srv/notes.txt"),
                              QStringLiteral("docs/b7_1_2.tif")},
                             rule);
  ASSERT_EQ(results->Count(), 2);
  const TVClass_DocImportDepth* first = results->Result(0);
  EXPECT_EQ(first->FileName(), QStringLiteral("C:\\docs\\B12_3.5_7.0.pdf"));
  EXPECT_EQ(first->ObjectName(), QStringLiteral("B12"));
  EXPECT_EQ(first->Param(QStringLiteral("DEPTHFROM")), QStringLiteral("3.5"));
  // The pattern's last group also accepts dots, so matching against the full name would give
  // "7.0." here. The extension is taken off before the match.
  EXPECT_EQ(first->Param(QStringLiteral("DEPTHTO")), QStringLiteral("7.0"));
  // The document name puts the lower depth first: the given name, then DEPTHTO, then DEPTHFROM.
  EXPECT_EQ(first->GetDocumentName(QStringLiteral("B12")), QStringLiteral("B12_7.0_3.5"));
  // Matched without regard to case.
  EXPECT_EQ(results->Result(1)->ObjectName(), QStringLiteral("b7"));
  // The name passed in leads the document name, not the one read from the file: b7 was read, x is
  // used.
  EXPECT_EQ(results->Result(1)->GetDocumentName(QStringLiteral("x")), QStringLiteral("x_2_1"));
}

TEST_F(DocumentImportRules, AStandardRuleReadsTheSuffixAndUnknownGroupsStayEmpty) {
  auto list = TVClass_DocumentImportRegExStandards::CreateRoot();
  auto* standard = AddRule(*list, QStringLiteral("Suffix"), kSuffixRule, dirs_standard);
  auto results = TVClass_DocImportDepths::CreateRoot();
  results->ProcessExpression({QStringLiteral("/a/P7-front.JPG")}, standard);
  ASSERT_EQ(results->Count(), 1);
  EXPECT_EQ(results->Result(0)->ObjectName(), QStringLiteral("P7"));
  EXPECT_EQ(results->Result(0)->GetDocumentName(QStringLiteral("P7")), QStringLiteral("P7_front"));
  // A depth rule without depth groups: the keys are there, their texts empty.
  auto* depthless = AddRule(*list, QStringLiteral("D"), QStringLiteral("(?<objectname>.+)"), dirs_Depth);
  // The results of the previous call are dropped, so the count stays 1 and does not grow to 2.
  results->ProcessExpression({QStringLiteral("B1.pdf")}, depthless);
  ASSERT_EQ(results->Count(), 1);
  EXPECT_EQ(results->Result(0)->ObjectName(), QStringLiteral("B1"));
  // Both depths are empty but their separators remain: B1, an underscore, nothing, an underscore,
  // nothing.
  EXPECT_EQ(results->Result(0)->GetDocumentName(QStringLiteral("B1")), QStringLiteral("B1__"));
  // Without a rule, and with an expression that does not compile, nothing is found.
  results->ProcessExpression({QStringLiteral("B1.pdf")}, nullptr);
  // The earlier result is gone too, so the list is emptied even when there is no rule to apply.
  EXPECT_EQ(results->Count(), 0);
  // The character class is left open, which makes the expression invalid.
  auto* broken = AddRule(*list, QStringLiteral("X"), QStringLiteral("(?<objectname>[a-"), dirs_standard);
  results->ProcessExpression({QStringLiteral("B1.pdf")}, broken);
  EXPECT_EQ(results->Count(), 0);
}

TEST_F(DocumentImportRules, ARunawayExpressionEndsWithoutAMatch) {
  auto list = TVClass_DocumentImportRegExStandards::CreateRoot();
  // The nested repeats can divide a run of 40 letters in 2 to the power of 39 ways, and without a
  // b behind it none of them leads to a match. For aab the split is simple: aa is the name and b
  // the suffix.
  auto* rule = AddRule(*list, QStringLiteral("R"), QStringLiteral("(?<objectname>(a+)+)(?<suffix>b)"), dirs_standard);
  auto results = TVClass_DocImportDepths::CreateRoot();
  results->ProcessExpression({QString(40, u'a') + QStringLiteral("!.pdf"), QStringLiteral("aab.pdf")}, rule);
  // The first subject exceeds the match limit and gives no result; the next one still matches.
  ASSERT_EQ(results->Count(), 1);
  EXPECT_EQ(results->Result(0)->ObjectName(), QStringLiteral("aa"));
}

TEST_F(DocumentImportRules, ValidityIsATextTestOfTheKindsGroupNames) {
  struct Case {
    const char* RegEx;
    TDIRSType Type;
    bool Valid;
    // 0 means that no message is expected, and the check then compares with an empty text.
    quint16 Message;
  } cases[] = {
      {"(?<objectname>.+)_(?<depthfrom>.+)_(?<depthto>.+)", dirs_Depth, true, 0},
      {"(?<ObjectName>.+)_(?<DepthFrom>.+)", dirs_Depth, false, 5567},
      {"(?<objectname>.+)-(?<suffix>.+)", dirs_standard, true, 0},
      {"(?<objectname>.+)", dirs_standard, false, 8733},
      // Group names only in a comment pass the test.
      {"(?#objectname suffix).+", dirs_standard, true, 0},
      {"objectname depthfrom depthto", static_cast<TDIRSType>(7), false, 0},
  };
  auto list = TVClass_DocumentImportRegExStandards::CreateRoot();
  for (const Case& c : cases) {
    auto* rule = AddRule(*list, QString(), QString::fromLatin1(c.RegEx), c.Type);
    // A new info for each case, so a message left by an earlier case cannot show up in a later
    // one.
    TTV_ValidInfo info;
    EXPECT_EQ(rule->ClassIsValid(rule, &info), c.Valid) << c.RegEx;
    EXPECT_EQ(info.ErrorMessage, c.Message ? GetMsgText(c.Message) : QString()) << c.RegEx;
  }
  // The rules of this test stay in the list, so rule 0 is the one of the first case.
  EXPECT_EQ(list->Rule(0)->GetUserClassName(), QStringLiteral("Import format"));
  EXPECT_EQ(list->GetUserClassName(), QStringLiteral("Import formats"));
}

TEST_F(DocumentImportRules, TheListSortsByNameAndKeepsOneDefault) {
  auto list = TVClass_DocumentImportRegExStandards::CreateRoot();
  for (const char* name : {"beta", "Alpha", "alpha"}) AddRule(*list, QString::fromLatin1(name), kDepthRule, dirs_Depth);
  list->Rule(1)->SetIsDefault(true);
  list->Rule(2)->SetIsDefault(true);
  EXPECT_TRUE(list->ClassIsValid(list.get(), nullptr));
  QStringList names;
  for (qint32 i = 0; i < list->Count(); ++i) names << list->Rule(i)->Name();
  EXPECT_EQ(names, (QStringList{"Alpha", "alpha", "beta"}));
  // Despite its name this leaves one default standing: of the first two rules in sorted order, the
  // second is still marked afterwards.
  list->RemoveDefault();
  EXPECT_FALSE(list->Rule(0)->IsDefault());
  EXPECT_TRUE(list->Rule(1)->IsDefault());
}

TEST_F(DocumentImportRules, AFileWithoutHeaderIsWrittenBackOnceWithoutOne) {
  const QString file = FDir.filePath(QStringLiteral("rules.set"));
  {
    auto list = TVClass_DocumentImportRegExStandards::CreateRoot();
    // The umlaut shows that a name outside ASCII survives the file both without and with a header.
    AddRule(*list, QStringLiteral("Ä rule"), kDepthRule, dirs_Depth);
    list->FWithOutStreamVersion = true;  // as a list read from an older file
    list->SaveVardokClassToFile(file);
  }
  ASSERT_FALSE(HasHeader(FileBytes(file)));
  auto list = TVClass_DocumentImportRegExStandards::CreateRoot();
  // Loading recognises the missing header and remembers it in the list, which decides the form of
  // the next save.
  list->LoadConfigFile(file, {}, false);
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(list->Rule(0)->Name(), QStringLiteral("Ä rule"));
  EXPECT_EQ(list->Rule(0)->RegEx(), kDepthRule);
  // The first save keeps the form the file had and uses up that memory, so the second save of the
  // same list writes the header.
  list->SaveVardokClassToFile(file);
  EXPECT_FALSE(HasHeader(FileBytes(file)));
  list->SaveVardokClassToFile(file);
  EXPECT_TRUE(HasHeader(FileBytes(file)));
  // Read back with its header, it stays so.
  auto again = TVClass_DocumentImportRegExStandards::CreateRoot();
  again->LoadConfigFile(file, {}, false);
  ASSERT_EQ(again->Count(), 1);
  EXPECT_EQ(again->Rule(0)->Name(), QStringLiteral("Ä rule"));
  again->SaveVardokClassToFile(file);
  EXPECT_TRUE(HasHeader(FileBytes(file)));
}

TEST_F(DocumentImportRules, AFileOfANewerVersionIsRefusedAndLeavesTheListAsItWas) {
  const QString file = FDir.filePath(QStringLiteral("rules.set"));
  {
    auto list = TVClass_DocumentImportRegExStandards::CreateRoot();
    AddRule(*list, QStringLiteral("Later"), kDepthRule, dirs_Depth);
    list->SaveVardokClassToFile(file);
  }
  // The major version byte follows the identifier.
  QByteArray bytes = FileBytes(file);
  // Skips the four leading bytes and the identifier, the same layout HasHeader relies on. One
  // above the current major version is the smallest step that counts as newer.
  bytes[4 + STMIdf_DocumentImportRegExStandards.STM_ID.size()] = char(STMIdf_DocumentImportRegExStandards.STM_SVHi + 1);
  QFile out(file);
  // Opening for writing alone empties the file first, so afterwards it differs from the saved one
  // in that single byte.
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
  out.close();
  auto list = TVClass_DocumentImportRegExStandards::CreateRoot();
  // Gives the list content of its own, so the checks after the refused load can tell an untouched
  // list from an emptied one.
  AddRule(*list, QStringLiteral("Own"), kDepthRule, dirs_Depth);
  try {
    list->LoadConfigFile(file, {}, false);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    // The errors are joined before the search, as the version message may be one of several lines.
    EXPECT_TRUE(e.Errors().join(u'\n').contains(GetMsgTextFmt(1627, {1, 0}))) << e.Errors().join(u'\n').toStdString();
  }
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(list->Rule(0)->Name(), QStringLiteral("Own"));
  // A refused load does not count as the one load, so the list is not taken for loaded.
  EXPECT_FALSE(list->FLoadedFromFile);
}

TEST_F(DocumentImportRules, TheConfigFileLoadsOnceUnlessForcedAndKeepsTheAskedKinds) {
  const QString file = FDir.filePath(QStringLiteral("rules.set"));
  {
    auto list = TVClass_DocumentImportRegExStandards::CreateRoot();
    AddRule(*list, QStringLiteral("D"), kDepthRule, dirs_Depth);
    AddRule(*list, QStringLiteral("S"), kSuffixRule, dirs_standard);
    list->SaveVardokClassToFile(file);
  }
  auto list = TVClass_DocumentImportRegExStandards::CreateRoot();
  // A missing file raises no error and leaves the flag unset, so the next call still reads.
  list->LoadConfigFile(FDir.filePath(QStringLiteral("missing.set")), {}, false);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_FALSE(list->FLoadedFromFile);
  list->LoadConfigFile(file, TDIRSTypes{dirs_standard}, false);
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ(list->Rule(0)->Name(), QStringLiteral("S"));
  // An empty set asks for all kinds and would bring both rules, but the list is already loaded and
  // the file is not read again.
  list->LoadConfigFile(file, {}, false);
  EXPECT_EQ(list->Count(), 1);
  // Forced, the file is read again and replaces the content: two rules, not the three that
  // appending would give.
  list->LoadConfigFile(file, {}, true);
  EXPECT_EQ(list->Count(), 2);
}

TEST_F(DocumentImportRules, ResultsOfOneObjectAreCopiedWithTheirValues) {
  auto list = TVClass_DocumentImportRegExStandards::CreateRoot();
  auto* rule = AddRule(*list, QStringLiteral("Depths"), kDepthRule, dirs_Depth);
  auto results = TVClass_DocImportDepths::CreateRoot();
  results->ProcessExpression({QStringLiteral("B1_1_2.pdf"), QStringLiteral("B2_0_1.pdf"), QStringLiteral("b1_4_5.pdf")},
                             rule);
  auto target = TVClass_DocImportDepths::CreateRoot();
  // An item placed in the target beforehand; the count of 2 below shows that the target is emptied
  // before the matches are copied in.
  target->AddClassToCollection<TVClass_DocImportDepth>();
  // Object names are compared without regard to case, so b1_4_5.pdf belongs to B1 as well.
  results->GetCollectionByObjectName(QStringLiteral("B1"), *target);
  ASSERT_EQ(target->Count(), 2);
  EXPECT_EQ(target->Result(0)->GetDocumentName(QStringLiteral("B1")), QStringLiteral("B1_2_1"));
  EXPECT_EQ(target->Result(1)->FileName(), QStringLiteral("b1_4_5.pdf"));
  EXPECT_EQ(target->Result(1)->GetDocumentName(QStringLiteral("B1")), QStringLiteral("B1_5_4"));
}

}  // namespace
