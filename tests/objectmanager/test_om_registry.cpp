// The registry row of a node's result object, on objects stored in an SQLite database
// by the object operations.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "framework/config/main_ini.h"
#include "framework/config/vardok_config.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/object_registry.h"
#include "data/databases/project_params.h"
#include "data/objects/object_fixture.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query_result.h"
#include "model/database/database_settings.h"
#include "objectmanager/nodes/om_node_kinds.h"
#include "objectmanager/object_type_fixture.h"
#include "objectmanager/sqlite_database_fixture.h"

// An object node whose result object is given.
class TTestResultNode : public TVOM_Elementar {
  VARDOK_CLASS(TTestResultNode, TVOM_Elementar)

 public:
  // Borrowed: the node never deletes it. The test body owns the object and may swap it for null
  // between checks.
  TVClass_VQResultObject* Result = nullptr;
  TVClass_VQResultObject* GetQueryResultObject() const override { return Result; }
};
VARDOK_IMPLEMENT_CLASS(TTestResultNode, TVOM_Elementar, 0)

namespace {

const QString kPrj = QStringLiteral("AB12CD");

class OMRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    // Built before the databases and released last in TearDown, so the object types outlast
    // whatever uses them.
    Types = std::make_unique<TTestObjectTypes>();
    Databases = TVClass_Databases::CreateRoot();
    Db = OpenSQLiteDatabase(Dir.path(), *Databases);
    ASSERT_NE(Db, nullptr);
    ASSERT_EQ(object_test::CreateProject(*Db, kPrj, QStringLiteral("Harbour")), QString());
    ObjDb = std::make_unique<TVardokObjectDatabase>(Db);
    Service = TVClass_DBData_Object::CreateLocal();
    // kPrj is const, so the call gets a modifiable copy of it.
    QString prj = kPrj;
    Loc = Service->OBJECT_New(*ObjDb, QStringLiteral("XLO"), prj);
  }
  // Releases in the reverse order of SetUp: the service first, then ObjDb, which was built on Db,
  // then the databases, and the types at the end.
  void TearDown() override {
    Service.reset();
    ObjDb.reset();
    Databases.reset();
    FreeVardokConfig();
    Types.reset();
  }

  QTemporaryDir Dir;
  std::unique_ptr<TTestObjectTypes> Types;
  std::unique_ptr<TVClass_Databases> Databases;
  // Not owned here. It was opened into Databases and is used only until Databases is reset.
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVardokObjectDatabase> ObjDb;
  std::unique_ptr<TVClass_DBData_Object> Service;
  qint32 Loc = 0;
};

TEST_F(OMRegistry, ObjectNodesReadTheirRowAndOtherNodesHaveNone) {
  auto dbNode = TVOMDB_Database::CreateRoot();
  dbNode->SetDatabase(Db);
  auto* node = dbNode->AddClassToCollection<TTestResultNode>();
  auto result = TVClass_VQResultObject::CreateRoot();
  result->SetObjectType(tmofot_location);
  // The ident is the project id plus the object number padded to four digits: number 1 gives
  // "AB12CD0001".
  result->SetObjectIdent(kPrj + QStringLiteral("%1").arg(Loc, 4, 10, QLatin1Char('0')));
  node->Result = result.get();

  EXPECT_EQ(node->ObjectTypeDecriptor(), "XLO");
  // Only the start is compared, so the INVID may carry more text after the ident.
  EXPECT_TRUE(node->ObjectINVID().startsWith(result->ObjectIdent())) << node->ObjectINVID().toStdString();
  TObjectLOCRegistry row;
  node->ReadLOCREG(row);
  EXPECT_EQ(row.PRJ_ID, kPrj);
  EXPECT_EQ(row.LOCID, Loc);
  EXPECT_EQ(row.LOCTYPE, "XLO");

  // An object that is not stored: no row, nothing raised.
  result->SetObjectIdent(kPrj + QStringLiteral("0999"));
  EXPECT_EQ(node->ObjectTypeDecriptor(), "");
  EXPECT_EQ(node->ObjectINVID(), "");
  // The same row variable still holds kPrj and Loc from the first read, so the zero and the empty
  // string below show that ReadLOCREG clears it when nothing is found.
  node->ReadLOCREG(row);
  EXPECT_EQ(row.LOCID, 0);
  EXPECT_EQ(row.PRJ_ID, "");

  // Without a result object or a database: nothing.
  node->Result = nullptr;
  EXPECT_EQ(node->ObjectTypeDecriptor(), "");
  // Created as a root of its own, so no database node stands above it.
  auto lone = TTestResultNode::CreateRoot();
  lone->Result = result.get();
  EXPECT_EQ(lone->ObjectINVID(), "");
}

}  // namespace
