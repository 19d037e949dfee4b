// Rows: missing fields and names, change tracking, appending, column remapping,
// the command model's data rows, the row inside a table, copies and the stored
// forms (binary stream, class XML, class JSON).

#include <gtest/gtest.h>

#include <QMap>
#include <stdexcept>
#include <vector>

#include "core/vardok_error.h"
#include "model/database/command_model.h"
#include "framework/persistent/vardok_stream.h"
#include "record_test_support.h"

namespace {

// Field index -> text of every stored value, in list order.
std::vector<std::pair<int, QString>> Values(const TVClass_Record& r) {
  std::vector<std::pair<int, QString>> out;
  // The enumerator starts before the first value, so MoveNext comes before Current. It walks the
  // list without lookup, so a field stored twice appears twice.
  TRecordValueEnumerator e = r.GetEnumerator();
  while (e.MoveNext()) out.emplace_back(e.Current().FieldIndex, e.Current().Value);
  return out;
}

std::unique_ptr<TVClass_Record> RowWith(std::initializer_list<std::pair<int, const char*>> values) {
  auto r = TVClass_Record::CreateRoot();
  // New fields go to the end of the list in the order given, which is the order Values reports.
  // The row stays in state trst_read.
  for (const auto& [field, text] : values) r->SetValue(field, QString::fromUtf8(text));
  return r;
}

using V = std::vector<std::pair<int, QString>>;
QString S(const char* t) { return QString::fromUtf8(t); }

}  // namespace

// ---- Single values ------------------------------------------------------------------------

TEST(Record, MissingFieldsAreIgnored) {
  auto r = RowWith({{0, "a"}});
  r->SetValue(-1, S("x"));
  // A value stores its field index in 16 bits. Cut to that width 70000 would become 4464, so it
  // has to be refused like -1.
  r->SetValue(70000, S("x"));
  r->SetValueInt(-1, 5);
  r->SetValue(S("NOSUCH"), S("x"));
  r->SetValueDate(S("NOSUCH"), 44260);
  r->AddValue(-1, S("x"));
  EXPECT_EQ(Values(*r), (V{{0, S("a")}}));
  EXPECT_EQ(r->GetValue(-1), QString());
  EXPECT_EQ(r->ValueNeeded(-1), nullptr);
  EXPECT_EQ(r->GetValueExtWrite(-1), nullptr);
  EXPECT_EQ(r->GetValueInt(S("NOSUCH")), 0);
  // A free-standing row has no field names at all.
  EXPECT_EQ(r->FindFieldIndex(S("A")), -1);
  EXPECT_EQ(r->FindFieldDef(S("A")), nullptr);
  EXPECT_EQ(r->HasFieldDef(0), nullptr);
  EXPECT_EQ(r->GetTableStructure(), nullptr);
  EXPECT_EQ(r->GetRecordIndex(), -1);
}

TEST(Record, ChangeTrackingAndConditionalWrites) {
  auto r = RowWith({{1, "abc"}});
  EXPECT_EQ(r->GetRecordState(), trst_read);
  EXPECT_FALSE(r->SetValueCheckUpdate(1, S("abc")));
  EXPECT_EQ(r->GetRecordState(), trst_read);
  EXPECT_TRUE(r->SetValueCheckUpdate(1, S("ABC")));
  EXPECT_EQ(r->GetRecordState(), trst_update);
  EXPECT_EQ(r->GetValue(1), S("ABC"));
  // The other setters never change the state.
  r->SetRecordState(trst_read);
  r->SetValue(1, S("x"));
  EXPECT_EQ(r->GetRecordState(), trst_read);

  // The last argument permits overwriting. With false, field 1 keeps its x, while field 2, still
  // missing, is filled.
  EXPECT_FALSE(r->ChangeValue(1, S("new"), false));
  EXPECT_EQ(r->GetValue(1), S("x"));
  EXPECT_TRUE(r->ChangeValue(2, S("new"), false));
  EXPECT_EQ(r->GetValue(2), S("new"));
  EXPECT_TRUE(r->ChangeValue(1, S("over"), true));
  EXPECT_EQ(r->GetValue(1), S("over"));
}

TEST(Record, AppendingOperations) {
  auto r = TVClass_Record::CreateRoot();
  // AddValue drops an empty text, AddRecordValue stores it. After the second call the row is no
  // longer empty, although the field still reads as empty.
  r->AddValue(0, QString());
  EXPECT_TRUE(r->IsEmpty());
  r->AddRecordValue(0, QString());
  EXPECT_FALSE(r->IsEmpty());
  EXPECT_TRUE(r->GetValueEmpty(0));
  r->AddRecordValue(-1, S("m"));  // stored as 65535, as given
  EXPECT_EQ(r->GetRecordValueAt(1)->FieldIndex(), 0xFFFF);
  r->AddRecordValueInt(2, 7);
  r->AddValue(2, S("second"));  // no lookup: a second value for field 2
  EXPECT_EQ(r->ValueCount(), 4);
  // A lookup stops at the first value for a field, so the later text is stored but not found here.
  EXPECT_EQ(r->GetValue(2), S("7"));

  TMEMClass_MesValueExtension ext;
  ext.SetMesComment(S("lab"));
  r->AddValue(3, S("v"), &ext);
  ASSERT_NE(r->GetValueExtRead(3), nullptr);
  // The extension is copied, so the local ext may go out of scope without harm to the row.
  EXPECT_NE(r->GetValueExtRead(3), &ext);
  EXPECT_EQ(r->GetValueExtRead(3)->MesComment(), S("lab"));
  EXPECT_THROW(r->GetRecordValueAt(5), std::out_of_range);
  EXPECT_THROW(r->GetRecordValueAt(-1), std::out_of_range);
}

TEST(Record, BelowDetectionLimitAndMainLayer) {
  auto r = RowWith({{0, "0.5"}, {1, "0"}, {2, "x"}});
  bool below = true;
  EXPECT_EQ(r->GetValue(0, below), S("0.5"));
  EXPECT_FALSE(below);
  r->GetValueExtWrite(0)->SetMesChar(S("<"));
  r->GetValue(0, below);
  EXPECT_TRUE(below);
  // A 0, a text that is no number and a missing field all count as main layer; the 2 set below
  // does not.
  EXPECT_TRUE(r->IsMainLayer(1));
  EXPECT_TRUE(r->IsMainLayer(2));
  EXPECT_TRUE(r->IsMainLayer(3));
  r->SetValue(1, S("2"));
  EXPECT_FALSE(r->IsMainLayer(1));
}

// ---- Column remapping ----------------------------------------------------------------------

TEST(Record, ColumnRemapping) {
  auto r = RowWith({{1, "a"}, {2, "b"}, {3, "c"}, {5, "e"}});
  // The value of field 2 goes and higher indices move down by one: 3 becomes 2 and 5 becomes 4.
  r->RemoveColumn(2);
  EXPECT_EQ(Values(*r), (V{{1, S("a")}, {2, S("c")}, {4, S("e")}}));

  r = RowWith({{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}});
  // The position is the old index and the entry the new one. Field 0 moves to 1, field 1 is
  // dropped by -1, field 2 moves to 0, and field 3 is dropped because the map ends before it.
  const std::vector<qint32> map{1, -1, 0};
  r->MapValues(map);
  // Remapping keeps the list order, so field 1 stands before field 0, and the lookups below must
  // not depend on sorted indices.
  EXPECT_EQ(Values(*r), (V{{1, S("a")}, {0, S("c")}}));
  EXPECT_EQ(r->GetValue(0), S("c"));
  EXPECT_EQ(r->GetValue(1), S("a"));

  r = RowWith({{0, "a"}, {4, "b"}, {2, "c"}});
  r->RemoveColumns(2);
  EXPECT_EQ(Values(*r), (V{{0, S("a")}}));

  r = RowWith({{0, "a"}, {4, "b"}});
  r->ValuesOffsetFieldIndex(3);
  EXPECT_EQ(Values(*r), (V{{3, S("a")}, {7, S("b")}}));
  EXPECT_EQ(r->GetValue(7), S("b"));
  // Clearing removes the value but moves no index, unlike RemoveColumn: 7 stays 7.
  r->ClearColumn(3);
  EXPECT_EQ(Values(*r), (V{{7, S("b")}}));
  EXPECT_TRUE(r->MES_HasData(7));
  EXPECT_FALSE(r->MES_HasData(8));
}

// ---- Command-model data rows ---------------------------------------------------------------

TEST(Record, DataRows) {
  TVDO_DF_DataRecord source(17);
  // An empty entry is not taken over, and the row's old field 5 does not survive the assignment,
  // which leaves only field 0.
  source.ColEntries.insert(3, QString());
  source.ColEntries.insert(0, S("A"));
  auto r = RowWith({{5, "old"}});
  r->AssignFromDFRecord(source);
  EXPECT_EQ(r->RecordID, 17);
  EXPECT_EQ(Values(*r), (V{{0, S("A")}}));

  r = RowWith({{4, "x"}, {1, "y"}});
  r->RecordID = 99;
  TVDO_DF_DataRecord dest(5);
  dest.ColEntries.insert(8, S("gone"));
  // The target's old entry for field 8 goes, but its RecID stays 5; the row's RecordID of 99 is
  // not passed on.
  r->AssignToDFRecord(dest);
  EXPECT_EQ(dest.RecID, 5);
  EXPECT_EQ(dest.ColEntries, (QMap<qint32, QString>{{1, S("y")}, {4, S("x")}}));

  TVDO_DF_ExecuteCommand cmd;
  // The new record sits in the command's list, so the pointer is only borrowed. Its RecID is 0,
  // not the row's 99.
  TVDO_DF_DataRecord* added = r->AddDFRecord(cmd);
  ASSERT_EQ(cmd.DataRecords.Count(), 1);
  EXPECT_EQ(cmd.DataRecords.At(0), added);
  EXPECT_EQ(added->RecID, 0);
  EXPECT_EQ(added->ColEntries.value(4), S("x"));

  // AddRecordValue appends without a lookup, so field 4 now has two values. A data record has one
  // text per column, and the conversion throws instead of choosing one.
  r->AddRecordValue(4, S("twice"));
  EXPECT_THROW(r->AssignToDFRecord(dest), std::runtime_error);
}

// ---- A row inside a table ------------------------------------------------------------------

TEST(Record, RowInATableUsesItsFieldNames) {
  auto table = TTestTable::CreateRoot();
  table->Fields->AddField(S("PRJ_ID"), S("C"), 10, 0);
  table->Fields->AddField(S("DEPTH"), S("N"), 20, 2);
  // An empty first row puts r at index 1 and later serves as the other side of the range
  // comparison.
  table->AddRow();
  TVClass_Record* r = table->AddRow();
  EXPECT_EQ(r->GetRecordIndex(), 1);
  EXPECT_EQ(r->GetRecordIndex_Intf(), 1);
  EXPECT_EQ(r->GetTableStructure(), table.get());
  EXPECT_EQ(r->FindFieldIndex(S("prj_id")), 0);
  EXPECT_EQ(r->FindFieldIndex(S("DEPTH ")), -1);
  EXPECT_TRUE(r->HasField(S("Depth")));
  EXPECT_EQ(r->HasFieldDef(1), table->Fields->FieldDef(1));
  EXPECT_EQ(r->HasFieldDef(2), nullptr);

  r->SetValue(S("prj_id"), S("P1"));
  // The number is stored as text rounded to two decimals, so 2.345 becomes 2.35 and reading
  // returns the rounded number.
  r->SetValueReal(S("DEPTH"), 2.345, 2);
  r->SetValueInt(S("NOSUCH"), 3);
  EXPECT_EQ(Values(*r), (V{{0, S("P1")}, {1, S("2.35")}}));
  EXPECT_EQ(r->GetValue(S("Prj_Id")), S("P1"));
  EXPECT_DOUBLE_EQ(r->GetValueReal(S("depth")), 2.35);
  EXPECT_EQ(r->GetValueLen(S("DEPTH")), 4);
  EXPECT_TRUE(r->GetValueEmpty(S("NOSUCH")));

  // The same row through the database layer's view.
  IVardokRecord* intf = r;
  EXPECT_EQ(intf->FindFieldIndex(S("depth")), 1);
  intf->AddRecordValueDate(5, 44260);
  EXPECT_EQ(r->GetValue(5), S("05.03.2021"));
  IVardokRecord* other = table->Row(0);
  // r holds fields 0, 1 and 5, the other row none. Range 2 to 4 is empty on both sides and equal,
  // 0 to 4 differs, and 4 to 2 covers no field and so counts as equal.
  EXPECT_TRUE(r->CompareRecordValues_Intf(other, 2, 4));
  EXPECT_FALSE(r->CompareRecordValues_Intf(other, 0, 4));
  EXPECT_TRUE(r->CompareRecordValues_Intf(other, 4, 2));
}

// ---- Copies ----------------------------------------------------------------------------------

TEST(Record, CopiesTakeValuesExtensionsAndRunTimeMembers) {
  auto r = RowWith({{2, "1.5"}, {0, "a"}});
  r->GetValueExtWrite(2)->SetMesChar(S("<"));
  r->RecordID = 42;
  r->RecordSelected = true;
  r->RecordLockType = rlockt_HasDocuments;
  r->SetRecordState(trst_new);
  int tag = 0;
  r->VardokTag = &tag;

  std::unique_ptr<TV_Vardok> copy = r->CreateRootClassCopy();
  auto* c = dynamic_cast<TVClass_Record*>(copy.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Values(*c), Values(*r));
  EXPECT_EQ(c->RecordID, 42);
  EXPECT_TRUE(c->RecordSelected);
  EXPECT_EQ(c->RecordLockType, rlockt_HasDocuments);
  EXPECT_EQ(c->GetRecordState(), trst_new);
  EXPECT_EQ(c->VardokTag, nullptr);
  ASSERT_NE(c->GetValueExtRead(2), nullptr);
  // Each row has its own extension; sharing one would let a change to the copy reach the original.
  EXPECT_NE(c->GetValueExtRead(2), r->GetValueExtRead(2));
  EXPECT_TRUE(c->GetValueExtRead(2)->HasBelowChar());

  auto target = RowWith({{9, "z"}});
  target->AssignValues(r.get());
  EXPECT_EQ(Values(*target), Values(*r));
  EXPECT_TRUE(target->GetValueExtRead(2)->HasBelowChar());
}

TEST(Record, ComparisonUsesTheValues) {
  auto a = RowWith({{0, "x"}, {1, "y"}});
  auto b = RowWith({{0, "x"}, {1, "y"}});
  EXPECT_TRUE(a->Compare_ClassIdenticalWith(b.get()));
  b->SetValue(1, S("Y"));
  EXPECT_FALSE(a->Compare_ClassIdenticalWith(b.get()));
  // The stored form exists only during the comparison.
  EXPECT_EQ(a->GetObject(1), nullptr);
  EXPECT_EQ(b->GetObject(1), nullptr);
}

// ---- Stored forms ----------------------------------------------------------------------------

namespace {

// A row with values, state, an attached object and an extension.
std::unique_ptr<TVClass_Record> StoredRow() {
  // The unsorted fields let ExpectLoaded notice a stored form that changes the list order.
  auto r = RowWith({{3, "c"}, {0, "a"}, {12, "1.5"}});
  r->GetValueExtWrite(12)->SetMesComment(S("lab"));
  r->SetRecordState(trst_update);
  r->RecordID = 77;
  auto attached = TVClass_Record::CreateRoot();
  attached->SetValue(0, S("inner"));
  r->SetRecordClassData(std::move(attached));
  return r;
}

// Only the values, in list order, and the state survive a round trip. RecordID is 0, and the
// attached object and the extension are missing.
void ExpectLoaded(const TVClass_Record& loaded) {
  EXPECT_EQ(Values(loaded), (V{{3, S("c")}, {0, S("a")}, {12, S("1.5")}}));
  EXPECT_EQ(loaded.GetRecordState(), trst_update);
  EXPECT_EQ(loaded.RecordID, 0);
  EXPECT_EQ(loaded.GetRecordClassData(), nullptr);
  EXPECT_EQ(loaded.GetValueExtRead(12), nullptr);
  EXPECT_EQ(loaded.GetObject(1), nullptr);
}

}  // namespace

TEST(RecordStoredForms, BinaryStream) {
  auto r = StoredRow();
  TVardokStream stream;
  r->SaveVardokClassToStream(stream);
  // Writing leaves the row as it was: no persisted value list behind.
  EXPECT_EQ(r->GetObject(1), nullptr);
  EXPECT_NE(r->GetRecordClassData(), nullptr);

  stream.SetPosition(0);
  auto loaded = TVClass_Record::CreateRoot();
  loaded->LoadVardokClassFromStream(stream);
  ExpectLoaded(*loaded);

  // Loading in place replaces what the row held.
  auto reused = RowWith({{1, "old"}});
  // The loaded row must end with RecordID 0, so loading has to reset this 5 as well as drop field
  // 1.
  reused->RecordID = 5;
  stream.SetPosition(0);
  reused->LoadVardokClassFromStream(stream);
  ExpectLoaded(*reused);
}

TEST(RecordStoredForms, ClassXMLAndJSON) {
  auto r = StoredRow();
  const QString xml = r->SaveToClassXMLString();
  // The extension is written to the XML, yet ExpectLoaded finds none after reading.
  EXPECT_TRUE(xml.contains(S("MesValueExtension"))) << xml.toStdString();
  EXPECT_EQ(r->GetObject(1), nullptr);
  auto fromXml = TVClass_Record::CreateRoot();
  fromXml->LoadFromClassXMLString(xml);
  ExpectLoaded(*fromXml);

  const QString json = r->SaveToClassJSONString();
  EXPECT_TRUE(json.contains(S("RecordValues"))) << json.toStdString();
  auto fromJson = TVClass_Record::CreateRoot();
  fromJson->LoadFromClassJSONString(json);
  ExpectLoaded(*fromJson);
}

TEST(RecordStoredForms, AnInvalidExtensionStampStopsTheWrite) {
  auto r = RowWith({{0, "1"}});
  // The setter accepts the impossible date as text; the error comes only on writing.
  r->GetValueExtWrite(0)->SetExtensionValue(TMEMClass_MesValueExtension::mvxEditDate, S("31.02.2021"));
  TVardokStream stream;
  EXPECT_THROW(r->SaveVardokClassToStream(stream), EVardokError);
  // The temporary value list is removed even when writing throws, and the row's own values are
  // untouched.
  EXPECT_EQ(r->GetObject(1), nullptr);
  EXPECT_EQ(Values(*r), (V{{0, S("1")}}));
}

TEST(RecordStoredForms, PersistedValueClasses) {
  auto values = TVClass_RecordValues::CreateRoot();
  EXPECT_EQ(values->CollectionClassType(), TVClass_RecordValue::StaticClass());
  EXPECT_FALSE(values->CollectionOrderImportant());
  EXPECT_EQ(values->GetVardokClassRegGUID(), 332);
  auto* item = values->AddClassToCollection<TVClass_RecordValue>();
  EXPECT_EQ(item->GetVardokClassRegGUID(), 331);
  item->SetFieldIndex(7);
  item->SetValue(S("v"));
  item->MesValueExtensionNeed()->SetPVString(TMEMClass_MesValueExtension::mvxMesChar, S("<"));
  // The first call creates the extension and later calls return the same object, held at index 3.
  EXPECT_EQ(item->MesValueExtensionNeed(), item->GetObject(3));
  // A stored extension is not declared again on load.
  TVardokStream stream;
  values->SaveVardokClassToStream(stream);
  stream.SetPosition(0);
  auto loaded = TVClass_RecordValues::CreateRoot();
  loaded->LoadVardokClassFromStream(stream);
  ASSERT_EQ(loaded->Count(), 1);
  auto* back = dynamic_cast<TVClass_RecordValue*>(loaded->CollectionItemClass(0));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->FieldIndex(), 7);
  EXPECT_EQ(back->Value(), S("v"));
  EXPECT_EQ(back->GetObject(3), nullptr);
  item->MesValueExtensionClear();
  EXPECT_EQ(item->GetObject(3), nullptr);
}
