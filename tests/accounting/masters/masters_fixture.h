#pragma once
// A company keeping accounts and invoices on either engine, with its chart,
// its branches, its zones and its salesmen; services that keep what
// certification reports, and the answers of the subsystems not built yet
// (the mobile export models, the salesmen's last transactions) installed by
// the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "accounting/account_rights_log_setting.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/branch_neighbours.h"
#include "accounting/branch_table.h"
#include "accounting/masters/mobile_export_model.h"
#include "accounting/masters/salesman_neighbours.h"
#include "accounting/masters/salesman_table.h"
#include "accounting/masters/zone_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/chart_neighbours.h"
#include "accounting/currency_setting.h"
#include "data/core/table_test_support.h"
#include "app/core/company.h"
#include "support/plain_company_neighbours.h"

namespace kelm::test {

// The accounting classes the masters relate to, then the masters, in
// registration order (kept apart: the accounting interface and the company
// object cannot be declared in one file).
std::vector<const TpTableClass*> MastersTableClasses();

class MastersServices : public TestServices {
 public:
  TCertifySwitches switches;
  std::vector<std::string> findings;  // "status|message"
  TCertifySwitches CertifySwitches() const override { return switches; }
  void ReportCertification(const TCertifyFinding& finding) override {
    findings.push_back(std::to_string(finding.Status) + "|" + finding.Message);
  }
};

class MastersCurrencySetting final : public CurrencySetting {
 public:
  std::string BaseCurrency() const override { return "USD"; }
  std::string LocalCurrency() const override { return "LBP"; }
  bool InCertification() const override { return false; }
};

class QuietRightsLogSetting final : public AccountRightsLogSetting {
 public:
  bool LogAccountAccessRightChanges() const override { return false; }
};

class FixedMobileExportModels : public MobileExportModels {
 public:
  std::optional<TMobileExportModel> model;
  std::optional<TMobileExportModel> SelectedModel(const CompanyContext&) override { return model; }
};

class DatedSalesmanNeighbours : public SalesmanNeighbours {
 public:
  std::map<std::string, TpDate> lastDates;
  TpDate LastTransactionDate(TableSystem&, const CompanyContext&, std::string_view salesman) override {
    auto found = lastDates.find(std::string(salesman));
    return found == lastDates.end() ? 0 : found->second;
  }
};

class MastersTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    InstallCurrencySetting(&currencySetting_);
    InstallAccountRightsLogSetting(&rightsLog_);
    InstallMobileExportModels(&models_);
    InstallSalesmanNeighbours(&salesmanNeighbours_);
    InstallBranchNeighbours(&branchNeighbours_);  // new branches need no stock records here
    const auto folder = database().dataRoot() / "CO";
    std::filesystem::create_directories(folder);
    company_ = std::make_unique<TpCompany>("CO", folder, 1);
    TpCompanyRecord record;
    record.options = CompanyOptions();
    company_->SetCompanyRecord(record, record.options);
    session_ = NewSession(Classes(), {company_.get()}, CompanyOptions());
    session_->system().SetServices(services_);
    zones_ = TpCustomTable::CreateCompany<TTblZone>(sys(), *company_);
    salesmen_ = TpCustomTable::CreateCompany<TTblSalesman>(sys(), *company_);
    chart_ = TpCustomTable::CreateCompany<TTblChartAct>(sys(), *company_);
    aux_ = TpCustomTable::CreateCompany<TTblAuxilAct>(sys(), *company_);
  }
  void TearDown() override {
    aux_.reset();
    chart_.reset();
    salesmen_.reset();
    zones_.reset();
    session_.reset();
    company_.reset();
    InstallBranchNeighbours(nullptr);
    InstallSalesmanNeighbours(nullptr);
    InstallMobileExportModels(nullptr);
    InstallAccountRightsLogSetting(nullptr);
    InstallCurrencySetting(nullptr);
    TableFrameworkTest::TearDown();
  }
  virtual std::vector<const TpTableClass*> Classes() { return MastersTableClasses(); }
  virtual TUserOptionSet CompanyOptions() { return TUserOptionSet{HasAccounting, HasInvoicing}; }
  TableSystem& sys() { return session_->system(); }

  void PutZone(const std::string& code, const std::string& name, const std::string& salesman = {}) {
    zones_->Insert();
    zones_->FldWrString(TTblZone::CODE, code);
    zones_->FldWrString(TTblZone::TREEFATHER, zones_->FatherOfCode(code));
    zones_->FldWrString(TTblZone::NAME, name);
    zones_->FldWrString(TTblZone::SALESMAN, salesman);
    zones_->Post();
  }
  void PutChart(const std::string& code, const std::string& father = {}) {
    chart_->Insert();
    chart_->FldWrString(TTblChartAct::CODE, code);
    chart_->FldWrString(TTblChartAct::TREEFATHER, father);
    chart_->SetActName("account " + code);
    chart_->FldWrString(TTblChartAct::RCPMBALCUR, "USD");
    chart_->Post();
  }
  void PutAuxiliary(const std::string& code, const std::string& father = {}) {
    aux_->Insert();
    aux_->FldWrString(TTblAuxilAct::CODE, code);
    aux_->FldWrString(TTblAuxilAct::TREEFATHER, father);
    aux_->SetActName("client " + code);
    aux_->FldWrString(TTblAuxilAct::RCPMBALCUR, "USD");
    aux_->Post();
  }
  // A salesman with chart accounts (the auxiliary flags cleared).
  void PutSalesman(const std::string& code, const std::string& father = {}) {
    salesmen_->Insert();
    salesmen_->FldWrString(TTblSalesman::CODE, code);
    salesmen_->FldWrString(TTblSalesman::TREEFATHER, father);
    salesmen_->FldWrString(TTblSalesman::NAME, "salesman " + code);
    for (int flag : {TTblSalesman::ISCOMMAUXIL, TTblSalesman::ISDUEAUXIL, TTblSalesman::ISPENALITYAUXIL})
      salesmen_->FldWrBoolean(flag, false);
    salesmen_->Post();
  }
  TTblSalesman& Salesman(const std::string& code) {
    salesmen_->SetOrderPrimary();
    EXPECT_TRUE(salesmen_->SeekExact({TpKey(code)})) << code;
    return *salesmen_;
  }
  template <class Fn>
  void ChangeSalesman(const std::string& code, Fn&& change) {
    change(Salesman(code));
    if (salesmen_->State() != TableState::Browse) salesmen_->Post();
  }
  std::vector<std::string> Certify(TpCustomTable& table) {
    services_.findings.clear();
    table.BeforeCertifyRecord();
    lastCertifyResult_ = table.CertifyRecord();
    return services_.findings;
  }
  static std::string Xml(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
  }

  std::unique_ptr<TpCompany> company_;
  PlainCompanyNeighbours companyNeighbours_;
  std::unique_ptr<TestSession> session_;
  MastersServices services_;
  MastersCurrencySetting currencySetting_;
  QuietRightsLogSetting rightsLog_;
  TChartNeighbours unused_;
  ChartNeighboursGuard unusedGuard_{unused_};
  FixedMobileExportModels models_;
  DatedSalesmanNeighbours salesmanNeighbours_;
  BranchNeighbours branchNeighbours_;
  std::unique_ptr<TTblZone> zones_;
  std::unique_ptr<TTblSalesman> salesmen_;
  std::unique_ptr<TTblChartAct> chart_;
  std::unique_ptr<TTblAuxilAct> aux_;
  bool lastCertifyResult_ = false;
};

}  // namespace kelm::test
