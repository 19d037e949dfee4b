// The self-contained object image: reducing for comparison, merging a modified image
// record by record, and writing its tables back into a live stored object.

#include <gtest/gtest.h>

#include "data/objects/object_fixture.h"
#include "data/objects/vardok_object.h"
#include "exchange/compare/vardok_database_object.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_collection.h"
#include "model/tables/table_data.h"
#include "model/tables/table_structure.h"

namespace {

// Checks four operations on self-contained object images: reducing one for comparison, merging a
// modified image into its base, writing an image back into a live object, and answering with a
// descriptor and display name. Tables are built by copying a structure out of the shared type
// definitions and appending records; the checks then read whole columns back as text. The
// definitions are published through a global pointer before each test body runs and withdrawn
// after it. Record states carry much of the meaning: reducing sets them to trst_read, so a later
// trst_update shows which records a merge has touched.
class DatabaseObjectImage : public ::testing::Test {
 protected:
  void SetUp() override {
    Defs = object_test::MakeDefinitions();
    // A table kind without any of the key fields.
    object_test::AddStructure(Defs.get(), "BORNOTE", "", 3, 0, "BOR", {"NOTE:C:40:0"});
    SetGlobalObjectTypeDefinitions(Defs.get());
  }
  void TearDown() override { SetGlobalObjectTypeDefinitions(nullptr); }

  // The table stays in the image's collection, so the returned pointer is for use while the image
  // lives and is not deleted by the tests. The descriptor has to name a structure that Defs holds.
  TVClass_Table* AddTable(TVClass_DatabaseObject* AImage, const char* ADescriptor) {
    auto* t = AImage->DataTables()->AddClassToCollection<TVClass_Table>();
    t->GetObjectAs<TVClass_TableStructure>(1)->AssignClass(
        Defs->FindDefinitionsCoreStructure(QString::fromLatin1(ADescriptor)));
    return t;
  }
  static void AddLayer(TVClass_Table* ATable, const QString& ADepth, const QString& APetro) {
    TVClass_Record* r = ATable->AppendObjectRecord();
    r->SetValue(QStringLiteral("DEPTH"), ADepth);
    r->SetValue(QStringLiteral("PETRO"), APetro);
  }
  // The index is looked up by name on every call, so a column can still be read after fields were
  // removed and the others moved up. The field has to exist, because the index goes on to GetValue
  // unchecked.
  static QStringList Column(const TVClass_Table* ATable, const char* AField) {
    QStringList values;
    const qint32 f = ATable->FindFieldIndex(QString::fromLatin1(AField));
    for (qint32 i = 0; i < ATable->GetRecordCount(); ++i) values << ATable->GetRecord(i)->GetValue(f);
    return values;
  }

  // Owns what the global pointer refers to. TearDown runs before the fixture's members are
  // destroyed, so the pointer is reset while the definitions still exist.
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
};

TEST_F(DatabaseObjectImage, ReduceDropsOnlyTheKeyFieldsAndResetsStates) {
  auto image = TVClass_DatabaseObject::CreateRoot();
  TVClass_Table* layers = AddTable(image.get(), "BORLAYER");
  layers->FieldDefs()->AddField(QStringLiteral("VARDOKGUID"), QStringLiteral("C"), 38, 0);
  TVClass_Table* notes = AddTable(image.get(), "BORNOTE");
  AddLayer(layers, QStringLiteral("1.0"), QStringLiteral("Sand"));
  notes->AppendObjectRecord()->SetValue(QStringLiteral("NOTE"), QStringLiteral("dry"));
  const qint32 noteFields = notes->FieldDefs()->Count();
  // These two checks give the later ones their meaning: a key that was absent from the start would
  // also yield a negative index, and a record already in trst_read would show no reset.
  ASSERT_GE(layers->FindFieldIndex(QStringLiteral("VARDOKGUID")), 0);
  ASSERT_EQ(notes->GetRecord(0)->GetRecordState(), trst_update);

  image->Compare_Reduce();

  for (const char* key : {"INVID", "VARDOKGUID", "PRJ_ID", "LOCID", "RECID"}) {
    EXPECT_LT(layers->FindFieldIndex(QString::fromLatin1(key)), 0) << key;
  }
  EXPECT_EQ(Column(layers, "DEPTH"), QStringList{QStringLiteral("1.0")});
  EXPECT_EQ(Column(layers, "PETRO"), QStringList{QStringLiteral("Sand")});
  // Without key fields only the states change.
  EXPECT_EQ(notes->FieldDefs()->Count(), noteFields);
  EXPECT_EQ(Column(notes, "NOTE"), QStringList{QStringLiteral("dry")});
  for (const TVClass_Table* t : {static_cast<const TVClass_Table*>(layers), static_cast<const TVClass_Table*>(notes)})
    for (qint32 i = 0; i < t->GetRecordCount(); ++i) EXPECT_EQ(t->GetRecord(i)->GetRecordState(), trst_read);
}

TEST_F(DatabaseObjectImage, MergingAModifiedImageChangesAddsAndRemovesRecords) {
  auto base = TVClass_DatabaseObject::CreateRoot();
  TVClass_Table* layers = AddTable(base.get(), "BORLAYER");
  layers->FieldDefs()->AddField(QStringLiteral("REMARK"), QStringLiteral("C"), 40, 0);
  AddLayer(layers, QStringLiteral("1.0"), QStringLiteral("Sand"));
  AddLayer(layers, QStringLiteral("2.0"), QStringLiteral("Clay"));
  AddLayer(layers, QStringLiteral("3.0"), QStringLiteral("Gravel"));
  layers->GetRecord(0)->SetValue(QStringLiteral("REMARK"), QStringLiteral("kept"));
  // Puts the base's records into trst_read, so that any trst_update found after the merge was set
  // by the merge. The copy made next starts from the same reduced state.
  base->Compare_Reduce();

  auto modified = TVClass_DatabaseObject::CreateRoot();
  // Copying first gives both images the same records, so the edits below are the differences the
  // merge has to find.
  modified->AssignClass(base.get());
  TVClass_Table* changed = modified->DataTables()->Table(0);
  // The modified image has no REMARK: the base keeps its own.
  TIntegerList drop;
  drop.Add(changed->FindFieldIndex(QStringLiteral("REMARK")));
  changed->RemoveFields(drop);
  // PETRO is looked up after the removal, since removing a field can shift the indexes behind it.
  changed->GetRecord(0)->SetValue(changed->FindFieldIndex(QStringLiteral("PETRO")), QStringLiteral("Silt"));
  // Removes the 2.0 layer from the copy; 3.0 moves up to index 1, and the new 4.0 layer lands at
  // index 2.
  changed->DeleteRecord(1);
  AddLayer(changed, QStringLiteral("4.0"), QStringLiteral("Peat"));
  TVClass_Record* added = changed->GetRecord(changed->GetRecordCount() - 1);
  // A foreign id and a state of trst_read are planted here. The merge must take over neither: the
  // record ends up in the base with an id of its own and marked trst_update.
  added->RecordID = 77;
  added->SetRecordState(trst_read);
  // Taken before the merge, because afterwards index 1 of the base holds the 3.0 layer.
  const qint32 deletedId = layers->GetRecord(1)->RecordID;

  base->Compare_HandleAllChanges(modified.get());

  EXPECT_EQ(Column(layers, "DEPTH"), (QStringList{"1.0", "3.0", "4.0"}));
  EXPECT_EQ(Column(layers, "PETRO"), (QStringList{"Silt", "Gravel", "Peat"}));
  // The first layer was changed by the merge and still keeps its REMARK, as a field the modified
  // image lacks is not overwritten with an empty text. The added layer has nothing to bring for it
  // and stays empty.
  EXPECT_EQ(Column(layers, "REMARK"), (QStringList{"kept", "", ""}));
  EXPECT_EQ(layers->FindRecordByRecordID(deletedId), nullptr);
  const TVClass_Record* fresh = layers->GetRecord(2);
  EXPECT_NE(fresh->RecordID, 77);
  EXPECT_NE(fresh->RecordID, layers->GetRecord(0)->RecordID);
  EXPECT_NE(fresh->RecordID, layers->GetRecord(1)->RecordID);
  // The states separate the cases: the changed 1.0 layer and the added 4.0 layer are marked, while
  // the untouched 3.0 layer stays as Compare_Reduce left it.
  EXPECT_EQ(layers->GetRecord(0)->GetRecordState(), trst_update);
  EXPECT_EQ(layers->GetRecord(1)->GetRecordState(), trst_read);
  EXPECT_EQ(fresh->GetRecordState(), trst_update);
  EXPECT_TRUE(layers->GetTableData()->WasUpdateC);
}

TEST_F(DatabaseObjectImage, SyncBackReplacesTheObjectsTableOfTheDescriptor) {
  auto object = TVClass_VardokObject::Empty_Create();
  object->RUNTIME_InitialisationNewInProject(QString(), QStringLiteral("AB12CD"), 1, Defs.get(),
                                             QStringLiteral("BOR"));
  TVClass_Table* old = object->TABLES_TableNeeded(2);
  AddLayer(old, QStringLiteral("9.0"), QStringLiteral("Old"));
  // Counted once the old layer table exists, so an unchanged count later means that the table was
  // replaced and no second one was added.
  const qint32 tableCount = object->GetDataTables()->Count();

  auto image = TVClass_DatabaseObject::CreateRoot();
  TVClass_Table* layers = AddTable(image.get(), "BORLAYER");
  AddLayer(layers, QStringLiteral("1.0"), QStringLiteral("Sand"));
  AddLayer(layers, QStringLiteral("2.0"), QStringLiteral("Clay"));
  layers->GetTableData()->WasUpdateC = true;

  // The second pass shows that writing back can be repeated: still one table with two layers, not
  // four.
  for (qint32 run = 0; run < 2; ++run) {
    image->SyncBack(object.get());
    EXPECT_EQ(object->GetDataTables()->Count(), tableCount) << "run " << run;
    // Each comparison adds 0 or 1. Counting is needed because a lookup by descriptor would not
    // reveal a second table of the same kind.
    qint32 withDescriptor = 0;
    for (qint32 i = 0; i < object->GetDataTables()->Count(); ++i)
      withDescriptor += object->GetDataTables()->Table(i)->TableDescriptor().compare(QStringLiteral("BORLAYER"),
                                                                                    Qt::CaseInsensitive) == 0;
    EXPECT_EQ(withDescriptor, 1);
    // Fetched anew in each pass; the pointer in old is not used after SyncBack, which may have
    // replaced the table behind it.
    TVClass_Table* now = object->GetDataTables()->FindTableByDescriptor(QStringLiteral("BORLAYER"));
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(Column(now, "DEPTH"), (QStringList{"1.0", "2.0"}));
    EXPECT_TRUE(now->GetTableData()->WasUpdateC);
  }
}

TEST_F(DatabaseObjectImage, DescriptorAndDisplayName) {
  auto image = TVClass_DatabaseObject::CreateRoot();
  // Without an object type the descriptor is empty, and the display name falls back to a general
  // message text until a name is set.
  EXPECT_EQ(image->ObjectDescriptor(), QString());
  EXPECT_EQ(image->GetUserClassName(), GetMsgText(1042));
  image->ObjectTypeDefinitions()->AddObjectType(QStringLiteral("BOR"));
  image->SetUserClassName(QStringLiteral("B12"));
  EXPECT_EQ(image->ObjectDescriptor(), QStringLiteral("BOR"));
  auto copy = TVClass_DatabaseObject::CreateRoot();
  copy->AssignClass(image.get());
  EXPECT_EQ(copy->GetUserClassName(), QStringLiteral("B12"));
}

}  // namespace
