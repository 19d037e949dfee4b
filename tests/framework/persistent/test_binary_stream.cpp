// The binary object stream: byte-exact items, round trips, the shadow rebuild's
// tolerance of other class versions, and damaged input.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <thread>

#include "core/vardok_error.h"
#include "framework/persistent/class_id_table.h"
#include "framework/persistent/item_blocks.h"
#include "framework_test_classes.h"
#include "framework/persistent/vardok_loaded.h"
#include "stream_test_util.h"

namespace {

// One property of the kind chosen by the test, under ident 1.
TV_PropertyClass gOnePropClass = nullptr;
class TOneProp : public TV_Vardok {
  VARDOK_CLASS(TOneProp, TV_Vardok)

 public:
  void InitProperties() override { InitProperty(gOnePropClass, 1); }
};

// A class with a format header.
class TWithHeader : public TV_Vardok, public IVardokStream {
  VARDOK_CLASS(TWithHeader, TV_Vardok)

 public:
  void InitProperties() override { InitProperty<TV_PropertyInt32>(1); }
  TSTMIdf GetStmIdf(quint16& OldStreamClassID) override {
    OldStreamClassID = 0;
    return STMIdf_VardokServiceConfiguration;
  }
};

// Commits its pending changes before it is written.
class TTracked : public TV_Vardok, public IVardokChangeTracker {
  VARDOK_CLASS(TTracked, TV_Vardok)

 public:
  void InitProperties() override { InitProperty<TV_PropertyInt32>(1); }
  bool Modified() override { return FModified; }
  void DoCommit() override {
    FModified = false;
    SetPVInt32(1, GetPVInt32(1) + 1);  // e.g. a version counter
  }
  bool FModified = true;
};

class TNotRegistered : public TV_Vardok {
  VARDOK_CLASS(TNotRegistered, TV_Vardok)
};

// Twenty Int32 properties 1..20, each with the default -ident; with gAskFirst
// each declaration first asks whether the stream holds the ident.
bool gAskFirst = false;
class TWide : public TV_Vardok {
  VARDOK_CLASS(TWide, TV_Vardok)

 public:
  void InitProperties() override {
    for (int i = 1; i <= 20; ++i) {
      if (gAskFirst) FAsked += LoaderHasClass(static_cast<quint8>(i)) ? 1 : 0;
      if (InitProperty<TV_PropertyInt32>(i)) SetPVInt32(i, -i);
    }
  }
  int FAsked = 0;
};

// Keeps all its state in its items, so a reload reads it again in place. Counts
// its run-time data made and not yet ended.
int gLeafRuntime = 0;
// The declared child of a plain leaf, of the same kind one level down.
class TOneLeafChild : public TV_Vardok {
  VARDOK_CLASS(TOneLeafChild, TV_Vardok)

 public:
  void InitProperties() override {
    if (InitProperty<TV_PropertyReal>(1)) SetPVReal(1, 0.5);
  }
};
class TPlainLeaf : public TV_Vardok {
  VARDOK_CLASS(TPlainLeaf, TV_Vardok)

 public:
  void InitProperties() override {
    InitProperty<TV_PropertyString>(1);
    if (InitProperty<TV_PropertyInt32>(2)) SetPVInt32(2, 42);
    InitVardokClass<TOneLeafChild>(3);
  }
  void CreateRuntimeData() override { ++gLeafRuntime; }
  void FreeRuntimeData() override { --gLeafRuntime; }
};

// A member of its own: a reload makes it anew, and the member starts again.
class TCountingLeaf : public TV_Vardok {
  VARDOK_CLASS(TCountingLeaf, TV_Vardok)

 public:
  void InitProperties() override { InitProperty<TV_PropertyString>(1); }
  void AfterTVLoad() override { ++FLoads; }
  int FLoads = 0;
};

// Four properties of four kinds and no member of its own: a reload reads it again
// in place.
class TRowLeaf : public TV_Vardok {
  VARDOK_CLASS(TRowLeaf, TV_Vardok)

 public:
  void InitProperties() override {
    InitProperty<TV_PropertyString>(1);
    if (InitProperty<TV_PropertyInt32>(2)) SetPVInt32(2, 42);
    InitProperty<TV_PropertyReal>(3);
    if (InitProperty<TV_PropertyByte>(4)) SetPVBoolean(4, true);
  }
};

// Logs every hook a read calls, with no member of its own (so it is read again in
// place); the item count tells the hooks before and after the declarations apart.
class THookedLeaf : public TV_Vardok {
  VARDOK_CLASS(THookedLeaf, TV_Vardok)

 public:
  void InitProperties() override {
    InitProperty<TV_PropertyString>(1);
    Log("InitProperties");
  }
  void CreateRuntimeData() override { Log("CreateRuntimeData"); }
  void FreeRuntimeData() override { Log("FreeRuntimeData"); }
  void AfterTVLoad() override { Log("AfterTVLoad"); }
  void AfterInitProperties() override { Log("AfterInitProperties"); }
  void InitHelp() override { Log("InitHelp"); }
  void SetClassFileName(const QString&) override { Log("SetClassFileName"); }

 private:
  void Log(const char* AHook) { HookLog().append(QString::fromLatin1(AHook) + ":" + QString::number(Count())); }
};

// TTestAllKinds's declarations by class instead of by type: they take the road a
// declaration by type leaves when its inline road does not fit.
class TAllKindsByClass : public TV_Vardok {
  VARDOK_CLASS(TAllKindsByClass, TV_Vardok)

 public:
  void InitProperties() override {
    const TV_PropertyClass kinds[] = {
        TV_PropertyString::StaticClass(), TV_PropertyByte::StaticClass(),   TV_PropertyInt16::StaticClass(),
        TV_PropertyInt32::StaticClass(),  TV_PropertyWord16::StaticClass(), TV_PropertyWord32::StaticClass(),
        TV_PropertyReal::StaticClass(),   TV_PropertyDateTime::StaticClass(), TV_PropertyStream::StaticClass(),
        TV_PropertyMemo::StaticClass(),   TV_PropertyTime::StaticClass(),   TV_PropertyUInt64::StaticClass()};
    for (qint32 i = 0; i < 12; ++i) InitProperty(kinds[i], i + 1);
  }
};

// A property of a class derived from a fixed kind.
class TDerivedInt32 : public TV_PropertyInt32 {};

// A class without a descriptor of its own: it answers TRowLeaf's, and its hooks
// run all the same.
class TUnmarkedRowLeaf : public TRowLeaf {
 public:
  TUnmarkedRowLeaf() = default;
  void AfterTVLoad() override { HookLog().append(QStringLiteral("unmarked AfterTVLoad")); }
  void InitHelp() override { HookLog().append(QStringLiteral("unmarked InitHelp")); }
};

// TRowLeaf's declarations in a class of fixed declarations, counting their runs and
// logging the hooks a read runs after them.
int gFixedRowRuns = 0;
class TFixedRowLeaf : public TV_Vardok {
  VARDOK_CLASS(TFixedRowLeaf, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TFixedRowLeaf)

 public:
  void InitProperties() override {
    ++gFixedRowRuns;
    InitProperty<TV_PropertyString>(1);
    if (InitProperty<TV_PropertyInt32>(2)) SetPVInt32(2, 42);
    InitProperty<TV_PropertyReal>(3);
    if (InitProperty<TV_PropertyByte>(4)) SetPVBoolean(4, true);
  }
  void CreateRuntimeData() override { Log("CreateRuntimeData"); }
  void AfterTVLoad() override { Log("AfterTVLoad"); }
  void InitHelp() override { Log("InitHelp"); }

 private:
  void Log(const char* AHook) { HookLog().append(QString::fromLatin1(AHook) + ":" + QString::number(Count())); }
};

// Below a class of fixed declarations: declaring more without the mark, with it, and
// declaring nothing of its own.
class TFixedRowLeafUnmarkedMore : public TFixedRowLeaf {
  VARDOK_CLASS(TFixedRowLeafUnmarkedMore, TFixedRowLeaf)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyInt32>(5);
  }
};
class TFixedRowLeafMarkedMore : public TFixedRowLeaf {
  VARDOK_CLASS(TFixedRowLeafMarkedMore, TFixedRowLeaf)
  VARDOK_FIXED_DECLARATIONS(TFixedRowLeafMarkedMore)

 public:
  void InitProperties() override {
    inherited::InitProperties();
    InitProperty<TV_PropertyInt32>(5);
  }
};
class TFixedRowLeafHooked : public TFixedRowLeaf {
  VARDOK_CLASS(TFixedRowLeafHooked, TFixedRowLeaf)

 public:
  void AfterInitProperties() override {}
};
// Marked although its declarations depend on gVaryingExtra.
bool gVaryingExtra = false;
class TVaryingLeaf : public TV_Vardok {
  VARDOK_CLASS(TVaryingLeaf, TV_Vardok)
  VARDOK_FIXED_DECLARATIONS(TVaryingLeaf)

 public:
  void InitProperties() override {
    InitProperty<TV_PropertyString>(1);
    InitProperty<TV_PropertyInt32>(2);
    if (gVaryingExtra && InitProperty<TV_PropertyInt32>(3)) SetPVInt32(3, 7);
  }
};

// A tree with every kind of child: fixed child, collection, variant child.
std::unique_ptr<TTestParent> SampleTree() {
  auto p = TTestParent::CreateRoot();
  p->Item()->SetName(QStringLiteral("fixed"));
  p->SetPVString(2, QString::fromUtf8("Überschrift"));
  for (int i = 0; i < 3; ++i) {
    auto* item = p->Collection()->AddClassToCollection<TTestItem>();
    item->SetName(QStringLiteral("item %1").arg(i));
    item->SetPVReal(3, i * 0.25);
    item->SetPVBoolean(4, i % 2 == 0);
  }
  return p;
}

// The sample tree's stream with a variant child 3 of class TTestAllKinds (2008) appended.
QByteArray TreeWithVariantChild() {
  const QByteArray bytes = StoredBytes(*SampleTree());
  return bytes.left(4) + Hex("04000000") + bytes.mid(8) + Hex("0103d80700000000");
}

quint16 ErrorNumberOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EVardokError& e) {
    return e.VDError();
  }
  return 0;
}

}  // namespace

VARDOK_IMPLEMENT_CLASS(TOneProp, TV_Vardok, 2101)
VARDOK_IMPLEMENT_CLASS(TWithHeader, TV_Vardok, 2102)
VARDOK_IMPLEMENT_CLASS(TTracked, TV_Vardok, 2103)
VARDOK_IMPLEMENT_CLASS(TNotRegistered, TV_Vardok, 0)
VARDOK_IMPLEMENT_CLASS(TWide, TV_Vardok, 2104)
VARDOK_IMPLEMENT_CLASS(TPlainLeaf, TV_Vardok, 2105)
VARDOK_IMPLEMENT_CLASS(TOneLeafChild, TV_Vardok, 2106)
VARDOK_IMPLEMENT_CLASS(TCountingLeaf, TV_Vardok, 2107)
VARDOK_IMPLEMENT_CLASS(TRowLeaf, TV_Vardok, 2108)
VARDOK_IMPLEMENT_CLASS(THookedLeaf, TV_Vardok, 2109)
VARDOK_IMPLEMENT_CLASS(TAllKindsByClass, TV_Vardok, 2110)
VARDOK_IMPLEMENT_CLASS(TFixedRowLeaf, TV_Vardok, 2111)
VARDOK_IMPLEMENT_CLASS(TVaryingLeaf, TV_Vardok, 2112)
VARDOK_IMPLEMENT_CLASS(TFixedRowLeafUnmarkedMore, TFixedRowLeaf, 0)
VARDOK_IMPLEMENT_CLASS(TFixedRowLeafMarkedMore, TFixedRowLeaf, 0)
VARDOK_IMPLEMENT_CLASS(TFixedRowLeafHooked, TFixedRowLeaf, 0)

class BinaryStream : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureTestRegistry();
    for (TV_VardokClass c : {TOneProp::StaticClass(), TWithHeader::StaticClass(),
                             TTracked::StaticClass(), TWide::StaticClass(),
                             TPlainLeaf::StaticClass(), TOneLeafChild::StaticClass(),
                             TCountingLeaf::StaticClass(), TRowLeaf::StaticClass(),
                             THookedLeaf::StaticClass(), TAllKindsByClass::StaticClass(),
                             TFixedRowLeaf::StaticClass(), TVaryingLeaf::StaticClass()})
      RegisterVardokClass(c, c->ClassID);
  }
  void SetUp() override { HookLog().clear(); }
};

TEST_F(BinaryStream, ItemsAreWrittenByteExact) {
  // An object without items: 01, ident, class id, zero count.
  auto plain = TTestPlain::CreateRoot();
  EXPECT_EQ(StoredBytes(*plain).toHex(), QByteArray("0100d10700000000"));
  plain->SetIdent(9);
  EXPECT_EQ(StoredBytes(*plain).toHex(), QByteArray("0109d10700000000"));

  struct Row {
    TV_PropertyClass cls;
    std::function<void(TV_Vardok&)> set;
    const char* item;
  };
  const Row rows[] = {
      {TV_PropertyString::StaticClass(), [](TV_Vardok& o) { o.SetPVString(1, "AB"); },
       "02010400000041004200"},
      {TV_PropertyString::StaticClass(), [](TV_Vardok&) {}, "020100000000"},
      {TV_PropertyByte::StaticClass(), [](TV_Vardok& o) { o.SetPVBoolean(1, true); }, "030101"},
      {TV_PropertyInt16::StaticClass(), [](TV_Vardok& o) { o.SetPVInt16(1, -2); }, "0401feff"},
      {TV_PropertyInt32::StaticClass(), [](TV_Vardok& o) { o.SetPVInt32(1, 258); }, "050102010000"},
      {TV_PropertyWord16::StaticClass(), [](TV_Vardok& o) { o.SetPVWord16(1, 0xABCD); }, "0601cdab"},
      {TV_PropertyWord32::StaticClass(), [](TV_Vardok& o) { o.SetPVWord32(1, 0xFFFFFFFE); },
       "0701feffffff"},
      {TV_PropertyReal::StaticClass(), [](TV_Vardok& o) { o.SetPVReal(1, 1.0); },
       "0801000000000000f03f"},
      {TV_PropertyDateTime::StaticClass(), [](TV_Vardok& o) { o.SetPVTDateTime(1, 2.0); },
       "09010000000000000040"},
      {TV_PropertyStream::StaticClass(), [](TV_Vardok&) {}, "0a0100000000"},
      {TV_PropertyStream::StaticClass(),
       [](TV_Vardok& o) { o.SetStreamProperty(1, std::make_unique<TVardokStream>(QByteArray("xyz"))); },
       "0a010300000078797a"},
      {TV_PropertyMemo::StaticClass(), [](TV_Vardok& o) { o.SetPVString(1, QString::fromUtf8("é")); },
       "0b0102000000e900"},
      {TV_PropertyTime::StaticClass(), [](TV_Vardok& o) { o.SetPVTTime(1, 0.5); },
       "0c01000000000000e03f"},
      {TV_PropertyUInt64::StaticClass(), [](TV_Vardok& o) { o.SetPVUInt64(1, 0x0102030405060708ull); },
       "0e010807060504030201"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.item);
    gOnePropClass = r.cls;
    auto o = TOneProp::CreateRoot();
    r.set(*o);
    const QByteArray bytes = StoredBytes(*o);
    EXPECT_EQ(bytes.left(8).toHex(), QByteArray("0100350801000000"));
    EXPECT_EQ(bytes.mid(8).toHex(), QByteArray(r.item));
    // ... and reads back into the same bytes.
    auto back = TOneProp::CreateRoot();
    LoadBytes(*back, bytes);
    EXPECT_EQ(StoredBytes(*back), bytes);
  }
}

TEST_F(BinaryStream, EveryKindRoundTrips) {
  auto o = TTestAllKinds::CreateRoot();
  o->SetPVString(1, QString::fromUtf8("Text mit Ümlaut \xF0\x9F\x98\x80"));
  o->SetPVByte(2, 200);
  o->SetPVInt16(3, -32768);
  o->SetPVInt32(4, std::numeric_limits<qint32>::min());
  o->SetPVWord16(5, 65535);
  o->SetPVWord32(6, 4000000000u);
  o->SetPVReal(7, std::nan(""));
  o->SetPVTDateTime(8, 45123.75);
  o->SetStreamProperty(9, std::make_unique<TVardokStream>(QByteArray("\0\1\2", 3)));
  o->SetPVString(10, QStringLiteral("line 1\r\nline 2"));
  o->SetPVTTime(11, 0.999);
  o->SetPVUInt64(12, std::numeric_limits<quint64>::max());
  auto back = TTestAllKinds::CreateRoot();
  LoadBytes(*back, StoredBytes(*o));
  EXPECT_EQ(back->GetPVString(1), o->GetPVString(1));
  EXPECT_EQ(back->GetPVByte(2), 200);
  EXPECT_EQ(back->GetPVInt16(3), -32768);
  EXPECT_EQ(back->GetPVInt32(4), std::numeric_limits<qint32>::min());
  EXPECT_EQ(back->GetPVWord16(5), 65535);
  EXPECT_EQ(back->GetPVWord32(6), 4000000000u);
  EXPECT_TRUE(std::isnan(back->GetPVReal(7)));
  EXPECT_EQ(back->GetPVTDateTime(8), 45123.75);
  EXPECT_EQ(back->GetStreamProperty(9)->Data(), QByteArray("\0\1\2", 3));
  EXPECT_EQ(back->GetPVString(10), QStringLiteral("line 1\r\nline 2"));
  EXPECT_EQ(back->GetPVTTime(11), 0.999);
  EXPECT_EQ(back->GetPVUInt64(12), std::numeric_limits<quint64>::max());
}

TEST_F(BinaryStream, TreesRoundTripWithTheirStructure) {
  auto p = SampleTree();
  const QByteArray bytes = StoredBytes(*p);
  auto back = TTestParent::CreateRoot();
  LoadBytes(*back, bytes);
  EXPECT_EQ(StoredBytes(*back), bytes);
  EXPECT_EQ(back->Item()->Name(), QStringLiteral("fixed"));
  EXPECT_EQ(back->Item()->SortID, 10);
  ASSERT_EQ(back->Collection()->Count(), 3);
  auto* second = static_cast<TTestItem*>(back->Collection()->CollectionItemClass(1));
  EXPECT_EQ(second->Name(), QStringLiteral("item 1"));
  EXPECT_EQ(second->GetPVReal(3), 0.25);
  EXPECT_FALSE(second->GetPVBoolean(4));
  EXPECT_EQ(second->SortID, 2);
  EXPECT_EQ(second->ParentVardok, back->Collection());

  // A variant child 3 stored with class id 2008 comes back as that class.
  auto withVariant = TTestParent::CreateRoot();
  LoadBytes(*withVariant, TreeWithVariantChild());
  auto* v = static_cast<TV_Vardok*>(withVariant->GetObject(3));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->ClassType(), TTestAllKinds::StaticClass());
  EXPECT_EQ(v->Count(), 12);
}

TEST_F(BinaryStream, NestedTreesRebuildNodeByNode) {
  // Collection items that hold fixed children, variant children and collections
  // of their own: every node must come back in its place.
  auto coll = TTestAnyCollection::CreateRoot();
  for (int i = 0; i < 4; ++i) {
    auto* p = coll->AddClassToCollection<TTestParent>();
    p->Item()->SetName(QStringLiteral("fixed %1").arg(i));
    p->SetPVString(2, QStringLiteral("parent %1").arg(i));
    for (int j = 0; j <= i; ++j)
      p->Collection()->AddClassToCollection<TTestItem>()->SetName(QStringLiteral("%1.%2").arg(i).arg(j));
    coll->AddClassToCollection<TTestAllKinds>()->SetPVInt32(4, i);
  }
  const QByteArray bytes = StoredBytes(*coll);
  auto back = TTestAnyCollection::CreateRoot();
  LoadBytes(*back, bytes);
  EXPECT_EQ(StoredBytes(*back), bytes);
  ASSERT_EQ(back->Count(), 8);
  auto* third = dynamic_cast<TTestParent*>(back->At(4));
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->Item()->Name(), QStringLiteral("fixed 2"));
  ASSERT_EQ(third->Collection()->Count(), 3);
  EXPECT_EQ(static_cast<TTestItem*>(third->Collection()->At(2))->Name(), QStringLiteral("2.2"));
  EXPECT_EQ(third->Collection()->At(2)->Ident(), 0);
  EXPECT_EQ(static_cast<TV_Vardok*>(third->Collection()->At(2))->ParentVardok, third->Collection());
  EXPECT_EQ(static_cast<TV_Vardok*>(back->At(7))->GetPVInt32(4), 3);

  // Variant children under collection items take each their own stored class.
  const QByteArray withVariant = TreeWithVariantChild();
  const QByteArray twice = Hex("0100d50702000000") + withVariant + withVariant;
  LoadBytes(*back, twice);
  ASSERT_EQ(back->Count(), 2);
  for (int i = 0; i < 2; ++i) {
    auto* v = static_cast<TV_Vardok*>(static_cast<TV_Vardok*>(back->At(i))->GetObject(3));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->ClassType(), TTestAllKinds::StaticClass());
    EXPECT_EQ(v->Count(), 12);
  }
}

TEST_F(BinaryStream, ChildNodesOfEveryFormReadInStepWithTheirSiblings) {
  // A collection item in each form the scan notes apart, followed by a plain
  // sibling: the item takes its stored values or its defaults, and the sibling
  // is read from the right place.
  struct TCase {
    const char* Form;
    QByteArray Child;
    QString Name;
    qint32 Number;  // 7 by default
  };
  const TCase cases[] = {
      {"plain properties", TStreamBuilder().Node(0, 2002, 2).String(1, "a").Int32(2, 5).Bytes(), "a", 5},
      {"no items", TStreamBuilder().Node(0, 2002, 0).Bytes(), "", 7},
      {"a negative count", TStreamBuilder().Node(0, 2002, -3).Bytes(), "", 7},
      {"a node among the items", TStreamBuilder().Node(0, 2002, 2).String(1, "b").Node(9, 2002, 0).Bytes(), "b", 7},
      {"an ident twice", TStreamBuilder().Node(0, 2002, 2).Int32(2, 1).Int32(2, 2).Bytes(), "", 1},
      {"a kind read by its own reader",
       TStreamBuilder().Node(0, 2002, 2).Raw({10, 8, 2, 0, 0, 0, 0xAB, 0xCD}).Int32(2, 3).Bytes(), "", 3},
  };
  const QByteArray sibling = TStreamBuilder().Node(0, 2002, 1).String(1, "after").Bytes();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Form);
    auto back = TTestAnyCollection::CreateRoot();
    LoadBytes(*back, TStreamBuilder().Node(0, 2005, 2).Bytes() + c.Child + sibling);
    ASSERT_EQ(back->Count(), 2);
    auto* item = static_cast<TTestItem*>(back->At(0));
    EXPECT_EQ(item->Name(), c.Name);
    EXPECT_EQ(item->GetPVInt32(2), c.Number);
    EXPECT_EQ(static_cast<TTestItem*>(back->At(1))->Name(), QStringLiteral("after"));
  }
}

TEST_F(BinaryStream, EachDeclarationTakesTheFirstItemOfItsIdent) {
  // The same items alone and among many unclaimed ones (a node with many items
  // is looked up another way than a small one).
  TStreamBuilder claimed;
  claimed.Int16(1, 9).Int32(1, 11)              // first of ident 1 has another kind
      .Int32(2, 22).Int32(2, 99)                // first of two of one kind
      .Node(3, 2001, 0).Int32(3, 33)            // first of ident 3 is a node
      .Int32(4, 44).String(7, "x").Int32(20, 200);
  const QByteArray items = claimed.Bytes();
  QByteArray filler;
  for (int k = 0; k < 12; ++k) filler += TStreamBuilder().Int32(static_cast<quint8>(30 + k), k).Bytes();
  const QList<QPair<int, int>> mixed = {{1, -1}, {2, 22}, {3, -3}, {4, 44}, {7, -7}, {12, -12}, {20, 200}};
  // Declared order, with a second item of ident 3 right behind the first.
  TStreamBuilder ordered;
  ordered.Node(0, 2104, 7);
  for (int i = 1; i <= 6; ++i) {
    ordered.Int32(static_cast<quint8>(i), 10 * i);
    if (i == 3) ordered.Int32(3, 999);
  }
  const struct {
    const char* what;
    QByteArray bytes;
    QList<QPair<int, int>> expected;
    int stored;
  } cases[] = {
      {"few items", TStreamBuilder().Node(0, 2104, 9).Bytes() + items, mixed, 6},
      {"many items", TStreamBuilder().Node(0, 2104, 21).Bytes() + filler + items, mixed, 6},
      {"declared order", ordered.Bytes(), {{1, 10}, {3, 30}, {4, 40}, {6, 60}, {7, -7}}, 6},
  };
  for (bool askFirst : {false, true}) {
    gAskFirst = askFirst;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (askFirst ? ", asked first" : ""));
      auto w = TWide::CreateRoot();
      w->FAsked = 0;
      LoadBytes(*w, c.bytes);
      ASSERT_EQ(w->Count(), 20);
      for (const auto& [ident, value] : c.expected) EXPECT_EQ(w->GetPVInt32(ident), value) << ident;
      EXPECT_EQ(w->GetObject(30), nullptr);
      EXPECT_EQ(w->FAsked, askFirst ? c.stored : 0);
    }
  }
  gAskFirst = false;
}

TEST_F(BinaryStream, OlderStreamsReadTheirTextsInTheTextModeOfTheRead) {
  // 8-bit forms: a string with a 2-byte length, a memo with a 4-byte length.
  const QByteArray bytes = TStreamBuilder()
                               .Node(0, 2008, 3)
                               .Raw({2, 1, 3, 0, 'a', 0xE4, 'c'})
                               .Raw({11, 10, 2, 0, 0, 0, 'x', 'y'})
                               .Int32(4, 5)
                               .Bytes();
  auto o = TTestAllKinds::CreateRoot();
  {
    TStreamStringFormatScope mode(0);
    LoadBytes(*o, bytes);
  }
  EXPECT_EQ(o->GetPVString(1), QString::fromUtf8("aäc"));
  EXPECT_EQ(static_cast<TV_PropertyString*>(o->GetObject(1))->AnsiValue(), QByteArray("a\xE4" "c"));
  EXPECT_EQ(o->GetPVString(10), QStringLiteral("xy"));
  EXPECT_EQ(o->GetPVInt32(4), 5);

  // The same bytes in the Unicode mode: the string's 4-byte count runs past the data.
  auto u = TTestAllKinds::CreateRoot();
  EXPECT_THROW(LoadBytes(*u, bytes), EVardokError);
  EXPECT_EQ(u->GetPVString(10), QString());
}

TEST_F(BinaryStream, ReadingLeavesTheStreamRightAfterTheNode) {
  TVardokStream s;
  SampleTree()->SaveVardokClassToStream(s);
  const qint64 first = s.Size();
  auto all = TTestAllKinds::CreateRoot();
  all->SetPVInt32(4, 12);
  all->SaveVardokClassToStream(s);
  s.SetPosition(0);
  auto p = TTestParent::CreateRoot();
  p->LoadVardokClassFromStream(s);
  EXPECT_EQ(s.Position(), first);
  auto back = TTestAllKinds::CreateRoot();
  back->LoadVardokClassFromStream(s);
  EXPECT_EQ(s.Position(), s.Size());
  EXPECT_EQ(back->GetPVInt32(4), 12);
  EXPECT_EQ(p->Collection()->Count(), 3);
}

TEST_F(BinaryStream, PropertyCollectionsKeepTheirItemsOfTheDeclaredKind) {
  const QByteArray bytes = TStreamBuilder()
                               .Node(0, 2011, 3)
                               .String(0, "one")
                               .Int32(0, 5)
                               .String(0, "two")
                               .Bytes();
  auto s = TTestStrings::CreateRoot();
  LoadBytes(*s, bytes);
  ASSERT_EQ(s->Count(), 2);
  EXPECT_EQ(static_cast<TV_PropertyString*>(s->At(1))->Value(), QStringLiteral("two"));
}

TEST_F(BinaryStream, DefaultsApplyOnlyToItemsNotTakenFromTheStream) {
  struct Case {
    const char* what;
    QByteArray bytes;
    bool expected;
  };
  const Case cases[] = {
      {"stored byte 0", TStreamBuilder().Node(0, 2009, 1).Byte(10, 0).Bytes(), false},
      {"stored byte 1", TStreamBuilder().Node(0, 2009, 1).Byte(10, 1).Bytes(), true},
      {"other kind", TStreamBuilder().Node(0, 2009, 1).Int32(10, 0).Bytes(), true},
      {"missing", TStreamBuilder().Node(0, 2009, 0).Bytes(), true},
      {"negative count", TStreamBuilder().Node(0, 2009, -3).Bytes(), true},
      // The first item of the ident decides, even when a later one has the right kind.
      {"first of two", TStreamBuilder().Node(0, 2009, 2).Int16(10, 0).Byte(10, 0).Bytes(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto o = TTestKindByte::CreateRoot();
    o->SetPVBoolean(10, !c.expected);
    LoadBytes(*o, c.bytes);
    EXPECT_EQ(o->Count(), 1);
    EXPECT_EQ(o->GetPVBoolean(10), c.expected);
  }
}

TEST_F(BinaryStream, StreamsOfOtherClassesLoadByIdentAndKind) {
  auto all = TTestAllKinds::CreateRoot();
  all->SetPVString(1, QStringLiteral("from another class"));
  all->SetPVByte(4, 1);
  auto item = TTestItem::CreateRoot();
  LoadBytes(*item, StoredBytes(*all));
  EXPECT_EQ(item->Count(), 4);  // the other eleven items are dropped
  EXPECT_EQ(item->Name(), QStringLiteral("from another class"));
  EXPECT_EQ(item->GetPVInt32(2), 7);  // stored as a byte: default
  EXPECT_TRUE(item->GetPVBoolean(4));

  // Unknown idents are dropped and disappear at the next save.
  const QByteArray extra = TStreamBuilder()
                               .Node(0, 2002, 2)
                               .String(1, "n")
                               .Int32(77, 123)
                               .Bytes();
  LoadBytes(*item, extra);
  EXPECT_EQ(item->GetObject(77), nullptr);
  EXPECT_EQ(StoredBytes(*item).indexOf(Hex("054d")), -1);
}

TEST_F(BinaryStream, RebuildRunsTheLoadHooksAndKeepsRunTimeMembers) {
  auto o = THookRecorder::CreateRoot();
  HookLog().clear();
  LoadBytes(*o, StoredBytes(*o));
  EXPECT_EQ(HookLog(), (QStringList{"InitProperties:none", "AfterTVLoad:none",
                                    "AfterInitProperties:none", "InitHelp:none"}));

  auto coll = TTestAnyCollection::CreateRoot();
  coll->AddClassToCollection<THookRecorder>();
  const QByteArray bytes = StoredBytes(*coll);
  HookLog().clear();
  LoadBytes(*coll, bytes);
  // The old item is freed, the new one built from its node.
  EXPECT_EQ(HookLog(), (QStringList{"FreeRuntimeData:0", "SetClassFileName():parent",
                                    "InitProperties:parent", "CreateRuntimeData:parent",
                                    "AfterTVLoad:parent", "AfterInitProperties:parent",
                                    "InitHelp:parent"}));
}

TEST_F(BinaryStream, HeaderAndChangeTracking) {
  auto h = TWithHeader::CreateRoot();
  h->SetPVInt32(1, 5);
  const QByteArray bytes = StoredBytes(*h);
  const QByteArray header = Hex("00001a00") + QByteArray("VardokServiceConfiguration") + Hex("0700");
  EXPECT_EQ(bytes.left(header.size()), header);
  EXPECT_EQ(bytes.mid(header.size(), 4).toHex(), QByteArray("0100 3608").replace(' ', ""));
  auto back = TWithHeader::CreateRoot();
  LoadBytes(*back, bytes);
  EXPECT_EQ(back->GetPVInt32(1), 5);
  TVardokStream s(bytes);
  EXPECT_TRUE(s.HasCorrectHeader(STMIdf_VardokServiceConfiguration));

  auto t = TTracked::CreateRoot();
  const QByteArray tracked = StoredBytes(*t);
  EXPECT_FALSE(t->FModified);
  EXPECT_EQ(tracked.mid(8).toHex(), QByteArray("050101000000"));  // committed before writing
  EXPECT_EQ(StoredBytes(*t), tracked);
}

TEST_F(BinaryStream, ClassesWriteTheirPersistentIds) {
  auto o = TNotRegistered::CreateRoot();
  EXPECT_EQ(ErrorNumberOf([&] { StoredBytes(*o); }), 3208);

  // Every class of the id table that this program builds round-trips by its id.
  for (const TVardokClassIdRow& row : VardokClassIdTable()) {
    TV_VardokClass cls = GetVardokClass(row.id);
    if (!cls) continue;
    SCOPED_TRACE(row.name);
    auto obj = TV_Vardok::CreateRoot(cls);
    const QByteArray bytes = StoredBytes(*obj);
    TVardokStream s(bytes);
    TSReader r(s);
    r.Skip(bytes.indexOf('\x01'));
    ASSERT_EQ(r.ReadByte(), 1);
    r.ReadByte();
    const quint16 id = r.ReadWord();
    EXPECT_EQ(id, row.id);
    auto back = CreateVardokClassByID(id);
    LoadBytes(*back, bytes);
    EXPECT_EQ(back->ClassType(), cls);
    EXPECT_EQ(StoredBytes(*back), bytes);
  }
}

TEST_F(BinaryStream, BadBlocksRaise1631AndLeaveTheObjectUnchanged) {
  const QByteArray cases[] = {
      Hex("020000000000000000"),                // root tag other than 01
      Hex("00"),                                // root tag 00
      TStreamBuilder().Node(0, 2002, 1).Raw({13, 1, 0}).Bytes(),  // unused tag 13
      TStreamBuilder().Node(0, 2002, 1).Raw({0}).Bytes(),
      TStreamBuilder().Node(0, 2002, 2).String(1, "x").Raw({15, 1}).Bytes(),
  };
  for (const QByteArray& bytes : cases) {
    SCOPED_TRACE(bytes.toHex().constData());
    auto p = SampleTree();
    const QByteArray before = StoredBytes(*p);
    EXPECT_EQ(ErrorNumberOf([&] { LoadBytes(*p, bytes); }), 1631);
    EXPECT_EQ(StoredBytes(*p), before);
  }
}

TEST_F(BinaryStream, TruncatedStreamsRaiseAndLeaveTheObjectUnchanged) {
  const QByteArray full = StoredBytes(*SampleTree());
  for (qsizetype len = 0; len < full.size(); ++len) {
    auto p = SampleTree();
    p->SetPVString(2, QStringLiteral("unchanged"));
    const QByteArray before = StoredBytes(*p);
    try {
      LoadBytes(*p, full.left(len));
      ADD_FAILURE() << "no error at length " << len;
    } catch (const EVardokError& e) {
      EXPECT_TRUE(e.VDError() == 0 || e.VDError() == 1631) << len;
    }
    EXPECT_EQ(StoredBytes(*p), before) << len;
  }
}

TEST_F(BinaryStream, OversizedLengthsRaiseBeforeAllocating) {
  const QByteArray cases[] = {
      TStreamBuilder().Node(0, 2002, 1).Raw({2, 1, 0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0}).Bytes(),
      TStreamBuilder().Node(0, 2002, 1).Raw({10, 1, 0xF0, 0xFF, 0xFF, 0x7F, 1, 2}).Bytes(),
      TStreamBuilder().Node(0, 2002, 1).Raw({11, 1, 0x00, 0x00, 0x00, 0x80}).Bytes(),
      TStreamBuilder().Node(0, 2002, 0x7FFFFFFF).String(1, "x").Bytes(),
      TStreamBuilder().Node(0, 2002, 1).Node(1, 2002, 0x7FFFFFFF).Bytes(),
  };
  for (const QByteArray& bytes : cases) {
    SCOPED_TRACE(bytes.toHex().constData());
    auto item = TTestItem::CreateRoot();
    try {
      LoadBytes(*item, bytes);
      ADD_FAILURE() << "no error";
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.Message(), QLatin1String(StreamReadErrorText));
    }
    EXPECT_EQ(item->GetPVInt32(2), 7);
  }
}

TEST_F(BinaryStream, OddByteCountDecodesWholeCodeUnits) {
  const QByteArray bytes = TStreamBuilder()
                               .Node(0, 2002, 2)
                               .Raw({2, 1, 5, 0, 0, 0, 0x41, 0, 0x42, 0, 0x43})
                               .Int32(2, 9)
                               .Bytes();
  auto item = TTestItem::CreateRoot();
  LoadBytes(*item, bytes);
  EXPECT_EQ(item->Name(), QStringLiteral("AB"));
  EXPECT_EQ(item->GetPVInt32(2), 9);
}

TEST_F(BinaryStream, UnicodeTextsReadAsTheirOwnReaderReadsThem) {
  // Payloads after the ident: an empty text, a text, a text with an odd last byte.
  const QByteArray payloads[] = {Hex("00000000"), Hex("0400000061006400"), Hex("03000000620063")};
  // The object read before holds its text with the bytes of an 8-bit form.
  const QByteArray ansi = TStreamBuilder().Node(0, 2008, 1).Raw({2, 1, 2, 0, 'a', 0xE4}).Bytes();
  for (const QByteArray& payload : payloads) {
    SCOPED_TRACE(payload.toHex().toStdString());
    const QByteArray item = QByteArray("\x01", 1) + payload;  // ident 1, then the payload
    const QByteArray bytes = TStreamBuilder().Node(0, 2008, 1).Bytes() + QByteArray("\x02", 1) + item;
    TV_PropertyString own;
    own.SetAnsiValue("x");
    TVardokStream s(item);
    TSReader r(s);
    own.TVLoad(r);

    auto fresh = TTestAllKinds::CreateRoot();
    LoadBytes(*fresh, bytes);
    auto again = TTestAllKinds::CreateRoot();
    {
      TStreamStringFormatScope mode(0);
      LoadBytes(*again, ansi);
    }
    const TV_Object* former = again->GetObject(1);
    ASSERT_FALSE(static_cast<const TV_PropertyString*>(former)->AnsiValue().isEmpty());
    LoadBytes(*again, bytes);
    EXPECT_EQ(again->GetObject(1), former);  // read again in place
    for (TV_Vardok* o : {fresh.get(), again.get()}) {
      const auto* p = static_cast<const TV_PropertyString*>(o->GetObject(1));
      EXPECT_EQ(p->Ident(), own.Ident());
      EXPECT_EQ(p->Value(), own.Value());
      EXPECT_EQ(p->Value().isNull(), own.Value().isNull());
      EXPECT_EQ(p->AnsiValue(), own.AnsiValue());
      EXPECT_EQ(o->GetPVInt32(4), 0);
    }
  }
}

TEST_F(BinaryStream, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  QByteArray bytes = Hex("0100d20701000000");  // root TTestItem with one item
  const QByteArray nested = Hex("0100d10701000000");
  for (int i = 0; i < 100000; ++i) bytes += nested;
  auto item = TTestItem::CreateRoot();
  EXPECT_EQ(ErrorNumberOf([&] { LoadBytes(*item, bytes); }), 1631);

  // Nesting within the limit loads (and the dropped subtree is freed).
  QByteArray fine = Hex("0100d20701000000");
  for (int i = 1; i < TV_VardokLoaded::MaxNodeDepth; ++i) fine += nested;
  fine += Hex("0100d10700000000");
  LoadBytes(*item, fine);
  EXPECT_EQ(item->Count(), 4);
}

TEST_F(BinaryStream, RandomDamageNeverCrashes) {
  const QByteArray full = StoredBytes(*SampleTree());
  std::mt19937 rng(20240611);
  for (int round = 0; round < 3000; ++round) {
    QByteArray bytes = full;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
      const qsizetype at = static_cast<qsizetype>(rng() % bytes.size());
      switch (rng() % 3) {
        case 0: bytes[at] = static_cast<char>(rng()); break;
        case 1: bytes.remove(at, 1 + static_cast<qsizetype>(rng() % 8)); break;
        default: bytes.insert(at, static_cast<char>(rng())); break;
      }
      if (bytes.isEmpty()) bytes = full;
    }
    auto p = TTestParent::CreateRoot();
    try {
      LoadBytes(*p, bytes);
    } catch (const std::exception&) {
      // Raising is fine; crashing or leaking is not (the sanitizer build checks).
    }
  }
}

// ---- Reading again in place --------------------------------------------------------------

namespace {

// A collection of plain and counting leaves in the given order ('p' and 'c'), each
// named after its place with a mark.
std::unique_ptr<TTestAnyCollection> LeafTree(const char* AKinds, const QString& AMark) {
  auto coll = TTestAnyCollection::CreateRoot();
  for (int i = 0; AKinds[i]; ++i) {
    TV_Vardok* leaf = AKinds[i] == 'p' ? coll->AddClassToCollection(TPlainLeaf::StaticClass())
                                       : coll->AddClassToCollection(TCountingLeaf::StaticClass());
    leaf->SetPVString(1, AMark + QString::number(i));
    if (AKinds[i] == 'p') {
      leaf->SetPVInt32(2, i * 10);
      static_cast<TV_Vardok*>(leaf->GetObject(3))->SetPVReal(1, i + 0.25);
    }
  }
  return coll;
}

int LiveLeaves(const TV_Vardok& ATree) {
  int n = 0;
  for (qint32 i = 0; i < ATree.Count(); ++i)
    if (ATree.CollectionItemClass(i)->ClassType() == TPlainLeaf::StaticClass()) ++n;
  return n;
}

}  // namespace

TEST_F(BinaryStream, ReadingAgainInPlaceGivesWhatANewReadGives) {
  // The tree read before differs in order, count, classes and values.
  struct Case {
    const char* before;
    const char* stored;
  };
  const Case cases[] = {
      {"ppp", "ppp"}, {"pcpc", "cpcp"}, {"", "pcp"}, {"ppppp", "pc"}, {"ccc", "ppp"}, {"pcp", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " -> " + c.stored);
    gLeafRuntime = 0;
    const QByteArray bytes = StoredBytes(*LeafTree(c.stored, QStringLiteral("stored ")));
    auto target = LeafTree(c.before, QStringLiteral("before "));
    LoadBytes(*target, bytes);
    auto fresh = TTestAnyCollection::CreateRoot();
    LoadBytes(*fresh, bytes);

    EXPECT_EQ(StoredBytes(*target), bytes);
    EXPECT_TRUE(target->Compare_ClassIdenticalWith(fresh.get()));
    for (qint32 i = 0; i < target->Count(); ++i) {
      TV_Vardok* item = target->CollectionItemClass(i);
      EXPECT_EQ(item->ParentVardok, target.get());
      EXPECT_EQ(item->SortID, i + 1);
      if (item->ClassType() == TCountingLeaf::StaticClass()) {
        EXPECT_EQ(static_cast<TCountingLeaf*>(item)->FLoads, 1);
      }
    }
    // Every leaf alive holds run-time data once: ended ones were ended once.
    EXPECT_EQ(gLeafRuntime, LiveLeaves(*target) + LiveLeaves(*fresh));
  }
}

TEST_F(BinaryStream, ReadingAgainReusesTheObjectsOfClassesThatKeepTheirStateInItems) {
  auto tree = LeafTree("pcp", QStringLiteral("a "));
  const TV_Vardok* plain0 = tree->CollectionItemClass(0);
  const TV_Vardok* plain2 = tree->CollectionItemClass(2);
  const TV_Object* name0 = plain0->GetObject(1);
  LoadBytes(*tree, StoredBytes(*LeafTree("pcp", QStringLiteral("b "))));
  EXPECT_EQ(tree->CollectionItemClass(0), plain0);
  EXPECT_EQ(tree->CollectionItemClass(2), plain2);
  EXPECT_EQ(plain0->GetObject(1), name0);
  EXPECT_EQ(plain0->GetPVString(1), QStringLiteral("b 0"));
  EXPECT_EQ(tree->CollectionItemClass(2)->GetPVInt32(2), 20);
  EXPECT_EQ(static_cast<TCountingLeaf*>(tree->CollectionItemClass(1))->FLoads, 1);
}

TEST_F(BinaryStream, AReusedObjectTakesDefaultsForWhatTheStreamLacks) {
  // A plain leaf stored with its name only: ident 2 and the child 3 are missing.
  const QByteArray bytes = TStreamBuilder().Node(0, 2005, 1).Node(0, 2105, 1).String(1, "n").Bytes();
  auto tree = LeafTree("p", QStringLiteral("x "));
  TV_Vardok* leaf = tree->CollectionItemClass(0);
  leaf->SetPVInt32(2, 7);
  static_cast<TV_Vardok*>(leaf->GetObject(3))->SetPVReal(1, 9.0);
  LoadBytes(*tree, bytes);
  ASSERT_EQ(tree->Count(), 1);
  leaf = tree->CollectionItemClass(0);
  EXPECT_EQ(leaf->GetPVString(1), QStringLiteral("n"));
  EXPECT_EQ(leaf->GetPVInt32(2), 42);
  EXPECT_EQ(static_cast<TV_Vardok*>(leaf->GetObject(3))->GetPVReal(1), 0.5);
  // A property of another kind under a declared ident is not taken either.
  LoadBytes(*tree, TStreamBuilder().Node(0, 2005, 1).Node(0, 2105, 1).Int32(1, 5).Bytes());
  EXPECT_EQ(tree->CollectionItemClass(0)->GetPVString(1), QString());
}

namespace {
// A collection of one row leaf (TRowLeaf, or a class of its ids and kinds) whose stored
// items are those AItems adds.
QByteArray OneRowStream(qint32 ACount, const std::function<void(TStreamBuilder&)>& AItems, quint16 AClassID = 2108) {
  TStreamBuilder b;
  b.Node(0, 2005, 1).Node(0, AClassID, ACount);
  AItems(b);
  return b.Bytes();
}
}  // namespace

TEST_F(BinaryStream, AnObjectReadAgainInPlaceFollowsAStreamThatDiffersMidway) {
  // The stored leaf beside the declarations 1 text, 2 number, 3 real, 4 flag.
  struct Stored {
    const char* what;
    qint32 count;
    std::function<void(TStreamBuilder&)> items;
  };
  const Stored stored[] = {
      {"the same items", 4, [](TStreamBuilder& b) { b.String(1, "s").Int32(2, 5).Real(3, 2.5).Byte(4, 0); }},
      {"the first missing", 3, [](TStreamBuilder& b) { b.Int32(2, 5).Real(3, 2.5).Byte(4, 0); }},
      {"one missing midway", 3, [](TStreamBuilder& b) { b.String(1, "s").Real(3, 2.5).Byte(4, 0); }},
      {"an extra one midway", 5,
       [](TStreamBuilder& b) { b.String(1, "s").Int32(2, 5).Int32(9, 99).Real(3, 2.5).Byte(4, 0); }},
      {"another kind midway", 4, [](TStreamBuilder& b) { b.String(1, "s").Int32(2, 5).Int32(3, 7).Byte(4, 0); }},
      {"two swapped", 4, [](TStreamBuilder& b) { b.String(1, "s").Real(3, 2.5).Int32(2, 5).Byte(4, 0); }},
      {"the last ones missing", 1, [](TStreamBuilder& b) { b.String(1, "s"); }},
  };
  // The leaf read before: as declared, with an extra item midway, with one gone, with
  // an item of a class derived from the declared kind.
  struct Former {
    const char* what;
    std::function<void(TV_Vardok&)> change;
  };
  const Former formers[] = {
      {"as declared", [](TV_Vardok&) {}},
      {"with an extra item", [](TV_Vardok& leaf) {
         static_cast<TV_PropertyInt32*>(leaf.AddPropertyCollectionItem(TV_PropertyInt32::StaticClass()))->SetValue(8);
         leaf.MoveItem(leaf.Count() - 1, 2);
       }},
      {"with an item gone", [](TV_Vardok& leaf) { leaf.AtFree(1); }},
      {"with a derived item", [](TV_Vardok& leaf) {
         leaf.AtFree(1);
         auto derived = std::make_unique<TDerivedInt32>();
         derived->SetIdent(2);
         leaf.Insert(std::move(derived));
         leaf.MoveItem(leaf.Count() - 1, 1);
       }},
  };
  // The general road, and the class of fixed declarations that takes the stored values
  // without declaring when the items and the stored items are its declarations.
  for (const quint16 classID : {quint16(2108), quint16(2111)}) {
    const QByteArray before = OneRowStream(
        4, [](TStreamBuilder& b) { b.String(1, "before").Int32(2, -1).Real(3, -1.5).Byte(4, 1); }, classID);
    for (const Former& f : formers)
      for (const Stored& st : stored) {
        SCOPED_TRACE(std::to_string(classID) + ", " + f.what + ", stored " + st.what);
        const QByteArray bytes = OneRowStream(st.count, st.items, classID);
        auto target = TTestAnyCollection::CreateRoot();
        LoadBytes(*target, before);
        ASSERT_EQ(target->Count(), 1);
        TV_Vardok* leaf = target->CollectionItemClass(0);
        f.change(*leaf);
        gFixedRowRuns = 0;
        LoadBytes(*target, bytes);
        // Only the same items, as declared, read again without declaring.
        if (classID == 2111) {
          EXPECT_EQ(gFixedRowRuns, f.what == formers[0].what && st.what == stored[0].what ? 0 : 1);
        }
        auto fresh = TTestAnyCollection::CreateRoot();
        LoadBytes(*fresh, bytes);

        ASSERT_EQ(target->Count(), 1);
        EXPECT_EQ(target->CollectionItemClass(0), leaf);  // read again in place
        EXPECT_EQ(StoredBytes(*target), StoredBytes(*fresh));
        EXPECT_TRUE(target->Compare_ClassIdenticalWith(fresh.get()));
        const TV_Vardok* read = fresh->CollectionItemClass(0);
        EXPECT_EQ(leaf->GetPVString(1), read->GetPVString(1));
        EXPECT_EQ(leaf->GetPVInt32(2), read->GetPVInt32(2));
        EXPECT_EQ(leaf->GetPVReal(3), read->GetPVReal(3));
        EXPECT_EQ(leaf->GetPVBoolean(4), read->GetPVBoolean(4));
      }
    // What the defaults and the stored values make of two of them.
    auto tree = TTestAnyCollection::CreateRoot();
    LoadBytes(*tree, before);
    LoadBytes(*tree, OneRowStream(stored[2].count, stored[2].items, classID));
    EXPECT_EQ(tree->CollectionItemClass(0)->GetPVInt32(2), 42);
    EXPECT_EQ(tree->CollectionItemClass(0)->GetPVReal(3), 2.5);
    LoadBytes(*tree, OneRowStream(stored[4].count, stored[4].items, classID));
    EXPECT_EQ(tree->CollectionItemClass(0)->GetPVReal(3), 0.0);
    EXPECT_FALSE(tree->CollectionItemClass(0)->GetPVBoolean(4));
  }
}

TEST_F(BinaryStream, ClassesOfFixedDeclarationsAreTheMarkedOnesUpTheirChain) {
  static_assert(TV_Vardok::FixedDeclarations());
  static_assert(TFixedRowLeaf::FixedDeclarations());
  static_assert(!TRowLeaf::FixedDeclarations());
  static_assert(!TFixedRowLeafUnmarkedMore::FixedDeclarations());
  static_assert(TFixedRowLeafMarkedMore::FixedDeclarations());
  static_assert(TFixedRowLeafHooked::FixedDeclarations());
  // A class declaring nothing of its own keeps its base's.
  static_assert(TNotRegistered::FixedDeclarations());
  EXPECT_TRUE(TFixedRowLeaf::StaticClass()->FixedDeclarations);
  EXPECT_FALSE(TFixedRowLeafUnmarkedMore::StaticClass()->FixedDeclarations);
  EXPECT_FALSE(TRowLeaf::StaticClass()->FixedDeclarations);
}

namespace {
// A collection of fixed row leaves named after their places with a mark.
std::unique_ptr<TTestAnyCollection> FixedRowTree(int ACount, const QString& AMark) {
  auto coll = TTestAnyCollection::CreateRoot();
  for (int i = 0; i < ACount; ++i) {
    TV_Vardok* leaf = coll->AddClassToCollection(TFixedRowLeaf::StaticClass());
    leaf->SetPVString(1, AMark + QString::number(i));
    leaf->SetPVInt32(2, i);
    leaf->SetPVReal(3, i + 0.5);
    leaf->SetPVBoolean(4, i % 2 == 0);
  }
  return coll;
}

// The leaf's third item (the real of ident 3) replaced, in its place, by a number of ident 3.
void StoreIdent3AsNumber(TV_Vardok& ALeaf) {
  ALeaf.AtFree(2);
  auto number = std::make_unique<TV_PropertyInt32>();
  number->SetIdent(3);
  number->SetValue(77);
  ALeaf.Insert(std::move(number));
  ALeaf.MoveItem(ALeaf.Count() - 1, 2);
}

std::vector<const TV_Object*> ItemsOfTree(const TV_Vardok& ATree) {
  std::vector<const TV_Object*> items;
  for (qint32 i = 0; i < ATree.Count(); ++i) {
    const TV_Vardok* leaf = ATree.CollectionItemClass(i);
    items.push_back(leaf);
    for (qint32 j = 0; j < leaf->Count(); ++j) items.push_back(leaf->At(j));
  }
  return items;
}
}  // namespace

TEST_F(BinaryStream, FixedDeclarationsReadAgainWithoutDeclaringAsTheyWouldRead) {
  auto tree = FixedRowTree(3, QStringLiteral("before "));
  const std::vector<const TV_Object*> items = ItemsOfTree(*tree);
  const QByteArray bytes = StoredBytes(*FixedRowTree(3, QStringLiteral("after ")));
  auto fresh = TTestAnyCollection::CreateRoot();
  HookLog().clear();
  LoadBytes(*fresh, bytes);
  const QStringList freshHooks = HookLog();

  // Every object and property stays where it was and takes its stored value; the
  // hooks after the declarations run as in a new read; watchers see the change.
  tree->WatchTree();
  const quint64 before = TV_Object::WatchedChangeCount();
  gFixedRowRuns = 0;
  HookLog().clear();
  LoadBytes(*tree, bytes);
  EXPECT_EQ(gFixedRowRuns, 0);
  EXPECT_EQ(ItemsOfTree(*tree), items);
  EXPECT_EQ(HookLog(), freshHooks);
  EXPECT_GT(TV_Object::WatchedChangeCount(), before);
  EXPECT_EQ(StoredBytes(*tree), bytes);
  EXPECT_TRUE(tree->Compare_ClassIdenticalWith(fresh.get()));
  for (qint32 i = 0; i < tree->Count(); ++i) {
    EXPECT_EQ(tree->CollectionItemClass(i)->SortID, i + 1);
    EXPECT_EQ(tree->CollectionItemClass(i)->ParentVardok, tree.get());
  }

  // A leaf whose stored items stop being the declared ones midway (ident 3 stored as a
  // number) among leaves stored as declared: it alone is declared again, its first
  // values taken twice, and the tree is what a new read makes of the stream.
  {
    auto changed = FixedRowTree(3, QStringLiteral("changed "));
    TV_Vardok* middle = changed->CollectionItemClass(1);
    StoreIdent3AsNumber(*middle);
    const QByteArray midway = StoredBytes(*changed);
    auto read = TTestAnyCollection::CreateRoot();
    HookLog().clear();
    LoadBytes(*read, midway);
    const QStringList readHooks = HookLog();
    gFixedRowRuns = 0;
    HookLog().clear();
    LoadBytes(*tree, midway);
    EXPECT_EQ(gFixedRowRuns, 1);
    EXPECT_EQ(HookLog(), readHooks);
    EXPECT_EQ(ItemsOfTree(*tree)[0], items[0]);
    EXPECT_EQ(tree->CollectionItemClass(1), items[5]);
    EXPECT_EQ(tree->CollectionItemClass(1)->GetPVString(1), QStringLiteral("changed 1"));
    EXPECT_EQ(tree->CollectionItemClass(1)->GetPVReal(3), 0.0);
    EXPECT_EQ(tree->CollectionItemClass(2)->GetPVString(1), QStringLiteral("changed 2"));
    EXPECT_EQ(StoredBytes(*tree), StoredBytes(*read));
    EXPECT_TRUE(tree->Compare_ClassIdenticalWith(read.get()));
    LoadBytes(*tree, bytes);
    EXPECT_EQ(StoredBytes(*tree), bytes);
  }

  // A former leaf whose own items stopped being the declared ones (ident 3 now a number)
  // while the stream stores every leaf as declared: that leaf alone is declared again,
  // and the tree is what a new read makes of the stream.
  {
    const std::vector<const TV_Object*> kept = ItemsOfTree(*tree);
    TV_Vardok* middle = tree->CollectionItemClass(1);
    StoreIdent3AsNumber(*middle);
    gFixedRowRuns = 0;
    HookLog().clear();
    LoadBytes(*tree, bytes);
    EXPECT_EQ(gFixedRowRuns, 1);
    EXPECT_EQ(HookLog(), freshHooks);
    const std::vector<const TV_Object*> now = ItemsOfTree(*tree);
    ASSERT_EQ(now.size(), kept.size());
    for (size_t i : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14}) EXPECT_EQ(now[i], kept[i]) << i;
    EXPECT_EQ(middle->GetPVReal(3), 1.5);
    EXPECT_EQ(StoredBytes(*tree), bytes);
    EXPECT_TRUE(tree->Compare_ClassIdenticalWith(fresh.get()));
  }

  // Texts read again over texts of the same length, of every length up to past the
  // short copy's widths, take every character.
  {
    auto texts = [](QChar AFill) {
      auto coll = TTestAnyCollection::CreateRoot();
      for (int length = 1; length <= 20; ++length)
        coll->AddClassToCollection(TFixedRowLeaf::StaticClass())
            ->SetPVString(1, QString(length - 1, AFill) + QChar(u'0' + length % 10));
      return coll;
    };
    auto read = texts(u'a');
    LoadBytes(*read, StoredBytes(*read));
    const QByteArray other = StoredBytes(*texts(u'b'));
    LoadBytes(*read, other);
    for (int length = 1; length <= 20; ++length)
      EXPECT_EQ(read->CollectionItemClass(length - 1)->GetPVString(1),
                QString(length - 1, u'b') + QChar(u'0' + length % 10))
          << length;
    EXPECT_EQ(StoredBytes(*read), other);
  }

  // Former children of another class of fixed declarations: the leaves are made anew,
  // as a new read makes them.
  {
    auto other = TTestAnyCollection::CreateRoot();
    for (int i = 0; i < 2; ++i) other->AddClassToCollection(TFixedRowLeafMarkedMore::StaticClass());
    LoadBytes(*other, bytes);
    LoadBytes(*other, bytes);
    other->FreeObject(other->CollectionItemClass(1));
    other->AddClassToCollection(TFixedRowLeafMarkedMore::StaticClass());
    other->MoveItem(other->Count() - 1, 0);
    LoadBytes(*other, bytes);
    EXPECT_EQ(StoredBytes(*other), bytes);
    EXPECT_TRUE(other->Compare_ClassIdenticalWith(fresh.get()));
  }

  // Texts of the 8-bit form are declared again, to the same result.
  {
    TStreamStringFormatScope scope(0);
    const QByteArray bytes8 = OneRowStream(
        4, [](TStreamBuilder& b) { b.Raw({2, 1, 2, 0, 'e', '8'}).Int32(2, 8).Real(3, 8.5).Byte(4, 0); }, 2111);
    auto one = TTestAnyCollection::CreateRoot();
    LoadBytes(*one, bytes8);
    const TV_Object* text = one->CollectionItemClass(0)->At(0);
    gFixedRowRuns = 0;
    LoadBytes(*one, bytes8);
    EXPECT_EQ(gFixedRowRuns, 1);
    EXPECT_EQ(one->CollectionItemClass(0)->At(0), text);
    EXPECT_EQ(one->CollectionItemClass(0)->GetPVString(1), QStringLiteral("e8"));
    EXPECT_EQ(one->CollectionItemClass(0)->GetPVInt32(2), 8);
  }

  // A damaged stream changes nothing.
  const QByteArray before2 = StoredBytes(*tree);
  for (qsizetype len = 0; len < bytes.size(); len += 5) {
    SCOPED_TRACE(len);
    EXPECT_THROW(LoadBytes(*tree, bytes.left(len)), EVardokError);
    EXPECT_EQ(StoredBytes(*tree), before2);
  }
}

TEST_F(BinaryStream, DeclarationsThatChangeEndTheirClassesReadWithoutDeclaring) {
  // Marked, yet declaring ident 3 while gVaryingExtra is set: once a read sees its
  // declarations make something else, its objects are declared again on every read.
  gVaryingExtra = false;
  auto coll = TTestAnyCollection::CreateRoot();
  coll->AddClassToCollection(TVaryingLeaf::StaticClass())->SetPVString(1, QStringLiteral("a"));
  const QByteArray two = StoredBytes(*coll);
  LoadBytes(*coll, two);
  ASSERT_EQ(coll->CollectionItemClass(0)->Count(), 2);

  gVaryingExtra = true;
  auto three = TTestAnyCollection::CreateRoot();
  three->AddClassToCollection(TVaryingLeaf::StaticClass())->SetPVInt32(3, 9);
  LoadBytes(*coll, StoredBytes(*three));
  EXPECT_EQ(coll->CollectionItemClass(0)->GetPVInt32(3), 9);

  // Two stored items as first noted, read into a leaf of those two: declared again,
  // so the third takes its default.
  auto leafOfTwo = TTestAnyCollection::CreateRoot();
  gVaryingExtra = false;
  LoadBytes(*leafOfTwo, two);
  gVaryingExtra = true;
  LoadBytes(*leafOfTwo, two);
  ASSERT_EQ(leafOfTwo->CollectionItemClass(0)->Count(), 3);
  EXPECT_EQ(leafOfTwo->CollectionItemClass(0)->GetPVInt32(3), 7);
  EXPECT_EQ(leafOfTwo->CollectionItemClass(0)->GetPVString(1), QStringLiteral("a"));
  gVaryingExtra = false;
}

TEST_F(BinaryStream, AnObjectReadAgainInPlaceRunsTheHooksOfANewRead) {
  auto coll = TTestAnyCollection::CreateRoot();
  coll->AddClassToCollection<THookedLeaf>()->SetPVString(1, QStringLiteral("x"));
  const QByteArray bytes = StoredBytes(*coll);
  const QStringList newRead{"SetClassFileName:0",   "InitProperties:1",      "CreateRuntimeData:1",
                            "AfterTVLoad:1",        "AfterInitProperties:1", "InitHelp:1"};
  auto fresh = TTestAnyCollection::CreateRoot();
  HookLog().clear();
  LoadBytes(*fresh, bytes);
  EXPECT_EQ(HookLog(), newRead);

  // Read again in place: the former run-time data is ended first, with the items
  // waiting outside the list; then every hook of a new read, in its order.
  const TV_Vardok* leaf = coll->CollectionItemClass(0);
  HookLog().clear();
  LoadBytes(*coll, bytes);
  EXPECT_EQ(coll->CollectionItemClass(0), leaf);
  EXPECT_EQ(HookLog(), QStringList{"FreeRuntimeData:0"} + newRead);

  // An object answering a descriptor that is not its type's runs its own hooks.
  auto rows = TTestAnyCollection::CreateRoot();
  rows->Insert(std::unique_ptr<TV_Object>(new TUnmarkedRowLeaf()));
  const QByteArray rowBytes = OneRowStream(1, [](TStreamBuilder& b) { b.String(1, "r"); });
  HookLog().clear();
  LoadBytes(*rows, rowBytes);
  ASSERT_EQ(rows->Count(), 1);
  EXPECT_EQ(rows->CollectionItemClass(0)->GetPVString(1), QStringLiteral("r"));
  EXPECT_EQ(HookLog(), (QStringList{"unmarked AfterTVLoad", "unmarked InitHelp"}));
}

namespace {
// A collection of one object of the class (TTestAllKinds' idents and kinds) with
// values made from ASeed.
QByteArray AllKindsStream(TV_VardokClass AClass, int ASeed) {
  auto coll = TTestAnyCollection::CreateRoot();
  TV_Vardok* o = coll->AddClassToCollection(AClass);
  o->SetPVString(1, QString::fromUtf8("text \u00e4 %1").arg(ASeed));
  o->SetPVByte(2, static_cast<quint8>(200 + ASeed));
  o->SetPVInt16(3, static_cast<qint16>(-30000 - ASeed));
  o->SetPVInt32(4, -2000000000 + ASeed);
  o->SetPVWord16(5, static_cast<quint16>(65000 + ASeed));
  o->SetPVWord32(6, 4000000000u + static_cast<quint32>(ASeed));
  o->SetPVReal(7, 0.25 * ASeed);
  o->SetPVTDateTime(8, 45123.75 + ASeed);
  o->SetStreamProperty(9, std::make_unique<TVardokStream>(QByteArray(ASeed, 'b')));
  o->SetPVString(10, QStringLiteral("memo %1").arg(ASeed));
  o->SetPVTTime(11, 0.125 * ASeed);
  o->SetPVUInt64(12, std::numeric_limits<quint64>::max() - static_cast<quint64>(ASeed));
  return StoredBytes(*coll);
}
// The same in the 8-bit text form, with the two texts, a byte and a number only.
QByteArray AllKindsStream8Bit(TV_VardokClass AClass, int ASeed) {
  const auto digit = static_cast<quint8>('0' + ASeed);
  return TStreamBuilder()
      .Node(0, 2005, 1)
      .Node(0, static_cast<quint16>(AClass->ClassID), 4)
      .Raw({2, 1, 2, 0, 'a', digit})
      .Byte(2, static_cast<quint8>(200 + ASeed))
      .Int32(4, ASeed)
      .Raw({11, 10, 2, 0, 0, 0, 'm', digit})
      .Bytes();
}
}  // namespace

TEST_F(BinaryStream, EveryKindReadAgainInPlaceByTypeAsByClass) {
  // Each fixed kind's tag is its class's, and the tag's class is the kind.
  const std::pair<quint8, TV_PropertyClass> fixed[] = {
      {TV_FixedKind<TV_PropertyByte>::Tag, TV_PropertyByte::StaticClass()},
      {TV_FixedKind<TV_PropertyInt16>::Tag, TV_PropertyInt16::StaticClass()},
      {TV_FixedKind<TV_PropertyInt32>::Tag, TV_PropertyInt32::StaticClass()},
      {TV_FixedKind<TV_PropertyWord16>::Tag, TV_PropertyWord16::StaticClass()},
      {TV_FixedKind<TV_PropertyWord32>::Tag, TV_PropertyWord32::StaticClass()},
      {TV_FixedKind<TV_PropertyReal>::Tag, TV_PropertyReal::StaticClass()},
      {TV_FixedKind<TV_PropertyDateTime>::Tag, TV_PropertyDateTime::StaticClass()},
      {TV_FixedKind<TV_PropertyTime>::Tag, TV_PropertyTime::StaticClass()},
      {TV_FixedKind<TV_PropertyUInt64>::Tag, TV_PropertyUInt64::StaticClass()},
      {TV_InlineReloadTag<TV_PropertyString>, TV_PropertyString::StaticClass()}};
  for (const auto& [tag, cls] : fixed) {
    EXPECT_EQ(tag, cls->StreamTag) << cls->ClassName;
    EXPECT_EQ(TV_Property::PropertyClassOfTag(tag), cls) << cls->ClassName;
  }

  // The same object read again in place by the declarations by type (the inline
  // road) and by class: the same values, the same former items kept and the same
  // count of watched changes, in either text form of the stream.
  for (const quint8 mode : {quint8(3), quint8(0)}) {
    TStreamStringFormatScope scope(mode);
    std::vector<bool> kept[2];
    quint64 changes[2] = {};
    const TV_VardokClass classes[2] = {TTestAllKinds::StaticClass(), TAllKindsByClass::StaticClass()};
    for (int c = 0; c < 2; ++c) {
      SCOPED_TRACE(std::string(classes[c]->ClassName) + " mode " + std::to_string(mode));
      const auto stream = mode == 3 ? AllKindsStream : AllKindsStream8Bit;
      auto tree = TTestAnyCollection::CreateRoot();
      LoadBytes(*tree, stream(classes[c], 1));
      const TV_Vardok* leaf = tree->CollectionItemClass(0);
      std::vector<const TV_Object*> items;
      for (qint32 i = 0; i < leaf->Count(); ++i) items.push_back(leaf->At(i));
      tree->WatchTree();
      const QByteArray bytes = stream(classes[c], 2);
      const quint64 before = TV_Object::WatchedChangeCount();
      LoadBytes(*tree, bytes);
      changes[c] = TV_Object::WatchedChangeCount() - before;
      auto fresh = TTestAnyCollection::CreateRoot();
      LoadBytes(*fresh, bytes);
      ASSERT_EQ(tree->CollectionItemClass(0), leaf);
      EXPECT_EQ(StoredBytes(*tree), StoredBytes(*fresh));
      EXPECT_EQ(leaf->GetPVString(1), fresh->CollectionItemClass(0)->GetPVString(1));
      ASSERT_EQ(leaf->Count(), 12);
      for (qint32 i = 0; i < leaf->Count(); ++i) kept[c].push_back(leaf->At(i) == items[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(kept[0], kept[1]);
    if (mode == 3) {
      EXPECT_EQ(kept[0], std::vector<bool>(12, true));
    }
    EXPECT_EQ(changes[0], changes[1]);
    EXPECT_GT(changes[0], 0u);
  }

  // A former item of a class derived from the declared kind is no item of that
  // kind by its type: it takes the general road and reads as a new read.
  auto tree = TTestAnyCollection::CreateRoot();
  LoadBytes(*tree, AllKindsStream(TTestAllKinds::StaticClass(), 1));
  TV_Vardok* leaf = tree->CollectionItemClass(0);
  leaf->AtFree(3);
  auto derived = std::make_unique<TDerivedInt32>();
  derived->SetIdent(4);
  derived->SetValue(-7);
  leaf->Insert(std::move(derived));
  leaf->MoveItem(leaf->Count() - 1, 3);
  const QByteArray bytes = AllKindsStream(TTestAllKinds::StaticClass(), 3);
  LoadBytes(*tree, bytes);
  ASSERT_EQ(tree->CollectionItemClass(0), leaf);
  EXPECT_EQ(StoredBytes(*tree), bytes);
  EXPECT_EQ(leaf->GetPVInt32(4), -2000000000 + 3);
}

TEST_F(BinaryStream, ADamagedStreamLeavesATreeReadAgainInPlaceAsItWas) {
  const std::string kinds(5, 'p');
  auto tree = LeafTree(kinds.c_str(), QStringLiteral("kept "));
  const QByteArray before = StoredBytes(*tree);
  std::vector<const TV_Object*> items;
  for (qint32 i = 0; i < tree->Count(); ++i) {
    items.push_back(tree->CollectionItemClass(i));
    items.push_back(tree->CollectionItemClass(i)->GetObject(1));
  }
  const QByteArray full = StoredBytes(*LeafTree(kinds.c_str(), QStringLiteral("new ")));
  // Cut anywhere, or a bad tag in the last leaf's item list.
  std::vector<QByteArray> damaged;
  for (qsizetype len = 0; len < full.size(); len += 3) damaged.push_back(full.left(len));
  QByteArray badTag = full;
  badTag[badTag.size() - 10] = char(13);
  damaged.push_back(badTag);
  for (const QByteArray& bytes : damaged) {
    SCOPED_TRACE(bytes.size());
    EXPECT_THROW(LoadBytes(*tree, bytes), EVardokError);
    EXPECT_EQ(StoredBytes(*tree), before);
    std::vector<const TV_Object*> now;
    for (qint32 i = 0; i < tree->Count(); ++i) {
      now.push_back(tree->CollectionItemClass(i));
      now.push_back(tree->CollectionItemClass(i)->GetObject(1));
    }
    EXPECT_EQ(now, items);
  }
}

// Reads one after another on a thread, large and small, damaged ones among them, into the
// same root and into new ones, on this thread and on another at the same time: each gives
// what the stored tree holds, whatever room an earlier read left.
TEST_F(BinaryStream, ReadsOneAfterAnotherGiveWhatEachStreamHolds) {
  const auto kinds = [](int ACount, const char* APattern) {
    std::string k;
    for (int i = 0; i < ACount; ++i) k += APattern[size_t(i) % std::strlen(APattern)];
    return k;
  };
  const std::vector<QByteArray> streams = {
      StoredBytes(*LeafTree(kinds(20000, "p").c_str(), QStringLiteral("a "))),
      StoredBytes(*LeafTree("pc", QStringLiteral("b "))),
      StoredBytes(*LeafTree(kinds(30000, "pcp").c_str(), QStringLiteral("c "))),
      StoredBytes(*LeafTree("", QStringLiteral("d "))),
      StoredBytes(*LeafTree(kinds(5000, "cp").c_str(), QStringLiteral("e "))),
  };
  const auto readAll = [&streams](int ARounds) {
    auto target = TTestAnyCollection::CreateRoot();
    int wrong = 0;
    for (int round = 0; round < ARounds; ++round)
      for (size_t i = 0; i < streams.size(); ++i) {
        const QByteArray& bytes = streams[(i + size_t(round)) % streams.size()];
        LoadBytes(*target, bytes);
        auto fresh = TTestAnyCollection::CreateRoot();
        LoadBytes(*fresh, bytes);
        if (StoredBytes(*target) != bytes || StoredBytes(*fresh) != bytes) ++wrong;
        try {
          LoadBytes(*fresh, bytes.left(bytes.size() / 2));
          ++wrong;
        } catch (const EVardokError&) {
        }
        if (StoredBytes(*fresh) != bytes) ++wrong;
      }
    return wrong;
  };
  int other = -1;
  std::thread beside([&] { other = readAll(2); });
  EXPECT_EQ(readAll(3), 0);
  beside.join();
  EXPECT_EQ(other, 0);
}

TEST_F(BinaryStream, PropertiesOutliveTheObjectTheyWereMadeWith) {
  // Objects after the first of their class keep their properties beside them.
  for (int i = 0; i < 3; ++i) {
    auto leaf = TPlainLeaf::CreateRoot();
    leaf->SetPVString(1, QStringLiteral("kept %1").arg(i));
    std::unique_ptr<TV_Object> name(leaf->At(0));
    leaf->AtDelete(0);
    std::unique_ptr<TV_Object> number(leaf->At(0));
    leaf->AtDelete(0);
    leaf.reset();
    auto other = TPlainLeaf::CreateRoot();
    other->SetPVString(1, QStringLiteral("other"));
    EXPECT_EQ(static_cast<TV_PropertyString*>(name.get())->Value(), QStringLiteral("kept %1").arg(i));
    EXPECT_EQ(static_cast<TV_PropertyInt32*>(number.get())->Value(), 42);
  }
}

TEST_F(BinaryStream, BlocksOfAFreedReadServeTheNextReadsWithinABound) {
  using vardok_items::KeptBulkBlocks;
  const std::string kinds(600, 'p');
  const QByteArray bytes = StoredBytes(*LeafTree(kinds.c_str(), QStringLiteral("n ")));
  auto read = [&] {
    auto tree = TTestAnyCollection::CreateRoot();
    LoadBytes(*tree, bytes);
    return tree;
  };
  // Reads of this size only: a freed tree's blocks are all kept.
  for (size_t i = 0; i < vardok_items::kKeptReads; ++i) read();
  const size_t blocks = KeptBulkBlocks();
  ASSERT_GT(blocks, 1u);
  ASSERT_LE(blocks, vardok_items::kMaxKeptBlocks);

  // The next read takes them; the one after it, with none left, new ones. Both
  // trees hold what was stored, also after the other changed or went.
  auto first = read();
  EXPECT_EQ(KeptBulkBlocks(), 0u);
  auto second = read();
  // Item lists read behind their objects grow out of that room.
  for (qint32 i = 0; i < first->Count(); i += 3) {
    TV_Vardok* leaf = first->CollectionItemClass(i);
    leaf->SetPVString(1, QStringLiteral("x"));
    for (int k = 0; k < 5; ++k)
      static_cast<TV_PropertyInt32*>(leaf->AddPropertyCollectionItem(TV_PropertyInt32::StaticClass()))->SetValue(k);
  }
  EXPECT_EQ(StoredBytes(*second), bytes);
  const TV_Vardok* grown = first->CollectionItemClass(3);
  ASSERT_EQ(grown->Count(), 8);
  EXPECT_EQ(grown->GetPVString(1), QStringLiteral("x"));
  EXPECT_EQ(grown->GetPVInt32(2), 30);
  EXPECT_EQ(static_cast<const TV_PropertyInt32*>(grown->At(7))->Value(), 4);
  // Every block of the tree comes back, its items and lists counted right.
  std::thread([&] { first.reset(); }).join();
  EXPECT_EQ(KeptBulkBlocks(), blocks);
  EXPECT_EQ(StoredBytes(*second), bytes);
  EXPECT_EQ(StoredBytes(*read()), bytes);
  // Freed on any thread, no more are kept than one read took.
  second.reset();
  EXPECT_EQ(KeptBulkBlocks(), blocks);

  // After as many small reads, the limit is theirs and the rest went back.
  const QByteArray small = StoredBytes(*LeafTree("p", QStringLiteral("s ")));
  for (size_t i = 0; i < vardok_items::kKeptReads; ++i) {
    auto tree = TTestAnyCollection::CreateRoot();
    LoadBytes(*tree, small);
    EXPECT_EQ(StoredBytes(*tree), small);
  }
  EXPECT_LE(KeptBulkBlocks(), 1u);
}

TEST_F(BinaryStream, ObjectsOfOneReadShareRoomYetLiveAndChangeOnTheirOwn) {
  // Enough leaves for the read to fill several shared blocks.
  const std::string kinds(600, 'p');
  const QByteArray bytes = StoredBytes(*LeafTree(kinds.c_str(), QStringLiteral("n ")));
  auto first = TTestAnyCollection::CreateRoot();
  LoadBytes(*first, bytes);
  auto second = TTestAnyCollection::CreateRoot();
  LoadBytes(*second, bytes);
  ASSERT_EQ(first->Count(), 600);

  // Items taken out of a read tree outlive it, and leaves of two reads freed
  // together in one list free each on its own.
  TV_Vardok* leaf = first->CollectionItemClass(7);
  std::unique_ptr<TV_Object> name(leaf->At(0));
  leaf->AtDelete(0);
  auto mixed = TTestAnyCollection::CreateRoot();
  std::vector<std::pair<TV_Vardok*, TV_Vardok*>> moves;
  for (qint32 i = 0; i < 600; i += 50)
    for (TV_Vardok* tree : {first.get(), second.get()}) moves.emplace_back(tree, tree->CollectionItemClass(i));
  for (auto [tree, moved] : moves) {
    tree->Delete(moved);
    mixed->Insert(moved);
  }
  first.reset();
  EXPECT_EQ(static_cast<TV_PropertyString*>(name.get())->Value(), QStringLiteral("n 7"));
  EXPECT_EQ(mixed->CollectionItemClass(2)->GetPVString(1), QStringLiteral("n 50"));
  EXPECT_EQ(mixed->CollectionItemClass(3)->GetPVInt32(2), 500);
  std::thread([&] {
    mixed.reset();
    name.reset();
  }).join();

  // Objects of one finished read declared anew on two threads, neighbours on
  // different threads, while a third thread reads: each keeps what it was given.
  std::thread reader([&] {
    for (int round = 0; round < 20; ++round) {
      auto tree = TTestAnyCollection::CreateRoot();
      LoadBytes(*tree, bytes);
      EXPECT_EQ(StoredBytes(*tree), bytes);
    }
  });
  auto reset = [&](qint32 AFirst) {
    for (int round = 0; round < 20; ++round)
      for (qint32 i = AFirst; i < second->Count(); i += 2) {
        TV_Vardok* item = second->CollectionItemClass(i);
        item->ResetProperties();
        item->SetPVString(1, QStringLiteral("reset %1 %2").arg(round).arg(i));
      }
  };
  std::thread odd(reset, 1);
  reset(0);
  odd.join();
  reader.join();
  for (qint32 i = 0; i < second->Count(); ++i) {
    EXPECT_EQ(second->CollectionItemClass(i)->GetPVString(1), QStringLiteral("reset 19 %1").arg(i));
    EXPECT_EQ(second->CollectionItemClass(i)->GetPVInt32(2), 42);
  }
}
