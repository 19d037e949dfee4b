// A stored object written as a SEP text: the key, the comment and header lines at the
// filter's columns, dates and numbers in their fixed forms, and the layer texts cut
// into numbered records with their samples.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/vardok_error.h"
#include "data/objects/vardok_object.h"
#include "framework/persistent/legacy/legacy_exchange.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "sep_fixture.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class SepExport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    // The system filter of type "SEP": four leading entries the export skips, then
    // the long name, the drilling date, the end depth and the elevation.
    QList<TSEP1FieldSpec> fields = {{1, 1, 0, 0, 8}, {2, 1, 4, 0, 4}, {2, 5, 2, 0, 5}, {2, 7, 4, 0, 6},
                                    {2, 14, 16, 0, 3}, {3, 14, 8, 0, 7}, {3, 30, 7, 2, 10}, {4, 14, 8, 2, 9}};
    QFile f(QDir(Dir.path()).filePath(QStringLiteral("IMEXFLTR.SYS")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WriteSEP1FilterList({{QStringLiteral("SEP"), fields}}));
    f.close();
    LoadSystemSEP1Filters(Dir.path());
    Defs = sep_test::SepDefinitions(true);
    Object = TVClass_VardokObject::Empty_Create();
    Object->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 17, Defs.get(), QStringLiteral("SEP"));
    auto set = [&](const char* name, const char* value) {
      Object->GENDATA_SetFieldContent(QString::fromLatin1(name), QString::fromLatin1(value), true, false);
    };
    set("KOMMENTAR", "comment");
    set("TK25", "3512");
    set("ARFACH", "HYD");  // not two characters: "HY"
    set("ARNUM", "42");
    set("LONGNAME", "B 42");
    set("BOHRDAT", "01.02.2003");
    set("ENDTEUFE", "12.5");
    set("ZCOORDB", "");
  }
  void TearDown() override { FreeSystemSEP1Filters(); }

  TVClass_Record* Layer(const char* depth, const QString& text) {
    TVClass_Table* t = Object->TABLES_TableNeeded(QStringLiteral("SEPLAY"));
    TVClass_Record* r = t->AppendObjectRecord();
    r->SetValue(QStringLiteral("DEPTH"), QString::fromLatin1(depth));
    r->SetValue(QStringLiteral("L3"), text);
    return r;
  }

  QTemporaryDir Dir;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VardokObject> Object;
};

TEST_F(SepExport, HeaderLinesAtTheFilterColumns) {
  QStringList lines;
  ASSERT_EQ(Object->EXPORT_WriteSEPToStrings(lines), 0);
  ASSERT_GE(lines.size(), 4);
  EXPECT_EQ(lines[0], QStringLiteral("comment"));
  const QString key = QStringLiteral("3512HY0042");
  EXPECT_EQ(lines[1].left(13), key + QStringLiteral("001"));
  EXPECT_EQ(lines[1].size(), 80);
  EXPECT_EQ(lines[1].mid(13, 16), QStringLiteral("B 42").leftJustified(16, u' '));
  EXPECT_EQ(lines[1].at(30), u'U');  // column 31 of the second line
  // Day, month and year without separators; the end depth with two decimals in 7 columns.
  EXPECT_EQ(lines[2].mid(13, 8), QStringLiteral("01022003"));
  EXPECT_EQ(lines[2].mid(29, 7), QStringLiteral("  12.50"));
  // An empty number is written as blanks.
  EXPECT_EQ(lines[3].mid(13, 8), QString(8, u' '));
  EXPECT_EQ(lines.size(), 4);  // no layers
}

TEST_F(SepExport, LayerTextsAreCutIntoNumberedRecordsWithTheirSamples) {
  Layer("2.0", QStringLiteral("S"));
  TVClass_Record* longLayer = Layer("5.0", QString());
  QStringList texts;
  Object->LAYERS_CreateFullTextSEPExport(QStringLiteral("SEPLAY"), texts);
  ASSERT_EQ(texts.size(), 2);
  // Pad the second layer's text to 130 characters.
  longLayer->SetValue(QStringLiteral("L3"), QString(130 - texts[1].size(), u'x'));
  texts.clear();
  Object->LAYERS_CreateFullTextSEPExport(QStringLiteral("SEPLAY"), texts);
  ASSERT_EQ(texts[1].size(), 130);
  // A sample in the first layer follows its text as the seventh part.
  TVClass_Table* samples = Object->TABLES_TableNeeded(9);
  TVClass_Record* s = samples->AppendObjectRecord();
  s->SetValue(2, QStringLiteral("AB12CD0017PRB001"));
  s->SetValue(3, QStringLiteral("1"));
  s->SetValue(4, QStringLiteral("1,5"));
  s->SetValue(5, QStringLiteral("KP"));
  s->SetValue(7, QStringLiteral("P1"));
  s->SetValue(9, QStringLiteral("c"));
  s->SetValue(10, QStringLiteral("d"));

  QStringList lines;
  ASSERT_EQ(Object->EXPORT_WriteSEPToStrings(lines), 0);
  ASSERT_EQ(lines.size(), 4 + 1 + 3);
  const QString key = QStringLiteral("3512HY0042");
  QString first = texts[0];
  while (first.endsWith(u'$')) first.chop(1);
  while (first.count(u'/') < 6) first += u'/';
  EXPECT_EQ(lines[4], key + QStringLiteral("100") + (first + QStringLiteral("1.00-1.50(KP),P1(c:d)$")).left(63));
  EXPECT_EQ(lines[5], key + QStringLiteral("101") + texts[1].mid(0, 63));
  EXPECT_EQ(lines[6], key + QStringLiteral("102") + texts[1].mid(63, 63));
  EXPECT_EQ(lines[7], key + QStringLiteral("103") + texts[1].mid(126));
  EXPECT_EQ(lines[7].size(), 13 + 4);
}

TEST_F(SepExport, ResultCodesAndRecordNumbersBeyond999) {
  QStringList lines;
  FreeSystemSEP1Filters();
  EXPECT_EQ(Object->EXPORT_WriteSEPToStrings(lines), 2);
  EXPECT_TRUE(lines.isEmpty());
  LoadSystemSEP1Filters(Dir.path());

  // 500 layers of two records each need numbers beyond 999: refused, not written.
  for (int i = 1; i <= 500; ++i) Layer(QByteArray::number(i).constData(), QString(100, u'y'));
  EXPECT_THROW(Object->EXPORT_WriteSEPToStrings(lines), EVardokError);
}

TEST_F(SepExport, AnArchiveNumberOfMoreThanFourDigitsIsRefused) {
  Object->GENDATA_SetFieldContent(QStringLiteral("ARNUM"), QStringLiteral("12345"), true, false);
  QStringList lines;
  try {
    Object->EXPORT_WriteSEPToStrings(lines);
    ADD_FAILURE() << "written with a five-digit archive number";
  } catch (const EVardokError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("12345"))) << e.what();
  }
  EXPECT_TRUE(lines.isEmpty());
  // Four digits still fill the key exactly.
  Object->GENDATA_SetFieldContent(QStringLiteral("ARNUM"), QStringLiteral("1234"), true, false);
  ASSERT_EQ(Object->EXPORT_WriteSEPToStrings(lines), 0);
  EXPECT_EQ(lines[1].left(13), QStringLiteral("3512HY1234001"));
}

}  // namespace
