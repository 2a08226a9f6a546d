#pragma once
// The values of a branch file's record blocks as text: each reader says
// whether the text is a valid value of its kind (nullopt: it is not), so
// that an import checks every value before it writes anything.
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/amount.h"

namespace kelm::branch_file {

// Without the blanks and control characters around it.
std::string_view Trimmed(std::string_view text);
// "true"/"t"/"1"/"yes" and "false"/"f"/"0"/"no"/empty, in any case.
std::optional<bool> ReadBoolean(std::string_view text);
// At most ten characters of digits with a leading "-"; empty is 0.
std::optional<int64_t> ReadInteger(std::string_view text);
// An amount of digits, separators and sign; empty is 0.
std::optional<TAmount> ReadAmount(std::string_view text);

}  // namespace kelm::branch_file
