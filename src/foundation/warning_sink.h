#pragma once
// Where a warning to the operator goes. Every layer warns through this one
// sink: the system object installs the message dialog of the window layer
// when it reads the installation; before that (and in a program without
// windows) a warning is shown nowhere.
#include <string_view>

namespace kelm {

class WarningSink {
 public:
  virtual ~WarningSink() = default;
  virtual void ShowWarning(std::string_view message) = 0;
};

// Installs the sink (nullptr: none); returns the one replaced. The caller
// keeps ownership and must outlive its installation.
WarningSink* InstallWarningSink(WarningSink* sink);
// Shows the warning through the installed sink.
void WarnOperator(std::string_view message);

}  // namespace kelm
