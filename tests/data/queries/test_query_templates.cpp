// Query templates of a database's object types: a template per data table joined
// to the object registry, measurement templates below the tables of objects and
// points, the user-join and alternative-SQL starts and the system templates.

#include <gtest/gtest.h>

#include "data/databases/databases.h"
#include "data/queries/query.h"
#include "data/queries/query_helper.h"
#include "data/queries/system_queries.h"
#include "framework/persistent/node_tree.h"
#include "framework/persistent/string_list.h"
#include "model/measurements/measurement_description.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_defs.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "../../model/measurements/measurement_fixture.h"
#include "query_test_support.h"

namespace {

// Fills a database with object types, tables and measurement types, has the query helper build
// templates from them, and checks both the resulting tree and the single queries behind it. SetUp
// only lays the ground: a test calls Prepare first, because that fills Tree and
// Query->FAllTemplates, from which Outline and Template read. Template picks a query by node text
// and table type, and Tables and Visuals turn it into string lists that compare in one step.
// System queries live outside the fixture, so the one test that needs them creates them before
// Prepare and TearDown frees them.
class QueryTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    App = TVClass_VardokApplication::CreateRoot();
    App->GetDatabases()->AddDatabase(FDC_DataBase, S("DB"), QString(), false);
    Db = App->GetDatabases()->Database(0);
    TVClass_ObjectTypeDefinitions* defs = Db->ObjectTypeDefinitions();
    // Boreholes: general data (main table and a second one), layers, samples (points
    // of kind 9); a graphic attribute type that makes no objects.
    Table("BORHEAD", 1, 1u << 0, "BOR", "General data");
    // Same kind and type as BORHEAD but without the option bit. It still counts as general data
    // and is joined into the main tables of the borehole templates.
    Table("BORHEAD2", 1, 0, "BOR", "More data");
    Table("BORLAYER", 2, 0, "BOR", "Layers");
    // Listed under BOR below but carrying PRB as its own investigation type. That is why the PRB
    // measurements (GWL) appear under Samples and the BOR ones (HYD) under the general data.
    Table("BORSAMPL", 9, 0, "PRB", "Samples");
    Type("BOR", "Borehole", {"BORHEAD", "BORHEAD2", "BORLAYER", "BORSAMPL"});
    Table("SIGNHEAD", 1, 1u << 0, "SIG", "Signs");
    Type("SIG", "Signs", {"SIGNHEAD"})->SetOptions(1u << 5);
    // Precondition for the outline: no Signs node may appear there, although SIGNHEAD is still
    // offered to the user join.
    ASSERT_FALSE(defs->FindObjectType(S("SIG"))->AllowCreateObject());

    TVClass_MeasurementDescription* mes = Db->MeasurementDescription();
    mes->AssignClass(MakeTestDescription().get());
    // Switches GWL alone to the long data model, so its template uses VARDOK_MES_GWLVAL01 plus the
    // measurement texts, while HYD keeps VARDOK_MES_HYDTAB01.
    mes->DATATYPE_ROOT_FindDataType(S("GWL"))->SetOption(TVClass_MeasurementDataType::optLDM, true);
    AddTestInvType(*mes, "BOR", 1, {"HYD"});
    // NOTYPE must leave no trace: the expected outline has only the GWL node below Samples.
    AddTestInvType(*mes, "PRB", 3, {"GWL", "NOTYPE"});
    Helper = TVClass_VQQueryHelper::CreateRoot();
    Query = TVClass_VQQuery::CreateRoot();
    Tree = TVClass_VardokTree::CreateRoot();
  }
  void TearDown() override { FreeVQSystemQueries(); }
  void Table(const char* desc, quint16 kind, quint32 options, const char* invType, const char* name) {
    // The static_cast is not checked at run time; it relies on AddCoreTableStructure creating a
    // TVClass_TableStructure.
    auto* s = static_cast<TVClass_TableStructure*>(Db->ObjectTypeDefinitions()->AddCoreTableStructure(S(desc)));
    s->Description()->SetTab_Desc(S(desc));
    s->Description()->SetTab_Type(kind);
    s->Description()->SetTab_Opt(options);
    s->Description()->SetTab_InvestigationType(S(invType));
    s->Description()->SetPlainDisplayName(S(name));
    s->FieldDefs()->AddField(S("LONGNAME"), S("C"), 40, 0);
  }
  // The tables are attached by name, and the outline shows them in the order given here. The type
  // is returned so that options can be chained on.
  TVClass_ObjectType* Type(const char* desc, const char* name, std::initializer_list<const char*> tables) {
    TVClass_ObjectType* t = Db->ObjectTypeDefinitions()->AddObjectType(S(desc));
    t->DisplayName_LocalizeStrings()->SetupNew(S(name));
    for (const char* table : tables) t->CoreTableNames()->AddString(S(table));
    return t;
  }
  // The tree is new on each call but Query is kept, so it is up to PrepareTemplates to drop the
  // templates of an earlier run. Pointers from Template should be fetched again afterwards.
  void Prepare(TVQ_QueryResultType AResultType, TBuildQueryTemplateOptions AOptions) {
    Query->SetQueryResultType(AResultType);
    Tree = TVClass_VardokTree::CreateRoot();
    Helper->PrepareTemplates(Db, Query.get(), Tree.get(), AOptions);
  }
  // The node texts, children indented by two blanks.
  QStringList Outline() const {
    QStringList lines;
    // GetNext goes through the nodes in display order across levels, so one loop covers the tree.
    // A node of level 2 gets four blanks, as in "    General data".
    for (TVClass_VardokTreeNode* n = Tree->Items()->GetFirstNode(); n; n = n->GetNext())
      lines.append(QString(2 * n->Level(), u' ') + n->Text());
    return lines;
  }
  // Returns the first match, or null if there is none. The type is the table's kind (1, 2, 9), 17
  // for measurement data and 0 for starts without a table. Even both together can be ambiguous:
  // the HYD node stands below General data and below More data.
  TVClass_VQSingleQuery* Template(const char* name, qint32 tabType) const {
    for (qint32 i = 0; i < Query->FAllTemplates->Count(); ++i) {
      TVClass_VQSingleQuery* t = Query->FAllTemplates->Query(i);
      if (t->TempTemplateName == S(name) && t->TempTemplateTabType == tabType) return t;
    }
    return nullptr;
  }
  static QStringList Tables(const TVClass_VQSingleQuery* t) {
    QStringList names;
    t->GetTables()->GetTableNames(names);
    return names;
  }
  // Joins field and following text with a bar, so "X.INVZBEG| - " means the field and then " - ".
  // A bar at the end means no text follows.
  static QStringList Visuals(const TVClass_VQSingleQuery* t) {
    QStringList v;
    for (qint32 i = 0; i < t->GetVisuals()->Count(); ++i)
      v.append(t->GetVisuals()->Visual(i)->FieldName() + u'|' + t->GetVisuals()->Visual(i)->ExtendText());
    return v;
  }

  std::unique_ptr<TVClass_VardokApplication> App;
  // Points into App and is not owned. Members are destroyed in reverse order, so tree, query and
  // helper go before the application that holds the database.
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVClass_VQQueryHelper> Helper;
  std::unique_ptr<TVClass_VQQuery> Query;
  std::unique_ptr<TVClass_VardokTree> Tree;
};

TEST_F(QueryTemplates, ObjectTemplatesPerTable) {
  Prepare(gqqrt_loc, {bqtop_AddLOCREG, bqtop_AddUserJoins, bqtop_AddUserSQL});
  EXPECT_EQ(Outline(), (QStringList{S("Standard templates"), S("  All objects"), S("  Borehole"),
                                    S("    General data"), S("      Hydrochemistry  [HYD]"), S("    More data"),
                                    S("      Hydrochemistry  [HYD]"), S("    Layers"), S("    Samples"),
                                    S("      Water levels  [GWL]"), S("  User-defined table links"),
                                    S("  Alternative SQL-Command")}));

  // A table of the general data is one of the main tables: it is joined once.
  const TVClass_VQSingleQuery* head = Template("General data", 1);
  ASSERT_NE(head, nullptr);
  // The registry comes directly after the first main table, and further main tables follow it.
  EXPECT_EQ(Tables(head), (QStringList{S("VARDOK_LOC_BORHEAD"), S("VARDOK_LOC_LOCREG"), S("VARDOK_LOC_BORHEAD2")}));
  EXPECT_EQ(head->GetQueryType(), gqsqt_UserTemplate);
  EXPECT_EQ(head->TempTemplateLocType, S("BOR"));

  // Any other table joins the first main table on both object keys.
  const TVClass_VQSingleQuery* layers = Template("Layers", 2);
  ASSERT_NE(layers, nullptr);
  EXPECT_EQ(Tables(layers).last(), S("VARDOK_LOC_BORLAYER"));
  // Only the end is compared, because the joins before it are nested brackets over the main
  // tables.
  EXPECT_TRUE(layers->GetTemplateJoin()->From().endsWith(
      S(" INNER JOIN VARDOK_LOC_BORLAYER ON (VARDOK_LOC_BORHEAD.PRJ_ID = VARDOK_LOC_BORLAYER.PRJ_ID) AND "
        "(VARDOK_LOC_BORHEAD.LOCID = VARDOK_LOC_BORLAYER.LOCID))")))
      << layers->GetTemplateJoin()->From().toStdString();
  const TVClass_VQTemplateDestFields* d = layers->GetTemplateDestFields();
  // With gqqrt_loc the result is objects, so project and id come from the registry even though the
  // template is about layers.
  EXPECT_EQ(d->DestPRJIDField(), S("VARDOK_LOC_LOCREG.PRJ_ID"));
  EXPECT_EQ(d->DestOIDField(), S("VARDOK_LOC_LOCREG.INVID"));
  EXPECT_EQ(layers->GetTemplateWhereFields()->WhereLOCIDField(), S("VARDOK_LOC_LOCREG.LOCID"));
  EXPECT_EQ(Visuals(layers), QStringList{S("VARDOK_LOC_LOCREG.LONGNAME|")});
  // The sentence names only the first main table by its display name, while the list below it
  // holds all joined tables, BORHEAD2 included, in join order.
  EXPECT_EQ(layers->QueryDescription(),
            S("For this selection the following data are interrelated.\r\n\r\n<General data> and <Layers> of object "
              "type <Borehole>.\r\n\r\nThe query includes the following tables.:\r\n\r\nVARDOK_LOC_BORHEAD\r\n"
              "VARDOK_LOC_LOCREG\r\nVARDOK_LOC_BORHEAD2\r\nVARDOK_LOC_BORLAYER"));

  // The measurement data of the object: the data type's table from the registry's id.
  const TVClass_VQSingleQuery* hyd = Template("Hydrochemistry  [HYD]", 17);
  ASSERT_NE(hyd, nullptr);
  // For measurement templates the description holds the data type's code, not a table name.
  EXPECT_EQ(hyd->TempTemplateTabDesc, S("HYD"));
  EXPECT_TRUE(hyd->GetTemplateJoin()->From().endsWith(
      S(" INNER JOIN VARDOK_MES_HYDTAB01 ON VARDOK_LOC_LOCREG.INVID = VARDOK_MES_HYDTAB01.INVID)")))
      << hyd->GetTemplateJoin()->From().toStdString();
  // Here the id is the single sample's SMPID, unlike the table templates, where it is the object's
  // INVID.
  EXPECT_EQ(hyd->GetTemplateDestFields()->DestOIDField(), S("VARDOK_MES_HYDTAB01.SMPID"));

  // The user join offers the registries and the tables of the object kinds.
  const TVClass_VQSingleQuery* join = Template("User-defined table links", 0);
  ASSERT_NE(join, nullptr);
  EXPECT_EQ(join->GetQueryType(), gqsqt_UserJoin);
  // These are bare descriptions without the VARDOK_LOC_ prefix that the finished templates carry.
  EXPECT_EQ(Tables(join), (QStringList{S("LOCREG"), S("FILREG"), S("PRBREG"), S("BORHEAD"), S("BORHEAD2"),
                                       S("BORLAYER"), S("BORSAMPL"), S("SIGNHEAD")}));
  EXPECT_EQ(Template("Alternative SQL-Command", 0)->GetQueryType(), gqsqt_UserSQL);
  EXPECT_EQ(Tables(Template("All objects", 0)), QStringList{S("VARDOK_LOC_LOCREG")});

  // A template belongs to the query and previews as a statement over its join.
  TVClass_VQSingleQuery* preview = Template("Layers", 2);
  const QString sql = Helper->GetUserTemplateSQL(Db, preview, gqqnl_database, {}, nullptr, nullptr);
  // The select list is project, object key and the template's visual field, all from the registry.
  // A borehole with several layers would repeat in the join once per layer; DISTINCT folds those
  // rows into one.
  EXPECT_TRUE(sql.startsWith(S("SELECT DISTINCT VARDOK_LOC_LOCREG.PRJ_ID, VARDOK_LOC_LOCREG.LOCID, "
                               "VARDOK_LOC_LOCREG.LONGNAME FROM (((VARDOK_LOC_BORHEAD LEFT JOIN")))
      << sql.toStdString();

  // A new preparation replaces the templates.
  const qint32 count = Query->FAllTemplates->Count();
  // Same options as at the start, so templates that were added instead of replaced would show as a
  // doubled count.
  Prepare(gqqrt_loc, {bqtop_AddLOCREG, bqtop_AddUserJoins, bqtop_AddUserSQL});
  EXPECT_EQ(Query->FAllTemplates->Count(), count);
}

TEST_F(QueryTemplates, PointTemplatesShowThePoint) {
  Prepare(gqqrt_mes, {});
  const TVClass_VQSingleQuery* samples = Template("Samples", 9);
  ASSERT_NE(samples, nullptr);
  const TVClass_VQTemplateDestFields* d = samples->GetTemplateDestFields();
  // With gqqrt_mes the point identifies the row: both ids and the project come from the sample
  // table, and only the coordinates are still taken from the registry.
  EXPECT_EQ(d->DestINVIDField(), S("VARDOK_LOC_BORSAMPL.INVID"));
  EXPECT_EQ(d->DestOIDField(), S("VARDOK_LOC_BORSAMPL.INVID"));
  EXPECT_EQ(d->DestPRJIDField(), S("VARDOK_LOC_BORSAMPL.PRJ_ID"));
  EXPECT_EQ(d->DestXCOORDField(), S("VARDOK_LOC_LOCREG.XCOORD"));
  // Read in sequence the parts give one label: short name B1, point P1 and depths 2 and 3 become
  // "B1 : P1 (2 - 3m)".
  EXPECT_EQ(Visuals(samples), (QStringList{S("VARDOK_LOC_LOCREG.SHORTNAME| : "), S("VARDOK_LOC_BORSAMPL.INVNAME| ("),
                                           S("VARDOK_LOC_BORSAMPL.INVZBEG| - "), S("VARDOK_LOC_BORSAMPL.INVZEND|m)")}));

  // Values of the long data model: their table and the measurement texts.
  const TVClass_VQSingleQuery* gwl = Template("Water levels  [GWL]", 17);
  ASSERT_NE(gwl, nullptr);
  // The main tables and BORSAMPL come first; only the two tables added for the measurement values
  // matter here.
  EXPECT_EQ(Tables(gwl).mid(Tables(gwl).size() - 2),
            (QStringList{S("VARDOK_MES_GWLVAL01"), S("VARDOK_SYS_MESSTRS")}));
  EXPECT_TRUE(gwl->GetTemplateJoin()->From().endsWith(
      S(" INNER JOIN VARDOK_MES_GWLVAL01 ON VARDOK_LOC_BORSAMPL.INVID = VARDOK_MES_GWLVAL01.INVID) INNER JOIN "
        "VARDOK_SYS_MESSTRS ON VARDOK_MES_GWLVAL01.PARAM_DESC = VARDOK_SYS_MESSTRS.TAB_DESC)")))
      << gwl->GetTemplateJoin()->From().toStdString();
  EXPECT_EQ(gwl->GetTemplateDestFields()->DestOIDField(), S("VARDOK_MES_GWLVAL01.SMPID"));
  // The id moves on to the sample, but the point stays that of BORSAMPL, so a value can still be
  // traced to where it was measured.
  EXPECT_EQ(gwl->GetTemplateDestFields()->DestINVIDField(), S("VARDOK_LOC_BORSAMPL.INVID"));

  // A table of objects shows the object for its points.
  const TVClass_VQSingleQuery* layers = Template("Layers", 2);
  ASSERT_NE(layers, nullptr);
  EXPECT_EQ(layers->GetTemplateDestFields()->DestINVIDField(), S("VARDOK_LOC_LOCREG.INVID"));
  EXPECT_EQ(Visuals(layers), QStringList{S("VARDOK_LOC_LOCREG.LONGNAME|")});
  // The options are empty, and without bqtop_AddLOCREG there is no template over the registry
  // alone.
  EXPECT_EQ(Template("All objects", 0), nullptr);
}

TEST_F(QueryTemplates, SystemTemplatesOfTheSameResultType) {
  // Must come before the first add, which puts its query into this global collection.
  CreateVQSystemQueries();
  // Adds a system query holding one named single query over the registry; the prefix VARDOK yields
  // the table VARDOK_LOC_LOCREG checked at the end.
  auto add = [](const char* name, TVQ_QueryType type, TVQ_QueryResultType result) {
    TVClass_VQQuery* q = VQSystemQueries()->AddClassToCollection<TVClass_VQSystemQuery>()->GetVQQuery();
    q->SetQueryType(type);
    q->SetQueryResultType(result);
    TVClass_VQSingleQuery* s = q->SingleQueries()->AddQuery();
    s->SetQueryName(S(name));
    s->InitLocRegQuery(S("VARDOK"));
  };
  // Only the first entry fits: the second differs in result type and the third in query type, so
  // each filter is tested by itself.
  add("Objects by name", gqgqt_SysTemplate, gqqrt_loc);
  add("Points by name", gqgqt_SysTemplate, gqqrt_mes);
  add("Run below projects", gqgqt_SysExecute, gqqrt_loc);

  Prepare(gqqrt_loc, {});
  EXPECT_FALSE(Outline().contains(S("Templates of the system configuration")));
  Prepare(gqqrt_loc, {bqtop_AddSystemQueries});
  const QStringList outline = Outline();
  const qsizetype system = outline.indexOf(S("Templates of the system configuration"));
  // Fatal on purpose, since mid below needs a valid start position.
  ASSERT_GE(system, 0);
  // Compares up to the end of the outline, which also proves that the two other queries were left
  // out.
  EXPECT_EQ(outline.mid(system), (QStringList{S("Templates of the system configuration"), S("  Objects by name")}));
  const TVClass_VQSingleQuery* copy = Template("Objects by name", 0);
  ASSERT_NE(copy, nullptr);
  // The system query arrives as an ordinary user template, so it is handled like the generated
  // ones.
  EXPECT_EQ(copy->GetQueryType(), gqsqt_UserTemplate);
  EXPECT_EQ(Tables(copy), QStringList{S("VARDOK_LOC_LOCREG")});
}

}  // namespace
