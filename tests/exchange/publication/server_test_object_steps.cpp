// Job steps over the objects of a node, against a real database: the ground-description
// export writes one row per layer into the export table and a rerun replaces an
// object's rows; the unpack step writes data sequences kept as binary contents into
// their value table, each object into the table of its own type. The same suite runs
// on SQLite and on the PostgreSQL test server (the kind in VARDOK_TEST_SERVER).

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "framework/config/vardok_config.h"
#include "core/process_values.h"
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
#include "db_servers/db_server_kind.h"
#include "exchange/export_server_fixture.h"
#include "exchange/publication/object_query_methods.h"
#include "exchange/publication/publication.h"
#include "exchange/publication/publication_method.h"
#include "exchange/publication/publication_method_user_config.h"
#include "exchange/publication/publication_object_steps.h"
#include "model/database/database_settings.h"
#include "model/database/vdo_database.h"
#include "model/grounddescriptions/default_ground_description.h"
#include "model/grounddescriptions/ugl_ground_description.h"
#include "model/syslib/default_system_library.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_data.h"
#include "objectmanager/nodes/om_database_nodes.h"
#include "objectmanager/nodes/om_node_kinds.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kServer = VardokTestServer();

struct TLayer {
  double Bottom;
  const char* GroundUnit;
  const char* UnitSymbol;
  const char* Description;
};

class ObjectStepsOnServer : public TExportServerTest {
 protected:
  ObjectStepsOnServer() : TExportServerTest(kServer) {}

  // A borehole whose ground description holds the layers (description type AType when set).
  void SaveBorehole(qint32 ALoc, std::initializer_list<TLayer> ALayers, const QString& AType = QString()) {
    auto o = NewObject(kBore, ALoc, QStringLiteral("Object %1").arg(ALoc));
    TVClass_Table* t = o->TABLES_TableNeeded(QString::fromUtf16(DefaultGroundDescriptionDescriptor));
    ASSERT_NE(t, nullptr);
    t->SetTableClassData(TV_Vardok::Create(TVClass_UGL_ObjectGroundDescription::StaticClass()));
    auto* gd = static_cast<TVClass_UGL_ObjectGroundDescription*>(t->GetTableClassData());
    auto* borehole = gd->UGL_Boreholes()->AddClassToCollection<TVClass_UGL_Borehole>();
    borehole->SetDescriptionTypeMacro(AType);
    for (const TLayer& l : ALayers) {
      auto* layer = borehole->LayerData()->UGL_Layers()->AddClassToCollection<TVClass_UGL_Layer>();
      layer->SetBottom(l.Bottom);
      layer->SetGroundUnit(QString::fromUtf8(l.GroundUnit));
      layer->SetUnitSymbol(QString::fromUtf8(l.UnitSymbol));
      layer->SetDescription(QString::fromUtf8(l.Description));
    }
    t->GetTableData()->WasUpdateC = true;
    Save(o.get());
  }

  // A borehole whose data sequence "CPT" of AValues rows is kept as binary contents.
  void SaveSequence(qint32 ALoc, qint32 AValues) {
    auto o = NewObject(kBore, ALoc, QStringLiteral("Object %1").arg(ALoc));
    TVClass_Table* seq = o->DATASEQ_CreateNew(QStringLiteral("CPT"));
    for (qint32 i = 0; i < AValues; ++i) {
      TVClass_Record* r = seq->AppendObjectRecord();
      r->SetValue(3, QString::number(0.5 * (i + 1)));
      r->SetValue(4, QString::number(i * 10));
    }
    o->TTABS_UpdateSummaryTable(CatT_DataSequence);
    Save(o.get());
  }

  // A method whose job is the one step, run on the node.
  void RunStep(std::unique_ptr<TVClass_PublicationElement> AStep, TV_Vardok* ANode) {
    auto* method = Methods->AddClassToCollection<TVClass_PublicationMethodUserConfig>();
    method->Database = Db;
    method->VOMClass = ANode;
    method->PublicationConfig()->Elements()->AddClassCopyToCollection(AStep.get());
    method->Run();
  }

  QStringList Rows(const QString& ASQL) {
    auto table = TVClass_Table::CreateRoot();
    Db->VDODatabase()->ReadUnstructuredTableData(ASQL, *table, {});
    QStringList rows;
    for (qint32 i = 0; i < table->GetTableData()->RecordCount(); ++i) {
      const TVClass_Record* r = table->GetTableData()->Record(i);
      QStringList values;
      for (qint32 f = 0; f < table->FieldDefs()->Count(); ++f)
        values << r->GetValue(f).trimmed();
      rows << values.join(u'|');
    }
    return rows;
  }

  QString Table(const QString& AName) const {
    return Db->VDODatabase()->VDO_GetSchemaTabName(Db->VDODatabase()->VDO_GetPrefixTabName(AName));
  }

  // The export rows: LOCID, RECID, depths as numbers, units and the text.
  QStringList ExportRows() {
    QStringList rows;
    for (const QString& row : Rows(QStringLiteral("SELECT PRJ_ID, LOCID, RECID, DEPTHFROM, DEPTHTO, GROUNDUNIT, UNITSYMBOL, "
                                                  "GEOLDESC FROM ") +
                                   Table(QStringLiteral("EXP_BOREUGL")) + QStringLiteral(" ORDER BY LOCID, RECID"))) {
      QStringList v = row.split(u'|');
      for (qint32 depth : {3, 4}) v[depth] = QString::number(v[depth].replace(u',', u'.').toDouble());
      rows << v.join(u'|');
    }
    return rows;
  }

  qint64 Count(const QString& ATable) {
    return Db->VDODatabase()->VDO_FDC_ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM ") + Table(ATable)).toLongLong();
  }
};

TEST_F(ObjectStepsOnServer, LayersExportAsRowsAndARerunReplacesTheObjectsRows) {
  SaveBorehole(1, {{1.5, "qh", "Qh", "sand,\r\nsilty"}, {4.25, "qp", "", "gravel"}, {7, "t", "T", "clay"}});
  SaveBorehole(2, {{2, "qh", "Qh", "fill"}});
  Save(NewObject(QStringLiteral("ABC"), 3, QStringLiteral("Object 3")).get());
  RunStep(TVClass_PublicationElementExportGroundDesc::CreateRoot(), DatabaseNode.get());
  const QStringList expected = {"AB12CD|1|1|0|1.5|qh|Qh|sand, silty", "AB12CD|1|2|1.5|4.25|qp|qp|gravel",
                                "AB12CD|1|3|4.25|7|t|T|clay", "AB12CD|2|1|0|2|qh|Qh|fill"};
  EXPECT_EQ(ExportRows(), expected);

  // Again for one object: its rows are replaced, the others stay.
  auto* object = DatabaseNode->AddClassToCollection<TVOMDB_Object>();
  object->PrivPRJID = kPrj;
  object->PrivLOCID = 1;
  RunStep(TVClass_PublicationElementExportGroundDesc::CreateRoot(), object);
  EXPECT_EQ(ExportRows(), expected);
  RunStep(TVClass_PublicationElementExportGroundDesc::CreateRoot(), DatabaseNode.get());
  EXPECT_EQ(ExportRows(), expected);
}

TEST_F(ObjectStepsOnServer, ADescriptionTypeNamesTheLayersButNotTheTable) {
  SaveBorehole(1, {{3, "qh", "Qh", "sand"}}, QStringLiteral("FIELD"));
  auto step = TVClass_PublicationElementExportGroundDesc::CreateRoot();
  step->SetDescriptionTypeMacro(QStringLiteral("FIELD"));
  RunStep(std::move(step), DatabaseNode.get());
  EXPECT_EQ(ExportRows(), QStringList{"AB12CD|1|1|0|3|qh|Qh|sand"});

  // A description type the borehole does not have: its earlier rows go, none come.
  step = TVClass_PublicationElementExportGroundDesc::CreateRoot();
  step->SetDescriptionTypeMacro(QStringLiteral("LAB"));
  RunStep(std::move(step), DatabaseNode.get());
  EXPECT_EQ(ExportRows(), QStringList());
  EXPECT_EQ(TVClass_QueryMethod_ExportGroundDescriptions::ExportTableName(Db, QStringLiteral("BOREUGL:LAB")),
            Db->VDODatabase()->VDO_GetPrefixTabName(QStringLiteral("EXP_BOREUGL")));
}

TEST_F(ObjectStepsOnServer, AnEmptyDescriptorMakesTheBareTableAndSkipsEveryBorehole) {
  SaveBorehole(1, {{3, "qh", "Qh", "sand"}});
  auto query = TVClass_VQQuery::CreateRoot();
  ASSERT_TRUE(DatabaseNode->PrepareObjectQuery(query.get()));
  Db->QUERY_Execute(*query, nullptr, TVQ_ParamsSourceOptions{tsqps_DisableDialog}, QString(), {});
  ASSERT_EQ(query->ObjectCount(), 1);
  TVClass_QueryMethod_ExportGroundDescriptions::CreateRoot()->Execute(Db, query.get(), QString());
  EXPECT_EQ(Count(QStringLiteral("EXP_")), 0);
}

TEST_F(ObjectStepsOnServer, ANodeThatIsNoObjectManagerNodeLeavesTheStepsWithNothingToDo) {
  SaveBorehole(1, {{3, "qh", "Qh", "sand"}});
  auto plain = TV_Vardok::CreateRoot();
  EXPECT_TRUE(TVClass_PublicationElementExportGroundDesc::CreateRoot()->Execute(Db, plain.get()));
  EXPECT_TRUE(TVClass_PublicationElementUnzipDataSequences::CreateRoot()->Execute(Db, plain.get()));
  EXPECT_FALSE(Db->VDODatabase()->VDO_TableExists(Db->VDODatabase()->VDO_GetPrefixTabName(QStringLiteral("EXP_BOREUGL"))));
}

TEST_F(ObjectStepsOnServer, SequencesKeptAsBinaryContentsAreWrittenAsValueRowsOfEachObjectsType) {
  // The first object's type has no data sequences; the boreholes after it are unpacked.
  Save(NewObject(QStringLiteral("ABC"), 1, QStringLiteral("Object 1")).get());
  SaveSequence(2, 4);
  SaveSequence(3, 2);
  const QString values = QStringLiteral("LOC_BORESNDD");
  ASSERT_EQ(Count(values), 0);
  RunStep(TVClass_PublicationElementUnzipDataSequences::CreateRoot(), DatabaseNode.get());
  EXPECT_EQ(Count(values), 6);
  // A rerun writes the same rows again instead of adding them.
  RunStep(TVClass_PublicationElementUnzipDataSequences::CreateRoot(), DatabaseNode.get());
  EXPECT_EQ(Count(values), 6);
  EXPECT_EQ(Rows(QStringLiteral("SELECT LOCID, COUNT(*) FROM ") + Table(values) + QStringLiteral(" GROUP BY LOCID ORDER BY LOCID")),
            (QStringList{"2|4", "3|2"}));

  // An abort between objects ends the step, and with it the job.
  GlobalAbortFlag = true;
  auto step = TVClass_PublicationElementUnzipDataSequences::CreateRoot();
  EXPECT_FALSE(step->Execute(Db, DatabaseNode.get()));
}

}  // namespace
