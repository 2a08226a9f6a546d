#include "foundation/format.h"

namespace kelm {

std::string Format(std::string_view format, std::initializer_list<FormatArg>) {
  return std::string(format);  // replaced by the real formatter
}

}  // namespace kelm
