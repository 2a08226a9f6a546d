#pragma once
// The panel that greets the operator after login and points at what needs
// attention: pending scheduled transactions, a certification that is due,
// and the debug mode.
#include <string>

class QMainWindow;
class QWidget;

namespace kelm {

// "working so early", "good morning", ... for an hour of the day (0 to 23).
std::string TimeOfDayGreeting(int hour);

// The panel shown in the middle of the window for ten seconds; null when the
// current operator is not in the operator table. `afterLogin` raises the
// certification alert when one is due.
QWidget* OpenWelcomePanel(QMainWindow& window, bool afterLogin, int hour);

}  // namespace kelm
