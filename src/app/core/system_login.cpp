#include "app/core/system_login.h"

#include <chrono>
#include <thread>

#include "app/core/company.h"
#include "app/core/current_operator.h"
#include "app/core/installation_settings.h"
#include "app/core/kelm_system.h"
#include "data/table_system.h"
#include "app/core/operator_company_table.h"
#include "app/core/program_version.h"
#include "foundation/system_clock.h"
#include "foundation/times.h"

namespace kelm {

SystemLoginHost::SystemLoginHost(TKELMsystem& system, std::function<void(int)> delay)
    : system_(system), delay_(std::move(delay)) {}

TableSystem& SystemLoginHost::Tables() { return system_.Tables(); }
int SystemLoginHost::CompaniesCount() { return system_.GetCompaniesCount(); }
TpCompany& SystemLoginHost::Company(int index) { return system_.GetCompany(index); }
TpCompany* SystemLoginHost::FindCompany(std::string_view code) {
  return code.empty() ? nullptr : system_.FindCompany(code);
}
TpCompany* SystemLoginHost::CurrentCompany() { return system_.CurrentCompany(); }
void SystemLoginHost::MakeCompanyCurrent(TpCompany& company) { system_.SetCurrentCompany(&company); }
std::string SystemLoginHost::ComputerName() { return system_.ComputerName(); }
std::string SystemLoginHost::NetworkLogon() { return system_.NetworkLogon(); }
std::string SystemLoginHost::ProgramVersionText() { return KELMprogramVersion().AsFullString; }
std::string SystemLoginHost::DataBaseEngine() { return system_.DataBaseEngine; }
TpDate SystemLoginHost::SystemDate() { return kelm::SystemDate(); }
TpTime SystemLoginHost::SystemTime() { return DateTime2Time(SystemDateTime()); }
bool SystemLoginHost::HasNetwork() { return (system_.UserRecord().OptionsGlobal >> HasGlblNetwork) & 1u; }
void SystemLoginHost::LogEvent(std::string_view eventId, int kind, bool companyRelated, std::string_view text) {
  system_.Tables().Services().LogEvent(eventId, kind, companyRelated, text);
}
void SystemLoginHost::Delay(int milliseconds) {
  if (delay_)
    delay_(milliseconds);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
void SystemLoginHost::ReleaseLoginLock() { system_.ReleaseLoginLock(); }

namespace {
// Once logged in, the system answers which companies the operator may access.
void InstallCompanyAccess(TKELMsystem& system) {
  TableSystem& tables = system.Tables();
  system.SetAccessToCompany([&tables, &system](const TpCompany& company) {
    return TTblOperComp::MayAccess(tables, system.CurrentOperator().Code(), company);
  });
}
}  // namespace

bool SystemLogin(TKELMsystem& system, LoginDialog& dialog, std::function<void(int)> delay) {
  SystemLoginHost host(system, std::move(delay));
  if (!system.CurrentOperator().Login(host, dialog)) return false;
  InstallCompanyAccess(system);
  return true;
}

bool SystemLoginOperator(TKELMsystem& system, std::string_view code) {
  SystemLoginHost host(system);
  if (!system.CurrentOperator().RegisterLogin(host, code)) return false;
  InstallCompanyAccess(system);
  return true;
}

bool SystemSetCurrentCompany(TKELMsystem& system, TpCompany* company) {
  SystemLoginHost host(system);
  return system.CurrentOperator().SetCurrentCompany(host, company);
}

void SystemLogout(TKELMsystem& system) {
  SystemLoginHost host(system);
  system.CurrentOperator().Logout(host);
}

}  // namespace kelm
