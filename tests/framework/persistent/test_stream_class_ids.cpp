/*
 * Pins the class id table to known figures: row counts and id ranges per registration table,
 * strict id order, unique names, and lookups by id and by name that lead to the same row. The
 * tests read the constant table and keep no state, so their order does not matter. Adding or
 * removing a row means changing the totals in the first two tests as well as the figures of its
 * registration table.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <map>

#include "framework/persistent/class_id_table.h"

namespace {

TEST(ClassIdTable, CountsPerRegistrationTable) {
  const auto rows = VardokClassIdTable();
  ASSERT_EQ(rows.size(), 1329u);
  // The start values are the opposite ends of the id range, so the first row of a table replaces
  // both.
  struct Range {
    int count = 0;
    int lowest = 65535;
    int highest = 0;
  };
  std::map<int, Range> tables;
  for (const TVardokClassIdRow& r : rows) {
    Range& t = tables[r.table];
    ++t.count;
    t.lowest = std::min<int>(t.lowest, r.id);
    t.highest = std::max<int>(t.highest, r.id);
  }
  struct Expected {
    int table, count, lowest, highest;
  };
  // The counts add up to the total above: 1 + 258 + 951 + 88 + 31 = 1329.
  const Expected expected[] = {
      {0, 1, 1, 1}, {1, 258, 139, 1690}, {2, 951, 100, 1709}, {3, 88, 682, 1722}, {4, 31, 1212, 1714}};
  // Checked before the loop, because indexing the map with a missing table would insert an empty
  // entry.
  ASSERT_EQ(tables.size(), 5u);
  for (const Expected& e : expected) {
    EXPECT_EQ(tables[e.table].count, e.count) << "table " << e.table;
    EXPECT_EQ(tables[e.table].lowest, e.lowest) << "table " << e.table;
    EXPECT_EQ(tables[e.table].highest, e.highest) << "table " << e.table;
  }
}

TEST(ClassIdTable, IdsAndNamesUniqueInIdOrder) {
  QSet<QByteArray> names;
  // Starting at 0 with a strict comparison rules out the id 0, duplicates and rows out of order in
  // one pass.
  int previous = 0;
  for (const TVardokClassIdRow& r : VardokClassIdTable()) {
    EXPECT_GT(r.id, previous) << r.name;
    previous = r.id;
    const QByteArray name(r.name);
    EXPECT_TRUE(name.startsWith("TV")) << r.name;
    names.insert(name);
  }
  // The set swallows duplicates, so the full count means that no name occurs twice.
  EXPECT_EQ(names.size(), 1329);
}

TEST(ClassIdTable, Lookups) {
  struct Case {
    quint16 id;
    const char* name;
    quint8 table;
  };
  const Case cases[] = {
      {1, "TV_Vardok", 0},
      {107, "TVClass_Font", 2},
      {440, "TVClass_StringResourceEntry", 1},
      {441, "TVClass_StringResources", 1},
      {578, "TVClass_MeasurementDataType", 1},
      {810, "TVClass_HaldenO_Foundation", 2},
      {818, "TVClass_ObjectType", 1},
      {930, "TVClass_DictionaryRegistration", 1},
      {951, "TVClass_ObjectTypeDefinitions", 1},
      {1044, "TVCLASS_VardokOpenDocumentText", 2},
      {1106, "TVOMDB_Databases", 1},
      {1226, "TVClass_VardokService", 4},
      {1230, "TVClass_HTTP_RequestWorker", 4},
      {1722, "TVClass_VORE_LayerVardokDatapool", 3},
  };
  for (const Case& c : cases) {
    const TVardokClassIdRow* byId = FindClassIdRowById(c.id);
    ASSERT_NE(byId, nullptr) << c.id;
    EXPECT_STREQ(byId->name, c.name);
    EXPECT_EQ(byId->table, c.table) << c.name;
    // Compares addresses: both lookups must end at the same row, whether the name comes as UTF-16
    // or as Latin-1.
    EXPECT_EQ(FindClassIdRowByName(QString::fromLatin1(c.name)), byId) << c.name;
    EXPECT_EQ(FindClassIdRowByName(QLatin1String(c.name)), byId) << c.name;
  }
  // 1723 is one above the highest id, 2 and 99 bound the gap before 100, and 159 is a gap inside
  // the range.
  for (quint16 missing : {0, 2, 99, 159, 1723, 65535}) EXPECT_EQ(FindClassIdRowById(missing), nullptr);
  EXPECT_EQ(FindClassIdRowByName(u"tvclass_font"), nullptr) << "names match exactly";
  EXPECT_EQ(FindClassIdRowByName(u"TVClass_HaldenO_Action"), nullptr)
      << "former names are the registry's business, not the table's";
  EXPECT_EQ(FindClassIdRowByName(u""), nullptr);
}

}  // namespace
