// The sorted text index of the measurement import: case-sensitive binary search, the
// neighbours of a found text, and the order kept through a save and load.

#include <gtest/gtest.h>

#include "exchange/import/string_search_ids.h"
#include "framework/persistent/class_registry.h"

namespace {

TEST(StringSearchIDs, FindsTextsAndTheirNeighbours) {
  InitVardokClassRegistry();
  RegisterAllVardokClassTables();
  auto index = TVClass_StringSearchIDs::CreateRoot();
  const char* texts[] = {"P2 20240306 10:00", "P1 20240305 10:00", "p1 20240305 10:00", "P1 20240301 00:00"};
  for (qint32 i = 0; i < 4; ++i) index->AddStringID(QString::fromLatin1(texts[i]), i);
  index->Sort();
  struct TCase {
    const char* Text;
    qint32 Id, Prev, Next;
  };
  // Sorted: "P1 20240301", "P1 20240305", "P2 ...", "p1 ..." (upper case first).
  const TCase cases[] = {
      {"P1 20240301 00:00", 3, -1, 1},
      {"P1 20240305 10:00", 1, 3, 0},
      {"p1 20240305 10:00", 2, 0, -1},
      {"P1 20240305 10:01", -1, -1, -1},
      {"", -1, -1, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(index->FindStringID(QString::fromLatin1(c.Text)), c.Id);
    EXPECT_EQ(index->FindPrevID(QString::fromLatin1(c.Text)), c.Prev);
    EXPECT_EQ(index->FindNextID(QString::fromLatin1(c.Text)), c.Next);
  }
  // A loaded index is sorted again.
  auto unsorted = TVClass_StringSearchIDs::CreateRoot();
  for (qint32 i = 0; i < 4; ++i) unsorted->AddStringID(QString::fromLatin1(texts[i]), i);
  auto loaded = TVClass_StringSearchIDs::CreateRoot();
  loaded->LoadFromClassXMLString(unsorted->SaveToClassXMLString());
  EXPECT_EQ(loaded->FindStringID(QString::fromLatin1(texts[3])), 3);
  EXPECT_EQ(loaded->FindNextID(QString::fromLatin1(texts[3])), 1);
}

}  // namespace
