#include "scratch_engines.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "data/engine/connection.h"
#include "data/engine/open_database.h"
#include "data/engine/statement.h"
#include "data/table_system.h"
#include "test_postgres.h"

namespace bench {

using namespace kelm;

std::string RandomWord(std::mt19937& rng, int length) {
  std::string w;
  for (int i = 0; i < length; ++i) w += static_cast<char>('A' + rng() % 26);
  return w;
}

void FillTable(db::Connection& connection, const std::string& sqlTableName, const std::vector<std::string>& columns,
               int rows, const std::function<void(db::Statement& insert, int row)>& bind) {
  std::string names, marks;
  for (const std::string& column : columns) names += "\"" + column + "\", ", marks += "?, ";
  db::Transaction tx(connection);
  auto insert = connection.Prepare("INSERT INTO " + sqlTableName + " (" + names + "\"_rowver\") VALUES (" + marks + "1)");
  for (int row = 0; row < rows; ++row) {
    bind(*insert, row);
    insert->Execute();
    insert->Reset();
  }
  tx.Commit();
  connection.ExecuteScript("ANALYZE");
}

double Best(int runs, const std::function<void()>& work) {
  using Clock = std::chrono::steady_clock;
  double best = 1e100;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

void GoalLine(std::string_view what, double ratio, double goal, int width) {
  std::printf("%-*.*s %.2fx (goal %.1fx)%s\n", width, static_cast<int>(what.size()), what.data(), ratio, goal,
              ratio <= goal ? "" : "  <-- over");
}

namespace {

// A statement that counts records, noting each of its runs.
class CountingStatement : public db::Statement {
 public:
  CountingStatement(std::unique_ptr<db::Statement> statement, int64_t& runs)
      : statement_(std::move(statement)), runs_(runs) {}
  int ParameterCount() const override { return statement_->ParameterCount(); }
  void BindNull(int index) override { statement_->BindNull(index); }
  void BindInt(int index, int64_t value) override { statement_->BindInt(index, value); }
  void BindDouble(int index, double value) override { statement_->BindDouble(index, value); }
  void BindText(int index, std::string_view value) override { statement_->BindText(index, value); }
  void BindBlob(int index, std::string_view bytes) override { statement_->BindBlob(index, bytes); }
  bool Step() override {
    if (!running_) ++runs_, running_ = true;
    return statement_->Step();
  }
  int64_t Changes() const override { return statement_->Changes(); }
  void Reset() override {
    running_ = false;
    statement_->Reset();
  }
  int ColumnCount() const override { return statement_->ColumnCount(); }
  ColumnType Type(int column) const override { return statement_->Type(column); }
  bool IsNull(int column) const override { return statement_->IsNull(column); }
  int64_t Int(int column) const override { return statement_->Int(column); }
  double Double(int column) const override { return statement_->Double(column); }
  std::string_view Text(int column) const override { return statement_->Text(column); }
  std::string_view BlobBytes(int column) const override { return statement_->BlobBytes(column); }

 private:
  std::unique_ptr<db::Statement> statement_;
  int64_t& runs_;
  bool running_ = false;
};

// The engine's connection, its counting statements noted; every other
// statement is the engine's own.
class CountingConnection : public db::Connection {
 public:
  explicit CountingConnection(std::unique_ptr<db::Connection> connection) : connection_(std::move(connection)) {}
  int64_t countRuns = 0;

  const db::SqlDialect& dialect() const override { return connection_->dialect(); }
  std::unique_ptr<db::Statement> Prepare(std::string_view sql) override {
    auto statement = connection_->Prepare(sql);
    std::string lower(sql);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find("count(") == std::string::npos) return statement;
    return std::make_unique<CountingStatement>(std::move(statement), countRuns);
  }
  void ExecuteScript(std::string_view sql) override { connection_->ExecuteScript(sql); }
  void Begin() override { connection_->Begin(); }
  void Commit() override { connection_->Commit(); }
  void Rollback() override { connection_->Rollback(); }
  bool InTransaction() const override { return connection_->InTransaction(); }
  void SetLockTimeout(int milliseconds) override { connection_->SetLockTimeout(milliseconds); }
  void OpenCompany(const std::string& code, const std::filesystem::path& folder) override {
    connection_->OpenCompany(code, folder);
  }
  void CloseCompany(const std::string& code) override { connection_->CloseCompany(code); }
  bool IsCompanyOpen(const std::string& code) const override { return connection_->IsCompanyOpen(code); }
  std::string SchemaOf(const db::StorageScope& scope) override { return connection_->SchemaOf(scope); }
  bool TableExists(const db::StorageScope& scope, std::string_view baseName) override {
    return connection_->TableExists(scope, baseName);
  }
  std::vector<std::string> ColumnNames(const db::StorageScope& scope, std::string_view baseName) override {
    return connection_->ColumnNames(scope, baseName);
  }
  std::vector<std::string> IndexNames(const db::StorageScope& scope, std::string_view baseName) override {
    return connection_->IndexNames(scope, baseName);
  }
  TpDateTime ServerNow() override { return connection_->ServerNow(); }
  bool IntegrityCheck() override { return connection_->IntegrityCheck(); }

 private:
  std::unique_ptr<db::Connection> connection_;
};

void RunOn(const std::string& name, std::unique_ptr<db::Connection> connection,
           const std::vector<const TpTableClass*>& tables, const std::function<void(BenchEngine&)>& run) {
  BenchServices services;
  auto counting = std::make_unique<CountingConnection>(std::move(connection));
  const int64_t& countRuns = counting->countRuns;
  TableSystem system(std::move(counting), services);
  TableSystem::CurrentGuard current(system);
  for (const TpTableClass* table : tables) system.RegisterTableClass(*table);
  system.ResolveFieldsDependence();
  BenchEngine engine{name, system, countRuns};
  run(engine);
}

}  // namespace

void OnEachEngine(std::string_view scratch, const std::vector<const TpTableClass*>& tables,
                  const std::function<void(BenchEngine& engine)>& run) {
  {
    std::string pattern = "/tmp/kelm-" + std::string(scratch) + "-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    const std::filesystem::path dir = pattern;
    db::EmbeddedSettings s;
    s.dataRoot = dir;
    s.synchronousFull = true;
    RunOn("embedded (SQLite)", db::OpenEmbedded(s), tables, run);
    std::filesystem::remove_all(dir);
  }
  if (auto conninfo = PgConninfo()) {
    std::string database = "kelm_" + std::string(scratch) + "_" + std::to_string(getpid());
    std::replace(database.begin(), database.end(), '-', '_');
    PgAdmin(*conninfo, "CREATE DATABASE " + database);
    RunOn("server (PostgreSQL)", db::OpenServer(*conninfo + " dbname=" + database), tables, run);
    PgAdmin(*conninfo, "DROP DATABASE " + database);
  } else {
    std::printf("(no server: set KELM_PG_STATE to a running cluster's state file for the server's figures)\n");
  }
}

}  // namespace bench
