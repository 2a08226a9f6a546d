#pragma once
// The embedded engine: one SQLite connection per session. The global tables
// are the "main" database (kelm.db in the data root); each open company's
// file is attached under its code; buffer tables are the connection's TEMP
// tables.
//
// SQLite attaches at most ten files at once. Companies beyond that stay open
// in this session but their files are detached, least recently used first,
// and attached again as soon as a statement or SchemaOf needs them. A file in
// use (by the current transaction or by a statement that has not finished)
// is never detached. A statement that has not run to its end keeps every
// file read while it runs in use: statements are reset once their rows are read.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/engine/connection.h"
#include "data/engine/open_database.h"
#include "data/engine/sqlite_written_files.h"

struct sqlite3;

namespace kelm::db {

class SqliteStatement;

// One company open in a session. Statements keep the companies they read so
// that they can attach them again before they run.
struct SqliteCompany {
  std::string name;    // lower case, as attached
  std::string schema;  // quoted
  std::filesystem::path file;
  bool open = true;
  bool attached = false;
  bool pinned = false;  // needed by the statement about to run: not a candidate to detach
  uint64_t lastUse = 0;
};

using SqliteCompanyList = std::vector<std::shared_ptr<SqliteCompany>>;

class SqliteConnection final : public Connection {
 public:
  explicit SqliteConnection(const EmbeddedSettings& settings);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  const SqlDialect& dialect() const override;
  std::unique_ptr<Statement> Prepare(std::string_view sql) override;
  void ExecuteScript(std::string_view sql) override;

  void Begin() override;
  void Commit() override;
  void Rollback() override;
  bool InTransaction() const override;
  void SetLockTimeout(int milliseconds) override;

  void OpenCompany(const std::string& code, const std::filesystem::path& folder) override;
  void CloseCompany(const std::string& code) override;
  bool IsCompanyOpen(const std::string& code) const override;
  std::string SchemaOf(const StorageScope& scope) override;

  bool TableExists(const StorageScope& scope, std::string_view baseName) override;
  std::vector<std::string> ColumnNames(const StorageScope& scope, std::string_view baseName) override;
  std::vector<std::string> IndexNames(const StorageScope& scope, std::string_view baseName) override;

  TpDateTime ServerNow() override;
  bool IntegrityCheck() override;

  // For statements of this connection.
  sqlite3* handle() const { return db_; }
  SqliteWrittenFiles& writtenFiles() { return *writtenFiles_; }
  // Attaches the companies that are detached, and marks all as just used.
  void EnsureAttached(const SqliteCompanyList& companies);
  void Register(SqliteStatement* statement);
  void Unregister(SqliteStatement* statement);

 private:
  void Exec(std::string_view sql);
  std::shared_ptr<SqliteCompany> FindCompany(const std::string& code) const;
  SqliteCompanyList CompaniesUsedBy(std::string_view sql) const;
  void Attach(SqliteCompany& company);
  bool AnyStatementRunning() const;
  void DetachLeastRecentlyUsed(const SqliteCompany& forCompany);
  // Unquoted schema name of a scope, attaching the company when needed.
  std::string SchemaName(const StorageScope& scope);
  std::vector<std::string> Names(const char* sql, const StorageScope& scope, std::string_view baseName);

  sqlite3* db_ = nullptr;
  std::unique_ptr<SqliteWrittenFiles> writtenFiles_;
  bool synchronousFull_ = true;
  int maxAttached_ = 10;
  int attachedCount_ = 0;
  uint64_t useTick_ = 0;
  std::map<std::string, std::shared_ptr<SqliteCompany>> companies_;  // by lower-case code
  SqliteStatement* statements_ = nullptr;  // live statements, finalized when the session closes
};

}  // namespace kelm::db
