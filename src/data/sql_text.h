#pragma once
// Pieces of SQL text. Values are always bound as parameters: SQLStrParam
// quotes a text only for display and the error log, never for a statement
// that runs. Names enter SQL only through the engine's quoting.
#include <string>
#include <string_view>

namespace kelm {

class TpCustomTable;

// The text between apostrophes, every apostrophe inside doubled (O'Neil
// gives 'O''Neil'). For display and logs only.
std::string SQLStrParam(std::string_view text);
// A declared name (table or field) quoted for SQL.
std::string SQLTblName(std::string_view name);
// The schema-qualified SQL name of an instance's table.
std::string SQLTblName(const TpCustomTable& table);
// "SubString (field, start, length) "; an empty string literal when the
// length is 0, so that a text followed by it stays the same text.
std::string SQLSubString(std::string_view fieldName, int start, int length);

}  // namespace kelm
