#pragma once
// The short identifier by which code and stored layouts find a grid column:
// 2 to 4 upper-case characters, no comma, unique within its grid. No Qt.
#include <string>
#include <string_view>
#include <vector>

namespace kelm::grid {

// The identifier's form alone: empty gives "00", one character gets a "0",
// more than four keep the first four; upper case; a comma becomes "-".
std::string NormalColumnID(std::string_view value);
// The normal form made unique against the identifiers of the other columns:
// counted up while taken (a run of nines widens), or, without a digit to
// count, its last character replaced by "0".
std::string UniqueColumnID(std::string_view value, const std::vector<std::string>& others);

}  // namespace kelm::grid
