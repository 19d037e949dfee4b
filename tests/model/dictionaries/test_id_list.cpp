// The stored id list: its operations, and its stored forms (binary object stream
// and class XML) holding one unsigned 32-bit item per id.

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "model/dictionaries/id_list.h"
#include "model/framework/class_registry.h"
#include "model/framework/vardok_stream.h"

namespace {

class IDListTest : public ::testing::Test {
 protected:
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
  EXPECT_TRUE(list->AddNotExistingID(12));
  EXPECT_FALSE(list->AddNotExistingID(-3));
  ASSERT_EQ(list->Count(), 4);
  EXPECT_EQ(list->GetID(0), 7);
  EXPECT_EQ(list->GetID(1), -3);
  EXPECT_EQ(list->GetID(2), 7);
  EXPECT_EQ(list->GetID(3), 12);
  EXPECT_TRUE(list->HasID(-3));
  EXPECT_FALSE(list->HasID(8));

  EXPECT_THROW(list->GetID(4), std::out_of_range);
  EXPECT_THROW(list->GetID(-1), std::out_of_range);
}

TEST_F(IDListTest, StoredFormsReadBackWhatTheyWrite) {
  auto list = TVClass_IDList::CreateRoot();
  for (qint32 id : {5, 0, -1, std::numeric_limits<qint32>::min(), 42}) list->AddID(id);

  auto expectSame = [&](TVClass_IDList& loaded) {
    ASSERT_EQ(loaded.Count(), list->Count());
    for (qint32 i = 0; i < list->Count(); ++i) EXPECT_EQ(loaded.GetID(i), list->GetID(i)) << i;
    EXPECT_TRUE(loaded.Compare_ClassIdenticalWith(list.get()));
  };

  TVardokStream stream;
  list->SaveVardokClassToStream(stream);
  auto fromStream = TVClass_IDList::CreateRoot();
  fromStream->AddID(99);  // replaced by the load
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
