// The interface language switched while the program runs: the open windows
// and the menus speak the new language at once, and Arabic turns the whole
// interface right to left.
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>

#include "app/core/kelm_system.h"
#include "app/gui/main_menu_binding.h"
#include "app/gui/opened_forms.h"
#include "app/gui/program_windows.h"
#include "foundation/multi_language.h"

namespace kelm {

void SwitchInterfaceLanguage(QMainWindow& window, TInterfaceLanguage language) {
  TpMultiLanguage* multiLanguage = MultiLanguage();
  if (!multiLanguage || multiLanguage->InterfaceLanguage() == language) return;
  TKELMsystem* system = KELMsystemActive() ? KELMsystem() : nullptr;

  // The menu bar is not repainted halfway through.
  QMenuBar* menuBar = window.menuBar();
  menuBar->setUpdatesEnabled(false);

  // Open windows look their shown captions up in the language they are in.
  if (system) system->LanguageHotSwitch = {true, multiLanguage->InterfaceLanguage(), language};
  TranslateOpenedForms(window);
  multiLanguage->SetInterfaceLanguage(language);
  if (system) system->LanguageHotSwitch.HotSwitchActive = false;
  // The menu keeps its English captions and translates them afresh; the
  // main window's own captions follow Qt's language-change notice.
  if (MainMenuBinding* menu = MainMenuOf(window)) menu->LocalizeTranslate();
  QEvent languageChange(QEvent::LanguageChange);
  QApplication::sendEvent(&window, &languageChange);

  const bool wasRightToLeft = QApplication::layoutDirection() == Qt::RightToLeft;
  const bool rightToLeft = language == InterfaceLanguageArabic;
  if (wasRightToLeft != rightToLeft) {
    // Laid-out windows (the main window, its menu bar) follow the direction by
    // themselves; forms with controls placed by hand mirror them once.
    QApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    MirrorOpenedForms();
  }
  menuBar->setUpdatesEnabled(true);
}

}  // namespace kelm
