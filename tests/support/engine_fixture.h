#pragma once
// Storage tests run on both engines: a test written against EngineTest runs
// once on a fresh SQLite data root and once on a fresh PostgreSQL database of
// the throwaway cluster (skipped when PostgreSQL is not installed, a failure
// on CI).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/engine/connection.h"
#include "data/engine/open_database.h"
#include "support/test_app_services.h"

namespace kelm::test {

// A fresh, empty database for one test; removed with everything in it.
class TestDatabase {
 public:
  virtual ~TestDatabase() = default;
  // Nothing when the engine is not available here (the caller skips).
  static std::unique_ptr<TestDatabase> Create(db::EngineKind engine);
  // A new session on this database.
  virtual std::unique_ptr<db::Connection> Connect(int lockTimeoutMs = 7000) = 0;
  // Embedded: the data root; server: a folder for company files that are not used.
  virtual const std::filesystem::path& dataRoot() const = 0;
};

class EngineTest : public ::testing::TestWithParam<db::EngineKind> {
 protected:
  void SetUp() override;
  db::Connection& conn() {
    RequireDatabase();
    return *connection_;
  }
  TestDatabase& database() {
    RequireDatabase();
    return *database_;
  }

  // The installation as the foundation asks it (a test may set currencies,
  // a key or the language).
  TestAppServices appServices;

 private:
  // Raises (a test failure, not a crash) when used after the fixture skipped.
  void RequireDatabase() const;

  std::unique_ptr<TestDatabase> database_;
  std::unique_ptr<db::Connection> connection_;
};

std::string EngineParamName(const ::testing::TestParamInfo<db::EngineKind>& info);

// The rows a query gives, each as its columns' texts followed by "|".
std::vector<std::string> QueryRows(db::Connection& connection, const std::string& sql);

}  // namespace kelm::test

#define KELM_INSTANTIATE_ENGINE_TESTS(Suite)                                              \
  INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                               \
                           ::testing::Values(::kelm::db::EngineKind::SQLite,              \
                                             ::kelm::db::EngineKind::PostgreSQL),         \
                           ::kelm::test::EngineParamName)
