#include <gtest/gtest.h>

#include "../dictionaries/dictionary_fixture.h"
#include "framework/persistent/class_registry.h"
#include "model/tables/dictionary_mem_table.h"
#include "model/tables/memory_table.h"

namespace {

TEST(DictionaryMemTable, OneRowPerCodeWithItsDefaultText) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  auto dic = MakeDictionary(QStringLiteral("SOIL"), {{"S", "Sand"}, {"G", "Gravel"}, {"U", "Silt"}});
  TVardokMemTable t;
  GetDictionaryAsTable(*dic, t, QStringLiteral("CODE"), QStringLiteral("TEXT"));
  ASSERT_EQ(t.FieldCount(), 2);
  EXPECT_EQ(t.FieldDefs()[1].Name, QStringLiteral("TEXT"));
  EXPECT_EQ(t.FieldDefs()[0].DataType, ftWideString);
  EXPECT_EQ(t.FieldDefs()[0].Size, 255);
  QStringList rows;
  for (t.First(); !t.Eof(); t.Next()) rows.append(t.Value(0).toString() + u'=' + t.Value(1).toString());
  // The codes' own (sorted) collection order.
  EXPECT_EQ(rows, (QStringList{QStringLiteral("G=Gravel"), QStringLiteral("S=Sand"), QStringLiteral("U=Silt")}));

  // A second call replaces the table.
  GetDictionaryAsTable(*MakeDictionary(QStringLiteral("X"), {}), t, QStringLiteral("A"), QStringLiteral("B"));
  EXPECT_EQ(t.RecordCount(), 0);
  EXPECT_EQ(t.FieldIndex(QStringLiteral("CODE")), -1);
}

}  // namespace
