#include "data/xact_types.h"

#include <array>
#include <string_view>

namespace kelm {

namespace {

constexpr std::array<std::string_view, 4> kLinkStatusTexts{"no link", "link valid", "archived", "damaged"};
constexpr std::array<std::string_view, 7> kAutoCopyLinkStatusTexts{
    "no link",          "postpone copy",    "link is target", "link must be copied",
    "link up-to-date",  "link damaged",     "never copy"};

}  // namespace

const TOptionTagSet& OptionTags(TLinkStatus) {
  static constexpr TOptionTagSet set{"NVAD", kLinkStatusTexts};
  return set;
}

const TOptionTagSet& OptionTags(TAutoCopyLinkStatus) {
  static constexpr TOptionTagSet set{"NPTMUDX", kAutoCopyLinkStatusTexts};
  return set;
}

}  // namespace kelm
