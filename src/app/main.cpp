#include <QApplication>
#include <QMessageBox>
#include <filesystem>
#include <iostream>
#include <string>

#include "accounting/accounting_table_registration.h"
#include "accounting/chart_currency_usage.h"
#include "accounting/forms/accounting_report_tables.h"
#include "accounting/forms/find_auxil_by_name_form.h"
#include "accounting/interface_chart_neighbours.h"
#include "accounting/masters/branch_dept_creation.h"
#include "app/core/app_table_registration.h"
#include "app/core/command_line.h"
#include "app/core/kelm_system.h"
#include "app/gui/backup_job_command.h"
#include "app/gui/desktop_environment.h"
#include "app/gui/kelm_main_form.h"
#include "reports/report_table_registration.h"

namespace {

// The folder of the program file, with its trailing "/".
std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("./") : program.parent_path().string() + "/";
}

}  // namespace

// The desktop program: the main window runs the start-up when it first
// shows. "-BACKUP" runs the installation's backup plan without a window and
// ends with the job's code.
int main(int argc, char** argv) {
  kelm::SetProcessCommandLine(argc, argv);
  kelm::AddSubsystemTableRegistration(&kelm::RegisterReportTableClasses);
  kelm::AddSubsystemTableRegistration(&kelm::RegisterAccountingTableClasses);
  // The chart answers which account restricts its entries to a currency.
  static kelm::ChartCurrencyAccountUsage chartCurrencyUsage;
  kelm::InstallCurrencyAccountUsage(&chartCurrencyUsage);
  // The accounting interface answers the chart's questions about its accounts and closing steps.
  static kelm::InterfaceChartNeighbours interfaceChartNeighbours;
  kelm::InstallChartNeighbours(&interfaceChartNeighbours);
  // A new branch gets the stock posting records of every department.
  static kelm::BranchDeptCreation branchDeptCreation;
  kelm::InstallBranchNeighbours(&branchDeptCreation);
  // Report scopes and grouping reports find the accounting masters by name.
  kelm::RegisterAccountingReportTables();
  // Accounts of third parties are found with their own dialog.
  kelm::InstallAuxilFindByName();
  if (kelm::IsBackupJobCommand(kelm::ProcessCommandLine())) {
    try {
      kelm::DesktopEnvironment environment(true);
      return kelm::RunBackupJobCommand(environment, ProgramFolder(), std::cerr);
    } catch (const std::exception& e) {
      std::cerr << e.what() << '\n';
      return kelm::kBackupJobNotStarted;
    }
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("KELM2");
  QApplication::setApplicationDisplayName("KELM2 business suite");
  QApplication::setApplicationVersion(KELM_VERSION);
  int code = 1;
  try {
    kelm::DesktopEnvironment environment;
    kelm::TKELMmainForm mainForm(environment);
    mainForm.show();
    code = QApplication::exec();
  } catch (const std::exception& e) {
    // A damaged settings file or key file: say so instead of vanishing.
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), QString::fromUtf8(e.what()));
  }
  kelm::KELMsystemDestroy();
  return code;
}
