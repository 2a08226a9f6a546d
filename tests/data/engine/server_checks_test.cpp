// The check made right after connecting: the server database must hold
// UTF-8 texts; the report gives the server's session limit.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <random>
#include <string>

#include "data/engine/open_database.h"
#include "data/engine/server_checks.h"
#include "foundation/errors.h"
#include "support/engine_fixture.h"
#include "support/pg_test_server.h"

namespace kelm::db {
namespace {

class ServerChecksTest : public test::EngineTest {};

TEST_P(ServerChecksTest, AUtf8DatabasePassesAndReportsItsLimit) {
  const DatabaseServerReport report = CheckDatabaseServer(conn());
  if (GetParam() == EngineKind::PostgreSQL) {
    EXPECT_EQ(report.encoding, "UTF8");
    EXPECT_GT(report.maxConnections, 0);
  } else {
    EXPECT_EQ(report.encoding, "UTF-8");
    EXPECT_EQ(report.maxConnections, 0);
  }
}

KELM_INSTANTIATE_ENGINE_TESTS(ServerChecksTest);

void Admin(const std::string& conninfo, const std::string& sql) {
  PGconn* c = PQconnectdb(conninfo.c_str());
  PGresult* r = PQexec(c, sql.c_str());
  EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(c);
  PQclear(r);
  PQfinish(c);
}

TEST(ServerChecks, ADatabaseInAnotherCharacterSetStopsTheStart) {
  KELM_REQUIRE_PG(conninfo);
  const std::string name = "kelm_latin_" + std::to_string(std::random_device{}());
  Admin(conninfo, "CREATE DATABASE " + name + " ENCODING 'LATIN1' TEMPLATE template0 LC_COLLATE 'C' LC_CTYPE 'C'");
  {
    auto session = OpenServer(conninfo + " dbname=" + name);
    try {
      CheckDatabaseServer(*session);
      ADD_FAILURE() << "a LATIN1 database passed";
    } catch (const TpExceptionProgram& e) {
      EXPECT_STREQ(e.what(), "The database must use the UTF8 character set. KELM will not start");
    }
  }
  Admin(conninfo, "DROP DATABASE " + name + " WITH (FORCE)");
}

}  // namespace
}  // namespace kelm::db
