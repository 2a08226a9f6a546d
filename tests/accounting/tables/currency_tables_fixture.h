#pragma once
// The currency tables on each engine: a session with the registry and the
// accounting tables, one company with accounting, base USD and local LBP, and
// scripted answers to what the currency rules ask the operator.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounting/accounting_table_registration.h"
#include "accounting/bills_coins_table.h"
#include "accounting/currency_account_usage.h"
#include "accounting/currency_interaction.h"
#include "accounting/currency_rate_table.h"
#include "accounting/currency_setting.h"
#include "accounting/currency_table.h"
#include "app/core/kelm_user_options.h"
#include "data/core/table_test_support.h"
#include "data/registry_tables.h"
#include "foundation/civil_calendar.h"

namespace kelm::test {

inline TpDate Ymd(int y, int m, int d) { return civil::SerialFromCivil(y, m, d); }

class TestCurrencySetting final : public CurrencySetting {
 public:
  std::string base = "USD", local = "LBP";
  bool certifying = false;
  std::string BaseCurrency() const override { return base; }
  std::string LocalCurrency() const override { return local; }
  bool InCertification() const override { return certifying; }
};

class ScriptedCurrencyInteraction final : public CurrencyInteraction {
 public:
  std::deque<bool> answers;  // empty: no
  std::vector<std::string> questions, titles, warnings, rateInputs;
  std::function<void(std::string_view currency)> onInputRate;
  bool AskYesNo(std::string_view question, std::string_view title) override {
    questions.emplace_back(question);
    titles.emplace_back(title);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void Warning(std::string_view message) override { warnings.emplace_back(message); }
  void InputRate(std::string_view currency) override {
    rateInputs.emplace_back(currency);
    if (onInputRate) onInputRate(currency);
  }
};

class TestAccountUsage final : public CurrencyAccountUsage {
 public:
  std::optional<TCurrencyRestrictingAccount> restricting;  // for every currency asked
  std::string restrictedCurrency;
  std::optional<TCurrencyRestrictingAccount> AccountRestrictedTo(const CompanyContext&,
                                                                 std::string_view currency) override {
    if (currency != restrictedCurrency) return std::nullopt;
    return restricting;
  }
};

// An owner with a working date of its own, as a window gives one.
class DatedOwner final : public TpTableOwner {
 public:
  DatedOwner(TableSystem& system, TpDate date) : system_(system), date_(date) {}
  TableSystem& OwnerTableSystem() override { return system_; }
  TpDate OwnerWorkingDate() override { return date_; }

 private:
  TableSystem& system_;
  TpDate date_;
};

class CurrencyTablesTest : public TableFrameworkTest {
 protected:
  void SetUp() override {
    TableFrameworkTest::SetUp();
    if (IsSkipped()) return;
    InstallCurrencySetting(&setting_);
    InstallCurrencyInteraction(&interaction_);
    InstallCurrencyAccountUsage(&usage_);
    company_ = &AddCompany("CO1", 1, TUserOptionSet{HasAccounting});
    other_ = &AddCompany("CO2", 2, TUserOptionSet{});
    session_ = NewSession({&TTblRegistryGlobal::StaticClass(), &TTblRegistryCompany::StaticClass(),
                           &TTblCurrency::StaticClass(), &TTblCurRate::StaticClass(),
                           &TTblBillsCoins::StaticClass()},
                          {company_, other_});
    // Each company has its settings table, as a company created by the program has.
    for (const TestCompany* company : {company_, other_}) TTblCurrency::DefaultCurrency(*company);
    services().ClearLogs();
  }
  void TearDown() override {
    session_.reset();
    InstallCurrencyAccountUsage(nullptr);
    InstallCurrencyInteraction(nullptr);
    InstallCurrencySetting(nullptr);
    TableFrameworkTest::TearDown();
  }

  TableSystem& sys() { return session_->system(); }
  TestServices& services() { return session_->services(); }
  std::unique_ptr<TTblCurrency> Currencies() { return TpCustomTable::Create<TTblCurrency>(sys()); }
  std::unique_ptr<TTblCurRate> Rates() { return TpCustomTable::Create<TTblCurRate>(sys()); }

  void AddCurrency(const std::string& code, TRateDirection direction, int decimals = 2) {
    auto table = Currencies();
    table->Insert();
    table->FldWrString(TTblCurrency::CODE, code);
    table->FldWrString(TTblCurrency::NAME, "name of " + code);
    table->FldWrString(TTblCurrency::INTLCODE, code);
    table->SetRateDir(direction);
    table->FldWrInteger(TTblCurrency::DECIMALS, decimals);
    table->Post();
  }
  void AddRate(const std::string& code, TpDate date, TAmount rate) {
    auto table = Rates();
    table->Insert();
    table->FldWrString(TTblCurRate::CURRENCY, code);
    table->FldWrDate(TTblCurRate::CURDATE, date);
    table->FldWrAmount(TTblCurRate::RATE, rate);
    table->Post();
  }
  int64_t RateRows() { return Rates()->GetRecordCount(); }

  TestCurrencySetting setting_;
  ScriptedCurrencyInteraction interaction_;
  TestAccountUsage usage_;
  TestCompany* company_ = nullptr;
  TestCompany* other_ = nullptr;
  std::unique_ptr<TestSession> session_;
};

}  // namespace kelm::test
