// Well design versions, version tables of categories and copying between objects.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "data/objects/vardok_object.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"
#include "model/tables/table_data.h"
#include "object_fixture.h"

// Exercises TVClass_VardokObject through googletest: versions of well designs, version tables
// split out of a master table, and copying between objects by field name. The tests build their
// objects with New on the fixture's own definitions and fill the tables row by row. Version tables
// are derived data, so a test that changes the master rows calls TTABS_CreateTempTableSet again
// before it looks at them. PrintTo stands outside the anonymous namespace because googletest finds
// it by argument-dependent lookup in the namespace of QString; failed comparisons then show quoted
// text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class WellAndCopyTest : public ::testing::Test {
 protected:
  void SetUp() override { Defs = object_test::MakeDefinitions(); }

  std::unique_ptr<TVClass_VardokObject> New(const char* type) {
    auto o = TVClass_VardokObject::Empty_Create();
    o->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 17, Defs.get(), QString::fromLatin1(type));
    return o;
  }

  // Register rows of data sequences with the ids (named "S<id>").
  static TVClass_Table* RegisterSequences(TVClass_VardokObject* AObject, std::initializer_list<qint32> AIds) {
    // Field 2 takes the number by which DATASEQ_GetTable later finds a sequence, field 3 its name,
    // so 5 gives "5" and "S5". The register is returned so that a test can delete rows from it.
    TVClass_Table* reg = AObject->TABLES_TableNeeded(10);
    for (qint32 v : AIds) {
      TVClass_Record* r = reg->AppendObjectRecord();
      r->SetValue(2, QString::number(v));
      r->SetValue(3, QStringLiteral("S") + QString::number(v));
    }
    return reg;
  }

  // INTV is the number that identifies a version, INTCNT its place in display order, counted from
  // 0. Nothing here checks for duplicates, so callers pass distinct numbers.
  static void Version(TVClass_Table* reg, qint32 intv, qint32 cnt, const char* name) {
    TVClass_Record* r = reg->AppendObjectRecord();
    r->SetValue(QStringLiteral("INTV"), QString::number(intv));
    r->SetValue(QStringLiteral("INTCNT"), QString::number(cnt));
    r->SetValue(QStringLiteral("INTVNAME"), QString::fromLatin1(name));
  }

  // Owns the definitions that New hands to objects as a raw pointer. The objects are locals of the
  // test bodies and so are destroyed before this member.
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
};

TEST_F(WellAndCopyTest, WellVersionsAreCopiedAndDeletedInDisplayOrder) {
  auto b = New("BOR");
  EXPECT_FALSE(b->WELL_HasVersions());
  EXPECT_EQ(b->WELL_GetFILTabType(), 8);
  EXPECT_EQ(b->WELL_GetVersionByName(QString()), -1);

  auto w = New("WEL");
  ASSERT_TRUE(w->WELL_HasVersions());
  EXPECT_EQ(w->WELL_GetFILTabType(), 31);
  EXPECT_TRUE(w->WELL_HasDesignTables(false));
  TVClass_Table* reg = w->TABLES_TableNeeded(26);
  Version(reg, 1, 0, "first");
  Version(reg, 2, 1, "second");
  // With versions present, an empty or unknown name yields 1, here also the INTV of the version at
  // INTCNT 0. The object without versions above yields -1 instead.
  for (const char* n : {"", "nope"}) EXPECT_EQ(w->WELL_GetVersionByName(QString::fromLatin1(n)), 1) << n;
  EXPECT_EQ(w->WELL_GetVersionByName(QStringLiteral("second")), 2);
  TVClass_Table* pipes = w->TABLES_TableNeeded(29);
  TVClass_Record* pipe = pipes->AppendObjectRecord();
  pipe->SetValue(QStringLiteral("INTV"), QStringLiteral("1"));
  // The id is filled in so that the empty INVID of the copied row can only come from the copying.
  pipe->SetValue(QStringLiteral("INVID"), QStringLiteral("AB12CD0017ROH001"));
  TVClass_Table* filters = w->TABLES_TableNeeded(31);
  filters->AppendObjectRecord()->SetValue(QStringLiteral("INTV"), QStringLiteral("1"));

  // The copy gets the number after the highest INTV, 2 + 1 = 3, and the next display place, INTCNT
  // 2 after 0 and 1. It keeps the name, so two versions are now called "first".
  EXPECT_EQ(w->WELL_CopyVersion(1), 3);
  EXPECT_EQ(reg->GetRecordCount(), 3);
  EXPECT_EQ(reg->GetRecord(2)->GetValue(QStringLiteral("INTCNT")), QStringLiteral("2"));
  EXPECT_EQ(reg->GetRecord(2)->GetValue(QStringLiteral("INTVNAME")), QStringLiteral("first"));
  ASSERT_EQ(pipes->GetRecordCount(), 2);
  EXPECT_EQ(pipes->GetRecord(1)->GetValue(QStringLiteral("INTV")), QStringLiteral("3"));
  EXPECT_EQ(pipes->GetRecord(1)->GetValue(QStringLiteral("INVID")), QString());  // new point later
  EXPECT_EQ(filters->GetRecordCount(), 1);                                       // filters are not copied
  // No version 9 is registered, so there is nothing to copy and the result is -1.
  EXPECT_EQ(w->WELL_CopyVersion(9), -1);

  EXPECT_EQ(w->WELL_DeleteVersion(1), 0);  // the first in display order stays
  EXPECT_EQ(reg->GetRecordCount(), 3);
  // Removing version 2 closes the gap in display order: version 3 moves from INTCNT 2 to 1. Its
  // INTV stays 3, so the pipe row copied under that number still belongs to it.
  EXPECT_EQ(w->WELL_DeleteVersion(2), 1);
  ASSERT_EQ(reg->GetRecordCount(), 2);
  EXPECT_EQ(reg->GetRecord(1)->GetValue(QStringLiteral("INTV")), QStringLiteral("3"));
  EXPECT_EQ(reg->GetRecord(1)->GetValue(QStringLiteral("INTCNT")), QStringLiteral("1"));

  struct Case {
    const char* own;
    const char* source;
    bool can;
  };
  // The lower-case "wel" shows that the type comparison ignores case.
  for (const Case& c : {Case{"WEL", "wel", true}, Case{"BOR", "WEL", false}}) {
    auto o = New(c.own);
    EXPECT_EQ(o->WELL_CanAssignData(QString::fromLatin1(c.source)), c.can) << c.own << "/" << c.source;
  }
}

TEST_F(WellAndCopyTest, VersionTablesFollowTheMasterTable) {
  auto b = New("BOR");
  TVClass_Table* reg = RegisterSequences(b.get(), {2, 5});
  // The new number follows the highest one in use, 5 + 1 = 6; the gaps at 1, 3 and 4 are not
  // filled.
  EXPECT_EQ(b->CATTABS_GetNewVersionNumber(CatT_DataSequence), 6);
  TVClass_Table* values = b->TABLES_TableNeeded(11);
  for (const char* v : {"2", "5", ""}) {
    TVClass_Record* r = values->AppendObjectRecord();
    r->SetValue(2, QString::fromLatin1(v));
    r->SetValue(3, QStringLiteral("1"));
  }
  b->TTABS_CreateTempTableSet(CatT_DataSequence);
  EXPECT_EQ(b->DATASEQ_GetTable(2)->GetRecordCount(), 1);
  EXPECT_EQ(b->DATASEQ_GetTable(5)->GetRecordCount(), 1);
  // A row with an empty version key belongs to version 1, which the register lacks.
  EXPECT_EQ(b->DATASEQ_GetTable(1), nullptr);
  // A version that disappears from the register is emptied, not removed.
  reg->DeleteRecord(1);
  // The deleted row at index 1 was sequence 5. Its value row is still in the value table, so the
  // empty version table below follows from the register alone.
  b->TTABS_CreateTempTableSet(CatT_DataSequence);
  ASSERT_NE(b->DATASEQ_GetTable(5), nullptr);
  EXPECT_EQ(b->DATASEQ_GetTable(5)->GetRecordCount(), 0);
  // Values not loaded: a register row never counts as empty.
  b->DataSeqDataLoaded = false;
  EXPECT_FALSE(b->CATTABS_DetailTabEmpty(10, reg->GetRecord(0)));
  b->DataSeqDataLoaded = true;
  // Now the values do count: row 0 is sequence 2, which has a value row, so the answer is again
  // false but for a different reason.
  EXPECT_FALSE(b->CATTABS_DetailTabEmpty(10, reg->GetRecord(0)));
  // A detail view over a category without version tables yields nothing.
  qint32 n = 0;
  for (TVClass_Table* t : b->CATTABS_CategorieTables(CatT_SaveWellDesign)) n += t ? 1 : 0;
  EXPECT_EQ(n, 0);
}

// An object type with a piezometer pipe table gives every object its nine version tables,
// pipe rows or not: each a copy of the pipe structure under its version, with the
// version's rows, and there when asked for, from any thread.
TEST_F(WellAndCopyTest, PiezometerVersionTablesAreThereWhenAskedFor) {
  // The definitions are extended before any object is created, so all objects below know the pipe
  // table. The change stays in this test, since googletest builds a new fixture for each one.
  object_test::AddStructure(Defs.get(), "BORTOUR", "ASBRTOUR", 6, 0, "BOR");
  Defs->FindObjectType(QStringLiteral("BOR"))->CoreTableNames()->AddString(QStringLiteral("BORTOUR"));
  // ARows needs nine entries, one per version, because it is indexed from 0 to 8 without a check.
  // A failed ASSERT leaves only this lambda, not the test.
  auto expectVersions = [](const TVClass_VardokObject& AObject, std::initializer_list<qint32> ARows) {
    const TVClass_Tables* set = AObject.CategorieTables(CatT_Piezometer);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->Count(), 9);
    const TVClass_TableStructure* pipes = AObject.TABLES_FindDataStructure(6, false);
    for (qint32 v = 1; v <= 9; ++v) {
      const TVClass_Table* t = set->Table(v - 1);
      EXPECT_EQ(t->TableDescriptor(), TVClass_VardokObject::CATTABS_GetTableDescriptor(CatT_Piezometer, v));
      // The structure is a separate instance, yet the field count and the index of ELBEG must
      // match the pipe table.
      EXPECT_NE(t->GetTableStructure(), pipes);
      EXPECT_EQ(t->FieldDefs()->Count(), pipes->FieldDefs()->Count());
      EXPECT_EQ(t->FindFieldIndex(QStringLiteral("ELBEG")), pipes->FindFieldIndex(QStringLiteral("ELBEG")));
      EXPECT_EQ(t->GetRecordCount(), ARows.begin()[v - 1]) << "version " << v;
    }
  };
  auto quiet = New("BOR");
  // Atomic because four threads increment it. The threads only count, and the check follows after
  // the joins.
  std::atomic<qint32> nine{0};
  std::vector<std::thread> readers;
  for (qint32 i = 0; i < 4; ++i)
    readers.emplace_back([&] {
      // No call has prepared the tables of this object, so the first request comes from these
      // threads, possibly at the same time. A thread that met a missing or partly filled set would
      // leave the count below 4.
      const TVClass_Tables* set = quiet->CategorieTables(CatT_Piezometer);
      if (set && set->Count() == 9) ++nine;
    });
  for (std::thread& r : readers) r.join();
  EXPECT_EQ(nine.load(), 4);
  expectVersions(*quiet, {0, 0, 0, 0, 0, 0, 0, 0, 0});

  // Pipes of versions 2 and 5, before the tables were asked for and after.
  for (const bool askedBefore : {false, true}) {
    auto piped = New("BOR");
    // Asking first creates the nine empty tables, so the later call has to fill existing tables
    // rather than new ones.
    if (askedBefore) expectVersions(*piped, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    TVClass_Table* pipes = piped->TABLES_TableNeeded(6);
    for (const char* v : {"2", "5", "5"}) {
      TVClass_Record* r = pipes->AppendObjectRecord();
      // TOURID carries the version: "2", "5", "5" give one row at position 1 of the expected list
      // and two at position 4.
      r->SetValue(QStringLiteral("TOURID"), QString::fromLatin1(v));
      r->SetValue(QStringLiteral("ELBEG"), QStringLiteral("1.5"));
    }
    piped->TTABS_CreateTempTableSet(CatT_Piezometer);
    expectVersions(*piped, {0, 1, 0, 0, 2, 0, 0, 0, 0});
  }
}

// The rows of two sequences lie interleaved in the value table: each version table
// takes copies of its own rows, in table order, with their values, record ids and
// states, and a later change of a copy leaves the value table alone.
TEST_F(WellAndCopyTest, VersionTablesCopyTheirRowsWithIdsAndStates) {
  auto b = New("BOR");
  RegisterSequences(b.get(), {2, 5});
  struct Row {
    const char* sequence;
    const char* depth;
    qint32 id;
    TRecordState state;
  };
  const Row rows[] = {{"2", "1.0", 11, trst_read},  {"2", "2.0", 12, trst_update}, {"5", "1.0", 13, trst_new},
                      {"5", "1.5", 14, trst_read},  {"2", "3.0", 15, trst_delete}, {"5", "2.5", 16, trst_update}};
  // Works on the table data because AppendRecord there accepts a chosen record id, which the
  // comparison below needs.
  TVClass_TableData* values = b->TABLES_TableNeeded(11)->GetTableData();
  for (const Row& row : rows) {
    TVClass_Record* r = values->AppendRecord(row.id, false);
    r->SetValue(2, QString::fromLatin1(row.sequence));
    r->SetValue(3, QString::fromLatin1(row.depth));
    // Set after the values, so that the expected state does not depend on what SetValue does to
    // it.
    r->SetRecordState(row.state);
  }
  b->TTABS_CreateTempTableSet(CatT_DataSequence);
  for (qint32 version : {2, 5}) {
    const TVClass_Table* t = b->DATASEQ_GetTable(version);
    ASSERT_NE(t, nullptr) << version;
    // Keeps table order: version 2 expects the ids 11, 12, 15 and version 5 expects 13, 14, 16.
    // The row marked trst_delete is copied like the others.
    std::vector<const Row*> expected;
    for (const Row& row : rows)
      if (QString::fromLatin1(row.sequence).toInt() == version) expected.push_back(&row);
    ASSERT_EQ(t->GetRecordCount(), qint32(expected.size())) << version;
    for (qint32 i = 0; i < t->GetRecordCount(); ++i) {
      const TVClass_Record* copy = t->GetRecord(i);
      EXPECT_EQ(copy->RecordID, expected[size_t(i)]->id) << version << "/" << i;
      EXPECT_EQ(copy->GetRecordState(), expected[size_t(i)]->state) << version << "/" << i;
      EXPECT_EQ(copy->GetValue(3), QString::fromLatin1(expected[size_t(i)]->depth)) << version << "/" << i;
      EXPECT_TRUE(t->GetTableData()->RecordIDs_RecordIdInList(copy->RecordID)) << version << "/" << i;
    }
  }
  // Row 0 of version 5 is the copy of id 13, which lies at index 2 of the value table with depth
  // "1.0".
  b->DATASEQ_GetTable(5)->GetRecord(0)->SetValue(3, QStringLiteral("9.0"));
  EXPECT_EQ(values->Record(2)->GetValue(3), QStringLiteral("1.0"));
}

TEST_F(WellAndCopyTest, CopyingByFieldNameAndReplacingCodes) {
  auto source = New("BOR");
  auto dest = New("BOR");
  TVClass_Table* s = source->TABLES_TableNeeded(9);
  TVClass_Record* r = s->AppendObjectRecord();
  r->SetValue(QStringLiteral("INVZBEG"), QStringLiteral("2.5"));
  r->SetValue(QStringLiteral("SMPKIND"), QStringLiteral("K1"));
  r->SetValue(QStringLiteral("INVNAME"), QStringLiteral("P1"));
  s->GetTableData()->AppendRecord(7, true);  // no values: not copied
  // A text of 10 fits a text of 20; a renamed field that the destination lacks is dropped.
  const QStringList changes = {QStringLiteral("SMPKIND|INVNAME"), QStringLiteral("INVNAME|NOFIELD")};
  // Each entry reads "source field|destination field". SMPKIND "K1" therefore lands in INVNAME,
  // the source's own INVNAME "P1" has no target and is lost, and SMPKIND stays empty. INVZBEG is
  // not listed and keeps its name.
  dest->TABLES_AssignDataByFieldName(source.get(), QStringLiteral("BORSAMPL"), QStringLiteral("BORSAMPL"), &changes);
  TVClass_Table* d = dest->TABLES_FindTableByType(9);
  ASSERT_EQ(d->GetRecordCount(), 1);
  EXPECT_EQ(d->GetRecord(0)->RecordID, r->RecordID);
  EXPECT_EQ(d->GetRecord(0)->GetValue(QStringLiteral("INVZBEG")), QStringLiteral("2.5"));
  EXPECT_EQ(d->GetRecord(0)->GetValue(QStringLiteral("INVNAME")), QStringLiteral("K1"));
  EXPECT_EQ(d->GetRecord(0)->GetValue(QStringLiteral("SMPKIND")), QString());
  EXPECT_TRUE(d->GetTableData()->WasUpdateC);

  source->GENDATA_SetLongName(QStringLiteral("Copied"));
  // The long name is copied and remains in the source, whereas the source's sample table is empty
  // afterwards.
  dest->TABLES_AssignMapObjectType(source.get(), true);
  EXPECT_EQ(dest->GENDATA_GetLongName(), QStringLiteral("Copied"));
  EXPECT_EQ(source->GENDATA_GetLongName(), QStringLiteral("Copied"));
  EXPECT_EQ(source->TABLES_GetRecordCount(9), 0);

  QString out;
  // Only the first of the two codes changes, "S S" to "T S". The result arrives in out, and the
  // return value is true.
  EXPECT_TRUE(dest->TABLES_ReplaceCodes(d->GetTableStructure(), d->FindFieldIndex(QStringLiteral("SMPKIND")),
                                        QStringLiteral("S S"), QStringLiteral("S"), QStringLiteral("T"), out));
  EXPECT_EQ(out, QStringLiteral("T S"));
  // An empty text has no code to replace, so the call returns false.
  EXPECT_FALSE(dest->TABLES_ReplaceCodes(d->GetTableStructure(), 3, QString(), QStringLiteral("S"), QStringLiteral("T"), out));
}

}  // namespace
