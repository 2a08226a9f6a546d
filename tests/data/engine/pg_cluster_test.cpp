// The throwaway PostgreSQL server that the storage tests run against: two
// sessions of one cluster see each other's committed data but not each
// other's temporary tables, and advisory locks exclude each other.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>
#include <string>

#include "support/pg_test_server.h"

namespace {

using Conn = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

Conn Connect(const std::string& conninfo) {
  Conn c(PQconnectdb(conninfo.c_str()), &PQfinish);
  EXPECT_EQ(PQstatus(c.get()), CONNECTION_OK) << PQerrorMessage(c.get());
  return c;
}

std::string Scalar(PGconn* c, const char* sql) {
  Result r(PQexec(c, sql), &PQclear);
  EXPECT_EQ(PQresultStatus(r.get()), PGRES_TUPLES_OK) << PQerrorMessage(c);
  return PQntuples(r.get()) ? PQgetvalue(r.get(), 0, 0) : "";
}

void Exec(PGconn* c, const char* sql) {
  Result r(PQexec(c, sql), &PQclear);
  ASSERT_EQ(PQresultStatus(r.get()), PGRES_COMMAND_OK) << PQerrorMessage(c);
}

TEST(PgTestCluster, TwoSessionsShareDataNotTempTablesAndLocksExclude) {
  KELM_REQUIRE_PG(conninfo);
  Conn a = Connect(conninfo);
  Conn b = Connect(conninfo);

  Exec(a.get(), "CREATE SCHEMA IF NOT EXISTS harness");
  Exec(a.get(), "CREATE TABLE IF NOT EXISTS harness.names (name text)");
  Exec(a.get(), "INSERT INTO harness.names VALUES ('شركة الأمل')");
  EXPECT_EQ(Scalar(b.get(), "SELECT name FROM harness.names LIMIT 1"), "شركة الأمل");

  Exec(a.get(), "CREATE TEMP TABLE buffer_rows (n int)");
  EXPECT_EQ(Scalar(b.get(), "SELECT count(*) FROM pg_tables WHERE tablename = 'buffer_rows' "
                            "AND schemaname = current_schema()"),
            "0");

  EXPECT_EQ(Scalar(a.get(), "SELECT pg_try_advisory_lock(42)"), "t");
  EXPECT_EQ(Scalar(b.get(), "SELECT pg_try_advisory_lock(42)"), "f");
  EXPECT_EQ(Scalar(a.get(), "SELECT pg_advisory_unlock(42)"), "t");
  EXPECT_EQ(Scalar(b.get(), "SELECT pg_try_advisory_lock(42)"), "t");

  Exec(a.get(), "DROP SCHEMA harness CASCADE");
}

}  // namespace
