#pragma once
// The questions and warnings of the main window's start-up and exit.
#include <optional>
#include <string>

namespace kelm {

void ShowWarning(const std::string& text, const std::optional<std::string>& title);
// "Are you sure you want to <action>", No by default.
bool AskAreYouSure(const std::string& action, const std::string& title);
// No by default.
bool AskYesNoQuestion(const std::string& question);

enum class ExitAnswer { Quit, Stay, QuitAndBackup };
// The three-button exit confirmation; closing it without a button stays.
ExitAnswer AskExitConfirmation(const std::string& text, const std::string& title);

}  // namespace kelm
