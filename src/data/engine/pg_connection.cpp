#include "data/engine/pg_connection.h"

#include <libpq-fe.h>

#include <cstring>

#include "data/engine/pg_dialect.h"
#include "data/engine/pg_errors.h"
#include "data/engine/pg_statement.h"

namespace kelm::db {

namespace {

constexpr const char* kGlobalSchema = "\"global\"";
constexpr const char* kBufferSchema = "\"pg_temp\"";
// Statements freed since the last prepare are sent in one batch beyond this.
constexpr size_t kDeallocationBatch = 32;

void IgnoreNotice(void*, const char*) {}

std::string Unquoted(const std::string& quoted) { return quoted.substr(1, quoted.size() - 2); }

void ToLower(std::string& s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

std::string CompanySchema(const std::string& code) {
  if (code.empty()) throw DbError(DbErrorKind::Misuse, "", "a company code cannot be empty");
  return QuoteIdentifier("c_" + code);
}

}  // namespace

PgConnection::PgConnection(PGconn* conn, int lockTimeoutMs) : conn_(conn) {
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
    std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    PQfinish(conn_);
    throw DbError(DbErrorKind::LostConnection, "08001", "cannot connect to the PostgreSQL server: " + message);
  }
  try {
    PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
    // Unqualified names resolve as in the embedded engine: the session's
    // buffer tables first (always searched first), then the global tables.
    Exec("SET client_encoding = 'UTF8'; SET standard_conforming_strings = on; SET search_path = global");
    PgConnection::SetLockTimeout(lockTimeoutMs);
    EnsureSchema(kGlobalSchema);
  } catch (...) {
    PQfinish(conn_);
    throw;
  }
}

PgConnection::~PgConnection() {
  while (statements_) {
    PgStatement* s = statements_;
    statements_ = s->next_;
    s->Orphan();
  }
  PQfinish(conn_);
}

void PgConnection::Register(PgStatement* statement) {
  statement->next_ = statements_;
  if (statements_) statements_->prev_ = statement;
  statements_ = statement;
}

void PgConnection::Unregister(PgStatement* statement) {
  if (statement->prev_)
    statement->prev_->next_ = statement->next_;
  else
    statements_ = statement->next_;
  if (statement->next_) statement->next_->prev_ = statement->prev_;
}

void PgConnection::SentAhead(PgStatement* statement, bool inTransaction) {
  transactionWhenSent_ = inTransaction;
  sentAhead_ = true;
  sentBy_ = statement;
}

void PgConnection::GiveUp(PgStatement* statement) {
  if (sentBy_ == statement) sentBy_ = nullptr;
}

void PgConnection::Settle() {
  if (!sentAhead_) return;
  PgStatement* owner = sentBy_;
  sentAhead_ = false;
  sentBy_ = nullptr;
  // A run gives one result, then null; anything else is read out and dropped
  // so that the session is free for the next command.
  PGresult* first = nullptr;
  while (PGresult* r = PQgetResult(conn_)) {
    if (!first)
      first = r;
    else
      PQclear(r);
  }
  if (owner)
    owner->Receive(first);
  else
    PQclear(first);
}

void PgConnection::Deallocate(std::string name) {
  pendingDeallocations_.push_back(std::move(name));
  if (pendingDeallocations_.size() >= kDeallocationBatch) {
    try {
      FlushDeallocations();
    } catch (...) {
      // Called from a destructor; the names are freed with the session at the latest.
    }
  }
}

// Prepared statements outlive transactions, but nothing runs in a failed one:
// there the batch waits.
void PgConnection::FlushDeallocations() {
  if (pendingDeallocations_.empty() || PQtransactionStatus(conn_) == PQTRANS_INERROR) return;
  std::string sql;
  for (const auto& name : pendingDeallocations_) sql += "DEALLOCATE " + name + ";";
  pendingDeallocations_.clear();
  Exec(sql, false);
}

const SqlDialect& PgConnection::dialect() const { return PgDialect::Instance(); }

void PgConnection::Exec(std::string_view sql, bool changesRows) {
  Settle();
  if (changesRows) ++writes_;
  std::string text(sql);
  PGresult* r = PQexec(conn_, text.c_str());
  const ExecStatusType status = PQresultStatus(r);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY) {
    DbError error = PgError(conn_, r, sql);
    PQclear(r);
    throw error;
  }
  PQclear(r);
}

std::unique_ptr<Statement> PgConnection::Prepare(std::string_view sql) {
  Settle();
  FlushDeallocations();
  int count = 0;
  bool multiple = false;
  const std::string text = ToPgParameters(sql, count, multiple);
  if (multiple)
    throw DbError(DbErrorKind::Misuse, "",
                  "PostgreSQL: a prepared statement holds one statement; run scripts with ExecuteScript [" +
                      std::string(sql) + "]");
  std::string name = "kelm_s" + std::to_string(++statementCounter_);
  PGresult* r = PQprepare(conn_, name.c_str(), text.c_str(), 0, nullptr);
  if (PQresultStatus(r) != PGRES_COMMAND_OK) {
    DbError error = PgError(conn_, r, sql);
    PQclear(r);
    throw error;
  }
  PQclear(r);
  PGresult* description = PQdescribePrepared(conn_, name.c_str());
  if (PQresultStatus(description) != PGRES_COMMAND_OK) {
    DbError error = PgError(conn_, description, sql);
    PQclear(description);
    pendingDeallocations_.push_back(std::move(name));
    throw error;
  }
  auto statement = std::make_unique<PgStatement>(this, std::move(name), std::string(sql), description);
  PQclear(description);
  return statement;
}

void PgConnection::ExecuteScript(std::string_view sql) { Exec(sql); }

void PgConnection::Begin() { Exec("BEGIN"); }

void PgConnection::Commit() {
  Settle();
  // The server answers COMMIT of a failed transaction with a rollback, not an
  // error: that must not pass for success.
  if (PQtransactionStatus(conn_) == PQTRANS_INERROR) {
    Exec("ROLLBACK");
    throw DbError(DbErrorKind::Misuse, "25P02",
                  "PostgreSQL: the transaction was rolled back: a statement in it had failed");
  }
  Exec("COMMIT");
}

void PgConnection::Rollback() { Exec("ROLLBACK"); }

bool PgConnection::InTransaction() const {
  if (sentAhead_) return transactionWhenSent_;
  const PGTransactionStatusType status = PQtransactionStatus(conn_);
  return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

void PgConnection::SetLockTimeout(int milliseconds) {
  // SET takes no parameters: its function form takes the value bound.
  auto set = Prepare("SELECT set_config('lock_timeout', ?, false)");
  set->BindInt(1, milliseconds);
  set->Execute();
}

void PgConnection::EnsureSchema(const std::string& quotedSchema) {
  auto exists = Prepare("SELECT 1 FROM pg_namespace WHERE nspname = ?");
  exists->BindText(1, Unquoted(quotedSchema));
  if (exists->Step()) return;
  try {
    Transaction tx(*this);
    Exec("CREATE SCHEMA IF NOT EXISTS " + quotedSchema);
    tx.Commit();
  } catch (const DbError& e) {
    // Another session created it at the same moment.
    if (e.kind() != DbErrorKind::DuplicateKey && e.engineCode() != "42P06") throw;
  }
}

void PgConnection::OpenCompany(const std::string& code, const std::filesystem::path&) {
  const std::string schema = CompanySchema(code);
  if (companies_.count(schema)) return;
  EnsureSchema(schema);
  companies_.insert(schema);
}

void PgConnection::CloseCompany(const std::string& code) { companies_.erase(CompanySchema(code)); }

bool PgConnection::IsCompanyOpen(const std::string& code) const {
  return companies_.count(CompanySchema(code)) != 0;
}

std::string PgConnection::SchemaOf(const StorageScope& scope) {
  switch (scope.kind) {
    case StorageScope::Kind::Global:
      return kGlobalSchema;
    case StorageScope::Kind::Buffer:
      return kBufferSchema;
    case StorageScope::Kind::Company:
      break;
  }
  std::string schema = CompanySchema(scope.companyCode);
  if (!companies_.count(schema))
    throw DbError(DbErrorKind::Misuse, "", "the company [" + scope.companyCode + "] is not open in this session");
  return schema;
}

int64_t PgConnection::RelationId(const StorageScope& scope, std::string_view baseName) {
  const std::string schema = Unquoted(SchemaOf(scope));
  std::string table(baseName);
  ToLower(table);
  // "pg_temp" stands for this session's own temporary schema.
  auto st = Prepare(
      "SELECT c.oid FROM pg_class c WHERE c.relname = CAST(? AS text) AND c.relkind IN ('r', 'p') AND "
      "c.relnamespace = CASE WHEN CAST(? AS text) = 'pg_temp' THEN pg_my_temp_schema() "
      "ELSE (SELECT n.oid FROM pg_namespace n WHERE n.nspname = CAST(? AS text)) END");
  st->BindText(1, table);
  st->BindText(2, schema);
  st->BindText(3, schema);
  return st->Step() ? st->Int(0) : 0;
}

bool PgConnection::TableExists(const StorageScope& scope, std::string_view baseName) {
  return RelationId(scope, baseName) != 0;
}

std::vector<std::string> PgConnection::Names(const char* sql, int64_t relationId) {
  std::vector<std::string> names;
  if (!relationId) return names;
  auto st = Prepare(sql);
  st->BindInt(1, relationId);
  while (st->Step()) {
    names.emplace_back(st->Text(0));
    ToLower(names.back());
  }
  return names;
}

std::vector<std::string> PgConnection::ColumnNames(const StorageScope& scope, std::string_view baseName) {
  return Names(
      "SELECT attname FROM pg_attribute WHERE attrelid = CAST(? AS oid) AND attnum > 0 AND NOT attisdropped "
      "ORDER BY attnum",
      RelationId(scope, baseName));
}

std::vector<std::string> PgConnection::IndexNames(const StorageScope& scope, std::string_view baseName) {
  // Only indexes created by name: not those behind the primary key or other constraints.
  return Names(
      "SELECT ci.relname FROM pg_index i JOIN pg_class ci ON ci.oid = i.indexrelid "
      "WHERE i.indrelid = CAST(? AS oid) AND NOT EXISTS (SELECT 1 FROM pg_constraint k "
      "WHERE k.conrelid = i.indrelid AND k.conindid = i.indexrelid AND k.contype IN ('p', 'u', 'x')) "
      "ORDER BY ci.relname",
      RelationId(scope, baseName));
}

TpDateTime PgConnection::ServerNow() {
  // The server's wall clock in its own time zone, as seconds since 1970.
  auto st = Prepare("SELECT date_part('epoch', clock_timestamp()::timestamp)");
  st->Step();
  return 25569.0 + st->Double(0) / 86400.0;  // 25569: 1 January 1970 in days since 30 December 1899
}

// The server keeps its files consistent itself; where the amcheck extension
// is installed, the indexes of the system's schemas are verified too.
bool PgConnection::IntegrityCheck() {
  auto installed = Prepare("SELECT 1 FROM pg_extension WHERE extname = 'amcheck'");
  if (!installed->Step()) return true;
  try {
    Transaction tx(*this);
    Prepare(
        "SELECT bt_index_check(c.oid) FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid "
        "JOIN pg_am a ON a.oid = c.relam JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE a.amname = 'btree' AND c.relpersistence <> 't' AND i.indisready AND i.indisvalid "
        "AND (n.nspname = 'global' OR n.nspname LIKE 'c\\_%')")
        ->Execute();
    tx.Commit();
  } catch (const DbError& e) {
    if (e.kind() == DbErrorKind::Corrupt) return false;
    throw;
  }
  return true;
}

}  // namespace kelm::db
