#include "ui/editors/currency_restriction.h"

#include "data/custom_table.h"

namespace kelm {

std::string TCurrRestriction::Enter(std::string_view text) {
  if (currRestrict_.empty()) return std::string(text);
  currArray_ = StrCutIntoArray(currRestrict_, " ,;");
  if (text.empty() && currArray_.size() == 1) return currArray_.front();
  if (!StrInList(text, currArray_)) return {};
  return std::string(text);
}

bool TCurrRestriction::Allows(std::string_view code) const {
  return currArray_.empty() || StrInList(code, currArray_);
}

void TCurrRestriction::Install(TRecordFilter& filter) {
  if (currRestrict_.empty() || installed_) return;
  oldFilter_ = filter;
  // The currency code is the table's first field.
  filter = [this, old = oldFilter_](TpCustomTable& table) {
    if (old && !old(table)) return false;
    return Allows(table.FldRdString(0));
  };
  installed_ = true;
}

void TCurrRestriction::Leave(TRecordFilter& filter) {
  if (installed_) filter = oldFilter_;
  installed_ = false;
  oldFilter_ = nullptr;
  currArray_.clear();
}

}  // namespace kelm
