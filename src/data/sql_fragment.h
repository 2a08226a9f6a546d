#pragma once
// SqlFragment: a piece of a WHERE clause that a caller appends to its own
// statement. The text holds "?" where a value goes and the values travel
// beside it, to be bound in order; nothing a user typed is written into the
// text. Each value also keeps how it reads in SQL, so that literalText()
// shows the fragment as one readable statement (the debug page, the tests).
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/db_value.h"

namespace kelm {

class SqlFragment {
 public:
  SqlFragment() = default;
  explicit SqlFragment(std::string text) : text_(std::move(text)) {}

  bool empty() const { return text_.empty(); }
  // The text with "?" placeholders.
  const std::string& text() const { return text_; }
  // The values of the placeholders, in their order.
  const std::vector<db::DbValue>& values() const { return values_; }
  // The text with each placeholder replaced by its value as SQL reads it.
  std::string literalText() const;

  SqlFragment& Append(std::string_view text);
  SqlFragment& Append(const SqlFragment& other);
  // A placeholder for the value; `literal` is how it reads in SQL.
  SqlFragment& AppendValue(db::DbValue value, std::string literal);
  // A text value: bound as it stands, read between apostrophes (doubled inside).
  SqlFragment& AppendText(std::string_view value);

 private:
  std::string text_;
  std::vector<db::DbValue> values_;
  std::vector<std::string> literals_;
};

inline SqlFragment operator+(SqlFragment left, const SqlFragment& right) { return std::move(left.Append(right)); }
inline SqlFragment operator+(SqlFragment left, std::string_view right) { return std::move(left.Append(right)); }
inline SqlFragment operator+(std::string_view left, const SqlFragment& right) {
  return std::move(SqlFragment(std::string(left)).Append(right));
}

// A LIKE pattern matching texts that begin with `prefix`: "%" and "_" in the
// prefix (and the escape character itself) are escaped by kSqlLikeEscape.
// Use with "LIKE ? ESCAPE '\'".
inline constexpr char kSqlLikeEscape = '\\';
std::string SqlLikePrefixPattern(std::string_view prefix);

}  // namespace kelm
