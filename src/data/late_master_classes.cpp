#include "data/late_master_classes.h"

#include <array>
#include <atomic>

namespace kelm {

namespace {

std::array<std::atomic<const TpTableClass*>, 2>& Installed() {
  static std::array<std::atomic<const TpTableClass*>, 2> classes{};
  return classes;
}

}  // namespace

void InstallLateMasterClass(TLateMaster which, const TpTableClass* tableClass) {
  Installed()[static_cast<std::size_t>(which)].store(tableClass);
}

const TpTableClass* LateMasterClass(TLateMaster which) {
  return Installed()[static_cast<std::size_t>(which)].load();
}

}  // namespace kelm
