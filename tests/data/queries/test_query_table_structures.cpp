// Table structures of query tables on a database (SQLite in a temporary folder):
// short and long table names of every group, measurement data-type tables, the
// system tables of the database, foreign tables read once, and the field types of
// condition fields that follow from them.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "data/databases/databases.h"
#include "data/queries/query.h"
#include "data/queries/query_helper.h"
#include "model/database/command_model.h"
#include "model/database/vdo_database.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_structure.h"
#include "../../model/measurements/measurement_fixture.h"
#include "query_test_support.h"

namespace {

class QueryTableStructures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    App = TVClass_VardokApplication::CreateRoot();
    App->GetDatabases()->AddDatabase(FDC_DataBase, S("DB"), QString(), false);
    Db = App->GetDatabases()->Database(0);
    QFile file(Dir.filePath(S("q.db")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Db->VDODatabase()->VDO_OpenConnection(S("DriverID=SQLite;Database=") + Dir.filePath(S("q.db")), QString(), true);
    ASSERT_NE(Db->MeasurementDescription(), nullptr);
    Db->MeasurementDescription()->AssignClass(MakeTestDescription().get());
    TV_Vardok* wells = Db->ObjectTypeDefinitions()->AddCoreTableStructure(S("WELLS"));
    objecttype_structures::FieldDefs(wells)->AddField(S("DEPTH"), S("N"), 10, 2, 1, 0, S("Depth"));
    Helper = TVClass_VQQueryHelper::CreateRoot();
  }
  void Exec(const QString& sql) {
    TVDO_DF_ExecuteCommandSet set;
    auto cmd = std::make_unique<TVDO_DF_ExecuteCommand>();
    cmd->SQLCmd = sql;
    set.CommandSet.Add(std::move(cmd));
    Db->VDODatabase()->VDO_ExecuteCommandSet(set);
  }
  struct TResult {
    bool Found = false;
    QString DisplayName, DataType;
    QStringList Fields;
  };
  TResult Get(const char* table, TVQ_DetectTableStructureOptions options = {dtsopt_LongTableNames}) {
    TResult r;
    auto s = TVClass_TableStructure::CreateRoot();
    r.Found = Helper->GetQueryTableStructure(Db, S(table), options, r.DisplayName, r.DataType, s.get());
    for (qint32 i = 0; i < s->FieldDefs()->Count(); ++i) r.Fields.append(s->FieldDefs()->FieldDef(i)->Field_Name());
    return r;
  }
  QTemporaryDir Dir;
  std::unique_ptr<TVClass_VardokApplication> App;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVClass_VQQueryHelper> Helper;
};

TEST_F(QueryTableStructures, NamesOfEveryGroup) {
  const struct {
    const char* table;
    bool longNames;
    const char* field;     // a field the structure has; nullptr: none found
    const char* dataType;  // the data-type output
  } cases[] = {
      {"LOCREG", false, "LONGNAME", ""},
      {"WELLS", false, "DEPTH", ""},
      {"VLQLAYER", false, "RES_ERR", ""},
      {"VARDOK_LOC_LOCREG", false, nullptr, ""},  // a long name needs its option
      {"VARDOK_LOC_LOCREG", true, "LONGNAME", ""},
      {"vardok_loc_wells", true, "DEPTH", ""},
      {"VARDOK_HIS_WELLS", true, nullptr, ""},  // no history table kept for it
      {"VARDOK_VLQ_LAYER", true, "RES_ERR", ""},
      {"VARDOK_MES_HYDVAL01", true, "PARAM_DESC", "HYD"},
      {"VARDOK_MES_GWLtxt01", true, "MESTEXT", "GWL"},
      {"VARDOK_MES_ZZZVAL01", true, nullptr, "ZZZ"},  // no such data type, no such table
      {"VARDOK_MES_HYDTAB01", true, "CA", "HYD"},
      {"VARDOK_MES_MESREG", true, "VARDOKGUID", ""},
      {"VARDOK_SYS_NOSUCH", true, nullptr, ""},
  };
  for (const auto& c : cases) {
    const TResult r = Get(c.table, c.longNames ? TVQ_DetectTableStructureOptions{dtsopt_LongTableNames}
                                               : TVQ_DetectTableStructureOptions{});
    EXPECT_EQ(r.Found, c.field != nullptr) << c.table;
    if (c.field) EXPECT_TRUE(r.Fields.contains(S(c.field))) << c.table << " " << r.Fields.join(u',').toStdString();
    EXPECT_EQ(r.DataType, S(c.dataType)) << c.table;
  }
  // A data-type table shows the data type's name and has its database-table columns.
  const TResult hyd = Get("VARDOK_MES_HYDTAB01");
  EXPECT_EQ(hyd.DisplayName, S("Hydrochemistry"));
  EXPECT_TRUE(hyd.Fields.contains(S("SMPID")) && hyd.Fields.contains(S("REMARK")));
  // The measurement register with its extension fields.
  const TResult reg = Get("VARDOK_MES_MESREG");
  EXPECT_TRUE(reg.Fields.contains(S("SMPID")) && reg.Fields.contains(S("PARSMPID")));
}

TEST_F(QueryTableStructures, ForeignTablesAreReadOnce) {
  Exec(S("CREATE TABLE FOREIGN_T (NAME VARCHAR(20), AMOUNT DOUBLE PRECISION)"));
  TResult r = Get("FOREIGN_T");
  EXPECT_TRUE(r.Found);
  EXPECT_EQ(r.DisplayName, S("FOREIGN_T"));
  EXPECT_EQ(r.Fields, (QStringList{S("NAME"), S("AMOUNT")}));
  EXPECT_FALSE(Get("FOREIGN_T", {dtsopt_LongTableNames, dtsopt_DetectVardokTablesOnly}).Found);

  // Kept by the helper: the table is not read again until the cache is cleared.
  Exec(S("DROP TABLE FOREIGN_T"));
  EXPECT_TRUE(Get("foreign_t").Found);
  Helper->ClearExternalTableStrucs();
  EXPECT_FALSE(Get("FOREIGN_T").Found);

  // A name that is no table name never reaches a statement.
  Exec(S("CREATE TABLE KEEP_T (A INTEGER)"));
  EXPECT_FALSE(Get("KEEP_T; DROP TABLE KEEP_T").Found);
  EXPECT_FALSE(Get("KEEP_T WHERE 1=1 UNION SELECT 1").Found);
  EXPECT_TRUE(Get("KEEP_T").Found);
}

TEST_F(QueryTableStructures, FieldTypesOfConditionFields) {
  auto q = TVClass_VQQuery::CreateRoot();
  TVClass_VQSingleQuery* s = q->SingleQueries()->AddQuery();
  s->SetQueryType(gqsqt_UserTemplate);
  s->GetTables()->AddTables({S("VARDOK_LOC_LOCREG"), S("VARDOK_MES_HYDTAB01"), S("VARDOK_MES_HYDVAL01")});
  const struct {
    const char* field;
    TVardokFieldType type;
  } cases[] = {
      {"VARDOK_MES_HYDTAB01.CA", vardft_Int},
      {"VARDOK_MES_HYDTAB01.REMARK", vardft_Text},
      {"VARDOK_LOC_LOCREG.LONGNAME", vardft_Text},
      {"VARDOK_LOC_WELLS.DEPTH", vardft_Double},
      {"MAX(VARDOK_MES_HYDTAB01.CA)", vardft_Text},  // inside a field function
      {"VARDOK_MES_HYDTAB01.NOSUCH", vardft_Text},
  };
  for (const auto& c : cases) EXPECT_EQ(Helper->GetParamFieldType(Db, s, S(c.field)), c.type) << c.field;

  // A join query names its tables short.
  s->SetQueryType(gqsqt_DefaultJoin);
  EXPECT_EQ(Helper->GetParamFieldType(Db, s, S("WELLS.DEPTH")), vardft_Double);
  EXPECT_EQ(Helper->GetParamFieldType(Db, s, S("VARDOK_LOC_WELLS.DEPTH")), vardft_Text);

  // The first query table that has a bare field name.
  QString table, dataType;
  auto def = TVClass_FieldDef::CreateRoot();
  EXPECT_TRUE(Helper->FindFieldInQueryTables(Db, S("MG"), {S("VARDOK_LOC_LOCREG"), S("VARDOK_MES_HYDTAB01")},
                                             {dtsopt_LongTableNames}, table, dataType, def.get()));
  EXPECT_EQ(table, S("VARDOK_MES_HYDTAB01"));
  EXPECT_EQ(dataType, S("HYD"));
  EXPECT_EQ(def->Field_Name(), S("MG"));
  EXPECT_FALSE(Helper->FindFieldInQueryTables(Db, S("VARDOK_LOC_LOCREG.MG"),
                                              {S("VARDOK_LOC_LOCREG"), S("VARDOK_MES_HYDTAB01")},
                                              {dtsopt_LongTableNames}, table, dataType, def.get()));
}

}  // namespace
