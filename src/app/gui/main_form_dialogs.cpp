#include "app/gui/main_form_dialogs.h"

#include "foundation/multi_language.h"
#include "ui/confirm_form.h"
#include "ui/yes_no.h"

namespace kelm {

void ShowWarning(const std::string& text, const std::optional<std::string>& title) {
  if (title)
    WarningMsg(XFormat(text), std::string_view(*title));
  else
    WarningMsg(XFormat(text));
}

bool AskAreYouSure(const std::string& action, const std::string& title) { return AskAreYouSureYouWantTo(action, title); }

bool AskYesNoQuestion(const std::string& question) { return AskYesNo(XFormat(question)); }

ExitAnswer AskExitConfirmation(const std::string& text, const std::string& title) {
  switch (TConfirmForm::LaunchFormConfirmForExitingKELM(XFormat(text), XFormat(title))) {
    case TConfirmForm::mrOk:
      return ExitAnswer::Quit;
    case TConfirmForm::mrQuitAndBackup:
      return ExitAnswer::QuitAndBackup;
    default:
      // Closed without a button: the program stays, as with "Stay".
      return ExitAnswer::Stay;
  }
}

}  // namespace kelm
