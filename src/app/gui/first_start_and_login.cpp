// Stand-ins until the first-start and login windows are built.
#include "app/gui/program_windows.h"

namespace kelm {

std::optional<FirstStartAnswers> AskFirstStart(QWidget*) { return std::nullopt; }
bool CompleteFirstStart(TKELMsystem&, const FirstStartAnswers&) { return false; }
bool LoginWithWindow(TKELMsystem&, QWidget*) { return false; }

}  // namespace kelm
