#pragma once
// A company with a chart of accounts and its currency ledgers on either
// engine, the operator groups, and services that keep what certification
// reports. The installation is not Lebanese, with USD as base and LBP as
// local currency, unless a test says otherwise.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "accounting/account_rights_log_setting.h"
#include "accounting/accounting_interface_table.h"
#include "accounting/bills_coins_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/chart_currency_table.h"
#include "accounting/chart_neighbours.h"
#include "accounting/currency_rate_table.h"
#include "accounting/currency_setting.h"
#include "accounting/currency_table.h"
#include "accounting/masters/cost_center_table.h"
#include "app/core/access_rights_context.h"
#include "app/core/current_operator.h"
#include "app/core/kelm_user_options.h"
#include "app/core/operator_group_table.h"
#include "data/core/table_test_support.h"
#include "data/registry_tables.h"
#include "foundation/amount.h"

namespace kelm::test {

class CertifyingServices : public TestServices {
 public:
  TCertifySwitches switches;
  std::vector<std::string> findings;  // "status|message"
  TCertifySwitches CertifySwitches() const override { return switches; }
  void ReportCertification(const TCertifyFinding& finding) override {
    findings.push_back(std::to_string(finding.Status) + "|" + finding.Message);
  }
};

inline TAmount Amt(int64_t units) { return TAmount::FromUnits(units); }

class ChartCurrencySetting final : public CurrencySetting {
 public:
  std::string BaseCurrency() const override { return "USD"; }
  std::string LocalCurrency() const override { return "LBP"; }
  bool InCertification() const override { return false; }
};

class ChartRightsLogSetting final : public AccountRightsLogSetting {
 public:
  bool log = false;
  bool LogAccountAccessRightChanges() const override { return log; }
};

class ChartTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    company_ = &AddCompany("C1", 1, CompanyOptions());
    InstallCurrencySetting(&currencySetting_);
    InstallAccountRightsLogSetting(&rightsLog_);
    std::vector<const TpTableClass*> classes{
        &TTblRegistryGlobal::StaticClass(), &TTblRegistryCompany::StaticClass(), &TTblOperGroup::StaticClass(),
        &TTblCurrency::StaticClass(),       &TTblCurRate::StaticClass(),         &TTblBillsCoins::StaticClass(),
        &TTblChartAct::StaticClass(),       &TTblChartCur::StaticClass(),        &TTblActInterface::StaticClass(),
        &TTblCostCenterAct::StaticClass()};
    session_ = NewSession(classes, {company_}, TUserOptionSet{HasAccounting, HasInvoicing});
    session_->system().SetServices(services_);
    auto currencies = TpCustomTable::Create<TTblCurrency>(session_->system());
    for (const char* code : {"USD", "EUR", "LBP", "GBP"}) {
      if (currencies->FindCurrency(code)) continue;  // the table's first records
      currencies->Insert();
      currencies->FldWrString(TTblCurrency::CODE, code);
      currencies->FldWrString(TTblCurrency::NAME, code);
      currencies->FldWrString(TTblCurrency::INTLCODE, code);
      currencies->Post();
    }
    chart_ = TpCustomTable::CreateCompany<TTblChartAct>(session_->system(), *company_);
    ledgers_ = TpCustomTable::CreateCompany<TTblChartCur>(session_->system(), *company_);
  }
  void TearDown() override {
    ledgers_.reset();
    chart_.reset();
    session_.reset();
    InstallAccountRightsLogSetting(nullptr);
    InstallCurrencySetting(nullptr);
    TableFrameworkTest::TearDown();
  }
  virtual TUserOptionSet CompanyOptions() { return TUserOptionSet{HasAccounting}; }

  // A new account posted as an editor would: code, father, name.
  void Put(const std::string& code, const std::string& father = {}, const std::string& name = {}) {
    chart_->Insert();
    chart_->FldWrString(TTblChartAct::CODE, code);
    chart_->FldWrString(TTblChartAct::TREEFATHER, father);
    chart_->SetActName(name.empty() ? "account " + code : name);
    chart_->FldWrString(TTblChartAct::RCPMBALCUR, "USD");  // as the editor gives a root
    chart_->Post();
  }
  TTblChartAct& At(const std::string& code) {
    chart_->SetOrderPrimary();
    EXPECT_TRUE(chart_->SeekExact({TpKey(code)})) << code;
    return *chart_;
  }
  // Writes fields of an account as another workstation would.
  template <class Fn>
  void Change(const std::string& code, Fn&& change) {
    change(At(code));
    if (chart_->State() != TableState::Browse) chart_->Post();
  }
  void PutLedger(const std::string& code, const std::string& currency, std::vector<std::pair<int, int64_t>> amounts = {}) {
    ASSERT_FALSE(ledgers_->GetChartCur(code, currency, true));
    for (auto [field, units] : amounts) ledgers_->FldWrAmount(field, Amt(units));
    ledgers_->Post();
  }
  // One certification of the record the table is on; the findings it reported.
  std::vector<std::string> Certify(TpCustomTable& table) {
    services_.findings.clear();
    table.BeforeCertifyRecord();
    lastCertifyResult_ = table.CertifyRecord();
    return services_.findings;
  }
  void AddGroups(const std::vector<std::string>& codes) {
    auto groups = TpCustomTable::Create<TTblOperGroup>(session_->system());
    for (const std::string& code : codes) {
      groups->Insert();
      groups->FldWrString(TTblOperGroup::CODE, code);
      groups->FldWrString(TTblOperGroup::NAME, "group " + code);
      groups->Post();
    }
  }

  TestCompany* company_ = nullptr;
  std::unique_ptr<TestSession> session_;
  CertifyingServices services_;
  ChartCurrencySetting currencySetting_;
  ChartRightsLogSetting rightsLog_;
  TChartNeighbours unused_;  // nothing uses the chart's codes
  ChartNeighboursGuard unusedGuard_{unused_};
  std::unique_ptr<TTblChartAct> chart_;
  std::unique_ptr<TTblChartCur> ledgers_;
  bool lastCertifyResult_ = false;
};

// The rights context of a running system: an operator of a group on duty.
struct SystemRights {
  explicit SystemRights(const std::string& group, TUserFiscalRegion region = usrRegionAny) {
    values.fiscalRegion = region;
    values.Login(group);
  }
  struct Values : TAccessRightsValues {
    TCurrentOperator current;
    ActiveOperatorGuard onDuty{current};
    void Login(const std::string& group) { current.SetLogged("OP" + group, "operator", group, false, 0, 0); }
  } values;
  RightsContextGuard guard{values};
};

}  // namespace kelm::test
