#pragma once
// What the operator is asked on leaving KELM. When the backup plan offers a
// backup on a normal exit (and the quit-and-backup command may run), the
// three-way question: quit, stay, or quit and back up; otherwise a plain
// are-you-sure. In debug mode the program closes without asking. The main
// window asks the same way whether the operator chose Quit or closed it.
#include <string>

namespace kelm {

class TpSystemOptions;

enum class ExitAnswer { Quit, Stay, QuitAndBackup };

// The questions, as the windows ask them.
class ExitQuestions {
 public:
  virtual ~ExitQuestions() = default;
  virtual bool AskAreYouSure(const std::string& action, const std::string& title) = 0;
  // Closing it without a button stays.
  virtual ExitAnswer AskExitConfirmation(const std::string& text, const std::string& title) = 0;
};

ExitAnswer DecideExit(const TpSystemOptions& options, bool quitAndBackupUsable, bool debugMode,
                      const std::string& operatorName, ExitQuestions& ask);

}  // namespace kelm
