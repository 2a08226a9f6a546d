#pragma once
// PostgreSQL errors as DbError: the kind callers act on, the SQLSTATE as the
// engine code, and a message naming the table and the statement.
#include <string_view>

#include "data/engine/db_error.h"

struct pg_conn;
struct pg_result;

namespace kelm::db {

DbErrorKind PgErrorKind(std::string_view sqlstate);

// The error of a failed command. `result` may be null (the command could not
// be sent); `sql` (may be empty) is the statement, which carries no values.
DbError PgError(pg_conn* conn, const pg_result* result, std::string_view sql);

}  // namespace kelm::db
