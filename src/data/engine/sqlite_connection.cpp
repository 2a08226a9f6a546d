#include "data/engine/sqlite_connection.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "data/engine/sqlite_dialect.h"
#include "data/engine/sqlite_errors.h"
#include "data/engine/sqlite_statement.h"
#include "data/engine/text_fold.h"

namespace kelm::db {

namespace {

constexpr const char* kGlobalFile = "kelm.db";
constexpr const char* kCompanyFile = "company.db";

std::string Unquoted(const std::string& quoted) { return quoted.substr(1, quoted.size() - 2); }

// kelm_fold(text): the fold of case-insensitive indexes (text_fold.h). A
// value that is not text folds to itself.
void FoldFunction(sqlite3_context* context, int, sqlite3_value** args) {
  if (sqlite3_value_type(args[0]) != SQLITE_TEXT) {
    sqlite3_result_value(context, args[0]);
    return;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
  std::string folded = FoldForIndex(std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(args[0]))));
  sqlite3_result_text(context, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

// Database files hold the companies' books: only their owner may read them.
// SQLite gives the -wal and -shm files the mode of the database file.
void CreatePrivateFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  if (errno != EEXIST)
    throw DbError(DbErrorKind::LostConnection, "", "cannot create the database " + file.string() + ": " +
                                                       std::strerror(errno));
}

void ToLower(std::string& s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

}  // namespace

SqliteConnection::SqliteConnection(const EmbeddedSettings& settings) : synchronousFull_(settings.synchronousFull) {
  const std::string file = (settings.dataRoot / kGlobalFile).string();
  CreatePrivateFile(file);
  int rc = sqlite3_open_v2(file.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    int code = db_ ? sqlite3_extended_errcode(db_) : rc;
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw SqliteError(code, "cannot open the database " + file + ": " + message, {});
  }
  try {
    sqlite3_extended_result_codes(db_, 1);
    writtenFiles_ = std::make_unique<SqliteWrittenFiles>(db_);
    // A double-quoted name is always an identifier, never a string: a
    // misspelt column must fail, not read as text.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db_, settings.lockTimeoutMs);
    // Indexes on the fold are only usable by sessions that know the function.
    if (sqlite3_create_function_v2(db_, kFoldFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   nullptr, FoldFunction, nullptr, nullptr, nullptr) != SQLITE_OK)
      throw SqliteError(sqlite3_extended_errcode(db_), "cannot register the text fold", {});
    // Never more than the engine's default, so that every installation
    // behaves alike whatever limit its SQLite was built with.
    maxAttached_ = std::min(10, sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, -1));
    sqlite3_limit(db_, SQLITE_LIMIT_ATTACHED, maxAttached_);
    Exec("PRAGMA journal_mode=WAL");
    Exec(synchronousFull_ ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    Exec("PRAGMA foreign_keys=OFF");
  } catch (...) {
    sqlite3_close_v2(db_);
    throw;
  }
}

SqliteConnection::~SqliteConnection() {
  while (statements_) {
    SqliteStatement* s = statements_;
    statements_ = s->next_;
    s->Orphan();
  }
  for (auto& [name, company] : companies_) company->open = false;
  sqlite3_close_v2(db_);
}

void SqliteConnection::Register(SqliteStatement* statement) {
  statement->next_ = statements_;
  if (statements_) statements_->prev_ = statement;
  statements_ = statement;
}

void SqliteConnection::Unregister(SqliteStatement* statement) {
  if (statement->prev_)
    statement->prev_->next_ = statement->next_;
  else
    statements_ = statement->next_;
  if (statement->next_) statement->next_->prev_ = statement->prev_;
}

const SqlDialect& SqliteConnection::dialect() const { return SqliteDialect::Instance(); }

void SqliteConnection::Exec(std::string_view sql) {
  std::string text(sql);
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) throw SqliteError(db_, sql);
}

SqliteCompanyList SqliteConnection::CompaniesUsedBy(std::string_view sql) const {
  SqliteCompanyList used;
  for (const auto& [name, company] : companies_) {
    const std::string& schema = company->schema;
    for (size_t pos = sql.find(schema); pos != std::string_view::npos; pos = sql.find(schema, pos + 1)) {
      if (pos + schema.size() < sql.size() && sql[pos + schema.size()] == '.') {
        used.push_back(company);
        break;
      }
    }
  }
  return used;
}

std::unique_ptr<Statement> SqliteConnection::Prepare(std::string_view sql) {
  SqliteCompanyList used = CompaniesUsedBy(sql);
  if (!used.empty()) EnsureAttached(used);
  sqlite3_stmt* stmt = nullptr;
  const char* tail = nullptr;
  writtenFiles_->BeginPrepare();
  int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                              &tail);
  std::vector<std::string> writes = writtenFiles_->EndPrepare();
  if (rc != SQLITE_OK) throw SqliteError(db_, sql);
  if (!stmt) throw DbError(DbErrorKind::Misuse, "", "SQLite: an empty statement cannot be prepared");
  // What follows the statement may only be blanks and comments.
  const int restSize = static_cast<int>(sql.data() + sql.size() - tail);
  sqlite3_stmt* next = nullptr;
  if (restSize > 0 && (sqlite3_prepare_v2(db_, tail, restSize, &next, nullptr) != SQLITE_OK || next)) {
    sqlite3_finalize(next);
    sqlite3_finalize(stmt);
    throw DbError(DbErrorKind::Misuse, "",
                  "SQLite: a prepared statement holds one statement; run scripts with ExecuteScript [" +
                      std::string(sql) + "]");
  }
  return std::make_unique<SqliteStatement>(this, stmt, std::move(used), std::move(writes));
}

void SqliteConnection::ExecuteScript(std::string_view sql) {
  SqliteCompanyList used = CompaniesUsedBy(sql);
  if (!used.empty()) EnsureAttached(used);
  Exec(sql);
}

void SqliteConnection::Begin() { Exec("BEGIN IMMEDIATE"); }
void SqliteConnection::Commit() {
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
  if (!writtenFiles_->TakeRefusal()) throw SqliteError(db_, "COMMIT");
  std::string files;
  for (const std::string& schema : writtenFiles_->Refused()) files += (files.empty() ? "" : ", ") + schema;
  throw DbError(DbErrorKind::Misuse, std::to_string(sqlite3_extended_errcode(db_)),
                "a transaction of the embedded database writes one database file; this one wrote " + files +
                    " and was rolled back (run such work through MultiFileWork)");
}
void SqliteConnection::Rollback() { Exec("ROLLBACK"); }
bool SqliteConnection::InTransaction() const { return sqlite3_get_autocommit(db_) == 0; }
void SqliteConnection::SetLockTimeout(int milliseconds) { sqlite3_busy_timeout(db_, milliseconds); }

std::shared_ptr<SqliteCompany> SqliteConnection::FindCompany(const std::string& code) const {
  std::string name = Unquoted(QuoteIdentifier(code));
  auto it = companies_.find(name);
  return it == companies_.end() ? nullptr : it->second;
}

void SqliteConnection::OpenCompany(const std::string& code, const std::filesystem::path& folder) {
  const std::string schema = QuoteIdentifier(code);
  const std::string name = Unquoted(schema);
  if (name == "main" || name == "temp")
    throw DbError(DbErrorKind::Misuse, "", "the company code [" + code + "] is reserved by the database");
  const std::filesystem::path file = folder / kCompanyFile;
  if (auto existing = FindCompany(code)) {
    if (existing->file != file)
      throw DbError(DbErrorKind::Misuse, "",
                    "the company [" + code + "] is already open from " + existing->file.parent_path().string());
    EnsureAttached({existing});
    return;
  }
  std::error_code ec;
  if (std::filesystem::create_directories(folder, ec))
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
  if (ec)
    throw DbError(DbErrorKind::LostConnection, "",
                  "cannot create the company folder " + folder.string() + ": " + ec.message());
  CreatePrivateFile(file);
  auto company = std::make_shared<SqliteCompany>();
  company->name = name;
  company->schema = schema;
  company->file = file;
  companies_[name] = company;
  try {
    EnsureAttached({company});
  } catch (...) {
    company->open = false;
    companies_.erase(name);
    throw;
  }
}

void SqliteConnection::CloseCompany(const std::string& code) {
  auto company = FindCompany(code);
  if (!company) return;
  if (company->attached) {
    if (sqlite3_exec(db_, ("DETACH " + company->schema).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      throw DbError(DbErrorKind::Misuse, std::to_string(sqlite3_extended_errcode(db_)),
                    "the company [" + code +
                        "] cannot be closed while a transaction or an unfinished statement uses it");
    company->attached = false;
    --attachedCount_;
  }
  company->open = false;
  companies_.erase(company->name);
}

bool SqliteConnection::IsCompanyOpen(const std::string& code) const { return FindCompany(code) != nullptr; }

void SqliteConnection::EnsureAttached(const SqliteCompanyList& companies) {
  for (const auto& c : companies) {
    if (!c->open)
      throw DbError(DbErrorKind::Misuse, "", "the company [" + c->name + "] is not open in this session");
    c->lastUse = ++useTick_;
  }
  for (const auto& c : companies) c->pinned = true;
  try {
    for (const auto& c : companies)
      if (!c->attached) Attach(*c);
  } catch (...) {
    for (const auto& c : companies) c->pinned = false;
    throw;
  }
  for (const auto& c : companies) c->pinned = false;
}

void SqliteConnection::Attach(SqliteCompany& company) {
  if (attachedCount_ >= maxAttached_) DetachLeastRecentlyUsed(company);
  const std::string sql = "ATTACH ? AS " + company.schema;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) throw SqliteError(db_, sql);
  const std::string path = company.file.string();
  sqlite3_bind_text(stmt, 1, path.c_str(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
  int rc = sqlite3_step(stmt);
  if (rc != SQLITE_DONE) {
    DbError error = SqliteError(sqlite3_extended_errcode(db_),
                                std::string(sqlite3_errmsg(db_)) + " (company file " + path + ")", sql);
    sqlite3_finalize(stmt);
    throw error;
  }
  sqlite3_finalize(stmt);
  company.attached = true;
  ++attachedCount_;
  // WAL mode stays with the file once set, but can only be set while nothing
  // runs; a file still in its first journal mode is switched by a later
  // attach. The sync level is per session and cannot change inside a
  // transaction (there the engine's default, FULL, applies).
  if (!InTransaction()) {
    try {
      if (!AnyStatementRunning()) Exec("PRAGMA " + company.schema + ".journal_mode=WAL");
      Exec("PRAGMA " + company.schema + (synchronousFull_ ? ".synchronous=FULL" : ".synchronous=NORMAL"));
    } catch (...) {
      sqlite3_exec(db_, ("DETACH " + company.schema).c_str(), nullptr, nullptr, nullptr);
      company.attached = false;
      --attachedCount_;
      throw;
    }
  }
}

bool SqliteConnection::AnyStatementRunning() const {
  for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, s))
    if (sqlite3_stmt_busy(s)) return true;
  return false;
}

void SqliteConnection::DetachLeastRecentlyUsed(const SqliteCompany& forCompany) {
  std::vector<SqliteCompany*> candidates;
  for (auto& [name, c] : companies_)
    if (c->attached && !c->pinned) candidates.push_back(c.get());
  std::sort(candidates.begin(), candidates.end(),
            [](const SqliteCompany* a, const SqliteCompany* b) { return a->lastUse < b->lastUse; });
  // A file that the current transaction or an unfinished statement uses
  // refuses to detach: try the next one.
  for (SqliteCompany* c : candidates) {
    if (sqlite3_exec(db_, ("DETACH " + c->schema).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
      c->attached = false;
      --attachedCount_;
      return;
    }
  }
  throw DbError(DbErrorKind::Misuse, "",
                "the company [" + forCompany.name + "] cannot be opened: the " + std::to_string(maxAttached_) +
                    " companies this session can reach at once are all in use by the current transaction"
                    " or by unfinished statements");
}

std::string SqliteConnection::SchemaName(const StorageScope& scope) {
  switch (scope.kind) {
    case StorageScope::Kind::Global:
      return "main";
    case StorageScope::Kind::Buffer:
      return "temp";
    case StorageScope::Kind::Company:
      break;
  }
  auto company = FindCompany(scope.companyCode);
  if (!company)
    throw DbError(DbErrorKind::Misuse, "", "the company [" + scope.companyCode + "] is not open in this session");
  EnsureAttached({company});
  return company->name;
}

std::string SqliteConnection::SchemaOf(const StorageScope& scope) { return '"' + SchemaName(scope) + '"'; }

bool SqliteConnection::TableExists(const StorageScope& scope, std::string_view baseName) {
  auto st = Prepare("SELECT 1 FROM \"" + SchemaName(scope) +
                    "\".sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
  st->BindText(1, baseName);
  return st->Step();
}

std::vector<std::string> SqliteConnection::Names(const char* sql, const StorageScope& scope,
                                                 std::string_view baseName) {
  const std::string schema = SchemaName(scope);
  auto st = Prepare(sql);
  std::string table(baseName);
  ToLower(table);
  st->BindText(1, table);
  st->BindText(2, schema);
  std::vector<std::string> names;
  while (st->Step()) {
    names.emplace_back(st->Text(0));
    ToLower(names.back());
  }
  return names;
}

std::vector<std::string> SqliteConnection::ColumnNames(const StorageScope& scope, std::string_view baseName) {
  return Names("SELECT name FROM pragma_table_info(?1, ?2) ORDER BY cid", scope, baseName);
}

std::vector<std::string> SqliteConnection::IndexNames(const StorageScope& scope, std::string_view baseName) {
  // Only indexes created by name: not those SQLite makes for constraints.
  return Names("SELECT name FROM pragma_index_list(?1, ?2) WHERE origin = 'c' ORDER BY name", scope, baseName);
}

TpDateTime SqliteConnection::ServerNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  const double seconds = static_cast<double>(now.tv_sec + local.tm_gmtoff) + now.tv_nsec / 1e9;
  return 25569.0 + seconds / 86400.0;  // 25569: 1 January 1970 in days since 30 December 1899
}

bool SqliteConnection::IntegrityCheck() {
  std::vector<std::string> schemas{"\"main\""};
  for (auto& [name, c] : companies_) schemas.push_back(c->schema);
  try {
    for (const auto& schema : schemas) {
      auto st = Prepare("PRAGMA " + schema + ".integrity_check");
      if (!st->Step() || st->Text(0) != "ok" || st->Step()) return false;
    }
  } catch (const DbError& e) {
    if (e.kind() == DbErrorKind::Corrupt) return false;
    throw;
  }
  return true;
}

}  // namespace kelm::db
