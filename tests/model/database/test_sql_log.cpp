/*
 * Checks the text that the SQL logger writes into an attached log target, entry by entry. The
 * logger has no target of its own: it writes to the one set by VDO_AttachLogTarget, and stays
 * silent when there is none or when it is suspended. The target keeps the lines, the running
 * number of command sets and the last memory reading, so the tests look only at the target after
 * calling the logger. Clock times vary and are matched by pattern, all other entries are compared
 * exactly, including the empty ones that separate the blocks.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <stdexcept>

#include "core/messages.h"
#include "core/vardok_error.h"
#include "model/database/sql_log.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"

namespace {

// Milliseconds follow a colon and not a dot, as in 13:45:07:000.
const QString kTime = QStringLiteral("\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d");

class SqlLogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }
  static void TearDownTestSuite() { FreeMessageTables(); }
  void SetUp() override {
    // The language is a global, and the expected texts such as "There were further" are the
    // English ones, so it is saved here and put back in TearDown.
    FSavedLanguage = CurrentUILanguage;
    CurrentUILanguage = gstr_english;
    VDO_AttachLogTarget(&Target);
  }
  void TearDown() override {
    // Target is a member of the fixture and dies with it, so it has to be detached first;
    // otherwise the global would keep pointing at a destroyed object.
    VDO_AttachLogTarget(nullptr);
    CurrentUILanguage = FSavedLanguage;
  }

  static void ExpectMatches(const QString& line, const QString& pattern) {
    // Anchoring makes the pattern cover the whole line, so unexpected text before or after it
    // fails too.
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
    EXPECT_TRUE(re.match(line).hasMatch()) << line.toStdString() << " !~ " << pattern.toStdString();
  }

  TVDODatabaseLogTarget Target;
  TVDODatabaseLogger Logger;

 private:
  TResourceLanguage FSavedLanguage = gstr_german;
};

TEST_F(SqlLogTest, WithoutTargetOrWhileSuspendedNothingIsWritten) {
  VDO_AttachLogTarget(nullptr);
  EXPECT_FALSE(Logger.Active());
  Logger.VDO_AddLogHeader(QStringLiteral("EXECCMDSET:"), QStringLiteral("X"));
  Logger.VDO_AddLogCmd(QStringLiteral("QUERY"), QStringLiteral("SELECT 1"));
  Logger.VDO_AddLogSuccess();
  // The counter must not move either, or the numbers of later command sets would show gaps.
  EXPECT_EQ(Target.CommandCounter, 0);
  EXPECT_TRUE(Target.Lines.isEmpty());

  // The target is back, so from here on only the suspension keeps the log empty.
  VDO_AttachLogTarget(&Target);
  Logger.SetSuspended(true);
  Logger.VDO_AddLogHeader(QStringLiteral("EXECCMDSET:"), QStringLiteral("X"));
  Logger.VDO_AddLogLine(QStringLiteral("text"));
  Logger.VDO_LOGMemory();
  EXPECT_EQ(Target.CommandCounter, 0);
  EXPECT_TRUE(Target.Lines.isEmpty());
  Logger.SetSuspended(false);
  EXPECT_TRUE(Logger.Active());
}

TEST_F(SqlLogTest, CommandSetIsBracketedByNumberedHeaderAndFooter) {
  // The counter is raised before it is printed: starting from 6, the header carries 7, padded to
  // five digits as 00007.
  Target.CommandCounter = 6;
  Logger.VDO_AddLogHeader(QStringLiteral("EXECCMDSET:"), QStringLiteral("X"));
  Logger.VDO_AddLogFooter(QStringLiteral("EXECCMDSET:"));
  EXPECT_EQ(Target.CommandCounter, 7);
  EXPECT_EQ(Target.Lines,
            (QStringList{QStringLiteral("__________00007__Begin: EXECCMDSET:____X"), QString(),
                         QString(), QStringLiteral("___________________End: EXECCMDSET:"),
                         QString()}));
}

TEST_F(SqlLogTest, CommandWithParameterRowsAndSuccess) {
  Logger.VDO_AddLogCmd(QStringLiteral("PARAMQUERY"),
                       QStringLiteral("INSERT INTO VARDOK_T (A) VALUES (:P0)"));
  Logger.VDO_AddLogRecordCount(25);
  // All 25 rows are offered, but the logger itself keeps only the first 20. The caller need not
  // count, and VDO_AddLogRecordMore reports the other 25 - 20 = 5.
  for (qint32 row = 1; row <= 25; ++row)
    Logger.VDO_AddLogRecordParameters(row, QStringLiteral("P0=") + QString::number(row));
  Logger.VDO_AddLogRecordMore(25);
  Logger.VDO_AddLogSuccess(QStringLiteral("RESULT:TRUE"));

  const QStringList& L = Target.Lines;
  ASSERT_GE(L.size(), 4);
  ExpectMatches(L[0], QStringLiteral("\\d{4}-\\d\\d-\\d\\d ") + kTime + QStringLiteral("    PARAMQUERY:"));
  EXPECT_EQ(L[1], QString());
  EXPECT_EQ(L[2], QStringLiteral("INSERT INTO VARDOK_T (A) VALUES (:P0)"));
  EXPECT_EQ(L[3], QString());
  EXPECT_EQ(L[4], QStringLiteral("Records: 25"));
  EXPECT_EQ(L[5], QString());
  // Rows 1 to 20, each as one wrapped entry and an empty line.
  for (qint32 row = 1; row <= 20; ++row) {
    // Six entries come before the rows and each row takes two. Row 1 is at index 6, row 20 at 44
    // with its empty line at 45, so the closing part starts at 6 + 40 = 46.
    const qsizetype i = 6 + (row - 1) * 2;
    EXPECT_EQ(L[i], QStringLiteral("REC%1:-----\r\n\r\nP0=%2")
                        .arg(row, 2, 10, QLatin1Char('0'))
                        .arg(row));
    EXPECT_EQ(L[i + 1], QString());
  }
  EXPECT_FALSE(L.join(u'\n').contains(QStringLiteral("REC21")));
  const qsizetype more = 6 + 40;
  EXPECT_EQ(L[more], QStringLiteral("There were further 5 processed records."));
  EXPECT_EQ(L[more + 1], QString());
  EXPECT_EQ(L[more + 2], QString());
  ExpectMatches(L[more + 3], QStringLiteral("OK:  ") + kTime + QStringLiteral("    -> RESULT:TRUE"));
  EXPECT_EQ(L[more + 4], QString(35, u'_'));
  EXPECT_EQ(L[more + 5], QString());
  EXPECT_EQ(L.size(), more + 6);
}

TEST_F(SqlLogTest, TwentyRowsOrFewerAddNoFurtherRecordsLine) {
  // The limit is inclusive: with exactly 20 rows nothing was left out, so no line is due.
  Logger.VDO_AddLogRecordMore(20);
  Logger.VDO_AddLogRecordMore(0);
  EXPECT_TRUE(Target.Lines.isEmpty());
  // The second argument is a minimum width. 7 is padded to 07, while 123 is wider and stays uncut.
  EXPECT_EQ(TVDODatabaseLogger::VDO_LogCounter(7, 2), QStringLiteral("REC07:-----\r\n\r\n"));
  EXPECT_EQ(TVDODatabaseLogger::VDO_LogCounter(123, 2), QStringLiteral("REC123:-----\r\n\r\n"));
}

TEST_F(SqlLogTest, StatementsAreWrappedAtEightyColumns) {
  // A word longer than a line has no blank to break at and is kept whole, so eighty columns is a
  // goal and not a hard limit.
  const QString word = QString(200, u'X');
  Logger.VDO_AddLogCmd(QStringLiteral("EXECUTE"), word);
  EXPECT_EQ(Target.Lines.last(), word);

  Target.Lines.clear();
  QStringList words;
  for (int i = 0; i < 40; ++i) words << QStringLiteral("COLUMN%1").arg(i);
  const QString statement = QStringLiteral("SELECT ") + words.join(QStringLiteral(", "));
  Logger.VDO_AddLogCmd(QStringLiteral("QUERY"), statement);
  const QStringList lines = Target.Lines.last().split(QStringLiteral("\r\n"));
  EXPECT_GT(lines.size(), 1);
  for (const QString& l : lines) EXPECT_LE(l.size(), 80) << l.toStdString();
  // Wrapping may swallow the blank at a break, so both sides are compared without blanks; this
  // still proves that no other character was lost or moved.
  EXPECT_EQ(lines.join(QString()).remove(u' '), QString(statement).remove(u' '));

  // An empty statement adds only the command line and the empty line.
  Target.Lines.clear();
  Logger.VDO_AddLogCmd(QStringLiteral("GETTABLENAMES"), QString());
  EXPECT_EQ(Target.Lines.size(), 2);
  // Leading empty lines of a logged text are dropped.
  Target.Lines.clear();
  Logger.VDO_AddLogLine(QStringLiteral("\r\n\r\nA"));
  EXPECT_EQ(Target.Lines, (QStringList{QStringLiteral("A"), QString()}));
}

TEST_F(SqlLogTest, ExceptionListsDetailLinesFromLastToFirst) {
  EVardokError e = EVardokError::CreateList(
      {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
  Logger.VDO_AddLogCmd(QStringLiteral("EXECUTE"), QStringLiteral("DELETE FROM T"));
  // Drops the entries of the command, so that the indexes below count from the start of the
  // exception block.
  Target.Lines.clear();
  Logger.VDO_AddLogExc(e);
  ASSERT_EQ(Target.Lines.size(), 7);
  EXPECT_EQ(Target.Lines[0], QString());
  ExpectMatches(Target.Lines[1], QStringLiteral("Exception:  ") + kTime);
  EXPECT_EQ(Target.Lines[2], QString());
  EXPECT_EQ(Target.Lines.mid(3, 3),
            (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")}));
  EXPECT_EQ(Target.Lines[6], QString());

  // Any other error: its message.
  Target.Lines.clear();
  Logger.VDO_AddLogExc(std::runtime_error("driver failed"));
  EXPECT_EQ(Target.Lines[3], QStringLiteral("driver failed"));
  // An error made of no lines still names its message instead of nothing.
  Target.Lines.clear();
  EVardokError empty = EVardokError::CreateStr(QStringLiteral("no lines"));
  // Empties the detail lines but leaves the message, which is the case where listing the details
  // alone would log nothing.
  empty.SetErrors({});
  Logger.VDO_AddLogExc(empty);
  EXPECT_EQ(Target.Lines[3], QStringLiteral("no lines"));
}

TEST_F(SqlLogTest, SuccessWithoutMessageAndMemoryReading) {
  Logger.VDO_AddLogCmd(QStringLiteral("QUERY"), QStringLiteral("SELECT 1"));
  Target.Lines.clear();
  Logger.VDO_AddLogSuccess();
  ASSERT_EQ(Target.Lines.size(), 4);
  // The anchored pattern also proves that no "->" follows the time when there is no result
  // message.
  ExpectMatches(Target.Lines[1], QStringLiteral("OK:  ") + kTime);

  Target.Lines.clear();
  Logger.VDO_LOGMemory();
  ASSERT_EQ(Target.Lines.size(), 2);
  ExpectMatches(Target.Lines[0],
                QStringLiteral("MEM: ") + kTime + QStringLiteral("  -  \\d+  -  -?\\d+"));
  // Splitting at "  -  " puts the time in section 0 and the first number in section 1. That number
  // must equal the reading kept in the target; only the second number may be negative.
  EXPECT_EQ(Target.Lines[0].section(QStringLiteral("  -  "), 1, 1).toUInt(), Target.LastMemory);
}

}  // namespace
