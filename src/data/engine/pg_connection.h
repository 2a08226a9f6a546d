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

 private:
  void Exec(std::string_view sql);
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
};

}  // namespace kelm::db
