#pragma once
// Option tags over the unit of a supplier's lead time ("D" days, "W" weeks,
// "M" months, "Y" years), stored in a one-character field of the auxiliary
// accounts. The weekday's are beside the other auxiliary code sets.
#include "data/auxiliary_code_sets.h"
#include "data/option_tags.h"
#include "foundation/dates.h"

namespace kelm {

const TOptionTagSet& OptionTags(TTimePeriodKind);

}  // namespace kelm
