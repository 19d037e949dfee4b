// The comparison-list side file next to an older measurement description.

#include <QFile>
#include <QTemporaryDir>

#include "measurement_fixture.h"
#include "model/framework/legacy/legacy_measurements.h"
#include "model/framework/legacy/legacy_stream_builder.h"
#include "model/measurements/comparison_list_collection.h"

namespace {

class ComparisonListCollectionTest : public MeasurementTest {};

TEST_F(ComparisonListCollectionTest, StoredFormRoundTripWithItsHeader) {
  auto lists = TVClass_CompListCollection::CreateRoot();
  auto* item = lists->AddClassToCollection<TVClass_CompListDatTyp>();
  item->SetDatTyp(Q("HYD"));
  item->SetOptions(5);
  TVardokStream stream;
  lists->SaveVardokClassToStream(stream);
  EXPECT_TRUE(stream.HasCorrectHeader(STMIdf_CompListObj));
  const QByteArray bytes = stream.Data().left(stream.Size());
  EXPECT_EQ(bytes.left(2), QByteArray::fromHex("3d08"));  // legacy class word 2109

  auto loaded = TVClass_CompListCollection::CreateRoot();
  TVardokStream in(bytes);
  loaded->LoadVardokClassFromStream(in);
  ASSERT_EQ(loaded->Count(), 1);
  EXPECT_EQ(loaded->Item(0)->DatTyp(), Q("HYD"));
  EXPECT_EQ(loaded->Item(0)->Options(), 5u);
}

TEST_F(ComparisonListCollectionTest, OnlyAnOlderDescriptionReadsTheSideFile) {
  QTemporaryDir dir;
  TLegacyBuilder b;
  b.Id(2104).Header("Vardok20-INVDEF", 1, 2);
  b.Id(50).I32(1).Id(2103).Desc("GWM", 4).Str("Well").I32(3).W16(69).I32(1).Str("HYD").B(0);
  b.Id(50).I32(1).Id(2102).Desc("HYD", 4).Str("Hydrochemistry").I32(0).Id(50).I32(0);
  const auto write = [&](const char* AName, const QByteArray& ABytes) {
    QFile f(dir.filePath(QString::fromUtf8(AName)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ABytes);
  };
  write("INVDEF.SYS", b.Bytes());
  auto lists = TVClass_CompListCollection::CreateRoot();
  lists->AddClassToCollection<TVClass_CompListDatTyp>()->SetDatTyp(Q("HYD"));
  lists->AddClassToCollection<TVClass_CompListDatTyp>()->SetDatTyp(Q("XXX"));  // no such data type
  lists->SaveVardokClassToFile(dir.filePath(QStringLiteral("COMPLIST.SYS")));

  auto d = TVClass_MeasurementDescription::CreateRoot();
  d->DESCRIPTION_LoadFromFolder(dir.path());
  EXPECT_TRUE(d->LoadedLegacyForm());
  d->DESCRIPTION_SaveToFolder(dir.path());

  // A damaged side file: the current description never reads it, the older one does.
  write("COMPLIST.SYS", QByteArray("damaged"));
  auto current = TVClass_MeasurementDescription::CreateRoot();
  EXPECT_NO_THROW(current->DESCRIPTION_LoadFromFolder(dir.path()));
  write("INVDEF.SYS", b.Bytes());
  auto older = TVClass_MeasurementDescription::CreateRoot();
  EXPECT_ANY_THROW(older->DESCRIPTION_LoadFromFolder(dir.path()));
}

}  // namespace
