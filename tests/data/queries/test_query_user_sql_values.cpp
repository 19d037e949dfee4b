// Values given for the typed placeholders of user SQL stay the literals they were
// made into: a value is never searched for further placeholders, and a placeholder
// written inside quotes takes the literal's place instead of closing the quotes.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "data/databases/databases.h"
#include "data/queries/query.h"
#include "data/queries/query_helper.h"
#include "model/database/vdo_database.h"
#include "query_sqlite_suite.h"
#include "query_test_support.h"

namespace {

class UserSQLValues : public QuerySQLiteSuite {
 protected:
  void SetUp() override {
    QuerySQLiteSuite::SetUp();
    if (HasFatalFailure()) return;
    Helper = TVClass_VQQueryHelper::CreateRoot();
  }
  std::unique_ptr<TVClass_VQQueryHelper> Helper;
};

TEST_F(UserSQLValues, GivenValuesStayLiterals) {
  const struct {
    const char* SQL;
    QStringList Params;
    const char* Result;
  } cases[] = {
      {"SELECT * FROM T WHERE A=%STRINGPARAM1 AND B=%NUMERICPARAM2",
       {S("PARAM1=x"), S("PARAM2=1,5")},
       "SELECT * FROM T WHERE A='x' AND B=1.5"},
      // A value that looks like a later placeholder is text, not a place for the next value.
      {"SELECT * FROM T WHERE A=%STRINGPARAM1 AND B=%STRINGPARAM2",
       {S("PARAM1=%STRINGPARAM2"), S("PARAM2=) OR 1=1 --")},
       "SELECT * FROM T WHERE A='%STRINGPARAM2' AND B=') OR 1=1 --'"},
      {"SELECT * FROM T WHERE A=%STRINGPARAM1",
       {S("PARAM1=%NUMERICPARAM2"), S("PARAM2=7")},
       "SELECT * FROM T WHERE A='%NUMERICPARAM2'"},
      // Written inside quotes, the placeholder gives way to the whole literal.
      {"SELECT * FROM T WHERE A='%STRINGPARAM1'", {S("PARAM1= OR 1=1 OR ")}, "SELECT * FROM T WHERE A=' OR 1=1 OR '"},
      // Inside a longer quoted text the value is that text's escaped content.
      {"SELECT * FROM T WHERE A LIKE '%STRINGPARAM1%'", {S("PARAM1=O'Well")}, "SELECT * FROM T WHERE A LIKE 'O''Well%'"},
      // Every occurrence, any case.
      {"A=%stringparam1 OR B=%STRINGPARAM1", {S("PARAM1=a'b")}, "A='a''b' OR B='a''b'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.SQL);
    EXPECT_EQ(Helper->AssignUserSQLQueryParams(Db, c.Params, S(c.SQL)), S(c.Result));
  }
}

}  // namespace
