// The hint texts the object-manager tree shows for a single query: by query type, by
// result type and by the tables a join query reads.

#include <gtest/gtest.h>

#include "data/queries/query.h"
#include "data/queries/query_helper.h"
#include "model/objecttypes/object_type.h"
#include "model/objecttypes/object_type_definitions.h"
#include "framework/persistent/string_list.h"
#include "model/tables/field_defs.h"
#include "model/tables/system_structures.h"
#include "model/tables/table_description.h"
#include "model/tables/table_structure.h"
#include "query_test_support.h"

namespace {

// Sets up two object types that differ in one point: BOR has the data table BORHEAD and GWM does
// not. The hint for a join must tell them apart by this.
class QueryHints : public ::testing::Test {
 protected:
  void SetUp() override {
    Defs = TVClass_ObjectTypeDefinitions::CreateRoot();
    auto* head = static_cast<TVClass_TableStructure*>(Defs->AddCoreTableStructure(S("BORHEAD")));
    head->Description()->SetTab_Desc(S("BORHEAD"));
    // The one field of BORHEAD. It has to turn up at the end of the field list when the table is
    // part of a join.
    head->FieldDefs()->AddField(S("DEPTH"), S("N"), 8, 2);
    for (const char* type : {"BOR", "GWM"}) {
      TVClass_ObjectType* ot = Defs->AddObjectType(S(type));
      ot->SetDisplayName(S(type) + S(" type"));
      if (QByteArrayView(type) == "BOR") ot->CoreTableNames()->AddString(S("BORHEAD"));
    }
  }
  // Builds a query with one single query and returns a pointer into it. The owner is the member
  // Query, which the next call replaces, so a pointer from an earlier call must not be used
  // afterwards.
  TVClass_VQSingleQuery* Single(TVQ_QueryResultType AResult, TVQ_SingleQueryType AType, const QStringList& ATables) {
    Query = TVClass_VQQuery::CreateRoot();
    Query->SetQueryResultType(AResult);
    TVClass_VQSingleQuery* s = Query->SingleQueries()->AddQuery();
    s->SetQueryType(AType);
    s->GetTables()->AddTables(ATables);
    return s;
  }
  // Reads the field names from the system structure itself, so the expected hints follow its
  // definition and need no change when a field is added there.
  static QStringList Fields(const char* ASystem) {
    QStringList names;
    const TVClass_FieldDefs* defs = SystemStructures()->GetSystemStructure(S(ASystem))->FieldDefs();
    for (qint32 i = 0; i < defs->Count(); ++i) names << defs->FieldDef(i)->Field_Name();
    return names;
  }
  QString Hint(TVClass_VQSingleQuery* s) { return TVClass_VQVOMQuery::CreateRoot()->GetHint(s, Defs.get()); }

  std::unique_ptr<TVClass_ObjectTypeDefinitions> Defs;
  std::unique_ptr<TVClass_VQQuery> Query;
};

TEST_F(QueryHints, ByQueryTypeAndTables) {
  // A single query without a parent has no result type to go by, so its hint is empty.
  auto alone = TVClass_VQSingleQuery::CreateRoot();
  EXPECT_EQ(TVClass_VQVOMQuery::CreateRoot()->GetHint(alone.get(), Defs.get()), QString());
  EXPECT_EQ(Hint(Single(gqqrt_loc, gqsqt_UserSQL, {})), GetMsgText(3490));
  TVClass_VQSingleQuery* templ = Single(gqqrt_loc, gqsqt_UserTemplate, {});
  // A template query shows its own description unchanged, whereas user SQL gets a fixed message.
  templ->SetQueryDescription(S("Boreholes deeper than 10 m"));
  EXPECT_EQ(Hint(templ), S("Boreholes deeper than 10 m"));

  // Objects over the registry alone: every object type, the registry and its fields.
  QStringList one{GetMsgText(1961), GetMsgText(1962), QString(), S(" - BOR type"), S(" - GWM type"), QString(),
                  GetMsgText(1967), QString(), S("LOCREG"), QString(), GetMsgText(1968), QString()};
  // The hint is compared line by line: the empty strings in the list are the blank lines between
  // its sections. Both types appear, since the registry alone rules out none.
  EXPECT_EQ(Hint(Single(gqqrt_loc, gqsqt_DefaultJoin, {S("LOCREG")})), (one + Fields("LOCREG")).join(u'\n'));

  // Objects over the registry and a data table: only the types that have the table.
  QStringList joined{GetMsgText(1963), QString(), S(" - BORHEAD"), QString(), GetMsgText(1964), GetMsgText(1966),
                     QString(), S(" - BOR type"), QString(), GetMsgText(1969), QString(), S("LOCREG"), S("BORHEAD"),
                     QString(), GetMsgText(1968), QString()};
  // GWM is missing from the expected types because it has no BORHEAD. The fields follow the order
  // of the tables: those of LOCREG first, then DEPTH.
  EXPECT_EQ(Hint(Single(gqqrt_loc, gqsqt_DefaultJoin, {S("LOCREG"), S("BORHEAD")})),
            (joined + Fields("LOCREG") + QStringList{S("DEPTH")}).join(u'\n'));
  // For a user join one more message and a blank line come first. Just this beginning is checked.
  EXPECT_TRUE(Hint(Single(gqqrt_loc, gqsqt_UserJoin, {S("LOCREG"), S("BORHEAD")}))
                  .startsWith(GetMsgText(2413) + u'\n' + u'\n'));

  // Measurement points over one registry table; any other single table has no hint.
  QStringList wells{GetMsgText(1971), QString(), GetMsgText(1967), QString(), S("FILREG"), QString(),
                    GetMsgText(1968), QString()};
  // For measurement points the hint has no list of object types; it goes from its heading straight
  // to the table and the fields.
  EXPECT_EQ(Hint(Single(gqqrt_mes, gqsqt_DefaultJoin, {S("FILREG")})), (wells + Fields("FILREG")).join(u'\n'));
  // The same table that shaped the join hint above gives an empty text when it stands alone for
  // measurement points.
  EXPECT_EQ(Hint(Single(gqqrt_mes, gqsqt_DefaultJoin, {S("BORHEAD")})), QString());
}

}  // namespace
