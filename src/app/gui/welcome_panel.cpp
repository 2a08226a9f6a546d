#include "app/gui/welcome_panel.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/current_operator.h"
#include "app/core/kelm_system.h"
#include "app/core/kelm_user_options.h"
#include "app/core/operator_table.h"
#include "app/gui/main_menu_binding.h"
#include "app/gui/program_windows.h"
#include "foundation/debug_mode.h"
#include "foundation/debugger_attached.h"
#include "foundation/format.h"
#include "foundation/multi_language.h"
#include "ui/confirm_form.h"
#include "ui/qt_text.h"
#include "ui/yes_no.h"

namespace kelm {

std::string TimeOfDayGreeting(int hour) {
  if (hour >= 5 && hour <= 6) return "working so early";
  if (hour >= 7 && hour <= 9) return "good morning";
  if (hour >= 10 && hour <= 13) return "good day";
  if (hour >= 14 && hour <= 19) return "good afternoon";
  if (hour >= 20 && hour <= 22) return "good evening";
  return "working so late";
}

namespace {

constexpr int kShownMs = 10000;

// Whether the menu item runs for this operator now.
bool MenuItemEnabled(QMainWindow& window, const char* name) {
  if (!MainMenuOf(window)) return false;
  const QAction* action = window.findChild<QAction*>(name);
  return action && action->isEnabled() && action->isVisible();
}

QPushButton* AddButton(QVBoxLayout& layout, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(name);
  button->setFlat(true);
  layout.addWidget(button);
  return button;
}

}  // namespace

QWidget* OpenWelcomePanel(QMainWindow& window, bool afterLogin, int hour) {
  TKELMsystem* system = KELMsystemActive() ? KELMsystem() : nullptr;
  if (!system || !system->HasTables()) return nullptr;
  const TCurrentOperator& current = ActiveOperator();
  if (!TTblOperator::PublicFindOperator(current.Code())) return nullptr;

  auto* panel = new QFrame(&window);
  panel->setObjectName("OperWelcomePanel");
  panel->setAttribute(Qt::WA_DeleteOnClose);
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setAutoFillBackground(true);
  panel->setStyleSheet(
      "QFrame#OperWelcomePanel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(211,214,214), "
      "stop:1 rgb(177,187,222)); }");
  panel->resize(500, 300);
  auto* layout = new QVBoxLayout(panel);

  auto* operName = new QLabel(ToQString(Format("%s, %s", {current.Code(), current.Name()})));
  operName->setObjectName("OperName");
  operName->setAlignment(Qt::AlignCenter);
  layout->addWidget(operName);
  auto* greeting = new QLabel(ToQString(XFormat(TimeOfDayGreeting(hour))));
  greeting->setObjectName("WelcomeLabel");
  greeting->setAlignment(Qt::AlignCenter);
  QFont big = greeting->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  greeting->setFont(big);
  layout->addWidget(greeting);
  layout->addStretch();

  // Scheduled transactions: the installation runs the scheduler, the operator
  // may check them, and some are due.
  auto* scheduled = AddButton(*layout, "PostdatedBillsBtn", ToQString(XFormat("Check pending scheduled transactions")));
  const char* schedItem = system->UserHasAnyOption({HasAccounting})   ? "checkpendingscheduler1"
                          : system->UserHasAnyOption({HasInvoicing}) ? "Checkpendingscheduledtransactions1"
                                                                      : nullptr;
  const bool schedEnabled = schedItem && MenuItemEnabled(window, schedItem);
  scheduled->setVisible(system->UserHasAnyOption({HasScheduler}) && schedEnabled && system->HasPendingScheduler);
  const std::string schedName = schedItem ? schedItem : "";
  QObject::connect(scheduled, &QPushButton::clicked, panel, [&window, schedName] {
    if (MainMenuBinding* menu = MainMenuOf(window)) menu->Trigger(schedName);
  });

  // Debug mode: switching it off, and the trace window when run under a debugger.
  auto* debugPanel = new QFrame;
  debugPanel->setObjectName("DebugModePanel");
  debugPanel->setStyleSheet("QFrame#DebugModePanel { background: yellow; }");
  auto* debugLayout = new QVBoxLayout(debugPanel);
  auto* debugButton = AddButton(*debugLayout, "DebugModeBtn", ToQString(XFormat("Debug Mode")));
  auto* traceButton = AddButton(*debugLayout, "DebugTraceButton", ToQString(XFormat("open Debug Trace")));
  // Offered only when its menu item can open the trace window.
  traceButton->setVisible(IsDebugModeActive() && IsRunningFromIDE() && MenuItemEnabled(window, "DebugTraceWindow1"));
  debugPanel->setVisible(IsDebugModeActive());
  QObject::connect(debugButton, &QPushButton::clicked, panel, [&window, debugPanel] {
    if (!AskYesNo(XFormat("deactivate debug-mode"))) return;
    MainMenuBinding* menu = MainMenuOf(window);
    if (menu && menu->Trigger("TurnOffDebugMode")) debugPanel->hide();
  });
  QObject::connect(traceButton, &QPushButton::clicked, traceButton, [&window, traceButton] {
    MainMenuBinding* menu = MainMenuOf(window);
    if (menu && menu->Trigger("DebugTraceWindow1")) traceButton->hide();
  });
  layout->addWidget(debugPanel);

  // Certification: only for an operator who may run it.
  auto* certPanel = new QFrame;
  certPanel->setObjectName("CertfPanel");
  auto* certLayout = new QVBoxLayout(certPanel);
  auto* certify = AddButton(*certLayout, "CertifyButton", ToQString(XFormat("Run &Certification now")));
  certPanel->setVisible(MenuItemEnabled(window, "CertifyForm") && MenuItemEnabled(window, "TechnicalMaintenance1"));
  QObject::connect(certify, &QPushButton::clicked, panel, [&window] {
    if (MainMenuBinding* menu = MainMenuOf(window)) menu->Trigger("CertifyForm");
  });
  layout->addWidget(certPanel);

  const std::string& certification = system->CertificationMsg();
  const bool alert = certPanel->isVisibleTo(panel) && !certification.empty() && !IsDebugModeActive() &&
                     !system->InstallationOption("TestInstallation");
  if (alert && !current.IsAdministrator()) {
    certify->setText(ToQString(certification));
    certify->setStyleSheet("color: red;");
    certPanel->setStyleSheet("QFrame#CertfPanel { background: rgb(255,255,196); }");
  }

  QWidget* area = window.centralWidget() ? window.centralWidget() : &window;
  const QPoint centre = area->mapTo(&window, area->rect().center());
  panel->move(centre.x() - panel->width() / 2, centre.y() - panel->height() / 2);
  panel->show();
  panel->raise();
  QTimer::singleShot(kShownMs, panel, &QWidget::close);

  if (alert && afterLogin && current.IsAdministrator()) {
    if (TConfirmForm::LaunchFormConfirmIntensive(certification, XFormat("Certification alert")) == TConfirmForm::mrOk)
      if (MainMenuBinding* menu = MainMenuOf(window)) menu->Trigger("CertifyForm");
  }
  return panel;
}

void ShowWelcomePanel(QMainWindow& window, bool afterLogin) {
  OpenWelcomePanel(window, afterLogin, QTime::currentTime().hour());
}

}  // namespace kelm
