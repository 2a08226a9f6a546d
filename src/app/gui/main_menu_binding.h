#pragma once
// The main window's menu bar, built from the menu catalogue over the menu
// model (options, rights, disabled conditions), with the run-time company and
// stock-group submenus and the side bar kept in step.
#include <functional>
#include <memory>
#include <string>

class QMainWindow;
class QMenu;
class QWidget;

namespace kelm {

class TpMainMenu;

class MainMenuBinding {
 public:
  virtual ~MainMenuBinding() = default;
  // Translation, options and rights, disabled conditions (after login, after
  // a change of company, after a change of language).
  virtual void LocalizeTranslate() = 0;
  virtual void ApplyOptionsAndAccessRights() = 0;
  virtual void CheckDisabledConditions() = 0;
  // The submenus filled at run time.
  virtual QMenu* CompanyMenu() = 0;
  virtual QMenu* GroupMenu() = 0;
  virtual QMenu* ValuationMenu() = 0;
  virtual QMenu* AvailabilitiesMenu() = 0;
  // The side bar (hidden by default) placed by the main window.
  virtual QWidget* SideBar() = 0;
  virtual void SynchroSideBar() = 0;
  // Whether a click on the item would run its command: shown and enabled
  // along its path, and no submenu.
  virtual bool Usable(const std::string& itemName) = 0;
  // Runs an item's command as a click would (nothing when hidden or disabled).
  virtual bool Trigger(const std::string& itemName) = 0;
  virtual TpMainMenu* Model() = 0;

  // "Quit && Backup": the main window closes with a backup request. Without
  // a handler the window simply closes.
  std::function<void()> OnQuitAndBackup;
};

// Builds the menu bar of `window` (the model and its Qt mirror).
std::unique_ptr<MainMenuBinding> BuildMainMenu(QMainWindow& window);
// The menu built for `window` while it lives, or null.
MainMenuBinding* MainMenuOf(const QMainWindow& window);

}  // namespace kelm
