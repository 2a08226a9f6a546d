#pragma once
// The program's main window: the parent of every child window, its tool,
// language and task bars, the menu bar and side bar, the background logo.
// Its first show runs the whole start-up (first start or login); closing it
// asks as the backup method wants, then logs out and ends the system object.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/core/exit_policy.h"
#include "app/gui/program_windows.h"
#include "foundation/interface_language.h"
#include "ui/main_window_host.h"

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace kelm {

class MainMenuBinding;
class SystemEnvironment;
class TKELMsystem;

// The windows the start-up opens; the program's own by default.
struct StartupWindows {
  // Shows the first-start window; its Create runs the attempt given.
  std::function<std::optional<FirstStartAnswers>(QWidget*, const FirstStartAttempt&)> askFirstStart = AskFirstStart;
  std::function<bool(TKELMsystem&, QWidget*)> login = LoginWithWindow;
};

class TKELMmainForm : public TpMainWindowHost {
  Q_OBJECT

 public:
  explicit TKELMmainForm(SystemEnvironment& environment, StartupWindows windows = {}, QWidget* parent = nullptr);
  ~TKELMmainForm() override;

  // ---- Start-up (run once, from the first show)
  enum class StartupState { Pending, Running, Ready, Failed };
  StartupState Startup() const { return startupState_; }
  // The whole start-up; true when the program is ready for work.
  bool SystemStartup();

  // ---- Quitting
  // "&Quit" and "Quit && &Backup" of the Exit menu.
  void MenuQuitClick();
  // The exit question of the moment, asked.
  ExitAnswer AskHowToExit();
  void MenuQuitAndBackupClick();
  bool ExitConfirmed() const { return exitConfirmed_; }
  bool BackupRequested() const { return backupRequested_; }

  // ---- Run-time parts
  MainMenuBinding* Menu() const { return menu_.get(); }
  QToolBar* MainToolBar() const { return mainToolBar_; }
  QWidget* LanguageBar() const { return languageBar_; }
  QLabel* BranchIdent() const { return lblBranchIdent_; }
  // The operator selector's yellow line under the tool bar; empty hides it.
  void SetBranchIdent(const std::string& text);
  void ShowBranchNotice(const std::string& text) override;
  // The background logo in force.
  const QImage& LogoImage() const;
  void ShowLogoImage();
  // Shows the installation's languages, the one in force pressed.
  void UpdateLanguageBar();
  // The tool bar's captions and hints in the interface language.
  void TranslateToolBar();
  // The tool bar buttons follow their menu items (after login, a change of company).
  void UpdateToolButtons();
  void UpdateChangeCompanyMenu();
  void UpdateChangeGroupMenu();
  // The item of the company submenu at `position` among its company items.
  void ChangeCompanyFromMenu(QAction* item);
  int CheckedCompanyPosition() const { return checkedCompanyPosition_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildToolBar();
  void RunFirstActivation();
  bool KELMsystemCreateChecked();
  bool FirstStart();
  void SwitchToRightToLeft();
  bool MenusAfterLogin();
  void WireQuitItems();
  bool QuitAndBackupItemUsable() const;
  void SystemShutDown(bool operatorLogged);
  void StorePosition();
  void RunBackupPlanOnQuit();
  void StartTimers();
  void LanguageClicked(TInterfaceLanguage language);
  void PlaceSideBar();

  SystemEnvironment& environment_;
  StartupWindows windows_;
  StartupState startupState_ = StartupState::Pending;
  bool firstActivationPending_ = true;
  bool exitConfirmed_ = false;
  bool backupRequested_ = false;
  int checkedCompanyPosition_ = -1;
  QToolBar* mainToolBar_ = nullptr;
  QWidget* buttonBar_ = nullptr;
  QWidget* languageBar_ = nullptr;
  QAction* languageAction_ = nullptr;
  QToolBar* branchBar_ = nullptr;
  QLabel* lblBranchIdent_ = nullptr;
  QWidget* sideBar_ = nullptr;
  QTimer* systemTimer_ = nullptr;
  std::unique_ptr<QImage> logo_;
  std::unique_ptr<MainMenuBinding> menu_;
};

}  // namespace kelm
