#include "accounting/masters/expense_code_sets.h"

#include <string_view>

namespace kelm {
namespace {

constexpr std::string_view kCategoryTexts[] = {"freight", "customs", "insurance", "banking", "others"};
constexpr std::string_view kDistribTexts[] = {
    "purchase price of item",
    "price and customs percentage of item",
    "price and VAT percentage of item (this VAT is non-recoverable)",
    "volume of item",
    "weight of item",
    "a specific item",
};

}  // namespace

const TOptionTagSet& OptionTags(TExpCategoryType) {
  static constexpr TOptionTagSet set{"FCIBO", kCategoryTexts};
  return set;
}

const TOptionTagSet& OptionTags(TExpDistribMethod) {
  static constexpr TOptionTagSet set{"PCTVWS", kDistribTexts};
  return set;
}

}  // namespace kelm
