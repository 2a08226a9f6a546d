#pragma once
// The warnings and questions the form framework itself shows (a refused
// launch, a lock held by a major operation, a stored message), through the
// program's message box, with the arrow cursor whatever the launch's
// hourglass.
#include <string>

namespace kelm {

// Without a title, the application's.
void FormWarning(const std::string& text, const std::string& title = {});
// Defaults to No, the safe answer.
bool FormAskYesNo(const std::string& text);

}  // namespace kelm
