#include "app/core/exit_policy.h"

#include "app/core/system_options.h"

namespace kelm {

ExitAnswer DecideExit(const TpSystemOptions& options, bool quitAndBackupUsable, bool debugMode,
                      const std::string& operatorName, ExitQuestions& ask) {
  if (debugMode) return ExitAnswer::Quit;
  const bool offersBackup =
      !options.BackUpNone() && !options.BackUpPersonal() && quitAndBackupUsable && options.BackUpNormalExit();
  if (offersBackup) return ask.AskExitConfirmation("Are you sure you want to exit KELM?", "KELM2 exit confirmation");
  return ask.AskAreYouSure("exit KELM?", operatorName) ? ExitAnswer::Quit : ExitAnswer::Stay;
}

}  // namespace kelm
