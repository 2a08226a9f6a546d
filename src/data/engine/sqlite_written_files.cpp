#include "data/engine/sqlite_written_files.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace kelm::db {

SqliteWrittenFiles::SqliteWrittenFiles(sqlite3* db) : db_(db) {
  sqlite3_update_hook(db_, &SqliteWrittenFiles::OnUpdate, this);
  sqlite3_set_authorizer(db_, &SqliteWrittenFiles::OnAuthorize, this);
  sqlite3_commit_hook(db_, &SqliteWrittenFiles::OnCommit, this);
  sqlite3_rollback_hook(db_, &SqliteWrittenFiles::OnRollback, this);
}

bool SqliteWrittenFiles::TakeRefusal() {
  const bool refused = refusal_;
  refusal_ = false;
  return refused;
}

void SqliteWrittenFiles::Note(const char* schema) {
  if (!schema || std::strcmp(schema, "temp") == 0) return;
  if (std::find(written_.begin(), written_.end(), schema) == written_.end()) written_.emplace_back(schema);
}

void SqliteWrittenFiles::OnUpdate(void* self, int, const char* schema, const char*, long long) {
  static_cast<SqliteWrittenFiles*>(self)->Note(schema);
}

void SqliteWrittenFiles::NoteRun(const std::vector<std::string>& files) {
  if (files.empty() || sqlite3_get_autocommit(db_)) return;
  for (const std::string& schema : files) Note(schema.c_str());
}

// A statement kept for later counts when it runs; a script's statement runs
// as soon as it is prepared, so inside a transaction its files count at once.
void SqliteWrittenFiles::NoteTarget(const char* schema, const char* table) {
  if (!schema || std::strcmp(schema, "temp") == 0) return;
  if (table && std::strncmp(table, "sqlite_", 7) == 0) return;  // the engine's own bookkeeping
  if (std::find(preparing_.begin(), preparing_.end(), schema) == preparing_.end()) preparing_.emplace_back(schema);
  if (!inPrepare_ && !sqlite3_get_autocommit(db_)) Note(schema);
}

int SqliteWrittenFiles::OnAuthorize(void* self, int action, const char* a1, const char*, const char* schema,
                                    const char*) {
  auto* files = static_cast<SqliteWrittenFiles*>(self);
  switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TRIGGER:
      files->NoteTarget(schema, a1);
      break;
    case SQLITE_ALTER_TABLE:
      files->NoteTarget(a1, nullptr);  // the schema comes first here
      break;
    default:
      break;
  }
  return SQLITE_OK;
}

int SqliteWrittenFiles::OnCommit(void* self) {
  auto* files = static_cast<SqliteWrittenFiles*>(self);
  if (files->written_.size() < 2) {
    files->written_.clear();
    return 0;
  }
  files->refused_ = std::move(files->written_);
  files->written_.clear();
  files->refusal_ = true;
  return 1;  // the commit becomes a rollback
}

void SqliteWrittenFiles::OnRollback(void* self) { static_cast<SqliteWrittenFiles*>(self)->written_.clear(); }

}  // namespace kelm::db
