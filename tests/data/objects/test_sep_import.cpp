// SEP1 layer texts read into a stored object: header values at the filter's columns
// with their defaults, the fixed diameter, filter-pipe and filling lines, layer texts
// over several records, samples, and the result codes.

#include <gtest/gtest.h>

#include <memory>

#include "data/objects/vardok_object.h"
#include "framework/persistent/legacy/legacy_exchange.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "sep_fixture.h"

// Lays out a SEP1 text column by column, lets a stored object read it through a filter, and
// compares the general data, tables and result code with fixed expectations. The text helpers
// build on one another: a key and record number start the line, further values are laid over it at
// given columns, and the finished list goes to IMPORT_ReadSEP1. The expected values depend on
// exact columns and line positions, so a change to the text usually needs a matching change in the
// assertions. The second test gives the reader a shortened text or reduced definitions to reach
// the non-zero result codes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using sep_test::SepDefinitions;
using sep_test::SepFilter;

namespace {

// The key has ten characters and the number three, so rest starts at column 14.
QString Line(const char* number, const QString& rest) { return QStringLiteral("3512HY0042") + number + rest; }

// Columns count from 1. The line is padded to column - 1, text overwrites as many characters as it
// has, and whatever lies behind it stays. For At(30, "  12.50", ...) on record 002, the 21
// characters present grow to 29 and the value fills columns 30 to 36.
QString At(qint32 column, const QString& text, QString line = QString()) {
  line = line.leftJustified(column - 1, u' ');
  return line.left(column - 1) + text + line.mid(column - 1 + text.size());
}

QStringList SepText() {
  QStringList a;
  a << QStringLiteral("Test borehole comment");
  a << Line("001", QStringLiteral("B 42").leftJustified(67, u' '));
  a << At(30, QStringLiteral("  12.50"), Line("002", QStringLiteral("01022003")));
  a << Line("003", QStringLiteral("   55.25"));
  for (int i = 5; i <= 13; ++i) a << Line(QString::number(i - 1).rightJustified(3, u'0').toLatin1().constData(), {});
  a << At(62, QStringLiteral("  300"), Line("013", {}));
  // The calls work from the inside out, laying 2.0 at column 52, 10.0 at 57, 125 at 62 and PVC at
  // 66. The fields touch without a separator, so the leading blanks in the values are part of
  // their width.
  a << At(66, QStringLiteral("PVC"), At(62, QStringLiteral(" 125"), At(57, QStringLiteral(" 10.0"),
                                                                       At(52, QStringLiteral("  2.0"), Line("014", {})))));
  a << At(32, QStringLiteral("Stahl"), At(27, QStringLiteral(" 125"), At(21, QStringLiteral(" 12.0"),
                                                                          At(15, QStringLiteral(" 10.0"), Line("015", {})))));
  a << Line("016", {});
  // Two depth pairs, 0.0 to 1.0 and 1.0 to 9.5. The record names no material; the codes ts and fik
  // expected below follow from which pair it is.
  a << At(30, QStringLiteral("  9.5"), At(25, QStringLiteral("  1.0"), At(20, QStringLiteral("  1.0"),
                                                                          At(15, QStringLiteral("  0.0"), Line("017", {})))));
  // Slashes separate the parts and the dollar sign ends the layer. The quoted word goes to L13 and
  // gelb to L7. In the last part a semicolon separates two samples.
  a << Line("100", QStringLiteral("2.5/mS,fs/gr/k/x/'humos', gelb/1.0-2.0(KP=3),P1(a),b(c:d),e;4,5$"));
  a << Line("050", QStringLiteral("ignored: number below 100"));
  // Too few characters for a key and a record number, so it must not disturb the layers around it.
  a << QStringLiteral("short");
  // Records 101 to 103 join to 5.0/S/br//z/$, which gives S, br, an empty L5 and z.
  a << Line("101", QStringLiteral("5.0/S/"));
  a << Line("102", QStringLiteral("br//"));
  a << Line("103", QStringLiteral("z/$"));
  a << Line("104", QStringLiteral("9.0/U"));  // never ended: dropped
  return a;
}

// The caller keeps ownership of defs. Project AB12CD and number 17 give the prefix AB12CD0017 of
// the sample INVIDs.
std::unique_ptr<TVClass_VardokObject> NewObject(const TVClass_ObjectTypeDefinitions* defs) {
  auto o = TVClass_VardokObject::Empty_Create();
  o->RUNTIME_Initialisation(QStringLiteral("AB12CD"), 17, defs, QStringLiteral("SEP"));
  return o;
}

// Returns the values in the order of the names, so one comparison covers a whole row. The record
// at index must exist.
QStringList Row(const TVClass_Table* t, qint32 index, std::initializer_list<const char*> fields) {
  QStringList out;
  for (const char* f : fields) out << t->GetRecord(index)->GetValue(QString::fromLatin1(f));
  return out;
}

TEST(SepImport, HeaderFixedLinesLayersAndSamples) {
  auto defs = SepDefinitions(true);
  auto o = NewObject(defs.get());
  auto filter = SepFilter();
  ASSERT_EQ(o->IMPORT_ReadSEP1(SepText(), filter.get()), 0);

  EXPECT_EQ(o->GENDATA_GetFieldContent(QStringLiteral("KOMMENTAR")), QStringLiteral("Test borehole comment"));
  EXPECT_EQ(o->GENDATA_GetFieldContent(QStringLiteral("TK25")), QStringLiteral("3512"));
  // The last four characters of the key are kept as text, with their leading zeros.
  EXPECT_EQ(o->GENDATA_GetFieldContent(QStringLiteral("ARNUM")), QStringLiteral("0042"));
  EXPECT_EQ(o->GENDATA_GetLongName(), QStringLiteral("B 42"));
  EXPECT_EQ(o->GENDATA_GetFieldContent(QStringLiteral("BOHRDAT")), QStringLiteral("01.02.2003"));
  EXPECT_EQ(o->GENDATA_GetFieldContent(QStringLiteral("ENDTEUFE")), QStringLiteral("12.50"));

  const TVClass_Table* diameter = o->TABLES_FindTableByType(4);
  ASSERT_NE(diameter, nullptr);
  // 300 comes from column 62 of record 013, while 55.25 stands in the text only in record 003.
  EXPECT_EQ(Row(diameter, 0, {"BLBEG", "BLEND", "BLWIDE"}), QStringList({"0.00", "55.25", "300"}));
  const TVClass_Table* pipes = o->TABLES_FindTableByType(6);
  ASSERT_NE(pipes, nullptr);
  ASSERT_EQ(pipes->GetRecordCount(), 2);
  EXPECT_EQ(Row(pipes, 0, {"TOURID", "ELCODE", "ELTYP", "ELMAT", "ELBEG", "ELEND", "ELWIDE"}),
            QStringList({"1", "fir", "Filterrohr", "PVC", "2.00", "10.00", "125"}));
  EXPECT_EQ(Row(pipes, 1, {"TOURID", "ELMAT", "ELBEG", "ELEND"}), QStringList({"2", "Stahl", "10.00", "12.00"}));
  const TVClass_Table* filters = o->TABLES_FindTableByType(8);
  ASSERT_NE(filters, nullptr);
  ASSERT_EQ(filters->GetRecordCount(), 2);
  // A type 8 row carries the INVID of the type 6 row at the same index, which ties the two tables
  // together.
  EXPECT_EQ(filters->GetRecord(1)->GetValue(QStringLiteral("INVID")), pipes->GetRecord(1)->GetValue(QStringLiteral("INVID")));
  EXPECT_FALSE(filters->GetRecord(0)->GetValue(QStringLiteral("INVID")).isEmpty());
  const TVClass_Table* fillings = o->TABLES_FindTableByType(5);
  ASSERT_NE(fillings, nullptr);
  ASSERT_EQ(fillings->GetRecordCount(), 2);
  EXPECT_EQ(Row(fillings, 0, {"VFCODE", "VFTYP", "VFBEG", "VFEND"}), QStringList({"ts", "Wassersperre", "0.00", "1.00"}));
  EXPECT_EQ(Row(fillings, 1, {"VFCODE", "VFTYP", "VFBEG", "VFEND"}),
            QStringList({"fik", QStringLiteral("Kiesschüttung"), "1.00", "9.50"}));

  const TVClass_Table* layers = o->TABLES_FindTable(QStringLiteral("SEPLAY"));
  ASSERT_NE(layers, nullptr);
  // The record numbered 050, the short line and the layer without a dollar sign leave no row.
  ASSERT_EQ(layers->GetRecordCount(), 2);
  EXPECT_EQ(Row(layers, 0, {"DEPTH", "L3", "L4", "L5", "L6", "L7", "L13"}),
            QStringList({"2.5", "mS,fs", "gr", "k", "x", "gelb", "'humos'"}));
  EXPECT_EQ(Row(layers, 1, {"DEPTH", "L3", "L4", "L5", "L6"}), QStringList({"5.0", "S", "br", "", "z"}));

  const TVClass_Table* samples = o->TABLES_FindTableByType(9);
  ASSERT_NE(samples, nullptr);
  ASSERT_EQ(samples->GetRecordCount(), 2);
  EXPECT_EQ(Row(samples, 0, {"INVID", "INVZBEG", "INVZEND", "INVNAME", "F6", "F7", "F8", "F9", "F10", "F11"}),
            QStringList({"AB12CD0017PRB001", "1.00", "2.00", "KP", "a", "P1", "b", "c", "d", "e"}));
  // "4,5" is split at the comma: one depth, which is top and bottom.
  EXPECT_EQ(Row(samples, 1, {"INVID", "INVZBEG", "INVZEND", "F7"}), QStringList({"AB12CD0017PRB002", "4.00", "4.00", "5"}));
}

TEST(SepImport, ResultCodes) {
  auto filter = SepFilter();
  {
    // The text ends before line 18: the header read so far stays, no layers.
    auto defs = SepDefinitions(true);
    auto o = NewObject(defs.get());
    QStringList a = SepText().mid(0, 2);
    a[1] = QStringLiteral("3512HY");  // ARNUM lies beyond the end: its default "0" counts
    EXPECT_EQ(o->IMPORT_ReadSEP1(a, filter.get()), 2);
    EXPECT_EQ(o->GENDATA_GetFieldContent(QStringLiteral("TK25")), QStringLiteral("3512"));
    EXPECT_EQ(o->GENDATA_GetFieldContent(QStringLiteral("ARNUM")), QStringLiteral("0"));
    EXPECT_EQ(o->GENDATA_GetLongName(), QString());
    // -1 means that the table does not exist, unlike 0 for an existing table without rows.
    EXPECT_EQ(o->TABLES_GetRecordCount(QStringLiteral("SEPLAY")), -1);
  }
  {
    // No SEP layer structure: the header stays.
    auto defs = SepDefinitions(false);
    auto o = NewObject(defs.get());
    EXPECT_EQ(o->IMPORT_ReadSEP1(SepText(), filter.get()), 3);
    EXPECT_EQ(o->GENDATA_GetFieldContent(QStringLiteral("TK25")), QStringLiteral("3512"));
  }
  {
    // An object type without general data reads nothing.
    object_test::InitRegistry();
    auto defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    // The type gets this layer structure alone, so there is no general-data table to take the
    // header.
    object_test::AddStructure(defs.get(), "ONLYLAY", "LOCDEPTH", 2, 0, "SEP");
    object_test::AddType(defs.get(), "SEP", {"ONLYLAY"});
    auto o = NewObject(defs.get());
    EXPECT_EQ(o->IMPORT_ReadSEP1(SepText(), filter.get()), 1);
  }
}

}  // namespace
