// The name index of the field definition list answers a lookup with one hash probe
// while nothing it was built from has changed. These cases change the lists in the
// ways that leave no trace in the list's own operations (definitions handed from
// one list to another, names changed below the definition, changes in other
// lists) and compare every answer with a plain scan of the names.

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "core/messages.h"
#include "core/text_primitives.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/message_tables.h"
#include "framework/persistent/tv_property.h"
#include "framework/persistent/vardok_stream.h"
#include "model/tables/field_defs.h"

namespace {

// The first field whose name equals the text under the name rule.
qint32 ScanIndex(const TVClass_FieldDefs& AList, const QString& AName) {
  for (qint32 i = 0; i < AList.Count(); ++i)
    if (StrSameTextAscii(AList.GetFieldName(i), AName)) return i;
  return -1;
}

class FieldNameIndex : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
    LoadMessageTables();
  }

  static std::unique_ptr<TVClass_FieldDefs> Make(std::initializer_list<const char*> ANames) {
    auto list = TVClass_FieldDefs::CreateRoot();
    for (const char* n : ANames) list->AddField(QString::fromUtf8(n), QStringLiteral("C"), 10, 0);
    return list;
  }

  // Every name of the list, in both letter cases, and a few that are missing.
  static void ExpectAgreesWithScan(const TVClass_FieldDefs& AList, const char* AWhen) {
    QStringList names{QStringLiteral("MISSING"), QString(), QStringLiteral("F")};
    for (qint32 i = 0; i < AList.Count(); ++i)
      names << AList.GetFieldName(i) << AList.GetFieldName(i).toLower();
    for (const QString& n : names)
      ASSERT_EQ(AList.FindFieldIndex(n), ScanIndex(AList, n)) << AWhen << ": " << n.toStdString();
  }

  static TV_PropertyString* NameProperty(TVClass_FieldDef* ADef) {
    return static_cast<TV_PropertyString*>(ADef->GetObject(TVClass_FieldDef::pidField_Name));
  }
};

}  // namespace

TEST_F(FieldNameIndex, DefinitionsHandedBetweenLists) {
  auto first = Make({"A", "B", "X"});
  auto second = Make({"X", "Y"});
  ASSERT_EQ(first->FindFieldIndex(QStringLiteral("x")), 2);
  ASSERT_EQ(second->FindFieldIndex(QStringLiteral("x")), 0);

  // Taken out of one list and put in front of the other: no name is written and
  // the definition keeps its parent link to the list it came from.
  TV_Object* x = second->At(0);
  second->AtDelete(0);
  first->AtInsert(0, x);
  EXPECT_EQ(first->FindFieldIndex(QStringLiteral("X")), 0);
  EXPECT_EQ(second->FindFieldIndex(QStringLiteral("X")), -1);
  EXPECT_EQ(second->FindFieldIndex(QStringLiteral("y")), 0);

  // And renamed there through the list it no longer belongs to.
  static_cast<TVClass_FieldDef*>(x)->SetField_Name(QStringLiteral("Z"));
  EXPECT_EQ(first->FindFieldIndex(QStringLiteral("X")), 3);
  EXPECT_EQ(first->FindFieldIndex(QStringLiteral("z")), 0);

  // All of one list's definitions moved behind the other's.
  second->MoveStructureTo(first.get());
  EXPECT_EQ(second->Count(), 0);
  EXPECT_EQ(second->FindFieldIndex(QStringLiteral("Y")), -1);
  EXPECT_EQ(first->FindFieldIndex(QStringLiteral("Y")), 4);
  ASSERT_NO_FATAL_FAILURE(ExpectAgreesWithScan(*first, "after the move"));
}

TEST_F(FieldNameIndex, NamesChangedBelowTheDefinition) {
  auto list = Make({"A", "B", "C", "B"});
  ASSERT_EQ(list->FindFieldIndex(QStringLiteral("B")), 1);
  TVClass_FieldDef* b = list->FieldDef(1);

  // The name item given another ident: the definition has no name item any more.
  NameProperty(b)->SetIdent(40);
  EXPECT_EQ(list->FindFieldIndex(QStringLiteral("B")), 3);
  ASSERT_NO_FATAL_FAILURE(ExpectAgreesWithScan(*list, "name item renumbered"));
  static_cast<TV_Object*>(b->At(0))->SetIdent(TVClass_FieldDef::pidField_Name);
  EXPECT_EQ(list->FindFieldIndex(QStringLiteral("B")), 1);

  // The name item no longer first among the definition's items; later renames
  // through the item itself are still seen.
  b->Exchange(0, 1);
  ASSERT_NO_FATAL_FAILURE(ExpectAgreesWithScan(*list, "name item second"));
  NameProperty(b)->SetValue(QStringLiteral("D"));
  EXPECT_EQ(list->FindFieldIndex(QStringLiteral("d")), 1);
  EXPECT_EQ(list->FindFieldIndex(QStringLiteral("B")), 3);
  b->Exchange(0, 1);

  // The definition rebuilt from another one: loaded from a stream, assigned.
  auto source = Make({"C"});
  TVardokStream stream;
  source->FieldDef(0)->SaveVardokClassToStream(stream);
  stream.SetPosition(0);
  list->FieldDef(3)->LoadVardokClassFromStream(stream);
  EXPECT_EQ(list->FindFieldIndex(QStringLiteral("B")), -1);
  EXPECT_EQ(list->FindFieldIndex(QStringLiteral("C")), 2);
  list->FieldDef(0)->AssignClass(source->FieldDef(0));
  EXPECT_EQ(list->FindFieldIndex(QStringLiteral("C")), 0);
  EXPECT_EQ(list->FindFieldIndex(QStringLiteral("A")), -1);
}

TEST_F(FieldNameIndex, ReorderedByTheFramework) {
  auto list = Make({"D", "b", "A", "C", "a"});
  ASSERT_NO_FATAL_FAILURE(ExpectAgreesWithScan(*list, "built"));
  list->SortUpByValue(TVClass_FieldDef::pidField_Name, true);
  ASSERT_NO_FATAL_FAILURE(ExpectAgreesWithScan(*list, "sorted"));
  list->MoveItem(0, 4);
  ASSERT_NO_FATAL_FAILURE(ExpectAgreesWithScan(*list, "moved"));
  TIntegerList move;
  move.Add(3);
  move.Add(4);
  qint32 moved = 0;
  ASSERT_TRUE(list->ExchangeList(0, move, moved));
  ASSERT_NO_FATAL_FAILURE(ExpectAgreesWithScan(*list, "group moved"));
  list->SortDownByValue(TVClass_FieldDef::pidField_Name, false);
  ASSERT_NO_FATAL_FAILURE(ExpectAgreesWithScan(*list, "sorted down"));
}

TEST_F(FieldNameIndex, RandomChangesOfTwoLists) {
  // Short names from a small set, so that equal names and the first-match rule
  // come up all the time; every change is followed by the full comparison.
  std::mt19937 random(4711);
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const auto name = [&] { return QString(QChar(u'A' + pick(6))); };
  std::unique_ptr<TVClass_FieldDefs> lists[2] = {Make({"A", "B", "C"}), Make({"C", "D"})};
  for (int step = 0; step < 1000; ++step) {
    TVClass_FieldDefs& list = *lists[pick(2)];
    TVClass_FieldDefs& other = &list == lists[0].get() ? *lists[1] : *lists[0];
    const qint32 n = list.Count();
    switch (n == 0 ? 0 : pick(9)) {
      case 0: list.AddField(name(), QStringLiteral("C"), 10, 0); break;
      case 1: list.FieldDef(pick(n))->SetField_Name(name()); break;
      case 2: NameProperty(list.FieldDef(pick(n)))->SetValue(name().toLower()); break;
      case 3: list.FieldDef(pick(n))->SetPropertyValue(1, TVardokVariant(name())); break;
      case 4: list.Exchange(pick(n), pick(n)); break;
      case 5: list.MoveItem(pick(n), pick(n)); break;
      case 6:
        if (n > 1) list.AtFree(pick(n));
        break;
      case 7: {
        // Handed to the other list at a random place.
        const qint32 i = pick(n);
        TV_Object* def = list.At(i);
        list.AtDelete(i);
        other.AtInsert(pick(other.Count() + 1), def);
        break;
      }
      default:
        list.InsertClassToCollection(pick(n + 1), TVClass_FieldDef::StaticClass());
        break;
    }
    for (const auto& l : lists) ASSERT_NO_FATAL_FAILURE(ExpectAgreesWithScan(*l, "random step"));
  }
}

TEST_F(FieldNameIndex, LookupsFromSeveralThreads) {
  auto list = TVClass_FieldDefs::CreateRoot();
  for (int i = 0; i < 200; ++i)
    list->AddField(QStringLiteral("F%1").arg(i), QStringLiteral("C"), 10, 0);
  // Changed after a lookup, so that the threads race to check the index again.
  ASSERT_EQ(list->FindFieldIndex(QStringLiteral("F7")), 7);
  list->FieldDef(7)->SetField_Name(QStringLiteral("G7"));
  std::vector<std::thread> threads;
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      for (int k = 0; k < 5000; ++k) {
        const int i = (k * 37 + t) % 200;
        const QString n = i == 7 ? QStringLiteral("G7") : QStringLiteral("f%1").arg(i);
        if (list->FindFieldIndex(n) != i || list->FindFieldIndex(QStringLiteral("F7")) != -1)
          ++wrong[t];
      }
    });
  for (auto& th : threads) th.join();
  for (int t = 0; t < 8; ++t) EXPECT_EQ(wrong[t], 0) << t;
}
