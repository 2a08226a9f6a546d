#include "data/engine/pg_errors.h"

#include <libpq-fe.h>

#include <string>

namespace kelm::db {

DbErrorKind PgErrorKind(std::string_view state) {
  if (state.size() != 5) return DbErrorKind::Other;
  const std::string_view cls = state.substr(0, 2);
  if (state == "23505") return DbErrorKind::DuplicateKey;
  if (cls == "23") return DbErrorKind::ConstraintFailed;
  if (state == "55P03" || state == "40P01" || state == "40001" || state == "57014") return DbErrorKind::Locked;
  if (state == "42P01" || state == "3F000") return DbErrorKind::MissingTable;
  if (state == "42703") return DbErrorKind::MissingColumn;
  if (cls == "08" || state == "57P01" || state == "57P02" || state == "57P03") return DbErrorKind::LostConnection;
  if (state == "XX001" || state == "XX002") return DbErrorKind::Corrupt;
  if (state == "25006") return DbErrorKind::ReadOnly;
  if (state == "42601" || state == "42602" || state == "42622") return DbErrorKind::Syntax;
  // Work went on after a failed statement without rolling back to a savepoint.
  if (state == "25P02") return DbErrorKind::Misuse;
  return DbErrorKind::Other;
}

namespace {
std::string Trimmed(const char* s) {
  std::string text = s ? s : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}
}  // namespace

DbError PgError(pg_conn* conn, const pg_result* result, std::string_view sql) {
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  std::string code = state ? state : "";
  std::string message = "PostgreSQL: ";
  if (state) {
    message += Trimmed(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
    // The server's detail line quotes row values ("Key (code)=(...) already
    // exists", "Failing row contains ..."): error texts go to the error log,
    // which must never hold data values, so it is left out.
    if (const char* table = PQresultErrorField(result, PG_DIAG_TABLE_NAME)) {
      const char* schema = PQresultErrorField(result, PG_DIAG_SCHEMA_NAME);
      message += std::string(" in table ") + (schema ? std::string(schema) + "." : "") + table;
    }
  } else {
    message += Trimmed(PQerrorMessage(conn));
    if (message.size() == 12) message += "the command failed";
  }
  if (!sql.empty()) {
    message += " [";
    message += sql;
    message += ']';
  }
  DbErrorKind kind = PgErrorKind(code);
  if (PQstatus(conn) == CONNECTION_BAD) {
    kind = DbErrorKind::LostConnection;
    if (code.empty()) code = "08006";
  }
  return DbError(kind, code, message);
}

}  // namespace kelm::db
