#pragma once
// The rules of type-ahead search in a grid: which characters build the key
// and which field orders a query. No Qt.
#include <string>
#include <string_view>

namespace kelm::grid {

// Whether a typed character may join the key: not a control character, and
// not a blank that would start it. `keyRoom` is how long the key may grow
// (the size of the text field searched): the key must stay shorter.
bool FlySearchTakes(char32_t c, std::string_view key, int keyRoom);
// The key with the character added, upper-cased.
std::string FlySearchKeyWith(std::string_view key, char32_t c);
// The field after ORDER BY in a query's text (without its table name); empty without one.
std::string OrderByField(std::string_view sql);

}  // namespace kelm::grid
