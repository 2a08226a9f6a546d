#include "data/engine/pg_errors.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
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

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Byte values as the server writes them ("0xe2 0x82 0xac") become "0x…".
std::string WithoutByteValues(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const bool starts = text[i] == '0' && i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
                        IsHexDigit(text[i + 2]) && (i == 0 || !IsWordChar(text[i - 1]));
    if (!starts) {
      out += text[i++];
      continue;
    }
    out += "0x\u2026";
    for (i += 2; i < text.size() && IsHexDigit(text[i]);) ++i;
  }
  return out;
}

}  // namespace

std::string PgMessageWithoutValues(std::string_view message, const std::vector<std::string_view>& names) {
  std::string out;
  out.reserve(message.size());
  std::size_t at = 0;
  for (std::size_t open; (open = message.find('"', at)) != std::string_view::npos;) {
    out.append(message, at, open - at);
    const std::size_t close = message.find('"', open + 1);
    const std::string_view quoted =
        close == std::string_view::npos ? message.substr(open + 1) : message.substr(open + 1, close - open - 1);
    const bool isName = close != std::string_view::npos && !quoted.empty() &&
                        std::find(names.begin(), names.end(), quoted) != names.end();
    if (isName) {
      out.append(message, open, close - open + 1);
      at = close + 1;
      continue;
    }
    // A value: it may hold quotes itself, so it is taken to run to the last
    // quote of the message.
    const std::size_t last = message.rfind('"');
    out += "\"\u2026\"";
    at = last > open ? last + 1 : message.size();
  }
  out.append(message, at, std::string_view::npos);
  return WithoutByteValues(out);
}

DbError PgError(pg_conn* conn, const pg_result* result, std::string_view sql) {
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  std::string code = state ? state : "";
  std::string message = "PostgreSQL: ";
  if (state) {
    // The names the error is about may stay quoted in the message; any other
    // quoted text is a value.
    std::vector<std::string_view> names;
    for (const int field : {PG_DIAG_SCHEMA_NAME, PG_DIAG_TABLE_NAME, PG_DIAG_COLUMN_NAME, PG_DIAG_DATATYPE_NAME,
                            PG_DIAG_CONSTRAINT_NAME})
      if (const char* name = PQresultErrorField(result, field)) names.emplace_back(name);
    message += PgMessageWithoutValues(Trimmed(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)), names);
    // The server's detail and hint lines quote row values ("Key (code)=(...)
    // already exists", "Failing row contains ..."): error texts go to the
    // error log, which must never hold data values, so they are left out.
    if (const char* table = PQresultErrorField(result, PG_DIAG_TABLE_NAME)) {
      const char* schema = PQresultErrorField(result, PG_DIAG_SCHEMA_NAME);
      message += std::string(" in table ") + (schema ? std::string(schema) + "." : "") + table;
    }
  } else {
    // A failure without a server error: libpq's own text, whose first line
    // says what failed (later lines may carry the server's detail).
    std::string text = Trimmed(PQerrorMessage(conn));
    text = text.substr(0, text.find('\n'));
    message += text.empty() ? std::string("the command failed") : PgMessageWithoutValues(text);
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
