/*
 * Every test gets its own temporary directory, server database and default system library. SetUp()
 * opens the pool, prepares the object types and creates project kPrj. A test then describes its
 * ground as TExportLayer and TExportSubLayer values, and SaveBorehole() turns them into an object
 * in memory and stores it through Service and Objects. QueryNode() supplies the object query for
 * an export, while Bytes() and Lines() read the result back. The registry file name,
 * configuration, object type definitions and abort flag are process-wide, so TearDown() has to
 * reset them for the next test.
 */
#pragma once
// A database with boreholes for the export methods' server tests: a project, boreholes
// with ground descriptions saved through the stored objects, an object-query node over
// the database's objects, and the lines of a written file. SERVER names the server.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "framework/config/vardok_config.h"
#include "core/process_values.h"
#include "core/user_registry.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/objects/object_fixture.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query.h"
#include "data/queries/query_database_hooks.h"
#include "db_servers/db_server_data_pool.h"
#include "db_servers/db_server_database.h"
#include "exchange/publication/publication_method.h"
#include "model/grounddescriptions/default_ground_description.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "objectmanager/nodes/om_database_nodes.h"
#include "objectmanager/nodes/om_node_kinds.h"

// A query node holding the database's object query, as a stored query node would.
class TExportQueryNode : public TVOMDB_ObjectQuery {
  VARDOK_CLASS(TExportQueryNode, TVOMDB_ObjectQuery)

 public:
  std::unique_ptr<TVClass_VQQuery> Query = TVClass_VQQuery::CreateRoot();
  // The node keeps ownership; the pointer is valid as long as the node lives.
  TV_Vardok* GetObjectQuery() const override { return Query.get(); }
  void TreeViewUI_AddChildsOnExpand() override {}
};
VARDOK_IMPLEMENT_CLASS(TExportQueryNode, TVOMDB_ObjectQuery, 0)

inline const QString kPrj = QStringLiteral("AB12CD");
inline const QString kBore = QString::fromUtf16(DefaultBoreholeObjectType);

// Depth is read only when At is true, so {"Kies"} alone describes the whole layer and {"Wasser",
// true, 1.5} a remark at 1.5. Description is UTF-8 and is not copied here, so its text must live
// until SaveBorehole() returns.
struct TExportSubLayer {
  const char* Description;
  bool At = false;
  double Depth = 0;
};

struct TExportLayer {
  double Bottom;
  std::vector<TExportSubLayer> Subs;
};

class TExportServerTest : public ::testing::Test {
 public:
  // TEST_F needs a default constructor, so a derived fixture has to pass the server in.
  explicit TExportServerTest(const QString& AServer) : FServer{AServer, FDir.filePath(QStringLiteral("export.db"))} {}

 protected:
  // A failed ASSERT ends SetUp() early and skips the test body, but TearDown() still runs; it must
  // therefore cope with members that are still null.
  void SetUp() override {
    object_test::InitRegistry();
    VQ_InstallDatabaseHooks();
    ASSERT_TRUE(FDir.isValid());
    SetUserRegistryFileName(FDir.filePath(QStringLiteral("registry.ini")));
    RegisterDefaultSystemLibraryContribution(QStringLiteral("ground descriptions"),
                                             AddGroundDescriptionToDefaultSystemLibrary);
    Library = BuildDefaultSystemLibrary();
    // Beside the library's borehole a type of general data only, placed with its system.
    object_test::AddStructure(Library.ObjectTypeDefinitions.get(), "ABCHEAD", "LOCHEAD", 1, 1u << 0, "ABC",
                              {"LONGNAME:C:60:0", "XCOORD:N:20:4", "YCOORD:N:20:4", "EPSG:N:6:0"});
    object_test::AddType(Library.ObjectTypeDefinitions.get(), "ABC", {"ABCHEAD"});
    // The global definitions point into Library, so Library must stay alive until TearDown() sets
    // them back to nullptr.
    SetGlobalObjectTypeDefinitions(Library.ObjectTypeDefinitions.get());
    CreateVardokConfig(FDir.path());
    Db = OpenServerDataPool(FServer, Databases);
    ASSERT_NE(Db, nullptr) << "server fixture not running, or the pool did not open";
    Objects = std::make_unique<TVardokObjectDatabase>(Db);
    for (const QString& type : {kBore, QStringLiteral("ABC")}) Objects->OBJECT_PrepareLinkedObjectTypes(type, 1);
    ASSERT_EQ(object_test::CreateProject(*Db, kPrj, QStringLiteral("Exports")), QString());
    Service = TVClass_DBData_Object::CreateLocal();
    DatabaseNode = TVOMDB_Database::CreateRoot();
    DatabaseNode->SetDatabase(Db);
    Methods = TVClass_PublicationMethods::CreateRoot();
  }

  void TearDown() override {
    GlobalAbortFlag = false;
    // The users of Db go first, then Databases, and the server database is dropped only when those
    // are gone. Keep this order when adding a member that holds Db.
    Methods.reset();
    DatabaseNode.reset();
    Service.reset();
    Objects.reset();
    Databases.reset();
    FServer.Drop();
    FreeVardokConfig();
    SetGlobalObjectTypeDefinitions(nullptr);
    SetUserRegistryFileName(QString());
  }

  // The object exists only in memory and belongs to the caller until Save() writes it.
  std::unique_ptr<TVClass_VardokObject> NewObject(const QString& AType, qint32 ALoc, const QString& ALongName) {
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    o->RUNTIME_InitialisationNewInProject(QString(), kPrj, ALoc, Objects->ObjectTypeDefinitions(), AType);
    o->GENDATA_SetLongName(ALongName);
    return o;
  }

  void Save(TVClass_VardokObject* AObject) {
    Service->OBJECT_LOCREGCmd(*Objects, AObject, tecmd_insert);
    Service->OBJECT_SaveData(*Objects, AObject, SaveOpt(slo_CalcUpdateFlags));
  }

  // AGeneralData sets further general-data fields (name, value); AFillTables fills further
  // tables of the new object before it is saved.
  void SaveBorehole(qint32 ALoc, const QString& ALongName, const std::vector<TExportLayer>& ALayers,
                    const std::vector<std::pair<QString, QString>>& AGeneralData = {},
                    const std::function<void(TVClass_VardokObject&)>& AFillTables = {}) {
    auto o = NewObject(kBore, ALoc, ALongName);
    for (const auto& [field, value] : AGeneralData) o->GENDATA_SetFieldContent(field, value, true, false);
    // The callback sees the general data already set, but runs before the ground description is
    // attached to its table.
    if (AFillTables) AFillTables(*o);
    TVClass_Table* t = o->TABLES_TableNeeded(QString::fromUtf16(DefaultGroundDescriptionDescriptor));
    ASSERT_NE(t, nullptr);
    t->SetTableClassData(TV_Vardok::Create(TVClass_UGL_ObjectGroundDescription::StaticClass()));
    // The unchecked cast holds because the line before has just set class data of this very class.
    auto* gd = static_cast<TVClass_UGL_ObjectGroundDescription*>(t->GetTableClassData());
    auto* borehole = gd->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>();
    for (const TExportLayer& l : ALayers) {
      auto* layer = borehole->LayerData()->UGL_Layers()->AddClassToCollection<TVClass_UGL_Layer>();
      layer->SetBottom(l.Bottom);
      for (const TExportSubLayer& s : l.Subs) {
        auto* sub = layer->UGL_SubLayers()->AddClassToCollection<TVClass_UGL_SubLayer>();
        sub->SetDescription(QString::fromUtf8(s.Description));
        sub->SetUserDefinedDescription(true);
        // A new sub-layer is a remark at one depth; the others span their layer.
        sub->SetAtDefined(s.At);
        if (s.At) {
          // Top and bottom get the same value: a depth of 1.5 gives a sub-layer from 1.5 to 1.5.
          sub->SetTop(s.Depth);
          sub->SetTopDefined(true);
          sub->SetBottom(s.Depth);
        }
      }
    }
    // The layers were filled through the table's class data, so the table data is marked as
    // changed by hand before saving.
    t->GetTableData()->WasUpdateC = true;
    Save(o.get());
  }

  // Each call adds another node below DatabaseNode, valid until TearDown() resets that. A failed
  // preparation is reported, yet the node is still returned.
  TExportQueryNode* QueryNode() {
    auto* node = DatabaseNode->AddClassToCollection<TExportQueryNode>();
    EXPECT_TRUE(DatabaseNode->PrepareObjectQuery(node->Query.get()));
    return node;
  }

  // A file that cannot be opened gives the same empty array as an empty file.
  static QByteArray Bytes(const QString& AFile) {
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QStringList Lines(const QString& AFile) {
    // Latin-1 maps each byte to one character, so a UTF-8 "ü" shows up as two characters in the
    // lines.
    QString text = QString::fromLatin1(Bytes(AFile));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The split leaves an empty piece after the final line end: "a\r\nb\r\n" gives "a", "b" and
    // "", and the last is removed.
    lines.removeLast();
    return lines;
  }

  // Must stay declared before FServer, whose initializer already asks it for a path; members are
  // built in declaration order.
  QTemporaryDir FDir;
  TDbServerDatabase FServer;
  TDefaultSystemLibrary Library;
  std::unique_ptr<TVClass_Databases> Databases;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVardokObjectDatabase> Objects;
  std::unique_ptr<TVClass_DBData_Object> Service;
  std::unique_ptr<TVOMDB_Database> DatabaseNode;
  std::unique_ptr<TVClass_PublicationMethods> Methods;
};
