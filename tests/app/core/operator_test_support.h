#pragma once
// Operators on both engines: a session with the operator, group, access,
// lock and registry tables, companies of the application core, a login host
// that records events and delays, and a scripted login window.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/company.h"
#include "app/core/current_operator.h"
#include "app/core/operator_company_table.h"
#include "app/core/operator_group_table.h"
#include "app/core/operator_login.h"
#include "app/core/operator_password.h"
#include "app/core/operator_table.h"
#include "data/core/table_test_support.h"
#include "data/net_locks.h"
#include "data/registry_tables.h"
#include "data/table_register.h"
#include "foundation/civil_calendar.h"
#include "foundation/strings.h"

namespace kelm::test {

inline TpDate Day(int y, int m, int d) { return civil::SerialFromCivil(y, m, d); }

// The framework's services with the operator on duty logged in.
class LoginTestServices : public TestServices {
 public:
  std::string lockOperator;  // the code locks are taken under, when set
  TCertifySwitches switches;
  std::vector<std::string> findings;
  std::string CurrentOperatorCode() const override {
    if (!lockOperator.empty()) return lockOperator;
    const TCurrentOperator& current = ActiveOperator();
    return current.IsLogged() ? current.Code() : std::string();
  }
  TCertifySwitches CertifySwitches() const override { return switches; }
  void ReportCertification(const TCertifyFinding& finding) override { findings.push_back(finding.Message); }
};

class TestLoginHost : public OperatorLoginHost {
 public:
  TestLoginHost(TableSystem& tables, std::vector<TpCompany*> companies, TCurrentOperator& current)
      : tables_(tables), companies_(std::move(companies)), current_(current) {}

  TableSystem& Tables() override { return tables_; }
  int CompaniesCount() override { return static_cast<int>(companies_.size()); }
  TpCompany& Company(int index) override { return *companies_.at(static_cast<std::size_t>(index)); }
  TpCompany* FindCompany(std::string_view code) override {
    for (TpCompany* c : companies_)
      if (!code.empty() && c->CodeUpper() == UpperStr(code)) return c;
    return nullptr;
  }
  TpCompany* CurrentCompany() override { return current_company; }
  void MakeCompanyCurrent(TpCompany& company) override {
    current_company = &company;
    tables_.SetCurrentCompany(&company);
  }
  std::string ComputerName() override { return computer; }
  std::string NetworkLogon() override { return logon; }
  std::string ProgramVersionText() override { return "2.0.0"; }
  std::string DataBaseEngine() override { return "SQL"; }
  TpDate SystemDate() override { return today; }
  TpTime SystemTime() override { return 36000; }
  bool HasNetwork() override { return true; }
  void LogEvent(std::string_view id, int kind, bool companyRelated, std::string_view text) override {
    events.push_back(std::string(id) + "|" + std::to_string(kind) + "|" + (companyRelated ? "C" : "-") + "|" +
                     std::string(text));
  }
  void Delay(int ms) override { delays.push_back(ms); }
  void ReleaseLoginLock() override {
    pReleaseLock(tables_, loginLockId);
    loginLockId.clear();
  }
  // What the system does after a login: this instance's login lock.
  void TakeLoginLock() {
    ASSERT_TRUE(pGetLock(tables_, kLockScopeOperatorLogIn, nullptr, "login " + current_.Code(), false, "",
                         loginLockId, true));
  }
  bool HasEvent(std::string_view prefix) const {
    for (const auto& e : events)
      if (e.starts_with(prefix)) return true;
    return false;
  }

  TpCompany* current_company = nullptr;
  std::string computer = "PC-1";
  std::string logon = "sami";
  TpDate today = Day(2026, 12, 16);
  std::vector<std::string> events;
  std::vector<int> delays;
  std::string loginLockId;

 private:
  TableSystem& tables_;
  std::vector<TpCompany*> companies_;
  TCurrentOperator& current_;
};

// The login window played from a script: each pair is typed and Login pressed
// until one is accepted or only Cancel remains; then new passwords when asked.
class ScriptedLoginDialog : public LoginDialog {
 public:
  std::vector<std::pair<std::string, std::string>> typed;
  std::deque<std::string> newPasswords;
  std::vector<TOperatorLoginAttempts::TAttemptResult> results;
  std::vector<std::string> labels;  // the "not known" label after each press
  std::vector<std::string> newPasswordMessages;

  bool LaunchLogIn(TOperatorLoginAttempts& attempts) override {
    for (const auto& [code, password] : typed) {
      results.push_back(attempts.Try(code, password));
      labels.push_back(attempts.Message());
      if (results.back() == TOperatorLoginAttempts::TAttemptResult::Accepted) return true;
      if (results.back() == TOperatorLoginAttempts::TAttemptResult::Blocked) return false;
    }
    return false;
  }
  bool AskNewPassword(std::string_view message, std::string& newPassword) override {
    newPasswordMessages.emplace_back(message);
    if (newPasswords.empty()) return false;
    newPassword = newPasswords.front();
    newPasswords.pop_front();
    return true;
  }
};

class OperatorTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    coA_ = MakeCompany("COA", 1);
    coB_ = MakeCompany("COB", 2);
    session_ = NewSession({&TTblNetLocks::StaticClass(), &TTblRegistryGlobal::StaticClass(),
                           &TTblRegistryCompany::StaticClass(), &TTblOperGroup::StaticClass(),
                           &TTblOperator::StaticClass(), &TTblOperComp::StaticClass()},
                          {coA_.get(), coB_.get()});
    // Nothing is current until somebody logs in.
    sys().SetCurrentCompany(nullptr);
    sys().SetServices(services_);
    activeGuard_ = std::make_unique<ActiveOperatorGuard>(current_);
    host_ = std::make_unique<TestLoginHost>(sys(), std::vector<TpCompany*>{coA_.get(), coB_.get()}, current_);
    AddGroup("01", "staff");
    // Every table exists before a test counts questions and events.
    for (const TpTableClass* c : sys().TableClasses())
      if (!c->IsCompanyTable()) sys().FindRegister(*c).GetPublicTable();
    services_.ClearLogs();
  }
  void TearDown() override {
    host_.reset();
    activeGuard_.reset();
    session_.reset();
    TableFrameworkTest::TearDown();
  }

  std::unique_ptr<TpCompany> MakeCompany(const std::string& code, int number) {
    auto folder = database().dataRoot() / code;
    std::filesystem::create_directories(folder);
    return std::make_unique<TpCompany>(code, folder, number);
  }
  TableSystem& sys() { return session_->system(); }

  void AddGroup(const std::string& code, const std::string& name) {
    auto groups = TpCustomTable::Create<TTblOperGroup>(sys());
    groups->Insert();
    groups->FldWrString(TTblOperGroup::CODE, code);
    groups->FldWrString(TTblOperGroup::NAME, name);
    groups->Post();
  }
  // An operator as an administrator would create it.
  void AddOperator(const std::string& code, const std::string& password, bool admin = false,
                   bool mustChange = false) {
    auto table = TpCustomTable::Create<TTblOperator>(sys());
    table->Insert();
    table->FldWrString(TTblOperator::CODE, code);
    table->FldWrString(TTblOperator::NAME, "name of " + code);
    table->FldWrString(TTblOperator::GROUPCODE, "01");
    table->FldWrBoolean(TTblOperator::ADMINIST, admin);
    table->SetPassword(password, mustChange);
    table->Post();
  }
  // Changes one stored operator through a table of its own.
  template <class Change>
  void EditOperator(const std::string& code, Change&& change) {
    auto table = TpCustomTable::Create<TTblOperator>(sys());
    ASSERT_TRUE(table->FindOperator(code));
    change(*table);
    table->Post();
  }
  void GiveAccess(const std::string& code, const std::string& company, const std::string& branch = "") {
    auto access = TpCustomTable::Create<TTblOperComp>(sys());
    access->Insert();
    access->FldWrString(TTblOperComp::OPERCODE, code);
    access->FldWrString(TTblOperComp::COMPCODE, company);
    access->FldWrString(TTblOperComp::LASTBRANCH, branch);
    access->Post();
  }
  std::unique_ptr<TTblOperator> Operator(const std::string& code) {
    auto table = TpCustomTable::Create<TTblOperator>(sys());
    EXPECT_TRUE(table->FindOperator(code)) << code;
    return table;
  }
  // A login lock of another program instance for that operator.
  void ForeignLogin(const std::string& code) {
    services_.lockOperator = code;
    std::string id;
    ASSERT_TRUE(pGetLock(sys(), kLockScopeOperatorLogIn, nullptr, "login " + code, false, "", id, true));
    services_.lockOperator.clear();
  }

  LoginTestServices services_;
  TCurrentOperator current_;
  std::unique_ptr<TpCompany> coA_, coB_;
  std::unique_ptr<TestSession> session_;
  std::unique_ptr<ActiveOperatorGuard> activeGuard_;
  std::unique_ptr<TestLoginHost> host_;
};

}  // namespace kelm::test
