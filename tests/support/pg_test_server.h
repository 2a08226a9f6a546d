#pragma once
#include <optional>
#include <string>

namespace kelm::test {

// The conninfo of the throwaway PostgreSQL cluster that CTest started for
// this run, or nothing when no cluster is available.
std::optional<std::string> PgTestConninfo();

// Why PgTestConninfo() answers nothing, for the skip or failure message.
std::string PgTestServerMissing();

// True when this run must have the cluster: on CI (CI=true in the
// environment) a missing cluster fails the server tests instead of skipping
// them, so a broken set-up cannot pass as a green run.
bool PgTestServerRequired();

}  // namespace kelm::test

// Skips the current test with a clear message when there is no cluster, or
// fails it when the run requires one.
#define KELM_REQUIRE_PG(conninfo_var)                                           \
  auto conninfo_var##_opt = ::kelm::test::PgTestConninfo();                    \
  if (!conninfo_var##_opt) {                                                   \
    if (::kelm::test::PgTestServerRequired()) FAIL() << ::kelm::test::PgTestServerMissing(); \
    GTEST_SKIP() << ::kelm::test::PgTestServerMissing();                       \
  }                                                                            \
  const std::string conninfo_var = *conninfo_var##_opt
