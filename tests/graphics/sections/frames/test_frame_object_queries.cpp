// Portal object queries: a frame query rebuilt by a portal request over a data table
// of a stored object type ("BuildObjectQuery"), run for a borehole stored in an
// SQLite database. The register columns of point tables come back under the
// register's name, and a data-sequence query answers the lines of one sequence.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "../../elements/element_fixtures.h"
#include "data/objects/vardok_object.h"
#include "data/queries/query_model.h"
#include "data/queries/query_result.h"
#include "data/queries/query_where.h"
#include "graphics/document/portal.h"
#include "graphics/sections/frame_query.h"
#include "model/database/vdo_database.h"
#include "model/objecttypes/object_type_definitions.h"
#include "model/tables/field_def.h"
#include "model/tables/field_defs.h"
#include "model/tables/record.h"
#include "model/tables/table.h"
#include "model/tables/table_structure.h"
#include "objectmanager/stored_objects_fixture.h"

// Makes failed comparisons print readable text. It stands outside the unnamed namespace because
// GoogleTest finds it by argument-dependent lookup, in the global namespace where QString lives.
void PrintTo(const QString& AText, std::ostream* AOut) { *AOut << '"' << AText.toStdString() << '"'; }

namespace {

using S = QString;
const QString kPrj = QStringLiteral("AB12CD");

// SetUp stores two boreholes and a template query over an unrelated table. ApplyPortal has Helper
// rebuild that query from portal values, Cells runs it for one borehole and flattens the rows to
// text, and Tables and Conditions show what the rebuild left in the query.
class FrameObjectQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Db = Stored.Open(Dir.path());
    ASSERT_NE(Db, nullptr);
    Stored.ObjDb->OBJECT_PrepareLinkedObjectTypes(S("BOR"), 1);
    Stored.NewProject(kPrj, S("Harbour"));
    // A fatal assertion inside NewProject returns only from that helper, so SetUp has to stop by
    // itself.
    if (HasFatalFailure()) return;
    // The boreholes differ in line count and values, so rows taken from the wrong one show up in
    // Cells.
    SaveBorehole(1, {{"0.5", "1.5"}, {"1", "2.25"}, {"1.5", "3"}});
    SaveBorehole(2, {{"4", "9"}});
    // This table belongs to no object type. Its single row, for borehole 1 with N = 7, later
    // proves that a refused request left the query as it was.
    Db->VDODatabase()->ExecuteSQL(S("CREATE TABLE ELSEWHERE (INVID VARCHAR(16), N INTEGER)"));
    Db->VDODatabase()->ExecuteSQL(S("INSERT INTO ELSEWHERE VALUES ('AB12CD0001', 7)"));
    Query = Queries->AddQuery();
    // The portal request calls this query "data", so the tests also rely on names matching without
    // regard to case.
    Query->SetQueryName(S("Data"));
    Query->SetQueryType(gqsqt_UserTemplate);
    Query->GetTables()->AddTable(S("ELSEWHERE"));
    Query->GetTemplateJoin()->SetFrom(S("ELSEWHERE"));
  }
  // The query objects and their loaded results go first, while the database is still open.
  void TearDown() override {
    Helper.reset();
    Queries.reset();
    Stored.Close();
  }

  // A borehole with two samples and one data sequence of (depth, value) lines.
  void SaveBorehole(qint32 ANumber, std::initializer_list<std::pair<const char*, const char*>> ALines) {
    auto o = TVClass_VardokObject::Database_Create(nullptr);
    o->RUNTIME_InitialisationNewInProject(S("{P}"), kPrj, ANumber, Stored.ObjDb->ObjectTypeDefinitions(), S("BOR"));
    o->GENDATA_SetLongName(S("Borehole ") + QString::number(ANumber));
    // The register column test reads these samples back with the same number, ObjectQueryType=9.
    TVClass_Table* samples = o->TABLES_TableNeeded(9);
    for (qint32 i = 0; i < 2; ++i) {
      TVClass_Record* r = samples->AppendObjectRecord();
      r->SetValue(S("INVID"), o->TABLES_GetNewInvID(samples));
      // Borehole 1 gets 10 and 11, borehole 2 gets 20 and 21, so a value tells its borehole; the
      // names P1 and P2 repeat in both.
      r->SetValue(S("INVZBEG"), QString::number(ANumber * 10 + i));
      r->SetValue(S("INVNAME"), S("P") + QString::number(i + 1));
    }
    TVClass_Table* seq = o->DATASEQ_CreateNew(S("CPT"));
    for (const auto& [depth, value] : ALines) {
      TVClass_Record* r = seq->AppendObjectRecord();
      // The fields are set by position: 3 comes back as DEPTH and 4 as SNDVALUE.
      r->SetValue(3, S(depth));
      r->SetValue(4, S(value));
    }
    // Brings the summary of the data sequences in line with the lines just appended, before the
    // object is saved.
    o->TTABS_UpdateSummaryTable(CatT_DataSequence);
    // The rebuilt queries filter on the registry's PRJ_ID and INVID, so a borehole needs its row
    // there to be found.
    Stored.Service->OBJECT_LOCREGCmd(*Stored.ObjDb, o.get(), tecmd_insert);
    Stored.Service->OBJECT_SaveData(*Stored.ObjDb, o.get(), SaveOpt(slo_CalcUpdateFlags));
  }

  // Sends one portal request for the query and rebuilds it in place. Changes stay in Query between
  // calls, so a later request starts from what the earlier one left.
  void ApplyPortal(QStringList AParams) {
    std::vector<std::unique_ptr<TVO_PortalQuery>> portal;
    portal.push_back(std::make_unique<TVO_PortalQuery>(TVO_PortalQuery{S("data"), std::move(AParams)}));
    // Results loaded for the previous form of the query must go, or Cells could answer with them.
    Query->ClearLoadedResults();
    Helper->SetFrameQueriesParams(Db, Queries.get(), &portal);
  }
  QString Prefixed(const char* AName) const { return Db->VDODatabase()->VDO_GetPrefixTabName(S(AName)); }

  // The cells of the object's result, "column=value" in column order, rows joined by "; ".
  QString Cells(qint32 ANumber) {
    // Number 1 gives AB12CD0001, the INVID form that the ELSEWHERE row uses as well.
    const QString id = kPrj + QStringLiteral("%1").arg(ANumber, 4, 10, QLatin1Char('0'));
    const TLoadedSingleQueryResult* r =
        Helper->CurrentFrameResultNeeded(Db, Query, tmofot_location, id, nullptr, false, QString());
    // A missing result reads "nil", while a result without rows gives an empty text, so the tests
    // can tell the two apart.
    if (!r) return S("nil");
    const TVClass_Table* t = r->ResultTable();
    const TVClass_FieldDefs* defs = t->GetTableStructure()->FieldDefs();
    QStringList rows;
    for (qint32 row = 0; row < t->GetRecordCount(); ++row) {
      QStringList cells;
      for (qint32 c = 0; c < defs->Count(); ++c)
        cells << defs->FieldDef(c)->Field_Name() + u'=' + t->GetRecord(row)->GetValue(c);
      rows << cells.join(u',');
    }
    return rows.join(QStringLiteral("; "));
  }
  QString Tables() const {
    QStringList tables;
    for (qint32 i = 0; i < Query->GetTables()->Count(); ++i) tables << Query->GetTables()->Table(i)->TableName();
    return tables.join(u',');
  }
  // Lists each condition as field, comparison and a mark if its parameter is required; ":?" stands
  // for a value filled in when the query runs.
  QString Conditions() const {
    QStringList conditions;
    Query->GetWhere()->ForEachAnd([&](TVClass_VQAnd* a) {
      conditions << a->FieldName() + a->Condition() + (a->ParamRequired() ? S(" required") : QString());
    });
    return conditions.join(S(" | "));
  }

  QTemporaryDir Dir;
  TOMStoredObjects Stored;
  TVClass_Database* Db = nullptr;
  std::unique_ptr<TVClass_VQFrameQuery> Helper = TVClass_VQFrameQuery::CreateRoot();
  std::unique_ptr<TVClass_VQSingleQueries> Queries = TVClass_VQSingleQueries::CreateRoot();
  // Points into Queries and is not to be used after Queries is reset.
  TVClass_VQSingleQuery* Query = nullptr;
};

TEST_F(FrameObjectQueries, ADataSequenceQueryAnswersTheLinesOfOneSequenceWithoutItsKeyColumns) {
  ApplyPortal({S("BuildObjectQuery=BOR"), S("ObjectQueryType=11"), S("SNDID=1")});
  EXPECT_EQ(Query->PortalObjectQueryType, 11);
  const QString reg = Prefixed("LOC_BORSNDREG");
  EXPECT_TRUE(Tables().contains(reg)) << Tables().toStdString();
  const QString locreg = Prefixed("LOC_LOCREG");
  // Project and object stay placeholders, so one rebuilt query serves both boreholes below; the
  // sequence number is written into the condition itself.
  EXPECT_EQ(Conditions(), locreg + S(".PRJ_ID=:? | ") + locreg + S(".INVID=:? | ") + reg + S(".SNDID=1 required"));
  EXPECT_EQ(Cells(1), S("DEPTH=0.5,SNDVALUE=1.5; DEPTH=1,SNDVALUE=2.25; DEPTH=1.5,SNDVALUE=3"));
  EXPECT_EQ(Cells(2), S("DEPTH=4,SNDVALUE=9")) << "each object its own sequence";
  // A sequence the object does not have gives no lines; a number that is no number the first.
  ApplyPortal({S("BuildObjectQuery=BOR"), S("ObjectQueryType=11"), S("SNDID=7")});
  EXPECT_EQ(Cells(1), QString());
  ApplyPortal({S("BuildObjectQuery=BOR"), S("ObjectQueryType=11"), S("SNDID=1 OR 1=1")});
  // The condition ends right after the 1, so nothing of the "OR 1=1" text has reached the SQL.
  EXPECT_TRUE(Conditions().endsWith(reg + S(".SNDID=1 required")));
  EXPECT_EQ(Cells(2), S("DEPTH=4,SNDVALUE=9"));
}

TEST_F(FrameObjectQueries, ARegisterColumnOfAPointTableComesBackUnderTheRegistersName) {
  const QString prbreg = Prefixed("LOC_PRBREG");
  // The request names a column of the register, yet the rows come from the sample table, which the
  // rebuild has to add.
  ApplyPortal({S("BuildObjectQuery=BOR"), S("ObjectQueryType=9"), S("Fld1=") + prbreg + S(".INVZBEG")});
  EXPECT_TRUE(Tables().contains(Prefixed("LOC_BORSAMPL"))) << Tables().toStdString();
  // Result columns join table and field with a colon, where the request uses a dot.
  const QString column = prbreg + S(":INVZBEG");
  EXPECT_EQ(Cells(1), column + S("=10; ") + column + S("=11")) << "only the requested column";
  // The list now names the data table: the next object's column keeps that name.
  EXPECT_EQ(*Query->PortalFieldList, QStringList{Prefixed("LOC_BORSAMPL") + S(".INVZBEG")});
  // Without a column list the register columns the data table's result has are added.
  ApplyPortal({S("BuildObjectQuery=BOR"), S("ObjectQueryType=9")});
  // Other register columns may be in the rows too, so the loop looks for single cells and not for
  // the whole text.
  const QString all = Cells(2);
  for (const char* f : {"INVZBEG=20", "INVZBEG=21", "INVNAME=P1", "INVNAME=P2"})
    EXPECT_TRUE(all.contains(prbreg + u':' + QLatin1String(f))) << f;
  // The data-sequence register gives its number and name.
  ApplyPortal({S("BuildObjectQuery=BOR"), S("ObjectQueryType=10"), S("Fld1=") + Prefixed("LOC_SNDREG") + S(".SNDID")});
  // One row, as each borehole has a single data sequence.
  EXPECT_EQ(Cells(1), Prefixed("LOC_SNDREG") + S(":SNDID=1"));
}

TEST_F(FrameObjectQueries, AGeneralDataQueryTakesItsValuesAndUnknownTypesOrKindsChangeNothing) {
  ApplyPortal({S("BuildObjectQuery=BOR"), S("Fld1=") + Prefixed("LOC_BORHEAD") + S(".LONGNAME")});
  EXPECT_EQ(Query->PortalObjectQueryType, 1) << "general data without a kind";
  EXPECT_EQ(Cells(2), Prefixed("LOC_BORHEAD") + S(":LONGNAME=Borehole 2"));
  // The registry conditions take portal values as values.
  ApplyPortal({S("BuildObjectQuery=BOR"), S("Param1=AB12CD' OR '1'='1"),
               S("Fld1=") + Prefixed("LOC_BORHEAD") + S(".LONGNAME")});
  // The quotes stay part of the project id being compared. Had they ended the literal, the OR
  // would have let rows through.
  EXPECT_EQ(Cells(2), QString()) << "no project has that id";
  const struct {
    const char* Case;
    QStringList Params;
  } unchanged[] = {
      {"an unknown object type", {S("BuildObjectQuery=NOPE")}},
      {"a kind the type has no table of", {S("BuildObjectQuery=BOR"), S("ObjectQueryType=27")}},
      {"a table descriptor of another kind", {S("BuildObjectQuery=BOR"), S("TAB_DESC=BORLAYER")}},
      {"SQL as a type", {S("BuildObjectQuery=BOR' OR 1=1 --")}},
      {"a data-sequence query of an unknown type", {S("BuildObjectQuery=NOPE"), S("ObjectQueryType=11")}},
  };
  // Earlier requests have rebuilt the query, so each case first restores its tables, template,
  // join and conditions to the plain ELSEWHERE form.
  for (const auto& c : unchanged) {
    Query->GetTables()->FreeAll();
    Query->GetTables()->AddTable(S("ELSEWHERE"));
    Query->GetTemplateDef()->AssignClass(TVClass_VQTemplateDef::CreateRoot().get());
    Query->GetTemplateJoin()->SetFrom(S("ELSEWHERE"));
    Query->GetWhere()->FreeAll();
    ApplyPortal(c.Params);
    EXPECT_EQ(Tables(), S("ELSEWHERE")) << c.Case;
    // The conditions were emptied just before, so any found here would come from a rebuild that
    // should not have happened.
    EXPECT_EQ(Query->GetWhere()->Count(), 0) << c.Case;
    EXPECT_EQ(Cells(1), S("ELSEWHERE:INVID=AB12CD0001,ELSEWHERE:N=7")) << c.Case << ": its rows are its own";
  }
}

}  // namespace
