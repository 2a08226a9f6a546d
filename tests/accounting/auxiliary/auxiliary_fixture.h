#pragma once
// A company with a chart of accounts, its auxiliary accounts and their
// currency rows on either engine, with services that keep what
// certification reports (base USD, local LBP).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../tables/chart_fixture.h"
#include "accounting/auxiliary/aux_category_table.h"
#include "accounting/auxiliary/auxiliary_account_table.h"
#include "accounting/auxiliary/auxiliary_currency_table.h"
#include "accounting/branch_table.h"
#include "accounting/masters/cost_center_table.h"
#include "accounting/masters/salesman_table.h"
#include "accounting/masters/zone_table.h"
#include "data/query.h"

namespace kelm::test {

class AuxilAccountTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    InstallCurrencySetting(&currencySetting_);
    InstallAccountRightsLogSetting(&rightsLog_);
    company_ = &AddCompany("C1", 1, CompanyOptions());
    Open({company_});
  }
  void TearDown() override {
    Close();
    InstallAccountRightsLogSetting(nullptr);
    InstallCurrencySetting(nullptr);
    TableFrameworkTest::TearDown();
  }
  virtual TUserOptionSet CompanyOptions() { return TUserOptionSet{HasAccounting, HasInvoicing}; }

  static std::vector<const TpTableClass*> Classes() {
    return {&TTblRegistryGlobal::StaticClass(), &TTblRegistryCompany::StaticClass(), &TTblOperGroup::StaticClass(),
            &TTblCurrency::StaticClass(),       &TTblCurRate::StaticClass(),         &TTblBillsCoins::StaticClass(),
            &TTblChartAct::StaticClass(),       &TTblChartCur::StaticClass(),        &TTblActInterface::StaticClass(),
            &TTblZone::StaticClass(),           &TTblSalesman::StaticClass(),        &TTblAuxCategory::StaticClass(),
            &TTblAuxilAct::StaticClass(),       &TTblAuxilCur::StaticClass(),        &TTblBranch::StaticClass(),
            &TTblCostCenterAct::StaticClass()};
  }
  // Tables a suite needs besides those of Classes().
  virtual std::vector<const TpTableClass*> ExtraClasses() { return {}; }
  // A session over these companies, the first one current.
  void Open(std::vector<const CompanyContext*> companies) {
    Close();
    std::vector<const TpTableClass*> classes = Classes();
    for (const TpTableClass* extra : ExtraClasses()) classes.push_back(extra);
    session_ = NewSession(classes, companies, TUserOptionSet{HasAccounting, HasInvoicing});
    session_->system().SetServices(services_);
    auto currencies = TpCustomTable::Create<TTblCurrency>(session_->system());
    for (const char* code : {"USD", "EUR", "LBP"}) {
      if (currencies->FindCurrency(code)) continue;
      currencies->Insert();
      currencies->FldWrString(TTblCurrency::CODE, code);
      currencies->FldWrString(TTblCurrency::NAME, code);
      currencies->FldWrString(TTblCurrency::INTLCODE, code);
      currencies->Post();
    }
    const CompanyContext& first = *companies.front();
    chart_ = TpCustomTable::CreateCompany<TTblChartAct>(session_->system(), first);
    aux_ = TpCustomTable::CreateCompany<TTblAuxilAct>(session_->system(), first);
    rows_ = TpCustomTable::CreateCompany<TTblAuxilCur>(session_->system(), first);
  }
  void Close() {
    rows_.reset();
    aux_.reset();
    chart_.reset();
    session_.reset();
  }

  void PutChart(const std::string& code, const std::string& father = {}) {
    chart_->Insert();
    chart_->FldWrString(TTblChartAct::CODE, code);
    chart_->FldWrString(TTblChartAct::TREEFATHER, father);
    chart_->SetActName("account " + code);
    chart_->FldWrString(TTblChartAct::RCPMBALCUR, "USD");
    chart_->Post();
  }
  // A new auxiliary posted with code, father and name; `fill` writes more
  // fields before the post.
  template <class Fill>
  void Put(const std::string& code, const std::string& father, const std::string& name, Fill&& fill) {
    aux_->Insert();
    aux_->FldWrString(TTblAuxilAct::CODE, code);
    aux_->FldWrString(TTblAuxilAct::TREEFATHER, father);
    aux_->SetActName(name);
    aux_->FldWrString(TTblAuxilAct::SMARTNAME, name);
    aux_->FldWrString(TTblAuxilAct::RCPMBALCUR, "USD");
    fill(*aux_);
    aux_->Post();
  }
  void Put(const std::string& code, const std::string& father = {}, const std::string& name = {}) {
    Put(code, father, name.empty() ? "client " + code : name, [](TTblAuxilAct&) {});
  }
  TTblAuxilAct& At(const std::string& code) {
    aux_->SetOrderPrimary();
    EXPECT_TRUE(aux_->SeekExact({TpKey(code)})) << code;
    return *aux_;
  }
  void Sql(const std::string& sql) {
    TpQuery query(session_->system());
    query.Add(sql);
    query.ExecSQL();
  }
  // Updates of that account's row fail in the database itself; on the server
  // through a trigger function of the given name (one per test suite, as the
  // suites may run at once on one server).
  void FailUpdatesOf(const std::string& code, const std::string& function) {
    const std::string table = TpCustomTable::TablePhysicalName(TTblAuxilAct::StaticClass(), company_);
    if (GetParam() == db::EngineKind::SQLite) {
      Sql("create temp trigger aux_fail before update on " + table + " when new.code = '" + code +
          "' begin select raise(abort, 'injected failure'); end");
    } else {
      Sql("create function public." + function + "() returns trigger language plpgsql as $f$ begin if new.code = '" +
          code + "' then raise exception 'injected failure'; end if; return new; end $f$");
      Sql("create trigger aux_fail before update on " + table + " for each row execute function public." + function +
          "()");
    }
  }
  // The codes of the current range, in its order.
  std::vector<std::string> Codes(TpCustomTable& table) {
    std::vector<std::string> out;
    if (!table.HasRecords()) return out;
    for (table.First(); table.HasRecord(); table.Next()) {
      out.push_back(table.FldRdString(0));
      if (table.IsLastRecord()) break;
    }
    return out;
  }
  // One certification of the record the table is on; the findings it reported.
  std::vector<std::string> Certify(TpCustomTable& table) {
    services_.findings.clear();
    table.BeforeCertifyRecord();
    table.CertifyRecord();
    return services_.findings;
  }

  TestCompany* company_ = nullptr;
  std::unique_ptr<TestSession> session_;
  CertifyingServices services_;
  ChartCurrencySetting currencySetting_;
  ChartRightsLogSetting rightsLog_;
  TChartNeighbours unused_;
  ChartNeighboursGuard unusedGuard_{unused_};
  std::unique_ptr<TTblChartAct> chart_;
  std::unique_ptr<TTblAuxilAct> aux_;
  std::unique_ptr<TTblAuxilCur> rows_;
};

}  // namespace kelm::test
