#include "data/engine/sqlite_statement.h"

#include <sqlite3.h>

#include "data/engine/sqlite_errors.h"

namespace kelm::db {

namespace {
[[noreturn]] void ThrowClosed() {
  throw DbError(DbErrorKind::Misuse, "", "the statement's database session is closed");
}
}  // namespace

SqliteStatement::SqliteStatement(SqliteConnection* connection, sqlite3_stmt* stmt, SqliteCompanyList companies,
                                 std::vector<std::string> writes)
    : connection_(connection),
      stmt_(stmt),
      companies_(std::move(companies)),
      writes_(std::move(writes)),
      readOnly_(sqlite3_stmt_readonly(stmt) != 0) {
  connection_->Register(this);
}

SqliteStatement::~SqliteStatement() {
  if (!stmt_) return;
  sqlite3_finalize(stmt_);
  connection_->Unregister(this);
}

void SqliteStatement::Orphan() {
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  connection_ = nullptr;
  state_ = State::Ready;
}

int SqliteStatement::ParameterCount() const { return stmt_ ? sqlite3_bind_parameter_count(stmt_) : 0; }

// SQLite binds only between runs: binding ends the current run.
void SqliteStatement::PrepareBind() {
  if (!stmt_) ThrowClosed();
  if (state_ != State::Ready) {
    sqlite3_reset(stmt_);
    state_ = State::Ready;
  }
}

void SqliteStatement::CheckBind(int rc, int index) {
  if (rc == SQLITE_OK) return;
  if (rc == SQLITE_RANGE)
    throw DbError(DbErrorKind::Misuse, std::to_string(rc),
                  "SQLite: parameter " + std::to_string(index) + " does not exist (the statement has " +
                      std::to_string(ParameterCount()) + ") [" + sqlite3_sql(stmt_) + "]");
  throw SqliteError(connection_->handle(), sqlite3_sql(stmt_));
}

void SqliteStatement::BindNull(int index) {
  PrepareBind();
  CheckBind(sqlite3_bind_null(stmt_, index), index);
}

void SqliteStatement::BindInt(int index, int64_t value) {
  PrepareBind();
  CheckBind(sqlite3_bind_int64(stmt_, index, value), index);
}

void SqliteStatement::BindDouble(int index, double value) {
  PrepareBind();
  CheckBind(sqlite3_bind_double(stmt_, index, value), index);
}

void SqliteStatement::BindText(int index, std::string_view value) {
  PrepareBind();
  CheckBind(sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8), index);
}

void SqliteStatement::BindBlob(int index, std::string_view bytes) {
  PrepareBind();
  // A null pointer would bind NULL: an empty blob is still a blob.
  static const char kEmpty = 0;
  CheckBind(sqlite3_bind_blob64(stmt_, index, bytes.empty() ? &kEmpty : bytes.data(), bytes.size(),
                                SQLITE_TRANSIENT),
            index);
}

bool SqliteStatement::Step() {
  if (!stmt_) ThrowClosed();
  sqlite3* db = connection_->handle();
  if (state_ != State::Rows) {
    if (state_ == State::Done) sqlite3_reset(stmt_);
    state_ = State::Ready;
    if (!companies_.empty()) connection_->EnsureAttached(companies_);
    changes_ = 0;
    if (!readOnly_) {
      totalChangesBefore_ = sqlite3_total_changes64(db);
      connection_->writtenFiles().NoteRun(writes_);
    }
  }
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) {
    state_ = State::Rows;
    return true;
  }
  if (rc == SQLITE_DONE) {
    state_ = State::Done;
    if (!readOnly_) changes_ = sqlite3_total_changes64(db) - totalChangesBefore_;
    return false;
  }
  DbError error = SqliteError(db, sqlite3_sql(stmt_));
  sqlite3_reset(stmt_);
  state_ = State::Ready;
  throw error;
}

void SqliteStatement::Reset() {
  if (stmt_ && state_ != State::Ready) sqlite3_reset(stmt_);
  state_ = State::Ready;
}

int SqliteStatement::ColumnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

Statement::ColumnType SqliteStatement::Type(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
      return ColumnType::Integer;
    case SQLITE_FLOAT:
      return ColumnType::Double;
    case SQLITE_TEXT:
      return ColumnType::Text;
    case SQLITE_BLOB:
      return ColumnType::Blob;
    default:
      return ColumnType::Null;
  }
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqliteStatement::Double(int column) const { return sqlite3_column_double(stmt_, column); }

std::string_view SqliteStatement::Text(int column) const {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (!p) return {};
  return {p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))};
}

std::string_view SqliteStatement::BlobBytes(int column) const {
  const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
  if (!p) return {};
  return {p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))};
}

}  // namespace kelm::db
