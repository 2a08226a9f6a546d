// The targets the program runs today: the main window's own commands and the
// windows built so far. Each new window or command adds its line here.
#include <QMainWindow>

#include "accounting/accounting_table_registration.h"
#include "accounting/forms/branch_selector.h"
#include "accounting/forms/routes_form.h"
#include "accounting/forms/routes_list_report.h"
#include "accounting/forms/salesman_selector.h"
#include "accounting/forms/salesmen_routes_report.h"
#include "accounting/forms/salesmen_wizard.h"
#include "app/core/kelm_system.h"
#include "data/table_system.h"
#include "app/gui/launch_registry.h"
#include "app/gui/main_menu_binding.h"
#include "app/gui/program_windows.h"
#include "foundation/debug_mode.h"
#include "reports/framework/paper_forms_selector.h"
#include "reports/report_table_registration.h"
#include "ui/editors/calculator_form.h"

namespace kelm {

void RegisterProgramTargets(LaunchRegistry& registry) {
  registry.Register("QuitKELM", [](const LaunchRequest& r) { r.window.close(); });
  registry.Register("MenuQuitAndBackup", [](const LaunchRequest& r) {
    if (r.menu.OnQuitAndBackup)
      r.menu.OnQuitAndBackup();
    else
      r.window.close();
  });
  registry.Register("TAboutKELMform.Launch", [](const LaunchRequest& r) { ShowAboutBox(&r.window); });
  registry.Register("TurnOffDebugMode", [](const LaunchRequest&) {
    TpDebugMode* mode = InstalledDebugMode();
    if (!mode) return;
    TKELMsystem* system = KELMsystem();
    // Switching off is open to every operator.
    mode->Set(false, false, [system](std::string_view id, int kind, std::string_view text) {
      if (system && system->HasTables()) system->Tables().Services().LogEvent(id, kind, false, text);
    });
  });
  // The developer's way out: the close handling asks nothing.
  registry.Register("developerAbort1", [](const LaunchRequest& r) {
    if (TKELMsystem* system = KELMsystem()) system->CrashExitRequest = true;
    r.window.close();
  });
  registry.Register("TCalculatorForm", [](const LaunchRequest& r) {
    TpFormChild::LaunchForm<TCalculatorForm>(r.windowCaption, r.asModal);
  });
  registry.Register("TSelectorPaperForms", [](const LaunchRequest& r) {
    // A system started without the reports' tables (a tool's) learns them here.
    if (TKELMsystem* system = KELMsystem(); system && system->HasTables()) EnsureReportTableClasses(system->Tables());
    TpFormChild::LaunchForm<TSelectorPaperForms>(r.windowCaption, r.asModal);
  });
  registry.Register("TSelectorBranch", [](const LaunchRequest& r) {
    if (TKELMsystem* system = KELMsystem(); system && system->HasTables())
      EnsureAccountingTableClasses(system->Tables());
    TpFormChild::LaunchForm<TSelectorBranch>(r.windowCaption, r.asModal);
  });
  registry.Register("TSelectorSalesman", [](const LaunchRequest& r) {
    if (TKELMsystem* system = KELMsystem(); system && system->HasTables())
      EnsureAccountingTableClasses(system->Tables());
    TpFormChild::LaunchForm<TSelectorSalesman>(r.windowCaption, r.asModal);
  });
  registry.Register("TFormSalesmenWzrd.LaunchSalesmenSubstitutionWizard", [](const LaunchRequest&) {
    if (TKELMsystem* system = KELMsystem(); system && system->HasTables())
      EnsureAccountingTableClasses(system->Tables());
    TFormSalesmenWzrd::LaunchSalesmenSubstitutionWizard({});
  });
  registry.Register("TFrmRoutes", [](const LaunchRequest& r) {
    if (TKELMsystem* system = KELMsystem(); system && system->HasTables())
      EnsureAccountingTableClasses(system->Tables());
    TpFormChild::LaunchForm<TFrmRoutes>(r.windowCaption, r.asModal);
  });
  registry.Register("TReportRoutesList", [](const LaunchRequest& r) {
    if (TKELMsystem* system = KELMsystem(); system && system->HasTables())
      EnsureAccountingTableClasses(system->Tables());
    reports::TpRBreportForm::LaunchModal<TReportRoutesList>(&r.window, nullptr);
  });
  registry.Register("TReportRoutes", [](const LaunchRequest& r) {
    if (TKELMsystem* system = KELMsystem(); system && system->HasTables())
      EnsureAccountingTableClasses(system->Tables());
    reports::TpRBreportForm::LaunchModal<TReportRoutes>(&r.window, nullptr);
  });
  registry.Register("resizemainform800x6001", [](const LaunchRequest& r) {
    r.window.showNormal();
    r.window.resize(800, 600);
  });
}

}  // namespace kelm
