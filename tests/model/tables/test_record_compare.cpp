// Rows compared, combined and matched; key texts and display names per table kind;
// joined fields of edit controls; measurement rows and field definitions from rows.

#include <gtest/gtest.h>

#include "core/collections.h"
#include "model/dictionaries/id_list.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "record_test_support.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// AType is the table kind, on which display names and keys depend. A field's index is its position
// in AFields, and all fields share the type C and one length.
std::unique_ptr<TVClass_Table> Table(quint16 AType, std::initializer_list<const char*> AFields, quint8 ALen = 40) {
  auto t = TVClass_Table::CreateRoot();
  t->GetTableStructure()->Description()->SetTab_Type(AType);
  for (const char* f : AFields) t->FieldDefs()->AddField(S(f), S("C"), ALen, 0);
  return t;
}

void Fill(TVClass_Record* ARow, std::initializer_list<std::pair<qint32, const char*>> AValues) {
  for (const auto& [i, v] : AValues) ARow->SetValue(i, S(v));
}

}  // namespace

TEST(RecordCompare, DisplayNamesAndKeys) {
  auto boreholes = Table(1, {"SHORTNAME", "LONGNAME", "XCOORD", "YCOORD"});
  Fill(boreholes->AppendRecord(), {{0, "B1"}, {1, "Bore 1"}, {2, "10"}, {3, "20"}});
  EXPECT_EQ(boreholes->GetRecord(0)->GetUserClassName(), S("B1 - Bore 1 (x:10 | y:20)"));

  auto layers = Table(2, {"LOCID", "RECID", "DEPTH"});
  Fill(layers->AppendRecord(), {{2, "3.5"}});
  EXPECT_EQ(layers->GetRecord(0)->GetUserClassName(), S("Depth to: 3.5"));

  auto logs = Table(18, {"INTV"});
  // The name shows the stored value plus one, so 0 gives 1. A text that is no number gives the
  // name without it.
  Fill(logs->AppendRecord(), {{0, "0"}});
  EXPECT_EQ(logs->GetRecord(0)->GetUserClassName(), S("1. borehole log"));
  logs->GetRecord(0)->SetValue(0, S("x"));
  EXPECT_EQ(logs->GetRecord(0)->GetUserClassName(), S("Borehole log"));

  auto blocks = Table(4, {"BLBEG", "BLEND", "BLWIDE"});
  Fill(blocks->AppendRecord(), {{0, "1"}, {1, "2.5"}});
  QString id;
  // The key joins the texts 1 and 2.5 with no separator; the empty BLWIDE adds nothing.
  EXPECT_TRUE(blocks->GetRecord(0)->CollectionCompareItemID(id));
  EXPECT_EQ(id, S("12.5"));

  // Kind 11 builds its name from two values; with only one the name is empty.
  EXPECT_EQ(TVClass_Record::GenerateDisplayName(11, {S("a")}), QString());
  EXPECT_EQ(TVClass_Record::GenerateDisplayName(11, {S("a"), S("b")}), S("a : b"));
  EXPECT_EQ(TVClass_Record::GenerateDisplayName(40, {}), QString());
}

TEST(RecordCompare, CompareCombineAndCopy) {
  auto t = Table(3, {"F0", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"});
  TVClass_Record* a = t->AppendRecord();
  TVClass_Record* b = t->AppendRecord();
  Fill(a, {{2, "x"}, {3, "a"}, {5, "1"}});
  Fill(b, {{2, "x"}, {3, "A"}, {5, "2"}, {6, "only b"}});
  EXPECT_FALSE(a->CompareRecordValues_Intf(b, 2, 4));
  b->SetValue(3, S("a"));
  EXPECT_TRUE(a->CompareRecordValues_Intf(b, 2, 4));
  b->SetValue(3, S("A"));

  TVardokIntegerCollection diffs;
  a->Compare_GetDifferentFields(b, diffs);
  EXPECT_EQ(diffs.GetAsString(u','), S("5"));  // a against A is no difference; field 6 only in b

  Fill(a, {{8, "p"}});
  Fill(b, {{8, "q"}, {9, "r"}});
  // Only fields from 8 upwards are weighed, so the differences in 3 and 5 do not matter. Field 8
  // conflicts with p against q, while field 9, missing in a, is no obstacle.
  EXPECT_FALSE(a->CanCombineRecord(b, 8));
  b->SetValue(8, S("p"));
  EXPECT_TRUE(a->CanCombineRecord(b, 8));
  // Combining fills a's gaps from field 8 upwards; field 6 lies below and is not taken from b.
  a->CombineRecord(b, 8);
  EXPECT_EQ(a->GetValue(9), S("r"));
  EXPECT_EQ(a->GetValue(6), QString());

  a->GetValueExtWrite(5)->SetMesChar(S("<"));
  b->CopyValue(a, 1, 5);  // a has no field 1: the destination goes
  EXPECT_TRUE(b->GetValue(5).isEmpty());

  TVClass_Record* c = t->AppendRecord();
  Fill(c, {{10, "old"}});
  TVClass_Record* src = t->AppendRecord();
  Fill(src, {{0, "s0"}, {1, "s1"}});
  // Three source fields starting at 0 go to 8, 9 and 10. The source has no field 2, so the old
  // text in field 10 is cleared.
  c->AddValues(src, 3, 8, false);
  EXPECT_EQ(c->GetValue(8), S("s0"));
  EXPECT_EQ(c->GetValue(9), S("s1"));
  EXPECT_TRUE(c->GetValue(10).isEmpty());
}

TEST(RecordCompare, MatchImportRows) {
  auto t = Table(3, {"T", "I", "R", "D"});
  TVClass_Record* own = t->AppendRecord();
  TVClass_Record* imp = t->AppendRecord();
  Fill(own, {{0, "Abc"}, {1, "1"}, {2, "1.50"}, {3, "01.02.2020"}});
  Fill(imp, {{0, "abc"}, {1, "01"}, {2, "1,5"}, {3, "1.2.2020"}});
  auto item = [](qint32 i, TVardokFieldType t, bool cs = false) { return TRecordMatchItem{i, i, t, cs}; };
  // Without the case flag Abc matches abc, and numbers match by value, so 1.50 equals 1,5.
  EXPECT_TRUE(own->RecordMatch(imp, {item(0, vardft_Text), item(2, vardft_Double)}));
  EXPECT_FALSE(own->RecordMatch(imp, {item(0, vardft_Text, true)}));
  // Integers and dates must agree in their text: 1 against 01 and 01.02.2020 against 1.2.2020 fail
  // although they mean the same.
  EXPECT_FALSE(own->RecordMatch(imp, {item(1, vardft_Int)}));
  EXPECT_FALSE(own->RecordMatch(imp, {item(3, vardft_Date)}));
  EXPECT_TRUE(own->RecordMatch(imp, {TRecordMatchItem{5, 6, vardft_Date, false}}));  // both empty
  EXPECT_TRUE(own->RecordMatch(imp, {}));
}

TEST(RecordCompare, JoinedFieldsAndMeasurementRows) {
  auto t = TVClass_Table::CreateRoot();
  t->FieldDefs()->AddField(S("NAME1"), S("C"), 5, 0);
  t->FieldDefs()->AddField(S("NAME2"), S("C"), 5, 0);
  TVClass_Record* r = t->AppendRecord();
  auto updated = TVClass_IDList::CreateRoot();
  // Each field takes five characters, so the text is split between NAME1 and NAME2, and reading by
  // the first name joins them again.
  EXPECT_TRUE(r->SetValueJoinedByFieldNameFromControl(S("NAME1"), S("abcdefghij"), updated.get()));
  EXPECT_EQ(r->GetValue(0), S("abcde"));
  EXPECT_EQ(r->GetValue(1), S("fghij"));
  EXPECT_EQ(r->GetValueJoinedByFieldNameToControl(S("NAME1")), S("abcdefghij"));
  EXPECT_TRUE(r->SetValueJoinedByFieldNameFromControl(S("NAME1"), S("abc"), updated.get()));
  EXPECT_TRUE(r->GetValue(1).isEmpty());
  // Both calls changed both fields, yet the list holds two entries, not four.
  EXPECT_EQ(updated->Count(), 2);
  EXPECT_FALSE(r->SetValueJoinedByFieldNameFromControl(S("NAME1"), S("abc"), updated.get()));

  auto mem = Table(3, {"INVID", "INVTYPE", "F2", "F3", "F4", "F5", "F6", "F7", "F8"});
  TVClass_Record* m = mem->AppendRecord();
  Fill(m, {{0, "0123456789BOR"}, {6, "six"}, {7, "seven"}, {8, "eight"}});
  m->MES_SetINVTYPEFromID();
  EXPECT_EQ(m->GetValue(1), S("BOR"));
  auto db = TVClass_Record::CreateRoot();
  // Memory field 8 arrives at database field 6, and the memory texts six and seven are left out.
  // Field 0 keeps its place.
  db->MES_MapMemoryToDatabaseRecord(m);
  EXPECT_EQ(db->GetValue(6), S("eight"));
  EXPECT_TRUE(db->GetValue(7).isEmpty());
  EXPECT_EQ(db->GetValue(0), S("0123456789BOR"));
}

TEST(RecordCompare, BuildFieldDefFromStructureRow) {
  auto row = TVClass_Record::CreateRoot();
  Fill(row.get(), {{1, "LONGFIELDNAME"}, {2, "CX"}, {3, "20"}, {7, "Long name"}, {8, "DICTIONARY1 "}, {10, " m "}});
  auto def = TVClass_FieldDefs::CreateRoot();
  TVClass_FieldDef* f = def->AddField(S("X"), S("C"), 10, 0);
  // Overlong texts are cut, not refused: the name to ten characters, the type to one and the
  // Field_Dic text to eight. The unit loses its outer spaces.
  row->BuildFieldDef(f);
  EXPECT_EQ(f->Field_Name(), S("LONGFIELDN"));
  EXPECT_EQ(f->Field_Type(), S("C"));
  EXPECT_EQ(f->Field_Len(), 20);
  EXPECT_EQ(f->Field_Dic(), S("DICTIONA"));
  EXPECT_EQ(f->Field_Unit(), S("m"));
  // An empty type is written as " ", which the definition check then refuses.
  row->SetValue(2, QString());
  // The check runs after the write, so f keeps the refused type; a caller that catches the error
  // holds a changed definition.
  EXPECT_THROW(row->BuildFieldDef(f), std::exception);
  EXPECT_EQ(f->Field_Type(), S(" "));
}
