// The AGS export against a real database: boreholes with ground descriptions saved
// through the stored objects, a configuration layout list written by the layout list
// itself, and the written transfer file read back line by line. The same suite runs on
// SQLite and on the PostgreSQL test server (VARDOK_AGSEXPORT_SERVER).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/config/vardok_config.h"
#include "core/messages.h"
#include "core/process_values.h"
#include "core/user_registry.h"
#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/databases/project_params.h"
#include "data/objects/object_fixture.h"
#include "data/objects/persistence/dbdata_object.h"
#include "data/objects/persistence/object_database.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query.h"
#include "data/queries/query_database_hooks.h"
#include "db_servers/db_server_data_pool.h"
#include "db_servers/db_server_database.h"
#include "exchange/formats/ags_export_method.h"
#include "exchange/publication/publication_method.h"
#include "graphics/document/graphic.h"
#include "graphics/document/layout_lists.h"
#include "graphics/elements/quick_view_config.h"
#include "model/dictionaries/id_list.h"
#include "model/grounddescriptions/default_ground_description.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "objectmanager/nodes/om_database_nodes.h"
#include "objectmanager/nodes/om_node_kinds.h"

#ifndef VARDOK_AGSEXPORT_SERVER
#error "compile with VARDOK_AGSEXPORT_SERVER"
#endif

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A query node holding the database's object query, as a stored query node would.
class TAGSTestQueryNode : public TVOMDB_ObjectQuery {
  VARDOK_CLASS(TAGSTestQueryNode, TVOMDB_ObjectQuery)

 public:
  std::unique_ptr<TVClass_VQQuery> Query = TVClass_VQQuery::CreateRoot();
  TV_Vardok* GetObjectQuery() const override { return Query.get(); }
  void TreeViewUI_AddChildsOnExpand() override {}
};
VARDOK_IMPLEMENT_CLASS(TAGSTestQueryNode, TVOMDB_ObjectQuery, 0)

namespace {

const QString kServer = QStringLiteral(VARDOK_AGSEXPORT_SERVER);
const QString kPrj = QStringLiteral("AB12CD");
const QString kBore = QString::fromUtf16(DefaultBoreholeObjectType);

struct TSubLayer {
  const char* Description;
  bool At = false;
  double Depth = 0;
};

struct TLayer {
  double Bottom;
  std::vector<TSubLayer> Subs;
};

class AGSExportOnServer : public ::testing::Test {
 protected:
  void SetUp() override {
    object_test::InitRegistry();
    VQ_InstallDatabaseHooks();
    ASSERT_TRUE(FDir.isValid());
    SetUserRegistryFileName(FDir.filePath(QStringLiteral("registry.ini")));
    RegisterDefaultSystemLibraryContribution(QStringLiteral("ground descriptions"),
                                             AddGroundDescriptionToDefaultSystemLibrary);
    Library = BuildDefaultSystemLibrary();
    SetGlobalObjectTypeDefinitions(Library.ObjectTypeDefinitions.get());
    CreateVardokConfig(FDir.path());
    Db = OpenServerDataPool(FServer, Databases);
    ASSERT_NE(Db, nullptr) << "server fixture not running, or the pool did not open";
    Objects = std::make_unique<TVardokObjectDatabase>(Db);
    Objects->OBJECT_PrepareLinkedObjectTypes(kBore, 1);
    ASSERT_EQ(object_test::CreateProject(*Db, kPrj, QStringLiteral("AGS")), QString());
    Service = TVClass_DBData_Object::CreateLocal();
    DatabaseNode = TVOMDB_Database::CreateRoot();
    DatabaseNode->SetDatabase(Db);
    Methods = TVClass_PublicationMethods::CreateRoot();
  }

  void TearDown() override {
    GlobalAbortFlag = false;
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

  void SaveBorehole(qint32 ALoc, const QString& ALongName, const std::vector<TLayer>& ALayers) {
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    o->RUNTIME_InitialisationNewInProject(QString(), kPrj, ALoc, Objects->ObjectTypeDefinitions(), kBore);
    o->GENDATA_SetLongName(ALongName);
    TVClass_Table* t = o->TABLES_TableNeeded(QString::fromUtf16(DefaultGroundDescriptionDescriptor));
    ASSERT_NE(t, nullptr);
    t->SetTableClassData(TV_Vardok::Create(TVClass_UGL_ObjectGroundDescription::StaticClass()));
    auto* gd = static_cast<TVClass_UGL_ObjectGroundDescription*>(t->GetTableClassData());
    auto* borehole = gd->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>();
    for (const TLayer& l : ALayers) {
      auto* layer = borehole->LayerData()->UGL_Layers()->AddClassToCollection<TVClass_UGL_Layer>();
      layer->SetBottom(l.Bottom);
      for (const TSubLayer& s : l.Subs) {
        auto* sub = layer->UGL_SubLayers()->AddClassToCollection<TVClass_UGL_SubLayer>();
        sub->SetDescription(QString::fromUtf8(s.Description));
        sub->SetUserDefinedDescription(true);
        // A new sub-layer is a remark at one depth; the others span their layer.
        sub->SetAtDefined(s.At);
        if (s.At) {
          sub->SetTop(s.Depth);
          sub->SetTopDefined(true);
          sub->SetBottom(s.Depth);
        }
      }
    }
    t->GetTableData()->WasUpdateC = true;
    Service->OBJECT_LOCREGCmd(*Objects, o.get(), tecmd_insert);
    Service->OBJECT_SaveData(*Objects, o.get(), SaveOpt(slo_CalcUpdateFlags));
  }

  // A configuration whose report "AGSExport" lists layouts with these comments.
  QString WriteConfiguration(const QString& AName, const QStringList& AComments) {
    auto list = TVClass_LayoutList::CreateRoot();
    TVClass_LayoutReport* report = list->Reports()->AddReport(QStringLiteral("AGSExport"));
    for (const QString& comment : AComments) {
      auto layout = TVClass_Graphic::CreateRoot();
      layout->GetObjectAs<TVClass_GraphicQVConfig>(10)->SetComments(comment);
      report->LayoutIDs()->AddID(list->AddLayout(*layout));
    }
    const QString file = FDir.filePath(AName);
    list->SaveToFileExt(file);
    return file;
  }

  TAGSTestQueryNode* QueryNode() {
    auto* node = DatabaseNode->AddClassToCollection<TAGSTestQueryNode>();
    EXPECT_TRUE(DatabaseNode->PrepareObjectQuery(node->Query.get()));
    return node;
  }

  TVClass_PublicationMethodExportAGS* NewMethod(TV_Vardok* ANode, const QString& AConfig) {
    auto* m = Methods->AddClassToCollection<TVClass_PublicationMethodExportAGS>();
    m->Database = Db;
    m->VOMClass = ANode;
    m->InitMethod();
    m->FUsedConfigFile = AConfig;
    m->SetAGSVersion(AConfig);
    m->FDescriptionItemIndex = 0;
    m->FDescriptionTypeDesc = QString::fromUtf16(DefaultGroundDescriptionDescriptor);
    m->FExportFileName = FDir.filePath(QStringLiteral("out.ags"));
    return m;
  }

  static QByteArray Bytes(const QString& AFile) {
    QFile f(AFile);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QStringList Lines(const QString& AFile) {
    QString text = QString::fromLatin1(Bytes(AFile));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
  }

  QTemporaryDir FDir;
  TDbServerDatabase FServer{kServer, FDir.filePath(QStringLiteral("ags.db"))};
  TDefaultSystemLibrary Library;
  std::unique_ptr<TVClass_Databases> Databases;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVardokObjectDatabase> Objects;
  std::unique_ptr<TVClass_DBData_Object> Service;
  std::unique_ptr<TVOMDB_Database> DatabaseNode;
  std::unique_ptr<TVClass_PublicationMethods> Methods;
};

const QStringList kDETLHead = {
    "\"GROUP\",\"DETL\"", "\"HEADING\",\"LOCA_ID\",\"DETL_TOP\",\"DETL_BASE\",\"DETL_DESC\"",
    "\"UNIT\",\"\",\"m\",\"m\",\"\"", "\"TYPE\",\"ID\",\"2DP\",\"2DP\",\"X\""};

TEST_F(AGSExportOnServer, AQueryNodeWritesTRANThenTheLayerDescriptionsOfEveryObject) {
  SaveBorehole(1, QStringLiteral("BH 1"),
               {{1.005, {{"sand \"fine\",\r\nsilty"}}}, {4.25, {{"gravel"}, {"peat lens", true, 2.5}}}});
  SaveBorehole(2, QStringLiteral("BH 2"), {{3, {}}});  // layers without sub-layers give no rows
  TAGSTestQueryNode* node = QueryNode();
  TVClass_PublicationMethodExportAGS* m =
      NewMethod(node, WriteConfiguration(QStringLiteral("AGSExport_4-1.AED"), {QStringLiteral("AGSEXPORT=detl")}));
  m->SetTRANValue(TVClass_PublicationMethodExportAGS::tran_PROD, QStringLiteral("Lab \"North\""));
  EXPECT_EQ(m->FExportMode, em_Query);
  m->Run();

  const QStringList lines = Lines(m->FExportFileName);
  ASSERT_GE(lines.size(), 6);
  EXPECT_EQ(lines[0], QStringLiteral("\"GROUP\",\"TRAN\""));
  EXPECT_EQ(lines[1], QStringLiteral("\"HEADING\",\"TRAN_ISNO\",\"TRAN_DATE\",\"TRAN_PROD\",\"TRAN_STAT\",\"TRAN_DESC\","
                                     "\"TRAN_AGS\",\"TRAN_RECV\",\"TRAN_DLIM\",\"TRAN_RCON\",\"TRAN_REM\""));
  EXPECT_EQ(lines[2], QStringLiteral("\"UNIT\",\"\",\"yyyy-mm-dd\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""));
  EXPECT_EQ(lines[3], QStringLiteral("\"TYPE\",\"X\",\"DT\",\"X\",\"X\",\"X\",\"X\",\"X\",\"X\",\"X\",\"X\""));
  EXPECT_EQ(lines[4], QStringLiteral("\"DATA\",\"0\",\"") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                          QStringLiteral("\",\"Lab \"\"North\"\"\",\"\",\"\",\"4.1\",\"\",\"|\",\"+\",\"\""));
  QStringList expected = {QString()};
  expected << kDETLHead
           << "\"DATA\",\"BH 1\",\"0.00\",\"1.01\",\"sand \"\"fine\"\", silty\""
           << "\"DATA\",\"BH 1\",\"1.01\",\"4.25\",\"gravel\"" << "\"DATA\",\"BH 1\",\"2.50\",\"2.50\",\"peat lens\"";
  EXPECT_EQ(lines.mid(5), expected);
  // Without the legend classification file the rows are still written and the run warns.
  EXPECT_TRUE(m->LastNotice.Warning);
  EXPECT_TRUE(m->LastNotice.Text.startsWith(GetMsgText(1792)));
  EXPECT_TRUE(m->LastNotice.Text.contains(QStringLiteral("AGSLEGEND.VLQ")));
}

TEST_F(AGSExportOnServer, NoRowsLeaveOutTheDETLGroupAndTheBlockListDecidesTheGroups) {
  SaveBorehole(1, QStringLiteral("BH 1"), {{3, {}}});
  TAGSTestQueryNode* node = QueryNode();
  const QString config = WriteConfiguration(QStringLiteral("AGSExport.AED"), {QStringLiteral("AGSEXPORT=DETL")});
  TVClass_PublicationMethodExportAGS* m = NewMethod(node, config);
  m->Run();
  QStringList lines = Lines(m->FExportFileName);
  EXPECT_EQ(lines.size(), 5);  // TRAN only, no blank line after it
  EXPECT_TRUE(lines.last().contains(QStringLiteral("\"4.0\"")));
  // The legend is calculated for every borehole with layers, so the missing file still warns.
  EXPECT_TRUE(m->LastNotice.Warning);

  // Only DETL listed: the file begins with the blank line before the DETL block.
  SaveBorehole(2, QStringLiteral("BH 2"), {{3, {{"clay"}}}});
  TVClass_PublicationMethodExportAGS* listed = NewMethod(QueryNode(), config);
  listed->FUseBlockList = true;
  listed->AddToBlockList(QStringLiteral("**DETL"));
  listed->Run();
  QStringList expected = {QString()};
  expected << kDETLHead << "\"DATA\",\"BH 2\",\"0.00\",\"3.00\",\"clay\"";
  EXPECT_EQ(Lines(listed->FExportFileName), expected);
}

TEST_F(AGSExportOnServer, OneFilePerObjectOrOnlyTheNodesObject) {
  SaveBorehole(1, QStringLiteral("BH 1"), {{2, {{"sand"}}}});
  SaveBorehole(2, QStringLiteral("BH 2"), {{3, {{"clay"}}}});
  const QString config = WriteConfiguration(QStringLiteral("AGSExport.AED"), {QStringLiteral("AGSEXPORT=DETL")});
  TAGSTestQueryNode* node = QueryNode();
  TVClass_PublicationMethodExportAGS* m = NewMethod(node, config);
  m->FUseSingleFiles = true;
  m->FExportFileName = FDir.filePath(QStringLiteral("single_"));
  m->Run();
  QStringList files = QDir(FDir.path()).entryList({QStringLiteral("single_*.AGS")}, QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
  for (qint32 i = 0; i < 2; ++i) {
    const QStringList lines = Lines(FDir.filePath(files[i]));
    ASSERT_EQ(lines.size(), 11);
    EXPECT_TRUE(lines[10].startsWith(QStringLiteral("\"DATA\",\"BH %1\"").arg(i + 1))) << lines[10].toStdString();
  }

  // The node's object only: one file, the export name itself.
  ASSERT_TRUE(node->Query->IsExecuted());
  TVClass_PublicationMethodExportAGS* one = NewMethod(node, config);
  one->FExportMode = em_singleObject;
  one->ExportQueryToAGS(*node->Query, kPrj, 2);
  const QStringList lines = Lines(one->FExportFileName);
  ASSERT_EQ(lines.size(), 11);
  EXPECT_EQ(lines[10], QStringLiteral("\"DATA\",\"BH 2\",\"0.00\",\"3.00\",\"clay\""));
}

TEST_F(AGSExportOnServer, AutomationTakesTheParameterTextAndAnEmptyQueryWritesNothing) {
  const QString config = WriteConfiguration(QStringLiteral("AGSExport_4-1.AED"), {QStringLiteral("AGSEXPORT=DETL")});
  TVClass_PublicationMethodExportAGS* empty = NewMethod(QueryNode(), config);
  empty->Run();
  EXPECT_EQ(empty->LastNotice.Text, GetMsgText(1662));
  EXPECT_EQ(empty->LastNotice.Caption, GetMsgText(3189));
  EXPECT_FALSE(QFile::exists(empty->FExportFileName));

  SaveBorehole(1, QStringLiteral("BH 1"), {{2, {{"sand"}}}});
  TVClass_PublicationMethodExportAGS* m = NewMethod(QueryNode(), FDir.filePath(QStringLiteral("elsewhere.AED")));
  const QString target = FDir.filePath(QStringLiteral("auto.ags"));
  Methods->FAutomationParams = QStringLiteral("FileName=") + target + QStringLiteral("\r\nAGSConfig=") + config +
                               QStringLiteral("\r\nDescriptionType=") +
                               QString::fromUtf16(DefaultGroundDescriptionDescriptor) +
                               QStringLiteral("\r\nTRAN_PROD=Vardok\r\nTRAN_REM=night run");
  m->Run();
  const QStringList lines = Lines(target);
  ASSERT_EQ(lines.size(), 11);
  // The edition stays the one of the configuration the method was made with.
  EXPECT_TRUE(lines[4].endsWith(QStringLiteral("\"Vardok\",\"\",\"\",\"4.0\",\"\",\"|\",\"+\",\"night run\"")))
      << lines[4].toStdString();
  EXPECT_EQ(lines[10], QStringLiteral("\"DATA\",\"BH 1\",\"0.00\",\"2.00\",\"sand\""));
}

}  // namespace
