#include "support/pg_test_server.h"

#include <cstdlib>
#include <fstream>

namespace kelm::test {

std::optional<std::string> PgTestConninfo() {
  const char* state = std::getenv("KELM_PG_STATE");
  if (!state || !*state) return std::nullopt;
  std::ifstream in(state);
  std::string line;
  if (!in || !std::getline(in, line) || line.empty()) return std::nullopt;
  return line;
}

}  // namespace kelm::test
