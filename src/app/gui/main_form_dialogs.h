#pragma once
// The questions and warnings of the main window's start-up and exit.
#include <optional>
#include <string>

#include "app/core/exit_policy.h"

class QWidget;

namespace kelm {

class TpSystemOptions;

// Text and title come translated, as for every message box.
void ShowWarning(const std::string& text, const std::optional<std::string>& title);
// "Are you sure you want to <action>" (translated), No by default.
bool AskAreYouSure(const std::string& action, const std::string& title);
// The question comes translated; No by default.
bool AskYesNoQuestion(const std::string& question);

// The three-button exit confirmation; closing it without a button stays.
ExitAnswer AskExitConfirmation(const std::string& text, const std::string& title);

// The backup plan settings: the method, and for a plan the archives'
// folder, name prefix and password. Ok stores the choice through the system
// options (a refused choice is shown and the window stays open); true when
// stored.
bool ChooseBackupPlanDialog(TpSystemOptions& options, QWidget* parent);

}  // namespace kelm
