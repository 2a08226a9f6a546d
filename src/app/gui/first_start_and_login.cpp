// The first start and the login of the program, over their windows.
#include <QApplication>

#include "app/core/kelm_system.h"
#include "app/core/operator_table.h"
#include "app/core/startup_dialogs.h"
#include "app/core/system_login.h"
#include "app/gui/first_start_form.h"
#include "app/gui/operator_login_form.h"
#include "app/gui/program_windows.h"
#include "foundation/errors.h"

namespace kelm {

std::optional<FirstStartAnswers> AskFirstStart(QWidget* parent, const FirstStartAttempt& create) {
  TFirstStartForm form(parent, create);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.Answers();
}

bool CompleteFirstStart(TKELMsystem& system, const FirstStartAnswers& answers) {
  try {
    TTblOperator::CreateFirstAdministrator(system.Tables(), answers.administratorCode, answers.administratorName,
                                           answers.administratorPassword);
  } catch (const TpExceptionRuntime& e) {
    system.Environment().Dialogs().Warning(e.what());
    return false;
  }
  // The administrator just chose the password: no window asks for it again.
  return SystemLoginOperator(system, answers.administratorCode);
}

// The login window opens over the main window (the modal forms' host).
bool LoginWithWindow(TKELMsystem& system, QWidget*) {
  WindowLoginDialog dialog;
  return SystemLogin(system, dialog, [&dialog](int milliseconds) { dialog.Delay(milliseconds); });
}

}  // namespace kelm
