// The stored id list: its operations, and its stored forms (binary object stream
// and class XML) holding one unsigned 32-bit item per id.

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "core/collections.h"
#include "model/dictionaries/id_list.h"
#include "framework/persistent/class_registry.h"
#include "framework/persistent/vardok_stream.h"

namespace {

class IDListTest : public ::testing::Test {
 protected:
  // gtest runs this once, before the first test of the suite, so the registry is set up and the
  // class tables are registered, in that order, before any CreateRoot call.
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
  }
};

TEST_F(IDListTest, AddsKeepListOrderAndNotExistingIDsComeOnce) {
  auto list = TVClass_IDList::CreateRoot();
  EXPECT_EQ(list->ClassType()->ClassID, 207);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_FALSE(list->HasID(0));

  list->AddID(7);
  list->AddID(-3);
  list->AddID(7);  // plain adds keep duplicates
  // The result tells whether the id was added: 12 is new and lands at position 3, while -3 is
  // already there and the count stays at 4.
  EXPECT_TRUE(list->AddNotExistingID(12));
  EXPECT_FALSE(list->AddNotExistingID(-3));
  ASSERT_EQ(list->Count(), 4);
  EXPECT_EQ(list->GetID(0), 7);
  EXPECT_EQ(list->GetID(1), -3);
  EXPECT_EQ(list->GetID(2), 7);
  EXPECT_EQ(list->GetID(3), 12);
  EXPECT_TRUE(list->HasID(-3));
  EXPECT_FALSE(list->HasID(8));

  // With four ids the valid positions are 0 to 3. One past the end and a negative position both
  // throw, so no id value has to stand for "missing".
  EXPECT_THROW(list->GetID(4), std::out_of_range);
  EXPECT_THROW(list->GetID(-1), std::out_of_range);
}

TEST_F(IDListTest, StoredFormsReadBackWhatTheyWrite) {
  auto list = TVClass_IDList::CreateRoot();
  // The negative ids matter because the stored items are unsigned: -1 is written as 4294967295 and
  // has to come back as -1.
  for (qint32 id : {5, 0, -1, std::numeric_limits<qint32>::min(), 42}) list->AddID(id);

  // The count is asserted first because GetID throws past the end. A failed ASSERT leaves only
  // this lambda, so the other stored form is still checked.
  auto expectSame = [&](TVClass_IDList& loaded) {
    ASSERT_EQ(loaded.Count(), list->Count());
    for (qint32 i = 0; i < list->Count(); ++i) EXPECT_EQ(loaded.GetID(i), list->GetID(i)) << i;
    EXPECT_TRUE(loaded.Compare_ClassIdenticalWith(list.get()));
  };

  TVardokStream stream;
  list->SaveVardokClassToStream(stream);
  auto fromStream = TVClass_IDList::CreateRoot();
  fromStream->AddID(99);  // replaced by the load
  // Loading reads from the current position, which has to go back to the start after the save.
  stream.SetPosition(0);
  fromStream->LoadVardokClassFromStream(stream);
  {
    SCOPED_TRACE("binary");
    expectSame(*fromStream);
  }

  auto fromXML = TVClass_IDList::CreateRoot();
  fromXML->LoadFromClassXMLString(list->SaveToClassXMLString());
  {
    SCOPED_TRACE("class XML");
    expectSame(*fromXML);
  }
}

}  // namespace

namespace {

class IDListTexts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitVardokClassRegistry();
    RegisterAllVardokClassTables();
  }
};

TEST_F(IDListTexts, SeparatedTextsAndListsOfIds) {
  auto list = TVClass_IDList::CreateRoot();
  EXPECT_EQ(list->GetSeparatedIDs(u';'), "");
  list->AddIDs({3, 1, 2});
  EXPECT_EQ(list->GetSeparatedIDs(u';'), "3;1;2");
  // The parts are "5", " x", "" and "2". With both flags set, the bad and the empty part are
  // skipped and the ids come out sorted. With both clear, the order is kept and "x" throws after 5
  // was taken.
  list->SetSeparatedIDs(QStringLiteral("5, x,,2"), u',', true, true);
  EXPECT_EQ(list->GetSeparatedIDs(u','), "2,5");
  EXPECT_THROW(list->SetSeparatedIDs(QStringLiteral("5, x,,2"), u',', false, false), std::runtime_error);
  EXPECT_EQ(list->GetSeparatedIDs(u','), "5");  // the ids before the bad part stay

  list->FreeAll();
  list->AddID(2);
  TIntegerList ints;
  for (qint32 v : {1, 1, 2}) ints.Add(v);
  // With false, ids already in the list are left out, and a 1 that was just added counts as
  // present. With true, all three are appended.
  list->AddFromList(ints, false);
  EXPECT_EQ(list->GetSeparatedIDs(u','), "2,1");
  list->AddFromList(ints, true);
  EXPECT_EQ(list->GetSeparatedIDs(u','), "2,1,1,1,2");

  // A position equal to Count() is refused, not appended to. From 2,1,1,1,2 the steps give
  // 9,1,1,1,2, then 9,1,1,2 as DeleteID removes a single match, then 7 goes in front and position
  // -1 appends 8.
  EXPECT_FALSE(list->SetIDValueAt(list->Count(), 9));
  EXPECT_TRUE(list->SetIDValueAt(0, 9));
  EXPECT_TRUE(list->DeleteID(1));
  EXPECT_FALSE(list->DeleteID(42));
  list->AtInsertID(0, 7);
  list->AtInsertID(-1, 8);
  EXPECT_EQ(list->GetSeparatedIDs(u','), "7,9,1,1,2,8");
  EXPECT_EQ(list->IndexOfID(1), 2);

  QStringList lines;
  list->GetIDsToList(lines);
  EXPECT_EQ(lines.size(), 6);
  // The six old ids are replaced, and the text that is no number is skipped without an exception.
  list->SetIDsFromList({QStringLiteral("4"), QStringLiteral("no"), QStringLiteral("-6")});
  EXPECT_EQ(list->GetSeparatedIDs(u','), "4,-6");
}

}  // namespace
