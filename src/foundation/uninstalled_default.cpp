#include "foundation/uninstalled_default.h"

#include <atomic>

namespace kelm {
namespace {
std::atomic<UninstalledDefaultReporter> gReporter{nullptr};
}

UninstalledDefaultReporter InstallUninstalledDefaultReporter(UninstalledDefaultReporter reporter) {
  return gReporter.exchange(reporter);
}

void ReportUninstalledDefault(std::string_view installPoint) {
  if (const UninstalledDefaultReporter reporter = gReporter.load()) reporter(installPoint);
}

}  // namespace kelm
