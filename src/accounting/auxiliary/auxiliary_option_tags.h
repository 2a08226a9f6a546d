#pragma once
// Option tags over two calendar enumerations that auxiliary accounts and
// their categories store in one-character fields: the weekday of a payment
// term or a quotation validity ("1" Monday to "7" Sunday) and the unit of a
// supplier's lead time ("D" days, "W" weeks, "M" months, "Y" years).
#include "data/option_tags.h"
#include "foundation/dates.h"

namespace kelm {

const TOptionTagSet& OptionTags(TDayOfWeek);
const TOptionTagSet& OptionTags(TTimePeriodKind);

}  // namespace kelm
