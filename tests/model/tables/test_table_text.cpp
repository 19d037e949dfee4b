// Tables to and from delimited text, the matrix file and the diagnostic dump,
// data-sequence texts and the long-layout and measurement-device transforms.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "core/number_text.h"
#include "framework/persistent/string_list.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/comparison_lists.h"
#include "core/text_primitives.h"
#include "model/tables/delimited_text.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "record_test_support.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

QStringList Names(const TVClass_Table& t) {
  QStringList out;
  for (qint32 i = 0; i < t.FieldDefs()->Count(); ++i) out << t.FieldDefs()->FieldDef(i)->Field_Name();
  return out;
}

QStringList Row(const TVClass_Table& t, qint32 r, qint32 columns) {
  QStringList out;
  for (qint32 i = 0; i < columns; ++i) out << t.GetRecord(r)->GetValue(i);
  return out;
}

QString FileText(const QString& AFile) {
  QFile f(AFile);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return QString::fromUtf8(f.readAll());
}

}  // namespace

TEST(TableText, ReadDelimitedLines) {
  auto t = TVClass_Table::CreateRoot();
  t->ReadFromASCII(QStringList{S("a;b;c"), S("1;2")}, u';', true);
  EXPECT_EQ(Names(*t), (QStringList{S("a"), S("b"), S("c")}));
  EXPECT_EQ(t->FieldDefs()->FieldDef(0)->Field_Len(), 255);
  ASSERT_EQ(t->GetRecordCount(), 1);
  EXPECT_EQ(Row(*t, 0, 3), (QStringList{S("1"), S("2"), QString()}));

  auto noHeader = TVClass_Table::CreateRoot();
  noHeader->ReadFromASCII(QStringList{S(" x ; y ;"), S("z")}, u';', false);
  EXPECT_EQ(Names(*noHeader), (QStringList{S("Col 1"), S("Col 2"), S("Col 3")}));
  EXPECT_EQ(Row(*noHeader, 0, 3), (QStringList{S("x"), S("y"), QString()}));

  auto blanks = TVClass_Table::CreateRoot();
  blanks->ReadFromASCII(QStringList{S("1  2    3")}, u' ', false);
  EXPECT_EQ(Row(*blanks, 0, 4), (QStringList{S("1"), S("2"), QString(), S("3")}));
}

TEST(TableText, WriteQuotesWhatWouldBreakAField) {
  auto t = TVClass_Table::CreateRoot();
  for (const char* f : {"A", "B", "C", "D"}) t->FieldDefs()->AddField(S(f), S("C"), 40, 0);
  TVClass_Record* r = t->AppendRecord();
  r->SetValue(0, S("12.5"));
  r->SetValue(1, S("0.0"));
  r->SetValue(2, S("a;b"));
  r->SetValue(3, S("line 1\r\nsays \"hi\""));
  TVClass_Record* second = t->AppendRecord();
  second->SetValue(0, S("01.02.2020"));
  QStringList lines;
  t->CreateASCII(lines, u';', meh_Shortname, QString());
  EXPECT_EQ(lines[0], S("A;B;C;D"));
  EXPECT_EQ(lines[1], S("12,5;0.0;\"a;b\";\"line 1\r\nsays \"\"hi\"\"\""));
  EXPECT_EQ(lines[2], S("01.02.2020;;;"));

  // The same form reads back, through a list and through a file.
  auto back = TVClass_Table::CreateRoot();
  back->ReadFromASCII(lines, u';', true);
  ASSERT_EQ(back->GetRecordCount(), 2);
  EXPECT_EQ(Row(*back, 0, 4), (QStringList{S("12,5"), S("0.0"), S("a;b"), S("line 1\r\nsays \"hi\"")}));

  QTemporaryDir dir;
  const QString file = dir.filePath(S("t.csv"));
  QLocale::setDefault(QLocale(QLocale::German));
  t->SaveToSimpleCSV(file, meh_Shortname, QString());
  QLocale::setDefault(QLocale::c());
  auto fromFile = TVClass_Table::CreateRoot();
  fromFile->ReadFromASCII(file, u';', true);
  ASSERT_EQ(fromFile->GetRecordCount(), 2);
  EXPECT_EQ(fromFile->GetRecord(0)->GetValue(3), S("line 1\r\nsays \"hi\""));
  EXPECT_EQ(fromFile->GetRecord(0)->GetValue(2), S("a;b"));
}

TEST(TableText, WrittenFormulaTextsAreTextNumbersStayNumbers) {
  auto t = TVClass_Table::CreateRoot();
  for (const char* f : {"=NAME", "DEPTH", "NOTE"}) t->FieldDefs()->AddField(S(f), S("C"), 40, 0);
  TVClass_Record* r = t->AppendRecord();
  r->SetValue(0, S("=cmd|' /C calc'!A0"));
  r->SetValue(1, S("-3.5"));
  r->SetValue(2, S("@SUM(A1;A2)"));
  QStringList lines;
  t->CreateASCII(lines, u';', meh_Shortname, QString());
  EXPECT_EQ(lines[0], S("'=NAME;DEPTH;NOTE"));
  // A negative number keeps its sign and takes the decimal comma of the ";" form.
  EXPECT_EQ(lines[1], S("'=cmd|' /C calc'!A0;-3,5;\"'@SUM(A1;A2)\""));
}

TEST(TableText, MatrixDumpAndDataSequences) {
  auto t = TVClass_Table::CreateRoot();
  t->FieldDefs()->AddField(S("X"), S("N"), 10, 0);
  t->FieldDefs()->AddField(S("Y"), S("N"), 10, 0);
  for (auto [x, y] : {std::pair{"1", "2"}, {"3", "4"}}) {
    TVClass_Record* r = t->AppendRecord();
    r->SetValue(0, S(x));
    r->SetValue(1, S(y));
  }
  QTemporaryDir dir;
  const QString file = dir.filePath(S("m.txt"));
  t->SaveMaximaMatrix(file);
  EXPECT_EQ(FileText(file), S("M : matrix(\r\n[1,2],\r\n[3,4]\r\n);\r\n"));

  // The dump goes below the temporary folder: this test's own, so that it leaves nothing behind.
  const QByteArray formerTemp = qgetenv("TMPDIR");
  qputenv("TMPDIR", dir.path().toLocal8Bit());
  const QString dump = t->DebugTable();
  formerTemp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", formerTemp);
  EXPECT_TRUE(dump.startsWith(dir.path()));
  EXPECT_FALSE(dump.startsWith(S("C:")));
  EXPECT_TRUE(dump.endsWith(S("VardokService-debug/Table.txt")));
  EXPECT_TRUE(FileText(dump).contains(S("X;Y\r\n1;2")));

  auto seq = TVClass_Table::CreateRoot();
  for (const char* f : {"LOCID", "RECID", "SNDID", "DEPTH", "VALUE"}) seq->FieldDefs()->AddField(S(f), S("C"), 40, 0);
  seq->AddDataSequenceBlobString(7, S("1.0\t5\r\n\r\n2.0\t7\tx"));
  ASSERT_EQ(seq->GetRecordCount(), 2);
  EXPECT_EQ(seq->GetRecord(1)->RecordID, 3);
  EXPECT_EQ(Row(*seq, 1, 5), (QStringList{QString(), QString(), S("7"), S("2.0"), S("7\tx")}));

  // Whether the added depths ascend as numbers (a missing depth sorts first).
  struct TCase {
    const char* Blob;
    bool Ascending;
  };
  for (const TCase& c : {TCase{"1\t1\r\n2\t2\r\n", true}, TCase{"2\t1\r\n1\t1\r\n", false},
                         TCase{"1\t1\r\n1\t2\r\n\r\n1\t3", true}, TCase{"9.5\t1\r\n10\t1", true},
                         TCase{"10\t1\r\n9.5\t1", false}, TCase{"\t5\r\n1\t1", true}, TCase{"1\t1\r\n\t5", false},
                         TCase{"", true}, TCase{"-2\t1\r\n-1.5\t1", true}, TCase{"1,5\t1\r\n1.2\t1", false},
                         TCase{" 3\t1\r\n2\t1", false}, TCase{"1e1\t1\r\n9\t1", false},
                         TCase{"1-2\t1\r\n0\t1", true}, TCase{"0.1\t1\r\n.05\t1", false},
                         TCase{"123456789012345\t1\r\n12345678901.2345\t1", false},
                         TCase{"1234567890123456\t1\r\n1234567890123457\t1", true},
                         TCase{"0.0000001\t1\r\n0.00000005\t1", false}, TCase{"-0\t1\r\n0\t1", true},
                         TCase{"1.\t1\r\n0.5\t1", false}, TCase{"1..5\t1\r\n0\t1", true},
                         TCase{"-0.0\t1\r\n0.50\t1\r\n007.5\t2\r\n12.250\t3", true},
                         TCase{"1.25\t1\r\n1.5\t1\r\n1.4\t1", false}}) {
    // Made at once, and made when first read from the lines as their order check found them.
    for (const bool whenWanted : {false, true}) {
      SCOPED_TRACE(whenWanted);
      seq->ClearRecords();
      qint32 rows = 0;
      EXPECT_EQ(whenWanted ? seq->GetTableData()->AppendSequenceLinesWhenWanted(1, S(c.Blob), rows)
                           : seq->AddDataSequenceBlobString(1, S(c.Blob)),
                c.Ascending)
          << c.Blob;
      // Each row gives its line's depth and value texts back, and reads as they do
      // (plain decimals are kept as numbers, every other form as its text).
      qint32 row = 0;
      for (const QString& line : S(c.Blob).split(S("\r\n"))) {
        if (line.isEmpty()) continue;
        ASSERT_LT(row, seq->GetRecordCount()) << c.Blob;
        const TVClass_Record* r = seq->GetRecord(row++);
        for (const qint32 f : {3, 4}) {
          const QString text = line.section(u'\t', f - 3, f - 3);
          EXPECT_EQ(r->GetValue(f), text) << c.Blob;
          const double read = r->GetValueReal(f), fromText = StrParseFloat(text);
          EXPECT_TRUE(read == fromText || (std::isnan(read) && std::isnan(fromText))) << c.Blob;
        }
      }
      EXPECT_EQ(row, seq->GetRecordCount()) << c.Blob;
    }
  }
}

// Every row of a sequence carries the sequence's id as text: small ids and large
// ones, and the text stays what it was when the rows and their table are gone or a
// row's copy is changed.
TEST(TableText, SequenceRowsCarryTheirIdText) {
  QStringList kept;
  for (qint32 id : {0, 7, 999, 1000, 123456, -3}) {
    auto seq = TVClass_Table::CreateRoot();
    for (const char* f : {"LOCID", "RECID", "SNDID", "DEPTH", "VALUE"}) seq->FieldDefs()->AddField(S(f), S("C"), 40, 0);
    seq->AddDataSequenceBlobString(id, S("1\t5\r\n2\t6"));
    ASSERT_EQ(seq->GetRecordCount(), 2) << id;
    for (qint32 r = 0; r < 2; ++r) {
      EXPECT_EQ(seq->GetRecord(r)->GetValue(2), QString::number(id)) << id;
      EXPECT_EQ(seq->GetRecord(r)->GetValueInt(2), id) << id;
    }
    QString changed = seq->GetRecord(0)->GetValue(2);
    changed.append(u'x');
    seq->GetRecord(1)->SetValue(2, changed);
    EXPECT_EQ(seq->GetRecord(0)->GetValue(2), QString::number(id)) << id;
    EXPECT_EQ(seq->GetRecord(1)->GetValue(2), QString::number(id) + u'x') << id;
    kept.append(seq->GetRecord(0)->GetValue(2));
  }
  EXPECT_EQ(kept, (QStringList{S("0"), S("7"), S("999"), S("1000"), S("123456"), S("-3")}));
}

TEST(TableText, LongLayoutAndDeviceFiles) {
  auto src = TVClass_Table::CreateRoot();
  for (const char* f : {"INVID", "PARAM", "VALUE", "LAB"}) src->FieldDefs()->AddField(S(f), S("C"), 40, 0);
  for (auto row : {std::array{"B1", "pH", "7", "L1"}, {"B1", "Cl", "12", "L2"}, {"B2", "pH", "6.5", ""}}) {
    TVClass_Record* r = src->AppendRecord();
    for (qint32 i = 0; i < 4; ++i) r->SetValue(i, S(row[i]));
  }
  auto options = TVClass_VMesImportDataSourceLDM::CreateRoot();
  options->GroupFields()->AddString(S("INVID"));
  options->SetParameterField(S("PARAM"));
  options->SetValueField(S("VALUE"));
  auto wide = TVClass_Table::CreateRoot();
  ASSERT_TRUE(wide->TransformLDMTable(src.get(), options.get()));
  EXPECT_EQ(Names(*wide), (QStringList{S("INVID"), S("Cl"), S("pH")}));
  ASSERT_EQ(wide->GetRecordCount(), 2);
  EXPECT_EQ(Row(*wide, 0, 3), (QStringList{S("B1"), S("12"), S("7")}));
  EXPECT_EQ(Row(*wide, 1, 3), (QStringList{S("B2"), QString(), S("6.5")}));
  EXPECT_EQ(wide->GetRecord(0)->GetValueExtRead(1)->MesComment(), S("LAB:L2"));
  options->SetValueField(S("MISSING"));
  EXPECT_FALSE(wide->TransformLDMTable(src.get(), options.get()));
  EXPECT_EQ(wide->GetRecordCount(), 0);

  QTemporaryDir dir;
  const QString file = dir.filePath(S("device.txt"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("PPA>Early\\x\\1\\mg\r\n"
          "OCT>S1\\01.02.2020 10:15\\a\\b\\c\\d\\Sample 1\r\n"
          "EST>Point A\r\n"
          "PPA> Temp \\x\\ 12.5 \\ C \r\n");
  f.close();
  auto device = TVClass_Table::CreateRoot();
  ASSERT_TRUE(device->TransformOctowareTable(file));
  EXPECT_EQ(device->FieldDefs()->Count(), 7);
  EXPECT_EQ(Row(*device, 0, 7),
            (QStringList{S("S1"), S("Point A"), S("Sample 1"), S("01.02.2020"), S("10:15"), QString(), S("12.5C")}));
}

TEST(DelimitedText, FieldsAndRecords) {
  QStringList fields;
  EXPECT_FALSE(DelimitedSplitFields(S("a;\"open"), u';', fields));
  EXPECT_EQ(fields, (QStringList{S("a"), S("\"open")}));
  EXPECT_TRUE(DelimitedSplitFields(S(" \"q;\"\"x\"\" \" ;b"), u';', fields));
  EXPECT_EQ(fields, (QStringList{S("q;\"x\" "), S("b")}));
  EXPECT_EQ(DelimitedReadRecords(S("a;\"1\n2\"\r\nb\n"), u';'),
            (QList<QStringList>{{S("a"), S("1\n2")}, {S("b")}}));
  // What the CSV cell writer quotes reads back as the one field it was.
  for (const QString& value : {S("plain"), S("q;\"x\""), S("1\r\n2")})
    EXPECT_EQ(DelimitedReadRecords(StrCSVCell(value, u';') + S(";z"), u';'), (QList<QStringList>{{value, S("z")}}))
        << value.toStdString();
}

TEST(TableText, AQuoteThatIsNotWellFormedKeepsItsLineAndTheRest) {
  // Well-formed quoting is read as quoting; a line whose quote is not closed, or is
  // followed by more text, is read as plain text and the following lines as usual.
  struct Case {
    const char* Name;
    QStringList Lines;
    QList<QStringList> Rows;
  };
  const Case cases[] = {
      {"unclosed quote at a field start",
       {S("\"B1;1"), S("B2;2"), S("B3;3")},
       {{S("\"B1"), S("1")}, {S("B2"), S("2")}, {S("B3"), S("3")}}},
      {"text after the closing quote", {S("\"12\" pipe;x"), S("y;z")}, {{S("\"12\" pipe"), S("x")}, {S("y"), S("z")}}},
      {"unclosed quote in a later field",
       {S("a;\"b"), S("c;d"), S("e;f")},
       {{S("a"), S("\"b")}, {S("c"), S("d")}, {S("e"), S("f")}}},
      {"a later quote closes it with text behind",
       {S("\"x;1"), S("\"y\";2")},
       {{S("\"x"), S("1")}, {S("y"), S("2")}}},
      {"well formed, over two lines",
       {S("\"a;\"\"b\"\"\";\"line 1"), S("line 2\" ;3"), S("4;5;6")},
       {{S("a;\"b\""), S("line 1\r\nline 2"), S("3")}, {S("4"), S("5"), S("6")}}},
      {"quote inside a plain field", {S("ab\"c;d")}, {{S("ab\"c"), S("d")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto t = TVClass_Table::CreateRoot();
    t->ReadFromASCII(c.Lines, u';', false);
    ASSERT_EQ(t->GetRecordCount(), c.Rows.size());
    for (qint32 r = 0; r < c.Rows.size(); ++r)
      EXPECT_EQ(Row(*t, r, qint32(c.Rows[r].size())), c.Rows[r]) << r;
  }

  // The same through a file: one stray quote keeps every following line.
  QTemporaryDir dir;
  const QString file = dir.filePath(S("stray.csv"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("NAME;N\r\n\"B1;1\r\nB2;2\r\nB3;3\r\n");
  f.close();
  auto t = TVClass_Table::CreateRoot();
  t->ReadFromASCII(file, u';', true);
  EXPECT_EQ(Names(*t), (QStringList{S("NAME"), S("N")}));
  ASSERT_EQ(t->GetRecordCount(), 3);
  EXPECT_EQ(Row(*t, 2, 2), (QStringList{S("B3"), S("3")}));
}

// A loaded sequence's rows are made when they are first wanted: until then they are
// counted and their ids taken without making them, and once made (by a read, a
// change, a copy or the stored form) they are the rows made at once.
TEST(TableText, SequenceRowsMadeWhenWanted) {
  const auto makeTable = [] {
    auto seq = TVClass_Table::CreateRoot();
    for (const char* f : {"LOCID", "RECID", "SNDID", "DEPTH", "VALUE"}) seq->FieldDefs()->AddField(S(f), S("C"), 40, 0);
    return seq;
  };
  // Line numbers restart per sequence: the ids meet, and the rows are renumbered.
  const std::vector<std::pair<qint32, QString>> lines{{7, S("1.0\t5\r\n\r\n2.0\t7\tx")}, {8, S("3\t1\n4\t2\r")}};
  auto atOnce = makeTable();
  auto waiting = makeTable();
  for (const auto& [id, text] : lines) {
    const qint32 before = atOnce->GetRecordCount();
    const bool ascending = atOnce->AddDataSequenceBlobString(id, text);
    qint32 rows = -1;
    EXPECT_EQ(waiting->GetTableData()->AppendSequenceLinesWhenWanted(id, text, rows), ascending);
    EXPECT_EQ(rows, atOnce->GetRecordCount() - before);
  }
  TVClass_TableData* w = waiting->GetTableData();
  EXPECT_EQ(waiting->GetRecordCount(), 4);
  atOnce->GetTableData()->RecordIDs_CreateAndResetUpdateFlags();
  w->RecordIDs_CreateAndResetUpdateFlags();
  EXPECT_TRUE(w->ItemsPending());
  EXPECT_EQ(std::vector<qint32>(w->RecordIDs.begin(), w->RecordIDs.end()),
            std::vector<qint32>(atOnce->GetTableData()->RecordIDs.begin(), atOnce->GetTableData()->RecordIDs.end()));
  EXPECT_TRUE(w->DuplRecIDsLoaded);
  EXPECT_EQ(w->DuplRecIDsLoaded, atOnce->GetTableData()->DuplRecIDsLoaded);

  const auto same = [&](const TVClass_Table& ATable) {
    ASSERT_EQ(ATable.GetRecordCount(), atOnce->GetRecordCount());
    for (qint32 r = 0; r < ATable.GetRecordCount(); ++r) {
      EXPECT_EQ(Row(ATable, r, 5), Row(*atOnce, r, 5)) << r;
      EXPECT_EQ(ATable.GetRecord(r)->RecordID, atOnce->GetRecord(r)->RecordID) << r;
      EXPECT_EQ(ATable.GetRecord(r)->GetRecordState(), atOnce->GetRecord(r)->GetRecordState()) << r;
    }
  };
  // A copy reads the waiting rows; the stored form is the same as of rows made at once.
  auto copy = makeTable();
  copy->AssignClass(waiting.get());
  EXPECT_FALSE(w->ItemsPending());
  same(*copy);
  same(*waiting);
  TVardokStream a, b;
  atOnce->SaveVardokClassToStream(a);
  waiting->SaveVardokClassToStream(b);
  EXPECT_EQ(a.Data(), b.Data());

  // The first access a change: the rows are made first, the new one follows them.
  auto changed = makeTable();
  qint32 rows = 0;
  changed->GetTableData()->AppendSequenceLinesWhenWanted(7, lines[0].second, rows);
  TVClass_Record* appended = changed->GetTableData()->AppendRecord();
  ASSERT_EQ(changed->GetRecordCount(), 3);
  EXPECT_EQ(changed->GetRecord(2), appended);
  EXPECT_EQ(appended->SortID, 3);
  EXPECT_EQ(changed->GetRecord(1)->GetValue(3), S("2.0"));

  // Cleared or freed unmade; a table that has rows makes the new ones at once.
  auto cleared = makeTable();
  cleared->GetTableData()->AppendSequenceLinesWhenWanted(7, lines[0].second, rows);
  cleared->ClearRecords();
  EXPECT_FALSE(cleared->GetTableData()->ItemsPending());
  EXPECT_EQ(cleared->GetRecordCount(), 0);
  cleared->GetTableData()->AppendRecord();
  cleared->GetTableData()->AppendSequenceLinesWhenWanted(8, lines[1].second, rows);
  EXPECT_FALSE(cleared->GetTableData()->ItemsPending());
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(cleared->GetRecordCount(), 3);
  auto freed = makeTable();
  freed->GetTableData()->AppendSequenceLinesWhenWanted(7, lines[0].second, rows);
  freed.reset();

  // Order checks agree with the rows made at once.
  for (const char* blob : {"1\t1\r\n2\t2\r\n", "2\t1\r\n1\t1\r\n", "10\t1\r\n9.5\t1", "\t5\r\n1\t1", ""}) {
    auto t = makeTable();
    auto u = makeTable();
    EXPECT_EQ(t->GetTableData()->AppendSequenceLinesWhenWanted(1, S(blob), rows), u->AddDataSequenceBlobString(1, S(blob)))
        << blob;
    EXPECT_EQ(t->GetRecordCount(), u->GetRecordCount()) << blob;
  }
}

// Readers of one table on several threads meet where the rows are made: each sees all,
// while each thread's own table is made beside them.
TEST(TableText, SequenceRowsMadeOnceForReadersOnSeveralThreads) {
  QString text;
  for (int i = 0; i < 5000; ++i) text += QString::number(i) + u'\t' + QString::number(i * 2) + S("\r\n");
  const auto waiting = [&] {
    auto seq = TVClass_Table::CreateRoot();
    for (const char* f : {"LOCID", "RECID", "SNDID", "DEPTH", "VALUE"}) seq->FieldDefs()->AddField(S(f), S("C"), 40, 0);
    qint32 rows = 0;
    seq->GetTableData()->AppendSequenceLinesWhenWanted(3, text, rows);
    return seq;
  };
  const auto sum = [](const TVClass_Table& ATable) {
    qint64 total = 0;
    for (qint32 r = 0; r < ATable.GetRecordCount(); ++r) total += ATable.GetRecord(r)->GetValueInt(4);
    return total;
  };
  for (int round = 0; round < 20; ++round) {
    auto shared = waiting();
    std::vector<std::unique_ptr<TVClass_Table>> own;
    for (int k = 0; k < 4; ++k) own.push_back(waiting());
    std::vector<qint64> sums(4, 0), ownSums(4, 0);
    std::vector<std::thread> threads;
    for (size_t k = 0; k < sums.size(); ++k)
      threads.emplace_back([&, k] {
        ownSums[k] = sum(*own[k]);
        sums[k] = sum(*shared);
      });
    for (std::thread& t : threads) t.join();
    for (size_t k = 0; k < sums.size(); ++k) {
      EXPECT_EQ(sums[k], 2LL * 4999 * 5000 / 2) << round;
      EXPECT_EQ(ownSums[k], 2LL * 4999 * 5000 / 2) << round;
    }
  }
}

// Rows made from decimal lines keep their numbers and make their texts when first
// asked: readers of one table on several threads, texts and numbers at once, each get
// every line's texts and numbers.
TEST(TableText, DecimalRowsReadOnSeveralThreadsGiveTheirLinesTexts) {
  QString text;
  double expected = 0;
  qint64 expectedLength = 0;
  for (int i = 1; i <= 4000; ++i) {
    const QString depth = QString::number(0.01 * i, 'f', 2), value = QString::number(1.0 + (i % 97) * 0.37, 'f', 3);
    text += depth + u'\t' + value + S("\r\n");
    expected += StrParseFloat(depth) + StrParseFloat(value);
    expectedLength += depth.size() + value.size();
  }
  for (int round = 0; round < 10; ++round) {
    auto seq = TVClass_Table::CreateRoot();
    for (const char* f : {"LOCID", "RECID", "SNDID", "DEPTH", "VALUE"}) seq->FieldDefs()->AddField(S(f), S("C"), 40, 0);
    seq->AddDataSequenceBlobString(3, text);
    std::vector<double> sums(4, 0);
    std::vector<qint64> lengths(4, 0);
    std::vector<std::thread> threads;
    for (size_t k = 0; k < sums.size(); ++k)
      threads.emplace_back([&, k] {
        for (qint32 r = 0; r < seq->GetRecordCount(); ++r) {
          const TVClass_Record* row = seq->GetRecord(r);
          // Half the readers ask for the texts first, half for the numbers.
          const std::array<qint32, 2> fields = k % 2 ? std::array<qint32, 2>{3, 4} : std::array<qint32, 2>{4, 3};
          for (const qint32 f : fields) {
            if (k % 2) lengths[k] += row->GetValue(f).size();
            sums[k] += row->GetValueReal(f);
            if (!(k % 2)) lengths[k] += row->GetValue(f).size();
          }
        }
      });
    for (std::thread& t : threads) t.join();
    for (size_t k = 0; k < sums.size(); ++k) {
      EXPECT_NEAR(sums[k], expected, 1e-9 * expected) << round;
      EXPECT_EQ(lengths[k], expectedLength) << round;
    }
    EXPECT_EQ(seq->GetRecord(0)->GetValue(3), S("0.01"));
    EXPECT_EQ(seq->GetRecord(3999)->GetValue(4), QString::number(1.0 + (4000 % 97) * 0.37, 'f', 3));
  }
}

// Lines of every length up to past two blocks of the line search, ended by CR LF, CR
// or LF in turn, and the last one with no end: each non-empty line is a row with its
// line number, its depth and its rest.
TEST(TableText, SequenceLinesOfEveryLengthAndEnd) {
  QString text;
  QStringList depths, rests;
  std::vector<qint32> numbers;
  const QString ends[] = {S("\r\n"), S("\r"), S("\n")};
  qint32 number = 0;
  for (qint32 length = 0; length <= 20; ++length) {
    ++number;
    QString line;
    for (qint32 k = 0; k < length; ++k) line += QChar(u'0' + k % 10);
    if (length > 3) line[2] = u'\t';
    text += line;
    if (length < 20) text += ends[length % 3];
    if (line.isEmpty()) continue;
    numbers.push_back(number);
    depths << line.section(u'\t', 0, 0);
    rests << (line.contains(u'\t') ? line.section(u'\t', 1) : QString());
  }
  for (const bool whenWanted : {false, true}) {
    SCOPED_TRACE(whenWanted);
    auto seq = TVClass_Table::CreateRoot();
    for (const char* f : {"LOCID", "RECID", "SNDID", "DEPTH", "VALUE"}) seq->FieldDefs()->AddField(S(f), S("C"), 40, 0);
    qint32 rows = 0;
    if (whenWanted)
      seq->GetTableData()->AppendSequenceLinesWhenWanted(2, text, rows);
    else
      seq->AddDataSequenceBlobString(2, text);
    ASSERT_EQ(seq->GetRecordCount(), qint32(numbers.size()));
    for (qint32 r = 0; r < seq->GetRecordCount(); ++r) {
      EXPECT_EQ(seq->GetRecord(r)->RecordID, numbers[size_t(r)]) << r;
      EXPECT_EQ(seq->GetRecord(r)->GetValue(3), depths[r]) << r;
      EXPECT_EQ(seq->GetRecord(r)->GetValue(4), rests[r]) << r;
    }
  }
}

// Sequence rows that take their record ids as loaded while they are made have the ids,
// the repeats found and the rows that appending them and taking the ids after give:
// one sequence, ids counted on from a first id, a second sequence whose line numbers
// meet the first's, no lines, and rows still waiting in the table.
TEST(TableText, SequenceRowsTakeTheirIdsAsTheyAreMade) {
  struct TStep {
    qint32 ID;
    const char* Lines;
    qint32 FirstID;
    bool Waiting;  // appended as lines made when wanted, the ids not taken
  };
  struct TCase {
    const char* Name;
    std::vector<TStep> Steps;
  };
  const std::vector<TCase> cases{
      {"one", {{1, "0.01\t5\r\n0.02\t6\r\n\r\n0.03\t7", 0, false}}},
      {"counted on", {{2, "1\t1\n2\t2", 0, false}, {3, "3\t1\n4\t2", 3, false}}},
      {"ids meet", {{2, "1\t1\n2\t2", 0, false}, {3, "3\t1\n4\t2\r", 0, false}}},
      {"no lines", {{4, "", 0, false}}},
      {"rows waiting", {{5, "1\t1\r\n2\t2", 0, true}, {6, "3\t1", 0, false}}},
  };
  const auto makeTable = [] {
    auto seq = TVClass_Table::CreateRoot();
    for (const char* f : {"LOCID", "RECID", "SNDID", "DEPTH", "VALUE"}) seq->FieldDefs()->AddField(S(f), S("C"), 40, 0);
    return seq;
  };
  for (const TCase& c : cases) {
    auto after = makeTable();
    auto taking = makeTable();
    for (const TStep& s : c.Steps) {
      qint32 rows = 0;
      if (s.Waiting) {
        after->GetTableData()->AppendSequenceLinesWhenWanted(s.ID, S(s.Lines), rows);
        taking->GetTableData()->AppendSequenceLinesWhenWanted(s.ID, S(s.Lines), rows);
        continue;
      }
      after->GetTableData()->AppendSequenceLines(s.ID, S(s.Lines), false, s.FirstID);
      after->GetTableData()->RecordIDs_Create();
      taking->GetTableData()->AppendSequenceLines(s.ID, S(s.Lines), false, s.FirstID, true);
    }
    const TVClass_TableData* a = after->GetTableData();
    const TVClass_TableData* t = taking->GetTableData();
    EXPECT_EQ(std::vector<qint32>(t->RecordIDs.begin(), t->RecordIDs.end()),
              std::vector<qint32>(a->RecordIDs.begin(), a->RecordIDs.end()))
        << c.Name;
    EXPECT_EQ(t->DuplRecIDsLoaded, a->DuplRecIDsLoaded) << c.Name;
    ASSERT_EQ(taking->GetRecordCount(), after->GetRecordCount()) << c.Name;
    for (qint32 r = 0; r < after->GetRecordCount(); ++r) {
      EXPECT_EQ(taking->GetRecord(r)->RecordID, after->GetRecord(r)->RecordID) << c.Name << r;
      EXPECT_EQ(Row(*taking, r, 5), Row(*after, r, 5)) << c.Name << r;
    }
  }
}
