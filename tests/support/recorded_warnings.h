#pragma once
// The warnings shown to the operator while the object lives, in order.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/warning_sink.h"

namespace kelm::test {

class RecordedWarnings final : public WarningSink {
 public:
  RecordedWarnings() : previous_(InstallWarningSink(this)) {}
  ~RecordedWarnings() override { InstallWarningSink(previous_); }
  RecordedWarnings(const RecordedWarnings&) = delete;
  RecordedWarnings& operator=(const RecordedWarnings&) = delete;

  void ShowWarning(std::string_view message) override { warnings.emplace_back(message); }

  std::vector<std::string> warnings;

 private:
  WarningSink* previous_;
};

}  // namespace kelm::test
