#include "accounting/masters/taxation_group_code_sets.h"

#include <string_view>

namespace kelm {
namespace {

constexpr std::string_view kExtraParamTexts[] = {"None", "Param1", "Param2"};
constexpr std::string_view kItemTypeTexts[] = {"physical item", "service item", "bundle"};

}  // namespace

const TOptionTagSet& OptionTags(TExtraParam) {
  static constexpr TOptionTagSet set{"N01", kExtraParamTexts};
  return set;
}

const TOptionTagSet& OptionTags(TItemType) {
  static constexpr TOptionTagSet set{"ISB", kItemTypeTexts};
  return set;
}

}  // namespace kelm
