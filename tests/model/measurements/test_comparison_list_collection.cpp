// The comparison-list side file next to an older measurement description.

#include <QFile>
#include <QTemporaryDir>

#include "measurement_fixture.h"
#include "framework/persistent/legacy/legacy_measurements.h"
#include "framework/persistent/legacy/legacy_stream_builder.h"
#include "model/measurements/comparison_list_collection.h"
#include "framework/persistent/node_tree.h"
#include "model/tables/comparison_lists.h"

namespace {

class ComparisonListCollectionTest : public MeasurementTest {};

// The second object is filled from a copy of the bytes alone, so a value that is not written to
// the stream shows up as a difference below.
TEST_F(ComparisonListCollectionTest, StoredFormRoundTripWithItsHeader) {
  auto lists = TVClass_CompListCollection::CreateRoot();
  auto* item = lists->AddClassToCollection<TVClass_CompListDatTyp>();
  item->SetDatTyp(Q("HYD"));
  item->SetOptions(5);
  TVardokStream stream;
  lists->SaveVardokClassToStream(stream);
  EXPECT_TRUE(stream.HasCorrectHeader(STMIdf_CompListObj));
  // Cut to Size(), so that whatever the buffer may hold behind the written part does not reach the
  // reading stream.
  const QByteArray bytes = stream.Data().left(stream.Size());
  // The class word is stored low byte first: 3d 08 is 0x083d, which is 8 * 256 + 61 = 2109.
  EXPECT_EQ(bytes.left(2), QByteArray::fromHex("3d08"));  // legacy class word 2109

  auto loaded = TVClass_CompListCollection::CreateRoot();
  TVardokStream in(bytes);
  loaded->LoadVardokClassFromStream(in);
  // ASSERT stops the test here on a wrong count, before Item(0) is used on an empty list.
  ASSERT_EQ(loaded->Count(), 1);
  EXPECT_EQ(loaded->Item(0)->DatTyp(), Q("HYD"));
  EXPECT_EQ(loaded->Item(0)->Options(), 5u);
}

// One folder is loaded three times: with the older description, with the form saved from it, and
// with the older one again. The side file is damaged after the first load, so an exception tells
// whether it was read.
TEST_F(ComparisonListCollectionTest, OnlyAnOlderDescriptionReadsTheSideFile) {
  QTemporaryDir dir;
  TLegacyBuilder b;
  b.Id(2104).Header("Vardok20-INVDEF", 1, 2);
  b.Id(50).I32(1).Id(2103).Desc("GWM", 4).Str("Well").I32(3).W16(69).I32(1).Str("HYD").B(0);
  b.Id(50).I32(1).Id(2102).Desc("HYD", 4).Str("Hydrochemistry").I32(0).Id(50).I32(0);
  // The file object closes when the lambda returns, so the bytes are on disk before the next load.
  // A failed ASSERT_TRUE leaves the lambda and not the whole test.
  const auto write = [&](const char* AName, const QByteArray& ABytes) {
    QFile f(dir.filePath(QString::fromUtf8(AName)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
  };
  write("INVDEF.SYS", b.Bytes());
  auto lists = TVClass_CompListCollection::CreateRoot();
  lists->AddClassToCollection<TVClass_CompListDatTyp>()->SetDatTyp(Q("HYD"));
  // The load has to get past an entry that matches nothing in the description.
  lists->AddClassToCollection<TVClass_CompListDatTyp>()->SetDatTyp(Q("XXX"));  // no such data type
  lists->SaveVardokClassToFile(dir.filePath(QStringLiteral("COMPLIST.SYS")));

  auto d = TVClass_MeasurementDescription::CreateRoot();
  d->DESCRIPTION_LoadFromFolder(dir.path());
  EXPECT_TRUE(d->LoadedLegacyForm());
  // Saving into the same folder replaces the older INVDEF.SYS with the current form. Without this
  // step the next load would take the older path and fail on the damaged side file.
  d->DESCRIPTION_SaveToFolder(dir.path());

  // A damaged side file: the current description never reads it, the older one does.
  write("COMPLIST.SYS", QByteArray("damaged"));
  auto current = TVClass_MeasurementDescription::CreateRoot();
  EXPECT_NO_THROW(current->DESCRIPTION_LoadFromFolder(dir.path()));
  // Puts the older form back over the saved one, while the side file stays damaged.
  write("INVDEF.SYS", b.Bytes());
  auto older = TVClass_MeasurementDescription::CreateRoot();
  EXPECT_ANY_THROW(older->DESCRIPTION_LoadFromFolder(dir.path()));
}

// A group "Limits" with list "Z0" (CA 5 mg/l, CL 0.25 mg/l) on HYD.
TVClass_CompList* AddTestCompList(TVClass_MeasurementDataType& ADataType) {
  auto* group = ADataType.CompareLists()->AddClassToCollection<TVClass_CompListGroup>();
  group->SetGroupName(Q("Limits"));
  auto* list = group->CompLists()->AddClassToCollection<TVClass_CompList>();
  list->SetListName(Q("Z0"));
  list->SetStand(Q("2020"));
  list->SetShort(Q("z0"));
  // The decimals decide the exported text: 5.0 with one decimal is written as 5.0, and 0.25 with
  // two as 0.25. Both tuples need the same type to share one initializer list, hence 5.0 and not
  // 5.
  for (auto [name, value, dec] : {std::tuple{"CA", 5.0, 1}, std::tuple{"CL", 0.25, 2}}) {
    auto* f = list->CompListFields()->AddClassToCollection<TVClass_CompListField>();
    f->SetFieldName(Q(name));
    f->SetValue(value);
    f->SetDecimals(dec);
    f->SetFieldUnitSymbol(Q("mg/l"));
  }
  return list;
}

// Exports a list, adds awkward lines to the file and imports it into a list that already has
// content. The second half covers the two cases in which nothing may happen.
TEST_F(ComparisonListCollectionTest, ListFileRoundTripAndRefusal) {
  QTemporaryDir dir;
  auto d = MakeTestDescription();
  TVClass_MeasurementDataType* hyd = d->DATATYPE_ROOT_FindDataType(Q("HYD"));
  TVClass_CompList* list = AddTestCompList(*hyd);
  EXPECT_EQ(d->COMPLIST_FindGroup(Q("HYD"), Q("Limits")), hyd->CompareLists()->GROUP_Get(Q("Limits")));
  EXPECT_EQ(d->COMPLIST_FindList(Q("HYD"), Q("Limits"), Q("Z0")), list);
  // An unknown list name gives a null pointer, not an exception.
  EXPECT_EQ(d->COMPLIST_FindList(Q("HYD"), Q("Limits"), Q("Z9")), nullptr);
  QStringList all;
  hyd->CompareLists()->LISTS_GetAll(all);
  EXPECT_EQ(all, QStringList{Q("Limits: Z0")});

  const QString file = dir.filePath(Q("z0.txt"));
  hyd->COMPLIST_ExportToFile(list, file);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Section name, group, list name, stand and short name come in fixed order, followed by one
  // NAME=value[unit] line per field. Trimming leaves open whether the file ends with a line break.
  EXPECT_EQ(f.readAll().trimmed(), QByteArray("[COMPLIST]\r\nLimits\r\nZ0\r\n2020\r\nz0\r\nCA=5.0[mg/l]\r\nCL=0.25[mg/l]"));
  f.close();

  // Read back into another list: lines for unknown fields or without a number are left out.
  QFile extra(file);
  ASSERT_TRUE(extra.open(QIODevice::Append));
  // The leading line break keeps NOPE off the last exported line. Of the three new lines just MG=7
  // counts; it has no unit in brackets and so takes mg/l from the parameter MG.
  extra.write("\r\nNOPE=1[m]\r\nMG=abc\r\nMG=7");
  extra.close();
  auto target = TVClass_CompList::CreateRoot();
  target->CompListFields()->AddClassToCollection<TVClass_CompListField>()->SetFieldName(Q("OLD"));
  hyd->COMPLIST_ImportFromFile(file, target.get());
  EXPECT_EQ(target->ListName(), Q("Z0"));
  EXPECT_EQ(target->Stand(), Q("2020"));
  EXPECT_EQ(target->Short(), Q("z0"));
  // CA, CL and MG. The import replaces the former fields, so OLD is gone.
  ASSERT_EQ(target->CompListFields()->Count(), 3);
  EXPECT_DOUBLE_EQ(target->FIELD_Get(Q("CL"))->Value(), 0.25);
  EXPECT_EQ(target->FIELD_Get(Q("CL"))->FieldUnitSymbol(), Q("mg/l"));
  EXPECT_EQ(target->FIELD_Get(Q("MG"))->FieldUnitSymbol(), Q("mg/l")) << "the parameter's unit";
  EXPECT_FALSE(target->FIELD_Get(Q("OLD")));

  // A list outside a group writes nothing; a file that is no list imports nothing.
  const QString loose = dir.filePath(Q("loose.txt"));
  // The target was made as a root and has no group above it, although its name and fields are
  // filled.
  hyd->COMPLIST_ExportToFile(target.get(), loose);
  EXPECT_FALSE(QFile::exists(loose));
  QFile wrong(loose);
  ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
  wrong.write("[FIELDLISTS]\r\nX");
  wrong.close();
  hyd->COMPLIST_ImportFromFile(loose, target.get());
  // The section name is checked before the target is emptied, so the three fields from the first
  // import are still there.
  EXPECT_EQ(target->CompListFields()->Count(), 3);
}

TEST_F(ComparisonListCollectionTest, ListTreeAddressesEachListValue) {
  auto d = MakeTestDescription();
  AddTestCompList(*d->DATATYPE_ROOT_FindDataType(Q("HYD")));
  auto tree = TVClass_VardokTree::CreateLocal();
  d->DataTypes()->COMPLISTS_BuildParameters(tree.get());
  QStringList lines;
  // GetNext also goes down into child nodes, so one loop reaches all four levels. Each level adds
  // two blanks of indent, which puts the tree's shape into the compared text.
  for (TVClass_VardokTreeNode* n = tree->Items()->GetFirstNode(); n; n = n->GetNext())
    lines.append(QString(n->Level() * 2, QLatin1Char(' ')) + n->Text() + QStringLiteral(" #") + QString::number(n->NodeImage()));
  // GWL has no lists and gets no node. The placeholder in the last line is built from group and
  // list name, without the data type.
  EXPECT_EQ(lines, (QStringList{Q("Comparison lists #131"), Q("  Hydrochemistry #131"), Q("    Limits #131"),
                                Q("      Z0   [%LCVALUE:Limits#Z0] #131")}));
  // Without any groups only the top node stays.
  auto empty = MakeTestDescription();
  auto bare = TVClass_VardokTree::CreateLocal();
  empty->DataTypes()->COMPLISTS_BuildParameters(bare.get());
  EXPECT_EQ(bare->Items()->Count(), 1);
}

}  // namespace
