// The statements the generic SQL database builds without running them: conditions,
// inventory-id patterns, the statements of one record and deletes added to a set.

#include <gtest/gtest.h>

#include "core/vardok_error.h"
#include "model/database/command_model.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/class_registry.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

// GoogleTest finds this overload through the argument's type, so it stands in the global namespace
// beside QString. Inside the unnamed namespace below, that lookup would miss it.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// GoogleTest builds the fixture anew for each test, so a test starts with its own Db, while the
// class registration runs once for the suite. No test opens a connection: they compare SQL text or
// look at the commands put into a set.
class BasDatabaseStatements : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
  }
  TVDOBASDatabase Db{FDC_DataBase, QStringLiteral("T")};
};

TEST_F(BasDatabaseStatements, Conditions) {
  // The quote inside the id is doubled, which keeps AB'C a single SQL literal.
  EXPECT_EQ(Db.SQL_GetProjectIDCondition(QStringLiteral("AB'C")), QStringLiteral("(PRJ_ID = 'AB''C')"));
  EXPECT_EQ(Db.SQL_GetProjectGUIDCondition(QStringLiteral("{G}")),
            QStringLiteral("(ProjectGUID = '{G}')"));
  EXPECT_EQ(Db.SQL_GetObjectIDCondition(QStringLiteral("P1"), 17),
            QStringLiteral("(PRJ_ID = 'P1') AND (LOCID = 17)"));
  // The number is padded with zeros to four digits, so 17 after P1 gives P10017, and each trailing
  // underscore matches one character in a LIKE pattern. A longer number is not cut: 12345 gives
  // P112345.
  EXPECT_EQ(Db.SQL_GetINVIDJoker(QStringLiteral("P1"), 17), QStringLiteral("'P10017______'"));
  EXPECT_EQ(Db.SQL_GetINVIDJoker(QStringLiteral("P1"), 12345), QStringLiteral("'P112345______'"));
}

TEST_F(BasDatabaseStatements, WideRecordSplitsIntoTwoUpdatesWithTheSameWhere) {
  auto table = TVClass_Table::CreateRoot();
  TVClass_FieldDefs& defs = *table->FieldDefs();
  // RECID takes index 0, so the loop's name F%1 equals the field's index and F127 belongs to
  // parameter :P127.
  defs.AddTypedField(QStringLiteral("RECID"), QString(), vardft_Int, 10);
  for (int i = 1; i < 200; ++i)
    defs.AddTypedField(QStringLiteral("F%1").arg(i), QString(), vardft_Text, 10);
  TVClass_Record* rec = table->AppendRecord();
  rec->SetValue(0, QStringLiteral("5"));

  // Split, the first update sets fields up to index 127 and the second sets 128 to 199. Unsplit,
  // one statement reaches F199.
  for (bool split : {true, false}) {
    TVDO_DF_ExecuteCommandSet set;
    Db.IDCMD_RecordActionCommand(tecmd_update, rec, set, QStringLiteral("VARDOK_W"),
                                 QStringLiteral("RECID"), defs, -1, split);
    ASSERT_EQ(set.CommandSet.Count(), split ? 2 : 1);
    const QString first = set.CommandSet.At(0)->SQLCmd;
    if (split) {
      const QString second = set.CommandSet.At(1)->SQLCmd;
      EXPECT_TRUE(first.contains(QStringLiteral("F127 = :P127")));
      EXPECT_FALSE(first.contains(QStringLiteral("F128 = ")));
      EXPECT_TRUE(second.startsWith(QStringLiteral("UPDATE VARDOK_W  SET F128 = :P128,")));
      EXPECT_TRUE(second.contains(QStringLiteral("F199 = :P199")));
      // The key keeps index 0 in both halves, so the second statement needs :P0 although its SET
      // list starts at :P128.
      const QString where = QStringLiteral(" WHERE RECID = :P0\r\n");
      EXPECT_TRUE(first.endsWith(where)) << first.toStdString();
      EXPECT_TRUE(second.endsWith(where));
      // Each carries the whole record and the whole field list.
      EXPECT_EQ(set.CommandSet.At(1)->TabDef.Count(), 200);
      EXPECT_EQ(set.CommandSet.At(1)->DataRecords.Count(), 1);
    } else {
      EXPECT_TRUE(first.contains(QStringLiteral("F199 = :P199")));
    }
  }
}

TEST_F(BasDatabaseStatements, BlobFieldsTakeNoPartInRecordStatements) {
  auto table = TVClass_Table::CreateRoot();
  TVClass_FieldDefs& defs = *table->FieldDefs();
  defs.AddTypedField(QStringLiteral("ID"), QString(), vardft_Int, 10);
  defs.AddTypedField(QStringLiteral("NAME"), QString(), vardft_Text, 20);
  defs.AddTypedField(QStringLiteral("DATA"), QString(), vardft_Blob, 0);
  defs.AddTypedField(QStringLiteral("NOTE"), QString(), vardft_Text, 20);
  TVDO_DF_ExecuteCommand cmd;
  // A parameter is numbered by its field's index, not by its place in the statement. DATA at index
  // 2 is left out, yet NOTE stays :P3.
  struct Case {
    TExeCmdAction Action;
    const char* Expected;
  } cases[] = {
      {tecmd_insert, "INSERT INTO VARDOK_B (ID,NAME,NOTE)\r\n VALUES (:P0,:P1,:P3)\r\n"},
      {tecmd_update, "UPDATE VARDOK_B  SET NAME = :P1,NOTE = :P3\r\n WHERE ID = :P0\r\n"},
      {tecmd_delete, "DELETE FROM VARDOK_B  WHERE  ID = :P0\r\n"},
  };
  for (const Case& c : cases) {
    // One cmd serves the three cases, so each call has to replace SQLCmd and not append to it.
    Db.IDCMD_RecordActionSQL(c.Action, cmd, QStringLiteral("VARDOK_B"), QStringLiteral("ID"), defs,
                             -1, -1);
    EXPECT_EQ(cmd.SQLCmd, QString::fromLatin1(c.Expected));
  }
}

TEST_F(BasDatabaseStatements, DeleteForACommandSetNeedsACondition) {
  TVDO_DF_ExecuteCommandSet set;
  EXPECT_THROW(Db.DeleteTableData4ECS(QStringLiteral("VARDOK_X"), QString(), set), EVardokError);
  // A condition of blanks counts as none, since it would otherwise delete the whole table.
  EXPECT_THROW(Db.DeleteTableData4ECS(QStringLiteral("VARDOK_X"), QStringLiteral("  "), set),
               EVardokError);
  // A refused call leaves nothing in the set that a later run could execute.
  EXPECT_EQ(set.CommandSet.Count(), 0);
  Db.DeleteTableData4ECS(QStringLiteral("VARDOK_X"), QStringLiteral("LOCID = 3"), set);
  ASSERT_EQ(set.CommandSet.Count(), 1);
  EXPECT_EQ(set.CommandSet.At(0)->SQLCmd, QStringLiteral("DELETE FROM VARDOK_X WHERE LOCID = 3"));
}

}  // namespace
