#pragma once
// The fiscal regions whose week starts on Saturday (their calendars show
// Saturday in the first column).
#include "foundation/regional.h"

namespace kelm {

bool IsIslamicRegion(TUserFiscalRegion region);

}  // namespace kelm
