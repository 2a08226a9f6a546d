#pragma once
// The windows the start-up and the menus open beside the main window: the
// first start, the login, the welcome panel, the about box, and the language
// switch.
#include <functional>
#include <optional>
#include <string>

#include "app/core/new_installation.h"
#include "foundation/interface_language.h"

class QMainWindow;
class QWidget;

namespace kelm {

class SettingsFile;
class SecretStore;
class TKELMsystem;

// What the first-start window gathers.
using FirstStartAnswers = FirstStartRequest;
// Runs the first start with what was typed: its problem, or empty when done.
using FirstStartAttempt = std::function<std::string(const FirstStartAnswers&)>;

// Shows the first-start window; nothing when the user cancels. With
// `create`, Create runs it: a problem is shown in the window with every
// entry kept, and the window answers only once it is done.
std::optional<FirstStartAnswers> AskFirstStart(QWidget* parent, const FirstStartAttempt& create = {});
// Once the system object runs on the new data: the first administrator,
// logged in at once.
bool CompleteFirstStart(TKELMsystem& system, const FirstStartAnswers& answers);
// The login of a later start (the login window); false: cancelled or refused.
bool LoginWithWindow(TKELMsystem& system, QWidget* parent);

void ShowWelcomePanel(QMainWindow& window, bool afterLogin);
void ShowAboutBox(QWidget* parent);
// Switches the interface language at run time (nothing when it is the
// current one); Arabic mirrors every window once.
void SwitchInterfaceLanguage(QMainWindow& window, TInterfaceLanguage language);

}  // namespace kelm
