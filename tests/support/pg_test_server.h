#pragma once
#include <optional>
#include <string>

namespace kelm::test {

// The conninfo of the throwaway PostgreSQL cluster that CTest started for
// this run, or nothing when no cluster is available (then the caller skips).
std::optional<std::string> PgTestConninfo();

}  // namespace kelm::test

// Skips the current test with a clear message when there is no cluster.
#define KELM_REQUIRE_PG(conninfo_var)                                              \
  auto conninfo_var##_opt = ::kelm::test::PgTestConninfo();                       \
  if (!conninfo_var##_opt) GTEST_SKIP() << "no PostgreSQL test server (not installed)"; \
  const std::string conninfo_var = *conninfo_var##_opt
