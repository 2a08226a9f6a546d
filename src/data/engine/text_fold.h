#pragma once
// The fold by which case-insensitive indexes order and compare text. It is
// the system's own upper-casing: ASCII "a" to "z" become "A" to "Z", and the
// accented French letters lose their accent and become capitals (à â → A,
// ç → C, è é ê ë → E, î ï → I, ô → O, ù û ü → U); their capital forms
// (À Â Ç È É Ê Ë Î Ï Ô Ù Û Ü) fold the same way, so that a key already
// upper-cased by the system lands on the same entry. Every other character,
// Arabic included, is left as it is.
#include <string>
#include <string_view>

namespace kelm::db {

std::string FoldForIndex(std::string_view text);

// The same fold as an SQL expression over a quoted text column, written with
// built-in functions only, so that any tool can still write to the database
// and PostgreSQL may index it (both are immutable): upper(), which changes
// ASCII letters only in SQLite and under the "C" collation of every text
// column in PostgreSQL, then replace() for each accented letter. It is the
// same text in both engines; SqlDialect::FoldedExpression gives it.
//
// Fold a seek key here with FoldForIndex and bind the result: a bound
// parameter does not carry the column's collation, so folding it in SQL
// could treat letters outside the fold differently.
std::string FoldedSqlExpression(std::string_view quotedColumn);

}  // namespace kelm::db
