#include "accounting/auxiliary/auxiliary_option_tags.h"

#include <string_view>

namespace kelm {
namespace {

constexpr std::string_view kDayOfWeekTexts[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                "Friday", "Saturday", "Sunday"};

}  // namespace

const TOptionTagSet& OptionTags(TDayOfWeek) {
  static constexpr TOptionTagSet set{"1234567", kDayOfWeekTexts};
  return set;
}

const TOptionTagSet& OptionTags(TTimePeriodKind) {
  static constexpr TOptionTagSet set{TimePeriodKindCodes, TimePeriodKindNames};
  return set;
}

}  // namespace kelm
