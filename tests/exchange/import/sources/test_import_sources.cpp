// The import sources: delimited text in the encoding its byte order mark names, else UTF-8
// when all of it is, else in the named code page (Windows-1252 by default), bytes it cannot
// read refused with their rows, with every line-end form, worksheets of XLSX
// workbooks read like the same sheet saved as text, and dBASE files with typed fields and
// texts in the file's code page.

#include <gtest/gtest.h>

#include <QDir>
#include <functional>
#include <QFile>
#include <QTemporaryDir>
#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>

#include "core/date_format_settings.h"
#include "core/vardok_error.h"
#include "exchange/import/sources/import_sources.h"
#include "exchange/import/worksheet_writer.h"
#include "framework/persistent/class_registry.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using import_test::TSheetCell;
using import_test::WriteWorkbook;

class ImportSources : public ::testing::Test {
 protected:
  void SetUp() override {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    Table = TVClass_Table::CreateRoot();
    // The program shows dates month first; worksheet dates do not follow it.
    FSavedDates = *DateFormatSettings();
    SetShortDateFormat(QStringLiteral("mm/dd/yyyy"));
  }
  void TearDown() override { SetDateFormatSettings(FSavedDates); }
  QStringList Row(qint32 AIndex) const {
    QStringList values;
    for (qint32 f = 0; f < Table->FieldDefs()->Count(); ++f) values << Table->GetRecord(AIndex)->GetValue(f);
    return values;
  }
  QStringList Names() const {
    QStringList names;
    for (qint32 f = 0; f < Table->FieldDefs()->Count(); ++f) names << Table->FieldDefs()->FieldDef(f)->Field_Name();
    return names;
  }
  std::unique_ptr<TVClass_Table> Table;
  QTemporaryDir Dir;
  TDateFormatSettings FSavedDates;
};

double Day(int AYear, int AMonth, int ADay) {
  double value = 0;
  EXPECT_TRUE(TryEncodeDateParts(AYear, AMonth, ADay, value));
  return value;
}

TEST_F(ImportSources, DelimitedTextDecodesItsCodePageAndEveryLineEnd) {
  struct TCase {
    const char* Name;
    QByteArray Bytes;
    qint32 CodePage;
    QString Expected;  // the value of the second row's second column
  };
  const TCase cases[] = {
      // 0xE4 is "ä" and 0x80 the euro sign in Windows-1252 (which Latin-1 has not).
      {"default 1252, CR LF", QByteArray("A;B\r\n1;x\r\n2;\xE4\x80\r\n"), 0, QString::fromUtf8("ä€")},
      {"1252 named, LF", QByteArray("A;B\n1;x\n2;\xE4\x80\n"), 1252, QString::fromUtf8("ä€")},
      {"UTF-8 with BOM, CR", QByteArray("\xEF\xBB\xBF" "A;B\r1;x\r2;\xC3\xA4\xE2\x82\xAC"), 0, QString::fromUtf8("ä€")},
      {"BOM wins over a named code page", QByteArray("\xEF\xBB\xBF" "A;B\n1;x\n2;\xC3\xA4\n"), 1252,
       QString::fromUtf8("ä")},
      {"UTF-8 named without BOM", QByteArray("A;B\n1;x\n2;\xC3\xA4\n"), 65001, QString::fromUtf8("ä")},
      {"code page 850", QByteArray("A;B\n1;x\n2;\x84\n"), 850, QString::fromUtf8("ä")},
      // A spreadsheet program's CSV in Windows-1252 without a code page named.
      {"Windows-1252 by default", QByteArray("A;B\n1;x\n2;\xFC\xB0\xB5\n"), 0, QString::fromUtf8("ü°µ")},
      // Bytes of the code page that begin a UTF-8 sequence but give no character of it.
      {"Windows-1252 with UTF-8 leads", QByteArray("A;B\n1;x\n2;\xC3\xE4\xF0\x80\n"), 0, QString::fromUtf8("Ãäð€")},
      // Text that is UTF-8 throughout is read as UTF-8, whatever 8-bit code page is named.
      {"UTF-8 without a mark", QByteArray("A;B\n1;x\n2;\xC3\xBC\xC2\xB0\xC2\xB5\n"), 0, QString::fromUtf8("ü°µ")},
      {"UTF-8 without a mark, 1252 named", QByteArray("A;B\n1;x\n2;\xC3\xA4\n"), 1252, QString::fromUtf8("ä")},
      {"UTF-16LE by its mark", QByteArray("\xFF\xFE" "A\0;\0B\0\n\0" "1\0;\0x\0\n\0" "2\0;\0\xFC\0\n\0", 26), 0,
       QString::fromUtf8("ü")},
      {"UTF-16BE by its mark", QByteArray("\xFE\xFF" "\0A\0;\0B\0\n" "\0" "1\0;\0x\0\n" "\0" "2\0;\0\xFC\0\n", 26), 1252,
       QString::fromUtf8("ü")},
      {"quoted delimiter and line break", QByteArray("A;B\n1;x\n2;\"p;\r\nq\"\n"), 0, QStringLiteral("p;\r\nq")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    IMPORTSOURCE_ReadDelimitedText(c.Bytes, u';', true, c.CodePage, *Table);
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    ASSERT_EQ(Table->GetRecordCount(), 2);
    EXPECT_EQ(Row(0), (QStringList{QStringLiteral("1"), QStringLiteral("x")}));
    EXPECT_EQ(Row(1), (QStringList{QStringLiteral("2"), c.Expected}));
  }
}

// A byte sequence the encoding cannot read is never read as a stand-in character: the read
// is refused naming every row and column that holds one, however the bytes are parted.
TEST_F(ImportSources, BytesTheEncodingCannotReadAreRefusedWithTheirRowAndColumn) {
  QByteArray many("A;B\n");
  for (int r = 0; r < 25; ++r) many += "x;a\x81\n";
  const struct {
    const char* Name;
    QByteArray Bytes;
    qint32 CodePage;
    QStringList Reasons;
  } cases[] = {
      {"an undefined byte of 1252", QByteArray("A;B\n1;x\n2;a\x81z\n"), 1252,
       {QStringLiteral("no Windows-1252 text"), QStringLiteral("Row 3 of the file, column 2: the byte 0x81")}},
      {"Windows-1252 read as the UTF-8 named", QByteArray("WELL;LEVEL\nM\xFChle;12\n"), ImportSourceCodePageUTF8,
       {QStringLiteral("no UTF-8 text"), QStringLiteral("Row 2 of the file, column 1: the byte 0xFC")}},
      {"bad UTF-8 after the mark", QByteArray("\xEF\xBB\xBF" "A;B\n\xC3;\xE2\x82x\x80\n\xF0\x9F\x98"), 0,
       {QStringLiteral("Row 2 of the file, column 1: the byte 0xC3"),
        QStringLiteral("Row 2 of the file, column 2: the bytes 0xE2 0x82 0x80"),
        QStringLiteral("Row 3 of the file, column 1: the bytes 0xF0 0x9F 0x98")}},
      {"a cut sequence at the end, UTF-8 named", QByteArray("A;B\n1;\xC3\xA4\xC3\n"), ImportSourceCodePageUTF8,
       {QStringLiteral("Row 2 of the file, column 2: the byte 0xC3")}},
      // UTF-8 characters beside a byte that is no UTF-8: UTF-8 with a fault, not the code page.
      {"a stray byte beside UTF-8, the default code page", QByteArray("A;B\n1;\xC3\xBC\n2;x\xC3\n"), 0,
       {QStringLiteral("no UTF-8 text"), QStringLiteral("Row 3 of the file, column 2: the byte 0xC3")}},
      {"a stray byte before UTF-8, 1252 named", QByteArray("A;B\n1;\xB5x\n2;\xE2\x82\xAC\n"), 1252,
       {QStringLiteral("no UTF-8 text"), QStringLiteral("Row 2 of the file, column 2: the byte 0xB5")}},
      {"many rows", many, 0,
       {QStringLiteral("Row 21 of the file, column 2"), QStringLiteral("and 5 more values of other rows")}},
  };
  const auto refusal = [](const std::function<void()>& ARead) {
    try {
      ARead();
    } catch (const EVardokError& e) {
      return e.Message();
    }
    return QString();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString whole = refusal([&] { IMPORTSOURCE_ReadDelimitedText(c.Bytes, u';', true, c.CodePage, *Table); });
    for (const QString& reason : c.Reasons) EXPECT_TRUE(whole.contains(reason)) << whole.toStdString();
    EXPECT_FALSE(whole.contains(QStringLiteral("Row 22 of the file"))) << whole.toStdString();
    for (const qsizetype part : {1, 2, 3, 64})
      EXPECT_EQ(refusal([&] {
                  TImportDelimitedSource(std::make_unique<TImportDelimitedReader>(c.Bytes, u';', c.CodePage, part), true);
                }),
                whole)
          << "parts of " << part;
  }
}

TEST_F(ImportSources, DelimitedTextWithoutHeaderAndRereadReplacesTheTable) {
  IMPORTSOURCE_ReadDelimitedText(QByteArray("a,b,c\r\nd,e,f\r\n"), u',', true, 0, *Table);
  IMPORTSOURCE_ReadDelimitedText(QByteArray("1,2\n3\n"), u',', false, 0, *Table);
  EXPECT_EQ(Names(), (QStringList{QStringLiteral("Col 1"), QStringLiteral("Col 2")}));
  ASSERT_EQ(Table->GetRecordCount(), 2);
  EXPECT_EQ(Row(0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
  EXPECT_EQ(Row(1), (QStringList{QStringLiteral("3"), QString()}));
}

TEST_F(ImportSources, UnreadableSourcesRaise) {
  EXPECT_THROW(IMPORTSOURCE_ReadDelimitedText(QByteArray("a"), u';', true, 4711, *Table), EVardokError);
  const QString missing = Dir.filePath(QStringLiteral("missing.csv"));
  try {
    IMPORTSOURCE_ReadDelimitedFile(missing, u';', true, 0, *Table);
    FAIL() << "no error";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(missing)) << e.what();
  }
  EXPECT_THROW(IMPORTSOURCE_ReadDBaseFile(Dir.filePath(QStringLiteral("missing.dbf")), *Table), EVardokError);
  QFile junk(Dir.filePath(QStringLiteral("junk.dbf")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a dBASE file at all");
  junk.close();
  EXPECT_THROW(IMPORTSOURCE_ReadDBaseFile(junk.fileName(), *Table), EVardokError);
}

TEST_F(ImportSources, DelimitedFileIsReadLikeItsBytes) {
  QFile file(Dir.filePath(QStringLiteral("levels.csv")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("WELL;LEVEL\r\nM\xFC" "hle;12,5\r\n");
  file.close();
  IMPORTSOURCE_ReadDelimitedFile(file.fileName(), u';', true, 0, *Table);
  ASSERT_EQ(Table->GetRecordCount(), 1);
  EXPECT_EQ(Row(0), (QStringList{QString::fromUtf8("Mühle"), QStringLiteral("12,5")}));
}

// A table as text: its column names, then each row's values (a value of each column).
QStringList TableText(const TVClass_Table& ATable) {
  QStringList names, lines;
  for (qint32 f = 0; f < ATable.FieldDefs()->Count(); ++f) names << ATable.FieldDefs()->FieldDef(f)->Field_Name();
  lines << names.join(u'|');
  for (qint32 r = 0; r < ATable.GetRecordCount(); ++r) {
    QStringList values;
    for (qint32 f = 0; f < ATable.FieldDefs()->Count(); ++f) values << ATable.GetRecord(r)->GetValue(f);
    lines << values.join(u'|');
  }
  return lines;
}

// The batched read gives the columns and rows of the whole read, which gives those of the
// table model's reader over the decoded text, however the bytes are parted and the rows
// batched: parts cut sequences of the code page, CR LF pairs, quoted fields over lines, runs
// of blanks of a blank delimiter and a stray quote.
TEST_F(ImportSources, BatchedDelimitedTextReadsAsTheWholeText) {
  struct TCase {
    const char* Name;
    QByteArray Bytes;
    QChar Delimiter;
    qint32 CodePage;
  };
  const TCase cases[] = {
      {"every line end", QByteArray("A;B\r\n1;x\n2;y\r3;z\r\n\r\n;\r\n4;w"), u';', 0},
      {"UTF-8 by its mark", QByteArray("\xEF\xBB\xBF" "A;B\n1;\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\n"), u';', 1252},
      {"1252", QByteArray("A;B\n1;\xE4\x80\n2;\xFC\xB0\xB5\n"), u';', 1252},
      {"UTF-8 named", QByteArray("A;B\n1;\xC3\xA4\n"), u';', ImportSourceCodePageUTF8},
      {"UTF-16LE by its mark", QByteArray("\xFF\xFE" "A\0;\0B\0\n\0" "1\0;\0\xE4\0\n\0", 18), u';', 0},
      {"a second mark", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "A;B\n1;2\n"), u';', 0},
      // A mark inside the text is a character, whichever part it begins.
      {"marks inside", QByteArray("\xEF\xBB\xBF" "A;B\n1;\xEF\xBB\xBF\n\xEF\xBB\xBF\xEF\xBB\xBF" "2;3\n"), u';', 0},
      {"marks inside, UTF-8 named", QByteArray("A;\xEF\xBB\xBF" "B\n\xEF\xBB\xBF;1\n"), u';', ImportSourceCodePageUTF8},
      {"UTF-16", QByteArray("A\0;\0B\0\n\0" "1\0;\0\xE4\0\n\0", 16), u';', 1200},
      {"UTF-16 marks", QByteArray("\xFF\xFE" "A\0\n\0\xFF\xFE" "1\0\n\0", 12), u';', 1200},
      {"quoted fields over lines", QByteArray("A;B\n\"p;\r\nq\";\"say \"\"hi\"\"\"\r\n\"r\"  ;s\n"), u';', 0},
      {"a stray quote", QByteArray("A;B\n1;\"open\n2;3\n4;5\n"), u';', 0},
      {"a quote closed lines later", QByteArray("A;B\n1;\"open\n2\";3\n4;5\n"), u';', 0},
      {"a quote followed by text", QByteArray("A;B\n\"a\"b;c\n6;7"), u';', 0},
      {"runs of blanks", QByteArray("A  B   C\n1    2     3\n  4 \"5  6\"      7   \n     \n8"), u' ', 0},
      {"more fields than the header", QByteArray("A\n1;2;3\n;\n"), u';', 0},
      {"one record", QByteArray("A;B"), u';', 0},
      {"empty", QByteArray(), u';', 0},
  };
  for (const TCase& c : cases)
    for (const bool header : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.Name << (header ? ", with header" : ""));
      auto expected = TVClass_Table::CreateRoot();
      expected->ReadFromASCII(QStringList{IMPORTSOURCE_DecodeText(c.Bytes, c.CodePage)}, c.Delimiter, header);
      const QStringList want = TableText(*expected);
      IMPORTSOURCE_ReadDelimitedText(c.Bytes, c.Delimiter, header, c.CodePage, *Table);
      EXPECT_EQ(TableText(*Table), want);
      for (const qsizetype part : {1, 2, 3, 5, 64})
        for (const qint32 batch : {1, 2, 5}) {
          SCOPED_TRACE(testing::Message() << "parts of " << part << ", batches of " << batch);
          TImportDelimitedSource source(std::make_unique<TImportDelimitedReader>(c.Bytes, c.Delimiter, c.CodePage, part),
                                        header);
          EXPECT_EQ(source.RowCount(), expected->GetRecordCount());
          qint32 withValues = 0;
          for (qint32 r = 0; r < expected->GetRecordCount(); ++r)
            if (!expected->GetRecord(r)->IsEmpty()) ++withValues;
          EXPECT_EQ(source.RowsWithValues(), withValues);
          // Read twice: after a rewind the batches start again from the first row.
          for (qint32 pass = 0; pass < 2; ++pass) {
            QStringList got{TableText(source.Table()).first()};
            TImportBatch range;
            qint32 next = 0;
            while (source.NextBatch(batch, range)) {
              EXPECT_EQ(range.First, next);
              EXPECT_LE(range.End - range.Begin, batch);
              next += range.End - range.Begin;
              got += TableText(source.Table()).mid(1 + range.Begin, range.End - range.Begin);
            }
            EXPECT_EQ(got, want);
            source.Rewind();
          }
        }
    }
}

TEST_F(ImportSources, ABatchedFileReadsAsTheWholeFile) {
  QFile file(Dir.filePath(QStringLiteral("levels.csv")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  QByteArray bytes = "WELL;LEVEL\r\n";
  for (qint32 i = 0; i < 3000; ++i) bytes += "M\xFChle " + QByteArray::number(i) + ";\"" + QByteArray::number(i) + ",5\"\r\n";
  file.write(bytes);
  file.close();
  IMPORTSOURCE_ReadDelimitedFile(file.fileName(), u';', true, 0, *Table);
  const QStringList want = TableText(*Table);
  ASSERT_EQ(want.size(), 3001);
  TImportDelimitedSource source(std::make_unique<TImportDelimitedReader>(file.fileName(), u';', 0, 1000), true);
  QStringList got{TableText(source.Table()).first()};
  TImportBatch range;
  while (source.NextBatch(700, range)) got += TableText(source.Table()).mid(1);
  EXPECT_EQ(got, want);
  EXPECT_THROW(TImportDelimitedReader(Dir.filePath(QStringLiteral("missing.csv")), u';', 0), EVardokError);
}

// Dates and times in their ISO 8601 forms whatever the program shows them as.
TEST_F(ImportSources, WorksheetCellsGiveTheirTextsWithDatesInISOForm) {
  struct TCase {
    const char* Name;
    TSheetCell Cell;
    QString Expected;
  };
  const TCase cases[] = {
      {"date cell", {nullptr, Day(2021, 3, 5), "dd/mm/yyyy"}, QStringLiteral("2021-03-05")},
      {"date cell with a time", {nullptr, Day(2021, 3, 5) + 0.5, "dd/mm/yyyy hh:mm"}, QStringLiteral("2021-03-05T12:00:00")},
      {"time cell", {nullptr, 0.75, "hh:mm"}, QStringLiteral("18:00:00")},
      {"text that looks like a date", {"5.3.21"}, QStringLiteral("5.3.21")},
      {"text with blanks around it", {" n.d. "}, QStringLiteral(" n.d. ")},
      {"general number", {nullptr, 5.25}, QStringLiteral("5.25")},
      {"whole number", {nullptr, 7}, QStringLiteral("7")},
      {"format showing every digit", {nullptr, 5.3, "0.00"}, QStringLiteral("5.30")},
      {"format showing fewer digits", {nullptr, 0.0046, "0.00"}, QStringLiteral("0.0046")},
      {"boolean", {nullptr, 1, nullptr, true}, QStringLiteral("TRUE")},
  };
  std::vector<TSheetCell> header, values;
  QStringList names, expected;
  for (const TCase& c : cases) {
    header.push_back({c.Name});
    values.push_back(c.Cell);
    names << QString::fromUtf8(c.Name);
    expected << c.Expected;
  }
  // A column whose heading is empty is named like the text reader names it.
  header.push_back({""});
  values.push_back({"no heading"});
  names << QStringLiteral("Col %1").arg(names.size() + 1);
  expected << QStringLiteral("no heading");
  const QString file = Dir.filePath(QStringLiteral("cells.xlsx"));
  WriteWorkbook(file, {{"Readings", {header, values}}});
  IMPORTSOURCE_ReadWorkbookFile(file, QStringLiteral("readings"), true, *Table);
  EXPECT_EQ(Names(), names);
  ASSERT_EQ(Table->GetRecordCount(), 1);
  const QStringList row = Row(0);
  for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) EXPECT_EQ(row.value(i), expected.value(i)) << cases[i].Name;
  EXPECT_EQ(row.last(), expected.last());
  // Every column is a text column, as from delimited text.
  for (qint32 f = 0; f < Table->FieldDefs()->Count(); ++f)
    EXPECT_EQ(Table->FieldDefs()->FieldDef(f)->GetFieldTypeType(), vardft_Text) << f;
}

TEST_F(ImportSources, AWorksheetOfTextsReadsLikeTheSameDelimitedText) {
  const QString file = Dir.filePath(QStringLiteral("texts.xlsx"));
  // A gap in the second row and a row left empty between the two rows of data.
  WriteWorkbook(file, {{"Readings", {{{"WELL"}, {"DATE"}, {"VALUE"}}, {{"Well A"}, {""}, {"<0,5"}}, {},
                                      {{"Well B"}, {"2021-03-05"}, {"x"}}}},
                       {"Other", {{{"ID"}}, {{"second sheet"}}}}});
  auto text = TVClass_Table::CreateRoot();
  for (const bool header : {true, false}) {
    SCOPED_TRACE(header ? "with header" : "without header");
    IMPORTSOURCE_ReadDelimitedText(QByteArray("WELL;DATE;VALUE\r\nWell A;;<0,5\r\n;;\r\nWell B;2021-03-05;x\r\n"), u';',
                                   header, 0, *text);
    IMPORTSOURCE_ReadWorkbookFile(file, QString(), header, *Table);
    QStringList textNames;
    for (qint32 f = 0; f < text->FieldDefs()->Count(); ++f) textNames << text->FieldDefs()->FieldDef(f)->Field_Name();
    EXPECT_EQ(Names(), textNames);
    ASSERT_EQ(Table->GetRecordCount(), text->GetRecordCount());
    for (qint32 r = 0; r < Table->GetRecordCount(); ++r)
      for (qint32 f = 0; f < Table->FieldDefs()->Count(); ++f)
        EXPECT_EQ(Table->GetRecord(r)->GetValue(f), text->GetRecord(r)->GetValue(f)) << r << ' ' << f;
  }
  // A sheet by its name; a name no sheet has is an error, not another sheet's data.
  IMPORTSOURCE_ReadWorkbookFile(file, QStringLiteral("Other"), true, *Table);
  EXPECT_EQ(Names(), QStringList{QStringLiteral("ID")});
  ASSERT_EQ(Table->GetRecordCount(), 1);
  EXPECT_EQ(Row(0), QStringList{QStringLiteral("second sheet")});
  EXPECT_THROW(IMPORTSOURCE_ReadWorkbookFile(file, QStringLiteral("Missing"), true, *Table), EVardokError);
  EXPECT_THROW(IMPORTSOURCE_ReadWorkbookFile(Dir.filePath(QStringLiteral("missing.xlsx")), QString(), true, *Table),
               EVardokError);
  QFile junk(Dir.filePath(QStringLiteral("junk.xlsx")));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a workbook");
  junk.close();
  EXPECT_THROW(IMPORTSOURCE_ReadWorkbookFile(junk.fileName(), QString(), true, *Table), EVardokError);
}

// A dBASE file written by OGR with a code page mark of Windows-1252.
void WriteDBase(const QString& AFileName) {
  GDALAllRegister();
  GDALDriverH driver = GDALGetDriverByName("ESRI Shapefile");
  ASSERT_NE(driver, nullptr);
  GDALDatasetH ds = GDALCreate(driver, QFile::encodeName(AFileName).constData(), 0, 0, 0, GDT_Unknown, nullptr);
  ASSERT_NE(ds, nullptr);
  const char* options[] = {"ENCODING=CP1252", nullptr};
  OGRLayerH layer = GDALDatasetCreateLayer(ds, "levels", nullptr, wkbNone, const_cast<char**>(options));
  ASSERT_NE(layer, nullptr);
  const auto field = [&](const char* name, OGRFieldType type, int width) {
    OGRFieldDefnH fd = OGR_Fld_Create(name, type);
    if (width) OGR_Fld_SetWidth(fd, width);
    if (type == OFTReal) OGR_Fld_SetPrecision(fd, 3);
    OGR_L_CreateField(layer, fd, 1);
    OGR_Fld_Destroy(fd);
  };
  field("WELL", OFTString, 30);
  field("NUM", OFTInteger, 6);
  field("LEVEL", OFTReal, 12);
  field("SMPDATE", OFTDate, 0);
  OGRFeatureDefnH defn = OGR_L_GetLayerDefn(layer);
  const auto row = [&](const char* well, int num, double level, int y, int m, int d, bool withLevel) {
    OGRFeatureH f = OGR_F_Create(defn);
    OGR_F_SetFieldString(f, 0, well);
    OGR_F_SetFieldInteger(f, 1, num);
    if (withLevel) OGR_F_SetFieldDouble(f, 2, level);
    OGR_F_SetFieldDateTimeEx(f, 3, y, m, d, 0, 0, 0, 0);
    EXPECT_EQ(OGR_L_CreateFeature(layer, f), OGRERR_NONE);
    OGR_F_Destroy(f);
  };
  row("M\xC3\xBChle", 7, 12.25, 2024, 3, 5, true);
  row("Brunnen 2", 8, 0, 2023, 12, 31, false);
  GDALClose(ds);
}

TEST_F(ImportSources, DBaseFieldsKeepTheirKindsAndTexts) {
  const QString file = Dir.filePath(QStringLiteral("levels.dbf"));
  WriteDBase(file);
  ASSERT_TRUE(QFile::exists(file));
  IMPORTSOURCE_ReadDBaseFile(file, *Table);
  EXPECT_EQ(Names(), (QStringList{QStringLiteral("WELL"), QStringLiteral("NUM"), QStringLiteral("LEVEL"),
                                  QStringLiteral("SMPDATE")}));
  const TVClass_FieldDefs* defs = Table->FieldDefs();
  EXPECT_EQ(defs->FieldDef(0)->GetFieldTypeType(), vardft_Text);
  EXPECT_EQ(defs->FieldDef(0)->Field_Len(), 30);
  EXPECT_EQ(defs->FieldDef(1)->GetFieldTypeType(), vardft_Int);
  EXPECT_EQ(defs->FieldDef(2)->GetFieldTypeType(), vardft_Double);
  EXPECT_EQ(defs->FieldDef(3)->GetFieldTypeType(), vardft_Date);
  ASSERT_EQ(Table->GetRecordCount(), 2);
  EXPECT_EQ(Row(0), (QStringList{QString::fromUtf8("Mühle"), QStringLiteral("7"), QStringLiteral("12.25"),
                                 QStringLiteral("05.03.2024")}));
  // The level of the second row was never set: it has no value.
  EXPECT_EQ(Row(1), (QStringList{QStringLiteral("Brunnen 2"), QStringLiteral("8"), QString(),
                                 QStringLiteral("31.12.2023")}));
  // The raw file holds the text in Windows-1252, not UTF-8.
  QFile raw(file);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  EXPECT_TRUE(raw.readAll().contains("M\xFChle"));
}

}  // namespace
