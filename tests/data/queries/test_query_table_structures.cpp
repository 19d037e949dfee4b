// Table structures of query tables on a database (SQLite in a temporary folder):
// short and long table names of every group, measurement data-type tables, the
// system tables of the database, foreign tables read once, and the field types of
// condition fields that follow from them.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/vardok_error.h"
#include "data/databases/databases.h"
#include "data/queries/query.h"
#include "data/queries/query_helper.h"
#include "model/database/command_model.h"
#include "model/database/vdo_database.h"
#include "framework/persistent/node_tree.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/objecttypes/structure_access.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"
#include "../../model/measurements/measurement_fixture.h"
#include "query_sqlite_suite.h"
#include "query_test_support.h"

namespace {

// Prepares a database with a test measurement description and an own location table WELLS, so that
// every kind of table name has something to find. The tests ask the helper for structures by name
// and compare the fields and data types it returns.
class QueryTableStructures : public QuerySQLiteSuite {
 protected:
  void SetUp() override {
    QuerySQLiteSuite::SetUp();
    if (HasFatalFailure()) return;
    // The next line works through this pointer, so a database without a description must stop the
    // set-up here.
    ASSERT_NE(Db->MeasurementDescription(), nullptr);
    // The test description is a temporary that is gone after this statement, so its content is
    // assigned and no pointer to it is kept.
    Db->MeasurementDescription()->AssignClass(MakeTestDescription().get());
    // The table is registered under its short name; the long name VARDOK_LOC_WELLS used below
    // follows from that.
    TV_Vardok* wells = Db->ObjectTypeDefinitions()->AddCoreTableStructure(S("WELLS"));
    objecttype_structures::FieldDefs(wells)->AddField(S("DEPTH"), S("N"), 10, 2, 1, 0, S("Depth"));
    Helper = TVClass_VQQueryHelper::CreateRoot();
  }
  void Exec(const QString& sql) { Db->VDODatabase()->ExecuteSQL(sql); }
  // The outputs of one structure request together, with the fields reduced to their names.
  struct TResult {
    bool Found = false;
    QString DisplayName, DataType;
    QStringList Fields;
  };
  // Uses a new structure for each call, so fields of an earlier table cannot leak into the result.
  // The fields are collected even when nothing was found. Long names are the default because most
  // tests use them.
  TResult Get(const char* table, TVQ_DetectTableStructureOptions options = {dtsopt_LongTableNames}) {
    TResult r;
    auto s = TVClass_TableStructure::CreateRoot();
    r.Found = Helper->GetQueryTableStructure(Db, S(table), options, r.DisplayName, r.DataType, s.get());
    for (qint32 i = 0; i < s->FieldDefs()->Count(); ++i) r.Fields.append(s->FieldDefs()->FieldDef(i)->Field_Name());
    return r;
  }
  // Neither the table nor the field is checked for null, so both must exist in the system
  // structures.
  static const TVClass_FieldDef* FindSystemStructureField(const char* table, const char* field) {
    return objecttype_structures::FieldDefs(FindSystemStructure(S(table)))->FindFieldDef(S(field));
  }
  static QString LongOf(const char* table, const char* field) {
    return FindSystemStructureField(table, field)->Field_Long();
  }
  std::unique_ptr<TVClass_VQQueryHelper> Helper;
};

TEST_F(QueryTableStructures, NamesOfEveryGroup) {
  // The middle part of a long name selects the group, and in the MES group the next three letters
  // give the data type. Short names carry no VARDOK prefix, so VLQLAYER and VARDOK_VLQ_LAYER are
  // the same table. Case does not count, as the lower-case WELLS row shows.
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
    if (c.field) { EXPECT_TRUE(r.Fields.contains(S(c.field))) << c.table << " " << r.Fields.join(u',').toStdString(); }
    // Checked for misses too: the data type is read from the name, so VARDOK_MES_ZZZVAL01 reports
    // ZZZ although no structure is found.
    EXPECT_EQ(r.DataType, S(c.dataType)) << c.table;
  }
  // A data-type table shows the data type's name and has its database-table columns.
  const TResult hyd = Get("VARDOK_MES_HYDTAB01");
  EXPECT_EQ(hyd.DisplayName, S("Hydrochemistry"));
  // These two columns belong to the database table rather than to the parameters of the data type.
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
  // The option shuts out foreign tables even when, as here, the table has just been read and is
  // known to the helper.
  EXPECT_FALSE(Get("FOREIGN_T", {dtsopt_LongTableNames, dtsopt_DetectVardokTablesOnly}).Found);

  // Kept by the helper: the table is not read again until the cache is cleared.
  Exec(S("DROP TABLE FOREIGN_T"));
  // The table is gone from the database, so this answer can come only from the helper. The small
  // letters show that its cache ignores case.
  EXPECT_TRUE(Get("foreign_t").Found);
  Helper->ClearExternalTableStrucs();
  EXPECT_FALSE(Get("FOREIGN_T").Found);

  // A name that is no table name never reaches a statement.
  Exec(S("CREATE TABLE KEEP_T (A INTEGER)"));
  EXPECT_FALSE(Get("KEEP_T; DROP TABLE KEEP_T").Found);
  EXPECT_FALSE(Get("KEEP_T WHERE 1=1 UNION SELECT 1").Found);
  // Finding the table also shows that the DROP in the first name was not carried out.
  EXPECT_TRUE(Get("KEEP_T").Found);
}

TEST_F(QueryTableStructures, FieldTypesOfConditionFields) {
  auto q = TVClass_VQQuery::CreateRoot();
  TVClass_VQSingleQuery* s = q->SingleQueries()->AddQuery();
  s->SetQueryType(gqsqt_UserTemplate);
  s->GetTables()->AddTables({S("VARDOK_LOC_LOCREG"), S("VARDOK_MES_HYDTAB01"), S("VARDOK_MES_HYDVAL01")});
  // WELLS is not among the tables of the query and still gets its type, so the field's own prefix
  // decides. What cannot be resolved, an unknown field or a function, counts as text.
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
  // The tables are searched in the given order. LOCREG has no MG, so HYDTAB01 is reported along
  // with its data type and the field's definition.
  EXPECT_TRUE(Helper->FindFieldInQueryTables(Db, S("MG"), {S("VARDOK_LOC_LOCREG"), S("VARDOK_MES_HYDTAB01")},
                                             {dtsopt_LongTableNames}, table, dataType, def.get()));
  EXPECT_EQ(table, S("VARDOK_MES_HYDTAB01"));
  EXPECT_EQ(dataType, S("HYD"));
  EXPECT_EQ(def->Field_Name(), S("MG"));
  // The field must come without its table; a name with a prefix is not taken apart here and is not
  // found.
  EXPECT_FALSE(Helper->FindFieldInQueryTables(Db, S("VARDOK_LOC_LOCREG.MG"),
                                              {S("VARDOK_LOC_LOCREG"), S("VARDOK_MES_HYDTAB01")},
                                              {dtsopt_LongTableNames}, table, dataType, def.get()));
}

TEST_F(QueryTableStructures, UserSQLResults) {
  Exec(S("CREATE TABLE FOREIGN_T (NAME VARCHAR(20), AMOUNT DOUBLE PRECISION)"));
  auto q = TVClass_VQQuery::CreateRoot();
  TVClass_VQSingleQuery* s = q->SingleQueries()->AddQuery();
  s->SetQueryType(gqsqt_UserSQL);
  // The placeholders of the node and the typed parameters take values that make a statement.
  s->GetUserSQL()->SetSQL(
      S("SELECT NAME, AMOUNT AS \"F.A\" FROM FOREIGN_T WHERE NAME = $INVID$ AND NAME <> '$PRJID$' AND "
        "AMOUNT > $LOCID$ AND AMOUNT < %NUMERICPARAM1"));
  auto structure = TVClass_TableStructure::CreateRoot();
  // $INVID$ stands bare and '$PRJID$' inside quotes, and both must give a statement the database
  // accepts. No real node or parameter value is needed to learn the columns.
  ASSERT_TRUE(Helper->GetUserSQLTableStructure(Db, s, structure.get()));
  ASSERT_EQ(structure->FieldDefs()->Count(), 2);
  EXPECT_EQ(structure->FieldDefs()->FieldDef(0)->Field_Name(), S("NAME"));
  // The alias F.A must lose its dot, since elsewhere a dot parts the table from the field, as in
  // FOREIGN_T.AMOUNT below.
  EXPECT_FALSE(structure->FieldDefs()->FieldDef(1)->Field_Name().contains(u'.'));
  // The columns of a template statement, named after their tables.
  s->SetQueryType(gqsqt_UserTemplate);
  s->GetTables()->AddTable(S("FOREIGN_T"));
  auto result = TVClass_Table::CreateRoot();
  Helper->DetectResultTableStructure(Db, s, S("SELECT AMOUNT, NAME FROM FOREIGN_T"), result.get(), 1, QString(),
                                     S("."));
  // Only the structure is wanted; the result table stays without records.
  EXPECT_EQ(result->GetRecordCount(), 0);
  ASSERT_EQ(result->FieldDefs()->Count(), 2);
  // The columns follow the statement and not the table, so AMOUNT comes first.
  EXPECT_EQ(result->FieldDefs()->FieldDef(0)->Field_Name(), S("FOREIGN_T.AMOUNT"));
  s->SetQueryType(gqsqt_UserSQL);
  // Read once per text.
  Exec(S("DROP TABLE FOREIGN_T"));
  // The table no longer exists, but the statement is unchanged, so the structure read before is
  // used again.
  EXPECT_TRUE(Helper->GetUserSQLTableStructure(Db, s, structure.get()));
  EXPECT_EQ(structure->FieldDefs()->Count(), 2);
  // A new text is not answered from the structure kept for the old one. As it is no query, it is
  // refused with an error of its own.
  s->GetUserSQL()->SetSQL(S("UPDATE FOREIGN_T SET NAME = 'x'"));
  try {
    Helper->GetUserSQLTableStructure(Db, s, structure.get());
    ADD_FAILURE();
  } catch (const EVardokError& e) {
    EXPECT_EQ(e.VDError(), 2566);
  }
}

TEST_F(QueryTableStructures, ResultColumnsTakeTheFieldsOfTheirTables) {
  const QStringList tables{S("VARDOK_LOC_LOCREG"), S("VARDOK_MES_HYDTAB01")};
  auto result = TVClass_Table::CreateRoot();
  // All columns start as texts of length 40, so each type, unit or long name checked below must
  // come from the stored definitions.
  for (const char* column : {"LONGNAME_1", "CA", "UNKNOWN"}) result->FieldDefs()->AddField(S(column), S("C"), 40, 0);
  Helper->DetectTableStructure(Db, result.get(), tables, {dtsopt_LongTableNames}, 1, QString(), S(":"));
  const TVClass_FieldDefs* f = result->FieldDefs();
  // A duplicate column of the driver is the field it repeats; a measurement column
  // is named after its data type.
  EXPECT_EQ(f->FieldDef(0)->Field_Name(), S("VARDOK_LOC_LOCREG:LONGNAME"));
  EXPECT_EQ(f->FieldDef(1)->Field_Name(), S("HYD:CA"));
  EXPECT_EQ(f->FieldDef(1)->Field_Type(), S("N"));
  EXPECT_EQ(f->FieldDef(1)->Field_Unit(), S("mg/l"));
  EXPECT_EQ(f->FieldDef(1)->Field_Long(), S("Calcium"));
  // A column that no table knows keeps its name.
  EXPECT_EQ(f->FieldDef(2)->Field_Name(), S("UNKNOWN"));

  // Names given in column order are looked up as they stand, and kept without renaming.
  auto named = TVClass_Table::CreateRoot();
  for (const char* column : {"C1", "C2"}) named->FieldDefs()->AddField(S(column), S("C"), 40, 0);
  Helper->DetectTableStructure(Db, named.get(), tables, {dtsopt_LongTableNames}, 0,
                               S(" VARDOK_MES_HYDTAB01.MG , VARDOK_LOC_LOCREG.LONGNAME"), S("."));
  // The column C1 takes the first name of the list, with the blanks around the comma removed, and
  // then that field's definition.
  EXPECT_EQ(named->FieldDefs()->FieldDef(0)->Field_Name(), S("VARDOK_MES_HYDTAB01.MG"));
  EXPECT_EQ(named->FieldDefs()->FieldDef(0)->Field_Type(), S("N"));
  EXPECT_EQ(named->FieldDefs()->FieldDef(1)->Field_Long(), LongOf("LOCREG", "LONGNAME"));

  // Plain SQL reads: a field takes its stored definition.
  auto q = TVClass_VQQuery::CreateRoot();
  TVClass_VQSingleQuery* s = q->SingleQueries()->AddQuery();
  s->GetTables()->AddTables(tables);
  auto plain = TVClass_Table::CreateRoot();
  // One column with its table, one bare and one that no table has; the first two must both be
  // found.
  for (const char* column : {"VARDOK_MES_HYDTAB01.CL", "LONGNAME", "OTHER"})
    plain->FieldDefs()->AddField(S(column), S("C"), 10, 0);
  Helper->MakeGoodTableStructureSQL(Db, s->GetTables(), plain.get());
  EXPECT_EQ(plain->FieldDefs()->FieldDef(0)->Field_Long(), S("Chloride"));
  // The length 10 given above is replaced by the stored one. The unknown column after it keeps its
  // 10.
  EXPECT_EQ(plain->FieldDefs()->FieldDef(1)->Field_Len(), FindSystemStructureField("LOCREG", "LONGNAME")->Field_Len());
  EXPECT_EQ(plain->FieldDefs()->FieldDef(2)->Field_Len(), 10);
}

TEST_F(QueryTableStructures, TableParameterTree) {
  auto q = TVClass_VQQuery::CreateRoot();
  TVClass_VQSingleQuery* s = q->SingleQueries()->AddQuery();
  s->SetQueryType(gqsqt_UserTemplate);
  // One location table, one data-type table and one unknown name. The unknown one must give no
  // node under either option.
  s->GetTables()->AddTables({S("VARDOK_LOC_WELLS"), S("VARDOK_MES_GWLTAB01"), S("NO_SUCH_TABLE")});
  // Writes each top node as its text and, in brackets, the number of its children, so one text
  // checks both.
  auto tops = [](const TVClass_VardokTree& t) {
    QStringList r;
    for (TVClass_VardokTreeNode* n = t.Items()->GetFirstNode(); n; n = n->GetNextSibling())
      r.append(n->Text() + QStringLiteral(" (%1)").arg(n->Items()->Count()));
    return r;
  };
  auto tree = TVClass_VardokTree::CreateRoot();
  // The options are bits, so each value is a shift by the option's number. This one leaves only
  // the data-type tables, the next one leaves them out.
  Helper->BuildTableParameters(Db, s, tree.get(), 1u << lbtvo_DatTypeTabsOnly, QString());
  ASSERT_EQ(tops(*tree).size(), 1);
  EXPECT_TRUE(tops(*tree).first().startsWith(S("Water levels   [VARDOK_MES_GWLTAB01]")))
      << tops(*tree).first().toStdString();
  // A new tree for each call, so the count below covers only the nodes of that call.
  tree = TVClass_VardokTree::CreateRoot();
  Helper->BuildTableParameters(Db, s, tree.get(), 1u << lbtvo_DatTypeTabsExcluse, QString());
  ASSERT_EQ(tops(*tree).size(), 1);
  // WELLS was registered without a visible name, so the text starts with the blanks before the
  // bracket. The "(" at the end comes from the child count added by the helper above.
  EXPECT_TRUE(tops(*tree).first().startsWith(S("   [VARDOK_LOC_WELLS] ("))) << tops(*tree).first().toStdString();
  EXPECT_EQ(tree->Items()->GetFirstNode()->GetFirstChild()->Text(), S("Depth   [DEPTH]"));

  // A user-SQL query: one node for its result.
  Exec(S("CREATE TABLE FOREIGN_T (NAME VARCHAR(20), AMOUNT DOUBLE PRECISION)"));
  s->SetQueryType(gqsqt_UserSQL);
  s->SetQueryName(S("Mine"));
  s->GetUserSQL()->SetSQL(S("SELECT NAME, AMOUNT FROM FOREIGN_T"));
  tree = TVClass_VardokTree::CreateRoot();
  Helper->BuildTableParameters(Db, s, tree.get(), 0, QString());
  // The node is named after the query, and its two children are the columns of the statement.
  EXPECT_EQ(tops(*tree), QStringList{S("Mine (2)")});
}

}  // namespace
