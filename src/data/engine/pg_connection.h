#pragma once
// The server engine: one libpq session per Connection on one PostgreSQL
// database. Global tables are in schema "global", each company's in schema
// "c_<code>", buffer tables are the session's TEMP tables.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "data/engine/connection.h"

struct pg_conn;
struct pg_result;

namespace kelm::db {

class PgStatement;

class PgConnection final : public Connection {
 public:
  // Takes over a libpq connection (connected or failed) and sets the session up.
  PgConnection(pg_conn* conn, int lockTimeoutMs);
  ~PgConnection() override;
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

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
  pg_conn* handle() const { return conn_; }
  void Register(PgStatement* statement);
  void Unregister(PgStatement* statement);
  // Frees a prepared statement on the server; batched with the next prepare.
  void Deallocate(std::string name);

  // A run sent ahead (PgStatement::SendAhead) and not read yet. libpq runs
  // one command at a time, so every other command first takes its result:
  // kept for its statement, or dropped when the statement gave it up.
  // `inTransaction`: the session's state before the run was sent.
  void SentAhead(PgStatement* statement, bool inTransaction);
  void GiveUp(PgStatement* statement);
  void Settle();
  // Commands that may have changed rows, counted: rows a run sent ahead read
  // before one of them do not show this session's own change.
  uint64_t writes() const { return writes_; }
  void CountWrite() { ++writes_; }

 private:
  // `changesRows`: false for commands that change no row the session reads.
  void Exec(std::string_view sql, bool changesRows = true);
  void EnsureSchema(const std::string& quotedSchema);
  void FlushDeallocations();
  // The table's oid, 0 when there is none.
  int64_t RelationId(const StorageScope& scope, std::string_view baseName);
  std::vector<std::string> Names(const char* sql, int64_t relationId);

  pg_conn* conn_;
  uint64_t statementCounter_ = 0;
  std::set<std::string> companies_;  // quoted schema names of the open companies
  std::vector<std::string> pendingDeallocations_;
  PgStatement* statements_ = nullptr;  // live statements, orphaned when the session closes
  bool sentAhead_ = false;             // a run's result is still to be taken
  PgStatement* sentBy_ = nullptr;      // whose run it is; null when given up
  bool transactionWhenSent_ = false;   // the session's state, hidden while a run is under way
  uint64_t writes_ = 0;
};

}  // namespace kelm::db
