#pragma once
// The fold by which case-insensitive indexes order and compare text: the
// system's own upper case (UpperStr, foundation/strings.h), so that a key
// upper-cased anywhere in the system lands on the same entry. ASCII letters
// become capitals, Latin-1 letters lose their accent and become capitals,
// œ becomes Œ; Arabic and everything else is left as it is.
//
// The database must fold a column exactly so (SqlDialect::FoldedExpression):
//   - SQLite: the deterministic function kFoldFunction, registered on every
//     connection, calling FoldForIndex;
//   - PostgreSQL: translate(column, from, to) with FoldCharacters(), which is
//     immutable and so may be indexed.
// Fold a seek key here and bind the result, rather than folding a parameter
// in SQL.
#include <string>
#include <string_view>

namespace kelm::db {

std::string FoldForIndex(std::string_view text);

// Every character the fold changes, ASCII letters included, and what it
// becomes: the n-th character of `to` is the fold of the n-th of `from`
// (UTF-8, one code point each). The character 0, which cannot be stored in
// a text column, is left out.
struct FoldTable {
  std::string from;
  std::string to;
};
const FoldTable& FoldCharacters();

inline constexpr const char* kFoldFunction = "kelm_fold";

}  // namespace kelm::db
