#include "data/late_master_classes.h"

#include <array>
#include <atomic>

namespace kelm {

namespace {

constexpr std::size_t kLateMasterCount =
    static_cast<std::size_t>(TLateMaster::CostCenterJournal) + 1;

std::array<std::atomic<const TpTableClass*>, kLateMasterCount>& Installed() {
  static std::array<std::atomic<const TpTableClass*>, kLateMasterCount> classes{};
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
