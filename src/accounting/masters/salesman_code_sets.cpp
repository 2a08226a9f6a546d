#include "accounting/masters/salesman_code_sets.h"

#include <string_view>

namespace kelm {
namespace {

constexpr std::string_view kSalesmanCommMethodTexts[] = {
    "on commission obtained on item",
    "on invoice net sales amount total",
    "of commission on item sales, amount above minimum price",
    "specified amount",
};
constexpr std::string_view kCommCashingMethodTexts[] = {
    "Manually (credit note, voucher)",
    "immediatly upon invoicing",
    "proportional to cashing",
    "upon total cashing of invoice",
};

}  // namespace

const TOptionTagSet& OptionTags(TSalesmanCommMethod) {
  static constexpr TOptionTagSet set{"ITMS", kSalesmanCommMethodTexts};
  return set;
}

const TOptionTagSet& OptionTags(TCommCashingMethod) {
  static constexpr TOptionTagSet set{"MIPU", kCommCashingMethodTexts};
  return set;
}

}  // namespace kelm
