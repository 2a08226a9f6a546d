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

// Runs SQL outside a transaction on the cluster (CREATE and DROP DATABASE).
void AdminExec(const std::string& conninfo, const std::string& sql);

// Two databases of their own on the cluster, for tests that dump one and
// restore it into the other; dropped when the object goes.
class ScratchDatabasePair {
 public:
  ScratchDatabasePair(std::string adminConninfo, const std::string& prefix);
  ~ScratchDatabasePair();
  ScratchDatabasePair(const ScratchDatabasePair&) = delete;
  ScratchDatabasePair& operator=(const ScratchDatabasePair&) = delete;

  std::string FromConninfo() const { return admin_ + " dbname=" + from_; }
  std::string ToConninfo() const { return admin_ + " dbname=" + to_; }

 private:
  std::string admin_, from_, to_;
};

}  // namespace kelm::test

// Skips the current test when a server tool it needs is missing, or fails it
// when the run requires the server tests.
#define KELM_REQUIRE_PG_TOOLS(found, what)                                              \
  if (!(found)) {                                                                     \
    if (::kelm::test::PgTestServerRequired()) FAIL() << what << " is not installed"; \
    GTEST_SKIP() << what << " is not installed";                                      \
  }

// Skips the current test with a clear message when there is no cluster, or
// fails it when the run requires one.
#define KELM_REQUIRE_PG(conninfo_var)                                           \
  auto conninfo_var##_opt = ::kelm::test::PgTestConninfo();                    \
  if (!conninfo_var##_opt) {                                                   \
    if (::kelm::test::PgTestServerRequired()) FAIL() << ::kelm::test::PgTestServerMissing(); \
    GTEST_SKIP() << ::kelm::test::PgTestServerMissing();                       \
  }                                                                            \
  const std::string conninfo_var = *conninfo_var##_opt
