#include "app/core/control_usage_options.h"

#include <algorithm>
#include <vector>

#include "foundation/strings.h"

namespace kelm {

TKELMuserOption TControlUsageOptions::GetRequired(int n) const {
  return n >= 1 && n <= kRequiredSlots ? slots_[static_cast<std::size_t>(n - 1)] : UserOptionNone;
}

void TControlUsageOptions::SetRequired(int n, TKELMuserOption option) {
  if (n < 1 || n > kRequiredSlots) return;
  slots_[static_cast<std::size_t>(n - 1)] = option;
  std::array<TKELMuserOption, kRequiredSlots> packed;
  packed.fill(UserOptionNone);
  std::size_t filled = 0;
  for (TKELMuserOption o : slots_) {
    if (o == UserOptionNone) continue;
    if (std::find(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(filled), o) !=
        packed.begin() + static_cast<std::ptrdiff_t>(filled))
      continue;
    packed[filled++] = o;
  }
  slots_ = packed;
  required_ = TUserOptionSet();
  for (TKELMuserOption o : slots_)
    if (o != UserOptionNone) required_.Include(o);
}

void TControlUsageOptions::SetUserCodeRestrict(std::string_view codes) {
  std::string joined;
  std::string part;
  const std::string upper = UpperStr(codes);
  auto flush = [&] {
    if (part.empty()) return;
    if (!joined.empty()) joined += ' ';
    joined += part;
    part.clear();
  };
  for (char c : upper) {
    if (c == ' ' || c == ',' || c == ';' || c == '\t')
      flush();
    else
      part += c;
  }
  flush();
  userCodeRestrict_ = joined;
}

bool TControlUsageOptions::NotForCurrentRegion(const TAccessRightsContext& context) const {
  return UserRegionRestrict != usrRegionAny && UserRegionRestrict != context.UserFiscalRegion();
}

bool TControlUsageOptions::NotForCurrentUser(const TAccessRightsContext& context) const {
  if (userCodeRestrict_.empty()) return false;
  const std::string own = context.UserCodeUpperCase();
  std::size_t start = 0;
  while (start <= userCodeRestrict_.size()) {
    const std::size_t end = std::min(userCodeRestrict_.find(' ', start), userCodeRestrict_.size());
    if (std::string_view(userCodeRestrict_).substr(start, end - start) == own) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace kelm
