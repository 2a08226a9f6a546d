#pragma once
// One session with the database: the global tables, the companies opened in
// it, and the session's own buffer tables. Nothing above this folder writes
// engine-specific SQL: what differs between the engines is asked of the
// connection's dialect.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/sql_dialect.h"
#include "data/engine/statement.h"
#include "data/engine/storage_scope.h"
#include "foundation/date_value.h"

namespace kelm::db {

class Connection {
 public:
  virtual ~Connection() = default;

  virtual const SqlDialect& dialect() const = 0;
  EngineKind engine() const { return dialect().engine(); }

  // A statement with "?" parameters. Statements are cheap to keep: callers
  // cache the ones they run often.
  virtual std::unique_ptr<Statement> Prepare(std::string_view sql) = 0;
  // Runs SQL without parameters and without result rows (one or more statements).
  virtual void ExecuteScript(std::string_view sql) = 0;

  // Transactions. Prefer the Transaction guard, which nests through savepoints.
  // Begin takes the write intent at once (SQLite: BEGIN IMMEDIATE), so that a
  // busy writer is detected before any work is done.
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual bool InTransaction() const = 0;
  void Savepoint(std::string_view name);
  void ReleaseSavepoint(std::string_view name);
  void RollbackToSavepoint(std::string_view name);

  // How long a statement waits for a lock held by another session before it
  // fails with DbErrorKind::Locked.
  virtual void SetLockTimeout(int milliseconds) = 0;

  // Companies. Opening makes the company's tables reachable in this session
  // (embedded: its database file in the company folder; server: its schema),
  // creating the storage when missing.
  virtual void OpenCompany(const std::string& code, const std::filesystem::path& folder) = 0;
  virtual void CloseCompany(const std::string& code) = 0;
  virtual bool IsCompanyOpen(const std::string& code) const = 0;

  // The quoted schema that holds a scope's tables (the company must be open).
  virtual std::string SchemaOf(const StorageScope& scope) = 0;
  // Quoted "schema"."table" of a table.
  std::string QualifiedName(const StorageScope& scope, std::string_view baseName);

  // Introspection, by declared (any case) names; column and index names come
  // back in lower case.
  virtual bool TableExists(const StorageScope& scope, std::string_view baseName) = 0;
  virtual std::vector<std::string> ColumnNames(const StorageScope& scope, std::string_view baseName) = 0;
  virtual std::vector<std::string> IndexNames(const StorageScope& scope, std::string_view baseName) = 0;

  // The database server's clock (embedded: this machine's), local time.
  virtual TpDateTime ServerNow() = 0;
  // The database's own consistency check; true when it finds nothing wrong.
  virtual bool IntegrityCheck() = 0;
};

// Runs work in one database transaction: commits on Commit(), rolls back
// when it leaves its scope otherwise. Inside another transaction it is a
// savepoint, so an inner failure undoes only the inner work.
class Transaction {
 public:
  explicit Transaction(Connection& connection);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();

 private:
  Connection& connection_;
  std::string savepoint_;  // empty for the outermost transaction
  bool done_ = false;
};

}  // namespace kelm::db
