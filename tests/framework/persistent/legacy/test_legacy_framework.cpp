// The record-by-record framework: polymorphic reads, the class registry,
// the collections and their sorted search, and damaged input.

#include <gtest/gtest.h>

#include "core/messages.h"
#include "legacy_stream_builder.h"
#include "framework/persistent/legacy/legacy_exchange.h"
#include "framework/persistent/legacy/legacy_graphics.h"
#include "framework/persistent/legacy/legacy_objects.h"

namespace {

// Fills the class registry before each test, because a read finds the class to build by the 16-bit
// id in front of a record. Tests in one process share the registry, so this relies on
// RegisterLegacyStreamClasses leaving a filled registry as it is.
class LegacyFramework : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLegacyStreamClasses(); }
};

TEST_F(LegacyFramework, ClassIdZeroIsNoneAndUnknownIdsAreBadBlocks) {
  TVardokStream none(TLegacyBuilder().Id(0).B(0xFF).Bytes());
  EXPECT_EQ(none.Get(), nullptr);
  // The id takes two bytes, so the 0xFF behind it stays unread.
  EXPECT_EQ(none.Position(), 2);

  TVardokStream unknown(TLegacyBuilder().Id(9999).Bytes());
  const EVardokError e = LegacyRaised([&] { unknown.Get(); });
  EXPECT_EQ(e.VDError(), 3208);
  EXPECT_TRUE(e.Errors().first().contains(QLatin1String("9999")));
  EXPECT_TRUE(e.Errors().contains(MsgLine(1631))) << e.Errors().join('|').toStdString();

  // Inside a collection the enclosing read adds its own line.
  TVardokStream nested(TLegacyBuilder().Id(50).I32(1).Id(9999).Bytes());
  const EVardokError n = LegacyRaised([&] { nested.Get(); });
  EXPECT_EQ(n.VDError(), 3208);
  // The unknown id gives two lines, one naming 9999 and the text of 1631; the collection around it
  // gives the third.
  EXPECT_EQ(n.Errors().size(), 3);
}

TEST_F(LegacyFramework, RegistryHoldsEveryClassOnceAndRefusesDuplicates) {
  // The total is pinned here and again after the second registration below, so adding or dropping
  // a class means changing both numbers.
  EXPECT_EQ(SObjectClassCount(), 206);
  const struct {
    quint16 id;
    const char* name;
  } samples[] = {{50, "TColl"},         {71, "TInt16Obj"},          {1600, "TSymBase"},
                 {2006, "TSVO_SEPFltrs"}, {2094, "TADCDocumentTree"}, {3000, "TVL_Coll"},
                 {3556, "TCTO_VDZeitreihe"}, {3627, "TSVQ_Calculations"}, {1558, "TVAL_DictValid"}};
  for (const auto& s : samples) EXPECT_EQ(SObjectClassName(s.id), QLatin1String(s.name)) << s.id;
  EXPECT_EQ(FindSObjectClass(9999), nullptr);
  EXPECT_EQ(LegacyRaised([] { GetSObjectClass(9999); }).VDError(), 3208);
  const EVardokError dup = LegacyRaised([] { RegisterSObject<TColl>("TOther", 50); });
  EXPECT_EQ(dup.VDError(), 3209);
  EXPECT_TRUE(dup.Message().contains(QLatin1String("TOther")));
  RegisterLegacyStreamClasses();  // a second call registers nothing twice
  EXPECT_EQ(SObjectClassCount(), 206);
}

TEST_F(LegacyFramework, Real48ValuesReadExactly) {
  const double exact[] = {0.0, 1.0, -2.5, 1e10, 0.5, -1e-3};
  for (double v : exact) {
    TVardokStream s(TLegacyBuilder().Real48(v).Bytes());
    EXPECT_EQ(TSReader(s).ReadReal(), v) << v;
  }
  // One third needs endless binary digits. The read gives exactly 0.33333333, a double that 48
  // bits cannot hold in full, so ReadReal rounds the decoded value; -1e-3 above equals its literal
  // only thanks to this too.
  TVardokStream third(TLegacyBuilder().Real48(1.0 / 3.0).Bytes());
  EXPECT_EQ(TSReader(third).ReadReal(), 0.33333333);
}

// Layers are a sorted collection by name; the stored order is kept on load.
QByteArray LayersStream(std::initializer_list<const char*> names, bool dups) {
  TLegacyBuilder b;
  b.Id(3002).I32(qint32(names.size()));
  quint8 n = 0;
  for (const char* name : names) b.Id(3001).B(++n).Str(name).I32(1).W16(0);
  b.B(dups ? 1 : 0);
  return b.Bytes();
}

TEST_F(LegacyFramework, SortedCollectionsKeepStoredOrderAndSearch) {
  // Mode 0 reads texts in their 8-bit form and must stay in force until the last read of the test.
  const TStreamStringFormatScope ansi(0);
  TVardokStream s(LayersStream({"B", "A", "C"}, false));
  TSReader reader(s);
  auto layers = GetAs<TVLO_Layers>(reader);
  ASSERT_TRUE(layers);
  EXPECT_EQ(layers->AtAs<TVLO_Layer>(0)->Name, QLatin1String("B"));
  EXPECT_EQ(layers->AtAs<TVLO_Layer>(1)->Name, QLatin1String("A"));
  EXPECT_FALSE(layers->AllowDups());

  TVardokStream sorted(LayersStream({"A", "C", "E"}, false));
  TSReader r(sorted);
  auto l = GetAs<TVLO_Layers>(r);
  struct Case {
    const char* key;
    bool found;
    qint32 index;
  };
  // A hit gives the item's place, a miss the place where the key would go in: D falls between C
  // and E, at 2, and F goes past the end, at the count of 3.
  for (const Case& c : {Case{"A", true, 0}, Case{"C", true, 1}, Case{"D", false, 2}, Case{"F", false, 3},
                        Case{"0", false, 0}}) {
    qint32 index = -1;
    EXPECT_EQ(l->Search(QLatin1String(c.key), index), c.found) << c.key;
    EXPECT_EQ(index, c.index) << c.key;
  }
  // Without duplicates an equal key is refused (and the item freed).
  auto* dup = new TVLO_Layer();
  dup->Name = QStringLiteral("C");
  EXPECT_FALSE(l->Insert(dup));
  EXPECT_EQ(l->Count(), 3);
  auto* d = new TVLO_Layer();
  d->Name = QStringLiteral("D");
  EXPECT_TRUE(l->Insert(d));
  EXPECT_EQ(l->IndexOf(d), 2);
  l->Truncate(0);
  EXPECT_EQ(l->Count(), 0);
}

TEST_F(LegacyFramework, DuplicatesGoBeforeTheFirstEqualItem) {
  struct Probe : TVLO_Units {
    using TVLO_Units::FDuplicates;
  };
  Probe units;  // largest factor first
  units.FDuplicates = true;
  auto unit = [](double f, const char* name) {
    auto* u = new TVLO_Unit();
    u->Faktor = f;
    u->ProjectionUnitName = QLatin1String(name);
    return u;
  };
  units.Insert(unit(1, "m"));
  units.Insert(unit(0.01, "cm"));
  units.Insert(unit(100, "hm"));
  TVLO_Unit* second = unit(1, "m2");
  // The list is hm, m, cm by now. Factor 1 is found at 1, so m2 goes in there and m moves to 2.
  units.Insert(second);
  QStringList names;
  for (TVLO_Unit* u : CollItems<TVLO_Unit>(&units)) names << u->ProjectionUnitName;
  EXPECT_EQ(names, (QStringList{"hm", "m2", "m", "cm"}));
  EXPECT_EQ(units.IndexOf(second), 1);
}

TEST_F(LegacyFramework, CollectionOperations) {
  TColl c;
  auto* a = new TInt16Obj();
  auto* b = new TInt16Obj();
  auto* x = new TInt16Obj();
  c.Insert(a);
  c.Insert(b);
  // Order is now x, a, b; the exchange below turns it into b, a, x.
  c.AtInsert(0, x);
  EXPECT_EQ(c.IndexOf(x), 0);
  c.Exchange(0, 2);
  EXPECT_EQ(c.At(0), b);
  c.AtDelete(0);  // not freed
  EXPECT_EQ(c.Count(), 2);
  TColl shared;
  shared.AssignColl(c);
  EXPECT_EQ(shared.Count(), 2);
  // Both collections hold the same pointers, so shared has to drop them before it goes out of
  // scope, or the items would be freed twice.
  shared.DeleteAll();  // the items stay owned by c
  c.FreeI(a);
  EXPECT_EQ(c.Count(), 1);
  // AtDelete took b out of c without freeing it, so the test has to; c still frees x.
  delete b;
}

TEST_F(LegacyFramework, DeeplyNestedStreamsAreRefusedWithoutCrashing) {
  // Collections nested ten thousand deep: read as damage, not recursed to the end.
  TLegacyBuilder b;
  for (int i = 0; i < 10000; ++i) b.Id(50).I32(1);
  b.Id(0);
  TVardokStream s(b.Bytes());
  const EVardokError e = LegacyRaised([&] { s.Get(); });
  ASSERT_FALSE(e.Errors().isEmpty());
  EXPECT_EQ(e.Errors().first(), QString::fromLatin1(StreamReadErrorText));
  // Every enclosing collection adds its line as the failure passes out, so the line count shows
  // how deep the read went: fewer than 1000 of the 10000 levels.
  EXPECT_LT(e.Errors().size(), 1000);
}

}  // namespace
