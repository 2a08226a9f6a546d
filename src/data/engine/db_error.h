#pragma once
// The one error type of the storage layer. Callers act on its kind; the
// engine's own code and message are kept for the error log.
#include <string>

#include "foundation/errors.h"

namespace kelm::db {

enum class DbErrorKind {
  Other,
  DuplicateKey,     // a unique index refused the row
  Locked,           // another session holds the row, table or database past the timeout
  RowChanged,       // the row was changed or deleted by another session since it was read
  MissingTable,     // the table (or schema, or attached file) does not exist
  MissingColumn,    // a column named in the statement does not exist
  LostConnection,   // the server went away or the file cannot be reached
  ConstraintFailed, // a NOT NULL or CHECK constraint refused the row
  Corrupt,          // the database file or an index is damaged
  ReadOnly,         // the database cannot be written
  Syntax,           // the statement itself is wrong: a programming fault
  Misuse,           // the interface was used against its contract
};

class DbError : public TpExceptionRuntime {
 public:
  DbError(DbErrorKind kind, std::string engineCode, const std::string& message)
      : TpExceptionRuntime(message), kind_(kind), engineCode_(std::move(engineCode)) {}

  DbErrorKind kind() const { return kind_; }
  // The engine's own code: the SQLite extended result code as a number, or
  // the PostgreSQL SQLSTATE.
  const std::string& engineCode() const { return engineCode_; }

 private:
  DbErrorKind kind_;
  std::string engineCode_;
};

}  // namespace kelm::db
