#include "accounting/auxiliary/auxiliary_option_tags.h"

namespace kelm {

const TOptionTagSet& OptionTags(TTimePeriodKind) {
  static constexpr TOptionTagSet set{TimePeriodKindCodes, TimePeriodKindNames};
  return set;
}

}  // namespace kelm
