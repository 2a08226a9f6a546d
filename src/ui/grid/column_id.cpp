#include "ui/grid/column_id.h"

#include <algorithm>

#include "foundation/string_codes.h"
#include "foundation/strings.h"
#include "foundation/utf8.h"

namespace kelm::grid {

std::string NormalColumnID(std::string_view value) {
  std::string id;
  if (value.empty())
    id = "00";
  else if (utf8::Length(value) == 1)
    id = std::string(value) + "0";
  else
    id = StrLeft(value, 4);
  id = UpperStr(id);
  std::replace(id.begin(), id.end(), ',', '-');
  return id;
}

std::string UniqueColumnID(std::string_view value, const std::vector<std::string>& others) {
  std::string id = NormalColumnID(value);
  while (std::find(others.begin(), others.end(), id) != others.end()) {
    std::string next = StrSmartInc(id, true);
    // A code without digits cannot be counted up: its last character becomes one.
    if (next == id) next = StrDropLast(id) + "0";
    id = next;
  }
  return id;
}

}  // namespace kelm::grid
