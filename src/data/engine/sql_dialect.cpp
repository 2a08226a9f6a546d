#include "data/engine/sql_dialect.h"

#include "data/engine/db_error.h"

namespace kelm::db {

std::string QuoteIdentifier(std::string_view name) {
  if (name.empty() || name.size() > 63)
    throw DbError(DbErrorKind::Misuse, "", "invalid identifier [" + std::string(name) + "]");
  std::string out;
  out.reserve(name.size() + 2);
  out += '"';
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
      ok = true;
    }
    if (!ok) throw DbError(DbErrorKind::Misuse, "", "invalid identifier [" + std::string(name) + "]");
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace kelm::db
