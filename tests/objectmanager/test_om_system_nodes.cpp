// The tree root and its system branch over a program-data folder: what each node lists
// and which methods it offers with and without system editing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/objects/object_fixture.h"
#include "data/queries/query.h"
#include "data/queries/system_queries.h"
#include "exchange/publication/publication.h"
#include "model/database/database_settings.h"
#include "model/measurements/measurement_data_type.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/dictionary_registration.h"
#include "model/objecttypes/object_type_definitions.h"
#include "data/queries/layer/layer_query_registry.h"
#include "objectmanager/nodes/om_system_nodes.h"
#include "objectmanager/publication_node_access.h"
#include "objectmanager/sqlite_database_fixture.h"
#include "objectmanager/view_handlers.h"
#include "objectmanager/widget_test_main.h"
#include "support/message_suite.h"

namespace {

QString S(const char* AText) { return QString::fromUtf8(AText); }

// Each test works on a fresh temporary folder with one open SQLite database, its own object type
// definitions and a root node hooked to a tree widget. SetUp builds only the root. The branches
// fill when System() and then Expanded() open them, so a test must write its files and create its
// global lists before that. Publications, layer queries, data types and dictionaries have global
// lists that SetUp does not create; the tests that need one create and free it themselves.
class OMSystemNodes : public MessageSuite {
 protected:
  void SetUp() override {
    MessageSuite::SetUp();
    ASSERT_TRUE(Dir.isValid());
    Db = OpenSQLiteDatabase(Dir.path(), *VardokDatabases());
    ASSERT_NE(Db, nullptr);
    // Borrowed from the global configuration, which TearDown frees, so the pointer is good only
    // for the length of one test.
    Sys = VardokConfig->ConfigSystem();
    Defs = object_test::MakeDefinitions();
    // The previous definitions are remembered before the test's own replace them. The global
    // setter gets a plain pointer and Defs stays the owner, so TearDown must put the old pointer
    // back before the fixture's members are destroyed.
    SavedDefinitions = GlobalObjectTypeDefinitions();
    SetGlobalObjectTypeDefinitions(Defs.get());
    CreateVQSystemQueries();
    Root = TVOM_Vardok::CreateRoot();
    Root->TreeViewUI_AddRootClassNode(&Handler);
  }
  void TearDown() override {
    // The nodes go first, while the system queries, definitions, databases and configuration they
    // were built from still exist. The explicit reset also matters for the widget: Root is
    // declared before Tree and Handler, so left to the destructor it would outlive both.
    Root.reset();
    FreeVQSystemQueries();
    SetGlobalObjectTypeDefinitions(SavedDefinitions);
    FreeVardokDatabases();
    FreeVardokConfig();
    MessageSuite::TearDown();
  }

  // Creates missing parent folders and an empty file, which is enough for nodes that list by file
  // name alone. A failed assertion here leaves only this helper; the calling test runs on.
  static void Touch(const QString& AFile) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(AFile).path()));
    QFile file(AFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // Saves a real query, not an empty file, because the system queries node selects by the stored
  // query type. The query name is the file name without folder and last extension, so
  // "sub/DEEP.VSQ" gives "DEEP".
  static void WriteQuery(const QString& AFile, TVQ_QueryType AType) {
    auto q = TVClass_VQQuery::CreateRoot();
    q->SetQueryName(QFileInfo(AFile).completeBaseName());
    q->SetQueryType(AType);
    q->InitLocTypeQuery(S("BOR"), S("VARDOK"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(AFile).path()));
    q->SaveVardokClassToFile(AFile);
  }
  // Asks the node to build its method list anew on each call, so a test can switch system editing
  // and call this again on the same node to see the changed offer.
  static QStringList Methods(TVOM_Elementar& ANode) {
    ANode.GetMethodList();
    QStringList names;
    for (qint32 i = 0; i < ANode.MethodList()->Methods.Count(); ++i)
      names << ANode.MethodList()->Methods[i]->MethodName;
    return names;
  }
  // Reads the direct children as they stand, in collection order, and expands nothing. A node has
  // to be opened before its captions mean anything.
  static QStringList Captions(const TVOM_Elementar& ANode) {
    QStringList names;
    for (qint32 i = 0; i < ANode.Count(); ++i) names << ANode.CollectionItemClass(i)->GetUserClassName();
    return names;
  }
  // Finds the group node by its class, not by its index, and expands it. System() must have run
  // first, since this reads item 0 of the parent and searches the children of that item. The
  // checks are EXPECT because ASSERT cannot be used in a function that returns a value; on failure
  // the result is null, or a null node, and the caller has to assert on it.
  template <class T>
  T* Expanded(TVOM_Elementar& AParent) {
    auto* system = dynamic_cast<TVOMSY_System*>(AParent.CollectionItemClass(0));
    EXPECT_TRUE(system);
    if (!system) return nullptr;
    auto* node = dynamic_cast<T*>(system->GetSystemClass(T::StaticClass()));
    EXPECT_TRUE(node);
    if (node) node->ExpandNode();
    return node;
  }
  // Opens the root and then its first child, which creates the group nodes but does not open them.
  // Returns null if the first child is not the system branch.
  TVOMSY_System* System() {
    Root->ExpandNode();
    auto* system = dynamic_cast<TVOMSY_System*>(Root->CollectionItemClass(0));
    if (system) system->ExpandNode();
    return system;
  }

  QTemporaryDir Dir;
  TVClass_Database* Db = nullptr;
  // System editing is on at the start of a test: several tests expect the editing methods before
  // they ever call SetSystemEdit.
  TVClass_VardokConfigSystem* Sys = nullptr;
  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  TVClass_ObjectTypeDefinitions* SavedDefinitions = nullptr;
  std::unique_ptr<TVOM_Vardok> Root;
  QTreeWidget Tree;
  // Takes the address of Tree, so it must stay declared after it: members are built in order of
  // declaration and destroyed in reverse.
  TVE_ComCtrlTreeViewHandler Handler{&Tree};
};

TEST_F(OMSystemNodes, TheRootShowsTheSystemBranchInItsOrder) {
  TVOMSY_System* system = System();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(Root->GetUserClassName(), "Vardok");
  EXPECT_EQ(Captions(*Root), QStringList{"System configuration"});
  EXPECT_EQ(Captions(*system),
            (QStringList{"System databases", "Object types", "Data types", "Dictionaries", "Fill patterns", "Symbols", "System queries",
                         "Publications", "XML configuration", "Particle size config", "Plugins", "User defined paper formats"}));
  // The search also matches the node it starts from. It finds the symbols group, at index 5
  // counted from 0, but gives null for a single fill pattern, which is no group of the system
  // branch.
  EXPECT_EQ(system->GetSystemClass(TVOMSY_System::StaticClass()), system);
  EXPECT_EQ(system->GetSystemClass(TVOMSY_Symbols::StaticClass()), system->CollectionItemClass(5));
  EXPECT_EQ(system->GetSystemClass(TVOMSY_Sign::StaticClass()), nullptr);
  // The configurations start their editor on a double click.
  const std::pair<qint32, quint8> defaults[] = {{8, CWT_XMLConfig}, {9, CWT_GrainConfiguration},
                                                {10, CWT_PluginConfig}, {11, CWT_PaperSizes}};
  for (const auto& [index, method] : defaults)
    EXPECT_EQ(static_cast<TVOM_Elementar*>(system->CollectionItemClass(index))->DefaultMethod, method) << index;
}

TEST_F(OMSystemNodes, TheSystemMethodsFollowSystemEditingPasswordAndHalden) {
  TVOMSY_System* system = System();
  ASSERT_NE(system, nullptr);
  Sys->SetSystemEdit(false);
  EXPECT_EQ(Methods(*system), (QStringList{"Preferences", "Remove edit security"}));
  // The file's mere existence adds the Halden entry, since it is empty. It stays in place for the
  // rest of the test, so the entry is also expected at the end of the full list below.
  Touch(Sys->HaldenConfFile());
  EXPECT_EQ(Methods(*system), (QStringList{"Preferences", "Remove edit security", "View Halden configuration"}));
  Sys->FreeLookSysObjects();
  Sys->SetSystemEdit(false);
  // The list began with "Preferences" before FreeLookSysObjects was called. Only the first entry
  // is compared here; the complete list follows with editing switched on.
  EXPECT_EQ(Methods(*system).first(), "Change password");
  Sys->SetSystemEdit(true);
  EXPECT_EQ(Methods(*system),
            (QStringList{"Change password", "Preferences", "Online-Update", "Configure Vardok users", "Manage methods",
                         "Transfer system files", "Unit systems", "View Halden configuration"}));

  // System editing shows the editing methods of the leaves, else viewing.
  auto* grain = static_cast<TVOM_Elementar*>(system->CollectionItemClass(9));
  EXPECT_EQ(Methods(*grain), (QStringList{"Particle size config", "Import"}));
  Sys->SetSystemEdit(false);
  EXPECT_EQ(Methods(*grain), QStringList{"Particle size config"});
}

TEST_F(OMSystemNodes, OnlyConfiguredDatabasesOfTheCollectionAreListed) {
  // "B" is configured but not in the database collection.
  auto settings = TVClass_DatabaseSettings::CreateRoot();
  // The connection gets a settings file in the configuration folder, but b.db is never opened
  // through the fixture, so the database collection holds no match for it.
  settings->SetConnectionString(FDC_DataBase, S("DriverID=SQLite;Database=") + Dir.filePath(S("b.db")));
  settings->SaveSettingsFile(Sys->ConfigFolder() + S("B.CON"));
  System();
  auto* configs = Expanded<TVOMSY_DatabaseConfigs>(*Root);
  ASSERT_NE(configs, nullptr);
  ASSERT_EQ(configs->Count(), 1);
  auto* config = static_cast<TVOMSY_DatabaseConfig*>(configs->CollectionItemClass(0));
  // The node refers to the very object in the collection, not to a copy of it.
  EXPECT_EQ(config->FDatabaseRef, Db);
  EXPECT_EQ(config->GetUserClassName(), Db->DatabaseName());
  EXPECT_EQ(config->DefaultMethod, CWT_SystemDatabaseConfig);
  EXPECT_EQ(Methods(*config), (QStringList{"Edit database connection", "Delete database connection"}));
  EXPECT_EQ(Methods(*configs), (QStringList{"Create database connection", "Import"}));
}

TEST_F(OMSystemNodes, ObjectTypesAreSortedAndKeepTheirDescriptors) {
  System();
  auto* types = Expanded<TVOMSY_ObjectTypes>(*Root);
  ASSERT_NE(types, nullptr);
  QStringList descs;
  for (qint32 i = 0; i < types->Count(); ++i)
    descs << static_cast<TVOMSY_ObjectType*>(types->CollectionItemClass(i))->ObjectTypeDesc;
  EXPECT_EQ(descs, (QStringList{"ABC", "BOR", "WEL"}));
  auto* bor = static_cast<TVOMSY_ObjectType*>(types->CollectionItemClass(1));
  EXPECT_EQ(bor->GetUserClassName(), Defs->FindObjectType(S("BOR"))->DisplayNameCLDefault());
  EXPECT_EQ(bor->DefaultMethod, CWT_LTProp);
  EXPECT_EQ(Methods(*bor), (QStringList{"Update", "Properties", "Export", "Uninstall object type"}));
  EXPECT_EQ(Methods(*types), (QStringList{"Install", "Export", "Deinstall object types"}));
  Sys->SetSystemEdit(false);
  EXPECT_EQ(Methods(*bor), (QStringList{"Properties", "Export"}));
  EXPECT_TRUE(Methods(*types).isEmpty());
  // A descriptor without a type shows itself.
  bor->ObjectTypeDesc = S("NOPE");
  EXPECT_EQ(bor->GetUserClassName(), "NOPE");
}

TEST_F(OMSystemNodes, FillPatternsNeedShortNamesSymbolsDoNot) {
  const QString source = Sys->SourceFolder();
  // The names probe the length limit: LONGNAME has 8 characters and is listed as a fill pattern,
  // TOOLONGNA has 9 and is left out. AVERYLONGSYMBOL has 15 and still shows as a symbol, and B.TXT
  // matches neither extension. The files must exist before the groups are expanded.
  for (const char* name : {"ZIG.SGA", "LONGNAME.SGA", "TOOLONGNA.SGA", "A.SYA", "AVERYLONGSYMBOL.SYA", "B.TXT"})
    Touch(source + S(name));
  System();
  auto* signs = Expanded<TVOMSY_Signs>(*Root);
  auto* symbols = Expanded<TVOMSY_Symbols>(*Root);
  ASSERT_TRUE(signs && symbols);
  EXPECT_EQ(Captions(*signs), (QStringList{"LONGNAME", "ZIG"}));
  EXPECT_EQ(Captions(*symbols), (QStringList{"A", "AVERYLONGSYMBOL"}));
  // Index 1 is ZIG, because the captions come sorted and not in the order the files were written.
  auto* sign = static_cast<TVOMSY_Sign*>(signs->CollectionItemClass(1));
  EXPECT_EQ(QFileInfo(sign->PhysFileName).fileName(), "ZIG.SGA");
  EXPECT_EQ(sign->DefaultMethod, CWT_EditSgn);
  EXPECT_EQ(Methods(*sign), (QStringList{"Edit", "Import"}));
  auto* symbol = static_cast<TVOMSY_Symbol*>(symbols->CollectionItemClass(0));
  EXPECT_EQ(Methods(*symbol), (QStringList{"Edit", "Export symbols to CGM-files"}));
  Sys->SetSystemEdit(false);
  EXPECT_EQ(Methods(*sign), QStringList{"View"});
  EXPECT_EQ(Methods(*symbol), QStringList{"View"});
  EXPECT_EQ(Methods(*signs), QStringList{"Refresh"});
}

TEST_F(OMSystemNodes, SystemQueriesOfTheSystemTypesShowInTheirFolders) {
  const QString folder = Sys->QueryDefFolder();
  WriteQuery(folder + S("TOP.VSQ"), gqgqt_SysTemplate);
  WriteQuery(folder + S("sub/DEEP.VSQ"), gqgqt_SysExecute);
  // This one carries the user type, so it must be missing from the captions below although it lies
  // in the same folder with the same extension.
  WriteQuery(folder + S("USER.VSQ"), gqgqt_User);
  System();
  auto* queries = Expanded<TVOMSY_SystemQueries>(*Root);
  ASSERT_NE(queries, nullptr);
  EXPECT_EQ(Captions(*queries), (QStringList{"sub", "TOP"}));
  // Expanding the queries node has already filled the subfolder; its captions are read without
  // another ExpandNode.
  auto* sub = dynamic_cast<TVOMSY_Folder*>(queries->CollectionItemClass(0));
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(Captions(*sub), QStringList{"DEEP"});
  // Only direct items are found.
  TVOMSY_SystemQuery* top = queries->FindQueryByFileName((folder + S("top.vsq")));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->GetUserClassName(), "TOP");
  EXPECT_EQ(queries->FindQueryByFileName(folder + S("sub/DEEP.VSQ")), nullptr);
  EXPECT_EQ(top->DefaultMethod, CWT_EditSystemQuery);
  EXPECT_EQ(Methods(*top), QStringList{"Edit query"});
  EXPECT_EQ(Methods(*queries), (QStringList{"Refresh", "New query", "Compare system queries"}));
  Sys->SetSystemEdit(false);
  EXPECT_EQ(Methods(*top), QStringList{"View query"});
  EXPECT_EQ(Methods(*queries), QStringList{"Refresh"});
}

TEST_F(OMSystemNodes, LayerQueriesShowForLayerQueryTypesAndAreEditableOutsideTheSystemFolder) {
  // Without object types for layer queries there is no layer-queries node.
  EXPECT_FALSE(Captions(*System()).contains("Layer queries"));
  // Adding this type is what makes the layer queries node appear when the root is refreshed below.
  object_test::AddType(Defs.get(), S("G1BORLOG"), {S("BORHEAD")});
  // This path has no trailing separator, so the file names appended to it bring their own, unlike
  // those appended to the configuration's folders.
  const QString extra = Dir.path() + S("/EXTRA");
  Touch(Sys->QueryDefFolder() + S("SYSTEM.VLQ"));
  Touch(extra + S("/Own.VLQ"));
  CreateVardokLayerQueries(nullptr);
  // Folders are separated by semicolons. The system folder is named explicitly because the
  // assignment replaces the whole setting, and both the folders and the search flag are set before
  // the tree is refreshed.
  VardokLayerQueries()->SearchFolders = TSVQ_LayerQueries::GetSystemFolder() + u';' + extra;
  VardokLayerQueries()->DoNewSearch = true;
  Root->Refresh(true, false);
  // The branch is opened and fetched again after the refresh, so no node pointer from before it is
  // used.
  TVOMSY_System* system = System();
  const QStringList captions = Captions(*system);
  // indexOf gives -1 for a missing caption, and the right side is never below 0, so this also
  // fails when "Layer queries" is absent. With "System queries" at index 6 it has to be at 7.
  ASSERT_EQ(captions.indexOf("Layer queries"), captions.indexOf("System queries") + 1);
  auto* queries = Expanded<TVOMSY_LayerQueries>(*Root);
  ASSERT_NE(queries, nullptr);
  QStringList names = Captions(*queries);
  // Sorted here because the order of the layer queries is not what this test pins down.
  names.sort();
  EXPECT_EQ(names, (QStringList{"Own", "SYSTEM"}));
  TVOMSY_LayerQuery* own = queries->GetSVQueryByFileName(extra + S("/own.vlq"));
  TVOMSY_LayerQuery* sys = queries->GetSVQueryByFileName(Sys->QueryDefFolder() + S("SYSTEM.VLQ"));
  ASSERT_NE(own, nullptr);
  ASSERT_NE(sys, nullptr);
  EXPECT_EQ(own->DefaultMethod, CWT_VLQEdit);
  EXPECT_EQ(Methods(*queries), (QStringList{"Refresh", "Properties", "New layer query"}));
  struct Case {
    bool SystemEdit;
    TVOMSY_LayerQuery* Node;
    QStringList Methods;
  };
  // The query in the system folder follows the edit switch, while the one in the extra folder
  // stays editable with the switch off.
  const Case cases[] = {{true, sys, {"Edit", "Delete layer query"}},
                        {false, sys, {"View"}},
                        {false, own, {"Edit", "Delete layer query"}}};
  for (const Case& c : cases) {
    Sys->SetSystemEdit(c.SystemEdit);
    // The expected permission is derived from the number of methods: two entries mean edit and
    // delete, so AllowEdit must be true; the single "View" means false.
    EXPECT_EQ(c.Node->AllowEdit(), c.Methods.size() == 2) << c.Node->GetUserClassName().toStdString();
    EXPECT_EQ(Methods(*c.Node), c.Methods) << c.Node->GetUserClassName().toStdString();
  }
  // A refresh searches the folders again.
  Touch(extra + S("/Later.VLQ"));
  queries->Refresh(true, false);
  EXPECT_EQ(queries->Count(), 3);
  // The nodes are dropped before the global layer query list they were built from. The reset in
  // TearDown then finds an empty pointer and does nothing.
  Root.reset();
  FreeVardokLayerQueries();
}

TEST_F(OMSystemNodes, PublicationsAreTheJobFilesOfTheConfigurationFolderAndARefreshReadsThemAgain) {
  const QString config = Sys->ConfigFolder();
  ASSERT_TRUE(QDir().mkpath(config));
  TVClass_Publication::CreateRoot()->SaveVardokClassToFile(config + S("Boreholes.VPC"));
  TVClass_Publication::CreateRoot()->SaveVardokClassToFile(config + S("Archive.VPC"));
  // A stored query under the job extension: its header is not a job's.
  TVClass_VQQuery::CreateRoot()->SaveVardokClassToFile(config + S("Damaged.VPC"));
  // Only the job extension counts.
  TVClass_Publication::CreateRoot()->SaveVardokClassToFile(config + S("Other.VSQ"));
  CreateVardokPublications();
  // The list has to be read before the tree is opened, since the publications node takes its
  // children from it.
  VardokPublications()->ReadFromConfig(config);
  System();
  auto* publications = Expanded<TVOMSY_Publications>(*Root);
  ASSERT_NE(publications, nullptr);
  EXPECT_EQ(publications->GetImageIndex(), 492);
  // Sorted by name although Boreholes was saved first. Other.VSQ is missing even though its
  // content is a real publication, while Damaged is listed in spite of its content.
  EXPECT_EQ(Captions(*publications), (QStringList{"Archive", "Boreholes", "Damaged"}));
  for (qint32 i = 0; i < publications->Count(); ++i) {
    auto* node = static_cast<TVOMSY_Publication*>(publications->CollectionItemClass(i));
    // Nodes and global jobs run in the same order, so the same index must lead to the same object.
    EXPECT_EQ(node->Publication(), VardokPublications()->Publication(i)) << i;
    EXPECT_EQ(node->DefaultMethod, CWT_EditPublication);
    // The damaged file keeps its job, with the reason it could not be read.
    ASSERT_NE(node->Publication(), nullptr);
    const QString error = node->Publication()->LoadException;
    if (node->GetUserClassName() == "Damaged")
      EXPECT_TRUE(error.contains("Damaged.VPC")) << error.toStdString();
    else
      EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  }

  auto* job = static_cast<TVOMSY_Publication*>(publications->CollectionItemClass(0));
  struct Case {
    bool SystemEdit;
    TVOM_Elementar* Node;
    QStringList Methods;
  };
  const Case cases[] = {{true, publications, {"Refresh", "New publication"}},
                        {false, publications, {"Refresh"}},
                        {true, job, {"Edit publication", "Delete publication"}},
                        {false, job, {"View publication"}}};
  for (const Case& c : cases) {
    Sys->SetSystemEdit(c.SystemEdit);
    EXPECT_EQ(Methods(*c.Node), c.Methods) << c.Node->GetUserClassName().toStdString() << " " << c.SystemEdit;
  }

  // A refresh frees the global jobs and reads the folder again.
  TVClass_Publication::CreateRoot()->SaveVardokClassToFile(config + S("Later.VPC"));
  publications->Refresh(true, false);
  EXPECT_EQ(Captions(*publications), (QStringList{"Archive", "Boreholes", "Damaged", "Later"}));
  ASSERT_EQ(VardokPublications()->Count(), 4);
  // Fetched after the refresh, at index 3 as the last of the four sorted names. The earlier job
  // pointer is not used from here on.
  auto* later = static_cast<TVOMSY_Publication*>(publications->CollectionItemClass(3));
  EXPECT_EQ(later->Publication(), VardokPublications()->Publication(3));

  // The core stops while the tree lives: the nodes keep their names and find no job, and a
  // new list read later gives them their jobs again.
  FreeVardokPublications();
  // The node looks its job up in the global list on each call and keeps no pointer to it, so it
  // returns null here instead of a freed object.
  EXPECT_EQ(later->Publication(), nullptr);
  EXPECT_EQ(later->GetUserClassName(), "Later");
  Sys->SetSystemEdit(true);
  EXPECT_EQ(Methods(*later), (QStringList{"Edit publication", "Delete publication"}));
  CreateVardokPublications();
  VardokPublications()->ReadFromConfig(config);
  ASSERT_EQ(VardokPublications()->Count(), 4);
  EXPECT_EQ(later->Publication(), VardokPublications()->Publication(3));
  // A job whose file is gone from the list is no longer found.
  VardokPublications()->FreeAll();
  EXPECT_EQ(later->Publication(), nullptr);
  Root.reset();
  FreeVardokPublications();
}

// The tree reads the jobs only through the access the publications install: without it the
// group shows no jobs, a refresh reads nothing and a node finds no job, whatever the list holds.
TEST_F(OMSystemNodes, WithoutThePublicationsAccessTheTreeShowsNoJobs) {
  const QString config = Sys->ConfigFolder();
  ASSERT_TRUE(QDir().mkpath(config));
  TVClass_Publication::CreateRoot()->SaveVardokClassToFile(config + S("Boreholes.VPC"));
  CreateVardokPublications();
  VardokPublications()->ReadFromConfig(config);
  // The access is global to the process, so it is kept here and put back at the end for the tests
  // that follow. The check below makes sure there is something to remove: all three functions must
  // be set.
  const TPublicationJobsAccess installed = PublicationJobsAccess();
  ASSERT_TRUE(installed.Jobs && installed.Reload && installed.FileName);
  SetPublicationJobsAccess({});
  System();
  auto* publications = Expanded<TVOMSY_Publications>(*Root);
  ASSERT_NE(publications, nullptr);
  EXPECT_EQ(publications->Count(), 0);
  TVClass_Publication::CreateRoot()->SaveVardokClassToFile(config + S("Later.VPC"));
  publications->Refresh(true, false);
  EXPECT_EQ(publications->Count(), 0);
  // Two job files lie in the folder by now, so a count of 1 proves that the refresh did not reach
  // the list.
  EXPECT_EQ(VardokPublications()->Count(), 1) << "the list is not read again";
  // The node is handed a real job, yet the job's file name comes through the access as well.
  // Without it the name stays empty, and the later lookup has nothing to search by.
  TVOMSY_Publication* orphan = publications->AddPublication(VardokPublications()->Publication(0));
  EXPECT_TRUE(orphan->PublicationFile.isEmpty());
  EXPECT_EQ(orphan->Publication(), nullptr);
  SetPublicationJobsAccess(installed);
  Root.reset();
  FreeVardokPublications();
}

TEST_F(OMSystemNodes, WithoutTheGlobalPublicationListThePublicationsNodeIsEmpty) {
  System();
  auto* publications = Expanded<TVOMSY_Publications>(*Root);
  ASSERT_NE(publications, nullptr);
  EXPECT_EQ(publications->Count(), 0);
  // No list was created in this test, so the refresh has to manage without one and leave the node
  // empty.
  publications->Refresh(true, false);
  EXPECT_EQ(publications->Count(), 0);
}

TEST_F(OMSystemNodes, DataTypesAreTheSystemRootTypesSortedByName) {
  CreateVardokMeasurementDescription();
  VardokMeasurementDescription->DESCRIPTION_AddSystemDataTypes();
  // A second root type whose descriptor sorts first and whose name sorts last.
  TVClass_MeasurementDataTypes* roots = VardokMeasurementDescription->DataTypes();
  ASSERT_GE(roots->Count(), 1);
  // A copy of an existing type with a new descriptor and name gives two root types whose order
  // differs by sort key: "AAAA" would come first by descriptor, "zzz last" comes last by name.
  auto* copy = static_cast<TVClass_MeasurementDataType*>(roots->AddClassCopyToCollection(roots->DataType(0)));
  copy->SetDescriptor(S("AAAA"));
  copy->DisplayName_LocalizeStrings()->SetString(gstr_english, S("zzz last"));
  QStringList descriptors;
  VardokMeasurementDescription->DataTypes()->ROOT_GetDataTypeNames(descriptors);
  ASSERT_GE(descriptors.size(), 2);
  System();
  auto* types = Expanded<TVOMSY_DataTypes>(*Root);
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->Count(), descriptors.size());
  QStringList shown;
  for (qint32 i = 0; i < types->Count(); ++i) {
    auto* type = static_cast<TVOMSY_DataType*>(types->CollectionItemClass(i));
    // The node stores only the descriptor; its caption must equal the default display name of the
    // type found by it.
    EXPECT_EQ(type->GetUserClassName(),
              VardokMeasurementDescription->DATATYPE_ROOT_FindDataType(type->DataTypeDesc)->DisplayNameCLDefault());
    EXPECT_EQ(type->DefaultMethod, CWT_MeasurementDataType);
    shown << type->GetUserClassName();
  }
  QStringList sorted = shown;
  // The comparison ignores case, as the node's own order must. The check after it rules out
  // sorting by descriptor, which would put the copy at the front.
  sorted.sort(Qt::CaseInsensitive);
  EXPECT_EQ(shown, sorted);
  EXPECT_EQ(shown.last(), "zzz last");
  auto* first = static_cast<TVOMSY_DataType*>(types->CollectionItemClass(0));
  EXPECT_EQ(Methods(*first), (QStringList{"Data type settings", "Export data types", "De-install data type"}));
  EXPECT_EQ(Methods(*types).size(), 5);
  Sys->SetSystemEdit(false);
  EXPECT_EQ(Methods(*first), (QStringList{"Data type settings", "Export data types"}));
  EXPECT_TRUE(Methods(*types).isEmpty());
  FreeVardokMeasurementDescription();
}

TEST_F(OMSystemNodes, DictionariesAreSortedCopiesAndDatabaseOnesOpenTheirProperties) {
  CreateVardokDictionaryRegistration(Dir.filePath(S("nosyslib")));
  // Descriptor and name run in opposite order: ZED is called Alpha and ABC is called Zulu. Alpha
  // in first place below therefore shows sorting by name. Only these two items are expected, so
  // the registration has to start out empty.
  VardokDictionaryRegistration->AddRegistrationItem(S("ZED"), S("Alpha"), QString(), 0, 0, QString());
  VardokDictionaryRegistration->AddRegistrationItem(S("ABC"), S("Zulu"), QString(), 0, 0, QString())
      ->SetIsDatabaseDictionary(true);
  System();
  auto* dicts = Expanded<TVOMSY_Dictionaries>(*Root);
  ASSERT_NE(dicts, nullptr);
  EXPECT_EQ(Captions(*dicts), (QStringList{"Alpha", "Zulu"}));
  auto* alpha = static_cast<TVOMSY_Dictionary*>(dicts->CollectionItemClass(0));
  auto* zulu = static_cast<TVOMSY_Dictionary*>(dicts->CollectionItemClass(1));
  ASSERT_TRUE(alpha->RegistrationItem && zulu->RegistrationItem);
  EXPECT_EQ(alpha->RegistrationItem->Descriptor(), "ZED");
  // Same descriptor but a different address: the node owns a copy and does not point into the
  // global registration.
  EXPECT_NE(alpha->RegistrationItem.get(), VardokDictionaryRegistration->GetRegistrationItemByDescriptor(S("ZED")));
  EXPECT_EQ(Methods(*alpha), (QStringList{"Edit", "local dictionary options", "Export"}));
  EXPECT_EQ(alpha->DefaultMethod, CWT_EditDic);
  // The flag set on Zulu takes "Export" out of its methods and changes what a double click opens.
  EXPECT_EQ(Methods(*zulu), (QStringList{"Edit", "local dictionary options"}));
  EXPECT_EQ(zulu->DefaultMethod, CWT_ExtDicProp);
  Sys->SetSystemEdit(false);
  EXPECT_EQ(Methods(*alpha), (QStringList{"View", "Export"}));
  EXPECT_EQ(Methods(*dicts), QStringList{"Export all dictionaries"});
  FreeVardokDictionaryRegistration();
}

}  // namespace

// The fixture holds a QTreeWidget as a member, and Qt needs an application object before any
// widget is built, so the tests start through the widget runner.
int main(int argc, char** argv) { return RunWidgetTests(argc, argv); }
