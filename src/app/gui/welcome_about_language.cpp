// Stand-ins until the welcome panel, the about box and the language switch are built.
#include "app/gui/program_windows.h"

namespace kelm {

void ShowWelcomePanel(QMainWindow&, bool) {}
void ShowAboutBox(QWidget*) {}
void SwitchInterfaceLanguage(QMainWindow&, TInterfaceLanguage) {}

}  // namespace kelm
