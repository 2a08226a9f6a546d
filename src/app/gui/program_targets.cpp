// The targets the program runs today: the main window's own commands and the
// windows built so far. Each new window or command adds its line here.
#include <QAction>
#include <QMainWindow>

#include "accounting/accounting_table_registration.h"
#include "accounting/forms/bank_account_selector.h"
#include "accounting/forms/bank_def_selector.h"
#include "accounting/forms/bill_location_selector.h"
#include "accounting/forms/branch_selector.h"
#include "accounting/forms/business_unit_selector.h"
#include "accounting/forms/reason_free_selector.h"
#include "accounting/forms/responsible_selector.h"
#include "accounting/forms/zone_selector.h"
#include "accounting/forms/credit_card_selector.h"
#include "accounting/forms/distribution_list_selector.h"
#include "accounting/forms/expense_type_selector.h"
#include "accounting/forms/journal_type_selector.h"
#include "accounting/forms/taxation_group_selector.h"
#include "accounting/forms/taxation_groups_report.h"
#include "accounting/forms/routes_form.h"
#include "accounting/forms/routes_list_report.h"
#include "accounting/forms/salesman_selector.h"
#include "accounting/forms/salesmen_routes_report.h"
#include "accounting/forms/salesmen_wizard.h"
#include "app/core/kelm_system.h"
#include "app/core/main_menu_catalogue.h"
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
  // The masters of the accounting side, each over its company table.
  const auto accounting = [] {
    if (TKELMsystem* system = KELMsystem(); system && system->HasTables()) EnsureAccountingTableClasses(system->Tables());
  };
  registry.Register("TSelectorBankDef", [accounting](const LaunchRequest& r) {
    accounting();
    TpFormChild::LaunchForm<TSelectorBankDef>(r.windowCaption, r.asModal);
  });
  registry.Register("TSelectorBankAct", [accounting](const LaunchRequest& r) {
    accounting();
    TpFormChild::LaunchForm<TSelectorBankAct>(r.windowCaption, r.asModal);
  });
  registry.Register("TSelectorZone", [accounting](const LaunchRequest& r) {
    accounting();
    TpFormChild::LaunchForm<TSelectorZone>(r.windowCaption, r.asModal);
  });
  registry.Register("TSelectorBusUnit.LaunchBusinessForm", [accounting](const LaunchRequest& r) {
    accounting();
    TSelectorBusUnit::LaunchBusinessForm(std::string(r.item.arguments), r.windowCaption);
  });
  registry.Register("TSelectorBillLocation", [accounting](const LaunchRequest& r) {
    accounting();
    TpFormChild::LaunchForm<TSelectorBillLocation>(r.windowCaption, r.asModal);
  });
  registry.Register("TSelectorRespons", [accounting](const LaunchRequest& r) {
    accounting();
    TpFormChild::LaunchForm<TSelectorRespons>(r.windowCaption, r.asModal);
  });
  registry.Register("TSelectorReasonFree", [accounting](const LaunchRequest& r) {
    accounting();
    TpFormChild::LaunchForm<TSelectorReasonFree>(r.windowCaption, r.asModal);
  });
  registry.Register("TSelectorJournalType", [accounting](const LaunchRequest& r) {
    accounting();
    TpFormChild::LaunchForm<TSelectorJournalType>(r.windowCaption, r.asModal);
  });
  registry.Register("TSelectorTaxGrps", [accounting](const LaunchRequest& r) {
    accounting();
    TpFormChild::LaunchForm<TSelectorTaxGrps>(r.windowCaption, r.asModal);
  });
  registry.Register("TSelectorCreditCard", [accounting](const LaunchRequest& r) {
    accounting();
    TpFormChild::LaunchForm<TSelectorCreditCard>(r.windowCaption, r.asModal);
  });
  registry.Register("TFSelectorDistList", [accounting](const LaunchRequest& r) {
    accounting();
    TpFormChild::LaunchForm<TFSelectorDistList>(r.windowCaption, r.asModal);
  });
  registry.Register("TSelectorExpTypes", [accounting](const LaunchRequest& r) {
    accounting();
    TpFormChild::LaunchForm<TSelectorExpTypes>(r.windowCaption, r.asModal);
  });
  registry.Register("TReportTaxGroups.LaunchTaxGroupsReport", [accounting](const LaunchRequest& r) {
    accounting();
    // The report takes its title from the titling menu item's caption.
    QAction title(QString::fromStdString(r.title));
    TReportTaxGroups::LaunchTaxGroupsReport(&r.window, r.title.empty() ? nullptr : &title,
                                            r.item.arguments == "rtgStock" ? rtgStock : rtgAccounting);
  });
  registry.Register("TSelectorSalesman", [accounting](const LaunchRequest& r) {
    accounting();
    TpFormChild::LaunchForm<TSelectorSalesman>(r.windowCaption, r.asModal);
  });
  registry.Register("TFormSalesmenWzrd.LaunchSalesmenSubstitutionWizard", [accounting](const LaunchRequest&) {
    accounting();
    TFormSalesmenWzrd::LaunchSalesmenSubstitutionWizard({});
  });
  registry.Register("TFrmRoutes", [accounting](const LaunchRequest& r) {
    accounting();
    TpFormChild::LaunchForm<TFrmRoutes>(r.windowCaption, r.asModal);
  });
  registry.Register("TReportRoutesList", [accounting](const LaunchRequest& r) {
    accounting();
    reports::TpRBreportForm::LaunchModal<TReportRoutesList>(&r.window, nullptr);
  });
  registry.Register("TReportRoutes", [accounting](const LaunchRequest& r) {
    accounting();
    reports::TpRBreportForm::LaunchModal<TReportRoutes>(&r.window, nullptr);
  });
  registry.Register("resizemainform800x6001", [](const LaunchRequest& r) {
    r.window.showNormal();
    r.window.resize(800, 600);
  });
}

}  // namespace kelm
