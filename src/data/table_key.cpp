#include "data/table_key.h"

#include "foundation/amount.h"
#include "foundation/dates.h"

namespace kelm {

TpKey::TpKey(TAmount value) : kind_(Kind::Amount), stored_(value.raw()) {}

TpKey TpKey::Date(TpDate date) { return TpKey(Kind::Date, int64_t{date == 0 ? 0 : DateSerial(date)}); }

}  // namespace kelm
