#include "support/engine_fixture.h"

#include <libpq-fe.h>

#include <atomic>
#include <random>
#include <stdexcept>

#include "support/pg_test_server.h"
#include "support/temp_dir.h"

namespace kelm::test {
namespace {

class EmbeddedTestDatabase final : public TestDatabase {
 public:
  std::unique_ptr<db::Connection> Connect(int lockTimeoutMs) override {
    db::EmbeddedSettings s;
    s.dataRoot = dir_.path();
    s.lockTimeoutMs = lockTimeoutMs;
    s.synchronousFull = false;
    return db::OpenEmbedded(s);
  }
  const std::filesystem::path& dataRoot() const override { return dir_.path(); }

 private:
  TempDir dir_;
};

// Runs one administrative statement on the cluster's maintenance database.
void AdminExec(const std::string& conninfo, const std::string& sql) {
  PGconn* c = PQconnectdb(conninfo.c_str());
  std::string error;
  if (PQstatus(c) != CONNECTION_OK) {
    error = PQerrorMessage(c);
  } else {
    PGresult* r = PQexec(c, sql.c_str());
    if (PQresultStatus(r) != PGRES_COMMAND_OK) error = PQerrorMessage(c);
    PQclear(r);
  }
  PQfinish(c);
  if (!error.empty()) throw std::runtime_error(sql + ": " + error);
}

class ServerTestDatabase final : public TestDatabase {
 public:
  explicit ServerTestDatabase(std::string conninfo) : admin_(std::move(conninfo)) {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    name_ = "kelm_test_" + std::to_string(rd()) + "_" + std::to_string(++counter);
    AdminExec(admin_, "CREATE DATABASE " + name_);
  }
  ~ServerTestDatabase() override {
    try {
      AdminExec(admin_, "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (...) {
    }
  }
  std::unique_ptr<db::Connection> Connect(int lockTimeoutMs) override {
    return db::OpenServer(admin_ + " dbname=" + name_, lockTimeoutMs);
  }
  const std::filesystem::path& dataRoot() const override { return dir_.path(); }

 private:
  std::string admin_;
  std::string name_;
  TempDir dir_;
};

}  // namespace

std::unique_ptr<TestDatabase> TestDatabase::Create(db::EngineKind engine) {
  if (engine == db::EngineKind::SQLite) return std::make_unique<EmbeddedTestDatabase>();
  auto conninfo = PgTestConninfo();
  if (!conninfo) return nullptr;
  return std::make_unique<ServerTestDatabase>(*conninfo);
}

void EngineTest::SetUp() {
  database_ = TestDatabase::Create(GetParam());
  if (!database_) {
    // Thrown rather than FAIL(): an exception also ends the SetUp of every
    // derived fixture, which would otherwise go on without a database.
    if (PgTestServerRequired()) throw std::runtime_error(PgTestServerMissing());
    GTEST_SKIP() << PgTestServerMissing();
  }
  connection_ = database_->Connect();
}

void EngineTest::RequireDatabase() const {
  if (!database_)
    throw std::logic_error(
        "the test has no database: the base fixture skipped, and a derived SetUp must return when IsSkipped()");
}

std::string EngineParamName(const ::testing::TestParamInfo<db::EngineKind>& info) {
  return info.param == db::EngineKind::SQLite ? "SQLite" : "PostgreSQL";
}

std::vector<std::string> QueryRows(db::Connection& connection, const std::string& sql) {
  std::vector<std::string> rows;
  auto s = connection.Prepare(sql);
  while (s->Step()) {
    std::string row;
    for (int i = 0; i < s->ColumnCount(); ++i) row += std::string(s->Text(i)) + "|";
    rows.push_back(row);
  }
  return rows;
}

}  // namespace kelm::test
