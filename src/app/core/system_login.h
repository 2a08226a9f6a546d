#pragma once
// The login of the system object's operator: the login host over the
// running system, and the steps the start-up, the company menu and the
// shutdown call.
#include <functional>

#include "app/core/operator_login.h"

namespace kelm {

class TKELMsystem;

class SystemLoginHost final : public OperatorLoginHost {
 public:
  // `delay` waits before a login attempt is answered (a real pause unless given).
  explicit SystemLoginHost(TKELMsystem& system, std::function<void(int)> delay = {});

  TableSystem& Tables() override;
  int CompaniesCount() override;
  TpCompany& Company(int index) override;
  TpCompany* FindCompany(std::string_view code) override;
  TpCompany* CurrentCompany() override;
  void MakeCompanyCurrent(TpCompany& company) override;
  std::string ComputerName() override;
  std::string NetworkLogon() override;
  std::string ProgramVersionText() override;
  std::string DataBaseEngine() override;
  TpDate SystemDate() override;
  TpTime SystemTime() override;
  bool HasNetwork() override;
  void LogEvent(std::string_view eventId, int kind, bool companyRelated, std::string_view text) override;
  void Delay(int milliseconds) override;
  void ReleaseLoginLock() override;

 private:
  TKELMsystem& system_;
  std::function<void(int)> delay_;
};

// The login of the start-up: true when the operator is in a company; the
// system then answers which companies the operator may access.
bool SystemLogin(TKELMsystem& system, LoginDialog& dialog, std::function<void(int)> delay = {});
// The company menu: false leaves the current company.
bool SystemSetCurrentCompany(TKELMsystem& system, TpCompany* company);
void SystemLogout(TKELMsystem& system);

}  // namespace kelm
