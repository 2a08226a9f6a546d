#pragma once
// SQLite result codes as DbError: the kind callers act on, the extended
// result code as the engine code, and a message naming the statement.
#include <string_view>

#include "data/engine/db_error.h"

struct sqlite3;

namespace kelm::db {

// The kind of an SQLite extended result code; the message decides between
// the kinds that SQLite reports all as SQLITE_ERROR.
DbErrorKind SqliteErrorKind(int extendedCode, std::string_view message);

// The connection's last error. `sql` (may be empty) is the statement that
// failed; it carries no values, those are always bound.
DbError SqliteError(sqlite3* db, std::string_view sql);
DbError SqliteError(int extendedCode, std::string_view message, std::string_view sql);

}  // namespace kelm::db
