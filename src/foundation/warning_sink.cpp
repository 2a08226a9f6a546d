#include "foundation/warning_sink.h"

#include <atomic>

#include "foundation/uninstalled_default.h"

namespace kelm {
namespace {
std::atomic<WarningSink*> gSink{nullptr};
}

WarningSink* InstallWarningSink(WarningSink* sink) { return gSink.exchange(sink); }

void WarnOperator(std::string_view message) {
  if (WarningSink* sink = gSink.load()) {
    sink->ShowWarning(message);
    return;
  }
  ReportUninstalledDefault("WarningSink");
}

}  // namespace kelm
