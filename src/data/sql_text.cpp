#include "data/sql_text.h"

#include "data/custom_table.h"
#include "data/engine/sql_dialect.h"

namespace kelm {

std::string SQLStrParam(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
  return out;
}

std::string SQLTblName(std::string_view name) { return db::QuoteIdentifier(name); }

std::string SQLTblName(const TpCustomTable& table) { return table.SQLTableName(); }

std::string SQLSubString(std::string_view fieldName, int start, int length) {
  if (length == 0) return "''";
  return "SubString (" + db::QuoteIdentifier(fieldName) + ", " + std::to_string(start) + ", " + std::to_string(length) +
         ") ";
}

}  // namespace kelm
