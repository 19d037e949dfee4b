#pragma once
// The database kind a test program runs on ("sqlite", "pg", "mariadb", "firebird"). The
// program is built once for all its kinds by vardok_add_db_server_test; CTest runs each
// of its tests once per kind with the kind in VARDOK_TEST_SERVER. Listing the tests needs
// no kind; a run without one (or with a kind the program is not registered for) fails
// before its first test rather than picking a kind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include <QString>
#include <QStringList>

#ifndef VARDOK_TEST_SERVERS
#error "build the test with vardok_add_db_server_test"
#endif

// The kind of this run; empty when VARDOK_TEST_SERVER does not name one of the
// program's kinds (the run then ends at its global set-up).
inline QString VardokTestServer() {
  static const QString kind = [] {
    const QString value = qEnvironmentVariable("VARDOK_TEST_SERVER");
    const QStringList kinds =
        QStringLiteral(VARDOK_TEST_SERVERS).split(QStringLiteral(", "), Qt::SkipEmptyParts);
    return kinds.contains(value) ? value : QString();
  }();
  return kind;
}

namespace vardok_test_server {

// Ends the run before its first test when the environment names no kind of the program
// (a failure recorded here would leave every test merely skipped).
class TKindCheck : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!VardokTestServer().isEmpty()) return;
    std::cerr << "VARDOK_TEST_SERVER must name the database kind to test, one of: " VARDOK_TEST_SERVERS;
    if (qEnvironmentVariableIsSet("VARDOK_TEST_SERVER"))
      std::cerr << " (it is \"" << qgetenv("VARDOK_TEST_SERVER").constData() << "\")\n";
    else
      std::cerr << " (it is not set)\n";
    std::exit(EXIT_FAILURE);
  }
};

inline ::testing::Environment* const kKindCheck =
    ::testing::AddGlobalTestEnvironment(new TKindCheck);

}  // namespace vardok_test_server
