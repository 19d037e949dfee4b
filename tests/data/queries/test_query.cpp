// The stored query: its stored form (only group queries keep their result), object
// ids into a result, template queries, result operations and display names.

#include <gtest/gtest.h>

#include "core/vardok_error.h"
#include "data/databases/project_params.h"
#include "data/queries/query.h"
#include "framework/persistent/vardok_stream.h"
#include "query_test_support.h"

namespace {

// Saves the query to a stream and loads it into a newly created root, so the tests look at what
// the stored form carries and not at the live object. The position goes back to 0 between the two
// calls so that loading starts at the first byte written. The caller owns the returned query.
std::unique_ptr<TVClass_VQQuery> RoundTrip(TVClass_VQQuery& AQuery) {
  TVardokStream s;
  AQuery.SaveVardokClassToStream(s);
  s.SetPosition(0);
  auto loaded = TVClass_VQQuery::CreateRoot();
  loaded->LoadVardokClassFromStream(s);
  return loaded;
}

// One query goes through RoundTrip twice and just its execute type changes in between, so the
// different outcomes can come from nothing but gqqet_group.
TEST(StoredQuery, OnlyGroupQueriesKeepTheirResult) {
  auto q = TVClass_VQQuery::CreateRoot();
  q->InitLocTypeQuery(S("BOR"), S("VARDOK"));
  // Both ids start with AB12CD, so the two objects share one project entry. The group half below
  // counts on that.
  q->MakeResultFromObjectIDs(S("DB"), {S("AB12CD0007BOR000"), S("AB12CD0007FIL001")});
  ASSERT_EQ(q->ObjectCount(), 2);

  auto sql = RoundTrip(*q);
  EXPECT_EQ(sql->ObjectCount(), 0);
  EXPECT_EQ(sql->GetQueryResult()->Projects()->Count(), 0);
  EXPECT_EQ(q->ObjectCount(), 2);  // the writer keeps its result
  ASSERT_EQ(sql->SingleQueries()->Count(), 1);
  // The definition survives even where the result is dropped: the type condition BOR is still in
  // the loaded where clause.
  EXPECT_EQ(sql->SingleQueries()->Query(0)->GetWhere()->GetWhereClausel({qbusqlo_Preview}, false),
            S("(VARDOK_LOC_LOCREG.LOCTYPE ='BOR')"));

  q->SetQueryExecuteType(gqqet_group);
  auto group = RoundTrip(*q);
  ASSERT_EQ(group->ObjectCount(), 2);
  // The order of the objects is stored too: index 1 is still the second id passed in.
  EXPECT_EQ(group->ObjectAt(1)->ObjectIdent(), S("AB12CD0007FIL001"));
  ASSERT_EQ(group->GetQueryResult()->Projects()->Count(), 1);
  EXPECT_EQ(group->GetQueryResult()->Projects()->Project(0)->PrjDatabaseName(), S("DB"));
  // No statement ran in this test. A group query loaded with its result counts as executed all the
  // same.
  EXPECT_TRUE(group->IsExecuted());
  EXPECT_EQ(group->GetQueryLabelMacro(false), S("{SHORTNAME}"));
}

TEST(StoredQuery, StreamIdentity) {
  auto q = TVClass_VQQuery::CreateRoot();
  TVardokStream s;
  q->SaveVardokClassToStream(s);
  EXPECT_TRUE(s.HasCorrectHeader(STMIdf_LOCMESQUERY));
  auto other = TVClass_VQResult::CreateRoot();
  TVardokStream wrong;
  other->SaveVardokClassToStream(wrong);
  // Without the rewind the load could fail for lack of data. From position 0 it meets the content
  // of another class, which is the failure wanted here.
  wrong.SetPosition(0);
  EXPECT_THROW(q->LoadVardokClassFromStream(wrong), EVardokError);
}

TEST(StoredQuery, ObjectIdsIntoTheResult) {
  auto q = TVClass_VQQuery::CreateRoot();
  // The last three characters decide the type: this id ends in 000 and gives a location. The id
  // AB12CD0000000001 further down has 000 in its middle but ends in 001, so it gives a measurement
  // point.
  q->MakeResultFromObjectID(S("DB"), S("AB12CD0042BOR000"), true);
  EXPECT_EQ(q->GetQueryResultType(), gqqrt_loc);
  EXPECT_EQ(q->ObjectAt(0)->ObjectType(), tmofot_location);
  EXPECT_TRUE(q->Executed);
  q->MakeResultFromObjectID(S("DB"), S("AB12CD0000000001"), true);  // "000" elsewhere does not count
  EXPECT_EQ(q->GetQueryResultType(), gqqrt_mes);
  EXPECT_EQ(q->ObjectAt(0)->ObjectType(), tmofot_mespoint);
  // The refused ids have 15 characters, 17 characters, the right 16 but with a $ among them, and
  // none at all.
  for (const char* bad : {"AB12CD0042BOR00", "AB12CD0042BOR0000", "AB12CD0042BO$000", ""}) {
    try {
      q->MakeResultFromObjectID(S("DB"), S(bad), false);
      // Reached just when the call did not throw. The loop then goes on, so one run reports all
      // ids that were wrongly accepted.
      ADD_FAILURE() << bad;
    } catch (const EVardokError& e) {
      EXPECT_EQ(e.VDError(), 5931);
      EXPECT_EQ(e.Message(), S(bad) + S(" is not a valid Object-ID."));
    }
  }
  // Two things show here: the second valid call replaced the first result instead of adding to it,
  // and the four refused calls left that result alone.
  EXPECT_EQ(q->ObjectCount(), 1);
}

TEST(StoredQuery, ResultOperations) {
  auto q = TVClass_VQQuery::CreateRoot();
  q->MakeResultFromObjectIDs(S("DB"), {S("AB12CD0007BOR000"), S("AB12CD0008BOR000"), S("ZZ99ZZ0001BOR000")});
  QStringList list;
  // An entry is the project id, a comma and the number without leading zeros: AB12CD0007BOR000
  // becomes "AB12CD,7".
  q->GetObjectList(0, list);
  EXPECT_EQ(list, (QStringList{S("AB12CD,7"), S("AB12CD,8"), S("ZZ99ZZ,1")}));
  // Object 7 still belongs to AB12CD, so the project entry has to stay and the project count
  // remains 2.
  EXPECT_TRUE(q->DeleteResultObj(S("AB12CD"), 8));
  EXPECT_EQ(q->ObjectCount(), 2);
  EXPECT_EQ(q->GetQueryResult()->Projects()->Count(), 2);
  // With -1 the call names the project but no object number. It removes object 7, the last one of
  // AB12CD, and the project entry goes with it. The same call again finds nothing and returns
  // false.
  EXPECT_TRUE(q->DeleteResultObj(S("AB12CD"), -1));
  EXPECT_EQ(q->GetQueryResult()->Projects()->Count(), 1);
  EXPECT_FALSE(q->DeleteResultObj(S("AB12CD"), -1));

  auto dest = TVClass_VQResult::CreateRoot();
  // The destination also gains the project of the object, though nobody adds it explicitly. A null
  // return marks a duplicate, so callers must check it before using the pointer.
  EXPECT_NE(q->AddResultObject(q->ObjectAt(0), dest.get()), nullptr);
  EXPECT_EQ(q->AddResultObject(q->ObjectAt(0), dest.get()), nullptr);  // already there
  EXPECT_EQ(dest->Objects()->Count(), 1);
  EXPECT_EQ(dest->Projects()->Count(), 1);

  // The names are given in the order b, a, so an ascending sort has to swap the objects. The sort
  // type must be set before ReSortResultObjects, which takes its order from it.
  q->GetQueryResult()->Objects()->Object(0)->SetVisName(S("b"));
  q->GetQueryResult()->Objects()->AddLocationObject(S("ZZ99ZZ"), 2, S("a"));
  q->GetQueries()->SetSortType(gqsqs_AscSort);
  q->ReSortResultObjects();
  EXPECT_EQ(q->ObjectAt(0)->VisName(), S("a"));
}

TEST(StoredQuery, GroupQueryMovesToAnotherProject) {
  auto q = TVClass_VQQuery::CreateRoot();
  q->SetQueryExecuteType(gqqet_group);
  q->ChangeGroupProjectParams(S("DB2"), S("ZZ99ZZ"));  // nothing without projects
  q->MakeResultFromObjectIDs(S("DB"), {S("AB12CD0007BOR000"), S("AB12CD0007FIL001")});
  // The project entry and the ids of the objects must change together. The first six characters
  // are replaced and the rest stays: AB12CD0007FIL001 becomes ZZ99ZZ0007FIL001.
  q->ChangeGroupProjectParams(S("DB2"), S("ZZ99ZZ"));
  EXPECT_EQ(q->GetQueryResult()->Projects()->Project(0)->PrjID(), S("ZZ99ZZ"));
  EXPECT_EQ(q->GetQueryResult()->Projects()->Project(0)->PrjDatabaseName(), S("DB2"));
  EXPECT_EQ(q->ObjectAt(0)->ObjectIdent(), S("ZZ99ZZ0007BOR000"));
  EXPECT_EQ(q->ObjectAt(1)->ObjectIdent(), S("ZZ99ZZ0007FIL001"));
}

TEST(StoredQuery, TemplateQueries) {
  auto q = TVClass_VQQuery::CreateRoot();
  q->InitInvTypeQuery(S("FIL"), 2, S("VARDOK"));
  TVClass_VQSingleQuery* s = q->FirstSingleQuery();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(q->GetQueryResultType(), gqqrt_mes);
  QStringList tables;
  s->GetTables()->GetTableNames(tables);
  EXPECT_EQ(tables, (QStringList{S("VARDOK_LOC_FILREG"), S("VARDOK_LOC_LOCREG")}));
  // The pattern spans a whole 16-character id: ten places for project and number, FIL, then three
  // places for the end.
  EXPECT_EQ(s->GetWhere()->GetWhereClausel({qbusqlo_Preview}, false),
            S("(VARDOK_LOC_FILREG.INVID  LIKE '__________FIL___')"));
  EXPECT_EQ(s->VisualMacro(), S("$VARDOK_LOC_LOCREG.SHORTNAME$ : $VARDOK_LOC_FILREG.INVNAME$ ($VARDOK_LOC_FILREG.INVZBEG$ - "
                                "$VARDOK_LOC_FILREG.INVZEND$$VARDOK_LOC_FILREG.INVZEND~US$)"));
  EXPECT_EQ(s->VisualUpdateMacro(),
            S("$SHORTNAME$ : $FILREG(%INVID).INVNAME$ ($FILREG(%INVID).INVZBEG$ - $FILREG(%INVID).INVZEND$$FILREG(%INVID).INVZEND~US$)"));
  // The label macro takes bare field names from the visual macro. INVZEND stands there twice, once
  // with ~US, but appears once here.
  EXPECT_EQ(q->GetQueryLabelMacro(false), S("{SHORTNAME}{INVNAME}{INVZBEG}{INVZEND}"));

  q->InitSimpleLocQuery(S("T"), S("T.X"), S("= 1"), true);
  // The FIL query set up above is gone, not joined by a second one.
  ASSERT_EQ(q->SingleQueries()->Count(), 1);
  // The added condition lands in the same group as the first and is joined to it by AND.
  // CheckFinalConditions runs before the execute form of the clause is read.
  q->AddCondition(S("T.Y"), S("> 2"));
  q->FirstSingleQuery()->GetWhere()->CheckFinalConditions();
  EXPECT_EQ(q->FirstSingleQuery()->GetWhere()->GetWhereClausel({qbusqlo_Execute}, false), S("((T.X = 1) AND (T.Y > 2))"));
  EXPECT_EQ(q->GetQueryLabelMacro(true), S("{T.LONGNAME}"));

  q->InitZELKProjectQuery(12, S("VARDOK"), S(".NAME"));
  // This query is appended, hence index 1 after the simple one. The field passed as ".NAME" is
  // completed with the table name, and 12 goes in as a plain number.
  EXPECT_EQ(q->SingleQueries()->Query(1)->GetUserSQL()->SQL(),
            S("SELECT VARDOK_ZELK_PRJLOC.PRJ_ID,VARDOK_ZELK_PRJLOC.LOCID,VARDOK_ZELK_PRJLOC.NAME FROM VARDOK_ZELK_PRJLOC "
              "WHERE VARDOK_ZELK_PRJLOC.PNR = 12"));
  EXPECT_EQ(q->GetQueryType(), gqgqt_VirtualProjekt);
}

TEST(StoredQuery, CapabilitiesAndFirstQuery) {
  auto q = TVClass_VQQuery::CreateRoot();
  EXPECT_EQ(q->QueryName(), S("Unnamed"));
  // With no single query in the list, the LastSQuery calls must answer with false and an empty
  // text.
  EXPECT_FALSE(q->LastSQuerySysTemplate());
  EXPECT_TRUE(q->LastSQueryPluginParams(S("DBO")).isEmpty());
  EXPECT_TRUE(q->CheckUserRestrictions());
  EXPECT_TRUE(q->CanDuplicateLoc());
  EXPECT_FALSE(q->CanCreateLoc());
  q->SetQueryType(gqgqt_AllObjects);
  EXPECT_TRUE(q->CanCreateLoc());
  // An empty object type means no type condition, which is why WHERE= is empty in the text
  // expected below.
  q->InitLocTypeQuery(QString(), S("VARDOK"));
  EXPECT_TRUE(q->LastSQuerySysTemplate());
  EXPECT_TRUE(q->HasEPSGField());
  EXPECT_EQ(q->LastSQueryPluginParams(QString()),
            S("[Query]\r\nSELECT=VARDOK_LOC_LOCREG.*\r\nFROM=VARDOK_LOC_LOCREG\r\nWHERE=\r\nORDER BY=VARDOK_LOC_LOCREG.LONGNAME\r\n"));
  q->SetQueryType(gqgqt_LocTypes);
  // The descriptor is in lower case and the argument below in upper case, so the comparison must
  // ignore case.
  q->ObjectDescriptor = S("abdbsep3");
  EXPECT_FALSE(q->CanSEPExport());
  EXPECT_TRUE(q->CanLocTypeExport(S("ABDBSEP3")));
}

}  // namespace
