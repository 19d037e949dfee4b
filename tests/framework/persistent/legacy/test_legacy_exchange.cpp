// The filter list read at every core start, stored objects, project
// parameters, document trees and data-sequence filters of older files.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/messages.h"
#include "legacy_stream_builder.h"
#include "framework/persistent/legacy/legacy_exchange.h"
#include "framework/persistent/legacy/legacy_objecttypes.h"

namespace {

// The text mode is not fixed here, unlike in LegacyDefinitions. LoadSEP1Filters has to switch it
// for itself and put back the 3 that the tests expect; tests that read a stream directly open a
// scope with mode 0 first.
class LegacyExchange : public ::testing::Test {
 protected:
  void SetUp() override { RegisterLegacyStreamClasses(); }
  QTemporaryDir FDir;
  QString Path(const char* name) const { return QDir(FDir.path()).filePath(QLatin1String(name)); }
  // A failed ASSERT leaves only this function, and the calling test runs on. The file is closed
  // when f goes out of scope, so the bytes are on hand for a load that follows.
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

// A filter list built field by field: the root class id, the header with a
// 2-byte-length text, then the filters.
QByteArray HandBuiltFilterList() {
  TLegacyBuilder b;
  b.Id(2006).Header("Vardok20-IXFLTS", 0, 1).I32(3);
  b.Id(2005).Desc("SEP1").Id(50).I32(2);
  // The second, third and fourth bytes are FBeg, FLen and FDec: this entry has 1, 7 and 2, the
  // next one 8, 60 and 0.
  b.Id(2004).B(1).B(1).B(7).B(2).B(1);
  b.Id(2004).B(1).B(8).B(60).B(0).B(2);
  // A null id in place of the entry collection leaves Entrys null, which differs from the
  // collection of 0 entries below.
  b.Id(2005).Desc("Other").Id(0);
  b.Id(2005).Desc("sep1").Id(50).I32(0);  // a second filter with the same name
  return b.Bytes();
}

TEST_F(LegacyExchange, HandBuiltFilterFileLoadsAndFindsFiltersIgnoringCase) {
  Write(Path("IMEXFLTR.SYS"), HandBuiltFilterList());
  std::unique_ptr<TSVO_SEPFltrs> list = LoadSEP1Filters(Path("IMEXFLTR.SYS"));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Count(), 3);
  EXPECT_EQ(StreamStringFormat(), 3) << "the text mode is back after the read";
  for (const char* name : {"SEP1", "sep1", "Sep1"}) {
    TSVO_SEPFltr* f = list->GetFltr(QLatin1String(name));
    ASSERT_NE(f, nullptr) << name;
    EXPECT_EQ(f, list->AtAs<TSVO_SEPFltr>(0)) << "the first of two equal names";
  }
  const QList<TSVO_SEPEntry*> entries = list->GetFltr(QStringLiteral("SEP1"))->EntryList();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[1]->FBeg, 8);
  EXPECT_EQ(entries[1]->FLen, 60);
  EXPECT_EQ(entries[0]->FDec, 2);
  EXPECT_NE(list->GetFltr(QStringLiteral("OTHER")), nullptr);
  EXPECT_EQ(list->GetFltr(QStringLiteral("OTHER"))->Entrys, nullptr);
  EXPECT_EQ(list->GetFltr(QStringLiteral("SEP3")), nullptr);
  // Reading the header records the file's version 0.1 in the shared STMIdf_IXFLTS.
  EXPECT_EQ(STMIdf_IXFLTS.STM_LVLo(), 1);
}

TEST_F(LegacyExchange, DefaultLibraryFilterFileLoadsTheSameWay) {
  const QString path = Path("IMEXFLTR.SYS");
  WriteDefaultSEP1FilterFile(path);
  std::unique_ptr<TSVO_SEPFltrs> list = LoadSEP1Filters(path);
  ASSERT_EQ(list->Count(), DefaultSEP1Filters().size());
  TSVO_SEPFltr* sep1 = list->GetFltr(QStringLiteral("sep1"));
  ASSERT_NE(sep1, nullptr);
  EXPECT_EQ(sep1->EntryList().size(), DefaultSEP1Filters().first().Fields.size());
  // The core's list: read from the folder, failing without the file.
  LoadSystemSEP1Filters(FDir.path());
  ASSERT_NE(SystemSEP1Filters(), nullptr);
  EXPECT_NE(SystemSEP1Filters()->GetFltr(QStringLiteral("SEP1")), nullptr);
  // A folder without the filter file gives the same error 1626 as a path to an absent file.
  QTemporaryDir empty;
  EXPECT_EQ(LegacyRaised([&] { LoadSystemSEP1Filters(empty.path()); }).VDError(), 1626);
  EXPECT_NE(SystemSEP1Filters(), nullptr) << "a failed load keeps the list read before";
  // The system list is shared by the whole process and would otherwise stay loaded for the tests
  // that follow.
  FreeSystemSEP1Filters();
  EXPECT_EQ(SystemSEP1Filters(), nullptr);
  // The generator never writes over an existing file.
  Write(path, "keep");
  WriteDefaultSEP1FilterFile(path);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("keep"));
}

TEST_F(LegacyExchange, FilterFileFailuresAreLayered) {
  // The field first is the code that VDError must return, and context is a message that must
  // appear among the error's lines. A 0 in either leaves that check out.
  struct Case {
    const char* name;
    QByteArray bytes;  // empty: no file
    quint16 first;
    quint16 context;
  };
  QByteArray cut = HandBuiltFilterList();
  // The list ends with the 4-byte entry count of the last filter. Cutting 3 bytes leaves one byte
  // of it, so the failure comes at the very end of the read.
  cut.chop(3);
  const Case cases[] = {
      {"missing", {}, 1626, 0},
      {"foreign header", TLegacyBuilder().Id(2006).Header("Vardok20-OTHER", 0, 1).I32(0).Bytes(), 1633, 1629},
      {"newer version", TLegacyBuilder().Id(2006).Header("Vardok20-IXFLTS", 9, 0).I32(0).Bytes(), 1627, 1629},
      {"cut short", cut, 0, 1630},
  };
  for (const Case& c : cases) {
    const QString path = Path(c.name);
    if (!c.bytes.isEmpty()) Write(path, c.bytes);
    const EVardokError e = LegacyRaised([&] { LoadSEP1Filters(path); });
    ASSERT_FALSE(e.Errors().isEmpty()) << c.name;
    if (c.first) { EXPECT_EQ(e.VDError(), c.first) << c.name; }
    // Whatever the cause, the outermost line must name the file. For the context message only the
    // first 20 characters are compared, so differences further along the line do not matter.
    EXPECT_TRUE(e.Errors().last().contains(path)) << c.name;
    if (c.context) { EXPECT_TRUE(e.Errors().join('|').contains(MsgLine(c.context).left(20))) << c.name; }
    EXPECT_EQ(StreamStringFormat(), 3) << c.name;
  }
}

// A stored object: header, options, project, number, object type and
// definitions, then the tables.
QByteArray StoredObject(quint16 options, qint16 locid, bool withDefinitions, quint8 trc, const QByteArray& text) {
  TLegacyBuilder b;
  b.Id(2000).Header("Vardok20-LOCOBJ", 1, 1).W16(options).Short("P1", 6).I16(locid);
  b.Id(2073).Desc("BOHR").Str("Borehole").I32(0);  // GenLTP
  // Without definitions a null id takes their place. The byte trc goes into the definitions and
  // again into the table below, so that both agree on how the values are read.
  if (withDefinitions) {
    b.Id(2081).Header("Vardok20-LTPDEF", 1, 0);
    b.Id(50).I32(1).Id(2076).Desc("BOHR").Str("Bohrung").I32(0).W16(69).I32(0).B(0).Id(0);
    b.Id(50).I32(1).Id(2080).Desc("LOCHEAD").Str("Head").I32(1).I32(1).B(trc).Desc("INV", 4).Id(0);
  } else {
    b.Id(0);
  }
  b.Id(50).I32(1).Id(2003).Desc("LOCHEAD").Str("Head").I32(0).I32(1).B(trc).Desc("INV", 4);
  b.Id(50).I32(1).Id(2002).Id(50).I32(1).Id(2001).I16(1).Str(text);
  return b.Bytes();
}

// Relies on the single table, record and entry that StoredObject writes; an object without them
// must not be passed.
QString FirstValue(const TSVO_LOCOBJ& o) {
  auto* table = o.AllTables->AtAs<TSVO_ListData>(0);
  auto* record = table->TabData->AtAs<TSVO_Liste>(0);
  return record->Data->AtAs<TSVO_ListEntry>(0)->HDat;
}

TEST_F(LegacyExchange, StoredObjectsBuildTheirInventoryIdAndReadTheirTables) {
  struct Case {
    quint16 options;
    qint16 locid;
    bool defs;
    quint8 trc;
    const char* invid;
    bool imperial;
    QString value;
  };
  const QByteArray cyr("\xCF\xF0\xE8\xE2\xE5\xF2");  // "Привет" in code page 1251
  const Case cases[] = {
      {1, 7, false, 0, "P10007???000", true, QString::fromLatin1(cyr)},
      {2, 7, true, 0, "P10007INV000", false, QString::fromLatin1(cyr)},
      {0, 7, true, 22, "P10007INV000", false, QStringLiteral("Привет")},
  };
  for (const Case& c : cases) {
    TVardokStream s(StoredObject(c.options, c.locid, c.defs, c.trc, cyr));
    const TStreamStringFormatScope ansi(0);
    // The temporary reader lives until the end of this statement, which covers the whole read.
    auto o = GetAs<TSVO_LOCOBJ>(*std::make_unique<TSReader>(s));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->LoadedINVID, QLatin1String(c.invid));
    EXPECT_EQ(o->ImperialUnits, c.imperial);
    EXPECT_EQ(FirstValue(*o), c.value);
    EXPECT_EQ(StreamStringFormat(), 0);
    // The object's own type entry says Borehole, but the definitions hold the same descriptor BOHR
    // as Bohrung, and that one must take its place.
    if (c.defs) { EXPECT_EQ(o->GenLTP->DisplayName, QLatin1String("Bohrung")); }
  }
}

TEST_F(LegacyExchange, TextModeIsRestoredAfterAFailingRead) {
  // The byte 22 makes the reader change the text mode before it reaches the value. Of abc, whose
  // stored length is 3, only one character remains.
  QByteArray bytes = StoredObject(0, 7, true, 22, "abc");
  bytes.chop(2);  // the tables end inside the last value
  // With two starting modes, a reader that simply sets 0 at the end would fail for the second.
  for (quint8 before : {quint8(0), quint8(2)}) {
    const TStreamStringFormatScope mode(before);
    TVardokStream s(bytes);
    const EVardokError e = LegacyRaised([&] { s.Get(); });
    EXPECT_FALSE(e.Errors().isEmpty());
    EXPECT_EQ(StreamStringFormat(), before);
  }
}

TEST_F(LegacyExchange, ProjectDatabaseIdentChoice) {
  // An empty text gives way to the other one. When both are filled the second wins, as with
  // MY_PDB_1, except for the two local database names in the last rows, which are kept.
  const struct {
    const char* a;
    const char* c;
    const char* expected;
  } cases[] = {{"X", "", "X"},
               {"", "D:\\DATA", "D:\\DATA"},
               {"MY_PDB_1", "D:\\DATA", "D:\\DATA"},
               {"localdatabase", "D:\\DATA", "localdatabase"},
               {"LocDataBase", "DATA", "LocDataBase"}};
  for (const auto& c : cases)
    EXPECT_EQ(ChooseDBIdent(QLatin1String(c.a), QLatin1String(c.c)), QLatin1String(c.expected)) << c.a;

  TLegacyBuilder b;
  // The first and third texts go through the choice tested above, and the path wins. The second
  // must not end up in DBIdent.
  b.Id(2086).B(0).Str("MY_PDB_1").Str("ignored").Str("D:\\DATA").B(0).B(0);
  b.Short("ABC123", 6).Short("Name", 40).Short("Alias", 40).B('P').I32(5).Short("me", 20).Dbl(45000.5);
  TVardokStream s(b.Bytes());
  const TStreamStringFormatScope ansi(0);
  TSReader r(s);
  auto p = GetAs<TPJO_PrjID>(r);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->PrjId, QLatin1String("ABC123"));
  EXPECT_EQ(p->PrjName, QLatin1String("Name"));
  EXPECT_EQ(p->DBIdent, QLatin1String("D:\\DATA"));
  EXPECT_EQ(p->PrjDate, 45000.5);
  ASSERT_NE(p->ExtPrjInfo, nullptr);
  EXPECT_TRUE(p->ExtPrjInfo->isEmpty());
}

// Each entry is given as id, parent id and sort number; parent 0 marks the root.
QByteArray DocumentTree(std::initializer_list<std::array<quint32, 3>> entries) {
  TLegacyBuilder b;
  b.Id(2094).Header("Vardok-ADCSTRUC", 1, 0).Id(2093).I32(qint32(entries.size()));
  for (const auto& e : entries) b.Id(2092).U32(e[0]).U32(e[1]).U32(e[2]).B(AdcTet_Folder).Str("n");
  b.B(0);
  return b.Bytes();
}

TEST_F(LegacyExchange, DocumentTreesFindRootAndChildrenInSortOrder) {
  const TStreamStringFormatScope ansi(0);
  TVardokStream s(DocumentTree({{1, 0, 1}, {2, 1, 5}, {3, 1, 2}, {4, 2, 1}, {41, 1, 3}}));
  TSReader r(s);
  auto tree = GetAs<TADCDocumentTree>(r);
  ASSERT_TRUE(tree);
  ASSERT_NE(tree->GetRootEntry(), nullptr);
  EXPECT_EQ(tree->GetEntryByID(4)->ParentID, 2u);
  EXPECT_EQ(tree->GetEntryByID(5), nullptr);
  // The next id is one above the highest in use, 41 + 1, and not the count of entries plus one.
  EXPECT_EQ(tree->TreeEntries->GetNextID(), 42u);
  TADCSortIDTreeEntries children(false);
  tree->GetSortedChildEntries(1, children);
  QList<quint32> ids;
  for (TADCTreeEntry* e : CollItems<TADCTreeEntry>(&children)) ids << e->EntryID;
  // The children of 1 have the sort numbers 5, 2 and 3 for the ids 2, 3 and 41, so neither stream
  // order nor id order gives this result. Entry 4 belongs to 2 and is left out.
  EXPECT_EQ(ids, (QList<quint32>{3, 41, 2}));

  TVardokStream noRoot(DocumentTree({{2, 1, 1}}));
  TSReader r2(noRoot);
  EXPECT_EQ(GetAs<TADCDocumentTree>(r2)->GetRootEntry(), nullptr);
  // An empty list starts numbering at 1, which leaves 0 free to mean no parent.
  EXPECT_EQ(TADCSortedTreeEntries(false).GetNextID(), 1u);
}

TEST_F(LegacyExchange, DataSequenceFilterReductionFactorZeroBecomesOne) {
  TLegacyBuilder b;
  b.Id(2008).Header("Vardok-SONFLT", 1, 0).I32(1);
  // The 16-bit 0 at the end of this line is the reduction factor that must come out as 1.
  b.Id(2007).Desc("CPT").Str("Cone").I32(0).B(0).I16(1).I16(2).I16(1).B(',').I16(0);
  // Both arrays always hold 16 elements in the stream, used or not. Since each number equals its
  // index, DecV[15] being 15 shows that the array was read in full and in order.
  for (int i = 0; i < 16; ++i) b.I16(qint16(i));
  for (int i = 0; i < 16; ++i) b.Str(i == 0 ? "qc" : "");
  const TStreamStringFormatScope ansi(0);
  TVardokStream s(b.Bytes());
  auto list = GetAs<TSVO_SONFltrs>(*std::make_unique<TSReader>(s));
  auto* f = list->AtAs<TSVO_SONFltr>(0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->DefRedukF, 1);
  EXPECT_EQ(f->DecChar, QChar(','));
  EXPECT_EQ(f->DecV[15], 15);
  EXPECT_EQ(f->SeriesName[0], QLatin1String("qc"));
}

}  // namespace
