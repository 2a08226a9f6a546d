#include "app/gui/kelm_main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSessionManager>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <utility>

#include "app/core/access_rights_context.h"
#include "app/core/backup_plan.h"
#include "app/core/command_line.h"
#include "app/core/company.h"
#include "app/core/company_settings.h"
#include "app/core/current_operator.h"
#include "app/core/installation_settings.h"
#include "app/core/kelm_system.h"
#include "app/core/menu_items.h"
#include "app/core/new_installation.h"
#include "app/core/program_version.h"
#include "app/core/system_login.h"
#include "app/core/system_options.h"
#include "app/gui/backup_wait_host.h"
#include "app/gui/desktop_environment.h"
#include "app/gui/main_form_dialogs.h"
#include "app/gui/main_form_logo.h"
#include "app/gui/main_form_position.h"
#include "app/gui/main_menu_binding.h"
#include "data/engine/connection.h"
#include "foundation/debug_mode.h"
#include "foundation/errors.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "foundation/system_clock.h"
#include "foundation/times.h"
#include "ui/custom_form.h"
#include "ui/task_bar.h"
#include "ui/mdi_image.h"
#include "ui/qt_text.h"

namespace kelm {
namespace {

constexpr int kToolBarHeight = 31;
constexpr int kSideBarWidth = 121;
constexpr int kMinimumScreenWidth = 800;
// The system's timers are checked this often; the idle refresh runs with them.
constexpr int kSystemTimerMs = 250;

const QColor kNavy(0, 0, 128);

QSize ScreenSize(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(1024, 768);
}

TMenuItem* FindMenuItem(TMenuItem& menu, std::string_view name) {
  if (menu.Name() == name) return &menu;
  for (int i = 0; i < menu.Count(); ++i)
    if (TMenuItem* found = FindMenuItem(menu.Item(i), name)) return found;
  return nullptr;
}

std::vector<std::string> SplitAtSemicolons(const std::string& text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(';', from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  return parts;
}

// " & " in a company name is shown as an ampersand, not as an access key.
QString CompanyItemCaption(const TpCompany& company) {
  std::string name = company.GetFullName();
  for (std::size_t at = name.find(" & "); at != std::string::npos; at = name.find(" & ", at + 4))
    name.replace(at, 3, " && ");
  return ToQString(Format("%s, %s", {company.Code(), name}));
}

// Whether a window holds a table this instance may not close for it.
bool PrivateTableInUse(TDisabledIf kind) {
  TDisabledIfAny preventing, closable;
  RightsContext().CurrentTablesStatus(preventing, closable);
  return preventing.Has(kind);
}

// The language bar: bold white captions, the bar lavender once the start-up
// is through. The pointer over a button darkens it to keep the white text
// readable (the platform's raised look is nearly white); the language in
// force is the button shown pressed, yellow on navy.
QString LanguageBarStyle(bool started) {
  QString style =
      "QToolButton { color: white; font-weight: bold; background: transparent; border: 1px solid transparent; "
      "border-radius: 3px; }"
      "QToolButton:hover { background: rgb(64, 64, 192); border-color: white; }"
      "QToolButton:checked { color: yellow; background: rgb(0, 0, 128); }"
      "QToolButton:checked:hover { border-color: white; }";
  if (started) style += "#LanguageBar { background: rgb(128, 128, 255); }";
  return style;
}

// The tool bar buttons and the menu items they run.
struct ToolButtonItem {
  const char* button;
  const char* text;
  const char* hint;
  QStyle::StandardPixmap icon;
  std::string_view item;
};
constexpr ToolButtonItem kToolButtonItems[] = {
    {"CalculatorToolButton", "Calculator", "calculator", QStyle::SP_ComputerIcon, "Calculator"},
    {"BtnContacts", "Contacts", "contacts", QStyle::SP_DirHomeIcon, "Contacts"},
    {"AgendaToolButton", "Agenda", "agenda", QStyle::SP_FileDialogDetailedView, "YourAgenda1"},
};

// The language bar's buttons: the language's code, always shown as it is,
// and its hint.
struct LanguageButton {
  const char* button;
  const char* code;
  const char* hint;
  TInterfaceLanguage language;
};
constexpr LanguageButton kLanguageButtons[] = {
    {"LangEN", "EN", "english language", InterfaceLanguageEnglish},
    {"LangFR", "FR", "french language", InterfaceLanguageFrench},
    {"LangAR", "AR", "arabic language", InterfaceLanguageArabic},
};

constexpr const char* kHelpText = "Help";
constexpr const char* kHelpHint = "help";

QString Translated(const char* text) { return ToQString(XFormat(text)); }

QToolButton* FlatButton(QWidget* parent, const char* name, const QString& text, const QString& hint, QSize size) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  button->setFixedSize(size);
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  return button;
}

}  // namespace

TKELMmainForm::TKELMmainForm(SystemEnvironment& environment, StartupWindows windows, QWidget* parent)
    : TpMainWindowHost(parent), environment_(environment), windows_(std::move(windows)) {
  setWindowTitle("KELM2");
  setMinimumSize(600, 400);
  MdiArea()->setBackground(kNavy);
  BuildToolBar();
  menu_ = BuildMainMenu(*this);
  WireQuitItems();
  UpdateToolButtons();
  sideBar_ = menu_->SideBar();
  if (sideBar_) {
    sideBar_->setParent(this);
    sideBar_->hide();
    MdiArea()->viewport()->setMouseTracking(true);
    sideBar_->installEventFilter(this);
    qApp->installEventFilter(this);
  }
  MdiArea()->viewport()->installEventFilter(this);
  if (auto* desktop = dynamic_cast<DesktopEnvironment*>(&environment_))
    desktop->onCaptions = [this](const std::string& caption, const std::string&) {
      setWindowTitle(ToQString(caption));
      UpdateLanguageBar();
    };

#ifndef QT_NO_SESSIONMANAGER
  // Ending the desktop session would end the program without its exit steps.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [](QSessionManager& manager) {
    if (manager.allowsInteraction()) {
      ShowWarning(XFormat("KELM2 application is still running, shut down will be aborted"), std::nullopt);
      manager.release();
    }
    manager.cancel();
  });
#endif
  const QSize screen = ScreenSize(*this);
  const MainFormPlacement placement = LoadPositionFromRegistry(environment_.Settings(), screen.width(), screen.height());
  setGeometry(placement.bounds.left, placement.bounds.top, placement.bounds.width, placement.bounds.height);
  if (placement.maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

TKELMmainForm::~TKELMmainForm() {
  if (systemTimer_) systemTimer_->stop();
}

void TKELMmainForm::BuildToolBar() {
  // The bar that holds the task bar of child windows: the button and language bars go before it.
  mainToolBar_ = TaskBar() ? qobject_cast<QToolBar*>(TaskBar()->parentWidget()) : nullptr;
  if (mainToolBar_ == nullptr) {
    mainToolBar_ = new QToolBar(this);
    addToolBar(Qt::TopToolBarArea, mainToolBar_);
  }
  mainToolBar_->setMovable(false);
  mainToolBar_->setFloatable(false);
  mainToolBar_->setFixedHeight(kToolBarHeight);
  mainToolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
  QAction* taskBarAction = mainToolBar_->actions().isEmpty() ? nullptr : mainToolBar_->actions().first();
  const auto addBefore = [&](QWidget* widget) {
    return taskBarAction ? mainToolBar_->insertWidget(taskBarAction, widget) : mainToolBar_->addWidget(widget);
  };

  buttonBar_ = new QWidget(mainToolBar_);
  buttonBar_->setObjectName("ButtonBar");
  auto* buttons = new QHBoxLayout(buttonBar_);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(0);
  const QSize buttonSize(64, 28);
  // Each button runs its menu item and is usable exactly when the item is
  // (UpdateToolButtons): a window not built yet leaves both greyed out.
  for (const ToolButtonItem& b : kToolButtonItems) {
    QToolButton* button =
        FlatButton(buttonBar_, b.button, QString::fromUtf8(b.text), QString::fromUtf8(b.hint), buttonSize);
    button->setIcon(style()->standardIcon(b.icon));
    button->setEnabled(false);
    connect(button, &QToolButton::clicked, this, [this, item = std::string(b.item)] {
      if (menu_) menu_->Trigger(item);
    });
    buttons->addWidget(button);
  }
  auto separator = [&] {
    auto* line = new QFrame(buttonBar_);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    buttons->addWidget(line);
  };
  separator();
  QToolButton* help = FlatButton(buttonBar_, "HelpToolButton", kHelpText, kHelpHint, buttonSize);
  help->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
  // It asks the active window for its context help, and no help window
  // exists yet: greyed out rather than doing nothing.
  help->setEnabled(false);
  buttons->addWidget(help);
  separator();
  addBefore(buttonBar_);

  languageBar_ = new QWidget(mainToolBar_);
  languageBar_->setObjectName("LanguageBar");
  languageBar_->setFixedWidth(125);
  languageBar_->setStyleSheet(LanguageBarStyle(false));
  auto* languages = new QHBoxLayout(languageBar_);
  languages->setContentsMargins(2, 0, 2, 0);
  languages->setSpacing(2);
  for (const LanguageButton& b : kLanguageButtons) {
    const TInterfaceLanguage language = b.language;
    QToolButton* button = FlatButton(languageBar_, b.button, b.code, b.hint, QSize(36, 25));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setCheckable(true);
    button->setProperty("language", static_cast<int>(language));
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    connect(button, &QToolButton::clicked, this, [this, language = language] { LanguageClicked(language); });
    languages->addWidget(button);
  }
  // Shown by the installation's languages: the tool bar shows or hides its action.
  languageBar_->setAttribute(Qt::WA_StyledBackground);
  languageAction_ = addBefore(languageBar_);
  languageAction_->setVisible(false);


  addToolBarBreak(Qt::TopToolBarArea);
  branchBar_ = new QToolBar(this);
  branchBar_->setObjectName("BranchIdentBar");
  branchBar_->setMovable(false);
  branchBar_->setFloatable(false);
  lblBranchIdent_ = new QLabel(branchBar_);
  lblBranchIdent_->setObjectName("lblBranchIdent");
  lblBranchIdent_->setText("The current branch is not the usual branch of the current operator");
  lblBranchIdent_->setAlignment(Qt::AlignCenter);
  lblBranchIdent_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  lblBranchIdent_->setStyleSheet("QLabel { color: yellow; background: rgb(0, 0, 128); padding: 2px; }");
  branchBar_->addWidget(lblBranchIdent_);
  addToolBar(Qt::TopToolBarArea, branchBar_);
  branchBar_->hide();
}

void TKELMmainForm::SetBranchIdent(const std::string& text) {
  if (!text.empty()) lblBranchIdent_->setText(ToQString(text));
  lblBranchIdent_->setVisible(!text.empty());
  branchBar_->setVisible(!text.empty());
}

void TKELMmainForm::ShowBranchNotice(const std::string& text) {
  TpMainWindowHost::ShowBranchNotice(text);
  SetBranchIdent(text);
}

void TKELMmainForm::UpdateLanguageBar() {
  const TKELMsystem* system = KELMsystem();
  const unsigned global = system ? system->UserRecord().OptionsGlobal : 0u;
  const bool french = global & (1u << HasGlblLanguageFrench);
  const bool arabic = global & (1u << HasGlblLanguageArabic);
  languageBar_->findChild<QToolButton*>("LangFR")->setVisible(french);
  languageBar_->findChild<QToolButton*>("LangAR")->setVisible(arabic);
  languageAction_->setVisible(french || arabic);
  // The button of the language in force stays pressed.
  const TpMultiLanguage* multiLanguage = MultiLanguage();
  const int current = static_cast<int>(multiLanguage ? multiLanguage->InterfaceLanguage() : InterfaceLanguageEnglish);
  for (QToolButton* button : languageBar_->findChildren<QToolButton*>())
    button->setChecked(button->property("language").toInt() == current);
}

void TKELMmainForm::TranslateToolBar() {
  // The bar is built before a language is known: its captions are set again
  // from the English ones whenever the language is (re)chosen.
  for (const ToolButtonItem& b : kToolButtonItems)
    if (auto* button = buttonBar_->findChild<QToolButton*>(b.button)) {
      button->setText(Translated(b.text));
      button->setToolTip(Translated(b.hint));
    }
  if (auto* help = buttonBar_->findChild<QToolButton*>("HelpToolButton")) {
    help->setText(Translated(kHelpText));
    help->setToolTip(Translated(kHelpHint));
  }
  for (const LanguageButton& b : kLanguageButtons)
    if (auto* button = languageBar_->findChild<QToolButton*>(b.button)) button->setToolTip(Translated(b.hint));
}

void TKELMmainForm::UpdateToolButtons() {
  for (const ToolButtonItem& b : kToolButtonItems)
    if (auto* button = buttonBar_->findChild<QToolButton*>(b.button))
      button->setEnabled(menu_ && menu_->Usable(std::string(b.item)));
}

void TKELMmainForm::LanguageClicked(TInterfaceLanguage language) {
  SwitchInterfaceLanguage(*this, language);
  // A click on the language in force changes nothing but must not unpress it.
  UpdateLanguageBar();
}

void TKELMmainForm::changeEvent(QEvent* event) {
  TpMainWindowHost::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    UpdateLanguageBar();
    TranslateToolBar();
  }
}

// ---- Start-up -------------------------------------------------------------------

void TKELMmainForm::showEvent(QShowEvent* event) {
  TpMainWindowHost::showEvent(event);
  if (!firstActivationPending_) return;
  firstActivationPending_ = false;
  // After the window is on the screen, as its first activation would be.
  QMetaObject::invokeMethod(this, [this] { RunFirstActivation(); }, Qt::QueuedConnection);
}

void TKELMmainForm::RunFirstActivation() {
  startupState_ = StartupState::Running;
  bool ready = false;
  try {
    ready = SystemStartup();
  } catch (const std::exception& e) {
    environment_.Dialogs().Warning(e.what());
  }
  startupState_ = ready ? StartupState::Ready : StartupState::Failed;
  if (!ready) close();
}

bool TKELMmainForm::SystemStartup() {
  if (ScreenSize(*this).width() < kMinimumScreenWidth) {
    ShowWarning(XFormat("KELM2 requires a resolution of 800x600 or higher, cannot continue"),
                XFormat("insufficient display resolution"));
    return false;
  }
  // What a first start stopped halfway left goes first: then this start is
  // a first start again, not a login on an installation without its operator.
  NewInstallation::UndoUnfinished(environment_.Settings(), environment_.Secrets());
  const InstallationSettings installation = LoadInstallationSettings(environment_.Settings(), environment_.Secrets());
  if (!installation.Exists()) {
    if (!FirstStart()) return false;
  } else {
    if (!KELMsystemCreateChecked()) return false;
    SwitchToRightToLeft();
    if (!windows_.login(*KELMsystem(), this)) return false;
  }
  TKELMsystem* system = KELMsystem();
  if (system == nullptr || !ActiveOperator().IsLogged()) return false;

  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct CursorBack {
    QWidget* languageBar;
    ~CursorBack() {
      QApplication::restoreOverrideCursor();
      languageBar->setStyleSheet(LanguageBarStyle(true));
    }
  } cursorBack{languageBar_};
  ShowLogoImage();
  if (!system->AfterLogin()) return false;
  MenusAfterLogin();
  UpdateLanguageBar();
  menu_->SynchroSideBar();
  StartTimers();
  ShowWelcomePanel(*this, true);
  return true;
}

bool TKELMmainForm::FirstStart() {
  // Found before anything is typed: data a lost settings file pointed at,
  // or a folder that cannot be written.
  if (std::string problem = CheckFirstStartPlace(environment_); !problem.empty()) {
    environment_.Dialogs().Warning(problem);
    return false;
  }
  const std::string systemFiles = FromQString(QCoreApplication::applicationDirPath()) + "/";
  const std::optional<FirstStartAnswers> answers =
      windows_.askFirstStart(this, [this, &systemFiles](const FirstStartAnswers& typed) {
        return RunFirstStart(environment_, systemFiles, typed);
      });
  if (!answers || !KELMsystemActive()) return false;
  SwitchToRightToLeft();
  return true;
}

bool TKELMmainForm::KELMsystemCreateChecked() {
  const std::string systemFiles = FromQString(QCoreApplication::applicationDirPath()) + "/";
  try {
    return KELMsystemCreate(environment_, systemFiles) != nullptr && KELMsystemActive();
  } catch (const TpExceptionGeneral& e) {
    environment_.Dialogs().Warning(e.what());
  } catch (const std::exception& e) {
    environment_.Dialogs().Warning(Format("PSystem: %s", {e.what()}));
  }
  return false;
}

void TKELMmainForm::SwitchToRightToLeft() {
  TKELMsystem* system = KELMsystem();
  if (system == nullptr || QApplication::layoutDirection() != Qt::LeftToRight) return;
  if (!system->MultiLang().IsInArabicMode()) return;
  // Every window that does not choose its own direction follows the application's;
  // the program's own forms also mirror the controls they place themselves.
  QApplication::setLayoutDirection(Qt::RightToLeft);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    QList<TpCustomForm*> forms = window->findChildren<TpCustomForm*>();
    if (auto* own = qobject_cast<TpCustomForm*>(window)) forms.prepend(own);
    for (TpCustomForm* form : forms)
      if (form->Localized()) form->FlipForm();
  }
  languageBar_->setLayoutDirection(Qt::RightToLeft);
}

bool TKELMmainForm::MenusAfterLogin() {
  menu_->LocalizeTranslate();
  TranslateToolBar();
  menu_->ApplyOptionsAndAccessRights();
  menu_->CheckDisabledConditions();
  UpdateChangeCompanyMenu();
  UpdateChangeGroupMenu();
  UpdateToolButtons();
  return true;
}

void TKELMmainForm::StartTimers() {
  if (systemTimer_ == nullptr) {
    systemTimer_ = new QTimer(this);
    systemTimer_->setInterval(kSystemTimerMs);
    connect(systemTimer_, &QTimer::timeout, this, [] {
      // A clock jump seen by the calendar has been logged; the program ends
      // without asking, as its dates can no longer be trusted.
      if (SystemHaltRequested()) {
        QCoreApplication::exit(0);
        return;
      }
      TKELMsystem* system = KELMsystem();
      if (system == nullptr || !KELMsystemActive()) return;
      system->Timers().Tick();
      system->Timers().RefreshAllTablesAttachedToDataSource();
    });
  }
  systemTimer_->start();
}

// ---- Logo, company and group submenus ------------------------------------------

const QImage& TKELMmainForm::LogoImage() const {
  static const QImage none;
  return logo_ ? *logo_ : none;
}

void TKELMmainForm::ShowLogoImage() {
  const TKELMsystem* system = KELMsystem();
  if (system == nullptr) return;
  const TpCompany* company = system->CurrentCompany();
  logo_ = std::make_unique<QImage>(MainFormLogo(system->DataPathRoot(), system->GetUserCode(), system->GetFullName(),
                                                company ? company->GetFullName() : std::string(),
                                                ScreenSize(*this).width()));
  MdiImage()->SetBitmap(*logo_);
  MdiImage()->SetActive(true);
}

void TKELMmainForm::UpdateChangeCompanyMenu() {
  QMenu* menu = menu_->CompanyMenu();
  TKELMsystem* system = KELMsystem();
  if (menu == nullptr || system == nullptr) return;
  menu->clear();
  checkedCompanyPosition_ = -1;
  SystemLoginHost host(*system);
  for (int i = 0; i < system->GetCompaniesCount(); ++i) {
    TpCompany& company = system->GetCompany(i);
    if (!IsDebugModeActive() && !ActiveOperator().HasAccessToCompany(host, company)) continue;
    QAction* item = menu->addAction(CompanyItemCaption(company));
    item->setObjectName(ToQString("Company_" + company.Code()));
    item->setData(i);
    item->setCheckable(true);
    if (&company == system->CurrentCompany()) {
      item->setChecked(true);
      checkedCompanyPosition_ = static_cast<int>(menu->actions().size()) - 1;
    }
    connect(item, &QAction::triggered, this, [this, item] { ChangeCompanyFromMenu(item); });
  }
  // Another company cannot be entered while a window holds one of this company's tables.
  if (!menu->property("companyConditions").toBool()) {
    menu->setProperty("companyConditions", true);
    connect(menu, &QMenu::aboutToShow, this, [menu] {
      const bool blocked = PrivateTableInUse(mdCompanyTableOpen);
      for (QAction* item : menu->actions()) item->setEnabled(!blocked);
    });
  }
}

void TKELMmainForm::ChangeCompanyFromMenu(QAction* item) {
  QMenu* menu = menu_->CompanyMenu();
  TKELMsystem* system = KELMsystem();
  if (menu == nullptr || system == nullptr || item == nullptr) return;
  const int position = static_cast<int>(menu->actions().indexOf(item));
  // A checkable item checks itself when triggered: the menu shows what is in force.
  item->setChecked(position == checkedCompanyPosition_);
  if (position == checkedCompanyPosition_) return;
  TpCompany& company = system->GetCompany(item->data().toInt());
  if (SystemSetCurrentCompany(*system, &company)) {
    if (checkedCompanyPosition_ >= 0 && checkedCompanyPosition_ < menu->actions().size())
      menu->actions().at(checkedCompanyPosition_)->setChecked(false);
    item->setChecked(true);
    checkedCompanyPosition_ = position;
    menu_->ApplyOptionsAndAccessRights();
    UpdateChangeGroupMenu();
    ShowLogoImage();
    if (!company.LoadErrorMsg().empty()) ShowWarning(company.LoadErrorMsg(), XFormat("company had a loading error"));
  }
  menu_->SynchroSideBar();
  UpdateToolButtons();
}

void TKELMmainForm::UpdateChangeGroupMenu() {
  TKELMsystem* system = KELMsystem();
  TpCompany* company = system ? system->CurrentCompany() : nullptr;
  QMenu* groups = menu_->GroupMenu();
  QMenu* valuation = menu_->ValuationMenu();
  QMenu* availabilities = menu_->AvailabilitiesMenu();
  if (company == nullptr || groups == nullptr) return;
  const TGroupRecord definition = company->Settings().GetStockGroups();
  const std::vector<std::string> names = SplitAtSemicolons(definition.AllGroups.NickName);
  const std::vector<std::string> freeText = SplitAtSemicolons(definition.AllGroups.FreeText);
  groups->clear();
  // The report submenus keep their four fixed items.
  for (QMenu* report : {valuation, availabilities}) {
    if (report == nullptr) continue;
    const QList<QAction*> items = report->actions();
    for (qsizetype i = 4; i < items.size(); ++i) report->removeAction(items[i]), delete items[i];
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Levels whose values are free text have no list to choose from.
    if (i < freeText.size() && freeText[i] == "T") continue;
    // The group selector and the inventory reports are not built yet: the items show, disabled.
    QAction* group = groups->addAction(ToQString(names[i]));
    group->setData(static_cast<int>(i));
    group->setEnabled(false);
    const QString byName = ToQString(XFormat("by %s", {names[i]}));
    for (QMenu* report : {valuation, availabilities}) {
      if (report == nullptr) continue;
      QAction* item = report->addAction(byName);
      item->setData(static_cast<int>(i));
      item->setEnabled(false);
    }
  }
  groups->setProperty("tag", static_cast<int>(names.size()));
}

// ---- Side bar ---------------------------------------------------------------------

void TKELMmainForm::PlaceSideBar() {
  // At the leading edge of the client area: the right one in Arabic.
  const QRect client = MdiArea()->geometry();
  const int left = layoutDirection() == Qt::RightToLeft ? client.right() + 1 - kSideBarWidth : client.left();
  sideBar_->setGeometry(left, client.top(), kSideBarWidth, client.height() - 1);
  sideBar_->raise();
}

bool TKELMmainForm::eventFilter(QObject* watched, QEvent* event) {
  if (sideBar_ && watched == MdiArea()->viewport() && event->type() == QEvent::MouseMove) {
    // The side bar comes out when the pointer nears the leading edge at the top.
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const int fromLeadingEdge =
        layoutDirection() == Qt::RightToLeft ? MdiArea()->viewport()->width() - 1 - at.x() : at.x();
    if (fromLeadingEdge < 20 && at.y() < 20) {
      PlaceSideBar();
      sideBar_->show();
    } else {
      sideBar_->hide();
    }
  } else if (sideBar_ && watched == sideBar_ && event->type() == QEvent::Leave) {
    sideBar_->hide();
  } else if (sideBar_ && event->type() == QEvent::Enter && sideBar_->isVisible()) {
    // The pointer went onto something else over the client area (a panel, a child window).
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget != this && widget != MdiArea()->viewport() && widget->window() == this &&
        widget != sideBar_ && !sideBar_->isAncestorOf(widget) &&
        QRect(widget->mapTo(this, QPoint(0, 0)), widget->size()).intersects(MdiArea()->geometry()))
      sideBar_->hide();
  }
  return TpMainWindowHost::eventFilter(watched, event);
}

// ---- Quitting ---------------------------------------------------------------------

void TKELMmainForm::WireQuitItems() {
  TpMainMenu* model = menu_->Model();
  if (model == nullptr) return;
  if (TMenuItem* quit = FindMenuItem(model->Items(), "QuitKELM")) quit->OnClick = [this] { MenuQuitClick(); };
  menu_->OnQuitAndBackup = [this] { MenuQuitAndBackupClick(); };
}

bool TKELMmainForm::QuitAndBackupItemUsable() const {
  TpMainMenu* model = menu_->Model();
  if (model == nullptr) return true;
  const TMenuItem* item = FindMenuItem(model->Items(), "MenuQuitAndBackup");
  return item == nullptr || (item->Visible() && item->Enabled());
}

namespace {

// The exit questions as the main window asks them.
class MainFormExitQuestions final : public ExitQuestions {
 public:
  bool AskAreYouSure(const std::string& action, const std::string& title) override {
    return kelm::AskAreYouSure(action, title);
  }
  ExitAnswer AskExitConfirmation(const std::string& text, const std::string& title) override {
    return kelm::AskExitConfirmation(text, title);
  }
};

}  // namespace

ExitAnswer TKELMmainForm::AskHowToExit() {
  TKELMsystem& system = *KELMsystem();
  MainFormExitQuestions questions;
  return DecideExit(system.SystemOptions(), QuitAndBackupItemUsable(), IsDebugModeActive(),
                    ActiveOperator().Name(), questions);
}

void TKELMmainForm::MenuQuitClick() {
  if (KELMsystem() == nullptr) {
    close();
    return;
  }
  exitConfirmed_ = true;
  switch (AskHowToExit()) {
    case ExitAnswer::Stay:
      exitConfirmed_ = backupRequested_ = false;
      return;
    case ExitAnswer::QuitAndBackup:
      MenuQuitAndBackupClick();
      return;
    case ExitAnswer::Quit:
      close();
      return;
  }
}

namespace {

// Quitting with a backup as the main window answers it: dialogs, the system
// object's tables and operators, the backup plan settings.
class MainFormQuitHost final : public QuitWithBackupHost {
 public:
  MainFormQuitHost(TKELMsystem& system, QWidget* window, std::function<void()> runPlan)
      : system_(system), window_(window), runPlan_(std::move(runPlan)) {}
  bool AskYesNo(std::string_view question) override { return AskYesNoQuestion(std::string(question)); }
  void ShowWarning(std::string_view message) override { kelm::ShowWarning(std::string(message), {}); }
  bool ReleaseSharedTables(std::string& tablesInUse) override { return system_.ReleaseAllPublicTables(tablesInUse); }
  int LoggedOperators() override {
    std::string loggedText;
    return system_.GetCurrentlyLoggedUsers(loggedText, false);
  }
  std::string OtherOperators() override {
    return OtherLoggedOperators(system_.Tables(), ActiveOperator().Code());
  }
  void ChooseBackupPlan() override { ChooseBackupPlanDialog(system_.SystemOptions(), window_); }
  void RunPlan() override { runPlan_(); }

 private:
  TKELMsystem& system_;
  QWidget* window_;
  std::function<void()> runPlan_;
};

}  // namespace

void TKELMmainForm::MenuQuitAndBackupClick() {
  TKELMsystem* system = KELMsystem();
  if (system == nullptr) {
    close();
    return;
  }
  backupRequested_ = exitConfirmed_ = true;
  MainFormQuitHost host(*system, this, [this] { RunBackupPlanOnQuit(); });
  if (QuitWithBackup(system->SystemOptions(), host) == QuitWithBackupResult::Close)
    close();
  else
    backupRequested_ = false;
}

void TKELMmainForm::RunBackupPlanOnQuit() {
  TKELMsystem& system = *KELMsystem();
  const InstallationSettings& installation = system.Installation();
  BackupPlanContext context{system.Tables(),
                            system.SystemOptions(),
                            BackupSource{system.DataPathRoot(),
                                         installation.storage == StorageMode::Server ? installation.serverConnection
                                                                                      : std::string(),
                                         &installation},
                            KELMprogramVersion().PartRelease,
                            SystemDate(),
                            CurrentSysTime(),
                            system.BufferPathRoot(),
                            false};
  BackupWaitHost host(this);
  RunBackupPlan(context, host, backupRequested_);
}

void TKELMmainForm::closeEvent(QCloseEvent* event) {
  TKELMsystem* system = KELMsystem();
  if (system == nullptr || !KELMsystemActive() || system->CrashExitRequest) {
    TpMainWindowHost::closeEvent(event);
    return;
  }
  // A window holding one of its own tables answers for itself when it closes.
  if (PrivateTableInUse(mdGlobalTableOpen) || PrivateTableInUse(mdCompanyTableOpen)) {
    event->ignore();
    return;
  }
  if (!ActiveOperator().IsLogged()) {
    SystemShutDown(false);
    TpMainWindowHost::closeEvent(event);
    return;
  }
  if (!exitConfirmed_) {
    switch (AskHowToExit()) {
      case ExitAnswer::Quit:
        break;
      case ExitAnswer::Stay:
        event->ignore();
        return;
      case ExitAnswer::QuitAndBackup:
        // The window closes again once the backup is done: not from inside this close.
        event->ignore();
        QMetaObject::invokeMethod(this, [this] { MenuQuitAndBackupClick(); }, Qt::QueuedConnection);
        return;
    }
  }
  TpMainWindowHost::closeEvent(event);
  if (!event->isAccepted()) return;
  StorePosition();
  SystemShutDown(true);
}

void TKELMmainForm::StorePosition() {
  MainFormPlacement placement;
  placement.maximized = isMaximized();
  const QRect bounds = geometry();
  placement.bounds = {bounds.left(), bounds.top(), bounds.width(), bounds.height()};
  try {
    SavePositionToRegistry(environment_.Settings(), placement);
  } catch (const std::exception&) {
    // Without a writable settings file the position is simply not kept.
  }
}

void TKELMmainForm::SystemShutDown(bool operatorLogged) {
  TKELMsystem* system = KELMsystem();
  if (system == nullptr) return;
  system->Timers().StopIdlePing();
  try {
    if (operatorLogged && ActiveOperator().IsLogged()) {
      SaveAllLayouts();
      SystemLogout(*system);
    }
  } catch (const std::exception&) {
    // Leaving was decided: the system object goes whatever the logout said.
  }
  if (systemTimer_) systemTimer_->stop();
  try {
    KELMsystemDestroy();
  } catch (const std::exception&) {
  }
}

}  // namespace kelm
