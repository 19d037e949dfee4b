// Proves a test database server fixture: the server is up, takes the written
// credentials over TCP on loopback and refuses a wrong password.

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "db_servers/db_server_env.h"
#include "db_servers/db_server_kind.h"

namespace {

// Loads the settings of the run's kind into one TDbServerEnv, opens a connection with them and
// runs the probe query, then expects a second connection with an altered password to fail. The
// probe depends on the driver because a Firebird SELECT needs a FROM clause.
QString ProbeSQL(const TDbServerEnv& env) {
  return env.Driver() == QLatin1String("QIBASE") ? QStringLiteral("SELECT 1 FROM RDB$DATABASE")
                                                 : QStringLiteral("SELECT 1");
}

TEST(DbServerSmoke, OpensWithTheWrittenCredentialsOnly) {
  TDbServerEnv env;
  ASSERT_TRUE(env.Load(VardokTestServer())) << "server fixture not running";
  EXPECT_EQ(env.Host, QStringLiteral("127.0.0.1"));
  EXPECT_GE(env.Port, 20000);
  EXPECT_LE(env.Port, 29999);
  {
    QSqlDatabase db = env.AddDatabase(QStringLiteral("smoke"));
    ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(ProbeSQL(env))) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
  }
  {
    QSqlDatabase bad = env.AddDatabase(QStringLiteral("smoke_bad"));
    bad.setPassword(env.Password + QStringLiteral("x"));
    EXPECT_FALSE(bad.open());
  }
  // The names are removed only after the blocks above have destroyed their QSqlDatabase and
  // QSqlQuery objects; Qt warns about a connection that is still in use.
  QSqlDatabase::removeDatabase(QStringLiteral("smoke"));
  QSqlDatabase::removeDatabase(QStringLiteral("smoke_bad"));
}

}  // namespace
