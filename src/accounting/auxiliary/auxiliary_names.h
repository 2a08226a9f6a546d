#pragma once
// The names an auxiliary account shows besides its own: the smart name (the
// administrative account's name joined to the account's, unless the account's
// name already says it) and the smarter name, the smart name cut to fit 53
// characters by shortening the longer part.
#include <string>
#include <string_view>

namespace kelm {

// `name` itself when it contains `adminName` in any letter case; otherwise
// adminName " / " name, without the separator when either is empty.
std::string AuxSmartName(std::string_view adminName, std::string_view name);
// `smartName` when it fits 53 characters; otherwise 25 characters of each
// part around " / ", or the longer part cut to leave the shorter whole.
std::string AuxSmarterName(std::string_view adminName, std::string_view name, std::string_view smartName);

}  // namespace kelm
