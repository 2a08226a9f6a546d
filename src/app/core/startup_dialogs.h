#pragma once
// What start-up needs from the user before any window exists: warnings and
// yes/no questions. The system object answers through the desktop; tests
// answer with a script.
#include <string>

namespace kelm {

class StartupDialogs {
 public:
  virtual ~StartupDialogs() = default;
  virtual void Warning(const std::string& text) = 0;
  // True when the user answers Yes; `defaultYes` is the button preselected.
  virtual bool AskYesNo(const std::string& question, const std::string& title, bool defaultYes) = 0;
};

}  // namespace kelm
