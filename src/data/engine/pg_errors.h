#pragma once
// PostgreSQL errors as DbError: the kind callers act on, the SQLSTATE as the
// engine code, and a message naming the table and the statement but no value
// of a row: error texts are logged and shown, and values may be secrets.
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/db_error.h"

struct pg_conn;
struct pg_result;

namespace kelm::db {

DbErrorKind PgErrorKind(std::string_view sqlstate);

// A server message without the values it quotes: PostgreSQL puts the value it
// refused in double quotes ("invalid input syntax for type bigint: \"...\"") or
// as bytes ("0xe2 0x82"), and such a message reaches the error log and the
// error window. A quoted text equal to one of `names` (the table, column,
// constraint and type the error names) stays; every other quoted text becomes
// "…", and so does all that follows it up to the last quote of the message, as
// a quote inside a value is not escaped. Byte values become 0x….
std::string PgMessageWithoutValues(std::string_view message, const std::vector<std::string_view>& names = {});

// The error of a failed command. `result` may be null (the command could not
// be sent); `sql` (may be empty) is the statement, which carries no values.
DbError PgError(pg_conn* conn, const pg_result* result, std::string_view sql);

}  // namespace kelm::db
