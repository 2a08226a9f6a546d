#pragma once
// What the language switch does to the windows that are open.
class QMainWindow;

namespace kelm {

// Every open base form translates its captions again, then the main window.
void TranslateOpenedForms(QMainWindow& window);
// After the direction changed: forms with controls placed by hand mirror them.
void MirrorOpenedForms();

}  // namespace kelm
