#include "support/pg_test_server.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string_view>

namespace kelm::test {

namespace {
const char* StateFile() {
  const char* state = std::getenv("KELM_PG_STATE");
  return state && *state ? state : nullptr;
}
}  // namespace

std::optional<std::string> PgTestConninfo() {
  const char* state = StateFile();
  if (!state) return std::nullopt;
  std::ifstream in(state);
  std::string line;
  if (!in || !std::getline(in, line) || line.empty()) return std::nullopt;
  return line;
}

std::string PgTestServerMissing() {
  const char* state = StateFile();
  std::string reason = state ? "no PostgreSQL test server: the cluster state file " + std::string(state) +
                                   " is missing or empty (scripts/pg-cluster did not start a cluster)"
                             : "no PostgreSQL test server: KELM_PG_STATE is not set (run the tests through ctest)";
  if (PgTestServerRequired()) reason += "; CI requires the server tests";
  return reason;
}

bool PgTestServerRequired() {
  const char* ci = std::getenv("CI");
  if (!ci) return false;
  const std::string_view value(ci);
  return !value.empty() && value != "0" && value != "false" && value != "FALSE" && value != "False";
}

void AdminExec(const std::string& conninfo, const std::string& sql) {
  PGconn* c = PQconnectdb(conninfo.c_str());
  EXPECT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
  PGresult* r = PQexec(c, sql.c_str());
  EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(c);
  PQclear(r);
  PQfinish(c);
}

ScratchDatabasePair::ScratchDatabasePair(std::string adminConninfo, const std::string& prefix)
    : admin_(std::move(adminConninfo)) {
  const std::string suffix = std::to_string(std::random_device{}());
  from_ = prefix + "_from_" + suffix;
  to_ = prefix + "_to_" + suffix;
  AdminExec(admin_, "CREATE DATABASE " + from_);
  AdminExec(admin_, "CREATE DATABASE " + to_);
}

ScratchDatabasePair::~ScratchDatabasePair() {
  AdminExec(admin_, "DROP DATABASE IF EXISTS " + from_ + " WITH (FORCE)");
  AdminExec(admin_, "DROP DATABASE IF EXISTS " + to_ + " WITH (FORCE)");
}

}  // namespace kelm::test
