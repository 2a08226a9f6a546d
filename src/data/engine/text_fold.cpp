#include "data/engine/text_fold.h"

#include "foundation/char_types.h"
#include "foundation/strings.h"
#include "foundation/utf8.h"

namespace kelm::db {

std::string FoldForIndex(std::string_view text) { return UpperStr(text); }

const FoldTable& FoldCharacters() {
  // Found from UpperChr itself, up to the end of the alphabetic scripts, so
  // that the table and the fold never disagree.
  static const FoldTable table = [] {
    FoldTable t;
    for (char32_t c = 1; c < 0x3000; ++c) {
      const char32_t u = UpperChr(c);
      if (u == c) continue;
      utf8::Append(t.from, c);
      utf8::Append(t.to, u);
    }
    return t;
  }();
  return table;
}

}  // namespace kelm::db
