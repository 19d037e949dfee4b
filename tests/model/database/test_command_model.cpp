// The command model: parameter rows and their typed values, field lists, command
// defaults, and the queries over the tables a read command set has filled.

#include <gtest/gtest.h>

#include <QMap>
#include <cmath>
#include <memory>
#include <vector>

#include "core/date_text.h"
#include "core/messages.h"
#include "core/vardok_error.h"
#include "model/database/command_model.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/tv_vardok.h"
#include "model/tables/field_def.h"
#include "model/database/table_interfaces.h"

namespace {

// A row that keeps texts by field index; only what the read queries use does anything.
class TFakeRecord final : public IVardokRecord {
 public:
  // A field that was never set reads back as an empty text, just like one set to an empty text.
  QMap<qint32, QString> Values;

  // Inserting under an existing index replaces the text, so adding and setting a text value come
  // to the same here.
  void AddRecordValue(qint32 i, const QString& v) override { Values.insert(i, v); }
  void AddRecordValue(qint32 i, QString&& v) override { Values.insert(i, std::move(v)); }
  void AddRecordValueInt(qint32, qint32) override {}
  void AddRecordValueDateTime(qint32, double) override {}
  void AddRecordValueDate(qint32, double) override {}
  void AddRecordValueReal(qint32, double) override {}
  void SetValue(qint32 i, const QString& v) override { Values.insert(i, v); }
  void SetValueInt(qint32, qint32) override {}
  void SetValueReal(qint32, double, qint32) override {}
  void SetValueReal(qint32, double) override {}
  void SetValueTimeStamp(qint32, double) override {}
  void SetValueTimeStamp(qint32, qint32, double) override {}
  void SetValueDate(qint32, double) override {}
  QString GetValue(qint32 i) const override { return Values.value(i); }
  qint32 GetValueInt(qint32) const override { return 0; }
  // The comma expression clears ok first and then yields 0, so a caller sees that no number could
  // be read.
  double GetValueReal(qint32, bool& ok) const override { return ok = false, 0; }
  double GetValueReal(qint32) const override { return 0; }
  double GetValueReal(const QString&) const override { return 0; }
  double GetValueTimeStamp(qint32) const override { return 0; }
  double GetValueTimeStamp(qint32, qint32) const override { return 0; }
  double GetValueDate(qint32) const override { return 0; }
  // Missing entries and stored empty texts both count as empty, because value() gives an empty
  // string for an unknown index.
  bool GetValueEmpty(qint32 i) const override { return Values.value(i).isEmpty(); }
  bool GetValueEmpty(const QString&) const override { return true; }
  qint32 GetRecordIndex_Intf() const override { return -1; }
  qint32 FindFieldIndex(const QString&) const override { return -1; }
  bool CompareRecordValues_Intf(const IVardokRecord*, qint32, qint32) const override {
    return false;
  }
};

// A model object that offers the table view over rows of texts.
class TFakeTable : public TV_Vardok, public IVardokTable {
  VARDOK_CLASS(TFakeTable, TV_Vardok)

 public:
  // Rows are held by pointer so that a record handed out earlier keeps its address when the vector
  // grows.
  std::vector<std::unique_ptr<TFakeRecord>> Rows;

  // One row per text, the text in field FieldNr.
  void Fill(qint32 FieldNr, const std::vector<const char*>& Texts) {
    // The argument 0 has no effect, as the append override ignores it. Rows therefore stand in the
    // order of Texts, and empty texts get a row too.
    for (const char* t : Texts) AppendRecord_Intf(0)->SetValue(FieldNr, QString::fromUtf8(t));
  }

  // The table keeps ownership. The returned pointer is valid until that row is deleted or the rows
  // are cleared.
  IVardokRecord* AppendRecord_Intf(qint32) override {
    Rows.push_back(std::make_unique<TFakeRecord>());
    return Rows.back().get();
  }
  // at() checks the range: a negative index turns into a very large size_t and throws
  // std::out_of_range like one past the end.
  IVardokRecord* GetRecord_Intf(qint32 i) const override { return Rows.at(size_t(i)).get(); }
  qint32 GetRecordCount() const override { return qint32(Rows.size()); }
  // The index must name an existing row, since erase does no range check of its own.
  void DeleteRecord(qint32 i) override { Rows.erase(Rows.begin() + i); }
  IVardokRecord* FindRecordByFieldValue(qint32, const QString&) const override { return nullptr; }
  void ClearRecords() override { Rows.clear(); }
  IVardokFieldDefs* GetFieldDefs_Intf() const override { return nullptr; }
};

// A model object without the table view.
class TPlainTarget : public TV_Vardok {
  // It derives from TV_Vardok but not from IVardokTable, so it can be set as a read target and yet
  // offers no rows to query.
  VARDOK_CLASS(TPlainTarget, TV_Vardok)
};

}  // namespace

VARDOK_IMPLEMENT_CLASS(TFakeTable, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TPlainTarget, TV_Vardok, 0)

// ---- Parameter rows ------------------------------------------------------------------------------

TEST(DataRecord, EmptyTextRemovesTheEntry) {
  TVDO_DF_DataRecord row(5);
  EXPECT_EQ(row.RecID, 5);
  row.SetStringValue(2, QStringLiteral("x"));
  ASSERT_TRUE(row.ColEntries.contains(2));
  // Storing an empty text is a removal, so the row holds entries only for fields that have a
  // value.
  row.SetStringValue(2, QString());
  EXPECT_FALSE(row.ColEntries.contains(2));
  // Reading a missing field gives an empty text and no error. The getter alone can't show the
  // removal, hence the contains() checks around it.
  EXPECT_EQ(row.GetStringValue(2), QString());
  EXPECT_TRUE(row.ColEntries.isEmpty());
}

// Values set in any order are walked in field order; a field set again keeps one entry.
TEST(DataRecord, EntriesAreKeptInFieldOrderWhateverTheOrderTheyWereSetIn) {
  TVDO_DF_DataRecord row;
  // The order mixes appending at the end (9, 12) with insertion at the front (1, 0) and between
  // entries (7, 3).
  for (qint32 field : {4, 9, 1, 7, 0, 12, 3})
    row.SetStringValue(field, QStringLiteral("v%1").arg(field));
  row.SetStringValue(7, QStringLiteral("again"));
  row.SetStringValue(9, QString());
  // Field 20 never had a value; clearing it must not leave an empty entry behind, and the key list
  // below proves that.
  row.SetStringValue(20, QString());
  QList<qint32> keys;
  for (auto it = row.ColEntries.cbegin(); it != row.ColEntries.cend(); ++it) keys.append(it.key());
  // Field 9 is gone because it was cleared, and 7 appears once although it was set twice.
  EXPECT_EQ(keys, (QList<qint32>{0, 1, 3, 4, 7, 12}));
  EXPECT_TRUE(row.ColEntries == (QMap<qint32, QString>{{0, QStringLiteral("v0")},
                                                       {1, QStringLiteral("v1")},
                                                       {3, QStringLiteral("v3")},
                                                       {4, QStringLiteral("v4")},
                                                       {7, QStringLiteral("again")},
                                                       {12, QStringLiteral("v12")}}));
  EXPECT_EQ(row.GetStringValue(7), QStringLiteral("again"));
  EXPECT_EQ(row.GetStringValue(5), QString());
  EXPECT_FALSE(row.ColEntries.contains(9));
  // Field 2 would lie between the entries 1 and 3. The search must answer with the end and not
  // with the next higher entry.
  EXPECT_EQ(row.ColEntries.constFind(2), row.ColEntries.cend());
  EXPECT_EQ(*row.ColEntries.constFind(12), QStringLiteral("v12"));
  // remove() returns the number of entries taken out, so the second call for the same field gives
  // 0.
  EXPECT_EQ(row.ColEntries.remove(12), 1);
  EXPECT_EQ(row.ColEntries.remove(12), 0);
  TVDO_DF_DataRecord copy;
  copy.Assign(row);
  EXPECT_TRUE(copy.ColEntries == row.ColEntries);
  // The copy must not share its entries with the source: after this change the two differ, and the
  // source still reads "v0".
  copy.SetStringValue(0, QStringLiteral("other"));
  EXPECT_FALSE(copy.ColEntries == row.ColEntries);
  EXPECT_EQ(row.GetStringValue(0), QStringLiteral("v0"));
}

// Rows wider than the first room of a row: entries appended in order and entries put between
// others keep the field order and their values through every growth of the row.
TEST(DataRecord, WideRowsKeepTheirOrderAsTheyGrow) {
  // The three orders load the row differently: always at the end, into gaps between entries, and
  // always at the front.
  std::vector<qint32> ascending, evensThenOdds, descending;
  for (qint32 f = 0; f < 40; ++f) ascending.push_back(f);
  for (qint32 f = 0; f < 40; f += 2) evensThenOdds.push_back(f);
  // Starting at 39 and stopping at 1 gives the 20 odd fields, which with the 20 even ones make 40.
  // Going downwards, each odd field after 39 lands between two existing even ones.
  for (qint32 f = 39; f > 0; f -= 2) evensThenOdds.push_back(f);
  for (qint32 f = 39; f >= 0; --f) descending.push_back(f);
  for (const auto& order : {ascending, evensThenOdds, descending}) {
    TVDO_DF_DataRecord row;
    QMap<qint32, QString> expected;
    for (const qint32 f : order) {
      row.SetStringValue(f, QStringLiteral("v%1").arg(f));
      expected.insert(f, QStringLiteral("v%1").arg(f));
      // Comparing after each single step, with an ASSERT, stops at the first field where the order
      // or a value is lost and names it.
      ASSERT_TRUE(row.ColEntries == expected) << "after field " << f;
    }
    // Setting an existing field again in a full row replaces its text, so the count must stay at
    // 40.
    row.SetStringValue(17, QStringLiteral("again"));
    EXPECT_EQ(row.GetStringValue(17), QStringLiteral("again"));
    EXPECT_EQ(row.ColEntries.size(), 40);
  }
}

TEST(DataRecord, IntegerValues) {
  TVDO_DF_DataRecord row;
  // Values are kept as text whatever their type; the typed setters and getters convert on the way
  // in and out.
  row.SetIntValue(0, -42);
  EXPECT_EQ(row.GetStringValue(0), QStringLiteral("-42"));
  EXPECT_EQ(row.GetIntValue(0), -42);
  row.SetStringValue(1, QStringLiteral("12abc"));
  // The whole text must be a number here: "12abc" gives 0 and not 12. Real values differ, as they
  // accept a leading number.
  EXPECT_EQ(row.GetIntValue(1), 0);
  EXPECT_EQ(row.GetIntValue(7), 0);  // no entry
}

TEST(DataRecord, RealValuesReadTheLeadingNumber) {
  struct Case {
    const char* Text;
    double Expected;
  } cases[] = {
      {"1.5", 1.5},    {"  2.25 ", 2.25}, {"", 0},      {"abc", 0},   {"-3e2", -300},
      {"1,5", 1},      {"7.", 7},         {".5", 0.5},  {"1e", 1},    {"+4.5x", 4.5},
      {"1e999", 0},    {"-", 0},          {".", 0},     {"12E-1", 1.2},
  };
  // Reading stops at the first character that can't continue the number: "1,5" gives 1 and "+4.5x"
  // gives 4.5. An exponent without digits is dropped, so "1e" is 1. A value too large for a
  // double, "1e999", gives 0 and not infinity.
  for (const Case& c : cases) {
    TVDO_DF_DataRecord row;
    row.SetStringValue(3, QString::fromUtf8(c.Text));
    EXPECT_DOUBLE_EQ(row.GetRealValue(3), c.Expected) << c.Text;
  }
}

TEST(DataRecord, DatesAndTimeStamps) {
  TVDO_DF_DataRecord row;
  const double date = StrParseDateDMY(QStringLiteral("07.03.2021"));
  row.SetDateValue(1, date);
  EXPECT_EQ(row.GetStringValue(1), QStringLiteral("07.03.2021"));
  EXPECT_DOUBLE_EQ(row.GetDateValue(1), date);

  // The date 0 removes the entry, so the parameter is bound as NULL later.
  row.SetDateValue(1, 0);
  EXPECT_FALSE(row.ColEntries.contains(1));
  EXPECT_DOUBLE_EQ(row.GetDateValue(1), 0);

  // A day that doesn't exist in the calendar reads as 0, the same result as a missing entry, and
  // raises no error.
  row.SetStringValue(2, QStringLiteral("31.02.2020"));
  EXPECT_DOUBLE_EQ(row.GetDateValue(2), 0);

  // The last group holds the milliseconds and is also set off by a colon; the text must come back
  // unchanged.
  const double stamp = StrParseDateTimeDMY(QStringLiteral("07.03.2021 13:45:10:250"));
  row.SetTimeStamp(4, stamp);
  EXPECT_EQ(row.GetStringValue(4), QStringLiteral("07.03.2021 13:45:10:250"));
  // The stamp has gone through text and back, so it is compared with a tolerance and not bit by
  // bit.
  EXPECT_NEAR(row.GetTimeStamp(4), stamp, 1e-9);
  row.SetTimeStamp(4, 0);
  EXPECT_FALSE(row.ColEntries.contains(4));
  EXPECT_DOUBLE_EQ(row.GetTimeStamp(4), 0);

  row.SetStringValue(5, QStringLiteral("no date"));
  // Unlike dates, an unreadable time stamp throws. Only a missing entry gives 0, as checked just
  // before.
  EXPECT_THROW(row.GetTimeStamp(5), EVardokError);
}

TEST(DataRecords, AssignMakesAnIndependentDeepCopy) {
  TVDO_DF_DataRecords source;
  auto a = std::make_unique<TVDO_DF_DataRecord>(17);
  a->SetStringValue(0, QStringLiteral("A"));
  a->SetStringValue(3, QStringLiteral("D"));
  source.Insert(std::move(a));
  // This row has no entries, so the copy must carry over the record number of an empty row as
  // well.
  source.Insert(std::make_unique<TVDO_DF_DataRecord>(18));

  TVDO_DF_DataRecords copy;
  copy.Insert(std::make_unique<TVDO_DF_DataRecord>(99));  // replaced by the copy
  copy.Assign(source);
  ASSERT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.At(0)->RecID, 17);
  EXPECT_EQ(copy.At(1)->RecID, 18);
  EXPECT_EQ(copy.At(0)->ColEntries, source.At(0)->ColEntries);
  // Equal contents at different addresses show that Assign creates new rows and doesn't share the
  // pointers.
  EXPECT_NE(copy.At(0), source.At(0));

  copy.At(0)->SetStringValue(0, QStringLiteral("changed"));
  copy.At(0)->RecID = 1;
  EXPECT_EQ(source.At(0)->GetStringValue(0), QStringLiteral("A"));
  EXPECT_EQ(source.At(0)->RecID, 17);
}

// ---- Field lists ------------------------------------------------------------------------------

TEST(TabDef, FindFieldIgnoresAsciiCaseOnly) {
  TVDO_DF_TabDef tab;
  tab.Insert(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("LOCID"), vardft_Text, 30, 3,
                                                ftString, 0));
  tab.Insert(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("PRJ_ID"), vardft_Text, 6, 1,
                                                ftString, 1));
  // This name differs from the entry before it only in case, so a lookup that ignores case finds
  // two candidates.
  tab.Insert(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("prj_id"), vardft_Int, 10, 0,
                                                ftInteger, 2));
  tab.Insert(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("ÄRA"), vardft_Text, 5, 0,
                                                ftString, 3));
  // The text matches entry 2 exactly, yet entry 1 is returned: position in the list decides, not
  // the closer match.
  EXPECT_EQ(tab.FindField(QStringLiteral("prj_id")), tab.At(1));  // the first of equal names
  EXPECT_EQ(tab.FindField(QStringLiteral("LocId")), tab.At(0));
  EXPECT_EQ(tab.FindField(QStringLiteral("ÄRA")), tab.At(3));
  // Only A to Z are folded, so the umlaut must match in its exact case.
  EXPECT_EQ(tab.FindField(QStringLiteral("äRA")), nullptr);
  // Names are not trimmed; a trailing blank makes a different name.
  EXPECT_EQ(tab.FindField(QStringLiteral("LOCID ")), nullptr);
}

TEST(TabDef, AssignAndAppendCopyAllSixValues) {
  TVDO_DF_TabDef source;
  source.Insert(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("NOTE"), vardft_Memo, 0, 2,
                                                   ftMemo, 4));
  source.Insert(std::make_unique<TVDO_DF_FldEntry>(QStringLiteral("DEPTH"), vardft_Double, 20,
                                                   1, ftFloat, 7));
  TVDO_DF_TabDef target;
  // This entry must vanish: Assign replaces the list, so the count afterwards is 2 and not 3.
  target.Insert(std::make_unique<TVDO_DF_FldEntry>());
  target.Assign(source);
  ASSERT_EQ(target.Count(), 2);
  for (qint32 i = 0; i < 2; ++i) {
    const TVDO_DF_FldEntry* s = source.At(i);
    const TVDO_DF_FldEntry* t = target.At(i);
    EXPECT_NE(s, t);
    EXPECT_EQ(t->FldName, s->FldName);
    EXPECT_EQ(t->FldType, s->FldType);
    EXPECT_EQ(t->FldLen, s->FldLen);
    EXPECT_EQ(t->FldOpt, s->FldOpt);
    EXPECT_EQ(t->FldBDETyp, s->FldBDETyp);
    EXPECT_EQ(t->PhysIndex, s->PhysIndex);
  }
  // Appending a list to itself copies the entries it had.
  target.AppendFrom(target);
  // The two entries present at the start are copied once, giving 4. A loop that followed the
  // growing list would not come to an end.
  ASSERT_EQ(target.Count(), 4);
  EXPECT_EQ(target.At(3)->FldName, QStringLiteral("DEPTH"));
}

TEST(TabDef, FullMemoIsAMemoOfLengthZero) {
  struct Case {
    TVardokFieldType Type;
    quint8 Len;
    bool Full;
  } cases[] = {{vardft_Memo, 0, true}, {vardft_Memo, 10, false}, {vardft_Text, 0, false}};
  for (const Case& c : cases) {
    TVDO_DF_FldEntry e(QStringLiteral("F"), c.Type, c.Len, 0, ftMemo, 0);
    // The casts make the message print numbers; a quint8 would be written to the stream as a
    // character.
    EXPECT_EQ(e.IsFullMemo(), c.Full) << int(c.Type) << " " << int(c.Len);
  }
}

// ---- Commands ------------------------------------------------------------------------------------

TEST(Commands, DefaultsAsCreated) {
  TVDO_DF_DDLCommand ddl;
  EXPECT_EQ(ddl.DDLAction, tddl_unknown);
  EXPECT_TRUE(ddl.TableName.isEmpty());
  EXPECT_EQ(ddl.TabDef.Count(), 0);
  EXPECT_EQ(ddl.TabDefExt.Count(), 0);
  EXPECT_TRUE(ddl.CombinationIndexDefs.isEmpty());
  EXPECT_FALSE(ddl.TabExists);
  EXPECT_FALSE(ddl.StrCheckOK);
  EXPECT_EQ(ddl.CommandOptions.Bits(), 16u);  // raise on failure

  TVDO_DF_ReadCommand2 read;
  EXPECT_EQ(read.RecIDField, 0);
  EXPECT_EQ(read.ReadColumns, 0);
  EXPECT_EQ(read.FTable, nullptr);
  EXPECT_TRUE(read.CommandOptions.IsEmpty());

  TVDO_DF_ExecuteCommand exec;
  EXPECT_TRUE(exec.SQLCmd.isEmpty());
  // The command's record list owns the new row, and the returned pointer serves only to fill it.
  TVDO_DF_DataRecord* row = exec.AppendRecord();
  EXPECT_EQ(row->RecID, 0);
  ASSERT_EQ(exec.DataRecords.Count(), 1);
  EXPECT_EQ(exec.DataRecords.At(0), row);
}

TEST(Commands, OptionBitsMatchTheStoredByte) {
  TCheckTableOptions check{ctopt_ExpandStructure, ctopt_AppendExtendedFields};
  // Each option is a single bit, and the sum fixes the positions: renumbering the enum values
  // would change the byte.
  EXPECT_EQ(check.Bits(), 1u + 64u);
  TReadTableContentOptions read{rtcoo_GetStructureOnly, rtcoo_DetectDateTimeFields};
  EXPECT_EQ(read.Bits(), 4u + 8u);
}

// ---- Queries over read targets -----------------------------------------------------------------

class ReadCommandSet : public ::testing::Test {
 protected:
  // Runs once before the first test of this suite. The message tables and the English setting are
  // needed because the tests compare complete message texts.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
    CurrentUILanguage = gstr_english;
  }

  // A set with one command per table, each reading into its own target.
  TFakeTable* AddTable(const std::vector<const char*>& Texts, qint32 FieldNr = 1) {
    Tables.push_back(TFakeTable::CreateRoot());
    Tables.back()->Fill(FieldNr, Texts);
    auto cmd = std::make_unique<TVDO_DF_ReadCommand2>();
    // The command gets a plain pointer, while Tables owns the object. Command and table have the
    // same index, because both lists grow together.
    cmd->FTable = Tables.back().get();
    Set.CommandSet.Insert(std::move(cmd));
    return Tables.back().get();
  }

  // Members are destroyed in reverse order, so the commands in Set go before the tables they point
  // to.
  std::vector<std::unique_ptr<TFakeTable>> Tables;
  TVDO_DF_ReadCommandSet2 Set;
};

TEST_F(ReadCommandSet, GetFieldValuesInRecordOrder) {
  // A first table with other contents shows that the command number really picks the target.
  AddTable({"x"});
  AddTable({"B", "", "A"});
  QStringList list{QStringLiteral("old")};
  // The arguments are command number and field number. The old list content is discarded, and
  // empty values stay in, so entry i belongs to record i.
  Set.GetFieldValues(1, 1, list);
  EXPECT_EQ(list, (QStringList{"B", "", "A"}));
  Set.GetFieldValues(1, 0, list);  // a field without values
  EXPECT_EQ(list, (QStringList{"", "", ""}));
}

TEST_F(ReadCommandSet, CheckUniqueEntriesIsCaseSensitive) {
  AddTable({"A", "a"});
  AddTable({"A", "a", "A"});
  AddTable({"", "x", ""});
  EXPECT_NO_THROW(Set.CheckUniqueEntries(0, 1, QStringLiteral("T"), QStringLiteral("F")));
  try {
    // The two names are used for the message text; the column itself is chosen by command and
    // field number.
    Set.CheckUniqueEntries(1, 1, QStringLiteral("VARDOK_SYS_X"), QStringLiteral("CODE"));
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 1904);
    EXPECT_EQ(e.Message(),
              QStringLiteral("The table VARDOK_SYS_X contains a double entry in the column CODE."));
  }
  // Two empty values are a double entry too.
  EXPECT_THROW(Set.CheckUniqueEntries(2, 1, QStringLiteral("T"), QStringLiteral("F")),
               EVardokError);
}

TEST_F(ReadCommandSet, TestRelationReportsTheFirstMissingValue) {
  struct Case {
    std::vector<const char*> First, Second;
    // 0 means both columns hold the same set of values, 1 that a value of the first is missing in
    // the second, 2 the reverse. The first direction is tested first: for B, A against C, B both A
    // and C lack a partner, and the result is 1 with "A". Repeated values don't matter.
    qint32 Result;
    const char* Entry;
  } cases[] = {
      {{"B", "A"}, {"C", "B"}, 1, "A"},
      {{"A", "B", "A"}, {"C", "B", "A"}, 2, "C"},
      {{"B", "A", "B"}, {"A", "B"}, 0, ""},
      {{"b"}, {"B"}, 1, "b"},
      {{}, {}, 0, ""},
  };
  for (const Case& c : cases) {
    // Targets and commands are cleared together, so the two tables added next are commands 0 and 1
    // again in each case.
    Tables.clear();
    Set.CommandSet.FreeAll();
    // The values sit in field 2 here and in field 0 of the second table, so mixed-up field numbers
    // would read only empty texts.
    AddTable(c.First, 2);
    AddTable(c.Second, 0);
    // The old text must be overwritten even when nothing is missing; the entry is then empty.
    QString entry = QStringLiteral("old");
    EXPECT_EQ(Set.TestRelation(0, 2, 1, 0, entry), c.Result);
    EXPECT_EQ(entry, QString::fromUtf8(c.Entry));
  }
}

TEST_F(ReadCommandSet, TargetsWithoutTheTableViewFail) {
  auto plain = TPlainTarget::CreateRoot();
  auto withPlain = std::make_unique<TVDO_DF_ReadCommand2>();
  withPlain->FTable = plain.get();
  Set.CommandSet.Insert(std::move(withPlain));
  Set.CommandSet.Insert(std::make_unique<TVDO_DF_ReadCommand2>());  // no target at all
  QStringList list;
  // A target of the wrong kind and a null target must end in the same error, so both run through
  // the same check.
  for (qint32 cmd : {0, 1}) {
    try {
      Set.GetFieldValues(cmd, 0, list);
      FAIL() << "no error for command " << cmd;
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("iError: {0886CB9C-5753-484B-B8D9-3081C0CB02D8}"));
    }
  }
  // With two commands, index 2 is past the end. That raises the range error of the list and not an
  // EVardokError, so a caller catching only the latter would miss it.
  EXPECT_THROW(Set.GetFieldValues(2, 0, list), std::out_of_range);
}
