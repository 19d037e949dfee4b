// The portal parameters of frame queries ("Param1", ..., "Fld...", "BuildMesdataQuery",
// "QueryExt", "BuildObjectQuery") and the frame object id, applied to a template query
// and a user-SQL query and then run against an SQLite database. Input: the object id,
// then the parameter lines (one per line). Whatever they say, the database keeps its rows
// and the template reads only its own table or an existing measurement table.
#include <QFile>

#include "data/databases/database.h"
#include "data/databases/databases.h"
#include "data/queries/query_config.h"
#include "data/queries/query_model.h"
#include "data/queries/query_result.h"
#include "data/queries/query_where.h"
#include "fuzz_common.h"
#include "graphics/sections/frame_query.h"
#include "model/database/vdo_database.h"

namespace {

// Sets up an SQLite database with two BORE rows, lets the input set the parameters of a template
// and a user-SQL query, runs both and then checks table and rows. The database is built once and
// shared by all inputs of the process, so a row added or removed by one input would still count
// for the next. The queries are built anew for each input, so a table or condition changed by
// parameters does not carry over.
struct TFixture {
  std::unique_ptr<TVClass_VardokApplication> App = TVClass_VardokApplication::CreateRoot();
  TVClass_Database* Db = nullptr;
  TFixture() {
    App->GetDatabases()->AddDatabase(FDC_DataBase, QStringLiteral("DB"), QString(), false);
    Db = App->GetDatabases()->Database(0);
    const QString file = fuzz::TempFolder() + QStringLiteral("/frames.db");
    // A database left here by an earlier run would already hold BORE rows, and the two inserts
    // below would then bring the count to four instead of two.
    QFile::remove(file);
    // SQLite accepts a file of zero length as an empty database.
    QFile empty(file);
    empty.open(QIODevice::WriteOnly);
    empty.close();
    Db->VDODatabase()->VDO_OpenConnection(QStringLiteral("DriverID=SQLite;Database=") + file, QString(), true);
    auto* gw = Db->VDODatabase();
    gw->ExecuteSQL(QStringLiteral("CREATE TABLE BORE (PRJ_ID VARCHAR(6), LOCID INTEGER, INVID VARCHAR(16), "
                                  "NAME VARCHAR(20), DEPTH REAL, OWNER VARCHAR(20))"));
    gw->ExecuteSQL(QStringLiteral("INSERT INTO BORE VALUES ('ABC123', 12, 'ABC1230012000000', 'B 12', 4.5, 'Smith')"));
    gw->ExecuteSQL(QStringLiteral("INSERT INTO BORE VALUES ('ABC123', 13, 'ABC1230013000000', 'B 13', 12, 'Jones')"));
    // This table gets no rows; it is the one other table the template may end up reading.
    gw->ExecuteSQL(QStringLiteral("CREATE TABLE VARDOK_MES_GWSTAB01 (INVID VARCHAR(16), SMPDATE TIMESTAMP, VAL REAL)"));
  }
  // An empty result converts to 0, which differs from the expected 2 just as a lost row does.
  qint32 Rows() const {
    return static_cast<TVDOBASDatabase*>(Db->VDODatabase())
        ->GetFieldValueUserSQL(QStringLiteral("SELECT COUNT(*) FROM BORE"))
        .toInt();
  }
};

void MakeQueries(TVClass_VQSingleQueries& AQueries) {
  TVClass_VQSingleQuery* t = AQueries.AddQuery();
  // The target passes its parameters under "bores", so this name matches only without regard to
  // case.
  t->SetQueryName(QStringLiteral("Bores"));
  t->SetQueryType(gqsqt_UserTemplate);
  t->GetTables()->AddTable(QStringLiteral("BORE"));
  t->GetTemplateJoin()->SetFrom(QStringLiteral("BORE"));
  t->GetTemplateDestFields()->SetDestPRJIDField(QStringLiteral("BORE.PRJ_ID"));
  t->GetTemplateDestFields()->SetDestLOCIDField(QStringLiteral("BORE.LOCID"));
  TVClass_VQOr* branch = t->GetWhere()->AddOr();
  // The three placeholders stand against a number, a text and a list, so parameter text meets
  // three forms of condition.
  branch->AddAnd(QStringLiteral("BORE.DEPTH"), QStringLiteral(">=:?"), false);
  branch->AddAnd(QStringLiteral("BORE.OWNER"), QStringLiteral("=:?"), false);
  branch->AddAnd(QStringLiteral("BORE.LOCID"), QStringLiteral("IN :?"), false);
  TVClass_VQSingleQuery* u = AQueries.AddQuery();
  u->SetQueryName(QStringLiteral("Sql"));
  u->SetQueryType(gqsqt_UserSQL);
  // The text placeholder has no quotes around it, so they have to come with the value put in its
  // place.
  u->GetUserSQL()->SetSQL(QStringLiteral("SELECT NAME FROM BORE WHERE OWNER = %STRINGPARAM1 AND LOCID < %NUMERICPARAM2"));
}

}  // namespace

// If the template does not hold exactly one table, the name stays empty, matches neither permitted
// table and traps.
VARDOK_FUZZ_TARGET {
  static TFixture* fixture = new TFixture();
  fuzz::TInput in(data, size);
  const QString objectID = in.Text();
  const QStringList lines = in.Text().split(QLatin1Char('\n'));
  auto helper = TVClass_VQFrameQuery::CreateRoot();
  auto queries = TVClass_VQSingleQueries::CreateRoot();
  MakeQueries(*queries);
  std::vector<std::unique_ptr<TVO_PortalQuery>> portal;
  portal.push_back(std::make_unique<TVO_PortalQuery>(TVO_PortalQuery{QStringLiteral("bores"), lines}));
  portal.push_back(std::make_unique<TVO_PortalQuery>(TVO_PortalQuery{QStringLiteral("SQL"), lines}));
  fuzz::Run([&] { helper->SetFrameQueriesParams(fixture->Db, queries.get(), &portal); });
  for (qint32 i = 0; i < queries->Count(); ++i)
    fuzz::Run([&] {
      helper->CurrentFrameResultNeeded(fixture->Db, queries->Query(i), tmofot_location, objectID, nullptr, false,
                                       QString());
    });
  const QString table = queries->Query(0)->GetTables()->Count() == 1
                            ? queries->Query(0)->GetTables()->Table(0)->TableName()
                            : QString();
  // Table names are compared as the database does: without regard to case.
  if (table.compare(QLatin1String("BORE"), Qt::CaseInsensitive) != 0 &&
      table.compare(QLatin1String("VARDOK_MES_GWSTAB01"), Qt::CaseInsensitive) != 0)
    __builtin_trap();
  if (fixture->Rows() != 2) __builtin_trap();
}
