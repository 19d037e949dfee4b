// The protocol of a measurement import gives the lines of the list of texts it replaced: the
// same lines after every operation its writers and readers use, repeated lines sharing their
// text, a line longer than a block kept whole, and lines moved out to its file (full pages
// of entries and full blocks of texts) read, rewritten and cut as those kept in memory; and
// the progress text of the write step.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "core/messages.h"
#include "core/vardok_format.h"
#include "data/objects/object_fixture.h"
#include "exchange/import/mes_import_internal.h"
#include "exchange/import/mes_import_protocol.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString Q(const char* AText) { return QString::fromUtf8(AText); }

// Both get the same operation; afterwards every reading of both must agree.
void ExpectSame(const TVMesImportProtocol& AProtocol, const QStringList& AList) {
  ASSERT_EQ(AProtocol.size(), AList.size());
  EXPECT_EQ(AProtocol.isEmpty(), AList.isEmpty());
  for (qsizetype i = 0; i < AList.size(); ++i) EXPECT_EQ(AProtocol[i], AList[i]) << i;
  if (!AList.isEmpty()) {
    EXPECT_EQ(AProtocol.first(), AList.first());
    EXPECT_EQ(AProtocol.last(), AList.last());
  }
  EXPECT_EQ(AProtocol.join(u'\n'), AList.join(u'\n'));
  EXPECT_EQ(AProtocol.join(Q("; ")), AList.join(Q("; ")));
  EXPECT_EQ(AProtocol.mid(1, 2), AList.mid(1, 2));
  EXPECT_EQ(AProtocol.mid(2), AList.mid(2));
  const QStringList converted = AProtocol;
  EXPECT_EQ(converted, AList);
  QStringList iterated;
  for (const QString& line : AProtocol) iterated << line;
  EXPECT_EQ(iterated, AList);
  for (const QString& line : AList) EXPECT_TRUE(AProtocol.contains(line)) << line.toStdString();
  EXPECT_FALSE(AProtocol.contains(Q("no such line")));
}

TEST(MesImportProtocol, EveryOperationGivesTheLinesOfAList) {
  const QString separator(100, u'-');
  struct TStep {
    const char* Name;
    std::function<void(TVMesImportProtocol&)> OnProtocol;
    std::function<void(QStringList&)> OnList;
  };
  const QStringList header{Q("Import 01.01.2027 10:00"), QString(), Q("Summary"), QString(), Q("New: 0")};
  const TStep steps[] = {
      {"assigned a header", [&](TVMesImportProtocol& p) { p = header; }, [&](QStringList& l) { l = header; }},
      {"a record's lines",
       [&](TVMesImportProtocol& p) { p << Q("000001: Well A; 05.03.2024; 7") << Q("Imported (new)") << separator << QString(); },
       [&](QStringList& l) { l << Q("000001: Well A; 05.03.2024; 7") << Q("Imported (new)") << separator << QString(); }},
      {"texts beyond ASCII", [](TVMesImportProtocol& p) { p.append(Q("000002: Mühle; 5 €; 😀")); },
       [](QStringList& l) { l.append(Q("000002: Mühle; 5 €; 😀")); }},
      {"a header count rewritten", [](TVMesImportProtocol& p) { p.replace(4, Q("New: 2")); },
       [](QStringList& l) { l[4] = Q("New: 2"); }},
      {"cut after a failed record", [](TVMesImportProtocol& p) { p.resize(7); }, [](QStringList& l) { l.resize(7); }},
      {"grown by empty lines", [](TVMesImportProtocol& p) { p.resize(9); }, [](QStringList& l) { l.resize(9); }},
      // A repeated text is found again by its buffer: one changed after it was stored, or a
      // buffer that takes the next line, is stored as it is then.
      {"a repeated text changed afterwards",
       [](TVMesImportProtocol& p) {
         QString text = Q("Imported (updated)");
         p << text << text;
         text[0] = u'i';
         p << text;
         QString room;
         room.reserve(64);
         room.append(Q("000003: A"));
         p << room << room;
         room.resize(0);
         room.append(Q("000004: B"));
         p << room << room;
       },
       [](QStringList& l) {
         l << Q("Imported (updated)") << Q("Imported (updated)") << Q("imported (updated)") << Q("000003: A")
           << Q("000003: A") << Q("000004: B") << Q("000004: B");
       }},
      {"the closing line", [](TVMesImportProtocol& p) { p << Q("Import ended"); },
       [](QStringList& l) { l << Q("Import ended"); }},
      {"cleared and filled again",
       [&](TVMesImportProtocol& p) {
         p.clear();
         p << separator << Q("x") << separator;
       },
       [&](QStringList& l) {
         l.clear();
         l << separator << Q("x") << separator;
       }},
  };
  TVMesImportProtocol protocol;
  QStringList list;
  ExpectSame(protocol, list);
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    step.OnProtocol(protocol);
    step.OnList(list);
    ExpectSame(protocol, list);
  }
}

// Millions of records: their repeated lines share one text and a block holds a megabyte of
// lines, so that a line costs its entry and, once, its text; a line longer than a block
// stays whole beside the others.
TEST(MesImportProtocol, ManyRecordsKeepEveryLineAndALongOne) {
  TVMesImportProtocol protocol;
  const QString separator(100, u'-');
  const QString longLine = QString(1200000, u'ä') + u'!';
  constexpr qint32 kRecords = 30000;
  for (qint32 i = 0; i < kRecords; ++i) {
    protocol << QString::number(i).rightJustified(6, u'0') + Q(": Well A; ") + QString::number(i * 0.5)
             << Q("Imported (new)") << separator << QString();
    if (i == kRecords / 2) protocol << longLine;
  }
  ASSERT_EQ(protocol.size(), 4 * kRecords + 1);
  for (qint32 i = 0; i < kRecords; i += 997) {
    const qsizetype at = 4 * qsizetype(i) + (i > kRecords / 2 ? 1 : 0);
    EXPECT_EQ(protocol[at], QString::number(i).rightJustified(6, u'0') + Q(": Well A; ") + QString::number(i * 0.5));
    EXPECT_EQ(protocol[at + 1], Q("Imported (new)"));
    EXPECT_EQ(protocol[at + 2], separator);
    EXPECT_TRUE(protocol[at + 3].isEmpty());
  }
  EXPECT_EQ(protocol[4 * (kRecords / 2) + 4], longLine);
  EXPECT_EQ(protocol.last(), QString());
}

// An import of 100,000 records: most of its pages of entries and blocks of texts are in the
// protocol's file. Every reading gives the list's lines, also after a header count rewritten
// in the first page, a line rewritten in a page in the file, a cut back into a page in the
// file with lines added after it, and a clear.
TEST(MesImportProtocol, LinesInTheFileReadRewrittenAndCutAsAList) {
  TVMesImportProtocol protocol;
  QStringList list;
  const auto add = [&](const QString& ALine) {
    protocol << ALine;
    list << ALine;
  };
  const QString separator(100, u'-');
  add(Q("Import 01.01.2027 10:00"));
  add(Q("New: 0"));
  constexpr qint32 kRecords = 100000;
  for (qint32 i = 0; i < kRecords; ++i) {
    add(QString::number(i).rightJustified(6, u'0') + Q(": Well A; ") + QString::number(i * 0.25) + Q("; Mühle"));
    add(Q("Imported (new)"));
    add(separator);
    add(QString());
    if (i == kRecords / 3) add(QString(1100000, u'x') + Q("end"));
  }
  const auto expectSame = [&](const char* AStep) {
    SCOPED_TRACE(AStep);
    ASSERT_EQ(protocol.size(), list.size());
    qsizetype differing = 0;
    for (qsizetype i = 0; i < list.size(); ++i)
      if (protocol[i] != list[i] && ++differing < 5) ADD_FAILURE() << "line " << i << ": " << protocol[i].left(80).toStdString();
    EXPECT_EQ(differing, 0);
    // Backwards, a page and a block at a time out of the file again.
    for (qsizetype i = list.size() - 1; i >= 0; i -= 70001) EXPECT_EQ(protocol.at(i), list.at(i)) << i;
    EXPECT_EQ(protocol.join(u'\n'), list.join(u'\n'));
  };
  expectSame("written");
  protocol.replace(1, Q("New: 100000"));
  list[1] = Q("New: 100000");
  protocol.replace(150001, Q("rewritten in the file"));
  list[150001] = Q("rewritten in the file");
  expectSame("rewritten");
  protocol.resize(70000);
  list.resize(70000);
  add(Q("after the cut"));
  for (qint32 i = 0; i < 70000; ++i) add(QString::number(i));
  expectSame("cut into a page in the file and added to");
  protocol.resize(200000);
  list.resize(200000);
  expectSame("grown by empty lines");
  protocol.clear();
  list.clear();
  add(Q("again"));
  expectSame("cleared");
}

// The progress of the write step says which record of how many is written, as the message
// text formats it, for every count.
TEST(MesImportProtocol, TheProgressTextCountsTheWrittenRecords) {
  object_test::InitRegistry();
  const TMesImportRecordTexts texts;
  EXPECT_EQ(texts.ProgressText(7, 12), Q("Data record 7 of 12"));
  for (const auto& [written, max] : {std::pair{1, 1}, {9, 10}, {10, 10}, {999999, 1000000}, {2147483647, 2147483647}})
    EXPECT_EQ(texts.ProgressText(written, max), VFormat(GetMsgText(3293), {written, max})) << written;
}

}  // namespace
