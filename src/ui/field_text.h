#pragma once
// The text controls edit a memo field or a string field alike.
#include <string>
#include <string_view>

namespace kelm {

class TpCustomTable;

std::string ReadFieldText(TpCustomTable& table, int fieldNo);
void WriteFieldText(TpCustomTable& table, int fieldNo, std::string_view text);

}  // namespace kelm
