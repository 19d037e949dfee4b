// Tables and their rows: change tracking against the loaded record ids, row
// selections, default values, free ids, key searches, copies by structure, the
// structure borrowed from a stored object, and the progress token.

#include <gtest/gtest.h>

#include <QDate>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/collections.h"
#include "core/system_helpers.h"
#include "core/vardok_error.h"
#include "model/database/command_model.h"
#include "model/database/progress_action.h"
#include "framework/persistent/item_blocks.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/field_defs.h"
#include "model/tables/system_structures.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "model/tables/vardok_object_intf.h"
#include "record_test_support.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

std::unique_ptr<TVClass_Table> MakeTable(std::initializer_list<const char*> fields, quint16 type = 1) {
  auto t = TVClass_Table::CreateRoot();
  t->GetTableStructure()->Description()->SetTab_Desc(S("LOCX"));
  t->GetTableStructure()->Description()->SetTab_Type(type);
  for (const char* f : fields) t->FieldDefs()->AddField(S(f), S("C"), 40, 0);
  return t;
}

// Rows with the given record ids, loaded: ids recorded, states reset.
void Load(TVClass_Table& t, std::initializer_list<qint32> ids) {
  for (qint32 id : ids) t.AppendRecord()->RecordID = id;
  t.GetTableData()->RecordIDs_Create();
  t.GetTableData()->ResetUpdateFlags();
}

std::vector<qint32> Ids(const TVClass_Table& t) {
  std::vector<qint32> out;
  for (qint32 i = 0; i < t.GetRecordCount(); ++i) out.push_back(t.GetRecord(i)->RecordID);
  return out;
}

// A stored object that lends its tables the structure of their descriptor.
class TTestObject : public TV_Vardok, public IVardokObject {
  VARDOK_CLASS(TTestObject, TV_Vardok)

 public:
  std::unique_ptr<TVClass_TableStructure> Structure;
  TVClass_TableStructure* GetDataTableStructure(const QString& ADescriptor) const override {
    return Structure && Structure->StructureDescriptor() == ADescriptor ? Structure.get() : nullptr;
  }
};

}  // namespace

VARDOK_IMPLEMENT_CLASS(TTestObject, TV_Vardok, 0)

TEST(TableData, ResettingTheFlagsMakesEveryRowARead) {
  auto t = TVClass_Table::CreateRoot();
  for (TRecordState state : {trst_read, trst_update, trst_new, trst_delete, trst_read})
    t->GetTableData()->AppendRecord(0, false)->SetRecordState(state);
  t->GetTableData()->ResetUpdateFlags();
  for (qint32 i = 0; i < t->GetRecordCount(); ++i) EXPECT_EQ(t->GetRecord(i)->GetRecordState(), trst_read) << i;
}

// Resetting a table's change state after a load or a save: the ids of the rows are
// recorded sorted and every row becomes a read row; ids loaded twice renumber the rows,
// which then count as new, except in a sequence table whose rows come from blobs.
TEST(TableData, ResettingTheStateRecordsTheIdsAndReadsEveryRow) {
  struct TCase {
    quint16 Type;
    bool Blobs;
    std::vector<qint32> Ids;
    std::vector<qint32> IdsAfter;
    std::vector<qint32> Recorded;
    bool Duplicates;
  };
  for (const TCase& c : {TCase{1, false, {5, 2, 9}, {5, 2, 9}, {2, 5, 9}, false},
                         TCase{1, false, {4, 4, 1}, {1, 2, 3}, {}, true},
                         TCase{11, true, {2, 2}, {1, 2}, {}, false},
                         TCase{11, false, {2, 2}, {1, 2}, {}, true}}) {
    auto t = MakeTable({"LOCID", "RECID", "A"}, c.Type);
    const TRecordState states[] = {trst_update, trst_read, trst_new, trst_delete};
    for (size_t i = 0; i < c.Ids.size(); ++i) t->GetTableData()->AppendRecord(c.Ids[i], false)->SetRecordState(states[i % 4]);
    t->STATE_ResetUpdateFlags(false, c.Blobs);
    const TVClass_TableData* d = t->GetTableData();
    EXPECT_EQ(Ids(*t), c.IdsAfter) << c.Type;
    EXPECT_EQ(std::vector<qint32>(d->RecordIDs.begin(), d->RecordIDs.end()), c.Recorded) << c.Type;
    EXPECT_EQ(d->DuplRecIDsLoaded, c.Duplicates) << c.Type;
    for (qint32 i = 0; i < t->GetRecordCount(); ++i) EXPECT_EQ(t->GetRecord(i)->GetRecordState(), trst_read) << i;
    EXPECT_FALSE(d->RecordIDs_HasDelUpdIns()) << c.Type;
  }
}

namespace {
QByteArray Streamed(TV_Vardok& AObject) {
  TVardokStream stream;
  AObject.SaveVardokClassToStream(stream);
  return stream.Data();
}
}  // namespace

// A table's new rows are made without the general create sequence: they must be what
// that sequence makes (the same items, the same stored form, a working state), and a
// table rebuilt from its stored form still gets its rows from the stored nodes.
TEST(TableData, AppendedRowsAreWhatTheGeneralCreateMakes) {
  auto t = MakeTable({"LOCID", "RECID", "A"});
  TVClass_TableData* d = t->GetTableData();
  TVClass_Record* made = d->AppendRecord();
  auto* general = static_cast<TVClass_Record*>(d->AddClassToCollection(TVClass_Record::StaticClass()));
  ASSERT_EQ(d->Count(), 2);
  EXPECT_EQ(made->ParentVardok, d);
  EXPECT_EQ(made->GetRecordIndex(), 0);
  EXPECT_EQ(general->GetRecordIndex(), 1);
  EXPECT_EQ(made->SortID, 1);
  EXPECT_EQ(general->SortID, 2);
  ASSERT_EQ(made->Count(), general->Count());
  for (qint32 i = 0; i < made->Count(); ++i) {
    const TV_Object* a = made->At(i);
    const TV_Object* b = general->At(i);
    EXPECT_EQ(a->Ident(), b->Ident()) << i;
    ASSERT_EQ(a->IsProperty(), b->IsProperty()) << i;
    if (a->IsProperty()) {
      EXPECT_EQ(static_cast<const TV_Property*>(a)->ClassType(), static_cast<const TV_Property*>(b)->ClassType()) << i; }
  }
  EXPECT_EQ(made->GetRecordState(), trst_read);
  EXPECT_EQ(made->LoadedVardok(), nullptr);
  EXPECT_EQ(made->GetFieldDefs(), general->GetFieldDefs());
  general->SortID = made->SortID;
  EXPECT_EQ(Streamed(*made), Streamed(*general));

  made->SetValue(2, QStringLiteral("sand"));
  made->SetRecordState(trst_update);
  made->RecordID = 7;
  EXPECT_EQ(made->GetValue(QStringLiteral("A")), QStringLiteral("sand"));
  EXPECT_EQ(made->GetRecordState(), trst_update);

  // Stored and rebuilt: the rows come back with their values, states and ids.
  TVardokStream stream;
  t->SaveVardokClassToStream(stream);
  stream.SetPosition(0);
  auto back = MakeTable({"LOCID", "RECID", "A"});
  back->LoadVardokClassFromStream(stream);
  ASSERT_EQ(back->GetRecordCount(), 2);
  EXPECT_EQ(back->GetRecord(0)->GetValue(2), QStringLiteral("sand"));
  EXPECT_EQ(back->GetRecord(0)->GetRecordState(), trst_update);
  EXPECT_EQ(back->GetRecord(0)->ParentVardok, back->GetTableData());
  // New rows of the rebuilt table are made the short way again.
  TVClass_Record* after = back->GetTableData()->AppendRecord();
  EXPECT_EQ(after->SortID, 3);
  EXPECT_EQ(after->GetRecordState(), trst_read);
  EXPECT_EQ(back->GetRecordCount(), 3);
}

// Untouched, copied, stored or read from several threads at once, a new row is the row
// the general create makes, with one state property.
TEST(TableData, AppendedRowsKeepOneStateProperty) {
  auto general = MakeTable({"LOCID", "RECID", "A"});
  auto quick = MakeTable({"LOCID", "RECID", "A"});
  for (int i = 0; i < 3; ++i) {
    general->GetTableData()->AddClassToCollection(TVClass_Record::StaticClass());
    TVClass_Record* r = quick->GetTableData()->AppendRecord();
    r->SetRecordState(trst_read);
    r->SetValue(2, QStringLiteral("clay"));
    static_cast<TVClass_Record*>(general->GetTableData()->At(i))->SetValue(2, QStringLiteral("clay"));
  }
  // Stored untouched, the rows give the same stream.
  EXPECT_EQ(Streamed(*quick), Streamed(*general));

  // A copy of an untouched row has the state and the one property too.
  TVClass_Record* fresh = quick->GetTableData()->AppendRecord();
  TVClass_Record* copy = quick->GetTableData()->AppendRecord();
  copy->AssignClass(fresh);
  EXPECT_EQ(copy->GetRecordState(), trst_read);
  fresh->SetRecordState(trst_delete);
  copy->AssignClass(fresh);
  EXPECT_EQ(copy->GetRecordState(), trst_delete);
  ASSERT_EQ(copy->Count(), 1);
  EXPECT_EQ(copy->At(0)->Ident(), 2);

  // Read from several threads at once, every thread finds the same single property.
  std::vector<TVClass_Record*> rows;
  for (int i = 0; i < 200; ++i) rows.push_back(quick->GetTableData()->AppendRecord());
  std::vector<std::vector<const TV_Object*>> seen(4);
  {
    std::vector<std::thread> threads;
    for (auto& s : seen)
      threads.emplace_back([&rows, &s] {
        for (const TVClass_Record* r : rows) s.push_back(r->GetObject(2));
      });
    for (std::thread& t : threads) t.join();
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i]->Count(), 1) << i;
    for (const auto& s : seen) EXPECT_EQ(s[i], rows[i]->At(0)) << i;
    EXPECT_EQ(rows[i]->GetRecordState(), trst_read) << i;
  }
}

// The rows after a large table's first few share blocks, yet each lives, changes and
// goes on its own: taken out of its table it outlives it, the table freed on another
// thread; stored, the rows give the stream of generally created ones; and the blocks a
// freed table leaves serve the next table's rows.
TEST(TableData, RowsOfALargeTableShareBlocksYetLiveOnTheirOwn) {
  using vardok_items::KeptBulkBlocks;
  constexpr int kRows = 3000;
  auto fill = [](TVClass_Table& ATable) {
    for (int i = 0; i < kRows; ++i) ATable.GetTableData()->AppendRecord()->SetValueInt(2, i);
  };
  auto first = MakeTable({"LOCID", "RECID", "A"});
  fill(*first);
  auto general = MakeTable({"LOCID", "RECID", "A"});
  for (int i = 0; i < kRows; ++i)
    static_cast<TVClass_Record*>(general->GetTableData()->AddClassToCollection(TVClass_Record::StaticClass()))
        ->SetValueInt(2, i);
  EXPECT_EQ(Streamed(*first), Streamed(*general));

  TVClass_TableData* data = first->GetTableData();
  std::unique_ptr<TV_Object> taken(data->Record(2500));
  data->AtDelete(2500);
  auto* row = static_cast<TVClass_Record*>(taken.get());
  row->SetRecordState(trst_update);
  row->SetValue(2, QStringLiteral("taken"));
  std::thread([&] { first.reset(); }).join();
  EXPECT_EQ(row->GetValue(2), QStringLiteral("taken"));
  EXPECT_EQ(row->GetRecordState(), trst_update);
  const size_t left = KeptBulkBlocks();
  EXPECT_GT(left, 0u);

  auto second = MakeTable({"LOCID", "RECID", "A"});
  fill(*second);
  EXPECT_LT(KeptBulkBlocks(), left);
  for (int i = 0; i < kRows; i += 97) EXPECT_EQ(second->GetRecord(i)->GetValueInt(2), i) << i;
  taken.reset();
  EXPECT_EQ(Streamed(*second), Streamed(*general));
}

// The data item is found by its declaration; an object of another class under its
// number is no data.
TEST(Table, DataOnlyOfTheDataClass) {
  auto t = TVClass_Table::CreateRoot();
  ASSERT_NE(t->GetTableData(), nullptr);
  EXPECT_EQ(t->GetTableData(), t->GetObject(2));
  t->SetObject(2, TV_Vardok::Create(TV_Vardok::StaticClass()));
  EXPECT_EQ(t->GetTableData(), nullptr);
}

// Rows read by position, by a field's values and by record id: a position off the
// table gives no row and an empty text.
TEST(Table, RowsReadByPositionFieldAndId) {
  auto t = MakeTable({"LOCID", "RECID", "A"});
  for (const char* a : {"x", "", "y"}) t->AppendObjectRecord()->SetValue(2, S(a));
  EXPECT_EQ(t->GetRecordCountByField(S("A")), 2);
  EXPECT_FALSE(t->IsEmptyColumn(2));
  EXPECT_TRUE(t->IsEmptyColumn(0));
  const struct {
    qint32 Index;
    const char* Value;
    bool Found;
  } cases[] = {{0, "x", true}, {1, "", true}, {2, "y", true}, {3, "", false}, {-1, "", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(t->GetRecordFieldData(c.Index, 2), S(c.Value)) << c.Index;
    EXPECT_EQ(t->FindRecord(c.Index) != nullptr, c.Found) << c.Index;
  }
  for (qint32 i = 0; i < t->GetRecordCount(); ++i)
    EXPECT_EQ(t->FindRecordByRecordID(t->GetRecord(i)->RecordID), t->GetRecord(i)) << i;
  EXPECT_EQ(t->FindRecordByRecordID(-77), nullptr);
}

TEST(TableData, DuplicateLoadedIdsRenumberAndCountAsNew) {
  auto t = MakeTable({"LOCID", "RECID", "A"});
  Load(*t, {3, 3, 5});
  TVClass_TableData* d = t->GetTableData();
  EXPECT_TRUE(d->DuplRecIDsLoaded);
  EXPECT_EQ(Ids(*t), (std::vector<qint32>{1, 2, 3}));
  EXPECT_TRUE(d->RecordIDs.isEmpty());
  t->GetRecord(1)->SetRecordState(trst_update);
  EXPECT_TRUE(d->RecordIDs_RecordWasInserted(t->GetRecord(1)));
  EXPECT_FALSE(d->RecordIDs_HasDeletedRecords());
}

TEST(TableData, DeletedRowReplacedByANewRowIsOneUpdate) {
  auto t = MakeTable({"LOCID", "RECID", "A"});
  Load(*t, {1, 2, 3});
  TVClass_TableData* d = t->GetTableData();
  EXPECT_FALSE(d->RecordIDs_HasDelUpdIns());
  t->DeleteRecord(1);
  EXPECT_TRUE(d->RecordIDs_HasDeletedRecords());
  TVClass_Record* added = t->AppendObjectRecord();
  EXPECT_EQ(added->RecordID, 2);  // the first free id
  EXPECT_FALSE(d->RecordIDs_HasDeletedRecords());
  EXPECT_TRUE(d->RecordIDs_HasUpdatedRecords());
  EXPECT_FALSE(d->RecordIDs_HasInsertedRecords());
  qint32 updates = 0;
  for (qint32 i = 0; i < t->GetRecordCount(); ++i) updates += d->RecordIDs_RecordWasUpdated(t->GetRecord(i));
  EXPECT_EQ(updates, 1);
  d->RecordIDs_SetAllRecordsAsNewInserted();
  EXPECT_TRUE(d->RecordIDs_HasInsertedRecords());
  EXPECT_FALSE(d->RecordIDs_HasUpdatedRecords());
}

// The first free record id is kept in an index beside the rows; every way the rows
// or their ids change must show in the next id handed out.
TEST(TableData, FreeRecordIdFollowsEveryChangeOfTheRows) {
  auto t = MakeTable({"LOCID", "RECID", "A"});
  Load(*t, {1, 2, 3});
  TVClass_TableData* d = t->GetTableData();
  EXPECT_EQ(t->AppendObjectRecord()->RecordID, 4);
  t->DeleteRecord(1);  // id 2
  EXPECT_TRUE(d->RecordIDs_HasDeletedRecords());
  EXPECT_FALSE(d->RecordIDs_RecordExists(2));
  EXPECT_EQ(t->AppendObjectRecord()->RecordID, 2);
  EXPECT_TRUE(d->RecordIDs_RecordExists(2));
  t->GetRecord(0)->RecordID = 9;  // set in place: id 1 is free again
  EXPECT_FALSE(d->RecordIDs_RecordExists(1));
  EXPECT_EQ(t->InsertObjectRecord(0)->RecordID, 1);
  EXPECT_EQ(t->GetRecord(0)->RecordID, 1);
  t->AppendRecord()->RecordID = 5;  // a plain row with its own id
  EXPECT_EQ(t->AppendObjectRecord()->RecordID, 6);
  d->MoveItem(0, d->RecordCount() - 1);  // order does not matter
  EXPECT_EQ(t->AppendObjectRecord()->RecordID, 7);
  d->AtFree(1);  // a row freed through the collection, not DeleteRecord (id 3)
  EXPECT_EQ(t->AppendObjectRecord()->RecordID, 3);
  t->ClearRecords();
  EXPECT_EQ(t->AppendObjectRecord()->RecordID, 1);
  // A negative id: the search over the sorted ids as it always was.
  auto n = MakeTable({"LOCID", "RECID", "A"});
  Load(*n, {-1, 1});
  EXPECT_EQ(n->AppendObjectRecord()->RecordID, 0);
  // Ids far apart and close together, in any order.
  auto spread = MakeTable({"LOCID", "RECID", "A"});
  Load(*spread, {1000000, 2, 100, 1});
  EXPECT_EQ(spread->AppendObjectRecord()->RecordID, 3);
  for (int i = 0; i < 200; ++i) spread->AppendObjectRecord();
  EXPECT_EQ(spread->AppendObjectRecord()->RecordID, 205);  // 100 was taken
  spread->DeleteRecord(0);  // 1000000
  EXPECT_FALSE(spread->GetTableData()->RecordIDs_RecordExists(1000000));
  EXPECT_TRUE(spread->GetTableData()->RecordIDs_RecordExists(100));
  // Many rows: the ids 1 to n in order, the list of loaded ids found by search.
  auto many = MakeTable({"LOCID", "RECID", "A"});
  for (int i = 0; i < 3000; ++i) many->AppendObjectRecord();
  EXPECT_EQ(many->GetRecord(2999)->RecordID, 3000);
  many->GetTableData()->RecordIDs_Create();
  many->DeleteRecord(1500);
  EXPECT_TRUE(many->GetTableData()->RecordIDs_HasDeletedRecords());
  EXPECT_TRUE(many->GetTableData()->RecordIDs_RecordIdInList(1501));
  EXPECT_EQ(many->AppendObjectRecord()->RecordID, 1501);
  EXPECT_FALSE(many->GetTableData()->RecordIDs_HasDeletedRecords());
  // Rows the table data appends with their ids while the index stands, and ids
  // written again unchanged or written in another table.
  auto read = MakeTable({"LOCID", "RECID", "A"});
  auto other = MakeTable({"LOCID", "RECID", "A"});
  Load(*read, {1, 2});
  EXPECT_EQ(read->AppendObjectRecord()->RecordID, 3);
  read->GetTableData()->AppendRecord(4, false);
  EXPECT_EQ(read->AppendObjectRecord()->RecordID, 5);
  read->GetRecord(0)->RecordID = 1;
  other->GetTableData()->AppendRecord(6, true);
  other->GetRecord(0)->RecordID = 7;
  EXPECT_EQ(read->AppendObjectRecord()->RecordID, 6);
  read->GetRecord(0)->RecordID = 8;  // id 1 free again
  EXPECT_EQ(read->AppendObjectRecord()->RecordID, 1);
  read->GetTableData()->AppendRecord(0, false)->RecordID = 9;
  EXPECT_EQ(read->AppendObjectRecord()->RecordID, 7);
  EXPECT_EQ(read->AppendObjectRecord()->RecordID, 10);
}

TEST(TableData, FirstLastSelections) {
  struct Case {
    const char* Selection;
    std::vector<qint32> Kept;
  };
  const Case cases[] = {{"%first+2", {3}}, {"%LAST-1", {4}}, {"%LAST-x", {5}}, {"%FIRST+9", {}}, {"%FIRST", {1}}};
  for (const Case& c : cases) {
    auto t = MakeTable({"LOCID", "RECID", "A"});
    Load(*t, {1, 2, 3, 4, 5});
    t->GetRecord(2)->SetValue(2, S("kept"));
    t->GetTableData()->MakeSelection(t->FieldDefs(), S(c.Selection));
    EXPECT_EQ(Ids(*t), c.Kept) << c.Selection;
  }
}

TEST(TableData, ConditionSelectionsAndTheirErrors) {
  auto t = MakeTable({"LOCID", "RECID", "NAME"});
  for (const char* name : {"Bore", "well", "Bank", "O'Hara"}) t->AppendRecord()->SetValue(2, S(name));
  // 'O''Hara' is no text literal of the language: the condition fails on the first row.
  EXPECT_THROW(t->GetTableData()->MakeSelection(t->FieldDefs(), S("$NAME$ LIKE 'B%' or $NAME$ = 'O''Hara'")),
               EVardokError);
  EXPECT_EQ(t->GetRecordCount(), 4);
  t->GetTableData()->MakeSelection(t->FieldDefs(), S("$NAME$ LIKE 'B%'"));
  ASSERT_EQ(t->GetRecordCount(), 2);
  EXPECT_EQ(t->GetRecord(1)->GetValue(2), S("Bank"));
  try {
    t->GetTableData()->MakeSelection(t->FieldDefs(), S("$NAME$ +"));
    ADD_FAILURE() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(e.Message().startsWith(GetMsgText(3291) + S(":\r\n\r\n$NAME$ +"))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains(GetMsgText(3292))) << e.Message().toStdString();
  }
}

TEST(TableData, ColumnsAndLayers) {
  auto t = MakeTable({"LOCID", "RECID", "LAYERID", "LAYERCNTR"});
  TVClass_TableData* d = t->GetTableData();
  EXPECT_EQ(d->LAYER_GetFreeLayerID(2), 0);
  for (const char* id : {"-1", "-1"}) d->AppendRecord()->SetValue(2, S(id));
  EXPECT_EQ(d->LAYER_GetFreeLayerID(2), 0);
  d->ClearRecords();
  for (const char* id : {"0", "4"}) d->AppendRecord()->SetValue(2, S(id));
  EXPECT_EQ(d->LAYER_GetFreeLayerID(2), 5);
  EXPECT_EQ(d->CountThisFieldValue(3, QString()), 2);
  d->SelectAll();
  QStringList list;
  d->Record(1)->SetValue(2, S("0"));
  EXPECT_EQ(d->GetSelectedFieldContentList(2, list, true), 2);
  EXPECT_EQ(list, QStringList{S("0")});
  EXPECT_EQ(d->GetFieldContentText(2, 0), S("0\r\n0\r\n"));

  TVDO_DF_DataRecords rows;
  d->AssignDataToVDO(rows);
  ASSERT_EQ(rows.Count(), 2);
  auto back = TVClass_TableData::CreateRoot();
  back->AssignDataFromVDO(rows, false);
  EXPECT_EQ(back->Record(0)->GetValue(2), S("0"));
}

// The row source gives the rows AssignDataToVDO gives, one per call and in order, into a
// record that held other values before (the gateway hands it a new one each time); then no
// more. An empty table gives none.
TEST(TableData, RowSourceMakesTheRowsOfAssignDataToVDO) {
  const std::vector<std::vector<const char*>> cases[] = {
      {}, {{"a", "", "c"}, {"", "", ""}, {"", "7", ""}}};
  for (const auto& rowsOfCase : cases) {
    SCOPED_TRACE(rowsOfCase.size());
    auto t = MakeTable({"ONE", "TWO", "THREE"});
    TVClass_TableData* d = t->GetTableData();
    for (const auto& values : rowsOfCase) {
      TVClass_Record* r = d->AppendRecord();
      r->RecordID = 40;
      for (qint32 f = 0; f < 3; ++f) r->SetValue(f, S(values[size_t(f)]));
    }
    TVDO_DF_DataRecords held;
    d->AssignDataToVDO(held);
    const auto source = d->VDORowSource();
    TVDO_DF_DataRecord row(9);
    row.SetStringValue(1, S("left over"));
    for (qint32 i = 0; i < held.Count(); ++i) {
      ASSERT_TRUE(source(row)) << i;
      EXPECT_EQ(row.RecID, 0);
      EXPECT_TRUE(row.ColEntries == held.At(i)->ColEntries) << i;
    }
    EXPECT_FALSE(source(row));
    EXPECT_FALSE(source(row));
  }
}

TEST(Table, DefaultValues) {
  auto t = MakeTable({"LOCID", "RECID", "DUE", "DUE2", "WHO", "MARK", "PLAIN", "BAD", "PRJ_ID"});
  TVClass_FieldDefs* f = t->FieldDefs();
  f->FieldDef(0)->SetField_Def(S("first"));
  f->FieldDef(2)->SetField_Def(S("$%NOW$+1"));
  f->FieldDef(3)->SetField_Def(S("$%now$"));
  f->FieldDef(4)->SetField_Def(S("$%WSUSERNAME$"));
  f->FieldDef(5)->SetField_Def(S("$%ReadOnlyAfterCreate$"));
  f->FieldDef(6)->SetField_Def(S("x"));
  f->FieldDef(7)->SetField_Def(S("$%NOW$+"));
  f->FieldDef(8)->SetField_Def(S("P1"));
  TVClass_Record* r = t->AppendRecord();
  r->SetValue(6, S("kept"));
  EXPECT_TRUE(t->SetDefaultValues(r));  // PRJ_ID is a column of the object registry
  EXPECT_TRUE(r->GetValue(0).isEmpty());
  EXPECT_EQ(r->GetValue(2), QDate::currentDate().addDays(1).toString(S("dd.MM.yyyy")));
  EXPECT_EQ(r->GetValue(3), QDate::currentDate().toString(S("dd.MM.yyyy")));
  EXPECT_EQ(r->GetValue(4), CurrentUserName().left(40).trimmed());
  EXPECT_TRUE(r->GetValue(5).isEmpty());
  EXPECT_EQ(r->GetValue(6), S("kept"));
  EXPECT_TRUE(r->GetValue(7).isEmpty());
  EXPECT_EQ(r->GetValue(8), S("P1"));

  auto plain = MakeTable({"LOCID", "RECID", "ZZ"});
  plain->FieldDefs()->FieldDef(2)->SetField_Def(S("v"));
  EXPECT_FALSE(plain->SetDefaultValues(plain->AppendRecord()));
}

TEST(Table, FreeIdsAndObjectRows) {
  auto t = MakeTable({"LOCID", "RECID", "GRP", "ID"});
  for (const char* id : {"P-3", "P-1", "5", "P-x"}) {
    TVClass_Record* r = t->AppendRecord();
    r->SetValue(2, S("g"));
    r->SetValue(3, S(id));
  }
  t->AppendRecord()->SetValue(3, S("P-2"));  // another group
  EXPECT_EQ(t->GetFreeID(S("GRP"), S("g"), S("ID"), nullptr, true), 2);
  EXPECT_EQ(t->GetFreeID(S("GRP"), S("g"), S("ID"), nullptr, false), 6);
  EXPECT_EQ(t->GetFreeID(S("GRP"), S("g"), S("NOID"), nullptr, true), 1);

  auto rows = MakeTable({"LOCID", "RECID", "A"});
  for (int i = 0; i < 3; ++i) rows->AppendRecord()->RecordID = i + 1;
  EXPECT_FALSE(rows->ObjectRecordNeeded(1, false));
  EXPECT_TRUE(rows->ObjectRecordNeeded(5, false));
  EXPECT_EQ(Ids(*rows), (std::vector<qint32>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(rows->ObjectRecordNeeded(1, true));
  EXPECT_EQ(rows->GetRecord(1)->RecordID, 7);
  EXPECT_EQ(rows->GetRecord(1)->GetRecordState(), trst_update);
}

TEST(Table, RowEmptinessAndTrailingEmptyRows) {
  auto t = MakeTable({"LOCID", "RECID", "SUB", "A"});
  TVClass_Record* keys = t->AppendRecord();
  keys->SetValue(0, S("1"));
  keys->SetValue(1, S("1"));
  keys->SetValue(2, S("x"));
  EXPECT_FALSE(t->RecordEmpty(keys));
  t->GetTableStructure()->Description()->SetTab_Type(10);
  EXPECT_TRUE(t->RecordEmpty(keys));
  EXPECT_TRUE(t->RecordEmpty(99));

  auto rows = MakeTable({"A"});
  for (const char* v : {"1", "", "1", "", ""}) rows->AppendRecord()->SetValue(0, S(v));
  rows->DeleteLastEmptyRecords();
  EXPECT_EQ(rows->GetRecordCount(), 3);
}

TEST(Table, KeysInvidsAndCopies) {
  auto t = MakeTable({"LOCID", "RECID", "INVID", "N"});
  TVClass_Record* r = t->AppendRecord();
  r->SetValue(2, S("PRJ0010012ABCDEF"));
  r->SetValue(3, S("12"));
  r->RecordID = 9;
  EXPECT_EQ(t->FindRecordByINVID(S("PRJ0010012ABCDEF")), r);
  EXPECT_EQ(t->FindRecordByInteger(12, S("n")), r);
  EXPECT_EQ(t->FindRecordByRecordID(9), r);
  EXPECT_EQ(t->GetRecord(S("NOFIELD"), S("12")), nullptr);
  t->ChangeINVID(S("NEWPRJ"), 7);
  EXPECT_EQ(r->GetValue(2), S("NEWPRJ0007ABCDEF"));
  t->ChangeINVID(S("NEWPRJ"), 12345);
  EXPECT_EQ(r->GetValue(2), S("NEWPRJ12345ABCDEF"));

  auto other = MakeTable({"N", "X", "LOCID"});
  other->AppendRecord()->SetValue(1, S("only X"));
  TVClass_Record* o = other->AppendRecord();
  o->SetValue(0, S("5"));
  o->SetValue(2, S("L"));
  other->AppendRecord();  // empty rows are not copied
  t->AppendTableByStructure(other.get());
  ASSERT_EQ(t->GetRecordCount(), 3);
  EXPECT_TRUE(t->GetRecord(1)->IsEmpty());  // X has no column here
  EXPECT_EQ(t->GetRecord(2)->GetValue(3), S("5"));
  EXPECT_EQ(t->GetRecord(2)->GetValue(0), S("L"));

  auto copy = MakeTable({"LOCID", "RECID", "INVID", "N"});
  EXPECT_TRUE(copy->AppendTable(t.get(), true));
  EXPECT_EQ(copy->GetRecordCount(), 3);
  copy->FieldDefs()->FieldDef(3)->SetField_Name(S("M"));
  EXPECT_FALSE(copy->AppendTable(t.get(), true));

  TIntegerList drop;
  drop.Add(2);
  t->RemoveFields(drop);
  EXPECT_EQ(t->FieldDefs()->Count(), 3);
  EXPECT_EQ(t->GetRecord(0)->GetValue(2), S("12"));
}

TEST(Table, StructureFromTheCatalogueOrTheObject) {
  auto reg = TVClass_Table::CreateFromSystemStructure(S("locreg"));
  EXPECT_EQ(reg->FieldDefs()->Count(), 13);
  EXPECT_EQ(reg->TableDescriptor(), S("LOCREG"));
  EXPECT_EQ(TVClass_Table::CreateFromSystemStructure(S("NOSUCH"))->FieldDefs()->Count(), 0);

  auto object = TTestObject::CreateRoot();
  object->Structure = TVClass_TableStructure::CreateRoot();
  object->Structure->Description()->SetTab_Desc(S("LOCGEN"));
  object->Structure->FieldDefs()->AddField(S("LOCID"), S("N"), 4, 0);
  auto* table = object->AddClassToCollection<TVClass_Table>();
  table->ClearTableStructureInstance();
  EXPECT_THROW(table->GetTableStructure(), std::runtime_error);
  table->SetDataDescriptor(S("LOCGEN"));
  EXPECT_EQ(table->GetTableStructure(), object->Structure.get());
  TVClass_Record* r = table->AppendRecord();
  r->SetValue(S("LOCID"), S("7"));  // rows find their fields through the borrowed structure
  EXPECT_EQ(r->GetValue(0), S("7"));
}

TEST(ProgressAction, NestedTokens) {
  QString outer, inner;
  SetGlobalActionToken(true, outer);
  EXPECT_TRUE(outer.startsWith(u'{') && outer.endsWith(u'}'));
  EXPECT_TRUE(GlobalActionBusy());
  SetGlobalActionToken(true, inner);
  EXPECT_TRUE(inner.isEmpty());
  SetGlobalActionToken(false, inner);
  EXPECT_TRUE(GlobalActionBusy());
  QString wrong = S("{wrong}");
  SetGlobalActionToken(false, wrong);
  EXPECT_TRUE(GlobalActionBusy());
  SetGlobalActionToken(false, outer);
  EXPECT_FALSE(GlobalActionBusy());
  VDAction().Start(S("x"), 10);
  VDAction().IncProgressPosition();
  VDAction().Stop();
}

// Requests run on threads side by side: each reports its own progress, and a text one
// writes is not another's to read or to overwrite.
TEST(ProgressAction, EachThreadReportsItsOwnProgress) {
  VDAction().ActionTxt = S("main");
  QString seen, written;
  std::thread other([&] {
    seen = VDAction().ActionTxt;
    VDAction().ActionTxt = S("other");
    written = VDAction().ActionTxt;
  });
  other.join();
  EXPECT_TRUE(seen.isEmpty());
  EXPECT_EQ(written, S("other"));
  EXPECT_EQ(VDAction().ActionTxt, S("main"));
}
