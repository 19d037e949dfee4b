// The small persistent lists: real values by index and through a stored stream, the
// simple code list, and the local options of the registered dictionaries.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <stdexcept>

#include "data/objects/object_fixture.h"
#include "exchange/compare/dictionary_export.h"
#include "exchange/compare/document_import_rules.h"
#include "exchange/compare/object_transfer.h"
#include "exchange/compare/small_lists.h"
#include "framework/persistent/class_id_table.h"
#include "framework/persistent/class_registry.h"
#include "model/objecttypes/dictionary_registration.h"
#include "support/reloaded.h"

// Checks small persistent lists by filling them, sending them through a stored stream and
// comparing what comes back. The local dictionary options are filled from a global registration
// instead, which the test creates and frees itself. The last test ties the classes to the numeric
// ids under which they are stored. PrintTo is there so that GoogleTest prints mismatching texts
// readably.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class SmallLists : public ::testing::Test {
 protected:
  void SetUp() override { object_test::InitRegistry(); }
};

TEST_F(SmallLists, AFloatListKeepsItsValuesByIndexAndThroughAStream) {
  auto list = TVClass_FloatList::CreateRoot();
  // 1e-7 has no exact binary form, so its exact comparison after reloading shows that values are
  // stored in full double precision.
  for (double v : {3.5, -1.25, 1e-7}) list->AddFloatValue(v);
  list->SetFloatValue(1, 42.0);
  EXPECT_EQ(list->GetFloatValue(0), 3.5);
  EXPECT_EQ(list->GetFloatValue(1), 42.0);
  // The two nearest indexes outside the list: one below the first and, with three values held, one
  // past the last.
  for (qint32 bad : {-1, 3}) {
    EXPECT_THROW(list->GetFloatValue(bad), std::out_of_range) << bad;
    EXPECT_THROW(list->SetFloatValue(bad, 1.0), std::out_of_range) << bad;
  }
  auto copy = Reloaded(*list);
  ASSERT_EQ(copy->Count(), 3);
  EXPECT_EQ(copy->GetFloatValue(0), 3.5);
  EXPECT_EQ(copy->GetFloatValue(1), 42.0);
  EXPECT_EQ(copy->GetFloatValue(2), 1e-7);
}

TEST_F(SmallLists, ASimpleCodeListKeepsItsEntries) {
  auto entries = TVClass_DictSimpleEntrys::CreateRoot();
  EXPECT_EQ(entries->GetUserClassName(), QStringLiteral("Entries"));
  auto* e = entries->AddClassToCollection<TVClass_DictSimpleEntry>();
  e->SetCode(QStringLiteral("G"));
  e->SetLong(QStringLiteral("Gravel"));
  e->SetRecode(QStringLiteral("GR"));
  auto copy = Reloaded(*entries);
  ASSERT_EQ(copy->Count(), 1);
  // The cast checks that reading restored the entry as its own class, not just as some collection
  // item.
  const auto* c = dynamic_cast<const TVClass_DictSimpleEntry*>(copy->CollectionItemClass(0));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Code(), QStringLiteral("G"));
  EXPECT_EQ(c->Long(), QStringLiteral("Gravel"));
  EXPECT_EQ(c->Recode(), QStringLiteral("GR"));
}

TEST_F(SmallLists, LocalOptionsAreTakenFromTheRegistrationEachTime) {
  QTemporaryDir dir;
  // The registration is global, so it has to be freed again within this test; the fixture does not
  // do it.
  CreateVardokDictionaryRegistration(dir.path() + u'/');
  for (const char* d : {"SOIL", "COLOR"})
    VardokDictionaryRegistration->AddRegistrationItem(QString::fromLatin1(d), QString::fromLatin1(d),
                                                      QStringLiteral(",;"), 0, 1, QString());
  auto locals = TVClass_DictionaryRegistrationItemLocals::CreateRoot();
  EXPECT_EQ(locals->GetUserClassName(), QStringLiteral("local dictionary options"));
  locals->SetFromGlobalDicReg();
  EXPECT_EQ(locals->Count(), 2);
  // Each call appends one item per registered dictionary and does not replace the earlier ones, so
  // two dictionaries give 2 and then 4.
  locals->SetFromGlobalDicReg();
  EXPECT_EQ(locals->Count(), 4);
  // Freed before the last call, which then has to cope with a registration that is gone and leave
  // the four items alone.
  FreeVardokDictionaryRegistration();
  // Without a registration nothing is added.
  locals->SetFromGlobalDicReg();
  EXPECT_EQ(locals->Count(), 4);
}

// The ids are part of every stored file: each class of the folder answers to its own.
TEST_F(SmallLists, TheClassesAreRegisteredUnderTheirPersistentIds) {
  // Changing an id here to make the test pass would leave existing files pointing to the wrong
  // class; a new class needs an unused id instead.
  const struct {
    TV_VardokClass Class;
    quint16 Id;
  } classes[] = {{TVClass_DictSimpleEntry::StaticClass(), 247},
                 {TVClass_DictSimpleEntrys::StaticClass(), 248},
                 {TVClass_DictionaryExport::StaticClass(), 815},
                 {TVClass_ObjectConvertConfig::StaticClass(), 832},
                 {TVClass_DocImportDepth::StaticClass(), 1257},
                 {TVClass_DocImportDepths::StaticClass(), 1258},
                 {TVClass_DocumentImportRegExStandard::StaticClass(), 1259},
                 {TVClass_DocumentImportRegExStandards::StaticClass(), 1260},
                 {TVClass_VardokObjectTransfer::StaticClass(), 1339},
                 {TVClass_FloatList::StaticClass(), 1358},
                 {TVClass_DictionaryRegistrationItemLocals::StaticClass(), 1432}};
  for (const auto& c : classes) {
    // The id is checked in two places, the class registry and the id table. A class renamed or
    // renumbered in just one of them fails here.
    EXPECT_EQ(GetVardokClass(c.Id), c.Class) << c.Id;
    const TVardokClassIdRow* row = FindClassIdRowById(c.Id);
    ASSERT_NE(row, nullptr) << c.Id;
    EXPECT_EQ(QString::fromLatin1(row->name), c.Class->Name()) << c.Id;
  }
}

}  // namespace
