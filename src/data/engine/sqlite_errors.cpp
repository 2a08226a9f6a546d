#include "data/engine/sqlite_errors.h"

#include <sqlite3.h>

#include <string>

namespace kelm::db {

DbErrorKind SqliteErrorKind(int extendedCode, std::string_view message) {
  switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
      return DbErrorKind::DuplicateKey;
    default:
      break;
  }
  switch (extendedCode & 0xff) {
    case SQLITE_CONSTRAINT:
      return DbErrorKind::ConstraintFailed;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return DbErrorKind::Locked;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return DbErrorKind::Corrupt;
    case SQLITE_READONLY:
      return DbErrorKind::ReadOnly;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
      return DbErrorKind::LostConnection;
    case SQLITE_MISUSE:
    case SQLITE_RANGE:
      return DbErrorKind::Misuse;
    case SQLITE_ERROR: {
      auto has = [&](std::string_view s) { return message.find(s) != std::string_view::npos; };
      if (has("no such table") || has("unknown database")) return DbErrorKind::MissingTable;
      if (has("no such column") || has("has no column named")) return DbErrorKind::MissingColumn;
      if (has("syntax error") || has("incomplete input") || has("unrecognized token"))
        return DbErrorKind::Syntax;
      return DbErrorKind::Other;
    }
    default:
      return DbErrorKind::Other;
  }
}

DbError SqliteError(int extendedCode, std::string_view message, std::string_view sql) {
  std::string text = "SQLite: ";
  text += message;
  if (!sql.empty()) {
    text += " [";
    text += sql;
    text += ']';
  }
  return DbError(SqliteErrorKind(extendedCode, message), std::to_string(extendedCode), text);
}

DbError SqliteError(sqlite3* db, std::string_view sql) {
  return SqliteError(sqlite3_extended_errcode(db), sqlite3_errmsg(db), sql);
}

}  // namespace kelm::db
