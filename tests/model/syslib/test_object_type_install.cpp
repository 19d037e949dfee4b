// Adding, copying, removing and installing object types, over the default library.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "../objecttypes/objecttypes_fixture.h"
#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "model/objecttypes/object_types.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/string_list.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/input_mask_registration.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/object_type_definitions_file.h"
#include "model/objecttypes/object_type_install.h"
#include "model/objecttypes/structure_access.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_structure.h"

namespace ots = objecttype_structures;

namespace {

// Gives each test its own configuration, whose system library folder lies below FDir, and a
// default library built in memory. Nothing is written to that folder here; a test that needs the
// library on disk calls WriteDefaultSystemLibrary itself.
class ObjectTypeInstall : public ObjectTypesTest {
 protected:
  void SetUp() override {
    ObjectTypesTest::SetUp();
    CreateVardokConfig(FDir.path());
    VardokConfig->ConfigSystem()->SetSyslibFolder(Syslib());
    FLibrary = BuildDefaultSystemLibrary();
  }
  void TearDown() override {
    // Teardown runs against the order of creation: the registrations go before the configuration,
    // and the base fixture comes last.
    FreeVardokInputMaskRegistration();
    FreeVardokDictionaryRegistration();
    FreeVardokConfig();
    ObjectTypesTest::TearDown();
  }
  // The trailing slash is part of the value, since the tests append bare file names to it.
  QString Syslib() const { return FDir.path() + QStringLiteral("/SYSLIB/"); }
  const TVClass_ObjectTypeDefinitions& Source() const { return *FLibrary.ObjectTypeDefinitions; }
  // Returns the descriptors in collection order and keeps duplicates, so that the tests can check
  // the place of a structure as well as how often it occurs.
  static QStringList Structures(const TVClass_ObjectTypeDefinitions& ADefs) {
    QStringList names;
    for (qint32 i = 0; i < ADefs.CoreStructureCount(); ++i) names << ots::Descriptor(ADefs.CoreStructureAt(i));
    return names;
  }

  TDefaultSystemLibrary FLibrary;
};

TEST_F(ObjectTypeInstall, AddingCopiesTheTypeAndKeepsOrReplacesStructures) {
  auto defs = TVClass_ObjectTypeDefinitions::CreateRoot();
  // An own structure of that descriptor (of a kind that is not checked).
  ots::SetKind(defs->AddCoreTableStructure(QStringLiteral("BORELAY")), 40);
  // The lower-case name must still find BORE. The empty BORELAY added above stays in first place,
  // and the library's structure of that descriptor is not added beside it.
  AddObjectType(*defs, Source(), QStringLiteral("bore"), false, true);
  ASSERT_NE(defs->FindObjectType(QStringLiteral("BORE")), nullptr);
  EXPECT_EQ(Structures(*defs).first(), QStringLiteral("BORELAY")) << "kept without the update flag";
  EXPECT_EQ(Structures(*defs).count(QStringLiteral("BORELAY")), 1);
  // No fields means that this is still the test's own structure; the library's BORELAY has more
  // than three, as the update case below shows.
  EXPECT_EQ(ots::FieldDefs(defs->FindDefinitionsCoreStructure(QStringLiteral("BORELAY")))->Count(), 0);

  // A type already present changes nothing, even with the update flag.
  const QStringList before = Structures(*defs);
  // A replaced BORELAY would leave the first place and move behind the other structures, so
  // comparing the order of the descriptors is enough to notice it.
  AddObjectType(*defs, Source(), QStringLiteral("BORE"), true, false);
  EXPECT_EQ(Structures(*defs), before);

  // With the update flag a fresh copy goes to the end.
  auto updated = TVClass_ObjectTypeDefinitions::CreateRoot();
  ots::SetKind(updated->AddCoreTableStructure(QStringLiteral("BORELAY")), 2);
  AddObjectType(*updated, Source(), QStringLiteral("BORE"), true, false);
  EXPECT_EQ(Structures(*updated).last(), QStringLiteral("BORESNDD"));
  // One BORELAY together with its filled field list shows that the old structure was removed and
  // not merely joined by the new one.
  EXPECT_EQ(Structures(*updated).count(QStringLiteral("BORELAY")), 1);
  EXPECT_GT(ots::FieldDefs(updated->FindDefinitionsCoreStructure(QStringLiteral("BORELAY")))->Count(), 3);

  // AddObjectTypeDef copies every structure, also a second one of a descriptor.
  auto twice = TVClass_ObjectTypeDefinitions::CreateRoot();
  twice->AddCoreTableStructure(QStringLiteral("BOREHEAD"));
  // One BOREHEAD added by hand plus the one from the library gives two; a lookup for an existing
  // descriptor would have left one.
  AddObjectTypeDef(*twice, Source(), QStringLiteral("BORE"));
  EXPECT_EQ(Structures(*twice).count(QStringLiteral("BOREHEAD")), 2);
}

// A copy of a type with everything taken over is the source again: each item with the
// source's contents, its place in its collection and its run-time parts.
TEST_F(ObjectTypeInstall, ACopiedTypeIsItsSourceAgain) {
  TVClass_ObjectTypeDefinitions& source = *FLibrary.ObjectTypeDefinitions;
  // With an empty library the loop below would pass without checking anything.
  ASSERT_GT(source.ObjectTypeCount(), 0);
  for (qint32 t = 0; t < source.ObjectTypeCount(); ++t) {
    TVClass_ObjectType* type = source.ObjectTypeAt(t);
    SCOPED_TRACE(type->Descriptor().toStdString());
    auto defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    defs->AddObjectType(QStringLiteral("OWN"));  // the copy goes behind an item already there
    // The comparison below covers contents. Parent, Ident and SortID belong to the new place and
    // must not come from the source: OWN has the first place, so the copy gets SortID 2.
    TVClass_ObjectType* copy = defs->AddObjectType(&source, type->Descriptor(), false, false, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Compare_ClassIdenticalWith(type));
    EXPECT_EQ(copy->ParentVardok, defs->ObjectTypes());
    EXPECT_EQ(copy->Ident(), 0);
    EXPECT_EQ(copy->SortID, 2);
    EXPECT_EQ(defs->FindObjectType(type->Descriptor()), copy);
    EXPECT_NE(copy->InputMasksRef, nullptr);
    const std::vector<TV_Vardok*> from = source.ObjectTypeCoreStructures(type->Descriptor());
    const std::vector<TV_Vardok*> to = defs->ObjectTypeCoreStructures(type->Descriptor());
    // The two lists are compared pair by pair, so a difference in length has to end the test
    // before the loop indexes into the second one.
    ASSERT_EQ(to.size(), from.size());
    for (size_t i = 0; i < from.size(); ++i) {
      auto* f = static_cast<TVClass_TableStructure*>(from[i]);
      auto* c = static_cast<TVClass_TableStructure*>(to[i]);
      SCOPED_TRACE(ots::Descriptor(f).toStdString());
      EXPECT_NE(c, f);
      EXPECT_TRUE(c->Compare_ClassIdenticalWith(f));
      EXPECT_EQ(c->ParentVardok, defs->JSONExportCoreStructures());
      // The field list must hang below the copied structure; a parent taken over from the source
      // would tie the copy to the library.
      EXPECT_EQ(c->FieldDefs()->ParentVardok, c);
      EXPECT_EQ(c->Ident(), 0);
      // OWN brought no structures with it, so the copies start at the front: index 0 has SortID 1.
      EXPECT_EQ(c->SortID, qint32(i) + 1);
      EXPECT_EQ(c->PhysicalIndexFieldPRJ_ID, f->PhysicalIndexFieldPRJ_ID);
      EXPECT_NE(c->InputMasksRef, nullptr);
    }
  }
}

TEST_F(ObjectTypeInstall, DeletingFromOtherDefinitionsLeavesTheSystemLibraryAlone) {
  auto defs = TVClass_ObjectTypeDefinitions::CreateRoot();
  AddObjectType(*defs, Source(), QStringLiteral("BORE"), false, false);
  bool removed = false;
  // The collection's hook does the deletion itself and reports it through the flag, which starts
  // as false. The type's structures go with it.
  defs->ObjectTypes()->BeforeDeleteCollectionItem(defs->FindObjectType(QStringLiteral("BORE")), removed);
  EXPECT_TRUE(removed);
  EXPECT_EQ(defs->ObjectTypeCount(), 0);
  EXPECT_EQ(defs->CoreStructureCount(), 0);
  // This test never writes the library, so the file could only come from the deletion saving its
  // definitions there.
  EXPECT_FALSE(QFileInfo::exists(Syslib() + QStringLiteral("LTPDEF.SYS")));
}

TEST_F(ObjectTypeInstall, AnUnsafeDescriptorIsNotInstalled) {
  auto source = TVClass_ObjectTypeDefinitions::CreateRoot();
  source->AddObjectType(QStringLiteral("../X"));
  auto defs = TVClass_ObjectTypeDefinitions::CreateRoot();
  // Both ways of copying are tried on the same definitions, so the count of 0 at the end covers
  // the two of them.
  AddObjectType(*defs, *source, QStringLiteral("../X"), true, false);
  AddObjectTypeDef(*defs, *source, QStringLiteral("../X"));
  EXPECT_EQ(defs->ObjectTypeCount(), 0);
}

TEST_F(ObjectTypeInstall, RemovingTakesWhatOnlyTheTypeUsedAndDeletesOnlyItsFiles) {
  WriteDefaultSystemLibrary(Syslib());
  CreateVardokDictionaryRegistration(Syslib());
  CreateVardokInputMaskRegistration(Syslib());
  // A mask of another object type and a file outside the library stay.
  VardokInputMaskRegistration->AddToMaskLists(QStringLiteral("OTHER"), QStringLiteral("KEEP"));
  // Empty files suffice here, because only their existence is checked afterwards.
  QFile keep(Syslib() + QStringLiteral("KEEP.GBM"));
  ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
  keep.close();
  // It has the same name as a dictionary of the library, so a deletion that looked in the wrong
  // folder would take it.
  QFile outside(FDir.path() + QStringLiteral("/SOIL.GSD"));
  ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
  outside.close();

  auto defs = LoadObjectTypeDefinitionsFile(Syslib());
  // OTHER lists no structures. It is the remaining type against which the use of BORE's structures
  // is judged, and it keeps its mask list.
  auto* other = defs->AddObjectType(QStringLiteral("OTHER"));
  (void)other;
  DeleteObjectTypeFromConfiguration(*defs, QStringLiteral("BORE"), true);
  EXPECT_EQ(defs->FindObjectType(QStringLiteral("BORE")), nullptr);
  EXPECT_EQ(defs->CoreStructureCount(), 0) << "structures no remaining type lists";
  for (const char* gone : {"SOIL.GSD", "COLOR.GSD", "BOREGEN.GBM", "BORELAYM.GBM"})
    EXPECT_FALSE(QFileInfo::exists(Syslib() + QLatin1String(gone))) << gone;
  EXPECT_TRUE(QFileInfo::exists(Syslib() + QStringLiteral("KEEP.GBM")));
  EXPECT_TRUE(QFileInfo::exists(outside.fileName()));
  // The registrations in memory have to follow the files: with SOIL.GSD gone, the item SOIL must
  // be gone too.
  EXPECT_EQ(VardokDictionaryRegistration->GetRegistrationItemByDescriptor(QStringLiteral("SOIL")), nullptr);
  EXPECT_EQ(VardokInputMaskRegistration->GetRegistrationItemByDescriptor(QStringLiteral("BOREGEN")), nullptr);
  EXPECT_EQ(VardokInputMaskRegistration->FindMaskList(QStringLiteral("BORE")), nullptr);
  EXPECT_NE(VardokInputMaskRegistration->FindMaskList(QStringLiteral("OTHER")), nullptr);
  // The saved definitions no longer hold the type.
  EXPECT_EQ(LoadObjectTypeDefinitionsFile(Syslib())->FindObjectType(QStringLiteral("BORE")), nullptr);
}

TEST_F(ObjectTypeInstall, PackagesAreFoundBelowTheSourceFolders) {
  auto tree = TVClass_VardokTree::CreateRoot();
  TObjectTypeEntries entries;
  const QString packages = FDir.path() + QStringLiteral("/packages");
  QDir().mkpath(packages);
  // The folder exists but is empty, which must give neither entries nor a node.
  BuildObjectTypesTV(Source(), packages, tree.get(), entries, QString(), 0);
  EXPECT_EQ(entries.Count(), 0);
  EXPECT_EQ(tree->Items()->Count(), 0) << "no package, no root node";

  // The package lies two folders down, which makes the tree root, base, bore and then the type.
  WriteDefaultSystemLibrary(packages + QStringLiteral("/base/bore"));
  WriteDefaultSystemLibrary(Syslib());
  // Source folders are separated by semicolons. The selection has blanks, lower case and a
  // trailing comma, and must still tick BORE.
  BuildObjectTypesTV(Source(), packages + u';' + Syslib(), tree.get(), entries, QStringLiteral(" bore ,"),
                     otsb_Selection);
  ASSERT_EQ(entries.Count(), 1) << "the system library is left out";
  TObjectTypeEntry* e = entries.FindEntry(QStringLiteral("bore"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->LTPName, QStringLiteral("Borehole"));
  EXPECT_TRUE(e->Checked);
  EXPECT_TRUE(e->SourceDir.endsWith(QStringLiteral("/base/bore/")));
  // An empty tree becomes a null pointer here, so the next line reports it before the node is
  // used.
  TVClass_VardokTreeNode* root = tree->Items()->Count() ? static_cast<TVClass_VardokTreeNode*>(tree->Items()->CollectionItemClass(0)) : nullptr;
  ASSERT_NE(root, nullptr);
  TVClass_VardokTreeNode* base = root->GetFirstChild();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->Text(), QStringLiteral("base"));
  ASSERT_NE(base->GetFirstChild(), nullptr);
  ASSERT_NE(base->GetFirstChild()->GetFirstChild(), nullptr);
  EXPECT_EQ(base->GetFirstChild()->GetFirstChild()->Text(), QStringLiteral("Borehole [BORE]"));
  // The node's state goes with the entry's Checked value.
  EXPECT_EQ(base->GetFirstChild()->GetFirstChild()->StateIndex, 1);

  // Without a tree only the entries are filled. otsb_WithSyslib admits the folder that was left
  // out above, and otsb_Disabled shows in the entry's Enabled value.
  BuildObjectTypesTV(Source(), Syslib(), nullptr, entries, QString(), otsb_WithSyslib | otsb_Disabled);
  ASSERT_EQ(entries.Count(), 1);
  EXPECT_FALSE(entries.At(0)->Enabled);
}

}  // namespace
