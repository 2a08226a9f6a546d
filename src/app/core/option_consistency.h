#pragma once
// Module dependencies: an option whose prerequisite module is missing is
// removed from an option set.
#include <string_view>

#include "data/user_options.h"

namespace kelm {

// Removes from `options` every option whose prerequisite is absent; true when
// at least one was removed. With a user name, each removal is shown as a
// warning ("User <%s>: has %s %s, but no %s"); without one nothing is shown.
bool CheckOptionsConsistency(TUserOptionSet& options, std::string_view userName);

}  // namespace kelm
