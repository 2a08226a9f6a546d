#pragma once
// The warnings and questions the form framework itself shows (a refused
// launch, a lock held by a major operation, a stored message). A small modal
// window of its own: the text in a label named "NoticeText", the buttons
// named "NoticeOk", "NoticeYes" and "NoticeNo".
#include <string>

namespace kelm {

void FormWarning(const std::string& text, const std::string& title = {});
// Defaults to No, the safe answer.
bool FormAskYesNo(const std::string& text);

}  // namespace kelm
