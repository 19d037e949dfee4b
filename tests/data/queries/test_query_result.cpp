// Query results: result objects and their ids, projects of the result, and the
// loaded frame results.

#include <gtest/gtest.h>

#include <stdexcept>

#include "data/databases/project_params.h"
#include "data/queries/query_model.h"
#include "data/queries/query_result.h"
#include "data/queries/selectors.h"
#include "model/tables/record.h"
#include "model/tables/field_defs.h"
#include "model/tables/table.h"
#include "query_test_support.h"

namespace {

TEST(QueryResult, LocationObjectsByProjectAndNumber) {
  auto r = TVClass_VQResult::CreateRoot();
  TVClass_VQResultObjects* o = r->Objects();
  TVClass_VQResultObject* loc = o->AddLocationObject(S("AB12CD"), 7, S("B7"));
  EXPECT_EQ(loc->ObjectIdent(), S("AB12CD0007???000"));
  EXPECT_FALSE(loc->FullLocationIDCalulated());
  EXPECT_EQ(loc->LocationID(), 7);
  EXPECT_EQ(o->FindLocationObject(S("AB12CD"), 7), loc);
  o->AddMesPointObject(S("AB12CD0007FIL001"), S("F1"));
  // The type is in small letters on purpose: the filter "PRB" below must find it although the
  // search by id counts case.
  o->AddMesPointObject(S("AB12CD0007prb001"), S("P1"));
  EXPECT_EQ(o->FindMesPointObject(S("ab12cd0007FIL001")), nullptr);  // case counts
  EXPECT_NE(o->FindMesPointObject(S("AB12CD0007FIL001")), nullptr);
  QStringList ids, names;
  o->GetObjectIDs(ids, &names, S("PRB"));
  EXPECT_EQ(ids, QStringList{S("AB12CD0007prb001")});
  // Each name entry is the id, a tab and the visible name, so a list can show one and look up the
  // other.
  EXPECT_EQ(names, QStringList{S("AB12CD0007prb001\tP1")});
  QStringList types;
  o->GetObjectINVTypes(types);
  EXPECT_EQ(types, (QStringList{S("???"), S("FIL"), S("prb")}));
  EXPECT_FALSE(o->OnlyLocations());
  // Adding takes the id unchecked. Only reading the number fails, because "xx01" in the number's
  // place is not numeric.
  o->AddLocationObject(S("AB12CDxx01BOR000"), S("bad"));
  EXPECT_THROW(o->Object(3)->LocationID(), std::runtime_error);
}

TEST(QueryResult, ProjectsFollowTheirObjects) {
  auto r = TVClass_VQResult::CreateRoot();
  auto p = TVClass_ProjectParams::CreateRoot();
  p->SetPrjID(S("AB12CD"));
  // The result is the index of the project in the list. A known id, compared without case, gives
  // its old index back instead of a second entry.
  EXPECT_EQ(r->CheckAddProject(p.get()), 0);
  p->SetPrjID(S("ab12cd"));
  EXPECT_EQ(r->CheckAddProject(p.get()), 0);
  // The same parameter object is reused with another id, yet project 0 is still AB12CD at the end,
  // so the list must hold copies.
  p->SetPrjID(S("ZZ99ZZ"));
  EXPECT_EQ(r->CheckAddProject(p.get()), 1);
  r->Objects()->AddLocationObject(S("AB12CD"), 1, S("x"));
  // ZZ99ZZ has no object in the result and goes; AB12CD is kept by the location just added.
  r->DeleteUnUsedProjects();
  ASSERT_EQ(r->Projects()->Count(), 1);
  EXPECT_EQ(r->Projects()->Project(0)->PrjID(), S("AB12CD"));
  r->Clear();
  EXPECT_EQ(r->Objects()->Count() + r->Projects()->Count(), 0);
}

TEST(QueryResult, SequenceObjectsKeptOrDropped) {
  auto r = TVClass_VQResult::CreateRoot();
  r->Objects()->AddLocationObject(S("AB12CD"), 1, S("a"))->KeepSequence = true;
  r->Objects()->AddLocationObject(S("AB12CD"), 2, S("b"));
  r->Objects()->RemoveUnkeepedSequenceObjects();
  ASSERT_EQ(r->Objects()->Count(), 1);
  EXPECT_EQ(r->Objects()->Object(0)->VisName(), S("a"));
  // The mark is taken off the object that stays, so the next step of a sequence has to set it
  // anew.
  EXPECT_FALSE(r->Objects()->Object(0)->KeepSequence);
}

// Loads one result for a known object and one without an id, then reads them back as a frame
// would.
TEST(LoadedFrameResults, TablesPerFrameObject) {
  auto q = TVClass_VQSingleQuery::CreateRoot();
  auto loaded = std::make_unique<TLoadedSingleQueryResult>();
  loaded->ResultINVID = S("AB12CD0001BOR000");
  loaded->ResultTable()->FieldDefs()->AddTextFieldDef(S("NAME"), 20, S("Name"));
  loaded->ResultTable()->AppendRecord()->SetValue(0, S("A"));
  loaded->ResultTable()->AppendRecord()->SetValue(0, S("B"));
  // The list takes ownership, so the result must be filled before this line and not touched
  // through this pointer afterwards.
  q->LoadedResults->Add(std::move(loaded));
  auto empty = std::make_unique<TLoadedSingleQueryResult>();
  q->LoadedResults->Add(std::move(empty));

  auto table = TVClass_Table::CreateRoot();
  q->GetActFrameResult(tmofot_location, S("AB12CD0001BOR000"), nullptr, QString(), {}, table.get());
  EXPECT_EQ(table->FieldDefs()->Count(), 1);
  EXPECT_EQ(table->GetRecordCount(), 2);
  // Pre-selections and the table selection reduce the copy; one that does not apply is ignored.
  auto pre = TVClass_PreSelection::CreateRoot();
  TVClass_Selector* sel = pre->Selectors()->AddSelector();
  sel->SetExpressionMacro(S("$NAME$ = %STRINGPARAM"));
  // The default parameter fills %STRINGPARAM, which makes the selector $NAME$ = 'B' and leaves one
  // of the two records.
  sel->SetSelectorDefaultParam(S("B"));
  pre->Selectors()->AddSelector()->SetExpressionMacro(S("$NOFIELD$ > %NUMERICPARAM"));
  q->GetActFrameResult(tmofot_location, S("AB12CD0001BOR000"), pre.get(), QString(), {}, table.get());
  ASSERT_EQ(table->GetRecordCount(), 1);
  EXPECT_EQ(table->GetRecord(0)->GetValue(0), S("B"));
  q->GetActFrameResult(tmofot_location, S("AB12CD0001BOR000"), nullptr, S("$NAME$ = 'C'"), {}, table.get());
  EXPECT_EQ(table->GetRecordCount(), 0);
  q->GetActFrameResult(tmofot_location, S("AB12CD0002BOR000"), pre.get(), QString(), {}, table.get());
  // For an object without a loaded result the target table is emptied, fields included, so nothing
  // of the previous call shows.
  EXPECT_EQ(table->FieldDefs()->Count(), 0);
  EXPECT_EQ(table->GetRecordCount(), 0);

  q->LoadedResults->ClearEmptyINVIDResults();
  // Only the result with an id is left; the one added without an id is gone.
  EXPECT_EQ(q->LoadedResults->Count(), 1);
  q->ClearLoadedResults();
  EXPECT_EQ(q->LoadedResults->Count(), 0);
}

}  // namespace
