#include "support/pg_test_server.h"

#include <cstdlib>
#include <fstream>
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

}  // namespace kelm::test
