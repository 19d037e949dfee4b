// Data-sequence imports: column files (reduction, decimal characters, gaps, modes),
// UniPlot and GeoVisual texts, and the ROST file set with its WV curves.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <vector>

#include "core/vardok_error.h"
#include "data/objects/vardok_object.h"
#include "model/objecttypes/data_seq_import_filter.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"
#include "object_fixture.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using Rows = std::vector<std::pair<QString, QString>>;

class DataSeqImport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Object.reset();
    Filter.reset();
    Defs = object_test::MakeDefinitions();
    Object = TVClass_VardokObject::Empty_Create();
    Object->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 17, Defs.get(), QStringLiteral("BOR"));
    // The register keeps the parameter descriptions of UniPlot series.
    Object->TABLES_FindDataStructure(10, false)->FieldDefs()->AddField(QStringLiteral("PARDESC"), QStringLiteral("C"),
                                                                      80, 0);
    Filter = TVClass_DataSeqImportFilter::CreateRoot();
    Filter->SetDescriptor(QStringLiteral("SONDUSER"));
    Filter->SetDepthColumn(1);
    Filter->SetDataStart(2);
    Filter->SetDecimalDelimiter(QStringLiteral("."));
    Filter->SetSeriesCount(0);
  }

  QString File(const QString& name, const QByteArray& content) {
    const QString path = Dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    return path;
  }

  void AddSeries(const QString& name, quint8 decimals) {
    auto* s = Filter->ImportSeries()->AddClassToCollection<TVClass_DataSeqImportSerie>();
    s->SetSeriesName(name);
    s->SetDecimals(decimals);
  }

  Rows Sequence(const QString& name) {
    Rows rows;
    const TVClass_Table* t = Object->DATASEQ_FindTableByName(name);
    if (!t) return rows;
    for (qint32 i = 0; i < t->GetRecordCount(); ++i)
      rows.emplace_back(t->GetRecord(i)->GetValue(QStringLiteral("DEPTH")),
                        t->GetRecord(i)->GetValue(QStringLiteral("SNDVALUE")));
    return rows;
  }

  static QString Message(const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return GetErrorText(e, false);
    }
    return QString();
  }

  QTemporaryDir Dir;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Object;
  std::unique_ptr<TVClass_DataSeqImportFilter> Filter;
};

Rows R(std::initializer_list<std::pair<const char*, const char*>> l) {
  Rows r;
  for (const auto& [d, v] : l) r.emplace_back(QString::fromLatin1(d), QString::fromLatin1(v));
  return r;
}

TEST_F(DataSeqImport, ColumnFilesAsATable) {
  struct Case {
    const char* name;
    QByteArray content;
    const char* decimal;
    QChar alternative;
    qint16 reduction;
    Rows expected;
  };
  const std::vector<Case> cases = {
      {"reduction keeps the first value, the extremes of each window and the last value",
       "1 5\n2 1\n3 9\n4 3\n", ".", u' ', 2, R({{"1.0000", "5.00"}, {"2.0000", "1.00"}, {"3.0000", "9.00"}, {"4.0000", "3.00"}})},
      {"decimal comma is read and written back", "1;1,5\n2;2,25\n", ",", u' ', 1,
       R({{"1.0000", "1,50"}, {"2.0000", "2,25"}})},
      {"exponent forms are stored as written", "1 1.5E-3\n", ".", u' ', 1, R({{"1.0000", "1.5E-3"}})},
      {"an empty or NaN value is a gap just below the last value", "1 5\n2 NaN\n3 6\n4\n", ".", u' ', 1,
       R({{"1.0000", "5.00"}, {"1.0100", ""}, {"3.0000", "6.00"}, {"3.0100", ""}})},
      {"identical lines write one row", "1 5\n1 5\n", ".", u' ', 1, R({{"1.0000", "5.00"}})},
      {"lines without a depth are not read", "depth value\n1 5\n", ".", u' ', 1, R({{"1.0000", "5.00"}})},
  };
  for (const Case& c : cases) {
    SetUp();
    AddSeries(QStringLiteral("qc"), 2);
    Filter->SetDecimalDelimiter(QString::fromLatin1(c.decimal));
    Filter->AlternatDecChar = c.alternative;
    Filter->UsedReduction = c.reduction;
    Filter->ImportFileName = File(QStringLiteral("col.txt"), c.content);
    Object->DATASEQ_Import(Filter.get());
    EXPECT_EQ(Sequence(QStringLiteral("qc")), c.expected) << c.name;
  }
}

TEST_F(DataSeqImport, CsvFilesSplitAtTheListSeparatorAndSeriesGetPrefixes) {
  AddSeries(QStringLiteral("qc"), 1);
  AddSeries(QStringLiteral("fs"), 1);
  Filter->SeriesNamePrefix = QStringLiteral("CPT ");
  Filter->ImportFileName = File(QStringLiteral("a.CSV"), "0.5,1.25,3\n1.0,,4\n");
  Object->DATASEQ_Import(Filter.get());
  EXPECT_EQ(Sequence(QStringLiteral("CPT qc")), R({{"0.5000", "1.3"}, {"0.5100", ""}}));
  EXPECT_EQ(Sequence(QStringLiteral("CPT fs")), R({{"0.5000", "3.0"}, {"1.0000", "4.0"}}));
  // The rows reach the value table with their sequence numbers.
  EXPECT_EQ(Object->TABLES_GetRecordCount(11), 4);
}

TEST_F(DataSeqImport, ExistingSequencesFollowTheMode) {
  TVClass_Table* old = Object->DATASEQ_CreateNew(QStringLiteral("qc"));
  TVClass_Record* r = old->AppendObjectRecord();
  r->SetValue(QStringLiteral("DEPTH"), QStringLiteral("9.00"));
  r->SetValue(QStringLiteral("SNDVALUE"), QStringLiteral("1"));
  AddSeries(QStringLiteral("qc"), 2);
  AddSeries(QStringLiteral("new"), 2);
  Filter->ImportFileName = File(QStringLiteral("c.txt"), "1 5 6\n");

  Filter->ImportDataSeqMode = idsqm_ErrorWhenExisting;
  const QString error = Message([&] { Object->DATASEQ_Import(Filter.get()); });
  EXPECT_TRUE(error.contains(QStringLiteral("The data sequences 'qc' already exists."))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("could not be imported"))) << error.toStdString();
  EXPECT_FALSE(Object->DATASEQ_IsRegistered(QStringLiteral("new")));

  Filter->ImportDataSeqMode = idsqm_KeepExisting;
  Object->DATASEQ_Import(Filter.get());
  EXPECT_EQ(Sequence(QStringLiteral("qc")), R({{"9.00", "1"}}));
  EXPECT_EQ(Sequence(QStringLiteral("new")), R({{"1.0000", "6.00"}}));

  Filter->ImportDataSeqMode = idsqm_OverwriteExisting;
  Object->DATASEQ_Import(Filter.get());
  EXPECT_EQ(Sequence(QStringLiteral("qc")), R({{"1.0000", "5.00"}}));

  Filter->SetSeriesCount(0);
  Filter->ImportDataSeqMode = idsqm_UpdateCurrent;
  Filter->ImportCurrentDesc = QStringLiteral("SOND0099");
  EXPECT_TRUE(Message([&] { Object->DATASEQ_Import(Filter.get()); }).contains(QStringLiteral("5A51/191109")));
  QString desc;
  ASSERT_TRUE(Object->DATASEQ_IsRegistered(QStringLiteral("qc"), desc));
  Filter->ImportCurrentDesc = desc;
  Filter->ImportFileName = File(QStringLiteral("d.txt"), "2 7\n");
  Object->DATASEQ_Import(Filter.get());
  EXPECT_EQ(Sequence(QStringLiteral("qc")), R({{"2.0000", "7.00"}}));
}

TEST_F(DataSeqImport, MissingFilesAndCodePages) {
  AddSeries(QStringLiteral("qc"), 2);
  Filter->ImportFileName = Dir.filePath(QStringLiteral("missing.txt"));
  const QString error = Message([&] { Object->DATASEQ_Import(Filter.get()); });
  EXPECT_TRUE(error.contains(QStringLiteral("Unable to open file"))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("could not be imported"))) << error.toStdString();

  // Windows-1252 without a BOM, UTF-8 with one; CR line ends.
  Filter->SetSeriesCount(0);
  Filter->SetIsUniPlot(true);
  const QByteArray data = "DATA TABLE\r    1     0.10                 1.5\r";
  Filter->ImportFileName = File(QStringLiteral("t.txt"), "UNIPLOT\rTest Name: M\xfcller\rTABLE DESCRIPTION\rP:a\r" + data);
  Object->DATASEQ_Import(Filter.get());
  EXPECT_EQ(Sequence(QStringLiteral("TestName")), Rows({{"0.1000", QStringLiteral("Müller")}}));
  SetUp();
  Filter->SetIsUniPlot(true);
  Filter->ImportFileName =
      File(QStringLiteral("u8.txt"), "\xEF\xBB\xBFUNIPLOT\nTest Name: M\xC3\xBCller\nTABLE DESCRIPTION\nP:a\n" + data);
  Object->DATASEQ_Import(Filter.get());
  EXPECT_EQ(Sequence(QStringLiteral("TestName")), Rows({{"0.1000", QStringLiteral("Müller")}}));
}

// One UniPlot data line: 5 + 9 + 10 characters, then 11 per series.
QByteArray UniLine(int rec, const char* depth, std::initializer_list<const char*> values) {
  QByteArray line = QByteArray::number(rec).rightJustified(5, ' ') + QByteArray(depth).rightJustified(9, ' ') +
                    QByteArray(10, ' ');
  for (const char* v : values) line += QByteArray(v).rightJustified(11, ' ');
  return line + "\r\n";
}

TEST_F(DataSeqImport, UniplotFilesWithDescriptionsBlocksAndTestNames) {
  const QByteArray text = "UNIPLOT export\r\n"
                          "Test Name: CPT 1\r\n"
                          "TABLE DESCRIPTION\r\n"
                          "COLUMN ID: no\r\n"
                          "DEPTH: m\r\n"
                          "Q1: Cone resistance, MPa\r\n"
                          "Q2:Sleeve friction\r\n"
                          "Q3:Sleeve friction\r\n"
                          "DATA TABLE\r\n" +
                          UniLine(1, "0.10", {"1.5", "0.02", "0.03"}) + UniLine(2, "0.20", {"1,6", "0.04", "0.05"}) +
                          UniLine(3, "0.15", {"9.9", "9.99", "9.99"}) + "\r\n" +
                          UniLine(4, "0.50", {"2.0", "0.06", "0.07"});
  Filter->SetIsUniPlot(true);
  Filter->ImportFileName = File(QStringLiteral("u.txt"), text);
  Object->DATASEQ_Import(Filter.get());
  // The falling depth 0.15 is skipped; the empty line starts a new block, whose gap
  // lies 0.001 below the last value. A decimal comma is read as well.
  EXPECT_EQ(Sequence(QStringLiteral("Cone resistance")),
            R({{"0.1000", "1.5000"}, {"0.2000", "1.6000"}, {"0.2010", ""}, {"0.5000", "2.0000"}}));
  EXPECT_EQ(Sequence(QStringLiteral("Sleeve friction (1)")).size(), 4u);
  EXPECT_EQ(Sequence(QStringLiteral("Sleeve friction (2)")).back(), Rows({{"0.5000", "0.0700"}}).front());
  EXPECT_EQ(Sequence(QStringLiteral("TestName")),
            Rows({{"0.1000", QStringLiteral("CPT 1")}, {"0.2000", QStringLiteral("CPT 1")}, {"0.2010", QString()},
                  {"0.5000", QStringLiteral("CPT 1")}}));
  QString desc;
  ASSERT_TRUE(Object->DATASEQ_IsRegistered(QStringLiteral("Cone resistance"), desc));
  EXPECT_EQ(Object->DATASEQ_GetUniplotParamDescription(desc), QStringLiteral("MPa"));

  // No keyword: 1938 inside 1686 inside 2082.
  Filter->ImportFileName = File(QStringLiteral("n.txt"), "TABLE DESCRIPTION\nDATA TABLE\n");
  const QString error = Message([&] { Object->DATASEQ_Import(Filter.get()); });
  EXPECT_TRUE(error.contains(QStringLiteral("The key word UNIPLOT/GEOVISUAL was not found in the file.")));
  EXPECT_TRUE(error.contains(QStringLiteral("could not be imported")));
}

TEST_F(DataSeqImport, MoreThan128UniplotParametersAreRefused) {
  QByteArray text = "UNIPLOT\nTABLE DESCRIPTION\n";
  for (int i = 0; i < 129; ++i) text += "P" + QByteArray::number(i) + ": value " + QByteArray::number(i) + "\n";
  text += "DATA TABLE\n";
  Filter->SetIsUniPlot(true);
  Filter->ImportFileName = File(QStringLiteral("many.txt"), text);
  const QString error = Message([&] { Object->DATASEQ_Import(Filter.get()); });
  EXPECT_TRUE(error.contains(QStringLiteral("contains more as 128 allowed parameters!"))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("could not be imported"))) << error.toStdString();
}

TEST_F(DataSeqImport, GeoVisualTestsAreSeparatedByGaps) {
  const QByteArray text =
      "GeoVisual-Vardok CPT ASCII Export\n"
      "TABLE DESCRIPTION\n"
      "Test ID    [-] id\n"
      "DEPTH      [m] depth\n"
      "QC          Cone [MPa]\n"
      "DATA TABLE\nh1\nh2\nh3\nh4\n"
      // Token, then 15-character columns: depth, a spare column, one per series.
      "T1 " "           0.1" "               " "            1.5\n"
      "T1 " "           0.2" "               " "            1.7\n"
      "T2 " "           0.4" "               " "            2.5\n"
      "\n"
      "T2 " "           0.9" "               " "            9.9\n";
  Filter->SetIsUniPlot(true);
  Filter->ImportFileName = File(QStringLiteral("g.txt"), text);
  Object->DATASEQ_Import(Filter.get());
  EXPECT_EQ(Sequence(QStringLiteral("Cone")),
            R({{"0.1000", "1.5000"}, {"0.2000", "1.7000"}, {"0.2010", ""}, {"0.4000", "2.5000"}}));
  EXPECT_EQ(Sequence(QStringLiteral("TestName")).back().second, QStringLiteral("T2"));
}

// A ROST set whose reference waveform has the area 100 and whose waveform samples
// are their own positions, so that each channel's sum shows its position range.
class RostImport : public DataSeqImport {
 protected:
  QString WriteSet(const QByteArray& area = "200000") {
    QByteArray main;
    for (int i = 1; i <= 15; ++i) {
      if (i == 10) main += area + ",x\n";
      else if (i == 15) main += "40,80,120\n";
      else main += "header\n";
    }
    File(QStringLiteral("S1.PST"), "1 60\n50 40\n");
    File(QStringLiteral("S1.AVD"), "depth total\n0.50 200000\n1.00 2000\n");
    QByteArray fvd = "header\n";
    for (const char* depth : {"0.50", "1.00"}) {
      fvd += depth;
      for (int p = 2; p <= 160; ++p) fvd += " " + QByteArray::number(p);
      fvd += "\n";
    }
    File(QStringLiteral("S1.FVD"), fvd);
    return File(QStringLiteral("S1.RST"), main);
  }

  void Import(const QString& file, double basis) {
    Filter->SetDescriptor(QStringLiteral("rostsond"));
    Filter->ImportFileName = file;
    Filter->RostBaseLine = basis;
    Object->DATASEQ_Import(Filter.get());
  }
};

TEST_F(RostImport, ChannelsSumTheirPositionRangesAndWVFollowsTheBasis) {
  Import(WriteSet(), 5);
  // b = 40, 80, 120: positions 2-22, 23-42, 43-62 and 63-152; T = 100.
  EXPECT_EQ(Sequence(QStringLiteral("340 nm")), R({{"0.50", "252.00000"}, {"1.00", "252.00000"}}));
  EXPECT_EQ(Sequence(QStringLiteral("390 nm")).front().second, QStringLiteral("650.00000"));
  EXPECT_EQ(Sequence(QStringLiteral("440 nm")).front().second, QStringLiteral("1050.00000"));
  EXPECT_EQ(Sequence(QStringLiteral("490 nm")).front().second, QStringLiteral("9675.00000"));
  EXPECT_EQ(Sequence(QStringLiteral("Total")), R({{"0.50", "100.00000"}, {"1.00", "1.00000"}}));
  // (1050 + 9675 - 650 - 252) / 100; the second total (1) lies below the basis.
  EXPECT_EQ(Sequence(QStringLiteral("WV+ (5.0)")), R({{"0.50", "98.23000"}, {"1.00", "0.00000"}}));
  EXPECT_EQ(Sequence(QStringLiteral("WV- (5.0)")), R({{"0.50", "-98.23000"}, {"1.00", "0.00000"}}));
  EXPECT_TRUE(Filter->ImportFileName.endsWith(QStringLiteral(".FVD")));
  EXPECT_TRUE(Object->DATASEQ_CanChangeRostBasis());

  // Another basis adds a pair and keeps the first; the same basis again is refused.
  Object->DATASEQ_ChangeRostBasis(0.5);
  EXPECT_EQ(Sequence(QStringLiteral("WV+ (0.5)")), R({{"0.50", "98.23000"}, {"1.00", "9823.00000"}}));
  EXPECT_EQ(Sequence(QStringLiteral("WV+ (5.0)")).size(), 2u);
  EXPECT_TRUE(Message([&] { Object->DATASEQ_ChangeRostBasis(5); }).contains(QStringLiteral("already exists")));

  // A second set into the same object: 2081 for "Total", wrapped with the file.
  const QString again = Message([&] { Import(WriteSet(), 5); });
  EXPECT_TRUE(again.contains(QStringLiteral("The data sequence 'Total' already exists."))) << again.toStdString();
  EXPECT_TRUE(again.contains(QStringLiteral("Upon checking the file"))) << again.toStdString();
}

TEST_F(RostImport, TheReferenceAreaMayDifferByAtMostOneTenth) {
  Import(WriteSet("200000.1"), 5);
  EXPECT_TRUE(Object->DATASEQ_IsRegistered(QStringLiteral("Total")));
  SetUp();
  const QString error = Message([&] { Import(WriteSet("200000.2"), 5); });
  EXPECT_TRUE(error.contains(QStringLiteral("The calculated standard area (=200000)"))) << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("S1.PST"))) << error.toStdString();
  EXPECT_FALSE(Object->DATASEQ_CanChangeRostBasis());
  EXPECT_TRUE(Message([&] { Object->DATASEQ_ChangeRostBasis(1); }).contains(QStringLiteral("does not exist")));
}

}  // namespace
