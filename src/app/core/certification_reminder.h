#pragma once
// After login an operator is reminded to run a data certification when the
// last one is old, sooner when it found critical errors.
#include <string>

#include "foundation/date_value.h"

namespace kelm {

struct CertificationCounts {
  int criticalErrors = 0;
  int errors = 0;
  int warnings = 0;
  TpDate lastLaunch = 0;  // empty: never certified, no reminder
};

// The reminder text for this operator today, or empty when none is due.
std::string CertificationReminder(const CertificationCounts& counts, TpDate today, bool administrator);

}  // namespace kelm
