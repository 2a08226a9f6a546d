#pragma once
// Companies with a chart, branches, auxiliary categories and properties on
// either engine, as the application's company objects (so that the company
// flags and the import scope are there), with services that keep what
// certification reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounting/accounting_table_registration.h"
#include "accounting/auxiliary/aux_category_table.h"
#include "accounting/auxiliary/aux_group_def_table.h"
#include "accounting/auxiliary/aux_group_dtl_table.h"
#include "accounting/auxiliary/aux_groups_buffer.h"
#include "accounting/auxiliary/aux_groups_table.h"
#include "accounting/bills_coins_table.h"
#include "accounting/branch_table.h"
#include "accounting/chart_account_table.h"
#include "accounting/chart_currency_table.h"
#include "accounting/currency_rate_table.h"
#include "accounting/currency_table.h"
#include "accounting/currency_setting.h"
#include "app/core/company.h"
#include "app/core/kelm_user_options.h"
#include "app/core/operator_group_table.h"
#include "data/core/table_test_support.h"
#include "data/query.h"
#include "data/registry_tables.h"
#include "data/table_register.h"
#include "foundation/amount.h"

namespace kelm::test {

// The accounting interface's header is kept out: its record of the
// difference-of-exchange accounts shares its name with the company's.
class AuxCertifyingServices : public TestServices {
 public:
  std::vector<std::string> findings;  // "status|message"
  TCertifySwitches CertifySwitches() const override {
    TCertifySwitches switches;
    switches.ReportWarnings = true;
    return switches;
  }
  void ReportCertification(const TCertifyFinding& finding) override {
    findings.push_back(std::to_string(finding.Status) + "|" + finding.Message);
  }
};

class AuxCurrencySetting final : public CurrencySetting {
 public:
  std::string BaseCurrency() const override { return "USD"; }
  std::string LocalCurrency() const override { return "LBP"; }
  bool InCertification() const override { return false; }
};

inline TAmount AuxAmt(int64_t units) { return TAmount::FromUnits(units); }

class AuxiliaryTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    co1_ = MakeCompany("CO1", 1, TUserOptionSet{HasAccounting});
    co2_ = MakeCompany("CO2", 2, TUserOptionSet{HasAccounting});
    InstallCurrencySetting(&currencySetting_);
    // The accounting tables in the order the program registers them.
    session_ = NewSession({&TTblRegistryGlobal::StaticClass(), &TTblRegistryCompany::StaticClass(),
                           &TTblOperGroup::StaticClass()},
                          {co1_.get(), co2_.get()}, TUserOptionSet{HasAccounting, HasAutoCopy});
    EnsureAccountingTableClasses(sys());
    sys().SetServices(services_);
    categories_ = TpCustomTable::CreateCompany<TTblAuxCategory>(sys(), *co1_);
  }
  void TearDown() override {
    categories_.reset();
    session_.reset();
    InstallCurrencySetting(nullptr);
    TableFrameworkTest::TearDown();
  }

  std::unique_ptr<TpCompany> MakeCompany(const std::string& code, int number, TUserOptionSet options,
                                         TUserOptionSet installation = {}) {
    auto folder = database().dataRoot() / code;
    std::filesystem::create_directories(folder);
    auto company = std::make_unique<TpCompany>(code, folder, number);
    TpCompanyRecord record;
    record.fullName = "company " + code;
    record.options = options;
    company->SetCompanyRecord(record, installation);
    return company;
  }
  TableSystem& sys() { return session_->system(); }

  // The category of that code, current in the fixture's table.
  TTblAuxCategory& Category(const std::string& code) {
    categories_->SetOrderPrimary();
    EXPECT_TRUE(categories_->SeekExact({TpKey(code)})) << code;
    return *categories_;
  }
  bool HasCategory(const std::string& code) {
    categories_->SetOrderPrimary();
    return categories_->SeekExact({TpKey(code)});
  }
  // A root category, or a child made as the browser makes one under its father.
  void PutCategory(const std::string& code, const std::string& father = {}) {
    std::string fixed;
    int slot = 0, protect = 0;
    if (!father.empty()) Category(father);
    categories_->AppendTreeRecord(father.empty(), fixed, slot, protect);
    categories_->FldWrString(TTblAuxCategory::CODE, code);
    categories_->FldWrString(TTblAuxCategory::NAME, "category " + code);
    categories_->Post();
  }
  template <class Fn>
  void Change(const std::string& code, Fn&& change) {
    change(Category(code));
    if (categories_->State() != TableState::Browse) categories_->Post();
  }
  void PutChart(const std::string& code) {
    auto chart = TpCustomTable::CreateCompany<TTblChartAct>(sys(), *co1_);
    chart->Insert();
    chart->FldWrString(TTblChartAct::CODE, code);
    chart->SetActName("account " + code);
    chart->FldWrString(TTblChartAct::RCPMBALCUR, "USD");
    chart->Post();
  }
  // Plain SQL on the session's connection.
  void Sql(const std::string& sql, std::vector<db::DbValue> params = {}) {
    TpQuery query(sys());
    query.Add(sql);
    query.SetParams(std::move(params));
    query.ExecSQL();
  }
  std::string TableName(const TpTableClass& tableClass) {
    return TpCustomTable::TablePhysicalName(tableClass, co1_.get());
  }
  // One certification of the record the table is on; the findings.
  std::vector<std::string> Certify(TpCustomTable& table) {
    services_.findings.clear();
    table.BeforeCertifyRecord();
    table.CertifyRecord();
    return services_.findings;
  }

  std::unique_ptr<TpCompany> co1_, co2_;
  std::unique_ptr<TestSession> session_;
  AuxCertifyingServices services_;
  AuxCurrencySetting currencySetting_;
  std::unique_ptr<TTblAuxCategory> categories_;
};

}  // namespace kelm::test
