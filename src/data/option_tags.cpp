#include "data/option_tags.h"

#include <algorithm>

#include "foundation/errors.h"
#include "foundation/format.h"

namespace kelm {

void TOptionTagSet::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) {
    throw TpExceptionProgram(
        Format("option-tag index %d out of range [0..%d] for options [%s]", {index, Count() - 1, chars_}));
  }
}

char TOptionTagSet::CharAt(int index) const {
  CheckIndex(index);
  return chars_[static_cast<std::size_t>(index)];
}

std::string_view TOptionTagSet::TextAt(int index) const {
  CheckIndex(index);
  // A set whose texts are fewer than its characters is a declaration fault;
  // never read past the list.
  if (static_cast<std::size_t>(index) >= texts_.size()) {
    throw TpExceptionProgram(Format("option-tag index %d has no text for options [%s]", {index, chars_}));
  }
  return texts_[static_cast<std::size_t>(index)];
}

void BlankOptionTagEnable(int count, TOptionTagEnableArray& enable) {
  if (count < 0) throw TpExceptionProgram(Format("BlankOptionTagEnable: negative count %d", {count}));
  enable.assign(static_cast<std::size_t>(count), otEnabled);
}

void CheckOptionTagEnable(const TOptionTagEnableArray& enable) {
  if (std::find(enable.begin(), enable.end(), otEnabled) == enable.end()) {
    throw TpExceptionRuntime("OptionTag left with no enabled options");
  }
}

}  // namespace kelm
