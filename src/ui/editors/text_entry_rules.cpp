#include "ui/editors/text_entry_rules.h"

#include <string_view>

namespace kelm {

bool TextEntryCharAllowed(char32_t c, bool allowSpacesAndSpecialSymbols) {
  if (allowSpacesAndSpecialSymbols || c == '\b') return true;
  constexpr std::u32string_view kRefused = U" !#$%&()*+,-./:;<=>?@[\\]^{|}~`";
  return kRefused.find(c) == std::u32string_view::npos;
}

}  // namespace kelm
